/*
 * Builds the set of cards for a root object, swaps it in as the current provider and keeps it in
 * step with the database. Assigning a root creates the content controllers, and change
 * notifications then refresh the affected ones, or fall back to the placeholder when the root is
 * deleted. Edits run as undo groups whose pending changes are processed at once, and views are
 * reached through the delegates alone. The popover editor adds cards that stand for single objects
 * and reuses them between updates through a map from card to object. After teardown no provider is
 * assigned and no configuration is looked up.
 */
#include "core/edit/BaseEditController.h"

#include "core/database/Question.h"
#include "core/dates/DateParser.h"
#include "core/edit/BaseEditControllerConfiguration.h"
#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

// Existing installations never registered the size mode; the editors do it once.
void registerSizeModeDefaultIfMissing()
{
    // Shared by the whole process, so the first editor constructed registers the defaults and
    // later ones return here.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    UserDefaults::standardUserDefaults().registerDefaults(
        {{BaseEditController::SizeModeDefaultsKey, 0},
         {BaseEditController::ShouldTopOverlapDefaultsKey, true}});
}

int sizeModeFromDefaults()
{
    const qint64 mode =
        UserDefaults::standardUserDefaults().integerForKey(BaseEditController::SizeModeDefaultsKey);
    // The range is tested on the 64-bit value before narrowing: 2 stays 2, while 3 or -1 becomes
    // 0. Casting first could turn a huge stored number into a valid-looking mode.
    return mode >= 0 && mode <= 2 ? int(mode) : 0;
}

} // namespace

BaseEditController::BaseEditController(ManagedObjectContext *context,
                                       CoreDataPackageController *packageController,
                                       QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_packageController(packageController)
{
    // Must precede the read on the next line, which relies on the registered value when the user
    // has stored none.
    registerSizeModeDefaultIfMissing();
    m_controlSizeMode = sizeModeFromDefaults();
    // The value passed in is ignored and the default read again, so that a changed setting goes
    // through the same range check as the initial one.
    UserDefaults::standardUserDefaults().addObserver(
        this, SizeModeDefaultsKey,
        [this](const QString &, const QVariant &) { setControlSizeMode(sizeModeFromDefaults()); });
    // An editor without a context has no objects to follow; it still reacts to size mode and date
    // changes.
    if (m_context) {
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
            [this](const Notification &n) { handleObjectsDidChange(n); });
    }
    // Dates are shown in the format and language of the date preferences.
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::DisplayedDatesDidChangeNotificationName,
        [this](const Notification &) { refreshAll(false); });
}

BaseEditController::~BaseEditController()
{
    // Virtual dispatch stops at this class during destruction, so a subclass override of teardown
    // does not run from here. If teardown already ran, this call returns at once.
    teardown();
}

void BaseEditController::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so that a nested call returns early and configuration()
    // does not look up a new one while the old one is being returned.
    m_tornDown = true;
    // Observers go first; a notification arriving later would otherwise reach handlers whose
    // provider is being dismantled.
    NotificationCenter::defaultCenter().removeObserver(this);
    UserDefaults::standardUserDefaults().removeObserver(this);
    if (m_provider)
        m_provider->teardown();
    m_provider.reset();
    releaseConfiguration();
    m_delegates.clear();
    m_keptAlive.clear();
}

void BaseEditController::keepAliveUntilNextTurn(std::shared_ptr<void> object)
{
    if (!object)
        return;
    // The test must come before the push: only the first object of a batch starts the timer, and
    // its single shot releases all that were added by then. With this as the timer's context, the
    // shot is dropped if the editor is destroyed first.
    if (m_keptAlive.empty())
        QTimer::singleShot(0, this, [this] { m_keptAlive.clear(); });
    m_keptAlive.push_back(std::move(object));
}

void BaseEditController::releaseConfiguration()
{
    // What configurationWithStoreType handed out is given back exactly once, since the pointer is
    // cleared right after.
    if (m_configuration)
        m_configuration->returnConfiguration();
    m_configuration = nullptr;
}

