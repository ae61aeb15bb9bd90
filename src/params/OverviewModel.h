#pragma once

// The overview list as an item model: the groups of the overview table as
// top-level rows, their rows beneath, three columns (name, value, note). A
// row's marks are roles: bold (Qt::FontRole) and ChangedRole where its value
// differs from the factory value, red (Qt::ForegroundRole) and
// OutOfRangeRole where a number lies outside its field's limits, the range
// and the factory value in its tooltip. Each row knows the row of the
// overview table it shows, so its marks follow the row and not its place.
// The changed values without a row of their own (the servo type, the hidden
// fields, the boot-screen settings besides the titles) are rows too, at the
// end of their groups, marked with UnlistedRole; the filter shows them only
// while it is asked for the changed values.
//
// The model is refilled as BuildOverview walks the table; a refill tells the
// views only what differs from the last one, so entering the overview with
// nothing changed costs the views nothing.

#include "DocumentCompare.h"
#include "image/Text.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QStringList>

namespace hmk {

inline constexpr Text OutOfRangeTip = HMK_TEXT("Window", "超出范围：%1");
inline constexpr Text FactoryValueTip = HMK_TEXT("Window", "出厂设定值：%1");
inline constexpr Text PixelsDifferText = HMK_TEXT("Window", "%1 个像素不同");

// One row of the list.
struct OverviewItem
{
    QString name;
    QString value;
    QString note;
    int source = -1; // index into overviewRows(); -1: a value without a row of its own
    bool changed = false;
    bool outside = false;
    QString tip; // the range it lies outside of, what it was at the factory

    bool operator==(const OverviewItem&) const = default;
};

class OverviewModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn,
        ValueColumn,
        NoteColumn,
        ColumnCount
    };
    enum Role
    {
        // Carried by column 0 of a row: the index of its group in the
        // overview table, which leads to its page.
        GroupIdRole = Qt::UserRole,
        // Carried by column 0 of a marked row.
        ChangedRole,
        OutOfRangeRole,
        // Carried by column 0 of a changed value without a row of its own.
        UnlistedRole,
    };

    explicit OverviewModel(QObject* parent = nullptr);

    // The column captions, as the window words them.
    void setColumnTitles(const QStringList& titles);

    // Empties the list for a refill; the groups and rows added until
    // endRefill replace the old ones, and the views learn only what differs.
    void beginRefill();
    // Appends a group with its header; its ID is its place, from 0.
    int addGroup(const QString& header);
    // Appends a row to the end of a group added in this refill.
    void appendRow(int group, const OverviewItem& item);
    void endRefill();

    // Marks the rows (changed from `factory`, outside their field's limits)
    // from the document the controls hold and puts in the changed values
    // without a row of their own, their notes from `hints` (by parameter
    // name). Inside a refill it marks the rows of that refill.
    void markRows(const Document& current, const Document& factory,
                  const QHash<QString, QString>& hints);

    // Whether any row, with or without a row of its own, is marked changed.
    bool anyChanged() const;
    // The row at a model index (any column), or nullptr on a group header.
    const OverviewItem* itemAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Group
    {
        QString header;
        QList<OverviewItem> rows;
        bool operator==(const Group&) const = default;
    };
    using Groups = QList<Group>;

    static void mark(Groups& groups, const Document& current, const Document& factory,
                     const QHash<QString, QString>& hints);
    // Puts `next` in place of the shown groups, telling the views the least.
    void apply(Groups next);

    Groups FGroups;
    Groups FPending;
    bool FRefilling = false;
    QStringList FTitles;
};

} // namespace hmk
