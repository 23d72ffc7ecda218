/*
 * Shows the address of a MediaURL in a WebPageView and loads it again when the observed "url"
 * value changes. The constructor takes the medium and registers the observer, buildContentViews()
 * creates the web view and starts the first load, and a finished load hides the progress indicator
 * and may hand the page's title to the medium. teardown() removes the observer and forgets the
 * medium, after which no title is stored.
 */
#include "media/MediaViewURLContentView.h"

#include "controls/WebPageView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaURL.h"

#include <QVBoxLayout>

MediaViewURLContentView::MediaViewURLContentView(MediaRelation *mediaRelation, MediaView *mediaView)
    : MediaViewBaseContentView(mediaRelation, mediaView)
{
    BaseObject *media = mediaRelation ? mediaRelation->baseMedia() : nullptr;
    // The check of the entity is what makes the cast valid. With another kind of medium m_mediaURL
    // stays null, and loadURLInWebView() then hides the web view.
    if (media && media->isKindOfEntity(QStringLiteral("MediaURL"))) {
        m_mediaURL = static_cast<MediaURL *>(media);
        if (ManagedObjectContext *context = m_mediaURL->managedObjectContext()) {
            m_observedContext = context;
            context->observeValue(this, m_mediaURL, QStringLiteral("url"),
                                  [this](BaseObject *, const QString &) { loadURLInWebView(); });
        }
    }
}

MediaViewURLContentView::~MediaViewURLContentView()
{
    teardown();
}

void MediaViewURLContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // A deleted medium answers no context; its observers are removed where they were added.
    if (m_observedContext)
        m_observedContext->removeValueObservers(this);
    // Cleared before the web view is torn down, so that a loadFinished sent meanwhile cannot write
    // a title.
    m_mediaURL = nullptr;
    if (m_webView)
        m_webView->teardown();
    MediaViewBaseContentView::teardown();
}

WebPageView *MediaViewURLContentView::webView() const
{
    return m_webView;
}

void MediaViewURLContentView::buildContentViews()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new WebPageView(this);
    layout->addWidget(m_webView);
    connect(m_webView, &WebPageView::loadFinished, this, [this](bool) {
        hideProgressIndicator();
        if (m_webView && !isAddressTitle(m_webView->title(), m_webView->url()))
            webViewDidFinishNavigation(m_webView->title());
    });
    loadURLInWebView();
}

QPoint MediaViewURLContentView::centerOfProgressIndicator() const
{
    return QPoint(width() - 32, height() - 32);
}

void MediaViewURLContentView::loadURLInWebView()
{
    // The observer is registered in the constructor, so a changed address can arrive before
    // buildContentViews() has made the web view.
    if (!m_webView)
        return;
    const QUrl url = m_mediaURL ? m_mediaURL->validWebsiteURL() : QUrl();
    // Hiding also keeps the page of a former address from staying visible once the address has
    // become unusable.
    if (url.isEmpty() || !WebPageView::isAvailable()) {
        m_webView->hide();
        return;
    }
    m_webView->show();
    // The indicator is shown only when loadURL() answers true, since it is loadFinished that hides
    // it again.
    if (m_webView->loadURL(url))
        showProgressIndicator();
}

bool MediaViewURLContentView::isAddressTitle(const QString &title, const QUrl &url)
{
    // A page without a title of its own answers (a form of) its address; that is no title.
    const auto bare = [](QString text) {
        text = text.trimmed();
        for (const char *prefix : {"https://", "http://"})
            if (text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
                text = text.mid(int(qstrlen(prefix)));
        while (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        return text;
    };
    const QString t = bare(title);
    // toDisplayString() leaves out a password that toString() keeps, so the title is compared with
    // both. Scheme and closing slashes are stripped on either side first.
    return t.isEmpty() || t == bare(url.toString()) || t == bare(url.toDisplayString());
}

QString MediaViewURLContentView::cleanedPageTitle(const QString &pageTitle)
{
    QString cleaned;
    cleaned.reserve(pageTitle.size());
    for (const QChar c : pageTitle) {
        // A control or format character becomes a space instead of vanishing, so that the words
        // around a tab do not run together; simplified() then reduces each run of spaces to one.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            cleaned.append(QLatin1Char(' '));
        else
            cleaned.append(c);
    }
    cleaned = cleaned.simplified();
    // The limit counts UTF-16 units, so an emoji outside the basic plane takes two. If the cut
    // falls between its halves, 254 units remain.
    if (cleaned.size() > MaximumTitleLength) {
        cleaned.truncate(MaximumTitleLength);
        // Never half a surrogate pair at the end.
        if (!cleaned.isEmpty() && cleaned.back().isHighSurrogate())
            cleaned.chop(1);
        cleaned = cleaned.trimmed();
    }
    return cleaned;
}

void MediaViewURLContentView::webViewDidFinishNavigation(const QString &pageTitle)
{
    if (!m_mediaURL || m_mediaURL->isDeleted() || !m_mediaURL->title().isEmpty())
        return;
    ManagedObjectContext *context = m_mediaURL->managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    const QString title = cleanedPageTitle(pageTitle);
    // Tested before the undo group opens, so a page without a usable title leaves no empty undo
    // step.
    if (title.isEmpty())
        return;
    context->beginUndoGrouping();
    m_mediaURL->setValue(QStringLiteral("title"), title);
    context->endUndoGrouping();
}
