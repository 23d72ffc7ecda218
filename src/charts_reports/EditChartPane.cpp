/*
 * Lets the user edit a chart in a chart column beside an inspector, with a top bar for edits and a
 * bottom bar for pages and background. Set-up takes the chart from a stored SavedChart or from
 * serialized data in the pane description and hands it to the edit viewer. Edits go to the shared
 * container, whose delegate call marks the chart as changed and refreshes the buttons. Changes are
 * written back to a SavedChart when the user leaves and agrees, or just before the document is
 * saved. Teardown detaches the pane from the container and the notification center before the bars
 * go.
 */
#include "EditChartPane.h"

#include "panes/DocumentPrinting.h"
#include "charts_reports/EditChartPaneTopButtonBar.h"
#include "charts_reports/EditChartPane_ChartEditView.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ButtonBarSpacer.h"
#include "core/charts/BackgroundGeneratorChartCompositorObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsEditor.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/charts/EditorImageGeneratorChartCompositorObject.h"
#include "core/charts/EditorLineGeneratorChartCompositorObject.h"
#include "core/charts/EditorTextGeneratorChartCompositorObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/ChartsCoreAnimationEditViewer.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "stats/TovaneStats.h"

#include <QDateTime>
#include <QMenu>
#include <QPrinter>
#include <QUndoStack>
#include <QUuid>

#include <algorithm>

namespace {

// Holds the stored chart as a BaseObject pointer in a QVariant. saveAsSavedChart writes it in this
// form after the first save of a new chart, and liveSavedChart reads it back.
const QString SavedChartKey = QStringLiteral("savedChart");
// Serialized chart for a pane opened without a stored one. Set-up reads it only when the
// description leads to no live SavedChart.
const QString ContainerDataKey = QStringLiteral("chartCompositorObjectsContainerData");
// Title for a chart that has none of its own. It serves the display name while nothing is stored
// and is the second choice when saving.
const QString DisplayTitleKey = QStringLiteral("displayTitle");

QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}

// A null result covers both a missing value and one that no longer leads to a live chart.
// isPaneValidForFunctionPaneDescription has to tell the two apart, so it tests the QVariant first.
SavedChart *liveSavedChart(const QVariant &value)
{
    return SavedObjectEditorSupport::liveSavedObject<SavedChart>(value);
}

// One chooser is shared by all edit panes. It is a static inside the function, so it is built on
// first use and does not depend on the initialization order of other files. While it is empty,
// addImage opens the regular file dialog.
EditChartPane::ImageFileChooser &imageFileChooser()
{
    static EditChartPane::ImageFileChooser chooser;
    return chooser;
}

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Replaces the chooser for every pane, open ones included, because addImage looks it up at each
// click. An empty chooser brings the file dialog back.
void EditChartPane::setImageFileChooser(ImageFileChooser chooser)
{
    imageFileChooser() = std::move(chooser);
}

EditChartPane::EditChartPane(const FunctionPaneDescriptionPtr &description)
    : BaseChartEditFunctionPaneController(description)
{
}

// teardown may already have run by now. Its flag then skips the part of this class, and only the
// base class teardown is called a second time.
EditChartPane::~EditChartPane()
{
    teardown();
}

// Class answers -------------------------------------------------------------------------------

QString EditChartPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    const QString name = L10n::core(QStringLiteral("_FunctionTitle_EditChartPaneName"),
                                    QStringLiteral("CoreFunctionPaneNames"));
    // The title of a stored chart wins over the one in the description, so a renamed chart shows
    // its new name.
    QString title;
    if (SavedChart *saved = liveSavedChart(description.attribute(SavedChartKey)))
        title = saved->title();
    else
        title = description.attribute(DisplayTitleKey).toString();
    return SavedObjectEditorSupport::displayName(name, title);
}

QImage EditChartPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("EditChartMaskIcon"), true);
}

bool EditChartPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    // Three cases: no attribute means a new chart and is valid, an attribute with a live chart is
    // valid, and an attribute whose chart is gone makes the pane invalid.
    const QVariant saved = description.attribute(SavedChartKey);
    return !saved.isValid() || liveSavedChart(saved);
}

// Layout ----------------------------------------------------------------------------------------

bool EditChartPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->resize(300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// These names are also the keys by which the columns are looked up in the container view and told
// apart in rectOfSubViewController, so they have to match the class names of the columns.
QStringList EditChartPane::subViewControllerClassNames() const
{
    return {ChartEditColumnName, InspectorColumnName};
}

// Adds the height of the top bar to the margin of the base class, so that the content starts below
// the bar and not under it.
int EditChartPane::topLayoutMargin() const
{
    return BaseChartEditFunctionPaneController::topLayoutMargin() + TopBarHeight;
}

void EditChartPane::layoutMarginsChanged()
{
    BaseChartEditFunctionPaneController::layoutMarginsChanged();
    layoutTopBar();
}

// Null while the container view is not there yet, or when the column is missing or of another
// class. chartsEditView passes that null on, which is why its callers test the viewer before they
// use it.
EditChartPane_ChartEditView *EditChartPane::chartEditColumn() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<EditChartPane_ChartEditView *>(view->functionPaneSubViewControllerWithName(ChartEditColumnName))
                : nullptr;
}

