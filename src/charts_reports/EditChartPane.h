#pragma once

#include "charts_reports/BaseChartEditFunctionPaneController.h"
#include "charts_reports/EditChartPaneTopButtonBar.h"
#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationView.h"
#include "core/charts/ChartCompositorObjectsContainerChangesDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>

class ButtonBarButton;
class ButtonBarPopUpButton;
class ChartsCoreAnimationEditViewer;
class ConfigurationView;
class DocumentPrinting;
class EditChartPane_ChartEditView;
class ExternalViewWidget;
class SavedChart;

// The chart editor: a chart built by a chart pane (handed over serialized) or a stored chart,
// edited in the core's editing viewer with an inspector of the selection beside it, a top bar
// of editing buttons and the chart pane base's bottom bar with pagination, page setup and the
// background. Leaving asks whether to store a new or changed chart (Save, Discard or Cancel,
// which stays); saving the document stores a changed chart without asking. The pane is pushed
// onto the path above the pane that opened it and returns there with its finish button.
class EditChartPane : public BaseChartEditFunctionPaneController,
                      public ChartCompositorObjectsContainerChangesDelegate
{
    Q_OBJECT
public:
    static inline const QString ChartEditColumnName = QStringLiteral("EditChartPane_ChartEditView");
    static inline const QString InspectorColumnName = QStringLiteral("EditChartPane_InspectorView");
    static inline const QString InspectorSplitterIdentifier = SavedObjectEditorSupport::InspectorSplitterIdentifier;
    static constexpr int InspectorFixedWidth = 280;
    static constexpr int TopBarHeight = 40;
    static constexpr int PaginationPopoverWidth = 400;
    // Pictures larger than this are not read.
    static constexpr qint64 MaximumImageFileBytes = 20 * 1024 * 1024;

    // How the pane asks for a picture file (tests replace it): the chosen path, empty when
    // cancelled.
    using ImageFileChooser = std::function<void(QWidget *window, std::function<void(const QString &path)> done)>;
    static void setImageFileChooser(ImageFileChooser chooser);

    explicit EditChartPane(const FunctionPaneDescriptionPtr &description);
    ~EditChartPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);

    QStringList subViewControllerClassNames() const override;
    int pathPaneBackgroundMode() const override { return 12; }
    int topLayoutMargin() const override;
    int topBarHeight() const { return TopBarHeight; }
    void layoutMarginsChanged() override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    bool undoAndRedoAreCurrentlyForbidden() const override;
    ChartsCoreAnimationViewer *chartsView() const override;
    ChartsCoreAnimationViewer *chartsCoreAnimationViewerToDisplayProgressWhileExporting() const override;
    ChartsCoreAnimationEditViewer *chartsEditView() const;
    bool hasAnyMeaningfulContentInObjectsContainer() const override;
    void chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(ContainerHandler handler) override;
    void configureChartsPDFCGContextViewerConfigurationBeforeDisplay(
        ChartsPDFCGContextViewerConfiguration *configuration) override;
    bool hasObjectForPrinting() const override;
    QObject *objectForPrinting() const override;
    QList<QWidget *> additionalViewsForNavigationButtonBarLeftToStandardButtons() override;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler) override;

    // Columns and the inspector splitter.
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;

    // Bars.
    void populateBottomButtonBar(ButtonBar *bar) override;
    void populateTopButtonBar(ButtonBar *bar);
    void updateTopBarButtons();
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    QRect rectForTopBar() const;
    void layoutTopBar();

    // Actions.
    void undo();
    void redo();
    void remove();
    void sendObjectsToBack();
    void bringObjectsToFront();
    void addLine();
    void addText();
    void addImage();
    // Inserts the picture of the file (false when it is too large or not a PNG or JPEG).
    bool addImageFromFile(const QString &path);
    void performRealignmentMode(int mode);
    void performAlignMode(int mode);
    void editBackground();
    void openPageConfiguration(QWidget *sender);
    void openPageSetup();
    void closeEditChart();

    // Stored charts.
    void saveAsSavedChart();
    void coreDataPackageControllerWillSave();
    void printInfoChanged();
    void selectionDidChange();

    // ChartCompositorObjectsContainerChangesDelegate
    void chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container, int changeTypes,
                                                  const QList<BaseChartCompositorObject *> &objects) override;

    void teardown() override;

    // State and parts (for the columns and tests).
    std::shared_ptr<ChartCompositorObjectsContainer> chartCompositorObjectsContainer() const { return m_container; }
    bool chartHasBeenChangedAfterSave() const { return m_support.hasChangesAfterSave(); }
    bool isReadOnly() const { return isDatabaseReadOnly(); }
    SavedChart *savedChart() const;
    EditChartPaneTopButtonBar *topButtonBar() const { return m_topButtonBar; }
    ButtonBarButton *finishButtonBarButton() const { return m_support.finishButton(); }
    ButtonBarButton *deleteButton() const { return m_deleteButton; }
    ButtonBarButton *undoButton() const { return m_undoButton; }
    ButtonBarButton *redoButton() const { return m_redoButton; }
    ButtonBarButton *bringObjectsToFrontButton() const { return m_bringObjectsToFrontButton; }
    ButtonBarButton *sendObjectsToBackButton() const { return m_sendObjectsToBackButton; }
    ButtonBarButton *addTextButton() const { return m_addTextButton; }
    ButtonBarButton *addLineButton() const { return m_addLineButton; }
    ButtonBarButton *addImageButton() const { return m_addImageButton; }
    ButtonBarPopUpButton *realignPopupButton() const { return m_realignPopupButton; }
    ButtonBarPopUpButton *alignPopupButton() const { return m_alignPopupButton; }
    ButtonBarButton *pagesConfigurationButton() const { return m_pagesConfigurationButton; }
    ConfigurationView *pagesConfigurationView() const { return m_pagesConfigurationView; }
    ButtonBarButton *pageSetupButton() const { return m_pageSetupButton; }
    ButtonBarButton *editBackgroundButton() const { return m_editBackgroundButton; }
    // Whether the leave question is open.
    bool isLeaveQuestionOpen() const { return m_support.isLeaveQuestionOpen(); }

protected:
    bool manuallyCreateContentView() override;

private:
    void initTopBar();
    void teardownTopBar();
    void teardownEditBottomBar();
    EditChartPane_ChartEditView *chartEditColumn() const;
    int inspectorSplitterPosition(const QRect &bounds) const;
    QWidget *windowOfPane() const;
    DocumentPrinting *documentPrinting() const;

    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    SavedObjectEditorSupport m_support{this};
    QPointer<EditChartPaneTopButtonBar> m_topButtonBar;
    QPointer<ButtonBarButton> m_deleteButton, m_undoButton, m_redoButton;
    QPointer<ButtonBarButton> m_bringObjectsToFrontButton, m_sendObjectsToBackButton;
    QPointer<ButtonBarButton> m_addTextButton, m_addLineButton, m_addImageButton;
    QPointer<ButtonBarPopUpButton> m_realignPopupButton, m_alignPopupButton;
    QPointer<ButtonBarButton> m_pagesConfigurationButton;
    QPointer<ConfigurationView> m_pagesConfigurationView;
    QPointer<ButtonBarButton> m_pageSetupButton, m_editBackgroundButton;
    QPointer<QMenu> m_editMenu;
    bool m_didSetUp = false;
    bool m_editPaneTornDown = false;
};
