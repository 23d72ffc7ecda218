/*
 * Chooses and paints the colours of selected rows and group rows. The selection is a rounded,
 * inset shape whose colour depends on the base colour, the key look and the appearance; a group
 * row is a plain fill mixed from background and tint.
 */
#include "AquaSelectionTableRowView.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

// A valid base colour wins: in the key look it is used as it is, or blended with the background in
// dark appearance, and outside the key look it is always blended. An invalid one falls back to the
// palette's highlight or a fixed grey. The view has no influence on the result.
QColor AquaSelectionTableRowView::selectionColor(const QColor &base, bool keyView,
                                                 const QWidget *view)
{
    const QColor background = CommonColorsHelper::predominentBackgroundColor();
    if (base.isValid()) {
        if (keyView)
            return CommonColorsHelper::isDarkAppearance()
                       ? CommonColorsHelper::blendedColor(base, 0.3, background)
                       : base;
        return CommonColorsHelper::blendedColor(base, 0.6, background);
    }
    Q_UNUSED(view)
    if (keyView)
        return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The unemphasized selection: a quiet grey of the appearance.
    return CommonColorsHelper::isDarkAppearance() ? QColor(70, 70, 72) : QColor(220, 220, 220);
}

QRectF AquaSelectionTableRowView::selectionShapeRect(const QRectF &rect)
{
    // A row of 200 by 20 at the origin becomes 190 by 18 at (5, 1).
    return rect.adjusted(5, 1, -5, -1);
}

void AquaSelectionTableRowView::drawSelectionInRect(QPainter &painter, const QRectF &rect,
                                                    const QColor &baseColor, bool keyView,
                                                    const QWidget *view)
{
    QPainterPath path;
    // The inset is applied here, so callers pass the full row rectangle; insetting it beforehand
    // would shrink the shape twice.
    path.addRoundedRect(selectionShapeRect(rect), 6, 6);
    // Keeps the antialiasing hint from leaking into whatever the caller paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, selectionColor(baseColor, keyView, view));
    painter.restore();
}

QColor AquaSelectionTableGroupRowView::groupRowColor(const QWidget *view)
{
    return CommonColorsHelper::blendedColor(
        CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.025), 0.05,
        tintColorIfAvailableOrDefaultColor(view));
}

void AquaSelectionTableGroupRowView::drawBackgroundInRect(QPainter &painter, const QRectF &rect,
                                                          const QWidget *view)
{
    // Fills the rectangle to its edges, without the selection's inset or rounding, so the cells of
    // a group row join into one band.
    painter.fillRect(rect, groupRowColor(view));
}
