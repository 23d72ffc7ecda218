/*
 * Shows the FamilySearch overview: a header above scrolling info badges, with account, search and
 * reset buttons in the bottom bar. The pane takes an overview handler from the document manager,
 * starts and stops it as the pane is added and removed, and hands it back on teardown. Handler
 * callbacks drive the progress view, messages and button state, while badge clicks are mapped to
 * pane names and appended to the path. Without a valid access token the pane replaces itself with
 * the login pane.
 */
#include "familysearch/FamilySearchOverviewHandlerPane.h"

#include "controls/ButtonBar.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "familysearch/FamilySearchOverviewHandlerPaneHeaderView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "panes/UnavailableFunctionPane.h"
#include "panes/WindowAdditions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// These names are looked up in the pane and sheet registries, so they must match the registered
// spelling exactly.
const QString PersonSearchPaneName = QStringLiteral("FamilySearchPersonSearchPane");
const QString BatchDownloadSheetName = QStringLiteral("FamilySearchPersonBatchDownloadSheet");
const QString SectionedViewSheetName = QStringLiteral("FamilySearchSectionedViewSheet");

} // namespace

FamilySearchOverviewHandlerPane::FamilySearchOverviewHandlerPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBasePane(description)
{
    setRegisteredClassName(QStringLiteral("FamilySearchOverviewHandlerPane"));
    // Without a document manager the handler stays null, which is why the methods below test it
    // before use.
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager()) {
        m_overviewHandler = manager->newHandler<FamilySearchOverviewHandler>();
        m_overviewHandler->addDelegate(this);
    }
}

FamilySearchOverviewHandlerPane::~FamilySearchOverviewHandlerPane()
{
    // Covers a pane destroyed without teardown. After teardown the pointer is already reset, so
    // the handler is not handed back twice.
    if (m_overviewHandler)
        m_overviewHandler->teardownAndReturnToDocumentManager();
}

QString FamilySearchOverviewHandlerPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text("_FamilySearchOverviewHandlerPaneName");
}

QImage FamilySearchOverviewHandlerPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

QString FamilySearchOverviewHandlerPane::paneNameForBadgeAction(const QString &guiActionIdentifier)
{
    // Built once, on the first call. A new badge action needs an entry here, since an unlisted
    // identifier yields an empty name.
    static const QHash<QString, QString> panes = {
        {QStringLiteral("DisplayMatches"), QStringLiteral("FamilySearchLocalPersonMatchesListPane")},
        {QStringLiteral("DisplayRecordMatches"), QStringLiteral("FamilySearchLocalPersonRecordMatchesListPane")},
        {QStringLiteral("DisplayPersonsWithMemories"), QStringLiteral("FamilySearchLocalPersonsWithFoundMemoriesListPane")},
        {QStringLiteral("DisplayChangeHistoryUpdatedPersons"), QStringLiteral("FamilySearchPersonChangeHistoryUpdatesListPane")},
        {QStringLiteral("DisplayPersonsWithFurtherInformation"), QStringLiteral("FamilySearchPersonFurtherInformationListPane")},
        {QStringLiteral("DisplayOrdinancesReservationList"), QStringLiteral("FamilySearchOrdinancesReservationListPane")},
        {QStringLiteral("DisplayPersonsWithOrdinanceOpportunities"), QStringLiteral("FamilySearchOrdinanceOpportunitiesListPane")},
        {QStringLiteral("DisplayAutoMatchList"), QStringLiteral("FamilySearchLocalPersonAutoMatchedListPane")},
        {QStringLiteral("DisplayStatistics"), QStringLiteral("FamilySearchStatisticsHandlerPane")},
    };
    return panes.value(guiActionIdentifier);
}

