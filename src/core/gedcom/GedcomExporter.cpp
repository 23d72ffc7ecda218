#include "core/gedcom/GedcomExporter.h"

#include "core/ProgressWindowProtocol.h"
#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomAge.h"
#include "core/gedcom/GedcomCharset.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/gedcom/GedcomTagCatalog.h"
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
#include "core/model/Template.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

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

// The keys are string literals: each is made into a QString once.
const QString &keyString(const char *key)
{
    thread_local QHash<const char *, QString> keys;
    auto it = keys.constFind(key);
    if (it == keys.constEnd())
        it = keys.insert(key, QString::fromLatin1(key));
    return *it;
}

QString str(const BaseObject *o, const char *key)
{
    return o->value(keyString(key)).toString();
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

// A 7.0 FILE is a URL: each segment of a relative path is percent-encoded.
QString urlPath(const QString &path)
{
    QStringList segments = path.split(u'/');
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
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

QStringList GedcomExporter::usedExtensionTags() const
{
    QSet<QString> tags;
    FamilyTreeInformation *info = m_context->familyTreeInformation();
    if (info && !info->treeName().isEmpty())
        tags << QStringLiteral("_TREE");
    for (BaseObject *p : m_context->allObjectsOfEntity(QStringLiteral("Person")))
        if (!static_cast<Person *>(p)->nameMiddle().isEmpty()) {
            tags << QStringLiteral("_MIDN");
            break;
        }
    if (m_allStories && m_context->countForEntity(QStringLiteral("Story")) > 0)
        tags << QStringLiteral("_STORY") << QStringLiteral("_SUBT") << QStringLiteral("_SECT")
             << QStringLiteral("_REF");
    if (m_context->countForEntity(QStringLiteral("ToDo")) > 0)
        tags << QStringLiteral("_TODO") << QStringLiteral("_REF") << QStringLiteral("_DUE")
             << QStringLiteral("_RESU") << QStringLiteral("_PRIO") << QStringLiteral("_STAT");
    if (m_context->countForEntity(QStringLiteral("PersonGroup")) > 0)
        tags << QStringLiteral("_GROUP") << QStringLiteral("_MEMB");
    for (BaseObject *r : m_context->allObjectsOfEntity(QStringLiteral("SourceRelation"))) {
        if (r->value(QStringLiteral("information")).toInt())
            tags << QStringLiteral("_INFO");
        if (r->value(QStringLiteral("evidence")).toInt())
            tags << QStringLiteral("_EVID");
    }
    for (BaseObject *r : m_context->allObjectsOfEntity(QStringLiteral("MediaRelation")))
        if (r->value(QStringLiteral("isMainMedia")).toBool()) {
            tags << QStringLiteral("_PRIM");
            break;
        }
    for (BaseObject *m : m_context->allObjectsOfEntity(QStringLiteral("BaseMedia"))) {
        if (!str(m, "date").isEmpty())
            tags << QStringLiteral("_DATE");
        if (!str(m, "mediaDescription").isEmpty())
            tags << QStringLiteral("_DESC");
    }
    for (BaseObject *key : m_context->allObjectsOfEntity(
             TemplateKindNames::of(TemplateKind::Source).keyEntity)) {
        const QString tag = static_cast<BaseTemplateKey *>(key)->gedcomTag();
        if (GedcomTagCatalog::isExtensionTag(tag) && !key->toMany(QStringLiteral("keyValues")).empty())
            tags << tag;
    }
    // Extension tags inside the structures kept from an imported file.
    static const QRegularExpression extension(QStringLiteral("^\\d+ (_[A-Za-z0-9_]+)"),
                                              QRegularExpression::MultilineOption);
    for (BaseObject *note : m_context->allObjectsOfEntity(QStringLiteral("Note"))) {
        if (GedcomNode extension; GedcomKeptStructure::structureOfExtensionNote(note, &extension)) {
            std::vector<const GedcomNode *> pending{&extension};
            while (!pending.empty()) {
                const GedcomNode *n = pending.back();
                pending.pop_back();
                if (GedcomTagCatalog::isExtensionTag(n->tag))
                    tags << n->tag;
                for (const GedcomNode &child : n->children)
                    pending.push_back(&child);
            }
            continue;
        }
        if (!GedcomKeptStructure::isKeptStructure(note))
            continue;
        auto it = extension.globalMatch(str(note, "text"));
        while (it.hasNext())
            tags << it.next().captured(1);
    }
    QStringList sorted = tags.values();
    sorted.sort();
    return sorted;
}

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
    m_placeForms.clear();
    m_placeKeyNames.clear();
    m_placeKeyNamesLoaded = false;
    m_dateLines.clear();
    m_untitledSources.clear();
    loadSharedNotes();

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
            if (!hidden(s) && !isUntitledSource(s))
                xrefForSource(s);
    if (persons.empty() && families.empty() && m_sourceOrder.empty()) {
        // A tree of notes, repositories or media alone is still a tree worth a file.
        bool anything = false;
        if (wholeTree) {
            FamilyTreeInformation *info = m_context->familyTreeInformation();
            // A file of its header and submitter alone comes back as that.
            anything = info && (!info->notes().empty() || !str(info, "authorName").isEmpty()
                                || !str(info, "treeDescription").isEmpty());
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
    // Every record is complete before it is written: kept structures go below their lines.
    const auto write = [&](GedcomNode record) {
        placeAnchoredStructures(record);
        writer.writeNode(record);
    };

    FamilyTreeInformation *info = m_context->familyTreeInformation();
    // The tree's author; without one the record has no name (7.0 leaves out a submitter that
    // says nothing). The imported file's further submitters are kept with the tree as
    // records of their own.
    GedcomNode submitter;
    submitter.tag = QStringLiteral("SUBM");
    submitter.xref = QStringLiteral("U1");
    ObjectList extraSubmitters;
    if (info) {
        addIfSet(submitter, QStringLiteral("NAME"), str(info, "authorName"));
        addIfSet(submitter, QStringLiteral("ADDR"), str(info, "authorAddress"));
        addIfSet(submitter, QStringLiteral("EMAIL"), str(info, "authorEmail"));
        // What else the imported file said of its submitter.
        for (BaseObject *note : info->notes()) {
            GedcomNode kept;
            if (GedcomKeptStructure::structureOfNote(note, &kept) && kept.tag == u"SUBM")
                extraSubmitters.push_back(note);
            else if (GedcomKeptStructure::isKeptStructure(note))
                addKeptStructure(submitter, note);
        }
        if (m_version == GedcomVersion::Gedcom70 && !submitter.hasChild(u"NAME")
            && (!submitter.children.empty() || !extraSubmitters.empty()))
        {
            // 7.0 needs a name: the tree's, else that of the file's next submitter.
            GedcomNode next;
            QString name = info->treeName();
            if (name.isEmpty() && !extraSubmitters.empty()
                && GedcomKeptStructure::structureOfNote(extraSubmitters.front(), &next))
                name = next.childValue(u"NAME");
            add(submitter, QStringLiteral("NAME"), name);
        }
        submitter.children.erase(std::remove_if(submitter.children.begin(), submitter.children.end(),
                                                [](const GedcomNode &c) {
                                                    return c.tag == u"NAME" && c.value.isEmpty();
                                                }),
                                 submitter.children.end());
    }
    GedcomWriter::HeaderOptions options;
    options.fileName = QFileInfo(m_filePath).fileName();
    options.date = QDateTime::currentDateTimeUtc();
    // Further submitters need the author's record before them, or one of them would come
    // back as the author.
    const bool withSubmitter = !submitter.children.empty() || !extraSubmitters.empty()
                               || m_version != GedcomVersion::Gedcom70;
    if (withSubmitter)
        options.submitterXref = QStringLiteral("U1");
    GedcomNode head = writer.makeHeader(options);
    if (m_version == GedcomVersion::Gedcom70) {
        // Every extension tag the file uses is named with a URI of ours.
        GedcomNode schma;
        schma.tag = QStringLiteral("SCHMA");
        for (const QString &tag : usedExtensionTags())
            add(schma, QStringLiteral("TAG"), tag + u' ' + ExtensionTagURI + tag.mid(1));
        if (!schma.children.empty())
            head.children.insert(head.children.begin() + 1, std::move(schma));
    }
    if (info) {
        addIfSet(head, QStringLiteral("COPR"), str(info, "copyright"));
        if (m_exportNotes)
            addIfSet(head, QStringLiteral("NOTE"), str(info, "treeDescription"));
        addIfSet(head, QStringLiteral("_TREE"), info->treeName());
    }
    write(std::move(head));

    const int total = int(persons.size() + families.size());
    int done = 0;
    for (BaseObject *p : persons) {
        write(personRecord(static_cast<Person *>(p)));
        ++m_statistics.persons;
        progress(++done, total);
    }
    for (BaseObject *f : families) {
        write(familyRecord(static_cast<Family *>(f)));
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
                // The persons and families the section is about.
                for (BaseObject *o : section->toMany(QStringLiteral("referencedObjects"))) {
                    const QString x = m_personXrefs.value(o, m_familyXrefs.value(o));
                    if (!x.isEmpty())
                        add(sect, QStringLiteral("_REF"), x, true);
                }
            }
            addCommon(r, story);
            addRecordEnd(r, story);
            write(std::move(r));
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
        addRecordEnd(r, toDo);
        write(std::move(r));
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
            write(std::move(r));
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
                write(sourceRecord(source, m_sourceXrefs.value(source)));
                ++m_statistics.sources;
            }
            for (; repositoriesWritten < m_repositoryOrder.size(); ++repositoriesWritten) {
                BaseObject *repository = m_repositoryOrder[repositoriesWritten];
                write(repositoryRecord(repository, m_repositoryXrefs.value(repository)));
                ++m_statistics.repositories;
            }
            for (; mediaWritten < m_mediaOrder.size(); ++mediaWritten) {
                BaseObject *media = m_mediaOrder[mediaWritten];
                write(mediaRecord(media, m_mediaXrefs.value(media)));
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
        for (BaseObject *note : info->notes()) {
            const QString text = str(note, "text");
            if (hidden(note) || GedcomKeptStructure::isKeptStructure(note)
                || (text.trimmed().isEmpty() && note->sourceRelations().empty()))
                continue;
            if (const int shared = sharedNoteOfCopy(note); shared >= 0) {
                xrefForSharedNote(shared, note); // written with the other shared notes
                continue;
            }
            if (GedcomNode extension;
                GedcomKeptStructure::structureOfExtensionNote(note, &extension)) {
                write(std::move(extension)); // an extension record of the imported file
                continue;
            }
            GedcomNode r;
            r.tag = m_version == GedcomVersion::Gedcom70 ? QStringLiteral("SNOTE")
                                                         : QStringLiteral("NOTE");
            r.xref = QStringLiteral("N%1").arg(++m_noteRecordCount);
            r.value = text;
            addCitations(r, note);
            write(std::move(r));
            ++m_statistics.notes;
        }
        writeLinkedRecords(); // the sources the notes cite
    }
    if (withSubmitter)
        write(std::move(submitter));
    // The further submitters of the imported file, as they came.
    for (size_t i = 0; i < extraSubmitters.size(); ++i) {
        GedcomNode record;
        if (!GedcomKeptStructure::structureOfNote(extraSubmitters[i], &record)
            || !resolveKeptPointers(record) || !conformKeptStructure(record, QString()))
            continue;
        record.xref = QStringLiteral("U%1").arg(i + 2);
        write(std::move(record));
    }
    // The shared notes, once everything that points at them is written. A shared note's
    // citations may have notes pointing at further shared notes, which join the list here.
    for (size_t i = 0; i < m_sharedNotesPointedAt.size(); ++i) {
        write(sharedNoteRecord(m_sharedNotes[size_t(m_sharedNotesPointedAt[i])]));
        ++m_statistics.notes;
    }
    writeLinkedRecords(); // the sources they cite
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
        // Slashes mark the surname: in any other part they would make a second one.
        const auto noSlash = [](QString text) { return text.remove(u'/').simplified(); };
        QString value = noSlash(given);
        if (!person->namePrefix().isEmpty())
            value = noSlash(person->namePrefix()) + u' ' + value;
        value = (value + QStringLiteral(" /") + noSlash(person->lastName()) + u'/').trimmed();
        if (!person->nameSuffix().isEmpty())
            value += u' ' + noSlash(person->nameSuffix());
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
                                    (QString(first).remove(u'/') + QStringLiteral(" /")
                                     + QString(last).remove(u'/') + u'/').simplified());
            addIfSet(other, QStringLiteral("GIVN"), first);
            addIfSet(other, QStringLiteral("SURN"), last);
            // What the file said of the name besides (its kind in words of its own, surname
            // prefix, suffix), its notes and its citations.
            addNotes(other, n);
            addCitations(other, n);
            if (other.hasChild(u"TYPE") || type == GedcomImporter::OtherName) {
                // The kind as the file said it, or none said.
            } else if (v7) {
                static const QHash<int, QString> enums = {
                    {GedcomImporter::MaidenName, "MAIDEN"}, {GedcomImporter::MarriedName, "MARRIED"},
                    {GedcomImporter::NameVariation, "AKA"}, {GedcomImporter::ArtistsName, "PROFESSIONAL"}};
                const QString e = enums.value(type);
                GedcomNode &t = add(other, QStringLiteral("TYPE"),
                                    e.isEmpty() ? QStringLiteral("OTHER") : e);
                if (e.isEmpty() && type != GedcomImporter::OtherName)
                    add(t, QStringLiteral("PHRASE"), typeName551(type)); // "other" says nothing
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
    addRecordEnd(r, person, !detailsOff);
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
    addRecordEnd(r, family);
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
    static const QSet<QString> ordinances = {"BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS"};
    const bool ordinance = ordinances.contains(tag);
    QString typeText = description;
    if (type && type->isUserCreated() && typeText.isEmpty())
        typeText = type->name();
    const QString value = str(event, "value");
    // Events other than EVEN say only that they happened ("Y"); a text goes into a note.
    const bool textPayload = !isFact && tag != u"EVEN" && !value.isEmpty() && value != u"Y";
    GedcomNode &e = add(parent, tag, textPayload ? QStringLiteral("Y") : value);
    if ((tag == u"EVEN" || tag == u"FACT") && typeText.isEmpty())
        typeText = type ? type->localizedTypeNameStringForDisplay() : QStringLiteral("Event");
    // An ordinance has no type, age, cause or agency: what there is of them goes into a note.
    QStringList ordinanceNote;
    if (ordinance)
        ordinanceNote << typeText;
    else
        addIfSet(e, QStringLiteral("TYPE"), typeText);
    addDate(e, str(event, "date"));
    if (BaseObject *place = event->toOne(QStringLiteral("assignedPlace")))
        addPlace(e, place);
    if (!isFact) {
        const QString age = str(event, "age");
        if (ordinance) {
            if (!age.isEmpty())
                ordinanceNote << QStringLiteral("Age: ") + age;
            for (const char *key : {"cause", "agency"})
                ordinanceNote << str(event, key);
        } else {
            if (!age.isEmpty())
                addAge(e, age, event);
            addIfSet(e, QStringLiteral("CAUS"), str(event, "cause"));
            addIfSet(e, QStringLiteral("AGNC"), str(event, "agency"));
        }
    }
    if (m_exportNotes) {
        if (textPayload)
            add(e, QStringLiteral("NOTE"), value);
        ordinanceNote.removeAll(QString());
        if (!ordinanceNote.isEmpty())
            add(e, QStringLiteral("NOTE"), ordinanceNote.join(u'\n'));
    }
    addNotes(e, event);
    addCitations(e, event);
    if (!ordinance)
        addMediaLinks(e, event);
    if (tag == u"SLGC" && !e.hasChild(u"FAMC")) {
        // The sealing is to the parents of a family: the person's first, or none known.
        QString famc;
        if (BaseObject *person = event->toOne(QStringLiteral("person")))
            for (BaseObject *f : static_cast<Person *>(person)->familiesWithPersonAsChild())
                if (famc.isEmpty())
                    famc = m_familyXrefs.value(f);
        if (!famc.isEmpty() || m_version == GedcomVersion::Gedcom70)
            add(e, QStringLiteral("FAMC"), famc.isEmpty() ? QStringLiteral("VOID") : famc, true);
    }
    if (!ordinance)
        addUniqueID(e, event);
    if (event->isPrivate() && !m_hidePrivate && !ordinance)
        add(e, QStringLiteral("RESN"),
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("PRIVACY")
                                                 : QStringLiteral("privacy"));
    if (ordinance && m_version == GedcomVersion::Gedcom70) {
        // 7.0 ordinances have no payload and must say something: that the date is unknown.
        e.value.clear();
        if (e.children.empty())
            add(add(e, QStringLiteral("DATE")), QStringLiteral("PHRASE"),
                QStringLiteral("Date not known"));
    } else if (e.value.isEmpty() && !isFact && !e.hasChild(u"DATE") && !e.hasChild(u"PLAC")) {
        // Without a date or place, Y says that the event happened.
        e.value = QStringLiteral("Y");
    }
}


void GedcomExporter::addAge(GedcomNode &parent, const QString &text, BaseObject *event)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const QString upper = text.trimmed().toUpper();
    static const QHash<QString, QString> words = {{QStringLiteral("CHILD"), QStringLiteral("< 8y")},
                                                  {QStringLiteral("INFANT"), QStringLiteral("< 1y")},
                                                  {QStringLiteral("STILLBORN"), QStringLiteral("0y")}};
    QString value;
    QString phrase;
    if (words.contains(upper)) {
        value = v7 ? words.value(upper) : upper;
        if (v7)
            phrase = text.trimmed();
    } else {
        value = GedcomAge::normalized(text, v7);
        if (value.isEmpty()) {
            if (!v7)
                value = text.trimmed(); // 5.5.1 readers take the text as it is
            phrase = text.trimmed();
        }
    }
    // A family event's age is a partner's: under HUSB or WIFE when the family has one partner,
    // a note when it cannot say whose it is.
    GedcomNode *target = &parent;
    if (event && event->isKindOfEntity(QStringLiteral("FamilyEvent"))) {
        auto *family = static_cast<Family *>(event->toOne(QStringLiteral("family")));
        const bool man = family && m_personXrefs.contains(family->man());
        const bool woman = family && m_personXrefs.contains(family->woman());
        if (man == woman) {
            if (m_exportNotes)
                add(parent, QStringLiteral("NOTE"), QStringLiteral("Age: ") + text.trimmed());
            return;
        }
        target = &add(parent, man ? QStringLiteral("HUSB") : QStringLiteral("WIFE"));
    }
    GedcomNode &age = add(*target, QStringLiteral("AGE"), value);
    if (v7 && !phrase.isEmpty())
        add(age, QStringLiteral("PHRASE"), phrase);
}

void GedcomExporter::addDate(GedcomNode &parent, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (m_dateFormatMode == DateFormatAsEntered) {
        add(parent, QStringLiteral("DATE"), text);
        return;
    }
    // Many events share a date text: each is read once.
    if (const auto cached = m_dateLines.constFind(text); cached != m_dateLines.constEnd()) {
        parent.children.push_back(*cached);
        return;
    }
    GedcomNode line;
    addDateLine(line, text);
    if (!line.children.empty()) {
        m_dateLines.insert(text, line.children.front());
        parent.children.push_back(std::move(line.children.front()));
    }
}

void GedcomExporter::addDateLine(GedcomNode &parent, const QString &text)
{
    GedcomDate date = GedcomDate::fromString(text);
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    // A date typed in one of the user's own forms ("12.3.1890") is written as the GEDCOM date
    // it stands for; only text that is no date at all becomes a phrase. A question mark says
    // the text is uncertain in its own words ("1908 ?"): the text goes with the date, as its
    // phrase.
    bool uncertain = false;
    if (!date.isWellFormed())
        if (const std::optional<DateParserDate> parsed = DateParser::dateFromString(text)) {
            date = parsed->gedcomDate();
            uncertain = text.contains(u'?');
        }
    if (uncertain && !v7) {
        QString phrase = text.trimmed();
        phrase.replace(u'(', u'[').replace(u')', u']');
        add(parent, QStringLiteral("DATE"), u'(' + phrase + u')');
        return;
    }
    // A date naming a day its calendar does not have stays as it was written, which 7.0 allows
    // only as a phrase.
    if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase && (!v7 || date.isValid())) {
        GedcomNode &d = add(parent, QStringLiteral("DATE"), date.toGedcomString(m_version));
        // 7.0 has no dual years ("1699/00"): the date names the first, its phrase the text.
        const bool dual = date.start().dualYear >= 0 || date.end().dualYear >= 0;
        if (v7 && date.kind() == GedcomDate::Kind::Interpreted && !date.phrase().isEmpty())
            add(d, QStringLiteral("PHRASE"), date.phrase());
        else if (v7 && uncertain)
            add(d, QStringLiteral("PHRASE"), text.trimmed());
        else if (v7 && dual)
            add(d, QStringLiteral("PHRASE"), date.toGedcomString(GedcomVersion::Gedcom551));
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

// The jurisdiction name of a place key in a FORM: its GEDCOM tag, else its international name.
// Keys made in the program have generated identifiers, which mean nothing to another program;
// values kept under an identifier without a key (an imported form's names) keep it. A comma
// would split the name, so it becomes a space.
QString GedcomExporter::jurisdictionName(const QString &keyIdentifier) const
{
    if (!m_placeKeyNamesLoaded) {
        m_placeKeyNamesLoaded = true;
        for (BaseObject *object : m_context->allObjectsOfEntity(TemplateKindNames::of(TemplateKind::Place).keyEntity)) {
            auto *key = static_cast<BaseTemplateKey *>(object);
            if (key->identifier().isEmpty())
                continue;
            const QString name = key->gedcomTag().isEmpty() ? key->internationalNameToDisplay()
                                                            : key->gedcomTag();
            m_placeKeyNames.insert(key->identifier(), name);
        }
    }
    QString name = m_placeKeyNames.value(keyIdentifier, keyIdentifier);
    name.replace(u',', u' ');
    return name.simplified();
}

// The form names the template key of each part, so that the parts come back to their keys;
// empty when the parts do not all have one.
QString GedcomExporter::placeForm(Place *place) const
{
    const QVariantMap values = place->keyValues();
    if (values.isEmpty())
        return {};
    const QStringList parts = GedcomPlaceForm::parts(place->placeName());
    QStringList keys;
    QSet<QString> used;
    for (const QString &part : parts) {
        QString key;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            if (!used.contains(it.key()) && it.value().toString() == part) {
                key = it.key();
                break;
            }
        if (key.isEmpty() && !part.isEmpty())
            return {};
        used.insert(key);
        keys << key;
    }
    if (used.size() != values.size())
        return {};
    for (QString &key : keys)
        if (!key.isEmpty())
            key = jurisdictionName(key);
    return keys.join(QStringLiteral(", "));
}

void GedcomExporter::addPlace(GedcomNode &parent, BaseObject *placeObject)
{
    auto *place = static_cast<Place *>(placeObject);
    if (hidden(place))
        return;
    GedcomNode &plac = add(parent, QStringLiteral("PLAC"), place->placeName());
    // A place serves many events: its form is worked out once.
    auto cached = m_placeForms.constFind(place);
    if (cached == m_placeForms.constEnd())
        cached = m_placeForms.insert(place, placeForm(place));
    if (!cached->isEmpty())
        add(plac, QStringLiteral("FORM"), *cached);
    if (Coordinate *c = place->coordinate()) {
        GedcomNode &map = add(plac, QStringLiteral("MAP"));
        add(map, QStringLiteral("LATI"), degrees(c->latitude(), 'N', 'S'));
        add(map, QStringLiteral("LONG"), degrees(c->longitude(), 'E', 'W'));
    }
    if (m_exportNotes)
        addNotes(plac, place);
    // 7.0 has no citations of a place: they support the event that happened there.
    addCitations(m_version == GedcomVersion::Gedcom70 ? parent : plac, place);
}

void GedcomExporter::addCommon(GedcomNode &parent, BaseObject *object, bool withNotes)
{
    if (withNotes)
        addNotes(parent, object);
    addCitations(parent, object);
    addMediaLinks(parent, object);
}

void GedcomExporter::addUniqueID(GedcomNode &parent, BaseObject *object)
{
    if (!object->uniqueID().isEmpty())
        add(parent,
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("UID") : QStringLiteral("_UID"),
            object->uniqueID());
}

// Identifier and change date belong to records, not to the structures inside them.
void GedcomExporter::addRecordEnd(GedcomNode &record, BaseObject *object, bool withChangeDate)
{
    addUniqueID(record, object);
    if (m_version == GedcomVersion::Gedcom70 && object->creationDate().isValid()) {
        GedcomNode crea;
        addChangeDate(crea, object, true);
        if (!crea.children.empty())
            record.children.push_back(std::move(crea.children.front()));
    }
    if (withChangeDate)
        addChangeDate(record, object);
}

void GedcomExporter::addNotes(GedcomNode &parent, BaseObject *object)
{
    if (!m_exportNotes)
        return;
    for (BaseObject *note : object->notes()) {
        if (hidden(note) || GedcomKeptStructure::isSharedNoteRecord(note))
            continue;
        if (addKeptStructure(parent, note))
            continue;
        if (GedcomNode extension; GedcomKeptStructure::structureOfExtensionNote(note, &extension)) {
            // An extension structure of the imported file, kept as a note: back under its tag.
            parent.children.push_back(std::move(extension));
            continue;
        }
        if (const int shared = sharedNoteOfCopy(note); shared >= 0) {
            add(parent,
                m_version == GedcomVersion::Gedcom70 ? QStringLiteral("SNOTE")
                                                     : QStringLiteral("NOTE"),
                xrefForSharedNote(shared, note), true);
            continue;
        }
        const QString text = str(note, "text");
        if (text.trimmed().isEmpty() && note->sourceRelations().empty())
            continue;
        GedcomNode &n = add(parent, QStringLiteral("NOTE"), text);
        addCitations(n, note);
        ++m_statistics.notes;
        // GEDCOM has no notes on notes: they go beside the note they belong to, except the
        // kept structures of the note itself (its language, MIME type, translations).
        for (BaseObject *sub : note->notes())
            if (!hidden(sub) && GedcomKeptStructure::isKeptStructure(sub))
                addKeptStructure(n, sub);
        GedcomNode beside;
        addNotes(beside, note);
        for (GedcomNode &b : beside.children)
            if (b.tag == u"NOTE" || GedcomTagCatalog::isExtensionTag(b.tag))
                parent.children.push_back(std::move(b));
    }
}

bool GedcomExporter::addKeptStructure(GedcomNode &parent, BaseObject *note)
{
    GedcomNode node;
    int anchorDepth = 0;
    if (!GedcomKeptStructure::structureOfNote(note, &node, &anchorDepth))
        return false;
    // The declared form of a media file is written with the file (mediaRecord()); a structure
    // that says nothing is not written at all.
    if (anchorDepth == 0 && ((node.tag == u"FORM" && parent.tag == u"OBJE")
                             || (node.value.isEmpty() && node.children.empty()
                                 && !GedcomTagCatalog::isEventTag(node.tag))))
        return true;
    const QString text = GedcomKeptStructure::readableText(node);
    if (!resolveKeptPointers(node)) {
        if (anchorDepth == 0)
            return false;
        // It stood below a link to something not written: the reader gets it as text.
        if (m_exportNotes)
            add(parent, QStringLiteral("NOTE"), text);
        return true;
    }
    if (anchorDepth > 0) {
        // Placed below its line once the record is complete (placeAnchoredStructures()).
        if (!conformKeptStructure(node, parent.tag))
            return false;
        GedcomNode holder;
        holder.level = anchorDepth;
        holder.children.push_back(std::move(node));
        parent.children.push_back(std::move(holder));
        ++m_statistics.keptStructures;
        return true;
    }
    if (node.tag == u"TIME") {
        // The time of the owner's date.
        for (GedcomNode &child : parent.children)
            if (child.tag == u"DATE" && !child.value.isEmpty() && !child.hasChild(u"TIME")) {
                child.children.insert(child.children.begin(), std::move(node));
                return true;
            }
    }
    if (!conformKeptStructure(node, parent.tag)) {
        // Nothing of this version can hold it: the reader gets it as text.
        add(parent, QStringLiteral("NOTE"), GedcomKeptStructure::readableText(node));
        return true;
    }
    parent.children.push_back(std::move(node));
    ++m_statistics.keptStructures;
    return true;
}

namespace {

// Places what a copy of a line holds below the line written for the same thing (the same
// value, else the first line of the tag; a pointer only where it points at the same record):
// the next copied line at depth > 1, the kept structures at depth 1. A kept structure goes
// only where no line of its tag is yet, unless its tag may repeat; one that is there already
// is not written twice. False when no line can take it.
bool placeBelow(GedcomNode &parent, GedcomNode &copy, int depth)
{
    static const QSet<QString> repeatable = {"NOTE", "SNOTE", "SOUR", "OBJE", "TRAN", "ASSO",
                                             "EXID", "REFN", "FILE", "EVEN", "TEXT"};
    // A copy that ends above the depth of its structures has no line to go on with.
    if (depth > 1 && copy.children.empty())
        return false;
    std::vector<GedcomNode *> candidates;
    for (GedcomNode &c : parent.children)
        if (c.tag == copy.tag && c.value == copy.value)
            candidates.push_back(&c);
    if (!copy.valueIsPointer)
        for (GedcomNode &c : parent.children)
            if (c.tag == copy.tag && c.value != copy.value)
                candidates.push_back(&c);
    for (GedcomNode *target : candidates) {
        if (depth > 1) {
            if (placeBelow(*target, copy.children.front(), depth - 1))
                return true;
            continue;
        }
        const auto clashes = [&](const GedcomNode &kept) {
            for (const GedcomNode &t : target->children)
                if (t.tag == kept.tag && !repeatable.contains(kept.tag)
                    && (t.value != kept.value || !kept.children.empty()))
                    return true;
            return false;
        };
        if (std::any_of(copy.children.begin(), copy.children.end(), clashes)) {
            if (copy.valueIsPointer)
                continue; // another link to the same record may take it
            // The file's own structure stands in for a plain one written from the model's
            // fields (its medium "photo" for "image" with details).
            for (GedcomNode &kept : copy.children)
                target->children.erase(std::remove_if(target->children.begin(),
                                                      target->children.end(),
                                                      [&](const GedcomNode &t) {
                                                          return t.tag == kept.tag
                                                                 && t.children.empty()
                                                                 && !repeatable.contains(t.tag);
                                                      }),
                                       target->children.end());
            if (std::any_of(copy.children.begin(), copy.children.end(), clashes))
                continue;
        }
        for (GedcomNode &kept : copy.children) {
            const bool there = std::any_of(target->children.begin(), target->children.end(),
                                           [&](const GedcomNode &t) {
                                               return t.tag == kept.tag && t.value == kept.value
                                                      && kept.children.empty()
                                                      && t.children.empty();
                                           });
            if (!there)
                target->children.push_back(std::move(kept));
        }
        return true;
    }
    if ((candidates.empty() && depth > 1) || copy.valueIsPointer) {
        // The line above the kept structures was not written (a link to no record, a line
        // the model has no value for): it goes with them.
        parent.children.push_back(std::move(copy));
        return true;
    }
    return false;
}

} // namespace

void GedcomExporter::placeAnchoredStructures(GedcomNode &node)
{
    if (std::none_of(node.children.begin(), node.children.end(),
                     [](const GedcomNode &child) { return child.tag.isEmpty(); })) {
        for (GedcomNode &child : node.children)
            placeAnchoredStructures(child);
        return;
    }
    std::vector<GedcomNode> children;
    std::vector<GedcomNode> anchored;
    for (GedcomNode &child : node.children)
        (child.tag.isEmpty() ? anchored : children).push_back(std::move(child));
    node.children = std::move(children);
    for (GedcomNode &child : node.children)
        placeAnchoredStructures(child);
    for (GedcomNode &holder : anchored) {
        for (GedcomNode &copy : holder.children) {
            const QString text = GedcomKeptStructure::readableText(copy);
            // Where no line can take it, the reader gets the structure as text.
            if (!placeBelow(node, copy, holder.level) && m_exportNotes)
                add(node, QStringLiteral("NOTE"), text);
        }
    }
}

// A structure kept from a file of the other version, or written by a program that bent the
// rules, is brought into the grammar of the version written; a part that does not fit becomes
// a note beside it. False when the structure itself does not fit.
bool GedcomExporter::conformKeptStructure(GedcomNode &node, const QString &parentTag)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    static const QSet<QString> only551 = {"RFN", "AFN", "RIN", "CONC", "BLOB",
                                          "ROMN", "FONE", "ORDI", "FAMF", "_UID"};
    static const QSet<QString> only70 = {"EXID", "UID", "CREA", "PHRASE", "TRAN", "SNOTE", "CROP",
                                         "SDATE", "NO", "INIL", "SCHMA", "TAG", "INIL", "MIME"};
    static const QSet<QString> ordinances = {"BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS"};
    if ((v7 ? only551 : only70).contains(node.tag))
        return false;
    if (v7 && node.tag == u"TYPE" && parentTag == u"ASSO")
        return false;
    if (v7 && node.tag == u"OBJE" && !node.valueIsPointer)
        return false; // 7.0 links media records only
    if (node.tag == u"DATE" && !node.value.isEmpty()) {
        const GedcomDate date = GedcomDate::fromString(node.value);
        if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase)
            node.value = date.toGedcomString(m_version);
    }
    if (v7 && node.tag == u"ROLE") {
        static const QSet<QString> roles = {"CHIL", "CLERGY", "FATH", "FRIEND", "GODP", "HUSB",
                                            "MOTH", "MULTIPLE", "NGHBR", "OFFICIATOR", "PARENT",
                                            "SPOU", "WIFE", "WITN", "OTHER"};
        const QString upper = node.value.trimmed().toUpper();
        node.valueIsPointer = false; // an enumeration, never a link
        if (roles.contains(upper)) {
            node.value = upper;
        } else {
            if (!node.hasChild(u"PHRASE"))
                add(node, QStringLiteral("PHRASE"), node.value);
            node.value = QStringLiteral("OTHER");
        }
    }
    // The kind of a name: an enumeration in 7.0 (anything else is OTHER with a phrase), a
    // word in 5.5.1.
    if (node.tag == u"TYPE" && parentTag == u"NAME") {
        static const QSet<QString> kinds = {"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED",
                                            "PROFESSIONAL", "OTHER"};
        const QString upper = node.value.trimmed().toUpper();
        const QString phrase = node.childValue(u"PHRASE");
        node.valueIsPointer = false; // a word, never a link
        if (v7 && !kinds.contains(upper)) {
            if (!node.hasChild(u"PHRASE"))
                add(node, QStringLiteral("PHRASE"), node.value);
            node.value = QStringLiteral("OTHER");
        } else if (v7) {
            node.value = upper;
        } else {
            node.value = upper == u"OTHER" && !phrase.isEmpty() ? phrase : node.value.trimmed().toLower();
            node.children.erase(std::remove_if(node.children.begin(), node.children.end(),
                                               [](const GedcomNode &c) { return c.tag == u"PHRASE"; }),
                                node.children.end());
        }
    }
    // The medium of a file or call number: TYPE below FORM in 5.5.1, MEDI (an enumeration with
    // a phrase for anything else) in 7.0.
    if (v7 && node.tag == u"TYPE" && parentTag == u"FORM")
        node.tag = QStringLiteral("MEDI");
    else if (!v7 && node.tag == u"MEDI" && parentTag == u"FORM")
        node.tag = QStringLiteral("TYPE");
    if (v7 && node.tag == u"MEDI") {
        static const QSet<QString> media = {"AUDIO", "BOOK", "CARD", "ELECTRONIC", "FICHE",
                                            "FILM", "MAGAZINE", "MANUSCRIPT", "MAP", "NEWSPAPER",
                                            "PHOTO", "TOMBSTONE", "VIDEO", "OTHER"};
        const QString upper = node.value.trimmed().toUpper();
        node.valueIsPointer = false; // an enumeration, never a link
        if (media.contains(upper)) {
            node.value = upper;
        } else {
            if (!node.hasChild(u"PHRASE"))
                add(node, QStringLiteral("PHRASE"), node.value);
            node.value = QStringLiteral("OTHER");
        }
    }
    if (v7 && node.tag == u"STAT" && ordinances.contains(parentTag)) {
        static const QSet<QString> states = {"BIC", "CANCELED", "CHILD", "COMPLETED", "EXCLUDED",
                                             "DNS", "DNS_CAN", "INFANT", "PRE_1970", "STILLBORN",
                                             "SUBMITTED", "UNCLEARED"};
        const QString upper = node.value.trimmed().toUpper().replace(u' ', u'_');
        if (!states.contains(upper) || !node.hasChild(u"DATE"))
            return false;
        node.value = upper;
    }
    if (v7 && node.tag == u"EVEN" && (parentTag == u"DATA" || parentTag == u"SOUR")) {
        // The kinds of events a source records or a citation is about: tags.
        static const QRegularExpression list(QStringLiteral("^[A-Z_]+(, ?[A-Z_]+)*$"));
        if (!list.match(node.value.trimmed()).hasMatch())
            return false;
        // The time the events were recorded for is a period: a single date is the period of
        // that date.
        for (GedcomNode &child : node.children) {
            if (child.tag != u"DATE")
                continue;
            const GedcomDate date = GedcomDate::fromString(child.value);
            if (date.kind() == GedcomDate::Kind::Exact)
                child.value = QStringLiteral("FROM %1 TO %1").arg(date.toGedcomString(m_version));
        }
    }
    if (node.tag == u"AGE") {
        GedcomNode age;
        addAge(age, node.value, nullptr);
        node.value = age.children.front().value;
        for (GedcomNode &phrase : age.children.front().children)
            if (!node.hasChild(u"PHRASE"))
                node.children.push_back(std::move(phrase));
    }
    if (GedcomTagCatalog::isEventTag(node.tag) && node.tag != u"EVEN" && !node.value.isEmpty()
        && node.value != u"Y" && !(v7 && node.tag == u"RESI") && parentTag != u"DATA"
        && parentTag != u"FAMC") {
        node.children.insert(node.children.begin(), GedcomNode());
        node.children.front().tag = QStringLiteral("NOTE");
        node.children.front().value = node.value;
        node.value = QStringLiteral("Y");
    }
    if (v7 && ordinances.contains(node.tag))
        node.value.clear();
    std::vector<GedcomNode> children;
    for (GedcomNode &child : node.children) {
        // A structure without value or substructures says nothing (7.0 forbids it).
        if (child.value.isEmpty() && child.children.empty()
            && !GedcomTagCatalog::isEventTag(child.tag))
            continue;
        if (conformKeptStructure(child, node.tag)) {
            children.push_back(std::move(child));
        } else {
            GedcomNode note;
            note.tag = QStringLiteral("NOTE");
            note.value = GedcomKeptStructure::readableText(child);
            children.push_back(std::move(note));
        }
    }
    node.children = std::move(children);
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
        } else if (node.value.startsWith(u"uid:SUBM")) {
            xref = QStringLiteral("U") + node.value.mid(8); // a further submitter
        } else if (node.value.startsWith(u"uid:")) {
            BaseObject *target = m_context->objectForUniqueID(node.value.mid(4));
            if (target && !hidden(target)) {
                if (target->entityName() == u"Person")
                    xref = m_personXrefs.value(target);
                else if (target->entityName() == u"Family")
                    xref = m_familyXrefs.value(target);
                else if (target->entityName() == u"Source")
                    xref = xrefForSource(target);
                else if (target->entityName() == u"SourceRepository")
                    xref = xrefForRepository(target);
                else if (target->isKindOfEntity(QStringLiteral("BaseMedia")) && mediaWanted(target))
                    xref = xrefForMedia(target);
                else if (const auto shared = m_sharedNoteOfRecord.constFind(target);
                         shared != m_sharedNoteOfRecord.constEnd()) {
                    // A note is pointed at only where it is written.
                    if (!m_exportNotes)
                        return false;
                    xref = xrefForSharedNote(*shared, nullptr);
                    node.tag = v7 ? QStringLiteral("SNOTE") : QStringLiteral("NOTE");
                }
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

void GedcomExporter::loadSharedNotes()
{
    m_sharedNotes.clear();
    m_sharedNoteOfCopy.clear();
    m_sharedNoteOfRecord.clear();
    m_sharedNotesPointedAt.clear();
    m_noteRecordCount = 0;
    if (!m_exportNotes)
        return;
    for (BaseObject *note : m_context->allObjectsOfEntity(QStringLiteral("Note"))) {
        SharedNote shared;
        QStringList copies;
        if (!GedcomKeptStructure::sharedNoteOfNote(note, &shared.record, &copies))
            continue;
        const int index = int(m_sharedNotes.size());
        m_sharedNotes.push_back(std::move(shared));
        m_sharedNoteOfRecord.insert(note, index);
        for (const QString &uid : copies)
            if (const BaseObject *copy = m_context->objectForUniqueID(uid))
                m_sharedNoteOfCopy.insert(copy, index);
    }
}

int GedcomExporter::sharedNoteOfCopy(const BaseObject *note) const
{
    // A copy that was edited since says something of its own: it is written in its place.
    const auto it = m_sharedNoteOfCopy.constFind(note);
    if (it == m_sharedNoteOfCopy.constEnd()
        || str(note, "text") != m_sharedNotes[size_t(*it)].record.value)
        return -1;
    return *it;
}

QString GedcomExporter::xrefForSharedNote(int index, BaseObject *copy)
{
    SharedNote &shared = m_sharedNotes[size_t(index)];
    if (shared.xref.isEmpty()) {
        shared.xref = QStringLiteral("N%1").arg(++m_noteRecordCount);
        m_sharedNotesPointedAt.push_back(index);
    }
    if (!shared.citing)
        shared.citing = copy;
    return shared.xref;
}

GedcomNode GedcomExporter::sharedNoteRecord(const SharedNote &shared)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    GedcomNode r;
    r.tag = v7 ? QStringLiteral("SNOTE") : QStringLiteral("NOTE");
    r.xref = shared.xref;
    r.value = shared.record.value;
    // What a note record of the version can hold; 5.5.1 has no language or type of text.
    static const QSet<QString> allowed70 = {"MIME", "LANG", "TRAN", "REFN", "UID",
                                            "EXID", "CHAN", "CREA"};
    static const QSet<QString> allowed551 = {"REFN", "CHAN"};
    for (GedcomNode child : shared.record.children) {
        if (!(v7 ? allowed70 : allowed551).contains(child.tag) && !child.tag.startsWith(u'_'))
            continue;
        if (resolveKeptPointers(child) && conformKeptStructure(child, r.tag))
            r.children.push_back(std::move(child));
    }
    if (shared.citing)
        addCitations(r, shared.citing);
    return r;
}

void GedcomExporter::addCitations(GedcomNode &parent, BaseObject *object)
{
    for (BaseObject *rel : object->sourceRelations()) {
        auto *relation = static_cast<SourceRelation *>(rel);
        BaseObject *source = relation->toOne(QStringLiteral("source"));
        if (!source || hidden(relation) || hidden(source))
            continue;
        // A source that says nothing stands for citations without a source record: they go
        // out as they came in, without a pointer (at no record in 7.0).
        const bool untitled = isUntitledSource(source);
        GedcomNode &sour = untitled ? add(parent, QStringLiteral("SOUR"),
                                          m_version == GedcomVersion::Gedcom70 ? QStringLiteral("VOID")
                                                                               : QString(),
                                          m_version == GedcomVersion::Gedcom70)
                                    : add(parent, QStringLiteral("SOUR"), xrefForSource(source), true);
        addIfSet(sour, QStringLiteral("PAGE"), relation->page());
        const QString date = str(relation, "date");
        const QString text = str(relation, "citationText");
        if (!date.isEmpty() || !text.isEmpty()) {
            GedcomNode &data = add(sour, QStringLiteral("DATA"));
            addDate(data, date);
            addIfSet(data, QStringLiteral("TEXT"), text);
        }
        if (relation->hasQuality())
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

void GedcomExporter::addChangeDate(GedcomNode &parent, BaseObject *object, bool creation)
{
    const QDateTime changed = creation ? object->creationDate() : object->changeDate();
    if (!changed.isValid())
        return;
    const qint64 msecs = changed.toMSecsSinceEpoch();
    // Worked out from the milliseconds (UTC) directly: this runs for every record.
    constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
    const qint64 days = msecs >= 0 ? msecs / MSecsPerDay : -((-msecs + MSecsPerDay - 1) / MSecsPerDay);
    const QDate d = QDate::fromJulianDay(2440588 + days); // 1 January 1970
    if (!d.isValid())
        return;
    const int seconds = int((msecs - days * MSecsPerDay) / 1000);
    static const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    GedcomNode &chan = add(parent, creation ? QStringLiteral("CREA") : QStringLiteral("CHAN"));
    GedcomNode &date = add(chan, QStringLiteral("DATE"),
                           QString::number(d.day()) + u' ' + QLatin1String(months[d.month() - 1])
                               + u' ' + QString::number(d.year()));
    const QChar time[8] = {QChar(u'0' + seconds / 36000),      QChar(u'0' + seconds / 3600 % 10),
                           QChar(u':'),                         QChar(u'0' + seconds / 600 % 6),
                           QChar(u'0' + seconds / 60 % 10),     QChar(u':'),
                           QChar(u'0' + seconds % 60 / 10),     QChar(u'0' + seconds % 10)};
    add(date, QStringLiteral("TIME"), QString(time, 8));
}

bool GedcomExporter::isUntitledSource(BaseObject *source)
{
    const auto cached = m_untitledSources.constFind(source);
    if (cached != m_untitledSources.constEnd())
        return *cached;
    bool untitled = !source->toOne(QStringLiteral("repository")) && source->notes().empty()
                    && source->mediaRelations().empty() && source->sourceRelations().empty();
    for (const char *key : {"title", "author", "abbreviation", "publicationInfo", "sourceText",
                            "callNumber"})
        untitled = untitled && str(source, key).trimmed().isEmpty();
    for (BaseObject *keyValue : source->toMany(QStringLiteral("keyValues")))
        untitled = untitled && str(keyValue, "value").trimmed().isEmpty();
    m_untitledSources.insert(source, untitled);
    return untitled;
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
    } else if (!str(source, "callNumber").trimmed().isEmpty()) {
        // A call number in no repository known: a link to no record.
        const bool v7 = m_version == GedcomVersion::Gedcom70;
        GedcomNode &link = add(r, QStringLiteral("REPO"), v7 ? QStringLiteral("VOID") : QString(), v7);
        add(link, QStringLiteral("CALN"), str(source, "callNumber"));
    }
    addSourceKeyValues(r, source);
    addCommon(r, source);
    addRecordEnd(r, source);
    return r;
}

// The values of the source's template keys that carry a GEDCOM tag, in the order they were
// entered: an extension tag as it stands; a standard tag only where the record allows it and
// has no such line yet. Any other tag would make the file invalid, so its value is left out.
void GedcomExporter::addSourceKeyValues(GedcomNode &record, BaseObject *source)
{
    static const QSet<QString> standard = {QStringLiteral("TITL"), QStringLiteral("AUTH"),
                                           QStringLiteral("ABBR"), QStringLiteral("PUBL"),
                                           QStringLiteral("TEXT")};
    ObjectList values = source->toMany(QStringLiteral("keyValues"));
    std::sort(values.begin(), values.end(),
              [](BaseObject *a, BaseObject *b) { return a->rowID() < b->rowID(); });
    for (BaseObject *keyValue : values) {
        auto *key = static_cast<BaseTemplateKey *>(
            keyValue->toOne(TemplateKindNames::of(TemplateKind::Source).relationToKey));
        const QString value = str(keyValue, "value");
        if (!key || value.trimmed().isEmpty())
            continue;
        const QString tag = key->gedcomTag();
        if (GedcomTagCatalog::isExtensionTag(tag)
            || (standard.contains(tag) && !record.hasChild(tag)))
            add(record, tag, value);
    }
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
    addRecordEnd(r, repository);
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
    GedcomNode &file = add(r, QStringLiteral("FILE"), v7 && !url ? urlPath(path) : path);
    const QString title = str(media, "title");
    // A path without an extension does not say the kind of file: the form the imported file
    // declared does.
    QString ext = url ? QStringLiteral("url") : QFileInfo(path).suffix().toLower();
    if (ext.isEmpty())
        for (BaseObject *note : media->notes()) {
            GedcomNode kept;
            int depth = 0;
            if (GedcomKeptStructure::structureOfNote(note, &kept, &depth) && depth == 0
                && kept.tag == u"FORM")
                ext = kept.value;
        }
    if (v7) {
        add(file, QStringLiteral("FORM"), url ? QStringLiteral("text/html")
                                              : GedcomTagCatalog::mimeTypeForExtension(ext));
    } else {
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
    addRecordEnd(r, media);
    if (media->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"), v7 ? QStringLiteral("PRIVACY") : QStringLiteral("privacy"));
    return r;
}
