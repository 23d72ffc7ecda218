/*
 * Gives chart panes their bottom bar and turns the displayed chart into image files, PDF files,
 * printed pages, shared documents or stored SavedChart objects. An export through the options
 * sheet fetches a configuration, lets the user edit it, asks for the compositor objects container,
 * and then generates files or prints. These steps run through callbacks that can outlive the pane,
 * so they hold it in a QPointer and check it before use. A configuration that was fetched has to
 * be given back with returnConfiguration on every way out, cancelling included. After teardown the
 * pane starts no new export and fills no bar.
 */
#include "BaseChartFunctionPaneController.h"
#include "LastExportFolder.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarImage.h"
#include "core/charts/BaseChartCompositorObject.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartRenderer.h"
#include "core/charts/ChartsBitmapCGContextViewer.h"
#include "core/charts/ChartsBitmapCGContextViewerConfiguration.h"
#include "core/charts/ChartsPDFCGContextViewer.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/charts/SliderValueMapper.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedChart.h"
#include "core/panes/FunctionPaneClass.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "panes/DocumentPrinting.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "panes/ShareService.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "publishing/PublishingSavePanel.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QSlider>

namespace {

// One runner shared by all chart panes, held in a function-local static so that it exists on first
// use. While it is empty, writeExportedFiles opens the real save panel.
BaseChartFunctionPaneController::SavePanelRunner &savePanelRunner()
{
    static BaseChartFunctionPaneController::SavePanelRunner runner;
    return runner;
}

// The counterpart for the options sheet: while it is empty, runOptionsSheet shows a
// ConfigurationView.
BaseChartFunctionPaneController::OptionsSheetRunner &optionsSheetRunner()
{
    static BaseChartFunctionPaneController::OptionsSheetRunner runner;
    return runner;
}

QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}

const QString ExportErrorDomain = QStringLiteral("Arborlore Chart Export");
enum ExportErrorCode { CannotCreateFolderCode = 1, CannotWriteFileCode = 2 };

// Returns a null Error on success. QSaveFile writes to a temporary file and replaces the target
// only in commit, so a failed open, a short write or a failed commit leaves an existing file as it
// was. The system's reason goes into the recovery suggestion.
Error writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return {};
    return Error(ExportErrorDomain, CannotWriteFileCode,
                 chartText("_BaseChartFunctionPaneController_CannotWriteFileError")
                     .arg(QFileInfo(path).fileName()))
        .setLocalizedRecoverySuggestion(file.errorString());
}

} // namespace

// Replaces the save panel for every chart pane, not just one; an empty runner brings the real
// panel back.
void BaseChartFunctionPaneController::setSavePanelRunner(SavePanelRunner runner)
{
    savePanelRunner() = std::move(runner);
}

// Replaces the options sheet for every chart pane. The runner takes over the duty to call the
// completion with the index of the chosen button, since that call is what gives the configuration
// back.
void BaseChartFunctionPaneController::setOptionsSheetRunner(OptionsSheetRunner runner)
{
    optionsSheetRunner() = std::move(runner);
}

BaseChartFunctionPaneController::BaseChartFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

BaseChartFunctionPaneController::~BaseChartFunctionPaneController() = default;

double BaseChartFunctionPaneController::minimumZoomFactor() const
{
    // The single-precision 0.05, as the slider's minimum has always been.
    return double(0.05f);
}

// The base has no chart to offer and answers at once with a null container, which makes printChart
// and saveAsChart stop without output. The handler may be empty.
void BaseChartFunctionPaneController::chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
    ContainerHandler handler)
{
    if (handler)
        handler(nullptr);
}

void BaseChartFunctionPaneController::configureChartsBitmapCGContextViewerConfigurationBeforeDisplay(
    ChartsBitmapCGContextViewerConfiguration *)
{
    // The margins of the image are among its options already.
}

// The base changes nothing, so saveAsPDF shows the options as they were fetched.
void BaseChartFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplay(
    ChartsPDFCGContextViewerConfiguration *)
{
}

void BaseChartFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
    ChartsPDFCGContextViewerConfiguration *configuration)
{
    // Printing fits the chart onto the printer's pages; the writer makes one page of it.
    if (configuration)
        configuration->setValue(ChartsPDFCGContextViewerConfiguration::PaginateKey, false);
}

// Bottom bar ---------------------------------------------------------------------------------

void BaseChartFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    // The base fills the bar first, even after teardown; the pane's own controls are added only
    // while it is alive, so teardownBottomBar's work is not undone by a late call.
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_chartPaneTornDown)
        return;
    QPointer<BaseChartFunctionPaneController> self(this);
    // Wraps a member function as a button callback. The bar can keep a button longer than the pane
    // lives, so the callback checks the QPointer before it calls.
    const auto action = [self](void (BaseChartFunctionPaneController::*method)()) {
        return [self, method](QWidget *) {
            if (self)
                (self.data()->*method)();
        };
    };
    // The controls are made once and added again each time a bar is filled, so they keep their
    // state between calls.
    if (!m_sizeToFitButton)
        m_sizeToFitButton = PaneBarButtons::makeButton(
            QStringLiteral("SizeToFitButton"),
            chartText("_BaseChartFunctionPaneController_SizeToFitButton"), QString(),
            action(&BaseChartFunctionPaneController::sizeToFit), ButtonBarButton::EdgeInsets());
    bar->addView(m_sizeToFitButton, true, ButtonBar::Left);

    if (supportsFocusOnRootObject()) {
        if (!m_focusOnRootObjectButton)
            m_focusOnRootObjectButton = PaneBarButtons::makeButton(
                QStringLiteral("ZoomToRootPerson"),
                chartText("_BaseChartFunctionPaneController_FocusOnRootObjectButton"),
                chartText("_BaseChartFunctionPaneController_FocusOnRootObjectToolTip"),
                action(&BaseChartFunctionPaneController::focusOnRootObject),
                ButtonBarButton::EdgeInsets());
        bar->addView(m_focusOnRootObjectButton, true, ButtonBar::Left);
    }

    // Unlike the buttons, the two icons beside the slider are made anew on every call, as nothing
    // refers to them later.
    const auto zoomIcon = [](const char *name) {
        auto *image = new ButtonBarImage(TQDrawing_ImagesHelper::imageNamed(
            QString::fromLatin1(name), true, QSize(14, 14)));
        ButtonBarImage::EdgeInsets insets;
        insets.top = insets.left = insets.right = 0;
        insets.bottom = 4;
        image->setBoundsFrameInsets(insets);
        return image;
    };
    bar->addView(zoomIcon("ZoomSmallerIcon"), true, ButtonBar::Left);
    if (!m_zoomSlider) {
        // The slider sits in a holder of fixed size, and it is the holder that goes into the bar.
        // Deleting the holder therefore deletes the slider too.
        m_zoomSliderHolder = new QWidget;
        m_zoomSliderHolder->setFixedSize(80, 20);
        m_zoomSlider = new QSlider(Qt::Horizontal, m_zoomSliderHolder);
        m_zoomSlider->setGeometry(0, 0, 80, 20);
        // The slider works in whole steps from 0 to 1000, which stand for the fractions 0 to 1
        // that the mapper uses; position 250 is 0.25.
        m_zoomSlider->setRange(0, 1000);
        m_zoomSlider->setTracking(true);
        // Changes made by updateZoomSlider also arrive here and are dropped through
        // m_updatingSlider, so only the user's moves reach the viewer.
        connect(m_zoomSlider, &QSlider::valueChanged, this, [self] {
            if (self && !self->m_updatingSlider)
                self->zoomSliderChanged();
        });
    }
    // Rebuilt on every call, so the mapping follows the zoom limits the pane reports at that
    // moment.
    m_zoomSliderValueMapper =
        std::make_unique<SliderValueMapper>(minimumZoomFactor(), 1.0, maximumZoomFactor());
    bar->addView(m_zoomSliderHolder, false, ButtonBar::Left);
    bar->addView(zoomIcon("ZoomLargerIcon"), true, ButtonBar::Left);

    if (!m_saveAsPopupButton) {
        m_saveAsPopupButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SaveAsFileButton"), true),
            chartText("_BaseChartFunctionPaneController_SaveChartButton"), QString(), {});
        m_saveAsPopupButton->setImageInset(0);
        m_saveAsPopupButton->setHighlightsOnHover(true);
        // The pane supplies the menu on demand through menuForButtonBarPopUpButton. The button
        // keeps a pointer to the pane, which teardownBottomBar has to clear.
        m_saveAsPopupButton->setDelegate(this);
    }
    bar->addView(m_saveAsPopupButton, true, ButtonBar::Center);
    if (!m_sharePopupButton) {
        m_sharePopupButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ShareButton"), true),
            chartText("_BaseChartFunctionPaneController_ShareChartButton"), QString(), {});
        m_sharePopupButton->setImageInset(0);
        m_sharePopupButton->setHighlightsOnHover(true);
        m_sharePopupButton->setDelegate(this);
    }
    bar->addView(m_sharePopupButton, true, ButtonBar::Center);
    // Comes last because it does nothing until both the slider and the mapper exist.
    updateZoomSlider();
}

