/*
 * Paints a row's menu icon at an opacity its owner sets, white for style 1 and tinted otherwise,
 * through a static icon method that also serves rows without a live button.
 */
#include "BookContentsListBaseItemContextMenuButton.h"

#include "panes/PaneColors.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

BookContentsListBaseItemContextMenuButton::BookContentsListBaseItemContextMenuButton(QWidget *parent)
    : ImagePopUpButton(QRect(0, 0, 17, 17), QImage(), parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void BookContentsListBaseItemContextMenuButton::setBackgroundStyle(int style)
{
    m_backgroundStyle = style;
    update();
}

void BookContentsListBaseItemContextMenuButton::setAlpha(qreal alpha)
{
    if (qFuzzyCompare(alpha, m_alpha))
        return;
    m_alpha = alpha;
    update();
}

QImage BookContentsListBaseItemContextMenuButton::buttonIconForBackgroundStyle(int style, const QColor &tintColor,
                                                                              const QSize &size)
{
    const QImage mask = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BookItemMenuMaskIcon"), size);
    return TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(mask, style == 1 ? QColor(Qt::white) : tintColor);
}

void BookContentsListBaseItemContextMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    // The icon is at most 17 wide and stays centred in a taller button: for 17 by 24, side is 17
    // and the square starts at (0, 3). The image is asked for in device pixels, 34 by 34 at a
    // ratio of 2.
    const int side = std::min({width(), height(), 17});
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    painter.drawImage(square, buttonIconForBackgroundStyle(m_backgroundStyle, PaneColors::tintColorIfAvailableOrDefaultColor(this),
                                                           square.size() * devicePixelRatioF()));
}
