/*
 * Keeps a sorted list of one kind's templates, the selected template and the selected key
 * relation, and turns edits into undo groups on the context. An edit normally passes a guard, runs
 * as a lambda inside inUndoGroup and changes only the model. The list is rebuilt when the context
 * posts its change notification, which start() subscribes to, and delegates are then told.
 * Selection setters check their argument against the current lists, so the order of edit, reload
 * and select matters. After teardown() the controller neither edits nor listens again.
 */
#include "EditTemplatesController.h"

#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QCollator>

#include <algorithm>

namespace {

// Looks a key up in the CoreEdit table; the button titles below come from CoreCommon instead.
QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreEdit"));
}

} // namespace

Question templateRemovalQuestion(const QString &message, const QString &informative)
{
    Question question(message, informative);
    question.setIconName(QStringLiteral("DeleteObjectsButton"));
    question.setOkButtonTitle(L10n::core(QStringLiteral("_Common_DeleteButton"), QStringLiteral("CoreCommon")));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    return question;
}

EditTemplatesController::EditTemplatesController(ManagedObjectContext *context, TemplateKind kind)
    : m_context(context)
    , m_kind(kind)
{
}

// The observer's lambda captures this, so the subscription must end before the object does;
// teardown() sees to that and does nothing if it has already run.
EditTemplatesController::~EditTemplatesController()
{
    teardown();
}

// m_context is a QPointer, so it reads as null once the context is destroyed; callers must expect
// null here.
CoreDataPackageController *EditTemplatesController::coreDataPackageController() const
{
    return m_context ? m_context->coreDataPackageController() : nullptr;
}

// Null and repeated delegates are ignored, so each one is told once per event. The pointers are
// not owned: a delegate has to remove itself before it is destroyed.
void EditTemplatesController::addDelegate(EditTemplatesControllerDelegate *delegate)
{
    if (delegate && !m_delegates.contains(delegate))
        m_delegates << delegate;
}

void EditTemplatesController::removeDelegate(EditTemplatesControllerDelegate *delegate)
{
    m_delegates.removeAll(delegate);
}

// Walks a copy so the list can change during a call.
template <typename F>
void EditTemplatesController::forEachDelegate(F &&call)
{
    // A delegate may remove itself while it is told.
    const QList<EditTemplatesControllerDelegate *> delegates = m_delegates;
    // Checking the live list before each call skips a delegate that an earlier one removed. With
    // A, B and C, if A removes B, only C follows. A delegate added meanwhile waits for the next
    // event.
    for (EditTemplatesControllerDelegate *delegate : delegates)
        if (m_delegates.contains(delegate))
            call(delegate);
}

// Takes effect once, and not after teardown() or without a context. Delegates get the first list
// here, so they should be added beforehand.
void EditTemplatesController::start()
{
    if (m_started || m_tornDown || !m_context)
        return;
    m_started = true;
    NotificationCenter::defaultCenter().addObserver(
        this, ManagedObjectContext::ObjectsDidChangeNotification, m_context.data(),
        [this](const Notification &) { contextDidChange(); });
    reloadTemplates();
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidUpdateTemplatesToDisplay(this); });
}

// Can be called repeatedly. Setting m_tornDown first makes canEdit() false and contextDidChange()
// return early; the delegates are dropped without being told that the selection is gone.
void EditTemplatesController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    m_delegates.clear();
    m_templates.clear();
    m_shownRelations.clear();
    m_selectedTemplate = nullptr;
    m_selectedRelation = nullptr;
}

// Rebuilds the list from the context. It leaves the selection alone, so a caller must check
// whether the selected template is still listed.
void EditTemplatesController::reloadTemplates()
{
    m_templates.clear();
    if (!m_context)
        return;
    for (BaseObject *object : m_context->allObjectsOfEntity(TemplateKindNames::of(m_kind).templateEntity))
        if (!object->isDeleted())
            m_templates << static_cast<BaseTemplate *>(object);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Lower order comes first, and names decide only between equal orders, ignoring case: (2,
    // "b"), (1, "z"), (2, "A") becomes z, A, b. A template without an order value counts as 0. The
    // stable sort keeps the context's sequence where both are equal.
    std::stable_sort(m_templates.begin(), m_templates.end(), [&](BaseTemplate *a, BaseTemplate *b) {
        const int orderA = a->value(QStringLiteral("order")).toInt();
        const int orderB = b->value(QStringLiteral("order")).toInt();
        if (orderA != orderB)
            return orderA < orderB;
        return collator.compare(a->nameToDisplay(), b->nameToDisplay()) < 0;
    });
}

// Runs after every change of the context, including this controller's own edits. The list is
// refreshed first because the selection check below depends on it.
void EditTemplatesController::contextDidChange()
{
    if (m_tornDown)
        return;
    reloadTemplates();
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidUpdateTemplatesToDisplay(this); });
    // The lookup compares addresses without reading the template. When it is gone,
    // setSelectedTemplate(nullptr) also clears the relation and sends the relation update, so
    // returning here avoids sending that twice.
    if (m_selectedTemplate && !m_templates.contains(m_selectedTemplate)) {
        setSelectedTemplate(nullptr);
        return;
    }
    const QList<BaseTemplateKeyRelation *> relations = templateKeyRelationsToDisplay();
    if (m_selectedRelation && !relations.contains(m_selectedRelation))
        m_selectedRelation = nullptr;
    m_shownRelations = relations;
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(this); });
}

