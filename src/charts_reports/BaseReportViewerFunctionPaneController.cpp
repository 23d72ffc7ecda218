/*
 * Runs a pane that builds its report live and keeps it up to date. A ReportCreator is set up when
 * the pane gets its container, and the first rebuild starts once the pane has been added and the
 * page format and zoom are in place. The creator's callbacks pass node containers to the report
 * view, drive the progress indicator and the error badge, and ask this pane for configurations.
 * The bar's buttons open popovers on those same configurations, and the creator is told to rebuild
 * when they change. For editing, the report on show is serialized and handed to the editor pane; a
 * second, temporary creator builds one if nothing is shown.
 */
#include "charts_reports/BaseReportViewerFunctionPaneController.h"

#include "charts_reports/BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/reports/ReportConfigurations.h"
#include "core/charts/ChartsCreator.h"
#include "core/reports/ReportCreator.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/CommonColorsHelper.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include "panes/DocumentPrinting.h"

#include <QMenu>
#include <QTimer>

namespace {

QString reportPanesText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ReportPanes"));
}

// Shared by the option panels and the chart panel, so they all open equally wide.
constexpr int OptionsPopoverWidth = 800;

} // namespace

// Creates a builder just to see whether the registry knows the name; it is destroyed again at
// once.
bool ReportBuilderAvailability::isReportBuilderAvailable(const QString &builderClassName)
{
    return ReportBuilderRegistry::createReportBuilder(builderClassName) != nullptr;
}

BaseReportViewerFunctionPaneController::BaseReportViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseReportFunctionPaneController(description)
{
    // The callbacks capture a plain this, so the observers have to be removed before the pane goes
    // away, which teardown does.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver(this, DocumentPrinting::PrintInfoChangedNotification,
                       [this](const Notification &) { printInfoChanged(); });
    center.addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                       [](const Notification &) {});
    // The notification is taken from any sender; openPageSetup compares the sender with this
    // pane's own configuration.
    center.addObserver(this, ReportPageBackgroundRendererConfiguration::OpenPageSetupNotification,
                       [this](const Notification &n) { openPageSetup(n.sender); });
}

// Needed here although the base destructor calls teardown too: by then only the base version would
// run, and the creators, panels and observers of this class would be left out.
BaseReportViewerFunctionPaneController::~BaseReportViewerFunctionPaneController()
{
    teardown();
}

// The name comes from a short-lived builder, so callers need no pane; an unknown class name gives
// an empty string.
QString BaseReportViewerFunctionPaneController::displayNameForReportBuilderClass(
    const QString &builderClassName)
{
    const std::unique_ptr<BaseReportBuilder> builder =
        ReportBuilderRegistry::createReportBuilder(builderClassName);
    return builder ? builder->reportName() : QString();
}

// Works like displayNameForReportBuilderClass, with a null image for an unknown class name.
QImage BaseReportViewerFunctionPaneController::displayIconForReportBuilderClass(
    const QString &builderClassName)
{
    const std::unique_ptr<BaseReportBuilder> builder =
        ReportBuilderRegistry::createReportBuilder(builderClassName);
    return builder ? TQDrawing_ImagesHelper::imageNamed(builder->reportMaskIconName(), true)
                   : QImage();
}

std::unique_ptr<BaseReportBuilder> BaseReportViewerFunctionPaneController::makeReportBuilder() const
{
    return ReportBuilderRegistry::createReportBuilder(reportBuilderClassName());
}

// Looks the column up by name on each call instead of keeping a pointer, so it cannot go stale.
// The result is null while there is no container view, no column of that name or one of another
// type, and reportView() passes that null on.
BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController *
BaseReportViewerFunctionPaneController::reportViewController() const
{
    FunctionPaneContainerView *container = functionPaneContainerView();
    return container ? qobject_cast<BaseReportViewerFunctionPaneControllerReportContainerViewSubViewController *>(
                           container->functionPaneSubViewControllerWithName(ReportColumnClassName))
                     : nullptr;
}

ReportView *BaseReportViewerFunctionPaneController::reportView() const
{
    auto *column = reportViewController();
    return column ? column->reportView() : nullptr;
}

