/*
 * Builds the list column of the pane: a plain content widget holding the list container, with a
 * header text made of the checked and the total number of objects. The list reports changed check
 * marks through a callback that asks the frame for a repaint, while the text itself is counted
 * anew on each call and not cached. The container follows the content widget through an event
 * filter, and teardown goes through the container before the base class.
 */
#include "SearchAndReplacePane_ObjectsListSubViewController.h"

#include "SearchAndReplaceObjectsListContainerView.h"
#include "SearchAndReplacePane.h"
#include "SearchAndReplacePaneObjectsListMultiColumnListView.h"

#include "core/query/SearchAndReplaceController.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "platform/L10n.h"

#include <QEvent>
#include <QLocale>

SearchAndReplacePane_ObjectsListSubViewController::
    SearchAndReplacePane_ObjectsListSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

SearchAndReplacePane_ObjectsListSubViewController::
    ~SearchAndReplacePane_ObjectsListSubViewController()
{
    // In a destructor this call reaches this class's own version, not an override further down. It
    // can be the second run after an explicit teardown, so the steps there must bear repeating.
    teardown();
}

bool SearchAndReplacePane_ObjectsListSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(100, 100);
    setContentView(content);
    // The content widget is the parent and so deletes the container; the QPointer then reads null,
    // which is why later uses test it.
    m_container = new SearchAndReplaceObjectsListContainerView(
        content->rect(), qobject_cast<SearchAndReplacePane *>(functionPane()), content);
    if (auto *list = m_container->searchAndReplacePaneObjectsListMultiColumnListView()) {
        // The list keeps this callback, so it holds a QPointer instead of a bare this.
        QPointer<SearchAndReplacePane_ObjectsListSubViewController> self(this);
        list->setCheckedObjectsChangedAction([self] {
            if (self)
                self->updateHeader();
        });
    }
    content->installEventFilter(this);
    return true;
}

bool SearchAndReplacePane_ObjectsListSubViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The content widget has no layout, so without this step the container would keep its first
    // size of 100 by 100.
    if (watched == contentView() && event->type() == QEvent::Resize && m_container)
        m_container->setGeometry(contentView()->rect());
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

QString SearchAndReplacePane_ObjectsListSubViewController::subViewDisplayName() const
{
    auto *pane = qobject_cast<SearchAndReplacePane *>(functionPane());
    SearchAndReplaceController *controller = pane ? pane->searchAndReplaceController() : nullptr;
    const SectionedMultiColumnListView *list =
        m_container && m_container->searchAndReplacePaneObjectsListMultiColumnListView()
            ? m_container->searchAndReplacePaneObjectsListMultiColumnListView()
                  ->sectionedMultiColumnListView()
            : nullptr;
    const QLocale locale;
    // With 3 of 12 objects checked the two arguments are "3" and "12", in the number format of the
    // locale; a missing list or controller counts as 0.
    return L10n::core(QStringLiteral("_Scopes_SearchAndReplaceObjectsList_ObjectsCount"),
                      QStringLiteral("CoreScopes"))
        .arg(locale.toString(qlonglong(list ? list->checkedObjects().size() : 0)),
             locale.toString(
                 qlonglong(controller ? controller->objectsToSearchAndReplace().size() : 0)));
}

void SearchAndReplacePane_ObjectsListSubViewController::updateHeader()
{
    if (FunctionPaneSubViewContainerView *frame = view())
        frame->update();
}

void SearchAndReplacePane_ObjectsListSubViewController::layoutMarginsChanged()
{
    BaseFunctionPaneContainerSubViewController::layoutMarginsChanged();
    if (m_container && m_container->searchAndReplacePaneObjectsListMultiColumnListView())
        if (SectionedMultiColumnListView *list =
                m_container->searchAndReplacePaneObjectsListMultiColumnListView()
                    ->sectionedMultiColumnListView())
            list->setContentInsets(QMargins(0, 0, 0, bottomLayoutMargin()));
}

void SearchAndReplacePane_ObjectsListSubViewController::teardown()
{
    if (m_container)
        m_container->teardown();
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(SearchAndReplacePane_ObjectsListSubViewController)
