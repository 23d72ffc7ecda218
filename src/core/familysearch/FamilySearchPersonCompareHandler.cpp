/*
 * Compares a person of the local tree with a FamilySearch person in a two-sided table and lets the
 * user copy values either way or change the link between them. readFamilySearchPerson() loads the
 * person and then the families, rebuildDescription() makes both sides and the table from them, and
 * decorate() attaches actions that lead back into the copy methods. Copies into the tree are
 * single undo steps followed by a rebuild; copies to FamilySearch pass through a place search, a
 * question for the reason and a POST, then read the person again. m_generation cuts off outdated
 * callbacks, and m_writes holds back a second write while one is under way.
 */
#include "FamilySearchPersonCompareHandler.h"

#include "FamilySearchDataConverter.h"
#include "FamilySearchFactTypes.h"
#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/database/Question.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ConclusionType.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/PlacesByName.h"
#include "core/model/SortableDate.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Prefix of the GEDCOM X type names; copyToFamilySearch() appends "Birth" or "Death" to it for the
// fact it sends.
const QString GedcomX = QStringLiteral("http://gedcomx.org/");

} // namespace

FamilySearchPersonCompareHandler::FamilySearchPersonCompareHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
{
}

FamilySearchPersonCompareHandler::~FamilySearchPersonCompareHandler() = default;

// A deleted person counts as none. The other methods ask here and not m_localPerson, so a deletion
// while the table is shown turns the person into "not in the tree".
Person *FamilySearchPersonCompareHandler::localPerson() const
{
    return m_localPerson && !m_localPerson->isDeleted() ? m_localPerson : nullptr;
}

void FamilySearchPersonCompareHandler::setLocalPerson(Person *person)
{
    // Only stores the person; both sides and the table stay as they are until rebuildDescription()
    // runs again.
    m_localPerson = person;
}

void FamilySearchPersonCompareHandler::start()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (isBusy() || !manager)
        return;
    // An ID set beforehand wins; the link of the local person is used only when there is none.
    if (m_familySearchPersonID.isEmpty() && localPerson())
        m_familySearchPersonID = localPerson()->familySearchID();
    if (!manager->hasValidAccessToken() || m_familySearchPersonID.isEmpty()) {
        reportError(FamilySearchTransport::errorFor(FamilySearchTransport::UnauthorizedError), false, StateIdle);
        return;
    }
    setState(StateWorking);
    readFamilySearchPerson();
}

void FamilySearchPersonCompareHandler::stop()
{
    // Replies, place choices and reasons still awaited carry the old number and return early,
    // without lowering m_writes. It is therefore set to zero here, or writing would stay blocked
    // after a stop.
    ++m_generation;
    m_writes = 0;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonCompareHandler::readFamilySearchPerson()
{
    FamilySearchDocumentManager *manager = documentManager();
    if (!manager)
        return;
    // Each read takes a new number, so a later read replaces one still running, and an open
    // question from before it loses its effect.
    const quint64 generation = ++m_generation;
    QPointer<FamilySearchPersonCompareHandler> self(this);
    // Shared by both requests, whose callbacks test `self` before calling it. With a person read
    // earlier the table still has something to show, so the state becomes finished; without one it
    // goes back to idle. A read that follows a write also ends its hold on m_writes here.
    auto failed = [self](const FamilySearchResponse &response) {
        self->m_writes = 0;
        self->reportError(response.error, false, self->m_familySearchPerson.isEmpty() ? StateIdle : StateFinished);
    };
    manager->transport()->get(FamilySearchRoutes::path(FamilySearchRoutes::Person, m_familySearchPersonID),
                              FamilySearchRoutes::GedcomXMediaType, [self, generation, failed](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation || !self->documentManager())
            return;
        if (!response.isSuccess()) {
            failed(response);
            return;
        }
        // A body that is no JSON, or has no persons, falls through empty values to an empty
        // object, which the test below catches.
        const QJsonObject person = QJsonDocument::fromJson(response.body).object()
                                       .value(QStringLiteral("persons")).toArray().first().toObject();
        const QString id = person.value(QStringLiteral("id")).toString().trimmed();
        // The ID from the answer becomes part of the next request's path and of later writes, so
        // it must have the form of a plain identifier.
        if (person.isEmpty() || !FamilySearchRoutes::isPlainIdentifier(id)) {
            self->reportError(FamilySearchTransport::errorFor(FamilySearchTransport::HttpError), false, StateIdle);
            return;
        }
        // A person merged away answers its survivor: compare with that one from now on.
        self->m_familySearchPersonID = id;
        self->m_familySearchPerson = person;
        // Asked only after the person has arrived, because the families must be those of the ID in
        // the answer, which can differ from the one requested.
        self->documentManager()->transport()->get(
            FamilySearchRoutes::path(FamilySearchRoutes::PersonFamilies, id), FamilySearchRoutes::GedcomXMediaType,
            [self, generation, failed](const FamilySearchResponse &families) {
                if (!self || generation != self->m_generation)
                    return;
                if (!families.isSuccess()) {
                    failed(families);
                    return;
                }
                self->m_families = QJsonDocument::fromJson(families.body).object();
                // A write ends with this read, so its hold is released here. The state changes
                // before reportMatchState(), because delegates may then ask
                // userActionForMatchStateEnabled(), which answers no while the handler is busy or
                // writing.
                self->m_writes = 0;
                self->rebuildDescription();
                self->setState(StateFinished);
                self->reportMatchState();
            });
    });
}