// Switches the controls on only when the chart has meaningful content and nothing forces them off.
// Controls that were not created yet, such as the root button of a pane without that feature, are
// skipped.
void BaseChartFunctionPaneController::updateBottomBarButtons()
{
    const bool enabled = hasAnyMeaningfulContentInObjectsContainer() && !m_forceDisableBottomBarButtons;
    for (QWidget *control : {static_cast<QWidget *>(m_saveAsPopupButton.data()),
                             static_cast<QWidget *>(m_sharePopupButton.data()),
                             static_cast<QWidget *>(m_zoomSlider.data()),
                             static_cast<QWidget *>(m_sizeToFitButton.data()),
                             static_cast<QWidget *>(m_focusOnRootObjectButton.data())})
        if (control)
            control->setEnabled(enabled);
}

void BaseChartFunctionPaneController::teardownBottomBar()
{
    // Controls a bar holds belong to that bar; only those never placed are ours to delete.
    const auto drop = [](QWidget *control) {
        if (control && !control->parentWidget())
            delete control;
    };
    // A pop-up button that stays behind in its bar must no longer ask this pane for a menu, so the
    // delegates are cleared before any control is dropped.
    if (m_saveAsPopupButton)
        m_saveAsPopupButton->setDelegate(nullptr);
    if (m_sharePopupButton)
        m_sharePopupButton->setDelegate(nullptr);
    drop(m_zoomSliderHolder);
    drop(m_sizeToFitButton);
    drop(m_focusOnRootObjectButton);
    drop(m_saveAsPopupButton);
    drop(m_sharePopupButton);
    // Without the mapper, updateZoomSlider and zoomSliderChanged return early, so a slider still
    // in a bar no longer changes the zoom.
    m_zoomSliderValueMapper.reset();
    delete m_menu.data();
}

// Carries the viewer's zoom over to the slider, the reverse of zoomSliderChanged. Does nothing
// while the slider, the mapper or the viewer is absent.
void BaseChartFunctionPaneController::updateZoomSlider()
{
    ChartsCoreAnimationViewer *viewer = chartsView();
    if (!m_zoomSlider || !m_zoomSliderValueMapper || !viewer)
        return;
    // setValue emits valueChanged before it returns. Without the flag the rounded position would
    // be written back to the viewer: a fraction of 0.3337 becomes step 334, which reads back as
    // 0.334 and would shift the zoom slightly.
    m_updatingSlider = true;
    m_zoomSlider->setValue(
        qRound(m_zoomSliderValueMapper->sliderValueForValue(viewer->zoomFactor()) * 1000));
    m_updatingSlider = false;
}

void BaseChartFunctionPaneController::zoomSliderChanged()
{
    ChartsCoreAnimationViewer *viewer = chartsView();
    if (!m_zoomSlider || !m_zoomSliderValueMapper || !viewer)
        return;
    // The division has to be in floating point; with whole numbers every position below 1000 would
    // give 0.
    viewer->setZoomFactor(m_zoomSliderValueMapper->valueForSliderValue(m_zoomSlider->value() / 1000.0));
}

void BaseChartFunctionPaneController::sizeToFit()
{
    if (ChartsCoreAnimationViewer *viewer = chartsView())
        viewer->sizeToFit();
}

// Scrolls to the object the container names as its root. Does nothing without a viewer, without a
// container in it, or when no root is found.
void BaseChartFunctionPaneController::focusOnRootObject()
{
    ChartsCoreAnimationViewer *viewer = chartsView();
    if (!viewer || !viewer->chartCompositorObjectsContainer())
        return;
    if (BaseChartCompositorObject *root = viewer->chartCompositorObjectsContainer()->findObjectToUseAsRoot())
        viewer->revealObjectToBeVisible(root, true, 0.75);
}

