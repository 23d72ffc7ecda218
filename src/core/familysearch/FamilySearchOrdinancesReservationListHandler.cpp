/*
 * Fetches the reservations and groups them into one entry per person, with a filtered view beside
 * the full list. The reply fills m_persons first, because the grouping looks up names there, then
 * m_all, from which applyFilter() derives m_filtered. Changing the filter repeats just this last
 * step and needs no request. The counter raised by start() and stop() keeps stale replies from
 * touching the lists.
 */
#include "FamilySearchOrdinancesReservationListHandler.h"

#include "FamilySearchDataConverter.h"
#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "platform/L10n.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPointer>

bool FamilySearchOrdinanceReservation::hasOrdinanceOfType(quint32 type) const
{
    return std::any_of(ordinances.begin(), ordinances.end(), [type](const FamilySearchOrdinance &o) { return o.type == type; });
}

QImage FamilySearchOrdinanceReservation::platformIconForType(quint32 type, const QSize &size) const
{
    // The first ordinance of the type decides, here and in tooltipForType(), so icon and tooltip
    // agree even if a type occurs twice.
    for (const FamilySearchOrdinance &ordinance : ordinances)
        if (ordinance.type == type)
            return ordinance.platformIconWithSize(size);
    return FamilySearchDataConverter::platformStatusIconForOrdinanceOfType(type, FamilySearchOrdinance::NotAvailable, QString(), size);
}

QString FamilySearchOrdinanceReservation::tooltipForType(quint32 type) const
{
    for (const FamilySearchOrdinance &ordinance : ordinances)
        if (ordinance.type == type)
            return FamilySearchDataConverter::tooltipForOrdinanceType(type, ordinance.status, ordinance.assignee);
    return FamilySearchDataConverter::localizedOrdinanceTypeStringForType(type, false) + QStringLiteral(": ")
           + L10n::core(QStringLiteral("_FamilySearchOrdinanceReservation_NotReserved"), QStringLiteral("CoreFamilySearch"));
}

FamilySearchOrdinancesReservationListHandler::FamilySearchOrdinancesReservationListHandler(
    FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

void FamilySearchOrdinancesReservationListHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager || isBusy())
        return;
    if (!manager->hasOrdinanceAccess()) {
        setState(StateFinished);
        return;
    }
    const quint64 generation = ++m_generation;
    setState(StateWorking);
    // Read before the request, so the reply is compared with the user who was signed in when it
    // was sent.
    const QString user = manager->currentFamilySearchUser().treeUserIDOrUserID();
    QPointer<FamilySearchOrdinancesReservationListHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::OrdinanceReservations, FamilySearchRoutes::JsonMediaType,
                              [self, generation, user](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        if (!response.isSuccess()) {
            self->reportError(response.error);
            return;
        }
        // A body that is not valid JSON gives an empty object, and so empty lists rather than an
        // error. The old lists are replaced only after a successful reply.
        const QJsonObject root = QJsonDocument::fromJson(response.body).object();
        self->m_persons.clear();
        for (const QJsonValue &value : root.value(QStringLiteral("persons")).toArray()) {
            const FamilySearchPersonEntry entry = FamilySearchPersonEntry::fromGedcomX(value.toObject());
            if (entry.isValid())
                self->m_persons.insert(entry.familySearchID, entry);
        }
        // One entry a person, in the order the persons first appear.
        QList<FamilySearchOrdinanceReservation> all;
        // Maps a person ID to its position in the list. For reservations of A, B, A it holds A = 0
        // and B = 1, and the third joins entry 0. Positions stay right when the list grows, while
        // pointers to its entries might not.
        QHash<QString, qsizetype> index;
        for (const QJsonValue &value : root.value(QStringLiteral("reservations")).toArray()) {
            const QJsonObject object = value.toObject();
            const QString personID = object.value(QStringLiteral("personId")).toString().left(64);
            if (personID.isEmpty())
                continue;
            FamilySearchOrdinance ordinance = FamilySearchOrdinance::fromJson(object);
            // Checked before an entry is made, so a person with nothing but unknown types does not
            // appear with an empty list.
            if (ordinance.type >= FamilySearchOrdinance::TypeCount)
                continue;
            const QString reservedBy = object.value(QStringLiteral("reservedBy")).toString();
            // Everything in this reply is a reservation, so this replaces whatever status
            // fromJson() read or defaulted to.
            ordinance.status = FamilySearchOrdinance::Reserved;
            // The user's own ID becomes UserAssignee, which isReservedByUser() compares with;
            // other values stay as they came.
            ordinance.assignee = reservedBy == user ? FamilySearchOrdinance::UserAssignee : reservedBy;
            if (!index.contains(personID)) {
                FamilySearchOrdinanceReservation reservation;
                reservation.personEntry = self->m_persons.value(personID);
                // The reply may name a person in a reservation without describing them. The ID
                // then also serves as the name, so that the row has something to show.
                if (!reservation.personEntry.isValid()) {
                    reservation.personEntry.familySearchID = personID;
                    reservation.personEntry.displayProperties.name = personID;
                }
                index.insert(personID, all.size());
                all << reservation;
            }
            // Taken after a possible append, since growing the list can move its entries.
            FamilySearchOrdinanceReservation &reservation = all[index.value(personID)];
            reservation.ordinances << ordinance;
            const QJsonValue reserved = object.value(QStringLiteral("reserved"));
            // Milliseconds since the epoch. With 5000 and then 2000 for one person, the first sets
            // the date and the second replaces it; a missing value leaves the date as it was.
            if (reserved.isDouble()) {
                const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(reserved.toDouble()));
                if (!reservation.earliestReservationDate.isValid() || when < reservation.earliestReservationDate)
                    reservation.earliestReservationDate = when;
            }
        }
        self->m_all = all;
        // Filtered before the state changes, so that whoever reacts to the finished state finds
        // both lists in step.
        self->applyFilter();
        self->setState(StateFinished);
    });
}

