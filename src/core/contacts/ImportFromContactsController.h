#pragma once

#include "VCardReader.h"

#include "platform/Error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class BaseObject;
class CoreDataPackageController;
class ImportFromContactsController;
class ManagedObjectContext;

// One row of the import table, in display order.
struct ImportFromContactsRow
{
    enum Kind { SectionRow, PersonRow, SelectRow, OtherRow };

    Kind kind = OtherRow;
    // "section", "person", "select" (or another kind's name).
    QString type;
    QString title;
    // Person rows: the contact shown (its gender is shown and changed).
    const VCardContact *contact = nullptr;
    // Select rows: takes the contact chosen for the row.
    std::function<void(const VCardContact *contact)> selectAction;
    // Person rows: takes the person out of the import.
    std::function<void()> removeAction;
};

class ImportFromContactsControllerDelegate
{
public:
    virtual ~ImportFromContactsControllerDelegate() = default;
    virtual void importFromContactsControllerDidUpdateTableViewDictionaries(
        ImportFromContactsController *controller) = 0;
};

// Where the contacts come from: the vCard file the user chose (this platform has no address
// book of its own). Set once per import before the sheet opens.
class ContactStore
{
public:
    static ContactStore &sharedContactStore();
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    // Whether path names a readable file that holds at least one card.
    static bool isReadableVCardFile(const QString &path);

private:
    QString m_filePath;
};

// Proposes the persons to make from contacts: the user, the parents, a partner and children.
// The user fills each row with a contact, may change a gender or take a person out again, and
// imports: the persons are made with their names, gender, birth and death and photo, and linked
// as families. Organisations are never offered. Main thread only.
class ImportFromContactsController
{
public:
    enum Role { SelfRole, FatherRole, MotherRole, PartnerRole, ChildRole };
    using FetchHandler = std::function<void(bool couldRead)>;
    // An error, or none; and the object to show (the user's person), or none.
    using ImportHandler = std::function<void(const Error &error, BaseObject *objectToShow)>;

    ImportFromContactsController(CoreDataPackageController *packageController,
                                 bool usesFlatTableViews);
    // For tests and callers without a package: the persons go into this context.
    explicit ImportFromContactsController(ManagedObjectContext *context);
    ~ImportFromContactsController();

    void setDelegate(ImportFromContactsControllerDelegate *delegate) { m_delegate = delegate; }
    void teardown();

    // Reads the store's file (once; later calls answer at once).
    void fetchAllContactsWithCompletionHandler(const FetchHandler &handler);
    // Reads another file instead of the store's.
    bool readContactsFromFile(const QString &path);
    const VCardReadResult &readResult() const { return m_readResult; }
    // Every person contact, in the order of the file (no organisations).
    const std::vector<const VCardContact *> &allContacts() const { return m_allContacts; }
    const VCardContact *contactWithIdentifier(const QString &identifier) const;

    const std::vector<ImportFromContactsRow> &tableViewDictionaries() const { return m_rows; }

    // Person::Gender values.
    int genderForContactPerson(const VCardContact *contact) const;
    void setGenderForContactPerson(int gender, const VCardContact *contact);

    // Filling rows (the select rows' actions call these).
    void setContactForRole(Role role, const VCardContact *contact);
    void addChildContact(const VCardContact *contact);
    void removeContact(const VCardContact *contact);
    const VCardContact *contactForRole(Role role) const;
    const std::vector<const VCardContact *> &childContacts() const { return m_children; }

    bool canImport() const;
    void importWithCompletionHandler(const ImportHandler &handler);

private:
    void rebuildRows();
    void proposeRelativesOfSelf();
    ManagedObjectContext *context() const;

    CoreDataPackageController *m_packageController = nullptr;
    ManagedObjectContext *m_context = nullptr;
    ImportFromContactsControllerDelegate *m_delegate = nullptr;
    VCardReadResult m_readResult;
    bool m_fetched = false;
    std::vector<const VCardContact *> m_allContacts;
    // The contacts by identifier (without "urn:uuid:") and by case-folded full name, so that
    // the relations of the user are found in one look-up each.
    QHash<QString, const VCardContact *> m_contactsByIdentifier;
    QHash<QString, const VCardContact *> m_contactsByName;
    const VCardContact *m_self = nullptr;
    const VCardContact *m_father = nullptr;
    const VCardContact *m_mother = nullptr;
    const VCardContact *m_partner = nullptr;
    std::vector<const VCardContact *> m_children;
    QHash<const VCardContact *, int> m_genders;
    std::vector<ImportFromContactsRow> m_rows;
};