// Makes both sides and the whole table again from the local person and the last JSON read, without
// a request. Each change to the tree ends with this call, since the cells hold values, not live
// references.
void FamilySearchPersonCompareHandler::rebuildDescription()
{
    Person *person = localPerson();
    m_left = FamilySearchComparedPerson::fromLocalPerson(person);
    m_right = FamilySearchComparedPerson::fromGedcomX(m_familySearchPerson, m_families);
    FamilySearchCompareTableDescription *description = m_builder.description().get();
    // Without a local person the left column keeps a header that says so and is greyed out further
    // down.
    description->setLeftSideHeaderTitle(person ? person->fullName() : text("_FamilySearchCompare_NotInTree"));
    description->setLeftSideHeaderSubTitle(person ? text("_FamilySearchCompare_InYourTree") : QString());
    description->setLeftSideHeaderPlatformIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("PersonButton")));
    description->setRightSideHeaderTitle(m_right.fullName());
    description->setRightSideHeaderSubTitle(text("_FamilySearchCompare_OnFamilySearch").arg(m_familySearchPersonID));
    description->setRightSideHeaderPlatformIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon")));
    description->setLeftSideBackgroundIsGrayedOut(!person);
    description->setRightSideBackgroundIsGrayedOut(false);
    // m_left and m_right must be filled before this call: the builder hands rows to decorate(),
    // which looks up the values by field and index in those two members.
    m_builder.build(m_left, m_right, [this](const FamilySearchCompareTableBuilder::Pair &pair,
                                            FamilySearchCompareTableSideBySideRowDescription *row,
                                            FamilySearchCompareTableBaseCellDescription *left,
                                            FamilySearchCompareTableBaseCellDescription *right) {
        decorate(pair, row, left, right);
    });
    forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([this](FamilySearchPersonCompareHandlerDelegate *d) {
        d->familySearchPersonCompareHandlerHasUpdatedCompareTableDescription(this);
    });
}

// Makes the button for one copy. The tree is the left column and FamilySearch the right, hence a
// back arrow into the tree and a forward arrow out of it. `work` may be empty when sub-actions do
// the copying, as for birth and death.
FamilySearchCompareTableUserActionPtr FamilySearchPersonCompareHandler::copyAction(const QString &identifier, Direction direction,
                                                                                   std::function<void()> work)
{
    const bool intoTree = direction == IntoTree;
    auto action = std::make_shared<FamilySearchCompareTableUserAction>(
        identifier, text(intoTree ? "_FamilySearchCompare_CopyToTree" : "_FamilySearchCompare_CopyToFamilySearch"),
        TQDrawing_ImagesHelper::imageNamed(intoTree ? QStringLiteral("SmallBackButton") : QStringLiteral("SmallForwardButton")),
        std::move(work));
    action->setInformative(text(intoTree ? "_FamilySearchCompare_CopyToTree_Informative"
                                         : "_FamilySearchCompare_CopyToFamilySearch_Informative"));
    action->setShouldBePositionedInnermost(true);
    return action;
}

