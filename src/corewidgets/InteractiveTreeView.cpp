/*
 * Hosts a family tree as a widget: a builder fills the info container from a root object, and a
 * viewer, flat or 3D, draws what the container holds. Changes of the context, the configuration,
 * the read-only state, the date format or the FamilySearch relatives mostly end in
 * scheduleRebuild(), which folds them into one rebuild() on the next turn of the event loop. The
 * infos belong to a single build, so the selection is also kept as object values, from which each
 * rebuild finds the matching infos again. Questions, placeholders and requests that need other
 * parts of the program go out through the delegate. teardown() ends all of this and may run before
 * the destructor does.
 */
#include "InteractiveTreeView.h"

#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/InteractiveTreeViewBaseBuilder.h"
#include "core/trees/InteractiveTreeViewFamilySearchRelatives.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "core/trees/InteractiveTreeViewInfoActions.h"
#include "core/trees/InteractiveTreeViewInfoContainer.h"
#include "core/trees/InteractiveTreeViewRenderer.h"
#include "corewidgets/InteractiveTreeViewDelegate.h"
#include "corewidgets/InteractiveTreeView3DViewer.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreInteractiveTreeView"));
}

// False also for a value that holds an identifier string, since no object comes out of it. Callers
// that accept FamilySearch roots or selections test for a string separately.
bool isLiveObject(const QVariant &value)
{
    BaseObject *object = interactiveTreeObjectFromSelectionValue(value);
    return object && !object->isDeleted() && object->managedObjectContext();
}

// Same root: the very same object, or the same identifier string.
bool sameRoot(const QVariant &a, const QVariant &b)
{
    BaseObject *oa = interactiveTreeObjectFromSelectionValue(a);
    BaseObject *ob = interactiveTreeObjectFromSelectionValue(b);
    // With an object on either side only the pointers count: an object against an identifier
    // string compares a pointer with null and is a different root.
    if (oa || ob)
        return oa == ob;
    // Two empty roots are the same root; an empty one and an identifier are not.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.toString() == b.toString();
}
} // namespace

// Default answer to a lost root: the start person of the context, else some person in it.
// rebuild() also calls this on a temporary delegate when the view has none, and checks the answer
// before it uses it.
QVariant InteractiveTreeViewDelegate::interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
    InteractiveTreeView *view, const QVariant &previousRootObject)
{
    (void)previousRootObject;
    ManagedObjectContext *context = view ? view->context() : nullptr;
    if (!context)
        return {};
    if (Person *start = context->startPerson())
        return interactiveTreeSelectionValue(start);
    return interactiveTreeSelectionValue(context->anyPersonInContext());
}

// Sets up configuration, actions, builder and viewer in that order, because each later part is
// handed the earlier ones. Nothing is built here: the first build waits for the event loop, so the
// caller can still set a root or a selection before it runs.
InteractiveTreeView::InteractiveTreeView(const QRect &frame,
                                         CoreDataPackageController *coreDataPackageController,
                                         int configurationStore,
                                         const QString &configurationUsageIdentifier,
                                         InteractiveTreeViewDelegate *delegate,
                                         const QString &builderClassName,
                                         RequestConfigurationCallback requestConfigurationCallback,
                                         QWidget *parent)
    : QWidget(parent)
    , m_packageController(coreDataPackageController)
    , m_context(coreDataPackageController ? coreDataPackageController->managedObjectContext() : nullptr)
    , m_delegate(delegate)
    , m_container(std::make_unique<InteractiveTreeViewInfoContainer>())
{
    setGeometry(frame);
    setFocusPolicy(Qt::NoFocus);
    InteractiveTreeViewConfiguration::registerConfigurationClass();
    BaseConfiguration *configuration = nullptr;
    if (requestConfigurationCallback)
        configuration = requestConfigurationCallback(InteractiveTreeViewConfiguration::ClassName);
    m_configurationFromCallback = configuration != nullptr;
    if (configuration) {
        // teardown() gives the configuration back once, wherever it came from, so one supplied by
        // the callback has its usage count raised first.
        configuration->increaseUsageCountOfConfiguration();
    } else {
        configuration = ConfigurationController::sharedConfigurationController()
                            .getOrCreateConfigurationOfClass(InteractiveTreeViewConfiguration::ClassName,
                                                             coreDataPackageController,
                                                             configurationStore,
                                                             configurationUsageIdentifier);
    }
    m_configuration = dynamic_cast<InteractiveTreeViewConfiguration *>(configuration);
    // A configuration of another class is given back at once. teardown() returns only
    // m_configuration, which is null in this case.
    if (!m_configuration && configuration)
        configuration->returnConfiguration();
    // From here on property changes arrive in didChangeValueForPropertyName(), until teardown()
    // removes the delegate again.
    if (m_configuration)
        m_configuration->addDelegate(this);

    m_actions = new InteractiveTreeViewInfoActions(this, this);
    m_container->setActionsProvider(m_actions);
    if (m_packageController)
        m_familySearchRelatives = new InteractiveTreeViewFamilySearchRelatives(
            m_packageController->familySearchDocumentManager(), [this] { scheduleRebuild(); }, this);
    m_builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName(builderClassName);
    m_builder->setConfiguration(m_configuration);
    m_builder->setFamilySearchRelatives(m_familySearchRelatives);
    if (m_delegate) {
        m_delegate->interactiveTreeViewWillAssignNewBuilder(this);
        // False marks the first assignment; setBuilderClassName() passes true for a builder that
        // takes the place of another.
        m_delegate->interactiveTreeViewDidAssignNewBuilder(this, false);
    }
    assignViewer(m_configuration ? m_configuration->viewerClassName() : FlatViewerClassName);

    // The member already holds this context. The call is made for its other effect, which is to
    // start observing the context's changes.
    if (m_context)
        setManagedObjectContext(m_context);
    if (m_packageController)
        NotificationCenter::defaultCenter().addObserver(
            this, CoreDataPackageControllerDidChangeReadOnlyState, m_packageController,
            [this](const Notification &) { scheduleRebuild(); });
    // Cards write their dates in the user's format: a new format draws them anew.
    NotificationCenter::defaultCenter().addObserver(this, DateParser::DisplayedDatesDidChangeNotificationName,
                                                    [this](const Notification &) { scheduleRebuild(); });
    // Needed for a view without a context. With one, setManagedObjectContext() has already asked
    // for a rebuild and this call changes nothing.
    scheduleRebuild();
}

