/*
 * Turns model objects into the controls of an editor card. The add methods for model values follow
 * one path: make a control suited to the mode, set its getter and setter, hide it if it is empty
 * while viewing, then pass it through add and addControl into the current section. Edits travel
 * back through the setter, which wraps the model write in the controller's undoable change. The
 * section is shared state, so beginSection decides where later controls land. The bar methods
 * reuse the same builder for a separate one-section description.
 */
#include "core/edit/EditFormBuilder.h"

#include "core/dates/DateParser.h"
#include "core/edit/BaseEditController.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsDateTextFieldControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"
#include "core/forms/FreeformControlsLongTextFieldControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsPlaceControlDescription.h"
#include "core/forms/FreeformControlsPopupButtonControlDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/model/BaseObject.h"
#include "core/model/Event.h"
#include "core/model/Place.h"
#include "core/model/SortableDate.h"
#include "core/model/Template.h"
#include "core/places/EditEventPlaceController.h"
#include "platform/L10n.h"

#include <QPointer>

namespace {

// Edits the place the user asks for from the event place sheet in the editor that opened the
// sheet; lives as long as the sheet's controller.
class EditorEventPlaceAssignDelegate : public QObject, public EditEventPlaceControllerAssignDelegate
{
public:
    EditorEventPlaceAssignDelegate(BaseEditController *controller, QObject *parent)
        : QObject(parent)
        , m_controller(controller)
    {
    }
    // The result tells the sheet whether the request was taken up: true once the editor has been
    // asked, false when the editor is gone or there is no place.
    bool editEventPlaceControllerWantsToEditPlace(EditEventPlaceController *, Place *place) override
    {
        if (!m_controller || !place)
            return false;
        m_controller->requestEditForObject(place, false);
        return true;
    }

private:
    // Turns null by itself when the editor is destroyed, which is what the check above relies on.
    QPointer<BaseEditController> m_controller;
};

// Gives back a string whatever comes in: " 1900 " becomes "1900", and an invalid value becomes an
// empty string.
QVariant trimmedText(const QVariant &value)
{
    return value.toString().trimmed();
}

// A chosen object by its name where it has one (repositories), else by its description.
QString choiceTitle(const BaseObject *object)
{
    if (!object)
        return {};
    const QString name = object->value(QStringLiteral("name")).toString();
    return name.isEmpty() ? object->objectDescription() : name;
}

} // namespace

// Neither pointer is owned. Both must stay valid while the builder is in use, and the controller
// also for as long as the setters can be called.
EditFormBuilder::EditFormBuilder(BaseEditController *controller,
                                 FreeformControlsDescription *description, bool editing)
    : m_controller(controller)
    , m_description(description)
    , m_editing(editing)
{
}

void EditFormBuilder::beginSection(const QString &identifier)
{
    auto section = std::make_shared<FreeformControlsSectionDescription>(identifier);
    // The plain pointer must be taken before the move below, which empties the shared one. From
    // then on the description keeps the section alive.
    m_section = section.get();
    m_description->addSection(std::move(section));
}

// Installs both directions of the binding and replaces a getter or setter set before, so callers
// with special needs set their own after this call. The object is captured as a plain pointer and
// must stay in memory as long as the control, because isDeleted is asked of it.
void EditFormBuilder::bind(BaseEditController *controller,
                           FreeformControlsBaseControlDescription *control, BaseObject *object,
                           const QString &key, const QString &actionName)
{
    control->setValueGetter(
        [object, key] { return object->isDeleted() ? QVariant() : object->valueForKeyPath(key); });
    // A control can still be on screen when its object has been deleted; the write is then dropped
    // and no undo step is made.
    control->setValueSetter([controller, object, key, actionName](const QVariant &value) {
        if (object->isDeleted())
            return;
        // The block captures by reference, so it relies on performUndoableChange running it before
        // it returns.
        controller->performUndoableChange(actionName,
                                          [&] { object->setValueForKeyPath(key, value); });
    });
}

