#include "core/gedcom/GedcomImporter.h"

#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomAge.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

using Kind = GedcomIssue::Kind;

namespace {

// The record a pointer under the tag points at.
QString recordTagForPointer(const QString &tag)
{
    if (tag == u"ASSO"_tag || tag == u"ALIA"_tag || tag == u"HUSB"_tag || tag == u"WIFE"_tag
        || tag == u"CHIL"_tag || tag == u"_MEMB"_tag)
        return QStringLiteral("INDI");
    if (tag == u"FAMC"_tag || tag == u"FAMS"_tag)
        return QStringLiteral("FAM");
    if (tag == u"SOUR"_tag || tag == u"REPO"_tag || tag == u"SUBM"_tag)
        return tag;
    return QString();
}

// A copy of the lines a structure stood below, outermost first, each holding the next; the
// deepest is tip. A copied line keeps a pointer (which record it links) but no other value,
// which the exporter may write in a form of its own.
GedcomNode copyOfLines(std::initializer_list<const GedcomNode *> anchors, GedcomNode **tip,
                       QString *path)
{
    GedcomNode root;
    *tip = nullptr;
    path->clear();
    for (const GedcomNode *a : anchors) {
        if (!*tip) {
            *path = a->tag;
        } else {
            *path += u'.';
            *path += a->tag;
        }
        GedcomNode line;
        line.tag = a->tag;
        line.value = a->valueIsPointer ? a->value : QString();
        line.valueIsPointer = a->valueIsPointer;
        line.lineNumber = a->lineNumber;
        if (!*tip) {
            root = std::move(line);
            *tip = &root;
        } else {
            (*tip)->children.push_back(std::move(line));
            *tip = &(*tip)->children.back();
        }
    }
    return root;
}

bool holdsPointer(const GedcomNode &node)
{
    if (node.valueIsPointer)
        return true;
    return std::any_of(node.children.begin(), node.children.end(), holdsPointer);
}

// Takes out the lines below the node that say nothing (no value, nothing below them, no event).
void pruneEmptyLines(GedcomNode &node)
{
    for (GedcomNode &child : node.children)
        pruneEmptyLines(child);
    node.children.erase(std::remove_if(node.children.begin(), node.children.end(),
                                       [](const GedcomNode &c) {
                                           return c.value.isEmpty() && c.children.empty()
                                                  && !GedcomTagCatalog::isEventTag(c.tag);
                                       }),
                        node.children.end());
}

// Ages and dates in the grammar of the version ("40" is "40y" in 7.0).
void toGrammarOf(GedcomVersion version, GedcomNode &node)
{
    if (node.tag == u"DATE"_tag && !node.value.isEmpty()) {
        const GedcomDate date = GedcomDate::fromString(node.value);
        if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase)
            node.value = date.toGedcomString(version);
    }
    if (node.tag == u"AGE"_tag) {
        const QString age = GedcomAge::normalized(node.value, version == GedcomVersion::Gedcom70);
        if (!age.isEmpty())
            node.value = age;
    }
    for (GedcomNode &child : node.children)
        toGrammarOf(version, child);
}

} // namespace

void GedcomImporter::keepUnparsed(BaseObject *owner, const QString &context,
                                  const GedcomNode &node, bool misplaced,
                                  std::initializer_list<const GedcomNode *> anchors)
{
    // A standard tag where the standard allows it is no unknown tag: it is kept as it is.
    const bool partnerOfEvent =
        (node.tag == u"HUSB"_tag || node.tag == u"WIFE"_tag) && context != u"FAM"_tag;
    if (!misplaced && owner && !context.isEmpty() && GedcomTagCatalog::isStandardTag(node.tag)
        && (node.valueIsPointer || partnerOfEvent || recordTagForPointer(node.tag).isEmpty())) {
        keepStructure(owner, context, node);
        return;
    }
    UnparsedNode u;
    u.owner = owner;
    u.context = context;
    u.node = node;
    u.misplaced = misplaced;
    if (anchors.size() > 0) {
        GedcomNode *tip = nullptr;
        u.anchor = copyOfLines(anchors, &tip, &u.anchorPath);
    }
    m_issues.add(misplaced ? Kind::MisplacedTag : Kind::UnknownTag, node.lineNumber,
                 context.isEmpty() ? node.tag : pathBelow(context, node.tag), node.value);
    m_unparsed.push_back(std::move(u));
}

