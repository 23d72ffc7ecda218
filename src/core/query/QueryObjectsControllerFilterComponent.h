#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>

class ManagedObjectContext;
class QueryObjectsControllerBaseFilter;

// One value of a leaf filter: what the filter's selection holds under a component key and how
// the editor offers it. The component classes below are closely bound to this base and share
// its file.
class QueryObjectsControllerFilterComponent
{
public:
    // What a stored selection value must be for this component.
    enum class ValueType { Text, Number, DateText, Key, UniqueIDOrNumber, UniqueID };

    virtual ~QueryObjectsControllerFilterComponent() = default;
    virtual ValueType valueType() const = 0;
    // Whether a stored value has the type this component expects.
    bool acceptsValue(const QVariant &value) const;

    QString placeholderLocalizationKey() const { return m_placeholderLocalizationKey; }
    void setPlaceholderLocalizationKey(const QString &key) { m_placeholderLocalizationKey = key; }

private:
    QString m_placeholderLocalizationKey;
};

class QueryObjectsControllerFilterTextComponent : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::Text; }
};

class QueryObjectsControllerFilterNumberComponent : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::Number; }
};

class QueryObjectsControllerFilterDateComponent : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::DateText; }
};

// A choice among fixed keys (comparison operators and the like).
class QueryObjectsControllerFilterSelectionComponent : public QueryObjectsControllerFilterComponent
{
public:
    explicit QueryObjectsControllerFilterSelectionComponent(QStringList keys)
        : m_keys(std::move(keys))
    {
    }
    ValueType valueType() const override { return ValueType::Key; }
    const QStringList &keys() const { return m_keys; }
    // The string key (table "CoreScopes") of a key's title.
    QString localizedNameForKey(const QString &key) const { return QStringLiteral("_Scopes_Key_") + key; }

private:
    QStringList m_keys;
};

// A conclusion type of one entity (for example "ConclusionPersonEventType").
class QueryObjectsControllerFilterConclusionTypeComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    explicit QueryObjectsControllerFilterConclusionTypeComponent(QString conclusionType)
        : m_conclusionType(std::move(conclusionType))
    {
    }
    ValueType valueType() const override { return ValueType::UniqueID; }
    const QString &conclusionType() const { return m_conclusionType; }

private:
    QString m_conclusionType;
};

class QueryObjectsControllerFilterLabelComponent : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::UniqueID; }
};

class QueryObjectsControllerFilterSourceTemplateKeyComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::UniqueID; }
};

class QueryObjectsControllerFilterSourceTemplateComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::UniqueID; }
};

// A place template key, or the number of a relation usage.
class QueryObjectsControllerFilterPlaceTemplateKeyComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::UniqueIDOrNumber; }
};

class QueryObjectsControllerFilterPlaceTemplateComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    ValueType valueType() const override { return ValueType::UniqueID; }
};

// A person, place, source, repository or group, stored by its unique ID.
class QueryObjectsControllerFilterBaseObjectSelectionComponent
    : public QueryObjectsControllerFilterComponent
{
public:
    explicit QueryObjectsControllerFilterBaseObjectSelectionComponent(QString entityName)
        : m_entityName(std::move(entityName))
    {
    }
    ValueType valueType() const override { return ValueType::UniqueID; }
    const QString &entityName() const { return m_entityName; }

    static QString displayNameForNoSelectedObjectForEntityName(const QString &entityName);
    // The chosen object's name, or a null string when none is chosen or it is gone.
    static QString displayNameForSelectedObjectInFilter(const QueryObjectsControllerBaseFilter *filter,
                                                        const QString &componentKey,
                                                        ManagedObjectContext *context);

private:
    QString m_entityName;
};
