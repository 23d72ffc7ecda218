/*
 * Paints one page of a finished layout onto whatever painter it is given, in page coordinates. The
 * short drawPage() treats the layout as the whole document and passes on to the long one, which
 * paints from back to front: paper, border, header and footer, then the placed items in their
 * order. An item holds only positions and an index; colours, images and charts come from the
 * container's nodes, so the container must be the one the layout was made from. Text is drawn from
 * layouts already at hand where there are any, else set again.
 */
#include "ReportPageRenderer.h"

#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"

#include "LocalizationManager.h"

#include <QFontMetricsF>
#include <QPainter>

QString ReportPageRenderer::pageNumberText(int pageIndex, int pageCount,
                                           const QString &localizationIdentifier)
{
    const auto *manager = LocalizationManager::localizationManagerForLocaleIdentifier(
        localizationIdentifier.isEmpty() ? LocalizationManager::defaultLocalizationIdentifier()
                                         : localizationIdentifier);
    // A negative count is treated like 0. The index counts from zero: index 2 of 12 pages gives 3
    // and 12.
    if (pageCount <= 0)
        return manager->string(QStringLiteral("PageNumber")).arg(pageIndex + 1);
    // Each arg() fills the lowest-numbered place marker left, so a translation must give the page
    // the lower number and the count the higher one, in whatever order they stand.
    return manager->string(QStringLiteral("PageNumberOfCount")).arg(pageIndex + 1).arg(pageCount);
}

void ReportPageRenderer::drawPage(QPainter *painter, const ReportLayout &layout, int pageIndex,
                                  const ReportNodesContainer &container)
{
    drawPage(painter, layout, pageIndex, container, 0, layout.pageCount());
}

