/*
 * Fills a report pane's bottom bar with zoom, save and share controls, and turns the report on
 * show into files, stored reports or printed pages. PDF export, sharing and printing first copy
 * the view's nodes container and then work from that copy on a later turn of the event loop, so a
 * rebuild in between does not disturb them. PDF, text and CSV data end in writeDataAfterSavePanel,
 * which asks for a path and writes the file. Work that finishes later holds the pane through a
 * QPointer and checks it, because the pane may be closed meanwhile. Subclasses steer all this
 * through virtual answers such as reportView() and the supports methods.
 */
#include "charts_reports/BaseReportFunctionPaneController.h"

#include "charts_reports/LastExportFolder.h"

#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarImage.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedReport.h"
#include "core/reports/ReportPageFormat.h"
#include "core/reports/ReportWriters.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/ReportView.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "publishing/PublishingSavePanel.h"

#include "panes/DocumentPrinting.h"

#include <QDateTime>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QSlider>
#include <QTimer>

namespace {

// The table is fixed to ReportPanes; texts from the shared CoreCommon table are fetched with
// L10n::core where they are needed.
QString reportPanesText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ReportPanes"));
}

// One runner for the whole program, built on first use. While it holds no function,
// writeDataAfterSavePanel falls back to the built-in save panel.
BaseReportFunctionPaneController::SavePanelRunner &savePanelRunner()
{
    static BaseReportFunctionPaneController::SavePanelRunner runner;
    return runner;
}

} // namespace

// The view learns its controller before it becomes the content view, so anything that
// setContentView sets off already finds the controller in place.
bool BaseReportFunctionPaneController::createContainerContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->setGeometry(0, 0, 300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// Editor panes get the same column container as other report panes, without each subclass having
// to build one.
bool BaseReportEditorFunctionPaneController::manuallyCreateContentView()
{
    return createContainerContentView();
}

BaseReportFunctionPaneController::BaseReportFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
}

// A virtual call from a destructor reaches only this class's teardown, since the derived part is
// already gone. Subclasses with resources of their own therefore need to call teardown from their
// own destructor; the m_reportTornDown flag makes the second call here harmless.
BaseReportFunctionPaneController::~BaseReportFunctionPaneController()
{
    teardown();
}

// Takes effect for all report panes at once, because the runner is shared. Passing an empty
// function brings the built-in panel back.
void BaseReportFunctionPaneController::setSavePanelRunner(SavePanelRunner runner)
{
    savePanelRunner() = std::move(runner);
}

// A missing view, a missing container and a container with no nodes all count as no content. The
// bar uses the answer to switch its controls off, and printNowWithoutDocument to decline the job.
bool BaseReportFunctionPaneController::nodesContainerHasContent() const
{
    ReportView *view = reportView();
    return view && view->reportNodesContainer() && view->reportNodesContainer()->nodesCount() > 0;
}

// May run again for a new bar: the slider and the pop-up buttons are made once and added again,
// while the two zoom icons are new on each call. Controls a subclass does not support are not
// created, so their members stay null and the other methods test for that.
void BaseReportFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    auto zoomImage = [](const char *name) {
        auto *image = new ButtonBarImage(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name)));
        image->setBoundsFrameInsets({0, 0, 4, 0});
        return image;
    };
    bar->addView(zoomImage("ZoomSmallerIcon"), true, ButtonBar::Left);
    if (!m_zoomSlider) {
        m_zoomSlider = new QSlider(Qt::Horizontal);
        m_zoomSlider->setGeometry(0, 0, 100, 20);
        m_zoomSlider->setFixedSize(100, 20);
        // With factors from 0.5 to 6.0 and a scale of 100 the slider runs from 50 to 600.
        m_zoomSlider->setRange(int(minimumZoomFactor() * ZoomSliderScale),
                               int(maximumZoomFactor() * ZoomSliderScale));
        // 100 stands for a zoom factor of 1.0. The value is set before the signal is connected, so
        // this starting position does not overwrite the zoom the view already has.
        m_zoomSlider->setValue(ZoomSliderScale);
        m_zoomSlider->setTracking(true);
        m_zoomSlider->setToolTip(reportPanesText("_BaseReportFunctionPaneController_ZoomSliderToolTip"));
        connect(m_zoomSlider, &QSlider::valueChanged, this,
                &BaseReportFunctionPaneController::zoomSliderChanged);
    }
    bar->addView(m_zoomSlider, false, ButtonBar::Left);
    bar->addView(zoomImage("ZoomLargerIcon"), true, ButtonBar::Left);
    if (supportsSave()) {
        if (!m_saveAsPopupButton) {
            m_saveAsPopupButton = new ButtonBarPopUpButton(
                TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SaveAsFileButton")),
                reportPanesText("_BaseReportFunctionPaneController_SaveReportButton"), QString(), {});
            // As the delegate, this pane builds the button's menu in menuForButtonBarPopUpButton.
            m_saveAsPopupButton->setDelegate(this);
        }
        bar->addView(m_saveAsPopupButton, true, ButtonBar::Center);
    }
    if (supportsShare()) {
        if (!m_sharePopupButton) {
            m_sharePopupButton = new ButtonBarPopUpButton(
                TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ShareButton")),
                reportPanesText("_BaseReportFunctionPaneController_ShareButton"), QString(), {});
            m_sharePopupButton->setDelegate(this);
        }
        bar->addView(m_sharePopupButton, true, ButtonBar::Center);
    }
    // Gives new controls their proper state at once. The call is virtual, so a subclass override
    // can run here before that subclass has created its own buttons and has to cope with null
    // ones.
    updateBottomBarButtons();
}

