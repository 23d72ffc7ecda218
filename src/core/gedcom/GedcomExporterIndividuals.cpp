/*
 * Builds the INDI record of one person as a tree of nodes. Two separate checks steer it: hidden()
 * replaces the names with a placeholder, and detailsHidden() leaves out events, facts,
 * associations and the shared details. Sex and the links to families are written in either case. A
 * pedigree is stored as a fact but written below a family link, so the facts loop passes over it
 * and a later step picks it up.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/model/ConclusionType.h"
#include "core/model/Person.h"

#include <algorithm>

using namespace GedcomExportSupport;

namespace {

// Gives the lower-case words for a kind of name; kinds without a case of their own become "other".
// In 7.0 these words serve as the PHRASE for kinds that the enumeration there lacks.
QString typeName551(int type)
{
    switch (type) {
    case GedcomImporter::MaidenName: return QStringLiteral("maiden");
    case GedcomImporter::MarriedName: return QStringLiteral("married");
    case GedcomImporter::NameVariation: return QStringLiteral("aka");
    case GedcomImporter::ReligiousName: return QStringLiteral("religious");
    case GedcomImporter::ArtistsName: return QStringLiteral("professional");
    case GedcomImporter::Nickname: return QStringLiteral("nickname");
    case GedcomImporter::AdoptiveName: return QStringLiteral("adoptive");
    case GedcomImporter::FormalName: return QStringLiteral("formal");
    case GedcomImporter::TitleName: return QStringLiteral("title");
    case GedcomImporter::FamilyName: return QStringLiteral("family");
    case GedcomImporter::DoubleBarrelledName: return QStringLiteral("double-barrelled");
    default: return QStringLiteral("other");
    }
}

} // namespace

GedcomNode GedcomExporter::personRecord(Person *person)
{
    GedcomNode r;
    r.tag = QStringLiteral("INDI");
    r.xref = m_personXrefs.value(person);
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const bool privateHidden = hidden(person);
    const bool detailsOff = detailsHidden(person);

    if (privateHidden) {
        add(r, QStringLiteral("NAME"), QStringLiteral("Private //"));
    } else {
        // Joining with an empty middle name leaves a trailing space, which simplified() removes.
        const QString given = QStringList{person->firstName(), person->nameMiddle()}
                                  .join(u' ').simplified();
        // Slashes mark the surname: in any other part they would make a second one.
        const auto noSlash = [](QString text) { return text.remove(u'/').simplified(); };
        QString value = noSlash(given);
        if (!person->namePrefix().isEmpty())
            value = noSlash(person->namePrefix()) + u' ' + value;
        // The surname goes between slashes even when empty, and trimming drops the leading space
        // left by an empty given name. With prefix "Dr.", given "Anna Maria", surname "O/Neil" and
        // suffix "Jr." the value is "Dr. Anna Maria /ONeil/ Jr.", while SURN below keeps the
        // surname as stored.
        value = (value + QStringLiteral(" /") + noSlash(person->lastName()) + u'/').trimmed();
        if (!person->nameSuffix().isEmpty())
            value += u' ' + noSlash(person->nameSuffix());
        GedcomNode &name = add(r, QStringLiteral("NAME"), value);
        addIfSet(name, QStringLiteral("NPFX"), person->namePrefix());
        addIfSet(name, QStringLiteral("GIVN"), given);
        addIfSet(name, QStringLiteral("_MIDN"), person->nameMiddle());
        addIfSet(name, QStringLiteral("SURN"), person->lastName());
        addIfSet(name, QStringLiteral("NSFX"), person->nameSuffix());
        // Nicknames become NICK lines below the main NAME; the next loop skips them, so they get
        // no NAME of their own.
        for (BaseObject *n : person->additionalNames())
            if (n->value(QStringLiteral("type")).toInt() == GedcomImporter::Nickname && !hidden(n))
                addIfSet(name, QStringLiteral("NICK"), str(n, "name"));
        for (BaseObject *n : person->additionalNames()) {
            const int type = n->value(QStringLiteral("type")).toInt();
            if (type == GedcomImporter::Nickname || hidden(n))
                continue;
            QString first = str(n, "firstName");
            QString last = str(n, "lastName");
            // A name stored only as one text is written as the given part with an empty surname:
            // "Anna Bell" becomes "Anna Bell //".
            if (first.isEmpty() && last.isEmpty())
                first = str(n, "name");
            GedcomNode &other = add(r, QStringLiteral("NAME"),
                                    (QString(first).remove(u'/') + QStringLiteral(" /")
                                     + QString(last).remove(u'/') + u'/').simplified());
            addIfSet(other, QStringLiteral("GIVN"), first);
            addIfSet(other, QStringLiteral("SURN"), last);
            // What the file said of the name besides (its kind in words of its own, surname
            // prefix, suffix), its notes and its citations.
            addNotes(other, n);
            addCitations(other, n);
            // Must come after addNotes, because a TYPE found here was put below the name by the
            // calls above, and a second one would contradict it.
            if (other.hasChild(u"TYPE") || type == GedcomImporter::OtherName) {
                // The kind as the file said it, or none said.
            } else if (v7) {
                // TYPE is an enumeration in 7.0, so only these four kinds map directly. A
                // religious name is written as OTHER with the PHRASE "religious".
                static const QHash<int, QString> enums = {
                    {GedcomImporter::MaidenName, "MAIDEN"}, {GedcomImporter::MarriedName, "MARRIED"},
                    {GedcomImporter::NameVariation, "AKA"}, {GedcomImporter::ArtistsName, "PROFESSIONAL"}};
                const QString e = enums.value(type);
                GedcomNode &t = add(other, QStringLiteral("TYPE"),
                                    e.isEmpty() ? QStringLiteral("OTHER") : e);
                if (e.isEmpty() && type != GedcomImporter::OtherName)
                    add(t, QStringLiteral("PHRASE"), typeName551(type)); // "other" says nothing
            } else {
                add(other, QStringLiteral("TYPE"), typeName551(type));
            }
        }
    }
    static const char *sexes[] = {"M", "F", "U", "X"};
    // Clamping keeps the index inside the four entries of sexes: -1 reads as 0 and 7 as 3.
    // Intersex is written as U before 7.0.
    const int gender = qBound(0, person->gender(), 3);
    add(r, QStringLiteral("SEX"),
        QString::fromLatin1(gender == Person::Intersex && !v7 ? "U" : sexes[gender]));

    if (!detailsOff) {
        ObjectList events = person->events();
        // Row order decides the sequence of events, and of facts below; a stable sort keeps equal
        // ids as they came.
        std::stable_sort(events.begin(), events.end(), [](BaseObject *a, BaseObject *b) {
            return a->rowID() < b->rowID();
        });
        for (BaseObject *e : events)
            if (!hidden(e))
                addEvent(r, e, false);
        ObjectList facts = person->facts();
        std::stable_sort(facts.begin(), facts.end(), [](BaseObject *a, BaseObject *b) {
            return a->rowID() < b->rowID();
        });
        static const QString referenceNumber = QStringLiteral("User Reference Number");
        for (BaseObject *f : facts) {
            // Pedigree facts are left for the PEDI line below FAMC.
            if (hidden(f) || str(f, "factDescription") == u"Pedigree")
                continue;
            const QString description = str(f, "factDescription");
            auto *type = static_cast<ConclusionType *>(f->toOne(QStringLiteral("conclusionType")));
            // Applies only to a fact with a value and with either no conclusion type or the
            // general FACT tag; others go to addEvent with their own type. The null test must come
            // before gedcomTag().
            if (description.startsWith(referenceNumber) && !str(f, "value").isEmpty()
                && (!type || type->gedcomTag() == u"FACT")) {
                // The user's own reference number of the person, as the file had it.
                GedcomNode &refn = add(r, QStringLiteral("REFN"), str(f, "value"));
                // Text after the colon and space is the kind of number: "User Reference Number:
                // Parish" gives TYPE "Parish", as mid() skips the 21 characters of the label and
                // two more.
                if (description.startsWith(referenceNumber + QStringLiteral(": ")))
                    add(refn, QStringLiteral("TYPE"), description.mid(referenceNumber.size() + 2));
                continue;
            }
            addEvent(r, f, true);
        }
        for (BaseObject *a : person->associateRelations()) {
            const QString x = m_personXrefs.value(a->toOne(QStringLiteral("associatePerson")));
            // An associate without an xref has no record to point to, so the relation is left out.
            if (x.isEmpty() || hidden(a))
                continue;
            const QString rel = str(a, "relationDescription");
            if (rel == u"Alias") {
                // Another record of the same person.
                add(r, QStringLiteral("ALIA"), x, true);
                continue;
            }
            GedcomNode &asso = add(r, QStringLiteral("ASSO"), x, true);
            if (v7) {
                // ROLE takes a fixed set of values in 7.0, so the free wording goes into PHRASE
                // below OTHER. Earlier versions take free text in RELA, which must not be missing,
                // hence the "Associate" fallback.
                GedcomNode &role = add(asso, QStringLiteral("ROLE"), QStringLiteral("OTHER"));
                addIfSet(role, QStringLiteral("PHRASE"), rel);
            } else {
                add(asso, QStringLiteral("RELA"), rel.isEmpty() ? QStringLiteral("Associate") : rel);
            }
            addCommon(asso, a);
        }
    }
    QString pedigree;
    // When several Pedigree facts exist, the value of the last one counts.
    for (BaseObject *f : person->facts())
        if (str(f, "factDescription") == u"Pedigree")
            pedigree = str(f, "value");
    // A pedigree kept below the link it was given for goes back there, and not to the first.
    if (!pedigree.isEmpty() && !detailsOff && m_exportNotes)
        for (BaseObject *note : person->notes())
            if (GedcomNode kept; GedcomKeptStructure::structureOfNote(note, &kept)
                                 && kept.tag == u"FAMC" && kept.hasChild(u"PEDI"))
                pedigree.clear();
    bool firstChildFamily = true;
    for (BaseObject *f : person->familiesWithPersonAsChild()) {
        const QString x = m_familyXrefs.value(f);
        if (x.isEmpty())
            continue;
        GedcomNode &famc = add(r, QStringLiteral("FAMC"), x, true);
        if (firstChildFamily && !pedigree.isEmpty())
            add(famc, QStringLiteral("PEDI"), v7 ? pedigree.toUpper() : pedigree);
        // Reached only for a family that was linked. If the first family has no xref, the second
        // one still receives the PEDI line.
        firstChildFamily = false;
    }
    for (BaseObject *f : person->familiesWithPersonAsParent()) {
        const QString x = m_familyXrefs.value(f);
        if (!x.isEmpty())
            add(r, QStringLiteral("FAMS"), x, true);
    }
    if (!detailsOff)
        addCommon(r, person);
    // Runs for each person, unlike the shared details above; the flag tells it whether details are
    // being written.
    addRecordEnd(r, person, !detailsOff);
    // The mark is for private people written openly; with m_hidePrivate set it is not added. 7.0
    // spells the value in capitals.
    if (person->isPrivate() && !m_hidePrivate)
        add(r, QStringLiteral("RESN"), v7 ? QStringLiteral("PRIVACY") : QStringLiteral("privacy"));
    return r;
}
