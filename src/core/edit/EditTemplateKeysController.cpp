/*
 * Keeps the sorted list of template keys of one kind, source or place, together with the selected
 * key, and reports changes of both to a delegate. After start() a change in the context leads to
 * reload(), which rebuilds the list; the editing methods change the model and leave the list to
 * that path. Edits run through inUndoGroup, which refuses when editing is not possible. The two
 * kinds store values differently: source values are objects linked to the key, place values sit in
 * a map in each place under the key's identifier, so removing and merging treat them apart.
 */
#include "EditTemplateKeysController.h"

#include "EditTemplatesController.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCollator>

#include <algorithm>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreEdit"));
}

} // namespace

EditTemplateKeysController::EditTemplateKeysController(ManagedObjectContext *context, TemplateKind kind)
    : m_context(context)
    , m_kind(kind)
{
}

EditTemplateKeysController::~EditTemplateKeysController()
{
    // The observer's function holds this object, so it has to be unregistered before the object
    // goes away. A second call after an explicit teardown does nothing.
    teardown();
}

CoreDataPackageController *EditTemplateKeysController::coreDataPackageController() const
{
    return m_context ? m_context->coreDataPackageController() : nullptr;
}

void EditTemplateKeysController::start()
{
    // Starts once only; after teardown it cannot be started again.
    if (m_started || m_tornDown || !m_context)
        return;
    m_started = true;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_context.data(),
        [this](const Notification &) { reload(); });
    reload();
}

void EditTemplateKeysController::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that reload() and canEdit() refuse from here on. The delegate is dropped
    // before the list and selection are emptied, so it hears nothing of that.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegate = nullptr;
    m_keys.clear();
    m_selected = nullptr;
}

void EditTemplateKeysController::reload()
{
    if (m_tornDown)
        return;
    m_keys.clear();
    if (m_context)
        for (BaseObject *object : m_context->allObjectsOfEntity(TemplateKindNames::of(m_kind).keyEntity))
            if (!object->isDeleted())
                m_keys << static_cast<BaseTemplateKey *>(object);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Compared by the rules of the language and without regard to case. The sort is stable, so
    // keys with equal names, such as "Author" and "author", keep the order in which the context
    // gave them.
    std::stable_sort(m_keys.begin(), m_keys.end(), [&](BaseTemplateKey *a, BaseTemplateKey *b) {
        return collator.compare(a->combinedNameToDisplay(), b->combinedNameToDisplay()) < 0;
    });
    if (m_delegate)
        m_delegate->editTemplateKeysControllerDidUpdateTemplateKeysToDisplay(this);
    // The old selection is looked up by address only and not read, as the key may be gone. The
    // delegate learns of the new list first and of the lost selection second.
    if (m_selected && !m_keys.contains(m_selected)) {
        m_selected = nullptr;
        if (m_delegate)
            m_delegate->editTemplateKeysControllerDidChangeSelectedTemplateKey(this, nullptr);
    }
}

void EditTemplateKeysController::setSelectedTemplateKey(BaseTemplateKey *key)
{
    // A key outside the list counts as no selection, which keeps the selected key one of those
    // shown. Choosing the present selection again sends no notice.
    if (key && !m_keys.contains(key))
        key = nullptr;
    if (key == m_selected)
        return;
    m_selected = key;
    if (m_delegate)
        m_delegate->editTemplateKeysControllerDidChangeSelectedTemplateKey(this, m_selected);
}

bool EditTemplateKeysController::canEdit() const
{
    return m_context && !m_context->isReadOnly() && !m_tornDown;
}

QList<BaseTemplateKey *> EditTemplateKeysController::mergeableTemplateKeysForKey(const BaseTemplateKey *survivor) const
{
    QList<BaseTemplateKey *> others;
    if (!survivor)
        return others;
    for (BaseTemplateKey *key : m_keys)
        if (key != survivor)
            others << key;
    return others;
}

