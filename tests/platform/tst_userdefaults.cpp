/*
 * Checks the settings store against real files in a temporary folder. Several tests write through
 * one UserDefaults, let it go out of scope and read the same file through a new one, so that what
 * they compare has outlived the object that wrote it. Others watch a single open object to pin
 * down when observers are called and how they may be removed. The last test looks at the shared
 * standard object, which has its own file.
 */
#include "support/TestSupport.h"

#include "platform/UserDefaults.h"

#include <QTemporaryDir>

#include <memory>

class TestUserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void typedGetters_data();
    void typedGetters();
    void missingAndRegistered();
    void writesPersistAcrossInstances();
    void keysWithSeparators();
    void observers();
    void observerRemovalInsideCallback();
    void standardDefaultsLiveInTheConfigFolder();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("defaults.ini")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestUserDefaults::init()
{
    // Qt Test calls init() before each test function and each data row. Replacing the pointer
    // deletes the previous folder, so every row starts without a settings file.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestUserDefaults::typedGetters_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("asString");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<qint64>("asInteger");
    QTest::addColumn<double>("asDouble");

    QTest::newRow("true") << QVariant(true) << "true" << true << qint64(1) << 1.0;
    QTest::newRow("false") << QVariant(false) << "false" << false << qint64(0) << 0.0;
    QTest::newRow("int") << QVariant(qint64(42)) << "42" << true << qint64(42) << 42.0;
    QTest::newRow("zero") << QVariant(0) << "0" << false << qint64(0) << 0.0;
    // Truth follows from being non-zero, not from being positive.
    QTest::newRow("negative") << QVariant(-7) << "-7" << true << qint64(-7) << -7.0;
    // 2^53 + 1 is the first whole number a double cannot hold; it would come back as
    // 9007199254740992. The integer answer therefore must not pass through a double, while the
    // expected double literal is rounded in the same way.
    QTest::newRow("int64 beyond double") << QVariant(qint64(9007199254740993LL))
                                         << "9007199254740993" << true
                                         << qint64(9007199254740993LL) << 9007199254740993.0;
    QTest::newRow("double") << QVariant(2.5) << "2.5" << true << qint64(2) << 2.5;
    QTest::newRow("string") << QVariant(QStringLiteral("MM/dd/y")) << "MM/dd/y" << false
                            << qint64(0) << 0.0;
    QTest::newRow("string yes") << QVariant(QStringLiteral("YES")) << "YES" << true << qint64(1)
                                << 1.0;
    QTest::newRow("empty string") << QVariant(QString()) << "" << false << qint64(0) << 0.0;
}

// Each value answers the same before and after a round trip through the file, where every
// scalar comes back as text.
void TestUserDefaults::typedGetters()
{
    QFETCH(QVariant, value);
    QFETCH(QString, asString);
    QFETCH(bool, asBool);
    QFETCH(qint64, asInteger);
    QFETCH(double, asDouble);
    const QString key = QStringLiteral("key");
    {
        // The inner scope ends this object before the file is read again. synchronize() is not
        // called, so going out of scope has to be enough to keep the value.
        UserDefaults defaults(iniPath());
        defaults.setObject(key, value);
        // Asking twice shows that reading a value as one type does not change what a later getter
        // answers.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(defaults.stringForKey(key), asString);
            QCOMPARE(defaults.boolForKey(key), asBool);
            QCOMPARE(defaults.integerForKey(key), asInteger);
            QCOMPARE(defaults.doubleForKey(key), asDouble);
        }
    }
    UserDefaults reread(iniPath());
    QVERIFY(!reread.objectIsMissing(key));
    QCOMPARE(reread.stringForKey(key), asString);
    QCOMPARE(reread.boolForKey(key), asBool);
    QCOMPARE(reread.integerForKey(key), asInteger);
    QCOMPARE(reread.doubleForKey(key), asDouble);
}

