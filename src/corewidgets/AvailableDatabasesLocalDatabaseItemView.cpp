/*
 * Shows a downloaded database in the current format, with its counts as the detail line and up to
 * three marks at the right end. Its requests do no work themselves: the cloud ones go through
 * passCloudRequestToList and deleting goes to itemViewWantsToDelete, and the list puts both to its
 * delegates.
 */
#include "AvailableDatabasesLocalDatabaseItemView.h"

#include "AvailableDatabasesView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Ten points, 36 degrees apart, lie in turn on an outer and an inner circle. In a 16 pixel square
// the radii are 8 and 3.6. The start at -90 degrees is the top tip, since y grows downwards.
QPainterPath starPath(const QRectF &rect)
{
    QPainterPath path;
    const QPointF c = rect.center();
    const qreal outer = rect.width() / 2.0;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF p(c.x() + r * qCos(angle), c.y() + r * qSin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

void AvailableDatabasesLocalDatabaseItemView::deleteWithSafetyQuestion()
{
    if (listView())
        listView()->itemViewWantsToDelete(this);
}

void AvailableDatabasesLocalDatabaseItemView::enableCloudKit()
{
    passCloudRequestToList(AvailableDatabasesView::EnableCloudKit);
}

void AvailableDatabasesLocalDatabaseItemView::detachCloudKit()
{
    passCloudRequestToList(AvailableDatabasesView::DetachCloudKit);
}

void AvailableDatabasesLocalDatabaseItemView::deleteCloudKitButKeepLocalCopy()
{
    passCloudRequestToList(AvailableDatabasesView::DeleteCloudKitButKeepLocalCopy);
}

void AvailableDatabasesLocalDatabaseItemView::moveToiCloud()
{
    passCloudRequestToList(AvailableDatabasesView::MoveToiCloud);
}

void AvailableDatabasesLocalDatabaseItemView::moveFromiCloud()
{
    passCloudRequestToList(AvailableDatabasesView::MoveFromiCloud);
}

// Only exactly 1 takes the singular text, which gets no number filled in; 0 takes the counted form
// like 2 or more. The locale groups the digits, so 1234 reads "1,234" in English.
QString AvailableDatabasesLocalDatabaseItemView::countsText(int persons, int families)
{
    const QLocale locale;
    const QString personsText = persons == 1
        ? L10n::core("_StartupWindow_OnePerson", "CoreStartupWindow")
        : L10n::core("_StartupWindow_PersonsCount", "CoreStartupWindow")
              .arg(locale.toString(persons));
    const QString familiesText = families == 1
        ? L10n::core("_StartupWindow_OneFamily", "CoreStartupWindow")
        : L10n::core("_StartupWindow_FamiliesCount", "CoreStartupWindow")
              .arg(locale.toString(families));
    // One arg call fills both places at once, so a percent sign inside the first text is not taken
    // for a place marker.
    return L10n::core("_StartupWindow_CountsFormat", "CoreStartupWindow")
        .arg(personsText, familiesText);
}

QString AvailableDatabasesLocalDatabaseItemView::detailText() const
{
    const DatabasesManagerDatabaseInfo &info = databaseInfo();
    // Without metadata the counts are unknown, and the row says so instead of showing zeros.
    if (!info.hasMetadata())
        return L10n::core("_StartupWindow_NoInformation", "CoreStartupWindow");
    return countsText(info.numberOfPersons(), info.numberOfFamilies());
}

// Places the marks from right to left: star, cloud, label dot. x is the right edge still free, so
// an absent mark leaves no gap. With all three the row gives up 24 + 26 + 20 = 70 pixels, each
// figure including an 8 pixel gap.
int AvailableDatabasesLocalDatabaseItemView::paintTrailingMarks(QPainter &painter,
                                                                const QRect &rect)
{
    const DatabasesManagerDatabaseInfo &info = databaseInfo();
    int x = rect.right();
    const int cy = rect.center().y();
    painter.save();
    if (info.isFavorite()) {
        const QRectF star(x - 16, cy - 8, 16, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xf2, 0xb1, 0x1d));
        painter.drawPath(starPath(star));
        x -= 16 + 8;
    }
    if (info.databaseType() == DatabasesManagerDatabaseInfo::SyncedWithCloudKit)
        x -= paintCloudMark(painter, x, cy);
    const QColor label = info.labelColor();
    if (label.isValid()) {
        const QRectF dot(x - 12, cy - 6, 12, 12);
        painter.setPen(QPen(label.darker(125), 1.0));
        painter.setBrush(label);
        painter.drawEllipse(dot);
        x -= 12 + 8;
    }
    painter.restore();
    return rect.right() - x;
}
