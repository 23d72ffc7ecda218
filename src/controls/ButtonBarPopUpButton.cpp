/*
 * Opens a menu at mouse-down and ends the press itself once the menu call returns. The delegate is
 * asked first and its menu is disposed of after use; the fallback menu serves when the delegate is
 * absent or answers null, and it is not deleted here.
 */
#include "ButtonBarPopUpButton.h"

#include "ControlsMenuPresenter.h"

#include <QMenu>
#include <QPainter>
#include <QPolygonF>

ButtonBarPopUpButton::ButtonBarPopUpButton(const QImage &maskImage, const QString &label,
                                           const QString &toolTip, Action action,
                                           bool hasSmallDropDownTriangle, QWidget *parent)
    : ButtonBarButton(hasSmallDropDownTriangle && !maskImage.isNull()
                          ? imageWithDropDownTriangle(maskImage)
                          : maskImage,
                      label, toolTip, std::move(action), parent)
{
}

// Static because the constructor calls it while evaluating the base class arguments, before this
// object's members exist.
QImage ButtonBarPopUpButton::imageWithDropDownTriangle(const QImage &maskImage)
{
    const qreal dpr = maskImage.devicePixelRatio();
    const QSizeF size = QSizeF(maskImage.size()) / dpr;
    // A 32 x 32 pixel icon at ratio 2 measures 16 x 16 points. It becomes 32 x 16 points, or 64 x
    // 32 pixels, with the triangle's corners at (30, 4), (18, 4) and (24, 14).
    const double w = size.width() + 16;
    const double h = size.height();
    QImage image(QSize(int(std::ceil(w * dpr)), int(std::ceil(h * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(0, 0, size.width(), size.height()), maskImage);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Corners (W-2, 12), (W-14, 12), (W-8, 2) counted from the bottom edge.
    const QPolygonF triangle(
        {QPointF(w - 2, h - 12), QPointF(w - 14, h - 12), QPointF(w - 8, h - 2)});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(triangle);
    return image;
}

void ButtonBarPopUpButton::buttonMouseDown(const QPoint &pos)
{
    if (isEnabled()) {
        ButtonBarButton::buttonMouseDown(pos);
        QMenu *menu = nullptr;
        bool owned = false;
        if (m_delegate) {
            menu = m_delegate->menuForButtonBarPopUpButton(this);
            owned = menu != nullptr;
        }
        if (!menu)
            menu = m_menu;
        if (menu) {
            if (m_hasMenuFont)
                menu->setFont(m_menuFont);
            // The button may be destroyed while the menu is open, and the guard then keeps the
            // code below from touching its members.
            QPointer<ButtonBarPopUpButton> guard(this);
            ControlsMenuPresenter::popUpMenu(menu, rect().center(), this);
            if (owned)
                menu->deleteLater();
            if (!guard)
                return;
        }
    }
    // Clears the press highlight; no action is sent.
    buttonMouseUp(pos);
}

void ButtonBarPopUpButton::teardown()
{
    m_delegate = nullptr;
    ButtonBarButton::teardown();
}
