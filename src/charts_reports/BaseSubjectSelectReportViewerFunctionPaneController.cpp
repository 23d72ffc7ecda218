/*
 * Keeps a report pane and its chosen subject in step. Choices from the list column, a new
 * description or hand-over information end in didSelectObjects(), which writes the subject to the
 * builder's option set and the description and then refreshes the title. ReportSubjectKind
 * supplies the names and keys, so the person, family and story classes add little more than a
 * fallback subject. The layout half places report and list around a splitter whose offset is
 * counted from a default position near the right edge. Without a list column the pane picks its
 * first subject itself and the report fills the whole width.
 */
#include "charts_reports/BaseSubjectSelectReportViewerFunctionPaneController.h"

#include "core/model/Family.h"
#include "lists/inspector/SectionedListSubViewController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Story.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportCreator.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/PathPaneContainerController.h"

namespace {

// Descriptions can still hold an object after its deletion, so a non-null pointer alone does not
// make a usable subject.
bool isLive(const BaseObject *object)
{
    return object && object->managedObjectContext() && !object->isDeleted();
}

} // namespace

// With bounds of 1000 x 600 at the origin and position 740, the report covers x 0 to 739, the
// splitter has the one pixel at 740, and the list starts at 741 with a width of 259.
QRect ReportColumnLayout::rectForColumn(bool isReportColumn, bool otherColumnHidden,
                                        int otherColumnCurrentWidth, int position,
                                        const QRect &bounds)
{
    if (isReportColumn)
        return otherColumnHidden ? bounds : QRect(bounds.x(), bounds.y(), position, bounds.height());
    // A hidden list is parked just beyond the right edge at its present width, rather than
    // squeezed to nothing.
    if (otherColumnHidden)
        return QRect(bounds.x() + bounds.width(), bounds.y(), otherColumnCurrentWidth, bounds.height());
    return QRect(position + 1, bounds.y(), bounds.width() - position - 1, bounds.height());
}

// A positive offset moves the splitter right and narrows the list. In a pane 1000 wide, offset 0
// gives 1000 - 260 = 740 and offset 70 gives 810.
int ReportColumnLayout::splitterPosition(const QRect &bounds, int offset)
{
    return bounds.width() - BaseSubjectSelectReportViewerFunctionPaneController::ListDefaultOffsetFromRight
           + offset;
}

// The limits fix the list's width whatever the pane's width is: it is 259 minus the offset, so
// between 189 (offset 70) and 459 (offset -200).
int ReportColumnLayout::clampedOffset(int offset)
{
    return qBound(BaseSubjectSelectReportViewerFunctionPaneController::MinimumSplitterOffset, offset,
                  BaseSubjectSelectReportViewerFunctionPaneController::MaximumSplitterOffset);
}

FunctionPaneContainerViewSplitterView *
ReportColumnLayout::newSplitter(const QString &identifier, BaseFunctionPaneController *pane,
                                BaseFunctionPaneContainerSubViewController *column)
{
    auto *splitter = new FunctionPaneContainerViewSplitterView(
        identifier, FunctionPaneContainerViewSplitterView::Vertical, pane);
    splitter->setAttachedSubViewControllerForVisualization(column,
                                                           FunctionPaneContainerViewSplitterView::MinXEdge);
    splitter->setSetsRightMarginForBars(true);
    return splitter;
}

BaseSubjectSelectReportViewerFunctionPaneController::BaseSubjectSelectReportViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description, ReportSubjectKind kind)
    : BaseReportViewerFunctionPaneController(description)
    , m_kind(std::move(kind))
{
}

