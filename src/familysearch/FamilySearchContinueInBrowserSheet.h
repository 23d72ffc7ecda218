#pragma once

#include "familysearch/FamilySearchBaseSheet.h"

#include "core/familysearch/FamilySearchLoginHandler.h"
#include <QPushButton>

// Shown while the sign-in page is open in the user's browser: says to continue there, and
// Cancel stops waiting (nothing else is shown). It closes by itself once the browser's answer
// arrived or the sign-in ended.
class FamilySearchContinueInBrowserSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    FamilySearchContinueInBrowserSheet(FamilySearchLoginHandler *loginHandler, FamilySearchDocumentManager *manager,
                                       QObject *parent = nullptr);

    QString titleForHeader() const override;
    QPushButton *cancelButton() const { return m_cancelButton; }
    void cancel();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    QPointer<FamilySearchLoginHandler> m_loginHandler;
    QPointer<QPushButton> m_cancelButton;
};
