// Code page 936 through the Windows API, one character at a time, never
// through the locale's code page. Strict in both directions: a character
// without its own bytes is refused instead of taking a look-alike's
// ("best fit"), and bytes that are no character are refused instead of
// becoming a default character, so that Codepage.cpp replaces and
// resynchronises exactly as it does with glibc's table.

#include "CodepagePlatform.h"

#include <windows.h>

namespace hmk::cp936::platform {

namespace {

constexpr UINT CodePage = 936;

// Windows gives the user-defined areas of the code page (0xAAA1-0xAFFE,
// 0xF8A1-0xFEFE, 0xA140-0xA7A0 and the gaps of the symbol rows) and the
// byte 0xFF characters of the Private Use Area, U+E000-U+E864 and U+F8F5;
// glibc's table, which the program follows everywhere, has none of them.
// Compared whole, character by character and pair by pair, this is the only
// difference between the two tables.
bool isPrivateUse(char16_t u)
{
    return u >= 0xE000 && u <= 0xF8FF;
}

} // namespace

int encodeCharacter(const char16_t* units, int count, char* out)
{
    // A lone surrogate is no character; Windows would turn it into the
    // default character without saying so on every version.
    if (count == 1 && units[0] >= 0xD800 && units[0] <= 0xDFFF)
        return 0;
    if (count == 1 && isPrivateUse(units[0]))
        return 0;
    BOOL usedDefault = FALSE;
    const int n =
        WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(units),
                            count, out, 4, nullptr, &usedDefault);
    return n > 0 && !usedDefault ? n : 0;
}

int decodeSequence(const unsigned char* bytes, int count, char16_t* out)
{
    wchar_t units[4];
    const int n = MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS,
                                      reinterpret_cast<const char*>(bytes), count, units, 4);
    // Two bytes that Windows reads as two characters are no pair.
    if (n != 1 || isPrivateUse(char16_t(units[0])))
        return 0;
    out[0] = char16_t(units[0]);
    return 1;
}

} // namespace hmk::cp936::platform
