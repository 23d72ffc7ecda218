/*
 * Builds an editor, a tree or a map inside a container widget and takes it down again. Each show
 * method first calls clear(), so one hosted view exists at a time, and then leaves the container
 * empty if the object cannot be shown. The editor also needs an edit controller and the tree a
 * configuration; both are held here beside the view and released after it in clear(), an order
 * that must be kept.
 */
#include "MergeHostedViews.h"

#include "core/configuration/ConfigurationController.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditFamilyController.h"
#include "core/edit/EditPersonController.h"
#include "core/edit/EditPlaceController.h"
#include "core/edit/EditSourceController.h"
#include "core/model/BaseObject.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/InteractiveTreeViewFlatViewer.h"
#include "editor/renderer/EditControllerView.h"
#include "entry/MapKitView.h"

#include <QEvent>

namespace {

// Keeps a hosted view the size of its container.
class FillContainer : public QObject
{
public:
    // Being a child of the view, the filter is deleted together with it, and Qt then drops it from
    // the container. That is why callers create it with new and keep no pointer.
    FillContainer(QWidget *view, QWidget *container)
        : QObject(view)
        , m_view(view)
    {
        container->installEventFilter(this);
        // Sized once here, because a container that already has its final size may send no further
        // resize event.
        view->setGeometry(container->rect());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_view)
            m_view->setGeometry(static_cast<QWidget *>(watched)->rect());
        // The event is only observed; returning true would keep the container from handling its
        // own resize.
        return false;
    }

private:
    QPointer<QWidget> m_view;
};

// Picks the edit controller by the entity of the object. The result is null for an entity other
// than these four, and the caller then shows nothing.
std::unique_ptr<BaseEditController> editControllerFor(BaseObject *object)
{
    ManagedObjectContext *context = object->managedObjectContext();
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    if (object->isKindOfEntity(QStringLiteral("Person")))
        return std::make_unique<EditPersonController>(context, package);
    if (object->isKindOfEntity(QStringLiteral("Family")))
        return std::make_unique<EditFamilyController>(context, package);
    if (object->isKindOfEntity(QStringLiteral("Source")))
        return std::make_unique<EditSourceController>(context, package);
    if (object->isKindOfEntity(QStringLiteral("Place")))
        return std::make_unique<EditPlaceController>(context, package);
    return nullptr;
}

} // namespace

MergeHostedView::MergeHostedView() = default;

MergeHostedView::~MergeHostedView()
{
    clear();
}

void MergeHostedView::clear()
{
    // The pointer is a QPointer and is null if the container has already deleted the view; the
    // controller and configuration below are released in that case too.
    if (m_view) {
        if (auto *edit = qobject_cast<EditControllerView *>(m_view))
            edit->teardown();
        else if (auto *tree = qobject_cast<InteractiveTreeView *>(m_view))
            tree->teardown();
        else if (auto *map = qobject_cast<MapKitView *>(m_view))
            map->teardown();
        // Out of its container at once (the container then holds only what it shows); the
        // view itself goes once the events in flight for it are done.
        m_view->hide();
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
    m_view = nullptr;
    // Both deletions are deferred and run in the order they were posted, so the view goes first.
    // release() is needed because resetting the unique_ptr would delete the controller at once.
    if (m_editController) {
        // The view goes later; the controller must outlive it.
        m_editController.release()->deleteLater();
    }
    if (m_treeConfiguration) {
        m_treeConfiguration->returnConfiguration();
        m_treeConfiguration = nullptr;
    }
}

void MergeHostedView::showEditorForObject(BaseObject *object, QWidget *container)
{
    clear();
    if (!object || !container || object->isDeleted())
        return;
    m_editController = editControllerFor(object);
    if (!m_editController)
        return;
    m_editController->setControlSizeMode(2);
    auto *view = new EditControllerView(container->rect(), m_editController.get(), 0, container);
    view->setViewMightBeMovedAndVisibleRectMayChangeWithoutResizing(true);
    m_editController->setNewContentProviderWithRootObject(object, {}, false);
    new FillContainer(view, container);
    view->show();
    m_view = view;
}

// Called back by the tree when it wants its configuration. For another class name the answer is
// null.
BaseConfiguration *MergeHostedView::configurationForClass(const QString &className, BaseObject *object)
{
    if (className != InteractiveTreeViewConfiguration::ClassName)
        return nullptr;
    InteractiveTreeViewConfiguration::registerConfigurationClass();
    ManagedObjectContext *context = object->managedObjectContext();
    // A private copy: the hosted tree never changes the stored settings.
    BaseConfiguration *stored = ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
        className, context ? context->coreDataPackageController() : nullptr,
        ConfigurationController::KeptPerDatabaseStoreType, QString());
    if (!stored)
        return nullptr;
    BaseConfiguration *copy = stored->createCopyAndReturnNewConfigurationWithLocalStore();
    // The stored configuration is only needed as the source of the copy, so it is given back right
    // away. The copy stays in m_treeConfiguration until clear() or the next call returns it.
    stored->returnConfiguration();
    // A preview: no cards that offer to add relatives.
    if (copy)
        copy->setValue(InteractiveTreeViewConfiguration::ShowAddRelativeCardsKey, false);
    if (m_treeConfiguration)
        m_treeConfiguration->returnConfiguration();
    m_treeConfiguration = copy;
    return copy;
}

void MergeHostedView::showTreeForObject(BaseObject *object, QWidget *container)
{
    clear();
    if (!object || !container || object->isDeleted())
        return;
    // The tree needs a person as its root: a family is replaced by its representative person, and
    // a family without one shows no tree.
    BaseObject *root = object;
    if (object->isKindOfEntity(QStringLiteral("Family")))
        root = static_cast<Family *>(object)->representativePerson();
    if (!root)
        return;
    ManagedObjectContext *context = root->managedObjectContext();
    auto *tree = new InteractiveTreeView(
        container->rect(), context ? context->coreDataPackageController() : nullptr,
        ConfigurationController::KeptPerDatabaseStoreType, QString(), nullptr, QString(),
        [this, root](const QString &className) { return configurationForClass(className, root); }, container);
    // Without a package controller the tree cannot get the context from it, so it is given
    // directly.
    if (context && !context->coreDataPackageController())
        tree->setManagedObjectContext(context);
    // The trees beside a question show the relatives; nothing is changed through them while
    // the merge runs.
    tree->setIsInReadOnlyMode(true);
    // The flat viewer starts reduced to 0.7, the other viewers enlarged to 1.25.
    if (InteractiveTreeViewBaseViewer *viewer = tree->viewer())
        viewer->setZoom(qobject_cast<InteractiveTreeViewFlatViewer *>(viewer) ? 0.7f : 1.25f);
    tree->setRootObject(QVariant::fromValue(root));
    new FillContainer(tree, container);
    tree->show();
    m_view = tree;
}

void MergeHostedView::showMapForObject(BaseObject *object, QWidget *container)
{
    clear();
    if (!object || !container || object->isDeleted())
        return;
    // A map needs neither an edit controller nor a configuration, so the view is all that clear()
    // has to take down for it.
    auto *map = new MapKitView(container);
    map->setObjects({object});
    new FillContainer(map, container);
    map->show();
    m_view = map;
}