void ReportPageRenderer::drawPage(QPainter *painter, const ReportLayout &layout, int pageIndex,
                                  const ReportNodesContainer &container, int pageNumberOffset,
                                  int totalPageCount, const ReportKeptPages *kept)
{
    // Leaves before save(), so that the painter's save and restore stay paired.
    if (pageIndex < 0 || pageIndex >= layout.pageCount())
        return;
    painter->save();
    const ReportPageFormat &format = layout.pageFormat;
    const ReportPageBackgroundRendererValues &style = layout.pageStyleOfPage(pageIndex);
    painter->fillRect(format.paperRect(), style.backgroundColor);
    const QRectF content = format.contentRect(style.extraMargin);
    if (style.drawsBorder) {
        painter->setPen(QPen(style.borderColor, 1));
        painter->setBrush(Qt::NoBrush);
        // The border lies 6 points outside the content on each side, so it takes no room from the
        // text.
        painter->drawRect(content.adjusted(-6, -6, 6, 6));
    }
    // The text colour follows the page's background: light grey on a background darker than half
    // lightness, near black on others.
    const QColor textColor = style.backgroundColor.lightnessF() < 0.5 ? QColor(0xee, 0xee, 0xee)
                                                                      : QColor(0x20, 0x20, 0x20);
    const QFont base = layout.baseFont();
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.85);
    painter->setFont(small);
    painter->setPen(textColor);
    // Measured from the base font though the smaller one is drawn: header and footer are centred
    // in a band slightly taller than their text.
    const double lineHeight = QFontMetricsF(base).height();
    // Header and footer are plain text: drawText with a rectangle never reads markup.
    if (!style.headerText.isEmpty())
        painter->drawText(QRectF(content.left(), content.top(), content.width(), lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          style.headerText);
    // With index 4, an offset of 10 and a total of 40, the footer is given page 15 of 40.
    if (style.showsPageNumbers)
        painter->drawText(QRectF(content.left(), content.bottom() - lineHeight, content.width(),
                                 lineHeight),
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                          pageNumberText(pageIndex + pageNumberOffset, totalPageCount,
                                         container.localizationIdentifier()));

    const QList<ReportNode> &nodes = container.nodes();
    // The layouts that set the page's texts draw them, when the page is laid out here or was
    // kept here with them.
    ReportPageTextLayouts own;
    // A page beyond those kept is laid out now, which fills `own`. The page and the text layouts
    // must come from the same source, as layouts are looked up by the address of the item's text.
    const bool asKept = kept && size_t(pageIndex) < kept->pages.size();
    const std::shared_ptr<const ReportPage> page = asKept ? kept->pages[size_t(pageIndex)] : layout.page(pageIndex, &own);
    const ReportPageTextLayouts &made = asKept ? kept->textLayouts : own;
    for (const ReportPlacedItem &item : page->items) {
        // An index outside the nodes gives null, which the cases below must allow for.
        const ReportNode *node = item.nodeIndex >= 0 && item.nodeIndex < nodes.size()
                                     ? &nodes[item.nodeIndex]
                                     : nullptr;
        switch (item.kind) {
        case ReportPlacedItem::TextLines: {
            // Set for each item, because a table row or a chart placeholder before it leaves
            // another pen.
            painter->setPen(node && node->kind == ReportNode::Heading ? layout.accentColor
                                                                      : textColor);
            // Otherwise laid out again here, on the painting thread, to the same width: the same
            // lines.
            std::unique_ptr<QTextLayout> own;
            QTextLayout *text = made.layoutOf(item.text.get());
            if (!text) {
                own = item.text->textLayout();
                text = own.get();
            }
            const int end = std::min(item.firstLine + item.lineCount, text->lineCount());
            for (int l = item.firstLine; l < end; ++l)
                text->lineAt(l).draw(painter, item.textOrigin);
            break;
        }
        case ReportPlacedItem::TableRow: {
            // The tint goes down before the cells, so their text lies on top of it.
            if (item.isHeaderRow) {
                QColor fill = layout.accentColor;
                fill.setAlphaF(0.15);
                painter->fillRect(item.rect, fill);
            }
            painter->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5));
            painter->drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
            painter->setPen(textColor);
            // columnX runs parallel to the cells and needs an entry for each; it counts from the
            // row's left edge. With the row at 42 and a column at 100, the text starts at 145,
            // after 3 points of padding.
            for (size_t c = 0; c < item.cells.size(); ++c) {
                const QPointF origin(item.rect.left() + item.columnX[c] + 3, item.rect.top() + 3);
                std::unique_ptr<QTextLayout> own;
                QTextLayout *cell = made.layoutOf(item.cells[c].get());
                if (!cell) {
                    own = item.cells[c]->textLayout();
                    cell = own.get();
                }
                for (int l = 0; l < cell->lineCount(); ++l)
                    if (cell->lineAt(l).y() + cell->lineAt(l).height() <= item.rect.height())
                        cell->lineAt(l).draw(painter, origin);
            }
            break;
        }
        case ReportPlacedItem::Image:
            // The image is stretched to fill the rectangle, so its proportions are those the
            // layout chose.
            if (node && !node->image.isNull())
                painter->drawImage(item.rect, node->image);
            break;
        case ReportPlacedItem::ChartFrame:
            if (node && node->chart) {
                // The chart scaled into its frame, drawn as vectors on every surface.
                const QRectF bounds = node->chart->boundsOfTopLevelObjects();
                // Empty bounds would divide by zero below; such a chart leaves its frame blank,
                // without the dashed placeholder.
                if (bounds.width() > 0 && bounds.height() > 0) {
                    // The smaller ratio keeps the proportions: bounds of 800 by 400 in a frame of
                    // 400 by 300 give 0.5, a chart of 400 by 200.
                    const double scale = std::min(item.rect.width() / bounds.width(),
                                                  item.rect.height() / bounds.height());
                    painter->save();
                    // Clipped before the transform, while the rectangle is still in page
                    // coordinates, and intersected so that a clip already set on the painter
                    // holds.
                    painter->setClipRect(item.rect, Qt::IntersectClip);
                    // Transforms apply to the chart in reverse order: its centre moves to the
                    // origin, it is scaled there, then moved to the frame's centre.
                    painter->translate(item.rect.center());
                    painter->scale(scale, scale);
                    painter->translate(-bounds.center());
                    ChartRenderer(node->chart.get()).draw(painter, QRectF(), false);
                    painter->restore();
                }
                break;
            }
            // Reached only without a chart: a dashed frame marks its place.
            painter->setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5, Qt::DashLine));
            painter->drawRect(item.rect);
            break;
        }
    }
    painter->restore();
}
