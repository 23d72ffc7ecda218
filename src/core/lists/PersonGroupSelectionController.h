#pragma once

#include "core/model/BaseObject.h"

#include <QSet>

class ManagedObjectContext;
class PersonGroupSelectionController;

// What the chooser's controller tells its host after a change of its collections.
class PersonGroupSelectionControllerDelegateProtocol
{
public:
    virtual ~PersonGroupSelectionControllerDelegateProtocol() = default;
    virtual void availablePersonsDidChange(PersonGroupSelectionController *controller) = 0;
    virtual void selectedPersonsDidChange(PersonGroupSelectionController *controller) = 0;
};

// Splits the persons of a database into those still available and those chosen. Every person
// of the context is in exactly one of the two collections; moves between them are reported to
// the delegate. Works on the persons in memory: moving n persons costs O(n), rebuilding the
// available collection O(persons). Main thread only.
class PersonGroupSelectionController
{
public:
    explicit PersonGroupSelectionController(ManagedObjectContext *context);
    ~PersonGroupSelectionController();
    PersonGroupSelectionController(const PersonGroupSelectionController &) = delete;
    PersonGroupSelectionController &operator=(const PersonGroupSelectionController &) = delete;

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    // Not owned.
    void setPersonGroupSelectionControllerDelegate(
        PersonGroupSelectionControllerDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }

    // In the context's order, without persons deleted since.
    const ObjectList &availablePersons() const;
    // In the order they were chosen.
    const ObjectList &selectedPersons() const;
    bool isPersonSelected(BaseObject *person) const { return m_selected.contains(person); }

    // Makes exactly these persons (those of this context) the chosen ones.
    void setSelectedPersonsTo(const ObjectList &persons);
    void selectPersons(const ObjectList &persons);
    void deselectPersons(const ObjectList &persons);

    void teardown();

private:
    bool isChoosable(BaseObject *object) const;
    void invalidateAndReport(bool available, bool selected);

    ManagedObjectContext *m_context = nullptr;
    PersonGroupSelectionControllerDelegateProtocol *m_delegate = nullptr;
    QSet<BaseObject *> m_selected;
    mutable ObjectList m_selectedList;
    mutable bool m_selectedListValid = true;
    mutable ObjectList m_available;
    mutable bool m_availableValid = false;
};
