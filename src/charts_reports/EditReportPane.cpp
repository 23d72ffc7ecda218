/*
 * Runs one editing session on a report. The nodes are loaded once, from the stored report or else
 * from data in the pane's description, into a container that the pane owns and the editor view
 * shows. Edits go through the editor controller, whose change signal marks the report as changed
 * and rebuilds the top bar. The report is written back when the user chooses to save on leaving,
 * or when the document is about to be saved with changes pending. Teardown can run more than once
 * and must release the view before the container.
 */
#include "EditReportPane.h"

#include "charts_reports/EditReportFunctionPaneContainerSubViewController.h"
#include "charts_reports/EditReportInspectorFunctionPaneContainerSubViewController.h"
#include "charts_reports/EditReportPaneTopButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/media/GuardedPdfReader.h"
#include "core/media/RasterImageReader.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedReport.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/DocumentPrinting.h"
#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewTextControl.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportEditorController.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QUndoStack>

namespace {

// The description carries the link to the stored report. Set-up, the display name and the leave
// question read it, and the first save of a new report writes it. The container data counts only
// while there is no stored report.
const QString SavedReportKey = QStringLiteral("savedReport");
const QString ContainerDataKey = QStringLiteral("nodesContainerData");
const QString ProposedTitleKey = QStringLiteral("proposedTitleForSavedReport");

QString reportText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ReportPanes"));
}

SavedReport *liveSavedReport(const QVariant &value)
{
    return SavedObjectEditorSupport::liveSavedObject<SavedReport>(value);
}

// One chooser serves every pane of this class, since the static is created on first use and then
// shared. While it is empty, performEditOperation uses SavedObjectEditorSupport::chooseFile
// instead.
EditReportPane::FileChooser &fileChooser()
{
    static EditReportPane::FileChooser chooser;
    return chooser;
}

// The pages of a PDF drawn at 150 dpi, with QPdfDocument.
QList<QImage> renderPDFPages(const QByteArray &data)
{
    // The buffer is declared before the document so that it is destroyed after it: QPdfDocument
    // reads from the device while pages are rendered.
    QBuffer buffer;
    buffer.setData(data);
    QPdfDocument document;
    // The data is checked before QPdfDocument sees it, and the buffer must be open for load to
    // read from it. Failure of either gives an empty list, which callers take as an unreadable
    // PDF.
    if (!GuardedPdfReader::checkData(data).isReadable || !buffer.open(QIODevice::ReadOnly))
        return {};
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return {};
    QList<QImage> pages;
    // Pages beyond the maximum are left out without an error.
    for (int i = 0; i < document.pageCount() && i < ReportEditorController::MaximumPDFPages; ++i) {
        const QSizeF points = document.pagePointSize(i);
        // Page sizes come in points of 1/72 inch. An A4 page of 595 x 842 points becomes 1240 x
        // 1754 pixels: 595 * 150 / 72 is 1239.6, rounded up, and 842 * 150 / 72 is 1754.2, rounded
        // down.
        QSize size = (points * 150.0 / 72.0).toSize();
        size = size.boundedTo(QSize(ReportEditorController::MaximumPictureSide, ReportEditorController::MaximumPictureSide));
        QImage page = document.render(i, size);
        // A page that cannot be drawn is skipped, so the list can be shorter than the document and
        // an index in it need not be the page number.
        if (!page.isNull()) {
            // Transparent PDF pages go on white paper.
            QImage paper(page.size(), QImage::Format_RGB32);
            paper.fill(Qt::white);
            // The temporary painter is destroyed at the end of this statement, so painting has
            // finished before the image goes into the list.
            QPainter(&paper).drawImage(0, 0, page);
            pages << paper;
        }
    }
    return pages;
}

} // namespace

void EditReportPane::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

EditReportPane::EditReportPane(const FunctionPaneDescriptionPtr &description)
    : BaseReportEditorFunctionPaneController(description)
{
    // The renderer is set on the controller class, not on one editor. It is a plain function that
    // holds no pane, so it stays usable after this pane is gone, and setting it again for the next
    // pane changes nothing.
    ReportEditorController::setPDFPageRenderer(renderPDFPages);
}

