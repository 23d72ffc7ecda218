/*
 * Compares two FamilySearch persons and merges one into the other on the service. start queues
 * five reads, which readNext sends one after the other; once the queue is empty, the comparison
 * table is built and the merge is allowed or refused. performMerge then asks for consent and a
 * reason through the first delegate, and sendMerge posts the merge, relinks the local persons and
 * rebuilds the table. m_generation ties each answer, from the service or the user, to the run that
 * asked for it, and m_merging bars a second merge from the first question until the outcome.
 */
#include "FamilySearchPersonMergeHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrlQuery>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchPersonMergeHandler::FamilySearchPersonMergeHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchPersonMergeHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    // m_merging is tested on its own because the state does not change while the user is being
    // asked; a start at that point would replace the data the question speaks of.
    if (isBusy() || !manager || m_merging)
        return;
    // Nothing is requested without a token and both IDs; the IDs go into every path read below.
    if (!manager->hasValidAccessToken() || m_survivorID.isEmpty() || m_duplicateID.isEmpty()) {
        reportError(FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError), false, StateIdle);
        return;
    }
    ++m_generation;
    // Withdrawn until the new analysis has been read, so a merge cannot rest on an earlier
    // comparison.
    m_mergeAllowed = false;
    // The names choose the path in readNext and also the member that takes the answer, so a new
    // step needs a branch in both places. One that is not matched there is handled as the
    // analysis.
    m_pending = {QStringLiteral("survivor"), QStringLiteral("survivorFamilies"), QStringLiteral("duplicate"),
                 QStringLiteral("duplicateFamilies"), QStringLiteral("analysis")};
    setState(StateWorking);
    readNext();
}

void FamilySearchPersonMergeHandler::stop()
{
    // Answers still to come, to a read, a question or a merge, carry the older number and are
    // ignored.
    ++m_generation;
    m_pending.clear();
    m_merging = false;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonMergeHandler::readNext()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // All five answers are in. A missing or non-boolean mergeAllowed reads as false, so the merge
    // stays barred unless the service clearly allows it.
    if (m_pending.isEmpty()) {
        m_mergeAllowed = m_analysis.value(QStringLiteral("mergeAllowed")).toBool();
        rebuildDescription();
        setState(StateFinished);
        // The table is built before the refusal is reported, and the state stays finished, so the
        // two persons can still be compared. Each reason is cut to 300 characters and set after a
        // space: "A" and "B" add " A B" to the message.
        if (!m_mergeAllowed) {
            QString reasons;
            for (const QJsonValue &reason : m_analysis.value(QStringLiteral("reasons")).toArray())
                reasons += QLatin1Char(' ') + reason.toString().left(300);
            reportError(Error(FamilySearchTransport::ErrorDomain, FamilySearchTransport::HttpError,
                              text("_FamilySearchMerge_NotAllowed") + reasons),
                        false, StateFinished);
        }
        return;
    }
    const QString step = m_pending.takeFirst();
    QString path;
    QByteArray accept = FamilySearchRoutes::GedcomXMediaType;
    if (step == QLatin1String("survivor"))
        path = FamilySearchRoutes::path(FamilySearchRoutes::Person, m_survivorID);
    else if (step == QLatin1String("duplicate"))
        path = FamilySearchRoutes::path(FamilySearchRoutes::Person, m_duplicateID);
    else if (step == QLatin1String("survivorFamilies"))
        path = FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, m_survivorID);
    else if (step == QLatin1String("duplicateFamilies"))
        path = FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, m_duplicateID);
    else {
        // The analysis is read from the survivor's merge path with the duplicate as a query item.
        // It is plain JSON, while the persons and families are asked for as GEDCOM X.
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("duplicate"), m_duplicateID);
        path = FamilySearchRoutes::path(FamilySearchRoutes::PersonMerge, m_survivorID) + QLatin1Char('?')
               + query.toString(QUrl::FullyEncoded);
        accept = FamilySearchRoutes::JsonMediaType;
    }
    // The step is captured by value, since m_pending no longer holds it when the answer arrives.
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMergeHandler> self(this);
    manager->transport()->get(path, accept, [self, generation, step](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // One failed read gives up the whole comparison: the rest of the queue is dropped and the
        // handler is idle again, ready for a new start.
        if (!response.isSuccess()) {
            self->m_pending.clear();
            self->reportError(response.error, false, StateIdle);
            return;
        }
        // A body that is not a JSON object gives an empty object here, and the lookups below then
        // yield empty values.
        const QJsonObject answer = QJsonDocument::fromJson(response.body).object();
        if (step == QLatin1String("survivor") || step == QLatin1String("duplicate")) {
            const bool survivor = step == QLatin1String("survivor");
            const QJsonObject person = answer.value(QStringLiteral("persons")).toArray().first().toObject();
            const QString id = person.value(QStringLiteral("id")).toString().trimmed().left(64);
            // A reference, so that a changed ID is written back to the member it was read from.
            QString &wanted = survivor ? self->m_survivorID : self->m_duplicateID;
            // Asked for duplicate D, the service may answer with a person whose ID is S;
            // m_duplicateID then becomes S. An answer without an ID counts as unchanged.
            if (!id.isEmpty() && id != wanted) {
                // One of the two was merged meanwhile: the comparison no longer holds.
                self->m_pending.clear();
                wanted = id;
                // The remaining steps are not read and m_mergeAllowed is still false from start,
                // so performMerge does nothing until the handler is started again with the new
                // IDs.
                self->setState(StateFinished);
                self->forEachDelegateOf<FamilySearchPersonMergeHandlerDelegate>([&](FamilySearchPersonMergeHandlerDelegate *d) {
                    d->familySearchPersonMergeHandlerDidReceivePersonIDsDidChange(self);
                });
                return;
            }
            (survivor ? self->m_survivor : self->m_duplicate) = person;
        } else if (step == QLatin1String("survivorFamilies")) {
            self->m_survivorFamilies = answer;
        } else if (step == QLatin1String("duplicateFamilies")) {
            self->m_duplicateFamilies = answer;
        } else {
            self->m_analysis = answer;
        }
        // The next request goes out only after this answer is stored, so the queue is empty
        // exactly when all data is there.
        self->readNext();
    });
}