QWidget *FamilySearchOverviewHandlerPane::createContainerViewForContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchOverviewHandlerPaneContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
    layout->setSpacing(0);
    m_headerView = new FamilySearchOverviewHandlerPaneHeaderView(view);
    m_headerView->setFixedHeight(FamilySearchOverviewHandlerPaneHeaderView::HeaderHeight);
    layout->addWidget(m_headerView);
    m_infoBadgesScrollView = new QScrollArea(view);
    m_infoBadgesScrollView->setObjectName(QStringLiteral("infoBadgesScrollView"));
    m_infoBadgesScrollView->setFrameShape(QFrame::NoFrame);
    m_infoBadgesScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area leaves the size of its content alone, so the badges view has to set its own.
    m_infoBadgesScrollView->setWidgetResizable(false);
    m_infoBadgesScrollView->viewport()->setAutoFillBackground(false);
    // Needs no parent here: setWidget makes the scroll area its owner.
    m_infoBadgesView = new InfoBadgesView;
    m_infoBadgesScrollView->setWidget(m_infoBadgesView);
    // The stretch factor gives the badges all height left over by the fixed header.
    layout->addWidget(m_infoBadgesScrollView, 1);
    m_container = view;
    return view;
}

void FamilySearchOverviewHandlerPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    // The handler is started before its badge descriptions and its reset state are read below.
    if (m_overviewHandler)
        m_overviewHandler->start();
    if (m_infoBadgesView) {
        m_infoBadgesView->setDelegate(this);
        if (m_overviewHandler)
            m_infoBadgesView->setInfoBadgesDescription(m_overviewHandler->infoBadgesDescriptionToDisplay());
    }
    updateResetAllRejectedInformationButton();
    // The login check waits for the next turn of the event loop. Switching rebuilds the panes and
    // may destroy this one, which must not happen while the controller is still inside this call.
    QPointer<FamilySearchOverviewHandlerPane> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        FamilySearchDocumentManager *manager = self->familySearchDocumentManager();
        if (!manager || !manager->hasValidAccessToken())
            self->switchToLoginPane();
    });
}

void FamilySearchOverviewHandlerPane::paneWillBeRemoved()
{
    FamilySearchBasePane::paneWillBeRemoved();
    // Only stops the handler. It stays with the pane until teardown or destruction.
    if (m_overviewHandler)
        m_overviewHandler->stop();
}

void FamilySearchOverviewHandlerPane::teardown()
{
    // The badges view goes first, while the handler still exists, and the pointer is cleared so
    // that later calls skip it.
    if (m_infoBadgesView)
        m_infoBadgesView->teardown();
    m_infoBadgesView = nullptr;
    if (m_overviewHandler) {
        m_overviewHandler->teardownAndReturnToDocumentManager();
        // Clearing the pointer tells the destructor that the handler has already been returned.
        m_overviewHandler.reset();
    }
    // Buttons not yet created, or already gone, read as null here; the own-person button, for one,
    // is made only when that person is known. deleteLater matters because teardown can be reached
    // from a button's own click, whose code would still be running on the deleted object.
    for (ButtonBarButton *button : {m_logoutButton.data(), m_searchPaneButton.data(), m_showOwnPersonButton.data(),
                                    m_accountInformationButton.data(), m_resetAllRejectedInformationButton.data()})
        if (button)
            button->deleteLater();
    // The base class comes last here, unlike in the hooks above, so the pane's own parts are
    // released while the base is still intact.
    FamilySearchBasePane::teardown();
}