// The answer belongs to the builder the creator holds now, so it is false before the creator is
// set up and after teardown. The save menu asks again each time it is built.
bool BaseReportViewerFunctionPaneController::supportsCSVExport() const
{
    const BaseReportBuilder *builder = m_reportCreator ? m_reportCreator->reportBuilder() : nullptr;
    return builder && builder->itemContainerIsSuitableForCSVExport();
}

bool BaseReportViewerFunctionPaneController::supportsExportAsPlainText() const
{
    const BaseReportBuilder *builder = m_reportCreator ? m_reportCreator->reportBuilder() : nullptr;
    return builder && builder->itemContainerIsSuitableForPlainTextExport();
}

// A shared pointer, so saveAsCSV can hold on to the items while its options sheet is open and the
// creator moves on. Without a creator it is null, and saveAsCSV stops there.
std::shared_ptr<ReportBuilderItemsContainer>
BaseReportViewerFunctionPaneController::itemsContainerToUseForCSVExport() const
{
    return m_reportCreator ? m_reportCreator->reportBuilderItemsContainerPointer() : nullptr;
}

// Takes for granted that an existing creator has a compositor and a styler, as the other methods
// that follow this chain do.
BaseConfiguration *BaseReportViewerFunctionPaneController::stylerConfigurationToUseForCSVExport() const
{
    return m_reportCreator ? m_reportCreator->nodesCompositor()->styler()->configuration() : nullptr;
}

QList<BaseConfiguration *> BaseReportViewerFunctionPaneController::configurationsToUseForTextExport() const
{
    return m_reportCreator ? m_reportCreator->allReportConfigurations() : QList<BaseConfiguration *>();
}

// Puts the pane's class name in front, so two kinds of pane keep separate settings for the same
// configuration class. For a pane class Foo and the identifier Bar the result is Foo_Bar.
QString BaseReportViewerFunctionPaneController::usageIdentifierForCreatorIdentifier(
    const QString &creatorIdentifier) const
{
    return QStringLiteral("%1_%2").arg(className(), creatorIdentifier);
}

// Chooses where a configuration comes from. One carried by the pane's description wins. Otherwise
// a pane in the main window uses the one stored in the database under its own identifier, so
// settings outlast the pane. A pane elsewhere gets one that is not stored and puts it into its
// description, where the next request for the same class and identifier finds it.
BaseConfiguration *BaseReportViewerFunctionPaneController::configurationForRequest(
    const QString &className, const QString &usageIdentifier)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (description)
        if (BaseConfiguration *kept = description->configurationOfClass(className, usageIdentifier)) {
            // The description keeps its own use of the configuration, so the count goes up for the
            // additional use that this request hands out.
            kept->increaseUsageCountOfConfiguration();
            return kept;
        }
    ConfigurationController &controller = ConfigurationController::sharedConfigurationController();
    if (isVisibleInMainWindow())
        return controller.getOrCreateConfigurationOfClass(
            className, coreDataPackageController(), ConfigurationController::KeptPerDatabaseStoreType,
            usageIdentifierForCreatorIdentifier(usageIdentifier));
    BaseConfiguration *configuration = controller.getOrCreateConfigurationOfClass(
        className, coreDataPackageController(), ConfigurationController::NotKeptStoreType, QString());
    // Filed under the plain identifier, without the class name in front, because the lookup at the
    // top of this method uses the plain one.
    if (configuration && description)
        description->addConfiguration(configuration, usageIdentifier);
    return configuration;
}

// Prefers the context's package. Without one, and also for a null context, the creator is made
// from the context itself.
static std::unique_ptr<ReportCreator> newReportCreator(ManagedObjectContext *context)
{
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    if (package)
        return std::make_unique<ReportCreator>(package, 0, QStringLiteral("ReportView"), nullptr);
    return std::make_unique<ReportCreator>(context);
}

void BaseReportViewerFunctionPaneController::didAssignPathPaneContainerController()
{
    BaseReportFunctionPaneController::didAssignPathPaneContainerController();
    // Keeps the existing creator, with its callbacks and configurations, if the pane is given a
    // container again.
    if (!m_reportCreator)
        setUpReportCreator();
}

