/*
 * Supplies the editors for person events, family events, person facts and DNA test results with
 * their layouts, titles, own cards and delete questions. A static layout description is built
 * first and handed down through the constructors to EditObjectController. Later,
 * makeOwnContentController compares a requested card name with that layout and returns either a
 * header card or a form card. Header cards get functions that compute their texts and owner from
 * the root object passed in, while form cards get a table of fields. Family events reuse the
 * person event code and differ by their layout.
 */
#include "core/edit/EditEventControllers.h"

#include "core/dates/DateParser.h"
#include "core/edit/EditObjectsListContentController.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"

namespace {

// Names of the cards that layoutFor adds beside an editor's own header and form. The list is built
// during static initialization, so a layout must not be requested from a static initializer in
// another source file, where this list could still be unconstructed.
const QStringList SharedCards = {
    QStringLiteral("EditNotesContentController"),  QStringLiteral("EditSourceRelationsContentController"),
    QStringLiteral("EditMediaContentController"),  QStringLiteral("EditLabelsContentController"),
    QStringLiteral("EditToDosContentController"),
};
// Each name here also occurs in SharedCards; notes and sources are the two shared cards left out
// of this set.
const QSet<QString> SecondColumnCards = {QStringLiteral("EditMediaContentController"),
                                         QStringLiteral("EditLabelsContentController"),
                                         QStringLiteral("EditToDosContentController")};

// The object must not be null, and its conclusionType relationship must lead to a ConclusionType,
// because the cast is unchecked. An object without a type gives an empty string, which callers
// take as the signal to use a generic title.
QString typeName(const BaseObject *object)
{
    const auto *type = static_cast<const ConclusionType *>(object->toOne(QStringLiteral("conclusionType")));
    return type ? type->localizedTypeNameStringForDisplay() : QString();
}

// Accepts null, since an event or fact may have no owner, and gives an empty string then. A person
// is shown by full name; another kind of owner, such as the family of a family event, by its
// object description.
QString ownerName(const BaseObject *owner)
{
    if (!owner)
        return {};
    if (owner->isKindOfEntity(QStringLiteral("Person")))
        return static_cast<const Person *>(owner)->fullName();
    return owner->objectDescription();
}

QString placeName(const BaseObject *object)
{
    const BaseObject *place = object->toOne(QStringLiteral("assignedPlace"));
    return place ? place->objectDescription() : QString();
}

// Builds the header of an event: the title, then owner, date and place in that order. The root
// must be an Event because of the unchecked cast. Parts that are not set stay in the list as empty
// strings rather than being dropped, so the positions are fixed. An event without a type takes its
// title from the text under fallbackKey.
EditObjectHeaderContentController::Texts eventTexts(BaseObject *root, const char *fallbackKey)
{
    const QString type = typeName(root);
    BaseObject *owner = static_cast<Event *>(root)->eventOwner();
    return {type.isEmpty() ? coreEditText(QLatin1String(fallbackKey)) : type,
            {ownerName(owner),
             DateParser::displayStringForDateString(root->value(QStringLiteral("date")).toString()),
             placeName(root)},
            true};
}

// Wraps the object at the end of the to-one relationship in a set, the form the header card takes
// its owner in. The set has one entry, and that entry is null while the relationship is unset.
QSet<BaseObject *> ownerOf(BaseObject *root, const char *key)
{
    return {root->toOne(QLatin1String(key))};
}

// Each row starts with the property name on the event, followed by two text keys; a row without a
// fourth value gets the default field kind. The table serves both person and family events. The
// date and assignedPlace names are also read by eventTexts and placeName, so a renamed property
// has to change there too.
const QList<EditObjectFormField> EventFields = {
    {"date", "_EditEvent_Date", "_EditEvent_ChangeDate", EditObjectFormField::Date},
    {"assignedPlace", "_EditEvent_Place", "_EditEvent_ChangePlace", EditObjectFormField::Place},
    {"value", "_EditEvent_Value", "_EditEvent_ChangeValue"},
    {"eventDescription", "_EditEvent_Description", "_EditEvent_ChangeDescription", EditObjectFormField::LongText},
    {"cause", "_EditEvent_Cause", "_EditEvent_ChangeCause"},
    {"age", "_EditEvent_Age", "_EditEvent_ChangeAge"},
    {"agency", "_EditEvent_Agency", "_EditEvent_ChangeAgency"},
};

// Gives an editor exactly one form card plus the shared cards. The form name passed here is
// repeated as a literal in the matching makeOwnContentController; the two must stay equal, or the
// form is no longer built.
EditObjectLayout layoutFor(const char *controller, const char *entity, const char *titleKey, const char *icon,
                           const char *header, const char *form)
{
    return makeEditObjectLayout(controller, entity, titleKey, icon, header, {QLatin1String(form)}, SharedCards,
                                SecondColumnCards);
}

} // namespace

