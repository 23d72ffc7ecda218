/*
 * Scans the date attributes of several kinds of records and lists the texts that DateParser gives
 * no value for. The scan lambda picks the records and finds the attribute, and check tests the
 * text and appends an item. Nothing is changed; the items point to the live records of the
 * context.
 */
#include "MaintenanceFailedDates.h"

#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Template.h"

#include <QHash>

QList<MaintenanceFailedDatesItem> MaintenanceFailedDates::findFailedDates() const
{
    QList<MaintenanceFailedDatesItem> found;
    if (!m_context)
        return found;
    // Trees repeat their dates a lot: each distinct text is read once.
    QHash<QString, bool> readable;
    auto check = [&](BaseObject *object, const QString &key, int index) {
        const QString text = object->attributeValue(index).toString();
        if (text.trimmed().isEmpty())
            return;
        auto it = readable.constFind(text);
        if (it == readable.cend())
            it = readable.insert(text, DateParser::dateFromString(text).has_value());
        // The cache saves parsing, not reporting: ten events with the same unreadable text give
        // ten items from one parse.
        if (!*it)
            found.append({object, key, text});
    };
    auto scan = [&](const QString &entity, const QString &key, auto &&accept) {
        const EntityDescription *last = nullptr;
        int index = -1;
        for (BaseObject *object : m_context->allObjectsOfEntity(entity)) {
            // Objects of one query can have different entities, and the index belongs to the
            // entity, so it is looked up again whenever the entity changes.
            if (object->entity() != last) {
                last = object->entity();
                index = last->attributeIndex(key);
            }
            if (index >= 0 && accept(object))
                check(object, key, index);
        }
    };
    auto any = [](BaseObject *) { return true; };
    const QString date = QStringLiteral("date");
    for (const QString &entity : {QStringLiteral("Event"), QStringLiteral("PersonFact"),
                                  QStringLiteral("AssociateRelation"), QStringLiteral("SourceRelation"),
                                  QStringLiteral("BaseMedia")})
        scan(entity, date, any);
    scan(QStringLiteral("Story"), QStringLiteral("fromDate"), any);
    scan(QStringLiteral("Story"), QStringLiteral("toDate"), any);
    // Other source values are free text and would be reported wrongly, so only those whose
    // template key has the date type are read.
    scan(QStringLiteral("SourceKeyValue"), QStringLiteral("value"), [](BaseObject *object) {
        const BaseObject *key = object->toOne(QStringLiteral("sourceTemplateKey"));
        return key && key->value(QStringLiteral("type")).toInt() == BaseTemplateKey::DateKeyType;
    });
    return found;
}
