/*
 * Implements a one-line date field: a completing text view over a painted frame, with optional
 * placeholder, alert icon and date picker button. User edits arrive in textDidChange, which
 * flattens line breaks, records an undo step with the host, recolours and informs the delegate.
 * Recolouring itself ends in textDidChange, so a flag shared by both stops the recursion.
 * Completions, picker results and undo steps go through replaceWholeText, which keeps m_lastText
 * in step so that a change is not recorded twice. After teardown the field drops its delegate, and
 * late events are mostly ignored.
 */
#include "DateTextFieldView.h"

#include "controls/AutoCompleteWindow.h"
#include "freeform/FreeformControlsBorderedFrameDrawing.h"
#include "panes/WindowAdditions.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QUndoStack>

#include <cmath>

// One change of the field's text in a host's undo history. Typing merges into one step; a
// completion or a picker result is a step of its own.
class DateTextFieldViewUndoCommand : public QUndoCommand
{
public:
    DateTextFieldViewUndoCommand(DateTextFieldView *field, QString before, QString after,
                                 bool mergeable)
        : m_field(field), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeable(mergeable)
    {
    }
    // QUndoStack offers two commands for merging only when their ids are equal and not -1. A
    // completion or picker result therefore also ends a run of typing: what is typed afterwards
    // starts a new step.
    int id() const override { return m_mergeable ? 0x0da7e : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        // The equal id guarantees the type, so the static cast holds. Fields that share one host
        // stack have the same id too, hence the check of the field.
        const auto *o = static_cast<const DateTextFieldViewUndoCommand *>(other);
        if (o->m_field != m_field)
            return false;
        // The older text stays as it was: "" to "1" followed by "1" to "12" becomes one step from
        // "" to "12".
        m_after = o->m_after;
        return true;
    }
    void undo() override
    {
        if (m_field)
            m_field->applyUndoText(m_before);
    }
    void redo() override
    {
        // The text is already there when the command is pushed.
        if (m_first) {
            // QUndoStack calls redo as part of push; only later calls have to put the text back.
            m_first = false;
            return;
        }
        if (m_field)
            m_field->applyUndoText(m_after);
    }

private:
    // The host's stack can outlive the field. The guarded pointer then turns null, and undo and
    // redo leave everything alone.
    QPointer<DateTextFieldView> m_field;
    QString m_before;
    QString m_after;
    bool m_mergeable = true;
    bool m_first = true;
};

// --- background --------------------------------------------------------------------------------

DateTextFieldViewBackgroundView::DateTextFieldViewBackgroundView(DateTextFieldView *field)
    : QWidget(field), m_dateTextFieldView(field)
{
    // Clicks pass through the frame to what lies behind it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DateTextFieldViewBackgroundView::~DateTextFieldViewBackgroundView()
{
    teardown();
}

void DateTextFieldViewBackgroundView::teardown()
{
    m_dateTextFieldView = nullptr;
}

void DateTextFieldViewBackgroundView::paintEvent(QPaintEvent *)
{
    DateTextFieldView *field = m_dateTextFieldView;
    // Look 0 paints nothing at all, so it has no focus ring either, whatever setDrawsFocusRing was
    // given.
    if (!field || field->look() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The field's look 1 stands on a tinted background, look 2 on a white one.
    if (field->look() == 1)
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForTintedBackgroundInRect(
            &painter, QRectF(rect()), this);
    else if (field->look() == 2)
        FreeformControlsBorderedFrameDrawing::drawBorderedFrameSuiteableForWhiteBackgroundInRect(
            &painter, QRectF(rect()), this);
    // An empty rectangle stands for a ring that is switched off. The ring also depends on the
    // focus, which is why the field repaints this view when focus comes or goes.
    const QRect ring = field->focusRingBounds();
    if (!ring.isEmpty() && field->autoCompleteTextView()->hasFocus())
        FreeformControlsBorderedFrameDrawing::drawFocusBorderedFrameInRect(&painter, QRectF(ring),
                                                                           this);
}

// --- highlighter -------------------------------------------------------------------------------

DateTextFieldViewHighlighter::DateTextFieldViewHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
}

void DateTextFieldViewHighlighter::setHighlights(const QList<DateParserHighlightInfo> &infos,
                                                 const QColor &baseColor, int appearance)
{
    // Only stores the values; the colours appear when the caller runs rehighlight afterwards.
    m_infos = infos;
    m_baseColor = baseColor;
    m_appearance = appearance;
}

void DateTextFieldViewHighlighter::highlightBlock(const QString &text)
{
    const qsizetype offset = currentBlock().position();
    if (m_baseColor.isValid())
        setFormat(0, int(text.size()), m_baseColor);
    // Later items show over earlier ones.
    for (const DateParserHighlightInfo &info : m_infos) {
        // Locations count from the start of the document, setFormat from the start of the block.
        // For a block at 10 with 5 characters, an info at 8 of length 4 gives start -2 and end 2,
        // so the first two characters are coloured.
        const qsizetype start = info.location - offset;
        const qsizetype end = start + info.length;
        if (end <= 0 || start >= text.size() || info.length <= 0)
            continue;
        const qsizetype from = std::max<qsizetype>(0, start);
        const qsizetype to = std::min<qsizetype>(text.size(), end);
        setFormat(int(from), int(to - from),
                  info.proposedDynamicPlatformColorDependingOnAppearance(m_appearance));
    }
}

// --- field -------------------------------------------------------------------------------------

DateTextFieldView::DateTextFieldView(QWidget *parent) : QWidget(parent)
{
    build();
}

DateTextFieldView::DateTextFieldView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    build();
}

