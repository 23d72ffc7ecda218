/*
 * Adds a suggestion list and an arrow strip at the right edge to the bordered text field. Text,
 * focus and enabled-state changes ask the provider for new strings, and the suggestion handler
 * then updates its window. Typing, the arrow strip and keyboard commands can bring the window up,
 * and a chosen string comes back to replace the text. The strip's width is taken out of the text
 * area, so the interior rectangle, the size calculation and the press area all depend on the same
 * spacing.
 */
#include "FreeformControlsBorderedAutoCompleteTextField.h"

#include "controls/AutoCompleteWindow.h"
#include "freeform/FreeformControlsBorderedFrameDrawing.h"
#include "platform/widgets/PlatformAdditions.h"
#include "platform/widgets/WindowTint.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>

FreeformControlsBorderedAutoCompleteTextField::FreeformControlsBorderedAutoCompleteTextField(
    QWidget *parent)
    : FreeformControlsBorderedNSTextField(parent)
{
    updateInteriorMargins();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Text set by code while the field has no focus must not count as editing or bring up
        // suggestions.
        if (!hasFocus() || signalsBlocked())
            return;
        m_isCurrentlyEditing = true; // editing begins with the first change
        updateAutoCompleteStrings();
    });
}

FreeformControlsBorderedAutoCompleteTextField::~FreeformControlsBorderedAutoCompleteTextField()
{
    teardown();
}

void FreeformControlsBorderedAutoCompleteTextField::teardown()
{
    if (m_tornDown)
        return;
    // Set before the window closes, so that an update triggered from here on returns at once.
    m_tornDown = true;
    m_provider = nullptr;
    m_suggestions.closeWindow();
    m_suggestions.setStrings(QStringList());
}

void FreeformControlsBorderedAutoCompleteTextField::setAutoCompleteEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateAutoCompleteStrings();
}

void FreeformControlsBorderedAutoCompleteTextField::setRightSpacingForArrow(int spacing)
{
    m_rightSpacingForArrow = spacing;
    updateInteriorMargins();
    update();
}

void FreeformControlsBorderedAutoCompleteTextField::updateAutoCompleteStrings()
{
    if (m_tornDown)
        return;
    const QStringList old = m_suggestions.strings();
    // Starts from an empty list, so if any condition below fails, no suggestions remain.
    m_suggestions.setStrings(QStringList());
    const QString text = stringValue();
    if (m_enabled && m_provider && !text.isEmpty() && window()->isActiveWindow() && hasFocus())
        m_suggestions.setStrings(m_provider(text));
    // Reports only a real difference; fetching the same strings again stays silent.
    if (m_suggestions.strings() != old)
        didChangeCurrentAutoCompleteStrings();
    updateWindow(false);
}

void FreeformControlsBorderedAutoCompleteTextField::updateWindow(bool force)
{
    // Without force, the handler is told to show the list only once the user has changed the text
    // since the field got focus.
    m_suggestions.updateWindow(force || m_isCurrentlyEditing);
}

QRect FreeformControlsBorderedAutoCompleteTextField::
    rectToWatchForMouseDownToOpenAutoCompleteWindow() const
{
    // A field 200 wide with a spacing of 20 watches x from 180 to 199; a spacing of 0 gives an
    // empty rectangle that contains no point.
    return QRect(width() - m_rightSpacingForArrow, 0, m_rightSpacingForArrow, height());
}

QRect FreeformControlsBorderedAutoCompleteTextField::interiorRect() const
{
    const QRect r = rect();
    if (!isBezeled())
        return r.adjusted(0, 0, -m_rightSpacingForArrow, 0);
    const int inset = FreeformControlsBorderedFrameDrawing::InteriorInset;
    // For a field of 100 by 24, an inset of 4 and an arrow spacing of 16, this gives a text area
    // of 76 by 16 at (4, 4).
    return QRect(r.x() + inset, r.y() + inset, r.width() - 2 * inset - m_rightSpacingForArrow,
                 r.height() - 2 * inset);
}

QSize FreeformControlsBorderedAutoCompleteTextField::sizeThatFits(const QSize &proposed) const
{
    const int W = proposed.width();
    // The unlimited width is a marker and is passed on unchanged; subtracting the frame or arrow
    // would turn it into an ordinary width.
    const bool unlimited = W >= UnlimitedWidth;
    const int A = m_rightSpacingForArrow;
    if (!isBezeled())
        return fittingSizeOfTextForWidth(unlimited ? UnlimitedWidth : W - A);
    const int frame = 2 * FreeformControlsBorderedFrameDrawing::InteriorInset;
    const int working = unlimited ? UnlimitedWidth : W - frame;
    const int textWidth = unlimited ? UnlimitedWidth : working - A;
    const QSize fit = fittingSizeOfTextForWidth(textWidth);
    // Proposing 200 with a frame of 8 and an arrow of 16 leaves 192 to work with and 176 for the
    // text. Text 100 wide then needs 124, while text that fills all 192 keeps its own width.
    const int w = working > fit.width() ? fit.width() + A + frame : fit.width();
    return QSize(w, fit.height() + frame);
}