// Connects the creator to the pane. The callbacks are installed first, the builder next and the
// reaction to changed configurations last, so whatever the builder sets off already finds its
// callbacks. Each callback tests a QPointer before it touches the pane.
void BaseReportViewerFunctionPaneController::setUpReportCreator()
{
    std::unique_ptr<BaseReportBuilder> builder = makeReportBuilder();
    m_reportCreator = newReportCreator(managedObjectContext());
    QPointer<BaseReportViewerFunctionPaneController> self(this);
    m_reportCreator->setRebuildScheduledCallback([self](ReportCreator *) {
        if (!self)
            return;
        // Drops a badge still waiting from the previous run, so an old error cannot appear over
        // the new one. Stopping the timer matters because deleteLater takes effect only back in
        // the event loop.
        if (self->m_badgeTimer) {
            self->m_badgeTimer->stop();
            self->m_badgeTimer->deleteLater();
        }
        self->removeErrorBadge();
        self->setProgressIndicatorVisible(true, true);
    });
    m_reportCreator->setWillRebuildCallback([self](ReportCreator *, ReportNodesContainer *container) {
        // The view switches to the new container before its layout exists. The bar is refreshed
        // after that, because its state depends on the node count of the view's container.
        if (self && self->reportView())
            self->reportView()->setReportNodesContainerAwaitingLayout(container);
        if (self)
            self->updateBottomBarButtons();
    });
    // Passes on the container with its layout and leaves the progress indicator and the bar alone;
    // the did-rebuild callback below settles those.
    m_reportCreator->setPagesFoundCallback([self](ReportCreator *creator) {
        if (self && self->reportView())
            self->reportView()->setReportNodesContainer(creator->reportNodesContainer(),
                                                        creator->layout());
    });
    // Ends a run. Success shows the container with its layout; an error empties the view at once
    // but brings up the badge only after a delay.
    m_reportCreator->setDidRebuildCallback(
        [self](ReportCreator *creator, const Error &error, bool, ReportNodesContainer *container) {
            if (!self)
                return;
            if (self->m_badgeTimer) {
                self->m_badgeTimer->stop();
                self->m_badgeTimer->deleteLater();
            }
            ReportView *view = self->reportView();
            if (!error.isNull()) {
                // The wait keeps short-lived errors from flashing: if another rebuild is scheduled
                // before the time is up, the callback above cancels the timer and no badge
                // appears.
                auto *timer = new QTimer(self);
                timer->setSingleShot(true);
                // Taken as a copy, since the error is only a reference and may be gone when the
                // timer fires.
                const QString text = error.localizedDescription();
                QObject::connect(timer, &QTimer::timeout, self, [self, timer, text] {
                    self->showErrorBadge(text);
                    timer->deleteLater();
                });
                timer->start(BadgeDelayMilliseconds);
                self->m_badgeTimer = timer;
                if (view)
                    view->setReportNodesContainer(nullptr);
            } else if (view) {
                view->setReportNodesContainer(container, creator->layout());
            }
            self->setProgressIndicatorVisible(false);
            // Comes after the view has its final container, because the bar reads the node count
            // from it. After an error the view is empty, so the zoom, save and share controls go
            // off.
            self->updateBottomBarButtons();
        });
    m_reportCreator->setConfigurationRequestCallback(
        [self](ReportCreator *, const QString &className, const QString &usage) -> BaseConfiguration * {
            return self ? self->configurationForRequest(className, usage) : nullptr;
        });
    m_reportCreator->setReportBuilder(std::move(builder));
    m_reportCreator->setShouldRebuildForChangedConfigurations(true);
}

// Removes any earlier badge first, so there is one at most. The badge sits on the report column's
// content view; without that view nothing is shown. The layout margins are passed as its insets.
void BaseReportViewerFunctionPaneController::showErrorBadge(const QString &text)
{
    removeErrorBadge();
    auto *column = reportViewController();
    QWidget *host = column ? column->contentView() : nullptr;
    if (!host)
        return;
    m_badge = ErrorBadgeLayer::showErrorBadgeWithString(text, host, topLayoutMargin(),
                                                        bottomLayoutMargin(), leftLayoutMargin(), 0);
}

