/*
 * Checks the way of a report from its nodes to its output: nodes are stored and read back, laid
 * out on pages, and written as PDF, text, RTF and CSV. Some tests fill a ReportNodesContainer by
 * hand and hand it to ReportLayoutEngine or a writer; others put persons and families into a
 * ManagedObjectContext and let a report builder make the nodes. A ReportCreator joins both halves,
 * so its tests run the event loop until its callbacks have come. Each test makes its own data, and
 * they share just the small helpers in the unnamed namespaces. PDF text is read back with the
 * poppler tools, and those comparisons are skipped where the tools are missing.
 */
#include "core/reports/BaseListReportBuilder.h"
#include "core/reports/BaseReportBuilder.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportCreator.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/reports/ReportWriters.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsCreator.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCborMap>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QCborValue>
#include <QSignalSpy>

namespace {

// Every page of a layout, laid out one after the other.
std::vector<ReportPage> pagesOf(const ReportLayout &layout)
{
    std::vector<ReportPage> pages;
    // Pages are copied out of the pointers the layout returns, because the layout itself keeps
    // only a few pages at a time. The vector therefore holds the whole report in memory, which
    // suits the short reports of its callers.
    for (int i = 0; i < layout.pageCount(); ++i)
        pages.push_back(*layout.page(i));
    return pages;
}

} // namespace

// Qt Test runs the private slots as test functions; a slot whose name ends in _data is not a test
// but fills the table for the slot of the same name. A new test needs its declaration here,
// otherwise it is not run.
class TestReports : public QObject
{
    Q_OBJECT
private slots:
    void serializeRoundTrip();
    void badSerializedData_data();
    void badSerializedData();
    void tablesSplitWithRepeatedHeaders();
    void pageFormatChangeLaysOutAgain();
    void pagesAreLaidOutWhenAskedForWithFewKept_data();
    void pagesAreLaidOutWhenAskedForWithFewKept();
    void pagesSetAheadOrTakenAreThoseFound();
    void creatorShowsTheFirstPagesBeforeAllAreFound();
    void creatorShowsTheFirstRowsOfALongListUntilTheWholeIsMade();
    void tableCellsBreakOnlyWordsWiderThanTheirColumn_data();
    void tableCellsBreakOnlyWordsWiderThanTheirColumn();
    void pdfMarginsStayClearOfTheEdges_data();
    void pdfMarginsStayClearOfTheEdges();
    void aLongReportWrittenInRangesIsTheReportDrawnOnOneDevice();
    void aShortReportIsDrawnFromThePagesKeptWhereLaidOut();
    void divorceDeniedInTheFileIsNotShown();
    void rtfEscaping_data();
    void rtfEscaping();
    void csvFields_data();
    void csvFields();
    void writersOfSmallFixture();
    void creatorCallbacksInOrderAndCoalesced();
    void creatorCancelAndTeardownDuringBuild();
    void buildersOverFixture();
    void builderTableMakesOnlyKnownBuilders();
    void personReportEmbedsItsAncestorChart();
    void personReportDrawsPictures_data();
    void personReportDrawsPictures();
};

namespace {

// The three nodes get the indexes 0 to 2: a heading standing for a person, a paragraph with a bold
// and a plain run, and a table with one header row. Their texts hold braces, a backslash, quotes,
// markup, accents and a formula, the characters that the writers have to escape. The golden text
// and RTF files are compared with exactly this content, so a change here changes what those files
// must hold.
std::unique_ptr<ReportNodesContainer> fixtureContainer()
{
    auto owner = std::make_unique<ReportNodesContainer>();
    ReportNodesContainer &c = *owner;
    c.setTitle(QStringLiteral("Zoë {Brace}"));
    c.addNode(ReportNode::heading(QStringLiteral("Zoë {Brace} Müller")).representing(
        QStringLiteral("alr://db/Person/1"), QStringLiteral("Person")));
    c.addNode(ReportNode::paragraph(
        {{QStringLiteral("Said: "), true}, {QStringLiteral("\"hi\" \\par <b>x</b>")}}));
    c.addNode(ReportNode::table({{QStringLiteral("Event"), QStringLiteral("Value")},
                                 {QStringLiteral("Note"), QStringLiteral("=SUM(A1)")}},
                                1));
    return owner;
}

// Encodes a hand-made map as CBOR bytes, so that malformed reports can be built which the
// container's own serialize would have no reason to write.
QByteArray cbor(const QCborMap &map)
{
    return map.toCborValue().toCbor();
}

// A family of three in a context of its own: father, mother and one child, with a birth in 1900
// for the father only. The pointers refer to objects created through the context and are not
// deleted here, so they must not be used once the Tree is gone.
struct Tree
{
    ManagedObjectContext context;
    Person *father = nullptr;
    Person *mother = nullptr;
    Person *child = nullptr;
    Family *family = nullptr;
    Tree()
    {
        father = context.createNewPerson();
        father->setFirstName(QStringLiteral("Émile"));
        father->setLastName(QStringLiteral("Durand"));
        father->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
            ->setDate(QStringLiteral("1900"));
        mother = context.createNewPerson();
        mother->setFirstName(QStringLiteral("Anne"));
        mother->setLastName(QStringLiteral("Roy"));
        child = context.createNewPerson();
        child->setFirstName(QStringLiteral("Paul"));
        child->setLastName(QStringLiteral("Durand"));
        family = Family::createNewFamily(&context);
        family->setMan(father);
        family->setWoman(mother);
        family->addChildToFamily(child);
        // The changes are processed before a test puts a creator on the context, so that they are
        // not still pending when the test begins to count callbacks.
        context.processPendingChanges();
    }
};

} // namespace

void TestReports::serializeRoundTrip()
{
    QCOMPARE(ReportNodesContainer().nodesCount(), 0);
    auto owner = fixtureContainer();
    ReportNodesContainer &c = *owner;
    // With these two nodes the stored report has five kinds: heading, paragraph, table, spacer and
    // page break. Pictures and embedded charts go through the same round trip in the person report
    // tests, where a builder makes them.
    c.addNode(ReportNode::spacer(20));
    c.addNode(ReportNode::pageBreak());
    Error error;
    auto back = ReportNodesContainer::deserializeFromData(c.serialize(), &error);
    QVERIFY(error.isNull());
    QCOMPARE(back->title(), c.title());
    // The lists are compared with the nodes' own equality operator, so this check reaches as far
    // as that operator does. A new field of a node needs to take part in it to be covered here.
    QCOMPARE(back->nodes(), c.nodes());
    QCOMPARE(back->copy()->nodes(), c.nodes());
}

void TestReports::badSerializedData_data()
{
    QTest::addColumn<QByteArray>("data");
    // The keys of the outermost map. Apart from the first row, each row gets the map right and is
    // wrong in one point only, so a refusal can be put down to that point.
    const QString f = QStringLiteral("format"), v = QStringLiteral("version"),
                  n = QStringLiteral("nodes");
    const QString id = QStringLiteral("ArborloreReport");
    QTest::newRow("garbage") << QByteArray("not cbor at all");
    // A well-formed map with a known version, refused for its format name alone: data of another
    // kind of document must not be read as an empty report.
    QTest::newRow("other format") << cbor({{f, QStringLiteral("Chart")}, {v, 1}, {n, QCborArray()}});
    // The version is higher than the 1 used in the other rows. The node list is empty and so gives
    // no ground for refusal; the version number has to be checked by itself.
    QTest::newRow("future version") << cbor({{f, id}, {v, 99}, {n, QCborArray()}});
    QTest::newRow("unknown kind") << cbor({{f, id}, {v, 1}, {n, QCborArray{QCborMap{{"k", 42}}}}});
    // The table has one row but claims five header rows. Code that skips the headers counts on the
    // number lying within the rows, so such a table has to be turned away when it is read.
    QTest::newRow("table with header beyond rows")
        << cbor({{f, id}, {v, 1},
                 {n, QCborArray{QCborMap{{"k", 2}, {"rows", QCborArray{QCborArray{"a"}}}, {"h", 5}}}}});
    // The cell holds the number 7 where a string is expected. The data is to be refused, not read
    // with an empty or converted cell.
    QTest::newRow("table cell not text")
        << cbor({{f, id}, {v, 1}, {n, QCborArray{QCborMap{{"k", 2}, {"rows", QCborArray{QCborArray{7}}}}}}});
    // The node names an object by its identifier but lacks the name of the object's entity. A
    // reference needs both, as representing() takes both when the fixture sets one.
    QTest::newRow("reference without entity")
        << cbor({{f, id}, {v, 1},
                 {n, QCborArray{QCborMap{{"k", 1}, {"r", QCborArray()}, {"id", "alr://x/Person/1"}}}}});
}

void TestReports::badSerializedData()
{
    QFETCH(QByteArray, data);
    Error error;
    auto container = ReportNodesContainer::deserializeFromData(data, &error);
    // Refused data still gives a container, not a null pointer, so a caller may use the result
    // without testing it. What marks the failure is the error, and no nodes that were read before
    // the fault may remain in the container.
    QVERIFY(container);
    QCOMPARE(container->nodesCount(), 0);
    QVERIFY(!error.isNull());
}

