/*
 * Builds a configuration image from the JSON that dump --json writes, and decides whether a source
 * file is such a template or an image. readSourceImage sniffs the file with looksLikeTemplate. A
 * template is read whole, turned into UTF-8 bytes by templateText and handed to imageFromDumpJson;
 * any other file is taken as an image and refused on its size or checksum. imageFromDumpJson
 * parses the text, refuses repeated keys through DuplicateKeys, checks the root keys and the check
 * member, then fills a zeroed image: product tag, then header, boot screen and parameters. One
 * Reader is shared by these steps and keeps only the first fault.
 */
#include "ImageTemplate.h"

#include "ConfigOpener.h"
#include "ImageFindings.h"
#include "ParamField.h"
#include "image/Codepage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <optional>

namespace hmk {

namespace {

// What every build writes into these header fields (THMK725ConfigData's
// header export): a template cannot ask for anything else.
constexpr qint64 WrittenFileVersion = 1;
// fixedNumber compares against these values only when the template states the member.
constexpr qint64 WrittenParamInput = 0;

// Writes the word low byte first. 0x01020304 at offset 8 puts 04 at offset 8 and 01 at offset 11.
// The offset must leave four bytes inside the image.
void putWord(QByteArray& image, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        image[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Reads one JSON object field by field; the first fault becomes the error,
// named by its path ("parameters.PunchHeight.value").
class Reader
{
public:
    // Holds only the first fault. Later calls to fail leave it as it is, so the message names the
    // earliest problem found.
    QString error;

    // Always returns false, so that callers can write "return fail(...)".
    bool fail(const QString& path, const QString& message)
    {
        if (error.isEmpty())
            error = QStringLiteral("%1: %2").arg(path, message);
        return false;
    }

    // Every key of `object` must be one of `known`.
    bool onlyKnown(const QJsonObject& object, const QString& path, const QSet<QString>& known)
    {
        // The first unknown key in QJsonObject's key order is reported. With an empty path, as at
        // the root, the key alone names the fault.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                return fail(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(),
                            QStringLiteral("no such field"));
        }
        return true;
    }

    // The member must be present and must be an object; out is left untouched when it is not.
    bool object(const QJsonObject& parent, const QString& key, const QString& path,
                QJsonObject& out)
    {
        const QJsonValue v = parent.value(key);
        if (v.isUndefined())
            return fail(path, QStringLiteral("missing"));
        if (!v.isObject())
            return fail(path, QStringLiteral("is not an object"));
        out = v.toObject();
        return true;
    }

    // A whole number from `min` to `max`.
    bool whole(const QJsonValue& v, const QString& path, double min, double max, qint64& out)
    {
        if (v.isUndefined())
            return fail(path, QStringLiteral("missing"));
        // A value that is not a number reads as 0 here, so it is the isDouble test that refuses
        // it, not the range.
        const double d = v.toDouble();
        // A fraction such as 1.5 fails the floor test. Both bounds are inclusive, so with 0 and 1
        // both values pass.
        if (!v.isDouble() || d != std::floor(d) || d < min || d > max)
            return fail(path, QStringLiteral("takes a whole number from %1 to %2")
                                  .arg(qint64(min))
                                  .arg(qint64(max)));
        out = qint64(d);
        return true;
    }

    bool text(const QJsonValue& v, const QString& path, QString& out)
    {
        if (v.isUndefined())
            return fail(path, QStringLiteral("missing"));
        if (!v.isString())
            return fail(path, QStringLiteral("is not a string"));
        out = v.toString();
        return true;
    }

    // A member the build does not take from the template but that, when
    // given, must be what every build writes: another value there means the
    // template was made for something else, or edited in the belief that it
    // counts.
    bool fixedNumber(const QJsonValue& v, const QString& path, qint64 expected)
    {
        // An absent member passes; only a stated one is compared.
        if (v.isUndefined())
            return true;
        qint64 n = 0;
        // Any 32-bit value, signed or unsigned, is first accepted as a number. A wrong version
        // therefore gets the "cannot be built" message rather than a range message.
        if (!whole(v, path, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max(),
                   n))
            return false;
        if (n != expected)
            return fail(
                path,
                QStringLiteral("%1 cannot be built: every build writes %2").arg(n).arg(expected));
        return true;
    }
};

// QJsonDocument keeps one of two equal keys without a word, so a template
// edited by hand could hold two values for one field and silently lose one.
// The text is valid JSON (it has been parsed): this walks it once and names
// the first key that an object repeats.
class DuplicateKeys
{
public:
    // Keeps only a reference to the bytes, so they must outlive the object. Both callers use it
    // within a single expression.
    explicit DuplicateKeys(const QByteArray& json) : FJson(json) {}

