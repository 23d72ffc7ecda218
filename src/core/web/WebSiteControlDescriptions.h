#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QList>

// Makers of the options panel's descriptions for the web site's settings and themes; titles are
// keys of the core table "CoreWebSiteExport".
namespace WebSiteControlDescriptions {

using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;

QString text(const char *key);
Maker textField(const char *titleKey);
Maker checkbox(const char *titleKey);
Maker color(const char *titleKey);
Maker number(const char *titleKey, int minimum, int maximum, int increment);
// A pop-up whose items write their index (tag) into the property.
Maker popup(const char *titleKey, const QList<const char *> &itemTitleKeys);

} // namespace WebSiteControlDescriptions