void TestReports::tablesSplitWithRepeatedHeaders()
{
    ReportNodesContainer c;
    // Row 0 is the header, so the table ends up with 301 rows, of which 300 are data. The table
    // node is told of the header by its count of 1.
    QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Date")}};
    for (int i = 0; i < 300; ++i)
        rows.append({QStringLiteral("Person %1").arg(i), QStringLiteral("1900")});
    c.addNode(ReportNode::heading(QStringLiteral("List")));
    c.addNode(ReportNode::table(rows, 1));
    auto layout = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
    QVERIFY(layout->pageCount() > 2);
    int dataRows = 0;
    const QRectF content = ReportPageFormat().contentRect();
    // The header counter starts again on each page while the data counter runs on through the
    // report. A row that was lost at a page end, or placed on both pages, would show in the total
    // of 300.
    for (const ReportPage &page : pagesOf(*layout)) {
        int headers = 0;
        for (const ReportPlacedItem &item : page.items) {
            // Half a point of tolerance takes up rounding in the sums of row heights; anything
            // more means that an item runs into the bottom margin.
            QVERIFY(item.rect.bottom() <= content.bottom() + 0.5);
            if (item.kind == ReportPlacedItem::TableRow)
                (item.isHeaderRow ? headers : dataRows) += 1;
        }
        // Exactly one header is right for the first page too, where the heading stands above the
        // table. Since the table is the last node, there is no page without a part of it.
        QCOMPARE(headers, 1);
    }
    QCOMPARE(dataRows, 300);
    // Hit test: the heading on the first page is node 0.
    const ReportPlacedItem first = layout->page(0)->items.front();
    // The centre of the item's rectangle is used because points on its edge could belong to a
    // neighbour. The item was copied from the page, so it does not depend on how long the layout
    // keeps that page.
    QCOMPARE(layout->nodeIndexAtPoint(0, first.rect.center()), 0);
    // The point lies in the margin, close to the corner of the paper, where no node is placed. A
    // miss is reported as -1, which cannot be mistaken for node 0.
    QCOMPARE(layout->nodeIndexAtPoint(0, QPointF(1, 1)), -1);
}

namespace {

// What a placed item shows, to compare a page laid out twice.
QString describe(const ReportPlacedItem &item)
{
    QString text = QStringLiteral("%1 %2 %3,%4,%5,%6 %7+%8")
                       .arg(int(item.kind))
                       .arg(item.nodeIndex)
                       .arg(item.rect.x())
                       .arg(item.rect.y())
                       .arg(item.rect.width())
                       .arg(item.rect.height())
                       .arg(item.firstLine)
                       .arg(item.lineCount);
    // Only some items have a text of their own, and the pointer is null for the rest. Table rows
    // carry their texts in the cells, which are added below with a bar before each, so that moving
    // a word from one cell to the next changes the description.
    if (item.text)
        text += QLatin1Char(' ') + item.text->text;
    for (const auto &cell : item.cells)
        text += QLatin1Char('|') + cell->text;
    return text;
}

QStringList describe(const ReportPage &page)
{
    // The descriptions keep the order of the items on the page, so two pages with the same items
    // in a different order are taken as different.
    QStringList items;
    for (const ReportPlacedItem &item : page.items)
        items << describe(item);
    return items;
}

} // namespace

void TestReports::pagesAreLaidOutWhenAskedForWithFewKept_data()
{
    // The word chooses the branch that fills the container. The three contents end their pages in
    // different ways: between table rows, between lines of a text, and at headings or forced
    // breaks.
    QTest::addColumn<QString>("content");
    QTest::newRow("one long table") << QStringLiteral("table");
    QTest::newRow("paragraphs running over pages") << QStringLiteral("paragraphs");
    QTest::newRow("headings, tables and page breaks") << QStringLiteral("mixed");
}

void TestReports::pagesAreLaidOutWhenAskedForWithFewKept()
{
    QFETCH(QString, content);
    ReportNodesContainer c;
    // The phrase has 39 characters, so 60 repetitions give 2340. A paragraph of that length takes
    // many lines, and with 150 of them some are bound to be split between two pages.
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur ").repeated(60);
    int tableRows = 0;
    if (content == QLatin1String("table")) {
        QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Born")}};
        // The years run from 1800 to 1999 and then begin again, but each name has its own number.
        // Two pages of the table therefore differ in their descriptions, and handing out the wrong
        // page would be noticed.
        for (int i = 0; i < 4000; ++i)
            rows.append({QStringLiteral("Person %1").arg(i), QString::number(1800 + i % 200)});
        tableRows = 4000;
        c.addNode(ReportNode::table(rows, 1));
    } else if (content == QLatin1String("paragraphs")) {
        for (int i = 0; i < 150; ++i)
            c.addNode(ReportNode::paragraph(QStringLiteral("%1 ").arg(i) + words));
    } else {
        // Sixty parts with heading levels 1, 2, 3 in turn and 30 data rows each, 1800 rows in all.
        // A page break follows each fourth part, for i = 3, 7 and so on up to 59.
        for (int i = 0; i < 60; ++i) {
            c.addNode(ReportNode::heading(QStringLiteral("Part %1").arg(i), 1 + i % 3));
            c.addNode(ReportNode::paragraph(words));
            QList<QStringList> rows{{QStringLiteral("Event"), QStringLiteral("Date")}};
            for (int r = 0; r < 30; ++r)
                rows.append({QStringLiteral("Event %1.%2").arg(i).arg(r), QStringLiteral("1900")});
            tableRows += 30;
            c.addNode(ReportNode::table(rows, 1));
            // As 59 % 4 is 3, the very last node is a page break. Together with the check further
            // down that no page is empty, this requires that a break at the end does not open a
            // page with nothing on it.
            if (i % 4 == 3)
                c.addNode(ReportNode::pageBreak());
        }
    }
    const auto layout = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
    QVERIFY(layout->isComplete());
    const int pages = layout->pageCount();
    // With more than four times as many pages as the layout keeps, most pages must have been given
    // up by the time the loop below ends. With a shorter report the later check on pages laid out
    // again would show nothing.
    QVERIFY2(pages > 4 * ReportLayout::PageCacheSize, qPrintable(QString::number(pages)));
    // The number of pages is known at this point although no page is kept: finding where pages
    // begin is separate from holding their items.
    QCOMPARE(layout->keptPageCount(), 0);

    // Paged through from first to last: never more than the kept pages at a time; every table
    // row once, every line of every text once and in order.
    const QRectF content_ = layout->content;
    // The first sight of each page is stored as a description, not as a pointer, so the later
    // comparison is between two texts and does not depend on whether the same page object is still
    // around.
    std::vector<QStringList> firstTime(static_cast<size_t>(pages));
    int dataRows = 0;
    QHash<int, int> nextLine, lineCount; // of each text node
    for (int i = 0; i < pages; ++i) {
        const std::shared_ptr<const ReportPage> page = layout->page(i);
        // Checked after each request, not just at the end, because the limit has to hold while
        // pages are being paged through.
        QVERIFY(layout->keptPageCount() <= ReportLayout::PageCacheSize);
        QVERIFY2(!page->items.empty(), qPrintable(QStringLiteral("page %1 is empty").arg(i)));
        firstTime[size_t(i)] = describe(*page);
        for (const ReportPlacedItem &item : page->items) {
            QVERIFY(item.rect.top() >= content_.top() - 0.5);
            QVERIFY(item.rect.bottom() <= content_.bottom() + 0.5);
            if (item.kind == ReportPlacedItem::TableRow && !item.isHeaderRow)
                ++dataRows;
            if (item.kind == ReportPlacedItem::TextLines) {
                // A text running over pages is set again for each page: the same lines.
                QCOMPARE(item.firstLine, nextLine.value(item.nodeIndex));
                nextLine[item.nodeIndex] = item.firstLine + item.lineCount;
                lineCount[item.nodeIndex] = item.text->lineCount();
            }
        }
    }
    // After the paging the store must be full, which shows that pages are really kept and not laid
    // out anew for each request.
    QCOMPARE(layout->keptPageCount(), int(ReportLayout::PageCacheSize));
    QCOMPARE(dataRows, tableRows);
    // The loop that follows passes without checking anything if no text was met. That is right for
    // the table alone, whose texts are in cells, but for the other contents it would mean that the
    // test had lost its subject.
    QVERIFY(content == QLatin1String("table") || !lineCount.isEmpty());
    for (auto it = lineCount.cbegin(); it != lineCount.cend(); ++it)
        QCOMPARE(nextLine.value(it.key()), it.value());

    // Pages long given up are laid out again the same; the kept ones are handed out as kept.
    for (int i : {0, pages / 2, pages - 1})
        QCOMPARE(describe(*layout->page(i)), firstTime[size_t(i)]);
    // Two requests in a row for the same page must give the same object, which is why the
    // addresses are compared. The first pointer is held on to, so that a new page could not happen
    // to get the address of a freed one.
    const std::shared_ptr<const ReportPage> last = layout->page(pages - 1);
    QCOMPARE(layout->page(pages - 1).get(), last.get());
    // The index one past the last page gives a page without items. The pointer is not null, so
    // callers that ask too far find nothing to draw.
    QCOMPARE(layout->page(pages).get()->items.size(), size_t(0));
    // Giving up the kept pages does not lose the report: the requests below get their pages from
    // the positions already found.
    layout->releasePages();
    QCOMPARE(layout->keptPageCount(), 0);
    // The node under a point is found on pages laid out on demand.
    const ReportPlacedItem &item = layout->page(pages / 2)->items.front();
    QCOMPARE(layout->nodeIndexAtPoint(pages / 2, item.rect.center()), item.nodeIndex);
    // For a node running over several pages the answer is the page where it begins. The first item
    // in the middle of the report may continue from an earlier page, hence "at most" in the next
    // check instead of equality.
    QCOMPARE(layout->firstPageOfNode(0), 0);
    QCOMPARE(layout->firstPageOfNode(item.nodeIndex) <= pages / 2, true);
}

