/*
 * Runs a Qt Test suite that puts CoreDataPackageController through making, opening, saving,
 * moving, copying, vacuuming and converting packages on the real file system. A typical test
 * builds a package with makePackage, opens a second controller on its URL, acts on it, and then
 * opens a fresh controller to see what really reached the disk. The binary has two roles: main
 * either runs the suite or, when given --crash-child, becomes the process that the crash test
 * kills in the middle of a save. Tests run in one process and share its controller registry,
 * default notification center and static hooks, so they must undo what they put there.
 */
#include "support/ModelDump.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/database/DatabaseChangesController.h"
#include "core/database/DatabaseConverter.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does. Before-and-after
// comparisons therefore still work for a file that is meant to be missing: both sides are empty
// unless something with content was created.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only builds the URL and adds the package extension; nothing is created on disk. Opening a
// controller on such a URL is what makes the package.
QUrl urlIn(const QTemporaryDir &dir, const QString &name)
{
    return QUrl::fromLocalFile(dir.filePath(name + QStringLiteral(".alrpkg")));
}

// Makes a saved package with the given persons; answers its URL.
QUrl makePackage(const QTemporaryDir &dir, const QString &name, const QStringList &persons)
{
    // An Error converts to true when something went wrong, so the tests of open and save here read
    // as "if it failed". Either failure gives an empty URL, which callers can check with
    // isEmpty().
    CoreDataPackageController c(urlIn(dir, name));
    if (c.open())
        return {};
    ManagedObjectContext *ctx = c.managedObjectContext();
    Person *previous = nullptr;
    for (const QString &n : persons) {
        // Each person after the first is joined in a family with the one before, so n names give n
        // - 1 families. For A, B, C the pairs are A-B and B-C: three persons and two families, the
        // counts that metadataIsReadWithoutOpening expects. An empty list makes a package without
        // persons.
        Person *p = ctx->createNewPerson();
        p->setFirstName(n);
        if (previous)
            ctx->createNewFamilyWithMan(previous, p);
        previous = p;
    }
    return c.save() ? QUrl() : c.url();
}

// Sorted, so that comparisons do not depend on the order in which the context hands out its
// persons. Expected lists must be written in sorted order too, as in "After", "Moved".
QStringList personNames(ManagedObjectContext *ctx)
{
    QStringList names;
    for (BaseObject *o : ctx->allPersonsInContext())
        names << static_cast<Person *>(o)->firstName();
    names.sort();
    return names;
}

