#pragma once

#include "panes/BaseSheet.h"
#include "panes/ProgressWindow.h"

#include "platform/Error.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class WebSiteExportController;

// The base of the sheets that publish the web site of the editor: it exports the site into a
// private temporary folder ("WebSiteExport-…/Data" inside the program's own temporary folder,
// readable by the user only) with a progress window, and removes that folder when the
// publishing ends in any way and when the sheet closes.
class BaseWebSiteExportPublishSheet : public BaseSheet
{
    Q_OBJECT
public:
    using ExportCompletion = std::function<void(const QString &folder, const Error &error, const QStringList &persons)>;

    explicit BaseWebSiteExportPublishSheet(WebSiteExportController *controller, QObject *parent = nullptr);
    ~BaseWebSiteExportPublishSheet() override;

    WebSiteExportController *webSiteExportController() const { return m_webSiteExportController; }
    ProgressWindow *progressWindow() const { return m_progressWindow.get(); }

    // The folder of the running export, or empty.
    QString urlToTempExportFolder() const;
    void deleteExportedWebsiteFolder();
    // Makes a new export folder (removing an earlier one) and exports the site into it for
    // mode 1 (web server) or 2 (local viewing); the completion gets the folder, the error and
    // the persons written.
    void exportWebsiteWithMode(int mode, ExportCompletion completion);

    virtual void openProgressWindow();
    virtual void closeProgressWindow();

    // Shows an alert on the sheet's window with the buttons in order; the first is the default
    // unless defaultButton names another. The completion gets the index of the button clicked
    // (-1 when the alert ended otherwise).
    void showAlert(const QString &message, const QString &informative, const QStringList &buttons,
                   std::function<void(int button)> completion = {}, int defaultButton = 0);
    // An alert made from an error: its description, and its recovery suggestion below.
    void showAlertWithError(const Error &error, std::function<void()> dismissed = {});
    // The window of the sheet, or the window it was opened on.
    QWidget *windowForAlerts() const;

    void teardown() override;

protected:
    void sheetWillClose() override;
    // The bottom bar of the publish sheets: buttons at the right, the last one the default.
    QList<QPushButton *> setBottomBarButtons(const QStringList &titles);

    std::unique_ptr<ProgressWindow> m_progressWindow;

private:
    QPointer<WebSiteExportController> m_webSiteExportController;
    std::unique_ptr<QTemporaryDir> m_exportFolder;
    bool m_tornDownBase = false;
};