ChartsCoreAnimationEditViewer *EditChartPane::chartsEditView() const
{
    EditChartPane_ChartEditView *column = chartEditColumn();
    return column ? column->chartsEditView() : nullptr;
}

ChartsCoreAnimationViewer *EditChartPane::chartsView() const
{
    return chartsEditView();
}

ChartsCoreAnimationViewer *EditChartPane::chartsCoreAnimationViewerToDisplayProgressWhileExporting() const
{
    return chartsEditView();
}

// The undo stack belongs to the chart and not to the pane, so there is none before a chart is
// loaded and none after teardown has released it.
QUndoStack *EditChartPane::undoManagerToUseWhenPaneIsVisible() const
{
    return m_container ? m_container->undoStack() : nullptr;
}

// Undoing while the viewer is altering objects would change the chart underneath that operation.
// undo and redo ask this before they touch the stack.
bool EditChartPane::undoAndRedoAreCurrentlyForbidden() const
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    return (viewer && viewer->isCurrentlyAlteringObjects()) ||
           BaseChartEditFunctionPaneController::undoAndRedoAreCurrentlyForbidden();
}

bool EditChartPane::hasAnyMeaningfulContentInObjectsContainer() const
{
    return m_container && m_container->hasAnyContentInRootNode();
}

// The handler runs before this method returns. It receives a null container when no chart could be
// loaded, so it has to test for that.
void EditChartPane::chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(ContainerHandler handler)
{
    if (handler)
        handler(m_container);
}

void EditChartPane::configureChartsPDFCGContextViewerConfigurationBeforeDisplay(
    ChartsPDFCGContextViewerConfiguration *configuration)
{
    // The base class goes first, so that the value set below is the one that stays.
    BaseChartEditFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplay(configuration);
    // An edited chart is written on the pages the user laid out.
    if (configuration)
        configuration->setValue(ChartsPDFCGContextViewerConfiguration::RespectPaginationFromContainerKey, true);
}

bool EditChartPane::hasObjectForPrinting() const
{
    return hasAnyMeaningfulContentInObjectsContainer();
}

QObject *EditChartPane::objectForPrinting() const
{
    return chartsEditView();
}

QWidget *EditChartPane::windowOfPane() const
{
    QWidget *view = contentView();
    return view ? view->window() : nullptr;
}

// Looked up anew on each call, since the pane may not be in a path container yet. The result can
// be null and every caller here tests it.
DocumentPrinting *EditChartPane::documentPrinting() const
{
    PathPaneContainerController *container = pathPaneContainerController();
    return DocumentPrinting::forDocument(container ? container->document() : nullptr);
}

QList<QWidget *> EditChartPane::additionalViewsForNavigationButtonBarLeftToStandardButtons()
{
    QList<QWidget *> views = BaseChartEditFunctionPaneController::additionalViewsForNavigationButtonBarLeftToStandardButtons();
    // A pane that is torn down gets no finish button, as there is no chart left to close.
    if (m_editPaneTornDown)
        return views;
    // The button can outlive the pane, so its action holds a guarded pointer and does nothing once
    // the pane is gone.
    QPointer<EditChartPane> self(this);
    return m_support.viewsWithFinishButton(views, chartText("_EditChartPane_FinishEditing"), [self] {
        if (self)
            self->closeEditChart();
    });
}

// The one source for the border between chart and inspector. Both the column rectangles and the
// splitter position are taken from it, so the columns meet exactly at the splitter.
int EditChartPane::inspectorSplitterPosition(const QRect &bounds) const
{
    return SavedObjectEditorSupport::inspectorSplitterPosition(className(), bounds, InspectorFixedWidth);
}

QRect EditChartPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                             const QRect &bounds, FunctionPaneContainerView *)
{
    if (!column)
        return {};
    return SavedObjectEditorSupport::rectOfColumn(column->className(), ChartEditColumnName, InspectorColumnName, bounds,
                                                  inspectorSplitterPosition(bounds));
}

QList<FunctionPaneContainerViewSplitterView *> EditChartPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return {SavedObjectEditorSupport::newInspectorSplitter(
        this, view ? view->functionPaneSubViewControllerWithName(InspectorColumnName) : nullptr)};
}

int EditChartPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                      int &maximumRay, const QRect &bounds, FunctionPaneContainerView *view)
{
    // Splitters other than the one of the inspector are left to the base class. For the inspector
    // splitter minimumRay and maximumRay keep the values the caller passed in.
    if (!splitter || splitter->identifier() != InspectorSplitterIdentifier)
        return BaseChartEditFunctionPaneController::positionOfSplitter(splitter, minimumRay, maximumRay, bounds, view);
    return inspectorSplitterPosition(bounds);
}

void EditChartPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                  const QRect &bounds)
{
    // The base class hears of the drag only when dragInspectorSplitter returns true.
    if (SavedObjectEditorSupport::dragInspectorSplitter(splitter, delta))
        BaseChartEditFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

// Set-up ------------------------------------------------------------------------------------------

void EditChartPane::pathPaneContainerControllerDidFinishAddingPane()
{
    // Set-up waits for this call because it needs the content view, the columns and the managed
    // object context. The order below matters: the viewer gets the chart first, then the pages are
    // laid out, and only then does the pane start to listen for changes.
    BaseChartEditFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    // If the pane is added again, a second pass would register the observers twice and replace the
    // chart being edited with a freshly loaded one.
    if (m_didSetUp || m_editPaneTornDown)
        return;
    m_didSetUp = true;
    m_support.rememberPathWhenAdded();
    initTopBar();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    // Bound to the package of this document, so that saving another open document does not write
    // this chart. The callback holds a plain pointer to the pane, which is why teardown has to
    // remove the observer.
    if (package)
        center.addObserver(this, CoreDataPackageControllerWillSave, package,
                           [this](const Notification &) { coreDataPackageControllerWillSave(); });
    // Registered without a sender. printInfoChanged therefore takes the page layout from the
    // document of this pane and not from the notification.
    center.addObserver(this, DocumentPrinting::PrintInfoChangedNotification,
                       [this](const Notification &) { printInfoChanged(); });

    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    // A live stored chart takes precedence, and the serialized data is not even read then. With
    // neither of them the container stays null, and the methods that edit it return early.
    if (SavedChart *saved = description ? liveSavedChart(description->attribute(SavedChartKey)) : nullptr) {
        m_container = saved->chartCompositorObjectsContainer();
    } else if (description && description->attribute(ContainerDataKey).isValid()) {
        // A read error is only logged. The pane still opens, and the checks on m_container below
        // decide whether there is something to show.
        Error error;
        m_container = ChartCompositorObjectsContainer::deserializeFromData(
            description->attribute(ContainerDataKey).toByteArray(), &error);
        if (error)
            qWarning("EditChartPane: the chart handed over cannot be read (%s)",
                     qPrintable(error.localizedDescription()));
    }
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (m_container && viewer) {
        // The viewer readies the chart for editing (its undo stack) and shows it.
        viewer->setChartCompositorObjectsContainer(m_container);
        // Only a chart without valid pages is laid out here, so pages that were stored with a
        // chart are kept. The page settings are applied before the scale, because the scale has to
        // fit the objects to those settings.
        if (!m_container->printInfo()->paginationInformationIsValid()) {
            DocumentPrinting *printing = documentPrinting();
            if (printing && printing->printInfo())
                m_container->printInfo()->configurePageSettingsFromPrintInfo(printing->printInfo()->pageLayout());
            m_container->scalePrintInfoToFitAllObjects(false, ChartCompositorObjectsContainerPrintInfo::ScaleChange);
            // Laying the pages out first is no edit of the user's.
            if (m_container->undoStack())
                m_container->undoStack()->clear();
        }
        // Listening starts only after the first layout. If the delegate were added earlier, the
        // scaling above would count as a change, and a stored chart that was merely opened would
        // ask to be saved on leaving.
        m_container->addDelegate(this);
        // A box's conclusion or note text edited in the inspector changes the chart too.
        if (ChartsEditor *editor = viewer->chartsEditor())
            connect(editor, &ChartsEditor::selectedObjectsNeedDisplay, this, [this] { m_support.noteChange(); });
        viewer->sizeToFit();
    }
    // initTopBar has already updated its buttons once, but at that time m_container was still
    // null. Without this second pass the add and realign buttons would stay disabled.
    updateBottomBarButtons();
    updateTopBarButtons();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

// Fits the pages of the chart to a new paper size or orientation. A read-only database leaves the
// chart as it is.
void EditChartPane::printInfoChanged()
{
    if (!m_container || isDatabaseReadOnly())
        return;
    DocumentPrinting *printing = documentPrinting();
    // The transaction joins the new page settings and the new scale, so that they count as one
    // change. If no print info is found, the objects are still fitted, using the page settings the
    // chart already has.
    m_container->beginTransaction();
    if (printing && printing->printInfo())
        m_container->printInfo()->configurePageSettingsFromPrintInfo(printing->printInfo()->pageLayout());
    m_container->scalePrintInfoToFitAllObjects(false, ChartCompositorObjectsContainerPrintInfo::PageSettingsChange);
    m_container->endTransaction();
}

// Leaving and saving ------------------------------------------------------------------------------

SavedChart *EditChartPane::savedChart() const
{
    // Read from the description each time and not cached. A chart stored by saveAsSavedChart is
    // therefore found at once, and one that is no longer live gives null, so that the next save
    // creates a new one.
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? liveSavedChart(description->attribute(SavedChartKey)) : nullptr;
}

// Runs the completion handler at once or hands it to a question about saving. A stored chart
// without changes leaves at once, and a stored chart with changes asks. A new chart asks even when
// nothing was edited, because savedChart is null and it would otherwise be lost.
void EditChartPane::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *, std::function<void()> completionHandler)
{
    if (!completionHandler)
        return;
    if (m_editPaneTornDown || isDatabaseReadOnly() || !m_container ||
        (!m_support.hasChangesAfterSave() && savedChart())) {
        completionHandler();
        return;
    }
    // Decides the wording only: one pair of texts speaks of an edited stored chart, the other of a
    // chart that was never stored.
    const bool stored = savedChart() != nullptr;
    const SavedObjectEditorSupport::LeaveQuestion question{
        chartText(stored ? "_EditChartPane_ShouldSaveEditedChartMessage" : "_EditChartPane_ShouldSaveNewChartMessage"),
        chartText(stored ? "_EditChartPane_ShouldSaveEditedChartInformative" : "_EditChartPane_ShouldSaveNewChartInformative"),
        QStringLiteral("SavedChartsMaskIcon")};
    // The answer can come after the pane is gone. Saving is skipped then, but done is still
    // called, so that whoever waits to leave is not held up.
    QPointer<EditChartPane> self(this);
    m_support.askWhetherToSaveBeforeLeaving(question, windowOfPane(), std::move(completionHandler),
                                            [self](std::function<void()> done) {
                                                if (self)
                                                    self->saveAsSavedChart();
                                                if (done)
                                                    done();
                                            });
}

// Writes the chart into its SavedChart and creates that object on the first save. It returns
// silently when there is no chart, no context, no description or no write access, so callers get
// no sign that nothing was stored.
void EditChartPane::saveAsSavedChart()
{
    ManagedObjectContext *context = managedObjectContext();
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (!m_container || !context || context->isReadOnly() || !description)
        return;
    SavedChart *saved = savedChart();
    if (!saved) {
        // The object is created by entity name and comes back as a general type. If the cast
        // fails, the description stays untouched and the chart still counts as new.
        saved = dynamic_cast<SavedChart *>(context->insertNewObject(QStringLiteral("SavedChart")));
        if (!saved)
            return;
        // Later saves update the same stored chart.
        description->setAttribute(SavedChartKey, QVariant::fromValue(static_cast<BaseObject *>(saved)));
    }
    saved->setChartCompositorObjectsContainer(*m_container);
    // The title of the chart comes first, then the one from the description. With an empty chart
    // title and "Family" in the description, "Family" is stored, even over an earlier title.
    QString title = m_container->title();
    if (title.isEmpty())
        title = description->attribute(DisplayTitleKey).toString();
    // When both sources are empty, a title already stored is kept. A stored chart without one gets
    // the display name, built with an empty title, because the description already leads to this
    // very chart.
    if (saved->title().isEmpty() || !title.isEmpty())
        saved->setTitle(title.isEmpty() ? displayNameWithDescription(*description) : title);
    saved->setValue(QStringLiteral("date"), QDateTime::currentDateTime());
    // Marks the changes up to here as written, so that the next save of the document does not
    // store them again.
    m_support.noteSaved();
    context->processPendingChanges();
    // The save may have given the chart a new title, and the path still shows the old display name
    // until it is told.
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->manualUpdateForDisplayNameChange();
}

// Takes pending edits into the document save without asking. A new chart that was edited gets its
// SavedChart here too, while an untouched new chart is not stored.
void EditChartPane::coreDataPackageControllerWillSave()
{
    if (m_support.hasChangesAfterSave() && !isDatabaseReadOnly())
        saveAsSavedChart();
}

// The single place where changes of the container are noted. The actions further down only alter
// the container and rely on this call to mark the chart as changed, so an edit that bypasses the
// container would not be offered for saving.
void EditChartPane::chartCompositorObjectsContainerDidChange(ChartCompositorObjectsContainer *container, int,
                                                             const QList<BaseChartCompositorObject *> &)
{
    if (container != m_container.get())
        return;
    m_support.noteChange();
    updateTopBarButtons();
}

void EditChartPane::selectionDidChange()
{
    updateTopBarButtons();
}

// Takes the last pane off the path, so it counts on this pane standing at the end. Nothing is
// saved here.
void EditChartPane::closeEditChart()
{
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->removeLastFunctionPane();
}

// Top bar ---------------------------------------------------------------------------------------

QRect EditChartPane::rectForTopBar() const
{
    // Uses the margin of the base class on purpose. The override in this class already contains
    // the height of the bar and would place the bar one bar height too low.
    return SavedObjectEditorSupport::rectForTopBar(contentView(), BaseChartEditFunctionPaneController::topLayoutMargin(),
                                                   rightLayoutMarginForBars(), TopBarHeight);
}

void EditChartPane::initTopBar()
{
    QWidget *view = contentView();
    // Keeps the bar from being created twice. Without a content view there is nothing to put it
    // in, and layoutMarginsChanged does not create it later.
    if (m_topButtonBar || !view)
        return;
    m_topButtonBar = new EditChartPaneTopButtonBar(rectForTopBar(), this, view);
    SavedObjectEditorSupport::setUpTopBar(m_topButtonBar, leftLayoutMargin());
    populateTopButtonBar(m_topButtonBar);
    updateTopBarButtons();
}

// layoutMarginsChanged does not wait for initTopBar, so m_topButtonBar can still be null here.
void EditChartPane::layoutTopBar()
{
    SavedObjectEditorSupport::layoutTopBar(m_topButtonBar, leftLayoutMargin(), rectForTopBar());
}

// Can run more than once for the same pane. The buttons are kept in fields and placed again
// instead of being made anew.
void EditChartPane::populateTopButtonBar(ButtonBar *bar)
{
    if (!bar)
        return;
    QPointer<EditChartPane> self(this);
    // Makes the button only if the field is empty. The field is a QPointer, so it also turns empty
    // when a bar deletes its button, and the next call then makes a new one. The method pointer is
    // called through the guarded pointer to the pane.
    const auto button = [&](QPointer<ButtonBarButton> &field, const char *image, const char *label,
                            void (EditChartPane::*method)()) {
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), chartText(label), QString(),
                                               [self, method](QWidget *) {
                                                   if (self)
                                                       (self.data()->*method)();
                                               },
                                               ButtonBarButton::EdgeInsets());
        return field.data();
    };
    // A pop-up button has no action of its own. It asks its delegate, this pane, for a menu, which
    // menuForButtonBarPopUpButton builds.
    const auto popUp = [&](QPointer<ButtonBarPopUpButton> &field, const char *image, const char *label) {
        if (!field) {
            field = new ButtonBarPopUpButton(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(image), true),
                                             chartText(label), QString(), {}, false);
            field->setImageInset(0);
            field->setHighlightsOnHover(true);
            field->setDelegate(this);
        }
        return field.data();
    };
    const bool readOnly = isDatabaseReadOnly();
    bar->beginPopulating();
    // With a read-only database these buttons are not even created, so their fields stay null and
    // updateTopBarButtons has to test each one.
    if (!readOnly) {
        bar->addView(button(m_undoButton, "UndoButton", "_EditChartPane_UndoButton", &EditChartPane::undo), true,
                     ButtonBar::Left);
        bar->addView(button(m_redoButton, "RedoButton", "_EditChartPane_RedoButton", &EditChartPane::redo), true,
                     ButtonBar::Left);
        bar->addSpacerWithWidth(8, ButtonBar::Left);
        bar->addView(button(m_deleteButton, "LargeRemoveButton", "_EditChartPane_RemoveButton", &EditChartPane::remove),
                     true, ButtonBar::Left);
        bar->addView(button(m_sendObjectsToBackButton, "SendToBackButton", "_EditChartPane_SendObjectsToBackButton",
                            &EditChartPane::sendObjectsToBack),
                     true, ButtonBar::Center);
        bar->addView(button(m_bringObjectsToFrontButton, "BringToFrontButton",
                            "_EditChartPane_BringObjectsToFrontButton", &EditChartPane::bringObjectsToFront),
                     true, ButtonBar::Center);
        bar->addSpacerWithWidth(8, ButtonBar::Center);
    }
    // The add buttons and both pop-ups are placed in read-only panes as well. There
    // updateTopBarButtons greys out the add buttons and the realign button.
    bar->addView(button(m_addTextButton, "AddTextButton", "_EditChartPane_AddTextButton", &EditChartPane::addText),
                 true, ButtonBar::Center);
    bar->addView(button(m_addLineButton, "AddLineButton", "_EditChartPane_AddLineButton", &EditChartPane::addLine),
                 true, ButtonBar::Center);
    bar->addView(button(m_addImageButton, "AddImageButton", "_EditChartPane_AddImageButton", &EditChartPane::addImage),
                 true, ButtonBar::Center);
    bar->addView(popUp(m_realignPopupButton, "RealignButton", "_EditChartPane_RealignButton"), true, ButtonBar::Right);
    bar->addView(popUp(m_alignPopupButton, "AlignButton", "_EditChartPane_AlignButton"), true, ButtonBar::Right);
    bar->endPopulating();
}

