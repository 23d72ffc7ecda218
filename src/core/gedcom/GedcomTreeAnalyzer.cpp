/*
 * Walks the records of a GEDCOM document, collects what cannot be imported as it stands, and turns
 * the findings into a text report. analyze() first gathers the record identifiers, then goes
 * through the records with visit(), which hands unknown and misplaced tags to noteUnparsable().
 * Grouped tags live in m_tags, and m_tagIndex maps a path to a position there, so the two must
 * change together. The report only reads stored results, so analyze() has to run before it.
 */
#include "core/gedcom/GedcomTreeAnalyzer.h"

#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomTagCatalog.h"

#include <QMap>

using Kind = GedcomIssue::Kind;

// Only a reference is kept, and the report reads it again later, so the document must outlive the
// analyzer.
GedcomTreeAnalyzer::GedcomTreeAnalyzer(const GedcomDocument &document)
    : m_document(document)
{
}

// The entry stays owned by m_tags, which the next analyze() clears; hold the shared_ptr from
// unparsableTags() to keep an entry longer.
GedcomUnparsableTag *GedcomTreeAnalyzer::unparsableTag(const QString &path) const
{
    const auto it = m_tagIndex.constFind(path);
    return it == m_tagIndex.constEnd() ? nullptr : m_tags[size_t(*it)].get();
}

// Adds one issue for each occurrence but one tag entry for each path: three _MILT lines directly
// below INDI records give three issues and a single INDI._MILT entry with a count of 3.
void GedcomTreeAnalyzer::noteUnparsable(const GedcomNode &node, const QString &context,
                                        bool misplaced)
{
    // For a record-level tag the context is empty, so the path starts with a dot, just as
    // GedcomUnparsableTag::path() builds it.
    const QString path = context + u'.' + node.tag;
    auto it = m_tagIndex.constFind(path);
    if (it == m_tagIndex.constEnd()) {
        const bool event = node.hasChild(u"DATE") || node.hasChild(u"PLAC");
        m_tags.push_back(std::make_shared<GedcomUnparsableTag>(node.tag, context, misplaced, event));
        it = m_tagIndex.insert(path, qsizetype(m_tags.size() - 1));
    }
    m_tags[size_t(*it)]->addOccurrence(node.lineNumber, node.value);
    m_issues.add(misplaced ? Kind::MisplacedTag : Kind::UnknownTag, node.lineNumber, path,
                 node.value);
}

void GedcomTreeAnalyzer::visit(const GedcomNode &record, const GedcomNode &node,
                               const QString &context, int depth)
{
    for (const GedcomNode &child : node.children) {
        const bool known = GedcomTagCatalog::isStandardTag(child.tag);
        if (!known) {
            noteUnparsable(child, context, false);
            continue; // what lies below belongs to the unknown tag
        }
        // Only the level directly below the record is checked for place; a standard tag deeper
        // down is accepted wherever it stands.
        if (depth == 1 && !GedcomTagCatalog::isAllowedInRecord(record.tag, child.tag)) {
            noteUnparsable(child, context, true);
            continue;
        }
        // VOID is the GEDCOM 7 pointer to nothing, so it needs no matching record.
        if (child.valueIsPointer && child.value != u"VOID" && !m_xrefs.contains(child.value))
            m_issues.add(Kind::BrokenPointer, child.lineNumber, child.tag,
                         QChar(u'@') + child.value + QChar(u'@'));
        if (child.tag == u"DATE" && !child.value.isEmpty()) {
            const GedcomDate date = GedcomDate::fromString(child.value);
            if (!date.isValid()) {
                // Here node is the structure around the DATE, so a bad date below INDI and BIRT is
                // filed under BIRT.
                m_dateIssues.push_back({child.lineNumber, record.tag, record.xref, node.tag,
                                        child.value, date.problem()});
                m_issues.add(Kind::InvalidDate, child.lineNumber, node.tag, child.value);
            }
        }
        visit(record, child, context + u'.' + child.tag, depth + 1);
    }
}

bool GedcomTreeAnalyzer::analyze()
{
    m_issues = GedcomIssueList();
    m_tags.clear();
    m_tagIndex.clear();
    m_dateIssues.clear();
    m_xrefs.clear();

    // Identifiers get a pass of their own because a pointer may name a record further down. The
    // second and each later use of an identifier is reported, the first is not.
    for (const GedcomNode &record : m_document.records) {
        if (record.xref.isEmpty())
            continue;
        if (m_xrefs.contains(record.xref))
            m_issues.add(Kind::DuplicateXref, record.lineNumber, record.tag,
                         QChar(u'@') + record.xref + QChar(u'@'));
        m_xrefs.insert(record.xref);
    }
    for (const GedcomNode &record : m_document.records) {
        if (record.tag == u"HEAD")
            continue;
        if (!GedcomTagCatalog::isRecordTag(record.tag)) {
            // A standard tag that cannot start a record counts as misplaced, any other as unknown;
            // either way its children are not visited.
            noteUnparsable(record, QString(), GedcomTagCatalog::isStandardTag(record.tag));
            continue;
        }
        visit(record, record, record.tag, 1);
    }
    // Issues from reading the file count too, so true does not mean that this walk found
    // something.
    return !m_issues.isEmpty() || !m_document.issues.isEmpty();
}

QString GedcomTreeAnalyzer::generateGedcomErrorReport() const
{
    QString report;
    const GedcomDocument &d = m_document;
    report += QStringLiteral("GEDCOM import report\n\n");
    report += QStringLiteral("GEDCOM version: %1\n")
                  .arg(d.versionText.isEmpty() ? QStringLiteral("not declared") : d.versionText);
    report += QStringLiteral("Character set: %1 (declared: %2)\n")
                  .arg(GedcomEncoding::charsetName(d.encoding),
                       d.declaredCharset.isEmpty() ? QStringLiteral("none") : d.declaredCharset);
    report += QStringLiteral("Lines: %1, persons: %2, families: %3, sources: %4\n")
                  .arg(d.lineCount)
                  .arg(d.countRecords(u"INDI"))
                  .arg(d.countRecords(u"FAM"))
                  .arg(d.countRecords(u"SOUR"));

    // Issues by kind, in the order of the kinds, with the kept ones listed.
    for (const GedcomIssueList *list : {&d.issues, &m_issues}) {
        // QMap sorts by its key, which gives the order of the kinds.
        QMap<int, QStringList> byKind;
        for (const GedcomIssue &issue : list->issues())
            byKind[int(issue.kind)] << issue.description();
        for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
            const Kind kind = Kind(it.key());
            report += QStringLiteral("\n%1: %2\n").arg(GedcomIssue::kindName(kind)).arg(list->count(kind));
            for (const QString &line : it.value())
                report += QStringLiteral("  ") + line + u'\n';
            if (list->droppedCount(kind) > 0)
                report += QStringLiteral("  … and %1 more\n").arg(list->droppedCount(kind));
        }
    }

    if (!m_tags.empty()) {
        report += QStringLiteral("\nTags that could not be imported as they are:\n");
        for (const auto &tag : m_tags)
            report += QStringLiteral("  %1 (%2×%3): %4\n")
                          .arg(tag->path())
                          .arg(tag->occurrenceCount())
                          .arg(tag->isMisplaced() ? QStringLiteral(", misplaced") : QString())
                          .arg(tag->selectedResolveActionDictionary()
                                   .value(GedcomUnparsableTag::ActionDisplayNameKey)
                                   .toString());
    }
    if (d.issues.isEmpty() && m_issues.isEmpty())
        report += QStringLiteral("\nNo issues found.\n");
    return report;
}
