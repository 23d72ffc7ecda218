#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QUrl>

#include "controls/ControlsSpinner.h"
#include "controls/WebPageView.h"

#include <QLabel>
#include <QToolButton>

class BaseObject;
class WikipediaAPIQuery;

// A small browser beside the tree: a web page (http and https only) with back and forward, a
// spinner while it loads, a note when it could not be loaded, opening the page in the user's
// browser, and adding it as a web-address medium of an object. Wikipedia articles open in the
// user's language when the article has a version in it, else in English.
//
// Registered in the WidgetRegistry as "WebBrowserWidget": the request's first object is the
// medium's container, its argument "url" a page to load or "wikiLink" an article.
class WebBrowserWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    static inline const QSize DefaultSize = QSize(900, 500);

    explicit WebBrowserWidget(QObject *parent = nullptr);
    explicit WebBrowserWidget(BaseObject *mediaContainerToAddTo, QObject *parent = nullptr);
    ~WebBrowserWidget() override;

    static void registerWidget();
    // Whether pages can be shown in this build.
    static bool isAvailable();
    // The language Wikipedia articles are asked for in: the user's ("de" for German).
    static QString userLanguageIdentifier();

    QString nibName() const override { return QStringLiteral("WebBrowserWidget"); }

    // Loads an http or https address (anything else is ignored).
    void loadURL(const QUrl &url);
    // "wiki/<Title>" as an English Wikipedia article.
    void loadWikiLink(const QString &wikiLink);
    // The article in the user's language when it has one, else "en", "INTL", or any; the
    // English article when none is found. A link that is a web address loads as it stands.
    void loadLocalizedWikiLink(const QString &wikiLink);
    void openInBrowser();
    void addAsMedia();
    void goBack();
    void goForward();
    void updateButtonStates();

    QUrl url() const { return m_url; }
    QString wikiLink() const { return m_wikiLink; }
    BaseObject *mediaContainerToAddTo() const;
    bool isLoading() const { return m_loading; }

    // The views (for tests).
    WebPageView *webView() const { return m_webView; }
    QToolButton *backButton() const { return m_backButton; }
    QToolButton *forwardButton() const { return m_forwardButton; }
    QToolButton *openInBrowserButton() const { return m_openInBrowserButton; }
    QToolButton *addAsMediaButton() const { return m_addAsMediaButton; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    QLabel *statusLabel() const { return m_statusLabel; }

    void teardown() override;

protected:
    void nibDidLoad() override;
    void widgetDidOpen() override;
    void widgetWillClose() override;

private:
    void buildViews();
    void startLoading();
    void loadStarted();
    void loadFinished(bool ok);

    QPointer<WebPageView> m_webView;
    QPointer<QToolButton> m_backButton;
    QPointer<QToolButton> m_forwardButton;
    QPointer<QToolButton> m_openInBrowserButton;
    QPointer<QToolButton> m_addAsMediaButton;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QLabel> m_statusLabel;
    QUrl m_url;
    QUrl m_pendingURL;
    QString m_wikiLink;
    BaseObject *m_mediaContainerToAddTo = nullptr;
    WikipediaAPIQuery *m_query = nullptr;
    bool m_loading = false;
    bool m_tornDown = false;
};
