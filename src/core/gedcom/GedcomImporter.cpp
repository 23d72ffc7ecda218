#include "core/gedcom/GedcomImporter.h"

#include "core/ProgressWindowProtocol.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomEncodingDetector.h"
#include "core/gedcom/GedcomImportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/RandomUuid.h"
#include "core/store/CoreDataPackageController.h"

#include <QFileInfo>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using Kind = GedcomIssue::Kind;

namespace {

// Records handed from the parsing thread to the importing thread, a few hundred at a time;
// the queue is bounded so that a fast parser cannot fill the memory.
class RecordQueue
{
public:
    // With batches of at most 256 records, no more than 4 × 256 = 1024 records wait here.
    static constexpr size_t MaxBatches = 4;

    // Blocks the parsing thread while the queue is full. After stop() it returns without queueing
    // the batch, so the thread cannot stay stuck in the wait and run() can join it.
    void push(std::vector<GedcomNode> &&batch)
    {
        // Declared outside the locked block: the swap is quick, and the slow freeing happens once
        // the lock is released, so the importing thread is not held up by it.
        std::vector<std::vector<GedcomNode>> spent;
        {
            std::unique_lock lock(m_mutex);
            m_notFull.wait(lock, [this] { return m_batches.size() < MaxBatches || m_stopped; });
            spent.swap(m_spent);
            if (m_stopped)
                return;
            m_batches.push_back(std::move(batch));
            m_notEmpty.notify_one();
        }
        // The imported records are freed here, on the parsing thread that made them, and not
        // on the importing thread.
        spent.clear();
    }
    // Hands back a batch the importer is done with.
    void recycle(std::vector<GedcomNode> &&batch)
    {
        std::lock_guard lock(m_mutex);
        // What is handed back after the last push stays here until the queue itself is destroyed.
        m_spent.push_back(std::move(batch));
    }
    // Called once, after the last push. The error is stored under the same lock as the flag, so
    // whoever sees the queue as done also sees the final error.
    void finish(const Error &error)
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_error = error;
        m_notEmpty.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        // Only the parsing thread needs waking: the thread that calls stop() is the one that would
        // wait in pop().
        m_notFull.notify_all();
    }
    bool isStopped()
    {
        std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    // Waits a little for the next batch; false when none came (yet or at all).
    bool pop(std::vector<GedcomNode> &out, bool *done)
    {
        std::unique_lock lock(m_mutex);
        // The wait ends after 50 ms even without a batch, so that run() can go on showing progress
        // and notice a cancel while the parser is busy.
        m_notEmpty.wait_for(lock, std::chrono::milliseconds(50),
                            [this] { return !m_batches.empty() || m_done; });
        *done = m_done && m_batches.empty();
        // Batches queued before finish() are all given out first. With the parser finished and one
        // batch left, this call returns true with done false, and the next returns false with done
        // true.
        if (m_batches.empty())
            return false;
        out = std::move(m_batches.front());
        m_batches.pop_front();
        m_notFull.notify_one();
        return true;
    }
    Error error()
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_notEmpty;
    std::condition_variable m_notFull;
    std::deque<std::vector<GedcomNode>> m_batches;
    std::vector<std::vector<GedcomNode>> m_spent;
    Error m_error;
    bool m_done = false;
    bool m_stopped = false;
};

// An empty text passes, so the caller has to check the length itself.
bool isHex(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

// "1 JAN 2024" → the Julian day, without the full date grammar (CHAN dates are always exact);
// 0 when the text is no such day.
qint64 exactJulianDay(QStringView text)
{
    static const char months[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    text = text.trimmed();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Reads up to maxDigits digits, which must be followed by a space or the end. In "123 JAN
    // 2024" the day stops after "12", finds a "3" and fails, rather than being read as 12.
    const auto number = [&](int maxDigits, int *out) {
        const qsizetype start = i;
        int v = 0;
        while (i < n && i - start < maxDigits && text[i] >= u'0' && text[i] <= u'9')
            v = v * 10 + (text[i++].unicode() - u'0');
        *out = v;
        return i > start && (i == n || text[i] == u' ');
    };
    const auto spaces = [&] {
        const qsizetype start = i;
        while (i < n && text[i] == u' ')
            ++i;
        return i > start;
    };
    int day = 0, year = 0, month = 0;
    if (!number(2, &day) || !spaces() || i + 3 > n)
        return 0;
    // Letters are compared in upper case, so "Aug" matches at m = 7 (positions 21 to 23 of the
    // table) and gives month 8. The check above made sure that three characters are left to read.
    for (int m = 0; m < 12 && !month; ++m) {
        bool same = true;
        for (int k = 0; k < 3 && same; ++k)
            same = text[i + k].toUpper() == QLatin1Char(months[m * 3 + k]);
        if (same)
            month = m + 1;
    }
    i += 3;
    if (!month || !spaces() || !number(4, &year) || i != n || year < 1)
        return 0;
    // QDate rejects days the month does not have: "31 FEB 2024" gives 0, while "1 JAN 2024" gives
    // 2460311.
    const QDate date(year, month, day);
    return date.isValid() ? date.toJulianDay() : 0;
}

// "13:05:02.25" → milliseconds of the day (whole seconds, as the model keeps them).
qint64 timeOfDayMSecs(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    // The usual "hh:mm:ss" is read directly.
    const auto digit = [&](qsizetype i) { return trimmed[i].unicode() - u'0'; };
    const auto isDigit = [&](qsizetype i) { return trimmed[i] >= u'0' && trimmed[i] <= u'9'; };
    if (trimmed.size() == 8 && trimmed[2] == u':' && trimmed[5] == u':' && isDigit(0)
        && isDigit(1) && isDigit(3) && isDigit(4) && isDigit(6) && isDigit(7)) {
        const int h = digit(0) * 10 + digit(1);
        const int m = digit(3) * 10 + digit(4);
        const int s = digit(6) * 10 + digit(7);
        // A time out of range counts as midnight, the same as a missing one, so a bad TIME does
        // not cost the date its day.
        return h > 23 || m > 59 || s > 59 ? 0 : ((h * 60 + m) * 60 + s) * qint64(1000);
    }
    // Other forms come here: "13:05" without seconds, a trailing Z, or fractions. "13:05:02.25"
    // gives h = 13, m = 5 and s = 2, so ((13 × 60 + 5) × 60 + 2) × 1000 = 47102000. A part that is
    // no number reads as 0.
    QString clean = trimmed.toString();
    clean.remove(u'Z');
    const QStringList parts = clean.split(u':');
    if (parts.size() < 2)
        return 0;
    const int h = parts[0].toInt();
    const int m = parts[1].toInt();
    const int s = parts.size() > 2 ? int(parts[2].toDouble()) : 0;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return 0;
    return ((h * 60 + m) * 60 + s) * qint64(1000);
}

// The moment a CHAN or CREA names, in milliseconds since the epoch (UTC); false when it names
// no exact day.
bool changeMSecs(const GedcomNode &chan, qint64 *msecs)
{
    const GedcomNode *date = chan.child(u"DATE");
    if (!date)
        return false;
    qint64 jdn = exactJulianDay(date->value);
    // What the quick reader does not take goes through the full date grammar, but ranges,
    // approximate dates and dates without a day are still refused, since they name no single
    // moment.
    if (!jdn) {
        const GedcomDate d = GedcomDate::fromString(date->value);
        if (d.kind() != GedcomDate::Kind::Exact || !d.start().julianDay(&jdn)
            || d.start().day == 0 || !QDate::fromJulianDay(jdn).isValid())
            return false;
    }
    // "1 JAN 2024" with the time 13:05:02 gives (2460311 - 2440588) × 86400000 + 47102000 =
    // 1704114302000. TIME is looked up below DATE, where GEDCOM puts it, and not below CHAN.
    static constexpr qint64 UnixEpochJulianDay = 2440588;
    *msecs = (jdn - UnixEpochJulianDay) * 86400000 + timeOfDayMSecs(date->childValue(u"TIME"));
    return true;
}

// 32 hex digits → the UUID they spell.
QUuid uuidFromHex(QStringView hex)
{
    // The text must hold at least 32 characters, all of them hex digits; nothing is checked here,
    // so setUniqueID() does it before the call.
    uchar bytes[16];
    const auto digit = [](char16_t c) {
        // Setting bit 0x20 turns capitals into small letters, so "F" and "f" both give 15. The
        // pair "4F" becomes 4 << 4 | 15 = 79.
        return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
    };
    for (int i = 0; i < 16; ++i)
        bytes[i] = uchar(digit(hex[2 * i].unicode()) << 4 | digit(hex[2 * i + 1].unicode()));
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char *>(bytes), 16));
}

} // namespace

