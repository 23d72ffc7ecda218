/*
 * Infos keep the database object they stand for as a plain BaseObject pointer, and the subclasses
 * cast it back to the type their constructor took. Selections travel as QVariant values, which the
 * two free functions pack and unpack. Actions are not stored in an info but asked of the
 * container's provider on each call.
 */
#include "InteractiveTreeViewBaseInfo.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewInfoActions.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"

QVariant interactiveTreeSelectionValue(BaseObject *object)
{
    // Null becomes an invalid variant rather than a valid one holding a null pointer, so isValid()
    // tells whether something is selected.
    return object ? QVariant::fromValue(object) : QVariant();
}

BaseObject *interactiveTreeObjectFromSelectionValue(const QVariant &value)
{
    // The stored type must be exactly BaseObject *. A variant made directly from a Person *
    // therefore gives null; pack objects with interactiveTreeSelectionValue().
    return value.canConvert<BaseObject *>() && value.userType() == qMetaTypeId<BaseObject *>()
               ? value.value<BaseObject *>()
               : nullptr;
}

InteractiveTreeViewBaseInfo::InteractiveTreeViewBaseInfo(Kind kind, BaseObject *object)
    : m_object(object)
    , m_kind(kind)
{
}

QVariant InteractiveTreeViewBaseInfo::objectForSelection() const
{
    return interactiveTreeSelectionValue(m_object);
}

QList<InteractiveTreeViewInfoActionPtr> InteractiveTreeViewBaseInfo::availableActions() const
{
    if (!m_container || !m_container->actionsProvider())
        return {};
    return m_container->actionsProvider()->actionsForInfo(this);
}

InteractiveTreeViewPersonInfo::InteractiveTreeViewPersonInfo(Person *person)
    : InteractiveTreeViewBaseInfo(PersonKind, person)
{
}

Person *InteractiveTreeViewPersonInfo::person() const
{
    return static_cast<Person *>(object());
}

InteractiveTreeViewFamilyInfo::InteractiveTreeViewFamilyInfo(Family *family)
    : InteractiveTreeViewBaseInfo(FamilyKind, family)
{
}

Family *InteractiveTreeViewFamilyInfo::family() const
{
    return static_cast<Family *>(object());
}

InteractiveTreeViewLocalFamilyConnectionInfo::InteractiveTreeViewLocalFamilyConnectionInfo(
    Family *family)
    : InteractiveTreeViewBaseInfo(LocalFamilyConnectionKind, family)
{
}

Family *InteractiveTreeViewLocalFamilyConnectionInfo::family() const
{
    return static_cast<Family *>(object());
}

InteractiveTreeViewAddRelativeInfo::InteractiveTreeViewAddRelativeInfo(Relation relation,
                                                                       Person *personToAddTo)
    : InteractiveTreeViewBaseInfo(AddRelativeKind, personToAddTo)
    , m_relation(relation)
{
}

Person *InteractiveTreeViewAddRelativeInfo::personToAddTo() const
{
    // Here object() is the existing person who would gain the relative, not the one the card
    // stands for.
    return static_cast<Person *>(object());
}

InteractiveTreeViewFamilySearchPersonInfo::InteractiveTreeViewFamilySearchPersonInfo(
    QString familySearchID, QString displayName)
    : InteractiveTreeViewBaseInfo(FamilySearchPersonKind, nullptr)
    , m_familySearchID(std::move(familySearchID))
    , m_displayName(std::move(displayName))
{
}

InteractiveTreeViewAssociateRelationInfo::InteractiveTreeViewAssociateRelationInfo(
    BaseObject *associateRelation)
    : InteractiveTreeViewBaseInfo(AssociateRelationKind, associateRelation)
{
}

QString InteractiveTreeViewAssociateRelationInfo::relationTitle() const
{
    BaseObject *relation = object();
    if (!relation)
        return {};
    // Text entered on the relation itself wins over the name of its type; with neither, the title
    // is empty.
    const QString text = relation->value(QStringLiteral("relationDescription")).toString();
    if (!text.isEmpty())
        return text;
    if (auto *type = static_cast<ConclusionType *>(relation->toOne(QStringLiteral("conclusionType"))))
        return type->localizedTypeNameStringForDisplay();
    return {};
}
