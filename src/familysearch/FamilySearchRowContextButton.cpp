/*
 * Places, paints and hit-tests a small menu button inside a list row. The painting and the click
 * handling both take their geometry from rect(), so the icon and its clickable area stay aligned
 * for the same cell rectangle.
 */
#include "familysearch/FamilySearchRowContextButton.h"

#include "controls/ControlsMenuPresenter.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QColor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace FamilySearchRowContextButton {

QRect rect(const QRect &cellRect)
{
    // QRect::right() is left + width - 1, so a cell at (0, 0) sized 300 x 40 gives a button at
    // (269, 8), 22 pixels square.
    return QRect(cellRect.right() - 30, cellRect.center().y() - 11, 22, 22);
}

void paint(QPainter *painter, const QRect &cellRect, const QColor &tint)
{
    QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ContextMenuIcon"), true, QSize(16, 16))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tinter(&icon);
    // SourceIn keeps the icon's alpha and replaces its colour, so the fill shows only where the
    // icon has pixels.
    tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinter.fillRect(icon.rect(), tint);
    tinter.end();
    painter->drawImage(QRect(rect(cellRect).center() - QPoint(8, 8), QSize(16, 16)), icon);
}

bool handleMouseRelease(QEvent *event, const QRect &cellRect, QWidget *anchor,
                        const std::function<QMenu *(const QRect &)> &makeMenu)
{
    if (event->type() != QEvent::MouseButtonRelease || !anchor)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QRect button = rect(cellRect);
    const bool onButton = mouse->button() == Qt::LeftButton && button.contains(mouse->position().toPoint());
    if (!onButton && mouse->button() != Qt::RightButton)
        return false;
    std::unique_ptr<QMenu> menu(makeMenu ? makeMenu(button) : nullptr);
    if (menu)
        ControlsMenuPresenter::popUpMenu(menu.get(), onButton ? button.bottomLeft() : mouse->position().toPoint(), anchor);
    // Taken even when makeMenu is empty or returns null.
    return true;
}

} // namespace FamilySearchRowContextButton