// Sets the sizes but neither title nor editability, so controls that come here directly keep their
// own.
void EditFormBuilder::addControl(std::shared_ptr<FreeformControlsBaseControlDescription> control)
{
    // A form that never called beginSection still works: its first control opens a section called
    // Main, and the following ones join it.
    if (!m_section)
        beginSection(QStringLiteral("Main"));
    control->setSizeModeToUseForControl(m_controller->controlSizeMode());
    control->setSizeModeScalingToUseForControl(m_controller->controlSizeModeScaling());
    m_section->addControlDescription(std::move(control));
}

FreeformControlsBaseControlDescription *
EditFormBuilder::add(std::shared_ptr<FreeformControlsBaseControlDescription> control,
                     const QString &title)
{
    // The move below leaves the shared pointer empty, so the result is kept as a plain pointer. It
    // stays valid while the section holds the control.
    FreeformControlsBaseControlDescription *raw = control.get();
    raw->setTitleLabel(title);
    // On a read-only database the form may be built in editing mode and show fields, but they do
    // not accept changes.
    raw->setEditable(m_editing && !m_controller->isReadOnly());
    addControl(std::move(control));
    return raw;
}

// Must run after the getter is set, since it judges the value the control reports, and before the
// shared pointer is moved away. A hidden control is still added to the section.
bool EditFormBuilder::hideEmpty(FreeformControlsBaseControlDescription *control) const
{
    if (m_editing)
        return false;
    const QVariant value = control->findValue();
    // An object value is exempt from the empty text test, because a pointer to an object is not
    // text. A null object pointer still counts as empty through isNull.
    const bool empty = !value.isValid() || value.isNull() ||
                       (value.canConvert<QString>() && value.toString().isEmpty() &&
                        value.typeId() != qMetaTypeId<BaseObject *>());
    control->setHidden(empty);
    return empty;
}

FreeformControlsBaseControlDescription *
EditFormBuilder::addText(const QString &identifier, BaseObject *object, const QString &key,
                         const QString &title, const QString &actionName)
{
    return addTextOfKind(identifier, object, key, title, actionName, false);
}

FreeformControlsBaseControlDescription *
EditFormBuilder::addLongText(const QString &identifier, BaseObject *object, const QString &key,
                             const QString &title, const QString &actionName)
{
    return addTextOfKind(identifier, object, key, title, actionName, true);
}

std::shared_ptr<FreeformControlsBaseControlDescription> EditFormBuilder::makeTextControl(const QString &identifier,
                                                                                         bool longText) const
{
    // The mode is tested first, so a long text is a plain label while viewing.
    if (!m_editing)
        return std::make_shared<FreeformControlsLabelControlDescription>(identifier);
    if (longText)
        return std::make_shared<FreeformControlsLongTextFieldControlDescription>(identifier);
    return std::make_shared<FreeformControlsTextFieldControlDescription>(identifier);
}

void EditFormBuilder::addTemplateKeyValues(BaseObject *object, const QString &actionNameFormat)
{
    BaseTemplate *objectTemplate = BaseTemplate::templateOfObject(object);
    if (!objectTemplate)
        return;
    for (BaseObject *relation : objectTemplate->orderedKeyRelations()) {
        // The cast is unchecked and holds as long as orderedKeyRelations returns nothing but key
        // relations. A relation whose key is missing or deleted gets no control.
        BaseTemplateKey *key = static_cast<BaseTemplateKeyRelation *>(relation)->templateKey();
        if (!key || key->isDeleted())
            continue;
        const QString name = key->nameToDisplay();
        // The key's unique ID makes the identifier, so two keys with the same displayed name still
        // get different controls.
        std::shared_ptr<FreeformControlsBaseControlDescription> control =
            makeTextControl(QStringLiteral("templateKey.") + key->uniqueID(), false);
        control->setValueGetter([object, key] {
            return object->isDeleted() || key->isDeleted() ? QVariant() : QVariant(key->valueInObject(object));
        });
        // Copied to a local so that the setter captures the controller itself and not the builder,
        // which may be gone by the time of an edit.
        BaseEditController *controller = m_controller;
        const QString actionName = actionNameFormat.arg(name);
        // The new text is trimmed for the comparison: with "12" stored, typing "12 " changes
        // nothing.
        control->setValueSetter([controller, object, key, actionName](const QVariant &value) {
            // An unchanged value makes no undo step.
            if (object->isDeleted() || key->isDeleted() || key->valueInObject(object) == value.toString().trimmed())
                return;
            controller->performUndoableChange(actionName, [&] { key->setValueInObject(object, value.toString()); });
        });
        control->setValueNormalizer(trimmedText);
        hideEmpty(control.get());
        add(std::move(control), name);
    }
}