// Runs the check without root rights (folder permissions mean nothing to root), in a
// child process when the test itself runs as root. Answers the check's result.
int runUnprivileged(const std::function<int()> &check)
{
    // Without root the check runs in this process, and its result is returned directly.
    if (geteuid() != 0)
        return check();
    // fork copies unflushed stdio buffers into the child, where the same text could be written a
    // second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group must change first: once the user ID has been given up, the process no longer
        // has the right to change its group. 90 reports that dropping the rights failed, so a
        // check must not use that number for itself.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(90);
        // _exit leaves out the exit handlers and static destructors that belong to the parent's
        // copy of the program. An exit status carries eight bits, so a check has to answer with a
        // value from 0 to 255.
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 99 stands for a child that did not exit by itself, for example one ended by a signal.
    // Together with 90 it is reserved, and checks use other numbers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A package that does not exist yet is made and its first persons saved first, by the same
// store as the save that crashes.
int crashChild(const QString &packagePath)
{
    // Asked before open(), because opening makes the package and the path would then exist in both
    // cases.
    const bool makesThePackage = !QFileInfo::exists(packagePath);
    CoreDataPackageController c(QUrl::fromLocalFile(packagePath));
    // The exit codes tell the ways of failing apart: 2 when the package does not open, 4 when the
    // first save fails, 3 when the big save returns without the process having been killed.
    if (c.open())
        return 2;
    if (makesThePackage) {
        for (const char *name : {"Saved1", "Saved2"})
            c.managedObjectContext()->createNewPerson()->setFirstName(QString::fromLatin1(name));
        if (c.save())
            return 4;
    }
    // More objects than the 2000 rows at which the hook stops, so that the save is still under way
    // when it gets there.
    for (int i = 0; i < 5000; ++i)
        c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Unsaved"));
    // Installed after the first save, so that it acts on the save that is to be interrupted. It
    // holds the process still at a known point, which lets the parent kill it there without
    // guessing at the timing.
    SqliteStore::setRowWrittenHookForTesting([](int rows) {
        if (rows == 2000) {
            // The parent waits for this word on the child's standard output. Output to a pipe is
            // buffered, so without the flush the word would stay in this process while it sleeps.
            std::fputs("MIDSAVE\n", stdout);
            std::fflush(stdout);
            QThread::sleep(60); // killed here, inside the transaction
        }
    });
    c.save();
    return 3;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot whose name ends in _data
// supplies the rows for its namesake and is not a test itself. There are no init or cleanup slots,
// so a test that adds observers or registers controllers removes them itself.
class TestPackageController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newPackageHasLayoutAndStandardObjects();
    void metadataIsReadWithoutOpening();
    void registryCountsUsage();
    void untitledPackagesAreTrackedByFlag();
    void willSaveObserversChangesAreSaved();
    void prepareForSaveHandlersRunInOrder();
    void moveToURLAndSave();
    void moveToSameURLNeverDeletes();
    void moveToExistingPlaceFails();
    void copyWithAndWithoutResources();
    void changeURLFollowsAMovedPackage();
    void readOnlyMode();
    void maintenanceGivesMissingUniqueIDs();
    void badPackagesGiveErrors_data();
    void badPackagesGiveErrors();
    void readOnlyFolderKeepsState();
    void unwritableMetadataAfterCommitIsReportedAndRetried();
    void vacuum();
    void crashInMidSaveLosesOnlyUnsavedChanges_data();
    void crashInMidSaveLosesOnlyUnsavedChanges();
    void onlyTheFirstFillOfANewPackageIsUnsynced();
    void sixthVersionPackageConvertsWithItsData();
    void closingAtTheProcessEndLeavesEverythingSaved();
};

// Opening a URL with nothing at it makes a complete package: database file, metadata file and
// media folder, filled with the standard conclusion types and a single FamilyTreeInformation
// object. The last checks use the static functions on the package while it is still open.
void TestPackageController::newPackageHasLayoutAndStandardObjects()
{
    QTemporaryDir dir;
    CoreDataPackageController c(urlIn(dir, QStringLiteral("New")));
    // A default Error means "no error"; comparing with it, rather than testing for truth, makes a
    // failing test print the actual error.
    QCOMPARE(c.open(), Error());
    QVERIFY(QFileInfo(c.databasePath()).isFile());
    QVERIFY(QFileInfo(c.metadataPath()).isFile());
    QVERIFY(QFileInfo(c.mediaFolderPath()).isDir());
    ManagedObjectContext *ctx = c.managedObjectContext();
    QVERIFY(ctx->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Birth")));
    QVERIFY(ctx->findConclusionTypeForIdentifier(QStringLiteral("_PersonEvent_Burial")));
    QCOMPARE(ctx->countForEntity(QStringLiteral("FamilyTreeInformation")), 1);
    QVERIFY(!ctx->hasChanges()); // the new package was saved with its standard objects
    QCOMPARE(ctx->coreDataPackageController(), &c);
    QVERIFY(!c.databaseIdentifier().isEmpty());
    // Context and controller must answer with the same identifier.
    QCOMPARE(ctx->databaseIdentifier(), c.databaseIdentifier());
    QVERIFY(CoreDataPackageController::isValidCoreDataPackageAtURL(c.url()));
    QVERIFY(CoreDataPackageController::byteSizeOfPackageAtURL(c.url()) > 0);
}

// The metadata file is a summary that can be read while the database is closed or even unreadable.
// The test fills it through a controller, ruins the database, and then reads the summary through
// the static function.
void TestPackageController::metadataIsReadWithoutOpening()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Meta"), {"A", "B", "C"});
    QVERIFY(!url.isEmpty());
    {
        CoreDataPackageController c(url);
        QCOMPARE(c.open(), Error());
        // These two values are set by hand and written with writeMetadataToPackage, without a save
        // of the tree. The person count checked below comes from the save in makePackage.
        c.setMetadataValue(true, PackageFormat::MetadataIsFavorite);
        c.setMetadataValue(QStringLiteral("#ff0000"), PackageFormat::MetadataLabelColor);
        QCOMPARE(c.writeMetadataToPackage(), Error());
        QCOMPARE(c.metadataValueForKey(PackageFormat::MetadataNumberOfPersons).toInt(), 3);
    }
    // Damage the database: reading the metadata must not need it.
    QFile db(QDir(url.toLocalFile()).filePath(PackageFormat::DatabaseFileName));
    // Truncating leaves a file of seven bytes that is no SQLite database, so each value read
    // afterwards must come from the metadata file.
    QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
    db.write("garbage");
    db.close();
    Error e;
    const QVariantMap m = CoreDataPackageController::metadataForPackageAtURL(url, &e);
    QCOMPARE(e, Error());
    QCOMPARE(m.value(PackageFormat::MetadataNumberOfPersons).toInt(), 3);
    // Three persons joined in a chain by makePackage give two families.
    QCOMPARE(m.value(PackageFormat::MetadataNumberOfFamilies).toInt(), 2);
    QCOMPARE(m.value(PackageFormat::MetadataIsFavorite).toBool(), true);
    QCOMPARE(m.value(PackageFormat::MetadataLabelColor).toString(), QStringLiteral("#ff0000"));
    QCOMPARE(m.value(PackageFormat::MetadataSchemaVersion).toInt(), StoreSchema::currentVersion());
    QVERIFY(!m.value(PackageFormat::MetadataDatabaseIdentifier).toString().isEmpty());
    QVERIFY(QDateTime::fromString(m.value(PackageFormat::MetadataLastSaveDate).toString(), Qt::ISODate).isValid());
}

// Follows the usage count through a whole life: getting the controller twice makes 2, increasing
// makes 3, two removals leave 1 and the package stays open, and the third removal takes it out of
// the registry and closes it. Each get or increase needs one matching removal.
void TestPackageController::registryCountsUsage()
{
    QTemporaryDir dir;
    const QUrl url = urlIn(dir, QStringLiteral("Shared"));
    auto a = CoreDataPackageController::getOrCreatePackageControllerForURL(url);
    // The same place spelled with "/./" must give the same controller. Otherwise two controllers
    // could write to one package.
    auto b = CoreDataPackageController::getOrCreatePackageControllerForURL(
        QUrl::fromLocalFile(dir.path() + QStringLiteral("/./Shared.alrpkg")));
    QCOMPARE(a, b);
    QCOMPARE(a->usageCount(), 2);
    CoreDataPackageController::increaseUsageCountForPackageController(a.get());
    QCOMPARE(CoreDataPackageController::getPackageControllerForURL(url), a);
    QCOMPARE(a->open(), Error());
    auto inUse = CoreDataPackageController::allInUseCoreDataPackageControllers();
    QVERIFY(std::find(inUse.begin(), inUse.end(), a) != inUse.end());
    CoreDataPackageController::removePackageController(a.get());
    CoreDataPackageController::removePackageController(a.get());
    // One use is left at this point, so the controller must still be registered and open.
    QVERIFY(CoreDataPackageController::getPackageControllerForURL(url));
    QVERIFY(a->isCurrentlyOpen());
    CoreDataPackageController::removePackageController(a.get());
    QVERIFY(!CoreDataPackageController::getPackageControllerForURL(url));
    // Leaving the registry also closed the package, although a still refers to the controller
    // here.
    QVERIFY(!a->isCurrentlyOpen());
}

// An empty URL asks for an untitled package, and each call gives a new controller, unlike a
// repeated call with a real URL. Being temporary is a property of the controller and is not worked
// out from where the package lies, as the named package in the same folder shows.
void TestPackageController::untitledPackagesAreTrackedByFlag()
{
    auto u1 = CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl());
    auto u2 = CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl());
    QVERIFY(u1 != u2);
    QVERIFY(u1->isTemporary() && u2->isTemporary());
    QCOMPARE(u1->open(), Error());
    // The path is checked after open(), when the package has its place in the temporary folder.
    QVERIFY(u1->packagePath().startsWith(CoreDataPackageController::temporaryPackagesFolderPath()));
    // A named package that happens to lie in the temporary folder is not untitled.
    CoreDataPackageController named(QUrl::fromLocalFile(
        QDir(CoreDataPackageController::temporaryPackagesFolderPath()).filePath(QStringLiteral("Named.alrpkg"))));
    QVERIFY(!named.isTemporary());
    // Deletes the package from disk while the controller is still registered; the registry entries
    // are removed separately at the end.
    QVERIFY(u1->deletePackage().isNull());
    QVERIFY(!QFileInfo::exists(u1->packagePath()));
    CoreDataPackageController::removePackageController(u1.get());
    CoreDataPackageController::removePackageController(u2.get());
}

