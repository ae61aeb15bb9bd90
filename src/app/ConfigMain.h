#pragma once

#include "CompareCommand.h"
#include "Dialogs.h"
#include "UndoSteps.h"
#include "WindowParts.h"
#include "bootscreen/BootScreenModel.h"
#include "image/CfgHMK725.h"
#include "params/ConfigOpener.h"
#include "params/DocumentCompare.h"
#include "params/FileHistory.h"
#include "params/InterfaceLanguage.h"
#include "params/Pages.h"
#include "params/ParamValues.h"

#include <QMainWindow>
#include <QSettings>
#include <array>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QTimer;
class QUndoStack;
class QModelIndex;
class QPlainTextEdit;

namespace hmk {

class BootScreenPage;
class NavGroup;
class OverviewPage;
class PageControl;
class ParamPage;
class LeftRecovery;
class RecoveryFile;
class RibbonBar;

// The window's commands. Each is one action of the window with its text,
// icon and shortcut; the ribbon's buttons, the navigation bar's links and
// the keys all trigger that action.
enum class Command
{
    ReadDefault,
    ReadLast,
    OpenFile,
    Save,
    History,
    ExportReport,
    Undo,
    Redo,
    View,
    ShowHint,
    Compare,
    Screen,
    TechParam,
    SpeedParam,
    MachineParam,
    NetParam,
    OtherParam,
    SeniorParam,
    Batch,
    Presets,
};
inline constexpr int CommandCount = int(Command::Presets) + 1;

} // namespace hmk

// The main window: ribbon, navigation bar, the eight pages and the hint
// memo. The pages are widgets of their own (OverviewPage, ParamPage,
// BootScreenPage); the window owns the document, runs the commands and
// sequences what the pages show. The parameter controls hold the document's
// values; the boot-screen page is a view of its BootScreenModel.
class TfrmConfig : public QMainWindow
{
    Q_OBJECT
public:
    // The settings file is read from settingsPath, or from the one beside
    // the executable when it is empty. Creating the window runs the start-up
    // sequence: the start-up choice through `dialogs`, the first values, the
    // hints and the overview. A startupFile (given on the command line) is
    // opened instead of asking for the start-up choice; one that cannot be
    // opened is reported, and the window starts from the factory values. The
    // hints are read in `language`. With a recoveryFolder, unsaved edits are
    // kept there while they are unsaved, and a start-up with a start-up
    // choice offers to restore those a closed or killed window left there.
    explicit TfrmConfig(hmk::Dialogs& dialogs, const QString& settingsPath = QString(),
                        const QString& startupFile = QString(), QWidget* parent = nullptr,
                        hmk::Language language = hmk::Language::Chinese,
                        const QString& recoveryFolder = QString());
    ~TfrmConfig() override;

    // The values of the 47 parameter controls, in catalogue order. Reading
    // shows an emptied numeric field as its Min.
    hmk::ParamValues readControls() const;
    // Puts values in: numbers rounded to their field's decimals and shown
    // without limits, choice indices limited to the choices.
    void writeControls(const hmk::ParamValues& values);

    // The document the window holds: the parameter controls, the boot-screen
    // page, the configuration name its caption shows and the image object
    // the next save is built over.
    hmk::Document document() const;
    // Puts a document in: the boot-screen page item by item through its
    // setters (reactions included, items it already holds left alone), the
    // controls as writeControls puts values in, the caption, the image
    // object, then the overview. setDocument(document()) changes nothing;
    // a save after setDocument(d) writes d's image.
    void setDocument(const hmk::Document& document);

    // The notes of the overview list and the tooltips of the controls.
    void setHints(const hmk::HintMap& hints);
    const hmk::HintMap& hints() const { return FHints; }

    QWidget* paramControl(const hmk::ParamEntry& entry) const;
    hmk::BootScreenModel& bootScreen() { return *FBootScreen; }
    hmk::THMK725ConfigData& config() { return *FConfig; }
    hmk::PageControl* pcMain() const { return FPages; }
    QAction* command(hmk::Command command) const { return FCommands[size_t(command)]; }

    void BuildOverview();
    void ShowRowPage(const QModelIndex& row);

    // The settings file: boot-screen settings and parameter values, factory
    // or last saved, and the hints. Without a settings file nothing changes.
    // A boot picture that exists but cannot be read ends loading before the
    // parameters and comes back as the error.
    hmk::Expected<> LoadSettings(bool factory);
    hmk::Expected<> LoadHints();