void FamilySearchPersonCompareHandler::decorate(const FamilySearchCompareTableBuilder::Pair &pair,
                                                FamilySearchCompareTableSideBySideRowDescription *row,
                                                FamilySearchCompareTableBaseCellDescription *left,
                                                FamilySearchCompareTableBaseCellDescription *right)
{
    using Builder = FamilySearchCompareTableBuilder;
    using Cell = FamilySearchCompareTableBaseCellDescription;
    // Without a local person there is nothing to copy from or into, so the rows stay without
    // actions.
    if (!localPerson())
        return;
    // The table holds the actions through shared pointers and may keep them longer than this
    // handler lives, so their callbacks go through a guarded pointer.
    QPointer<FamilySearchPersonCompareHandler> self(this);
    // These three flags decide about copying: a highlighted left cell beside a right one means two
    // different values, the others a value on one side alone. A row with equal values sets none
    // and gets no copy action.
    const bool differs = left && right && left->displayMode() == Cell::HighlightedDisplayMode;
    const bool onlyRight = right && right->displayMode() == Cell::OnlyHereDisplayMode;
    const bool onlyLeft = left && left->displayMode() == Cell::OnlyHereDisplayMode;
    switch (pair.field) {
    case Builder::NameField:
    case Builder::GenderField: {
        const Builder::Field field = pair.field;
        // copyIntoTree() looks at the part for birth and death only, so the value passed for a
        // name or gender has no effect.
        if (right && (differs || onlyRight))
            right->setUserActions({copyAction(QStringLiteral("copyToTree"), IntoTree, [self, field] {
                if (self)
                    self->copyIntoTree(field, DateAndPlace, -1);
            })});
        if (left && (differs || onlyLeft))
            left->setUserActions({copyAction(QStringLiteral("copyToFamilySearch"), ToFamilySearch, [self, field] {
                if (self)
                    self->copyToFamilySearch(field, DateAndPlace);
            })});
        break;
    }
    case Builder::BirthField:
    case Builder::DeathField: {
        const Builder::Field field = pair.field;
        const bool birth = field == Builder::BirthField;
        if (right && (differs || onlyRight)) {
            // The value into the tree, whole or in part.
            auto action = copyAction(QStringLiteral("copyToTree"), IntoTree, {});
            // The main button was made without work of its own; the sub-actions collected here do
            // the copying.
            QList<FamilySearchCompareTableUserActionPtr> parts;
            const QString date = birth ? m_right.birthDate : m_right.deathDate;
            const QString place = birth ? m_right.birthPlace : m_right.deathPlace;
            // This helper runs at once and may use the locals by reference. The callback inside it
            // runs on a later click and therefore copies the field and the part.
            auto part = [&](const char *id, const char *title, EventPart which) {
                auto sub = std::make_shared<FamilySearchCompareTableUserAction>(
                    QLatin1String(id), text(title), TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallBackButton")),
                    [self, field, which] {
                        if (self)
                            self->copyIntoTree(field, which, -1);
                    });
                sub->setSize(FamilySearchCompareTableUserAction::SmallSize);
                parts << sub;
            };
            // Only parts that exist are offered: a FamilySearch birth with a date and no place
            // gets the date action alone, one with both gets all three.
            if (!date.isEmpty() && !place.isEmpty())
                part("copyToTree.dateAndPlace", "_FamilySearchCompare_CopyDateAndPlace", DateAndPlace);
            if (!date.isEmpty())
                part("copyToTree.date", "_FamilySearchCompare_CopyDateOnly", DateOnly);
            if (!place.isEmpty())
                part("copyToTree.place", "_FamilySearchCompare_CopyPlaceOnly", PlaceOnly);
            action->setSubUserActions(parts);
            right->setUserActions({action});
        }
        // Towards FamilySearch the event goes as a whole, with no choice of parts.
        if (left && (differs || onlyLeft))
            left->setUserActions({copyAction(QStringLiteral("copyToFamilySearch"), ToFamilySearch, [self, field] {
                if (self)
                    self->copyToFamilySearch(field, DateAndPlace);
            })});
        break;
    }
    case Builder::FactField: {
        using Fact = FamilySearchComparedPerson::Fact;
        // An index of -1 marks a side without a fact; the empty Fact then has no object ID and no
        // fact ID, which the copy methods take as "add a new one".
        const Fact leftFact = pair.leftIndex >= 0 ? m_left.otherFacts.value(pair.leftIndex) : Fact{};
        const Fact rightFact = pair.rightIndex >= 0 ? m_right.otherFacts.value(pair.rightIndex) : Fact{};
        if (right && pair.rightIndex >= 0 && (differs || onlyRight)) {
            const QString into = leftFact.localObjectID;
            // The fact and the ID are copied into the callback, because m_left and m_right are
            // replaced at each rebuild while a button may still be in use.
            auto action = copyAction(QStringLiteral("copyToTree"), IntoTree, [self, rightFact, into] {
                if (self)
                    self->copyFactIntoTree(rightFact, into);
            });
            // The button stays visible but disabled, and its title names the kind of fact that has
            // no counterpart in this database.
            if (!canCopyFactIntoTree(rightFact)) {
                action->setEnabled(false);
                action->setTitle(text("_FamilySearchCompare_FactTypeNotInTree").arg(rightFact.kind));
                action->setInformative(action->title());
            }
            right->setUserActions({action});
        }
        if (left && pair.leftIndex >= 0 && (differs || onlyLeft)) {
            auto action = copyAction(QStringLiteral("copyToFamilySearch"), ToFamilySearch, [self, leftFact, rightFact] {
                if (self)
                    self->copyFactToFamilySearch(leftFact, rightFact);
            });
            // An unmapped fact has no GEDCOM X type to send, so the way to FamilySearch is closed
            // with a reason in the title.
            if (!leftFact.isMapped()) {
                action->setEnabled(false);
                action->setTitle(text("_FamilySearchCompare_FactTypeNotOnFamilySearch").arg(leftFact.kind));
                action->setInformative(action->title());
            }
            left->setUserActions({action});
        }
        break;
    }
    case Builder::ParentField:
    case Builder::PartnerField:
    case Builder::ChildField: {
        const QList<FamilySearchComparedRelative> &lefts = pair.field == Builder::ParentField  ? m_left.parents
                                                           : pair.field == Builder::PartnerField ? m_left.partners
                                                                                                 : m_left.children;
        const QList<FamilySearchComparedRelative> &rights = pair.field == Builder::ParentField  ? m_right.parents
                                                            : pair.field == Builder::PartnerField ? m_right.partners
                                                                                                  : m_right.children;
        // Relatives are not copied. A row offers to open their own comparison, which needs
        // somebody on both sides.
        if (pair.leftIndex < 0 || pair.rightIndex < 0)
            break;
        Person *relative = lefts.at(pair.leftIndex).localPerson;
        const QString id = rights.at(pair.rightIndex).familySearchID;
        // The comparison needs a person of the tree and an ID to compare with; a relative known by
        // name alone does not suffice.
        if (!relative || id.isEmpty())
            break;
        auto compare = std::make_shared<FamilySearchCompareTableUserAction>(
            QStringLiteral("compare"), text("_FamilySearchCompare_CompareRelatives"),
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("OpenPersonContextWidget")), [self, relative, id] {
                // The table may be older than the tree, so the relative is tested for deletion at
                // the click.
                if (!self || relative->isDeleted())
                    return;
                // This handler does not switch to the relatives itself; its delegates are told
                // whom to compare.
                self->forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([&](FamilySearchPersonCompareHandlerDelegate *d) {
                    d->familySearchPersonCompareHandlerWantsToCompareLocalPerson(self, relative, id);
                });
            });
        compare->setInformative(text("_FamilySearchCompare_CompareRelatives_Informative"));
        row->setCenterUserAction(compare);
        break;
    }
    default:
        break;
    }
}

