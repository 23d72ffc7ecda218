/*
 * Gives a line edit the flat frame of the search-and-replace controls, with a red outline for
 * input that cannot be used. The frame is painted first and QLineEdit then draws its own part
 * above it, while the text colours are applied again on palette changes.
 */
#include "SearchAndReplaceSearchField.h"

#include "SearchAndReplaceControl.h"

#include "platform/TQDrawing_FontHelper.h"

#include <QEvent>
#include <QPainter>

SearchAndReplaceSearchField::SearchAndReplaceSearchField(QWidget *parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(ContentInset + 2, ContentInset, ContentInset, ContentInset);
    setFont(TQDrawing_FontHelper::systemFontOfSize(13));
    // paintEvent draws its own focus frame, so the native macOS ring is off.
    setAttribute(Qt::WA_MacShowFocusRect, false);
    SearchAndReplaceControl::applyTextColors(this);
}

QSize SearchAndReplaceSearchField::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setHeight(FittingHeight);
    return size;
}

void SearchAndReplaceSearchField::setShowsInvalidInput(bool invalid)
{
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    update();
}

void SearchAndReplaceSearchField::paintEvent(QPaintEvent *event)
{
    // The appearance may have changed without a palette event reaching this field.
    SearchAndReplaceControl::applyTextColors(this);
    {
        // The inner block ends this painter before QLineEdit opens its own on the same widget; two
        // active painters on one device are not allowed.
        QPainter painter(this);
        SearchAndReplaceControl::drawBorderedFrameInRect(&painter, rect(), this);
        if (m_invalid) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(220, 40, 40), 1.5));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
        } else if (hasFocus()) {
            SearchAndReplaceControl::drawFocusBorderedFrameInRect(&painter, rect(), this);
        }
    }
    QLineEdit::paintEvent(event);
}

void SearchAndReplaceSearchField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        SearchAndReplaceControl::applyTextColors(this);
}