GedcomImporter::GedcomImporter(ManagedObjectContext *context)
    : m_context(context)
    , m_cancelTarget(std::make_unique<QObject>())
{
}

GedcomImporter::~GedcomImporter() = default;

BaseObject *GedcomImporter::objectForXref(const QString &xref) const
{
    const auto it = m_xrefs.constFind(xref);
    return it == m_xrefs.constEnd() ? nullptr : it->object;
}

// Empties what one import collects, so that an importer can be used again; a table left out here
// would carry objects of the last import into the next. The settings made by the caller, such as
// the media folder and the encoding question, stay. The place form is created anew because
// importHeader() writes through the pointer.
void GedcomImporter::reset()
{
    m_anyDataImported = false;
    m_statistics = Statistics();
    m_issues = GedcomIssueList();
    m_eventsWithDateIssues.clear();
    m_unparsed.clear();
    m_xrefs.clear();
    m_xrefsMet = 0;
    m_dateReadings.clear();
    m_noteRecords.clear();
    m_noteRecordXrefs.clear();
    m_noteRecordCitations.clear();
    m_noteRecordNodes.clear();
    m_noteCopies.clear();
    m_sharedNotes.clear();
    m_keptWithPointers.clear();
    m_keptTitles.clear();
    m_anchoredKeptTitles.clear();
    m_submitterXrefs.clear();
    m_pointerTexts.clear();
    m_pathsBelow.clear();
    m_primarySubmitterSeen = false;
    m_untitledSource = nullptr;
    m_extraSubmitters = 0;
    m_otherRecords = 0;
    m_extraMedia.clear();
    m_places.clear();
    m_types.clear();
    m_copiedMedia.clear();
    m_usedUniqueIDs.clear();
    m_usedMediaNames.clear();
    m_noteLinks.clear();
    m_mediaLinks.clear();
    m_childLinks.clear();
    m_spouseLinks.clear();
    m_memberLinks.clear();
    m_fileForm = std::make_unique<GedcomPlaceForm>();
    m_submitterXref.clear();
    m_recordsSinceSave = 0;
    m_cancelRequested = false;
}

Error GedcomImporter::importFileAtPath(const QString &path)
{
    m_filePath = path;
    QByteArray bytes;
    if (Error error = GedcomParser::readFile(path, bytes))
        return Error(ErrorDomain, CannotReadFile, error.localizedDescription());
    // A media folder set by the caller goes before the folder the file lies in.
    return importOwnedData(std::move(bytes), m_mediaFolder.isEmpty()
                                                 ? QFileInfo(path).absolutePath()
                                                 : m_mediaFolder);
}

Error GedcomImporter::importData(const QByteArray &bytes, const QString &mediaBaseFolder)
{
    return importOwnedData(bytes, mediaBaseFolder);
}