    // Opens a .hkf file (any other extension is ignored): checks its image
    // and puts its configuration name, boot screen and, when it carries
    // them, its parameters into the window. A failed check is reported here;
    // a file that cannot be read comes back as the error, nothing changed.
    hmk::Expected<> OpenConfigFile(const QString& FileName);
    void ShowConfigName();
    void RestoreParams();

    int openFileType() const { return FOpenFileType; }
    // Where the replaced versions of saved files are kept.
    hmk::FileHistory& history() { return FHistory; }
    // Where the presets are kept: the user data folder's, or one given.
    QString presetFolder() const { return FPresetFolder; }
    void setPresetFolder(const QString& folder) { FPresetFolder = folder; }
    // The user's settings of the program, where the recent files are kept;
    // opened when first needed, or given (tests give a file of their own).
    QSettings& userSettings();
    void setUserSettings(std::unique_ptr<QSettings> settings);

    // The steps of the edits, and whether the document differs from what
    // was last opened, saved or read (the caption's modified mark).
    QUndoStack* undoStack() const { return FUndo; }
    bool documentUnsaved() const;
    // The window's recovery file, written while the document is unsaved, a
    // moment after each change; writeRecovery() writes it (or removes it,
    // nothing being unsaved) at once.
    QString recoveryPath() const;
    void writeRecovery();

public slots:
    // Document commands.
    void btnReadDefaultClick();
    void btnReadLastClick();
    void btnOpenFileClick();
    void btnSaveClick();
    // The versions of the open file that saves replaced: compare one with
    // the window, or restore it into the window.
    void btnHistoryClick();
    // The service report of the document as it stands, as an A4 PDF.
    void btnExportReportClick();
    // One file per row of a table of machines, the document as the
    // template: the rows checked and shown before anything is written.
    void btnBatchClick();
    // The presets the user keeps: the window's parameters saved as one, or
    // one applied in the groups chosen as one step.
    void btnPresetsClick();
    void undoClick();
    void redoClick();

    void btnViewClick();
    void btnShowHintClick();
    // Compare the window with the factory values, the last saved ones or a
    // file, and take chosen values in.
    void btnCompareClick();
    void btnScreenClick();

    // Page commands: their page, or the boot-screen page while only the boot
    // screen is to be set.
    void dxitTechParamClick();
    void SpeedPage();
    void dxitMachineItem1Click();
    void dxitNetParamClick();
    void AlarmPage();
    void SeniorPage();

    void pcMainChanging(int newIndex);
    void GroupCollapsed();
    void dxRibbon1MinimizedChanged();

    void btnLoadPicClick();

