/*
 * Gathers candidates for new media from files, web addresses, existing media and the pasteboard,
 * and later turns them into media related to a set of containers. entryForURL decides whether an
 * address is usable and as which entity, addURL adds title, date and preview, and appendEntry
 * drops duplicates and tells the delegates. addMediaToMediaContainers then runs makeMedia for each
 * entry inside one undo group and collects failures per entry; the entries stay in the list
 * afterwards. Pasteboard data goes through temporary files that teardown deletes, so media must be
 * made before it runs.
 */
#include "AddMediaController.h"

#include "core/database/DatabasesManager.h"
#include "core/media/GuardedPdfReader.h"
#include "core/media/MediaDuration.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/SortableDate.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPainter>

namespace {

const QString PdfType = QStringLiteral("application/pdf");
const QString UriListType = QStringLiteral("text/uri-list");

// Compares cleaned absolute paths as text. The added slash keeps a sibling whose name merely
// begins like the temporary folder's, such as "temp2" beside "temp", from counting as inside.
bool isInsideTemporaryFolder(const QString &path)
{
    const QString temp = DatabasesManager::pathToArborloreTempFolder();
    if (temp.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(temp).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(folder);
}

// Lets the decoder scale while reading, so a large picture need not be held in full size first
// where the format supports that. Pictures within PreviewSize are not enlarged, and a format that
// can't tell its size up front is read unscaled. A failed read gives a null image, which
// previewForFile replaces with an icon.
QImage scaledPicturePreview(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid()) {
        // size() gives the dimensions as stored, before the turn from the picture's metadata. The
        // Rotate90 bit is also set for 270° and for the mirrored quarter turns, so this one test
        // covers each case where width and height swap.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        if (size.width() > AddMediaController::PreviewSize
            || size.height() > AddMediaController::PreviewSize) {
            QSize scaled = size.scaled(AddMediaController::PreviewSize,
                                       AddMediaController::PreviewSize, Qt::KeepAspectRatio);
            // The scaled size applies before the turn, so it has to go back to the stored
            // orientation. If PreviewSize were 200, a stored 4000 x 3000 picture with a quarter
            // turn would be seen as 3000 x 4000, fit as 150 x 200 and be requested as 200 x 150.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            // A very long strip can round down to a side of 0, which is no valid size; at least
            // one pixel is kept.
            reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
        }
    }
    return reader.read();
}

// An unreadable document still gets a picture: a tile showing the reason, which is also written to
// unreadableNote. That pointer must not be null.
QImage pdfPreview(const QString &path, QString *unreadableNote)
{
    GuardedPdfReader::Check check;
    const QImage image = GuardedPdfReader::renderFirstPage(
        path, QSize(AddMediaController::PreviewSize, AddMediaController::PreviewSize),
        Qt::KeepAspectRatio, GuardedPdfReader::FirstPageTimeoutMilliseconds, &check);
    if (check.isReadable)
        return image;
    *unreadableNote = check.failure;
    return AddMediaController::previewTileForUnreadableDocument(check.failure);
}

QImage iconPreview(const QString &entityName)
{
    return AddMediaController::previewTileForMediaEntityName(entityName);
}

// Audio, video, web addresses and pictures that fail to decode end with the entity's icon, so the
// preview does not depend on a decoder succeeding. Only the PDF branch can write to
// unreadableNote.
QImage previewForFile(const QString &entityName, const QString &path, QString *unreadableNote)
{
    QImage image;
    if (entityName == u"MediaPicture")
        image = scaledPicturePreview(path);
    else if (entityName == u"MediaPDF")
        image = pdfPreview(path, unreadableNote);
    return image.isNull() ? iconPreview(entityName) : image;
}

} // namespace

QImage AddMediaController::previewTileForMediaEntityName(const QString &entityName)
{
    QImage tile(128, 128, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(232, 232, 232));
    // The icon's name is the entity name plus "Icon", so "MediaPDF" looks up "MediaPDFIcon". If
    // there is no such image, the plain grey tile is returned.
    QImage icon = ImageCatalog::imageNamed(entityName + QStringLiteral("Icon"), QSize(64, 64))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!icon.isNull()) {
        QPainter tint(&icon);
        // SourceIn keeps the icon's transparency and replaces its colour, so the fill tints only
        // the drawn shape. The conversion above provides the alpha channel this needs, and the
        // painter is ended before the icon itself is drawn.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(icon.rect(), QColor(110, 110, 110));
        tint.end();
        QPainter(&tile).drawImage(QPoint((128 - icon.width()) / 2, (128 - icon.height()) / 2), icon);
    }
    return tile;
}

