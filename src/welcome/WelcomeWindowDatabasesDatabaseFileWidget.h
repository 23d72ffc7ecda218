#pragma once

#include "core/database/DatabasesManagerDatabaseInfo.h"
#include "corewidgets/AvailableDatabasesItemView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/Error.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>

// The information popover of a database on this computer: name, person and family counts and
// size from the package's metadata, the favourite mark and the label (written straight into the
// package's metadata), and buttons to open, rename and delete it. With the Control key held
// when it opens, the delete button reveals the package in the file manager instead.
// Its top area follows where the database lives (on this computer only, in the synchronised
// folder, synchronised with the cloud service, or gone from the service) and offers the
// requests that fit; while one runs it shows a progress indicator instead.
class WelcomeWindowDatabasesDatabaseFileWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    struct Label
    {
        int number;  // 0: no label
        QString key; // title key, core table "CoreStartupWindow"
        QColor color;
    };
    // The labels a database can carry, "no label" first.
    static const QList<Label> &allLabels();
    // The label number of a stored colour; -1 for a colour that is not one of the labels.
    static int labelNumberForColor(const QColor &color);

    explicit WelcomeWindowDatabasesDatabaseFileWidget(AvailableDatabasesItemView *fileView);
    ~WelcomeWindowDatabasesDatabaseFileWidget() override;

    QString nibName() const override
    {
        return QStringLiteral("WelcomeWindowDatabasesDatabaseFileWidget");
    }
    void teardown() override;

    AvailableDatabasesItemView *fileView() const { return m_fileView; }
    const DatabasesManagerDatabaseInfo &databaseInfo() const { return m_databaseInfo; }

    // Actions of the buttons.
    void open();
    void rename();
    void deleteDatabase();
    void revealInFinder();
    // Opens the database's backup settings on the popover's window (the popover closes).
    void backupConfiguration();
    void labelPopupButtonChanged();
    void markedAsFavoriteChanged();
    // Cloud actions of the top area.
    void enableCloudKit();
    void moveToiCloud();
    void deleteOnCloudKitButKeepLocalCopy();
    void moveFromiCloud();
    void detachFromCloudKit();

    // The top view on show: localTreeView, oniCloudView, onCloudKitTreeView or
    // goneOnCloudKitTreeView (its object name); empty while the top progress shows.
    QWidget *currentTopView() const { return m_currentTopView; }
    bool isShowingTopViewProgress() const;

    bool deleteButtonRevealsInFinder() const { return m_deleteRevealsInFinder; }

    QLabel *personsCountLabel() const { return m_personsCount; }
    QLabel *familiesCountLabel() const { return m_familiesCount; }
    QLabel *sizeLabel() const { return m_size; }
    QCheckBox *markedAsFavoriteCheckBox() const { return m_favorite; }
    QComboBox *labelPopupButton() const { return m_labelPopup; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *backupConfigurationButton() const { return m_backupConfigurationButton; }

    QPushButton *openButton() const { return m_openButton; }
    QPushButton *renameButton() const { return m_renameButton; }
    QPushButton *enableCloudKitButton() const { return m_enableCloudButton; }
    QLabel *cloudKitNotAvailableReasonLabel() const { return m_notAvailableReason; }
    QPushButton *moveToiCloudButton() const { return m_moveToiCloudButton; }
    QLabel *moveToiCloudDescription() const { return m_moveToiCloudDescription; }
    QPushButton *moveFromiCloudButton() const { return m_moveFromiCloudButton; }
    QLabel *iCloudStatus() const { return m_iCloudStatus; }
    QPushButton *disableCloudKitButton() const { return m_disableCloudButton; }
    QLabel *currentCloudKitSyncStateMessageTextField() const { return m_syncStateMessage; }
    QPushButton *detachCloudKitButton() const { return m_detachCloudButton; }

    // Opens the containing folder of a path in the file manager (it cannot select the item
    // everywhere). False when there is no path.
    static bool revealPathInFileManager(const QString &path);

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;

private:
    QWidget *buildTopViews(QWidget *content);
    QWidget *topViewForInfo() const;
    void databaseInfoChanged();
    void switchToTopViewIfNecessary(QWidget *view);
    void showProgressIndicatorInTopViewAndWaitForNewTopView();
    void updateICloudStatus();
    void updateCloudKitView();
    void readMetadataIntoControls();
    Error writeMetadataValue(const QString &key, const QVariant &value);

    QPointer<AvailableDatabasesItemView> m_fileView;
    DatabasesManagerDatabaseInfo m_databaseInfo;
    // The controls live in the content view, which the popover owns.
    QPointer<QLabel> m_personsCount;
    QPointer<QLabel> m_familiesCount;
    QPointer<QLabel> m_size;
    QPointer<QCheckBox> m_favorite;
    QPointer<QComboBox> m_labelPopup;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QPushButton> m_backupConfigurationButton;
    QPointer<QPushButton> m_renameButton;
    QPointer<QPushButton> m_openButton;
    QPointer<QPushButton> m_enableCloudButton;
    QPointer<QLabel> m_notAvailableReason;
    QPointer<QPushButton> m_moveToiCloudButton;
    QPointer<QLabel> m_moveToiCloudDescription;
    QPointer<QPushButton> m_moveFromiCloudButton;
    QPointer<QLabel> m_iCloudStatus;
    QPointer<QPushButton> m_disableCloudButton;
    QPointer<QLabel> m_syncStateMessage;
    QPointer<QPushButton> m_detachCloudButton;
    QPointer<QWidget> m_topViewContainerView;
    QPointer<QWidget> m_topViewProgressIndicator;
    QPointer<QWidget> m_localTreeView;
    QPointer<QWidget> m_oniCloudView;
    QPointer<QWidget> m_onCloudKitTreeView;
    QPointer<QWidget> m_goneOnCloudKitTreeView;
    QPointer<QWidget> m_currentTopView;
    bool m_deleteRevealsInFinder = false;
    bool m_updatingControls = false;
};
