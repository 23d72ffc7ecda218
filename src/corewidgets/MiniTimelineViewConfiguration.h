#pragma once

#include "core/configuration/BaseConfiguration.h"

// What the mini timeline shows besides the lives of its persons: their events, and the events
// of the families in which they are partners. Kept for the user, per opener.
class MiniTimelineViewConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("MiniTimelineViewConfiguration");
    static inline const QString ShowPersonEventsKey = QStringLiteral("showPersonEvents");
    static inline const QString ShowFamilyEventsKey = QStringLiteral("showFamilyEvents");
    static inline const QString ShowEventsWithoutDateKey = QStringLiteral("showEventLabels");

    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    bool showPersonEvents() const { return value(ShowPersonEventsKey).toBool(); }
    bool showFamilyEvents() const { return value(ShowFamilyEventsKey).toBool(); }
    bool showEventLabels() const { return value(ShowEventsWithoutDateKey).toBool(); }
};
