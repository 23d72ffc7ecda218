#include "core/gedcom/GedcomExporter.h"

#include "core/ProgressWindowProtocol.h"
#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/model/StandardConclusionTypes.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

// The record's xref, given out in the order records are first referred to ("S1", "S2", ...);
// order keeps the records so that they are written in that order.
QString xrefInOrder(BaseObject *object, const QString &prefix,
                    QHash<const BaseObject *, QString> &xrefs, ObjectList &order)
{
    auto it = xrefs.constFind(object);
    if (it != xrefs.constEnd())
        return *it;
    const QString xref = prefix + QString::number(order.size() + 1);
    xrefs.insert(object, xref);
    order.push_back(object);
    return xref;
}

GedcomNode &add(GedcomNode &parent, const QString &tag, const QString &value = QString(),
                bool pointer = false)
{
    GedcomNode n;
    n.tag = tag;
    n.value = value;
    n.valueIsPointer = pointer;
    parent.children.push_back(std::move(n));
    return parent.children.back();
}

void addIfSet(GedcomNode &parent, const QString &tag, const QString &value)
{
    if (!value.trimmed().isEmpty())
        add(parent, tag, value);
}

QString str(const BaseObject *o, const char *key)
{
    return o->value(QString::fromLatin1(key)).toString();
}

QString degrees(double v, char positive, char negative)
{
    // Eight places keep a coordinate to the millimetre; trailing zeros say nothing.
    QString number = QString::number(std::abs(v), 'f', 8);
    while (number.endsWith(u'0') && !number.endsWith(QStringLiteral(".0")))
        number.chop(1);
    return QChar::fromLatin1(v < 0 ? negative : positive) + number;
}

QString typeName551(int type)
{
    switch (type) {
    case GedcomImporter::MaidenName: return QStringLiteral("maiden");
    case GedcomImporter::MarriedName: return QStringLiteral("married");
    case GedcomImporter::NameVariation: return QStringLiteral("aka");
    case GedcomImporter::ReligiousName: return QStringLiteral("religious");
    case GedcomImporter::ArtistsName: return QStringLiteral("professional");
    case GedcomImporter::Nickname: return QStringLiteral("nickname");
    case GedcomImporter::AdoptiveName: return QStringLiteral("adoptive");
    case GedcomImporter::FormalName: return QStringLiteral("formal");
    case GedcomImporter::TitleName: return QStringLiteral("title");
    case GedcomImporter::FamilyName: return QStringLiteral("family");
    case GedcomImporter::DoubleBarrelledName: return QStringLiteral("double-barrelled");
    default: return QStringLiteral("other");
    }
}

QString mimeType(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    static const QHash<QString, QString> table = {
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"},
        {"gif", "image/gif"}, {"bmp", "image/bmp"}, {"tif", "image/tiff"},
        {"tiff", "image/tiff"}, {"svg", "image/svg+xml"}, {"webp", "image/webp"},
        {"heic", "image/heic"}, {"pdf", "application/pdf"}, {"mp4", "video/mp4"},
        {"mov", "video/quicktime"}, {"avi", "video/x-msvideo"}, {"mpg", "video/mpeg"},
        {"mp3", "audio/mpeg"}, {"wav", "audio/wav"}, {"m4a", "audio/mp4"},
        {"aac", "audio/aac"}, {"ogg", "audio/ogg"}, {"flac", "audio/flac"},
    };
    return table.value(ext, QStringLiteral("application/octet-stream"));
}

QString cleanedName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && c != u'/' && c != u'\\' && c != u':')
            out += c;
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.isEmpty() ? QStringLiteral("media") : out.right(120);
}

} // namespace

QList<int> GedcomExporter::allAvailableGEDCOMVersionEnumNumbers()
{
    return GedcomVersions::allAvailableVersionNumbers();
}

QString GedcomExporter::localizedStringForGedcomVersion(int version)
{
    return GedcomVersions::displayName(version == 1 ? GedcomVersion::Gedcom70
                                                    : GedcomVersion::Gedcom551);
}

GedcomExporter::GedcomExporter(const QString &filePath,
                               CoreDataPackageController *packageController)
    : m_filePath(filePath)
    , m_packageController(packageController)
    , m_context(packageController ? packageController->managedObjectContext() : nullptr)
{
    if (packageController)
        m_mediaSourceFolder = packageController->mediaFolderPath();
}

GedcomExporter::GedcomExporter(const QString &filePath, ManagedObjectContext *context,
                               const QString &mediaSourceFolder)
    : m_filePath(filePath)
    , m_context(context)
    , m_mediaSourceFolder(mediaSourceFolder)
{
    if (context && context->coreDataPackageController() && mediaSourceFolder.isEmpty())
        m_mediaSourceFolder = context->coreDataPackageController()->mediaFolderPath();
}

void GedcomExporter::setProgressWindow(ProgressWindowProtocol *window, bool closeAfterExportIsDone)
{
    m_progressWindow = window;
    m_closeProgressWindow = closeAfterExportIsDone;
}

void GedcomExporter::setGedcomVersion(int version)
{
    if (version == int(GedcomVersion::Gedcom551) || version == int(GedcomVersion::Gedcom70))
        m_version = GedcomVersion(version);
}

