#pragma once

#include <functional>
#include <memory>

class Question;
class QuestionPresentationHelperAlert;
class QWidget;

// Shows a question of the core as an alert on a window and hands the user's answer to a
// completion handler: 1 for the OK button, 0 for the Cancel button, 10, 11, ... for the other
// buttons in their order. A question with an identifier offers "do not ask again"; the
// suppression is recorded only when the user ticks it and answers OK. A suppressed question is
// answered 1 at once, without an alert, when it has an OK button (otherwise it is asked).
// Closing the alert without a button answers 0. A missing question answers 0 at once.
// The handler runs once, on the main thread.
class QuestionPresentationHelper
{
public:
    using CompletionHandler = std::function<void(int answer)>;

    // A null window shows the alert application-modally (without blocking).
    static void showQuestion(const Question *question, QWidget *window,
                             CompletionHandler completionHandler);
    // A new alert for the question, or null without one.
    static std::unique_ptr<QuestionPresentationHelperAlert>
    configuredAlertForQuestion(const Question *question);
    // Shows the alert (which lives until its answer was handed out).
    static void showConfiguredAlert(std::unique_ptr<QuestionPresentationHelperAlert> alert,
                                    QWidget *window, CompletionHandler completionHandler);
};
