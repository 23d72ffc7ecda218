#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QList>
#include <utility>

// Makers of the options panel's descriptions for the chart writers' option sets (pictures and
// PDF); titles are keys of the core table "CoreCharts".
namespace ChartWriterOptionControls {

using Maker = ConfigurationPropertyDescription::ControlConfigurationMaker;

Maker checkbox(const char *titleKey);
Maker number(const char *titleKey, double minimum, double maximum, double increment,
             int fractionDigits = 0);
// A pop-up whose items write their tag into the property.
Maker popup(const char *titleKey, const QList<std::pair<int, const char *>> &items);
// A length kept in points, shown in the user's unit (centimetres or inches) whose abbreviation
// fills %1 of the title; minimum and maximum in points.
Maker pageLength(const char *titleKey, double minimumPoints, double maximumPoints);

// The pages across and down of a paginated export: enabled only while "paginate" is on.
bool isPageCountProperty(const QString &propertyName);

} // namespace ChartWriterOptionControls
