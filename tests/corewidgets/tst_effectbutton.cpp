/*
 * Drives EffectButton through a table of titles and checks the lines it reports, with no window
 * shown. Each row sets title and line limit, then sizes the button from the same 12 point medium
 * font the checks measure with. The shown lines are compared with the row, and the title's
 * rectangle with the line height and the icon's place.
 */
#include "support/TestSupport.h"

#include "corewidgets/EffectButton.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QApplication>

// The button's title wraps onto a second line before it is cut.
class TestEffectButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleLines_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<QStringList>("lines"); // "…" at the end: that line is elided
        QTest::newRow("fits") << "Search" << 2 << QStringList{"Search"};
        QTest::newRow("two words, two lines")
            << "Research Assistant" << 2 << QStringList{"Research", "Assistant"};
        QTest::newRow("three words") << "Family Tree Information" << 2
                                     << QStringList{"Family Tree", "Information"};
        QTest::newRow("too long for two lines")
            << "Family Tree Information Overview And More" << 2
            << QStringList{"Family Tree", "Information…"};
        QTest::newRow("one line only") << "Research Assistant" << 1 << QStringList{"Research…"};
        // A single word has no place to wrap, so one elided line is expected although two are
        // allowed.
        QTest::newRow("one long word") << "Genealogicalresearch" << 2 << QStringList{"Genealogi…"};
    }
    void titleLines()
    {
        QFETCH(QString, title);
        QFETCH(int, maximumLines);
        QFETCH(QStringList, lines);
        EffectButton button;
        button.setTitleFontSize(12);
        // Zero insets keep the width computed below from being narrowed by them.
        button.setXContentInsets(0);
        button.setTitle(title);
        button.setTitleMaximumNumberOfLines(maximumLines);
        // As wide as "Family Tree" but narrower than "Family Tree Information".
        const QFontMetricsF metrics(TQDrawing_FontHelper::systemFontOfSize(12, QFont::Medium));
        const int width = int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Family Tree ")))) + 2;
        button.resize(width, 140);
        const QStringList shown = button.displayedTitleLines();
        // Stops the test on a differing line count, so shown.at(i) stays in range in the loop.
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(metrics.horizontalAdvance(shown.at(i)) <= button.titleRect().width() + 0.5,
                     qPrintable(shown.at(i)));
            if (lines.at(i).endsWith(QChar(0x2026))) {
                QVERIFY2(shown.at(i).endsWith(QChar(0x2026)), qPrintable(shown.at(i)));
                // Only three leading characters and the ellipsis are compared: for "Information…"
                // any cut starting with "Inf" passes, since the exact cut depends on the font.
                QVERIFY2(shown.at(i).startsWith(lines.at(i).left(3)), qPrintable(shown.at(i)));
            } else {
                QCOMPARE(shown.at(i), lines.at(i));
            }
        }
        // A second line takes its height from the room above, not from the button's bounds.
        QVERIFY(button.titleRect().height() >= lines.size() * std::floor(metrics.height()));
        QVERIFY(button.iconRect().bottom() <= button.titleRect().top() + 0.5);
    }
};

ALR_TEST_MAIN(TestEffectButton)
#include "tst_effectbutton.moc"
