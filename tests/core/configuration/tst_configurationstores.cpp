// What options panels need of configurations: descriptions from the class table, per-key
// observation, the forced setter, store type 2 and the package controller's seams.
#include "support/TestSupport.h"

#include "ConfigurationTestFiles.h"

#include "core/configuration/BaseConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ReorderableObjectsListConfigurationUserInterfaceControlConfiguration.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using Rows = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration::RowList;

// Mixes two properties that have a function making their control description, showPlaces and
// title, with two that have none. Only the first kind may be offered to a panel.
class PanelTestConfiguration : public BaseConfiguration
{
public:
    QString configurationClassName() const override
    {
        return QStringLiteral("PanelTestConfiguration");
    }
    // The third member of an entry is optional. The default of columns is an empty list of rows
    // held by shared pointer, which theForcedSetterAnnouncesAnObjectChangedInPlace relies on.
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override
    {
        return {
            {QStringLiteral("showPlaces"), 0,
             [](const BaseConfiguration *) {
                 auto d =
                     std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
                 // Only the title is set here. The configuration object and the property name are
                 // filled in by the request for the description, as
                 // descriptionsComeFromTheClassTable checks.
                 d->setTitle(QStringLiteral("Show places"));
                 return d;
             }},
            {QStringLiteral("internalCounter"), 0},
            {QStringLiteral("columns"), QVariant::fromValue(Rows{})},
            {QStringLiteral("title"), QString(), [](const BaseConfiguration *) {
                 return std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
             }}};
    }
};

// Logs changes of descriptions, not of configurations. The delegate class has two overloads of
// didChangeValueForPropertyName, and overriding one would hide the other; the using declaration
// keeps both visible.
class EnabledRecorder : public ConfigurationDelegate
{
public:
    using ConfigurationDelegate::didChangeValueForPropertyName;
    QStringList events;
    void
    didChangeValueForPropertyName(const QString &name, const QVariant &, const QVariant &to,
                                  BaseConfigurationUserInterfaceControlConfiguration *) override
    {
        // The bool becomes text, so switching off reads "enabled=false".
        events << name + QLatin1Char('=') + to.toString();
    }
};


} // namespace

