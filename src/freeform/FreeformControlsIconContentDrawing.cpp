/*
 * Paints an icon with an optional title below it, for a plain button and for one that opens a
 * menu. Both buttons hand their state to the same drawing function and take their width from the
 * same measuring function, so they look and size alike. The pop-up button stores only the index of
 * its selection and looks up the action's text and image in the menu whenever it paints or
 * measures.
 */
#include "freeform/FreeformControlsIconContentDrawing.h"

#include "platform/CommonColorsHelper.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

void FreeformControlsIconContentDrawing::drawContentWithTitle(QPainter &painter,
                                                              const QString &title,
                                                              const QFont &font, const QImage &icon,
                                                              const QRectF &rect, bool mouseIsDown)
{
    // An empty title takes no height, which leaves the whole rectangle to the icon.
    const qreal h = title.isEmpty() ? 0 : QFontMetricsF(font).height();
    QRectF iconRect = rect;
    if (h > 0) {
        // A gap of 2 separates icon and title: in a height of 48 with a font height of 16 the icon
        // gets 30 and the title starts at 32.
        iconRect.setHeight(rect.height() - (2 + h));
        painter.save();
        painter.setFont(font);
        painter.setPen(mouseIsDown ? CommonColorsHelper::labelColor()
                                   : CommonColorsHelper::secondaryLabelColor());
        const QRectF titleRect(rect.x(), rect.y() + rect.height() - h, rect.width(), h);
        // Eliding in the middle keeps both the start and the end of a long title readable.
        painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(title, Qt::ElideMiddle, int(rect.width())));
        painter.restore();
    }
    // Checked only after the title is drawn, so a button without an icon, or too low for one,
    // still shows its text.
    if (icon.isNull() || iconRect.height() <= 0)
        return;
    QImage image = icon;
    // A template image is tinted with the label colour; other images keep their own colours.
    if (TQDrawing_ImagesHelper::isTemplateImage(image))
        image = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            image, CommonColorsHelper::labelColor());
    painter.save();
    painter.setOpacity(mouseIsDown ? 1.0 : 0.7);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(TQDrawing_GeometryHelper::scaledRectInBounds(iconRect, image.size()), image);
    painter.restore();
}

int FreeformControlsIconContentDrawing::requiredWidthForTitle(const QString &title,
                                                              const QFont &font, int minimumWidth)
{
    // The minimum wins for short titles: with a minimum of 48, a title 30 wide gives 48 and one 70
    // wide gives 70.
    return std::max(minimumWidth, int(QFontMetricsF(font).horizontalAdvance(title)));
}

// ---- Icon button ------------------------------------------------------------------------------

FreeformControlsIconNSButton::FreeformControlsIconNSButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void FreeformControlsIconNSButton::setImage(const QImage &image)
{
    m_image = image;
    update();
}

QSize FreeformControlsIconNSButton::sizeThatFits(const QSize &) const
{
    // The proposed size is ignored; the height is fixed and only the width depends on the title.
    return QSize(FreeformControlsIconContentDrawing::requiredWidthForTitle(text(), font(), 48), 48);
}

void FreeformControlsIconNSButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FreeformControlsIconContentDrawing::drawContentWithTitle(painter, text(), font(), m_image,
                                                             QRectF(rect()), isDown());
}

// ---- Icon pop-up button -----------------------------------------------------------------------

FreeformControlsIconNSPopupButton::FreeformControlsIconNSPopupButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &FreeformControlsIconNSPopupButton::popUp);
}

FreeformControlsIconNSPopupButton::~FreeformControlsIconNSPopupButton()
{
    // The button owns its menu. The QPointer is null if the menu was already deleted elsewhere,
    // and deleting null does nothing.
    delete m_menu.data();
}

void FreeformControlsIconNSPopupButton::setShouldDrawTitle(bool draw)
{
    m_shouldDrawTitle = draw;
    update();
}

void FreeformControlsIconNSPopupButton::setMenu(QMenu *menu)
{
    // Without this check, setting the same menu again would delete it and then keep the dead
    // pointer.
    if (menu == m_menu)
        return;
    // The previous menu is deleted but the selected index stays, so it applies to the new menu
    // until another one is selected.
    delete m_menu.data();
    m_menu = menu;
    update();
}

void FreeformControlsIconNSPopupButton::selectItemAtIndex(int index)
{
    // Stored without a range check, so it may be set before the menu is there. The lookups below
    // treat an index outside the menu, such as -1, as no selection.
    m_selectedIndex = index;
    update();
}

QString FreeformControlsIconNSPopupButton::titleOfSelectedItem() const
{
    if (!m_menu || m_selectedIndex < 0 || m_selectedIndex >= m_menu->actions().size())
        return QString();
    return m_menu->actions().at(m_selectedIndex)->text();
}

QImage FreeformControlsIconNSPopupButton::imageOfSelectedItem() const
{
    if (!m_menu || m_selectedIndex < 0 || m_selectedIndex >= m_menu->actions().size())
        return QImage();
    const QAction *action = m_menu->actions().at(m_selectedIndex);
    // A non-null image in this property takes precedence over the action's icon. An action with
    // neither yields a null image, which the drawing function skips.
    const QVariant image = action->property("coreImage");
    if (image.canConvert<QImage>() && !image.value<QImage>().isNull())
        return image.value<QImage>();
    return action->icon().pixmap(48, 48).toImage();
}

QSize FreeformControlsIconNSPopupButton::sizeThatFits(const QSize &) const
{
    // Measured with the selected title even while title drawing is switched off, so toggling it
    // does not change the width.
    return QSize(FreeformControlsIconContentDrawing::requiredWidthForTitle(titleOfSelectedItem(),
                                                                          font(), 48),
                 48);
}

void FreeformControlsIconNSPopupButton::popUp()
{
    // Emitted before the menu is tested, so a directly connected receiver can still fill or set
    // the menu that is about to open.
    emit willPopUp();
    if (m_menu)
        m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void FreeformControlsIconNSPopupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A title that is switched off is passed as an empty string, which gives the icon the full
    // height.
    FreeformControlsIconContentDrawing::drawContentWithTitle(
        painter, m_shouldDrawTitle ? titleOfSelectedItem() : QString(), font(),
        imageOfSelectedItem(), QRectF(rect()), isDown());
}