// Writes the FamilySearch values of one field into the local person as one undo step. Birth and
// death parts that FamilySearch leaves empty are skipped, so they do not erase what the tree has.
void FamilySearchPersonCompareHandler::copyIntoTree(FamilySearchCompareTableBuilder::Field field, int part, int index)
{
    Q_UNUSED(index)
    Person *person = localPerson();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!person || !context || context->isReadOnly() || isBusy())
        return;
    context->beginUndoGrouping(text("_FamilySearchCompare_UndoCopy"));
    switch (field) {
    case FamilySearchCompareTableBuilder::NameField:
        person->setFirstName(m_right.givenName);
        person->setLastName(m_right.surname);
        break;
    case FamilySearchCompareTableBuilder::GenderField:
        person->setGender(m_right.gender);
        break;
    case FamilySearchCompareTableBuilder::BirthField:
        // Each test excludes the opposite part, which lets DateAndPlace pass both. With DateOnly,
        // a date of 1850 and the place Rome, the date is set and the place stays as it was.
        if (part != PlaceOnly && !m_right.birthDate.isEmpty())
            person->setBirthDate(m_right.birthDate);
        if (part != DateOnly && !m_right.birthPlace.isEmpty())
            person->setBirthPlace(m_right.birthPlace);
        break;
    case FamilySearchCompareTableBuilder::DeathField:
        if (part != PlaceOnly && !m_right.deathDate.isEmpty())
            person->setDeathDate(m_right.deathDate);
        if (part != DateOnly && !m_right.deathPlace.isEmpty())
            person->setDeathPlace(m_right.deathPlace);
        break;
    default:
        break;
    }
    // End the grouping, process the changes, close the group: each method here that changes the
    // tree keeps this order, and new ones should follow it.
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
    // Refreshed after the change and before the rebuild, which reads the person again.
    person->updateCachedDateValues();
    rebuildDescription();
}

// A mapping alone is not enough: the type it names must also exist in the open database.
// decorate() uses the answer to disable the button, and copyFactIntoTree() asks again at the
// click.
bool FamilySearchPersonCompareHandler::canCopyFactIntoTree(const FamilySearchComparedPerson::Fact &fact) const
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    return fact.isMapped() && context && context->findConclusionTypeForIdentifier(fact.localTypeIdentifier);
}

// Takes one FamilySearch fact into the tree, as an event or a plain fact depending on its local
// type. `intoObjectID` names the tree's object in the same row and is empty when that side of the
// row was empty.
void FamilySearchPersonCompareHandler::copyFactIntoTree(const FamilySearchComparedPerson::Fact &from,
                                                        const QString &intoObjectID)
{
    Person *person = localPerson();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!person || !context || context->isReadOnly() || isBusy() || !canCopyFactIntoTree(from))
        return;
    // The two kinds live in separate lists and are written differently; the cast to PersonEvent
    // below relies on the list chosen by this flag.
    const bool isEvent = FamilySearchFactTypes::localTypeIsEvent(from.localTypeIdentifier);
    // The tree's value in the same row takes the service's, when it is still there and of the
    // type; else the value is added. Parts the service does not give stay as they are.
    BaseObject *target = nullptr;
    for (BaseObject *object : isEvent ? person->events() : person->facts()) {
        // An empty ID matches nothing, so the value is added. The same happens when the object was
        // deleted after the table was built.
        if (intoObjectID.isEmpty() || object->uniqueID() != intoObjectID || object->isDeleted())
            continue;
        // The type is compared as well, so a value is not written into an object that has come to
        // mean something else.
        const auto *type = static_cast<const ConclusionType *>(object->toOne(QStringLiteral("conclusionType")));
        if (type && type->identifier() == from.localTypeIdentifier)
            target = object;
    }
    context->beginUndoGrouping(text("_FamilySearchCompare_UndoCopy"));
    if (isEvent) {
        // A new event starts with its type alone; the lines below fill new and existing events
        // alike.
        PersonEvent *event = target ? static_cast<PersonEvent *>(target)
                                    : person->addNewEventWithConclusionTypeIdentifier(from.localTypeIdentifier);
        if (!from.date.isEmpty())
            event->setDate(from.date);
        if (!from.value.isEmpty())
            event->setValue(QStringLiteral("value"), from.value);
        if (!from.place.isEmpty()) {
            Place *place = existingOrNewPlaceNamed(context, from.place);
            // When the place is the same already, nothing is assigned and its detail survives.
            if (event->assignedPlace() != place) {
                event->setAssignedPlaceDetail(nullptr); // a detail of the earlier place
                event->setAssignedPlace(place);
            }
        }
    } else {
        BaseObject *fact = target ? target : person->addNewFactWithConclusionTypeIdentifier(from.localTypeIdentifier, from.value);
        if (!from.value.isEmpty())
            fact->setValue(QStringLiteral("value"), from.value);
        if (!from.date.isEmpty()) {
            // The text is kept as FamilySearch gives it, and the sorting date is derived from it.
            // When the text yields no valid date the sorting date is emptied, so that the one of
            // the earlier text does not remain beside it.
            const QDate sortable = SortableDate::fromText(from.date);
            fact->setValue(QStringLiteral("date"), from.date);
            fact->setValue(QStringLiteral("dateForSorting"), sortable.isValid() ? QVariant(sortable) : QVariant());
        }
    }
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
    person->updateCachedDateValues();
    rebuildDescription();
}

