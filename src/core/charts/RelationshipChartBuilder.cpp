/*
 * Shows how two persons are related by drawing one path between them as a chain of boxes.
 * gatherSnapshot reads the model and the configuration, asks the path finder for paths, hands
 * their names back to the configuration and copies the persons of the chosen path into the input.
 * layOut then works from that input alone, turning each step into a grid cell and the cells into
 * lines and boxes. Both rely on one numbering: relation i leads from person i to person i + 1.
 */
#include "RelationshipChartBuilder.h"

#include "ChartCompositorGroupObject.h"
#include "ChartCompositorShapeObject.h"
#include "RelationshipChartBuilderConfiguration.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/relations/RelationshipPathFinder.h"
#include "core/reports/LocalizationManager.h"

#include "platform/L10nCount.h"
#include "platform/L10n.h"

#include <algorithm>

namespace {
// The pitches run from centre to centre: 240 - 190 leaves 50 between columns, 110 - 58 leaves 52
// between rows.
constexpr double BoxWidth = 190, BoxHeight = 58, ColumnPitch = 240, RowPitch = 110, Top = 48;

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
}
} // namespace

QString RelationshipChartBuilder::configurationClassName() const
{
    return RelationshipChartBuilderConfiguration::ClassName;
}

QStringList RelationshipChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    return BasePersonBasedChartBuilder::itemClassesBuilderIsGoingToUse()
           << QStringLiteral("ChartCompositorTextObject");
}

bool RelationshipChartBuilder::gatherSnapshot(Person *person, ManagedObjectContext *context,
                                              PersonBuildInput &input, Error *) const
{
    // The this-> is needed: inside its own initialiser the plain name would mean the new pointer.
    // A configuration of another class gives null, read below as no target, no blood line limit
    // and path 0.
    auto *configuration = dynamic_cast<RelationshipChartBuilderConfiguration *>(this->configuration());
    Person *target = nullptr;
    if (configuration && context && !configuration->targetPerson().isEmpty())
        target = static_cast<Person *>(
            context->objectForUniqueID(configuration->targetPerson(), QStringLiteral("Person")));
    if (target && (target->isDeleted() || !target->managedObjectContext()))
        target = nullptr;
    const bool bloodlines = configuration && configuration->showOnlyBloodlines();
    const LocalizationManager *language = LocalizationManager::localizationManagerForLocaleIdentifier(
        LocalizationManager::defaultLocalizationIdentifier());
    const std::vector<RelationshipPath> paths =
        RelationshipPathFinder::pathsBetween(person, target, bloodlines, language);
    QStringList names;
    for (const RelationshipPath &path : paths)
        names << L10n::coreCount(QStringLiteral("_RelationshipChart_PathName"), qint64(path.steps.size()), QStringLiteral("CoreCharts"))
                     .arg(path.kinshipName)
                     .arg(path.steps.size());
    // Stored before the early returns, so the path menu follows this build even when it ends in a
    // message.
    if (configuration)
        configuration->setCurrentPathsGeneratedByBuilder(names);

    input.snapshot.persons.push_back(PersonChartBuilderItem::fromPerson(person));
    input.snapshot.rootPerson = 0;
    if (target)
        input.title = chartName() + QStringLiteral(": ") + person->fullName() + QStringLiteral(" \u2013 ")
                      + target->fullName();
    // A message is a result and not an error: true comes back without relations, and layOut then
    // draws nothing.
    if (!target) {
        input.message = text("_RelationshipChart_NoTarget");
        return true;
    }
    if (target == person) {
        input.message = text("_RelationshipChart_SamePerson");
        return true;
    }
    if (paths.empty()) {
        input.message = text(bloodlines ? "_RelationshipChart_NotRelatedByBlood" : "_RelationshipChart_NotRelated")
                            .arg(person->fullName(), target->fullName());
        return true;
    }
    // The stored index may stem from a build with more paths: with 3 paths, 5 becomes 2. The empty
    // list has to be ruled out before this, as clamp may not get an upper bound of -1.
    const int index = std::clamp(configuration ? configuration->selectedRelationPathIndex() : 0, 0,
                                 int(paths.size()) - 1);
    const RelationshipPath &path = paths[size_t(index)];
    for (const RelationshipStep &step : path.steps) {
        // Added before its person, while the size is still the index that person will get: the
        // first step gives 0 to 1, the second 1 to 2.
        input.relations.push_back({int(input.snapshot.persons.size()) - 1, int(input.snapshot.persons.size()),
                                   QString(), int(step.kind)});
        input.snapshot.persons.push_back(PersonChartBuilderItem::fromPerson(step.person));
    }
    input.message = text("_RelationshipChart_Description").arg(target->fullName(), path.kinshipName, person->fullName());
    return true;
}