class TestConfigurationStores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Registration is static and holds for the whole process, so once before all tests is
        // enough.
        ConfigurationController::registerConfigurationClass(
            QStringLiteral("PanelTestConfiguration"), [] { return new PanelTestConfiguration; });
    }

    void descriptionsComeFromTheClassTable()
    {
        PanelTestConfiguration c;
        // internalCounter and columns are left out because their entries have no function; the
        // others keep the order of the table.
        QCOMPARE(c.propertyNamesToRequestControlConfigurations(),
                 (QStringList{"showPlaces", "title"}));
        const auto d =
            c.userInterfaceControlConfigurationForPropertyName(QStringLiteral("showPlaces"));
        QVERIFY(d);
        QCOMPARE(d->configurationObject(), &c);
        QCOMPARE(d->propertyName(), QStringLiteral("showPlaces"));
        QCOMPARE(d->title(), QStringLiteral("Show places"));
        // Each request makes a new description (panels tear theirs down).
        QVERIFY(c.userInterfaceControlConfigurationForPropertyName(QStringLiteral("showPlaces")) !=
                d);
        // Asking by name for a property without such a function gives null, not an empty
        // description.
        QVERIFY(
            !c.userInterfaceControlConfigurationForPropertyName(QStringLiteral("internalCounter")));
    }

    void changesAreObservedPerKey()
    {
        PanelTestConfiguration c;
        QStringList notices;
        // Reading the value inside the callback proves the timing: the prior call still sees the
        // old value, the second one the new. Prior asks for that extra call; the observer of
        // columns in the next test leaves it out and gets one call per change.
        c.observable().addObserver(
            this, QStringLiteral("title"),
            [&](const QString &key, bool prior) {
                notices << (prior ? QStringLiteral("will ") : QStringLiteral("did ")) + key +
                               QLatin1Char(' ') + c.value(key).toString();
            },
            Observable::Prior);
        c.setValue(QStringLiteral("title"), QStringLiteral("Tree"));
        // Must leave no notice, since the observer is registered for title only.
        c.setValue(QStringLiteral("showPlaces"), 1);
        c.setValue(QStringLiteral("title"), QStringLiteral("Tree")); // equal: nothing
        // A reset is announced like a write, here from Tree back to the empty default, which gives
        // the last two notices.
        c.resetValueForPropertyName(QStringLiteral("title"));
        QCOMPARE(notices,
                 (QStringList{"will title ", "did title Tree", "will title Tree", "did title "}));
        // The callback holds c and the local list by reference, so it is taken off before they go.
        c.observable().removeObserver(this);
    }

    void theForcedSetterAnnouncesAnObjectChangedInPlace()
    {
        PanelTestConfiguration c;
        // The list in the configuration holds this same pointer, so an edit through row changes
        // the stored value without any setter being called.
        auto row = std::make_shared<QVariantMap>(QVariantMap{{"enabled", true}});
        c.setValue(QStringLiteral("columns"), QVariant::fromValue(Rows{row}));
        int notices = 0;
        c.observable().addObserver(this, QStringLiteral("columns"),
                                   [&](const QString &, bool) { ++notices; });
        (*row)[QStringLiteral("enabled")] = false; // edited in place, as list controls do
        // The value read back shares the edited row with the stored one. Comparing the two finds
        // no difference, so the plain setter stays silent.
        const QVariant same = c.value(QStringLiteral("columns"));
        c.setValue(QStringLiteral("columns"), same);
        QCOMPARE(notices, 0);
        // Forcing skips that comparison, which makes it the way to announce an edit made in place.
        // It gives one notice, and the value still carries the edit.
        QVERIFY(c.setValue(same, QStringLiteral("columns"), true, true, false));
        QCOMPARE(notices, 1);
        QCOMPARE(
            c.value(QStringLiteral("columns")).value<Rows>().first()->value("enabled").toBool(),
            false);
        c.observable().removeObserver(this);
    }

    void descriptionsReportTheirEnabledFlag()
    {
        CheckboxConfigurationUserInterfaceControlConfiguration d;
        EnabledRecorder recorder;
        d.addDelegate(&recorder);
        d.setEnabled(false);
        d.setEnabled(true);
        // After teardown() the recorder hears nothing more, so the third change is missing from
        // the two expected events.
        d.teardown();
        d.setEnabled(false);
        QCOMPARE(recorder.events, (QStringList{"enabled=false", "enabled=true"}));
    }

    // Qt Test runs roundDouble once for each row here; the column names have to match those
    // fetched there.
    void roundDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("rounded");
        QTest::newRow("two digits") << 3.14159 << 2 << 3.14;
        QTest::newRow("half away from zero") << 2.5 << 0 << 3.0;
        QTest::newRow("negative half") << -2.5 << 0 << -3.0;
        // Taken literally, -1 would round to tens and give 10; treated as 0 digits, 7.7 gives 8.
        QTest::newRow("negative digits count as 0") << 7.7 << -1 << 8.0;
        // Scaling by 10 to the 15th would give 1e315, beyond the largest double of about 1.8e308.
        // The value has to come back unchanged, not as infinity.
        QTest::newRow("huge values stay") << 1e300 << 15 << 1e300;
    }
    void roundDouble()
    {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(double, rounded);
        // QCOMPARE compares doubles with a small relative tolerance, so 3.14 need not match to the
        // last bit.
        QCOMPARE(NumberConfigurationUserInterfaceControlConfiguration::roundDouble(value, digits),
                 rounded);
    }

    // Store type 2 belongs to no package: different packages, even none, lead to one object, and
    // its values go to the user defaults.
    void storeTypeTwoIsKeptForTheUser()
    {
        auto &controller = ConfigurationController::sharedConfigurationController();
        int packageA = 0;
        // The path need not exist, because nothing is written to a package here.
        BaseConfiguration *a = controller.getOrCreateConfigurationOfClass(
            QStringLiteral("PanelTestConfiguration"), &packageA,
            QStringLiteral("/nowhere/A.alrpkg"), ConfigurationController::KeptForUserStoreType,
            QString());
        BaseConfiguration *b = controller.getOrCreateConfigurationOfClass(
            QStringLiteral("PanelTestConfiguration"),
            static_cast<CoreDataPackageController *>(nullptr),
            ConfigurationController::KeptForUserStoreType, QString());
        QCOMPARE(a, b);
        a->setValue(QStringLiteral("title"), QStringLiteral("Shared by all databases"));
        // The key is a fixed prefix with the class name, and the values are held there as text.
        QVERIFY(UserDefaults::standardUserDefaults()
                    .stringForKey(QStringLiteral("ConfigurationController_PanelTestConfiguration"))
                    .contains(QStringLiteral("Shared by all databases")));
        controller.packageWillClose(&packageA); // not a database's: stays kept
        // Written after the package was closed; the value 1 read through again below shows that it
        // was still stored.
        a->setValue(QStringLiteral("showPlaces"), 1);
        // Two requests need two returns, although a and b are the same object.
        a->returnConfiguration();
        b->returnConfiguration();
        BaseConfiguration *again = controller.getOrCreateConfigurationOfClass(
            QStringLiteral("PanelTestConfiguration"),
            static_cast<CoreDataPackageController *>(nullptr),
            ConfigurationController::KeptForUserStoreType, QString());
        QCOMPARE(again->value(QStringLiteral("title")).toString(),
                 QStringLiteral("Shared by all databases"));
        QCOMPARE(again->value(QStringLiteral("showPlaces")).toInt(), 1);
        again->returnConfiguration();
    }

    void keptConfigurationsFollowTheirPackage()
    {
        // Declared before the package, so the directory is removed only after the package object
        // is gone.
        QTemporaryDir dir;
        const QString oldPath = dir.filePath(QStringLiteral("Old.alrpkg"));
        const QString newPath = dir.filePath(QStringLiteral("New.alrpkg"));
        CoreDataPackageController package(QUrl::fromLocalFile(oldPath));
        QCOMPARE(package.open(), Error());
        auto &controller = ConfigurationController::sharedConfigurationController();
        // This overload takes the package itself. No path is passed, so the place of the file has
        // to come from the package.
        BaseConfiguration *c = controller.getOrCreateConfigurationOfClass(
            QStringLiteral("PanelTestConfiguration"), &package,
            ConfigurationController::KeptPerDatabaseStoreType, QStringLiteral("SomePane"));
        c->setValue(QStringLiteral("title"), QStringLiteral("before"));
        const QString key = QStringLiteral("PanelTestConfiguration###SomePane");
        QCOMPARE(readConfigurations(oldPath).value(key).toObject().value("title").toString(),
                 QStringLiteral("before"));

        // The test never calls packageDidMove() itself; the news of the move has to reach the
        // configurations from the package controller.
        QCOMPARE(package.moveToURLAndSave(QUrl::fromLocalFile(newPath), true), Error());
        c->setValue(QStringLiteral("title"), QStringLiteral("after the move"));
        QCOMPARE(readConfigurations(newPath).value(key).toObject().value("title").toString(),
                 QStringLiteral("after the move"));

        package.close();
        // The object stays usable after closing because its use has not been returned, but the
        // change must no longer reach the file, which keeps the earlier title.
        c->setValue(QStringLiteral("title"), QStringLiteral("after closing"));
        QCOMPARE(readConfigurations(newPath).value(key).toObject().value("title").toString(),
                 QStringLiteral("after the move"));
        c->returnConfiguration(); // the last use frees it; nothing is written
    }
};

ALR_TEST_MAIN(TestConfigurationStores)
#include "tst_configurationstores.moc"