// Sends one fact of the tree to FamilySearch. `replacing` is the fact on the other side of the
// row; its ID is used when both have the same GEDCOM X type, otherwise the fact goes out as a new
// one.
void FamilySearchPersonCompareHandler::copyFactToFamilySearch(const FamilySearchComparedPerson::Fact &from,
                                                              const FamilySearchComparedPerson::Fact &replacing)
{
    Person *person = localPerson();
    // isWriting() is tested beside isBusy() because a write that waits for a place or a reason has
    // not yet changed the state.
    if (!person || isBusy() || isWriting() || !from.isMapped())
        return;
    const QString who = m_right.fullName().isEmpty() ? m_familySearchPersonID : m_right.fullName();
    // Empty parts are removed so that no stray commas appear: the value Farmer, no date and the
    // place Rome read "Farmer, Rome".
    QStringList parts{from.value, from.date, from.place};
    parts.removeAll(QString());
    // The three texts go into one arg() call, which fills the markers in a single pass; a percent
    // sign in a name is not taken for a marker.
    const QString description = text("_FamilySearchCompare_ChangeFact").arg(from.kind, who, parts.join(QStringLiteral(", ")));
    // The service's fact of the row is replaced (keeping the parts the tree does not give);
    // without one the fact is added.
    const QString replacedID = replacing.gedcomXType == from.gedcomXType ? replacing.familySearchFactID : QString();
    // When the tree has the date 1850 but no value, and the FamilySearch fact says Farmer, the
    // fact sent has both. Without a fact to replace, the missing part stays empty and is left out.
    const QString value = from.value.isEmpty() && !replacedID.isEmpty() ? replacing.value : from.value;
    const QString date = from.date.isEmpty() && !replacedID.isEmpty() ? replacing.date : from.date;
    // Kept apart from the tree's place, because it is not looked up again but sent back as plain
    // text.
    const QString keptPlace = from.place.isEmpty() && !replacedID.isEmpty() ? replacing.place : QString();
    const QString type = from.gedcomXType;
    QPointer<FamilySearchPersonCompareHandler> self(this);
    ++m_writes; // nothing else is written while the place is chosen
    choosePlaceThen(from.place, [self, type, replacedID, value, date, keptPlace, description](const QJsonObject &place,
                                                                                           bool cancelled) {
        if (!self)
            return;
        // The hold is given back before going on; writeToFamilySearch() takes its own and would
        // refuse to start while this one counts.
        --self->m_writes;
        if (cancelled)
            return;
        QJsonObject fact{{QStringLiteral("type"), type}};
        if (!replacedID.isEmpty())
            fact.insert(QStringLiteral("id"), replacedID);
        if (!value.isEmpty())
            fact.insert(QStringLiteral("value"), value);
        if (!date.isEmpty())
            fact.insert(QStringLiteral("date"), QJsonObject{{QStringLiteral("original"), date}});
        // A place from the search comes first. An empty object means the tree names no place, and
        // then the kept one is used, if there is one.
        if (!place.isEmpty())
            fact.insert(QStringLiteral("place"), place);
        else if (!keptPlace.isEmpty())
            fact.insert(QStringLiteral("place"), QJsonObject{{QStringLiteral("original"), keptPlace}});
        self->writeToFamilySearch(QJsonObject{{QStringLiteral("facts"), QJsonArray{fact}}}, description);
    });
}

// Sends the name, gender, birth or death of the local person. Only the section concerned goes out,
// so a changed name does not touch the facts.
void FamilySearchPersonCompareHandler::copyToFamilySearch(FamilySearchCompareTableBuilder::Field field, int part)
{
    Q_UNUSED(part)
    Person *person = localPerson();
    if (!person || isBusy() || isWriting())
        return;
    // Names and gender are taken from this converted person. Birth and death are put together
    // below, because their place must first pass through the place search.
    const QJsonObject local = FamilySearchDataConverter::gedcomXFromLocalPerson(person);
    const QString who = m_right.fullName().isEmpty() ? m_familySearchPersonID : m_right.fullName();
    switch (field) {
    case FamilySearchCompareTableBuilder::NameField:
        writeToFamilySearch(QJsonObject{{QStringLiteral("names"), local.value(QStringLiteral("names"))}},
                            text("_FamilySearchCompare_ChangeName").arg(who, m_left.fullName()));
        return;
    case FamilySearchCompareTableBuilder::GenderField:
        writeToFamilySearch(QJsonObject{{QStringLiteral("gender"), local.value(QStringLiteral("gender"))}},
                            text("_FamilySearchCompare_ChangeGender").arg(who, m_left.fullName()));
        return;
    case FamilySearchCompareTableBuilder::BirthField:
    case FamilySearchCompareTableBuilder::DeathField: {
        const bool birth = field == FamilySearchCompareTableBuilder::BirthField;
        const QString date = birth ? m_left.birthDate : m_left.deathDate;
        const QString placeName = birth ? m_left.birthPlace : m_left.deathPlace;
        // The filter keeps entries with at least one visible character, so a date of 1850 without
        // a place is described as "1850" with no comma behind it.
        const QString description = text(birth ? "_FamilySearchCompare_ChangeBirth" : "_FamilySearchCompare_ChangeDeath")
                                        .arg(who, (QStringList{date, placeName}.filter(QRegularExpression(QStringLiteral("\\S")))).join(QStringLiteral(", ")));
        QPointer<FamilySearchPersonCompareHandler> self(this);
        ++m_writes; // nothing else is written while the place is chosen
        choosePlaceThen(placeName, [self, birth, date, description](const QJsonObject &place, bool cancelled) {
            if (!self)
                return;
            // Released before writeToFamilySearch(), whose own guard would otherwise turn the
            // change away, and also when the user cancels.
            --self->m_writes;
            if (cancelled)
                return;
            QJsonObject fact{{QStringLiteral("type"), GedcomX + (birth ? QLatin1String("Birth") : QLatin1String("Death"))}};
            // A date or place missing in the tree is left out of the fact, not sent as an empty
            // text.
            if (!date.isEmpty())
                fact.insert(QStringLiteral("date"), QJsonObject{{QStringLiteral("original"), date}});
            if (!place.isEmpty())
                fact.insert(QStringLiteral("place"), place);
            self->writeToFamilySearch(QJsonObject{{QStringLiteral("facts"), QJsonArray{fact}}}, description);
        });
        return;
    }
    default:
        return;
    }
}

