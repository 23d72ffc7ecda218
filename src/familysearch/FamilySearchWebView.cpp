/*
 * Shows web content in an embedded engine view, or in a text browser where no engine view can be
 * had. The constructor settles on one of the two, and the later methods branch on which exists. An
 * address given to load() must pass the web address check and the caller's policy. Refusals are
 * counted, and links that may not open here go to the external link handler.
 */
#include "familysearch/FamilySearchWebView.h"

#include "corewidgets/EmbeddedWebView.h"
#include "platform/L10n.h"

#include <QGuiApplication>
#include <QVBoxLayout>

FamilySearchWebView::FamilySearchWebView(bool javaScriptEnabled, std::function<bool(const QUrl &)> navigationPolicy,
                                         std::function<void(const QUrl &)> externalLinkHandler, QWidget *parent)
    : QWidget(parent)
    , m_policy(std::move(navigationPolicy))
    , m_external(std::move(externalLinkHandler))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isAvailable()) {
        EmbeddedWebView::Options options;
        options.javaScriptEnabled = javaScriptEnabled;
        options.navigationPolicy = m_policy;
        // The engine's callback is a plain function that Qt does not disconnect when this object
        // dies, so it needs its own guard.
        QPointer<FamilySearchWebView> self(this);
        options.newWindowHandler = [self](const QUrl &url) {
            if (self)
                self->openExternally(url);
        };
        m_view = EmbeddedWebView::create(options, this);
    }
    // Tests the view and not isAvailable(), so a null result from create() also ends in the text
    // browser.
    if (m_view) {
        layout->addWidget(m_view);
        connect(m_view, &EmbeddedWebView::loadStarted, this, [this] {
            // Set before the signal goes out, so a slot that asks for the loading state already
            // sees the new value.
            m_loading = true;
            Q_EMIT loadStarted();
        });
        connect(m_view, &EmbeddedWebView::loadFinished, this, [this](bool ok) {
            m_loading = false;
            Q_EMIT loadFinished(ok);
        });
        connect(m_view, &EmbeddedWebView::urlChanged, this, &FamilySearchWebView::urlChanged);
        connect(m_view, &EmbeddedWebView::navigationRefused, this, [this](const QUrl &url) {
            ++m_refused;
            // A web link the page may not show opens in the browser; other schemes go nowhere.
            openExternally(url);
        });
        return;
    }
    m_textBrowser = new QTextBrowser(this);
    m_textBrowser->setObjectName(QStringLiteral("webViewTextBrowser"));
    // With link opening off, a click still emits anchorClicked but the text browser does not
    // navigate by itself.
    m_textBrowser->setOpenLinks(false);
    m_textBrowser->setOpenExternalLinks(false);
    layout->addWidget(m_textBrowser);
    // The stand-in shows no pages: every web link it holds opens in the browser.
    connect(m_textBrowser, &QTextBrowser::anchorClicked, this, &FamilySearchWebView::openExternally);
}

FamilySearchWebView::~FamilySearchWebView()
{
    teardown();
}

void FamilySearchWebView::teardown()
{
    // The destructor calls this too, so a second run has to do nothing.
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_policy = nullptr;
    // Dropped before the engine view goes, so a link reported during its teardown is no longer
    // passed on by openExternally().
    m_external = nullptr;
    if (m_view) {
        m_view->teardown();
        delete m_view;
    }
}

bool FamilySearchWebView::isAvailable()
{
    // The engine composes its pages through the windowing system; headless platforms have none.
    static const QStringList withoutWindows = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                               QStringLiteral("vnc"), QStringLiteral("linuxfb")};
    // Both conditions must hold: on "offscreen" the answer is false even with the web module
    // present, while on "xcb" the module alone decides.
    return EmbeddedWebView::isModuleAvailable() && !withoutWindows.contains(QGuiApplication::platformName());
}

bool FamilySearchWebView::isAllowed(const QUrl &url) const
{
    // The policy can only narrow the choice: it is not asked about an address that fails the
    // general check, and without a policy that check alone decides.
    return EmbeddedWebView::isAllowedWebAddress(url) && (!m_policy || m_policy(url));
}

void FamilySearchWebView::openExternally(const QUrl &url)
{
    // The navigation policy is not consulted here, since links it has refused are among those that
    // arrive.
    if (m_external && EmbeddedWebView::isAllowedWebAddress(url))
        m_external(url);
}

void FamilySearchWebView::setHtml(const QString &html)
{
    if (m_view)
        m_view->setHtml(html);
    else if (m_textBrowser)
        m_textBrowser->setHtml(html);
}

QString FamilySearchWebView::shownHtmlText() const
{
    // Gives the text browser's content without markup, and an empty string when the engine view is
    // in use.
    return m_textBrowser ? m_textBrowser->toPlainText() : QString();
}

// False means the address was refused. True means it was accepted, not that a page has loaded:
// with the engine the outcome comes later through loadFinished, and the text browser only offers a
// link.
bool FamilySearchWebView::load(const QUrl &url)
{
    if (!isAllowed(url)) {
        ++m_refused;
        return false;
    }
    if (m_view) {
        m_view->load(url);
        return true;
    }
    // No page can be shown here: the address is offered for the browser instead.
    m_fallbackUrl = url;
    // Percent-encoded first and HTML-escaped second, so quotes or ampersands in the address cannot
    // break the link's markup.
    const QString address = url.toString(QUrl::FullyEncoded).toHtmlEscaped();
    // Both values go into a single arg() call, which fills the markers in one pass, so a sequence
    // such as %20 in the address is not taken for a marker. The address is used twice, as target
    // and as visible text.
    m_textBrowser->setHtml(QStringLiteral("<p>%1</p><p><a href=\"%2\">%2</a></p>")
                               .arg(L10n::app(QStringLiteral("_FamilySearchWebView_PageInBrowser"), QStringLiteral("FamilySearch"))
                                        .toHtmlEscaped(),
                                    address));
    // Emitted by hand because no engine view exists to report the change.
    Q_EMIT urlChanged(url);
    return true;
}

QUrl FamilySearchWebView::url() const
{
    // Without the engine this is the address last accepted by load(); setHtml() does not change
    // it.
    return m_view ? m_view->url() : m_fallbackUrl;
}

bool FamilySearchWebView::canGoBack() const
{
    // The text browser keeps no page history here, so both queries are false and back() and
    // forward() do nothing without the engine.
    return m_view && m_view->canGoBack();
}

bool FamilySearchWebView::canGoForward() const
{
    return m_view && m_view->canGoForward();
}

void FamilySearchWebView::back()
{
    if (m_view)
        m_view->back();
}

void FamilySearchWebView::forward()
{
    if (m_view)
        m_view->forward();
}

void FamilySearchWebView::replaceCookies(const QList<QByteArray> &names, const QList<QByteArray> &rawCookies,
                                         const QUrl &origin, std::function<void()> done)
{
    // Without an engine there is no cookie store to change. The callback still runs, before this
    // method returns, so a caller that continues in it is not left waiting.
    if (m_view)
        m_view->replaceCookies(names, rawCookies, origin, std::move(done));
    else if (done)
        done();
}

QWidget *FamilySearchWebView::engineView() const
{
    return m_view ? m_view->engineView() : m_textBrowser.data();
}
