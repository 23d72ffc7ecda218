/*
 * Shows a handler's content as a set of section widgets, one in front at a time, or a progress
 * placeholder while the handler is busy. A state update takes one of two paths: busy hides
 * m_contentContainerView and raises the placeholder, anything else removes the placeholder and
 * rebuilds m_sectionViews from sectionViewClassNames(). m_sectionViews owns the sections and fixes
 * the tab order, while m_frontSectionView only borrows one of them. The hidden container doubles
 * as the busy flag, so a section asked for meanwhile waits by name until a rebuild. No Qt layout
 * is used; positions are computed by hand.
 */
#include "familysearch/FamilySearchBaseSectionedView.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchSectionViewRegistry.h"
#include "familysearch/FamilySearchSectionedViewBaseSectionView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "platform/L10n.h"

#include <QFrame>
#include <QResizeEvent>
#include <QSet>
#include <QTabBar>

#include <cmath>

FamilySearchBaseSectionedView::FamilySearchBaseSectionedView(QWidget *parent)
    : QWidget(parent)
{
    // The container holds the sections, the switcher and its line, but not the placeholder, so
    // hiding this one widget clears the whole view for the placeholder.
    m_contentContainerView = new QWidget(this);
    m_contentContainerView->setObjectName(QStringLiteral("contentContainerView"));
    m_contentContainerView->setGeometry(rect());
}

FamilySearchBaseSectionedView::~FamilySearchBaseSectionedView()
{
    // During destruction this virtual call reaches this class's version, not a subclass's
    // override; m_tornDown makes it harmless after an explicit teardown().
    teardown();
}

// The current state is applied by hand after registering, since the view would otherwise stay
// blank until the handler's next change. That can rebuild at once and so call the virtual
// sectionViewClassNames(), which resolves to a subclass's override only once that subclass's
// constructor is running.
void FamilySearchBaseSectionedView::initWithFamilySearchHandler(FamilySearchBaseHandler *handler)
{
    m_handler = handler;
    if (handler) {
        handler->addDelegate(this);
        familySearchHandlerDidUpdateState(handler);
    }
}

void FamilySearchBaseSectionedView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so a state update or rebuild arriving during the steps
    // below returns early.
    m_tornDown = true;
    m_pendingFrontSectionClassName.clear();
    if (m_progressPlaceholderView) {
        m_progressPlaceholderView->teardown();
        delete m_progressPlaceholderView;
    }
    if (m_handler)
        m_handler->removeDelegate(this);
    m_handler = nullptr;
    // Cleared before the sections go, because it is a plain pointer that would dangle once they
    // are deleted.
    m_frontSectionView = nullptr;
    // The sections move to a local list first, so code called from their teardown() finds
    // m_sectionViews already empty instead of half destroyed.
    std::vector<std::unique_ptr<FamilySearchSectionedViewBaseSectionView>> sections;
    sections.swap(m_sectionViews);
    for (const auto &section : sections)
        section->teardown();
    sections.clear();
    // Both are QPointers: deleting a null one does nothing, and they become null by themselves
    // afterwards.
    delete m_segmentedControl;
    delete m_segmentedControlLine;
}

FamilySearchDocumentManager *FamilySearchBaseSectionedView::documentManager() const
{
    return m_handler ? m_handler->documentManager() : nullptr;
}

// Runs for the handler's notifications and once from initWithFamilySearchHandler(). The
// placeholder has to go before the rebuild, because rebuildSectionViews() applies a pending
// section name only while the container is not hidden.
void FamilySearchBaseSectionedView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    if (m_tornDown || !handler)
        return;
    if (handler->isBusy()) {
        showProgressPlaceholderViewWithMessage(
            L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    } else {
        hideProgressPlaceholderView();
        rebuildSectionViews();
    }
}

