/*
 * Drives a chart from two person lists. A selection in either list arrives in one delegate method,
 * which combines it with the other list's person and writes both into the builder's configuration
 * and the pane's description. Initial selection and restored descriptions take the opposite way,
 * from description or configuration back into the lists. Persons last handled are remembered as
 * unique ids and looked up again when needed. The remaining code keeps the path button and its
 * popover in step with the builder and lays out chart, lists and splitters from one computed
 * position.
 */
#include "RelationshipChartPane.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescription.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/StandardRandomGenerator.h"
#include "platform/UserDefaults.h"

#include <algorithm>

namespace {
// The cast makes the variant carry a BaseObject pointer rather than a Person pointer. A null
// person gives an invalid variant instead of a valid one that holds a null pointer.
QVariant objectValue(Person *person)
{
    return person ? QVariant::fromValue(static_cast<BaseObject *>(person)) : QVariant();
}

// Only the first selected object counts. The entity check comes before the static_cast, which does
// no check of its own; a missing list, an empty selection or another kind of object gives null.
Person *firstPerson(SectionedPersonListSubViewController *list)
{
    if (!list)
        return nullptr;
    const ObjectList selected = list->selectedObjects();
    if (selected.empty() || !selected.front()->isKindOfEntity(QStringLiteral("Person")))
        return nullptr;
    return static_cast<Person *>(selected.front());
}
} // namespace

// Finds a column by name in the container view. The result is null when there is no view yet or
// the column is not a person list, so callers have to check it.
SectionedPersonListSubViewController *RelationshipChartPane::list(const QString &name) const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<SectionedPersonListSubViewController *>(view->functionPaneSubViewControllerWithName(name))
                : nullptr;
}

SectionedPersonListSubViewController *RelationshipChartPane::startPersonList() const
{
    return list(StartPersonListColumnName);
}

SectionedPersonListSubViewController *RelationshipChartPane::targetPersonList() const
{
    return list(TargetPersonListColumnName);
}

// Each link from creator to builder to configuration may be missing, and the dynamic_cast also
// gives null for a configuration of another type.
RelationshipChartBuilderConfiguration *RelationshipChartPane::relationshipConfiguration() const
{
    ChartsCreator *creator = chartsCreator();
    return creator && creator->chartBuilder()
               ? dynamic_cast<RelationshipChartBuilderConfiguration *>(creator->chartBuilder()->configuration())
               : nullptr;
}

// Looks the person up by id on each call instead of keeping a pointer, which could outlive the
// object. An empty id, a missing context or a person that usablePerson turns down gives null.
Person *RelationshipChartPane::lastStartPersonUsedForRebuild() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context && !m_lastStartPersonUniqueID.isEmpty()
               ? usablePerson(objectValue(static_cast<Person *>(
                     context->objectForUniqueID(m_lastStartPersonUniqueID, QStringLiteral("Person")))))
               : nullptr;
}

Person *RelationshipChartPane::lastTargetPersonUsedForRebuild() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context && !m_lastTargetPersonUniqueID.isEmpty()
               ? usablePerson(objectValue(static_cast<Person *>(
                     context->objectForUniqueID(m_lastTargetPersonUniqueID, QStringLiteral("Person")))))
               : nullptr;
}

// Appends the two lists to the base's columns. The same names later find the lists in the
// container view and choose their rectangles, so all three uses have to agree.
QStringList RelationshipChartPane::subViewControllerClassNames() const
{
    return BaseChartViewerFunctionPaneController::subViewControllerClassNames()
           << StartPersonListColumnName << TargetPersonListColumnName;
}

// Selection ---------------------------------------------------------------------------------

