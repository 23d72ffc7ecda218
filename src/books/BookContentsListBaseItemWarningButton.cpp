/*
 * Paints a row's warning sign as a tinted mask image and keeps the warning key, whose text from
 * the CoreBooks table becomes the tool tip. The background style picks the tint at paint time, so
 * changing it only has to request a repaint.
 */
#include "BookContentsListBaseItemWarningButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QPainter>

BookContentsListBaseItemWarningButton::BookContentsListBaseItemWarningButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    resize(17, 17);
}

void BookContentsListBaseItemWarningButton::setWarningKey(const QString &key)
{
    m_warningKey = key;
    // An empty key clears the tool tip without a text lookup.
    setToolTip(key.isEmpty() ? QString() : L10n::core(key, QStringLiteral("CoreBooks")));
}

void BookContentsListBaseItemWarningButton::setBackgroundStyle(int style)
{
    m_backgroundStyle = style;
    update();
}

QImage BookContentsListBaseItemWarningButton::buttonIconForBackgroundStyle(int style, const QSize &size)
{
    const QImage mask = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BookItemWarningMaskIcon"), size);
    return TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(mask, style == 1 ? QColor(Qt::white)
                                                                                  : QColor(234, 44, 50));
}

void BookContentsListBaseItemWarningButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int side = std::min(width(), height());
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    // The icon is made in device pixels but drawn into the logical square: at ratio 2, a 17 by 17
    // square gets a 34 by 34 image.
    painter.drawImage(square, buttonIconForBackgroundStyle(m_backgroundStyle, square.size() * devicePixelRatioF()));
}
