/*
 * Shows a picture scaled into the widget minus its insets, recoloured with the bar's content
 * colour unless tinting is off. The source image stays untouched and updateImageLayer derives the
 * drawn copy from it. Whatever changes the colour (bar, parent, palette, tint switch) therefore
 * has to go through that method, while insets and size are read at paint time and need just a
 * repaint.
 */
#include "ButtonBarImage.h"

#include "ButtonBar.h"
#include "ButtonBarButton.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QEvent>
#include <QPainter>

ButtonBarImage::ButtonBarImage(const QImage &image, QWidget *parent)
    : QWidget(parent)
    , m_image(image)
{
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TranslucentBackground);
    updateImageLayer();
}

ButtonBarImage::~ButtonBarImage()
{
    teardown();
}

void ButtonBarImage::setTintsAccordingToBarTintColorFactor(bool tints)
{
    if (tints == m_tints)
        return;
    m_tints = tints;
    updateImageLayer();
}

void ButtonBarImage::setBoundsFrameInsets(const EdgeInsets &insets)
{
    if (insets == m_insets)
        return;
    m_insets = insets;
    update();
}

QRectF ButtonBarImage::imageLayerFrame() const
{
    if (m_contents.isNull())
        return QRectF();
    // With insets of 2 on the left and 3 on the right, a widget 30 wide leaves an area 25 wide
    // starting at x 2.
    const QRectF area(m_insets.left, m_insets.top, width() - m_insets.left - m_insets.right,
                      height() - m_insets.top - m_insets.bottom);
    return TQDrawing_GeometryHelper::scaledRectInBounds(area, QSizeF(m_contents.size()) /
                                                                  m_contents.devicePixelRatio());
}

QColor ButtonBarImage::tintedColorForContent() const
{
    return ButtonBarButton::tintedColorForContentOfView(this, m_buttonBar);
}

void ButtonBarImage::updateImageLayer()
{
    m_contents = m_tints ? TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                               m_image, tintedColorForContent())
                         : m_image;
    update();
}

std::optional<int> ButtonBarImage::requiredWidth() const
{
    if (m_image.isNull())
        return 0;
    // An image 48 pixels wide at ratio 2 asks for 24; the insets are not added.
    return int(m_image.width() / m_image.devicePixelRatio());
}

ButtonBar *ButtonBarImage::buttonBar() const
{
    return m_buttonBar;
}

void ButtonBarImage::setButtonBar(ButtonBar *bar)
{
    m_buttonBar = bar;
    updateImageLayer();
}

void ButtonBarImage::teardown()
{
    m_buttonBar = nullptr;
}

void ButtonBarImage::paintEvent(QPaintEvent *)
{
    if (m_contents.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(imageLayerFrame(), m_contents);
}

void ButtonBarImage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new palette or parent can change the content colour, which is baked into the drawn copy.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        updateImageLayer();
}
