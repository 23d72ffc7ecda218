/*
 * Keeps two lists for one person, the citations in the local tree and the references on the
 * service, and carries changes between them. Local changes run inside an undo group, are processed
 * at once and then announced to the delegates. Changes on the service are asynchronous: a delegate
 * supplies a reason where one is needed, the request goes through the transport, and
 * finishChange() loads the list afresh instead of patching it. A generation counter, raised by
 * each load and by stop(), makes answers to older loads worthless. Callbacks hold the handler
 * through a QPointer because it may be gone when they run.
 */
#include "FamilySearchSourceReferencesHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchSourceBoxRequests.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "platform/L10n.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchSourceReferencesHandler::FamilySearchSourceReferencesHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

// Setting the same person again does nothing. A different one, or null, reloads both sides at once
// if the handler is running; otherwise the load waits for start().
void FamilySearchSourceReferencesHandler::setSourceContainer(Person *person)
{
    if (person == m_container)
        return;
    m_container = person;
    if (m_running)
        start();
}

// The local person's ID wins while that person exists, is not deleted and has one. In the other
// cases, including a local person not yet linked, the separately given ID is used, which may be
// empty.
QString FamilySearchSourceReferencesHandler::familySearchID() const
{
    if (m_container && !m_container->isDeleted() && !m_container->familySearchID().isEmpty())
        return m_container->familySearchID();
    return m_familySearchID;
}

// The ID is stored even when a local person is set, but familySearchID() prefers that person's own
// ID while there is one.
void FamilySearchSourceReferencesHandler::setFamilySearchIDIfNoLocalSourceContainer(const QString &familySearchID)
{
    if (familySearchID == m_familySearchID)
        return;
    m_familySearchID = familySearchID;
    if (m_running)
        start();
}

// Also serves as the restart after the person or ID changed. Calling it again is harmless to the
// lists, since the new load outdates the answer to the previous one.
void FamilySearchSourceReferencesHandler::start()
{
    m_running = true;
    reloadLocalSourceRelations();
    reloadFamilySearchSourceReferences();
}

void FamilySearchSourceReferencesHandler::stop()
{
    m_running = false;
    // Outdates a load still under way, so its answer neither fills the lists nor reaches the
    // delegates after the stop.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

// Built anew from the person on each call, without deleted citations; empty without a person or
// when the person is deleted.
QList<SourceRelation *> FamilySearchSourceReferencesHandler::localSourceRelations() const
{
    QList<SourceRelation *> relations;
    if (!m_container || m_container->isDeleted())
        return relations;
    for (BaseObject *object : m_container->sourceRelations())
        if (!object->isDeleted())
            relations << static_cast<SourceRelation *>(object);
    return relations;
}

// Holds no list of its own to refresh: localSourceRelations() reads the person directly, so
// reloading means sending the two notices around which delegates update their views.
void FamilySearchSourceReferencesHandler::reloadLocalSourceRelations()
{
    tell([this](FamilySearchSourceReferencesHandlerDelegate *d) {
        d->familySearchSourceReferencesHandlerWillUpdateLocalSourceRelations(this);
    });
    tell([this](FamilySearchSourceReferencesHandlerDelegate *d) {
        d->familySearchSourceReferencesHandlerDidUpdateLocalSourceRelations(this);
    });
}

// Loads the references and the descriptions they point to in one request. A failed load keeps the
// previous lists, while having no manager, ID or valid access token empties them.
void FamilySearchSourceReferencesHandler::reloadFamilySearchSourceReferences()
{
    FamilySearchDocumentManager *manager = documentManager();
    const QString id = familySearchID();
    // Raised before the early exit below, so that a load begun for an earlier person cannot fill
    // the lists after they were cleared.
    const quint64 generation = ++m_generation;
    if (!manager || id.isEmpty() || !manager->hasValidAccessToken()) {
        m_references.clear();
        m_descriptions.clear();
        // This path sends the "did" notice without a "will" notice before it, so a delegate cannot
        // count on getting them in pairs.
        tell([this](FamilySearchSourceReferencesHandlerDelegate *d) {
            d->familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(this);
        });
        setState(StateFinished);
        return;
    }
    setState(StateWorking);
    tell([this](FamilySearchSourceReferencesHandlerDelegate *d) {
        d->familySearchSourceReferencesHandlerWillUpdateFamilySearchSourceReferences(this);
    });
    // Taken now and captured by value, so the descriptions are read for the user who was current
    // when the request was sent.
    const QString user = manager->currentFamilySearchUser().treeUserIDOrUserID();
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonSourceReferences, id),
                              FamilySearchRoutes::JsonMediaType,
                              [self, generation, user](const FamilySearchResponse &response) {
        // The pointer is tested first because the generation lives in the handler. An outdated
        // answer ends here without any notice; the load that replaced it sends its own.
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            self->tell([&](FamilySearchSourceReferencesHandlerDelegate *d) {
                d->familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(self);
            });
            return;
        }
        const QJsonObject root = QJsonDocument::fromJson(response.body).object();
        self->m_references.clear();
        self->m_descriptions.clear();
        // Only the first person of the answer is read. If "persons" is missing or empty, first()
        // gives an undefined value and the list simply stays empty. At most 2000 references are
        // kept.
        for (const QJsonValue &value : root.value(QStringLiteral("persons")).toArray().first().toObject()
                                           .value(QStringLiteral("sources")).toArray())
            if (self->m_references.size() < 2000)
                self->m_references << FamilySearchSourceReference::fromJson(value.toObject());
        for (const QJsonValue &value : root.value(QStringLiteral("sourceDescriptions")).toArray()) {
            // Keyed by ID for the lookup from a reference. Descriptions without an ID could not be
            // found that way and are skipped; for a repeated ID the last one stays.
            const FamilySearchSourceDescription description = FamilySearchSourceDescription::fromJson(value.toObject(), user);
            if (!description.familySearchID().isEmpty())
                self->m_descriptions.insert(description.familySearchID(), description);
        }
        self->setState(StateFinished);
        self->tell([&](FamilySearchSourceReferencesHandlerDelegate *d) {
            d->familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(self);
        });
    });
}

