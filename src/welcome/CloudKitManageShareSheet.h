#pragma once

#include "core/cloud/CloudProvider.h"
#include "panes/BaseSheet.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class CloudKitManageShareController;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The share of one synchronised database: one content view per state of its share controller
// (busy, enable, too large, invitations without participants, public link without
// participants, participants), and in the bottom bar Done, Disable Sharing and the public
// link settings. Sending the link goes through an e-mail message or the clipboard.
class CloudKitManageShareSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit CloudKitManageShareSheet(const QUrl &coreDataPackageControllerURL, QObject *parent = nullptr);
    ~CloudKitManageShareSheet() override;
    void teardown() override;

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(650, 620); }
    QSize maxSheetSize() const override { return QSize(2000, 2000); }

    CloudKitManageShareController *cloudKitManageShareController() const { return m_controller.get(); }
    QWidget *currentContentView() const { return m_current; }
    // The content view shown for a state, or null (created on first use).
    QWidget *contentViewForState(int state);
    QPushButton *doneButtonInBottomBar() const { return m_doneButton; }
    QPushButton *disableButtonInBottomBar() const { return m_disableButton; }
    QPushButton *publicLinkButtonInBottomBar() const { return m_publicLinkButton; }
    QListWidget *participantsContentTableView() const { return m_participantsTable; }
    QWidget *participantsContentViewSendPublicLinkView() const { return m_sendPublicLinkStrip; }
    QWidget *participantsContentViewInviteView() const { return m_inviteStrip; }
    QLineEdit *noParticipantsPublicLinkLinkTextField() const { return m_linkField; }
    QLabel *busyProgressLabel() const { return m_busyLabel; }

    void update();
    void updateParticipantsView();

    void enable();
    void disable();
    void inviteParticipant();
    void usePublicLink();
    void managePublicLink();
    void displayShareLimits();
    void sendPublicLink();
    void sendInvitationToParticipant(const CloudShareParticipant &participant);
    // The mail address the e-mail client is opened with (tests).
    static QUrl mailURLForRecipient(const QString &recipient, const QString &subject, const QString &body);
    void sendURLFromShareToParticipantByMail(const CloudShareParticipant *participant);
    void copyLinkToClipboard();
    // The last mail address handed to the desktop (tests).
    QUrl lastMailURL() const { return m_lastMailURL; }

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    QWidget *makeBusyView();
    QWidget *makeMessageView(const QString &messageKey, const QString &buttonKey, void (CloudKitManageShareSheet::*action)(),
                             const QString &secondButtonKey = QString(),
                             void (CloudKitManageShareSheet::*secondAction)() = nullptr);
    QWidget *makePublicLinkView();
    QWidget *makeParticipantsView();
    QWidget *contentWindow() const;

    std::unique_ptr<CloudKitManageShareController> m_controller;
    QPointer<QWidget> m_area;
    QPointer<QWidget> m_current;
    std::map<int, QPointer<QWidget>> m_views;
    QPushButton *m_doneButton = nullptr;
    QPushButton *m_disableButton = nullptr;
    QPushButton *m_publicLinkButton = nullptr;
    QListWidget *m_participantsTable = nullptr;
    QWidget *m_sendPublicLinkStrip = nullptr;
    QWidget *m_inviteStrip = nullptr;
    QLineEdit *m_linkField = nullptr;
    QLabel *m_busyLabel = nullptr;
    QProgressBar *m_busyIndicator = nullptr;
    QUrl m_lastMailURL;
    bool m_tornDown = false;
};
