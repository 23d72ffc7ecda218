/*
 * Holds an inspector's pages, shows one of them below the segment bar and passes what happens in
 * the pages on to a selection delegate. Setting the pages restores the stored page or falls back
 * to the first, and page switches run through setSelectedSegmentedInspectorContentView(), which
 * calls the hooks and carries the selected objects over. The page callbacks fetch the delegate
 * through its getter, so a destroyed QObject delegate reads as null. teardown() saves the current
 * page's identifier and then deletes the bar and the pages.
 */
#include "SegmentedInspectorView.h"

#include "SegmentedInspectorContentView.h"
#include "SegmentedInspectorSelectionView.h"

#include "panes/PathPaneContainerController.h"
#include "panes/PreferenceStore.h"

SegmentedInspectorView::SegmentedInspectorView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    // Has to be set before the bar is created, because the bar's rectangle is computed from it.
    m_selectionViewHeight =
        PathPaneContainerController::navigationBarDefaultHeightWithoutAdditionalViews();
    m_selectionView =
        new SegmentedInspectorSelectionView(rectForSegmentedInspectorSelectionView(), this, this);
}

SegmentedInspectorSelectionView *SegmentedInspectorView::segmentedInspectorSelectionView() const
{
    return m_selectionView;
}

SegmentedInspectorContentView *SegmentedInspectorView::selectedSegmentedInspectorContentView() const
{
    return m_selectedPage;
}

SegmentedInspectorView::~SegmentedInspectorView()
{
    // Runs while the members are still alive, before the QWidget destructor would delete the
    // remaining children.
    teardown();
}

SegmentedInspectorViewSelectionDelegateProtocol *
SegmentedInspectorView::inspectorViewSelectionDelegate() const
{
    // m_delegate is a plain pointer and would dangle; for a QObject delegate the cleared guard
    // shows that it is gone.
    if (m_delegateIsObject && !m_delegateGuard)
        return nullptr;
    return m_delegate;
}

void SegmentedInspectorView::setInspectorViewSelectionDelegate(
    SegmentedInspectorViewSelectionDelegateProtocol *delegate)
{
    m_delegate = delegate;
    // A delegate that is not a QObject cannot be watched, so it has to be reset with null before
    // it is destroyed.
    QObject *object = dynamic_cast<QObject *>(delegate);
    m_delegateIsObject = object != nullptr;
    m_delegateGuard = object;
}

void SegmentedInspectorView::setSegmentedInspectorContentViews(
    const QList<SegmentedInspectorContentView *> &pages)
{
    // The same pages in the same order change nothing; a different order counts as a new list.
    if (pages == m_pages)
        return;
    m_pages = pages;
    for (SegmentedInspectorContentView *page : m_pages) {
        if (page->parentWidget() != this)
            page->setParent(this);
        // The page on show stays visible if it is in the new list too, so it does not flicker.
        if (page != m_selectedPage)
            page->hide();
        page->didAddToSegmentedInspectorView(this);
    }
    // Comes after the loop, so every page knows its inspector before one of them is selected.
    updateSelectedContentView();
}

void SegmentedInspectorView::updateSelectedContentView()
{
    restoreSelectedSegmentedInspectorContentView();
    if (m_selectionView)
        m_selectionView->update();
}

void SegmentedInspectorView::restoreSelectedSegmentedInspectorContentView()
{
    // No preferences, no stored value, or an identifier that no page has: each of these ends at
    // the first page below.
    if (m_preferences) {
        const QString stored = m_preferences->valueForKey(SelectedContentViewIdentifierKey).toString();
        if (!stored.isEmpty()) {
            for (SegmentedInspectorContentView *page : std::as_const(m_pages)) {
                if (page->identifier() == stored) {
                    // Set before the switch, because the appear hooks already run inside the next
                    // call.
                    page->setNeedsToRestoreInitialSelection(true);
                    setSelectedSegmentedInspectorContentView(page);
                    return;
                }
            }
        }
    }
    if (!m_pages.isEmpty()) {
        m_pages.first()->setNeedsToRestoreInitialSelection(true);
        setSelectedSegmentedInspectorContentView(m_pages.first());
    }
}

