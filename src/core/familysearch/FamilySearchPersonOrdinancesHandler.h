#pragma once

#include "FamilySearchBaseHandler.h"
#include "FamilySearchOrdinance.h"
#include "FamilySearchPersonEntry.h"

#include <QByteArray>
#include <QHash>
#include <QList>

class FamilySearchPersonOrdinancesHandler;

class FamilySearchPersonOrdinancesHandlerDelegate : public FamilySearchHandlerDelegate
{
public:
    virtual void familySearchPersonOrdinancesHandlerDidChangeSelectedOrdinances(FamilySearchPersonOrdinancesHandler *handler)
    {
        Q_UNUSED(handler)
    }
    virtual void familySearchPersonOrdinancesHandlerDidQueryPDFDataToPrintSets(FamilySearchPersonOrdinancesHandler *handler,
                                                                            const QByteArray &pdfData)
    {
        Q_UNUSED(handler) Q_UNUSED(pdfData)
    }
};

// The temple ordinances of one FamilySearch person: which of them the user may tick, reserving
// them for the user or sharing them with the temple, deleting the user's reservations (after
// asking) and the ordinance cards as PDF. Works only with ordinance access.
class FamilySearchPersonOrdinancesHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchPersonOrdinancesHandler(FamilySearchDocumentManager *documentManager);

    QString personID() const { return m_personID; }
    void setPersonID(const QString &personID);

    void start() override;
    void stop() override;

    const QList<FamilySearchOrdinance> &ordinancesToDisplay() const { return m_ordinances; }
    bool isOrdinanceSelected(const FamilySearchOrdinance &ordinance) const;
    // Ready ordinances and those the user reserved can be ticked.
    bool isOrdinanceSelectable(const FamilySearchOrdinance &ordinance) const;
    void selectOrdinance(const FamilySearchOrdinance &ordinance);
    void unselectOrdinance(const FamilySearchOrdinance &ordinance);
    void selectAll();
    QList<FamilySearchOrdinance> selectedOrdinances() const;

    bool canReserveOrdinances(const QList<FamilySearchOrdinance> &ordinances) const;
    bool canReserveOrdinancesToChurch(const QList<FamilySearchOrdinance> &ordinances) const;
    bool canDeleteReservations() const;
    bool canPrintOrdinances(const QList<FamilySearchOrdinance> &ordinances) const;

    void reserveOrdinances(const QList<FamilySearchOrdinance> &ordinances, bool toChurch);
    // Asks first: the service cannot undo a deletion.
    void deleteReservations();
    void printOrdinances(const QList<FamilySearchOrdinance> &ordinances);

    // A person the ordinances name (spouse, father, mother); invalid when the answer had none.
    FamilySearchPersonEntry personFamilySearchEntryForFamilySearchID(const QString &familySearchID) const;

private:
    void load();
    void send(const QByteArray &method, const QString &path, const QJsonObject &body, bool reloadAfterwards);
    void selectionChanged();
    static QJsonObject typesBody(const QString &personID, const QList<FamilySearchOrdinance> &ordinances);

    QString m_personID;
    QList<FamilySearchOrdinance> m_ordinances;
    QList<quint32> m_selectedTypes;
    QHash<QString, FamilySearchPersonEntry> m_persons;
    quint64 m_generation = 0;
};
