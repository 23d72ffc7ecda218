/*
 * Runs a pane that shows one chart and keeps its viewer, bottom bar, option popovers and error
 * badge in step with the chart's builds. Attaching the pane to its container creates a
 * ChartsCreator with its callbacks, and the first build starts once the pane has been added. A
 * finished container goes through the rebuild-done callback into the viewer, where the person
 * picker and the click menu work with it. Saving, editing and printing build a separate container
 * with a private creator. Results can arrive late, so callbacks reach the pane through a QPointer,
 * and m_viewerTornDown blocks new work after teardown().
 */
#include "BaseChartViewerFunctionPaneController.h"

#include "charts_reports/BaseChartViewerFunctionPaneControllerChartView.h"
#include "panes/DocumentPrinting.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/ChartsPDFCGContextViewerConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "corewidgets/ChartsCoreAnimationViewer.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ButtonsOptionsWidget.h"
#include "panes/ButtonsOptionsWidgetButton.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QPrinter>
#include <QTimer>

namespace {

// The key is read as Latin-1, so pass plain literals. Labels, titles and error texts of this pane
// go through here and so come from the same set of texts.
QString chartText(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ChartPanes"));
}

// The cast rests on the entity name alone: whatever reports "Person" must really be a Person. An
// empty variant, a null pointer or an object of another entity gives null. The code here that
// stores a person in a variant casts it to BaseObject * first, so the stored type is the one read
// back.
Person *personOf(const QVariant &value)
{
    auto *object = value.value<BaseObject *>();
    return object && object->entityName() == QLatin1String("Person") ? static_cast<Person *>(object)
                                                                     : nullptr;
}

// The brightness of a colour, 0 to 1 (HSV value).
double brightnessOf(const QColor &color)
{
    // The HSV value is the largest of the three channels, so pure blue counts as 1.0 just like
    // white. An invalid colour also counts as 1.0, that is, as a bright background.
    return color.isValid() ? color.toHsv().valueF() : 1.0;
}

} // namespace

BaseChartViewerFunctionPaneController::BaseChartViewerFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : BaseChartFunctionPaneController(description)
{
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    // The pane itself is the observer key, which lets both teardown() and the destructor remove
    // the registration with one call.
    NotificationCenter::defaultCenter().addObserver(
        this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification, nullptr,
        [self](const Notification &) {
            if (self)
                self->appearanceChanged();
        });
}

BaseChartViewerFunctionPaneController::~BaseChartViewerFunctionPaneController()
{
    // Covers a pane that is destroyed without teardown(), which otherwise removes the observer
    // earlier.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Names -------------------------------------------------------------------------------------

QString BaseChartViewerFunctionPaneController::displayNameWithDescription(const FunctionPaneDescription &description)
{
    return displayNameForBuilderWithDescription(chartBuilderClassName(), description);
}

QImage BaseChartViewerFunctionPaneController::displayIconWithDescription(const FunctionPaneDescription &)
{
    return displayIconForBuilder(chartBuilderClassName());
}

// Joins the chart's name and the person's full name with a space: "Fan Chart" and "Ada Berg" give
// "Fan Chart Ada Berg". Without a person, or with a deleted one, the bare chart name remains.
QString BaseChartViewerFunctionPaneController::displayNameForBuilderWithDescription(
    const QString &builderClassName, const FunctionPaneDescription &description)
{
    QString name = ChartBuilderRegistry::localizedChartNameForClassName(builderClassName);
    if (Person *person = personOf(description.attribute(QStringLiteral("personObject"))))
        if (!person->isDeleted())
            name += QLatin1Char(' ') + person->fullName();
    return name;
}

QImage BaseChartViewerFunctionPaneController::displayIconForBuilder(const QString &builderClassName)
{
    // A class name the registry does not know has no entry and gives a null image, so callers must
    // cope with an icon that is missing.
    const ChartBuilderRegistry::Entry *entry = ChartBuilderRegistry::entryForClassName(builderClassName);
    return entry ? TQDrawing_ImagesHelper::imageNamed(entry->chartMaskIconName, QSize(15, 15))
                 : QImage();
}

// Columns -----------------------------------------------------------------------------------

bool BaseChartViewerFunctionPaneController::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->resize(300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

// The pane has a single column. rectOfSubViewController() and chartsViewController() find it by
// this same name, so the three have to change together.
QStringList BaseChartViewerFunctionPaneController::subViewControllerClassNames() const
{
    return {ChartViewColumnName};
}

QRect BaseChartViewerFunctionPaneController::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *column, const QRect &bounds, FunctionPaneContainerView *)
{
    // The chart column takes the whole area; a null column or one of another name gets an empty
    // rectangle.
    return column && column->className() == ChartViewColumnName ? bounds : QRect();
}

// Null while there is no container view, and also when the column is missing or of another class.
// Everything that reaches the viewer goes through here, so callers check for null.
BaseChartViewerFunctionPaneControllerChartView *BaseChartViewerFunctionPaneController::chartsViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<BaseChartViewerFunctionPaneControllerChartView *>(
                      view->functionPaneSubViewControllerWithName(ChartViewColumnName))
                : nullptr;
}

ChartsCoreAnimationViewer *BaseChartViewerFunctionPaneController::chartsView() const
{
    BaseChartViewerFunctionPaneControllerChartView *column = chartsViewController();
    return column ? column->chartsView() : nullptr;
}

