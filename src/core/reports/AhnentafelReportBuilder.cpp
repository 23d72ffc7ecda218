/*
 * Builds a numbered ancestor report for one person, with an optional page holding a picture of the
 * ancestor chart. buildReport() walks upwards one generation at a time: it prints the current list
 * of numbered persons and collects their parents as the list for the next round. A map from person
 * to number, shared by all rounds, turns repeated ancestors into references. Events, sources and
 * notes under an entry come from the inherited addPersonDetails(), and ancestorChartImage() runs
 * the chart engine separately from the walk.
 */
#include "AhnentafelReportBuilder.h"

#include "core/charts/AncestorChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QHash>
#include <QImage>
#include <QPainter>

// Static because registerConfigurationClasses() reads the list without having a report builder.
QList<ConfigurationPropertyDescription> AhnentafelReportBuilder::ownProperties()
{
    using G = GenealogyReportBuilderConfiguration;
    // The upper limit offered here is the one buildReport() enforces again, so both follow
    // MaximumGenerations.
    return {G::generationsProperty(5, MaximumGenerations),
            G::checkboxProperty(G::IncludeEventsKey, true, QStringLiteral("IncludeEventsOption")),
            G::checkboxProperty(G::IncludeChartKey, false, QStringLiteral("IncludeAncestorChartOption"))};
}

// Returns a null image when the input can't be gathered, no container is built or the bounds are
// empty; the error text is dropped, so callers can test only for isNull().
QImage AhnentafelReportBuilder::ancestorChartImage(ManagedObjectContext *context, const Person *person,
                                                   int generations)
{
    // The chart engine's ancestor chart, drawn into a picture of two pixels a point for a
    // page of its own.
    AncestorChartBuilderConfiguration options;
    options.setPerson(person->uniqueID());
    // A report of 10 generations still gets a chart of 6, while one of 3 gets a chart of 3.
    options.setValue(AncestorChartBuilderConfiguration::GenerationsKey, std::clamp(generations, 1, 6));
    AncestorChartBuilder chart;
    // The configuration is passed as a pointer to a local; it is declared before the chart builder
    // and therefore destroyed after it.
    chart.setConfiguration(&options);
    Error error;
    const auto input = chart.gatherBuildInput(context, &error);
    if (!input)
        return {};
    // The flag is constant, so a chart build started from here can't be cancelled.
    const std::atomic_bool cancelled{false};
    const std::unique_ptr<ChartCompositorObjectsContainer> container =
        chart.buildContainer(*input, cancelled);
    if (!container)
        return {};
    const QRectF bounds = container->boundsOfTopLevelObjects().adjusted(-10, -10, 10, 10);
    if (bounds.isEmpty())
        return {};
    // At most 1600 pixels on the long side: sharp on paper, small in the saved report.
    const double scale = std::min(2.0, 1600.0 / std::max(bounds.width(), bounds.height()));
    // Bounds of 400 by 300 give a scale of 2 and an image of 800 by 600; bounds of 2000 by 1000
    // give 0.8 and 1600 by 800.
    QImage image((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scaling comes before translating, so the offset is in chart units and the top left corner of
    // the bounds lands on pixel 0, 0.
    painter.scale(scale, scale);
    painter.translate(-bounds.topLeft());
    ChartRenderer(container.get()).draw(&painter, bounds, false);
    // Painting has to end before the image is changed and returned, as the painter still refers to
    // it.
    painter.end();
    // The layout sizes pictures at three quarters of a point a pixel.
    image.setDevicePixelRatio(1);
    return image;
}

ReportBuildResult AhnentafelReportBuilder::buildReport(ManagedObjectContext *context)
{
    ReportBuildResult result;
    Person *person = subjectPerson(context, &result.error);
    if (!person)
        return result;
    const int maximum = std::min(generations(5), MaximumGenerations);
    const QString title = reportName() + QStringLiteral(": ") + personName(person);
    result.container.reset(newContainer(title));
    // Borrowed pointer; the container belongs to the result and leaves with it.
    ReportNodesContainer *c = result.container.get();
    c->addNode(ReportNode::heading(title, 1).representing(person->uniqueID(), person->entityName()));

    // Generation by generation: the father of n is 2n, the mother 2n + 1. A person met again
    // (pedigree collapse) points to the first number and is not followed further.
    QHash<const Person *, quint64> numberOf;
    // Holds the persons of the current generation with their numbers, in ascending order. The
    // subject is 1, the parents 2 and 3, and the father's mother is 2 * 2 + 1 = 5.
    std::vector<std::pair<quint64, Person *>> generation{{1, person}};
    int entries = 0;
    for (int g = 1; g <= maximum && !generation.empty(); ++g) {
        c->addNode(ReportNode::heading(text(QStringLiteral("GenerationHeading")).arg(g), 2));
        std::vector<std::pair<quint64, Person *>> next;
        for (const auto &[number, ancestor] : generation) {
            // If 8 and 12 are the same man, 12 becomes a line pointing to 8, and his parents are
            // listed only as 16 and 17. The lookup also catches repeats within one generation,
            // because numbers are stored while printing.
            const auto seen = numberOf.constFind(ancestor);
            if (seen != numberOf.constEnd()) {
                c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                                     {QString::number(number) + QStringLiteral(". "), true},
                                                     {personName(ancestor)},
                                                     {QStringLiteral(" – ")
                                                          + text(QStringLiteral("SeeNumber"))
                                                                .arg(QString::number(*seen)),
                                                      false, true}})
                               .representing(ancestor->uniqueID(), ancestor->entityName()));
                continue;
            }
            numberOf.insert(ancestor, number);
            ++entries;
            c->addNode(ReportNode::paragraph(QList<ReportTextRun>{
                                                 {QString::number(number) + QStringLiteral(". "), true},
                                                 {personNameWithLifeDates(ancestor), true}})
                           .representing(ancestor->uniqueID(), ancestor->entityName()));
            addPersonDetails(c, ancestor, QStringLiteral("\u2003"));
            // Only the first family the ancestor is a child in is followed; parents from further
            // families don't appear.
            const ObjectList &families = ancestor->familiesWithPersonAsChild();
            if (families.empty() || g == maximum)
                continue;
            auto *family = static_cast<Family *>(families.front());
            // Numbers derive from the child's number and not from the position in the list, so a
            // parent who is left out leaves a gap: the subject's mother stays 3 without a father
            // 2.
            if (Person *father = family->man(); ReportBuildScope::shows(father))
                next.push_back({number * 2, father});
            if (Person *mother = family->woman(); ReportBuildScope::shows(mother))
                next.push_back({number * 2 + 1, mother});
        }
        generation = std::move(next);
    }
    if (entries == 1)
        c->addNode(ReportNode::paragraph(text(QStringLiteral("NoAncestorsKnown"))));
    if (boolOption(GenealogyReportBuilderConfiguration::IncludeChartKey)) {
        const QImage chart = ancestorChartImage(context, person, maximum);
        // Without a picture the page break and heading are left out too, so no empty chart page
        // appears.
        if (!chart.isNull()) {
            c->addNode(ReportNode::pageBreak());
            c->addNode(ReportNode::heading(text(QStringLiteral("AncestorChartTitle")), 2));
            ReportNode picture;
            picture.kind = ReportNode::Image;
            picture.image = chart;
            c->addNode(picture);
        }
    }
    return result;
}
