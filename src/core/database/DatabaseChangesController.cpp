/*
 * Keeps a change log inside the database it watches. The context reports single changes to the
 * contextDid… methods, which gather them per object in m_pending; when objectsDidChange arrives,
 * contextObjectsDidChange() turns that batch into entries with one sub-entry per changed key.
 * Batches of the same undo step share their entries through m_openEntries, and changes to owned
 * objects go into their owner's entry. m_writing and the suspension count keep the log's own
 * writing and unwanted changes out. The remaining methods read, purge and present the finished
 * log.
 */
#include "DatabaseChangesController.h"

#include "core/model/EntityDescription.h"
#include "core/model/ModelSchema.h"
#include "platform/L10n.h"

#include <QUndoStack>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {
// These texts are names in the model schema, and logSchema() looks them up by them, so they must
// match it exactly.
const QString DateKey = QStringLiteral("date");
const QString ChangeTypeKey = QStringLiteral("changeType");
const QString UniqueIDKey = QStringLiteral("objectUniqueID");
const QString EntityNameKey = QStringLiteral("objectEntityName");
const QString DescriptionKey = QStringLiteral("objectDescriptionText");
const QString SubEntriesKey = QStringLiteral("subEntries");
const QString KeyKey = QStringLiteral("key");
const QString OldValueKey = QStringLiteral("oldValue");
const QString NewValueKey = QStringLiteral("newValue");
constexpr int MaxValueLength = 500;

// The attributes and the list of the log's own entities, looked up once for all the writing.
struct LogSchema
{
    const AttributeDescription *date = nullptr;
    const AttributeDescription *changeType = nullptr;
    const AttributeDescription *uniqueID = nullptr;
    const AttributeDescription *entityName = nullptr;
    const AttributeDescription *description = nullptr;
    const RelationshipDescription *subEntries = nullptr;
    const AttributeDescription *key = nullptr;
    const AttributeDescription *oldValue = nullptr;
    const AttributeDescription *newValue = nullptr;
};

// Filled on first use and kept for the whole run. The lookups use both log entities without a
// test, so the model schema must contain them.
const LogSchema &logSchema()
{
    static const LogSchema schema = [] {
        LogSchema s;
        const ModelSchema &model = ModelSchema::instance();
        const EntityDescription *entry = model.entity(DatabaseChangesController::EntryEntityName);
        const EntityDescription *sub = model.entity(DatabaseChangesController::SubEntryEntityName);
        s.date = entry->attribute(DateKey);
        s.changeType = entry->attribute(ChangeTypeKey);
        s.uniqueID = entry->attribute(UniqueIDKey);
        s.entityName = entry->attribute(EntityNameKey);
        s.description = entry->attribute(DescriptionKey);
        s.subEntries = entry->relationship(SubEntriesKey);
        s.key = sub->attribute(KeyKey);
        s.oldValue = sub->attribute(OldValueKey);
        s.newValue = sub->attribute(NewValueKey);
        return s;
    }();
    return schema;
}
} // namespace

DatabaseChangesController::DatabaseChangesController(ManagedObjectContext *context,
                                                     QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    if (!m_context)
        return;
    // As listener the controller hears of the single changes; the signal connected next tells it
    // that a batch is complete. The undo stack, if there is one, only helps to tell one undo step
    // from the next.
    m_context->setChangeListener(this);
    m_connection = connect(m_context, &ManagedObjectContext::objectsDidChange, this,
                           [this] { contextObjectsDidChange(); });
    if (QUndoStack *stack = m_context->undoStack())
        m_stackConnection = connect(stack, &QUndoStack::indexChanged, this, [this] { ++m_stackMoves; });
}

DatabaseChangesController::~DatabaseChangesController()
{
    teardown();
}

void DatabaseChangesController::teardown()
{
    if (!m_context)
        return;
    // Another listener may have taken over since, and it must not be removed. Setting m_context to
    // null at the end makes a second call return early and turns the methods that test it into
    // no-ops.
    if (m_context->changeListener() == this)
        m_context->setChangeListener(nullptr);
    disconnect(m_connection);
    disconnect(m_stackConnection);
    m_pending.clear();
    m_pendingIndex.clear();
    m_openEntries.clear();
    m_context = nullptr;
}