bool BaseChartViewerFunctionPaneController::hasAnyMeaningfulContentInObjectsContainer() const
{
    // False until the first build has delivered a chart, and false again after a failed build,
    // because the rebuild-done callback then takes the container out of the viewer. The edit and
    // find buttons depend on this.
    ChartsCoreAnimationViewer *viewer = chartsView();
    return viewer && viewer->chartCompositorObjectsContainer() &&
           viewer->chartCompositorObjectsContainer()->hasAnyContentInRootNode();
}

// Creation and builds -----------------------------------------------------------------------

void BaseChartViewerFunctionPaneController::didAssignPathPaneContainerController()
{
    BaseChartFunctionPaneController::didAssignPathPaneContainerController();
    // A repeated call keeps the creator that exists, and a pane already torn down gets no new one.
    if (m_chartsCreator || m_viewerTornDown)
        return;
    std::shared_ptr<BaseChartBuilder> builder = ChartBuilderRegistry::createBuilderOfClass(chartBuilderClass());
    m_chartsCreator = new ChartsCreator(managedObjectContext(), this);
    // The callbacks go in before the builder, so that whatever the creator asks for or reports
    // while taking the builder already reaches the pane.
    assignChartCreatorCallbacks();
    m_chartsCreator->setChartBuilder(builder);
}

// The first build starts here; didAssignPathPaneContainerController() only sets the creator up.
// The progress indicator switched on here goes off again in the rebuild-done callback.
void BaseChartViewerFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseChartFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    if (m_viewerTornDown)
        return;
    if (ChartsCoreAnimationViewer *viewer = chartsView())
        viewer->setShowsProgressIndicator(true);
    // Counts one opening of this kind of pane, with the class name as the key; there may be no
    // statistics object.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(className());
    rebuild();
}

void BaseChartViewerFunctionPaneController::rebuild()
{
    // Does nothing before the creator exists or after teardown, so a notification may trigger it
    // at any time in the pane's life.
    if (m_chartsCreator && !m_viewerTornDown)
        m_chartsCreator->rebuild();
}

// The creator asks for the fallback background colour through a callback, so a new appearance
// takes a fresh build and not just a repaint.
void BaseChartViewerFunctionPaneController::appearanceChanged()
{
    rebuild();
}

// Answers the creator's request from three sources in order: a configuration the description
// already carries, one kept per database when the pane is visible in the main window, or else a
// new one that is not kept. Options changed outside the main window therefore do not alter the
// ones kept for the database.
BaseConfiguration *BaseChartViewerFunctionPaneController::configurationForCreatorRequest(const QString &className)
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (description)
        if (BaseConfiguration *own = description->configurationOfClass(className)) {
            // The description goes on holding its configuration, so the caller gets a use of its
            // own to give back.
            own->increaseUsageCountOfConfiguration();
            return own;
        }
    ManagedObjectContext *context = managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    ConfigurationController &controller = ConfigurationController::sharedConfigurationController();
    // The pane's class name is the usage identifier, which separates the kept options of one kind
    // of chart pane from those of another.
    if (isVisibleInMainWindow())
        return controller.getOrCreateConfigurationOfClass(
            className, package, ConfigurationController::KeptPerDatabaseStoreType, this->className());
    BaseConfiguration *configuration = controller.getOrCreateConfigurationOfClass(
        className, package, ConfigurationController::NotKeptStoreType, QString());
    // From now on the description carries this configuration, so the next request for the class is
    // answered by the first branch with the same object and its current options.
    if (configuration && description)
        description->addConfiguration(configuration);
    return configuration;
}