// Builds a new menu on each call, so its entries follow what the pane supports at that moment. The
// button is the menu's parent, which bounds the menu's life by that of the button. A button this
// class does not know gets a null menu; subclasses handle their own buttons first and pass the
// rest on to here.
QMenu *BaseReportFunctionPaneController::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (!button)
        return nullptr;
    if (button == m_saveAsPopupButton) {
        auto *menu = new QMenu(button);
        menu->addAction(reportPanesText("_BaseReportFunctionPaneController_SaveAsPDF"), this,
                        &BaseReportFunctionPaneController::saveAsPDF);
        // Separators are added without checking that an entry follows, since a QMenu by default
        // hides separators at its end and merges neighbouring ones.
        menu->addSeparator();
        if (supportsExportAsPlainText()) {
            menu->addAction(reportPanesText("_BaseReportFunctionPaneController_SaveAsPlainText"),
                            this, &BaseReportFunctionPaneController::saveAsPlainText);
            menu->addAction(reportPanesText("_BaseReportFunctionPaneController_SaveAsRTFText"),
                            this, &BaseReportFunctionPaneController::saveAsRTFText);
            menu->addSeparator();
        }
        if (supportsCSVExport()) {
            menu->addAction(reportPanesText("_BaseReportFunctionPaneController_SaveAsCSV"), this,
                            &BaseReportFunctionPaneController::saveAsCSV);
            menu->addSeparator();
        }
        // Storing a report inserts an object into the database, so the entry is left out in
        // read-only mode.
        if (supportsSaveAsReport() && !isInReadOnlyMode())
            menu->addAction(reportPanesText("_BaseReportFunctionPaneController_SaveAsReportMenuItem"),
                            this, &BaseReportFunctionPaneController::saveAsReport);
        return menu;
    }
    if (button == m_sharePopupButton) {
        auto *menu = new QMenu(button);
        menu->addActions(menuItemsForSharingReport(menu));
        return menu;
    }
    return nullptr;
}

// Lists the services that take PDF files, then a separator, then printing. Without such a service
// the list holds just the print action. The actions belong to the given parent, and each service
// action keeps its service alive through the captured shared pointer.
QList<QAction *> BaseReportFunctionPaneController::menuItemsForSharingReport(QObject *parent)
{
    QList<QAction *> items;
    for (const std::shared_ptr<ShareService> &service :
         ShareService::sharingServicesForFileSuffix(QStringLiteral("pdf"))) {
        auto *item = new QAction(service->image(), service->title(), parent);
        connect(item, &QAction::triggered, this, [this, service] { performSharingService(service); });
        items.append(item);
    }
    if (!items.isEmpty()) {
        auto *separator = new QAction(parent);
        separator->setSeparator(true);
        items.append(separator);
    }
    auto *print = new QAction(reportPanesText("_BaseReportFunctionPaneController_PrintMenuItem"), parent);
    connect(print, &QAction::triggered, this, [this] {
        // A true answer means the pane has queued its own print job. The document's print command
        // steps in only when the report has nothing to print.
        if (!printNowWithoutDocument())
            if (DocumentPrinting *printing = documentPrinting())
                printing->printDocument();
    });
    items.append(print);
    return items;
}