void BaseReportViewerFunctionPaneController::removeErrorBadge()
{
    if (m_badge)
        delete m_badge.data();
    m_badge.clear();
}

// True from the moment an error has arrived until its badge is shown or a new rebuild cancels it.
bool BaseReportViewerFunctionPaneController::isErrorBadgePending() const
{
    return m_badgeTimer && m_badgeTimer->isActive();
}

// Binds a button to a member function that receives the clicked widget, to which the option panels
// then attach their popover. The QPointer turns a click into nothing if the button outlives the
// pane.
ButtonBarButton *BaseReportViewerFunctionPaneController::makeBarButton(
    const char *image, const char *label,
    void (BaseReportViewerFunctionPaneController::*action)(QWidget *))
{
    QPointer<BaseReportViewerFunctionPaneController> self(this);
    return new ButtonBarButton(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(image)),
                               reportPanesText(label), QString(), [self, action](QWidget *sender) {
                                   if (self)
                                       (self.data()->*action)(sender);
                               });
}

void BaseReportViewerFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    BaseReportFunctionPaneController::populateBottomButtonBar(bar);
    if (canEnterEditMode() && !isInReadOnlyMode()) {
        if (!m_editButton)
            m_editButton = makeBarButton("EditObjectButton", "_BaseReportFunctionPaneController_EditButton",
                                         &BaseReportViewerFunctionPaneController::editReportFromButton);
        bar->addView(m_editButton, true, ButtonBar::Center);
    }
    // The four option buttons and the charts button are created together, so testing one of them
    // covers all five.
    if (!m_pageStyleButton) {
        m_pageStyleButton = makeBarButton("PageSetupButton", "_BaseReportFunctionPaneController_PageStyleButton",
                                          &BaseReportViewerFunctionPaneController::openReportPageBackgroundRendererConfiguration);
        m_stylerButton = makeBarButton("StyleButton", "_BaseReportFunctionPaneController_StyleButton",
                                       &BaseReportViewerFunctionPaneController::openReportStylerConfiguration);
        m_builderButton = makeBarButton("ConfigurationButton",
                                        "_BaseReportFunctionPaneController_ReportOptionsButton",
                                        &BaseReportViewerFunctionPaneController::openReportBuilderConfiguration);
        m_compositorButton = makeBarButton("ThemeButton", "_BaseReportFunctionPaneController_ReportThemesButton",
                                           &BaseReportViewerFunctionPaneController::openReportNodesCompositorConfiguration);
        m_chartsButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("ChartConfigInReportsButton")),
            reportPanesText("_BaseReportFunctionPaneController_ChartConfigurationsButton"), QString(), {});
        m_chartsButton->setDelegate(this);
        // Starts out hidden; updateBottomBarButtons shows it once the builder names at least one
        // chart.
        m_chartsButton->setHidden(true);
    }
    bar->addView(m_pageStyleButton, true, ButtonBar::Right);
    bar->addView(m_stylerButton, true, ButtonBar::Right);
    bar->addView(m_builderButton, true, ButtonBar::Right);
    bar->addView(m_compositorButton, true, ButtonBar::Right);
    bar->addSpacerWithWidth(12, ButtonBar::Right);
    bar->addView(m_chartsButton, true, ButtonBar::Right);
    // The base class has already made this virtual call, but on the first pass that happened
    // before the buttons above existed, so their state is set here.
    updateBottomBarButtons();
}