EditReportPane::~EditReportPane()
{
    // A call from a destructor runs this class's teardown, not an override in a subclass. If
    // teardown has run before, its flag skips the part that must happen once.
    teardown();
}

QString EditReportPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    const QString name =
        L10n::core(QStringLiteral("_FunctionTitle_EditReportPaneName"), QStringLiteral("CoreFunctionPaneNames"));
    QString title;
    // The title of a live stored report wins over the proposed one, so a report renamed after it
    // was opened shows its present name.
    if (SavedReport *saved = liveSavedReport(description.attribute(SavedReportKey)))
        title = saved->title();
    else
        title = description.attribute(ProposedTitleKey).toString();
    return SavedObjectEditorSupport::displayName(name, title);
}

QImage EditReportPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditReportMaskIcon"), true);
}

bool EditReportPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    const QVariant saved = description.attribute(SavedReportKey);
    // No attribute at all means a new report, which is valid. An attribute whose report is no
    // longer live makes the description invalid, so a pane is not opened for a deleted report.
    return !saved.isValid() || liveSavedReport(saved);
}

// Layout ------------------------------------------------------------------------------------

QStringList EditReportPane::subViewControllerClassNames() const
{
    return {EditColumnName, InspectorColumnName};
}

int EditReportPane::topLayoutMargin() const
{
    return BaseReportEditorFunctionPaneController::topLayoutMargin() + TopBarHeight;
}

QRect EditReportPane::rectForTopBar() const
{
    // Uses the margin of the base class, not topLayoutMargin() of this class, which already
    // includes the bar. With the latter the bar would sit TopBarHeight too low, below the strip
    // reserved for it.
    return SavedObjectEditorSupport::rectForTopBar(contentView(), BaseReportEditorFunctionPaneController::topLayoutMargin(),
                                                   rightLayoutMarginForBars(), TopBarHeight);
}

void EditReportPane::layoutMarginsChanged()
{
    BaseReportEditorFunctionPaneController::layoutMarginsChanged();
    SavedObjectEditorSupport::layoutTopBar(m_topButtonBar, leftLayoutMargin(), rectForTopBar());
}

QRect EditReportPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                              const QRect &bounds, FunctionPaneContainerView *)
{
    if (!column)
        return {};
    // The column widths come from the same splitter position that positionOfSplitter returns. Both
    // must keep using the same class name and fixed width, or the splitter would no longer lie on
    // the edge between the columns.
    return SavedObjectEditorSupport::rectOfColumn(
        column->className(), EditColumnName, InspectorColumnName, bounds,
        SavedObjectEditorSupport::inspectorSplitterPosition(className(), bounds, InspectorFixedWidth));
}

QList<FunctionPaneContainerViewSplitterView *> EditReportPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return {SavedObjectEditorSupport::newInspectorSplitter(
        this, view ? view->functionPaneSubViewControllerWithName(InspectorColumnName) : nullptr)};
}

int EditReportPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                       int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view)
{
    if (!splitter || splitter->identifier() != SavedObjectEditorSupport::InspectorSplitterIdentifier)
        return BaseReportEditorFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay, bounds,
                                                                          view);
    return SavedObjectEditorSupport::inspectorSplitterPosition(className(), bounds, InspectorFixedWidth);
}

void EditReportPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                   const QRect &bounds)
{
    if (SavedObjectEditorSupport::dragInspectorSplitter(splitter, delta))
        BaseReportEditorFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// The column is looked up on each call instead of being stored. It is null while the container
// view or the column does not exist, and reportEditorView and editorController pass that null on,
// so their callers have to test for it.
EditReportFunctionPaneContainerSubViewController *EditReportPane::editColumn() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<EditReportFunctionPaneContainerSubViewController *>(
                      view->functionPaneSubViewControllerWithName(EditColumnName))
                : nullptr;
}

ReportEditorView *EditReportPane::reportEditorView() const
{
    EditReportFunctionPaneContainerSubViewController *column = editColumn();
    return column ? column->reportEditorView() : nullptr;
}

ReportView *EditReportPane::reportView() const
{
    return reportEditorView();
}