// Moves the observation from the old context to the new one. Root and selection stay as they are;
// the rebuild that follows replaces a root object that is no longer live and drops such objects
// from the selection.
void InteractiveTreeView::setManagedObjectContext(ManagedObjectContext *context)
{
    // Must come before the member is overwritten, as the observer is removed by the context it was
    // registered for.
    if (m_context)
        NotificationCenter::defaultCenter().removeObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context);
    m_context = context;
    if (m_context)
        NotificationCenter::defaultCenter().addObserver(
            this, ManagedObjectContext::ObjectsDidChangeNotification, m_context,
            [this](const Notification &n) { contextDidChange(n.userInfo); });
    scheduleRebuild();
}

InteractiveTreeView::~InteractiveTreeView()
{
    teardown();
}

// Takes the view apart in dependency order and may be called more than once. Afterwards the view
// stays an empty widget: rebuilds are ignored and the delegate hears nothing more.
void InteractiveTreeView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything is released, so that a rebuild asked for during the steps below, or one
    // still waiting in a timer, finds the flag and does nothing.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_observable.removeAllObservers();
    // The viewer goes first, while the container still holds the infos it has been drawing.
    if (m_viewer) {
        m_viewer->teardown();
        delete m_viewer;
    }
    if (m_actions)
        m_actions->teardown();
    if (m_familySearchRelatives)
        m_familySearchRelatives->teardown();
    m_container->setActionsProvider(nullptr);
    m_container->clear();
    m_selectedInfos.clear();
    // The builder outlives this call, so its pointer to the configuration is cleared before the
    // configuration is returned.
    if (m_builder)
        m_builder->setConfiguration(nullptr);
    if (m_configuration) {
        m_configuration->removeDelegate(this);
        m_configuration->returnConfiguration();
        m_configuration = nullptr;
    }
    m_delegate = nullptr;
}

QStringList InteractiveTreeView::availableViewerClasses()
{
    return {ThreeDViewerClassName, FlatViewerClassName};
}

QString InteractiveTreeView::localizedNameForViewerClass(const QString &viewerClassName)
{
    if (viewerClassName == FlatViewerClassName)
        return text("_InteractiveTreeView_FlatViewerName");
    if (viewerClassName == ThreeDViewerClassName)
        return text("_InteractiveTreeView_3DViewerName");
    // An unknown class name is shown as it stands.
    return viewerClassName;
}

