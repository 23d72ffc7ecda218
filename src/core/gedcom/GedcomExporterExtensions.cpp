#include "core/gedcom/GedcomExporter.h"

#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/BaseMedia.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SourceRelation.h"
#include "core/model/Template.h"

#include <QRegularExpression>

#include <algorithm>

using namespace GedcomExportSupport;

namespace {

// Places what a copy of a line holds below the line written for the same thing (the same
// value, else the first line of the tag; a pointer only where it points at the same record):
// the next copied line at depth > 1, the kept structures at depth 1. A kept structure goes
// only where no line of its tag is yet, unless its tag may repeat; one that is there already
// is not written twice. False when no line can take it.
bool placeBelow(GedcomNode &parent, GedcomNode &copy, int depth)
{
    static const QSet<QString> repeatable = {"NOTE", "SNOTE", "SOUR", "OBJE", "TRAN", "ASSO",
                                             "EXID", "REFN", "FILE", "EVEN", "TEXT"};
    // How often another program's tag may stand there only it knows.
    const auto mayRepeat = [](const QString &tag) {
        return repeatable.contains(tag) || !GedcomTagCatalog::isStandardTag(tag);
    };
    // A copy that ends above the depth of its structures has no line to go on with.
    if (depth > 1 && copy.children.empty())
        return false;
    std::vector<GedcomNode *> candidates;
    for (GedcomNode &c : parent.children)
        if (c.tag == copy.tag && c.value == copy.value)
            candidates.push_back(&c);
    if (!copy.valueIsPointer)
        for (GedcomNode &c : parent.children)
            if (c.tag == copy.tag && c.value != copy.value)
                candidates.push_back(&c);
    for (GedcomNode *target : candidates) {
        if (depth > 1) {
            if (placeBelow(*target, copy.children.front(), depth - 1))
                return true;
            continue;
        }
        const auto clashes = [&](const GedcomNode &kept) {
            for (const GedcomNode &t : target->children)
                if (t.tag == kept.tag && !mayRepeat(kept.tag)
                    && (t.value != kept.value || !kept.children.empty()))
                    return true;
            return false;
        };
        if (std::any_of(copy.children.begin(), copy.children.end(), clashes)) {
            if (copy.valueIsPointer)
                continue; // another link to the same record may take it
            // The file's own structure stands in for a plain one written from the model's
            // fields (its medium "photo" for "image" with details).
            for (GedcomNode &kept : copy.children)
                target->children.erase(std::remove_if(target->children.begin(),
                                                      target->children.end(),
                                                      [&](const GedcomNode &t) {
                                                          return t.tag == kept.tag
                                                                 && t.children.empty()
                                                                 && !mayRepeat(t.tag);
                                                      }),
                                       target->children.end());
            if (std::any_of(copy.children.begin(), copy.children.end(), clashes))
                continue;
        }
        for (GedcomNode &kept : copy.children) {
            const bool there = std::any_of(target->children.begin(), target->children.end(),
                                           [&](const GedcomNode &t) {
                                               return t.tag == kept.tag && t.value == kept.value
                                                      && kept.children.empty()
                                                      && t.children.empty();
                                           });
            if (!there)
                target->children.push_back(std::move(kept));
        }
        return true;
    }
    if ((candidates.empty() && depth > 1) || copy.valueIsPointer) {
        // The line above the kept structures was not written (a link to no record, a line
        // the model has no value for): it goes with them.
        parent.children.push_back(std::move(copy));
        return true;
    }
    return false;
}

} // namespace