ReportEditorController *EditReportPane::editorController() const
{
    ReportEditorView *view = reportEditorView();
    return view ? view->editorController() : nullptr;
}

QUndoStack *EditReportPane::undoManagerToUseWhenPaneIsVisible() const
{
    // The stack belongs to the container, so there is none before set-up, after a failed load or
    // after teardown.
    return m_container ? m_container->undoManager() : nullptr;
}

bool EditReportPane::isReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    // Either source is enough: the mode of the pane or a read-only database. Without a context the
    // mode alone decides.
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

QWidget *EditReportPane::windowOfPane() const
{
    QWidget *view = contentView();
    return view ? view->window() : nullptr;
}

QList<QWidget *> EditReportPane::additionalViewsForNavigationButtonBarLeftToStandardButtons()
{
    QList<QWidget *> views =
        BaseReportEditorFunctionPaneController::additionalViewsForNavigationButtonBarLeftToStandardButtons();
    if (m_editPaneTornDown)
        return views;
    // The callback holds a QPointer instead of this, so a click that arrives after the pane has
    // been deleted does nothing.
    QPointer<EditReportPane> self(this);
    return m_support.viewsWithFinishButton(views, finishButtonTitle(), [self] {
        if (self)
            self->closeEditReport();
    });
}

QString EditReportPane::finishButtonTitle() const
{
    return reportText("_EditReportPane_FinishEditing");
}

// Set-up ------------------------------------------------------------------------------------

void EditReportPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseReportEditorFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // Set-up must not run twice: a second load would replace the container while the view still
    // holds a pointer to the first one, and the observers below would be registered again.
    if (m_didSetUp || m_editPaneTornDown)
        return;
    m_didSetUp = true;
    m_support.rememberPathWhenAdded();

    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    Error error;
    // A stored report takes precedence over data in the description. If neither is there, or
    // loading fails, the container can stay null; set-up still goes on, and undo, page style and
    // saving each test for that.
    if (SavedReport *saved = savedReport())
        m_container = saved->reportNodesContainer(&error);
    else if (description && description->attribute(ContainerDataKey).isValid())
        m_container = ReportNodesContainer::deserializeFromData(description->attribute(ContainerDataKey).toByteArray(),
                                                                &error);
    if (error)
        presentError(error);

    if (ReportEditorView *view = reportEditorView()) {
        view->setEditorViewDelegate(this);
        view->setIsReadOnly(isReadOnly());
        // The view gets a plain pointer while the pane keeps ownership, which is why teardown
        // resets the container last.
        view->setReportNodesContainer(m_container.get());
        view->setZoomFactor(InitialZoomFactor, false);
        // Connected after the container has been handed over, so signals sent while the view takes
        // it in do not reach this pane.
        connect(view->editorController(), &ReportEditorController::nodesChanged, this, &EditReportPane::nodesChanged);
    }
    initTopBar();
    ManagedObjectContext *context = managedObjectContext();
    // Registered for the package of this pane's own context. The lambda calls a virtual method, so
    // in EditReportInBookPane the document save runs that class's override and writes to the book
    // item instead of a stored report.
    if (CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr)
        NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerWillSave, package,
                                                        [this](const Notification &) { coreDataPackageControllerWillSave(); });
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Registered without a sender, so requests from the page style panels of other panes arrive
    // here too; the comparison with this pane's own configuration sorts them out.
    center.addObserver(this, ReportPageBackgroundRendererConfiguration::OpenPageSetupNotification,
                       [this](const Notification &n) {
                           if (n.sender == m_pageStyleConfiguration)
                               if (DocumentPrinting *printing = documentPrinting())
                                   printing->runPageLayout();
                       });
    // The pages follow the document's page setup.
    center.addObserver(this, DocumentPrinting::PrintInfoChangedNotification, [this](const Notification &) {
        if (ReportEditorView *view = reportEditorView())
            view->setPageFormat(documentPageFormat());
    });
    updateZoomSlider();
    updateBottomBarButtons();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// Page style --------------------------------------------------------------------------------

void EditReportPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseReportEditorFunctionPaneController::populateBottomButtonBar(bar);
    // EditReportInBookPane returns false from supportsPageBackgroundRendererConfig, so its bottom
    // bar gets no page style button.
    if (!bar || m_editPaneTornDown || isReadOnly() || !supportsPageBackgroundRendererConfig())
        return;
    // The button is made once and added again whenever the bar is populated. It can therefore be
    // without a parent for a time, which teardown takes into account.
    if (!m_pageStyleButton) {
        QPointer<EditReportPane> self(this);
        m_pageStyleButton = PaneBarButtons::makeButton(QStringLiteral("PageSetupButton"),
                                                       reportText("_BaseReportFunctionPaneController_PageStyleButton"), QString(),
                                                       [self](QWidget *sender) {
                                                           if (self)
                                                               self->openPageStyle(sender);
                                                       },
                                                       ButtonBarButton::EdgeInsets());
    }
    bar->addView(m_pageStyleButton, true, ButtonBar::Right);
}

void EditReportPane::openPageStyle(QWidget *sender)
{
    if (!m_container || !sender || isReadOnly())
        return;
    // A second click on the button closes its popover.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The configuration is made on first use and kept for later openings. Its classes are
    // registered before the first one is created, and as its delegate the pane hears of changes in
    // didChangeValueForPropertyName.
    if (!m_pageStyleConfiguration) {
        registerReportConfigurationClasses();
        m_pageStyleConfiguration = new ReportPageBackgroundRendererConfiguration;
        m_pageStyleConfiguration->addDelegate(this);
    }
    // The panel shows the edited report's own page style.
    const ReportPageBackgroundRendererValues &values = m_container->pageBackgroundRendererConfiguration();
    // Setting a value notifies the delegate. Without this flag, setting the background colour
    // would at once write the panel's remaining old values, such as the header text of the last
    // opening, into the report.
    m_refreshingPageStyle = true;
    using C = ReportPageBackgroundRendererConfiguration;
    m_pageStyleConfiguration->setValue(C::BackgroundColorKey, values.backgroundColor);
    m_pageStyleConfiguration->setValue(C::DrawsBorderKey, values.drawsBorder);
    m_pageStyleConfiguration->setValue(C::HeaderTextKey, values.headerText);
    m_pageStyleConfiguration->setValue(C::ShowsPageNumbersKey, values.showsPageNumbers);
    m_pageStyleConfiguration->setValue(C::ExtraMarginKey, values.extraMargin);
    m_refreshingPageStyle = false;
    if (!m_pageStyleView)
        m_pageStyleView = new ConfigurationView({m_pageStyleConfiguration}, nullptr,
                                                ConfigurationView::PopoverOrSheetDisplayIntent);
    m_pageStyleView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, PageStylePopoverWidth);
}

void EditReportPane::didChangeValueForPropertyName(const QString &, const QVariant &, const QVariant &,
                                                   BaseConfiguration *configuration)
{
    // Changes made by openPageStyle while it fills the panel are ignored here, as are those of
    // other configurations; what remains are edits to this pane's page style.
    if (configuration != m_pageStyleConfiguration || m_refreshingPageStyle || !m_container)
        return;
    ReportPageBackgroundRendererValues values = m_pageStyleConfiguration->values();
    // The panel is filled with five values, and the border colour is not among them. It is carried
    // over from the report, so that editing the header text, for instance, leaves the border
    // colour as it was.
    values.borderColor = m_container->pageBackgroundRendererConfiguration().borderColor;
    if (ReportEditorController *controller = editorController())
        controller->setPageBackgroundRendererValues(values);
}

void EditReportPane::nodesChanged()
{
    // Laying out the container the first time is no change.
    if (m_container && m_container->undoManager()->count() > 0)
        m_support.noteChange();
    updateTopBarButtons();
}

void EditReportPane::selectionChangedInReportEditorView(ReportEditorView *)
{
    updateTopBarButtons();
}

// Top bar -----------------------------------------------------------------------------------

void EditReportPane::initTopBar()
{
    QWidget *view = contentView();
    // The bar is created once. It has to exist before updateTopBarButtons, which fills it now and
    // again after each change of nodes or selection.
    if (m_topButtonBar || !view)
        return;
    m_topButtonBar = new EditReportPaneTopButtonBar(rectForTopBar(), this, view);
    SavedObjectEditorSupport::setUpTopBar(m_topButtonBar, leftLayoutMargin());
    updateTopBarButtons();
}

