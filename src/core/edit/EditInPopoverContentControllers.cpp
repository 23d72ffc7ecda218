/*
 * Builds the cards that popover editors show: a form over one note or citation, a citation's
 * rating pop-ups, the label switches and an add button. The build methods fill the description
 * they are handed through an EditFormBuilder, taking the current editing mode into account.
 * Changes go back through the edit controller, with removals and label switches wrapped in
 * performUndoableChange and ratings tied to their attributes by EditFormBuilder::bind. The object
 * cards keep the pointer given at construction, while the certainty and label cards ask for
 * rootObject() when they need it. The observedObjects() overrides add the objects whose data a
 * card displays to those the base class already watches.
 */
#include "core/edit/EditInPopoverContentControllers.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/EditFormBuilder.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "core/model/Label.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "platform/L10n.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace {

// Labels are matched by pointer, so the label has to be the very instance that the object's
// relation holds; an equal name or ID does not count.
bool hasAssignedLabel(const BaseObject *object, BaseObject *label)
{
    const ObjectList &labels = object->toMany(QStringLiteral("assignedLabels"));
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

QString commonText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreCommon"));
}

} // namespace

// A card for one object

EditInPopoverObjectContentController::EditInPopoverObjectContentController(
    BaseEditController *editController, BaseObject *object, const QString &className)
    : BaseEditFreeformControlsViewContentController(editController)
    , m_object(object)
    , m_className(className)
{
}

// Deletes the object through its own context, inside one undoable change, and returns what
// performUndoableChange reports. m_object keeps its value afterwards, so later calls and builds
// depend on isDeleted() to stop early.
bool EditInPopoverObjectContentController::removeObject()
{
    BaseObject *object = m_object;
    // The context is tested here because the change below dereferences it; an object without one
    // counts as already gone.
    if (!object || object->isDeleted() || !object->managedObjectContext())
        return false;
    return editController()->performUndoableChange(removeActionName(), [object] {
        object->managedObjectContext()->deleteObject(object);
    });
}

// Sets the fixed frame of an object card and lets the subclass supply the title, icon, action name
// and fields. With no object or a deleted one it returns before any of these hooks run, so
// cardTitle() and fillForm() may use object() without a check of their own when called from here.
void EditInPopoverObjectContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    if (!m_object || m_object->isDeleted())
        return;
    setTitle(cardTitle());
    setPlatformIcon(cardIcon());
    // The remove button exists only in editing mode. Outside it the bar is set to null explicitly,
    // so that a button from an earlier build in editing mode does not stay behind.
    if (isInEditingMode())
        setBarControlsDescription(EditFormBuilder::barWithButtons(
            editController(),
            {{QStringLiteral("remove"), commonText("_Common_RemoveButton"),
              [this] { removeObject(); }}}));
    else
        setBarControlsDescription(nullptr);
    EditFormBuilder form(editController(), description, isInEditingMode());
    fillForm(form, description);
}

QSet<BaseObject *> EditInPopoverObjectContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    if (m_object)
        objects.insert(m_object);
    return objects;
}

// A note

EditNoteInPopoverContentController::EditNoteInPopoverContentController(BaseEditController *c,
                                                                       BaseObject *note)
    : EditInPopoverObjectContentController(c, note,
                                           QStringLiteral("EditNoteInPopoverContentController"))
{
}

QString EditNoteInPopoverContentController::cardTitle() const
{
    return coreEditText(QStringLiteral("_EditNotesInPopover_NoteTitle"));
}

QString EditNoteInPopoverContentController::removeActionName() const
{
    return coreEditText(QStringLiteral("_EditNotesInPopover_RemoveNoteAction"));
}

