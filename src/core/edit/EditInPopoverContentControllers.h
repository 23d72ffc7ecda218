#pragma once

#include "core/edit/BaseEditFreeformControlsViewContentController.h"

#include <functional>

class EditFormBuilder;
class SourceRelation;

// The cards of the small editors shown in popovers.

// A card for one object of the root (a note, a citation): a form over that object, and a bar
// button that removes it as one undo step.
class EditInPopoverObjectContentController : public BaseEditFreeformControlsViewContentController
{
public:
    EditInPopoverObjectContentController(BaseEditController *editController, BaseObject *object,
                                         const QString &className);

    QString className() const override { return m_className; }
    BaseObject *object() const { return m_object; }
    // Removes the object (a citation or note that is deleted with it); false on a read-only
    // database or when it is gone already.
    virtual bool removeObject();

protected:
    virtual QString cardTitle() const = 0;
    virtual QString cardIcon() const = 0;
    virtual QString removeActionName() const = 0;
    virtual void fillForm(EditFormBuilder &form, FreeformControlsDescription *description) = 0;
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;

private:
    BaseObject *m_object;
    QString m_className;
};

// One note: its title and text.
class EditNoteInPopoverContentController : public EditInPopoverObjectContentController
{
public:
    EditNoteInPopoverContentController(BaseEditController *editController, BaseObject *note);

protected:
    QString cardTitle() const override;
    QString cardIcon() const override { return QStringLiteral("NoteIcon"); }
    QString removeActionName() const override;
    void fillForm(EditFormBuilder &form, FreeformControlsDescription *description) override;
};

// One citation: the source cited, page, date, citation text and its certainty.
class EditSourceRelationInPopoverContentController : public EditInPopoverObjectContentController
{
public:
    EditSourceRelationInPopoverContentController(BaseEditController *editController,
                                                 BaseObject *sourceRelation);

protected:
    QString cardTitle() const override;
    QString cardIcon() const override { return QStringLiteral("SourceRelationIcon"); }
    QString removeActionName() const override;
    void fillForm(EditFormBuilder &form, FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;
};

// The certainty of the root citation: quality, information and evidence.
class EditSourceRelationCertaintyContentController
    : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::
        BaseEditFreeformControlsViewContentController;
    QString className() const override
    {
        return QStringLiteral("EditSourceRelationCertaintyContentController");
    }
    // The three pop-ups of a citation's ratings, each written as one undo step.
    static void addCertaintyControls(BaseEditController *controller, EditFormBuilder &form,
                                     SourceRelation *relation);

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
};

// The labels of the database as switches: on for those assigned to the root.
class EditLabelSetInPopoverContentController : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::
        BaseEditFreeformControlsViewContentController;
    QString className() const override
    {
        return QStringLiteral("EditLabelSetInPopoverContentController");
    }
    // Assigns or removes the label as one undo step.
    void setLabelAssigned(BaseObject *label, bool assigned);

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;
    // A label added or removed elsewhere (the labels window) shows here at once.
    QStringList observedEntityNames() const override { return {QStringLiteral("Label")}; }
};

// The last card of a popover editor: one button that adds an object (a note, a citation).
class EditInPopoverAddContentController : public BaseEditFreeformControlsViewContentController
{
public:
    EditInPopoverAddContentController(BaseEditController *editController, const QString &className,
                                      const QString &buttonTitle, std::function<void()> action);
    QString className() const override { return m_className; }
    void performAdd();

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;

private:
    QString m_className;
    QString m_buttonTitle;
    std::function<void()> m_action;
};