// Zooming works as soon as there are nodes, but saving and sharing also wait for the whole report.
// While just the first rows of a long list are shown, the slider is on and both pop-ups are off.
void BaseReportFunctionPaneController::updateBottomBarButtons()
{
    const bool enabled = nodesContainerHasContent() && !m_forceDisableBottomBarButtons;
    if (m_zoomSlider)
        m_zoomSlider->setEnabled(enabled);
    if (m_saveAsPopupButton)
        m_saveAsPopupButton->setEnabled(enabled && showsWholeReport());
    if (m_sharePopupButton)
        m_sharePopupButton->setEnabled(enabled && showsWholeReport());
}

void BaseReportFunctionPaneController::updateZoomSlider()
{
    if (!m_zoomSlider || !reportView())
        return;
    // Without the blocker, setting the slider would call zoomSliderChanged and write the rounded
    // value back to the view: a zoom of 1.234 becomes slider value 123, and the view would then be
    // set to 1.23.
    const QSignalBlocker blocker(m_zoomSlider);
    m_zoomSlider->setValue(int(std::lround(reportView()->zoomFactor() * ZoomSliderScale)));
}

// The reverse of updateZoomSlider: slider value 150 sets a zoom factor of 1.5.
void BaseReportFunctionPaneController::zoomSliderChanged(int sliderValue)
{
    if (ReportView *view = reportView())
        view->setZoomFactor(double(sliderValue) / ZoomSliderScale, true);
}

QString BaseReportFunctionPaneController::displayName() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? description->displayTitle() : QString();
}

QString BaseReportFunctionPaneController::proposedFileNameForTitle(const QString &title,
                                                                   const QString &extension)
{
    // Separators become hyphens ("Smith/Jones" stays readable); the rest is the share cleaning.
    QString separated = title;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        separated.replace(separator, QLatin1Char('-'));
    QString name = ShareService::cleanedFileName(
        separated, L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon")));
    // The comparison ignores case: with the extension pdf, "Chart" becomes "Chart.pdf" while
    // "Chart.PDF" stays as it is.
    if (!extension.isEmpty() && !name.endsWith(extension, Qt::CaseInsensitive))
        name += QLatin1Char('.') + extension;
    return name;
}

// The printing object is found as a child of the pane's document. The result is null while the
// pane has no container or the container has no document, so callers check it.
DocumentPrinting *BaseReportFunctionPaneController::documentPrinting() const
{
    PathPaneContainerController *container = pathPaneContainerController();
    PathPaneDocument *document = container ? container->document() : nullptr;
    return document ? document->findChild<DocumentPrinting *>() : nullptr;
}

// Gives a format in every case: without a printing object or a printer it is derived from a
// default-constructed QPageLayout.
ReportPageFormat BaseReportFunctionPaneController::documentPageFormat() const
{
    if (DocumentPrinting *printing = documentPrinting())
        if (QPrinter *printer = printing->printInfo())
            return ReportPageFormat::pageFormatForPrintInfo(
                printer->pageLayout(), printing->printInfoHasBeenChangedManually());
    return ReportPageFormat::pageFormatForPrintInfo(QPageLayout());
}

CoreDataPackageController *BaseReportFunctionPaneController::coreDataPackageController() const
{
    ManagedObjectContext *context = managedObjectContext();
    return context ? context->coreDataPackageController() : nullptr;
}

QWidget *BaseReportFunctionPaneController::windowForSheets() const
{
    QWidget *content = contentView();
    return content ? content->window() : nullptr;
}

// A null error is ignored, so callers can pass on a result without testing it first; the CSV
// export relies on this.
void BaseReportFunctionPaneController::presentError(const Error &error)
{
    if (error.isNull())
        return;
    PublishingSavePanel::showAlertSheet(windowForSheets(), error.localizedDescription(),
                                        error.localizedRecoverySuggestion());
}

void BaseReportFunctionPaneController::setProgressIndicatorVisible(bool visible, bool withDelay)
{
    if (ReportView *view = reportView())
        view->setProgressIndicatorIsVisible(visible, withDelay);
}

// Ends each file export. The data is captured by value because the panel may answer long after
// this method has returned; QByteArray shares its contents, so this copies no bytes. An empty path
// means the user cancelled, and nothing is written.
void BaseReportFunctionPaneController::writeDataAfterSavePanel(const QByteArray &data,
                                                              const QString &proposedName,
                                                              const QString &extension)
{
    QPointer<BaseReportFunctionPaneController> self(this);
    auto done = [self, data](const QString &path) {
        if (!self || path.isEmpty())
            return;
        // The folder is remembered before writing, so it is proposed again even when the write
        // fails.
        LastExportFolder::remember(path);
        QSaveFile file(path);
        // The steps run in this order and stop at the first failure, whose text errorString then
        // gives. QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failed write leaves an existing file untouched.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            self->presentError(Error(QStringLiteral("ArborloreReportErrorDomain"), 10,
                                     L10n::app(QStringLiteral("_BaseReportFunctionPaneController_WriteFailed"),
                                               QStringLiteral("ReportPanes"))
                                         .arg(file.errorString())));
    };
    // saveAsPDF passes a name that already went through proposedFileNameForTitle. The second pass
    // adds no second extension, since the name already ends in it.
    const QString name = LastExportFolder::proposedPath(proposedFileNameForTitle(proposedName, extension));
    if (savePanelRunner())
        savePanelRunner()(windowForSheets(), name, extension, done);
    else
        PublishingSavePanel::beginSavePanel(windowForSheets(), name, extension, done);
}