// A template that is deleted or not in m_templates is treated as null, which clears the selection.
void EditTemplatesController::setSelectedTemplate(BaseTemplate *selected)
{
    if (selected && (!m_templates.contains(selected) || selected->isDeleted()))
        selected = nullptr;
    // Once started, choosing the same template again is silent and keeps the selected relation.
    // Before start() the call goes through and tells the delegates regardless.
    if (selected == m_selectedTemplate && m_started)
        return;
    m_selectedTemplate = selected;
    // The old relation belongs to the previous template, so it is dropped before any delegate can
    // ask for it.
    m_selectedRelation = nullptr;
    m_shownRelations = templateKeyRelationsToDisplay();
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidChangeSelectedTemplate(this, m_selectedTemplate); });
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidUpdateTemplateKeyRelationsToDisplay(this); });
}

// Reads the relations from the template on each call, so the result is current even before a
// change notification arrives. It is empty when nothing is selected.
QList<BaseTemplateKeyRelation *> EditTemplatesController::templateKeyRelationsToDisplay() const
{
    QList<BaseTemplateKeyRelation *> relations;
    if (!m_selectedTemplate || m_selectedTemplate->isDeleted())
        return relations;
    for (BaseObject *relation : m_selectedTemplate->orderedKeyRelations())
        if (!relation->isDeleted())
            relations << static_cast<BaseTemplateKeyRelation *>(relation);
    return relations;
}

// Only a relation of the selected template is accepted; any other clears the selection. Delegates
// hear of it only when the result differs from the current one.
void EditTemplatesController::setSelectedTemplateKeyRelation(BaseTemplateKeyRelation *selected)
{
    if (selected && !templateKeyRelationsToDisplay().contains(selected))
        selected = nullptr;
    if (selected == m_selectedRelation)
        return;
    m_selectedRelation = selected;
    forEachDelegate([this](auto *d) {
        d->editTemplatesControllerDidChangeSelectedTemplateKeyRelation(this, m_selectedRelation);
    });
}

QList<BaseTemplateKeyRelation *>
EditTemplatesController::templateKeyRelationsForSelectedTemplateForCitationMode(int mode) const
{
    if (!m_selectedTemplate || m_selectedTemplate->isDeleted())
        return {};
    return m_selectedTemplate->keyRelationsForCitationMode(mode);
}

// The gate for all edits: a live context that is not read-only, and no teardown yet.
bool EditTemplatesController::canEdit() const
{
    return m_context && !m_context->isReadOnly() && !m_tornDown;
}

bool EditTemplatesController::canRemoveSelectedTemplate() const
{
    return canEdit() && m_selectedTemplate;
}

bool EditTemplatesController::canRemoveSelectedTemplateKeyRelation() const
{
    return canEdit() && m_selectedRelation;
}

// Candidates come from m_templates, so they are of this controller's kind. A null survivor gives
// an empty list.
QList<BaseTemplate *> EditTemplatesController::mergeableTemplatesForTemplate(const BaseTemplate *survivor) const
{
    QList<BaseTemplate *> others;
    if (!survivor)
        return others;
    for (BaseTemplate *candidate : m_templates)
        if (candidate != survivor)
            others << candidate;
    return others;
}

// Runs the change as one named undo step. When editing is not allowed the change never runs, so
// results that callers capture keep their initial null or false. Pending changes are processed
// after the group is closed.
template <typename F>
void EditTemplatesController::inUndoGroup(const char *actionKey, F &&change)
{
    if (!canEdit())
        return;
    m_context->beginUndoGrouping(text(actionKey));
    change();
    m_context->endUndoGrouping();
    m_context->processPendingChanges();
}