BaseEditControllerConfiguration *BaseEditController::configuration()
{
    // The flag records the attempt, not the success, so an editor for which nothing was found does
    // not search again on each call.
    if (!m_configurationLookedUp && !m_tornDown) {
        m_configurationLookedUp = true;
        if (!configurationClassName().isEmpty()) {
            m_configuration = BaseEditControllerConfiguration::configurationWithStoreType(
                className(), 1, m_packageController, QString());
            // An editor made for one place (beside the tree, say) lays out as the editor it
            // derives from unless it registered a layout of its own.
            for (const QString &name : BaseEditControllerConfiguration::allConfigureableControllerClassNames()) {
                // The first registered controller name that yields a configuration wins; when the
                // editor's own class name already did, the loop ends on its first pass.
                if (m_configuration)
                    break;
                if (BaseEditControllerConfiguration::configurationClassNameForControllerClassName(name)
                    == configurationClassName())
                    m_configuration = BaseEditControllerConfiguration::configurationWithStoreType(
                        name, 1, m_packageController, QString());
            }
        }
    }
    return m_configuration;
}

void BaseEditController::setControlSizeMode(int mode)
{
    if (mode == m_controlSizeMode)
        return;
    // Stored before the refresh and the delegate calls, because both may ask for
    // controlSizeModeScaling() and must get the new value.
    m_controlSizeMode = mode;
    refreshAll(true);
    m_delegates.forEach([this](auto *d) { d->editControllerDidChangeControlSizeMode(this); });
}

double BaseEditController::controlSizeModeScaling() const
{
    return FreeformControlsBaseControlDescription::sizeModeScalingForSizeMode(m_controlSizeMode);
}

bool BaseEditController::isReadOnly() const
{
    // Either source is enough: a read-only context, or a package controller in read-only mode.
    // With neither pointer set the editor counts as writable.
    if (m_context && m_context->isReadOnly())
        return true;
    return m_packageController && m_packageController->isInReadOnlyMode();
}

bool BaseEditController::setIsInEditingMode(bool editing)
{
    // The only case that answers false. Leaving editing mode is allowed even if the database has
    // become read-only meanwhile, and asking for the current mode answers true without notifying
    // anyone.
    if (editing && isReadOnly())
        return false;
    if (editing == m_editingMode)
        return true;
    // Values still being typed are committed while the editor is in editing mode, before the
    // refresh below rebuilds what the controls show.
    if (!editing)
        commitAnyOutstandingEdits();
    m_editingMode = editing;
    refreshAll(true);
    m_delegates.forEach([this](EditControllerDelegate *d) {
        d->editControllerDidChangeEditingMode(this, m_editingMode);
    });
    return true;
}

void BaseEditController::commitAnyOutstandingEdits()
{
    // The controls belong to the hosts, so every delegate is asked, unlike sendRequest, which
    // stops at the first that takes the request on.
    m_delegates.forEach([this](EditControllerDelegate *d) {
        d->editControllerWantsToCommitAnyOutstandingEditsFromControls(this);
    });
}

std::vector<BaseEditContentControllerPtr> BaseEditController::makeContentControllers()
{
    std::vector<BaseEditContentControllerPtr> controllers;
    BaseEditControllerConfiguration *config = configuration();
    // Names the subclass does not know give null and are skipped, so a configuration may list
    // cards this editor cannot make.
    auto add = [&](const QString &name, const QString &section, int column) {
        BaseEditContentControllerPtr controller = createContentControllerForClassName(name);
        if (!controller)
            return;
        controller->setSectionIdentifier(section);
        controller->setPreferredColumn(column);
        controllers.push_back(std::move(controller));
    };
    if (config) {
        const QHash<QString, QStringList> map =
            config->sectionIdentifierToContentControllerClassNamesMap();
        const QStringList enabled = config->enabledContentControllerClassNames();
        // Sections come in the configuration's order and names in the order of their section's
        // list. With A holding x and y, B holding z, and y not enabled, the result is x, z. A name
        // listed in two sections gets a separate controller in each.
        for (const QString &section : config->allAvailableSectionIdentifiers()) {
            for (const QString &name : map.value(section)) {
                if (enabled.contains(name))
                    add(name, section, config->preferredColumnForContentControllerClassName(name));
            }
        }
    } else {
        for (const QString &name : defaultContentControllerClassNames())
            add(name, QStringLiteral("Main"), 0);
    }
    return controllers;
}