// Answers for the charts button alone and leaves the others to the base class. Each chart
// contributes a disabled entry with its title as a heading, followed by up to three entries for
// its compositor, builder and styler configurations. Without a builder the menu is empty.
QMenu *BaseReportViewerFunctionPaneController::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (!button || button != m_chartsButton)
        return BaseReportFunctionPaneController::menuForButtonBarPopUpButton(button);
    auto *menu = new QMenu(button);
    BaseReportBuilder *builder = m_reportCreator ? m_reportCreator->reportBuilder() : nullptr;
    if (!builder)
        return menu;
    for (const QString &chartID : builder->chartIDs()) {
        QAction *title = menu->addAction(builder->titleForChartWithID(chartID));
        title->setEnabled(false);
        ChartsCreator *charts = m_reportCreator->chartsCreatorForChartID(chartID);
        // A chart may have no creator, for which there is nothing to configure; its heading stays
        // without entries.
        if (!charts)
            continue;
        struct Item
        {
            const char *label;
            QList<BaseConfiguration *> configurations;
        };
        for (const Item &item : {Item{"_BaseReportFunctionPaneController_ChartCompositorConfiguration",
                                      charts->allCompositorRelatedConfigurations()},
                                 Item{"_BaseReportFunctionPaneController_ChartBuilderConfiguration",
                                      charts->allBuilderRelatedConfigurations()},
                                 Item{"_BaseReportFunctionPaneController_ChartStylerConfiguration",
                                      charts->allCompositorStyleRelatedConfigurations()}}) {
            // Copied out of the temporary item, because the menu action runs long after this loop
            // has ended.
            const QList<BaseConfiguration *> configurations = item.configurations;
            if (configurations.isEmpty())
                continue;
            menu->addAction(reportPanesText(item.label), this,
                            [this, configurations] { showChartConfigurations(configurations); });
        }
    }
    return menu;
}

// Without a creator there is no partial report either, so the answer is true. While it is false,
// the save, share and edit buttons stay off.
bool BaseReportViewerFunctionPaneController::showsWholeReport() const
{
    return !m_reportCreator || !m_reportCreator->isShowingFirstRowsOnly();
}

void BaseReportViewerFunctionPaneController::updateBottomBarButtons()
{
    BaseReportFunctionPaneController::updateBottomBarButtons();
    const bool force = forceDisableBottomBarButtons();
    // The hand-over needs the report editor; until it is part of the program the button stays off.
    if (m_editButton)
        m_editButton->setEnabled(nodesContainerHasContent() && !force && showsWholeReport()
                                 && FunctionPaneClassRegistry::classNamed(EditorPaneClassName));
    // These do not depend on the report having content. An empty or failed report may come from
    // its settings, so the user has to be able to reach them.
    for (ButtonBarButton *button : {m_pageStyleButton.data(), m_stylerButton.data(),
                                    m_builderButton.data(), m_compositorButton.data()})
        if (button)
            button->setEnabled(!force);
    if (m_chartsButton) {
        const BaseReportBuilder *builder = m_reportCreator ? m_reportCreator->reportBuilder() : nullptr;
        // Asked anew on each update, since the builder is available only while the creator exists.
        m_chartsButton->setHidden(!builder || builder->chartIDs().isEmpty());
        m_chartsButton->setEnabled(!force);
    }
}

// Brings the view and the creator into line with the document before the first build. Both receive
// the page format ahead of rebuild(), so the first layout is already made for the right page.
void BaseReportViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseReportFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    ReportView *view = reportView();
    if (view) {
        view->setReportViewDelegate(this);
        const ReportPageFormat format = documentPageFormat();
        view->setPageFormat(format);
        if (m_reportCreator)
            m_reportCreator->setPageFormat(format);
        const QVariant zoom = preferenceValue(ZoomFactorKey);
        // A missing, unreadable or non-positive stored value is ignored and the view keeps its own
        // zoom. The slider is then set from the view, so the two agree in either case.
        if (zoom.isValid() && zoom.toDouble() > 0)
            view->setZoomFactor(zoom.toDouble(), false);
        updateZoomSlider();
    }
    rebuild();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
}

void BaseReportViewerFunctionPaneController::rebuild()
{
    if (m_reportCreator)
        m_reportCreator->rebuild();
}

// Runs for print changes in any document, as the sender is not looked at. The format is read from
// this pane's own document, so a change elsewhere just sets the same format again.
void BaseReportViewerFunctionPaneController::printInfoChanged()
{
    const ReportPageFormat format = documentPageFormat();
    if (m_reportCreator)
        m_reportCreator->setPageFormat(format);
    if (ReportView *view = reportView())
        view->setPageFormat(format);
}

// The notification reaches each open report pane. Comparing the sender with this pane's own page
// background configuration lets just the matching pane open the page setup. The pointer is
// compared and not dereferenced.
void BaseReportViewerFunctionPaneController::openPageSetup(const void *configuration)
{
    if (!m_reportCreator || !configuration
        || configuration != m_reportCreator->nodesCompositor()->styler()->pageBackgroundRendererConfiguration())
        return;
    if (DocumentPrinting *printing = documentPrinting())
        printing->runPageLayout();
}

