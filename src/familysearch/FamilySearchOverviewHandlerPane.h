/*
 * Puts the signed-in overview together from two sources of events: a handler, which reports state,
 * errors, questions and what can be reset, and a badges view, which reports clicks. The pane is
 * the delegate of both, so their events arrive in the overrides below. It alone owns the handler,
 * while the widgets are held through guarded pointers. Navigation goes by pane name: a badge
 * action is translated to a name, and a pane is pushed for that name.
 */
#pragma once

#include "core/familysearch/FamilySearchOverviewHandler.h"
#include "familysearch/FamilySearchBasePane.h"
#include "familysearch/InfoBadgesView.h"

#include <memory>

#include "controls/ButtonBarButton.h"
#include "familysearch/FamilySearchOverviewHandlerPaneHeaderView.h"
#include <QScrollArea>

// The signed-in FamilySearch entry: a header, a scrolling field of badges (what the background
// scans found; a click opens the list for it) and a bar with Sign Out, Search, Own Person,
// Account and Reset Rejected. Losing the sign-in turns it back into the sign-in pane in place.
class FamilySearchOverviewHandlerPane : public FamilySearchBasePane,
                                        public FamilySearchOverviewHandlerDelegate,
                                        public InfoBadgesViewDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchOverviewHandlerPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchOverviewHandlerPane() override;

    // Name and icon are static and work from the description alone, so both can be had without
    // creating a pane.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    int pathPaneBackgroundMode() const override { return 11; }
    // The pane a badge action leads to; empty for an action no pane answers.
    static QString paneNameForBadgeAction(const QString &guiActionIdentifier);

    // A borrowed pointer: the pane keeps ownership, so callers must neither delete it nor keep it
    // beyond the pane's life.
    FamilySearchOverviewHandler *overviewHandler() const { return m_overviewHandler.get(); }
    // The widget accessors read guarded pointers, so each returns null before its widget is set
    // and again once Qt has deleted it. Callers should check the result.
    FamilySearchOverviewHandlerPaneHeaderView *headerView() const { return m_headerView; }
    QScrollArea *infoBadgesScrollView() const { return m_infoBadgesScrollView; }
    InfoBadgesView *infoBadgesView() const { return m_infoBadgesView; }
    ButtonBarButton *logoutButton() const { return m_logoutButton; }
    ButtonBarButton *searchPaneButton() const { return m_searchPaneButton; }
    ButtonBarButton *showOwnPersonButton() const { return m_showOwnPersonButton; }
    ButtonBarButton *accountInformationButton() const { return m_accountInformationButton; }
    ButtonBarButton *resetAllRejectedInformationButton() const { return m_resetAllRejectedInformationButton; }

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;

    void switchToLoginPane();
    void updateResetAllRejectedInformationButton();
    void logout();
    void openSearchPane();
    void showOwnPerson();
    void accountInformation(QWidget *sender);
    void resetRejectedInformation();
    // Pushes the pane for the name (a stand-in that says "not available" when the program
    // has no such pane yet).
    void appendPaneNamed(const QString &paneName);

    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager) override;
    // The state, error and question callbacks are typed on the base handler, as in the other
    // FamilySearch delegates. The two callbacks named after the overview handler pass the derived
    // type, so they need no cast.
    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    // Nothing is returned here. The answer goes back as an int through completionHandler, which
    // allows it to be given after this call has ended.
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;
    void familySearchOverviewHandlerWantsToPresentBatchDownloadForFamilySearchID(FamilySearchOverviewHandler *handler,
                                                                                 const QString &familySearchID) override;
    void familySearchOverviewHandlerDidUpdateCanResetAllRejectedInformation(FamilySearchOverviewHandler *handler) override;
    // guiActionIdentifier is the same kind of string that paneNameForBadgeAction takes, and that
    // function may answer with an empty name.
    void infoBadgesViewDidSelectInfoBadgeDescription(InfoBadgesView *view, const InfoBadgeDescription &description,
                                                     const QString &guiActionIdentifier, InfoBadgeView *badgeView) override;

protected:
    QWidget *createContainerViewForContent() override;

private:
    // Sole owner of the handler. The header includes the full handler type, so the pointer can be
    // destroyed wherever this class is used.
    std::unique_ptr<FamilySearchOverviewHandler> m_overviewHandler;
    // QPointer becomes null by itself when Qt deletes the widget, for example together with its
    // parent. These members therefore never dangle, but they own nothing either.
    QPointer<FamilySearchOverviewHandlerPaneHeaderView> m_headerView;
    QPointer<QScrollArea> m_infoBadgesScrollView;
    QPointer<InfoBadgesView> m_infoBadgesView;
    QPointer<QWidget> m_container;
    QPointer<ButtonBarButton> m_logoutButton;
    QPointer<ButtonBarButton> m_searchPaneButton;
    QPointer<ButtonBarButton> m_showOwnPersonButton;
    QPointer<ButtonBarButton> m_accountInformationButton;
    QPointer<ButtonBarButton> m_resetAllRejectedInformationButton;
    bool m_switching = false;
};
