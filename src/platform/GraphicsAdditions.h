#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class QPainterPath;

// Small operations on images, paths and strings that views use everywhere.
namespace GraphicsAdditions {

// A copy of the image coloured with the colour where it is opaque; an invalid colour gives an
// unchanged copy.
QImage imageTintedWithColor(const QImage &image, const QColor &color);
// A copy with the hue rotated by the angle in radians (a colour's hue 0..1 times 2 pi);
// exactly 0 gives an unchanged copy.
QImage imageByApplyingHue(const QImage &image, qreal angleRadians);

// Fills the path with a linear gradient: from the bottom edge (start colour) up to the top
// edge, or from the left edge to the right edge when horizontal.
void fillPathWithGradient(QPainter &painter, const QPainterPath &path, const QColor &fromColor,
                          const QColor &toColor, bool horizontal = false);

// The height of the string wrapped to the width (words wrap; a height limit of 100000).
// A null or empty string measures 0.
qreal heightOfStringWhenDrawingWithWidth(const QString &string, qreal width, const QFont &font);
// The width of the string on one line plus 1 point; an empty string gives 1, a null string 0.
qreal widthOfString(const QString &string, const QFont &font);

} // namespace GraphicsAdditions
