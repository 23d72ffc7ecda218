/*
 * Supplies the shared behaviour of a pane: it ties a description to the container and outer view
 * that show it, and fills the bottom bar. Life-cycle calls are passed on to the content view when
 * that is a PaneContentView, while speech and chart shortcuts go to helper objects. Help and the
 * change log are shown through two handlers that all panes share and that are installed from
 * outside. The observers added in the constructor stay until teardown(), which does its work once
 * and releases the description last.
 */
#include "panes/BaseFunctionPaneController.h"

#include "panes/UnavailableFeatureAlert.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/FunctionPaneClassRegistry.h"
#include "panes/FunctionPaneContainerView.h"
#include "controls/ButtonBarButton.h"
#include "panes/PaneBarButtons.h"
#include "panes/PaneFloatingWidgets.h"
#include "controls/ButtonBarLongPressButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarDelegate.h"
#include "panes/PaneContentView.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/PathPaneDocument.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QLineEdit>
#include <QWidget>

namespace {

const QString kAppearanceDidChange =
    QStringLiteral("CommonColorsHelper_UserInterfaceAppearanceDidChange");

// A static inside a function is made on the first call, so a handler can be installed even during
// static initialisation. Returning a reference lets setHelpHandler() assign through it.
std::function<void(const QString &)> &helpHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

// Shared by all panes in the same way as the help handler. Whether it is set also decides if the
// change log button is enabled.
std::function<void(BaseFunctionPaneController *, QWidget *, const QVariant &)> &changeLogPresenter()
{
    static std::function<void(BaseFunctionPaneController *, QWidget *, const QVariant &)> presenter;
    return presenter;
}

} // namespace

BaseFunctionPaneController::BaseFunctionPaneController(
    const FunctionPaneDescriptionPtr &description)
    : m_description(description)
{
    // Reloads whichever pane the container has as its current one, which need not be this pane.
    // Nothing happens until a container has been assigned. The callback holds a plain this, so the
    // observer must be removed before the pane is gone; teardown() does that.
    UserDefaults::standardUserDefaults().addObserver(this, PersonAdditionalNamePreferenceKey,
                                                     [this](const QString &, const QVariant &) {
                                                         if (m_container)
                                                             m_container->reloadCurrentPane();
                                                     });
    m_didAddObservers = true;
    m_shortcutActions = new PaneShortcutActions(this, this);
    m_speech = new PaneSpeech(this, this);
    // Fills the bottom bar again from scratch when the appearance changes.
    NotificationCenter::defaultCenter().addObserver(
        this, kAppearanceDidChange,
        [this](const Notification &) { startBottomButtonBarPopulate(); });
}

BaseFunctionPaneController::~BaseFunctionPaneController()
{
    // Returns at once if teardown() ran earlier. Overrides in subclasses are out of reach at this
    // point, so their cleanup has to be done before.
    BaseFunctionPaneController::teardown();
}

QString BaseFunctionPaneController::displayNameWithDescription(const FunctionPaneDescription &)
{
    return QStringLiteral("No Display Name has been set");
}

QImage BaseFunctionPaneController::displayIconWithDescription(const FunctionPaneDescription &)
{
    return {};
}

void BaseFunctionPaneController::modifyFunctionPaneDescriptionContainerPriorToRebuilding(
    FunctionPaneDescriptionsContainer *)
{
}

bool BaseFunctionPaneController::isPaneValidForFunctionPaneDescription(
    const FunctionPaneDescription &)
{
    return true;
}

// The base repairs nothing: it answers false and leaves the description as it was.
bool BaseFunctionPaneController::recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(
    FunctionPaneDescription *)
{
    return false;
}

QVariant BaseFunctionPaneController::paneClassDefaultValueForKey(const QString &)
{
    return {};
}

BaseFunctionPaneController *
BaseFunctionPaneController::createPaneForDescription(const FunctionPaneDescriptionPtr &description)
{
    if (!description)
        return nullptr;
    QObject *object = description->functionPaneForDescription();
    auto *pane = qobject_cast<BaseFunctionPaneController *>(object);
    // An object of another type is deleted here, because the caller gets null and could not free
    // it. A null description, or one that yields no object, also gives null.
    if (object && !pane)
        delete object;
    return pane;
}