void FamilySearchPersonMergeHandler::rebuildDescription()
{
    // Built from the stored answers without a new request. After a merge the table therefore shows
    // both persons as they were read before it.
    const FamilySearchComparedPerson survivor = FamilySearchComparedPerson::fromGedcomX(m_survivor, m_survivorFamilies);
    const FamilySearchComparedPerson duplicate = FamilySearchComparedPerson::fromGedcomX(m_duplicate, m_duplicateFamilies);
    FamilySearchCompareTableDescription *description = m_builder.description().get();
    const QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"));
    description->setLeftSideHeaderTitle(survivor.fullName());
    description->setLeftSideHeaderSubTitle(text("_FamilySearchMerge_Survivor").arg(m_survivorID));
    description->setLeftSideHeaderPlatformIcon(icon);
    description->setRightSideHeaderTitle(duplicate.fullName());
    description->setRightSideHeaderSubTitle(text("_FamilySearchMerge_Duplicate").arg(m_duplicateID));
    description->setRightSideHeaderPlatformIcon(icon);
    description->setLeftSideBackgroundIsGrayedOut(false);
    // After a merge the duplicate's side is grayed out, which is why sendMerge sets m_merged
    // before it calls this.
    description->setRightSideBackgroundIsGrayedOut(m_merged);
    m_builder.build(survivor, duplicate, {});
    forEachDelegateOf<FamilySearchPersonMergeHandlerDelegate>([this](FamilySearchPersonMergeHandlerDelegate *d) {
        d->familySearchPersonMergeHandlerHasUpdatedCompareTableDescription(this);
    });
}