void DatabaseChangesController::resumeRecording()
{
    // Suspensions nest by counting: after two suspends and one resume, recording is still off. The
    // test keeps a surplus resume from making the count negative, which accepts() would also take
    // as suspended.
    if (m_suspended > 0)
        --m_suspended;
}

// Holds recording off for the lifetime of this object, so an early return cannot leave it
// suspended. A null controller is allowed; a given one must outlive the suspension.
DatabaseChangesController::Suspension::Suspension(DatabaseChangesController *controller)
    : m_controller(controller)
{
    if (m_controller)
        m_controller->suspendRecording();
}

DatabaseChangesController::Suspension::~Suspension()
{
    if (m_controller)
        m_controller->resumeRecording();
}

bool DatabaseChangesController::isChangeLogObject(const BaseObject *object)
{
    const QString &name = object->entityName();
    return name == EntryEntityName || name == SubEntryEntityName;
}

bool DatabaseChangesController::accepts(const BaseObject *object) const
{
    // Writing the log inserts and changes objects in the same context, which reports them here
    // again. Without the m_writing and entity tests the log would record itself.
    return m_suspended == 0 && !m_writing && object && !isChangeLogObject(object);
}

// Finds the object's record in the batch or appends a new one; m_pendingIndex maps the object to
// its position in the vector. The reference holds only until the next record is appended, as the
// vector may move its elements then.
DatabaseChangesController::Pending &DatabaseChangesController::pendingFor(BaseObject *object)
{
    auto it = m_pendingIndex.constFind(object);
    if (it != m_pendingIndex.cend())
        return m_pending[*it];
    if (m_pending.empty())
        m_batchStep = m_stackMoves; // the first change of a batch tells its undo step
    m_pendingIndex.insert(object, m_pending.size());
    m_pending.push_back(Pending{object, false, false, {}});
    return m_pending.back();
}

DatabaseChangesController::KeyChange *DatabaseChangesController::keyChange(Pending &pending,
                                                                           const QString &key)
{
    // An object has few changed keys in one batch, so a plain search does. The pointer becomes
    // invalid when another change is appended.
    for (KeyChange &c : pending.changes) {
        if (c.key == key)
            return &c;
    }
    return nullptr;
}

// Insertion and deletion cancel each other within a batch: an object deleted and then brought back
// ends with neither flag set, as does one inserted and then deleted.
void DatabaseChangesController::contextDidInsertObject(BaseObject *object)
{
    if (!accepts(object))
        return;
    Pending &p = pendingFor(object);
    if (p.deleted)
        p.deleted = false; // an undo of a deletion in the same batch
    else
        p.inserted = true;
}

void DatabaseChangesController::contextDidDeleteObject(BaseObject *object)
{
    if (!accepts(object))
        return;
    Pending &p = pendingFor(object);
    if (p.inserted)
        p.inserted = false;
    else
        p.deleted = true;
}

void DatabaseChangesController::contextDidChangeAttribute(BaseObject *object, int index,
                                                          const QVariant &oldValue)
{
    if (!accepts(object))
        return;
    Pending &p = pendingFor(object);
    const AttributeDescription &a = object->entity()->attributes()[size_t(index)];
    // Changing a name from "Ann" to "Anna" to "Anne" in one batch keeps "Ann" as the old value.
    // The new value is not stored here but read from the object when the log is written.
    if (keyChange(p, a.name))
        return; // the value before the batch is kept
    KeyChange c;
    c.key = a.name;
    c.oldValue = oldValue;
    c.attributeIndex = index;
    p.changes.push_back(std::move(c));
}

