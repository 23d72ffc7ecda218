#pragma once

#include "core/familysearch/FamilySearchPersonEntry.h"

#include <QList>
#include <QWidget>

// One or two persons of a sealing, each with a gender icon and the name: type 1 draws one
// (the spouse), type 2 two (father above mother); anything else, or a list of another length,
// draws nothing.
class FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView : public QWidget
{
    Q_OBJECT
public:
    enum Type { Nobody = 0, Spouse = 1, Parents = 2 };

    explicit FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView(QWidget *parent = nullptr);

    qint32 type() const { return m_type; }
    void setType(qint32 type);
    const QList<FamilySearchPersonEntry> &personFamilySearchEntries() const { return m_entries; }
    void setPersonFamilySearchEntries(const QList<FamilySearchPersonEntry> &entries);
    // The persons drawn now, in order.
    QList<FamilySearchPersonEntry> drawnPersons() const;
    int redrawCount() const { return m_redraws; }

    QSize sizeHint() const override { return QSize(220, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPerson(QPainter &painter, const FamilySearchPersonEntry &entry, const QRectF &rect);

    qint32 m_type = Nobody;
    QList<FamilySearchPersonEntry> m_entries;
    int m_redraws = 0;
};