// Follows the same relations as addTemplateKeyValues, so a new source of values there needs an
// entry here too. An object without a template gives an empty set.
QSet<BaseObject *> EditFormBuilder::templateKeyValuesObservedObjects(const BaseObject *object)
{
    QSet<BaseObject *> objects;
    BaseTemplate *objectTemplate = BaseTemplate::templateOfObject(object);
    if (!objectTemplate)
        return objects;
    objects.insert(objectTemplate);
    for (BaseObject *relation : objectTemplate->orderedKeyRelations()) {
        objects.insert(relation);
        if (BaseTemplateKey *key = static_cast<BaseTemplateKeyRelation *>(relation)->templateKey())
            objects.insert(key);
    }
    // Only a source template adds the object's keyValues; for other kinds that relation is not
    // asked for.
    if (objectTemplate->kind() == TemplateKind::Source)
        for (BaseObject *keyValue : object->toMany(QStringLiteral("keyValues")))
            objects.insert(keyValue);
    return objects;
}

FreeformControlsBaseControlDescription *
EditFormBuilder::addTextOfKind(const QString &identifier, BaseObject *object, const QString &key,
                               const QString &title, const QString &actionName, bool longText)
{
    // The order matters: the value must be bound before hideEmpty can read it, and add comes last
    // because it takes the control away.
    std::shared_ptr<FreeformControlsBaseControlDescription> control = makeTextControl(identifier, longText);
    bind(m_controller, control.get(), object, key, actionName);
    // Long texts keep their inner line breaks; only the ends are trimmed.
    control->setValueNormalizer(trimmedText);
    hideEmpty(control.get());
    return add(std::move(control), title);
}

FreeformControlsBaseControlDescription *EditFormBuilder::addDate(const QString &identifier,
                                                                 BaseObject *event,
                                                                 const QString &title,
                                                                 const QString &actionName)
{
    std::shared_ptr<FreeformControlsBaseControlDescription> control;
    if (m_editing) {
        auto field = std::make_shared<FreeformControlsDateTextFieldControlDescription>(identifier);
        field->setIncludedDatePickerShouldAllowRangeSelection(true);
        control = field;
    } else {
        control = std::make_shared<FreeformControlsLabelControlDescription>(identifier);
    }
    // Gives the default binding to the date key. The setter is replaced below in both modes, the
    // getter only while viewing, so the editing field reads the stored text.
    bind(m_controller, control.get(), event, QStringLiteral("date"), actionName);
    // Shown as the date preferences write dates (the field itself shows it so while editing).
    if (!m_editing)
        control->setValueGetter([event] {
            return event->isDeleted() ? QVariant()
                                      : QVariant(DateParser::displayStringForDateString(
                                            event->value(QStringLiteral("date")).toString()));
        });
    // Through the event, so that its sort date follows the text.
    BaseEditController *controller = m_controller;
    control->setValueSetter([controller, event, actionName](const QVariant &value) {
        if (event->isDeleted())
            return;
        controller->performUndoableChange(actionName, [&] {
            // An Event updates its sort date inside setDate. Other objects get date and
            // dateForSorting written here, within one change, so that a single undo takes back
            // both. If no sortable date can be made from the text, dateForSorting is cleared and
            // does not keep the value of the former date.
            if (event->isKindOfEntity(QStringLiteral("Event"))) {
                static_cast<Event *>(event)->setDate(value.toString());
            } else {
                const QDate sortable = SortableDate::fromText(value.toString());
                event->setValue(QStringLiteral("date"), value.toString());
                event->setValue(QStringLiteral("dateForSorting"), sortable.isValid() ? QVariant(sortable) : QVariant());
            }
        });
    });
    control->setValueNormalizer(trimmedText);
    hideEmpty(control.get());
    FreeformControlsBaseControlDescription *field = add(std::move(control), title);
    // A text the date parser cannot read is kept as typed, with a warning beside it (the date
    // field marks it the same way while it is typed).
    auto warning = std::make_shared<FreeformControlsLabelControlDescription>(
        identifier + QStringLiteral("Warning"));
    // Whether the warning shows is settled here, once, when the form is built: hidden for a blank
    // text or one the parser can read, shown otherwise.
    const QString text = field->findValue().toString();
    warning->setValueGetter([] {
        return QVariant(
            L10n::core(QStringLiteral("_EditEvent_DateNotUnderstood"), QStringLiteral("CoreEdit")));
    });
    warning->setHidden(text.trimmed().isEmpty() || DateParser::dateFromString(text).has_value());
    warning->setEditable(false);
    // Goes in without add, which would set the editability again from the mode.
    addControl(warning);
    return field;
}

