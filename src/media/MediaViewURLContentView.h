#pragma once

#include "media/MediaViewBaseContentView.h"

#include <QPointer>
#include <QUrl>

class ManagedObjectContext;
class MediaURL;
class WebPageView;

// A web address in the embedded browser. Only http and https addresses load; a medium without a
// title takes the page's title.
class MediaViewURLContentView : public MediaViewBaseContentView
{
    Q_OBJECT
public:
    static constexpr int MaximumTitleLength = 255;

    MediaViewURLContentView(MediaRelation *mediaRelation, MediaView *mediaView);
    ~MediaViewURLContentView() override;
    void teardown() override;

    MediaURL *mediaURL() const { return m_mediaURL; }
    WebPageView *webView() const;

    void buildContentViews() override;
    bool showProgressIndicatorDuringLoading() const override { return false; }
    QPoint centerOfProgressIndicator() const override;
    void loadURLInWebView();
    // Stores the page's title as the medium's title when it has none (plain text, trimmed,
    // without control characters, at most 255 characters, one undoable change, never in a
    // read-only database).
    void webViewDidFinishNavigation(const QString &pageTitle);
    static QString cleanedPageTitle(const QString &pageTitle);
    static bool isAddressTitle(const QString &title, const QUrl &url);

private:
    MediaURL *m_mediaURL = nullptr;
    QPointer<ManagedObjectContext> m_observedContext;
    QPointer<WebPageView> m_webView;
    bool m_tornDown = false;
};
