/*
 * Tells the user that a feature is unavailable: it trims the feature's name, posts a notification
 * with it and then opens an informational alert with a single OK button. The call does not wait
 * for the answer.
 */
#include "panes/UnavailableFeatureAlert.h"

#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace UnavailableFeatureAlert {

void show(QWidget *parent, const QString &featureName)
{
    // "Backup Settings..." becomes "Backup Settings"; the notification carries this trimmed name
    // too.
    QString name = featureName;
    // Menu titles end in an ellipsis; the message names the feature without it.
    while (name.endsWith(QChar(0x2026)) || name.endsWith(QLatin1Char('.')))
        name.chop(1);
    NotificationCenter::defaultCenter().postNotification(
        ShownNotification, nullptr, QVariantMap{{QStringLiteral("feature"), name}});
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Informational);
    alert->setMessageText(L10n::app("_UnavailableFeatureAlert_Message").arg(name));
    alert->setInformativeText(L10n::app("_UnavailableFeatureAlert_Informative"));
    alert->addButtonWithTitle(L10n::core("_Common_OKButton", "CoreCommon"));
    // Without a parent the active window is used, which is null when the program has none.
    QWidget *window = parent ? parent->window() : QApplication::activeWindow();
    // The alert keeps itself until it ends.
    alert->beginSheetModalForWindow(window, [alert](int) mutable {
        // The lambda owns a reference to the alert that holds it. Resetting that reference breaks
        // the cycle, and needs the lambda to be mutable.
        alert->teardown();
        alert.reset();
    });
}

} // namespace UnavailableFeatureAlert