void FamilySearchOverviewHandlerPane::layoutMarginsChanged()
{
    FamilySearchBasePane::layoutMarginsChanged();
    // Margins can change before the content has been created, so the container may still be
    // missing.
    if (m_container && m_container->layout())
        m_container->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

void FamilySearchOverviewHandlerPane::populateBottomButtonBar(ButtonBar *bar)
{
    if (!bar)
        return;
    QPointer<FamilySearchOverviewHandlerPane> self(this);
    auto make = [&](QPointer<ButtonBarButton> &button, const char *image, const char *label, const char *name,
                    std::function<void(QWidget *)> action) {
        // The bar can be filled repeatedly. A living button is reused, and one that has been
        // deleted reads as null and is made again.
        if (!button) {
            // The inner lambda copies self and action, because make's parameter is gone by the
            // time of a click. The actions passed in below capture a bare this, which the test of
            // self protects.
            button = PaneBarButtons::makeButton(QLatin1String(image), text(label), QString(),
                                                [self, action](QWidget *sender) {
                                                    if (self)
                                                        action(sender);
                                                },
                                                ButtonBarButton::EdgeInsets());
            button->setObjectName(QLatin1String(name));
        }
    };
    make(m_logoutButton, "LogoutButton", "_FamilySearchOverviewHandlerPane_LogoutButton", "logoutButton",
         [this](QWidget *) { logout(); });
    make(m_searchPaneButton, "LookingGlassButton", "_FamilySearchOverviewHandlerPane_SearchButton", "searchPaneButton",
         [this](QWidget *) { openSearchPane(); });
    make(m_accountInformationButton, "UserProfileButton", "_FamilySearchOverviewHandlerPane_AccountInformationButton",
         "accountInformationButton", [this](QWidget *sender) { accountInformation(sender); });
    make(m_resetAllRejectedInformationButton, "FamilySearchDiscardButton",
         "_FamilySearchOverviewHandlerPane_ResetRejectedInformationButton", "resetAllRejectedInformationButton",
         [this](QWidget *) { resetRejectedInformation(); });
    bar->addView(m_logoutButton, true, ButtonBar::Right);
    bar->addView(m_searchPaneButton, true, ButtonBar::Center);
    // What is not in this program yet stays visible but disabled.
    m_searchPaneButton->setEnabled(FunctionPaneClassRegistry::classNamed(PersonSearchPaneName) != nullptr);
    // Checked anew at each filling of the bar. While the ID is empty the own-person button is left
    // out, and it appears only at the next filling after the ID is known.
    const bool hasOwnPerson = m_overviewHandler && !m_overviewHandler->ownFamilySearchPersonIDInFamilySearchFamilyTree().isEmpty();
    if (hasOwnPerson) {
        make(m_showOwnPersonButton, "PersonButton", "_FamilySearchOverviewHandlerPane_ShowOwnPersonButton",
             "showOwnPersonButton", [this](QWidget *) { showOwnPerson(); });
        m_showOwnPersonButton->setEnabled(SheetRegistryHelper::isRegistered(SectionedViewSheetName));
        bar->addView(m_showOwnPersonButton, true, ButtonBar::Left);
    }
    bar->addView(m_accountInformationButton, true, ButtonBar::Left);
    bar->addView(m_resetAllRejectedInformationButton, true, ButtonBar::Right);
    // Needed after the buttons are made: the same call made when the pane was added does nothing
    // if the reset button did not exist yet.
    updateResetAllRejectedInformationButton();
}

void FamilySearchOverviewHandlerPane::updateResetAllRejectedInformationButton()
{
    if (m_resetAllRejectedInformationButton)
        m_resetAllRejectedInformationButton->setEnabled(m_overviewHandler
                                                        && m_overviewHandler->canResetAnyRejectedInformation());
}

void FamilySearchOverviewHandlerPane::switchToLoginPane()
{
    PathPaneContainerController *controller = pathPaneContainerController();
    // This local pointer keeps the description alive even if the rebuild destroys the pane.
    FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Both the delayed check and the login callback can lead here. The flag stops a second switch
    // from starting inside a running rebuild.
    if (m_switching || !controller || !description)
        return;
    m_switching = true;
    QPointer<FamilySearchOverviewHandlerPane> self(this);
    // The name is changed in the existing description before the rebuild, so the login pane takes
    // this pane's place in the path instead of being appended after it.
    description->setFunctionPaneName(QStringLiteral("FamilySearchLoginHandlerPane"));
    controller->rebuildPanes();
    // The rebuild may have deleted this pane, so the member is touched only if self is still set.
    if (self)
        self->m_switching = false;
}

void FamilySearchOverviewHandlerPane::logout()
{
    // Does not switch panes itself. That follows from the login-change callback once the manager
    // has no valid token.
    if (m_overviewHandler)
        m_overviewHandler->logout();
}

void FamilySearchOverviewHandlerPane::appendPaneNamed(const QString &paneName)
{
    PathPaneContainerController *controller = pathPaneContainerController();
    if (paneName.isEmpty() || !controller)
        return;
    // A name without a class gets a placeholder pane registered under it, so the append below
    // finds a class. The registration stays, and classNamed succeeds for that name from then on.
    if (!FunctionPaneClassRegistry::classNamed(paneName))
        registerFunctionPane<UnavailableFunctionPane>(paneName);
    controller->appendFunctionPaneWithFunctionPaneDescription(
        FunctionPaneDescription::create(paneName, managedObjectContext()));
}

void FamilySearchOverviewHandlerPane::openSearchPane()
{
    // Tested before appendPaneNamed, which would otherwise register a placeholder. The search
    // button would then count as available at the next filling of the bar.
    if (FunctionPaneClassRegistry::classNamed(PersonSearchPaneName))
        appendPaneNamed(PersonSearchPaneName);
}

void FamilySearchOverviewHandlerPane::showOwnPerson()
{
    // The button state dates from the last filling of the bar, so both conditions are tested again
    // at the click.
    if (!m_overviewHandler || !SheetRegistryHelper::isRegistered(SectionedViewSheetName))
        return;
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // A local person, if there is one, travels as the sheet's object. Otherwise the object list
    // stays empty and the ID argument has to identify the person.
    if (Person *person = m_overviewHandler->ownLocalPersonWithFamilySearchIDIfPresent())
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"),
                             m_overviewHandler->ownFamilySearchPersonIDInFamilySearchFamilyTreeOrNullIfLocalPersonForFamilySearchIDFound());
    request.arguments.insert(QStringLiteral("size"),
                             WindowAdditions::sizeForSheetWithXSpacing(windowForSheets(), 50, 200, QSize(1000, 750)));
    SheetRegistryHelper::openSheet(SectionedViewSheetName, request, windowForSheets());
}