void TestReports::creatorShowsTheFirstPagesBeforeAllAreFound()
{
    // A list report of many persons: the creator hands over the first page while it still
    // finds the others, and the pages found only grow until the build is done.
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = 6000;
    SyntheticTreeGenerator::generate(&context, options);
    ReportCreator creator(&context);
    // The creator asks for a configuration when it needs one. The answer here is a new one of the
    // class asked for, so the report is built with its default options.
    creator.setConfigurationRequestCallback([](ReportCreator *, const QString &cls, const QString &) {
        return ConfigurationController::createConfigurationOfClass(cls);
    });
    // One page count for each call, in the order of the calls. The checks are made on this list
    // after the build, when its growth can be judged as a whole.
    QList<int> found;
    bool completeWhenFound = false;
    creator.setPagesFoundCallback([&](ReportCreator *c) {
        // The callback belongs to the time before the build is done, and a layout must already be
        // there for whoever shows the pages. The final state is announced by the other callback.
        QVERIFY(c->isRebuilding());
        QVERIFY(c->layout());
        found << c->layout()->pageCount();
        completeWhenFound = completeWhenFound || c->layout()->isComplete();
    });
    int done = 0;
    creator.setDidRebuildCallback([&](ReportCreator *, const Error &, bool, ReportNodesContainer *) { ++done; });
    creator.setReportBuilder(ReportBuilderRegistry::createReportBuilder("PersonListReportBuilder"));
    creator.rebuild();
    // Runs the event loop until the build has reported its end, for up to a minute. Comparing with
    // 1 also means that a second report of the end before the check would fail it.
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 60000);
    QVERIFY(!found.isEmpty());
    QVERIFY(found.first() >= 1);
    // Equal neighbours count as sorted, so two calls may give the same number of pages; what is
    // ruled out is a smaller number after a larger one. The final count below continues the same
    // rule.
    QVERIFY(std::is_sorted(found.begin(), found.end()));
    QVERIFY(creator.layout()->isComplete());
    QVERIFY(creator.layout()->pageCount() >= found.last());
    QVERIFY(creator.layout()->pageCount() > 100);
    QCOMPARE(creator.layout()->page(0)->items.empty(), false);
}

void TestReports::creatorShowsTheFirstRowsOfALongListUntilTheWholeIsMade()
{
    // A list of every person of a large tree: the first pages hold its first rows, shown
    // before the rest of the rows are made; nothing is offered for export until the whole
    // report has taken their place, with the same first rows.
    ManagedObjectContext context;
    SyntheticTreeOptions options;
    options.personCount = 3000;
    SyntheticTreeGenerator::generate(&context, options);
    ReportCreator creator(&context);
    creator.setConfigurationRequestCallback([](ReportCreator *, const QString &cls, const QString &) {
        return ConfigurationController::createConfigurationOfClass(cls);
    });
    // Gathers the data rows of the tables in a container. The headers are cut off by each table's
    // own count: with one header row, mid(1) keeps everything after it. Without this the row
    // counts below would be too high by the number of header rows.
    const auto tableRows = [](const ReportNodesContainer *container) {
        QList<QStringList> rows;
        for (const ReportNode &node : container->nodes())
            if (node.kind == ReportNode::Table)
                rows += node.rows.mid(node.headerRowCount);
        return rows;
    };
    // What could be seen of the creator at one call of the pages-found callback. It has to be
    // noted at that moment, since the creator's container and layout are exchanged as the build
    // goes on.
    struct Seen
    {
        bool firstRowsOnly;
        // Whether the creator offered an items container, the rows from which a CSV file is
        // written. As long as there is none, an incomplete list cannot be exported as if it were
        // the whole.
        bool hasItems;
        qsizetype rows;
        int pages;
    };
    QList<Seen> seen;
    QList<QStringList> firstRows;
    creator.setPagesFoundCallback([&](ReportCreator *c) {
        const QList<QStringList> rows = tableRows(c->reportNodesContainer());
        // The list of sightings is still empty in the first call only, so this must stay before
        // the append. The rows saved here are compared at the end with the beginning of the whole
        // report.
        if (seen.isEmpty())
            firstRows = rows;
        seen.append({c->isShowingFirstRowsOnly(), c->reportBuilderItemsContainer() != nullptr, rows.size(),
                     c->layout()->pageCount()});
    });
    int done = 0;
    creator.setDidRebuildCallback([&](ReportCreator *, const Error &, bool, ReportNodesContainer *) { ++done; });
    creator.setReportBuilder(ReportBuilderRegistry::createReportBuilder("PersonListReportBuilder"));
    creator.rebuild();
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 60000);
    QVERIFY(!seen.isEmpty());
    // The first pages must come from the shortened report. If the whole list were already there at
    // the first call, nothing would have been shown early.
    QVERIFY(seen.first().firstRowsOnly);
    QVERIFY(!seen.first().hasItems);
    QCOMPARE(seen.first().rows, qsizetype(ListReportTableBuilder::FirstRowCount));
    // Only two states are allowed. Either the first FirstRowCount rows are shown and there is no
    // items container, or all 3000 rows are there together with one; a number of rows in between,
    // or rows without their items, would be a mixture of the two reports.
    for (const Seen &s : seen) {
        QCOMPARE(s.hasItems, !s.firstRowsOnly);
        QCOMPARE(s.rows, s.firstRowsOnly ? qsizetype(ListReportTableBuilder::FirstRowCount) : qsizetype(3000));
    }
    // The pages shown never go back.
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY(seen[i].pages >= seen[i - 1].pages);
    // The flag has to be cleared by the time the end is reported, otherwise the finished report
    // would still pass for a preview.
    QVERIFY(!creator.isShowingFirstRowsOnly());
    QVERIFY(!creator.isRebuilding());
    QCOMPARE(creator.reportBuilderItemsContainer()->rows.size(), qsizetype(3000));
    const QList<QStringList> all = tableRows(creator.reportNodesContainer());
    QCOMPARE(all.size(), qsizetype(3000));
    // The whole report takes the place of the rows already shown, so its beginning must be equal
    // to them. A list sorted only after the first rows had been made would fail here, as the
    // reader would see the rows change.
    QVERIFY(all.mid(0, firstRows.size()) == firstRows);
    QVERIFY(creator.layout()->isComplete());
    QVERIFY(creator.layout()->pageCount() > 50);
}

void TestReports::pageFormatChangeLaysOutAgain()
{
    ReportNodesContainer c;
    // Each paragraph is seven letters, a space and then one run of 392 letters. The run is wider
    // than a line on either format, so the number of lines depends directly on the width of the
    // page.
    for (int i = 0; i < 80; ++i)
        c.addNode(ReportNode::paragraph(QString(400, QLatin1Char('x')).replace(7, 1, " ")));
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                         QPageLayout::Millimeter);
    QPageLayout a4Landscape = a4;
    a4Landscape.setOrientation(QPageLayout::Landscape);
    const ReportPageFormat portrait = ReportPageFormat::pageFormatForPrintInfo(a4);
    const ReportPageFormat landscape = ReportPageFormat::pageFormatForPrintInfo(a4Landscape);
    // The size of the format must already follow the orientation: turning the layout exchanges
    // width and height, and the layout engine is given nothing but this format.
    QVERIFY(portrait.pageSize.height() > portrait.pageSize.width());
    QVERIFY(landscape.pageSize.width() > landscape.pageSize.height());
    const int portraitPages = ReportLayoutEngine::layoutNodes(c, portrait)->pageCount();
    const int landscapePages = ReportLayoutEngine::layoutNodes(c, landscape)->pageCount();
    QVERIFY(portraitPages > 1);
    // Only a difference is asked for, since the exact numbers depend on the fonts of the machine.
    QVERIFY(landscapePages != portraitPages);
}

void TestReports::tableCellsBreakOnlyWordsWiderThanTheirColumn_data()
{
    // The width is that of the space between the margins, in points. The test adds the margins to
    // it to get the paper.
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<bool>("everyWordFits"); // the widest words of all columns fit side by side
    const QList<QStringList> kinship{
        {QStringLiteral("Name"), QStringLiteral("Relationship"), QStringLiteral("Birth"),
         QStringLiteral("Place of Birth")},
        {QStringLiteral("Mary Ann Elizabeth Wellington-Smythe"),
         QStringLiteral("great-great-grandmother"), QStringLiteral("12 March 1802"),
         QStringLiteral("Kensington, London, England")},
        {QStringLiteral("John Smith"), QStringLiteral("Cousin"), QStringLiteral("1850"),
         QStringLiteral("Dover, Kent, England")}};
    // The same rows are used at three widths. At 300 and 220 points the widest words of the four
    // columns do not fit next to each other, so broken words are permitted; at 595 none may be
    // broken.
    QTest::newRow("narrow page") << 300.0 << kinship << false;
    QTest::newRow("very narrow page") << 220.0 << kinship << false;
    QTest::newRow("a page wide enough") << 595.0 << kinship << true;
    // One word wider than any column can be: it alone is broken.
    QTest::newRow("word wider than its column")
        << 220.0
        << QList<QStringList>{{QStringLiteral("A"), QStringLiteral("B")},
                              {QStringLiteral("x"), QString(60, QLatin1Char('W'))}}
        << false;
    // The widest words come only after many rows of short ones.
    QList<QStringList> longList{{QStringLiteral("Name"), QStringLiteral("Place of Birth")}};
    // 400 rows of short words come before the two that need the room. Column widths judged by the
    // first rows alone would be too narrow for "Featherstonehaugh-Wellington" and
    // "Llanfairpwllgwyngyll", and the row below expects both to stay whole.
    for (int i = 0; i < 400; ++i)
        longList.append({QStringLiteral("Ann Lee"), QStringLiteral("Dover")});
    longList.append({QStringLiteral("Featherstonehaugh-Wellington"), QStringLiteral("Dover")});
    longList.append({QStringLiteral("Ann Lee"), QStringLiteral("Llanfairpwllgwyngyll")});
    QTest::newRow("widest words late in a long table") << 400.0 << longList << true;
}