    // The path of the first repeated key ("parameters.PunchHeight"), or "".
    QString find()
    {
        skipBlanks();
        value(QString());
        return FFound;
    }

private:
    const QByteArray& FJson;
    // The byte position of the walk. It only moves forward.
    qsizetype FPos = 0;
    // The first repeated path. Once it is set, every object and array loop stops and the walk
    // unwinds.
    QString FFound;

    // Returns a zero byte past the end, which matches no delimiter, so the size tests are what end
    // the loops there.
    char peek() const { return FPos < FJson.size() ? FJson[FPos] : '\0'; }

    // Skips only the four blank characters JSON allows between tokens.
    void skipBlanks()
    {
        while (FPos < FJson.size() && (FJson[FPos] == ' ' || FJson[FPos] == '\t' ||
                                       FJson[FPos] == '\n' || FJson[FPos] == '\r'))
            ++FPos;
    }

    // A string literal, decoded by the JSON reader itself, so that "a" and
    // "\u0061" are one key.
    QString string()
    {
        // FPos starts on the opening quote. A backslash skips the byte after it, so an escaped
        // quote does not end the string.
        const qsizetype start = FPos++;
        while (FPos < FJson.size() && FJson[FPos] != '"')
            FPos += FJson[FPos] == '\\' ? 2 : 1;
        ++FPos; // the closing quote
        // Wrapping the literal in brackets makes it a one-element array that QJsonDocument can
        // parse and decode.
        const QByteArray literal = '[' + FJson.mid(start, FPos - start) + ']';
        return QJsonDocument::fromJson(literal).array().at(0).toString();
    }

