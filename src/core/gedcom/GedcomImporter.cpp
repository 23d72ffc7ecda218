#include "core/gedcom/GedcomImporter.h"

#include "core/ProgressWindowProtocol.h"
#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomAge.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomEncodingDetector.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/SortableDate.h"
#include "core/model/SourceRelation.h"
#include "core/model/StandardConclusionTypes.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include <cmath>
#include <functional>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using Kind = GedcomIssue::Kind;

namespace {

const QString PersonEventType = QStringLiteral("ConclusionPersonEventType");
const QString FamilyEventType = QStringLiteral("ConclusionFamilyEventType");
const QString PersonFactType = QStringLiteral("ConclusionPersonFactType");
const QString UserReferenceNumber = QStringLiteral("User Reference Number");

// Records handed from the parsing thread to the importing thread, a few hundred at a time;
// the queue is bounded so that a fast parser cannot fill the memory.
class RecordQueue
{
public:
    static constexpr size_t MaxBatches = 4;

    void push(std::vector<GedcomNode> &&batch)
    {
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
        m_spent.push_back(std::move(batch));
    }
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
        m_notEmpty.wait_for(lock, std::chrono::milliseconds(50),
                            [this] { return !m_batches.empty() || m_done; });
        *done = m_done && m_batches.empty();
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

QString eventIdentifier(const QString &entity, const QString &tag)
{
    // Called for every structure of every record: one small table per entity, keyed by tag.
    static QHash<QString, QHash<QString, QString>> cache;
    QHash<QString, QString> &byTag = cache[entity];
    const auto it = byTag.constFind(tag);
    if (it != byTag.constEnd())
        return *it;
    const QString id = StandardConclusionTypes::identifierForGedcomTag(entity, tag);
    byTag.insert(tag, id);
    return id;
}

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
        return h > 23 || m > 59 || s > 59 ? 0 : ((h * 60 + m) * 60 + s) * qint64(1000);
    }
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

// The record a pointer under the tag points at.
QString recordTagForPointer(const QString &tag)
{
    if (tag == u"ASSO" || tag == u"ALIA" || tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL"
        || tag == u"_MEMB")
        return QStringLiteral("INDI");
    if (tag == u"FAMC" || tag == u"FAMS")
        return QStringLiteral("FAM");
    if (tag == u"SOUR" || tag == u"REPO" || tag == u"SUBM")
        return tag;
    return QString();
}

// "N52.5", "S12.25", "-3.5", "52,5" → signed degrees.
bool parseDegrees(QString text, double *out)
{
    text = text.trimmed().toUpper();
    if (text.isEmpty())
        return false;
    double sign = 1;
    const QChar first = text.front();
    if (first == u'N' || first == u'E' || first == u'S' || first == u'W') {
        sign = (first == u'S' || first == u'W') ? -1 : 1;
        text.remove(0, 1);
    }
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = sign * v;
    return true;
}

int additionalNameTypeFor(QString type)
{
    type = type.trimmed().toLower();
    static const QHash<QString, int> table = {
        {QStringLiteral("maiden"), GedcomImporter::MaidenName},
        {QStringLiteral("birth"), GedcomImporter::MaidenName},
        {QStringLiteral("married"), GedcomImporter::MarriedName},
        {QStringLiteral("aka"), GedcomImporter::NameVariation},
        {QStringLiteral("also known as"), GedcomImporter::NameVariation},
        {QStringLiteral("variation"), GedcomImporter::NameVariation},
        {QStringLiteral("immigrant"), GedcomImporter::NameVariation},
        {QStringLiteral("religious"), GedcomImporter::ReligiousName},
        {QStringLiteral("professional"), GedcomImporter::ArtistsName},
        {QStringLiteral("artist"), GedcomImporter::ArtistsName},
        {QStringLiteral("nickname"), GedcomImporter::Nickname},
        {QStringLiteral("adoptive"), GedcomImporter::AdoptiveName},
        {QStringLiteral("formal"), GedcomImporter::FormalName},
        {QStringLiteral("title"), GedcomImporter::TitleName},
        {QStringLiteral("family"), GedcomImporter::FamilyName},
        {QStringLiteral("double-barrelled"), GedcomImporter::DoubleBarrelledName},
        {QStringLiteral("other"), GedcomImporter::OtherName},
    };
    return table.value(type, GedcomImporter::OtherName);
}

// Whether the text is the name of a kind of name as written back ("maiden", "aka").
bool isNameTypeName(const QString &type)
{
    static const QSet<QString> names = {"maiden", "married", "aka", "religious", "professional",
                                        "nickname", "adoptive", "formal", "title", "family",
                                        "double-barrelled", "other", ""};
    return names.contains(type.trimmed().toLower());
}

// NAME.TYPE in one form for both versions: the 7.0 enumeration value where the text is one,
// else OTHER with the text as its phrase.
GedcomNode canonicalNameType(const GedcomNode &type)
{
    static const QSet<QString> values = {"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED",
                                         "PROFESSIONAL", "OTHER"};
    GedcomNode out = type;
    const QString upper = type.value.trimmed().toUpper();
    if (values.contains(upper)) {
        out.value = upper;
    } else if (!type.value.trimmed().isEmpty()) {
        out.value = QStringLiteral("OTHER");
        out.children.erase(std::remove_if(out.children.begin(), out.children.end(),
                                          [](const GedcomNode &c) { return c.tag == u"PHRASE"; }),
                           out.children.end());
        GedcomNode phrase;
        phrase.tag = QStringLiteral("PHRASE");
        phrase.value = type.value.trimmed();
        phrase.lineNumber = type.lineNumber;
        out.children.insert(out.children.begin(), std::move(phrase));
    }
    return out;
}

QString associateTypeFor(const QString &relation)
{
    const QString r = relation.toLower();
    if (r.contains(u"godparent") || r.contains(u"godfather") || r.contains(u"godmother"))
        return QStringLiteral("_AssociateRelation_Godparent");
    if (r.contains(u"witness"))
        return QStringLiteral("_AssociateRelation_Witness");
    if (r.contains(u"friend"))
        return QStringLiteral("_AssociateRelation_Friend");
    if (r.contains(u"neighbo"))
        return QStringLiteral("_AssociateRelation_Neighbor");
    return QStringLiteral("_AssociateRelation_Other");
}

// The entity a media file is kept as, from its MIME type or extension.
QString mediaEntityFor(const QString &path, const QString &form)
{
    if (path.startsWith(u"http://", Qt::CaseInsensitive)
        || path.startsWith(u"https://", Qt::CaseInsensitive))
        return QStringLiteral("MediaURL");
    QString kind = form.trimmed().toLower();
    if (kind.startsWith(u"image/"))
        return QStringLiteral("MediaPicture");
    if (kind.startsWith(u"video/"))
        return QStringLiteral("MediaVideo");
    if (kind.startsWith(u"audio/"))
        return QStringLiteral("MediaAudio");
    if (kind == u"application/pdf")
        return QStringLiteral("MediaPDF");
    if (kind.isEmpty() || kind.contains(u'/'))
        kind = QFileInfo(path).suffix().toLower();
    static const QSet<QString> pictures = {"jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff",
                                           "heic", "webp", "svg", "pict", "pct"};
    static const QSet<QString> videos = {"mp4", "mov", "avi", "mpg", "mpeg", "m4v", "wmv", "mkv"};
    static const QSet<QString> audio = {"mp3", "wav", "aac", "m4a", "aif", "aiff", "ogg",
                                        "flac", "wma"};
    if (videos.contains(kind))
        return QStringLiteral("MediaVideo");
    if (audio.contains(kind))
        return QStringLiteral("MediaAudio");
    if (pictures.contains(kind) || kind.isEmpty())
        return QStringLiteral("MediaPicture");
    return QStringLiteral("MediaPDF");
}

// A file name that is safe to create inside a folder.
QString cleanedFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c.unicode() == 0x7f)
            continue;
        out += c;
    }
    out = out.trimmed();
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    if (out.size() > 120)
        out = out.right(120);
    return out.isEmpty() ? QStringLiteral("media") : out;
}

// The moment a CHAN or CREA names, in milliseconds since the epoch (UTC); false when it names
// no exact day.
bool changeMSecs(const GedcomNode &chan, qint64 *msecs)
{
    const GedcomNode *date = chan.child(u"DATE");
    if (!date)
        return false;
    qint64 jdn = exactJulianDay(date->value);
    if (!jdn) {
        const GedcomDate d = GedcomDate::fromString(date->value);
        if (d.kind() != GedcomDate::Kind::Exact || !d.start().julianDay(&jdn)
            || d.start().day == 0 || !QDate::fromJulianDay(jdn).isValid())
            return false;
    }
    static constexpr qint64 UnixEpochJulianDay = 2440588;
    *msecs = (jdn - UnixEpochJulianDay) * 86400000 + timeOfDayMSecs(date->childValue(u"TIME"));
    return true;
}

// 32 hex digits → the UUID they spell.
QUuid uuidFromHex(QStringView hex)
{
    uchar bytes[16];
    const auto digit = [](char16_t c) {
        return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
    };
    for (int i = 0; i < 16; ++i)
        bytes[i] = uchar(digit(hex[2 * i].unicode()) << 4 | digit(hex[2 * i + 1].unicode()));
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char *>(bytes), 16));
}

