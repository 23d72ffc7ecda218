/*
 * Shows alerts over a window and reports the pressed button by index. The list holds weak
 * references only, so it never keeps an alert alive, and each access first drops those that are
 * gone; counting and pressing therefore see only alerts that still exist.
 */
#include "welcome/CloudKitAlertHelper.h"

#include "platform/Error.h"
#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>

#include <memory>
#include <vector>

namespace {
// The alerts on screen, oldest first. The box's answer connection owns each alert: it goes once
// answered, or with its window when that closes first, and drops out of this list then.
std::vector<std::weak_ptr<AlertPresenter>> &openAlerts()
{
    static std::vector<std::weak_ptr<AlertPresenter>> alerts;
    std::erase_if(alerts, [](const std::weak_ptr<AlertPresenter> &alert) { return alert.expired(); });
    return alerts;
}
} // namespace

void CloudKitAlertHelper::showAlert(QWidget *window, const QString &message, const QString &informative,
                                    const QStringList &buttons, std::function<void(int)> completion)
{
    auto alert = std::make_shared<AlertPresenter>();
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    for (const QString &title : buttons)
        alert->addButtonWithTitle(title);
    openAlerts().push_back(alert);
    alert->beginSheetModalForWindow(window, [alert, completion](int response) {
        // Responses count up from FirstButtonReturn: that value gives 0, the next one 1, and
        // anything below it gives -1.
        const int index = response >= AlertPresenter::FirstButtonReturn ? response - AlertPresenter::FirstButtonReturn : -1;
        auto &alerts = openAlerts();
        // Taken off the list before the completion runs, so a completion that opens or counts
        // alerts no longer meets this one.
        std::erase_if(alerts, [&](const std::weak_ptr<AlertPresenter> &open) { return open.lock() == alert; });
        if (completion)
            completion(index);
        alert->teardown();
    });
}

void CloudKitAlertHelper::presentError(QWidget *window, const Error &error)
{
    if (error.isNull())
        return;
    showAlert(window, error.localizedDescription(), error.localizedRecoverySuggestion(), {}, nullptr);
}

int CloudKitAlertHelper::openAlertCount()
{
    return int(openAlerts().size());
}

bool CloudKitAlertHelper::pressButtonOfLastAlert(int buttonIndex)
{
    if (openAlerts().empty())
        return false;
    // This reference keeps the alert alive through the click, whose answer may let go of the
    // others. An index without a button returns false.
    const std::shared_ptr<AlertPresenter> last = openAlerts().back().lock();
    QAbstractButton *button = last->buttonForResponse(AlertPresenter::FirstButtonReturn + buttonIndex);
    if (!button)
        return false;
    button->click();
    return true;
}
