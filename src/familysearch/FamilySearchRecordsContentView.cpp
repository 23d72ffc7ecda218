/*
 * Lists a person's record matches in a table, shows the selected one's web page beside it and
 * passes attach and status choices to a FamilySearchRecordsHandler. The handler answers as a
 * delegate: its "will update" call locks the controls, its "did update" call copies the new
 * matches, rebuilds the rows and unlocks them. Row n of the table stands for entry n of
 * m_recordMatches, and selectedRecordMatch() depends on that. A selection change queues the page
 * for the next event loop turn, and the page waits further until the session cookies are stored.
 * updateGUI() works out the control states afresh.
 */
#include "familysearch/FamilySearchRecordsContentView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/WebPageView.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Source.h"
#include "familysearch/FamilySearchErrorPresentationHelper.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/NibCache.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QItemSelectionModel>
#include <QMenu>
#include <QNetworkCookie>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>


namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// The lambda is called on the spot, so the builder is registered during static initialization,
// before a view can be constructed and call loadNib(). An owner of another class gets an empty
// widget.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchRecordsContentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(900, 560);
        if (auto *contentView = qobject_cast<FamilySearchRecordsContentView *>(owner))
            contentView->buildNibContent(view);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

QString recordDomain()
{
    // Read from the settings on each call and put in lower case, because the hosts compared with
    // it are lowered too. It is empty when the setting has no host.
    return FamilySearchSettings::address(FamilySearchSettings::RecordPagesDomainKey).host().toLower();
}

bool isLoopback(const QString &host)
{
    // QHostAddress parses numeric addresses only and looks up no names. The name "localhost"
    // therefore gives a null address and does not count as loopback.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

FamilySearchRecordsContentView::FamilySearchRecordsContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchRecordsContentView"));
    // Without a manager there is no handler. The view still builds itself, but person() returns
    // null and the attach and status methods do nothing.
    if (manager) {
        m_handler = manager->newHandler<FamilySearchRecordsHandler>();
        m_handler->addDelegate(this);
    }
    resize(900, 560);
    loadNib();
    // Has to follow loadNib(): updateGUI() returns at once while there is no table.
    updateGUI();
}

