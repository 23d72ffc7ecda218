#pragma once

#include "panes/BaseSheet.h"

#include <QPointer>

class CloudKitManageShareSheet;
class QComboBox;
class QProgressBar;

// Who may use a share's public link: nobody (invitations only), everyone for reading, or
// everyone for reading and writing. A change that takes the link from participants asks first.
class CloudKitManageShareSheetPublicLinkSheet : public BaseSheet
{
    Q_OBJECT
public:
    explicit CloudKitManageShareSheetPublicLinkSheet(CloudKitManageShareSheet *shareSheet, QObject *parent = nullptr);

    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(420, 160); }

    QComboBox *publicLinkPopup() const { return m_popup; }
    QProgressBar *progressIndicator() const { return m_progress; }

    void update();
    void publicLinkPopupChanged();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    void stateChanged(int state);
    void apply(int permission);
    QPointer<CloudKitManageShareSheet> m_shareSheet;
    QComboBox *m_popup = nullptr;
    QProgressBar *m_progress = nullptr;
};
