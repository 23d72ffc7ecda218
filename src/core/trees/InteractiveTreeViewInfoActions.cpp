/*
 * Turns a tree info into its menu and carries out the changes to the family data that the menu
 * offers. actionsForInfo() picks a builder by the info's kind, and the builders make entries whose
 * callbacks go through m_host for the context, for choosing objects and for requests such as
 * editing or deletion. Changes to relatives and the start person are made here instead: each
 * checks its preconditions first, then opens an undo group and edits persons and families. Menus
 * are built from the state at that moment, so the changing methods test the essential conditions
 * again when an entry runs.
 */
#include "InteractiveTreeViewInfoActions.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/trees/InteractiveTreeViewActionsHost.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"

#include "platform/ImageCatalog.h"
#include "platform/L10n.h"

namespace {
QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreInteractiveTreeView"));
}

using Relation = InteractiveTreeRelation;

// The same key serves as the title of the menu entry and as the name of the undo group, so both
// read alike. There is no default case; the return at the end covers values outside the
// enumeration.
const char *newTitleKey(Relation relation)
{
    switch (relation) {
    case Relation::Father: return "_InteractiveTreeView_Action_AddNewFather";
    case Relation::Mother: return "_InteractiveTreeView_Action_AddNewMother";
    case Relation::Partner: return "_InteractiveTreeView_Action_AddNewPartner";
    case Relation::Child: return "_InteractiveTreeView_Action_AddNewChild";
    case Relation::Sibling: return "_InteractiveTreeView_Action_AddNewSibling";
    }
    return "";
}

const char *existingTitleKey(Relation relation)
{
    switch (relation) {
    case Relation::Father: return "_InteractiveTreeView_Action_AddExistingFather";
    case Relation::Mother: return "_InteractiveTreeView_Action_AddExistingMother";
    case Relation::Partner: return "_InteractiveTreeView_Action_AddExistingPartner";
    case Relation::Child: return "_InteractiveTreeView_Action_AddExistingChild";
    case Relation::Sibling: return "_InteractiveTreeView_Action_AddExistingSibling";
    }
    return "";
}

// Appended to "addNew" or "addExisting" to form identifiers such as "addNewFather", by which an
// entry can be found. Unlike the titles they are not localized.
QString relationIdentifier(Relation relation)
{
    switch (relation) {
    case Relation::Father: return QStringLiteral("Father");
    case Relation::Mother: return QStringLiteral("Mother");
    case Relation::Partner: return QStringLiteral("Partner");
    case Relation::Child: return QStringLiteral("Child");
    case Relation::Sibling: return QStringLiteral("Sibling");
    }
    return {};
}

// A person can be a child in several families; the parent lookups and the parent and sibling edits
// work on the first one only. Null means that the person is not a child in any family.
Family *firstChildFamily(Person *person)
{
    const ObjectList &families = person->familiesWithPersonAsChild();
    return families.empty() ? nullptr : static_cast<Family *>(families.front());
}

Person *parentOf(Person *person, Relation relation)
{
    Family *family = firstChildFamily(person);
    if (!family)
        return nullptr;
    // Every relation but Father gives the woman, so this is to be called with Father or Mother
    // only.
    return relation == Relation::Father ? family->man() : family->woman();
}

// The family whose children a new child of the person joins: the given one, else the first
// in which the person is a parent, else a new one with the person as a parent.
Family *familyForChildOf(ManagedObjectContext *context, Person *person, Family *family)
{
    if (family)
        return family;
    // Only the first family counts when none is given. For a person with families F1 and F2, a
    // child added from the person's own card joins F1; to reach F2 the caller has to pass it.
    const ObjectList families = person->familiesWithPersonAsParent();
    if (!families.empty())
        return static_cast<Family *>(families.front());
    // A woman goes to the woman's side; a man and a person of unknown gender both go to the man's
    // side. The other side stays empty.
    return person->gender() == Person::Female ? context->createNewFamilyWithMan(nullptr, person)
                                              : context->createNewFamilyWithMan(person, nullptr);
}

// Not a plain lookup: when the person has no parents' family, one without parents is created and
// the person becomes its child. Call it inside an undo group, so that this family belongs to the
// same step as the edit that needed it.
Family *familyForParentsOf(ManagedObjectContext *context, Person *person)
{
    if (Family *family = firstChildFamily(person))
        return family;
    Family *family = context->createNewFamily();
    family->addChildToFamily(person);
    return family;
}

