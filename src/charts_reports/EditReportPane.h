#pragma once

#include "charts_reports/BaseReportFunctionPaneController.h"
#include "charts_reports/EditReportPaneTopButtonBar.h"
#include "charts_reports/SavedObjectEditorSupport.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "corewidgets/ReportEditorView.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class ButtonBarButton;
class ConfigurationView;
class ReportPageBackgroundRendererConfiguration;
class EditReportFunctionPaneContainerSubViewController;
class ReportEditorController;
class SavedReport;

// The report editor: a report built by a report pane (handed over serialized) or a stored
// report, shown at 0.9 with its nodes selectable, an inspector of the selection beside it, a
// top bar of editing operations and the report bottom bar (zoom, PDF, share). Leaving asks
// whether to store a new or changed report (Save, Discard or Cancel, which stays) and waits for
// the save; saving the document stores a changed report without asking.
class EditReportPane : public BaseReportEditorFunctionPaneController,
                       public ReportEditorViewDelegate,
                       private ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString EditColumnName = QStringLiteral("EditReportFunctionPaneContainerSubViewController");
    static inline const QString InspectorColumnName =
        QStringLiteral("EditReportInspectorFunctionPaneContainerSubViewController");
    // The inspector is 319 wide until the user drags it (249-519).
    static constexpr int InspectorFixedWidth = 320;
    static constexpr int TopBarHeight = 40;
    static constexpr double InitialZoomFactor = 0.9;
    static constexpr qint64 MaximumFileBytes = 32 * 1024 * 1024;
    static constexpr int SaveTimeLimitMs = SavedObjectEditorSupport::SaveTimeLimitMs;
    static constexpr int PageStylePopoverWidth = 400;

    // How the pane asks for a file (tests replace it): the chosen path, empty when cancelled.
    using FileChooser = std::function<void(QWidget *window, bool pdfOnly, std::function<void(const QString &)> done)>;
    static void setFileChooser(FileChooser chooser);

    explicit EditReportPane(const FunctionPaneDescriptionPtr &description);
    ~EditReportPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);

    QStringList subViewControllerClassNames() const override;
    int pathPaneBackgroundMode() const override { return 12; }
    int topLayoutMargin() const override;
    void layoutMarginsChanged() override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    ReportView *reportView() const override;
    ReportEditorView *reportEditorView() const;
    ReportEditorController *editorController() const;
    bool supportsSaveAsReport() const override { return false; }
    // The page style button of the bottom bar.
    virtual bool supportsPageBackgroundRendererConfig() const { return true; }
    virtual QString finishButtonTitle() const;
    QList<QWidget *> additionalViewsForNavigationButtonBarLeftToStandardButtons() override;

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler) override;

    // Bars.
    void populateBottomButtonBar(ButtonBar *bar) override;
    void openPageStyle(QWidget *sender);
    ButtonBarButton *pageStyleButton() const { return m_pageStyleButton; }
    ConfigurationView *pageStyleView() const { return m_pageStyleView; }
    ReportPageBackgroundRendererConfiguration *pageStyleConfiguration() const { return m_pageStyleConfiguration; }
    void populateTopButtonBar(ButtonBar *bar);
    void updateTopBarButtons();
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;

    // Actions.
    void undo();
    void redo();
    void performEditOperation(int operation);
    // The characters chosen in the inspector's text field (first, after the last), (0, 0)
    // without one.
    QPoint selectedRangeOfInspectorText() const;
    // Inserts the file as a picture (PDF or JPEG/PNG) or as PDF pages; false when it is too
    // large or cannot be read (nothing changes).
    bool addFile(const QString &path, int operation);
    void closeEditReport();

    // Stored reports.
    SavedReport *savedReport() const;
    // Stores the report; done runs once the thumbnail is made (or failed).
    void saveAsSavedReport(std::function<void()> done = {});
    virtual void coreDataPackageControllerWillSave();
    bool reportHasBeenChangedAfterSave() const { return m_support.hasChangesAfterSave(); }
    ReportNodesContainer *reportNodesContainer() const { return m_container.get(); }
    // The document or its database is read-only.
    bool isReadOnly() const;
    bool isLeaveQuestionOpen() const { return m_support.isLeaveQuestionOpen(); }

    // Parts for tests.
    EditReportPaneTopButtonBar *topButtonBar() const { return m_topButtonBar; }
    ButtonBarButton *finishButtonBarButton() const { return m_support.finishButton(); }
    ButtonBarButton *undoButton() const { return m_undoButton; }
    ButtonBarButton *redoButton() const { return m_redoButton; }
    ButtonBarButton *deleteButton() const { return m_deleteButton; }
    ButtonBarPopUpButton *addNodesPopupButton() const { return m_addNodesPopupButton; }
    QList<ButtonBarButton *> operationButtons() const;

    // ReportEditorViewDelegate
    void selectionChangedInReportEditorView(ReportEditorView *view) override;

    void teardown() override;

protected:
    SavedObjectEditorSupport &editorSupport() { return m_support; }
    QWidget *windowOfPane() const;
    bool isEditPaneTornDown() const { return m_editPaneTornDown; }

private:
    EditReportFunctionPaneContainerSubViewController *editColumn() const;
    void initTopBar();
    QRect rectForTopBar() const;
    void nodesChanged();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

    std::unique_ptr<ReportNodesContainer> m_container;
    QPointer<EditReportPaneTopButtonBar> m_topButtonBar;
    SavedObjectEditorSupport m_support{this};
    QPointer<ButtonBarButton> m_undoButton, m_redoButton, m_deleteButton;
    QList<QPointer<ButtonBarButton>> m_operationButtons;
    QPointer<ButtonBarPopUpButton> m_addNodesPopupButton;
    QPointer<QMenu> m_addMenu;
    QPointer<ButtonBarButton> m_pageStyleButton;
    QPointer<ConfigurationView> m_pageStyleView;
    ReportPageBackgroundRendererConfiguration *m_pageStyleConfiguration = nullptr; // one use held
    bool m_refreshingPageStyle = false;
    bool m_didSetUp = false;
    bool m_editPaneTornDown = false;
};
