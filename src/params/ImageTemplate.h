#pragma once

// Where a build from a template starts (`hkftool build --from`): a
// configuration image, read from a .hkf file or made back from the JSON that
// `hkftool dump --json` writes. Both come out as the 4096 bytes of an image,
// so that both go on the same way: into a document as a build starts from
// it (templateDocument).

#include "image/Expected.h"

#include <QByteArray>
#include <QString>

namespace hmk {

// A .hkf file whose checksums match, or a file whose first non-blank
// character is "{", read as the JSON of dump --json. The JSON gives values,
// not bytes: the configuration name comes from the file built, the checksums
// are computed, and the bytes of a text's room beyond its length, which no
// value holds, are zero.
// The 4096 bytes, or the error naming the file and what is wrong with it.
Expected<QByteArray> readSourceImage(const QString& path);

// A JSON template is read whole, so its size is bounded: dump --json writes
// about 12 KB, and a file far beyond that is not one.
inline constexpr qint64 MaxTemplateSize = 1024 * 1024;

// The bytes of a JSON template as UTF-8: a UTF-8 byte-order mark dropped,
// UTF-16 (with or without its mark) converted; `error` says why text that is
// neither cannot be JSON.
struct TemplateText
{
    QByteArray json;
    QString error;
};
TemplateText templateText(const QByteArray& bytes);

// Whether a file that starts with `start` (its first 4096 bytes) is read as
// a JSON template rather than as an image: it opens with a byte-order mark,
// or its first character after blanks starts a JSON object or array.
bool looksLikeTemplate(const QByteArray& start, qint64 fileSize);

// The path of the first key that an object of the valid JSON text `json`
// repeats ("parameters.PunchHeight"), or "": a JSON reader keeps one of two
// equal keys without a word, so a file edited by hand could lose a value.
QString repeatedJsonKey(const QByteArray& json);

// The JSON of dump --json turned back into an image; `error` is set (and the
// result empty) when a field is missing, unknown or out of its range.
QByteArray imageFromDumpJson(const QByteArray& json, QString& error);

} // namespace hmk
