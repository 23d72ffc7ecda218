#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

class AutoCompleteWindow;
class AutoCompleteWindowDelegate;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// The editing commands the suggestion list takes part in.
enum class AutoCompleteCommand { MoveDown, MoveUp, InsertNewline, CancelOperation, Other };

// The suggestion list of a text control: the current suggestions, the AutoCompleteWindow that
// shows them below (or above) the control, and the keys and events that move in it or close it.
// The control is the window's delegate and owns this object; while the list is open the control
// filters the application's events (a menu beginning to track closes the list).
class AutoCompleteSuggestionHandler
{
public:
    AutoCompleteSuggestionHandler(QWidget *control, AutoCompleteWindowDelegate *delegate);

    const QStringList &strings() const { return m_strings; }
    void setStrings(const QStringList &strings) { m_strings = strings; }
    AutoCompleteWindow *window() const { return m_window; }

    // Opens the list when there are suggestions, openWanted and the control's window is the key
    // one, else closes it; an open list shows the suggestions and is placed again.
    void updateWindow(bool openWanted);
    void closeWindow();
    void forceCloseWindow(AutoCompleteWindow *window);
    // Places the list at the control, closing it where it does not fit on the screen.
    void updateFrame(AutoCompleteWindow *window);

    // Answers whether the command was handled by the list (the key is consumed); open is called
    // when Down asks for a list that is not open.
    bool interpretCommand(AutoCompleteCommand command, const std::function<void()> &open);
    // The command of an unmodified key (Other for the rest).
    static AutoCompleteCommand commandForKey(const QKeyEvent *event);

    // Close the list on the control's own events that hide it or move it, and on a menu showing.
    void controlEvent(const QEvent *event);
    void applicationEvent(const QObject *watched, const QEvent *event);

    static bool isDescendantOf(const QWidget *control, const QWidget *view);

private:
    QWidget *m_control;
    AutoCompleteWindowDelegate *m_delegate;
    QStringList m_strings;
    QPointer<AutoCompleteWindow> m_window;
};
