#pragma once

#include "core/familysearch/FamilySearchLoginHandler.h"
#include "familysearch/FamilySearchBasePane.h"

#include <functional>
#include <memory>

class FamilySearchContinueInBrowserSheet;
class FamilySearchLogoView;
#include <QLabel>
#include <QPushButton>

// The entry to FamilySearch: signs the database in through the user's browser. While the
// service is not set up (no app key or addresses in the preferences) the button is disabled
// and the reason shown, with a button to the preferences. Once the database holds a valid
// token the pane turns into the overview in the same path entry, without a history step.
class FamilySearchLoginHandlerPane : public FamilySearchBasePane, public FamilySearchLoginHandlerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchLoginHandlerPane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchLoginHandlerPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    int pathPaneBackgroundMode() const override { return 11; }
    bool topBarBackgroundIsVisible() const override { return false; }

    // Opens Preferences → FamilySearch (set by the application; without it the button is off).
    static void setPreferencesPresenter(std::function<void()> presenter);

    FamilySearchLoginHandler *familySearchLoginHandler() const { return m_familySearchLoginHandler; }
    QLabel *cannotLoginReasonLabel() const { return m_cannotLoginReasonLabel; }
    QPushButton *loginButton() const { return m_loginButton; }
    QPushButton *createAccountButton() const { return m_createAccountButton; }
    QPushButton *preferencesButton() const { return m_preferencesButton; }
    FamilySearchContinueInBrowserSheet *continueInBrowserSheet() const;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void teardown() override;

    void updateDisplayedView();
    void updateForCanLoginState();
    void loginOAuth();
    void createAccount();
    void openPreferences();
    void switchToOverviewPane();

    // FamilySearchLoginHandlerDelegate
    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchLoginHandlerDidLogin(FamilySearchLoginHandler *handler) override;
    void familySearchLoginHandlerDidChangeCanLoginState(FamilySearchLoginHandler *handler) override;
    void familySearchLoginHandlerDidEndBrowserSignIn(FamilySearchLoginHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;
    void familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *handler, const Question &question,
                                                       std::function<void(int answer)> completionHandler) override;

protected:
    QWidget *createContainerViewForContent() override;

private:
    QPointer<FamilySearchLoginHandler> m_familySearchLoginHandler;
    FamilySearchLogoView *m_logoImageView = nullptr;
    QPointer<QLabel> m_cannotLoginReasonLabel;
    QPointer<QPushButton> m_loginButton;
    QPointer<QPushButton> m_createAccountButton;
    QPointer<QPushButton> m_preferencesButton;
    std::weak_ptr<FamilySearchContinueInBrowserSheet> m_browserSheet;
    bool m_switching = false;
};
