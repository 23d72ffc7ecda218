/*
 * Describes an editor as JSON by descending from controller to provider, cards, rows or forms, and
 * finally single controls, each level nesting the result of the one below. Optional keys are left
 * out when they have nothing to say, which keeps the output short. The two helpers at the top also
 * feed the fingerprints of list rows, so changing what they return changes when a refresh regards
 * a row as altered.
 */
#include "core/edit/EditControllerDebugDescription.h"

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"
#include "core/edit/BaseEditHeaderContentController.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/forms/FreeformControlsButtonControlDescription.h"
#include "core/forms/FreeformControlsLabelControlDescription.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace EditControllerDebugDescription {

QString controlKindName(const FreeformControlsBaseControlDescription *control)
{
    return QString::fromLatin1(control->classIdentity()->name);
}

// Combines address and description: an object at 0x2a described as "Anna" gives "2a/Anna". The
// address tells apart two objects with the same description, and the description reveals that the
// same object was renamed. A null object gives "-".
QString valueFingerprint(const QVariant &value)
{
    // Matches only a variant stored as BaseObject *. A pointer stored under a subclass type has a
    // different type id and would take the toString() path.
    if (value.typeId() == qMetaTypeId<BaseObject *>()) {
        BaseObject *object = value.value<BaseObject *>();
        return object ? QString::number(quintptr(object), 16) + u'/' + object->objectDescription()
                      : QStringLiteral("-");
    }
    return value.toString();
}

namespace {

QJsonValue jsonValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    // Booleans and these number types keep their JSON type, so 3 is written as 3 and not as "3".
    // They must be handled before the string conversion below, which would accept them too.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    default:
        break;
    }
    // Writes the description without the address, unlike valueFingerprint(), because addresses
    // differ from run to run.
    if (value.typeId() == qMetaTypeId<BaseObject *>()) {
        BaseObject *object = value.value<BaseObject *>();
        return object ? QJsonValue(object->objectDescription()) : QJsonValue::Null;
    }
    if (value.canConvert<QString>())
        return value.toString();
    // With no text form available, the type name at least shows that a value is present.
    return QString::fromLatin1(value.typeName());
}

QJsonObject describeControl(const FreeformControlsBaseControlDescription *control)
{
    QJsonObject o;
    o.insert("identifier", control->identifier());
    o.insert("kind", controlKindName(control));
    if (!control->titleLabel().isEmpty())
        o.insert("title", control->titleLabel());
    if (control->hidden())
        o.insert("hidden", true);
    o.insert("editable", control->editable());
    // Buttons are described by title and enabled state and get no "value" key; every other kind of
    // control gets one.
    if (auto *button = dynamic_cast<const FreeformControlsButtonControlDescription *>(control)) {
        o.insert("buttonTitle", button->title());
        o.insert("enabled", button->enabled());
    } else {
        bool replacement = false;
        // The flag reports whether the value is a replacement. It matters only for labels, which
        // need it to build the text they display; for other controls the output does not mention
        // it.
        const QVariant value = control->findValueAndReturnIfReplacementValue(&replacement);
        if (auto *label = dynamic_cast<const FreeformControlsLabelControlDescription *>(control))
            o.insert("value", label->labelStringFromValueToDisplay(value, replacement));
        else
            o.insert("value", jsonValue(value));
    }
    return o;
}

} // namespace

// Expects a form: the callers in this namespace test for null first and omit the key. Hidden
// controls are included and marked by describeControl().
QJsonObject descriptionOfFreeformControlsDescription(const FreeformControlsDescription *description)
{
    QJsonArray sections;
    for (const auto &section : description->sections()) {
        QJsonArray controls;
        for (const auto &control : section->controlDescriptions())
            controls.append(describeControl(control.get()));
        QJsonObject s;
        s.insert("identifier", section->identifier());
        s.insert("controls", controls);
        sections.append(s);
    }
    QJsonObject o;
    o.insert("sections", sections);
    return o;
}

