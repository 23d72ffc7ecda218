/*
 * Supplies the to-do specific parts of the shared object editor. editLayout() names the content
 * controllers, makeOwnContentController() builds the header, the value form and the list of
 * referenced objects, and other names get null. Adding and deleting hand their work to the base
 * class, which is given the texts and, for a new to-do, the code that creates it. Whether a to-do
 * is done is decided in one place, isDone(), which allDoneToDos() uses to gather what
 * deleteAllDoneToDos() offers for deletion.
 */
#include "core/dates/DateParser.h"
#include "core/edit/EditToDoController.h"

#include "core/edit/EditObjectsListContentController.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ToDo.h"

#include <QLocale>

EditObjectLayout EditToDoController::editLayout()
{
    // These class names are the keys makeOwnContentController() compares against, so a renamed
    // card has to change in both places. The notes, source relations, media and labels names are
    // not handled there.
    return makeEditObjectLayout(
        "EditToDoController", "ToDo", "_EditToDo_EditorTitle", "EditToDoMaskIcon", "EditToDoHeaderContentController",
        {QStringLiteral("EditToDoContentController"), QStringLiteral("EditToDoReferencedObjectsContentController")},
        {QStringLiteral("EditNotesContentController"), QStringLiteral("EditSourceRelationsContentController"),
         QStringLiteral("EditMediaContentController"), QStringLiteral("EditLabelsContentController")},
        {QStringLiteral("EditToDoReferencedObjectsContentController"), QStringLiteral("EditMediaContentController"),
         QStringLiteral("EditLabelsContentController")},
        "_EditToDo");
}

EditToDoController::EditToDoController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                                       QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

QString EditToDoController::localizedTitleForRootObject(BaseObject *root)
{
    // The entity is checked before the cast, so a null root or an object of another kind gets the
    // editor's general title instead.
    if (root && root->isKindOfEntity(QStringLiteral("ToDo")))
        return static_cast<ToDo *>(root)->titleOrUnnamedString();
    return coreEditText(QStringLiteral("_EditToDo_EditorTitle"));
}

bool EditToDoController::isDone(const BaseObject *toDo)
{
    // A missing to-do and a to-do without a status both count as not done.
    const BaseObject *status = toDo ? toDo->toOne(QStringLiteral("statusConclusionType")) : nullptr;
    return status && static_cast<const ConclusionType *>(status)->identifier() == DoneStatusIdentifier;
}

ObjectList EditToDoController::allDoneToDos(ManagedObjectContext *context)
{
    ObjectList done;
    if (!context)
        return done;
    // To-dos already marked deleted are left out, so they are neither counted in the deletion
    // question nor deleted a second time.
    for (BaseObject *toDo : context->allObjectsOfEntity(QStringLiteral("ToDo")))
        if (!toDo->isDeleted() && isDone(toDo))
            done.push_back(toDo);
    return done;
}

