#include "controls/WebPageView.h"

#include "controls/WebPageViewPage.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#ifdef ARBORLORE_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineHistory>
#include <QWebEngineView>
#endif

WebPageView::WebPageView(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

bool WebPageView::ensureView()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view || m_tornDown)
        return m_view != nullptr;
    // Made on the first allowed address: a view that never loads never starts the engine.
    // No storage name: off the record, nothing is kept on disk.
    auto *profile = new QWebEngineProfile(this);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    auto *page = new WebPageViewPage(profile, this);
    connect(page, &WebPageViewPage::navigationRefused, this, [this] { ++m_refused; });
    m_view = new QWebEngineView(this);
    m_view->setPage(page);
    m_page = page;
    m_profile = profile;
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, &WebPageView::loadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &WebPageView::loadFinished);
    connect(m_view, &QWebEngineView::titleChanged, this, &WebPageView::titleChanged);
    connect(m_view, &QWebEngineView::urlChanged, this, &WebPageView::urlChanged);
    return true;
#else
    return false;
#endif
}

WebPageView::~WebPageView()
{
    teardown();
}

void WebPageView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->stop();
    // The view and the page go before their profile.
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
#endif
}

void WebPageView::prepareBeforeApplicationStarts()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

bool WebPageView::isAvailable()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return true;
#else
    return false;
#endif
}

bool WebPageView::isAllowedURL(const QUrl &url)
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return WebPageViewPage::isAllowedURL(url);
#else
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
#endif
}

bool WebPageView::loadURL(const QUrl &url)
{
    if (!isAllowedURL(url)) {
        ++m_refused;
        return false;
    }
#ifdef ARBORLORE_HAS_WEBENGINE
    if (!ensureView())
        return false;
    m_view->load(url);
    return true;
#else
    return false;
#endif
}

QUrl WebPageView::url() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view ? m_view->url() : QUrl();
#else
    return {};
#endif
}

QString WebPageView::title() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view ? m_view->title() : QString();
#else
    return {};
#endif
}

bool WebPageView::canGoBack() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view && m_view->history()->canGoBack();
#else
    return false;
#endif
}

bool WebPageView::canGoForward() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view && m_view->history()->canGoForward();
#else
    return false;
#endif
}

void WebPageView::goBack()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->back();
#endif
}

void WebPageView::goForward()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->forward();
#endif
}
