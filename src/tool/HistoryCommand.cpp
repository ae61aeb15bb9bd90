// hkftool history: the versions of a file that saves replaced, and one of
// them written out again.

#include "ToolSupport.h"
#include "image/SafeFile.h"
#include "params/FileHistory.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace hmk::tool {

namespace {

// Pads to four hex digits and upper-cases them, so 0x3a becomes "003A" and 0xBEEF stays "BEEF".
QString hex(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// Prints the versions either as a JSON array or as a text table. Both number them from 1 in the
// order FileHistory returned them, which are the numbers --restore accepts. An empty list still
// prints an empty JSON array, but in text it gives a one-line notice.
void list(Context& ctx, const QString& path, const QList<HistoryVersion>& versions, bool json)
{
    if (json) {
        QJsonArray array;
        for (qsizetype i = 0; i < versions.size(); ++i) {
            const HistoryVersion& v = versions[i];
            // "number" is the list index plus one; "time" keeps the timestamp's own zone with
            // milliseconds, unlike the local time the text table shows.
            QJsonObject object{{QStringLiteral("number"), int(i + 1)},
                               {QStringLiteral("time"), v.time.toString(Qt::ISODateWithMs)},
                               {QStringLiteral("size"), v.size}};
            // A version without checksums gets no header, bootScreen or parameters keys, so
            // readers must treat them as optional.
            if (v.checksums) {
                object.insert(QStringLiteral("header"), hex((*v.checksums)[0]));
                object.insert(QStringLiteral("bootScreen"), hex((*v.checksums)[1]));
                object.insert(QStringLiteral("parameters"), hex((*v.checksums)[2]));
            }
            array.append(object);
        }
        ctx.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        return;
    }
    if (versions.isEmpty()) {
        ctx.out << path << ": no versions kept" << Qt::endl;
        return;
    }
    ctx.out << path << ": " << versions.size() << (versions.size() == 1 ? " version" : " versions")
            << ", newest first" << Qt::endl;
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const HistoryVersion& v = versions[i];
        // The number is right-aligned in three columns and the size in five, so rows line up up to
        // version 999 and sizes of 99999 bytes.
        ctx.out << QStringLiteral("%1  %2  %3 bytes")
                       .arg(i + 1, 3)
                       .arg(v.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                       .arg(v.size, 5);
        if (v.checksums)
            ctx.out << QStringLiteral("  header %1  boot screen %2  parameters %3")
                           .arg(hex((*v.checksums)[0]), hex((*v.checksums)[1]),
                                hex((*v.checksums)[2]));
        ctx.out << Qt::endl;
    }
}

} // namespace

// Lists the kept versions of one file, or with --restore N -o OUT writes version N to OUT.
int history(Context& ctx, const QCommandLineParser& args)
{
    if (args.positionalArguments().size() != 1)
        return usageError(ctx, QStringLiteral("give exactly one file"));
    const bool restore = args.isSet(QStringLiteral("restore"));
    const bool output = args.isSet(QStringLiteral("output"));
    // --restore and -o must come together; either one alone is a usage error naming the half that
    // is missing.
    if (restore != output)
        return usageError(ctx, restore ? QStringLiteral("no output file given (-o OUT)")
                                       : QStringLiteral("-o goes with --restore N"));
    if (restore && args.isSet(QStringLiteral("json")))
        return usageError(ctx, QStringLiteral("--json lists the versions; leave it out with "
                                              "--restore"));

    const QString path = args.positionalArguments().first();
    FileHistory history;
    // The versions are read before the mode is decided because both listing and the range check
    // for --restore need them.
    const QList<HistoryVersion> versions = history.versions(path);
    if (!restore) {
        list(ctx, path, versions, args.isSet(QStringLiteral("json")));
        return Success;
    }

    bool number = false;
    // A value that does not parse, or that parses to 0 or below, is refused; "0" and "-1" give the
    // usage message, not the range message.
    const int n = args.value(QStringLiteral("restore")).toInt(&number);
    if (!number || n < 1)
        return usageError(ctx, QStringLiteral("--restore takes a version's number (1 the "
                                              "newest), not \"%1\"")
                                   .arg(args.value(QStringLiteral("restore"))));
    // A number past the end is reported as a failure rather than a usage error, with the count
    // kept, e.g. asking for 5 of 3 versions.
    if (n > versions.size())
        return ctx.fail(BadUsage, QStringLiteral("%1 has %2 kept version(s), no version %3")
                                      .arg(path)
                                      .arg(versions.size())
                                      .arg(n));
    const QString out = args.value(QStringLiteral("output"));
    // The target is checked before any version is read or the current OUT is kept, so a bad target
    // changes nothing.
    if (const Expected<> target = checkWriteTarget(out); !target)
        return ctx.fail(BadUsage, target.error().message);
    // The user's 1-based number maps to index n - 1, the newest being versions[0].
    const Expected<QByteArray> content = FileHistory::read(versions[n - 1]);
    if (!content)
        return ctx.fail(BadUsage, content.error().message);
    // Restoring over a file keeps what it replaces, as every save does.
    if (const Expected<> kept = history.keepCurrent(out); !kept)
        ctx.warn(QStringLiteral("the old version of %1 was not kept: %2")
                     .arg(out, kept.error().message));
    // The write goes ahead even when keeping the old OUT only produced a warning.
    const Expected<> written = writeFileWhole(out, *content);
    if (!written)
        return ctx.fail(BadUsage, written.error().message);
    return Success;
}

} // namespace hmk::tool
