#include "core/edit/EditFamilyController.h"

#include "core/configuration/ConfigurationController.h"
#include "core/database/Question.h"
#include "core/dates/DateParser.h"
#include "core/edit/EditFormBuilder.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"

#include <QPointer>

namespace {

Family *asFamily(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Family"))
               ? static_cast<Family *>(object)
               : nullptr;
}

} // namespace

// Configuration

QStringList EditFamilyControllerConfiguration::allAvailableSectionIdentifiers() const
{
    return {QStringLiteral("Header"), QStringLiteral("Main"), QStringLiteral("Additional")};
}

QHash<QString, QStringList>
EditFamilyControllerConfiguration::defaultSectionIdentifierToContentControllerClassNamesMap() const
{
    return {
        {QStringLiteral("Header"), {QStringLiteral("EditFamilyHeaderContentController")}},
        {QStringLiteral("Main"),
         {QStringLiteral("EditFamilyBaseEditParentContentController"),
          QStringLiteral("EditFamilyChildRelationsContentController"),
          QStringLiteral("EditFamilyEventsContentController")}},
        {QStringLiteral("Additional"),
         {QStringLiteral("EditNotesContentController"),
          QStringLiteral("EditSourceRelationsContentController"),
          QStringLiteral("EditMediaContentController"),
          QStringLiteral("EditLabelsContentController"),
          QStringLiteral("EditToDosContentController")}},
    };
}

QList<int> EditFamilyControllerConfiguration::allAvailableColumnsForSectionIdentifier(
    const QString &section) const
{
    if (section == QLatin1String("Header"))
        return {0};
    return {0, 1};
}

void EditFamilyControllerConfiguration::registerClass()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ConfigurationController::registerConfigurationClass(
        QStringLiteral("EditFamilyControllerConfiguration"),
        [] { return new EditFamilyControllerConfiguration; });
    registerConfigureableController(
        {QStringLiteral("EditFamilyController"),
         QStringLiteral("EditFamilyControllerConfiguration"),
         [] { return coreEditText(QStringLiteral("_EditFamily_EditorTitle")); }});
}

// Cards

void EditFamilyHeaderContentController::configureHeader()
{
    Family *family = asFamily(rootObject());
    if (!family)
        return;
    const QString name = family->objectDescription();
    setLargeTitle(name.isEmpty() ? coreEditText(QStringLiteral("_EditFamily_Unnamed")) : name);
    const QString married = DateParser::displayStringForDateString(family->cachedMarriageDate());
    setSubtitle(0,
                married.isEmpty()
                    ? QString()
                    : coreEditText(QStringLiteral("_EditFamily_MarriedFormat")).arg(married),
                true);
    const int children = int(family->children().size());
    setSubtitle(
        1, children ? coreEditText(QStringLiteral("_EditFamily_ChildrenCountFormat")).arg(children)
                    : QString());
}

QSet<BaseObject *> EditFamilyHeaderContentController::observedObjects() const
{
    QSet<BaseObject *> objects = BaseEditHeaderContentController::observedObjects();
    if (Family *family = asFamily(rootObject())) {
        if (family->man())
            objects.insert(family->man());
        if (family->woman())
            objects.insert(family->woman());
    }
    return objects;
}

EditFamilyBaseEditParentContentController::EditFamilyBaseEditParentContentController(
    BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditFamilyBaseEditParentContentController"), QString(),
          coreEditText(QStringLiteral("_EditCard_Partners")), QStringLiteral("EditFamilyMaskIcon"))
{
}

ObjectList EditFamilyBaseEditParentContentController::objectsForRows() const
{
    ObjectList partners;
    if (Family *family = asFamily(rootObject())) {
        if (family->man())
            partners.push_back(family->man());
        if (family->woman())
            partners.push_back(family->woman());
    }
    return partners;
}

void EditFamilyBaseEditParentContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *partner = static_cast<Person *>(row->object());
    Family *family = asFamily(rootObject());
    const QString role = family && family->man() == partner
                             ? coreEditText(QStringLiteral("_EditFamily_Man"))
                             : coreEditText(QStringLiteral("_EditFamily_Woman"));
    row->setTexts(partner->fullName(),
                  DateParser::displayStringForDateString(partner->cachedBirthDate()), role);
    row->setPlatformIcon(partner->objectIcon());
}

void EditFamilyBaseEditParentContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditFamilyController *>(editController());
    Family *family = asFamily(rootObject());
    if (!controller || !family || (family->man() && family->woman())) {
        setBarControlsDescription(nullptr);
        return;
    }
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller,
        {{QStringLiteral("addPartner"),
          coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsPartnerMenuItem")),
          [controller] { controller->addNewPartner(); }}}));
}

EditFamilyChildRelationsContentController::EditFamilyChildRelationsContentController(
    BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditFamilyChildRelationsContentController"),
          QStringLiteral("children"), coreEditText(QStringLiteral("_EditCard_Children")),
          QStringLiteral("EditFamilyMaskIcon"))
{
}

void EditFamilyChildRelationsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    auto *child = static_cast<Person *>(row->object());
    row->setTexts(child->fullName(),
                  DateParser::displayStringForDateString(child->cachedBirthDate()), QString());
    row->setPlatformIcon(child->objectIcon());
}

void EditFamilyChildRelationsContentController::configureCard()
{
    EditObjectsListContentController::configureCard();
    auto *controller = qobject_cast<EditFamilyController *>(editController());
    if (!controller)
        return;
    setBarControlsDescription(EditFormBuilder::barWithButtons(
        controller,
        {{QStringLiteral("addChild"),
          coreEditText(QStringLiteral("_EditPersonController_AddNewPersonAsChildMenuItem")),
          [controller] { controller->addNewChild(); }}}));
}

QString EditFamilyEventsContentController::nextEventTypeIdentifier() const
{
    Family *family = asFamily(rootObject());
    if (family &&
        !family->firstEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage")))
        return QStringLiteral("_FamilyEvent_Marriage");
    return QStringLiteral("_FamilyEvent_Engagement");
}

// Controller

EditFamilyController::EditFamilyController(ManagedObjectContext *context,
                                           CoreDataPackageController *packageController,
                                           QObject *parent)
    : BaseEditController(context, packageController, parent)
{
    EditFamilyControllerConfiguration::registerClass();
}

Family *EditFamilyController::family() const
{
    return asFamily(currentContentProvider() ? currentContentProvider()->rootObject() : nullptr);
}

QString EditFamilyController::localizedTitleForRootObject(BaseObject *root)
{
    Family *family = asFamily(root);
    const QString name = family ? family->objectDescription() : QString();
    return name.isEmpty() ? coreEditText(QStringLiteral("_EditFamily_EditorTitle")) : name;
}

QString EditFamilyController::titlePlatformIconForRootObject(BaseObject *root)
{
    Q_UNUSED(root)
    return QStringLiteral("EditFamilyMaskIcon");
}

BaseEditContentControllerPtr
EditFamilyController::createContentControllerForClassName(const QString &name)
{
    if (name == QLatin1String("EditFamilyHeaderContentController"))
        return std::make_shared<EditFamilyHeaderContentController>(this);
    if (name == QLatin1String("EditFamilyBaseEditParentContentController"))
        return std::make_shared<EditFamilyBaseEditParentContentController>(this);
    if (name == QLatin1String("EditFamilyChildRelationsContentController"))
        return std::make_shared<EditFamilyChildRelationsContentController>(this);
    if (name == QLatin1String("EditFamilyEventsContentController"))
        return std::make_shared<EditFamilyEventsContentController>(this);
    return createSharedEditContentController(this, name);
}

QString EditFamilyController::placeholderTitle() const
{
    if (managedObjectContext() && !managedObjectContext()->anyFamilyInContextPresent())
        return coreEditText(QStringLiteral("_EditFamilyController_NoFamiliesPlaceholder_Title"));
    return coreEditText(QStringLiteral("_EditFamilyController_NoFamilySelectedPlaceholder_Title"));
}

QString EditFamilyController::placeholderButtonText() const
{
    return coreEditText(
        QStringLiteral("_EditFamilyController_NoFamiliesPlaceholder_AddFamilyButton"));
}

std::function<void()> EditFamilyController::placeholderButtonAction()
{
    return [this] { addNewFamily(); };
}

Family *EditFamilyController::addNewFamily()
{
    Family *created = nullptr;
    if (!performUndoableChange(coreEditText(QStringLiteral("_EditFamily_AddFamilyAction")),
                               [&] { created = managedObjectContext()->createNewFamily(); }))
        return nullptr;
    setNewContentProviderWithRootObject(created, {}, true);
    return created;
}

Person *EditFamilyController::addNewPartner()
{
    Family *f = family();
    if (!f || (f->man() && f->woman()))
        return nullptr;
    Person *partner = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddPartnerAction")), [&] {
        partner = managedObjectContext()->createNewPerson();
        if (!f->man()) {
            partner->setGender(Person::Male);
            f->setMan(partner);
        } else {
            partner->setGender(Person::Female);
            f->setWoman(partner);
        }
    });
    return partner;
}

