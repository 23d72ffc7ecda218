#include "core/gedcom/GedcomImporter.h"

#include "core/gedcom/GedcomKeptStructure.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"

using Kind = GedcomIssue::Kind;

QString GedcomImporter::noteText(const GedcomNode &node) const
{
    return node.value;
}

void GedcomImporter::importInlineNote(BaseObject *container, const GedcomNode &node)
{
    if (node.valueIsPointer) {
        m_noteLinks.push_back({container, node.value, node.lineNumber, 0, QString()});
        // A pointer has no substructures of its own; a citation there supports the owner.
        for (const GedcomNode &sub : node.children) {
            if (sub.tag == u"SOUR"_tag) {
                importCitation(container, sub, QStringLiteral("NOTE.SOUR"));
                m_issues.add(Kind::MovedStructure, sub.lineNumber, QStringLiteral("NOTE.SOUR"),
                             sub.valueIsPointer ? u'@' + sub.value + u'@' : sub.value);
            } else {
                keepBelow(container, QStringLiteral("NOTE"), sub, {&node});
            }
        }
        return;
    }
    if (node.value.isEmpty() && node.children.empty())
        return;
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("text"), node.value);
    container->addToMany(QStringLiteral("notes"), note);
    ++m_statistics.notes;
    for (const GedcomNode &sub : node.children) {
        if (sub.tag == u"SOUR"_tag)
            importCitation(note, sub, QStringLiteral("NOTE.SOUR"));
        else if (sub.tag == u"MIME"_tag || sub.tag == u"LANG"_tag || sub.tag == u"TRAN"_tag)
            keepStructure(note, QStringLiteral("NOTE"), sub); // written back under the note
        else
            keepBelow(note, QStringLiteral("NOTE"), sub);
    }
}

void GedcomImporter::importNoteRecord(const GedcomNode &record)
{
    m_anyDataImported = true;
    if (record.xref.isEmpty()) {
        BaseObject *info = m_context->familyTreeInformation();
        importInlineNote(info, record);
        return;
    }
    if (m_noteRecords.contains(record.xref) || m_xrefs.contains(record.xref)) {
        m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                     u'@' + record.xref + u'@');
        return;
    }
    m_noteRecords.insert(record.xref, record.value);
    m_noteRecordXrefs.push_back(record.xref);
    // What the record says besides its text and citations goes with the shared note.
    GedcomNode kept;
    kept.tag = GedcomKeptStructure::SharedNoteTag.toString();
    kept.value = record.value;
    for (const GedcomNode &child : record.children) {
        if (child.tag == u"SOUR"_tag)
            m_noteRecordCitations[record.xref].push_back(child); // cited by every copy
        else
            kept.children.push_back(child);
    }
    m_noteRecordNodes.insert(record.xref, std::move(kept));
}

// A copy of a note record takes the record's citations along, and a note of such a citation
// points at a further record: its link joins m_noteLinks while the list is being resolved, so
// the list is walked by index and each link remembers the link whose copy made it. A record met
// again on that chain would be copied without end, and a deep or wide nest of records would
// multiply its copies; both stop with an issue.
void GedcomImporter::resolveNoteLinks(size_t from, std::vector<NoteLinkOrigin> &origins)
{
    if (from == 0) // a file with many notes may have many nested copies too
        m_nestedNoteCopiesLeft = MaximumNestedNoteCopies + 16 * qint64(m_noteLinks.size());
    origins.resize(m_noteLinks.size());
    for (size_t i = from; i < m_noteLinks.size(); ++i) {
        const PendingPointer link = m_noteLinks[i]; // a copy: the list grows below
        const auto it = m_noteRecords.constFind(link.xref);
        if (it == m_noteRecords.constEnd()) {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("NOTE"),
                         u'@' + link.xref + u'@');
            continue;
        }
        if (it->trimmed().isEmpty() && !m_noteRecordCitations.contains(link.xref))
            continue; // a note record without text has nothing to keep
        const NoteLinkOrigin origin = origins[i];
        bool again = false;
        for (qsizetype up = origin.parent; up >= 0 && !again; up = origins[size_t(up)].parent)
            again = m_noteLinks[size_t(up)].xref == link.xref;
        if (again || origin.depth > MaximumNoteNesting
            || (origin.parent >= 0 && --m_nestedNoteCopiesLeft < 0)) {
            m_issues.add(Kind::BrokenPointer, link.line, QStringLiteral("NOTE"),
                         QStringLiteral("@%1@ is nested in itself or too deeply").arg(link.xref));
            continue;
        }
        linkNoteRecord(link.owner, link.xref, link.line);
        origins.resize(m_noteLinks.size(), NoteLinkOrigin{qsizetype(i), origin.depth + 1});
    }
}

void GedcomImporter::linkNoteRecord(BaseObject *owner, const QString &xref, int line)
{
    Q_UNUSED(line)
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("text"), m_noteRecords.value(xref));
    owner->addToMany(QStringLiteral("notes"), note);
    ++m_statistics.notes;
    keepUniqueID(note);
    m_noteCopies[xref].push_back(note);
    for (const GedcomNode &citation : m_noteRecordCitations.value(xref))
        importCitation(note, citation, QStringLiteral("NOTE.SOUR"));
}

BaseObject *GedcomImporter::sharedNote(const QString &xref)
{
    if (BaseObject *note = m_sharedNotes.value(xref))
        return note;
    // The copies are all known by now: the record lists them. It goes with the first copy,
    // out of the way of the notes people read.
    GedcomNode record = inVersionGrammar(m_noteRecordNodes.value(xref));
    for (const BaseObject *copy : m_noteCopies.value(xref)) {
        GedcomNode line;
        line.tag = GedcomKeptStructure::SharedNoteCopyTag.toString();
        line.value = QStringLiteral("uid:") + copy->uniqueID();
        line.valueIsPointer = true;
        record.children.push_back(std::move(line));
    }
    BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
    note->setValue(QStringLiteral("title"), GedcomKeptStructure::SharedNoteTitle.toString());
    note->setValue(QStringLiteral("text"), GedcomKeptStructure::noteText(record));
    keepUniqueID(note);
    const ObjectList &copies = m_noteCopies.value(xref);
    if (BaseObject *owner = copies.empty() ? m_context->familyTreeInformation() : copies.front())
        owner->addToMany(QStringLiteral("notes"), note);
    m_sharedNotes.insert(xref, note);
    return note;
}
