#pragma once

// The compare command: asks what to compare the window with, shows the
// differences and takes the checked ones in as opening a file puts values
// in: numbers rounded to their field and shown without limits, choices
// limited to their choices, boot-screen items through the page's own
// reactions.

#include "Dialogs.h"
#include "image/Text.h"
#include "params/DocumentCompare.h"
#include "params/OverviewModel.h"
#include "params/ParamValues.h"

#include <functional>
#include <optional>

class QWidget;

namespace hmk {

class BootScreenModel;

inline constexpr Text CompareCaption = HMK_TEXT("Window", "对比");
inline constexpr Text CompareTitle = HMK_TEXT("Window", "对比：%1");
inline constexpr Text NoDifferencesMessage = HMK_TEXT("Window", "与%1相比，没有不同之处。");

// What the command needs of the window.
struct CompareTarget
{
    QWidget* parent = nullptr;
    Dialogs* dialogs = nullptr;
    QString settingsPath;
    QString fileFilter; // the open dialog's filter for .hkf files
    BootScreenModel* boot = nullptr;
    // The file the window last opened or saved: "磁盘上的文件" compares with
    // it as it is on disk now. Empty: not offered.
    QString diskFile;
    std::function<ParamValues()> readControls;
    std::function<void(const ParamValues&)> writeControls;

    // A source given instead of asking for one: the bytes of an image (a
    // version from the file's history), named in the dialog by `givenName`.
    std::optional<QByteArray> givenImage;
    QString givenName;
    // Every difference is taken without being shown: the window becomes
    // the given source (restoring a version).
    bool takeAll = false;
};

// Runs the command. True when values were taken in: the caller then
// rebuilds the overview and redraws the preview.
bool runCompare(const CompareTarget& target);

// Puts the chosen differences (indices into `diffs`) of `other` into the
// window, whose values were `current`: the one way values come in from a
// comparison or a restored version.
void takeDifferences(const CompareTarget& target, const Document& current, const Document& other,
                     const QList<Difference>& diffs, const QList<int>& chosen);

} // namespace hmk
