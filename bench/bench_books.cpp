// The complete book of a large tree: one section holding every person (a row each), stored,
// read back and opened in the contents outline, against the CBOR coding of as many plain
// records of the same fields in the same run.
//
// Then new books generated over the same tree: the complete book (every person, sorted by
// name, and their families) against a plain loop sorting the persons' names, and a person book
// about the person with the deepest ancestry.
//
// Then the PDF of the person book (and, up to 10 000 persons, of the complete book) written in
// book mode, against the writer's report mode writing the same containers one after another in
// the same run, with pages per second and peak heap (the person book as the median of nine
// interleaved pairs); the book mode's peak beside the document for books of more and fewer
// pages; and a preview rebuild of one section.
//
// Then the sheet that chooses the persons of a person report section over the whole tree:
// building it (one fetch; the process's first sheet, which also sets up Qt's widgets, is shown
// apart), one keystroke of a two-word search, a click on the birth-date
// header and adding 1 000 persons, each against a plain loop that filters and sorts the same
// persons with the same folding and collation keys.
//
// usage: bench_books [persons ...]   (default 10000 100000)

#include "support/BenchSupport.h"

#include "books/BookContentsListModel.h"
#include "books/BookObjectBasedReportBuilderSectionItemConfigurationSheet.h"
#include "books/BookContentsListOutlineView.h"
#include "core/books/Book.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "core/books/BookGenerator.h"
#include "core/books/BooksController.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/ReportBookWrapper.h"
#include "core/reports/ReportWriters.h"
#include "core/model/Person.h"
#include "core/model/Predicate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SyntheticTreeGenerator.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QStringList>
#include <QCborArray>
#include <QCborMap>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QTextStream out(stdout);

struct PDFRun
{
    double ms = 0;
    int bytes = 0;
    double heapMB = 0;
    double peakMB = 0; // the highest heap above the start while writing
    double buildMs = 0; // report mode: building the containers it is given (not in ms)
};

