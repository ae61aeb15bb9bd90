#include "OverviewFilter.h"

#include "params/OverviewFilterModel.h"
#include "params/OverviewModel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QVBoxLayout>

namespace hmk {

namespace {

const QColor ChangedMarkColor(0xE0, 0x80, 0x00);
constexpr int MarkDiameter = 6;

// The clear icon Qt's styles draw where no icon theme has one.
const QString QtClearIcon =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/cleartext-16.png");

// A line edit's clear button asks the style for its icon, and the style asks
// the icon theme first: at start-up that was thousands of file lookups, the
// largest single cost of the window, to end with Qt's own icon where no
// theme has one. This style hands out that icon at once, and leaves the rest
// to the application's style.
class ClearIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (icon == SP_LineEditClearButton && QFile::exists(QtClearIcon))
            return QIcon(QtClearIcon);
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void OverviewMarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.column() != 0 || !index.data(OverviewModel::ChangedRole).toBool())
        return;
    const QRect r = option.rect;
    const QRect dot(r.right() - MarkDiameter - 4, r.center().y() - MarkDiameter / 2, MarkDiameter,
                    MarkDiameter);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ChangedMarkColor);
    painter->drawEllipse(dot);
    painter->restore();
}

OverviewFilterBar::OverviewFilterBar(OverviewFilterModel* filter, QAbstractItemView* list,
                                     QWidget* parent)
    : QWidget(parent), FFilterModel(filter), FSearch(new QLineEdit(this)),
      FOnlyChanged(new QCheckBox(translated(OnlyChangedCaption), this)),
      FNoChanges(new QLabel(translated(NoChangesText), list->viewport()))
{
    // On the empty list, near its top.
    FNoChanges->setObjectName(QStringLiteral("lblNoChanges"));
    FNoChanges->setAlignment(Qt::AlignCenter);
    FNoChanges->setWordWrap(true);
    QPalette grey = FNoChanges->palette();
    grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    FNoChanges->setPalette(grey);
    FNoChanges->hide();
    auto* onList = new QVBoxLayout(list->viewport());
    onList->setContentsMargins(12, 24, 12, 12);
    onList->addWidget(FNoChanges, 0, Qt::AlignTop);

    setObjectName(QStringLiteral("barOverviewFilter"));
    FSearch->setObjectName(QStringLiteral("edtOverviewSearch"));
    FSearch->setPlaceholderText(translated(SearchPlaceholder));
    // A style of the application's kind; deleted after the field, which the
    // bar made first.
    auto* clearIconStyle = new ClearIconStyle(style()->name());
    clearIconStyle->setParent(this);
    FSearch->setStyle(clearIconStyle);
    FSearch->setClearButtonEnabled(true);
    FOnlyChanged->setObjectName(QStringLiteral("cbOnlyChanged"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(8);
    layout->addWidget(FSearch, 1);
    layout->addWidget(FOnlyChanged);
    connect(FSearch, &QLineEdit::textChanged, this, &OverviewFilterBar::applyFilter);
    connect(FOnlyChanged, &QCheckBox::toggled, this, &OverviewFilterBar::applyFilter);
}

void OverviewFilterBar::applyFilter()
{
    FFilterModel->setSearchText(FSearch->text());
    FFilterModel->setOnlyChanged(FOnlyChanged->isChecked());
    const auto* model = qobject_cast<const OverviewModel*>(FFilterModel->sourceModel());
    FNoChanges->setVisible(FOnlyChanged->isChecked() && model && !model->anyChanged());
}

} // namespace hmk
