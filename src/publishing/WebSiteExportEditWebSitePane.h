#pragma once

#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/web/WebSiteExportController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/ProgressWindow.h"

#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class SavedWebsite;
class WebSitePreviewView;
class WebSiteExportPane_InspectorSubViewController;
class WebSiteExportPane_PreviewSubViewController;

// The editor of one saved web site: the live preview on the left, the inspector (the site's
// settings and its themes) on the right, and the bar to publish (export to a folder; the web
// service, FTP and disc image follow with their own sheets), share the site as "Website.zip"
// and go back and forward in the preview. Leaving a changed site asks Save or Discard; saving
// the tree stores the site too.
class WebSiteExportEditWebSitePane : public BaseFunctionPaneController, public WebSiteExportControllerDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString PreviewColumnName = QStringLiteral("WebSiteExportPane_PreviewSubViewController");
    static inline const QString InspectorColumnName = QStringLiteral("WebSiteExportPane_InspectorSubViewController");
    static inline const QString SavedWebsiteKey = QStringLiteral("savedWebsite");
    // The title as edited in the pane, before it is stored with the site (the path shows it).
    static inline const QString EditedTitleKey = QStringLiteral("editedWebsiteTitle");
    static inline const QString LimitedPersonsQuestionIdentifier = QStringLiteral("LimitedPersonsForPreview");
    static inline const QString ShareArchiveName = QStringLiteral("Website.zip");
    // The sheets of the other ways to publish, made by the issue that builds them.
    static inline const QString ArborloreWebSheetName = QStringLiteral("ArborloreWebWebSiteExportPublishSheet");
    static inline const QString FTPSheetName = QStringLiteral("FTPWebSiteExportPublishSheet");
    static inline const QString BurnSheetName = QStringLiteral("BurnWebSiteExportPublishSheet");
    // The inspector is 319 wide until the user drags it (289-519).
    static constexpr int InspectorFixedWidth = 320;
    static constexpr int MinimumInspectorOffset = -200;
    static constexpr int MaximumInspectorOffset = 30;

    // How the export asks for its folder (tests replace it): the chosen path, empty when
    // cancelled. The default is the save panel.
    using FolderChooser = std::function<void(QWidget *window, const QString &proposedName,
                                             std::function<void(const QString &path)> done)>;
    static void setFolderChooser(FolderChooser chooser);
    // Where the share archives are made (tests point it elsewhere); empty: the private sharing
    // folder.
    static void setSharingFolderForTesting(const QString &folder);

    explicit WebSiteExportEditWebSitePane(const FunctionPaneDescriptionPtr &description);
    ~WebSiteExportEditWebSitePane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);

    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    int pathPaneBackgroundMode() const override { return 12; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(FunctionPaneDescriptionsContainer *container,
                                                                        std::function<void()> completionHandler) override;
    void teardown() override;

    WebSiteExportController *webSiteExportController() const { return m_webSiteExportController; }
    SavedWebsite *savedWebsite() const;
    WebSiteExportPane_PreviewSubViewController *previewSubViewController() const;
    WebSiteExportPane_InspectorSubViewController *inspectorSubViewController() const;
    WebSitePreviewView *previewView() const;
    bool isReadOnly() const;

    // The bar.
    ButtonBarPopUpButton *startExportPopupButton() const { return m_startExportPopupButton; }
    ButtonBarButton *shareButton() const { return m_shareButton; }
    ButtonBarButton *navigateBackButton() const { return m_navigateBackButton; }
    ButtonBarButton *navigateForwardButton() const { return m_navigateForwardButton; }
    QMenu *publishMenu() const { return m_publishMenu; }
    void updateBackAndForwardButtons();

    // Actions.
    void exportWebSiteToFolder();
    void exportWebSiteToFolderForExportMode(int mode);
    // 10: for local viewing, 11: for a web server, else cancelled.
    void continueExportWithAnswer(int answer);
    void exportIntoFolder(const QString &path, int mode);
    void share();
    void navigateBack();
    void navigateForward();
    void coreDataPackageControllerWillSave();
    ProgressWindow *progressWindow() const { return m_progressWindow.get(); }
    // The archive the last share made (empty before), and the folder it lies in.
    QString lastShareArchivePath() const { return m_lastShareArchivePath; }
    QMenu *shareServicesMenu() const { return m_shareServicesMenu; }

    void webSiteExportControllerLimitedPersonsForPreview(WebSiteExportController *controller) override;
    void webSiteExportControllerPreviewDidChange(WebSiteExportController *controller) override;

protected:
    bool manuallyCreateContentView() override;

private:
    void openPublishSheet(const QString &sheetName);
    void finishExport(const QString &path, int mode, const Error &error);
    void finishShare(const QString &siteFolder, const Error &error);
    void showShareServices(const QString &archivePath);
    void closeProgressWindow();
    QWidget *windowOfPane() const;

    QPointer<WebSiteExportController> m_webSiteExportController;
    QPointer<ButtonBarPopUpButton> m_startExportPopupButton;
    QPointer<ButtonBarButton> m_shareButton, m_navigateBackButton, m_navigateForwardButton;
    QPointer<QMenu> m_publishMenu;
    QPointer<QMenu> m_shareServicesMenu;
    std::unique_ptr<ProgressWindow> m_progressWindow;
    std::unique_ptr<QTemporaryDir> m_shareFolder;
    QString m_lastShareArchivePath;
    bool m_didSetUp = false;
    bool m_tornDown = false;
};
