#include "ConfigMain.h"

#include "BootScreenPage.h"
#include "ChoiceGroup.h"
#include "CompareCommand.h"
#include "NavBar.h"
#include "OverviewPage.h"
#include "PageControl.h"
#include "ParamPage.h"
#include "RibbonBar.h"
#include "TitleEdit.h"
#include "params/ConfigBuilder.h"
#include "params/ConfigFileType.h"
#include "params/MachineTable.h"
#include "params/ParamField.h"
#include "params/RecentFiles.h"
#include "params/Recovery.h"
#include "params/SettingsLoader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>

using namespace hmk;

namespace {

// Where the page control goes whenever the ribbon is minimised or restored.
constexpr int MinimizedPageTop = 30;

// The file dialogs of the document commands, in Qt's filter form.
constexpr Text HkfFilter = HMK_TEXT("Window", "HMK725配置文件 (*.hkf)");
const QString HkfSuffix = QStringLiteral("hkf");
constexpr Text NotHkfFileMessage =
    HMK_TEXT("Window", "打开错误：不是HMK725配置文件（*.hkf）！\n“%1”");

// The one local configuration image that a drag carries, by its name or its
// first bytes; empty for anything else (several files, other files,
// addresses on the network, text).
QString droppedConfigFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !isConfigFileType(url.toLocalFile()))
        return {};
    return url.toLocalFile();
}

} // namespace

TfrmConfig::TfrmConfig(Dialogs& dialogs, const QString& settingsPath, const QString& startupFile,
                       QWidget* parent, hmk::Language language, const QString& recoveryFolder)
    : QMainWindow(parent), FDialogs(dialogs), FSettingsPath(settingsPath),
      FStartupFile(startupFile), FLanguage(language), FBootScreen(new BootScreenModel(this)),
      FRecoveryFolder(recoveryFolder)
{
    setObjectName(QStringLiteral("frmConfig"));
    setCaption(translated(ToolTitle));

    // The opening size is the smallest: the designed outer minimum of
    // 903 x 716 less the designed frame is exactly the client area.
    resize(ClientWidth, ClientHeight);
    setMinimumSize(ClientWidth, ClientHeight);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Placed, the window can centre the start-up question on itself. It is
    // asked before the pages are built, so that it appears without waiting
    // for them; what it answers is loaded once they are.
    if (FStartupFile.isEmpty())
        FOpenFileType = askStartupChoice();

    FClient = new QWidget(this);
    setCentralWidget(FClient);
    createCommands();
    createRibbon();
    createNavBar();
    createPages();
    memoHint = new QPlainTextEdit(FClient);
    memoHint->setObjectName(QStringLiteral("memoHint"));
    memoHint->setReadOnly(true);
    memoHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoHint->hide();
    FClient->installEventFilter(this);
    setAcceptDrops(true);

    FPageTop = RibbonBar::ExpandedHeight;
    FPageBottomGap = 0;
    layoutClient();

    FormCreate();
}

TfrmConfig::~TfrmConfig()
{
    FormDestroy();
}

void TfrmConfig::FormCreate()
{
    // The pages were laid out on the boot-screen page; the window always
    // opens on the overview, which this change of page builds.
    showPage(Page::Overview);
    // The glyph buffers are the boot-screen model's, sized with it.
    FConfig = std::make_unique<THMK725ConfigData>();
    // The preview starts as the empty panel with its start-up lines, never as
    // a white area, and shows what the start-up loaded once it is done.
    FBootScreen->DrawBlankLcd();
    startUp();
    FBootScreen->DrawLcdPreview();
    connectUndoHooks();
}

void TfrmConfig::startUp()
{
    // Everything here runs before the window is first shown. The start-up
    // choice was asked as the window was placed; a file given from outside
    // answers it instead: open that existing file.
    Expected<> first;
    if (FStartupFile.isEmpty()) {
        if (restoreLeftRecovery()) {
            reportError(LoadHints());
            BuildOverview();
            return;
        }
        first = FOpenFileType == 0 ? LoadSettings(true) : openCommand(true);
    } else {
        // A given file that cannot be opened is reported, and the session
        // goes on as one started from the factory values.
        FOpenFileType = 1;
        bool opened = false;
        reportError(openGivenFile(FStartupFile, opened));
        if (!opened)
            first = LoadSettings(true);
    }
    // An error while loading the first values ends the start-up: the window
    // opens as far as it got, without hints.
    if (!reportError(first))
        return;
    // After an open the settings file is read here first; one that cannot
    // be read is reported once, as by the read commands.
    reportError(LoadHints());
    BuildOverview();
}

