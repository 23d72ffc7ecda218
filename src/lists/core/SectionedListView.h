/*
 * Connects three collaborators around one widget: a list controller, a table with its connector,
 * and a host. The connector asks for cells and row heights, the controller asks what it may do and
 * reports selection, drops and changes, and the table hands over keys and requests for the
 * contextual menu. Behaviour flags are kept in the widget itself, while objects, predicates and
 * sections have accessors here but no field. The host is reached through a plain pointer that
 * starts out null.
 */
#pragma once

#include "SectionedListBaseCellView.h"
#include "SectionedListTableViewConnectorDelegateProtocol.h"

#include "controls/AquaSelectionViewSupport.h"
#include "core/lists/SectionedListControllerDelegateProtocol.h"
#include "core/lists/SectionedListControllerSelectionDelegateProtocol.h"
#include "core/lists/SectionedListObjectAttributeInformation.h"
#include "core/model/Predicate.h"

#include <QHash>
#include <QWidget>

#include <memory>
#include <vector>

// Forward declarations are enough for the pointers below, but a unique_ptr needs the full type to
// delete it. The constructor and destructor therefore have to be defined where the controller, the
// connector and the section cell are complete types.
class AquaSelectionContextualTableView;
class ManagedObjectContext;
class SectionedListController;
class SectionedListSectionCellView;
class SectionedListTableViewConnector;
class SectionedListViewDelegateProtocol;

// The single-column object list: the objects of one entity, optionally under section headers,
// one painted row per object whose cell class depends on the entity. It owns its list
// controller, table and connector, answers the controller's delegate interfaces from its flags
// and passes the user's actions to its host.
class SectionedListView : public QWidget,
                          public SectionedListTableViewConnectorDelegateProtocol,
                          public SectionedListControllerDelegateProtocol,
                          public SectionedListControllerSelectionDelegateProtocol,
                          public AquaSelectionKeyboardDelegate,
                          public AquaSelectionContextualMenuDelegate
{
    Q_OBJECT
public:
    // Null for an entity without a cell class.
    static std::unique_ptr<SectionedListView>
    create(const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations,
           const QString &entityName, bool inObjectMode, ManagedObjectContext *managedObjectContext,
           QWidget *parent = nullptr);
    // Null for a null cell class.
    static std::unique_ptr<SectionedListView>
    create(const QList<SectionedListObjectAttributeInformation> &objectAttributeInformations,
           const QString &entityName, bool inObjectMode,
           const SectionedListCellViewClass &sectionedListCellViewClass,
           ManagedObjectContext *managedObjectContext, QWidget *parent = nullptr);
    // Static, so the cell class of an entity can be looked up before a list exists. The second
    // create overload takes such a value directly.
    static SectionedListCellViewClass sectionedListCellViewClassForEntityName(const QString &name);

    ~SectionedListView() override;
    // An owner can call this ahead of destruction, for instance before a deleteLater that takes
    // effect only once the event loop runs again.
    void teardown();

    // Lends the pointer while the view keeps ownership: do not delete it or hold it longer than
    // the view. The same goes for tableViewConnector.
    SectionedListController *sectionedListController() const { return m_controller.get(); }
    AquaSelectionContextualTableView *tableView() const { return m_tableView; }
    SectionedListTableViewConnector *tableViewConnector() const { return m_connector.get(); }
    const SectionedListCellViewClass &sectionedListCellViewClass() const { return m_cellClass; }
    SectionedListViewDelegateProtocol *sectionedListViewDelegate() const { return m_delegate; }
    // Stores the pointer without taking ownership and without reloading anything. A host that is
    // destroyed before the list has to pass null first, or the pointer would dangle.
    void setSectionedListViewDelegate(SectionedListViewDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }

    // The inline flag setters in this group only store their value. They neither reload the table
    // nor touch the current selection, so turning a flag off does not undo what is already
    // selected.
    bool allowsEmptySelection() const { return m_allowsEmptySelection; }
    void setAllowsEmptySelection(bool on) { m_allowsEmptySelection = on; }
    bool allowsSectionSelection() const { return m_allowsSectionSelection; }
    void setAllowsSectionSelection(bool on) { m_allowsSectionSelection = on; }
    // Independent of allowsEmptySelection: setting one leaves the other as it is, both start
    // false, and the controller asks about each through its own delegate method.
    bool preventEmptySelection() const { return m_preventEmptySelection; }
    void setPreventEmptySelection(bool on) { m_preventEmptySelection = on; }
    // This flag is the list's part of the permission. The host protocol has its own
    // implementsDeleteObjects and a question per object, and both answer false until a host
    // overrides them.
    bool allowsDeletion() const { return m_allowsDeletion; }
    void setAllowsDeletion(bool on) { m_allowsDeletion = on; }
    bool allowsDragAndDrop() const { return m_allowsDragAndDrop; }
    void setAllowsDragAndDrop(bool on);
    bool showFamilySearchInformation() const { return m_showFamilySearchInformation; }
    void setShowFamilySearchInformation(bool on);
    bool runInReadOnlyMode() const { return m_runInReadOnlyMode; }
    void setRunInReadOnlyMode(bool on) { m_runInReadOnlyMode = on; }

    // From here to setEmptyListInformativeString no value has a field in this class, so the state
    // lives in another object and a setter here changes that object.
    bool shouldUseSections() const;
    void setShouldUseSections(bool on);
    bool allowsMultipleSelection() const;
    void setAllowsMultipleSelection(bool on);
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);
    ObjectList objects() const;
    void setObjects(const ObjectList &objects);
    ObjectList allObjectsInList() const;
    // Returned by reference, as are the filter predicates and the current attribute information.
    // Take a copy if the old value must survive a later call of the setter.
    const std::vector<Predicate> &additionalFetchPredicates() const;
    void setAdditionalFetchPredicates(const std::vector<Predicate> &predicates);
    const std::vector<Predicate> &additionalFilterPredicates() const;
    void setAdditionalFilterPredicates(const std::vector<Predicate> &predicates);
    const SectionedListObjectAttributeInformation &currentObjectAttributeInformation() const;
    void setCurrentObjectAttributeInformation(const SectionedListObjectAttributeInformation &info);
    void setEmptyListInformativeString(const QString &text);
    QList<SectionedListRowItem> objectsSelectedInTableView() const;
    // Reloads every row (as after an appearance change) and shows the selection again.
    void reloadTable();

    // Every object row but the last draws the separator line below it.
    bool rowDrawsSeparator(int row) const;

    // The user's actions, also reachable for tests.
    void selectObjectAfterDoubleClick(int clickedRow);

    // Connector delegate
    SectionedListBaseCellView *
    sectionTableCellViewForSection(QTableView *tableView, SectionedListSection *section) override;
    // The returned pointer is borrowed. The view keeps its cells in unique_ptr members, so the
    // caller must not delete what it gets.
    SectionedListBaseCellView *tableCellViewForObject(QTableView *tableView,
                                                      BaseObject *object) override;
    // Neither height question carries a section or an object, so the answer cannot depend on the
    // content of a particular row.
    int heightOfSectionRow() override;
    int heightOfRow() override;

    // Controller delegates
    bool sectionedListControllerAllowsDeletion(SectionedListController *controller) override;
    bool sectionedListControllerIsAllowedToDeleteObject(SectionedListController *controller,
                                                        BaseObject *object) override;
    bool
    sectionedListControllerShouldAllowDragAndDrop(SectionedListController *controller) override;
    void
    droppedObjectsOnListFromSectionedListController(const ObjectList &objects,
                                                    SectionedListController *controller) override;
    void sectionedListControllerChangedObjects(SectionedListController *controller) override;
    QStringList
    sectionedListControllerRequestsSectionKeysForObject(SectionedListController *controller,
                                                        BaseObject *object) override;
    QString
    sectionedListControllerRequestsSectionNameForSectionKey(SectionedListController *controller,
                                                            const QString &sectionKey) override;
    bool sectionedListControllerRequestsSectionHighlightedForSectionKey(
        SectionedListController *controller, const QString &sectionKey) override;
    bool
    sectionedListControllerShouldAllowEmptySelection(SectionedListController *controller) override;
    bool
    sectionedListControllerShouldAllowMultiSelection(SectionedListController *controller) override;
    bool sectionedListControllerShouldAllowSectionSelection(
        SectionedListController *controller) override;
    bool sectionedListControllerShouldPreventEmptySelection(
        SectionedListController *controller) override;
    void sectionedListControllerDidSelectObjects(SectionedListController *controller,
                                                 const ObjectList &objects) override;
    QString noObjectsInformativeString(SectionedListController *controller) override;
    void
    sectionedListControllerChangeEmptyListInformativeStringTo(SectionedListController *controller,
                                                              const QString &text) override;

    // Table keyboard and menu delegate
    bool implementsDeleteAction() const override { return true; }
    // implementsDeleteAction answers true whatever m_allowsDeletion holds, so the table can call
    // this while deletion is switched off, and a refusal has to come from here.
    bool aquaSelectionContextualTableViewPerformDeleteAction(QAbstractItemView *view) override;
    bool keyPressed(const QString &characters, QAbstractItemView *view) override;
    // The optional keeps "no list" apart from "an empty list", so an override must not swap one
    // for the other.
    std::optional<QVariantList> selectedObjectsForContextualMenu() override;
    // Objects arrive wrapped in variants, whereas the host's menu hook takes an ObjectList, so
    // they have to be unwrapped in between.
    QMenu *menuForSelectedObjects(const QVariantList &objects) override;