// The will-save notification goes out before the changes are written, so a change made by an
// observer belongs to the same save. That change must not set off a second round, hence exactly
// one call of each observer, and it must not leave the context changed afterwards.
void TestPackageController::willSaveObserversChangesAreSaved()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Will"), {"A"});
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    int willSave = 0, didSave = 0;
    NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerWillSave, &c,
                                                    [&](const Notification &n) {
        ++willSave;
        QCOMPARE(n.sender, &c);
        c.managedObjectContext()->anyPersonInContext()->setLastName(QStringLiteral("FromObserver"));
    });
    NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerDidSave, &c,
                                                    [&](const Notification &) { ++didSave; });
    QCOMPARE(c.save(), Error());
    // The observers hold references to the counters and the controller of this function, so they
    // have to go before these do.
    NotificationCenter::defaultCenter().removeObserver(this);
    QCOMPARE(willSave, 1);
    QCOMPARE(didSave, 1);
    QVERIFY(!c.managedObjectContext()->hasChanges());
    c.close();
    // A fresh controller reads the last name back from disk, which shows that it was written and
    // did not just stay in memory.
    CoreDataPackageController again(url);
    QCOMPARE(again.open(), Error());
    QCOMPARE(again.managedObjectContext()->anyPersonInContext()->lastName(), QStringLiteral("FromObserver"));
}

// The handlers form a chain in the order of registration: the next one starts when the one before
// has called done, and an error ends the chain and becomes the result. The controller here has no
// URL and is never opened, so a session must work without an open package.
void TestPackageController::prepareForSaveHandlersRunInOrder()
{
    CoreDataPackageController c;
    QStringList calls;
    c.registerPrepareForSaveHandler([&](std::function<void(const Error &)> done) {
        calls << QStringLiteral("first");
        // Calling done from the event loop, after the handler has returned, shows that the session
        // really waits: "second" must not be recorded before that.
        QTimer::singleShot(0, [done] { done(Error()); }); // completes later
    });
    const int second = c.registerPrepareForSaveHandler([&](std::function<void(const Error &)> done) {
        calls << QStringLiteral("second");
        done(Error(QStringLiteral("Test"), 5));
    });
    c.registerPrepareForSaveHandler([&](std::function<void(const Error &)> done) {
        calls << QStringLiteral("third");
        done(Error());
    });
    // Empty until the completion handler has run, which tells "not finished yet" apart from
    // "finished without error".
    std::optional<Error> result;
    c.beginPrepareForSaveSessionWithCompletionHandler([&](const Error &e) { result = e; });
    // Keeps the event loop running while it waits; without that, the zero timer of the first
    // handler would never fire.
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->code(), 5);
    // The third handler must not be called, because the second one ended the session with code 5.
    QCOMPARE(calls, (QStringList{"first", "second"}));
    // The number given at registration names the handler to take out. The others keep their order,
    // and the second session then runs through without an error.
    c.unregisterPrepareForSaveHandler(second);
    calls.clear();
    result.reset();
    c.beginPrepareForSaveSessionWithCompletionHandler([&](const Error &e) { result = e; });
    QTRY_VERIFY(result.has_value());
    QVERIFY(result->isNull());
    QCOMPARE(calls, (QStringList{"first", "third"}));
}

// Gives an untitled package with unsaved changes its first real place. The move has to save the
// new person, take the media along, remove the temporary package, clear the temporary flag and
// move the registry entry to the new URL.
void TestPackageController::moveToURLAndSave()
{
    QTemporaryDir dir;
    auto c = CoreDataPackageController::getOrCreatePackageControllerForURL(QUrl());
    QCOMPARE(c->open(), Error());
    const QString oldPath = c->packagePath();
    c->managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Moved"));
    // The file is put straight into the media folder and no object in the tree refers to it, so
    // the move has to carry the folder's contents and not just what the tree knows about.
    QFile media(QDir(c->mediaFolderPath()).filePath(QStringLiteral("photo.jpg")));
    QVERIFY(media.open(QIODevice::WriteOnly));
    media.write("jpeg");
    media.close();
    int urlChanges = 0;
    NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerURLDidChange, c.get(),
                                                    [&](const Notification &) { ++urlChanges; });
    const QUrl target = urlIn(dir, QStringLiteral("Saved"));
    QCOMPARE(c->moveToURLAndSave(target, true), Error());
    NotificationCenter::defaultCenter().removeObserver(this);
    // Observers hear about the new URL once for the whole move, whatever steps it takes inside.
    QCOMPARE(urlChanges, 1);
    QCOMPARE(c->packagePath(), target.toLocalFile());
    QVERIFY(!c->isTemporary());
    QVERIFY(!QFileInfo::exists(oldPath));
    QCOMPARE(CoreDataPackageController::getPackageControllerForURL(target), c);
    QVERIFY(QFileInfo::exists(QDir(c->mediaFolderPath()).filePath(QStringLiteral("photo.jpg"))));
    // Later saves go to the new place.
    c->managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("After"));
    QCOMPARE(c->save(), Error());
    // Takes away the one use from the start of the test, which closes the package before another
    // controller opens it.
    CoreDataPackageController::removePackageController(c.get());
    CoreDataPackageController check(target);
    QCOMPARE(check.open(), Error());
    QCOMPARE(personNames(check.managedObjectContext()), (QStringList{"After", "Moved"}));
}