void TfrmConfig::FormDestroy()
{
    // Nothing is saved when the window closes. Edits not saved stay in the
    // recovery file for the next start-up to offer; none is left when
    // nothing is unsaved.
    if (FRecovery) {
        commitEdit();
        if (documentUnsaved())
            writeRecovery();
        else
            FRecovery->remove();
    }
    // The widgets go after the window's own members: a field that loses the
    // focus on the way (editing finished) or the steps going with their
    // actions must reach none of them.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    FConfig.reset();
}

void TfrmConfig::onRibbonMinimizedChanged(bool minimized)
{
    setMemoShown(FMemoShown);
    dxRibbon1MinimizedChanged();
    // Restored, the ribbon would cover the top of the pages: they go back
    // below it.
    if (!minimized)
        setPageGeometry(RibbonBar::ExpandedHeight, FClient->height() - RibbonBar::ExpandedHeight);
}

bool TfrmConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (undoKeyForWindow(watched, event))
        return true;
    if (watched == FClient && event->type() == QEvent::Resize) {
        layoutClient();
    } else if (FOverview && watched == FOverview->lvDesc()->viewport() &&
               event->type() == QEvent::MouseButtonDblClick) {
        lvDescDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- document values ------------------------------------------------------

ParamValues TfrmConfig::readControls() const
{
    ParamValues values;
    for (const ParamPage* page : FParamPages)
        page->readValues(values);
    return values;
}

void TfrmConfig::writeControls(const ParamValues& values)
{
    for (ParamPage* page : FParamPages)
        page->writeValues(values);
}

Document TfrmConfig::document() const
{
    Document document = documentOf(readControls(), *FBootScreen);
    document.configName = FConfigName;
    // The overview reads the document while the window is being made,
    // before there is an image object.
    if (FConfig)
        document.kept = FConfig->data();
    return document;
}

void TfrmConfig::putEdits(const Document& document)
{
    // In the order LoadSettings fills the window: the boot screen, then the
    // parameters.
    applyBootState(*FBootScreen, document.boot);
    writeControls(document.params);
}

void TfrmConfig::showEdits(const Document& document)
{
    putEdits(document);
    BuildOverview();
    FBootScreen->DrawLcdPreview();
}

void TfrmConfig::setDocument(const Document& document)
{
    putEdits(document);
    FConfigName = document.configName;
    setCaption(FConfigName.isEmpty() ? translated(ToolTitle) : configCaption(FConfigName));
    for (int i = 0; i <= THMK725ConfigData::LastWordIndex; i += 4)
        FConfig->SetByIndex(i, readWord(document.kept.data(), i));
    BuildOverview();
}

QWidget* TfrmConfig::paramControl(const ParamEntry& entry) const
{
    for (const ParamPage* page : FParamPages) {
        if (page->page() == entry.paramGroup().page)
            return page->control(entry);
    }
    return nullptr;
}

void TfrmConfig::setHints(const HintMap& hints)
{
    FHints = hints;
    for (QWidget* control : findChildren<QWidget*>()) {
        const QVariant key = control->property(HintKeyProperty);
        if (key.isValid())
            control->setToolTip(FHints.value(key.toString()));
    }
}

// --- settings file and opened files ---------------------------------------

QString TfrmConfig::settingsPath() const
{
    return FSettingsPath.isEmpty() ? settingsFilePath() : FSettingsPath;
}

Expected<> TfrmConfig::LoadSettings(bool factory)
{
    // A missing settings file loads nothing, silently; one that is there
    // but cannot be read loads nothing either, and is reported.
    const IniFileLoad ini = IniFile::load(settingsPath());
    if (!loadedFile(ini))
        return ini ? Expected<>() : ini.error();
    ParamValues values = readControls();
    const SettingsLoad load =
        hmk::LoadSettings(*loadedFile(ini), factory, *FBootScreen, values,
                          [this](const QString& message) { FDialogs.message(this, message); });
    if (!load)
        return load.error();
    if (load->paramsRead)
        writeControls(values);
    return {};
}

Expected<> TfrmConfig::LoadHints()
{
    const IniFileLoad ini = IniFile::load(settingsPath());
    if (!ini)
        return ini.error();
    if (const IniFile* file = loadedFile(ini))
        setHints(hmk::LoadHints(*file, FLanguage));
    return {};
}

Expected<> TfrmConfig::OpenConfigFile(const QString& FileName)
{
    if (!hasHkfExtension(FileName))
        return {};
    bool opened = false;
    return openImage(FileName, opened);
}

Expected<> TfrmConfig::openImage(const QString& FileName, bool& opened)
{
    opened = false;
    const Expected<ImageFileOpen> read = openImageFile(FileName);
    if (!read)
        return read.error();
    // What was read goes into the buffer also when it is refused; the check
    // was of the file's bytes, never of stale ones behind a short read.
    std::copy(read->bytes.cbegin(), read->bytes.cend(), FBuffer.begin());
    if (!read->isImage()) {
        FDialogs.message(this, read->checkMessage);
        return {};
    }
    ShowConfigName();
    FDocumentFile = FileName;
    addRecentFile(userSettings(), FileName);
    FBootScreen->RestoreLogo(FBuffer.data());
    if (!FBootScreen->notEnableParam()) {
        RestoreParams();
        BuildOverview();
    }
    opened = true;
    markSaved();
    return {};
}

void TfrmConfig::ShowConfigName()
{
    FConfigName = configNameFromImage(FBuffer.data());
    setCaption(configCaption(FConfigName));
}

void TfrmConfig::RestoreParams()
{
    writeControls(hmk::RestoreParams(FBuffer.data()));
}

// --- overview list ----------------------------------------------------------

void TfrmConfig::BuildOverview()
{
    FOverview->BuildOverview(
        [this](const OverviewRow& row) -> QWidget* {
            switch (row.source) {
            case OverviewSource::MainTitle:
                return FBootPage->mainTitleEdit();
            case OverviewSource::SubTitle:
                return FBootPage->subTitleEdit();
            case OverviewSource::Parameter:
                break;
            }
            return paramControl(*row.param);
        },
        documentOf(readControls(), *FBootScreen), factoryDocument());
}

const Document& TfrmConfig::factoryDocument()
{
    if (!FFactory) {
        // Marking shows no message: a missing picture is reported when the
        // values are read, not while the list is drawn.
        const auto ini = IniFile::load(settingsPath());
        const ShowMessage quiet = [](const QString&) {};
        const Expected<Document> factory = settingsDocument(loadedFile(ini), true, quiet);
        // A picture that cannot be read leaves the fresh window's values.
        FFactory = factory ? *factory : *settingsDocument(nullptr, true, quiet);
    }
    return *FFactory;
}

void TfrmConfig::lvDescSelectItem(const QModelIndex& item, bool)
{
    if (item.isValid())
        memoHint->setPlainText(item.siblingAtColumn(2).data().toString());
}

void TfrmConfig::lvDescDblClick(const QPoint& pos)
{
    if (const QModelIndex row = FOverview->rowAt(pos); row.isValid())
        ShowRowPage(row);
}

void TfrmConfig::ShowRowPage(const QModelIndex& row)
{
    if (const std::optional<Page> page = FOverview->pageOf(row))
        showPage(*page);
}

// --- commands ---------------------------------------------------------------

bool TfrmConfig::reportError(const Expected<>& status)
{
    if (!status)
        FDialogs.message(this, status.error().message);
    return status.ok();
}

void TfrmConfig::readSettingsCommand(bool factory)
{
    if (!reportError(LoadSettings(factory)))
        return;
    markSaved();
    BuildOverview();
    FBootScreen->DrawLcdPreview();
}

void TfrmConfig::btnReadDefaultClick()
{
    documentCommand(command(Command::ReadDefault)->text(), [this] { readSettingsCommand(true); });
}

void TfrmConfig::btnReadLastClick()
{
    documentCommand(command(Command::ReadLast)->text(), [this] { readSettingsCommand(false); });
}

Expected<> TfrmConfig::openCommand(bool startingUp)
{
    const QString fileName = FDialogs.openFile(this, translated(HkfFilter));
    if (!fileName.isEmpty())
        return OpenConfigFile(fileName);
    // Cancelled at start-up, where there are no values yet: the factory
    // values, without rebuilding the overview. Cancelled later, the values
    // being edited stay as they are.
    return startingUp ? LoadSettings(true) : Expected<>{};
}

void TfrmConfig::btnOpenFileClick()
{
    documentCommand(command(Command::OpenFile)->text(),
                    [this] { reportError(openCommand(false)); });
}

Expected<> TfrmConfig::openGivenFile(const QString& fileName, bool& opened)
{
    // The file dialog offers only .hkf files; a name from outside may be
    // any, and a configuration image keeps its type under another name.
    opened = false;
    if (isOtherFileType(fileName)) {
        FDialogs.message(this,
                         translated(NotHkfFileMessage).arg(QDir::toNativeSeparators(fileName)));
        return {};
    }
    return openImage(fileName, opened);
}

QSettings& TfrmConfig::userSettings()
{
    if (!FUserSettings)
        FUserSettings = hmk::userSettings();
    return *FUserSettings;
}

void TfrmConfig::setUserSettings(std::unique_ptr<QSettings> settings)
{
    FUserSettings = std::move(settings);
}

void TfrmConfig::fillOpenMenu()
{
    FOpenMenu->clear();
    FOpenMenu->addAction(command(Command::ReadDefault));
    FOpenMenu->addAction(command(Command::OpenFile));
    FOpenMenu->addAction(command(Command::History));
    FOpenMenu->addAction(command(Command::Batch));
    FOpenMenu->addAction(command(Command::Presets));
    const QStringList files = recentFiles(userSettings());
    if (files.isEmpty())
        return;
    FOpenMenu->addSeparator();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(file).replace(QLatin1Char('&'), QStringLiteral("&&")));
        if (!QFileInfo(file).isFile())
            text += tr("（文件已不存在）");
        QAction* action = FOpenMenu->addAction(text);
        action->setObjectName(QStringLiteral("actRecentFile"));
        action->setData(file);
        connect(action, &QAction::triggered, this, [this, file] { openRecentFile(file); });
    }
    FOpenMenu->addSeparator();
    QAction* clear = FOpenMenu->addAction(tr("清除最近使用的文件列表"));
    clear->setObjectName(QStringLiteral("actClearRecentFiles"));
    connect(clear, &QAction::triggered, this, [this] { clearRecentFiles(userSettings()); });
}

