#pragma once

#include <QImage>
#include <QJsonObject>
#include <QSize>
#include <QString>
#include <QStringList>

class Person;

// Between the service's GEDCOM X persons and the local model: names, gender, birth and death.
namespace FamilySearchDataConverter {

struct PersonSummary
{
    QString familySearchID;
    QString givenName;
    QString surname;
    int gender = 2; // Person::UnknownGender
    QString birthDate;
    QString birthPlace;
    QString deathDate;
    QString deathPlace;
};

PersonSummary summaryFromGedcomX(const QJsonObject &person);
// Fills a local person (its FamilySearch ID included).
void applyToLocalPerson(const PersonSummary &summary, Person *person);
// The terms of a search for persons like the summary ("givenName:Anna", "surname:\"van Berg\""),
// empty when it names nothing to search by.
QStringList searchTermsForSummary(const PersonSummary &summary);
// The GEDCOM X of a local person, for uploads and comparisons.
QJsonObject gedcomXFromLocalPerson(const Person *person);

// Temple ordinances (FamilySearchOrdinance types and statuses): names, states, tool tips and
// icons. The assignee is FamilySearchOrdinance's UserAssignee, ChurchAssignee or another's ID.
QString localizedOrdinanceTypeStringForType(quint32 type, bool omittingLDSPrefix);
QString localizedHumanReadableLDSOrdinanceStatusForStatus(quint32 status, const QString &assignee);
QString tooltipForOrdinanceType(quint32 type, quint32 status, const QString &assignee);
// The icon of an ordinance (type 0 baptism ... 5 sealing to spouse) in a status: a rounded
// plate in the status's colour with the ordinance's letters, ringed when someone holds the
// ordinance (an assignee); empty for a size beyond 1024 points. Main thread (it draws text).
QImage platformStatusIconForOrdinanceOfType(quint32 type, quint32 status, const QString &assignee, const QSize &size);

} // namespace FamilySearchDataConverter
