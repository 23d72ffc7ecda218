/*
 * Helpers for edit controller tests: a delegate that records calls and replies from preset fields,
 * builders for persons and templates in a ManagedObjectContext, and a comparison with stored JSON.
 * A test sets the reply fields first, lets the controller act, then reads the counters and lists.
 * Replies run inside the controller's own call, so their effects are visible once it returns.
 */
#pragma once

#include "core/database/Question.h"
#include "core/edit/BaseEditController.h"
#include "core/edit/EditControllerDebugDescription.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Template.h"

#include <QFile>
#include <QtTest/QtTest>

// Records what an edit controller tells its delegates and answers its requests from fields:
// questions with questionAnswer (or leaves them unanswered), person pickers with pickedPerson
// (or closes without choosing).
class RecordingEditDelegate : public EditControllerDelegate
{
public:
    // The counters only go up. A test that checks a single step should compare with the value
    // before it or set the field back to 0.
    int commits = 0;
    int willAssign = 0;
    int didAssign = 0;
    int updates = 0;
    int placeholders = 0;
    int placeholderRemovals = 0;
    QString placeholderButton;
    // Kept so that a test can "press" the placeholder's button by calling it. It is empty until a
    // placeholder has been requested, and calling an empty std::function throws.
    std::function<void()> placeholderAction;
    QList<Question> questions;
    int questionAnswer = -1; // -1: never answers
    int pickerRequests = 0;
    QList<BaseObject *> editRequests;
    Person *pickedPerson = nullptr;
    // Tells closing the picker from choosing nobody: if true while pickedPerson is null, the
    // completion runs with a null person; if false, it doesn't run.
    bool pickerCommits = false;

    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *) override
    {
        ++commits;
    }
    void editControllerWillAssignNewContentProvider(BaseEditController *,
                                                    EditControllerContentProvider *) override
    {
        ++willAssign;
    }
    void editControllerDidAssignNewContentProvider(BaseEditController *,
                                                   EditControllerContentProvider *) override
    {
        ++didAssign;
    }
    void editControllerDidUpdateContentProvider(BaseEditController *,
                                                EditControllerContentProvider *) override
    {
        ++updates;
    }
    void editControllerWantsToDisplayPlaceholder(BaseEditController *, const QString &,
                                                 const QString &, const QString &buttonText,
                                                 const std::function<void()> &action, bool,
                                                 const QString &) override
    {
        ++placeholders;
        placeholderButton = buttonText;
        placeholderAction = action;
    }
    void editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *) override
    {
        ++placeholderRemovals;
    }
    bool editControllerWantsToAskQuestion(BaseEditController *, const Question &question,
                                          const AnswerHandler &completion) override
    {
        // Recorded before the answer is given, so a follow-up question raised by the completion
        // comes after this one in the list.
        questions.append(question);
        if (questionAnswer >= 0)
            completion(questionAnswer);
        // The result is true even if no answer was given, so an unanswered question still counts
        // as taken over by the delegate.
        return true;
    }
    bool editControllerRequestsEditForObject(BaseEditController *, BaseObject *object, bool,
                                             const QString &, const QVariantMap &) override
    {
        // Only the pointer is noted and no editor opens. It is of use only while the object
        // exists.
        editRequests.append(object);
        return true;
    }
    bool editControllerWantsUserInterfaceToSelectPerson(BaseEditController *,
                                                        const QList<Person *> &, QObject *,
                                                        const PersonHandler &completion) override
    {
        ++pickerRequests;
        if (pickerCommits)
            completion(pickedPerson);
        return true;
    }
};

// A person of a fixture tree.
inline Person *makePerson(ManagedObjectContext &context, const char *first, const char *last,
                          int gender)
{
    Person *p = context.createNewPerson();
    // Names are read as Latin-1, one character per byte, so a UTF-8 "ü" in a test would turn into
    // two characters.
    p->setFirstName(QString::fromLatin1(first));
    p->setLastName(QString::fromLatin1(last));
    p->setGender(gender);
    return p;
}

// A template key of the entity ("SourceTemplateKey", "PlaceTemplateKey") with an identifier and
// the name (a place key's local name).
inline BaseTemplateKey *addTemplateKey(ManagedObjectContext &context, const QString &entity, const QString &name)
{
    auto *key = context.insertNew<BaseTemplateKey>(entity);
    // The key's own unique ID serves as identifier, so two keys with the same name stay distinct.
    key->setValue(QStringLiteral("identifier"), key->uniqueID());
    if (key->kind() == TemplateKind::Place)
        key->setLocalName(name);
    else
        key->setName(name);
    return key;
}

// A template of the entity with the keys in order.
inline BaseTemplate *addTemplate(ManagedObjectContext &context, const QString &entity, const QString &name,
                                 const QList<BaseTemplateKey *> &keys)
{
    auto *result = context.insertNew<BaseTemplate>(entity);
    result->setName(name);
    for (BaseTemplateKey *key : keys)
        result->addTemplateKey(key);
    return result;
}

// Compares the JSON description with tests/data/edit/<name>.json; with
// ARBORLORE_UPDATE_GOLDEN set the file is written instead.
inline bool compareWithGolden(const QJsonObject &description, const QString &name)
{
    const QString path =
        QStringLiteral(ARBORLORE_TEST_DATA_DIR "/edit/") + name + QStringLiteral(".json");
    const QByteArray actual = EditControllerDebugDescription::toStableJson(description);
    // Being set is enough, even to an empty value or 0. The old file is then overwritten and the
    // result is true without any comparison.
    if (qEnvironmentVariableIsSet("ARBORLORE_UPDATE_GOLDEN")) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(actual);
        return true;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("missing golden file %s", qPrintable(path));
        return false;
    }
    // The bytes are compared as they are, with no newline translation, so a file saved with other
    // line endings counts as different.
    const QByteArray expected = in.readAll();
    if (expected != actual) {
        qWarning("%s differs; actual:\n%s", qPrintable(name), actual.constData());
        return false;
    }
    return true;
}
