/*
 * Lets the user pick an existing place from an inspector with two list pages. Each selection is
 * remembered here and, if it is a different place, handed to the controller as the current one.
 * The remembered selection decides whether the sheet can commit; the commit itself goes through
 * the controller. A double click selects and assigns in one step.
 */
#include "EditEventPlaceSheetSelectExistingPlaceSection.h"

#include "EditEventPlaceSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "platform/L10n.h"

EditEventPlaceSheetSelectExistingPlaceSection::~EditEventPlaceSheetSelectExistingPlaceSection()
{
    teardown();
}

QString EditEventPlaceSheetSelectExistingPlaceSection::localizedTitle() const
{
    const bool replace = editEventPlaceController() && editEventPlaceController()->hadOriginallyAssignedPlace();
    return L10n::core(replace ? QStringLiteral("_EditEventPlaceSheetSelectExistingPlaceSection_TitleReplace")
                              : QStringLiteral("_EditEventPlaceSheetSelectExistingPlaceSection_Title"),
                      QStringLiteral("CoreEdit"));
}

void EditEventPlaceSheetSelectExistingPlaceSection::willBeAddedAsFrontView()
{
    EditEventPlaceController *controller = editEventPlaceController();
    // The pages read their places from the context, so nothing is built until there is one; an
    // existing inspector is kept.
    if (m_inspector || !controller || !controller->managedObjectContext())
        return;
    m_inspector = new SegmentedInspectorView(rect(), this);
    m_inspector->setObjectForHandlingPreferences(&m_preferences);
    // Preferences and delegate are set before the pages, so that questions the inspector asks
    // while it takes the pages over can be answered.
    m_inspector->setInspectorViewSelectionDelegate(this);
    QList<SegmentedInspectorContentView *> pages;
    // The two pages differ only in the scopes flag: the list without scopes comes first, the one
    // with scopes second.
    for (const bool scopes : {false, true}) {
        auto *page = new SegmentedInspectorSectionedPlaceListContentView(rect(), m_inspector, scopes, false, false,
                                                                        controller->managedObjectContext());
        page->setShowContextMenu(false);
        page->setShouldMakeSearchFieldFirstResponder(true);
        pages.append(page);
    }
    m_inspector->setSegmentedInspectorContentViews(pages);
    m_inspector->setGeometry(rect());
    m_inspector->show();
}

void EditEventPlaceSheetSelectExistingPlaceSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_inspector)
        m_inspector->setGeometry(rect());
}

// With no assigned place the result is an empty list and not an empty optional, so the inspector
// does get an answer: select nothing.
std::optional<ObjectList>
EditEventPlaceSheetSelectExistingPlaceSection::objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *)
{
    Place *place = editEventPlaceController() ? editEventPlaceController()->assignedPlaceToDisplay() : nullptr;
    return place ? ObjectList{place} : ObjectList{};
}

void EditEventPlaceSheetSelectExistingPlaceSection::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *,
                                                                                           const ObjectList &objects)
{
    // Stored before canCommitDidChange is called, because canCommit reads this list.
    m_selected = objects;
    EditEventPlaceController *controller = editEventPlaceController();
    BaseObject *first = objects.empty() ? nullptr : objects.front();
    // The place already shown is not set again, so the inspector's initial selection causes no
    // change in the controller. An empty selection leaves the controller's place as it is.
    if (controller && first && first->isKindOfEntity(QStringLiteral("Place"))
        && first != controller->assignedPlaceToDisplay())
        controller->setCurrentAssignedPlace(static_cast<Place *>(first));
    canCommitDidChange();
}

void EditEventPlaceSheetSelectExistingPlaceSection::segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *,
                                                                                               BaseObject *object)
{
    EditEventPlaceController *controller = editEventPlaceController();
    if (!controller || !object || !object->isKindOfEntity(QStringLiteral("Place")))
        return;
    // Set here as well, so that the canCommit test below holds even if no selection report came
    // before the double click.
    m_selected = {object};
    controller->setCurrentAssignedPlace(static_cast<Place *>(object));
    if (canCommit() && editEventPlaceSheet())
        editEventPlaceSheet()->assign();
}

bool EditEventPlaceSheetSelectExistingPlaceSection::canCommit() const
{
    return !m_selected.empty();
}

void EditEventPlaceSheetSelectExistingPlaceSection::commitWithCompletionHandler(std::function<void(bool)> completionHandler)
{
    // Nothing is looked up here: the chosen place reached the controller when it was selected.
    if (EditEventPlaceController *controller = editEventPlaceController())
        controller->commitCurrentPlaceNamesToDatabaseWithCompletionHandler(std::move(completionHandler));
    else if (completionHandler)
        completionHandler(true);
}

void EditEventPlaceSheetSelectExistingPlaceSection::teardown()
{
    if (m_inspector) {
        m_inspector->teardown();
        m_inspector.clear();
    }
    // From here on canCommit answers no.
    m_selected.clear();
    EditEventPlaceSheetBaseSection::teardown();
}