QStringList GedcomExporter::usedExtensionTags() const
{
    QSet<QString> tags;
    FamilyTreeInformation *info = m_context->familyTreeInformation();
    if (info && !info->treeName().isEmpty())
        tags << QStringLiteral("_TREE");
    for (BaseObject *p : m_context->allObjectsOfEntity(QStringLiteral("Person")))
        if (!static_cast<Person *>(p)->nameMiddle().isEmpty()) {
            tags << QStringLiteral("_MIDN");
            break;
        }
    if (m_allStories && m_context->countForEntity(QStringLiteral("Story")) > 0)
        tags << QStringLiteral("_STORY") << QStringLiteral("_SUBT") << QStringLiteral("_SECT")
             << QStringLiteral("_REF");
    if (m_context->countForEntity(QStringLiteral("ToDo")) > 0)
        tags << QStringLiteral("_TODO") << QStringLiteral("_REF") << QStringLiteral("_DUE")
             << QStringLiteral("_RESU") << QStringLiteral("_PRIO") << QStringLiteral("_STAT");
    if (m_context->countForEntity(QStringLiteral("PersonGroup")) > 0)
        tags << QStringLiteral("_GROUP") << QStringLiteral("_MEMB");
    for (BaseObject *r : m_context->allObjectsOfEntity(QStringLiteral("SourceRelation"))) {
        if (r->value(QStringLiteral("information")).toInt())
            tags << QStringLiteral("_INFO");
        if (r->value(QStringLiteral("evidence")).toInt())
            tags << QStringLiteral("_EVID");
    }
    for (BaseObject *r : m_context->allObjectsOfEntity(QStringLiteral("MediaRelation")))
        if (r->value(QStringLiteral("isMainMedia")).toBool()) {
            tags << QStringLiteral("_PRIM");
            break;
        }
    for (BaseObject *m : m_context->allObjectsOfEntity(QStringLiteral("BaseMedia"))) {
        if (!str(m, "date").isEmpty())
            tags << QStringLiteral("_DATE");
        if (!str(m, "mediaDescription").isEmpty())
            tags << QStringLiteral("_DESC");
    }
    for (BaseObject *key : m_context->allObjectsOfEntity(
             TemplateKindNames::of(TemplateKind::Source).keyEntity)) {
        const QString tag = static_cast<BaseTemplateKey *>(key)->gedcomTag();
        if (GedcomTagCatalog::isExtensionTag(tag) && !key->toMany(QStringLiteral("keyValues")).empty())
            tags << tag;
    }
    // Extension tags inside the structures kept from an imported file.
    static const QRegularExpression extension(QStringLiteral("^\\d+ (_[A-Za-z0-9_]+)"),
                                              QRegularExpression::MultilineOption);
    for (BaseObject *note : m_context->allObjectsOfEntity(QStringLiteral("Note"))) {
        if (GedcomNode extension; GedcomKeptStructure::structureOfExtensionNote(note, &extension)) {
            std::vector<const GedcomNode *> pending{&extension};
            while (!pending.empty()) {
                const GedcomNode *n = pending.back();
                pending.pop_back();
                if (GedcomTagCatalog::isExtensionTag(n->tag))
                    tags << n->tag;
                for (const GedcomNode &child : n->children)
                    pending.push_back(&child);
            }
            continue;
        }
        if (!GedcomKeptStructure::isKeptStructure(note))
            continue;
        auto it = extension.globalMatch(str(note, "text"));
        while (it.hasNext())
            tags << it.next().captured(1);
    }
    QStringList sorted = tags.values();
    sorted.sort();
    return sorted;
}

bool GedcomExporter::addKeptStructure(GedcomNode &parent, BaseObject *note)
{
    GedcomNode node;
    int anchorDepth = 0;
    if (!GedcomKeptStructure::structureOfNote(note, &node, &anchorDepth))
        return false;
    // The declared form of a media file is written with the file (mediaRecord()); a structure
    // that says nothing is not written at all.
    if (anchorDepth == 0 && ((node.tag == u"FORM" && parent.tag == u"OBJE")
                             || (node.value.isEmpty() && node.children.empty()
                                 && !GedcomTagCatalog::isEventTag(node.tag))))
        return true;
    const QString text = GedcomKeptStructure::readableText(node);
    if (!resolveKeptPointers(node)) {
        if (anchorDepth == 0)
            return false;
        // It stood below a link to something not written: the reader gets it as text.
        if (m_exportNotes)
            add(parent, QStringLiteral("NOTE"), text);
        return true;
    }
    if (anchorDepth > 0) {
        // Placed below its line once the record is complete (placeAnchoredStructures()).
        if (!conformKeptStructure(node, parent.tag))
            return false;
        GedcomNode holder;
        holder.level = anchorDepth;
        holder.children.push_back(std::move(node));
        parent.children.push_back(std::move(holder));
        ++m_statistics.keptStructures;
        return true;
    }
    if (node.tag == u"TIME") {
        // The time of the owner's date.
        for (GedcomNode &child : parent.children)
            if (child.tag == u"DATE" && !child.value.isEmpty() && !child.hasChild(u"TIME")) {
                child.children.insert(child.children.begin(), std::move(node));
                return true;
            }
    }
    if (!conformKeptStructure(node, parent.tag)) {
        // Nothing of this version can hold it: the reader gets it as text.
        add(parent, QStringLiteral("NOTE"), GedcomKeptStructure::readableText(node));
        return true;
    }
    parent.children.push_back(std::move(node));
    ++m_statistics.keptStructures;
    return true;
}

