#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Error;
class QWidget;

// The alerts of the cloud screens: modal for a window, buttons in the order given, the
// completion told the index of the pressed button (-1 when the alert ended without one).
// The alert keeps itself alive until it has answered.
class CloudKitAlertHelper
{
public:
    static void showAlert(QWidget *window, const QString &message, const QString &informative,
                          const QStringList &buttons, std::function<void(int buttonIndex)> completion);
    static void presentError(QWidget *window, const Error &error);
    // Alerts open now (tests).
    static int openAlertCount();
    // Presses the button of the most recent open alert (tests).
    static bool pressButtonOfLastAlert(int buttonIndex);
};