// Draws the container in the document's page format and hands over the data, a proposed file name
// and any error. A null container yields empty data and a null error, so completions need to check
// the data as well as the error.
void BaseReportFunctionPaneController::createPDFDataFromReportNodesContainer(
    const ReportNodesContainer *container, const PDFCompletion &completion)
{
    const QString name = proposedFileNameForTitle(displayName(), QStringLiteral("pdf"));
    if (!container) {
        completion({}, name, Error());
        return;
    }
    ReportPDFWriter writer({ReportBaseWrapper(container)}, 0, documentPageFormat());
    // The writer lives on the stack and its callback captures locals by reference, so this depends
    // on startExport calling back before it returns.
    writer.startExport([&](const Error &error, const QByteArray &data) {
        completion(data, name, error);
    });
    writer.teardown();
}

void BaseReportFunctionPaneController::saveAsPDF()
{
    ReportView *view = reportView();
    if (!view || !view->reportNodesContainer())
        return;
    setProgressIndicatorVisible(true);
    // The job owns this copy, so the view may receive another container before the PDF is drawn.
    // It sits in a shared pointer because the lambda has to be copyable.
    std::shared_ptr<ReportNodesContainer> copy(view->reportNodesContainer()->copy().release());
    QPointer<BaseReportFunctionPaneController> self(this);
    // Drawing holds up the event loop. The zero timer returns to the loop first, which gives the
    // progress indicator a chance to appear.
    QTimer::singleShot(0, this, [self, copy] {
        if (!self)
            return;
        self->createPDFDataFromReportNodesContainer(
            copy.get(), [self](const QByteArray &data, const QString &name, const Error &error) {
                self->setProgressIndicatorVisible(false);
                if (!error.isNull())
                    self->presentError(error);
                else if (!data.isEmpty())
                    self->writeDataAfterSavePanel(data, name, QStringLiteral("pdf"));
            });
    });
}

// Mode 1 writes RTF and names the file rtf; any other mode gets the extension txt. Unlike the PDF
// export, the writer receives the builder's class name, the configurations and the database
// context instead of the nodes on show.
void BaseReportFunctionPaneController::saveAsTextWithTextOutputMode(int mode)
{
    setProgressIndicatorVisible(true);
    auto writer = std::make_shared<ReportTextWriter>(builderClassNameToUseForTextExport(),
                                                     configurationsToUseForTextExport(),
                                                     managedObjectContext(), mode);
    QPointer<BaseReportFunctionPaneController> self(this);
    // The callback holds the writer, which keeps it alive after this method returns if the export
    // finishes later.
    writer->startExport([self, writer, mode](const Error &error, const QByteArray &data) {
        if (!self)
            return;
        self->setProgressIndicatorVisible(false);
        if (!error.isNull())
            self->presentError(error);
        else if (!data.isEmpty())
            self->writeDataAfterSavePanel(data, self->displayName(),
                                          mode == 1 ? QStringLiteral("rtf") : QStringLiteral("txt"));
        // Comes last because the data reference may point into the writer.
        writer->teardown();
    });
}

