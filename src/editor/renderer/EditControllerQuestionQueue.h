#pragma once

#include "core/database/Question.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

// The questions of editors for one window. A question is shown at once as an alert of the
// window, unless the window already shows a sheet: then it waits and is shown when that sheet
// (and the questions before it) have ended. When the window goes first, every waiting question
// is answered with its cancel answer; no question is left unanswered. A question the user asked
// not to be asked again is answered at once.
class EditControllerQuestionQueue : public QObject
{
    Q_OBJECT
public:
    using AnswerHandler = std::function<void(int answer)>;

    static void askQuestion(const Question &question, QWidget *window, AnswerHandler handler);
    // The window-modal dialog the window shows, or null.
    static QDialog *sheetShownOnWindow(QWidget *window);
    static int numberOfWaitingQuestions(QWidget *window);

    ~EditControllerQuestionQueue() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EditControllerQuestionQueue(QWidget *window);
    static EditControllerQuestionQueue *queueForWindow(QWidget *window, bool create);
    void enqueue(const Question &question, AnswerHandler handler);
    void showNextWhenPossible();
    void watchSheet(QDialog *sheet);
    void cancelAll();

    struct Waiting
    {
        Question question;
        AnswerHandler handler;
    };
    QPointer<QWidget> m_window;
    QList<Waiting> m_waiting;
    QList<QPointer<QDialog>> m_watchedSheets;
    bool m_showScheduled = false;
};