// Builds a new menu each time a button asks, so the entries reflect the current state. The pane
// keeps ownership: the returned menu lives until the next request or until teardown. A button
// other than the two pop-ups gets null.
QMenu *BaseChartFunctionPaneController::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (!button || (button != m_saveAsPopupButton && button != m_sharePopupButton))
        return nullptr;
    delete m_menu.data();
    m_menu = new QMenu;
    QPointer<BaseChartFunctionPaneController> self(this);
    // The outer lambda may capture by reference because it is used only within this call. The
    // triggered handler runs later and so copies what it needs.
    const auto add = [&](const char *key, void (BaseChartFunctionPaneController::*method)()) {
        QAction *item = m_menu->addAction(chartText(key));
        connect(item, &QAction::triggered, this, [self, method] {
            if (self)
                (self.data()->*method)();
        });
    };
    if (button == m_saveAsPopupButton) {
        add("_BaseChartFunctionPaneController_SaveAsImageMenuItem",
            &BaseChartFunctionPaneController::saveAsImage);
        add("_BaseChartFunctionPaneController_SaveAsPDFMenuItem",
            &BaseChartFunctionPaneController::saveAsPDF);
        // Storing a chart inserts an object into the database, so the entry is left out when that
        // is read-only. saveAsChart checks again, as the state can change while the menu is open.
        if (supportsSaveAsChart() && !isDatabaseReadOnly()) {
            m_menu->addSeparator();
            add("_BaseChartFunctionPaneController_SaveAsChartMenuItem",
                &BaseChartFunctionPaneController::saveAsChart);
        }
    } else {
        menuItemsForSharingChart(m_menu);
    }
    return m_menu;
}

// Appends one entry per sharing service that accepts PDF, then a separator and Print, and returns
// what it added in that order. Two services give four actions; with no services the separator is
// left out and only Print is returned. A null menu gives an empty list.
QList<QAction *> BaseChartFunctionPaneController::menuItemsForSharingChart(QMenu *menu)
{
    QList<QAction *> items;
    if (!menu)
        return items;
    QPointer<BaseChartFunctionPaneController> self(this);
    const auto services = ShareService::sharingServicesForFileSuffix(QStringLiteral("pdf"));
    for (const std::shared_ptr<ShareService> &service : services) {
        QAction *item = menu->addAction(service->image(), service->title());
        // The handler holds the shared pointer, so the service stays alive as long as the menu
        // entry does.
        connect(item, &QAction::triggered, this, [self, service] {
            if (self)
                self->performSharingService(service);
        });
        items << item;
    }
    if (!services.isEmpty())
        items << menu->addSeparator();
    QAction *print = menu->addAction(chartText("_BaseChartFunctionPaneController_PrintMenuItem"));
    connect(print, &QAction::triggered, this, [self] {
        if (!self)
            return;
        // The document's Print command, which asks this pane first.
        PathPaneContainerController *container = self->pathPaneContainerController();
        DocumentPrinting *printing =
            DocumentPrinting::forDocument(container ? container->document() : nullptr);
        if (printing)
            printing->printDocument();
        else
            self->printNowWithoutDocument();
    });
    items << print;
    return items;
}

// Exports ------------------------------------------------------------------------------------

bool BaseChartFunctionPaneController::isDatabaseReadOnly() const
{
    ManagedObjectContext *context = managedObjectContext();
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

// Null when the pane has no content view, so sheets are then requested without a parent window.
QWidget *BaseChartFunctionPaneController::windowForSheets() const
{
    QWidget *view = contentView();
    return view ? view->window() : nullptr;
}

// Fetches the options for one writer class. The caller has to give the result back with
// returnConfiguration, and storeType decides whether the options are kept: the sheets use the kept
// kind, sharing the kind that is not.
BaseConfiguration *BaseChartFunctionPaneController::writerConfiguration(const QString &configurationClass,
                                                                       int storeType) const
{
    ManagedObjectContext *context = managedObjectContext();
    return ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
        configurationClass, context ? context->coreDataPackageController() : nullptr, storeType,
        className());
}

// Takes the outcome of an export, good or bad. A null error is stored too and so clears the
// previous failure, while a cancellation is recorded but shows no alert.
void BaseChartFunctionPaneController::presentExportError(const Error &error)
{
    m_lastExportError = error;
    if (error.isNull() || error.isUserCancelled())
        return;
    PublishingSavePanel::showAlertSheet(windowForSheets(), error.localizedDescription(),
                                        error.localizedRecoverySuggestion());
}