// The 3D preview comes from the image catalog; for any other name the flat viewer's preview is
// drawn here.
QImage InteractiveTreeView::platformPreviewImageForViewerClass(const QString &viewerClassName,
                                                               bool selected)
{
    if (viewerClassName == ThreeDViewerClassName)
        return ImageCatalog::imageNamed(selected ? QStringLiteral("InteractiveTree3DViewerPreviewSelected")
                                                 : QStringLiteral("InteractiveTree3DViewerPreview"),
                                        QSize(180, 112), 2);
    // A small family: two parents over two children, in the accent colour when chosen.
    QImage image(QSize(180, 112) * 2, QImage::Format_ARGB32_Premultiplied);
    // The image has 360 by 224 pixels, but with a ratio of 2 the painter works in 180 by 112
    // units. All coordinates below are in those units.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = selected ? QColor(0x2f, 0x7c, 0xf6) : QColor(0x8b, 0x91, 0x9a);
    const QColor fill = selected ? QColor(0xea, 0xf2, 0xff) : QColor(0xf4, 0xf5, 0xf7);
    auto card = [&](const QRectF &r) {
        QPainterPath path;
        path.addRoundedRect(r, 5, 5);
        p.fillPath(path, fill);
        p.setPen(QPen(accent, 1.5));
        p.drawPath(path);
    };
    // The lines meet the card edges. The parents span x 20 to 70 and 110 to 160, so the first line
    // runs from 70 to 110 and the trunk drops from its middle at 90. The children are centred at
    // 25 + 25 = 50 and 105 + 25 = 130, where the two short lines end at their top edge, y 70. The
    // cards are painted last, over the line ends.
    p.setPen(QPen(accent, 1.5));
    p.drawLine(QLineF(70, 27, 110, 27));
    p.drawLine(QLineF(90, 27, 90, 58));
    p.drawLine(QLineF(50, 58, 130, 58));
    p.drawLine(QLineF(50, 58, 50, 70));
    p.drawLine(QLineF(130, 58, 130, 70));
    card(QRectF(20, 14, 50, 26));
    card(QRectF(110, 14, 50, 26));
    card(QRectF(25, 70, 50, 26));
    card(QRectF(105, 70, 50, 26));
    return image;
}

// Replaces the viewer, with the delegate told before and after. The container and the selection
// are untouched, so changing the viewer needs no new build.
void InteractiveTreeView::assignViewer(const QString &viewerClassName)
{
    // An unknown name, such as one from a stored configuration, becomes the flat viewer. The
    // comparison below uses the corrected name, so an unknown name leaves an existing flat viewer
    // in place.
    const QString name = availableViewerClasses().contains(viewerClassName) ? viewerClassName
                                                                             : FlatViewerClassName;
    if (m_viewer && m_viewer->viewerClassName() == name)
        return;
    const bool replacement = m_viewer != nullptr;
    if (m_delegate)
        m_delegate->interactiveTreeViewWillAssignNewViewer(this);
    if (m_viewer) {
        m_viewer->teardown();
        delete m_viewer;
    }
    if (name == ThreeDViewerClassName)
        m_viewer = new InteractiveTreeView3DViewer(this);
    else
        m_viewer = new InteractiveTreeViewFlatViewer(this);
    // The new child needs its size and its show() here: resizeEvent() comes only with the next
    // change of size, and Qt does not show a child that is added to a parent already visible.
    m_viewer->setGeometry(rect());
    m_viewer->show();
    // A replacement missed the last build, so it is told of it as if the root were new. The very
    // first viewer is not told, because nothing has been built yet.
    if (replacement)
        m_viewer->infoContainerDidRebuild(true);
    if (m_delegate)
        m_delegate->interactiveTreeViewDidAssignNewViewer(this, replacement);
}

void InteractiveTreeView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_viewer)
        m_viewer->setGeometry(rect());
}

void InteractiveTreeView::setEdgeInsets(const QMargins &insets)
{
    if (m_edgeInsets == insets)
        return;
    m_edgeInsets = insets;
    if (m_viewer)
        m_viewer->edgeInsetsDidChange();
}

// Each of the three sources is enough by itself. The view's own flag can add the restriction but
// cannot lift one that comes from the context or the package controller.
bool InteractiveTreeView::isInReadOnlyMode() const
{
    return m_readOnly || (m_context && m_context->isReadOnly())
           || (m_packageController && m_packageController->isInReadOnlyMode());
}

void InteractiveTreeView::setIsInReadOnlyMode(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    scheduleRebuild();
}

InteractiveTreeViewBaseInfo *InteractiveTreeView::rootObjectInfo() const
{
    return m_container->rootObjectInfo();
}

// Builds at once instead of scheduling, so the container already matches the new root when this
// returns. Setting the same root again does nothing.
void InteractiveTreeView::setRootObject(const QVariant &rootObject)
{
    if (sameRoot(rootObject, m_rootObject) && m_rootObject.isValid() == rootObject.isValid())
        return;
    m_rootObject = rootObject;
    rebuild();
}

QString InteractiveTreeView::builderClassName() const
{
    return m_builder ? m_builder->builderClassName() : InteractiveTreeViewBaseBuilder::TreeBuilderClassName;
}

