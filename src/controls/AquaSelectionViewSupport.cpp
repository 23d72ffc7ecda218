/*
 * Works out stripes, selection runs and the placing of the empty-list text as plain geometry, and
 * paints that text. alternateStripes and selectionShapes only return rectangles, which the calling
 * view fills. drawEmptyListInformationString relies on emptyListInformationLayout for font,
 * position and the decision to draw; the layout is relative to the bounds' origin, so drawing
 * shifts it by bounds.topLeft().
 */
#include "AquaSelectionViewSupport.h"

#include "platform/CommonColorsHelper.h"
#include "ControlsColors.h"
#include "platform/TQDrawing_FontHelper.h"

#include "platform/UserDefaults.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace AquaSelectionViewSupport {

// Stripes take the clip's width but keep their full height, so they can reach past its top or
// bottom. Three rows of height 20 from 0, with a clip from 0 to 100 and a pitch of 20, give 20 to
// 40 for row 1 and 60 to 80 for the empty place numbered 3.
QList<QRectF> alternateStripes(const QRectF &clip, const QList<RowRect> &rowsInClip, int rowCount,
                               double lastRowBottom, double originY, double pitch)
{
    QList<QRectF> result;
    for (const RowRect &row : rowsInClip) {
        if (row.number % 2 != 0)
            result.append(QRectF(clip.x(), row.rect.y(), clip.width(), row.rect.height()));
    }
    // The loops below advance by the pitch and would not end with a pitch of zero.
    if (pitch <= 0)
        return result;
    // Below the last row, continuing the numbering.
    double y = rowCount > 0 ? lastRowBottom : originY;
    // Counts from the last row even when the clip starts far below it, since the parity depends on
    // every step.
    for (int n = rowCount; y < clip.bottom(); ++n, y += pitch) {
        if (n % 2 != 0 && y + pitch > clip.top())
            result.append(QRectF(clip.x(), y, clip.width(), pitch));
    }
    // Above the origin (a view scrolled beyond its top).
    if (clip.top() < originY) {
        double top = originY - pitch;
        // With the origin at 50, a pitch of 20 and the clip's top at 0, stripe -1 (30 to 50) is
        // added, -2 is even, -3 (-10 to 10) is added, and -4 ends at -10, above the clip, which
        // stops the loop. An odd negative number leaves -1 as its remainder, hence the test
        // against 0 and not for 1.
        for (int n = -1;; --n, top -= pitch) {
            if (n != -1 && !(top + pitch > clip.top()))
                break;
            if (n % 2 != 0)
                result.append(QRectF(clip.x(), top, clip.width(), pitch));
        }
    }
    return result;
}

QList<QRectF> selectionShapes(const QList<RowRect> &visibleRows,
                              const std::function<bool(int)> &isSelected)
{
    QList<QRectF> shapes;
    QRectF current;
    int previous = -2;
    for (const RowRect &row : visibleRows) {
        // A null current means that no run is open. With rows 1, 2 and 4 selected, row 3 closes
        // the shape of 1 and 2, and row 4 starts a second one. A jump in the row numbers closes a
        // run as well.
        if (!isSelected(row.number)) {
            if (!current.isNull())
                shapes.append(current);
            current = QRectF();
            continue;
        }
        if (!current.isNull() && row.number == previous + 1)
            current = current.united(row.rect);
        else {
            if (!current.isNull())
                shapes.append(current);
            current = row.rect;
        }
        previous = row.number;
    }
    // A run that reaches the last visible row has no later row to close it.
    if (!current.isNull())
        shapes.append(current);
    return shapes;
}

EmptyTextLayout emptyListInformationLayout(const QString &text, const QRectF &bounds,
                                           double fontSize)
{
    EmptyTextLayout layout;
    // -1 leaves the size to the bounds: 16 points when both sides exceed 500, else the system
    // size, so 800 by 500 still gets the system size.
    if (fontSize != -1)
        layout.font = TQDrawing_FontHelper::systemFontOfSize(fontSize);
    else if (bounds.width() > 500 && bounds.height() > 500)
        layout.font = TQDrawing_FontHelper::systemFontOfSize(16);
    else
        layout.font =
            TQDrawing_FontHelper::systemFontOfSize(TQDrawing_FontHelper::systemFontSize());
    // Keeps 100 free across the width and stops at 600: bounds of 400 give 300, bounds of 900 give
    // 600.
    layout.boxWidth = std::min(600.0, bounds.width() - 100);
    QSizeF measured(0, 0);
    if (!text.isNull() && layout.boxWidth > 0) {
        measured = QFontMetricsF(layout.font)
                       .boundingRect(QRectF(0, 0, layout.boxWidth, bounds.height()),
                                     Qt::AlignHCenter | Qt::TextWordWrap, text)
                       .size();
    }
    const QRectF rect((bounds.width() - measured.width()) / 2,
                      (bounds.height() - measured.height()) / 2, measured.width(),
                      measured.height());
    layout.textRect = QRectF(rect.toAlignedRect());
    // textRect lies on whole pixels, so the half puts the plate's edge on pixel centres, where a
    // pen of width 1 covers one pixel row instead of smearing over two.
    layout.plateRect = layout.textRect.adjusted(-26.5, -26.5, 26.5, 26.5);
    // The text needs more than 30 to spare: in bounds 100 high, a height of 69 is drawn and 70 is
    // not.
    layout.drawn = layout.textRect.height() < bounds.height() - 30;
    return layout;
}

void drawEmptyListInformationString(QPainter &painter, const QString &text, const QRectF &bounds,
                                    double fontSize, const QColor &tint, bool border)
{
    const EmptyTextLayout layout = emptyListInformationLayout(text, bounds, fontSize);
    if (!layout.drawn)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF textRect = layout.textRect.translated(bounds.topLeft());
    if (border) {
        const QRectF plate = layout.plateRect.translated(bounds.topLeft());
        // A wide, faint shadow two points below the plate.
        for (int i = 10; i >= 1; --i) {
            // Each layer reaches 2 further out than the next, from 20 down to 2. They overlap, so
            // the shadow is densest at the plate and fades outward.
            QPainterPath shadow;
            shadow.addRoundedRect(plate.translated(0, 2).adjusted(-i * 2, -i * 2, i * 2, i * 2),
                                  6 + i * 2, 6 + i * 2);
            painter.fillPath(shadow, CommonColorsHelper::colorWithAlpha(Qt::black, 0.05 / 10));
        }
        QPainterPath path;
        path.addRoundedRect(plate, 6, 6);
        const QColor fill = CommonColorsHelper::blendedColor(
            tint, CommonColorsHelper::isDarkAppearance() ? 0.9 : 0.985,
            CommonColorsHelper::predominentBackgroundColor());
        painter.fillPath(path, fill);
        painter.setPen(QPen(ControlsColors::primarySeparatorColor(), 1));
        painter.drawPath(path);
    }
    // Drawn last, over the plate, with the font and flags used for measuring; other flags could
    // wrap the text differently from textRect.
    painter.setFont(layout.font);
    painter.setPen(CommonColorsHelper::secondaryLabelColor());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::TextWordWrap, text);
    painter.restore();
}

bool userWantsHelpTextInEmptyList()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    const QVariant value = defaults.objectForKey(QStringLiteral("showHelpTextInEmptyList"));
    return value.isValid() && value.toBool();
}

} // namespace AquaSelectionViewSupport