void FamilySearchOrdinancesReservationListHandler::stop()
{
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchOrdinancesReservationListHandler::setReservedResultsFilterType(int filterType)
{
    // Values out of range go to the nearest filter: -1 becomes 0 and 7 becomes 3. Setting the
    // current filter again does not call the delegates.
    filterType = qBound(0, filterType, int(FilterTypeCount) - 1);
    if (filterType == m_filterType)
        return;
    m_filterType = filterType;
    applyFilter();
}

QString FamilySearchOrdinancesReservationListHandler::localizedStringForReservedOrdinancesFilterType(int filterType)
{
    // Indexed by FilterType, so the order must follow the enum; the check below keeps other values
    // from reading past the array.
    static const char *const keys[FilterTypeCount] = {
        "_FamilySearchReservationFilter_All", "_FamilySearchReservationFilter_BaptismAndConfirmation",
        "_FamilySearchReservationFilter_InitiatoryAndEndowment", "_FamilySearchReservationFilter_Sealings"};
    if (filterType < 0 || filterType >= FilterTypeCount)
        return {};
    return L10n::core(QLatin1String(keys[filterType]), QStringLiteral("CoreFamilySearch"));
}

bool FamilySearchOrdinancesReservationListHandler::passesFilter(const FamilySearchOrdinanceReservation &reservation,
                                                                int filterType)
{
    // One ordinance of the pair is enough. The filter selects persons and does not trim their
    // ordinances: someone with a baptism and a sealing passes both filters, each time with both
    // ordinances.
    switch (filterType) {
    case BaptismAndConfirmation:
        return reservation.hasOrdinanceOfType(FamilySearchOrdinance::Baptism)
               || reservation.hasOrdinanceOfType(FamilySearchOrdinance::Confirmation);
    case InitiatoryAndEndowment:
        return reservation.hasOrdinanceOfType(FamilySearchOrdinance::Initiatory)
               || reservation.hasOrdinanceOfType(FamilySearchOrdinance::Endowment);
    case Sealings:
        return reservation.hasOrdinanceOfType(FamilySearchOrdinance::SealingToParents)
               || reservation.hasOrdinanceOfType(FamilySearchOrdinance::SealingToSpouse);
    default:
        return true;
    }
}

void FamilySearchOrdinancesReservationListHandler::applyFilter()
{
    m_filtered.clear();
    for (const FamilySearchOrdinanceReservation &reservation : std::as_const(m_all))
        if (passesFilter(reservation, m_filterType))
            m_filtered << reservation;
    forEachDelegateOf<FamilySearchOrdinancesReservationListHandlerDelegate>(
        [this](FamilySearchOrdinancesReservationListHandlerDelegate *d) {
            d->familySearchOrdinancesReservationListHandlerDidUpdateReservedResults(this);
        });
}

FamilySearchPersonEntry FamilySearchOrdinancesReservationListHandler::personFamilySearchEntryForFamilySearchID(
    const QString &familySearchID) const
{
    // Finds just persons described in the last successful reply; for others, including those
    // listed under their bare ID, it returns a default entry.
    return m_persons.value(familySearchID);
}