void TfrmConfig::openRecentFile(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        removeRecentFile(userSettings(), fileName);
        FDialogs.message(this,
                         tr("文件“%1”已不存在，已从最近使用的文件列表中移除。").arg(fileName));
        return;
    }
    documentCommand(command(Command::OpenFile)->text(), [this, fileName] {
        bool opened = false;
        reportError(openGivenFile(fileName, opened));
    });
}

void TfrmConfig::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedConfigFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfrmConfig::dropEvent(QDropEvent* event)
{
    const QString fileName = droppedConfigFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: a message box must not hold the program
    // the file was dragged from.
    QMetaObject::invokeMethod(
        this,
        [this, fileName] {
            documentCommand(command(Command::OpenFile)->text(), [this, fileName] {
                bool opened = false;
                reportError(openGivenFile(fileName, opened));
            });
        },
        Qt::QueuedConnection);
}

void TfrmConfig::btnSaveClick()
{
    // Leaving a title field cuts it to its 24 bytes; that must happen before
    // anything is read.
    endEditing();
    const QString path = FDialogs.saveFile(this, translated(HkfFilter), HkfSuffix);
    if (path.isEmpty())
        return;
    if (ExportConfig(path, readControls(), *FBootScreen, *FConfig) ==
        ExportResult::RefusedNetAddress) {
        FDialogs.message(this, translated(NetAddressInvalidMessage));
        focusFailingAddress();
        return;
    }
    // What the file holds now goes into its history first. A history that
    // cannot be written never stops the save; it is said once the save is
    // done.
    const Expected<> kept = FHistory.keepCurrent(path);
    if (!reportError(FConfig->SaveToFile(path)))
        return;
    FDocumentFile = path;
    addRecentFile(userSettings(), path);
    // The caption names the file saved, as opening it would.
    FConfigName = configNameFromImage(FConfig->data().data());
    setCaption(configCaption(FConfigName));
    markSaved();
    if (!kept)
        FDialogs.message(this, translated(HistoryNotKeptMessage).arg(kept.error().message));
}

