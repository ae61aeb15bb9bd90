// hmk_holdfile FILE: opens FILE (made empty when missing) without sharing it
// with anyone, says "held" on standard output, and keeps it open until its
// standard input ends: the other program that has a file open, for the tests
// of reading and writing such a file (Windows only).

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

int main()
{
    // The name as Windows has it, Chinese characters included.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2)
        return 2;
    const HANDLE h = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open the file: error %lu\n", GetLastError());
        return 1;
    }
    std::fputs("held\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(h);
    return 0;
}