// Connects the displayed creator to the pane. A build passes through the scheduled callback and
// then the done callback, and in between the creator may ask for configurations. The private
// creator for exports gets its own, smaller set of callbacks.
void BaseChartViewerFunctionPaneController::assignChartCreatorCallbacks()
{
    if (!m_chartsCreator)
        return;
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    m_chartsCreator->setRebuildScheduledCallback([self](ChartsCreator *) {
        if (!self)
            return;
        // A badge still waiting belongs to the previous build. If its timer kept running, the old
        // error would appear over the chart now being built.
        if (self->m_delayedShowErrorBadgeLayerTimer) {
            self->m_delayedShowErrorBadgeLayerTimer->stop();
            self->m_delayedShowErrorBadgeLayerTimer->deleteLater();
            self->m_delayedShowErrorBadgeLayerTimer = nullptr;
        }
        self->removeErrorBadge();
        if (ChartsCoreAnimationViewer *viewer = self->chartsView())
            viewer->setShowsProgressIndicator(true);
    });
    m_chartsCreator->setRebuildDoneCallback([self](ChartsCreator *, const Error &error, bool ignored,
                                                   ChartsCreator::Container container) {
        // A build superseded by a newer one reports nothing of its own.
        if (!self || ignored)
            return;
        // Drops a timer left by an earlier result, so that at most one badge is ever waiting and a
        // success cannot be followed by an old error.
        if (self->m_delayedShowErrorBadgeLayerTimer) {
            self->m_delayedShowErrorBadgeLayerTimer->stop();
            self->m_delayedShowErrorBadgeLayerTimer->deleteLater();
            self->m_delayedShowErrorBadgeLayerTimer = nullptr;
        }
        ChartsCoreAnimationViewer *viewer = self->chartsView();
        // A build that ends without a container counts as failed even when it brings no error.
        if (error || !container) {
            self->m_pendingErrorText = error.localizedDescription();
            // The badge is held back for ErrorBadgeDelayMs. If a new build is scheduled within
            // that time the timer is stopped, so an error that is quickly overcome never flashes
            // up.
            auto *timer = new QTimer(self);
            timer->setSingleShot(true);
            self->m_delayedShowErrorBadgeLayerTimer = timer;
            QObject::connect(timer, &QTimer::timeout, self, [self, timer] {
                // Only the timer that is still the current one may show its text; a timeout of one
                // already replaced is ignored.
                if (!self || self->m_delayedShowErrorBadgeLayerTimer != timer)
                    return;
                // Cleared before the badge is shown, so that isErrorBadgePending() is false as
                // soon as the badge is up.
                self->m_delayedShowErrorBadgeLayerTimer = nullptr;
                timer->deleteLater();
                self->showErrorBadge(self->m_pendingErrorText);
            });
            timer->start(ErrorBadgeDelayMs);
            // The old chart goes at once, without waiting for the badge. This also makes the next
            // successful build count as the first one, so it is fitted to the view again.
            if (viewer)
                viewer->setChartCompositorObjectsContainer(nullptr);
        } else if (viewer) {
            if (const FunctionPaneDescriptionPtr description = self->functionPaneDescription())
                if (const FunctionPaneClass *paneClass = self->paneClass())
                    container->setTitle(paneClass->displayNameWithDescription(*description));
            // Has to be read before the new container goes in. Only a chart that enters an empty
            // viewer is fitted; a rebuild after a changed option does not trigger another fit.
            const bool first = !viewer->chartCompositorObjectsContainer();
            viewer->setChartCompositorObjectsContainer(container);
            if (first)
                viewer->sizeToFit(self->sizeToFitMode());
        }
        if (viewer)
            viewer->setShowsProgressIndicator(false);
        // Whether there is content may have changed in either direction, and the edit and find
        // buttons follow it.
        self->updateBottomBarButtons();
        // needsOpaqueTopAndBottomBar() is computed from the background colour of the chart style,
        // which a build may have changed. Observers are told after every build that counts, failed
        // ones included, without comparing the old value with the new.
        self->announceWillChangeValueForKey(NeedsOpaqueTopAndBottomBarKey);
        self->announceDidChangeValueForKey(NeedsOpaqueTopAndBottomBarKey);
    });
    // Once the pane is gone the creator gets null instead of a configuration.
    m_chartsCreator->setConfigurationRequestCallback([self](ChartsCreator *, const QString &className) {
        return self ? self->configurationForCreatorRequest(className) : nullptr;
    });
    m_chartsCreator->setConfigurationTypesChangedCallback([self](ChartsCreator *) {
        if (self)
            self->chartsCreatorDidUpdateConfigurationTypes();
    });
    // Captures nothing, so it does not depend on the pane's lifetime.
    m_chartsCreator->setFallbackBackgroundColorCallback(
        [](ChartsCreator *) { return CommonColorsHelper::predominentBackgroundColor(); });
}

bool BaseChartViewerFunctionPaneController::isErrorBadgePending() const
{
    // True only between a failed build and the moment its badge appears; with the badge on screen
    // it is false again.
    return m_delayedShowErrorBadgeLayerTimer && m_delayedShowErrorBadgeLayerTimer->isActive();
}

void BaseChartViewerFunctionPaneController::showErrorBadge(const QString &text)
{
    // Removes the previous badge first, so badges never pile up over the column.
    removeErrorBadge();
    BaseChartViewerFunctionPaneControllerChartView *column = chartsViewController();
    // Without a column to draw on, the text is dropped and not kept for later.
    if (!column || !column->contentView())
        return;
    // The margins keep the badge clear of the bars around the chart. layoutMarginsChanged() passes
    // the same four values, so a change here is needed there too.
    m_currentErrorBadgeLayer = ErrorBadgeLayer::showErrorBadgeWithString(
        text, column->contentView(), topLayoutMargin(), bottomLayoutMargin(), leftLayoutMargin(), 0);
}

void BaseChartViewerFunctionPaneController::removeErrorBadge()
{
    // The badge is deleted later by the event loop, while the pointer is cleared now, so no later
    // call touches a badge on its way out.
    if (m_currentErrorBadgeLayer)
        m_currentErrorBadgeLayer->deleteLater();
    m_currentErrorBadgeLayer = nullptr;
}

void BaseChartViewerFunctionPaneController::layoutMarginsChanged()
{
    BaseChartFunctionPaneController::layoutMarginsChanged();
    if (m_currentErrorBadgeLayer)
        m_currentErrorBadgeLayer->updateInsets(topLayoutMargin(), bottomLayoutMargin(), leftLayoutMargin(), 0);
}

// Option panels -----------------------------------------------------------------------------

void BaseChartViewerFunctionPaneController::chartsCreatorDidUpdateConfigurationTypes()
{
    // Only panels that have been opened before are refreshed. The others need nothing, because
    // openConfigurationPopover() fetches the current lists before it shows one.
    if (m_builderView)
        createOrUpdateConfigurationViewForChartBuilder();
    if (m_compositorView)
        createOrUpdateConfigurationViewForChartCompositor();
    if (m_styleView)
        createOrUpdateConfigurationViewForChartStyle();
}

// The view comes in as a reference to the member, so the first call creates the panel and stores
// it there. Later calls only swap the objects it displays, which lets an open popover stay open;
// displayIntent counts only at creation.
void BaseChartViewerFunctionPaneController::updateConfigurationView(ConfigurationView *&view,
                                                                    const QList<BaseConfiguration *> &list,
                                                                    int displayIntent)
{
    ConfigurationView::Objects objects;
    for (BaseConfiguration *configuration : list)
        objects << configuration;
    if (view) {
        view->setConfigurationUserInterfaceObjectsToDisplay(objects);
        return;
    }
    // The panel lives until teardown() deletes it and is reused for each opening.
    view = new ConfigurationView(objects, nullptr, displayIntent);
}

void BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartBuilder()
{
    // Without a creator the member stays as it is, possibly null, and openConfigurationPopover()
    // then shows nothing.
    if (m_chartsCreator)
        updateConfigurationView(m_builderView, m_chartsCreator->allBuilderRelatedConfigurations(),
                                ConfigurationView::PopoverOrSheetDisplayIntent);
}

void BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartCompositor()
{
    if (m_chartsCreator)
        updateConfigurationView(m_compositorView, m_chartsCreator->allCompositorRelatedConfigurations(),
                                ConfigurationView::CompactDisplayIntent);
}

void BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartStyle()
{
    if (m_chartsCreator)
        updateConfigurationView(m_styleView, m_chartsCreator->allCompositorStyleRelatedConfigurations(),
                                ConfigurationView::PopoverOrSheetDisplayIntent);
}

void BaseChartViewerFunctionPaneController::openConfigurationPopover(
    ConfigurationView *&view, int width, QWidget *sender,
    void (BaseChartViewerFunctionPaneController::*update)())
{
    // A click on the button of the open popover only closes it.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    (this->*update)();
    // view refers to the same member that the update call has just filled, so it can be tested
    // only now; on the first opening it was still null before that call.
    if (view)
        view->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge::Top, width);
}

void BaseChartViewerFunctionPaneController::openChartBuilderConfiguration(QWidget *sender)
{
    openConfigurationPopover(m_builderView, 800, sender,
                             &BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartBuilder);
}

void BaseChartViewerFunctionPaneController::openChartCompositorConfiguration(QWidget *sender)
{
    openConfigurationPopover(m_compositorView, 1000, sender,
                             &BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartCompositor);
}

void BaseChartViewerFunctionPaneController::openChartCompositorStyleConfiguration(QWidget *sender)
{
    openConfigurationPopover(m_styleView, 800, sender,
                             &BaseChartViewerFunctionPaneController::createOrUpdateConfigurationViewForChartStyle);
}

// Bottom bar --------------------------------------------------------------------------------

bool BaseChartViewerFunctionPaneController::builderUsesPersonItems() const
{
    // Creates a builder just to ask which item classes it uses and throws it away again. That is
    // why this is asked when the bar is filled and not at every update of the buttons.
    const std::unique_ptr<BaseChartBuilder> builder = ChartBuilderRegistry::createBuilderOfClass(chartBuilderClass());
    return builder && builder->itemClassesBuilderIsGoingToUse().contains(QStringLiteral("PersonChartBuilderItem"));
}

void BaseChartViewerFunctionPaneController::populateBottomButtonBar(ButtonBar *bar)
{
    // The base class puts its zoom, save and share controls in first; the buttons below join them
    // in the same bar.
    BaseChartFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_viewerTornDown)
        return;
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    using Handler = std::function<void(BaseChartViewerFunctionPaneController *, QWidget *)>;
    // Wraps each handler so that a click does nothing once the pane is gone. The pane is the first
    // argument of Handler, which is why plain lambdas and pointers to member functions can both be
    // passed.
    const auto make = [self](const char *image, const char *label, Handler handler) {
        return PaneBarButtons::makeButton(QString::fromLatin1(image), chartText(label), QString(),
                                          [self, handler](QWidget *sender) {
                                              if (self)
                                                  handler(self.data(), sender);
                                          },
                                          ButtonBarButton::EdgeInsets());
    };
    // With a read-only database the edit button is left out altogether and not just disabled.
    if (canEnterEditModeForChart() && !isDatabaseReadOnly()) {
        // Buttons are created once and kept in QPointers. Filling the bar again adds the same
        // buttons, and one that was deleted along with a bar is made anew.
        if (!m_editButton)
            m_editButton = make("EditObjectButton", "_BaseChartFunctionPaneController_EditChartButton",
                                [](BaseChartViewerFunctionPaneController *pane, QWidget *) {
                                    pane->editChart();
                                });
        bar->addView(m_editButton, true, ButtonBar::Center);
    }
    if (!m_styleButton)
        m_styleButton = make("StyleButton", "_BaseChartFunctionPaneController_ChartCompositorStyleConfigurationButton",
                             &BaseChartViewerFunctionPaneController::openChartCompositorStyleConfiguration);
    if (!m_builderButton)
        m_builderButton = make("ConfigurationButton", "_BaseChartFunctionPaneController_ChartBuilderConfigurationButton",
                               &BaseChartViewerFunctionPaneController::openChartBuilderConfiguration);
    if (!m_compositorButton)
        m_compositorButton = make("ThemeButton", "_BaseChartFunctionPaneController_ChartCompositorConfigurationButton",
                                  &BaseChartViewerFunctionPaneController::openChartCompositorConfiguration);
    bar->addView(m_styleButton, true, ButtonBar::Right);
    bar->addView(m_builderButton, true, ButtonBar::Right);
    bar->addView(m_compositorButton, true, ButtonBar::Right);
    if (builderUsesPersonItems()) {
        if (!m_findPersonButton)
            m_findPersonButton = make("LookingGlassButton", "_BaseChartFunctionPaneController_FindButton",
                                      &BaseChartViewerFunctionPaneController::openFindPerson);
        bar->addView(m_findPersonButton, true, ButtonBar::Left);
    }
    // Buttons created in this call have not been through the enabling rules yet.
    updateBottomBarButtons();
}

