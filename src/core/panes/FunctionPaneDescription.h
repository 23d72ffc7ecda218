#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <memory>

class BaseConfiguration;
class ManagedObjectContext;
class FunctionPaneClass;
class QObject;

// Names one pane a window can show: the pane's class name, the context it works on, its
// parameters and the configuration objects its option panels use. Descriptions are shared by
// identity (the path, the history snapshots and the pane hold the same object); copy() makes an
// independent one with a new identifier.
class FunctionPaneDescription : public std::enable_shared_from_this<FunctionPaneDescription>
{
public:
    FunctionPaneDescription(const QString &functionPaneName, ManagedObjectContext *context);
    ~FunctionPaneDescription();
    FunctionPaneDescription(const FunctionPaneDescription &) = delete;
    FunctionPaneDescription &operator=(const FunctionPaneDescription &) = delete;

    static std::shared_ptr<FunctionPaneDescription> create(const QString &functionPaneName,
                                                           ManagedObjectContext *context = nullptr);

    QString functionPaneName() const { return m_functionPaneName; }
    void setFunctionPaneName(const QString &name) { m_functionPaneName = name; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    // The pane's parameters, changed in place by the maker and by panes that retarget.
    QVariantMap &attributes() { return m_attributes; }
    const QVariantMap &attributes() const { return m_attributes; }
    QVariant attribute(const QString &key) const { return m_attributes.value(key); }
    void setAttribute(const QString &key, const QVariant &value);
    QString uniqueIdentifier() const { return m_uniqueIdentifier; }
    QString preferredCategoryIdentifier() const { return m_preferredCategoryIdentifier; }
    void setPreferredCategoryIdentifier(const QString &identifier)
    {
        m_preferredCategoryIdentifier = identifier;
    }

    const QMap<QString, BaseConfiguration *> &classAndUsageIdentifierToConfigurationMap() const
    {
        return m_configurations;
    }
    static QString keyForConfigurationClass(const QString &className,
                                            const QString &usageIdentifier = QString());
    // The map holds one use of each configuration per key (given back when it leaves the map
    // or the description goes).
    void addConfiguration(BaseConfiguration *configuration,
                          const QString &usageIdentifier = QString());
    void removeConfiguration(BaseConfiguration *configuration);
    // The stored configuration, or null; the caller takes a use when it keeps it.
    BaseConfiguration *configurationOfClass(const QString &className,
                                            const QString &usageIdentifier = QString()) const;

    // The registered pane class of this name, or null (logged).
    const FunctionPaneClass *functionPaneClassForDescription() const;
    // A new pane made by the class for this description; null when the class is missing or the
    // description was not made by create(). The caller owns the object.
    QObject *functionPaneForDescription();
    QString displayTitle() const;
    QImage displayIcon() const;

    std::shared_ptr<FunctionPaneDescription> copy() const;
    bool isEqual(const FunctionPaneDescription &other) const;

private:
    QString m_functionPaneName;
    ManagedObjectContext *m_context = nullptr;
    QVariantMap m_attributes;
    QString m_uniqueIdentifier;
    QMap<QString, BaseConfiguration *> m_configurations;
    QString m_preferredCategoryIdentifier;
};

using FunctionPaneDescriptionPtr = std::shared_ptr<FunctionPaneDescription>;