// The name is validated before it is compared, so a name that validates to the current builder's
// causes no rebuild. The rebuild runs before the delegate's second call, which therefore finds the
// new tree in the container.
void InteractiveTreeView::setBuilderClassName(const QString &builderClassName)
{
    const QString name = InteractiveTreeViewBaseBuilder::validatedBuilderClassName(builderClassName);
    if (m_builder && m_builder->builderClassName() == name)
        return;
    if (m_delegate)
        m_delegate->interactiveTreeViewWillAssignNewBuilder(this);
    m_builder = InteractiveTreeViewBaseBuilder::createBuilderWithClassName(name);
    m_builder->setConfiguration(m_configuration);
    m_builder->setFamilySearchRelatives(m_familySearchRelatives);
    rebuild();
    if (m_delegate)
        m_delegate->interactiveTreeViewDidAssignNewBuilder(this, true);
}

QList<InteractiveTreeViewBaseInfo *> InteractiveTreeView::selectedInfos() const
{
    return QList<InteractiveTreeViewBaseInfo *>(m_selectedInfos.begin(), m_selectedInfos.end());
}

bool InteractiveTreeView::isInfoSelected(const InteractiveTreeViewBaseInfo *info) const
{
    return std::find(m_selectedInfos.begin(), m_selectedInfos.end(), info) != m_selectedInfos.end();
}

// To be called once both selection members hold their new values, since viewer, signal receivers
// and delegate are told from here. With tellDelegate false the delegate is left out: rebuild()
// uses this when only the infos were renewed and the selected objects are the same.
void InteractiveTreeView::announceSelectionChange(bool tellDelegate)
{
    m_observable.willChangeValueForKey(SelectedInfosKey);
    m_observable.willChangeValueForKey(SelectedObjectsKey);
    m_observable.didChangeValueForKey(SelectedObjectsKey);
    m_observable.didChangeValueForKey(SelectedInfosKey);
    if (m_viewer)
        m_viewer->selectionDidChange();
    Q_EMIT selectionChanged();
    if (tellDelegate && m_delegate)
        m_delegate->interactiveTreeViewDidSelectObjects(this, m_selectedObjects);
}

// Selects cards of the current build and derives the selected objects from them. The order is
// kept, and moveSelection() starts from the first entry.
void InteractiveTreeView::setSelectedInfos(const QList<InteractiveTreeViewBaseInfo *> &infos)
{
    std::vector<InteractiveTreeViewBaseInfo *> list;
    QVariantList objects;
    for (InteractiveTreeViewBaseInfo *info : infos) {
        // Null entries and infos of another container are skipped, as their pointers would mean
        // nothing to this view.
        if (!info || info->container() != m_container.get())
            continue;
        list.push_back(info);
        const QVariant object = info->objectForSelection();
        // An info without an object can be selected too, so there may be fewer selected objects
        // than infos. Such an info is not found again after a rebuild.
        if (object.isValid())
            objects.push_back(object);
    }
    // The order counts: the same cards in another order are a new selection and are announced.
    if (list == m_selectedInfos)
        return;
    m_selectedInfos = std::move(list);
    m_selectedObjects = objects;
    announceSelectionChange(true);
}

// Selects by object, whether or not the tree shows it. An object without a card stays in the list
// and gets its info as soon as a later build includes it. The change is announced even when the
// list is the same as before.
void InteractiveTreeView::setSelectedObjects(const QVariantList &objects)
{
    QVariantList kept;
    for (const QVariant &object : objects)
        if (object.isValid())
            kept.push_back(object);
    m_selectedObjects = kept;
    updateSelectedInfosFromObjects();
    announceSelectionChange(true);
}

// Finds the infos of the current build for the selected objects, at most one for each. Objects
// that have no card are passed over but remain in m_selectedObjects.
void InteractiveTreeView::updateSelectedInfosFromObjects()
{
    m_selectedInfos.clear();
    for (const QVariant &object : m_selectedObjects) {
        if (BaseObject *o = interactiveTreeObjectFromSelectionValue(object)) {
            if (InteractiveTreeViewBaseInfo *info = m_container->infoForObject(o))
                m_selectedInfos.push_back(info);
            continue;
        }
        // A value without an object is an identifier, which only FamilySearch person infos can
        // match. The search stops at the first hit, so a person drawn twice has one card selected.
        for (const auto &info : m_container->infos())
            if (info->kind() == InteractiveTreeViewBaseInfo::FamilySearchPersonKind
                && info->objectForSelection().toString() == object.toString()) {
                m_selectedInfos.push_back(info.get());
                break;
            }
    }
}

// An identifier string counts as usable when it is not empty; whether such a person exists is not
// checked here. An unset root is not usable.
bool InteractiveTreeView::rootIsUsable() const
{
    if (m_rootObject.userType() == QMetaType::QString)
        return !m_rootObject.toString().isEmpty();
    return isLiveObject(m_rootObject);
}

// Joins requests: ten change notifications handled in one turn of the event loop lead to a single
// rebuild.
void InteractiveTreeView::scheduleRebuild()
{
    if (m_rebuildScheduled || m_tornDown)
        return;
    m_rebuildScheduled = true;
    // With this as its context object the timer is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A direct rebuild() in the meantime has cleared the flag and done the work, so the timer
        // then has nothing left to do.
        if (m_rebuildScheduled)
            rebuild();
    });
}

