#pragma once

#include "core/gedcom/GedcomIssueList.h"
#include "core/gedcom/GedcomNode.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomVersion.h"
#include "core/model/BaseObject.h"
#include "core/model/UuidHashKey.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ManagedObjectContext;
class ProgressWindowProtocol;
class Person;
class Family;
class Place;
class Event;
class GedcomPlaceForm;
class ConclusionType;

// Reads a GEDCOM file (5.5, 5.5.1 or 7.0) into the objects of a managed object context: the
// tree information from HEAD and SUBM, persons, families, sources, repositories, media and
// notes with everything they carry. The file is parsed on a worker thread; the context is only
// changed on the calling (main) thread, record by record as they arrive.
//
// Nothing of the file is lost without notice: whatever the importer cannot map (extension
// tags, tags in unexpected places, records of unknown kinds) is kept as an unparsed node with
// its owner object. The issues analyser lists them with their resolve actions; resolve()
// applies them. Without an analyser action set, the default action (a note) is applied at the
// end of the import.
//
// Media files named by the file are read only when they lie inside the GEDCOM file's folder
// or the chosen media folder; anything else is reported and not touched.
class GedcomImporter
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Gedcom Import");
    enum ErrorCode { NothingImported = 1, CannotReadFile = 2, UnsupportedEncoding = 3 };

    // Additional name type codes of the model.
    enum AdditionalNameType {
        MaidenName = 0, ArtistsName = 1, OtherName = 2, MarriedName = 3, DoubleBarrelledName = 4,
        FamilyName = 5, NameVariation = 6, Nickname = 7, AdoptiveName = 8, FormalName = 9,
        ReligiousName = 10, TitleName = 11,
    };

    // A tag the importer did not map, with the object it belongs to. The path is the tags of
    // the enclosing structures and the node's own tag ("INDI.BIRT._FOO").
    struct UnparsedNode
    {
        BaseObject *owner = nullptr;
        QString context;
        GedcomNode node;
        bool misplaced = false;
        // The lines of the owner it stood below, outermost first, each holding the next (a copy
        // as GedcomKeptStructure keeps them); no tag when it stood directly below the owner.
        GedcomNode anchor;
        QString anchorPath; // their tags ("CHIL", "FILE.FORM")
        QString path() const { return context.isEmpty() ? node.tag : context + u'.' + node.tag; }
    };

    struct Statistics
    {
        int persons = 0;
        int families = 0;
        int events = 0;
        int facts = 0;
        int places = 0;
        int sources = 0;
        int citations = 0;
        int repositories = 0;
        int media = 0;
        int mediaFilesCopied = 0;
        int notes = 0;
        int records = 0;
    };

    // (importer, completion) → the caller shows the issues and then calls completion.
    using AnalyzerExecuteAction =
        std::function<void(GedcomImporter *importer, const std::function<void()> &completion)>;

    explicit GedcomImporter(ManagedObjectContext *context);
    ~GedcomImporter();
    GedcomImporter(const GedcomImporter &) = delete;
    GedcomImporter &operator=(const GedcomImporter &) = delete;

    ManagedObjectContext *managedObjectContext() const { return m_context; }

    void setShouldImportMedia(bool on) { m_importMedia = on; }
    // The folder relative media paths are resolved against; without one, the GEDCOM file's
    // folder.
    void setPathToImportMedia(const QString &folder) { m_mediaFolder = folder; }
    // Where media files are copied to; defaults to the media folder of the context's package.
    void setMediaTargetFolder(const QString &folder) { m_mediaTargetFolder = folder; }
    void setProgressWindow(ProgressWindowProtocol *window) { m_progressWindow = window; }
    // Saves the context now and then during a long import (only when it has a store).
    void setSaveWhileImporting(bool on) { m_saveWhileImporting = on; }
    void setActionForAnalyzerExecuteAction(AnalyzerExecuteAction action)
    {
        m_analyzerAction = std::move(action);
    }
    void setAskForCustomGEDCOMEncoding(GedcomParser::EncodingQuestion question)
    {
        m_ask = std::move(question);
    }
    void setPreviouslyUsedEncoding(int encoding) { m_previousEncoding = encoding; }

    Error importFileAtPath(const QString &path);
    // Imports bytes read elsewhere; media paths resolve against mediaBaseFolder.
    Error importData(const QByteArray &bytes, const QString &mediaBaseFolder = QString());
    // Asks the running import to stop; it ends with a cancelled Error.
    void cancel() { m_cancelRequested = true; }

    bool anyDataImported() const { return m_anyDataImported; }
    const Statistics &statistics() const { return m_statistics; }
    const GedcomIssueList &issues() const { return m_issues; }
    // The events whose DATE did not follow the GEDCOM grammar (their text is kept).
    const ObjectList &eventsWithDateIssues() const { return m_eventsWithDateIssues; }
    const std::vector<UnparsedNode> &unparsedNodes() const { return m_unparsed; }
    // Applies an action (a GedcomUnparsableTag action identifier) to every unparsed node of
    // the path and forgets those nodes.
    void resolveUnparsedNodesWithPath(const QString &path, const QString &actionIdentifier);
    // Applies the default action (keep as a note) to all remaining unparsed nodes.
    void resolveAllUnparsedNodesWithDefaultAction();

    QString filePath() const { return m_filePath; }
    int usedEncoding() const { return m_usedEncoding; }
    GedcomVersion version() const { return m_version; }
    const QString &declaredCharset() const { return m_declaredCharset; }
    const QString &versionText() const { return m_versionText; }
    int lineCount() const { return m_lineCount; }
    BaseObject *objectForXref(const QString &xref) const;

