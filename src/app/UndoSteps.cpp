/*
 * Names a document change for the undo list and wraps that change in a QUndoCommand. DocumentStep
 * keeps the documents from before and after the change and hands either one to the Apply callback.
 * Because the change has already happened when the step is pushed, FDone makes the first redo do
 * nothing.
 */
#include "UndoSteps.h"

#include "WindowParts.h"

namespace hmk {

namespace {

constexpr Text ChangeText = HMK_TEXT("Window", "%1 %2 → %3");
constexpr Text YesText = HMK_TEXT("Window", "是");
constexpr Text NoText = HMK_TEXT("Window", "否");

} // namespace

QString changeName(const Document& before, const Document& after)
{
    const bool wasOnly = before.boot.notEnableParam;
    const bool isOnly = after.boot.notEnableParam;
    // A flip of the boot-screen-only switch is named before any other difference, with its two
    // values in the yes and no words.
    if (wasOnly != isOnly) {
        const auto word = [](bool on) { return translated(on ? YesText : NoText); };
        return translated(ChangeText)
            .arg(translated(BootScreenOnlyCaption), word(wasOnly), word(isOnly));
    }
    const QList<Difference> diffs = compareDocuments(before, after);
    if (diffs.isEmpty())
        return {};
    const Difference& d = diffs.constFirst();
    const QString label = d.param ? d.param->labelText(LabelForm::Column) : d.label;
    // A picture has no value to show in a line of text.
    if (!d.param && d.bootItem == BootItem::Picture)
        return label;
    return translated(ChangeText).arg(label, d.ours, d.theirs);
}

DocumentStep::DocumentStep(Apply apply, Document before, Document after, const QString& name)
    : FApply(std::move(apply)), FBefore(std::move(before)), FAfter(std::move(after))
{
    setText(name);
}

void DocumentStep::undo()
{
    FApply(FBefore);
}

void DocumentStep::redo()
{
    // Only the first redo is skipped; that is the one QUndoStack::push makes.
    if (FDone) {
        FDone = false;
        return;
    }
    FApply(FAfter);
}

} // namespace hmk