    // Walks one value starting at FPos and leaves FPos just after it. Each object keeps its own
    // key set, so the same key in two different objects is not a repeat.
    void value(const QString& path)
    {
        skipBlanks();
        switch (peek()) {
        case '{': {
            ++FPos;
            QSet<QString> keys;
            skipBlanks();
            while (FFound.isEmpty() && FPos < FJson.size() && peek() != '}') {
                const QString key = string();
                const QString member = path.isEmpty() ? key : path + QLatin1Char('.') + key;
                // {"a":{"x":1},"a":2} gives "a", and {"p":{"x":1,"x":2}} gives "p.x".
                if (keys.contains(key)) {
                    FFound = member;
                    return;
                }
                keys.insert(key);
                skipBlanks();
                // The text has already parsed, so the next mark after a key is its colon.
                ++FPos; // ':'
                value(member);
                skipBlanks();
                if (peek() == ',')
                    ++FPos;
                skipBlanks();
            }
            // Steps past the closing brace. When a repeat was found, the return above skips this
            // step, and every enclosing loop then stops on FFound.
            ++FPos;
            return;
        }
        case '[': {
            ++FPos;
            skipBlanks();
            for (int i = 0; FFound.isEmpty() && FPos < FJson.size() && peek() != ']'; ++i) {
                // Array elements are named by their index, so a repeat in the second element of
                // "list" reads "list[1].key".
                value(QStringLiteral("%1[%2]").arg(path).arg(i));
                skipBlanks();
                if (peek() == ',')
                    ++FPos;
                skipBlanks();
            }
            ++FPos;
            return;
        }
        case '"':
            string();
            return;
        default:
            // A number, true, false or null: up to the next delimiter.
            while (FPos < FJson.size() && !QByteArrayView(",}] \t\r\n").contains(FJson[FPos]))
                ++FPos;
        }
    }
};

// Checks the header's keys and refuses another product tag or another version or ParamInput. Only
// the two switches are written into the image; the caller places the product tag.
bool readHeader(Reader& r, const QJsonObject& root, QByteArray& image)
{
    QJsonObject header;
    if (!r.object(root, QStringLiteral("header"), QStringLiteral("header"), header))
        return false;
    if (!r.onlyKnown(header, QStringLiteral("header"),
                     {QStringLiteral("ProductName"), QStringLiteral("FileVersion"),
                      QStringLiteral("ParamInput"), QStringLiteral("ConfigName"),
                      QStringLiteral("IncludeScreen"), QStringLiteral("IncludeParam")}))
        return false;
    // The product tag, version and name are what every build writes, the
    // name from the file built; they are read only to refuse another kind
    // of file.
    const QJsonValue product = header.value(QStringLiteral("ProductName"));
    QString productText;
    if (!product.isUndefined() &&
        !r.text(product, QStringLiteral("header.ProductName"), productText))
        return false;
    if (!product.isUndefined() && productText != QLatin1String(layout::ProductTag))
        return r.fail(QStringLiteral("header.ProductName"),
                      QStringLiteral("\"%1\" is not the product tag \"%2\"")
                          .arg(productText, QLatin1String(layout::ProductTag)));
    // The name, when given, must be a string. It is never written into the image.
    const QJsonValue name = header.value(QStringLiteral("ConfigName"));
    QString nameText;
    if (!name.isUndefined() && !r.text(name, QStringLiteral("header.ConfigName"), nameText))
        return false;
    if (!r.fixedNumber(header.value(QStringLiteral("FileVersion")),
                       QStringLiteral("header.FileVersion"), WrittenFileVersion) ||
        !r.fixedNumber(header.value(QStringLiteral("ParamInput")),
                       QStringLiteral("header.ParamInput"), WrittenParamInput))
        return false;
    // Both switches are required and each must be 0 or 1. Each is stored as a 32-bit word at its
    // header offset.
    for (const auto& [name, offset] : {std::pair{"IncludeScreen", layout::IncludeScreen},
                                       std::pair{"IncludeParam", layout::IncludeParam}}) {
        qint64 flag = 0;
        if (!r.whole(header.value(QLatin1String(name)),
                     QStringLiteral("header.%1").arg(QLatin1String(name)), 0, 1, flag))
            return false;
        putWord(image, offset, quint32(flag));
    }
    return true;
}

// Sets an ink bit for each "#". A "." leaves its bit clear, which relies on the image being
// zero-filled, as imageFromDumpJson makes it.
bool readScreenLines(Reader& r, const QJsonValue& v, QByteArray& image)
{
    const QString path = QStringLiteral("bootScreen.LogoPixelFonts");
    if (v.isUndefined())
        return r.fail(path, QStringLiteral("missing"));
    // A value that is not an array gives an empty array here, so it is the isArray test that
    // refuses it.
    const QJsonArray lines = v.toArray();
    if (!v.isArray() || lines.size() != layout::ScreenHeight)
        return r.fail(path, QStringLiteral("takes 32 lines of 192 characters (\"#\" ink, \".\" "
                                           "background)"));
    for (int y = 0; y < layout::ScreenHeight; ++y) {
        const QString line = lines[y].toString();
        if (!lines[y].isString() || line.size() != layout::ScreenWidth)
            return r.fail(QStringLiteral("%1[%2]").arg(path).arg(y),
                          QStringLiteral("takes 192 characters \"#\" or \".\""));
        for (int x = 0; x < layout::ScreenWidth; ++x) {
            if (line[x] == QLatin1Char('#')) {
                const layout::PixelAddress pixel = layout::screenPixel(x, y);
                // The bit is ORed in, so other pixels sharing the same byte keep their values.
                image[pixel.offset()] = char(image[pixel.offset()] | pixel.bit);
            } else if (line[x] != QLatin1Char('.')) {
                return r.fail(
                    QStringLiteral("%1[%2]").arg(path).arg(y),
                    QStringLiteral("column %1 is \"%2\", not \"#\" or \".\"").arg(x).arg(line[x]));
            }
        }
    }
    return true;
}

// The known keys are built from layout::StoredTexts, so every stored text's text name and length
// name are allowed alongside the style and the screen lines.
bool readBootScreen(Reader& r, const QJsonObject& root, QByteArray& image)
{
    QJsonObject screen;
    if (!r.object(root, QStringLiteral("bootScreen"), QStringLiteral("bootScreen"), screen))
        return false;
    QSet<QString> known{QStringLiteral("LogoUsePic"), QStringLiteral("LogoPixelFonts")};
    for (const layout::StoredTextField& t : layout::StoredTexts)
        known << QLatin1String(t.lengthName) << QLatin1String(t.textName);
    if (!r.onlyKnown(screen, QStringLiteral("bootScreen"), known))
        return false;

    QJsonObject style;
    if (!r.object(screen, QStringLiteral("LogoUsePic"), QStringLiteral("bootScreen.LogoUsePic"),
                  style))
        return false;
    if (!r.onlyKnown(style, QStringLiteral("bootScreen.LogoUsePic"),
                     {QStringLiteral("value"), QStringLiteral("caption")}))
        return false;
    qint64 styleIndex = 0;
    // The style takes 0 or 1. The caption beside it is allowed but never read.
    if (!r.whole(style.value(QStringLiteral("value")),
                 QStringLiteral("bootScreen.LogoUsePic.value"), 0, 1, styleIndex))
        return false;
    putWord(image, layout::LogoUsePic, quint32(styleIndex));

    for (const layout::StoredTextField& t : layout::StoredTexts) {
        const QString path = QStringLiteral("bootScreen.%1").arg(QLatin1String(t.textName));
        QString text;
        if (!r.text(screen.value(QLatin1String(t.textName)), path, text))
            return false;
        const QByteArray bytes = cp936::encode(text);
        // A round trip that changes the text means code page 936 has no bytes for some character
        // in it.
        if (cp936::decode(bytes) != text)
            return r.fail(path, QStringLiteral("\"%1\" holds characters that code page 936 "
                                               "cannot store")
                                    .arg(text));
        // The room is counted in encoded bytes, not in characters; a Chinese character takes two
        // bytes in code page 936.
        if (bytes.size() > t.roomSize)
            return r.fail(path, QStringLiteral("\"%1\" takes %2 bytes; its room holds %3")
                                    .arg(text)
                                    .arg(bytes.size())
                                    .arg(t.roomSize));
        // The length is the text's; a stated one that disagrees is a slip
        // of a hand edit that would otherwise go unnoticed.
        const QJsonValue length = screen.value(QLatin1String(t.lengthName));
        const QString lengthPath = QStringLiteral("bootScreen.%1").arg(QLatin1String(t.lengthName));
        qint64 stated = 0;
        // A stated length is optional. When it is given, it must equal the encoded byte count, not
        // the character count.
        if (!length.isUndefined() &&
            !r.whole(length, lengthPath, 0, std::numeric_limits<quint32>::max(), stated))
            return false;
        if (!length.isUndefined() && stated != bytes.size())
            return r.fail(lengthPath, QStringLiteral("%1 does not match %2, which takes %3 bytes")
                                          .arg(stated)
                                          .arg(QLatin1String(t.textName))
                                          .arg(bytes.size()));
        // The length word gets the byte count, and the bytes go at the start of the room. The rest
        // of the room stays zero, and replacing an equal number of bytes keeps the image at its
        // size.
        putWord(image, t.lengthField, quint32(bytes.size()));
        image.replace(t.room, bytes.size(), bytes);
    }
    // The screen lines are read last, after every text has been accepted.
    return readScreenLines(r, screen.value(QStringLiteral("LogoPixelFonts")), image);
}

bool readAddress(Reader& r, const QJsonValue& v, const QString& path, QString& text)
{
    if (!r.text(v, path, text))
        return false;
    const QStringList parts = text.split(QLatin1Char('.'));
    bool ok = parts.size() == 4;
    for (const QString& part : parts) {
        bool digits = !part.isEmpty() && part.size() <= 3;
        for (QChar c : part)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // Digits only means no sign or blank reaches toUInt. Three digits keep the value below
        // 1000, so the 255 limit decides.
        ok = ok && digits && part.toUInt() <= 255;
    }
    if (!ok)
        return r.fail(
            path,
            QStringLiteral("\"%1\" is not four whole numbers 0-255 joined by dots").arg(text));
    return true;
}

// The template's value of one parameter, anything its field can store.
bool readParameter(Reader& r, const ParamEntry& entry, const QJsonObject& field, ParamValue& value)
{
    const QString path = QStringLiteral("parameters.%1.value").arg(entry.nameText());
    const QJsonValue v = field.value(QStringLiteral("value"));
    // For numbers, lowest and highest are in thousandths, as the scaling below and decimalText
    // with three places show.
    const StoredRange range = storedRange(entry);
    qint64 n = 0;
    switch (entry.kind) {
    case ControlKind::Numeric:
        if (entry.integersOnly()) {
            // Integer fields take whole units. The range is divided by 1000 and the value
            // multiplied back, so 5 is stored as 5000.
            if (!r.whole(v, path, double(range.lowest / 1000), double(range.highest / 1000), n))
                return false;
            value.number = n * 1000;
            return true;
        } else {
            if (v.isUndefined())
                return r.fail(path, QStringLiteral("missing"));
            // 1.25 gives 1250 thousandths and is kept. 1.2345 gives 1234.5, which is too far from
            // 1235 and is refused. The tolerance grows with the value so that binary rounding of a
            // decimal such as 1.001 is not taken as a fourth decimal.
            const double thousandths = v.toDouble() * 1000;
            const double rounded = std::round(thousandths);
            if (!v.isDouble() || std::fabs(thousandths - rounded) > 1e-6 * std::max(1.0, rounded))
                return r.fail(path, QStringLiteral("takes a number with at most three decimals"));
            if (rounded < double(range.lowest) || rounded > double(range.highest))
                return r.fail(
                    path, QStringLiteral("%1 is outside what the field stores, %2 to %3")
                              .arg(v.toDouble())
                              .arg(decimalText(range.lowest, 3), decimalText(range.highest, 3)));
            value.number = qint64(rounded);
            return true;
        }
    case ControlKind::Choice:
        // Choice indices are compared with the stored range directly, with no scaling.
        if (!r.whole(v, path, double(range.lowest), double(range.highest), n))
            return false;
        value.choice = int(n);
        return true;
    case ControlKind::Address:
        return readAddress(r, v, path, value.text);
    }
    // Reached only for a kind that the switch does not name.
    return false;
}

// Every catalogue entry is required and read in catalogue order; the first missing or bad one
// stops the read. Each value is written into the image as soon as it is read.
bool readParameters(Reader& r, const QJsonObject& root, QByteArray& image)
{
    QJsonObject params;
    if (!r.object(root, QStringLiteral("parameters"), QStringLiteral("parameters"), params))
        return false;
    QSet<QString> known;
    for (const ParamEntry& entry : catalogue())
        known << entry.nameText();
    if (!r.onlyKnown(params, QStringLiteral("parameters"), known))
        return false;
    for (const ParamEntry& entry : catalogue()) {
        const QString path = QStringLiteral("parameters.%1").arg(entry.nameText());
        QJsonObject field;
        if (!r.object(params, entry.nameText(), path, field))
            return false;
        // label, unit and caption are there for the reader; the value counts.
        if (!r.onlyKnown(field, path,
                         {QStringLiteral("label"), QStringLiteral("value"), QStringLiteral("unit"),
                          QStringLiteral("caption")}))
            return false;
        ParamValue value;
        if (!readParameter(r, entry, field, value))
            return false;
        writeField(image, entry, value);
    }
    return true;
}

} // namespace

// The text must already have parsed as JSON, since the walk trusts its punctuation.
QString repeatedJsonKey(const QByteArray& json)
{
    return DuplicateKeys(json).find();
}

QByteArray imageFromDumpJson(const QByteArray& json, QString& error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = QStringLiteral("not valid JSON at character %1: %2")
                    .arg(parse.offset)
                    .arg(parse.errorString());
        return {};
    }
    if (!doc.isObject()) {
        error = QStringLiteral("not a JSON object as hkftool dump --json writes it");
        return {};
    }
    // Repeated keys are looked for only after parsing succeeded, for the same reason.
    if (const QString repeated = DuplicateKeys(json).find(); !repeated.isEmpty()) {
        error = QStringLiteral("%1: given twice; only one value can count").arg(repeated);
        return {};
    }
    const QJsonObject root = doc.object();
    Reader r;
    // The root takes only these four keys. Header, bootScreen and parameters are then required by
    // their readers; check is optional.
    if (!r.onlyKnown(root, QString(),
                     {QStringLiteral("check"), QStringLiteral("header"),
                      QStringLiteral("bootScreen"), QStringLiteral("parameters")})) {
        error = r.error;
        return {};
    }
    // A dump of an image that failed its check is no template: the window
    // would not open that image either.
    const QJsonValue check = root.value(QStringLiteral("check"));
    QString checkText;
    if (!check.isUndefined() && !r.text(check, QStringLiteral("check"), checkText)) {
        error = r.error;
        return {};
    }
    // When check is given, it must read exactly as describe words ImageCheck::Ok.
    if (!check.isUndefined() && checkText != QLatin1String(describe(ImageCheck::Ok))) {
        error = QStringLiteral("check: the dumped image failed its check (%1)").arg(checkText);
        return {};
    }

