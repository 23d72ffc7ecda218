/*
 * Builds a real package on disk with a small tree, then checks exporting some of its persons to a
 * new package and removing persons from the open one. The fixture pairs each used object with an
 * unused one, so the export can be tested for what it leaves out as well as for what it takes
 * along. Text dumps of the whole context, taken before and after, show that an export leaves the
 * source tree unchanged and that one undo fully reverses a removal. The last cases cover refusal
 * in a read-only database, reported through the delegate, and the choice of an unused file name.
 * Each test that uses the fixture must check its context before touching the persons.
 */
#include "core/maintenance/SliceController.h"

#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/ModelSchema.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"

#include "support/ModelDump.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

using ModelDump::dump;

// Returns one text per object, sorted so that the store's order does not matter. Duplicates stay
// in the list, so an object exported twice would show up in a comparison.
QStringList names(ManagedObjectContext *context, const QString &entity, const QString &key)
{
    QStringList out;
    for (BaseObject *o : context->allObjectsOfEntity(entity))
        out << o->value(key).toString();
    out.sort();
    return out;
}

// Anna and Bert (chosen) with their child Carl (not chosen); Dora (chosen) married to Emil (not
// chosen). Anna's birth is at Bern with a citation of the church book kept at the archive; an
// unused place, source and label; a group of Anna and Carl; a picture of Anna.
struct SliceTree
{
    // Declared before the package because members are destroyed in reverse order: the package goes
    // first, while its folder still exists.
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    // Borrowed from the package and valid as long as that lives. It stays null when opening fails,
    // and then the person pointers below are left unset.
    ManagedObjectContext *context = nullptr;
    Person *anna, *bert, *carl, *dora, *emil;
    SliceTree()
    {
        package = std::make_unique<CoreDataPackageController>(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg"))));
        // An Error converts to true when something went wrong. A constructor run by a test cannot
        // report a failure through QVERIFY, so it stops here and the null context tells the test.
        if (package->open())
            return;
        context = package->managedObjectContext();
        ConclusionType::addOrUpdateStandardConclusionTypes(context, false);
        auto person = [this](const char *name, int gender) {
            Person *p = context->createNewPerson();
            p->setFirstName(QString::fromLatin1(name));
            p->setGender(gender);
            return p;
        };
        anna = person("Anna", Person::Female);
        bert = person("Bert", Person::Male);
        carl = person("Carl", Person::Male);
        dora = person("Dora", Person::Female);
        emil = person("Emil", Person::Male);
        Family *family = context->createNewFamilyWithMan(bert, anna);
        family->addChildToFamily(carl);
        // With Dora chosen and Emil not, this family has a single chosen member, and the export is
        // expected to drop it.
        context->createNewFamilyWithMan(emil, dora);
        PersonEvent *birth = anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        birth->setDate(QStringLiteral("1 JAN 1900"));
        BaseObject *bern = context->createNewPlace();
        bern->setValue(QStringLiteral("placeName"), QStringLiteral("Bern"));
        birth->setToOne(QStringLiteral("assignedPlace"), bern);
        // Nothing refers to this place. An export has to leave it out, while a removal has to
        // leave it where it is.
        context->createNewPlace()->setValue(QStringLiteral("placeName"), QStringLiteral("Unused Place"));
        BaseObject *archive = context->createNewSourceRepository();
        archive->setValue(QStringLiteral("name"), QStringLiteral("Archive"));
        BaseObject *book = context->createNewSourceAndAssignDefaultTemplate(false);
        book->setValue(QStringLiteral("title"), QStringLiteral("Church Book"));
        book->setToOne(QStringLiteral("repository"), archive);
        context->createNewSourceAndAssignDefaultTemplate(false)->setValue(QStringLiteral("title"), QStringLiteral("Unused Source"));
        // The citation joins the book to the birth. The export must follow the whole chain from
        // Anna to her birth, the citation, the book and the archive.
        BaseObject *citation = context->insertNewObject(QStringLiteral("SourceRelation"));
        citation->setToOne(QStringLiteral("source"), book);
        citation->setToOne(QStringLiteral("sourceContainer"), birth);
        BaseObject *note = context->insertNewObject(QStringLiteral("Note"));
        note->setValue(QStringLiteral("text"), QStringLiteral("Anna's note"));
        note->setToOne(QStringLiteral("noteContainer"), anna);
        BaseObject *label = context->insertNewObject(QStringLiteral("Label"));
        label->setValue(QStringLiteral("name"), QStringLiteral("Used Label"));
        anna->assignLabel(label);
        context->insertNewObject(QStringLiteral("Label"))->setValue(QStringLiteral("name"), QStringLiteral("Unused Label"));
        BaseObject *group = context->insertNewObject(QStringLiteral("PersonGroup"));
        group->setValue(QStringLiteral("name"), QStringLiteral("Anna and Carl"));
        group->addToMany(QStringLiteral("persons"), anna);
        group->addToMany(QStringLiteral("persons"), carl);
        // Without Carl this group would be empty, so it must not appear in the export, whereas the
        // group above shrinks to Anna.
        BaseObject *carlsGroup = context->insertNewObject(QStringLiteral("PersonGroup"));
        carlsGroup->setValue(QStringLiteral("name"), QStringLiteral("Carl alone"));
        carlsGroup->addToMany(QStringLiteral("persons"), carl);
        // One end of this relation is not chosen, so the export is expected to contain no
        // AssociateRelation.
        BaseObject *friendship = context->insertNewObject(QStringLiteral("AssociateRelation"));
        friendship->setToOne(QStringLiteral("person"), anna);
        friendship->setToOne(QStringLiteral("associatePerson"), carl);
        // A picture of Anna, its file in the media folder.
        QDir().mkpath(package->mediaFolderPath());
        // The file has to exist on disk, not just its record, because the export test looks for
        // the copied file in the new package.
        QFile file(QDir(package->mediaFolderPath()).filePath(QStringLiteral("anna.png")));
        file.open(QIODevice::WriteOnly);
        file.write(TestSupport::encodedPlainImage(QSize(8, 8), "PNG"));
        file.close();
        BaseObject *picture = context->insertNewObject(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), QStringLiteral("anna.png"));
        BaseObject *link = context->insertNewObject(QStringLiteral("MediaRelation"));
        link->setToOne(QStringLiteral("baseMedia"), picture);
        link->setToOne(QStringLiteral("mediaContainer"), anna);
        // This picture is linked to nobody and has no file; the export must come out with one
        // medium, not two.
        context->insertNewObject(QStringLiteral("MediaPicture"))->setValue(QStringLiteral("title"), QStringLiteral("Unused"));
        // The order matters: the pending edits are processed into the current undo group, the
        // group is closed, and then the history is cleared. Tests thus start with an empty stack,
        // and an undo cannot reach back into the setup.
        context->processPendingChanges();
        context->closeUndoGroup();
        context->undoStack()->clear();
    }
};

} // namespace