// --- Events --------------------------------------------------------------------------------

EditObjectLayout EditPersonEventController::editLayout()
{
    return layoutFor("EditPersonEventController", "PersonEvent", "_EditEvent_EditorTitle", "EditPersonMaskIcon",
                     "EditPersonEventHeaderContentController", "EditEventContentController");
}

// The layout is computed before the base class exists, so editLayout() must not depend on the
// state of the object.
EditPersonEventController::EditPersonEventController(ManagedObjectContext *context,
                                                     CoreDataPackageController *packageController, QObject *parent)
    : EditPersonEventController(editLayout(), context, packageController, parent)
{
}

// Takes the layout from outside so that a subclass can reuse this editor with a different entity,
// header and icon, as EditFamilyEventController does.
EditPersonEventController::EditPersonEventController(const EditObjectLayout &layout, ManagedObjectContext *context,
                                                     CoreDataPackageController *packageController, QObject *parent)
    : EditObjectController(layout, context, packageController, parent)
{
}

// Null or a root that is not an event gives the generic editor title. The null and kind tests have
// to come before typeName, which dereferences its argument. An event whose type displays as
// "Birth" is titled "Birth"; one without a type falls back to the generic title as well.
QString EditPersonEventController::localizedTitleForRootObject(BaseObject *root)
{
    const QString type = root && root->isKindOfEntity(QStringLiteral("Event")) ? typeName(root) : QString();
    return type.isEmpty() ? coreEditText(QStringLiteral("_EditEvent_EditorTitle")) : type;
}

BaseEditContentControllerPtr EditPersonEventController::makeOwnContentController(const QString &className)
{
    // The header name is compared with the layout, not with a literal, because person and family
    // events use different header names.
    if (className == layout().headerCard) {
        // The owner hangs on a different relationship for each entity. The lambda below keeps only
        // this pointer, which stays valid because it points to a string literal.
        const char *ownerKey = layout().entityName == QLatin1String("FamilyEvent") ? "family" : "person";
        return std::make_shared<EditObjectHeaderContentController>(
            this, className, [](BaseObject *root) { return eventTexts(root, "_EditEvent_EditorTitle"); },
            [ownerKey](BaseObject *root) { return ownerOf(root, ownerKey); });
    }
    // Both event editors use this form name, while the icon comes from the layout and so differs
    // between them.
    if (className == QLatin1String("EditEventContentController"))
        return std::make_shared<EditObjectFormContentController>(this, className, QStringLiteral("_EditEvent_Card"),
                                                                 layout().iconName, EventFields);
    // Null says that this class has no card of that name, as for "EditNotesContentController",
    // which is one of the shared cards.
    return nullptr;
}

// The question and the action are passed as text keys, but the informative text is passed already
// looked up, so the arguments are not interchangeable.
void EditPersonEventController::deleteEvent()
{
    BaseObject *event = editedObject();
    deleteObjectAfterAsking(event, QStringLiteral("_EditEventController_DeleteEventQuestion"),
                            coreEditText(QStringLiteral("_EditEventController_DeleteEventInformative")),
                            QStringLiteral("_EditEventController_DeleteEventAction"));
}

EditObjectLayout EditFamilyEventController::editLayout()
{
    // The entity name "FamilyEvent" is what makes the inherited makeOwnContentController read the
    // owner from "family" instead of "person".
    return layoutFor("EditFamilyEventController", "FamilyEvent", "_EditEvent_EditorTitle", "EditFamilyMaskIcon",
                     "EditFamilyEventHeaderContentController", "EditEventContentController");
}

EditFamilyEventController::EditFamilyEventController(ManagedObjectContext *context,
                                                     CoreDataPackageController *packageController, QObject *parent)
    : EditPersonEventController(editLayout(), context, packageController, parent)
{
}

// --- Facts ---------------------------------------------------------------------------------

EditObjectLayout EditPersonFactController::editLayout()
{
    return layoutFor("EditPersonFactController", "PersonFact", "_EditFact_EditorTitle", "EditPersonMaskIcon",
                     "EditPersonFactHeaderContentController", "EditPersonFactContentController");
}

