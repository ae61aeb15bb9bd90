#include "ImageBuild.h"

#include "ConfigBuilder.h"
#include "ConfigDocument.h"
#include "ConfigOpener.h"
#include "ParamField.h"
#include "SettingsLoader.h"
#include "ValueCheck.h"
#include "bootscreen/BootScreenModel.h"
#include "image/Text.h"

namespace hmk {

namespace {

constexpr Text NoInkBuildWarning = HMK_TEXT(
    "Messages", "%1：图片导入后没有一个墨点，开机画面为空（--threshold N 把不是纯黑的深色像素"
                "也当作墨点，--invert 互换墨点和背景）");
constexpr Text NoConfigNameMessage = HMK_TEXT(
    "Messages", "%1：文件名给不出配置名称（即第一个点之前的文字）；请像 machine1.hkf 这样命名文件");
constexpr Text UnknownTitleFontWarning =
    HMK_TEXT("Messages", "设置 [%1] %2=%3：没有已安装的字体能显示它；标题用系统字体显示，"
                         "配置文件中不写字体名称");
constexpr Text UnknownSettingMessage =
    HMK_TEXT("Messages", "%1：没有这个名称的参数或开机画面设置（名称的写法与设置文件相同）");
constexpr Text PictureNoDefaultMessage =
    HMK_TEXT("Messages", "%1：开机画面是图片，图片从不使用默认开机画面");
constexpr Text ScreenOnlyWarning =
    HMK_TEXT("Messages", "%1 已打开：配置文件只含开机画面，给出的参数不会写入");

// The default-screen switch goes by the settings file's own name and, as
// hkftool has always taken it, by UseDefaultScreen.
const QString UseDefaultAlias = QStringLiteral("UseDefaultScreen");

bool isDefaultScreenSwitch(const QString& name)
{
    return name == QLatin1String(DefaultTitleKey) || name == UseDefaultAlias;
}

// The template's values checked, those named in `replaced` left out; the
// refusal, or empty with the warnings added.
QString checkTemplate(const BuildRequest& request, const QStringList& replaced, ParamValues& values,
                      QStringList& warnings)
{
    const QString source =
        request.fromName.isEmpty() ? QString() : request.fromName + QStringLiteral(": ");
    const TemplateCheck checked =
        checkTemplateValues(reinterpret_cast<const quint8*>(request.from.constData()), replaced,
                            request.allowOutOfRange, values);
    if (!checked.error.isEmpty())
        return source + checked.error;
    for (const QString& warning : checked.warnings)
        warnings << source + warning;
    return {};
}

} // namespace

Expected<TemplateStart> openTemplate(const BuildRequest& request)
{
    TemplateStart start{templateDocument(request.from), {}};
    const QString wrong = checkTemplate(request, {}, start.document.params, start.warnings);
    if (!wrong.isEmpty())
        return Error::withMessage(wrong);
    return start;
}

const QStringList& screenSettingNames()
{
    static const QStringList names{MainTitleKey,     SubTitleKey,     MainTitleFontKey,
                                   SubTitleFontKey,  DefaultTitleKey, UseDefaultAlias,
                                   NotEnableParamKey};
    return names;
}

QString noInkWarning(const QString& picture)
{
    return translated(NoInkBuildWarning).arg(picture);
}

Expected<ImageBytes> buildImage(const BuildRequest& request, const IniFile& settings,
                                QStringList& warnings)
{
    const auto refuse = [](const QString& message) { return Error::withMessage(message); };
    if (configNameFromPath(request.output).isEmpty()) {
        // The window would leave the header unwritten, and a fresh image
        // would then carry neither product tag nor IncludeParam. The error
        // names the output, so that a table puts it into the File column.
        return Error{request.output, {}, translated(NoConfigNameMessage).arg(request.output)};
    }

    ParamValues values = formValues();
    BootScreenModel boot;
    boot.setPreviewDrawn(false);
    ImageBytes kept{};
    if (request.start) {
        applyBootState(boot, request.start->document.boot);
        values = request.start->document.params;
        kept = request.start->document.kept;
    } else if (!request.from.isEmpty()) {
        const Document start = templateDocument(request.from);
        applyBootState(boot, start.boot);
        values = start.params;
        kept = start.kept;
        QStringList replaced;
        for (const auto& set : request.sets)
            replaced << set.first;
        for (const Preset& preset : request.presets) {
            for (const ParamEntry& entry : catalogue()) {
                if (preset.values[paramIndex(entry)])
                    replaced << entry.nameText();
            }
        }
        const QString wrong = checkTemplate(request, replaced, values, warnings);
        if (!wrong.isEmpty())
            return refuse(wrong);
    } else {
        const SettingsLoad load = LoadSettings(settings, !request.last, boot, values,
                                               [&](const QString& m) { warnings << m; });
        if (!load)
            return refuse(load.error().message);
        // The window draws a title whose face it does not know in the
        // system's font and saves it without a face name: say so, once.
        for (const UnknownTitleFont& font : unknownTitleFonts(settings, !request.last))
            warnings << translated(UnknownTitleFontWarning).arg(font.section, font.key, font.face);
    }

    // The presets over the starting values, each over the one before; the
    // values in them were checked when they were read.
    for (const Preset& preset : request.presets) {
        Document start;
        start.params = values;
        values = applyPreset(start, preset).params;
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
                return refuse(translated(UnknownSettingMessage).arg(name));
            }
            if (wanted != pass)
                continue;
            if (isSwitch) {
                bool on = false;
                if (const QString wrong = checkSwitch(name, text, on); !wrong.isEmpty())
                    return refuse(wrong);
                if (name == QLatin1String(NotEnableParamKey)) {
                    boot.setNotEnableParam(on);
                } else if (on != boot.useDefaultScreen()) {
                    if (!boot.useDefaultEnabled())
                        return refuse(translated(PictureNoDefaultMessage).arg(name));
                    boot.setUseDefaultScreen(on);
                }
            } else if (name == MainTitleKey || name == SubTitleKey) {
                QString wrong = titleLockMessage(titleLock(boot), name, UseDefaultAlias);
                if (wrong.isEmpty())
                    wrong = checkTitle(name, text);
                if (!wrong.isEmpty())
                    return refuse(wrong);
                if (name == MainTitleKey)
                    boot.setMainTitle(text);
                else
                    boot.setSubTitle(text);
            } else if (name == QLatin1String(MainTitleFontKey) ||
                       name == QLatin1String(SubTitleFontKey)) {
                const bool main = name == QLatin1String(MainTitleFontKey);
                if (const QString wrong = checkTitleFace(
                        name, text, main ? layout::Logo1FontRoom : layout::Logo2FontRoom);
                    !wrong.isEmpty())
                    return refuse(wrong);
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
                if (const QString wrong = checkParamValue(*entry, text, value); !wrong.isEmpty())
                    return refuse(wrong);
                paramsSet = true;
            }
        }
    }

    if (!request.picture.isEmpty()) {
        boot.setStyleIndex(1);
        const PictureResult picture = boot.LoadLogoPicture(request.picture, request.pictureOptions);
        if (!picture)
            return picture.error();
        // Named by the picture as a failure to read it is.
        if (*picture == PictureImport::WrongSize)
            return Error{
                request.picture, translated(WrongSizeMessage),
                QStringLiteral("%1: %2").arg(request.picture, translated(WrongSizeMessage))};
        if (!hasInk(boot.pictureBytes()))
            warnings << noInkWarning(request.picture);
    }

    if (paramsSet && boot.notEnableParam())
        warnings << translated(ScreenOnlyWarning).arg(QLatin1String(NotEnableParamKey));

    // The window's save check takes any address whose parts are in range,
    // and so does a build; three that no network would take together are
    // worth a word before the image goes to a controller.
    if (!boot.notEnableParam()) {
        if (const QString problem = networkProblem(values); !problem.isEmpty())
            warnings << problem;
    }

    Document document = documentOf(values, boot);
    document.configName = configNameFromPath(request.output);
    document.kept = kept;
    Expected<ImageBytes> image = documentImage(document);
    if (!image)
        return refuse(QStringLiteral("%1 (%2)").arg(image.error().message, image.error().reason));
    return image;
}

} // namespace hmk
