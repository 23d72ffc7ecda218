#pragma once

#include "core/edit/EditEventControllers.h"
#include "core/edit/EditFamilyTreeInformationController.h"
#include "editor/panes/EditPaneClassAnswers.h"

#include <QPointer>

class QMenu;

// The panes without a list column: each edits the one object its description names, except the
// tree information pane, which edits the database's tree information.

// The base of the event and fact panes: a further-actions menu with the delete item, and the
// pane closes itself (back along the path) once its object is gone.
class EditOwnedObjectPane : public BaseEditFunctionPaneController
{
    Q_OBJECT
public:
    using BaseEditFunctionPaneController::BaseEditFunctionPaneController;

    bool hasFurtherActionsBottomBarButton() const { return true; }
    // The delete item, enabled on a writable database while there is an object.
    QMenu *menuForFurtherActionsBottomBarButton();
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    // The object shown, when it is still in the tree.
    BaseObject *rootObject() const;

protected:
    virtual QString deleteMenuItemKey() const = 0;
    virtual void deleteObject() = 0;
};

class EditPersonEventPane : public EditOwnedObjectPane
{
    Q_OBJECT
public:
    using EditOwnedObjectPane::EditOwnedObjectPane;
    ~EditPersonEventPane() override;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditPersonEventController)
    QString rootEntityName() const override { return QStringLiteral("PersonEvent"); }
    bool hasMapWidget() const override { return true; }
    BaseObject *objectForMapWidget() const override { return rootObject(); }
    bool hasWorldHistoryWidget() const override { return true; }
    BaseObject *objectForWorldHistoryWidget() const override { return rootObject(); }
    void populateBottomButtonBar(ButtonBar *bar) override;
    void deleteEvent();
    // Back to the event's person: the preceding person pane when it shows that person, else
    // the person's pane in place of the path.
    void backToPerson();
    ButtonBarButton *jumpToPersonButton() const { return m_jumpToPersonButton; }
    void teardown() override;

protected:
    QString deleteMenuItemKey() const override { return QStringLiteral("_EditPersonEventPane_DeleteEventMenuItem"); }
    void deleteObject() override { deleteEvent(); }
    // Returns along the path to an immediately preceding pane of the class showing the object,
    // else presents the object's own pane.
    void returnToOwner(const QString &ownerPaneName, BaseObject *owner);

    QPointer<ButtonBarButton> m_jumpToPersonButton;
    bool m_eventPaneTornDown = false;
};

class EditFamilyEventPane : public EditPersonEventPane
{
    Q_OBJECT
public:
    using EditPersonEventPane::EditPersonEventPane;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditFamilyEventController)
    QString rootEntityName() const override { return QStringLiteral("FamilyEvent"); }
    void populateBottomButtonBar(ButtonBar *bar) override;
    // Whether the bar leads to the person of the preceding person pane (one of the family's).
    bool jumpButtonLeadsToPerson() const;
    ButtonBarButton *jumpToPersonOrFamilyButton() const { return m_jumpToPersonButton; }
    // Back along the history when there is any.
    void backToPerson();
    void backToFamily();

protected:
    QString deleteMenuItemKey() const override { return QStringLiteral("_EditFamilyEventPane_DeleteEventMenuItem"); }
};

class EditPersonFactPane : public EditOwnedObjectPane
{
    Q_OBJECT
public:
    using EditOwnedObjectPane::EditOwnedObjectPane;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditPersonFactController)
    QString rootEntityName() const override { return QStringLiteral("PersonFact"); }
    void deleteFact();

protected:
    QString deleteMenuItemKey() const override { return QStringLiteral("_EditPersonFactPane_DeleteFactMenuItem"); }
    void deleteObject() override { deleteFact(); }
};

// The tree information function of the Edit category.
class EditFamilyTreeInformationPane : public BaseEditFunctionPaneController
{
    Q_OBJECT
public:
    using BaseEditFunctionPaneController::BaseEditFunctionPaneController;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditFamilyTreeInformationController)
    QString rootEntityName() const override { return QStringLiteral("FamilyTreeInformation"); }
    BaseObject *objectToInitiallyUseForEditController() const override;
};

class EditDNATestResultPane : public BaseEditFunctionPaneController
{
    Q_OBJECT
public:
    using BaseEditFunctionPaneController::BaseEditFunctionPaneController;
    ALR_EDIT_PANE_CLASS_ANSWERS(EditDNATestResultController)
    QString rootEntityName() const override { return QStringLiteral("DNATestResult"); }
};
