/*
 * Finds objects of a tree worth asking about and records how the questions were answered.
 * questions() indexes the stored marks, then goes through the objects set beforehand or, without
 * any, through the whole tree by ObjectWalk, and lets the question classes make questions for
 * open, unmarked objects. An answer comes back through questionHasBeenAsweredWithButtonTag(),
 * which saves data or leaves a mark, and then adds the question to the assistant's answered list.
 * Marks are objects in the same context, tied to their subject by its unique ID, and so shape
 * later calls of questions().
 */
#include "ResearchAssistant.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/research/ResearchAssistantQuestions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <deque>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreResearchAssistant"));
}

// An object without a context counts as gone too, so callers can use managedObjectContext() after
// this check without testing it for null.
bool isAlive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// The marks of a tree, by the unique ID of the object they are about.
struct MarkIndex
{
    struct Mark
    {
        QString className; // empty: every kind
        int type = ResearchAssistant::CompletedMark;
        QDateTime date;
    };
    QHash<QString, QList<Mark>> byObject;
    QDateTime laterLimit; // later marks from before this have expired

    // A completed mark blocks for good, a later mark only until it expires. With a timeout of 3600
    // seconds, laterLimit at 12:00 is 11:00: a later mark from 11:30 blocks, one from 10:30
    // doesn't. The loop goes on past an expired mark, since a completed one may follow it.
    bool excludes(const QString &uniqueID, const QString &className) const
    {
        const auto it = byObject.constFind(uniqueID);
        if (it == byObject.constEnd())
            return false;
        for (const Mark &mark : *it) {
            if (!mark.className.isEmpty() && mark.className != className)
                continue;
            if (mark.type == ResearchAssistant::CompletedMark)
                return true;
            if (mark.type == ResearchAssistant::LaterMark && mark.date.isValid() && mark.date >= laterLimit)
                return true;
        }
        return false;
    }
};

// Builds the index in one pass, so that questions() needn't search all marks for each object and
// kind. It is a snapshot: marks added afterwards count from the next call on.
MarkIndex markIndex(ManagedObjectContext *context)
{
    MarkIndex index;
    qint64 timeout = UserDefaults::standardUserDefaults().integerForKey(ResearchAssistant::LaterTimeoutKey);
    // Zero or a negative value falls back to the default; otherwise later marks would expire at
    // once.
    if (timeout <= 0)
        timeout = ResearchAssistant::DefaultLaterTimeout;
    index.laterLimit = QDateTime::currentDateTimeUtc().addSecs(-timeout);
    for (BaseObject *mark : context->allObjectsOfEntity(ResearchAssistant::MarkEntityName)) {
        if (mark->isDeleted())
            continue;
        index.byObject[mark->value(QStringLiteral("objectUniqueID")).toString()].append(
            {mark->value(QStringLiteral("questionClassName")).toString(),
             mark->value(QStringLiteral("markType")).toInt(),
             mark->value(QStringLiteral("date")).toDateTime()});
    }
    return index;
}

// The objects to ask about, in the order to ask: from the start person through parents,
// partners, children and siblings, each person followed by the families it is a partner in and
// the places of its events; then the persons, families and places not reached so.
class ObjectWalk
{
public:
    explicit ObjectWalk(ManagedObjectContext *context)
        : m_context(context)
    {
        if (Person *start = context->startPerson())
            enqueue(start);
    }

    // Empties m_pending before visiting the next person, which keeps a person's families and
    // places right behind that person. Each visit refills m_pending and queues the relatives at
    // the end of m_persons, so the walk is breadth-first. Null means that nothing is left.
    BaseObject *next()
    {
        while (true) {
            if (!m_pending.empty()) {
                BaseObject *object = m_pending.front();
                m_pending.pop_front();
                return object;
            }
            if (!m_persons.empty()) {
                Person *person = m_persons.front();
                m_persons.pop_front();
                visit(person);
                continue;
            }
            if (!fillFromRest())
                return nullptr;
        }
    }

private:
    void enqueue(Person *person)
    {
        if (!isAlive(person) || m_seen.contains(person))
            return;
        // Marked when queued, not when visited, so a person reached from two relatives enters the
        // queue once.
        m_seen.insert(person);
        m_persons.push_back(person);
    }