bool BaseEditController::setNewContentProviderWithRootObject(
    BaseObject *root, const QVariantMap &auxiliaryInformation, bool enterEditingMode,
    const std::function<void()> &rebuildCompletionHandler)
{
    if (m_tornDown)
        return false;
    // A deleted root is treated like no root, so the placeholder appears instead of cards for an
    // object that is gone.
    if (root && root->isDeleted())
        root = nullptr;
    // Also matches null against a provider without a root, so repeated null calls do not display
    // the placeholder again. Before the first assignment there is no provider, and even a null
    // root passes through to the steps below.
    if (m_provider && m_provider->rootObject() == root) {
        if (enterEditingMode)
            setIsInEditingMode(true);
        if (rebuildCompletionHandler)
            rebuildCompletionHandler();
        return false;
    }
    // Pending input belongs to the old root and has to be written while its provider is still
    // current.
    commitAnyOutstandingEdits();
    // Set directly, without the refresh and delegate call of setIsInEditingMode: the old cards are
    // about to go, and the new ones are created with the mode already in place.
    if (enterEditingMode && !isReadOnly())
        m_editingMode = true;

    auto provider = std::make_unique<EditControllerContentProvider>(root, auxiliaryInformation);
    // At this point the delegates get a provider that has its root but no content controllers yet,
    // while currentContentProvider() still answers the old one.
    m_delegates.forEach([&](EditControllerDelegate *d) {
        d->editControllerWillAssignNewContentProvider(this, provider.get());
    });
    std::unique_ptr<EditControllerContentProvider> old = std::move(m_provider);
    // Assigned before the make methods run, so that overrides asking for the current provider or
    // its root see the new one. The old provider lives on in the local variable until the
    // delegates have switched over.
    m_provider = std::move(provider);
    if (root) {
        m_provider->setContentControllers(makeContentControllers());
        m_provider->setTopFreeformControlsDescription(makeTopFreeformControlsDescription());
        for (const auto &c : m_provider->contentControllers())
            c->refresh();
    }
    m_delegates.forEach([this](EditControllerDelegate *d) {
        d->editControllerDidAssignNewContentProvider(this, m_provider.get());
    });
    if (old) {
        // The old provider may be replaced from inside one of its own controls (a deletion).
        std::shared_ptr<EditControllerContentProvider> retired(old.release());
        // The shared pointer was created with the real type, so its deleter still destroys the
        // provider correctly when held as a pointer to void.
        keepAliveUntilNextTurn(retired);
    }
    if (root) {
        m_delegates.forEach([this](EditControllerDelegate *d) {
            d->editControllerWantsToRemovePlaceholderIfDisplayed(this);
        });
        // Runs last among the steps for a root, when cards, top form and hosts are all ready for a
        // subclass that wants to bring an object forward.
        contentProviderWasAssigned();
    } else {
        displayPlaceholderForMissingRoot();
    }
    if (rebuildCompletionHandler)
        rebuildCompletionHandler();
    return true;
}

void BaseEditController::displayPlaceholderForMissingRoot()
{
    const QString title = placeholderTitle();
    const QString message = placeholderMessage();
    // An empty text also suppresses the action below, so a read-only database offers no way to add
    // an object from the placeholder.
    const QString button = isReadOnly() ? QString() : placeholderButtonText();
    const std::function<void()> action =
        button.isEmpty() ? std::function<void()>() : placeholderButtonAction();
    m_delegates.forEach([&](EditControllerDelegate *d) {
        d->editControllerWantsToDisplayPlaceholder(this, title, message, button, action, true,
                                                   placeholderIconName());
    });
}

QString BaseEditController::placeholderTitle() const
{
    return L10n::core(QStringLiteral("_BaseEditController_NothingToEditTitle"),
                      QStringLiteral("CoreEdit"));
}

void BaseEditController::requestEditForObject(BaseObject *object, bool forceEnterEditingMode,
                                              const QString &contentControllerClassName,
                                              const QVariantMap &usageInformation)
{
    // Checked here so that no delegate is handed an object that is already gone.
    if (!object || object->isDeleted())
        return;
    sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerRequestsEditForObject(this, object, forceEnterEditingMode,
                                                      contentControllerClassName, usageInformation);
    });
}

QStringList BaseEditController::sectionIdentifiers() const
{
    QStringList identifiers;
    if (!m_provider)
        return identifiers;
    // Each section is listed once, at the position of its first card. A section of the
    // configuration that has no card for this root does not appear.
    for (const auto &c : m_provider->contentControllers())
        if (!identifiers.contains(c->sectionIdentifier()))
            identifiers.append(c->sectionIdentifier());
    return identifiers;
}

std::vector<BaseEditContentController *>
BaseEditController::contentControllersForSectionIdentifier(const QString &identifier) const
{
    std::vector<BaseEditContentController *> result;
    if (!m_provider)
        return result;
    for (const auto &c : m_provider->contentControllers())
        if (c->sectionIdentifier() == identifier)
            result.push_back(c.get());
    return result;
}