// For callers that need the container up to date on return. A rebuild still waiting in the timer
// is made superfluous by it.
void InteractiveTreeView::rebuildNow()
{
    rebuild();
}

void InteractiveTreeView::contextDidChange(const QVariantMap &userInfo)
{
    (void)userInfo;
    scheduleRebuild();
}

void InteractiveTreeView::updatePlaceholder()
{
    // A FamilySearch identifier as root keeps the placeholder away even when the context has no
    // person, because there is still a tree to draw.
    const bool empty = m_context && !m_context->anyPersonInContextPresent() && !rootIsUsable();
    if (empty && !m_placeholderShown) {
        // The flag lets the delegate hear of each change once, not at every rebuild while the
        // context stays empty.
        m_placeholderShown = true;
        if (m_delegate) {
            QPointer<InteractiveTreeView> self(this);
            // In read-only mode the button title is empty, in line with createFirstPerson(), which
            // refuses to create anyone then.
            m_delegate->interactiveTreeViewWantsToDisplayPlaceholder(
                this, text("_InteractiveTreeView_EmptyDatabaseTitle"),
                text("_InteractiveTreeView_EmptyDatabaseMessage"),
                isInReadOnlyMode() ? QString() : text("_InteractiveTreeView3DViewer_CreateFirstPersonButton"),
                [self] {
                    // The delegate may keep this callback longer than the view lives, hence the
                    // guarded pointer.
                    if (self)
                        self->createFirstPerson();
                },
                ImageCatalog::imageNamed(QStringLiteral("InteractiveTreeMaskIcon"), QSize(64, 64)));
        }
    } else if (!empty && m_placeholderShown) {
        m_placeholderShown = false;
        if (m_delegate)
            m_delegate->interactiveTreeViewWantsToRemovePlaceholder(this);
    }
}

// The one place where the container is filled. It settles the root, builds, matches the selection
// to the new infos and only then tells viewer, observers and delegate, so that they see root,
// infos and selection of the same build.
void InteractiveTreeView::rebuild()
{
    // Cleared before the work starts, so a change that arrives during the build can schedule
    // another one.
    m_rebuildScheduled = false;
    if (m_tornDown)
        return;
    // A root that was deleted or lost its context is replaced, never drawn.
    const bool rootWasObject = interactiveTreeObjectFromSelectionValue(m_rootObject) != nullptr;
    // Only roots that hold an object are replaced. An identifier or an unset root goes to the
    // builder as it is.
    if (rootWasObject && !isLiveObject(m_rootObject)) {
        const QVariant previous = m_rootObject;
        QVariant replacement;
        if (m_delegate)
            replacement = m_delegate->interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
                this, previous);
        else
            replacement = InteractiveTreeViewDelegate().interactiveTreeViewRootObjectHasBeenDeletedAndRequestsReplacementObject(
                this, previous);
        // The delegate's answer is taken only if it is a live object or an identifier string;
        // anything else leaves the tree without a root.
        m_rootObject = isLiveObject(replacement) || replacement.userType() == QMetaType::QString
                           ? replacement
                           : QVariant();
    }
    // Compared with the root of the last build, because setRootObject() has already overwritten
    // m_rootObject. After A was built, setting B gives true for that build and false for the next
    // one with B.
    const bool rootChanged = !sameRoot(m_rootObject, m_builtRootObject)
                             || m_rootObject.isValid() != m_builtRootObject.isValid();
    ++m_rebuildGeneration;
    // Viewer and selection let go of the old infos before the builder works on the container; the
    // pointers are not to be used past this point.
    if (m_viewer)
        m_viewer->infoContainerWillRebuild();
    m_selectedInfos.clear();
    m_builder->buildInfoContainer(m_container.get(), m_rootObject);
    m_builtRootObject = m_rootObject;

    // The selection follows its objects into the new build; deleted ones drop out.
    QVariantList live;
    // Identifiers are kept unchecked. Live objects stay selected even if the new tree has no card
    // for them.
    for (const QVariant &object : m_selectedObjects)
        if (object.userType() == QMetaType::QString || isLiveObject(object))
            live.push_back(object);
    // Filtering only removes entries, so a different size is enough to show that something dropped
    // out. The delegate is told of the selection in that case alone.
    const bool selectionLost = live.size() != m_selectedObjects.size();
    m_selectedObjects = live;
    updateSelectedInfosFromObjects();
    if (m_viewer)
        m_viewer->infoContainerDidRebuild(rootChanged);
    updatePlaceholder();
    announceSelectionChange(selectionLost);

    // Taking the list also empties it, so each new object is reported after one build and not
    // again. An object that has been deleted since, for instance by undo, is skipped.
    const auto created = m_container->takeNewlyUserCreatedObjects();
    for (const BaseObject *object : created) {
        if (object->isDeleted())
            continue;
        if (InteractiveTreeViewBaseInfo *info = m_container->infoForObject(object)) {
            if (m_delegate)
                m_delegate->interactiveTreeViewDidShowNewlyUserCreatedInfo(this, info);
        } else if (m_delegate) {
            // The object exists but the current root and builder give it no card. The delegate is
            // told, so that the user's new entry does not go unnoticed.
            m_delegate->interactiveTreeViewDidNotShowNewlyUserCreatedObject(
                this, interactiveTreeSelectionValue(const_cast<BaseObject *>(object)));
        }
    }
    if (m_delegate)
        m_delegate->interactiveTreeViewDidRebuild(this, rootChanged);
    Q_EMIT didRebuild(rootChanged);
}