// A pane that names no viewer for progress simply shows none. Each call with true needs a later
// one with false on every path that still has the pane.
void BaseChartFunctionPaneController::setExportProgressVisible(bool visible)
{
    if (ChartsCoreAnimationViewer *viewer = chartsCoreAnimationViewerToDisplayProgressWhileExporting())
        viewer->setShowsProgressIndicator(visible);
}

// Shows the options and calls done with the index of the chosen button, counted in the order of
// the buttons list. An installed runner replaces the sheet entirely.
void BaseChartFunctionPaneController::runOptionsSheet(BaseConfiguration *configuration,
                                                      const QStringList &buttons,
                                                      std::function<void(qint64)> done)
{
    if (optionsSheetRunner()) {
        optionsSheetRunner()(this, configuration, buttons, std::move(done));
        return;
    }
    auto *view = new ConfigurationView({static_cast<ConfigurationUserInterface *>(configuration)}, nullptr,
                                       ConfigurationView::PopoverOrSheetDisplayIntent);
    QPointer<ConfigurationView> guard(view);
    view->showAsSheetWithWindowForSheet(windowForSheets(), 500, buttons,
                                        [guard, done](qint64 button) {
                                            // The view is taken down before done runs, because
                                            // done may give back the configuration that the view
                                            // displays. Deletion is deferred since this callback
                                            // is called from the view's own sheet.
                                            if (guard) {
                                                guard->teardown();
                                                guard->deleteLater();
                                            }
                                            if (done)
                                                done(button);
                                        });
}

// Produces the files in memory and passes them to done with the container and the file suffix. The
// asPDF flag has to match the class of the configuration, because the casts below are unchecked.
// Both the container and the finished files may arrive after this method has returned.
void BaseChartFunctionPaneController::generateChart(BaseConfiguration *configuration, bool asPDF,
                                                    bool paginateContainer, GenerationHandler done)
{
    QPointer<BaseChartFunctionPaneController> self(this);
    setExportProgressVisible(true);
    chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
        [self, configuration, asPDF, paginateContainer, done](Container container) {
            if (self && container && paginateContainer)
                self->configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
                    container.get());
            // Worked out here and copied into finish, which must not read the configuration, as it
            // may run after that has been given back.
            const QString suffix =
                asPDF ? QStringLiteral("pdf")
                      : ChartsBitmapCGContextViewerConfiguration::suffixForExportFormat(
                            static_cast<ChartsBitmapCGContextViewerConfiguration *>(configuration)->exportFormat());
            // Common ending for both writers. It hides the progress first, then either reports the
            // error or calls done, never both. When the pane has gone, the files are dropped.
            const auto finish = [self, container, done, suffix](const Error &error,
                                                                const QList<QByteArray> &files) {
                if (!self)
                    return;
                self->setExportProgressVisible(false);
                if (error)
                    self->presentExportError(error);
                else if (done)
                    done(files, container, suffix);
            };
            // The writers complete once; each keeps itself alive until then.
            if (asPDF) {
                auto writer = std::make_shared<ChartsPDFCGContextViewer>(
                    container, static_cast<ChartsPDFCGContextViewerConfiguration *>(configuration));
                writer->generate([writer, finish](const Error &error, const QList<QByteArray> &files) {
                    finish(error, files);
                });
            } else {
                auto writer = std::make_shared<ChartsBitmapCGContextViewer>(
                    container, static_cast<ChartsBitmapCGContextViewerConfiguration *>(configuration));
                writer->generate([writer, finish](const Error &error, const QList<QByteArray> &files) {
                    finish(error, files);
                });
            }
            // Runs even when the pane has gone, so the configuration is given back in that case
            // too.
            configuration->returnConfiguration();
        });
}