EditPersonFactController::EditPersonFactController(ManagedObjectContext *context,
                                                   CoreDataPackageController *packageController, QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

QString EditPersonFactController::localizedTitleForRootObject(BaseObject *root)
{
    const QString type = root && root->isKindOfEntity(QStringLiteral("PersonFact")) ? typeName(root) : QString();
    return type.isEmpty() ? coreEditText(QStringLiteral("_EditFact_EditorTitle")) : type;
}

BaseEditContentControllerPtr EditPersonFactController::makeOwnContentController(const QString &className)
{
    // The header lists person, value and date, where an event lists owner, date and place. The
    // lambda spells out its return type because a braced list in a return statement cannot be
    // deduced.
    if (className == layout().headerCard)
        return std::make_shared<EditObjectHeaderContentController>(
            this, className,
            [](BaseObject *root) -> EditObjectHeaderContentController::Texts {
                const QString type = typeName(root);
                return {type.isEmpty() ? coreEditText(QStringLiteral("_EditFact_EditorTitle"))
                                       : type,
                        {ownerName(root->toOne(QStringLiteral("person"))),
                         root->value(QStringLiteral("value")).toString(),
                         DateParser::displayStringForDateString(
                             root->value(QStringLiteral("date")).toString())},
                        true};
            },
            [](BaseObject *root) { return ownerOf(root, "person"); });
    // The fact form has its own table because its properties differ from those in EventFields, for
    // example factDescription instead of eventDescription. The labels for date, place and
    // description are still the event ones, so changing those texts affects both editors.
    if (className == QLatin1String("EditPersonFactContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditFact_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"value", "_EditFact_Value", "_EditFact_ChangeValue"},
                {"date", "_EditEvent_Date", "_EditEvent_ChangeDate", EditObjectFormField::Date},
                {"assignedPlace", "_EditEvent_Place", "_EditEvent_ChangePlace", EditObjectFormField::Place},
                {"factDescription", "_EditEvent_Description", "_EditEvent_ChangeDescription",
                 EditObjectFormField::LongText},
            });
    return nullptr;
}

// Shares its informative text with deleteEvent; only the question and the action are specific to
// facts.
void EditPersonFactController::deleteFact()
{
    deleteObjectAfterAsking(editedObject(), QStringLiteral("_EditFactController_DeleteFactQuestion"),
                            coreEditText(QStringLiteral("_EditEventController_DeleteEventInformative")),
                            QStringLiteral("_EditFactController_DeleteFactAction"));
}

// --- DNA test results ----------------------------------------------------------------------

EditObjectLayout EditDNATestResultController::editLayout()
{
    EditObjectLayout layout = layoutFor("EditDNATestResultController", "DNATestResult", "_EditDNA_EditorTitle",
                                        "EditPersonMaskIcon", "EditDNATestResultHeaderContentController",
                                        "EditDNATestResultContentController");
    // Replaces the additional cards set by layoutFor, leaving out sources and to-dos for test
    // results. The rest of the layout stays as built.
    layout.additionalCards = {QStringLiteral("EditNotesContentController"), QStringLiteral("EditMediaContentController"),
                              QStringLiteral("EditLabelsContentController")};
    return layout;
}

EditDNATestResultController::EditDNATestResultController(ManagedObjectContext *context,
                                                         CoreDataPackageController *packageController, QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

// The title comes from the testType property itself, not from a conclusion type as with events and
// facts. A test whose testType is "Y-DNA" is titled "Y-DNA"; an empty value gives the generic
// title.
QString EditDNATestResultController::localizedTitleForRootObject(BaseObject *root)
{
    const QString type = root && root->isKindOfEntity(QStringLiteral("DNATestResult"))
                             ? root->value(QStringLiteral("testType")).toString()
                             : QString();
    return type.isEmpty() ? coreEditText(QStringLiteral("_EditDNA_EditorTitle")) : type;
}

BaseEditContentControllerPtr EditDNATestResultController::makeOwnContentController(const QString &className)
{
    if (className == layout().headerCard)
        return std::make_shared<EditObjectHeaderContentController>(
            this, className,
            [](BaseObject *root) -> EditObjectHeaderContentController::Texts {
                // Reusing the title function keeps header and editor title the same, including the
                // fallback. The lambda captures nothing, so this works only while that function is
                // static.
                return {localizedTitleForRootObject(root),
                        {ownerName(root->toOne(QStringLiteral("person"))),
                         root->value(QStringLiteral("testCompany")).toString(),
                         DateParser::displayStringForDateString(
                             root->value(QStringLiteral("testDate")).toString())},
                        true};
            },
            [](BaseObject *root) { return ownerOf(root, "person"); });
    // The testType, testCompany and testDate rows edit the same properties that the header card
    // displays, so their names must match in both places.
    if (className == QLatin1String("EditDNATestResultContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditDNA_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"testType", "_EditDNA_TestType", "_EditDNA_ChangeTestType"},
                {"testDate", "_EditDNA_TestDate", "_EditDNA_ChangeTestDate"},
                {"testCompany", "_EditDNA_TestCompany", "_EditDNA_ChangeTestCompany"},
                {"kitNumber", "_EditDNA_KitNumber", "_EditDNA_ChangeKitNumber"},
                {"haplogroup", "_EditDNA_Haplogroup", "_EditDNA_ChangeHaplogroup"},
                {"resultText", "_EditDNA_ResultText", "_EditDNA_ChangeResultText", EditObjectFormField::LongText},
            });
    return nullptr;
}
