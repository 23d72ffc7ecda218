#pragma once

#include "BaseChartCompositorObject.h"

#include <QColor>
#include <QFont>

class ChartCompositorObjectsContainer;

// A text the user put on a chart: plain text (never read as markup), possibly of several
// lines, in a font and colour of its own, aligned in its frame. A new one starts at the origin
// with the size its text needs.
class EditorTextGeneratorChartCompositorObject : public BaseChartCompositorObject
{
public:
    // A text in the chart's font and text colour, saying "Text".
    EditorTextGeneratorChartCompositorObject(const ChartCompositorObjectsContainer *container,
                                             const QString &identifier);
    Kind kind() const override { return EditorTextKind; }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    double fontSize() const { return m_font.pointSizeF(); }
    void setFontSize(double size);
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    int horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(int alignment);

    // The size the text needs in its font.
    QSizeF sizeNeededForText() const;
    // Grows or shrinks the frame to the text's size, keeping its top left.
    void sizeFrameToText();

    static constexpr double MinimumFontSize = 4;
    static constexpr double MaximumFontSize = 400;
    static constexpr int MaximumTextLength = 10000;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    int m_alignment = 0x0004; // Qt::AlignHCenter
};
