/*
 * Paints a translucent rounded box with an icon on it and, on a press, pops up the menu its
 * delegate hands over at that moment. The icon is held as a source image and a copy ready to draw.
 * The copy is made while painting and dropped when the image, palette or style changes, so the
 * next paint builds it again. After teardown the delegate is null and a press shows no menu.
 */
#include "freeform/FreeformControlsMenuOptionsButton.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

FreeformControlsMenuOptionsButton::FreeformControlsMenuOptionsButton(
    FreeformControlsMenuOptionsButtonDelegate *delegate, QWidget *parent)
    : QWidget(parent)
    , m_delegate(delegate)
    , m_image(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FurtherIcon"), true, QSize(40, 40)))
{
    setGeometry(QRect());
}

FreeformControlsMenuOptionsButton::~FreeformControlsMenuOptionsButton()
{
    teardown();
}

void FreeformControlsMenuOptionsButton::teardown()
{
    m_delegate = nullptr;
    m_image = QImage();
    m_cachedImageToDraw = QImage();
}

void FreeformControlsMenuOptionsButton::setImage(const QImage &image)
{
    // QImage compares contents, so an equal picture in another object keeps the copy and causes no
    // repaint.
    if (image == m_image)
        return;
    m_image = image;
    m_cachedImageToDraw = QImage();
    update();
}

void FreeformControlsMenuOptionsButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_cachedImageToDraw = QImage();
}

void FreeformControlsMenuOptionsButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), width() * 0.25, height() * 0.25);
    painter.fillPath(path, CommonColorsHelper::colorWithAlpha(
                               CommonColorsHelper::predominentBackgroundColor(), 0.5));
    // Only a template image takes the label colour; another image is drawn with its own colours.
    if (m_cachedImageToDraw.isNull() && !m_image.isNull())
        m_cachedImageToDraw = TQDrawing_ImagesHelper::isTemplateImage(m_image)
                                  ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                                        m_image, CommonColorsHelper::labelColor())
                                  : m_image;
    painter.setOpacity(0.8);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()).adjusted(3, 3, -3, -3), m_cachedImageToDraw);
}

void FreeformControlsMenuOptionsButton::mousePressEvent(QMouseEvent *event)
{
    // An ignored mouse event would go on to the parent widget, so press, release and move are
    // accepted even when there is no menu.
    event->accept();
    // The delegate builds a new menu for every press; it goes when it closes.
    QMenu *menu = m_delegate ? m_delegate->menuForMenuOptionsButton(this) : nullptr;
    if (menu) {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(rect().center()));
    }
}

void FreeformControlsMenuOptionsButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void FreeformControlsMenuOptionsButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}
