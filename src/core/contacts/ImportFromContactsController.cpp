/*
 * Turns the cards of a vCard file into persons and families. Reading a file fills the contact list
 * and two look-up tables; choosing contacts for roles fills the slots for self, parents, partner
 * and children; the import then makes one person per filled slot and links them. The lists,
 * tables, slots and row actions hold plain pointers into the contacts of m_readResult, so they
 * have to be dropped whenever that result is replaced. Each change of a slot or gender ends in
 * rebuildRows, which makes the table anew and tells the delegate.
 */
#include "ImportFromContactsController.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {

QString contactsText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreContactsImport"));
}

// The card's own gender wins; the fallback is used when there is no contact or its gender is
// unknown.
int personGenderFromContact(const VCardContact *contact, int fallback)
{
    switch (contact ? contact->gender : VCardContact::UnknownGender) {
    case VCardContact::Male:
        return Person::Male;
    case VCardContact::Female:
        return Person::Female;
    case VCardContact::Other:
        return Person::Intersex;
    default:
        return fallback;
    }
}

// The identifier a RELATED value points at: "urn:uuid:x" and "uuid:x" name the card x.
QString relatedIdentifier(const QString &value)
{
    QString v = value;
    // One prefix at most is taken off, whatever its case, and the rest keeps its case:
    // "URN:UUID:Ab-1" becomes "Ab-1". Keys made from this still compare case-sensitively.
    for (const QString &prefix : {QStringLiteral("urn:uuid:"), QStringLiteral("uuid:")})
        if (v.startsWith(prefix, Qt::CaseInsensitive))
            return v.mid(prefix.size());
    return v;
}

} // namespace

// --- ContactStore ---------------------------------------------------------------------------

ContactStore &ContactStore::sharedContactStore()
{
    // Made on first use and kept until the program ends, so the path set before the sheet opens is
    // the one the controller reads.
    static ContactStore store;
    return store;
}

// A quick test that parses nothing: it looks for the opening line in any case, so a file that
// passes may still yield no contacts.
bool ContactStore::isReadableVCardFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() > VCardReader::MaximumFileSize)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A card starts within the first few kilobytes of any address-book export.
    return file.read(64 * 1024).toUpper().contains("BEGIN:VCARD");
}

// --- controller -----------------------------------------------------------------------------

ImportFromContactsController::ImportFromContactsController(
    CoreDataPackageController *packageController, bool usesFlatTableViews)
    : m_packageController(packageController)
{
    Q_UNUSED(usesFlatTableViews) // the rows are always one flat list here
    rebuildRows();
}

ImportFromContactsController::ImportFromContactsController(ManagedObjectContext *context)
    : m_context(context)
{
    // No delegate can be set yet, so this makes the starting rows without a notice.
    rebuildRows();
}

ImportFromContactsController::~ImportFromContactsController()
{
    teardown();
}

// Drops the delegate first, so nothing later can call back into it, and then the rows, whose
// actions capture this controller. The chosen contacts stay, and a later change of a role would
// build rows again.
void ImportFromContactsController::teardown()
{
    m_delegate = nullptr;
    m_rows.clear();
}

// A context given at construction wins; otherwise the package is asked each time. The answer may
// be null, which canImport checks.
ManagedObjectContext *ImportFromContactsController::context() const
{
    if (m_context)
        return m_context;
    return m_packageController ? m_packageController->managedObjectContext() : nullptr;
}

void ImportFromContactsController::fetchAllContactsWithCompletionHandler(const FetchHandler &handler)
{
    // A failed read counts as fetched too, so later calls repeat its answer without trying again.
    // A file read directly through readContactsFromFile likewise keeps the store's file from being
    // read.
    if (!m_fetched)
        readContactsFromFile(ContactStore::sharedContactStore().filePath());
    if (handler)
        handler(m_readResult.errorDescription.isEmpty());
}

