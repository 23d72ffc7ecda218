#pragma once

#include "controls/ButtonBarPopUpButton.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/CustomSaveSheetController.h"

#include "platform/Error.h"

#include <QPointer>
#include <QSlider>

#include <functional>
#include <memory>
#include <optional>

class BaseConfiguration;
class ButtonBarButton;
class ChartCompositorObjectsContainer;
class ChartsBitmapCGContextViewerConfiguration;
class ChartsCoreAnimationViewer;
class ChartsPDFCGContextViewerConfiguration;
class DocumentPrinting;
class ShareService;
class SliderValueMapper;
class QMenu;
class QSlider;

// The base of every pane that shows a chart: the bottom bar's zoom and fit controls, the
// save-as and share pop-ups, and the exports (image files, PDF, printing, sharing, a stored
// chart). It knows the chart only through the viewer it shows (chartsView), whether there is
// anything to export, and a request that delivers a container for saving, editing or printing.
class BaseChartFunctionPaneController : public BaseFunctionPaneController,
                                        public ButtonBarPopUpButtonDelegateProtocol,
                                        public CustomSaveSheetControllerDelegate
{
    Q_OBJECT
public:
    using Container = std::shared_ptr<ChartCompositorObjectsContainer>;
    using ContainerHandler = std::function<void(Container container)>;
    // How exports hand over their results, and how their errors reach the user (tests replace
    // them): a save panel answering the chosen path (empty: cancelled), and an error alert.
    using SavePanelRunner = std::function<void(QWidget *window, const QString &proposedName,
                                               const QString &extension,
                                               std::function<void(const QString &path)> done)>;
    using OptionsSheetRunner =
        std::function<void(BaseChartFunctionPaneController *pane, BaseConfiguration *configuration,
                           const QStringList &buttons, std::function<void(qint64 button)> done)>;
    static void setSavePanelRunner(SavePanelRunner runner);
    static void setOptionsSheetRunner(OptionsSheetRunner runner);

    explicit BaseChartFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseChartFunctionPaneController() override;

    static int paneUnderCategoryBarLayoutMode() { return 1; }
    // What the pane's class offers.
    virtual bool supportsFocusOnRootObject() const { return false; }
    virtual bool supportsSaveAsChart() const { return false; }

    virtual ChartsCoreAnimationViewer *chartsView() const { return nullptr; }
    virtual ChartsCoreAnimationViewer *chartsCoreAnimationViewerToDisplayProgressWhileExporting() const
    {
        return nullptr;
    }
    virtual bool hasAnyMeaningfulContentInObjectsContainer() const { return true; }
    virtual void chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
        ContainerHandler handler);
    virtual void configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
        ChartCompositorObjectsContainer *container)
    {
        (void)container;
    }
    virtual void configureChartsBitmapCGContextViewerConfigurationBeforeDisplay(
        ChartsBitmapCGContextViewerConfiguration *configuration);
    virtual void configureChartsPDFCGContextViewerConfigurationBeforeDisplay(
        ChartsPDFCGContextViewerConfiguration *configuration);
    virtual void configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        ChartsPDFCGContextViewerConfiguration *configuration);
    virtual double minimumZoomFactor() const;
    virtual double maximumZoomFactor() const { return 5.0; }

    // Actions.
    void sizeToFit();
    void focusOnRootObject();
    void zoomSliderChanged();
    void saveAsImage();
    void saveAsPDF();
    void saveAsChart();
    void performSharingService(const std::shared_ptr<ShareService> &service);

    void populateBottomButtonBar(ButtonBar *bar) override;
    virtual void updateBottomBarButtons();
    void teardownBottomBar();
    void updateZoomSlider();
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    QList<QAction *> menuItemsForSharingChart(QMenu *menu);

    // Printing: the pane prints by itself (through an options sheet, drawing the chart on the
    // printer as into a PDF).
    bool handlesPrintingWithoutDocument() const override { return true; }
    bool printNowWithoutDocument() override;
    // The printing the pane prints with instead of the document's (tests; null: the document's).
    void setPrintingForTests(DocumentPrinting *printing);

    // CustomSaveSheetControllerDelegate
    void saveChanges(CustomSaveSheetController *sheet) override;

    void teardown() override;

    // Bar controls (null before the first population).
    ButtonBarButton *sizeToFitButton() const { return m_sizeToFitButton; }
    ButtonBarButton *focusOnRootObjectButton() const { return m_focusOnRootObjectButton; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    ButtonBarPopUpButton *saveAsPopupButton() const { return m_saveAsPopupButton; }
    ButtonBarPopUpButton *sharePopupButton() const { return m_sharePopupButton; }
    const SliderValueMapper *zoomSliderValueMapper() const { return m_zoomSliderValueMapper.get(); }

    // The name sheet of the stored chart being saved (null when none is open).
    CustomSaveSheetController *saveSheet() const { return m_saveSheet.get(); }
    // The error of the last export that failed (shown to the user as well).
    Error lastExportError() const { return m_lastExportError; }

protected:
    // The document or its database is read-only: nothing may be stored.
    bool isDatabaseReadOnly() const;
    bool forceDisableBottomBarButtons() const { return m_forceDisableBottomBarButtons; }
    void setForceDisableBottomBarButtons(bool on) { m_forceDisableBottomBarButtons = on; }
    // A configuration of the writer classes from the shared controller (store type, the class
    // name as usage identifier), holding one use.
    BaseConfiguration *writerConfiguration(const QString &className, int storeType) const;
    void presentExportError(const Error &error);
    QWidget *windowForSheets() const;
    void setExportProgressVisible(bool visible);
    // Shows the configuration in an options sheet; done gets the index of the button.
    void runOptionsSheet(BaseConfiguration *configuration, const QStringList &buttons,
                         std::function<void(qint64 button)> done);
    bool isTornDownChartPane() const { return m_chartPaneTornDown; }

private:
    // What a finished writer hands on: its files, the chart they were made of and their suffix.
    using GenerationHandler = std::function<void(const QList<QByteArray> &files, const Container &container,
                                                 const QString &suffix)>;
    // Requests the container and runs the writer of the configuration over it (giving the
    // configuration back); errors are shown, results go to done.
    void generateChart(BaseConfiguration *configuration, bool asPDF, bool paginateContainer,
                       GenerationHandler done);
    // Requests the container and prints it with the PDF writer's configuration (giving the
    // configuration back).
    void printChart(BaseConfiguration *configuration);
    // Shows the writer configuration's options sheet; on confirmation generates.
    bool exportThroughOptionsSheet(const QString &configurationClass, const char *confirmKey,
                                   const std::function<void(BaseConfiguration *)> &configure,
                                   bool paginateContainer, GenerationHandler done);
    void writeExportedFiles(const QList<QByteArray> &files, const QString &suffix,
                            const QString &title);

    bool m_forceDisableBottomBarButtons = false;
    QPointer<ButtonBarButton> m_sizeToFitButton;
    QPointer<ButtonBarButton> m_focusOnRootObjectButton;
    QPointer<QSlider> m_zoomSlider;
    QPointer<QWidget> m_zoomSliderHolder;
    std::unique_ptr<SliderValueMapper> m_zoomSliderValueMapper;
    QPointer<ButtonBarPopUpButton> m_saveAsPopupButton;
    QPointer<ButtonBarPopUpButton> m_sharePopupButton;
    QPointer<QMenu> m_menu;
    std::shared_ptr<CustomSaveSheetController> m_saveSheet;
    std::optional<double> m_pendingSliderValue;
    Error m_lastExportError;
    QPointer<QObject> m_printingOverride; // a DocumentPrinting
    bool m_chartPaneTornDown = false;
    bool m_updatingSlider = false;
};

Q_DECLARE_METATYPE(std::shared_ptr<ChartCompositorObjectsContainer>)
