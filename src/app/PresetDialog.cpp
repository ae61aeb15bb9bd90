/*
 * Lets the user save, apply, import, export and remove named presets kept in a PresetStore,
 * choosing which parameter groups each action covers. Every change of list selection goes through
 * selectionChanged: it reloads the preset into FSelected, checks its groups and ends in
 * updateButtons. updateButtons enables or disables Save, Apply, Export and Remove from the name,
 * the checks and FSelected. After save, import or remove, fillList rebuilds the list from the
 * store and reselects the affected name. The store is held by reference and must outlive the
 * dialog.
 */
#include "PresetDialog.h"

#include "CompareDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hmk {

namespace {

// The check boxes of the groups stand in two columns, the first the longer.
constexpr int GroupRows = (ParamGroupCount + 1) / 2;

// The name among `names` that is `name` but for case: one file where the
// presets are kept on Windows.
QString keptSpelling(const QStringList& names, const QString& name)
{
    // The comparison ignores case, and the first kept name that matches is returned.
    for (const QString& kept : names) {
        if (kept.compare(name, Qt::CaseInsensitive) == 0)
            return kept;
    }
    // An empty result means no kept name matches; every caller tests isEmpty().
    return {};
}

} // namespace

PresetDialog::PresetDialog(const PresetStore& store, Dialogs::PresetCalls calls,
                           Questions questions, QWidget* parent)
    : QDialog(parent), FStore(store), FCalls(std::move(calls)), FQuestions(std::move(questions))
{
    setObjectName(QStringLiteral("dlgPresets"));
    setWindowTitle(tr("预设"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // Stretch factor 1 gives the extra height to the list and the groups, not to the rows below.
    layout->addLayout(top, 1);

    auto* kept = new QGroupBox(tr("已保存的预设"), this);
    auto* keptLayout = new QVBoxLayout(kept);
    FList = new QListWidget(kept);
    FList->setObjectName(QStringLiteral("lbPresets"));
    // With single selection, selectedName() only ever reads the first selected item.
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    keptLayout->addWidget(FList, 1);
    auto* fileButtons = new QHBoxLayout;
    auto* import = new QPushButton(tr("导入…"), kept);
    import->setObjectName(QStringLiteral("btnPresetImport"));
    FExport = new QPushButton(tr("导出…"), kept);
    FExport->setObjectName(QStringLiteral("btnPresetExport"));
    FRemove = new QPushButton(tr("删除"), kept);
    FRemove->setObjectName(QStringLiteral("btnPresetRemove"));
    fileButtons->addWidget(import);
    fileButtons->addWidget(FExport);
    fileButtons->addWidget(FRemove);
    keptLayout->addLayout(fileButtons);
    top->addWidget(kept, 1);

    auto* groups = new QGroupBox(tr("参数组"), this);
    auto* groupsLayout = new QGridLayout(groups);
    for (int g = 0; g < ParamGroupCount; ++g) {
        auto* box = new QCheckBox(paramGroups()[size_t(g)].boxText(), groups);
        box->setObjectName(QStringLiteral("cbPresetGroup%1").arg(g));
        box->setChecked(true);
        // Rows wrap at GroupRows, column by column: with five groups GroupRows is 3, so groups 0–2
        // fill column 0 and groups 3–4 fill column 1.
        groupsLayout->addWidget(box, g % GroupRows, g / GroupRows);
        // Each toggle updates Save and Apply, whose enabling depends on the checked groups.
        connect(box, &QCheckBox::toggled, this, &PresetDialog::updateButtons);
        FGroups[size_t(g)] = box;
    }
    auto* all = new QPushButton(translated(SelectAllCaption), groups);
    all->setObjectName(QStringLiteral("btnPresetAllGroups"));
    auto* none = new QPushButton(translated(SelectNoneCaption), groups);
    none->setObjectName(QStringLiteral("btnPresetNoGroups"));
    auto* choose = new QHBoxLayout;
    choose->addStretch();
    choose->addWidget(all);
    choose->addWidget(none);
    // The All and None buttons take the row below the last grid row, across both columns.
    groupsLayout->addLayout(choose, GroupRows, 0, 1, 2);
    // Each box fires its own toggled signal, so updateButtons runs once per box that changes.
    const auto checkAll = [this](bool checked) {
        for (QCheckBox* box : FGroups)
            box->setChecked(checked);
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(false); });
    top->addWidget(groups);

    auto* saveRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(tr("名称："), this);
    FName = new QLineEdit(this);
    FName->setObjectName(QStringLiteral("edtPresetName"));
    nameLabel->setBuddy(FName);
    FSave = new QPushButton(this);
    FSave->setObjectName(QStringLiteral("btnPresetSave"));
    saveRow->addWidget(nameLabel);
    saveRow->addWidget(FName, 1);
    saveRow->addWidget(FSave);
    layout->addLayout(saveRow);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lblPresetStatus"));
    FStatus->setWordWrap(true);
    // Plain text shows preset names and store error messages literally, never as rich text.
    FStatus->setTextFormat(Qt::PlainText);
    layout->addWidget(FStatus);

    auto* buttons = new QDialogButtonBox(this);
    // Apply has the accept role, but the box's accepted signal is never connected. The dialog
    // therefore only closes through apply(), after its check.
    FApply = buttons->addButton(tr("应用到窗口"), QDialogButtonBox::AcceptRole);
    FApply->setObjectName(QStringLiteral("btnPresetApply"));
    QPushButton* close = buttons->addButton(translated(CloseCaption), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnPresetClose"));
    layout->addWidget(buttons);

    connect(FList, &QListWidget::itemSelectionChanged, this, &PresetDialog::selectionChanged);
    // A double-click applies the preset in the groups it sets.
    connect(FList, &QListWidget::itemDoubleClicked, this, &PresetDialog::apply);
    connect(FName, &QLineEdit::textChanged, this, &PresetDialog::updateButtons);
    // Enter saves while the name is being typed, and applies elsewhere.
    FName->installEventFilter(this);
    connect(FSave, &QPushButton::clicked, this, &PresetDialog::save);
    connect(FApply, &QPushButton::clicked, this, &PresetDialog::apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(import, &QPushButton::clicked, this, &PresetDialog::importPreset);
    connect(FExport, &QPushButton::clicked, this, &PresetDialog::exportPreset);
    connect(FRemove, &QPushButton::clicked, this, &PresetDialog::removePreset);

    resize(640, 400);
    // An empty selection clears the status and sets the buttons before the hint below may replace
    // that status.
    fillList({});
    if (FList->count() == 0) {
        showStatus(tr("还没有预设：勾选参数组，输入名称，把窗口中的这些参数保存为预设。"));
        FName->setFocus();
    } else {
        FList->setFocus();
    }
}

bool PresetDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Making one push button the dialog's default unsets the other, so Enter reaches exactly one
    // of Save and Apply.
    if (watched == FName && event->type() == QEvent::FocusIn)
        FSave->setDefault(true);
    else if (watched == FName && event->type() == QEvent::FocusOut)
        FApply->setDefault(true);
    // The filter only watches focus and never swallows an event.
    return QDialog::eventFilter(watched, event);
}

PresetGroups PresetDialog::checkedGroups() const
{
    PresetGroups groups;
    for (int g = 0; g < ParamGroupCount; ++g)
        groups.set(size_t(g), FGroups[size_t(g)]->isChecked());
    return groups;
}

QString PresetDialog::status() const
{
    return FStatus->text();
}

void PresetDialog::select(const QString& name)
{
    // The match is exact and case-sensitive; a name not in the list clears the selection.
    const QList<QListWidgetItem*> found = FList->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        FList->clearSelection();
    else
        FList->setCurrentItem(found.first());
}

QString PresetDialog::selectedName() const
{
    const QList<QListWidgetItem*> selected = FList->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void PresetDialog::fillList(const QString& selected)
{
    {
        // Blocking keeps the clear and the refill from running selectionChanged on a half-built
        // list.
        const QSignalBlocker blocker(FList);
        FList->clear();
        FList->addItems(FStore.names());
    }
    select(selected);
    // Called directly too, because select may emit nothing when the selection does not change. The
    // dialog then still reloads the preset and refreshes the buttons.
    selectionChanged();
}

void PresetDialog::selectionChanged()
{
    // Reset first, so that every early return leaves no stale preset and Apply disabled.
    FSelected.reset();
    const QString name = selectedName();
    // With nothing selected, the typed name and the checks are left as they are.
    if (name.isEmpty()) {
        showStatus({});
        updateButtons();
        return;
    }
    // This sets the name box, and its textChanged also runs updateButtons, so Save now offers to
    // replace.
    FName->setText(name);
    Expected<Preset> preset = FStore.load(name);
    if (!preset) {
        // An unreadable preset leaves FSelected empty: Apply stays disabled, while Export and
        // Remove stay enabled for the selected name.
        showStatus(tr("预设“%1”不能读取：%2").arg(name, preset.error().message), true);
        updateButtons();
        return;
    }
    FSelected = std::move(*preset);
    const PresetGroups groups = FSelected->groups();
    QStringList captions;
    for (int g = 0; g < ParamGroupCount; ++g) {
        FGroups[size_t(g)]->setChecked(groups.test(size_t(g)));
        if (groups.test(size_t(g)))
            captions << paramGroups()[size_t(g)].boxText();
    }
    int count = 0;
    // Only parameters the preset actually holds are counted; an empty optional is one it leaves
    // out.
    for (const std::optional<ParamValue>& value : FSelected->values)
        count += value ? 1 : 0;
    showStatus(
        count == 0
            ? tr("预设“%1”不含任何参数。").arg(name)
            : tr("预设“%1”含 %2 个参数：%3。").arg(name).arg(count).arg(captions.join(tr("、"))));
    updateButtons();
}

void PresetDialog::updateButtons()
{
    const QString name = FName->text();
    // A kept name that differs only in case still counts, so the button offers a replacement.
    const bool replaces = !keptSpelling(FStore.names(), name).isEmpty();
    FSave->setText(replaces ? tr("替换预设") : tr("保存为预设"));
    const PresetGroups checked = checkedGroups();
    FSave->setEnabled(!name.trimmed().isEmpty() && checked.any());
    // Apply needs a loaded preset that shares at least one checked group: a preset setting groups
    // 0 and 2 with only group 1 checked cannot be applied.
    FApply->setEnabled(FSelected && (checked & FSelected->groups()).any());
    const bool selected = !selectedName().isEmpty();
    FExport->setEnabled(selected);
    FRemove->setEnabled(selected);
}

void PresetDialog::showStatus(const QString& text, bool fault)
{
    FStatus->setText(text);
    // The colour starts from the dialog's palette each time, so a normal message undoes the maroon
    // of an earlier fault.
    QPalette palette = this->palette();
    if (fault)
        palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    FStatus->setPalette(palette);
}

void PresetDialog::save()
{
    // The guard repeats updateButtons' rule for any path that reaches save.
    if (!FSave->isEnabled())
        return;
    const QString typed = FName->text();
    const QString kept = keptSpelling(FStore.names(), typed);
    // A name that matches a kept one but for case takes the kept spelling, so it replaces that
    // preset instead of adding a second one beside it.
    const QString name = kept.isEmpty() ? typed : kept;
    // FCalls.current takes the window's parameters in the checked groups. On failure the list and
    // selection are left unchanged.
    if (const Expected<> saved = FStore.save(name, FCalls.current(checkedGroups())); !saved) {
        showStatus(tr("预设没有保存：%1").arg(saved.error().message), true);
        return;
    }
    // Reselecting reloads the saved preset and resets the checks to its groups; the message below
    // then replaces the status selectionChanged set.
    fillList(name);
    showStatus(tr("已把窗口中的参数保存为预设“%1”。").arg(name));
}

void PresetDialog::apply()
{
    if (!FApply->isEnabled())
        return;
    // FSelected is set whenever Apply is enabled, which the guard above checks; accept() then
    // closes the dialog as accepted.
    FCalls.apply(selectedName(), *FSelected, checkedGroups());
    accept();
}

void PresetDialog::importPreset()
{
    const QString path = FQuestions.importPath(this);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    // completeBaseName drops only the last suffix, so a file named "home.office.ini" is imported
    // as "home.office".
    QString name = QFileInfo(path).completeBaseName();
    if (const QString wrong = PresetStore::nameProblem(name); !wrong.isEmpty()) {
        showStatus(tr("“%1”没有导入：%2").arg(fileName, wrong), true);
        return;
    }
    // On a case-insensitive clash the user is asked first; a "no" returns without touching the
    // status, and a "yes" keeps the existing spelling.
    if (const QString kept = keptSpelling(FStore.names(), name); !kept.isEmpty()) {
        if (!FQuestions.confirm(this,
                                tr("已有名为“%1”的预设。用“%2”替换它吗？").arg(kept, fileName)))
            return;
        name = kept;
    }
    if (const Expected<> imported = FStore.importFile(path, name); !imported) {
        showStatus(tr("“%1”没有导入：%2").arg(fileName, imported.error().message), true);
        return;
    }
    // The imported preset is selected, so its groups and contents show at once.
    fillList(name);
    showStatus(tr("已导入预设“%1”。").arg(name));
}

void PresetDialog::exportPreset()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // The selected name is passed so the path question can propose it.
    const QString path = FQuestions.exportPath(this, name);
    if (path.isEmpty())
        return;
    if (const Expected<> exported = FStore.exportFile(name, path); !exported) {
        showStatus(tr("预设“%1”没有导出：%2").arg(name, exported.error().message), true);
        return;
    }
    showStatus(tr("预设“%1”已导出到“%2”。").arg(name, QDir::toNativeSeparators(path)));
}

void PresetDialog::removePreset()
{
    const QString name = selectedName();
    // The confirmation is only asked when a preset is selected.
    if (name.isEmpty() || !FQuestions.confirm(this, tr("删除预设“%1”吗？").arg(name)))
        return;
    if (const Expected<> removed = FStore.remove(name); !removed) {
        showStatus(tr("预设“%1”没有删除：%2").arg(name, removed.error().message), true);
        return;
    }
    // The name is cleared so Save no longer offers the removed name. fillList({}) then selects
    // nothing, which empties the status before the removal message is shown.
    FName->clear();
    fillList({});
    showStatus(tr("已删除预设“%1”。").arg(name));
}

} // namespace hmk