    void add(BaseObject *object)
    {
        if (!isAlive(object) || m_seen.contains(object))
            return;
        m_seen.insert(object);
        m_pending.push_back(object);
    }

    void visit(Person *person)
    {
        // Pushed directly: enqueue() has already put the person into m_seen, so add() would drop
        // it.
        m_pending.push_back(person);
        for (BaseObject *family : person->familiesWithPersonAsParent())
            add(family);
        for (BaseObject *event : person->events())
            add(static_cast<Event *>(event)->assignedPlace());
        for (BaseObject *relative : person->allDirectlyRelatedPersons())
            enqueue(static_cast<Person *>(relative));
    }

    // The next object nobody reached: persons first (starting a new walk from each), then
    // families, then places.
    bool fillFromRest()
    {
        static const char *const entities[] = {"Person", "Family", "Place"};
        // Stops after one new object, with m_restIndex keeping the position. When that is a
        // person, next() walks through all relatives reachable from there before the scan resumes,
        // and the scan then skips them as seen.
        while (m_restEntity < 3) {
            if (m_rest.empty() && m_restIndex == 0)
                m_rest = m_context->allObjectsOfEntity(QString::fromLatin1(entities[m_restEntity]));
            while (m_restIndex < m_rest.size()) {
                BaseObject *object = m_rest[m_restIndex++];
                if (!isAlive(object) || m_seen.contains(object))
                    continue;
                // Index 0 is "Person". Persons go through enqueue() so that their relatives are
                // followed; families and places are handed out as they are.
                if (m_restEntity == 0)
                    enqueue(static_cast<Person *>(object));
                else
                    add(object);
                return true;
            }
            ++m_restEntity;
            m_rest.clear();
            m_restIndex = 0;
        }
        return false;
    }

    ManagedObjectContext *m_context;
    QSet<const BaseObject *> m_seen;
    std::deque<Person *> m_persons;
    std::deque<BaseObject *> m_pending;
    int m_restEntity = 0;
    ObjectList m_rest;
    size_t m_restIndex = 0;
};

} // namespace

// --- question kinds --------------------------------------------------------------------------

QImage ResearchAssistantQuestionClass::iconAsTemplate() const
{
    return TQDrawing_ImagesHelper::imageNamed(iconName(), true, QSize(16, 16));
}

void ResearchAssistantQuestionClass::markQuestionAsCompletedForObject(BaseObject *object,
                                                                      const QString &infoValue) const
{
    ResearchAssistant::addMark(object, className(), ResearchAssistant::CompletedMark, infoValue);
}

void ResearchAssistantQuestionClass::markQuestionAsLaterForObject(BaseObject *object) const
{
    ResearchAssistant::addMark(object, className(), ResearchAssistant::LaterMark, QString());
}

// --- questions -------------------------------------------------------------------------------

ResearchAssistantBaseQuestion::ResearchAssistantBaseQuestion(
    const ResearchAssistantQuestionClass *questionClass, ResearchAssistant *assistant, BaseObject *object)
    : m_class(questionClass)
    , m_assistant(assistant)
    , m_object(object)
{
}

ResearchAssistantBaseQuestion::~ResearchAssistantBaseQuestion() = default;

BaseObject *ResearchAssistantBaseQuestion::objectToUseForVisualization() const
{
    if (m_object && (m_object->isKindOfEntity(QStringLiteral("Person"))
                     || m_object->isKindOfEntity(QStringLiteral("Family"))))
        return m_object;
    return nullptr;
}