QList<ButtonBarButton *> EditReportPane::operationButtons() const
{
    QList<ButtonBarButton *> buttons;
    // The entries are QPointers that turn null when a rebuild deletes their buttons, so callers
    // get the buttons that still exist.
    for (const QPointer<ButtonBarButton> &button : m_operationButtons)
        if (button)
            buttons << button;
    return buttons;
}

void EditReportPane::populateTopButtonBar(ButtonBar *bar)
{
    if (!bar)
        return;
    QPointer<EditReportPane> self(this);
    // The actions passed in capture plain this, and the test of self before each call is what
    // keeps them from running on a deleted pane. The button's own lambda copies self and action,
    // because it outlives this method.
    const auto make = [&](const QImage &image, const QString &label, std::function<void()> action) {
        auto *button = new ButtonBarButton(image, label, QString(), [self, action](QWidget *) {
            if (self)
                action();
        });
        button->setImageInset(0);
        button->setHighlightsOnHover(true);
        return button;
    };
    // The bar is rebuilt for every selection: its old buttons go with it.
    bar->beginPopulating();
    m_operationButtons.clear();
    if (!isReadOnly()) {
        m_undoButton = make(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("UndoButton"), true),
                            reportText("_EditReportPane_UndoButton"), [this] { undo(); });
        m_redoButton = make(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("RedoButton"), true),
                            reportText("_EditReportPane_RedoButton"), [this] { redo(); });
        m_deleteButton = make(ReportEditorController::iconForEditOperation(ReportEditorController::DeleteOperation),
                              ReportEditorController::localizedNameForEditOperation(ReportEditorController::DeleteOperation),
                              [this] { performEditOperation(ReportEditorController::DeleteOperation); });
        bar->addView(m_undoButton, true, ButtonBar::Left);
        bar->addView(m_redoButton, true, ButtonBar::Left);
        bar->addSpacerWithWidth(8, ButtonBar::Left);
        bar->addView(m_deleteButton, true, ButtonBar::Left);
        // The centre holds the operations that the controller allows for the current selection, so
        // their number changes from one rebuild to the next. Each lambda copies its operation,
        // since the loop variable is gone by the time of the click.
        ReportEditorController *controller = editorController();
        for (int operation :
             controller ? controller->allowedAdditionalEditOperationsForCurrentSelection() : QList<int>()) {
            ButtonBarButton *button = make(ReportEditorController::iconForEditOperation(operation),
                                           ReportEditorController::localizedNameForEditOperation(operation),
                                           [this, operation] { performEditOperation(operation); });
            m_operationButtons << button;
            bar->addView(button, true, ButtonBar::Center);
        }
    }
    // Unlike the other buttons this one is created once and added again at each rebuild. Its menu
    // comes from the delegate call menuForButtonBarPopUpButton, so the delegate must stay set
    // until teardown.
    if (!m_addNodesPopupButton) {
        m_addNodesPopupButton = new ButtonBarPopUpButton(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("LargeAddButton"), true),
                                                         L10n::core(QStringLiteral("_Reports_ReportEditorController_EditOperation_AddNodesPopupButton"),
                                                                    QStringLiteral("CoreReports")), QString(), {}, false);
        m_addNodesPopupButton->setImageInset(0);
        m_addNodesPopupButton->setHighlightsOnHover(true);
        m_addNodesPopupButton->setDelegate(this);
    }
    bar->addView(m_addNodesPopupButton, true, ButtonBar::Right);
    bar->endPopulating();
}

void EditReportPane::updateTopBarButtons()
{
    if (m_editPaneTornDown)
        return;
    // Rebuilding comes first because it creates new undo, redo and delete buttons; states set
    // before it would be lost with the old ones.
    populateTopButtonBar(m_topButtonBar);
    ReportEditorController *controller = editorController();
    QUndoStack *stack = m_container ? m_container->undoManager() : nullptr;
    if (m_undoButton)
        m_undoButton->setEnabled(stack && stack->canUndo());
    if (m_redoButton)
        m_redoButton->setEnabled(stack && stack->canRedo());
    if (m_deleteButton)
        m_deleteButton->setEnabled(controller && controller->selectionInformation().isSelectionInOneNode);
    // In a read-only database nothing can be added.
    if (m_addNodesPopupButton)
        m_addNodesPopupButton->setEnabled(
            !isReadOnly() && controller && !controller->allowedEditOperationsForCurrentSelection().isEmpty());
}