// Works out the state of all buttons afresh from the chart, the selection and the undo stack. It
// is called after set-up, after changes of the chart or the selection, and after undo and redo.
void EditChartPane::updateTopBarButtons()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    ChartsEditor *editor = viewer ? viewer->chartsEditor() : nullptr;
    const QList<BaseChartCompositorObject *> selection = editor ? editor->selectedObjects() : QList<BaseChartCompositorObject *>();
    const bool readOnly = isDatabaseReadOnly();
    // One object that can be clicked on the canvas is enough to enable the two order buttons. With
    // two objects selected and one of them clickable they are on; with none clickable they are
    // off, while the delete button stays on.
    const bool anySelectable = std::any_of(selection.begin(), selection.end(),
                                           [](BaseChartCompositorObject *o) { return o->selectableByClickingOnCanvas(); });
    QUndoStack *stack = m_container ? m_container->undoStack() : nullptr;
    if (m_deleteButton)
        m_deleteButton->setEnabled(!selection.isEmpty());
    if (m_sendObjectsToBackButton)
        m_sendObjectsToBackButton->setEnabled(anySelectable);
    if (m_bringObjectsToFrontButton)
        m_bringObjectsToFrontButton->setEnabled(anySelectable);
    for (ButtonBarButton *b : {m_addTextButton.data(), m_addLineButton.data(), m_addImageButton.data()})
        if (b)
            b->setEnabled(!readOnly && m_container);
    // Aligning depends on the selection, so it is off when the editor offers no mode for it.
    // Realigning works on the whole chart and needs only a chart and write access.
    if (m_alignPopupButton)
        m_alignPopupButton->setEnabled(editor && !editor->allPossibleAlignModeEnumsForCurrentSelection().isEmpty());
    if (m_realignPopupButton)
        m_realignPopupButton->setEnabled(!readOnly && m_container);
    // Looks at the stack alone. Whether the viewer is busy altering objects is tested at the
    // click, in undo and redo.
    if (m_undoButton)
        m_undoButton->setEnabled(stack && stack->canUndo());
    if (m_redoButton)
        m_redoButton->setEnabled(stack && stack->canRedo());
}