void TfrmConfig::focusFailingAddress()
{
    for (const ParamEntry& entry : catalogue()) {
        if (entry.kind != ControlKind::Address)
            continue;
        auto* edit = static_cast<QLineEdit*>(paramControl(entry));
        if (addressAccepted(entry, edit->text()))
            continue;
        showPage(entry.paramGroup().page);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
}

CompareTarget TfrmConfig::compareTarget()
{
    CompareTarget target;
    target.parent = this;
    target.dialogs = &FDialogs;
    target.settingsPath = settingsPath();
    target.fileFilter = translated(HkfFilter);
    target.boot = FBootScreen;
    target.readControls = [this] { return readControls(); };
    target.writeControls = [this](const ParamValues& values) { writeControls(values); };
    target.diskFile = FDocumentFile;
    return target;
}

void TfrmConfig::btnCompareClick()
{
    const CompareTarget target = compareTarget();
    documentCommand(command(Command::Compare)->text(), [this, &target] {
        if (!runCompare(target))
            return;
        BuildOverview();
        FBootScreen->DrawLcdPreview();
    });
}

void TfrmConfig::btnHistoryClick()
{
    if (FDocumentFile.isEmpty()) {
        FDialogs.message(this, tr("窗口中的参数还没有打开或保存为文件，没有历史版本。"));
        return;
    }
    const QString file = QDir::toNativeSeparators(FDocumentFile);
    const QList<HistoryVersion> versions = FHistory.versions(FDocumentFile);
    if (versions.isEmpty()) {
        FDialogs.message(this, tr("“%1”还没有历史版本：每次保存替换这个文件时，"
                                  "替换前的内容会保留在历史版本中。")
                                   .arg(file));
        return;
    }
    QList<Dialogs::HistoryRow> rows;
    for (const HistoryVersion& v : versions) {
        const auto hex = [](quint16 value) {
            return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
        };
        rows.append({v.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QString::number(v.size),
                     v.checksums ? QStringLiteral("%1  %2  %3")
                                       .arg(hex((*v.checksums)[0]), hex((*v.checksums)[1]),
                                            hex((*v.checksums)[2]))
                                 : QString()});
    }
    const Dialogs::HistoryChoice choice = FDialogs.chooseHistoryVersion(this, FDocumentFile, rows);
    if (choice.action == Dialogs::HistoryClosed || choice.row < 0 || choice.row >= rows.size())
        return;
    const Expected<QByteArray> content = FileHistory::read(versions[choice.row]);
    if (!content) {
        FDialogs.message(this, content.error().message);
        return;
    }
    // The version is compared as the file it was; restoring takes every
    // difference, as taking all of them in the comparison would.
    CompareTarget target = compareTarget();
    target.givenImage = *content;
    target.givenName =
        tr("%1 的历史版本（%2）").arg(QFileInfo(FDocumentFile).fileName(), rows[choice.row].time);
    target.takeAll = choice.action == Dialogs::HistoryRestore;
    documentCommand(command(Command::History)->text(), [this, &target] {
        if (!runCompare(target))
            return;
        BuildOverview();
        FBootScreen->DrawLcdPreview();
    });
}

void TfrmConfig::btnBatchClick()
{
    // The window's document, as a save would write it, is every row's
    // template; the table's cells replace its values.
    const Document current = document();
    const Expected<ImageBytes> image = documentImage(current);
    if (!image) {
        FDialogs.message(this, image.error().message);
        return;
    }
    TableRun run;
    run.base.from = imageByteArray(*image);
    // The template is named in the warnings about its values: by its file
    // when it has one, else by the configuration's name.
    run.base.fromName =
        FDocumentFile.isEmpty() ? current.configName : QFileInfo(FDocumentFile).fileName();
    // The window holds values outside their ranges as given (a settings
    // file's), and a save writes them so: each row keeps them, with a
    // warning, rather than every row being refused for them.
    run.base.allowOutOfRange = true;
    const IniFile noSettings = IniFile::fromBytes({}); // a build from an image reads none
    TablePlan plan;
    const auto check = [&](const Dialogs::BatchRequest& request) {
        run.outDir = request.outDir;
        run.overwrite = request.overwrite;
        plan = {};
        if (Expected<TablePlan> checked = checkMachineTable(request.table, run, noSettings))
            plan = std::move(*checked);
        else
            plan.faults.append({0, {}, checked.error().message});
        QList<Dialogs::BatchRow> rows;
        for (const PlannedFile& file : plan.files)
            rows.append({file.line, file.path, file.replaces, {}, {}});
        for (const TableFault& fault : plan.faults)
            rows.append({fault.line, {}, false, fault.column, fault.message});
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const Dialogs::BatchRow& a, const Dialogs::BatchRow& b) { return a.line < b.line; });
        return rows;
    };
    QStringList warnings;
    const auto write = [&](const std::function<void(int, int)>& progress) -> Expected<> {
        if (!plan.ok())
            return Error::withMessage(tr("机器表有错误，没有写入任何文件。"));
        return writeMachineFiles(plan, run.outDir, FHistory, warnings, progress);
    };
    if (!FDialogs.batchBuild(this, check, write))
        return;
    QString summary = tr("已在“%1”生成 %2 个配置文件。")
                          .arg(QDir::toNativeSeparators(run.outDir))
                          .arg(plan.files.size());
    for (const QString& warning : plan.warnings + warnings)
        summary += QLatin1Char('\n') + warning;
    FDialogs.message(this, summary);
}