// A move that ends by removing the old place would destroy the package if old and new were the
// same. The trailing slash makes the two URLs differ as text, so the comparison has to be one of
// places. The move then amounts to a save, and "B" must be in the file.
void TestPackageController::moveToSameURLNeverDeletes()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Same"), {"A"});
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("B"));
    QCOMPARE(c.moveToURLAndSave(QUrl::fromLocalFile(url.toLocalFile() + QStringLiteral("/")), true), Error());
    QVERIFY(QFileInfo(c.databasePath()).isFile());
    c.close();
    CoreDataPackageController check(url);
    QCOMPARE(check.open(), Error());
    QCOMPARE(personNames(check.managedObjectContext()), (QStringList{"A", "B"}));
}

// A move never replaces a package that is already there. It must fail without side effects: the
// controller stays at its old URL with its database in place, the other package keeps its bytes,
// and no half-made copy is left in the folder.
void TestPackageController::moveToExistingPlaceFails()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Source"), {"A"});
    const QUrl other = makePackage(dir, QStringLiteral("Other"), {"X"});
    // Taken before the failed move and compared byte for byte afterwards.
    const QByteArray otherBytes = fileBytes(QDir(other.toLocalFile()).filePath(PackageFormat::DatabaseFileName));
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    const Error e = c.moveToURLAndSave(other, true);
    QCOMPARE(e.code(), int(StoreSchema::PackageExistsError));
    QCOMPARE(c.url(), url);
    QVERIFY(QFileInfo(c.databasePath()).isFile());
    QCOMPARE(fileBytes(QDir(other.toLocalFile()).filePath(PackageFormat::DatabaseFileName)), otherBytes);
    const QStringList leftovers = QDir(dir.path()).entryList({QStringLiteral("*partial*")}, QDir::AllEntries);
    QVERIFY(leftovers.isEmpty());
}

// A copy is made from the saved state, so the unsaved person stays out of it, and the controller
// goes on working at its own URL. The second argument decides whether the files in the media
// folder come along.
void TestPackageController::copyWithAndWithoutResources()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Copy"), {"A"});
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    QFile media(QDir(c.mediaFolderPath()).filePath(QStringLiteral("doc.pdf")));
    QVERIFY(media.open(QIODevice::WriteOnly));
    media.write("pdf");
    media.close();
    c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Unsaved"));
    for (bool resources : {true, false}) {
        const QUrl target = urlIn(dir, resources ? QStringLiteral("With") : QStringLiteral("Without"));
        QCOMPARE(c.copyToURL(target, resources), Error());
        // With resources the file must be in the copy, without them it must not; comparing with
        // the flag covers both rounds of the loop.
        QCOMPARE(QFileInfo::exists(QDir(target.toLocalFile()).filePath(QStringLiteral("Media/doc.pdf"))),
                 resources);
        CoreDataPackageController copy(target);
        QCOMPARE(copy.open(), Error());
        QCOMPARE(personNames(copy.managedObjectContext()), QStringList{"A"}); // the saved state
        // The copy keeps the identifier of its source, so the identifier alone cannot tell the two
        // packages apart.
        QCOMPARE(copy.databaseIdentifier(), c.databaseIdentifier());
    }
    QCOMPARE(c.url(), url);
}

// Here the package has already been moved by someone else while it was open, and the controller is
// just told where it is now. Compare moveToURLAndSave, which moves the files itself.
void TestPackageController::changeURLFollowsAMovedPackage()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Before"), {"A"});
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    const QUrl moved = urlIn(dir, QStringLiteral("After"));
    QVERIFY(QDir().rename(url.toLocalFile(), moved.toLocalFile()));
    // Must come before the save: the controller still holds the old place, and nothing lies there
    // any more.
    QCOMPARE(c.changeURLTo(moved), Error());
    c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("B"));
    QCOMPARE(c.save(), Error());
    // The save must not bring anything back to life at the old path.
    QVERIFY(!QFileInfo::exists(url.toLocalFile()));
    c.close();
    CoreDataPackageController check(moved);
    QCOMPARE(check.open(), Error());
    QCOMPARE(personNames(check.managedObjectContext()), (QStringList{"A", "B"}));
}

// In read-only mode the tree can still be changed in memory, but a save is refused and leaves the
// file alone. The refused change is not lost: once the mode is switched off, the next save writes
// it. Each real switch of the mode sends one notification.
void TestPackageController::readOnlyMode()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("RO"), {"A"});
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    int changes = 0;
    NotificationCenter::defaultCenter().addObserver(this, CoreDataPackageControllerDidChangeReadOnlyState, &c,
                                                    [&](const Notification &) { ++changes; });
    QCOMPARE(c.setIsInReadOnlyMode(true), Error());
    QVERIFY(c.isInReadOnlyMode());
    QCOMPARE(changes, 1);
    const QByteArray before = fileBytes(c.databasePath());
    c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("B"));
    QCOMPARE(c.save().code(), int(StoreSchema::ReadOnlyError));
    QCOMPARE(fileBytes(c.databasePath()), before);
    QCOMPARE(c.setIsInReadOnlyMode(false), Error());
    QCOMPARE(changes, 2);
    QCOMPARE(c.save(), Error());
    NotificationCenter::defaultCenter().removeObserver(this);
    c.close();
    CoreDataPackageController check(url);
    QCOMPARE(check.open(), Error());
    QCOMPARE(personNames(check.managedObjectContext()), (QStringList{"A", "B"}));
}

