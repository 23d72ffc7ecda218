/*
 * Makes configurations from registered factories and keeps the shared ones together with the place
 * their values are saved. A request finds a kept configuration by package and key and adds a use,
 * or makes one, loads its values and installs two hooks: one saves after changes, the other drops
 * the entry and deletes the object after the last return. Values go to a JSON file in the database
 * package or, for store type 2, to the user defaults. packageDidMove() redirects the saving;
 * packageWillClose() detaches configurations without deleting them.
 */
#include "ConfigurationController.h"

#include "BaseConfiguration.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QHash<QString, ConfigurationController::Factory> &registry()
{
    // Built on the first call, so classes can register from static initialisers in other source
    // files whatever the order of initialisation.
    static QHash<QString, ConfigurationController::Factory> factories;
    return factories;
}

constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

QString fileInPackage(const QString &packagePath)
{
    return packagePath + QLatin1Char('/') + ConfigurationController::ConfigurationsFileName;
}

QJsonObject readFile(const QString &packagePath)
{
    QFile file(fileInPackage(packagePath));
    // A file over 16777216 bytes gives an empty object, as does one that is absent or cannot be
    // opened. Malformed JSON ends the same way, since fromJson() then returns a null document.
    if (packagePath.isEmpty() || QFileInfo(file).size() > MaximumFileSize
        || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Configurations kept for the user are filed under this stand-in for a package.
const void *const UserPackageKey = &MaximumFileSize;

QString userSettingsKey(const QString &key)
{
    return ConfigurationController::UserSettingsKeyPrefix + key;
}

QVariantMap readUserValues(const QString &key)
{
    const QByteArray json =
        UserDefaults::standardUserDefaults().stringForKey(userSettingsKey(key)).toUtf8();
    return QJsonDocument::fromJson(json).object().toVariantMap();
}

} // namespace

ConfigurationController &ConfigurationController::sharedConfigurationController()
{
    static ConfigurationController controller;
    return controller;
}

void ConfigurationController::registerConfigurationClass(const QString &className, Factory factory)
{
    registry().insert(className, std::move(factory));
}

bool ConfigurationController::isConfigurationClassRegistered(const QString &className)
{
    return registry().contains(className);
}

BaseConfiguration *ConfigurationController::createConfigurationOfClass(const QString &className)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd() || !it.value())
        return nullptr;
    BaseConfiguration *configuration = it.value()();
    // The names must match because saved values are filed under the requested name, while a copy
    // is made by looking up configurationClassName().
    if (configuration && configuration->configurationClassName() != className) {
        qWarning("Configuration factory for %s made another class", qPrintable(className));
        delete configuration;
        return nullptr;
    }
    return configuration;
}

QString ConfigurationController::keyForClassName(const QString &className,
                                                 const QString &usageIdentifier)
{
    return usageIdentifier.isEmpty() ? className : className + KeySeparator + usageIdentifier;
}

BaseConfiguration *ConfigurationController::getOrCreateConfigurationOfClass(
    const QString &className, const void *coreDataPackageController, const QString &packagePath,
    int storeType, const QString &usageIdentifier)
{
    // For store type 2 the caller's controller is ignored, as one fixed key stands for the user.
    // Type 1 without a controller has nothing to be filed under and yields an unkept
    // configuration, like type 0.
    const bool keptForUser = storeType == KeptForUserStoreType;
    if (keptForUser)
        coreDataPackageController = UserPackageKey;
    else if (storeType != KeptPerDatabaseStoreType || !coreDataPackageController)
        return createConfigurationOfClass(className);

    const QString key = keyForClassName(className, usageIdentifier);
    for (Kept &kept : m_kept) {
        if (kept.package == coreDataPackageController && kept.key == key) {
            kept.configuration->increaseUsageCountOfConfiguration();
            return kept.configuration;
        }
    }
    BaseConfiguration *configuration = createConfigurationOfClass(className);
    if (!configuration)
        return nullptr;
    if (keptForUser) {
        configuration->setStoredValues(readUserValues(key));
    } else {
        // An empty path does not overwrite one recorded earlier, so the lookup below can still
        // find the package from a previous request or move.
        if (!packagePath.isEmpty())
            m_packagePaths.insert(coreDataPackageController, packagePath);
        const QString path = m_packagePaths.value(coreDataPackageController);
        configuration->setStoredValues(readFile(path).value(key).toObject().toVariantMap());
    }
    // The list takes no use of its own: the initial count of 1 belongs to the caller, so the
    // object goes away when the last holder returns it.
    m_kept.append({coreDataPackageController, key, configuration});
    configuration->setStoreHooks(
        [this](BaseConfiguration *changed) {
            // Looked up by pointer at each change, because entries of m_kept can move when the
            // list grows or shrinks.
            if (Kept *kept = findKept(changed))
                write(*kept);
        },
        [this](BaseConfiguration *released) {
            m_kept.removeIf([&](const Kept &k) { return k.configuration == released; });
            delete released;
        });
    return configuration;
}