// Whether a PHRASE is the text its DATE was written from: a dual year ("8 JAN 1699/00" for
// "8 JAN 1699") or a date in a form of its own ("1908 ?" for "ABT 1908").
bool phraseWritesDate(const QString &phrase, const QString &value)
{
    GedcomDate date = GedcomDate::fromString(phrase);
    if (!date.isWellFormed())
        if (const std::optional<DateParserDate> parsed = DateParser::dateFromString(phrase))
            date = parsed->gedcomDate();
    if (!date.isWellFormed() || date.kind() == GedcomDate::Kind::Phrase
        || date.kind() == GedcomDate::Kind::Interpreted)
        return false;
    const GedcomDate written = GedcomDate::fromString(value);
    return written.isWellFormed()
           && date.toGedcomString(GedcomVersion::Gedcom70)
                  == written.toGedcomString(GedcomVersion::Gedcom70);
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

void GedcomImporter::reset()
{
    m_anyDataImported = false;
    m_statistics = Statistics();
    m_issues = GedcomIssueList();
    m_eventsWithDateIssues.clear();
    m_unparsed.clear();
    m_xrefs.clear();
    m_dateReadings.clear();
    m_noteRecords.clear();
    m_noteRecordCitations.clear();
    m_noteRecordNodes.clear();
    m_noteCopies.clear();
    m_sharedNotes.clear();
    m_keptWithPointers.clear();
    m_submitterXrefs.clear();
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
    return importOwnedData(std::move(bytes), m_mediaFolder.isEmpty()
                                                 ? QFileInfo(path).absolutePath()
                                                 : m_mediaFolder);
}

Error GedcomImporter::importData(const QByteArray &bytes, const QString &mediaBaseFolder)
{
    return importOwnedData(bytes, mediaBaseFolder);
}

Error GedcomImporter::importOwnedData(QByteArray bytes, const QString &mediaBaseFolder)
{
    if (!m_context)
        return Error(ErrorDomain, NothingImported, QStringLiteral("No database to import into."));
    reset();
    const QString base = m_mediaFolder.isEmpty() ? mediaBaseFolder : m_mediaFolder;
    m_mediaBase = base.isEmpty() ? QString() : QFileInfo(base).canonicalFilePath();
    m_mediaTarget = m_mediaTargetFolder;
    if (m_mediaTarget.isEmpty() && m_context->coreDataPackageController())
        m_mediaTarget = m_context->coreDataPackageController()->mediaFolderPath();

    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    m_context->addStandardObjectsIfMissing();
    for (BaseObject *o : m_context->allObjectsOfEntity(QStringLiteral("ConclusionType"))) {
        auto *type = static_cast<ConclusionType *>(o);
        m_types.insert(type->identifier(), type);
    }
    // Every record is listed by its xref and most have a unique ID: room for all of them (a
    // record takes a few hundred bytes; room the tables do not use costs little).
    const qsizetype records = bytes.size() / 200;
    m_xrefs.reserve(records);
    m_usedUniqueIDs.reserve(records);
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
        m_progressWindow->setCancelAction([this] { m_cancelRequested = true; });
    }

    Error error = run(std::move(bytes));

    if (m_progressWindow) {
        m_progressWindow->setCancelAction(nullptr);
        m_progressWindow->setCancelTarget(nullptr);
    }
    if (!error) {
        finish();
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
    m_context->processPendingChanges();
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
    if (CoreDataPackageController *package = m_context->coreDataPackageController())
        package->setImportInProgress(false); // finished: the next save holds all of it

    if (!error && !m_unparsed.empty()) {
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
    m_progressWindow->setProgress(float(qBound(0.0, fraction, 1.0) * 100.0));
    m_progressWindow->setProgressTextUnderIndicator(
        QStringLiteral("%1 records").arg(records));
}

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
    if (!GedcomEncoding::isSupported(encoding))
        encoding = GedcomEncoding::Utf8;
    m_usedEncoding = encoding;
    m_declaredCharset = detection.declaredCharset;
    m_versionText = detection.declaredVersion;
    m_version = GedcomVersions::fromVersionText(detection.declaredVersion);

    GedcomParser parser;
    parser.setForcedEncoding(encoding);
    RecordQueue queue;
    std::atomic<double> fraction{0.0};
    parser.setProgressHandler([&](double f) {
        fraction.store(f);
        return !queue.isStopped();
    });

    std::thread worker([&] {
        std::vector<GedcomNode> batch;
        batch.reserve(256);
        const Error error = parser.parse(std::move(bytes), [&](GedcomNode &&record) {
            batch.push_back(std::move(record));
            if (batch.size() >= 256) {
                queue.push(std::move(batch));
                batch = std::vector<GedcomNode>();
                batch.reserve(256);
            }
        });
        if (!batch.empty())
            queue.push(std::move(batch));
        queue.finish(error);
    });

    std::vector<GedcomNode> batch;
    qsizetype records = 0;
    bool done = false;
    Error saveError;
    while (!done) {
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
            if (!saveError)
                saveError = m_context->save();
            if (saveError) {
                queue.stop();
                break;
            }
        }
    }
    worker.join();

    for (const GedcomIssue &issue : parser.issues().issues())
        m_issues.add(issue.kind, issue.lineNumber, issue.tag, issue.detail);
    m_lineCount = parser.lineCount();
    if (saveError)
        return saveError;
    if (m_cancelRequested)
        return Error::userCancelled(QStringLiteral("The import was cancelled."));
    if (Error error = queue.error())
        return error;
    reportProgress(1.0, records);
    return Error();
}

ConclusionType *GedcomImporter::conclusionType(const QString &identifier)
{
    return m_types.value(identifier);
}

BaseObject *GedcomImporter::objectForPointer(const QString &xref, const QString &recordTag,
                                             int line)
{
    if (xref.isEmpty() || xref == u"VOID")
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
    if (recordTag == u"INDI")
        object = m_context->createNewPerson();
    else if (recordTag == u"FAM")
        object = m_context->createNewFamily();
    else if (recordTag == u"SOUR")
        object = m_context->createNewSourceAndAssignDefaultTemplate(true);
    else if (recordTag == u"REPO")
        object = m_context->createNewSourceRepository();
    else
        return nullptr;
    XrefEntry entry;
    entry.object = object;
    entry.recordTag = recordTag;
    entry.referenceLine = line;
    m_xrefs.insert(xref, entry);
    return object;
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
    if (entityName == u"Person")
        object = m_context->createNewPerson();
    else if (entityName == u"Family")
        object = m_context->createNewFamily();
    else if (entityName == u"Source")
        object = m_context->createNewSourceAndAssignDefaultTemplate(true);
    else if (entityName == u"SourceRepository")
        object = m_context->createNewSourceRepository();
    else
        object = m_context->insertNewObject(entityName);
    if (!record.xref.isEmpty() && !m_xrefs.contains(record.xref)) {
        XrefEntry entry;
        entry.object = object;
        entry.recordTag = record.tag;
        entry.defined = true;
        m_xrefs.insert(record.xref, entry);
    }
    return object;
}

void GedcomImporter::importRecord(GedcomNode &record)
{
    ++m_statistics.records;
    ++m_recordsSinceSave;
    const QString &tag = record.tag;
    if (tag != u"HEAD" && tag != u"SUBM" && tag != u"SUBN")
        ++m_otherRecords;
    if (tag == u"HEAD")
        importHeader(record);
    else if (tag == u"INDI")
        importPerson(record);
    else if (tag == u"FAM")
        importFamily(record);
    else if (tag == u"SOUR")
        importSource(record);
    else if (tag == u"REPO")
        importRepository(record);
    else if (tag == u"OBJE")
        importMediaRecord(record);
    else if (tag == u"NOTE" || tag == u"SNOTE")
        importNoteRecord(record);
    else if (tag == u"SUBM")
        importSubmitter(record);
    else if (tag == u"SUBN")
        return; // a submission to a temple database: nothing of the tree
    else if (tag == u"_STORY")
        importStory(record);
    else if (tag == u"_TODO")
        importToDo(record);
    else if (tag == u"_GROUP")
        importPersonGroup(record);
    else {
        // Kept with the tree (a note by default), so it counts as imported.
        m_anyDataImported = true;
        keepUnparsed(m_context->familyTreeInformation(), QString(), record,
                     GedcomTagCatalog::isStandardTag(tag));
    }
}

void GedcomImporter::keepUnparsed(BaseObject *owner, const QString &context,
                                  const GedcomNode &node, bool misplaced)
{
    // A standard tag where the standard allows it is no unknown tag: it is kept as it is.
    const bool partnerOfEvent = (node.tag == u"HUSB" || node.tag == u"WIFE") && context != u"FAM";
    if (!misplaced && owner && !context.isEmpty() && GedcomTagCatalog::isStandardTag(node.tag)
        && (node.valueIsPointer || partnerOfEvent || recordTagForPointer(node.tag).isEmpty())) {
        keepStructure(owner, context, node);
        return;
    }
    UnparsedNode u;
    u.owner = owner;
    u.context = context;
    u.node = node;
    u.misplaced = misplaced;
    m_issues.add(misplaced ? Kind::MisplacedTag : Kind::UnknownTag, node.lineNumber,
                 u.path(), node.value);
    m_unparsed.push_back(std::move(u));
}

namespace {

} // namespace

void GedcomImporter::keepBelow(BaseObject *owner, const QString &context, const GedcomNode &node,
                               std::initializer_list<const GedcomNode *> anchors)
{
    keepAllBelow(owner, context, {&node}, anchors);
}

void GedcomImporter::keepAllBelow(BaseObject *owner, const QString &context,
                                  const std::vector<const GedcomNode *> &nodes,
                                  std::initializer_list<const GedcomNode *> anchors)
{
    // Standard tags are kept in the lines they stood below, so that they are written back
    // there, together (below the same one of two links to one record); without those lines
    // (the owner's notes are written at the owner's level) each is kept as text.
    std::vector<const GedcomNode *> below;
    for (const GedcomNode *node : nodes) {
        if (GedcomTagCatalog::isStandardTag(node->tag) && anchors.size() > 0)
            below.push_back(node);
        else if (GedcomTagCatalog::isStandardTag(node->tag))
            keepAsNote(owner, context, *node, Kind::StandardTagKept);
        else
            keepUnparsed(owner, context, *node, false);
    }
    if (!below.empty()) {
        GedcomNode root;
        GedcomNode *tip = nullptr;
        QStringList path;
        for (const GedcomNode *a : anchors) {
            path << a->tag;
            // The copied line keeps a pointer (which record it links) but no other value, which
            // the exporter may write in a form of its own.
            GedcomNode line;
            line.tag = a->tag;
            line.value = a->valueIsPointer ? a->value : QString();
            line.valueIsPointer = a->valueIsPointer;
            line.lineNumber = a->lineNumber;
            if (!tip) {
                root = std::move(line);
                tip = &root;
            } else {
                tip->children.push_back(std::move(line));
                tip = &tip->children.back();
            }
        }
        for (const GedcomNode *node : below)
            tip->children.push_back(*node);
        keepStructure(owner, context, root, path.join(u'.'), below.front());
        for (size_t i = 1; i < below.size(); ++i)
            m_issues.add(Kind::StandardTagKept, below[i]->lineNumber,
                         context + u'.' + below[i]->tag, below[i]->value);
    }
}

