#pragma once

#include "SegmentedInspectorSectionedBaseListContentView.h"

#include "core/lists/PersonRelativesListController.h"

class Person;
class SectionedListRelativesOptionsView;

// The relatives of a root person, grouped by relationship, following the person the host
// selects: a person outside the relatives becomes the new root unless the root is locked. The
// root is kept with the host ("rootPerson"), so a pane revisited from its history shows the
// same relatives. While the relatives or the list reload, selections and root changes wait and
// reach the host when both are idle, only the latest of each.
class SegmentedInspectorPersonRelativesContentView : public SegmentedInspectorSectionedBaseListContentView,
                                                     public PersonRelativesListControllerDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString RootPersonKey = QStringLiteral("rootPerson");

    SegmentedInspectorPersonRelativesContentView(const QRect &frame, SegmentedInspectorView *inspector,
                                                 bool withScopeSelection, bool showEditScopesMenuEntry,
                                                 bool showFamilySearchInformation,
                                                 ManagedObjectContext *managedObjectContext,
                                                 QWidget *parent = nullptr);
    ~SegmentedInspectorPersonRelativesContentView() override;

    QString entityName() const override { return QStringLiteral("Person"); }
    QString title() const override;
    QImage icon() const override;
    PersonRelativesListController *personRelativesListController() const { return m_controller.get(); }
    SectionedListRelativesOptionsView *relativesOptionsView() const;

    void setRootObject(BaseObject *object) override;
    BaseObject *rootObject() const override;
    void selectObjects(const ObjectList &objects) override;
    void willAppear() override;
    void teardown() override;

    bool mayPropagateInformation() const { return !m_listIsQuerying && !m_controllerIsQuerying; }

    // List delegate
    void sectionedListViewChangedObjects(SectionedListView *view) override;
    void sectionedListViewDidSelectObjects(SectionedListView *view, const ObjectList &objects) override;
    QStringList sectionedListViewRequestsSectionKeysForObject(SectionedListView *view, BaseObject *object) override;
    QString sectionedListViewRequestsSectionNameForSectionKey(SectionedListView *view, const QString &key) override;
    bool sectionedListViewRequestsSectionHighlightedForSectionKey(SectionedListView *view, const QString &key) override;
    QMenu *contextMenuForSelectedObjects(const ObjectList &objects) override;

    // Relatives controller delegate
    void handleChangedRelatives(const ObjectList &relatives, Person *personToSelect,
                                PersonRelativesListController *controller) override;
    Person *personToUseAsRootPersonForPersonRelativesListController(PersonRelativesListController *) override;
    void rootPersonLockedChangedForPersonRelativesListController(PersonRelativesListController *) override;
    void rootPersonDidChangeForPersonRelativesListController(PersonRelativesListController *,
                                                             Person *previousRootPerson) override;

protected:
    QList<SectionedListObjectAttributeInformation> listObjectAttributeInformations() const override;
    void addAdditionalTopViews(SectionedListController *controller) override;

private:
    void setControllerIsQuerying(bool on);
    void setListIsQuerying(bool on);
    void propagateIfPossible();
    Person *rememberedRootPerson() const;
    static Person *usablePerson(BaseObject *object);

    std::unique_ptr<PersonRelativesListController> m_controller;
    QPointer<SectionedListRelativesOptionsView> m_optionsView;
    ObjectList m_objectsToTryToSelectAfterReload;
    std::optional<ObjectList> m_selectionToPropagate;
    Person *m_rootToPropagate = nullptr;
    bool m_controllerIsQuerying = false;
    bool m_listIsQuerying = false;
    bool m_tornDown = false;
};