// Looks up a place name and passes the JSON for it to `then`. No name gives an empty object at
// once, one hit is used directly, no hit sends the name as text, and several are put to the user.
// When the generation has changed, `then` is not called at all, so callers must not count on it to
// lower m_writes.
void FamilySearchPersonCompareHandler::choosePlaceThen(const QString &placeName,
                                                       std::function<void(const QJsonObject &place, bool cancelled)> then)
{
    FamilySearchDocumentManager *manager = documentManager();
    // `then` runs inside this call here, but after a reply in the other cases; callers must have
    // their hold on m_writes in place before calling.
    if (placeName.isEmpty() || !manager) {
        then(QJsonObject(), false);
        return;
    }
    QUrlQuery query;
    // The name is searched as a quoted phrase, and the query is fully encoded before it joins the
    // route.
    query.addQueryItem(QStringLiteral("q"), QStringLiteral("name:\"%1\"").arg(placeName));
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonCompareHandler> self(this);
    manager->transport()->get(FamilySearchRoutes::PlacesSearch + QLatin1Char('?') + query.toString(QUrl::FullyEncoded),
                              FamilySearchRoutes::AtomMediaType,
                              [self, generation, placeName, then](const FamilySearchResponse &response) {
        if (!self || generation != self->m_generation)
            return;
        QList<FamilySearchPlace> places;
        // A failed search leaves the list empty and is handled like one without hits: the change
        // goes on with the name as written.
        if (response.isSuccess())
            for (const QJsonValue &entry : QJsonDocument::fromJson(response.body).object().value(QStringLiteral("entries")).toArray()) {
                const FamilySearchPlace place = FamilySearchPlace::fromSearchEntry(entry.toObject());
                // Invalid entries and repetitions are dropped, so one place listed twice counts as
                // a single hit and raises no question.
                if (place.isValid() && !places.contains(place))
                    places << place;
                // Tested after each entry, so the user gets at most 50 places to choose from.
                if (places.size() >= 50)
                    break;
            }
        // The words of the tree stay as "original" in each case; a valid place adds its standard
        // name and a reference. Rome matched to "Rome, Italy" with the identifier 123 gives that
        // name as "normalized" and "#123" as "description".
        auto placeObject = [placeName](const FamilySearchPlace &place) {
            QJsonObject object{{QStringLiteral("original"), placeName}};
            if (place.isValid()) {
                object.insert(QStringLiteral("normalized"), QJsonArray{QJsonObject{{QStringLiteral("value"), place.fullName()}}});
                object.insert(QStringLiteral("description"), QStringLiteral("#") + place.identifier());
            }
            return object;
        };
        if (places.size() == 1) {
            then(placeObject(places.first()), false);
            return;
        }
        if (places.isEmpty()) {
            then(placeObject(FamilySearchPlace()), false);
            return;
        }
        // Several places and nobody to ask: the change is cancelled, because taking any one of
        // them would be a guess.
        if (self->delegates().isEmpty()) {
            then(QJsonObject(), true);
            return;
        }
        // One delegate is asked, not all, since a single answer is wanted. The list holds the
        // general delegate type, so the cast finds out whether the first one can present this
        // choice; if not, the change is cancelled.
        FamilySearchHandlerDelegate *first = self->delegates().delegates().front();
        auto *chooser = dynamic_cast<FamilySearchPersonCompareHandlerDelegate *>(first);
        if (!chooser) {
            then(QJsonObject(), true);
            return;
        }
        chooser->familySearchHandlerWantsUserToSelectNormalizedPlaceName(
            self, placeName, places, text("_FamilySearchCompare_SelectPlaceExplanation").arg(placeName),
            [self, generation, then, placeObject](const FamilySearchPlace &place, bool cancelled) {
                // The user may answer long after the question. If the handler was stopped or has
                // read a person again since, the answer no longer belongs to the comparison shown.
                if (!self || generation != self->m_generation)
                    return;
                then(cancelled ? QJsonObject() : placeObject(place), cancelled);
            });
    });
}

// Last step of each copy to FamilySearch: asks for a reason, posts the changes and reads the
// person again. `changes` holds the sections to alter, such as "names" or "facts", and gets the
// person's ID here.
void FamilySearchPersonCompareHandler::writeToFamilySearch(const QJsonObject &changes, const QString &changeDescription)
{
    FamilySearchDocumentManager *manager = documentManager();
    // Without a delegate nobody could give or refuse a reason, so nothing is sent.
    if (!manager || delegates().isEmpty() || isWriting())
        return;
    // This hold lasts past the POST. Cancelling lowers it, a failed POST sets it to zero, and
    // after a successful one the read that follows clears it.
    ++m_writes;
    const quint64 generation = m_generation;
    QPointer<FamilySearchPersonCompareHandler> self(this);
    delegates().delegates().front()->familySearchHandlerWantsReasonForChange(
        this, changeDescription, [self, generation, changes](const QString &reason, bool cancelled) {
            if (!self || generation != self->m_generation)
                return;
            if (cancelled || !self->documentManager()) {
                --self->m_writes;
                return;
            }
            // A copy is extended, since the captured changes are constant. A changed name becomes
            // {"persons": [{"id": ..., "names": [...]}]}.
            QJsonObject person = changes;
            person.insert(QStringLiteral("id"), self->m_familySearchPersonID);
            QJsonObject body{{QStringLiteral("persons"), QJsonArray{person}}};
            // A blank reason is allowed and leaves the attribution out; a longer one is trimmed
            // and cut to 2000 characters.
            if (!reason.trimmed().isEmpty())
                body.insert(QStringLiteral("attribution"),
                            QJsonObject{{QStringLiteral("changeMessage"), reason.trimmed().left(2000)}});
            FamilySearchTransport::Request request;
            request.method = "POST";
            request.url = QUrl(FamilySearchRoutes::path(FamilySearchRoutes::Person, self->m_familySearchPersonID));
            request.accept = FamilySearchRoutes::GedcomXMediaType;
            request.contentType = FamilySearchRoutes::GedcomXMediaType;
            request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
            // Set only now: while the reason was being asked for, m_writes alone marked the write.
            self->setState(StateWorkingMore);
            self->documentManager()->transport()->send(request, [self, generation](const FamilySearchResponse &response) {
                if (!self || generation != self->m_generation)
                    return;
                // The table still shows the values read before, so the state returns to finished
                // and the user can try again.
                if (!response.isSuccess()) {
                    self->m_writes = 0;
                    self->reportError(response.error, false, StateFinished);
                    return;
                }
                // The person as the service now has it.
                self->readFamilySearchPerson();
            });
        });
}

