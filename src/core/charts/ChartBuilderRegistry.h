#pragma once

#include <QList>
#include <QString>

#include <memory>

class BaseChartBuilder;

// The chart builders by class name, from a fixed table: a name read from a pane description or
// a stored chart can only ever pick one of these entries, never make some other class.
class ChartBuilderRegistry
{
public:
    struct Entry
    {
        QString className;
        QString chartNameKey;     // key in the "CoreCharts" table
        QString chartMaskIconName;
        std::unique_ptr<BaseChartBuilder> (*create)(); // null: not available yet
    };

    static const QList<Entry> &allEntries();
    static const Entry *entryForClassName(const QString &className);
    static bool isBuilderAvailable(const QString &className);
    // A new builder of the class, or null for an unknown or unavailable one.
    static std::unique_ptr<BaseChartBuilder> createBuilderOfClass(const QString &className);
    static QString localizedChartNameForClassName(const QString &className);
};
