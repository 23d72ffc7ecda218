/*
 * Works on one memory at a time, in one of two modes: with a memory ID it loads, saves, downloads
 * or deletes that memory, and without one it offers a local picture for upload. The title, date
 * and description being edited are kept apart from m_memory, the last known state on the service,
 * and comparing the two tells whether there is something to save. Each request takes a new
 * m_generation, and an answer with an older number is ignored. A finished upload switches the
 * handler to the first mode by setting the ID and loading.
 */
#include "FamilySearchMemoryHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchJsonRequest.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
#include "core/media/GuardedPdfReader.h"
#include "core/media/RasterImageReader.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/SortableDate.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrlQuery>

namespace {

// Looks up a text in the CoreFamilySearch table; texts from other tables call L10n directly.
QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchMemoryHandler::FamilySearchMemoryHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchMemoryHandler::setAlrMediaContainer(Person *person)
{
    m_container = person;
}

// Gives null once the person is deleted, so callers test the result each time instead of keeping
// it across a request.
Person *FamilySearchMemoryHandler::alrMediaContainer() const
{
    return m_container && !m_container->isDeleted() ? static_cast<Person *>(m_container) : nullptr;
}

void FamilySearchMemoryHandler::setAlrMediaRelation(MediaRelation *relation)
{
    m_relation = relation;
}

MediaRelation *FamilySearchMemoryHandler::alrMediaRelation() const
{
    return m_relation && !m_relation->isDeleted() ? static_cast<MediaRelation *>(m_relation) : nullptr;
}

// Starting again replaces unsaved edits, since both the loaded memory and the local medium
// overwrite the title, date and description.
void FamilySearchMemoryHandler::start()
{
    if (isBusy())
        return;
    if (!m_memoryID.isEmpty()) {
        load();
        return;
    }
    // A local picture to upload: its own texts to begin with.
    if (MediaRelation *relation = alrMediaRelation()) {
        if (auto *medium = static_cast<BaseMedia *>(relation->baseMedia())) {
            m_title = medium->title();
            m_date = medium->value(QStringLiteral("date")).toString();
            m_description = medium->value(QStringLiteral("mediaDescription")).toString();
        }
    }
    setState(StateFinished);
}

void FamilySearchMemoryHandler::stop()
{
    // An answer still on its way then no longer matches, so it changes no state and its completion
    // handler is not called.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchMemoryHandler::load()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // Without a token the handler finishes without an error and m_loaded stays as it was, so a
    // memory that was never loaded offers no saving, download or deletion.
    if (!manager->hasValidAccessToken()) {
        setState(StateFinished);
        return;
    }
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchMemoryHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::Memory, m_memoryID), FamilySearchRoutes::JsonMediaType,
                              [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        const QList<FamilySearchMemory> memories = FamilySearchMemory::listFromJson(QJsonDocument::fromJson(response.body).object());
        // A successful answer without a usable memory is reported like a failed request, since
        // there is nothing to show.
        if (memories.isEmpty()) {
            self->reportError(FamilySearchTransport::errorFor(FamilySearchTransport::HttpError));
            return;
        }
        self->applyMemory(memories.first());
        self->setState(StateFinished);
    });
}

// Keeps the memory twice: m_memory as the reference for later comparison, and the three texts as
// the copies the user edits. The ID is taken from the answer, so later requests use the one the
// service gave.
void FamilySearchMemoryHandler::applyMemory(const FamilySearchMemory &memory)
{
    m_memory = memory;
    m_memoryID = memory.familySearchID;
    m_loaded = true;
    m_title = memory.title;
    m_date = memory.date;
    m_description = memory.description;
}

bool FamilySearchMemoryHandler::isEditable() const
{
    return isUploadable() || (m_loaded && m_memory.editable);
}

// The empty memory ID is what marks a picture as not yet uploaded, so this turns false as soon as
// an upload has set the ID. The person's ID is needed for the upload address.
bool FamilySearchMemoryHandler::isUploadable() const
{
    return m_memoryID.isEmpty() && alrMediaRelation() && !m_personID.isEmpty();
}

// With the loaded title "Farm", typing "Old farm" makes this true, and typing "Farm" again makes
// it false.
bool FamilySearchMemoryHandler::isSaveableOnFamilySearch() const
{
    if (!m_loaded || !m_memory.editable)
        return false;
    return m_title != m_memory.title || m_date != m_memory.date || m_description != m_memory.description;
}

// Needs a person to attach the medium to and a database that can be written. It turns false after
// a successful download, because the new medium carries the memory's ID.
bool FamilySearchMemoryHandler::isDownloadable() const
{
    FamilySearchDocumentManager *manager = documentManager();
    return m_loaded && m_memory.isDownloadable() && alrMediaContainer() && manager && !manager->isReadOnly()
           && !FamilySearchMemory::isPresentLocallyForPerson(m_memoryID, alrMediaContainer());
}

