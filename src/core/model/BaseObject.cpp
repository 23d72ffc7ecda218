#include "BaseObject.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"

#include <QDebug>
#include <QUuid>

#include <algorithm>

namespace {

const ObjectList &emptyList()
{
    static const ObjectList empty;
    return empty;
}

QVariant normalized(AttributeType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case AttributeType::String: {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case AttributeType::Integer:
        return QVariant(value.toLongLong());
    case AttributeType::Double:
        return QVariant(value.toDouble());
    case AttributeType::Boolean:
        return QVariant(value.toBool());
    case AttributeType::Date: {
        QDateTime d = value.toDateTime();
        return d.isValid() ? QVariant(d.toUTC()) : QVariant();
    }
    case AttributeType::DayDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case AttributeType::Data: {
        const QByteArray b = value.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return {};
}

void appendFlattened(QVariantList &out, const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<ObjectList>()) {
        for (BaseObject *o : v.value<ObjectList>())
            out.append(QVariant::fromValue(o));
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &e : v.toList())
            appendFlattened(out, e);
    } else if (v.isValid()) {
        out.append(v);
    }
}

} // namespace

BaseObject::BaseObject(const EntityDescription *entity)
    : m_entity(entity)
    , m_attributes(entity->attributes().size())
    , m_toOne(size_t(entity->toOneCount()), nullptr)
    , m_toMany(size_t(entity->toManyCount()))
{
}

BaseObject::~BaseObject() = default;

QVariant BaseObject::value(const QString &key) const
{
    if (const AttributeDescription *a = m_entity->attribute(key)) {
        const QVariant &v = m_attributes[size_t(a->index)];
        return v.isValid() ? v : a->defaultValue;
    }
    if (const RelationshipDescription *r = m_entity->relationship(key)) {
        if (r->toMany)
            return QVariant::fromValue(m_toMany[size_t(r->index)]);
        BaseObject *o = m_toOne[size_t(r->index)];
        return o ? QVariant::fromValue(o) : QVariant();
    }
    if (const DerivedPropertyDescription *d = m_entity->derivedProperty(key))
        return d->getter(this);
    return {};
}

bool BaseObject::setValue(const QString &key, const QVariant &value)
{
    if (const AttributeDescription *a = m_entity->attribute(key)) {
        setAttributeValue(a->index, value);
        return true;
    }
    if (const RelationshipDescription *r = m_entity->relationship(key)) {
        if (r->toMany)
            setToMany(key, value.value<ObjectList>());
        else
            setToOne(r, value.value<BaseObject *>());
        return true;
    }
    if (const DerivedPropertyDescription *d = m_entity->derivedProperty(key)) {
        if (!d->setter)
            return false;
        d->setter(this, value);
        return true;
    }
    return false;
}

QVariant BaseObject::valueForKeyPath(const QString &keyPath) const
{
    const qsizetype dot = keyPath.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return value(keyPath);
    const QString first = keyPath.left(dot);
    const QString rest = keyPath.mid(dot + 1);
    const QVariant v = value(first);
    if (v.metaType() == QMetaType::fromType<BaseObject *>()) {
        BaseObject *o = v.value<BaseObject *>();
        return o ? o->valueForKeyPath(rest) : QVariant();
    }
    if (v.metaType() == QMetaType::fromType<ObjectList>()) {
        QVariantList out;
        for (BaseObject *o : v.value<ObjectList>())
            appendFlattened(out, o->valueForKeyPath(rest));
        return out;
    }
    return {};
}

bool BaseObject::setValueForKeyPath(const QString &keyPath, const QVariant &value)
{
    const qsizetype dot = keyPath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return setValue(keyPath, value);
    BaseObject *target = valueForKeyPath(keyPath.left(dot)).value<BaseObject *>();
    return target ? target->setValue(keyPath.mid(dot + 1), value) : false;
}

void BaseObject::setAttributeValue(int index, const QVariant &value)
{
    const AttributeDescription &a = m_entity->attributes()[size_t(index)];
    const QVariant v = normalized(a.type, value);
    if (v == m_attributes[size_t(index)])
        return;
    primitiveSetAttribute(index, v, true);
    didChangeValueForKey(a.name);
}

BaseObject *BaseObject::toOne(const QString &key) const
{
    const RelationshipDescription *r = m_entity->relationship(key);
    return r && !r->toMany ? m_toOne[size_t(r->index)] : nullptr;
}

void BaseObject::setToOne(const QString &key, BaseObject *object)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || r->toMany) {
        qWarning() << "No to-one relationship" << key << "in" << entityName();
        return;
    }
    setToOne(r, object);
}

