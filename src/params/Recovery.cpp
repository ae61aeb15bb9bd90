/*
 * Writes a window's unsaved document as an indented JSON recovery file and reads one back,
 * refusing anything that is not a whole recovery of this format. recoveryBytes flattens the kept
 * image (base64), the boot-screen state and every catalogue parameter, and parseRecovery checks
 * each member's type and size before it trusts it. RecoveryFile names a file by process id and
 * counter, takes the lock beside it on its first write and holds it until remove or destruction.
 * LeftRecovery::claim takes the locks of files no running window holds, moves unreadable ones
 * aside and keeps the newest. taken deletes the claimed file, while keep moves it aside and can
 * also record it in a file's history.
 */
#include "Recovery.h"

#include "ConfigDocument.h"
#include "FileHistory.h"
#include "UserDataLocation.h"
#include "image/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace hmk {

namespace {

// The first member names the format; a later format gets another name.
constexpr char FormatName[] = "HMK725Config recovery 1";
// The recovery files' extension; lockPathOf assumes every path it gets ends in it, which holds for
// the constructed and the globbed names alike.
const QString Suffix = QStringLiteral(".hkr");
const QString LockSuffix = QStringLiteral(".lock");

constexpr Text NotRecoveryReason = HMK_TEXT("Messages", "不是恢复文件");
constexpr Text BrokenRecoveryMessage = HMK_TEXT("Messages", "无法读取恢复文件“%1”：%2");
constexpr Text CannotReadReason = HMK_TEXT("Messages", "无法读取");
constexpr Text InUseReason = HMK_TEXT("Messages", "正被另一个窗口使用");
constexpr Text CannotMoveReason = HMK_TEXT("Messages", "无法移入“%1”");

// Swaps the recovery suffix for the lock suffix, so "4242-1.hkr" gets "4242-1.lock" beside it in
// the same folder.
QString lockPathOf(const QString& recoveryPath)
{
    return recoveryPath.chopped(Suffix.size()) + LockSuffix;
}

// Each call makes a new, unheld lock object; both callers try it with a zero timeout, so neither
// ever waits for another window.
std::unique_ptr<QLockFile> newLock(const QString& recoveryPath)
{
    auto lock = std::make_unique<QLockFile>(lockPathOf(recoveryPath));
    // Only a window that no longer runs gives up its file; an old lock of a
    // window that still runs is not stale.
    lock->setStaleLockTime(0);
    return lock;
}

// One member per catalogue entry, keyed by the entry's name, typed by its kind: numbers as decimal
// strings of thousandths (1500 becomes "1500"), choices as JSON numbers, addresses as strings.
// readParams requires exactly these types.
QJsonObject paramsObject(const ParamValues& values)
{
    QJsonObject params;
    for (const ParamEntry& entry : catalogue()) {
        const ParamValue& v = values[paramIndex(entry)];
        switch (entry.kind) {
        case ControlKind::Numeric:
            // Thousandths as a string: a JSON number is a double.
            params.insert(entry.nameText(), QString::number(v.number));
            break;
        case ControlKind::Choice:
            params.insert(entry.nameText(), v.choice);
            break;
        case ControlKind::Address:
            params.insert(entry.nameText(), v.text);
            break;
        }
    }
    return params;
}

// Starts from the form's values and stops at the first missing or mistyped member, leaving
// `values` partly filled; parseRecovery then discards the whole recovery.
bool readParams(const QJsonObject& params, ParamValues& values)
{
    values = formValues();
    for (const ParamEntry& entry : catalogue()) {
        const QJsonValue v = params.value(entry.nameText());
        ParamValue& value = values[paramIndex(entry)];
        switch (entry.kind) {
        case ControlKind::Numeric: {
            bool ok = false;
            // A non-string member reads as an empty string and fails the conversion too, but both
            // tests are kept so that a string holding no number is also refused.
            value.number = v.toString().toLongLong(&ok);
            if (!v.isString() || !ok)
                return false;
            break;
        }
        case ControlKind::Choice:
            // The index is taken as the JSON number gives it, without comparing it to the entry's
            // choice count.
            if (!v.isDouble())
                return false;
            value.choice = v.toInt();
            break;
        case ControlKind::Address:
            if (!v.isString())
                return false;
            value.text = v.toString();
            break;
        }
    }
    return true;
}

// The error keeps the path and the bare reason apart from the full message, whose path is shown
// with the platform's separators.
Error recoveryError(const QString& path, const QString& reason)
{
    return {path, reason,
            translated(BrokenRecoveryMessage).arg(QDir::toNativeSeparators(path), reason)};
}

} // namespace

