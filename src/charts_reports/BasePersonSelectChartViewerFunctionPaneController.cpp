/*
 * Keeps one chosen person in step in three places: the builder's configuration, the pane's
 * description and the remembered unique ID. Choices from the list, from other code or from an
 * arriving description end up in didSelectObjects, which writes all three and then refreshes the
 * display name. Whether the list column is registered decides who makes the first choice, and
 * without it that choice must precede the base class's own finishing step. The layout half divides
 * the bounds at a position derived from a fixed list width and a stored offset, and gives the
 * chart everything while the list is hidden.
 */
#include "BasePersonSelectChartViewerFunctionPaneController.h"

#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartsCreator.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {

const QString PersonObjectKey = QStringLiteral("personObject");

} // namespace

// An invalid variant, or one holding something else, converts to a null pointer and is refused.
// The entity name is checked before the static cast, which does no check of its own.
Person *BasePersonSelectChartViewerFunctionPaneController::usablePerson(const QVariant &value)
{
    auto *object = value.value<BaseObject *>();
    if (!object || object->entityName() != QLatin1String("Person") || object->isDeleted() ||
        !object->managedObjectContext())
        return nullptr;
    return static_cast<Person *>(object);
}

void BasePersonSelectChartViewerFunctionPaneController::takeHistorySnapshot()
{
    if (PathPaneContainerController *container = pathPaneContainerController())
        if (const auto path = container->functionPaneDescriptionContainer())
            path->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
}

bool BasePersonSelectChartViewerFunctionPaneController::hasPersonListColumn() const
{
    // Asks whether the column class is registered, not whether the column exists yet, so this can
    // be true while sectionedPersonListSubViewController still returns null.
    return SubViewControllerRegistry::instance().contains(PersonListColumnName);
}

QStringList BasePersonSelectChartViewerFunctionPaneController::subViewControllerClassNames() const
{
    QStringList names = BaseChartViewerFunctionPaneController::subViewControllerClassNames();
    if (hasPersonListColumn())
        names << PersonListColumnName;
    return names;
}

// Selection ---------------------------------------------------------------------------------

SectionedPersonListSubViewController *BasePersonSelectChartViewerFunctionPaneController::sectionedPersonListSubViewController() const
{
    // Null until the pane has its container view, and also when the column of that name is missing
    // or of another class.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SectionedPersonListSubViewController *>(
                      view->functionPaneSubViewControllerWithName(PersonListColumnName))
                : nullptr;
}

Person *BasePersonSelectChartViewerFunctionPaneController::firstSelectedPersonOfPane() const
{
    // When the list exists its selection is final: an empty one gives null and does not fall back
    // to the remembered ID.
    if (SectionedPersonListSubViewController *list = sectionedPersonListSubViewController()) {
        const ObjectList selected = list->selectedObjects();
        return selected.empty() ? nullptr : usablePerson(QVariant::fromValue(selected.front()));
    }
    ManagedObjectContext *context = managedObjectContext();
    if (!context || m_selectedPersonUniqueID.isEmpty())
        return nullptr;
    // The ID is resolved anew on each call, so a person deleted since the choice comes back as
    // null instead of as a stale pointer.
    return usablePerson(QVariant::fromValue(
        context->objectForUniqueID(m_selectedPersonUniqueID, QStringLiteral("Person"))));
}

std::optional<ObjectList>
BasePersonSelectChartViewerFunctionPaneController::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    // The list starts on the same person the pane would choose for itself without a list.
    return objectsToSelectInitially();
}

ObjectList BasePersonSelectChartViewerFunctionPaneController::objectsToSelectInitially() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return {};
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    const QVariant candidate = description ? description->attribute(PersonObjectKey) : QVariant();
    Person *person = nullptr;
    // A valid attribute shuts out the builder's configuration even if its person is no longer
    // usable; the search then goes straight to the start person. The configuration is consulted
    // only when the description has no such attribute.
    if (candidate.isValid()) {
        person = usablePerson(candidate);
    } else if (ChartsCreator *creator = chartsCreator()) {
        if (auto *configuration = dynamic_cast<BasePersonBasedChartBuilderConfiguration *>(
                creator->chartBuilder() ? creator->chartBuilder()->configuration() : nullptr))
            if (!configuration->person().isEmpty())
                person = usablePerson(QVariant::fromValue(
                    context->objectForUniqueID(configuration->person(), QStringLiteral("Person"))));
    }
    // A person who is gone gives way to the tree's start person, then to anyone.
    if (!person)
        person = usablePerson(QVariant::fromValue(static_cast<BaseObject *>(context->startPerson())));
    if (!person)
        person = usablePerson(QVariant::fromValue(static_cast<BaseObject *>(context->anyPersonInContext())));
    // The list is empty only when none of the sources gives a usable person, for instance in a
    // database without people.
    return person ? ObjectList{person} : ObjectList{};
}