bool ImportFromContactsController::readContactsFromFile(const QString &path)
{
    // The slots, gender choices and contact list point into the contacts of the old result, so
    // they are emptied before m_readResult is assigned below.
    m_self = m_father = m_mother = m_partner = nullptr;
    m_children.clear();
    m_genders.clear();
    m_allContacts.clear();
    if (path.isEmpty()) {
        m_readResult = VCardReadResult();
        m_readResult.errorDescription = contactsText("_ImportFromContacts_NoFileChosen");
    } else {
        m_readResult = VCardReader::readFile(path);
    }
    m_fetched = true;
    m_contactsByIdentifier.clear();
    m_contactsByName.clear();
    for (const VCardContact &contact : m_readResult.contacts) {
        if (contact.contactType == VCardContact::Organization)
            continue;
        // The address stays good only while m_readResult.contacts is left unchanged; nothing may
        // be added to it after this loop.
        m_allContacts.push_back(&contact);
        // The first card of an identifier or a name answers for it.
        const QString identifier = relatedIdentifier(contact.identifier);
        if (!m_contactsByIdentifier.contains(identifier))
            m_contactsByIdentifier.insert(identifier, &contact);
        // Case folding lets "Anna Berg" and "ANNA BERG" share a key, so a relation given by name
        // is found however it is capitalised.
        const QString name = contact.fullName.toCaseFolded();
        if (!m_contactsByName.contains(name))
            m_contactsByName.insert(name, &contact);
    }
    rebuildRows();
    return m_readResult.errorDescription.isEmpty();
}

// Finds a card by its identifier exactly as written. The table is keyed without prefix, so a hit
// is compared in full before it counts: asking for "7" when the card says "urn:uuid:7" gives null.
// Looking up relatives is looser and takes the hit as it is.
const VCardContact *ImportFromContactsController::contactWithIdentifier(const QString &identifier) const
{
    const VCardContact *contact = m_contactsByIdentifier.value(relatedIdentifier(identifier));
    if (!contact || contact->identifier == identifier)
        return contact;
    // Another card's identifier may read the same once its "urn:uuid:" is taken off.
    for (const VCardContact *candidate : m_allContacts)
        if (candidate->identifier == identifier)
            return candidate;
    return nullptr;
}

// Asks in order of weight: the gender the user picked, then the card's, then the one the role
// suggests. A father whose card is silent reads as male, but a card that states a gender overrules
// the role.
int ImportFromContactsController::genderForContactPerson(const VCardContact *contact) const
{
    if (!contact)
        return Person::UnknownGender;
    if (const auto it = m_genders.constFind(contact); it != m_genders.constEnd())
        return *it;
    int fallback = Person::UnknownGender;
    if (contact == m_father)
        fallback = Person::Male;
    else if (contact == m_mother)
        fallback = Person::Female;
    return personGenderFromContact(contact, fallback);
}

void ImportFromContactsController::setGenderForContactPerson(int gender, const VCardContact *contact)
{
    // Accepts just the range from Male to Intersex, so a choice cannot be set back to unknown
    // here.
    if (!contact || gender < Person::Male || gender > Person::Intersex)
        return;
    // A gender the contact already shows is not recorded and causes no rebuild.
    if (genderForContactPerson(contact) == gender)
        return;
    m_genders.insert(contact, gender);
    rebuildRows();
}

const VCardContact *ImportFromContactsController::contactForRole(Role role) const
{
    switch (role) {
    case SelfRole:
        return m_self;
    case FatherRole:
        return m_father;
    case MotherRole:
        return m_mother;
    case PartnerRole:
        return m_partner;
    case ChildRole:
        // Several children may be chosen; this answers with the first, and childContacts gives
        // them all.
        return m_children.empty() ? nullptr : m_children.front();
    }
    return nullptr;
}

// Puts a contact into a role in place of the one there; null empties the role. For children it
// adds to the list instead, so null does nothing there.
void ImportFromContactsController::setContactForRole(Role role, const VCardContact *contact)
{
    if (role == ChildRole) {
        addChildContact(contact);
        return;
    }
    // A contact stands for one person of the import only.
    if (contact)
        removeContact(contact);
    const bool wasSelf = role == SelfRole && m_self != contact;
    switch (role) {
    case SelfRole:
        m_self = contact;
        break;
    case FatherRole:
        m_father = contact;
        break;
    case MotherRole:
        m_mother = contact;
        break;
    case PartnerRole:
        m_partner = contact;
        break;
    case ChildRole:
        break;
    }
    // Comes after the slot is filled, because the proposals are read from m_self and leave out
    // contacts that already have a role.
    if (wasSelf && contact)
        proposeRelativesOfSelf();
    rebuildRows();
}

void ImportFromContactsController::addChildContact(const VCardContact *contact)
{
    if (!contact)
        return;
    // Taking the contact out first keeps the list free of duplicates: adding a present child again
    // moves it to the end, and adding the partner frees the partner slot.
    removeContact(contact);
    m_children.push_back(contact);
    rebuildRows();
}

void ImportFromContactsController::removeContact(const VCardContact *contact)
{
    if (!contact)
        return;
    // Goes over the addresses of the slots so that the matching one can be emptied in place.
    for (const VCardContact **slot : {&m_self, &m_father, &m_mother, &m_partner})
        if (*slot == contact)
            *slot = nullptr;
    m_children.erase(std::remove(m_children.begin(), m_children.end(), contact), m_children.end());
    rebuildRows();
}