// The field has no parent yet, so it belongs to the caller until it is put into a bar. Its height
// is fixed at 22, so a layout can change only its width.
QLineEdit *BaseFunctionPaneController::standardSearchFieldForBarWithWidth(int width)
{
    auto *field = new QLineEdit;
    field->setClearButtonEnabled(true);
    field->setGeometry(0, 0, width, 22);
    field->setFixedHeight(22);
    return field;
}

// Passing an empty function removes the handler, and openHelp() then shows the alert instead.
void BaseFunctionPaneController::setHelpHandler(std::function<void(const QString &)> handler)
{
    helpHandler() = std::move(handler);
}

void BaseFunctionPaneController::setChangeLogPresenter(
    std::function<void(BaseFunctionPaneController *, QWidget *, const QVariant &)> presenter)
{
    changeLogPresenter() = std::move(presenter);
}

// Null when no class is registered under className(), so callers check before asking for defaults.
const FunctionPaneClass *BaseFunctionPaneController::paneClass() const
{
    return FunctionPaneClassRegistry::classNamed(className());
}

void BaseFunctionPaneController::setPathPaneContainerController(
    PathPaneContainerController *controller)
{
    // Stored before the hook is called, so that the hook can already use the container. Assigning
    // null detaches the pane without calling the hook.
    m_container = controller;
    if (controller)
        didAssignPathPaneContainerController();
}

void BaseFunctionPaneController::setPathPaneContainerControllerOuterPaneView(
    PathPaneContainerControllerOuterPaneView *view)
{
    m_outerView = view;
}

ManagedObjectContext *BaseFunctionPaneController::managedObjectContext() const
{
    // Null after teardown() too, since that drops the description.
    return m_description ? m_description->managedObjectContext() : nullptr;
}

bool BaseFunctionPaneController::isInReadOnlyMode() const
{
    return m_container && m_container->document() && m_container->document()->isInReadOnlyMode();
}

bool BaseFunctionPaneController::isVisibleInMainWindow() const
{
    if (!m_container || !m_container->contentView())
        return false;
    // A content view sitting in some other kind of window counts as not visible, because the cast
    // then gives null.
    const auto *window =
        qobject_cast<const PathPaneContainerWindow *>(m_container->contentView()->window());
    return window && window->isMainWindow();
}

// Null unless the pane is divided into columns, that is, unless its content view is a
// FunctionPaneContainerView. The bar margin is then 0 and the splitter questions answer false.
FunctionPaneContainerView *BaseFunctionPaneController::functionPaneContainerView() const
{
    return qobject_cast<FunctionPaneContainerView *>(contentView());
}

int BaseFunctionPaneController::topLayoutMargin() const
{
    return m_outerView ? m_outerView->topLayoutMargin() : 0;
}

int BaseFunctionPaneController::bottomLayoutMargin() const
{
    return m_outerView ? m_outerView->bottomLayoutMargin() : 0;
}

int BaseFunctionPaneController::leftLayoutMargin() const
{
    // The content reaches under the sidebar's category bar only on systems that have one.
    return 0;
}

int BaseFunctionPaneController::rightLayoutMarginForBars() const
{
    const FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? view->rightMarginForBarsFromSplitters() : 0;
}

bool BaseFunctionPaneController::isCurrentlyDraggingSplitters() const
{
    const FunctionPaneContainerView *view = functionPaneContainerView();
    return view && view->isCurrentlyDraggingSplitters();
}

bool BaseFunctionPaneController::isCurrentlyAnimatingSplitters() const
{
    const FunctionPaneContainerView *view = functionPaneContainerView();
    return view && view->isCurrentlyAnimatingSplitters();
}

