#pragma once

// The overview's changed-marker and its find-and-filter bar. A row whose
// value differs from the factory value is bold with a small marker in its
// name cell (the marks themselves come from the overview model). The bar
// above the list hands its search text and its "只显示已修改" switch to the
// overview filter, which hides the rows that do not match; with the switch
// on and nothing changed, a line on the list says so. Neither ever changes a
// value.

#include "image/Text.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace hmk {

class OverviewFilterModel;

inline constexpr Text SearchPlaceholder = HMK_TEXT("Window", "查找：参数名称、参数值或注释");
inline constexpr Text OnlyChangedCaption = HMK_TEXT("Window", "只显示已修改");
inline constexpr Text NoChangesText = HMK_TEXT("Window", "没有已修改的参数");

// Paints the changed-marker at the right end of a marked row's name cell.
class OverviewMarkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class OverviewFilterBar : public QWidget
{
    Q_OBJECT
public:
    // `filter` is the model `list` shows.
    OverviewFilterBar(OverviewFilterModel* filter, QAbstractItemView* list,
                      QWidget* parent = nullptr);

    QLineEdit* searchField() const { return FSearch; }
    QCheckBox* onlyChangedBox() const { return FOnlyChanged; }
    // The line that says that nothing differs from the factory values.
    QLabel* noChangesLabel() const { return FNoChanges; }

    // Filters the list for the current search and switch; run after every
    // rebuild of the list and on every change of the bar.
    void applyFilter();

private:
    OverviewFilterModel* FFilterModel;
    QLineEdit* FSearch;
    QCheckBox* FOnlyChanged;
    QLabel* FNoChanges;
};

} // namespace hmk