// A normal open runs maintenance functions, which give a unique ID to persons that have none; an
// open that skips them leaves the data as it is.
void TestPackageController::maintenanceGivesMissingUniqueIDs()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Ids"), {"A", "B"});
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(url.toLocalFile()).filePath(PackageFormat::DatabaseFileName).toUtf8().constData(), &db);
    // The IDs are taken away directly in the database, with no controller open on the package.
    sqlite3_exec(db, "UPDATE Person SET uniqueID = NULL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        // This controller comes first and saves nothing, so the IDs are still missing when the
        // normal open below gets its turn.
        CoreDataPackageController skipping(url);
        QCOMPARE(skipping.openSkippingMaintanenceFunctions(true), Error());
        QVERIFY(skipping.managedObjectContext()->anyPersonInContext()->uniqueID().isEmpty());
    }
    CoreDataPackageController c(url);
    QCOMPARE(c.open(), Error());
    QSet<QString> ids;
    for (BaseObject *p : c.managedObjectContext()->allPersonsInContext())
        ids.insert(p->uniqueID());
    // Two entries for two persons mean that the IDs differ; a shared ID would leave just one entry
    // in the set.
    QCOMPARE(ids.size(), 2);
    QVERIFY(!ids.contains(QString()));
    // The new IDs are changes in memory at this point and reach the file with the next save.
    QVERIFY(c.managedObjectContext()->hasChanges());
}

// Each row names a kind of damage, which badPackagesGiveErrors carries out on a good package, and
// the error code that open() must then give. A new name needs its own branch there, because any
// unknown name falls through to the foreign-database case.
void TestPackageController::badPackagesGiveErrors_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("code");
    QTest::newRow("no metadata") << "metadata" << int(StoreSchema::MetadataMissingError);
    QTest::newRow("damaged metadata") << "badmetadata" << int(StoreSchema::MetadataDamagedError);
    QTest::newRow("no database") << "database" << int(StoreSchema::PackageMissingError);
    QTest::newRow("damaged database") << "garbage" << int(StoreSchema::DamagedDatabaseError);
    QTest::newRow("foreign sqlite") << "foreign" << int(StoreSchema::NotOurDatabaseError);
    // Never opened for reading: a pipe would block for ever.
    QTest::newRow("metadata is a named pipe") << "fifo" << int(StoreSchema::MetadataMissingError);
    QTest::newRow("metadata too large") << "hugemetadata" << int(StoreSchema::MetadataDamagedError);
}