// Both entry points end here. The order matters: reset, fill the look-up tables from what the
// database already holds, run the import, finish the links, and only then deal with the lines that
// were not understood. From the point where undo registration is switched off there is no early
// return, so it is restored on failure too.
Error GedcomImporter::importOwnedData(QByteArray bytes, const QString &mediaBaseFolder)
{
    if (!m_context)
        return Error(ErrorDomain, NothingImported, QStringLiteral("No database to import into."));
    reset();
    const QString base = m_mediaFolder.isEmpty() ? mediaBaseFolder : m_mediaFolder;
    // canonicalFilePath() gives an empty string for a folder that does not exist, so the media
    // base is then empty as well.
    m_mediaBase = base.isEmpty() ? QString() : QFileInfo(base).canonicalFilePath();
    m_mediaTarget = m_mediaTargetFolder;
    if (m_mediaTarget.isEmpty() && m_context->coreDataPackageController())
        m_mediaTarget = m_context->coreDataPackageController()->mediaFolderPath();

    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    // Must come before the types are listed below, otherwise standard types added here would be
    // missing from the importer's table.
    m_context->addStandardObjectsIfMissing();
    // The first type of an identifier, as the context's own look-up finds it.
    for (BaseObject *o : m_context->allObjectsOfEntity(QStringLiteral("ConclusionType"))) {
        auto *type = static_cast<ConclusionType *>(o);
        const QString identifier = type->identifier();
        if (!m_types.contains(identifier))
            m_types.insert(identifier, type);
    }
    // Every record is listed by its xref and most have a unique ID: room for all of them (a
    // record takes a few hundred bytes; room the tables do not use costs little).
    const qsizetype records = bytes.size() / 200;
    m_xrefs.reserve(records);
    m_usedUniqueIDs.reserve(records);
    // Identifiers already in the database count as used, so a UID in the file that belongs to an
    // existing object is refused by setUniqueID().
    for (BaseObject *o : m_context->allObjectsOfEntity(QStringLiteral("BaseObject"))) {
        const QUuid uid = QUuid::fromString(o->uniqueID());
        if (!uid.isNull())
            m_usedUniqueIDs.insert({uid});
    }
    for (BaseObject *o : m_context->allObjectsOfEntity(QStringLiteral("Place"))) {
        auto *place = static_cast<Place *>(o);
        m_places.insert(place->placeName(), place);
    }

    if (m_progressWindow) {
        m_progressWindow->open();
        m_progressWindow->setHeadlineTextString(QStringLiteral("Importing GEDCOM file"));
        m_progressWindow->setInformativeTextString(QFileInfo(m_filePath).fileName());
        m_progressWindow->setProgress(-1);
        m_progressWindow->setCancelTarget(m_cancelTarget.get());
        // Only sets a flag. run() looks at it before it takes a batch and after every 512 records,
        // so the import stops between two records and never inside one.
        m_progressWindow->setCancelAction([this] { m_cancelRequested = true; });
    }

    Error error = run(std::move(bytes));

    if (m_progressWindow) {
        m_progressWindow->setCancelAction(nullptr);
        m_progressWindow->setCancelTarget(nullptr);
    }
    // finish() makes this call with true once the links are made; after an error finish() does not
    // run, so it is made here with false.
    if (error)
        writeKeptWithPointers(false);
    if (!error) {
        finish();
        // Data was imported, but no record other than HEAD, SUBM or SUBN was met. That is reported
        // as an issue and is not an error.
        if (m_anyDataImported && m_otherRecords == 0)
            m_issues.add(Kind::NoRecords, 0, QString(),
                         QStringLiteral("only the header and the submitter: an empty tree"));
        if (!m_anyDataImported) {
            error = Error(ErrorDomain, NothingImported,
                          QStringLiteral("No GEDCOM data could be imported."));
            error.setLocalizedRecoverySuggestion(
                QStringLiteral("The file holds no persons, families, sources or other records."));
        }
    }
    // Done before undo registration comes back, so that no change of the import is still pending
    // when it does.
    m_context->processPendingChanges();
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
    if (CoreDataPackageController *package = m_context->coreDataPackageController())
        package->setImportInProgress(false); // finished: the next save holds all of it

    if (!error && !m_unparsed.empty()) {
        // Nothing waits for the completion callback: as soon as the action returns, each node
        // still undecided gets the default treatment. An action that lets the user choose
        // therefore has to finish before it returns.
        if (m_analyzerAction) {
            bool completed = false;
            m_analyzerAction(this, [&completed] { completed = true; });
            Q_UNUSED(completed)
        }
        // Whatever the user did not decide on is kept as a note rather than lost.
        resolveAllUnparsedNodesWithDefaultAction();
        m_context->processPendingChanges();
    } else if (!error && m_analyzerAction) {
        m_analyzerAction(this, [] {});
    }
    if (m_progressWindow)
        m_progressWindow->close();
    return error;
}

void GedcomImporter::reportProgress(double fraction, qsizetype records)
{
    if (!m_progressWindow)
        return;
    // The window takes percent: a fraction of 0.42 shows as 42, and values outside 0 to 1 are
    // clamped.
    m_progressWindow->setProgress(float(qBound(0.0, fraction, 1.0) * 100.0));
    m_progressWindow->setProgressTextUnderIndicator(
        QStringLiteral("%1 records").arg(records));
}

