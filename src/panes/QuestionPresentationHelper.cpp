/*
 * Turns a question into an alert and reduces whatever the user does with it to one integer answer.
 * showQuestion chains the two other methods: configuredAlertForQuestion fills the alert with
 * texts, tagged buttons, icon and Escape button, and showConfiguredAlert displays it and reports
 * the tag of the clicked button. A null question travels through as a null alert, so the handler
 * is still called. Answers given without showing anything reach the handler before the call
 * returns.
 */
#include "QuestionPresentationHelper.h"

#include "QuestionPresentationHelperAlert.h"

#include "core/database/Question.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QMessageBox>
#include <QPixmap>

namespace {
constexpr int IconSide = 64;
}

void QuestionPresentationHelper::showQuestion(const Question *question, QWidget *window,
                                              CompletionHandler completionHandler)
{
    showConfiguredAlert(configuredAlertForQuestion(question), window,
                        std::move(completionHandler));
}

std::unique_ptr<QuestionPresentationHelperAlert>
QuestionPresentationHelper::configuredAlertForQuestion(const Question *question)
{
    if (!question)
        return nullptr;
    // The alert keeps its own copy of the question, so the caller's object need not outlive this
    // call.
    auto alert = std::make_unique<QuestionPresentationHelperAlert>(*question);
    alert->setMessageText(question->message());
    if (!question->informative().isEmpty())
        alert->setInformativeText(question->informative());
    // The order of adding decides each button's response number: OK first, then Cancel, then the
    // others. A button with an empty title is left out and takes no number.
    if (!question->okButtonTitle().isEmpty())
        alert->addButtonWithTitleAndTag(question->okButtonTitle(), Question::OKAnswer);
    if (!question->cancelButtonTitle().isEmpty())
        alert->addButtonWithTitleAndTag(question->cancelButtonTitle(), Question::CancelAnswer);
    // Three other titles get FirstOtherButtonAnswer, then that value plus 1 and plus 2, whether or
    // not OK and Cancel exist.
    int tag = Question::FirstOtherButtonAnswer;
    for (const QString &title : question->otherButtonsTitles())
        alert->addButtonWithTitleAndTag(title, tag++);
    if (!question->questionIdentifierToTrackDoNotAskAgain().isEmpty())
        alert->setShowsSuppressionButton(true);

    // This comes after the buttons are added, because the lookup of the Escape button needs the
    // Cancel tag to be recorded already.
    if (QMessageBox *box = alert->messageBox()) {
        const QString iconName = question->iconName().isEmpty() ? QStringLiteral("AppIcon")
                                                                : question->iconName();
        const QImage icon = TQDrawing_ImagesHelper::imageForDisplayNamed(
            iconName, QSize(IconSide, IconSide), box->palette().color(QPalette::WindowText),
            box->devicePixelRatioF());
        if (!icon.isNull())
            box->setIconPixmap(QPixmap::fromImage(icon));
        // Escape is the Cancel button, whatever its title; without one Escape does nothing.
        box->setEscapeButton(alert->buttonForTag(Question::CancelAnswer));
    }
    return alert;
}

void QuestionPresentationHelper::showConfiguredAlert(
    std::unique_ptr<QuestionPresentationHelperAlert> alert, QWidget *window,
    CompletionHandler completionHandler)
{
    if (!alert) {
        if (completionHandler)
            completionHandler(Question::CancelAnswer);
        return;
    }
    // A reference into the alert, so the alert must stay alive while it is used.
    const Question &question = alert->question();
    if (question.shouldNotBeAskedAgain() && !question.okButtonTitle().isEmpty()) {
        if (completionHandler)
            completionHandler(Question::OKAnswer);
        return;
    }
    // The box's answer connection owns the alert: it goes once the answer was handed out, or
    // with the window when that closes before an answer.
    std::shared_ptr<QuestionPresentationHelperAlert> shown(alert.release());
    // Shared between the lambda and this function, so that the handler can still be called below
    // when the alert fails to open.
    auto handler = std::make_shared<CompletionHandler>(std::move(completionHandler));
    const bool began = shown->beginSheetModalForWindow(
        window, [shown, handler](int response) {
            // The answer and the checkbox are read before teardown, while the box still exists.
            const int answer = shown->tagForResponse(response);
            const Question &asked = shown->question();
            if (!asked.questionIdentifierToTrackDoNotAskAgain().isEmpty()
                && answer == Question::OKAnswer && shown->isSuppressionButtonChecked())
                asked.setQuestionAsDoNotAskAgain();
            // The local copy keeps the handler callable even if teardown releases the lambda
            // together with its captures.
            const CompletionHandler keep = *handler;
            shown->teardown();
            if (keep)
                keep(answer);
        });
    // An alert that could not be shown counts as cancelled, so the caller is not left waiting.
    if (!began && *handler)
        (*handler)(Question::CancelAnswer);
}