protected:
    // Outside callers go through create, which can refuse with null where a constructor cannot.
    // With a parent given, Qt deletes the view as a child, so the holder of the unique_ptr has to
    // release it before the parent is destroyed.
    SectionedListView(const QList<SectionedListObjectAttributeInformation> &informations,
                      const QString &entityName, bool inObjectMode,
                      const SectionedListCellViewClass &cellClass, ManagedObjectContext *context,
                      QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class ItemDelegate;

    SectionedListCellViewClass m_cellClass;
    // Members are destroyed in reverse order: the cells first, then the connector, then the
    // controller. Child widgets go later still, in the QWidget destructor, so a table still
    // parented to this view outlives them unless it is deleted earlier.
    std::unique_ptr<SectionedListController> m_controller;
    AquaSelectionContextualTableView *m_tableView = nullptr;
    std::unique_ptr<SectionedListTableViewConnector> m_connector;
    // There is one cell for objects and one for sections, not one per row, so a cell cannot hold
    // the state of several rows at once.
    std::unique_ptr<SectionedListBaseCellView> m_objectCell;
    std::unique_ptr<SectionedListSectionCellView> m_sectionCell;
    SectionedListViewDelegateProtocol *m_delegate = nullptr;
    bool m_userDefaultObserversAdded = false;
    bool m_allowsEmptySelection = false;
    bool m_allowsSectionSelection = false;
    bool m_preventEmptySelection = false;
    bool m_allowsDeletion = false;
    bool m_allowsDragAndDrop = false;
    bool m_showFamilySearchInformation = false;
    bool m_runInReadOnlyMode = false;
    bool m_tornDown = false;
};
