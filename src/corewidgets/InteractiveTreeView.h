#pragma once

#include "core/configuration/ConfigurationDelegate.h"
#include "core/trees/InteractiveTreeViewActionsHost.h"
#include "corewidgets/InteractiveTreeViewBaseViewer.h"

#include "platform/Observable.h"

#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class BaseConfiguration;
class CoreDataPackageController;
class InteractiveTreeViewBaseBuilder;
class InteractiveTreeViewBaseInfo;
class InteractiveTreeViewConfiguration;
class InteractiveTreeViewDelegate;
class InteractiveTreeViewFamilySearchRelatives;
class InteractiveTreeViewInfoActions;
class InteractiveTreeViewInfoContainer;
class ManagedObjectContext;

// A live diagram of the family tree around one root object (a Person, a Family, or a string
// holding a FamilySearch person identifier). The view keeps the root, the builder that turns
// it into infos, the selection and the viewer that draws them; it rebuilds when the root, the
// builder, the options or the database change, and asks its delegate whenever a decision
// needs the user interface. selectedInfos and selectedObjects are observable (Observable keys
// "selectedInfos" and "selectedObjects").
class InteractiveTreeView : public QWidget,
                            public InteractiveTreeViewActionsHost,
                            public ConfigurationDelegate
{
    Q_OBJECT
public:
    static inline const QString FlatViewerClassName = QStringLiteral("InteractiveTreeViewFlatViewer");
    static inline const QString ThreeDViewerClassName = QStringLiteral("InteractiveTreeView3DViewer");
    static inline const QString SelectedInfosKey = QStringLiteral("selectedInfos");
    static inline const QString SelectedObjectsKey = QStringLiteral("selectedObjects");

    // Answers the configuration object of a class for the view, or null to let the view take
    // it from the configuration controller.
    using RequestConfigurationCallback = std::function<BaseConfiguration *(const QString &className)>;

    InteractiveTreeView(const QRect &frame, CoreDataPackageController *coreDataPackageController,
                        int configurationStore, const QString &configurationUsageIdentifier,
                        InteractiveTreeViewDelegate *delegate, const QString &builderClassName,
                        RequestConfigurationCallback requestConfigurationCallback = {},
                        QWidget *parent = nullptr);
    ~InteractiveTreeView() override;
    void teardown();

    // Viewer classes.
    static QStringList availableViewerClasses();
    static QString localizedNameForViewerClass(const QString &viewerClassName);
    static QImage platformPreviewImageForViewerClass(const QString &viewerClassName, bool selected);

    CoreDataPackageController *coreDataPackageController() const { return m_packageController; }
    ManagedObjectContext *context() const { return m_context; }
    // For a view made without a package controller: the context it shows.
    void setManagedObjectContext(ManagedObjectContext *context);
    InteractiveTreeViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(InteractiveTreeViewDelegate *delegate) { m_delegate = delegate; }

    QVariant rootObject() const { return m_rootObject; }
    // Builds the tree around the new root at once (nothing happens for the same root).
    void setRootObject(const QVariant &rootObject);
    InteractiveTreeViewBaseInfo *rootObjectInfo() const;

    QString builderClassName() const;
    // A name outside the builder table gives the family-tree builder.
    void setBuilderClassName(const QString &builderClassName);
    InteractiveTreeViewBaseBuilder *builder() const { return m_builder.get(); }
    InteractiveTreeViewConfiguration *configuration() const { return m_configuration; }
    InteractiveTreeViewBaseViewer *viewer() const { return m_viewer; }
    InteractiveTreeViewInfoContainer *infoContainer() const { return m_container.get(); }

    QList<InteractiveTreeViewBaseInfo *> selectedInfos() const;
    void setSelectedInfos(const QList<InteractiveTreeViewBaseInfo *> &infos);
    QVariantList selectedObjects() const { return m_selectedObjects; }
    void setSelectedObjects(const QVariantList &objects);
    bool isInfoSelected(const InteractiveTreeViewBaseInfo *info) const;
    Observable &observable() { return m_observable; }

    QMargins edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMargins &insets);
    bool isInReadOnlyMode() const;
    void setIsInReadOnlyMode(bool readOnly);

    // Builds now instead of on the next turn of the event loop.
    void rebuildNow();
    bool hasPendingRebuild() const { return m_rebuildScheduled; }
    // Moves the selection along the relations: Qt::Key_Up to a parent, Key_Down to a child,
    // Key_Left and Key_Right to the next card in the row.
    bool moveSelection(int key);
    // The first person of an empty database, made the start person and the root.
    Person *createFirstPerson();

    // Calls of the viewer.
    void viewerDidChangeCamera();
    void viewerDidChangeObjectsNearTopBorderFactor();

    // InteractiveTreeViewActionsHost
    ManagedObjectContext *actionsManagedObjectContext() const override { return m_context; }
    bool actionsAreInReadOnlyMode() const override { return isInReadOnlyMode(); }
    bool actionsShowFamilySearchEntries() const override;
    void actionsRequestExistingPerson(const InteractiveTreeViewBaseInfo *info,
                                      std::function<void(Person *)> completion) override;
    void actionsRequestExistingFamily(const InteractiveTreeViewBaseInfo *info,
                                      std::function<void(Family *)> completion) override;
    void actionsRequestEditMode(BaseObject *object) override;
    void actionsRequestDeletion(BaseObject *object) override;
    void actionsRequestAssociates(BaseObject *object) override;
    bool actionsShowAssociates() const override;
    void actionsRequestExitAssociates(BaseObject *object) override;
    void actionsRequestFocus(const InteractiveTreeViewBaseInfo *info) override;
    void actionsRequestFamilySearchInformation(const QString &familySearchID, Person *localPerson) override;
    void actionsRequestFamilySearchMatches(Person *localPerson) override;
    void actionsRequestFamilySearchUpload(Person *localPerson) override;
    void actionsDidCreateObject(BaseObject *object) override;

    // ConfigurationDelegate
    void didChangeValueForPropertyName(const QString &propertyName, const QVariant &fromValue,
                                       const QVariant &toValue,
                                       BaseConfiguration *configuration) override;
    using ConfigurationDelegate::didChangeValueForPropertyName;

    // Deletes at once, as one undo step (after the user agreed).
    void deleteObjectNow(BaseObject *object);

