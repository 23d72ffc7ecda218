#include "core/gedcom/GedcomImporter.h"

#include "core/gedcom/GedcomImportSupport.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

using Kind = GedcomIssue::Kind;
using namespace GedcomImportSupport;

namespace {

const QString UserReferenceNumber = QStringLiteral("User Reference Number");

int additionalNameTypeFor(QString type)
{
    type = type.trimmed().toLower();
    static const QHash<QString, int> table = {
        {QStringLiteral("maiden"), GedcomImporter::MaidenName},
        {QStringLiteral("birth"), GedcomImporter::MaidenName},
        {QStringLiteral("married"), GedcomImporter::MarriedName},
        {QStringLiteral("aka"), GedcomImporter::NameVariation},
        {QStringLiteral("also known as"), GedcomImporter::NameVariation},
        {QStringLiteral("variation"), GedcomImporter::NameVariation},
        {QStringLiteral("immigrant"), GedcomImporter::NameVariation},
        {QStringLiteral("religious"), GedcomImporter::ReligiousName},
        {QStringLiteral("professional"), GedcomImporter::ArtistsName},
        {QStringLiteral("artist"), GedcomImporter::ArtistsName},
        {QStringLiteral("nickname"), GedcomImporter::Nickname},
        {QStringLiteral("adoptive"), GedcomImporter::AdoptiveName},
        {QStringLiteral("formal"), GedcomImporter::FormalName},
        {QStringLiteral("title"), GedcomImporter::TitleName},
        {QStringLiteral("family"), GedcomImporter::FamilyName},
        {QStringLiteral("double-barrelled"), GedcomImporter::DoubleBarrelledName},
        {QStringLiteral("other"), GedcomImporter::OtherName},
    };
    return table.value(type, GedcomImporter::OtherName);
}

// Whether the text is the name of a kind of name as written back ("maiden", "aka").
bool isNameTypeName(const QString &type)
{
    static const QSet<QString> names = {"maiden", "married", "aka", "religious", "professional",
                                        "nickname", "adoptive", "formal", "title", "family",
                                        "double-barrelled", "other", ""};
    return names.contains(type.trimmed().toLower());
}

// An enumeration (NAME.TYPE, FAMC.PEDI) in one form for both versions: the 7.0 value where
// the text is one (or an extension's value), else OTHER with the text as its phrase.
GedcomNode canonicalEnumeration(const GedcomNode &node, const QSet<QString> &values)
{
    GedcomNode out = node;
    const QString upper = node.value.trimmed().toUpper();
    if (values.contains(upper)) {
        out.value = upper;
    } else if (!node.value.trimmed().isEmpty() && !upper.startsWith(u'_')) {
        out.value = QStringLiteral("OTHER");
        out.children.erase(std::remove_if(out.children.begin(), out.children.end(),
                                          [](const GedcomNode &c) {
                                              return c.tag == u"PHRASE"_tag;
                                          }),
                           out.children.end());
        GedcomNode phrase;
        phrase.tag = QStringLiteral("PHRASE");
        phrase.value = node.value.trimmed();
        phrase.lineNumber = node.lineNumber;
        out.children.insert(out.children.begin(), std::move(phrase));
    }
    return out;
}

QString associateTypeFor(const QString &relation)
{
    const QString r = relation.toLower();
    if (r.contains(u"godparent") || r.contains(u"godfather") || r.contains(u"godmother"))
        return QStringLiteral("_AssociateRelation_Godparent");
    if (r.contains(u"witness"))
        return QStringLiteral("_AssociateRelation_Witness");
    if (r.contains(u"friend"))
        return QStringLiteral("_AssociateRelation_Friend");
    if (r.contains(u"neighbo"))
        return QStringLiteral("_AssociateRelation_Neighbor");
    return QStringLiteral("_AssociateRelation_Other");
}

} // namespace

