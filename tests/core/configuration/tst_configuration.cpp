/*
 * Tests configurations both as plain objects on the stack and as shared objects handed out by the
 * one controller of the process. The controller tests pass an address that stands for an open
 * package, its directory, a store type and a usage identifier, then compare the object's values
 * with the JSON file on disk. Because the controller outlives the single test, each test gives
 * back as many uses as it took. initTestCase has to run first, since requests for a class name
 * that is not registered give null.
 */
#include "support/TestSupport.h"

#include "ConfigurationTestFiles.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/ConfigurationController.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Counts destructor runs over the whole test program, so a test compares it with a value taken at
// its own start, not with zero.
int s_destroyed = 0;

class TestListConfiguration : public BaseConfiguration
{
public:
    ~TestListConfiguration() override { ++s_destroyed; }
    QString configurationClassName() const override
    {
        return QStringLiteral("TestListConfiguration");
    }
    // Pairs each name with its default. The order counts, since propertyNames() is expected to
    // give the names in the same order, and the defaults decide what is stored: a plain write of
    // the default leaves no stored entry.
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {{QStringLiteral("useSections"), false},
                {QStringLiteral("showColumnChangeDate"), true},
                {QStringLiteral("title"), QString()}};
    }
};

// Turns each notice into one line of text, so a test can compare kind, order and values in a
// single list. Recorders live on the stack of a test, which takes them off with removeDelegate()
// before they go out of scope.
class Recorder : public ConfigurationDelegate
{
public:
    QStringList events;
    void willChangeValueForPropertyName(const QString &name, BaseConfiguration *) override
    {
        events << QStringLiteral("will %1").arg(name);
    }
    void didChangeValueForPropertyName(const QString &name, const QVariant &from,
                                       const QVariant &to, BaseConfiguration *) override
    {
        // An empty old value leaves nothing before the arrow: the first change of the title to A
        // reads "did title ->A".
        events << QStringLiteral("did %1 %2->%3").arg(name, from.toString(), to.toString());
    }
    void configurationDidBeginTransaction(BaseConfiguration *) override { events << "begin"; }
    void configurationDidEndTransaction(BaseConfiguration *, const QStringList &names) override
    {
        events << QStringLiteral("end %1").arg(names.join(QLatin1Char(',')));
    }
};

} // namespace

class TestConfiguration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void valuesAndDefaults();
    void changesAreAnnouncedWillThenDid();
    void transactionsGroupChanges();
    void storeTypeZeroIsKeptNowhere();
    void keptPerDatabaseAndUsageIdentifier();
    void usageCountReleasesOnLastReturn();
    void copyWithLocalStoreIsIndependent();
    void movedPackageIsWrittenAtItsNewPlace();

private:
    // Shared by all tests here and deleted with this object. Each test uses package names of its
    // own, so none finds a Configurations.json left by another.
    QTemporaryDir m_dir;
    ConfigurationController &controller()
    {
        return ConfigurationController::sharedConfigurationController();
    }
    // Makes the directory as well as its name, because a file can only be created inside a
    // directory that exists. "Zero" becomes Zero.alrpkg below m_dir.
    QString package(const QString &name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".alrpkg"));
        QDir().mkpath(path);
        return path;
    }
};

void TestConfiguration::initTestCase()
{
    // The requests in the later tests use exactly this name. The factory makes a new heap object
    // on each call.
    ConfigurationController::registerConfigurationClass(
        QStringLiteral("TestListConfiguration"), [] { return new TestListConfiguration; });
    // Both ways of getting a configuration answer an unregistered name with null instead of a
    // default object, so callers have to check the pointer.
    QVERIFY(!ConfigurationController::createConfigurationOfClass(QStringLiteral("Nope")));
    QVERIFY(!controller().getOrCreateConfigurationOfClass(QStringLiteral("Nope"), this, QString(),
                                                          1, QString()));
}