void GedcomImporter::keepBelow(BaseObject *owner, const QString &context, const GedcomNode &node,
                               std::initializer_list<const GedcomNode *> anchors)
{
    keepAllBelow(owner, context, {&node}, anchors);
}

void GedcomImporter::keepAllBelow(BaseObject *owner, const QString &context,
                                  const std::vector<const GedcomNode *> &nodes,
                                  std::initializer_list<const GedcomNode *> anchors)
{
    // Standard tags are kept in the lines they stood below, so that they are written back
    // there, together (below the same one of two links to one record); without those lines
    // (the owner's notes are written at the owner's level) each is kept as text.
    std::vector<const GedcomNode *> below;
    for (const GedcomNode *node : nodes) {
        if (GedcomTagCatalog::isStandardTag(node->tag) && anchors.size() > 0)
            below.push_back(node);
        else if (GedcomTagCatalog::isStandardTag(node->tag))
            keepAsNote(owner, context, *node, Kind::StandardTagKept);
        else // an extension: written back below the same lines, whatever becomes of it
            keepUnparsed(owner, context, *node, false, anchors);
    }
    if (!below.empty()) {
        GedcomNode *tip = nullptr;
        QString path;
        GedcomNode root = copyOfLines(anchors, &tip, &path);
        for (const GedcomNode *node : below)
            tip->children.push_back(*node);
        keepStructure(owner, context, std::move(root), path, below.front());
        for (size_t i = 1; i < below.size(); ++i)
            m_issues.add(Kind::StandardTagKept, below[i]->lineNumber,
                         pathBelow(context, below[i]->tag), below[i]->value);
    }
}

void GedcomImporter::keepStructure(BaseObject *owner, const QString &context,
                                   const GedcomNode &node, const QString &anchorPath,
                                   const GedcomNode *reported)
{
    keepStructure(owner, context, GedcomNode(node), anchorPath, reported ? reported : &node);
}

void GedcomImporter::keepStructure(BaseObject *owner, const QString &context, GedcomNode &&node,
                                   const QString &anchorPath, const GedcomNode *reported)
{
    if (node.value.isEmpty() && node.children.empty() && !GedcomTagCatalog::isEventTag(node.tag)) {
        // It says nothing (7.0 does not allow it): left out, and said so.
        m_issues.add(Kind::EmptyStructure, node.lineNumber,
                     context.isEmpty() ? node.tag : pathBelow(context, node.tag), QString());
        return;
    }
    // Pointers are turned into unique IDs once every record is known.
    const bool holdsPointers = holdsPointer(node);
    GedcomNode &kept = node;
    toVersionGrammar(kept);
    pruneEmptyLines(kept);
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), keptTitle(kept.tag, anchorPath));
    owner->addToMany(QStringLiteral("notes"), note);
    m_issues.add(Kind::StandardTagKept, reported->lineNumber,
                 context.isEmpty() ? reported->tag : pathBelow(context, reported->tag),
                 reported->value);
    // Its text is written once the records its pointers name are known.
    if (holdsPointers)
        m_keptWithPointers.push_back(
            {note, std::move(kept), anchorPath.isEmpty() ? 0 : int(anchorPath.count(u'.')) + 1});
    else
        note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(kept));
}

const QString &GedcomImporter::keptTitle(const QString &tag, const QString &path)
{
    QHash<QString, QString> &titles = path.isEmpty() ? m_keptTitles : m_anchoredKeptTitles;
    const QString &key = path.isEmpty() ? tag : path;
    auto it = titles.find(key);
    if (it == titles.end())
        it = titles.insert(key, path.isEmpty() ? GedcomKeptStructure::noteTitle(tag)
                                               : GedcomKeptStructure::anchoredNoteTitle(path));
    return *it;
}

