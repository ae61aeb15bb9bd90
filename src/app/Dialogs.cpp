#include "Dialogs.h"

#include "WindowParts.h"

#include "BatchDialog.h"
#include "CompareDialog.h"
#include "ConfigMain.h"
#include "FileSelect.h"
#include "HistoryDialog.h"
#include "PictureImportDialog.h"
#include "PresetDialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWindow>

namespace hmk {

namespace {

// Places `dialog` centred on `owner`, frames included. Windows draws a
// title bar and borders around both, known once each has a native window
// (from its style, before it is shown): centring the bare client areas
// would leave the dialog's frame half its title bar and borders low and to
// the right of its window's. Elsewhere the frame comes from the window
// manager once the window is shown; move() places it then.
void centreOn(QWidget& dialog, QWidget& owner)
{
#ifdef Q_OS_WIN
    QWidget* ownerWindow = owner.window();
    dialog.winId();
    ownerWindow->winId();
    const QMargins frame = dialog.windowHandle()->frameMargins();
    const QRect ownerFrame = owner.geometry().marginsAdded(
        owner.isWindow() ? ownerWindow->windowHandle()->frameMargins() : QMargins());
    const QRect dialogFrame(QPoint(), dialog.size().grownBy(frame));
    const QPoint frameAt = ownerFrame.center() - dialogFrame.center();
    dialog.setGeometry(QRect(frameAt + QPoint(frame.left(), frame.top()), dialog.size()));
#else
    dialog.move(owner.geometry().center() - dialog.rect().center());
#endif
}

// A file to save to, suggested `name` at first; empty when cancelled. An
// existing file is replaced with or without a question.
QString askSaveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix,
                    const QString& name, bool confirmOverwrite)
{
    QFileDialog dialog(parent, QString(), name, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtDialogs::openFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix)
{
    return askSaveFile(parent, filter, defaultSuffix, QString(), false);
}

void QtDialogs::message(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, translated(ToolTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

int QtDialogs::startupChoice(QWidget* parent)
{
    // Closed with its close box, the dialog leaves the factory values.
    int choice = 0;
    TfrmOpenFile dialog(choice, parent);
    // The main window is placed but not shown yet: centre on where it will be.
    if (parent)
        centreOn(dialog, *parent);
    dialog.exec();
    return choice;
}

int QtDialogs::recoveryChoice(QWidget* parent, const QString& recovery)
{
    int choice = StartupRecover;
    TfrmOpenFile dialog(choice, parent, recovery);
    if (parent)
        centreOn(dialog, *parent);
    dialog.exec();
    return choice;
}

std::optional<PictureOptions> QtDialogs::pictureOptions(QWidget* parent, const QImage& picture)
{
    PictureImportDialog dialog(picture, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

int QtDialogs::compareSource(QWidget* parent, bool diskFile)
{
    return askCompareSource(parent, diskFile);
}

QList<int> QtDialogs::chooseDifferences(QWidget* parent, const QString& title, const QString& note,
                                        const QList<DifferenceRow>& rows)
{
    DifferencesDialog dialog(title, note, rows, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.checkedRows() : QList<int>{};
}

Dialogs::HistoryChoice QtDialogs::chooseHistoryVersion(QWidget* parent, const QString& file,
                                                       const QList<HistoryRow>& rows)
{
    HistoryDialog dialog(file, rows, parent);
    dialog.exec();
    return dialog.choice();
}

bool QtDialogs::batchBuild(QWidget* parent, const BatchCheck& check, const BatchWrite& write)
{
    BatchDialog dialog(check, write, parent);
    dialog.exec();
    return dialog.written();
}

void QtDialogs::managePresets(QWidget* parent, const PresetStore& store, const PresetCalls& calls)
{
    const QString filter = PresetDialog::tr("预设 (*.json)");
    PresetDialog::Questions questions;
    questions.importPath = [filter](QWidget* owner) {
        return QFileDialog::getOpenFileName(owner, QString(), QString(), filter);
    };
    questions.exportPath = [filter](QWidget* owner, const QString& name) {
        return askSaveFile(owner, filter, QStringLiteral("json"), name + QStringLiteral(".json"),
                           true);
    };
    questions.confirm = [](QWidget* owner, const QString& question) {
        return QMessageBox::question(owner, owner->windowTitle(), question) == QMessageBox::Yes;
    };
    PresetDialog dialog(store, calls, questions, parent);
    dialog.exec();
}

} // namespace hmk
