/*
 * Shows one web page in a floating widget, with a bar for navigation, load status, opening the
 * page elsewhere and storing its address on an object of the tree. Loads pass through loadURL,
 * which filters the address and then either hands it to the page view or parks it until nibDidLoad
 * has built the views. The page view's signals come back through loadStarted and loadFinished,
 * which flip the loading flag that updateButtonStates reads. Article links first run an
 * asynchronous language query, whose answer ends in the same loadURL. Once teardown has run,
 * loadURL ignores further requests.
 */
#include "research/WebBrowserWidget.h"

#include "controls/ControlsSpinner.h"
#include "controls/WebPageView.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/web/WikipediaAPIQuery.h"
#include "panes/NibCache.h"
#include "panes/SheetRegistry.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keys are looked up in the "WebSearchPane" table, which the search form uses too, so new strings
// for this widget belong there.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

// With an image name the button shows only the icon and the title goes unused; with an empty one
// the title is the visible text. The tool tip doubles as accessible name, so an icon-only button
// can still be announced.
QToolButton *barButton(QWidget *parent, const QString &image, const QString &title,
                       const QString &toolTip, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    if (!image.isEmpty()) {
        button->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(image, QSize(16, 16)))));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setText(title);
    }
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

// The constant exists for the side effect of its initializer: the nib is registered during static
// initialization, and the returned true is only something to store.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("WebBrowserWidget"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(WebBrowserWidget::DefaultSize);
        contents.contentView = view;
        Q_UNUSED(owner)
        return contents;
    });
    return true;
}();

// Editors, charts and panes open the widget by its class name.
const bool widgetRegistered = [] {
    WebBrowserWidget::registerWidget();
    return true;
}();

// Both scheme and host must fit: a file or mailto address fails on its scheme, and a bare "https:"
// fails because it has no host.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

WebBrowserWidget::WebBrowserWidget(QObject *parent)
    : WebBrowserWidget(nullptr, parent)
{
}

WebBrowserWidget::WebBrowserWidget(BaseObject *mediaContainerToAddTo, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_mediaContainerToAddTo(mediaContainerToAddTo)
{
    // Naming the two constants counts as a use, so the compiler does not warn about them; the
    // registration itself ran during static initialization.
    Q_UNUSED(nibRegistered)
    Q_UNUSED(widgetRegistered)
    setContentViewSpacing(0);
}

WebBrowserWidget::~WebBrowserWidget()
{
    // teardown may already have run by now. Its m_tornDown guard then skips this class's part,
    // while the base class's teardown runs again.
    WebBrowserWidget::teardown();
}

bool WebBrowserWidget::isAvailable()
{
    return WebPageView::isAvailable();
}

void WebBrowserWidget::registerWidget()
{
    WidgetRegistry::instance().registerClass(
        QStringLiteral("WebBrowserWidget"), [](const SheetRequest &request) -> std::unique_ptr<BaseFloatingWidget> {
            if (!isAvailable())
                return nullptr;
            // The container is optional: without one the widget still browses, but the button for
            // adding media stays hidden.
            BaseObject *container = request.objects.empty() ? nullptr : request.objects.front();
            auto widget = std::make_unique<WebBrowserWidget>(container);
            const QString wikiLink = request.arguments.value(QStringLiteral("wikiLink")).toString();
            // "wikiLink" wins when a request carries both arguments. The views do not exist yet
            // here, so an address given to loadURL is parked and loads in nibDidLoad.
            if (!wikiLink.isEmpty())
                widget->loadLocalizedWikiLink(wikiLink);
            else
                widget->loadURL(request.arguments.value(QStringLiteral("url")).toUrl());
            return widget;
        });
}

QString WebBrowserWidget::userLanguageIdentifier()
{
    // "de_DE" gives "de". A name without an underscore, such as "C", is kept whole and becomes
    // "c".
    const QString name = QLocale().name(); // "de_DE"
    return name.section(u'_', 0, 0).toLower();
}

BaseObject *WebBrowserWidget::mediaContainerToAddTo() const
{
    // A container deleted from the tree while the widget is open counts as none. The pointer is
    // raw and not owned, so the object has to stay in memory until teardown clears it.
    if (!m_mediaContainerToAddTo || m_mediaContainerToAddTo->isDeleted())
        return nullptr;
    return m_mediaContainerToAddTo;
}

void WebBrowserWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    // The views must be built before the parked address is taken up, or loadURL would find no page
    // view and park it again.
    buildViews();
    if (m_pendingURL.isValid()) {
        // The parked address is emptied before the call, so it is used once and whatever loadURL
        // parks is not wiped afterwards.
        const QUrl url = std::exchange(m_pendingURL, QUrl());
        loadURL(url);
    }
    updateButtonStates();
}

