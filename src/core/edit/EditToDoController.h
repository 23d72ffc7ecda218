#pragma once

#include "core/edit/EditObjectController.h"

// The to-do editor: header with status and due date, the to-do's values, the objects it is
// about and the shared cards. Done means the status "_ToDoStatus_Done".
class EditToDoController : public EditObjectController
{
    Q_OBJECT
public:
    static inline const QString DoneStatusIdentifier = QStringLiteral("_ToDoStatus_Done");

    explicit EditToDoController(ManagedObjectContext *context, CoreDataPackageController *packageController = nullptr,
                                QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditToDoMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("ToDo"); }
    static bool isDone(const BaseObject *toDo);
    static ObjectList allDoneToDos(ManagedObjectContext *context);

    // One undo step; a new to-do is open. Null on a read-only database.
    BaseObject *addNewToDo();
    void deleteCurrentToDo();
    void deleteToDo(BaseObject *toDo);
    // Asks first, naming how many go; nothing without done to-dos.
    void deleteAllDoneToDos();

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
    void addFromPlaceholder() override { addNewToDo(); }
};