void BaseObject::setToOne(const RelationshipDescription *rel, BaseObject *object)
{
    BaseObject *old = m_toOne[size_t(rel->index)];
    if (old == object)
        return;
    if (object && !object->entity()->isKindOf(rel->target)) {
        qWarning() << "Cannot set" << object->entityName() << "as" << rel->name << "of"
                   << entityName();
        return;
    }
    const RelationshipDescription *inv = rel->inverse;
    if (old) {
        if (inv->toMany)
            old->primitiveRemoveFromToMany(inv, this, true);
        else
            old->primitiveSetToOne(inv, nullptr, true);
    }
    BaseObject *displaced = nullptr;
    if (object) {
        if (inv->toMany) {
            object->primitiveInsertToMany(inv, this, -1, true);
        } else {
            displaced = object->m_toOne[size_t(inv->index)];
            if (displaced)
                displaced->primitiveSetToOne(rel, nullptr, true);
            object->primitiveSetToOne(inv, this, true);
        }
    }
    primitiveSetToOne(rel, object, true);
    didChangeValueForKey(rel->name);
    if (old)
        old->didChangeValueForKey(inv->name);
    if (object)
        object->didChangeValueForKey(inv->name);
    if (displaced)
        displaced->didChangeValueForKey(rel->name);
}

const ObjectList &BaseObject::toMany(const QString &key) const
{
    const RelationshipDescription *r = m_entity->relationship(key);
    return r && r->toMany ? m_toMany[size_t(r->index)] : emptyList();
}

void BaseObject::addToMany(const QString &key, BaseObject *object, int position)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany) {
        qWarning() << "No to-many relationship" << key << "in" << entityName();
        return;
    }
    addToMany(r, object, position);
}

void BaseObject::addToMany(const RelationshipDescription *rel, BaseObject *object, int position)
{
    if (!object)
        return;
    if (!object->entity()->isKindOf(rel->target)) {
        qWarning() << "Cannot add" << object->entityName() << "to" << rel->name << "of"
                   << entityName();
        return;
    }
    const RelationshipDescription *inv = rel->inverse;
    BaseObject *previousOwner = nullptr;
    if (!inv->toMany) {
        previousOwner = object->m_toOne[size_t(inv->index)];
        if (previousOwner == this)
            return;
        if (previousOwner)
            previousOwner->primitiveRemoveFromToMany(rel, object, true);
        object->primitiveSetToOne(inv, this, true);
    } else {
        const ObjectList &mine = m_toMany[size_t(rel->index)];
        const ObjectList &theirs = object->m_toMany[size_t(inv->index)];
        const bool contained = mine.size() <= theirs.size()
                                   ? std::find(mine.rbegin(), mine.rend(), object) != mine.rend()
                                   : std::find(theirs.rbegin(), theirs.rend(), this)
                                         != theirs.rend();
        if (contained)
            return;
        object->primitiveInsertToMany(inv, this, -1, true);
    }
    primitiveInsertToMany(rel, object, position, true);
    didChangeValueForKey(rel->name);
    object->didChangeValueForKey(inv->name);
    if (previousOwner)
        previousOwner->didChangeValueForKey(rel->name);
}

void BaseObject::removeFromToMany(const QString &key, BaseObject *object)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (r && r->toMany)
        removeFromToMany(r, object);
}

void BaseObject::removeFromToMany(const RelationshipDescription *rel, BaseObject *object)
{
    if (!object)
        return;
    const RelationshipDescription *inv = rel->inverse;
    if (!inv->toMany) {
        if (object->m_toOne[size_t(inv->index)] != this)
            return;
        object->primitiveSetToOne(inv, nullptr, true);
    } else {
        if (object->primitiveRemoveFromToMany(inv, this, true) < 0)
            return;
    }
    primitiveRemoveFromToMany(rel, object, true);
    didChangeValueForKey(rel->name);
    object->didChangeValueForKey(inv->name);
}

void BaseObject::moveInToMany(const QString &key, int from, int to)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany)
        return;
    ObjectList &list = m_toMany[size_t(r->index)];
    if (from < 0 || to < 0 || from >= int(list.size()) || to >= int(list.size()) || from == to)
        return;
    BaseObject *o = list[size_t(from)];
    primitiveRemoveAtFromToMany(r, from, true);
    primitiveInsertToMany(r, o, to, true);
    didChangeValueForKey(r->name);
}

