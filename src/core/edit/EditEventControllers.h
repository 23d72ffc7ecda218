/*
 * Declares a set of editors on top of EditObjectController, where a static editLayout() supplies
 * the layout and makeOwnContentController() supplies a content controller for a class name. The
 * title, icon and entity name come from static functions, so they can be asked for before an
 * editor exists. The family event editor derives from the person event editor and shares its
 * deletion, title and content controllers.
 */
#pragma once

#include "core/edit/EditObjectController.h"

// The editors of a person's or family's event, a person's fact and a DNA test result: a header
// naming the object and its owner, a form of its values and the shared cards. Each edits one
// object, shown by its own pane; deleting asks first.

class EditPersonEventController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditPersonEventController(ManagedObjectContext *context,
                                       CoreDataPackageController *packageController = nullptr,
                                       QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    // The root object is ignored, so the icon is the same for every object and null is accepted.
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditPersonMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("PersonEvent"); }

    void deleteEvent();

protected:
    // Static functions are not virtual, so the base class cannot reach a subclass's editLayout()
    // by itself. This constructor lets the subclass pass its own layout in.
    EditPersonEventController(const EditObjectLayout &layout, ManagedObjectContext *context,
                              CoreDataPackageController *packageController, QObject *parent);
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
};

class EditFamilyEventController : public EditPersonEventController
{
    Q_OBJECT
public:
    explicit EditFamilyEventController(ManagedObjectContext *context,
                                       CoreDataPackageController *packageController = nullptr,
                                       QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    // This hides the base's function and does not override it: the class named in the call
    // decides, so asking EditPersonEventController still gives the person icon.
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditFamilyMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("FamilyEvent"); }
};

class EditPersonFactController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditPersonFactController(ManagedObjectContext *context,
                                      CoreDataPackageController *packageController = nullptr,
                                      QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditPersonMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("PersonFact"); }

    void deleteFact();

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
};

class EditDNATestResultController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditDNATestResultController(ManagedObjectContext *context,
                                         CoreDataPackageController *packageController = nullptr,
                                         QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditPersonMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("DNATestResult"); }

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
};
