/*
 * Describes a chart page by the class name of its chart builder and the unique IDs of its persons.
 * Titles, icons and availability are looked up in ChartBuilderRegistry when asked for, and persons
 * are fetched from the managed object context each time. A chart or person that has gone missing
 * therefore shows up in warnings().
 */
#include "BookChartPageReportBuilderSection.h"

#include "core/books/BookStoredFields.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QCborArray>
#include <QCborMap>

BookChartPageReportBuilderSection::BookChartPageReportBuilderSection(const QString &chartBuilderClassName,
                                                                     QObject *parent)
    : BookBaseReportBuilderSection(QString(), parent)
    , m_chartBuilderClassName(chartBuilderClassName)
{
}

void BookChartPageReportBuilderSection::setPersonUniqueIDs(const QStringList &uniqueIDs)
{
    // The order of the IDs counts, so swapping two persons is a change, while setting the same
    // list again reports nothing.
    if (uniqueIDs == m_personUniqueIDs)
        return;
    m_personUniqueIDs = uniqueIDs;
    noteChanged();
}

QString BookChartPageReportBuilderSection::bookContentsListIconName() const
{
    const ChartBuilderRegistry::Entry *entry = ChartBuilderRegistry::entryForClassName(m_chartBuilderClassName);
    return entry ? entry->chartMaskIconName : QString();
}

QString BookChartPageReportBuilderSection::defaultTitle() const
{
    const QString name = ChartBuilderRegistry::localizedChartNameForClassName(m_chartBuilderClassName);
    // A builder without a name in the registry still gets a readable title.
    return name.isEmpty() ? booksText(QStringLiteral("_BookItem_UnknownChart")) : name;
}

QString BookChartPageReportBuilderSection::bookContentsListSubTitle() const
{
    ManagedObjectContext *context = managedObjectContext();
    QStringList names;
    // IDs that find no person are left out, and without a context the subtitle is empty. Two
    // persons found are joined by a dash in the order of their IDs.
    for (const QString &uniqueID : m_personUniqueIDs)
        if (auto *person = context ? dynamic_cast<Person *>(context->objectForUniqueID(uniqueID, QStringLiteral("Person")))
                                   : nullptr)
            names.append(person->fullName());
    return names.join(QStringLiteral(" – "));
}

QList<QVariantMap> BookChartPageReportBuilderSection::warnings() const
{
    // An unavailable chart is reported alone, before the persons are looked at. After that the
    // first missing person ends the search, so several missing ones give the same result as one.
    if (!ChartBuilderRegistry::isBuilderAvailable(m_chartBuilderClassName))
        return warning(QStringLiteral("_BookBaseItemWarning_Unknown_Chart"));
    ManagedObjectContext *context = managedObjectContext();
    for (const QString &uniqueID : m_personUniqueIDs)
        if (!context || !context->objectForUniqueID(uniqueID, QStringLiteral("Person")))
            return warning(BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey);
    return {};
}

QStringList BookChartPageReportBuilderSection::availableChartBuilderClasses()
{
    QStringList names;
    for (const ChartBuilderRegistry::Entry &entry : ChartBuilderRegistry::allEntries())
        if (ChartBuilderRegistry::isBuilderAvailable(entry.className))
            names.append(entry.className);
    return names;
}

void BookChartPageReportBuilderSection::writeProperties(QCborMap &map) const
{
    // Calls BookBaseSection directly and passes over the report builder base in between.
    // readProperties() does the same, so that both sides agree on what is stored.
    BookBaseSection::writeProperties(map);
    map.insert(QStringLiteral("chartBuilder"), m_chartBuilderClassName);
    if (!m_personUniqueIDs.isEmpty())
        map.insert(QStringLiteral("persons"), QCborArray::fromStringList(m_personUniqueIDs));
}

bool BookChartPageReportBuilderSection::readProperties(const QCborMap &map, QString *error)
{
    return BookBaseSection::readProperties(map, error)
           && BookStoredFields::readString(map, QStringLiteral("chartBuilder"), &m_chartBuilderClassName, error)
           && BookStoredFields::readStringList(map, QStringLiteral("persons"), &m_personUniqueIDs, error);
}