void TfrmConfig::btnPresetsClick()
{
    // What is being typed belongs to the parameters a preset is saved from.
    commitEdit();
    const PresetStore store(FPresetFolder);
    Dialogs::PresetCalls calls;
    calls.current = [this](PresetGroups groups) { return presetOf(document(), groups); };
    calls.apply = [this](const QString& name, const Preset& preset, PresetGroups groups) {
        documentCommand(tr("应用预设“%1”").arg(name),
                        [&] { showEdits(applyPreset(document(), preset, groups)); });
        if (FBootScreen->notEnableParam())
            FDialogs.message(this, tr("预设已应用到窗口，但“%1”已勾选：保存时不写入参数。")
                                       .arg(translated(BootScreenOnlyCaption)));
    };
    FDialogs.managePresets(this, store, calls);
}

void TfrmConfig::btnViewClick()
{
    showPage(FBootScreen->notEnableParam() ? Page::BootScreen : Page::Overview);
    setHintCommand(true);
}

void TfrmConfig::btnShowHintClick()
{
    setMemoShown(!FMemoShown);
    setHintCommand(true);
}

void TfrmConfig::setMemoShown(bool shown)
{
    // With the ribbon minimised the hint button is out of sight, so the memo
    // waits hidden for the ribbon to come back.
    FMemoShown = shown;
    memoHint->setVisible(shown && !dxRibbon1->isMinimized());
    // Below the pages, it takes room from them.
    layoutClient();
}