// Fills an empty context with its first person, who becomes start person, root and selection.
// Returns null without a context, in read-only mode, or when the context already has a person.
Person *InteractiveTreeView::createFirstPerson()
{
    if (!m_context || isInReadOnlyMode() || m_context->anyPersonInContextPresent())
        return nullptr;
    // The grouping makes creating the person and naming them start person a single undo step.
    m_context->beginUndoGrouping(text("_InteractiveTreeView3DViewer_CreateFirstPersonButton"));
    Person *person = m_context->createNewPerson();
    m_context->setStartPerson(person);
    m_context->endUndoGrouping();
    if (auto *threeD = qobject_cast<InteractiveTreeView3DViewer *>(m_viewer.data()))
        threeD->setZoom(InteractiveTreeView3DViewer::defaultZoom());
    else if (auto *flat = qobject_cast<InteractiveTreeViewFlatViewer *>(m_viewer.data()))
        flat->setZoom(InteractiveTreeViewFlatViewer::defaultZoom());
    // Must come before rebuild(), which takes the list and reports the person to the delegate.
    m_container->addToNewlyUserCreatedObjects(person);
    // Both members are set directly, so one rebuild covers root and selection; setRootObject()
    // would build before the selection was in place.
    m_rootObject = interactiveTreeSelectionValue(person);
    m_selectedObjects = {m_rootObject};
    rebuild();
    return person;
}

void InteractiveTreeView::viewerDidChangeCamera()
{
    if (m_delegate)
        m_delegate->interactiveTreeViewDidChangeCamera(this);
}

void InteractiveTreeView::viewerDidChangeObjectsNearTopBorderFactor()
{
    if (m_delegate)
        m_delegate->interactiveTreeViewDidChangeObjectsNearTopBorderFactor(this);
}

// Follows the family first and the layout second: up goes to a parent and down to a child if they
// have a card, otherwise the nearest card on that side is taken. The starting info must not be
// null. Null is returned when nothing lies that way or the key is not an arrow key.
InteractiveTreeViewBaseInfo *InteractiveTreeView::infoInDirection(const InteractiveTreeViewBaseInfo *from,
                                                                  int key) const
{
    auto cardFor = [this](BaseObject *object) -> InteractiveTreeViewBaseInfo * {
        return object ? m_container->infoForObject(object) : nullptr;
    };
    Person *person = nullptr;
    if (from->kind() == InteractiveTreeViewBaseInfo::PersonKind)
        person = static_cast<Person *>(from->object());
    if (person && key == Qt::Key_Up) {
        // Families are tried in order, the man before the woman. If no parent has a card, the
        // search by position below takes over.
        for (BaseObject *f : person->familiesWithPersonAsChild()) {
            auto *family = static_cast<Family *>(f);
            if (auto *info = cardFor(family->man()))
                return info;
            if (auto *info = cardFor(family->woman()))
                return info;
        }
    }
    if (person && key == Qt::Key_Down) {
        for (BaseObject *f : person->familiesWithPersonAsParent())
            for (BaseObject *child : static_cast<Family *>(f)->allSortedChildsInFamily())
                if (auto *info = cardFor(child))
                    return info;
    }
    // Otherwise the nearest card in that direction: in the same row across, else the
    // nearest row above or below.
    const QRectF r = from->rect();
    const QRectF bounds = m_container->bounds();
    QRectF strip;
    // Each strip reaches from the card's edge to the edge of the tree. For a card at x 100 to 150
    // and y 40 to 66 in a tree starting at x 0, Left searches x 0 to 100 in the same y range,
    // while Up searches the full width above y 40.
    switch (key) {
    case Qt::Key_Left: strip = QRectF(bounds.left(), r.top(), r.left() - bounds.left(), r.height()); break;
    case Qt::Key_Right: strip = QRectF(r.right(), r.top(), bounds.right() - r.right(), r.height()); break;
    case Qt::Key_Up: strip = QRectF(bounds.left(), bounds.top(), bounds.width(), r.top() - bounds.top()); break;
    case Qt::Key_Down: strip = QRectF(bounds.left(), r.bottom(), bounds.width(), bounds.bottom() - r.bottom()); break;
    default: return nullptr;
    }
    // A card at the very edge of the tree leaves a strip without width or height, so there is
    // nowhere to go.
    if (strip.width() <= 0 || strip.height() <= 0)
        return nullptr;
    InteractiveTreeViewBaseInfo *best = nullptr;
    qreal bestDistance = 0;
    for (InteractiveTreeViewBaseInfo *info : m_container->infosInRect(strip)) {
        if (!info->isCard() || info == from)
            continue;
        const QPointF d = info->rect().center() - r.center();
        const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
        // The vertical offset weighs four times in both cases. Going left, a card 200 away in the
        // same row costs 200 and beats one 100 away but 30 lower, at 220. Going up, a row 60 above
        // and 150 aside costs 390 and beats one straight above at 120, at 480.
        const qreal distance = across ? std::abs(d.x()) + std::abs(d.y()) * 4
                                      : std::abs(d.y()) * 4 + std::abs(d.x());
        // A card may reach into the strip while its centre lies on the other side or level with
        // the start; it does not count as being in that direction.
        if ((key == Qt::Key_Left && d.x() >= 0) || (key == Qt::Key_Right && d.x() <= 0)
            || (key == Qt::Key_Up && d.y() >= 0) || (key == Qt::Key_Down && d.y() <= 0))
            continue;
        if (!best || distance < bestDistance) {
            best = info;
            bestDistance = distance;
        }
    }
    return best;
}

