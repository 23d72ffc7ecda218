#include "core/gedcom/GedcomImporterIssuesAnalyzer.h"

#include "core/gedcom/GedcomEncoding.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/gedcom/GedcomTreeAnalyzer.h"
#include "core/model/ManagedObjectContext.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

GedcomImporterIssuesAnalyzer::GedcomImporterIssuesAnalyzer(GedcomImporter *importer)
    : m_importer(importer)
{
}

GedcomImporterIssuesAnalyzer::~GedcomImporterIssuesAnalyzer() = default;

GedcomUnparsableTag *GedcomImporterIssuesAnalyzer::unparsableTag(const QString &path) const
{
    const auto it = m_tagIndex.constFind(path);
    return it == m_tagIndex.constEnd() ? nullptr : m_tags[size_t(*it)].get();
}

const ObjectList &GedcomImporterIssuesAnalyzer::eventsWithDateIssues() const
{
    return m_importer->eventsWithDateIssues();
}

bool GedcomImporterIssuesAnalyzer::analyze()
{
    m_tags.clear();
    m_tagIndex.clear();
    m_issues = GedcomIssueList();
    m_treeReport.clear();
    m_resolved = false;
    if (!m_importer)
        return false;

    for (const GedcomImporter::UnparsedNode &u : m_importer->unparsedNodes()) {
        const QString path = u.path();
        auto it = m_tagIndex.constFind(path);
        if (it == m_tagIndex.constEnd()) {
            const bool event = GedcomTagCatalog::isEventTag(u.node.tag)
                               || u.node.hasChild(u"DATE") || u.node.hasChild(u"PLAC");
            m_tags.push_back(std::make_shared<GedcomUnparsableTag>(u.node.tag, u.context,
                                                                   u.misplaced, event));
            it = m_tagIndex.insert(path, qsizetype(m_tags.size() - 1));
        }
        m_tags[size_t(*it)]->addOccurrence(u.node.lineNumber, u.node.value);
    }

    QSet<QPair<int, int>> seen;
    for (const GedcomIssue &issue : m_importer->issues().issues()) {
        m_issues.add(issue.kind, issue.lineNumber, issue.tag, issue.detail);
        seen.insert({int(issue.kind), issue.lineNumber});
    }

    // The tree analysis needs the whole file in memory; it is left out for very big files.
    const QString path = m_importer->filePath();
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isFile() && info.size() <= MaxReanalyzedFileSize) {
        GedcomParser parser;
        parser.setForcedEncoding(m_importer->usedEncoding());
        GedcomDocument document;
        if (!parser.parseFileAtPath(path, document)) {
            GedcomTreeAnalyzer analyzer(document);
            analyzer.analyze();
            for (const GedcomIssue &issue : analyzer.issues().issues()) {
                if (issue.kind == GedcomIssue::Kind::UnknownTag
                    || issue.kind == GedcomIssue::Kind::MisplacedTag)
                    continue; // the importer's own list of tags is the one that is resolved
                if (!seen.contains({int(issue.kind), issue.lineNumber}))
                    m_issues.add(issue.kind, issue.lineNumber, issue.tag, issue.detail);
            }
            m_treeReport = analyzer.generateGedcomErrorReport();
        }
    }
    return !m_issues.isEmpty() || !m_tags.empty();
}

QString GedcomImporterIssuesAnalyzer::generateGedcomErrorReport() const
{
    QString report = QStringLiteral("GEDCOM import report\n\n");
    if (m_importer) {
        report += QStringLiteral("File: %1\n").arg(QFileInfo(m_importer->filePath()).fileName());
        report += QStringLiteral("GEDCOM version: %1\n")
                      .arg(m_importer->versionText().isEmpty() ? QStringLiteral("not declared")
                                                               : m_importer->versionText());
        report += QStringLiteral("Character set: %1 (declared: %2)\n")
                      .arg(GedcomEncoding::charsetName(m_importer->usedEncoding()),
                           m_importer->declaredCharset().isEmpty()
                               ? QStringLiteral("none")
                               : m_importer->declaredCharset());
        const GedcomImporter::Statistics &s = m_importer->statistics();
        report += QStringLiteral("Imported: %1 persons, %2 families, %3 events, %4 places, "
                                 "%5 sources, %6 citations, %7 media, %8 notes\n")
                      .arg(s.persons).arg(s.families).arg(s.events).arg(s.places)
                      .arg(s.sources).arg(s.citations).arg(s.media).arg(s.notes);
    }
    QMap<int, QStringList> byKind;
    for (const GedcomIssue &issue : m_issues.issues())
        byKind[int(issue.kind)] << issue.description();
    for (auto it = byKind.cbegin(); it != byKind.cend(); ++it) {
        const auto kind = GedcomIssue::Kind(it.key());
        report += QStringLiteral("\n%1: %2\n").arg(GedcomIssue::kindName(kind)).arg(m_issues.count(kind));
        for (const QString &line : it.value())
            report += QStringLiteral("  ") + line + u'\n';
        if (m_issues.droppedCount(kind) > 0)
            report += QStringLiteral("  … and %1 more\n").arg(m_issues.droppedCount(kind));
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
    const ObjectList &events = eventsWithDateIssues();
    if (!events.empty()) {
        report += QStringLiteral("\nEvents with dates that could not be read:\n");
        for (BaseObject *event : events)
            if (!event->isDeleted())
                report += QStringLiteral("  ") + event->objectDescription() + u'\n';
    }
    if (!m_treeReport.isEmpty())
        report += QStringLiteral("\n---\n") + m_treeReport;
    return report;
}

void GedcomImporterIssuesAnalyzer::resolve()
{
    if (!m_importer || m_resolved)
        return;
    m_resolved = true;
    for (const auto &tag : m_tags)
        m_importer->resolveUnparsedNodesWithPath(tag->path(), tag->selectedActionIdentifier());
    if (ManagedObjectContext *context = m_importer->managedObjectContext())
        context->processPendingChanges();
}
