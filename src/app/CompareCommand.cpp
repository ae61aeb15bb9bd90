/*
 * Runs the compare command. It picks a source: a given image, a chosen file, the file on disk, or
 * the factory or last-saved settings. From that source it builds the other document and lists its
 * differences from the window's current document. The user checks the differences to take, or with
 * takeAll all of them are taken. takeDifferences applies the chosen boot-screen items to the model
 * first, then copies the chosen parameters into a copy of the current values and writes the
 * controls once. rowName labels each difference with the overview's row name when a row matches.
 */
#include "CompareCommand.h"

#include "CompareDialog.h"
#include "bootscreen/BootScreenModel.h"
#include "params/ConfigOpener.h"
#include "params/DocumentCompare.h"
#include "params/OverviewTable.h"

#include <QFileInfo>

namespace hmk {

namespace {

// The overview's row name where the list has a row, otherwise the label of
// the page control.
QString rowName(const Difference& d)
{
    // The first matching row wins. A parameter matches by its param pointer; of the boot items
    // only the two titles have overview rows.
    for (const OverviewRow& row : overviewRows()) {
        const bool same =
            d.param
                ? row.param == d.param
                : (d.bootItem == BootItem::MainTitle && row.source == OverviewSource::MainTitle) ||
                      (d.bootItem == BootItem::SubTitle && row.source == OverviewSource::SubTitle);
        if (same)
            return row.nameText();
    }
    return d.label;
}

} // namespace

bool runCompare(const CompareTarget& t)
{
    const bool disk = !t.diskFile.isEmpty();
    // A given image skips the source question and is handled as a file.
    const int source =
        t.givenImage ? Dialogs::CompareFile : t.dialogs->compareSource(t.parent, disk);
    // Any index outside CompareFactory..CompareDisk, such as a cancelled dialog, ends the command.
    // So does the disk source when the window has no file.
    if (source < Dialogs::CompareFactory || source > Dialogs::CompareDisk ||
        (source == Dialogs::CompareDisk && !disk))
        return false;

    // The current document is read from the controls and the model before anything else, and every
    // difference is measured against it.
    const Document current = documentOf(t.readControls(), *t.boot);
    const ShowMessage show = [&](const QString& m) { t.dialogs->message(t.parent, m); };
    // other starts as an error, so a branch that set nothing would end at the error message below.
    Expected<OtherDocument> other = Error{};
    QString sourceName = translated(CompareSourceCaptions[source]);
    if (t.givenImage) {
        sourceName = t.givenName;
        const ImageFileOpen image = openImageBytes(*t.givenImage, t.givenName);
        if (image.isImage())
            other = openedOther(current, image.data());
        else
            other = Error::withMessage(image.checkMessage);
    } else if (source == Dialogs::CompareFile) {
        const QString path = t.dialogs->openFile(t.parent, t.fileFilter);
        // Cancelled, or a name that the open command ignores as well.
        if (path.isEmpty() || !hasHkfExtension(path))
            return false;
        sourceName = QFileInfo(path).fileName();
        other = fileDocument(current, path);
    } else if (source == Dialogs::CompareDisk) {
        // What opening the file again would put in: the values it lists are
        // those not saved, and taking them reverts them.
        sourceName = QFileInfo(t.diskFile).fileName();
        other = fileDocument(current, t.diskFile);
    } else {
        // The factory and last-saved sources both come from the settings file; the bool picks
        // which. Settings documents count as including parameters.
        const auto ini = IniFile::load(t.settingsPath);
        const Expected<Document> settings =
            settingsDocument(loadedFile(ini), source == Dialogs::CompareFactory, show);
        if (settings)
            other = OtherDocument{*settings, true, {}};
        else
            other = settings.error();
    }
    if (!other) {
        show(other.error().message);
        return false;
    }

    const QList<Difference> diffs =
        compareDocuments(current, other->document, other->paramsIncluded);
    // With no differences nothing is taken, and the source's note, if any, goes on a second line
    // of the message.
    if (diffs.isEmpty()) {
        QString text = translated(NoDifferencesMessage).arg(sourceName);
        if (!other->note.isEmpty())
            text += QLatin1Char('\n') + other->note;
        show(text);
        return false;
    }
    QList<int> chosen;
    if (t.takeAll) {
        for (int i = 0; i < diffs.size(); ++i)
            chosen.append(i);
    } else {
        QList<Dialogs::DifferenceRow> rows;
        for (const Difference& d : diffs) {
            // For the picture, the row shows a count of differing pixels instead of the other
            // value.
            const bool picture = !d.param && d.bootItem == BootItem::Picture;
            rows.append({rowName(d), d.ours,
                         picture ? translated(PixelsDifferText).arg(d.pixels) : d.theirs,
                         d.param ? QString::fromUtf8(d.param->unit) : QString()});
        }
        chosen = t.dialogs->chooseDifferences(t.parent, translated(CompareTitle).arg(sourceName),
                                              other->note, rows);
    }
    // An empty choice, from closing the dialog or checking nothing, leaves the window unchanged.
    if (chosen.isEmpty())
        return false;
    takeDifferences(t, current, other->document, diffs, chosen);
    return true;
}

void takeDifferences(const CompareTarget& t, const Document& current, const Document& other,
                     const QList<Difference>& diffs, const QList<int>& chosen)
{
    ParamValues values = current.params;
    bool paramsTaken = false;
    // The outer loop makes boot items apply in bootItems() order, whatever order the indices were
    // chosen in.
    for (const BootItemInfo& info : bootItems()) {
        for (int i : chosen) {
            // Out-of-range indices are skipped here and in the parameter loop.
            if (i >= 0 && i < diffs.size() && !diffs[i].param && diffs[i].bootItem == info.item)
                applyBootItem(*t.boot, info.item, other.boot);
        }
    }
    for (int i : chosen) {
        if (i < 0 || i >= diffs.size() || !diffs[i].param)
            continue;
        // Only the chosen parameters' slots change; every other value stays as it was read from
        // the controls.
        const int p = paramIndex(*diffs[i].param);
        values[p] = other.params[p];
        paramsTaken = true;
    }
    // The controls are written once, and only when at least one parameter was taken.
    if (paramsTaken)
        t.writeControls(values);
}

} // namespace hmk