// Returns a copy, or nothing when the last load brought no description for the reference. Callers
// have to handle the empty case, as the title and details methods below do.
std::optional<FamilySearchSourceDescription> FamilySearchSourceReferencesHandler::sourceDescriptionForFamilySearchSourceReference(
    const FamilySearchSourceReference &reference) const
{
    const auto found = m_descriptions.constFind(reference.sourceDescriptionID());
    if (found == m_descriptions.cend())
        return std::nullopt;
    return found.value();
}

QString FamilySearchSourceReferencesHandler::sourceTitleStringForSourceRelation(const SourceRelation *relation) const
{
    const Source *source = relation ? relation->source() : nullptr;
    return source ? source->title() : QString();
}

// Joins only the parts that are filled, so no separator is left over: page "12" and citation
// "Parish register" give "12 · Parish register", and the page alone gives "12".
QString FamilySearchSourceReferencesHandler::sourceDetailsStringForSourceRelation(const SourceRelation *relation) const
{
    if (!relation)
        return {};
    QStringList parts;
    if (!relation->page().isEmpty())
        parts << relation->page();
    const QString citation = relation->value(QStringLiteral("citationText")).toString();
    if (!citation.isEmpty())
        parts << citation;
    return parts.join(QStringLiteral(" · "));
}

// Falls back to the bare description ID, so that a reference whose description was not loaded can
// still be told apart in lists and questions.
QString FamilySearchSourceReferencesHandler::sourceDescriptionTitleStringForSourceReference(
    const FamilySearchSourceReference &reference) const
{
    const auto description = sourceDescriptionForFamilySearchSourceReference(reference);
    return description ? description->titleToDisplay() : reference.sourceDescriptionID();
}

QString FamilySearchSourceReferencesHandler::sourceDescriptionDetailsStringForSourceReference(
    const FamilySearchSourceReference &reference) const
{
    const auto description = sourceDescriptionForFamilySearchSourceReference(reference);
    return description ? description->citationToDisplay() : QString();
}

QString FamilySearchSourceReferencesHandler::tagsStringForSourceReference(const FamilySearchSourceReference &reference) const
{
    QStringList titles;
    // Walks the known tags instead of the reference's set, which has no order of its own, so the
    // titles come out in the same order for each reference.
    for (const QString &tag : FamilySearchSourceReference::knownTags())
        if (reference.tags().contains(tag))
            titles << FamilySearchSourceReference::localizedTitleForTag(tag);
    return titles.join(QStringLiteral(", "));
}