void GedcomImporter::importPerson(const GedcomNode &record)
{
    auto *person = static_cast<Person *>(defineRecord(record, QStringLiteral("Person")));
    ++m_statistics.persons;
    m_anyDataImported = true;
    const QString context = QStringLiteral("INDI");
    bool primaryName = true;
    for (const GedcomNode &child : record.children) {
        const QString &tag = child.tag;
        if (tag == u"NAME"_tag) {
            importName(person, child, primaryName);
            primaryName = false;
        } else if (tag == u"SEX"_tag) {
            const QString s = child.value.trimmed().toUpper();
            person->setGender(s == u"M"_tag   ? Person::Male
                              : s == u"F"_tag ? Person::Female
                              : s == u"X"_tag ? Person::Intersex
                                          : Person::UnknownGender);
            // Its citations and notes are kept below it.
            std::vector<const GedcomNode *> below;
            for (const GedcomNode &sub : child.children)
                below.push_back(&sub);
            if (!below.empty())
                keepAllBelow(person, context + QStringLiteral(".SEX"), below, {&child});
        } else if ((tag == u"FAMC"_tag || tag == u"FAMS"_tag || tag == u"ALIA"_tag)
                   && child.valueIsPointer && child.value == u"VOID"_tag) {
            // A link to no record (7.0) says something of its own (a foster family not in
            // the file): kept whole and written back.
            keepUnparsed(person, context, child, false);
        } else if (tag == u"FAMC"_tag) {
            if (child.valueIsPointer)
                m_childLinks.push_back({person, child.value, child.lineNumber, 0,
                                        child.childValue(u"PEDI").trimmed().toLower()});
            // The pedigree is a fact of the person and is kept below its link as well, which
            // says to which family it is.
            static const QSet<QString> pedigrees = {"ADOPTED", "BIRTH", "FOSTER", "SEALING",
                                                    "OTHER"};
            std::vector<GedcomNode> pedigree;
            std::vector<const GedcomNode *> below;
            pedigree.reserve(child.children.size());
            for (const GedcomNode &sub : child.children) {
                if (sub.tag == u"PEDI"_tag)
                    below.push_back(&pedigree.emplace_back(canonicalEnumeration(sub, pedigrees)));
                else
                    below.push_back(&sub);
            }
            if (!below.empty())
                keepAllBelow(person, context + QStringLiteral(".FAMC"), below, {&child});
        } else if (tag == u"FAMS"_tag) {
            if (child.valueIsPointer)
                m_spouseLinks.push_back({person, child.value, child.lineNumber, 0, QString()});
            for (const GedcomNode &sub : child.children)
                keepBelow(person, context + QStringLiteral(".FAMS"), sub, {&child});
        } else if (tag == u"ASSO"_tag) {
            Person *other = personForPointer(child);
            if (!other) {
                keepUnparsed(person, context, child, false);
                continue;
            }
            QString relation = child.childValue(u"RELA");
            if (const GedcomNode *role = child.child(u"ROLE"))
                relation = role->childValue(u"PHRASE").isEmpty() ? role->value
                                                                  : role->childValue(u"PHRASE");
            BaseObject *rel = addAssociate(person, other, relation);
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"RELA"_tag && sub.tag != u"ROLE"_tag
                    && !importCommon(rel, sub, context + QStringLiteral(".ASSO")))
                    keepUnparsed(rel, context + QStringLiteral(".ASSO"), sub, false);
        } else if (tag == u"ALIA"_tag) {
            // A pointer names another record of the same person, a text another name.
            if (Person *other = personForPointer(child)) {
                addAssociate(person, other, QStringLiteral("Alias"));
                for (const GedcomNode &sub : child.children)
                    keepBelow(person, context + QStringLiteral(".ALIA"), sub, {&child});
            } else if (!child.valueIsPointer && !child.value.trimmed().isEmpty()) {
                person->addNewAdditionalNameWithType(NameVariation,
                                                     QString(child.value).remove(u'/').simplified());
            } else {
                keepUnparsed(person, context, child, false);
            }
        } else if (tag == u"REFN"_tag) {
            BaseObject *fact = addFact(person, QStringLiteral("_PersonFact_Other"), child.value);
            const QString type = child.childValue(u"TYPE");
            fact->setValue(QStringLiteral("factDescription"),
                           type.isEmpty() ? UserReferenceNumber
                                          : UserReferenceNumber + QStringLiteral(": ") + type);
            ++m_statistics.facts;
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"TYPE"_tag)
                    keepBelow(person, context + QStringLiteral(".REFN"), sub, {&child});
        } else if (tag == u"_MARNM"_tag || tag == u"_AKA"_tag || tag == u"_AKAN"_tag) {
            const QString text = QString(child.value).remove(u'/').simplified();
            BaseObject *n = person->addNewAdditionalNameWithType(
                tag == u"_MARNM"_tag ? MarriedName : NameVariation, text);
            // A married name is the surname taken, as under NAME; slashes say it in a full name.
            const qsizetype slash = child.value.indexOf(u'/');
            if (slash >= 0) {
                n->setValue(QStringLiteral("firstName"), child.value.left(slash).simplified());
                n->setValue(QStringLiteral("lastName"),
                            child.value.mid(slash + 1).section(u'/', 0, 0).simplified());
            } else if (tag == u"_MARNM"_tag) {
                n->setValue(QStringLiteral("lastName"), text);
            }
        } else if (const QString id = eventIdentifier(PersonEventType, tag); !id.isEmpty()) {
            auto *event = m_context->insertNew<Event>(QStringLiteral("PersonEvent"));
            event->setConclusionType(conclusionType(id));
            importEventDetails(event, child, pathBelow(context, tag));
            person->addToMany(QStringLiteral("events"), event);
            ++m_statistics.events;
        } else if (const QString fid = eventIdentifier(PersonFactType, tag); !fid.isEmpty()) {
            BaseObject *fact = m_context->insertNewObject(QStringLiteral("PersonFact"));
            fact->setToOne(QStringLiteral("conclusionType"), conclusionType(fid));
            fact->setValue(QStringLiteral("value"), child.value);
            importEventDetails(fact, child, pathBelow(context, tag));
            person->addToMany(QStringLiteral("facts"), fact);
            ++m_statistics.facts;
        } else if (!importCommon(person, child, context)) {
            keepUnparsed(person, context, child,
                         GedcomTagCatalog::isStandardTag(tag)
                             && !GedcomTagCatalog::isAllowedInRecord(u"INDI", tag));
        }
    }
}