void DatabaseChangesController::contextDidChangeToOne(BaseObject *object,
                                                      const RelationshipDescription *rel,
                                                      BaseObject *oldObject)
{
    if (!accepts(object))
        return;
    Pending &p = pendingFor(object);
    if (keyChange(p, rel->name))
        return;
    KeyChange c;
    c.key = rel->name;
    c.isToOne = true;
    c.relationship = rel;
    // The old object's description is kept as text right away, because by the time of writing that
    // object may have been changed or deleted.
    c.oldText = oldObject ? oldObject->objectDescription() : QString();
    p.changes.push_back(std::move(c));
}

// Only the numbers of added and removed targets are kept, not which ones they were. The former
// size of the list is worked out from them later.
void DatabaseChangesController::contextDidChangeToMany(BaseObject *object,
                                                       const RelationshipDescription *rel,
                                                       BaseObject *target, bool inserted)
{
    Q_UNUSED(target)
    // The other side of a one-to-many link records it (a type does not log each event that
    // gets it); lists of owned objects and many-to-many lists are logged.
    if (!accepts(object)
        || (rel->inverse && !rel->inverse->toMany && rel->deleteRule != DeleteRule::Cascade))
        return;
    Pending &p = pendingFor(object);
    KeyChange *c = keyChange(p, rel->name);
    if (!c) {
        KeyChange n;
        n.key = rel->name;
        n.isToMany = true;
        n.relationship = rel;
        p.changes.push_back(std::move(n));
        c = &p.changes.back();
    }
    (inserted ? c->added : c->removed) += 1;
}

// An owner is the object at the other end of a to-one link whose inverse is a to-many list with
// the cascade delete rule. The first such link that is set wins, and its relationship is handed
// back through via, if given.
BaseObject *DatabaseChangesController::ownerOf(BaseObject *object,
                                               const RelationshipDescription **via)
{
    for (const RelationshipDescription &r : object->entity()->relationships()) {
        if (r.toMany || !r.inverse || !r.inverse->toMany
            || r.inverse->deleteRule != DeleteRule::Cascade)
            continue;
        if (BaseObject *owner = object->toOne(&r)) {
            if (via)
                *via = &r;
            return owner;
        }
    }
    return nullptr;
}

// Answers from the schema alone whether objects of this kind can have an owner. That still works
// for a deleted object that has already lost its link, where ownerOf() finds nothing.
static bool isOwnedEntity(const EntityDescription *entity)
{
    for (const RelationshipDescription &r : entity->relationships()) {
        if (!r.toMany && r.inverse && r.inverse->toMany
            && r.inverse->deleteRule == DeleteRule::Cascade)
            return true;
    }
    return false;
}