// Works from the description alone, so a title can be made without a pane instance. A missing,
// deleted or wrong-entity subject leaves just the report's name.
QString BaseSubjectSelectReportViewerFunctionPaneController::displayNameForReportBuilderAndSubject(
    const QString &builderClassName, const FunctionPaneDescription &description,
    const ReportSubjectKind &kind)
{
    const QString name = displayNameForReportBuilderClass(builderClassName);
    auto *subject = description.attribute(kind.subjectAttribute).value<BaseObject *>();
    if (!isLive(subject) || !subject->isKindOfEntity(kind.entityName))
        return name;
    const QString suffix = titleSuffixForSubject(subject, kind.entityName);
    return suffix.isEmpty() ? name : name + QStringLiteral(" %1").arg(suffix);
}

// The object's run-time class picks the text; entityName has no influence. Objects of other
// classes get their general description, and null gives an empty text, which the caller shows as
// no suffix.
QString BaseSubjectSelectReportViewerFunctionPaneController::titleSuffixForSubject(
    const BaseObject *subject, const QString &entityName)
{
    if (!subject)
        return {};
    if (const auto *person = dynamic_cast<const Person *>(subject))
        return person->fullName();
    if (const auto *family = dynamic_cast<const Family *>(subject))
        return family->familyName();
    if (const auto *story = dynamic_cast<const Story *>(subject))
        return story->titleOrUnnamed();
    Q_UNUSED(entityName)
    return subject->objectDescription();
}

QStringList BaseSubjectSelectReportViewerFunctionPaneController::subViewControllerClassNames() const
{
    return {ReportColumnClassName, m_kind.listColumnClassName};
}

// Null when there is no container, no such column, or a column of another class. Callers take null
// to mean that the pane runs without a list.
SectionedListSubViewController *BaseSubjectSelectReportViewerFunctionPaneController::listColumn() const
{
    FunctionPaneContainerView *container = functionPaneContainerView();
    return container ? qobject_cast<SectionedListSubViewController *>(
                           container->functionPaneSubViewControllerWithName(m_kind.listColumnClassName))
                     : nullptr;
}

void BaseSubjectSelectReportViewerFunctionPaneController::selectSubject(BaseObject *subject)
{
    // Null is ignored, so a selection cannot be cleared through this method; didSelectObjects()
    // with an empty list does that.
    if (!subject)
        return;
    if (SectionedListSubViewController *list = listColumn()) {
        list->setSelectedObjects({subject});
        // A list that does not show the subject (another scope) leaves the report as it is.
        return;
    }
    didSelectObjects({subject});
}

bool BaseSubjectSelectReportViewerFunctionPaneController::isListColumnShown() const
{
    FunctionPaneContainerView *container = functionPaneContainerView();
    return listColumn() && container && !container->isSubViewControllerHidden(m_kind.listColumnClassName);
}

// The description is the first source. The member steps in when the description is missing or its
// subject is not live; despite its name, didSelectObjects() also sets it when a list exists.
BaseObject *BaseSubjectSelectReportViewerFunctionPaneController::selectedSubject() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    BaseObject *subject = description ? subjectFromDescription(*description) : nullptr;
    return isLive(subject) ? subject : m_subjectWithoutList;
}

// Checks the entity but not whether the object still lives: a deleted subject is still returned,
// and callers that need a live one test it with isLive().
BaseObject *BaseSubjectSelectReportViewerFunctionPaneController::subjectFromDescription(
    const FunctionPaneDescription &description) const
{
    auto *object = description.attribute(m_kind.subjectAttribute).value<BaseObject *>();
    return object && object->isKindOfEntity(m_kind.entityName) ? object : nullptr;
}

// False as well while there is no creator, builder or option set, so a true result also tells the
// caller that all three exist.
bool BaseSubjectSelectReportViewerFunctionPaneController::builderConfigurationTakesSubject() const
{
    BaseReportBuilder *builder = reportCreator() ? reportCreator()->reportBuilder() : nullptr;
    BaseConfiguration *configuration = builder ? builder->configuration() : nullptr;
    return configuration && configuration->hasPropertyName(m_kind.configurationKey);
}