// Returns null when editing is not allowed.
BaseTemplate *EditTemplatesController::addNewTemplate()
{
    BaseTemplate *added = nullptr;
    const TemplateKindNames &names = TemplateKindNames::of(m_kind);
    inUndoGroup("_EditTemplates_AddTemplateUndo", [&] {
        added = m_context->insertNew<BaseTemplate>(names.templateEntity);
        added->setValue(QStringLiteral("name"), text(m_kind == TemplateKind::Source
                                                         ? "_SourceTemplate_NewName"
                                                         : "_PlaceTemplate_NewName"));
        added->setValue(QStringLiteral("identifier"), added->uniqueID());
        // The new template goes last: existing orders 1, 4 and 2 give 5, and an empty list gives
        // 1.
        int last = 0;
        for (BaseTemplate *existing : m_templates)
            last = std::max(last, existing->value(QStringLiteral("order")).toInt());
        added->setValue(QStringLiteral("order"), last + 1);
    });
    // setSelectedTemplate accepts only listed templates, so this relies on contextDidChange()
    // having reloaded the list during the undo group.
    if (added)
        setSelectedTemplate(added);
    return added;
}

Question EditTemplatesController::removalQuestionForTemplate(const BaseTemplate *aTemplate) const
{
    const bool source = m_kind == TemplateKind::Source;
    QString informative = text(source ? "_EditTemplates_RemoveSourceTemplateInformative"
                                      : "_EditTemplates_RemovePlaceTemplateInformative");
    if (aTemplate) {
        int listed = 0;
        // Lists at most MaximumListedObjects descriptions, one per line. Objects with an empty
        // description are skipped and do not count towards the limit. The first one gets an extra
        // line break, leaving a blank line after the introductory text.
        for (BaseObject *object : aTemplate->assignedObjects()) {
            const QString description = object->objectDescription();
            if (description.isEmpty())
                continue;
            if (listed == 0)
                informative += QLatin1Char('\n');
            informative += QLatin1Char('\n') + description;
            if (++listed == MaximumListedObjects)
                break;
        }
    }
    return templateRemovalQuestion(text(source ? "_EditTemplates_RemoveSourceTemplateMessage"
                                               : "_EditTemplates_RemovePlaceTemplateMessage"),
                                   informative);
}

// The template is captured now, because the selection may change while the question is open.
void EditTemplatesController::removeSelectedTemplateWithCompletionHandler(std::function<void(bool)> completion)
{
    BaseTemplate *doomed = m_selectedTemplate;
    if (!canRemoveSelectedTemplate() || !doomed) {
        if (completion)
            completion(false);
        return;
    }
    // The answer can arrive much later, so everything is checked again. The list lookup comes
    // before isDeleted() so that the pointer is read only if it is still listed.
    auto remove = [this, doomed, completion](int answer) {
        const bool go = answer == Question::OKAnswer && !m_tornDown && m_templates.contains(doomed)
                        && !doomed->isDeleted();
        if (go) {
            // The sources or places keep their values; they only lose the template.
            inUndoGroup("_EditTemplates_RemoveTemplateUndo", [&] { m_context->deleteObject(doomed); });
        }
        if (completion)
            completion(go);
    };
    // An unused template goes at once, without a question.
    if (doomed->assignedObjects().empty()) {
        remove(Question::OKAnswer);
        return;
    }
    const Question question = removalQuestionForTemplate(doomed);
    bool presented = false;
    // The first delegate that returns true takes the question and the rest are not asked.
    for (EditTemplatesControllerDelegate *delegate : QList<EditTemplatesControllerDelegate *>(m_delegates)) {
        if (delegate->editTemplatesControllerWantsToAskQuestion(this, question, remove)) {
            presented = true;
            break;
        }
    }
    // Nobody to ask: nothing is removed without an answer.
    if (!presented && completion)
        completion(false);
}

// Refuses null, deleted or identical templates and different kinds before anything is changed.
bool EditTemplatesController::mergeSurvivingTemplateWithOtherTemplate(BaseTemplate *survivor, BaseTemplate *other)
{
    if (!canEdit() || !survivor || !other || survivor == other || survivor->isDeleted()
        || other->isDeleted() || survivor->kind() != other->kind())
        return false;
    const TemplateKindNames &names = TemplateKindNames::of(m_kind);
    inUndoGroup("_EditTemplates_MergeTemplatesUndo", [&] {
        for (BaseObject *relation : ObjectList(other->orderedKeyRelations())) {
            BaseTemplateKey *key = static_cast<BaseTemplateKeyRelation *>(relation)->templateKey();
            // Relations without a key are skipped, and shared keys are not doubled: a survivor
            // with keys A and B merged with one holding B and C gains only C.
            if (key && !survivor->relationForKey(key))
                survivor->addTemplateKey(key);
        }
        // Reassigning an object takes it away from the other template, so the loop runs over its
        // own list.
        for (BaseObject *object : ObjectList(other->assignedObjects()))
            object->setToOne(names.relationToTemplate, survivor);
        // If the other template was the default, the survivor takes that role.
        BaseObject *info = m_context->anyObjectOfEntity(QStringLiteral("FamilyTreeInformation"));
        if (info && info->toOne(names.defaultTemplateKey) == other)
            info->setToOne(names.defaultTemplateKey, survivor);
        // Deleted last, after its objects and the default have been moved to the survivor.
        m_context->deleteObject(other);
    });
    return true;
}