void RelationshipChartPane::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                                   const ObjectList &objects)
{
    // Either list may be missing, and the inspector is compared only with a list that exists. The
    // person of the list that did not report comes from its current selection.
    SectionedPersonListSubViewController *startList = startPersonList();
    SectionedPersonListSubViewController *targetList = targetPersonList();
    // The list that reports may not have taken the selection yet: its report holds.
    Person *start = firstPerson(startList);
    Person *target = firstPerson(targetList);
    // An empty report yields null for its side. Null never clears anything in the configuration or
    // the description below: both keep the former person.
    Person *reported = objects.empty() ? nullptr : usablePerson(QVariant::fromValue(objects.front()));
    if (startList && inspector == startList->segmentedInspectorView())
        start = reported;
    else if (targetList && inspector == targetList->segmentedInspectorView())
        target = reported;
    // Compared before the ids are overwritten at the end of the method; afterwards the comparison
    // would always be against the new persons.
    const bool unchanged = start == lastStartPersonUsedForRebuild() && target == lastTargetPersonUsedForRebuild();
    const bool content = hasAnyMeaningfulContentInObjectsContainer();
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // A snapshot needs a real change by the user: not while a description is being applied, not
    // for an empty report and not before the chart has content.
    if (description && !isCurrentlyUpdatingFunctionPaneDescription() && !objects.empty() && content) {
        Person *describedStart = usablePerson(description->attribute(StartPersonObjectKey));
        Person *describedTarget = usablePerson(description->attribute(TargetPersonObjectKey));
        // A side counts as changed only if both its old and its new person exist, so filling in a
        // first person takes no snapshot. The snapshot comes before the attributes are
        // overwritten, while the description still names the former persons.
        if ((describedStart && start && describedStart != start)
            || (describedTarget && target && describedTarget != target))
            takeHistorySnapshot();
    }
    if (RelationshipChartBuilderConfiguration *configuration = relationshipConfiguration()) {
        // The ids are compared first, so a repeated report of the same person makes no further
        // setter call on the configuration.
        if (start && configuration->person() != start->uniqueID())
            configuration->setPerson(start->uniqueID());
        if (target && configuration->targetPerson() != target->uniqueID())
            configuration->setTargetPerson(target->uniqueID());
    }
    if (description) {
        if (start)
            description->setAttribute(StartPersonObjectKey, objectValue(start));
        if (target)
            description->setAttribute(TargetPersonObjectKey, objectValue(target));
    }
    // Comes after the attributes are set, so the description already holds the new persons when
    // the container updates the display name.
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->manualUpdateForDisplayNameChange();
    if (unchanged && content)
        return;
    m_lastStartPersonUniqueID = start ? start->uniqueID() : QString();
    m_lastTargetPersonUniqueID = target ? target->uniqueID() : QString();
}

// Tries sources in order until one gives a usable person: the pane's description, the builder's
// configuration, then a default. The default of the start list is the context's start person or
// else any person; that of the target list is a random one. Without a context, or for an inspector
// of neither list, the answer is an empty list, not an empty optional.
std::optional<ObjectList>
RelationshipChartPane::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector)
{
    ManagedObjectContext *context = managedObjectContext();
    SectionedPersonListSubViewController *startList = startPersonList();
    SectionedPersonListSubViewController *targetList = targetPersonList();
    const bool isStart = startList && inspector == startList->segmentedInspectorView();
    const bool isTarget = targetList && inspector == targetList->segmentedInspectorView();
    if (!context || (!isStart && !isTarget))
        return ObjectList{};
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    Person *person = description ? usablePerson(description->attribute(isStart ? StartPersonObjectKey
                                                                                : TargetPersonObjectKey))
                                 : nullptr;
    RelationshipChartBuilderConfiguration *configuration = relationshipConfiguration();
    if (!person && configuration) {
        const QString id = isStart ? configuration->person() : configuration->targetPerson();
        if (!id.isEmpty())
            person = usablePerson(objectValue(static_cast<Person *>(context->objectForUniqueID(id, QStringLiteral("Person")))));
    }
    if (!person && isStart) {
        person = usablePerson(objectValue(context->startPerson()));
        if (!person)
            person = usablePerson(objectValue(context->anyPersonInContext()));
    }
    if (!person && isTarget) {
        const ObjectList all = context->allPersonsInContext();
        // The check also keeps the modulo from dividing by zero. The remainder is an index into
        // the list: with 5 persons, a random number of 17 picks index 2.
        if (!all.empty())
            person = usablePerson(QVariant::fromValue(all[StandardRandomGenerator::next() % all.size()]));
    }
    return person ? ObjectList{person} : ObjectList{};
}