void GedcomImporter::keepStructure(BaseObject *owner, const QString &context,
                                   const GedcomNode &node, const QString &anchorPath,
                                   const GedcomNode *reported)
{
    if (node.value.isEmpty() && node.children.empty() && !GedcomTagCatalog::isEventTag(node.tag)) {
        // It says nothing (7.0 does not allow it): left out, and said so.
        m_issues.add(Kind::EmptyStructure, node.lineNumber,
                     context.isEmpty() ? node.tag : context + u'.' + node.tag, QString());
        return;
    }
    GedcomNode kept = inVersionGrammar(node);
    std::function<void(GedcomNode &)> prune = [&](GedcomNode &n) {
        for (GedcomNode &c : n.children)
            prune(c);
        n.children.erase(std::remove_if(n.children.begin(), n.children.end(),
                                        [](const GedcomNode &c) {
                                            return c.value.isEmpty() && c.children.empty()
                                                   && !GedcomTagCatalog::isEventTag(c.tag);
                                        }),
                         n.children.end());
    };
    prune(kept);
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"),
                   anchorPath.isEmpty() ? GedcomKeptStructure::noteTitle(node.tag)
                                        : GedcomKeptStructure::anchoredNoteTitle(anchorPath));
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(kept));
    owner->addToMany(QStringLiteral("notes"), note);
    // Pointers are turned into unique IDs once every record is known.
    std::vector<const GedcomNode *> pending{&node};
    while (!pending.empty()) {
        const GedcomNode *n = pending.back();
        pending.pop_back();
        if (n->valueIsPointer) {
            m_keptWithPointers.push_back(note);
            break;
        }
        for (const GedcomNode &child : n->children)
            pending.push_back(&child);
    }
    if (!reported)
        reported = &node;
    m_issues.add(Kind::StandardTagKept, reported->lineNumber,
                 context.isEmpty() ? reported->tag : context + u'.' + reported->tag,
                 reported->value);
}

GedcomNode GedcomImporter::inVersionGrammar(const GedcomNode &node) const
{
    // Ages and dates are kept in the grammar of the file's version ("40" is "40y").
    GedcomNode kept = node;
    std::vector<GedcomNode *> ages{&kept};
    while (!ages.empty()) {
        GedcomNode *n = ages.back();
        ages.pop_back();
        if (n->tag == u"DATE" && !n->value.isEmpty()) {
            const GedcomDate date = GedcomDate::fromString(n->value);
            if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase)
                n->value = date.toGedcomString(m_version);
        }
        if (n->tag == u"AGE") {
            const QString age = GedcomAge::normalized(n->value,
                                                      m_version == GedcomVersion::Gedcom70);
            if (!age.isEmpty())
                n->value = age;
        }
        for (GedcomNode &child : n->children)
            ages.push_back(&child);
    }
    return kept;
}

void GedcomImporter::keepAsNote(BaseObject *owner, const QString &context,
                                const GedcomNode &node, GedcomIssue::Kind kind)
{
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), node.tag);
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::readableText(node));
    owner->addToMany(QStringLiteral("notes"), note);
    m_issues.add(kind, node.lineNumber, context.isEmpty() ? node.tag : context + u'.' + node.tag,
                 node.value);
}

// ---------------------------------------------------------------------------------------------
// Records

void GedcomImporter::importHeader(const GedcomNode &record)
{
    if (const GedcomNode *form = record.descendant(u"PLAC.FORM"))
        *m_fileForm = GedcomPlaceForm(form->value);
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
        if (child.tag == u"NAME") {
            continue;
        } else if (child.tag == u"ADDR" && !addressTaken) {
            addressTaken = true;
            info->setValue(QStringLiteral("authorAddress"), child.value);
            for (const GedcomNode &part : child.children)
                keepBelow(info, QStringLiteral("SUBM.ADDR"), part, {&child});
        } else if (child.tag == u"EMAIL" && !emailTaken) {
            emailTaken = true;
            info->setValue(QStringLiteral("authorEmail"), child.value);
        } else {
            // The rest of the submitter (a second address, further e-mails) is kept with the
            // tree and written back into its record.
            keepUnparsed(info, QStringLiteral("SUBM"), child, false);
        }
    }
}

void GedcomImporter::importPerson(const GedcomNode &record)
{
    auto *person = static_cast<Person *>(defineRecord(record, QStringLiteral("Person")));
    ++m_statistics.persons;
    m_anyDataImported = true;
    const QString context = QStringLiteral("INDI");
    bool primaryName = true;
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"NAME") {
            importName(person, child, primaryName);
            primaryName = false;
        } else if (tag == u"SEX") {
            const QString s = child.value.trimmed().toUpper();
            person->setGender(s == u"M"   ? Person::Male
                              : s == u"F" ? Person::Female
                              : s == u"X" ? Person::Intersex
                                          : Person::UnknownGender);
        } else if ((tag == u"FAMC" || tag == u"FAMS" || tag == u"ALIA") && child.valueIsPointer
                   && child.value == u"VOID") {
            // A link to no record (7.0) says something of its own (a foster family not in
            // the file): kept whole and written back.
            keepUnparsed(person, context, child, false);
        } else if (tag == u"FAMC") {
            if (child.valueIsPointer)
                m_childLinks.push_back({person, child.value, child.lineNumber, 0,
                                        child.childValue(u"PEDI").trimmed().toLower()});
            for (const GedcomNode &sub : child.children) {
                if (sub.tag == u"PEDI" && !sub.children.empty()) // its phrase
                    for (const GedcomNode &phrase : sub.children)
                        keepBelow(person, context + QStringLiteral(".FAMC.PEDI"), phrase,
                                  {&child, &sub});
                else if (sub.tag != u"PEDI")
                    keepBelow(person, context + QStringLiteral(".FAMC"), sub, {&child});
            }
        } else if (tag == u"FAMS") {
            if (child.valueIsPointer)
                m_spouseLinks.push_back({person, child.value, child.lineNumber, 0, QString()});
            for (const GedcomNode &sub : child.children)
                keepBelow(person, context + QStringLiteral(".FAMS"), sub, {&child});
        } else if (tag == u"ASSO") {
            Person *other = personForPointer(child);
            if (!other) {
                keepUnparsed(person, context, child, false);
                continue;
            }
            QString relation = child.childValue(u"RELA");
            if (const GedcomNode *role = child.child(u"ROLE"))
                relation = role->childValue(u"PHRASE").isEmpty() ? role->value
                                                                  : role->childValue(u"PHRASE");
            BaseObject *rel = addAssociate(person, other, relation);
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"RELA" && sub.tag != u"ROLE"
                    && !importCommon(rel, sub, context + QStringLiteral(".ASSO")))
                    keepUnparsed(rel, context + QStringLiteral(".ASSO"), sub, false);
        } else if (tag == u"ALIA") {
            // A pointer names another record of the same person, a text another name.
            if (Person *other = personForPointer(child)) {
                addAssociate(person, other, QStringLiteral("Alias"));
                for (const GedcomNode &sub : child.children)
                    keepBelow(person, context + QStringLiteral(".ALIA"), sub, {&child});
            } else if (!child.valueIsPointer && !child.value.trimmed().isEmpty()) {
                person->addNewAdditionalNameWithType(NameVariation,
                                                     QString(child.value).remove(u'/').simplified());
            } else {
                keepUnparsed(person, context, child, false);
            }
        } else if (tag == u"REFN") {
            BaseObject *fact = person->addNewFactWithConclusionTypeIdentifier(
                QStringLiteral("_PersonFact_Other"), child.value);
            const QString type = child.childValue(u"TYPE");
            fact->setValue(QStringLiteral("factDescription"),
                           type.isEmpty() ? UserReferenceNumber
                                          : UserReferenceNumber + QStringLiteral(": ") + type);
            ++m_statistics.facts;
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"TYPE")
                    keepBelow(person, context + QStringLiteral(".REFN"), sub, {&child});
        } else if (tag == u"_MARNM" || tag == u"_AKA" || tag == u"_AKAN") {
            const QString text = QString(child.value).remove(u'/').simplified();
            BaseObject *n = person->addNewAdditionalNameWithType(
                tag == u"_MARNM" ? MarriedName : NameVariation, text);
            // A married name is the surname taken, as under NAME; slashes say it in a full name.
            const qsizetype slash = child.value.indexOf(u'/');
            if (slash >= 0) {
                n->setValue(QStringLiteral("firstName"), child.value.left(slash).simplified());
                n->setValue(QStringLiteral("lastName"),
                            child.value.mid(slash + 1).section(u'/', 0, 0).simplified());
            } else if (tag == u"_MARNM") {
                n->setValue(QStringLiteral("lastName"), text);
            }
        } else if (const QString id = eventIdentifier(PersonEventType, tag); !id.isEmpty()) {
            auto *event = m_context->insertNew<Event>(QStringLiteral("PersonEvent"));
            event->setConclusionType(conclusionType(id));
            importEventDetails(event, child, context + u'.' + tag);
            person->addToMany(QStringLiteral("events"), event);
            ++m_statistics.events;
        } else if (const QString fid = eventIdentifier(PersonFactType, tag); !fid.isEmpty()) {
            BaseObject *fact = m_context->insertNewObject(QStringLiteral("PersonFact"));
            fact->setToOne(QStringLiteral("conclusionType"), conclusionType(fid));
            fact->setValue(QStringLiteral("value"), child.value);
            importEventDetails(fact, child, context + u'.' + tag);
            person->addToMany(QStringLiteral("facts"), fact);
            ++m_statistics.facts;
        } else if (!importCommon(person, child, context)) {
            keepUnparsed(person, context, child,
                         GedcomTagCatalog::isStandardTag(tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"INDI", tag));
        }
    }
}

Person *GedcomImporter::personForPointer(const GedcomNode &node)
{
    if (!node.valueIsPointer)
        return nullptr;
    return static_cast<Person *>(objectForPointer(node.value, QStringLiteral("INDI"),
                                                  node.lineNumber));
}

