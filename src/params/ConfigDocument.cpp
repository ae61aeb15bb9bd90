#include "ConfigDocument.h"

#include "ConfigBuilder.h"
#include "ConfigOpener.h"
#include "ParamField.h"
#include "ValueCheck.h"
#include "bootscreen/BootScreenModel.h"

namespace hmk {

namespace {

// A model that only carries state between calls: nobody looks at its
// preview.
void quiet(BootScreenModel& boot)
{
    boot.setPreviewDrawn(false);
}

THMK725ConfigData imageObject(const ImageBytes& bytes)
{
    THMK725ConfigData config;
    for (int i = 0; i <= THMK725ConfigData::LastWordIndex; i += 4)
        config.SetByIndex(i, readWord(bytes.data(), i));
    return config;
}

// Whether `boot` already holds the item as `state` has it.
bool holds(const BootScreenState& boot, BootItem item, const BootScreenState& state)
{
    switch (item) {
    case BootItem::Style:
        return boot.style == state.style;
    case BootItem::UseDefaultScreen:
        return boot.useDefaultScreen == state.useDefaultScreen;
    case BootItem::MainTitle:
        return boot.mainTitle == state.mainTitle;
    case BootItem::MainFont:
        return boot.mainFont == state.mainFont &&
               (state.mainFace.isEmpty() || boot.mainFace == state.mainFace);
    case BootItem::SubTitle:
        return boot.subTitle == state.subTitle;
    case BootItem::SubFont:
        return boot.subFont == state.subFont &&
               (state.subFace.isEmpty() || boot.subFace == state.subFace);
    case BootItem::Picture:
        return boot.picture == state.picture;
    }
    return false;
}

} // namespace

BootScreenState bootStateOf(const BootScreenModel& boot)
{
    BootScreenState s;
    const int style = boot.styleIndex();
    s.style = style < 0 ? std::nullopt : std::optional(ScreenStyle(style));
    s.useDefaultScreen = boot.useDefaultScreen();
    s.notEnableParam = boot.notEnableParam();
    s.mainTitle = boot.mainTitle();
    s.mainFont = boot.mainFontName();
    s.subTitle = boot.subTitle();
    s.subFont = boot.subFontName();
    s.mainFace = boot.mainTitleFont();
    s.subFace = boot.subTitleFont();
    s.picture = boot.pictureBytes();
    return s;
}

Document documentOf(const ParamValues& values, const BootScreenModel& boot)
{
    Document doc;
    doc.params = values;
    doc.boot = bootStateOf(boot);
    return doc;
}

void applyBootItem(BootScreenModel& boot, BootItem item, const BootScreenState& state)
{
    // A font list without a face leaves the title field's own face, which is
    // then what the title is drawn with.
    const auto face = [](const QString& list, const QString& field) {
        return field.isEmpty() ? list : field;
    };
    switch (item) {
    case BootItem::Style:
        boot.setStyleIndex(state.styleIndex());
        break;
    case BootItem::UseDefaultScreen:
        // A picture never uses the default screen; its switch is locked.
        if (boot.useDefaultEnabled())
            boot.setUseDefaultScreen(state.useDefaultScreen);
        break;
    case BootItem::MainTitle:
        boot.setMainTitle(state.mainTitle);
        break;
    case BootItem::MainFont:
        boot.setMainFontList(state.mainFont);
        boot.setMainTitleFont(face(boot.mainFontName(), state.mainFace));
        boot.DrawLcdPreview();
        break;
    case BootItem::SubTitle:
        boot.setSubTitle(state.subTitle);
        break;
    case BootItem::SubFont:
        boot.setSubFontList(state.subFont);
        boot.setSubTitleFont(face(boot.subFontName(), state.subFace));
        boot.DrawLcdPreview();
        break;
    case BootItem::Picture:
        boot.setPictureBands(state.picture);
        break;
    }
}

void applyBootState(BootScreenModel& boot, const BootScreenState& state)
{
    // An item the model holds already is left alone, as a user leaves a
    // field that shows the right value: so putting in the state the model
    // holds changes nothing, not even what a title noted as refused.
    for (int i = 0; i < BootItemCount; ++i) {
        if (!holds(bootStateOf(boot), BootItem(i), state))
            applyBootItem(boot, BootItem(i), state);
        if (BootItem(i) == BootItem::UseDefaultScreen)
            boot.setNotEnableParam(state.notEnableParam);
    }
}

Expected<Document> settingsDocument(const IniFile* ini, bool factory,
                                    const ShowMessage& showMessage)
{
    Document doc;
    doc.params = formValues();
    BootScreenModel boot;
    quiet(boot);
    if (ini) {
        // No receiver: the loader's messages go nowhere.
        const ShowMessage show = showMessage ? showMessage : [](const QString&) {};
        const SettingsLoad load = LoadSettings(*ini, factory, boot, doc.params, show);
        if (!load)
            return load.error();
    }
    doc.boot = bootStateOf(boot);
    return doc;
}

Document openedDocument(const Document& current, const quint8* image)
{
    BootScreenModel boot;
    quiet(boot);
    applyBootState(boot, current.boot);
    boot.RestoreLogo(image);
    Document doc = current;
    doc.boot = bootStateOf(boot);
    if (!boot.notEnableParam())
        doc.params = RestoreParams(image);
    doc.configName = configNameFromImage(image);
    return doc;
}

Document templateDocument(const QByteArray& image)
{
    const auto* data = reinterpret_cast<const quint8*>(image.constData());
    BootScreenModel boot;
    quiet(boot);
    Document doc;
    doc.params = formValues();
    boot.RestoreLogo(data);
    if (!boot.notEnableParam())
        doc.params = RestoreParams(data);
    if (!boot.isPic() && boot.useDefaultScreen()) {
        boot.setMainFontList(
            storedText(data, layout::Logo1FontLen, layout::Logo1FontName, layout::Logo1FontRoom));
        boot.setMainTitleFont(boot.mainFontName());
        boot.setSubFontList(
            storedText(data, layout::Logo2FontLen, layout::Logo2FontName, layout::Logo2FontRoom));
        boot.setSubTitleFont(boot.subFontName());
    }
    doc.boot = bootStateOf(boot);
    doc.configName = configNameFromImage(data);

    // The run that wrote the image saved its titles' texts and faces and the
    // parameters; the rest of its image object is nothing a save reads back.
    THMK725ConfigData seed;
    for (const layout::StoredTextField& t : layout::StoredTexts) {
        seed.SetByIndex(t.lengthField, readWord(data, t.lengthField));
        seed.ExportLogoDesc(image.sliced(t.room, t.roomSize), quint32(t.room), t.roomSize);
    }
    for (const ParamEntry& entry : catalogue())
        writeField(seed, entry, readField(data, entry));
    doc.kept = seed.data();
    return doc;
}

Expected<ImageBytes> documentImage(const Document& document)
{
    const bool screenOnly = document.boot.notEnableParam;
    if (!screenOnly) {
        for (const ParamEntry& entry : catalogue()) {
            if (entry.kind == ControlKind::Address &&
                !addressAccepted(entry, document.params[paramIndex(entry)].text))
                return Error{
                    {}, refusedAddress(document.params), translated(NetAddressInvalidMessage)};
        }
    }
    BootScreenModel boot;
    quiet(boot);
    applyBootState(boot, document.boot);
    THMK725ConfigData config = imageObject(document.kept);
    // The header takes the name as a save path gives it.
    config.ExportHeadFile(
        document.configName.isEmpty() ? QString() : document.configName + QStringLiteral(".hkf"),
        boot.useDefaultScreen(), screenOnly);
    boot.exportScreen(config);
    if (!screenOnly) {
        for (const ParamEntry& entry : catalogue())
            writeField(config, entry, document.params[paramIndex(entry)]);
    }
    config.ExportCRC();
    return config.data();
}

} // namespace hmk