void GedcomExporter::setLineFeedCharater(int lineFeed)
{
    if (lineFeed >= 0 && lineFeed <= 2)
        m_lineFeed = GedcomWriter::LineFeed(lineFeed);
}

QString GedcomExporter::mediaFolderPath() const
{
    const QFileInfo info(m_filePath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(" Media");
}

void GedcomExporter::progress(int done, int total)
{
    if (m_progressWindow && total > 0 && (done % 200 == 0 || done == total))
        m_progressWindow->setProgress(float(done) * 100.0f / float(total));
}

bool GedcomExporter::hidden(const BaseObject *object) const
{
    return m_hidePrivate && object && object->isPrivate();
}

bool GedcomExporter::detailsHidden(const Person *person) const
{
    if (hidden(person))
        return true;
    if (!m_hideLiving)
        return false;
    auto it = m_livingCache.constFind(person);
    if (it != m_livingCache.constEnd())
        return *it;
    const bool living = person->isLiving();
    const_cast<GedcomExporter *>(this)->m_livingCache.insert(person, living);
    return living;
}

bool GedcomExporter::mediaWanted(const BaseObject *media) const
{
    if (!media || hidden(media))
        return false;
    const QString &e = media->entityName();
    if (e == u"MediaPicture")
        return m_pictureMode != PicturesNone;
    if (e == u"MediaAudio")
        return m_exportAudio;
    if (e == u"MediaVideo")
        return m_exportVideos;
    if (e == u"MediaURL")
        return m_exportURLs;
    if (e == u"MediaPDF")
        return m_exportPDFs;
    return false;
}

Error GedcomExporter::exportGedcom()
{
    if (!m_context)
        return Error(ErrorDomain, NothingToExport, QStringLiteral("There is no tree to export."));
    m_statistics = Statistics();
    m_personXrefs.clear();
    m_familyXrefs.clear();
    m_sourceXrefs.clear();
    m_repositoryXrefs.clear();
    m_mediaXrefs.clear();
    m_sourceOrder.clear();
    m_repositoryOrder.clear();
    m_mediaOrder.clear();
    m_livingCache.clear();
    m_usedMediaNames.clear();
    m_copiedMedia.clear();
    m_objectsByUniqueID.clear();
    for (const char *entity : {"Person", "Family", "Source", "SourceRepository"})
        for (BaseObject *o : m_context->allObjectsOfEntity(QString::fromLatin1(entity)))
            if (!o->uniqueID().isEmpty())
                m_objectsByUniqueID.insert(o->uniqueID(), o);

    ObjectList persons = (m_chosen && !m_persons.empty()) ? m_persons
                                                          : m_context->allPersonsInContext();
    std::sort(persons.begin(), persons.end(),
              [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    persons.erase(std::unique(persons.begin(), persons.end()), persons.end());
    // The whole tree goes out with everything it holds, members or not; a chosen group of
    // persons with what belongs to them.
    const bool wholeTree = !m_chosen || m_persons.empty();
    int n = 0;
    for (BaseObject *p : persons)
        m_personXrefs.insert(p, QStringLiteral("I%1").arg(++n));
    ObjectList families;
    for (BaseObject *f : m_context->allObjectsOfEntity(QStringLiteral("Family"))) {
        auto *family = static_cast<Family *>(f);
        bool any = m_personXrefs.contains(family->man()) || m_personXrefs.contains(family->woman());
        for (BaseObject *c : family->children())
            any = any || m_personXrefs.contains(c);
        if (any || wholeTree)
            families.push_back(f);
    }
    std::sort(families.begin(), families.end(),
              [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    n = 0;
    for (BaseObject *f : families)
        m_familyXrefs.insert(f, QStringLiteral("F%1").arg(++n));
    if (m_allSources)
        for (BaseObject *s : m_context->allObjectsOfEntity(QStringLiteral("Source")))
            if (!hidden(s))
                xrefForSource(s);
    if (persons.empty() && families.empty() && m_sourceOrder.empty()) {
        // A tree of notes, repositories or media alone is still a tree worth a file.
        bool anything = false;
        if (wholeTree) {
            FamilyTreeInformation *info = m_context->familyTreeInformation();
            anything = (info && !info->notes().empty());
            for (const char *entity : {"Source", "SourceRepository", "BaseMedia", "Story", "ToDo",
                                       "PersonGroup"})
                anything = anything
                           || m_context->countForEntity(QString::fromLatin1(entity)) > 0;
        }
        if (!anything)
            return Error(ErrorDomain, NothingToExport,
                         QStringLiteral("There is nothing to export."));
    }

    if (m_progressWindow) {
        m_progressWindow->open();
        m_progressWindow->setHeadlineTextString(QStringLiteral("Exporting GEDCOM file"));
        m_progressWindow->setInformativeTextString(QFileInfo(m_filePath).fileName());
        m_progressWindow->setProgress(0);
    }

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (m_progressWindow) {
            m_progressWindow->close(); // ours
            if (m_closeProgressWindow)
                m_progressWindow->close(); // the caller's
        }
        return Error(ErrorDomain, CannotWriteFile,
                     QStringLiteral("The file “%1” cannot be written.").arg(m_filePath));
    }
    const int encoding = fileEncoding();
    GedcomWriter writer(m_version, encoding, m_lineFeed, &file);

    FamilyTreeInformation *info = m_context->familyTreeInformation();
    GedcomWriter::HeaderOptions options;
    options.fileName = QFileInfo(m_filePath).fileName();
    options.date = QDateTime::currentDateTimeUtc();
    options.submitterXref = QStringLiteral("U1");
    GedcomNode head = writer.makeHeader(options);
    if (info) {
        addIfSet(head, QStringLiteral("COPR"), str(info, "copyright"));
        if (m_exportNotes)
            addIfSet(head, QStringLiteral("NOTE"), str(info, "treeDescription"));
        addIfSet(head, QStringLiteral("_TREE"), info->treeName());
    }
    writer.writeNode(head);

    const int total = int(persons.size() + families.size());
    int done = 0;
    for (BaseObject *p : persons) {
        writer.writeNode(personRecord(static_cast<Person *>(p)));
        ++m_statistics.persons;
        progress(++done, total);
    }
    for (BaseObject *f : families) {
        writer.writeNode(familyRecord(static_cast<Family *>(f)));
        ++m_statistics.families;
        progress(++done, total);
    }
    if (m_allStories) {
        int s = 0;
        for (BaseObject *story : m_context->allObjectsOfEntity(QStringLiteral("Story"))) {
            if (hidden(story))
                continue;
            GedcomNode r;
            r.tag = QStringLiteral("_STORY");
            r.xref = QStringLiteral("X%1").arg(++s);
            addIfSet(r, QStringLiteral("TITL"), str(story, "title"));
            addIfSet(r, QStringLiteral("_SUBT"), str(story, "subtitle"));
            addIfSet(r, QStringLiteral("AUTH"), str(story, "author"));
            for (BaseObject *section : story->toMany(QStringLiteral("sections"))) {
                GedcomNode &sect = add(r, QStringLiteral("_SECT"));
                addIfSet(sect, QStringLiteral("TITL"), str(section, "title"));
                addIfSet(sect, QStringLiteral("TEXT"), str(section, "text"));
            }
            addCommon(r, story);
            writer.writeNode(r);
        }
    }
    // To-dos and person groups travel with the persons they name.
    int t = 0;
    for (BaseObject *toDo : m_context->allObjectsOfEntity(QStringLiteral("ToDo"))) {
        if (hidden(toDo))
            continue;
        GedcomNode r;
        r.tag = QStringLiteral("_TODO");
        r.xref = QStringLiteral("T%1").arg(++t);
        for (BaseObject *o : toDo->toMany(QStringLiteral("referencedObjects"))) {
            const QString x = m_personXrefs.value(o, m_familyXrefs.value(o));
            if (!x.isEmpty())
                add(r, QStringLiteral("_REF"), x, true);
        }
        if (r.children.empty() && m_chosen && !m_persons.empty())
            continue;
        addIfSet(r, QStringLiteral("TITL"), str(toDo, "title"));
        addIfSet(r, QStringLiteral("DESC"), str(toDo, "toDoDescription"));
        const QDate due = toDo->value(QStringLiteral("dueDate")).toDate();
        if (due.isValid())
            add(r, QStringLiteral("_DUE"), due.toString(Qt::ISODate));
        addIfSet(r, QStringLiteral("_RESU"), str(toDo, "result"));
        for (auto [key, tag] : {std::pair{"priorityConclusionType", "_PRIO"},
                                std::pair{"statusConclusionType", "_STAT"},
                                std::pair{"typeConclusionType", "TYPE"}})
            if (auto *type = static_cast<ConclusionType *>(toDo->toOne(QString::fromLatin1(key))))
                add(r, QString::fromLatin1(tag), type->identifier());
        addCommon(r, toDo);
        writer.writeNode(r);
    }
    int g = 0;
    for (BaseObject *group : m_context->allObjectsOfEntity(QStringLiteral("PersonGroup"))) {
        GedcomNode r;
        r.tag = QStringLiteral("_GROUP");
        r.xref = QStringLiteral("G%1").arg(++g);
        addIfSet(r, QStringLiteral("NAME"), str(group, "name"));
        addIfSet(r, QStringLiteral("DESC"), str(group, "groupDescription"));
        bool any = false;
        for (BaseObject *p : group->toMany(QStringLiteral("persons"))) {
            const QString x = m_personXrefs.value(p);
            if (!x.isEmpty()) {
                add(r, QStringLiteral("_MEMB"), x, true);
                any = true;
            }
        }
        if (any || !m_chosen || m_persons.empty())
            writer.writeNode(r);
    }
    // Sources may name repositories and media, media their notes; the lists grow while written.
    size_t sourcesWritten = 0;
    size_t repositoriesWritten = 0;
    size_t mediaWritten = 0;
    const auto writeLinkedRecords = [&] {
        while (sourcesWritten < m_sourceOrder.size() || repositoriesWritten < m_repositoryOrder.size()
               || mediaWritten < m_mediaOrder.size()) {
            for (; sourcesWritten < m_sourceOrder.size(); ++sourcesWritten) {
                BaseObject *source = m_sourceOrder[sourcesWritten];
                writer.writeNode(sourceRecord(source, m_sourceXrefs.value(source)));
                ++m_statistics.sources;
            }
            for (; repositoriesWritten < m_repositoryOrder.size(); ++repositoriesWritten) {
                BaseObject *repository = m_repositoryOrder[repositoriesWritten];
                writer.writeNode(repositoryRecord(repository, m_repositoryXrefs.value(repository)));
                ++m_statistics.repositories;
            }
            for (; mediaWritten < m_mediaOrder.size(); ++mediaWritten) {
                BaseObject *media = m_mediaOrder[mediaWritten];
                writer.writeNode(mediaRecord(media, m_mediaXrefs.value(media)));
                ++m_statistics.media;
            }
        }
    };
    writeLinkedRecords();
    if (wholeTree) {
        // Repositories no source names and media nothing links to are part of the tree too.
        ObjectList repositories = m_context->allObjectsOfEntity(QStringLiteral("SourceRepository"));
        std::sort(repositories.begin(), repositories.end(),
                  [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
        for (BaseObject *r : repositories)
            if (!hidden(r))
                xrefForRepository(r);
        ObjectList media = m_context->allObjectsOfEntity(QStringLiteral("BaseMedia"));
        std::sort(media.begin(), media.end(),
                  [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
        for (BaseObject *m : media)
            if (mediaWanted(m))
                xrefForMedia(m);
    }
    writeLinkedRecords();
    // Notes of the tree as a whole: records nobody points at, which is how they come back.
    if (info && m_exportNotes) {
        int notes = 0;
        for (BaseObject *note : info->notes()) {
            const QString text = str(note, "text");
            if (hidden(note) || (text.trimmed().isEmpty() && note->sourceRelations().empty()))
                continue;
            GedcomNode r;
            r.tag = m_version == GedcomVersion::Gedcom70 ? QStringLiteral("SNOTE")
                                                         : QStringLiteral("NOTE");
            r.xref = QStringLiteral("N%1").arg(++notes);
            r.value = text;
            addCitations(r, note);
            writer.writeNode(r);
            ++m_statistics.notes;
        }
        writeLinkedRecords(); // the sources the notes cite
    }
    GedcomNode subm;
    subm.tag = QStringLiteral("SUBM");
    subm.xref = QStringLiteral("U1");
    const QString author = info ? str(info, "authorName") : QString();
    add(subm, QStringLiteral("NAME"), author.isEmpty() ? QStringLiteral("Unknown") : author);
    if (info) {
        addIfSet(subm, QStringLiteral("ADDR"), str(info, "authorAddress"));
        addIfSet(subm, QStringLiteral("EMAIL"), str(info, "authorEmail"));
    }
    writer.writeNode(subm);
    writer.writeTrailer();
    m_statistics.substitutions = writer.substitutionCount();

    Error error;
    if (!writer.flush() || !file.commit())
        error = Error(ErrorDomain, CannotWriteFile,
                      QStringLiteral("The file “%1” could not be written.").arg(m_filePath));
    if (m_progressWindow) {
        m_progressWindow->setProgress(100);
        m_progressWindow->close(); // ours
        if (m_closeProgressWindow)
            m_progressWindow->close(); // the caller's
    }
    return error;
}

GedcomNode GedcomExporter::personRecord(Person *person)
{
    GedcomNode r;
    r.tag = QStringLiteral("INDI");
    r.xref = m_personXrefs.value(person);
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const bool privateHidden = hidden(person);
    const bool detailsOff = detailsHidden(person);

    if (privateHidden) {
        add(r, QStringLiteral("NAME"), QStringLiteral("Private //"));
    } else {
        const QString given = QStringList{person->firstName(), person->nameMiddle()}
                                  .join(u' ').simplified();
        QString value = given;
        if (!person->namePrefix().isEmpty())
            value = person->namePrefix() + u' ' + value;
        value = (value + QStringLiteral(" /") + person->lastName() + u'/').trimmed();
        if (!person->nameSuffix().isEmpty())
            value += u' ' + person->nameSuffix();
        GedcomNode &name = add(r, QStringLiteral("NAME"), value);
        addIfSet(name, QStringLiteral("NPFX"), person->namePrefix());
        addIfSet(name, QStringLiteral("GIVN"), given);
        addIfSet(name, QStringLiteral("_MIDN"), person->nameMiddle());
        addIfSet(name, QStringLiteral("SURN"), person->lastName());
        addIfSet(name, QStringLiteral("NSFX"), person->nameSuffix());
        for (BaseObject *n : person->additionalNames())
            if (n->value(QStringLiteral("type")).toInt() == GedcomImporter::Nickname && !hidden(n))
                addIfSet(name, QStringLiteral("NICK"), str(n, "name"));
        for (BaseObject *n : person->additionalNames()) {
            const int type = n->value(QStringLiteral("type")).toInt();
            if (type == GedcomImporter::Nickname || hidden(n))
                continue;
            QString first = str(n, "firstName");
            QString last = str(n, "lastName");
            if (first.isEmpty() && last.isEmpty())
                first = str(n, "name");
            GedcomNode &other = add(r, QStringLiteral("NAME"),
                                    (first + QStringLiteral(" /") + last + u'/').trimmed());
            addIfSet(other, QStringLiteral("GIVN"), first);
            addIfSet(other, QStringLiteral("SURN"), last);
            if (v7) {
                static const QHash<int, QString> enums = {
                    {GedcomImporter::MaidenName, "MAIDEN"}, {GedcomImporter::MarriedName, "MARRIED"},
                    {GedcomImporter::NameVariation, "AKA"}, {GedcomImporter::ArtistsName, "PROFESSIONAL"}};
                const QString e = enums.value(type);
                GedcomNode &t = add(other, QStringLiteral("TYPE"),
                                    e.isEmpty() ? QStringLiteral("OTHER") : e);
                if (e.isEmpty())
                    add(t, QStringLiteral("PHRASE"), typeName551(type));
            } else {
                add(other, QStringLiteral("TYPE"), typeName551(type));
            }
        }
    }
    static const char *sexes[] = {"M", "F", "U", "X"};
    const int gender = qBound(0, person->gender(), 3);
    add(r, QStringLiteral("SEX"),
        QString::fromLatin1(gender == Person::Intersex && !v7 ? "U" : sexes[gender]));

    if (!detailsOff) {
        ObjectList events = person->events();
        std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
            return a->rowID() < b->rowID();
        });
        for (BaseObject *e : events)
            if (!hidden(e))
                addEvent(r, e, false);
        ObjectList facts = person->facts();
        std::stable_sort(facts.begin(), facts.end(), [](BaseObject *a, BaseObject *b) {
            return a->rowID() < b->rowID();
        });
        static const QString referenceNumber = QStringLiteral("User Reference Number");
        for (BaseObject *f : facts) {
            if (hidden(f) || str(f, "factDescription") == u"Pedigree")
                continue;
            const QString description = str(f, "factDescription");
            auto *type = static_cast<ConclusionType *>(f->toOne(QStringLiteral("conclusionType")));
            if (description.startsWith(referenceNumber) && !str(f, "value").isEmpty()
                && (!type || type->gedcomTag() == u"FACT")) {
                // The user's own reference number of the person, as the file had it.
                GedcomNode &refn = add(r, QStringLiteral("REFN"), str(f, "value"));
                if (description.startsWith(referenceNumber + QStringLiteral(": ")))
                    add(refn, QStringLiteral("TYPE"), description.mid(referenceNumber.size() + 2));
                continue;
            }
            addEvent(r, f, true);
        }
        for (BaseObject *a : person->associateRelations()) {
            const QString x = m_personXrefs.value(a->toOne(QStringLiteral("associatePerson")));
            if (x.isEmpty() || hidden(a))
                continue;
            const QString rel = str(a, "relationDescription");
            if (rel == u"Alias") {
                // Another record of the same person.
                add(r, QStringLiteral("ALIA"), x, true);
                continue;
            }
            GedcomNode &asso = add(r, QStringLiteral("ASSO"), x, true);
            if (v7) {
                GedcomNode &role = add(asso, QStringLiteral("ROLE"), QStringLiteral("OTHER"));
                addIfSet(role, QStringLiteral("PHRASE"), rel);
            } else {
                add(asso, QStringLiteral("RELA"), rel.isEmpty() ? QStringLiteral("Associate") : rel);
            }
            addCommon(asso, a);
        }
    }
    QString pedigree;
    for (BaseObject *f : person->facts())
        if (str(f, "factDescription") == u"Pedigree")
            pedigree = str(f, "value");
    bool firstChildFamily = true;
    for (BaseObject *f : person->familiesWithPersonAsChild()) {
        const QString x = m_familyXrefs.value(f);
        if (x.isEmpty())
            continue;
        GedcomNode &famc = add(r, QStringLiteral("FAMC"), x, true);
        if (firstChildFamily && !pedigree.isEmpty())
            add(famc, QStringLiteral("PEDI"), v7 ? pedigree.toUpper() : pedigree);
        firstChildFamily = false;
    }
    for (BaseObject *f : person->familiesWithPersonAsParent()) {
        const QString x = m_familyXrefs.value(f);
        if (!x.isEmpty())
            add(r, QStringLiteral("FAMS"), x, true);
    }
    if (!detailsOff)
        addCommon(r, person);
    else if (!person->uniqueID().isEmpty())
        add(r, v7 ? QStringLiteral("UID") : QStringLiteral("_UID"), person->uniqueID());
    if (person->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"), v7 ? QStringLiteral("PRIVACY") : QStringLiteral("privacy"));
    return r;
}

GedcomNode GedcomExporter::familyRecord(Family *family)
{
    GedcomNode r;
    r.tag = QStringLiteral("FAM");
    r.xref = m_familyXrefs.value(family);
    const QString man = m_personXrefs.value(family->man());
    const QString woman = m_personXrefs.value(family->woman());
    if (!man.isEmpty())
        add(r, QStringLiteral("HUSB"), man, true);
    if (!woman.isEmpty())
        add(r, QStringLiteral("WIFE"), woman, true);
    for (BaseObject *c : family->children()) {
        const QString x = m_personXrefs.value(c);
        if (!x.isEmpty())
            add(r, QStringLiteral("CHIL"), x, true);
    }
    const bool detailsOff = hidden(family)
                            || (family->man() && detailsHidden(family->man()))
                            || (family->woman() && detailsHidden(family->woman()));
    if (detailsOff)
        return r;
    ObjectList events = family->events();
    std::stable_sort(events.begin(), events.end(),
                     [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    for (BaseObject *e : events)
        if (!hidden(e))
            addEvent(r, e, false);
    addCommon(r, family);
    if (family->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"),
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("PRIVACY")
                                                 : QStringLiteral("privacy"));
    return r;
}

void GedcomExporter::addEvent(GedcomNode &parent, BaseObject *event, bool isFact)
{
    auto *type = static_cast<ConclusionType *>(event->toOne(QStringLiteral("conclusionType")));
    QString tag = type ? type->gedcomTag() : QString();
    const QString description = str(event, isFact ? "factDescription" : "eventDescription");
    if (tag.isEmpty())
        tag = isFact ? QStringLiteral("FACT") : QStringLiteral("EVEN");
    QString typeText = description;
    if (type && type->isUserCreated() && typeText.isEmpty())
        typeText = type->name();
    const QString value = str(event, "value");
    GedcomNode &e = add(parent, tag, value);
    if ((tag == u"EVEN" || tag == u"FACT") && typeText.isEmpty())
        typeText = type ? type->localizedTypeNameStringForDisplay() : QStringLiteral("Event");
    addIfSet(e, QStringLiteral("TYPE"), typeText);
    addDate(e, str(event, "date"));
    if (BaseObject *place = event->toOne(QStringLiteral("assignedPlace")))
        addPlace(e, place);
    if (!isFact) {
        addIfSet(e, QStringLiteral("AGE"), str(event, "age"));
        addIfSet(e, QStringLiteral("CAUS"), str(event, "cause"));
        addIfSet(e, QStringLiteral("AGNC"), str(event, "agency"));
    }
    addCommon(e, event);
    if (event->isPrivate() && !m_hidePrivate)
        add(e, QStringLiteral("RESN"),
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("PRIVACY")
                                                 : QStringLiteral("privacy"));
    if (e.children.empty() && e.value.isEmpty() && !isFact && m_version == GedcomVersion::Gedcom551)
        e.value = QStringLiteral("Y");
}

void GedcomExporter::addDate(GedcomNode &parent, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (m_dateFormatMode == DateFormatAsEntered) {
        add(parent, QStringLiteral("DATE"), text);
        return;
    }
    GedcomDate date = GedcomDate::fromString(text);
    // A date typed in one of the user's own forms ("12.3.1890") is written as the GEDCOM date
    // it stands for; only text that is no date at all becomes a phrase.
    if (!date.isWellFormed())
        if (const std::optional<DateParserDate> parsed = DateParser::dateFromString(text))
            date = parsed->gedcomDate();
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase) {
        GedcomNode &d = add(parent, QStringLiteral("DATE"), date.toGedcomString(m_version));
        if (v7 && date.kind() == GedcomDate::Kind::Interpreted && !date.phrase().isEmpty())
            add(d, QStringLiteral("PHRASE"), date.phrase());
        return;
    }
    // Text that is no GEDCOM date is kept as a date phrase.
    QString phrase = date.kind() == GedcomDate::Kind::Phrase ? date.phrase() : text.trimmed();
    if (phrase.isEmpty())
        phrase = text.trimmed();
    if (v7) {
        GedcomNode &d = add(parent, QStringLiteral("DATE"));
        add(d, QStringLiteral("PHRASE"), phrase);
    } else {
        phrase.replace(u'(', u'[').replace(u')', u']');
        add(parent, QStringLiteral("DATE"), u'(' + phrase + u')');
    }
}

void GedcomExporter::addPlace(GedcomNode &parent, BaseObject *placeObject)
{
    auto *place = static_cast<Place *>(placeObject);
    if (hidden(place))
        return;
    GedcomNode &plac = add(parent, QStringLiteral("PLAC"), place->placeName());
    // The form names the template key of each part, so that the parts come back to their keys.
    const QVariantMap values = place->keyValues();
    if (!values.isEmpty()) {
        const QStringList parts = GedcomPlaceForm::parts(place->placeName());
        QStringList keys;
        QSet<QString> used;
        bool complete = true;
        for (const QString &part : parts) {
            QString key;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                if (!used.contains(it.key()) && it.value().toString() == part) {
                    key = it.key();
                    break;
                }
            if (key.isEmpty() && !part.isEmpty()) {
                complete = false;
                break;
            }
            used.insert(key);
            keys << key;
        }
        if (complete && used.size() == values.size())
            add(plac, QStringLiteral("FORM"), keys.join(QStringLiteral(", ")));
    }
    if (Coordinate *c = place->coordinate()) {
        GedcomNode &map = add(plac, QStringLiteral("MAP"));
        add(map, QStringLiteral("LATI"), degrees(c->latitude(), 'N', 'S'));
        add(map, QStringLiteral("LONG"), degrees(c->longitude(), 'E', 'W'));
    }
    if (m_exportNotes)
        addNotes(plac, place);
    addCitations(plac, place);
}

void GedcomExporter::addCommon(GedcomNode &parent, BaseObject *object, bool withNotes)
{
    if (withNotes)
        addNotes(parent, object);
    addCitations(parent, object);
    addMediaLinks(parent, object);
    if (!object->uniqueID().isEmpty())
        add(parent,
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("UID") : QStringLiteral("_UID"),
            object->uniqueID());
    addChangeDate(parent, object);
}

void GedcomExporter::addNotes(GedcomNode &parent, BaseObject *object)
{
    if (!m_exportNotes)
        return;
    for (BaseObject *note : object->notes()) {
        if (hidden(note))
            continue;
        if (addKeptStructure(parent, note))
            continue;
        const QString text = str(note, "text");
        if (text.trimmed().isEmpty() && note->sourceRelations().empty())
            continue;
        GedcomNode &n = add(parent, QStringLiteral("NOTE"), text);
        addCitations(n, note);
        ++m_statistics.notes;
        // GEDCOM has no notes on notes: they go beside the note they belong to.
        addNotes(parent, note);
    }
}

bool GedcomExporter::addKeptStructure(GedcomNode &parent, BaseObject *note)
{
    GedcomNode node;
    if (!GedcomKeptStructure::structureOfNote(note, &node) || !resolveKeptPointers(node))
        return false;
    parent.children.push_back(std::move(node));
    ++m_statistics.keptStructures;
    return true;
}

// Points the kept structure's pointers at the records written now; false when the structure
// itself is a pointer to something not written (5.5.1 has no empty pointer).
bool GedcomExporter::resolveKeptPointers(GedcomNode &node)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    if (node.valueIsPointer) {
        QString xref;
        if (node.value == u"uid:SUBM") {
            xref = QStringLiteral("U1");
        } else if (node.value.startsWith(u"uid:")) {
            BaseObject *target = m_objectsByUniqueID.value(node.value.mid(4));
            if (target && !hidden(target)) {
                if (target->entityName() == u"Person")
                    xref = m_personXrefs.value(target);
                else if (target->entityName() == u"Family")
                    xref = m_familyXrefs.value(target);
                else if (target->entityName() == u"Source")
                    xref = xrefForSource(target);
                else if (target->entityName() == u"SourceRepository")
                    xref = xrefForRepository(target);
            }
        }
        if (xref.isEmpty() && !v7)
            return false;
        node.value = xref.isEmpty() ? QStringLiteral("VOID") : xref;
    }
    std::vector<GedcomNode> children;
    for (GedcomNode &child : node.children)
        if (resolveKeptPointers(child))
            children.push_back(std::move(child));
    node.children = std::move(children);
    return true;
}

void GedcomExporter::addCitations(GedcomNode &parent, BaseObject *object)
{
    for (BaseObject *rel : object->sourceRelations()) {
        auto *relation = static_cast<SourceRelation *>(rel);
        BaseObject *source = relation->toOne(QStringLiteral("source"));
        if (!source || hidden(relation) || hidden(source))
            continue;
        GedcomNode &sour = add(parent, QStringLiteral("SOUR"), xrefForSource(source), true);
        addIfSet(sour, QStringLiteral("PAGE"), relation->page());
        const QString date = str(relation, "date");
        const QString text = str(relation, "citationText");
        if (!date.isEmpty() || !text.isEmpty()) {
            GedcomNode &data = add(sour, QStringLiteral("DATA"));
            addDate(data, date);
            addIfSet(data, QStringLiteral("TEXT"), text);
        }
        add(sour, QStringLiteral("QUAY"), QString::number(relation->quality()));
        if (relation->information())
            add(sour, QStringLiteral("_INFO"), QString::number(relation->information()));
        if (relation->evidence())
            add(sour, QStringLiteral("_EVID"), QString::number(relation->evidence()));
        addNotes(sour, relation);
        addMediaLinks(sour, relation);
    }
}

void GedcomExporter::addMediaLinks(GedcomNode &parent, BaseObject *object)
{
    for (BaseObject *rel : object->mediaRelations()) {
        BaseObject *media = rel->toOne(QStringLiteral("baseMedia"));
        if (!mediaWanted(media) || hidden(rel))
            continue;
        GedcomNode &obje = add(parent, QStringLiteral("OBJE"), xrefForMedia(media), true);
        if (rel->value(QStringLiteral("isMainMedia")).toBool())
            add(obje, QStringLiteral("_PRIM"), QStringLiteral("Y"));
    }
}

void GedcomExporter::addChangeDate(GedcomNode &parent, BaseObject *object)
{
    const QDateTime changed = object->changeDate().toUTC();
    if (!changed.isValid())
        return;
    static const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    GedcomNode &chan = add(parent, QStringLiteral("CHAN"));
    const QDate d = changed.date();
    GedcomNode &date = add(chan, QStringLiteral("DATE"),
                           QStringLiteral("%1 %2 %3")
                               .arg(d.day())
                               .arg(QLatin1String(months[d.month() - 1]))
                               .arg(d.year()));
    add(date, QStringLiteral("TIME"), changed.time().toString(QStringLiteral("HH:mm:ss")));
}

QString GedcomExporter::xrefForSource(BaseObject *source)
{
    return xrefInOrder(source, QStringLiteral("S"), m_sourceXrefs, m_sourceOrder);
}

QString GedcomExporter::xrefForRepository(BaseObject *repository)
{
    return xrefInOrder(repository, QStringLiteral("R"), m_repositoryXrefs, m_repositoryOrder);
}

QString GedcomExporter::xrefForMedia(BaseObject *media)
{
    return xrefInOrder(media, QStringLiteral("M"), m_mediaXrefs, m_mediaOrder);
}

GedcomNode GedcomExporter::sourceRecord(BaseObject *source, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("SOUR");
    r.xref = xref;
    addIfSet(r, QStringLiteral("TITL"), str(source, "title"));
    addIfSet(r, QStringLiteral("AUTH"), str(source, "author"));
    addIfSet(r, QStringLiteral("ABBR"), str(source, "abbreviation"));
    addIfSet(r, QStringLiteral("PUBL"), str(source, "publicationInfo"));
    addIfSet(r, QStringLiteral("TEXT"), str(source, "sourceText"));
    if (BaseObject *repo = source->toOne(QStringLiteral("repository"))) {
        GedcomNode &link = add(r, QStringLiteral("REPO"), xrefForRepository(repo), true);
        addIfSet(link, QStringLiteral("CALN"), str(source, "callNumber"));
    }
    addCommon(r, source);
    return r;
}

GedcomNode GedcomExporter::repositoryRecord(BaseObject *repository, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("REPO");
    r.xref = xref;
    add(r, QStringLiteral("NAME"), str(repository, "name"));
    addIfSet(r, QStringLiteral("ADDR"), str(repository, "address"));
    addIfSet(r, QStringLiteral("PHON"), str(repository, "phone"));
    addIfSet(r, QStringLiteral("EMAIL"), str(repository, "email"));
    addIfSet(r, QStringLiteral("WWW"), str(repository, "url"));
    addCommon(r, repository);
    return r;
}

int GedcomExporter::fileEncoding() const
{
    if (m_version == GedcomVersion::Gedcom70 || !GedcomEncoding::isSupported(m_encoding))
        return GedcomEncoding::Utf8;
    return m_encoding;
}

QString GedcomExporter::exportedMediaPath(BaseObject *media)
{
    const QString name = str(media, "fileName");
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == u".."
        || name == u".")
        return str(media, "originalFileName");
    const QString folderName = QFileInfo(mediaFolderPath()).fileName();
    // The copy is named as the FILE line will say in the file's encoding, so that the link holds.
    const int encoding = fileEncoding();
    QString target = cleanedName(name);
    if (!GedcomCharset::canEncodeLosslessly(target, encoding))
        target = cleanedName(GedcomCharset::decode(GedcomCharset::encode(target, encoding), encoding)
                                 .text.replace(u'?', u'_'));
    if (m_pictureMode == PicturesLinkOnly && media->entityName() == u"MediaPicture")
        return folderName + u'/' + target;
    const QString source = m_mediaSourceFolder.isEmpty() ? QString()
                                                          : m_mediaSourceFolder + u'/' + name;
    if (const auto it = m_copiedMedia.constFind(source); it != m_copiedMedia.constEnd())
        return folderName + u'/' + *it; // one file of the package, one copy
    if (!source.isEmpty() && QFileInfo(source).isFile()) {
        QDir().mkpath(mediaFolderPath());
        const QFileInfo t(target);
        for (int n = 2; m_usedMediaNames.contains(target.toLower()); ++n)
            target = t.completeBaseName() + QStringLiteral(" %1").arg(n)
                     + (t.suffix().isEmpty() ? QString() : u'.' + t.suffix());
        const QString destination = mediaFolderPath() + u'/' + target;
        QFile::remove(destination);
        if (QFile::copy(source, destination))
            ++m_statistics.mediaFilesCopied;
        m_usedMediaNames.insert(target.toLower());
        m_copiedMedia.insert(source, target);
    }
    return folderName + u'/' + target;
}

GedcomNode GedcomExporter::mediaRecord(BaseObject *media, const QString &xref)
{
    GedcomNode r;
    r.tag = QStringLiteral("OBJE");
    r.xref = xref;
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const bool url = media->entityName() == u"MediaURL";
    const QString path = url ? str(media, "url") : exportedMediaPath(media);
    GedcomNode &file = add(r, QStringLiteral("FILE"), path);
    const QString title = str(media, "title");
    if (v7) {
        add(file, QStringLiteral("FORM"), url ? QStringLiteral("text/html") : mimeType(path));
    } else {
        QString ext = url ? QStringLiteral("url") : QFileInfo(path).suffix().toLower();
        GedcomNode &form = add(file, QStringLiteral("FORM"), ext.isEmpty() ? QStringLiteral("none") : ext);
        if (media->entityName() == u"MediaPicture")
            add(form, QStringLiteral("TYPE"), QStringLiteral("photo"));
        else if (media->entityName() == u"MediaAudio")
            add(form, QStringLiteral("TYPE"), QStringLiteral("audio"));
        else if (media->entityName() == u"MediaVideo")
            add(form, QStringLiteral("TYPE"), QStringLiteral("video"));
        else if (media->entityName() == u"MediaPDF")
            add(form, QStringLiteral("TYPE"), QStringLiteral("document"));
    }
    addIfSet(file, QStringLiteral("TITL"), title);
    addIfSet(r, QStringLiteral("_DATE"), str(media, "date"));
    addIfSet(r, QStringLiteral("_DESC"), str(media, "mediaDescription"));
    addCommon(r, media);
    return r;
}