// The layout is stacked in fixed pixels: a 64 pixel icon from 14 to 78, the bar whose round end
// reaches 84 + 4 = 88, then the note from 92. The note's box is Side - 96 high, which leaves 4
// pixels at the bottom, so PreviewSize has to stay well above 96.
QImage AddMediaController::previewTileForUnreadableDocument(const QString &note)
{
    constexpr int Side = PreviewSize;
    QImage tile(Side, Side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(232, 232, 232));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage icon = ImageCatalog::imageNamed(QStringLiteral("MediaPDFIcon"), QSize(64, 64))
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!icon.isNull()) {
        // Tinting works on a copy with its own painter, because the tile's painter is already
        // active and the two must not share an image.
        QImage tinted = icon;
        QPainter tint(&tinted);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), QColor(110, 110, 110));
        tint.end();
        painter.drawImage(QPoint((Side - tinted.width()) / 2, 14), tinted);
    }
    // A red bar across the document, and under it why.
    painter.setPen(QPen(QColor(190, 40, 30), 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(Side / 2 - 40, 84), QPointF(Side / 2 + 40, 14));
    QFont font = painter.font();
    font.setPixelSize(27);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRect(8, 92, Side - 16, Side - 96), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     note);
    return tile;
}

// Falls back from the proposed title to the file name and then to the whole address, so that a
// failure reported for this entry still has a name.
QString AddMediaControllerEntry::displayName() const
{
    if (!m_proposedTitle.isEmpty())
        return m_proposedTitle;
    if (m_url.isLocalFile())
        return QFileInfo(m_url.toLocalFile()).fileName();
    return m_url.toString();
}

// The package controller may be null: entryForURL then refuses every address and
// addMediaToMediaContainers returns an empty list.
AddMediaController::AddMediaController(CoreDataPackageController *packageController)
    : m_packageController(packageController)
{
}

AddMediaController::~AddMediaController()
{
    teardown();
}

// May be called early and again by the destructor; the flag makes the second call do nothing. Only
// files listed in m_ownTemporaryFiles are deleted, so files the user added by address stay where
// they are.
void AddMediaController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_delegates.clear();
    m_entries.clear();
    for (const QString &path : std::as_const(m_ownTemporaryFiles))
        QFile::remove(path);
    m_ownTemporaryFiles.clear();
}

// Returns the entity a file would become, or an empty string when it is missing, unreadable, empty
// or of an unsupported kind. Content decides before the name: a plain text file renamed to .mp3 is
// recognised as text and refused. makeMedia calls this again before storing the file.
QString AddMediaController::mediaEntityNameForFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() == 0)
        return {};
    const QMimeDatabase mimes;
    QMimeType type = mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // Has to come before the image test, since the SVG type also starts with "image/".
    if (type.inherits(QStringLiteral("image/svg+xml")))
        return {}; // drawings with scripts and links are no pictures of the tree
    // A known image type is not enough; one of the installed Qt image readers must also accept the
    // file.
    if (type.name().startsWith(u"image/"))
        return QImageReader(path).canRead() ? QStringLiteral("MediaPicture") : QString();
    if (type.inherits(PdfType))
        return QStringLiteral("MediaPDF");
    // The default type means the content was not recognised. Since only audio and video names are
    // accepted here, unknown bytes named .jpg or .pdf are still refused.
    if (type.isDefault()) {
        // Sound and video containers are not all told by their first bytes (MPEG audio
        // without a tag, some transport streams): there, and only there, the name decides.
        const QMimeType byName = mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        if (byName.name().startsWith(u"audio/") || byName.name().startsWith(u"video/"))
            type = byName;
    }
    if (type.name().startsWith(u"audio/"))
        return QStringLiteral("MediaAudio");
    if (type.name().startsWith(u"video/"))
        return QStringLiteral("MediaVideo");
    return {};
}

