// hkftool draws a title with the fonts the system has: on Windows the
// installed faces themselves (under Wine, what the prefix maps 宋体 and 黑体
// to), elsewhere their free stand-ins. Checked by what a title must look like
// whatever draws it, not by the pixels of one font: a two-character title is
// two different glyphs side by side, 16 columns each, inside its 16-row band,
// and the face name is stored as given.

#include "ToolProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace hmk;

namespace {

// The ink of a screen as `dump --json` gives it: 32 rows of 192 '#' or '.'.
struct Ink
{
    QStringList rows;
    int left = 192, right = -1, top = 32, bottom = -1;

    explicit Ink(const QStringList& screen) : rows(screen)
    {
        for (int y = 0; y < rows.size(); ++y) {
            for (int x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] != QLatin1Char('#'))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    bool blank() const { return right < 0; }

    // The 16 x 16 cell from column `x`, row `y`.
    QString cell(int x, int y) const
    {
        QString text;
        for (int r = y; r < y + 16; ++r)
            text += rows.value(r).mid(x, 16);
        return text;
    }
};

} // namespace

class TestHkftoolFonts : public QObject
{
    Q_OBJECT

private slots:
    void titleDrawnInItsFace_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("宋体") << QStringLiteral("宋体");
        QTest::newRow("黑体") << QStringLiteral("黑体");
        QTest::newRow("SimSun") << QStringLiteral("SimSun");
    }

    void titleDrawnInItsFace()
    {
        QFETCH(QString, face);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString image = dir.filePath(QStringLiteral("titled.hkf"));
        const Run built =
            hkftool({"build", "-o", image, "--set", "UseDefaultScreen=0", "--set", "MainTitle=切割",
                     "--set", "MainTitleFont=" + face, "--set", "SubTitle="});
        QVERIFY2(built.status == 0, qPrintable(built.err));
        const Run dumped = hkftool({"dump", image, "--json"});
        QVERIFY2(dumped.status == 0, qPrintable(dumped.err));
        const QJsonObject screen =
            QJsonDocument::fromJson(dumped.out.toUtf8()).object().value("bootScreen").toObject();
        QCOMPARE(screen.value("Logo1FontName").toString(), face);

        QStringList rows;
        for (const QJsonValue row : screen.value("LogoPixelFonts").toArray())
            rows << row.toString();
        QCOMPARE(rows.size(), 32);
        const Ink ink(rows);
        QVERIFY2(!ink.blank(), "the title is not drawn");
        // Two full-width characters: at most 32 columns, in one band of 16
        // rows (the main title's, the upper one).
        QVERIFY2(ink.right - ink.left < 32, qPrintable(QString::number(ink.right - ink.left + 1)));
        QVERIFY2(ink.right - ink.left >= 20, qPrintable(QString::number(ink.right - ink.left + 1)));
        QVERIFY2(ink.top >= 0 && ink.bottom < 16, qPrintable(rows.join(QLatin1Char('\n'))));
        // Two glyphs, not the same box twice: a font without the characters
        // draws one "missing" box for each.
        const int x = ink.left + (ink.right - ink.left + 1 - 32) / 2;
        const QString first = Ink(rows).cell(std::max(0, x), 0);
        const QString second = Ink(rows).cell(std::max(0, x) + 16, 0);
        QVERIFY2(first.contains(QLatin1Char('#')) && second.contains(QLatin1Char('#')),
                 qPrintable(rows.join(QLatin1Char('\n'))));
        QVERIFY2(first != second, qPrintable(rows.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestHkftoolFonts)
#include "tst_hkftoolfonts.moc"
