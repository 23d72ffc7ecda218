// A process of the core alone (this test links the core and not its network library): an import
// and save loads neither Qt Network nor the keychain, and the core opens its network library when
// it is first asked for what that library gives.

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/CoreNetworkServices.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

// Whether a library whose file name begins so is mapped into the process.
bool isLoaded(const QByteArray &fileNameStart)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.mid(line.lastIndexOf('/') + 1).startsWith(fileNameStart))
            return true;
    return false;
}

const QByteArrayList NetworkLibraries = {"libArborloreCoreNetwork.so", "libQt6Network.so", "libQt6NetworkAuth.so",
                                         "libqt6keychain.so", "libgssapi_krb5.so", "libproxy.so"};

} // namespace

class TestCoreNetworkLibrary : public QObject
{
    Q_OBJECT

private slots:
    void importAndSaveLoadNoNetworkLibrary()
    {
        if (TestSupport::runsUnderAddressSanitizer())
            QSKIP("A sanitizer build links every library it names, used or not");
        QTemporaryDir temp;
        const QString gedcom = temp.filePath(QStringLiteral("tree.ged"));
        QFile file(gedcom);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John /Smith/\n1 BIRT\n2 DATE 1 JAN 1900\n"
                   "2 PLAC Boston\n1 FAMS @F1@\n0 @I2@ INDI\n1 NAME Mary /Jones/\n1 FAMS @F1@\n"
                   "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n");
        file.close();

        CoreDataPackageController package(QUrl::fromLocalFile(temp.filePath(QStringLiteral("A.alrpkg"))));
        QVERIFY(!package.open());
        GedcomImporter importer(package.managedObjectContext());
        QVERIFY(!importer.importFileAtPath(gedcom));
        QVERIFY(!package.save());
        QCOMPARE(int(package.managedObjectContext()->countForEntity(QStringLiteral("Person"))), 2);
        package.close();

        for (const QByteArray &library : NetworkLibraries)
            QVERIFY2(!isLoaded(library), library.constData());
    }

    // Asked for a FamilySearch connection, the core opens its network library and has one.
    void networkLibraryOpenedOnFirstUse()
    {
        QTemporaryDir temp;
        CoreDataPackageController package(QUrl::fromLocalFile(temp.filePath(QStringLiteral("B.alrpkg"))));
        QVERIFY(!package.open());
        CoreNetworkServices *services = CoreNetworkServices::instance();
        QVERIFY(services);
        QCOMPARE(CoreNetworkServices::instance(), services);
        QVERIFY(isLoaded("libArborloreCoreNetwork.so"));
        QVERIFY(isLoaded("libQt6Network.so"));

        QObject *manager = package.familySearchDocumentManager();
        QVERIFY(manager);
        QCOMPARE(manager->metaObject()->className(), "FamilySearchDocumentManager");
        QVERIFY(package.familySearchDocumentManager() == manager);
        // Closing ends the connection's session through the library.
        package.close();
    }
};

ALR_TEST_MAIN(TestCoreNetworkLibrary)
#include "tst_corenetworklibrary.moc"
