/*
 * Fetches the record matches of one person and carries out what the user decides about them. load
 * replaces the list from the service, and post sends a change and calls load again on success, so
 * a new status or attachment shows only once the service reports it. load, post and stop raise
 * m_generation, which makes responses to earlier requests void. The two methods for local sources
 * change only the document's own objects and send nothing.
 */
#include "FamilySearchRecordsHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchJsonRequest.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "platform/L10n.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

QString FamilySearchRecordMatch::localizedStatusStringFromStatus(quint32 status)
{
    switch (status) {
    case Pending:
        return text("_FamilySearchRecordMatchStatus_Pending");
    case Accepted:
        return text("_FamilySearchRecordMatchStatus_Accepted");
    case Rejected:
        return text("_FamilySearchRecordMatchStatus_Rejected");
    default:
        return {};
    }
}

FamilySearchRecordsHandler::FamilySearchRecordsHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

Person *FamilySearchRecordsHandler::person() const
{
    // A person deleted in the document counts as none, so the methods that attach local sources
    // refuse to work on it.
    return m_person && !m_person->isDeleted() ? static_cast<Person *>(m_person) : nullptr;
}

void FamilySearchRecordsHandler::setPerson(Person *person)
{
    const QString id = person ? person->familySearchID() : QString();
    // The same person loads again if its FamilySearch ID has changed. The idle test lets the very
    // first call through even when it passes null, so the delegates still hear of a finished,
    // empty list.
    if (person == m_person && id == m_personID && state() != StateIdle)
        return;
    m_person = person;
    m_personID = id;
    load();
}

void FamilySearchRecordsHandler::stop()
{
    // Responses still under way are ignored from here on, and the matches already loaded stay.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchRecordsHandler::load()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    const quint64 generation = ++m_generation;
    forEachDelegateOf<FamilySearchRecordsHandlerDelegate>([this](FamilySearchRecordsHandlerDelegate *d) {
        d->familySearchRecordsHandlerWillUpdateRecordMatches(this);
    });
    // Holds a plain this, so the response callback may call it only after self has been tested.
    auto finished = [this] {
        forEachDelegateOf<FamilySearchRecordsHandlerDelegate>([this](FamilySearchRecordsHandlerDelegate *d) {
            d->familySearchRecordsHandlerDidUpdateRecordMatches(this);
        });
    };
    // Without an ID there is nothing to ask for: the list is emptied and the delegates get both
    // notices within this call.
    if (m_personID.isEmpty()) {
        m_matches.clear();
        setState(StateFinished);
        finished();
        return;
    }
    setState(StateWorking);
    QPointer<FamilySearchRecordsHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonRecordMatches, m_personID),
                              FamilySearchRoutes::AtomMediaType, [self, generation, finished](const FamilySearchResponse &response) {
        // A response that was overtaken returns without the closing notice; the request that
        // replaced it has its own course.
        if (!self || generation != self->m_generation)
            return;
        // A failure keeps the previous matches, yet still sends the closing notice that answers
        // the one from the start of load.
        if (!response.isSuccess()) {
            self->reportError(response.error);
            finished();
            return;
        }
        QList<FamilySearchRecordMatch> matches;
        for (const QJsonValue &value : QJsonDocument::fromJson(response.body).object().value(QStringLiteral("entries")).toArray()) {
            const QJsonObject object = value.toObject();
            FamilySearchRecordMatch match;
            match.familySearchID = object.value(QStringLiteral("id")).toString().left(64);
            // The ID forms the path of later requests for the match, so an entry without one could
            // not be acted on and is skipped.
            if (match.familySearchID.isEmpty())
                continue;
            match.title = object.value(QStringLiteral("title")).toString().left(500).trimmed();
            // Falls back to the ID so that no match has an empty title.
            if (match.title.isEmpty())
                match.title = match.familySearchID;
            // Keeps the status within the known range: -1 becomes 0, StatusCount becomes
            // StatusCount - 1, and a missing value reads as 0.
            match.status = quint32(qBound(0, object.value(QStringLiteral("status")).toInt(), int(FamilySearchRecordMatch::StatusCount) - 1));
            match.recordLink = object.value(QStringLiteral("recordLink")).toString().left(2000);
            matches << match;
        }
        self->m_matches = matches;
        self->setState(StateFinished);
        finished();
    });
}

void FamilySearchRecordsHandler::post(const QString &path, const QJsonObject &body)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    const FamilySearchTransport::Request request = familySearchJsonRequest("POST", path, body);
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchRecordsHandler> self(this);
    manager->transport()->send(request, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        // The list is not patched locally; load fetches it anew and raises the generation itself.
        self->load();
    });
}