void TestConfiguration::valuesAndDefaults()
{
    TestListConfiguration c;
    QCOMPARE(c.propertyNames(), (QStringList{"useSections", "showColumnChangeDate", "title"}));
    QCOMPARE(c.value("useSections"), QVariant(false));
    // An unknown name reads as an invalid QVariant and is refused on writing, which the false
    // result tells.
    QVERIFY(!c.value("unknown").isValid());
    QVERIFY(!c.setValue("unknown", 1));
    QVERIFY(c.setValue("useSections", true));
    QCOMPARE(c.value("useSections"), QVariant(true));
    // Only values that differ from their default are stored: one entry here, although the class
    // has three properties.
    QCOMPARE(c.storedValues(), (QVariantMap{{"useSections", true}}));
    // Back to the default: nothing stored any more.
    QVERIFY(c.setValue("useSections", false));
    QVERIFY(c.storedValues().isEmpty());
    // Forced, the default is stored explicitly.
    QVERIFY(c.setValue(QVariant(true), "showColumnChangeDate", true, true, false));
    QCOMPARE(c.storedValues(), (QVariantMap{{"showColumnChangeDate", true}}));
    // A reset also removes an entry that was stored by force and equals the default, so the map
    // goes from one entry to none.
    c.resetValueForPropertyName("showColumnChangeDate");
    QVERIFY(c.storedValues().isEmpty());
}

// Four writes give two announced changes: empty to A, and the forced A to A. The equal write is
// silent, and the write of B comes after the recorder was removed.
void TestConfiguration::changesAreAnnouncedWillThenDid()
{
    TestListConfiguration c;
    Recorder recorder;
    c.addDelegate(&recorder);
    c.setValue("title", QStringLiteral("A"));
    c.setValue("title", QStringLiteral("A")); // equal: nothing
    c.setValue(QStringLiteral("A"), "title", false, true, false); // forced: announced
    c.removeDelegate(&recorder);
    c.setValue("title", QStringLiteral("B"));
    QCOMPARE(recorder.events, (QStringList{"will title", "did title ->A", "will title",
                                           "did title A->A"}));
}

void TestConfiguration::transactionsGroupChanges()
{
    const QString path = package("Transaction");
    // The key is only an address that has to stay unique while in use, so the address of the local
    // string will do.
    BaseConfiguration *c = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 1, "pane");
    QVERIFY(c);
    Recorder recorder;
    c->addDelegate(&recorder);
    c->beginTransaction();
    c->setValue("useSections", true);
    c->setValue("title", QStringLiteral("T"));
    QVERIFY(readConfigurations(path).isEmpty()); // written once, at the end
    c->endTransaction();
    // Begin has to come before the first change and end after the last. The notices in between are
    // not compared here.
    QCOMPARE(recorder.events.first(), QStringLiteral("begin"));
    QCOMPARE(recorder.events.last(), QStringLiteral("end useSections,title"));
    // The entry is keyed by class name, "###" and usage identifier. It holds just the two changed
    // values; showColumnChangeDate kept its default and is absent.
    QCOMPARE(readConfigurations(path).value("TestListConfiguration###pane").toObject()
                 .toVariantMap(),
             (QVariantMap{{"useSections", true}, {"title", "T"}}));
    c->removeDelegate(&recorder);
    c->returnConfiguration();
}

// With store type 0 two equal requests give two separate objects, while with type 1 they share
// one. Neither values nor files connect them, so each is returned on its own.
void TestConfiguration::storeTypeZeroIsKeptNowhere()
{
    const QString path = package("Zero");
    BaseConfiguration *a = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 0, "pane");
    BaseConfiguration *b = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 0, "pane");
    QVERIFY(a && b && a != b);
    a->setValue("useSections", true);
    QCOMPARE(b->value("useSections"), QVariant(false));
    QVERIFY(!QFile::exists(path + "/Configurations.json"));
    a->returnConfiguration();
    b->returnConfiguration();
}