// Cites a source that is already in the tree. Does nothing without a person, context or source, or
// when the document manager is read-only.
void FamilySearchSourceReferencesHandler::attachExistingSource(Source *source)
{
    ManagedObjectContext *context = m_container ? m_container->managedObjectContext() : nullptr;
    if (!context || !source || (documentManager() && documentManager()->isReadOnly()))
        return;
    context->beginUndoGrouping(text("_FamilySearchSourceReferences_AttachLocalSourceUndoName"));
    if (SourceRelation *relation = SourceRelation::createSourceRelation(m_container, source))
        relation->takeDefaultRatings();
    // Reached also when no citation was created, so the undo group opened above is closed in
    // either case.
    context->endUndoGrouping();
    // Pending changes are processed before the notices go out, so delegates that read the
    // citations again do so after the change has been handled.
    context->processPendingChanges();
    reloadLocalSourceRelations();
}

void FamilySearchSourceReferencesHandler::deleteSourceRelation(SourceRelation *relation)
{
    ManagedObjectContext *context = m_container ? m_container->managedObjectContext() : nullptr;
    // Accepts only a live citation of the current person. The test compares pointers with the
    // current list, so a citation of another person or one already deleted is ignored.
    if (!context || !relation || !localSourceRelations().contains(relation))
        return;
    context->beginUndoGrouping(text("_FamilySearchSourceReferences_DeleteCitationUndoName"));
    context->deleteObject(relation);
    context->endUndoGrouping();
    context->processPendingChanges();
    reloadLocalSourceRelations();
}

// Shared first step of the changes that carry a message. The work runs later, or not at all if the
// user cancels or there is no delegate to ask. An empty reason still counts as an answer.
void FamilySearchSourceReferencesHandler::withReason(const QString &changeDescription,
                                                     std::function<void(const QString &)> work)
{
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    bool asked = false;
    // Only the first delegate is asked; with several of them the user would otherwise get the same
    // question repeatedly and the work could run more than once.
    delegates().forEach([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsReasonForChange(this, changeDescription, [self, work](const QString &reason, bool cancelled) {
            // The handler is checked here, directly before the work runs, which is why the work
            // passed in by the callers uses its own pointer without another test.
            if (self && !self->isReturnedToDocumentManager() && !cancelled)
                work(reason);
        });
    });
}

// Common end of the changes on the service. It reloads after a failure too, so the lists show what
// the service really holds, and the reload also takes the state out of working.
void FamilySearchSourceReferencesHandler::finishChange(const Error &error)
{
    if (error)
        reportError(error);
    reloadFamilySearchSourceReferences();
}

// Sends both new and changed references to the same address. What tells them apart is the ID
// inside the JSON, which toJson() writes only when there is one.
void FamilySearchSourceReferencesHandler::sendReference(const FamilySearchSourceReference &reference)
{
    FamilySearchDocumentManager *manager = documentManager();
    const QString id = familySearchID();
    if (!manager || id.isEmpty())
        return;
    FamilySearchTransport::Request request;
    request.method = "POST";
    request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::PersonSourceReferences, id));
    request.accept = FamilySearchRoutes::JsonMediaType;
    request.contentType = FamilySearchRoutes::JsonMediaType;
    // The reference is wrapped the way the service's answers are laid out:
    // {"persons":[{"sources":[reference]}]}.
    const QJsonObject person{{QStringLiteral("sources"), QJsonArray{reference.toJson()}}};
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}}).toJson(QJsonDocument::Compact);
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    setState(StateWorking);
    manager->transport()->send(request, [self](const FamilySearchResponse &response) {
        if (self)
            self->finishChange(response.error);
    });
}

void FamilySearchSourceReferencesHandler::attachExistingFamilySearchSourceDescription(
    const FamilySearchSourceDescription &description)
{
    if (description.familySearchID().isEmpty() || familySearchID().isEmpty())
        return;
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    // Copied out because the reason arrives later, when the caller's description may no longer
    // exist.
    const QString id = description.familySearchID();
    withReason(text("_FamilySearchSourceReferences_AttachChange").arg(description.titleToDisplay()), [self, id](const QString &reason) {
        FamilySearchSourceReference reference;
        reference.setSourceDescriptionID(id);
        FamilySearchAttribution attribution;
        attribution.changeMessage = reason;
        reference.setAttribution(attribution);
        self->sendReference(reference);
    });
}

