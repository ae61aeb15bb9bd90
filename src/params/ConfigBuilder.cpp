/*
 * Checks dotted network addresses and builds the image a save writes. ExportConfig turns the
 * parameter values and the boot-screen page into a document over the current image object, and
 * copies the built bytes back into that object only when the build succeeds.
 */
#include "ConfigBuilder.h"

#include "ConfigDocument.h"

#include <QStringList>

namespace hmk {

bool CheckNetAddress(const QString& text, bool mask)
{
    // Split as a text list splits lines: a break at the very end starts no
    // extra part.
    QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() != 4)
        return false;
    const int highest = mask ? 255 : 254;
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
        int value = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            // The limit is checked after every digit, so a long run of digits is refused before
            // value can overflow: "1000" fails at its fourth digit.
            value = value * 10 + (c.unicode() - '0');
            if (value > highest)
                return false;
        }
    }
    return true;
}

ExportResult ExportConfig(const QString& path, const ParamValues& values, BootScreenModel& boot,
                          THMK725ConfigData& config)
{
    Document document = documentOf(values, boot);
    document.configName = configNameFromPath(path);
    document.kept = config.data();
    const Expected<ImageBytes> image = documentImage(document);
    // documentImage's only shown refusal is a bad network address, so any error maps to
    // RefusedNetAddress.
    if (!image)
        return ExportResult::RefusedNetAddress;
    // Runs only after a successful build, so a refused build leaves config untouched; the words
    // are copied in 4-byte steps up to LastWordIndex.
    for (int i = 0; i <= THMK725ConfigData::LastWordIndex; i += 4)
        config.SetByIndex(i, readWord(image->data(), i));
    return ExportResult::Built;
}

} // namespace hmk
