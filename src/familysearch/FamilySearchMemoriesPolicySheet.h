#pragma once

#include "familysearch/FamilySearchBaseSheet.h"
#include "familysearch/FamilySearchWebView.h"

#include <QCheckBox>
#include <QPushButton>

class ControlsSpinner;

// The service's content-submission agreement before a first upload of a memory: the page, a
// check box, Accept (only while the box is ticked) and Decline. Accept ends the sheet with
// Accepted, Decline or any other ending with Declined.
class FamilySearchMemoriesPolicySheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    enum Result { Accepted = 1, Declined = -1001 };

    explicit FamilySearchMemoriesPolicySheet(FamilySearchDocumentManager *manager, QObject *parent = nullptr);
    void teardown() override;

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(600, 460); }
    bool isResizable() const override { return true; }

    // The agreement's address: the setting, when it is an http or https address.
    static QUrl agreementURL();

    FamilySearchWebView *webView() const { return m_webView; }
    QCheckBox *checkboxButton() const { return m_checkboxButton; }
    QPushButton *acceptButton() const { return m_acceptButton; }
    QPushButton *declineButton() const { return m_declineButton; }

    void checkbox();
    void accept();
    void decline();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    QPointer<FamilySearchWebView> m_webView;
    QPointer<QCheckBox> m_checkboxButton;
    QPointer<QPushButton> m_acceptButton;
    QPointer<QPushButton> m_declineButton;
    QPointer<QWidget> m_progressIndicator;
};