// Settles the text encoding, starts the parsing thread and imports its batches on the calling
// thread until the queue is done, the user cancels or a save fails. Links between records are not
// complete when it returns; importOwnedData() calls finish() for that.
Error GedcomImporter::run(QByteArray bytes)
{
    // The question goes to the user on this thread, before the parsing thread starts.
    const GedcomEncodingDetector::Result detection = GedcomEncodingDetector::detect(bytes);
    int encoding = detection.proposedEncoding;
    if (detection.needsQuestion()) {
        switch (detection.verdict) {
        case GedcomEncodingDetector::Verdict::Missing:
            m_issues.add(Kind::EncodingMissing, 0, QStringLiteral("CHAR"), detection.reason);
            break;
        case GedcomEncodingDetector::Verdict::Unknown:
            m_issues.add(Kind::EncodingUnknown, 0, QStringLiteral("CHAR"),
                         detection.declaredCharset);
            break;
        default:
            m_issues.add(Kind::EncodingContradicted, 0, QStringLiteral("CHAR"), detection.reason);
            break;
        }
        // Without a question handler the proposed encoding is used and the issue just recorded is
        // the only trace of the doubt.
        if (m_ask) {
            const int answer = m_ask(detection.proposedEncoding, m_previousEncoding);
            if (answer == GedcomEncoding::None)
                return Error::userCancelled(QStringLiteral("The import was cancelled."));
            if (!GedcomEncoding::isSupported(answer))
                return Error(ErrorDomain, UnsupportedEncoding,
                             QStringLiteral("The chosen text encoding cannot be read."));
            encoding = answer;
        }
    }
    // Reached with an unsupported encoding only when it is the detector's own proposal, as an
    // unsupported answer of the user has already returned an error.
    if (!GedcomEncoding::isSupported(encoding))
        encoding = GedcomEncoding::Utf8;
    m_usedEncoding = encoding;
    m_declaredCharset = detection.declaredCharset;
    m_versionText = detection.declaredVersion;
    m_version = GedcomVersions::fromVersionText(detection.declaredVersion);

    GedcomParser parser;
    parser.setForcedEncoding(encoding);
    RecordQueue queue;
    // Written by the parsing thread and read by the importing thread, hence atomic. The handler's
    // return value tells the parser whether the queue has been stopped, so that it need not read
    // the rest of the file.
    std::atomic<double> fraction{0.0};
    parser.setProgressHandler([&](double f) {
        fraction.store(f);
        return !queue.isStopped();
    });

    // The thread refers to local variables of this function (parser, queue, fraction, bytes). It
    // must be joined before any of them goes out of scope, which is why the loop below leaves with
    // break and not with return.
    std::thread worker([&] {
        // The first batches are small, so that the import starts as soon as the first records
        // are read; later ones take 256 records each.
        size_t batchSize = 8;
        std::vector<GedcomNode> batch;
        batch.reserve(batchSize);
        const Error error = parser.parse(std::move(bytes), [&](GedcomNode &&record) {
            batch.push_back(std::move(record));
            if (batch.size() >= batchSize) {
                queue.push(std::move(batch));
                // The sizes run 8, 16, 32, 64, 128, 256 and then stay at 256.
                batchSize = std::min<size_t>(2 * batchSize, 256);
                batch = std::vector<GedcomNode>();
                batch.reserve(batchSize);
            }
        });
        // The last batch is usually not full and has to be pushed by hand, before finish() marks
        // the end.
        if (!batch.empty())
            queue.push(std::move(batch));
        queue.finish(error);
    });

    std::vector<GedcomNode> batch;
    qsizetype records = 0;
    bool done = false;
    Error saveError;
    while (!done) {
        // stop() has to come before the join below: a parsing thread waiting on a full queue would
        // otherwise never end.
        if (m_cancelRequested) {
            queue.stop();
            break;
        }
        if (!queue.pop(batch, &done)) {
            reportProgress(fraction.load(), records);
            continue;
        }
        for (GedcomNode &record : batch) {
            importRecord(record);
            ++records;
            if (records % 512 == 0) {
                reportProgress(fraction.load(), records);
                // Leaves only the batch. The outer loop goes round once more, because a pop that
                // delivers a batch never reports done, and there the flag stops the queue.
                if (m_cancelRequested)
                    break;
            }
        }
        queue.recycle(std::move(batch));
        batch = std::vector<GedcomNode>();
        if (m_saveWhileImporting && m_context->store() && m_recordsSinceSave > 25000) {
            m_recordsSinceSave = 0;
            // The package says it holds part of an import until the import's own save.
            if (CoreDataPackageController *package = m_context->coreDataPackageController())
                saveError = package->setImportInProgress(true);
            // If the package cannot be marked as holding part of an import, nothing is saved and
            // the import stops with that error.
            if (!saveError)
                saveError = m_context->save();
            if (saveError) {
                queue.stop();
                break;
            }
        }
    }
    // The parser's issues and line count belong to the other thread until it has ended, so they
    // are read only after the join.
    worker.join();

    for (const GedcomIssue &issue : parser.issues().issues())
        m_issues.add(issue.kind, issue.lineNumber, issue.tag, issue.detail);
    m_lineCount = parser.lineCount();
    // A failed save and a cancel are reported ahead of the parser's error, since both stop the
    // parser early and whatever it says then is only a consequence.
    if (saveError)
        return saveError;
    if (m_cancelRequested)
        return Error::userCancelled(QStringLiteral("The import was cancelled."));
    if (Error error = queue.error())
        return error;
    reportProgress(1.0, records);
    return Error();
}

// Null when the database has no type of that identifier; callers have to test for it.
ConclusionType *GedcomImporter::conclusionType(const QString &identifier)
{
    return m_types.value(identifier);
}

// An identifier without a type does not stop the fact: it is added with its value and no type.
BaseObject *GedcomImporter::addFact(Person *person, const QString &typeIdentifier,
                                    const QString &value)
{
    // The type is looked up in the importer's table, not among all the context's types.
    BaseObject *fact = m_context->insertNewObject(QStringLiteral("PersonFact"));
    if (ConclusionType *type = conclusionType(typeIdentifier))
        fact->setToOne(QStringLiteral("conclusionType"), type);
    fact->setValue(QStringLiteral("value"), value);
    person->addToMany(QStringLiteral("facts"), fact);
    return fact;
}

BaseObject *GedcomImporter::objectForPointer(const QString &xref, const QString &recordTag,
                                             int line)
{
    if (xref.isEmpty() || xref == u"VOID"_tag)
        return nullptr;
    auto it = m_xrefs.find(xref);
    if (it != m_xrefs.end()) {
        if (it->recordTag != recordTag) {
            m_issues.add(Kind::ForeignRecord, line, recordTag, u'@' + xref + u'@');
            return nullptr;
        }
        return it->object;
    }
    BaseObject *object = nullptr;
    if (recordTag == u"INDI"_tag)
        object = m_context->createNewPerson();
    else if (recordTag == u"FAM"_tag)
        object = m_context->createNewFamily();
    else if (recordTag == u"SOUR"_tag)
        object = m_context->createNewSourceAndAssignDefaultTemplate(true);
    else if (recordTag == u"REPO"_tag)
        object = m_context->createNewSourceRepository();
    else
        return nullptr;
    XrefEntry entry;
    entry.object = object;
    entry.recordTag = recordTag;
    // The line of the first pointer is kept, so that finish() can say where an undefined record
    // was asked for.
    entry.referenceLine = line;
    addXref(xref, entry);
    return object;
}