GedcomNode GedcomImporter::inVersionGrammar(const GedcomNode &node) const
{
    GedcomNode kept = node;
    toVersionGrammar(kept);
    return kept;
}

void GedcomImporter::toVersionGrammar(GedcomNode &kept) const
{
    // Ages and dates are kept in the grammar of the file's version ("40" is "40y").
    toGrammarOf(m_version, kept);
}

void GedcomImporter::keepAsNote(BaseObject *owner, const QString &context,
                                const GedcomNode &node, GedcomIssue::Kind kind)
{
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), node.tag);
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::readableText(node));
    owner->addToMany(QStringLiteral("notes"), note);
    m_issues.add(kind, node.lineNumber, context.isEmpty() ? node.tag : pathBelow(context, node.tag),
                 node.value);
}

// The file's xrefs mean nothing after the import: pointers of kept structures name the object
// by its unique ID, the submitter by "SUBM", and anything not imported as a record by VOID.
void GedcomImporter::writeKeptWithPointers(bool resolve)
{
    const QString text = QStringLiteral("text");
    for (KeptWithPointers &kept : m_keptWithPointers) {
        int anchorDepth = kept.anchorDepth;
        if (resolve && !GedcomKeptStructure::readsBackAsItIs(kept.structure, anchorDepth)) {
            // What is resolved is what the note's text reads back as, as for any kept note.
            kept.note->setValue(text, GedcomKeptStructure::noteText(kept.structure));
            GedcomNode read;
            if (!GedcomKeptStructure::structureOfNote(kept.note, &read, &anchorDepth))
                continue;
            kept.structure = std::move(read);
        }
        if (resolve) {
            pointersAsUniqueIDs(kept.structure);
            if (anchorDepth == 0) // a pointer at a shared note is written as one of the version
                kept.note->setValue(QStringLiteral("title"), keptTitle(kept.structure.tag, {}));
        }
        kept.note->setValue(text, GedcomKeptStructure::noteText(kept.structure));
    }
    m_keptWithPointers.clear();
}

void GedcomImporter::pointersAsUniqueIDs(GedcomNode &node)
{
    // The node, then its children from the last: the shared notes they point at are made in
    // this order.
    pointerAsUniqueID(&node);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
        pointersAsUniqueIDs(*child);
}

void GedcomImporter::pointerAsUniqueID(GedcomNode *n)
{
    if (!n->valueIsPointer || n->value == u"VOID"_tag)
        return;
    if ((n->tag == u"SNOTE"_tag || n->tag == u"NOTE"_tag) && m_noteRecords.contains(n->value)) {
        // A pointer at a shared note points at it again when written back.
        n->tag = GedcomKeptStructure::SharedNoteTag.toString();
        n->value = QStringLiteral("uid:") + sharedNote(n->value)->uniqueID();
        return;
    }
    // Many kept structures point at the same few records (a source cited below every
    // name): each record's text is made once.
    auto known = m_pointerTexts.constFind(n->value);
    if (known == m_pointerTexts.constEnd()) {
        QString text;
        if (const auto submitter = m_submitterXrefs.constFind(n->value);
            submitter != m_submitterXrefs.constEnd()) {
            text = QStringLiteral("uid:") + *submitter;
        } else {
            const auto it = m_xrefs.constFind(n->value);
            BaseObject *target =
                it != m_xrefs.constEnd() && it->defined ? it->object : nullptr;
            QString id = target ? target->uniqueID() : QString();
            if (target && id.isEmpty()) {
                keepUniqueID(target);
                id = target->uniqueID();
            }
            text = target ? QStringLiteral("uid:") + id : QStringLiteral("VOID");
        }
        known = m_pointerTexts.insert(n->value, text);
    }
    n->value = *known;
}

// ---------------------------------------------------------------------------------------------
// Resolving unparsed nodes