// Both lists share one description, so a prefix keeps their values apart: the key "width" is read
// as "start_width" for the upper list and "target_width" for the lower one. Any other inspector
// uses the key as it is.
QVariant RelationshipChartPane::auxiliaryInformationForKey(const QString &key, SegmentedInspectorView *inspector)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!description)
        return {};
    SectionedPersonListSubViewController *startList = startPersonList();
    SectionedPersonListSubViewController *targetList = targetPersonList();
    if (startList && inspector == startList->segmentedInspectorView())
        return description->attribute(QStringLiteral("start_") + key);
    if (targetList && inspector == targetList->segmentedInspectorView())
        return description->attribute(QStringLiteral("target_") + key);
    return description->attribute(key);
}

// Has to use the same prefixes as auxiliaryInformationForKey, or stored values would not be found
// again.
void RelationshipChartPane::setAuxiliaryInformation(const QVariant &value, const QString &key,
                                                    SegmentedInspectorView *inspector)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!description)
        return;
    SectionedPersonListSubViewController *startList = startPersonList();
    SectionedPersonListSubViewController *targetList = targetPersonList();
    if (startList && inspector == startList->segmentedInspectorView())
        description->setAttribute(QStringLiteral("start_") + key, value);
    else if (targetList && inspector == targetList->segmentedInspectorView())
        description->setAttribute(QStringLiteral("target_") + key, value);
    else
        description->setAttribute(key, value);
}

// Where the framework expects one person of the pane, the start person stands for it.
Person *RelationshipChartPane::firstSelectedPersonOfPane() const
{
    return firstPerson(startPersonList());
}

void RelationshipChartPane::selectPersonInCurrentPane(Person *person)
{
    // The null target leaves the lower list as it is, so only the start person changes.
    if (person)
        selectStartAndTargetPersons(person, nullptr);
}

void RelationshipChartPane::selectStartAndTargetPersons(Person *start, Person *target)
{
    // While this flag is set, the selection method takes no history snapshot.
    setCurrentlyUpdatingFunctionPaneDescription(true);
    // The start person goes first. When both change, the first pass still sees the target list's
    // former person, and the second pass then brings in the new target. A null person or a missing
    // list skips its side.
    for (auto [list, person] : {std::pair{startPersonList(), start}, std::pair{targetPersonList(), target}}) {
        if (!list || !person)
            continue;
        list->setSelectedObjects({person});
        // A list that kept its selection reports nothing; the pane takes the person itself
        // (a second report of the same persons changes nothing).
        segmentedInspectorViewDidSelectObjects(list->segmentedInspectorView(), {person});
    }
    setCurrentlyUpdatingFunctionPaneDescription(false);
}

// Both persons have to be usable. A description that names only one is refused, as is one made for
// another pane class.
bool RelationshipChartPane::canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description) const
{
    return description && description->functionPaneName() == className()
           && usablePerson(description->attribute(StartPersonObjectKey))
           && usablePerson(description->attribute(TargetPersonObjectKey));
}

void RelationshipChartPane::updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description)
{
    // Both persons are read before the base call, because list reports write into the pane's
    // description, which may be the same object as this one.
    Person *start = description ? usablePerson(description->attribute(StartPersonObjectKey)) : nullptr;
    Person *target = description ? usablePerson(description->attribute(TargetPersonObjectKey)) : nullptr;
    BasePersonSelectChartViewerFunctionPaneController::updateWithFunctionPaneDescription(description);
    if (start && target)
        selectStartAndTargetPersons(start, target);
}

// Path button and popover ---------------------------------------------------------------------

void RelationshipChartPane::populateBottomButtonBar(ButtonBar *bar)
{
    BasePersonSelectChartViewerFunctionPaneController::populateBottomButtonBar(bar);
    // After teardown the button pointer is null, and without this check a late call would make a
    // new button.
    if (!bar || m_relationshipPaneTornDown)
        return;
    // The button is made once and added again whenever a bar is populated. Its callback holds a
    // QPointer, so a click that comes after the pane is gone does nothing.
    if (!m_pathButton) {
        QPointer<RelationshipChartPane> self(this);
        m_pathButton = PaneBarButtons::makeButton(
            QStringLiteral("RelationshipChartSelectPathButton"),
            L10n::app(QStringLiteral("_RelationshipChartPane_SelectPathButton"), QStringLiteral("ChartPanes")),
            QString(),
            [self](QWidget *sender) {
                if (self)
                    self->openChartCompositorPathConfiguration(sender);
            },
            ButtonBarButton::EdgeInsets());
    }
    bar->addView(m_pathButton, true, ButtonBar::Right);
    updateBottomBarButtons();
}

