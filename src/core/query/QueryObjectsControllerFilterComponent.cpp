/*
 * Checks stored selection values against the type a component expects and supplies the names shown
 * for a chosen object. The check looks at the variant's type, and for fixed keys also at the
 * value; it does not parse dates or look up IDs.
 */
#include "QueryObjectsControllerFilterComponent.h"

#include "QueryObjectsControllerBaseFilter.h"

#include "core/model/ManagedObjectContext.h"

#include "platform/L10n.h"

bool QueryObjectsControllerFilterComponent::acceptsValue(const QVariant &value) const
{
    const int id = value.metaType().id();
    const bool isText = id == QMetaType::QString;
    // A bool or a numeric string such as "5" is not a number here, and an invalid variant fails
    // each case.
    const bool isNumber = id == QMetaType::Int || id == QMetaType::LongLong
                          || id == QMetaType::UInt || id == QMetaType::ULongLong;
    switch (valueType()) {
    case ValueType::Text:
    case ValueType::DateText:
    case ValueType::UniqueID:
        return isText;
    case ValueType::Number:
        return isNumber || id == QMetaType::Double;
    case ValueType::UniqueIDOrNumber:
        return isText || isNumber;
    case ValueType::Key: {
        if (!isText)
            return false;
        // The cast is unchecked, so only QueryObjectsControllerFilterSelectionComponent and
        // classes derived from it may report Key.
        const auto *selection = static_cast<const QueryObjectsControllerFilterSelectionComponent *>(this);
        return selection->keys().contains(value.toString());
    }
    }
    return false;
}

QString QueryObjectsControllerFilterBaseObjectSelectionComponent::
    displayNameForNoSelectedObjectForEntityName(const QString &entityName)
{
    return L10n::core(QStringLiteral("_Scopes_ObjectComponent_NoSelection_") + entityName,
                      QStringLiteral("CoreScopes"));
}

QString QueryObjectsControllerFilterBaseObjectSelectionComponent::displayNameForSelectedObjectInFilter(
    const QueryObjectsControllerBaseFilter *filter, const QString &componentKey,
    ManagedObjectContext *context)
{
    if (!filter || !context)
        return {};
    // The cast gives null both for a missing component and for one of another class.
    const auto *component = dynamic_cast<const QueryObjectsControllerFilterBaseObjectSelectionComponent *>(
        filter->filterComponentForComponentKey(componentKey));
    if (!component)
        return {};
    const QString id = filter->selectionDictionary().value(componentKey).toString();
    if (id.isEmpty())
        return {};
    BaseObject *object = context->objectForUniqueID(id, component->entityName());
    return object ? object->objectDescription() : QString();
}
