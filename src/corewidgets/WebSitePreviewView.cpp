#include "WebSitePreviewView.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#ifdef ARBORLORE_HAS_WEBENGINE
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

// Answers the preview's requests from the controller's pages in memory.
class WebSitePreviewSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    WebSitePreviewSchemeHandler(WebSiteExportController *controller, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_controller(controller)
    {
    }
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        if (!m_controller || url.host() != WebSitePreviewView::SchemeHost
            || job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        QString mimeType;
        bool found = false;
        const QByteArray data = m_controller->previewContentsOfPath(url.path(), &mimeType, &found);
        if (!found) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        job->reply(mimeType.toUtf8(), buffer);
    }
    QPointer<WebSiteExportController> m_controller;
};

namespace {

// Only the preview's own pages are shown; links out of the site are not followed.
class PreviewPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return url.scheme() == WebSitePreviewView::SchemeName && url.host() == WebSitePreviewView::SchemeHost;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

// Registered while the library loads, which is before any application object exists.
const bool schemeRegistered = [] {
    WebSitePreviewView::registerPreviewScheme();
    return true;
}();

} // namespace
#endif

void WebSitePreviewView::registerPreviewScheme()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    static bool registered = false;
    if (registered || QWebEngineUrlScheme::schemeByName(SchemeName.toUtf8()).name() == SchemeName.toUtf8())
        return;
    registered = true;
    QWebEngineUrlScheme scheme(SchemeName.toUtf8());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
#endif
}

bool WebSitePreviewView::isAvailable()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    // The engine composes its pages through the windowing system; headless platforms have none.
    static const QStringList withoutWindows = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                               QStringLiteral("vnc"), QStringLiteral("linuxfb")};
    return !withoutWindows.contains(QGuiApplication::platformName());
#else
    return false;
#endif
}

QUrl WebSitePreviewView::urlForPath(const QString &path)
{
    QUrl url;
    url.setScheme(SchemeName);
    url.setHost(SchemeHost);
    url.setPath(u'/' + path);
    return url;
}

WebSitePreviewView::WebSitePreviewView(WebSiteExportController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef ARBORLORE_HAS_WEBENGINE
    if (isAvailable()) {
        // A profile of its own in memory: the preview keeps no cookies or cache on disk.
        m_profile = new QWebEngineProfile(this);
        // Every page and the style sheet change with the settings: nothing is kept.
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_handler = new WebSitePreviewSchemeHandler(controller, this);
        m_profile->installUrlSchemeHandler(SchemeName.toUtf8(), m_handler);
        m_webView = new QWebEngineView(this);
        auto *page = new PreviewPage(m_profile, m_webView);
        page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        m_webView->setPage(page);
        layout->addWidget(m_webView);
        connect(m_webView, &QWebEngineView::urlChanged, this, &WebSitePreviewView::historyChanged);
        connect(m_webView, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
        connect(m_webView, &QWebEngineView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            ++m_finishedLoads;
            Q_EMIT historyChanged();
            Q_EMIT loadFinished(ok);
        });
    }
#endif
    if (!isAvailable()) {
        m_unavailableLabel = new QLabel(L10n::core(QStringLiteral("_WebSiteExport_PreviewNotAvailable"),
                                                   QStringLiteral("CoreWebSiteExport")),
                                        this);
        m_unavailableLabel->setAlignment(Qt::AlignCenter);
        m_unavailableLabel->setWordWrap(true);
        layout->addWidget(m_unavailableLabel);
    }
    if (m_controller)
        m_controller->addDelegate(this);
}

WebSitePreviewView::~WebSitePreviewView()
{
    teardown();
}

void WebSitePreviewView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller = nullptr;
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_handler)
        m_handler->m_controller = nullptr;
    if (m_webView) {
        // The page goes before its profile.
        QWebEnginePage *page = m_webView->page();
        m_webView->setPage(nullptr);
        delete page;
    }
#endif
}

void WebSitePreviewView::loadStartPage()
{
    load(urlForPath(QStringLiteral("index.html")));
}

void WebSitePreviewView::load(const QUrl &url)
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (!m_tornDown && m_webView && m_webView->page())
        m_webView->load(url);
#else
    Q_UNUSED(url)
#endif
}

QUrl WebSitePreviewView::url() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_webView && m_webView->page() ? m_webView->url() : QUrl();
#else
    return {};
#endif
}

bool WebSitePreviewView::canGoBack() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_webView && m_webView->page() && m_webView->history()->canGoBack();
#else
    return false;
#endif
}

bool WebSitePreviewView::canGoForward() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_webView && m_webView->page() && m_webView->history()->canGoForward();
#else
    return false;
#endif
}

void WebSitePreviewView::goBack()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (canGoBack())
        m_webView->back();
#endif
}

void WebSitePreviewView::goForward()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (canGoForward())
        m_webView->forward();
#endif
}

QWebEngineView *WebSitePreviewView::webView() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_webView;
#else
    return nullptr;
#endif
}

void WebSitePreviewView::webSiteExportControllerPreviewDidChange(WebSiteExportController *)
{
#ifdef ARBORLORE_HAS_WEBENGINE
    // The page shown is rendered again; a page the new settings no longer have shows the index.
    if (m_tornDown || !m_webView || !m_webView->page() || m_webView->url().isEmpty())
        return;
    bool found = false;
    if (m_controller)
        m_controller->previewContentsOfPath(m_webView->url().path(), nullptr, &found);
    if (found)
        m_webView->reload();
    else
        loadStartPage();
#endif
}