// The description parameter stays unnamed because the form passed in already writes to it; the
// same holds for the citation's form.
void EditNoteInPopoverContentController::fillForm(EditFormBuilder &form,
                                                  FreeformControlsDescription *)
{
    form.beginSection(QStringLiteral("Note"));
    form.addText(QStringLiteral("title"), object(), QStringLiteral("title"),
                 coreEditText(QStringLiteral("_EditNotesInPopover_Title")),
                 coreEditText(QStringLiteral("_EditNotesInPopover_ChangeTitleAction")));
    form.addLongText(QStringLiteral("text"), object(), QStringLiteral("text"),
                     coreEditText(QStringLiteral("_EditNotesInPopover_Text")),
                     coreEditText(QStringLiteral("_EditNotesInPopover_ChangeTextAction")));
}

// A citation

EditSourceRelationInPopoverContentController::EditSourceRelationInPopoverContentController(
    BaseEditController *c, BaseObject *sourceRelation)
    : EditInPopoverObjectContentController(
          c, sourceRelation, QStringLiteral("EditSourceRelationInPopoverContentController"))
{
}

// Uses the description of the cited source as title, and the general citation text both when no
// source is set and when the source's description is empty.
QString EditSourceRelationInPopoverContentController::cardTitle() const
{
    auto *relation = static_cast<SourceRelation *>(object());
    Source *source = relation->source();
    const QString name = source ? source->objectDescription() : QString();
    return name.isEmpty() ? coreEditText(QStringLiteral("_EditSourceRelationsInPopover_Citation"))
                          : name;
}

QString EditSourceRelationInPopoverContentController::removeActionName() const
{
    return coreEditText(QStringLiteral("_EditSourceRelationsInPopover_RemoveAction"));
}

// Adds the cited source to the watched objects because the card's title comes from it: a renamed
// source changes the title though the citation itself is untouched. Unlike cardTitle(), this
// method can't lean on the check in the build method, so it tests object() itself.
QSet<BaseObject *> EditSourceRelationInPopoverContentController::observedObjects() const
{
    QSet<BaseObject *> objects = EditInPopoverObjectContentController::observedObjects();
    if (object())
        if (Source *source = static_cast<SourceRelation *>(object())->source())
            objects.insert(source);
    return objects;
}

void EditSourceRelationInPopoverContentController::fillForm(EditFormBuilder &form,
                                                            FreeformControlsDescription *)
{
    auto *relation = static_cast<SourceRelation *>(object());
    form.beginSection(QStringLiteral("Citation"));
    form.addText(QStringLiteral("page"), relation, QStringLiteral("page"),
                 coreEditText(QStringLiteral("_EditSourceRelationsInPopover_Page")),
                 coreEditText(QStringLiteral("_EditSourceRelationsInPopover_ChangePageAction")));
    form.addText(QStringLiteral("date"), relation, QStringLiteral("date"),
                 coreEditText(QStringLiteral("_EditSourceRelationsInPopover_Date")),
                 coreEditText(QStringLiteral("_EditSourceRelationsInPopover_ChangeDateAction")));
    form.addLongText(
        QStringLiteral("citationText"), relation, QStringLiteral("citationText"),
        coreEditText(QStringLiteral("_EditSourceRelationsInPopover_CitationText")),
        coreEditText(QStringLiteral("_EditSourceRelationsInPopover_ChangeCitationTextAction")));
    // The ratings come from the same static method that the separate certainty card uses, so a
    // change there shows in both places.
    EditSourceRelationCertaintyContentController::addCertaintyControls(editController(), form,
                                                                      relation);
}

// Certainty