DateTextFieldView::~DateTextFieldView()
{
    teardown();
}

void DateTextFieldView::build()
{
    m_backgroundView = new DateTextFieldViewBackgroundView(this);
    m_backgroundView->setGeometry(rect());
    m_textView = new AutoCompleteTextView(this);
    m_textView->setGeometry(rect());
    m_textView->setAutoCompleteTextViewDelegate(this);
    m_textView->setAutoCompleteEnabled(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textView->document()->setDocumentMargin(0);
    m_textView->forceDisableWordWrap();
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setAutoFillBackground(false);
    QPalette palette = m_textView->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_textView->setPalette(palette);
    m_textView->installEventFilter(this);
    m_textView->viewport()->installEventFilter(this);
    // The document becomes the highlighter's parent and deletes it.
    m_highlighter = new DateTextFieldViewHighlighter(m_textView->document());
    m_textView->raise();

    // Moves of the cursor recolour as well, because the highlights depend on where it stands.
    // During textDidChange they are skipped, since that method recolours anyway.
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] { textDidChange(); });
    connect(m_textView, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!m_isCurrentlyInTextDidChangeCall)
            updateForChangedDateTextOrChangedSelection();
    });
    setFocusProxy(m_textView);
    layoutViews();
}

void DateTextFieldView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, so that calls coming back while the parts are taken down already
    // find the field closed. It also makes a second call, such as the one from the destructor,
    // harmless.
    m_tornDown = true;
    if (m_sheet) {
        m_sheet->teardown();
        m_sheet.reset();
    }
    if (m_textView) {
        // Filter and connections go first, so the text view's own teardown can no longer reach
        // this field's handlers.
        m_textView->removeEventFilter(this);
        m_textView->disconnect(this);
        m_textView->teardown();
    }
    if (m_backgroundView)
        m_backgroundView->teardown();
    m_delegate = nullptr;
}

QString DateTextFieldView::stringValue() const
{
    return m_textView ? m_textView->toPlainText() : QString();
}

void DateTextFieldView::setStringValue(const QString &value)
{
    if (m_tornDown || value == stringValue())
        return;
    {
        // Without the blocker, setPlainText would run textDidChange while m_lastText still holds
        // the old value, and a text set by code would land in the host's undo history as typing.
        const QSignalBlocker blocker(m_textView);
        m_textView->setPlainText(value);
        QTextCursor cursor = m_textView->textCursor();
        cursor.movePosition(QTextCursor::End);
        m_textView->setTextCursor(cursor);
    }
    // Must precede the recolouring, which ends in textDidChange and compares the text with this
    // value.
    m_lastText = value;
    updateForChangedDateTextOrChangedSelection();
    updatePlaceholderLabel();
}