void GedcomImporter::addXref(const QString &xref, XrefEntry entry)
{
    // Numbers the identifiers in the order they are first met. A hash has no order of its own, so
    // finish() and checkAncestry() sort by this number to give the same result for the same file.
    entry.sequence = m_xrefsMet++;
    m_xrefs.insert(xref, std::move(entry));
}

BaseObject *GedcomImporter::defineRecord(const GedcomNode &record, const QString &entityName)
{
    if (!record.xref.isEmpty()) {
        auto it = m_xrefs.find(record.xref);
        if (it != m_xrefs.end()) {
            if (!it->defined && it->recordTag == record.tag) {
                it->defined = true;
                return it->object;
            }
            if (!it->defined) {
                // Pointed at as another kind of record: the stand-in goes, the record stays.
                m_issues.add(Kind::ForeignRecord, it->referenceLine, it->recordTag,
                             u'@' + record.xref + u'@');
                m_context->deleteObject(it->object);
                m_xrefs.erase(it);
            } else {
                // The first record keeps the identifier; this one is imported on its own.
                m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                             u'@' + record.xref + u'@');
            }
        }
    }
    BaseObject *object = nullptr;
    if (entityName == u"Person"_tag)
        object = m_context->createNewPerson();
    else if (entityName == u"Family"_tag)
        object = m_context->createNewFamily();
    else if (entityName == u"Source"_tag)
        object = m_context->createNewSourceAndAssignDefaultTemplate(true);
    else if (entityName == u"SourceRepository"_tag)
        object = m_context->createNewSourceRepository();
    else
        object = m_context->insertNewObject(entityName);
    // The entry still exists only in the duplicate case; inserting then would redirect later
    // pointers to the second record.
    if (!record.xref.isEmpty() && !m_xrefs.contains(record.xref)) {
        XrefEntry entry;
        entry.object = object;
        entry.recordTag = record.tag;
        entry.defined = true;
        addXref(record.xref, entry);
    }
    return object;
}

void GedcomImporter::importRecord(GedcomNode &record)
{
    ++m_statistics.records;
    ++m_recordsSinceSave;
    const QString &tag = record.tag;
    // These three do not make a tree, so they are not counted. importOwnedData() uses the count to
    // tell a file with nothing but a header and submitter from one with content.
    if (tag != u"HEAD"_tag && tag != u"SUBM"_tag && tag != u"SUBN"_tag)
        ++m_otherRecords;
    if (tag == u"HEAD"_tag)
        importHeader(record);
    else if (tag == u"INDI"_tag)
        importPerson(record);
    else if (tag == u"FAM"_tag)
        importFamily(record);
    else if (tag == u"SOUR"_tag)
        importSource(record);
    else if (tag == u"REPO"_tag)
        importRepository(record);
    else if (tag == u"OBJE"_tag)
        importMediaRecord(record);
    else if (tag == u"NOTE"_tag || tag == u"SNOTE"_tag)
        importNoteRecord(record);
    else if (tag == u"SUBM"_tag)
        importSubmitter(record);
    else if (tag == u"SUBN"_tag)
        return; // a submission to a temple database: nothing of the tree
    else if (tag == u"_STORY"_tag)
        importStory(record);
    else if (tag == u"_TODO"_tag)
        importToDo(record);
    else if (tag == u"_GROUP"_tag)
        importPersonGroup(record);
    else {
        // Kept with the tree (a note by default), so it counts as imported.
        m_anyDataImported = true;
        keepUnparsed(m_context->familyTreeInformation(), QString(), record,
                     GedcomTagCatalog::isStandardTag(tag));
    }
}

// ---------------------------------------------------------------------------------------------
// Records

void GedcomImporter::importHeader(const GedcomNode &record)
{
    if (const GedcomNode *form = record.descendant(u"PLAC.FORM"))
        *m_fileForm = GedcomPlaceForm(form->value);
    // Remembered for importSubmitter(), which compares it with the xref of each submitter; the
    // header comes first in a file, so it is known by then.
    m_submitterXref = record.childValue(u"SUBM");
    FamilyTreeInformation *info = m_context->familyTreeInformation();
    if (!info)
        return;
    if (const GedcomNode *note = record.child(u"NOTE"))
        if (info->value(QStringLiteral("treeDescription")).toString().isEmpty()
            && !note->value.trimmed().isEmpty()) {
            info->setValue(QStringLiteral("treeDescription"), note->value);
            m_anyDataImported = true; // a tree of its description alone is still a tree
        }
    if (const GedcomNode *copr = record.child(u"COPR"))
        if (info->value(QStringLiteral("copyright")).toString().isEmpty())
            info->setValue(QStringLiteral("copyright"), copr->value);
    const QString tree = record.childValue(u"_TREE");
    if (!tree.isEmpty() && info->treeName().isEmpty())
        info->setTreeName(tree);
}

