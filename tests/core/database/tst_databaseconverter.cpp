/*
 * Checks the conversion of older tree databases into packages of the current schema version, on
 * real files in a temporary folder. A test writes a source with a chosen version, runs the
 * converter, then compares the files, the stored version and the metadata with what it expects.
 * The migration itself is a fake kept in static state of DatabaseConverter, so init() sets it
 * before a test or data row and cleanup() clears it again. Asynchronous conversions report from
 * another thread and finish through a callback on the main thread, which the tests wait for while
 * events are processed.
 */
#include "support/TestSupport.h"

#include "DatabaseFixtures.h"
#include "core/database/DatabaseConverter.h"
#include "core/database/PackageMetadata.h"
#include "core/database/SQLiteFile.h"
#include "core/store/PackageFormat.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

using namespace DatabaseFixtures;

namespace {
// The schema version the converter is told to aim at here, whatever the real store uses. In these
// tests 0, 1 and 2 are below it, 4 and 7 above.
constexpr int Current = 3;

// The store's migration as the tests fake it: reports progress and sets the version.
DatabaseConverter::MigrationStep fakeStep(std::atomic<int> *calls = nullptr)
{
    return [calls](const QString &file, int from, std::function<void(double)> progress) {
        if (calls)
            ++*calls;
        // A source already at the target version is refused before any progress is reported, so a
        // conversion that runs the step without need fails instead of passing unnoticed.
        if (from >= Current)
            return Error(QStringLiteral("Fake"), 1, QStringLiteral("nothing to do"));
        progress(0.5);
        // The error is held until the last progress report is out and then returned, so a failed
        // version write still reaches the converter.
        const Error error = SQLiteFile::setUserVersion(file, Current);
        progress(1.0);
        return error;
    };
}
} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around each test and each data row.
// A slot named like a test plus _data fills the table for that test.
class TestDatabaseConverter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void needsMigration_data();
    void needsMigration();
    void conversionWritesANewPackageAndKeepsTheOriginal();
    void olderSingleFileBecomesAPackage();
    void failedConversionLeavesNothing_data();
    void failedConversionLeavesNothing();
    void existingTargetIsNeverTouched();
    void intermediatePathIsFreshAndTemporary();

private:
    // Renewed by init(), so fixed names such as "Tree" can't collide between rows. Resetting it
    // deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString dir() const { return m_dir->path(); }
};

void TestDatabaseConverter::initTestCase()
{
    DatabaseConverter::setCurrentSchemaVersionForTesting(Current);
}

void TestDatabaseConverter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    DatabaseConverter::setMigrationStep(fakeStep());
}

void TestDatabaseConverter::cleanup()
{
    // The step is static and would outlive the test. An empty function means that there is no
    // step, which the "no-step" failure below relies on.
    DatabaseConverter::setMigrationStep({});
    m_dir.reset();
}

// The answer -1 means nothing to migrate; other answers are the version found. That includes newer
// ones: 7 answers 7, and turning it down is left to the conversion. Version 0 depends on the form:
// a package with it answers -1, a single file answers 0 and counts as older.
void TestDatabaseConverter::needsMigration_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("answer");
    QTest::newRow("current package") << "package" << Current << -1;
    QTest::newRow("older package") << "package" << 2 << 2;
    QTest::newRow("newer package") << "package" << 7 << 7;
    QTest::newRow("package without version") << "package" << 0 << -1;
    QTest::newRow("package whose store is not SQLite") << "garbage-package" << 0 << -1;
    QTest::newRow("older single file") << "alr" << 0 << 0;
    QTest::newRow("older sql file") << "alrsql" << 2 << 2;
    QTest::newRow("single file that is not SQLite") << "garbage-alr" << 0 << -1;
    QTest::newRow("foreign SQLite file") << "foreign" << 2 << -1;
    QTest::newRow("missing") << "missing" << 0 << -1;
}

