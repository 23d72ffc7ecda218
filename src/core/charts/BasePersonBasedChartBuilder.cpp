/*
 * Runs both steps of a chart about one person. gatherBuildInput finds the person, lets the
 * subclass hooks choose the generations and fill the snapshot, then copies options, photos, style
 * and configuration values into a PersonBuildInput. buildContainer reads only that input, creates
 * the container with a "tree" group and has the subclass's layOut fill it. The model and the
 * configuration are touched in the first step alone, which is what lets the second run on a
 * worker.
 */
#include "BasePersonBasedChartBuilder.h"

#include "BasePersonBasedChartBuilderConfiguration.h"
#include "ChartCompositorObjectsContainer.h"
#include "ChartCompositorGroupObject.h"
#include "ChartCompositorTextObject.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include "platform/L10n.h"

QStringList BasePersonBasedChartBuilder::itemClassesBuilderIsGoingToUse() const
{
    // The person snapshots it reads, and the compositor objects it makes of them.
    return {QStringLiteral("PersonChartBuilderItem"), QStringLiteral("ChartCompositorPersonItemObject"),
            QStringLiteral("ChartCompositorLinkObject"),
            QStringLiteral("ChartCompositorShapeObject"),
            QStringLiteral("ChartCompositorGroupObject")};
}

// Answers the fallback both without a configuration and when the stored value doesn't convert to
// an integer.
int BasePersonBasedChartBuilder::intValue(const QString &key, int fallback) const
{
    if (!configuration())
        return fallback;
    bool ok = false;
    const int v = configuration()->value(key).toInt(&ok);
    return ok ? v : fallback;
}

std::shared_ptr<const BaseChartBuilder::BuildInput>
BasePersonBasedChartBuilder::gatherBuildInput(ManagedObjectContext *context, Error *error) const
{
    Person *person = nullptr;
    if (context) {
        const QString id = configuration()
                               ? configuration()
                                     ->value(BasePersonBasedChartBuilderConfiguration::PersonKey)
                                     .toString()
                               : QString();
        if (!id.isEmpty())
            person = static_cast<Person *>(context->objectForUniqueID(id, QStringLiteral("Person")));
        // Reached with no person configured and also when the stored ID no longer finds one, so a
        // stale ID falls back to the start person instead of failing.
        if (!person)
            person = context->startPerson();
    }
    if (!person) {
        if (error)
            *error = Error(ErrorDomain, NoPersonErrorCode,
                           L10n::core(QStringLiteral("_ChartBuilder_NoPersonError"),
                                      QStringLiteral("CoreCharts")));
        return nullptr;
    }
    auto input = std::make_shared<PersonBuildInput>();
    // The generation counts must be set before gatherSnapshot, whose default version reads them
    // from the input. The clamp holds whatever a configuration contains: 150 becomes 99 and -1
    // becomes 0.
    input->ancestorGenerations = std::clamp(ancestorGenerationsToGather(), 0, 99);
    input->descendantGenerations = std::clamp(descendantGenerationsToGather(), 0, 99);
    input->personUniqueID = person->uniqueID();
    if (!gatherSnapshot(person, context, *input, error))
        return nullptr;
    using C = BasePersonBasedChartBuilderConfiguration;
    input->options.horizontal = intValue(C::OrientationKey, C::HorizontalOrientation)
                                == C::HorizontalOrientation;
    // Without a configuration the show options keep the defaults of ChartTreeLayout::Options.
    if (configuration()) {
        input->options.showDates = configuration()->value(C::ShowDatesKey).toBool();
        input->options.showPlaces = configuration()->value(C::ShowPlacesKey).toBool();
        input->options.showPhotos = configuration()->value(C::ShowPhotosKey).toBool();
        // Only the descendant and tree charts offer partners in their boxes.
        input->options.showSpouses =
            configuration()->value(DescendantChartBuilderConfiguration::ShowSpousesKey).toBool();
    }
    // Pictures are read here, on the main thread; the layout only hands them to the boxes.
    if (input->options.showPhotos && context)
        for (PersonChartBuilderItem &item : input->snapshot.persons)
            if (auto *p = static_cast<Person *>(context->objectForUniqueID(item.uniqueID, QStringLiteral("Person"))))
                item.photo = p->bestThumbnailImageWithSize(QSize(PhotoSide, PhotoSide), true);
    input->style = chartCompositorStyle();
    // Copied by name so that a layout can look up options of its own without reaching for the
    // configuration object from another thread.
    if (const BaseConfiguration *c = configuration())
        for (const QString &name : c->propertyNames())
            input->configurationValues.insert(name, c->value(name));
    // A title set by an overridden gatherSnapshot is kept; this one, chart name and full name,
    // only fills the gap.
    if (input->title.isEmpty())
        input->title = chartName() + QStringLiteral(": ") + person->fullName();
    return input;
}

// The default can't fail, so it leaves the error alone; an override that returns false ends the
// gathering without an input.
bool BasePersonBasedChartBuilder::gatherSnapshot(Person *person, ManagedObjectContext *,
                                                 PersonBuildInput &input, Error *) const
{
    input.snapshot = PersonChartBuilderSnapshot::gather(person, input.ancestorGenerations,
                                                        input.descendantGenerations, siblingsToGather());
    return true;
}

std::unique_ptr<ChartCompositorObjectsContainer>
BasePersonBasedChartBuilder::buildContainer(const BuildInput &input,
                                            const std::atomic_bool &cancelled) const
{
    // The cast is unchecked: the input has to come from a gatherBuildInput that makes a
    // PersonBuildInput or a type derived from it.
    const auto &personInput = static_cast<const PersonBuildInput &>(input);
    auto container = std::make_unique<ChartCompositorObjectsContainer>();
    container->setTitle(personInput.title);
    container->setChartCompositorStyle(personInput.style);
    // The message is added beside the tree group, not instead of it, so layOut still runs and has
    // to cope with an empty snapshot.
    if (!personInput.message.isEmpty()) {
        auto *message = container->rootNode()->addNewSubObject<ChartCompositorTextObject>(personInput.message);
        message->setFrame(QRectF(0, 0, 640, 24));
        message->setSecondary(true);
    }
    auto *group = container->rootNode()->addNewSubObject<ChartCompositorGroupObject>(
        QStringLiteral("tree"));
    ChartTreeLayout layout(personInput.snapshot, cancelled);
    // The container is dropped whole on cancelling, so callers never receive a half laid out
    // chart.
    if (!layOut(personInput, layout, group))
        return nullptr;
    // Asked for only after layOut has placed the boxes.
    container->setRootObjectIdentifier(layout.rootBoxIdentifier());
    return container;
}
