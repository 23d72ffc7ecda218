/*
 * Writes an object's notes into a GEDCOM tree and builds the records of notes that several places
 * share. loadSharedNotes() fills the tables by which addNotes() tells a copy of a shared note from
 * a plain one, so it has to run first. A copy goes out as a pointer, and the first pointer to a
 * shared note gives it its identifier; sharedNoteRecord() uses that identifier and so comes after
 * the pointers. Notes and citations call each other, since each can hold the other.
 */
#include "core/gedcom/GedcomExporter.h"

#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomKeptStructure.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/ManagedObjectContext.h"

using namespace GedcomExportSupport;

void GedcomExporter::addNotes(GedcomNode &parent, BaseObject *object)
{
    if (!m_exportNotes)
        return;
    for (BaseObject *note : object->notes()) {
        if (hidden(note) || GedcomKeptStructure::isSharedNoteRecord(note))
            continue;
        if (addKeptStructure(parent, note))
            continue;
        if (GedcomNode extension; GedcomKeptStructure::structureOfExtensionNote(note, &extension)) {
            // An extension structure of the imported file, kept as a note: back under its tag.
            parent.children.push_back(std::move(extension));
            continue;
        }
        if (const int shared = sharedNoteOfCopy(note); shared >= 0) {
            add(parent,
                m_version == GedcomVersion::Gedcom70 ? QStringLiteral("SNOTE")
                                                     : QStringLiteral("NOTE"),
                xrefForSharedNote(shared, note), true);
            continue;
        }
        const QString text = str(note, "text");
        // A note without text is still written when it has citations, which would otherwise be
        // lost with it.
        if (text.trimmed().isEmpty() && note->sourceRelations().empty())
            continue;
        GedcomNode &n = add(parent, QStringLiteral("NOTE"), text);
        addCitations(n, note);
        ++m_statistics.notes;
        // GEDCOM has no notes on notes: they go beside the note they belong to, except the
        // kept structures of the note itself (its language, MIME type, translations).
        for (BaseObject *sub : note->notes())
            if (!hidden(sub) && GedcomKeptStructure::isKeptStructure(sub))
                addKeptStructure(n, sub);
        // The nested notes are gathered in a scratch node, so that what belongs beside the note
        // can be picked out. Kept structures were already added under the note above and must not
        // appear a second time.
        GedcomNode beside;
        addNotes(beside, note);
        for (GedcomNode &b : beside.children)
            if (b.tag == u"NOTE" || GedcomTagCatalog::isExtensionTag(b.tag))
                parent.children.push_back(std::move(b));
    }
}

void GedcomExporter::loadSharedNotes()
{
    m_sharedNotes.clear();
    m_sharedNoteOfCopy.clear();
    m_sharedNoteOfRecord.clear();
    m_sharedNotesPointedAt.clear();
    m_noteRecordCount = 0;
    if (!m_exportNotes)
        return;
    for (BaseObject *note : m_context->allObjectsOfEntity(QStringLiteral("Note"))) {
        SharedNote shared;
        QStringList copies;
        if (!GedcomKeptStructure::sharedNoteOfNote(note, &shared.record, &copies))
            continue;
        // Taken before the push, so it is the position the shared note gets; both tables below
        // store it.
        const int index = int(m_sharedNotes.size());
        m_sharedNotes.push_back(std::move(shared));
        m_sharedNoteOfRecord.insert(note, index);
        for (const QString &uid : copies)
            if (const BaseObject *copy = m_context->objectForUniqueID(uid))
                m_sharedNoteOfCopy.insert(copy, index);
    }
}

int GedcomExporter::sharedNoteOfCopy(const BaseObject *note) const
{
    // A copy that was edited since says something of its own: it is written in its place.
    const auto it = m_sharedNoteOfCopy.constFind(note);
    if (it == m_sharedNoteOfCopy.constEnd()
        || str(note, "text") != m_sharedNotes[size_t(*it)].record.value)
        return -1;
    return *it;
}

// The index must come from sharedNoteOfCopy() and not be -1. The first shared note asked for
// becomes "N1", the next "N2"; asking again for the first gives "N1" once more. The first copy
// that points at the note also lends the record its citations.
QString GedcomExporter::xrefForSharedNote(int index, BaseObject *copy)
{
    SharedNote &shared = m_sharedNotes[size_t(index)];
    if (shared.xref.isEmpty()) {
        shared.xref = QStringLiteral("N%1").arg(++m_noteRecordCount);
        m_sharedNotesPointedAt.push_back(index);
    }
    if (!shared.citing)
        shared.citing = copy;
    return shared.xref;
}

GedcomNode GedcomExporter::sharedNoteRecord(const SharedNote &shared)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    GedcomNode r;
    r.tag = v7 ? QStringLiteral("SNOTE") : QStringLiteral("NOTE");
    r.xref = shared.xref;
    r.value = shared.record.value;
    // What a note record of the version can hold; 5.5.1 has no language or type of text.
    static const QSet<QString> allowed70 = {"MIME", "LANG", "TRAN", "REFN", "UID",
                                            "EXID", "CHAN", "CREA"};
    static const QSet<QString> allowed551 = {"REFN", "RIN", "CHAN"};
    // Each child is copied, because the shared note is const and the child is moved into the
    // record.
    for (GedcomNode child : shared.record.children) {
        if (!(v7 ? allowed70 : allowed551).contains(child.tag) && !child.tag.startsWith(u'_'))
            continue;
        if (resolveKeptPointers(child) && conformKeptStructure(child, r.tag))
            r.children.push_back(std::move(child));
    }
    if (shared.citing)
        addCitations(r, shared.citing);
    return r;
}