FamilySearchRecordsContentView::~FamilySearchRecordsContentView()
{
    // After teardown() the handler pointer is already empty, so the handler goes back to the
    // manager only once.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchRecordsContentView::teardown()
{
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    // The table may still have rows and a selection at this point. With the list empty, the range
    // check in selectedRecordMatch() makes it report no match.
    m_recordMatches.clear();
    if (m_webView) {
        m_webView->teardown();
        // Deleting clears the QPointer, so the later tests of m_webView, such as the one in a
        // queued page load, find null and skip it.
        delete m_webView;
    }
    if (m_tableView)
        m_tableView->teardown();
    FamilySearchBaseContentView::teardown();
}

bool FamilySearchRecordsContentView::isRecordPageURL(const QUrl &url)
{
    const QString domain = recordDomain();
    if (domain.isEmpty() || !url.isValid())
        return false;
    const QString host = url.host().toLower();
    if (host != domain && !host.endsWith(QLatin1Char('.') + domain))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // The test service has no certificate: plain http only to a loopback address.
    return url.scheme() == QLatin1String("http") && isLoopback(host) && isLoopback(domain);
}

// Fills the widget that the registered builder passes in. The connections come last, once all the
// widgets they join exist, and setUpWebView() comes after them because it needs the container and
// its layout.
void FamilySearchRecordsContentView::buildNibContent(QWidget *view)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *splitter = new QSplitter(Qt::Horizontal, view);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({text("_FamilySearchRecordsContentView_RecordTitle"),
                                        text("_FamilySearchRecordsContentView_RecordStatus")});
    m_tableView = new AquaSelectionInfoTableView(left);
    m_tableView->setObjectName(QStringLiteral("recordMatchesTableView"));
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setColumnWidth(0, 230);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setShowGrid(false);
    m_tableView->setEmptyListInformativeString(
        L10n::core(QStringLiteral("_FamilySearchRecordsContentView_NoRecordMatchesMessage"), QStringLiteral("CoreFamilySearch")));
    leftLayout->addWidget(m_tableView, 1);
    auto *leftButtons = new QHBoxLayout;
    m_attachPopupButton = new QToolButton(left);
    m_attachPopupButton->setObjectName(QStringLiteral("attachPopupButton"));
    m_attachPopupButton->setText(text("_FamilySearchRecordsContentView_Attach"));
    // The button has no action of its own; a press opens the menu straight away.
    m_attachPopupButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_attachPopupButton);
    menu->setObjectName(QStringLiteral("attachMenu"));
    menu->addAction(text("_FamilySearchRecordsContentView_AttachOnFamilySearch"), this,
                    &FamilySearchRecordsContentView::attachAsSourceOnFamilySearch);
    menu->addAction(text("_FamilySearchRecordsContentView_AttachAsNewLocalSource"), this,
                    &FamilySearchRecordsContentView::attachAsNewLocalSource);
    menu->addAction(text("_FamilySearchRecordsContentView_AttachToExistingSource"), this,
                    &FamilySearchRecordsContentView::attachToExistingLocalSource);
    m_attachPopupButton->setMenu(menu);
    // The same action as the first menu entry, offered directly. Both end in
    // attachAsSourceOnFamilySearch().
    m_attachOnFamilySearchButton = new QPushButton(text("_FamilySearchRecordsContentView_AttachOnFamilySearch"), left);
    m_attachOnFamilySearchButton->setObjectName(QStringLiteral("attachAsSourceOnFamilySearchButton"));
    m_statusPopupButton = new QComboBox(left);
    m_statusPopupButton->setObjectName(QStringLiteral("changeStatusPopupButton"));
    // Each entry carries its status number as item data. updateGUI() finds the entry by that
    // number and changeStatusPopupButtonChanged() reads it back, so neither depends on the
    // position in the list.
    for (quint32 status = 0; status < FamilySearchRecordMatch::StatusCount; ++status)
        m_statusPopupButton->addItem(FamilySearchRecordMatch::localizedStatusStringFromStatus(status), int(status));
    leftButtons->addWidget(m_attachPopupButton);
    leftButtons->addWidget(m_attachOnFamilySearchButton);
    leftButtons->addStretch(1);
    leftButtons->addWidget(m_statusPopupButton);
    leftLayout->addLayout(leftButtons);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *navigation = new QHBoxLayout;
    m_backButton = new QPushButton(QStringLiteral("‹"), right);
    m_backButton->setObjectName(QStringLiteral("webViewBackButton"));
    m_backButton->setToolTip(text("_FamilySearchRecordsContentView_Back"));
    m_forwardButton = new QPushButton(QStringLiteral("›"), right);
    m_forwardButton->setObjectName(QStringLiteral("webViewForwardButton"));
    m_forwardButton->setToolTip(text("_FamilySearchRecordsContentView_Forward"));
    for (QPushButton *b : {m_backButton.data(), m_forwardButton.data()})
        b->setFixedWidth(32);
    m_urlTextField = new QLineEdit(right);
    m_urlTextField->setObjectName(QStringLiteral("urlTextField"));
    m_urlTextField->setReadOnly(true);
    m_progressIndicator = new ControlsSpinner(right);
    m_progressIndicator->setObjectName(QStringLiteral("webViewProgressIndicator"));
    m_progressIndicator->setFixedSize(18, 18);
    m_progressIndicator->hide();
    m_openInBrowserButton = new QPushButton(text("_FamilySearchRecordsContentView_OpenInBrowser"), right);
    m_openInBrowserButton->setObjectName(QStringLiteral("webViewOpenLinkInBrowserButton"));
    navigation->addWidget(m_backButton);
    navigation->addWidget(m_forwardButton);
    navigation->addWidget(m_urlTextField, 1);
    navigation->addWidget(m_progressIndicator);
    navigation->addWidget(m_openInBrowserButton);
    rightLayout->addLayout(navigation);
    m_webViewContainerView = new QWidget(right);
    m_webViewContainerView->setObjectName(QStringLiteral("webViewContainerView"));
    auto *containerLayout = new QVBoxLayout(m_webViewContainerView);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_webViewContainerView, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The first argument is the index, the second the factor: when the window grows, the page side
    // takes the extra width.
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter);

    // The selection model comes from setModel() above. Giving the table another model later would
    // replace it, and this connection would have to be made again.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchRecordsContentView::tableSelectionChanged);
    connect(m_backButton, &QPushButton::clicked, this, &FamilySearchRecordsContentView::webViewBack);
    connect(m_forwardButton, &QPushButton::clicked, this, &FamilySearchRecordsContentView::webViewForward);
    connect(m_openInBrowserButton, &QPushButton::clicked, this, &FamilySearchRecordsContentView::openLinkInBrowser);
    connect(m_attachOnFamilySearchButton, &QPushButton::clicked, this, &FamilySearchRecordsContentView::attachAsSourceOnFamilySearch);
    connect(m_statusPopupButton, &QComboBox::activated, this, &FamilySearchRecordsContentView::changeStatusPopupButtonChanged);
    setUpWebView();
}

