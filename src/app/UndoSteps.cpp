#include "UndoSteps.h"

namespace hmk {

namespace {

constexpr Text ChangeText = HMK_TEXT("Window", "%1 %2 → %3");
constexpr Text BootScreenOnlyText = HMK_TEXT("Window", "只设置开机画面，不设置参数");
constexpr Text YesText = HMK_TEXT("Window", "是");
constexpr Text NoText = HMK_TEXT("Window", "否");

bool sameParams(const ParamValues& a, const ParamValues& b)
{
    for (const ParamEntry& entry : catalogue()) {
        const int i = paramIndex(entry);
        if (!sameValue(entry, a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

bool sameState(const EditState& a, const EditState& b)
{
    const BootScreenState& x = a.document.boot;
    const BootScreenState& y = b.document.boot;
    return a.bootScreenOnly == b.bootScreenOnly && x.style == y.style &&
           x.useDefaultScreen == y.useDefaultScreen && x.mainTitle == y.mainTitle &&
           x.mainFont == y.mainFont && x.subTitle == y.subTitle && x.subFont == y.subFont &&
           x.picture == y.picture && sameParams(a.document.params, b.document.params);
}

QString changeName(const EditState& before, const EditState& after)
{
    if (before.bootScreenOnly != after.bootScreenOnly) {
        const auto word = [](bool on) { return translated(on ? YesText : NoText); };
        return translated(ChangeText)
            .arg(translated(BootScreenOnlyText), word(before.bootScreenOnly),
                 word(after.bootScreenOnly));
    }
    const QList<Difference> diffs = compareDocuments(before.document, after.document);
    if (diffs.isEmpty())
        return {};
    const Difference& d = diffs.constFirst();
    const QString label = d.param ? d.param->labelText(LabelForm::Column) : d.label;
    // A picture has no value to show in a line of text.
    if (!d.param && d.bootItem == BootItem::Picture)
        return label;
    return translated(ChangeText).arg(label, d.ours, d.theirs);
}

DocumentStep::DocumentStep(Apply apply, EditState before, EditState after, const QString& name)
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
    if (FDone) {
        FDone = false;
        return;
    }
    FApply(FAfter);
}

} // namespace hmk
