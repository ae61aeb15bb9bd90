#pragma once

// The overview's marks and its find-and-filter bar. A row whose value
// differs from the factory value is bold with a small marker in its name
// cell; a numeric row outside its field's limits is red, its tooltip naming
// the range. The bar above the list hides the rows that do not match the
// search text (row name, value or note, ignoring case) or, with
// "只显示已修改", are not marked as changed; a group without a row shown is
// hidden with them. "只显示已修改" also brings in, marked, the changed values
// that have no row of their own (the servo type, the hidden fields, the
// boot-screen settings besides the titles), and says so when nothing has
// changed. Neither ever changes a value.

#include "image/Text.h"
#include "params/DocumentCompare.h"

#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace hmk {

inline constexpr Text OutOfRangeTip = HMK_TEXT("Window", "超出范围：%1");
inline constexpr Text FactoryValueTip = HMK_TEXT("Window", "出厂设定值：%1");
inline constexpr Text SearchPlaceholder = HMK_TEXT("Window", "查找：参数名称、参数值或注释");
inline constexpr Text OnlyChangedCaption = HMK_TEXT("Window", "只显示已修改");
inline constexpr Text NoChangesText = HMK_TEXT("Window", "没有已修改的参数");

// Carried by column 0 of a row: the index of its group in the overview
// table, which leads to its page.
inline constexpr int GroupIdRole = Qt::UserRole;
// Carried by column 0 of a marked row.
inline constexpr int ChangedRole = Qt::UserRole + 1;
inline constexpr int OutOfRangeRole = Qt::UserRole + 2;
// Carried by column 0 of a changed value without a row of its own.
inline constexpr int UnlistedRole = Qt::UserRole + 3;

// A changed value without a row of its own, as "只显示已修改" shows it under
// its group.
struct UnlistedRow
{
    int group = 0; // index of the group in the overview table
    QString name;
    QString value;
    QString note;
    QString tip; // what it was at the factory
};

// Marks the rows of a freshly built overview list (its groups and rows in
// the order of the overview table) from the document the controls hold and
// the factory document.
void markOverview(QTreeWidget* list, const Document& current, const Document& factory);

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
    explicit OverviewFilterBar(QTreeWidget* list, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return FSearch; }
    QCheckBox* onlyChangedBox() const { return FOnlyChanged; }
    // Neither a search text nor "只显示已修改": every row is shown.
    bool isClear() const;
    // The changed values without a row of their own, for the list as it was
    // built last; put in (and taken out) by applyFilter.
    void setUnlistedRows(const QList<UnlistedRow>& rows);
    // The line that says that nothing differs from the factory values.
    QLabel* noChangesLabel() const { return FNoChanges; }

    // Shows and hides rows and groups for the current search and switch;
    // run after every rebuild of the list and on every change of the bar.
    void applyFilter();

private:
    // Puts the unlisted rows at the end of their groups, or takes them out.
    void showUnlisted(bool shown);

    QTreeWidget* FList;
    QLineEdit* FSearch;
    QCheckBox* FOnlyChanged;
    QLabel* FNoChanges;
    QList<UnlistedRow> FUnlisted;
};

} // namespace hmk