    // The image starts all zero with the product tag in place. Bytes that no reader writes, such
    // as the reserved spans and unused text room, stay zero.
    QByteArray image(layout::ImageSize, '\0');
    image.replace(layout::ProductName, layout::ProductNameSize, layout::ProductTag);
    // The short-circuit stops at the first failing reader, and r.error names its fault.
    if (!readHeader(r, root, image) || !readBootScreen(r, root, image) ||
        !readParameters(r, root, image)) {
        error = r.error;
        return {};
    }
    // On any error an empty array is returned, which readSourceImage takes as failure.
    return image;
}

// Returns the template as UTF-8 bytes, or an error. A UTF-8 mark is dropped and the rest is
// examined again. A UTF-16 mark, or exactly one zero among the first two bytes, selects UTF-16,
// which is decoded and then turned into UTF-8.
TemplateText templateText(const QByteArray& bytes)
{
    // Editors on Windows write a byte-order mark, and "Unicode" there means
    // UTF-16; the JSON is the same either way.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return templateText(bytes.sliced(3));
    std::optional<QStringDecoder::Encoding> utf16;
    qsizetype skip = 0;
    if (bytes.startsWith("\xFF\xFE")) {
        utf16 = QStringDecoder::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        utf16 = QStringDecoder::Utf16BE;
        skip = 2;
    } else if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') {
        utf16 = QStringDecoder::Utf16LE; // UTF-16 without a mark: "{" then a zero byte
    } else if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') {
        utf16 = QStringDecoder::Utf16BE;
    }
    if (utf16) {
        QStringDecoder decoder(*utf16, QStringDecoder::Flag::Stateless);
        const QString text = decoder(bytes.sliced(skip));
        // An odd byte count is refused as well, since it leaves half a character at the end.
        if (decoder.hasError() || (bytes.size() - skip) % 2 != 0)
            return {{}, QStringLiteral("not valid UTF-16 text")};
        return {text.toUtf8(), {}};
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is taken.
    const QString decoded = utf8(bytes);
    if (utf8.hasError())
        return {{}, QStringLiteral("not valid UTF-8 text")};
    // Valid UTF-8 is passed on as the original bytes, not encoded again.
    return {bytes, {}};
}