// Refills the whole bar in a fixed order: content view, pane, change log, charts, speech. It may
// be called again at any time after the pane is built, and does nothing while no bar can be found.
void BaseFunctionPaneController::startBottomButtonBarPopulate()
{
    ButtonBar *bar = m_outerView ? m_outerView->bottomButtonBar() : nullptr;
    // The container's bar is used only while this pane is the current one; otherwise the refill
    // would replace the items of another pane.
    if (!bar && m_container && m_container->currentPaneController() == this)
        bar = m_container->bottomButtonBarForCurrentPane();
    if (!bar)
        return;
    bar->beginPopulating();
    if (auto *view = dynamic_cast<PaneContentView *>(contentView()))
        if (view->answersPopulateBottomButtonBar())
            view->populateBottomButtonBar(bar);
    populateBottomButtonBar(bar);
    if (shouldShowChangeLogButtonInBottomBar())
        addChangeLogButtonToBottomBar(bar);
    if (hasBottomBarButtonForChartsAndViews())
        addChartsAndReportsButtonToBottomBar(bar);
    // The spacer is added only together with a speak button, so a pane without speech gets no gap
    // at the end.
    if (ButtonBarButton *speak = speakButtonBarButton()) {
        bar->addSpacerWithWidth(16, ButtonBar::Center);
        bar->addView(speak, true, ButtonBar::Center);
    }
    bar->endPopulating();
    // A bar that gains or loses its items after the pane was built shows or hides with them.
    if (m_outerView && m_outerView->bottomButtonBar() == bar &&
        bar->isHidden() == bar->hasItems()) {
        // The condition holds exactly when the bar's state is out of step: hidden with items (true
        // == true) or shown without any (false == false). isHidden() tells the bar's own setting
        // even while its window is not on screen, which isVisible() would not. The margins are
        // checked afterwards because the bar's visibility has just changed.
        bar->setVisible(bar->hasItems());
        m_outerView->checkIfLayoutMarginsHaveChangedAndNotify();
    }
}

// The section is checked on every call, so a pane whose section becomes empty stops offering the
// button even if one was made before. The button itself is made once and reused for as long as it
// exists.
ButtonBarButton *BaseFunctionPaneController::helpButtonIfAvailable()
{
    if (sectionIdentifierForHelp().isEmpty())
        return nullptr;
    if (!m_helpButton) {
        // A bar can own the button and outlive the pane. The guarded pointer turns a later click
        // into nothing instead of a call on a deleted object.
        QPointer<BaseFunctionPaneController> self(this);
        m_helpButton =
            PaneBarButtons::makeButton(QStringLiteral("HelpButton"), QString(), QString(),
                                       [self](QWidget *) {
                                           if (self)
                                               self->openHelp();
                                       },
                                       {0, 8, 0, 8});
    }
    return m_helpButton;
}

void BaseFunctionPaneController::openHelp()
{
    // Read again at the click, because the section may have changed since the button was made.
    const QString section = sectionIdentifierForHelp();
    if (section.isEmpty())
        return;
    if (helpHandler())
        helpHandler()(section);
    else
        UnavailableFeatureAlert::show(contentView(), L10n::app("_UnavailableFeature_Help"));
}

ButtonBarButton *BaseFunctionPaneController::changeLogButtonForBottomBar()
{
    if (!m_changeLogButton) {
        QPointer<BaseFunctionPaneController> self(this);
        m_changeLogButton = PaneBarButtons::makeButton(
            QStringLiteral("OpenChangeLogButton"),
            L10n::app(QStringLiteral("_BaseFunctionPaneController_ChangeLogButton")),
            L10n::app(QStringLiteral("_BaseFunctionPaneController_ChangeLogButtonToolTop")),
            [self](QWidget *sender) {
                if (self)
                    self->showChangeLogWidget(sender);
            },
            ButtonBarButton::EdgeInsets());
        // Settled once, when the button is made, so the presenter has to be installed before the
        // bottom bar is first filled.
        m_changeLogButton->setEnabled(canShowChangeLogWidget());
    }
    return m_changeLogButton;
}

bool BaseFunctionPaneController::canShowChangeLogWidget()
{
    return bool(changeLogPresenter());
}

void BaseFunctionPaneController::addChangeLogButtonToBottomBar(ButtonBar *bar)
{
    if (bar)
        bar->addView(changeLogButtonForBottomBar(), true, ButtonBar::Center);
}

