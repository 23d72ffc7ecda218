/*
 * Changing either person or the bloodline setting rebuilds the whole path list through update(),
 * which drops the selection as well. Both delegates then hear that the paths changed and, when a
 * path had been selected, that the selection is now -1. Picking a path only moves the index and
 * leaves the list alone. Setters given the value they already hold return early, so they neither
 * search nor notify.
 */
#include "FindKinshipPathsController.h"

#include "core/model/Person.h"
#include "core/relations/RelationshipPathFinder.h"
#include "core/reports/LocalizationManager.h"

#include "platform/L10nCount.h"
#include "platform/L10n.h"

void FindKinshipPathsController::setFromPerson(Person *person)
{
    if (person == m_from)
        return;
    m_from = person;
    update();
}

void FindKinshipPathsController::setToPerson(Person *person)
{
    if (person == m_to)
        return;
    m_to = person;
    update();
}

void FindKinshipPathsController::setOnlyBloodlines(bool only)
{
    if (only == m_onlyBloodlines)
        return;
    m_onlyBloodlines = only;
    update();
}

void FindKinshipPathsController::setSelectedKinshipPath(int index)
{
    // An index outside the list deselects: with 3 paths, both 3 and -5 become -1.
    if (index < 0 || index >= int(m_paths.size()))
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    tellSelectedPath();
}

void FindKinshipPathsController::tellSelectedPath()
{
    for (FindKinshipPathsControllerDelegate *delegate : {m_delegate, m_configurationDelegate})
        if (delegate)
            delegate->findKinshipPathsControllerSelectedPath(this, m_selected);
}

void FindKinshipPathsController::tellUpdatedPaths()
{
    for (FindKinshipPathsControllerDelegate *delegate : {m_delegate, m_configurationDelegate})
        if (delegate)
            delegate->findKinshipPathsControllerUpdatedPaths(this);
}

const FoundKinshipPath *FindKinshipPathsController::selectedPath() const
{
    // The pointer leads into m_paths, so it is good only until the next update() clears that list.
    return m_selected >= 0 ? &m_paths[size_t(m_selected)] : nullptr;
}

void FindKinshipPathsController::reset()
{
    // Both persons go before the one update(), so listeners are told once; the bloodline setting
    // stays as it was.
    m_from = m_to = nullptr;
    update();
}

void FindKinshipPathsController::update()
{
    m_paths.clear();
    // Must be read before the next line overwrites m_selected, as it decides whether listeners
    // hear of a lost selection.
    const bool hadSelection = m_selected >= 0;
    m_selected = -1;
    if (m_from && m_to) {
        const LocalizationManager *language = LocalizationManager::localizationManagerForLocaleIdentifier(
            LocalizationManager::defaultLocalizationIdentifier());
        for (const RelationshipPath &path :
             RelationshipPathFinder::pathsBetween(m_from, m_to, m_onlyBloodlines, language, MaximumPaths)) {
            FoundKinshipPath found;
            found.kinshipName = path.kinshipName;
            found.description = L10n::coreCount(QStringLiteral("_VirtualTree_KinshipPathDescription"),
                                                qint64(path.steps.size()), QStringLiteral("CoreVirtualTree"))
                                    .arg(path.kinshipName)
                                    .arg(path.steps.size());
            // The start is not among the steps, so a path of 3 steps lists 4 persons.
            found.persons.push_back(path.start);
            for (const RelationshipStep &step : path.steps)
                found.persons.push_back(step.person);
            m_paths.push_back(std::move(found));
        }
    }
    tellUpdatedPaths();
    if (hadSelection)
        tellSelectedPath();
}
