/*
 * Lays out one person's associates as a grid under the root card, in a single pass over a list of
 * relation and person pairs. The list is gathered and cut to the card limit first, because the
 * number of columns, and with it the left edge of each row, depends on its final size. Each pair
 * then yields a person card, a relation badge above it and the lines that join both to the root.
 * finish() is called on every way out, also when the root is unusable and the container stays
 * empty.
 */
#include "InteractiveTreeViewAssociatePersonsBuilder.h"

#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"

#include <utility>
#include <vector>

void InteractiveTreeViewAssociatePersonsBuilder::buildInfoContainer(
    InteractiveTreeViewInfoContainer *container, const QVariant &rootObject)
{
    using M = InteractiveTreeViewLayoutMetrics;
    container->clear();
    BaseObject *object = interactiveTreeObjectFromSelectionValue(rootObject);
    // The entity test is what makes the cast to Person below valid.
    if (!object || object->isDeleted() || !object->managedObjectContext()
        || !object->isKindOfEntity(QStringLiteral("Person"))) {
        container->finish();
        return;
    }
    auto *root = static_cast<Person *>(object);
    const int limit = configuration() ? configuration()->maximumNumberOfCards()
                                      : InteractiveTreeViewConfiguration::DefaultMaximumNumberOfCards;

    // Both directions: the root's own relations and those naming the root as associate.
    std::vector<std::pair<BaseObject *, Person *>> associates;
    for (BaseObject *relation : root->associateRelations())
        if (auto *other = static_cast<Person *>(relation->toOne(QStringLiteral("associatePerson"))))
            associates.emplace_back(relation, other);
    for (BaseObject *relation : root->toMany(QStringLiteral("associatedByRelations")))
        if (auto *other = static_cast<Person *>(relation->toOne(QStringLiteral("person"))))
            associates.emplace_back(relation, other);
    // The limit counts the root's card but not the badges: with a limit of 10, nine associates all
    // fit, while ten are cut to nine and the container is marked truncated.
    if (int(associates.size()) >= limit) {
        associates.resize(size_t(limit - 1));
        container->setTruncated(true);
    }

    const int perRow = AssociatesPerRow;
    // At least one column, so that the row width stays positive when there are no associates.
    // Three associates give 3 * 216 + 2 * 22 = 692, and the row starts at x = -346.
    const int columns = std::max(1, std::min(perRow, int(associates.size())));
    const qreal rowWidth = columns * M::CardWidth + (columns - 1) * M::HorizontalGap;
    auto *rootInfo = container->addInfo(std::make_unique<InteractiveTreeViewPersonInfo>(root));
    rootInfo->setRect(QRectF(-M::CardWidth / 2, 0, M::CardWidth, M::CardHeight));
    container->setFirstInfoForObject(root, rootInfo);

    // Each row needs space for its badges besides the usual pitch: 132 + 20 = 152, so card tops
    // lie at 152, 304 and so on.
    const qreal associatesPitch = M::RowPitch + M::RelationBadgeHeight;
    for (size_t i = 0; i < associates.size(); ++i) {
        const int row = int(i) / perRow;
        const int column = int(i) % perRow;
        const qreal top = M::RowPitch + M::RelationBadgeHeight + row * associatesPitch;
        const QRectF rect(-rowWidth / 2 + column * (M::CardWidth + M::HorizontalGap), top,
                          M::CardWidth, M::CardHeight);
        Person *person = associates[i].second;
        auto *info = container->addInfo(std::make_unique<InteractiveTreeViewPersonInfo>(person));
        info->setRect(rect);
        info->setGeneration(row + 1);
        // Someone related in both directions gets a card for each relation; the first one stays
        // registered as the person's place.
        if (!container->showsObject(person))
            container->setFirstInfoForObject(person, info);
        auto *badge = container->addInfo(
            std::make_unique<InteractiveTreeViewAssociateRelationInfo>(associates[i].first));
        badge->setRect(QRectF(rect.center().x() - M::RelationBadgeWidth / 2,
                              top - M::RelationBadgeHeight - 10, M::RelationBadgeWidth,
                              M::RelationBadgeHeight));
        badge->setGeneration(row + 1);
        container->setFirstInfoForObject(associates[i].first, badge);
        // From the root down a shared trunk, then across and down to the relation badge.
        const qreal trunkX = rootInfo->rect().center().x();
        // For the first row the badge spans 122 to 142 and the bar lies at 106, below the root's
        // bottom edge at 68.
        const qreal barY = top - M::RelationBadgeHeight - 10 - 16;
        // The trunk to a second row passes between the cards of the first: a full row has six
        // columns, an even number, so x = 0 falls in the middle of a gap.
        container->addLine(QLineF(trunkX, rootInfo->rect().bottom(), trunkX, barY));
        container->addLine(QLineF(trunkX, barY, rect.center().x(), barY));
        container->addLine(QLineF(rect.center().x(), barY, rect.center().x(), badge->rect().top()));
        container->addLine(QLineF(rect.center().x(), badge->rect().bottom(), rect.center().x(), top));
    }
    container->finish();
    container->setRootObjectInfo(rootInfo);
}
