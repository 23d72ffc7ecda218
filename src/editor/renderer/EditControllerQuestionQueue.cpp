/*
 * Holds back questions for a window until no modal dialog is showing on it, then presents them one
 * at a time in the order they were asked. Each window has its own queue, a child object found by
 * name and made on the first question. The queue watches the sheet in its way and tries again when
 * that finishes, hides or is destroyed. Hiding the window or destroying the queue answers what is
 * still waiting with Cancel.
 */
#include "editor/renderer/EditControllerQuestionQueue.h"

#include "panes/QuestionPresentationHelper.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

EditControllerQuestionQueue::EditControllerQuestionQueue(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // queueForWindow() finds the queue by this name; with another one, each question would get a
    // new queue and they would no longer wait for each other.
    setObjectName(QStringLiteral("EditControllerQuestionQueue"));
    window->installEventFilter(this);
}

EditControllerQuestionQueue::~EditControllerQuestionQueue()
{
    cancelAll();
}

QDialog *EditControllerQuestionQueue::sheetShownOnWindow(QWidget *window)
{
    if (!window)
        return nullptr;
    for (QDialog *dialog : window->findChildren<QDialog *>()) {
        // Dialogs embedded in the window and non-modal ones don't hold up questions.
        if (dialog->isVisible() && dialog->isWindow()
            && dialog->windowModality() != Qt::NonModal)
            return dialog;
    }
    return nullptr;
}

EditControllerQuestionQueue *EditControllerQuestionQueue::queueForWindow(QWidget *window,
                                                                         bool create)
{
    if (!window)
        return nullptr;
    auto *queue = window->findChild<EditControllerQuestionQueue *>(
        QStringLiteral("EditControllerQuestionQueue"), Qt::FindDirectChildrenOnly);
    if (!queue && create)
        queue = new EditControllerQuestionQueue(window);
    return queue;
}

int EditControllerQuestionQueue::numberOfWaitingQuestions(QWidget *window)
{
    // Doesn't create a queue just to count. A question already on screen has left the list and
    // isn't included.
    EditControllerQuestionQueue *queue = queueForWindow(window, false);
    return queue ? int(queue->m_waiting.size()) : 0;
}

void EditControllerQuestionQueue::askQuestion(const Question &question, QWidget *window,
                                              AnswerHandler handler)
{
    // A question the user has silenced is answered with OK before this call returns, so the
    // handler has to cope with running at once. One without an OK title is asked all the same.
    if (question.shouldNotBeAskedAgain() && !question.okButtonTitle().isEmpty()) {
        if (handler)
            handler(Question::OKAnswer);
        return;
    }
    EditControllerQuestionQueue *queue = queueForWindow(window, window != nullptr);
    if (!queue) {
        // No window: the alert stands for itself, application-modally.
        QuestionPresentationHelper::showQuestion(&question, nullptr, std::move(handler));
        return;
    }
    queue->enqueue(question, std::move(handler));
}

void EditControllerQuestionQueue::enqueue(const Question &question, AnswerHandler handler)
{
    m_waiting.append({question, std::move(handler)});
    showNextWhenPossible();
}

void EditControllerQuestionQueue::watchSheet(QDialog *sheet)
{
    // Showing is retried often while the same sheet is up; without this check each retry would add
    // another pair of connections.
    for (const QPointer<QDialog> &watched : std::as_const(m_watchedSheets))
        if (watched == sheet)
            return;
    // Dialogs destroyed since then have left null pointers behind.
    m_watchedSheets.removeAll(nullptr);
    m_watchedSheets.append(sheet);
    sheet->installEventFilter(this);
    connect(sheet, &QDialog::finished, this, [this] { showNextWhenPossible(); });
    connect(sheet, &QObject::destroyed, this, [this] { showNextWhenPossible(); });
}

void EditControllerQuestionQueue::showNextWhenPossible()
{
    // The flag keeps it to one pending timer, however many sheet signals and new questions arrive
    // in the same turn.
    if (m_waiting.isEmpty() || m_showScheduled || !m_window)
        return;
    if (QDialog *sheet = sheetShownOnWindow(m_window)) {
        watchSheet(sheet);
        return;
    }
    // The next turn of the event loop: a sheet that just ended has gone by then.
    m_showScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_showScheduled = false;
        // Everything is checked again, since the window may have been hidden or another sheet
        // opened before the timer fired.
        if (m_waiting.isEmpty() || !m_window || !m_window->isVisible())
            return;
        if (QDialog *sheet = sheetShownOnWindow(m_window)) {
            watchSheet(sheet);
            return;
        }
        // Taken off the list before it is shown, so cancelAll() can't answer it a second time
        // while it is on screen.
        Waiting next = m_waiting.takeFirst();
        // The handler may close the window and with it this queue, so the queue is checked again
        // after the handler has run.
        QPointer<EditControllerQuestionQueue> self(this);
        AnswerHandler handler = std::move(next.handler);
        QuestionPresentationHelper::showQuestion(&next.question, m_window,
                                                 [self, handler](int answer) {
                                                     if (handler)
                                                         handler(answer);
                                                     if (self)
                                                         self->showNextWhenPossible();
                                                 });
        // The alert is itself a sheet: the questions after it wait for it.
        showNextWhenPossible();
    });
}

bool EditControllerQuestionQueue::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the window and on the watched sheets, so the sender decides: a hidden
    // window cancels, a hidden sheet makes way for the next question. The event itself is passed
    // on.
    if (watched == m_window && event->type() == QEvent::Hide)
        cancelAll();
    else if (watched != m_window && event->type() == QEvent::Hide)
        showNextWhenPossible();
    return QObject::eventFilter(watched, event);
}

void EditControllerQuestionQueue::cancelAll()
{
    // Emptied first, because a handler may ask a new question: that one joins the fresh list and
    // doesn't disturb this loop or get cancelled by it.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting &question : waiting)
        if (question.handler)
            question.handler(Question::CancelAnswer);
}
