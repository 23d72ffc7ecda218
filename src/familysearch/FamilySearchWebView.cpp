#include "familysearch/FamilySearchWebView.h"

#include "controls/WebPageView.h"

#include <QGuiApplication>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifdef ARBORLORE_HAS_WEBENGINE
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Hands every navigation to the view's policy; a page asking for a window gets a stand-in that
// passes its first address on and goes away.
class FamilySearchWebPage : public QWebEnginePage
{
public:
    FamilySearchWebPage(QWebEngineProfile *profile, FamilySearchWebView *owner, bool catcher = false)
        : QWebEnginePage(profile, owner)
        , m_owner(owner)
        , m_catcher(catcher)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (m_catcher) {
            if (m_owner)
                m_owner->openExternally(url);
            deleteLater();
            return false;
        }
        if (!isMainFrame)
            return m_owner && m_owner->isAllowed(url);
        return m_owner && m_owner->acceptNavigation(url, type == NavigationTypeLinkClicked);
    }
    QWebEnginePage *createWindow(WebWindowType) override
    {
        return new FamilySearchWebPage(profile(), m_owner, true);
    }

private:
    QPointer<FamilySearchWebView> m_owner;
    bool m_catcher;
};

} // namespace
#endif

FamilySearchWebView::FamilySearchWebView(bool javaScriptEnabled, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
#ifdef ARBORLORE_HAS_WEBENGINE
    if (isAvailable()) {
        m_profile = new QWebEngineProfile(this); // no storage name: off the record
        m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_page = new FamilySearchWebPage(m_profile, this);
        QWebEngineSettings *settings = m_page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, javaScriptEnabled);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        m_view = new QWebEngineView(this);
        m_view->setPage(m_page);
        layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadStarted, this, [this] {
            m_loading = true;
            Q_EMIT loadStarted();
        });
        connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            Q_EMIT loadFinished(ok);
        });
        connect(m_view, &QWebEngineView::urlChanged, this, &FamilySearchWebView::urlChanged);
        return;
    }
#endif
    Q_UNUSED(javaScriptEnabled)
    m_textBrowser = new QTextBrowser(this);
    m_textBrowser->setObjectName(QStringLiteral("webViewTextBrowser"));
    m_textBrowser->setOpenLinks(false);
    m_textBrowser->setOpenExternalLinks(false);
    layout->addWidget(m_textBrowser);
    connect(m_textBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { acceptNavigation(url, true); });
}

FamilySearchWebView::~FamilySearchWebView()
{
    teardown();
}

void FamilySearchWebView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_policy = nullptr;
    m_external = nullptr;
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->stop();
    delete m_view;
    m_view = nullptr;
    delete m_page;
    m_page = nullptr;
    delete m_profile;
    m_profile = nullptr;
#endif
}

bool FamilySearchWebView::isAvailable()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    static const QStringList withoutWindows = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                               QStringLiteral("vnc"), QStringLiteral("linuxfb")};
    return !withoutWindows.contains(QGuiApplication::platformName());
#else
    return false;
#endif
}

bool FamilySearchWebView::isAllowed(const QUrl &url) const
{
    if (url.scheme() == QLatin1String("about") || url.scheme() == QLatin1String("data"))
        return url.toString() == QLatin1String("about:blank") || url.scheme() == QLatin1String("data");
    return m_policy ? m_policy(url) : WebPageView::isAllowedURL(url);
}

bool FamilySearchWebView::acceptNavigation(const QUrl &url, bool userInitiated)
{
    if (isAllowed(url))
        return true;
    ++m_refused;
    // A refused web link the user clicked opens in the browser; other schemes go nowhere.
    if (userInitiated && WebPageView::isAllowedURL(url))
        openExternally(url);
    return false;
}

void FamilySearchWebView::openExternally(const QUrl &url)
{
    if (m_external && WebPageView::isAllowedURL(url))
        m_external(url);
}

void FamilySearchWebView::setHtml(const QString &html)
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view) {
        m_view->setHtml(html, QUrl());
        return;
    }
#endif
    if (m_textBrowser)
        m_textBrowser->setHtml(html);
}

QString FamilySearchWebView::shownHtmlText() const
{
    return m_textBrowser ? m_textBrowser->toPlainText() : QString();
}

bool FamilySearchWebView::load(const QUrl &url)
{
    if (!isAllowed(url)) {
        ++m_refused;
        return false;
    }
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view) {
        m_view->load(url);
        return true;
    }
#endif
    m_fallbackUrl = url;
    Q_EMIT urlChanged(url);
    return true;
}

QUrl FamilySearchWebView::url() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        return m_view->url();
#endif
    return m_fallbackUrl;
}

bool FamilySearchWebView::canGoBack() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view && m_view->history()->canGoBack();
#else
    return false;
#endif
}

bool FamilySearchWebView::canGoForward() const
{
#ifdef ARBORLORE_HAS_WEBENGINE
    return m_view && m_view->history()->canGoForward();
#else
    return false;
#endif
}

void FamilySearchWebView::back()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->back();
#endif
}

void FamilySearchWebView::forward()
{
#ifdef ARBORLORE_HAS_WEBENGINE
    if (m_view)
        m_view->forward();
#endif
}