void RelationshipChartPane::updateBottomBarButtons()
{
    BasePersonSelectChartViewerFunctionPaneController::updateBottomBarButtons();
    // There is no button before the first populate and after teardown.
    if (!m_pathButton)
        return;
    m_pathButton->setEnabled(true);
    if (ChartsCreator *creator = chartsCreator())
        for (BaseConfiguration *configuration : creator->allBuilderRelatedConfigurations())
            if (auto *relationship = dynamic_cast<RelationshipChartBuilderConfiguration *>(configuration)) {
                // Three paths show as "3", and none as "0"; the button stays enabled either way.
                // Only the first relationship configuration counts, and without one the badge
                // keeps its former text.
                m_pathButton->setBadgeString(
                    QString::number(relationship->currentPathsGeneratedByBuilder().size()));
                break;
            }
}

void RelationshipChartPane::createOrUpdateConfigurationViewForPaths()
{
    ChartsCreator *creator = chartsCreator();
    if (!creator)
        return;
    ConfigurationView::Objects objects;
    for (BaseConfiguration *configuration : creator->allBuilderRelatedConfigurations())
        objects << configuration;
    // Made anew each time: the path menu lists the paths of the last build.
    delete m_pathView;
    // Made without a parent, so the pane owns the view and deletes it here before a rebuild or in
    // teardown.
    m_pathView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    m_pathView->setPropertyNamesToDisplay(QSet<QString>{RelationshipChartBuilderConfiguration::SelectedRelationPathIndexKey,
                                                        RelationshipChartBuilderConfiguration::ShowOnlyBloodlinesKey});
}

void RelationshipChartPane::openChartCompositorPathConfiguration(QWidget *sender)
{
    // If a floating widget at this button was open or only just closed, the click ends here, so it
    // does not open the popover again at once.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    createOrUpdateConfigurationViewForPaths();
    // The view is still null if there has been no chart creator to make it from.
    if (m_pathView)
        m_pathView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, 800);
}

void RelationshipChartPane::createOrUpdateConfigurationViewForChartBuilder()
{
    BasePersonSelectChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartBuilder();
    // The target person is left out as well, as the lower list picks it. The base call has to come
    // first, since it makes the view that is changed here.
    if (ConfigurationView *view = chartBuilderConfigurationView())
        view->setPropertyNamesToIgnore(QSet<QString>{RelationshipChartBuilderConfiguration::SelectedRelationPathIndexKey,
                                                     RelationshipChartBuilderConfiguration::ShowOnlyBloodlinesKey,
                                                     RelationshipChartBuilderConfiguration::TargetPersonKey});
}

// Layout ------------------------------------------------------------------------------------

int RelationshipChartPane::personSelectionSplitterPosition(const QRect &bounds) const
{
    const QString key = QStringLiteral("SplitterUserInfo_%1_%2").arg(className(), PersonSelectionSplitterIdentifier);
    const int offset = UserDefaults::standardUserDefaults().dictionaryForKey(key).value(QStringLiteral("offset")).toInt();
    return bounds.width() - PersonListsFixedWidth + offset;
}

QRect RelationshipChartPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                                     const QRect &bounds, FunctionPaneContainerView *)
{
    if (!column)
        return {};
    // With bounds of 1000 by 601 at the origin and no offset, position is 700 and half is 300. The
    // chart gets x 0 to 699, the start list 299 by 300 at (701, 0) and the target list 299 by 300
    // at (701, 301). Column 700 and row 300 stay free for the splitters.
    const int position = personSelectionSplitterPosition(bounds);
    const int half = bounds.height() / 2;
    const QString name = column->className();
    if (name == ChartViewColumnName)
        return QRect(bounds.x(), bounds.y(), position, bounds.height());
    if (name == StartPersonListColumnName)
        return QRect(position + 1, bounds.y(), bounds.width() - position - 1, half);
    if (name == TargetPersonListColumnName)
        return QRect(position + 1, half + bounds.y() + 1, bounds.width() - position - 1, bounds.height() - half - 1);
    // A column of any other name gets an empty rectangle.
    return {};
}