void TestUserDefaults::missingAndRegistered()
{
    {
        UserDefaults defaults(iniPath());
        QVERIFY(defaults.objectIsMissing(QStringLiteral("AnimateGUIElements")));
        QVERIFY(!defaults.objectForKey(QStringLiteral("AnimateGUIElements")).isValid());
        QCOMPARE(defaults.integerForKey(QStringLiteral("startupAction")), 0);

        defaults.registerDefaults({{QStringLiteral("maxPersonAge"), 100},
                                   {QStringLiteral("AnimateGUIElements"), true}});
        QCOMPARE(defaults.integerForKey(QStringLiteral("maxPersonAge")), 100);
        QVERIFY(defaults.boolForKey(QStringLiteral("AnimateGUIElements")));
        // Registered values answer, but the key still counts as missing.
        QVERIFY(defaults.objectIsMissing(QStringLiteral("maxPersonAge")));

        // A stored NO, 0 or empty value is present and wins over the registered one.
        defaults.setBool(QStringLiteral("AnimateGUIElements"), false);
        defaults.setInteger(QStringLiteral("genderSymbols"), 0);
        defaults.setString(QStringLiteral("empty"), QString());
        QVERIFY(!defaults.objectIsMissing(QStringLiteral("AnimateGUIElements")));
        QVERIFY(!defaults.boolForKey(QStringLiteral("AnimateGUIElements")));
        QVERIFY(!defaults.objectIsMissing(QStringLiteral("genderSymbols")));
        QVERIFY(!defaults.objectIsMissing(QStringLiteral("empty")));

        // Removing the stored false uncovers the registered true; it does not leave the key
        // without an answer.
        defaults.removeObjectForKey(QStringLiteral("AnimateGUIElements"));
        QVERIFY(defaults.boolForKey(QStringLiteral("AnimateGUIElements"))); // registered again
        defaults.setObject(QStringLiteral("genderSymbols"), QVariant()); // invalid removes
        QVERIFY(defaults.objectIsMissing(QStringLiteral("genderSymbols")));
    }
    UserDefaults reread(iniPath());
    QVERIFY(reread.objectIsMissing(QStringLiteral("maxPersonAge"))); // never written
    QVERIFY(reread.objectIsMissing(QStringLiteral("AnimateGUIElements")));
    QVERIFY(!reread.objectIsMissing(QStringLiteral("empty")));
    QCOMPARE(reread.stringForKey(QStringLiteral("empty")), QString());
}

void TestUserDefaults::writesPersistAcrossInstances()
{
    // The comma inside the second name must survive: if it were taken for a separator, three names
    // would come back instead of two.
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta, with comma")};
    const QVariantMap info{{QStringLiteral("width"), 240}, {QStringLiteral("hidden"), true}};
    {
        UserDefaults first(iniPath());
        first.setObject(QStringLiteral("list"), names);
        first.setObject(QStringLiteral("single"), QStringList{QStringLiteral("only")});
        first.setObject(QStringLiteral("map"), info);
        first.setDouble(QStringLiteral("ratio"), 0.25);
        // Needed because the first object stays open: its destructor has not run when the second
        // one opens the file.
        first.synchronize();

        UserDefaults second(iniPath()); // sees the first one's writes while it is open
        QCOMPARE(second.stringArrayForKey(QStringLiteral("list")), names);
        // Written while the first object is still alive. The second is destroyed before the first,
        // so the first must not put its older picture of the file back over this key when it
        // closes.
        second.setInteger(QStringLiteral("fromSecond"), 5);
    }
    UserDefaults reread(iniPath());
    QCOMPARE(reread.stringArrayForKey(QStringLiteral("list")), names);
    QCOMPARE(reread.arrayForKey(QStringLiteral("single")), QVariantList{QStringLiteral("only")});
    QCOMPARE(reread.dictionaryForKey(QStringLiteral("map")).value(QStringLiteral("width")).toInt(),
             240);
    QCOMPARE(reread.doubleForKey(QStringLiteral("ratio")), 0.25);
    QCOMPARE(reread.integerForKey(QStringLiteral("fromSecond")), 5);
    QCOMPARE(reread.fileName(), iniPath());
}

void TestUserDefaults::keysWithSeparators()
{
    // Slash, backslash and percent could be read as a group separator or as an escape in a
    // settings file. Each key is also its own value, so a mix-up of two keys shows in the
    // comparison.
    const QStringList keys{QStringLiteral("WindowPositionOfFile_/home/ada/Tree.alrpkg"),
                           QStringLiteral("back\\slash"), QStringLiteral("percent%2Fliteral"),
                           QStringLiteral("SplitterUserInfo_Pane_Column")};
    {
        UserDefaults defaults(iniPath());
        for (const QString &key : keys)
            defaults.setString(key, key);
    }
    UserDefaults reread(iniPath());
    for (const QString &key : keys)
        QCOMPARE(reread.stringForKey(key), key);
    QStringList all = reread.allKeys();
    all.sort();
    QStringList expected = keys;
    expected.sort();
    QCOMPARE(all, expected);
    // The part before the slash must not turn up as a key of its own.
    QVERIFY(reread.objectIsMissing(QStringLiteral("WindowPositionOfFile_")));
}

