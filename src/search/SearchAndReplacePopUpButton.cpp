/*
 * Draws and sizes a combo box in the flat look of the search-and-replace controls, in two modes.
 * In the plain mode the title, the icon and the popup come from QComboBox; in the pull-down mode a
 * QMenu owned by the button supplies the popup, and the text of its first action serves as the
 * title. The painting replaces that of QComboBox completely.
 */
#include "SearchAndReplacePopUpButton.h"

#include "SearchAndReplaceControl.h"

#include "platform/CommonColorsHelper.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionComboBox>

SearchAndReplacePopUpButton::SearchAndReplacePopUpButton(bool pullsDown, QWidget *parent)
    : QComboBox(parent)
    , m_pullsDown(pullsDown)
{
    // The options view gives every pop-up its frame; resizing to the contents would undo it.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (pullsDown)
        m_menu = new QMenu(this);
}

QSize SearchAndReplacePopUpButton::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    // A title 60 wide asks for 100, the 40 extra leaving room for the insets and the triangles.
    if (m_pullsDown && m_menu && !m_menu->actions().isEmpty())
        size.setWidth(fontMetrics().horizontalAdvance(m_menu->actions().front()->text()) + 40);
    size.setHeight(size.height() + 4);
    return size;
}

QSize SearchAndReplacePopUpButton::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

QList<QPolygonF> SearchAndReplacePopUpButton::trianglesForFrame(const QRectF &frame)
{
    // A frame of 100 by 30 at the origin gives x = 88 and c = 10: the upper triangle spans y 10 to
    // 14, the lower one y 16 to 20, both x 88 to 94.
    const qreal x = frame.width() - 12;
    const qreal c = frame.y() + 0.5 * frame.height() - 5;
    return {QPolygonF({QPointF(x + 3, c), QPointF(x, c + 4), QPointF(x + 6, c + 4)}),
            QPolygonF({QPointF(x + 3, c + 10), QPointF(x, c + 6), QPointF(x + 6, c + 6)})};
}

void SearchAndReplacePopUpButton::showPopup()
{
    if (!m_pullsDown) {
        QComboBox::showPopup();
        return;
    }
    if (m_menu)
        m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void SearchAndReplacePopUpButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF frame = rect();
    SearchAndReplaceControl::drawBorderedFrameInRect(&painter, frame, this);
    if (hasFocus())
        SearchAndReplaceControl::drawFocusBorderedFrameInRect(&painter, frame, this);
    QString title = currentText();
    QIcon icon = itemIcon(currentIndex());
    if (m_pullsDown) {
        title =
            m_menu && !m_menu->actions().isEmpty() ? m_menu->actions().front()->text() : QString();
        icon = QIcon();
    }
    // For 100 by 30 the title gets x 8 to 80, clear of the triangles that begin at 88.
    QRect content = rect().adjusted(3 + 5, 3, -(3 + 16), -3);
    painter.setPen(isEnabled()
                       ? palette().color(QPalette::Text)
                       : CommonColorsHelper::colorWithAlpha(palette().color(QPalette::Text), 0.4));
    painter.setFont(font());
    if (!icon.isNull()) {
        const QRect iconRect(content.x(), content.center().y() - 8, 16, 16);
        icon.paint(&painter, iconRect);
        // setLeft keeps the right edge, so the icon narrows the title: icon at 8 to 23, text from
        // 28.
        content.setLeft(iconRect.right() + 5);
    }
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(title, Qt::ElideMiddle, content.width()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CommonColorsHelper::colorWithAlpha(
        CommonColorsHelper::invertedPredominantBackgroundColor(), 0.3));
    for (const QPolygonF &triangle : trianglesForFrame(frame))
        painter.drawPolygon(triangle);
}