// Bottom bar ------------------------------------------------------------------------------------

void EditChartPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseChartEditFunctionPaneController::populateBottomButtonBar(bar);
    // The buttons of the base class are in place by now, and a read-only pane shows only those.
    if (!bar || m_editPaneTornDown || isDatabaseReadOnly())
        return;
    QPointer<EditChartPane> self(this);
    // Made once and reused when the bar is filled again. The button passes itself on as sender,
    // because the page popover is attached to it.
    if (!m_pagesConfigurationButton)
        m_pagesConfigurationButton = PaneBarButtons::makeButton(
            QStringLiteral("PaginationButton"), chartText("_EditChartPane_PageConfigurationButton"), QString(),
            [self](QWidget *sender) {
                if (self)
                    self->openPageConfiguration(sender);
            },
            ButtonBarButton::EdgeInsets());
    if (!m_pageSetupButton)
        m_pageSetupButton = PaneBarButtons::makeButton(QStringLiteral("PageSetupButton"),
                                                       chartText("_EditChartPane_PageSetupButton"), QString(),
                                                       [self](QWidget *) {
                                                           if (self)
                                                               self->openPageSetup();
                                                       },
                                                       ButtonBarButton::EdgeInsets());
    if (!m_editBackgroundButton)
        m_editBackgroundButton = PaneBarButtons::makeButton(QStringLiteral("BackgroundButton"),
                                                            chartText("_EditChartPane_EditBackgroundButton"), QString(),
                                                            [self](QWidget *) {
                                                                if (self)
                                                                    self->editBackground();
                                                            },
                                                            ButtonBarButton::EdgeInsets());
    bar->addView(m_pagesConfigurationButton, true, ButtonBar::Right);
    bar->addView(m_pageSetupButton, true, ButtonBar::Right);
    bar->addView(m_editBackgroundButton, true, ButtonBar::Right);
}

