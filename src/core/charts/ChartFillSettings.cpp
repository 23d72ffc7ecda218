/*
 * Holds a fill as plain values and turns them into a brush for a given rectangle, or into a
 * variant map and back. The setters for type, angle and stops clamp or silently ignore bad input,
 * so drawing can count on at least two stops with positions from 0 to 1. Stops stay in the order
 * they were added, because indexes refer to that order; code that needs them by position takes a
 * sorted copy. Changing the type leaves the colour, angle and stops alone, so switching back finds
 * them again.
 */
#include "ChartFillSettings.h"

#include "platform/L10n.h"

#include <QLinearGradient>
#include <QLineF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// The ARGB form keeps the transparency: half-transparent red becomes "#80ff0000", which QColor can
// read back. The plain name would lose the alpha part.
QString colorName(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QColor colorFrom(const QVariant &value, const QColor &fallback)
{
    const QColor color(value.toString());
    return color.isValid() ? color : fallback;
}

} // namespace

QString ChartFillSettings::localizedNameForFillType(int type)
{
    switch (type) {
    case NoFill:
        return L10n::core(QStringLiteral("_ChartFillSettings_FillType_None"), QStringLiteral("CoreCharts"));
    case LinearGradientFill:
        return L10n::core(QStringLiteral("_ChartFillSettings_FillType_LinearGradient"), QStringLiteral("CoreCharts"));
    case RadialGradientFill:
        return L10n::core(QStringLiteral("_ChartFillSettings_FillType_RadialGradient"), QStringLiteral("CoreCharts"));
    // Covers the solid colour and unknown numbers alike, as brushForRect() also falls back to the
    // solid colour.
    default:
        return L10n::core(QStringLiteral("_ChartFillSettings_FillType_SolidColor"), QStringLiteral("CoreCharts"));
    }
}

ChartFillSettings::ChartFillSettings(const QColor &solidColor)
    : m_solidColor(solidColor)
{
}

// A number outside the enum leaves the current type as it is. fromVariantMap() relies on this to
// keep the default for a foreign value.
void ChartFillSettings::setFillType(int type)
{
    if (type == NoFill || type == SolidColorFill || type == LinearGradientFill || type == RadialGradientFill)
        m_fillType = type;
}

void ChartFillSettings::setLinearGradientAngle(double degrees)
{
    // The remainder of an infinite value is not a number, and it would spread into the gradient's
    // end points.
    if (!std::isfinite(degrees))
        return;
    // The inner remainder can be negative, so a full turn is added and the outer one brings the
    // result back below 360: -90 gives 270, 450 gives 90 and 360 gives 0.
    m_angle = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

void ChartFillSettings::setColorSteps(const QList<ChartFillSettingsColorStep> &steps)
{
    // Unusable stops are dropped, positions are clamped (1.5 becomes 1), and stops beyond the
    // maximum are left out.
    QList<ChartFillSettingsColorStep> kept;
    for (const ChartFillSettingsColorStep &step : steps)
        if (step.color.isValid() && std::isfinite(step.position) && kept.size() < MaximumColorSteps)
            kept.append({step.color, std::clamp(step.position, 0.0, 1.0)});
    // With fewer than two usable stops the old ones stay, which keeps the minimum that
    // sortedSteps().first() and the gradients depend on.
    if (kept.size() >= 2)
        m_steps = kept;
}

QList<ChartFillSettingsColorStep> ChartFillSettings::sortedSteps() const
{
    QList<ChartFillSettingsColorStep> sorted = m_steps;
    // The sort is stable, so stops at the same position keep the order in which they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.position < b.position; });
    return sorted;
}

// Blends the two neighbouring stops channel by channel, alpha included: between white at 0 and
// black at 1, position 0.25 gives channels of 0.75. Outside the stops the nearest end's colour
// holds.
QColor ChartFillSettings::colorAtPosition(double position) const
{
    const QList<ChartFillSettingsColorStep> sorted = sortedSteps();
    if (position <= sorted.first().position)
        return sorted.first().color;
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const ChartFillSettingsColorStep &a = sorted.at(i - 1), &b = sorted.at(i);
        if (position <= b.position) {
            // The position lies beyond a here, since the test of the first stop and the earlier
            // rounds have dealt with everything up to it.
            const double t = b.position > a.position ? (position - a.position) / (b.position - a.position) : 0;
            return QColor::fromRgbF(a.color.redF() + t * (b.color.redF() - a.color.redF()),
                                    a.color.greenF() + t * (b.color.greenF() - a.color.greenF()),
                                    a.color.blueF() + t * (b.color.blueF() - a.color.blueF()),
                                    a.color.alphaF() + t * (b.color.alphaF() - a.color.alphaF()));
        }
    }
    return sorted.last().color;
}

