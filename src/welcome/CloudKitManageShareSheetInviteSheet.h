#pragma once

#include "panes/BaseSheet.h"

#include <QPointer>

class CloudKitManageShareSheet;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Invites a person to a share by e-mail address (type 0) or phone number (type 1): looks the
// person up, adds them with read and write permission and then offers to send the
// invitation. Invite is enabled from six characters on; a failed lookup keeps the text.
class CloudKitManageShareSheetInviteSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit CloudKitManageShareSheetInviteSheet(CloudKitManageShareSheet *shareSheet, QObject *parent = nullptr);

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(440, 170); }

    QComboBox *invitationInfoTypePopUp() const { return m_typePopup; }
    QLineEdit *invitationInfoTextField() const { return m_textField; }
    QPushButton *inviteButton() const { return m_inviteButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QProgressBar *spinningProgressIndicator() const { return m_spinner; }

    void updateButtons();
    void invite();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    void setFormEnabled(bool enabled);
    QPointer<CloudKitManageShareSheet> m_shareSheet;
    QComboBox *m_typePopup = nullptr;
    QLineEdit *m_textField = nullptr;
    QPushButton *m_inviteButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QProgressBar *m_spinner = nullptr;
};
