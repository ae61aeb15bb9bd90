/*
 * Builds the start-up choice dialog: a framed group with a coloured caption bar, one radio button
 * per choice and a single confirm button. The radio buttons share a QButtonGroup under ids 0 and
 * 1, plus id 2 for the recovery choice when a recovery text is given. Pressing the button writes
 * the checked id into the caller's int and accepts. Closing with the close box never writes, so
 * the int keeps whatever the caller put there.
 */
#include "FileSelect.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmOpenFile::TfrmOpenFile(int& openFileType, QWidget* parent, const QString& recovery)
    : QDialog(parent), FOpenFileType(openFileType), FFileType(new QButtonGroup(this)),
      FSelect(new QPushButton(tr("确定"), this))
{
    setObjectName(QStringLiteral("frmOpenFile"));
    setWindowTitle(tr("文件选择"));
    // A fixed dialog frame with only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // With a recovery row the dialog is 236 instead of 172 pixels tall, room for the extra button
    // and its wrapped description.
    setFixedSize(345, recovery.isEmpty() ? 172 : 236);

    // The radio group in banner style: its caption is a coloured bar across
    // the top of its frame.
    auto* group = new QFrame(this);
    group->setObjectName(QStringLiteral("rgFileType"));
    group->setFrameShape(QFrame::StyledPanel);
    auto* banner = new QLabel(tr("选择需要打开的文件"), group);
    banner->setObjectName(QStringLiteral("rgFileTypeBanner"));
    banner->setContentsMargins(8, 4, 8, 4);
    banner->setAutoFillBackground(true);
    banner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette bar = banner->palette();
    bar.setColor(QPalette::Window, QColor(0x1c, 0x4f, 0x9c));
    bar.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(bar);
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 8);
    groupLayout->addWidget(banner);
    if (!recovery.isEmpty()) {
        // Taken by default: these edits exist nowhere else.
        auto* restore = new QRadioButton(tr("恢复未保存的编辑"), group);
        restore->setObjectName(QStringLiteral("rbRecover"));
        // Id 2 is the value Dialogs::StartupRecover names, so the caller can compare the written
        // answer with it directly.
        FFileType->addButton(restore, 2);
        auto* where = new QLabel(recovery, group);
        where->setObjectName(QStringLiteral("lblRecovery"));
        where->setWordWrap(true);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(16, 0, 8, 4);
        column->setSpacing(0);
        column->addWidget(restore);
        column->addWidget(where);
        where->setContentsMargins(restore->sizeHint().height(), 0, 0, 0);
        groupLayout->addLayout(column);
    }
    const QString captions[] = {tr("读取标准出厂设定值"), tr("打开已有文件")};
    for (int i = 0; i < 2; ++i) {
        auto* choice = new QRadioButton(captions[i], group);
        FFileType->addButton(choice, i);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 8, 0);
        row->addWidget(choice);
        row->addStretch();
        groupLayout->addLayout(row);
    }
    groupLayout->addStretch();
    // One button is always checked from the start: recovery when it is offered, else the factory
    // values.
    FFileType->button(recovery.isEmpty() ? 0 : 2)->setChecked(true);

    FSelect->setObjectName(QStringLiteral("btnFileSelect"));
    // Return confirms, as the only button of the dialog.
    FSelect->setDefault(true);
    connect(FSelect, &QPushButton::clicked, this, &TfrmOpenFile::btnFileSelectClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(group, 1);
    layout->addWidget(FSelect, 0, Qt::AlignRight);
}

void TfrmOpenFile::btnFileSelectClick()
{
    // Because the group is exclusive and starts with a button checked, this is always 0, 1 or 2,
    // never -1.
    FOpenFileType = FFileType->checkedId();
    accept();
}