void TfrmConfig::setHintCommand(bool enabled)
{
    QAction* hint = command(Command::ShowHint);
    hint->setEnabled(enabled);
    if (enabled)
        hint->setText(translated(FMemoShown ? HideHintCaption : ShowHintCaption));
}

void TfrmConfig::btnScreenClick()
{
    FBootScreen->edtMainTitleChange();
    showPage(Page::BootScreen);
    setMemoShown(false);
    setHintCommand(false);
}

void TfrmConfig::showPage(Page page)
{
    FPages->setActivePageIndex(pageIndex(page));
}

void TfrmConfig::showParamPage(Page page)
{
    showPage(FBootScreen->notEnableParam() ? Page::BootScreen : page);
    setMemoShown(false);
    setHintCommand(false);
}

void TfrmConfig::dxitTechParamClick()
{
    showParamPage(Page::Technics);
}

void TfrmConfig::SpeedPage()
{
    showParamPage(Page::Motion);
}

void TfrmConfig::dxitMachineItem1Click()
{
    showParamPage(Page::Machine);
}

void TfrmConfig::dxitNetParamClick()
{
    showParamPage(Page::Net);
}

void TfrmConfig::AlarmPage()
{
    showParamPage(Page::Other);
}

void TfrmConfig::SeniorPage()
{
    showParamPage(Page::SeniorParam);
}

void TfrmConfig::pcMainChanging(int newIndex)
{
    if (newIndex == pageIndex(Page::Overview)) {
        // A tab or a ribbon button takes no focus, so the field being edited
        // still has it: it is left first, and its limits, rounding or cut
        // apply before the overview reads it.
        endEditing();
        BuildOverview();
    }
}

void TfrmConfig::endEditing()
{
    const QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        FPages->setFocus();
}

void TfrmConfig::GroupCollapsed()
{
    for (NavGroup* group : FParamNavGroups)
        group->setExpanded(true);
}

void TfrmConfig::dxRibbon1MinimizedChanged()
{
    // Our caption bar lies outside the client area, so the whole outer
    // height would put the lower edge of the pages out of sight.
    const int outerHeight = std::min(frameGeometry().height(), FClient->height());
    setPageGeometry(MinimizedPageTop, outerHeight - MinimizedPageTop);
    ngrpBase->show();
}

// --- boot-screen page -----------------------------------------------------

void TfrmConfig::btnLoadPicClick()
{
    const QString fileName = FDialogs.openFile(this, tr("图像文件（.bmp） (*.bmp)"));
    if (fileName.isEmpty())
        return;
    // Read first, so that the import dialog shows the picture as it will be
    // stored; a cancelled dialog changes nothing.
    const Expected<QImage> file = readPictureFile(fileName);
    if (!file) {
        FDialogs.message(this, file.error().message);
        return;
    }
    const std::optional<PictureOptions> options = FDialogs.pictureOptions(this, *file);
    if (!options)
        return;
    const PictureResult result = FBootScreen->importPicture(fileName, file, *options);
    if (!result) {
        FDialogs.message(this, result.error().message);
    } else if (*result == PictureImport::WrongSize) {
        FDialogs.message(this, translated(WrongSizeMessage));
    } else {
        commitEdit();
    }
}

// --- undo, unsaved state and recovery -----------------------------------------

namespace {

// A recovery is written this long after the last change: typing goes on
// undisturbed, and nothing older than a second is lost.
constexpr int RecoveryDelayMs = 500;

constexpr Text UntitledText = HMK_TEXT("Window", "未保存过的文件");
constexpr Text RecoveryText = HMK_TEXT("Window", "%1，%2");

} // namespace