QMenu *EditChartPane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (!button || (button != m_realignPopupButton && button != m_alignPopupButton))
        return BaseChartEditFunctionPaneController::menuForButtonBarPopUpButton(button);
    // The menu is rebuilt at each opening, since the modes on offer change with the chart and the
    // selection. It has no parent, so the pane owns it: the previous one is deleted here and the
    // last one in teardown.
    delete m_editMenu.data();
    m_editMenu = new QMenu;
    QPointer<EditChartPane> self(this);
    if (button == m_realignPopupButton) {
        // Shows every realignment mode and greys out those that do not apply now. If all modes are
        // 1, 2 and 3 and only 2 is possible, the menu has three items with one enabled. The align
        // menu below lists just the possible modes.
        const QList<int> possible = m_container ? m_container->possibleRealignmentModeEnumNumbers() : QList<int>();
        for (int mode : m_container ? m_container->allRealignmentModeEnumNumbers() : QList<int>()) {
            QAction *item = m_editMenu->addAction(ChartCompositorObjectsContainer::localizedNameOfRealignmentMode(mode));
            item->setData(mode);
            item->setEnabled(possible.contains(mode) && !isDatabaseReadOnly());
            // The mode is captured by value, because each item needs its own and the loop variable
            // is gone when the item is chosen.
            connect(item, &QAction::triggered, this, [self, mode] {
                if (self)
                    self->performRealignmentMode(mode);
            });
        }
    } else {
        ChartsCoreAnimationEditViewer *viewer = chartsEditView();
        for (int mode : viewer ? viewer->chartsEditor()->allPossibleAlignModeEnumsForCurrentSelection() : QList<int>()) {
            QAction *item = m_editMenu->addAction(QPixmap::fromImage(ChartsEditor::iconForAlignMode(mode)),
                                                  ChartsEditor::localizedStringForAlignMode(mode));
            item->setData(mode);
            connect(item, &QAction::triggered, this, [self, mode] {
                if (self)
                    self->performAlignMode(mode);
            });
        }
    }
    return m_editMenu;
}

// Actions ---------------------------------------------------------------------------------------

void EditChartPane::undo()
{
    QUndoStack *stack = m_container ? m_container->undoStack() : nullptr;
    // A shortcut can arrive while the button is disabled or the viewer is busy, so both conditions
    // are tested again here.
    if (stack && stack->canUndo() && !undoAndRedoAreCurrentlyForbidden())
        stack->undo();
    updateTopBarButtons();
}

