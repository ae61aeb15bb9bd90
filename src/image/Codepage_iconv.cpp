// Code page 936 through glibc's iconv, one character at a time.

#include "CodepagePlatform.h"

#include <cstring>
#include <iconv.h>

namespace hmk::cp936::platform {

namespace {

// One conversion descriptor per direction and thread; iconv_open is not free
// and the descriptors are reset before every character.
class Converter
{
public:
    Converter(const char* to, const char* from) : FCd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(FCd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return FCd != reinterpret_cast<iconv_t>(-1); }

    // The bytes out of `in`, or -1 when they are not all converted.
    int convert(const char* in, size_t inSize, char* out, size_t outSize)
    {
        if (!valid())
            return -1;
        char inBuf[4];
        std::memcpy(inBuf, in, inSize);
        char* inp = inBuf;
        char* outp = out;
        iconv(FCd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(FCd, &inp, &inSize, &outp, &outSize) == static_cast<size_t>(-1) || inSize != 0)
            return -1;
        return static_cast<int>(outp - out);
    }

private:
    iconv_t FCd;
};

} // namespace

int encodeCharacter(const char16_t* units, int count, char* out)
{
    thread_local Converter toGbk("CP936", "UTF-16LE");
    const int n = toGbk.convert(reinterpret_cast<const char*>(units), size_t(count) * 2, out, 4);
    return n > 0 ? n : 0;
}

int decodeSequence(const unsigned char* bytes, int count, char16_t* out)
{
    thread_local Converter fromGbk("UTF-16LE", "CP936");
    char buf[8];
    const int n =
        fromGbk.convert(reinterpret_cast<const char*>(bytes), size_t(count), buf, sizeof buf);
    // Two bytes that iconv reads as two characters (0x80 and a byte below
    // 0x81) are no pair; the code page has no character outside the basic
    // plane, so one character is one unit.
    if (n != 2)
        return 0;
    std::memcpy(out, buf, 2);
    return 1;
}

} // namespace hmk::cp936::platform