void GedcomImporter::importSubmitter(const GedcomNode &record)
{
    FamilyTreeInformation *info = m_context->familyTreeInformation();
    if (!info)
        return;
    // The submitter the header names (else the first) is the tree's author; any other is kept
    // whole with the tree and written back as a record of its own.
    const bool primary = !m_primarySubmitterSeen
                         && (m_submitterXref.isEmpty() || record.xref == m_submitterXref);
    // If the header names @U2@ and the file holds @U1@, @U2@ and @U3@, the first is extra number 1
    // and gets "SUBM2", the second is the author and gets "SUBM", and the third is extra number 2
    // and gets "SUBM3". The count has to go up before the name is made from it.
    if (!primary)
        ++m_extraSubmitters;
    // Pointers at it are kept as "uid:SUBM" (the author) or "uid:SUBM2", "uid:SUBM3", … in the
    // order of the records.
    if (!record.xref.isEmpty() && !m_submitterXrefs.contains(record.xref))
        m_submitterXrefs.insert(record.xref, primary ? QStringLiteral("SUBM")
                                                     : QStringLiteral("SUBM%1").arg(m_extraSubmitters + 1));
    if (!primary) {
        keepStructure(info, QString(), record);
        m_anyDataImported = true;
        return;
    }
    m_primarySubmitterSeen = true;
    m_anyDataImported = true;
    if (info->value(QStringLiteral("authorName")).toString().isEmpty())
        info->setValue(QStringLiteral("authorName"), record.childValue(u"NAME"));
    bool addressTaken = false;
    bool emailTaken = false;
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"NAME"_tag) {
            continue;
        } else if (child.tag == u"ADDR"_tag && !addressTaken) {
            addressTaken = true;
            info->setValue(QStringLiteral("authorAddress"), child.value);
            for (const GedcomNode &part : child.children)
                keepBelow(info, QStringLiteral("SUBM.ADDR"), part, {&child});
        } else if (child.tag == u"EMAIL"_tag && !emailTaken) {
            emailTaken = true;
            info->setValue(QStringLiteral("authorEmail"), child.value);
        } else {
            // The rest of the submitter (a second address, further e-mails) is kept with the
            // tree and written back into its record.
            keepUnparsed(info, QStringLiteral("SUBM"), child, false);
        }
    }
}

// Handles the lines that may stand below many kinds of records. False means the line was not
// taken, and the caller has to keep it or it is lost. The context is the path of tags above the
// line, such as "_STORY"; for a citation it is passed on as "_STORY.SOUR".
bool GedcomImporter::importCommon(BaseObject *owner, const GedcomNode &child,
                                  const QString &context)
{
    const QString &tag = child.tag;
    if (tag == u"NOTE"_tag || tag == u"SNOTE"_tag) {
        importInlineNote(owner, child);
    } else if (tag == u"SOUR"_tag) {
        importCitation(owner, child, pathBelow(context, tag));
    } else if (tag == u"OBJE"_tag) {
        importMediaLink(owner, child, pathBelow(context, tag));
    } else if (tag == u"CHAN"_tag) {
        importChangeDate(owner, child);
    } else if (tag == u"CREA"_tag) {
        qint64 created = 0;
        if (changeMSecs(child, &created))
            owner->setCreationDateMSecs(created);
    } else if (tag == u"RESN"_tag) {
        // Looks for the words inside the value, so a list such as "CONFIDENTIAL, LOCKED" makes the
        // object private too. "locked" alone is accepted without any effect on the object.
        const QString v = child.value.toLower();
        if (v.contains(u"privacy") || v.contains(u"confidential"))
            owner->setIsPrivate(true);
        else if (!v.contains(u"locked"))
            return false;
    } else if (tag == u"UID"_tag || tag == u"_UID"_tag) {
        // A refused identifier returns false, so that the caller keeps the line and the value from
        // the file is not lost.
        if (!setUniqueID(owner, child.value).isEmpty())
            return false;
    } else if (tag == u"RIN"_tag) {
        // The record number of the program that wrote the file: it means nothing here, but
        // that program finds its records again by it.
        keepStructure(owner, context, child);
    } else {
        return false;
    }
    return true;
}

// Returns an empty string on success, otherwise the reason for the refusal; the object then keeps
// the identifier it had. On success the identifier is marked as used, so it can be given out only
// once in an import.
QString GedcomImporter::setUniqueID(BaseObject *object, const QString &uid)
{
    const QStringView clean = QStringView(uid).trimmed();
    // The usual forms (32 hex digits, or the 36 of the standard text) are read directly;
    // anything else goes through QUuid.
    QUuid id;
    // A text of 36 characters that starts with 32 hex digits and has no dash after them is read by
    // those 32, and its last four characters are ignored. The dashed form fails isHex() at its
    // first dash, after eight digits, and so goes to QUuid::fromString().
    if ((clean.size() == 32 || clean.size() == 36) && isHex(clean.left(32))
        && (clean.size() == 32 || isHex(clean) || !clean.contains(u'-')))
        id = uuidFromHex(clean.left(32));
    else
        id = QUuid::fromString(clean);
    if (id.isNull())
        return QStringLiteral("not a UUID");
    if (m_usedUniqueIDs.contains({id}))
        return QStringLiteral("used twice");
    m_usedUniqueIDs.insert({id});
    object->setUniqueUuid(id);
    return QString();
}

// Joins the tags with a dot, "SUBM" and "ADDR" giving "SUBM.ADDR", and remembers the result, so
// that a path met thousands of times is built once.
QString GedcomImporter::pathBelow(const QString &context, const QString &tag)
{
    QHash<QString, QString> &byTag = m_pathsBelow[context];
    auto it = byTag.constFind(tag);
    if (it == byTag.constEnd())
        it = byTag.insert(tag, context + u'.' + tag);
    return *it;
}

// Makes sure the object has an identifier nobody else uses: its own if that is valid and free,
// otherwise random ones are drawn until one is free. Unlike setUniqueID() it cannot fail. A second
// call for the same object would find its identifier taken and replace it, so call it once, and
// not after setUniqueID() has succeeded.
void GedcomImporter::keepUniqueID(BaseObject *object)
{
    QUuid id = BaseObject::uuidOfText(object->uniqueID());
    if (!id.isNull() && !m_usedUniqueIDs.contains({id})) {
        m_usedUniqueIDs.insert({id});
        return;
    }
    do
        id = RandomUuid::create();
    while (m_usedUniqueIDs.contains({id}));
    m_usedUniqueIDs.insert({id});
    object->setUniqueUuid(id);
}

void GedcomImporter::importChangeDate(BaseObject *object, const GedcomNode &node)
{
    qint64 changed = 0;
    // Without an exact day the object's change date is left as it is.
    if (changeMSecs(node, &changed))
        object->setChangeDateMSecs(changed);
    // The change's own notes are written back with the change date.
    for (const GedcomNode &sub : node.children)
        if (sub.tag != u"DATE"_tag)
            keepBelow(object, QStringLiteral("CHAN"), sub, {&node});
}

