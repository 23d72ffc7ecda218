#pragma once

#include "core/model/BaseObject.h"

class Family;
class MediaRelation;
class PersonEvent;

// A person of the tree. Names and gender are stored; the cached name and date keys are
// kept current whenever the names or the birth/death events change.
class Person : public BaseObject
{
public:
    enum Gender { Male = 0, Female = 1, UnknownGender = 2, Intersex = 3 };

    using BaseObject::BaseObject;

    static Person *createNewPerson(ManagedObjectContext *context);
    static Person *anyPersonInContext(ManagedObjectContext *context);
    static Person *startPerson(ManagedObjectContext *context);

    QString firstName() const { return value(QStringLiteral("firstName")).toString(); }
    void setFirstName(const QString &v) { setValue(QStringLiteral("firstName"), v); }
    QString nameMiddle() const { return value(QStringLiteral("nameMiddle")).toString(); }
    void setNameMiddle(const QString &v) { setValue(QStringLiteral("nameMiddle"), v); }
    QString lastName() const { return value(QStringLiteral("lastName")).toString(); }
    void setLastName(const QString &v) { setValue(QStringLiteral("lastName"), v); }
    QString namePrefix() const { return value(QStringLiteral("namePrefix")).toString(); }
    void setNamePrefix(const QString &v) { setValue(QStringLiteral("namePrefix"), v); }
    QString nameSuffix() const { return value(QStringLiteral("nameSuffix")).toString(); }
    void setNameSuffix(const QString &v) { setValue(QStringLiteral("nameSuffix"), v); }
    int gender() const { return value(QStringLiteral("gender")).toInt(); }
    void setGender(int gender) { setValue(QStringLiteral("gender"), gender); }
    bool isStartPerson() const { return value(QStringLiteral("isStartPerson")).toBool(); }
    QString familySearchID() const { return value(QStringLiteral("familySearchID")).toString(); }
    void setFamilySearchID(const QString &v) { setValue(QStringLiteral("familySearchID"), v); }

    QString fullName() const;
    QString fullNameForSorting() const;
    // Attaches the medium to the person and answers the relation; a medium already attached
    // answers its existing relation.
    MediaRelation *addMedia(BaseObject *media);
    QString cachedBirthDate() const { return value(QStringLiteral("cached_birthDate")).toString(); }
    QDate cachedBirthDateAsDate() const { return value(QStringLiteral("cached_birthDateAsDate")).toDate(); }
    QString cachedDeathDate() const { return value(QStringLiteral("cached_deathDate")).toString(); }
    QDate cachedDeathDateAsDate() const { return value(QStringLiteral("cached_deathDateAsDate")).toDate(); }
    bool isLiving() const;
    // Whole years between the birth and the death, or up to today for a living person born
    // less than MaximumLivingAge years ago; invalid when the birth date (or the needed death
    // date) is unknown.
    QVariant age() const;
    QVariant ageAtDeath() const;
    // The person's age on a day, or invalid when the birth date or the day is unknown or the
    // day lies before the birth.
    QVariant ageOnDate(const QDate &date) const;
    static constexpr int MaximumLivingAge = 120;
    // Whole years from one day to a later one; -1 when either is invalid or to lies before from.
    static int yearsBetween(const QDate &from, const QDate &to);

    const ObjectList &events() const { return toMany(QStringLiteral("events")); }
    const ObjectList &facts() const { return toMany(QStringLiteral("facts")); }
    const ObjectList &additionalNames() const { return toMany(QStringLiteral("additionalNames")); }
    const ObjectList &associateRelations() const { return toMany(QStringLiteral("associateRelations")); }
    const ObjectList &personGroups() const { return toMany(QStringLiteral("personGroups")); }
    const ObjectList &dnaTestResults() const { return toMany(QStringLiteral("dnaTestResults")); }
    ObjectList familiesWithPersonAsParent() const;
    const ObjectList &familiesWithPersonAsChild() const { return toMany(QStringLiteral("childFamilies")); }
    ObjectList allParents() const;
    // Parents, partners, children and siblings, each once.
    ObjectList allDirectlyRelatedPersons() const;
    // The first family as a parent, else the first as a child.
    Family *representativeFamily() const;
    // "Name (birth date)" when a birth date is known, else the name.
    QString fullNameWithBirthDateIfAvailable() const;
    ObjectList allChildren() const;
    ObjectList allPartners() const;

    // Person events by conclusion type identifier ("_PersonEvent_Birth", …).
    PersonEvent *addNewEventWithConclusionTypeIdentifier(const QString &identifier);
    PersonEvent *firstEventWithConclusionTypeIdentifier(const QString &identifier) const;
    PersonEvent *birthEvent() const;
    PersonEvent *deathEvent() const;
    // What a user types for the birth and the death: the date text goes into the first birth
    // (death) event, the place is found by its name or made and assigned to it; the event is
    // made when there is none. An empty text clears the value of an existing event and makes
    // no event. The caller groups the changes for undo.
    QString birthPlace() const;
    QString deathPlace() const;
    void setBirthDate(const QString &text);
    void setBirthPlace(const QString &placeName);
    void setDeathDate(const QString &text);
    void setDeathPlace(const QString &placeName);
    BaseObject *addNewFactWithConclusionTypeIdentifier(const QString &identifier,
                                                       const QString &value);
    BaseObject *addNewAdditionalNameWithType(int type, const QString &name);

    void updateCachedNameValues();
    void updateCachedDateValues();
    // The cached names are worked out at the end of the change batch, or when read first.
    void setNeedsCachedNameValues();
    // The cached dates likewise, after a change of the events or of one event.
    void setNeedsCachedDateValues();

    QString objectDescription() const override;
    QString objectIcon() const override;

    // What list rows show (ModelListDisplay.cpp).
    QString fullNameWithAllConfiguredAdditionalNames() const;
    QString fullNameWithMarriedNameAndNumberingSystem() const;
    static QImage genderIconForGender(int gender);
    QImage genderIcon() const;
    // None while no FamilySearch account is signed in.
    QImage isConnectedToFamilySearchIcon() const;
    // The person-group icon when the person belongs to a group; else none.
    QImage combinedPersonGroupsImage() const;
    // The first picture's thumbnail covering size: the picture's stored assignment rectangle
    // when useVisionFaceRect is set and one is stored, else a centred square. None without
    // pictures.
    QImage bestThumbnailImageWithSize(const QSize &size, bool useVisionFaceRect) const;
    void didChangeValueForKey(const QString &key) override;
    void updateCachedValues() override;

private:
    PersonEvent *eventForWriting(const QString &identifier, bool make);
    void writeEventDate(const QString &identifier, const QString &text);
    void writeEventPlace(const QString &identifier, const QString &placeName);

    enum : quint8 { PendingNames = 1, PendingDates = 2 };
    quint8 m_pendingCaches = 0;
};
