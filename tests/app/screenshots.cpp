// Pictures of the window for looking at: the start-up dialog, every page,
// the hint memo, the compare dialogs, the history dialog, the open menu with
// its recent files, an edit to undo, the start-up question with a recovery,
// the picture import and the report, in one language. Not a test; run under xvfb-run:
//     xvfb-run -a build/tests/app/hmk_screenshots en /tmp/shots

#include "BatchDialog.h"
#include "CompareDialog.h"
#include "ConfigMain.h"
#include "FileSelect.h"
#include "HistoryDialog.h"
#include "InterfaceTranslation.h"
#include "PageControl.h"
#include "PictureImportDialog.h"
#include "PresetDialog.h"
#include "RibbonBar.h"
#include "ScriptedDialogs.h"
#include "params/DocumentFixture.h"
#include "params/ParamCatalogue.h"
#include "params/ValueCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <cstdio>

using namespace hmk;

namespace {

QString outDir;

void save(QWidget& widget, const QString& name)
{
    QApplication::processEvents();
    const QString file = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(file))
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::optional<Language> language = languageFromOption(args.value(1));
    if (args.size() != 3 || !language) {
        std::fputs("usage: hmk_screenshots en|zh OUTDIR\n", stderr);
        return 2;
    }
    outDir = args[2];
    QDir().mkpath(outDir);
    QLocale::setDefault(QLocale::c());
    InterfaceTranslation translation(*language);

    int choice = 0;
    TfrmOpenFile startup(choice);
    startup.show();
    save(startup, QStringLiteral("startup"));
    startup.hide();

    ScriptedDialogs dialogs;
    TfrmConfig window(dialogs, QStringLiteral(HMK_BIN_DIR "/HMK725Config.ini"), QString(), nullptr,
                      *language);
    window.move(0, 0);
    window.show();
    for (int page = 0; page < window.pcMain()->pageCount(); ++page) {
        window.pcMain()->setActivePageIndex(page);
        save(window, QStringLiteral("page%1").arg(page));
    }
    window.pcMain()->setActivePageIndex(1);
    window.btnShowHintClick();
    save(window, QStringLiteral("hints"));
    window.btnShowHintClick();

    // The memo with a row's note, at the designed size and a wide window.
    window.btnViewClick();
    window.btnShowHintClick();
    if (auto* list = window.findChild<QTreeView*>(QStringLiteral("lvDesc")))
        list->setCurrentIndex(list->model()->index(0, 0, list->model()->index(1, 0)));
    save(window, QStringLiteral("hints-overview"));
    window.resize(1240, 760);
    save(window, QStringLiteral("hints-overview-wide"));
    window.resize(ClientWidth, ClientHeight);
    window.btnShowHintClick();

    // "只显示已修改" with nothing changed, then with the servo type, which
    // has no row of its own, and a parameter changed.
    if (auto* only = window.findChild<QCheckBox*>(QStringLiteral("cbOnlyChanged"))) {
        window.btnViewClick();
        only->setChecked(true);
        save(window, QStringLiteral("only-changed-none"));
        ParamValues changed = window.readControls();
        changed[paramIndex(*findParam(u"ServoType"))].choice = 2;
        changed[paramIndex(*findParam(u"PunchHeight"))].number = 4000;
        window.writeControls(changed);
        window.BuildOverview();
        save(window, QStringLiteral("only-changed"));
        only->setChecked(false);
        window.btnReadDefaultClick();
    }

    // The minimised ribbon, its commands in the navigation bar.
    if (auto* ribbon = window.findChild<RibbonBar*>()) {
        ribbon->setMinimized(true);
        save(window, QStringLiteral("ribbon-minimised"));
        ribbon->setMinimized(false);
        save(window, QStringLiteral("ribbon-restored"));
    }

    // A long fit warning under the device view.
    {
        BootScreenModel& boot = window.bootScreen();
        boot.setUseDefaultScreen(false);
        boot.setMainFontList(QStringLiteral("黑体"));
        boot.cbFontMainChange();
        boot.setSubFontList(QStringLiteral("黑体"));
        boot.cbFontSubChange();
        boot.setMainTitle(QStringLiteral("WMWMWMWMWMWMWMWMWMWMWMWM"));
        boot.setSubTitle(QStringLiteral("MWMWMWMWMWMWMWMWMWMWMWMW"));
        window.pcMain()->setActivePageIndex(pageIndex(Page::BootScreen));
        if (auto* device = window.findChild<QAbstractButton*>(QStringLiteral("rbDeviceView")))
            device->click();
        save(window, QStringLiteral("fit-warning"));
        window.btnReadDefaultClick();
    }