void GedcomExporter::placeAnchoredStructures(GedcomNode &node)
{
    if (std::none_of(node.children.begin(), node.children.end(),
                     [](const GedcomNode &child) { return child.tag.isEmpty(); })) {
        for (GedcomNode &child : node.children)
            placeAnchoredStructures(child);
        return;
    }
    std::vector<GedcomNode> children;
    std::vector<GedcomNode> anchored;
    for (GedcomNode &child : node.children)
        (child.tag.isEmpty() ? anchored : children).push_back(std::move(child));
    node.children = std::move(children);
    for (GedcomNode &child : node.children)
        placeAnchoredStructures(child);
    for (GedcomNode &holder : anchored) {
        for (GedcomNode &copy : holder.children) {
            const QString text = GedcomKeptStructure::readableText(copy);
            // Where no line can take it, the reader gets the structure as text.
            if (!placeBelow(node, copy, holder.level) && m_exportNotes)
                add(node, QStringLiteral("NOTE"), text);
        }
    }
}

namespace {

// The value in the form of the version: one of the enumeration's values (upper case) or OTHER
// with the text as its phrase in 7.0, a word (lower case) in 5.5.1.
void asWordOrEnumeration(GedcomNode &node, const QSet<QString> &values, bool v7)
{
    const QString upper = node.value.trimmed().toUpper();
    const QString phrase = node.childValue(u"PHRASE");
    node.valueIsPointer = false; // a word, never a link
    if (upper.startsWith(u'_'))
        return; // an extension's value, the same in both versions
    if (v7 && !values.contains(upper)) {
        if (!node.hasChild(u"PHRASE"))
            add(node, QStringLiteral("PHRASE"), node.value);
        node.value = QStringLiteral("OTHER");
    } else if (v7) {
        node.value = upper;
    } else {
        node.value = upper == u"OTHER" && !phrase.isEmpty() ? phrase : node.value.trimmed().toLower();
        node.children.erase(std::remove_if(node.children.begin(), node.children.end(),
                                           [](const GedcomNode &c) { return c.tag == u"PHRASE"; }),
                            node.children.end());
    }
}

} // namespace

