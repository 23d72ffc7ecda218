#pragma once

#include "core/model/BaseObject.h"

#include <QString>
#include <QStringList>

#include <vector>

class Family;
class ManagedObjectContext;
class Person;

// One finding: what is implausible, the objects it concerns, and the check that found it.
struct PlausibilityResult
{
    QString localizedDescription;
    ObjectList affectedObjects;
    QString responsibleSubPlausibilityAnalyzerClassName;
};

// A check of the analyser: its identifier (the name of the sub-analyser), the key of its text
// in "CorePlausibility", and its threshold: the user default that holds it, the value used when
// that default is missing or out of bounds, and the bounds.
struct PlausibilityRule
{
    enum Subject { PersonSubject, FamilySubject };
    QString identifier;
    QString textKey;
    Subject subject = PersonSubject;
    QString thresholdDefaultsKey;
    int defaultThreshold = 0;
    int minimumThreshold = 0;
    int maximumThreshold = 0;
};

// Checks persons and families for dates that cannot be right: a death before the birth, an age
// above the maximum, a parent too young or too old at a child's birth, a child born after the
// mother's death or long after the father's, a marriage before a partner's birth or after a
// death, events before the birth and a burial before the death. It reads only.
class PlausibilityAnalyzer
{
public:
    explicit PlausibilityAnalyzer(ManagedObjectContext *context);

    // Persons and families; other objects are passed over.
    void setObjectsToAnalyze(const ObjectList &objects) { m_objects = objects; }
    const ObjectList &objectsToAnalyze() const { return m_objects; }
    std::vector<PlausibilityResult> analyze() const;

    // The checks the user chose to ignore for a person or a family (the names of their
    // sub-analysers); other objects keep none. Adding is one undoable change of the object.
    static QStringList excludedPlausibilityAnalyzerClassNames(const BaseObject *object);
    static void addPlausibilityAnalyzerClassNameToExclude(BaseObject *object, const QString &className);
    // One to-do per result, titled by its description and referring to its objects, made as
    // one undoable step; the new to-dos in the order of the results.
    static ObjectList createToDosFromPlausibilityResults(const std::vector<PlausibilityResult> &results,
                                                         ManagedObjectContext *context);

    static const std::vector<PlausibilityRule> &rules();
    static const PlausibilityRule *ruleForIdentifier(const QString &identifier);
    // The rule's threshold from the user defaults; the rule's default when the stored value is
    // missing, not a whole number or outside the rule's bounds.
    static int thresholdForRule(const PlausibilityRule &rule);
    // The rule's text in the current language.
    static QString titleOfRule(const PlausibilityRule &rule);

private:
    void analyzePerson(const Person *person, std::vector<PlausibilityResult> &results) const;
    void analyzeFamily(const Family *family, std::vector<PlausibilityResult> &results) const;

    ManagedObjectContext *m_context;
    ObjectList m_objects;
    // Thresholds read once per analyser.
    int m_maximumAge;
    int m_minimumParentAge;
    int m_maximumParentAge;
    int m_monthsAfterFatherDeath;
};