private:
    struct XrefEntry
    {
        BaseObject *object = nullptr;
        QString recordTag;
        int referenceLine = 0;
        bool defined = false;
        qsizetype sequence = 0; // when the xref was first met, for going through them in order
    };
    struct PendingPointer
    {
        BaseObject *owner = nullptr;
        QString xref;
        int line = 0;
        int level = 0; // for OBJE: whether the link is the primary one (1) or not (0)
        QString extra;
    };
    // Where a note link came from: the link whose note copy made it (-1 for one of the file),
    // and how many copies deep it lies.
    struct NoteLinkOrigin
    {
        qsizetype parent = -1;
        int depth = 0;
    };
    static constexpr int MaximumNoteNesting = 32;
    static constexpr int MaximumNestedNoteCopies = 100000;

    Error importOwnedData(QByteArray bytes, const QString &mediaBaseFolder);
    Error run(QByteArray bytes);
    void reset();
    void reportProgress(double fraction, qsizetype records);
    void importRecord(GedcomNode &record);
    void finish();

    // Records
    void importHeader(const GedcomNode &record);
    void importPerson(const GedcomNode &record);
    void importFamily(const GedcomNode &record);
    void importSource(const GedcomNode &record);
    void importRepository(const GedcomNode &record);
    void importMediaRecord(const GedcomNode &record);
    void importNoteRecord(const GedcomNode &record);
    void importSubmitter(const GedcomNode &record);
    void importStory(const GedcomNode &record);
    void importToDo(const GedcomNode &record);
    void importPersonGroup(const GedcomNode &record);

    // Structures
    void importName(Person *person, const GedcomNode &name, bool primary);
    Person *personForPointer(const GedcomNode &node);
    BaseObject *addAssociate(Person *person, Person *other, const QString &relation);
    void importEventDetails(BaseObject *event, const GedcomNode &node, const QString &context);
    bool importCommon(BaseObject *owner, const GedcomNode &child, const QString &context);
    void importCitation(BaseObject *container, const GedcomNode &node, const QString &context);
    void importMediaLink(BaseObject *container, const GedcomNode &node, const QString &context);
    void importInlineNote(BaseObject *container, const GedcomNode &node);
    void importChangeDate(BaseObject *object, const GedcomNode &node);
    void applyDate(BaseObject *object, const GedcomNode &dateNode, bool isEvent);
    Place *placeFor(const GedcomNode &plac);
    BaseObject *createMedia(const GedcomNode &fileNode, const QString &form,
                            const QString &title);
    QString copyMediaFile(const QString &path, int line);
    void keepUnparsed(BaseObject *owner, const QString &context, const GedcomNode &node,
                      bool misplaced, std::initializer_list<const GedcomNode *> anchors = {});
    // A standard structure the model has no place for: kept so that it is written back.
    // anchorPath: the node is a copy of the lines of the path ("FILE.FORM") with the kept
    // structure below them; reported: the structure the issue names (the node by default).
    void keepStructure(BaseObject *owner, const QString &context, const GedcomNode &node,
                       const QString &anchorPath = QString(), const GedcomNode *reported = nullptr);
    // The same for a node of the importer's own, which becomes the kept structure.
    void keepStructure(BaseObject *owner, const QString &context, GedcomNode &&node,
                       const QString &anchorPath, const GedcomNode *reported);
    // A tag under a substructure of the owner.
    // anchors: the lines it stood below, outermost first, where the exporter writes lines for
    // the same things.
    void keepBelow(BaseObject *owner, const QString &context, const GedcomNode &node,
                   std::initializer_list<const GedcomNode *> anchors = {});
    void keepAllBelow(BaseObject *owner, const QString &context,
                      const std::vector<const GedcomNode *> &nodes,
                      std::initializer_list<const GedcomNode *> anchors);
    // A structure kept as note text and reported under its own kind.
    void keepAsNote(BaseObject *owner, const QString &context, const GedcomNode &node,
                    GedcomIssue::Kind kind);
    void resolveNoteLinks(size_t from, std::vector<NoteLinkOrigin> &origins);
    void linkNoteRecord(BaseObject *owner, const QString &xref, int line);
    // The tree's note that keeps the note record of xref (GedcomKeptStructure), made on first use.
    BaseObject *sharedNote(const QString &xref);
    GedcomNode inVersionGrammar(const GedcomNode &node) const;
    void toVersionGrammar(GedcomNode &node) const; // the same, in place
    // Writes the kept structures that hold pointers into their notes, the pointers turned into
    // unique IDs where resolve is set (every record is known then), as the file has them if not.
    void writeKeptWithPointers(bool resolve);
    // The title of the note of a structure kept below the lines of path (or of one without
    // lines where path is empty): made once, shared by all such notes.
    const QString &keptTitle(const QString &tag, const QString &path);
    // The pointers of a kept structure as the unique IDs of what they named (once every record
    // is known).
    void pointersAsUniqueIDs(GedcomNode &node);
    void pointerAsUniqueID(GedcomNode *node); // the node's own pointer, not those below it
    void applyAction(const UnparsedNode &node, const QString &actionIdentifier);
    // Keeps an unparsed node as the structure itself where a plain note would not be written
    // back where it stood; false when a plain note is.
    bool keepInPlace(const UnparsedNode &node);
    QString setUniqueID(BaseObject *object, const QString &uid);
    // context + "." + tag ("INDI.BIRT" and "SOUR"), made once for each: a file's structures
    // stand at a few paths, met again and again.
    QString pathBelow(const QString &context, const QString &tag);
    // Keeps the object's own unique ID (a new object has one) among those used, or gives it a
    // new one where it has none or one that is used already.
    void keepUniqueID(BaseObject *object);

    BaseObject *objectForPointer(const QString &xref, const QString &recordTag, int line);
    void addXref(const QString &xref, XrefEntry entry);
    BaseObject *defineRecord(const GedcomNode &record, const QString &entityName);
    ConclusionType *conclusionType(const QString &identifier);
    // A new fact of the person of the type with the identifier, as the person makes one.
    BaseObject *addFact(Person *person, const QString &typeIdentifier, const QString &value);
    QString noteText(const GedcomNode &node) const;
    void checkAncestry();

    ManagedObjectContext *m_context;
    ProgressWindowProtocol *m_progressWindow = nullptr;
    std::unique_ptr<QObject> m_cancelTarget;
    GedcomParser::EncodingQuestion m_ask;
    AnalyzerExecuteAction m_analyzerAction;
    QString m_mediaFolder;
    QString m_mediaTargetFolder;
    QString m_mediaBase;       // canonical folder media are read from
    QString m_mediaTarget;     // folder media are copied to
    QString m_filePath;
    int m_previousEncoding = 0;
    bool m_importMedia = true;
    bool m_saveWhileImporting = false;
    std::atomic<bool> m_cancelRequested{false};

    // Results
    bool m_anyDataImported = false;
    Statistics m_statistics;
    GedcomIssueList m_issues;
    ObjectList m_eventsWithDateIssues;
    std::vector<UnparsedNode> m_unparsed;
    int m_usedEncoding = 0;
    GedcomVersion m_version = GedcomVersion::Gedcom551;
    QString m_declaredCharset;
    QString m_versionText;
    int m_lineCount = 0;

    // State of one run
    QHash<QString, XrefEntry> m_xrefs;
    qsizetype m_xrefsMet = 0;
    // What a DATE text means, by the text: many events share one.
    struct DateReading
    {
        QString text;   // as the event keeps it
        QDate sortable; // invalid: none
        bool invalid = false;
    };
    QHash<QString, DateReading> m_dateReadings;
    QHash<QString, QString> m_noteRecords;
    std::vector<QString> m_noteRecordXrefs; // the note records' xrefs in the file's order
    QHash<QString, std::vector<GedcomNode>> m_noteRecordCitations;
    QHash<QString, GedcomNode> m_noteRecordNodes; // xref → the record but its citations
    QHash<QString, ObjectList> m_noteCopies;      // xref → the notes made from the record
    QHash<QString, BaseObject *> m_sharedNotes;   // xref → its GedcomKeptStructure note
    // Kept structures that hold pointers, with the notes they are written into once every
    // record is known.
    struct KeptWithPointers
    {
        BaseObject *note = nullptr;
        GedcomNode structure;
        int anchorDepth = 0; // its first lines copied from the owner's (the note's title names them)
    };
    std::vector<KeptWithPointers> m_keptWithPointers;
    QHash<QString, QString> m_keptTitles;         // tag → its kept note's title
    QHash<QString, QString> m_anchoredKeptTitles; // lines' path → title
    QHash<QString, QString> m_submitterXrefs; // xref → "SUBM" (the author), "SUBM2", …
    QHash<QString, QHash<QString, QString>> m_pathsBelow; // context → tag → path
    QHash<QString, QString> m_pointerTexts;   // xref → how kept structures point at it once resolved
    bool m_primarySubmitterSeen = false;
    BaseObject *m_untitledSource = nullptr; // cited by the citations without a source record
    int m_extraSubmitters = 0;
    qsizetype m_otherRecords = 0; // records other than the header and submitters
    QHash<QString, ObjectList> m_extraMedia; // OBJE record xref → media of its further FILEs
    QHash<QString, Place *> m_places;
    QHash<QString, ConclusionType *> m_types;
    QHash<QString, QString> m_copiedMedia; // canonical source path → file name in the package
    QSet<UuidHashKey> m_usedUniqueIDs;
    QSet<QString> m_usedMediaNames;
    std::vector<PendingPointer> m_noteLinks;
    qint64 m_nestedNoteCopiesLeft = 0;
    std::vector<PendingPointer> m_mediaLinks;
    std::vector<PendingPointer> m_childLinks;   // INDI.FAMC
    std::vector<PendingPointer> m_spouseLinks;  // INDI.FAMS
    std::vector<PendingPointer> m_memberLinks;  // _GROUP._MEMB, _TODO._REF
    std::unique_ptr<GedcomPlaceForm> m_fileForm;
    QString m_submitterXref;
    qsizetype m_recordsSinceSave = 0;
};