void BaseChartViewerFunctionPaneController::updateBottomBarButtons()
{
    BaseChartFunctionPaneController::updateBottomBarButtons();
    // While the pane has no viewer yet this is false, so edit and find start disabled and come on
    // with the first successful build.
    const bool content = hasAnyMeaningfulContentInObjectsContainer();
    const bool free = !forceDisableBottomBarButtons();
    // The chart editor comes with a pane of its own; until it exists the button stays off.
    if (m_editButton)
        m_editButton->setEnabled(content && free && isFunctionPaneAvailable(QStringLiteral("EditChartPane")));
    if (m_findPersonButton)
        m_findPersonButton->setEnabled(content && free && isFindPersonAvailable());
    // The option buttons do not depend on content: for an empty or failed chart, changing an
    // option can be the way to get one.
    for (ButtonBarButton *button : {m_builderButton.data(), m_compositorButton.data(), m_styleButton.data()})
        if (button)
            button->setEnabled(free);
}

bool BaseChartViewerFunctionPaneController::isFindPersonAvailable() const
{
    return true;
}

void BaseChartViewerFunctionPaneController::openFindPerson(QWidget *sender)
{
    if (!sender || !m_chartsCreator || m_viewerTornDown)
        return;
    // The picker is tied to this very container. If the chart is rebuilt while the picker is open,
    // findPersonWidgetDidCommit() ignores later choices.
    const ChartsCreator::Container container = m_chartsCreator->chartCompositorObjectsContainer();
    ManagedObjectContext *context = managedObjectContext();
    if (!container || !context)
        return;
    // The map is keyed by the person's unique ID, so the persons offered are those with a box in
    // this chart and not the whole database.
    const QHash<QString, BaseChartCompositorObject *> boxes =
        container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    ObjectList persons;
    persons.reserve(boxes.size());
    // IDs that no longer lead to an object, and persons already deleted, are left out.
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        if (BaseObject *person = context->objectForUniqueID(it.key(), QStringLiteral("Person")))
            if (!person->isDeleted())
                persons.push_back(person);
    if (persons.empty())
        return;
    // A click on the button of the open picker only closes it.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    std::shared_ptr<PersonSelectionWidget> widget = PersonSelectionWidget::initWithPersonsToDisplay(persons);
    if (!widget)
        return;
    widget->setSelectButtonTitle(chartText("_BaseChartFunctionPaneController_FindButton"));
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    // The widget stores the callback below. A shared pointer inside it would make the widget own
    // itself and never be freed, hence the weak one.
    std::weak_ptr<PersonSelectionWidget> weak = widget;
    const auto follow = [self, weak, container] {
        const std::shared_ptr<PersonSelectionWidget> picker = weak.lock();
        if (self && picker)
            self->findPersonWidgetDidCommit(picker->selectedPerson(), container);
    };
    // Selecting already reveals the person, so the chart follows while the user moves through the
    // list; committing does the same once more.
    widget->setDidChangeSelectionAction([follow](BaseObjectSelectionWidget *) { follow(); });
    widget->setCommitCallback(follow);
    // The member keeps the picker alive after this method returns; opening another one replaces
    // it.
    m_findPersonWidget = widget;
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void BaseChartViewerFunctionPaneController::findPersonWidgetDidCommit(Person *person,
                                                                      const ChartsCreator::Container &container)
{
    // The box pointers belong to the container the picker was opened with. If the viewer shows
    // another one by now, they must not be handed to it, so the choice is dropped.
    ChartsCoreAnimationViewer *viewer = chartsView();
    if (!person || !viewer || !container || viewer->chartCompositorObjectsContainer() != container)
        return;
    // The map is asked for again at each choice, so no box pointer is kept while the picker is
    // open.
    const QHash<QString, BaseChartCompositorObject *> boxes =
        container->allPersonsInChartFromPersonBuilderItemGeneratorObjectsAndReturnPersonToChartCompositorObjectMapTable();
    // value() gives null for a person without a box in this chart, and the view then stays where
    // it is.
    if (BaseChartCompositorObject *box = boxes.value(person->uniqueID()))
        viewer->revealObjectToBeVisible(box, true, 1.0);
}

// Editing and private builds ----------------------------------------------------------------

void BaseChartViewerFunctionPaneController::editChart()
{
    if (m_viewerTornDown)
        return;
    // The chart arrives through a callback, possibly much later. With the bar off, a second click
    // cannot start another request meanwhile.
    setForceDisableBottomBarButtons(true);
    updateBottomBarButtons();
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    chartCompositorObjectsContainerDataToUseForEditWithCompletionHandler([self](const QByteArray &data) {
        if (!self)
            return;
        // Fetched only now, because the pane may have lost its container while the chart was being
        // built.
        PathPaneContainerController *container = self->pathPaneContainerController();
        if (data.isEmpty() || !container) {
            // Nothing to hand over: the bar comes back and the user is told why.
            self->setForceDisableBottomBarButtons(false);
            self->updateBottomBarButtons();
            self->presentExportError(Error(QStringLiteral("Arborlore Chart Export"), 3,
                                           chartText("_BaseChartFunctionPaneController_NothingToEditError")));
            return;
        }
        auto description = FunctionPaneDescription::create(QStringLiteral("EditChartPane"),
                                                           self->managedObjectContext());
        // The editor pane receives the chart as serialized bytes and so shares no objects with
        // this pane.
        description->setAttribute(QStringLiteral("chartCompositorObjectsContainerData"), data);
        if (const FunctionPaneClass *paneClass = self->paneClass())
            description->setAttribute(QStringLiteral("displayTitle"),
                                      paneClass->displayNameWithDescription(*self->functionPaneDescription()));
        container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
    });
}

// Delivers the export container in serialized form. Empty data means there was no chart, and
// editChart() relies on that to tell the user.
void BaseChartViewerFunctionPaneController::chartCompositorObjectsContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    setExportProgressVisible(true);
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
        [self, handler](Container container) {
            // The pane may be gone when the answer comes; the handler is called all the same, so
            // it must check the pane for itself.
            if (self)
                self->setExportProgressVisible(false);
            if (handler)
                handler(container ? container->serialize() : QByteArray());
        });
}

