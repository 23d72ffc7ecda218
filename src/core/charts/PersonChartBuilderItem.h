#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>

class BaseObject;
class Person;

// What a chart needs of one person, copied on the main thread so that the layout can run on a
// worker without touching the model: names, dates, places, sex, thumbnail key and the indexes
// of the families the person belongs to.
struct PersonChartBuilderItem
{
    QString uniqueID;
    QString fullName;
    QString birthDate;
    QString birthPlace;
    QString deathDate;
    QString deathPlace;
    QString thumbnailKey;
    QImage photo; // gathered only when the chart shows photos
    int gender = 2;
    bool deceased = false; // the person has a death event
    QVector<int> parentFamilies; // families with this person as a child
    QVector<int> ownFamilies;    // families with this person as a partner

    // The person's names, dates, places and sex (no families).
    static PersonChartBuilderItem fromPerson(const Person *person);
};

struct PersonChartBuilderFamily
{
    int man = -1;
    int woman = -1;
    QVector<int> children;
    bool divorced = false; // the family has a divorce event
};

// The plain data of one build: the persons around a root person, up to a number of
// generations of ancestors and of descendants (with their partners), and their families.
struct PersonChartBuilderSnapshot
{
    QVector<PersonChartBuilderItem> persons;
    QVector<PersonChartBuilderFamily> families;
    int rootPerson = -1;

    // Walks from root up to ancestorGenerations and down to descendantGenerations (negative:
    // no limit). Each person and family is copied once however often it is reached. With
    // siblings, the other children of the root's parent families come too, with their partners.
    static PersonChartBuilderSnapshot gather(Person *root, int ancestorGenerations,
                                             int descendantGenerations, bool siblings = false);
};