// The option set holds a unique ID rather than an object, so the ID is looked up in the pane's own
// context. An empty ID means that no subject is set.
BaseObject *BaseSubjectSelectReportViewerFunctionPaneController::subjectOfBuilderConfiguration() const
{
    BaseReportBuilder *builder = reportCreator() ? reportCreator()->reportBuilder() : nullptr;
    BaseConfiguration *configuration = builder ? builder->configuration() : nullptr;
    ManagedObjectContext *context = managedObjectContext();
    if (!configuration || !context)
        return nullptr;
    const QString uniqueID = configuration->value(m_kind.configurationKey).toString();
    return uniqueID.isEmpty() ? nullptr : context->objectForUniqueID(uniqueID, m_kind.entityName);
}

ObjectList BaseSubjectSelectReportViewerFunctionPaneController::objectsToSelectInitially() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    BaseObject *candidate = description ? subjectFromDescription(*description) : nullptr;
    // The option set is asked only for persons, and only when the description yields no subject. A
    // deleted subject in the description is not null, so it skips this step and goes on to the
    // fallback.
    if (!candidate && m_kind.entityName == QLatin1String("Person"))
        candidate = subjectOfBuilderConfiguration();
    if (!isLive(candidate))
        candidate = fallbackSubject();
    // Even the fallback may find nothing, for example in a database without stories; the selection
    // then starts empty.
    if (!isLive(candidate))
        return {};
    return {candidate};
}

void BaseSubjectSelectReportViewerFunctionPaneController::didSelectObjects(const ObjectList &objects)
{
    // Only the first object counts, and one of another entity is treated like an empty selection.
    BaseObject *subject = objects.empty() ? nullptr : objects.front();
    if (subject && !subject->isKindOfEntity(m_kind.entityName))
        subject = nullptr;
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (builderConfigurationTakesSubject()) {
        // Read before the attribute is overwritten below; afterwards the old subject would be gone
        // and no change could be detected.
        BaseObject *previous = description ? subjectFromDescription(*description) : nullptr;
        PathPaneContainerController *path = pathPaneContainerController();
        // The snapshot has to precede the writes below so that history records the old subject.
        // Going from person A to person B takes one; a first choice, choosing A again or clearing
        // the selection does not, nor does a change arriving through hand-over information.
        if (!m_isCurrentlyUpdatingFunctionPaneDescription && subject && nodesContainerHasContent()
            && previous && previous != subject && path && path->functionPaneDescriptionContainer())
            path->functionPaneDescriptionContainer()->takeHistorySnapshotOfCurrentFunctionPaneDescriptions();
        // Used without null checks because builderConfigurationTakesSubject() has just found the
        // creator, builder and option set.
        BaseReportBuilder *builder = reportCreator()->reportBuilder();
        // A cleared selection is stored as an empty string, which subjectOfBuilderConfiguration()
        // reads back as no subject.
        builder->configuration()->setValue(m_kind.configurationKey,
                                           subject ? subject->uniqueID() : QString());
        if (description)
            description->setAttribute(m_kind.subjectAttribute,
                                      subject ? QVariant::fromValue(subject) : QVariant());
        m_subjectWithoutList = subject;
    }
    // Runs even if the option set does not take this kind of subject, in which case nothing above
    // has been stored.
    if (PathPaneContainerController *path = pathPaneContainerController())
        path->manualUpdateForDisplayNameChange();
}

// The list's own values live in the pane's description, next to the subject. A key equal to
// subjectAttribute would therefore read or, in the setter below, replace the subject itself.
QVariant BaseSubjectSelectReportViewerFunctionPaneController::auxiliaryInformationForKey(
    const QString &key, SegmentedInspectorView *)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? description->attribute(key) : QVariant();
}

void BaseSubjectSelectReportViewerFunctionPaneController::setAuxiliaryInformation(
    const QVariant &value, const QString &key, SegmentedInspectorView *)
{
    if (const FunctionPaneDescriptionPtr description = functionPaneDescription())
        description->setAttribute(key, value);
}