BaseObject *GedcomImporter::addAssociate(Person *person, Person *other, const QString &relation)
{
    BaseObject *rel = m_context->insertNewObject(QStringLiteral("AssociateRelation"));
    rel->setValue(QStringLiteral("relationDescription"), relation);
    rel->setToOne(QStringLiteral("conclusionType"), conclusionType(associateTypeFor(relation)));
    rel->setToOne(QStringLiteral("associatePerson"), other);
    person->addToMany(QStringLiteral("associateRelations"), rel);
    return rel;
}

void GedcomImporter::importName(Person *person, const GedcomNode &name, bool primary)
{
    const QString value = name.value;
    QString given = value;
    QString surname;
    QString suffix;
    const qsizetype slash = value.indexOf(u'/');
    // Without slashes the value does not say which word is the surname: the pieces do.
    const bool piecesWin = slash < 0 && (name.hasChild(u"GIVN") || name.hasChild(u"SURN"));
    if (piecesWin) {
        const QString givn = name.childValue(u"GIVN").simplified();
        const QString surn = name.childValue(u"SURN").simplified();
        given = givn.isEmpty() ? value.simplified() : QString();
        if (!surn.isEmpty() && given.endsWith(u' ' + surn, Qt::CaseInsensitive))
            given.chop(surn.size() + 1);
        else if (given.compare(surn, Qt::CaseInsensitive) == 0)
            given.clear();
    }
    if (slash >= 0) {
        given = value.left(slash);
        const qsizetype end = value.indexOf(u'/', slash + 1);
        surname = end < 0 ? value.mid(slash + 1) : value.mid(slash + 1, end - slash - 1);
        // A second slashed part ("A /B/ /C/") is no surname either: its words end the name.
        suffix = end < 0 ? QString() : value.mid(end + 1).remove(u'/');
    }
    given = given.simplified();
    surname = surname.simplified();
    suffix = suffix.simplified();
    QString prefix;
    QString middle;
    // 7.0 writes the kind as TYPE OTHER with a phrase.
    QString type = name.childValue(u"TYPE");
    if (const GedcomNode *t = name.child(u"TYPE"); t && t->hasChild(u"PHRASE"))
        type = t->childValue(u"PHRASE");
    const int nameType = additionalNameTypeFor(type);
    // A further name is an object of its own, which keeps what the model has no field for
    // (and its notes and citations) and writes it back below its line.
    BaseObject *other = primary ? nullptr : person->addNewAdditionalNameWithType(nameType, QString());
    const QString context = QStringLiteral("INDI.NAME");
    const auto keepWithName = [&](const GedcomNode &part) {
        if (other)
            keepStructure(other, context, part);
        else
            keepBelow(person, context, part, {&name});
    };
    const QString surnamePrefix = name.childValue(u"SPFX").simplified();
    for (const GedcomNode &part : name.children) {
        const QString &tag = part.tag;
        const QString v = part.value.simplified();
        if (tag == u"GIVN") {
            if (given.isEmpty())
                given = v;
        } else if (tag == u"SURN") {
            // "/de Medici/" with SPFX "de" and SURN "Medici" say the same.
            const bool agrees = v.compare(surname, Qt::CaseInsensitive) == 0
                                || (!surnamePrefix.isEmpty()
                                    && (surnamePrefix + u' ' + v).compare(surname, Qt::CaseInsensitive) == 0);
            if (surname.isEmpty())
                surname = v;
            else if (!agrees && !v.isEmpty())
                keepAsNote(other ? other : person, context, part, Kind::ConflictingValue);
        } else if (tag == u"_MARNM") {
            // Written under NAME by several programs, under INDI by others.
            if (!v.isEmpty()) {
                BaseObject *n = person->addNewAdditionalNameWithType(MarriedName,
                                                                     QString(v).remove(u'/'));
                n->setValue(QStringLiteral("lastName"), QString(v).remove(u'/').simplified());
            }
        } else if (tag == u"NPFX" && primary) {
            prefix = v;
            if (given.startsWith(v + u' '))
                given = given.mid(v.size() + 1);
            else if (given == v)
                given.clear();
        } else if (tag == u"NSFX" && primary) {
            if (suffix.isEmpty() || suffix == v)
                suffix = v;
        } else if (tag == u"_MIDN" && primary) {
            middle = v;
        } else if (tag == u"NICK" && primary) {
            if (!v.isEmpty())
                person->addNewAdditionalNameWithType(Nickname, v);
        } else if (tag == u"TYPE") {
            // The kind of a further name is its type; a text the type does not say is kept.
            const GedcomNode kind = canonicalNameType(part);
            if (!other || !isNameTypeName(type))
                keepWithName(kind);
        } else if (other && (tag == u"NOTE" || tag == u"SNOTE" || tag == u"SOUR")) {
            importCommon(other, part, context);
        } else if (tag == u"NOTE" || tag == u"SNOTE" || tag == u"SOUR") {
            // The person's name is no object of its own: they go to the person.
            importCommon(person, part, context);
            m_issues.add(Kind::MovedStructure, part.lineNumber, context + u'.' + tag,
                         part.valueIsPointer ? u'@' + part.value + u'@' : part.value);
        } else if (!importCommon(other ? other : person, part, context)) {
            // Surname prefixes, translations, the kind of the primary name: written back
            // below the name.
            if (other && tag == u"NPFX" && given.startsWith(v + u' '))
                given = given.mid(v.size() + 1);
            keepWithName(part);
        }
    }
    if (!middle.isEmpty() && given.endsWith(u' ' + middle))
        given.chop(middle.size() + 1);
    else
        middle.clear();
    if (primary) {
        person->setFirstName(given);
        person->setNameMiddle(middle);
        person->setLastName(surname);
        person->setNamePrefix(prefix);
        person->setNameSuffix(suffix);
        return;
    }
    if (!suffix.isEmpty() && !name.hasChild(u"NSFX")) {
        GedcomNode nsfx;
        nsfx.tag = QStringLiteral("NSFX");
        nsfx.value = suffix;
        nsfx.lineNumber = name.lineNumber;
        keepStructure(other, context, nsfx);
    }
    other->setValue(QStringLiteral("name"),
                    QStringList{given, middle, surname}.join(u' ').simplified());
    other->setValue(QStringLiteral("firstName"), given);
    other->setValue(QStringLiteral("lastName"), surname);
}

void GedcomImporter::applyDate(BaseObject *object, const GedcomNode &dateNode, bool isEvent)
{
    QString text = dateNode.value.trimmed();
    const QString phrase = dateNode.childValue(u"PHRASE").trimmed();
    if (!phrase.isEmpty()) {
        if (text.isEmpty() || phraseWritesDate(phrase, text))
            text = phrase;
        else if (!text.contains(u'('))
            text = (text.startsWith(u"INT ") ? text : QStringLiteral("INT ") + text)
                   + QStringLiteral(" (") + phrase + u')';
    }
    for (const GedcomNode &sub : dateNode.children) {
        if (sub.tag == u"TIME")
            keepStructure(object, QStringLiteral("DATE"), sub); // written back under the DATE
        else if (sub.tag != u"PHRASE")
            keepBelow(object, QStringLiteral("DATE"), sub, {&dateNode});
    }
    if (text.isEmpty())
        return;
    // Many events share a date text: each is read once.
    auto reading = m_dateReadings.constFind(text);
    if (reading == m_dateReadings.constEnd()) {
        const GedcomDate date = GedcomDate::fromString(text);
        DateReading r;
        if (date.hasSortValue()) {
            const double v = date.sortValue();
            if (std::isfinite(v) && std::abs(v) < 1e9)
                r.sortable = QDate::fromJulianDay(qint64(std::floor(v + 0.5)));
        }
        r.text = text;
        if (date.kind() == GedcomDate::Kind::Phrase && text.startsWith(u'(') && text.endsWith(u')'))
            r.text = text.mid(1, text.size() - 2).trimmed();
        if (!r.sortable.isValid())
            r.sortable = SortableDate::fromText(r.text);
        r.invalid = !date.isValid() && date.kind() != GedcomDate::Kind::Phrase;
        reading = m_dateReadings.insert(text, r);
    }
    text = reading->text;
    object->setValue(QStringLiteral("date"), text);
    if (reading->sortable.isValid())
        object->setValue(QStringLiteral("dateForSorting"), reading->sortable);
    if (reading->invalid) {
        m_issues.add(Kind::InvalidDate, dateNode.lineNumber, QStringLiteral("DATE"), text);
        if (isEvent)
            m_eventsWithDateIssues.push_back(object);
    }
}

