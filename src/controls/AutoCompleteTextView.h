#pragma once

#include "AutoCompleteSuggestionHandler.h"
#include "AutoCompleteWindowDelegate.h"

#include <QPlainTextEdit>

class AutoCompleteTextView;
class AutoCompleteWindow;

class AutoCompleteTextViewDelegate
{
public:
    virtual ~AutoCompleteTextViewDelegate() = default;
    // The suggestions for (a copy of) the view's text.
    virtual QStringList
    autoCompleteTextViewRequestsAutoCompleteStringsForString(AutoCompleteTextView *view,
                                                             const QString &text) = 0;
    // Applies a chosen suggestion; false when the delegate leaves it to the view, which then
    // replaces its whole text.
    virtual bool applyAutoCompleteStringInTextView(const QString &string,
                                                   AutoCompleteTextView *view)
    {
        (void)string;
        (void)view;
        return false;
    }
    virtual void autoCompleteTextViewWillResignFirstResponder(AutoCompleteTextView *view)
    {
        (void)view;
    }
};

// A plain text view with the suggestion list of AutoCompleteTextField, used inside compound
// fields (the date field). A caret move recomputes the suggestions.
class AutoCompleteTextView : public QPlainTextEdit, public AutoCompleteWindowDelegate
{
    Q_OBJECT
public:
    explicit AutoCompleteTextView(QWidget *parent = nullptr);
    ~AutoCompleteTextView() override;

    bool autoCompleteEnabled() const { return m_enabled; }
    void setAutoCompleteEnabled(bool enabled);
    int maximumNumberOfSuggestionsToDisplay() const override { return m_maximum; }
    void setMaximumNumberOfSuggestionsToDisplay(int maximum) { m_maximum = maximum; }
    AutoCompleteTextViewDelegate *autoCompleteTextViewDelegate() const { return m_delegate; }
    void setAutoCompleteTextViewDelegate(AutoCompleteTextViewDelegate *d) { m_delegate = d; }

    QStringList currentAutoCompleteStrings() const { return m_suggestions.strings(); }
    bool hasAnyCurrentAutoCompleteStrings() const { return !m_suggestions.strings().isEmpty(); }
    AutoCompleteWindow *currentAutoCompleteWindow() const { return m_suggestions.window(); }

    bool interpretDoCommandFromTextViewDelegate(AutoCompleteCommand command);
    void updateAutoCompleteStrings();
    void updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force);
    // The text runs on one line.
    void forceDisableWordWrap();
    // The size of the laid-out text for at most the given width (limited to 5000).
    QSize sizeThatFits(const QSize &size) const;

    QWidget *windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *window) override;
    void autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *window) override;
    void forceCloseAutoCompleteWindow(AutoCompleteWindow *window) override;
    void applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                       AutoCompleteWindow *window) override;
    bool isDescendantOf(const QWidget *view) const override;
    int checkIfViewIsClippedBySuperViews() const override;

    void teardown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWindow() { m_suggestions.closeWindow(); }
    bool isEditing() const;

    bool m_enabled = false;
    int m_maximum = 100;
    AutoCompleteTextViewDelegate *m_delegate = nullptr;
    AutoCompleteSuggestionHandler m_suggestions{this, this};
    bool m_tornDown = false;
};