void TfrmConfig::applyStep(const Document& document)
{
    // The edits only: the name and the image object stay those of the
    // window's last open or save.
    const bool held = std::exchange(FHoldSteps, true);
    showEdits(document);
    FHoldSteps = held;
    FStepBase = document;
    stepsChanged();
}

bool TfrmConfig::documentUnsaved() const
{
    return FUndo && (!FSaved || !sameEdits(*FSaved, FStepBase));
}

QString TfrmConfig::recoveryPath() const
{
    return FRecovery ? FRecovery->path() : QString();
}

void TfrmConfig::connectUndoHooks()
{
    FUndo = new QUndoStack(this);
    FStepBase = document();
    // A window that starts from restored edits has them unsaved.
    if (FOpenFileType != Dialogs::StartupRecover)
        FSaved = FStepBase;
    if (!FRecoveryFolder.isEmpty()) {
        FRecovery = std::make_unique<RecoveryFile>(FRecoveryFolder);
        FRecoveryTimer = new QTimer(this);
        FRecoveryTimer->setSingleShot(true);
        FRecoveryTimer->setInterval(RecoveryDelayMs);
        connect(FRecoveryTimer, &QTimer::timeout, this, &TfrmConfig::writeRecovery);
    }
    const auto lineEditLeft = [this](QLineEdit* edit) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // From here on Ctrl+Z is the window's, not the field's own.
            edit->setModified(false);
            commitEdit();
        });
        edit->installEventFilter(this);
    };
    for (const ParamEntry& entry : catalogue()) {
        QWidget* control = paramControl(entry);
        if (auto* choice = qobject_cast<ChoiceGroup*>(control))
            connect(choice, &ChoiceGroup::itemClicked, this, &TfrmConfig::commitEdit);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            lineEditLeft(edit);
    }
    // A title is one step when it is left, after its cut to 24 bytes.
    for (TitleEdit* title : {FBootPage->mainTitleEdit(), FBootPage->subTitleEdit()}) {
        connect(title, &TitleEdit::left, this, [this, title] {
            title->setModified(false);
            commitEdit();
        });
        title->installEventFilter(this);
        connect(title, &QLineEdit::textEdited, this, [this] {
            if (FRecoveryTimer)
                FRecoveryTimer->start();
        });
    }
    // Every other change of the boot-screen page (style, switches, fonts) is
    // a step once its reactions are over.
    connect(FBootScreen, &BootScreenModel::changed, this, &TfrmConfig::scheduleCommit);
    connect(FUndo, &QUndoStack::indexChanged, this, &TfrmConfig::stepsChanged);
    stepsChanged();
    // A restored document is kept again at once.
    if (documentUnsaved())
        writeRecovery();
}

void TfrmConfig::scheduleCommit()
{
    if (FHoldSteps || FCommitPosted || !FUndo)
        return;
    FCommitPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FCommitPosted = false;
            // A title being typed is a step when it is left; any other
            // change is one now, with the title as far as it is typed.
            const QWidget* focused = QApplication::focusWidget();
            const bool main = focused == FBootPage->mainTitleEdit();
            if (main || focused == FBootPage->subTitleEdit()) {
                // Only the page changes while a title has the focus: the
                // controls are not read again on every keystroke.
                Document typing = FStepBase;
                typing.boot = bootStateOf(*FBootScreen);
                BootScreenState& boot = typing.boot;
                const BootScreenState& base = FStepBase.boot;
                (main ? boot.mainTitle : boot.subTitle) = main ? base.mainTitle : base.subTitle;
                if (sameEdits(typing, FStepBase))
                    return;
            }
            commitEdit();
        },
        Qt::QueuedConnection);
}

void TfrmConfig::commitEdit()
{
    if (FHoldSteps || !FUndo)
        return;
    Document now = document();
    if (sameEdits(now, FStepBase))
        return;
    const QString name = changeName(FStepBase, now);
    auto* step =
        new DocumentStep([this](const Document& d) { applyStep(d); }, FStepBase, now, name);
    FStepBase = std::move(now);
    FUndo->push(step);
}

template <typename Run> void TfrmConfig::documentCommand(const QString& name, Run run)
{
    // A value still being typed is a step of its own before the command.
    commitEdit();
    const Document before = FStepBase;
    const bool held = std::exchange(FHoldSteps, true);
    run();
    FHoldSteps = held;
    if (!FUndo)
        return;
    Document after = document();
    FStepBase = after;
    if (!sameEdits(before, after))
        FUndo->push(new DocumentStep([this](const Document& d) { applyStep(d); }, before,
                                     std::move(after), name));
    stepsChanged();
}