// Moves from the first selected card, or from the root if none is selected, and leaves exactly one
// card selected. Returns false and keeps the selection when there is no card to move to.
bool InteractiveTreeView::moveSelection(int key)
{
    InteractiveTreeViewBaseInfo *from = m_selectedInfos.empty() ? rootObjectInfo()
                                                                : m_selectedInfos.front();
    if (!from)
        return false;
    InteractiveTreeViewBaseInfo *to = infoInDirection(from, key);
    if (!to)
        return false;
    setSelectedInfos({to});
    return true;
}

// Also the condition for the FamilySearch requests further down: without a valid access token they
// do nothing.
bool InteractiveTreeView::actionsShowFamilySearchEntries() const
{
    return m_packageController && m_packageController->familySearchDocumentManager()->hasValidAccessToken();
}

void InteractiveTreeView::actionsRequestExistingPerson(const InteractiveTreeViewBaseInfo *info,
                                                       std::function<void(Person *)> completion)
{
    if (!m_delegate)
        return;
    m_delegate->interactiveTreeViewRequestsExistingPersonForAdd(
        this, const_cast<InteractiveTreeViewBaseInfo *>(info), this,
        [completion = std::move(completion)](Person *person, const QVariant &) {
            // An answer without a person means nothing was chosen; the completion is then not
            // called, so it can rely on a person being there.
            if (person)
                completion(person);
        },
        QVariant());
}

void InteractiveTreeView::actionsRequestExistingFamily(const InteractiveTreeViewBaseInfo *info,
                                                       std::function<void(Family *)> completion)
{
    if (!m_delegate)
        return;
    m_delegate->interactiveTreeViewRequestsExistingFamilyForAdd(
        this, const_cast<InteractiveTreeViewBaseInfo *>(info), this,
        [completion = std::move(completion)](Family *family, const QVariant &) {
            if (family)
                completion(family);
        },
        QVariant());
}

void InteractiveTreeView::actionsRequestEditMode(BaseObject *object)
{
    if (m_delegate && object)
        m_delegate->interactiveTreeViewRequestsEditModeForObject(this, interactiveTreeSelectionValue(object));
}

// Gives the delegate the first chance to handle the deletion; only when it declines is the user
// asked. Without a delegate there is nobody to ask, so nothing is deleted.
void InteractiveTreeView::actionsRequestDeletion(BaseObject *object)
{
    if (!object || object->isDeleted() || isInReadOnlyMode())
        return;
    const QVariant value = interactiveTreeSelectionValue(object);
    if (!m_delegate || m_delegate->interactiveTreeViewWantsToDeleteObject(this, value))
        return;
    // The delegate left it to the view: ask, and delete only on the answer.
    QPointer<InteractiveTreeView> self(this);
    QString name = object->objectDescription();
    if (object->isKindOfEntity(QStringLiteral("Person")))
        name = static_cast<Person *>(object)->fullNameWithBirthDateIfAvailable();
    m_delegate->interactiveTreeViewWantsToAskQuestion(
        this, text("_InteractiveTreeView_DeleteQuestionTitle").arg(name),
        text("_InteractiveTreeView_DeleteQuestionInformative"),
        ImageCatalog::imageNamed(object->objectIcon(), QSize(64, 64)),
        {text("_InteractiveTreeView_DeleteButton"), text("_InteractiveTreeView_CancelButton")}, 1, 0,
        [self, object](int index) {
            // The index counts the buttons in the list above: 0 is the delete button, 1 is cancel.
            // The view may be gone by the time the answer comes.
            if (self && index == 0)
                self->deleteObjectNow(object);
        });
}

