/*
 * Builds the person list pages and chooses which person is selected when the picker opens.
 * Selection, exclusions and restriction are kept by BaseObjectSelectionWidget as general objects,
 * and the methods here convert them to Person. The conversions live in this file because they need
 * the full Person type, which the header only declares.
 */
#include "PersonSelectionWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"

namespace {
// Runs once during the initialisation of globals; the value itself is not used.
const bool nibRegistered = [] {
    BaseObjectSelectionWidget::registerNib(QStringLiteral("PersonSelectionWidget"));
    return true;
}();
} // namespace

PersonSelectionWidget::PersonSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : BaseObjectSelectionWidget(context, parent)
{
}

std::shared_ptr<PersonSelectionWidget> PersonSelectionWidget::initWithPersonsToDisplay(const ObjectList &persons)
{
    ManagedObjectContext *context = contextOfObjects(persons);
    if (!context)
        return nullptr;
    // Left without a QObject parent, since the shared pointer is the owner.
    auto widget = std::make_shared<PersonSelectionWidget>(context);
    widget->setObjectsToDisplay(persons);
    return widget;
}

void PersonSelectionWidget::setPersonToSelectFirst(Person *person)
{
    setObjectToSelectFirst(person);
}

Person *PersonSelectionWidget::personToSelectFirst() const
{
    // The cast is not checked at run time, so the stored object must be a Person. A null pointer
    // stays null.
    return static_cast<Person *>(objectToSelectFirst());
}

Person *PersonSelectionWidget::selectedPerson() const
{
    const ObjectList selected = selectedObjects();
    // Takes the first selected object; with several selected, selectedPersons gives them all.
    return selected.empty() ? nullptr : static_cast<Person *>(selected.front());
}

QList<SegmentedInspectorContentView *> PersonSelectionWidget::makePages(const QRect &frame,
                                                                        SegmentedInspectorView *inspector)
{
    // The first page has no scope bar, the second has one; the third argument is the only
    // difference.
    return {new SegmentedInspectorSectionedPersonListContentView(frame, inspector, false, false, false,
                                                                 managedObjectContext()),
            new SegmentedInspectorSectionedPersonListContentView(frame, inspector, true, false, false,
                                                                 managedObjectContext())};
}

std::optional<ObjectList> PersonSelectionWidget::initialObjects() const
{
    if (!initiallySelectAny())
        return BaseObjectSelectionWidget::initialObjects();
    ManagedObjectContext *context = managedObjectContext();
    // Candidates are given in order of preference: the person set by the caller, then the start
    // person of the context. Either may be null, and the context is tested before it is asked.
    return firstUsable({objectToSelectFirst(), context ? context->startPerson() : nullptr},
                       QStringLiteral("Person"));
}
