/*
 * Keeps the chosen persons as a set and derives from it the list of those still available. The set
 * decides membership; the ordered lists are caches, brought up to date on the next read after a
 * change has marked them stale. Persons to be added are first checked against the context, and a
 * call that alters the set reports both collections to the delegate, while one that alters nothing
 * stays silent.
 */
#include "PersonGroupSelectionController.h"

#include "core/model/ManagedObjectContext.h"

PersonGroupSelectionController::PersonGroupSelectionController(ManagedObjectContext *context)
    : m_context(context)
{
}

PersonGroupSelectionController::~PersonGroupSelectionController()
{
    teardown();
}

void PersonGroupSelectionController::teardown()
{
    m_delegate = nullptr;
    m_context = nullptr;
    m_selected.clear();
    m_selectedList.clear();
    m_available.clear();
    m_availableValid = true;
    m_selectedListValid = true;
}

bool PersonGroupSelectionController::isChoosable(BaseObject *object) const
{
    return object && m_context && !object->isDeleted() && object->managedObjectContext() == m_context
           && object->isKindOfEntity(QStringLiteral("Person"));
}

const ObjectList &PersonGroupSelectionController::availablePersons() const
{
    if (!m_availableValid) {
        m_available.clear();
        if (m_context) {
            const ObjectList all = m_context->allPersonsInContext();
            // The minimum keeps the unsigned subtraction from wrapping around when more persons
            // are selected than the context still returns, as can happen after deletions.
            m_available.reserve(all.size() - std::min<size_t>(all.size(), m_selected.size()));
            for (BaseObject *person : all)
                if (!m_selected.contains(person))
                    m_available.push_back(person);
        }
        m_availableValid = true;
    }
    return m_available;
}

const ObjectList &PersonGroupSelectionController::selectedPersons() const
{
    // Deselecting only shrinks the set and marks this list stale. The pass here drops the entries
    // that left the set and keeps the order of the others.
    if (!m_selectedListValid) {
        ObjectList kept;
        kept.reserve(m_selectedList.size());
        for (BaseObject *person : m_selectedList)
            if (m_selected.contains(person))
                kept.push_back(person);
        m_selectedList = std::move(kept);
        m_selectedListValid = true;
    }
    return m_selectedList;
}

void PersonGroupSelectionController::setSelectedPersonsTo(const ObjectList &persons)
{
    QSet<BaseObject *> chosen;
    ObjectList list;
    chosen.reserve(qsizetype(persons.size()));
    for (BaseObject *person : persons)
        if (isChoosable(person) && !chosen.contains(person)) {
            chosen.insert(person);
            list.push_back(person);
        }
    // Sets compare without order: the same persons in another order count as no change, and the
    // earlier order stays.
    if (chosen == m_selected)
        return;
    m_selected = std::move(chosen);
    m_selectedList = std::move(list);
    m_selectedListValid = true;
    invalidateAndReport(true, true);
}

void PersonGroupSelectionController::selectPersons(const ObjectList &persons)
{
    bool changed = false;
    for (BaseObject *person : persons)
        if (isChoosable(person) && !m_selected.contains(person)) {
            m_selected.insert(person);
            selectedPersons(); // keeps the order list compact before appending
            m_selectedList.push_back(person);
            changed = true;
        }
    if (changed)
        invalidateAndReport(true, true);
}

void PersonGroupSelectionController::deselectPersons(const ObjectList &persons)
{
    bool changed = false;
    // No isChoosable() here, so a person deleted since can still be taken out of the selection.
    for (BaseObject *person : persons)
        if (person && m_selected.remove(person))
            changed = true;
    if (!changed)
        return;
    m_selectedListValid = false;
    invalidateAndReport(true, true);
}

void PersonGroupSelectionController::invalidateAndReport(bool available, bool selected)
{
    if (available)
        m_availableValid = false;
    if (!m_delegate)
        return;
    // The delegate may tear the controller down from inside a report.
    PersonGroupSelectionControllerDelegateProtocol *delegate = m_delegate;
    if (available)
        delegate->availablePersonsDidChange(this);
    // The member is read again because teardown() within the first report clears it; the second
    // report is then dropped.
    if (selected && m_delegate)
        m_delegate->selectedPersonsDidChange(this);
}