void EditChartPane::redo()
{
    QUndoStack *stack = m_container ? m_container->undoStack() : nullptr;
    if (stack && stack->canRedo() && !undoAndRedoAreCurrentlyForbidden())
        stack->redo();
    updateTopBarButtons();
}

void EditChartPane::remove()
{
    if (ChartsCoreAnimationEditViewer *viewer = chartsEditView())
        viewer->deleteSelection();
}

void EditChartPane::sendObjectsToBack()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    // The whole selection is passed on, including objects that cannot be clicked on the canvas and
    // that did not count for enabling the button.
    if (m_container && viewer && !isDatabaseReadOnly())
        m_container->sendSubObjectsToBack(viewer->chartsEditor()->selectedObjects());
}

void EditChartPane::bringObjectsToFront()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (m_container && viewer && !isDatabaseReadOnly())
        m_container->bringSubObjectsToFront(viewer->chartsEditor()->selectedObjects());
}

void EditChartPane::performRealignmentMode(int mode)
{
    if (m_container && !isDatabaseReadOnly())
        m_container->performRealignmentMode(mode);
}

// Acts on the selection as it is when the item is chosen, not as it was when the menu was built.
void EditChartPane::performAlignMode(int mode)
{
    if (ChartsCoreAnimationEditViewer *viewer = chartsEditView())
        viewer->chartsEditor()->performAlignMode(mode, viewer->chartsEditor()->selectedObjects());
}

void EditChartPane::addLine()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (!m_container || !viewer || isDatabaseReadOnly())
        return;
    // The line runs through the middle of the visible part and covers a quarter of its width and
    // height. For a visible area of 800 by 400 at the origin the center is (400, 200), and the
    // line goes from (300, 150) to (500, 250).
    const QRectF v = viewer->visibleRectInObjectsSpace();
    // Adding the line and bringing it to the front form one transaction, named after the button.
    m_container->beginTransaction(chartText("_EditChartPane_AddLineButton"));
    auto line = std::make_unique<EditorLineGeneratorChartCompositorObject>(m_container.get(), newIdentifier());
    line->setPoints(QPointF(v.center().x() - v.width() / 8, v.center().y() - v.height() / 8),
                    QPointF(v.center().x() + v.width() / 8, v.center().y() + v.height() / 8));
    // The container takes over the object, and line is empty after the move. From here on only the
    // returned pointer may be used.
    BaseChartCompositorObject *added = m_container->addObject(std::move(line));
    m_container->bringSubObjectsToFront({added});
    m_container->endTransaction();
    // The new line is selected once the transaction is closed, and the chart gets the focus so
    // that the keyboard works on it and not on the bar.
    viewer->chartsEditor()->setSelectedObjects({added});
    viewer->makeChartsViewFirstResponder();
}

void EditChartPane::addText()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (!m_container || !viewer || isDatabaseReadOnly())
        return;
    m_container->beginTransaction(chartText("_EditChartPane_AddTextButton"));
    BaseChartCompositorObject *added = m_container->addObject(
        std::make_unique<EditorTextGeneratorChartCompositorObject>(m_container.get(), newIdentifier()));
    m_container->bringSubObjectsToFront({added});
    // A new text starts at the origin: it moves to the middle of the view.
    const QRectF v = viewer->visibleRectInObjectsSpace();
    // The frame is read from the added text, as its size is needed to center it.
    const QRectF f = added->frame();
    // moveObjects takes a distance and not a position, hence the subtraction of f.x() and f.y().
    // For a view of 600 by 400 at (100, 100) and a text of 80 by 20 at the origin, the text moves
    // by 360 and 290. Its center is then at (400, 300), the center of the view.
    m_container->moveObjects({added}, QPointF(v.x() + v.width() / 2 - f.width() / 2 - f.x(),
                                              v.y() + v.height() / 2 - f.height() / 2 - f.y()));
    m_container->endTransaction();
    viewer->chartsEditor()->setSelectedObjects({added});
    viewer->makeChartsViewFirstResponder();
}

// Only picks the file; addImageFromFile does the inserting and checks everything again, since the
// chart may have changed or gone while the dialog was open.
void EditChartPane::addImage()
{
    if (!m_container || isDatabaseReadOnly())
        return;
    QPointer<EditChartPane> self(this);
    // Runs when the choice is made. An empty path adds nothing, and neither does a pane that has
    // been deleted in the meantime.
    const auto done = [self](const QString &path) {
        if (self && !path.isEmpty())
            self->addImageFromFile(path);
    };
    if (imageFileChooser()) {
        imageFileChooser()(windowOfPane(), done);
        return;
    }
    // Only the description of the filter is translated. The patterns in brackets are what the file
    // dialog evaluates.
    SavedObjectEditorSupport::chooseFile(
        windowOfPane(), chartText("_EditChartPane_ImageFilesFilter") + QStringLiteral(" (*.png *.jpg *.jpeg)"), done);
}