// Pages found with the texts set ahead on other threads, and pages taken from a layout of the
// same nodes, are those found by the flow alone; pages found for other nodes are not taken.
void TestReports::pagesSetAheadOrTakenAreThoseFound()
{
    // The nodes mix what can end a page: headings of three levels, paragraphs of different
    // lengths, tables that cross pages, forced breaks and spacers. The same container is laid out
    // in several ways below, and each way has to agree with the plain one.
    ReportNodesContainer c;
    QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Born")}};
    // The day runs from 1 to 28 and the last two digits of the year from 10 to 99, so the year has
    // four digits in each row. Row 119, for instance, has 119 % 28 + 1 = 8 and 119 % 90 + 10 = 39,
    // which gives "8 March 1839".
    for (int i = 0; i < 120; ++i)
        rows.append({QStringLiteral("Person %1 of a long family line").arg(i), QStringLiteral("%1 March 18%2").arg(i % 28 + 1).arg(i % 90 + 10)});
    for (int part = 0; part < 12; ++part) {
        c.addNode(ReportNode::heading(QStringLiteral("Part %1").arg(part), 1 + part % 3));
        // The sentence is repeated 3 to 11 times: part 5 with p = 4 gives 3 + 20 % 9 = 5. Uneven
        // lengths make the pages end at different places inside the paragraphs.
        for (int p = 0; p < 6; ++p)
            c.addNode(ReportNode::paragraph(QString(QStringLiteral("Words of a paragraph that runs over several lines. ")).repeated(3 + (part * p) % 9)));
        if (part % 4 == 1)
            c.addNode(ReportNode::table(rows, 1));
        // A break follows parts 2 and 7, a spacer the other ten.
        c.addNode(part % 5 == 2 ? ReportNode::pageBreak() : ReportNode::spacer(24));
    }
    const auto found = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
    QVERIFY(found->pageCount() > 10);
    // The pages to compare come through a function, so that one comparison serves both a layout
    // and a plain list of pages. It returns a bool because QVERIFY and QCOMPARE would leave just
    // the lambda and not the test.
    const auto samePagesAs = [&](int count, const std::function<std::shared_ptr<const ReportPage>(int)> &pageAt) {
        if (count != found->pageCount())
            return false;
        for (int i = 0; i < count; ++i) {
            const auto a = found->page(i), b = pageAt(i);
            if (a->items.size() != b->items.size())
                return false;
            for (size_t k = 0; k < a->items.size(); ++k) {
                const ReportPlacedItem &x = a->items[k], &y = b->items[k];
                // Position and line range must agree exactly as the types compare them. Cells are
                // compared by their number only, which is enough here because the layouts come
                // from the same nodes.
                if (x.kind != y.kind || x.nodeIndex != y.nodeIndex || x.rect != y.rect || x.firstLine != y.firstLine
                    || x.lineCount != y.lineCount || x.cells.size() != y.cells.size())
                    return false;
            }
        }
        return true;
    };
    const auto samePages = [&](const ReportLayout &layout) {
        return samePagesAs(layout.pageCount(), [&](int i) { return layout.page(i); });
    };
    // prepareLayout gives a layout without pages; a second call finds them. The default
    // ReportPageStart stands for the beginning of the report.
    const auto ahead = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    QVERIFY(ReportLayoutEngine::findPagesSettingAhead(*ahead, ReportPageStart()));
    QVERIFY(samePages(*ahead));
    // From a page that begins inside the nodes.
    const ReportPageStart middle = found->pageStart(5);
    // Two layouts start from the same place, one found by the flow alone and one with the texts
    // set ahead. They are compared with each other, since their page 0 is page 5 of the whole
    // report.
    const auto fromMiddle = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    const auto middleAhead = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    QVERIFY(ReportLayoutEngine::findPages(*fromMiddle, middle));
    QVERIFY(ReportLayoutEngine::findPagesSettingAhead(*middleAhead, middle));
    // Pages 0 to 4 lie before the start. A report of 14 pages would leave 9 here.
    QCOMPARE(middleAhead->pageCount(), found->pageCount() - 5);
    for (int i = 0; i < fromMiddle->pageCount(); ++i) {
        // A page start is a node and a position inside it. Both must agree, as a page may begin in
        // the middle of a long paragraph or table.
        QCOMPARE(middleAhead->pageStart(i).nodeIndex, fromMiddle->pageStart(i).nodeIndex);
        QCOMPARE(middleAhead->pageStart(i).position, fromMiddle->pageStart(i).position);
    }

    // Every page kept as it is found, each text with the layout that set it (drawn with that
    // one, never set again); or, past the pages to keep, none kept and the same pages found.
    const auto keeping = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    ReportKeptPages kept;
    // The second argument is the largest number of pages to keep. It is exactly the number of the
    // report's pages, so this also tests that the limit itself is still allowed.
    QVERIFY(ReportLayoutEngine::findPagesKeepingThem(*keeping, found->pageCount(), &kept));
    QVERIFY(kept.holdsAllOf(*keeping));
    QVERIFY(samePages(*keeping));
    QVERIFY(samePagesAs(int(kept.pages.size()), [&](int i) { return kept.pages[size_t(i)]; }));
    int texts = 0;
    for (const auto &page : kept.pages)
        for (const ReportPlacedItem &item : page->items) {
            // An item has either a text of its own or the texts of its cells. Both are collected,
            // so that the check below covers paragraphs and tables alike.
            std::vector<const ReportSetText *> set;
            if (item.kind == ReportPlacedItem::TextLines)
                set.push_back(item.text.get());
            for (const auto &cell : item.cells)
                set.push_back(cell.get());
            for (const ReportSetText *text : set) {
                // The layout is looked up by the address of the set text. It is found only for the
                // very objects that the kept pages refer to, not for equal texts set a second
                // time.
                QVERIFY(kept.textLayouts.layoutOf(text));
                ++texts;
            }
        }
    // Makes sure that the loops above had texts to look at; with empty pages they would have
    // passed unnoticed.
    QVERIFY(texts > 100);
    const auto tooMany = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    // The limit is one page too small. Finding the pages still succeeds, but nothing is kept, and
    // as the same ReportKeptPages is passed that was filled above, its old pages and text layouts
    // have to be cleared as well.
    QVERIFY(ReportLayoutEngine::findPagesKeepingThem(*tooMany, found->pageCount() - 1, &kept));
    QVERIFY(kept.pages.empty() && kept.textLayouts.layouts.empty());
    QVERIFY(!kept.holdsAllOf(*tooMany));
    QVERIFY(samePages(*tooMany));

    const auto taken = ReportLayoutEngine::prepareLayout(c, ReportPageFormat());
    // The pages found for one layout are handed to another of equal nodes and format. It is
    // complete at once, without a run of the flow.
    QVERIFY(taken->adoptFoundPages(*found->foundPages()));
    QVERIFY(taken->isComplete());
    QVERIFY(samePages(*taken));

    // One paragraph says something else: the pages are found again.
    ReportNodesContainer changed;
    // Node 0 is the heading of the first part and nodes 1 to 6 are its paragraphs, so node 3 is a
    // paragraph. The number and kinds of the nodes stay the same and one text grows by a sentence:
    // the comparison must look at the content, because the page starts found earlier no longer
    // fit.
    QList<ReportNode> nodes = c.nodes();
    nodes[3].runs.first().text += QStringLiteral(" And one more sentence.");
    changed.setNodes(nodes);
    const auto other = ReportLayoutEngine::prepareLayout(changed, ReportPageFormat());
    QVERIFY(!other->adoptFoundPages(*found->foundPages()));
    // A refusal leaves the layout as it was prepared, with no pages and not complete, so that the
    // pages can still be found in the usual way.
    QCOMPARE(other->pageCount(), 0);
    QVERIFY(!other->isComplete());
}

// A word is broken only when it alone is wider than its column, and no text is lost.
void TestReports::tableCellsBreakOnlyWordsWiderThanTheirColumn()
{
    QFETCH(double, pageWidth);
    QFETCH(QList<QStringList>, rows);
    QFETCH(bool, everyWordFits);
    ReportNodesContainer c;
    c.addNode(ReportNode::table(rows, 1));
    ReportPageFormat format;
    // The standard margin is added on the left and on the right, which leaves pageWidth for the
    // table itself.
    format.pageSize = QSizeF(pageWidth + 2 * ReportPageFormat::StandardMargin, 842);
    const auto layout = ReportLayoutEngine::layoutNodes(c, format);
    int cells = 0, headerCells = 0; // the header row is repeated on each page
    const std::vector<ReportPage> pages = pagesOf(*layout);
    for (const ReportPage &page : pages)
        for (const ReportPlacedItem &item : page.items)
            for (const auto &cell : item.cells) {
                ++(item.isHeaderRow ? headerCells : cells);
                // The cell sets its text again for this check. The number of lines must be the one
                // the cell reported, since the height of the row rests on that number.
                const std::unique_ptr<QTextLayout> text = cell->textLayout();
                QCOMPARE(text->lineCount(), cell->lineCount());
                // Measured with the font of the cell, because header cells and data cells may
                // differ and a bold word is wider.
                const QFontMetricsF metrics(cell->font());
                int end = 0;
                for (int l = 0; l < text->lineCount(); ++l) {
                    const QTextLine line = text->lineAt(l);
                    // Each line must start where the one before ended, spaces at the break
                    // included. With the final check against the length of the text, this shows
                    // that no character is left out or shown twice.
                    QCOMPARE(line.textStart(), end);
                    end = line.textStart() + line.textLength();
                    const int at = line.textStart();
                    // A line at the start of the text or next to a space is an ordinary break and
                    // needs no reason. Only spaces count as word limits here, so
                    // "great-great-grandmother" divided after a hyphen is treated as a broken
                    // word.
                    if (at == 0 || cell->text[at - 1].isSpace() || cell->text[at].isSpace())
                        continue;
                    QVERIFY2(!everyWordFits, qPrintable(QStringLiteral("\"%1\" broken though every word fits")
                                                            .arg(cell->text)));
                    // Broken inside a word: the word must be wider than the column.
                    int from = at, to = at;
                    // Widens the break to the whole word around it. In "a bcdef" broken at
                    // position 4, from moves back to 2 and to moves on to 7, which gives "bcdef";
                    // its width is then compared with that of the column.
                    while (from > 0 && !cell->text[from - 1].isSpace())
                        --from;
                    while (to < cell->text.size() && !cell->text[to].isSpace())
                        ++to;
                    const QString word = cell->text.mid(from, to - from);
                    QVERIFY2(metrics.horizontalAdvance(word) > cell->width,
                             qPrintable(QStringLiteral("\"%1\" broken in a column of %2 points")
                                            .arg(word)
                                            .arg(cell->width)));
                }
                QCOMPARE(end, int(cell->text.size()));
            }
    // The header row is taken off before multiplying by the columns: the kinship table has 3 rows
    // of 4 columns, so 2 * 4 = 8 data cells are expected. Header cells are counted apart, as their
    // number grows with the pages.
    QCOMPARE(cells, int((rows.size() - 1) * rows.first().size()));
    QCOMPARE(headerCells, int(pages.size() * rows.first().size()));
}

