/*
 * Builds the names of a save's temporary files, ".NAME.XXXXXX.tmp", with a random six-character
 * suffix, and the write error message. isSaveTemporaryOf accepts exactly the shape that
 * temporaryName and randomSuffix make, so a file left behind can be matched to its target.
 */
#include "SafeFile.h"

#include "SafeFilePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <algorithm>

namespace hmk {

namespace {

constexpr int SuffixLength = 6;
const QLatin1String TemporaryEnd(".tmp");

bool isSuffixCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

namespace safefile {

Expected<> writeFailure(const QString& path, const QString& reason)
{
    return Error::forFile(path, reason,
                          QCoreApplication::translate("Messages", "无法写入文件“%1”：%2"));
}

QString temporaryName(const QString& targetName, const QString& suffix)
{
    return QLatin1Char('.') + targetName + QLatin1Char('.') + suffix + TemporaryEnd;
}

QString randomSuffix()
{
    // sizeof counts the closing NUL, so subtracting one makes bounded pick among the 62 letters
    // and digits only.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < SuffixLength; ++i)
        suffix +=
            QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

} // namespace safefile

bool isSaveTemporaryOf(const QString& fileName, const QString& targetName)
{
    const QString head = QLatin1Char('.') + targetName + QLatin1Char('.');
    // Checking the length first rejects most names cheaply: for "a.hkf" the head ".a.hkf." has 7
    // characters, so only a 7 + 6 + 4 = 17-character name can match.
    if (fileName.size() != head.size() + SuffixLength + TemporaryEnd.size() ||
        !fileName.startsWith(head) || !fileName.endsWith(TemporaryEnd))
        return false;
    const QStringView suffix = QStringView(fileName).mid(head.size(), SuffixLength);
    // Only the letters and digits that randomSuffix draws from are accepted.
    return std::all_of(suffix.begin(), suffix.end(), isSuffixCharacter);
}

} // namespace hmk
