/*
 * Turns an error or a pair of texts into a sheet alert with one OK button and the logo. The error
 * variant only unpacks its texts and hands over to the general one.
 */
#include "familysearch/FamilySearchErrorPresentationHelper.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"

#include <QMessageBox>
#include <QPixmap>

#include <memory>

QPixmap FamilySearchErrorPresentationHelper::logoForAlerts()
{
    return QPixmap::fromImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchLogoForAlerts"), QSize(64, 64)));
}

void FamilySearchErrorPresentationHelper::presentFamilySearchAlert(const QString &message, const QString &informative,
                                                                   QWidget *windowForSheet,
                                                                   std::function<void(int)> completionHandler)
{
    // Shared ownership, because the alert has to outlive this function. The lambda below holds a
    // copy of the pointer until the response has come.
    auto alert = std::make_shared<AlertPresenter>();
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    alert->setAlertStyle(AlertPresenter::Style::Informational);
    alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    alert->messageBox()->setIconPixmap(logoForAlerts());
    alert->messageBox()->setObjectName(QStringLiteral("FamilySearchAlert"));
    // The alert keeps itself until it has answered.
    alert->beginSheetModalForWindow(windowForSheet, [alert, completionHandler](int response) {
        // The handler is optional, and calling an empty std::function would throw.
        if (completionHandler)
            completionHandler(response);
        // Comes after the handler, so the alert is torn down only once the caller has dealt with
        // the response.
        alert->teardown();
    });
}

void FamilySearchErrorPresentationHelper::presentFamilySearchError(const Error &error, QWidget *windowForSheet,
                                                                   std::function<void(int)> completionHandler)
{
    // A null error has no texts to show, so no alert appears and the completion handler is dropped
    // without a call.
    if (error.isNull())
        return;
    presentFamilySearchAlert(error.localizedDescription(), error.localizedRecoverySuggestion(), windowForSheet,
                             std::move(completionHandler));
}