QList<QVariantMap> ResearchAssistantBaseQuestion::buttons() const
{
    auto button = [](const char *key, int tag, const QString &keyEquivalent) {
        return QVariantMap{{ResearchAssistantQuestion_Buttons_Title, text(key)},
                           {ResearchAssistantQuestion_Buttons_Tag, tag},
                           {ResearchAssistantQuestion_Buttons_KeyEquivalent, keyEquivalent}};
    };
    // The Return key triggers saving. The tags are the ones canQuestionBeAnsweredWithButtonTag()
    // accepts; another tag is refused there.
    return {button("_ResearchAssistant_NotKnownButton", NotKnownButtonTag, QString()),
            button("_ResearchAssistant_LaterButton", LaterButtonTag, QString()),
            button("_ResearchAssistant_SaveButton", SaveButtonTag, QStringLiteral("\r"))};
}

bool ResearchAssistantBaseQuestion::objectIsAlive() const
{
    return isAlive(m_object);
}

bool ResearchAssistantBaseQuestion::canQuestionBeAnsweredWithButtonTag(
    int tag, const ResearchAssistantControlStates &states, QString *failureReason) const
{
    auto refuse = [failureReason](const QString &reason) {
        if (failureReason)
            *failureReason = reason;
        return false;
    };
    // Comes first because the next check reads the object's context.
    if (!objectIsAlive())
        return refuse(text("_ResearchAssistant_ObjectGoneReason"));
    if (m_object->managedObjectContext()->isReadOnly())
        return refuse(text("_ResearchAssistant_ReadOnlyReason"));
    switch (tag) {
    case SaveButtonTag:
        // Only saving depends on what was entered; the other two answers are accepted with empty
        // controls.
        return canSaveAnswer(states, failureReason);
    case LaterButtonTag:
    case NotKnownButtonTag:
        return true;
    default:
        return refuse(text("_ResearchAssistant_UnknownAnswerReason"));
    }
}

void ResearchAssistantBaseQuestion::questionHasBeenAsweredWithButtonTag(
    int tag, const ResearchAssistantControlStates &states)
{
    // Checked again because the object may have been deleted, or the context become read-only,
    // since the question was shown. A refused answer changes nothing and isn't added to the
    // answered list.
    if (!canQuestionBeAnsweredWithButtonTag(tag, states, nullptr))
        return;
    ManagedObjectContext *context = m_object->managedObjectContext();
    switch (tag) {
    case SaveButtonTag:
        // Groups all changes of saveAnswer() into one undo step. The marks set by the other two
        // buttons stay outside undo, because addMark() writes them without undo recording.
        context->beginUndoGrouping(text("_ResearchAssistant_AnswerUndoName"));
        saveAnswer(states);
        context->endUndoGrouping();
        break;
    case LaterButtonTag:
        m_class->markQuestionAsLaterForObject(objectToUseForMarkAsCompleted());
        break;
    case NotKnownButtonTag:
        m_class->markQuestionAsCompletedForObject(objectToUseForMarkAsCompleted(), QString());
        break;
    }
    context->processPendingChanges();
    // shared_from_this() needs a question that a shared pointer already owns; the answered list
    // then shares that ownership.
    if (m_assistant)
        m_assistant->addPreviouslyAnsweredQuestion(shared_from_this());
}

// The first state with the tag wins. An invalid QVariant tells the caller that no state has the
// tag.
QVariant ResearchAssistantBaseQuestion::valueForTag(const ResearchAssistantControlStates &states, int tag)
{
    for (const QVariantMap &state : states)
        if (state.value(ResearchAssistantQuestion_Controls_Tag).toInt() == tag)
            return state.value(ResearchAssistantQuestion_Controls_Value);
    return {};
}

// Trimmed, so input of blanks alone counts as empty, just as a missing control does.
QString ResearchAssistantBaseQuestion::textForTag(const ResearchAssistantControlStates &states, int tag)
{
    const QVariant value = valueForTag(states, tag);
    return value.canConvert<QString>() ? value.toString().trimmed() : QString();
}