void GedcomImporter::importEventDetails(BaseObject *event, const GedcomNode &node,
                                        const QString &context)
{
    const bool isEvent = event->isKindOfEntity(QStringLiteral("Event"));
    const QString description = isEvent ? QStringLiteral("eventDescription")
                                         : QStringLiteral("factDescription");
    if (isEvent && !node.value.isEmpty() && node.value != u"Y" && !node.valueIsPointer) {
        // Only EVEN has a text of its own; on other events the text is a note about it.
        if (node.tag == u"EVEN" || !GedcomTagCatalog::isStandardTag(node.tag)) {
            event->setValue(QStringLiteral("value"), node.value);
        } else {
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("text"), node.value);
            event->addToMany(QStringLiteral("notes"), note);
            ++m_statistics.notes;
        }
    }
    // Each of these has one value; a second one is kept beside the first, not over it.
    static const QStringView single[] = {u"DATE", u"PLAC", u"TYPE", u"AGE", u"CAUS", u"AGNC"};
    const int singleCount = isEvent ? 6 : 3; // facts have no age, cause or agency
    unsigned seen = 0;
    for (const GedcomNode &child : node.children) {
        const QString &tag = child.tag;
        const int which = int(std::find(single, single + singleCount, tag) - single);
        if (which < singleCount) {
            if (seen & (1u << which)) {
                keepAsNote(event, context, child, Kind::RepeatedValue);
                continue;
            }
            seen |= 1u << which;
        }
        if (tag == u"DATE") {
            applyDate(event, child, isEvent);
        } else if (tag == u"PLAC") {
            if (Place *place = placeFor(child))
                event->setToOne(QStringLiteral("assignedPlace"), place);
        } else if (tag == u"TYPE") {
            QString type = child.value;
            if (child.hasChild(u"PHRASE"))
                type = child.childValue(u"PHRASE");
            event->setValue(description, type);
        } else if (isEvent && tag == u"AGE" && event->isKindOfEntity(QStringLiteral("FamilyEvent"))) {
            // A family has no age: the partners have (HUSB.AGE, WIFE.AGE). Whose this is the
            // file does not say.
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("text"), QStringLiteral("Age: ") + child.value.trimmed());
            event->addToMany(QStringLiteral("notes"), note);
            ++m_statistics.notes;
            m_issues.add(Kind::StandardTagKept, child.lineNumber, context + QStringLiteral(".AGE"),
                         child.value);
        } else if (isEvent && tag == u"AGE" && child.value.trimmed().isEmpty()
                   && !child.hasChild(u"PHRASE")) {
            if (!child.children.empty())
                keepStructure(event, context, child);
        } else if (isEvent && tag == u"AGE") {
            // An age said in words is the phrase alone, or the phrase of the age it stands
            // for ("< 8y" for "CHILD"), as the exporter writes them.
            static const QHash<QString, QString> words = {{QStringLiteral("CHILD"), QStringLiteral("< 8y")},
                                                          {QStringLiteral("INFANT"), QStringLiteral("< 1y")},
                                                          {QStringLiteral("STILLBORN"), QStringLiteral("0y")}};
            const QString phrase = child.childValue(u"PHRASE").trimmed();
            const QString value = child.value.trimmed();
            const bool inWords = !phrase.isEmpty()
                                 && (value.isEmpty() || words.value(phrase.toUpper()) == value);
            event->setValue(QStringLiteral("age"), inWords ? phrase : child.value);
            for (const GedcomNode &sub : child.children) // its phrase
                if (!inWords || sub.tag != u"PHRASE")
                    keepBelow(event, context + QStringLiteral(".AGE"), sub, {&child});
        } else if (isEvent && tag == u"CAUS") {
            event->setValue(QStringLiteral("cause"), child.value);
        } else if (isEvent && tag == u"AGNC") {
            event->setValue(QStringLiteral("agency"), child.value);
        } else if (!importCommon(event, child, context)) {
            keepUnparsed(event, context, child, false);
        }
    }
}

bool GedcomImporter::importCommon(BaseObject *owner, const GedcomNode &child,
                                  const QString &context)
{
    const QString &tag = child.tag;
    if (tag == u"NOTE" || tag == u"SNOTE") {
        importInlineNote(owner, child);
    } else if (tag == u"SOUR") {
        importCitation(owner, child, context + QStringLiteral(".SOUR"));
    } else if (tag == u"OBJE") {
        importMediaLink(owner, child, context + QStringLiteral(".OBJE"));
    } else if (tag == u"CHAN") {
        importChangeDate(owner, child);
    } else if (tag == u"CREA") {
        qint64 created = 0;
        if (changeMSecs(child, &created))
            owner->setCreationDateMSecs(created);
    } else if (tag == u"RESN") {
        const QString v = child.value.toLower();
        if (v.contains(u"privacy") || v.contains(u"confidential"))
            owner->setIsPrivate(true);
        else if (!v.contains(u"locked"))
            return false;
    } else if (tag == u"UID" || tag == u"_UID") {
        if (!setUniqueID(owner, child.value).isEmpty())
            return false;
    } else if (tag == u"RIN") {
        // The record number of the program that wrote the file; it means nothing here.
    } else {
        return false;
    }
    return true;
}

QString GedcomImporter::setUniqueID(BaseObject *object, const QString &uid)
{
    const QStringView clean = QStringView(uid).trimmed();
    // The usual forms (32 hex digits, or the 36 of the standard text) are read directly;
    // anything else goes through QUuid.
    QUuid id;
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

void GedcomImporter::importChangeDate(BaseObject *object, const GedcomNode &node)
{
    qint64 changed = 0;
    if (changeMSecs(node, &changed))
        object->setChangeDateMSecs(changed);
    // The change's own notes are written back with the change date.
    for (const GedcomNode &sub : node.children)
        if (sub.tag != u"DATE")
            keepBelow(object, QStringLiteral("CHAN"), sub, {&node});
}

QString GedcomImporter::noteText(const GedcomNode &node) const
{
    return node.value;
}

void GedcomImporter::importInlineNote(BaseObject *container, const GedcomNode &node)
{
    if (node.valueIsPointer) {
        m_noteLinks.push_back({container, node.value, node.lineNumber, 0, QString()});
        // A pointer has no substructures of its own; a citation there supports the owner.
        for (const GedcomNode &sub : node.children) {
            if (sub.tag == u"SOUR") {
                importCitation(container, sub, QStringLiteral("NOTE.SOUR"));
                m_issues.add(Kind::MovedStructure, sub.lineNumber, QStringLiteral("NOTE.SOUR"),
                             sub.valueIsPointer ? u'@' + sub.value + u'@' : sub.value);
            } else {
                keepBelow(container, QStringLiteral("NOTE"), sub, {&node});
            }
        }
        return;
    }
    if (node.value.isEmpty() && node.children.empty())
        return;
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("text"), node.value);
    container->addToMany(QStringLiteral("notes"), note);
    ++m_statistics.notes;
    for (const GedcomNode &sub : node.children) {
        if (sub.tag == u"SOUR")
            importCitation(note, sub, QStringLiteral("NOTE.SOUR"));
        else if (sub.tag == u"MIME" || sub.tag == u"LANG" || sub.tag == u"TRAN")
            keepStructure(note, QStringLiteral("NOTE"), sub); // written back under the note
        else
            keepBelow(note, QStringLiteral("NOTE"), sub);
    }
}

void GedcomImporter::importCitation(BaseObject *container, const GedcomNode &node,
                                    const QString &context)
{
    BaseObject *source = nullptr;
    const bool withoutSource = node.valueIsPointer ? node.value == u"VOID"
                                                   : node.value.trimmed().isEmpty();
    if (withoutSource) {
        // A citation of no source record (no pointer, or @VOID@): all of them cite one
        // untitled source, which the exporter writes back as citations without a pointer.
        if (!m_untitledSource) {
            m_untitledSource = m_context->createNewSourceAndAssignDefaultTemplate(true);
            ++m_statistics.sources;
        }
        source = m_untitledSource;
    } else if (node.valueIsPointer) {
        source = objectForPointer(node.value, QStringLiteral("SOUR"), node.lineNumber);
    } else {
        // A source written out in place (5.5): a source of its own.
        source = m_context->createNewSourceAndAssignDefaultTemplate(true);
        source->setValue(QStringLiteral("title"), node.value.section(u'\n', 0, 0));
        source->setValue(QStringLiteral("sourceText"), node.value);
        ++m_statistics.sources;
    }
    if (!source) {
        keepUnparsed(container, context.section(u'.', 0, -2), node, false);
        return;
    }
    SourceRelation *relation = SourceRelation::createSourceRelation(container, source);
    ++m_statistics.citations;
    unsigned seen = 0;
    for (const GedcomNode &child : node.children) {
        const QString &tag = child.tag;
        const unsigned bit = tag == u"PAGE" ? 1u : tag == u"QUAY" ? 2u : tag == u"DATA" ? 4u : 0u;
        if (bit) {
            if (seen & bit) {
                keepAsNote(relation, context, child, Kind::RepeatedValue);
                continue;
            }
            seen |= bit;
        }
        if (tag == u"PAGE") {
            relation->setValue(QStringLiteral("page"), child.value);
        } else if (tag == u"QUAY") {
            relation->setQuality(qMin(child.value.trimmed().toInt(), 2));
        } else if (tag == u"_INFO") {
            relation->setInformation(child.value.trimmed().toInt());
        } else if (tag == u"_EVID") {
            relation->setEvidence(child.value.trimmed().toInt());
        } else if (tag == u"DATA") {
            for (const GedcomNode &d : child.children) {
                // A further text (7.0 has several) is kept as it is.
                const bool mapped = d.tag == u"DATE"
                                    || (d.tag == u"TEXT"
                                        && relation->value(QStringLiteral("citationText"))
                                               .toString().isEmpty());
                if (d.tag == u"DATE")
                    relation->setValue(QStringLiteral("date"), d.value);
                else if (mapped)
                    relation->setValue(QStringLiteral("citationText"), d.value);
                else
                    keepBelow(relation, context + QStringLiteral(".DATA"), d, {&child});
                if (mapped) { // its time, phrase, language, type
                    std::vector<const GedcomNode *> details;
                    for (const GedcomNode &sub : d.children)
                        details.push_back(&sub);
                    keepAllBelow(relation, context + QStringLiteral(".DATA.") + d.tag, details,
                                 {&child, &d});
                }
            }
        } else if (tag == u"TEXT" && withoutSource
                   && relation->value(QStringLiteral("citationText")).toString().isEmpty()) {
            relation->setValue(QStringLiteral("citationText"), child.value);
        } else if (tag == u"TEXT" && !node.valueIsPointer && !withoutSource) {
            // Already part of the source written in place.
        } else if (!importCommon(relation, child, context)) {
            keepUnparsed(relation, context, child, false);
        }
    }
}

void GedcomImporter::importMediaLink(BaseObject *container, const GedcomNode &node,
                                     const QString &context)
{
    const bool primary = node.childValue(u"_PRIM").trimmed().toUpper().startsWith(u'Y');
    if (node.valueIsPointer) {
        m_mediaLinks.push_back({container, node.value, node.lineNumber, primary ? 1 : 0,
                                QString()});
        std::vector<const GedcomNode *> kept;
        for (const GedcomNode &sub : node.children)
            if (sub.tag != u"_PRIM")
                kept.push_back(&sub);
        keepAllBelow(container, context, kept, {&node});
        return;
    }
    // An OBJE written out in place: the files it names become media of their own.
    const QString title = node.childValue(u"TITL");
    const QString form = node.childValue(u"FORM");
    // Several files (a picture and a PDF of the same document) each become media of their own.
    BaseObject *media = nullptr;
    for (const GedcomNode *file : node.childrenWithTag(u"FILE")) {
        BaseObject *m = createMedia(*file, form, title);
        if (!m)
            continue;
        MediaRelation *relation = MediaRelation::createMediaRelation(container, m);
        if (primary && !media)
            relation->setValue(QStringLiteral("isMainMedia"), true);
        if (!media)
            media = m;
    }
    if (!media) {
        keepUnparsed(container, context.section(u'.', 0, -2), node, false);
        return;
    }
    for (const GedcomNode &sub : node.children)
        if (sub.tag != u"FILE" && sub.tag != u"FORM" && sub.tag != u"TITL" && sub.tag != u"_PRIM"
            && !importCommon(media, sub, context))
            keepUnparsed(media, context, sub, false);
}

