#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchOrdinance.h"
#include "FamilySearchPersonEntry.h"

#include <QDateTime>
#include <QHash>
#include <QList>

class FamilySearchOrdinancesReservationListHandler;

// The ordinances the user reserved for one person.
struct FamilySearchOrdinanceReservation
{
    FamilySearchPersonEntry personEntry;
    QDateTime earliestReservationDate; // invalid when the service gave none
    QList<FamilySearchOrdinance> ordinances;

    bool hasOrdinanceOfType(quint32 type) const;
    // The icon of a type: the reserved ordinance's, or a greyed one for a type not reserved.
    QImage platformIconForType(quint32 type, const QSize &size) const;
    QString tooltipForType(quint32 type) const;
};

class FamilySearchOrdinancesReservationListHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchOrdinancesReservationListHandlerDidUpdateReservedResults(
        FamilySearchOrdinancesReservationListHandler *handler) = 0;
};

// The persons whose ordinances the signed-in user reserved, one entry a person, filtered.
class FamilySearchOrdinancesReservationListHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    // The filters: everything, baptism and confirmation, initiatory and endowment, sealings.
    enum FilterType { AllReservations = 0, BaptismAndConfirmation = 1, InitiatoryAndEndowment = 2, Sealings = 3,
                      FilterTypeCount = 4 };

    explicit FamilySearchOrdinancesReservationListHandler(FamilySearchDocumentManager *documentManager);

    void start() override;
    void stop() override;

    const QList<FamilySearchOrdinanceReservation> &reservedResults() const { return m_filtered; }
    const QList<FamilySearchOrdinanceReservation> &allReservedResults() const { return m_all; }
    int reservedResultsFilterType() const { return m_filterType; }
    void setReservedResultsFilterType(int filterType);
    static QString localizedStringForReservedOrdinancesFilterType(int filterType);
    FamilySearchPersonEntry personFamilySearchEntryForFamilySearchID(const QString &familySearchID) const;

private:
    void applyFilter();
    static bool passesFilter(const FamilySearchOrdinanceReservation &reservation, int filterType);

    QList<FamilySearchOrdinanceReservation> m_all;
    QList<FamilySearchOrdinanceReservation> m_filtered;
    QHash<QString, FamilySearchPersonEntry> m_persons;
    int m_filterType = AllReservations;
    quint64 m_generation = 0;
};
