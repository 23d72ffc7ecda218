/*
 * Makes report builders by class name for book items: for their names and icons, for a new option
 * set and for a serialized report. Building works on a copy of the caller's options, so naming the
 * object there leaves the item's own options as they were. Class name and options are stored
 * together and read back together, because the class decides which configuration the options go
 * into.
 */
#include "BookReportBuilders.h"

#include "core/books/BookStoredFields.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/reports/BaseReportBuilder.h"

#include <QCborMap>
#include <QHash>

namespace {

struct Names
{
    QString name;
    QString icon;
};

// A class name that gives no builder is cached too, with empty texts. The reference points into
// the hash, which a later insert may rearrange, so callers copy the string at once.
const Names &namesOf(const QString &className)
{
    static QHash<QString, Names> cache;
    auto it = cache.find(className);
    if (it == cache.end()) {
        Names names;
        if (auto builder = ReportBuilderRegistry::createReportBuilder(className)) {
            names.name = builder->reportName();
            names.icon = builder->reportMaskIconName();
        }
        it = cache.insert(className, names);
    }
    return *it;
}

} // namespace

namespace BookReportBuilders {

QString reportName(const QString &reportBuilderClassName)
{
    return namesOf(reportBuilderClassName).name;
}

QString reportMaskIconName(const QString &reportBuilderClassName)
{
    return namesOf(reportBuilderClassName).icon;
}

BaseConfiguration *newConfigurationForReportBuilderClass(const QString &reportBuilderClassName)
{
    auto builder = ReportBuilderRegistry::createReportBuilder(reportBuilderClassName);
    if (!builder)
        return nullptr;
    ReportBuilderRegistry::registerConfigurationClasses();
    return ConfigurationController::createConfigurationOfClass(builder->configurationClassName());
}

QByteArray buildSerializedReport(const QString &reportBuilderClassName, const BaseConfiguration *configuration,
                                 const QString &objectKey, const QString &objectUniqueID,
                                 ManagedObjectContext *context)
{
    auto builder = ReportBuilderRegistry::createReportBuilder(reportBuilderClassName);
    if (!builder || !configuration || !context)
        return {};
    BookOwnedConfiguration<BaseConfiguration> copy(configuration->createCopyAndReturnNewConfigurationWithLocalStore());
    if (!copy)
        return {};
    if (!objectKey.isEmpty())
        copy->setValue(objectKey, objectUniqueID);
    builder->setConfiguration(copy.get());
    ReportBuildResult result = builder->buildReport(context);
    // The builder outlives the copy, which was declared after it, so its pointer is cleared before
    // the copy goes.
    builder->setConfiguration(nullptr);
    return result.container && !result.error ? result.container->serialize() : QByteArray();
}

void writeBuilder(QCborMap &map, const QString &className, const BaseConfiguration *configuration)
{
    map.insert(QStringLiteral("builder"), className);
    // Without stored values the field is left out; readBuilder takes that as an empty map.
    if (configuration && !configuration->storedValues().isEmpty())
        map.insert(QStringLiteral("options"), QCborMap::fromVariantMap(configuration->storedValues()));
}

bool readBuilder(const QCborMap &map, QString *className, BookOwnedConfiguration<BaseConfiguration> *configuration,
                 QString *error)
{
    QString builder;
    QCborMap options;
    // Both fields are read before anything is changed, so a wrong type leaves class name and
    // configuration untouched.
    if (!BookStoredFields::readString(map, QStringLiteral("builder"), &builder, error)
        || !BookStoredFields::readMap(map, QStringLiteral("options"), &options, error))
        return false;
    // The existing configuration is kept when the class is the same; an empty class name leaves
    // none.
    if (builder != *className || !*configuration) {
        *className = builder;
        configuration->reset(builder.isEmpty() ? nullptr : newConfigurationForReportBuilderClass(builder));
    }
    if (*configuration)
        (*configuration)->setStoredValues(options.toVariantMap());
    return true;
}

} // namespace BookReportBuilders