// For each kind of damage, open() must fail with the expected code and a text for the user, leave
// the controller closed and leave the database as it was found. The static validity check has to
// agree with open() that the package is not good.
void TestPackageController::badPackagesGiveErrors()
{
    QFETCH(QString, damage);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Bad"), {"A"});
    const QDir package(url.toLocalFile());
    if (damage == QLatin1String("metadata")) {
        QFile::remove(package.filePath(PackageFormat::MetadataFileName));
    } else if (damage == QLatin1String("badmetadata")) {
        QFile f(package.filePath(PackageFormat::MetadataFileName));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("{ not json");
    } else if (damage == QLatin1String("fifo")) {
        const QString metadata = package.filePath(PackageFormat::MetadataFileName);
        QFile::remove(metadata);
        // Opening a pipe for reading waits until somebody writes to it, so this row would hang if
        // the file type were not looked at first.
        QCOMPARE(mkfifo(QFile::encodeName(metadata).constData(), 0600), 0);
    } else if (damage == QLatin1String("hugemetadata")) {
        QFile f(package.filePath(PackageFormat::MetadataFileName));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // This is well-formed JSON, so size is the one thing wrong with it: 14 bytes before the
        // x's and 2 after them make the file 16 bytes longer than the maximum.
        f.write("{\"treeName\": \"" + QByteArray(PackageFormat::MaximumMetadataFileSize, 'x') + "\"}");
    } else if (damage == QLatin1String("database")) {
        QFile::remove(package.filePath(PackageFormat::DatabaseFileName));
    } else if (damage == QLatin1String("garbage")) {
        QFile f(package.filePath(PackageFormat::DatabaseFileName));
        // Opened without truncating: the start of the file, SQLite's header included, is written
        // over in place.
        f.open(QIODevice::ReadWrite);
        f.seek(0);
        f.write(QByteArray(8192, '\x13'));
    } else {
        // The file is removed first so that SQLite starts a new one. The result is a sound
        // database, but with a table that has nothing to do with a family tree.
        QFile::remove(package.filePath(PackageFormat::DatabaseFileName));
        sqlite3 *db = nullptr; // a plain SQLite file of someone else
        sqlite3_open(package.filePath(PackageFormat::DatabaseFileName).toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE x(y);", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Read after the damage was done, since what counts is that open() changes nothing. In the row
    // without a database both reads are empty, so open() must not have put a filled file there.
    const QByteArray before = fileBytes(package.filePath(PackageFormat::DatabaseFileName));
    CoreDataPackageController c(url);
    const Error e = c.open();
    QCOMPARE(e.domain(), StoreSchema::ErrorDomain);
    QCOMPARE(e.code(), code);
    QVERIFY(!e.localizedDescription().isEmpty());
    QVERIFY(!c.isCurrentlyOpen());
    QVERIFY(!CoreDataPackageController::isValidCoreDataPackageAtURL(url));
    QCOMPARE(fileBytes(package.filePath(PackageFormat::DatabaseFileName)), before);
    // A controller that failed to open refuses to save with an error of its own.
    QCOMPARE(c.save().code(), int(StoreSchema::NotOpenError));
}

// A package in a folder that cannot be written must still open, in read-only mode, and a save must
// be refused. The work runs through runUnprivileged, as root would be able to write in spite of
// the permissions.
void TestPackageController::readOnlyFolderKeepsState()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Locked"), {"A"});
    const QString path = url.toLocalFile();
    // The unprivileged check must be able to reach the folder.
    for (QDir d(dir.path()); !d.isRoot(); d.cdUp())
        QFile::setPermissions(d.path(), QFileInfo(d.path()).permissions() | QFileDevice::ExeOther);
    // Both the database file and its folder lose their write rights; without the right to write in
    // the folder, SQLite could not create a journal there either.
    QFile::setPermissions(QDir(path).filePath(PackageFormat::DatabaseFileName),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray before = fileBytes(QDir(path).filePath(PackageFormat::DatabaseFileName));
    // The check may run in a forked child, from which QCOMPARE could not report to this test. It
    // answers with a number instead: 10 when opening failed, 11 when the mode was not read-only,
    // 12 when the save gave another result than ReadOnlyError, 0 when all went well.
    const int result = runUnprivileged([&] {
        CoreDataPackageController c(url);
        if (Error e = c.open()) {
            qWarning() << e << e.userInfo();
            return 10;
        }
        if (!c.isInReadOnlyMode())
            return 11;
        c.managedObjectContext()->createNewPerson();
        const Error e = c.save();
        if (e.code() != StoreSchema::ReadOnlyError)
            return 12;
        return 0;
    });
    // The rights come back before the comparisons, since a failing QCOMPARE returns at once and
    // the temporary folder could then not be cleaned up.
    QFile::setPermissions(path, QFileDevice::Permissions(0x7700));
    QCOMPARE(result, 0);
    QCOMPARE(fileBytes(QDir(path).filePath(PackageFormat::DatabaseFileName)), before);
}

// A save first commits the database and then writes the metadata summary. When just the second
// part fails, the error has to say that the data was saved, the context must count as unchanged,
// and the summary must stay due for the next save.
void TestPackageController::unwritableMetadataAfterCommitIsReportedAndRetried()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Summary"), {"A"});
    const QString metadata = QDir(url.toLocalFile()).filePath(PackageFormat::MetadataFileName);
    {
        CoreDataPackageController c(url);
        QVERIFY(!c.open());
        c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("B"));
        // A folder in the file's place cannot be written over, whoever runs the test.
        const QByteArray previous = fileBytes(metadata);
        // The old contents were read just before, as they are needed again below. With a folder of
        // the same name in its place, the summary cannot be written.
        QVERIFY(QFile::remove(metadata));
        QVERIFY(QDir().mkdir(metadata));
        const Error e = c.save();
        QCOMPARE(e.domain(), StoreSchema::ErrorDomain);
        QCOMPARE(e.code(), int(StoreSchema::MetadataNotUpdatedError));
        QVERIFY(e.localizedDescription().contains(QStringLiteral("was saved")));
        QVERIFY(!c.managedObjectContext()->hasChanges()); // the data went in

        // The next save writes the summary, although no data changed.
        QVERIFY(QDir(metadata).removeRecursively());
        // The old summary still counts one person. The save that follows has no changed data to
        // write, so the count can become 2 only if the controller remembered that the summary was
        // out of date.
        QFile restored(metadata);
        QVERIFY(restored.open(QIODevice::WriteOnly));
        restored.write(previous);
        restored.close();
        QVERIFY(!c.save());
        QCOMPARE(CoreDataPackageController::metadataForPackageAtURL(url)
                     .value(PackageFormat::MetadataNumberOfPersons)
                     .toInt(),
                 2);
    }
    CoreDataPackageController reopened(url);
    QVERIFY(!reopened.open());
    QCOMPARE(personNames(reopened.managedObjectContext()), (QStringList{"A", "B"}));
}

// Shows the whole course of a vacuum: it is refused while the package is open, needed after a mass
// deletion, makes the package smaller, and is no longer needed afterwards.
void TestPackageController::vacuum()
{
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Vac"), {});
    {
        CoreDataPackageController c(url);
        QCOMPARE(c.open(), Error());
        // The change log of these changes would fill the pages they free.
        DatabaseChangesController::Suspension noLog(c.databaseChangesController());
        // The person rows have to reach the file before they are deleted, hence a save on each
        // side of the deletion. Adding and deleting within one save would leave no freed pages
        // behind.
        for (int i = 0; i < 4000; ++i)
            c.managedObjectContext()->createNewPerson()->setFirstName(QString(100, QLatin1Char('v')));
        QCOMPARE(c.save(), Error());
        for (BaseObject *p : c.managedObjectContext()->allPersonsInContext())
            c.managedObjectContext()->deleteObject(p);
        QCOMPARE(c.save(), Error());
        // The controller of this block still has the package open, so the vacuum must be refused.
        QCOMPARE(CoreDataPackageController::performVacuumOnClosedDatabaseAtPackageURL(url).code(),
                 int(StoreSchema::DatabaseInUseError));
    }
    // The block above has ended and its controller is gone. SQLite keeps the freed pages inside
    // the file, so the size is still that of the full tree here.
    QVERIFY(CoreDataPackageController::needsVacuumForDatabaseAtPackageURL(url));
    const qint64 before = CoreDataPackageController::byteSizeOfPackageAtURL(url);
    QCOMPARE(CoreDataPackageController::performVacuumOnClosedDatabaseAtPackageURL(url), Error());
    QVERIFY(!CoreDataPackageController::needsVacuumForDatabaseAtPackageURL(url));
    QVERIFY(CoreDataPackageController::byteSizeOfPackageAtURL(url) < before);
    CoreDataPackageController check(url);
    QCOMPARE(check.open(), Error());
}

