/*
 * Wraps a web engine view in a widget with its own profile, in one of two kinds. A preview is
 * served from memory through a scheme handler and stays on its own scheme and host; the other kind
 * loads web addresses, subject to an allowed-URL check and the owner's policy. Addresses are
 * checked in load() for calls from the owner and in the page for navigation inside it. Teardown
 * runs once and leaves null pointers, which later calls test for.
 */
#include "webengine/WebEngineWebView.h"

#include "webengine/WebPageViewPage.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineCookieStore>
#include <QNetworkCookie>
#include <QSet>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace {

// Answers a preview's requests from its files in memory.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    PreviewSchemeHandler(const EmbeddedWebView::Options &options)
        : m_host(options.schemeHost)
        , m_contentsOfPath(options.contentsOfPath)
    {
    }
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QUrl url = job->requestUrl();
        // QUrl gives the host in lower case, so schemeHost has to be lower case to match.
        if (!m_contentsOfPath || url.host() != m_host || job->requestMethod() != QByteArrayLiteral("GET")) {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        QString mimeType;
        // Starts false, so a callback that leaves it untouched gives UrlNotFound. An empty file
        // that is found is still served, since the data itself isn't tested.
        bool found = false;
        const QByteArray data = m_contentsOfPath(url.path(), &mimeType, &found);
        if (!found) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        // The engine reads the buffer after this method returns; as a child of the job it lives as
        // long as the request.
        auto *buffer = new QBuffer(job);
        buffer->setData(data);
        buffer->open(QIODevice::ReadOnly);
        job->reply(mimeType.toUtf8(), buffer);
    }

private:
    QString m_host;
    std::function<QByteArray(const QString &, QString *, bool *)> m_contentsOfPath;
};

// A preview shows only its own pages; links out of it are not followed and open no window.
class PreviewPage : public QWebEnginePage
{
public:
    PreviewPage(QWebEngineProfile *profile, const QString &scheme, const QString &host, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_scheme(scheme)
        , m_host(host)
    {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        // Path and query are free, so links between the preview's own pages work.
        return url.scheme() == m_scheme && url.host() == m_host;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    QString m_scheme;
    QString m_host;
};

// The engine's view; when its owner names the context menu's items, the menu holds only those,
// built from the text the engine reports as selected with the request (no script is run for
// it).
class EngineView : public QWebEngineView
{
public:
    EngineView(const std::function<QList<QAction *>(const QString &, QObject *)> &items, QWidget *parent)
        : QWebEngineView(parent)
        , m_items(items)
    {
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        if (!m_items) {
            QWebEngineView::contextMenuEvent(event);
            return;
        }
        QWebEngineContextMenuRequest *request = lastContextMenuRequest();
        // A missing request and a selection of blanks both give an empty text, and the callback
        // still decides on the items.
        const QString selected = request ? request->selectedText().trimmed() : QString();
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("webSearchContextMenu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu is passed as a parent for the actions: addActions() takes no ownership, so
        // actions created under the menu are deleted with it when it closes.
        const QList<QAction *> items = m_items(selected, menu);
        if (items.isEmpty()) {
            // A menu that never opens never closes, so WA_DeleteOnClose wouldn't remove it.
            delete menu;
            event->accept();
            return;
        }
        menu->addActions(items);
        menu->popup(event->globalPos());
        event->accept();
    }

private:
    std::function<QList<QAction *>(const QString &, QObject *)> m_items;
};

} // namespace

WebEngineWebView::WebEngineWebView(const Options &options, QWidget *parent)
    : EmbeddedWebView(parent)
    , m_options(options)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No storage name: off the record, nothing is kept on disk.
    m_profile = options.persistentProfileName.isEmpty() ? new QWebEngineProfile(this)
                                                        : new QWebEngineProfile(options.persistentProfileName, this);
    if (m_profile->isOffTheRecord()) {
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    // Has to follow the block above, as it replaces the memory cache chosen there; it also applies
    // to a profile kept on disk.
    if (!options.cachesPages)
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
    if (options.kind == PreviewKind) {
        // Created without a parent, and the profile takes no ownership of it, so teardown() has to
        // delete it.
        m_handler = new PreviewSchemeHandler(options);
        m_profile->installUrlSchemeHandler(options.schemeName.toUtf8(), m_handler);
        m_page = new PreviewPage(m_profile, options.schemeName, options.schemeHost, this);
    } else {
        auto *page = new WebPageViewPage(m_profile, this);
        page->setLoadsNewWindowsInThisPage(options.loadsNewWindowsInThisView);
        page->setNavigationPolicy(options.navigationPolicy);
        page->setNewWindowHandler(options.newWindowHandler);
        page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, options.javaScriptEnabled);
        // Refusals inside the page arrive here; load() counts its own and returns before the page
        // sees the address, so none is counted twice.
        connect(page, &WebPageViewPage::navigationRefused, this, [this](const QUrl &url) {
            ++m_refused;
            emit navigationRefused(url);
        });
        m_page = page;
    }
    m_view = new EngineView(options.contextMenuItems, this);
    // The page's parent is this widget, not the view, so deleting the view leaves the page for
    // teardown() to delete.
    m_view->setPage(m_page);
    setFocusProxy(m_view);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, &EmbeddedWebView::loadStarted);
    connect(m_view, &QWebEngineView::loadFinished, this, &EmbeddedWebView::loadFinished);
    connect(m_view, &QWebEngineView::titleChanged, this, &EmbeddedWebView::titleChanged);
    connect(m_view, &QWebEngineView::urlChanged, this, &EmbeddedWebView::urlChanged);
}