UserInterfaceLayoutStrategies
BaseEditController::layoutStrategiesForSectionIdentifier(const QString &identifier) const
{
    // At a scaling of 1 this gives 12 points between cards and below each section; the product is
    // truncated to whole points.
    const int spacing = int(12 * controlSizeModeScaling());
    // Sections keep the same distance from the next one as their cards from each other.
    const QMargins margins(0, 0, 0, spacing);
    UserInterfaceLayoutStrategies strategies{
        UserInterfaceLayoutStrategy::verticalStack(spacing, margins)};
    int columns = 1;
    // Reads the member because this method is const and cannot trigger the lookup in
    // configuration(). Until that has run, or without a configuration, the section gets the single
    // column; an empty column list also counts as one.
    if (m_configuration)
        columns = std::max(
            1, int(m_configuration->allAvailableColumnsForSectionIdentifier(identifier).size()));
    // One column on narrow widths; each further column needs about 340 points.
    for (int n = 2; n <= columns; ++n) {
        // With three columns and a scaling of 1, two columns apply from 680 points and three from
        // 1020. The single stack added first has no minimum width and covers everything narrower.
        strategies.append(UserInterfaceLayoutStrategy::columns(
                              UserInterfaceLayoutStrategy::PackedColumns, n, spacing, spacing,
                              margins)
                              .fromWidth(int(n * 340 * controlSizeModeScaling())));
    }
    return strategies;
}

QMargins BaseEditController::pageBackgroundMarginsForWidth(int width) const
{
    // The same limit of 600 decides the page background and the top bar overlaps, so these values
    // change together: 599 gives side margins of 10, 600 gives 20.
    const int side = width >= 600 ? 20 : 10;
    return QMargins(side, 10, side, 20);
}

bool BaseEditController::displayPageBackgroundBehindContentControllersForWidth(int width) const
{
    return width >= 600;
}

int BaseEditController::topBarOverlapForWidthWithoutMovingPageBackground(int width) const
{
    // The constructor registers this default as true, so the overlap applies until the user turns
    // it off.
    if (!UserDefaults::standardUserDefaults().boolForKey(ShouldTopOverlapDefaultsKey))
        return 0;
    return width >= 600 ? 24 : 0;
}

int BaseEditController::topBarOverlapForWidthMovingPageBackground(int width) const
{
    if (!UserDefaults::standardUserDefaults().boolForKey(ShouldTopOverlapDefaultsKey))
        return 0;
    return width >= 600 ? 48 : 0;
}

bool BaseEditController::performUndoableChange(const QString &actionName,
                                               const std::function<void()> &change)
{
    // Refused before the undo group is opened, so a rejected change leaves no empty undo step
    // behind.
    if (!m_context || isReadOnly())
        return false;
    m_context->beginUndoGrouping(actionName);
    // Runs synchronously, so callers may capture locals by reference in change.
    change();
    m_context->endUndoGrouping();
    // Comes after the group is closed, so that the resulting updates happen outside the undo step
    // but before this method returns. The current provider may have been replaced by then, for
    // example when change deleted the root.
    m_context->processPendingChanges();
    return true;
}

void BaseEditController::askQuestion(const Question &question,
                                     const std::function<void(int answer)> &completion)
{
    // Here the completion runs before askQuestion returns, whereas a delegate may call it much
    // later. Callers must cope with both.
    if (question.shouldNotBeAskedAgain()) {
        completion(Question::OKAnswer);
        return;
    }
    sendRequest([&](EditControllerDelegate *d) {
        return d->editControllerWantsToAskQuestion(this, question, completion);
    });
}

