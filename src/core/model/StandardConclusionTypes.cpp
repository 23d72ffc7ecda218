/*
 * Holds the fixed table of standard conclusion types and searches it by GEDCOM tag or by
 * identifier. Both searches walk the rows from the top and stop at the first match. A tag search
 * needs the entity as well, and the identifier it finds can be passed on to
 * descriptionForIdentifier. The table is not changed after it is built, so callers share it by
 * reference or pointer.
 */
#include "StandardConclusionTypes.h"

#include <QHash>

namespace {

// The tag search compares these names exactly, so a change here also changes which entityName
// arguments find a row.
const char *const PE = "ConclusionPersonEventType";
const char *const FE = "ConclusionFamilyEventType";
const char *const PF = "ConclusionPersonFactType";
const char *const AR = "ConclusionAssociateRelationType";
const char *const TP = "ConclusionToDoPriorityType";
const char *const TS = "ConclusionToDoStatusType";
const char *const TT = "ConclusionToDoTypeType";

// Tags repeat across entities: CENS and EVEN each stand under both PE and FE, which is why a tag
// alone doesn't settle the type. Identifiers occur once each and serve as lookup keys;
// SyntheticTreeGenerator asks for some by literal text, such as "_PersonEvent_Birth", so renaming
// one means changing it there too. Entity names, identifiers and tags have to stay within Latin-1,
// because the searches read them that way.
const std::vector<StandardConclusionTypeDescription> kTypes = {
    {PE, "_PersonEvent_Birth", "BIRT", "Birth"},
    {PE, "_PersonEvent_Christening", "CHR", "Christening"},
    {PE, "_PersonEvent_Baptism", "BAPM", "Baptism"},
    {PE, "_PersonEvent_Death", "DEAT", "Death"},
    {PE, "_PersonEvent_Burial", "BURI", "Burial"},
    {PE, "_PersonEvent_Cremation", "CREM", "Cremation"},
    {PE, "_PersonEvent_Adoption", "ADOP", "Adoption"},
    {PE, "_PersonEvent_BarMitzvah", "BARM", "Bar Mitzvah"},
    {PE, "_PersonEvent_BasMitzvah", "BASM", "Bas Mitzvah"},
    {PE, "_PersonEvent_Blessing", "BLES", "Blessing"},
    {PE, "_PersonEvent_AdultChristening", "CHRA", "Adult Christening"},
    {PE, "_PersonEvent_Confirmation", "CONF", "Confirmation"},
    {PE, "_PersonEvent_FirstCommunion", "FCOM", "First Communion"},
    {PE, "_PersonEvent_Ordination", "ORDN", "Ordination"},
    {PE, "_PersonEvent_Naturalization", "NATU", "Naturalization"},
    {PE, "_PersonEvent_Emigration", "EMIG", "Emigration"},
    {PE, "_PersonEvent_Immigration", "IMMI", "Immigration"},
    {PE, "_PersonEvent_Census", "CENS", "Census"},
    {PE, "_PersonEvent_Probate", "PROB", "Probate"},
    {PE, "_PersonEvent_Will", "WILL", "Will"},
    {PE, "_PersonEvent_Graduation", "GRAD", "Graduation"},
    {PE, "_PersonEvent_Retirement", "RETI", "Retirement"},
    {PE, "_PersonEvent_Residence", "RESI", "Residence"},
    {PE, "_PersonEvent_LDSBaptism", "BAPL", "LDS Baptism"},
    {PE, "_PersonEvent_LDSConfirmation", "CONL", "LDS Confirmation"},
    {PE, "_PersonEvent_LDSEndowment", "ENDL", "LDS Endowment"},
    {PE, "_PersonEvent_LDSSealingChild", "SLGC", "LDS Sealing to Parents"},
    {PE, "_PersonEvent_Other", "EVEN", "Other Event"},
    {FE, "_FamilyEvent_Marriage", "MARR", "Marriage"},
    {FE, "_FamilyEvent_Engagement", "ENGA", "Engagement"},
    {FE, "_FamilyEvent_MarriageBann", "MARB", "Marriage Bann"},
    {FE, "_FamilyEvent_MarriageContract", "MARC", "Marriage Contract"},
    {FE, "_FamilyEvent_MarriageLicense", "MARL", "Marriage License"},
    {FE, "_FamilyEvent_MarriageSettlement", "MARS", "Marriage Settlement"},
    {FE, "_FamilyEvent_Divorce", "DIV", "Divorce"},
    {FE, "_FamilyEvent_DivorceFiled", "DIVF", "Divorce Filed"},
    {FE, "_FamilyEvent_Annulment", "ANUL", "Annulment"},
    {FE, "_FamilyEvent_Census", "CENS", "Census"},
    {FE, "_FamilyEvent_LDSSealingSpouse", "SLGS", "LDS Sealing to Spouse"},
    {FE, "_FamilyEvent_Other", "EVEN", "Other Event"},
    {PF, "_PersonFact_Caste", "CAST", "Caste"},
    {PF, "_PersonFact_PhysicalDescription", "DSCR", "Physical Description"},
    {PF, "_PersonFact_Education", "EDUC", "Education"},
    {PF, "_PersonFact_NationalID", "IDNO", "National ID"},
    {PF, "_PersonFact_Nationality", "NATI", "Nationality"},
    {PF, "_PersonFact_NumberOfChildren", "NCHI", "Number of Children"},
    {PF, "_PersonFact_NumberOfMarriages", "NMR", "Number of Marriages"},
    {PF, "_PersonFact_Occupation", "OCCU", "Occupation"},
    {PF, "_PersonFact_Possessions", "PROP", "Possessions"},
    {PF, "_PersonFact_Religion", "RELI", "Religion"},
    {PF, "_PersonFact_SocialSecurityNumber", "SSN", "Social Security Number"},
    {PF, "_PersonFact_Title", "TITL", "Title"},
    {PF, "_PersonFact_Other", "FACT", "Other Fact"},
    {AR, "_AssociateRelation_Godparent", "", "Godparent"},
    {AR, "_AssociateRelation_Witness", "", "Witness"},
    {AR, "_AssociateRelation_Friend", "", "Friend"},
    {AR, "_AssociateRelation_Neighbor", "", "Neighbor"},
    {AR, "_AssociateRelation_Other", "", "Other Relation"},
    {TP, "_ToDoPriority_High", "", "High"},
    {TP, "_ToDoPriority_Medium", "", "Medium"},
    {TP, "_ToDoPriority_Low", "", "Low"},
    {TS, "_ToDoStatus_Open", "", "Open"},
    {TS, "_ToDoStatus_InProgress", "", "In Progress"},
    {TS, "_ToDoStatus_Done", "", "Done"},
    {TT, "_ToDoType_Research", "", "Research"},
    {TT, "_ToDoType_Correspondence", "", "Correspondence"},
    {TT, "_ToDoType_Visit", "", "Visit"},
    {TT, "_ToDoType_Other", "", "Other"},
};

} // namespace

// Hands out the table itself, not a copy, in the order of its rows.
const std::vector<StandardConclusionTypeDescription> &StandardConclusionTypes::all()
{
    return kTypes;
}

QString StandardConclusionTypes::identifierForGedcomTag(const QString &entityName,
                                                        const QString &tag)
{
    // Only the tag is folded to upper case, so "birt" finds BIRT, but the entity name must match
    // in case. "cens" with "ConclusionFamilyEventType" passes over the person row and answers
    // "_FamilyEvent_Census".
    const QString upper = tag.toUpper();
    for (const auto &t : kTypes) {
        if (entityName == QLatin1String(t.entityName) && upper == QLatin1String(t.gedcomTag))
            return QString::fromLatin1(t.identifier);
    }
    // A tag known only for another entity also ends here, such as MARR asked for with the person
    // event entity.
    return {};
}

// The match is case-sensitive. The pointer refers into kTypes, so it must not be deleted and stays
// valid while the program runs; an unknown identifier gives null, which callers have to check.
const StandardConclusionTypeDescription *StandardConclusionTypes::descriptionForIdentifier(
    const QString &identifier)
{
    for (const auto &t : kTypes) {
        if (identifier == QLatin1String(t.identifier))
            return &t;
    }
    return nullptr;
}