// Takes two requests under one reason: the first creates the description, the second attaches it
// by the ID that came back. The reason is asked before either is sent, so cancelling leaves the
// service unchanged.
void FamilySearchSourceReferencesHandler::attachNewFamilySearchSourceDescription(const FamilySearchSourceDescription &description)
{
    if (familySearchID().isEmpty())
        return;
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    withReason(text("_FamilySearchSourceReferences_AttachChange").arg(description.titleToDisplay()),
               [self, description](const QString &reason) {
                   self->setState(StateWorking);
                   FamilySearchSourceBoxRequests::createSourceDescription(
                       self->documentManager(), description, [self, reason](const Error &error, const QString &newID) {
                           // The handler may have gone away while the description was being
                           // created, after the check in withReason(), so it has to be tested
                           // again.
                           if (!self)
                               return;
                           // Without a new description there is no ID to refer to, so the
                           // attaching step is left out and the error is reported.
                           if (error) {
                               self->finishChange(error);
                               return;
                           }
                           FamilySearchSourceReference reference;
                           reference.setSourceDescriptionID(newID);
                           FamilySearchAttribution attribution;
                           attribution.changeMessage = reason;
                           reference.setAttribution(attribution);
                           self->sendReference(reference);
                       });
               });
}

// The local source is turned into a description first and then takes the same path as a new one,
// including the question for a reason.
void FamilySearchSourceReferencesHandler::copyLocalSourceToFamilySearchAndAttach(SourceRelation *relation)
{
    if (!relation || !relation->source())
        return;
    attachNewFamilySearchSourceDescription(FamilySearchSourceBoxRequests::sourceDescriptionFromLocalSource(relation->source()));
}

// Needs a live local person, a loaded description and a tree that is not read-only. A source that
// is in the tree but not cited by this person still counts as copyable; copying then only adds the
// citation.
bool FamilySearchSourceReferencesHandler::canCopySourceReferenceToLocal(const FamilySearchSourceReference &reference) const
{
    const auto description = sourceDescriptionForFamilySearchSourceReference(reference);
    if (!m_container || m_container->isDeleted() || !description || (documentManager() && documentManager()->isReadOnly()))
        return false;
    // Not when the person already cites that source.
    Source *existing = FamilySearchSourceBoxRequests::localSourceForSourceDescription(m_container->managedObjectContext(), *description);
    if (!existing)
        return true;
    for (SourceRelation *relation : localSourceRelations())
        if (relation->source() == existing)
            return false;
    return true;
}

// Returns the cited source, or null when copying is not possible or no source could be created.
Source *FamilySearchSourceReferencesHandler::copySourceReferenceToLocal(const FamilySearchSourceReference &reference)
{
    if (!canCopySourceReferenceToLocal(reference))
        return nullptr;
    // The optional can be dereferenced because canCopySourceReferenceToLocal() has just made sure
    // that the description is there.
    const FamilySearchSourceDescription description = *sourceDescriptionForFamilySearchSourceReference(reference);
    ManagedObjectContext *context = m_container->managedObjectContext();
    context->beginUndoGrouping(text("_FamilySearchSourceReferences_CopyToTreeUndoName"));
    // An existing local source for this description is reused, so copying the same reference for a
    // second person does not add the source to the tree twice.
    Source *source = FamilySearchSourceBoxRequests::localSourceForSourceDescription(context, description);
    if (!source)
        source = FamilySearchSourceBoxRequests::createLocalSourceFromSourceDescription(context, description);
    if (source)
        if (SourceRelation *relation = SourceRelation::createSourceRelation(m_container, source))
            relation->takeDefaultRatings();
    context->endUndoGrouping();
    context->processPendingChanges();
    reloadLocalSourceRelations();
    return source;
}

