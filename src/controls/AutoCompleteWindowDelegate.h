#pragma once

#include <QString>

class AutoCompleteWindow;
class QWidget;

// What a suggestion list asks of the control it belongs to.
class AutoCompleteWindowDelegate
{
public:
    virtual ~AutoCompleteWindowDelegate() = default;
    virtual QWidget *windowToAttachAutoCompleteWindowTo(AutoCompleteWindow *window) = 0;
    virtual void autoCompleteWindowRequestsToUpdateFrame(AutoCompleteWindow *window) = 0;
    virtual void forceCloseAutoCompleteWindow(AutoCompleteWindow *window) = 0;
    virtual int maximumNumberOfSuggestionsToDisplay() const = 0;
    virtual void applyAutoCompleteStringFromAutoCompleteWindow(const QString &string,
                                                               AutoCompleteWindow *window) = 0;
    virtual bool isDescendantOf(const QWidget *view) const = 0;
    // 0 not clipped, 1 partly, 2 entirely clipped by the control's ancestors.
    virtual int checkIfViewIsClippedBySuperViews() const = 0;
};