// Builds an entry without adding it, so canAddMediaWithURL can use it as a trial run. Addresses
// are brought to one form here, an absolute path, a validated web address or the context's own id,
// because appendEntry finds duplicates by comparing them.
AddMediaControllerEntryPointer AddMediaController::entryForURL(const QUrl &url) const
{
    if (!url.isValid() || !m_packageController)
        return nullptr;
    auto entry = std::make_shared<AddMediaControllerEntry>();
    const QString scheme = url.scheme().toLower();
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        entry->m_entityName = mediaEntityNameForFile(path);
        if (entry->m_entityName.isEmpty())
            return nullptr;
        entry->m_url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        return entry;
    }
    if (scheme == u"http" || scheme == u"https") {
        const QString valid = BaseMedia::validateWebSiteURLFromString(url.toString());
        if (valid.isEmpty())
            return nullptr;
        entry->m_url = QUrl(valid);
        entry->m_entityName = QStringLiteral("MediaURL");
        return entry;
    }
    // An existing medium is kept by its id and not by pointer, so makeMedia can look it up again
    // and notice if it has been deleted since.
    if (scheme == u"alr") {
        ManagedObjectContext *context = m_packageController->managedObjectContext();
        BaseObject *object = context ? context->objectForID(url.toString()) : nullptr;
        if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("BaseMedia")))
            return nullptr;
        entry->m_url = QUrl(context->idForObject(object));
        entry->m_entityName = object->entityName();
        return entry;
    }
    return nullptr;
}

bool AddMediaController::canAddMediaWithURL(const QUrl &url) const
{
    return entryForURL(url) != nullptr;
}

bool AddMediaController::addURL(const QUrl &url, const QString &proposedTitle)
{
    return addURL(url, proposedTitle, QString());
}

// Returns false both for an unusable address and for a duplicate. Title and date lose surrounding
// and repeated white space. With no title given, existing media propose their description and
// files outside the temporary folder their name without the last suffix, so "farm.1920.jpg"
// proposes "farm.1920"; web addresses stay untitled.
bool AddMediaController::addURL(const QUrl &url, const QString &proposedTitle,
                                const QString &proposedDate)
{
    AddMediaControllerEntryPointer entry = entryForURL(url);
    if (!entry)
        return false;
    entry->m_proposedTitle = proposedTitle.simplified();
    entry->m_proposedDate = proposedDate.simplified();
    if (entry->isExistingMedia()) {
        // The cast relies on entryForURL, which has just resolved this id and checked that the
        // object is a BaseMedia.
        auto *media = static_cast<BaseMedia *>(
            m_packageController->managedObjectContext()->objectForID(entry->m_url.toString()));
        const QString file = media->mediaFilePath();
        entry->m_previewImage = file.isEmpty()
                                    ? iconPreview(entry->m_entityName)
                                    : previewForFile(entry->m_entityName, file,
                                                     &entry->m_unreadableNote);
        if (entry->m_proposedTitle.isEmpty())
            entry->m_proposedTitle = media->objectDescription();
    } else if (entry->m_url.isLocalFile()) {
        const QString path = entry->m_url.toLocalFile();
        entry->m_previewImage = previewForFile(entry->m_entityName, path, &entry->m_unreadableNote);
        // Files the program wrote itself have made-up names; the user's own files keep theirs
        // as the proposed title.
        if (entry->m_proposedTitle.isEmpty() && !isInsideTemporaryFolder(path))
            entry->m_proposedTitle = QFileInfo(path).completeBaseName();
    } else {
        entry->m_previewImage = iconPreview(entry->m_entityName);
    }
    return appendEntry(std::move(entry));
}

// A duplicate leaves the list as it is and sends no notice. Otherwise the delegates are told after
// the append, so they already see the new entry.
bool AddMediaController::appendEntry(AddMediaControllerEntryPointer entry)
{
    // The same medium, file or address twice would make two media of one thing.
    for (const AddMediaControllerEntryPointer &existing : std::as_const(m_entries))
        if (existing->m_url == entry->m_url)
            return false;
    m_entries.append(std::move(entry));
    notifyDelegates();
    return true;
}

// Matches by identity; an unknown pointer changes nothing and sends no notice. Removing may
// destroy the entry, so the loop returns at once and the caller should not use the pointer
// afterwards. A temporary file behind the entry stays until teardown.
void AddMediaController::removeEntry(const AddMediaControllerEntry *entry)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).get() == entry) {
            m_entries.removeAt(i);
            notifyDelegates();
            return;
        }
    }
}

void AddMediaController::notifyDelegates()
{
    m_delegates.forEach([this](AddMediaControllerDelegate *d) { d->addMediaControllerDidChangeEntries(this); });
}