    void lvDescSelectItem(const QModelIndex& item, bool selected);
    // A double-click at a point of the list's viewport.
    void lvDescDblClick(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A single configuration image dropped on the window (named .hkf or
    // starting with the product tag) is opened; other drops are not taken.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    void startUp();

    QString settingsPath() const;
    // A platform error ends the running command: shown with its text, as
    // the application's default error handler would. True when there was none.
    bool reportError(const hmk::Expected<>& status);
    void readSettingsCommand(bool factory);
    // The Open command, its platform error returned. Cancelled at start-up
    // it loads the factory values; cancelled later it changes nothing.
    hmk::Expected<> openCommand(bool startingUp);
    // OpenConfigFile past its check of the extension; `opened` tells whether
    // the file's values are now in the window.
    hmk::Expected<> openImage(const QString& FileName, bool& opened);
    // A file named from outside the window (command line, drop): opened as
    // the Open command opens the file chosen in its dialog when it is a
    // configuration image by its name or its first bytes, whatever its
    // extension; another file is refused with a message.
    hmk::Expected<> openGivenFile(const QString& fileName, bool& opened);
    // What the compare command needs of the window.
    hmk::CompareTarget compareTarget();
    // The menu of "打开": the two ways to the first values and the history,
    // then the files last opened or saved and the command that clears their
    // list.
    void fillOpenMenu();
    void openRecentFile(const QString& fileName);

    void createCommands();
    void createRibbon();
    void createNavBar();
    void createPages();
    void layoutClient();
    void setPageGeometry(int top, int height);
    void onRibbonMinimizedChanged(bool minimized);

    // What the overview marks changed values against: the factory values
    // as a fresh window loads them, read once from the settings file.
    const hmk::Document& factoryDocument();
    // After a refused save: the network page, the focus and the selection in
    // the first address that failed the check.
    void focusFailingAddress();

    void showPage(hmk::Page page);
    void showParamPage(hmk::Page page);
    // Leaves the field being edited, so that what it holds is final.
    void endEditing();
    // The memo as the hint button left it; hidden while the ribbon is
    // minimised all the same.
    void setMemoShown(bool shown);
    // The hint command's state is set here only. Enabled, its caption says
    // what a click does next; a page command disables it and leaves the
    // caption as it was.
    void setHintCommand(bool enabled);

    // --- undo, unsaved state and recovery ---
    // A document's values and boot screen into the controls and the page.
    void putEdits(const hmk::Document& document);
    // putEdits, then the overview and the preview that show them.
    void showEdits(const hmk::Document& document);
    // Puts a step's edits back: controls, overview, marks and preview; no
    // step of its own.
    void applyStep(const hmk::Document& document);
    void connectUndoHooks();
    // What was changed since the last step becomes a step of its own.
    void commitEdit();
    void scheduleCommit();
    // Runs a command that replaces the document as one step named `name`.
    template <typename Run> void documentCommand(const QString& name, Run run);
    void stepsChanged();
    // The document as it is now was opened, saved or read.
    void markSaved();
    void setCaption(const QString& caption);
    void showCaption();
    bool undoKeyForWindow(QObject* watched, QEvent* event) const;
    // What the recovery keeps: the committed values and the titles as typed.
    hmk::Document recoveryDocument() const;
    // The start-up choice, with the unsaved edits a closed or killed window
    // left offered above its two choices when there are any.
    int askStartupChoice();
    // Once the window is built: the offered edits restored when they were
    // chosen (true), otherwise kept aside and in their file's history.
    bool restoreLeftRecovery();

    hmk::Dialogs& FDialogs;
    const QString FSettingsPath;
    const QString FStartupFile;
    const hmk::Language FLanguage;
    std::unique_ptr<hmk::THMK725ConfigData> FConfig;
    // The .hkf the values were last opened from or saved to; the service
    // report names it.
    QString FDocumentFile;
    // The image as read from the last opened file.
    hmk::ImageBytes FBuffer{};
    // The configuration name the caption shows; empty before any open.
    QString FConfigName;
    // The start-up choice: 0 factory values, 1 open a file, StartupRecover
    // the unsaved edits a closed or killed window left.
    int FOpenFileType = 0;
    hmk::BootScreenModel* FBootScreen;
    hmk::HintMap FHints;
    std::optional<hmk::Document> FFactory;
    hmk::FileHistory FHistory;
    QString FPresetFolder = hmk::PresetStore::defaultFolder();
    std::unique_ptr<QSettings> FUserSettings;

    QWidget* FClient = nullptr;
    std::array<QAction*, hmk::CommandCount> FCommands{};
    hmk::RibbonBar* dxRibbon1 = nullptr;
    QMenu* FOpenMenu = nullptr;
    QWidget* dxitMachine = nullptr;
    std::array<hmk::NavGroup*, 6> FParamNavGroups{};
    hmk::NavGroup* ngrpBase = nullptr;
    hmk::PageControl* FPages = nullptr;
    // The page control's distances to the client's top and bottom edges,
    // kept when the window is resized.
    int FPageTop = 0;
    int FPageBottomGap = 0;
    QPlainTextEdit* memoHint = nullptr;
    bool FMemoShown = false;

    hmk::OverviewPage* FOverview = nullptr;
    std::array<hmk::ParamPage*, 6> FParamPages{};
    hmk::BootScreenPage* FBootPage = nullptr;

    QUndoStack* FUndo = nullptr;
    // The state the last step ended in; a commit that finds the same pushes
    // nothing.
    hmk::Document FStepBase;
    // While a step is applied or a command runs, changes are not steps.
    bool FHoldSteps = false;
    bool FCommitPosted = false;
    // What was last opened, saved or read; nothing for a recovered document,
    // which is unsaved until it is saved.
    std::optional<hmk::Document> FSaved;
    QString FCaption;
    const QString FRecoveryFolder;
    std::unique_ptr<hmk::RecoveryFile> FRecovery;
    // Claimed while the start-up choice is asked, until the window is built.
    std::unique_ptr<hmk::LeftRecovery> FLeftRecovery;
    QTimer* FRecoveryTimer = nullptr;
};