void BaseFunctionPaneController::showChangeLogWidget(QWidget *sender)
{
    // Both checks come before the guard below, so a click that has nothing to show does not close
    // other widgets.
    const QVariant object = objectForChangeLog();
    if (!object.isValid() || !changeLogPresenter())
        return;
    // A click that closed the widget just shown opens no new one.
    if (PaneFloatingWidgets::
            closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    changeLogPresenter()(this, sender, object);
}

ButtonBarPopUpButton *BaseFunctionPaneController::bottomBarButtonForChartsAndReports()
{
    return m_shortcutActions ? m_shortcutActions->bottomBarButtonForChartsAndReports() : nullptr;
}

void BaseFunctionPaneController::addChartsAndReportsButtonToBottomBar(ButtonBar *bar)
{
    if (bar)
        bar->addView(bottomBarButtonForChartsAndReports(), true, ButtonBar::Center);
}

QString BaseFunctionPaneController::functionPaneNameOfOwnDescription() const
{
    return m_description ? m_description->functionPaneName() : QString();
}

QVariant BaseFunctionPaneController::startPersonOfTree() const
{
    ManagedObjectContext *context = managedObjectContext();
    Person *start = context ? context->startPerson() : nullptr;
    // Stored as a BaseObject pointer, so readers ask the variant for that type and not for Person.
    // Without a context or a start person the variant is invalid.
    return start ? QVariant::fromValue(static_cast<BaseObject *>(start)) : QVariant();
}

// Available means that a class is registered under the name; whether it suits the current person
// is not considered.
bool BaseFunctionPaneController::isFunctionPaneAvailable(const QString &functionPaneName) const
{
    return FunctionPaneClassRegistry::classNamed(functionPaneName) != nullptr;
}

void BaseFunctionPaneController::presentFunctionPane(const QString &functionPaneName,
                                                     const QVariantMap &attributes)
{
    if (!m_container || !isFunctionPaneAvailable(functionPaneName))
        return;
    // The new description shares this pane's managed object context. Attributes are set one by one
    // before the container sees it, so the container gets a complete description.
    auto description = FunctionPaneDescription::create(functionPaneName, managedObjectContext());
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        description->setAttribute(it.key(), it.value());
    m_container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

ButtonBarButton *BaseFunctionPaneController::speakButtonBarButton()
{
    return m_speech ? m_speech->speakButtonBarButton() : nullptr;
}

void BaseFunctionPaneController::startStopSpeak()
{
    if (m_speech)
        m_speech->startStopSpeak(this);
}

void BaseFunctionPaneController::stopSpeak()
{
    if (m_speech)
        m_speech->stopSpeak(this);
}

void BaseFunctionPaneController::stringToSpeakChanged()
{
    if (m_speech)
        m_speech->stringToSpeakChanged();
}

void BaseFunctionPaneController::teardownSpeech()
{
    if (m_speech)
        m_speech->teardownSpeech();
}

// Ends speech as soon as the pane is removed. teardown() does so again later, so teardownSpeech()
// must bear being called twice.
void BaseFunctionPaneController::paneWillBeRemoved()
{
    teardownSpeech();
}

// The default registered for the pane's class, or an invalid variant when the class is not
// registered.
QVariant BaseFunctionPaneController::classDefaultValueForKey(const QString &key) const
{
    const FunctionPaneClass *cls = paneClass();
    return cls ? cls->defaultValueForKey(key) : QVariant();
}

void BaseFunctionPaneController::teardown()
{
    if (m_paneTornDown)
        return;
    // Set first, so the destructor and any call made during the steps below find the work already
    // taken.
    m_paneTornDown = true;
    NibLoadingPaneController::teardown();
    NotificationCenter::defaultCenter().removeObserver(this);
    teardownSpeech();
    if (m_shortcutActions)
        m_shortcutActions->teardown();
    // A button a bar holds belongs to that bar; only one never placed is ours to delete.
    for (QPointer<ButtonBarButton> *button : {&m_changeLogButton, &m_helpButton}) {
        // Clearing the pointer afterwards matters for a button that stays in a bar: the pane lets
        // go of it without deleting it.
        if (*button && !(*button)->parentWidget())
            delete button->data();
        *button = nullptr;
    }
    if (m_didAddObservers) {
        UserDefaults::standardUserDefaults().removeObserver(this);
        m_didAddObservers = false;
    }
    // Dropped last, so the steps above can still reach the description and its context.
    m_description.reset();
}

void BaseFunctionPaneController::contentViewDidAddToSuperView()
{
    NibLoadingPaneController::contentViewDidAddToSuperView();
    // Focus is set only once the base class has dealt with the view being added. A null answer
    // leaves the focus where it is.
    if (QWidget *first = firstResponderAfterNibDidLoad())
        first->setFocus();
}

// Calls the content view only if it is a PaneContentView; other views are passed over silently.
// The macro brings its own semicolon, so its uses have none, and the call may name parameters of
// the method around it, such as transition.
#define ALR_FORWARD_TO_CONTENT_VIEW(call)                                                          \
    if (auto *view = dynamic_cast<PaneContentView *>(contentView()))                               \
        view->call;

void BaseFunctionPaneController::performContentViewInitialization()
{
    ALR_FORWARD_TO_CONTENT_VIEW(performContentViewInitialization())
}

void BaseFunctionPaneController::performContentViewPostInitialization()
{
    ALR_FORWARD_TO_CONTENT_VIEW(performContentViewPostInitialization())
}

void BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane()
{
    ALR_FORWARD_TO_CONTENT_VIEW(pathPaneContainerControllerDidFinishAddingPane())
}

void BaseFunctionPaneController::didBeginOrderInPaneAnimation(int transition)
{
    ALR_FORWARD_TO_CONTENT_VIEW(didBeginOrderInPaneAnimation(transition))
}

void BaseFunctionPaneController::didEndOrderInPaneAnimation()
{
    ALR_FORWARD_TO_CONTENT_VIEW(didEndOrderInPaneAnimation())
}

void BaseFunctionPaneController::didBeginOrderOutPaneAnimation()
{
    ALR_FORWARD_TO_CONTENT_VIEW(didBeginOrderOutPaneAnimation())
}

void BaseFunctionPaneController::didEndOrderOutPaneAnimation()
{
    ALR_FORWARD_TO_CONTENT_VIEW(didEndOrderOutPaneAnimation())
}

// Unlike the calls forwarded above, this one goes to the column container, so a pane without
// columns ignores it.
void BaseFunctionPaneController::layoutMarginsChanged()
{
    if (FunctionPaneContainerView *view = functionPaneContainerView())
        view->layoutMarginsChanged();
}

// The help button appears here only for a pane that names a help section; otherwise the list is
// empty.
QList<QWidget *>
BaseFunctionPaneController::additionalViewsForNavigationButtonBarLeftToStandardButtons()
{
    if (ButtonBarButton *help = helpButtonIfAvailable())
        return {help};
    return {};
}

QList<QWidget *>
BaseFunctionPaneController::additionalViewsForNavigationButtonBarRightToStandardButtons()
{
    if (auto *view = dynamic_cast<PaneContentView *>(contentView()))
        return view->additionalViewsForNavigationButtonBarRightToStandardButtons();
    return {};
}

QRect BaseFunctionPaneController::rectOfSubViewController(
    BaseFunctionPaneContainerSubViewController *, const QRect &, FunctionPaneContainerView *)
{
    return {};
}

// The base leaves both reference parameters as they came in and answers -1.
int BaseFunctionPaneController::positionOfSplitter(FunctionPaneContainerViewSplitterView *, int &,
                                                   int &, const QRect &,
                                                   FunctionPaneContainerView *)
{
    return -1;
}

void BaseFunctionPaneController::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *, std::function<void()> completionHandler)
{
    // The base has nothing to wait for and calls the handler before returning. An override has to
    // see that it is called as well, or the caller's next step never runs. The check is needed
    // because calling an empty std::function throws.
    if (completionHandler)
        completionHandler();
}

void BaseFunctionPaneController::updateWithFunctionPaneDescription(
    const FunctionPaneDescriptionPtr &description)
{
    // Only swaps the description; nothing is reloaded or redrawn here, so a subclass that shows
    // data from it has to refresh itself.
    m_description = description;
}

FunctionPaneDescriptionPtr
BaseFunctionPaneController::functionPaneDescriptionForDeferredWindow() const
{
    // Hands out a copy and not the pointer the pane itself holds. The answer is null after
    // teardown().
    return m_description ? m_description->copy() : nullptr;
}

PathPaneContainerController *BaseFunctionPaneController::pathPaneContainerController() const
{
    return m_container;
}

PathPaneContainerControllerOuterPaneView *
BaseFunctionPaneController::pathPaneContainerControllerOuterPaneView() const
{
    return m_outerView;
}