// Offers addresses, PDF data and raw image data, plus the formats Qt can read here. SVG is taken
// out to agree with mediaEntityNameForFile, which refuses it.
QStringList AddMediaController::supportedDragTypesForNSView()
{
    QStringList types{UriListType, PdfType, QStringLiteral("application/x-qt-image")};
    for (const QByteArray &type : QImageReader::supportedMimeTypes())
        if (type != "image/svg+xml")
            types.append(QString::fromLatin1(type));
    types.removeDuplicates();
    return types;
}

// Lists only local files; a web address that can't be added is not reported here.
QStringList AddMediaController::refusedFilesOnPasteboard(const QMimeData *pasteboard) const
{
    QStringList refused;
    if (pasteboard && pasteboard->hasUrls())
        for (const QUrl &url : pasteboard->urls())
            if (url.isLocalFile() && !canAddMediaWithURL(url))
                refused.append(url.toLocalFile());
    return refused;
}

// One usable address is enough, even among refused ones. For image and PDF data only the presence
// of the format is checked, so adding can still fail when the data turns out empty or damaged.
bool AddMediaController::canAddMediaFromPastebord(const QMimeData *pasteboard) const
{
    if (!pasteboard)
        return false;
    if (pasteboard->hasUrls())
        for (const QUrl &url : pasteboard->urls())
            if (canAddMediaWithURL(url))
                return true;
    return pasteboard->hasImage() || pasteboard->hasFormat(PdfType);
}

bool AddMediaController::addFromPasteboardToAddMediaControllerEntries(const QMimeData *pasteboard)
{
    if (!pasteboard)
        return false;
    bool added = false;
    // addURL stands on the left of the ||, so it runs for each address even after one has
    // succeeded; the other way round, the rest would be skipped.
    if (pasteboard->hasUrls())
        for (const QUrl &url : pasteboard->urls())
            added = addURL(url, QString()) || added;
    if (added)
        return true;
    // Raw data is used only when no address was added, since a pasteboard often carries the same
    // item in several forms. The image is encoded as PNG so that it can take the same route as a
    // file.
    if (pasteboard->hasImage()) {
        const QImage image = qvariant_cast<QImage>(pasteboard->imageData());
        QByteArray png;
        QBuffer buffer(&png);
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            added = addTemporaryFileWithData(png, QStringLiteral("png"));
    }
    if (!added && pasteboard->hasFormat(PdfType))
        added = addTemporaryFileWithData(pasteboard->data(PdfType), QStringLiteral("pdf"));
    return added;
}

// The written file passes the same checks as one chosen by the user. If addURL refuses it, it is
// deleted at once; otherwise it is remembered for teardown.
bool AddMediaController::addTemporaryFileWithData(const QByteArray &data, const QString &suffix)
{
    if (data.isEmpty())
        return false;
    const QString path = DatabasesManager::createTemporaryFileForData(data, suffix);
    if (path.isEmpty())
        return false;
    if (!addURL(QUrl::fromLocalFile(path), QString())) {
        QFile::remove(path);
        return false;
    }
    m_ownTemporaryFiles.append(path);
    return true;
}

