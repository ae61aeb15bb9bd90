#pragma once

// What Codepage.cpp asks of the platform's converter (Codepage_iconv.cpp or
// Codepage_win.cpp, chosen by the build): one character at a time, so that
// both platforms refuse, replace and resynchronise in the one loop of
// Codepage.cpp and give the same result for every input. Plain C++, no Qt.

namespace hmk::cp936::platform {

// The code page bytes of one character, `count` UTF-16 units (one, or a
// surrogate pair), written to `out` (room for 4 bytes). Returns their
// number, or 0 when the code page does not have the character.
int encodeCharacter(const char16_t* units, int count, char* out);

// The character that exactly the `count` bytes (1 or 2) stand for, written
// to `out` (room for 2 UTF-16 units). Returns the number of units, or 0 when
// the bytes are not one whole character.
int decodeSequence(const unsigned char* bytes, int count, char16_t* out);

} // namespace hmk::cp936::platform