void TestDatabaseConverter::needsMigration()
{
    QFETCH(QString, kind);
    QFETCH(int, version);
    QFETCH(int, answer);
    QString path;
    if (kind == QLatin1String("package")) {
        path = makePackage(dir(), QStringLiteral("Tree"), version);
    } else if (kind == QLatin1String("garbage-package")) {
        // Built as a proper package first, so that the unreadable store is the one thing wrong
        // with it.
        path = makePackage(dir(), QStringLiteral("Tree"), 1);
        QFile::remove(path + QStringLiteral("/Database.sqlite"));
        writeFile(path + QStringLiteral("/Database.sqlite"), QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("alr") || kind == QLatin1String("alrsql")) {
        path = makeLegacyFile(dir(), QStringLiteral("Tree.") + kind, version);
    } else if (kind == QLatin1String("garbage-alr")) {
        path = writeFile(dir() + QStringLiteral("/Tree.alr"), "GEDCOM? no.");
    } else if (kind == QLatin1String("foreign")) {
        // Made by the same helper and with the same version 2 as the "older sql file" row. That
        // one answers 2 and this one -1, so a database is told by its extension too.
        path = makeLegacyFile(dir(), QStringLiteral("Tree.sqlite"), version);
    } else {
        path = dir() + QStringLiteral("/Nothing.alrpkg");
    }
    QCOMPARE(DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(path), answer);
}

void TestDatabaseConverter::conversionWritesANewPackageAndKeepsTheOriginal()
{
    const QString source = makePackage(dir(), QStringLiteral("Tree"), 1,
                                       {{PackageFormat::MetadataNumberOfPersons, 42},
                                        {PackageFormat::MetadataTreeName, QStringLiteral("Smith")}});
    writeFile(source + QStringLiteral("/Media/photo.jpg"), "JPEG");
    const QStringList before = listing(source);
    // The folder "out" doesn't exist yet, so the conversion has to create the target's parent as
    // well.
    const QString target = dir() + QStringLiteral("/out/Tree converted.alrpkg");

    struct Report { QString text; double fraction; bool onMainThread; };
    QList<Report> reports;
    // Reports come in on the conversion's thread, so appending is guarded. The loop after the wait
    // reads the list without the lock and so relies on no report following the completion.
    QMutex mutex;
    QThread *mainThread = QThread::currentThread();
    bool done = false;
    bool completedOnMainThread = false;
    // Starts as an error, so that a completion which never sets it can't pass for success.
    Error result(QStringLiteral("unset"), 1);

    // Declared after the variables its callbacks capture by reference, so it is destroyed before
    // them when a check returns early.
    DatabaseConverter converter;
    converter.convertDatabaseAtPath(
        source, 1, target, false,
        [&](const QString &text, qint64, qint64, double fraction) {
            QMutexLocker locker(&mutex);
            reports.append({text, fraction, QThread::currentThread() == mainThread});
        },
        [&](const Error &error) {
            result = error;
            completedOnMainThread = QThread::currentThread() == mainThread;
            done = true;
        });
    // No events have been processed since the call, so the source must be marked as migrating by
    // the time the call returns.
    QVERIFY(DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(QUrl::fromLocalFile(source)));
    // Processes events while it waits. The completion is due on this thread and couldn't arrive if
    // the wait blocked it.
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY2(result.isNull(), qPrintable(result.localizedDescription()));
    QVERIFY(completedOnMainThread);
    QVERIFY(!DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(QUrl::fromLocalFile(source)));

    QCOMPARE(listing(source), before);
    // The step writes its version into the file it is given. The source still reading 1 shows that
    // the step worked on a copy.
    QCOMPARE(SQLiteFile::readUserVersion(source + QStringLiteral("/Database.sqlite")), 1);
    QCOMPARE(SQLiteFile::readUserVersion(target + QStringLiteral("/Database.sqlite")), Current);
    QCOMPARE(DatabaseConverter::checkIfDatabaseAtPathNeedsMigration(target), -1);
    QVERIFY(QFile::exists(target + QStringLiteral("/Media/photo.jpg")));
    const QVariantMap metadata = PackageMetadata::readFromPackage(target);
    QCOMPARE(metadata.value(PackageFormat::MetadataSchemaVersion).toInt(), Current);
    QCOMPARE(metadata.value(PackageFormat::MetadataNumberOfPersons).toInt(), 42);
    QCOMPARE(metadata.value(PackageFormat::MetadataTreeName).toString(), QStringLiteral("Smith"));

    QVERIFY(reports.size() >= 3);
    // Below 0, so a first report of 0.0 passes. Equal neighbours pass too; only a step backwards
    // fails.
    double last = -1;
    for (const Report &report : reports) {
        QVERIFY(!report.onMainThread);
        QVERIFY(report.fraction >= last);
        last = report.fraction;
    }
    QCOMPARE(last, 1.0);
    // The fake step's 0.5 arrives mapped into the migration's share of the bar.
    QVERIFY(std::any_of(reports.cbegin(), reports.cend(), [](const Report &r) {
        return r.fraction > 0.2 && r.fraction < 1.0;
    }));
}

void TestDatabaseConverter::olderSingleFileBecomesAPackage()
{
    const QString source = makeLegacyFile(dir(), QStringLiteral("Old Tree.alr"), 0);
    const QStringList before = listing(dir());
    const QString target = dir() + QStringLiteral("/new/Old Tree.alrpkg");
    const Error error = DatabaseConverter::convertSynchronously(source, 0, target, {});
    QVERIFY2(error.isNull(), qPrintable(error.localizedDescription()));
    QCOMPARE(SQLiteFile::readUserVersion(source), 0);
    QVERIFY(QFileInfo(target + QStringLiteral("/Media")).isDir());
    QCOMPARE(SQLiteFile::readUserVersion(target + QStringLiteral("/Database.sqlite")), Current);
    const QVariantMap metadata = PackageMetadata::readFromPackage(target);
    // The tree name is the source's file name without its extension: "Old Tree.alr" gives "Old
    // Tree".
    QCOMPARE(metadata.value(PackageFormat::MetadataTreeName).toString(), QStringLiteral("Old Tree"));
    QCOMPARE(metadata.value(PackageFormat::MetadataSchemaVersion).toInt(), Current);
    // The target lies below the listed folder, so its lines are taken out first. The rest must
    // equal the earlier listing, which also shows that no helper file stays beside the source.
    QStringList after = listing(dir());
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const QString &line) { return line.startsWith("new/"); }),
                after.end());
    QCOMPARE(after, before);
}