bool FamilySearchMemoryHandler::isDeletable() const
{
    return m_loaded && m_memory.editable;
}

// Gets the user's agreement before anything is sent, then leaves the work to upload(). The
// agreement is kept in the document manager, so once accepted it is not asked for again while the
// manager reports it.
void FamilySearchMemoryHandler::uploadLocalMediaToFamilySearchWithCompletionHandler(std::function<void(bool)> completionHandler)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !isUploadable() || isBusy()) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    if (manager->memoriesAgreementAccepted()) {
        upload(std::move(completionHandler));
        return;
    }
    FamilySearchMemoryHandlerDelegate *asked = nullptr;
    forEachDelegateOf<FamilySearchMemoryHandlerDelegate>([&asked](FamilySearchMemoryHandlerDelegate *d) {
        // Only the first delegate is asked; asking several could start the same upload more than
        // once.
        if (!asked)
            asked = d;
    });
    if (!asked) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    QPointer<FamilySearchMemoryHandler> self(this);
    asked->familySearchHandlerWantsUserToReviewMemoriesAggreement(this, [self, completionHandler](bool accepted) {
        // The user may take a while to answer, and the handler or its document manager can be gone
        // by then.
        if (!self || !accepted || !self->documentManager()) {
            if (completionHandler)
                completionHandler(false);
            return;
        }
        self->documentManager()->setMemoriesAgreementAccepted(true);
        self->upload(completionHandler);
    });
}

// Sends the file as the request body and its texts in the address. The person, the texts and the
// file are read when this runs, so edits made while the agreement was open are included.
void FamilySearchMemoryHandler::upload(std::function<void(bool)> completionHandler)
{
    FamilySearchDocumentManager *manager = documentManager();
    MediaRelation *relation = alrMediaRelation();
    auto *medium = relation ? static_cast<BaseMedia *>(relation->baseMedia()) : nullptr;
    QFile file(medium ? medium->mediaFilePath() : QString());
    // The size is checked before the file is opened, so at most 15 MiB (15728640 bytes) is read
    // into memory. A missing medium leads to an empty path, and all of these cases show the same
    // message.
    if (!manager || !medium || file.size() > MaximumUploadBytes || !file.open(QIODevice::ReadOnly)) {
        reportError(Error(FamilySearchTransport::ErrorDomain, FamilySearchTransport::TooLargeError,
                          text("_FamilySearchMemory_CannotUpload")));
        if (completionHandler)
            completionHandler(false);
        return;
    }
    FamilySearchTransport::Request request;
    request.method = "POST";
    QUrlQuery query;
    // The title is sent even when empty, while an empty date or description is left out.
    query.addQueryItem(QStringLiteral("title"), m_title);
    if (!m_date.isEmpty())
        query.addQueryItem(QStringLiteral("date"), m_date);
    if (!m_description.isEmpty())
        query.addQueryItem(QStringLiteral("description"), m_description);
    // The encoded form keeps the address plain ASCII: an "å" in the title travels as "%C3%A5".
    request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::PersonMemories, m_personID) + QLatin1Char('?')
                       + query.toString(QUrl::FullyEncoded));
    request.accept = FamilySearchRoutes::JsonMediaType;
    request.body = file.readAll();
    // The type is determined from both the file name and the content.
    request.contentType = QMimeDatabase().mimeTypeForFileNameAndData(file.fileName(), request.body).name().toLatin1();
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchMemoryHandler> self(this);
    manager->transport()->send(request, [self, generation, completionHandler](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            if (completionHandler)
                completionHandler(false);
            return;
        }
        const QString id = QJsonDocument::fromJson(response.body).object().value(QStringLiteral("id")).toString().left(64);
        // Without an ID the new memory could not be loaded or edited afterwards, so this counts as
        // a failure although the request succeeded.
        if (id.isEmpty()) {
            self->reportError(FamilySearchTransport::errorFor(FamilySearchTransport::HttpError));
            if (completionHandler)
                completionHandler(false);
            return;
        }
        // The memory is on the service now: it is shown as that memory from here on.
        self->m_memoryID = id;
        // The local picture is done with; from here the texts come from the service and not from
        // the medium.
        self->m_relation = nullptr;
        self->setState(StateIdle);
        // This takes a new generation and fetches the memory's fields. The completion below
        // reports that the upload succeeded, not that this load has ended.
        self->load();
        if (completionHandler)
            completionHandler(true);
    });
}

