#pragma once

#include "platform/Error.h"

#include <functional>

class QWidget;

// Shows a FamilySearch error as an alert with the service's logo on a window.
class FamilySearchErrorPresentationHelper
{
public:
    // Nothing at all for a null error (the handler is not called); otherwise the handler, if
    // any, receives the alert's response when it is dismissed.
    static void presentFamilySearchError(const Error &error, QWidget *windowForSheet,
                                         std::function<void(int response)> completionHandler = {});
    // The alerts of the FamilySearch views: message, informative text, one OK button.
    static void presentFamilySearchAlert(const QString &message, const QString &informative, QWidget *windowForSheet,
                                         std::function<void(int response)> completionHandler = {});
    // The logo the alerts show.
    static QPixmap logoForAlerts();
};