// The style goes in as its index, which parseRecovery reads back as -1 for no style and 0 or 1 for
// a ScreenStyle.
QByteArray recoveryBytes(const Recovery& r)
{
    const BootScreenState& b = r.document.boot;
    QJsonObject boot{
        {QStringLiteral("style"), b.styleIndex()},
        {QStringLiteral("useDefaultScreen"), b.useDefaultScreen},
        {QStringLiteral("bootScreenOnly"), b.notEnableParam},
        {QStringLiteral("mainTitle"), b.mainTitle},
        {QStringLiteral("mainFont"), b.mainFont},
        {QStringLiteral("subTitle"), b.subTitle},
        {QStringLiteral("subFont"), b.subFont},
        {QStringLiteral("mainFace"), b.mainFace},
        {QStringLiteral("subFace"), b.subFace},
        {QStringLiteral("picture"), QString::fromLatin1(b.picture.toBase64())},
    };
    // The image is the image object's bytes as the next save would start from them, not an image
    // rebuilt from the shown document.
    const QByteArray image = imageByteArray(r.document.kept);
    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(FormatName)},
        {QStringLiteral("fileName"), r.fileName},
        {QStringLiteral("caption"), r.caption},
        {QStringLiteral("written"), r.written.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("image"), QString::fromLatin1(image.toBase64())},
        {QStringLiteral("bootScreen"), boot},
        {QStringLiteral("parameters"), paramsObject(r.document.params)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Every structural failure returns the same not-recovery error, built once here; only the path
// varies between recoveries.
Expected<Recovery> parseRecovery(QByteArrayView bytes, const QString& path)
{
    const QJsonDocument json = QJsonDocument::fromJson(bytes.toByteArray());
    const QJsonObject root = json.object();
    const Error notRecovery = recoveryError(path, translated(NotRecoveryReason));
    if (!json.isObject() ||
        root.value(QStringLiteral("format")).toString() != QLatin1String(FormatName))
        return notRecovery;

    Recovery r;
    const QJsonValue fileName = root.value(QStringLiteral("fileName"));
    const QJsonValue caption = root.value(QStringLiteral("caption"));
    r.written =
        QDateTime::fromString(root.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
    const QByteArray image =
        QByteArray::fromBase64(root.value(QStringLiteral("image")).toString().toLatin1());
    const QJsonObject boot = root.value(QStringLiteral("bootScreen")).toObject();
    // The copy below writes all of `image` into `kept`, so the size must be exactly
    // layout::ImageSize before it runs; an empty or non-object bootScreen also counts as missing.
    if (!fileName.isString() || !caption.isString() || !r.written.isValid() ||
        image.size() != layout::ImageSize || boot.isEmpty())
        return notRecovery;
    r.fileName = fileName.toString();
    r.caption = caption.toString();
    std::copy(image.cbegin(), image.cend(), r.document.kept.begin());

    // Assigns even a mistyped value, then reports whether the member was a string; the chain of ||
    // below stops at the first false, so a failure discards `r` as a whole.
    const auto text = [&boot](const char* key, QString& into) {
        const QJsonValue v = boot.value(QLatin1String(key));
        into = v.toString();
        return v.isString();
    };
    const auto flag = [&boot](const char* key, bool& into) {
        const QJsonValue v = boot.value(QLatin1String(key));
        into = v.toBool();
        return v.isBool();
    };
    BootScreenState& b = r.document.boot;
    QString picture;
    const QJsonValue style = boot.value(QStringLiteral("style"));
    // A non-number reads as 0 here, so the isDouble test below is what refuses it; the style is
    // assigned before the range test because a refusal throws `r` away anyway.
    const int styleIndex = style.toInt();
    b.style = styleIndex < 0 ? std::nullopt : std::optional(ScreenStyle(styleIndex));
    if (!style.isDouble() || styleIndex < -1 || styleIndex > 1 ||
        !flag("useDefaultScreen", b.useDefaultScreen) ||
        !flag("bootScreenOnly", b.notEnableParam) || !text("mainTitle", b.mainTitle) ||
        !text("mainFont", b.mainFont) || !text("subTitle", b.subTitle) ||
        !text("subFont", b.subFont) || !text("picture", picture))
        return notRecovery;
    // Without faces of their own, the titles draw with their lists' faces.
    b.mainFace = boot.value(QStringLiteral("mainFace")).toString();
    b.subFace = boot.value(QStringLiteral("subFace")).toString();
    // The decoded picture must be exactly LogoPixelFontsSize bytes; an empty or broken base64
    // string fails this test.
    b.picture = QByteArray::fromBase64(picture.toLatin1());
    if (b.picture.size() != layout::LogoPixelFontsSize ||
        !readParams(root.value(QStringLiteral("parameters")).toObject(), r.document.params))
        return notRecovery;
    return r;
}

// A file that cannot be opened reports the system's reason; an existing but oversized or
// unreadable one reports this program's reasons.
Expected<Recovery> readRecovery(const QString& path)
{
    QFile file(path);
    // A recovery is a few kilobytes; anything far larger is not one.
    constexpr qint64 Limit = 1 << 20;
    if (!file.open(QIODevice::ReadOnly))
        return recoveryError(path, file.errorString());
    if (file.size() > Limit)
        return recoveryError(path, translated(NotRecoveryReason));
    const QByteArray bytes = file.read(Limit);
    if (file.error() != QFileDevice::NoError)
        return recoveryError(path, translated(CannotReadReason));
    return parseRecovery(bytes, path);
}

QString recoveryFolder()
{
    // The "recovery" subfolder of the shared user data folder, which may not exist yet;
    // RecoveryFile::write creates it.
    return QDir(userDataFolder()).filePath(QStringLiteral("recovery"));
}

QString recoveredFolder(const QString& folder)
{
    // Lies inside `folder`, so a recovery moved there no longer matches the "*.hkr" scan of
    // `folder` itself.
    return QDir(folder).filePath(QStringLiteral("recovered"));
}

// --- one window's file ------------------------------------------------------

RecoveryFile::RecoveryFile(const QString& folder) : FFolder(folder)
{
    // Shared by every RecoveryFile of the process: with process id 4242 the first window gets
    // "4242-1.hkr" and the second "4242-2.hkr".
    static int counter = 0;
    FPath = QDir(folder).filePath(
        QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter) + Suffix);
}

RecoveryFile::~RecoveryFile() = default;

// The lock is taken on the first write only and then kept; the folder is made first because the
// lock file is created in it. A failed try drops the lock object, so the next write tries again.
Expected<> RecoveryFile::write(const Recovery& recovery)
{
    if (!FLock) {
        QDir().mkpath(FFolder);
        FLock = newLock(FPath);
        if (!FLock->tryLock(0)) {
            FLock.reset();
            return recoveryError(FPath, translated(InUseReason));
        }
    }
    return writeFileWhole(FPath, recoveryBytes(recovery));
}

void RecoveryFile::remove()
{
    // The file goes before the lock is released, so no other start-up can claim the file in
    // between.
    QFile::remove(FPath);
    FLock.reset();
}

bool RecoveryFile::exists() const
{
    return QFileInfo::exists(FPath);
}

// --- a recovery left behind -------------------------------------------------

std::unique_ptr<LeftRecovery> LeftRecovery::claim(const QString& folder)
{
    // Files are visited in name order; each one whose lock can be taken stays locked while it is
    // read.
    std::unique_ptr<LeftRecovery> newest;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        std::unique_ptr<QLockFile> lock = newLock(info.absoluteFilePath());
        // A running window holds its lock: its file is not left behind.
        if (!lock->tryLock(0))
            continue;
        std::unique_ptr<LeftRecovery> left(new LeftRecovery);
        left->FFolder = folder;
        left->FPath = info.absoluteFilePath();
        left->FLock = std::move(lock);
        Expected<Recovery> read = readRecovery(left->FPath);
        if (!read) {
            (void)left->keep();
            continue;
        }
        left->FRecovery = std::move(read).value();
        // Only a strictly newer recovery replaces the one held; the one dropped releases its lock
        // when it is destroyed, so it stays in the folder for a later start-up. Of two with equal
        // times, the earlier name stays.
        if (!newest || left->FRecovery.written > newest->FRecovery.written)
            newest = std::move(left);
    }
    return newest;
}

