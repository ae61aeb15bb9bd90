#pragma once

#include "bootscreen/BootPicture.h"
#include "image/Expected.h"
#include "params/Preset.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace hmk {

// Everything the window asks the user outside its own controls. The program
// uses QtDialogs; tests hand the window a scripted implementation.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A file to open, or an empty string when the user cancelled. The filter
    // is in Qt's form: "HMK725配置文件 (*.hkf)".
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    // A file to save to, or an empty string when the user cancelled. A name
    // typed without an extension gets defaultSuffix ("hkf"). An existing file
    // is replaced without a question.
    virtual QString saveFile(QWidget* parent, const QString& filter,
                             const QString& defaultSuffix) = 0;
    // A modal message with one OK button, captioned with the tool's title.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Where the first values come from: 0 = the factory values, any other
    // value = open an existing file.
    virtual int startupChoice(QWidget* parent) = 0;
    // The same choice with one more above the two: restore the unsaved edits
    // that a closed or killed window left, described by `recovery` (its file
    // and when it was written). StartupRecover when that is chosen.
    static constexpr int StartupRecover = 2;
    virtual int recoveryChoice(QWidget* parent, const QString& recovery) = 0;
    // How to import a boot picture just read, shown as it will be stored;
    // nothing when the user cancelled.
    virtual std::optional<PictureOptions> pictureOptions(QWidget* parent,
                                                         const QImage& picture) = 0;

    // What to compare the window with.
    enum CompareSource
    {
        CompareCancelled = -1,
        CompareFactory = 0, // "出厂设定值"
        CompareLast = 1,    // "上次保存"
        CompareFile = 2,    // "已有文件…"
        CompareDisk = 3,    // "磁盘上的文件": the open file as it is on disk now
    };
    // `diskFile`: the window has a file, and "磁盘上的文件" is offered.
    virtual int compareSource(QWidget* parent, bool diskFile) = 0;

    // One row of the differences dialog.
    struct DifferenceRow
    {
        QString name;   // the overview's row name, or the page control's label
        QString ours;   // the current value
        QString theirs; // the value compared with
        QString unit;   // the parameter's unit, "" for none
    };
    // Shows the differences, each with a check box (unchecked at first), and
    // `note` above them when it is not empty. The indices of the rows
    // checked when the user pressed "采用所选"; nothing for "关闭".
    virtual QList<int> chooseDifferences(QWidget* parent, const QString& title, const QString& note,
                                         const QList<DifferenceRow>& rows) = 0;

    // One kept version of the open file, as the history dialog lists it.
    struct HistoryRow
    {
        QString time;      // when a save replaced it, local time
        QString size;      // in bytes
        QString checksums; // header, boot screen, parameters; empty for no image
    };
    enum HistoryAction
    {
        HistoryClosed,
        HistoryCompare, // "与窗口对比"
        HistoryRestore, // "恢复到窗口"
    };
    struct HistoryChoice
    {
        HistoryAction action = HistoryClosed;
        int row = -1;
    };
    // Lists the versions of `file`, newest first, and what the user chose to
    // do with which of them.
    virtual HistoryChoice chooseHistoryVersion(QWidget* parent, const QString& file,
                                               const QList<HistoryRow>& rows) = 0;

    // The batch build: one file per row of a table of machines.
    struct BatchRequest
    {
        QString table;  // the table file
        QString outDir; // where the files go
        bool overwrite = false;
    };
    // One row as checked: the file it writes, or what is wrong with it
    // (line 0: the table as a whole; column empty: the row as a whole).
    struct BatchRow
    {
        int line = 0;
        QString file;
        bool replaces = false;
        QString column;
        QString message; // empty: the row is good
    };
    // Checks a request and gives its rows, writing nothing.
    using BatchCheck = std::function<QList<BatchRow>(const BatchRequest&)>;
    // Writes what the last check planned, telling (files done, in all).
    using BatchWrite = std::function<Expected<>(const std::function<void(int, int)>& progress)>;
    // Asks for the table and the folder, shows the rows `check` gives
    // (their errors before anything is written) and, when there is none
    // and the user confirms, calls `write`. True when the files were
    // written.
    virtual bool batchBuild(QWidget* parent, const BatchCheck& check, const BatchWrite& write) = 0;

    // What the presets dialog asks of the window.
    struct PresetCalls
    {
        // The window's parameters in the chosen groups, as a preset.
        std::function<Preset(PresetGroups groups)> current;
        // Puts the values `preset` holds in the chosen groups into the
        // window, as one step named after the preset.
        std::function<void(const QString& name, const Preset& preset, PresetGroups groups)> apply;
    };
    // Lists the presets kept in `store` and lets the user save the window's
    // parameters as one, apply one, import, export and remove them; returns
    // when the dialog is closed (at once after applying).
    virtual void managePresets(QWidget* parent, const PresetStore& store,
                               const PresetCalls& calls) = 0;
};

class QtDialogs : public Dialogs
{
public:
    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& filter, const QString& defaultSuffix) override;
    void message(QWidget* parent, const QString& text) override;
    int startupChoice(QWidget* parent) override;
    int recoveryChoice(QWidget* parent, const QString& recovery) override;
    std::optional<PictureOptions> pictureOptions(QWidget* parent, const QImage& picture) override;
    int compareSource(QWidget* parent, bool diskFile = false) override;
    QList<int> chooseDifferences(QWidget* parent, const QString& title, const QString& note,
                                 const QList<DifferenceRow>& rows) override;
    HistoryChoice chooseHistoryVersion(QWidget* parent, const QString& file,
                                       const QList<HistoryRow>& rows) override;
    bool batchBuild(QWidget* parent, const BatchCheck& check, const BatchWrite& write) override;
    void managePresets(QWidget* parent, const PresetStore& store,
                       const PresetCalls& calls) override;
};

} // namespace hmk