void SegmentedInspectorView::setSelectedSegmentedInspectorContentView(
    SegmentedInspectorContentView *page)
{
    // Selecting the current page again runs no hooks, tells the delegate nothing and emits no
    // signal.
    if (page == m_selectedPage)
        return;
    SegmentedInspectorContentView *old = m_selectedPage;
    ObjectList carried;
    if (old) {
        old->willDisappear();
        // Read before the old page is hidden and the new one takes its place; the list is handed
        // over further down.
        carried = old->selectedObjects();
        old->hide();
        old->didDisappear();
    }
    // Changed before the new page's hooks run, since selection reports from any page other than
    // m_selectedPage are dropped.
    m_selectedPage = page;
    if (page) {
        // Layout resizes only the selected page, so this one may still have the size it had when
        // last shown.
        page->setGeometry(rectForSegmentedInspectorContentView());
        page->willAppear();
        page->show();
        page->raise();
        page->didAppear();
    }
    // The delegate hears of the switch before the carried selection is applied, so a selection
    // report caused by that comes after it.
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        d->segmentedInspectorViewSwitchedToContentView(this, page);
    // Needs both pages: the first page ever shown gets nothing carried over. An empty selection is
    // passed on as well.
    if (old && page)
        page->selectObjects(carried);
    if (m_selectionView)
        m_selectionView->update();
    Q_EMIT selectedContentViewChanged();
}

ObjectList SegmentedInspectorView::selectedObjects() const
{
    return m_selectedPage ? m_selectedPage->selectedObjects() : ObjectList();
}

void SegmentedInspectorView::setSelectedObjects(const ObjectList &objects)
{
    if (m_selectedPage)
        m_selectedPage->selectObjects(objects);
}

void SegmentedInspectorView::setHideSegmentedInspectorSelectionView(bool hide)
{
    if (hide == m_hideSelectionView)
        return;
    m_hideSelectionView = hide;
    layoutSegmentedInspectorViewSubViews();
}

void SegmentedInspectorView::setSegmentedInspectorSelectionViewShouldDisplayIconsInsteadOfTitle(
    bool on)
{
    m_displayIcons = on;
    if (m_selectionView)
        m_selectionView->update();
}

void SegmentedInspectorView::storeSelectedSegmentedInspectorContentView()
{
    // teardown() calls this, a page switch does not, so the preference holds the page that was
    // current when the inspector closed.
    if (m_preferences && m_selectedPage)
        m_preferences->setValueForKey(m_selectedPage->identifier(),
                                      SelectedContentViewIdentifierKey);
}

QRect SegmentedInspectorView::rectForSegmentedInspectorSelectionView() const
{
    // The empty rectangle also serves as the signal for layout to hide the bar.
    if (m_hideSelectionView)
        return {};
    return QRect(0, 0, width(), m_selectionViewHeight);
}

QRect SegmentedInspectorView::rectForSegmentedInspectorContentView() const
{
    if (m_hideSelectionView)
        return rect();
    // Keeps the height from going negative: with a bar of 40 in a view of 30, the page gets 0 and
    // not -10.
    return QRect(0, m_selectionViewHeight, width(), qMax(0, height() - m_selectionViewHeight));
}

void SegmentedInspectorView::layoutSegmentedInspectorViewSubViews()
{
    if (m_selectionView) {
        const QRect bar = rectForSegmentedInspectorSelectionView();
        m_selectionView->setGeometry(bar);
        m_selectionView->setVisible(!bar.isEmpty());
    }
    // Hidden pages are left alone; they get their geometry when they are selected.
    if (m_selectedPage)
        m_selectedPage->setGeometry(rectForSegmentedInspectorContentView());
}

void SegmentedInspectorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSegmentedInspectorViewSubViews();
}

void SegmentedInspectorView::segmentedInspectorContentViewDidSelectObjects(
    SegmentedInspectorContentView *page, const ObjectList &objects)
{
    // Selection changes in a page that is not on show do not reach the delegate. Double clicks and
    // drops below are forwarded without this test.
    if (page != m_selectedPage)
        return;
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        d->segmentedInspectorViewDidSelectObjects(this, objects);
}

void SegmentedInspectorView::segmentedInspectorContentViewDidDoubleClickObject(
    SegmentedInspectorContentView *, BaseObject *object)
{
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        d->segmentedInspectorViewDidDoubleClickObject(this, object);
}

void SegmentedInspectorView::droppedObjectsOnSegmentedInspectorContentView(
    const ObjectList &objects, SegmentedInspectorContentView *)
{
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        d->droppedObjectsOnSegmentedInspectorView(objects, this);
}

ObjectList SegmentedInspectorView::objectsToSelectInitiallyForSegmentedInspectorContentView(
    SegmentedInspectorContentView *)
{
    // A missing delegate and a delegate without an answer both give an empty list.
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        return d->objectsToSelectInitiallyForSegmentedInspectorView(this).value_or(ObjectList());
    return {};
}

std::optional<bool> SegmentedInspectorView::segmentedInspectorContentViewShouldAllowMultiSelection(
    SegmentedInspectorContentView *)
{
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        return d->segmentedInspectorViewShouldAllowMultiSelection(this);
    // Lets the page tell "no delegate to ask" from a definite no; the empty-selection question
    // below answers false instead.
    return std::nullopt;
}

bool SegmentedInspectorView::segmentedInspectorContentViewShouldAllowEmptySelection(
    SegmentedInspectorContentView *)
{
    if (SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate())
        return d->segmentedInspectorViewShouldAllowEmptySelection(this);
    return false;
}

QVariant SegmentedInspectorView::auxiliaryInformationForKey(const QString &key,
                                                            SegmentedInspectorContentView *page)
{
    SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate();
    if (!d || !page)
        return {};
    // The page identifier keeps equal keys of different pages apart: "persons" and "width" become
    // "persons_width". Both parts go into one arg() call, so a percent sign in the identifier is
    // not taken for a placeholder.
    return d->auxiliaryInformationForKey(QStringLiteral("%1_%2").arg(page->identifier(), key),
                                         this);
}

void SegmentedInspectorView::setAuxiliaryInformation(const QVariant &value, const QString &key,
                                                     SegmentedInspectorContentView *page)
{
    SegmentedInspectorViewSelectionDelegateProtocol *d = inspectorViewSelectionDelegate();
    if (!d || !page)
        return;
    // The key has to be composed exactly as in auxiliaryInformationForKey(), or stored values
    // would not be found again.
    d->setAuxiliaryInformation(value, QStringLiteral("%1_%2").arg(page->identifier(), key), this);
}

void SegmentedInspectorView::teardown()
{
    // An explicit call is followed by another from the destructor; the second must not touch
    // anything.
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Has to come first, as it needs the preferences and the selected page, both of which are
    // cleared below.
    storeSelectedSegmentedInspectorContentView();
    if (m_selectionView) {
        // The bar goes before the pages, so it cannot ask for a page that is being deleted.
        m_selectionView->teardown();
        delete m_selectionView.data();
    }
    // The members are emptied before any page is destroyed and the loop runs over a copy, so code
    // called back from a page finds no half-deleted pages in the inspector.
    const QList<SegmentedInspectorContentView *> pages = m_pages;
    m_pages.clear();
    m_selectedPage.clear();
    for (SegmentedInspectorContentView *page : pages) {
        page->teardown();
        delete page;
    }
    // Only the pointer is dropped; the preferences are not deleted here.
    m_preferences = nullptr;
    m_delegate = nullptr;
    m_delegateGuard.clear();
}