// A start of "\r\n  {" is a template. A start that is only blanks counts as one only when the file
// goes on past the bytes read.
bool looksLikeTemplate(const QByteArray& start, qint64 fileSize)
{
    // An image opens with its product tag: a byte-order mark, or text whose
    // first mark is the start of a JSON value, is a template (and one that
    // does not parse is refused as JSON, not as an image with a bad
    // checksum).
    if (start.startsWith("\xEF\xBB\xBF") || start.startsWith("\xFF\xFE") ||
        start.startsWith("\xFE\xFF"))
        return true;
    QByteArray ascii = start;
    // When exactly one of the first two bytes is zero, every zero byte is dropped, so 7B 00 0A 00
    // reads as "{\n".
    if (ascii.size() >= 2 && ((ascii[0] == '\0') != (ascii[1] == '\0')))
        ascii.removeIf([](char c) { return c == '\0'; }); // UTF-16 without a mark
    const QByteArray trimmed = ascii.trimmed();
    if (trimmed.isEmpty())
        return fileSize > start.size(); // blanks, then whatever follows them
    // Only the start of an object or an array counts; anything else is taken as an image.
    return trimmed.startsWith('{') || trimmed.startsWith('[');
}

Expected<QByteArray> readSourceImage(const QString& path)
{
    const Expected<ImageFileOpen> opened = openImageFile(path);
    if (!opened)
        return opened.error();
    const ImageFileOpen& image = *opened;
    const auto fail = [&](const QString& reason) {
        return Error{path, reason, QStringLiteral("%1: %2").arg(path, reason)};
    };
    // openImageFile stops at 4096 bytes; JSON is read whole, but never more
    // than a template can be: a wrong file could be any size.
    if (looksLikeTemplate(image.bytes, image.fileSize)) {
        const auto tooLarge = [&](qint64 size) {
            return fail(QStringLiteral("%1 bytes, larger than the %2 bytes a JSON template can "
                                       "take (hkftool dump --json writes about 11 000)")
                            .arg(size)
                            .arg(MaxTemplateSize));
        };
        // The size measured when the file was opened is checked first. The read is then capped at
        // one byte over the limit, so a file that grew in the meantime is caught too.
        if (image.fileSize > MaxTemplateSize)
            return tooLarge(image.fileSize);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.errorString());
        // The file may have grown since it was measured.
        const QByteArray bytes = file.read(MaxTemplateSize + 1);
        if (file.error() != QFileDevice::NoError)
            return fail(file.errorString());
        if (bytes.size() > MaxTemplateSize)
            return tooLarge(bytes.size());
        const TemplateText text = templateText(bytes);
        QString error = text.error;
        // The error comes from templateText or from imageFromDumpJson. An empty result always
        // means failure, since a built image holds layout::ImageSize bytes.
        QByteArray result = error.isEmpty() ? imageFromDumpJson(text.json, error) : QByteArray();
        if (result.isEmpty())
            return fail(error);
        return result;
    }
    // A file that is neither a template nor long enough is refused in the wording of its size
    // finding.
    if (image.check == ImageCheck::TooShort)
        return fail(QStringLiteral("%1: neither a configuration image nor the JSON of hkftool "
                                   "dump --json")
                        .arg(fileFindingText(*sizeFinding(image.fileSize))));
    // A checksum failure refuses the file. Otherwise the bytes openImageFile read are the image.
    if (const auto checksum = checksumFinding(image.check))
        return fail(QStringLiteral("%1; the window would not open it either")
                        .arg(fileFindingText(*checksum)));
    return image.bytes;
}

} // namespace hmk