// Fills free roles from the relations on the user's card and never replaces a chosen contact. It
// leaves the rows alone, so the caller has to rebuild them.
void ImportFromContactsController::proposeRelativesOfSelf()
{
    if (!m_self)
        return;
    for (const VCardContact::Related &related : m_self->related) {
        // A value marked as text is a name, not an identifier. An identifier that finds no card is
        // tried as a name as well.
        const VCardContact *other =
            related.isText ? nullptr
                           : m_contactsByIdentifier.value(relatedIdentifier(related.value));
        if (!other)
            other = m_contactsByName.value(related.value.toCaseFolded());
        // Keeps a contact in one role, also when the card lists the same relative twice.
        if (!other || other == m_self || other == m_father || other == m_mother
            || other == m_partner
            || std::find(m_children.begin(), m_children.end(), other) != m_children.end())
            continue;
        // The reader stores the types in lower case, so they are compared in lower case. A
        // relation whose role is taken falls through to the later tests.
        const QStringList &types = related.types;
        auto has = [&](const char *t) { return types.contains(QLatin1String(t)); };
        if (has("child") || has("son") || has("daughter")) {
            m_children.push_back(other);
        } else if ((has("spouse") || has("partner")) && !m_partner) {
            m_partner = other;
        } else if (has("father") && !m_father) {
            m_father = other;
        } else if (has("mother") && !m_mother) {
            m_mother = other;
        } else if (has("parent")) {
            // "parent" does not say which one. Of two parents without a gender the first becomes
            // the father and the second, finding that slot taken, the mother. A female parent is
            // left out once there is a mother.
            const int gender = personGenderFromContact(other, Person::UnknownGender);
            if (gender == Person::Female && !m_mother)
                m_mother = other;
            else if (gender != Person::Female && !m_father)
                m_father = other;
            else if (!m_mother)
                m_mother = other;
        }
    }
}

void ImportFromContactsController::rebuildRows()
{
    // This destroys the old rows with their actions, so references into tableViewDictionaries end
    // with any change of a role or gender.
    m_rows.clear();
    auto section = [this](const char *key) {
        ImportFromContactsRow row;
        row.kind = ImportFromContactsRow::SectionRow;
        row.type = QStringLiteral("section");
        row.title = contactsText(key);
        m_rows.push_back(row);
    };
    auto person = [this](const VCardContact *contact) {
        ImportFromContactsRow row;
        row.kind = ImportFromContactsRow::PersonRow;
        row.type = QStringLiteral("person");
        row.title = contact->fullName;
        row.contact = contact;
        row.removeAction = [this, contact] { removeContact(contact); };
        m_rows.push_back(row);
    };
    auto select = [this](const char *key, Role role) {
        ImportFromContactsRow row;
        row.kind = ImportFromContactsRow::SelectRow;
        row.type = QStringLiteral("select");
        row.title = contactsText(key);
        row.selectAction = [this, role](const VCardContact *contact) {
            setContactForRole(role, contact);
        };
        m_rows.push_back(row);
    };
    auto personOrSelect = [&](const VCardContact *contact, const char *key, Role role) {
        if (contact)
            person(contact);
        else
            select(key, role);
    };
    // A role shows either its person or a select row, while children keep a select row after them
    // for the next one. With nothing chosen that makes four sections and five select rows, nine in
    // all; each child adds one, so two children make eleven.
    section("_ImportFromContacts_Section_Yourself");
    personOrSelect(m_self, "_ImportFromContacts_SelectYourself", SelfRole);
    section("_ImportFromContacts_Section_Parents");
    personOrSelect(m_father, "_ImportFromContacts_SelectFather", FatherRole);
    personOrSelect(m_mother, "_ImportFromContacts_SelectMother", MotherRole);
    section("_ImportFromContacts_Section_Partner");
    personOrSelect(m_partner, "_ImportFromContacts_SelectPartner", PartnerRole);
    section("_ImportFromContacts_Section_Children");
    for (const VCardContact *child : m_children)
        person(child);
    select("_ImportFromContacts_SelectChild", ChildRole);
    if (m_delegate)
        m_delegate->importFromContactsControllerDidUpdateTableViewDictionaries(this);
}

bool ImportFromContactsController::canImport() const
{
    ManagedObjectContext *c = context();
    return c && !c->isReadOnly()
           && (m_self || m_father || m_mother || m_partner || !m_children.empty());
}

