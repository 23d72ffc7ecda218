/*
 * Drives the conflict sheet through real clicks in an offscreen or visible window and checks its
 * effect on package folders on disk and on the call log of a fake version provider. Before each
 * test row a fresh root folder is built with a database package labelled "current", and the
 * provider is installed in the shared databases manager. A test then describes the current item,
 * adds versions, opens the sheet, clicks, and waits for the result callback to store a number. The
 * label in each package's metadata shows afterwards which version ended up where. Versions have to
 * be added before the sheet is opened, and the sheet has to be gone before the provider and the
 * folder are removed.
 */
#include "support/FakeFileVersionProvider.h"
#include "support/TestSupport.h"

#include "core/database/DatabaseConverter.h"
#include "core/database/DatabaseFileUtilities.h"
#include "core/database/DatabasesManager.h"
#include "core/database/SQLiteFile.h"
#include "core/store/PackageFormat.h"
#include "merge/iCloudConflictsSheet.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

// A package whose files tell its versions apart: a store, a metadata file naming the version
// and a picture of the given size.
QString makePackage(const QString &folder, const QString &label, int pictureBytes)
{
    // Every package has the same file name, so two packages need different parent folders. An
    // empty return value means that some part could not be created.
    const QString path = folder + QStringLiteral("/Tree.alrpkg");
    QDir().mkpath(path + QStringLiteral("/Media"));
    // A result that tests true is an error here, so the package is abandoned.
    if (SQLiteFile::createDatabase(path + u'/' + PackageFormat::DatabaseFileName,
                                   DatabaseConverter::currentSchemaVersion()))
        return {};
    QFile metadata(path + u'/' + PackageFormat::MetadataFileName);
    if (!metadata.open(QIODevice::WriteOnly))
        return {};
    metadata.write(QJsonDocument(QJsonObject{{PackageFormat::MetadataTreeName, label}}).toJson());
    // Closing writes out the buffered JSON before anyone reads or copies the package; the picture
    // file is closed by its destructor on return.
    metadata.close();
    QFile picture(path + QStringLiteral("/Media/picture.jpg"));
    if (!picture.open(QIODevice::WriteOnly))
        return {};
    picture.write(QByteArray(pictureBytes, 'x'));
    return path;
}

// Reads back the label that makePackage stored. A package without a readable metadata file gives
// "<missing>", which no test uses as a label, so a comparison fails with a telling value;
// unparsable JSON gives an empty string.
QString labelOf(const QString &packagePath)
{
    QFile metadata(packagePath + u'/' + PackageFormat::MetadataFileName);
    if (!metadata.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QJsonDocument::fromJson(metadata.readAll()).object().value(PackageFormat::MetadataTreeName).toString();
}

// Picks the removals out of the provider's log, in the order they were made. An entry is a verb, a
// space and its argument, so the space in the prefix keeps longer verbs from matching.
QStringList removals(const QStringList &calls)
{
    QStringList removed;
    for (const QString &call : calls)
        if (call.startsWith(QLatin1String("remove ")))
            removed << call;
    return removed;
}

} // namespace

// The sheet that settles a database's conflicting versions, driven over the fake provider:
// versions are packages in a temporary folder, the database lies in the databases folder.
class TestICloudConflictsSheet : public QObject
{
    Q_OBJECT

    QString m_root;
    // Lies below m_root, so deleting the root in cleanup() takes the databases along.
    QString m_databases;
    // Set anew by init() and dropped from the manager by cleanup(), so it is valid only while a
    // test row runs.
    FakeFileVersionProvider *m_fake = nullptr;
    QUrl m_url;
    // Numbers the source folders and also serves as the day in March 2026, so one test can add at
    // most 31 versions before the date becomes invalid. init() sets it back to 0.
    int m_sourceCounter = 0;
    QHash<QString, QString> m_sources; // version -> the package it was made from
    QWidget *m_host = nullptr;
    std::shared_ptr<iCloudConflictsSheet> m_sheet;
    // -1 means that the sheet has not reported yet. The tests expect 1 after keeping one version,
    // and 0 both after keeping all and after cancelling.
    qint64 m_result = -1;

    // Builds a source package and registers it as another version of the database at m_url. The
    // first call in a test uses the folder sources/1 and the date 1 March 2026, 9:30, the second
    // sources/2 and 2 March. Passing false for conflict gives a stored version that is not in
    // conflict, which the list must leave out.
    FileVersion addVersion(const QString &label, const QString &computer, int bytes, bool conflict = true)
    {
        const QString folder = m_root + QStringLiteral("/sources/%1").arg(++m_sourceCounter);
        const QString source = makePackage(folder, label, bytes);
        const FileVersion version = m_fake->addVersion(m_url, source, computer,
                                                       QDateTime(QDate(2026, 3, m_sourceCounter), QTime(9, 30)), conflict);
        // Lets a test find the package behind a version again and compare a finished copy with it.
        m_sources.insert(version.identifier, source);
        return version;
    }

