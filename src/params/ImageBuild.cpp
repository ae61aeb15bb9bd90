#include "ImageBuild.h"

#include "ConfigBuilder.h"
#include "ConfigOpener.h"
#include "ParamField.h"
#include "SettingsLoader.h"
#include "ValueCheck.h"
#include "bootscreen/BootScreenModel.h"

namespace hmk {

namespace {

// The default-screen switch goes by the settings file's own name and, as
// hkftool has always taken it, by UseDefaultScreen.
const QString UseDefaultAlias = QStringLiteral("UseDefaultScreen");

bool isDefaultScreenSwitch(const QString& name)
{
    return name == QLatin1String(DefaultTitleKey) || name == UseDefaultAlias;
}

} // namespace

const QStringList& screenSettingNames()
{
    static const QStringList names{MainTitleKey,     SubTitleKey,     MainTitleFontKey,
                                   SubTitleFontKey,  DefaultTitleKey, UseDefaultAlias,
                                   NotEnableParamKey};
    return names;
}

void startFromImage(const QByteArray& image, BootScreenModel& boot, ParamValues& values,
                    THMK725ConfigData& seed)
{
    const auto* data = reinterpret_cast<const quint8*>(image.constData());
    boot.RestoreLogo(data);
    if (!boot.notEnableParam())
        values = RestoreParams(data);
    if (!boot.isPic() && boot.useDefaultScreen()) {
        boot.setMainFontList(
            storedText(data, layout::Logo1FontLen, layout::Logo1FontName, layout::Logo1FontRoom));
        boot.setMainTitleFont(boot.mainFontName());
        boot.setSubFontList(
            storedText(data, layout::Logo2FontLen, layout::Logo2FontName, layout::Logo2FontRoom));
        boot.setSubTitleFont(boot.subFontName());
    }

    for (const layout::StoredTextField& t : layout::StoredTexts) {
        seed.SetByIndex(t.lengthField, readWord(data, t.lengthField));
        seed.ExportLogoDesc(image.sliced(t.room, t.roomSize), quint32(t.room), t.roomSize);
    }
    for (const ParamEntry& entry : catalogue())
        writeField(seed, entry, readField(data, entry));
}

QString noInkWarning(const QString& picture)
{
    return QStringLiteral("%1: the picture imports to no ink at all, the boot screen is blank "
                          "(--threshold N takes dark pixels that are not pure black as ink, "
                          "--invert exchanges ink and background)")
        .arg(picture);
}

BuildResult buildImage(const BuildRequest& request, const IniFile& settings,
                       THMK725ConfigData& config)
{
    BuildResult result;
    if (configNameFromPath(request.output).isEmpty()) {
        // The window would leave the header unwritten, and a fresh image
        // would then carry neither product tag nor IncludeParam.
        result.error = QStringLiteral("%1: the file name gives no configuration name (the text "
                                      "before its first dot); name the file like machine1.hkf")
                           .arg(request.output);
        return result;
    }

    ParamValues values = formValues();
    BootScreenModel boot;
    boot.setPreviewDrawn(false);
    if (!request.from.isEmpty()) {
        startFromImage(request.from, boot, values, config);
        const QString source =
            request.fromName.isEmpty() ? QString() : request.fromName + QStringLiteral(": ");
        QStringList replaced;
        for (const auto& set : request.sets)
            replaced << set.first;
        const TemplateCheck checked =
            checkTemplateValues(reinterpret_cast<const quint8*>(request.from.constData()), replaced,
                                request.allowOutOfRange, values);
        if (!checked.error.isEmpty()) {
            result.error = source + checked.error;
            return result;
        }
        for (const QString& warning : checked.warnings)
            result.warnings << source + warning;
    } else {
        const SettingsLoad load = LoadSettings(settings, !request.last, boot, values,
                                               [&](const QString& m) { result.warnings << m; });
        if (!load) {
            result.error = load.error().message;
            return result;
        }
        // The window draws a title whose face it does not know in the
        // system's font and saves it without a face name: say so, once.
        for (const UnknownTitleFont& font : unknownTitleFonts(settings, !request.last))
            result.warnings << QStringLiteral("settings [%1] %2=%3: no installed font draws it; "
                                              "the title is drawn in the system's font and the "
                                              "image names no font")
                                   .arg(font.section, font.key, font.face);
    }

    // The switches first, as a user unchecks a box before typing into the
    // fields it unlocks; then fonts and titles; the parameters last.
    bool paramsSet = false;
    for (int pass = 0; pass < 3; ++pass) {
        for (const auto& [name, text] : request.sets) {
            const bool isSwitch =
                isDefaultScreenSwitch(name) || name == QLatin1String(NotEnableParamKey);
            const ParamEntry* entry = findParam(name);
            const int wanted = isSwitch ? 0 : (entry ? 2 : 1);
            if (!entry && !screenSettingNames().contains(name)) {
                result.error = QStringLiteral("%1: no parameter or boot-screen setting has this "
                                              "name (names are spelled as in the settings file)")
                                   .arg(name);
                return result;
            }
            if (wanted != pass)
                continue;
            if (isSwitch) {
                bool on = false;
                result.error = checkSwitch(name, text, on);
                if (!result.ok())
                    return result;
                if (name == QLatin1String(NotEnableParamKey)) {
                    boot.setNotEnableParam(on);
                } else if (on != boot.useDefaultScreen()) {
                    if (!boot.useDefaultEnabled()) {
                        result.error = QStringLiteral("%1: the boot screen is a picture, which "
                                                      "never uses the default screen")
                                           .arg(name);
                        return result;
                    }
                    boot.setUseDefaultScreen(on);
                }
            } else if (name == MainTitleKey || name == SubTitleKey) {
                result.error = titleLockMessage(titleLock(boot), name, UseDefaultAlias);
                if (result.ok())
                    result.error = checkTitle(name, text);
                if (!result.ok())
                    return result;
                if (name == MainTitleKey)
                    boot.setMainTitle(text);
                else
                    boot.setSubTitle(text);
            } else if (name == QLatin1String(MainTitleFontKey) ||
                       name == QLatin1String(SubTitleFontKey)) {
                const bool main = name == QLatin1String(MainTitleFontKey);
                result.error = checkTitleFace(name, text,
                                              main ? layout::Logo1FontRoom : layout::Logo2FontRoom);
                if (!result.ok())
                    return result;
                // The user's choice in the font list, with its reaction.
                if (main) {
                    boot.setMainFontList(text);
                    boot.cbFontMainChange();
                } else {
                    boot.setSubFontList(text);
                    boot.cbFontSubChange();
                }
            } else {
                ParamValue& value = values[paramIndex(*entry)];
                result.error = checkParamValue(*entry, text, value);
                if (!result.ok())
                    return result;
                paramsSet = true;
            }
        }
    }

    if (!request.picture.isEmpty()) {
        boot.setStyleIndex(1);
        const PictureResult picture = boot.LoadLogoPicture(request.picture, request.pictureOptions);
        if (!picture) {
            result.error = picture.error().message;
            return result;
        }
        if (*picture == PictureImport::WrongSize) {
            result.error =
                QStringLiteral("%1: %2").arg(request.picture, translated(WrongSizeMessage));
            return result;
        }
        if (!hasInk(boot.pictureBytes()))
            result.warnings << noInkWarning(request.picture);
    }

    if (paramsSet && boot.notEnableParam())
        result.warnings << QStringLiteral("%1 is on: the image carries the boot screen only, the "
                                          "parameters given are not written")
                               .arg(QLatin1String(NotEnableParamKey));

    // The window's save check takes any address whose parts are in range,
    // and so does a build; three that no network would take together are
    // worth a word before the image goes to a controller.
    if (!boot.notEnableParam()) {
        if (const QString problem = networkProblem(values); !problem.isEmpty())
            result.warnings << problem;
    }

    if (ExportConfig(request.output, values, boot, config) == ExportResult::RefusedNetAddress) {
        result.error = QStringLiteral("%1 (%2)").arg(translated(NetAddressInvalidMessage),
                                                     refusedAddress(values));
        return result;
    }
    return result;
}

} // namespace hmk
