/*
 * Builds factories for option controls: each public function other than text() returns a Maker
 * that, when called, creates a fresh control of one kind and gives it a translated title. They all
 * go through titled(), which takes an optional set-up step for what a kind needs beyond its title,
 * such as a number's range or a pop-up's items.
 */
#include "WebSiteControlDescriptions.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupItemConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"

#include "platform/L10n.h"

namespace WebSiteControlDescriptions {

namespace {
template<typename Control>
Maker titled(const char *titleKey, std::function<void(Control &)> setUp = {})
{
    // The key is captured as a bare pointer and looked up when the maker runs, so its characters
    // must outlive the maker; string literals do. The configuration passed in is not used.
    return [titleKey, setUp](const BaseConfiguration *) {
        auto control = std::make_shared<Control>();
        control->setTitle(text(titleKey));
        if (setUp)
            setUp(*control);
        return control;
    };
}
} // namespace

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

Maker textField(const char *titleKey)
{
    return titled<TextConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker checkbox(const char *titleKey)
{
    return titled<CheckboxConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker color(const char *titleKey)
{
    return titled<ColorConfigurationUserInterfaceControlConfiguration>(titleKey);
}

Maker number(const char *titleKey, int minimum, int maximum, int increment)
{
    return titled<NumberConfigurationUserInterfaceControlConfiguration>(
        titleKey, [=](NumberConfigurationUserInterfaceControlConfiguration &control) {
            control.setMinimumRange(minimum);
            control.setMaximumRange(maximum);
            control.setIncrement(increment);
        });
}

// Tags follow the order of the keys: three keys give tags 0, 1 and 2. Moving a key, or inserting
// one before others, changes which item a stored number means.
Maker popup(const char *titleKey, const QList<const char *> &itemTitleKeys)
{
    return titled<PopupConfigurationUserInterfaceControlConfiguration>(
        titleKey, [itemTitleKeys](PopupConfigurationUserInterfaceControlConfiguration &control) {
            QList<PopupItemConfigurationUserInterfaceControlConfiguration> items;
            for (int i = 0; i < itemTitleKeys.size(); ++i) {
                PopupItemConfigurationUserInterfaceControlConfiguration item;
                item.setTitle(text(itemTitleKeys.at(i)));
                item.setTag(i);
                items.append(item);
            }
            control.setPopupItems(items);
        });
}

} // namespace WebSiteControlDescriptions