WebEngineWebView::~WebEngineWebView()
{
    teardown();
}

void WebEngineWebView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_view) {
        // Cut off before stop(), which could otherwise send loadFinished to an owner that is being
        // destroyed.
        disconnect(m_view, nullptr, this, nullptr);
        m_view->stop();
    }
    // The view and its page go before their profile, the profile before its scheme handler.
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
    delete m_handler;
    m_handler = nullptr;
}

bool WebEngineWebView::allows(const QUrl &url) const
{
    if (m_options.kind == PreviewKind)
        return url.scheme() == m_options.schemeName && url.host() == m_options.schemeHost;
    // An unset policy accepts whatever isAllowedURL() accepts; a set one can only narrow that.
    return WebPageViewPage::isAllowedURL(url) && (!m_options.navigationPolicy || m_options.navigationPolicy(url));
}

void WebEngineWebView::load(const QUrl &url, const std::optional<QByteArray> &postData)
{
    if (m_tornDown)
        return;
    if (!allows(url)) {
        ++m_refused;
        emit navigationRefused(url);
        return;
    }
    // Tests for the presence of data, not its length: an empty byte array still sends a POST.
    if (!postData) {
        m_view->load(url);
        return;
    }
    QWebEngineHttpRequest request(url);
    request.setMethod(QWebEngineHttpRequest::Post);
    // The data is sent as given, so it must already be form-encoded, such as q=a%20b.
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setPostData(*postData);
    m_view->load(request);
}

void WebEngineWebView::reload()
{
    // m_view is null after teardown(); this guard and those below turn late calls into no-ops or
    // empty results.
    if (m_view)
        m_view->reload();
}

void WebEngineWebView::stop()
{
    if (m_view)
        m_view->stop();
}

QUrl WebEngineWebView::url() const
{
    return m_view ? m_view->url() : QUrl();
}

QString WebEngineWebView::title() const
{
    return m_view ? m_view->title() : QString();
}

bool WebEngineWebView::canGoBack() const
{
    return m_view && m_view->history()->canGoBack();
}

bool WebEngineWebView::canGoForward() const
{
    return m_view && m_view->history()->canGoForward();
}

void WebEngineWebView::back()
{
    if (m_view)
        m_view->back();
}

void WebEngineWebView::forward()
{
    if (m_view)
        m_view->forward();
}

QWidget *WebEngineWebView::engineView() const
{
    return m_view;
}

void WebEngineWebView::setHtml(const QString &html)
{
    if (m_view)
        m_view->setHtml(html, QUrl());
}

void WebEngineWebView::replaceCookies(const QList<QByteArray> &names, const QList<QByteArray> &rawCookies, const QUrl &origin,
                                      std::function<void()> done)
{
    // After teardown there is no store to wait for, so done runs at once and the caller isn't left
    // waiting.
    if (!m_profile) {
        if (done)
            done();
        return;
    }
    QWebEngineCookieStore *store = m_profile->cookieStore();
    // The page cache is left alone: clearing it starts the engine's network state afresh some
    // time later, and that takes the cookies set meanwhile with it (no removal is announced), so
    // the first page would go out without them. The view's profile is its own and, off the
    // record, holds its pages in memory only.
    m_profile->clearAllVisitedLinks();
    store->deleteAllCookies();
    // Names still to be reported by the store; duplicates collapse. With a and b, adding a leaves
    // b, and adding b empties the set and runs done. The state is shared because the lambda
    // outlives this call.
    auto pending = std::make_shared<QSet<QByteArray>>(QSet<QByteArray>(names.cbegin(), names.cend()));
    auto finished = std::make_shared<bool>(false);
    // The handler needs its own connection to end it, but connect() returns that only after the
    // lambda is built, so both share this pointer.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(store, &QWebEngineCookieStore::cookieAdded, this, [pending, finished, connection, done](const QNetworkCookie &added) {
        pending->remove(added.name());
        if (!pending->isEmpty() || *finished)
            return;
        *finished = true;
        // Ended before done runs, so cookies set later by pages don't reach this handler again.
        QObject::disconnect(*connection);
        if (done)
            done();
    });
    // Runs after the connection is made, so no cookieAdded is missed. One raw entry can hold
    // several cookies on separate lines, and origin stands in for a cookie that names no domain.
    for (const QByteArray &raw : rawCookies)
        for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(raw))
            store->setCookie(cookie, origin);
}
