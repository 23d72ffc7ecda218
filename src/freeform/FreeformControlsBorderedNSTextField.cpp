/*
 * Runs a frameless, transparent QPlainTextEdit inside a frame it paints itself, and reports when
 * an edit is finished. interiorRect gives the place of the text and updateInteriorMargins turns it
 * into viewport margins, so a change of spacing, bezel, ring or editability has to call it.
 * Painting takes two passes: event paints the frame around the viewport, paintEvent the text and
 * the ring over it. m_textAtEditingStart is the baseline an edit is compared with; Return and loss
 * of focus bring it up to date before they emit action, so one edit is not sent twice.
 */
#include "FreeformControlsBorderedNSTextField.h"

#include "freeform/FreeformControlsBorderedFrameDrawing.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <cmath>

FreeformControlsBorderedNSTextField::FreeformControlsBorderedNSTextField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setGeometry(QRect());
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    // fittingSizeOfTextForWidth measures with a margin of 0 too; the two must agree, or the text
    // would wrap differently from its measured size.
    document()->setDocumentMargin(0);
    // The frame (or the form) shows through the text area.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    // Inside this constructor the call reaches this class's interiorRect, not a subclass's
    // override; resizeEvent works the margins out again.
    updateInteriorMargins();
}

FreeformControlsBorderedNSTextField::~FreeformControlsBorderedNSTextField() = default;

void FreeformControlsBorderedNSTextField::setStringValue(const QString &text)
{
    if (toPlainText() == text)
        return; // keeps the cursor of an edit in progress
    // A value set by code is not an edit: the field's own signals, textChanged among them, stay
    // quiet, and the new text becomes the baseline, so leaving the field afterwards sends no
    // action.
    const QSignalBlocker blocker(this);
    setPlainText(text);
    m_textAtEditingStart = text;
}

void FreeformControlsBorderedNSTextField::setBezeled(bool bezeled)
{
    if (m_bezeled == bezeled)
        return;
    m_bezeled = bezeled;
    updateInteriorMargins();
    update();
}

void FreeformControlsBorderedNSTextField::setLeftContentSpacing(int spacing)
{
    if (m_leftContentSpacing == spacing)
        return;
    m_leftContentSpacing = spacing;
    updateInteriorMargins();
}

void FreeformControlsBorderedNSTextField::setRightContentSpacing(int spacing)
{
    if (m_rightContentSpacing == spacing)
        return;
    m_rightContentSpacing = spacing;
    updateInteriorMargins();
}

void FreeformControlsBorderedNSTextField::setIsOnTintedBackground(bool tinted)
{
    if (m_onTintedBackground == tinted)
        return;
    m_onTintedBackground = tinted;
    update();
}

