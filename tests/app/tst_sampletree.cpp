/*
 * Copies the built-in sample tree into a temporary folder and checks the result as a package on
 * disk. One test opens the copy and looks at its record counts, tree name, pictures and the folder
 * around it. The other checks that a copy refuses a name that is taken and stays inside the folder
 * it was given. Each test works in its own QTemporaryDir, which is removed when the test returns.
 */
#include "support/TestSupport.h"

#include "core/database/SampleTree.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

// The sample tree the build makes from resources/sample/Sample Tree.ged.
class TestSampleTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt needs this explicit call when a resource is linked in from a static library, and it has
    // to run before the first test asks for the sample.
    void initTestCase() { Q_INIT_RESOURCE(arborlore_sample_tree); }
    void resourceOpensAsPackage();
    void neverReplacesAnExistingPackage();
};

void TestSampleTree::resourceOpensAsPackage()
{
    QVERIFY(SampleTree::isSampleTreeAvailable());
    QTemporaryDir dir;
    Error error;
    QVERIFY(SampleTree::copySampleTreeToFolder(dir.path(), &error));
    const QString path = dir.filePath("Sample Tree.alrpkg");
    QVERIFY(CoreDataPackageController::isValidCoreDataPackageAtURL(QUrl::fromLocalFile(path)));
    CoreDataPackageController package(QUrl::fromLocalFile(path));
    // open() gives back a value that tests true on failure, so the negation here asserts success.
    QVERIFY(!package.open());
    ManagedObjectContext *ctx = package.managedObjectContext();
    // Bounds leave room for small edits of the sample: 55 and 70 persons pass, 54 and 71 fail.
    QVERIFY(ctx->personCountInContext() >= 55 && ctx->personCountInContext() <= 70);
    QVERIFY(ctx->familyCountInContext() >= 15);
    QVERIFY(ctx->countForEntity("Source") >= 3);
    QVERIFY(ctx->countForEntity("SourceRelation") >= 10);
    QVERIFY(ctx->countForEntity("Story") >= 2);
    QVERIFY(ctx->countForEntity("ToDo") >= 3);
    QVERIFY(ctx->countForEntity("PersonGroup") >= 2);
    QVERIFY(ctx->countForEntity("Coordinate") >= 10);
    QVERIFY(ctx->countForEntity("Note") >= 5);
    QCOMPARE(ctx->familyTreeInformation()->treeName(), QStringLiteral("Sample Tree"));
    // Every picture is in the package and reads as an image.
    const ObjectList pictures = ctx->allObjectsOfEntity("MediaPicture");
    QVERIFY(pictures.size() >= 10);
    for (BaseObject *m : pictures) {
        const QString file = package.mediaFolderPath() + u'/' + m->value("fileName").toString();
        // A QImage is null both when the file is missing and when its data can't be decoded, so
        // one check covers both.
        QVERIFY2(!QImage(file).isNull(), qPrintable(file));
    }
    // Nothing was left behind beside the package.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"Sample Tree.alrpkg"});
}

void TestSampleTree::neverReplacesAnExistingPackage()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("Mine.alrpkg")));
    // The marker shows that the refused copy left the old package's content alone, not just its
    // folder name.
    QFile marker(dir.filePath("Mine.alrpkg/marker"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    Error error;
    QVERIFY(!SampleTree::copySampleTreeToFolder(dir.path(), &error, "Mine"));
    QVERIFY(error.is(SampleTree::ErrorDomain, SampleTree::TargetExists));
    QVERIFY(QFileInfo::exists(dir.filePath("Mine.alrpkg/marker")));
    // A name with separators stays one plain name inside the folder.
    QVERIFY(SampleTree::copySampleTreeToFolder(dir.path(), &error, "../../Escape"));
    // QDir sorts by name unless told otherwise, so "Escape" comes before "Mine".
    QCOMPARE(QDir(dir.path()).entryList({"*.alrpkg"}, QDir::Dirs),
             (QStringList{"Escape.alrpkg", "Mine.alrpkg"}));
}

ALR_TEST_MAIN(TestSampleTree)
#include "tst_sampletree.moc"
