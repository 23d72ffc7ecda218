/*
 * Builds a controller's content view once and moves it in and out of a container or scroll area.
 * Both add functions store the target, load the nib and place the view, and they enable the UI
 * bindings only if the placing succeeded. Removal detaches the view but keeps it for another
 * placing, while teardown deletes it. The views are held in QPointers, which turn null when a
 * widget is destroyed elsewhere.
 */
#include "panes/NibLoadingPaneController.h"

#include "panes/NibCache.h"
#include "panes/PaneContentView.h"
#include "panes/ViewFiller.h"

#include <QDebug>
#include <QScrollArea>
#include <QWidget>

NibLoadingPaneController::NibLoadingPaneController(QObject *parent)
    : PreferenceSavingPaneController(parent)
{
}

NibLoadingPaneController::~NibLoadingPaneController()
{
    // Virtual dispatch in a destructor stops at this class, so the qualified call states what
    // runs. After an earlier explicit teardown it does nothing, thanks to m_tornDown.
    NibLoadingPaneController::teardown();
}

void NibLoadingPaneController::loadNib()
{
    if (m_nibHasBeenLoaded)
        return;
    if (manuallyCreateContentView()) {
        if (!m_contentView)
            qWarning().noquote()
                << QStringLiteral("Manually creating content view did not produce content view "
                                  "from Class %1")
                       .arg(className());
        // Set even when no view was produced, so the manual path runs only once.
        m_nibHasBeenLoaded = true;
        nibDidLoad();
        return;
    }
    const QString name = nibName();
    if (const NibCache::Builder *builder = NibCache::nibNamed(name)) {
        // Set before the builder runs, so a builder that calls loadNib on its owner returns at
        // once instead of recursing. When no builder is found the flag stays false, and a later
        // call looks again.
        m_nibHasBeenLoaded = true;
        const NibContents contents = (*builder)(this);
        if (contents.contentView)
            m_contentView = contents.contentView;
        if (contents.topBar)
            m_topBar = contents.topBar;
        nibDidLoad();
        return;
    }
    if (!m_contentView)
        qWarning().noquote()
            << QStringLiteral("Nib named '%1' failed loading from Class %2").arg(name, className());
}

bool NibLoadingPaneController::placeInContainer()
{
    // A content view that already has a parent stays where it is. The false result also keeps the
    // caller from enabling the bindings a second time.
    if (!m_contentView || !m_containerView || m_contentView->parentWidget())
        return false;
    m_contentView->setParent(m_containerView);
    ViewFiller::fill(m_contentView, m_containerView);
    m_contentView->show();
    contentViewDidAddToSuperView();
    return true;
}

bool NibLoadingPaneController::placeInScrollView()
{
    if (!m_contentView || !m_scrollContainerView || m_contentView->parentWidget())
        return false;
    m_scrollContainerView->setWidget(m_contentView);
    m_scrollContainerView->setWidgetResizable(true);
    contentViewDidAddToSuperView();
    return true;
}

void NibLoadingPaneController::addAsSubViewToContainerView(QWidget *containerView)
{
    // Stored before loading, so the builder and nibDidLoad can already ask for containerView().
    m_containerView = containerView;
    loadNib();
    if (placeInContainer())
        enableUIBindings();
}

void NibLoadingPaneController::addAsSubViewToScrollView(QScrollArea *scrollView)
{
    m_scrollContainerView = scrollView;
    loadNib();
    if (placeInScrollView())
        enableUIBindings();
}

void NibLoadingPaneController::contentViewWillBeRemovedFromSuperView()
{
    if (auto *view = dynamic_cast<PaneContentView *>(m_contentView.data()))
        view->contentViewWillBeRemovedFromSuperView();
}

void NibLoadingPaneController::removeFromSuperView()
{
    if (!m_contentView || !m_contentView->parentWidget())
        return;
    // The hook runs first, while the view still sits in its parent.
    contentViewWillBeRemovedFromSuperView();
    ViewFiller::stopFilling(m_contentView);
    // takeWidget makes the scroll area give up the view, which it would otherwise own and delete
    // with itself.
    if (m_scrollContainerView && m_scrollContainerView->widget() == m_contentView)
        m_scrollContainerView->takeWidget();
    m_contentView->hide();
    m_contentView->setParent(nullptr);
    delete m_topBar;
    disableUIBindings();
}

void NibLoadingPaneController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Bindings go first, while the views they may refer to still exist.
    disableUIBindings();
    if (auto *view = dynamic_cast<PaneContentView *>(m_contentView.data()))
        view->teardown();
    delete m_topBar;
    // The controller owns its content view however it was made.
    delete m_contentView;
    m_contentView = nullptr;
    PreferenceSavingPaneController::teardown();
}

QWidget *NibLoadingPaneController::containerView() const
{
    return m_containerView;
}

QScrollArea *NibLoadingPaneController::scrollContainerView() const
{
    return m_scrollContainerView;
}

QWidget *NibLoadingPaneController::contentView() const
{
    return m_contentView;
}

QWidget *NibLoadingPaneController::topBar() const
{
    return m_topBar;
}
