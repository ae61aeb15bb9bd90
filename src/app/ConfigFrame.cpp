#include "ConfigMain.h"

// The window's frame: its commands, each wired to its handler; the ribbon,
// the navigation bar and the page control that show them, and their places
// in the client area.

#include "BootScreenPage.h"
#include "CompareCommand.h"
#include "NavBar.h"
#include "OverviewPage.h"
#include "PageControl.h"
#include "ParamPage.h"
#include "RibbonBar.h"
#include "RibbonIcons.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeView>
#include <algorithm>
#include <optional>

using namespace hmk;

namespace {

// Design sizes of the frame, in pixels.
constexpr int NavBarWidth = 153;
constexpr int PageLeft = 152;
constexpr int MemoLeft = 678;
constexpr int MemoTop = 3;
constexpr int MemoWidth = 214;
constexpr int MemoHeight = 84;
constexpr int MemoRightGap = ClientWidth - MemoLeft - MemoWidth;
// Between the ribbon's last group (or its chevron) and the memo beside it.
constexpr int MemoGap = 6;

// The object names of the pages, in page order.
constexpr std::array<const char*, PageCount> SheetNames{
    "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet8",
    "TabSheet4", "TabSheet5", "TabSheet6", "TabSheet7",
};
// The pages that hold parameter controls, in page order.
constexpr std::array<Page, 6> ParamPages{Page::Technics, Page::Motion, Page::Machine,
                                         Page::Net,      Page::Other,  Page::SeniorParam};

void makeWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// --- frame --------------------------------------------------------------

void TfrmConfig::createCommands()
{
    const struct
    {
        Command command;
        const char* name;
        QString text;
        std::optional<RibbonIcon> icon; // only the ribbon's commands have one
        QKeySequence::StandardKey keys;
        void (TfrmConfig::*handler)();
    } commands[] = {
        {Command::ReadDefault,
         "btnReadDefault",
         tr("读取标准出厂设定值"),
         {},
         QKeySequence::UnknownKey,
         &TfrmConfig::btnReadDefaultClick},
        {Command::ReadLast,
         "actReadLast",
         tr("上次保存"),
         {},
         QKeySequence::UnknownKey,
         &TfrmConfig::btnReadLastClick},
        {Command::OpenFile,
         "btnOpenFile",
         tr("打开已有文件"),
         {},
         QKeySequence::Open,
         &TfrmConfig::btnOpenFileClick},
        {Command::Save, "actSave", tr("保存"), RibbonIcon::Save, QKeySequence::Save,
         &TfrmConfig::btnSaveClick},
        {Command::History, "actHistory", tr("历史版本"), RibbonIcon::History,
         QKeySequence::UnknownKey, &TfrmConfig::btnHistoryClick},
        {Command::ExportReport, "actExportReport", tr("导出报告"), RibbonIcon::Report,
         QKeySequence::UnknownKey, &TfrmConfig::btnExportReportClick},
        {Command::Undo, "actUndo", translated(UndoCaption), RibbonIcon::Undo, QKeySequence::Undo,
         &TfrmConfig::undoClick},
        {Command::Redo, "actRedo", translated(RedoCaption), RibbonIcon::Redo,
         QKeySequence::UnknownKey, &TfrmConfig::redoClick},
        {Command::View, "actView", tr("总览"), RibbonIcon::View, QKeySequence::UnknownKey,
         &TfrmConfig::btnViewClick},
        {Command::ShowHint, "actShowHint", translated(ShowHintCaption), RibbonIcon::Hint,
         QKeySequence::UnknownKey, &TfrmConfig::btnShowHintClick},
        {Command::Compare, "actCompare", translated(CompareCaption), RibbonIcon::Compare,
         QKeySequence::UnknownKey, &TfrmConfig::btnCompareClick},
        {Command::Screen, "actScreen", pageCaption(Page::BootScreen), RibbonIcon::Screen,
         QKeySequence::UnknownKey, &TfrmConfig::btnScreenClick},
        {Command::TechParam, "actTechParam", pageCaption(Page::Technics), RibbonIcon::Technics,
         QKeySequence::UnknownKey, &TfrmConfig::dxitTechParamClick},
        {Command::SpeedParam, "actSpeedParam", pageCaption(Page::Motion), RibbonIcon::Motion,
         QKeySequence::UnknownKey, &TfrmConfig::SpeedPage},
        {Command::MachineParam, "actMachineParam", pageCaption(Page::Machine), RibbonIcon::Machine,
         QKeySequence::UnknownKey, &TfrmConfig::dxitMachineItem1Click},
        {Command::NetParam, "actNetParam", pageCaption(Page::Net), RibbonIcon::Network,
         QKeySequence::UnknownKey, &TfrmConfig::dxitNetParamClick},
        {Command::OtherParam, "actOtherParam", pageCaption(Page::Other), RibbonIcon::Other,
         QKeySequence::UnknownKey, &TfrmConfig::AlarmPage},
        {Command::SeniorParam, "actSeniorParam", pageCaption(Page::SeniorParam), RibbonIcon::Senior,
         QKeySequence::UnknownKey, &TfrmConfig::SeniorPage},
        {Command::Batch,
         "actBatch",
         tr("批量生成"),
         {},
         QKeySequence::UnknownKey,
         &TfrmConfig::btnBatchClick},
        {Command::Presets,
         "actPresets",
         tr("预设"),
         {},
         QKeySequence::UnknownKey,
         &TfrmConfig::btnPresetsClick},
    };
    static_assert(std::size(commands) == CommandCount);
    for (const auto& c : commands) {
        auto* action = new QAction(c.text, this);
        action->setObjectName(QString::fromLatin1(c.name));
        if (c.icon)
            action->setIcon(ribbonIcon(*c.icon));
        // The window holds every command, so that its keys work on every
        // page whatever shows the command.
        action->setShortcut(c.keys);
        addAction(action);
        connect(action, &QAction::triggered, this, c.handler);
        FCommands[size_t(c.command)] = action;
    }
    // Both keys of redo, whatever the platform's standard.
    command(Command::Redo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Nothing to undo or redo until the first edit.
    command(Command::Undo)->setEnabled(false);
    command(Command::Redo)->setEnabled(false);
}

void TfrmConfig::createRibbon()
{
    dxRibbon1 = new RibbonBar(FClient);
    connect(dxRibbon1, &RibbonBar::minimizedChanged, this, &TfrmConfig::onRibbonMinimizedChanged);

    dxRibbon1->addGroup(tr("基本操作"));
    // "打开" only opens its menu of the two ways to the first values, the
    // history of the open file and the files last opened or saved. (The
    // history has no button of its own: at the opening width the English
    // ribbon has no room for one more.)
    FOpenMenu = new QMenu(this);
    FOpenMenu->setObjectName(QStringLiteral("mnuOpen"));
    connect(FOpenMenu, &QMenu::aboutToShow, this, &TfrmConfig::fillOpenMenu);
    fillOpenMenu();
    auto* open = new QAction(tr("打开"), this);
    open->setIcon(ribbonIcon(RibbonIcon::Open));
    open->setMenu(FOpenMenu);
    dxRibbon1->addButton(QStringLiteral("btnOpen"), open);
    dxRibbon1->addButton(QStringLiteral("btnSave"), command(Command::Save));
    // The lesser commands of the group, stacked after the large buttons.
    dxRibbon1->addSmallButton(QStringLiteral("btnExportReport"), command(Command::ExportReport));
    dxRibbon1->addSmallButton(QStringLiteral("btnUndo"), command(Command::Undo));
    dxRibbon1->addSmallButton(QStringLiteral("btnRedo"), command(Command::Redo));

    dxRibbon1->addGroup(pageCaption(Page::Overview));
    dxRibbon1->addButton(QStringLiteral("btnView"), command(Command::View));
    dxRibbon1->addButton(QStringLiteral("btnShowHint"), command(Command::ShowHint));
    dxRibbon1->addButton(QStringLiteral("btnCompare"), command(Command::Compare));

    dxRibbon1->addGroup(pageCaption(Page::BootScreen));
    dxRibbon1->addButton(QStringLiteral("btnScreen"), command(Command::Screen));

    dxRibbon1->addGroup(tr("参数设置"));
    dxRibbon1->addButton(QStringLiteral("btnTechParam"), command(Command::TechParam));
    dxRibbon1->addButton(QStringLiteral("btnSpeedParam"), command(Command::SpeedParam));
    dxRibbon1->addButton(QStringLiteral("btnMachineParam"), command(Command::MachineParam));
    dxRibbon1->addButton(QStringLiteral("btnNetParam"), command(Command::NetParam));
    dxRibbon1->addButton(QStringLiteral("btnOtherParam"), command(Command::OtherParam));
    dxRibbon1->addButton(QStringLiteral("btnSeniorParam"), command(Command::SeniorParam));
}

void TfrmConfig::createNavBar()
{
    auto* bar = new NavBar(FClient);
    dxitMachine = bar;
    struct Item
    {
        const char* name;
        std::optional<Command> command; // none: the item does nothing
        const char* caption;            // nullptr: the command's own text
    };
    struct Group
    {
        const char* name;
        Page page; // the group is captioned with its page
        std::initializer_list<Item> items;
    };
    const Group paramGroups[] = {
        {"ngrpTechParam",
         Page::Technics,
         {{"dxitTechParam", Command::TechParam, QT_TRANSLATE_NOOP("TfrmConfig", "工艺参数")}}},
        {"ngrpSpeed",
         Page::Motion,
         {{"dxitSpeed", Command::SpeedParam, QT_TRANSLATE_NOOP("TfrmConfig", "速度参数")},
          {"dxitJog", Command::SpeedParam, QT_TRANSLATE_NOOP("TfrmConfig", "点动参数")},
          {"dxitORG", Command::SpeedParam, QT_TRANSLATE_NOOP("TfrmConfig", "复位参数")}}},
        {"ngrpMachine",
         Page::Machine,
         {{"dxitMachineItem1", Command::MachineParam,
           QT_TRANSLATE_NOOP("TfrmConfig", "机械参数")}}},
        {"ngrpNetParam",
         Page::Net,
         {{"dxitNetParam", Command::NetParam, QT_TRANSLATE_NOOP("TfrmConfig", "网络参数")}}},
        {"ngrpOther",
         Page::Other,
         {{"dxitAlarm", Command::OtherParam, QT_TRANSLATE_NOOP("TfrmConfig", "报警参数")},
          {"dxitEdge", Command::OtherParam, QT_TRANSLATE_NOOP("TfrmConfig", "寻边参数")},
          {"dxitCalibrate", Command::OtherParam, QT_TRANSLATE_NOOP("TfrmConfig", "标定参数")}}},
        {"ngrpSenior",
         Page::SeniorParam,
         {{"dxitSystem", Command::SeniorParam, QT_TRANSLATE_NOOP("TfrmConfig", "系统参数")},
          {"dxitFollow", {}, QT_TRANSLATE_NOOP("TfrmConfig", "高级随动参数")}}},
    };
    const auto addItems = [this](NavGroup* group, std::initializer_list<Item> items) {
        for (const Item& item : items) {
            group->addItem(QString::fromLatin1(item.name),
                           item.command ? command(*item.command) : nullptr,
                           item.caption ? tr(item.caption) : QString());
        }
    };
    for (size_t i = 0; i < std::size(paramGroups); ++i) {
        const Group& g = paramGroups[i];
        NavGroup* group = bar->addGroup(QString::fromLatin1(g.name), pageCaption(g.page));
        addItems(group, g.items);
        connect(group, &NavGroup::collapsed, this, &TfrmConfig::GroupCollapsed);
        FParamNavGroups[i] = group;
    }

    // The document commands, for when the ribbon is minimised.
    ngrpBase = bar->addGroup(QStringLiteral("ngrpBase"), tr("打开/保存"));
    addItems(ngrpBase,
             {{"dxitDefault", Command::ReadDefault, QT_TRANSLATE_NOOP("TfrmConfig", "默认文件")},
              {"dxitLast", Command::ReadLast, nullptr},
              {"dxitOpen", Command::OpenFile, QT_TRANSLATE_NOOP("TfrmConfig", "已有文件")},
              {"dxitSave", Command::Save, nullptr},
              {"dxitHistory", Command::History, nullptr},
              {"dxitCompare", Command::Compare, nullptr},
              {"dxitView", Command::View, nullptr},
              {"dxitBatch", Command::Batch, nullptr},
              {"dxitPresets", Command::Presets, nullptr}});
    ngrpBase->findChild<NavLink*>(QStringLiteral("dxitView"))->hide();
    ngrpBase->hide();
}

void TfrmConfig::createPages()
{
    FPages = new PageControl(FClient);
    FPages->setObjectName(QStringLiteral("pcMain"));
    connect(FPages, &PageControl::changing, this, &TfrmConfig::pcMainChanging);

    FOverview = new OverviewPage(FHints);
    FOverview->lvDesc()->viewport()->installEventFilter(this);
    connect(FOverview, &OverviewPage::rowSelected, this, &TfrmConfig::lvDescSelectItem);
    std::array<QWidget*, PageCount> pages{FOverview};
    for (size_t i = 0; i < ParamPages.size(); ++i) {
        FParamPages[i] = new ParamPage(ParamPages[i]);
        pages[pageIndex(ParamPages[i])] = FParamPages[i];
    }
    FBootPage = new BootScreenPage(*FBootScreen);
    connect(FBootPage, &BootScreenPage::loadPictureClicked, this, &TfrmConfig::btnLoadPicClick);
    pages[pageIndex(Page::BootScreen)] = FBootPage;

    for (int i = 0; i < PageCount; ++i) {
        pages[i]->setObjectName(QString::fromLatin1(SheetNames[i]));
        makeWhite(pages[i]);
        FPages->addPage(pages[i], pageCaption(Page(i)));
    }
    // The pages were designed on the boot-screen page; FormCreate moves to
    // the overview.
    showPage(Page::BootScreen);
}

void TfrmConfig::layoutClient()
{
    const int w = FClient->width();
    const int h = FClient->height();
    const int ribbonHeight = dxRibbon1->height();
    dxRibbon1->setGeometry(0, 0, w, ribbonHeight);
    dxitMachine->setGeometry(0, ribbonHeight, NavBarWidth, h - ribbonHeight);
    // The memo belongs at the ribbon's right end, widening with the window,
    // but never over a ribbon button or the chevron. Where the groups leave
    // no room for it there, it takes a strip below the pages instead, which
    // then give up its height: it covers nothing either way.
    const int memoLeft = std::max(MemoLeft, dxRibbon1->naturalWidth() + MemoGap);
    const bool onRibbon = w - memoLeft - MemoRightGap >= MemoWidth;
    const int pagesHeight = h - FPageTop - FPageBottomGap;
    if (onRibbon) {
        memoHint->setGeometry(memoLeft, MemoTop, w - memoLeft - MemoRightGap, MemoHeight);
        FPages->setGeometry(PageLeft, FPageTop, w - PageLeft, pagesHeight);
    } else {
        const int strip = memoHint->isHidden() ? 0 : MemoHeight;
        FPages->setGeometry(PageLeft, FPageTop, w - PageLeft, pagesHeight - strip);
        memoHint->setGeometry(NavBarWidth, FPageTop + pagesHeight - MemoHeight, w - NavBarWidth,
                              MemoHeight);
    }
    memoHint->raise();
}

void TfrmConfig::setPageGeometry(int top, int height)
{
    FPageTop = top;
    FPageBottomGap = FClient->height() - top - height;
    layoutClient();
}
