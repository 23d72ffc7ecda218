#pragma once

#include "core/cloud/CloudProvider.h"

#include <QPointer>
#include <QWidget>

class CloudKitManageShareController;
class CloudKitManageShareSheet;
class QComboBox;
class QLabel;
class QToolButton;

// One participant of a share: picture, name (bold for the user), acceptance status, the
// permission pop-up (item data: 2 read only, 3 read and write) and a menu to resend the
// invitation or remove the participant.
class CloudKitManageShareSheetTableViewCellView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 48;

    CloudKitManageShareSheetTableViewCellView(const CloudShareParticipant &participant,
                                              CloudKitManageShareController *controller, CloudKitManageShareSheet *sheet,
                                              QWidget *parent = nullptr);

    const CloudShareParticipant &participant() const { return m_participant; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QComboBox *readWritePermissionPopupButton() const { return m_permissionPopup; }
    QToolButton *participantOptionsButton() const { return m_optionsButton; }

    // The name to show: the name, else the e-mail address, else the phone number, else the
    // no-name text.
    static QString displayNameForParticipant(const CloudShareParticipant &participant);

    void permissionButtonDidChange();
    void removeParticipant();
    void resendInvitation();

private:
    CloudShareParticipant m_participant;
    CloudKitManageShareController *m_controller;
    QPointer<CloudKitManageShareSheet> m_sheet;
    QLabel *m_imageLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QComboBox *m_permissionPopup = nullptr;
    QToolButton *m_optionsButton = nullptr;
};
