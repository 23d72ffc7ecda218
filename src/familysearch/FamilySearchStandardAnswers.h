#pragma once

#include "platform/Error.h"

#include <QString>

#include <functional>

class FamilySearchDocumentManager;
class Question;
class QWidget;

// The answers every FamilySearch view gives its handler, on the window that shows the view:
// questions through QuestionPresentationHelper (the pressed button's tag goes back unchanged),
// errors as an alert with the service's logo (the view stays open), reasons for a change
// through FamilySearchAskForReasonSheet (continue with the reason, continue without, cancel).
namespace FamilySearchStandardAnswers {

void askQuestion(QWidget *window, const Question &question, std::function<void(int answer)> completionHandler);
void showError(QWidget *window, const Error &error);
void askReasonForChange(QWidget *window, FamilySearchDocumentManager *manager, const QString &changeDescription,
                        std::function<void(const QString &reason, bool cancelled)> completionHandler);

} // namespace FamilySearchStandardAnswers