void TestPackageController::crashInMidSaveLosesOnlyUnsavedChanges_data()
{
    QTest::addColumn<bool>("madeByTheCrashingProcess");
    QTest::newRow("package opened again") << false;
    // The store that made the package (unsynced, for its first fill) journals later saves.
    QTest::newRow("package made by the same process") << true;
}

// Kills a process in the middle of a save and opens the package it leaves behind. The child has to
// be a process of its own, because no destructor or other cleanup may run. The states saved before
// must be there, and of the 5000 new persons nothing.
void TestPackageController::crashInMidSaveLosesOnlyUnsavedChanges()
{
    QFETCH(bool, madeByTheCrashingProcess);
    QTemporaryDir dir;
    // In one case the package is made here and closed; in the other nothing exists yet, and the
    // child makes and fills it before its fatal save.
    const QUrl url = madeByTheCrashingProcess ? urlIn(dir, QStringLiteral("Crash"))
                                              : makePackage(dir, QStringLiteral("Crash"), {"Saved1", "Saved2"});
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // Starts this same program again; main sees the first argument and goes to crashChild instead
    // of running the tests.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--crash-child"), url.toLocalFile()});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, so it is collected until the word is complete. The loop also
    // ends when the child exits early, for example with code 2 because the package did not open,
    // and the check after it then fails instead of waiting on.
    while (!out.contains("MIDSAVE") && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("MIDSAVE"), out.constData());
    // The rollback journal on disk shows that the child really is inside a transaction. Without
    // this check the test could pass although nothing was interrupted.
    QVERIFY(QFileInfo::exists(QDir(url.toLocalFile()).filePath(PackageFormat::DatabaseFileName + QStringLiteral("-journal"))));
    // On Unix this sends a signal that cannot be caught, so the child gets no chance to roll back
    // or to remove its journal.
    child.kill();
    QVERIFY(child.waitForFinished());

    CoreDataPackageController c(url);
    // SQLite finds the journal left behind and rolls the unfinished transaction back, which
    // restores the two saved persons.
    QCOMPARE(c.open(), Error());
    QCOMPARE(personNames(c.managedObjectContext()), (QStringList{"Saved1", "Saved2"}));
    // The tree still saves normally afterwards.
    c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Later"));
    QCOMPARE(c.save(), Error());
}

// Until the first save by the user, a lost package would cost nothing, and the store says so
// through holdsNoUserData. The test follows that flag: true after making the package, false after
// the first save, and false again for a package that is opened anew.
void TestPackageController::onlyTheFirstFillOfANewPackageIsUnsynced()
{
    QTemporaryDir dir;
    const QUrl url = urlIn(dir, QStringLiteral("Fill"));
    {
        CoreDataPackageController c(url);
        QCOMPARE(c.open(), Error());
        // Nothing of the user's is saved yet: the first fill need not wait for the disk.
        QVERIFY(c.store()->holdsNoUserData());
        c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("First"));
        QCOMPARE(c.save(), Error());
        // From now on there is something to lose: every save is synced.
        QVERIFY(!c.store()->holdsNoUserData());
        // The metadata of the unsynced saves is in place all the same, and nothing beside it.
        const auto persons = [&] {
            return CoreDataPackageController::metadataForPackageAtURL(url)
                .value(PackageFormat::MetadataNumberOfPersons)
                .toInt();
        };
        // Reads the summary from disk while the package is open, so it shows what the save wrote
        // and not what the controller holds in memory.
        QCOMPARE(persons(), 1);
        c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Second"));
        QCOMPARE(c.save(), Error());
        QVERIFY(!c.store()->holdsNoUserData());
        QCOMPARE(persons(), 2);
        // No journal or temporary file may remain beside the two files. QDir sorts by name, so the
        // expected list has to be in that order; the media folder does not show up because only
        // files are asked for.
        QCOMPARE(QDir(url.toLocalFile()).entryList(QDir::Files),
                 (QStringList{PackageFormat::DatabaseFileName, PackageFormat::MetadataFileName}));
    }
    CoreDataPackageController again(url);
    QCOMPARE(again.open(), Error());
    QVERIFY(!again.store()->holdsNoUserData());
    QStringList names = personNames(again.managedObjectContext());
    names.sort();
    QCOMPARE(names, (QStringList{"First", "Second"}));
}


