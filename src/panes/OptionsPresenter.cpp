/*
 * Builds an options view on first request and shows it in a floating widget attached to a button
 * or to the sender. openOptionsWidget gets the view through optionsView, which calls loadNib and
 * then nibDidLoad once loading has succeeded. A null result means that nothing was opened.
 */
#include "OptionsPresenter.h"

#include "ExternalViewWidget.h"
#include "NibCache.h"

OptionsPresenter::OptionsPresenter(BaseOptionsController *optionsController,
                                   const QString &nibName, ViewBuilder viewBuilder)
    : BaseOptionsPresenter(optionsController)
    , m_nibName(nibName)
    , m_viewBuilder(std::move(viewBuilder))
{
}

OptionsPresenter::~OptionsPresenter()
{
    disableUIBindings();
    // A view without a parent is deleted at once; one still inside another widget is left to the
    // event loop.
    if (m_optionsView && !m_optionsView->parentWidget())
        delete m_optionsView;
    else if (m_optionsView)
        m_optionsView->deleteLater();
}

QWidget *OptionsPresenter::optionsView()
{
    if (!m_optionsView && !m_nibLoaded && loadNib()) {
        // Set before the hook, so nibDidLoad can call optionsView() without loading again. A
        // failed load leaves it false, and the next request tries again.
        m_nibLoaded = true;
        nibDidLoad();
    }
    return m_optionsView;
}

bool OptionsPresenter::loadNib()
{
    if (m_nibName.isEmpty())
        return false;
    // A registered nib takes precedence over m_viewBuilder, which is reached only with a non-empty
    // nib name.
    if (const NibCache::Builder *nib = NibCache::nibNamed(m_nibName)) {
        const NibContents contents = (*nib)(this);
        delete contents.topBar; // an options view has no bar
        m_optionsView = contents.contentView;
    }
    else if (m_viewBuilder)
        m_optionsView = m_viewBuilder(this);
    return m_optionsView != nullptr;
}

std::shared_ptr<ExternalViewWidget>
OptionsPresenter::openOptionsWidget(OptionsPresenter *presenter, QWidget *optionsButton,
                                    QObject *sender, QObject *functionPane)
{
    if (!presenter)
        return nullptr;
    QWidget *view = presenter->optionsView();
    if (!view)
        return nullptr;
    QWidget *anchor = optionsButton;
    auto *senderView = qobject_cast<QWidget *>(sender);
    const bool buttonShown = optionsButton && optionsButton->parentWidget()
                             && optionsButton->isVisible();
    // A hidden or unparented button gives way to the sender if that is a widget; otherwise the
    // button remains the anchor.
    if (!buttonShown && senderView)
        anchor = senderView;
    if (!anchor)
        return nullptr;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            anchor))
        return nullptr;
    auto widget = std::make_shared<ExternalViewWidget>(view, functionPane);
    widget->showAttachedToView(anchor, QSize(-1, -1), BaseFloatingWidget::Edge::Bottom);
    return widget->isOpen() ? widget : nullptr;
}
