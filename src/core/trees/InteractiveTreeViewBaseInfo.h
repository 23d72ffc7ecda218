#pragma once

#include "core/trees/InteractiveTreeViewAddRelativeKinds.h"
#include "core/trees/InteractiveTreeViewInfoAction.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

class AssociateRelation;
class BaseObject;
class Family;
class InteractiveTreeViewInfoContainer;
class Person;

// One thing the tree shows at a place: a person card, a family badge between partners, the
// connection from a family to its children, an "add" card where a relative is missing, a
// FamilySearch person or the relation between a person and an associate. Infos are made by a
// builder into an info container, which owns them and places them; they stay valid until the
// container is built again.
class InteractiveTreeViewBaseInfo
{
public:
    enum Kind : quint8 {
        PersonKind,
        FamilyKind,
        LocalFamilyConnectionKind,
        AddRelativeKind,
        FamilySearchPersonKind,
        AssociateRelationKind,
    };

    InteractiveTreeViewBaseInfo(Kind kind, BaseObject *object);
    virtual ~InteractiveTreeViewBaseInfo() = default;
    InteractiveTreeViewBaseInfo(const InteractiveTreeViewBaseInfo &) = delete;
    InteractiveTreeViewBaseInfo &operator=(const InteractiveTreeViewBaseInfo &) = delete;

    Kind kind() const { return m_kind; }
    bool isCard() const { return m_kind == PersonKind || m_kind == AddRelativeKind
                                 || m_kind == FamilySearchPersonKind; }
    BaseObject *object() const { return m_object; }
    // What selecting the info selects: the database object (a BaseObject *), a string holding
    // a FamilySearch person identifier, or nothing.
    virtual QVariant objectForSelection() const;
    // The actions of the info's menus (none while the container has no action provider).
    QList<InteractiveTreeViewInfoActionPtr> availableActions() const;

    // Place in tree coordinates; the generation is 0 for the root's row, negative above.
    const QRectF &rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }
    int generation() const { return m_generation; }
    void setGeneration(int generation) { m_generation = generation; }

    InteractiveTreeViewInfoContainer *container() const { return m_container; }
    int index() const { return m_index; }

private:
    friend class InteractiveTreeViewInfoContainer;
    BaseObject *m_object;
    InteractiveTreeViewInfoContainer *m_container = nullptr;
    QRectF m_rect;
    int m_index = -1;
    qint16 m_generation = 0;
    Kind m_kind;
};

// A person card. A person met a second time (pedigree collapse, cousin marriages) gets a link
// card pointing at the first place, which is not expanded again.
class InteractiveTreeViewPersonInfo : public InteractiveTreeViewBaseInfo
{
public:
    explicit InteractiveTreeViewPersonInfo(Person *person);
    Person *person() const;
    InteractiveTreeViewPersonInfo *linkedInfo() const { return m_linkedInfo; }
    void setLinkedInfo(InteractiveTreeViewPersonInfo *info) { m_linkedInfo = info; }
    bool isLink() const { return m_linkedInfo != nullptr; }
    // The FamilySearch person that the FamilySearch tree has at this person's place (the
    // father there of this person's child, say), when it is not the one this person is linked
    // to; empty otherwise.
    QString familySearchCounterpartID() const { return m_familySearchCounterpartID; }
    void setFamilySearchCounterpartID(const QString &id) { m_familySearchCounterpartID = id; }

private:
    InteractiveTreeViewPersonInfo *m_linkedInfo = nullptr;
    QString m_familySearchCounterpartID;
};

// The badge between two partners (or above a single parent's children).
class InteractiveTreeViewFamilyInfo : public InteractiveTreeViewBaseInfo
{
public:
    explicit InteractiveTreeViewFamilyInfo(Family *family);
    Family *family() const;
};

// The lines from a family to its children. It knows its family but selects nothing.
class InteractiveTreeViewLocalFamilyConnectionInfo : public InteractiveTreeViewBaseInfo
{
public:
    explicit InteractiveTreeViewLocalFamilyConnectionInfo(Family *family);
    Family *family() const;
    QVariant objectForSelection() const override { return {}; }
};

// An empty place that offers to add a relative of a person.
class InteractiveTreeViewAddRelativeInfo : public InteractiveTreeViewBaseInfo
{
public:
    using Relation = InteractiveTreeRelation;
    InteractiveTreeViewAddRelativeInfo(Relation relation, Person *personToAddTo);
    Relation relation() const { return m_relation; }
    Person *personToAddTo() const;
    // The card stands for someone who does not exist yet: it selects nothing.
    QVariant objectForSelection() const override { return {}; }

private:
    Relation m_relation;
};

// A person of the FamilySearch tree that has no local person.
class InteractiveTreeViewFamilySearchPersonInfo : public InteractiveTreeViewBaseInfo
{
public:
    InteractiveTreeViewFamilySearchPersonInfo(QString familySearchID, QString displayName);
    QString familySearchID() const { return m_familySearchID; }
    QString displayName() const { return m_displayName; }
    QVariant objectForSelection() const override { return m_familySearchID; }
    // The life dates as the service writes them (empty when it has none or the person is not
    // read yet), and the gender (Person's values).
    QString birthDate() const { return m_birthDate; }
    QString deathDate() const { return m_deathDate; }
    void setLifeDates(const QString &birthDate, const QString &deathDate)
    {
        m_birthDate = birthDate;
        m_deathDate = deathDate;
    }
    int gender() const { return m_gender; }
    void setGender(int gender) { m_gender = gender; }

private:
    QString m_familySearchID;
    QString m_displayName;
    QString m_birthDate;
    QString m_deathDate;
    int m_gender = 2; // Person::UnknownGender
};

// The relation between the associates view's root and one associated person.
class InteractiveTreeViewAssociateRelationInfo : public InteractiveTreeViewBaseInfo
{
public:
    explicit InteractiveTreeViewAssociateRelationInfo(BaseObject *associateRelation);
    QString relationTitle() const;
};

QVariant interactiveTreeSelectionValue(BaseObject *object);
// The database object a selection value holds, or null (also for strings).
BaseObject *interactiveTreeObjectFromSelectionValue(const QVariant &value);