void TestConfiguration::keptPerDatabaseAndUsageIdentifier()
{
    const QString pathA = package("A");
    const QString pathB = package("B");
    // Their addresses tell the two databases apart; that both hold 0 makes no difference.
    int keyA = 0, keyB = 0; // stand-ins for two package controllers
    BaseConfiguration *a = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &keyA, pathA, 1, "PersonList");
    BaseConfiguration *sameA = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &keyA, pathA, 1, "PersonList");
    BaseConfiguration *otherUsage = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &keyA, pathA, 1, "FamilyList");
    BaseConfiguration *b = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &keyB, pathB, 1, "PersonList");
    // The same class, key, path and usage identifier give the same object, and each request adds
    // one use.
    QCOMPARE(a, sameA);
    QCOMPARE(a->usageCount(), 2);
    QVERIFY(otherUsage != a && b != a);

    a->setValue("useSections", true);
    QCOMPARE(otherUsage->value("useSections"), QVariant(false));
    QCOMPARE(b->value("useSections"), QVariant(false));
    // otherUsage belongs to the same package but was never changed, so it has no entry in the
    // file. For the same reason package B has no file at all.
    QCOMPARE(readConfigurations(pathA).keys(), QStringList{"TestListConfiguration###PersonList"});
    QVERIFY(!QFile::exists(pathB + "/Configurations.json"));

    // The object behind a is returned twice, once as a and once as sameA, which matches its usage
    // count of 2.
    for (BaseConfiguration *c : {a, sameA, otherUsage, b})
        c->returnConfiguration();
    // A later request (another opening of the database) reads the stored values back.
    int reopened = 0;
    // A new key with the old path: the true value can't come from an object kept under keyA, so it
    // has to be read from the file.
    BaseConfiguration *again = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &reopened, pathA, 1, "PersonList");
    QCOMPARE(again->value("useSections"), QVariant(true));
    QCOMPARE(again->usageCount(), 1);
    again->returnConfiguration();
    // The keys are addresses of locals that a later test may get again, so the controller is told
    // of their closing while they still exist.
    for (const void *key : {(const void *)&keyA, (const void *)&keyB, (const void *)&reopened})
        controller().packageWillClose(key);
}

void TestConfiguration::usageCountReleasesOnLastReturn()
{
    const QString path = package("Count");
    const int before = s_destroyed;
    BaseConfiguration *c = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 1, QString());
    // The count goes from 1 to 2, the first return takes it back to 1 without freeing anything,
    // and the second reaches 0 and destroys the object.
    c->increaseUsageCountOfConfiguration();
    c->returnConfiguration();
    QCOMPARE(s_destroyed, before);
    c->returnConfiguration();
    QCOMPARE(s_destroyed, before + 1);
    // Nothing held any more: the next request makes a new object.
    BaseConfiguration *next = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 1, QString());
    QCOMPARE(next->usageCount(), 1);
    // Closing the package must not free an object that is still in use, since next is returned
    // afterwards. Close and return together count exactly one more destruction.
    controller().packageWillClose(&path);
    next->returnConfiguration();
    QCOMPARE(s_destroyed, before + 2);
}

void TestConfiguration::copyWithLocalStoreIsIndependent()
{
    const QString path = package("Copy");
    BaseConfiguration *kept = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &path, path, 1, "Chart");
    kept->setValue("title", QStringLiteral("Kept"));
    // The copy starts with the values of kept but has a store of its own. Its usage count starts
    // at 1, so it needs its own returnConfiguration().
    BaseConfiguration *copy = kept->createCopyAndReturnNewConfigurationWithLocalStore();
    QVERIFY(copy && copy != kept);
    QVERIFY(copy->hasLocalStore());
    QCOMPARE(copy->usageCount(), 1);
    QCOMPARE(copy->value("title"), QVariant(QStringLiteral("Kept")));
    copy->setValue("title", QStringLiteral("Changed"));
    // The change to the copy must show neither in the kept object nor in the package's file.
    QCOMPARE(kept->value("title"), QVariant(QStringLiteral("Kept")));
    QCOMPARE(readConfigurations(path).value("TestListConfiguration###Chart").toObject()
                 .value("title").toString(),
             QStringLiteral("Kept"));
    copy->returnConfiguration();
    kept->returnConfiguration();
}

void TestConfiguration::movedPackageIsWrittenAtItsNewPlace()
{
    const QString oldPath = package("Untitled");
    int key = 0;
    BaseConfiguration *c = controller().getOrCreateConfigurationOfClass(
        "TestListConfiguration", &key, QString(), 1, "pane"); // untitled: memory only
    c->setValue("useSections", true);
    QVERIFY(!QFile::exists(oldPath + "/Configurations.json"));
    const QString newPath = package("Saved");
    // The move itself writes the values held in memory so far: the entry is there before any
    // further change. A null error means success.
    QVERIFY(controller().packageDidMove(&key, newPath).isNull());
    QVERIFY(readConfigurations(newPath).contains("TestListConfiguration###pane"));
    // Later changes have to follow to the new path too, not just the values present at the move.
    c->setValue("title", QStringLiteral("x"));
    QCOMPARE(readConfigurations(newPath).value("TestListConfiguration###pane").toObject()
                 .value("title").toString(),
             QStringLiteral("x"));
    c->returnConfiguration();
    controller().packageWillClose(&key);
}

// The moc include that follows is needed because a class with Q_OBJECT is declared in a .cpp file.
ALR_TEST_MAIN(TestConfiguration)
#include "tst_configuration.moc"
