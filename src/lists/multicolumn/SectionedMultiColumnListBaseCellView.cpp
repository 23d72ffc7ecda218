/*
 * Makes list cells from a class name and gives them an optional button at the right edge. The
 * button stays undrawn until a callback is set; from then on painting draws it, and a reported
 * click runs the callback.
 */
#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

#include "lists/multicolumn/SectionedMultiColumnListCheckBoxCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListImageCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListPictureCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListSectionCellView.h"
#include "lists/multicolumn/SectionedMultiColumnListTextCellView.h"

#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

// The comparison is exact, and an unknown or empty name gives null, so the caller must check; a
// new cell class needs its own branch here.
std::unique_ptr<SectionedMultiColumnListBaseCellView>
SectionedMultiColumnListBaseCellView::createCellViewWithClassName(const QString &className)
{
    if (className == QLatin1String("SectionedMultiColumnListTextCellView"))
        return std::make_unique<SectionedMultiColumnListTextCellView>();
    if (className == QLatin1String("SectionedMultiColumnListImageCellView"))
        return std::make_unique<SectionedMultiColumnListImageCellView>();
    if (className == QLatin1String("SectionedMultiColumnListPictureCellView"))
        return std::make_unique<SectionedMultiColumnListPictureCellView>();
    if (className == QLatin1String("SectionedMultiColumnListCheckBoxCellView"))
        return std::make_unique<SectionedMultiColumnListCheckBoxCellView>();
    if (className == QLatin1String("SectionedMultiColumnListSectionCellView"))
        return std::make_unique<SectionedMultiColumnListSectionCellView>();
    return nullptr;
}

// A second call replaces the earlier callback; an empty one still shows the button, but clicks
// then do nothing.
void SectionedMultiColumnListBaseCellView::showOptionsButtonWithClickedCallback(std::function<void()> callback)
{
    m_clickedCallback = std::move(callback);
    m_optionsButtonShown = true;
}

// The result is in the cell's own coordinates. With a button size of 20, for example, a cell of
// 200 by 25 gives x 180 and y 2, since 2.5 is cut to 2.
QRect SectionedMultiColumnListBaseCellView::optionsButtonRectInCell(const QSize &cellSize) const
{
    return QRect(cellSize.width() - OptionsButtonSize, int((cellSize.height() - OptionsButtonSize) * 0.5),
                 OptionsButtonSize, OptionsButtonSize);
}

void SectionedMultiColumnListBaseCellView::clickedOptionsButton()
{
    if (m_clickedCallback)
        m_clickedCallback();
}

void SectionedMultiColumnListBaseCellView::paintOptionsButton(QPainter &painter, const QRect &cellRect,
                                                              const QColor &color) const
{
    if (!m_optionsButtonShown)
        return;
    // Loaded once, when a shown button is first painted, and shared by all cells; the colour is
    // applied at each painting.
    static const QImage image = TQDrawing_ImagesHelper::imageNamed(
        QStringLiteral("SectionedMultiColumnListViewContextMenuIcon"), true, QSize(40, 40));
    // Moves the rectangle to the painter's coordinates: for a cell at (0, 50), y 2 becomes 52.
    const QRect r = optionsButtonRectInCell(cellRect.size()).translated(cellRect.topLeft());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(r, TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(image, color));
    painter.restore();
}