bool RelationshipChartBuilder::layOut(const PersonBuildInput &input, ChartTreeLayout &layout,
                                      ChartCompositorGroupObject *group) const
{
    if (input.relations.empty())
        return true;
    // Up in one column while rising, one column on when turning down or to a partner.
    std::vector<QPoint> cells{QPoint(0, 0)};
    // Columns never go back and each change of direction opens a new one, so no two boxes share a
    // cell. Up, up, down, down gives (0,0), (0,-1), (0,-2), (1,-1), (1,0).
    bool descending = false;
    for (const auto &relation : input.relations) {
        QPoint cell = cells.back();
        switch (RelationshipStep::Kind(relation.kind)) {
        case RelationshipStep::ToParent:
            if (descending)
                cell.rx() += 1;
            descending = false;
            cell.ry() -= 1;
            break;
        case RelationshipStep::ToChild:
            if (!descending)
                cell.rx() += 1;
            descending = true;
            cell.ry() += 1;
            break;
        // The direction is kept, so a child reached from a partner on the way down stands straight
        // below that partner.
        case RelationshipStep::ToPartner:
            cell.rx() += 1;
            break;
        }
        cells.push_back(cell);
    }
    // Rising makes rows negative, so the topmost one serves as offset: with a top row of -2 the
    // start person's centre lies at 48 + 2 * 110 + 29 = 297.
    const int topRow = std::min_element(cells.begin(), cells.end(), [](QPoint a, QPoint b) {
                           return a.y() < b.y();
                       })->y();
    std::vector<QPointF> centres;
    for (const QPoint &c : cells)
        centres.push_back(QPointF(c.x() * ColumnPitch + BoxWidth / 2, Top + (c.y() - topRow) * RowPitch + BoxHeight / 2));
    for (const auto &relation : input.relations) {
        auto *line = group->addNewSubObject<ChartCompositorShapeObject>();
        line->setZOrder(-1);
        const QPointF a = centres[size_t(relation.from)], b = centres[size_t(relation.to)];
        line->setLineWidth(relation.kind == RelationshipStep::ToPartner ? 3 : 1.5);
        // Equality of doubles works here because cells of one column or row went through the same
        // arithmetic. Other lines bend halfway: (95,77) to (335,187) turns at y = 132.
        line->setPoints(a.x() == b.x() || a.y() == b.y()
                            ? QVector<QPointF>{a, b}
                            : QVector<QPointF>{a, QPointF(a.x(), (a.y() + b.y()) / 2),
                                               QPointF(b.x(), (a.y() + b.y()) / 2), b});
    }
    // The generation passed on is 0 in the top row and falls by one per row: two rows below it is
    // -2.
    for (size_t i = 0; i < centres.size(); ++i)
        layout.placePerson(int(i), QRectF(centres[i].x() - BoxWidth / 2, centres[i].y() - BoxHeight / 2,
                                          BoxWidth, BoxHeight),
                           topRow - cells[i].y(), input.options, group);
    return true;
}
