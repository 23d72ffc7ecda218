#pragma once

#include "core/gedcom/GedcomNode.h"
#include "core/gedcom/GedcomVersion.h"
#include "core/gedcom/GedcomWriter.h"
#include "core/model/BaseObject.h"

#include "platform/Error.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class CoreDataPackageController;
class ManagedObjectContext;
class ProgressWindowProtocol;
class Person;
class Family;
class Place;

// Writes the tree (or a chosen group of its persons) as a GEDCOM file in 5.5.1 or 7.0, and
// next to it a media folder named after the file ("<name> Media") with the media files the
// GEDCOM file points at by relative paths. Stories, to-dos and person groups are written as
// the extension records _STORY, _TODO and _GROUP, which the importer reads back.
//
// The file is written under a temporary name and replaces the target only when complete.
class GedcomExporter
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Gedcom Export");
    enum ErrorCode { NothingToExport = 1, CannotWriteFile = 2, Cancelled = 3 };

    // dateFormatMode: GEDCOM dates are rewritten in the grammar of the version (text that is
    // no GEDCOM date becomes a date phrase); AsEntered writes the text as the user typed it.
    enum DateFormatMode { DateFormatGedcom = 0, DateFormatAsEntered = 1 };
    // pictureFormat: no pictures, the OBJE records without their files, or with them.
    enum MediaPictureExportMode { PicturesNone = 0, PicturesLinkOnly = 1, PicturesWithFiles = 2 };

    struct Statistics
    {
        int persons = 0;
        int families = 0;
        int sources = 0;
        int repositories = 0;
        int media = 0;
        int mediaFilesCopied = 0;
        int notes = 0;
        int keptStructures = 0; // structures of the imported file written back as they were
        qsizetype substitutions = 0; // characters the encoding could not hold
    };

    // The base of the URIs that name our extension tags in a 7.0 header ("…/TREE" for _TREE).
    static inline const QString ExtensionTagURI = QStringLiteral("https://arborlore.app/gedcom/");

    static QList<int> allAvailableGEDCOMVersionEnumNumbers();
    static QString localizedStringForGedcomVersion(int version);

    GedcomExporter(const QString &filePath, CoreDataPackageController *packageController);
    // For a context without a package; media files are then looked up in mediaSourceFolder.
    GedcomExporter(const QString &filePath, ManagedObjectContext *context,
                   const QString &mediaSourceFolder = QString());

    void setProgressWindow(ProgressWindowProtocol *window, bool closeAfterExportIsDone);
    void useAllSources() { m_allSources = true; }
    void useAllStories() { m_allStories = true; }
    void setEncoding(int encoding) { m_encoding = encoding; }
    // An empty list exports every person of the tree.
    void setPersonsArray(const ObjectList &persons) { m_persons = persons; m_chosen = true; }
    void setGedcomVersion(int version);
    void setLineFeedCharater(int lineFeed);
    void setDateFormatMode(int mode) { m_dateFormatMode = mode; }
    void setMediaPictureExportMode(int mode) { m_pictureMode = mode; }
    void setExportMediaAudio(bool on) { m_exportAudio = on; }
    void setExportMediaVideos(bool on) { m_exportVideos = on; }
    void setExportMediaURLs(bool on) { m_exportURLs = on; }
    void setExportMediaPDFs(bool on) { m_exportPDFs = on; }
    void setExportNotes(bool on) { m_exportNotes = on; }
    void setHideInfoMarkedAsPrivate(bool on) { m_hidePrivate = on; }
    void setHideLivingPersonDetails(bool on) { m_hideLiving = on; }

    // Writes the file (and the media folder); runs to the end before it returns.
    Error exportGedcom();

    QString filePath() const { return m_filePath; }
    // "<folder of the file>/<file name without extension> Media"
    QString mediaFolderPath() const;
    const Statistics &statistics() const { return m_statistics; }

