#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QVariantMap>

#include <memory>

// One stop of a gradient fill: its colour and where it lies, 0 at the gradient's start to 1 at
// its end.
struct ChartFillSettingsColorStep
{
    QColor color;
    double position = 0;
    bool operator==(const ChartFillSettingsColorStep &other) const = default;
};

// The fill of a chart element: none, a solid colour, a linear gradient along an angle or a
// radial gradient from the centre. Options panels edit one in place and hand the same object
// back to their configuration; the renderer asks it for a brush.
class ChartFillSettings
{
public:
    enum FillType { NoFill = -256, SolidColorFill = 0, LinearGradientFill = 1, RadialGradientFill = 2 };
    static constexpr int MaximumColorSteps = 32;

    // The fill type's name as the fill-type menu shows it.
    static QString localizedNameForFillType(int type);

    ChartFillSettings() = default;
    explicit ChartFillSettings(const QColor &solidColor);

    int fillType() const { return m_fillType; }
    void setFillType(int type);
    QColor solidColor() const { return m_solidColor; }
    void setSolidColor(const QColor &color) { m_solidColor = color; }
    double linearGradientAngle() const { return m_angle; }
    void setLinearGradientAngle(double degrees);

    // The stops in the order they were added (a gradient has at least two).
    const QList<ChartFillSettingsColorStep> &colorSteps() const { return m_steps; }
    void setColorSteps(const QList<ChartFillSettingsColorStep> &steps);
    // Appends a stop halfway into the widest gap between stops, in the colour there; answers
    // its index (-1 when there are already as many as allowed).
    int addNewColorStep();
    // Removes the stop unless only two are left; answers whether it went.
    bool removeColorStep(int index);
    void setColorOfStep(int index, const QColor &color);
    void setPositionOfStep(int index, double position);
    // The stops' colours and positions sorted by position, as drawing uses them.
    QList<QColor> allColors() const;
    QList<double> allLocations() const;

    // How an element with these bounds is filled (Qt::NoBrush for no fill).
    QBrush brushForRect(const QRectF &rect) const;

    // A plain form for storing in configurations; a bad or foreign value gives the default.
    QVariantMap toVariantMap() const;
    static ChartFillSettings fromVariantMap(const QVariantMap &map);

    bool operator==(const ChartFillSettings &other) const = default;

private:
    QList<ChartFillSettingsColorStep> sortedSteps() const;
    QColor colorAtPosition(double position) const;

    int m_fillType = SolidColorFill;
    QColor m_solidColor = QColor(230, 236, 245);
    double m_angle = 90;
    QList<ChartFillSettingsColorStep> m_steps{{QColor(255, 255, 255), 0.0}, {QColor(200, 214, 235), 1.0}};
};

Q_DECLARE_METATYPE(ChartFillSettings)