// The completion handler carries no result: it is called after success, after an error and when
// nothing could be sent, and the outcome shows in the handler's state.
void FamilySearchMemoryHandler::updateFamilySearchMemoryOnFamilySearchWithCompletionHandler(std::function<void()> completionHandler)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !isSaveableOnFamilySearch() || isBusy()) {
        if (completionHandler)
            completionHandler();
        return;
    }
    // All three texts are sent, including those that did not change.
    const FamilySearchTransport::Request request = familySearchJsonRequest(
        "POST", FamilySearchRoutes::path(FamilySearchRoutes::Memory, m_memoryID),
        QJsonObject{{QStringLiteral("title"), m_title}, {QStringLiteral("date"), m_date},
                    {QStringLiteral("description"), m_description}});
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchMemoryHandler> self(this);
    manager->transport()->send(request, [self, generation, completionHandler](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
        } else {
            // Updating the reference makes isSaveableOnFamilySearch() false until the next edit.
            // After an error the reference keeps the old texts, so saving can be tried again.
            self->m_memory.title = self->m_title;
            self->m_memory.date = self->m_date;
            self->m_memory.description = self->m_description;
            self->setState(StateFinished);
        }
        if (completionHandler)
            completionHandler();
    });
}

// Two empty strings tell the completion handler that there is no message to show, either because
// the download was refused or because reportError() has already dealt with the error.
void FamilySearchMemoryHandler::downloadFamilySearchMemoryIntoLocalALRDatabaseWithCompletionHandler(
    std::function<void(const QString &, const QString &)> completionHandler)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !isDownloadable() || isBusy()) {
        if (completionHandler)
            completionHandler(QString(), QString());
        return;
    }
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchMemoryHandler> self(this);
    manager->transport()->get(m_memory.artifactLink, "*/*", [self, generation, completionHandler](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            if (completionHandler)
                completionHandler(QString(), QString());
            return;
        }
        FamilySearchDocumentManager *manager = self->documentManager();
        // The person is looked up again because it can be deleted while the file is loading;
        // nothing is inserted in that case.
        Person *person = self->alrMediaContainer();
        ManagedObjectContext *context = manager ? manager->managedObjectContext() : nullptr;
        QString failure;
        BaseMedia *medium = nullptr;
        if (context && person) {
            // The medium, its values and its relation form one group, so a single undo takes back
            // the whole download.
            context->beginUndoGrouping(text("_FamilySearchMemory_DownloadUndoName"));
            medium = addDownloadedMemoryToPerson(manager->packageController(), person, self->m_memory, response.body, &failure);
            context->endUndoGrouping();
            context->closeUndoGroup();
        }
        // The request itself is over even when storing the content fails; such a failure reaches
        // the user through the completion handler's message and not through reportError().
        self->setState(StateFinished);
        if (!completionHandler)
            return;
        if (!medium) {
            completionHandler(text("_FamilySearchMemory_DownloadFailedMessage"), failure);
            return;
        }
        completionHandler(text("_FamilySearchMemory_DownloadedMessage"),
                          text("_FamilySearchMemory_DownloadedInformative").arg(self->m_memory.titleToDisplay(), person->fullName()));
    });
}

// Asks first and sends the request from the answer to the question. The generation is raised only
// after the user agrees, so a declined question leaves the handler unchanged.
void FamilySearchMemoryHandler::deleteFamilySearchMemoryOnFamilySearchWithCompletionHandler(std::function<void(bool)> completionHandler)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !isDeletable() || isBusy()) {
        if (completionHandler)
            completionHandler(false);
        return;
    }
    Question question(text("_FamilySearchMemory_DeleteQuestion").arg(m_memory.titleToDisplay()),
                      text("_FamilySearchMemory_DeleteInformative"));
    question.setOkButtonTitle(text("_FamilySearchMemory_DeleteButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    question.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("FamilySearchDeleteMemory"));
    QPointer<FamilySearchMemoryHandler> self(this);
    auto proceed = [self, completionHandler](int answer) {
        if (!self || answer != Question::OKAnswer || !self->documentManager()) {
            if (completionHandler)
                completionHandler(false);
            return;
        }
        const FamilySearchTransport::Request request =
            familySearchJsonRequest("DELETE", FamilySearchRoutes::path(FamilySearchRoutes::Memory, self->m_memoryID));
        const quint64 generation = ++self->m_generation;
        self->setState(StateWorking);
        self->documentManager()->transport()->send(request, [self, generation, completionHandler](const FamilySearchResponse &response) {
            if (!self || generation != self->m_generation)
                return;
            if (!response.isSuccess()) {
                self->reportError(response.error);
                if (completionHandler)
                    completionHandler(false);
                return;
            }
            // Editing, saving, downloading and deleting all depend on this flag, so clearing it
            // withdraws them together. The ID stays set, which keeps the handler from offering an
            // upload.
            self->m_loaded = false;
            self->setState(StateFinished);
            if (completionHandler)
                completionHandler(true);
        });
    };
    bool asked = false;
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        // One delegate puts the question, as with the agreement, so that the deletion cannot be
        // sent twice.
        if (!asked) {
            asked = true;
            d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, proceed);
        }
    });
    // With nobody to ask, nothing is deleted.
    if (!asked && completionHandler)
        completionHandler(false);
}