// Creates the page view and starts storing the cookies. m_cookiesSet is the gate for page loads:
// it opens at once when there is nothing to store, otherwise in the callback of replaceCookies().
void FamilySearchRecordsContentView::setUpWebView()
{
    m_webView = new FamilySearchWebView(true, &FamilySearchRecordsContentView::isRecordPageURL,
                                        [](const QUrl &url) { ShareService::openWebAddressInBrowser(url); },
                                        m_webViewContainerView);
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webViewContainerView->layout()->addWidget(m_webView);
    connect(m_webView, &FamilySearchWebView::loadStarted, this, &FamilySearchRecordsContentView::updateGUI);
    connect(m_webView, &FamilySearchWebView::loadFinished, this, &FamilySearchRecordsContentView::updateGUI);
    connect(m_webView, &FamilySearchWebView::urlChanged, this, [this](const QUrl &url) {
        // Content given to setHtml() can be reported as a data address. It is kept out of the
        // field, which is meant for page addresses.
        if (m_urlTextField && !url.isEmpty() && url.scheme() != QLatin1String("data"))
            m_urlTextField->setText(url.toString());
        updateGUI();
    });
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    const QString domain = recordDomain();
    // Without the web engine, a manager or a record domain there are no cookies to wait for. The
    // gate must still open, or each link would be put aside and never loaded.
    if (!m_webView->usesWebEngine() || !manager || domain.isEmpty()) {
        m_cookiesSet = true;
        return;
    }
    // Nothing from an earlier page stays; then the two cookies, and only then the pages.
    const bool loopback = isLoopback(domain);
    const QUrl origin(QStringLiteral("%1://%2/").arg(loopback ? QStringLiteral("http") : QStringLiteral("https"), domain));
    auto cookie = [&](const QByteArray &name, const QByteArray &value) {
        QNetworkCookie c(name, value);
        // A leading dot gives the cookie to every host of the domain; an address has no hosts,
        // so its cookie belongs to the address alone.
        if (!loopback)
            c.setDomain(QLatin1Char('.') + domain);
        c.setPath(QStringLiteral("/"));
        // A Secure cookie is not sent over plain http, which is what a loopback domain uses here,
        // so the flag is set only for the https case.
        c.setSecure(!loopback);
        c.setHttpOnly(true);
        // The full form keeps the domain, path and flags set above; the short form would carry the
        // name and value alone.
        return c.toRawForm(QNetworkCookie::Full);
    };
    QPointer<FamilySearchRecordsContentView> self(this);
    // The callback may run after this view is gone, hence the QPointer. A repeated call finds
    // m_cookiesSet already true and does nothing, so a waiting link is loaded once.
    m_webView->replaceCookies({SessionCookieName, NoticeCookieName},
                              {cookie(SessionCookieName, manager->sessionID().toUtf8()), cookie(NoticeCookieName, "2:")},
                              origin, [self] {
                                  if (!self || self->m_cookiesSet)
                                      return;
                                  self->m_cookiesSet = true;
                                  if (self->m_hasLinkWaitingForCookies) {
                                      // The flag is cleared and m_cookiesSet is set before the
                                      // call; otherwise openLinkInWebViewAfterDelay() would put
                                      // the same link aside again.
                                      self->m_hasLinkWaitingForCookies = false;
                                      self->openLinkInWebViewAfterDelay(self->m_linkWaitingForCookies);
                                  }
                              });
}