Person *EditFamilyController::addNewChild()
{
    Family *f = family();
    if (!f)
        return nullptr;
    Person *child = nullptr;
    performUndoableChange(coreEditText(QStringLiteral("_EditPerson_AddChildAction")), [&] {
        child = managedObjectContext()->createNewPerson();
        Person *namer = f->man() ? f->man() : f->woman();
        if (namer)
            child->setLastName(namer->lastName());
        f->addChildToFamily(child);
    });
    // The new child is edited next, in its own editor and in editing mode.
    if (child)
        requestEditForObject(child, true);
    return child;
}

void EditFamilyController::deleteCurrentFamily()
{
    deleteFamily(family());
}

void EditFamilyController::deleteFamily(Family *target)
{
    if (!target || target->isDeleted() || isReadOnly())
        return;
    const QString name = target->objectDescription().isEmpty()
                             ? coreEditText(QStringLiteral("_EditFamily_Unnamed"))
                             : target->objectDescription();
    Question question(
        coreEditText(QStringLiteral("_EditFamilyController_DeleteFamilyQuestion")).arg(name));
    question.setInformative(
        coreEditText(QStringLiteral("_EditFamilyController_DeleteFamilyInformative"))
            .arg(coreEditCount(QStringLiteral("_EditCount_FamilyEvents"), qint64(target->events().size())),
                 coreEditCount(QStringLiteral("_EditCount_Notes"),
                               qint64(target->toMany(QStringLiteral("notes")).size())),
                 coreEditCount(QStringLiteral("_EditCount_MediaLinks"),
                               qint64(target->toMany(QStringLiteral("mediaRelations")).size())),
                 coreEditCount(QStringLiteral("_EditCount_Children"), qint64(target->children().size()))));
    question.setOkButtonTitle(coreEditText(QStringLiteral("_EditPersonController_DeleteButton")));
    question.setCancelButtonTitle(
        coreEditText(QStringLiteral("_EditPersonController_CancelButton")));
    question.setIconName(QStringLiteral("EditFamilyMaskIcon"));
    question.setQuestionIdentifierToTrackDoNotAskAgain(
        QStringLiteral("EditFamilyController_DeleteFamily"));
    QPointer<EditFamilyController> self(this);
    askQuestion(question, [self, target](int answer) {
        if (!self || answer != Question::OKAnswer || target->isDeleted())
            return;
        self->performUndoableChange(coreEditText(QStringLiteral("_EditFamily_DeleteFamilyAction")),
                                    [&] { self->managedObjectContext()->removeFamily(target); });
    });
}
