#pragma once

#include "AutoCompleteSuggestionHandler.h"
#include "AutoCompleteWindowDelegate.h"

#include <QLineEdit>

class AutoCompleteTextField;
class AutoCompleteWindow;

class AutoCompleteTextFieldDelegate
{
public:
    virtual ~AutoCompleteTextFieldDelegate() = default;
    // The suggestions for the field's text (empty for none).
    virtual QStringList
    autoCompleteTextFieldRequestsAutoCompleteStringsForString(AutoCompleteTextField *field,
                                                              const QString &text) = 0;
};

// A single-line text field that asks its delegate for suggestions while the user types and shows
// them in an AutoCompleteWindow below (or above) it. Down opens the list and moves down, Up moves
// up (closing the list above the first row), Return applies the highlighted suggestion, Escape
// closes the list. Suggestions are off until setAutoCompleteEnabled(true).
class AutoCompleteTextField : public QLineEdit, public AutoCompleteWindowDelegate
{
    Q_OBJECT
public:
    explicit AutoCompleteTextField(QWidget *parent = nullptr);
    ~AutoCompleteTextField() override;

    bool autoCompleteEnabled() const { return m_enabled; }
    void setAutoCompleteEnabled(bool enabled);
    int maximumNumberOfSuggestionsToDisplay() const override { return m_maximum; }
    void setMaximumNumberOfSuggestionsToDisplay(int maximum) { m_maximum = maximum; }
    AutoCompleteTextFieldDelegate *autoCompleteDelegate() const { return m_delegate; }
    void setAutoCompleteDelegate(AutoCompleteTextFieldDelegate *delegate) { m_delegate = delegate; }

    bool isCurrentlyEditing() const { return m_isCurrentlyEditing; }
    QStringList currentAutoCompleteStrings() const { return m_suggestions.strings(); }
    bool hasAnyCurrentAutoCompleteStrings() const { return !m_suggestions.strings().isEmpty(); }
    AutoCompleteWindow *currentAutoCompleteWindow() const { return m_suggestions.window(); }

    // Answers whether the command was handled by the suggestion list (the key is consumed).
    bool interpretDoCommandFromTextFieldDelegate(AutoCompleteCommand command);
    void updateAutoCompleteStrings();
    void updateAutoCompleteWindowForceOpenEvenIfNotCurrentlyEditing(bool force);

    // Subclasses: called whenever the current suggestions change; a rectangle in which a click
    // toggles the list (empty: none).
    virtual void didChangeCurrentAutoCompleteStrings() {}
    virtual QRect rectToWatchForMouseDownToOpenAutoCompleteWindow() const { return QRect(); }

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
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeWindow() { m_suggestions.closeWindow(); }

    bool m_enabled = false;
    int m_maximum = 100;
    AutoCompleteTextFieldDelegate *m_delegate = nullptr;
    bool m_isCurrentlyEditing = false;
    AutoCompleteSuggestionHandler m_suggestions{this, this};
    bool m_tornDown = false;
};