private:
    GedcomNode personRecord(Person *person);
    GedcomNode familyRecord(Family *family);
    void addEvent(GedcomNode &parent, BaseObject *event, bool isFact);
    void addDate(GedcomNode &parent, const QString &text);
    void addDateLine(GedcomNode &parent, const QString &text);
    void addPlace(GedcomNode &parent, BaseObject *place);
    QString placeForm(Place *place) const;
    QString jurisdictionName(const QString &keyIdentifier) const;
    void addCommon(GedcomNode &parent, BaseObject *object, bool withNotes = true);
    void addNotes(GedcomNode &parent, BaseObject *object);
    void addCitations(GedcomNode &parent, BaseObject *object);
    void addMediaLinks(GedcomNode &parent, BaseObject *object);
    void addChangeDate(GedcomNode &parent, BaseObject *object, bool creation = false);
    void addUniqueID(GedcomNode &parent, BaseObject *object);
    void addRecordEnd(GedcomNode &record, BaseObject *object, bool withChangeDate = true);
    void addAge(GedcomNode &parent, const QString &age, BaseObject *event);
    bool hidden(const BaseObject *object) const;
    bool detailsHidden(const Person *person) const;
    bool mediaWanted(const BaseObject *media) const;
    QString xrefForSource(BaseObject *source);
    // A source with nothing in it: the citations of no source record of an imported file.
    bool isUntitledSource(BaseObject *source);
    QString xrefForRepository(BaseObject *repository);
    QString xrefForMedia(BaseObject *media);
    GedcomNode sourceRecord(BaseObject *source, const QString &xref);
    void addSourceKeyValues(GedcomNode &record, BaseObject *source);
    GedcomNode repositoryRecord(BaseObject *repository, const QString &xref);
    GedcomNode mediaRecord(BaseObject *media, const QString &xref);
    QString exportedMediaPath(BaseObject *media);
    int fileEncoding() const;
    QStringList usedExtensionTags() const;
    bool addKeptStructure(GedcomNode &parent, BaseObject *note);
    // Moves the kept structures that stood below a line (GedcomKeptStructure) below the line
    // written for the same thing.
    void placeAnchoredStructures(GedcomNode &node);
    bool resolveKeptPointers(GedcomNode &node);
    bool conformKeptStructure(GedcomNode &node, const QString &parentTag);
    void progress(int done, int total);

    QString m_filePath;
    CoreDataPackageController *m_packageController = nullptr;
    ManagedObjectContext *m_context = nullptr;
    QString m_mediaSourceFolder;
    ProgressWindowProtocol *m_progressWindow = nullptr;
    bool m_closeProgressWindow = false;

    GedcomVersion m_version = GedcomVersion::Gedcom551;
    int m_encoding = 4;
    GedcomWriter::LineFeed m_lineFeed = GedcomWriter::LineFeed::CrLf;
    int m_dateFormatMode = DateFormatGedcom;
    int m_pictureMode = PicturesWithFiles;
    bool m_exportAudio = true;
    bool m_exportVideos = true;
    bool m_exportURLs = true;
    bool m_exportPDFs = true;
    bool m_exportNotes = true;
    bool m_hidePrivate = false;
    bool m_hideLiving = false;
    bool m_allSources = false;
    bool m_allStories = false;
    bool m_chosen = false;
    ObjectList m_persons;

    // State of one export
    QHash<const BaseObject *, QString> m_personXrefs;
    QHash<const BaseObject *, QString> m_familyXrefs;
    QHash<const BaseObject *, QString> m_sourceXrefs;
    QHash<const BaseObject *, QString> m_repositoryXrefs;
    QHash<const BaseObject *, QString> m_mediaXrefs;
    ObjectList m_sourceOrder;
    ObjectList m_repositoryOrder;
    ObjectList m_mediaOrder;
    QHash<const BaseObject *, bool> m_livingCache;
    QSet<QString> m_usedMediaNames;
    QHash<QString, QString> m_copiedMedia; // file in the package → name in the media folder
    QHash<const BaseObject *, QString> m_placeForms;
    mutable QHash<QString, QString> m_placeKeyNames; // place key identifier -> FORM name
    mutable bool m_placeKeyNamesLoaded = false;
    QHash<QString, GedcomNode> m_dateLines; // date text → the DATE line written for it
    QHash<const BaseObject *, bool> m_untitledSources;
    Statistics m_statistics;

    // The shared note records of the imported file (GedcomKeptStructure), each written once
    // when something points at it.
    struct SharedNote {
        GedcomNode record;             // its text and what it held but citations
        BaseObject *citing = nullptr;  // a copy, whose citations the record has
        QString xref;                  // given out when first pointed at
    };
    void loadSharedNotes();
    // The shared note of which the note is an unchanged copy; -1: none.
    int sharedNoteOfCopy(const BaseObject *note) const;
    QString xrefForSharedNote(int index, BaseObject *copy);
    GedcomNode sharedNoteRecord(const SharedNote &shared);
    std::vector<SharedNote> m_sharedNotes;
    QHash<const BaseObject *, int> m_sharedNoteOfCopy;
    QHash<const BaseObject *, int> m_sharedNoteOfRecord;
    std::vector<int> m_sharedNotesPointedAt; // in the order of their xrefs
    int m_noteRecordCount = 0;
};