void FreeformControlsBorderedNSTextField::setEditableAndSelectable(bool on)
{
    setReadOnly(!on);
    // Has to follow setReadOnly, which by itself leaves read-only text selectable with the mouse;
    // NoTextInteraction takes that away as well.
    setTextInteractionFlags(on ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // In a plain field with a focus ring, interiorRect insets editable text by 2 and read-only
    // text by 0.
    updateInteriorMargins();
}

void FreeformControlsBorderedNSTextField::setDrawsFocusRing(bool draws)
{
    if (m_drawsFocusRing == draws)
        return;
    m_drawsFocusRing = draws;
    updateInteriorMargins();
    update();
}

QRect FreeformControlsBorderedNSTextField::interiorRect() const
{
    const QRect r = rect();
    if (!m_bezeled) {
        const int inset = m_drawsFocusRing && !isReadOnly() ? PlainEditableTextInset : 0;
        return r.adjusted(inset + m_leftContentSpacing, 0, -inset - m_rightContentSpacing, 0);
    }
    const int inset = FreeformControlsBorderedFrameDrawing::InteriorInset;
    return QRect(r.x() + inset + m_leftContentSpacing, r.y() + inset,
                 r.width() - 2 * inset - m_leftContentSpacing - m_rightContentSpacing,
                 r.height() - 2 * inset);
}

void FreeformControlsBorderedNSTextField::updateInteriorMargins()
{
    const QRect r = rect();
    const QRect inner = interiorRect();
    // QRect::right() is left + width - 1 for both rectangles, so the 1 cancels out. A bezeled
    // field 100 wide with a right spacing of 20 has its interior at x 3 with width 74, and 99 - 76
    // gives a right margin of 23.
    setViewportMargins(inner.left() - r.left(), inner.top() - r.top(), r.right() - inner.right(),
                       r.bottom() - inner.bottom());
}

QSize FreeformControlsBorderedNSTextField::fittingSizeOfTextForWidth(int width) const
{
    // Laying the text out in a document of its own leaves the live one, with its cursor and
    // wrapping, untouched.
    QTextDocument measure;
    measure.setDocumentMargin(0);
    measure.setDefaultFont(font());
    QTextOption option = measure.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(option);
    measure.setPlainText(toPlainText());
    // QTextDocument takes a negative text width as no wrapping, so a width used up by insets is
    // raised to 1.
    if (width < UnlimitedWidth)
        measure.setTextWidth(std::max(1, width));
    const QSizeF size = measure.size();
    const int w =
        int(std::ceil(width < UnlimitedWidth ? std::min<qreal>(measure.idealWidth(), width)
                                             : measure.idealWidth()));
    return QSize(w, int(std::ceil(size.height())));
}

QSize FreeformControlsBorderedNSTextField::sizeThatFits(const QSize &proposed) const
{
    const int W = proposed.width();
    const bool unlimited = W >= UnlimitedWidth;
    if (!m_bezeled) {
        const int available =
            unlimited ? UnlimitedWidth : W - m_leftContentSpacing - m_rightContentSpacing;
        return fittingSizeOfTextForWidth(available);
    }
    // The frame takes its inset on every side.
    const int frame = 2 * FreeformControlsBorderedFrameDrawing::InteriorInset;
    // UnlimitedWidth is passed on untouched: with the frame subtracted it would fall below the
    // limit and be taken for a real width to wrap at.
    const int working = unlimited ? UnlimitedWidth : W - frame;
    const int textWidth =
        unlimited ? UnlimitedWidth : working - m_leftContentSpacing - m_rightContentSpacing;
    const QSize fit = fittingSizeOfTextForWidth(textWidth);
    const int w = fit.width() < working ? fit.width() + frame : fit.width();
    return QSize(w, fit.height() + frame);
}

void FreeformControlsBorderedNSTextField::drawFrame(QPainter *painter)
{
    if (m_bezeled && m_onTintedBackground)
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForTintedBackgroundInRect(
            painter, rect(), this);
    else if (m_bezeled)
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForWhiteBackgroundInRect(
            painter, rect(), this);
    if (showsFocusRing())
        FreeformControlsBorderedFrameDrawing::drawFocusBorderedFrameInRect(painter, rect(), this);
}

void FreeformControlsBorderedNSTextField::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!showsFocusRing())
        return;
    // Where the text area covers the ring (a plain field's top and bottom), it is drawn again.
    QPainter painter(viewport());
    // The viewport's painter starts at the viewport's corner; shifting it back lets the ring use
    // the field's own coordinates. The bezeled interior starts 3 in, past the ring, so there the
    // clipping leaves nothing of this pass.
    painter.translate(-viewport()->geometry().topLeft());
    FreeformControlsBorderedFrameDrawing::drawFocusBorderedFrameInRect(&painter, rect(), this);
}

bool FreeformControlsBorderedNSTextField::event(QEvent *event)
{
    // QAbstractScrollArea sends the viewport's paint events to paintEvent and the field's own ones
    // here, so returning true does not hold back the text.
    if (event->type() == QEvent::Paint) {
        // The area around the viewport: the frame.
        QPainter painter(this);
        drawFrame(&painter);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void FreeformControlsBorderedNSTextField::keyPressEvent(QKeyEvent *event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && !m_returnInsertsLineBreak) {
        event->accept();
        // Set before action is emitted: a receiver that moves the focus away triggers
        // focusOutEvent, which would otherwise see changed text and emit a second time. Return
        // emits even when nothing was typed.
        m_textAtEditingStart = toPlainText();
        // Handed on, the typing is a step of the document's undo stack, not the field's.
        document()->clearUndoRedoStacks();
        Q_EMIT action();
        return;
    }
    if (isReturn && m_returnInsertsLineBreak) {
        event->accept();
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void FreeformControlsBorderedNSTextField::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_textAtEditingStart = toPlainText();
    // The field's own undo covers only the typing of this edit.
    document()->clearUndoRedoStacks();
    update();
    viewport()->update();
}

void FreeformControlsBorderedNSTextField::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    update();
    viewport()->update();
    if (toPlainText() != m_textAtEditingStart) {
        m_textAtEditingStart = toPlainText();
        Q_EMIT action();
    }
}

void FreeformControlsBorderedNSTextField::resizeEvent(QResizeEvent *event)
{
    updateInteriorMargins();
    QPlainTextEdit::resizeEvent(event);
    // The text always starts at the top: the control makes the field as high as its lines.
    verticalScrollBar()->setValue(0);
}
