#pragma once

#include "PersonGroupSelectionHeaderView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/BaseSheet.h"

#include "PersonRelativesSelectionView.h"

#include "core/lists/PersonGroupSelectionController.h"
#include "lists/inspector/SegmentedInspectorViewSelectionDelegateProtocol.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class BaseFloatingWidget;
class ManagedObjectContext;
class Person;
class PersonGroupSelectionHeaderView;
class PersonGroupSelectionView;
class QPushButton;
class SegmentedInspectorView;

class PersonGroupSelectionViewDelegateProtocol
{
public:
    virtual ~PersonGroupSelectionViewDelegateProtocol() = default;
    virtual void selectionChanged(PersonGroupSelectionView *view) = 0;
};

// The two-list chooser of persons: the available persons on the left, the chosen ones on the
// right, each with a header and count, and a column of buttons between them that move the
// selection, all listed persons, or the ancestors or descendants of one person (through the
// relatives sheet). Double clicks in the left list, drags between the lists and the delete key
// in the right list move persons too. The core's selection controller keeps both collections.
class PersonGroupSelectionView : public QWidget,
                                 public PersonGroupSelectionControllerDelegateProtocol,
                                 public SegmentedInspectorViewSelectionDelegateProtocol,
                                 public PersonRelativesSelectionViewDelegateProtocol
{
    Q_OBJECT
public:
    // Makes the person-context popover for a person; didSelectPerson is to be called when the
    // user clicks a person in it. While none is set the context button stays disabled.
    using PersonContextWidgetFactory = std::function<std::shared_ptr<BaseFloatingWidget>(
        Person *person, std::function<void(Person *)> didSelectPerson)>;
    static void setPersonContextWidgetFactory(PersonContextWidgetFactory factory);
    static bool isPersonContextWidgetAvailable();

    PersonGroupSelectionView(const QRect &frame, ManagedObjectContext *managedObjectContext,
                             QWidget *parent = nullptr);
    ~PersonGroupSelectionView() override;

    PersonGroupSelectionController *personGroupSelectionController() const
    {
        return m_controller.get();
    }
    ObjectList selectedPersons() const;
    void setSelectedPersons(const ObjectList &persons);
    QString leftHeaderText() const;
    void setLeftHeaderText(const QString &text);
    QString rightHeaderText() const;
    void setRightHeaderText(const QString &text);

    // Titles reach the buttons at the next updateCenterButtons().
    void setAddSelectedPersonsButtonText(const QString &t) { m_addSelectedText = t; }
    void setRemoveSelectedPersonsButtonText(const QString &t) { m_removeSelectedText = t; }
    void setAddAllPersonsButtonText(const QString &t) { m_addAllText = t; }
    void setRemoveAllPersonsButtonText(const QString &t) { m_removeAllText = t; }
    void setAddDescendantsOfSelectedPersonButtonText(const QString &t) { m_addDescendantsText = t; }
    void setRemoveDescendantsOfSelectedPersonButtonText(const QString &t)
    {
        m_removeDescendantsText = t;
    }
    void setAddAncestorsOfSelectedPersonButtonText(const QString &t) { m_addAncestorsText = t; }
    void setRemoveAncestorsOfSelectedPersonButtonText(const QString &t) { m_removeAncestorsText = t; }

    PersonGroupSelectionViewDelegateProtocol *personGroupSelectionViewDelegate() const
    {
        return m_delegate;
    }
    void setPersonGroupSelectionViewDelegate(PersonGroupSelectionViewDelegateProtocol *d)
    {
        m_delegate = d;
    }

    // Parts, for hosts and tests.
    SegmentedInspectorView *availablePersonsSegmentedInspectorView() const { return m_available; }
    SegmentedInspectorView *selectedPersonsSegmentedInspectorView() const { return m_selected; }
    PersonGroupSelectionHeaderView *availablePersonsHeaderView() const { return m_availableHeader; }
    PersonGroupSelectionHeaderView *selectedPersonsHeaderView() const { return m_selectedHeader; }
    const QList<QPushButton *> &centerActionButtons() const { return m_centerButtons; }

    // The actions of the centre buttons.
    void addRemoveSelectedPersons();
    void addAllPersons();
    void removeAllPersons();
    void addRemoveDescendantsOfSelectedPerson();
    void addRemoveAncestorsOfSelectedPerson();
    void showPersonContextWidget(QWidget *sender);

    // The selection and the list it lies in (left: fromAvailable true); empty when none.
    ObjectList selectedPersonsFromAvailablePersonsList(bool *fromAvailable) const;
    void updateCenterButtons();
    void updateCounters();
    void layoutSubviews();
    // The relatives sheet opened last (tests).
    std::shared_ptr<BaseSheet> relativesSheet() const { return m_relativesSheet; }

    void teardown();

    // PersonGroupSelectionControllerDelegateProtocol
    void availablePersonsDidChange(PersonGroupSelectionController *controller) override;
    void selectedPersonsDidChange(PersonGroupSelectionController *controller) override;

    // SegmentedInspectorViewSelectionDelegateProtocol
    std::optional<bool>
    segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *) override
    {
        return true;
    }
    bool segmentedInspectorViewShouldAllowEmptySelection(SegmentedInspectorView *) override
    {
        return true;
    }
    bool segmentedInspectorViewShouldRunInReadOnlyMode(SegmentedInspectorView *) override
    {
        return false;
    }
    std::optional<ObjectList>
    objectsToSelectInitiallyForSegmentedInspectorView(SegmentedInspectorView *) override
    {
        return ObjectList();
    }
    bool segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *inspector) override;
    bool implementsDeleteSelectedObjects() const override { return true; }
    void segmentedInspectorViewDeleteSelectedObjects(SegmentedInspectorView *inspector,
                                                     const ObjectList &objects) override;
    void segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                const ObjectList &objects) override;
    void segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *inspector,
                                                    BaseObject *object) override;
    void droppedObjectsOnSegmentedInspectorView(const ObjectList &objects,
                                                SegmentedInspectorView *inspector) override;
    void segmentedInspectorViewSwitchedToContentView(SegmentedInspectorView *inspector,
                                                     SegmentedInspectorContentView *page) override;

    // PersonRelativesSelectionViewDelegateProtocol
    void personRelativesSelectionCommited(PersonRelativesSelectionView *view) override;
    void personRelativesSelectionCanceled(PersonRelativesSelectionView *) override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Metrics
    {
        int centerWidth;
        int listWidth;
        int headerHeight;
    };
    Metrics metrics() const;
    SegmentedInspectorView *setupInspector(const QString &emptyText);
    void giveObjectsToPages(SegmentedInspectorView *inspector, const ObjectList &persons);
    void watchDropsOfPage(SegmentedInspectorContentView *page);
    QPushButton *centerButtonWithTitle(const QString &title, std::function<void()> action);
    void openRelativesSheet(int mode);
    Person *singleSelectedPerson(bool *fromAvailable) const;

    std::unique_ptr<PersonGroupSelectionController> m_controller;
    PersonGroupSelectionViewDelegateProtocol *m_delegate = nullptr;
    QPointer<SegmentedInspectorView> m_available;
    QPointer<SegmentedInspectorView> m_selected;
    QPointer<PersonGroupSelectionHeaderView> m_availableHeader;
    QPointer<PersonGroupSelectionHeaderView> m_selectedHeader;
    QList<QPushButton *> m_centerButtons;
    QString m_addSelectedText, m_removeSelectedText, m_addAllText, m_removeAllText;
    QString m_addDescendantsText, m_removeDescendantsText, m_addAncestorsText, m_removeAncestorsText;
    std::shared_ptr<BaseSheet> m_relativesSheet;
    std::shared_ptr<BaseFloatingWidget> m_contextWidget;
    // The widget a drag that is being dropped on one of the lists came from.
    QPointer<QObject> m_dropSource;
    bool m_tornDown = false;
};
