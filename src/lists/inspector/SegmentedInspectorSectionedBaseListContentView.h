#pragma once

#include "SegmentedInspectorContentView.h"

#include "core/lists/SectionedListObjectAttributeInformation.h"
#include "core/model/Predicate.h"
#include "lists/core/SectionedListViewDelegateProtocol.h"

#include <memory>
#include <vector>

class ManagedObjectContext;
class QAction;
class SectionedListScopeSelectionView;
class SectionedListSortAndSectioningView;
class SectionedListController;
class SectionedListView;

// An inspector page listing the objects of one entity in a sectioned list, with an optional
// scope bar, a search bar and a sorting bar above it. It passes the host's rules to the list and
// the list's selections, double clicks, drops and deletion requests to the inspector; entity
// pages add their context menus. The list and bars are built the first time the page is shown.
class SegmentedInspectorSectionedBaseListContentView : public SegmentedInspectorContentView,
                                                       public SectionedListViewDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString WithScopeSelectionSuffix = QStringLiteral("_WithScopeSelection");

    SegmentedInspectorSectionedBaseListContentView(const QRect &frame,
                                                   SegmentedInspectorView *inspector,
                                                   bool withScopeSelection,
                                                   bool showEditScopesMenuEntry,
                                                   bool showFamilySearchInformation,
                                                   ManagedObjectContext *managedObjectContext,
                                                   QWidget *parent = nullptr);
    ~SegmentedInspectorSectionedBaseListContentView() override;

    virtual QString entityName() const { return {}; }
    QString identifier() const override;
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    SectionedListView *sectionedListView() const { return m_listView.get(); }
    SectionedListScopeSelectionView *scopeSelectionView() const;
    SectionedListSortAndSectioningView *sortAndGroupView() const;

    bool withScopeSelection() const { return m_withScopeSelection; }
    bool showEditScopesMenuEntry() const { return m_showEditScopesMenuEntry; }
    bool showFamilySearchInformation() const { return m_showFamilySearchInformation; }
    bool showContextMenu() const { return m_showContextMenu; }
    void setShowContextMenu(bool on) { m_showContextMenu = on; }
    bool shouldMakeSearchFieldFirstResponder() const { return m_makeSearchFieldFirstResponder; }
    void setShouldMakeSearchFieldFirstResponder(bool on) { m_makeSearchFieldFirstResponder = on; }
    bool allowsDragAndDrop() const { return m_allowsDragAndDrop; }
    void setAllowsDragAndDrop(bool on) { m_allowsDragAndDrop = on; }
    bool listInObjectMode() const { return m_listInObjectMode; }
    void setListInObjectMode(bool on) { m_listInObjectMode = on; }
    bool preventEmptySelection() const { return m_preventEmptySelection; }
    void setPreventEmptySelection(bool on) { m_preventEmptySelection = on; }
    bool selectAnyScopeInitially() const { return m_selectAnyScopeInitially; }
    void setSelectAnyScopeInitially(bool on) { m_selectAnyScopeInitially = on; }
    const std::vector<Predicate> &additionalFetchPredicates() const { return m_fetchPredicates; }
    void setAdditionalFetchPredicates(const std::vector<Predicate> &predicates);
    const std::vector<Predicate> &additionalFilterPredicates() const { return m_filterPredicates; }
    void setAdditionalFilterPredicates(const std::vector<Predicate> &predicates);
    QString customNoObjectsInformativeString() const { return m_customNoObjectsText; }
    void setCustomNoObjectsInformativeString(const QString &text) { m_customNoObjectsText = text; }

    void selectObjects(const ObjectList &objects) override;
    ObjectList selectedObjects() const override;
    ObjectList objects() const;
    void setObjects(const ObjectList &objects);
    ObjectList allObjectsInList() const;
    void deleteSelectedObjects(const ObjectList &objects);

    void addSubviews() override;
    void layoutSubViewsInRect(const QRect &rect) override;
    void teardown() override;

    // List delegate
    void sectionedListViewDidSelectObjects(SectionedListView *view, const ObjectList &objects) override;
    bool implementsDidDoubleClickObject() const override { return true; }
    void sectionedListViewDidDoubleClickObject(SectionedListView *view, BaseObject *object) override;
    bool implementsDeleteObjects() const override { return true; }
    void sectionedListViewDeleteObjects(SectionedListView *view, const ObjectList &objects) override;
    bool sectionedListViewIsAllowedToDeleteObject(SectionedListView *view, BaseObject *object) override;
    QString noObjectsInformativeString(SectionedListView *view) override;
    void droppedObjectsOnSectionedListView(const ObjectList &objects, SectionedListView *view) override;
    QMenu *sectionedListViewMenuForSelectedObjects(SectionedListView *view,
                                                   const ObjectList &objects) override;

    // The context menu for the selection (owned by the caller), or null for none.
    virtual QMenu *contextMenuForSelectedObjects(const ObjectList &objects)
    {
        Q_UNUSED(objects)
        return nullptr;
    }

    // Menu parts shared by the entity pages.
    static void toggleBookmarked(const ObjectList &objects, bool bookmark);
    static void togglePrivate(const ObjectList &objects, bool makePrivate);
    void setStartPerson(BaseObject *person);
    void editLabels();
    void searchForDuplicates(const QString &entityName, const ObjectList &objects);

protected:
    // What the list is built with: its sectionings (empty: the entity's defaults).
    virtual QList<SectionedListObjectAttributeInformation> listObjectAttributeInformations() const
    {
        return {};
    }
    // Bars of a subclass, added below the sorting bar.
    virtual void addAdditionalTopViews(SectionedListController *controller) { Q_UNUSED(controller) }
    // The persons page's menu: bookmark, start person, private, labels, duplicates, delete.
    QMenu *personContextMenu(const ObjectList &objects);
    QAction *addBookmarkItem(QMenu *menu, const ObjectList &objects);
    QAction *addPrivateItem(QMenu *menu, const ObjectList &objects);
    QAction *addLabelItem(QMenu *menu, const ObjectList &objects);
    QAction *addDuplicatesItem(QMenu *menu, const char *titleKey, const QString &entityName,
                               const ObjectList &objects);
    QAction *addDeleteItem(QMenu *menu, const char *titleKey, const ObjectList &objects);
    // A separator and the delete item, when the list allows deletion.
    void addSeparatedDeleteItem(QMenu *menu, const char *titleKey, const ObjectList &objects);
    // Bookmark (when asked), private, labels, duplicates and delete items.
    QMenu *entityContextMenu(const ObjectList &objects, bool withBookmark,
                             const char *duplicatesKey, const QString &entityName,
                             const char *deleteKey);
    bool listAllowsDeletion() const;
    static QString sectionedListText(const char *key);

private:
    ManagedObjectContext *m_context = nullptr;
    std::unique_ptr<SectionedListView> m_listView;
    QPointer<SectionedListScopeSelectionView> m_scopeSelectionView;
    QPointer<SectionedListSortAndSectioningView> m_sortAndGroupView;
    bool m_withScopeSelection = false;
    bool m_showEditScopesMenuEntry = false;
    bool m_showFamilySearchInformation = false;
    bool m_showContextMenu = true;
    bool m_makeSearchFieldFirstResponder = false;
    bool m_allowsDragAndDrop = false;
    bool m_listInObjectMode = false;
    bool m_selectAnyScopeInitially = false;
    bool m_preventEmptySelection = false;
    std::vector<Predicate> m_fetchPredicates;
    std::vector<Predicate> m_filterPredicates;
    QString m_customNoObjectsText;
    bool m_tornDown = false;
};
