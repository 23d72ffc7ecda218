/*
 * Declares the modal sheet that asks for consent to the ordinance policy. Its handler loads the
 * text and reports to the sheet as delegate, and the outcome is one of the two Result values, set
 * as the modal session result.
 */
#pragma once

#include "core/familysearch/FamilySearchOrdinancesPolicyHandler.h"
#include "familysearch/FamilySearchBaseSheet.h"

#include <QPushButton>

#include <memory>

#include "controls/ControlsSpinner.h"
#include "familysearch/FamilySearchWebView.h"

// The service's ordinance policy, shown before every reservation: Accept ends the sheet with
// Accepted, Decline (or closing it otherwise) with Declined. The policy is shown as the
// service's HTML without scripts, plug-ins or anything loaded from elsewhere.
class FamilySearchOrdinancesPolicySheet : public FamilySearchBaseSheet, public FamilySearchHandlerDelegate
{
    Q_OBJECT
public:
    // Callers compare the modal session result with these names; Declined is also the value before
    // any button is pressed.
    enum Result { Accepted = 1, Declined = -1001 };

    explicit FamilySearchOrdinancesPolicySheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    ~FamilySearchOrdinancesPolicySheet() override;
    void teardown() override;

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(560, 420); }
    bool isResizable() const override { return true; }

    // Null until the content has been created, without a document manager, and after teardown();
    // the sheet keeps ownership.
    FamilySearchOrdinancesPolicyHandler *ordinancesPolicyHandler() const { return m_handler.get(); }
    FamilySearchWebView *webView() const { return m_webView; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }
    QPushButton *acceptButton() const { return m_acceptButton; }
    QPushButton *declineButton() const { return m_declineButton; }

    // Both methods set their result first and then close the sheet. They are what the buttons
    // call, so calling them directly has the same effect as a click.
    void accept();
    void decline();

    void familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler) override;
    void familySearchHandlerDidEncounterError(FamilySearchBaseHandler *handler, const Error &error,
                                              bool isCriticalFinalErrorPreventingProceeding) override;

protected:
    // Besides building the widgets, this creates the handler and starts the loading.
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    // Owned here, but handed back through teardownAndReturnToDocumentManager() before it is
    // released, both in teardown() and in the destructor.
    std::unique_ptr<FamilySearchOrdinancesPolicyHandler> m_handler;
    // The widgets belong to the content and bar views; these pointers turn null when they are
    // destroyed, hence the checks before use.
    QPointer<FamilySearchWebView> m_webView;
    QPointer<ControlsSpinner> m_progressIndicator;
    QPointer<QPushButton> m_acceptButton;
    QPointer<QPushButton> m_declineButton;
};
