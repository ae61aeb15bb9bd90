/*
 * Builds the navigation bar: a scroll area whose content widget stacks collapsible groups of link
 * labels above a trailing stretch. Each link follows a QAction's enabled state, and its text
 * unless it has a caption of its own, and triggers the action on a left-button release inside it.
 * The bar filters events from every group it added and also reacts to its own resizes. Each time,
 * fitGroups measures the content at the designed spacing; if that is taller than the viewport, it
 * switches the bar and all groups to the compact spacing, and scrolling takes over only if even
 * that overflows.
 */
#include "NavBar.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace hmk {

namespace {

// The designed spacing and the compact one: the margins of a group's rows,
// the space between its rows, between groups and around them.
struct Spacing
{
    int rowsMargin;
    int rowSpacing;
    int groupSpacing;
    int barMargin;
};
// Designed against compact, for example: a three-row group's rows take 2*6+2*4 = 20 pixels of
// spacing designed and 2*2+2*1 = 6 compact.
constexpr Spacing Designed{6, 4, 10, 8};
constexpr Spacing Compact{2, 1, 4, 4};

const Spacing& spacing(bool compact)
{
    return compact ? Compact : Designed;
}

} // namespace

// FOwnCaption is fixed here: an empty caption makes the link take the command's text for as long
// as it lives.
NavLink::NavLink(QAction* command, const QString& caption, QWidget* parent)
    : QLabel(caption, parent), FCommand(command), FOwnCaption(!caption.isEmpty())
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QLabel { color: #1c4f9c; padding: 1px 0 1px 8px; }"
                                 " QLabel:disabled { color: #8a9ab8; }"));
    if (FCommand) {
        // The connection follows later edits of the action; the direct call picks up the state the
        // action already has.
        connect(FCommand, &QAction::changed, this, &NavLink::followCommand);
        followCommand();
    }
}

void NavLink::followCommand()
{
    // A disabled widget gets no mouse events, so a disabled command cannot
    // be clicked here either.
    setEnabled(FCommand->isEnabled());
    // Reached only with a command: the constructor connects and calls this just when FCommand is
    // set.
    if (!FOwnCaption)
        setText(FCommand->text());
}

void NavLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release still inside the label triggers, so pressing and dragging off the link
    // cancels, as with a button.
    if (FCommand && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        FCommand->trigger();
    QLabel::mouseReleaseEvent(event);
}

void NavLink::enterEvent(QEnterEvent* event)
{
    // The hover underline lives in the widget's font; leaveEvent clears it again.
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::enterEvent(event);
}

void NavLink::leaveEvent(QEvent* event)
{
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    QLabel::leaveEvent(event);
}

NavGroup::NavGroup(const QString& caption, QWidget* parent)
    : QWidget(parent), FHeader(new QToolButton(this)), FBody(new QWidget(this)),
      FItems(new QVBoxLayout(FBody))
{
    FHeader->setText(caption);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FHeader->setArrowType(Qt::UpArrow);
    FHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHeader->setStyleSheet(QStringLiteral(
        "QToolButton { border: none; border-top-left-radius: 4px; border-top-right-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffffff, stop:1 #c6d3f7);"
        " color: #215dc6; font-weight: bold; padding: 4px 6px; text-align: left; }"));
    FBody->setObjectName(QStringLiteral("body"));
    FBody->setStyleSheet(QStringLiteral(
        "#body { background: #d6dff7; border: 1px solid #ffffff; border-top: none; }"));
    // A new group starts in the designed spacing, matching FCompact's false.
    FItems->setContentsMargins(4, Designed.rowsMargin, 4, Designed.rowsMargin);
    FItems->setSpacing(Designed.rowSpacing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FHeader);
    layout->addWidget(FBody);
    // Only a click that collapses emits collapsed; setExpanded called from code emits nothing.
    connect(FHeader, &QToolButton::clicked, this, [this] {
        setExpanded(!FExpanded);
        if (!FExpanded)
            emit collapsed();
    });
}

NavLink* NavGroup::addItem(const QString& objectName, QAction* command, const QString& caption)
{
    auto* link = new NavLink(command, caption, FBody);
    link->setObjectName(objectName);
    FItems->addWidget(link);
    return link;
}

