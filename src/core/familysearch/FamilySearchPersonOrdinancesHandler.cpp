/*
 * Loads one person's ordinances over the transport, keeps the user's ticks among them, and sends
 * reservations, deletions and card requests to the service. Ticks are stored as ordinance types
 * and not as entries, so they can be matched with the fresh list after a reload. Answers arrive
 * through callbacks that hold a QPointer to the handler and the m_generation value of their
 * request; an answer with an outdated number is dropped. A successful reservation or deletion
 * clears the ticks and loads again, so the statuses shown come from the service.
 */
#include "FamilySearchPersonOrdinancesHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchJsonRequest.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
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

FamilySearchPersonOrdinancesHandler::FamilySearchPersonOrdinancesHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

// Switching persons only empties the old person's data; nothing is requested until start() runs.
// Setting the same ID again returns early and so keeps the list and the ticks.
void FamilySearchPersonOrdinancesHandler::setPersonID(const QString &personID)
{
    if (personID == m_personID)
        return;
    m_personID = personID;
    m_ordinances.clear();
    m_selectedTypes.clear();
    m_persons.clear();
}

void FamilySearchPersonOrdinancesHandler::start()
{
    load();
}

void FamilySearchPersonOrdinancesHandler::stop()
{
    // Requests on their way still hold the old number: one sent at generation 4 finds 5 here when
    // it returns and leaves the handler untouched.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonOrdinancesHandler::load()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    if (!manager->hasOrdinanceAccess() || m_personID.isEmpty()) {
        m_ordinances.clear();
        setState(StateFinished);
        return;
    }
    // Raising the number makes this request the current one; a slower answer to an earlier load or
    // write no longer matches and cannot overwrite the newer list.
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchPersonOrdinancesHandler> self(this);
    const QString user = manager->currentFamilySearchUser().treeUserIDOrUserID();
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::PersonOrdinances, m_personID),
                              FamilySearchRoutes::JsonMediaType, [self, generation, user](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        // A failed load returns before the lists are replaced, so the ordinances and ticks from
        // the last good one stay.
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        const QJsonObject root = QJsonDocument::fromJson(response.body).object();
        QList<FamilySearchOrdinance> ordinances;
        QHash<QString, FamilySearchPersonEntry> persons;
        for (const QJsonValue &value : root.value(QStringLiteral("persons")).toArray()) {
            const QJsonObject person = value.toObject();
            if (person.value(QStringLiteral("id")).toString() == self->m_personID) {
                for (const QJsonValue &o : person.value(QStringLiteral("ordinances")).toArray()) {
                    FamilySearchOrdinance ordinance = FamilySearchOrdinance::fromJson(o.toObject());
                    // Types at or beyond TypeCount are left out here, so they reach neither the
                    // list nor the ticks.
                    if (ordinance.type >= FamilySearchOrdinance::TypeCount)
                        continue;
                    // The signed-in user's own ID is replaced by the UserAssignee marker, the same
                    // value reserveOrdinances() sends. The check for an empty user keeps an
                    // ordinance with no assignee from matching when the user's ID is unknown.
                    if (!user.isEmpty() && ordinance.assignee == user)
                        ordinance.assignee = FamilySearchOrdinance::UserAssignee;
                    ordinances << ordinance;
                }
            }
        }
        for (const QJsonValue &value : root.value(QStringLiteral("relatedPersons")).toArray()) {
            const FamilySearchPersonEntry entry = FamilySearchPersonEntry::fromGedcomX(value.toObject());
            if (entry.isValid())
                persons.insert(entry.familySearchID, entry);
        }
        self->m_ordinances = ordinances;
        self->m_persons = persons;
        // A ticked ordinance that can no longer be ticked is dropped.
        QList<quint32> kept;
        // For example, with types 1 and 3 ticked, 1 still ready and 3 meanwhile reserved by
        // someone else, only 1 is kept.
        for (const FamilySearchOrdinance &ordinance : std::as_const(self->m_ordinances))
            if (self->m_selectedTypes.contains(ordinance.type) && self->isOrdinanceSelectable(ordinance))
                kept << ordinance.type;
        self->m_selectedTypes = kept;
        self->setState(StateFinished);
        self->selectionChanged();
    });
}

// Compares types only, so two ordinances of the same type count as ticked together.
bool FamilySearchPersonOrdinancesHandler::isOrdinanceSelected(const FamilySearchOrdinance &ordinance) const
{
    return m_selectedTypes.contains(ordinance.type);
}