// Returns false without running the change when editing is not possible, otherwise what the change
// returns. Pending changes are processed after the group is closed, before the caller goes on.
template <typename F>
bool EditTemplateKeysController::inUndoGroup(const char *actionKey, F &&change)
{
    if (!canEdit())
        return false;
    m_context->beginUndoGrouping(text(actionKey));
    const bool changed = change();
    m_context->endUndoGrouping();
    m_context->processPendingChanges();
    return changed;
}

BaseTemplateKey *EditTemplateKeysController::addNewKey()
{
    BaseTemplateKey *added = nullptr;
    inUndoGroup("_EditTemplateKeys_AddKeyUndo", [&] {
        added = m_context->insertNew<BaseTemplateKey>(TemplateKindNames::of(m_kind).keyEntity);
        // Place values are stored under the identifier, so it is made unique; two new keys with
        // the same default name do not share values.
        added->setValue(QStringLiteral("identifier"), added->uniqueID());
        added->setName(text("_TemplateKey_NewName"));
        return true;
    });
    // Done after the group, because setSelectedTemplateKey accepts only keys already in the list,
    // and the list is rebuilt on the context's change notice. The pointer is still null if editing
    // was refused.
    if (added)
        setSelectedTemplateKey(added);
    return added;
}

Question EditTemplateKeysController::removalQuestionForKey(const BaseTemplateKey *key) const
{
    QString informative = L10n::coreCount(QStringLiteral("_EditTemplateKeys_RemoveKeyInformative"),
                                          key ? key->countOfKeyValues() : 0, QStringLiteral("CoreEdit"))
                              .arg(key ? key->countOfKeyValues() : 0);
    if (key) {
        // Counts the templates written, not the relations visited, so one without a template uses
        // up no place. A first relation without a template, then templates A and B, gives a blank
        // line, A, and B on the next line.
        int listed = 0;
        for (BaseObject *relation : key->keyRelations()) {
            BaseObject *owner = static_cast<BaseTemplateKeyRelation *>(relation)->owningTemplate();
            if (!owner)
                continue;
            informative += (listed == 0 ? QStringLiteral("\n\n") : QStringLiteral("\n"))
                           + static_cast<BaseTemplate *>(owner)->nameToDisplay();
            if (++listed == MaximumListedObjects)
                break;
        }
    }
    return templateRemovalQuestion(text("_EditTemplateKeys_RemoveKeyMessage"), informative);
}

void EditTemplateKeysController::removeSelectedKey()
{
    // Held apart from the selection, which may be another key by the time the question is
    // answered.
    BaseTemplateKey *doomed = m_selected;
    if (!canRemoveSelectedKey() || !doomed)
        return;
    auto remove = [this, doomed](int answer) {
        // The key may have vanished while the question was open. The list is searched by address
        // before the key itself is read.
        if (answer != Question::OKAnswer || m_tornDown || !m_keys.contains(doomed) || doomed->isDeleted())
            return;
        inUndoGroup("_EditTemplateKeys_RemoveKeyUndo", [&] {
            if (m_kind == TemplateKind::Place) {
                const QString id = doomed->identifier();
                // Deleting the key does not reach into the places' maps, so its entry is taken out
                // of each one. Only places that had an entry are written back.
                for (BaseObject *object : m_context->allObjectsOfEntity(QStringLiteral("Place"))) {
                    auto *place = static_cast<Place *>(object);
                    QVariantMap values = place->keyValues();
                    if (values.remove(id))
                        place->setKeyValues(values);
                }
            }
            // The relations and source values go with the key (cascade).
            m_context->deleteObject(doomed);
            return true;
        });
    };
    // A key that no template uses and that holds no values is removed without asking.
    if (doomed->keyRelations().empty() && doomed->countOfKeyValues() == 0) {
        remove(Question::OKAnswer);
        return;
    }
    // Nothing is removed without an answer.
    if (m_delegate)
        m_delegate->editTemplateKeysControllerWantsToAskQuestion(this, removalQuestionForKey(doomed), remove);
}