// Finds the default folder among the user's folders, then moves the description there. No reason
// is asked, and the reference itself stays attached to the person.
void FamilySearchSourceReferencesHandler::moveFamilySearchSourceDescriptionAttachedToSourceReferenceToDefaultSourceFolder(
    const FamilySearchSourceReference &reference)
{
    const QString descriptionID = reference.sourceDescriptionID();
    if (descriptionID.isEmpty())
        return;
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    setState(StateWorking);
    FamilySearchSourceBoxRequests::readSourceFolders(
        documentManager(), [self, descriptionID](const Error &error, const QList<FamilySearchSourceFolder> &folders) {
            if (!self)
                return;
            QString folderID;
            for (const FamilySearchSourceFolder &folder : folders)
                if (folder.isDefaultFolder())
                    folderID = folder.familySearchID();
            // When the folders were read but none is the default, there is no error to pass on, so
            // a general one is made. Otherwise the change would end without telling the user why
            // nothing moved.
            if (error || folderID.isEmpty()) {
                self->finishChange(error ? error : FamilySearchTransport::errorFor(FamilySearchTransport::HttpError));
                return;
            }
            FamilySearchSourceBoxRequests::moveSourceDescriptions(self->documentManager(), {descriptionID}, folderID,
                                                                  [self](const Error &error) {
                                                                      if (self)
                                                                          self->finishChange(error);
                                                                  });
        });
}

// Runs as a chain in which each step starts from the answer to the one before: confirmation,
// reason, DELETE request, reload. Any other answer than OK ends it before a request is sent.
void FamilySearchSourceReferencesHandler::deleteSourceReference(const FamilySearchSourceReference &reference)
{
    if (reference.familySearchID().isEmpty() || familySearchID().isEmpty())
        return;
    Question question(text("_FamilySearchSourceReferences_DeleteQuestion").arg(sourceDescriptionTitleStringForSourceReference(reference)),
                      text("_FamilySearchSourceBox_DeleteInformative"));
    question.setIconName(QStringLiteral("FamilySearchLogoForAlerts"));
    question.setOkButtonTitle(text("_FamilySearchSourceBox_DeleteButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    // ID and title are captured as values, since the user's answers may come after the caller's
    // reference is gone or the lists have been reloaded.
    const QString referenceID = reference.familySearchID();
    const QString title = sourceDescriptionTitleStringForSourceReference(reference);
    bool asked = false;
    delegates().forEach([&](FamilySearchHandlerDelegate *d) {
        if (asked)
            return;
        asked = true;
        d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, [self, referenceID, title](int answer) {
            // The question can stay open for a long time, so the handler may have been destroyed
            // or returned to the document manager by the time it is answered.
            if (!self || self->isReturnedToDocumentManager() || answer != Question::OKAnswer)
                return;
            self->withReason(text("_FamilySearchSourceReferences_DeleteChange").arg(title), [self, referenceID](const QString &reason) {
                FamilySearchDocumentManager *manager = self->documentManager();
                if (!manager)
                    return;
                // Addresses the single reference below the person's list. The ID is
                // percent-encoded so that a slash or question mark in it cannot change the path.
                QUrl url(FamilySearchRoutes::path(FamilySearchRoutes::PersonSourceReferences, self->familySearchID())
                         + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(referenceID)));
                // A DELETE is sent without a body here, so the reason travels in the query, and an
                // empty one is left out.
                if (!reason.isEmpty()) {
                    QUrlQuery query;
                    // Encoded beforehand so that "&", "+" or "=" in the user's text stay part of
                    // the value: "A & B" becomes "A%20%26%20B".
                    query.addQueryItem(QStringLiteral("changeMessage"), QString::fromLatin1(QUrl::toPercentEncoding(reason)));
                    url.setQuery(query);
                }
                FamilySearchTransport::Request request;
                request.method = "DELETE";
                request.url = url;
                request.accept = FamilySearchRoutes::JsonMediaType;
                self->setState(StateWorking);
                manager->transport()->send(request, [self](const FamilySearchResponse &response) {
                    if (self)
                        self->finishChange(response.error);
                });
            });
        });
    });
}

// The caller passes the reference with its new tags already set. One without an ID is refused,
// because it would be sent without the key and look like a new attachment.
void FamilySearchSourceReferencesHandler::updateSourceReference(const FamilySearchSourceReference &reference)
{
    if (reference.familySearchID().isEmpty())
        return;
    QPointer<FamilySearchSourceReferencesHandler> self(this);
    withReason(text("_FamilySearchSourceReferences_TagsChange").arg(sourceDescriptionTitleStringForSourceReference(reference)),
               [self, reference](const QString &reason) {
                   FamilySearchSourceReference changed = reference;
                   // Starts from the existing attribution so that only the message is replaced in
                   // the copy; toJson() then sends the message alone.
                   FamilySearchAttribution attribution = changed.attribution();
                   attribution.changeMessage = reason;
                   changed.setAttribution(attribution);
                   self->sendReference(changed);
               });
}
