#pragma once

#include "core/model/BaseObject.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/DelegateList.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class AddMediaController;
class BaseMedia;
class CoreDataPackageController;
class MediaRelation;
class QMimeData;

class AddMediaControllerDelegate
{
public:
    virtual ~AddMediaControllerDelegate() = default;
    virtual void addMediaControllerDidChangeEntries(AddMediaController *controller) = 0;
};

// One candidate of an add-media session: what it will become and how it is previewed.
class AddMediaControllerEntry
{
public:
    QUrl url() const { return m_url; }
    QString proposedTitle() const { return m_proposedTitle; }
    QString proposedDate() const { return m_proposedDate; }
    // A small picture of the candidate (at most PreviewSize pixels wide and high), or a null
    // image.
    QImage previewImage() const { return m_previewImage; }
    // The media class the candidate becomes: "MediaPicture", "MediaPDF", "MediaVideo",
    // "MediaAudio" or "MediaURL" (for an existing medium, its class).
    QString mediaEntityName() const { return m_entityName; }
    // Whether the candidate names a medium of this database (which only gets new relations).
    bool isExistingMedia() const { return m_url.scheme() == QLatin1String("alr"); }
    // The local file, empty for web addresses and existing media.
    QString filePath() const { return m_url.isLocalFile() ? m_url.toLocalFile() : QString(); }
    // What a user calls the candidate: its title, else its file name or address.
    QString displayName() const;
    // Why the candidate's file cannot be shown (a PDF document that fails its check); empty
    // for one that can.
    QString unreadableNote() const { return m_unreadableNote; }

private:
    friend class AddMediaController;
    QUrl m_url;
    QString m_proposedTitle;
    QString m_proposedDate;
    QImage m_previewImage;
    QString m_entityName;
    QString m_unreadableNote;
};
using AddMediaControllerEntryPointer = std::shared_ptr<AddMediaControllerEntry>;

// Holds the candidates of an add-media sheet and turns them into media of the chosen objects.
//
// Candidates come as URLs: files whose content is a picture, a PDF document, a sound or a video
// (the content decides, not the name), http and https addresses, and "alr://" identifiers of
// media of this database. Drops and pastes bring file lists, picture data and PDF data.
// addMediaToMediaContainers copies every file into the package's media folder under a new name,
// makes the medium of the right class and the relations to the containers, all in one undo
// step; an existing medium gets only the relations it lacks. A candidate whose file cannot be
// read or written is left out and named in lastFailures(). Main thread only.
class AddMediaController
{
public:
    static constexpr int PreviewSize = 256;

    struct Failure
    {
        QString candidateName;
        QString reason;
    };

    explicit AddMediaController(CoreDataPackageController *packageController);
    ~AddMediaController();
    AddMediaController(const AddMediaController &) = delete;
    AddMediaController &operator=(const AddMediaController &) = delete;
    // Drops the entries and the delegates and removes the temporary files the controller wrote
    // itself (for dropped picture and PDF data). Safe twice.
    void teardown();

    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    void addDelegate(AddMediaControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(AddMediaControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }

    const QList<AddMediaControllerEntryPointer> &entriesToAdd() const { return m_entries; }
    void removeEntry(const AddMediaControllerEntry *entry);

    bool canAddMediaWithURL(const QUrl &url) const;
    // Adds an entry for an accepted URL; false (and nothing added) for any other.
    bool addURL(const QUrl &url, const QString &proposedTitle);
    bool addURL(const QUrl &url, const QString &proposedTitle, const QString &proposedDate);

    // The MIME types drops and pastes may bring.
    static QStringList supportedDragTypesForNSView();
    bool canAddMediaFromPastebord(const QMimeData *pasteboard) const;
    // The local files of the pasteboard that cannot be added (no picture, PDF, sound or video
    // this program reads), by path.
    QStringList refusedFilesOnPasteboard(const QMimeData *pasteboard) const;
    // File lists first; without any usable file, picture data and then PDF data, written into
    // the temporary folder. True when at least one entry was added.
    bool addFromPasteboardToAddMediaControllerEntries(const QMimeData *pasteboard);

    // Makes the media of all entries for every container. Answers the media (new and
    // existing ones that got relations) and hands back the relations made. In a read-only
    // database, or without containers, nothing is made. The entries stay; lastFailures()
    // names the candidates that could not be added and why.
    QList<BaseMedia *> addMediaToMediaContainers(const ObjectList &mediaContainers,
                                                 QList<MediaRelation *> *allAddedMediaRelations);
    const QList<Failure> &lastFailures() const { return m_failures; }

    // What a file's content is as a medium: one of the media class names, or empty.
    static QString mediaEntityNameForFile(const QString &path);
    // The picture that stands for a medium of the class without a picture of its own: the
    // kind's icon in grey on a light tile, readable in light and dark surroundings alike.
    static QImage previewTileForMediaEntityName(const QString &entityName);
    // The picture of a document that cannot be read: the document's icon struck through, with
    // the note under it. Main thread (it draws text).
    static QImage previewTileForUnreadableDocument(const QString &note);

private:
    AddMediaControllerEntryPointer entryForURL(const QUrl &url) const;
    bool appendEntry(AddMediaControllerEntryPointer entry);
    bool addTemporaryFileWithData(const QByteArray &data, const QString &suffix);
    BaseMedia *makeMedia(const AddMediaControllerEntry &entry, QString *failure);
    void notifyDelegates();

    QPointer<CoreDataPackageController> m_packageController;
    DelegateList<AddMediaControllerDelegate> m_delegates;
    QList<AddMediaControllerEntryPointer> m_entries;
    QList<Failure> m_failures;
    QStringList m_ownTemporaryFiles;
    bool m_tornDown = false;
};