// Creates no configuration and takes no use, so the caller has nothing to return. The values are
// in store form, not passed through valueFromStore().
QVariantMap ConfigurationController::storedUserValuesOfClass(const QString &className,
                                                             const QString &usageIdentifier) const
{
    const QString key = keyForClassName(className, usageIdentifier);
    for (const Kept &kept : m_kept)
        if (kept.package == UserPackageKey && kept.key == key)
            return kept.configuration->storedValues();
    return readUserValues(key);
}

BaseConfiguration *ConfigurationController::getOrCreateConfigurationOfClass(
    const QString &className, CoreDataPackageController *coreDataPackageController, int storeType,
    const QString &usageIdentifier)
{
    return getOrCreateConfigurationOfClass(
        className, coreDataPackageController,
        coreDataPackageController ? coreDataPackageController->packagePath() : QString(), storeType,
        usageIdentifier);
}

// The answer points into m_kept and is good only until that list next changes.
ConfigurationController::Kept *ConfigurationController::findKept(BaseConfiguration *configuration)
{
    for (Kept &kept : m_kept)
        if (kept.configuration == configuration)
            return &kept;
    return nullptr;
}

void ConfigurationController::write(const Kept &kept)
{
    if (kept.package == UserPackageKey) {
        const QVariantMap values = kept.configuration->storedValues();
        if (values.isEmpty())
            UserDefaults::standardUserDefaults().setObject(userSettingsKey(kept.key), QVariant());
        else
            UserDefaults::standardUserDefaults().setString(
                userSettingsKey(kept.key),
                QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(values))
                                      .toJson(QJsonDocument::Compact)));
        return;
    }
    const QString packagePath = m_packagePaths.value(kept.package);
    if (packagePath.isEmpty() || !QFileInfo(packagePath).isDir())
        return; // untitled, or the package is gone: memory only
    // The file is shared by the package's configurations, so it is read again and one key
    // replaced: saving "A###b" leaves the entry of "A" as it was.
    QJsonObject all = readFile(packagePath);
    const QVariantMap values = kept.configuration->storedValues();
    if (values.isEmpty())
        all.remove(kept.key);
    else
        all.insert(kept.key, QJsonObject::fromVariantMap(values));
    // QSaveFile writes to a temporary file and swaps it in at commit(), so after a failed write
    // the previous file remains. The size comparison counts a partial write as a failure.
    QSaveFile file(fileInPackage(packagePath));
    const QByteArray data = QJsonDocument(all).toJson(QJsonDocument::Indented);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        m_lastWriteError = Error(QStringLiteral("ConfigurationController"), 1, file.errorString(),
                                 {{QStringLiteral("path"), file.fileName()}});
        qWarning("Could not write %s: %s", qPrintable(file.fileName()),
                 qPrintable(file.errorString()));
        return;
    }
    m_lastWriteError = Error();
}

Error ConfigurationController::packageDidMove(const void *coreDataPackageController,
                                              const QString &newPackagePath)
{
    if (!coreDataPackageController || coreDataPackageController == UserPackageKey)
        return {};
    // Must come before the loop, since write() takes its target from this map.
    m_packagePaths.insert(coreDataPackageController, newPackagePath);
    m_lastWriteError = Error();
    for (const Kept &kept : m_kept)
        if (kept.package == coreDataPackageController)
            write(kept);
    return m_lastWriteError;
}

void ConfigurationController::packageWillClose(const void *coreDataPackageController)
{
    if (!coreDataPackageController || coreDataPackageController == UserPackageKey)
        return;
    // Holders may still give their uses back later; those configurations are then only freed.
    for (Kept &kept : m_kept) {
        if (kept.package == coreDataPackageController) {
            kept.configuration->setStoreHooks({}, {});
        }
    }
    m_kept.removeIf([&](const Kept &k) { return k.package == coreDataPackageController; });
    // The key is an address that a later controller may reuse; forgetting the path keeps that one
    // from inheriting it.
    m_packagePaths.remove(coreDataPackageController);
}
