#pragma once

#include "core/gedcom/GedcomIssueList.h"
#include "core/gedcom/GedcomUnparsableTag.h"
#include "core/model/BaseObject.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class GedcomImporter;

// What an import could not take over as it stood, for the user to look at: the importer's
// issues (encoding, broken and duplicate pointers, dates that do not read, media that were not
// found or lie outside their folder), the tags it could not map, grouped by tag and place with
// their possible resolve actions, and, for files of a reasonable size, the tree analysis of
// the file itself. resolve() applies the chosen actions to the imported database.
class GedcomImporterIssuesAnalyzer
{
public:
    // Files above this size are not read a second time for the tree analysis.
    static constexpr qint64 MaxReanalyzedFileSize = qint64(64) << 20;

    explicit GedcomImporterIssuesAnalyzer(GedcomImporter *importer);
    ~GedcomImporterIssuesAnalyzer();

    GedcomImporter *gedcomImporter() const { return m_importer; }

    // Answers true when there is anything to show.
    bool analyze();

    const std::vector<std::shared_ptr<GedcomUnparsableTag>> &unparsableTags() const
    {
        return m_tags;
    }
    GedcomUnparsableTag *unparsableTag(const QString &path) const;
    const ObjectList &eventsWithDateIssues() const;
    // The importer's issues followed by those only the tree analysis found.
    const GedcomIssueList &issues() const { return m_issues; }

    QString generateGedcomErrorReport() const;
    // Applies the selected action of every unparsable tag; each tag is applied once.
    void resolve();

private:
    GedcomImporter *m_importer;
    std::vector<std::shared_ptr<GedcomUnparsableTag>> m_tags;
    QHash<QString, qsizetype> m_tagIndex;
    GedcomIssueList m_issues;
    QString m_treeReport;
    bool m_resolved = false;
};
