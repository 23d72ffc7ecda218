#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <cmath>

#include <functional>

class QWidget;

// The colours, tints, images and texts the common controls draw with, gathered in one place so
// that every control asks the same questions. Main thread only.
namespace ControlsTint {

inline const QString AppearanceDidChangeNotification =
    QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange");

// 1 means dark, 0 light.
int userInterfaceAppearance();
bool isDarkAppearance();
// Whether the widget itself is drawn dark (its palette), which may differ from the
// application's appearance.
bool widgetIsDark(const QWidget *widget);

QColor predominentBackgroundColor();
QColor predominantBackgroundColorShiftedToInvertedByFactor(qreal factor);
QColor invertedPredominantBackgroundColor();
QColor labelColor();
QColor secondaryLabelColor();
QColor primarySeparatorColor();
QColor generalAppTintColor();

// Row colours of lists for a tint (invalid: untinted).
QColor tableViewBackgroundColorForTintColor(const QColor &tint);
QColor alternatingTableViewBackgroundColorForTintColor(const QColor &tint);

// (1 - fraction) * color + fraction * other, alpha included.
QColor blendedColor(const QColor &color, qreal fraction, const QColor &other);
QColor colorWithAlpha(const QColor &color, qreal alpha);

// The tint that applies to the widget, or an invalid colour.
QColor tintColorIfAvailableOrNull(const QWidget *widget);
QColor tintColorIfAvailableOrDefaultColor(const QWidget *widget);
// Tests give widgets a tint through this hook (null restores the default lookup).
void setTintLookupForTesting(std::function<QColor(const QWidget *)> lookup);

// A mask image in the colour; an invalid colour answers a copy.
QImage colorizedImage(const QImage &image, const QColor &color);
// A named image of the catalogue; null when unknown.
QImage imageNamed(const QString &name, const QSize &size = QSize());

// The largest rectangle of the size's proportions inside bounds, centred.
QRectF scaledRectInBounds(const QRectF &bounds, const QSizeF &size);
// The size itself when it fits, else scaled down to fit; centred.
QRectF fittedRectInBounds(const QRectF &bounds, const QSizeF &size);

// Texts of the program's and the core's string tables.
QString appText(const QString &key, const QString &fallback);
QString coreText(const QString &key, const QString &table, const QString &fallback);

// Rounds halves away from zero (the rounding the layouts are specified with).
inline double roundHalfAway(double v)
{
    return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
}

} // namespace ControlsTint

#include <QFont>

namespace ControlsTint {
// The system font at a size in device-independent pixels (the unit every measure of the
// controls is given in).
QFont systemFontOfSize(qreal size, QFont::Weight weight = QFont::Normal);
} // namespace ControlsTint

class QWidget;
namespace ControlsTint {
// 0 when the widget's ancestors show all of it, 1 when they clip part of it, 2 when all.
int checkIfViewIsClippedBySuperViews(const QWidget *view);
} // namespace ControlsTint
