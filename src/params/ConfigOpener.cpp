/*
 * Reads up to ImageSize bytes of a configuration file, checks them and words any failure, and
 * decodes an image's configuration name and parameter block. readImageFile reports the errors of
 * reading. checkedImage is shared by openImageFile and openImageBytes and turns what was read into
 * an ImageFileOpen, whose check and message describe a short or damaged image while its bytes are
 * kept. configNameFromImage and RestoreParams read at fixed offsets from an image pointer, which
 * must hold a whole image.
 */
#include "ConfigOpener.h"

#include "image/Codepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace hmk {

bool hasHkfExtension(const QString& path)
{
    // Both separators end a folder here, as a Windows path may come in.
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return false;
    // mid(dot) keeps the dot, so "x.HKF" lowers to ".hkf" while "x.hkf.bak" gives ".bak".
    return path.mid(dot).toLower() == QLatin1String(".hkf");
}

Expected<QByteArray> readImageFile(const QString& path)
{
    const auto failure = [&](const QString& reason) {
        return Error::forFile(path, reason,
                              QCoreApplication::translate("Messages", "无法读取文件“%1”：%2"));
    };
    const QFileInfo info(path);
    // A link that leads nowhere, or round in a loop, is no missing file:
    // opening it gives the system's reason.
    if (!info.exists() && info.isSymLink()) {
        QFile link(path);
        // This open is expected to fail; its errorString carries the system's reason.
        link.open(QIODevice::ReadOnly);
        return failure(link.errorString());
    }
    if (!info.exists())
        return failure(QCoreApplication::translate("Messages", "文件不存在"));
    if (info.isDir())
        return failure(translated(IsFolderReason));
    if (!info.isFile())
        return failure(translated(NotRegularFileReason));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    // Any bytes after ImageSize are left unread; openImageFile takes the full length from
    // QFileInfo instead.
    QByteArray bytes = file.read(layout::ImageSize);
    if (file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    return bytes;
}

namespace {

ImageFileOpen checkedImage(QByteArray bytes, qint64 fileSize, const QString& path)
{
    ImageFileOpen open;
    open.check = checkImage(bytes);
    open.fileSize = fileSize;
    if (open.check != ImageCheck::Ok) {
        // A short read is worded with both sizes, e.g. a 100-byte file gives 100 and ImageSize;
        // every other failed check is worded as a checksum mismatch.
        const QString reason =
            open.check == ImageCheck::TooShort
                ? QCoreApplication::translate("Messages", "只有 %1 字节，配置文件应有 %2 字节")
                      .arg(bytes.size())
                      .arg(layout::ImageSize)
                : QCoreApplication::translate("Messages", "块校验和不符");
        open.checkMessage =
            QCoreApplication::translate("Messages", "读取错误：CRC校验失败！\n“%1”：%2")
                .arg(QDir::toNativeSeparators(path), reason);
    }
    open.bytes = std::move(bytes);
    return open;
}

} // namespace

Expected<ImageFileOpen> openImageFile(const QString& path)
{
    Expected<QByteArray> read = readImageFile(path);
    if (!read)
        return read.error();
    return checkedImage(std::move(read).value(), QFileInfo(path).size(), path);
}

ImageFileOpen openImageBytes(QByteArrayView content, const QString& path)
{
    const qsizetype read = std::min<qsizetype>(content.size(), layout::ImageSize);
    // fileSize is the whole content length, so content larger than ImageSize still reports
    // longer().
    return checkedImage(content.first(read).toByteArray(), content.size(), path);
}

QString configNameFromImage(const quint8* image)
{
    const QString name =
        cp936::decode(QByteArrayView(image + layout::ConfigName, layout::ConfigNameSize));
    qsizetype first = 0;
    qsizetype last = name.size();
    // Only the ends are stripped, so "  AB C" followed by NULs gives "AB C", with its inner blank
    // kept.
    while (first < last && name[first].unicode() <= 0x20)
        ++first;
    while (last > first && name[last - 1].unicode() <= 0x20)
        --last;
    return name.mid(first, last - first);
}

QString configCaption(const QString& configName)
{
    return translated(ToolTitle) + QStringLiteral("--") + configName + QStringLiteral(".hkf");
}

ParamValues RestoreParams(const quint8* image)
{
    ParamValues values;
    for (const ParamEntry& entry : catalogue()) {
        // What the field holds, put into its control: a number rounded to
        // the decimals the field shows, a choice index beyond the group
        // selecting its last choice.
        ParamValue v = readField(image, entry);
        if (entry.isNumeric())
            v.number = putNumber(entry, v.number);
        else if (entry.kind == ControlKind::Choice)
            v.choice = limitChoiceIndex(v.choice, entry.choiceCount());
        values[paramIndex(entry)] = std::move(v);
    }
    return values;
}

} // namespace hmk
