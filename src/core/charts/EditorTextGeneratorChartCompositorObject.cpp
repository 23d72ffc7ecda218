/*
 * Starts a new text with a translated default wording and a font and colour taken from the chart's
 * style, then fits the frame to it. Later changes of text or font leave the frame alone until
 * sizeFrameToText is called.
 */
#include "EditorTextGeneratorChartCompositorObject.h"

#include "ChartCompositorObjectsContainer.h"

#include "platform/L10n.h"

#include <QFontMetricsF>

#include <algorithm>

EditorTextGeneratorChartCompositorObject::EditorTextGeneratorChartCompositorObject(
    const ChartCompositorObjectsContainer *container, const QString &identifier)
    : BaseChartCompositorObject(identifier)
    , m_text(L10n::core(QStringLiteral("_ChartsEditor_NewText"), QStringLiteral("CoreCharts")))
{
    if (container) {
        m_font = container->chartCompositorStyle().font();
        // A 10 point chart font gives 14 and a 12 point one 16.8; a font sized in pixels reports
        // -1 and also ends at 14.
        m_font.setPointSizeF(std::max(14.0, m_font.pointSizeF() * 1.4));
        // Texts stand on the chart's background, which may be dark while boxes stay light.
        const QColor background = container->chartCompositorStyle().predominantBackgroundColor();
        m_color = background.isValid() && background.lightnessF() < 0.5 ? QColor(240, 240, 240)
                                                                         : container->chartCompositorStyle().textColor();
    } else {
        m_font.setPointSizeF(14);
        m_color = Qt::black;
    }
    sizeFrameToText();
}

void EditorTextGeneratorChartCompositorObject::setFontSize(double size)
{
    m_font.setPointSizeF(std::clamp(size, MinimumFontSize, MaximumFontSize));
}

void EditorTextGeneratorChartCompositorObject::setHorizontalAlignment(int alignment)
{
    // Compared as whole values, so a flag combined with a vertical one also becomes centred.
    m_alignment = alignment == Qt::AlignLeft || alignment == Qt::AlignRight ? alignment : int(Qt::AlignHCenter);
}

QSizeF EditorTextGeneratorChartCompositorObject::sizeNeededForText() const
{
    const QFontMetricsF metrics(m_font);
    // An empty text is measured as one space, which keeps the frame a line high.
    const QString text = m_text.isEmpty() ? QStringLiteral(" ") : m_text;
    const QRectF r = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, text);
    return QSizeF(std::ceil(r.width()) + 8, std::ceil(r.height()) + 4);
}

void EditorTextGeneratorChartCompositorObject::sizeFrameToText()
{
    setFrame(QRectF(frame().topLeft(), sizeNeededForText()));
}
