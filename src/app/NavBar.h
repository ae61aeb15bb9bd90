#pragma once

#include <QLabel>
#include <QScrollArea>

class QAction;
class QToolButton;
class QVBoxLayout;

namespace hmk {

// A text link in a navigation group. A link with a command triggers that
// action when clicked and is enabled with it; it shows the action's text
// unless it was given a caption of its own. A link without one does nothing.
class NavLink : public QLabel
{
    Q_OBJECT
public:
    NavLink(QAction* command, const QString& caption, QWidget* parent = nullptr);

    QAction* command() const { return FCommand; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void followCommand();

    QAction* FCommand;
    const bool FOwnCaption;
};

// An explorer-bar group: a caption bar that collapses and expands the list
// of links under it.
class NavGroup : public QWidget
{
    Q_OBJECT
public:
    NavGroup(const QString& caption, QWidget* parent = nullptr);

    // A link that triggers `command` (none: a link that does nothing),
    // captioned with the command's text when `caption` is empty.
    NavLink* addItem(const QString& objectName, QAction* command,
                     const QString& caption = QString());
    bool isExpanded() const { return FExpanded; }
    void setExpanded(bool expanded);
    QString caption() const;

    // Closer rows, for a bar that would not fit otherwise.
    void setCompact(bool compact);
    // The height the group takes, in either spacing.
    int heightFor(bool compact) const;

signals:
    // The user collapsed the group with its caption bar.
    void collapsed();

private:
    QToolButton* FHeader;
    QWidget* FBody;
    QVBoxLayout* FItems;
    bool FExpanded = true;
    bool FCompact = false;
};

// The navigation bar: groups from top to bottom, their rows closer together
// when that makes every item fit in the bar's height, scrolled when even
// that does not.
class NavBar : public QScrollArea
{
    Q_OBJECT
public:
    explicit NavBar(QWidget* parent = nullptr);

    NavGroup* addGroup(const QString& objectName, const QString& caption);
    bool isCompact() const { return FCompact; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The spacing in which the groups shown fit the bar, the designed one
    // when both do.
    void fitGroups();
    int contentHeight(bool compact) const;

    QVBoxLayout* FGroups;
    QList<NavGroup*> FGroupList;
    bool FCompact = false;
};

} // namespace hmk
