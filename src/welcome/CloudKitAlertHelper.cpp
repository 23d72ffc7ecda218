#include "welcome/CloudKitAlertHelper.h"

#include "platform/Error.h"
#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>

#include <memory>
#include <vector>

namespace {
std::vector<std::shared_ptr<AlertPresenter>> &openAlerts()
{
    static std::vector<std::shared_ptr<AlertPresenter>> alerts;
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
    AlertPresenter *raw = alert.get();
    alert->beginSheetModalForWindow(window, [raw, completion](int response) {
        const int index = response >= AlertPresenter::FirstButtonReturn ? response - AlertPresenter::FirstButtonReturn : -1;
        auto &alerts = openAlerts();
        std::shared_ptr<AlertPresenter> kept;
        for (auto it = alerts.begin(); it != alerts.end(); ++it) {
            if (it->get() == raw) {
                kept = *it;
                alerts.erase(it);
                break;
            }
        }
        if (completion)
            completion(index);
        if (kept)
            kept->teardown();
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
    QAbstractButton *button =
        openAlerts().back()->buttonForResponse(AlertPresenter::FirstButtonReturn + buttonIndex);
    if (!button)
        return false;
    button->click();
    return true;
}
