#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BookGenerator.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BooksController.h"
#include "core/books/ReportBookWrapper.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SavedReport.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/reports/ReportCitationsContainer.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/reports/ReportWriters.h"

#include "support/BookFixture.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The text of each page of a PDF (pdftotext), or nothing when the tool is missing.
QStringList pdfPageTexts(const QByteArray &pdf, const QString &name)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    const QString path = TestSupport::outputDirectory() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The fields of pdfinfo for a PDF.
QMap<QString, QString> pdfInfo(const QByteArray &pdf)
{
    QMap<QString, QString> fields;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty())
        return fields;
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/info.pdf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fields;
    file.write(pdf);
    file.close();
    QProcess process;
    process.start(tool, {path});
    process.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// A wrapper that answers as told and counts how often it was asked.
class ScriptedWrapper : public ReportBaseWrapper
{
public:
    // answerAfter: -1 answers at once, otherwise after that many milliseconds in the event loop.
    explicit ScriptedWrapper(const QString &text, bool fails = false, int answerAfter = -1)
        : m_text(text)
        , m_fails(fails)
        , m_answerAfter(answerAfter)
    {
    }
    int asked = 0;
    // Fails only when asked for the given time (0: as `fails` says).
    int failsAtAsk = 0;
    int paragraphs = 40;
    void retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *, int, NodesContainerCompletion completion) override
    {
        ++asked;
        if (failsAtAsk > 0)
            m_fails = asked == failsAtAsk;
        if (m_answerAfter >= 0) {
            QTimer::singleShot(m_answerAfter, QCoreApplication::instance(), [this, completion] { answer(completion); });
            return;
        }
        answer(completion);
    }

private:
    void answer(const NodesContainerCompletion &completion)
    {
        if (m_fails) {
            completion(nullptr, Error(QStringLiteral("Test"), 7, QStringLiteral("cannot be built")));
            return;
        }
        auto container = std::make_unique<ReportNodesContainer>();
        for (int i = 0; i < paragraphs; ++i)
            container->addNode(ReportNode::paragraph(m_text + QStringLiteral(" paragraph %1, long enough to fill a good part of "
                                                                             "a line of the page it stands on.").arg(i)));
        completion(std::move(container), Error());
    }
    QString m_text;
    bool m_fails;
    int m_answerAfter;
};

// A wrapper whose every answer carries a token of its own (on a paragraph, where nothing looks
// at it), so that a test sees how many answers are still held anywhere.
class TokenWrapper : public ReportBaseWrapper
{
public:
    TokenWrapper(int number, std::vector<std::weak_ptr<const ChartCompositorObjectsContainer>> *tokens,
                 std::function<void()> onAsked)
        : m_number(number)
        , m_tokens(tokens)
        , m_onAsked(std::move(onAsked))
    {
    }
    int asked = 0;
    void retrieveNodesContainerForBookWithCitationsContainer(ReportCitationsContainer *, int, NodesContainerCompletion completion) override
    {
        ++asked;
        if (m_onAsked)
            m_onAsked();
        auto container = std::make_shared<std::unique_ptr<ReportNodesContainer>>(std::make_unique<ReportNodesContainer>());
        for (int i = 0; i < 60; ++i)
            (*container)->addNode(ReportNode::paragraph(QStringLiteral("Report %1 paragraph %2, long enough to fill a good "
                                                                       "part of a line of the page it stands on.").arg(m_number).arg(i)));
        auto token = std::make_shared<const ChartCompositorObjectsContainer>();
        ReportNode last = ReportNode::paragraph(QStringLiteral("The end of report %1.").arg(m_number));
        last.chart = token;
        (*container)->addNode(last);
        m_tokens->push_back(token);
        // On a later turn of the event loop, as the book's own wrappers answer.
        QTimer::singleShot(0, QCoreApplication::instance(), [completion, container] { completion(std::move(*container), Error()); });
    }

private:
    int m_number;
    std::vector<std::weak_ptr<const ChartCompositorObjectsContainer>> *m_tokens;
    std::function<void()> m_onAsked;
};

// The finished books' files left in the temporary folder.
QStringList bookFilesLeft()
{
    return QDir(DatabasesManager::pathToArborloreTempFolder()).entryList({QStringLiteral("Book-*.pdf")}, QDir::Files);
}

struct RecordingDelegate : ReportPDFWriterDelegateProtocol
{
    QStringList calls;
    QList<int> totals;
    QList<int> indexes;
    QList<float> progress;
    std::function<void()> onCheckpoint;
    void reportPDFWriterDidStartCreatingPagesForReportWrapper(ReportBaseWrapper *) override { calls << QStringLiteral("start"); }
    void reportPDFWriterDidFinishedCreatingPagesForReportWrapper(ReportBaseWrapper *) override { calls << QStringLiteral("finish"); }
    void reportPDFWriterDidReachLayoutCheckpoint(ReportPDFWriter *, float p, int total, int index) override
    {
        totals << total;
        indexes << index;
        progress << p;
        if (onCheckpoint)
            onCheckpoint();
    }
};

struct Outcome
{
    int completions = 0;
    QByteArray data;
    Error error;
};