BaseEditContentControllerPtr EditToDoController::makeOwnContentController(const QString &className)
{
    // The header's name comes from the layout rather than a literal, so this branch follows
    // editLayout() if the header card changes.
    if (className == layout().headerCard)
        return std::make_shared<EditObjectHeaderContentController>(
            this, className, [](BaseObject *root) -> EditObjectHeaderContentController::Texts {
                // The cast is unchecked: the header's callback has to be given an existing to-do
                // as root.
                auto *toDo = static_cast<ToDo *>(root);
                const BaseObject *status = toDo->toOne(QStringLiteral("statusConclusionType"));
                const QDate due = toDo->dueDate();
                // The due text and the status text keep their places: a to-do without a valid due
                // date yields an empty first text, one without a status an empty second text. The
                // last value tells the header whether the due date has elapsed.
                return {toDo->titleOrUnnamedString(),
                        {due.isValid() ? coreEditText(QStringLiteral("_EditToDo_DueFormat"))
                                             .arg(DateParser::stringFromDateInDefaultFormat(due))
                                       : QString(),
                         status ? status->objectDescription() : QString()},
                        toDo->isDueDateElapsed()};
            });
    // The first string of a field is the to-do's property key, such as the "statusConclusionType"
    // that isDone() reads, so it must match the model exactly. Fields of kind ConclusionType also
    // name the type of conclusion they take.
    if (className == QLatin1String("EditToDoContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditToDo_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"title", "_EditToDo_Title", "_EditToDo_ChangeTitle"},
                {"statusConclusionType", "_EditToDo_Status", "_EditToDo_ChangeStatus",
                 EditObjectFormField::ConclusionType, "ConclusionToDoStatusType"},
                {"priorityConclusionType", "_EditToDo_Priority", "_EditToDo_ChangePriority",
                 EditObjectFormField::ConclusionType, "ConclusionToDoPriorityType"},
                {"typeConclusionType", "_EditToDo_Type", "_EditToDo_ChangeType", EditObjectFormField::ConclusionType,
                 "ConclusionToDoTypeType"},
                {"dueDate", "_EditToDo_DueDate", "_EditToDo_ChangeDueDate", EditObjectFormField::Day},
                {"toDoDescription", "_EditToDo_Description", "_EditToDo_ChangeDescription",
                 EditObjectFormField::LongText},
                {"result", "_EditToDo_Result", "_EditToDo_ChangeResult", EditObjectFormField::LongText},
            });
    if (className == QLatin1String("EditToDoReferencedObjectsContentController"))
        return std::make_shared<EditObjectsListContentController>(
            this, className, QStringLiteral("referencedObjects"),
            coreEditText(QStringLiteral("_EditCard_ReferencedObjects")), QStringLiteral("EditToDoMaskIcon"));
    return nullptr;
}

BaseObject *EditToDoController::addNewToDo()
{
    // The status is set inside the function passed on, not after addNewObject() returns, so that
    // creating the to-do and opening it belong to the same undo step.
    return addNewObject(QStringLiteral("_EditToDo_AddToDoAction"), [this] {
        BaseObject *toDo = managedObjectContext()->createNewToDo();
        // If the database has no conclusion type with this identifier, the to-do is still created
        // and keeps the status createNewToDo() gave it.
        if (ConclusionType *open =
                managedObjectContext()->findConclusionTypeForIdentifier(QStringLiteral("_ToDoStatus_Open")))
            toDo->setToOne(QStringLiteral("statusConclusionType"), open);
        return toDo;
    });
}

void EditToDoController::deleteCurrentToDo()
{
    deleteToDo(editedObject());
}

void EditToDoController::deleteToDo(BaseObject *toDo)
{
    // Also covers deleteCurrentToDo() while nothing is being edited: null or an object of another
    // kind ends here without a question.
    if (!toDo || !toDo->isKindOfEntity(QStringLiteral("ToDo")))
        return;
    deleteObjectAfterAsking(toDo, QStringLiteral("_EditToDoController_DeleteToDoQuestion"),
                            coreEditText(QStringLiteral("_EditToDoController_DeleteToDoInformative")),
                            QStringLiteral("_EditToDo_DeleteToDoAction"));
}

void EditToDoController::deleteAllDoneToDos()
{
    // The list is taken once and serves both the number in the question and the deletion, so the
    // two agree: with three done to-dos the text is filled with 3 and those three are passed on.
    const ObjectList done = allDoneToDos(managedObjectContext());
    if (done.empty())
        return;
    deleteObjectsAfterAsking(
        done, {coreEditText(QStringLiteral("_EditToDoController_DeleteDoneToDosQuestion")),
               coreEditText(QStringLiteral("_EditToDoController_DeleteDoneToDosInformative")).arg(done.size()),
               coreEditText(QStringLiteral("_EditToDo_DeleteDoneToDosAction")), layout().iconName, QString()});
}
