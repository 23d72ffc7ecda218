#pragma once

#include "core/gedcom/GedcomDocument.h"
#include "core/gedcom/GedcomUnparsableTag.h"

#include <memory>
#include <vector>

// Looks over the records of a read GEDCOM file for what an import cannot take over as it
// stands: tags it does not know (extension "_" tags and misspelt ones), standard tags in the
// wrong record, pointers to records that do not exist, identifiers used twice, and dates that
// do not read. Unknown and misplaced tags are grouped by tag and place into
// GedcomUnparsableTag entries that carry the possible resolve actions.
class GedcomTreeAnalyzer
{
public:
    struct DateIssue
    {
        int lineNumber = 0;
        QString recordTag;
        QString recordXref;
        QString eventTag; // the structure the DATE belongs to
        QString text;
        QString problem;
    };

    explicit GedcomTreeAnalyzer(const GedcomDocument &document);

    // Runs the analysis; answers true when anything was found.
    bool analyze();

    const GedcomIssueList &issues() const { return m_issues; }
    const std::vector<std::shared_ptr<GedcomUnparsableTag>> &unparsableTags() const
    {
        return m_tags;
    }
    const std::vector<DateIssue> &dateIssues() const { return m_dateIssues; }
    // The unparsable-tag entry for a node path ("INDI._MILT"), or nullptr.
    GedcomUnparsableTag *unparsableTag(const QString &path) const;

    // A plain-text report of the file, its reading issues and this analysis.
    QString generateGedcomErrorReport() const;

private:
    void visit(const GedcomNode &record, const GedcomNode &node, const QString &context,
               int depth);
    void noteUnparsable(const GedcomNode &node, const QString &context, bool misplaced);

    const GedcomDocument &m_document;
    GedcomIssueList m_issues;
    std::vector<std::shared_ptr<GedcomUnparsableTag>> m_tags;
    std::vector<DateIssue> m_dateIssues;
    QHash<QString, qsizetype> m_tagIndex;
    QSet<QString> m_xrefs;
};