BaseObject *GedcomImporter::createMedia(const GedcomNode &fileNode, const QString &form,
                                        const QString &title)
{
    QString path = fileNode.value.trimmed();
    // A 7.0 FILE is a URL; a relative one names its file with percent-encoded segments.
    if (m_version == GedcomVersion::Gedcom70 && path.contains(u'%') && !path.contains(u"://"))
        path = QUrl::fromPercentEncoding(path.toUtf8());
    if (path.isEmpty())
        return nullptr;
    QString kind = form;
    if (const GedcomNode *f = fileNode.child(u"FORM"))
        kind = f->value;
    if (const GedcomNode *m = fileNode.child(u"MIME"))
        kind = m->value;
    const QString entity = mediaEntityFor(path, kind);
    BaseObject *media = m_context->insertNewObject(entity);
    ++m_statistics.media;
    QString t = title;
    if (const GedcomNode *ft = fileNode.child(u"TITL"))
        t = ft->value;
    media->setValue(QStringLiteral("title"), t.isEmpty() ? QFileInfo(path).completeBaseName() : t);
    media->setValue(QStringLiteral("originalFileName"), path);
    if (entity != u"MediaURL" && QFileInfo(path).suffix().isEmpty()) {
        // The path does not say the kind of file (some programs write folder paths): the
        // declared form is kept for the export.
        const QString declared = kind.contains(u'/')
                                     ? GedcomTagCatalog::extensionForMimeType(kind)
                                     : kind.trimmed().toLower();
        if (!declared.isEmpty() && declared != u"none") {
            GedcomNode form;
            form.tag = QStringLiteral("FORM");
            form.value = declared;
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("title"), GedcomKeptStructure::noteTitle(form.tag));
            note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(form));
            media->addToMany(QStringLiteral("notes"), note);
        }
    }
    if (entity == u"MediaURL") {
        media->setValue(QStringLiteral("url"), BaseMedia::validateWebSiteURLFromString(path));
        return media;
    }
    if (m_importMedia) {
        const QString name = copyMediaFile(path, fileNode.lineNumber);
        if (!name.isEmpty()) {
            media->setValue(QStringLiteral("fileName"), name);
            if (entity == u"MediaPicture") {
                QImageReader reader(m_mediaTarget + u'/' + name);
                const QSize size = reader.size();
                if (size.isValid()) {
                    media->setValue(QStringLiteral("pixelWidth"), size.width());
                    media->setValue(QStringLiteral("pixelHeight"), size.height());
                }
            }
        }
    }
    return media;
}

QString GedcomImporter::copyMediaFile(const QString &rawPath, int line)
{
    QString path = rawPath;
    if (path.startsWith(u"file:", Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    path.replace(u'\\', u'/');
    if (m_mediaBase.isEmpty() || m_mediaTarget.isEmpty()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    const QFileInfo info(QDir::isAbsolutePath(path) ? path : m_mediaBase + u'/' + path);
    // The check is made on the real path, so neither ".." nor a link leads out of the folder.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    const QString cleanPath = QDir::cleanPath(info.absoluteFilePath());
    const auto inside = [this](const QString &p) { return p.startsWith(m_mediaBase + u'/'); };
    if ((!canonical.isEmpty() && !inside(canonical)) || !inside(cleanPath)) {
        m_issues.add(Kind::UnsafeMediaPath, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"), rawPath);
        return QString();
    }
    if (const auto it = m_copiedMedia.constFind(canonical); it != m_copiedMedia.constEnd())
        return *it;
    QDir().mkpath(m_mediaTarget);
    const QString wanted = cleanedFileName(QFileInfo(canonical).fileName());
    QString name = wanted;
    const QFileInfo wantedInfo(wanted);
    for (int n = 2; m_usedMediaNames.contains(name.toLower())
                    || QFileInfo::exists(m_mediaTarget + u'/' + name);
         ++n) {
        name = wantedInfo.completeBaseName() + QStringLiteral(" %1").arg(n)
               + (wantedInfo.suffix().isEmpty() ? QString() : u'.' + wantedInfo.suffix());
    }
    Error error;
    name = CoreDataPackageController::addMediaFileToFolder(m_mediaTarget, canonical, QByteArray(),
                                                           QString(), name, &error);
    if (name.isEmpty()) {
        m_issues.add(Kind::MissingMediaFile, line, QStringLiteral("FILE"),
                     QStringLiteral("cannot copy ") + rawPath);
        return QString();
    }
    m_usedMediaNames.insert(name.toLower());
    m_copiedMedia.insert(canonical, name);
    ++m_statistics.mediaFilesCopied;
    return name;
}

Place *GedcomImporter::placeFor(const GedcomNode &plac)
{
    const QString name = plac.value.simplified();
    const GedcomNode *map = plac.child(u"MAP");
    double lat = 0;
    double lon = 0;
    const bool hasCoordinate = map && parseDegrees(map->childValue(u"LATI"), &lat)
                               && parseDegrees(map->childValue(u"LONG"), &lon)
                               && std::abs(lat) <= 90 && std::abs(lon) <= 180;
    if (name.isEmpty() && !hasCoordinate)
        return nullptr;
    const QString key = name.isEmpty()
                            ? QStringLiteral("%1, %2").arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6)
                            : name;
    Place *place = m_places.value(key);
    const bool isNew = !place;
    if (isNew) {
        place = static_cast<Place *>(m_context->createNewPlace());
        place->setPlaceName(key);
        QVariantMap values;
        // Template keys only where the file names the jurisdictions; the name alone says the
        // rest.
        const GedcomPlaceForm form = GedcomPlaceForm::forPlace(plac, *m_fileForm);
        for (const auto &part : form.isEmpty() ? QList<QPair<QString, QString>>() : form.split(name))
            if (!part.second.isEmpty())
                values.insert(part.first, part.second);
        if (!values.isEmpty())
            place->setKeyValues(values);
        m_places.insert(key, place);
        ++m_statistics.places;
    }
    if (hasCoordinate && !place->coordinate()) {
        Coordinate *c = place->createCoordinate();
        c->setLatitude(lat);
        c->setLongitude(lon);
    }
    if (!isNew)
        return place;
    const QString context = QStringLiteral("PLAC");
    for (const GedcomNode &child : plac.children) {
        if (child.tag == u"FORM")
            continue;
        if (child.tag == u"MAP") {
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"LATI" && sub.tag != u"LONG")
                    keepBelow(place, QStringLiteral("PLAC.MAP"), sub, {&child});
            if (!hasCoordinate)
                keepUnparsed(place, context, child, false);
        } else if (!importCommon(place, child, context)) {
            keepUnparsed(place, context, child, false);
        }
    }
    return place;
}

void GedcomImporter::importFamily(const GedcomNode &record)
{
    auto *family = static_cast<Family *>(defineRecord(record, QStringLiteral("Family")));
    ++m_statistics.families;
    m_anyDataImported = true;
    const QString context = QStringLiteral("FAM");
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL") {
            auto *person = child.valueIsPointer
                               ? static_cast<Person *>(objectForPointer(
                                     child.value, QStringLiteral("INDI"), child.lineNumber))
                               : nullptr;
            if (!person) {
                // A link to no record (@VOID@ with its phrase) is kept as it is.
                keepUnparsed(family, context, child, false);
                continue;
            }
            if (tag == u"HUSB") {
                if (family->man() && family->man() != person)
                    keepAsNote(family, context, child, Kind::ConflictingValue);
                else
                    family->setMan(person);
            } else if (tag == u"WIFE") {
                if (family->woman() && family->woman() != person)
                    keepAsNote(family, context, child, Kind::ConflictingValue);
                else
                    family->setWoman(person);
            } else {
                family->addChildToFamily(person);
            }
            for (const GedcomNode &sub : child.children)
                keepBelow(family, context + u'.' + tag, sub, {&child});
        } else if (const QString id = eventIdentifier(FamilyEventType, tag); !id.isEmpty()) {
            auto *event = m_context->insertNew<Event>(QStringLiteral("FamilyEvent"));
            event->setConclusionType(conclusionType(id));
            importEventDetails(event, child, context + u'.' + tag);
            family->addToMany(QStringLiteral("events"), event);
            ++m_statistics.events;
        } else if (!importCommon(family, child, context)) {
            keepUnparsed(family, context, child,
                         GedcomTagCatalog::isStandardTag(tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"FAM", tag));
        }
    }
}

void GedcomImporter::importSource(const GedcomNode &record)
{
    BaseObject *source = defineRecord(record, QStringLiteral("Source"));
    ++m_statistics.sources;
    m_anyDataImported = true;
    const QString context = QStringLiteral("SOUR");
    bool repositoryLinked = false;
    static const QHash<QString, QString> keys = {
        {QStringLiteral("TITL"), QStringLiteral("title")},
        {QStringLiteral("AUTH"), QStringLiteral("author")},
        {QStringLiteral("ABBR"), QStringLiteral("abbreviation")},
        {QStringLiteral("PUBL"), QStringLiteral("publicationInfo")},
        {QStringLiteral("TEXT"), QStringLiteral("sourceText")},
    };
    for (const GedcomNode &child : record.children) {
        const QString key = keys.value(child.tag);
        if (!key.isEmpty()) {
            source->setValue(key, child.value);
            for (const GedcomNode &sub : child.children)
                keepBelow(source, context + u'.' + child.tag, sub, {&child});
        } else if (child.tag == u"REPO") {
            BaseObject *repo = child.valueIsPointer
                                   ? objectForPointer(child.value, QStringLiteral("REPO"),
                                                      child.lineNumber)
                                   : nullptr;
            // A link without a repository record (no pointer, or @VOID@) still names the
            // call number.
            const bool withoutRecord = !repo && (!child.valueIsPointer || child.value == u"VOID");
            if ((repo && source->toOne(QStringLiteral("repository"))
                 && source->toOne(QStringLiteral("repository")) != repo)
                || (withoutRecord && repositoryLinked)) {
                // The model keeps one repository per source: a further link is kept as it is,
                // with its call number, and written back as a link.
                keepStructure(source, context, child);
                continue;
            }
            if (repo)
                source->setToOne(QStringLiteral("repository"), repo);
            else if (!withoutRecord)
                keepUnparsed(source, context, child, false);
            repositoryLinked = true;
            for (const GedcomNode &sub : child.children) {
                if (sub.tag == u"CALN") {
                    source->setValue(QStringLiteral("callNumber"), sub.value);
                    for (const GedcomNode &medium : sub.children)
                        keepBelow(source, context + QStringLiteral(".REPO.CALN"), medium,
                                  {&child, &sub});
                } else if (sub.tag == u"NOTE" || sub.tag == u"SNOTE"
                           || !importCommon(source, sub, context + QStringLiteral(".REPO"))) {
                    // Its notes too: they are about the repository link, not the source.
                    keepBelow(source, context + QStringLiteral(".REPO"), sub, {&child});
                }
            }
        } else if (!importCommon(source, child, context)) {
            keepUnparsed(source, context, child,
                         GedcomTagCatalog::isStandardTag(child.tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"SOUR", child.tag));
        }
    }
}