void TestUserDefaults::observers()
{
    UserDefaults defaults(iniPath());
    defaults.registerDefaults({{QStringLiteral("appAppearance"), 0}});
    QVariantList seen;
    int other = 0;
    defaults.addObserver(
        this, QStringLiteral("appAppearance"),
        [&](const QString &key, const QVariant &value) {
            QCOMPARE(key, QStringLiteral("appAppearance"));
            seen << value;
        },
        true);
    defaults.addObserver(this, QStringLiteral("other"), [&](const QString &, const QVariant &) {
        ++other;
    });
    QCOMPARE(seen, QVariantList{0}); // the initial call, with the registered value

    defaults.setInteger(QStringLiteral("appAppearance"), 2);
    defaults.setInteger(QStringLiteral("appAppearance"), 2); // unchanged: no call
    defaults.removeObjectForKey(QStringLiteral("appAppearance"));
    defaults.removeObjectForKey(QStringLiteral("appAppearance")); // nothing stored: no call
    // 0 from the initial call, 2 from the first write, then 0 again as the removal falls back to
    // the registered value.
    QCOMPARE(seen, (QVariantList{0, qint64(2), 0}));
    QCOMPARE(other, 0);

    // Removal by owner and key leaves the owner's other observer in place, so the next two writes
    // add nothing to seen but one to other.
    defaults.removeObserver(this, QStringLiteral("appAppearance"));
    defaults.setInteger(QStringLiteral("appAppearance"), 1);
    defaults.setInteger(QStringLiteral("other"), 1);
    QCOMPARE(seen.size(), 3);
    QCOMPARE(other, 1);

    const auto token = defaults.addObserver(this, QStringLiteral("other"),
                                            [&](const QString &, const QVariant &) { ++other; });
    // The token removes just the registration added above; the call without a key then drops what
    // the owner has left. With either one still active, the write of 2 would raise the count.
    defaults.removeObserverToken(token);
    defaults.removeObserver(this);
    defaults.setInteger(QStringLiteral("other"), 2);
    QCOMPARE(other, 1);
}

void TestUserDefaults::observerRemovalInsideCallback()
{
    UserDefaults defaults(iniPath());
    const QString key = QStringLiteral("AnimateGUIElements");
    int first = 0, second = 0, third = 0;
    // Only the addresses serve, as distinct owners to remove by; the values are not used.
    int owner2 = 0, owner3 = 0;
    // First change: this observer runs, takes out the second before its turn and then itself, and
    // the third still runs. Second change: the third alone is called. That gives 1, 0 and 2.
    defaults.addObserver(this, key, [&](const QString &, const QVariant &) {
        ++first;
        defaults.removeObserver(&owner2); // a later observer of the same change
        defaults.removeObserver(this);    // itself
    });
    defaults.addObserver(&owner2, key, [&](const QString &, const QVariant &) { ++second; });
    defaults.addObserver(&owner3, key, [&](const QString &, const QVariant &) { ++third; });
    defaults.setBool(key, true);
    defaults.setBool(key, false);
    QCOMPARE(first, 1);
    QCOMPARE(second, 0);
    QCOMPARE(third, 2);

    // Removed from inside its own initial call: never called again.
    int initialOnly = 0;
    // The removal happens while addObserver() is still running, so it must not be undone when the
    // registration finishes.
    defaults.addObserver(
        &owner2, key,
        [&](const QString &, const QVariant &) {
            ++initialOnly;
            defaults.removeObserver(&owner2);
        },
        true);
    defaults.setBool(key, true);
    QCOMPARE(initialOnly, 1);
}

void TestUserDefaults::standardDefaultsLiveInTheConfigFolder()
{
    UserDefaults &standard = UserDefaults::standardUserDefaults();
    // The shared object must use the test's temporary home, so that tests neither read nor change
    // the user's own settings.
    QVERIFY2(standard.fileName().startsWith(TestSupport::temporaryHome()),
             qPrintable(standard.fileName()));
    QVERIFY(standard.fileName().endsWith(QStringLiteral("/Arborlore/Arborlore.ini")));
}

ALR_TEST_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