// Shows an options sheet first and exports once the user confirms. The items are fetched at the
// start and held by the callbacks, so a rebuild while the sheet is open does not take them away.
// The options configuration is borrowed from the shared controller: cancelling, or closing the
// pane while the sheet is open, gives it back in the sheet's callback, and an export gives it back
// when the writer reports its result.
void BaseReportFunctionPaneController::saveAsCSV()
{
    const std::shared_ptr<ReportBuilderItemsContainer> items = itemsContainerToUseForCSVExport();
    if (!items)
        return;
    // The next call asks for the configuration by class name, so the class has to be registered
    // before it.
    ReportCSVWriterConfiguration::registerConfigurationClass();
    BaseConfiguration *configuration =
        ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            ReportCSVWriterConfiguration::ClassName, coreDataPackageController(),
            ConfigurationController::KeptForUserStoreType, QString());
    if (!configuration)
        return;
    auto *panel = new ConfigurationView({configuration}, nullptr, 0);
    m_csvOptionsView = panel;
    QPointer<BaseReportFunctionPaneController> self(this);
    QPointer<ConfigurationView> panelGuard(panel);
    panel->showAsSheetWithWindowForSheet(
        windowForSheets(), 500,
        {L10n::core(QStringLiteral("_Common_Export"), QStringLiteral("CoreCommon")),
         L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"))},
        [self, panelGuard, configuration, items](qint64 button) {
            // The panel may still be running its own code when it calls back, so it is torn down
            // now but deleted later from the event loop.
            if (panelGuard) {
                panelGuard->teardown();
                panelGuard->deleteLater();
            }
            // Buttons count in the order of their titles above: 0 is export, 1 is cancel.
            if (!self || button != 0) {
                configuration->returnConfiguration();
                if (self)
                    self->setProgressIndicatorVisible(false);
                return;
            }
            self->setProgressIndicatorVisible(true);
            QTimer::singleShot(0, self, [self, configuration, items] {
                if (!self) {
                    configuration->returnConfiguration();
                    return;
                }
                // The styler configuration is asked for at this point rather than when the sheet
                // opened, so the export uses the one the pane holds now.
                ReportCSVWriter writer(items, configuration,
                                       self->stylerConfigurationToUseForCSVExport());
                writer.startExport([&](const Error &error, const QByteArray &data) {
                    configuration->returnConfiguration();
                    // Empty data without an error ends the export silently, since presentError
                    // ignores a null error.
                    if (!error.isNull() || data.isEmpty())
                        self->presentError(error);
                    else
                        self->writeDataAfterSavePanel(data, self->displayName(),
                                                      QStringLiteral("csv"));
                });
                writer.teardown();
                self->setProgressIndicatorVisible(false);
            });
        });
}

void BaseReportFunctionPaneController::saveAsReport()
{
    ReportView *view = reportView();
    if (!view || !view->reportNodesContainer())
        return;
    m_saveSheet = std::make_unique<CustomSaveSheetController>(displayName());
    // The report is copied when the sheet opens and travels in its user data. saveChanges stores
    // that copy, so what is saved is the report the user saw when choosing the command, even if it
    // is rebuilt while a name is typed.
    std::shared_ptr<ReportNodesContainer> copy(view->reportNodesContainer()->copy().release());
    m_saveSheet->setUserData(QVariant::fromValue(copy));
    m_saveSheet->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SavedReportsMaskIcon"), true));
    m_saveSheet->setMessageText(reportPanesText("_BaseReportFunctionPaneController_SaveSheetMessage"));
    m_saveSheet->setInformativeText(
        reportPanesText("_BaseReportFunctionPaneController_SaveSheetInformative"));
    m_saveSheet->setDiscardButtonHidden(true);
    m_saveSheet->setDelegate(this);
    m_saveSheet->openSheetForWindow(windowForSheets());
}

