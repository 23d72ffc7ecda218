#pragma once

#include "controls/AutoCompleteTextView.h"
#include "controls/AutoCompleteWindow.h"
#include "core/dates/DateParser.h"
#include "entry/DatePickerSheet.h"

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QWidget>

#include <memory>

class DateTextFieldView;
class QLabel;
class QToolButton;
class QUndoStack;

class DateTextFieldViewDelegate
{
public:
    virtual ~DateTextFieldViewDelegate() = default;
    // The text changed: typing, a text set from code, a cursor move, a picker commit or an
    // applied completion.
    virtual void dateTextFieldViewDidChange(DateTextFieldView *view) { Q_UNUSED(view) }
    virtual void dateTextFieldViewDidBeginEditing(DateTextFieldView *view) { Q_UNUSED(view) }
    // Sent after the last recolouring.
    virtual void dateTextFieldViewDidEndEditing(DateTextFieldView *view) { Q_UNUSED(view) }
    virtual void dateTextFieldViewDidHitReturnKeyToCommitEditing(DateTextFieldView *view)
    {
        Q_UNUSED(view)
    }
    // The undo history the field's typing goes to; null leaves the text view's own.
    virtual QUndoStack *undoManagerForDateTextField(DateTextFieldView *view)
    {
        Q_UNUSED(view)
        return nullptr;
    }
};

// Draws the field's frame behind its text, by the field's look.
class DateTextFieldViewBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit DateTextFieldViewBackgroundView(DateTextFieldView *field);
    ~DateTextFieldViewBackgroundView() override;
    void teardown();
    DateTextFieldView *dateTextFieldView() const { return m_dateTextFieldView; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<DateTextFieldView> m_dateTextFieldView;
};

// Colours the recognised parts of the text in the layout only: the colours never enter the
// text, its undo history or stringValue.
class DateTextFieldViewHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit DateTextFieldViewHighlighter(QTextDocument *document);
    void setHighlights(const QList<DateParserHighlightInfo> &infos, const QColor &baseColor,
                       int appearance);
    const QList<DateParserHighlightInfo> &highlights() const { return m_infos; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QList<DateParserHighlightInfo> m_infos;
    QColor m_baseColor;
    int m_appearance = 0;
};