// The highest heap in use while it runs, above what was in use when it began, sampled every
// millisecond on a thread of its own (the writers' workers allocate too).
class PeakHeapSampler
{
public:
    PeakHeapSampler()
        : m_base(BenchSupport::heapBytesInUse())
        , m_peak(m_base)
        , m_thread([this] {
            while (!m_stop) {
                const double now = BenchSupport::heapBytesInUse();
                double seen = m_peak;
                while (now > seen && !m_peak.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    ~PeakHeapSampler() { stop(); }
    // MB above the start.
    double stop()
    {
        if (!m_stop.exchange(true))
            m_thread.join();
        const double now = BenchSupport::heapBytesInUse();
        return std::max(m_peak.load(), now) > m_base ? (std::max(m_peak.load(), now) - m_base) / (1024.0 * 1024.0) : 0;
    }

private:
    double m_base;
    std::atomic<double> m_peak;
    std::atomic_bool m_stop{false};
    std::thread m_thread;
};

template<typename Work>
double milliseconds(Work &&work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// The highest resident memory of the process so far, in MB (-1 when it cannot be read).
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

double megabytes(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// The bounds: under 1 s, and within 2x the plain records for the large tree (on small trees
// the fixed cost of showing a window outweighs the rows).
void report(const char *what, double ms, double baseline, bool large)
{
    out << QStringLiteral("  %1 %2 ms (%3 x the plain records)%4\n")
               .arg(QString::fromLatin1(what), -22)
               .arg(ms, 8, 'f', 1)
               .arg(baseline > 0 ? ms / baseline : 0.0, 4, 'f', 2)
               .arg(ms <= 1000 && (ms <= 2 * baseline || !large) ? QString() : QStringLiteral("  ** over the bound"));
    out.flush();
}

// The sheet's steps: within 1.5x the plain loop and under 200 ms.
void reportSheetStep(const char *what, double ms, double baseline)
{
    out << QStringLiteral("  %1 %2 ms (plain loop %3 ms, %4 x)%5\n")
               .arg(QString::fromLatin1(what), -32)
               .arg(ms, 8, 'f', 1)
               .arg(baseline, 0, 'f', 1)
               .arg(baseline > 0 ? ms / baseline : 0.0, 4, 'f', 2)
               .arg(ms <= 200 && ms <= 1.5 * baseline ? QString() : QStringLiteral("  ** over the bound"));
    out.flush();
}

// The plain loop: every person folded and keyed, filtered by the words, sorted by the key.
double plainFilterAndSort(const QList<BaseObject *> &persons, const QStringList &words, bool byDate,
                          const QSet<BaseObject *> &excluded)
{
    return milliseconds([&] {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<std::pair<QCollatorSortKey, BaseObject *>> byName;
        std::vector<std::pair<qint64, BaseObject *>> byDay;
        const int options = Predicate::CaseInsensitive | Predicate::DiacriticInsensitive;
        for (BaseObject *person : persons) {
            if (excluded.contains(person))
                continue;
            const QString folded = Predicate::foldText(person->value(QStringLiteral("cached_fullName")).toString(), options);
            bool matches = true;
            for (const QString &word : words)
                matches = matches && folded.contains(Predicate::foldText(word, options));
            if (!matches)
                continue;
            if (byDate) {
                const QDate day = person->value(QStringLiteral("cached_birthDateAsDate")).toDate();
                byDay.emplace_back(day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::min(), person);
            } else {
                byName.emplace_back(collator.sortKey(person->value(QStringLiteral("lastName")).toString()), person);
            }
        }
        std::stable_sort(byName.begin(), byName.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        std::stable_sort(byDay.begin(), byDay.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    });
}

// The book written in book mode, waiting in the event loop for its completion.
PDFRun writeBookPDF(BookController &controller)
{
    PDFRun run;
    const double heapBefore = BenchSupport::heapBytesInUse();
    PeakHeapSampler peak;
    QElapsedTimer clock;
    clock.start();
    ReportPDFWriter writer(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                           ReportPageFormat());
    bool done = false;
    writer.generatePDFDataWithCompletionHandler([&](const QByteArray &data, const Error &) {
        run.bytes = int(data.size());
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    run.ms = clock.nsecsElapsed() / 1e6;
    run.peakMB = peak.stop();
    run.heapMB = megabytes(BenchSupport::heapBytesInUse() - heapBefore);
    return run;
}

// The same sections built into containers, then written by the report mode one after another.
PDFRun writeContainersPDF(BookController &controller, int *pages)
{
    PDFRun run;
    std::vector<std::unique_ptr<ReportNodesContainer>> containers;
    run.buildMs = milliseconds([&] {
        for (const auto &wrapper : controller.currentReportBookWrappersForPDFExport())
            if (auto built = static_cast<ReportBookWrapper *>(wrapper.get())->buildNodesContainer(nullptr))
                containers.push_back(std::move(built));
    });
    QList<ReportBaseWrapper> plain;
    for (const auto &container : containers)
        plain.append(ReportBaseWrapper(container.get()));
    *pages = 0;
    for (const auto &container : containers)
        *pages += ReportLayoutEngine::layoutNodes(*container, ReportPageFormat())->pageCount();
    const double heapBefore = BenchSupport::heapBytesInUse();
    PeakHeapSampler peak;
    run.ms = milliseconds([&] {
        ReportPDFWriter writer(plain, ReportPDFWriter::ReportsMode, ReportPageFormat());
        writer.startExport([&](const Error &, const QByteArray &data) { run.bytes = int(data.size()); });
    });
    run.peakMB = peak.stop();
    run.heapMB = megabytes(BenchSupport::heapBytesInUse() - heapBefore);
    return run;
}

// Runs of both writers interleaved, so that a noisy moment of a shared machine weighs on one
// pair only; the median pair's ratio counts.
// The book mode's peak heap while writing, the document it answers not counted (it is handed
// over in memory, so it grows with the pages by its nature).
struct PDFPeak
{
    int pages = 0;
    double peakMB = 0;
    double documentMB = 0;
    double workingMB() const { return std::max(0.0, peakMB - documentMB); }
};

PDFPeak reportPDF(const QString &what, BookController &controller, int pairs)
{
    int pages = 0;
    std::vector<std::pair<PDFRun, PDFRun>> runs;
    for (int i = 0; i < pairs; ++i) {
        const PDFRun plain = writeContainersPDF(controller, &pages);
        const PDFRun book = writeBookPDF(controller);
        runs.push_back({plain, book});
    }
    QStringList ratios;
    for (const auto &run : runs)
        ratios << QString::number(run.first.ms > 0 ? run.second.ms / run.first.ms : 0, 'f', 2);
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return a.second.ms * b.first.ms < b.second.ms * a.first.ms;
    });
    const PDFRun plain = runs[runs.size() / 2].first;
    const PDFRun book = runs[runs.size() / 2].second;
    const double ratio = plain.ms > 0 ? book.ms / plain.ms : 0;
    out << QStringLiteral("  PDF of the %1: %2 pages, %12 MB; book mode %3 ms (%4 pages/s, heap %5 MB, peak %13 MB), "
                          "report mode %6 ms (%7 pages/s, heap %8 MB, peak %14 MB): %9 x%10%11\n")
               .arg(what)
               .arg(pages)
               .arg(book.ms, 0, 'f', 0)
               .arg(book.ms > 0 ? pages * 1000.0 / book.ms : 0, 0, 'f', 0)
               .arg(book.heapMB, 0, 'f', 1)
               .arg(plain.ms, 0, 'f', 0)
               .arg(plain.ms > 0 ? pages * 1000.0 / plain.ms : 0, 0, 'f', 0)
               .arg(plain.heapMB, 0, 'f', 1)
               .arg(ratio, 0, 'f', 2)
               .arg(pairs > 1 ? QStringLiteral(" (median of %1 pairs: %2)").arg(pairs).arg(ratios.join(QLatin1Char(' '))) : QString())
               .arg(ratio <= 1.6 ? QString() : QStringLiteral("  ** over the bound"))
               .arg(megabytes(book.bytes), 0, 'f', 1)
               .arg(book.peakMB, 0, 'f', 1)
               .arg(plain.peakMB, 0, 'f', 1);
    out << QStringLiteral("    (building the containers the report mode is given: %1 ms)\n").arg(plain.buildMs, 0, 'f', 0);
    out.flush();
    return {pages, book.peakMB, megabytes(book.bytes)};
}

} // namespace

int main(int argc, char *argv[])
{
    BenchSupport::headline("bench_books: the complete book of every person (store, read back, contents outline) against the CBOR coding of as many plain records of the same fields");
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    bool firstSheetShown = false;
    for (int persons : BenchSupport::treeSizesFromArguments(argc, argv, {10000, 100000})) {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        options.personCount = persons;
        SyntheticTreeGenerator::generate(&context, options);
        context.processPendingChanges();
        QList<BaseObject *> everyone;
        for (BaseObject *person : context.allObjectsOfEntity(QStringLiteral("Person")))
            everyone.append(person);

        Book book(&context);
        book.setTitle(QStringLiteral("The Complete Tree"));
        auto *chapter = new BookChapter;
        book.insertChild(chapter, 0);
        auto *section = new BookPersonBasedReportBuilderSection(QStringLiteral("PersonReportBuilder"));
        chapter->insertChild(section, 0);
        book.assignItemIdentifiers(chapter);
        BookController controller(&book, &context);
        const double heapBeforeBook = BenchSupport::heapBytesInUse();
        const double filling = milliseconds([&] { controller.updateReportBuilderSection(section, everyone); });
        out << QStringLiteral("%1 persons, %2 rows in one section (filled in %3 ms, one undo step)\n")
                   .arg(persons)
                   .arg(section->children().size())
                   .arg(filling, 0, 'f', 1);
        const double heapOfBook = BenchSupport::heapBytesInUse() - heapBeforeBook;

        // The same fields as plain records: type, identifier, object.
        QByteArray plain;
        const double plainWrite = milliseconds([&] {
            QCborArray records;
            quint64 id = 1;
            for (BaseObject *person : everyone) {
                QCborMap record;
                record.insert(QStringLiteral("type"), QStringLiteral("BookReportBuilderPersonType"));
                record.insert(QStringLiteral("id"), qint64(id++));
                record.insert(QStringLiteral("object"), person->uniqueID());
                records.append(record);
            }
            plain = QCborValue(records).toCbor();
        });
        int plainCount = 0;
        const double plainRead = milliseconds([&] {
            const QCborArray records = QCborValue::fromCbor(plain).toArray();
            for (const QCborValue &record : records) {
                const QCborMap map = record.toMap();
                plainCount += map.value(QStringLiteral("type")).isString() && map.value(QStringLiteral("id")).isInteger()
                              && map.value(QStringLiteral("object")).isString();
            }
        });

        QByteArray stored;
        const double write = milliseconds([&] { stored = book.serializedBookContents(); });
        std::unique_ptr<Book> read;
        const double heapBeforeRead = BenchSupport::heapBytesInUse();
        const double readBack = milliseconds([&] { read = Book::bookFromSerializedContents(stored, &context); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double heapOfReadBook = BenchSupport::heapBytesInUse() - heapBeforeRead;
        const int rowsRead = int(read->children().first()->children().first()->children().size());

        // Opened in the outline: the model over the items, expanded, one screen painted.
        BookController readController(read.get(), &context);
        BookContentsListModel model;
        BookContentsListOutlineView outline(nullptr);
        outline.setModel(&model);
        outline.resize(300, 800);
        const double open = milliseconds([&] {
            model.setBookController(&readController);
            outline.expandAll();
            outline.show();
            outline.grab();
        });
        const int widgets = int(outline.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());

        out << QStringLiteral("  stored form %1 KB, plain records %2 KB; %3 rows read back, %4 plain records\n")
                   .arg(stored.size() / 1024)
                   .arg(plain.size() / 1024)
                   .arg(rowsRead)
                   .arg(plainCount);
        report("plain records written", plainWrite, plainWrite, persons >= 100000);
        report("plain records read", plainRead, plainRead, persons >= 100000);
        report("book stored", write, plainWrite, persons >= 100000);
        report("book read back", readBack, plainRead, persons >= 100000);
        report("opened in the outline", open, plainRead, persons >= 100000);
        out << QStringLiteral("  widgets in the outline's viewport: %1 (rows are painted)\n").arg(widgets);
        out << QStringLiteral("  heap of the book %1 MB (the book read back %2 MB); stored form %3 MB\n")
                   .arg(megabytes(heapOfBook), 0, 'f', 1)
                   .arg(megabytes(heapOfReadBook), 0, 'f', 1)
                   .arg(megabytes(stored.size()), 0, 'f', 1);
        // The sheet of a new person report section over the whole tree.
        {
            auto *choosing = new BookPersonBasedReportBuilderSection(QStringLiteral("PersonReportBuilder"));
            chapter->insertChild(choosing, 1);
            book.assignItemIdentifiers(choosing);
            const double heapBeforeSheet = BenchSupport::heapBytesInUse();
            // The first sheet of a process also pays Qt's one-off set-up of the widgets it is
            // made of (styles, fonts, icons), which the running program has paid by the time a
            // user opens a sheet: it is shown, and the next sheet is the one measured.
            if (!firstSheetShown) {
                firstSheetShown = true;
                auto first = std::make_shared<BookObjectBasedReportBuilderSectionItemConfigurationSheet>(choosing, &controller);
                const double firstBuild = milliseconds([&] { first->openAsWindow(); });
                out << QStringLiteral("  the process's first sheet built     %1 ms (Qt's widget set-up included)\n")
                           .arg(firstBuild, 8, 'f', 1);
                first->close();
                first->teardown();
                first.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            auto sheet = std::make_shared<BookObjectBasedReportBuilderSectionItemConfigurationSheet>(choosing, &controller);
            const double build = milliseconds([&] { sheet->openAsWindow(); });
            const double plainBuild = plainFilterAndSort(everyone, {}, false, {});
            reportSheetStep("sheet built (one fetch)", build, plainBuild);
            const auto *first = static_cast<Person *>(everyone.first());
            const QString typed = first->lastName() + QLatin1Char(' ') + first->firstName().left(1);
            const double keystroke = milliseconds([&] { sheet->availableObjectsSearchField()->setText(typed); });
            const QStringList words = typed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            reportSheetStep("a keystroke of a two-word search", keystroke, plainFilterAndSort(everyone, words, false, {}));
            out << QStringLiteral("    \"%1\" shows %2 of %3 persons\n")
                       .arg(typed)
                       .arg(sheet->availableObjects().size())
                       .arg(sheet->allObjects().size());
            sheet->availableObjectsSearchField()->clear();
            QHeaderView *header = sheet->availableObjectsTableView()->horizontalHeader();
            const int dateSection = sheet->availableObjectsModel()->sectionOfColumn(BookObjectsSelectionTableModel::InfoColumn1);
            const double click = milliseconds([&] { Q_EMIT header->sectionClicked(dateSection); });
            reportSheetStep("a click on the birth-date header", click, plainFilterAndSort(everyone, {}, true, {}));
            QItemSelection rows(sheet->availableObjectsModel()->index(0, 0), sheet->availableObjectsModel()->index(999, 0));
            sheet->availableObjectsTableView()->selectionModel()->select(
                rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            QSet<BaseObject *> added;
            for (size_t i = 0; i < 1000 && i < sheet->availableObjects().size(); ++i)
                added.insert(sheet->availableObjects()[i]);
            const double adding = milliseconds([&] { sheet->addToSelectedObjects(); });
            reportSheetStep("adding 1 000 persons", adding, plainFilterAndSort(everyone, {}, true, added));
            out << QStringLiteral("    %1 selected, %2 available; widgets in the available table's viewport: %3; "
                                  "sheet heap %4 MB, fetched %5 time(s)\n")
                       .arg(sheet->selectedObjects().size())
                       .arg(sheet->availableObjects().size())
                       .arg(sheet->availableObjectsTableView()->viewport()->findChildren<QWidget *>().size())
                       .arg(megabytes(BenchSupport::heapBytesInUse() - heapBeforeSheet), 0, 'f', 1)
                       .arg(sheet->fetchCount());
            sheet->close();
            sheet->teardown();
            sheet.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            chapter->removeChild(choosing);
            delete choosing;
        }

        // New books over the tree.
        BooksController books(&context);
        QList<QString> plainSorted;
        const double plainSort = milliseconds([&] {
            QList<std::pair<QString, QString>> names;
            names.reserve(everyone.size());
            for (BaseObject *person : everyone)
                names.append({static_cast<Person *>(person)->fullNameForSorting().toCaseFolded(), person->uniqueID()});
            std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &entry : names)
                plainSorted << entry.second;
        });
        BookGenerator *complete = books.configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        complete->setBookType(BookGenerator::CompleteBook);
        const double heapBeforeComplete = BenchSupport::heapBytesInUse();
        Book *completeBook = nullptr;
        const double completeTime = milliseconds([&] { completeBook = complete->generateBook(); });
        const double heapOfComplete = BenchSupport::heapBytesInUse() - heapBeforeComplete;
        BookGenerator *personBook = books.configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        personBook->setBookType(BookGenerator::PersonBook);
        const QList<Person *> deepest = BenchSupport::personsWithDeepestAncestry(&context, 1);
        personBook->setStartPerson(deepest.value(0));
        Book *aboutOne = nullptr;
        const double personTime = milliseconds([&] { aboutOne = personBook->generateBook(); });
        int personRows = 0;
        for (BookBaseItem *chapter : aboutOne ? aboutOne->children() : QList<BookBaseItem *>())
            for (BookBaseItem *section : chapter->children())
                personRows += int(section->children().size());
        out << QStringLiteral("  complete book: %1 rows in %2 ms (%3 x sorting the names in a plain loop, %4 ms), heap %5 MB%6\n")
                   .arg(completeBook ? completeBook->children().first()->children().first()->children().size() : 0)
                   .arg(completeTime, 0, 'f', 1)
                   .arg(plainSort > 0 ? completeTime / plainSort : 0.0, 0, 'f', 2)
                   .arg(plainSort, 0, 'f', 1)
                   .arg(megabytes(heapOfComplete), 0, 'f', 1)
                   .arg(completeTime <= 1000 && megabytes(heapOfComplete) < 100 ? QString() : QStringLiteral("  ** over the bound"));
        out << QStringLiteral("  person book: %1 chapters, %2 rows in %3 ms%4\n")
                   .arg(aboutOne ? aboutOne->children().size() : 0)
                   .arg(personRows)
                   .arg(personTime, 0, 'f', 1)
                   .arg(personTime <= 100 ? QString() : QStringLiteral("  ** over the bound"));
        PDFPeak personPeak;
        if (aboutOne) {
            BookController aboutOneController(aboutOne, &context);
            // A preview rebuild of the section on the start person (after the title page and the
            // contents), as the editor makes it.
            BookBaseItem *aboutChapter = aboutOne->children().value(aboutOne->prefaceChapter() ? 1 : 0);
            if (auto wrapper = ReportBookWrapper::initWithBookBaseItem(aboutChapter ? aboutChapter->children().value(0) : nullptr, &context)) {
                wrapper->setMaximumObjectCount(25);
                const double preview = milliseconds([&] {
                    auto container = wrapper->buildNodesContainer(nullptr);
                    if (container)
                        ReportLayoutEngine::layoutNodes(*container, ReportPageFormat());
                });
                out << QStringLiteral("  preview of one section: %1 ms%2\n")
                           .arg(preview, 0, 'f', 1)
                           .arg(preview <= 300 ? QString() : QStringLiteral("  ** over the bound"));
            }
            personPeak = reportPDF(QStringLiteral("person book"), aboutOneController, 9);
            aboutOneController.teardown();
        }
        if (completeBook && persons <= 10000) {
            BookController completeController(completeBook, &context);
            const PDFPeak completePeak = reportPDF(QStringLiteral("complete book"), completeController, 1);
            completeController.teardown();
            // The writer's own memory does not grow with the pages: within 20 % from the
            // person book to the complete book.
            const double growth = personPeak.workingMB() > 0 ? completePeak.workingMB() / personPeak.workingMB() : 0;
            out << QStringLiteral("  book mode's peak beside the document: %1 MB for %2 pages, %3 MB for %4 pages: %5 x%6\n")
                       .arg(personPeak.workingMB(), 0, 'f', 1)
                       .arg(personPeak.pages)
                       .arg(completePeak.workingMB(), 0, 'f', 1)
                       .arg(completePeak.pages)
                       .arg(growth, 0, 'f', 2)
                       .arg(growth <= 1.2 ? QString() : QStringLiteral("  ** over the bound"));
        }
        // Books of equal sections, of 4, 16 and 32 sections: the writer's peak beside the
        // document for each page count. After the count it keeps only each section's number of
        // pages and builds a section again when its pages are drawn, so the peak should not grow
        // with the pages.
        if (persons <= 10000) {
            std::vector<PDFPeak> peaks;
            for (int sections : {4, 16, 32}) {
                Book equal(&context);
                equal.setTitle(QStringLiteral("Equal Sections"));
                auto *part = new BookChapter;
                equal.insertChild(part, 0);
                BookController equalController(&equal, &context);
                for (int i = 0; i < sections; ++i) {
                    auto *slice = new BookPersonBasedReportBuilderSection(QStringLiteral("PersonReportBuilder"));
                    part->insertChild(slice, i);
                    equal.assignItemIdentifiers(slice);
                    equalController.updateReportBuilderSection(slice, everyone.mid(i * 100, 100));
                }
                int pages = 0;
                for (const auto &wrapper : equalController.currentReportBookWrappersForPDFExport())
                    if (auto built = static_cast<ReportBookWrapper *>(wrapper.get())->buildNodesContainer(nullptr))
                        pages += ReportLayoutEngine::layoutNodes(*built, ReportPageFormat())->pageCount();
                const PDFRun run = writeBookPDF(equalController);
                peaks.push_back({pages, run.peakMB, megabytes(run.bytes)});
                out << QStringLiteral("  %1 sections of 100 persons, %2 pages: peak %3 MB, the document %4 MB, "
                                      "peak beside the document %5 MB (%6 ms)\n")
                           .arg(sections)
                           .arg(pages)
                           .arg(run.peakMB, 0, 'f', 1)
                           .arg(megabytes(run.bytes), 0, 'f', 1)
                           .arg(peaks.back().workingMB(), 0, 'f', 1)
                           .arg(run.ms, 0, 'f', 0);
                out.flush();
                equalController.teardown();
            }
            const double growth = peaks.front().workingMB() > 0 ? peaks.back().workingMB() / peaks.front().workingMB() : 0;
            out << QStringLiteral("  sections of 100 persons: peak beside the document %1 MB for %2 pages, %3 MB for %4 pages: %5 x%6\n")
                       .arg(peaks.front().workingMB(), 0, 'f', 1)
                       .arg(peaks.front().pages)
                       .arg(peaks.back().workingMB(), 0, 'f', 1)
                       .arg(peaks.back().pages)
                       .arg(growth, 0, 'f', 2)
                       .arg(growth <= 1.2 ? QString() : QStringLiteral("  ** over the bound"));
        }
        delete completeBook;
        delete aboutOne;
        out << QStringLiteral("  resident memory %1 MB, peak %2 MB (the tree included)\n")
                   .arg(BenchSupport::residentMegabytes(), 0, 'f', 0)
                   .arg(peakMegabytes(), 0, 'f', 0);
        out.flush();
    }
    return 0;
}
