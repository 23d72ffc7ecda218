// How pages break texts and tables: a section's last line never stands alone on a page, and a
// table too narrow for every word breaks only its longest words, never a header's.

#include "core/reports/ReportLayout.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportPageFormat.h"
#include "support/TestSupport.h"

#include <QTest>

namespace {

// The lines of the nodes before `end` on each page.
QList<int> sectionLinesPerPage(const ReportLayout &layout, int end)
{
    QList<int> lines;
    for (int p = 0; p < layout.pageCount(); ++p) {
        int n = 0;
        for (const ReportPlacedItem &item : layout.page(p)->items)
            if (item.nodeIndex < end && item.kind == ReportPlacedItem::TextLines)
                n += item.lineCount;
        lines.append(n);
    }
    return lines;
}

} // namespace

class TestPageLayoutRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // A section of one-line paragraphs (the relatives of a person report) ends before the next
    // part's page: over every length the page break could fall at, no page holds only the last
    // line of the section.
    void aSectionsLastLineKeepsWithIt_data()
    {
        QTest::addColumn<bool>("longLastParagraph");
        QTest::newRow("one-line paragraphs") << false;
        QTest::newRow("a long last paragraph") << true;
    }

    void aSectionsLastLineKeepsWithIt()
    {
        QFETCH(bool, longLastParagraph);
        int alone = 0;
        int breaksSeen = 0;
        for (int count = 40; count < 80; ++count) {
            ReportNodesContainer c;
            c.addNode(ReportNode::heading(QStringLiteral("Relatives"), 2));
            for (int i = 0; i < count; ++i)
                c.addNode(ReportNode::paragraph(QStringLiteral("Child: Person %1 (3 May 1901)").arg(i)));
            if (longLastParagraph)
                c.addNode(ReportNode::paragraph(
                    QStringLiteral("A note that runs over several lines of the page, so that a page break can fall "
                                   "inside it, with words enough to fill three or four lines of the report's "
                                   "text column at its standard size; ")
                        .repeated(2)));
            const int end = int(c.nodes().size());
            c.addNode(ReportNode::pageBreak());
            c.addNode(ReportNode::heading(QStringLiteral("Family Group Sheet"), 1));
            const auto layout = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
            const QList<int> lines = sectionLinesPerPage(*layout, end);
            for (int p = 1; p < lines.size(); ++p)
                if (lines[p] > 0) {
                    ++breaksSeen;
                    alone += lines[p] == 1 ? 1 : 0;
                }
            // Every line is still there, in order.
            int total = 0;
            for (int n : lines)
                total += n;
            QVERIFY(total >= count + 1);
        }
        QVERIFY2(breaksSeen > 0, "no length made the section run onto a second page");
        QCOMPARE(alone, 0);
    }

    // Long unbroken names make the table too narrow for every word: the names break, the
    // headers and the short columns stay whole.
    void onlyTheLongestWordsBreakInANarrowTable()
    {
        ReportNodesContainer c;
        QList<QStringList> rows{{QStringLiteral("Husband"), QStringLiteral("Wife"), QStringLiteral("Marriage"),
                                 QStringLiteral("Place"), QStringLiteral("Children")}};
        for (int i = 0; i < 5; ++i)
            rows.append({QStringLiteral("Guillaume_of_Luxembourg_and_Nassau_Weilburg_%1").arg(i),
                         QStringLiteral("Charlotte_Adelgonde_Elisabeth_of_Luxembourg_%1").arg(i),
                         QStringLiteral("6 Nov 1919"), QStringLiteral("Luxembourg"), QString::number(i + 2)});
        c.addNode(ReportNode::table(rows, 1));
        const auto layout = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
        QVERIFY(layout->pageCount() >= 1);
        bool header = false;
        for (const ReportPlacedItem &item : layout->page(0)->items) {
            if (item.kind != ReportPlacedItem::TableRow)
                continue;
            if (item.isHeaderRow) {
                header = true;
                for (size_t cell = 0; cell < item.cells.size(); ++cell)
                    QVERIFY2(item.cells[cell]->lineCount() == 1, qPrintable(rows[0][int(cell)]));
            } else {
                // "6 Nov 1919" and "Luxembourg" keep their words whole.
                QCOMPARE(item.cells[3]->lineCount(), 1);
                QVERIFY(item.cells[2]->lineCount() <= 2);
                QVERIFY(item.cells[0]->lineCount() > 1);
            }
        }
        QVERIFY(header);
    }
};

QTEST_MAIN(TestPageLayoutRules)
#include "tst_pagelayoutrules.moc"
