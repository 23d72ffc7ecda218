#pragma once

#include <QString>

#include <vector>

class LocalizationManager;
class Person;

// One link of a path: to a parent, a child or a partner of the previous person.
struct RelationshipStep
{
    enum Kind { ToParent, ToChild, ToPartner };
    Kind kind = ToParent;
    Person *person = nullptr; // the person the step reaches
};

// How a person is related to a start person: the links from the start and the name of the
// relationship (the end person seen from the start: "father", "first cousin once removed").
struct RelationshipPath
{
    Person *start = nullptr;
    std::vector<RelationshipStep> steps;
    QString kinshipName;
    Person *end() const { return steps.empty() ? start : steps.back().person; }
};

// A relative of a person found by the kinship walk: the generations up to the nearest common
// ancestor and down from it, or a relation by marriage.
struct KinshipRelative
{
    enum Kind { Blood, ByMarriage };
    Person *person = nullptr;
    Kind kind = Blood;
    int up = 0;
    int down = 0;
    bool half = false;
    QString kinshipName;
};

// Finds how persons are related and names the relationships in a report language. It is the
// one place that names relationships.
class RelationshipPathFinder
{
public:
    static constexpr int MaximumPaths = 100;
    // How far up and down a blood relation is looked for behind a relation by marriage.
    static constexpr int MaximumBloodGenerations = 30;

    // The shortest paths between two persons over parent, child and (unless blood lines only)
    // partner links, at most maximumPaths of them; none for the same person or unrelated ones.
    static std::vector<RelationshipPath> pathsBetween(Person *start, Person *target,
                                                      bool bloodlinesOnly,
                                                      const LocalizationManager *manager,
                                                      int maximumPaths = MaximumPaths);

    // Every relative of a person by blood within the generations up and down, each once with
    // the nearest relationship, followed by the relatives by marriage (partners, their parents,
    // siblings and children, and the partners of children, siblings, parents, uncles and aunts).
    static std::vector<KinshipRelative> relativesOfPerson(Person *person, int generations,
                                                          const LocalizationManager *manager);

    // The name of a relationship by blood: generations up to the common ancestor and down from
    // it, the relative's gender, and whether only one parent is shared (siblings).
    static QString kinshipNameForGenerations(int up, int down, int gender, bool half,
                                             const LocalizationManager *manager);
    static QString kinshipNameForPath(const RelationshipPath &path,
                                      const LocalizationManager *manager);
};
