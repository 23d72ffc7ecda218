/*
 * Translates between GEDCOM X fact types and the tree's own type identifiers by searching one
 * table in both directions. The table is needed because the names differ in places: BatMitzvah
 * pairs with _PersonEvent_BasMitzvah, and Property with _PersonFact_Possessions. Whether a type is
 * an event is not read from the table but from the standard type descriptions.
 */
#include "FamilySearchFactTypes.h"

#include "core/model/StandardConclusionTypes.h"

namespace {

const QString GedcomX = QStringLiteral("http://gedcomx.org/");

// Birth and death are compared as vital facts, yet a second birth or death is one fact more.
const std::vector<FamilySearchFactTypes::Mapping> kMappings = {
    {"Birth", "_PersonEvent_Birth"},
    {"Death", "_PersonEvent_Death"},
    {"Christening", "_PersonEvent_Christening"},
    {"Baptism", "_PersonEvent_Baptism"},
    {"Burial", "_PersonEvent_Burial"},
    {"Cremation", "_PersonEvent_Cremation"},
    {"Adoption", "_PersonEvent_Adoption"},
    {"BarMitzvah", "_PersonEvent_BarMitzvah"},
    {"BatMitzvah", "_PersonEvent_BasMitzvah"},
    {"Blessing", "_PersonEvent_Blessing"},
    {"AdultChristening", "_PersonEvent_AdultChristening"},
    {"Confirmation", "_PersonEvent_Confirmation"},
    {"FirstCommunion", "_PersonEvent_FirstCommunion"},
    {"Ordination", "_PersonEvent_Ordination"},
    {"Naturalization", "_PersonEvent_Naturalization"},
    {"Emigration", "_PersonEvent_Emigration"},
    {"Immigration", "_PersonEvent_Immigration"},
    {"Census", "_PersonEvent_Census"},
    {"Probate", "_PersonEvent_Probate"},
    {"Will", "_PersonEvent_Will"},
    {"Graduation", "_PersonEvent_Graduation"},
    {"Retirement", "_PersonEvent_Retirement"},
    {"Residence", "_PersonEvent_Residence"},
    {"Caste", "_PersonFact_Caste"},
    {"PhysicalDescription", "_PersonFact_PhysicalDescription"},
    {"Education", "_PersonFact_Education"},
    {"NationalId", "_PersonFact_NationalID"},
    {"Nationality", "_PersonFact_Nationality"},
    {"NumberOfChildren", "_PersonFact_NumberOfChildren"},
    {"NumberOfMarriages", "_PersonFact_NumberOfMarriages"},
    {"Occupation", "_PersonFact_Occupation"},
    {"Property", "_PersonFact_Possessions"},
    {"Religion", "_PersonFact_Religion"},
    {"TitleOfNobility", "_PersonFact_Title"},
};

} // namespace

namespace FamilySearchFactTypes {

const std::vector<Mapping> &all()
{
    return kMappings;
}

// With the prefix cut off, "Burial" is left and its row gives "_PersonEvent_Burial". The
// comparison is case-sensitive.
QString localTypeIdentifierForGedcomXType(const QString &gedcomXType)
{
    if (!gedcomXType.startsWith(GedcomX))
        return {};
    // The view borrows the characters of gedcomXType and copies nothing, so it must not outlive
    // the argument.
    const QStringView name = QStringView(gedcomXType).mid(GedcomX.size());
    for (const Mapping &mapping : kMappings)
        if (name == QLatin1String(mapping.gedcomXType))
            return QLatin1String(mapping.localTypeIdentifier);
    // A type with the right prefix but no row ends here, as does the bare prefix, whose empty name
    // matches no row.
    return {};
}

QString gedcomXTypeForLocalTypeIdentifier(const QString &localTypeIdentifier)
{
    // The first matching row wins, so a second row with the same identifier would never be reached
    // from this side.
    for (const Mapping &mapping : kMappings)
        if (localTypeIdentifier == QLatin1String(mapping.localTypeIdentifier))
            return GedcomX + QLatin1String(mapping.gedcomXType);
    return {};
}

bool localTypeIsEvent(const QString &localTypeIdentifier)
{
    // The lookup covers types without a row in the table too. An identifier with no description
    // gives false, so false alone does not prove that the type is a fact.
    const StandardConclusionTypeDescription *description = StandardConclusionTypes::descriptionForIdentifier(localTypeIdentifier);
    return description && QLatin1String(description->entityName) == QLatin1String("ConclusionPersonEventType");
}

} // namespace FamilySearchFactTypes