    // Returns null when no window appears, because QVERIFY cannot be used in a function that
    // returns a value; callers check the pointer themselves. The pointer does not own the sheet:
    // m_sheet keeps it alive until cleanup().
    iCloudConflictsSheet *openSheet()
    {
        // Clears the result of an earlier sheet, so that a wait for 0 or 1 can only be met by this
        // one.
        m_result = -1;
        m_sheet = std::make_shared<iCloudConflictsSheet>(m_url);
        m_sheet->openAsSheetModalForWindow(m_host, [this](qint64 result) { m_result = result; });
        if (!m_sheet->sheet() || !QTest::qWaitForWindowExposed(m_sheet->sheet()))
            return nullptr;
        return m_sheet.get();
    }

    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the view itself. The row must exist and be laid out.
    void clickRow(iCloudConflictsSheet *sheet, int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeView *view = sheet->conflictsTableView();
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // Gives -1 for no selection as well as for several rows, so comparing with a row number also
    // proves that exactly one row is selected.
    static int selectedRow(iCloudConflictsSheet *sheet)
    {
        const QModelIndexList rows = sheet->conflictsTableView()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    QString pathInDatabases(const QString &fileName) const { return m_databases + u'/' + fileName; }

private slots:
    // The manager is started once, before init() sets its folder for the first time. The host
    // window is shared by all tests and must be exposed before a sheet can be opened on it.
    void initTestCase()
    {
        DatabasesManager::startup();
        m_host = new QWidget;
        m_host->resize(900, 700);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host));
    }
    void cleanupTestCase() { delete m_host; }

    void init()
    {
        // init() runs for each data row too, so the static counter gives every row a folder of its
        // own: versions-1, versions-2 and so on.
        static int run = 0;
        m_root = TestSupport::temporaryHome() + QStringLiteral("/versions-%1").arg(++run);
        m_databases = m_root + QStringLiteral("/Databases");
        QVERIFY(DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(m_databases).isNull());
        // The provider's store lies beside the databases folder, not in it, so listings of that
        // folder show only databases.
        m_fake = FakeFileVersionProvider::installInSharedDatabasesManager(m_root + QStringLiteral("/store"));
        const QString package = makePackage(m_databases, QStringLiteral("current"), 10);
        QVERIFY(!package.isEmpty());
        m_url = QUrl::fromLocalFile(package);
        m_sourceCounter = 0;
        m_sources.clear();
    }
    // Qt Test also calls this after a failed check, when the sheet may still be open. It is closed
    // and torn down first, while the provider and the files it works on still exist.
    void cleanup()
    {
        if (m_sheet) {
            if (m_sheet->isOpen())
                m_sheet->close();
            m_sheet->teardown();
            m_sheet.reset();
        }
        FakeFileVersionProvider::uninstallFromSharedDatabasesManager();
        DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(QString());
        QDir(m_root).removeRecursively();
    }

