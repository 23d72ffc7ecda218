/*
 * Fills the shared vocabulary sheet with the database's labels and changes them through the
 * managed object context. Adding and removing each form one undo step, after which pending changes
 * are processed and a change notification is posted. Removal has two halves: a question is shown
 * first, and the deletion runs from its answer.
 */
#include "EditLabelsSheet.h"

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"

EditLabelsSheet::EditLabelsSheet(ManagedObjectContext *context, QObject *parent)
    : EditVocabularySheet(context, LabelsChangedNotificationName, parent)
{
}

QString EditLabelsSheet::titleForHeader() const
{
    return L10n::app("_EditLabelsSheet_HeaderTitle");
}

bool EditLabelsSheet::loadNibNamed(const QString &name)
{
    // The content is built in code, under this sheet's own name only; another name is reported as
    // not loaded.
    if (name != nibName())
        return false;
    buildContent(QStringLiteral("Label"), {QStringLiteral("name")},
                 {L10n::app("_EditLabelsSheet_NameColumn")},
                 L10n::app("_EditLabelsSheet_RenameUndoName"));
    contentView()->resize(450, 452);
    return true;
}

void EditLabelsSheet::add()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    // The group joins the insertion and both values, so a single undo takes the whole label back.
    context->beginUndoGrouping(L10n::app("_EditLabelsSheet_AddUndoName"));
    BaseObject *label = context->insertNewObject(QStringLiteral("Label"));
    label->setValue(QStringLiteral("name"), L10n::app("_EditLabelsSheet_NewLabelName"));
    label->setValue(QStringLiteral("order"), context->countForEntity(QStringLiteral("Label")));
    context->endUndoGrouping();
    // The changes are processed before the notification, and before the new row is selected for
    // typing.
    context->processPendingChanges();
    postChangeNotification();
    // The new label's name is typed in place.
    selectObjectAndEditName(label);
}

void EditLabelsSheet::remove()
{
    // A copy taken now: the answer applies to the labels selected when the question came up, even
    // if the selection has moved since.
    const ObjectList labels = selectedObjects();
    if (labels.empty())
        return;
    auto question = std::make_shared<Question>();
    question->setMessage(L10n::core("_EditLabel_DeleteLabelTitle", "CoreEdit"));
    question->setInformative(L10n::core("_EditLabel_DeleteLabelMessage", "CoreEdit"));
    question->setIconName(QStringLiteral("DeleteObjectsButton"));
    question->setOkButtonTitle(L10n::core("_Common_DeleteButton", "CoreCommon"));
    question->setCancelButtonTitle(L10n::core("_Common_CancelButton", "CoreCommon"));
    question->setQuestionIdentifierToTrackDoNotAskAgain(DeleteLabelQuestionIdentifier);
    QPointer<EditLabelsSheet> self(this);
    // The question is passed as a raw pointer, so the callback holds the shared one to keep it
    // alive until the answer. The guarded self covers a sheet that is gone by then.
    QuestionPresentationHelper::showQuestion(question.get(), sheet(),
                                             [self, labels, question](int answer) {
                                                 if (self && answer == Question::OKAnswer)
                                                     self->removeLabels(labels);
                                             });
}

void EditLabelsSheet::removeLabels(const ObjectList &labels)
{
    ManagedObjectContext *context = managedObjectContext();
    // The write check sits here and not in remove, so it also holds for direct calls and at the
    // time of the answer.
    if (!context || context->isReadOnly())
        return;
    context->beginUndoGrouping(L10n::app("_EditLabelsSheet_RemoveUndoName"));
    // A label may have been deleted while the question was open. Of three chosen labels with one
    // already gone, the other two are deleted.
    for (BaseObject *label : labels)
        if (label && !label->isDeleted())
            context->deleteObject(label);
    context->endUndoGrouping();
    context->processPendingChanges();
    postChangeNotification();
}