void WebBrowserWidget::buildViews()
{
    QWidget *view = contentView();
    // m_webView doubles as the mark that the views are built; a second pass would otherwise create
    // another bar and page.
    if (!view || m_webView)
        return;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("webBrowserBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    barLayout->setSpacing(4);
    m_backButton = barButton(bar, QStringLiteral("FlatPreviousPageButton"), {},
                             text("_WebBrowserWidget_BackButton"), "backButton");
    m_forwardButton = barButton(bar, QStringLiteral("FlatNextPageButton"), {},
                                text("_WebBrowserWidget_ForwardButton"), "forwardButton");
    m_progressIndicator = new ControlsSpinner(bar);
    m_progressIndicator->setFixedSize(15, 15);
    m_statusLabel = new QLabel(bar);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_openInBrowserButton = barButton(bar, {}, text("_WebBrowserWidget_OpenInBrowserButton"),
                                      text("_WebBrowserWidget_OpenInBrowserButton"), "openInBrowserButton");
    m_addAsMediaButton = barButton(bar, {}, text("_WebBrowserWidget_AddAsMediaButton"),
                                   text("_WebBrowserWidget_AddAsMediaButton"), "addAsMediaButton");
    barLayout->addWidget(m_backButton);
    barLayout->addWidget(m_forwardButton);
    barLayout->addWidget(m_progressIndicator);
    // The stretch gives the label all spare width, which pushes the two buttons after it to the
    // right edge.
    barLayout->addWidget(m_statusLabel, 1);
    barLayout->addWidget(m_openInBrowserButton);
    barLayout->addWidget(m_addAsMediaButton);
    layout->addWidget(bar);
    m_webView = new WebPageView(view);
    m_webView->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_webView, 1);
    connect(m_backButton, &QToolButton::clicked, this, &WebBrowserWidget::goBack);
    connect(m_forwardButton, &QToolButton::clicked, this, &WebBrowserWidget::goForward);
    connect(m_openInBrowserButton, &QToolButton::clicked, this, &WebBrowserWidget::openInBrowser);
    connect(m_addAsMediaButton, &QToolButton::clicked, this, &WebBrowserWidget::addAsMedia);
    connect(m_webView, &WebPageView::loadStarted, this, &WebBrowserWidget::loadStarted);
    connect(m_webView, &WebPageView::loadFinished, this, &WebBrowserWidget::loadFinished);
    // An address change only refreshes the buttons. m_url keeps the last address asked for, which
    // is why openInBrowser and addAsMedia ask the page view first.
    connect(m_webView, &WebPageView::urlChanged, this, &WebBrowserWidget::updateButtonStates);
}

// Runs for loadURL, for the page view's signal and for the language query, so one request can pass
// here more than once. The query may start before the views exist, hence the null checks.
void WebBrowserWidget::startLoading()
{
    m_loading = true;
    if (m_statusLabel)
        m_statusLabel->clear();
    if (m_progressIndicator)
        m_progressIndicator->startAnimation();
    updateButtonStates();
}

void WebBrowserWidget::loadURL(const QUrl &url)
{
    if (m_tornDown || !isWebAddress(url))
        return;
    // Set even when the load has to wait, so url() already answers with the requested address.
    m_url = url;
    if (!m_webView) {
        // Shown first: the page loads once the views are there.
        m_pendingURL = url;
        return;
    }
    startLoading();
    // A refused load is reported as a failed one, which stops the spinner that startLoading has
    // just started.
    if (!m_webView->loadURL(url))
        loadFinished(false);
}

void WebBrowserWidget::loadWikiLink(const QString &wikiLink)
{
    m_wikiLink = wikiLink;
    QString title = wikiLink;
    // "wiki/Berlin" becomes "Berlin"; text without the prefix is taken as the title itself.
    if (title.startsWith(QLatin1String("wiki/")))
        title = title.mid(5);
    const QUrl url = WikipediaAPIQuery::wikipediaURLForPageTitle(title, QStringLiteral("en"));
    if (url.isValid())
        loadURL(url);
}

void WebBrowserWidget::loadLocalizedWikiLink(const QString &wikiLink)
{
    if (m_tornDown)
        return;
    m_wikiLink = wikiLink;
    if (!wikiLink.startsWith(QLatin1String("wiki/"))) {
        // A link that is no Wikipedia article opens as it is, when it is a web address.
        loadURL(QUrl(wikiLink, QUrl::StrictMode));
        return;
    }
    // Started before the query, so the spinner also covers the time until the languages are known.
    // Each way out from here has to end in a load or in loadFinished.
    startLoading();
    const QUrl english = WikipediaAPIQuery::wikipediaURLForPageTitle(wikiLink.mid(5), QStringLiteral("en"));
    if (!english.isValid()) {
        loadFinished(false);
        return;
    }
    // One query at a time: a new link drops the query still held for an earlier one.
    delete m_query;
    m_query = new WikipediaAPIQuery(this);
    // The answer comes later, when the widget may be gone; the guarded pointer lets the callback
    // notice that.
    QPointer<WebBrowserWidget> self(this);
    const QString language = userLanguageIdentifier();
    m_query->fetchAllLanguageURLDictionariesFromWikipediaURLByLanguageIdentifier(
        english, [self, wikiLink, language](const WikipediaAPIQuery::LanguageURLDictionaries &dictionaries) {
            if (!self)
                return;
            // The callback may be running inside the query's own code, so deletion waits for the
            // event loop. Clearing the member keeps teardown or the next link from deleting the
            // object a second time.
            self->m_query->deleteLater();
            self->m_query = nullptr;
            QUrl chosen;
            // For a German user the order is "de", "en", "INTL". A language without an entry
            // yields an empty address, which isWebAddress turns down, so the search moves on.
            for (const QString &key : {language, QStringLiteral("en"), QStringLiteral("INTL")}) {
                const QUrl url(dictionaries.value(key).value(QStringLiteral("url")).toString());
                if (isWebAddress(url)) {
                    chosen = url;
                    break;
                }
            }
            // The emptiness check is needed because first() must not be called on an empty
            // container. The address taken here is still unchecked and passes isWebAddress below.
            if (!chosen.isValid() && !dictionaries.isEmpty())
                chosen = QUrl(dictionaries.first().value(QStringLiteral("url")).toString());
            if (isWebAddress(chosen))
                self->loadURL(chosen);
            else
                self->loadWikiLink(wikiLink);
        });
}