void TestDatabaseConverter::failedConversionLeavesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::newRow("migration step fails")
        << "step-error" << int(DatabaseConverter::MigrationFailed);
    QTest::newRow("migration step forgets the version")
        << "step-no-version" << int(DatabaseConverter::VerificationFailed);
    QTest::newRow("no migration step") << "no-step" << int(DatabaseConverter::NoMigrationStep);
    QTest::newRow("newer version") << "newer" << int(DatabaseConverter::NewerVersion);
    // The package holds version 1 while the caller claims 2; the mismatch alone must stop the
    // conversion.
    QTest::newRow("wrong version given") << "wrong-version" << int(DatabaseConverter::NotConvertible);
}

// Each failure must end in the same state: no target, not even a partial one, an unchanged source
// and no migration mark left on it. The steps set here replace the one from init(), which runs
// again before the next row.
void TestDatabaseConverter::failedConversionLeavesNothing()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    int version = 1;
    if (failure == QLatin1String("step-error")) {
        DatabaseConverter::setMigrationStep([](const QString &file, int, auto progress) {
            progress(0.3);
            SQLiteFile::setUserVersion(file, 2); // half done, then it fails
            return Error(QStringLiteral("Store"), 9, QStringLiteral("column missing"));
        });
    } else if (failure == QLatin1String("step-no-version")) {
        // Claims success without touching the file, so the version stays 1. This is caught only if
        // the converter reads the version back instead of believing the step.
        DatabaseConverter::setMigrationStep([](const QString &, int, auto) { return Error(); });
    } else if (failure == QLatin1String("no-step")) {
        DatabaseConverter::setMigrationStep({});
    } else if (failure == QLatin1String("newer")) {
        version = Current + 1;
    }
    const QString source = makePackage(dir(), QStringLiteral("Tree"), version);
    const QStringList before = listing(source);
    const QString target = dir() + QStringLiteral("/Target.alrpkg");

    bool done = false;
    Error result;
    DatabaseConverter converter;
    converter.convertDatabaseAtPath(source,
                                    failure == QLatin1String("wrong-version") ? 2 : version,
                                    target, true, {}, [&](const Error &error) {
                                        result = error;
                                        done = true;
                                    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QVERIFY(result.is(DatabaseConverter::ErrorDomain, code));
    // The step's own error is kept beneath the converter's, so its code 9 can still be read.
    if (code == DatabaseConverter::MigrationFailed) {
        QVERIFY(result.underlyingError());
        QCOMPARE(result.underlyingError()->code(), 9);
    }
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(listing(source), before);
    QVERIFY(!DatabaseConverter::isDatabaseAtURLCurrentlyMigrating(QUrl::fromLocalFile(source)));
}

// The source could be converted, so the taken target is the one reason for the refusal.
void TestDatabaseConverter::existingTargetIsNeverTouched()
{
    const QString source = makePackage(dir(), QStringLiteral("Tree"), 1);
    const QString target = makePackage(dir(), QStringLiteral("Taken"), Current);
    const QStringList before = listing(target);
    const Error error = DatabaseConverter::convertSynchronously(source, 1, target, {});
    QVERIFY(error.is(DatabaseConverter::ErrorDomain, DatabaseConverter::TargetExists));
    QCOMPARE(listing(target), before);
}

// The call hands out a path and creates nothing there; two calls in a row must differ.
void TestDatabaseConverter::intermediatePathIsFreshAndTemporary()
{
    const QString a = DatabaseConverter::randomIntermediateTargetPathForMigration();
    const QString b = DatabaseConverter::randomIntermediateTargetPathForMigration();
    QVERIFY(a != b);
    QVERIFY(a.startsWith(QDir::tempPath()));
    QVERIFY(a.endsWith(QStringLiteral(".alrpkg")));
    QVERIFY(!QFileInfo::exists(a));
}

// The .moc file is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
ALR_TEST_MAIN(TestDatabaseConverter)
#include "tst_databaseconverter.moc"