void BaseReportViewerFunctionPaneController::reportViewDidScroll(ReportView *)
{
    // topBarBackgroundIsVisible is computed from the scroll offset and not stored, so observers
    // learn of a change only through this pair of announcements. They are sent on each scroll,
    // whether or not the answer changed.
    announceWillChangeValueForKey(TopBarBackgroundIsVisibleKey);
    announceDidChangeValueForKey(TopBarBackgroundIsVisibleKey);
}

// The background appears once the report has moved more than halfway up the top margin. With a
// margin of 40 the limit is -20: an offset of -30 keeps it hidden, one of -10 shows it.
bool BaseReportViewerFunctionPaneController::topBarBackgroundIsVisible() const
{
    ReportView *view = reportView();
    return view && view->yScrollOffset() > -(topLayoutMargin() / 2);
}

// Nodes carry just an ID and an entity name, so the object is looked up at the time of the click.
// It may have been deleted since the report was built; then the click does nothing.
void BaseReportViewerFunctionPaneController::reportViewMouseDownOnNodeRepresentingObjectWithUniqueIDAndEntityName(
    ReportView *, const QString &uniqueID, const QString &entityName)
{
    ManagedObjectContext *context = managedObjectContext();
    BaseObject *object = context ? context->objectForUniqueID(uniqueID, entityName) : nullptr;
    if (!object || object->isDeleted())
        return;
    const FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(object);
    // An object whose edit pane is not part of the program yet opens nothing.
    if (!description || !FunctionPaneClassRegistry::classNamed(description->functionPaneName()))
        return;
    if (PathPaneContainerController *container = pathPaneContainerController())
        container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void BaseReportViewerFunctionPaneController::layoutMarginsChanged()
{
    BaseReportFunctionPaneController::layoutMarginsChanged();
    // A badge already on show has to follow the margins, since it received their values when it
    // was made.
    if (m_badge)
        m_badge->updateInsets(topLayoutMargin(), bottomLayoutMargin(), leftLayoutMargin(), 0);
}

// Shared by the four option buttons. Each passes its own panel member by reference, so a panel is
// created on first use and kept for later clicks. The intent therefore counts only on that first
// click.
void BaseReportViewerFunctionPaneController::openConfigurationPanel(
    QPointer<ConfigurationView> &panel, QWidget *sender,
    const QList<BaseConfiguration *> &configurations, int intent)
{
    // Pressing a button whose popover is open closes it. This check ends the call then, so the
    // same click does not open the popover again.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    ConfigurationView::Objects objects;
    // Null entries are dropped, so callers may pass configurations that might be missing, as the
    // page style button does.
    for (BaseConfiguration *configuration : configurations)
        if (configuration)
            objects.append(configuration);
    // A kept panel is filled afresh each time, because the creator may hold other configurations
    // than at the last click.
    if (panel)
        panel->setConfigurationUserInterfaceObjectsToDisplay(objects);
    else
        panel = new ConfigurationView(objects, nullptr, intent);
    m_openWidget = panel->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top,
                                                      OptionsPopoverWidth);
}

void BaseReportViewerFunctionPaneController::openReportBuilderConfiguration(QWidget *sender)
{
    if (m_reportCreator)
        openConfigurationPanel(m_builderView, sender, m_reportCreator->allBuilderRelatedConfigurations(),
                               ConfigurationView::PopoverOrSheetDisplayIntent);
}

void BaseReportViewerFunctionPaneController::openReportNodesCompositorConfiguration(QWidget *sender)
{
    if (m_reportCreator)
        openConfigurationPanel(m_compositorView, sender,
                               {m_reportCreator->nodesCompositor()->configuration()},
                               ConfigurationView::CompactDisplayIntent);
}

void BaseReportViewerFunctionPaneController::openReportStylerConfiguration(QWidget *sender)
{
    if (m_reportCreator)
        openConfigurationPanel(m_stylerView, sender,
                               {m_reportCreator->nodesCompositor()->styler()->configuration()},
                               ConfigurationView::PopoverOrSheetDisplayIntent);
}