void BaseChartViewerFunctionPaneController::chartCompositorObjectsContainerToUseForSaveEditOrPrintWithCompletionHandler(
    ContainerHandler handler)
{
    // Here the handler is called with null before this method returns, so callers have to finish
    // their own preparations before they make the request.
    if (m_viewerTornDown || !m_chartsCreator) {
        if (handler)
            handler(nullptr);
        return;
    }
    // A creator of its own builds a copy whose options cannot change under the export.
    auto *creator = new ChartsCreator(managedObjectContext(), this);
    // Remembered so that teardown() can cancel a build that is still running.
    m_privateCreator = creator;
    // One request is meant to give one chart: a configuration change must not start another build
    // on this creator.
    creator->setAutomaticallyRebuildIfConfigurationsHaveBeenChanged(false);
    QPointer<ChartsCreator> main = m_chartsCreator;
    const QString usage = className();
    ManagedObjectContext *context = managedObjectContext();
    creator->setConfigurationRequestCallback([main, usage, context](ChartsCreator *, const QString &className) {
        // Copies the options the displayed chart uses right now. Later changes in the option
        // panels reach the original and not the copy the export builds with.
        if (main)
            if (BaseConfiguration *current = main->configurationOfClass(className))
                return current->createCopyAndReturnNewConfigurationWithLocalStore();
        // Reached when the displayed creator is gone or has no configuration of this class. The
        // export then uses one that is not kept.
        return ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
            className, context ? context->coreDataPackageController() : nullptr,
            ConfigurationController::NotKeptStoreType, usage);
    });
    creator->setFallbackBackgroundColorCallback(
        [](ChartsCreator *) { return CommonColorsHelper::predominentBackgroundColor(); });
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    QPointer<ChartsCreator> guard(creator);
    creator->setRebuildDoneCallback([self, guard, handler](ChartsCreator *, const Error &, bool ignored,
                                                           Container container) {
        // A superseded build neither answers the request nor ends the creator; both are left to
        // the build that replaced it.
        if (ignored)
            return;
        // Without the pane there is no title or page setup to apply, and the handler gets null
        // below even though a chart was built.
        if (self && container) {
            if (const FunctionPaneClass *paneClass = self->paneClass())
                container->setTitle(paneClass->displayNameWithDescription(*self->functionPaneDescription()));
            self->configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
                container.get());
            container->prepareForEditing();
        }
        // Runs while the creator still exists. A handler that needs the container longer has to
        // keep its shared pointer. After a failed build it gets null; the error itself is not
        // passed on.
        if (handler)
            handler(self ? container : nullptr);
        // teardown() may have disposed of the creator already, so the guard can be null. Deletion
        // is deferred because this code runs inside a callback of that same creator.
        if (guard) {
            guard->teardown();
            guard->deleteLater();
        }
    });
    // Comes after all the callbacks, so that the build finds them in place.
    creator->setChartBuilder(ChartBuilderRegistry::createBuilderOfClass(chartBuilderClass()));
    creator->rebuild();
}

void BaseChartViewerFunctionPaneController::configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
    ChartCompositorObjectsContainer *container)
{
    BaseChartFunctionPaneController::configurePaginationInformationInObjectsContainerBeforeSavingEditingOrPrintingTheChart(
        container);
    if (!container)
        return;
    // One page, with the document's page settings, the chart scaled to fit onto it.
    ChartCompositorObjectsContainerPrintInfo *printInfo = container->printInfo();
    printInfo->setUserPages(1, 1);
    PathPaneContainerController *path = pathPaneContainerController();
    // When the document has no printing object, the container keeps the page layout it already
    // had.
    if (DocumentPrinting *printing = DocumentPrinting::forDocument(path ? path->document() : nullptr))
        printInfo->setPageLayout(printing->printInfo()->pageLayout());
    // Comes last because the scale follows from the page count and the page layout set above.
    printInfo->scaleToFitAllObjectsOnUserPages(container->boundsOfTopLevelObjects());
}

void BaseChartViewerFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
    ChartsPDFCGContextViewerConfiguration *configuration)
{
    BaseChartFunctionPaneController::configureChartsPDFCGContextViewerConfigurationBeforeDisplayForPrinting(
        configuration);
}

FunctionPaneDescriptionPtr BaseChartViewerFunctionPaneController::functionPaneDescriptionForDeferredWindow() const
{
    FunctionPaneDescriptionPtr description = BaseChartFunctionPaneController::functionPaneDescriptionForDeferredWindow();
    if (!description || !m_chartsCreator)
        return description;
    // The new window starts from the current options and keeps its own copies.
    QList<BaseConfiguration *> all = m_chartsCreator->allBuilderRelatedConfigurations();
    // The three lists together cover what the option panels show: builder, compositor and style.
    all << m_chartsCreator->allCompositorRelatedConfigurations()
        << m_chartsCreator->allCompositorStyleRelatedConfigurations();
    for (BaseConfiguration *configuration : all) {
        BaseConfiguration *copy = configuration->createCopyAndReturnNewConfigurationWithLocalStore();
        if (!copy)
            continue;
        description->addConfiguration(copy);
        // Gives back the use that came with the new copy, which leaves the description as its
        // holder.
        copy->returnConfiguration();
    }
    return description;
}

// Bars over the chart -----------------------------------------------------------------------