Q_SIGNALS:
    void selectionChanged();
    void didRebuild(bool rootObjectHasChanged);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void assignViewer(const QString &viewerClassName);
    void scheduleRebuild();
    void rebuild();
    void contextDidChange(const QVariantMap &userInfo);
    void updateSelectedInfosFromObjects();
    void announceSelectionChange(bool tellDelegate);
    bool rootIsUsable() const;
    void updatePlaceholder();
    InteractiveTreeViewBaseInfo *infoInDirection(const InteractiveTreeViewBaseInfo *from, int key) const;

    CoreDataPackageController *m_packageController = nullptr;
    ManagedObjectContext *m_context = nullptr;
    InteractiveTreeViewDelegate *m_delegate = nullptr;
    InteractiveTreeViewConfiguration *m_configuration = nullptr;
    bool m_configurationFromCallback = false;
    std::unique_ptr<InteractiveTreeViewBaseBuilder> m_builder;
    std::unique_ptr<InteractiveTreeViewInfoContainer> m_container;
    InteractiveTreeViewInfoActions *m_actions = nullptr;
    // FamilySearch persons beside the linked ones, read while the database is signed in.
    InteractiveTreeViewFamilySearchRelatives *m_familySearchRelatives = nullptr;
    QPointer<InteractiveTreeViewBaseViewer> m_viewer;
    QVariant m_rootObject;
    QVariant m_builtRootObject;
    std::vector<InteractiveTreeViewBaseInfo *> m_selectedInfos;
    QVariantList m_selectedObjects;
    Observable m_observable;
    QMargins m_edgeInsets;
    bool m_readOnly = false;
    bool m_rebuildScheduled = false;
    bool m_placeholderShown = false;
    bool m_tornDown = false;
    int m_rebuildGeneration = 0;
};
