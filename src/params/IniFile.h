#pragma once

// A reader for the settings file with the semantics of the Windows
// private-profile functions, which is what the file has always been read
// with: [Section] headers and Key=Value lines, names matched without regard
// to letter case, the first of duplicate keys wins, blanks around keys and
// values trimmed, one pair of matching quotes around a value dropped, no
// inline comments, ";" starting a comment line, values cut to 2047
// characters. QSettings reads differently and is not used for it.
//
// Encodings: UTF-16 with a byte-order mark, UTF-8 (with or without a BOM),
// otherwise code page 936; in a file that is not UTF-8 throughout, each line
// is read as UTF-8 when it is valid UTF-8 and as code page 936 otherwise.

#include "image/CfgHMK725.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <optional>

namespace hmk {

// The largest settings file that is read: the shipped one is about 20 KB.
inline constexpr qint64 MaxSettingsFileSize = 1024 * 1024;

inline constexpr Text SettingsTooLargeReason =
    HMK_TEXT("Messages", "文件大于 1 MB，不是本程序的设置文件");

class IniFile
{
public:
    // Parses text already in memory (the bytes of a file).
    static IniFile fromBytes(QByteArrayView bytes);
    // Reads and parses a file. Only a regular file (or a link to one) of at
    // most MaxSettingsFileSize bytes is read: a pipe or a device could block
    // or never end, and a huge file would take memory without end.
    static Expected<std::optional<IniFile>> load(const QString& path);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // A decimal integer, or hexadecimal after "0x"/"0X"; the whole value must
    // be the number ("12abc" gives the default).
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // An integer as ReadInteger takes it: 0 false, anything else true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // A decimal number with the locale's decimal separator, optional exponent.
    double ReadFloat(const QString& section, const QString& key, double def) const;

    bool hasKey(const QString& section, const QString& key) const;

private:
    std::optional<QString> value(const QString& section, const QString& key) const;

    // lower-cased section -> lower-cased key -> value (first occurrence)
    QHash<QString, QHash<QString, QString>> FSections;
};

// What IniFile::load found at a path: the parsed file; nothing when
// nothing is at the path, or the path is empty, which is no error; or the
// error when something is there but cannot be read (a folder, a pipe or
// device, no permission, an I/O error). The error's reason is in English, for
// hkftool: "is a folder", "is not a regular file" or the system's own words.
using IniFileLoad = Expected<std::optional<IniFile>>;

// The file a load parsed; nullptr when there was none or it could not be read.
inline const IniFile* loadedFile(const IniFileLoad& load)
{
    return load && *load ? &**load : nullptr;
}

// Why a settings file that has to be there (hkftool's --settings, or the
// shipped one it builds and reports from) did not load, in English: "PATH:
// the settings file cannot be read: is a folder", "no such file" when
// nothing is at the path; empty when it loaded.
QString requiredSettingsError(const IniFileLoad& load, const QString& path);

// The settings file of this program: the executable's full path with its
// extension replaced by ".ini" (appended where it has none) when there is
// one, else the installed copy (locateSettingsFile); worked out afresh on
// every call.
QString settingsFilePath();

} // namespace hmk