void FamilySearchPersonMergeHandler::performMerge()
{
    if (!canPerformMerge() || delegates().isEmpty() || !documentManager())
        return;
    // Set before the question is shown, so a second call while it is open fails in
    // canPerformMerge. From here on, each way out must clear it: mergeDeclined, the answer to the
    // merge, or stop.
    m_merging = true;
    // Only the first delegate is asked, so the user sees one question however many views are
    // attached.
    FamilySearchHandlerDelegate *asker = delegates().delegates().front();
    // The question needs just the names, so the families are left out.
    const FamilySearchComparedPerson survivor = FamilySearchComparedPerson::fromGedcomX(m_survivor, {});
    const FamilySearchComparedPerson duplicate = FamilySearchComparedPerson::fromGedcomX(m_duplicate, {});
    const int conflicts = m_analysis.value(QStringLiteral("conflicts")).toInt();
    // The names and IDs go in through a single arg call, so a "%1" inside a name is not taken for
    // a placeholder. A missing conflict count reads as 0 and gives the text for no conflicts.
    Question question(text("_FamilySearchMerge_Question_Message").arg(duplicate.fullName(), m_duplicateID,
                                                                      survivor.fullName(), m_survivorID),
                      conflicts > 0 ? L10n::coreCount(QStringLiteral("_FamilySearchMerge_Question_Conflicts"), conflicts, QStringLiteral("CoreFamilySearch")).arg(conflicts)
                                    : text("_FamilySearchMerge_Question_NoConflicts"));
    question.setOkButtonTitle(text("_FamilySearchMerge_Question_Button"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMergeHandler> self(this);
    asker->familySearchHandlerWantsToAskTheUserAQuestion(this, question, [self, generation, survivor, duplicate](int answer) {
        if (!self || generation != self->m_generation)
            return;
        // The delegates are looked at again because the asking view may have gone while the
        // question was open; with none left to ask for the reason, this counts as a refusal.
        if (answer != Question::OKAnswer || self->delegates().isEmpty()) {
            self->mergeDeclined();
            return;
        }
        self->delegates().delegates().front()->familySearchHandlerWantsReasonForChange(
            self, text("_FamilySearchMerge_ChangeDescription").arg(duplicate.fullName(), self->m_duplicateID,
                                                                   survivor.fullName(), self->m_survivorID),
            [self, generation](const QString &reason, bool cancelled) {
                if (!self || generation != self->m_generation)
                    return;
                // Cancelling the reason calls off the merge, even though the question before it
                // was accepted.
                if (cancelled) {
                    self->mergeDeclined();
                    return;
                }
                self->sendMerge(reason);
            });
    });
}

// Nothing was sent: the merge can be asked for again, which the views learn as a state report.
void FamilySearchPersonMergeHandler::mergeDeclined()
{
    // Cleared before the report, so views that ask canPerformMerge on hearing it can offer the
    // merge again. The state itself has not changed, hence the direct call to the delegates.
    m_merging = false;
    delegates().forEach([this](FamilySearchHandlerDelegate *d) { d->familySearchHandlerDidUpdateState(this); });
}

void FamilySearchPersonMergeHandler::sendMerge(const QString &reason)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    forEachDelegateOf<FamilySearchPersonMergeHandlerDelegate>([this](FamilySearchPersonMergeHandlerDelegate *d) {
        d->familySearchPersonMergeHandlerWillPerformMerge(this);
    });
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("duplicate"), m_duplicateID);
    FamilySearchTransport::Request request;
    request.method = "POST";
    // The same path and query as the analysis; the POST is what makes it a merge.
    request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::PersonMerge, m_survivorID) + QLatin1Char('?')
                       + query.toString(QUrl::FullyEncoded));
    request.accept = FamilySearchRoutes::JsonMediaType;
    request.contentType = FamilySearchRoutes::JsonMediaType;
    // A reason of blanks alone sends an empty object with no attribution. Any other is trimmed
    // first and then cut to 2000 characters.
    QJsonObject body;
    if (!reason.trimmed().isEmpty())
        body.insert(QStringLiteral("attribution"), QJsonObject{{QStringLiteral("changeMessage"), reason.trimmed().left(2000)}});
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    setState(StateWorkingMore);
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonMergeHandler> self(this);
    manager->transport()->send(request, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // Cleared for both outcomes. After a failure the state returns to finished with the
        // comparison intact, so the merge can be tried again.
        self->m_merging = false;
        if (!response.isSuccess()) {
            self->reportError(response.error, false, StateFinished);
            return;
        }
        // The order matters: m_merged grays out the duplicate in the rebuilt table, and the local
        // persons are relinked before the delegates hear of the merge.
        self->m_merged = true;
        self->relinkLocalPersons();
        self->rebuildDescription();
        self->setState(StateFinished);
        self->forEachDelegateOf<FamilySearchPersonMergeHandlerDelegate>([&](FamilySearchPersonMergeHandlerDelegate *d) {
            d->familySearchPersonMergeHandlerDidPerformMerge(self);
        });
    });
}

void FamilySearchPersonMergeHandler::relinkLocalPersons()
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!context || context->isReadOnly())
        return;
    QList<Person *> linked;
    // Tells whether a local person already has the survivor's ID, so that the loop below does not
    // give it to a second one.
    bool survivorHeld = false;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        if (person->isDeleted())
            continue;
        if (person->familySearchID() == m_duplicateID)
            linked << person;
        else if (person->familySearchID() == m_survivorID)
            survivorHeld = true;
    }
    // With no holder of the duplicate's ID there is nothing to change, and no undo step is opened.
    if (linked.isEmpty())
        return;
    context->beginUndoGrouping(text("_FamilySearchMerge_UndoRelink"));
    // One local person takes the survivor's ID (unless one holds it already); other holders
    // of the duplicate's ID lose it, since it no longer exists on the service.
    for (Person *person : std::as_const(linked)) {
        // With two holders of the duplicate's ID and none of the survivor's, the first gets the
        // survivor's ID and the second an empty one. If the survivor's ID was held already, both
        // are emptied.
        person->setFamilySearchID(survivorHeld ? QString() : m_survivorID);
        survivorHeld = true;
    }
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
}