void FamilySearchOverviewHandlerPane::accountInformation(QWidget *sender)
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    if (!manager || !sender)
        return;
    // A true result ends the click here, so pressing the button to dismiss the widget does not
    // open it again at once.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto widget = std::make_shared<FamilySearchDisplayAgentWidget>(manager->currentFamilySearchUser().treeUserIDOrUserID(),
                                                                   manager);
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void FamilySearchOverviewHandlerPane::resetRejectedInformation()
{
    if (m_overviewHandler)
        m_overviewHandler->resetAllRejectedInformation();
}

void FamilySearchOverviewHandlerPane::familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager)
{
    FamilySearchBasePane::familySearchDocumentManagerDidChangeLoginInformation(manager);
    // A change that leaves a valid token, such as a completed login, keeps this pane in place. A
    // null manager is ignored.
    if (manager && !manager->hasValidAccessToken())
        switchToLoginPane();
}

void FamilySearchOverviewHandlerPane::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    // Called for busy and idle states alike, so the content returns as soon as the handler is no
    // longer busy. A null handler also shows the content.
    if (handler && handler->isBusy())
        displayProgressViewWithMessage(L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    else
        displayContainerViewForContentAsFrontView();
}

void FamilySearchOverviewHandlerPane::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error,
                                                                           bool)
{
    // The flag for critical errors is not used, so all errors are shown the same way and the pane
    // stays open.
    FamilySearchStandardAnswers::showError(windowForSheets(), error);
}

void FamilySearchOverviewHandlerPane::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    // The completion handler is passed on, so the user's choice reaches its receiver without
    // coming back through this pane.
    FamilySearchStandardAnswers::askQuestion(windowForSheets(), question, std::move(completionHandler));
}

void FamilySearchOverviewHandlerPane::familySearchOverviewHandlerWantsToPresentBatchDownloadForFamilySearchID(
    FamilySearchOverviewHandler *, const QString &familySearchID)
{
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    // The request carries no person objects, only the ID at which the download is to begin.
    request.arguments.insert(QStringLiteral("startPersonFamilySearchID"), familySearchID);
    SheetRegistryHelper::openSheet(BatchDownloadSheetName, request, windowForSheets());
}

void FamilySearchOverviewHandlerPane::familySearchOverviewHandlerDidUpdateCanResetAllRejectedInformation(
    FamilySearchOverviewHandler *)
{
    // Between fillings of the bar, this callback keeps the button in step with the handler, for
    // instance after a reset has left nothing more to reset.
    updateResetAllRejectedInformationButton();
}

void FamilySearchOverviewHandlerPane::infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *,
                                                                                  const InfoBadgeDescription &,
                                                                                  const QString &guiActionIdentifier,
                                                                                  InfoBadgeView *)
{
    // DisplayMatches, for example, appends FamilySearchLocalPersonMatchesListPane. An unknown
    // identifier gives an empty name, which appendPaneNamed ignores, so the click has no effect.
    appendPaneNamed(paneNameForBadgeAction(guiActionIdentifier));
}

ALR_REGISTER_FUNCTION_PANE(FamilySearchOverviewHandlerPane)