// Combines two sources in one panel: the page background from the creator's styler and the display
// settings of the report column. Without a column the second is null, and openConfigurationPanel
// leaves it out.
void BaseReportViewerFunctionPaneController::openReportPageBackgroundRendererConfiguration(QWidget *sender)
{
    if (!m_reportCreator)
        return;
    auto *column = reportViewController();
    openConfigurationPanel(
        m_pageStyleView, sender,
        {m_reportCreator->nodesCompositor()->styler()->pageBackgroundRendererConfiguration(),
         column ? column->reportViewConfiguration() : nullptr},
        ConfigurationView::PopoverOrSheetDisplayIntent);
}

// Unlike the option panels this one is made anew each time, because its content changes with the
// chart and the menu entry chosen. It attaches to the charts button, since a menu action has no
// widget of its own to pass.
void BaseReportViewerFunctionPaneController::showChartConfigurations(
    const QList<BaseConfiguration *> &configurations)
{
    if (m_chartView) {
        m_chartView->teardown();
        delete m_chartView.data();
    }
    ConfigurationView::Objects objects(configurations.begin(), configurations.end());
    m_chartView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    m_openWidget = m_chartView->showAsPopoverAttachedToView(m_chartsButton, BaseFloatingWidget::Edge::Top,
                                                            OptionsPopoverWidth);
}

// Switches the bar off while the report data is collected, so a second click cannot start another
// hand-over. Only an empty result switches it on again here; with data the bar stays off and the
// editor pane is presented.
void BaseReportViewerFunctionPaneController::editReport()
{
    setForceDisableBottomBarButtons(true);
    updateBottomBarButtons();
    QPointer<BaseReportViewerFunctionPaneController> self(this);
    reportNodesContainerDataToUseForEditWithCompletionHandler([self](const QByteArray &data) {
        if (!self)
            return;
        if (data.isEmpty()) {
            // Nothing came back: the bar works again and the pane says why.
            self->setForceDisableBottomBarButtons(false);
            self->updateBottomBarButtons();
            self->presentError(Error(QStringLiteral("ArborloreReportErrorDomain"), 11,
                                     reportPanesText("_BaseReportFunctionPaneController_EditNoData")));
            return;
        }
        auto description = FunctionPaneDescription::create(EditorPaneClassName,
                                                            self->managedObjectContext());
        // The editor receives the serialized nodes rather than a reference to this pane's report,
        // so the two can change independently. The title is added only when there is one.
        description->setAttribute(QStringLiteral("nodesContainerData"), data);
        const QString title = self->displayName();
        if (!title.isEmpty())
            description->setAttribute(QStringLiteral("proposedTitleForSavedReport"), title);
        if (PathPaneContainerController *container = self->pathPaneContainerController())
            container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    });
}

// Delivers the serialized report, or empty data if none could be built. The quick way serializes
// what is on show; the slow way runs a second creator, so the pane's own creator and view are left
// alone.
void BaseReportViewerFunctionPaneController::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &)> completion)
{
    // The report on show is what the user edits: it goes over as it is, without a rebuild.
    if (ReportView *view = reportView())
        if (const ReportNodesContainer *shown = view->reportNodesContainer(); shown && shown->nodesCount() > 0) {
            const QByteArray data = shown->serialize();
            // The data is taken right away, but the answer goes through the event loop, so the
            // caller's completion runs after this method has returned. With the pane as the
            // timer's context it is not called once the pane is gone.
            QTimer::singleShot(0, this, [completion, data] { completion(data); });
            return;
        }
    m_editCreator = newReportCreator(managedObjectContext());
    // This build is made once for the editor, so a change of configurations must not start it
    // again.
    m_editCreator->setShouldRebuildForChangedConfigurations(false);
    QPointer<BaseReportViewerFunctionPaneController> self(this);
    m_editCreator->setConfigurationRequestCallback(
        [self](ReportCreator *, const QString &className, const QString &usage) -> BaseConfiguration * {
            if (!self)
                return nullptr;
            BaseConfiguration *stored =
                ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
                    className, self->coreDataPackageController(),
                    ConfigurationController::KeptPerDatabaseStoreType,
                    self->usageIdentifierForCreatorIdentifier(usage));
            if (!stored)
                return nullptr;
            // The build works on a local copy, so nothing it changes reaches the stored settings.
            // The stored configuration is given back at once, as only the copy is used from here
            // on.
            BaseConfiguration *copy = stored->createCopyAndReturnNewConfigurationWithLocalStore();
            stored->returnConfiguration();
            return copy;
        });
    m_editCreator->setDidRebuildCallback(
        [self, completion](ReportCreator *, const Error &, bool, ReportNodesContainer *container) {
            // The error is not passed on. A failed build without a container gives empty data,
            // which editReport turns into its own message.
            const QByteArray data = container ? container->serialize() : QByteArray();
            if (self) {
                self->setProgressIndicatorVisible(false);
                // Released after this callback has returned.
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->m_editCreator.reset();
                });
            }
            completion(data);
        });
    // The configuration callback is already in place at this point, and the page format follows
    // before the rebuild, in the same order as for the main creator.
    m_editCreator->setReportBuilder(makeReportBuilder());
    m_editCreator->setPageFormat(documentPageFormat());
    setProgressIndicatorVisible(true, false);
    m_editCreator->rebuild();
}