// A structure kept from a file of the other version, or written by a program that bent the
// rules, is brought into the grammar of the version written; a part that does not fit becomes
// a note beside it. False when the structure itself does not fit.
bool GedcomExporter::conformKeptStructure(GedcomNode &node, const QString &parentTag)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    static const QSet<QString> only551 = {"RFN", "AFN", "RIN", "CONC", "BLOB",
                                          "ROMN", "FONE", "ORDI", "FAMF", "_UID"};
    static const QSet<QString> only70 = {"EXID", "UID", "CREA", "PHRASE", "TRAN", "SNOTE", "CROP",
                                         "SDATE", "NO", "INIL", "SCHMA", "TAG", "INIL", "MIME"};
    static const QSet<QString> ordinances = {"BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS"};
    if ((v7 ? only551 : only70).contains(node.tag))
        return false;
    // 7.0 allows no tags but its own and extension tags; a 5.5.1 reader takes an unknown one
    // as it came.
    if (v7 && !GedcomTagCatalog::isStandardTag(node.tag) && !GedcomTagCatalog::isExtensionTag(node.tag))
        return false;
    if (v7 && node.tag == u"TYPE" && parentTag == u"ASSO")
        return false;
    if (v7 && node.tag == u"OBJE" && !node.valueIsPointer)
        return false; // 7.0 links media records only
    if (v7 && node.tag == u"SOUR" && !node.valueIsPointer && !parentTag.isEmpty()) {
        // 7.0 cites source records only: a citation of none points at none, a source written
        // out in place is no citation.
        if (!node.value.trimmed().isEmpty())
            return false;
        node.value = QStringLiteral("VOID");
        node.valueIsPointer = true;
    }
    if (node.tag == u"DATE" && !node.value.isEmpty()) {
        const GedcomDate date = GedcomDate::fromString(node.value);
        if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase)
            node.value = date.toGedcomString(m_version);
    }
    if (v7 && node.tag == u"ROLE") {
        static const QSet<QString> roles = {"CHIL", "CLERGY", "FATH", "FRIEND", "GODP", "HUSB",
                                            "MOTH", "MULTIPLE", "NGHBR", "OFFICIATOR", "PARENT",
                                            "SPOU", "WIFE", "WITN", "OTHER"};
        const QString upper = node.value.trimmed().toUpper();
        node.valueIsPointer = false; // an enumeration, never a link
        if (roles.contains(upper)) {
            node.value = upper;
        } else {
            if (!node.hasChild(u"PHRASE"))
                add(node, QStringLiteral("PHRASE"), node.value);
            node.value = QStringLiteral("OTHER");
        }
    }
    // The kind of a name and a child's pedigree: an enumeration in 7.0 (anything else is OTHER
    // with a phrase), a word in 5.5.1.
    if (node.tag == u"TYPE" && parentTag == u"NAME") {
        static const QSet<QString> kinds = {"AKA", "BIRTH", "IMMIGRANT", "MAIDEN", "MARRIED",
                                            "PROFESSIONAL", "OTHER"};
        asWordOrEnumeration(node, kinds, v7);
    }
    if (node.tag == u"PEDI" && parentTag == u"FAMC") {
        static const QSet<QString> pedigrees = {"ADOPTED", "BIRTH", "FOSTER", "SEALING", "OTHER"};
        asWordOrEnumeration(node, pedigrees, v7);
    }
    // The medium of a file or call number: TYPE below FORM in 5.5.1, MEDI (an enumeration with
    // a phrase for anything else) in 7.0.
    if (v7 && node.tag == u"TYPE" && parentTag == u"FORM")
        node.tag = QStringLiteral("MEDI");
    else if (!v7 && node.tag == u"MEDI" && parentTag == u"FORM")
        node.tag = QStringLiteral("TYPE");
    if (v7 && node.tag == u"MEDI") {
        static const QSet<QString> media = {"AUDIO", "BOOK", "CARD", "ELECTRONIC", "FICHE",
                                            "FILM", "MAGAZINE", "MANUSCRIPT", "MAP", "NEWSPAPER",
                                            "PHOTO", "TOMBSTONE", "VIDEO", "OTHER"};
        const QString upper = node.value.trimmed().toUpper();
        node.valueIsPointer = false; // an enumeration, never a link
        if (media.contains(upper)) {
            node.value = upper;
        } else {
            if (!node.hasChild(u"PHRASE"))
                add(node, QStringLiteral("PHRASE"), node.value);
            node.value = QStringLiteral("OTHER");
        }
    }
    if (v7 && node.tag == u"STAT" && ordinances.contains(parentTag)) {
        static const QSet<QString> states = {"BIC", "CANCELED", "CHILD", "COMPLETED", "EXCLUDED",
                                             "DNS", "DNS_CAN", "INFANT", "PRE_1970", "STILLBORN",
                                             "SUBMITTED", "UNCLEARED"};
        const QString upper = node.value.trimmed().toUpper().replace(u' ', u'_');
        if (!states.contains(upper) || !node.hasChild(u"DATE"))
            return false;
        node.value = upper;
    }
    if (v7 && node.tag == u"EVEN" && (parentTag == u"DATA" || parentTag == u"SOUR")) {
        // The kinds of events a source records or a citation is about: tags.
        static const QRegularExpression list(QStringLiteral("^[A-Z_]+(, ?[A-Z_]+)*$"));
        if (!list.match(node.value.trimmed()).hasMatch())
            return false;
        // The time the events were recorded for is a period: a single date is the period of
        // that date.
        for (GedcomNode &child : node.children) {
            if (child.tag != u"DATE")
                continue;
            const GedcomDate date = GedcomDate::fromString(child.value);
            if (date.kind() == GedcomDate::Kind::Exact)
                child.value = QStringLiteral("FROM %1 TO %1").arg(date.toGedcomString(m_version));
        }
    }
    if (node.tag == u"AGE") {
        GedcomNode age;
        addAge(age, node.value, nullptr);
        node.value = age.children.front().value;
        for (GedcomNode &phrase : age.children.front().children)
            if (!node.hasChild(u"PHRASE"))
                node.children.push_back(std::move(phrase));
    }
    if (GedcomTagCatalog::isEventTag(node.tag) && node.tag != u"EVEN" && !node.value.isEmpty()
        && node.value != u"Y" && !(v7 && node.tag == u"RESI") && parentTag != u"DATA"
        && parentTag != u"FAMC") {
        node.children.insert(node.children.begin(), GedcomNode());
        node.children.front().tag = QStringLiteral("NOTE");
        node.children.front().value = node.value;
        node.value = QStringLiteral("Y");
    }
    if (v7 && ordinances.contains(node.tag))
        node.value.clear();
    std::vector<GedcomNode> children;
    for (GedcomNode &child : node.children) {
        // A structure without value or substructures says nothing (7.0 forbids it).
        if (child.value.isEmpty() && child.children.empty()
            && !GedcomTagCatalog::isEventTag(child.tag))
            continue;
        if (conformKeptStructure(child, node.tag)) {
            children.push_back(std::move(child));
        } else {
            GedcomNode note;
            note.tag = QStringLiteral("NOTE");
            note.value = GedcomKeptStructure::readableText(child);
            children.push_back(std::move(note));
        }
    }
    node.children = std::move(children);
    return true;
}

