#include "SettingsLoader.h"

#include "bootscreen/BootScreenModel.h"
#include "bootscreen/FontList.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace hmk {

namespace {

const QString FactorySuffix = QStringLiteral("Def");
const QString FactoryLogo = QStringLiteral("LogoDef");

QString sectionOf(const ParamEntry& entry, const QString& suffix)
{
    return QString::fromLatin1(entry.paramGroup().stem) + suffix;
}

void readParam(const IniFile& ini, const ParamEntry& entry, const QString& suffix,
               ParamValue& value)
{
    const QString section = sectionOf(entry, suffix);
    const QString key = entry.nameText();
    switch (entry.kind) {
    case ControlKind::Numeric:
        if (entry.integersOnly()) {
            const int def = static_cast<int>(entry.loaderDefault / 1000);
            value.number = Thousandths{ini.ReadInteger(section, key, def)} * 1000;
        } else {
            const double def = static_cast<double>(entry.loaderDefault) / 1000.0;
            value.number =
                thousandthsFromDouble(ini.ReadFloat(section, key, def), entry.decimals());
        }
        break;
    case ControlKind::Choice:
        value.choice =
            limitChoiceIndex(ini.ReadInteger(section, key, static_cast<int>(entry.loaderDefault)),
                             entry.choiceCount());
        break;
    case ControlKind::Address:
        value.text = ini.ReadString(section, key, QString::fromLatin1(entry.addressDefault));
        break;
    }
}

} // namespace

SettingsLoad LoadSettings(const IniFile& ini, bool factory, BootScreenModel& boot,
                          ParamValues& values, const ShowMessage& showMessage)
{
    const QString suffix = factory ? FactorySuffix : QString();
    const QString logo = QStringLiteral("Logo") + suffix;

    // The titles go in before the default-screen switch: switching it on
    // replaces the titles just read by the default ones, while a switch that
    // is already on keeps them.
    boot.setMainTitle(ini.ReadString(logo, QLatin1String(MainTitleKey), QString()));
    boot.setSubTitle(ini.ReadString(logo, QLatin1String(SubTitleKey), QString()));
    boot.setUseDefaultScreen(ini.ReadBool(logo, QLatin1String(DefaultTitleKey), true));
    boot.setStyleIndex(ini.ReadInteger(logo, QLatin1String(UsePicKey), 0));

    // These two are factory settings only, also when the last values are read.
    boot.setChangePenColor(ini.ReadBool(FactoryLogo, QLatin1String(ChangePenColorKey), true));

    boot.setMainFontList(ini.ReadString(logo, QLatin1String(MainTitleFontKey), DefaultTitleFace));
    boot.setSubFontList(ini.ReadString(logo, QLatin1String(SubTitleFontKey), DefaultTitleFace));
    // A font that is not installed leaves its list empty and the edit's font
    // as it was.
    boot.setMainTitleFont(boot.mainFontName());
    boot.setSubTitleFont(boot.subFontName());

    boot.setNotEnableParam(ini.ReadBool(FactoryLogo, QLatin1String(NotEnableParamKey), false));

    // The picture style is in force when the style choice, after its own
    // limiting, selects the picture.
    if (boot.styleIs(ScreenStyle::Picture)) {
        const QString picture = ini.ReadString(logo, QLatin1String(PicFileNameKey), QString());
        boot.setPicFileName(picture);
        const QFileInfo info(picture);
        if (!picture.isEmpty() && info.exists() && !info.isDir()) {
            const PictureResult result = boot.LoadLogoPicture(picture);
            if (!result)
                return result.error();
            if (*result == PictureImport::WrongSize)
                showMessage(translated(WrongSizeMessage));
        } else {
            showMessage(translated(MissingPictureMessage));
        }
    }

    if (boot.notEnableParam())
        return SettingsRead{false};
    for (const ParamEntry& entry : catalogue())
        readParam(ini, entry, suffix, values[paramIndex(entry)]);
    return SettingsRead{true};
}

bool knownTitleFace(const QString& faceName)
{
    // The font database exists only in a GUI application; asking it in a
    // core application ends the program.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    return !installedFaceName(faceName).isEmpty();
}

QList<UnknownTitleFont> unknownTitleFonts(const IniFile& ini, bool factory)
{
    const QString logo = QStringLiteral("Logo") + (factory ? FactorySuffix : QString());
    QList<UnknownTitleFont> unknown;
    for (const char* key : {MainTitleFontKey, SubTitleFontKey}) {
        // The default is what LoadSettings reads for a missing key.
        const QString face = ini.ReadString(logo, QLatin1String(key), DefaultTitleFace);
        if (!face.isEmpty() && !knownTitleFace(face))
            unknown.append({logo, QLatin1String(key), face});
    }
    return unknown;
}

ParamValues FactoryParamValues(const IniFile& ini)
{
    ParamValues values = formValues();
    for (const ParamEntry& entry : catalogue())
        readParam(ini, entry, FactorySuffix, values[paramIndex(entry)]);
    return values;
}

QHash<QString, QString> LoadHints(const IniFile& ini, Language language)
{
    const auto readHint = [&ini, language](const QString& section, const QString& key) {
        if (language == Language::English) {
            const QString english =
                ini.ReadString(section, key + QString::fromLatin1(EnglishHintSuffix), QString());
            if (!english.trimmed().isEmpty())
                return english;
        }
        return ini.ReadString(section, key, QString());
    };
    QHash<QString, QString> hints;
    for (const QString& title :
         {QString::fromLatin1(MainTitleKey), QString::fromLatin1(SubTitleKey)})
        hints.insert(title, readHint(FactoryLogo, title + QStringLiteral("Hint")));
    for (const ParamEntry& entry : catalogue()) {
        if (entry.hasHint)
            hints.insert(entry.nameText(),
                         readHint(sectionOf(entry, FactorySuffix), entry.hintKey()));
    }
    return hints;
}

} // namespace hmk
