#pragma once

// The window's undo steps. A step holds the document before and after one
// committed change (a field left, a choice clicked, a picture imported, a
// command that replaces the whole document) and puts either back through
// the window, which refreshes the overview, the marks and the preview as
// it does for any change of the document.

#include "image/Text.h"
#include "params/DocumentCompare.h"

#include <QUndoCommand>
#include <functional>

namespace hmk {

inline constexpr Text UndoCaption = HMK_TEXT("Window", "撤销");
inline constexpr Text RedoCaption = HMK_TEXT("Window", "重做");
// The undo and redo buttons' tooltips: "撤销：穿孔高度 3.00 → 4.50".
inline constexpr Text UndoToolTip = HMK_TEXT("Window", "撤销：%1");
inline constexpr Text RedoToolTip = HMK_TEXT("Window", "重做：%1");

// The name of a change of one value: its label and both values as the
// window shows them, "穿孔高度 3.00 → 4.50"; a change of several values is
// named by the first, as the overview orders them. Empty when nothing the
// window shows differs.
QString changeName(const Document& before, const Document& after);

class DocumentStep : public QUndoCommand
{
public:
    // Puts a document's edits back into the window.
    using Apply = std::function<void(const Document&)>;
    // The change has been made when the step is pushed: its first redo
    // does nothing.
    DocumentStep(Apply apply, Document before, Document after, const QString& name);

    void undo() override;
    void redo() override;

private:
    Apply FApply;
    Document FBefore;
    Document FAfter;
    bool FDone = true;
};

} // namespace hmk
