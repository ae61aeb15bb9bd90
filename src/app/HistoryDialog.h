#pragma once

// The history dialog: the kept versions of the open file, newest first, to
// compare one with the window or to restore it into the window.

#include "Dialogs.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace hmk {

class HistoryDialog : public QDialog
{
    Q_OBJECT
public:
    HistoryDialog(const QString& file, const QList<Dialogs::HistoryRow>& rows,
                  QWidget* parent = nullptr);

    // What the user chose; HistoryClosed until a version was compared or
    // restored.
    Dialogs::HistoryChoice choice() const { return FChoice; }
    QTreeWidget* list() const { return FList; }

private:
    void choose(Dialogs::HistoryAction action);

    QTreeWidget* FList;
    QPushButton* FCompare;
    QPushButton* FRestore;
    Dialogs::HistoryChoice FChoice;
};

} // namespace hmk
