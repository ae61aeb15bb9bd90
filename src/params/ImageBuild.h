#pragma once

// An image built from outside the window (hkftool build) with the same
// calls the window makes. Start from the values the controls hold when the
// window is created and a fresh boot-screen model, load the settings file as
// the window's read commands do (reactions included), or start from a
// template image as a build starts from it (templateDocument), make the
// edits a user would make on the page, then make the document's image as a
// save does (documentImage). Values from the settings file go in unchecked,
// as the window takes them; values given on the command line are checked
// against their parameter first, which typing into the window does not do.

#include "ConfigDocument.h"
#include "IniFile.h"
#include "ParamValues.h"
#include "Preset.h"
#include "bootscreen/BootPicture.h"
#include "image/CfgHMK725.h"
#include "image/Expected.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hmk {

class BootScreenModel;

struct TemplateStart;

struct BuildRequest
{
    QString output;                      // its file name gives the configuration name
    bool last = false;                   // last-saved sections instead of the factory ones
    QList<QPair<QString, QString>> sets; // NAME=VALUE, in the order given
    // Presets put into the starting values in the order given, before the
    // sets: a set names one machine's value, a preset the common ones.
    QList<Preset> presets;
    QString picture;               // a 192 x 32 bitmap: switches to picture style
    PictureOptions pictureOptions; // how it is imported, as in the window's dialog
    // A whole image to start from instead of the settings file (build
    // --from): its values as opening it puts them into a fresh window.
    QByteArray from;
    QString fromName; // the template's file, named in its messages
    // Lets a template's number outside its range or choice beyond the last
    // through as given, and rounds a number with more decimals than its
    // field shows, each with a warning, instead of refusing the build.
    bool allowOutOfRange = false;
    // The template opened and checked once for many builds (a table's
    // rows); null: `from` is opened and checked by each build.
    const TemplateStart* start = nullptr;
};

// A template opened as a build opens it, its values checked whole: with
// every value checked, a build that replaces some of them passes too, so
// the builds from one template need not open and check it again.
struct TemplateStart
{
    Document document;
    QStringList warnings; // those of the check, named by the template
};

// The template of `request` opened and checked; the refusal when a value
// of it does not pass (a build that replaces that value may still pass:
// such builds check the template themselves).
Expected<TemplateStart> openTemplate(const BuildRequest& request);

// The boot-screen settings --set accepts besides the parameter names.
const QStringList& screenSettingNames();

// The warning of a build when the picture imports to no ink at all: the
// image is written, with a blank boot screen, as the window's dialog allows.
QString noInkWarning(const QString& picture);

// Builds the image as a fresh window would save it (documentImage), the
// image object as fresh as the window's or, from a template, as the run
// that wrote it left it (templateDocument). `settings` is not read when the
// request starts from an image. Notes that do not stop the build are added
// to `warnings`, also those met before a refusal.
Expected<ImageBytes> buildImage(const BuildRequest& request, const IniFile& settings,
                                QStringList& warnings);

} // namespace hmk
