#pragma once

// Dialogs for window tests: answers are queued in advance, and every request
// is recorded so a test can check what the user would have seen.

#include "Dialogs.h"

#include <QList>
#include <QStringList>
#include <algorithm>

namespace hmk {

class ScriptedDialogs : public Dialogs
{
public:
    // Next answers, taken first in first out. An empty queue answers like a
    // user who cancels (an empty file name) or keeps the start-up default (0).
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<int> startupAnswers;
    // The start-up choice when a recovery is offered; an empty queue takes
    // the start-up default (0).
    QList<int> recoveryAnswers;
    // The picture import: an empty queue answers like a user who takes the
    // dialog's defaults (the plain import); nullopt cancels.
    QList<std::optional<PictureOptions>> pictureAnswers;
    // Compare: the source (an empty queue cancels) and the rows to take
    // (an empty queue closes the dialog).
    QList<int> compareAnswers;
    QList<QList<int>> differenceAnswers;
    // The history dialog: an empty queue closes it.
    QList<HistoryChoice> historyAnswers;

    // What was asked and shown, in order.
    QStringList openFilters;
    QStringList saveFilters;
    QStringList saveSuffixes;
    QStringList messages;
    int startupAsked = 0;
    QStringList recoveriesOffered;
    QList<QImage> picturesShown;
    int compareAsked = 0;
    bool diskFileOffered = false;
    struct DifferencesShown
    {
        QString title;
        QString note;
        QList<DifferenceRow> rows;
    };
    QList<DifferencesShown> differencesShown;
    struct HistoryShown
    {
        QString file;
        QList<HistoryRow> rows;
    };
    QList<HistoryShown> historyShown;
    // The batch build: each answer is checked, and written when its rows
    // are all good and `confirm` is set; an empty queue cancels.
    struct BatchAnswer
    {
        BatchRequest request;
        bool confirm = true;
    };
    QList<BatchAnswer> batchAnswers;
    QList<QList<BatchRow>> batchRowsShown;
    QStringList batchErrors; // what writing gave back
    // The presets dialog: each script is what the user does in one opening
    // of it, with the store it lists; an empty queue closes it at once.
    using PresetScript = std::function<void(const PresetStore&, const PresetCalls&)>;
    QList<PresetScript> presetScripts;
    QStringList presetFoldersShown;

    QString openFile(QWidget*, const QString& filter) override
    {
        openFilters << filter;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }

    QString saveFile(QWidget*, const QString& filter, const QString& defaultSuffix) override
    {
        saveFilters << filter;
        saveSuffixes << defaultSuffix;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

    void message(QWidget*, const QString& text) override { messages << text; }

    int startupChoice(QWidget*) override
    {
        ++startupAsked;
        return startupAnswers.isEmpty() ? 0 : startupAnswers.takeFirst();
    }

    int recoveryChoice(QWidget*, const QString& recovery) override
    {
        recoveriesOffered << recovery;
        return recoveryAnswers.isEmpty() ? 0 : recoveryAnswers.takeFirst();
    }

    std::optional<PictureOptions> pictureOptions(QWidget*, const QImage& picture) override
    {
        picturesShown << picture;
        return pictureAnswers.isEmpty() ? PictureOptions{} : pictureAnswers.takeFirst();
    }

    int compareSource(QWidget*, bool diskFile) override
    {
        ++compareAsked;
        diskFileOffered = diskFile;
        return compareAnswers.isEmpty() ? CompareCancelled : compareAnswers.takeFirst();
    }

    QList<int> chooseDifferences(QWidget*, const QString& title, const QString& note,
                                 const QList<DifferenceRow>& rows) override
    {
        differencesShown.append({title, note, rows});
        return differenceAnswers.isEmpty() ? QList<int>{} : differenceAnswers.takeFirst();
    }

    HistoryChoice chooseHistoryVersion(QWidget*, const QString& file,
                                       const QList<HistoryRow>& rows) override
    {
        historyShown.append({file, rows});
        return historyAnswers.isEmpty() ? HistoryChoice{} : historyAnswers.takeFirst();
    }

    bool batchBuild(QWidget*, const BatchCheck& check, const BatchWrite& write) override
    {
        if (batchAnswers.isEmpty())
            return false;
        const BatchAnswer answer = batchAnswers.takeFirst();
        const QList<BatchRow> rows = check(answer.request);
        batchRowsShown << rows;
        const bool good = std::all_of(rows.begin(), rows.end(),
                                      [](const BatchRow& row) { return row.message.isEmpty(); });
        if (!good || !answer.confirm)
            return false;
        const Expected<> written = write({});
        if (!written)
            batchErrors << written.error().message;
        return bool(written);
    }

    void managePresets(QWidget*, const PresetStore& store, const PresetCalls& calls) override
    {
        presetFoldersShown << store.folder();
        if (!presetScripts.isEmpty())
            presetScripts.takeFirst()(store, calls);
    }
};

} // namespace hmk
