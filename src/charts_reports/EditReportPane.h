#pragma once

#include "charts_reports/BaseReportFunctionPaneController.h"
#include "charts_reports/EditReportPaneTopButtonBar.h"
#include "core/configuration/ConfigurationDelegate.h"
#include "corewidgets/ReportEditorView.h"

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
    static constexpr int InspectorWidth = 300; // within 249-519
    static constexpr int TopBarHeight = 40;
    static constexpr double InitialZoomFactor = 0.9;
    static constexpr qint64 MaximumFileBytes = 32 * 1024 * 1024;
    static constexpr int SaveTimeLimitMs = 10000;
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
    int topLayoutMargin() const override;
    void layoutMarginsChanged() override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    ReportView *reportView() const override;
    ReportEditorView *reportEditorView() const;
    ReportEditorController *editorController() const;
    bool supportsSaveAsReport() const override { return false; }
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
    // Inserts the file as a picture (PDF or JPEG/PNG) or as PDF pages; false when it is too
    // large or cannot be read (nothing changes).
    bool addFile(const QString &path, int operation);
    void closeEditReport();

    // Stored reports.
    SavedReport *savedReport() const;
    // Stores the report; done runs once the thumbnail is made (or failed).
    void saveAsSavedReport(std::function<void()> done = {});
    void coreDataPackageControllerWillSave();
    bool reportHasBeenChangedAfterSave() const { return m_changeCount != m_savedChangeCount; }
    ReportNodesContainer *reportNodesContainer() const { return m_container.get(); }
    // The document or its database is read-only.
    bool isReadOnly() const;
    bool isLeaveQuestionOpen() const { return bool(m_pendingLeaveCompletion); }

    // Parts for tests.
    EditReportPaneTopButtonBar *topButtonBar() const { return m_topButtonBar; }
    ButtonBarButton *finishButtonBarButton() const { return m_finishButtonBarButton; }
    ButtonBarButton *undoButton() const { return m_undoButton; }
    ButtonBarButton *redoButton() const { return m_redoButton; }
    ButtonBarButton *deleteButton() const { return m_deleteButton; }
    ButtonBarPopUpButton *addNodesPopupButton() const { return m_addNodesPopupButton; }
    QList<ButtonBarButton *> operationButtons() const;

    // ReportEditorViewDelegate
    void selectionChangedInReportEditorView(ReportEditorView *view) override;

    void teardown() override;

private:
    EditReportFunctionPaneContainerSubViewController *editColumn() const;
    void initTopBar();
    QRect rectForTopBar() const;
    QWidget *windowOfPane() const;
    void nodesChanged();
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue, BaseConfiguration *configuration) override;

    std::unique_ptr<ReportNodesContainer> m_container;
    QPointer<EditReportPaneTopButtonBar> m_topButtonBar;
    QPointer<ButtonBarButton> m_finishButtonBarButton, m_undoButton, m_redoButton, m_deleteButton;
    QList<QPointer<ButtonBarButton>> m_operationButtons;
    QPointer<ButtonBarPopUpButton> m_addNodesPopupButton;
    QPointer<QMenu> m_addMenu;
    QPointer<ButtonBarButton> m_pageStyleButton;
    QPointer<ConfigurationView> m_pageStyleView;
    ReportPageBackgroundRendererConfiguration *m_pageStyleConfiguration = nullptr; // one use held
    bool m_refreshingPageStyle = false;
    QList<FunctionPaneDescriptionPtr> m_pathWhenAdded;
    std::function<void()> m_pendingLeaveCompletion;
    // Every change counts; a save marks the count it stored, so edits during a save stay unsaved.
    quint64 m_changeCount = 0;
    quint64 m_savedChangeCount = 0;
    bool m_didSetUp = false;
    bool m_editPaneTornDown = false;
};