// The pane can be reused only for a description of its own class that names a live subject of the
// right entity.
bool BaseSubjectSelectReportViewerFunctionPaneController::canUpdateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description) const
{
    return description && description->functionPaneName() == className()
           && isLive(subjectFromDescription(*description));
}

void BaseSubjectSelectReportViewerFunctionPaneController::updateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    BaseReportViewerFunctionPaneController::updateWithFunctionPaneDescription(description);
    // A description without a fitting subject leaves the current selection as it is.
    if (BaseObject *subject = description ? subjectFromDescription(*description) : nullptr)
        selectSubject(subject);
}

void BaseSubjectSelectReportViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    // Without a list column the pane chooses its first subject itself.
    if (!listColumn())
        didSelectObjects(objectsToSelectInitially());
    // Called last, so the base class already finds the first subject chosen. With a list column,
    // the list asks for that subject through objectsToSelectInitiallyForSegmentedInspectorView().
    BaseReportViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
}

// Passes the unique ID because an object pointer means nothing outside this process. A person pane
// yields one entry under "personID"; without a subject the map is empty.
QVariantMap BaseSubjectSelectReportViewerFunctionPaneController::handoffUserInformation() const
{
    BaseObject *subject = selectedSubject();
    return subject ? QVariantMap{{m_kind.handoffKey, subject->uniqueID()}} : QVariantMap();
}

void BaseSubjectSelectReportViewerFunctionPaneController::updateWithHandoffUserInformation(
    const QVariantMap &information)
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *object = context ? context->objectForUniqueID(information.value(m_kind.handoffKey).toString(),
                                                              m_kind.entityName)
                                 : nullptr;
    // Keeps didSelectObjects() from taking a history snapshot. The flag covers only what happens
    // before selectSubject() returns, so a selection reported later would count as a user's
    // choice.
    m_isCurrentlyUpdatingFunctionPaneDescription = true;
    selectSubject(object);
    m_isCurrentlyUpdatingFunctionPaneDescription = false;
}

QRect BaseSubjectSelectReportViewerFunctionPaneController::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
    FunctionPaneContainerView *view)
{
    if (!column)
        return {};
    const bool isReport = column->className() == ReportColumnClassName;
    if (!isReport && column->className() != m_kind.listColumnClassName)
        return {};
    // A missing list counts as hidden, which gives the report the full bounds.
    const bool hidden = !listColumn() || view->isSubViewControllerHidden(m_kind.listColumnClassName);
    BaseFunctionPaneContainerSubViewController *list = listColumn();
    const int currentWidth = list && list->contentView() ? list->contentView()->width() : 0;
    // Until a splitter exists, offset 0 puts the columns at the default position.
    const int offset = m_splitter ? m_splitter->offset() : 0;
    return ReportColumnLayout::rectForColumn(isReport, hidden, currentWidth,
                                             ReportColumnLayout::splitterPosition(bounds, offset), bounds);
}

QList<FunctionPaneContainerViewSplitterView *>
BaseSubjectSelectReportViewerFunctionPaneController::subViewControllerSplittersForBounds(const QRect &)
{
    if (!isListColumnShown())
        return {};
    // Each call makes a new splitter and m_splitter follows the latest one. As a QPointer it turns
    // null when that splitter is destroyed, and rectOfSubViewController() then falls back to
    // offset 0.
    m_splitter = ReportColumnLayout::newSplitter(m_kind.splitterIdentifier, this, listColumn());
    return {m_splitter.data()};
}

int BaseSubjectSelectReportViewerFunctionPaneController::positionOfSplitter(
    FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
    const QRect &bounds, FunctionPaneContainerView *view)
{
    // Called for what it may do to the two rays, which it receives by reference; its return value
    // is dropped. Splitters with another identifier get -1.
    BaseReportViewerFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay,
                                                               bounds, view);
    if (!splitter || splitter->identifier() != m_kind.splitterIdentifier)
        return -1;
    return ReportColumnLayout::splitterPosition(bounds, splitter->offset());
}

