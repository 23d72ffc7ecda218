#pragma once

#include "BaseObjectSelectionWidget.h"

class Person;

// The person picker: all persons, or the persons of a scope; persons already used are left out
// (filteredPersons), and a restriction lists only the given ones.
class PersonSelectionWidget : public BaseObjectSelectionWidget
{
    Q_OBJECT
public:
    explicit PersonSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    // Null for an empty list or persons outside a context.
    static std::shared_ptr<PersonSelectionWidget> initWithPersonsToDisplay(const ObjectList &persons);

    void setFilteredPersons(const ObjectList &persons) { setExcludedObjects(persons); }
    const ObjectList &filteredPersons() const { return excludedObjects(); }
    const ObjectList &personsToDisplay() const { return objectsToDisplay(); }
    void setPersonToSelectFirst(Person *person);
    Person *personToSelectFirst() const;
    void setInitiallySelectAnyPerson(bool on) { setInitiallySelectAny(on); }
    bool initiallySelectAnyPerson() const { return initiallySelectAny(); }
    void setSelectButtonTitle(const QString &title) { setConfirmButtonTitle(title); }

    Person *selectedPerson() const;
    ObjectList selectedPersons() const { return selectedObjects(); }

protected:
    QList<SegmentedInspectorContentView *> makePages(const QRect &frame, SegmentedInspectorView *inspector) override;
    std::optional<ObjectList> initialObjects() const override;
};