    // The list: the current version first, then the conflict versions; the first selected;
    // the window is titled with the package's name.
    void theListShowsEveryVersionAndTheTitleIsTheTreesName()
    {
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        addVersion(QStringLiteral("laptop"), QString(), 30);
        // Not in conflict, so the list has three rows although four versions exist, counting the
        // current one.
        addVersion(QStringLiteral("older"), QStringLiteral("Desk"), 40, false);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        QAbstractItemModel *model = sheet->conflictsTableView()->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Desk (current version)"));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("Office-Mac"));
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("Unknown computer"));
        QVERIFY(!model->index(1, 1).data().toString().isEmpty());
        QCOMPARE(selectedRow(sheet), 0);
        QCOMPARE(sheet->sheet()->windowTitle(), QStringLiteral("Tree"));
        QVERIFY(sheet->resolveButton()->isEnabled());
        QVERIFY(!sheet->errorTextField()->isVisible());
        // Moves the selection off the first row before the pictures are taken.
        clickRow(sheet, 1);
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("icloudconflictssheet-light"));
        TestSupport::setDarkAppearance(true);
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("icloudconflictssheet-dark"));
        // The appearance would otherwise stay dark for the tests that follow.
        TestSupport::setDarkAppearance(false);
    }

    // Keeping one version: it becomes the database, every other version is marked and
    // removed; choosing the current version replaces nothing.
    void keepingOneVersion_data()
    {
        // The row counts in list order: 0 is the current version, 1 and 2 are the conflict
        // versions in the order they were added.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the current version") << 0 << QStringLiteral("current") << false;
        QTest::newRow("a conflict version") << 1 << QStringLiteral("office") << true;
        QTest::newRow("the last conflict version") << 2 << QStringLiteral("laptop") << true;
    }
    void keepingOneVersion()
    {
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(bool, replaced);
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        const FileVersion office = addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        const FileVersion laptop = addVersion(QStringLiteral("laptop"), QStringLiteral("Laptop"), 30);
        addVersion(QStringLiteral("older"), QStringLiteral("Desk"), 40, false);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        clickRow(sheet, row);
        QCOMPARE(selectedRow(sheet), row);
        QTest::mouseClick(sheet->resolveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(1));
        QVERIFY(!sheet->isOpen());

        QCOMPARE(labelOf(m_url.toLocalFile()), label);
        // The log must hold a replace call with the chosen version's identifier. For row 0 the
        // expression names the laptop version and replaced is false, so that call must be absent.
        QCOMPARE(m_fake->calls.contains(QStringLiteral("replace %1").arg(row == 1 ? office.identifier : laptop.identifier)), replaced);
        QVERIFY(m_fake->unresolvedConflictVersionsOfItemAtURL(m_url).isEmpty());
        // Only the chosen version may stay stored; the others are gone.
        const QList<FileVersion> left = m_fake->otherVersionsOfItemAtURL(m_url);
        // Three other versions exist at the start: office, laptop and older. Keeping the current
        // one removes all three; keeping office leaves office alone, so older goes too although it
        // was not in conflict.
        QCOMPARE(left.size(), row == 0 ? 0 : 1);
        if (row != 0)
            QCOMPARE(left.first(), row == 1 ? office : laptop);
        // No copy was made.
        QCOMPARE(QDir(m_databases).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Tree.alrpkg")});
    }

    // Keeping all versions: each conflict version becomes a database of its own, named after
    // its computer with the next free number; the database stays as it was.
    void keepingAllVersions()
    {
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        // Occupies the plain name and number 1. Empty folders are enough, since a name counts as
        // taken once something lies there. The two Office-Mac versions must therefore become 2 and
        // 3.
        QVERIFY(QDir().mkpath(pathInDatabases(QStringLiteral("Tree Office-Mac.alrpkg"))));
        QVERIFY(QDir().mkpath(pathInDatabases(QStringLiteral("Tree Office-Mac 1.alrpkg"))));
        const FileVersion first = addVersion(QStringLiteral("office one"), QStringLiteral("Office-Mac"), 20);
        const FileVersion second = addVersion(QStringLiteral("office two"), QStringLiteral("Office-Mac"), 25);
        const FileVersion laptop = addVersion(QStringLiteral("laptop"), QStringLiteral("Laptop"), 30);
        addVersion(QStringLiteral("older"), QStringLiteral("Desk"), 40, false);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        // Selects a conflict version, to show that keeping all of them does not depend on the
        // selection.
        clickRow(sheet, 2);
        QTest::mouseClick(sheet->keepAllButton(), Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(0));
        QVERIFY(!sheet->isOpen());

        const QList<QPair<QString, FileVersion>> copies = {
            {QStringLiteral("Tree Office-Mac 2.alrpkg"), first},
            {QStringLiteral("Tree Office-Mac 3.alrpkg"), second},
            {QStringLiteral("Tree Laptop.alrpkg"), laptop}};
        for (const auto &[name, version] : copies) {
            // Compares the copy with the package the version was made from; a null error means
            // that they match.
            QVERIFY2(DatabaseFileUtilities::verifyCopy(m_sources.value(version.identifier), pathInDatabases(name)).isNull(),
                     qPrintable(name));
        }
        QCOMPARE(labelOf(pathInDatabases(QStringLiteral("Tree Office-Mac 3.alrpkg"))), QStringLiteral("office two"));
        QCOMPARE(labelOf(m_url.toLocalFile()), QStringLiteral("current"));
        QVERIFY(m_fake->unresolvedConflictVersionsOfItemAtURL(m_url).isEmpty());
        QVERIFY(m_fake->otherVersionsOfItemAtURL(m_url).isEmpty());
        // Three conflict versions and the older one: four removals, one for each stored version.
        QCOMPARE(removals(m_fake->calls).size(), 4);
    }

    // Without a current version only the conflict versions are listed, and keeping all of
    // them removes every other version.
    void withoutACurrentVersion()
    {
        // The last argument tells the provider that there is no current version. The package made
        // by init() still lies on disk, but row 0 is now the first conflict version.
        m_fake->keepItem(m_url, QString(), QDateTime(), false);
        addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        addVersion(QStringLiteral("laptop"), QStringLiteral("Laptop"), 30);
        addVersion(QStringLiteral("older"), QStringLiteral("Desk"), 40, false);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->conflictsTableView()->model()->rowCount(), 2);
        QCOMPARE(sheet->conflictsTableView()->model()->index(0, 0).data().toString(), QStringLiteral("Office-Mac"));
        QTest::mouseClick(sheet->keepAllButton(), Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(0));
        QVERIFY(m_fake->otherVersionsOfItemAtURL(m_url).isEmpty());
        QCOMPARE(labelOf(pathInDatabases(QStringLiteral("Tree Office-Mac.alrpkg"))), QStringLiteral("office"));
        QCOMPARE(labelOf(pathInDatabases(QStringLiteral("Tree Laptop.alrpkg"))), QStringLiteral("laptop"));
    }

    // The computer's name is cleaned before it names a file; the copy always lies in the
    // databases folder and nothing is written beside it.
    void copyNamesStayInsideTheDatabasesFolder_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("fileName"); // empty: only bounded
        QTest::newRow("parent folder") << QStringLiteral("../x") << QStringLiteral("Tree x.alrpkg");
        // Nothing is left of the name once the dots are gone, so only a number can tell the copy
        // from Tree.alrpkg, which is taken.
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("Tree 1.alrpkg");
        // A separator between two parts becomes a space, while one at the start, as in the
        // absolute path below, leaves none behind.
        QTest::newRow("separator") << QStringLiteral("a/b") << QStringLiteral("Tree a b.alrpkg");
        QTest::newRow("leading dot") << QStringLiteral(".hidden") << QStringLiteral("Tree hidden.alrpkg");
        // Control characters are dropped without a space in their place, the trailing line break
        // included.
        QTest::newRow("control characters")
            << (QStringLiteral("Office") + QChar(0) + QChar(1) + QStringLiteral("Mac\n")) << QStringLiteral("Tree OfficeMac.alrpkg");
        QTest::newRow("absolute path") << QStringLiteral("/etc/passwd") << QStringLiteral("Tree etc passwd.alrpkg");
        // 400 characters of two bytes each make 800 bytes in UTF-8, so the name has to be
        // shortened. The exact result is left open, and only its start, end and length are
        // checked.
        QTest::newRow("very long") << QString(400, QChar(0x00e9)) << QString();
    }
    void copyNamesStayInsideTheDatabasesFolder()
    {
        QFETCH(QString, computer);
        QFETCH(QString, fileName);
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        addVersion(QStringLiteral("other"), computer, 20);
        // Taken after addVersion() has created the sources folder, which would otherwise look like
        // something the sheet wrote.
        const QStringList rootBefore = QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->keepAllButton(), Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(0));
        // Hidden entries are listed as well, or a copy whose name begins with a dot would go
        // unnoticed.
        QStringList made = QDir(m_databases).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        made.removeOne(QStringLiteral("Tree.alrpkg"));
        QCOMPARE(made.size(), 1);
        if (!fileName.isEmpty())
            QCOMPARE(made.first(), fileName);
        QVERIFY(made.first().startsWith(QLatin1String("Tree ")));
        QVERIFY(made.first().endsWith(QLatin1String(".alrpkg")));
        // The limit counts bytes, not characters, as common file systems do for a single name.
        QVERIFY(made.first().toUtf8().size() <= 255);
        QCOMPARE(labelOf(pathInDatabases(made.first())), QStringLiteral("other"));
        // A copy named with "../x" unchanged would climb out of the databases folder and could
        // show up here.
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), rootBefore);
    }

    // A copy that fails or comes out incomplete, or a replacement that fails: the sheet says
    // so, stays open and removes nothing; once the fault is gone the same button finishes.
    void aFailureRemovesNothing_data()
    {
        // The text names the provider operation that is made to fail; keepAll chooses the button
        // that leads to it.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("keepAll");
        QTest::newRow("copy fails") << QStringLiteral("write") << true;
        QTest::newRow("copy incomplete") << QStringLiteral("writeShort") << true;
        QTest::newRow("replacing fails") << QStringLiteral("replace") << false;
    }
    void aFailureRemovesNothing()
    {
        QFETCH(QString, failing);
        QFETCH(bool, keepAll);
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        addVersion(QStringLiteral("laptop"), QStringLiteral("Laptop"), 30);
        m_fake->failing.insert(failing);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        // Row 1 is the office version. It matters only for the replacement, whose retry must leave
        // "office" as the database.
        clickRow(sheet, 1);
        QPushButton *button = keepAll ? sheet->keepAllButton() : sheet->resolveButton();
        QTest::mouseClick(button, Qt::LeftButton);
        // There is no event to wait for when nothing should happen, so the event loop gets a short
        // time in which a wrong closing or result would show.
        QTest::qWait(50);
        QVERIFY(sheet->isOpen());
        QCOMPARE(m_result, qint64(-1));
        QVERIFY(sheet->errorTextField()->isVisible());
        QVERIFY(!sheet->errorTextField()->text().isEmpty());
        QVERIFY(!sheet->lastError().isNull());
        // Removal may start only after copying or replacing has succeeded. Both versions must also
        // still be marked as conflicts, or there would be nothing left to retry.
        QVERIFY(removals(m_fake->calls).isEmpty());
        QCOMPARE(m_fake->otherVersionsOfItemAtURL(m_url).size(), 2);
        QCOMPARE(m_fake->unresolvedConflictVersionsOfItemAtURL(m_url).size(), 2);
        if (keepAll)
            QCOMPARE(labelOf(m_url.toLocalFile()), QStringLiteral("current"));
        // No broken copy is left among the databases.
        QCOMPARE(QDir(m_databases).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Tree.alrpkg")});
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("icloudconflictssheet-failed-%1").arg(failing));

        // The sheet is not reopened, so m_result is still -1 and the next value can only come from
        // the second click.
        m_fake->failing.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(keepAll ? 0 : 1));
        QVERIFY(m_fake->unresolvedConflictVersionsOfItemAtURL(m_url).isEmpty());
        QCOMPARE(labelOf(m_url.toLocalFile()), keepAll ? QStringLiteral("current") : QStringLiteral("office"));
    }

    // The list never loses its selection, so Keep Selected Version always has a choice.
    void oneVersionStaysSelected()
    {
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        addVersion(QStringLiteral("laptop"), QStringLiteral("Laptop"), 30);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        clickRow(sheet, 2);
        QCOMPARE(selectedRow(sheet), 2);
        // In an ordinary list a Control-click on the selected row takes it out of the selection;
        // here it has to stay.
        clickRow(sheet, 2, Qt::ControlModifier);
        QCOMPARE(selectedRow(sheet), 2);
        QTreeView *view = sheet->conflictsTableView();
        // Five pixels above the lower edge lies below the three rows, in the empty area where a
        // click usually clears the selection. This needs a viewport taller than its rows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->viewport()->height() - 5));
        QCOMPARE(selectedRow(sheet), 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, view->viewport()->height() - 5));
        QCOMPARE(selectedRow(sheet), 2);
        // The selection is held but not frozen: the arrow key moves it from row 2 to row 1, and
        // that row is the one kept below.
        QTest::keyClick(view, Qt::Key_Up);
        QCOMPARE(selectedRow(sheet), 1);
        QTest::mouseClick(sheet->resolveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_result, qint64(1));
        QCOMPARE(labelOf(m_url.toLocalFile()), QStringLiteral("office"));
    }

    // Cancel leaves the database and every version as they were.
    void cancelChangesNothing()
    {
        m_fake->keepItem(m_url, QStringLiteral("Desk"), QDateTime::currentDateTime());
        addVersion(QStringLiteral("office"), QStringLiteral("Office-Mac"), 20);
        iCloudConflictsSheet *sheet = openSheet();
        QVERIFY(sheet);
        // With a conflict version selected, a sheet that applied the selection on cancelling would
        // change the label.
        clickRow(sheet, 1);
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        // Keeping all versions reports 0 too, so the checks that follow are what proves the
        // cancelling. The log must be empty, which also means that opening the sheet records no
        // call.
        QTRY_COMPARE(m_result, qint64(0));
        QVERIFY(m_fake->calls.isEmpty());
        QCOMPARE(m_fake->unresolvedConflictVersionsOfItemAtURL(m_url).size(), 1);
        QCOMPARE(labelOf(m_url.toLocalFile()), QStringLiteral("current"));
    }
};

// The class uses Q_OBJECT inside a source file, so the generated moc code has to be included after
// its definition.
ALR_TEST_MAIN(TestICloudConflictsSheet)
#include "tst_icloudconflictssheet.moc"