void BasePersonSelectChartViewerFunctionPaneController::segmentedInspectorViewDidSelectObjects(
    SegmentedInspectorView *, const ObjectList &objects)
{
    didSelectObjects(objects);
}

void BasePersonSelectChartViewerFunctionPaneController::didSelectObjects(const ObjectList &objects)
{
    // Only the first object counts. An empty selection, or a first object that is not a usable
    // person, clears the choice.
    Person *person = objects.empty() ? nullptr : usablePerson(QVariant::fromValue(objects.front()));
    ChartsCreator *creator = chartsCreator();
    auto *configuration = dynamic_cast<BasePersonBasedChartBuilderConfiguration *>(
        creator && creator->chartBuilder() ? creator->chartBuilder()->configuration() : nullptr);
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (configuration && description) {
        // The previous person must be read, and the snapshot taken, before the description is
        // overwritten below, or the history would record the new person. Going from person A to B
        // over a chart with content takes a snapshot; choosing A again, or choosing while the
        // update flag is set, takes none.
        Person *previous = usablePerson(description->attribute(PersonObjectKey));
        // Back returns to the previous person's chart.
        if (!m_isCurrentlyUpdatingFunctionPaneDescription && person &&
            hasAnyMeaningfulContentInObjectsContainer() && previous && previous != person)
            takeHistorySnapshot();
        // No person is written as an empty ID here and as an invalid variant in the description,
        // which objectsToSelectInitially treats as having no candidate.
        configuration->setPerson(person ? person->uniqueID() : QString());
        // Stored as a BaseObject pointer, the type usablePerson asks the variant for.
        description->setAttribute(PersonObjectKey,
                                  person ? QVariant::fromValue(static_cast<BaseObject *>(person)) : QVariant());
    }
    // Remembered even without a configuration or description, since firstSelectedPersonOfPane and
    // selectPerson rely on it. The display name is refreshed only after this, when the new choice
    // is recorded everywhere.
    m_selectedPersonUniqueID = person ? person->uniqueID() : QString();
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->manualUpdateForDisplayNameChange();
}

void BasePersonSelectChartViewerFunctionPaneController::selectPerson(Person *person)
{
    // The person list column, when there is one, selects and reports back; without it (or
    // when it keeps its selection) the pane takes the person directly.
    const ObjectList objects = person ? ObjectList{person} : ObjectList{};
    if (SectionedPersonListSubViewController *list = sectionedPersonListSubViewController())
        list->setSelectedObjects(objects);
    // The remembered ID shows whether the list has already reported back: if it now equals the
    // person's ID, the work is done and a second pass is skipped. A null person has no ID to
    // compare, so clearing is always applied directly.
    if (!person || m_selectedPersonUniqueID != person->uniqueID())
        didSelectObjects(objects);
}

void BasePersonSelectChartViewerFunctionPaneController::selectPersonInCurrentPane(Person *person)
{
    // Null is ignored, so this entry point can change the chart's person but not clear it.
    if (person)
        selectPerson(person);
}

void BasePersonSelectChartViewerFunctionPaneController::setAuxiliaryInformation(const QVariant &information,
                                                                              const QString &key,
                                                                              SegmentedInspectorView *)
{
    // The information goes into the description under the caller's key, in the same set of
    // attributes as "personObject", so a key of that name would replace the chart's person.
    // Without a description the value is dropped.
    if (const FunctionPaneDescriptionPtr description = functionPaneDescription())
        description->setAttribute(key, information);
}

QVariant BasePersonSelectChartViewerFunctionPaneController::auxiliaryInformationForKey(const QString &key,
                                                                                 SegmentedInspectorView *)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // An invalid variant stands for a missing description.
    return description ? description->attribute(key) : QVariant();
}

void BasePersonSelectChartViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    // The first selection comes before the first build and takes no history snapshot.
    if (!hasPersonListColumn()) {
        // The flag is what holds back the snapshot in didSelectObjects. It must be cleared again
        // right after, or later choices would leave no step to go back to.
        m_isCurrentlyUpdatingFunctionPaneDescription = true;
        didSelectObjects(objectsToSelectInitially());
        m_isCurrentlyUpdatingFunctionPaneDescription = false;
    }
    // Called last, so that the configuration already names a person when the base class goes on.
    BaseChartViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
}

bool BasePersonSelectChartViewerFunctionPaneController::canUpdateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description) const
{
    // Accepts only a description made for this same pane class whose person can still be used; one
    // that names a deleted person is refused.
    return description && description->functionPaneName() == className() &&
           usablePerson(description->attribute(PersonObjectKey));
}