// Returns true only if the picture is in the chart. All the checks come before the transaction, so
// a failed call leaves the chart and its undo stack unchanged.
bool EditChartPane::addImageFromFile(const QString &path)
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (!m_container || !viewer || isDatabaseReadOnly())
        return false;
    // The size limit is handed to the reading step, so that a file that is too large is turned
    // down before it is decoded.
    const std::optional<QByteArray> data = SavedObjectEditorSupport::readFile(path, MaximumImageFileBytes);
    if (!data)
        return false;
    auto image = std::make_unique<EditorImageGeneratorChartCompositorObject>(m_container.get(), newIdentifier());
    // Only a picture that decodes within the limits is inserted.
    if (!image->setImageData(*data))
        return false;
    const QRectF v = viewer->visibleRectInObjectsSpace();
    // The size has to be taken before the object is moved into the container, because image is
    // empty after that.
    const QSizeF size = image->image().size();
    m_container->beginTransaction(chartText("_EditChartPane_AddImageButton"));
    BaseChartCompositorObject *added = m_container->addObject(std::move(image));
    m_container->bringSubObjectsToFront({added});
    // The picture is fitted into the middle half of the visible part. For 800 by 400 at the origin
    // that is a rectangle of 400 by 200 at (200, 100).
    m_container->setFrameOfObject(added, TQDrawing_GeometryHelper::fittedRectInBounds(
                                             v.adjusted(v.width() / 4, v.height() / 4, -v.width() / 4, -v.height() / 4),
                                             size));
    m_container->endTransaction();
    viewer->chartsEditor()->setSelectedObjects({added});
    viewer->makeChartsViewFirstResponder();
    return true;
}

void EditChartPane::editBackground()
{
    ChartsCoreAnimationEditViewer *viewer = chartsEditView();
    if (!viewer || isDatabaseReadOnly())
        return;
    // The editor returns the background object to edit. Selecting it here gives the user access to
    // it without a click on the canvas.
    BackgroundGeneratorChartCompositorObject *background =
        viewer->chartsEditor()->getOrUpdateBackgroundGeneratorChartCompositorObjectForEdit();
    if (!background)
        return;
    viewer->chartsEditor()->setSelectedObjects({background});
    viewer->makeChartsViewFirstResponder();
    viewer->sizeToFit();
}

void EditChartPane::openPageConfiguration(QWidget *sender)
{
    if (!m_container || !m_container->printInfo() || !sender)
        return;
    // A second click on the button closes its popover.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    const ConfigurationView::Objects objects{m_container->printInfo()};
    // The view is reused as long as it shows the same print info, and it is replaced otherwise.
    // The old one is torn down first and deleted through the event loop, in case it still has
    // events to finish.
    if (!m_pagesConfigurationView || m_pagesConfigurationView->configurationUserInterfaceObjectsToDisplay() != objects) {
        if (m_pagesConfigurationView) {
            m_pagesConfigurationView->teardown();
            m_pagesConfigurationView->deleteLater();
        }
        m_pagesConfigurationView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    }
    m_pagesConfigurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, PaginationPopoverWidth);
}

// Applies nothing itself. The chart takes over new page settings in printInfoChanged, when the
// notification arrives.
void EditChartPane::openPageSetup()
{
    if (DocumentPrinting *printing = documentPrinting())
        printing->runPageLayout();
}

// Teardown --------------------------------------------------------------------------------------

void EditChartPane::teardownTopBar()
{
    // Deleting the bar also deletes the buttons it holds, and their QPointer fields turn null. The
    // loop below therefore reaches only pop-ups that are not in the bar, which must not call back
    // into a pane that is going away.
    if (m_topButtonBar) {
        m_topButtonBar->teardown();
        delete m_topButtonBar.data();
    }
    for (ButtonBarPopUpButton *b : {m_realignPopupButton.data(), m_alignPopupButton.data()})
        if (b)
            b->setDelegate(nullptr);
}

void EditChartPane::teardownEditBottomBar()
{
    if (m_pagesConfigurationView) {
        m_pagesConfigurationView->teardown();
        m_pagesConfigurationView->deleteLater();
    }
    // Buttons a bar holds belong to that bar; only those never placed are ours to delete.
    for (ButtonBarButton *b : {m_pagesConfigurationButton.data(), m_pageSetupButton.data(), m_editBackgroundButton.data()})
        if (b && !b->parentWidget())
            delete b;
}

// Can be called more than once: the flag protects the part of this class, and the base class is
// called each time. Unsaved changes are not stored here; that question belongs to the moment of
// leaving.
void EditChartPane::teardown()
{
    if (!m_editPaneTornDown) {
        // Set first, so that calls arriving during the steps below already find the pane closed
        // and add no new buttons.
        m_editPaneTornDown = true;
        m_support.teardown();
        NotificationCenter::defaultCenter().removeObserver(this);
        if (m_container) {
            // The pane stops listening before the container is torn down. Otherwise changes made
            // during its teardown would come back as edits and update buttons that are about to be
            // deleted.
            m_container->removeDelegate(this);
            m_container->teardown();
            m_container.reset();
        }
        teardownTopBar();
        teardownEditBottomBar();
        delete m_editMenu.data();
    }
    BaseChartEditFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(EditChartPane)