bool isAncestorOrSelf(Person *candidate, Person *person)
{
    // Guards against making someone their own ancestor (bounded walk over the parents).
    std::vector<Person *> stack{person};
    // Keeps a person reached by several lines, or a loop already in the data, from being walked
    // twice. Once the set holds more than 100000 persons, those still on the stack are compared
    // but their parents are no longer added, so false then means not found within that bound.
    QSet<Person *> seen;
    while (!stack.empty()) {
        Person *p = stack.back();
        stack.pop_back();
        if (p == candidate)
            return true;
        if (seen.contains(p) || seen.size() > 100000)
            continue;
        seen.insert(p);
        // All families in which the person is a child are followed, not just the first, since a
        // loop could close through any of them.
        for (BaseObject *f : p->familiesWithPersonAsChild()) {
            auto *family = static_cast<Family *>(f);
            if (family->man())
                stack.push_back(family->man());
            if (family->woman())
                stack.push_back(family->woman());
        }
    }
    return false;
}

// Holds an undo group open for the lifetime of a local variable, so each way out of the method
// closes it. Create it after the checks that refuse a request, or a refused request would open a
// group with nothing in it.
struct UndoGroup
{
    UndoGroup(ManagedObjectContext *context, const QString &name)
        : context(context)
    {
        context->beginUndoGrouping(name);
    }
    ~UndoGroup() { context->endUndoGrouping(); }
    ManagedObjectContext *context;
};
} // namespace