// Moves the uses and values of the other key to the survivor and then deletes the other, all in
// one undo step. Where both have something in the same place, the survivor's stays.
bool EditTemplateKeysController::mergeSurvivingTemplateKeyWithOtherKey(BaseTemplateKey *survivor,
                                                                      BaseTemplateKey *other)
{
    if (!survivor || !other || survivor == other || survivor->isDeleted() || other->isDeleted()
        || survivor->kind() != other->kind())
        return false;
    const TemplateKindNames &names = TemplateKindNames::of(m_kind);
    return inUndoGroup("_EditTemplateKeys_MergeKeysUndo", [&] {
        // Goes through a copy, because deleting or redirecting a relation changes the key's own
        // list during the loop.
        for (BaseObject *object : ObjectList(other->keyRelations())) {
            auto *relation = static_cast<BaseTemplateKeyRelation *>(object);
            auto *owner = static_cast<BaseTemplate *>(relation->owningTemplate());
            // A template that already uses the survivor would list it twice, so the other key's
            // relation is deleted there and redirected elsewhere.
            if (owner && owner->relationForKey(survivor))
                m_context->deleteObject(relation);
            else
                relation->setToOne(names.relationToKey, survivor);
        }
        if (m_kind == TemplateKind::Source) {
            for (BaseObject *keyValue : ObjectList(other->toMany(QStringLiteral("keyValues")))) {
                BaseObject *source = keyValue->toOne(QStringLiteral("source"));
                // The other key's value gives way only if the survivor has a non-empty one for
                // that source; an empty one does not hold it back.
                if (source && !survivor->valueInObject(source).isEmpty())
                    m_context->deleteObject(keyValue);
                else
                    keyValue->setToOne(names.relationToKey, survivor);
            }
        } else {
            const QString from = other->identifier();
            const QString to = survivor->identifier();
            for (BaseObject *object : m_context->allObjectsOfEntity(QStringLiteral("Place"))) {
                auto *place = static_cast<Place *>(object);
                QVariantMap values = place->keyValues();
                if (!values.contains(from))
                    continue;
                const QVariant moved = values.take(from);
                // Here an existing entry decides, even an empty one. A place with "12" under the
                // other key and "7" under the survivor keeps "7"; with "12" alone, it ends up
                // under the survivor.
                if (!values.contains(to) && !to.isEmpty())
                    values.insert(to, moved);
                place->setKeyValues(values);
            }
        }
        // Comes last: what still hangs on the key when it is deleted goes with it, so relations
        // and values must have been moved before.
        m_context->deleteObject(other);
        return true;
    });
}

bool EditTemplateKeysController::setNameOfSelectedKey(const QString &name)
{
    BaseTemplateKey *key = m_selected;
    if (!key)
        return false;
    // Compared with the name as the field shows it, which differs by kind, so leaving the field
    // without a change makes no undo step.
    const QString shown = m_kind == TemplateKind::Source ? key->nameToDisplay() : key->localName();
    if (name == shown)
        return false;
    return inUndoGroup("_EditTemplateKeys_RenameKeyUndo", [&] { return key->setName(name); });
}

bool EditTemplateKeysController::setInternationalNameOfSelectedKey(const QString &name)
{
    BaseTemplateKey *key = m_selected;
    if (!key || m_kind != TemplateKind::Place || name == key->internationalNameToDisplay())
        return false;
    return inUndoGroup("_EditTemplateKeys_RenameKeyUndo", [&] { return key->setInternationalName(name); });
}

bool EditTemplateKeysController::setGedcomTagOfSelectedKey(const QString &tag)
{
    BaseTemplateKey *key = m_selected;
    // An empty tag passes, which lets the user clear it; any other must be valid.
    if (!key || (!tag.isEmpty() && !isValidGedcomTag(tag)))
        return false;
    // Written even when unchanged: the field's end of editing always stores what it shows.
    return inUndoGroup("_EditTemplateKeys_GedcomTagUndo", [&] { return key->setGedcomTag(tag); });
}

void EditTemplateKeysController::setTypeOfKey(BaseTemplateKey *key, int type)
{
    // Only source keys have their type set here, and an unchanged type makes no undo step.
    if (!key || key->isDeleted() || m_kind != TemplateKind::Source || key->type() == type)
        return;
    inUndoGroup("_EditTemplateKeys_KeyTypeUndo", [&] {
        key->setType(type);
        return true;
    });
}