void DateTextFieldView::setLook(int look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_backgroundView->update();
}

QFont DateTextFieldView::textFont() const
{
    return m_textView->font();
}

void DateTextFieldView::setTextFont(const QFont &font)
{
    m_textView->setFont(font);
    if (m_placeholderLabel)
        m_placeholderLabel->setFont(font);
}

void DateTextFieldView::setTextPlatformColorWhenNoHighlightIsPresent(const QColor &color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
    updateForChangedDateTextOrChangedSelection();
}

bool DateTextFieldView::allowsUndo() const
{
    return m_textView->isUndoRedoEnabled();
}

void DateTextFieldView::setAllowsUndo(bool allowsUndo)
{
    m_textView->setUndoRedoEnabled(allowsUndo);
}

void DateTextFieldView::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    m_textView->setReadOnly(!editable);
    // Must come after setReadOnly, which sets interaction flags of its own; a field that is not
    // editable shall not even allow selecting.
    m_textView->setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    // Giving up the focus runs the focus-out branch of eventFilter, so the delegate hears that
    // editing ended.
    if (!editable && m_textView->hasFocus())
        m_textView->clearFocus();
    updateDatePickerButton();
    updateViewOpacitiesForChangedEditableState();
}

void DateTextFieldView::setShowDatePickerButton(bool show)
{
    if (show == m_showDatePickerButton)
        return;
    m_showDatePickerButton = show;
    updateDatePickerButton();
}

void DateTextFieldView::setShowAlertIconForMalformedDates(bool show)
{
    if (show == m_showAlertIcon)
        return;
    m_showAlertIcon = show;
    // The icon view is made (or removed) here, never while a window is being closed; it shows
    // an image only after the next recolouring.
    if (show && !m_alertIconView) {
        m_alertIconView = new QLabel(this);
        m_alertIconView->setAlignment(Qt::AlignCenter);
        m_alertIconView->show();
        // A new label has no image, so the flag must say so, or updateAlertIconView would take the
        // icon as already drawn.
        m_alertShown = false;
    } else if (!show && m_alertIconView) {
        delete m_alertIconView;
        m_alertIconView = nullptr;
    }
    layoutViews();
}

void DateTextFieldView::setDrawsFocusRing(bool draws)
{
    if (draws == m_drawsFocusRing)
        return;
    m_drawsFocusRing = draws;
    m_backgroundView->update();
}

void DateTextFieldView::setPlaceholderString(const QString &placeholder)
{
    if (placeholder == m_placeholderString)
        return;
    m_placeholderString = placeholder;
    updatePlaceholderLabel();
}

QWidget *DateTextFieldView::responderToMakeKey() const
{
    return m_textView;
}

void DateTextFieldView::forceDisableWordWrap()
{
    m_textView->forceDisableWordWrap();
}

QSize DateTextFieldView::sizeThatFits(const QSize &size) const
{
    // Goes by the wanted state of button and icon, with the same reserves that layoutViews
    // subtracts for the existing widgets; the two must be changed together.
    int reserved = 0;
    if (m_showDatePickerButton)
        reserved += IconsAndButtonsWidth + InterIconsAndButtonsSpacing;
    if (m_showAlertIcon)
        reserved += IconsAndButtonsWidth + 2 * InterIconsAndButtonsSpacing;
    // The offered width is capped at 5000 before margins and reserves come off. A result below
    // zero is raised to 0 for the text view, and the reserves are added back to its answer.
    const int width = int(std::floor(double(std::min(size.width(), 5000) - 2 * m_spacingX)))
                      - reserved;
    const QSize inner = m_textView->sizeThatFits(QSize(std::max(0, width), 1000));
    return QSize(inner.width() + reserved + int(2 * m_spacingX),
                 inner.height() + int(2 * m_spacingY));
}

QRect DateTextFieldView::focusRingBounds() const
{
    if (!m_drawsFocusRing)
        return QRect();
    return m_backgroundView->rect();
}

