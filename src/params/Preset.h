#pragma once
// A preset: some of a configuration's parameters, kept apart from any image
// so that the same settings (a machine's motion, a site's network) can be put
// into many configurations. It is written as the JSON of `hkftool dump
// --json` with only some members: {"parameters": {"PunchHeight": {"value":
// 1.5}, ...}}, so that a dump cut down by hand is a preset. A preset holds
// the parameters only; the boot screen is a picture or titles of one machine
// and stays with its configuration.
#include "ConfigDocument.h"
#include "ParamCatalogue.h"
#include "ParamValues.h"
#include "image/Expected.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <optional>

namespace hmk {

// Chosen parameter groups (paramGroups() by index), as the window's group
// boxes name them.
using PresetGroups = std::bitset<ParamGroupCount>;

inline PresetGroups allPresetGroups()
{
    return PresetGroups().set();
}

struct Preset
{
    // A value for each parameter the preset sets, by catalogue index.
    std::array<std::optional<ParamValue>, ParamCount> values;

    // The groups of which the preset sets at least one parameter.
    PresetGroups groups() const;
    bool isEmpty() const { return groups().none(); }
};

// A preset read from the JSON text `json` (UTF-8, or UTF-16 with or without
// its mark, as a template is read). It is refused whole when anything in it
// is wrong: not JSON, a member that is no parameter, a value of the wrong
// type, a value --set would refuse (out of range, too many decimals, no such
// choice, an address the save refuses). The error names `file` and the
// member: "parameters.PunchHeight.value: ...".
Expected<Preset> parsePreset(const QByteArray& json, const QString& file);

// The preset as JSON, in catalogue order, each parameter with its label and
// unit beside the value for the reader, as dump --json writes them.
QByteArray presetJson(const Preset& preset);

// The parameters of `document` in the chosen groups.
Preset presetOf(const Document& document, PresetGroups groups = allPresetGroups());

// `document` with the preset's values in the chosen groups; everything else,
// the other groups and the boot screen, as it was.
Document applyPreset(const Document& document, const Preset& preset,
                     PresetGroups groups = allPresetGroups());

// The presets the user keeps: one NAME.json each in the folder "presets" of
// the user data folder (or of the folder given, for tests).
class PresetStore
{
public:
    explicit PresetStore(QString folder = defaultFolder());

    static QString defaultFolder();
    QString folder() const { return FFolder; }

    // Why `name` cannot name a preset file ("" when it can): empty, a path
    // character (/ \ : * ? " < > |), a control character, a leading dot or
    // blank, a trailing dot or blank, or too long for a file name.
    static QString nameProblem(const QString& name);

    // The names of the kept presets, sorted.
    QStringList names() const;
    Expected<Preset> load(const QString& name) const;
    // Written atomically: a save cut short leaves the old preset whole.
    Expected<> save(const QString& name, const Preset& preset) const;
    Expected<> remove(const QString& name) const;

    // A preset file from elsewhere kept under `name`; refused (nothing kept)
    // when the file is no preset.
    Expected<> importFile(const QString& path, const QString& name) const;
    // The kept preset `name` written to `path`.
    Expected<> exportFile(const QString& name, const QString& path) const;

    QString pathOf(const QString& name) const;

private:
    QString FFolder;
};

// A preset file read from `path`: bounded in size like a JSON template.
Expected<Preset> readPresetFile(const QString& path);

} // namespace hmk