int ChartFillSettings::addNewColorStep()
{
    if (m_steps.size() >= MaximumColorSteps)
        return -1;
    const QList<ChartFillSettingsColorStep> sorted = sortedSteps();
    // Starting below zero lets the first gap win even when all stops share one position. Of
    // equally wide gaps the first is taken: stops at 0 and 1 gain one at 0.5, and the next call
    // adds one at 0.25.
    double from = 0, width = -1;
    for (qsizetype i = 1; i < sorted.size(); ++i)
        if (sorted.at(i).position - sorted.at(i - 1).position > width) {
            width = sorted.at(i).position - sorted.at(i - 1).position;
            from = sorted.at(i - 1).position;
        }
    const double position = from + width / 2;
    // The colour is worked out from the existing stops before the new one joins them.
    m_steps.append({colorAtPosition(position), position});
    return int(m_steps.size() - 1);
}

// Later stops move down by one index, so indexes held by a caller need adjusting after a removal.
bool ChartFillSettings::removeColorStep(int index)
{
    if (index < 0 || index >= m_steps.size() || m_steps.size() <= 2)
        return false;
    m_steps.removeAt(index);
    return true;
}

void ChartFillSettings::setColorOfStep(int index, const QColor &color)
{
    if (index >= 0 && index < m_steps.size() && color.isValid())
        m_steps[index].color = color;
}

// Moving a stop past another does not reorder the list, so its index stays valid.
void ChartFillSettings::setPositionOfStep(int index, double position)
{
    if (index >= 0 && index < m_steps.size() && std::isfinite(position))
        m_steps[index].position = std::clamp(position, 0.0, 1.0);
}

// Uses the same stable order as allLocations(), so entries with equal indexes belong to the same
// stop.
QList<QColor> ChartFillSettings::allColors() const
{
    QList<QColor> colors;
    for (const ChartFillSettingsColorStep &step : sortedSteps())
        colors << step.color;
    return colors;
}

QList<double> ChartFillSettings::allLocations() const
{
    QList<double> locations;
    for (const ChartFillSettingsColorStep &step : sortedSteps())
        locations << step.position;
    return locations;
}

QBrush ChartFillSettings::brushForRect(const QRectF &rect) const
{
    switch (m_fillType) {
    case NoFill:
        return Qt::NoBrush;
    case SolidColorFill:
        return QBrush(m_solidColor);
    case LinearGradientFill: {
        // The angle turns counter-clockwise from the left-to-right direction; the gradient
        // spans the rectangle along it.
        const double radians = m_angle * M_PI / 180.0;
        // Screen y grows downwards, hence the minus: 90 degrees gives (0, -1), a gradient from
        // bottom to top.
        const QPointF direction(std::cos(radians), -std::sin(radians));
        // Half the rectangle's extent along the direction. For 200 x 100 this is 100 at 0 degrees,
        // 50 at 90 and about 106 at 45, so the end stops just reach the edges or corners.
        const double half = (std::abs(direction.x()) * rect.width() + std::abs(direction.y()) * rect.height()) / 2;
        QLinearGradient gradient(rect.center() - direction * half, rect.center() + direction * half);
        for (const ChartFillSettingsColorStep &step : sortedSteps())
            gradient.setColorAt(step.position, step.color);
        return QBrush(gradient);
    }
    case RadialGradientFill: {
        // The radius reaches the corners: a 60 x 80 rectangle gives 50.
        QRadialGradient gradient(rect.center(), QLineF(rect.center(), rect.topLeft()).length());
        for (const ChartFillSettingsColorStep &step : sortedSteps())
            gradient.setColorAt(step.position, step.color);
        return QBrush(gradient);
    }
    }
    return QBrush(m_solidColor);
}

QVariantMap ChartFillSettings::toVariantMap() const
{
    QVariantList steps;
    // Written in the order they were added, not sorted, so indexes mean the same after reading
    // back.
    for (const ChartFillSettingsColorStep &step : m_steps)
        steps << QVariantMap{{QStringLiteral("color"), colorName(step.color)},
                             {QStringLiteral("position"), step.position}};
    return {{QStringLiteral("fillType"), m_fillType},
            {QStringLiteral("solidColor"), colorName(m_solidColor)},
            {QStringLiteral("angle"), m_angle},
            {QStringLiteral("steps"), steps}};
}

ChartFillSettings ChartFillSettings::fromVariantMap(const QVariantMap &map)
{
    // Starts from the defaults and goes through the setters, so each value that is missing or
    // unusable leaves its default in place.
    ChartFillSettings fill;
    if (map.contains(QStringLiteral("fillType")))
        fill.setFillType(map.value(QStringLiteral("fillType")).toInt());
    fill.setSolidColor(colorFrom(map.value(QStringLiteral("solidColor")), fill.solidColor()));
    if (map.contains(QStringLiteral("angle")))
        fill.setLinearGradientAngle(map.value(QStringLiteral("angle")).toDouble());
    QList<ChartFillSettingsColorStep> steps;
    for (const QVariant &value : map.value(QStringLiteral("steps")).toList()) {
        const QVariantMap step = value.toMap();
        const QColor color(step.value(QStringLiteral("color")).toString());
        bool ok = false;
        const double position = step.value(QStringLiteral("position")).toDouble(&ok);
        // Without the ok flag a missing position would pass for a real 0.
        if (color.isValid() && ok)
            steps.append({color, position});
    }
    fill.setColorSteps(steps);
    return fill;
}
