/*
 * Stacks the search criteria above the list of results and supplies one sorting combo box for the
 * host to place. The handler is obtained before the two child views are made, because the results
 * view asks for it in its constructor. Sorting runs both ways: a pick by the user goes to the
 * handler, and the handler's change callback selects the matching entry. Teardown goes in the
 * opposite order, with the child views first and the handler last.
 */
#include "familysearch/FamilySearchPersonSearchContentView.h"

#include "familysearch/FamilySearchPersonSearchResultsView.h"
#include "familysearch/FamilySearchPersonSearchSearchParametersView.h"

#include <QComboBox>

FamilySearchPersonSearchContentView::FamilySearchPersonSearchContentView(FamilySearchDocumentManager *manager,
                                                                         QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    setObjectName(QStringLiteral("FamilySearchPersonSearchContentView"));
    resize(1000, 1000);
    // Without a manager there is no handler; the later uses in this class test for that, so the
    // view still lays itself out.
    if (manager) {
        m_searchHandler = manager->newHandler<FamilySearchPersonsSearchHandler>();
        m_searchHandler->addDelegate(this);
    }
    m_searchParametersView = new FamilySearchPersonSearchSearchParametersView(this, this);
    m_searchParametersView->setGeometry(0, 0, 1000, 1000);
    m_resultsView = new FamilySearchPersonSearchResultsView(this, this);
    // A hidden widget gets its resize event when it is shown, so the first layout is done
    // directly.
    layoutContent();
}

FamilySearchPersonSearchContentView::~FamilySearchPersonSearchContentView()
{
    teardown();
}

void FamilySearchPersonSearchContentView::teardown()
{
    // Teardown can be called by the host and again by the destructor. The flag lets the release
    // steps run once, while the base teardown below runs on each call.
    if (!m_contentTornDown) {
        m_contentTornDown = true;
        m_delegate = nullptr;
        if (m_searchParametersView) {
            m_searchParametersView->teardown();
            delete m_searchParametersView;
        }
        if (m_resultsView) {
            m_resultsView->teardown();
            delete m_resultsView;
        }
        if (m_searchHandler) {
            // The view leaves the delegate list before the handler is given up, so no callback
            // reaches a half-dismantled view. After reset(), searchHandler() returns null.
            m_searchHandler->removeDelegate(this);
            m_searchHandler->teardownAndReturnToDocumentManager();
            m_searchHandler.reset();
        }
        // The host owns the pop-up once it placed it; it only stops reaching back here. One
        // never placed goes with the view.
        if (m_sortingPopup) {
            m_sortingPopup->disconnect(this);
            if (!m_sortingPopup->parent())
                delete m_sortingPopup;
        }
        m_sortingPopup = nullptr;
    }
    FamilySearchBaseContentView::teardown();
}

void FamilySearchPersonSearchContentView::start()
{
    if (m_searchHandler)
        m_searchHandler->start();
}

void FamilySearchPersonSearchContentView::stop()
{
    if (m_searchHandler)
        m_searchHandler->stop();
}

void FamilySearchPersonSearchContentView::setEdgeInsetsForContent(const QMargins &insets)
{
    if (insets == m_edgeInsets)
        return;
    m_edgeInsets = insets;
    layoutContent();
}

void FamilySearchPersonSearchContentView::parametersViewFrameNeedsUpdate()
{
    layoutContent();
}

void FamilySearchPersonSearchContentView::resizeEvent(QResizeEvent *event)
{
    FamilySearchBaseContentView::resizeEvent(event);
    layoutContent();
}

void FamilySearchPersonSearchContentView::layoutContent()
{
    const int w = width();
    const int h = height();
    // The child pointers become null once teardown deletes the views, so a late resize ends here.
    if (w <= 0 || h <= 0 || !m_searchParametersView || !m_resultsView)
        return;
    const QMargins &m = m_edgeInsets;
    const int contentWidth = w - m.left() - m.right();
    // The results get the height left over. In a 1000 high view with insets of 40 at the top and
    // 30 at the bottom, criteria needing 200 put the results at y = 240 with height 730; criteria
    // needing 950 would leave -20, which is raised to 0.
    const int parametersHeight = m_searchParametersView->requiredHeightForWidth(contentWidth);
    m_searchParametersView->setGeometry(m.left(), m.top(), contentWidth, parametersHeight);
    m_resultsView->setGeometry(m.left(), m.top() + parametersHeight, contentWidth,
                               qMax(0, h - m.top() - m.bottom() - parametersHeight));
}

QComboBox *FamilySearchPersonSearchContentView::sortingModePopupButtonToAddToOuterView()
{
    if (m_sortingPopup || m_contentTornDown)
        return m_sortingPopup;
    m_sortingPopup = new QComboBox;
    m_sortingPopup->setObjectName(QStringLiteral("sortingModePopupButton"));
    m_sortingPopup->setFocusPolicy(Qt::NoFocus);
    // The mode number travels as item data, so the order of the entries need not match the
    // numbers.
    for (int mode : FamilySearchPersonsSearchHandler::allPossibleSortingModeNumbers())
        m_sortingPopup->addItem(FamilySearchPersonsSearchHandler::localizedStringForSortingMode(mode), mode);
    selectSortingModeInPopup();
    m_sortingPopup->adjustSize();
    // QComboBox emits activated for a choice by the user but not for setCurrentIndex(), so
    // selecting the handler's mode in code does not loop back to the handler.
    connect(m_sortingPopup, &QComboBox::activated, this, &FamilySearchPersonSearchContentView::sortingModePopupChanged);
    return m_sortingPopup;
}

void FamilySearchPersonSearchContentView::sortingModePopupChanged(int index)
{
    if (m_searchHandler && m_sortingPopup && index >= 0)
        m_searchHandler->setSortingMode(m_sortingPopup->itemData(index).toInt());
}

void FamilySearchPersonSearchContentView::selectSortingModeInPopup()
{
    // findData() gives -1 for a mode that is not in the list, which leaves the box with no current
    // entry.
    if (m_sortingPopup && m_searchHandler)
        m_sortingPopup->setCurrentIndex(m_sortingPopup->findData(m_searchHandler->sortingMode()));
}

void FamilySearchPersonSearchContentView::familySearchPersonsSearchHandlerSortingModeChanged(FamilySearchPersonsSearchHandler *)
{
    selectSortingModeInPopup();
}