bool FamilySearchPersonOrdinancesHandler::isOrdinanceSelectable(const FamilySearchOrdinance &ordinance) const
{
    return ordinance.status == FamilySearchOrdinance::Ready || ordinance.isReservedByUser();
}

// Goes by the handler's own entry of that type and not by the caller's copy, whose status may date
// from before a reload. The contains() check keeps a second call from adding the type twice.
// Delegates are told even if nothing was added.
void FamilySearchPersonOrdinancesHandler::selectOrdinance(const FamilySearchOrdinance &ordinance)
{
    for (const FamilySearchOrdinance &known : std::as_const(m_ordinances)) {
        if (known.type == ordinance.type && isOrdinanceSelectable(known) && !m_selectedTypes.contains(known.type)) {
            m_selectedTypes << known.type;
            break;
        }
    }
    selectionChanged();
}

void FamilySearchPersonOrdinancesHandler::unselectOrdinance(const FamilySearchOrdinance &ordinance)
{
    // removeAll() is needed because selectAll() adds a type once for each selectable ordinance, so
    // two of one type put it in the list twice.
    m_selectedTypes.removeAll(ordinance.type);
    selectionChanged();
}

void FamilySearchPersonOrdinancesHandler::selectAll()
{
    m_selectedTypes.clear();
    for (const FamilySearchOrdinance &ordinance : std::as_const(m_ordinances))
        if (isOrdinanceSelectable(ordinance))
            m_selectedTypes << ordinance.type;
    selectionChanged();
}

QList<FamilySearchOrdinance> FamilySearchPersonOrdinancesHandler::selectedOrdinances() const
{
    QList<FamilySearchOrdinance> selected;
    for (const FamilySearchOrdinance &ordinance : m_ordinances)
        if (m_selectedTypes.contains(ordinance.type))
            selected << ordinance;
    return selected;
}

bool FamilySearchPersonOrdinancesHandler::canReserveOrdinances(const QList<FamilySearchOrdinance> &ordinances) const
{
    // all_of() is true for an empty list, so the empty case has to be refused separately.
    if (ordinances.isEmpty() || isBusy())
        return false;
    return std::all_of(ordinances.begin(), ordinances.end(),
                       [](const FamilySearchOrdinance &o) { return o.status == FamilySearchOrdinance::Ready; });
}

bool FamilySearchPersonOrdinancesHandler::canReserveOrdinancesToChurch(const QList<FamilySearchOrdinance> &ordinances) const
{
    if (ordinances.isEmpty() || isBusy())
        return false;
    // Sharing also takes what the user already holds: one Ready ordinance plus one reserved by the
    // user pass here but fail in canReserveOrdinances().
    return std::all_of(ordinances.begin(), ordinances.end(), [](const FamilySearchOrdinance &o) {
        return o.status == FamilySearchOrdinance::Ready || o.isReservedByUser();
    });
}

// Looks at the whole loaded list and not at the ticks, because the deletion request names the
// person and no ordinance types.
bool FamilySearchPersonOrdinancesHandler::canDeleteReservations() const
{
    if (isBusy())
        return false;
    return std::any_of(m_ordinances.begin(), m_ordinances.end(),
                       [](const FamilySearchOrdinance &o) { return o.isReservedByUser(); });
}

bool FamilySearchPersonOrdinancesHandler::canPrintOrdinances(const QList<FamilySearchOrdinance> &ordinances) const
{
    if (ordinances.isEmpty() || isBusy())
        return false;
    return std::all_of(ordinances.begin(), ordinances.end(),
                       [](const FamilySearchOrdinance &o) { return o.isReservedByUser(); });
}

// The body shared by reservations and card requests, with one type name for each ordinance in the
// order given; reserveOrdinances() adds the assignee to it.
QJsonObject FamilySearchPersonOrdinancesHandler::typesBody(const QString &personID,
                                                           const QList<FamilySearchOrdinance> &ordinances)
{
    QJsonArray types;
    for (const FamilySearchOrdinance &ordinance : ordinances)
        types.append(FamilySearchOrdinance::stringFromType(ordinance.type));
    return QJsonObject{{QStringLiteral("personId"), personID}, {QStringLiteral("types"), types}};
}

void FamilySearchPersonOrdinancesHandler::reserveOrdinances(const QList<FamilySearchOrdinance> &ordinances, bool toChurch)
{
    if (toChurch ? !canReserveOrdinancesToChurch(ordinances) : !canReserveOrdinances(ordinances))
        return;
    QJsonObject body = typesBody(m_personID, ordinances);
    body.insert(QStringLiteral("assignee"), toChurch ? FamilySearchOrdinance::ChurchAssignee : FamilySearchOrdinance::UserAssignee);
    send("POST", FamilySearchRoutes::OrdinanceReservations, body, true);
}