// ISO 8601 texts as Qt writes them (2024-05-01, 2024-05-01T10:20:30Z), without its general
// formatting, which a bulk change would otherwise pay for every value it logs.
static void putDigits(char *at, int value, int digits)
{
    // Fills the digits from the right and pads with zeros: 7 with two digits gives "07". A value
    // with more digits than asked for would lose its leading ones, so callers check the range
    // first.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}

static QString isoText(const QDate &date)
{
    // The buffer has room for exactly four year digits; any other year, or an invalid date, goes
    // to Qt.
    if (!date.isValid() || date.year() < 0 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    char text[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
    putDigits(text, date.year(), 4);
    putDigits(text + 5, date.month(), 2);
    putDigits(text + 8, date.day(), 2);
    return QString::fromLatin1(text, 10);
}

static QString isoText(const QDateTime &dateTime)
{
    // Converted to UTC first, so the same moment gives the same text whatever time zone the value
    // carries, and the closing Z is true.
    const QDateTime utc = dateTime.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    if (!utc.isValid() || date.year() < 0 || date.year() > 9999 || time.msec() != 0)
        return utc.toString(Qt::ISODate);
    // The separators are already in place, and the numbers go to the offsets 0, 5, 8, 11, 14 and
    // 17. The array has no terminating zero, so the length is passed along below.
    char text[20] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0, 'T', 0, 0, ':', 0, 0, ':', 0, 0, 'Z'};
    putDigits(text, date.year(), 4);
    putDigits(text + 5, date.month(), 2);
    putDigits(text + 8, date.day(), 2);
    putDigits(text + 11, time.hour(), 2);
    putDigits(text + 14, time.minute(), 2);
    putDigits(text + 17, time.second(), 2);
    return QString::fromLatin1(text, 20);
}

QString DatabaseChangesController::textForValue(const QVariant &value)
{
    // Null and invalid values both become an empty text, so a change from one to the other is not
    // logged.
    if (!value.isValid() || value.isNull())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        text = isoText(value.toDateTime());
        break;
    case QMetaType::QDate:
        text = isoText(value.toDate());
        break;
    case QMetaType::QByteArray:
        // Binary data is logged by its size in bytes, not by its content.
        text = value.toByteArray().isEmpty()
                   ? QString()
                   : L10n::core("_DatabaseChangesController_DataValue", "CoreDatabaseChanges")
                         .arg(value.toByteArray().size());
        break;
    case QMetaType::Bool:
        // Written as digits, since QVariant would give "true" and "false".
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    default:
        text = value.toString();
        break;
    }
    // The ellipsis counts towards the limit: a longer text keeps its first 499 characters and ends
    // up with exactly 500.
    if (text.size() > MaxValueLength)
        text = text.left(MaxValueLength - 1) + QChar(0x2026);
    return text;
}

// Turns a stored value into what the user should read. The log holds gender as a number, which is
// replaced by a translated word when the entry is about a Person; every other value is returned as
// stored.
QString DatabaseChangesController::displayTextForSubEntryValue(const BaseObject *subEntry, bool newValue)
{
    if (!subEntry)
        return {};
    const QString stored = subEntry->value(newValue ? NewValueKey : OldValueKey).toString();
    const BaseObject *entry = subEntry->toOne(QStringLiteral("entry"));
    if (stored.isEmpty() || !entry || subEntry->value(KeyKey).toString() != QLatin1String("gender")
        || entry->value(EntityNameKey).toString() != QLatin1String("Person"))
        return stored;
    // The position in this table is the stored code: "1" gives _Common_Female. Codes outside 0 to
    // 3, or text that is no number, are shown unchanged.
    static const char *const names[] = {"_Common_Male", "_Common_Female", "_Common_UnknownGender",
                                        "_Common_Intersex"};
    bool ok = false;
    const int code = stored.toInt(&ok);
    if (!ok || code < 0 || code >= int(std::size(names)))
        return stored;
    return L10n::core(QString::fromLatin1(names[code]), QStringLiteral("CoreCommon"));
}

BaseObject *DatabaseChangesController::entryFor(BaseObject *target)
{
    // Several batches of one undo step write to the same entry. The deleted test matters because
    // an entry can be removed from the log while its step is still open.
    if (BaseObject *entry = m_openEntries.value(target); entry && !entry->isDeleted())
        return entry;
    const LogSchema &log = logSchema();
    BaseObject *entry = m_context->insertNewObject(EntryEntityName);
    entry->setAttributeValue(log.date->index, QDateTime::currentDateTimeUtc());
    // A new entry starts as an update, and contextObjectsDidChange() raises it to inserted or
    // deleted where that applies. dropEntryIfEmpty() relies on this, as it removes nothing but
    // updates.
    entry->setAttributeValue(log.changeType->index, int(ObjectUpdated));
    entry->setAttributeValue(log.uniqueID->index, target->uniqueID());
    entry->setAttributeValue(log.entityName->index, target->entityName());
    entry->setAttributeValue(log.description->index, target->objectDescription());
    m_openEntries.insert(target, entry);
    return entry;
}

// Finds a readable name in three steps: the object's own description, then the names of objects it
// was linked to before the batch, then, for a deleted object, the name in an earlier log entry.
// The result can still be empty.
QString DatabaseChangesController::descriptionOf(BaseObject *target, const Pending *pending)
{
    QString description = target->objectDescription();
    if (!description.isEmpty())
        return description;
    // An object that lost its links before it went (a family whose partners were taken off
    // first, by a deletion or by undoing its insertion) is named by the objects it was linked
    // to before the step, as its own description names them.
    if (pending) {
        // Walks the relationships on the outside, so the names appear in the order of the schema
        // and not in the order in which the links were cut.
        QStringList linked;
        for (const RelationshipDescription &r : target->entity()->relationships())
            for (const KeyChange &c : pending->changes)
                if (c.isToOne && c.relationship == &r && !c.oldText.isEmpty())
                    linked << c.oldText;
        if (!linked.isEmpty())
            return linked.join(QStringLiteral(" & "));
    }
    // Otherwise a deleted object keeps the name its newest earlier entry knew (looked up
    // once per batch, for all of them).
    if (!target->isDeleted() && !(pending && pending->deleted))
        return description;
    // Reading the whole log is costly, so one pass serves all deleted objects of the batch.
    // contextObjectsDidChange() resets the flag and the table for the next batch.
    if (!m_knownDescriptionsRead) {
        m_knownDescriptionsRead = true;
        const LogSchema &log = logSchema();
        QHash<QString, qint64> written;
        for (BaseObject *entry : allChangeLogEntries()) {
            const QString *entryID = entry->stringAttribute(log.uniqueID);
            const QString *text = entry->stringAttribute(log.description);
            if (!entryID || !text || text->isEmpty())
                continue;
            // An entry without a date keeps this lowest value and so loses to any dated one. On
            // equal dates the later one in the list wins.
            qint64 date = std::numeric_limits<qint64>::min();
            entry->dateAttributeMSecs(log.date, &date);
            auto it = written.find(*entryID);
            if (it == written.end() || date >= *it) {
                written.insert(*entryID, date);
                m_knownDescriptions.insert(*entryID, *text);
            }
        }
    }
    return m_knownDescriptions.value(target->uniqueID());
}

void DatabaseChangesController::dropEntryIfEmpty(BaseObject *entry)
{
    // An entry of this step whose changes all went back leaves nothing to read.
    const LogSchema &log = logSchema();
    if (entry && !entry->isDeleted() && entry->toMany(log.subEntries).empty()
        && entry->attributeValue(log.changeType->index).toInt() == ObjectUpdated) {
        // The map is keyed by the target, so the entry has to be searched for by value. It leaves
        // the map before it is deleted, so that entryFor() does not come across it again.
        for (auto it = m_openEntries.begin(); it != m_openEntries.end(); ++it) {
            if (it.value() == entry) {
                m_openEntries.erase(it);
                break;
            }
        }
        m_context->deleteObject(entry);
    }
}

// Adds one changed key to an entry, or merges it with an earlier change of that key. After "Ann"
// to "Anna", a change to "Anne" leaves one sub-entry from "Ann" to "Anne"; a change back to "Ann"
// removes it.
void DatabaseChangesController::addSubEntry(BaseObject *entry, const QString &key,
                                            const QString &oldText, const QString &newText)
{
    const LogSchema &log = logSchema();
    // A key changed again in the same undo step keeps its first old value.
    for (BaseObject *sub : entry->toMany(log.subEntries)) {
        const QString *subKey = sub->stringAttribute(log.key);
        // A missing attribute comes as a null pointer and is treated like an empty text, here and
        // for the old value below.
        if (subKey ? *subKey == key : key.isEmpty()) {
            const QString *subOld = sub->stringAttribute(log.oldValue);
            if (subOld ? *subOld == newText : newText.isEmpty())
                m_context->deleteObject(sub);
            else
                sub->setAttributeValue(log.newValue->index, newText);
            return;
        }
    }
    BaseObject *sub = m_context->insertNewObject(SubEntryEntityName);
    sub->setAttributeValue(log.key->index, key);
    sub->setAttributeValue(log.oldValue->index, oldText);
    sub->setAttributeValue(log.newValue->index, newText);
    entry->addToMany(log.subEntries, sub);
}

void DatabaseChangesController::recordPendingChanges()
{
    // Nothing is written here directly. The log is written by contextObjectsDidChange(), once the
    // context sends its signal.
    if (m_context)
        m_context->processPendingChanges();
}

// Writes the gathered batch into the log. For each object it finds the owner that gets the entry,
// settles whether this is an insertion, deletion or update, adds a sub-entry for each key that
// really differs, and finally drops an entry left empty.
void DatabaseChangesController::contextObjectsDidChange()
{
    if (m_pending.empty() || !m_context || m_writing)
        return;
    // The batch is taken out of the member first, so that the next one starts empty and the loop
    // walks a list nobody else touches.
    std::vector<Pending> pending = std::exchange(m_pending, {});
    m_pendingIndex.clear();

    // A different count of stack moves means a new undo step. If the last batch was written at
    // count 4 and this one began at 5, the old entries are closed and new ones are made.
    if (m_batchStep != m_openStep)
        m_openEntries.clear();
    m_openStep = m_batchStep;
    m_knownDescriptionsRead = false;
    m_knownDescriptions.clear();

    m_writing = true;
    m_context->withoutUndoHistory([&] {
        for (Pending &p : pending) {
            BaseObject *object = p.object;
            // Owned objects are logged in their owner's entry.
            QString prefix;
            BaseObject *target = object;
            // Climbs from owner to owner and puts each list name in front. An object in list "b"
            // of an object in list "a" gets the prefix "a.b.", so its key "note" is logged as
            // "a.b.note" with the topmost owner. Four levels at most keep a ring of owners from
            // looping forever.
            for (int depth = 0; depth < 4; ++depth) {
                const RelationshipDescription *via = nullptr;
                BaseObject *owner = ownerOf(target, &via);
                if (!owner)
                    break;
                prefix = via->inverse->name + QLatin1Char('.') + prefix;
                target = owner;
            }
            const bool owned = target != object;
            if (!owned && isOwnedEntity(object->entity()) && (p.deleted || object->isDeleted()))
                continue; // its owner's list records the removal
            if (owned && p.deleted)
                continue;
            if (!owned && p.inserted && p.deleted)
                continue;

            BaseObject *entry = nullptr;
            // The entry is made only when there is something to write, so an object whose changes
            // cancel out does not get one.
            auto ensureEntry = [&] {
                if (!entry)
                    entry = entryFor(target);
                return entry;
            };
            if (!owned && p.deleted) {
                // If the step already has an entry for this object, that entry becomes the
                // deletion. The single keys are not listed; one sub-entry with empty values marks
                // the removal.
                ensureEntry()->setAttributeValue(logSchema().changeType->index, int(ObjectDeleted));
                addSubEntry(entry, ObjectDeletionKey, QString(), QString());
                entry->setAttributeValue(logSchema().description->index, descriptionOf(target, &p));
                continue;
            }
            if (!owned && p.inserted) {
                ensureEntry();
                const int changeType = logSchema().changeType->index;
                // An entry of this step that already says deleted keeps saying so.
                if (entry->attributeValue(changeType).toInt() != ObjectDeleted)
                    entry->setAttributeValue(changeType, int(ObjectInserted));
            }
            for (const KeyChange &c : p.changes) {
                QString oldText;
                QString newText;
                if (c.isToMany) {
                    // The old size is worked back from the present one: with 5 objects now, 2
                    // added and 1 removed, it was 5 - 2 + 1 = 4, logged as "4" to "5". Equal
                    // numbers leave the size unchanged and are skipped.
                    const int now = int(object->toMany(c.relationship).size());
                    if (c.added == c.removed)
                        continue;
                    oldText = QString::number(now - c.added + c.removed);
                    newText = QString::number(now);
                } else if (c.isToOne) {
                    // The link to the owner is recorded by the owner's list.
                    if (c.relationship->inverse && c.relationship->inverse->toMany
                        && c.relationship->inverse->deleteRule == DeleteRule::Cascade)
                        continue;
                    BaseObject *now = object->toOne(c.relationship);
                    oldText = c.oldText;
                    newText = now ? now->objectDescription() : QString();
                } else {
                    // A new object gets its ID as part of being made, and the ID of an owned
                    // object says nothing to a reader of its owner's entry.
                    if (c.key == QStringLiteral("uniqueID") && (p.inserted || owned))
                        continue;
                    oldText = textForValue(c.oldValue);
                    newText = textForValue(
                        c.attributeIndex >= 0
                            ? object->value(&object->entity()->attributes()[size_t(c.attributeIndex)])
                            : object->value(c.key));
                }
                // Catches a value that was changed and set back within the batch.
                if (oldText == newText)
                    continue;
                addSubEntry(ensureEntry(), prefix + c.key, oldText, newText);
            }
            // The description is set again after the changes, since they may have renamed the
            // object or, on deletion, cut the links that its name is made from.
            if (entry && !owned)
                entry->setAttributeValue(logSchema().description->index, descriptionOf(target, &p));
            dropEntryIfEmpty(entry);
        }
    });
    m_writing = false;
}

// Only builds the question. The caller has to show it and, on OK, call purgeAllChangesBeforeDate()
// with the same date; an invalid date asks about the whole log.
Question DatabaseChangesController::securityQuestionToPurgeAllChangesBeforeDate(
    const QDateTime &date) const
{
    Question q(date.isValid()
                   ? L10n::core("_DatabaseChangesController_PurgeBeforeDate_Title", "CoreDatabaseChanges")
                   : L10n::core("_DatabaseChangesController_PurgeAll_Title", "CoreDatabaseChanges"),
               L10n::core("_DatabaseChangesController_Purge_Informative", "CoreDatabaseChanges"));
    q.setIconName(QStringLiteral("ChangeLogMaskIcon"));
    q.setOkButtonTitle(L10n::core("_DatabaseChangesController_PurgeButton", "CoreDatabaseChanges"));
    q.setCancelButtonTitle(L10n::core("_Common_CancelButton", "CoreCommon"));
    return q;
}

ObjectList DatabaseChangesController::allChangeLogEntries() const
{
    return m_context ? m_context->allObjectsOfEntity(EntryEntityName) : ObjectList{};
}

// Deletes the entries written before the date, or all of them if the date is invalid, and returns
// how many went. A missing or read-only context gives 0.
int DatabaseChangesController::purgeAllChangesBeforeDate(const QDateTime &date)
{
    if (!m_context || m_context->isReadOnly())
        return 0;
    int purged = 0;
    const ObjectList entries = allChangeLogEntries();
    const AttributeDescription *dateAttribute =
        entries.empty() ? nullptr : entries.front()->entity()->attribute(DateKey);
    const qint64 before = date.isValid() ? date.toMSecsSinceEpoch() : 0;
    m_context->withoutUndoRecording([&] {
        for (BaseObject *entry : entries) {
            // An entry without a date is older than any.
            qint64 written = 0;
            // The limit itself is kept: with a limit of 1000 ms an entry from 1000 stays and one
            // from 999 goes.
            if (date.isValid() && entry->dateAttributeMSecs(dateAttribute, &written) && written >= before)
                continue;
            m_context->deleteObject(entry);
            ++purged;
        }
    });
    // The open entries may be among those just deleted, so a further change in this undo step has
    // to begin a new entry.
    m_openEntries.clear();
    return purged;
}

Question DatabaseChangesController::securityQuestionToPurgeAllChangeLogEntriesOfAlreadyDeletedObjects()
    const
{
    Question q(L10n::core("_DatabaseChangesController_PurgeDeleted_Title", "CoreDatabaseChanges"),
               L10n::core("_DatabaseChangesController_Purge_Informative", "CoreDatabaseChanges"));
    q.setIconName(QStringLiteral("ChangeLogMaskIcon"));
    q.setOkButtonTitle(L10n::core("_DatabaseChangesController_PurgeButton", "CoreDatabaseChanges"));
    q.setCancelButtonTitle(L10n::core("_Common_CancelButton", "CoreCommon"));
    return q;
}

int DatabaseChangesController::purgeAllChangeLogEntriesOfAlreadyDeletedObjects()
{
    if (!m_context || m_context->isReadOnly())
        return 0;
    int purged = 0;
    m_context->withoutUndoRecording([&] {
        for (BaseObject *entry : allChangeLogEntries()) {
            // An entry stays as long as its object can still be found in the context. One without
            // an object ID finds nothing and is purged as well.
            if (objectToPresentForEdit(entry))
                continue;
            m_context->deleteObject(entry);
            ++purged;
        }
    });
    m_openEntries.clear();
    return purged;
}

// Removes a single entry outside the undo recording. Null, an already deleted object or one of
// another entity is ignored, so a wrong pointer type cannot delete the user's own data.
void DatabaseChangesController::deleteChangeLogEntry(BaseObject *entry)
{
    if (!m_context || m_context->isReadOnly() || !entry || entry->isDeleted()
        || entry->entityName() != EntryEntityName)
        return;
    m_context->withoutUndoRecording([&] { m_context->deleteObject(entry); });
}

// The same for one sub-entry. Its entry remains, even if this was the last one in it.
void DatabaseChangesController::deleteChangeLogSubEntry(BaseObject *subEntry)
{
    if (!m_context || m_context->isReadOnly() || !subEntry || subEntry->isDeleted()
        || subEntry->entityName() != SubEntryEntityName)
        return;
    m_context->withoutUndoRecording([&] { m_context->deleteObject(subEntry); });
}

ObjectList DatabaseChangesController::fetchAllChangeLogEntriesForObject(
    const BaseObject *object) const
{
    ObjectList entries;
    if (!m_context || !object)
        return entries;
    const QString id = object->uniqueID();
    if (id.isEmpty())
        return entries;
    const LogSchema &log = logSchema();
    // Matches by the stored unique ID and not by pointer, so entries from earlier sessions are
    // found too. This walks the whole log on each call.
    for (BaseObject *entry : allChangeLogEntries()) {
        if (const QString *entryID = entry->stringAttribute(log.uniqueID); entryID && *entryID == id)
            entries.push_back(entry);
    }
    const auto date = [&log](const BaseObject *entry) {
        qint64 msecs = std::numeric_limits<qint64>::min();
        entry->dateAttributeMSecs(log.date, &msecs);
        return msecs;
    };
    // Newest first; entries without a date get the lowest value and come last. The stable sort
    // leaves entries of equal date in the order the context gave.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](BaseObject *a, BaseObject *b) { return date(a) > date(b); });
    return entries;
}

ObjectList DatabaseChangesController::fetchAllChangeLogSubEntriesForObject(
    const BaseObject *object) const
{
    ObjectList subEntries;
    // The sub-entries follow the order of their entries, newest entry first, and within an entry
    // the order of its list.
    for (BaseObject *entry : fetchAllChangeLogEntriesForObject(object)) {
        const ObjectList &subs = entry->toMany(SubEntriesKey);
        subEntries.insert(subEntries.end(), subs.begin(), subs.end());
    }
    return subEntries;
}

// Looks up the living object that an entry is about, by its stored ID. The result is null if the
// entry has no context or ID, or if the object is gone; purging by deleted objects rests on this.
BaseObject *DatabaseChangesController::objectToPresentForEdit(const BaseObject *entry)
{
    if (!entry)
        return nullptr;
    ManagedObjectContext *context = entry->managedObjectContext();
    // The quick access through logSchema() fits the entry entity only, as its attributes belong to
    // that entity. Anything else is read by key name.
    const QString *typed = entry->entityName() == EntryEntityName
                               ? entry->stringAttribute(logSchema().uniqueID)
                               : nullptr;
    const QString id = typed ? *typed : entry->value(UniqueIDKey).toString();
    if (!context || id.isEmpty())
        return nullptr;
    BaseObject *object = context->objectForUniqueID(id);
    return object && !object->isDeleted() ? object : nullptr;
}

QString DatabaseChangesController::objectIDString(const BaseObject *entry)
{
    // Gives the context's ID of the entry itself, not of the object it describes; empty without an
    // entry or a context.
    ManagedObjectContext *context = entry ? entry->managedObjectContext() : nullptr;
    return context ? context->idForObject(entry) : QString();
}