// Each slot builds its own tree in its own temporary folder, so the cases do not depend on each
// other.
class TestSliceController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exportHoldsExactlyTheSubtree();
    void exportRefusesAnExistingPath();
    void removalIsOneUndoStep();
    void readOnlyDatabaseRefusesRemoval();
    void subtreeNamesAreFree();
};

void TestSliceController::exportHoldsExactlyTheSubtree()
{
    SliceTree tree;
    QVERIFY(tree.context);
    const QString path = tree.dir.filePath(QStringLiteral("Subtree.alrpkg"));
    // The dump is text, so it can be compared after the export without keeping any object alive.
    const QStringList before = dump(tree.context);
    QList<float> levels;
    // A default-constructed Error means success. The callback collects the progress values for the
    // check that follows.
    QCOMPARE(SliceController::exportPersonsToPackageAtPath(tree.context, {tree.anna, tree.bert, tree.dora}, path,
                                                           [&](float level) { levels << level; }),
             Error());
    // The last reported level must be exactly 1, which also requires the callback to have been
    // called at least once.
    QCOMPARE(levels.back(), 1.0f);
    // The open tree is untouched.
    QCOMPARE(dump(tree.context), before);

    // The result is opened again from disk, so the checks below see what was written and not what
    // was held in memory.
    CoreDataPackageController exported{QUrl::fromLocalFile(path)};
    QCOMPARE(exported.open(), Error());
    ManagedObjectContext *out = exported.managedObjectContext();
    // The expected names are in alphabetical order because names() sorts.
    QCOMPARE(names(out, QStringLiteral("Person"), QStringLiteral("firstName")),
             (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert"), QStringLiteral("Dora")}));
    // Only the family with two chosen members, without the child who was not chosen.
    const ObjectList families = out->allObjectsOfEntity(QStringLiteral("Family"));
    // Anna and Bert were both chosen. Of the other couple just Dora was, so one family remains.
    QCOMPARE(int(families.size()), 1);
    auto *family = static_cast<Family *>(families.front());
    QCOMPARE(family->man()->firstName(), QStringLiteral("Bert"));
    QCOMPARE(family->woman()->firstName(), QStringLiteral("Anna"));
    QVERIFY(family->children().empty());
    QCOMPARE(names(out, QStringLiteral("Place"), QStringLiteral("placeName")), QStringList{QStringLiteral("Bern")});
    QCOMPARE(names(out, QStringLiteral("Source"), QStringLiteral("title")), QStringList{QStringLiteral("Church Book")});
    QCOMPARE(names(out, QStringLiteral("SourceRepository"), QStringLiteral("name")), QStringList{QStringLiteral("Archive")});
    QCOMPARE(out->countForEntity(QStringLiteral("SourceRelation")), 1);
    QCOMPARE(names(out, QStringLiteral("Label"), QStringLiteral("name")), QStringList{QStringLiteral("Used Label")});
    QCOMPARE(names(out, QStringLiteral("Note"), QStringLiteral("text")), QStringList{QStringLiteral("Anna's note")});
    QCOMPARE(out->countForEntity(QStringLiteral("AssociateRelation")), 0);
    // Groups are cut down to the chosen persons.
    const ObjectList groups = out->allObjectsOfEntity(QStringLiteral("PersonGroup"));
    QCOMPARE(int(groups.size()), 1);
    QCOMPARE(int(groups.front()->toMany(QStringLiteral("persons")).size()), 1);
    // The picture comes with its file.
    const ObjectList media = out->allObjectsOfEntity(QStringLiteral("BaseMedia"));
    // Asking for the base entity also finds the MediaPicture, so an unwanted medium of another
    // kind would be counted too.
    QCOMPARE(int(media.size()), 1);
    // The name is read from the exported record, so the test requires the record and the file to
    // match, not the name to stay anna.png.
    QVERIFY(QFileInfo(QDir(exported.mediaFolderPath()).filePath(media.front()->value(QStringLiteral("fileName")).toString()))
                .isFile());
    // Anna's birth keeps its date, place and citation.
    Person *anna = static_cast<Person *>(out->objectForUniqueID(tree.anna->uniqueID(), QStringLiteral("Person")));
    QVERIFY(anna);
    QCOMPARE(int(anna->events().size()), 1);
    BaseObject *birth = anna->events().front();
    QCOMPARE(birth->value(QStringLiteral("date")).toString(), QStringLiteral("1 JAN 1900"));
    QCOMPARE(birth->toOne(QStringLiteral("assignedPlace"))->value(QStringLiteral("placeName")).toString(), QStringLiteral("Bern"));
    QCOMPARE(int(birth->toMany(QStringLiteral("sourceRelations")).size()), 1);
}

void TestSliceController::exportRefusesAnExistingPath()
{
    SliceTree tree;
    QVERIFY(tree.context);
    const QString path = tree.dir.filePath(QStringLiteral("Taken.alrpkg"));
    // An empty folder at the path is enough to count as taken.
    QVERIFY(QDir().mkpath(path));
    // These two calls must return an error, which converts to true: the first for the occupied
    // path, the second for an empty choice of persons.
    QVERIFY(SliceController::exportPersonsToPackageAtPath(tree.context, {tree.anna}, path));
    QVERIFY(SliceController::exportPersonsToPackageAtPath(tree.context, {}, tree.dir.filePath(QStringLiteral("None.alrpkg"))));
    // The refused export must not leave a package behind.
    QVERIFY(!QFileInfo::exists(tree.dir.filePath(QStringLiteral("None.alrpkg"))));
}

void TestSliceController::removalIsOneUndoStep()
{
    SliceTree tree;
    QVERIFY(tree.context);
    const QStringList before = dump(tree.context);
    const int places = tree.context->countForEntity(QStringLiteral("Place"));
    // The caller opens the undo group, and everything removePersons() changes has to land inside
    // it for the count of one step below.
    tree.context->beginUndoGrouping(QStringLiteral("Remove Subtree"));
    // The return value is the number of persons removed.
    QCOMPARE(SliceController::removePersons(tree.context, {tree.dora, tree.emil, tree.carl}), 3);
    tree.context->endUndoGrouping();
    QCOMPARE(names(tree.context, QStringLiteral("Person"), QStringLiteral("firstName")),
             (QStringList{QStringLiteral("Anna"), QStringLiteral("Bert")}));
    // Dora and Emil's family was left empty; Anna and Bert's lost its child only.
    QCOMPARE(tree.context->countForEntity(QStringLiteral("Family")), 1);
    // Places and sources are shared data and survive a removal, even the unused ones: both the
    // church book and the unused source are still counted.
    QCOMPARE(tree.context->countForEntity(QStringLiteral("Place")), places);
    QCOMPARE(tree.context->countForEntity(QStringLiteral("Source")), 2);
    // The fixture cleared the stack, so this one step is the entire removal.
    QCOMPARE(tree.context->undoStack()->count(), 1);
    tree.context->undo();
    // Equal dumps mean that persons, families, groups and relations all came back as they were.
    QCOMPARE(dump(tree.context), before);
}

void TestSliceController::readOnlyDatabaseRefusesRemoval()
{
    SliceTree tree;
    QVERIFY(tree.context);
    // Both calls return an error that converts to false on success, hence the negation.
    QVERIFY(!tree.package->save());
    QVERIFY(!tree.package->setIsInReadOnlyMode(true));
    QVERIFY(tree.context->isReadOnly());
    // The refusal shows as a count of zero, and the person must still be there.
    QCOMPARE(SliceController::removePersons(tree.context, {tree.anna}), 0);
    QVERIFY(!tree.anna->isDeleted());

    // Notes each delegate call by name and in order, so the test can also tell which calls did not
    // happen.
    struct Recorder : SliceControllerDelegateProtocol
    {
        QStringList calls;
        void viewPersonGroupSelectionForSliceController(SliceController *) override { calls << QStringLiteral("choose"); }
        void sliceControllerFinishedSlicing(SliceController *) override { calls << QStringLiteral("finished"); }
        void sliceControllerCanceledSlicing(SliceController *) override { calls << QStringLiteral("canceled"); }
        void sliceControllerRequestsCloseFinishedView(SliceController *) override { calls << QStringLiteral("close"); }
    } recorder;
    // The controller is given a pointer to the recorder, which is declared first and therefore
    // outlives it.
    SliceController controller(tree.context);
    controller.setSliceControllerDelegate(&recorder);
    controller.startRemoveSubtree();
    // The whole list is compared: the removal is canceled at once, without first asking for
    // persons. No event loop runs in between, so the call has to arrive before
    // startRemoveSubtree() returns.
    QCOMPARE(recorder.calls, QStringList{QStringLiteral("canceled")});
    // An export only reads: it asks for the persons.
    controller.startExportSubtree();
    QCOMPARE(recorder.calls.last(), QStringLiteral("choose"));
}

void TestSliceController::subtreeNamesAreFree()
{
    const QUrl first = SliceController::freeSubtreeURLForTreeNamed(QStringLiteral("Family"));
    // The plain name is expected, so the target folder must not hold a "Family Subtree.alrpkg"
    // beforehand.
    QVERIFY(first.toLocalFile().endsWith(QStringLiteral("Family Subtree.alrpkg")));
    // Creating a folder under the first name makes it taken, which forces the second call to pick
    // a different one.
    QVERIFY(QDir().mkpath(first.toLocalFile()));
    const QUrl second = SliceController::freeSubtreeURLForTreeNamed(QStringLiteral("Family"));
    QVERIFY(second != first);
    QVERIFY(second.toLocalFile().endsWith(QStringLiteral(".alrpkg")));
    // Without this the name would still be taken on the next run. The second URL is just a name,
    // so there is nothing to delete for it.
    QDir(first.toLocalFile()).removeRecursively();
}

// The class with Q_OBJECT lives in this .cpp file, so the moc output must follow it here.
ALR_TEST_MAIN(TestSliceController)
#include "tst_slicecontroller.moc"