// Checks the conditions again, because the read-only state or the object may have changed between
// question and answer.
void InteractiveTreeView::deleteObjectNow(BaseObject *object)
{
    if (!m_context || !object || object->isDeleted() || isInReadOnlyMode())
        return;
    m_context->beginUndoGrouping(text(object->isKindOfEntity(QStringLiteral("Person"))
                                          ? "_InteractiveTreeView_Action_DeletePerson"
                                          : "_InteractiveTreeView_Action_DeleteFamily"));
    // Persons leave through removePerson(), other objects through a plain delete. Both happen
    // inside the undo group, so one undo brings the deletion back.
    if (object->isKindOfEntity(QStringLiteral("Person")))
        m_context->removePerson(static_cast<Person *>(object), true);
    else
        m_context->deleteObject(object);
    m_context->endUndoGrouping();
    // If the deleted object was the root, this rebuild finds it no longer live and asks for a
    // replacement.
    scheduleRebuild();
}

void InteractiveTreeView::actionsRequestAssociates(BaseObject *object)
{
    if (m_delegate && object)
        m_delegate->interactiveTreeViewWantsToEditAssociatesOfObject(this, interactiveTreeSelectionValue(object));
}

bool InteractiveTreeView::actionsShowAssociates() const
{
    // The mode has no flag of its own; it follows from the builder in use.
    return builderClassName() == InteractiveTreeViewBaseBuilder::AssociatePersonsBuilderClassName;
}

void InteractiveTreeView::actionsRequestExitAssociates(BaseObject *object)
{
    if (m_delegate && object)
        m_delegate->interactiveTreeViewWantsToExitAssociatesWithNewRootObject(
            this, interactiveTreeSelectionValue(object));
}

void InteractiveTreeView::actionsRequestFocus(const InteractiveTreeViewBaseInfo *info)
{
    if (m_delegate && info)
        m_delegate->interactiveTreeViewDidClickOnFocusOnPersonInfo(
            this, const_cast<InteractiveTreeViewBaseInfo *>(info));
}

void InteractiveTreeView::actionsRequestFamilySearchInformation(const QString &familySearchID, Person *localPerson)
{
    // Either a local person or a FamilySearch identifier is enough to show information, whereas
    // matches and upload below need the local person.
    if (m_delegate && actionsShowFamilySearchEntries() && (localPerson || !familySearchID.isEmpty()))
        m_delegate->interactiveTreeViewWantsToShowFamilySearchInformation(this, familySearchID, localPerson);
}

void InteractiveTreeView::actionsRequestFamilySearchMatches(Person *localPerson)
{
    if (m_delegate && actionsShowFamilySearchEntries() && localPerson)
        m_delegate->interactiveTreeViewWantsToShowMatchesForLocalPerson(this, localPerson);
}

void InteractiveTreeView::actionsRequestFamilySearchUpload(Person *localPerson)
{
    if (m_delegate && actionsShowFamilySearchEntries() && localPerson)
        m_delegate->interactiveTreeViewWantsToShowUploadForLocalPerson(this, localPerson);
}

// Notes the object so that the next rebuild tells the delegate whether the new entry got a card.
void InteractiveTreeView::actionsDidCreateObject(BaseObject *object)
{
    if (!object)
        return;
    m_container->addToNewlyUserCreatedObjects(object);
    scheduleRebuild();
}

// Does only as much as the changed property needs: another viewer, a repaint or a full rebuild.
void InteractiveTreeView::didChangeValueForPropertyName(const QString &propertyName,
                                                        const QVariant &fromValue,
                                                        const QVariant &toValue,
                                                        BaseConfiguration *configuration)
{
    (void)fromValue, (void)configuration;
    if (propertyName == InteractiveTreeViewConfiguration::ViewerClassNameKey) {
        assignViewer(toValue.toString());
        return;
    }
    // Photos, dates and places are handled as a matter of drawing: the infos stay and the viewer
    // paints them anew, so selection and positions are not touched.
    if (propertyName == InteractiveTreeViewConfiguration::ShowPhotosKey
        || propertyName == InteractiveTreeViewConfiguration::ShowDatesKey
        || propertyName == InteractiveTreeViewConfiguration::ShowPlacesKey) {
        if (m_viewer)
            m_viewer->update();
        return;
    }
    // Any other property may change which infos the tree has or where they stand, so the container
    // is built again.
    scheduleRebuild();
}