// Checks everything before it writes: the content is examined first, then the file is stored, and
// the medium is inserted last. A refusal therefore returns null without having inserted anything,
// with the reason in failure when the caller passed one.
BaseMedia *FamilySearchMemoryHandler::addDownloadedMemoryToPerson(CoreDataPackageController *packageController, Person *person,
                                                                  const FamilySearchMemory &memory, const QByteArray &data,
                                                                  QString *failure)
{
    ManagedObjectContext *context = person ? person->managedObjectContext() : nullptr;
    if (!packageController || !context || data.isEmpty() || context->isReadOnly()) {
        if (failure)
            *failure = text("_FamilySearchMemory_CannotStore");
        return nullptr;
    }
    // Checked here as well as in isDownloadable(), because the same memory can have been added
    // while the download ran, and this static method can be called without a handler.
    if (FamilySearchMemory::isPresentLocallyForPerson(memory.familySearchID, person)) {
        if (failure)
            *failure = text("_FamilySearchMemory_AlreadyPresent");
        return nullptr;
    }
    // Only raster pictures and PDF documents that pass their check are kept; the name follows
    // the content, not the service.
    QString entity;
    // Taken from the detected content: data starting with "%PDF-" becomes "pdf", and a JPEG
    // picture becomes "jpg".
    QString suffix;
    QSize pixels;
    int pages = 0;
    if (data.startsWith("%PDF-")) {
        const GuardedPdfReader::Check check = GuardedPdfReader::checkData(data);
        if (!check.isReadable) {
            if (failure)
                *failure = check.failure;
            return nullptr;
        }
        entity = QStringLiteral("MediaPDF");
        suffix = QStringLiteral("pdf");
        pages = check.pageCount;
    } else {
        RasterImageReader raster(data);
        // The limit is set before the reader is asked for anything about the picture.
        raster.reader().setAllocationLimit(MediaPicture::AllocationLimitMegabytes);
        pixels = raster.isValid() ? raster.reader().size() : QSize();
        // A picture without a usable size leaves the entity empty and is turned down below as
        // unknown content.
        if (pixels.isValid() && !pixels.isEmpty()) {
            entity = QStringLiteral("MediaPicture");
            suffix = QString::fromLatin1(raster.format());
            if (suffix == QLatin1String("jpeg"))
                suffix = QStringLiteral("jpg");
        }
    }
    if (entity.isEmpty()) {
        if (failure)
            *failure = text("_FamilySearchMemory_UnknownContent");
        return nullptr;
    }
    Error error;
    // The file comes before the object, so a failure here leaves no medium that points to a
    // missing file. The returned name is the one the medium must use.
    const QString name = packageController->addMediaFileWithData(data, suffix, &error);
    if (name.isEmpty()) {
        if (failure)
            *failure = error.localizedDescription();
        return nullptr;
    }
    auto *medium = context->insertNew<BaseMedia>(entity);
    medium->setValue(QStringLiteral("fileName"), name);
    // This name is what later identifies the medium as a copy of the memory; without it the same
    // memory could be downloaded repeatedly.
    medium->setValue(QStringLiteral("originalFileName"), FamilySearchMemory::originalFileNameForMemoryID(memory.familySearchID, suffix));
    medium->setValue(QStringLiteral("title"), memory.titleToDisplay());
    if (!memory.description.isEmpty())
        medium->setValue(QStringLiteral("mediaDescription"), memory.description);
    // The date stays as the service wrote it, and a sorting date is added only when the text can
    // be read as a valid day.
    if (!memory.date.isEmpty()) {
        medium->setValue(QStringLiteral("date"), memory.date);
        const QDate day = SortableDate::fromText(memory.date);
        if (day.isValid())
            medium->setValue(QStringLiteral("dateForSorting"), day);
    }
    if (entity == QLatin1String("MediaPicture")) {
        medium->setValue(QStringLiteral("pixelWidth"), pixels.width());
        medium->setValue(QStringLiteral("pixelHeight"), pixels.height());
    } else {
        medium->setValue(QStringLiteral("pageCount"), pages);
    }
    // isPresentLocallyForPerson() goes through the person's relations, so the medium is found only
    // once this one exists.
    MediaRelation::createMediaRelation(person, medium);
    // Done before returning, and so still inside the undo group that the caller has open.
    context->processPendingChanges();
    return medium;
}