bool BaseChartViewerFunctionPaneController::topBarBackgroundIsVisible() const
{
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor background = m_chartsCreator
                                  ? m_chartsCreator->chartCompositor()->chartCompositorStyle()->predominantBackgroundColor()
                                  : QColor();
    // With no known background in the dark appearance the bar background is shown. In the light
    // one the unknown colour counts as 1.0 below and the distance check decides.
    if (!background.isValid() && dark)
        return true;
    const double brightness = brightnessOf(background);
    // Shows the bar background when the chart's background differs clearly from the appearance. In
    // the light appearance 0.85 is below 0.9 and gives true, while 0.95 goes on to the distance
    // check; in the dark one 0.35 is above 0.3 and gives true, while 0.25 goes on.
    if ((!dark && brightness < 0.9) || (dark && brightness > 0.3))
        return true;
    ChartsCoreAnimationViewer *viewer = chartsView();
    return viewer && viewer->distanceOfObjectsToTopBorder() > 10;
}

bool BaseChartViewerFunctionPaneController::needsOpaqueTopAndBottomBar() const
{
    const bool dark = CommonColorsHelper::isDarkAppearance();
    const QColor background = m_chartsCreator
                                  ? m_chartsCreator->chartCompositor()->chartCompositorStyle()->predominantBackgroundColor()
                                  : QColor();
    if (!background.isValid())
        return dark;
    const double brightness = brightnessOf(background);
    // The limits differ from those in topBarBackgroundIsVisible(). In the light appearance a
    // brightness of 0.85 gives false here but true there; in the dark one 0.25 gives true here,
    // while the colour test there needs more than 0.3.
    return (!dark && brightness < 0.8) || (dark && brightness > 0.2);
}

// Clicks ------------------------------------------------------------------------------------

void BaseChartViewerFunctionPaneController::coreDataObjectsHaveBeenClickedInView(
    const QList<BaseObject *> &objects, QWidget *view, const QPoint &location)
{
    // One menu per click: the first person in the list gets it, and null entries, other objects
    // and further persons are passed over.
    for (BaseObject *object : objects)
        if (object && object->entityName() == QLatin1String("Person")) {
            showOptionsForClickedPerson(static_cast<Person *>(object), view, location);
            return;
        }
}

void BaseChartViewerFunctionPaneController::showOptionsForClickedPerson(Person *person, QWidget *view,
                                                                        const QPoint &location)
{
    if (!person || !view || m_viewerTornDown)
        return;
    // Compared below with each chart pane's name, so the menu does not offer to open the kind of
    // chart already shown.
    const QString pane = className();
    auto widget = std::make_shared<ButtonsOptionsWidget>();
    QPointer<BaseChartViewerFunctionPaneController> self(this);
    const QVariant personValue = QVariant::fromValue(static_cast<BaseObject *>(person));
    const auto icon = [](const char *name) {
        return TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name), true);
    };
    using Handler = std::function<void(BaseChartViewerFunctionPaneController *, Person *)>;
    // Captures by reference because it is used only within this method. The click callback inside
    // outlives it and therefore holds copies of the pane pointer and the handler.
    const auto add = [&](const char *title, const char *image, bool emphasized, Handler handler) {
        widget->addButtonWithTitle(
            chartText(title), image ? icon(image) : QImage(), emphasized, this,
            [self, handler](ButtonsOptionsWidgetButton *button) {
                if (!self || !button)
                    return;
                // Read before the widgets are closed, since closing may take the button and its
                // data away.
                Person *clicked = personOf(button->userData());
                if (QWidget *window = self->contentView() ? self->contentView()->window() : nullptr)
                    BaseFloatingWidget::closeCurrentWidgetsInWindow(window);
                // The person may have been deleted while the menu was open; the click then only
                // closes it.
                if (clicked && !clicked->isDeleted())
                    handler(self.data(), clicked);
            },
            personValue);
    };
    // The returned lambda keeps just the character pointer. That works for string literals, which
    // last as long as the program; a temporary string must not be passed.
    const auto chart = [](const char *paneName) {
        return [paneName](BaseChartViewerFunctionPaneController *p, Person *clicked) {
            p->openChartWithPaneNameWithPerson(QString::fromLatin1(paneName), clicked);
        };
    };
    // Offered only where choosing a person makes sense: in a pane that selects persons, other than
    // the relationship chart, and for someone who is not its first selected person already. The
    // spacing belongs to this button and is left out with it.
    if (isPersonSelectChartPane() && pane != QLatin1String("RelationshipChartPane") &&
        firstSelectedPersonOfPane() != person) {
        add("_BaseChartFunctionPaneController_SelectPersonInCurrentPane", nullptr, true,
            [](BaseChartViewerFunctionPaneController *p, Person *clicked) {
                p->selectPersonInCurrentPane(clicked);
            });
        widget->insertSpacing(16);
    }
    add("_BaseChartFunctionPaneController_InteractiveTreeButtton", "InteractiveTreeMaskIcon", false,
        [](BaseChartViewerFunctionPaneController *p, Person *clicked) {
            PathPaneContainerController *container = p->pathPaneContainerController();
            if (!container)
                return;
            auto description = FunctionPaneDescription::create(QStringLiteral("InteractiveTreePane"),
                                                               p->managedObjectContext());
            // The interactive tree takes its person as "rootObject", unlike the chart panes, which
            // take "personObject" in openChartWithPaneNameWithPerson().
            description->setAttribute(QStringLiteral("rootObject"),
                                      QVariant::fromValue(static_cast<BaseObject *>(clicked)));
            container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
        });
    add("_BaseChartFunctionPaneController_EditPersonButtton", "EditPersonMaskIcon", false,
        [](BaseChartViewerFunctionPaneController *p, Person *clicked) {
            if (PathPaneContainerController *container = p->pathPaneContainerController())
                container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
                    objectEditFunctionPaneDescription(clicked));
        });
    widget->insertSpacing(12);
    // From here on the pane's own kind is skipped: in FanChartPane the menu lists the five other
    // charts, and in a pane that is none of these it lists all six.
    if (pane != QLatin1String("AncestorChartPane"))
        add("_BaseChartFunctionPaneController_AncestorChartButtton", "AncestorChartMaskIcon", false,
            chart("AncestorChartPane"));
    if (pane != QLatin1String("DoubleAncestorChartPane"))
        add("_BaseChartFunctionPaneController_DoubleAncestorChartButtton", "DoubleAncestorChartMaskIcon",
            false, chart("DoubleAncestorChartPane"));
    if (pane != QLatin1String("DescendantChartPane")) {
        add("_BaseChartFunctionPaneController_DescendantChartButtton", "DescendantChartMaskIcon", false,
            chart("DescendantChartPane"));
        // Tied to the button above: in a descendant chart both are missing and the next button
        // follows without a gap. The tree chart button below works the same way.
        widget->insertSpacing(8);
    }
    if (pane != QLatin1String("HourglassChartPane"))
        add("_BaseChartFunctionPaneController_HourglassChartButtton", "HourglassChartMaskIcon", false,
            chart("HourglassChartPane"));
    if (pane != QLatin1String("TreeChartPane")) {
        add("_BaseChartFunctionPaneController_TreeChartButtton", "TreeChartMaskIcon", false,
            chart("TreeChartPane"));
        widget->insertSpacing(8);
    }
    if (pane != QLatin1String("FanChartPane"))
        add("_BaseChartFunctionPaneController_FanChartButtton", "FanChartMaskIcon", false,
            chart("FanChartPane"));
    if (!widget->anyButtonsPresent())
        return;
    // Closes whatever still floats in this window, so the new menu does not open on top of an
    // older one.
    if (view->window())
        BaseFloatingWidget::closeCurrentWidgetsInWindow(view->window());
    widget->setTitle(chartText("_BaseChartFunctionPaneController_ActionsForPersonWidgetTitle")
                         .arg(person->fullName()));
    // Keeps the menu alive after this method returns; the next click on a person replaces it.
    m_personOptionsWidget = widget;
    widget->showAtPoint(location, view);
}

