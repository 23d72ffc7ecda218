/*
 * Shows the found objects in a sectioned list with check boxes and acts as that list's delegate.
 * Objects come in through setObjects and are all checked; each change of the check marks goes out
 * to the controller as its selected objects, and then to an optional callback. The controller is a
 * borrowed pointer, dropped in teardown, so the delegate methods test it before use.
 */
#include "SearchAndReplacePaneObjectsListMultiColumnListView.h"

#include "core/lists/SectionedListController.h"
#include "core/query/SearchAndReplaceController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "platform/L10n.h"

SearchAndReplacePaneObjectsListMultiColumnListView::
    SearchAndReplacePaneObjectsListMultiColumnListView(const QRect &frame,
                                                       SearchAndReplaceController *controller,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setGeometry(frame);
    // The size is provisional; the last line of the constructor stretches the list over this
    // widget. Without a controller the list is created with no object context.
    m_list = new SectionedMultiColumnListView(
        QRect(0, 0, 100, 100), SectionedMultiColumnListInformation(), true,
        controller ? controller->managedObjectContext() : nullptr, this);
    m_list->setSectionedMultiColumnListViewDelegate(this);
    m_list->setAllowsMultipleSelection(true);
    m_list->setShouldShowCheckBoxColumn(true);
    m_list->setShouldUseSections(true);
    m_list->setEmptyListInformativeString(
        L10n::core(QStringLiteral("_Scopes_SearchAndReplacePane_NoResults_Placeholder"),
                   QStringLiteral("CoreScopes")));
    m_list->setGeometry(rect());
}

SearchAndReplacePaneObjectsListMultiColumnListView::
    ~SearchAndReplacePaneObjectsListMultiColumnListView()
{
    teardown();
}

void SearchAndReplacePaneObjectsListMultiColumnListView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_list) {
        // Detached first, so that the list cannot call back into this object while it is being
        // dismantled.
        m_list->setSectionedMultiColumnListViewDelegate(nullptr);
        m_list->teardown();
    }
    m_controller = nullptr;
    // Releases whatever the callback has captured, and no later change can reach it.
    m_checkedChanged = nullptr;
}

// Order matters: the columns are switched to the entity first, then the objects are set, then all
// are checked.
void SearchAndReplacePaneObjectsListMultiColumnListView::setObjects(const ObjectList &objects,
                                                                    const QString &entityName)
{
    if (!m_list || m_tornDown)
        return;
    // Columns are rebuilt only for a different entity. A new search within the same entity keeps
    // the list's present column set-up.
    if (entityName != m_list->multiColumnListInformation().entityName()) {
        SectionedMultiColumnListInformation information =
            SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(
                entityName);
        // Gives each entity its own saved layout; "Person" yields
        // "AutosaveNameForSearchAndReplacePaneObjectsList-Person".
        information.setAutosaveName(AutosaveNamePrefix + entityName);
        m_list->setMultiColumnListInformation(information);
    }
    if (SectionedListController *controller = m_list->sectionedListController())
        controller->setObjects(objects);
    // The list reports a change of objects only when they differ; either way all are checked.
    m_list->checkAllObjects();
}

void SearchAndReplacePaneObjectsListMultiColumnListView::
    sectionedMultiColumnListViewDidDoubleClickObject(SectionedMultiColumnListView *,
                                                     BaseObject *object)
{
    if (m_controller)
        m_controller->openObjectInEdit(object);
}

void SearchAndReplacePaneObjectsListMultiColumnListView::sectionedMultiColumnListViewChangedObjects(
    SectionedMultiColumnListView *list)
{
    // Covers changes of the rows that do not come from setObjects. When both apply, the second
    // check finds the rows already checked.
    list->checkAllObjects();
}

void SearchAndReplacePaneObjectsListMultiColumnListView::
    sectionedMultiColumnListViewChangedCheckedObjects(SectionedMultiColumnListView *list)
{
    // Passes the full set of checked objects, not the difference, so the controller's selection is
    // replaced as a whole.
    if (m_controller)
        m_controller->setSelectedObjects(list->checkedObjects());
    // Runs after the controller has the new selection, so a callback that asks the controller sees
    // the current state.
    if (m_checkedChanged)
        m_checkedChanged();
}

void SearchAndReplacePaneObjectsListMultiColumnListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_list)
        m_list->setGeometry(rect());
}
