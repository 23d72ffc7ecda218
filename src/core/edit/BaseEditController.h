#pragma once

#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditControllerDelegate.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "platform/DelegateList.h"

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class BaseEditControllerConfiguration;
class CoreDataPackageController;
class ManagedObjectContext;
class Notification;
class Question;

// The core of every editor: decides which cards, lists and header an object shows, keeps them
// current while the tree changes, runs edits as undo steps and asks the user only through its
// delegates. One subclass per kind of object.
class BaseEditController : public QObject
{
    Q_OBJECT
public:
    static inline const QString SizeModeDefaultsKey = QStringLiteral("editControllerSizeMode");
    static inline const QString ShouldTopOverlapDefaultsKey =
        QStringLiteral("BaseEditController_ShouldTopOverlapIfPossible");

    BaseEditController(ManagedObjectContext *context,
                       CoreDataPackageController *packageController = nullptr,
                       QObject *parent = nullptr);
    ~BaseEditController() override;

    virtual QString className() const = 0;

    void addDelegate(EditControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(EditControllerDelegate *delegate) { m_delegates.removeDelegate(delegate); }
    const DelegateList<EditControllerDelegate> &delegates() const { return m_delegates; }

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    // Null for editors that are not configurable.
    BaseEditControllerConfiguration *configuration();

    EditControllerContentProvider *currentContentProvider() const { return m_provider.get(); }

    // 0 regular, 1 small, 2 mini; follows the user default "editControllerSizeMode".
    int controlSizeMode() const { return m_controlSizeMode; }
    // An editor beside another view may follow a size preference of its own.
    void setControlSizeMode(int mode);
    double controlSizeModeScaling() const;

    bool isInEditingMode() const { return m_editingMode; }
    // A read-only database never enters editing mode (answers false then).
    bool setIsInEditingMode(bool editing);
    bool isReadOnly() const;

    // Answers whether a new provider was assigned: the same root again only applies the editing
    // mode. The rebuild completion runs once, after the provider is in place.
    bool setNewContentProviderWithRootObject(
        BaseObject *root, const QVariantMap &auxiliaryInformation = {},
        bool enterEditingMode = false, const std::function<void()> &rebuildCompletionHandler = {});
    // Asks the hosts to show another object's editor.
    void requestEditForObject(BaseObject *object, bool forceEnterEditingMode,
                              const QString &contentControllerClassName = {},
                              const QVariantMap &usageInformation = {});
    void commitAnyOutstandingEdits();
    // A click into the editor between its cards (while no control was being edited).
    virtual void didClickIntoEmptySpaceBetweenContentControlls() {}

    // Layout answers for a width.
    QStringList sectionIdentifiers() const;
    UserInterfaceLayoutStrategies
    layoutStrategiesForSectionIdentifier(const QString &identifier) const;
    std::vector<BaseEditContentController *>
    contentControllersForSectionIdentifier(const QString &identifier) const;
    virtual QMargins pageBackgroundMarginsForWidth(int width) const;
    virtual bool displayPageBackgroundBehindContentControllersForWidth(int width) const;
    virtual int topBarOverlapForWidthWithoutMovingPageBackground(int width) const;
    virtual int topBarOverlapForWidthMovingPageBackground(int width) const;

    // Runs change as one undo step named actionName and brings the provider up to date at once.
    // Refused (false) on a read-only database.
    bool performUndoableChange(const QString &actionName, const std::function<void()> &change);
    // Asks through the delegates; a question the user suppressed counts as OK at once. When no
    // delegate shows it, the completion is never called and nothing happens.
    void askQuestion(const Question &question, const std::function<void(int answer)> &completion);

    // Deleting after asking: the question names the objects (one by its description, several by
    // their count); after OK they go as one undo step and done runs. Nothing happens on a
    // read-only database, for no live object, or when the user cancels.
    struct DeletionTexts
    {
        QString question;      // "%1": the object's description, or the count
        QString informative;
        QString actionName;
        QString iconName;
        QString doNotAskIdentifier;
    };
    void deleteObjectsAfterAsking(const ObjectList &objects, const DeletionTexts &texts,
                                  const std::function<void()> &done = {});
    // Any object, with the general question.
    void deleteBaseObjectWithSecurityQuestion(BaseObject *object);

    // Calls request on the delegates until one takes it on.
    template <typename Fn> bool sendRequest(Fn &&request)
    {
        bool handled = false;
        m_delegates.forEach([&](EditControllerDelegate *d) {
            if (!handled)
                handled = request(d);
        });
        return handled;
    }

    // A form replaced while one of its controls may still be assigning its value (the change that
    // replaced it ran inside that assignment) stays alive until the event loop turns.
    void keepAliveUntilNextTurn(std::shared_ptr<void> object);

    // Brings every content controller whose objects changed up to date.
    void updateForChangedObjects(const QSet<BaseObject *> &changed,
                                 const QSet<BaseObject *> &deleted);

    virtual void teardown();

protected:
    // The content controllers of a root, in the order of the configuration; subclasses make one
    // for a class name (null for names they do not know).
    virtual BaseEditContentControllerPtr
    createContentControllerForClassName(const QString &className) = 0;
    // Used when the editor has no configuration.
    virtual QStringList defaultContentControllerClassNames() const { return {}; }
    virtual QString configurationClassName() const { return {}; }
    // Placeholder shown when there is no root object; the button (none when its text is empty or
    // the database is read-only) usually adds a first object.
    virtual void displayPlaceholderForMissingRoot();
    virtual QString placeholderTitle() const;
    virtual QString placeholderMessage() const { return {}; }
    virtual QString placeholderButtonText() const { return {}; }
    virtual std::function<void()> placeholderButtonAction() { return {}; }
    virtual QString placeholderIconName() const { return {}; }
    // The content controllers of a new root.
    virtual std::vector<BaseEditContentControllerPtr> makeContentControllers();
    // A new provider with a root is in place and built; its auxiliary information may ask for
    // more (an object to bring forward). Nothing by default.
    virtual void contentProviderWasAssigned() {}
    // The form of a new root shown below the navigation bar; none in the base.
    virtual FreeformControlsDescriptionPtr makeTopFreeformControlsDescription() { return nullptr; }
    // Brings the current provider's top form up to date after objects changed.
    virtual void updateTopFreeformControlsDescription(const QSet<BaseObject *> &changed)
    {
        Q_UNUSED(changed);
    }
    // Called when objects changed, before the content controllers are refreshed: an editor whose
    // set of cards follows the tree (one card per note) brings the set up to date here and
    // answers whether it changed.
    virtual bool updateContentControllerSet() { return false; }

private:
    void handleObjectsDidChange(const Notification &notification);
    void refreshAll(bool layoutChanged);
    void releaseConfiguration();

    ManagedObjectContext *m_context;
    CoreDataPackageController *m_packageController;
    DelegateList<EditControllerDelegate> m_delegates;
    std::unique_ptr<EditControllerContentProvider> m_provider;
    BaseEditControllerConfiguration *m_configuration = nullptr;
    bool m_configurationLookedUp = false;
    int m_controlSizeMode = 0;
    bool m_editingMode = false;
    bool m_tornDown = false;
    std::vector<std::shared_ptr<void>> m_keptAlive;
};

// An editor shown in a popover: it has a width of its own. Its cards may stand one for each of
// a list of objects (the notes or citations of the root), followed by the cards of its class
// names; that list is followed as the tree changes, keeping the cards of objects still there.
class BaseEditInPopoverController : public BaseEditController
{
    Q_OBJECT
public:
    using BaseEditController::BaseEditController;
    // For the database of the package controller.
    explicit BaseEditInPopoverController(CoreDataPackageController *packageController,
                                         QObject *parent = nullptr);
    virtual int preferredWidth() const { return 360; }
    // The object edited, or null.
    BaseObject *rootObject() const;

    // The object a card stands for, or null for the cards of class names.
    BaseObject *objectForContentController(const BaseEditContentController *controller) const;

protected:
    // The objects that get a card each, in order; none by default.
    virtual ObjectList objectsForContentControllers() const { return {}; }
    virtual BaseEditContentControllerPtr createContentControllerForObject(BaseObject *object)
    {
        Q_UNUSED(object)
        return nullptr;
    }
    std::vector<BaseEditContentControllerPtr> makeContentControllers() override;
    bool updateContentControllerSet() override;

private:
    BaseEditContentControllerPtr makeObjectContentController(BaseObject *object);

    QHash<const BaseEditContentController *, BaseObject *> m_objectOfController;
};
