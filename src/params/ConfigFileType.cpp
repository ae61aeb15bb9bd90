/*
 * Decides whether a path names a configuration image, either by its .hkf name or by comparing its
 * first ProductNameSize bytes with the product tag, and which readable files are refused as some
 * other type.
 */
#include "ConfigFileType.h"

#include "ConfigOpener.h"
#include "image/ImageLayout.h"

#include <QFile>
#include <QFileInfo>

namespace hmk {

bool startsWithProductTag(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(layout::ProductNameSize) ==
           QByteArray(layout::ProductTag, layout::ProductNameSize);
}

bool isConfigFileType(const QString& path)
{
    return hasHkfExtension(path) || startsWithProductTag(path);
}

bool isOtherFileType(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && !isConfigFileType(path);
}

} // namespace hmk