void GedcomImporter::importRepository(const GedcomNode &record)
{
    BaseObject *repo = defineRecord(record, QStringLiteral("SourceRepository"));
    ++m_statistics.repositories;
    m_anyDataImported = true;
    const QString context = QStringLiteral("REPO");
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"NAME") {
            repo->setValue(QStringLiteral("name"), child.value);
        } else if (tag == u"ADDR") {
            QStringList lines{child.value};
            for (const GedcomNode &part : child.children)
                if (!part.value.isEmpty() && !child.value.contains(part.value))
                    lines << part.value;
            repo->setValue(QStringLiteral("address"), lines.join(u'\n').trimmed());
            // The parts themselves (city, country, …) go back below the address.
            for (const GedcomNode &part : child.children)
                keepBelow(repo, context + QStringLiteral(".ADDR"), part, {&child});
        } else if ((tag == u"EMAIL" || tag == u"PHON" || tag == u"WWW")
                   && !repo->value(tag == u"EMAIL"  ? QStringLiteral("email")
                                   : tag == u"PHON" ? QStringLiteral("phone")
                                                    : QStringLiteral("url"))
                           .toString().isEmpty()) {
            // A repository has one of each in the model; the file may have several (7.0
            // allows three): the further ones are kept and written back after the first.
            keepStructure(repo, context, child);
        } else if (tag == u"EMAIL") {
            repo->setValue(QStringLiteral("email"), child.value);
        } else if (tag == u"PHON") {
            repo->setValue(QStringLiteral("phone"), child.value);
        } else if (tag == u"WWW") {
            repo->setValue(QStringLiteral("url"), child.value);
        } else if (!importCommon(repo, child, context)) {
            keepUnparsed(repo, context, child, false);
        }
    }
}

void GedcomImporter::importMediaRecord(const GedcomNode &record)
{
    m_anyDataImported = true;
    const QString title = record.childValue(u"TITL");
    const QString form = record.childValue(u"FORM");
    BaseObject *media = nullptr;
    const QString context = QStringLiteral("OBJE");
    ObjectList extra;
    for (const GedcomNode *file : record.childrenWithTag(u"FILE")) {
        BaseObject *m = createMedia(*file, form, title);
        if (!media)
            media = m;
        else if (m)
            extra.push_back(m);
        if (!m)
            continue;
        // What the media keeps no field for (the kind of medium, translations of the file)
        // goes back below the file's lines.
        // The kind of medium that says what the media is already (a photo of a picture) is
        // written back from the media's kind.
        static const QSet<QString> kinds = {QStringLiteral("PHOTO"), QStringLiteral("AUDIO"),
                                            QStringLiteral("VIDEO"), QStringLiteral("DOCUMENT")};
        for (const GedcomNode &sub : file->children) {
            if (sub.tag == u"FORM") {
                for (const GedcomNode &medium : sub.children)
                    if (!kinds.contains(medium.value.trimmed().toUpper()) || !medium.children.empty())
                        keepBelow(m, context + QStringLiteral(".FILE.FORM"), medium, {file, &sub});
            } else if (sub.tag != u"TITL" && sub.tag != u"MIME") {
                keepBelow(m, context + QStringLiteral(".FILE"), sub, {file});
            }
        }
    }
    if (!media) {
        keepUnparsed(m_context->familyTreeInformation(), QString(), record, false);
        return;
    }
    if (!record.xref.isEmpty()) {
        if (m_xrefs.contains(record.xref)) {
            m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                         u'@' + record.xref + u'@');
        } else {
            XrefEntry entry;
            entry.object = media;
            entry.recordTag = record.tag;
            entry.defined = true;
            m_xrefs.insert(record.xref, entry);
            if (!extra.empty())
                m_extraMedia.insert(record.xref, extra);
        }
    }
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"FILE" || child.tag == u"TITL" || child.tag == u"FORM")
            continue;
        if (child.tag == u"_DATE" || child.tag == u"DATE")
            media->setValue(QStringLiteral("date"), child.value);
        else if (child.tag == u"_DESC")
            media->setValue(QStringLiteral("mediaDescription"), child.value);
        else if (!importCommon(media, child, context))
            keepUnparsed(media, context, child, false);
    }
}

void GedcomImporter::importNoteRecord(const GedcomNode &record)
{
    m_anyDataImported = true;
    if (record.xref.isEmpty()) {
        BaseObject *info = m_context->familyTreeInformation();
        importInlineNote(info, record);
        return;
    }
    if (m_noteRecords.contains(record.xref) || m_xrefs.contains(record.xref)) {
        m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                     u'@' + record.xref + u'@');
        return;
    }
    m_noteRecords.insert(record.xref, record.value);
    // What the record says besides its text and citations goes with the shared note.
    GedcomNode kept;
    kept.tag = GedcomKeptStructure::SharedNoteTag.toString();
    kept.value = record.value;
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"SOUR")
            m_noteRecordCitations[record.xref].push_back(child); // cited by every copy
        else if (child.tag != u"RIN")
            kept.children.push_back(child);
    }
    m_noteRecordNodes.insert(record.xref, std::move(kept));
}

void GedcomImporter::importStory(const GedcomNode &record)
{
    m_anyDataImported = true;
    BaseObject *story = defineRecord(record, QStringLiteral("Story"));
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"TITL") {
            story->setValue(QStringLiteral("title"), child.value);
        } else if (child.tag == u"_SUBT") {
            story->setValue(QStringLiteral("subtitle"), child.value);
        } else if (child.tag == u"AUTH") {
            story->setValue(QStringLiteral("author"), child.value);
        } else if (child.tag == u"_SECT") {
            BaseObject *section = m_context->insertNewObject(QStringLiteral("StorySection"));
            section->setValue(QStringLiteral("title"), child.childValue(u"TITL"));
            section->setValue(QStringLiteral("text"), child.childValue(u"TEXT"));
            story->addToMany(QStringLiteral("sections"), section);
            for (const GedcomNode &about : child.children)
                if (about.tag == u"_REF" && about.valueIsPointer)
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
        if (tag == u"TITL") {
            toDo->setValue(QStringLiteral("title"), child.value);
        } else if (tag == u"DESC") {
            toDo->setValue(QStringLiteral("toDoDescription"), child.value);
        } else if (tag == u"_DUE") {
            toDo->setValue(QStringLiteral("dueDate"), QDate::fromString(child.value, Qt::ISODate));
        } else if (tag == u"_RESU") {
            toDo->setValue(QStringLiteral("result"), child.value);
        } else if (tag == u"_PRIO" || tag == u"_STAT" || tag == u"TYPE") {
            const QString key = tag == u"_PRIO"   ? QStringLiteral("priorityConclusionType")
                                : tag == u"_STAT" ? QStringLiteral("statusConclusionType")
                                                  : QStringLiteral("typeConclusionType");
            if (ConclusionType *type = conclusionType(child.value.trimmed()))
                toDo->setToOne(key, type);
            else
                keepUnparsed(toDo, QStringLiteral("_TODO"), child, false);
        } else if (tag == u"_REF" && child.valueIsPointer) {
            m_memberLinks.push_back({toDo, child.value, child.lineNumber, 0,
                                     QStringLiteral("referencedObjects")});
        } else if (!importCommon(toDo, child, QStringLiteral("_TODO"))) {
            keepUnparsed(toDo, QStringLiteral("_TODO"), child, false);
        }
    }
}

void GedcomImporter::importPersonGroup(const GedcomNode &record)
{
    m_anyDataImported = true;
    BaseObject *group = defineRecord(record, QStringLiteral("PersonGroup"));
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"NAME")
            group->setValue(QStringLiteral("name"), child.value);
        else if (child.tag == u"DESC")
            group->setValue(QStringLiteral("groupDescription"), child.value);
        else if (child.tag == u"_MEMB" && child.valueIsPointer)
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
        if (std::find(children.begin(), children.end(), person) == children.end())
            family->addChildToFamily(person);
        if (!link.extra.isEmpty() && link.extra != u"birth") {
            BaseObject *fact = person->addNewFactWithConclusionTypeIdentifier(
                QStringLiteral("_PersonFact_Other"), link.extra);
            fact->setValue(QStringLiteral("factDescription"), QStringLiteral("Pedigree"));
        }
    }
    for (const PendingPointer &link : m_spouseLinks) {
        auto *family = static_cast<Family *>(
            objectForPointer(link.xref, QStringLiteral("FAM"), link.line));
        auto *person = static_cast<Person *>(link.owner);
        if (!family || family->man() == person || family->woman() == person)
            continue;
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
    const size_t firstOfTree = m_noteLinks.size();
    for (auto it = m_noteRecords.constBegin(); it != m_noteRecords.constEnd(); ++it)
        if (!used.contains(it.key()))
            m_noteLinks.push_back({m_context->familyTreeInformation(), it.key(), 0, 0, QString()});
    resolveNoteLinks(firstOfTree, origins);
    // A record is kept as a shared note where something pointed at it or it holds more than
    // its text; a plain note of the tree is just that.
    for (auto it = m_noteCopies.constBegin(); it != m_noteCopies.constEnd(); ++it)
        if (used.contains(it.key()) || !m_noteRecordNodes.value(it.key()).children.empty())
            sharedNote(it.key());
    for (const PendingPointer &link : m_mediaLinks) {
        const auto it = m_xrefs.constFind(link.xref);
        if (it == m_xrefs.constEnd() || it->recordTag != u"OBJE") {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("OBJE"),
                         u'@' + link.xref + u'@');
            continue;
        }
        MediaRelation *relation = MediaRelation::createMediaRelation(link.owner, it->object);
        if (link.level == 1)
            relation->setValue(QStringLiteral("isMainMedia"), true);
        for (BaseObject *more : m_extraMedia.value(link.xref))
            MediaRelation::createMediaRelation(link.owner, more);
    }
    for (const PendingPointer &link : m_memberLinks) {
        const auto it = m_xrefs.constFind(link.xref);
        if (it == m_xrefs.constEnd() || !it->defined
            || (link.extra == u"persons" && it->recordTag != u"INDI")) {
            m_issues.add(Kind::BrokenPointer, link.line, QString(), u'@' + link.xref + u'@');
            continue;
        }
        link.owner->addToMany(link.extra, it->object);
    }
    resolveKeptPointers();
    // Records that were pointed at but never written: report them and drop the stand-ins.
    QSet<const BaseObject *> dead;
    for (auto it = m_xrefs.begin(); it != m_xrefs.end(); ++it) {
        if (it->defined)
            continue;
        m_issues.add(Kind::BrokenPointer, it->referenceLine, it->recordTag,
                     u'@' + it.key() + u'@');
        dead.insert(it->object);
        m_context->deleteObject(it->object);
        it->object = nullptr;
    }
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