void FamilySearchPersonOrdinancesHandler::deleteReservations()
{
    if (!canDeleteReservations())
        return;
    Question question(text("_FamilySearchOrdinances_DeleteReservationsQuestion"),
                      text("_FamilySearchOrdinances_DeleteReservationsInformative"));
    question.setOkButtonTitle(text("_FamilySearchOrdinances_DeleteReservationsButton"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    question.setQuestionIdentifierToTrackDoNotAskAgain(QStringLiteral("FamilySearchDeleteOrdinanceReservations"));
    QPointer<FamilySearchPersonOrdinancesHandler> self(this);
    const QString personID = m_personID;
    // One lambda serves both the user's reply and the skipped question. It holds the ID asked
    // about, so an OK that comes after setPersonID() moved to another person deletes nothing.
    auto answer = [self, personID](int reply) {
        if (!self || reply != Question::OKAnswer || personID != self->m_personID)
            return;
        self->send("DELETE", FamilySearchRoutes::path(FamilySearchRoutes::PersonOrdinanceReservations, personID), {}, true);
    };
    if (question.shouldNotBeAskedAgain()) {
        answer(Question::OKAnswer);
        return;
    }
    bool asked = false;
    // Only the first delegate is given the question, so it cannot appear twice; with no delegate
    // nobody confirms and nothing is deleted.
    forEachDelegateOf<FamilySearchHandlerDelegate>([&](FamilySearchHandlerDelegate *d) {
        if (!asked) {
            asked = true;
            d->familySearchHandlerWantsToAskTheUserAQuestion(this, question, answer);
        }
    });
}

void FamilySearchPersonOrdinancesHandler::printOrdinances(const QList<FamilySearchOrdinance> &ordinances)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || !canPrintOrdinances(ordinances))
        return;
    FamilySearchTransport::Request request;
    request.method = "POST";
    request.url = QUrl(FamilySearchRoutes::OrdinanceCards);
    request.accept = "application/pdf";
    request.contentType = FamilySearchRoutes::JsonMediaType;
    request.body = QJsonDocument(typesBody(m_personID, ordinances)).toJson(QJsonDocument::Compact);
    // The number is read but not raised, so printing outdates no other request, while a load,
    // write or stop begun later drops the PDF.
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonOrdinancesHandler> self(this);
    setState(StateWorkingMore);
    manager->transport()->send(request, [self, generation](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        // Finished is set before the body is examined, so the handler does not stay in its working
        // state when the body is no PDF.
        self->setState(StateFinished);
        // Only a PDF is passed on.
        if (!response.body.startsWith("%PDF-"))
            return;
        const QByteArray pdf = response.body;
        self->forEachDelegateOf<FamilySearchPersonOrdinancesHandlerDelegate>([&](FamilySearchPersonOrdinancesHandlerDelegate *d) {
            d->familySearchPersonOrdinancesHandlerDidQueryPDFDataToPrintSets(self, pdf);
        });
    });
}

void FamilySearchPersonOrdinancesHandler::send(const QByteArray &method, const QString &path, const QJsonObject &body,
                                               bool reloadAfterwards)
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    const FamilySearchTransport::Request request = familySearchJsonRequest(method, path, body);
    // A write outdates a load still running, whose list could show the statuses from before the
    // change.
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    QPointer<FamilySearchPersonOrdinancesHandler> self(this);
    manager->transport()->send(request, [self, generation, reloadAfterwards](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        // Cleared only on success: after an error the ticks stay, and the user can try again with
        // them. load() then takes a new number and fetches the statuses the write changed.
        self->m_selectedTypes.clear();
        if (reloadAfterwards)
            self->load();
        else
            self->setState(StateFinished);
    });
}

void FamilySearchPersonOrdinancesHandler::selectionChanged()
{
    forEachDelegateOf<FamilySearchPersonOrdinancesHandlerDelegate>([this](FamilySearchPersonOrdinancesHandlerDelegate *d) {
        d->familySearchPersonOrdinancesHandlerDidChangeSelectedOrdinances(this);
    });
}

FamilySearchPersonEntry FamilySearchPersonOrdinancesHandler::personFamilySearchEntryForFamilySearchID(const QString &id) const
{
    return m_persons.value(id);
}
