#pragma once

#include "BaseListReportBuilder.h"

class Event;

// The option set of a genealogy report: the base's person and notes and sources, then the
// report's own options (generations, events, numbering style, embedded chart, language).
class GenealogyReportBuilderConfiguration : public BasePersonBasedReportBuilderConfiguration
{
public:
    static inline const QString GenerationsKey = QStringLiteral("generations");
    static inline const QString IncludeEventsKey = QStringLiteral("includeEvents");
    static inline const QString NumberingStyleKey = QStringLiteral("numberingStyle");
    static inline const QString IncludeChartKey = QStringLiteral("includeChart");
    static inline const QString LocalizationIdentifierKey = QStringLiteral("localizationIdentifier");
    // The chart an ahnentafel can carry on a page of its own.
    static inline const QString AncestorChartID = QStringLiteral("AncestorChart");

    GenealogyReportBuilderConfiguration(const QString &className,
                                        QList<ConfigurationPropertyDescription> ownProperties,
                                        bool forPerson);
    QString configurationClassName() const override { return m_className; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QStringList chartIDs() const override;
    QString titleForChartWithID(const QString &chartID) const override;
    QString localizationIdentifier() const;
    bool isForPerson() const { return m_forPerson; }

    static ConfigurationPropertyDescription generationsProperty(int defaultValue, int maximum);
    static ConfigurationPropertyDescription checkboxProperty(const QString &key, bool defaultValue,
                                                             const QString &titleKey);

private:
    QString m_className;
    QList<ConfigurationPropertyDescription> m_ownProperties;
    bool m_forPerson;
};

// The base of the genealogy reports: a subject person (for the person-based ones) and the
// sentences and lines they share.
class BaseGenealogyReportBuilder : public BaseTreeReportBuilder
{
public:
    static void registerConfigurationClasses();

protected:
    int generations(int fallback) const;
    // "Birth: 12 MAR 1890, Paris" for an event.
    static QString eventLine(const Event *event);
    // The person's events as lines (birth first, then by date), and the person's sources and
    // notes when the options ask for them.
    void addPersonDetails(ReportNodesContainer *container, const Person *person,
                          const QString &indent = {}) const;
    static QList<Event *> sortedEvents(const ObjectList &events);
};
