/*
 * Shows the sign-in page, sends the user to the browser and replaces itself with the overview once
 * a valid token exists. The login handler is shared through the document manager; the pane
 * registers as its delegate when it has been added to the path and unregisters in teardown() or
 * the destructor. loginOAuth() gets an address from the handler, opens it and puts up a waiting
 * sheet, and the handler's callbacks then close that sheet, switch between progress and content
 * view, or refresh the buttons. Both an existing token and a fresh login end in
 * switchToOverviewPane().
 */
#include "familysearch/FamilySearchLoginHandlerPane.h"

#include "core/familysearch/FamilySearchSettings.h"
#include "familysearch/FamilySearchContinueInBrowserSheet.h"
#include "familysearch/FamilySearchLogoView.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ShareService.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// One presenter serves all panes of this class. It is a local static, created on first use, and
// returned by reference so that the setter can assign to it.
std::function<void()> &preferencesPresenter()
{
    static std::function<void()> presenter;
    return presenter;
}

} // namespace

FamilySearchLoginHandlerPane::FamilySearchLoginHandlerPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBasePane(description)
{
    setRegisteredClassName(QStringLiteral("FamilySearchLoginHandlerPane"));
}

FamilySearchLoginHandlerPane::~FamilySearchLoginHandlerPane()
{
    // The handler is shared and can outlive the pane, so it must not keep a pointer to it. After
    // teardown() the member is null and this is skipped.
    if (m_familySearchLoginHandler)
        m_familySearchLoginHandler->removeDelegate(this);
}

QString FamilySearchLoginHandlerPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text("_FamilySearchLoginHandlerPaneName");
}

QImage FamilySearchLoginHandlerPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

void FamilySearchLoginHandlerPane::setPreferencesPresenter(std::function<void()> presenter)
{
    // Panes already on screen are not told: their button changes with the next
    // updateForCanLoginState().
    preferencesPresenter() = std::move(presenter);
}

FamilySearchContinueInBrowserSheet *FamilySearchLoginHandlerPane::continueInBrowserSheet() const
{
    // Null once the sheet is gone. The returned pointer does not keep the sheet alive, so it
    // should not be stored.
    return m_browserSheet.lock().get();
}

QWidget *FamilySearchLoginHandlerPane::createContainerViewForContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchLoginHandlerPaneContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 40, 40, 40);
    layout->addStretch(1);
    m_logoImageView = new FamilySearchLogoView(view);
    m_logoImageView->setFixedSize(284, 71);
    layout->addWidget(m_logoImageView, 0, Qt::AlignHCenter);
    auto *explanation = new QLabel(text("_FamilySearchLoginHandlerPane_Explanation"), view);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setFixedWidth(460);
    // The height of a wrapped label depends on its width, so it is worked out for the fixed width
    // of 460. Both numbers have to change together, or the text may be cut off.
    explanation->setMinimumHeight(explanation->heightForWidth(460));
    layout->addSpacing(12);
    layout->addWidget(explanation, 0, Qt::AlignHCenter);
    // Left empty here; updateForCanLoginState() fills in the reason and adapts the height to it.
    m_cannotLoginReasonLabel = new QLabel(view);
    m_cannotLoginReasonLabel->setObjectName(QStringLiteral("cannotLoginReasonLabel"));
    m_cannotLoginReasonLabel->setWordWrap(true);
    m_cannotLoginReasonLabel->setAlignment(Qt::AlignCenter);
    m_cannotLoginReasonLabel->setFixedWidth(460);
    QPalette secondary = m_cannotLoginReasonLabel->palette();
    secondary.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    m_cannotLoginReasonLabel->setPalette(secondary);
    layout->addSpacing(12);
    layout->addWidget(m_cannotLoginReasonLabel, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_loginButton = new QPushButton(text("_FamilySearchLoginHandlerPane_LoginButton"), view);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setDefault(true);
    m_createAccountButton = new QPushButton(text("_FamilySearchLoginHandlerPane_CreateAccountButton"), view);
    m_createAccountButton->setObjectName(QStringLiteral("createAccountButton"));
    m_preferencesButton = new QPushButton(text("_FamilySearchLoginHandlerPane_PreferencesButton"), view);
    m_preferencesButton->setObjectName(QStringLiteral("preferencesButton"));
    buttons->addWidget(m_loginButton);
    buttons->addWidget(m_createAccountButton);
    buttons->addWidget(m_preferencesButton);
    buttons->addStretch(1);
    layout->addSpacing(16);
    layout->addLayout(buttons);
    layout->addStretch(2);
    connect(m_loginButton, &QPushButton::clicked, this, &FamilySearchLoginHandlerPane::loginOAuth);
    connect(m_createAccountButton, &QPushButton::clicked, this, &FamilySearchLoginHandlerPane::createAccount);
    connect(m_preferencesButton, &QPushButton::clicked, this, &FamilySearchLoginHandlerPane::openPreferences);
    return view;
}

void FamilySearchLoginHandlerPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    // Fetched and registered once only, so a further call does not add the pane as a delegate
    // twice.
    if (manager && !m_familySearchLoginHandler) {
        m_familySearchLoginHandler = manager->sharedLoginHandler();
        if (m_familySearchLoginHandler)
            m_familySearchLoginHandler->addDelegate(this);
    }
    updateDisplayedView();
    updateForCanLoginState();
    // A token kept from an earlier sign-in is tried at once.
    if (m_familySearchLoginHandler && manager && !manager->hasValidAccessToken())
        m_familySearchLoginHandler->start();
    QPointer<FamilySearchLoginHandlerPane> self(this);
    // The check waits for the next pass of the event loop, because switching rebuilds the very
    // path whose container is still calling this method. The pane may be gone by then, hence the
    // guarded pointer, and the manager is asked for anew.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        FamilySearchDocumentManager *m = self->familySearchDocumentManager();
        if (m && m->hasValidAccessToken())
            self->switchToOverviewPane();
    });
}

void FamilySearchLoginHandlerPane::teardown()
{
    // The pane unregisters before it cancels the sheet, so nothing that cancel() sets off in the
    // login handler comes back to a pane being torn down.
    if (m_familySearchLoginHandler)
        m_familySearchLoginHandler->removeDelegate(this);
    m_familySearchLoginHandler = nullptr;
    if (auto sheet = m_browserSheet.lock())
        sheet->cancel();
    FamilySearchBasePane::teardown();
}

void FamilySearchLoginHandlerPane::updateDisplayedView()
{
    if (m_familySearchLoginHandler && m_familySearchLoginHandler->isBusy())
        displayProgressViewWithMessage(text("_FamilySearchLoginHandlerPane_LoggingInPleaseWait"));
    else
        displayContainerViewForContentAsFrontView();
}

void FamilySearchLoginHandlerPane::updateForCanLoginState()
{
    // Without a login handler this is false, and the reason stays empty because there is nobody to
    // ask for one.
    const bool can = m_familySearchLoginHandler && m_familySearchLoginHandler->canTryToLoginToFamilySearch();
    if (m_loginButton)
        m_loginButton->setEnabled(can);
    if (m_cannotLoginReasonLabel) {
        m_cannotLoginReasonLabel->setText(
            can || !m_familySearchLoginHandler ? QString() : m_familySearchLoginHandler->localizedCannotTryToLoginReason());
        // The new text may wrap onto more or fewer lines, so the height is computed again, for the
        // same width of 460 as in createContainerViewForContent().
        m_cannotLoginReasonLabel->setMinimumHeight(m_cannotLoginReasonLabel->heightForWidth(460));
    }
    if (m_createAccountButton)
        m_createAccountButton->setEnabled(
            !FamilySearchSettings::address(FamilySearchSettings::AccountRegistrationURLKey).isEmpty());
    if (m_preferencesButton)
        m_preferencesButton->setEnabled(bool(preferencesPresenter()));
}

