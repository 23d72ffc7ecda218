/*
 * Writes a family tree, or a chosen group of persons, as a GEDCOM file. exportGedcom first gives
 * xrefs to persons and families, then builds each record as a node tree and hands it to a
 * GedcomWriter over a QSaveFile. Building records also queues sources, repositories, media and
 * shared notes they point at, and these queues are written after the records that fill them, so
 * the order of the steps matters. The setters must run before exportGedcom, which works with their
 * values. Small helpers at the end add the lines that several records share.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/ProgressWindowProtocol.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

using namespace GedcomExportSupport;

QList<int> GedcomExporter::allAvailableGEDCOMVersionEnumNumbers()
{
    return GedcomVersions::allAvailableVersionNumbers();
}

QString GedcomExporter::localizedStringForGedcomVersion(int version)
{
    return GedcomVersions::displayName(version == 1 ? GedcomVersion::Gedcom70
                                                    : GedcomVersion::Gedcom551);
}

// A null controller is accepted: the context stays null too, and exportGedcom then returns
// NothingToExport instead of writing.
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

// exportGedcom opens the window once and closes it once. The flag adds a second close, meant to
// balance an open made by the caller beforehand.
void GedcomExporter::setProgressWindow(ProgressWindowProtocol *window, bool closeAfterExportIsDone)
{
    m_progressWindow = window;
    m_closeProgressWindow = closeAfterExportIsDone;
}

void GedcomExporter::setGedcomVersion(int version)
{
    // Checked before the cast, since a cast would accept any number. An unknown version leaves the
    // current one in place.
    if (version == int(GedcomVersion::Gedcom551) || version == int(GedcomVersion::Gedcom70))
        m_version = GedcomVersion(version);
}

void GedcomExporter::setLineFeedCharater(int lineFeed)
{
    if (lineFeed >= 0 && lineFeed <= 2)
        m_lineFeed = GedcomWriter::LineFeed(lineFeed);
}

// completeBaseName drops only the last suffix: /trees/family.old.ged gives the folder
// "/trees/family.old Media".
QString GedcomExporter::mediaFolderPath() const
{
    const QFileInfo info(m_filePath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(" Media");
}

void GedcomExporter::progress(int done, int total)
{
    // Moves the bar at every 200th record and at the end only; with a total of 450 that is at 200,
    // 400 and 450. The test for total also prevents a division by zero.
    if (m_progressWindow && total > 0 && (done % 200 == 0 || done == total))
        m_progressWindow->setProgress(float(done) * 100.0f / float(total));
}

// A null object counts as not hidden, so callers that go on to use the object must check for null
// themselves.
bool GedcomExporter::hidden(const BaseObject *object) const
{
    return m_hidePrivate && object && object->isPrivate();
}

// Private persons are hidden whether or not living ones are. The living test is remembered per
// person until the next export clears the cache. With m_hideLiving set, person must not be null.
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

// Media that is null, private or of an entity not named here is left out, so a new kind of media
// needs its own case before it is exported.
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

// Runs the whole export and returns a default-made Error on success. The phases depend on each
// other: persons and families have their xrefs before any record is built, the header goes out
// first, and the queued records follow those that brought them in.
Error GedcomExporter::exportGedcom()
{
    if (!m_context)
        return Error(ErrorDomain, NothingToExport, QStringLiteral("There is no tree to export."));
    m_statistics = Statistics();
    // The xref maps and the order lists belong together and are cleared together: an xref left
    // over from an earlier run would be reused without its record being queued again, and pointers
    // to it would lead nowhere.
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
    // Sorting by row number keeps the numbering steady from one export to the next and puts
    // repeated entries side by side, which std::unique needs. A person chosen twice would
    // otherwise be written as two records.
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
        // One exported partner or child is enough to bring in the family. A null partner is never
        // a key in the map, so it counts as absent.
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
    // Checked before the window opens and the file is touched, so a tree with nothing in it leaves
    // a file already at that path unchanged.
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
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export keeps the older file. A folder that could not be made shows up as a failed open.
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
    // Built now although it is written near the end: its contents decide whether the header points
    // at U1.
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
            // A kept SUBM becomes a record of its own later; other kept structures go below the
            // author. Ordinary notes are passed over here and, if notes are exported, written as
            // records further down.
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
        // The fallback name can be empty too; such a NAME line is taken out again, which may leave
        // the submitter without children.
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
    // Version 5.5.1 always has a submitter, even an empty one; 7.0 gets the pointer only when the
    // record itself will be written below.
    if (withSubmitter)
        options.submitterXref = QStringLiteral("U1");
    GedcomNode head = writer.makeHeader(options);
    if (m_version == GedcomVersion::Gedcom70) {
        // Every extension tag the file uses is named with a URI of ours.
        GedcomNode schma;
        schma.tag = QStringLiteral("SCHMA");
        // The header is written first, so the tags must be known before any record is built.
        // mid(1) drops the underscore: _STORY is listed with the URI base followed by STORY.
        for (const QString &tag : usedExtensionTags())
            add(schma, QStringLiteral("TAG"), tag + u' ' + ExtensionTagURI + tag.mid(1));
        // Goes in behind the first child, so makeHeader must have made at least one.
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
                // The reference stays valid only while r gets no further child; within the loop
                // lines are added to sect alone.
                GedcomNode &sect = add(r, QStringLiteral("_SECT"));
                addIfSet(sect, QStringLiteral("TITL"), str(section, "title"));
                addIfSet(sect, QStringLiteral("TEXT"), str(section, "text"));
                // The persons and families the section is about.
                for (BaseObject *o : section->toMany(QStringLiteral("referencedObjects"))) {
                    // Looks for a person, then for a family. An object that is not exported gives
                    // an empty xref and no line, so no _REF leads outside the file.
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
        // Works because only _REF lines have been added so far: in an export of chosen persons, a
        // to-do that names none of the exported records is dropped. Adding the title earlier would
        // defeat the test. The T number of a dropped to-do stays unused, which leaves a gap.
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
        // An empty group survives only in an export of the whole tree; with chosen persons at
        // least one member must be in the file.
        if (any || !m_chosen || m_persons.empty())
            write(std::move(r));
    }
    // Sources may name repositories and media, media their notes; the lists grow while written.
    size_t sourcesWritten = 0;
    size_t repositoriesWritten = 0;
    size_t mediaWritten = 0;
    // The counters live outside the lambda, so each call goes on where the last one stopped and no
    // record is written twice. The outer loop repeats because a record can queue one of a kind
    // already finished: if a media record brings in a new source, the second round writes it.
    const auto writeLinkedRecords = [&] {
        while (sourcesWritten < m_sourceOrder.size() || repositoriesWritten < m_repositoryOrder.size()
               || mediaWritten < m_mediaOrder.size()) {
            for (; sourcesWritten < m_sourceOrder.size(); ++sourcesWritten) {
                // Building a record may append to this very list and move its storage, hence the
                // index and the copied pointer instead of an iterator or reference.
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
        // The order of the three calls matters: the first fills the record that the other two work
        // on. A false from any one drops this submitter.
        if (!GedcomKeptStructure::structureOfNote(extraSubmitters[i], &record)
            || !resolveKeptPointers(record) || !conformKeptStructure(record, QString()))
            continue;
        // U1 is the author, so the first further submitter, i = 0, becomes U2.
        record.xref = QStringLiteral("U%1").arg(i + 2);
        write(std::move(record));
    }
    // The shared notes, once everything that points at them is written. A shared note's
    // citations may have notes pointing at further shared notes, which join the list here.
    for (size_t i = 0; i < m_sharedNotesPointedAt.size(); ++i) {
        // The list holds indexes into m_sharedNotes; its size is read anew each round, so notes
        // added while building are reached.
        write(sharedNoteRecord(m_sharedNotes[size_t(m_sharedNotesPointedAt[i])]));
        ++m_statistics.notes;
    }
    writeLinkedRecords(); // the sources they cite
    writer.writeTrailer();
    m_statistics.substitutions = writer.substitutionCount();

    Error error;
    // flush comes first so that all text is in the file before commit puts it in place. If flush
    // fails, commit is not called and QSaveFile discards the temporary file when it goes out of
    // scope.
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

// Notes can be left out; citations and media links are added in either case. These can queue
// further records, so it must run before the last writeLinkedRecords.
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
        // addChangeDate appends to the node it is given, so an empty helper node catches the CREA
        // line, which is then moved into the record. It stays empty when the date cannot be
        // expressed.
        GedcomNode crea;
        addChangeDate(crea, object, true);
        if (!crea.children.empty())
            record.children.push_back(std::move(crea.children.front()));
    }
    if (withChangeDate)
        addChangeDate(record, object);
}

void GedcomExporter::addChangeDate(GedcomNode &parent, BaseObject *object, bool creation)
{
    const QDateTime changed = creation ? object->creationDate() : object->changeDate();
    if (!changed.isValid())
        return;
    const qint64 msecs = changed.toMSecsSinceEpoch();
    // Worked out from the milliseconds (UTC) directly: this runs for every record.
    constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;
    // Rounds down for times before 1970 as well. For msecs = -1 this gives -(86400000 / 86400000)
    // = -1, the last day of 1969, and 86399 seconds below, or 23:59:59; plain division would give
    // day 0.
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
    // Picks out each digit by division. For 45296 seconds: 45296 / 36000 = 1, 12 % 10 = 2, 75 % 6
    // = 3, 754 % 10 = 4, 56 / 10 = 5 and 45296 % 10 = 6, which reads 12:34:56.
    const QChar time[8] = {QChar(u'0' + seconds / 36000),      QChar(u'0' + seconds / 3600 % 10),
                           QChar(u':'),                         QChar(u'0' + seconds / 600 % 6),
                           QChar(u'0' + seconds / 60 % 10),     QChar(u':'),
                           QChar(u'0' + seconds % 60 / 10),     QChar(u'0' + seconds % 10)};
    add(date, QStringLiteral("TIME"), QString(time, 8));
}

// Version 7.0 is UTF-8 whatever was set, and an unsupported number, 0 included, falls back to
// UTF-8 too.
int GedcomExporter::fileEncoding() const
{
    if (m_version == GedcomVersion::Gedcom70 || !GedcomEncoding::isSupported(m_encoding))
        return GedcomEncoding::Utf8;
    return m_encoding;
}
