/*
 * Shows a web site's pages in an embedded browser whose requests are answered by the export
 * controller, so loading a page becomes a call of previewContentsOfPath(). The constructor settles
 * whether there is a browser or a label in its place; without a browser the navigation calls do
 * nothing and the getters return empty values. The browser's load signals update the loading flag
 * and the counter before they go on as this view's own signals. A change in the controller reloads
 * the page shown or falls back to the index. After teardown() requests are answered as not found.
 */
#include "WebSitePreviewView.h"

#include "EmbeddedWebView.h"

#include "platform/L10n.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

bool WebSitePreviewView::isAvailable()
{
    // The engine composes its pages through the windowing system; headless platforms have none.
    static const QStringList withoutWindows = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                               QStringLiteral("vnc"), QStringLiteral("linuxfb")};
    return EmbeddedWebView::isModuleAvailable() && !withoutWindows.contains(QGuiApplication::platformName());
}

// The path comes without a leading slash: "index.html" becomes the URL path "/index.html". The
// slash is needed because a URL with a host takes only an absolute path.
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
    if (isAvailable()) {
        EmbeddedWebView::Options options;
        options.kind = EmbeddedWebView::PreviewKind;
        // Every page and the style sheet change with the settings: nothing is kept, and the
        // profile is in memory, with no cookies or cache on disk.
        options.cachesPages = false;
        options.schemeName = SchemeName;
        options.schemeHost = SchemeHost;
        // Answered from the controller's pages in memory, while the view is not torn down.
        QPointer<WebSitePreviewView> self(this);
        options.contentsOfPath = [self](const QString &path, QString *mimeType, bool *found) {
            // The browser may still ask while this view goes away. The guarded pointer is null
            // once the view is destroyed, so such a request ends as not found instead of reaching
            // a dead object.
            if (!self || self->m_tornDown || !self->m_controller) {
                *found = false;
                return QByteArray();
            }
            return self->m_controller->previewContentsOfPath(path, mimeType, found);
        };
        m_webView = EmbeddedWebView::create(options, this);
    }
    // The pointer decides here, so a create() that returns null ends in the label too.
    if (m_webView) {
        layout->addWidget(m_webView);
        connect(m_webView, &EmbeddedWebView::urlChanged, this, &WebSitePreviewView::historyChanged);
        connect(m_webView, &EmbeddedWebView::loadStarted, this, [this] { m_loading = true; });
        // Flag and counter change before the signals go out, so a slot that reads isLoading() or
        // finishedLoadCount() sees the finished state. Failed loads are counted as well.
        connect(m_webView, &EmbeddedWebView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            ++m_finishedLoads;
            Q_EMIT historyChanged();
            Q_EMIT loadFinished(ok);
        });
    } else {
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
    // Set before the browser is torn down, so a page request during that step already gets "not
    // found". The destructor calls teardown() again, and the flag makes that second call return at
    // once.
    m_tornDown = true;
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller = nullptr;
    if (m_webView)
        m_webView->teardown();
}

void WebSitePreviewView::loadStartPage()
{
    load(urlForPath(QStringLiteral("index.html")));
}

void WebSitePreviewView::load(const QUrl &url)
{
    if (!m_tornDown && m_webView)
        m_webView->load(url);
}

QUrl WebSitePreviewView::url() const
{
    return m_webView ? m_webView->url() : QUrl();
}

bool WebSitePreviewView::canGoBack() const
{
    return m_webView && m_webView->canGoBack();
}

bool WebSitePreviewView::canGoForward() const
{
    return m_webView && m_webView->canGoForward();
}

void WebSitePreviewView::goBack()
{
    if (canGoBack())
        m_webView->back();
}

void WebSitePreviewView::goForward()
{
    if (canGoForward())
        m_webView->forward();
}

void WebSitePreviewView::webSiteExportControllerPreviewDidChange(WebSiteExportController *)
{
    // The page shown is rendered again; a page the new settings no longer have shows the index.
    if (m_tornDown || !m_webView || m_webView->url().isEmpty())
        return;
    bool found = false;
    // Only the found flag matters here: the contents are dropped, and reload() asks for them again
    // through contentsOfPath.
    if (m_controller)
        m_controller->previewContentsOfPath(m_webView->url().path(), nullptr, &found);
    if (found)
        m_webView->reload();
    else
        loadStartPage();
}
