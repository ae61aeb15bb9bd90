/*
 * While a Utf8Streams lives on Windows, the console shows output as UTF-8 and the streams are
 * binary; its destructor restores the saved code page. reachUser points the C streams at the
 * parent's console when standard error leads nowhere. write sends UTF-8 bytes and flushes. On
 * other systems the class does nothing and reachUser returns true.
 */
#include "ConsoleOutput.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace hmk::console {

#ifdef _WIN32

Utf8Streams::Utf8Streams()
{
    // GetConsoleOutputCP gives 0 when there is no console, and then the code page is neither set
    // nor restored.
    FSavedCodePage = GetConsoleOutputCP();
    if (FSavedCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
    // Flushing before _setmode writes out, in the old mode, whatever was buffered before.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

Utf8Streams::~Utf8Streams()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (FSavedCodePage != 0)
        SetConsoleOutputCP(FSavedCodePage);
}

namespace {

bool leadsSomewhere(DWORD which)
{
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

bool reachUser()
{
    // Started with its streams sent to a file or a pipe (a script, a test),
    // the program writes there as it is.
    if (leadsSomewhere(STD_ERROR_HANDLE))
        return true;
    // Fails when the parent has no console, so the caller must show the text some other way.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
}

#else

Utf8Streams::Utf8Streams() = default;
Utf8Streams::~Utf8Streams() = default;

bool reachUser()
{
    return true;
}

#endif

bool write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The flush is attempted even after a short write; either failure gives false.
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

} // namespace hmk::console
