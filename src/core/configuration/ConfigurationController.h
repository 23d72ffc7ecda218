#pragma once

#include "platform/Error.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>

class BaseConfiguration;
class CoreDataPackageController;

// Hands out configurations by class name. Store type 0 makes a configuration that is kept
// nowhere; store type 1 keeps one configuration per database, class and usage identifier: every
// request for the same key gets the same object (with one more use), and its values live in the
// package as "<package>/Configurations.json", written atomically after every change. The
// database is passed as an opaque key (the package controller) together with its package path.
// Main thread only.
class ConfigurationController
{
public:
    static inline const QString ConfigurationsFileName = QStringLiteral("Configurations.json");
    static inline const QString KeySeparator = QStringLiteral("###");
    enum StoreType { NotKeptStoreType = 0, KeptPerDatabaseStoreType = 1, KeptForUserStoreType = 2 };
    static inline const QString UserSettingsKeyPrefix = QStringLiteral("ConfigurationController_");

    using Factory = std::function<BaseConfiguration *()>;

    static ConfigurationController &sharedConfigurationController();

    // Configuration classes register themselves by name (usually at start-up).
    static void registerConfigurationClass(const QString &className, Factory factory);
    static bool isConfigurationClassRegistered(const QString &className);
    // A new configuration of the class with usage count 1, or null for an unknown class.
    static BaseConfiguration *createConfigurationOfClass(const QString &className);

    // The caller holds one use of the answer and gives it back with returnConfiguration().
    // Null for an unknown class. A package path that is empty (an untitled database) keeps the
    // configuration in memory only.
    BaseConfiguration *getOrCreateConfigurationOfClass(const QString &className,
                                                       const void *coreDataPackageController,
                                                       const QString &packagePath, int storeType,
                                                       const QString &usageIdentifier);

    // The same, taking the package path from the package controller (which may be null for
    // store types 0 and 2).
    BaseConfiguration *
    getOrCreateConfigurationOfClass(const QString &className,
                                    CoreDataPackageController *coreDataPackageController,
                                    int storeType, const QString &usageIdentifier);

    // What the user's configuration of the class keeps (store type 2): the values of the one
    // held now, else those the user defaults hold.
    QVariantMap storedUserValuesOfClass(const QString &className,
                                        const QString &usageIdentifier) const;

    // "<class>" or "<class>###<usage identifier>".
    static QString keyForClassName(const QString &className, const QString &usageIdentifier);

    // Seams for the package controller: the package moved (later writes go to the new place;
    // what is held is written there now), or closed (held configurations stop being written).
    Error packageDidMove(const void *coreDataPackageController, const QString &newPackagePath);
    void packageWillClose(const void *coreDataPackageController);

    // The error of the last failed write (null when the last write succeeded).
    const Error &lastWriteError() const { return m_lastWriteError; }

private:
    ConfigurationController() = default;
    struct Kept
    {
        const void *package = nullptr;
        QString key;
        BaseConfiguration *configuration = nullptr;
    };
    void write(const Kept &kept);
    Kept *findKept(BaseConfiguration *configuration);

    QList<Kept> m_kept;
    QHash<const void *, QString> m_packagePaths;
    Error m_lastWriteError;
};
