#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QStringList>

#include <functional>

// Makers of the options panel's descriptions for the report engine's option sets; titles are
// keys of the core table "CoreReports".
namespace ReportControlDescriptions {

using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;

Maker checkbox(const char *titleKey);
Maker number(const char *titleKey, double minimum, double maximum, double increment);
Maker color(const char *titleKey);
Maker text(const char *titleKey);
// A pop-up whose items write their index (tag) into the property.
Maker popup(const char *titleKey, const QList<const char *> &itemTitleKeys);
// A row with one button that runs the action on the configuration the panel shows.
Maker action(const char *titleKey, const char *buttonTitleKey,
             std::function<void(BaseConfiguration *)> run);

} // namespace ReportControlDescriptions