Person *FamilySearchRecordsContentView::person() const
{
    return m_handler ? m_handler->person() : nullptr;
}

void FamilySearchRecordsContentView::setPerson(Person *person)
{
    if (m_handler)
        m_handler->setPerson(person);
}

std::optional<FamilySearchRecordMatch> FamilySearchRecordsContentView::selectedRecordMatch() const
{
    if (!m_tableView)
        return std::nullopt;
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    // The rows and the list can differ for a moment, for example after teardown() has emptied the
    // list or while new matches are being filled in. A row past the end counts as no selection.
    if (rows.isEmpty() || rows.first().row() >= m_recordMatches.size())
        return std::nullopt;
    return m_recordMatches.at(rows.first().row());
}

void FamilySearchRecordsContentView::tableSelectionChanged()
{
    const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch();
    // This only queues the page, so updateGUI() below runs first and the page is loaded in a later
    // turn, followed by another updateGUI(). With no selection the empty link leads to a blank
    // page.
    openLinkInWebView(match ? match->recordLink : QString());
    updateGUI();
}

void FamilySearchRecordsContentView::openLinkInWebView(const QString &link)
{
    // The next turn: the table finishes its selection change first.
    QPointer<FamilySearchRecordsContentView> self(this);
    QTimer::singleShot(0, this, [self, link] {
        if (self)
            self->openLinkInWebViewAfterDelay(link);
    });
}

// The second half of openLinkInWebView(), also called directly once the cookies are stored. It
// does not wait by itself.
void FamilySearchRecordsContentView::openLinkInWebViewAfterDelay(const QString &link)
{
    if (!m_webView)
        return;
    // A page asked for before the cookies are stored would be requested without the session. One
    // link is kept, and a later one overwrites it. An empty link passes, since a blank page needs
    // no cookies.
    if (!link.isEmpty() && !m_cookiesSet) {
        m_linkWaitingForCookies = link;
        m_hasLinkWaitingForCookies = true;
        return;
    }
    const QUrl url(link, QUrl::StrictMode);
    // Three cases end in the blank page: no link, an address that strict parsing rejects, and a
    // load() that returns false. The address field is cleared with it, so it never names a page
    // that was not loaded.
    if (link.isEmpty() || !url.isValid() || !m_webView->load(url)) {
        m_webView->setHtml(QStringLiteral("<html><body></body></html>"));
        if (m_urlTextField)
            m_urlTextField->clear();
    } else if (m_urlTextField) {
        // Shows the address at once, without waiting for urlChanged. Redirects then correct it
        // through that signal.
        m_urlTextField->setText(link);
    }
    updateGUI();
}