// The one-line entry field for genealogical dates: colours what the date parser recognises,
// completes month names and qualifying words, marks text that is no date with a warning icon
// and opens the date picker from its calendar button. It holds text only; hosts read
// stringValue and hand it to the core.
// Shared: the freeform controls, the search filters and the configuration views use it from
// here as well.
class DateTextFieldView : public QWidget,
                          public AutoCompleteTextViewDelegate,
                          public DatePickerSheetDelegate
{
    Q_OBJECT
public:
    static constexpr int IconsAndButtonsWidth = 16;
    static constexpr int InterIconsAndButtonsSpacing = 4;

    explicit DateTextFieldView(QWidget *parent = nullptr);
    DateTextFieldView(const QRect &frame, QWidget *parent);
    ~DateTextFieldView() override;
    void teardown();

    QString stringValue() const;
    void setStringValue(const QString &value);

    int look() const { return m_look; }
    void setLook(int look);
    QFont textFont() const;
    void setTextFont(const QFont &font);
    QColor textPlatformColorWhenNoHighlightIsPresent() const { return m_baseColor; }
    void setTextPlatformColorWhenNoHighlightIsPresent(const QColor &color);
    bool allowsUndo() const;
    void setAllowsUndo(bool allowsUndo);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool showDatePickerButton() const { return m_showDatePickerButton; }
    void setShowDatePickerButton(bool show);
    bool showAlertIconForMalformedDates() const { return m_showAlertIcon; }
    void setShowAlertIconForMalformedDates(bool show);
    qint64 innerTextFieldSpacingX() const { return m_spacingX; }
    void setInnerTextFieldSpacingX(qint64 spacing) { m_spacingX = spacing; }
    qint64 innerTextFieldSpacingY() const { return m_spacingY; }
    void setInnerTextFieldSpacingY(qint64 spacing) { m_spacingY = spacing; }
    bool drawsFocusRing() const { return m_drawsFocusRing; }
    void setDrawsFocusRing(bool draws);
    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString &placeholder);
    bool includedDatePickerShouldAllowRangeSelection() const { return m_allowRangeSelection; }
    void setIncludedDatePickerShouldAllowRangeSelection(bool allow) { m_allowRangeSelection = allow; }
    DateTextFieldViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(DateTextFieldViewDelegate *delegate) { m_delegate = delegate; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }

    QWidget *responderToMakeKey() const;
    void forceDisableWordWrap();
    QSize sizeThatFits(const QSize &size) const;
    static int iconsAndButtonsWidth() { return IconsAndButtonsWidth; }
    static int interIconsAndButtonsSpacing() { return InterIconsAndButtonsSpacing; }
    void openDatePicker();

    // The parts, for hosts and tests.
    AutoCompleteTextView *autoCompleteTextView() const { return m_textView; }
    DateTextFieldViewBackgroundView *textViewBackgroundView() const { return m_backgroundView; }
    QToolButton *datePickerButton() const { return m_datePickerButton; }
    QLabel *alertIconView() const { return m_alertIconView; }
    QLabel *placeholderLabel() const { return m_placeholderLabel; }
    DateTextFieldViewHighlighter *highlighter() const { return m_highlighter; }
    DatePickerSheet *openDatePickerSheet() const { return m_sheet.get(); }
    // The frame of the focus ring in the background view's coordinates (empty without one).
    QRect focusRingBounds() const;

    // AutoCompleteTextViewDelegate
    QStringList autoCompleteTextViewRequestsAutoCompleteStringsForString(
        AutoCompleteTextView *view, const QString &text) override;
    bool applyAutoCompleteStringInTextView(const QString &string, AutoCompleteTextView *view) override;
    void autoCompleteTextViewWillResignFirstResponder(AutoCompleteTextView *view) override;

    // DatePickerSheetDelegate
    void datePickerSheetDidCommitDateString(DatePickerSheet *sheet, const QString &string) override;
    bool datePickerSheetShouldHideRangeSelectionIfAppropriate(DatePickerSheet *sheet) override;

    void updateForChangedDateTextOrChangedSelection();
    void layoutViews();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    void textDidChange();
    void updatePlaceholderLabel();
    void updateAlertIconView();
    void updateDatePickerButton();
    void updateViewOpacitiesForChangedEditableState();
    // Replaces the whole text as one undoable change.
    void replaceWholeText(const QString &text);
    void applyUndoText(const QString &text);
    QUndoStack *externalUndoStack() const;
    qsizetype cursorLocation() const; // -1 while the field has no cursor
    bool handleKey(QKeyEvent *event);

    friend class DateTextFieldViewUndoCommand;

    AutoCompleteTextView *m_textView = nullptr;
    DateTextFieldViewBackgroundView *m_backgroundView = nullptr;
    DateTextFieldViewHighlighter *m_highlighter = nullptr;
    QLabel *m_placeholderLabel = nullptr;
    QToolButton *m_datePickerButton = nullptr;
    QLabel *m_alertIconView = nullptr;
    DateTextFieldViewDelegate *m_delegate = nullptr;
    std::shared_ptr<DatePickerSheet> m_sheet;
    int m_look = 1;
    QColor m_baseColor;
    bool m_editable = true;
    bool m_showDatePickerButton = false;
    bool m_allowRangeSelection = true;
    bool m_showAlertIcon = false;
    bool m_drawsFocusRing = true;
    QString m_placeholderString;
    qint64 m_spacingX = 7;
    qint64 m_spacingY = 5;
    qint64 m_tag = 0;
    bool m_isCurrentlyInTextDidChangeCall = false;
    bool m_hasCursor = false;
    bool m_applyingUndo = false;
    bool m_alertShown = false;
    QString m_lastText;
    bool m_tornDown = false;
};
