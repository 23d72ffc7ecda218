/*
 * Lays out one configured story as a document: title, optional subtitle and author line, then each
 * section with its heading and paragraphs. The story is looked up first, and when that fails the
 * result goes back without a container. No item container is filled, since running text has no
 * rows, which is why CSV export is declined.
 */
#include "StoryReportBuilder.h"

#include "core/model/ManagedObjectContext.h"

QString StoryReportBuilder::reportName() const
{
    return text(QStringLiteral("StoryReportName"));
}

bool StoryReportBuilder::itemContainerIsSuitableForCSVExport() const
{
    return false;
}

ReportBuildResult StoryReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    // The lookup gets the address of result.error, so the early return below carries whatever it
    // reports.
    BaseObject *story = objectForConfigurationKey(
        context, BaseStoryBasedReportBuilderConfiguration::StoryKey, QStringLiteral("Story"),
        &result.error);
    if (!story)
        return result;
    const QString title = story->value(QStringLiteral("title")).toString();
    result.container.reset(newContainer(title));
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(story->uniqueID(), story->entityName()));
    const QString subtitle = story->value(QStringLiteral("subtitle")).toString();
    if (!subtitle.isEmpty())
        c->addNode(ReportNode::paragraph(QList<ReportTextRun>{{subtitle, false, true}}));
    const QString author = story->value(QStringLiteral("author")).toString();
    if (!author.isEmpty())
        c->addNode(ReportNode::paragraph(text(QStringLiteral("ByAuthor")).arg(author)));
    for (BaseObject *section : story->toMany(QStringLiteral("sections"))) {
        const QString sectionTitle = section->value(QStringLiteral("title")).toString();
        // A section without a title gets no heading, but its text is still added and follows
        // straight on from the previous section.
        if (!sectionTitle.isEmpty())
            c->addNode(ReportNode::heading(sectionTitle, 2)
                           .representing(section->uniqueID(), section->entityName()));
        // Paragraphs of the section are separate nodes, so long stories split between them.
        const QStringList paragraphs = section->value(QStringLiteral("text"))
                                           .toString()
                                           .split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        // Only a double line break separates paragraphs: "A\n\n\nB" splits into "A" and "\nB", and
        // trimming removes the leftover break. A single break inside a paragraph is kept.
        for (const QString &paragraph : paragraphs)
            c->addNode(ReportNode::paragraph(paragraph.trimmed()));
    }
    return result;
}