void DateTextFieldView::layoutViews()
{
    if (!m_textView)
        return;
    const int W = width();
    const int H = height();
    const int gx = int(m_spacingX);
    const int gy = int(m_spacingY);
    int textWidth = W;
    if (m_datePickerButton)
        textWidth -= IconsAndButtonsWidth + InterIconsAndButtonsSpacing;
    if (m_alertIconView)
        textWidth -= IconsAndButtonsWidth + 2 * InterIconsAndButtonsSpacing;
    const int iconSpace = m_alertIconView ? IconsAndButtonsWidth + 2 * InterIconsAndButtonsSpacing : 0;
    // The frame encloses the text and the alert icon but ends before the picker button. Sizes are
    // held at zero or more, so a very narrow field yields empty rather than negative rectangles.
    m_backgroundView->setGeometry(0, 0, std::max(0, textWidth + iconSpace), H);
    m_textView->setGeometry(gx, gy, std::max(0, textWidth - 2 * gx), std::max(0, H - 2 * gy));
    int rightEdge = W;
    if (m_datePickerButton) {
        m_datePickerButton->setGeometry(W - IconsAndButtonsWidth, 0, IconsAndButtonsWidth, H);
        rightEdge = W - IconsAndButtonsWidth - InterIconsAndButtonsSpacing;
    }
    // The icon sits inside the frame's right end: in a field 200 wide without a button it spans
    // 179 to 197, leaving 3 pixels to the edge.
    if (m_alertIconView)
        m_alertIconView->setGeometry(rightEdge - 21, -1, 18, H + 2);
    if (m_placeholderLabel) {
        m_placeholderLabel->setGeometry(m_textView->geometry());
        // Elided again for the new width.
        m_placeholderLabel->setText(QFontMetrics(m_textView->font())
                                        .elidedText(m_placeholderString, Qt::ElideMiddle,
                                                    std::max(0, m_textView->width())));
    }
}

void DateTextFieldView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void DateTextFieldView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (!m_textView || m_tornDown)
        return;
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // Pretending that no icon is shown makes the following update draw it again with the tint
        // for the new appearance.
        m_alertShown = false;
        updateForChangedDateTextOrChangedSelection();
        updateDatePickerButton();
    }
}

qsizetype DateTextFieldView::cursorLocation() const
{
    // -1 tells the parser that there is no cursor. With a selection the lower end counts,
    // whichever way it was made: from 7 back to 3 gives 3.
    if (!m_hasCursor || !m_textView->hasFocus())
        return -1;
    return m_textView->textCursor().selectionStart();
}

void DateTextFieldView::updateForChangedDateTextOrChangedSelection()
{
    if (m_tornDown)
        return;
    const QString text = stringValue();
    // The infos hold positions in exactly this text, so they are computed anew before each
    // rehighlight.
    m_highlighter->setHighlights(DateParser::highlightedTextInfosForDateString(text, cursorLocation()),
                                 m_baseColor, CommonColorsHelper::userInterfaceAppearance());
    {
        // Colouring changes the layout only; it is no change of the text.
        const QSignalBlocker blocker(m_textView);
        m_highlighter->rehighlight();
    }
    // Recolouring ends with a change report of our own: the completion list is asked again
    // and the host hears of it.
    m_textView->updateAutoCompleteStrings();
    // Called from outside, this enters textDidChange, which calls this method once more; that
    // inner run returns here at once because of the flag. Called from textDidChange, it has no
    // effect. Either way the delegate is told once.
    textDidChange();
    updateAlertIconView();
}

