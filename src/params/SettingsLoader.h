#pragma once

// Reading the settings file into the boot-screen page and the parameter
// values: either the factory sections (stem + "Def") or the sections of the
// last saved configuration (the bare stem). The file is only ever read.

#include "IniFile.h"
#include "InterfaceLanguage.h"
#include "ParamValues.h"
#include "image/CfgHMK725.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

namespace hmk {

class BootScreenModel;

// Shown when the picture boot screen names a file that is no longer there.
inline constexpr Text MissingPictureMessage = HMK_TEXT(
    "Messages", "上次保存的界面图片文件不存在，或者路径已经修改，建议使用直接打开文件的方式打开！");

// The settings keys of the two boot-screen titles; with "Hint" appended they
// name the titles' hints, and they key those hints in LoadHints' result.
inline constexpr const char* MainTitleKey = "MainTitle";
inline constexpr const char* SubTitleKey = "SubTitle";

// The other boot-screen keys of the Logo sections. ChangePenColor and
// NotEnableParam are read from the factory section only.
inline constexpr const char* MainTitleFontKey = "MainTitleFont";
inline constexpr const char* SubTitleFontKey = "SubTitleFont";
inline constexpr const char* DefaultTitleKey = "DefaultTitle"; // the default-screen switch
inline constexpr const char* UsePicKey = "UsePic";
inline constexpr const char* PicFileNameKey = "PicFileName";
inline constexpr const char* ChangePenColorKey = "ChangePenColor";
inline constexpr const char* NotEnableParamKey = "NotEnableParam";

// What a settings load put in. The parameters are left out when the
// factory NotEnableParam switch is on; loading fails when the boot picture
// exists but cannot be read.
struct SettingsRead
{
    bool paramsRead = false;
};
using SettingsLoad = Expected<SettingsRead>;

using ShowMessage = std::function<void(const QString&)>;

// Puts the boot-screen settings into `boot` (running the reactions its
// setters run) and, unless the factory "NotEnableParam" switch is on, every
// parameter into `values`. A key that is missing or does not read gives the
// parameter's loader default. A boot picture that exists but cannot be read
// ends loading before the parameters, with the error in the result.
SettingsLoad LoadSettings(const IniFile& ini, bool factory, BootScreenModel& boot,
                          ParamValues& values, const ShowMessage& showMessage);

// The factory value of every parameter: its key in the factory section, or
// the loader default when the key is missing or does not read. Unlike
// LoadSettings this reads them also when NotEnableParam keeps a load from
// putting them in: it answers what the factory value is, for reports.
ParamValues FactoryParamValues(const IniFile& ini);

// Whether an installed font draws titles in `faceName`, by its own name or
// through a stand-in for a Windows face (FontList): the one test of a title
// face that the settings check and hkftool check share. Fonts are known
// only to a GUI application; without one every face counts as known.
bool knownTitleFace(const QString& faceName);

// A title face named in the settings file that no installed font draws: the
// window leaves its font list empty and saves the title without a face.
struct UnknownTitleFont
{
    QString section; // "LogoDef" or "Logo"
    QString key;     // MainTitleFont or SubTitleFont
    QString face;
};

// The title faces of the sections LoadSettings reads (factory or last)
// that no installed font draws.
QList<UnknownTitleFont> unknownTitleFonts(const IniFile& ini, bool factory);

// Appended to a hint key to name the same hint in English.
inline constexpr const char* EnglishHintSuffix = "_en";

// The hint texts of the controls, keyed by the hint key's stem: "MainTitle",
// "SubTitle" and every parameter with a hint, all from the factory sections.
// In English each hint is read from its key + EnglishHintSuffix, and the
// Chinese hint stands in when that key is missing or blank; in Chinese the
// English keys are never read.
QHash<QString, QString> LoadHints(const IniFile& ini, Language language = Language::Chinese);

} // namespace hmk