void WebBrowserWidget::openInBrowser()
{
    if (!m_webView || !m_url.isValid())
        return;
    // The user may have followed links since the load, so the page view's address comes first;
    // m_url serves while the view has none.
    const QUrl current = m_webView->url().isValid() ? m_webView->url() : m_url;
    ShareService::openWebAddressInBrowser(current);
}

void WebBrowserWidget::addAsMedia()
{
    BaseObject *container = mediaContainerToAddTo();
    ManagedObjectContext *context = container ? container->managedObjectContext() : nullptr;
    // The same conditions that hide the button are checked again, since this method is public and
    // can be called without it.
    if (!context || context->isReadOnly() || !m_webView)
        return;
    const QUrl current = m_webView->url().isValid() ? m_webView->url() : m_url;
    if (current.isEmpty())
        return;
    // Creating the medium and setting its title form one undo step. The group has to be closed
    // even when no medium was created, so endUndoGrouping stands outside the condition.
    context->beginUndoGrouping(text("_WebBrowserWidget_AddAsMediaUndoName"));
    if (BaseObject *media = container->createNewMediaURLWithURLString(current.toString())) {
        const QString title = m_webView->title().trimmed();
        if (!title.isEmpty())
            media->setValue(QStringLiteral("title"), title);
    }
    context->endUndoGrouping();
    close();
}

void WebBrowserWidget::goBack()
{
    if (m_webView)
        m_webView->goBack();
}

void WebBrowserWidget::goForward()
{
    if (m_webView)
        m_webView->goForward();
}

// Can run before the views are built, so each button is checked. The media button has two separate
// states: visible when there is a container in a writable tree, enabled when an address is set and
// nothing is loading.
void WebBrowserWidget::updateButtonStates()
{
    if (m_addAsMediaButton) {
        BaseObject *container = mediaContainerToAddTo();
        ManagedObjectContext *context = container ? container->managedObjectContext() : nullptr;
        m_addAsMediaButton->setVisible(context && !context->isReadOnly());
    }
    if (m_openInBrowserButton)
        m_openInBrowserButton->setEnabled(!m_loading && m_url.isValid());
    if (m_backButton)
        m_backButton->setEnabled(m_webView && m_webView->canGoBack());
    if (m_forwardButton)
        m_forwardButton->setEnabled(m_webView && m_webView->canGoForward());
    if (m_addAsMediaButton)
        m_addAsMediaButton->setEnabled(!m_loading && m_url.isValid());
}

void WebBrowserWidget::loadStarted()
{
    startLoading();
}

// Also called directly for requests that fail before the page view starts, so the loading flag and
// spinner are reset on that path too.
void WebBrowserWidget::loadFinished(bool ok)
{
    m_loading = false;
    if (m_progressIndicator)
        m_progressIndicator->stopAnimation();
    if (m_statusLabel)
        m_statusLabel->setText(ok ? QString() : text("_WebBrowserWidget_LoadFailed"));
    updateButtonStates();
}

void WebBrowserWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("WebBrowserWidget"));
}

void WebBrowserWidget::widgetWillClose()
{
    // Cut before the base class closes the widget, so late page signals no longer reach it.
    if (m_webView)
        disconnect(m_webView, nullptr, this, nullptr);
    BaseFloatingWidget::widgetWillClose();
}

void WebBrowserWidget::teardown()
{
    if (!m_tornDown) {
        // Set first, so a loadURL call arriving during the steps below is already ignored.
        m_tornDown = true;
        delete m_query;
        m_query = nullptr;
        if (m_webView) {
            // Disconnected before the page view's own teardown, so signals it sends while stopping
            // do not come back here.
            disconnect(m_webView, nullptr, this, nullptr);
            m_webView->teardown();
        }
        m_mediaContainerToAddTo = nullptr;
    }
    BaseFloatingWidget::teardown();
}
