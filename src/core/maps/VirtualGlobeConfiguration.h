/*
 * Declares two sets of user settings, one for the look of the globe and one for its person search.
 * Each class names its properties by string keys, describes them in propertyDescriptions and reads
 * them back through typed getters over value(). The key constants tie these together: description
 * and getter use the same string.
 */
#pragma once

#include "core/configuration/BaseConfiguration.h"

// How the globe looks: its background (0 dark space, 1 light), country borders, the lines of
// latitude and longitude, place names, routes between a person's events and marker colours.
class VirtualGlobeConfiguration : public BaseConfiguration
{
public:
    // Both the name the class is registered under and the answer of configurationClassName(), so
    // that the two agree.
    static inline const QString ClassName = QStringLiteral("VirtualGlobeConfiguration");
    static inline const QString BackgroundModeKey = QStringLiteral("backgroundMode");
    static inline const QString ShowBordersKey = QStringLiteral("showBorders");
    static inline const QString ShowGraticuleKey = QStringLiteral("showGraticule");
    static inline const QString ShowLabelsKey = QStringLiteral("showLabels");
    static inline const QString ShowRoutesKey = QStringLiteral("showRoutes");
    static inline const QString ColorsByEventTypeKey = QStringLiteral("colorsByEventType");
    // The numbers are the values the background property takes, so the existing ones should keep
    // their meaning when a mode is added.
    enum BackgroundMode { DarkSpaceBackground = 0, LightBackground = 1 };

    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // A plain int as it was stored, not checked against BackgroundMode.
    int backgroundMode() const { return value(BackgroundModeKey).toInt(); }
    bool showBorders() const { return value(ShowBordersKey).toBool(); }
    bool showGraticule() const { return value(ShowGraticuleKey).toBool(); }
    bool showLabels() const { return value(ShowLabelsKey).toBool(); }
    bool showRoutes() const { return value(ShowRoutesKey).toBool(); }
    bool colorsByEventType() const { return value(ColorsByEventTypeKey).toBool(); }
};

// Which fields the globe's person search looks at.
class VirtualGlobeSearchConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("VirtualGlobeSearchConfiguration");
    static inline const QString SearchNamesKey = QStringLiteral("searchNames");
    static inline const QString SearchPlacesKey = QStringLiteral("searchPlaces");
    static inline const QString SearchDatesKey = QStringLiteral("searchDates");

    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // The list controller reads these getters at each filtering and observes the properties, so a
    // change during a search filters the list anew.
    bool searchNames() const { return value(SearchNamesKey).toBool(); }
    bool searchPlaces() const { return value(SearchPlacesKey).toBool(); }
    bool searchDates() const { return value(SearchDatesKey).toBool(); }
};

// Text of the core's "CoreVirtualGlobe" table.
QString coreVirtualGlobeText(const QString &key);