// The last argument is ignored, so critical and ordinary errors are shown in the same way.
void FamilySearchBaseSectionedView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error,
                                                                         bool)
{
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchBaseSectionedView::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchBaseSectionedView::familySearchHandlerWantsReasonForChange(
    FamilySearchBaseHandler *handler, const QString &changeDescription,
    std::function<void(const QString &, bool)> completionHandler)
{
    FamilySearchStandardAnswers::askReasonForChange(window(), handler ? handler->documentManager() : nullptr,
                                                    changeDescription, std::move(completionHandler));
}

// Can be called again while the placeholder is up: the existing one is kept and only its message
// changes. Hiding the container also makes
// setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone() store its request instead of
// acting on it.
void FamilySearchBaseSectionedView::showProgressPlaceholderViewWithMessage(const QString &message)
{
    if (!m_progressPlaceholderView) {
        m_progressPlaceholderView = new FamilySearchProgressPlaceholderView(this);
        m_progressPlaceholderView->setGeometry(rect());
    }
    m_progressPlaceholderView->setMessage(message);
    m_progressPlaceholderView->show();
    m_progressPlaceholderView->raise();
    if (m_contentContainerView)
        m_contentContainerView->hide();
}

// The placeholder is deleted rather than hidden; its QPointer turns null, so the next busy state
// makes a new one. The container is shown even if there was no placeholder.
void FamilySearchBaseSectionedView::hideProgressPlaceholderView()
{
    if (m_progressPlaceholderView) {
        m_progressPlaceholderView->teardown();
        delete m_progressPlaceholderView;
    }
    if (m_contentContainerView)
        m_contentContainerView->show();
}

// Matches through inherits(), so the name of a base class also finds a section derived from it;
// with several matches the first in tab order wins.
FamilySearchSectionedViewBaseSectionView *
FamilySearchBaseSectionedView::sectionViewForClassName(const QString &className) const
{
    const QByteArray name = className.toLatin1();
    for (const auto &section : m_sectionViews)
        if (section->inherits(name.constData()))
            return section.get();
    return nullptr;
}

int FamilySearchBaseSectionedView::indexOfSectionView(const FamilySearchSectionedViewBaseSectionView *sectionView) const
{
    for (size_t i = 0; i < m_sectionViews.size(); ++i)
        if (m_sectionViews[i].get() == sectionView)
            return int(i);
    return -1;
}

// Builds the new list in the order of the names, moving over the instances that still fit. With
// sections A, B and names B, C, the existing B is moved, C is made, and A stays behind in the old
// list to be torn down. The front section keeps its place if it survives; otherwise the first one
// takes over.
void FamilySearchBaseSectionedView::rebuildSectionViews()
{
    if (m_tornDown)
        return;
    const QStringList names = sectionViewClassNames();
    std::vector<std::unique_ptr<FamilySearchSectionedViewBaseSectionView>> rebuilt;
    for (const QString &name : names) {
        const QByteArray latin = name.toLatin1();
        auto existing = std::find_if(m_sectionViews.begin(), m_sectionViews.end(), [&latin](const auto &section) {
            return section->inherits(latin.constData());
        });
        if (existing != m_sectionViews.end()) {
            rebuilt.push_back(std::move(*existing));
            // The moved entry is now a null pointer and must leave the list, or the search for the
            // next name would dereference it. It also means one instance serves one name.
            m_sectionViews.erase(existing);
            continue;
        }
        std::unique_ptr<FamilySearchSectionedViewBaseSectionView> made =
            FamilySearchSectionViewRegistry::instance().create(name, this);
        // A name for which the registry makes nothing is skipped, so tab indexes follow
        // m_sectionViews and not the list of names.
        if (!made)
            continue;
        made->setParent(m_contentContainerView);
        // New sections start hidden; setFrontSectionView() shows the one that comes to the front.
        made->hide();
        rebuilt.push_back(std::move(made));
    }
    // What is left is no longer wanted.
    std::vector<std::unique_ptr<FamilySearchSectionedViewBaseSectionView>> unwanted;
    unwanted.swap(m_sectionViews);
    m_sectionViews = std::move(rebuilt);
    for (const auto &section : unwanted) {
        // The front section is told that it resigns while it is still intact, and the borrowed
        // pointer is dropped before unwanted.clear() deletes the object.
        if (section.get() == m_frontSectionView) {
            m_frontSectionView->viewDidResignFrontView();
            m_frontSectionView = nullptr;
        }
        section->teardown();
    }
    unwanted.clear();

    updateSectionSegmentedControl();
    // isHidden() reports the container's own hidden state, so a request is also honoured when the
    // window itself is not on screen. The name is dropped even if no section matches, but it is
    // kept while there are no sections at all.
    if (!m_pendingFrontSectionClassName.isEmpty() && !m_sectionViews.empty() && m_contentContainerView
        && !m_contentContainerView->isHidden()) {
        if (FamilySearchSectionedViewBaseSectionView *asked = sectionViewForClassName(m_pendingFrontSectionClassName))
            setFrontSectionView(asked);
        m_pendingFrontSectionClassName.clear();
    }
    if (m_frontSectionView && indexOfSectionView(m_frontSectionView) >= 0)
        updateFrontSectionView();
    else
        setFrontSectionView(m_sectionViews.empty() ? nullptr : m_sectionViews.front().get());
    layoutContent();
}

// Reuses the tab bar and only adjusts the number of tabs, then rewrites every title, since the
// section at a given index may have changed. Going from 4 sections to 2 removes tabs 3 and 2.
void FamilySearchBaseSectionedView::updateSectionSegmentedControl()
{
    if (m_sectionViews.size() < 2) {
        delete m_segmentedControl;
        delete m_segmentedControlLine;
        return;
    }
    if (!m_segmentedControl) {
        m_segmentedControl = new QTabBar(m_contentContainerView);
        m_segmentedControl->setObjectName(QStringLiteral("sectionViewsSegmentedControl"));
        m_segmentedControl->setExpanding(false);
        m_segmentedControl->setDrawBase(false);
        m_segmentedControl->setDocumentMode(true);
        m_segmentedControl->setUsesScrollButtons(true);
        connect(m_segmentedControl, &QTabBar::currentChanged, this,
                &FamilySearchBaseSectionedView::sectionViewsSegmentedControlDidChange);
        m_segmentedControlLine = new QFrame(m_contentContainerView);
        m_segmentedControlLine->setObjectName(QStringLiteral("sectionViewsSegmentedControlLine"));
        m_segmentedControlLine->setFrameShape(QFrame::HLine);
        m_segmentedControlLine->setFrameShadow(QFrame::Sunken);
        m_segmentedControl->show();
        m_segmentedControlLine->show();
    }
    // Adding the first tab or removing the current one makes QTabBar emit currentChanged; the flag
    // keeps that from being taken for a user's choice and switching the front section.
    m_updatingSegmentedControl = true;
    while (m_segmentedControl->count() > int(m_sectionViews.size()))
        m_segmentedControl->removeTab(m_segmentedControl->count() - 1);
    while (m_segmentedControl->count() < int(m_sectionViews.size()))
        m_segmentedControl->addTab(QString());
    for (size_t i = 0; i < m_sectionViews.size(); ++i)
        m_segmentedControl->setTabText(int(i), m_sectionViews[i]->title());
    m_updatingSegmentedControl = false;
    updateSectionSegmentedControlSelection();
    layoutSectionSegmentedControl();
}

void FamilySearchBaseSectionedView::updateSectionSegmentedControlSelection()
{
    if (!m_segmentedControl)
        return;
    // No section in front gives -1, and the tab bar is left as it is; setFrontSectionView() calls
    // this again once a section is chosen.
    const int index = indexOfSectionView(m_frontSectionView);
    if (index < 0)
        return;
    m_updatingSegmentedControl = true;
    m_segmentedControl->setCurrentIndex(index);
    m_updatingSegmentedControl = false;
}

void FamilySearchBaseSectionedView::sectionViewsSegmentedControlDidChange(int index)
{
    if (m_updatingSegmentedControl)
        return;
    if (index >= 0 && index < int(m_sectionViews.size()))
        setFrontSectionView(m_sectionViews[size_t(index)].get());
}

QRect FamilySearchBaseSectionedView::spaceForSectionViewsSegmentedControl() const
{
    return QRect(0, 0, width(), heightForSectionViewsSegmentedControl());
}

// Centres the switcher in the strip above the sections and keeps the strip's last pixel row for
// the line. In a view 600 wide, a size hint of 200 by 29 gives x 200 and y (39 - 29) / 2 = 5, with
// the line at y 39.
void FamilySearchBaseSectionedView::layoutSectionSegmentedControl()
{
    if (!m_segmentedControl)
        return;
    const QRect space = spaceForSectionViewsSegmentedControl();
    const QSize fitting = m_segmentedControl->sizeHint();
    const int w = qMin(fitting.width(), space.width());
    const int h = qMin(fitting.height(), space.height() - 1);
    m_segmentedControl->setGeometry(int(std::lround(space.x() + (space.width() - w) / 2.0)),
                                    int(std::lround(space.y() + (space.height() - 1 - h) / 2.0)), w, h);
    if (m_segmentedControlLine)
        m_segmentedControlLine->setGeometry(space.x(), space.y() + space.height() - 1, space.width(), 1);
}

// With two or more sections the top 40 pixels go to the switcher: a view of 600 by 400 leaves 600
// by 360 starting at y 40. A single section gets everything.
QRect FamilySearchBaseSectionedView::rectForFrontSectionView() const
{
    QRect bounds = rect();
    if (m_sectionViews.size() > 1)
        bounds.adjust(0, SegmentedControlHeight, 0, 0);
    return bounds;
}

// Expects null or a section held in m_sectionViews; for another widget no tab is selected, and the
// next rebuild replaces it with the first section.
void FamilySearchBaseSectionedView::setFrontSectionView(FamilySearchSectionedViewBaseSectionView *sectionView)
{
    if (sectionView == m_frontSectionView)
        return;
    if (FamilySearchSectionedViewBaseSectionView *old = m_frontSectionView) {
        // Cleared before the callback, so that code run from viewDidResignFrontView() sees no
        // front section instead of the one on its way out.
        m_frontSectionView = nullptr;
        old->viewDidResignFrontView();
        old->hide();
    }
    if (!sectionView)
        return;
    m_frontSectionView = sectionView;
    sectionView->viewWillBecomeFrontView();
    // Reparenting hides a widget, so show() has to come after it; the geometry is set in between
    // so that the section appears in its final place.
    sectionView->setParent(m_contentContainerView);
    sectionView->setGeometry(rectForFrontSectionView());
    sectionView->show();
    updateFrontSectionView();
    updateSectionSegmentedControlSelection();
}

void FamilySearchBaseSectionedView::updateFrontSectionView()
{
    if (!m_frontSectionView)
        return;
    m_frontSectionView->setGeometry(rectForFrontSectionView());
    m_frontSectionView->update();
}

void FamilySearchBaseSectionedView::setFrontSectionViewOfClassNameAsFrontViewNowOrWhenProgressIsDone(
    const QString &className)
{
    // A later request overwrites the stored name. Nothing checks it until the rebuild, because the
    // roster may differ by then.
    if (m_contentContainerView && m_contentContainerView->isHidden()) {
        m_pendingFrontSectionClassName = className;
        return;
    }
    if (FamilySearchSectionedViewBaseSectionView *section = sectionViewForClassName(className))
        setFrontSectionView(section);
}

void FamilySearchBaseSectionedView::layoutContent()
{
    // The container sits at the origin with this view's size, so rectangles computed from this
    // view's rect() also hold for the children inside it.
    if (m_contentContainerView)
        m_contentContainerView->setGeometry(rect());
    if (m_progressPlaceholderView)
        m_progressPlaceholderView->setGeometry(rect());
    layoutSectionSegmentedControl();
    if (m_frontSectionView)
        m_frontSectionView->setGeometry(rectForFrontSectionView());
}

void FamilySearchBaseSectionedView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}