void TestReports::pdfMarginsStayClearOfTheEdges_data()
{
    // The flag says whether the margins of the print layout are a choice of the user. It decides
    // if they are used or replaced, and the second column holds the margin expected in the PDF.
    QTest::addColumn<bool>("marginsChosen");
    QTest::addColumn<double>("margin");
    // The document's printer names 10-point margins of its own: the standard 1.5 cm are used.
    QTest::newRow("printer's margins") << false << ReportPageFormat::StandardMargin;
    // Margins the user chose in the page setup are kept.
    QTest::newRow("chosen margins") << true << 72.0;
}

// The text of a report's PDF, read back from the PDF, stays inside the page format's margins.
void TestReports::pdfMarginsStayClearOfTheEdges()
{
    QFETCH(bool, marginsChosen);
    QFETCH(double, margin);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    // Ten points stand for what a printer reports by itself, 72 for the user's choice. The first
    // value is smaller than the standard margin, so taking it over by mistake would move text
    // beyond the limit checked below.
    const double printerMargin = marginsChosen ? 72 : 10;
    const QPageLayout printInfo(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(printerMargin, printerMargin, printerMargin, printerMargin),
                                QPageLayout::Point);
    const ReportPageFormat format = ReportPageFormat::pageFormatForPrintInfo(printInfo, marginsChosen);
    ReportNodesContainer c;
    c.addNode(ReportNode::heading(QStringLiteral("Margins")));
    // The lines are long enough to reach the right edge of the text and numerous enough to fill
    // pages to the bottom. Short or few lines would keep clear of the margins whatever these were.
    for (int i = 0; i < 120; ++i)
        c.addNode(ReportNode::paragraph(QStringLiteral("Line %1 of a report that runs over more "
                                                       "than one page, wide enough to reach the "
                                                       "right-hand margin of its page.").arg(i)));
    ReportPageBackgroundRendererValues style;
    style.showsPageNumbers = true;
    c.setPageBackgroundRendererConfiguration(style);
    QByteArray pdf;
    ReportPDFWriter writer({ReportBaseWrapper(&c)}, 0, format);
    // The bytes are used directly after the call, so the test counts on the export calling back
    // before startExport returns.
    writer.startExport([&](const Error &error, const QByteArray &data) {
        QVERIFY(error.isNull());
        pdf = data;
    });
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/margins.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    const TestSupport::PdfWords words = TestSupport::pdfWords(path);
    // The bounds mean something only if words were found; an unreadable PDF must not count as one
    // with wide margins.
    QVERIFY(words.wordCount > 100);
    const double width = words.pageSize.width(), height = words.pageSize.height();
    const double slack = 1; // glyph boxes reach a little beyond the line
    QVERIFY2(words.bounds.left() >= margin - slack, qPrintable(QString::number(words.bounds.left())));
    QVERIFY2(words.bounds.top() >= margin - slack, qPrintable(QString::number(words.bounds.top())));
    QVERIFY2(width - words.bounds.right() >= margin - slack,
             qPrintable(QString::number(width - words.bounds.right())));
    // The page number too stays inside the bottom margin.
    QVERIFY2(height - words.bounds.bottom() >= margin - slack,
             qPrintable(QString::number(height - words.bounds.bottom())));
    // 1.5 cm are 1.5 / 2.54 * 72 = 42.52 points. The condition applies to the margin expected by
    // the row, so a smaller standard margin would be noticed here.
    QVERIFY(margin >= 42.5); // at least 1.5 cm
}

namespace {

// A PDF writer set up as the report writer sets up its own: points, the default page format,
// no margins of its own.
void setUpAsTheWriterDoes(QPdfWriter &pdf)
{
    // At 72 dots per inch one unit of the device is one point, the unit of the page format. The
    // margins are set to zero after the page layout, because the layout brings margins of its own,
    // and the positions of the items already include them.
    pdf.setResolution(72);
    pdf.setPageLayout(ReportPageFormat().pageLayout());
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    pdf.setCreator(QStringLiteral("Arborlore"));
}

// The text of each page of a PDF and its document information, as the poppler tools read them
// (empty when they are not installed).
QStringList pdfPageTexts(const QByteArray &pdf, const QString &name, QString *info)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // An empty list means that nothing could be read, and the caller's info string is then left
    // untouched. Callers test the list before they use either.
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        return {};
    // The file name is chosen by the caller because the files go into one shared directory, where
    // two PDFs of the same test would otherwise overwrite each other.
    const QString path = TestSupport::outputDirectory() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess text, information;
    // Both tools are started before either is waited for, so they run side by side. The dash makes
    // pdftotext write to its standard output, from which the text is read below.
    text.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    information.start(pdfinfo, {path});
    if (!text.waitForFinished(30000) || !information.waitForFinished(30000))
        return {};
    QStringList lines;
    // Just these lines are compared. Others, such as the creation date, may differ between two
    // PDFs with the same pages.
    for (const QString &line : QString::fromUtf8(information.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Title:")) || line.startsWith(QStringLiteral("Pages:"))
            || line.startsWith(QStringLiteral("Creator:")) || line.startsWith(QStringLiteral("Page size:")))
            lines << line;
    *info = lines.join(QLatin1Char('\n'));
    // pdftotext ends each page with a form feed, so three pages give four pieces, the last of them
    // empty. The list of a PDF that was read is therefore not empty even if its pages hold no
    // text.
    return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
}

} // namespace

// A report of many pages written into memory is drawn in ranges of its pages on several threads
// and joined: it is the report drawn on one device, page for page, with the same title, creator
// and page size; a report after it in the same document follows it.
void TestReports::aLongReportWrittenInRangesIsTheReportDrawnOnOneDevice()
{
    ReportNodesContainer first, second;
    first.setTitle(QStringLiteral("Long Report"));
    second.setTitle(QStringLiteral("After It"));
    // Page numbers are drawn on both reports. A range that counted its pages from its own
    // beginning would show different numbers in the text than the report drawn on one device.
    ReportPageBackgroundRendererValues style;
    style.showsPageNumbers = true;
    first.setPageBackgroundRendererConfiguration(style);
    second.setPageBackgroundRendererConfiguration(style);
    for (int i = 0; i < 300; ++i) {
        first.addNode(ReportNode::heading(QStringLiteral("Section %1").arg(i), 2));
        first.addNode(ReportNode::paragraph(QStringLiteral("Paragraph %1 of a report long enough to be drawn "
                                                           "on several threads, each page in its place.").arg(i)));
    }
    QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Born")}};
    for (int i = 0; i < 200; ++i)
        rows.append({QStringLiteral("Person %1").arg(i), QString::number(1700 + i)});
    second.addNode(ReportNode::table(rows, 1));
    // The order in the list is the order in the document: the long report comes first and the
    // table follows on new pages.
    const QList<ReportBaseWrapper> wrappers{ReportBaseWrapper(&first), ReportBaseWrapper(&second)};
    ReportPDFWriter writer(wrappers, ReportPDFWriter::ReportsMode, ReportPageFormat());
    QByteArray inRanges;
    int completions = 0;
    writer.startExport([&](const Error &error, const QByteArray &data) {
        ++completions;
        QVERIFY(error.isNull());
        inRanges = data;
    });
    // The count is checked directly after startExport: the callback must have come by then, and
    // only once, although the pages are drawn on several threads.
    QCOMPARE(completions, 1);
    QVERIFY(inRanges.startsWith("%PDF"));
    // The same containers drawn on one device.
    QByteArray onOne;
    {
        // The inner block matters. The PDF writer finishes its document when it is destroyed,
        // which happens at the closing brace and before the buffer goes, as it was declared after
        // it. Only then does onOne hold a complete PDF.
        QBuffer buffer(&onOne);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        setUpAsTheWriterDoes(pdf);
        Error error;
        const int pages = writer.drawPages(&pdf, &error);
        QVERIFY(error.isNull());
        // The report has to be long enough for drawing in ranges to be worthwhile. With fewer
        // pages the two PDFs might be made in the same way, and the comparison would prove
        // nothing.
        QVERIFY2(pages >= 4 * ReportPDFWriter::ReportPagesPerDrawingThread, qPrintable(QString::number(pages)));
    }
    // Drawn in ranges: each range brings its own fonts.
    QVERIFY(inRanges.count("/FontDescriptor") > onOne.count("/FontDescriptor"));
    QString rangesInfo, oneInfo;
    const QStringList oneTexts = pdfPageTexts(onOne, QStringLiteral("one-device.pdf"), &oneInfo);
    // The checks before this point work on the bytes alone and have been made even where the tools
    // are missing.
    if (oneTexts.isEmpty())
        QSKIP("pdftotext or pdfinfo is not installed");
    QCOMPARE(pdfPageTexts(inRanges, QStringLiteral("in-ranges.pdf"), &rangesInfo), oneTexts);
    QCOMPARE(rangesInfo, oneInfo);
    // Both documents could agree on having no title. This makes sure that one is there, and that
    // it is the title of the first report.
    QVERIFY(oneInfo.contains(QStringLiteral("Long Report")));
}

