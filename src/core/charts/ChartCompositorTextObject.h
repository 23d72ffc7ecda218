#pragma once

#include "BaseChartCompositorObject.h"

// A label drawn in its frame: plain text (never read as markup), aligned in the frame and
// elided when too long. The size is a factor of the style's font; secondary text takes the
// style's secondary colour.
class ChartCompositorTextObject : public BaseChartCompositorObject
{
public:
    explicit ChartCompositorTextObject(const QString &text = {}, const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
        , m_text(text)
    {
        setSelectableByClickingOnCanvas(false);
    }
    Kind kind() const override { return TextKind; }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // Qt::Alignment flags.
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    double fontScale() const { return m_fontScale; }
    void setFontScale(double scale) { m_fontScale = scale; }
    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool secondary() const { return m_secondary; }
    void setSecondary(bool secondary) { m_secondary = secondary; }

private:
    QString m_text;
    int m_alignment = 0x0084; // Qt::AlignLeft | Qt::AlignVCenter
    double m_fontScale = 1.0;
    bool m_bold = false;
    bool m_secondary = false;
};