void BaseChartViewerFunctionPaneController::openChartWithPaneNameWithPerson(const QString &paneName,
                                                                            Person *person)
{
    PathPaneContainerController *container = pathPaneContainerController();
    if (!container || !person)
        return;
    auto description = FunctionPaneDescription::create(paneName, managedObjectContext());
    // displayNameForBuilderWithDescription() reads the same attribute, so the title of the new
    // pane carries the person's name.
    description->setAttribute(QStringLiteral("personObject"),
                              QVariant::fromValue(static_cast<BaseObject *>(person)));
    container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

// Teardown ----------------------------------------------------------------------------------

void BaseChartViewerFunctionPaneController::teardown()
{
    if (!m_viewerTornDown) {
        // Set before anything is taken apart, so that rebuild() and the other guarded methods do
        // nothing if they are called during the steps below.
        m_viewerTornDown = true;
        if (m_delayedShowErrorBadgeLayerTimer) {
            m_delayedShowErrorBadgeLayerTimer->stop();
            delete m_delayedShowErrorBadgeLayerTimer;
            m_delayedShowErrorBadgeLayerTimer = nullptr;
        }
        // Covers the displayed creator and one that may still be building for an export; either
        // can be null.
        for (ChartsCreator *creator : {m_chartsCreator.data(), m_privateCreator.data()}) {
            if (!creator)
                continue;
            // The wait is needed before the next steps: a build still running could go on using
            // the container and the creator while they are torn down.
            creator->cancelBuildAndWaitSynchroniouslyUntilRebuildIsCanceled();
            if (const ChartsCreator::Container container = creator->chartCompositorObjectsContainer())
                container->teardown();
            creator->teardown();
            creator->deleteLater();
        }
        // deleteLater() leaves the objects alive until the event loop runs, so the QPointers would
        // not be null yet. Clearing them makes the checks elsewhere see at once that there is no
        // creator.
        m_chartsCreator = nullptr;
        m_privateCreator = nullptr;
        NotificationCenter::defaultCenter().removeObserver(this);
        if (m_personOptionsWidget)
            m_personOptionsWidget->teardown();
        m_personOptionsWidget.reset();
        if (m_findPersonWidget)
            m_findPersonWidget->teardown();
        m_findPersonWidget.reset();
        // Works on the addresses of the members, so each one is really set to null and not just a
        // copy of the pointer.
        for (ConfigurationView **view : {&m_builderView, &m_compositorView, &m_styleView}) {
            if (*view) {
                (*view)->teardown();
                (*view)->deleteLater();
            }
            *view = nullptr;
        }
        // Buttons sitting in a bar are deleted by their Qt parent. Only those without one, never
        // added or taken out again, have to be deleted here.
        for (ButtonBarButton *button : {m_editButton.data(), m_builderButton.data(), m_compositorButton.data(),
                                        m_styleButton.data(), m_findPersonButton.data()})
            if (button && !button->parentWidget())
                delete button;
        removeErrorBadge();
    }
    // The base class comes after this class has let go of its own objects. The call stands outside
    // the guard and so is made at every call, not just the first.
    BaseChartFunctionPaneController::teardown();
}