void EditSourceRelationCertaintyContentController::addCertaintyControls(
    BaseEditController *controller, EditFormBuilder &form, SourceRelation *relation)
{
    // One row per rating. The key names both the control and the attribute it is bound to, and an
    // item's position in the list is the number stored. An evidence value of 2, for instance,
    // stands for the Negative item. Reordering items or inserting one before the end would
    // therefore change the meaning of ratings already saved; new items belong at the end.
    const struct
    {
        const char *key;
        const char *title;
        const char *action;
        QList<const char *> items;
    } ratings[] = {
        {"quality",
         "_SourceRelation_Quality",
         "_EditSourceRelation_ChangeQualityAction",
         {"_SourceRelation_Quality_Original", "_SourceRelation_Quality_Derivative",
          "_SourceRelation_Quality_Authored"}},
        {"information",
         "_SourceRelation_Information",
         "_EditSourceRelation_ChangeInformationAction",
         {"_SourceRelation_Information_Primary", "_SourceRelation_Information_Secondary",
          "_SourceRelation_Information_Undetermined"}},
        {"evidence",
         "_SourceRelation_Evidence",
         "_EditSourceRelation_ChangeEvidenceAction",
         {"_SourceRelation_Evidence_Direct", "_SourceRelation_Evidence_Indirect",
          "_SourceRelation_Evidence_Negative", "_SourceRelation_Evidence_Undetermined"}},
    };
    // Takes both conditions from the controller passed in, since this static method has no card to
    // ask.
    const bool editable = controller->isInEditingMode() && !controller->isReadOnly();
    for (const auto &rating : ratings) {
        const QString key = QLatin1String(rating.key);
        auto popup = std::make_shared<FreeformControlsPopupButtonControlDescription>(key);
        FreeformControlsMenuItems items;
        // The item actions capture a plain pointer on purpose. The pop-up owns its items and they
        // own their actions, so capturing the shared pointer would form a cycle that keeps the
        // pop-up alive for good. In return, an action must not run after its pop-up is gone.
        FreeformControlsPopupButtonControlDescription *raw = popup.get();
        for (int i = 0; i < rating.items.size(); ++i) {
            auto item = std::make_shared<FreeformControlsMenuItem>(commonText(rating.items.at(i)));
            // The represented object and the value assigned by the action must be the same index,
            // or choosing an item would store a different rating from the one it represents.
            item->setRepresentedObject(i);
            item->setAction([raw, i](FreeformControlsMenuItem *) { raw->assignValue(i); });
            items.push_back(item);
        }
        popup->setItems(std::move(items));
        EditFormBuilder::bind(controller, raw, relation, key, coreEditText(QLatin1String(rating.action)));
        popup->setTitleLabel(commonText(rating.title));
        popup->setEditable(editable);
        popup->setEnabled(editable);
        form.addControl(popup);
    }
}

// Checks the entity before the static_cast at the end, which would not notice a root of another
// kind. For such a root, or none, the card adds no controls.
void EditSourceRelationCertaintyContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    BaseObject *root = rootObject();
    if (!root || !root->isKindOfEntity(QStringLiteral("SourceRelation")))
        return;
    setTitle(coreEditText(QStringLiteral("_EditSourceRelationCertainty_Title")));
    setPlatformIcon(QStringLiteral("SourceRelationIcon"));
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Certainty"));
    addCertaintyControls(editController(), form, static_cast<SourceRelation *>(root));
}

// Labels

