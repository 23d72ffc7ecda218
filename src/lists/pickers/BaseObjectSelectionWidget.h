#pragma once

#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"
#include "panes/BaseFloatingWidget.h"

#include "core/model/BaseObject.h"
#include "core/model/Predicate.h"

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <vector>

class ManagedObjectContext;
class SegmentedInspectorContentView;
class SegmentedInspectorView;

// What the object pickers share: a popover whose content is an area and a confirm button; at
// every opening the area gets a segmented inspector with the picker's pages, the picker being
// its selection delegate and preference store. Exclusions and restrictions become predicates
// of the pages (fetch or filter predicates, as each picker says). A double click or the button
// commits; results are read in the commit action or callback, while the inspector exists.
class BaseObjectSelectionWidget : public BaseFloatingWidget,
                                  public SegmentedInspectorViewSelectionDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QSize DefaultContentSize{320, 460};
    using SelectionAction = std::function<void(BaseObjectSelectionWidget *widget)>;

    explicit BaseObjectSelectionWidget(ManagedObjectContext *context, QObject *parent = nullptr);
    ~BaseObjectSelectionWidget() override;

    ManagedObjectContext *managedObjectContext() const { return m_context; }
    SegmentedInspectorView *segmentedInspectorView() const;
    QWidget *segmentedInspectorContentView() const { return m_contentArea; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    ObjectList selectedObjects() const;
    void setSelectedObjects(const ObjectList &objects);

    QString confirmButtonTitle() const { return m_confirmTitle; }
    // Retitles the button at once when it exists (an empty title keeps the button's own).
    void setConfirmButtonTitle(const QString &title);
    bool allowsMultiselect() const { return m_allowsMultiselect; }
    void setAllowsMultiselect(bool on) { m_allowsMultiselect = on; }
    bool initiallySelectAny() const { return m_initiallySelectAny; }
    void setInitiallySelectAny(bool on) { m_initiallySelectAny = on; }
    BaseObject *objectToSelectFirst() const { return m_objectToSelectFirst; }
    void setObjectToSelectFirst(BaseObject *object) { m_objectToSelectFirst = object; }
    // Called with the picker after every selection change.
    void setDidChangeSelectionAction(SelectionAction action)
    {
        m_didChangeSelectionAction = std::move(action);
    }

    // Never listed; an empty list clears the exclusion.
    const ObjectList &excludedObjects() const { return m_excluded; }
    void setExcludedObjects(const ObjectList &objects);
    // When not empty, only these are listed.
    const ObjectList &objectsToDisplay() const { return m_objectsToDisplay; }
    void setObjectsToDisplay(const ObjectList &objects);
    // Entities never listed (filter predicates).
    const QStringList &entityNamesToExclude() const { return m_entityNamesToExclude; }
    void setEntityNamesToExclude(const QStringList &names);
    // Whether exclusions act on the list's filter instead of its fetch.
    void setExclusionsAsFilterPredicates(bool on) { m_exclusionsFilter = on; }

    void updateAdditionalFetchPredicates();
    // The predicates the pages get (for tests and callers that want to know).
    std::vector<Predicate> fetchPredicates() const;
    std::vector<Predicate> filterPredicates() const;

    // Whether an object can still be selected (not deleted, in a context).
    static bool isUsable(const BaseObject *object);
    // Objects from a non-empty list in a context, or null: the factories' check.
    static ManagedObjectContext *contextOfObjects(const ObjectList &objects);

    QString nibName() const override;
    void teardown() override;

    // Inspector delegate
    std::optional<bool>
    segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *inspector) override;
    bool
    segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *inspector) override;
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                const ObjectList &objects) override;
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector,
                                                    BaseObject *object) override;
    std::optional<ObjectList>
    objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *inspector) override;
    bool implementsDeleteSelectedObjects() const override { return true; }
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *,
                                                     const ObjectList &) override
    {
    }

    // The nib's views: an area for the inspector and the confirm button.
    void setNibOutlets(QWidget *contentArea, QPushButton *confirmButton);
    // On the picker's commit, the first chosen object goes to report while receiver lives.
    static void
    reportFirstSelectedObjectOnCommit(const std::shared_ptr<BaseObjectSelectionWidget> &picker,
                                      QObject *receiver, std::function<void(BaseObject *)> report);
    // Registers the code-built nib of a picker class.
    static void registerNib(const QString &className);

protected:
    // The pages of this picker, made at every opening.
    virtual QList<SegmentedInspectorContentView *> makePages(const QRect &frame,
                                                             SegmentedInspectorView *inspector) = 0;
    // The objects to select first, or nullopt when the picker selects nothing itself.
    virtual std::optional<ObjectList> initialObjects() const;
    // Whether the initial selection is applied at opening (else only when a page asks).
    virtual bool appliesInitialSelectionAtOpening() const { return m_initiallySelectAny; }
    // The first usable object of the list, or of the entity.
    ObjectList firstUsable(std::initializer_list<BaseObject *> candidates,
                           const QString &entityName) const;

    void widgetDidOpen() override;
    void widgetDidClose() override;

private:
    void updateConfirmButton();

    ManagedObjectContext *m_context = nullptr;
    QPointer<QWidget> m_contentArea;
    QPointer<QPushButton> m_confirmButton;
    QPointer<SegmentedInspectorView> m_inspector;
    QString m_confirmTitle;
    bool m_allowsMultiselect = false;
    bool m_initiallySelectAny = false;
    BaseObject *m_objectToSelectFirst = nullptr;
    ObjectList m_excluded;
    ObjectList m_objectsToDisplay;
    QStringList m_entityNamesToExclude;
    bool m_exclusionsFilter = false;
    SelectionAction m_didChangeSelectionAction;
    bool m_tornDown = false;
};
