#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace hmk {

// A ribbon of one tab: groups of large buttons side by side (and columns of
// small ones), each group's title under it. The small chevron after the last group minimises the
// ribbon to a strip of the group titles and restores it; every change of
// that state is reported.
class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ExpandedHeight = 90;
    static constexpr int MinimizedHeight = 30;

    explicit RibbonBar(QWidget* parent = nullptr);

    // Groups are added left to right; buttons go into the last group added.
    // A button shows its command's text and icon, is enabled with it and
    // triggers it; a command with a menu opens the menu instead.
    void addGroup(const QString& title);
    QToolButton* addButton(const QString& objectName, QAction* command);
    // A small button (a small icon beside the caption) into a column of them
    // after the last group's large buttons, as a ribbon stacks its lesser
    // commands: the first starts a column, each next goes below the last.
    QToolButton* addSmallButton(const QString& objectName, QAction* command);

    // The width the groups and the chevron after them take at their natural
    // size: what lies right of it is free.
    int naturalWidth() const;

    bool isMinimized() const { return FMinimized; }
    void setMinimized(bool minimized);

signals:
    void minimizedChanged(bool minimized);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QHBoxLayout* FGroups;
    QList<QWidget*> FButtonRows;
    // The column small buttons go into; none until the first of the group.
    QWidget* FSmallColumn = nullptr;
    QToolButton* FChevron;
    bool FMinimized = false;
};

} // namespace hmk