void BaseEditController::deleteObjectsAfterAsking(const ObjectList &objects, const DeletionTexts &texts,
                                                  const std::function<void()> &done)
{
    // Null, already deleted and foreign objects are dropped here, since only objects of this
    // editor's context can go into its undo step. The count shown to the user is taken from what
    // remains.
    ObjectList live;
    for (BaseObject *object : objects)
        if (object && !object->isDeleted() && object->managedObjectContext() == m_context)
            live.push_back(object);
    if (live.empty() || isReadOnly())
        return;
    const QString named = live.size() == 1 ? live.front()->objectDescription() : QString::number(live.size());
    // "Delete %1?" becomes "Delete 3?" for three objects, or carries the description of a single
    // one. Text without the marker is used unchanged, because QString::arg warns when there is
    // nothing to replace.
    Question question(texts.question.contains(QLatin1String("%1")) ? texts.question.arg(named) : texts.question,
                      texts.informative);
    question.setOkButtonTitle(L10n::core(QStringLiteral("_EditPersonController_DeleteButton"), QStringLiteral("CoreEdit")));
    question.setCancelButtonTitle(
        L10n::core(QStringLiteral("_EditPersonController_CancelButton"), QStringLiteral("CoreEdit")));
    question.setIconName(texts.iconName);
    // Without an identifier the question is not tracked and is asked every time.
    if (!texts.doNotAskIdentifier.isEmpty())
        question.setQuestionIdentifierToTrackDoNotAskAgain(texts.doNotAskIdentifier);
    // The answer may arrive after the editor has been destroyed; the guarded pointer is then null
    // and the lambda does nothing.
    QPointer<BaseEditController> self(this);
    // Copied because texts is the caller's reference and may no longer exist when the answer
    // arrives. The object list and done are captured by value for the same reason.
    const QString action = texts.actionName;
    askQuestion(question, [self, live, action, done](int answer) {
        // Read-only mode is tested again, as it may have been switched on while the question was
        // open.
        if (!self || answer != Question::OKAnswer || self->isReadOnly())
            return;
        // Objects deleted meanwhile (by undo, another window) are left alone.
        const bool deleted = self->performUndoableChange(action, [&] {
            for (BaseObject *object : live)
                if (!object->isDeleted())
                    self->managedObjectContext()->deleteObject(object);
        });
        // Follows the undo step having run, not the number of objects removed: done is also called
        // when every object had already gone by the time of the answer.
        if (deleted && done)
            done();
    });
}

void BaseEditController::deleteBaseObjectWithSecurityQuestion(BaseObject *object)
{
    // A null object is tolerated: it gets an empty icon name here and is filtered out before any
    // question is asked.
    deleteObjectsAfterAsking(
        {object}, {L10n::core(QStringLiteral("_BaseEditController_DeleteObjectQuestion"), QStringLiteral("CoreEdit")),
                   L10n::core(QStringLiteral("_BaseEditController_DeleteObjectInformative"), QStringLiteral("CoreEdit")),
                   L10n::core(QStringLiteral("_BaseEditController_DeleteObjectAction"), QStringLiteral("CoreEdit")),
                   object ? object->objectIcon() : QString(), QString()});
}

void BaseEditController::handleObjectsDidChange(const Notification &notification)
{
    if (!m_provider)
        return;
    QSet<BaseObject *> changed;
    QSet<BaseObject *> deleted;
    for (const QString &key :
         {ManagedObjectContext::InsertedObjectsKey, ManagedObjectContext::UpdatedObjectsKey}) {
        for (BaseObject *o : ManagedObjectContext::objectsForKey(notification, key))
            changed.insert(o);
    }
    for (BaseObject *o : ManagedObjectContext::objectsForKey(
             notification, ManagedObjectContext::DeletedObjectsKey)) {
        // Deleted objects count as changed too, so that cards which showed them are found by
        // isAffectedByObjects and refreshed.
        changed.insert(o);
        deleted.insert(o);
    }
    updateForChangedObjects(changed, deleted);
}

void BaseEditController::updateForChangedObjects(const QSet<BaseObject *> &changed,
                                                 const QSet<BaseObject *> &deleted)
{
    if (!m_provider || changed.isEmpty())
        return;
    BaseObject *root = m_provider->rootObject();
    // Replacing the provider ends the update, since the cards that would be refreshed below belong
    // to the deleted root.
    if (root && (deleted.contains(root) || root->isDeleted())) {
        setNewContentProviderWithRootObject(nullptr);
        return;
    }
    if (!root) {
        // The placeholder may offer adding the first object; keep it in step with the tree.
        displayPlaceholderForMissingRoot();
        return;
    }
    // Must run before the loop, because it may exchange the vector of content controllers that the
    // loop walks through.
    bool any = updateContentControllerSet();
    updateTopFreeformControlsDescription(changed);
    for (const auto &c : m_provider->contentControllers()) {
        if (!c->isAffectedByObjects(changed))
            continue;
        // A refresh that finds nothing new leaves this number as it was. Comparing it before and
        // after keeps the delegates from being told about an update when no card really changed.
        const quint64 update = c->updateMagicNumber();
        c->refresh();
        any = any || c->updateMagicNumber() != update;
    }
    if (any) {
        m_delegates.forEach([this](EditControllerDelegate *d) {
            d->editControllerDidUpdateContentProvider(this, m_provider.get());
        });
    }
}