QVariantMap ResearchAssistantBaseQuestion::control(const QString &type, int tag,
                                                   const QString &description, const QVariant &value,
                                                   bool rebuilds)
{
    QVariantMap control{{ResearchAssistantQuestion_Controls_Type, type},
                        {ResearchAssistantQuestion_Controls_Tag, tag}};
    // Description and value are left out when there is nothing to store. An empty string is still
    // a valid QVariant, so as a value it is stored.
    if (!description.isEmpty())
        control.insert(ResearchAssistantQuestion_Controls_Description, description);
    if (value.isValid())
        control.insert(ResearchAssistantQuestion_Controls_Value, value);
    if (rebuilds)
        control.insert(ResearchAssistantQuestion_Controls_NeedsToRebuildControlsWhenSet, true);
    return control;
}

// --- assistant -------------------------------------------------------------------------------

ResearchAssistant::ResearchAssistant(ManagedObjectContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_classes(allQuestionClasses())
{
}

ResearchAssistant::~ResearchAssistant() = default;

const QList<const ResearchAssistantQuestionClass *> &ResearchAssistant::allQuestionClasses()
{
    // Built at the first call and shared by all assistants. Questions and m_classes hold plain
    // pointers to the classes, so these must live at least as long.
    static const QList<const ResearchAssistantQuestionClass *> classes =
        ResearchAssistantQuestions::builtInQuestionClasses();
    return classes;
}

const ResearchAssistantQuestionClass *ResearchAssistant::questionClassNamed(const QString &className)
{
    for (const ResearchAssistantQuestionClass *c : allQuestionClasses())
        if (c->className() == className)
            return c;
    return nullptr;
}

void ResearchAssistant::setQuestionClassesToAsk(const QList<const ResearchAssistantQuestionClass *> &classes)
{
    m_classes = classes;
}

void ResearchAssistant::setObjectsToUseForQuestions(const ObjectList &objects)
{
    // An empty list switches questions() back to the whole tree. The pointers are used again in
    // that call, so they must still be valid then.
    m_objects = objects;
}

QList<ResearchAssistantQuestionPtr> ResearchAssistant::questions(int limit)
{
    QList<ResearchAssistantQuestionPtr> result;
    if (!m_context || m_classes.isEmpty() || limit <= 0)
        return result;
    const MarkIndex marks = markIndex(m_context);
    auto ask = [&](BaseObject *object) {
        if (!isAlive(object))
            return;
        QString uniqueID;
        for (const ResearchAssistantQuestionClass *c : std::as_const(m_classes)) {
            // One object can give a question for each kind, so the limit is tested inside the
            // loop: with a limit of 5 and 4 results so far, an object open for three kinds adds
            // only one.
            if (result.size() >= limit)
                return;
            if (!object->isKindOfEntity(c->entityName()) || !c->isOpenForObject(object))
                continue;
            if (uniqueID.isEmpty())
                uniqueID = object->uniqueID();
            if (marks.excludes(uniqueID, c->className()))
                continue;
            result.append(c->makeQuestion(this, object));
        }
    };
    if (!m_objects.empty()) {
        // Partners share a family. If both are in the list, their family is asked about after the
        // first and skipped after the second.
        QSet<const BaseObject *> asked;
        for (BaseObject *object : m_objects) {
            if (!isAlive(object))
                continue;
            ObjectList withFamilies{object};
            if (object->isKindOfEntity(QStringLiteral("Person")))
                for (BaseObject *family : static_cast<Person *>(object)->familiesWithPersonAsParent())
                    withFamilies.push_back(family);
            for (BaseObject *o : withFamilies)
                if (!asked.contains(o)) {
                    asked.insert(o);
                    ask(o);
                }
        }
    } else {
        ObjectWalk walk(m_context);
        while (result.size() < limit)
            if (BaseObject *object = walk.next())
                ask(object);
            else
                break;
    }
    return result;
}

void ResearchAssistant::addPreviouslyAnsweredQuestion(const ResearchAssistantQuestionPtr &question)
{
    if (!question || m_answered.contains(question))
        return;
    m_answered.append(question);
    Q_EMIT previouslyAnsweredQuestionsChanged();
}

void ResearchAssistant::removeMarks(const std::function<bool(BaseObject *)> &matches)
{
    if (!m_context || m_context->isReadOnly())
        return;
    const ObjectList marks = m_context->allObjectsOfEntity(MarkEntityName);
    // Removed marks can't be brought back by undo. The loop runs over the list fetched beforehand,
    // so deleting doesn't disturb it.
    m_context->withoutUndoRecording([&] {
        for (BaseObject *mark : marks)
            if (!mark->isDeleted() && matches(mark))
                m_context->deleteObject(mark);
    });
    m_context->processPendingChanges();
}

void ResearchAssistant::resetAllQuestions()
{
    removeMarks([](BaseObject *) { return true; });
}

void ResearchAssistant::resetAllQuestionsAnsweredWithLaterWithTimeout(qint64 seconds)
{
    // Negative seconds count as 0, which covers all later marks set up to now. With 3600, later
    // marks at least an hour old are removed and younger ones stay. A later mark without a valid
    // date is removed as well; completed marks are kept.
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-qMax<qint64>(0, seconds));
    removeMarks([&](BaseObject *mark) {
        if (mark->value(QStringLiteral("markType")).toInt() != LaterMark)
            return false;
        const QDateTime date = mark->value(QStringLiteral("date")).toDateTime();
        return !date.isValid() || date <= limit;
    });
}