// Runs a book-mode writer to its end (or for at most a minute).
Outcome generate(ReportPDFWriter &writer)
{
    Outcome outcome;
    writer.generatePDFDataWithCompletionHandler([&outcome](const QByteArray &data, const Error &error) {
        ++outcome.completions;
        outcome.data = data;
        outcome.error = error;
    });
    QTest::qWaitFor([&outcome] { return outcome.completions > 0; }, 60000);
    // Anything posted after the completion would show here.
    QTest::qWait(50);
    return outcome;
}

QStringList headingTexts(const ReportNodesContainer &container)
{
    QStringList texts;
    for (const ReportNode &node : container.nodes())
        if (node.kind == ReportNode::Heading)
            texts << node.plainText();
    return texts;
}

} // namespace

class TestReportBookWrapper : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManagedObjectContext> m_context;
    BookFixture::Objects m_objects;

private Q_SLOTS:
    void init()
    {
        m_context = std::make_unique<ManagedObjectContext>();
        m_objects = BookFixture::addObjects(m_context.get());
        m_context->processPendingChanges();
    }
    void cleanup()
    {
        m_context.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every section of a book of every kind gives nodes, in the order of the items; the book, its
    // chapters and object rows give no wrapper.
    void everyKindOfSectionGivesPagesInItemOrder()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        QVERIFY(!ReportBookWrapper::initWithBookBaseItem(book.get(), m_context.get()));
        QVERIFY(!ReportBookWrapper::initWithBookBaseItem(book->bookChapters().first(), m_context.get()));
        BookBaseItem *row = book->bookChapters().at(1)->children().first()->children().first();
        QVERIFY(!ReportBookWrapper::initWithBookBaseItem(row, m_context.get()));

        const QList<std::shared_ptr<ReportBaseWrapper>> wrappers = controller.currentReportBookWrappersForPDFExport();
        QCOMPARE(wrappers.size(), 1 + 7 + 2);
        ReportNodesContainer merged;
        for (const auto &wrapper : wrappers) {
            auto *bookWrapper = static_cast<ReportBookWrapper *>(wrapper.get());
            Error error;
            auto container = bookWrapper->buildNodesContainer(&error);
            QVERIFY2(container, qPrintable(bookWrapper->bookBaseItem()->bookContentsListTitle() + QStringLiteral(": ")
                                           + error.localizedDescription()));
            QVERIFY2(container->nodesCount() > 0, qPrintable(bookWrapper->bookBaseItem()->bookContentsListTitle()));
            merged.mergeNodesContainer(*container);
        }
        const QStringList headings = headingTexts(merged);
        // The chapter heading opens the chapter, Anna's section comes first in it, then the
        // family's; the person reports of Anna and Ben follow in the order of their rows.
        const int chapter = int(headings.indexOf(QStringLiteral("The Lindqvists")));
        QVERIFY(chapter > 0);
        const int anna = int(headings.indexOf(m_objects.anna->fullName()));
        QVERIFY2(anna > chapter, qPrintable(headings.join(QLatin1Char('|'))));
        const QString familySectionTitle = book->bookChapters().at(1)->children().at(1)->bookContentsListTitle();
        QVERIFY(headings.indexOf(familySectionTitle) > anna);
        // Charts: the chart page and the stored chart each become one built chart node.
        int charts = 0;
        for (const ReportNode &node : merged.nodes())
            if (node.kind == ReportNode::EmbeddedChart && node.chart)
                ++charts;
        QVERIFY(charts >= 2);
        // The stored report's paragraphs come last.
        QCOMPARE(merged.nodes().last().plainText(), m_objects.savedReport->reportNodesContainer()->nodes().last().plainText());

        // Asked through the event loop, a wrapper completes exactly once.
        int completions = 0;
        std::unique_ptr<ReportNodesContainer> received;
        wrappers.first()->retrieveNodesContainerForBookWithCitationsContainer(
            nullptr, 2, [&](std::unique_ptr<ReportNodesContainer> c, const Error &e) {
                ++completions;
                QVERIFY(e.isNull());
                received = std::move(c);
            });
        QCOMPARE(completions, 0);
        QTRY_COMPARE(completions, 1);
        QTest::qWait(20);
        QCOMPARE(completions, 1);
        QVERIFY(received && received->nodesCount() > 0);
    }

    // The sections the preview shows for each selection.
    void itemsToDisplayForASelection()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        BookChapter *preface = book->bookChapters().at(0);
        BookChapter *chapter = book->bookChapters().at(1);
        BookBaseItem *personSection = chapter->children().first();
        const struct
        {
            BookBaseItem *selected;
            QList<BookBaseItem *> expected;
        } cases[] = {
            {nullptr, preface->children()},
            {book.get(), preface->children()},
            {chapter, chapter->children()},
            {personSection, {personSection}},
            {personSection->children().first(), {personSection}},
        };
        for (const auto &c : cases)
            QCOMPARE(controller.bookItemsToDisplayForSelectedBookItem(c.selected), c.expected);
    }

    // Problems: a chapter without content and a section whose person was deleted.
    void warningsForEmptyChapterAndDeletedPerson()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        QVERIFY(controller.collectGenerateErrorInformationsAddWarnings(false).isEmpty());
        BookChapter *empty = controller.addContentChapterAtIndex(2);
        QVERIFY(empty);
        m_context->deleteObject(m_objects.anna);
        m_context->processPendingChanges();
        QStringList keys;
        QSet<quint64> items;
        for (const QVariantMap &problem : controller.collectGenerateErrorInformationsAddWarnings(true)) {
            keys << problem.value(BookBaseItem::WarningKey).toString();
            items.insert(problem.value(BookController::ItemIdentifierKey).toULongLong());
        }
        QVERIFY2(keys.contains(BookBaseItem::NoChapterContentWarningKey), qPrintable(keys.join(QLatin1Char(','))));
        QVERIFY(keys.contains(BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey));
        QVERIFY(items.contains(empty->itemIdentifier()));
        QVERIFY(items.contains(book->bookChapters().at(1)->children().first()->itemIdentifier()));
        // The section of the deleted person cannot be built: its wrapper says why.
        auto wrapper = ReportBookWrapper::initWithBookBaseItem(book->bookChapters().at(1)->children().first(), m_context.get());
        Error error;
        QVERIFY(!wrapper->buildNodesContainer(&error));
        QCOMPARE(error.code(), int(ReportBookWrapper::MissingObjectError));
        QVERIFY(!error.localizedDescription().startsWith(QLatin1Char('_')));
    }

    // The next wrapper is asked while the one before is laid out: however late each answers,
    // every report comes once, whole and in order, and each wrapper is asked once.
    void reportsComeInOrderHoweverLateTheyAnswer_data()
    {
        QTest::addColumn<QList<int>>("answerAfter");
        QTest::newRow("all at once") << QList<int>{-1, -1, -1, -1};
        QTest::newRow("all on a later turn") << QList<int>{0, 0, 0, 0};
        QTest::newRow("later ones slower") << QList<int>{-1, 0, 80, 160};
        QTest::newRow("earlier ones slower") << QList<int>{160, 80, 0, -1};
    }
    void reportsComeInOrderHoweverLateTheyAnswer()
    {
        QFETCH(QList<int>, answerAfter);
        QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
        QList<std::shared_ptr<ScriptedWrapper>> scripted;
        for (int i = 0; i < answerAfter.size(); ++i) {
            scripted << std::make_shared<ScriptedWrapper>(QStringLiteral("Report%1").arg(i), false, answerAfter[i]);
            wrappers << scripted.last();
        }
        ReportPDFWriter writer(wrappers, ReportPDFWriter::BookMode, ReportPageFormat());
        RecordingDelegate delegate;
        writer.setReportPDFWriterDelegate(&delegate);
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.error.isNull());
        QVERIFY(outcome.data.startsWith("%PDF"));
        // Once to count its pages, once to draw them.
        for (const auto &wrapper : scripted)
            QCOMPARE(wrapper->asked, 2);
        QStringList expectedCalls;
        for (int i = 0; i < answerAfter.size(); ++i)
            expectedCalls << QStringLiteral("start") << QStringLiteral("finish");
        QCOMPARE(delegate.calls, expectedCalls);
        const QStringList pages = pdfPageTexts(outcome.data, QStringLiteral("late.pdf"));
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        // Every paragraph once, in the order of the wrappers.
        const QString text = pages.join(QLatin1Char('\n')).simplified();
        qsizetype from = 0;
        for (int i = 0; i < answerAfter.size(); ++i)
            for (int p = 0; p < 40; ++p) {
                const QString paragraph = QStringLiteral("Report%1 paragraph %2,").arg(i).arg(p);
                const qsizetype at = text.indexOf(paragraph, from);
                QVERIFY2(at >= 0, qPrintable(paragraph));
                QCOMPARE(text.indexOf(paragraph, at + 1), qsizetype(-1));
                from = at;
            }
    }

    // The writer asks the wrappers one after another; a failing one ends the generation with its
    // error and the wrappers after it are never asked.
    void aFailingWrapperStopsTheChain()
    {
        auto first = std::make_shared<ScriptedWrapper>(QStringLiteral("First"));
        auto failing = std::make_shared<ScriptedWrapper>(QStringLiteral("Second"), true);
        auto third = std::make_shared<ScriptedWrapper>(QStringLiteral("Third"));
        ReportPDFWriter writer({first, failing, third}, ReportPDFWriter::BookMode, ReportPageFormat());
        RecordingDelegate delegate;
        writer.setReportPDFWriterDelegate(&delegate);
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.data.isEmpty());
        QCOMPARE(outcome.error.code(), 7);
        QCOMPARE(first->asked, 1);
        QCOMPARE(failing->asked, 1);
        QCOMPARE(third->asked, 0);
        QCOMPARE(delegate.calls, (QStringList{QStringLiteral("start"), QStringLiteral("finish"), QStringLiteral("start")}));
    }

    // A whole book: title page, contents, chapters. Pages are numbered through the book, the
    // contents give each chapter's first page, and the document information names the book.
    void aBookPDFNumbersItsPagesThroughTheBook()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        BookChapter *preface = book->bookChapters().first();
        controller.addGenericReportBuilderSectionInChapter(preface, BookTitlePageReportBuilder::ClassName, 0);
        controller.addGenericReportBuilderSectionInChapter(preface, BookTableOfContentsReportBuilder::ClassName, 1);
        QCOMPARE(preface->children().at(1)->bookContentsListTitle(), QStringLiteral("Contents"));
        QVERIFY(preface->children().at(1)->warnings().isEmpty());

        ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                               ReportPageFormat());
        RecordingDelegate delegate;
        writer.setReportPDFWriterDelegate(&delegate);
        writer.setPdfInfo_Title(book->title());
        writer.setPdfInfo_Author(book->author());
        writer.setPdfInfo_Creator(QStringLiteral("Arborlore (1.0)"));
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY2(outcome.error.isNull(), qPrintable(outcome.error.localizedDescription()));
        QVERIFY(outcome.data.startsWith("%PDF"));
        QVERIFY(!delegate.totals.isEmpty());
        QCOMPARE(delegate.totals.first(), 12);
        QCOMPARE(delegate.indexes.first(), 1);
        QCOMPARE(delegate.indexes.last(), 12);

        const QMap<QString, QString> info = pdfInfo(outcome.data);
        if (info.isEmpty())
            QSKIP("pdfinfo is not installed");
        QCOMPARE(info.value(QStringLiteral("Title")), book->title());
        QCOMPARE(info.value(QStringLiteral("Author")), book->author());
        QCOMPARE(info.value(QStringLiteral("Creator")), QStringLiteral("Arborlore (1.0)"));

        const QStringList pages = pdfPageTexts(outcome.data, QStringLiteral("book.pdf"));
        const int total = int(pages.size());
        QVERIFY(total >= 10);
        QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), total);
        for (int i = 0; i < total; ++i)
            QVERIFY2(pages[i].contains(ReportPageRenderer::pageNumberText(i, total)), qPrintable(pages[i]));
        QVERIFY(pages[0].contains(book->title()));
        QVERIFY(pages[0].contains(book->author()));
        // The contents list each chapter with the page its heading is on.
        const QString contents = pages[1];
        QVERIFY(contents.contains(QStringLiteral("Contents")));
        const QRegularExpression entry(QStringLiteral("The Lindqvists\\s+(\\d+)"));
        const QRegularExpressionMatch match = entry.match(contents);
        QVERIFY2(match.hasMatch(), qPrintable(contents));
        const int chapterPage = match.captured(1).toInt();
        QVERIFY(chapterPage > 2 && chapterPage <= total);
        QVERIFY2(pages[chapterPage - 1].contains(QStringLiteral("The Lindqvists")), qPrintable(pages[chapterPage - 1]));
        QVERIFY(!pages[chapterPage - 2].contains(QStringLiteral("The Lindqvists")));
    }

    // Cancel before the first report, and while pages are drawn: the completion runs once,
    // with neither data nor error.
    void cancellingCompletesOnceWithNothing_data()
    {
        QTest::addColumn<int>("cancelAtCheckpoint");
        QTest::newRow("before it starts") << 0;
        QTest::newRow("while it runs") << 3;
    }
    void cancellingCompletesOnceWithNothing()
    {
        QFETCH(int, cancelAtCheckpoint);
        QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
        QList<std::shared_ptr<ScriptedWrapper>> scripted;
        for (int i = 0; i < 6; ++i) {
            scripted << std::make_shared<ScriptedWrapper>(QStringLiteral("Report %1").arg(i));
            wrappers << scripted.last();
        }
        ReportPDFWriter writer(wrappers, ReportPDFWriter::BookMode, ReportPageFormat());
        RecordingDelegate delegate;
        int checkpoints = 0;
        delegate.onCheckpoint = [&] {
            if (++checkpoints == cancelAtCheckpoint)
                writer.cancelPDFGeneration();
        };
        writer.setReportPDFWriterDelegate(&delegate);
        Outcome outcome;
        writer.generatePDFDataWithCompletionHandler([&outcome](const QByteArray &data, const Error &error) {
            ++outcome.completions;
            outcome.data = data;
            outcome.error = error;
        });
        if (cancelAtCheckpoint == 0)
            writer.cancelPDFGeneration();
        QTRY_COMPARE_WITH_TIMEOUT(outcome.completions, 1, 30000);
        QTest::qWait(100);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.data.isEmpty());
        QVERIFY(outcome.error.isNull());
        QVERIFY(scripted.last()->asked == 0);
        // Nothing is left in the temporary folder.
        QTRY_VERIFY_WITH_TIMEOUT(bookFilesLeft().isEmpty(), 10000);
    }

    // Cancelling while a long report's pages are drawn stops the drawing at the next page: the
    // progress shown while drawing goes no further, and the completion runs once with nothing.
    void cancellingWhilePagesAreDrawnStopsAtTheNextPage()
    {
        auto wrapper = std::make_shared<ScriptedWrapper>(QStringLiteral("Long"));
        wrapper->paragraphs = 12000;
        ReportPDFWriter writer({wrapper}, ReportPDFWriter::BookMode, ReportPageFormat());
        RecordingDelegate delegate;
        QList<float> drawing; // the progress shown while pages are drawn
        float cancelledAt = -1;
        delegate.onCheckpoint = [&] {
            if (!delegate.calls.contains(QStringLiteral("finish")))
                return; // still counting
            drawing << delegate.progress.last();
            if (cancelledAt < 0) {
                cancelledAt = drawing.last();
                writer.cancelPDFGeneration();
            }
        };
        writer.setReportPDFWriterDelegate(&delegate);
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.data.isEmpty());
        QVERIFY(outcome.error.isNull());
        // Cancelled early in the drawing (else the report is too short to show anything).
        QVERIFY2(cancelledAt > 0 && cancelledAt < 0.25f, qPrintable(QString::number(cancelledAt)));
        QVERIFY2(drawing.last() < cancelledAt + 0.25f, qPrintable(QString::number(drawing.last())));
        for (qsizetype i = 1; i < drawing.size(); ++i)
            QVERIFY(drawing[i] > drawing[i - 1]);
        QCOMPARE(wrapper->asked, 2);
        QTRY_VERIFY_WITH_TIMEOUT(bookFilesLeft().isEmpty(), 10000);
    }

    // A book of one report of few enough nodes draws its pages from the nodes it was counted
    // with (its wrapper is asked once); a longer one, and each report of a book of several, is
    // built again for its pages. Every paragraph is drawn once, in order.
    void theOneShortReportOfABookIsBuiltOnce_data()
    {
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("asked");
        QTest::newRow("one short report") << 1 << 40 << 1;
        QTest::newRow("one report of many nodes") << 1 << ReportPDFWriter::OneReportNodesKeptAtMost + 1 << 2;
        QTest::newRow("two short reports") << 2 << 40 << 2;
    }
    void theOneShortReportOfABookIsBuiltOnce()
    {
        QFETCH(int, reports);
        QFETCH(int, paragraphs);
        QFETCH(int, asked);
        QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
        QList<std::shared_ptr<ScriptedWrapper>> scripted;
        for (int i = 0; i < reports; ++i) {
            scripted << std::make_shared<ScriptedWrapper>(QStringLiteral("Report%1").arg(i));
            scripted.last()->paragraphs = paragraphs;
            wrappers << scripted.last();
        }
        ReportPDFWriter writer(wrappers, ReportPDFWriter::BookMode, ReportPageFormat());
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.error.isNull());
        for (const auto &wrapper : scripted)
            QCOMPARE(wrapper->asked, asked);
        const QStringList pages = pdfPageTexts(outcome.data, QStringLiteral("once.pdf"));
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        const QString text = pages.join(QLatin1Char('\n')).simplified();
        qsizetype from = 0;
        for (int i = 0; i < reports; ++i)
            for (int p = 0; p < paragraphs; p += std::max(1, paragraphs / 40)) {
                const QString paragraph = QStringLiteral("Report%1 paragraph %2,").arg(i).arg(p);
                const qsizetype at = text.indexOf(paragraph, from);
                QVERIFY2(at >= 0, qPrintable(paragraph));
                from = at + paragraph.size();
            }
    }

    // A wrapper that cannot be built again when its pages are drawn ends the book with its
    // error: no data, the wrappers after it are not asked to draw, and no file is left.
    void aWrapperFailingWhenDrawnEndsTheBook()
    {
        auto first = std::make_shared<ScriptedWrapper>(QStringLiteral("First"));
        auto failing = std::make_shared<ScriptedWrapper>(QStringLiteral("Second"));
        failing->failsAtAsk = 2;
        auto third = std::make_shared<ScriptedWrapper>(QStringLiteral("Third"));
        ReportPDFWriter writer({first, failing, third}, ReportPDFWriter::BookMode, ReportPageFormat());
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.data.isEmpty());
        QCOMPARE(outcome.error.code(), 7);
        QCOMPARE(first->asked, 2);
        QCOMPARE(failing->asked, 2);
        QCOMPARE(third->asked, 1);
        QTRY_VERIFY_WITH_TIMEOUT(bookFilesLeft().isEmpty(), 10000);
    }

    // What the writer holds of the reports does not grow with the book: after the count only
    // the page numbers are kept, and each report's nodes are built again for its pages and
    // dropped once they are drawn. Each answer's token shows whether it is still held.
    void theNodesHeldDoNotGrowWithTheBook()
    {
        std::vector<std::weak_ptr<const ChartCompositorObjectsContainer>> tokens;
        int mostHeld = 0;
        const auto countHeld = [&] {
            int held = 0;
            for (const auto &token : tokens)
                held += token.expired() ? 0 : 1;
            mostHeld = std::max(mostHeld, held);
        };
        QList<std::shared_ptr<ReportBaseWrapper>> wrappers;
        QList<std::shared_ptr<TokenWrapper>> tracked;
        for (int i = 0; i < 12; ++i) {
            tracked << std::make_shared<TokenWrapper>(i, &tokens, countHeld);
            wrappers << tracked.last();
        }
        ReportPDFWriter writer(wrappers, ReportPDFWriter::BookMode, ReportPageFormat());
        RecordingDelegate delegate;
        delegate.onCheckpoint = countHeld;
        writer.setReportPDFWriterDelegate(&delegate);
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY(outcome.error.isNull());
        QVERIFY(outcome.data.startsWith("%PDF"));
        for (const auto &wrapper : tracked)
            QCOMPARE(wrapper->asked, 2);
        QCOMPARE(tokens.size(), size_t(24));
        // The report on the worker and the next one being built, and one on its way out.
        QVERIFY2(mostHeld <= 3, qPrintable(QString::number(mostHeld)));
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(tokens.begin(), tokens.end(), [](const auto &token) { return token.expired(); }), 10000);
        const QStringList pages = pdfPageTexts(outcome.data, QStringLiteral("tokens.pdf"));
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        const QString text = pages.join(QLatin1Char('\n')).simplified();
        qsizetype from = 0;
        for (int i = 0; i < 12; ++i) {
            const QString end = QStringLiteral("The end of report %1.").arg(i);
            const qsizetype at = text.indexOf(end, from);
            QVERIFY2(at >= 0, qPrintable(end));
            QCOMPARE(text.indexOf(end, at + 1), qsizetype(-1));
            from = at;
        }
    }

    // A section of one report per person, with every person of the sample tree, ahead of the
    // book's first chapter's other sections (null when the tree cannot be read).
    BookBaseReportBuilderSection *addSectionOfEveryPerson(Book *book, BookController *controller, bool newPageForItems)
    {
        if (!SampleTreeFixture::importSampleTree(m_context.get()))
            return nullptr;
        m_context->processPendingChanges();
        QList<BaseObject *> persons;
        for (BaseObject *person : m_context->allObjectsOfEntity(QStringLiteral("Person")))
            persons << person;
        auto *section = new BookPersonBasedReportBuilderSection(QStringLiteral("PersonReportBuilder"));
        book->bookChapters().at(1)->insertChild(section, 0);
        book->assignItemIdentifiers(section);
        section->setAlwaysWantsNewPageForItems(newPageForItems);
        controller->updateReportBuilderSection(section, persons);
        return section;
    }

    // A section's parts built a range at a time, in order, are the whole section's nodes:
    // the chapter heading once, the spacing or page breaks between the reports where they are.
    void partsTogetherAreTheWholeSection_data()
    {
        QTest::addColumn<bool>("newPageForItems");
        QTest::addColumn<int>("rangeSize");
        QTest::newRow("one at a time") << false << 1;
        QTest::newRow("seven at a time") << false << 7;
        QTest::newRow("a window at a time") << false << int(ReportPDFWriter::PartsPerWindow);
        QTest::newRow("each on a new page, seven at a time") << true << 7;
    }
    void partsTogetherAreTheWholeSection()
    {
        QFETCH(bool, newPageForItems);
        QFETCH(int, rangeSize);
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        BookBaseReportBuilderSection *section = addSectionOfEveryPerson(book.get(), &controller, newPageForItems);
        QVERIFY(section);
        auto wrapper = ReportBookWrapper::initWithBookBaseItem(section, m_context.get());
        const int parts = wrapper->nodesPartsCount();
        QCOMPARE(parts, int(section->children().size()));
        QVERIFY(parts > ReportPDFWriter::PartsPerWindow);
        ReportCitationsContainer wholeCitations, rangeCitations;
        Error error;
        const auto whole = wrapper->buildNodesContainer(&error, &wholeCitations);
        QVERIFY(whole);
        QList<ReportNode> together;
        for (int first = 0; first < parts; first += rangeSize) {
            const auto range = wrapper->buildNodesContainerForParts(&error, &rangeCitations, first, std::min(rangeSize, parts - first));
            QVERIFY2(range, qPrintable(error.localizedDescription()));
            QCOMPARE(range->pageBackgroundRendererConfiguration(), whole->pageBackgroundRendererConfiguration());
            together += range->nodes();
        }
        QCOMPARE(together.size(), whole->nodes().size());
        for (qsizetype i = 0; i < together.size(); ++i)
            QVERIFY2(together[i] == whole->nodes()[i], qPrintable(QString::number(i) + QLatin1Char(' ') + together[i].plainText()));
        QCOMPARE(rangeCitations.citationsCount(), wholeCitations.citationsCount());
        // Sections of other kinds come whole only.
        QCOMPARE(ReportBookWrapper::initWithBookBaseItem(book->bookChapters().at(1)->children().at(1), m_context.get())->nodesPartsCount(), 0);
    }

    // The pages drawn from reports built again after the count are those of every report built
    // once and kept from its count to its pages: the same text in the same place on every
    // page, numbered through the book, the contents with their page numbers. A section of more
    // persons than the writer takes at a time is drawn a window of persons at a time.
    void theBookIsDrawnAsIfEveryReportWereKept_data()
    {
        QTest::addColumn<bool>("everyPerson");
        QTest::addColumn<bool>("newPageForItems");
        QTest::newRow("a book of every kind") << false << false;
        QTest::newRow("and a section of every person") << true << false;
        QTest::newRow("and every person on a new page") << true << true;
    }
    void theBookIsDrawnAsIfEveryReportWereKept()
    {
        QFETCH(bool, everyPerson);
        QFETCH(bool, newPageForItems);
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        BookController controller(book.get(), m_context.get());
        BookChapter *preface = book->bookChapters().first();
        controller.addGenericReportBuilderSectionInChapter(preface, BookTitlePageReportBuilder::ClassName, 0);
        controller.addGenericReportBuilderSectionInChapter(preface, BookTableOfContentsReportBuilder::ClassName, 1);
        if (everyPerson)
            QVERIFY(addSectionOfEveryPerson(book.get(), &controller, newPageForItems));
        ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                               ReportPageFormat());
        const Outcome outcome = generate(writer);
        QCOMPARE(outcome.completions, 1);
        QVERIFY2(outcome.error.isNull(), qPrintable(outcome.error.localizedDescription()));

        // Every report built once in order and kept with its layout; the contents built again
        // with the start pages; then every page drawn.
        const QList<std::shared_ptr<ReportBaseWrapper>> wrappers = controller.currentReportBookWrappersForPDFExport();
        ReportCitationsContainer citations;
        std::vector<std::unique_ptr<ReportNodesContainer>> containers;
        std::vector<std::shared_ptr<ReportLayout>> layouts;
        QHash<quint64, int> startPages;
        int total = 0;
        const auto build = [&](int i) {
            Error error;
            auto container = static_cast<ReportBookWrapper *>(wrappers[i].get())->buildNodesContainer(&error, &citations);
            if (!container)
                return false;
            auto layout = ReportLayoutEngine::layoutNodes(*container, ReportPageFormat());
            containers[size_t(i)] = std::move(container);
            layouts[size_t(i)] = layout;
            return true;
        };
        containers.resize(size_t(wrappers.size()));
        layouts.resize(size_t(wrappers.size()));
        for (int i = 0; i < wrappers.size(); ++i) {
            QVERIFY(build(i));
            if (!startPages.contains(wrappers[i]->bookItemIdentifier()))
                startPages.insert(wrappers[i]->bookItemIdentifier(), total + 1);
            total += layouts[size_t(i)]->pageCount();
        }
        bool contentsFound = false;
        for (int i = 0; i < wrappers.size(); ++i)
            if (wrappers[i]->dependsOnStartPagesOfBookItems()) {
                contentsFound = true;
                wrappers[i]->setStartPagesOfBookItems(startPages);
                QVERIFY(build(i));
            }
        QVERIFY(contentsFound);
        QByteArray kept;
        {
            QBuffer buffer(&kept);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QPdfWriter pdf(&buffer);
            pdf.setResolution(72);
            pdf.setPageLayout(ReportPageFormat().pageLayout());
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
            QPainter painter(&pdf);
            int offset = 0;
            for (size_t i = 0; i < containers.size(); ++i) {
                for (int p = 0; p < layouts[i]->pageCount(); ++p) {
                    if (offset + p > 0)
                        pdf.newPage();
                    ReportPageRenderer::drawPage(&painter, *layouts[i], p, *containers[i], offset, total);
                }
                offset += layouts[i]->pageCount();
            }
            painter.end();
        }
        const QStringList streamed = pdfPageTexts(outcome.data, QStringLiteral("streamed.pdf"));
        if (streamed.isEmpty())
            QSKIP("pdftotext is not installed");
        const QStringList keptPages = pdfPageTexts(kept, QStringLiteral("kept.pdf"));
        QVERIFY2(total >= (everyPerson ? 30 : 10), qPrintable(QString::number(total)));
        QCOMPARE(int(streamed.size()), total);
        QCOMPARE(int(keptPages.size()), total);
        for (int i = 0; i < total; ++i)
            QCOMPARE(streamed[i], keptPages[i]);
        QVERIFY(streamed[1].contains(QStringLiteral("The Lindqvists")));
    }

    // A complete book of enough pages for several drawing threads is the same book drawn on one:
    // the same pages with the same texts in the same places, numbered through the book, the same
    // title and author; the parts drawn apart (each with fonts of its own) are joined. Cancelled
    // while its parts are drawn, it leaves neither the document nor a part behind.
    void aBookDrawnOnSeveralThreadsIsTheBookDrawnOnOne()
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = 300;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        BooksController books(&context);
        BookGenerator *generator = books.configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        QVERIFY(generator);
        generator->setBookType(BookGenerator::CompleteBook);
        std::unique_ptr<Book> book(generator->generateBook());
        QVERIFY(book);
        BookController controller(book.get(), &context);
        const auto write = [&](int threads, int *pages) {
            ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                                   ReportPageFormat());
            writer.setDrawingThreadCount(threads);
            writer.setPdfInfo_Title(QStringLiteral("Every Person"));
            writer.setPdfInfo_Author(QStringLiteral("Clara Lindqvist"));
            const Outcome outcome = generate(writer);
            *pages = writer.countedPageCount();
            return outcome.completions == 1 && outcome.error.isNull() ? outcome.data : QByteArray();
        };
        int pages = 0, severalPages = 0;
        const QByteArray one = write(1, &pages);
        const QByteArray several = write(4, &severalPages);
        QVERIFY(one.startsWith("%PDF") && several.startsWith("%PDF"));
        QCOMPARE(severalPages, pages);
        QVERIFY2(pages >= 4 * ReportPDFWriter::PagesPerDrawingThread, qPrintable(QString::number(pages)));
        // Drawn in parts: each part brings its own fonts.
        QVERIFY(several.count("/FontDescriptor") > one.count("/FontDescriptor"));
        const QStringList onePages = pdfPageTexts(one, QStringLiteral("one-thread.pdf"));
        if (onePages.isEmpty())
            QSKIP("pdftotext is not installed");
        const QStringList severalTexts = pdfPageTexts(several, QStringLiteral("several-threads.pdf"));
        QCOMPARE(int(onePages.size()), pages);
        QCOMPARE(int(severalTexts.size()), pages);
        for (int i = 0; i < pages; ++i)
            QCOMPARE(severalTexts[i], onePages[i]);
        QVERIFY(onePages.last().contains(QString::number(pages)));
        const QMap<QString, QString> oneInfo = pdfInfo(one), severalInfo = pdfInfo(several);
        QCOMPARE(severalInfo.value(QStringLiteral("Pages")), QString::number(pages));
        for (const QString &field : {QStringLiteral("Title"), QStringLiteral("Author"), QStringLiteral("Page size")})
            QCOMPARE(severalInfo.value(field), oneInfo.value(field));
        QCOMPARE(severalInfo.value(QStringLiteral("Author")), QStringLiteral("Clara Lindqvist"));

        // Given up while the parts are drawn.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("book.pdf"));
        ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                               ReportPageFormat());
        writer.setDrawingThreadCount(4);
        RecordingDelegate delegate;
        // Once the parts are being drawn: counted, and more than one document begun.
        bool sawParts = false;
        delegate.onCheckpoint = [&] {
            if (writer.countedPageCount() == 0 || writer.isCancelled() || bookFilesLeft().size() < 2)
                return;
            sawParts = true;
            writer.cancelPDFGeneration();
        };
        writer.setReportPDFWriterDelegate(&delegate);
        int completions = 0;
        bool written = true;
        writer.generatePDFFileAtPathWithCompletionHandler(path, [&](bool done, const Error &) {
            ++completions;
            written = done;
        });
        QVERIFY(QTest::qWaitFor([&] { return completions > 0; }, 60000));
        QCOMPARE(completions, 1);
        QVERIFY(!written);
        QVERIFY(sawParts);
        QVERIFY(!QFileInfo::exists(path));
        QTRY_VERIFY_WITH_TIMEOUT(bookFilesLeft().isEmpty(), 10000);
    }

    // A book of one section whose reports fill pages enough for several drawing threads (one
    // piece, drawn into one of the documents) is written, and is the book drawn on one thread:
    // the documents nothing was drawn into are left out of the join.
    void aBookOfOneLongSectionIsWrittenOnSeveralThreads()
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = 6000;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        // The founder with most descendants: the longest descendancy report and register.
        QHash<Person *, int> descendants;
        std::function<int(Person *)> count = [&](Person *p) {
            if (auto it = descendants.constFind(p); it != descendants.constEnd())
                return *it;
            int n = 0;
            for (BaseObject *child : p->allChildren())
                n += 1 + count(static_cast<Person *>(child));
            descendants.insert(p, n);
            return n;
        };
        Person *founder = nullptr;
        for (BaseObject *o : context.allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *p = static_cast<Person *>(o);
            if (p->allParents().empty() && (!founder || count(p) > count(founder)))
                founder = p;
        }
        QVERIFY(founder);
        Book book(&context);
        auto *chapter = new BookChapter;
        book.insertChild(chapter, 0);
        auto *section = new BookPersonSection;
        chapter->insertChild(section, 0);
        section->setBaseObjectUniqueID(founder->uniqueID());
        int row = 0;
        for (const char *builder : {"DescendancyReportBuilder", "RegisterReportBuilder"}) {
            auto *report = new BookBaseObjectSectionReportBuilderObject(QString::fromLatin1(builder));
            section->insertChild(report, row++);
            report->reportBuilderConfiguration()->setValue(QStringLiteral("generations"), 10);
        }
        book.assignItemIdentifiers(chapter);
        BookController controller(&book, &context);
        const auto write = [&](int threads, int *pages, Error *error) {
            ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                                   ReportPageFormat());
            writer.setDrawingThreadCount(threads);
            const Outcome outcome = generate(writer);
            *pages = writer.countedPageCount();
            *error = outcome.error;
            return outcome.completions == 1 ? outcome.data : QByteArray();
        };
        int pages = 0, severalPages = 0;
        Error error, severalError;
        const QByteArray one = write(1, &pages, &error);
        const QByteArray several = write(4, &severalPages, &severalError);
        QVERIFY2(severalError.isNull(), qPrintable(severalError.localizedDescription()));
        QVERIFY(one.startsWith("%PDF") && several.startsWith("%PDF"));
        QVERIFY2(pages >= 2 * ReportPDFWriter::PagesPerDrawingThread, qPrintable(QString::number(pages)));
        QCOMPARE(severalPages, pages);
        QCOMPARE(pdfInfo(several).value(QStringLiteral("Pages")), QString::number(pages));
        const QStringList onePages = pdfPageTexts(one, QStringLiteral("one-section-one-thread.pdf"));
        if (onePages.isEmpty())
            QSKIP("pdftotext is not installed");
        QCOMPARE(pdfPageTexts(several, QStringLiteral("one-section-several-threads.pdf")), onePages);
        controller.teardown();
        QTRY_VERIFY_WITH_TIMEOUT(bookFilesLeft().isEmpty(), 10000);
    }

    // The title page carries the book's title, subtitle, author and date.
    void theTitlePageShowsTheBook()
    {
        auto book = BookFixture::bookOfEveryKind(m_context.get(), m_objects);
        book->setSubtitle(QStringLiteral("Three Generations"));
        BookController controller(book.get(), m_context.get());
        BookBaseItem *title = controller.addGenericReportBuilderSectionInChapter(
            book->bookChapters().first(), BookTitlePageReportBuilder::ClassName, 0);
        QVERIFY(title);
        auto container = ReportBookWrapper::initWithBookBaseItem(title, m_context.get())->buildNodesContainer(nullptr);
        QVERIFY(container);
        QStringList texts;
        for (const ReportNode &node : container->nodes())
            if (!node.plainText().trimmed().isEmpty())
                texts << node.plainText();
        QCOMPARE(texts, (QStringList{QStringLiteral("Our Family Book"), QStringLiteral("Three Generations"),
                                     QStringLiteral("Clara Lindqvist"), QStringLiteral("24 December 2026")}));
    }
};

ALR_TEST_MAIN(TestReportBookWrapper)
#include "tst_reportbookwrapper.moc"