void FamilySearchRecordsHandler::attachRecordAsSourceOnFamilySearch(const FamilySearchRecordMatch &match)
{
    // Only a match from the current list is accepted, and a change under way blocks a second one.
    if (!m_matches.contains(match) || isBusy())
        return;
    QPointer<FamilySearchRecordsHandler> self(this);
    const QString id = match.familySearchID;
    // The reason may come later, so the callback keeps a guarded pointer and its own copy of the
    // ID, not the caller's match. Cancelling sends nothing, while an empty reason is left out of
    // the body and the request still goes out.
    auto proceed = [self, id](const QString &reason, bool cancelled) {
        if (!self || cancelled)
            return;
        QJsonObject body{{QStringLiteral("personId"), self->m_personID}};
        if (!reason.isEmpty())
            body.insert(QStringLiteral("reason"), reason.left(2000));
        self->post(FamilySearchRoutes::path(FamilySearchRoutes::RecordMatchAttachment, id), body);
    };
    // Only the first delegate is asked; several could each call proceed and post the attachment
    // more than once. With no delegate nothing is sent.
    bool asked = false;
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (!asked) {
            asked = true;
            d->familySearchHandlerWantsReasonForChange(this, text("_FamilySearchRecords_AttachChangeDescription").arg(match.title),
                                                       proceed);
        }
    });
}

void FamilySearchRecordsHandler::updateStatusOfRecord(const FamilySearchRecordMatch &match, quint32 status)
{
    if (!m_matches.contains(match) || status >= FamilySearchRecordMatch::StatusCount || isBusy())
        return;
    // Setting the status that the listed match already has causes no request.
    if (m_matches.at(m_matches.indexOf(match)).status == status)
        return;
    post(FamilySearchRoutes::path(FamilySearchRoutes::RecordMatch, match.familySearchID),
         QJsonObject{{QStringLiteral("status"), int(status)}});
}

void FamilySearchRecordsHandler::attachRecordAsNewLocalSource(
    const FamilySearchRecordMatch &match, std::function<void(const QString &, const QString &)> completionHandler)
{
    Person *local = person();
    ManagedObjectContext *context = local ? local->managedObjectContext() : nullptr;
    // Two empty strings tell the completion handler that nothing was attached; after success it
    // gets a message and an explanation.
    if (!context || context->isReadOnly() || !m_matches.contains(match)) {
        if (completionHandler)
            completionHandler(QString(), QString());
        return;
    }
    // The source, its fields and the relation form one undo step. The group is ended and closed
    // below, so an early return in between would leave it open.
    context->beginUndoGrouping(text("_FamilySearchRecords_AttachUndoName"));
    auto *source = static_cast<Source *>(context->createNewSourceAndAssignDefaultTemplate(true));
    source->setTitle(match.title);
    // A record link goes both to the source and to the page of the relation; without one, both
    // fields are left alone.
    if (!match.recordLink.isEmpty())
        source->setValue(QStringLiteral("publicationInfo"), match.recordLink);
    SourceRelation *relation = SourceRelation::createSourceRelation(local, source);
    if (relation && !match.recordLink.isEmpty())
        relation->setValue(QStringLiteral("page"), match.recordLink);
    context->endUndoGrouping();
    context->closeUndoGroup();
    if (completionHandler)
        completionHandler(text("_FamilySearchRecords_AttachedMessage"),
                          text("_FamilySearchRecords_AttachedNewSourceInformative").arg(match.title, local->fullName()));
}

void FamilySearchRecordsHandler::attachRecordToExistingSource(
    const FamilySearchRecordMatch &match, Source *source, std::function<void(const QString &, const QString &)> completionHandler)
{
    Person *local = person();
    ManagedObjectContext *context = local ? local->managedObjectContext() : nullptr;
    // The relation joins the person and the source, so both must live in the same context and the
    // source must not be deleted.
    if (!context || context->isReadOnly() || !source || source->isDeleted() || source->managedObjectContext() != context
        || !m_matches.contains(match)) {
        if (completionHandler)
            completionHandler(QString(), QString());
        return;
    }
    context->beginUndoGrouping(text("_FamilySearchRecords_AttachUndoName"));
    SourceRelation *relation = SourceRelation::createSourceRelation(local, source);
    // Only the new relation receives the link; the title and fields of the existing source are not
    // changed, since other persons may cite it.
    if (relation && !match.recordLink.isEmpty())
        relation->setValue(QStringLiteral("page"), match.recordLink);
    context->endUndoGrouping();
    context->closeUndoGroup();
    // Called after the undo group is closed, so changes made by the handler do not join this step.
    if (completionHandler)
        completionHandler(text("_FamilySearchRecords_AttachedMessage"),
                          text("_FamilySearchRecords_AttachedExistingSourceInformative").arg(source->title(), local->fullName()));
}
