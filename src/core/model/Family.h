#pragma once

#include "core/model/BaseObject.h"

class Person;
class FamilyEvent;

// A family: two partners ("man", "woman"), ordered children and family events.
class Family : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static Family *createNewFamily(ManagedObjectContext *context);

    Person *man() const;
    Person *woman() const;
    void setMan(Person *person);
    void setWoman(Person *person);
    const ObjectList &children() const { return toMany(QStringLiteral("children")); }
    void addChildToFamily(Person *child);
    void removeChildFromFamily(Person *child);
    const ObjectList &events() const { return toMany(QStringLiteral("events")); }

    Person *partnerForPerson(const Person *person) const;
    // The man, else the woman, else the first child.
    Person *representativePerson() const;
    ObjectList allPersonsInFamily() const;
    ObjectList allSortedChildsInFamily() const;
    bool isEmpty() const;
    QString familyName() const;
    bool isMarried() const;
    // Whether the family records a divorce.
    bool isDivorced() const;

    FamilyEvent *addNewEventWithConclusionTypeIdentifier(const QString &identifier);
    FamilyEvent *firstEventWithConclusionTypeIdentifier(const QString &identifier) const;
    QString cachedMarriageDate() const { return value(QStringLiteral("cached_marriageDate")).toString(); }
    void updateCachedDateValues();

    QString objectDescription() const override;
    QString objectIcon() const override;

    // What list rows show (ModelListDisplay.cpp).
    QString firstMarriageDate() const { return cachedMarriageDate(); }
    // First names (or full names) of the children, oldest first, undated ones last.
    QString stringWithAllChildNamesSortedByBirthDate() const;
    void didChangeValueForKey(const QString &key) override;
    void updateCachedValues() override;
};
