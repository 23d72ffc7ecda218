#pragma once

#include <QString>
#include <QStringList>

class LocalizationManager;
class Person;

// A person's life as prose in a report language: birth, parents, partners and children,
// occupations, residences, death and burial, one paragraph each. The sentences come from
// templates of the language; the person's data only ever fills their places.
class NarrativeReportGenerator
{
public:
    explicit NarrativeReportGenerator(const LocalizationManager *manager);

    QStringList paragraphsForPerson(const Person *person) const;
    // The paragraphs as one text, separated by empty lines.
    QString narrativeTextForPerson(const Person *person) const;

private:
    QString text(const QString &key) const;
    // " on 12 MAR 1890" or " in 1890" for a date text; empty for none.
    QString datePart(const QString &date) const;
    QString placePart(const QString &place) const;
    QString listOfNames(const QStringList &names) const;

    const LocalizationManager *m_manager;
};