// Derives the controls from the selection, m_updating and the state of the page view. It can be
// called at any time and as often as needed, and should follow each change to one of these.
void FamilySearchRecordsContentView::updateGUI()
{
    if (!m_tableView)
        return;
    const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch();
    const bool usable = match && !m_updating;
    m_tableView->setEnabled(!m_updating);
    m_attachPopupButton->setEnabled(usable);
    m_attachOnFamilySearchButton->setEnabled(usable);
    m_statusPopupButton->setEnabled(usable);
    // While this flag is set, changeStatusPopupButtonChanged() returns early, so showing a match's
    // status is not taken for a choice by the user.
    m_fillingStatus = true;
    // With no match the entry for status 0 is shown. A status that has no entry gives index -1,
    // which leaves the box without a selection.
    m_statusPopupButton->setCurrentIndex(m_statusPopupButton->findData(match ? int(match->status) : 0));
    m_fillingStatus = false;
    // Both the field and the page view must have an address. After a blank page the field is
    // empty, so there is nothing to open in the browser.
    const bool hasAddress = m_webView && !m_urlTextField->text().isEmpty() && m_webView->url().isValid()
                            && !m_webView->url().isEmpty();
    m_backButton->setEnabled(!m_updating && m_webView && m_webView->canGoBack());
    m_forwardButton->setEnabled(!m_updating && m_webView && m_webView->canGoForward());
    m_openInBrowserButton->setEnabled(!m_updating && hasAddress);
    // Tied to a selected match, so loading the blank page after a deselection shows no spinner.
    const bool loading = match && m_webView && m_webView->isLoading();
    m_progressIndicator->setVisible(loading);
    if (loading)
        m_progressIndicator->startAnimation();
    else
        m_progressIndicator->stopAnimation();
    if (!match)
        m_urlTextField->clear();
}

void FamilySearchRecordsContentView::webViewBack()
{
    if (m_webView)
        m_webView->back();
}

void FamilySearchRecordsContentView::webViewForward()
{
    if (m_webView)
        m_webView->forward();
}

void FamilySearchRecordsContentView::openLinkInBrowser()
{
    // Opens the page now shown, which may differ from the selected record's link once the user has
    // followed links.
    if (m_webView && !m_webView->url().isEmpty())
        ShareService::openWebAddressInBrowser(m_webView->url());
}

void FamilySearchRecordsContentView::attachAsSourceOnFamilySearch()
{
    if (const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch(); match && m_handler)
        m_handler->attachRecordAsSourceOnFamilySearch(*match);
}

void FamilySearchRecordsContentView::showAttachOutcome(const QString &message, const QString &informative)
{
    // Both texts are required: when either is empty, no alert appears.
    if (message.isEmpty() || informative.isEmpty())
        return;
    FamilySearchErrorPresentationHelper::presentFamilySearchAlert(message, informative, window());
}

void FamilySearchRecordsContentView::attachAsNewLocalSource()
{
    const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch();
    if (!match || !m_handler)
        return;
    // The outcome may be reported after the view has closed; the QPointer then drops the message.
    QPointer<FamilySearchRecordsContentView> self(this);
    m_handler->attachRecordAsNewLocalSource(*match, [self](const QString &message, const QString &informative) {
        if (self)
            self->showAttachOutcome(message, informative);
    });
}

void FamilySearchRecordsContentView::attachToExistingLocalSource()
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    if (!manager || !manager->managedObjectContext() || !selectedRecordMatch())
        return;
    auto widget = std::make_shared<SourceSelectionWidget>(manager->managedObjectContext());
    widget->setOKButtonTitle(text("_FamilySearchRecordsContentView_AttachSourceButton"));
    widget->setCommitTarget(this);
    QPointer<FamilySearchRecordsContentView> self(this);
    widget->setCommitAction([self](BaseFloatingWidget *committed) {
        if (self)
            self->attachToExistingLocalSourceWidgetDidCommit(committed);
    });
    // The member is a weak pointer and does not keep the picker alive. sourceSelectionWidget()
    // returns null once the picker is gone.
    m_sourceSelectionWidget = widget;
    widget->showAttachedToView(m_attachPopupButton);
}

