#pragma once

// The presets dialog: the presets the user keeps, listed by name, and the
// parameter groups to save or apply. Selecting a preset checks the groups
// it sets; unchecking some (the network, say) applies the rest. Saving
// takes the window's parameters in the checked groups under the name given,
// replacing a preset of that name only when the button says so. Applying
// hands the preset to the window, which makes it one step, and closes.
// Import, export and removal ask for their file or confirmation through
// `Questions`, so that tests answer them.

#include "Dialogs.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hmk {

class PresetDialog : public QDialog
{
    Q_OBJECT
public:
    struct Questions
    {
        // A preset file to import; empty when cancelled.
        std::function<QString(QWidget* parent)> importPath;
        // Where to export the preset `name`; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& name)> exportPath;
        // A yes-or-no question.
        std::function<bool(QWidget* parent, const QString& question)> confirm;
    };

    PresetDialog(const PresetStore& store, Dialogs::PresetCalls calls, Questions questions,
                 QWidget* parent = nullptr);

    QListWidget* list() const { return FList; }
    QLineEdit* nameEdit() const { return FName; }
    QCheckBox* groupBox(int group) const { return FGroups[size_t(group)]; }
    PresetGroups checkedGroups() const;
    QString status() const;
    // Selects the kept preset `name`, as a click on it does.
    void select(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(const QString& selected);
    void selectionChanged();
    void updateButtons();
    void showStatus(const QString& text, bool fault = false);
    QString selectedName() const;

    void save();
    void apply();
    void importPreset();
    void exportPreset();
    void removePreset();

    const PresetStore& FStore;
    Dialogs::PresetCalls FCalls;
    Questions FQuestions;
    // The selected preset as read; nothing when none is selected or it
    // cannot be read.
    std::optional<Preset> FSelected;

    QListWidget* FList;
    QLineEdit* FName;
    std::array<QCheckBox*, ParamGroupCount> FGroups{};
    QLabel* FStatus;
    QPushButton* FSave;
    QPushButton* FApply;
    QPushButton* FExport;
    QPushButton* FRemove;
};

} // namespace hmk