// Gives a separate window its own copies of the configurations in use, so changes there do not
// touch this pane. They are stored under their plain usage identifier, which is where
// configurationForRequest looks first in the new pane. Without a creator the base description is
// returned unchanged.
FunctionPaneDescriptionPtr BaseReportViewerFunctionPaneController::functionPaneDescriptionForDeferredWindow() const
{
    FunctionPaneDescriptionPtr description =
        BaseReportFunctionPaneController::functionPaneDescriptionForDeferredWindow();
    if (!description || !m_reportCreator)
        return description;
    const auto &map = m_reportCreator->configurationClassNameAndUsageIdentifierToConfigurationMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QString className, usage;
        // Map keys join class name and usage identifier; a key that cannot be split again is
        // skipped.
        if (!ReportCreator::decomposeKeyForConfigurationClassNameAndUsageIdentifierToConfigurationMap(
                it.key(), &className, &usage))
            continue;
        BaseConfiguration *copy = it.value()->createCopyAndReturnNewConfigurationWithLocalStore();
        if (!copy)
            continue;
        description->addConfiguration(copy, usage);
        // Gives up the use that came with creating the copy, now that the description has it.
        copy->returnConfiguration();
    }
    return description;
}

// Has a flag of its own beside the base class's, because both versions have work to do and each
// must do it once. The destructor calls it again without effect.
void BaseReportViewerFunctionPaneController::teardown()
{
    if (m_viewerTornDown)
        return;
    m_viewerTornDown = true;
    if (m_badgeTimer) {
        m_badgeTimer->stop();
        delete m_badgeTimer.data();
    }
    // Both creators are shut down before they are released, the temporary edit creator too if its
    // build is still running.
    for (ReportCreator *creator : {m_reportCreator.get(), m_editCreator.get()})
        if (creator)
            creator->teardown();
    m_reportCreator.reset();
    m_editCreator.reset();
    // The open popover is released before the panels it may be showing are deleted below.
    m_openWidget.reset();
    for (QPointer<ConfigurationView> *panel :
         {&m_builderView, &m_compositorView, &m_stylerView, &m_pageStyleView, &m_chartView}) {
        if (*panel) {
            (*panel)->teardown();
            // Deleted here, since the panels were created without a parent widget and are held
            // only through guarded pointers.
            delete panel->data();
        }
    }
    // Only the buttons created by this class; the save and share pop-ups are handled by the base
    // class.
    for (ButtonBarButton *button : {m_editButton.data(), m_builderButton.data(),
                                    m_compositorButton.data(), m_stylerButton.data(),
                                    m_pageStyleButton.data(), static_cast<ButtonBarButton *>(m_chartsButton.data())})
        if (button)
            button->teardown();
    removeErrorBadge();
    // From here on neither a delayed call nor a notification can reach the pane, which has to hold
    // before the base class takes down the rest.
    DelayedPerform::cancelPreviousPerformRequests(this);
    NotificationCenter::defaultCenter().removeObserver(this);
    BaseReportFunctionPaneController::teardown();
}