// Returns null without a selected template or when editing is not allowed; the selected relation
// then stays as it was.
BaseTemplateKeyRelation *EditTemplatesController::addTemplateKeyToSelectedTemplate(BaseTemplateKey *key)
{
    BaseTemplateKeyRelation *relation = nullptr;
    if (!m_selectedTemplate)
        return nullptr;
    inUndoGroup("_EditTemplates_AddKeyUndo", [&] { relation = m_selectedTemplate->addTemplateKey(key); });
    if (relation)
        setSelectedTemplateKeyRelation(relation);
    return relation;
}

void EditTemplatesController::removeSelectedTemplateKeyRelation()
{
    BaseTemplateKeyRelation *relation = m_selectedRelation;
    if (!canRemoveSelectedTemplateKeyRelation() || !relation)
        return;
    // Cleared before the deletion, so that contextDidChange() does not meet a selected relation
    // that is going away. Delegates hear of the empty selection afterwards.
    m_selectedRelation = nullptr;
    inUndoGroup("_EditTemplates_RemoveKeyUndo", [&] { m_context->deleteObject(relation); });
    forEachDelegate([this](auto *d) { d->editTemplatesControllerDidChangeSelectedTemplateKeyRelation(this, nullptr); });
}

// The comparison uses the displayed name, and an equal one returns false without opening an undo
// step. Otherwise the template's setName decides the result.
bool EditTemplatesController::setNameOfSelectedTemplate(const QString &name)
{
    if (!m_selectedTemplate || name == m_selectedTemplate->nameToDisplay())
        return false;
    bool changed = false;
    inUndoGroup("_EditTemplates_RenameTemplateUndo", [&] { changed = m_selectedTemplate->setName(name); });
    return changed;
}

void EditTemplatesController::setSelectedTemplateAsDefault(bool on)
{
    if (!m_selectedTemplate)
        return;
    inUndoGroup("_EditTemplates_DefaultTemplateUndo", [&] {
        if (m_kind == TemplateKind::Source)
            m_context->setDefaultSourceTemplate(on ? m_selectedTemplate : nullptr);
        else
            m_context->setDefaultPlaceTemplate(on ? m_selectedTemplate : nullptr);
    });
}

// Returning early when the value already matches keeps an empty step out of the undo history; the
// country and relation setters do the same.
void EditTemplatesController::setFavoriteOfSelectedTemplate(bool on)
{
    if (!m_selectedTemplate || m_selectedTemplate->isFavoriteTemplate() == on)
        return;
    inUndoGroup("_EditTemplates_FavoriteTemplateUndo", [&] { m_selectedTemplate->setIsFavoriteTemplate(on); });
}

void EditTemplatesController::setCountryIdentifierOfSelectedTemplate(const QString &identifier)
{
    if (!m_selectedTemplate || m_selectedTemplate->countryIdentifier() == identifier)
        return;
    inUndoGroup("_EditTemplates_CountryUndo", [&] { m_selectedTemplate->setCountryIdentifier(identifier); });
}

// The relation must be among those of the selected template, which also rules out null.
void EditTemplatesController::orderTemplateKeyRelationToIndex(BaseTemplateKeyRelation *relation, int index)
{
    if (!m_selectedTemplate || !templateKeyRelationsToDisplay().contains(relation))
        return;
    inUndoGroup("_EditTemplates_ReorderKeysUndo",
                [&] { m_selectedTemplate->orderTemplateKeyRelationToIndex(relation, index); });
}

void EditTemplatesController::orderTemplateKeyRelationToIndexInCitationsMode(BaseTemplateKeyRelation *relation,
                                                                            int index, int mode)
{
    if (!m_selectedTemplate || !templateKeyRelationsToDisplay().contains(relation))
        return;
    inUndoGroup("_EditTemplates_ReorderKeysUndo", [&] {
        m_selectedTemplate->orderTemplateKeyRelationToIndexInCitationsMode(relation, index, mode);
    });
}

// The relation need not belong to the selected template; it only has to exist and hold a different
// value.
void EditTemplatesController::setValueOfRelation(BaseTemplateKeyRelation *relation, const QString &key,
                                                 const QVariant &value)
{
    if (!relation || relation->isDeleted() || relation->value(key) == value)
        return;
    inUndoGroup("_EditTemplates_ChangeKeySettingUndo", [&] { relation->setValue(key, value); });
}