void NavGroup::setExpanded(bool expanded)
{
    FExpanded = expanded;
    FBody->setVisible(expanded);
    FHeader->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
}

QString NavGroup::caption() const
{
    return FHeader->text();
}

void NavGroup::setCompact(bool compact)
{
    // An unchanged spacing returns at once and requests no relayout.
    if (compact == FCompact)
        return;
    FCompact = compact;
    const Spacing& s = spacing(compact);
    FItems->setContentsMargins(4, s.rowsMargin, 4, s.rowsMargin);
    FItems->setSpacing(s.rowSpacing);
    // The bar's layout keeps the group's old size until told: without this
    // the bar scrolled by the spacing it no longer has.
    FItems->activate();
    updateGeometry();
}

int NavGroup::heightFor(bool compact) const
{
    // Example: a 24-pixel header with three shown 18-pixel rows gives 24+54+12+8+1 = 99 designed
    // and 24+54+4+2+1 = 85 compact; a collapsed group is just its 24-pixel header.
    int height = FHeader->sizeHint().height();
    if (!FExpanded)
        return height;
    const Spacing& s = spacing(compact);
    int rows = 0;
    for (int i = 0; i < FItems->count(); ++i) {
        const QWidget* item = FItems->itemAt(i)->widget();
        // Hidden links take no space, so they count neither for height nor for the gaps between
        // rows.
        if (!item || item->isHidden())
            continue;
        height += item->sizeHint().height();
        ++rows;
    }
    // The body's frame line below its rows.
    return height + 2 * s.rowsMargin + std::max(rows - 1, 0) * s.rowSpacing + 1;
}

NavBar::NavBar(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("dxitMachine"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("navContent"));
    content->setStyleSheet(
        QStringLiteral("#navContent { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #7ba2e7, stop:1 #6375d6); }"));
    FGroups = new QVBoxLayout(content);
    FGroups->setContentsMargins(8, Designed.barMargin, 8, Designed.barMargin);
    FGroups->setSpacing(Designed.groupSpacing);
    FGroups->addStretch();
    setWidget(content);
}

NavGroup* NavBar::addGroup(const QString& objectName, const QString& caption)
{
    auto* group = new NavGroup(caption, widget());
    group->setObjectName(objectName);
    // Inserted before the trailing stretch, the last item, so groups stay packed at the top in the
    // order they were added.
    FGroups->insertWidget(FGroups->count() - 1, group);
    FGroupList.append(group);
    // Shown, hidden, collapsed or expanded, it changes what must fit.
    group->installEventFilter(this);
    return group;
}

bool NavBar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // LayoutRequest comes when a group's size hint changes, as on collapse or expand; events from
    // other objects pass through untouched.
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::LayoutRequest) &&
        FGroupList.contains(watched))
        fitGroups();
    return QScrollArea::eventFilter(watched, event);
}

void NavBar::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitGroups();
}

int NavBar::contentHeight(bool compact) const
{
    const Spacing& s = spacing(compact);
    // Example: shown groups of 99 and 40 at the designed spacing give 2*8 + 139 + 10 = 165.
    int height = 2 * s.barMargin;
    int shown = 0;
    for (const NavGroup* group : FGroupList) {
        if (group->isHidden())
            continue;
        height += group->heightFor(compact);
        ++shown;
    }
    return height + std::max(shown - 1, 0) * s.groupSpacing;
}

void NavBar::fitGroups()
{
    // Worked out from the rows' own sizes, never from the layout's current
    // state, so that a change of spacing cannot call for another.
    const bool compact = contentHeight(false) > viewport()->height();
    // Returning on no change also ends the chain in which setCompact's relayout sends
    // LayoutRequest back through eventFilter to here.
    if (compact == FCompact)
        return;
    FCompact = compact;
    const Spacing& s = spacing(compact);
    FGroups->setContentsMargins(8, s.barMargin, 8, s.barMargin);
    FGroups->setSpacing(s.groupSpacing);
    for (NavGroup* group : FGroupList)
        group->setCompact(compact);
}

} // namespace hmk