static QJsonObject describeContentController(const BaseEditContentController *c)
{
    // Indexed directly by kind(), so the order and length of this array have to follow the Kind
    // enumeration.
    static const char *kinds[] = {"freeform", "list", "header"};
    QJsonObject o;
    o.insert("class", c->className());
    o.insert("kind", kinds[c->kind()]);
    o.insert("section", c->sectionIdentifier());
    if (c->hidden())
        o.insert("hidden", true);
    if (!c->title().isEmpty())
        o.insert("title", c->title());
    // A negative count means that the card shows none; zero is a real count and is written.
    if (c->countToDisplayAfterTitle() >= 0)
        o.insert("count", c->countToDisplayAfterTitle());
    if (!c->largePlaceholder().isEmpty())
        o.insert("largePlaceholder", c->largePlaceholder());
    if (!c->smallPlaceholder().isEmpty())
        o.insert("smallPlaceholder", c->smallPlaceholder());
    if (c->barControlsDescription())
        o.insert("bar", descriptionOfFreeformControlsDescription(c->barControlsDescription()));
    if (auto *form = dynamic_cast<const BaseEditFreeformControlsViewContentController *>(c)) {
        if (form->freeformControlsDescription())
            o.insert("form",
                     descriptionOfFreeformControlsDescription(form->freeformControlsDescription()));
    } else if (auto *list = dynamic_cast<const BaseEditListContentController *>(c)) {
        QJsonArray rows;
        // Rows appear in the card's own order, and each must have an object, since its entity name
        // is read without a check.
        for (const auto &row : list->rows()) {
            QJsonObject r;
            r.insert("entity", row->object()->entityName());
            r.insert("title", row->title());
            if (!row->subtitle().isEmpty())
                r.insert("subtitle", row->subtitle());
            if (!row->detail().isEmpty())
                r.insert("detail", row->detail());
            if (row->controlsDescription())
                r.insert("form",
                         descriptionOfFreeformControlsDescription(row->controlsDescription()));
            rows.append(r);
        }
        o.insert("rows", rows);
    } else if (auto *header = dynamic_cast<const BaseEditHeaderContentController *>(c)) {
        QJsonObject h;
        h.insert("largeTitle", header->largeTitle());
        const QString subtitles[] = {header->subtitle1(), header->subtitle2(), header->subtitle3()};
        const bool emphasis[] = {header->subtitle1Emphasized(), header->subtitle2Emphasized(),
                                 header->subtitle3Emphasized()};
        QJsonArray s;
        // Empty subtitles are skipped, so a position in the array is not the subtitle's number:
        // with only the second and third set, the array has two entries and the second subtitle
        // comes first.
        for (int i = 0; i < 3; ++i) {
            if (subtitles[i].isEmpty())
                continue;
            QJsonObject line;
            line.insert("text", subtitles[i]);
            if (emphasis[i])
                line.insert("emphasized", true);
            s.append(line);
        }
        h.insert("subtitles", s);
        o.insert("header", h);
    }
    return o;
}

QJsonObject descriptionOfContentProvider(const EditControllerContentProvider *provider)
{
    QJsonObject o;
    // No provider gives an empty object, while a provider without a root gives "root": null, so
    // the two cases can be told apart in the output.
    if (!provider)
        return o;
    if (BaseObject *root = provider->rootObject()) {
        QJsonObject r;
        r.insert("entity", root->entityName());
        r.insert("description", root->objectDescription());
        o.insert("root", r);
    } else {
        o.insert("root", QJsonValue::Null);
    }
    QJsonArray controllers;
    for (const auto &c : provider->contentControllers())
        controllers.append(describeContentController(c.get()));
    o.insert("contentControllers", controllers);
    return o;
}

// The controller must not be null, but its provider may be: the result then holds just the class
// name and the editing mode.
QJsonObject descriptionOfEditController(BaseEditController *controller)
{
    QJsonObject o = descriptionOfContentProvider(controller->currentContentProvider());
    o.insert("editController", controller->className());
    o.insert("editingMode", controller->isInEditingMode());
    return o;
}

QByteArray toStableJson(const QJsonObject &object)
{
    // QJsonObject keeps its keys sorted, so the indented form is stable.
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

} // namespace EditControllerDebugDescription