// Goes through the persons of the database and answers the first one with this ID. `besides` is
// left out, so that a person asking about its own ID does not find itself; null leaves nobody out.
Person *FamilySearchPersonCompareHandler::personLinkedTo(const QString &familySearchID, const Person *besides) const
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!context || familySearchID.isEmpty())
        return nullptr;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
        auto *person = static_cast<Person *>(object);
        if (person != besides && !person->isDeleted() && person->familySearchID() == familySearchID)
            return person;
    }
    return nullptr;
}

// Worked out anew at each call from the loaded person and the local link, so it cannot fall behind
// them. A local person linked to A and compared with B gives LinkedElsewhereMatchState, compared
// with A LinkedMatchState.
int FamilySearchPersonCompareHandler::matchState() const
{
    // Tested first: until a person has been read, nothing can be said about a match, whatever link
    // the local person has.
    if (m_familySearchPerson.isEmpty())
        return NoMatchState;
    Person *person = localPerson();
    if (!person)
        return NotInTreeMatchState;
    const QString linked = person->familySearchID();
    if (linked.isEmpty())
        return NotLinkedMatchState;
    return linked == m_familySearchPersonID ? LinkedMatchState : LinkedElsewhereMatchState;
}

bool FamilySearchPersonCompareHandler::userActionForMatchStateAvailable() const
{
    return matchState() != NoMatchState;
}

QString FamilySearchPersonCompareHandler::userActionForMatchStateTitle() const
{
    switch (matchState()) {
    case NotLinkedMatchState: return text("_FamilySearchCompare_NotLinked_Title");
    case LinkedMatchState: return text("_FamilySearchCompare_Linked_Title");
    case LinkedElsewhereMatchState: return text("_FamilySearchCompare_LinkedElsewhere_Title");
    case NotInTreeMatchState: return text("_FamilySearchCompare_NotInTree_Title");
    default: return QString();
    }
}

QString FamilySearchPersonCompareHandler::userActionForMatchStateInformative() const
{
    Person *person = localPerson();
    switch (matchState()) {
    case NotLinkedMatchState: return text("_FamilySearchCompare_NotLinked_Informative");
    case LinkedMatchState: return text("_FamilySearchCompare_Linked_Informative").arg(m_familySearchPersonID);
    case LinkedElsewhereMatchState:
        // matchState() gives this state only when there is a local person, so `person` is not null
        // here; the other cases do not use it.
        return text("_FamilySearchCompare_LinkedElsewhere_Informative").arg(person->familySearchID(), m_familySearchPersonID);
    case NotInTreeMatchState: return text("_FamilySearchCompare_NotInTree_Informative");
    default: return QString();
    }
}

QString FamilySearchPersonCompareHandler::userActionForMatchStateButtonTitle() const
{
    switch (matchState()) {
    case NotLinkedMatchState: return text("_FamilySearchCompare_NotLinked_Button");
    case LinkedMatchState: return text("_FamilySearchCompare_Linked_Button");
    case LinkedElsewhereMatchState: return text("_FamilySearchCompare_LinkedElsewhere_Button").arg(m_familySearchPersonID);
    case NotInTreeMatchState: return text("_FamilySearchCompare_NotInTree_Button");
    default: return QString();
    }
}

// The strings equal the names of methods of this class, so renaming one of those methods means
// changing its string too. A person linked elsewhere gets linkPersons as well, which replaces the
// old link by the ID being compared.
QByteArray FamilySearchPersonCompareHandler::userActionForMatchStateSelector() const
{
    switch (matchState()) {
    case NotLinkedMatchState:
    case LinkedElsewhereMatchState: return QByteArrayLiteral("linkPersons");
    case LinkedMatchState: return QByteArrayLiteral("unlinkPersons");
    case NotInTreeMatchState: return QByteArrayLiteral("addFamilySearchPersonToTree");
    default: return QByteArray();
    }
}

// Also the guard inside linkPersons(), unlinkPersons() and addFamilySearchPersonToTree(), so a
// call that bypasses the button meets the same conditions.
bool FamilySearchPersonCompareHandler::userActionForMatchStateEnabled() const
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    return !isBusy() && !isWriting() && context && !context->isReadOnly();
}

// Only a person linked elsewhere has a second choice, to merge the two FamilySearch persons
// instead of moving the link; otherwise the title and its selector are empty.
QString FamilySearchPersonCompareHandler::userActionForMatchStateCancelButtonTitle() const
{
    return matchState() == LinkedElsewhereMatchState ? text("_FamilySearchCompare_LinkedElsewhere_Merge") : QString();
}

QByteArray FamilySearchPersonCompareHandler::userActionForMatchStateCancelSelector() const
{
    return matchState() == LinkedElsewhereMatchState ? QByteArrayLiteral("mergeWithLinkedFamilySearchPerson") : QByteArray();
}

void FamilySearchPersonCompareHandler::reportMatchState()
{
    forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([this](FamilySearchPersonCompareHandlerDelegate *d) {
        d->familySearchPersonCompareHandlerHasUpdatedPersonMatchStateOrMode(this);
    });
}

