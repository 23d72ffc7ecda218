#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QObject;

// How long-running work reports its state to whoever shows it: a progress window of the
// program, or a progress view embedded in a pane. Progress runs from 0 to 100; a negative value
// means "indeterminate" (callers use -1). Main thread only: work on another thread hands its
// reports to the main thread first.
//
// open() and close() nest: every open() is matched by one close(), and only the outermost
// close() hides the window. Implementations may run the event loop for a moment inside these
// calls (to draw and to take a click on Cancel), so callers must tolerate re-entrance.
class ProgressWindowProtocol
{
public:
    using CancelAction = std::function<void()>;

    virtual ~ProgressWindowProtocol() = default;

    virtual void open() = 0;
    virtual void close() = 0;

    virtual void setProgress(float progress) = 0;
    // The last value of 0 or more that was set (0 at first), also while indeterminate.
    virtual float progress() const = 0;

    virtual void setHeadlineTextString(const QString &text) = 0;
    virtual void setInformativeTextString(const QString &text) = 0;
    virtual void setProgressTextUnderIndicator(const QString &text) = 0;
    virtual void setIcon(const QImage &icon) = 0;

    // Cancelling is offered only while both an action and a target are set; the action runs
    // when the user cancels, and never after the target was destroyed. Cancelling does not
    // close the window: the work stops and closes it itself.
    virtual void setCancelAction(CancelAction action) = 0;
    virtual void setCancelTarget(QObject *target) = 0;
};