void BaseObject::setToMany(const QString &key, const ObjectList &objects)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany)
        return;
    const ObjectList current = m_toMany[size_t(r->index)];
    for (BaseObject *o : current) {
        if (std::find(objects.begin(), objects.end(), o) == objects.end())
            removeFromToMany(r, o);
    }
    for (BaseObject *o : objects)
        addToMany(r, o);
    // Bring the order in line with the given list.
    if (r->ordered) {
        for (int i = 0; i < int(objects.size()); ++i) {
            ObjectList &list = m_toMany[size_t(r->index)];
            const auto it = std::find(list.begin(), list.end(), objects[size_t(i)]);
            const int at = int(it - list.begin());
            if (at != i && at < int(list.size()))
                moveInToMany(key, at, i);
        }
    }
}

QString BaseObject::uniqueID() const
{
    return m_attributes[BaseObjectSlots::UniqueID].toString();
}

QDateTime BaseObject::creationDate() const
{
    return m_attributes[BaseObjectSlots::CreationDate].toDateTime();
}

QDateTime BaseObject::changeDate() const
{
    return m_attributes[BaseObjectSlots::ChangeDate].toDateTime();
}

bool BaseObject::isBookmarked() const
{
    return m_attributes[BaseObjectSlots::IsBookmarked].toBool();
}

void BaseObject::setIsBookmarked(bool on)
{
    setAttributeValue(BaseObjectSlots::IsBookmarked, on);
}

bool BaseObject::isPrivate() const
{
    return m_attributes[BaseObjectSlots::IsPrivate].toBool();
}

void BaseObject::setIsPrivate(bool on)
{
    setAttributeValue(BaseObjectSlots::IsPrivate, on);
}

const ObjectList &BaseObject::assignedLabels() const
{
    return toMany(QStringLiteral("assignedLabels"));
}

void BaseObject::assignLabel(BaseObject *label)
{
    addToMany(QStringLiteral("assignedLabels"), label);
}

void BaseObject::removeLabel(BaseObject *label)
{
    removeFromToMany(QStringLiteral("assignedLabels"), label);
}

const ObjectList &BaseObject::notes() const
{
    return toMany(QStringLiteral("notes"));
}

const ObjectList &BaseObject::mediaRelations() const
{
    return toMany(QStringLiteral("mediaRelations"));
}

const ObjectList &BaseObject::sourceRelations() const
{
    return toMany(QStringLiteral("sourceRelations"));
}

QString BaseObject::objectDescription() const
{
    return entityName();
}

QString BaseObject::objectIcon() const
{
    return entityName() + QStringLiteral("Icon");
}

void BaseObject::awakeFromInsert()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!m_attributes[BaseObjectSlots::UniqueID].isValid())
        primitiveSetAttribute(BaseObjectSlots::UniqueID,
                              QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), true);
    primitiveSetAttribute(BaseObjectSlots::CreationDate, now, true);
    primitiveSetAttribute(BaseObjectSlots::ChangeDate, now, true);
}

void BaseObject::didChangeValueForKey(const QString &) {}

void BaseObject::primitiveSetAttribute(int index, const QVariant &value, bool record)
{
    QVariant &slot = m_attributes[size_t(index)];
    if (record && m_context && !m_deleted) {
        const QVariant old = slot;
        slot = value;
        m_context->recordAttributeChange(this, index, old, value);
    } else {
        slot = value;
    }
}

void BaseObject::primitiveSetToOne(const RelationshipDescription *rel, BaseObject *object,
                                   bool record)
{
    BaseObject *&slot = m_toOne[size_t(rel->index)];
    BaseObject *old = slot;
    slot = object;
    if (record && m_context && !m_deleted)
        m_context->recordToOneChange(this, rel, old, object);
}

void BaseObject::primitiveInsertToMany(const RelationshipDescription *rel, BaseObject *object,
                                       int position, bool record)
{
    ObjectList &list = m_toMany[size_t(rel->index)];
    if (position < 0 || position > int(list.size()))
        position = int(list.size());
    list.insert(list.begin() + position, object);
    if (record && m_context && !m_deleted)
        m_context->recordToManyChange(this, rel, object, position, true);
}

int BaseObject::primitiveRemoveFromToMany(const RelationshipDescription *rel, BaseObject *object,
                                          bool record)
{
    ObjectList &list = m_toMany[size_t(rel->index)];
    const auto it = std::find(list.rbegin(), list.rend(), object);
    if (it == list.rend())
        return -1;
    const int position = int(list.rend() - it) - 1;
    primitiveRemoveAtFromToMany(rel, position, record);
    return position;
}

void BaseObject::primitiveRemoveAtFromToMany(const RelationshipDescription *rel, int position,
                                             bool record)
{
    ObjectList &list = m_toMany[size_t(rel->index)];
    BaseObject *object = list[size_t(position)];
    list.erase(list.begin() + position);
    if (record && m_context && !m_deleted)
        m_context->recordToManyChange(this, rel, object, position, false);
}
