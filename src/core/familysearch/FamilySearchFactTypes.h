#pragma once

#include <QString>

#include <vector>

// The fact types of the service's GEDCOM X ("http://gedcomx.org/Occupation") against the
// standard event and fact types of the tree ("_PersonFact_Occupation"), one to one. A type on
// either side that the table does not name has no counterpart: its values are compared but
// cannot be copied across.
namespace FamilySearchFactTypes {

struct Mapping
{
    const char *gedcomXType; // without the "http://gedcomx.org/" prefix
    const char *localTypeIdentifier;
};

const std::vector<Mapping> &all();

// "http://gedcomx.org/Burial" -> "_PersonEvent_Burial"; empty when the tree has no such type.
QString localTypeIdentifierForGedcomXType(const QString &gedcomXType);
// "_PersonFact_Occupation" -> "http://gedcomx.org/Occupation"; empty when the service has none.
QString gedcomXTypeForLocalTypeIdentifier(const QString &localTypeIdentifier);
// Whether the tree keeps values of the type as events (date and place) rather than facts.
bool localTypeIsEvent(const QString &localTypeIdentifier);

} // namespace FamilySearchFactTypes
