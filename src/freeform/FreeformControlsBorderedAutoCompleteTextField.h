#pragma once

#include "controls/AutoCompleteSuggestionHandler.h"
#include "controls/AutoCompleteWindow.h"
#include "controls/AutoCompleteWindowDelegate.h"
#include "freeform/FreeformControlsBorderedNSTextField.h"

#include <functional>

// A form text field with a suggestion list: while the user types, the provider answers the
// suggestions for the text, shown in the shared suggestion window; Down, Up, Return and Escape
// work the list. A strip at the right edge (the arrow) opens and closes it, and the arrow is
// drawn while the field is edited and has suggestions.
class FreeformControlsBorderedAutoCompleteTextField : public FreeformControlsBorderedNSTextField,
                                                      public AutoCompleteWindowDelegate
{
    Q_OBJECT

public:
    using Provider = std::function<QStringList(const QString &typedText)>;

    explicit FreeformControlsBorderedAutoCompleteTextField(QWidget *parent = nullptr);
    ~FreeformControlsBorderedAutoCompleteTextField() override;

    void setSuggestionsProvider(Provider provider) { m_provider = std::move(provider); }
    bool autoCompleteEnabled() const { return m_enabled; }
    void setAutoCompleteEnabled(bool enabled);
    int rightSpacingForArrow() const { return m_rightSpacingForArrow; }
    void setRightSpacingForArrow(int spacing);

    QStringList currentAutoCompleteStrings() const { return m_suggestions.strings(); }
    bool hasAnyCurrentAutoCompleteStrings() const { return !m_suggestions.strings().isEmpty(); }
    AutoCompleteWindow *currentAutoCompleteWindow() const { return m_suggestions.window(); }
    bool interpretDoCommandFromTextFieldDelegate(AutoCompleteCommand command);
    void updateAutoCompleteStrings();
    QRect rectToWatchForMouseDownToOpenAutoCompleteWindow() const;
    // The triangle drawn at the right while there are suggestions; empty while none is drawn.
    QPolygonF suggestionArrow() const;

    QSize sizeThatFits(const QSize &proposed) const override;
    QRect interiorRect() const override;

    // AutoCompleteWindowDelegate
    QWidget *windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *window) override;
    void autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *window) override;
    void forceCloseAutoCompleteWindow(AutoCompleteWindow *window) override;
    int maximumNumberOfSuggestionsToDisplay() const override { return 100; }
    void applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                       AutoCompleteWindow *window) override;
    bool isDescendantOf(const QWidget *view) const override;
    int checkIfViewIsClippedBySuperViews() const override;

    void teardown();

protected:
    void drawFrame(QPainter *painter) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void didChangeCurrentAutoCompleteStrings() { update(); }
    void updateWindow(bool force);

    Provider m_provider;
    bool m_enabled = false;
    int m_rightSpacingForArrow = 20;
    bool m_isCurrentlyEditing = false;
    AutoCompleteSuggestionHandler m_suggestions{this, this};
    bool m_tornDown = false;
};