// The file's xrefs mean nothing after the import: pointers of kept structures name the object
// by its unique ID, the submitter by "SUBM", and anything not imported as a record by VOID.
void GedcomImporter::resolveKeptPointers()
{
    for (BaseObject *note : m_keptWithPointers) {
        GedcomNode node;
        int anchorDepth = 0;
        if (!GedcomKeptStructure::structureOfNote(note, &node, &anchorDepth))
            continue;
        std::vector<GedcomNode *> pending{&node};
        while (!pending.empty()) {
            GedcomNode *n = pending.back();
            pending.pop_back();
            for (GedcomNode &child : n->children)
                pending.push_back(&child);
            if (!n->valueIsPointer || n->value == u"VOID")
                continue;
            if ((n->tag == u"SNOTE" || n->tag == u"NOTE") && m_noteRecords.contains(n->value)) {
                // A pointer at a shared note points at it again when written back.
                n->tag = GedcomKeptStructure::SharedNoteTag.toString();
                n->value = QStringLiteral("uid:") + sharedNote(n->value)->uniqueID();
                continue;
            }
            if (const auto submitter = m_submitterXrefs.constFind(n->value);
                submitter != m_submitterXrefs.constEnd()) {
                n->value = QStringLiteral("uid:") + *submitter;
                continue;
            }
            const auto it = m_xrefs.constFind(n->value);
            BaseObject *target = it != m_xrefs.constEnd() && it->defined ? it->object : nullptr;
            if (target && target->uniqueID().isEmpty())
                setUniqueID(target, QUuid::createUuid().toString(QUuid::WithoutBraces));
            n->value = target ? QStringLiteral("uid:") + target->uniqueID() : QStringLiteral("VOID");
        }
        if (anchorDepth == 0) // a pointer at a shared note is written as one of the version
            note->setValue(QStringLiteral("title"), GedcomKeptStructure::noteTitle(node.tag));
        note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(node));
    }
}

// A copy of a note record takes the record's citations along, and a note of such a citation
// points at a further record: its link joins m_noteLinks while the list is being resolved, so
// the list is walked by index and each link remembers the link whose copy made it. A record met
// again on that chain would be copied without end, and a deep or wide nest of records would
// multiply its copies; both stop with an issue.
void GedcomImporter::resolveNoteLinks(size_t from, std::vector<NoteLinkOrigin> &origins)
{
    if (from == 0) // a file with many notes may have many nested copies too
        m_nestedNoteCopiesLeft = MaximumNestedNoteCopies + 16 * qint64(m_noteLinks.size());
    origins.resize(m_noteLinks.size());
    for (size_t i = from; i < m_noteLinks.size(); ++i) {
        const PendingPointer link = m_noteLinks[i]; // a copy: the list grows below
        const auto it = m_noteRecords.constFind(link.xref);
        if (it == m_noteRecords.constEnd()) {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("NOTE"),
                         u'@' + link.xref + u'@');
            continue;
        }
        if (it->trimmed().isEmpty() && !m_noteRecordCitations.contains(link.xref))
            continue; // a note record without text has nothing to keep
        const NoteLinkOrigin origin = origins[i];
        bool again = false;
        for (qsizetype up = origin.parent; up >= 0 && !again; up = origins[size_t(up)].parent)
            again = m_noteLinks[size_t(up)].xref == link.xref;
        if (again || origin.depth > MaximumNoteNesting
            || (origin.parent >= 0 && --m_nestedNoteCopiesLeft < 0)) {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("NOTE"),
                         QStringLiteral("@%1@ is nested in itself or too deeply").arg(link.xref));
            continue;
        }
        linkNoteRecord(link.owner, link.xref, link.line);
        origins.resize(m_noteLinks.size(), NoteLinkOrigin{qsizetype(i), origin.depth + 1});
    }
}

void GedcomImporter::linkNoteRecord(BaseObject *owner, const QString &xref, int line)
{
    Q_UNUSED(line)
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("text"), m_noteRecords.value(xref));
    owner->addToMany(QStringLiteral("notes"), note);
    ++m_statistics.notes;
    setUniqueID(note, QUuid::createUuid().toString(QUuid::WithoutBraces));
    m_noteCopies[xref].push_back(note);
    for (const GedcomNode &citation : m_noteRecordCitations.value(xref))
        importCitation(note, citation, QStringLiteral("NOTE.SOUR"));
}

BaseObject *GedcomImporter::sharedNote(const QString &xref)
{
    if (BaseObject *note = m_sharedNotes.value(xref))
        return note;
    // The copies are all known by now: the record lists them. It goes with the first copy,
    // out of the way of the notes people read.
    GedcomNode record = inVersionGrammar(m_noteRecordNodes.value(xref));
    for (const BaseObject *copy : m_noteCopies.value(xref)) {
        GedcomNode line;
        line.tag = GedcomKeptStructure::SharedNoteCopyTag.toString();
        line.value = QStringLiteral("uid:") + copy->uniqueID();
        line.valueIsPointer = true;
        record.children.push_back(std::move(line));
    }
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), GedcomKeptStructure::SharedNoteTitle.toString());
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(record));
    setUniqueID(note, QUuid::createUuid().toString(QUuid::WithoutBraces));
    const ObjectList &copies = m_noteCopies.value(xref);
    if (BaseObject *owner = copies.empty() ? m_context->familyTreeInformation() : copies.front())
        owner->addToMany(QStringLiteral("notes"), note);
    m_sharedNotes.insert(xref, note);
    return note;
}

void GedcomImporter::checkAncestry()
{
    // Depth-first over the parent links; a person met again on the current path is their
    // own ancestor.
    QHash<BaseObject *, int> state; // 1 on the path, 2 done
    for (const auto &entry : std::as_const(m_xrefs)) {
        if (!entry.object || entry.recordTag != u"INDI" || state.value(entry.object) == 2)
            continue;
        struct Frame
        {
            Person *person;
            ObjectList parents;
            size_t next;
        };
        std::vector<Frame> stack;
        auto *start = static_cast<Person *>(entry.object);
        stack.push_back({start, start->allParents(), 0});
        state.insert(start, 1);
        while (!stack.empty()) {
            Frame &top = stack.back();
            if (top.next >= top.parents.size()) {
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

// ---------------------------------------------------------------------------------------------
// Resolving unparsed nodes

void GedcomImporter::applyAction(const UnparsedNode &u, const QString &action)
{
    if (!u.owner || u.owner->isDeleted() || action == GedcomUnparsableTag::ActionIgnore)
        return;
    const bool person = u.owner->isKindOfEntity(QStringLiteral("Person"));
    const bool family = u.owner->isKindOfEntity(QStringLiteral("Family"));
    if (action == GedcomUnparsableTag::ActionImportAsEvent && (person || family)) {
        auto *event = m_context->insertNew<Event>(person ? QStringLiteral("PersonEvent")
                                                         : QStringLiteral("FamilyEvent"));
        event->setConclusionType(conclusionType(person ? QStringLiteral("_PersonEvent_Other")
                                                       : QStringLiteral("_FamilyEvent_Other")));
        event->setValue(QStringLiteral("eventDescription"), u.node.tag);
        importEventDetails(event, u.node, u.path());
        u.owner->addToMany(QStringLiteral("events"), event);
        return;
    }
    if (action == GedcomUnparsableTag::ActionImportAsFact && person) {
        BaseObject *fact = static_cast<Person *>(u.owner)->addNewFactWithConclusionTypeIdentifier(
            QStringLiteral("_PersonFact_Other"), u.node.value);
        fact->setValue(QStringLiteral("factDescription"), u.node.tag);
        for (const GedcomNode &child : u.node.children)
            if (child.tag == u"DATE")
                applyDate(fact, child, false);
        return;
    }
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), u.node.tag);
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::readableText(u.node));
    u.owner->addToMany(QStringLiteral("notes"), note);
}

void GedcomImporter::resolveUnparsedNodesWithPath(const QString &path,
                                                  const QString &actionIdentifier)
{
    std::vector<UnparsedNode> keep;
    std::vector<UnparsedNode> apply;
    for (UnparsedNode &u : m_unparsed)
        (u.path() == path ? apply : keep).push_back(std::move(u));
    m_unparsed = std::move(keep);
    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    for (const UnparsedNode &u : apply)
        applyAction(u, actionIdentifier);
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
}

void GedcomImporter::resolveAllUnparsedNodesWithDefaultAction()
{
    std::vector<UnparsedNode> apply = std::move(m_unparsed);
    m_unparsed.clear();
    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    for (const UnparsedNode &u : apply)
        applyAction(u, GedcomUnparsableTag::ActionImportAsNote);
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
}
