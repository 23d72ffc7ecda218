#pragma once

#include "FamilySearchCompareTableDescription.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class Person;

// One relative of a compared person.
struct FamilySearchComparedRelative
{
    QString name;
    QString lifespan;
    QString familySearchID;
    int gender = 2;
    Person *localPerson = nullptr; // on the tree's side
};

// One side of a comparison, read from the tree or from the service's GEDCOM X.
struct FamilySearchComparedPerson
{
    bool isPresent = false;
    QString familySearchID;
    QString givenName;
    QString surname;
    int gender = 2;
    QString birthDate;
    QString birthPlace;
    QString deathDate;
    QString deathPlace;
    // Other facts and events, in their order. A type known on both sides carries both its
    // names (FamilySearchFactTypes); facts pair up across the sides by pairingKey().
    struct Fact
    {
        QString kind; // the heading
        QString value;
        QString date;
        QString place;
        QString localTypeIdentifier; // "_PersonFact_Occupation", empty without a counterpart in the tree
        QString gedcomXType;         // "http://gedcomx.org/Occupation", empty without one on the service
        QString familySearchFactID;  // the service's fact
        QString localObjectID;       // the tree's event or fact (uniqueID)

        bool isMapped() const { return !localTypeIdentifier.isEmpty() && !gedcomXType.isEmpty(); }
        QString pairingKey() const { return isMapped() ? localTypeIdentifier : QStringLiteral("kind:") + kind.toLower(); }
    };
    QList<Fact> otherFacts;
    QList<FamilySearchComparedRelative> parents;
    QList<FamilySearchComparedRelative> partners;
    QList<FamilySearchComparedRelative> children;
    QStringList sources;

    QString fullName() const { return (givenName + QLatin1Char(' ') + surname).trimmed(); }

    static FamilySearchComparedPerson fromLocalPerson(const Person *person);
    // The person of a families answer (its "persons" hold the person first, then relatives).
    static FamilySearchComparedPerson fromGedcomX(const QJsonObject &person, const QJsonObject &families);
};

// Builds the rows of a comparison of two persons into one description that it keeps: rows and
// values that stay keep their objects (their identifiers name the group and the value, never a
// position), so the compare table reuses every view that still has a counterpart.
class FamilySearchCompareTableBuilder
{
public:
    // Which value a row compares, for the decorator that adds actions.
    enum Field { NameField, GenderField, BirthField, DeathField, FactField, ParentField, PartnerField, ChildField,
                 SourceField };
    struct Pair
    {
        Field field;
        int leftIndex = -1; // into the side's list (facts, relatives, sources), -1 when absent
        int rightIndex = -1;
    };
    using Decorator = std::function<void(const Pair &pair, FamilySearchCompareTableSideBySideRowDescription *row,
                                         FamilySearchCompareTableBaseCellDescription *left,
                                         FamilySearchCompareTableBaseCellDescription *right)>;

    FamilySearchCompareTableBuilder();

    FamilySearchCompareTableDescriptionPtr description() const { return m_description; }
    // Rebuilds the rows for the two sides. The decorator adds the actions of each row.
    void build(const FamilySearchComparedPerson &left, const FamilySearchComparedPerson &right,
               const Decorator &decorator);
    // Empties the rows (kept objects are dropped).
    void clear();

    // The row or value of that identifier, made the first time and reused afterwards.
    std::shared_ptr<FamilySearchCompareTableGroupRowDescription> groupRow(const QString &identifier);
    std::shared_ptr<FamilySearchCompareTableSideBySideRowDescription> sideBySideRow(const QString &identifier);
    FamilySearchCompareTableBaseCellDescriptionPtr cell(const QString &identifier);

    // Equal texts, ignoring case and surrounding or doubled spaces.
    static bool sameText(const QString &a, const QString &b);

private:
    void addGroup(const QString &identifier, int level, const QString &title);
    void addPair(const QString &identifier, const Pair &pair, const QString &leftMain, const QString &leftSub,
                 const QString &rightMain, const QString &rightSub, const Decorator &decorator,
                 bool leftPresent, bool rightPresent);
    void addRelatives(const QString &group, Field field, const QList<FamilySearchComparedRelative> &left,
                      const QList<FamilySearchComparedRelative> &right, const Decorator &decorator);
    FamilySearchCompareTableBaseCellDescriptionPtr resetCell(const QString &identifier);

    FamilySearchCompareTableDescriptionPtr m_description;
    QHash<QString, FamilySearchCompareTableBaseRowDescriptionPtr> m_rowsByIdentifier;
    QHash<QString, FamilySearchCompareTableBaseCellDescriptionPtr> m_cellsByIdentifier;
    QList<FamilySearchCompareTableBaseRowDescriptionPtr> m_building;
    QSet<QString> m_usedCells;
};