FreeformControlsBaseControlDescription *EditFormBuilder::addPlace(const QString &identifier,
                                                                  BaseObject *event,
                                                                  const QString &title,
                                                                  const QString &actionName)
{
    // The same kind of control serves viewing and editing; the mode changes only its look, its
    // editability and whether an empty one is hidden.
    auto control = std::make_shared<FreeformControlsPlaceControlDescription>(identifier);
    bind(m_controller, control.get(), event, QStringLiteral("assignedPlace"), actionName);
    control->setLabelStringFormatter([](const QVariant &value, bool) {
        BaseObject *place = value.value<BaseObject *>();
        return place ? place->objectDescription() : QString();
    });
    // A click opens the event place sheet over a controller for the event; a place the user
    // asks to edit from the sheet opens in the editor's own path.
    QPointer<BaseEditController> controller = m_controller;
    control->setEditEventPlaceControllerGetter(
        [controller, event]() -> std::shared_ptr<EditEventPlaceController> {
            // Checked at the time of the click, not when the form is built, as the editor may have
            // closed or the event been deleted in between. Null means there is no sheet to open.
            if (!controller || controller->isReadOnly() || event->isDeleted())
                return nullptr;
            // The delegate is a QObject child of the new place controller, which therefore deletes
            // it; nothing else here owns it.
            auto placeController = std::make_shared<EditEventPlaceController>(event);
            placeController->setAssignDelegate(
                new EditorEventPlaceAssignDelegate(controller, placeController.get()));
            return placeController;
        });
    // While editing, the place stands in a frame like the fields around it.
    control->setLook(m_editing ? 1 : 0);
    hideEmpty(control.get());
    return add(std::move(control), title);
}

FreeformControlsBaseControlDescription *
EditFormBuilder::addObjectChoice(const QString &identifier, BaseObject *object, const QString &key,
                                 const ObjectList &choices, const QString &title, const QString &actionName)
{
    auto describe = [](const QVariant &value, bool) { return choiceTitle(value.value<BaseObject *>()); };
    std::shared_ptr<FreeformControlsBaseControlDescription> control;
    if (m_editing) {
        auto popup = std::make_shared<FreeformControlsPopupButtonControlDescription>(identifier);
        // The menu actions capture this plain pointer. A shared one would form a cycle, with the
        // popup holding its items and the items holding the popup, and neither would be freed.
        FreeformControlsPopupButtonControlDescription *raw = popup.get();
        FreeformControlsMenuItems items;
        auto none = std::make_shared<FreeformControlsMenuItem>(
            L10n::core(QStringLiteral("_EditForm_NoChoice"), QStringLiteral("CoreEdit")));
        // The first item stands for a null object, while its action assigns an invalid value; read
        // as an object pointer, both give null.
        none->setRepresentedObject(QVariant::fromValue(static_cast<BaseObject *>(nullptr)));
        none->setAction([raw](FreeformControlsMenuItem *) { raw->assignValue(QVariant()); });
        items.push_back(none);
        for (BaseObject *choice : choices) {
            auto item = std::make_shared<FreeformControlsMenuItem>(choiceTitle(choice));
            item->setRepresentedObject(QVariant::fromValue(choice));
            item->setAction([raw, choice](FreeformControlsMenuItem *) { raw->assignValue(QVariant::fromValue(choice)); });
            items.push_back(item);
        }
        popup->setItems(std::move(items));
        control = popup;
    } else {
        auto label = std::make_shared<FreeformControlsLabelControlDescription>(identifier);
        label->setLabelStringFormatter(describe);
        control = label;
    }
    // Popup and label share this binding, since both work with the object itself as the value.
    // Only the label needs the formatter that turns it into a title.
    bind(m_controller, control.get(), object, key, actionName);
    hideEmpty(control.get());
    return add(std::move(control), title);
}