void ResearchAssistant::markAsCompletedForAllQuestions(BaseObject *object)
{
    // The empty class name makes MarkIndex::excludes() match the mark for every kind of question.
    addMark(object, QString(), CompletedMark, QString());
}

// A later and a completed mark can exist side by side for the same object and kind; excludes()
// then lets the completed one block, whatever the other's date.
void ResearchAssistant::addMark(BaseObject *object, const QString &className, int markType,
                                const QString &infoValue)
{
    if (!isAlive(object))
        return;
    ManagedObjectContext *context = object->managedObjectContext();
    if (context->isReadOnly())
        return;
    const QString uniqueID = object->uniqueID();
    context->withoutUndoRecording([&] {
        // One mark per object, kind and type: a second "later" starts the timeout anew.
        BaseObject *mark = nullptr;
        for (BaseObject *existing : context->allObjectsOfEntity(MarkEntityName))
            if (!existing->isDeleted()
                && existing->value(QStringLiteral("objectUniqueID")).toString() == uniqueID
                && existing->value(QStringLiteral("questionClassName")).toString() == className
                && existing->value(QStringLiteral("markType")).toInt() == markType) {
                mark = existing;
                break;
            }
        if (!mark) {
            mark = context->insertNewObject(MarkEntityName);
            mark->setValue(QStringLiteral("objectUniqueID"), uniqueID);
            mark->setValue(QStringLiteral("questionClassName"), className);
            mark->setValue(QStringLiteral("markType"), markType);
        }
        // An empty text keeps the info stored by an earlier answer.
        if (!infoValue.isEmpty())
            mark->setValue(QStringLiteral("infoValue"), infoValue);
        mark->setValue(QStringLiteral("date"), QDateTime::currentDateTimeUtc());
    });
    context->processPendingChanges();
}

void ResearchAssistant::setStandardPreferences(bool overwrite)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Without overwrite, a timeout already stored is kept and only a missing one is filled in.
    if (overwrite || defaults.objectIsMissing(LaterTimeoutKey))
        defaults.setInteger(LaterTimeoutKey, DefaultLaterTimeout);
}