// A package written at the sixth version (before stored books kept author and date, story
// sections what they are about, places their geographic-names ID, stories their dates and the
// research assistant its marks) goes through the program's conversion: every object of the
// sample tree comes out as it went in, and the new fields take values that are kept.
void TestPackageController::sixthVersionPackageConvertsWithItsData()
{
    // There is no stored package of the old version: the test makes a current one, dumps its
    // contents, turns its schema back with SQL, converts it and compares the dumps.
    QTemporaryDir dir;
    const QUrl url = urlIn(dir, QStringLiteral("Sixth"));
    QStringList before;
    {
        CoreDataPackageController c(url);
        QCOMPARE(c.open(), Error());
        QVERIFY(SampleTreeFixture::importSampleTree(c.managedObjectContext()));
        QCOMPARE(c.save(), Error());
        // Dumped after the save and before the SQL below touches the file; this is the state the
        // converted package has to match.
        before = ModelDump::dump(c.managedObjectContext());
        c.close();
    }
    // Two empty dumps would be equal as well, so this makes sure there is something to compare.
    QVERIFY(before.size() > 100);
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(url.toLocalFile() + QLatin1Char('/') + PackageFormat::DatabaseFileName)
                              .constData(),
                          &db),
             SQLITE_OK);
    // The order matters in two places: the Z_REL rows go before the Z_RELKEY row that their
    // subquery looks up, and the version number is set last, when the tables have their old form.
    // A later change of the schema may need further statements here to get back to version six.
    for (const char *sql :
         {"ALTER TABLE SavedBook DROP COLUMN author", "ALTER TABLE SavedBook DROP COLUMN date",
          "ALTER TABLE SavedBook RENAME COLUMN bookData TO bookContentsData",
          "DELETE FROM Z_REL WHERE rel IN (SELECT id FROM Z_RELKEY WHERE name = 'storySections')",
          "DELETE FROM Z_RELKEY WHERE name = 'storySections'", "ALTER TABLE Place DROP COLUMN geoNameID",
          "ALTER TABLE PlaceDetail DROP COLUMN geoNameID", "ALTER TABLE Story DROP COLUMN fromDate",
          "ALTER TABLE Story DROP COLUMN toDate", "ALTER TABLE Story DROP COLUMN cached_fromDateAsDate",
          "ALTER TABLE Story DROP COLUMN cached_toDateAsDate", "ALTER TABLE AssociateRelation DROP COLUMN date",
          "DROP TABLE ResearchAssistantMark", "PRAGMA user_version = 6"})
        QVERIFY2(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    sqlite3_close(db);
    // Answers the version to convert from, here 6; a database that needs no conversion gives -1,
    // as the converted package does below.
    QCOMPARE(DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(url.toLocalFile()), 6);

    // The step the program installs when it starts.
    DatabaseConverter::setMigrationStep([](const QString &file, int, std::function<void(double)> progress) {
        // The version handed to the step is not used: migrateDatabaseFile gets the file and the
        // progress function alone. The step stays installed for the rest of the process.
        return StoreSchema::migrateDatabaseFile(file, progress);
    });
    const QString converted = dir.filePath(QStringLiteral("Converted.alrpkg"));
    QCOMPARE(DatabaseConverter::convertSynchronously(url.toLocalFile(), 6, converted, {}), Error());
    QCOMPARE(DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(converted), -1);
    // Kept as text outside the block, because the object it belongs to goes away with its
    // controller.
    QString placeID;
    {
        CoreDataPackageController c(QUrl::fromLocalFile(converted));
        QCOMPARE(c.open(), Error());
        ManagedObjectContext *ctx = c.managedObjectContext();
        // The SQL above removed the dropped columns with their contents, so a value from one of
        // them that shows in the dump could not come back and would break this comparison.
        QCOMPARE(ModelDump::dump(ctx), before);
        BaseObject *place = ctx->anyObjectOfEntity(QStringLiteral("Place"));
        QVERIFY(place);
        placeID = place->uniqueID();
        // Writing to fields that the old schema did not have shows that the conversion added their
        // columns and not just a new version number.
        place->setValue(QStringLiteral("geoNameID"), QStringLiteral("3871336"));
        BaseObject *story = ctx->insertNewObject(QStringLiteral("Story"));
        story->setValue(QStringLiteral("title"), QStringLiteral("After the conversion"));
        story->setValue(QStringLiteral("toDate"), QStringLiteral("1901"));
        QCOMPARE(c.save(), Error());
    }
    CoreDataPackageController reopened(QUrl::fromLocalFile(converted));
    QCOMPARE(reopened.open(), Error());
    ManagedObjectContext *ctx = reopened.managedObjectContext();
    QCOMPARE(ctx->objectForUniqueID(placeID, QStringLiteral("Place"))->value(QStringLiteral("geoNameID")).toString(),
             QStringLiteral("3871336"));
    // Collected in a list rather than stopping at the first match, so that a story stored twice
    // would be noticed too.
    QStringList toDates;
    for (BaseObject *story : ctx->allObjectsOfEntity(QStringLiteral("Story")))
        if (story->value(QStringLiteral("title")).toString() == QLatin1String("After the conversion"))
            toDates << story->value(QStringLiteral("toDate")).toString();
    QCOMPARE(toDates, QStringList{QStringLiteral("1901")});
}

void TestPackageController::closingAtTheProcessEndLeavesEverythingSaved()
{
    // A process about to end closes its package without taking the tree down object by
    // object: the store is closed all the same, with everything saved.
    QTemporaryDir dir;
    const QUrl url = makePackage(dir, QStringLiteral("Ending"), {QStringLiteral("Ada"), QStringLiteral("Bo")});
    QVERIFY(!url.isEmpty());
    {
        CoreDataPackageController c(url);
        QCOMPARE(c.open(), Error());
        c.managedObjectContext()->createNewPerson()->setFirstName(QStringLiteral("Cy"));
        QCOMPARE(c.save(), Error());
        // The flag is static and applies to every context in the process. It is switched on just
        // around close() and off again at once, so that later controllers take down their objects
        // as usual.
        ManagedObjectContext::setObjectsLeftToProcessEnd(true);
        c.close();
        ManagedObjectContext::setObjectsLeftToProcessEnd(false);
        QVERIFY(!c.isCurrentlyOpen());
        // A journal left behind would mean that the database was not closed properly.
        QVERIFY(!QFileInfo::exists(c.databasePath() + QStringLiteral("-journal")));
    }
    CoreDataPackageController again(url);
    QCOMPARE(again.open(), Error());
    QStringList names;
    for (BaseObject *p : again.managedObjectContext()->allPersonsInContext())
        names << static_cast<Person *>(p)->firstName();
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")}));
}

int main(int argc, char *argv[])
{
    // Comes before anything of the test run is set up. The child needs no windows, so a
    // QCoreApplication is enough, and it returns without running any test.
    if (argc >= 3 && qstrcmp(argv[1], "--crash-child") == 0) {
        QCoreApplication app(argc, argv);
        return crashChild(QString::fromLocal8Bit(argv[2]));
    }
    // Called before the application object and any controller exist. The crash child does not call
    // it, but inherits the environment of the test process that starts it.
    TestSupport::isolateEnvironment();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Arborlore"));
    QApplication::setApplicationName(QStringLiteral("Arborlore"));
    TestPackageController tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_packagecontroller.moc"
