#pragma once

#include "BaseChartCompositorObject.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

class ChartCompositorObjectsContainer;

// A picture the user put on a chart, drawn into its frame with its opacity and, when its
// border is wider than 0, a border line. The picture is kept as PNG or JPEG bytes as well, so
// that storing the chart does not encode it again.
class EditorImageGeneratorChartCompositorObject : public BaseChartCompositorObject
{
public:
    EditorImageGeneratorChartCompositorObject(const ChartCompositorObjectsContainer *container,
                                              const QString &identifier);
    Kind kind() const override { return EditorImageKind; }

    QImage image() const { return m_image; }
    QByteArray imageData() const { return m_imageData; }
    // Takes the picture (and encodes it as PNG for storing); a frame of the picture's size at
    // the current origin when the object had none.
    void setImage(const QImage &image);
    // Decodes the bytes within the limits below; false (and nothing changed) when they are not
    // a picture or too large.
    bool setImageData(const QByteArray &data);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }

    // Limits of a picture from a file or a stored chart.
    static constexpr qsizetype MaximumImageBytes = 20 * 1024 * 1024;
    static constexpr int MaximumImageAllocationMegabytes = 256;
    static constexpr int MaximumImageSide = 8000;
    // The picture in the bytes, decoded within the limits (null when not possible).
    static QImage decodeImageData(const QByteArray &data);

private:
    QImage m_image;
    QByteArray m_imageData;
    double m_opacity = 1.0;
    double m_borderWidth = 0;
    QColor m_borderColor;
};