void DateTextFieldView::textDidChange()
{
    // Recolouring below leads back here. Without this test the two methods would call each other
    // without end.
    if (m_isCurrentlyInTextDidChangeCall || m_tornDown)
        return;
    m_isCurrentlyInTextDidChangeCall = true;
    QString text = stringValue();
    if (text.contains(u'\n') || text.contains(QChar::ParagraphSeparator)) {
        // One line only: pasted line breaks become spaces.
        text.replace(u'\n', u' ').replace(QChar::ParagraphSeparator, u' ');
        // One character replaces one character, so the length and the cursor position stay valid:
        // "3\nMay" with the cursor at 5 becomes "3 May", still at 5.
        const int position = m_textView->textCursor().position();
        const QSignalBlocker blocker(m_textView);
        QTextCursor cursor(m_textView->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        cursor.setPosition(std::min<int>(position, int(text.size())));
        m_textView->setTextCursor(cursor);
    }
    if (text != m_lastText) {
        // m_lastText still holds the text before the edit and is the step's undo side, so it may
        // be updated only after the push. While an undo is applied nothing is recorded.
        if (QUndoStack *stack = externalUndoStack(); stack && !m_applyingUndo)
            stack->push(new DateTextFieldViewUndoCommand(this, m_lastText, text, true));
        m_lastText = text;
    }
    updateForChangedDateTextOrChangedSelection();
    updatePlaceholderLabel();
    // The delegate is called with the flag still set, so changes to the text that it makes from
    // here do not report back a second time.
    if (m_delegate)
        m_delegate->dateTextFieldViewDidChange(this);
    m_isCurrentlyInTextDidChangeCall = false;
}

QUndoStack *DateTextFieldView::externalUndoStack() const
{
    // Asked anew each time, so the host may change its stack; null means that the host keeps no
    // history and the text view's own undo applies, if enabled.
    return m_delegate ? m_delegate->undoManagerForDateTextField(const_cast<DateTextFieldView *>(this))
                      : nullptr;
}

void DateTextFieldView::applyUndoText(const QString &text)
{
    // The flag keeps replaceWholeText and textDidChange from pushing onto the stack that is just
    // being undone or redone.
    m_applyingUndo = true;
    replaceWholeText(text);
    m_applyingUndo = false;
}

void DateTextFieldView::replaceWholeText(const QString &text)
{
    if (text == stringValue())
        return;
    // Stack and old text are fetched before the edit, because afterwards the old text is gone.
    QUndoStack *stack = m_applyingUndo ? nullptr : externalUndoStack();
    const QString before = stringValue();
    {
        // One edit of the document, so that its own undo takes it back in one step.
        const QSignalBlocker blocker(m_textView);
        // Unlike setPlainText, which clears the document's undo history, an edit through a cursor
        // is added to it. The cursor ends behind the inserted text.
        QTextCursor cursor(m_textView->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        m_textView->setTextCursor(cursor);
    }
    // With this already equal to the new text, textDidChange sees no difference and adds no
    // mergeable step beside the one pushed here.
    m_lastText = text;
    if (stack)
        stack->push(new DateTextFieldViewUndoCommand(this, before, text, false));
    updateForChangedDateTextOrChangedSelection();
    updatePlaceholderLabel();
}

void DateTextFieldView::updatePlaceholderLabel()
{
    // The label exists only while it is needed: typing the first character deletes it, and
    // emptying the field makes it again.
    if (!m_placeholderString.isEmpty() && stringValue().isEmpty()) {
        if (!m_placeholderLabel) {
            m_placeholderLabel = new QLabel(this);
            m_placeholderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            QPalette p = m_placeholderLabel->palette();
            p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
            m_placeholderLabel->setPalette(p);
            // The label lies beneath the text view and shows through, since the text view's
            // background is transparent.
            m_placeholderLabel->stackUnder(m_textView);
            m_placeholderLabel->show();
            layoutViews();
        }
        m_placeholderLabel->setFont(m_textView->font());
        const QFontMetrics metrics(m_textView->font());
        m_placeholderLabel->setText(metrics.elidedText(m_placeholderString, Qt::ElideMiddle,
                                                       std::max(0, m_textView->width())));
        m_placeholderLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (m_placeholderLabel) {
        delete m_placeholderLabel;
        m_placeholderLabel = nullptr;
    }
}

void DateTextFieldView::updateAlertIconView()
{
    if (!m_alertIconView)
        return;
    const QString text = stringValue();
    // Blank text counts as no date rather than a malformed one, so it gets no warning.
    if (text.trimmed().isEmpty() || DateParser::dateFromString(text)) {
        if (m_alertShown) {
            m_alertIconView->clear();
            m_alertIconView->setToolTip(QString());
            m_alertShown = false;
        }
        return;
    }
    // Still malformed after another keystroke: the image is already there and is not drawn again.
    if (m_alertShown)
        return;
    const QColor tint = CommonColorsHelper::userInterfaceAppearance() == 0
                            ? QColor::fromRgbF(0.5f, 0.f, 0.f)
                            : QColor::fromRgbF(1.f, 0.4f, 0.2f);
    // The symbol is made in device pixels and then marked with the ratio: at ratio 2 it has 28 by
    // 28 pixels and shows as 14 by 14.
    const qreal ratio = devicePixelRatioF();
    const QImage symbol = TQDrawing_ImagesHelper::systemImageNamed(
        QStringLiteral("exclamationmark.triangle.fill"), QSize(14, 14) * ratio);
    QImage tinted = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(symbol, tint);
    tinted.setDevicePixelRatio(ratio);
    m_alertIconView->setPixmap(QPixmap::fromImage(tinted));
    m_alertIconView->setToolTip(L10n::app("_DateTextFieldView_WarningTooltip"));
    m_alertShown = true;
}

void DateTextFieldView::updateDatePickerButton()
{
    if (m_showDatePickerButton && !m_datePickerButton) {
        m_datePickerButton = new QToolButton(this);
        m_datePickerButton->setAutoRaise(true);
        m_datePickerButton->setFocusPolicy(Qt::NoFocus);
        m_datePickerButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_datePickerButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        connect(m_datePickerButton, &QToolButton::clicked, this, [this] { openDatePicker(); });
        m_datePickerButton->show();
        // layoutViews goes by whether the button exists, so it must run after the making and,
        // below, after the deletion.
        layoutViews();
    } else if (!m_showDatePickerButton && m_datePickerButton) {
        delete m_datePickerButton;
        m_datePickerButton = nullptr;
        layoutViews();
    }
    if (!m_datePickerButton)
        return;
    // Runs on each call, also when the button existed before: a palette change needs the icon in
    // the new label colour, and setEditable needs the enabled state.
    const qreal ratio = devicePixelRatioF();
    QImage icon = TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallCalendarIcon"), true,
                                                     QSize(14, 14) * ratio);
    icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon,
                                                                   CommonColorsHelper::labelColor());
    icon.setDevicePixelRatio(ratio);
    m_datePickerButton->setIcon(QIcon(QPixmap::fromImage(icon)));
    m_datePickerButton->setIconSize(QSize(14, 14));
    m_datePickerButton->setEnabled(m_editable);
}

void DateTextFieldView::updateViewOpacitiesForChangedEditableState()
{
    for (QWidget *view : {static_cast<QWidget *>(m_backgroundView), static_cast<QWidget *>(m_textView)}) {
        // An effect set earlier is reused; the view owns it. The placeholder and the two icons
        // keep their own look.
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(view);
            view->setGraphicsEffect(effect);
        }
        effect->setOpacity(m_editable ? 1.0 : 0.5);
    }
}

