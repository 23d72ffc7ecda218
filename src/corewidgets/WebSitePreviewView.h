#pragma once

#include "core/web/WebSiteExportController.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class EmbeddedWebView;
class QLabel;

// The live preview of a web site: the controller's pages in the embedded browser, served from
// memory under a scheme of ours ("alr-preview://site/…"), so nothing is written and nothing
// from outside is loaded. The page reloads when the controller's pages change and keeps its
// history for back and forward. Without the embedded browser (its module, or a windowing
// system) it says that no preview is available. Main thread only.
class WebSitePreviewView : public QWidget, public WebSiteExportControllerDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString SchemeName = QStringLiteral("alr-preview");
    static inline const QString SchemeHost = QStringLiteral("site");

    // The web view module registers the scheme as it is loaded.
    static bool isAvailable();
    // The address of a path of the preview ("persons/<id>/index.html").
    static QUrl urlForPath(const QString &path);

    explicit WebSitePreviewView(WebSiteExportController *controller, QWidget *parent = nullptr);
    ~WebSitePreviewView() override;
    void teardown();

    // Shows the index page.
    void loadStartPage();
    void load(const QUrl &url);
    QUrl url() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    bool isLoading() const { return m_loading; }
    // The number of pages the view has finished loading (tests wait on it).
    int finishedLoadCount() const { return m_finishedLoads; }
    // The embedded browser's view; null without it.
    EmbeddedWebView *webView() const { return m_webView; }

    void webSiteExportControllerPreviewDidChange(WebSiteExportController *controller) override;

signals:
    void historyChanged();
    void loadFinished(bool ok);

private:
    QPointer<WebSiteExportController> m_controller;
    EmbeddedWebView *m_webView = nullptr;
    QLabel *m_unavailableLabel = nullptr;
    int m_finishedLoads = 0;
    bool m_loading = false;
    bool m_tornDown = false;
};