void GedcomImporter::importStory(const GedcomNode &record)
{
    m_anyDataImported = true;
    BaseObject *story = defineRecord(record, QStringLiteral("Story"));
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"TITL"_tag) {
            story->setValue(QStringLiteral("title"), child.value);
        } else if (child.tag == u"_SUBT"_tag) {
            story->setValue(QStringLiteral("subtitle"), child.value);
        } else if (child.tag == u"AUTH"_tag) {
            story->setValue(QStringLiteral("author"), child.value);
        } else if (child.tag == u"_SECT"_tag) {
            BaseObject *section = m_context->insertNewObject(QStringLiteral("StorySection"));
            section->setValue(QStringLiteral("title"), child.childValue(u"TITL"));
            section->setValue(QStringLiteral("text"), child.childValue(u"TEXT"));
            story->addToMany(QStringLiteral("sections"), section);
            // The records referred to may come later in the file, so the pointers are queued. The
            // last field names the relation that finish() adds the object to.
            for (const GedcomNode &about : child.children)
                if (about.tag == u"_REF"_tag && about.valueIsPointer)
                    m_memberLinks.push_back({section, about.value, about.lineNumber, 0,
                                             QStringLiteral("referencedObjects")});
        } else if (!importCommon(story, child, QStringLiteral("_STORY"))) {
            keepUnparsed(story, QStringLiteral("_STORY"), child, false);
        }
    }
}

void GedcomImporter::importToDo(const GedcomNode &record)
{
    m_anyDataImported = true;
    BaseObject *toDo = defineRecord(record, QStringLiteral("ToDo"));
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"TITL"_tag) {
            toDo->setValue(QStringLiteral("title"), child.value);
        } else if (tag == u"DESC"_tag) {
            toDo->setValue(QStringLiteral("toDoDescription"), child.value);
        } else if (tag == u"_DUE"_tag) {
            // The date has to be in ISO form, as in "2024-01-31"; any other text gives an invalid
            // QDate.
            toDo->setValue(QStringLiteral("dueDate"), QDate::fromString(child.value, Qt::ISODate));
        } else if (tag == u"_RESU"_tag) {
            toDo->setValue(QStringLiteral("result"), child.value);
        } else if (tag == u"_PRIO"_tag || tag == u"_STAT"_tag || tag == u"TYPE"_tag) {
            const QString key = tag == u"_PRIO"_tag   ? QStringLiteral("priorityConclusionType")
                                : tag == u"_STAT"_tag ? QStringLiteral("statusConclusionType")
                                                  : QStringLiteral("typeConclusionType");
            // The value is the identifier of a type. If the database does not know it, the line is
            // kept as it stands rather than dropped.
            if (ConclusionType *type = conclusionType(child.value.trimmed()))
                toDo->setToOne(key, type);
            else
                keepUnparsed(toDo, QStringLiteral("_TODO"), child, false);
        } else if (tag == u"_REF"_tag && child.valueIsPointer) {
            m_memberLinks.push_back({toDo, child.value, child.lineNumber, 0,
                                     QStringLiteral("referencedObjects")});
        } else if (!importCommon(toDo, child, QStringLiteral("_TODO"))) {
            keepUnparsed(toDo, QStringLiteral("_TODO"), child, false);
        }
    }
}

// Members are queued under "persons", and for that relation finish() accepts nothing but INDI
// records. A _MEMB line that is no pointer falls through to the last branch and is kept as text.
void GedcomImporter::importPersonGroup(const GedcomNode &record)
{
    m_anyDataImported = true;
    BaseObject *group = defineRecord(record, QStringLiteral("PersonGroup"));
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"NAME"_tag)
            group->setValue(QStringLiteral("name"), child.value);
        else if (child.tag == u"DESC"_tag)
            group->setValue(QStringLiteral("groupDescription"), child.value);
        else if (child.tag == u"_MEMB"_tag && child.valueIsPointer)
            m_memberLinks.push_back({group, child.value, child.lineNumber, 0,
                                     QStringLiteral("persons")});
        else if (!importCommon(group, child, QStringLiteral("_GROUP")))
            keepUnparsed(group, QStringLiteral("_GROUP"), child, false);
    }
}

// ---------------------------------------------------------------------------------------------
// After the last record