Person *GedcomImporter::personForPointer(const GedcomNode &node)
{
    if (!node.valueIsPointer)
        return nullptr;
    return static_cast<Person *>(objectForPointer(node.value, QStringLiteral("INDI"),
                                                  node.lineNumber));
}

BaseObject *GedcomImporter::addAssociate(Person *person, Person *other, const QString &relation)
{
    BaseObject *rel = m_context->insertNewObject(QStringLiteral("AssociateRelation"));
    rel->setValue(QStringLiteral("relationDescription"), relation);
    rel->setToOne(QStringLiteral("conclusionType"), conclusionType(associateTypeFor(relation)));
    rel->setToOne(QStringLiteral("associatePerson"), other);
    person->addToMany(QStringLiteral("associateRelations"), rel);
    return rel;
}

void GedcomImporter::importName(Person *person, const GedcomNode &name, bool primary)
{
    const QString value = name.value;
    QString given = value;
    QString surname;
    QString suffix;
    const qsizetype slash = value.indexOf(u'/');
    // Without slashes the value does not say which word is the surname: the pieces do.
    const bool piecesWin = slash < 0 && (name.hasChild(u"GIVN") || name.hasChild(u"SURN"));
    if (piecesWin) {
        const QString givn = simplifiedText(name.childValue(u"GIVN"));
        const QString surn = simplifiedText(name.childValue(u"SURN"));
        given = givn.isEmpty() ? simplifiedText(value) : QString();
        if (!surn.isEmpty() && given.endsWith(u' ' + surn, Qt::CaseInsensitive))
            given.chop(surn.size() + 1);
        else if (given.compare(surn, Qt::CaseInsensitive) == 0)
            given.clear();
    }
    if (slash >= 0) {
        given = value.left(slash);
        const qsizetype end = value.indexOf(u'/', slash + 1);
        surname = end < 0 ? value.mid(slash + 1) : value.mid(slash + 1, end - slash - 1);
        // A second slashed part ("A /B/ /C/") is no surname either: its words end the name.
        suffix = end < 0 ? QString() : value.mid(end + 1).remove(u'/');
    }
    given = simplifiedText(given);
    surname = simplifiedText(surname);
    suffix = simplifiedText(suffix);
    QString prefix;
    QString middle;
    // 7.0 writes the kind as TYPE OTHER with a phrase.
    QString type = name.childValue(u"TYPE");
    if (const GedcomNode *t = name.child(u"TYPE"); t && t->hasChild(u"PHRASE"))
        type = t->childValue(u"PHRASE");
    const int nameType = additionalNameTypeFor(type);
    // A further name is an object of its own, which keeps what the model has no field for
    // (and its notes and citations) and writes it back below its line.
    BaseObject *other = primary ? nullptr : person->addNewAdditionalNameWithType(nameType, QString());
    const QString context = QStringLiteral("INDI.NAME");
    const auto keepWithName = [&](const GedcomNode &part) {
        if (other)
            keepStructure(other, context, part);
        else
            keepBelow(person, context, part, {&name});
    };
    const QString surnamePrefix = simplifiedText(name.childValue(u"SPFX"));
    for (const GedcomNode &part : name.children) {
        const QString &tag = part.tag;
        const QString v = simplifiedText(part.value);
        if (tag == u"GIVN"_tag) {
            if (given.isEmpty())
                given = v;
        } else if (tag == u"SURN"_tag) {
            // "/de Medici/" with SPFX "de" and SURN "Medici" say the same.
            const bool agrees = v.compare(surname, Qt::CaseInsensitive) == 0
                                || (!surnamePrefix.isEmpty()
                                    && (surnamePrefix + u' ' + v).compare(surname, Qt::CaseInsensitive) == 0);
            if (surname.isEmpty())
                surname = v;
            else if (!agrees && !v.isEmpty())
                keepAsNote(other ? other : person, context, part, Kind::ConflictingValue);
        } else if (tag == u"_MARNM"_tag) {
            // Written under NAME by several programs, under INDI by others.
            if (!v.isEmpty()) {
                BaseObject *n = person->addNewAdditionalNameWithType(MarriedName,
                                                                     QString(v).remove(u'/'));
                n->setValue(QStringLiteral("lastName"), QString(v).remove(u'/').simplified());
            }
        } else if (tag == u"NPFX"_tag && primary) {
            prefix = v;
            if (given.startsWith(v + u' '))
                given = given.mid(v.size() + 1);
            else if (given == v)
                given.clear();
        } else if (tag == u"NSFX"_tag && primary) {
            if (suffix.isEmpty() || suffix == v)
                suffix = v;
        } else if (tag == u"_MIDN"_tag && primary) {
            middle = v;
        } else if (tag == u"NICK"_tag && primary) {
            if (!v.isEmpty())
                person->addNewAdditionalNameWithType(Nickname, v);
        } else if (tag == u"TYPE"_tag) {
            // The kind of a further name is its type; a text the type does not say is kept.
            static const QSet<QString> kinds = {"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED",
                                                "PROFESSIONAL", "OTHER"};
            const GedcomNode kind = canonicalEnumeration(part, kinds);
            if (!other || !isNameTypeName(type))
                keepWithName(kind);
        } else if (other && (tag == u"NOTE"_tag || tag == u"SNOTE"_tag || tag == u"SOUR"_tag)) {
            importCommon(other, part, context);
        } else if (tag == u"SOUR"_tag) {
            // The person's name is no object of its own: its citations are kept below it.
            keepBelow(person, context, part, {&name});
        } else if (tag == u"NOTE"_tag || tag == u"SNOTE"_tag) {
            // The person's name is no object of its own: its notes go to the person.
            importCommon(person, part, context);
            m_issues.add(Kind::MovedStructure, part.lineNumber, context + u'.' + tag,
                         part.valueIsPointer ? u'@' + part.value + u'@' : part.value);
        } else if (!importCommon(other ? other : person, part, context)) {
            // Surname prefixes, translations, the kind of the primary name: written back
            // below the name.
            if (other && tag == u"NPFX"_tag && given.startsWith(v + u' '))
                given = given.mid(v.size() + 1);
            keepWithName(part);
        }
    }
    if (!middle.isEmpty() && given.endsWith(u' ' + middle))
        given.chop(middle.size() + 1);
    else
        middle.clear();
    if (primary) {
        person->setFirstName(given);
        person->setNameMiddle(middle);
        person->setLastName(surname);
        person->setNamePrefix(prefix);
        person->setNameSuffix(suffix);
        return;
    }
    if (!suffix.isEmpty() && !name.hasChild(u"NSFX")) {
        GedcomNode nsfx;
        nsfx.tag = QStringLiteral("NSFX");
        nsfx.value = suffix;
        nsfx.lineNumber = name.lineNumber;
        keepStructure(other, context, nsfx);
    }
    other->setValue(QStringLiteral("name"),
                    QStringList{given, middle, surname}.join(u' ').simplified());
    other->setValue(QStringLiteral("firstName"), given);
    other->setValue(QStringLiteral("lastName"), surname);
}