// Points the kept structure's pointers at the records written now; false when the structure
// itself is a pointer to something not written (5.5.1 has no empty pointer).
bool GedcomExporter::resolveKeptPointers(GedcomNode &node)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    if (node.valueIsPointer) {
        QString xref;
        if (node.value == u"uid:SUBM") {
            xref = QStringLiteral("U1");
        } else if (node.value.startsWith(u"uid:SUBM")) {
            xref = QStringLiteral("U") + node.value.mid(8); // a further submitter
        } else if (node.value.startsWith(u"uid:")) {
            BaseObject *target = m_context->objectForUniqueID(node.value.mid(4));
            if (target && !hidden(target)) {
                if (target->entityName() == u"Person")
                    xref = m_personXrefs.value(target);
                else if (target->entityName() == u"Family")
                    xref = m_familyXrefs.value(target);
                else if (target->entityName() == u"Source")
                    xref = xrefForSource(target);
                else if (target->entityName() == u"SourceRepository")
                    xref = xrefForRepository(target);
                else if (target->isKindOfEntity(QStringLiteral("BaseMedia")) && mediaWanted(target))
                    xref = xrefForMedia(target);
                else if (const auto shared = m_sharedNoteOfRecord.constFind(target);
                         shared != m_sharedNoteOfRecord.constEnd()) {
                    // A note is pointed at only where it is written.
                    if (!m_exportNotes)
                        return false;
                    xref = xrefForSharedNote(*shared, nullptr);
                    node.tag = v7 ? QStringLiteral("SNOTE") : QStringLiteral("NOTE");
                }
            }
        }
        if (xref.isEmpty() && !v7)
            return false;
        node.value = xref.isEmpty() ? QStringLiteral("VOID") : xref;
    }
    std::vector<GedcomNode> children;
    for (GedcomNode &child : node.children)
        if (resolveKeptPointers(child))
            children.push_back(std::move(child));
    node.children = std::move(children);
    return true;
}
