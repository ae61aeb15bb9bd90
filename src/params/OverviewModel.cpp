/*
 * Holds the overview list as a two-level item model and tells the views as little as possible when
 * it changes. A refill collects new groups in FPending between beginRefill and endRefill. markRows
 * marks either those pending groups or a copy of the shown ones, and both paths end in apply.
 * apply matches the new groups place by place against FGroups and emits a reset, range data
 * changes, inserts or removes. A row's internal ID encodes its group, so index, parent, data and
 * itemAt find a row from the ID alone, with group headers at ID 0.
 */
#include "OverviewModel.h"

#include "OverviewChanges.h"
#include "OverviewTable.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

namespace hmk {

namespace {

const QColor OutOfRangeColor(0xC0, 0x10, 0x10);
const QColor GroupHeaderColor(0x1c, 0x4f, 0x9c);

// A row's internal ID: 0 for a group header, its group's ID + 1 for a row.
constexpr quintptr HeaderId = 0;

// What markOf finds for one table row: whether it differs from the factory document, the factory
// value as its field shows it, and, for a number outside its field's limits, those limits as text.
struct RowMark
{
    bool changed = false;
    QString factoryText;
    bool outside = false;
    QString range;
};

// Only a parameter row can be outside its limits; titles are compared as plain strings, so their
// outside flag stays false. paramIndex picks the same parameter from both documents.
RowMark markOf(const OverviewRow& row, const Document& current, const Document& factory)
{
    RowMark mark;
    switch (row.source) {
    case OverviewSource::MainTitle:
        mark.changed = current.boot.mainTitle != factory.boot.mainTitle;
        mark.factoryText = factory.boot.mainTitle;
        break;
    case OverviewSource::SubTitle:
        mark.changed = current.boot.subTitle != factory.boot.subTitle;
        mark.factoryText = factory.boot.subTitle;
        break;
    case OverviewSource::Parameter: {
        const ParamEntry& entry = *row.param;
        const int i = paramIndex(entry);
        mark.changed = !sameValue(entry, current.params[i], factory.params[i]);
        mark.factoryText = shownText(entry, factory.params[i]);
        mark.outside = outsideLimits(entry, current.params[i].number);
        if (mark.outside)
            mark.range = limitsText(entry);
        break;
    }
    }
    return mark;
}

// Out-of-range line first, then the factory-value line, joined by newlines; with neither mark the
// tip is empty and data gives no tooltip at all.
QString tipOf(bool outside, const QString& range, bool changed, const QString& changedTip)
{
    QStringList tips;
    if (outside)
        tips << translated(OutOfRangeTip).arg(range);
    if (changed)
        tips << changedTip;
    return tips.join(QLatin1Char('\n'));
}

} // namespace

OverviewModel::OverviewModel(QObject* parent) : QAbstractItemModel(parent) {}

void OverviewModel::setColumnTitles(const QStringList& titles)
{
    FTitles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void OverviewModel::beginRefill()
{
    // FGroups stays on view until endRefill hands the pending groups to apply.
    FPending.clear();
    FRefilling = true;
}

int OverviewModel::addGroup(const QString& header)
{
    FPending.append(Group{header, {}});
    // The ID is the place in FPending, which apply matches against FGroups, so a refill that adds
    // the groups in the same order keeps their rows in place.
    return int(FPending.size()) - 1;
}

void OverviewModel::appendRow(int group, const OverviewItem& item)
{
    // A group ID not added in this refill drops the row silently.
    if (group >= 0 && group < FPending.size())
        FPending[group].rows.append(item);
}

void OverviewModel::endRefill()
{
    // FRefilling drops before apply, so a later markRows works on the shown groups; std::exchange
    // leaves FPending empty.
    FRefilling = false;
    apply(std::exchange(FPending, {}));
}

void OverviewModel::markRows(const Document& current, const Document& factory,
                             const QHash<QString, QString>& hints)
{
    // Within a refill the pending rows are marked in place; the views learn of it together with
    // the rest at endRefill.
    if (FRefilling) {
        mark(FPending, current, factory, hints);
        return;
    }
    // Outside a refill a copy is marked and handed to apply, so only rows whose marks moved are
    // signalled.
    Groups next = FGroups;
    mark(next, current, factory, hints);
    apply(std::move(next));
}

void OverviewModel::mark(Groups& groups, const Document& current, const Document& factory,
                         const QHash<QString, QString>& hints)
{
    const auto& table = overviewRows();
    for (Group& group : groups) {
        // The values without a row of their own are put in anew below.
        group.rows.removeIf([](const OverviewItem& item) { return item.source < 0; });
        for (OverviewItem& item : group.rows) {
            // A source index beyond the table keeps the marks it already has.
            if (item.source >= int(table.size()))
                continue;
            const RowMark m = markOf(table[item.source], current, factory);
            item.changed = m.changed;
            item.outside = m.outside;
            item.tip = tipOf(m.outside, m.range, m.changed,
                             translated(FactoryValueTip).arg(m.factoryText));
        }
    }
    // Each unlisted change becomes a new row at the end of its group; a group index the groups do
    // not reach drops it.
    for (const UnlistedChange& change : unlistedChanges(current, factory)) {
        if (change.group < 0 || change.group >= groups.size())
            continue;
        const Difference& d = change.difference;
        OverviewItem item;
        item.name = d.label;
        item.value = d.ours;
        item.changed = true;
        item.tip = translated(FactoryValueTip).arg(d.theirs);
        // A parameter change takes its note from hints by parameter name; a picture change's tip
        // is the count of differing pixels instead of the factory value.
        if (d.param)
            item.note = hints.value(d.param->nameText());
        else if (d.bootItem == BootItem::Picture)
            item.tip = translated(PixelsDifferText).arg(d.pixels);
        // Its source stays -1, so UnlistedRole is true and the next mark removes it before adding
        // the current ones.
        groups[change.group].rows.append(item);
    }
}

void OverviewModel::apply(Groups next)
{
    // A different group count cannot be matched place by place, so the views get a full reset.
    if (next.size() != FGroups.size()) {
        beginResetModel();
        FGroups = std::move(next);
        endResetModel();
        return;
    }
    for (int g = 0; g < FGroups.size(); ++g) {
        Group& old = FGroups[g];
        Group& now = next[g];
        // Whole groups are compared first, so an unchanged group costs no signal.
        if (old == now)
            continue;
        const QModelIndex header = index(g, 0);
        if (old.header != now.header) {
            old.header = now.header;
            emit dataChanged(header, header);
        }
        // Rows both fills have: one change signal from the first to the
        // last that differs.
        const int common = int(std::min(old.rows.size(), now.rows.size()));
        int first = -1;
        int last = -1;
        for (int r = 0; r < common; ++r) {
            if (old.rows[r] == now.rows[r])
                continue;
            // Old rows are overwritten in place so FGroups ends equal to next. If only rows 1 and
            // 4 differ, one signal covers rows 1 to 4 in every column.
            old.rows[r] = now.rows[r];
            first = first < 0 ? r : first;
            last = r;
        }
        if (first >= 0)
            emit dataChanged(index(first, 0, header), index(last, ColumnCount - 1, header));
        // At most one branch runs: with 5 old rows and 7 new, rows 5 and 6 are inserted; with 7
        // old and 5 new, rows 5 and 6 are removed.
        if (now.rows.size() > common) {
            beginInsertRows(header, common, int(now.rows.size()) - 1);
            old.rows.append(now.rows.mid(common));
            endInsertRows();
        } else if (old.rows.size() > common) {
            beginRemoveRows(header, common, int(old.rows.size()) - 1);
            old.rows.resize(common);
            endRemoveRows();
        }
    }
}

bool OverviewModel::anyChanged() const
{
    // Counts unlisted rows too, since they are always marked changed.
    return std::any_of(FGroups.begin(), FGroups.end(), [](const Group& group) {
        return std::any_of(group.rows.begin(), group.rows.end(),
                           [](const OverviewItem& item) { return item.changed; });
    });
}

const OverviewItem* OverviewModel::itemAt(const QModelIndex& index) const
{
    // The index must belong to this model before its internal ID is read; ID minus one is the
    // group, so ID 3 is group 2.
    if (!index.isValid() || index.model() != this || index.internalId() == HeaderId)
        return nullptr;
    const int g = int(index.internalId() - 1);
    if (g >= FGroups.size() || index.row() >= FGroups[g].rows.size())
        return nullptr;
    return &FGroups[g].rows[index.row()];
}

QModelIndex OverviewModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < FGroups.size() ? createIndex(row, column, HeaderId) : QModelIndex();
    if (parent.internalId() != HeaderId || parent.row() >= FGroups.size() ||
        row >= FGroups[parent.row()].rows.size())
        return {};
    // A row under header g gets ID g + 1, from which parent and itemAt recover its group.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex OverviewModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == HeaderId)
        return {};
    // A row's parent is its group's header in column 0.
    return createIndex(int(child.internalId() - 1), 0, HeaderId);
}

int OverviewModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(FGroups.size());
    // Only column 0 of a header has children, and rows have none, so the tree stays two levels
    // deep.
    if (parent.internalId() != HeaderId || parent.column() != 0 || parent.row() >= FGroups.size())
        return 0;
    return int(FGroups[parent.row()].rows.size());
}

int OverviewModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == HeaderId) {
        if (index.row() >= FGroups.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // The header text appears only in the name column; its other cells are empty but still
            // bold and coloured.
            return index.column() == NameColumn ? FGroups[index.row()].header : QVariant();
        case Qt::FontRole: {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        case Qt::ForegroundRole:
            return QBrush(GroupHeaderColor);
        default:
            return {};
        }
    }
    const OverviewItem* item = itemAt(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NameColumn:
            return item->name;
        case ValueColumn:
            return item->value;
        default:
            // Any column past the value is the note, ColumnCount being three.
            return item->note;
        }
    case Qt::FontRole:
        if (item->changed) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        return item->outside ? QVariant(QBrush(OutOfRangeColor)) : QVariant();
    case Qt::ToolTipRole:
        return item->tip.isEmpty() ? QVariant() : QVariant(item->tip);
    case GroupIdRole:
        // The same group index the internal ID encodes, for callers that hold only an index.
        return int(index.internalId() - 1);
    case ChangedRole:
        return item->changed;
    case OutOfRangeRole:
        return item->outside;
    case UnlistedRole:
        return item->source < 0;
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections beyond the given titles fall back to the base class's numbering.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < FTitles.size())
        return FTitles[section];
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Group headers are no rows: they take no selection.
    if (index.internalId() == HeaderId)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace hmk
