/*
 * Builds many image files from one machine table. The user names a CSV table, an output folder and
 * whether existing files may be replaced, and each change runs the check callback given at
 * construction. That callback returns one row per table line with its file and any error, and the
 * dialog lists them. The build button is enabled only when there is at least one row and no row
 * has an error. Building runs the write callback, which reports progress to the bar; on success
 * the dialog is marked written and accepted, and on failure its message stays in the status line.
 */
#include "BatchDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace hmk {

BatchDialog::BatchDialog(Dialogs::BatchCheck checkRows, Dialogs::BatchWrite writeFiles,
                         QWidget* parent)
    : QDialog(parent), FCheck(std::move(checkRows)), FWrite(std::move(writeFiles))
{
    setWindowTitle(tr("批量生成"));
    setObjectName(QStringLiteral("dlgBatch"));
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QGridLayout;
    FTable = new QLineEdit(this);
    FTable->setObjectName(QStringLiteral("edtBatchTable"));
    auto* browseTable = new QPushButton(tr("浏览…"), this);
    fields->addWidget(new QLabel(tr("机器表（CSV）："), this), 0, 0);
    fields->addWidget(FTable, 0, 1);
    fields->addWidget(browseTable, 0, 2);
    FOutDir = new QLineEdit(this);
    FOutDir->setObjectName(QStringLiteral("edtBatchOutDir"));
    auto* browseDir = new QPushButton(tr("浏览…"), this);
    fields->addWidget(new QLabel(tr("输出文件夹："), this), 1, 0);
    fields->addWidget(FOutDir, 1, 1);
    fields->addWidget(browseDir, 1, 2);
    layout->addLayout(fields);
    FOverwrite = new QCheckBox(tr("覆盖已有文件"), this);
    FOverwrite->setObjectName(QStringLiteral("cbBatchOverwrite"));
    layout->addWidget(FOverwrite);

    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("lvBatchRows"));
    FList->setRootIsDecorated(false);
    FList->setHeaderLabels({tr("行"), tr("文件"), tr("列"), tr("错误")});
    FList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FList->header()->setStretchLastSection(true);
    layout->addWidget(FList, 1);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lblBatchStatus"));
    layout->addWidget(FStatus);
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("pbBatch"));
    FProgress->setValue(0);
    layout->addWidget(FProgress);

    auto* buttons = new QDialogButtonBox(this);
    FBuild = buttons->addButton(tr("生成"), QDialogButtonBox::AcceptRole);
    FBuild->setObjectName(QStringLiteral("btnBatchBuild"));
    // Only check() enables this, after a check that found rows and no fault.
    FBuild->setEnabled(false);
    buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnBatchClose"));
    connect(FBuild, &QPushButton::clicked, this, &BatchDialog::write);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(browseTable, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), FTable->text(),
                                                          tr("机器表 (*.csv *.txt)"));
        if (!file.isEmpty()) {
            FTable->setText(QDir::toNativeSeparators(file));
            check();
        }
    });
    connect(browseDir, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QString(), FOutDir->text());
        if (!dir.isEmpty()) {
            FOutDir->setText(QDir::toNativeSeparators(dir));
            check();
        }
    });
    // Each change to the table, the folder or the overwrite box reruns the check, so the list and
    // the button follow the current fields.
    connect(FTable, &QLineEdit::editingFinished, this, &BatchDialog::check);
    connect(FOutDir, &QLineEdit::editingFinished, this, &BatchDialog::check);
    connect(FOverwrite, &QCheckBox::toggled, this, &BatchDialog::check);
}

void BatchDialog::setRequest(const Dialogs::BatchRequest& request)
{
    // Blocking toggled keeps setChecked from running a check with the fields half set; the check
    // at the end runs once with all three.
    const QSignalBlocker blocker(FOverwrite);
    FTable->setText(request.table);
    FOutDir->setText(request.outDir);
    FOverwrite->setChecked(request.overwrite);
    check();
}

Dialogs::BatchRequest BatchDialog::request() const
{
    // The fields show native separators, so they are trimmed and turned back to '/' before the
    // callbacks see them.
    return {QDir::fromNativeSeparators(FTable->text().trimmed()),
            QDir::fromNativeSeparators(FOutDir->text().trimmed()), FOverwrite->isChecked()};
}

void BatchDialog::check()
{
    // Reset first, so every early return leaves the build button disabled and the bar at zero.
    FList->clear();
    FBuild->setEnabled(false);
    FProgress->setValue(0);
    const Dialogs::BatchRequest req = request();
    if (req.table.isEmpty() || req.outDir.isEmpty()) {
        FStatus->setText(tr("请选择机器表和输出文件夹。"));
        return;
    }
    const QList<Dialogs::BatchRow> rows = FCheck(req);
    int faults = 0;
    int replaced = 0;
    for (const Dialogs::BatchRow& row : rows) {
        auto* item = new QTreeWidgetItem(FList);
        // A line of 0 or below leaves the cell empty.
        item->setText(0, row.line > 0 ? QString::number(row.line) : QString());
        item->setText(1, QDir::toNativeSeparators(row.file));
        item->setText(2, row.column);
        item->setText(3, row.message);
        item->setToolTip(3, row.message); // the whole of it, where the column cuts it
        // A non-empty message makes the row a fault, drawn dark red in all four columns; replaced
        // files are counted only for rows without a fault.
        if (!row.message.isEmpty()) {
            ++faults;
            for (int column = 0; column < 4; ++column)
                item->setForeground(column, QColor(0x80, 0x00, 0x00));
        } else if (row.replaces) {
            ++replaced;
        }
    }
    // Any fault keeps the build button disabled, so no file is written from a table with errors.
    if (faults > 0) {
        FStatus->setText(tr("%1 处错误：改正机器表后再生成，不会写入任何文件。").arg(faults));
        return;
    }
    // For example, 500 rows of which 3 replace existing files give "将生成 500 个文件，其中 3 个替换已有文件。".
    FStatus->setText(
        replaced > 0
            ? tr("将生成 %1 个文件，其中 %2 个替换已有文件。").arg(rows.size()).arg(replaced)
            : tr("将生成 %1 个文件。").arg(rows.size()));
    // A table without faults but with no rows still leaves the build button disabled.
    FBuild->setEnabled(!rows.isEmpty());
}

void BatchDialog::write()
{
    // Disabled before writing so a second click cannot start another write; after a failure it
    // stays disabled until a field change reruns the check.
    FBuild->setEnabled(false);
    const Expected<> written = FWrite([this](int done, int total) {
        // The range is set on each report because only the callback knows the total; done 3 of
        // total 500 shows 3 of 500.
        FProgress->setRange(0, total);
        FProgress->setValue(done);
    });
    if (!written) {
        FStatus->setText(written.error().message);
        return;
    }
    // Set before accept(), so it already holds once the dialog has closed.
    FWritten = true;
    accept();
}

} // namespace hmk
