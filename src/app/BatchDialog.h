#pragma once

// The batch build dialog: a table of machines and an output folder, the
// rows checked as soon as both are given (each row's file, or its fault
// with line and column), and "生成" only when every row is good. Writing
// shows a progress bar; nothing is written before the user says so.

#include "Dialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace hmk {

class BatchDialog : public QDialog
{
    Q_OBJECT
public:
    BatchDialog(Dialogs::BatchCheck checkRows, Dialogs::BatchWrite writeFiles,
                QWidget* parent = nullptr);

    // Fills the fields and checks them, as the user choosing them would.
    void setRequest(const Dialogs::BatchRequest& request);
    Dialogs::BatchRequest request() const;
    QTreeWidget* list() const { return FList; }
    // Whether the files were written.
    bool written() const { return FWritten; }

private:
    void check();
    void write();

    Dialogs::BatchCheck FCheck;
    Dialogs::BatchWrite FWrite;
    QLineEdit* FTable;
    QLineEdit* FOutDir;
    QCheckBox* FOverwrite;
    QTreeWidget* FList;
    QLabel* FStatus;
    QProgressBar* FProgress;
    QPushButton* FBuild;
    bool FWritten = false;
};

} // namespace hmk
