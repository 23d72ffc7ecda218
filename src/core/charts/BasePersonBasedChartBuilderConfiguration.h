/*
 * Declares the option sets of the person charts as a small class tree over BaseConfiguration. The
 * base holds the keys for person, orientation and box contents, and the subclasses add generation
 * counts, partners, siblings or the fan's angle. Builders read the values through these key
 * constants, so an option's description and its reader can't drift apart in spelling. A concrete
 * class answers its own ClassName, under which registerChartConfigurationClasses registers it.
 */
#pragma once

#include "core/configuration/BaseConfiguration.h"

// The options every chart about one person shares: the person (by unique ID), the
// orientation, and what the boxes show. Builders' own configurations add their generations.
class BasePersonBasedChartBuilderConfiguration : public BaseConfiguration
{
public:
    // The strings are the names under which values are set and read; gatherBuildInput also copies
    // them into the build input as map keys.
    static inline const QString PersonKey = QStringLiteral("person");
    static inline const QString OrientationKey = QStringLiteral("orientation");
    static inline const QString ShowDatesKey = QStringLiteral("showDates");
    static inline const QString ShowPlacesKey = QStringLiteral("showPlaces");
    static inline const QString ShowPhotosKey = QStringLiteral("showPhotos");
    // The numbers serve as option values and popup tags, so renumbering them would change the
    // meaning of values already set.
    enum Orientation { HorizontalOrientation = 0, VerticalOrientation = 1 };

    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString person() const { return value(PersonKey).toString(); }
    // An empty ID is allowed and makes the builder use the database's start person.
    void setPerson(const QString &uniqueID) { setValue(PersonKey, uniqueID); }

protected:
    // The orientation a builder draws when nobody chose one.
    virtual int defaultOrientation() const { return HorizontalOrientation; }
    // A number of generations, 1 to 99 (ancestors or descendants).
    static ConfigurationPropertyDescription generationsProperty(const QString &name,
                                                                int defaultValue,
                                                                const char *titleKey);
};

// Also the base of the double ancestor and fan options, so a property added here appears in those
// charts too.
class AncestorChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("AncestorChartBuilderConfiguration");
    static inline const QString GenerationsKey = QStringLiteral("generations");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class DescendantChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("DescendantChartBuilderConfiguration");
    static inline const QString GenerationsKey = QStringLiteral("generations");
    // gatherBuildInput reads this key for every person chart, whichever configuration class is in
    // use.
    static inline const QString ShowSpousesKey = QStringLiteral("showSpouses");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

protected:
    // Changes only the default; the user can still choose the horizontal orientation from the
    // inherited popup.
    int defaultOrientation() const override { return VerticalOrientation; }
};

class HourglassChartBuilderConfiguration : public BasePersonBasedChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("HourglassChartBuilderConfiguration");
    // Kept apart from "generations" because the two directions are set independently, for example
    // 4 generations up and 3 down.
    static inline const QString AncestorGenerationsKey = QStringLiteral("ancestorGenerations");
    static inline const QString DescendantGenerationsKey = QStringLiteral("descendantGenerations");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

protected:
    int defaultOrientation() const override { return VerticalOrientation; }
};

// The hourglass's generations, with partners and siblings.
class TreeChartBuilderConfiguration : public HourglassChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("TreeChartBuilderConfiguration");
    // Taken from the descendant options rather than spelled again, because gatherBuildInput looks
    // for partners under that key. The descendant class has to stay above this one, so that its
    // string is initialized before it is copied here.
    static inline const QString ShowSpousesKey = DescendantChartBuilderConfiguration::ShowSpousesKey;
    static inline const QString ShowSiblingsKey = QStringLiteral("showSiblings");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

// The ancestor chart's options, stored apart.
class DoubleAncestorChartBuilderConfiguration : public AncestorChartBuilderConfiguration
{
public:
    // Hides the inherited ClassName; without this and the override below, the class would answer
    // the ancestor chart's name.
    static inline const QString ClassName = QStringLiteral("DoubleAncestorChartBuilderConfiguration");
    QString configurationClassName() const override { return ClassName; }
};

class FanChartBuilderConfiguration : public AncestorChartBuilderConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("FanChartBuilderConfiguration");
    // Holds degrees; the popup offers 180, 270 and 360.
    static inline const QString FanAngleKey = QStringLiteral("fanAngle");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

// Registers the configuration classes of the chart builders, the style and the writers (once).
void registerChartConfigurationClasses();
