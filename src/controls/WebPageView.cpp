/*
 * Wraps an EmbeddedWebView that is made late and may be absent, so each query has an answer for
 * the case without one. Loading goes from the address check through ensureView() to the engine,
 * whose signals are passed on as this widget's own. After teardown() no new view is made and
 * loadURL() answers false.
 */
#include "controls/WebPageView.h"

#include "corewidgets/EmbeddedWebView.h"

#include <QCoreApplication>
#include <QVBoxLayout>

WebPageView::WebPageView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

bool WebPageView::ensureView()
{
    // The torn-down flag is tested too, or a late loadURL() would bring the engine back.
    if (m_view || m_tornDown)
        return m_view != nullptr;
    // Made on the first allowed address: a view that never loads never starts the engine.
    EmbeddedWebView::Options options;
    options.kind = EmbeddedWebView::WebAddressKind;
    m_view = EmbeddedWebView::create(options, this);
    if (!m_view)
        return false;
    layout()->addWidget(m_view);
    // Connected before loadURL() calls load(), so that the first loadStarted is not missed.
    connect(m_view, &EmbeddedWebView::loadStarted, this, &WebPageView::loadStarted);
    connect(m_view, &EmbeddedWebView::loadFinished, this, &WebPageView::loadFinished);
    connect(m_view, &EmbeddedWebView::titleChanged, this, &WebPageView::titleChanged);
    connect(m_view, &EmbeddedWebView::urlChanged, this, &WebPageView::urlChanged);
    return true;
}

WebPageView::~WebPageView()
{
    teardown();
}

void WebPageView::teardown()
{
    if (m_tornDown)
        return;
    // Set before the view is taken down, so that a second call, such as the destructor's, returns
    // at once.
    m_tornDown = true;
    if (m_view) {
        m_view->teardown();
        delete m_view;
        m_view = nullptr;
    }
}

void WebPageView::prepareBeforeApplicationStarts()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

bool WebPageView::isAvailable()
{
    return EmbeddedWebView::isModuleAvailable();
}

bool WebPageView::isAllowedURL(const QUrl &url)
{
    return EmbeddedWebView::isAllowedWebAddress(url);
}

bool WebPageView::loadURL(const QUrl &url)
{
    if (!isAllowedURL(url)) {
        // Counted here because the embedded view never sees this address; a failure to make the
        // view is not counted.
        ++m_refused;
        return false;
    }
    if (!ensureView())
        return false;
    m_view->load(url);
    return true;
}

QWidget *WebPageView::webEngineView() const
{
    return m_view ? m_view->engineView() : nullptr;
}

int WebPageView::refusedNavigationCount() const
{
    // Adds the two separate counts: two addresses refused by loadURL() and one by the embedded
    // view give 3.
    return m_refused + (m_view ? m_view->refusedNavigationCount() : 0);
}

QUrl WebPageView::url() const
{
    return m_view ? m_view->url() : QUrl();
}

QString WebPageView::title() const
{
    return m_view ? m_view->title() : QString();
}

bool WebPageView::canGoBack() const
{
    return m_view && m_view->canGoBack();
}

bool WebPageView::canGoForward() const
{
    return m_view && m_view->canGoForward();
}

void WebPageView::goBack()
{
    if (m_view)
        m_view->back();
}

void WebPageView::goForward()
{
    if (m_view)
        m_view->forward();
}
