#pragma once

#include "controls/ControlsSpinner.h"
#include "core/familysearch/FamilySearchRecordsHandler.h"
#include "familysearch/FamilySearchBaseContentView.h"
#include "familysearch/FamilySearchWebView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include "controls/AquaSelectionInfoTableView.h"
class BaseFloatingWidget;
class Person;
class QStandardItemModel;
class SourceSelectionWidget;

// The record hints of a local person beside the selected record's page, shown signed in to
// FamilySearch: attach the record as a source on FamilySearch, as a new local source or to an
// existing one, and set the hint's status.
//
// The page view loads only https pages of the record domain (http only when that domain is a
// loopback address, for the test service); other web links open in the browser, anything else
// is refused. Its session cookies are Secure (over https) and HttpOnly, and are in the store
// before the first page is asked for.
class FamilySearchRecordsContentView : public FamilySearchBaseContentView, public FamilySearchRecordsHandlerDelegate
{
    Q_OBJECT
public:
    static inline const QByteArray SessionCookieName = "fssessionid";
    static inline const QByteArray NoticeCookieName = "notice_preferences";

    explicit FamilySearchRecordsContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchRecordsContentView() override;
    void teardown() override;

    FamilySearchRecordsHandler *recordsHandler() const { return m_handler.get(); }
    Person *person() const;
    void setPerson(Person *person);
    const QList<FamilySearchRecordMatch> &recordMatches() const { return m_recordMatches; }
    bool isUpdating() const { return m_updating; }
    std::optional<FamilySearchRecordMatch> selectedRecordMatch() const;
    // Whether the record browser may show the address.
    static bool isRecordPageURL(const QUrl &url);
    // Whether both cookies are in the store (addresses wait until they are).
    bool cookiesAreSet() const { return m_cookiesSet; }

    AquaSelectionInfoTableView *recordMatchesTableView() const { return m_tableView; }
    FamilySearchWebView *webView() const { return m_webView; }
    QPushButton *webViewBackButton() const { return m_backButton; }
    QPushButton *webViewForwardButton() const { return m_forwardButton; }
    QPushButton *webViewOpenLinkInBrowserButton() const { return m_openInBrowserButton; }
    QLineEdit *urlTextField() const { return m_urlTextField; }
    ControlsSpinner *webViewProgressIndicator() const { return m_progressIndicator; }
    QToolButton *attachPopupButton() const { return m_attachPopupButton; }
    QPushButton *attachAsSourceOnFamilySearchButton() const { return m_attachOnFamilySearchButton; }
    QComboBox *changeStatusPopupButton() const { return m_statusPopupButton; }
    SourceSelectionWidget *sourceSelectionWidget() const { return m_sourceSelectionWidget.lock().get(); }

    void webViewBack();
    void webViewForward();
    void openLinkInBrowser();
    void attachAsSourceOnFamilySearch();
    void attachAsNewLocalSource();
    void attachToExistingLocalSource();
    void attachToExistingLocalSourceWidgetDidCommit(BaseFloatingWidget *widget);
    void changeStatusPopupButtonChanged();
    void openLinkInWebView(const QString &link);
    void updateGUI();

    void familySearchRecordsHandlerWillUpdateRecordMatches(FamilySearchRecordsHandler *handler) override;
    void familySearchRecordsHandlerDidUpdateRecordMatches(FamilySearchRecordsHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchHandlerWantsReasonForChange(FamilySearchBaseHandler *handler, const QString &changeDescription,
                                                 std::function<void(const QString &reason, bool cancelled)> completionHandler) override;

    void buildNibContent(QWidget *view);

protected:
    QString nibName() const override { return QStringLiteral("FamilySearchRecordsContentView"); }

private:
    void setUpWebView();
    void openLinkInWebViewAfterDelay(const QString &link);
    void tableSelectionChanged();
    void showAttachOutcome(const QString &message, const QString &informative);

    std::unique_ptr<FamilySearchRecordsHandler> m_handler;
    QList<FamilySearchRecordMatch> m_recordMatches;
    bool m_updating = false;
    bool m_cookiesSet = false;
    QString m_linkWaitingForCookies;
    bool m_hasLinkWaitingForCookies = false;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QStandardItemModel *m_model = nullptr;
    QPointer<QWidget> m_webViewContainerView;
    QPointer<FamilySearchWebView> m_webView;
    QPointer<QPushButton> m_backButton;
    QPointer<QPushButton> m_forwardButton;
    QPointer<QPushButton> m_openInBrowserButton;
    QPointer<QLineEdit> m_urlTextField;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QToolButton> m_attachPopupButton;
    QPointer<QPushButton> m_attachOnFamilySearchButton;
    QPointer<QComboBox> m_statusPopupButton;
    std::weak_ptr<SourceSelectionWidget> m_sourceSelectionWidget;
    bool m_fillingStatus = false;
};