// Common start of saving and printing. Returns false only when no configuration could be fetched;
// true means that the sheet was requested, not that anything was exported.
bool BaseChartFunctionPaneController::exportThroughOptionsSheet(
    const QString &configurationClass, const char *confirmKey,
    const std::function<void(BaseConfiguration *)> &configure, bool paginateContainer,
    GenerationHandler done)
{
    // Printing has no files to hand on: it draws on the printer.
    const bool printing = !done && configurationClass == ChartsPDFCGContextViewerConfiguration::ClassName;
    BaseConfiguration *configuration =
        writerConfiguration(configurationClass, ConfigurationController::KeptPerDatabaseStoreType);
    if (!configuration)
        return false;
    // Runs before the sheet opens, so the user sees the adjusted values and can still change them.
    if (configure)
        configure(configuration);
    const bool asPDF = configurationClass == ChartsPDFCGContextViewerConfiguration::ClassName;
    QPointer<BaseChartFunctionPaneController> self(this);
    runOptionsSheet(configuration,
                    {L10n::core(QString::fromLatin1(confirmKey), QStringLiteral("CoreCommon")),
                     L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"))},
                    [self, configuration, asPDF, paginateContainer, done, printing](qint64 button) {
                        // Cancel (or a pane gone meanwhile) gives the options back untouched.
                        if (button != 0 || !self || self->m_chartPaneTornDown) {
                            configuration->returnConfiguration();
                            return;
                        }
                        if (printing)
                            self->printChart(configuration);
                        else
                            self->generateChart(configuration, asPDF, paginateContainer, done);
                    });
    return true;
}

// Runs the options sheet for bitmaps and hands the resulting images to writeExportedFiles. The
// container's title becomes the proposed file name, and the suffix follows the format chosen in
// the sheet.
void BaseChartFunctionPaneController::saveAsImage()
{
    QPointer<BaseChartFunctionPaneController> self(this);
    exportThroughOptionsSheet(
        ChartsBitmapCGContextViewerConfiguration::ClassName, "_Common_Save",
        [self](BaseConfiguration *configuration) {
            if (self)
                self->configureChartsBitmapCGContextViewerConfigurationBeforeDisplay(
                    static_cast<ChartsBitmapCGContextViewerConfiguration *>(configuration));
        },
        false, [self](const QList<QByteArray> &images, const Container &container, const QString &suffix) {
            if (self)
                self->writeExportedFiles(images, suffix, container ? container->title() : QString());
        });
}

// The same path as saveAsImage with the PDF writer. Several documents may come back, in which case
// writeExportedFiles makes a folder.
void BaseChartFunctionPaneController::saveAsPDF()
{
    QPointer<BaseChartFunctionPaneController> self(this);
    exportThroughOptionsSheet(
        ChartsPDFCGContextViewerConfiguration::ClassName, "_Common_Save",
        [self](BaseConfiguration *configuration) {
            if (self)
                self->configureChartsPDFCGContextViewerConfigurationBeforeDisplay(
                    static_cast<ChartsPDFCGContextViewerConfiguration *>(configuration));
        },
        false, [self](const QList<QByteArray> &documents, const Container &container, const QString &suffix) {
            if (self)
                self->writeExportedFiles(documents, suffix, container ? container->title() : QString());
        });
}

// Asks for a destination and writes there: one file goes to the chosen path itself, several go
// into a folder of that name. An empty list ends the export without a panel or an error.
void BaseChartFunctionPaneController::writeExportedFiles(const QList<QByteArray> &files,
                                                         const QString &suffix, const QString &title)
{
    if (files.isEmpty())
        return;
    const QString proposed = LastExportFolder::proposedPath(ShareService::cleanedFileName(title));
    QPointer<BaseChartFunctionPaneController> self(this);
    const bool single = files.size() == 1;
    // Called with the chosen path, or with an empty one when there is nothing to write. The files
    // are captured by value because the panel can answer after this method has returned.
    const auto done = [self, files, suffix, single](const QString &path) {
        if (!self || path.isEmpty())
            return;
        LastExportFolder::remember(path);
        if (single) {
            // On success this passes a null error, which clears the last failure.
            self->presentExportError(writeFile(path, files.first()));
            return;
        }
        // Several pages: a folder of that name holding 1.<suffix>, 2.<suffix>, ...
        QString folder = path;
        const QString dotted = QLatin1Char('.') + suffix;
        // The chosen name is to be a folder, so a typed suffix is removed: "Tree.pdf" with three
        // files becomes the folder "Tree" holding 1.pdf, 2.pdf and 3.pdf. The comparison ignores
        // case, so "Tree.PDF" is treated alike.
        if (folder.endsWith(dotted, Qt::CaseInsensitive))
            folder.chop(dotted.size());
        // An existing folder is used as it is, and files in it with the same numbers are replaced.
        // mkdir creates a single level, so the parent folder has to exist.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
            self->presentExportError(Error(ExportErrorDomain, CannotCreateFolderCode,
                                           chartText("_BaseChartFunctionPaneController_CannotCreateFolderError")
                                               .arg(QFileInfo(folder).fileName())));
            return;
        }
        // Stops at the first failure, so files written before it stay in the folder. File names
        // count from 1 while the list counts from 0.
        for (qsizetype n = 0; n < files.size(); ++n) {
            const Error error = writeFile(
                QDir(folder).filePath(QStringLiteral("%1.%2").arg(n + 1).arg(suffix)), files.at(n));
            if (error) {
                self->presentExportError(error);
                return;
            }
        }
        // The loop reports only failures, so a complete run has to clear the previous error
        // itself.
        self->m_lastExportError = {};
    };
    // For several files the panel gets an empty suffix, because the name chosen is that of a
    // folder.
    if (savePanelRunner())
        savePanelRunner()(windowForSheets(), proposed, single ? suffix : QString(), done);
    else
        PublishingSavePanel::beginSavePanel(windowForSheets(), proposed, single ? suffix : QString(),
                                            done);
}