// A short report written into memory is drawn in one document from the pages kept while they
// were found: the same pages as drawn one by one from a layout of their own, with the same
// fonts once.
void TestReports::aShortReportIsDrawnFromThePagesKeptWhereLaidOut()
{
    ReportNodesContainer c;
    c.setTitle(QStringLiteral("Short Report"));
    ReportPageBackgroundRendererValues style;
    style.showsPageNumbers = true;
    style.headerText = QStringLiteral("Header");
    c.setPageBackgroundRendererConfiguration(style);
    QList<QStringList> rows{{QStringLiteral("Name"), QStringLiteral("Born")}};
    // The 60 rows go into the table of part 1 only. The table adds cells to the kept pages, beside
    // the texts of the paragraphs.
    for (int i = 0; i < 60; ++i)
        rows.append({QStringLiteral("Person %1").arg(i), QString::number(1700 + i)});
    for (int part = 0; part < 4; ++part) {
        c.addNode(ReportNode::heading(QStringLiteral("Part %1").arg(part), 1 + part % 3));
        // The italic run is repeated 4, 7, 10, 13 and 16 times. Plain, bold and italic text in one
        // paragraph bring several fonts into the document, which the comparison of font counts
        // below needs.
        for (int p = 0; p < 5; ++p)
            c.addNode(ReportNode::paragraph({{QStringLiteral("Words of a paragraph, "), false, false},
                                             {QStringLiteral("some in bold, "), true, false},
                                             {QStringLiteral("some in italics. ").repeated(4 + 3 * p), false, true}}));
        if (part == 1)
            c.addNode(ReportNode::table(rows, 1));
        c.addNode(part == 2 ? ReportNode::pageBreak() : ReportNode::spacer(24));
    }
    const auto fresh = ReportLayoutEngine::layoutNodes(c, ReportPageFormat());
    QVERIFY(fresh->pageCount() > 3);
    // The report must not exceed the number of pages that the writer draws where they were laid
    // out. If that limit or the fonts change, this fails first and says that the test no longer
    // reaches the intended path.
    QVERIFY(fresh->pageCount() <= ReportPDFWriter::ReportPagesDrawnWhereLaidOut);
    QByteArray kept;
    ReportPDFWriter writer({ReportBaseWrapper(&c)}, ReportPDFWriter::ReportsMode, ReportPageFormat());
    writer.startExport([&](const Error &error, const QByteArray &data) {
        QVERIFY(error.isNull());
        kept = data;
    });
    QVERIFY(kept.startsWith("%PDF"));
    QByteArray pageByPage;
    {
        QBuffer buffer(&pageByPage);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        setUpAsTheWriterDoes(pdf);
        // drawPage gets a painter and draws the page only, so the title of the document is set by
        // hand. Without it the information of the two PDFs would differ.
        pdf.setTitle(c.title());
        QPainter painter(&pdf);
        // The painter opens the first page when it begins, so a new page is asked for from the
        // second one on. Doing so for page 0 as well would leave an empty page at the front.
        for (int page = 0; page < fresh->pageCount(); ++page) {
            if (page > 0)
                pdf.newPage();
            ReportPageRenderer::drawPage(&painter, *fresh, page, c);
        }
    }
    // A PDF has one font descriptor for each font it embeds. Equal counts show that the kept pages
    // did not bring the same fonts in more than once.
    QCOMPARE(kept.count("/FontDescriptor"), pageByPage.count("/FontDescriptor"));
    QString keptInfo, freshInfo;
    const QStringList freshTexts = pdfPageTexts(pageByPage, QStringLiteral("page-by-page.pdf"), &freshInfo);
    if (freshTexts.isEmpty())
        QSKIP("pdftotext or pdfinfo is not installed");
    QCOMPARE(pdfPageTexts(kept, QStringLiteral("kept-pages.pdf"), &keptInfo), freshTexts);
    QCOMPARE(keptInfo, freshInfo);
    // The run of spaces is the padding that pdfinfo puts between its label and the value, so it
    // has to match to the character.
    QVERIFY(freshInfo.contains(QStringLiteral("Pages:           %1").arg(fresh->pageCount())));
}

// "DIV N" in a file says the couple was not divorced: the family group and person events
// reports show no divorce; a real divorce is still shown.
void TestReports::divorceDeniedInTheFileIsNotShown()
{
    // The configurations below are made from class names, so their classes are registered first.
    ReportBuilderRegistry::registerConfigurationClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("div.ged"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Tom is the husband in two families. The first has a marriage in 1900 and "DIV N", the second
    // a marriage in 1910 and a divorce dated 1920. The years differ, so each report text shows
    // which family an event came from.
    file.write("0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
               "0 @I1@ INDI\n1 NAME Tom /Hale/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
               "0 @I2@ INDI\n1 NAME Ada /Hale/\n1 SEX F\n1 FAMS @F1@\n"
               "0 @I3@ INDI\n1 NAME Eve /Dunn/\n1 SEX F\n1 FAMS @F2@\n"
               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1900\n1 DIV N\n"
               "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 MARR\n2 DATE 1910\n1 DIV\n2 DATE 1920\n"
               "0 TRLR\n");
    file.close();
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    importer.setShouldImportMedia(false);
    // The result of the import counts as true when something went wrong, hence the negation.
    QVERIFY(!importer.importFileAtPath(path));
    Family *notDivorced = nullptr, *divorced = nullptr;
    // The families are told apart by the first name of the wife, not by the order in which the
    // context lists them. The wife is tested for null before her name is read.
    for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Family"))) {
        auto *f = static_cast<Family *>(o);
        (f->woman() && f->woman()->firstName() == QLatin1String("Ada") ? notDivorced : divorced) = f;
    }
    QVERIFY(notDivorced && divorced);
    const QString divorce = QStringLiteral("Divorce");
    const auto reportText = [&](const char *builderName, const QString &key, const QString &object) {
        auto builder = ReportBuilderRegistry::createReportBuilder(builderName);
        // The builder receives a plain pointer to the configuration, and the configuration is
        // owned here. Both last until the lambda returns, so the report is built while it still
        // exists.
        std::unique_ptr<BaseConfiguration> configuration(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        configuration->setValue(key, object);
        builder->setConfiguration(configuration.get());
        ReportBuildResult result = builder->buildReport(&context);
        // A report that could not be built gives an empty text. The checks below each look for
        // something that must be present, so such a failure does not pass as "no divorce".
        return result.container ? QString::fromUtf8(ReportTextWriter::plainTextFromNodesContainer(*result.container))
                                : QString();
    };
    const QString ada = reportText("FamilyGroupReportBuilder", "family", notDivorced->uniqueID());
    // The year of the marriage proves that the events of the family were reported at all. Only
    // then does the missing word "Divorce" say something.
    QVERIFY2(ada.contains(QStringLiteral("1900")) && !ada.contains(divorce), qPrintable(ada));
    const QString eve = reportText("FamilyGroupReportBuilder", "family", divorced->uniqueID());
    QVERIFY2(eve.contains(divorce) && eve.contains(QStringLiteral("1920")), qPrintable(eve));
    // The events report of Tom covers both marriages, so the denied and the real divorce meet in
    // one text and the word must appear exactly once.
    const QString tom = reportText("PersonEventsReportBuilder", "person", notDivorced->man()->uniqueID());
    QCOMPARE(tom.count(divorce), 1); // Eve's divorce only
}

void TestReports::rtfEscaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("plain") << QStringLiteral("Anne") << QByteArray("Anne");
    // Braces and backslashes are part of the RTF syntax, so each gets a backslash in front. The
    // text {\b evil} becomes \{\\b evil\} and cannot switch on bold type.
    QTest::newRow("braces and backslash")
        << QStringLiteral("{\\b evil}") << QByteArray("\\{\\\\b evil\\}");
    QTest::newRow("accent") << QStringLiteral("Zoë") << QByteArray("Zo\\u235?");
    // RTF takes the number as a signed 16-bit value. U+FB01 is 64257, more than 32767, so it is
    // written as 64257 - 65536 = -1279.
    QTest::newRow("beyond 0x7fff") << QStringLiteral("\uFB01") << QByteArray("\\u-1279?");
    // A character beyond 16 bits goes out as its two surrogates. U+1F333 is D83C and DF33, or
    // 55356 and 57139, and subtracting 65536 from each gives -10180 and -8397.
    QTest::newRow("outside the BMP") << QStringLiteral("\U0001F333")
                                     << QByteArray("\\u-10180?\\u-8397?");
    QTest::newRow("control") << QStringLiteral("a\x01z") << QByteArray("a\\u1?z");
    // The space after \line ends the control word. Without it the following letter would be read
    // as part of the word, as in \lineb.
    QTest::newRow("line") << QStringLiteral("a\nb") << QByteArray("a\\line b");
}

void TestReports::rtfEscaping()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(ReportTextWriter::rtfEscaped(text), rtf);
}

void TestReports::csvFields_data()
{
    QTest::addColumn<QString>("value");
    // Two independent switches: quoteAll puts quotes around a field that would not need them, and
    // guard puts an apostrophe before a text that a spreadsheet could take for a formula.
    QTest::addColumn<bool>("quoteAll");
    QTest::addColumn<bool>("guard");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Anne" << false << true << "Anne";
    QTest::newRow("separator") << "Roy, Anne" << false << true << "\"Roy, Anne\"";
    // Quotes inside a quoted field are doubled, so say "hi" is written as "say ""hi""" with the
    // outer pair around it.
    QTest::newRow("quotes") << "say \"hi\"" << false << true << "\"say \"\"hi\"\"\"";
    QTest::newRow("line break") << "a\nb" << false << true << "\"a\nb\"";
    QTest::newRow("quote all") << "Anne" << true << true << "\"Anne\"";
    // The apostrophe makes a spreadsheet show the text instead of calculating it. The rows below
    // do the same for the other first characters that are guarded: plus, minus, at sign, tab and
    // carriage return.
    QTest::newRow("formula") << "=SUM(A1)" << false << true << "'=SUM(A1)";
    QTest::newRow("plus") << "+1" << false << true << "'+1";
    QTest::newRow("minus") << "-1" << false << true << "'-1";
    QTest::newRow("at") << "@cmd" << false << true << "'@cmd";
    QTest::newRow("tab") << "\tx" << false << true << "'\tx";
    // Both rules apply at once: the carriage return at the start calls for the apostrophe, and as
    // a line break it calls for quotes. A tab, in the row before, gets only the apostrophe.
    QTest::newRow("carriage return") << "\rx" << false << true << "\"'\rx\"";
    QTest::newRow("guard off") << "=SUM(A1)" << false << false << "=SUM(A1)";
    // The apostrophe is added before the quotes, so it stands inside them and is the first
    // character of the field once the quotes are read away.
    QTest::newRow("formula with separator") << "=A1,B1" << false << true << "\"'=A1,B1\"";
}