namespace {

// Draws a filled circle 12 pixels wide in a 14 pixel square, from 1 to 13 on both axes, which
// leaves a pixel on each side for the smoothed edge. The transparent fill is needed because a new
// QImage holds uninitialised pixels.
QImage labelDot(const QString &color)
{
    QImage image(14, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    painter.drawEllipse(QRectF(1, 1, 12, 12));
    return image;
}

// Sorts by the order attribute. The sort is stable, so labels with equal numbers keep the sequence
// in which the context returned them: with orders 2, 0, 0 the two zeros come first, in their
// fetched sequence. A null context gives an empty list, which observedObjects() relies on when
// there is no root.
ObjectList labelsInOrder(ManagedObjectContext *context)
{
    ObjectList labels = context ? context->allObjectsOfEntity(QStringLiteral("Label")) : ObjectList();
    std::stable_sort(labels.begin(), labels.end(), [](BaseObject *a, BaseObject *b) {
        return a->value(QStringLiteral("order")).toInt() < b->value(QStringLiteral("order")).toInt();
    });
    return labels;
}

} // namespace

// Brings the relation to the wanted state. A null or deleted root or label is ignored.
void EditLabelSetInPopoverContentController::setLabelAssigned(BaseObject *label, bool assigned)
{
    BaseObject *root = rootObject();
    if (!root || !label || label->isDeleted() || root->isDeleted())
        return;
    const bool isAssigned = hasAssignedLabel(root, label);
    // Without this early return, a switch set to the state it already has would still record an
    // undo step that changes nothing.
    if (assigned == isAssigned)
        return;
    const QString action = assigned
                               ? coreEditText(QStringLiteral("_EditLabelsInPopover_AssignAction"))
                               : coreEditText(QStringLiteral("_EditLabelsInPopover_RemoveAction"));
    // The change captures local variables by reference, so it has to run before this method
    // returns and must not be kept for later.
    editController()->performUndoableChange(action, [&] {
        if (assigned)
            root->addToMany(QStringLiteral("assignedLabels"), label);
        else
            root->removeFromToMany(QStringLiteral("assignedLabels"), label);
    });
}

void EditLabelSetInPopoverContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    BaseObject *root = rootObject();
    if (!root)
        return;
    setTitle(coreEditText(QStringLiteral("_EditCard_Labels")));
    setPlatformIcon(QStringLiteral("LabelIcon"));
    const ObjectList labels = labelsInOrder(root->managedObjectContext());
    // Set on every build, with an empty text once labels exist, so that the placeholder from an
    // earlier empty state is cleared.
    setSmallPlaceholder(labels.empty()
                            ? coreEditText(QStringLiteral("_EditLabelsInPopover_NoLabels"))
                            : QString());
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Labels"));
    const bool editable = isInEditingMode() && !editController()->isReadOnly();
    for (BaseObject *object : labels) {
        auto *label = static_cast<Label *>(object);
        // The label's unique ID makes the control key, so a switch keeps its key when labels are
        // reordered or renamed.
        auto toggle = std::make_shared<FreeformControlsToggleControlDescription>(
            QStringLiteral("label-") + label->uniqueID());
        toggle->setTitle(label->name());
        toggle->setPlatformIcon(labelDot(label->color()));
        // Reads the relation each time it is asked instead of keeping a state from the build, so a
        // label assigned elsewhere or an undo is reflected. A deleted root reads as off.
        toggle->setValueGetter([root, label] {
            return QVariant(!root->isDeleted()
                            && hasAssignedLabel(root, label));
        });
        // Writes through setLabelAssigned(), which fetches the root anew and applies its own
        // checks.
        toggle->setValueSetter(
            [this, label](const QVariant &value) { setLabelAssigned(label, value.toBool()); });
        toggle->setEditable(editable);
        toggle->setEnabled(editable);
        form.addControl(toggle);
    }
}

// Watches every label and not just the assigned ones, because the card shows the name, colour and
// position of them all.
QSet<BaseObject *> EditLabelSetInPopoverContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditFreeformControlsViewContentController::observedObjects();
    BaseObject *root = rootObject();
    for (BaseObject *label : labelsInOrder(root ? root->managedObjectContext() : nullptr))
        objects.insert(label);
    return objects;
}

// The add card

EditInPopoverAddContentController::EditInPopoverAddContentController(
    BaseEditController *editController, const QString &className, const QString &buttonTitle,
    std::function<void()> action)
    : BaseEditFreeformControlsViewContentController(editController)
    , m_className(className)
    , m_buttonTitle(buttonTitle)
    , m_action(std::move(action))
{
}

// Checks for read-only again although the button is disabled then, because this method is public
// and can be called without the button. Testing m_action matters too: calling an empty
// std::function throws.
void EditInPopoverAddContentController::performAdd()
{
    if (m_action && !editController()->isReadOnly())
        m_action();
}

void EditInPopoverAddContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    // Evaluated on every build, so the card comes back when editing starts. The button is built
    // even while the card is hidden.
    setHidden(!isInEditingMode() || editController()->isReadOnly());
    EditFormBuilder form(editController(), description, isInEditingMode());
    form.beginSection(QStringLiteral("Add"));
    auto button = std::make_shared<FreeformControlsButtonControlDescription>(QStringLiteral("add"));
    button->setTitle(m_buttonTitle);
    button->setEnabled(!editController()->isReadOnly());
    button->setAction([this](FreeformControlsButtonControlDescription *) { performAdd(); });
    form.addControl(button);
}
