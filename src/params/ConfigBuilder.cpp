#include "ConfigBuilder.h"

#include "ParamField.h"
#include "bootscreen/BootScreenModel.h"

#include <QStringList>

namespace hmk {

namespace {

void exportParams(const ParamValues& values, THMK725ConfigData& config)
{
    for (const ParamEntry& entry : catalogue())
        writeField(config, entry, values[paramIndex(entry)]);
}

} // namespace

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
    const bool screenOnly = boot.notEnableParam();
    if (!screenOnly) {
        for (const ParamEntry& entry : catalogue()) {
            if (entry.kind == ControlKind::Address &&
                !addressAccepted(entry, values[paramIndex(entry)].text))
                return ExportResult::RefusedNetAddress;
        }
    }
    config.ExportHeadFile(path, boot.useDefaultScreen(), screenOnly);
    boot.exportScreen(config);
    if (!screenOnly)
        exportParams(values, config);
    config.ExportCRC();
    return ExportResult::Built;
}

} // namespace hmk
