#pragma once

#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <limits>
#include <vector>

class EntityDescription;

// The change log of one database. It gathers the changes the context reports while a batch
// is open and, when the batch ends, writes one ChangeLogEntry per changed object with one
// ChangeLogSubEntry per changed key (old and new value as text). Changes of owned objects
// (events, names, facts …) go into the entry of the object that owns them, under the owner's
// relationship name ("events.date"). Entries are written outside the undo stack. Each undo
// step is an entry of its own: the changes of one user action (over as many batches as it
// takes) go into one entry per object, and every undo and every redo makes new entries with
// the values before and after it, never changing the entries of earlier steps. Changes made
// without undo registration (imports,
// maintenance at opening, generated trees) are never recorded, nor while recording is
// suspended (merges that ask for it).
class DatabaseChangesController : public QObject, public ObjectChangeListener
{
    Q_OBJECT
public:
    enum ChangeType { ObjectInserted = 1, ObjectUpdated = 2, ObjectDeleted = 3 };
    static inline const QString EntryEntityName = QStringLiteral("ChangeLogEntry");
    static inline const QString SubEntryEntityName = QStringLiteral("ChangeLogSubEntry");
    static inline const QString ObjectDeletionKey = QStringLiteral("objectDeleted");

    explicit DatabaseChangesController(ManagedObjectContext *context, QObject *parent = nullptr);
    ~DatabaseChangesController() override;
    void teardown();

    ManagedObjectContext *managedObjectContext() const { return m_context; }

    // Nested: recording stays off until every suspension is resumed.
    void suspendRecording() { ++m_suspended; }
    void resumeRecording();
    bool isRecording() const { return m_suspended == 0 && m_context; }
    class Suspension
    {
    public:
        explicit Suspension(DatabaseChangesController *controller);
        ~Suspension();
        Suspension(const Suspension &) = delete;
        Suspension &operator=(const Suspension &) = delete;

    private:
        QPointer<DatabaseChangesController> m_controller;
    };

    // Writes what was gathered so far without waiting for the end of the batch.
    void recordPendingChanges();

    // Purging. A null date purges everything.
    Question securityQuestionToPurgeAllChangesBeforeDate(const QDateTime &date) const;
    int purgeAllChangesBeforeDate(const QDateTime &date);
    Question securityQuestionToPurgeAllChangeLogEntriesOfAlreadyDeletedObjects() const;
    int purgeAllChangeLogEntriesOfAlreadyDeletedObjects();
    void deleteChangeLogEntry(BaseObject *entry);
    void deleteChangeLogSubEntry(BaseObject *subEntry);

    // The log of one object, newest first.
    ObjectList fetchAllChangeLogEntriesForObject(const BaseObject *object) const;
    ObjectList fetchAllChangeLogSubEntriesForObject(const BaseObject *object) const;
    ObjectList allChangeLogEntries() const;

    // For an entry: the changed object when it still exists (null otherwise); its stable ID.
    static BaseObject *objectToPresentForEdit(const BaseObject *entry);
    static QString objectIDString(const BaseObject *entry);
    static bool isChangeLogObject(const BaseObject *object);

    // ObjectChangeListener
    void contextDidInsertObject(BaseObject *object) override;
    void contextDidDeleteObject(BaseObject *object) override;
    void contextDidChangeAttribute(BaseObject *object, int index,
                                   const QVariant &oldValue) override;
    void contextDidChangeToOne(BaseObject *object, const RelationshipDescription *rel,
                               BaseObject *oldObject) override;
    void contextDidChangeToMany(BaseObject *object, const RelationshipDescription *rel,
                                BaseObject *target, bool inserted) override;

    // The text of a value in a sub-entry.
    static QString textForValue(const QVariant &value);
    // A sub-entry's stored old or new value as the user reads it: codes by their names (a
    // person's gender "1" is "Female"), anything else as stored.
    static QString displayTextForSubEntryValue(const BaseObject *subEntry, bool newValue);

private:
    struct KeyChange
    {
        QString key;
        QVariant oldValue;         // attributes
        QString oldText;           // to-one: the description of the object before
        bool isToOne = false;
        bool isToMany = false;
        int added = 0;
        int removed = 0;
        const RelationshipDescription *relationship = nullptr;
        int attributeIndex = -1;
    };
    struct Pending
    {
        BaseObject *object = nullptr;
        bool inserted = false;
        bool deleted = false;
        std::vector<KeyChange> changes;
    };
    QString descriptionOf(BaseObject *target, const Pending *pending);
    void dropEntryIfEmpty(BaseObject *entry);

    bool accepts(const BaseObject *object) const;
    Pending &pendingFor(BaseObject *object);
    KeyChange *keyChange(Pending &pending, const QString &key);
    void contextObjectsDidChange();
    static BaseObject *ownerOf(BaseObject *object, const RelationshipDescription **via);
    BaseObject *entryFor(BaseObject *target);
    void addSubEntry(BaseObject *entry, const QString &key, const QString &oldText,
                     const QString &newText);

    ManagedObjectContext *m_context = nullptr;
    int m_suspended = 0;
    bool m_writing = false;
    std::vector<Pending> m_pending;
    QHash<BaseObject *, size_t> m_pendingIndex;
    // The entries written for the current undo step: later batches of the same step (and
    // later objects of the same batch) add to them instead of making new ones. A step is told
    // by the number of moves of the undo stack (push, undo, redo, clear) before its first
    // change: an undo's changes come while the stack still stands where the step it undoes
    // left it, so the index alone would not set them apart.
    QHash<BaseObject *, BaseObject *> m_openEntries;
    quint64 m_stackMoves = 0;
    quint64 m_batchStep = 0;
    quint64 m_openStep = std::numeric_limits<quint64>::max();
    // For deleted objects without a name of their own: the newest name of each object's
    // entries, by unique ID; read when the first one of a batch asks.
    QHash<QString, QString> m_knownDescriptions;
    bool m_knownDescriptionsRead = false;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_stackConnection;
};