void BaseEditController::refreshAll(bool layoutChanged)
{
    if (!m_provider)
        return;
    for (const auto &c : m_provider->contentControllers()) {
        c->refresh();
        if (layoutChanged)
            c->noteLayoutChanged();
    }
    // Told without comparing update numbers, unlike after object changes: here the size, mode or
    // date format changed, which concerns the whole editor.
    m_delegates.forEach([this](EditControllerDelegate *d) {
        d->editControllerDidUpdateContentProvider(this, m_provider.get());
    });
}

// An editor in a popover

BaseEditInPopoverController::BaseEditInPopoverController(CoreDataPackageController *packageController,
                                                         QObject *parent)
    : BaseEditController(packageController ? packageController->managedObjectContext() : nullptr,
                         packageController, parent)
{
}

BaseObject *BaseEditInPopoverController::rootObject() const
{
    EditControllerContentProvider *provider = currentContentProvider();
    return provider ? provider->rootObject() : nullptr;
}

BaseObject *BaseEditInPopoverController::objectForContentController(
    const BaseEditContentController *controller) const
{
    // QHash::value answers null for a card that is not in the map, which is how cards made from
    // class names are told apart.
    return m_objectOfController.value(controller);
}

BaseEditContentControllerPtr BaseEditInPopoverController::makeObjectContentController(BaseObject *object)
{
    BaseEditContentControllerPtr controller = createContentControllerForObject(object);
    if (!controller)
        return nullptr;
    controller->setSectionIdentifier(QStringLiteral("Main"));
    controller->setPreferredColumn(0);
    // Each card made for an object must be entered here; otherwise updateContentControllerSet
    // would take it for a class name card and keep it after its object has gone.
    m_objectOfController.insert(controller.get(), object);
    return controller;
}

std::vector<BaseEditContentControllerPtr> BaseEditInPopoverController::makeContentControllers()
{
    // The map describes the cards of the current root only, so it starts empty for each new set.
    m_objectOfController.clear();
    std::vector<BaseEditContentControllerPtr> controllers;
    for (BaseObject *object : objectsForContentControllers())
        if (BaseEditContentControllerPtr c = makeObjectContentController(object))
            controllers.push_back(std::move(c));
    for (BaseEditContentControllerPtr &c : BaseEditController::makeContentControllers())
        controllers.push_back(std::move(c));
    return controllers;
}

// Rebuilds the wanted list from the objects and reuses existing cards, so that unaffected ones
// keep their state. With cards A, B and class card X, after B is deleted and C added, the list
// becomes A, C, X; only C is made anew and B's card is retired.
bool BaseEditInPopoverController::updateContentControllerSet()
{
    EditControllerContentProvider *provider = currentContentProvider();
    if (!provider || !provider->rootObject())
        return false;
    const std::vector<BaseEditContentControllerPtr> &current = provider->contentControllers();
    QHash<BaseObject *, BaseEditContentControllerPtr> byObject;
    std::vector<BaseEditContentControllerPtr> others;
    for (const BaseEditContentControllerPtr &c : current) {
        if (BaseObject *object = m_objectOfController.value(c.get()))
            byObject.insert(object, c);
        else
            others.push_back(c);
    }
    std::vector<BaseEditContentControllerPtr> next;
    for (BaseObject *object : objectsForContentControllers()) {
        if (!object || object->isDeleted())
            continue;
        // Taking the card out of the hash means that whatever is left at the end belongs to
        // objects no longer listed.
        BaseEditContentControllerPtr c = byObject.take(object);
        if (!c) {
            c = makeObjectContentController(object);
            if (!c)
                continue;
            // Only new cards are filled here; reused ones are refreshed by the caller if the
            // change affects them.
            c->refresh();
        }
        next.push_back(std::move(c));
    }
    for (BaseEditContentControllerPtr &c : others)
        next.push_back(std::move(c));
    // Compares the card pointers in order, so a mere reordering of the objects counts as a change.
    // It has to happen while current still refers to the provider's old list.
    if (next == current)
        return false;
    // The cards of objects that went stay alive until their views have gone.
    for (auto it = byObject.begin(); it != byObject.end(); ++it) {
        // The map is keyed by address, so the entry must go before the card is freed; a later card
        // at the same address could otherwise be taken for this object's.
        m_objectOfController.remove(it.value().get());
        keepAliveUntilNextTurn(it.value());
    }
    provider->setContentControllers(std::move(next));
    return true;
}