QList<FunctionPaneContainerViewSplitterView *> RelationshipChartPane::subViewControllerSplittersForBounds(const QRect &)
{
    // Each call makes two new splitters with the pane as parent. Without a container view they are
    // returned unattached.
    FunctionPaneContainerView *view = functionPaneContainerView();
    auto *selection = new FunctionPaneContainerViewSplitterView(
        PersonSelectionSplitterIdentifier, FunctionPaneContainerViewSplitterView::Vertical, this);
    selection->setSetsRightMarginForBars(true);
    // Between the two lists: across the column, and fixed at half the height.
    auto *lists = new FunctionPaneContainerViewSplitterView(
        TargetStartPersonSplitterIdentifier, FunctionPaneContainerViewSplitterView::Horizontal, this);
    lists->setCanBeMoved(false);
    if (view) {
        selection->setAttachedSubViewControllerForVisualization(
            view->functionPaneSubViewControllerWithName(ChartViewColumnName),
            FunctionPaneContainerViewSplitterView::MaxXEdge);
        lists->setAttachedSubViewControllerForVisualization(
            view->functionPaneSubViewControllerWithName(TargetPersonListColumnName),
            FunctionPaneContainerViewSplitterView::MinYEdge);
    }
    return {selection, lists};
}

int RelationshipChartPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                              int &maximumRay, const QRect &bounds, FunctionPaneContainerView *)
{
    // The answer of -1 stands for a missing or unknown splitter, and the two ray references are
    // then left untouched.
    if (!splitter)
        return -1;
    if (splitter->identifier() == PersonSelectionSplitterIdentifier) {
        // The return value places the splitter, while the rays give its extent along the other
        // axis: here the full height of the bounds.
        minimumRay = bounds.top();
        maximumRay = bounds.bottom();
        return personSelectionSplitterPosition(bounds);
    }
    if (splitter->identifier() == TargetStartPersonSplitterIdentifier) {
        const int position = personSelectionSplitterPosition(bounds);
        // Starts one pixel right of the vertical splitter, so the line crosses only the list
        // column. At a width of 1000 and position 700 it runs from 701 to 999, as QRect's right
        // edge is x plus width minus 1.
        minimumRay = position + 1;
        maximumRay = bounds.right();
        return bounds.height() / 2;
    }
    return -1;
}

void RelationshipChartPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                          const QRect &)
{
    // The sum is clamped, not the delta: an offset of 40 dragged by 30 ends at 50. This leaves the
    // splitter and lists together between 250 and 500 pixels. The splitter between the lists
    // ignores drags.
    if (splitter && splitter->identifier() == PersonSelectionSplitterIdentifier)
        splitter->setOffset(std::clamp(splitter->offset() + delta, MinimumPersonSelectionOffset,
                                       MaximumPersonSelectionOffset));
}

void RelationshipChartPane::teardown()
{
    if (m_relationshipPaneTornDown)
        return;
    // Set before anything is released, so a repeated call returns at once and
    // populateBottomButtonBar makes no new button meanwhile.
    m_relationshipPaneTornDown = true;
    m_lastStartPersonUniqueID.clear();
    m_lastTargetPersonUniqueID.clear();
    // The QPointer is already null if the button was destroyed earlier.
    if (m_pathButton)
        m_pathButton->teardown();
    m_pathButton = nullptr;
    // Deleting a null view is harmless, so a popover that was never opened needs no check. The
    // base teardown comes last, after the pane has let go of its own parts.
    delete m_pathView;
    m_pathView = nullptr;
    BasePersonSelectChartViewerFunctionPaneController::teardown();
}

ALR_REGISTER_CHART_PANE(RelationshipChartPane)
