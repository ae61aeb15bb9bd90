#pragma once

// The two dialogs of the compare command: what to compare with, and the
// differences with a check box each.

#include "Dialogs.h"
#include "image/Text.h"

#include <QDialog>
#include <array>

class QTreeWidget;

namespace hmk {

// The sources in the order of Dialogs::CompareSource.
inline constexpr std::array<Text, 4> CompareSourceCaptions{
    HMK_TEXT("Window", "出厂设定值"), HMK_TEXT("Window", "上次保存"),
    HMK_TEXT("Window", "已有文件…"), HMK_TEXT("Window", "磁盘上的文件")};
inline constexpr Text CompareQuestion = HMK_TEXT("Window", "与哪一份参数对比？");
inline constexpr Text TakeSelectedCaption = HMK_TEXT("Window", "采用所选");
inline constexpr Text CloseCaption = HMK_TEXT("Window", "关闭");
// Above a list of check boxes.
inline constexpr Text SelectAllCaption = HMK_TEXT("Window", "全选");
inline constexpr Text SelectNoneCaption = HMK_TEXT("Window", "全不选");

// What to compare with: one button per source, or CompareCancelled when the
// dialog is closed. The file on disk is offered while the window has one.
int askCompareSource(QWidget* parent, bool diskFile);

class DifferencesDialog : public QDialog
{
    Q_OBJECT
public:
    DifferencesDialog(const QString& title, const QString& note,
                      const QList<Dialogs::DifferenceRow>& rows, QWidget* parent = nullptr);

    // The rows whose check box is on.
    QList<int> checkedRows() const;
    QTreeWidget* list() const { return FList; }

private:
    QTreeWidget* FList;
};

} // namespace hmk
