#pragma once

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarPopUpButton.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/CustomSaveSheetController.h"
#include "platform/Error.h"

#include <QPointer>
#include <QSlider>

#include <functional>
#include <memory>

class BaseConfiguration;
class CoreDataPackageController;
class DocumentPrinting;
class QAction;
class QMenu;
class QSlider;
class ReportBuilderItemsContainer;
class ReportNodesContainer;
class ReportView;
class ShareService;
struct ReportPageFormat;

// The base of every pane that shows a built report: the bottom bar's zoom slider, the save-as
// pop-up (PDF, plain text, RTF, CSV, stored report), the share pop-up with printing, and
// printing from the document's Print command. It reaches the report only through its report
// view and the few answers below that subclasses give.
class BaseReportFunctionPaneController : public BaseFunctionPaneController,
                                         public ButtonBarPopUpButtonDelegateProtocol,
                                         public CustomSaveSheetControllerDelegate
{
    Q_OBJECT
public:
    using PDFCompletion =
        std::function<void(const QByteArray &data, const QString &proposedFileName, const Error &)>;
    // How exports choose a file: the completion gets the chosen path, or an empty one when the
    // user cancelled. The default is the program's save panel (tests replace it).
    using SavePanelRunner = std::function<void(QWidget *window, const QString &proposedName,
                                               const QString &extension,
                                               const std::function<void(const QString &)> &done)>;

    explicit BaseReportFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseReportFunctionPaneController() override;

    static int paneUnderCategoryBarLayoutMode() { return 1; }
    static void setSavePanelRunner(SavePanelRunner runner);

    // What subclasses answer.
    virtual ReportView *reportView() const { return nullptr; }
    virtual std::shared_ptr<ReportBuilderItemsContainer> itemsContainerToUseForCSVExport() const
    {
        return nullptr;
    }
    virtual BaseConfiguration *stylerConfigurationToUseForCSVExport() const { return nullptr; }
    virtual QString builderClassNameToUseForTextExport() const { return {}; }
    virtual QList<BaseConfiguration *> configurationsToUseForTextExport() const { return {}; }
    virtual bool canEnterEditMode() const { return false; }
    virtual bool supportsSaveAsReport() const { return false; }
    virtual bool supportsSave() const { return true; }
    virtual bool supportsShare() const { return true; }
    virtual bool supportsCSVExport() const { return false; }
    virtual bool supportsExportAsPlainText() const { return false; }
    double minimumZoomFactor() const { return 0.5; }
    double maximumZoomFactor() const { return 6.0; }

    bool nodesContainerHasContent() const;
    // Whether the report shown is the whole report (not yet while only the first rows of a
    // long list are shown): what is saved, shared or printed is the whole report.
    virtual bool showsWholeReport() const { return true; }
    bool forceDisableBottomBarButtons() const { return m_forceDisableBottomBarButtons; }
    void setForceDisableBottomBarButtons(bool disable) { m_forceDisableBottomBarButtons = disable; }

    // The bar.
    void populateBottomButtonBar(ButtonBar *bar) override;
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    QList<QAction *> menuItemsForSharingReport(QObject *parent);
    virtual void updateBottomBarButtons();
    void updateZoomSlider();
    void zoomSliderChanged(int sliderValue);
    QSlider *zoomSlider() const { return m_zoomSlider; }
    ButtonBarPopUpButton *saveAsPopupButton() const { return m_saveAsPopupButton; }
    ButtonBarPopUpButton *sharePopupButton() const { return m_sharePopupButton; }
    // The slider works in hundredths of the zoom factor.
    static constexpr int ZoomSliderScale = 100;

    // Exports.
    void saveAsPDF();
    void saveAsPlainText() { saveAsTextWithTextOutputMode(0); }
    void saveAsRTFText() { saveAsTextWithTextOutputMode(1); }
    void saveAsTextWithTextOutputMode(int mode);
    void saveAsCSV();
    // The CSV options sheet while it is open.
    ConfigurationView *csvOptionsView() const { return m_csvOptionsView; }
    void saveAsReport();
    void saveChanges(CustomSaveSheetController *sheet) override;
    void createPDFDataFromReportNodesContainer(const ReportNodesContainer *container,
                                               const PDFCompletion &completion);
    // The name a file of the report is proposed under: the pane's title cleaned of path
    // separators, control characters and leading dots, with the extension added unless the
    // name already ends in it.
    static QString proposedFileNameForTitle(const QString &title, const QString &extension);
    QString displayName() const;

    // Passes a PDF of the report on through the service.
    void performSharingService(const std::shared_ptr<ShareService> &service);

    // Printing.
    bool handlesPrintingWithoutDocument() const override { return true; }
    bool printNowWithoutDocument() override;
    // Prints the container's pages after the print panel.
    void printReportNodesContainer(const ReportNodesContainer *container);

    // The document's services this pane uses.
    DocumentPrinting *documentPrinting() const;
    ReportPageFormat documentPageFormat() const;
    CoreDataPackageController *coreDataPackageController() const;
    QWidget *windowForSheets() const;
    // Shows a core error on the pane's window.
    virtual void presentError(const Error &error);

    void teardown() override;

protected:
    // Makes the content view every report pane uses: a column container over the whole pane.
    bool createContainerContentView();
    void setProgressIndicatorVisible(bool visible, bool withDelay = false);
    // Writes data to the chosen file (atomically); a failure is presented.
    void writeDataAfterSavePanel(const QByteArray &data, const QString &proposedName,
                                 const QString &extension);

private:
    bool m_forceDisableBottomBarButtons = false;
    QPointer<QSlider> m_zoomSlider;
    QPointer<ButtonBarPopUpButton> m_saveAsPopupButton;
    QPointer<ButtonBarPopUpButton> m_sharePopupButton;
    std::unique_ptr<CustomSaveSheetController> m_saveSheet;
    QPointer<ConfigurationView> m_csvOptionsView;
    bool m_reportTornDown = false;
};

// The base of the columns of report panes.
class BaseReportFunctionPaneControllerSubViewController
    : public BaseFunctionPaneContainerSubViewController
{
    Q_OBJECT
public:
    using BaseFunctionPaneContainerSubViewController::BaseFunctionPaneContainerSubViewController;
    virtual ReportView *reportView() const { return nullptr; }
    int backgroundMode() const override { return 0; }
    bool showHeaderTab() const override { return false; }
};

// The base of the report editor panes: the content is a column container made in code.
class BaseReportEditorFunctionPaneController : public BaseReportFunctionPaneController
{
    Q_OBJECT
public:
    using BaseReportFunctionPaneController::BaseReportFunctionPaneController;

protected:
    bool manuallyCreateContentView() override;
};