void ImportFromContactsController::importWithCompletionHandler(const ImportHandler &handler)
{
    ManagedObjectContext *c = context();
    // Also covers a missing or read-only context, so c can be used without a check from here on.
    if (!canImport()) {
        if (handler)
            handler(Error(QStringLiteral("ImportFromContacts"), 1,
                          contactsText("_ImportFromContacts_NothingToImport")),
                    nullptr);
        return;
    }
    // An empty folder path means that photos are left out; the persons are still made.
    const QString mediaFolder = m_packageController ? m_packageController->mediaFolderPath()
                                : c->coreDataPackageController()
                                    ? c->coreDataPackageController()->mediaFolderPath()
                                    : QString();
    // Persons, events, pictures and families go into one group, so a single undo takes back the
    // import. There must be no early return before endUndoGrouping.
    c->beginUndoGrouping(contactsText("_ImportFromContacts_UndoName"));
    auto makePerson = [&](const VCardContact *contact) -> Person * {
        if (!contact)
            return nullptr;
        Person *person = c->createNewPerson();
        // A card with only a full name would otherwise give a nameless person, so the full name
        // goes into the first name unsplit.
        person->setFirstName(contact->givenName.isEmpty() && contact->familyName.isEmpty()
                                 ? contact->fullName
                                 : contact->givenName);
        person->setNameMiddle(contact->middleName);
        person->setLastName(contact->familyName);
        person->setNamePrefix(contact->namePrefix);
        person->setNameSuffix(contact->nameSuffix);
        // Read while the contact still holds its role, so the father and mother fallbacks apply.
        person->setGender(genderForContactPerson(contact));
        if (!contact->birthdayText.isEmpty())
            person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))
                ->setDate(contact->birthdayText);
        if (!contact->deathDateText.isEmpty())
            person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))
                ->setDate(contact->deathDateText);
        if (!contact->thumbnailImageData.isEmpty() && !mediaFolder.isEmpty()
            && QDir().mkpath(mediaFolder)) {
            // A random name avoids a clash with files already in the folder. The suffix fits
            // because the reader stores thumbnails as PNG.
            const QString fileName =
                QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
            QFile file(QDir(mediaFolder).filePath(fileName));
            // The picture object is made only after all bytes are written; when opening or writing
            // fails, the person simply has no picture.
            if (file.open(QIODevice::WriteOnly)
                && file.write(contact->thumbnailImageData) == contact->thumbnailImageData.size()) {
                file.close();
                BaseObject *media = c->insertNewObject(QStringLiteral("MediaPicture"));
                media->setValue(QStringLiteral("fileName"), fileName);
                media->setValue(QStringLiteral("title"), contact->fullName);
                MediaRelation::createMediaRelation(person, media);
            }
        }
        return person;
    };
    // With a female self and a partner of unknown gender the two are swapped: the partner becomes
    // the man and self the woman. Either may be null, so a lone female self ends up as the woman
    // with no man.
    auto asCouple = [](Person *a, Person *b, Person **man, Person **woman) {
        // Places the partners by gender; without a clear answer the first is the man.
        if ((a && a->gender() == Person::Female) || (b && b->gender() == Person::Male))
            std::swap(a, b);
        *man = a;
        *woman = b;
    };
    Person *self = makePerson(m_self);
    Person *father = makePerson(m_father);
    Person *mother = makePerson(m_mother);
    Person *partner = makePerson(m_partner);
    std::vector<Person *> children;
    for (const VCardContact *child : m_children)
        children.push_back(makePerson(child));
    // Links go through the user's own person; without one, the others are made but stay unlinked.
    if (self && (father || mother)) {
        Person *man = nullptr;
        Person *woman = nullptr;
        asCouple(father, mother, &man, &woman);
        Family *family = c->createNewFamilyWithMan(man, woman);
        family->addChildToFamily(self);
    }
    // One family holds both partner and children, and it is made for children alone too, with self
    // as the single parent.
    if (self && (partner || !children.empty())) {
        Person *man = nullptr;
        Person *woman = nullptr;
        asCouple(self, partner, &man, &woman);
        Family *family = c->createNewFamilyWithMan(man, woman);
        for (Person *child : children)
            family->addChildToFamily(child);
    }
    c->endUndoGrouping();
    c->processPendingChanges();
    // Prefers self, then father, mother and partner, and last the first child. canImport made sure
    // that at least one role is filled.
    BaseObject *toShow = self;
    if (!toShow)
        for (Person *p : {father, mother, partner})
            if (p && !toShow)
                toShow = p;
    if (!toShow && !children.empty())
        toShow = children.front();
    if (handler)
        handler(Error(), toShow);
}
