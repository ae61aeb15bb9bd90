#pragma once

// The programs' text on the standard streams is UTF-8, byte for byte the
// same on every system: lines end in LF, and no conversion to the locale's
// code page loses a Chinese character on the way.

#include <QString>

#include <cstdio>

namespace hmk::console {

// While it lives, what is written to standard output and error reaches
// them unchanged and a Windows console shows it as UTF-8: the console's
// output code page is UTF-8 (restored afterwards, as the console belongs to
// the user) and the streams are binary, so that "\n" is not made "\r\n".
// Nothing to do on other systems.
class Utf8Streams
{
public:
    Utf8Streams();
    ~Utf8Streams();
    Utf8Streams(const Utf8Streams&) = delete;
    Utf8Streams& operator=(const Utf8Streams&) = delete;

private:
#ifdef _WIN32
    unsigned int FSavedCodePage = 0;
#endif
};

// Writes `text` as UTF-8 and flushes; false when it did not arrive.
bool write(std::FILE* stream, const QString& text);

// For a program that has no console of its own (the window on Windows):
// makes standard output and error reach somewhere a user sees them, the
// console of the program that started it when they do not already lead to a
// file or a pipe. False when there is no such place, and text for the user
// must be shown otherwise. Always true on other systems.
bool reachUser();

} // namespace hmk::console