QPolygonF FreeformControlsBorderedAutoCompleteTextField::suggestionArrow() const
{
    if (!hasAnyCurrentAutoCompleteStrings() || !isBeingEdited())
        return {};
    const QRectF r = rect();
    // A triangle pointing down, 8 wide and 7 high, that ends 8 from the right edge. In a field of
    // 200 by 24 it spans x from 184 to 192 and y from 9 to 16, as 8.5 rounds to 9.
    const qreal x0 = r.x() + r.width() - 16;
    const qreal y0 = std::round(r.center().y() - 3.5);
    return QPolygonF({QPointF(x0, y0), QPointF(x0 + 4, y0 + 7), QPointF(x0 + 8, y0)});
}

void FreeformControlsBorderedAutoCompleteTextField::drawFrame(QPainter *painter)
{
    // The frame is painted first, so the arrow lies on top of it.
    FreeformControlsBorderedNSTextField::drawFrame(painter);
    const QPolygonF arrow = suggestionArrow();
    if (arrow.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor tint = tintColorIfAvailableOrDefaultColor(this);
    tint.setAlphaF(0.4);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawPolygon(arrow);
    painter->restore();
}

QWidget *FreeformControlsBorderedAutoCompleteTextField::windowToAttachAutoCompleteWindowTo(
    AutoCompleteWindow *)
{
    return window();
}

void FreeformControlsBorderedAutoCompleteTextField::autoCompleteWindowRequestsToUpdateFrame(
    AutoCompleteWindow *list)
{
    m_suggestions.updateFrame(list);
}

void FreeformControlsBorderedAutoCompleteTextField::forceCloseAutoCompleteWindow(
    AutoCompleteWindow *list)
{
    m_suggestions.forceCloseWindow(list);
}

void FreeformControlsBorderedAutoCompleteTextField::applyAutoCompleteStringFromAutoCompleteWindow(
    const QString &string, AutoCompleteWindow *)
{
    // A null string means nothing was chosen; an empty but non-null one would still clear the
    // field.
    if (string.isNull())
        return;
    setPlainText(string);
    // setPlainText leaves the cursor at the start, so it is moved for typing to go on after the
    // inserted text.
    moveCursor(QTextCursor::End);
    // Closing comes last because setting the text emits textChanged, which can update the
    // suggestions and show the window again.
    m_suggestions.closeWindow();
}

bool FreeformControlsBorderedAutoCompleteTextField::isDescendantOf(const QWidget *view) const
{
    return AutoCompleteSuggestionHandler::isDescendantOf(this, view);
}

int FreeformControlsBorderedAutoCompleteTextField::checkIfViewIsClippedBySuperViews() const
{
    return PlatformAdditions::checkIfViewIsClippedBySuperViews(this);
}

bool FreeformControlsBorderedAutoCompleteTextField::interpretDoCommandFromTextFieldDelegate(
    AutoCompleteCommand command)
{
    // The callback lets the handler open the window by command even when nothing has been typed
    // yet.
    return m_suggestions.interpretCommand(command, [this] { updateWindow(true); });
}

void FreeformControlsBorderedAutoCompleteTextField::keyPressEvent(QKeyEvent *event)
{
    const AutoCompleteCommand command = AutoCompleteSuggestionHandler::commandForKey(event);
    // Only commands the handler has used are swallowed; other keys go on to the editor as usual.
    if (command != AutoCompleteCommand::Other && interpretDoCommandFromTextFieldDelegate(command)) {
        event->accept();
        return;
    }
    FreeformControlsBorderedNSTextField::keyPressEvent(event);
}

void FreeformControlsBorderedAutoCompleteTextField::focusInEvent(QFocusEvent *event)
{
    FreeformControlsBorderedNSTextField::focusInEvent(event);
    updateAutoCompleteStrings();
}

void FreeformControlsBorderedAutoCompleteTextField::focusOutEvent(QFocusEvent *event)
{
    FreeformControlsBorderedNSTextField::focusOutEvent(event);
    // Cleared before the update, so that the update does not ask for the window to be shown.
    m_isCurrentlyEditing = false;
    updateAutoCompleteStrings();
}

bool FreeformControlsBorderedAutoCompleteTextField::event(QEvent *event)
{
    // The handler sees the event first, including presses on the arrow strip that are consumed
    // below.
    m_suggestions.controlEvent(event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The arrow strip lies beside the text area, so its presses arrive here.
        const auto *press = static_cast<QMouseEvent *>(event);
        if (rectToWatchForMouseDownToOpenAutoCompleteWindow().contains(
                press->position().toPoint())) {
            // A press on the strip toggles the list, and opening is forced because no edit may
            // have happened yet.
            if (m_suggestions.window())
                m_suggestions.closeWindow();
            else
                updateWindow(true);
            return true;
        }
    }
    return FreeformControlsBorderedNSTextField::event(event);
}

bool FreeformControlsBorderedAutoCompleteTextField::eventFilter(QObject *watched, QEvent *event)
{
    m_suggestions.applicationEvent(watched, event);
    // The handler only observes; the base class decides whether the event is filtered out.
    return FreeformControlsBorderedNSTextField::eventFilter(watched, event);
}