InteractiveTreeViewInfoActions::InteractiveTreeViewInfoActions(InteractiveTreeViewActionsHost *host,
                                                               QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

// Creates a person and links it as the given relation, answering the new person or null when
// refused. The family matters for Child only, where it chooses the family that the child joins;
// the other relations ignore it.
Person *InteractiveTreeViewInfoActions::addNewRelative(ManagedObjectContext *context, Person *person,
                                                       Relation relation, Family *family)
{
    if (!context || !person || person->isDeleted() || context->isReadOnly())
        return nullptr;
    // A parent's place that is taken is not overwritten. Only the first family in which the person
    // is a child is looked at, the same one that familyForParentsOf() would change.
    if ((relation == Relation::Father || relation == Relation::Mother) && parentOf(person, relation))
        return nullptr;
    // Opened before the person is created, so that the person, a family made for it and the link
    // between them fall into one group.
    UndoGroup group(context, text(newTitleKey(relation)));
    Person *relative = context->createNewPerson();
    switch (relation) {
    case Relation::Father:
        relative->setGender(Person::Male);
        familyForParentsOf(context, person)->setMan(relative);
        break;
    case Relation::Mother:
        relative->setGender(Person::Female);
        familyForParentsOf(context, person)->setWoman(relative);
        break;
    case Relation::Partner:
        // The new partner gets the opposite gender and the matching side of a new family. For a
        // woman the partner is male and takes the man's side; for a man the partner is female.
        // When the gender is unknown the partner's is too, and the person takes the man's side.
        if (person->gender() == Person::Female) {
            relative->setGender(Person::Male);
            context->createNewFamilyWithMan(relative, person);
        } else {
            relative->setGender(person->gender() == Person::Male ? Person::Female
                                                                 : Person::UnknownGender);
            context->createNewFamilyWithMan(person, relative);
        }
        break;
    case Relation::Child:
        relative->setGender(Person::UnknownGender);
        familyForChildOf(context, person, family)->addChildToFamily(relative);
        break;
    case Relation::Sibling:
        relative->setGender(Person::UnknownGender);
        // Siblings are joined through the parents' family. For a person without one, a family with
        // no man and no woman is made, holding the person and the new sibling as its children.
        familyForParentsOf(context, person)->addChildToFamily(relative);
        break;
    }
    return relative;
}

// Links two persons that both exist already, so unlike addNewRelative() it also has to refuse
// loops. Genders are left as they are. False means that nothing was changed.
bool InteractiveTreeViewInfoActions::addExistingRelative(ManagedObjectContext *context,
                                                         Person *person, Person *relative,
                                                         Relation relation, Family *family)
{
    if (!context || !person || !relative || person == relative || person->isDeleted()
        || relative->isDeleted() || context->isReadOnly())
        return false;
    // A parent or child link that would make a person their own ancestor is refused.
    if ((relation == Relation::Father || relation == Relation::Mother)
        && (parentOf(person, relation) || isAncestorOrSelf(person, relative)))
        return false;
    // The walk starts at the person and looks for the relative among the ancestors. If Anna is
    // Ben's mother, adding Anna as a child of Ben finds her one step up and is refused. For a
    // parent the roles are swapped: the walk starts at the relative.
    if (relation == Relation::Child && isAncestorOrSelf(relative, person))
        return false;
    UndoGroup group(context, text(existingTitleKey(relation)));
    switch (relation) {
    case Relation::Father:
        familyForParentsOf(context, person)->setMan(relative);
        break;
    case Relation::Mother:
        familyForParentsOf(context, person)->setWoman(relative);
        break;
    case Relation::Partner:
        // The relative takes the man's side when the person is female or the relative is male;
        // otherwise the person does. A person of unknown gender with a male relative thus ends up
        // on the woman's side, and with a female relative on the man's side.
        if (person->gender() == Person::Female || relative->gender() == Person::Male)
            context->createNewFamilyWithMan(relative, person);
        else
            context->createNewFamilyWithMan(person, relative);
        break;
    case Relation::Child: {
        Family *target = familyForChildOf(context, person, family);
        const ObjectList &children = target->children();
        // A relative who is already a child of this family is not added a second time. The answer
        // is still true, so the caller tells the host about the relative as after a real addition.
        if (std::find(children.begin(), children.end(), relative) == children.end())
            target->addChildToFamily(relative);
        break;
    }
    case Relation::Sibling: {
        Family *target = familyForParentsOf(context, person);
        const ObjectList &children = target->children();
        if (std::find(children.begin(), children.end(), relative) == children.end())
            target->addChildToFamily(relative);
        break;
    }
    }
    return true;
}

// Makes the person a child of a family that exists already, with whatever parents and children it
// has. A null family, which a caller may pass on from a choice, is refused like a deleted one.
bool InteractiveTreeViewInfoActions::addExistingFamilyAsParents(ManagedObjectContext *context,
                                                                Person *person, Family *parents)
{
    if (!context || !person || !parents || parents->isDeleted() || context->isReadOnly())
        return false;
    // Both sides are checked, as either parent may descend from the person. If the family's woman
    // is the person's granddaughter, the walk from her reaches the person in two steps and the
    // family is refused.
    if ((parents->man() && isAncestorOrSelf(person, parents->man()))
        || (parents->woman() && isAncestorOrSelf(person, parents->woman())))
        return false;
    const ObjectList &children = parents->children();
    if (std::find(children.begin(), children.end(), person) != children.end())
        return false;
    UndoGroup group(context, text("_InteractiveTreeView_Action_AddExistingParents"));
    parents->addChildToFamily(person);
    return true;
}

// Answers false for the person who is the start person already, so that choosing it again leaves
// no undo step behind.
bool InteractiveTreeViewInfoActions::makeStartPerson(ManagedObjectContext *context, Person *person)
{
    if (!context || !person || person->isDeleted() || context->isReadOnly()
        || person->isStartPerson())
        return false;
    UndoGroup group(context, text("_InteractiveTreeView_Action_MakeStartPerson"));
    context->setStartPerson(person);
    return true;
}

// Common way to make an entry: the title is looked up by key, and this object becomes the target,
// so the entry no longer runs once this object is destroyed. The callback's own parameter is
// dropped, as the callers capture what they need.
InteractiveTreeViewInfoActionPtr InteractiveTreeViewInfoActions::action(const char *titleKey,
                                                                        const QString &identifier,
                                                                        std::function<void()> perform,
                                                                        const char *icon)
{
    auto item = std::make_shared<InteractiveTreeViewInfoAction>(
        text(titleKey), identifier, this,
        [perform = std::move(perform)](InteractiveTreeViewInfoAction *) { perform(); });
    // The icon name is optional; without one the entry keeps its empty image.
    if (icon)
        item->setPlatformIcon(ImageCatalog::imageNamed(QString::fromLatin1(icon), QSize(16, 16)));
    return item;
}

InteractiveTreeViewInfoActionPtr InteractiveTreeViewInfoActions::addNewAction(Person *person,
                                                                              Relation relation,
                                                                              Family *family)
{
    auto item = action(newTitleKey(relation), QStringLiteral("addNew") + relationIdentifier(relation),
                       [this, person, relation, family] {
                           if (!m_host)
                               return;
                           // The context is asked for when the entry is chosen, not when the menu
                           // is built. The host hears of the new person only if one was made; a
                           // null answer, for instance because the father was added in the
                           // meantime, ends here silently.
                           if (Person *relative = addNewRelative(m_host->actionsManagedObjectContext(),
                                                                 person, relation, family))
                               m_host->actionsDidCreateObject(relative);
                       });
    // Shows the refusal in advance: a person who has a father gets "addNewFather" disabled. The
    // check in addNewRelative() is still needed, as the menu may be older than the data.
    if ((relation == Relation::Father || relation == Relation::Mother) && parentOf(person, relation))
        item->setEnabled(false);
    return item;
}

InteractiveTreeViewInfoActionPtr
InteractiveTreeViewInfoActions::addExistingAction(Person *person, Relation relation,
                                                  const InteractiveTreeViewBaseInfo *info,
                                                  Family *family)
{
    auto item = action(existingTitleKey(relation),
                       QStringLiteral("addExisting") + relationIdentifier(relation),
                       [this, person, relation, info, family] {
                           if (!m_host)
                               return;
                           // Runs in two steps: the host lets a person be chosen and calls back
                           // with it. The host and the context are looked up again in the
                           // callback, since time may have passed, and addExistingRelative() turns
                           // down a null choice.
                           m_host->actionsRequestExistingPerson(
                               info, [this, person, relation, family](Person *relative) {
                                   if (!m_host)
                                       return;
                                   ManagedObjectContext *context = m_host->actionsManagedObjectContext();
                                   if (addExistingRelative(context, person, relative, relation, family))
                                       m_host->actionsDidCreateObject(relative);
                               });
                       });
    if ((relation == Relation::Father || relation == Relation::Mother) && parentOf(person, relation))
        item->setEnabled(false);
    return item;
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::personActions(Person *person, bool isLink,
                                              const InteractiveTreeViewBaseInfo *info)
{
    (void)isLink;
    QList<InteractiveTreeViewInfoActionPtr> out;
    // Without a host the menu counts as read-only, so the entries that change data are left out.
    const bool readOnly = !m_host || m_host->actionsAreInReadOnlyMode();
    // Built first but added further down, so that the focus entry follows adding and editing when
    // these are present. It changes no data and is therefore offered in read-only mode too.
    auto focus = action("_InteractiveTreeView_Action_Focus", QStringLiteral("focus"), [this, info] {
        if (m_host)
            m_host->actionsRequestFocus(info);
    }, "InteractiveTreeMaskIcon");
    focus->setHideInfoActionInOverlayMenu(true);
    if (!readOnly) {
        auto add = action("_InteractiveTreeView_Action_AddRelative", QStringLiteral("addRelative"),
                          {}, "InteractiveTreeAddIcon");
        // The submenu holds five entries for new relatives, a separator, five for existing ones
        // and one for an existing parents' family, twelve in all. The loops fix the order in which
        // the relations appear.
        QList<InteractiveTreeViewInfoActionPtr> sub;
        for (Relation r : {Relation::Father, Relation::Mother, Relation::Partner, Relation::Child,
                           Relation::Sibling})
            sub.push_back(addNewAction(person, r));
        sub.push_back(InteractiveTreeViewInfoAction::separator());
        for (Relation r : {Relation::Father, Relation::Mother, Relation::Partner, Relation::Child,
                           Relation::Sibling})
            sub.push_back(addExistingAction(person, r, info));
        auto parents = action("_InteractiveTreeView_Action_AddExistingParents",
                              QStringLiteral("addExistingParents"), [this, person, info] {
                                  if (!m_host)
                                      return;
                                  m_host->actionsRequestExistingFamily(info, [this, person](Family *f) {
                                      // The person, not the chosen family, is reported to the
                                      // host, as it is the person whose place in the tree has
                                      // changed.
                                      if (m_host && addExistingFamilyAsParents(
                                                        m_host->actionsManagedObjectContext(), person, f))
                                          m_host->actionsDidCreateObject(person);
                                  });
                              });
        // This is the only place that keeps a person with a parents' family from getting another:
        // addExistingFamilyAsParents() refuses only loops and a family the person already belongs
        // to, not a second family.
        parents->setEnabled(!firstChildFamily(person));
        sub.push_back(parents);
        add->setSubActions(sub);
        out.push_back(add);
        out.push_back(action("_InteractiveTreeView_Action_Edit", QStringLiteral("edit"), [this, person] {
            if (m_host)
                m_host->actionsRequestEditMode(person);
        }, "EditPersonMaskIcon"));
    }
    out.push_back(focus);
    // The two entries exclude each other: while associates are shown the menu offers the way back
    // to the family tree, otherwise the way to the associates.
    if (m_host && m_host->actionsShowAssociates())
        out.push_back(action("_InteractiveTreeView_Action_ShowInFamilyTree",
                             QStringLiteral("showInFamilyTree"), [this, person] {
                                 if (m_host)
                                     m_host->actionsRequestExitAssociates(person);
                             }, "InteractiveTreeMaskIcon"));
    else
        out.push_back(action("_InteractiveTreeView_Action_ShowAssociates",
                             QStringLiteral("showAssociates"), [this, person] {
                                 if (m_host)
                                     m_host->actionsRequestAssociates(person);
                             }));
    // Depends on the host's setting alone, so these entries can appear in read-only mode as well.
    if (m_host && m_host->actionsShowFamilySearchEntries()) {
        out.push_back(InteractiveTreeViewInfoAction::separator());
        out.append(familySearchActions(person, info));
    }
    if (!readOnly) {
        auto start = action("_InteractiveTreeView_Action_MakeStartPerson",
                            QStringLiteral("makeStartPerson"), [this, person] {
                                if (m_host)
                                    makeStartPerson(m_host->actionsManagedObjectContext(), person);
                            });
        start->setEnabled(!person->isStartPerson());
        out.push_back(start);
        out.push_back(InteractiveTreeViewInfoAction::separator());
        out.push_back(action("_InteractiveTreeView_Action_DeletePerson", QStringLiteral("delete"),
                             [this, person] {
                                 if (m_host)
                                     m_host->actionsRequestDeletion(person);
                             }, "InteractiveTreeDeleteIcon"));
    }
    return out;
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::familySearchActions(Person *person, const InteractiveTreeViewBaseInfo *info)
{
    QList<InteractiveTreeViewInfoActionPtr> out;
    // Read once while the menu is built and captured by value. The status entry therefore asks for
    // the ID the person had then; for a person without a link the ID is empty and the person
    // itself goes along with the request.
    const QString linkedID = person->familySearchID();
    out.push_back(action("_InteractiveTreeView_Action_FamilySearchStatus", QStringLiteral("familySearchStatus"),
                         [this, person, linkedID] {
                             if (m_host)
                                 m_host->actionsRequestFamilySearchInformation(linkedID, person);
                         }, "FamilySearchMaskIcon"));
    out.push_back(action("_InteractiveTreeView_Action_FamilySearchMatches", QStringLiteral("familySearchMatches"),
                         [this, person] {
                             if (m_host)
                                 m_host->actionsRequestFamilySearchMatches(person);
                         }));
    // A linked person is on FamilySearch already.
    auto upload = action("_InteractiveTreeView_Action_FamilySearchUpload", QStringLiteral("familySearchUpload"),
                         [this, person] {
                             if (m_host)
                                 m_host->actionsRequestFamilySearchUpload(person);
                         });
    upload->setEnabled(linkedID.isEmpty());
    out.push_back(upload);
    // Only an info of the person kind has a counterpart ID, so the kind is tested before the cast.
    // A null info or another kind gives an empty ID and no compare entry.
    const QString counterpart = info && info->kind() == InteractiveTreeViewBaseInfo::PersonKind
                                    ? static_cast<const InteractiveTreeViewPersonInfo *>(info)->familySearchCounterpartID()
                                    : QString();
    // When the counterpart is the linked person, comparing would send the same request as the
    // status entry, so it is left out.
    if (!counterpart.isEmpty() && counterpart != linkedID) {
        // Made directly and not through action(), because the title takes the counterpart's ID as
        // an argument while action() looks up fixed titles.
        auto compare = std::make_shared<InteractiveTreeViewInfoAction>(
            text("_InteractiveTreeView_Action_FamilySearchCompare").arg(counterpart),
            QStringLiteral("familySearchCompare"), this, [this, person, counterpart](InteractiveTreeViewInfoAction *) {
                if (m_host)
                    m_host->actionsRequestFamilySearchInformation(counterpart, person);
            });
        out.push_back(compare);
    }
    return out;
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::familySearchPersonActions(const InteractiveTreeViewBaseInfo *info)
{
    if (!m_host || !m_host->actionsShowFamilySearchEntries())
        return {};
    // The cast relies on the caller having tested the kind, as actionsForInfo() does. The ID is
    // copied into the entry, which then no longer needs the info.
    const QString id = static_cast<const InteractiveTreeViewFamilySearchPersonInfo *>(info)->familySearchID();
    if (id.isEmpty())
        return {};
    return {action("_InteractiveTreeView_Action_FamilySearchStatus", QStringLiteral("familySearchStatus"),
                   [this, id] {
                       // There is no local person behind such a card, hence the null; the ID alone
                       // identifies whom to show.
                       if (m_host)
                           m_host->actionsRequestFamilySearchInformation(id, nullptr);
                   }, "FamilySearchMaskIcon")};
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::familyActions(Family *family, const InteractiveTreeViewBaseInfo *info)
{
    QList<InteractiveTreeViewInfoActionPtr> out;
    if (!m_host || m_host->actionsAreInReadOnlyMode())
        return out;
    // Children are added by way of a parent, the man if there is one, else the woman. A family
    // with neither gets no entries for adding children, but can still be edited and deleted.
    Person *parent = family->man() ? family->man() : family->woman();
    if (parent) {
        // The family is passed along so that the child joins this one. Without it, a man with
        // families F1 and F2 would get the child in F1 even from the card of F2.
        out.push_back(addNewAction(parent, Relation::Child, family));
        out.push_back(addExistingAction(parent, Relation::Child, info, family));
    }
    out.push_back(action("_InteractiveTreeView_Action_Edit", QStringLiteral("edit"), [this, family] {
        if (m_host)
            m_host->actionsRequestEditMode(family);
    }, "EditFamilyMaskIcon"));
    out.push_back(InteractiveTreeViewInfoAction::separator());
    out.push_back(action("_InteractiveTreeView_Action_DeleteFamily", QStringLiteral("delete"),
                         [this, family] {
                             if (m_host)
                                 m_host->actionsRequestDeletion(family);
                         }, "InteractiveTreeDeleteIcon"));
    return out;
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::addRelativeActions(Person *person, Relation relation,
                                                   const InteractiveTreeViewBaseInfo *info)
{
    if (!m_host || m_host->actionsAreInReadOnlyMode())
        return {};
    // The card stands for one missing relation, so its two entries form the menu itself instead of
    // a submenu.
    return {addNewAction(person, relation), addExistingAction(person, relation, info)};
}

QList<InteractiveTreeViewInfoActionPtr>
InteractiveTreeViewInfoActions::actionsForInfo(const InteractiveTreeViewBaseInfo *info)
{
    if (!info || !m_host)
        return {};
    // Not every kind needs an object: the FamilySearch kind works from its ID and the add card
    // from its own person. An object that has been deleted since the info was made gets no menu at
    // all.
    BaseObject *object = info->object();
    if (object && object->isDeleted())
        return {};
    // The kind decides what the object and the info are cast to, so an info must carry the object
    // type that belongs to its kind. Both family kinds hold a family and share one menu.
    switch (info->kind()) {
    case InteractiveTreeViewBaseInfo::PersonKind:
        return personActions(static_cast<Person *>(object),
                             static_cast<const InteractiveTreeViewPersonInfo *>(info)->isLink(), info);
    case InteractiveTreeViewBaseInfo::FamilyKind:
    case InteractiveTreeViewBaseInfo::LocalFamilyConnectionKind:
        return familyActions(static_cast<Family *>(object), info);
    case InteractiveTreeViewBaseInfo::AddRelativeKind: {
        auto *add = static_cast<const InteractiveTreeViewAddRelativeInfo *>(info);
        return addRelativeActions(add->personToAddTo(), add->relation(), info);
    }
    case InteractiveTreeViewBaseInfo::AssociateRelationKind: {
        // The other builders test read-only mode themselves; this menu is made in place and has to
        // do it here. The object stays a plain base object, as editing and deletion are requests
        // that take any kind.
        if (m_host->actionsAreInReadOnlyMode())
            return {};
        return {action("_InteractiveTreeView_Action_Edit", QStringLiteral("edit"), [this, object] {
                    if (m_host)
                        m_host->actionsRequestEditMode(object);
                }),
                action("_InteractiveTreeView_Action_DeleteAssociateRelation", QStringLiteral("delete"),
                       [this, object] {
                           if (m_host)
                               m_host->actionsRequestDeletion(object);
                       }, "InteractiveTreeDeleteIcon")};
    }
    case InteractiveTreeViewBaseInfo::FamilySearchPersonKind:
        return familySearchPersonActions(info);
    }
    return {};
}
