#pragma once

#include "core/books/BookBaseItem.h"

#include <QByteArray>
#include <QString>

class BaseConfiguration;
class QCborMap;
class ManagedObjectContext;

// What book items need of the report builders: their names and icons (asked once per class)
// and building one report for the editor.
namespace BookReportBuilders {

QString reportName(const QString &reportBuilderClassName);
QString reportMaskIconName(const QString &reportBuilderClassName);
// A new option set of the builder's class (one use, held by the caller), or null.
BaseConfiguration *newConfigurationForReportBuilderClass(const QString &reportBuilderClassName);
// The report built with a copy of the options in which the object key names the object;
// serialized, empty when it could not be built.
QByteArray buildSerializedReport(const QString &reportBuilderClassName, const BaseConfiguration *configuration,
                                 const QString &objectKey, const QString &objectUniqueID,
                                 ManagedObjectContext *context);

// The stored form of a builder and its options ("builder", "options"), and reading it back: a
// configuration of the right class is made when the class is another.
void writeBuilder(QCborMap &map, const QString &className, const BaseConfiguration *configuration);
bool readBuilder(const QCborMap &map, QString *className, BookOwnedConfiguration<BaseConfiguration> *configuration,
                 QString *error);

} // namespace BookReportBuilders
