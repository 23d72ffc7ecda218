#pragma once

#include "publishing/BaseWebSiteExportPublishSheet.h"

#include "core/web/FTPUploadController.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class CoreDataPackageController;
class WebSiteConfiguration;

// Uploads the web site to an FTP server, over TLS unless the user turns it off (a warning says
// what that means). The server, port, path and TLS choice are kept in the web site's
// configuration, the user name and password in the keychain for that server - never in the
// configuration or the user defaults. A certificate the system does not trust is shown with its
// fingerprint; accepting it trusts that certificate for that server from then on.
class FTPWebSiteExportPublishSheet : public BaseWebSiteExportPublishSheet, public FTPUploadControllerDelegateProtocol
{
    Q_OBJECT
public:
    static constexpr int ProgressRedrawMilliseconds = 1000;

    FTPWebSiteExportPublishSheet(WebSiteExportController *controller, CoreDataPackageController *packageController,
                                 QObject *parent = nullptr);
    ~FTPWebSiteExportPublishSheet() override;
    static void registerSheet();

    QString nibName() const override { return QStringLiteral("FTPWebSiteExportPublishSheet"); }
    QString titleForHeader() const override;
    QSize minSheetSize() const override { return QSize(0, 0); }

    void startUpload();
    void cancelUpload();
    void storeSettingsInWebsiteConfiguration();
    void close(QObject *sender = nullptr) override;
    void closeProgressWindow() override;
    void teardown() override;

    // "00:01:23" for 83 seconds.
    static QString durationText(double seconds);

    FTPUploadController *ftpUploadController() const { return m_ftpUploadController.get(); }
    QLineEdit *userTextField() const { return m_userTextField; }
    QLineEdit *passwordSecureTextField() const { return m_passwordSecureTextField; }
    QLineEdit *serverTextField() const { return m_serverTextField; }
    QLineEdit *portTextField() const { return m_portTextField; }
    QLineEdit *pathTextField() const { return m_pathTextField; }
    QCheckBox *useTLSCheckBox() const { return m_useTLSCheckBox; }
    QLabel *tlsWarningLabel() const { return m_tlsWarningLabel; }
    QPushButton *uploadButton() const { return m_uploadButton; }
    QPushButton *closeButton() const { return m_closeButton; }

    // FTPUploadControllerDelegateProtocol
    void uploadedBytes(quint64 sentBytes, quint64 totalBytes) override;
    void continueUploadForServerWithNotTrustedCertificate(const QString &server, const QString &fingerprint,
                                                          const QString &pinnedPublicKey, Answer answer) override;
    void resumeUploadAfterError(const Error &error, Answer answer) override;
    void uploadFinishedIn(double seconds) override;
    void uploadCanceled() override;
    void uploadFailedWithError(const Error &error) override;

protected:
    bool loadNibNamed(const QString &name) override;
    void nibDidLoad() override;
    void sheetWillClose() override;

private:
    WebSiteConfiguration *configuration() const;
    void setControlsEnabled(bool enabled);
    void updateTLSWarning();

    QPointer<CoreDataPackageController> m_coreDataPackageController;
    std::unique_ptr<FTPUploadController> m_ftpUploadController;
    QPointer<QLineEdit> m_userTextField;
    QPointer<QLineEdit> m_passwordSecureTextField;
    QPointer<QLineEdit> m_serverTextField;
    QPointer<QLineEdit> m_portTextField;
    QPointer<QLineEdit> m_pathTextField;
    QPointer<QCheckBox> m_useTLSCheckBox;
    QPointer<QLabel> m_tlsWarningLabel;
    QPointer<QPushButton> m_uploadButton;
    QPointer<QPushButton> m_closeButton;
    bool m_isCurrentlyUpdatingProgress = false;
    QElapsedTimer m_progressLastUpdateDate;
    QString m_uploadedServerText;
    bool m_tornDownFTP = false;
};