bool DateTextFieldView::handleKey(QKeyEvent *event)
{
    // Completion is asked first. If it takes the command, the key neither moves the focus nor
    // commits the field.
    const AutoCompleteCommand command = AutoCompleteSuggestionHandler::commandForKey(event);
    if (command != AutoCompleteCommand::Other
        && m_textView->interpretDoCommandFromTextViewDelegate(command))
        return true;
    // With a host stack the undo keys are used up here and never reach the text view, so its own
    // history cannot run against the host's. Without one they fall through to the text view.
    if (QUndoStack *stack = externalUndoStack()) {
        if (event->matches(QKeySequence::Undo)) {
            stack->undo();
            return true;
        }
        if (event->matches(QKeySequence::Redo)) {
            stack->redo();
            return true;
        }
    }
    switch (event->key()) {
    // Tab is consumed in both directions, so it moves the focus and puts no tab character into the
    // text.
    case Qt::Key_Tab:
        if (event->modifiers() & Qt::ShiftModifier)
            focusNextPrevChild(false);
        else
            focusNextPrevChild(true);
        return true;
    case Qt::Key_Backtab:
        focusNextPrevChild(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_delegate)
            m_delegate->dateTextFieldViewDidHitReturnKeyToCommitEditing(this);
        // The commit may have replaced the form that showed this field.
        if (!m_tornDown)
            m_textView->selectAll();
        return true;
    default:
        return false;
    }
}