    // The real question of the compare command, closed once it is drawn.
    QtDialogs real;
    QTimer::singleShot(300, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            save(*box, QStringLiteral("compare-source"));
            box->close();
        }
    });
    real.compareSource(&window);

    // The differences from the factory values after three changes.
    ParamValues values = window.readControls();
    values[paramIndex(*findParam(u"PunchHeight"))].number = 50000;
    values[paramIndex(*findParam(u"FollowType"))].choice = 1;
    values[paramIndex(*findParam(u"NetEnable"))].choice = 0;
    window.writeControls(values);
    dialogs.compareAnswers << Dialogs::CompareFactory;
    window.btnCompareClick();
    if (!dialogs.differencesShown.isEmpty()) {
        const auto& shown = dialogs.differencesShown.constFirst();
        DifferencesDialog differences(shown.title, shown.note, shown.rows, &window);
        differences.show();
        save(differences, QStringLiteral("compare-differences"));
    }

    // The service report of the same document.
    dialogs.saveAnswers << QDir(outDir).filePath(QStringLiteral("report.pdf"));
    window.btnExportReportClick();

    // A file saved five times: its history, and the open menu listing it
    // beside a file that no longer exists.
    {
        QTemporaryDir dir;
        window.setUserSettings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("user.ini")),
                                                           QSettings::IniFormat));
        window.history() = FileHistory(dir.filePath(QStringLiteral("history")));
        const QString gone = dir.filePath(QStringLiteral("machine3.hkf"));
        const QString file = dir.filePath(QStringLiteral("machine7.hkf"));
        dialogs.saveAnswers << gone;
        window.btnSaveClick();
        QFile::remove(gone);
        for (int i = 0; i < 5; ++i) {
            values[paramIndex(*findParam(u"PunchHeight"))].number = 3000 + 500 * i;
            window.writeControls(values);
            dialogs.saveAnswers << file;
            window.btnSaveClick();
        }
        window.btnHistoryClick();
        if (!dialogs.historyShown.isEmpty()) {
            const auto& shown = dialogs.historyShown.constFirst();
            HistoryDialog history(shown.file, shown.rows, &window);
            history.show();
            save(history, QStringLiteral("history"));
        }
        if (auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuOpen"))) {
            emit menu->aboutToShow();
            menu->popup(window.mapToGlobal(QPoint(4, 90)));
            save(*menu, QStringLiteral("open-recent"));
            menu->hide();
        }
    }

    // An edit of the saved file: the undo button names it, the caption
    // carries the modified mark (written beside the picture: the window
    // frame that shows it is the desktop's, not part of the grab).
    {
        window.pcMain()->setActivePageIndex(pageIndex(Page::Technics));
        auto* edit = qobject_cast<QLineEdit*>(window.paramControl(*findParam(u"PunchHeight")));
        edit->setText(QStringLiteral("4.50"));
        emit edit->editingFinished();
        QApplication::processEvents();
        QPixmap shot = window.grab();
        if (auto* undo = window.findChild<QToolButton*>(QStringLiteral("btnUndo"))) {
            const QPoint at = undo->mapToGlobal(QPoint(undo->width() / 2, undo->height()));
            QToolTip::showText(at, undo->defaultAction()->toolTip(), undo);
            QApplication::processEvents();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->inherits("QTipLabel") && top->isVisible()) {
                    QPainter painter(&shot);
                    painter.drawPixmap(window.mapFromGlobal(top->pos()), top->grab());
                }
            }
            QToolTip::hideText();
        }
        shot.save(QDir(outDir).filePath(QStringLiteral("undo-modified.png")));
        QFile caption(QDir(outDir).filePath(QStringLiteral("undo-modified-caption.txt")));
        if (caption.open(QIODevice::WriteOnly))
            caption.write(QStringLiteral("%1\nmodified: %2\n")
                              .arg(window.windowTitle())
                              .arg(window.isWindowModified())
                              .toUtf8());
    }

    // The start-up question when a window left unsaved edits.
    {
        int recover = Dialogs::StartupRecover;
        TfrmOpenFile offer(recover, nullptr,
                           QStringLiteral("/home/service/machines/line7.hkf，2026-12-13 17:40:12"));
        offer.show();
        save(offer, QStringLiteral("startup-recovery"));
    }

    QImage picture(384, 64, QImage::Format_RGB32);
    picture.fill(Qt::white);
    PictureImportDialog import(picture, &window);
    import.show();
    save(import, QStringLiteral("picture-import"));

    // A grey ramp dithered by error diffusion, as a photo would be.
    QImage ramp(192, 32, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.setPixel(x, y, qRgb(x * 255 / 191, x * 255 / 191, x * 255 / 191));
    PictureImportDialog dithered(ramp, &window);
    dithered.show();
    dithered.findChild<QRadioButton*>(QStringLiteral("rbDiffusion"))->click();
    save(dithered, QStringLiteral("picture-import-dithered"));

    // The batch build with one bad row: nothing can be written yet.
    // The bad row's message is the one the check gives.
    ParamValue refused;
    const QString outside =
        checkParamValue(*findParam(u"PunchHeight"), QStringLiteral("99"), refused);
    BatchDialog batch(
        [outside](const Dialogs::BatchRequest& request) {
            const QString dir = request.outDir + QLatin1Char('/');
            return QList<Dialogs::BatchRow>{{2, dir + QStringLiteral("line7-a.hkf"), false, {}, {}},
                                            {3, {}, false, QStringLiteral("PunchHeight"), outside},
                                            {4, dir + QStringLiteral("line7-c.hkf"), true, {}, {}}};
        },
        [](const std::function<void(int, int)>&) { return Expected<>(); }, &window);
    batch.show();
    batch.setRequest({QStringLiteral("/home/service/machines/line7.csv"),
                      QStringLiteral("/home/service/machines/out"), false});
    save(batch, QStringLiteral("batch-error-row"));

    // The presets: one selected, its groups checked, ready to apply.
    {
        QTemporaryDir folder;
        const PresetStore store(folder.path());
        const Document document = window.document();
        (void)store.save(
            QStringLiteral("激光切割 A 型"),
            presetOf(document, test::groupsOf({"Technics", "Speed", "ORG", "Machine"})));
        (void)store.save(QStringLiteral("三号线 网络"),
                         presetOf(document, test::groupsOf({"Net"})));
        (void)store.save(QStringLiteral("不锈钢 3 mm"),
                         presetOf(document, test::groupsOf({"Technics"})));
        PresetDialog presets(store,
                             {[&](PresetGroups g) { return presetOf(document, g); },
                              [](const QString&, const Preset&, PresetGroups) {}},
                             {}, &window);
        presets.show();
        presets.select(QStringLiteral("激光切割 A 型"));
        save(presets, QStringLiteral("presets"));
    }
    return 0;
}