QMenu *EditReportPane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (!button || button != m_addNodesPopupButton)
        return BaseReportEditorFunctionPaneController::menuForButtonBarPopUpButton(button);
    // The menu depends on the selection, so it is built anew at each request and the previous one
    // is deleted. It has no parent widget, which is why teardown deletes the last one.
    delete m_addMenu.data();
    m_addMenu = new QMenu;
    ReportEditorController *controller = editorController();
    QPointer<EditReportPane> self(this);
    for (int operation : controller ? controller->allowedEditOperationsForCurrentSelection() : QList<int>()) {
        QAction *item = m_addMenu->addAction(QPixmap::fromImage(ReportEditorController::iconForEditOperation(operation)),
                                             ReportEditorController::localizedNameForEditOperation(operation));
        item->setData(operation);
        connect(item, &QAction::triggered, this, [self, operation] {
            if (self)
                self->performEditOperation(operation);
        });
    }
    return m_addMenu;
}

// Actions -----------------------------------------------------------------------------------

void EditReportPane::undo()
{
    QUndoStack *stack = m_container ? m_container->undoManager() : nullptr;
    if (stack && stack->canUndo())
        stack->undo();
}

void EditReportPane::redo()
{
    QUndoStack *stack = m_container ? m_container->undoManager() : nullptr;
    if (stack && stack->canRedo())
        stack->redo();
}

// Gives the selection of the inspector's text field with the start in x and the end in y. With
// "world" selected in "Hello world" the result is (6, 11); a bare cursor after the third character
// gives (3, 3). Without such a field the result is (0, 0).
QPoint EditReportPane::selectedRangeOfInspectorText() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    auto *inspector = qobject_cast<EditReportInspectorFunctionPaneContainerSubViewController *>(
        view ? view->functionPaneSubViewControllerWithName(InspectorColumnName) : nullptr);
    ConfigurationView *panel = inspector ? inspector->configurationView() : nullptr;
    if (!panel)
        return {};
    for (ConfigurationViewTextControl *control : panel->findChildren<ConfigurationViewTextControl *>())
        if (control->propertyName() == QLatin1String("text") && control->multiLineEdit()) {
            const QTextCursor cursor = control->multiLineEdit()->textCursor();
            return QPoint(cursor.selectionStart(), cursor.selectionEnd());
        }
    return {};
}

void EditReportPane::performEditOperation(int operation)
{
    ReportEditorController *controller = editorController();
    if (!controller || isReadOnly())
        return;
    // These two operations need a file first. The answer may come later, so the callback tests
    // whether the pane still exists, and an empty path, as after cancelling, adds nothing.
    if (operation == ReportEditorController::AddImageOperation ||
        operation == ReportEditorController::AddPDFDataOperation) {
        QPointer<EditReportPane> self(this);
        const auto done = [self, operation](const QString &path) {
            if (self && !path.isEmpty())
                self->addFile(path, operation);
        };
        const bool pdfOnly = operation == ReportEditorController::AddPDFDataOperation;
        // A chooser set with setFileChooser replaces the dialog and gets the same callback, so
        // both ways end in addFile.
        if (fileChooser()) {
            fileChooser()(windowOfPane(), pdfOnly, done);
            return;
        }
        SavedObjectEditorSupport::chooseFile(windowOfPane(),
                                             pdfOnly ? reportText("_EditReportPane_PDFFilesFilter") +
                                                           QStringLiteral(" (*.pdf)")
                                                     : reportText("_EditReportPane_PictureFilesFilter") +
                                                           QStringLiteral(" (*.pdf *.jpg *.jpeg *.png)"),
                                             done);
        return;
    }
    if (operation == ReportEditorController::BoldOperation || operation == ReportEditorController::ItalicOperation) {
        // The words chosen in the inspector's text field.
        controller->performEditOperation(operation, selectedRangeOfInspectorText());
        return;
    }
    controller->performEditOperation(operation);
    // New text moves the keyboard focus to the pages; the other operations that get here leave the
    // focus where it is. All of them then scroll to the selection.
    if (operation == ReportEditorController::AddTextOperation)
        if (ReportEditorView *view = reportEditorView())
            view->makePagesContainerViewFirstRepsonder();
    if (ReportEditorView *view = reportEditorView())
        view->scrollToSelection();
}