bool DateTextFieldView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textView && !m_tornDown) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            // Set before the delegate is called and before the text view handles the event, as
            // cursorLocation and the completion requests depend on it.
            m_hasCursor = true;
            m_backgroundView->update();
            if (m_delegate)
                m_delegate->dateTextFieldViewDidBeginEditing(this);
            break;
        case QEvent::FocusOut:
            // Cleared first, so the recolouring below treats the text as having no cursor.
            m_hasCursor = false;
            m_backgroundView->update();
            // A window being closed takes the focus too; then nothing is redrawn, but the host
            // still hears that editing ended, so that typed text is kept.
            if (window()->isVisible())
                updateForChangedDateTextOrChangedSelection();
            if (m_delegate)
                m_delegate->dateTextFieldViewDidEndEditing(this);
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList DateTextFieldView::autoCompleteTextViewRequestsAutoCompleteStringsForString(
    AutoCompleteTextView *, const QString &)
{
    // Completions need a single insertion point; a selection or a field without the cursor gets
    // none.
    const QTextCursor cursor = m_textView->textCursor();
    if (cursor.hasSelection() || !m_hasCursor)
        return {};
    return DateParser::possibleAutoCompleteStringsForDateString(stringValue(), cursor.position());
}

bool DateTextFieldView::applyAutoCompleteStringInTextView(const QString &string, AutoCompleteTextView *)
{
    const QTextCursor cursor = m_textView->textCursor();
    // True is returned even if nothing was applied, here and when the parser yields no text, so
    // the string counts as dealt with in every case.
    if (cursor.hasSelection())
        return true;
    qsizetype newCursor = -1;
    const std::optional<QString> text =
        DateParser::applyAutoCompleteString(string, stringValue(), cursor.position(), &newCursor);
    if (!text)
        return true;
    replaceWholeText(*text);
    // replaceWholeText returns early when the completed text equals the present one; this report
    // reaches the delegate in that case too.
    if (m_delegate)
        m_delegate->dateTextFieldViewDidChange(this);
    // The delegate may have torn the field down or changed its text, so the state is tested again
    // and the position limited: 12 in a text of 10 characters becomes 10.
    if (newCursor >= 0 && !m_tornDown) {
        QTextCursor c = m_textView->textCursor();
        c.setPosition(int(std::min<qsizetype>(newCursor, stringValue().size())));
        m_textView->setTextCursor(c);
    }
    return true;
}

void DateTextFieldView::autoCompleteTextViewWillResignFirstResponder(AutoCompleteTextView *)
{
    m_hasCursor = false;
}

void DateTextFieldView::openDatePicker()
{
    if (!m_editable || m_tornDown)
        return;
    // At most one sheet belongs to the field; an earlier one is torn down before its pointer is
    // replaced.
    if (m_sheet) {
        m_sheet->teardown();
        m_sheet.reset();
    }
    m_sheet = std::make_shared<DatePickerSheet>(stringValue(), this);
    QWidget *window = WindowAdditions::findRootParentWindow(this->window());
    m_sheet->openAsSheetModalForWindow(window);
}

void DateTextFieldView::datePickerSheetDidCommitDateString(DatePickerSheet *, const QString &string)
{
    // An empty result leaves the typed text as it is, yet the delegate still gets its report.
    // Other results become one undo step of their own.
    if (!string.isEmpty())
        replaceWholeText(string);
    if (m_delegate)
        m_delegate->dateTextFieldViewDidChange(this);
}

bool DateTextFieldView::datePickerSheetShouldHideRangeSelectionIfAppropriate(DatePickerSheet *)
{
    // The sheet asks whether to hide, the field stores whether to allow, hence the negation.
    return !m_allowRangeSelection;
}