FreeformControlsBaseControlDescription *
EditFormBuilder::addLabel(const QString &identifier, const QString &text, const QString &title)
{
    auto control = std::make_shared<FreeformControlsLabelControlDescription>(identifier);
    control->setValueGetter([text] { return QVariant(text); });
    FreeformControlsBaseControlDescription *raw = add(std::move(control), title);
    // Must follow add, which makes the control editable in editing mode. An empty text is not
    // hidden here, as hideEmpty is not called.
    raw->setEditable(false);
    return raw;
}

namespace {

std::shared_ptr<FreeformControlsButtonControlDescription> barButton(BaseEditController *controller,
                                                                    const QString &identifier, const QString &title)
{
    auto button = std::make_shared<FreeformControlsButtonControlDescription>(identifier);
    button->setTitle(title);
    button->setEnabled(!controller->isReadOnly());
    return button;
}

} // namespace

FreeformControlsDescriptionPtr EditFormBuilder::barWithButtons(BaseEditController *controller,
                                                               const QList<BarButton> &buttons)
{
    std::vector<std::shared_ptr<FreeformControlsBaseControlDescription>> controls;
    for (const auto &[identifier, title, action] : buttons) {
        auto button = barButton(controller, identifier, title);
        // The action is copied into the lambda under a new name, so the button does not depend on
        // the caller's list once the bar is built.
        button->setAction([run = action](FreeformControlsButtonControlDescription *) { run(); });
        controls.push_back(button);
    }
    return barWithControls(controller, controls);
}

FreeformControlsDescriptionPtr EditFormBuilder::barWithMenuButtons(BaseEditController *controller,
                                                                   const QList<BarMenuButton> &buttons)
{
    std::vector<std::shared_ptr<FreeformControlsBaseControlDescription>> controls;
    for (const auto &[identifier, title, menu] : buttons) {
        auto button = barButton(controller, identifier, title);
        // The menu is a function and is handed over uncalled, so no choices are made while the bar
        // is being built.
        button->setMenuItemsProvider(menu);
        controls.push_back(button);
    }
    return barWithControls(controller, controls);
}

FreeformControlsDescriptionPtr
EditFormBuilder::barWithControl(BaseEditController *controller,
                                std::shared_ptr<FreeformControlsBaseControlDescription> control)
{
    // Set here because the shared path below leaves editability alone. The two button bars use
    // setEnabled for the same purpose.
    control->setEditable(!controller->isReadOnly());
    return barWithControls(controller, {std::move(control)});
}

FreeformControlsDescriptionPtr EditFormBuilder::barWithControls(
    BaseEditController *controller,
    const std::vector<std::shared_ptr<FreeformControlsBaseControlDescription>> &controls)
{
    auto bar = std::make_shared<FreeformControlsDescription>();
    // The editing flag has no effect here, because addControl does not look at it.
    EditFormBuilder form(controller, bar.get(), false);
    // The section must exist before the layout is set on sections().back(). The first number given
    // to rows is 8 times the scaling, cut to a whole number: 1.5 gives 12 and 1.2 gives 9.
    form.beginSection(QStringLiteral("Bar"));
    // The controls of a card's title bar stand on one line.
    bar->sections().back()->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::rows(int(8 * controller->controlSizeModeScaling()), 0)});
    for (const auto &control : controls)
        form.addControl(control);
    return bar;
}
