/*
 * Draws a mask image in the palette's text colours as the button's icon, and tells a click from a
 * long press. With a menu provider set, a left press starts a single-shot timer; if it fires
 * before the release, the menu opens and m_longPressFired makes the release swallow the click. The
 * colours are baked into the icon's pixmaps, so palette and enabled changes have to run
 * refreshIcon() again.
 */
#include "panes/PaneBarButton.h"

#include "platform/ImageCatalog.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace {

QPixmap tinted(const QString &name, const QSize &size, const QColor &color, qreal dpr)
{
    QImage image = ImageCatalog::imageNamed(name, size, dpr);
    if (image.isNull())
        return {};
    if (ImageCatalog::isTemplate(name)) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // SourceIn keeps the alpha already in the image and replaces the colour, so a
        // half-transparent edge stays half transparent in the new colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // At a ratio of 2, this makes a 36 pixel wide image count as 18 wide; without it the icon
    // would be laid out by its raw pixels.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}

} // namespace

PaneBarButton::PaneBarButton(const QString &maskImageName, const QString &label, QWidget *parent)
    : QToolButton(parent)
    , m_imageName(maskImageName)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(18, 18));
    if (!label.isEmpty()) {
        setText(label);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(250);
    connect(&m_longPressTimer, &QTimer::timeout, this, [this] {
        m_longPressFired = true;
        setDown(false);
        triggerLongPress();
    });
    refreshIcon();
}

void PaneBarButton::setFrameInsets(int top, int left, int bottom, int right)
{
    // QMargins takes left, top, right, bottom, unlike this method's own parameter order.
    m_insets = QMargins(left, top, right, bottom);
    updateGeometry();
}

void PaneBarButton::setLongPressMenuProvider(std::function<QMenu *()> provider)
{
    m_menuProvider = std::move(provider);
}

QMenu *PaneBarButton::triggerLongPress(bool execMenu)
{
    if (!m_menuProvider)
        return nullptr;
    QMenu *menu = m_menuProvider();
    if (!menu)
        return nullptr;
    // The flags are passed along because setParent() with a parent alone clears the window type,
    // and the popup would become a plain child inside the button.
    menu->setParent(this, menu->windowFlags());
    // The menu deletes itself once closed, so the provider must make a new one for each call and
    // nobody may keep the pointer past that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (execMenu)
        menu->popup(mapToGlobal(QPoint(0, height())));
    return menu;
}

QSize PaneBarButton::sizeHint() const
{
    const QSize base = QToolButton::sizeHint();
    return QSize(base.width() + m_insets.left() + m_insets.right(),
                 base.height() + m_insets.top() + m_insets.bottom());
}

void PaneBarButton::mousePressEvent(QMouseEvent *event)
{
    // An open menu can take the release away from the button; a flag left over from that press
    // would swallow the next click.
    m_longPressFired = false;
    if (event->button() == Qt::LeftButton && m_menuProvider && isEnabled())
        m_longPressTimer.start();
    QToolButton::mousePressEvent(event);
}

void PaneBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPressTimer.stop();
    if (m_longPressFired) {
        // The press opened the menu; it is not also a click.
        m_longPressFired = false;
        setDown(false);
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void PaneBarButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
        refreshIcon();
}

void PaneBarButton::refreshIcon()
{
    if (m_imageName.isEmpty())
        return;
    const qreal dpr = devicePixelRatioF();
    QIcon icon;
    icon.addPixmap(tinted(m_imageName, iconSize(), palette().color(QPalette::ButtonText), dpr),
                   QIcon::Normal);
    icon.addPixmap(tinted(m_imageName, iconSize(),
                          palette().color(QPalette::Disabled, QPalette::ButtonText), dpr),
                   QIcon::Disabled);
    setIcon(icon);
}