void TfrmConfig::undoClick()
{
    // The field being edited is left first: what was typed becomes a step
    // of its own, and no field is left later with a value put back into it
    // (leaving applies its limits, a change that would end the redo steps).
    endEditing();
    commitEdit();
    FUndo->undo();
}

void TfrmConfig::redoClick()
{
    endEditing();
    commitEdit();
    FUndo->redo();
}

void TfrmConfig::stepsChanged()
{
    if (!FUndo)
        return;
    const auto show = [](QAction* action, bool can, Text caption, Text tip, const QString& name) {
        action->setEnabled(can);
        action->setToolTip(can ? translated(tip).arg(name) : translated(caption));
    };
    show(command(Command::Undo), FUndo->canUndo(), UndoCaption, UndoToolTip, FUndo->undoText());
    show(command(Command::Redo), FUndo->canRedo(), RedoCaption, RedoToolTip, FUndo->redoText());
    showCaption();
    if (FRecoveryTimer)
        FRecoveryTimer->start();
}

void TfrmConfig::markSaved()
{
    FSaved = document();
    FStepBase = *FSaved;
    stepsChanged();
    // The recovery goes at once: nothing is unsaved.
    writeRecovery();
}

void TfrmConfig::setCaption(const QString& caption)
{
    FCaption = caption;
    showCaption();
}

void TfrmConfig::showCaption()
{
    // The placeholder is in the title only while the mark is shown, so that
    // the title of a saved document is the caption as it always was.
    const bool unsaved = documentUnsaved();
    setWindowTitle(unsaved ? FCaption + QStringLiteral("[*]") : FCaption);
    setWindowModified(unsaved);
}

bool TfrmConfig::undoKeyForWindow(QObject* watched, QEvent* event) const
{
    // A field holding typing of its own undoes that; once it is left or
    // entered, Ctrl+Z and Ctrl+Y undo and redo the window's steps.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* edit = qobject_cast<const QLineEdit*>(watched);
    if (!edit || edit->isModified())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const Command c : {Command::Undo, Command::Redo}) {
        if (command(c)->shortcuts().contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return false;
}

Document TfrmConfig::recoveryDocument() const
{
    // The committed values, and the boot screen with the titles as far as
    // they are typed: reading a field being typed in would change what it
    // shows. The image object as it is now, which the next save writes over.
    Document document = FStepBase;
    document.boot = bootStateOf(*FBootScreen);
    document.configName = FConfigName;
    document.kept = FConfig->data();
    return document;
}

void TfrmConfig::writeRecovery()
{
    if (!FRecovery)
        return;
    if (FRecoveryTimer)
        FRecoveryTimer->stop();
    Recovery r;
    r.document = recoveryDocument();
    if (FSaved && sameEdits(*FSaved, r.document)) {
        FRecovery->remove();
        return;
    }
    // A recovery that cannot be written leaves the edits as they are; the
    // next change tries again.
    r.fileName = FDocumentFile;
    r.caption = FCaption;
    r.written = QDateTime::currentDateTimeUtc();
    (void)FRecovery->write(r);
}

int TfrmConfig::askStartupChoice()
{
    if (!FRecoveryFolder.isEmpty())
        FLeftRecovery = LeftRecovery::claim(FRecoveryFolder);
    if (!FLeftRecovery)
        return FDialogs.startupChoice(this);
    const Recovery& r = FLeftRecovery->recovery();
    const QString file =
        r.fileName.isEmpty() ? translated(UntitledText) : QDir::toNativeSeparators(r.fileName);
    const QString when =
        QLocale().toString(r.written.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return FDialogs.recoveryChoice(this, translated(RecoveryText).arg(file, when));
}

bool TfrmConfig::restoreLeftRecovery()
{
    const std::unique_ptr<LeftRecovery> left = std::move(FLeftRecovery);
    if (!left)
        return false;
    if (FOpenFileType != Dialogs::StartupRecover) {
        // Not taken, it is kept where it is offered no more.
        if (const Expected<> kept = left->keep(&FHistory); !kept)
            FDialogs.message(this, kept.error().message);
        return false;
    }
    // The document, its image object and caption as the lost window left
    // them.
    const Recovery& r = left->recovery();
    FDocumentFile = r.fileName;
    const bool held = std::exchange(FHoldSteps, true);
    setDocument(r.document);
    FBootScreen->DrawLcdPreview();
    FHoldSteps = held;
    setCaption(r.caption);
    left->taken();
    return true;
}
