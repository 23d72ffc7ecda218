/*
 * Paints a combo box by hand while it is bordered and leaves it to QComboBox otherwise. paintEvent
 * lays down the frame, then the focus ring, the current item's icon and text, and last the
 * indicator. The bordered flag also decides the size hint, while the tinted one changes just which
 * frame is painted. Opening the list and handling the wheel stay with QComboBox, after a hook or a
 * focus check here.
 */
#include "FreeformControlsBorderedNSPopupButton.h"

#include "freeform/FreeformControlsBorderedFrameDrawing.h"
#include "platform/CommonColorsHelper.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

FreeformControlsBorderedNSPopupButton::FreeformControlsBorderedNSPopupButton(QWidget *parent)
    : QComboBox(parent)
{
    setGeometry(QRect());
    // Not WheelFocus: a wheel turned over the button must not take the focus and the choice.
    setFocusPolicy(Qt::StrongFocus);
}

void FreeformControlsBorderedNSPopupButton::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void FreeformControlsBorderedNSPopupButton::setBordered(bool bordered)
{
    if (m_bordered == bordered)
        return;
    m_bordered = bordered;
    // sizeHint depends on this flag, so the layout has to ask again; a repaint alone would keep
    // the old size.
    updateGeometry();
    update();
}

void FreeformControlsBorderedNSPopupButton::setIsOnTintedBackground(bool tinted)
{
    if (m_onTintedBackground == tinted)
        return;
    m_onTintedBackground = tinted;
    update();
}

QSize FreeformControlsBorderedNSPopupButton::sizeThatFits(const QSize &) const
{
    return QComboBox::sizeHint() + QSize(6, 8);
}

QSize FreeformControlsBorderedNSPopupButton::sizeHint() const
{
    return m_bordered ? sizeThatFits(QSize()) : QComboBox::sizeHint();
}

// Measured from the right edge and the vertical middle. For a frame of 100 by 24 at the origin, a
// is 88 and c is 7: the upper triangle spans y 7 to 11, the lower 13 to 17, both x 88 to 94, which
// leaves 6 points at the right.
QList<QPolygonF> FreeformControlsBorderedNSPopupButton::indicatorForFrame(const QRectF &frame)
{
    const qreal a = frame.x() + frame.width() - 12;
    const qreal c = frame.y() + frame.height() / 2 - 5;
    return {QPolygonF({QPointF(a + 3, c), QPointF(a, c + 4), QPointF(a + 6, c + 4)}),
            QPolygonF({QPointF(a + 3, c + 10), QPointF(a, c + 6), QPointF(a + 6, c + 6)})};
}

void FreeformControlsBorderedNSPopupButton::paintEvent(QPaintEvent *event)
{
    if (!m_bordered) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRectF frame = rect();
    if (m_onTintedBackground)
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForTintedBackgroundInRect(
            &painter, frame, this);
    else
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForWhiteBackgroundInRect(
            &painter, frame, this);
    if (hasFocus())
        FreeformControlsBorderedFrameDrawing::drawFocusBorderedFrameInRect(&painter, frame, this);

    // The 18 points kept free at the right hold the indicator, which starts 12 from the edge, and
    // a gap of 6 before it.
    QRect content = rect().adjusted(7, 0, -18, 0);
    // With no current item the index is -1: the icon is null and the text empty, so neither is
    // drawn.
    const QIcon icon = itemIcon(currentIndex());
    if (!icon.isNull()) {
        const QSize iconSize = this->iconSize();
        icon.paint(&painter, QRect(content.left(), (height() - iconSize.height()) / 2,
                                   iconSize.width(), iconSize.height()));
        content.setLeft(content.left() + iconSize.width() + 4);
    }
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, content.width()));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CommonColorsHelper::colorWithAlpha(
        CommonColorsHelper::invertedPredominantBackgroundColor(), 0.3));
    for (const QPolygonF &triangle : indicatorForFrame(frame))
        painter.drawPolygon(triangle);
}

void FreeformControlsBorderedNSPopupButton::showPopup()
{
    if (m_willPopUp)
        m_willPopUp();
    QComboBox::showPopup();
}