// Prints through the pane's own options sheet. Returns false when the chart has no meaningful
// content, the pane is torn down or no configuration is available. The empty handler passed at the
// end makes exportThroughOptionsSheet call printChart instead of generating files.
bool BaseChartFunctionPaneController::printNowWithoutDocument()
{
    if (!hasAnyMeaningfulContentInObjectsContainer() || m_chartPaneTornDown)
        return false;
    QPointer<BaseChartFunctionPaneController> self(this);
    return exportThroughOptionsSheet(
        ChartsPDFCGContextViewerConfiguration::ClassName, "_Common_Print",
        [self](BaseConfiguration *configuration) {
            if (self)
                self->configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
                    static_cast<ChartsPDFCGContextViewerConfiguration *>(configuration));
        },
        true, {});
}

// The object set here takes precedence over the document's printing in printChart; null restores
// the normal choice.
void BaseChartFunctionPaneController::setPrintingForTests(DocumentPrinting *printing)
{
    m_printingOverride = printing;
}

// Runs after the options were confirmed and owns the duty to give the configuration back, which it
// does both on the early exit and after printing.
void BaseChartFunctionPaneController::printChart(BaseConfiguration *configuration)
{
    QPointer<BaseChartFunctionPaneController> self(this);
    setExportProgressVisible(true);
    chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler([self, configuration](Container container) {
        // Printing needs the pane, a container and a content view. If one is missing it ends
        // without an alert, but the progress is hidden and the configuration given back.
        if (!self || !container || !self->contentView()) {
            if (self)
                self->setExportProgressVisible(false);
            configuration->returnConfiguration();
            return;
        }
        // Has to come before the writer is asked for its pages, since the container carries the
        // pagination information.
        self->configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(container.get());
        self->setExportProgressVisible(false);
        PathPaneContainerController *path = self->pathPaneContainerController();
        DocumentPrinting *printing =
            self->m_printingOverride ? static_cast<DocumentPrinting *>(self->m_printingOverride.data())
                                     : DocumentPrinting::forDocument(path ? path->document() : nullptr);
        // A pane outside a document window prints with a printer of its own.
        DocumentPrinting own;
        if (!printing)
            printing = &own;
        Error error;
        if (printing->runPrintPanel()) {
            // Made only after the panel was accepted, because the page layout chosen there decides
            // how the chart is divided.
            ChartsPDFCGContextViewer writer(container,
                                            static_cast<ChartsPDFCGContextViewerConfiguration *>(configuration));
            const QPageLayout paper = printing->printInfo()->pageLayout();
            const ChartsPDFCGContextViewer::Pages pages = writer.pages(&paper);
            error = printing->printPages(
                pages.layout,
                [&](QPrinter *printer, Error *failure) {
                    *failure = writer.print(printer);
                    // Reports the number of pages printed: a chart 3 pages across and 2 down gives
                    // 6. A failure gives 0, and the error itself travels through the failure
                    // pointer.
                    return failure->isNull() ? pages.across * pages.down : 0;
                },
                false);
        } else {
            // Goes through presentExportError like any other outcome, which records it without an
            // alert.
            error = Error::userCancelled();
        }
        // The writer reads the configuration while printing, so it is given back only afterwards.
        configuration->returnConfiguration();
        // Checked again because the pane may have gone while the panel was open.
        if (self)
            self->presentExportError(error);
    });
}