void GedcomImporter::finish()
{
    // Links from the person's side that the family records did not make.
    for (const PendingPointer &link : m_childLinks) {
        auto *family = static_cast<Family *>(
            objectForPointer(link.xref, QStringLiteral("FAM"), link.line));
        auto *person = static_cast<Person *>(link.owner);
        if (!family)
            continue;
        const ObjectList &children = family->children();
        // The family record has often listed the child already; without the search the child would
        // be in the family twice.
        if (std::find(children.begin(), children.end(), person) == children.end())
            family->addChildToFamily(person);
        // The family link has no place for the kind of descent, so it becomes a fact of the
        // person: "adopted" gives a fact with the value "adopted" and the description "Pedigree".
        if (!link.extra.isEmpty() && link.extra != u"birth"_tag) {
            BaseObject *fact = addFact(person, QStringLiteral("_PersonFact_Other"), link.extra);
            fact->setValue(QStringLiteral("factDescription"), QStringLiteral("Pedigree"));
        }
    }
    for (const PendingPointer &link : m_spouseLinks) {
        auto *family = static_cast<Family *>(
            objectForPointer(link.xref, QStringLiteral("FAM"), link.line));
        auto *person = static_cast<Person *>(link.owner);
        if (!family || family->man() == person || family->woman() == person)
            continue;
        // The place that fits the gender is tried first, then whichever is free. A second woman in
        // a family whose woman is set thus goes into the man's place; only when both are taken is
        // the link reported and dropped.
        if (person->gender() == Person::Female && !family->woman())
            family->setWoman(person);
        else if (!family->man() && person->gender() != Person::Female)
            family->setMan(person);
        else if (!family->woman())
            family->setWoman(person);
        else if (!family->man())
            family->setMan(person);
        else
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("FAMS"),
                         QStringLiteral("@%1@ already has two partners").arg(link.xref));
    }
    std::vector<NoteLinkOrigin> origins;
    resolveNoteLinks(0, origins);
    // Note records nobody points at belong to the tree as a whole.
    QSet<QString> used;
    for (const PendingPointer &link : m_noteLinks)
        used.insert(link.xref);
    // Both in the order of the records in the file, so that the same file gives the same tree
    // (and export) every time.
    const size_t firstOfTree = m_noteLinks.size();
    for (const QString &xref : m_noteRecordXrefs)
        if (!used.contains(xref))
            m_noteLinks.push_back({m_context->familyTreeInformation(), xref, 0, 0, QString()});
    resolveNoteLinks(firstOfTree, origins);
    // A record is kept as a shared note where something pointed at it or it holds more than
    // its text; a plain note of the tree is just that.
    for (const QString &xref : m_noteRecordXrefs)
        if (m_noteCopies.contains(xref)
            && (used.contains(xref) || !m_noteRecordNodes.value(xref).children.empty()))
            sharedNote(xref);
    for (const PendingPointer &link : m_mediaLinks) {
        const auto it = m_xrefs.constFind(link.xref);
        if (it == m_xrefs.constEnd() || it->recordTag != u"OBJE"_tag) {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("OBJE"),
                         u'@' + link.xref + u'@');
            continue;
        }
        MediaRelation *relation = MediaRelation::createMediaRelation(link.owner, it->object);
        // Only the first object of a media record can become the main one; further objects listed
        // under the same identifier are linked without the mark.
        if (link.level == 1)
            relation->setValue(QStringLiteral("isMainMedia"), true);
        for (BaseObject *more : m_extraMedia.value(link.xref))
            MediaRelation::createMediaRelation(link.owner, more);
    }
    for (const PendingPointer &link : m_memberLinks) {
        const auto it = m_xrefs.constFind(link.xref);
        if (it == m_xrefs.constEnd() || !it->defined
            || (link.extra == u"persons"_tag && it->recordTag != u"INDI"_tag)) {
            m_issues.add(Kind::BrokenPointer, link.line, QString(), u'@' + link.xref + u'@');
            continue;
        }
        link.owner->addToMany(link.extra, it->object);
    }
    writeKeptWithPointers(true);
    // Records that were pointed at but never written: report them, in the order of the lines
    // that point at them, and drop the stand-ins.
    std::vector<QHash<QString, XrefEntry>::iterator> undefined;
    for (auto it = m_xrefs.begin(); it != m_xrefs.end(); ++it)
        if (!it->defined)
            undefined.push_back(it);
    // Pointers on the same line are ordered by when they were met: (40, 3) comes before (40, 5),
    // and both come before (52, 1).
    std::sort(undefined.begin(), undefined.end(), [](const auto &a, const auto &b) {
        return std::pair(a->referenceLine, a->sequence) < std::pair(b->referenceLine, b->sequence);
    });
    QSet<const BaseObject *> dead;
    for (const auto &it : undefined) {
        m_issues.add(Kind::BrokenPointer, it->referenceLine, it->recordTag,
                     u'@' + it.key() + u'@');
        dead.insert(it->object);
        m_context->deleteObject(it->object);
        // The entry stays in the table with a null object. Nothing is erased, so the iterators
        // gathered above stay valid during the loop.
        it->object = nullptr;
    }
    // importOwnedData() goes through the unparsed nodes after this, so nodes whose owner has just
    // been deleted must be gone by then. The set is used for comparing addresses only.
    if (!dead.isEmpty())
        m_unparsed.erase(std::remove_if(m_unparsed.begin(), m_unparsed.end(),
                                        [&](const UnparsedNode &u) {
                                            return dead.contains(u.owner);
                                        }),
                         m_unparsed.end());
    m_eventsWithDateIssues.erase(std::remove_if(m_eventsWithDateIssues.begin(),
                                                m_eventsWithDateIssues.end(),
                                                [](BaseObject *o) { return o->isDeleted(); }),
                                 m_eventsWithDateIssues.end());
    checkAncestry();
}

// Uses a stack of its own instead of recursion, so a very long line of ancestors cannot exhaust
// the call stack. Each person is pushed at most once. If A has the parent B and B has the parent
// A, the walk starts at A, goes to B, meets A while it is still on the path, and reports A.
void GedcomImporter::checkAncestry()
{
    // Depth-first over the parent links, from the persons in the order they were first met in
    // the file, so that the same file names the same persons every time; a person met again on
    // the current path is their own ancestor.
    std::vector<const XrefEntry *> persons;
    // Undefined persons have a null object by now and are passed over.
    for (const XrefEntry &entry : std::as_const(m_xrefs))
        if (entry.object && entry.recordTag == u"INDI"_tag)
            persons.push_back(&entry);
    std::sort(persons.begin(), persons.end(),
              [](const XrefEntry *a, const XrefEntry *b) { return a->sequence < b->sequence; });
    QHash<BaseObject *, int> state; // 1 on the path, 2 done
    for (const XrefEntry *entry : persons) {
        if (state.value(entry->object) == 2)
            continue;
        struct Frame
        {
            Person *person;
            ObjectList parents;
            size_t next;
        };
        std::vector<Frame> stack;
        auto *start = static_cast<Person *>(entry->object);
        stack.push_back({start, start->allParents(), 0});
        state.insert(start, 1);
        while (!stack.empty()) {
            // Fetched anew in each pass, because the push further down may move the frames in
            // memory. The counter is therefore advanced before the push and the reference is not
            // used after it.
            Frame &top = stack.back();
            if (top.next >= top.parents.size()) {
                // Done only when all parents have been looked at. An ancestor reached again
                // through another child is then in state 2 and is no cycle, as when two cousins
                // share a grandparent.
                state.insert(top.person, 2);
                stack.pop_back();
                continue;
            }
            auto *parent = static_cast<Person *>(top.parents[top.next++]);
            const int s = state.value(parent);
            if (s == 1) {
                m_issues.add(Kind::CyclicAncestry, 0, QStringLiteral("INDI"),
                             parent->fullName());
            } else if (s == 0) {
                state.insert(parent, 1);
                stack.push_back({parent, parent->allParents(), 0});
            }
        }
    }
}