void FamilySearchLoginHandlerPane::loginOAuth()
{
    // While a login is under way another click is ignored, so no second sign-in is begun.
    if (!m_familySearchLoginHandler || m_familySearchLoginHandler->isBusy())
        return;
    const QUrl url = m_familySearchLoginHandler->loginURLForOAuth2Login();
    // With no address there is nothing to open; refreshing the state brings the button and the
    // reason up to date instead of failing silently.
    if (url.isEmpty()) {
        updateForCanLoginState();
        return;
    }
    if (!ShareService::openWebAddressInBrowser(url)) {
        // The browser did not open, so the sign-in is called off before the error is shown;
        // otherwise the handler would be left waiting for an answer that cannot come.
        m_familySearchLoginHandler->cancelBrowserLogin();
        FamilySearchStandardAnswers::showError(
            windowForSheets(), Error(QStringLiteral("FamilySearchErrorDomain"), 1,
                                     text("_FamilySearchLoginHandlerPane_BrowserDidNotOpen")));
        return;
    }
    auto sheet = std::make_shared<FamilySearchContinueInBrowserSheet>(m_familySearchLoginHandler,
                                                                      familySearchDocumentManager());
    // Only a weak reference is kept, so the pane does not prolong the sheet's life. It is set
    // before the sheet opens, so a sign-in that ends during that call can already find the sheet
    // and close it.
    m_browserSheet = sheet;
    sheet->openAsSheetModalForWindow(windowForSheets());
}

void FamilySearchLoginHandlerPane::createAccount()
{
    const QUrl url = FamilySearchSettings::address(FamilySearchSettings::AccountRegistrationURLKey);
    if (url.isEmpty())
        return;
    // Counted before the browser is asked, so the counter records attempts, whether or not the
    // page opens.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("FamilySearchCreateAccount"));
    ShareService::openWebAddressInBrowser(url);
}

void FamilySearchLoginHandlerPane::openPreferences()
{
    // The first pair of parentheses fetches the stored function, the second calls it; calling an
    // empty std::function would throw, hence the check.
    if (preferencesPresenter())
        preferencesPresenter()();
}

void FamilySearchLoginHandlerPane::switchToOverviewPane()
{
    PathPaneContainerController *controller = pathPaneContainerController();
    FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Both the delayed check after adding and the login callback lead here, and the rebuild can
    // call back into the pane. The flag lets only the first of such nested calls through.
    if (m_switching || !controller || !description)
        return;
    m_switching = true;
    // The pane stays alive until the path has been rebuilt around it.
    QPointer<FamilySearchLoginHandlerPane> self(this);
    // The name must change before the rebuild, since it is what tells rebuildPanes() to put the
    // overview in this place. The pane may be deleted during the rebuild, so the flag is reset
    // only if it still exists.
    description->setFunctionPaneName(QStringLiteral("FamilySearchOverviewHandlerPane"));
    controller->rebuildPanes();
    if (self)
        self->m_switching = false;
}

void FamilySearchLoginHandlerPane::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    updateDisplayedView();
}

void FamilySearchLoginHandlerPane::familySearchLoginHandlerDidLogin(FamilySearchLoginHandler *)
{
    // The sheet is closed before the switch, because the switch can tear this pane down, and
    // teardown() would cancel a sheet that is still there.
    if (auto sheet = m_browserSheet.lock(); sheet && sheet->isOpen())
        sheet->close(sheet.get());
    switchToOverviewPane();
}

void FamilySearchLoginHandlerPane::familySearchLoginHandlerDidChangeCanLoginState(FamilySearchLoginHandler *)
{
    updateForCanLoginState();
}

void FamilySearchLoginHandlerPane::familySearchLoginHandlerDidEndBrowserSignIn(FamilySearchLoginHandler *)
{
    // Only the sheet goes away here; the pane stays, as the move to the overview belongs to
    // familySearchLoginHandlerDidLogin().
    if (auto sheet = m_browserSheet.lock(); sheet && sheet->isOpen())
        sheet->close(sheet.get());
}

void FamilySearchLoginHandlerPane::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error,
                                                                        bool)
{
    FamilySearchStandardAnswers::showError(windowForSheets(), error);
}

void FamilySearchLoginHandlerPane::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    // The completion handler is passed on with the question, so the answer goes straight back to
    // the asking handler and the pane keeps no state for it.
    FamilySearchStandardAnswers::askQuestion(windowForSheets(), question, std::move(completionHandler));
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchLoginHandlerPane)