// Generates a PDF, writes it to files and hands their addresses to the service. It uses a
// configuration that is not kept, so turning pagination off here does not alter the options stored
// for saving.
void BaseChartFunctionPaneController::performSharingService(const std::shared_ptr<ShareService> &service)
{
    if (!service || m_chartPaneTornDown)
        return;
    BaseConfiguration *configuration = writerConfiguration(ChartsPDFCGContextViewerConfiguration::ClassName,
                                                           ConfigurationController::NotKeptStoreType);
    if (!configuration)
        return;
    // One page the size of the chart, with its border; no options sheet.
    configuration->setValue(ChartsPDFCGContextViewerConfiguration::PaginateKey, false);
    QPointer<BaseChartFunctionPaneController> self(this);
    generateChart(configuration, true, false, [self, service](const QList<QByteArray> &documents,
                                                              const Container &container, const QString &) {
        if (!self || documents.isEmpty())
            return;
        // An untitled chart still needs a file name, so a fixed one stands in for an empty title
        // or an absent container.
        const QString title =
            container && !container->title().isEmpty() ? container->title() : QStringLiteral("Chart");
        Error writeError;
        const QList<QUrl> urls =
            ShareService::writeFilesForSharing(title, documents, QStringLiteral("pdf"), &writeError);
        // The service runs only when the files were written; otherwise the write error is
        // reported. A null result from the service clears the last error.
        self->presentExportError(writeError ? writeError : service->performWithItems(urls));
    });
}

// Stored charts ------------------------------------------------------------------------------

void BaseChartFunctionPaneController::saveAsChart()
{
    if (m_chartPaneTornDown || isDatabaseReadOnly())
        return;
    QPointer<BaseChartFunctionPaneController> self(this);
    setExportProgressVisible(true);
    chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler([self](Container container) {
        if (!self)
            return;
        self->setExportProgressVisible(false);
        if (!container)
            return;
        // Proposes the pane's display name, or the container's title when the pane has no class or
        // description to build one from.
        const FunctionPaneClass *paneClass = self->paneClass();
        const QString name = paneClass && self->functionPaneDescription()
                                 ? paneClass->displayNameWithDescription(*self->functionPaneDescription())
                                 : container->title();
        auto sheet = std::make_shared<CustomSaveSheetController>(name);
        // The container travels with the sheet, so saveChanges stores the chart as it was when the
        // sheet opened, without asking for it again.
        sheet->setUserData(QVariant::fromValue(container));
        sheet->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SavedChartsMaskIcon"), true));
        sheet->setMessageText(chartText("_BaseChartFunctionPaneController_SaveSheetMessage"));
        sheet->setInformativeText(chartText("_BaseChartFunctionPaneController_SaveSheetInformative"));
        sheet->setDelegate(self);
        sheet->setDiscardButtonHidden(true);
        // The member keeps the sheet alive after this callback returns and lets teardown detach
        // it.
        self->m_saveSheet = sheet;
        sheet->openSheetForWindow(self->windowForSheets());
    });
}

// Second half of storing a chart, called by the sheet as its delegate. Inserts a SavedChart with
// the container, the name entered and the current time.
void BaseChartFunctionPaneController::saveChanges(CustomSaveSheetController *sheet)
{
    if (!sheet || m_chartPaneTornDown)
        return;
    const Container container = sheet->userData().value<Container>();
    ManagedObjectContext *context = managedObjectContext();
    // Checked anew because the context may have gone or become read-only while the sheet was open.
    if (!container || !context || context->isReadOnly())
        return;
    auto *saved = dynamic_cast<SavedChart *>(context->insertNewObject(QStringLiteral("SavedChart")));
    if (!saved)
        return;
    // Has to precede the next step, so that the container is handed to the saved chart with its
    // pagination information in place.
    configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(container.get());
    saved->setChartCompositorObjectsContainer(*container);
    saved->setTitle(sheet->saveName());
    saved->setValue(QStringLiteral("date"), QDateTime::currentDateTime());
    context->processPendingChanges();
}

// May be called more than once: the pane's own part runs the first time only, while the base is
// called each time.
void BaseChartFunctionPaneController::teardown()
{
    if (!m_chartPaneTornDown) {
        // Set before anything is released, so export steps that check the flag stop from here on.
        m_chartPaneTornDown = true;
        if (m_saveSheet) {
            // A sheet that is still open elsewhere must not call saveChanges on a pane being torn
            // down.
            m_saveSheet->setDelegate(nullptr);
            m_saveSheet.reset();
        }
        teardownBottomBar();
    }
    BaseFunctionPaneController::teardown();
}