void TestReports::csvFields()
{
    QFETCH(QString, value);
    QFETCH(bool, quoteAll);
    QFETCH(bool, guard);
    QFETCH(QString, field);
    QCOMPARE(ReportCSVWriter::csvField(value, QLatin1Char(','), quoteAll, guard), field);
}

void TestReports::writersOfSmallFixture()
{
    auto owner = fixtureContainer();
    const ReportNodesContainer &c = *owner;
    const QString golden = TestSupport::fixturePath(QStringLiteral("reports/"));
    auto readGolden = [&](const QString &name) {
        // A golden file that cannot be opened gives empty bytes. The comparison then fails, as the
        // fixture is not written as an empty text.
        QFile file(golden + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // What was written goes next to the screenshots, to compare with a golden file that differs.
    auto keep = [](const QString &name, const QByteArray &data) {
        // The data is returned unchanged, so that the call can stand inside the comparison. A
        // failure to store the copy is ignored, since it has no bearing on the result.
        QFile file(TestSupport::outputDirectory() + QStringLiteral("/") + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
        return data;
    };
    QCOMPARE(keep("fixture.txt", ReportTextWriter::plainTextFromNodesContainer(c)), readGolden("fixture.txt"));
    QCOMPARE(keep("fixture.rtf", ReportTextWriter::rtfFromNodesContainer(c)), readGolden("fixture.rtf"));

    auto items = std::make_shared<ReportBuilderItemsContainer>();
    items->headerRow = {QStringLiteral("Name"), QStringLiteral("Value")};
    // The cells cover a formula, a separator together with quotes, and an empty text, so the
    // golden file shows guarding, quoting and an empty last field in one place.
    items->rows = {{QStringLiteral("Zoë {Brace}"), QStringLiteral("=SUM(A1)")},
                   {QStringLiteral("Roy, \"Anne\""), QStringLiteral("")}};
    int calls = 0;
    QByteArray csv;
    ReportCSVWriter writer(items, nullptr, nullptr);
    writer.startExport([&](const Error &error, const QByteArray &data) {
        ++calls;
        QVERIFY(error.isNull());
        csv = data;
    });
    QCOMPARE(calls, 1);
    QCOMPARE(keep("fixture.csv", csv), readGolden("fixture.csv"));

    // CSV of a report without rows completes once, with an error.
    ReportCSVWriter none(nullptr, nullptr, nullptr);
    // The counter is used again for the second writer, which was given no items. Its callback must
    // still come exactly once, or a caller waiting for the end of the export would be left
    // waiting.
    calls = 0;
    none.startExport([&](const Error &error, const QByteArray &data) {
        ++calls;
        QVERIFY(!error.isNull());
        QVERIFY(data.isEmpty());
    });
    QCOMPARE(calls, 1);

    // PDF: one page per laid-out page.
    auto bigOwner = c.copy();
    ReportNodesContainer &big = *bigOwner;
    // Each round adds a break and a line of text, so three pages follow the one that holds the
    // fixture: four pages in all.
    for (int i = 0; i < 3; ++i) {
        big.addNode(ReportNode::pageBreak());
        big.addNode(ReportNode::paragraph(QStringLiteral("Page text")));
    }
    QByteArray pdf;
    ReportPDFWriter pdfWriter({ReportBaseWrapper(&big)}, 0, ReportPageFormat());
    pdfWriter.startExport([&](const Error &error, const QByteArray &data) {
        QVERIFY(error.isNull());
        pdf = data;
    });
    QVERIFY(pdf.startsWith("%PDF"));
    // Counts the page objects in the raw PDF. The character after "/Page" is part of each pattern
    // because "/Type /Pages", the entry of the page tree, would otherwise be counted too.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
             4);
}

void TestReports::creatorCallbacksInOrderAndCoalesced()
{
    // The tree is declared before the creator, so its context is destroyed after it.
    Tree tree;
    ReportCreator creator(&tree.context);
    QStringList calls;
    creator.setRebuildScheduledCallback([&](ReportCreator *) { calls << "scheduled"; });
    creator.setWillRebuildCallback([&](ReportCreator *, ReportNodesContainer *c) {
        // The boolean is written as 1 or 0, so "will 1" says that the container already had its
        // nodes when the callback came.
        calls << QStringLiteral("will %1").arg(c->nodesCount() > 0);
    });
    creator.setDidRebuildCallback([&](ReportCreator *, const Error &e, bool, ReportNodesContainer *c) {
        // The first digit tells whether the build went without an error, the second whether there
        // is a container. Success is "did 1 1" and a failed build is "did 0 0".
        calls << QStringLiteral("did %1 %2").arg(e.isNull()).arg(c != nullptr);
    });
    QStringList requested;
    creator.setConfigurationRequestCallback([&](ReportCreator *, const QString &cls, const QString &) {
        requested << cls;
        return ConfigurationController::createConfigurationOfClass(cls);
    });
    creator.setReportBuilder(ReportBuilderRegistry::createReportBuilder("PersonReportBuilder"));
    // Three requests in one turn of the event loop are joined into one build. The list of calls
    // would have more than two entries if each request were carried out by itself.
    creator.rebuild();
    creator.rebuild();
    creator.rebuild();
    QTRY_COMPARE(calls.size(), 2);
    // Without a person the builder ends with an error. The will-rebuild callback is then left out,
    // as there are no new nodes to announce, but the end is still reported.
    QCOMPARE(calls, QStringList({"scheduled", "did 0 0"})); // no person chosen yet
    QVERIFY(requested.contains("PersonReportBuilderConfiguration"));

    // Changing options in one turn rebuilds once.
    calls.clear();
    // QList::value gives a null pointer when the list is empty, so the next check fails cleanly
    // instead of reading past the end.
    BaseConfiguration *options = creator.allBuilderRelatedConfigurations().value(0);
    QVERIFY(options);
    // No rebuild() is called here: changing an option of a configuration in use is enough to
    // schedule one. Both changes are made before the event loop runs again and so lead to a single
    // build.
    options->setValue(BasePersonBasedReportBuilderConfiguration::PersonKey, tree.father->uniqueID());
    options->setValue(QStringLiteral("includeNotes"), false);
    QTRY_COMPARE(calls.size(), 3);
    QCOMPARE(calls, QStringList({"scheduled", "will 1", "did 1 1"}));
    QVERIFY(creator.layout());
    QCOMPARE(creator.layout()->pageCount(), 1);
    // The map has an entry for each configuration that the creator has asked for, so this number
    // changes with the configurations used by the builder or its styles.
    QCOMPARE(creator.configurationClassNameAndUsageIdentifierToConfigurationMap().size(), 4);

    // The page style's page-setup action posts itself for the pane to open the page setup.
    ReportPageBackgroundRendererConfiguration *pageStyle =
        creator.nodesCompositor()->styler()->pageBackgroundRendererConfiguration();
    QVERIFY(pageStyle);
    const void *posted = nullptr;
    // The observer writes to a local variable through its reference. It is removed right after the
    // action, before that variable can go out of scope.
    NotificationCenter::defaultCenter().addObserver(
        this, ReportPageBackgroundRendererConfiguration::OpenPageSetupNotification,
        [&](const Notification &n) { posted = n.sender; });
    pageStyle->openPageSetup();
    NotificationCenter::defaultCenter().removeObserver(this);
    // Only the address of the sender is compared, which is enough to tell this page style from
    // another one posting the same notification.
    QCOMPARE(posted, static_cast<const void *>(pageStyle));

    QString cls, usage;
    // The key joins class name and usage with "###": "A###Main" gives "A" and "Main". In the last
    // check the part before the separator is empty, and a key without a class name is refused.
    QVERIFY(ReportCreator::decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
        "A###Main", &cls, &usage));
    QCOMPARE(cls, QStringLiteral("A"));
    QCOMPARE(usage, QStringLiteral("Main"));
    QVERIFY(!ReportCreator::decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
        "###Main", &cls, &usage));
}

void TestReports::creatorCancelAndTeardownDuringBuild()
{
    Tree tree;
    // The first round cancels the build and the second tears the creator down. In both cases the
    // build has just been requested, and its end must not be reported any more.
    for (bool teardown : {false, true}) {
        auto creator = std::make_unique<ReportCreator>(&tree.context);
        int did = 0;
        creator->setDidRebuildCallback([&](ReportCreator *, const Error &, bool, ReportNodesContainer *) { ++did; });
        creator->setReportBuilder(ReportBuilderRegistry::createReportBuilder("FamilyGroupReportBuilder"));
        creator->rebuild();
        if (teardown) {
            // The second call has to do no harm, since an owner may tear the creator down and its
            // clean-up may come by again.
            creator->teardown();
            creator->teardown();
        } else {
            creator->cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
        }
        // Lets the event loop run for a moment, so that a callback still in the queue would arrive
        // and be counted.
        QTest::qWait(50);
        QCOMPARE(did, 0);
        QVERIFY(!creator->isRebuilding());
    }
}