void FamilySearchPersonCompareHandler::linkPersons()
{
    Person *person = localPerson();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!person || !context || !userActionForMatchStateEnabled() || m_familySearchPersonID.isEmpty())
        return;
    // Fixed before any question is asked, so that the link made is the one named in its text.
    const QString id = m_familySearchPersonID;
    QPointer<FamilySearchPersonCompareHandler> self(this);
    // Used by both ways below. `previous` is the person that gives up the ID, or null; its loss
    // and the new link form one undo step, so a single undo restores both.
    auto link = [self, person, id](Person *previous) {
        ManagedObjectContext *context = self && self->documentManager() ? self->documentManager()->managedObjectContext() : nullptr;
        if (!context || person->isDeleted())
            return;
        context->beginUndoGrouping(text("_FamilySearchCompare_UndoLink"));
        // The earlier holder is freed before the new link is set, so the ID does not sit on two
        // persons. It may have been deleted while the question was open.
        if (previous && !previous->isDeleted())
            previous->setFamilySearchID(QString());
        person->setFamilySearchID(id);
        context->endUndoGrouping();
        context->processPendingChanges();
        context->closeUndoGroup();
        // Runs once the undo group is closed. The table and the match state come first, and the
        // delegates then hear which person was pinned to which ID.
        self->rebuildDescription();
        self->reportMatchState();
        self->forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([&](FamilySearchPersonCompareHandlerDelegate *d) {
            d->familySearchHandlerDidPinLocalPerson(self, person, id);
        });
    };
    // The person itself is left out of the search, since its own link is no conflict.
    Person *holder = personLinkedTo(id, person);
    if (!holder) {
        link(nullptr);
        return;
    }
    // The ID belongs to another person of the tree: the link moves only when the user agrees.
    if (delegates().isEmpty())
        return;
    Question question(text("_FamilySearchCompare_MoveLink_Message").arg(holder->fullName(), id),
                      text("_FamilySearchCompare_MoveLink_Informative").arg(person->fullName(), holder->fullName()));
    // The labels name the act of moving the link, so the user need not infer it from a plain
    // confirmation.
    question.setOkButtonTitle(text("_FamilySearchCompare_MoveLink_Button"));
    question.setCancelButtonTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    const quint64 generation = m_generation;
    delegates().delegates().front()->familySearchHandlerWantsToAskTheUserAQuestion(
        this, question, [self, generation, holder, link](int answer) {
            // Only a clear OK moves the link, and only while the comparison that raised the
            // question is still the current one.
            if (self && generation == self->m_generation && answer == Question::OKAnswer)
                link(holder);
        });
}

void FamilySearchPersonCompareHandler::unlinkPersons()
{
    Person *person = localPerson();
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    if (!person || !context || !userActionForMatchStateEnabled())
        return;
    context->beginUndoGrouping(text("_FamilySearchCompare_UndoUnlink"));
    // An empty ID is what matchState() reads as not linked. The change is local: nothing is sent
    // to FamilySearch, and the comparison stays open.
    person->setFamilySearchID(QString());
    context->endUndoGrouping();
    context->processPendingChanges();
    context->closeUndoGroup();
    rebuildDescription();
    reportMatchState();
}

void FamilySearchPersonCompareHandler::addFamilySearchPersonToTree()
{
    ManagedObjectContext *context = documentManager() ? documentManager()->managedObjectContext() : nullptr;
    // Meant for a comparison without a local person; with one, the link would be changed by
    // linkPersons().
    if (localPerson() || !context || !userActionForMatchStateEnabled() || m_familySearchPerson.isEmpty())
        return;
    const QString id = m_familySearchPersonID;
    // A person that already carries the ID is taken over instead of being created twice. In that
    // case the database does not change and no undo step arises.
    Person *person = personLinkedTo(id, nullptr);
    if (!person) {
        context->beginUndoGrouping(text("_FamilySearchCompare_UndoDownload"));
        person = context->createNewPerson();
        // Uses the JSON already loaded for the comparison, so adding the person needs no further
        // request.
        FamilySearchDataConverter::applyToLocalPerson(FamilySearchDataConverter::summaryFromGedcomX(m_familySearchPerson), person);
        person->setFamilySearchID(id);
        context->endUndoGrouping();
        context->processPendingChanges();
        context->closeUndoGroup();
    }
    // Set before the rebuild, which then fills the left side and brings back the copy actions; the
    // match state becomes linked.
    m_localPerson = person;
    rebuildDescription();
    reportMatchState();
    forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([&](FamilySearchPersonCompareHandlerDelegate *d) {
        d->familySearchHandlerDidDownloadLocalPerson(this, person, id);
    });
}

void FamilySearchPersonCompareHandler::mergeWithLinkedFamilySearchPerson()
{
    Person *person = localPerson();
    if (!person || matchState() != LinkedElsewhereMatchState)
        return;
    // The FamilySearch person the tree is already linked to is meant to survive: linked to A and
    // compared with B, B is passed on as the duplicate, so the local link can stay.
    const QString survivor = person->familySearchID();
    const QString duplicate = m_familySearchPersonID;
    bool taken = false;
    forEachDelegateOf<FamilySearchPersonCompareHandlerDelegate>([&](FamilySearchPersonCompareHandlerDelegate *d) {
        // The first delegate that answers true takes the merge and the rest are not asked, so that
        // it does not start twice.
        if (!taken)
            taken = d->familySearchPersonCompareHandlerWantsToStartPersonMerge(this, survivor, duplicate);
    });
    // When no delegate took it, the user gets an error, and passing state() leaves the handler in
    // the state it was in.
    if (!taken)
        reportError(Error(FamilySearchTransport::ErrorDomain, FamilySearchTransport::HttpError,
                          text("_FamilySearchCompare_MergeNotAvailable")),
                    false, state());
}