void BasePersonSelectChartViewerFunctionPaneController::updateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    // Read before the base class handles the description, so the selection below uses the person
    // it held on arrival. Without a usable person the present selection stays.
    Person *person = description ? usablePerson(description->attribute(PersonObjectKey)) : nullptr;
    BaseChartViewerFunctionPaneController::updateWithFunctionPaneDescription(description);
    if (person)
        selectPerson(person);
}

// Layout ------------------------------------------------------------------------------------

int BasePersonSelectChartViewerFunctionPaneController::storedSplitterOffset() const
{
    // The key contains the class name, so each pane class has its own offset. A missing entry
    // converts to 0, which leaves the list at its fixed width.
    const QString key = QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), PersonListSplitterIdentifier);
    return UserDefaults::standardUserDefaults().dictionaryForKey(key).value(QStringLiteral("offset")).toInt();
}

int BasePersonSelectChartViewerFunctionPaneController::personListSplitterPosition(const QRect &bounds) const
{
    // In bounds 1000 wide an offset of 0 puts the splitter at 740, -200 at 540 and 70 at 810. A
    // negative offset therefore widens the list and a positive one widens the chart.
    return bounds.width() - PersonListFixedWidth + storedSplitterOffset();
}

bool BasePersonSelectChartViewerFunctionPaneController::isPersonListShown() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    // A registered list that is hidden counts as not shown, which also removes the splitter and
    // gives its space to the chart.
    return hasPersonListColumn() && view && !view->isSubViewControllerHidden(PersonListColumnName);
}

QRect BasePersonSelectChartViewerFunctionPaneController::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *column, const QRect &bounds, FunctionPaneContainerView *view)
{
    if (!column)
        return {};
    const bool shown = isPersonListShown();
    const int position = personListSplitterPosition(bounds);
    if (column->className() == ChartViewColumnName) {
        if (!shown)
            return bounds;
        return QRect(bounds.x(), bounds.y(), position, bounds.height());
    }
    if (column->className() == PersonListColumnName) {
        // One pixel is left between the columns for the splitter. In bounds that start at 0 and
        // are 1000 wide, with the splitter at 740, the chart covers 0 to 739 and the list starts
        // at 741 with a width of 259.
        if (shown)
            return QRect(position + 1, bounds.y(), bounds.width() - position - 1, bounds.height());
        // A hidden list is placed just past the right edge and keeps its current width; the fixed
        // width serves while it has no view.
        const int width = column->view() ? column->view()->width() : PersonListFixedWidth;
        return QRect(bounds.x() + bounds.width(), bounds.y(), width, bounds.height());
    }
    (void)view;
    return {};
}

QList<FunctionPaneContainerViewSplitterView *>
BasePersonSelectChartViewerFunctionPaneController::subViewControllerSplittersForBounds(const QRect &)
{
    // With the list hidden there is nothing to divide, so no splitter is offered.
    if (!isPersonListShown())
        return {};
    auto *splitter = new FunctionPaneContainerViewSplitterView(
        PersonListSplitterIdentifier, FunctionPaneContainerViewSplitterView::Vertical, this);
    splitter->setSetsRightMarginForBars(true);
    // Ties the splitter to the left edge of the list, the side that faces the chart.
    if (FunctionPaneContainerView *view = functionPaneContainerView())
        splitter->setAttachedSubViewControllerForVisualization(
            view->functionPaneSubViewControllerWithName(PersonListColumnName),
            FunctionPaneContainerViewSplitterView::MinXEdge);
    return {splitter};
}

int BasePersonSelectChartViewerFunctionPaneController::positionOfSplitter(
    FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
    const QRect &bounds, FunctionPaneContainerView *view)
{
    // Splitters with another identifier are left to the base class, which then fills in the two
    // ray values.
    if (!splitter || splitter->identifier() != PersonListSplitterIdentifier)
        return BaseChartViewerFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay,
                                                                         bounds, view);
    // The splitter is vertical, so its ray runs from top to bottom. QRect's bottom is the last row
    // inside: a height of 600 from 0 gives 0 to 599.
    minimumRay = bounds.top();
    maximumRay = bounds.bottom();
    return personListSplitterPosition(bounds);
}

void BasePersonSelectChartViewerFunctionPaneController::splitterHasBeenDraggedByDelta(
    FunctionPaneContainerViewSplitterView *splitter, int delta, const QRect &)
{
    if (!splitter || splitter->identifier() != PersonListSplitterIdentifier)
        return;
    // The sum is clamped, not the delta: offset 50 dragged by 40 stops at 70, and -180 dragged by
    // -50 stops at -200. For offsets in this range the splitter lies between the width less 460
    // and the width less 190.
    splitter->setOffset(std::clamp(splitter->offset() + delta, MinimumSplitterOffset, MaximumSplitterOffset));
}
