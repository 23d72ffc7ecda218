/*
 * Draws the persons of a sealing beside a reservation. The setters store type and list and ask for
 * a repaint, drawnPersons decides whether the two fit together, and paintEvent places what it
 * returns.
 */
#include "familysearch/FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView.h"

#include "core/model/Person.h"

#include <QPainter>

FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView(
    QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("furtherPersonsView"));
}

void FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::setType(qint32 type)
{
    // An unchanged type costs no repaint and leaves the counter alone.
    if (type == m_type)
        return;
    m_type = type;
    // Counts accepted changes, not paint events: setting a new type and then a new list adds 2,
    // though Qt may merge both updates into one paint.
    ++m_redraws;
    update();
}

void FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::setPersonFamilySearchEntries(
    const QList<FamilySearchPersonEntry> &entries)
{
    if (entries == m_entries)
        return;
    m_entries = entries;
    ++m_redraws;
    update();
}

QList<FamilySearchPersonEntry> FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::drawnPersons() const
{
    // The setters run separately, so type and list can disagree for a while. Parents with one
    // entry, for example, draws nothing.
    if ((m_type == Parents && m_entries.size() == 2) || (m_type == Spouse && m_entries.size() == 1))
        return m_entries;
    return {};
}

void FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::paintEvent(QPaintEvent *)
{
    const QList<FamilySearchPersonEntry> persons = drawnPersons();
    if (persons.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    // With a height of 40, mid is 20: two persons take 3 to 19 and 21 to 37, a single one 12 to
    // 28.
    const qreal mid = bounds.top() + bounds.height() / 2;
    if (persons.size() == 2) {
        drawPerson(painter, persons.at(0), QRectF(bounds.x(), mid - 17, bounds.width(), 16));
        drawPerson(painter, persons.at(1), QRectF(bounds.x(), mid + 1, bounds.width(), 16));
    } else {
        drawPerson(painter, persons.at(0), QRectF(bounds.x(), mid - 8, bounds.width(), 16));
    }
}

void FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::drawPerson(QPainter &painter,
                                                                                    const FamilySearchPersonEntry &entry,
                                                                                    const QRectF &r)
{
    const QImage icon = Person::genderIconForGender(entry.gender);
    QRectF fitted;
    if (!icon.isNull()) {
        // A 32 by 32 icon shrinks to 16 by 16 and sits 4 pixels into the 24 pixel column.
        const QSizeF size = QSizeF(icon.size()).scaled(QSizeF(24, r.height()), Qt::KeepAspectRatio);
        fitted = QRectF(r.x() + (24 - size.width()) / 2, r.y() + (r.height() - size.height()) / 2, size.width(), size.height());
        painter.drawImage(fitted, icon);
    }
    // Starts from the widget's font, not the painter's, so the second person is not shrunk twice.
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF textRect(r.x() + 24, r.center().y() - 7, r.width() - (fitted.width() + r.x()), 14);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(entry.displayProperties.name, Qt::ElideRight, int(textRect.width())));
}
