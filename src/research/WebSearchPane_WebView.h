#pragma once

#include "controls/ControlsSpinner.h"
#include "corewidgets/EmbeddedWebView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

#include <optional>

class Person;

// The page of the web search with its bar: back, forward, the address (typing one loads it),
// a spinner while a page loads and a note when it could not be. Links that open a new window
// open here. Its context menu, on selected text, writes the text into the chosen person: as
// first, middle or last name, as birth or death date (only when it reads as a date, then in
// the default date format) or place, or as a new note; each write is one step to undo.
class WebSearchPane_WebView : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    explicit WebSearchPane_WebView(FunctionPaneContainerView *containerView);
    ~WebSearchPane_WebView() override;

    // Pages keep their cookies and cache in the profile "WebSearch"; tests turn that off.
    static void setUsesPersistentProfile(bool persistent);
    static bool isAvailable();

    QString subViewDisplayName() const override;
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void subViewWillBeRemoved() override;

    // Loads the address as it stands (engines build final addresses), by POST with the form
    // body when there is one; only http and https addresses load.
    void loadURL(const QString &address, const std::optional<QByteArray> &postData);
    Person *currentlySelectedPerson() const;
    // The items for the page's context menu on the selected text (none when the database is
    // read-only, nothing is selected or no person is chosen).
    QList<QAction *> menuItemsToUseForContextualMenu(const QString &selectedText, QObject *parent);

    void setAsFirstName(const QString &text);
    void setAsMiddleName(const QString &text);
    void setAsLastName(const QString &text);
    void setAsBirthDate(const QString &text);
    void setAsDeathDate(const QString &text);
    void setAsBirthPlace(const QString &text);
    void setAsDeathPlace(const QString &text);
    void addAsNote(const QString &text);
    void addressTextFieldChanged();
    void goBack();
    void goForward();
    void updateButtonStates();

    QToolButton *backButton() const { return m_backButton; }
    QToolButton *forwardButton() const { return m_forwardButton; }
    QLineEdit *addressTextField() const { return m_addressTextField; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    QLabel *statusLabel() const { return m_statusLabel; }
    // Null until the first page is asked for.
    EmbeddedWebView *wkWebView() const { return m_wkWebView.data(); }
    // The engine's own view; null until the first page is asked for.
    QWidget *webEngineView() const;
    QWidget *pageContainer() const { return m_pageContainer; }
    int loadsStarted() const { return m_loadsStarted; }

    void teardown() override;

private:
    void ensureWebView();
    void navigationStarted();
    void navigationFinished(bool ok);
    // Writes under one undo step and refills the form from the person.
    void writeIntoPerson(const QString &actionKey, const std::function<void(Person *)> &write);

    QPointer<QToolButton> m_backButton;
    QPointer<QToolButton> m_forwardButton;
    QPointer<QLineEdit> m_addressTextField;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QLabel> m_statusLabel;
    QPointer<QWidget> m_pageContainer;
    QPointer<EmbeddedWebView> m_wkWebView;
    int m_loadsStarted = 0;
    bool m_webViewTornDown = false;
};
