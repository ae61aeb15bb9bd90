#pragma once

// An image built from outside the window (hkftool build) with the same
// calls the window makes. Start from the values the controls hold when the
// window is created and a fresh boot-screen model, load the settings file as
// the window's read commands do (reactions included), or start from a
// template image as opening it does, make the edits a user would make on the
// page, then ExportConfig. Values from the settings file go in unchecked, as the window
// takes them; values given on the command line are checked against their
// parameter first, which typing into the window does not do.

#include "IniFile.h"
#include "ParamValues.h"
#include "bootscreen/BootPicture.h"
#include "image/CfgHMK725.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace hmk {

class BootScreenModel;

struct BuildRequest
{
    QString output;                      // its file name gives the configuration name
    bool last = false;                   // last-saved sections instead of the factory ones
    QList<QPair<QString, QString>> sets; // NAME=VALUE, in the order given
    QString picture;                     // a 192 x 32 bitmap: switches to picture style
    PictureOptions pictureOptions;       // how it is imported, as in the window's dialog
    // A whole image to start from instead of the settings file (build
    // --from): its values as opening it puts them into a fresh window.
    QByteArray from;
    QString fromName; // the template's file, named in its messages
    // Lets a template's number outside its range or choice beyond the last
    // through as given, and rounds a number with more decimals than its
    // field shows, each with a warning, instead of refusing the build.
    bool allowOutOfRange = false;
};

struct BuildResult
{
    QString error;        // empty when the image was built
    QStringList warnings; // notes that do not stop the build
    bool ok() const { return error.isEmpty(); }
};

// The boot-screen settings --set accepts besides the parameter names.
const QStringList& screenSettingNames();

// Puts a source image into a fresh window's state: the boot-screen page through
// RestoreLogo, the parameters through RestoreParams when the image carries
// them. The font lists, which an open leaves alone while the default boot
// screen is in use, take the stored faces as well, so that the default
// titles are drawn again in the faces the image was built with. `seed`
// receives what the image object of the run that wrote the source held
// besides what a save writes: the title texts and font names (kept by a
// picture save) and the parameter fields (kept by a boot-screen-only save).
void startFromImage(const QByteArray& image, BootScreenModel& boot, ParamValues& values,
                    THMK725ConfigData& seed);

// The warning of a build when the picture imports to no ink at all: the
// image is written, with a blank boot screen, as the window's dialog allows.
QString noInkWarning(const QString& picture);

// Builds the image into `config` (a fresh object for a fresh window).
// `settings` is not read when the request starts from an image.
BuildResult buildImage(const BuildRequest& request, const IniFile& settings,
                       THMK725ConfigData& config);

} // namespace hmk