bool EditReportPane::addFile(const QString &path, int operation)
{
    ReportEditorController *controller = editorController();
    // Tested again because the path can arrive long after performEditOperation made its own test,
    // and the view may be gone by then.
    if (!controller || isReadOnly())
        return false;
    const std::optional<QByteArray> read = SavedObjectEditorSupport::readFile(path, MaximumFileBytes);
    if (!read)
        return false;
    const QByteArray &data = *read;
    // The first bytes decide, not the file name: a PDF named photo.jpg is treated as a PDF, and a
    // picture named plan.pdf is refused when a PDF was asked for.
    const bool isPDF = data.startsWith("%PDF");
    bool done = false;
    if (operation == ReportEditorController::AddPDFDataOperation) {
        done = isPDF && controller->performEditOperation(operation, data);
    } else if (isPDF) {
        // A PDF as a picture is its first page.
        const QList<QImage> pages = renderPDFPages(data);
        // An unreadable PDF gives an empty list, so the test for that has to come before first().
        done = !pages.isEmpty() && controller->performEditOperation(operation, pages.first());
    } else {
        // Raster pictures only: a drawing could show files of this computer.
        const QImage image = RasterImageReader::readImage(data);
        done = !image.isNull() && controller->performEditOperation(operation, image);
    }
    // The view moves only when the controller has accepted the content; after a failure, focus and
    // scroll position stay as they were.
    if (done)
        if (ReportEditorView *view = reportEditorView()) {
            view->makePagesContainerViewFirstRepsonder();
            view->scrollToSelection();
        }
    return done;
}

void EditReportPane::closeEditReport()
{
    // Nothing is saved or asked here. That belongs to
    // breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer, which also covers other ways
    // of leaving the pane.
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->removeLastFunctionPane();
}

// Leaving and saving ------------------------------------------------------------------------

SavedReport *EditReportPane::savedReport() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Null means a report that has not been stored, or one that is no longer live. In both cases
    // the next save inserts a new stored report.
    return description ? liveSavedReport(description->attribute(SavedReportKey)) : nullptr;
}

void EditReportPane::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *, std::function<void()> completionHandler)
{
    if (!completionHandler)
        return;
    // Leaves without a question when there is nothing that could be saved, or when a stored report
    // has no changes. A new report is asked about even if untouched: without a stored report the
    // last condition is false, since closing the pane would lose it.
    if (m_editPaneTornDown || isReadOnly() || !m_container ||
        (!reportHasBeenChangedAfterSave() && savedReport())) {
        completionHandler();
        return;
    }
    const bool stored = savedReport() != nullptr;
    const SavedObjectEditorSupport::LeaveQuestion question{
        reportText(stored ? "_EditReportPane_ShouldSaveEditedReportMessage" : "_EditReportPane_ShouldSaveNewReportMessage"),
        reportText(stored ? "_EditReportPane_ShouldSaveEditedReportInformative"
                          : "_EditReportPane_ShouldSaveNewReportInformative"),
        QStringLiteral("SavedReportsMaskIcon")};
    QPointer<EditReportPane> self(this);
    // The completion handler lets the path change go on, so every way out has to lead to it. If
    // the pane is gone when the answer arrives, the save is skipped but done is still called.
    m_support.askWhetherToSaveBeforeLeaving(question, windowOfPane(), std::move(completionHandler),
                                            [self](std::function<void()> done) {
                                                if (self)
                                                    self->saveAsSavedReport(std::move(done));
                                                else if (done)
                                                    done();
                                            });
}

