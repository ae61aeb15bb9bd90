#pragma once

// The overview's search and its "只显示已修改" switch, as a filter over the
// overview model: a row is shown when its name, value or note holds the
// search text (ignoring case and the spaces around it) and, with the switch
// on, when it is marked changed; the changed values without a row of their
// own are shown only with the switch on. A group is shown while it has a row
// shown. The filter never changes a value.

#include <QSortFilterProxyModel>

namespace hmk {

class OverviewFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit OverviewFilterModel(QObject* parent = nullptr);

    void setSearchText(const QString& text);
    void setOnlyChanged(bool only);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString FSearch;
    bool FOnlyChanged = false;
};

} // namespace hmk
