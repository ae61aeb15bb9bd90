#include "RibbonBar.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace hmk {

RibbonBar::RibbonBar(QWidget* parent)
    : QWidget(parent), FGroups(new QHBoxLayout(this)), FChevron(new QToolButton(this))
{
    setObjectName(QStringLiteral("dxRibbon1"));
    setFixedHeight(ExpandedHeight);
    FGroups->setContentsMargins(4, 2, 4, 0);
    FGroups->setSpacing(0);

    FChevron->setObjectName(QStringLiteral("btnRibbonMinimize"));
    FChevron->setAutoRaise(true);
    FChevron->setArrowType(Qt::UpArrow);
    FChevron->setFixedSize(16, 16);
    connect(FChevron, &QToolButton::clicked, this, [this] { setMinimized(!FMinimized); });
    // The chevron is kept outside the layout (see resizeEvent), so that the
    // groups may use the ribbon's whole width when their captions are long.
    FGroups->addStretch();
}

void RibbonBar::addGroup(const QString& title)
{
    // Groups go before the closing stretch.
    const int at = FGroups->count() - 1;
    if (!FButtonRows.isEmpty()) {
        auto* separator = new QFrame(this);
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
        FGroups->insertWidget(at, separator);
    }
    auto* group = new QWidget(this);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(1, 0, 1, 1);
    column->setSpacing(0);
    auto* buttons = new QWidget(group);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addWidget(buttons, 1);
    FButtonRows.append(buttons);
    FSmallColumn = nullptr;
    auto* caption = new QLabel(title, group);
    caption->setAlignment(Qt::AlignCenter);
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, QColor(70, 80, 100));
    caption->setPalette(palette);
    column->addWidget(caption, 0, Qt::AlignBottom);
    FGroups->insertWidget(FGroups->count() - 1, group);
}

namespace {

QToolButton* commandButton(QWidget* parent, const QString& objectName, QAction* command)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setDefaultAction(command);
    if (command->menu())
        button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);
    return button;
}

} // namespace

QToolButton* RibbonBar::addButton(const QString& objectName, QAction* command)
{
    Q_ASSERT(!FButtonRows.isEmpty());
    QWidget* row = FButtonRows.constLast();
    QToolButton* button = commandButton(row, objectName, command);
    // The caption under the icon says it all: no tooltip repeats it.
    button->installEventFilter(this);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    row->layout()->addWidget(button);
    return button;
}

QToolButton* RibbonBar::addSmallButton(const QString& objectName, QAction* command)
{
    Q_ASSERT(!FButtonRows.isEmpty());
    if (!FSmallColumn) {
        QWidget* row = FButtonRows.constLast();
        FSmallColumn = new QWidget(row);
        auto* column = new QVBoxLayout(FSmallColumn);
        column->setContentsMargins(0, 2, 0, 0);
        column->setSpacing(0);
        column->addStretch();
        row->layout()->addWidget(FSmallColumn);
    }
    QToolButton* button = commandButton(FSmallColumn, objectName, command);
    button->installEventFilter(this);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Top down, above the stretch that closes the column.
    auto* column = static_cast<QVBoxLayout*>(FSmallColumn->layout());
    column->insertWidget(column->count() - 1, button);
    return button;
}

int RibbonBar::naturalWidth() const
{
    // The size hint of the row of groups counts its margins and the closing
    // stretch (which asks for nothing), not the chevron kept outside it.
    return FGroups->sizeHint().width() + FChevron->width();
}

void RibbonBar::setMinimized(bool minimized)
{
    if (minimized == FMinimized)
        return;
    FMinimized = minimized;
    for (QWidget* row : FButtonRows)
        row->setVisible(!minimized);
    FChevron->setArrowType(minimized ? Qt::DownArrow : Qt::UpArrow);
    setFixedHeight(minimized ? MinimizedHeight : ExpandedHeight);
    emit minimizedChanged(minimized);
}

bool RibbonBar::eventFilter(QObject* watched, QEvent* event)
{
    // A tooltip that only repeats the caption is not shown; one that says
    // more (what undo would undo) is.
    if (event->type() == QEvent::ToolTip && watched != FChevron) {
        const auto* button = qobject_cast<QToolButton*>(watched);
        const QAction* action = button ? button->defaultAction() : nullptr;
        if (!action || action->toolTip() == action->text())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Right after the last group, or in the corner when the groups fill
    // the width; it then sits beside the last group's centred caption.
    const QMargins margins = FGroups->contentsMargins();
    int x = width() - margins.right() - FChevron->width();
    if (FGroups->count() > 1)
        x = std::min(x, FGroups->itemAt(FGroups->count() - 2)->geometry().right() + 1);
    FChevron->move(x, height() - margins.bottom() - FChevron->height());
    FChevron->raise();
}

void RibbonBar::paintEvent(QPaintEvent*)
{
    // The silver of the ribbon: a light vertical gradient and a rule below.
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(246, 247, 250));
    gradient.setColorAt(1, QColor(218, 222, 230));
    p.fillRect(rect(), gradient);
    p.setPen(QColor(170, 175, 185));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace hmk