void EditReportPane::saveAsSavedReport(std::function<void()> done)
{
    ManagedObjectContext *context = managedObjectContext();
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // Each early return calls done first, because a caller that is leaving the pane waits for it;
    // the save from coreDataPackageControllerWillSave passes none.
    if (!m_container || !context || context->isReadOnly() || !description) {
        if (done)
            done();
        return;
    }
    SavedReport *saved = savedReport();
    if (!saved) {
        saved = dynamic_cast<SavedReport *>(context->insertNewObject(QStringLiteral("SavedReport")));
        if (!saved) {
            if (done)
                done();
            return;
        }
        // A new report takes the viewer's title; later saves update the same stored report.
        QString title = description->attribute(ProposedTitleKey).toString();
        // The title is the first one that is not empty: the proposed title, then that of the
        // container, then the display name of the pane.
        if (title.isEmpty())
            title = m_container->title();
        saved->setTitle(title.isEmpty() ? displayNameWithDescription(*description) : title);
        // Set after the title has been chosen. The display name above thus cannot pick up the new
        // report, which has no title yet at that point.
        description->setAttribute(SavedReportKey, QVariant::fromValue(static_cast<BaseObject *>(saved)));
    }
    saved->setReportNodesContainer(*m_container);
    saved->setValue(QStringLiteral("date"), QDateTime::currentDateTime());
    // Noted before the thumbnail is made, so an edit that arrives while the thumbnail is still
    // being drawn counts as a new change.
    m_support.noteSaved();
    context->processPendingChanges();
    // The first save gives the description a stored report, and the display name is taken from its
    // title from then on, so the path has to read the name again.
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->manualUpdateForDisplayNameChange();
    // The caller goes on once the thumbnail is finished. An error there is not passed on and does
    // not stop the caller, since the nodes and the date have already been set.
    saved->setThumbnailImageFromReportNodesContainer(m_container.get(), [done](const Error &) {
        if (done)
            done();
    });
}

void EditReportPane::coreDataPackageControllerWillSave()
{
    // Stores without asking, and inserts a stored report if the changed one is new. A new report
    // without changes is not stored here, although leaving the pane would ask about it. No
    // callback is passed, so the document save does not wait for the thumbnail.
    if (reportHasBeenChangedAfterSave() && !isReadOnly())
        saveAsSavedReport();
}

// Teardown ----------------------------------------------------------------------------------

void EditReportPane::teardown()
{
    if (!m_editPaneTornDown) {
        // Set before anything is released, so that updateTopBarButtons and the other methods that
        // test the flag return early if they are called during the steps below.
        m_editPaneTornDown = true;
        m_support.teardown();
        // The observers capture plain this, so a notification after the pane's end would run on a
        // deleted object if they stayed registered.
        NotificationCenter::defaultCenter().removeObserver(this);
        if (ReportEditorView *view = reportEditorView())
            view->setEditorViewDelegate(nullptr);
        // The delegate is cleared while the button still exists, since deleting the bar below can
        // delete the button with it.
        if (m_addNodesPopupButton)
            m_addNodesPopupButton->setDelegate(nullptr);
        if (m_topButtonBar) {
            m_topButtonBar->teardown();
            delete m_topButtonBar.data();
        }
        delete m_addMenu.data();
        if (m_pageStyleView) {
            // The panel is taken down before its configuration is handed back, because it shows
            // that configuration.
            m_pageStyleView->teardown();
            m_pageStyleView->deleteLater();
        }
        if (m_pageStyleConfiguration) {
            m_pageStyleConfiguration->removeDelegate(this);
            m_pageStyleConfiguration->returnConfiguration();
            m_pageStyleConfiguration = nullptr;
        }
        // A button with a parent widget is deleted by that parent. One that is in no bar at the
        // moment has no other owner, so it is deleted here.
        if (m_pageStyleButton && !m_pageStyleButton->parentWidget())
            delete m_pageStyleButton.data();
    }
    BaseReportEditorFunctionPaneController::teardown();
    // The view lets go of the nodes before they go.
    if (ReportEditorView *view = reportEditorView())
        view->teardown();
    // Comes last because the view has held a plain pointer to the container since set-up. On a
    // repeated teardown the container is already null and the reset does nothing.
    m_container.reset();
}

ALR_REGISTER_FUNCTION_PANE(EditReportPane)
