#pragma once

#include "FamilySearchBaseHandler.h"
#include "InfoBadgesDescription.h"

#include <QList>

#include <memory>

class Person;

// How many of the database's persons are linked to FamilySearch: linked, linked by the
// automatic assignment of good matches, and not linked, each a badge with its persons.
class FamilySearchStatisticsHandler : public FamilySearchBaseHandler
{
    Q_OBJECT
public:
    explicit FamilySearchStatisticsHandler(FamilySearchDocumentManager *documentManager);

    void start() override;
    std::shared_ptr<InfoBadgesDescription> infoBadgesDescriptionToDisplay() const { return m_badges; }
    QList<Person *> matchedPersonsToDisplay() const { return m_matched; }
    QList<Person *> autoMatchedPersonsToDisplay() const { return m_autoMatched; }
    QList<Person *> unmatchedPersonsToDisplay() const { return m_unmatched; }

private:
    std::shared_ptr<InfoBadgesDescription> m_badges;
    QList<Person *> m_matched;
    QList<Person *> m_autoMatched;
    QList<Person *> m_unmatched;
};
