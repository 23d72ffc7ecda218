#include "support/TestSupport.h"

#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "core/store/PackageFormat.h"
#include "core/store/SqliteStore.h"
#include "core/store/StoreSchema.h"

#include <QApplication>
#include <QTemporaryDir>

// What an import into a database package leaves on disk while it runs: the saves it makes
// along the way, and what it says when it cannot finish.
class TestGedcomImportSaves : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periodicSaveFailureEndsTheImport();
    void partialImportIsMarkedUntilTheImportIsSaved();
    void controlCharactersNeverReachTheDatabase();
};

namespace {

// A file of `persons` individuals, enough of them for the importer to save along the way.
QByteArray manyPersons(int persons)
{
    QByteArray out = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
    out.reserve(persons * 40);
    for (int i = 0; i < persons; ++i)
        out += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME P" + QByteArray::number(i)
               + " /X/\n";
    return out + "0 TRLR\n";
}

bool metadataSaysImportInProgress(const QUrl &url)
{
    return CoreDataPackageController::isImportInProgressForPackageAtURL(url);
}

} // namespace

void TestGedcomImportSaves::periodicSaveFailureEndsTheImport()
{
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Full.alrpkg"))));
    QVERIFY(!package.open());
    package.store()->setMaximumPageCountForTesting(0); // the disk is full
    GedcomImporter importer(package.managedObjectContext());
    importer.setSaveWhileImporting(true);
    const Error e = importer.importData(manyPersons(30000));
    QCOMPARE(e.domain(), StoreSchema::ErrorDomain);
    QCOMPARE(e.code(), int(StoreSchema::DiskFullError));
}

void TestGedcomImportSaves::partialImportIsMarkedUntilTheImportIsSaved()
{
    QTemporaryDir dir;
    const QUrl url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Big.alrpkg")));
    CoreDataPackageController package(url);
    QVERIFY(!package.open());
    QVERIFY(!metadataSaysImportInProgress(url));
    // Seen from outside while the importer saves its first part.
    int markedDuringSave = -1;
    SqliteStore::setRowWrittenHookForTesting([&](int rows) {
        if (rows == 1 && markedDuringSave < 0)
            markedDuringSave = metadataSaysImportInProgress(url);
    });
    GedcomImporter importer(package.managedObjectContext());
    importer.setSaveWhileImporting(true);
    const Error e = importer.importData(manyPersons(30000));
    SqliteStore::setRowWrittenHookForTesting({});
    QVERIFY2(!e, qPrintable(e.localizedDescription()));
    QCOMPARE(markedDuringSave, 1);
    // Finished: the mark goes with the save that holds the whole import.
    QVERIFY(!package.isImportInProgress());
    QVERIFY(metadataSaysImportInProgress(url));
    QVERIFY(!package.save());
    QVERIFY(!metadataSaysImportInProgress(url));
}

void TestGedcomImportSaves::controlCharactersNeverReachTheDatabase()
{
    ManagedObjectContext context;
    GedcomImporter importer(&context);
    static const char raw[] = "0 HEAD\n1 CHAR UTF-8\n0 @I\0001@ INDI\n1 NAME An\000na /B\001/\n0 TRLR\n";
    const QByteArray file(raw, sizeof raw - 1);
    QVERIFY(!importer.importData(file));
    const ObjectList persons = context.allPersonsInContext();
    QCOMPARE(persons.size(), size_t(1));
    auto *person = static_cast<Person *>(persons.front());
    QCOMPARE(person->firstName(), QStringLiteral("Anna"));
    QCOMPARE(person->lastName(), QStringLiteral("B"));
    QCOMPARE(importer.issues().count(GedcomIssue::Kind::ControlCharacters), qsizetype(2));
}

ALR_TEST_MAIN(TestGedcomImportSaves)
#include "tst_gedcomimportsaves.moc"