// Returns a new or existing medium, or null with the reason in failure, which must not be null. It
// relies on addMediaToMediaContainers for a valid context, the read-only check and the open undo
// group.
BaseMedia *AddMediaController::makeMedia(const AddMediaControllerEntry &entry, QString *failure)
{
    ManagedObjectContext *context = m_packageController->managedObjectContext();
    if (entry.isExistingMedia()) {
        BaseObject *object = context->objectForID(entry.m_url.toString());
        if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("BaseMedia"))) {
            *failure = L10n::core(QStringLiteral("_AddMediaController_MediaNoLongerExists"),
                                  QStringLiteral("CoreCommon"));
            return nullptr;
        }
        return static_cast<BaseMedia *>(object);
    }
    if (entry.m_entityName == u"MediaURL") {
        auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaURL"));
        media->setValue(QStringLiteral("url"), entry.m_url.toString());
        media->setValue(QStringLiteral("title"), entry.m_proposedTitle);
        return media;
    }

    const QString source = entry.filePath();
    // The content may have changed since the candidate was added.
    if (mediaEntityNameForFile(source) != entry.m_entityName) {
        *failure = L10n::core(QStringLiteral("_AddMediaController_FileNotReadable"),
                              QStringLiteral("CoreCommon"));
        return nullptr;
    }
    // The file is stored before the object is inserted, so a file that can't be stored leaves no
    // medium without content behind.
    Error error;
    const QString name = m_packageController->addMediaFileFromPath(source, &error);
    if (name.isEmpty()) {
        *failure = error.localizedDescription();
        return nullptr;
    }
    auto *media = context->insertNew<BaseMedia>(entry.m_entityName);
    media->setValue(QStringLiteral("fileName"), name);
    // Temporary files have made-up names, so only files from elsewhere record their original name.
    if (!isInsideTemporaryFolder(source))
        media->setValue(QStringLiteral("originalFileName"), QFileInfo(source).fileName());
    media->setValue(QStringLiteral("title"), entry.m_proposedTitle);
    // The text is kept even when it can't be read as a day; the sorting date is set only when it
    // can.
    if (!entry.m_proposedDate.isEmpty()) {
        media->setValue(QStringLiteral("date"), entry.m_proposedDate);
        const QDate day = SortableDate::fromText(entry.m_proposedDate);
        if (day.isValid())
            media->setValue(QStringLiteral("dateForSorting"), day);
    }
    const QString stored = media->mediaFilePath();
    if (entry.m_entityName == u"MediaPicture") {
        QImageReader reader(stored);
        // Width and height are saved as the picture is seen: a stored 4000 x 3000 picture with a
        // quarter turn gets pixelWidth 3000 and pixelHeight 4000. If the size is unknown, neither
        // value is set.
        QSize size = reader.size();
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        if (size.isValid()) {
            media->setValue(QStringLiteral("pixelWidth"), size.width());
            media->setValue(QStringLiteral("pixelHeight"), size.height());
        }
    } else if (entry.m_entityName == u"MediaPDF") {
        media->setValue(QStringLiteral("pageCount"), GuardedPdfReader::checkFile(stored).pageCount);
    } else if (const double seconds = MediaDuration::secondsOfFile(stored); seconds > 0) {
        // Reached only for a positive length, so a recording whose length can't be found gets no
        // duration instead of 0.
        media->setValue(QStringLiteral("duration"), seconds);
    }
    return media;
}

// Returns the media in entry order, including existing ones that were already related, while
// allAddedMediaRelations receives only relations created by this call. Both that list and
// m_failures are emptied first, so they describe the latest call alone.
QList<BaseMedia *> AddMediaController::addMediaToMediaContainers(
    const ObjectList &mediaContainers, QList<MediaRelation *> *allAddedMediaRelations)
{
    m_failures.clear();
    if (allAddedMediaRelations)
        allAddedMediaRelations->clear();
    ManagedObjectContext *context = m_packageController ? m_packageController->managedObjectContext()
                                                        : nullptr;
    ObjectList containers;
    // Null and deleted containers and those of another context are passed over. If none is left,
    // the call ends with an empty list and no failures.
    for (BaseObject *container : mediaContainers)
        if (container && !container->isDeleted() && container->managedObjectContext() == context)
            containers.push_back(container);
    if (!context || containers.empty() || m_entries.isEmpty())
        return {};
    if (context->isReadOnly() || m_packageController->isInReadOnlyMode()) {
        for (const AddMediaControllerEntryPointer &entry : std::as_const(m_entries))
            m_failures.append({entry->displayName(),
                               L10n::core(QStringLiteral("_AddMediaController_DatabaseIsReadOnly"),
                                          QStringLiteral("CoreCommon"))});
        return {};
    }

    QList<BaseMedia *> media;
    // One group lets a single undo take back the whole addition. The loop skips failed entries
    // with continue and does not return early, because endUndoGrouping has to be reached to match
    // this call.
    context->beginUndoGrouping(
        L10n::core(QStringLiteral("_AddMediaController_UndoActionName"), QStringLiteral("CoreCommon")));
    for (const AddMediaControllerEntryPointer &entry : std::as_const(m_entries)) {
        QString failure;
        BaseMedia *medium = makeMedia(*entry, &failure);
        if (!medium) {
            m_failures.append({entry->displayName(), failure});
            continue;
        }
        // Should two entries resolve to the same medium, it is listed and related once.
        if (media.contains(medium))
            continue;
        media.append(medium);
        for (BaseObject *container : containers) {
            // An existing medium may already belong to this container; a second relation would
            // show it there twice.
            const bool related = std::any_of(
                container->mediaRelations().begin(), container->mediaRelations().end(),
                [medium](BaseObject *relation) {
                    return static_cast<MediaRelation *>(relation)->baseMedia() == medium;
                });
            if (related)
                continue;
            MediaRelation *relation = MediaRelation::createMediaRelation(container, medium);
            if (relation && allAddedMediaRelations)
                allAddedMediaRelations->append(relation);
        }
    }
    context->endUndoGrouping();
    return media;
}