// Called by the save sheet as its delegate. Nothing is stored when the sheet carries no container
// or the pane has no database context.
void BaseReportFunctionPaneController::saveChanges(CustomSaveSheetController *sheet)
{
    if (!sheet)
        return;
    const auto container = sheet->userData().value<std::shared_ptr<ReportNodesContainer>>();
    if (!container || !managedObjectContext())
        return;
    auto *saved = managedObjectContext()->insertNew<SavedReport>(QStringLiteral("SavedReport"));
    if (!saved)
        return;
    saved->setReportNodesContainer(*container);
    saved->setTitle(sheet->saveName());
    saved->setValue(QStringLiteral("date"), QDateTime::currentDateTime());
    saved->setValue(QStringLiteral("builderClassName"), builderClassNameToUseForTextExport());
    // The report, title and date are set by now, so an error in making the thumbnail is dropped
    // and does not undo the saving.
    saved->setThumbnailImageFromReportNodesContainer(container.get(), [](const Error &) {});
}

// True means that a job was queued, not that pages were printed. The copy is made right away and
// printed on the next turn of the event loop.
bool BaseReportFunctionPaneController::printNowWithoutDocument()
{
    if (!nodesContainerHasContent())
        return false;
    std::shared_ptr<ReportNodesContainer> copy(reportView()->reportNodesContainer()->copy().release());
    QPointer<BaseReportFunctionPaneController> self(this);
    QTimer::singleShot(0, this, [self, copy] {
        if (self)
            self->printReportNodesContainer(copy.get());
    });
    return true;
}

void BaseReportFunctionPaneController::printReportNodesContainer(const ReportNodesContainer *container)
{
    DocumentPrinting *printing = documentPrinting();
    if (!contentView() || !container || !printing)
        return;
    // The pages are drawn on the printer as they are into the PDF: text and shapes, in the
    // document's page format.
    const ReportPageFormat format = documentPageFormat();
    // The same format goes to the writer and to printPages, so the pages are laid out for the
    // layout the printer is given. The drawing callback uses the local writer by reference, which
    // is why teardown waits until printPages has returned.
    ReportPDFWriter writer({ReportBaseWrapper(container)}, 0, format);
    const Error error = printing->printPages(format.pageLayout(), [&writer](QPrinter *printer, Error *failure) {
        return writer.drawPages(printer, failure);
    });
    writer.teardown();
    // Cancelling arrives as an error too; it is the user's choice, so no alert is shown for it.
    if (!error.isNull() && !error.isUserCancelled())
        presentError(error);
}

// Makes a PDF as saveAsPDF does, but gives the files to the service instead of asking for a path.
void BaseReportFunctionPaneController::performSharingService(const std::shared_ptr<ShareService> &service)
{
    ReportView *view = reportView();
    if (!service || !view || !view->reportNodesContainer())
        return;
    std::shared_ptr<ReportNodesContainer> copy(view->reportNodesContainer()->copy().release());
    setProgressIndicatorVisible(true);
    QPointer<BaseReportFunctionPaneController> self(this);
    QTimer::singleShot(0, this, [self, copy, service] {
        if (!self)
            return;
        self->createPDFDataFromReportNodesContainer(
            copy.get(), [self, service](const QByteArray &data, const QString &, const Error &error) {
                self->setProgressIndicatorVisible(false);
                if (!error.isNull()) {
                    self->presentError(error);
                    return;
                }
                // Written under a unique name into our private folder, never the shared one.
                Error shareError;
                const QList<QUrl> files = ShareService::writeFilesForSharing(
                    self->displayName(), {data}, QStringLiteral("pdf"), &shareError);
                // The service runs only if the files were written. Both steps share one error
                // variable, so a single check below presents whichever of them failed.
                if (shareError.isNull())
                    shareError = service->performWithItems(files);
                if (!shareError.isNull())
                    self->presentError(shareError);
            });
    });
}

// Safe to repeat thanks to the flag. The pop-ups and the save sheet have this pane as their
// delegate, so they are torn down before their pointers are dropped; the slider is just let go.
// The base class comes last, so this class's parts are gone before the base undoes its own.
// Afterwards the null members make updateBottomBarButtons and updateZoomSlider do nothing.
void BaseReportFunctionPaneController::teardown()
{
    if (m_reportTornDown)
        return;
    m_reportTornDown = true;
    m_zoomSlider.clear();
    if (m_sharePopupButton)
        m_sharePopupButton->teardown();
    m_sharePopupButton.clear();
    if (m_saveAsPopupButton)
        m_saveAsPopupButton->teardown();
    m_saveAsPopupButton.clear();
    if (m_saveSheet)
        m_saveSheet->teardown();
    m_saveSheet.reset();
    BaseFunctionPaneController::teardown();
}