LeftRecovery::~LeftRecovery() = default;

void LeftRecovery::taken()
{
    // Deleted before unlocking, for the same reason as in RecoveryFile::remove.
    QFile::remove(FPath);
    FLock.reset();
}

// Moves the file into the recovered folder first; the history entry is added only if the move
// succeeds.
Expected<> LeftRecovery::keep(FileHistory* history)
{
    const QString folder = recoveredFolder(FFolder);
    QDir().mkpath(folder);
    // Named by when it was written as well: a later process may have the
    // same id.
    const QString stamp =
        QFileInfo(FPath).lastModified().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-"));
    const QString target = QDir(folder).filePath(stamp + QFileInfo(FPath).fileName());
    const bool moved = QFile::rename(FPath, target);
    // The lock is released whether or not the move worked; a failed move leaves the file in place
    // for a later start-up to claim.
    FLock.reset();
    if (!moved)
        return recoveryError(FPath,
                             translated(CannotMoveReason).arg(QDir::toNativeSeparators(folder)));
    // With no history, or a recovery never opened from or saved to a file, the move alone is the
    // whole result.
    if (!history || FRecovery.fileName.isEmpty())
        return {};
    // The document is given the configuration name its file's path implies, so documentImage
    // builds the image that file's save would write; if it refuses (a bad address, say), keep
    // still succeeds with the move alone.
    Document saved = FRecovery.document;
    saved.configName = configNameFromPath(FRecovery.fileName);
    const Expected<ImageBytes> image = documentImage(saved);
    if (!image)
        return {};
    return history->keep(FRecovery.fileName, imageByteArray(*image), FRecovery.written);
}

} // namespace hmk