void TestReports::buildersOverFixture()
{
    Tree tree;
    ReportBuilderRegistry::registerConfigurationClasses();
    // One builder with the object it reports on, the configuration key for that object and a piece
    // of text that its report must contain.
    struct Case { const char *builder; QString object; QString key; QString expected; };
    const QList<Case> cases = {
        {"PersonReportBuilder", tree.father->uniqueID(), "person", "Partner: Anne Roy"},
        {"PersonEventsReportBuilder", tree.father->uniqueID(), "person", "1900"},
        {"FamilyGroupReportBuilder", tree.family->uniqueID(), "family", "Paul Durand"},
    };
    for (const Case &c : cases) {
        auto builder = ReportBuilderRegistry::createReportBuilder(c.builder);
        QVERIFY(builder);
        std::unique_ptr<BaseConfiguration> configuration(
            ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
        builder->setConfiguration(configuration.get());
        // Built once before an object is chosen. The builder has to answer with an error and
        // without a container, not with an empty report.
        ReportBuildResult none = builder->buildReport(&tree.context);
        QVERIFY2(!none.container && !none.error.isNull(), c.builder);
        // The builder already has this configuration, and the value is set afterwards. The second
        // build must therefore read the options anew and not use what it found the first time.
        configuration->setValue(c.key, c.object);
        ReportBuildResult result = builder->buildReport(&tree.context);
        QVERIFY2(result.container, c.builder);
        const QByteArray text = ReportTextWriter::plainTextFromNodesContainer(*result.container);
        QVERIFY2(text.contains(c.expected.toUtf8()), text.constData());
        // The first node stands for the report's object.
        QCOMPARE(result.container->nodes().first().objectUniqueID, c.object);
    }
    // Paul on the person report of his father: a node standing for him.
    auto builder = ReportBuilderRegistry::createReportBuilder("PersonReportBuilder");
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    configuration->setValue("person", tree.father->uniqueID());
    builder->setConfiguration(configuration.get());
    // The nodes are copied in the same statement that builds the report, because the result
    // holding the container is gone at its end.
    const auto nodes = builder->buildReport(&tree.context).container->nodes();
    // Looks at identifier and entity name together, as both are needed to get from a node to its
    // object. Paul's position among the nodes is left open.
    QVERIFY(std::any_of(nodes.begin(), nodes.end(), [&](const ReportNode &n) {
        return n.objectUniqueID == tree.child->uniqueID() && n.objectEntityName == "Person";
    }));
}

void TestReports::builderTableMakesOnlyKnownBuilders()
{
    // The number must be raised when a builder is added to the registry and lowered when one is
    // removed.
    QCOMPARE(ReportBuilderRegistry::allReportBuilderClassNames().size(), 27);
    QVERIFY(ReportBuilderRegistry::isReportBuilderClassName("KinshipReportBuilder"));
    QVERIFY(ReportBuilderRegistry::createReportBuilder("MapReportBuilder"));
    // QObject is a real class but not a report builder. Names are looked up in the table of known
    // builders, so another class name gives null and no object is made.
    QVERIFY(!ReportBuilderRegistry::createReportBuilder("QObject"));
    QVERIFY(!ReportBuilderRegistry::createReportBuilder(""));
}

// The moc include belongs in this source because a class with Q_OBJECT is declared here and not in
// a header. The tests defined further down are run all the same, since the class declares them
// above.
ALR_TEST_MAIN(TestReports)
#include "tst_reports.moc"

void TestReports::personReportDrawsPictures_data()
{
    QTest::addColumn<bool>("includePictures");
    QTest::newRow("pictures") << true;
    QTest::newRow("titles only") << false;
}

void TestReports::personReportDrawsPictures()
{
    QFETCH(bool, includePictures);
    // The directory is declared before the package, so it is removed only after the package object
    // has been destroyed.
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("P.alrpkg"))));
    // Opening reports its outcome as an Error, and a default one means success.
    QCOMPARE(package.open(), Error());
    ManagedObjectContext *context = package.managedObjectContext();
    // A large picture in the media folder, and a picture whose file is missing.
    QImage big(2000, 1000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    QVERIFY(big.save(QDir(package.mediaFolderPath()).filePath(QStringLiteral("wedding.png"))));
    Person *person = context->createNewPerson();
    person->setValue(QStringLiteral("firstName"), QStringLiteral("Ada"));
    // Each picture takes two objects: the media with file name and title, and a relation that ties
    // it to the person. The title is the same as the file name, so the paragraphs can be checked
    // by it. Only the first file exists on disk.
    for (const char *file : {"wedding.png", "missing.png"}) {
        BaseObject *media = context->insertNewObject(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("fileName"), QString::fromLatin1(file));
        media->setValue(QStringLiteral("title"), QString::fromLatin1(file));
        BaseObject *relation = context->insertNewObject(QStringLiteral("MediaRelation"));
        relation->setValue(QStringLiteral("baseMedia"), QVariant::fromValue(media));
        // The type is spelled out so that the variant holds a BaseObject pointer. Left to
        // deduction it would hold a Person pointer, which is a different type to QVariant.
        relation->setValue(QStringLiteral("mediaContainer"), QVariant::fromValue<BaseObject *>(person));
    }
    context->processPendingChanges();

    auto builder = ReportBuilderRegistry::createReportBuilder(QStringLiteral("PersonReportBuilder"));
    std::unique_ptr<BaseConfiguration> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()));
    configuration->setValue(QStringLiteral("person"), person->uniqueID());
    configuration->setValue(QStringLiteral("includePictures"), includePictures);
    builder->setConfiguration(configuration.get());
    const ReportBuildResult result = builder->buildReport(context);
    QVERIFY(result.container);
    QList<ReportNode> images;
    QStringList titles;
    // Pictures and their titles are separate nodes, an Image and a Paragraph, so they are gathered
    // in two lists and checked apart.
    for (const ReportNode &node : result.container->nodes()) {
        if (node.kind == ReportNode::Image)
            images.append(node);
        else if (node.kind == ReportNode::Paragraph)
            titles.append(node.plainText());
    }
    // A picture whose file is missing keeps its title in the report, and this holds for both rows
    // of the table.
    QVERIFY(titles.contains(QStringLiteral("missing.png")));
    QVERIFY(titles.contains(QStringLiteral("wedding.png")));
    // At most one image is expected although there are two media objects: the missing file gives
    // no node, and with pictures switched off there is none at all.
    QCOMPARE(images.size(), includePictures ? 1 : 0);
    if (includePictures) {
        // Decoded at a bounded size, standing for its media object, and laid out on a page.
        QCOMPARE(images.first().image.size(), QSize(480, 240));
        QCOMPARE(images.first().objectEntityName, QStringLiteral("MediaPicture"));
        const auto layout = ReportLayoutEngine::layoutNodes(*result.container, ReportPageFormat());
        bool placed = false;
        for (const ReportPage &page : pagesOf(*layout))
            for (const ReportPlacedItem &item : page.items)
                placed = placed || (item.kind == ReportPlacedItem::Image && item.rect.width() > 100);
        QVERIFY(placed);
        // Pictures survive storing.
        Error error;
        auto restored = ReportNodesContainer::deserializeFromData(result.container->serialize(), &error);
        QCOMPARE(error, Error());
        QCOMPARE(restored->nodesCount(), result.container->nodesCount());
    }
    package.close();
}

void TestReports::personReportEmbedsItsAncestorChart()
{
    ManagedObjectContext context;
    Person *father = context.createNewPerson();
    Person *mother = context.createNewPerson();
    Person *child = context.createNewPerson();
    father->setValue(QStringLiteral("firstName"), QStringLiteral("Karl"));
    mother->setValue(QStringLiteral("firstName"), QStringLiteral("Eva"));
    child->setValue(QStringLiteral("firstName"), QStringLiteral("Lena"));
    Family *family = context.createNewFamilyWithMan(father, mother);
    family->addChildToFamily(child);
    context.processPendingChanges();

    ReportCreator creator(&context);
    creator.setReportBuilder(ReportBuilderRegistry::createReportBuilder(QStringLiteral("PersonReportBuilder")));
    // The creator has given the builder a configuration by the time setReportBuilder returns, so
    // the options can be changed before the first build.
    BaseConfiguration *options = creator.reportBuilder()->configuration();
    options->setValue(QStringLiteral("person"), child->uniqueID());
    // There is no charts creator until the chart is switched on. The next lines show that the
    // option alone adds the chart's identifier to the builder.
    QVERIFY(!creator.chartsCreatorForChartID(QStringLiteral("ancestorChart")));
    options->setValue(QStringLiteral("includeAncestorChart"), true);
    QCOMPARE(creator.reportBuilder()->chartIDs(), QStringList{QStringLiteral("ancestorChart")});
    int done = 0;
    creator.setDidRebuildCallback([&done](ReportCreator *, const Error &, bool, ReportNodesContainer *) { ++done; });
    creator.rebuild();
    // Waits for the first finished build, for five seconds at most. The charts creator is asked
    // for after that.
    QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, 5000));
    ChartsCreator *charts = creator.chartsCreatorForChartID(QStringLiteral("ancestorChart"));
    QVERIFY(charts);
    QVERIFY(!charts->allBuilderRelatedConfigurations().isEmpty());
    const ReportNodesContainer *container = creator.reportNodesContainer();
    const ReportNode *chartNode = nullptr;
    for (const ReportNode &node : container->nodes())
        if (node.kind == ReportNode::EmbeddedChart)
            chartNode = &node;
    QVERIFY(chartNode && chartNode->chart);
    // A chart without objects would also be a chart, so the node has to hold something to draw.
    QVERIFY(chartNode->chart->objectsCount() > 0);
    // The chart is placed on a page and travels with the stored report.
    bool placed = false;
    // Building the node is not enough: the layout has to give the chart a frame on one of the
    // pages.
    for (const ReportPage &page : pagesOf(*creator.layout()))
        for (const ReportPlacedItem &item : page.items)
            placed = placed || item.kind == ReportPlacedItem::ChartFrame;
    QVERIFY(placed);
    Error error;
    auto restored = ReportNodesContainer::deserializeFromData(container->serialize(), &error);
    QCOMPARE(error, Error());
    bool restoredChart = false;
    // Checks the chart itself and not just the kind of the node, since a node could be read back
    // without its chart.
    for (const ReportNode &node : restored->nodes())
        restoredChart = restoredChart || (node.kind == ReportNode::EmbeddedChart && node.chart);
    QVERIFY(restoredChart);
    // A change of the chart's options rebuilds the report; switching the chart off drops it.
    done = 0;
    // The option belongs to the chart's own creator and not to the report's builder. The report
    // must be built again nevertheless, because the chart is drawn inside it.
    charts->allBuilderRelatedConfigurations().first()->setValue(QStringLiteral("showDates"), false);
    QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, 5000));
    // The counter is set to zero after the change, which works because the build is reported from
    // the event loop and not from within setValue.
    options->setValue(QStringLiteral("includeAncestorChart"), false);
    done = 0;
    QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, 5000));
    // The charts creator goes with the chart, so asking for it gives null again as it did before
    // the option was set.
    QVERIFY(!creator.chartsCreatorForChartID(QStringLiteral("ancestorChart")));
    creator.teardown();
}