void GedcomImporter::applyAction(const UnparsedNode &u, const QString &action)
{
    if (!u.owner || u.owner->isDeleted() || action == GedcomUnparsableTag::ActionIgnore)
        return;
    const bool person = u.owner->isKindOfEntity(QStringLiteral("Person"));
    const bool family = u.owner->isKindOfEntity(QStringLiteral("Family"));
    if (action == GedcomUnparsableTag::ActionImportAsEvent && (person || family)) {
        auto *event = m_context->insertNew<Event>(person ? QStringLiteral("PersonEvent")
                                                         : QStringLiteral("FamilyEvent"));
        event->setConclusionType(conclusionType(person ? QStringLiteral("_PersonEvent_Other")
                                                       : QStringLiteral("_FamilyEvent_Other")));
        event->setValue(QStringLiteral("eventDescription"), u.node.tag);
        importEventDetails(event, u.node, u.path());
        u.owner->addToMany(QStringLiteral("events"), event);
        return;
    }
    if (action == GedcomUnparsableTag::ActionImportAsFact && person) {
        BaseObject *fact = addFact(static_cast<Person *>(u.owner),
                                   QStringLiteral("_PersonFact_Other"), u.node.value);
        fact->setValue(QStringLiteral("factDescription"), u.node.tag);
        for (const GedcomNode &child : u.node.children)
            if (child.tag == u"DATE"_tag)
                applyDate(fact, child, false);
        return;
    }
    if (keepInPlace(u))
        return;
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), u.node.tag);
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::readableText(u.node));
    u.owner->addToMany(QStringLiteral("notes"), note);
}

bool GedcomImporter::keepInPlace(const UnparsedNode &u)
{
    // The plain note of an extension is written back as the extension, directly below its
    // owner and without pointers. An unknown tag that stood below a line of its owner (a
    // child's relationship below CHIL, a file's date below FILE), that points at records or
    // is no extension tag at all is kept as the structure itself, in the lines it stood below,
    // and written back there. Records of unknown kinds and misplaced standard tags stay notes.
    const GedcomNode &node = u.node;
    if (u.context.isEmpty() || GedcomTagCatalog::isStandardTag(node.tag)
        || (u.anchor.tag.isEmpty() && !holdsPointer(node)
            && GedcomTagCatalog::isExtensionTag(node.tag)))
        return false;
    GedcomNode kept = inVersionGrammar(u.anchor.tag.isEmpty() ? node : u.anchor);
    if (!u.anchor.tag.isEmpty()) {
        GedcomNode *tip = &kept;
        while (!tip->children.empty())
            tip = &tip->children.back();
        tip->children.push_back(inVersionGrammar(node));
    }
    pointersAsUniqueIDs(kept);
    // Below a link to nothing imported it could not be written back: a plain note then.
    if (!u.anchor.tag.isEmpty()) {
        const GedcomNode *line = &kept;
        for (qsizetype depth = u.anchorPath.count(u'.') + 1; depth > 0; --depth) {
            if (line->valueIsPointer && line->value == u"VOID"_tag)
                return false;
            line = &line->children.back();
        }
    }
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"),
                   keptTitle(node.tag, u.anchor.tag.isEmpty() ? QString() : u.anchorPath));
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(kept));
    u.owner->addToMany(QStringLiteral("notes"), note);
    return true;
}

void GedcomImporter::resolveUnparsedNodesWithPath(const QString &path,
                                                  const QString &actionIdentifier)
{
    std::vector<UnparsedNode> keep;
    std::vector<UnparsedNode> apply;
    for (UnparsedNode &u : m_unparsed)
        (u.path() == path ? apply : keep).push_back(std::move(u));
    m_unparsed = std::move(keep);
    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    for (const UnparsedNode &u : apply)
        applyAction(u, actionIdentifier);
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
}

void GedcomImporter::resolveAllUnparsedNodesWithDefaultAction()
{
    std::vector<UnparsedNode> apply = std::move(m_unparsed);
    m_unparsed.clear();
    const bool undoWasEnabled = m_context->isUndoRegistrationEnabled();
    m_context->setUndoRegistrationEnabled(false);
    for (const UnparsedNode &u : apply)
        applyAction(u, GedcomUnparsableTag::ActionImportAsNote);
    m_context->setUndoRegistrationEnabled(undoWasEnabled);
}
