/*
 * Puts a handler's questions, errors and requests for a reason on a window and passes the user's
 * choice back through a callback. The callbacks are captured by value, so they stay valid after
 * the call that opened the dialog has returned. An empty callback is accepted and the answer is
 * then dropped.
 */
#include "familysearch/FamilySearchStandardAnswers.h"

#include "core/database/Question.h"
#include "familysearch/FamilySearchAskForReasonSheet.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "panes/QuestionPresentationHelper.h"

#include <memory>

namespace FamilySearchStandardAnswers {

void askQuestion(QWidget *window, const Question &question, std::function<void(int)> completionHandler)
{
    QuestionPresentationHelper::showQuestion(&question, window, [completionHandler](int answer) {
        if (completionHandler)
            completionHandler(answer);
    });
}

void showError(QWidget *window, const Error &error)
{
    FamilySearchErrorPresentationHelper::presentFamilySearchError(error, window);
}

void askReasonForChange(QWidget *window, FamilySearchDocumentManager *manager, const QString &changeDescription,
                        std::function<void(const QString &, bool)> completionHandler)
{
    auto sheet = std::make_shared<FamilySearchAskForReasonSheet>(changeDescription, manager);
    // The callback gets a plain pointer: a shared pointer stored in the sheet's own callback would
    // make the sheet keep itself alive.
    FamilySearchAskForReasonSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window, [raw, completionHandler](qint64 result) {
        if (!completionHandler)
            return;
        switch (result) {
        case FamilySearchAskForReasonSheet::ContinueWithReason:
            completionHandler(raw->enteredReturnReason(), false);
            break;
        case FamilySearchAskForReasonSheet::ContinueWithoutReason:
            completionHandler(QString(), false);
            break;
        // Every result other than the two above counts as cancelled.
        default:
            completionHandler(QString(), true);
            break;
        }
    });
}

} // namespace FamilySearchStandardAnswers