void FamilySearchRecordsContentView::attachToExistingLocalSourceWidgetDidCommit(BaseFloatingWidget *widget)
{
    auto *picker = qobject_cast<SourceSelectionWidget *>(widget);
    // The selection is read again on commit, because the matches may have been updated while the
    // picker was open. The source is attached to the record selected now, and nothing happens if
    // none is.
    const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch();
    if (!picker || !match || !m_handler || picker->selectedSources().empty())
        return;
    QPointer<FamilySearchRecordsContentView> self(this);
    // Only the first chosen source is used. The emptiness test above has to come before front(),
    // and the cast relies on the picker offering nothing but sources.
    m_handler->attachRecordToExistingSource(*match, static_cast<Source *>(picker->selectedSources().front()),
                                            [self](const QString &message, const QString &informative) {
                                                if (self)
                                                    self->showAttachOutcome(message, informative);
                                            });
}

void FamilySearchRecordsContentView::changeStatusPopupButtonChanged()
{
    const std::optional<FamilySearchRecordMatch> match = selectedRecordMatch();
    if (m_fillingStatus || !match || !m_handler)
        return;
    m_handler->updateStatusOfRecord(*match, quint32(m_statusPopupButton->currentData().toInt()));
}

void FamilySearchRecordsContentView::familySearchRecordsHandlerWillUpdateRecordMatches(FamilySearchRecordsHandler *)
{
    // Locks the controls until the matching "did update" call, the only place that sets this back
    // to false. It has to be set before updateGUI(), which reads it.
    m_updating = true;
    updateGUI();
    if (m_tableView)
        m_tableView->showProgressIndicator(true);
}

void FamilySearchRecordsContentView::familySearchRecordsHandlerDidUpdateRecordMatches(FamilySearchRecordsHandler *handler)
{
    // Taken before the list is replaced. Afterwards the selected row number would pick out
    // whichever match has moved to that place.
    const std::optional<FamilySearchRecordMatch> previous = selectedRecordMatch();
    m_recordMatches = static_cast<FamilySearchRecordsHandler *>(handler)->recordMatches();
    if (m_model && m_tableView) {
        // Changing the rows and the selection would otherwise run tableSelectionChanged() and load
        // the page again, even for a record that stays selected. The block lasts to the end of
        // this if statement.
        const QSignalBlocker blocker(m_tableView->selectionModel());
        m_model->setRowCount(int(m_recordMatches.size()));
        for (int row = 0; row < m_recordMatches.size(); ++row) {
            const FamilySearchRecordMatch &match = m_recordMatches.at(row);
            auto *title = new QStandardItem(match.title);
            title->setData(match.familySearchID, Qt::UserRole);
            // The model takes ownership of the new item and deletes the one it replaces, so
            // nothing is freed here.
            m_model->setItem(row, 0, title);
            const QString status = FamilySearchRecordMatch::localizedStatusStringFromStatus(match.status);
            m_model->setItem(row, 1, new QStandardItem(status));
        }
        // The same record stays selected when it is still listed.
        const qsizetype row = previous ? m_recordMatches.indexOf(*previous) : -1;
        m_tableView->selectionModel()->clearSelection();
        if (row >= 0)
            m_tableView->selectionModel()->select(m_model->index(int(row), 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_tableView->reloadData();
        m_tableView->showProgressIndicator(false);
        // With the signals blocked, tableSelectionChanged() cannot blank the page of a record that
        // has left the list, so it is done here. The call is only queued and runs after the
        // rebuild.
        if (row < 0 && previous)
            openLinkInWebView(QString());
    }
    m_updating = false;
    updateGUI();
}

void FamilySearchRecordsContentView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool)
{
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchRecordsContentView::familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *,
                                                                                 const Question &question,
                                                                                 std::function<void(int)> completionHandler)
{
    // The completion handler is moved on, so passing the answer back no longer involves this view.
    // The same goes for the reason for a change below.
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchRecordsContentView::familySearchHandlerWantsReasonForChange(
    FamilySearchBaseHandler *, const QString &changeDescription, std::function<void(const QString &, bool)> completionHandler)
{
    FamilySearchStandardAnswers::askReasonForChange(window(), familySearchDocumentManager(), changeDescription,
                                                    std::move(completionHandler));
}
