/*
 * Leads from a pane name to a pane: the name is looked up in FunctionPaneClassRegistry at each
 * request, and the class found there supplies the title, the icon and the pane itself.
 * Configurations are raw pointers tracked by usage counts, one per map key, taken in
 * addConfiguration and given back on replacement, removal or destruction. Copying duplicates the
 * configurations too, so each description counts its own.
 */
#include "core/panes/FunctionPaneDescription.h"

#include "core/panes/FunctionPaneClass.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/configuration/BaseConfiguration.h"

#include <QDebug>
#include <QObject>
#include <QUuid>

FunctionPaneDescription::FunctionPaneDescription(const QString &functionPaneName,
                                                 ManagedObjectContext *context)
    : m_functionPaneName(functionPaneName)
    , m_context(context)
    , m_uniqueIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

FunctionPaneDescription::~FunctionPaneDescription()
{
    // Every key holds one count of its configuration.
    for (BaseConfiguration *configuration : std::as_const(m_configurations))
        configuration->returnConfiguration();
}

std::shared_ptr<FunctionPaneDescription>
FunctionPaneDescription::create(const QString &functionPaneName, ManagedObjectContext *context)
{
    auto description = std::make_shared<FunctionPaneDescription>(functionPaneName, context);
    return description;
}

void FunctionPaneDescription::setAttribute(const QString &key, const QVariant &value)
{
    // An invalid value removes the key. A valid but null variant, such as one holding QString(),
    // is still stored.
    if (value.isValid())
        m_attributes.insert(key, value);
    else
        m_attributes.remove(key);
}

QString FunctionPaneDescription::keyForConfigurationClass(const QString &className,
                                                          const QString &usageIdentifier)
{
    // Tests for null, not empty: class "Chart" gives "Chart" without a usage, "Chart###left" for
    // "left", and "Chart###" for an empty but non-null usage, which is a separate entry.
    if (usageIdentifier.isNull())
        return className;
    return QStringLiteral("%1###%2").arg(className, usageIdentifier);
}

void FunctionPaneDescription::addConfiguration(BaseConfiguration *configuration,
                                               const QString &usageIdentifier)
{
    if (!configuration)
        return;
    const QString key =
        keyForConfigurationClass(configuration->configurationClassName(), usageIdentifier);
    BaseConfiguration *previous = m_configurations.value(key);
    // Adding the same object under the same key again must not take a second count, because only
    // one is given back per key.
    if (previous == configuration)
        return;
    // The new count is taken and the map updated before the old configuration is returned, so the
    // map never points at one already given back.
    configuration->increaseUsageCountOfConfiguration();
    m_configurations.insert(key, configuration);
    if (previous)
        previous->returnConfiguration();
}

void FunctionPaneDescription::removeConfiguration(BaseConfiguration *configuration)
{
    if (!configuration)
        return;
    for (auto it = m_configurations.begin(); it != m_configurations.end();) {
        // One object may sit under several usage keys; each entry is erased and gives back its own
        // count. The entry leaves the map before its count is returned.
        if (it.value() == configuration) {
            it = m_configurations.erase(it);
            configuration->returnConfiguration();
        } else {
            ++it;
        }
    }
}

BaseConfiguration *
FunctionPaneDescription::configurationOfClass(const QString &className,
                                              const QString &usageIdentifier) const
{
    return m_configurations.value(keyForConfigurationClass(className, usageIdentifier));
}

const FunctionPaneClass *FunctionPaneDescription::functionPaneClassForDescription() const
{
    const FunctionPaneClass *paneClass = FunctionPaneClassRegistry::classNamed(m_functionPaneName);
    if (!paneClass)
        qWarning().noquote()
            << QStringLiteral("No Function Pane for Pane Name %1").arg(m_functionPaneName);
    return paneClass;
}

QObject *FunctionPaneDescription::functionPaneForDescription()
{
    const FunctionPaneClass *paneClass = functionPaneClassForDescription();
    // Gives null when no shared_ptr owns this description, where shared_from_this() would throw.
    // The pane needs the shared pointer, so none is made without it.
    const FunctionPaneDescriptionPtr self = weak_from_this().lock();
    return paneClass && self ? paneClass->createPane(self) : nullptr;
}

QString FunctionPaneDescription::displayTitle() const
{
    // Asks the registry directly, so a missing class gives an empty title without the warning that
    // functionPaneClassForDescription logs.
    const FunctionPaneClass *paneClass = FunctionPaneClassRegistry::classNamed(m_functionPaneName);
    return paneClass ? paneClass->displayNameWithDescription(*this) : QString();
}

QImage FunctionPaneDescription::displayIcon() const
{
    const FunctionPaneClass *paneClass = FunctionPaneClassRegistry::classNamed(m_functionPaneName);
    return paneClass ? paneClass->displayIconWithDescription(*this) : QImage();
}

// Builds the copy through create(), so it can make panes itself and has a fresh identifier;
// isEqual is therefore false between a copy and its original. Attributes are copied as values,
// configurations are duplicated one by one.
std::shared_ptr<FunctionPaneDescription> FunctionPaneDescription::copy() const
{
    auto copied = create(m_functionPaneName, m_context);
    copied->m_attributes = m_attributes;
    for (auto it = m_configurations.cbegin(); it != m_configurations.cend(); ++it) {
        // Recovers the usage from the key: "Chart###left" yields "left", while plain "Chart" has
        // one part and yields a null usage, which maps back to the plain key.
        const QStringList parts = it.key().split(QStringLiteral("###"));
        const QString usage = parts.size() >= 2 ? parts.at(1) : QString();
        BaseConfiguration *configuration =
            it.value()->createCopyAndReturnNewConfigurationWithLocalStore();
        // A configuration that yields no copy is left out, and the rest are still copied.
        if (!configuration)
            continue;
        copied->addConfiguration(configuration, usage);
        // The creation counted it once for us; the copy's map now holds its own count.
        configuration->returnConfiguration();
    }
    copied->m_preferredCategoryIdentifier = m_preferredCategoryIdentifier;
    return copied;
}

bool FunctionPaneDescription::isEqual(const FunctionPaneDescription &other) const
{
    // Configurations are compared by pointer, not by their settings.
    return m_uniqueIdentifier == other.m_uniqueIdentifier && m_context == other.m_context &&
           m_functionPaneName == other.m_functionPaneName && m_attributes == other.m_attributes &&
           m_configurations == other.m_configurations &&
           m_preferredCategoryIdentifier == other.m_preferredCategoryIdentifier;
}