void BaseSubjectSelectReportViewerFunctionPaneController::splitterHasBeenDraggedByDelta(
    FunctionPaneContainerViewSplitterView *splitter, int delta, const QRect &bounds)
{
    // The sum is clamped, not the delta: at offset 50 a drag of 40 gives 90 and is stored as 70.
    // The base class still receives the full delta of 40.
    if (splitter && splitter->identifier() == m_kind.splitterIdentifier)
        splitter->setOffset(ReportColumnLayout::clampedOffset(splitter->offset() + delta));
    BaseReportViewerFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

void BaseSubjectSelectReportViewerFunctionPaneController::teardown()
{
    // The pointer is only borrowed, so it is cleared and not deleted.
    m_subjectWithoutList = nullptr;
    BaseReportViewerFunctionPaneController::teardown();
}

// Person base.

ReportSubjectKind BasePersonSelectReportViewerFunctionPaneController::personKind()
{
    // The values are matched to ReportSubjectKind's fields by position. All are strings, so
    // swapping two of them would still compile.
    return {QStringLiteral("SectionedPersonListSubViewController"), QStringLiteral("personListSplitter"),
            QStringLiteral("personObject"), QStringLiteral("Person"), QStringLiteral("person"),
            QStringLiteral("personID")};
}

// personKind() has to stay static, as it runs before the base class is constructed. The family and
// story constructors rely on the same rule.
BasePersonSelectReportViewerFunctionPaneController::BasePersonSelectReportViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseSubjectSelectReportViewerFunctionPaneController(description, personKind())
{
}

BaseObject *BasePersonSelectReportViewerFunctionPaneController::fallbackSubject() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    // The context's start person is preferred; any other person serves only when none is set.
    if (Person *start = context->startPerson())
        return start;
    return context->anyPersonInContext();
}

// Family base.

ReportSubjectKind BaseFamilySelectReportViewerFunctionPaneController::familyKind()
{
    return {QStringLiteral("SectionedFamilyListSubViewController"), QStringLiteral("familyListSplitter"),
            QStringLiteral("familyObject"), QStringLiteral("Family"), QStringLiteral("family"),
            QStringLiteral("familyID")};
}

BaseFamilySelectReportViewerFunctionPaneController::BaseFamilySelectReportViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseSubjectSelectReportViewerFunctionPaneController(description, familyKind())
{
}

BaseObject *BaseFamilySelectReportViewerFunctionPaneController::fallbackSubject() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    // A start person without a representative family falls through to any family in the context.
    if (Person *start = context->startPerson())
        if (Family *family = start->representativeFamily())
            return family;
    return context->anyFamilyInContext();
}

// Story base.

ReportSubjectKind BaseStorySelectReportViewerFunctionPaneController::storyKind()
{
    return {QStringLiteral("SectionedStoryListSubViewController"), QStringLiteral("storyListSplitter"),
            QStringLiteral("storyObject"), QStringLiteral("Story"), QStringLiteral("story"),
            QStringLiteral("storyID")};
}

BaseStorySelectReportViewerFunctionPaneController::BaseStorySelectReportViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseSubjectSelectReportViewerFunctionPaneController(description, storyKind())
{
}

// Unlike the other two fallbacks, this one does not consult the start person.
BaseObject *BaseStorySelectReportViewerFunctionPaneController::fallbackSubject() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context ? context->anyStoryInContext() : nullptr;
}

// Full-size base.

QRect BaseFullSizeReportViewerFunctionPaneController::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *column, const QRect &bounds, FunctionPaneContainerView *)
{
    // No splitter or margin is taken off the bounds; a null column or one of another class gets an
    // empty rectangle.
    return column && column->className() == ReportColumnClassName ? bounds : QRect();
}
