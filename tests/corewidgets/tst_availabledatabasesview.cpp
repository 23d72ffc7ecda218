/*
 * Runs the list of local databases against a real folder inside a temporary directory: the tests
 * put packages and files there, start or reload a view and look at its rows. initTestCase() leaves
 * two entries, Current.alrpkg and Older.alr, and the later tests count on finding just these, so a
 * test that adds packages removes them at its end. What the rows ask for goes to a recording
 * delegate, which notes the request and deletes or converts nothing. A view is used in the order
 * start(), changes, teardown(), and it doesn't start again after that.
 */
#include "support/TestSupport.h"

#include "core/database/DatabasesManager.h"
#include "core/database/PackageMetadata.h"
#include "corewidgets/AvailableDatabasesLocalDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesLocalLegacyDatabaseItemView.h"
#include "corewidgets/AvailableDatabasesView.h"
#include "corewidgets/AvailableDatabasesViewConfiguration.h"
#include "core/store/PackageFormat.h"
#include "platform/UserDefaults.h"

#include <QToolButton>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Stands in for the owner of the view. Requests go into one list as kind and name, such as "delete
// legacy Older", so a single comparison checks which row asked, for what and in which order.
class RecordingDelegate : public AvailableDatabasesViewDelegate
{
public:
    bool availableDatabasesViewDidDoubleClickItem(AvailableDatabasesView *,
                                                  AvailableDatabasesItemView *) override
    {
        ++doubleClicks;
        // With false, the default, the view goes on with its own handling of the double click; the
        // count goes up either way.
        return handleDoubleClick;
    }
    bool availableDatabasesViewWantsToMigrateLocalLegacyDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalLegacyDatabaseItemView *item) override
    {
        log << "migrate " + item->databaseInfo().name();
        return true;
    }
    bool availableDatabasesViewWantsToDeleteDatabaseOfLocalDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalDatabaseItemView *item) override
    {
        log << "delete " + item->databaseInfo().name();
        return true;
    }
    bool availableDatabasesViewWantsToDeleteLocalLegacyDatabaseItemView(
        AvailableDatabasesView *, AvailableDatabasesLocalLegacyDatabaseItemView *item) override
    {
        log << "delete legacy " + item->databaseInfo().name();
        return true;
    }
    bool availableDatabasesViewWantsToDisplayConfigurationUIForObjectAttachedToView(
        AvailableDatabasesView *, BaseConfiguration *object, QWidget *attachedToView) override
    {
        shownConfiguration = object;
        shownAt = attachedToView;
        return true;
    }
    int doubleClicks = 0;
    bool handleDoubleClick = false;
    // The configuration and the widget are kept as bare pointers for comparison and are not owned
    // here.
    BaseConfiguration *shownConfiguration = nullptr;
    QWidget *shownAt = nullptr;
    QStringList log;
};

} // namespace

class TestAvailableDatabasesView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void acceptableDrops_data();
    void acceptableDrops();
    void itemKindsAndTheirRequests();
    void suspendedUpdatesWaitUntilTheEnd();
    void sortOrderFollowsTheConfiguration();
    void teardownStopsAndIsSafeTwice();

private:
    // QTemporaryDir deletes the directory with its contents when the test object goes.
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestAvailableDatabasesView::initTestCase()
{
    // The manager is started before the shared instance is first asked for.
    DatabasesManager::startup();
    m_folder = m_dir.filePath("Databases");
    // The call gives back an error, so "!" means success here and for the metadata calls below.
    QVERIFY(!DatabasesManager::sharedDatabasesManager().setCustomDatabasesPath(m_folder));
    // A package is a folder. mkpath() also makes the missing parents, and so the databases folder
    // itself.
    QDir().mkpath(m_folder + "/Current.alrpkg");
    QVERIFY(!PackageMetadata::writeToPackage(m_folder + "/Current.alrpkg", {{"numberOfPersons", 2}}));
    // The older format is a single file. Its content is no real database; being listed by name is
    // enough for these tests.
    QFile legacy(m_folder + "/Older.alr");
    QVERIFY(legacy.open(QIODevice::WriteOnly));
    legacy.write("old");
}

void TestAvailableDatabasesView::acceptableDrops_data()
{
    // "folder" says whether the path is made as a directory or as a file, because the ending alone
    // doesn't decide whether a drop is accepted.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ged") << "a.ged" << false << true;
    QTest::newRow("gedcom") << "a.gedcom" << false << true;
    QTest::newRow("package") << "b.alrpkg" << true << true;
    // This row and the next swap file and folder: a package has to be a folder and a GEDCOM file
    // has to be a file, whatever the ending says.
    QTest::newRow("package that is a file") << "c.alrpkg" << false << false;
    QTest::newRow("ged that is a folder") << "d.ged" << true << false;
    QTest::newRow("older") << "e.alrsql" << false << true;
    QTest::newRow("picture") << "f.png" << false << false;
    // An empty name makes nothing on disk. The path tried is "gone.ged", whose ending would be
    // accepted, so its absence has to be what refuses it.
    QTest::newRow("missing") << "" << false << false;
}

void TestAvailableDatabasesView::acceptableDrops()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(bool, accepted);
    QString path = m_dir.filePath("drops/" + (name.isEmpty() ? QStringLiteral("gone.ged") : name));
    // The drops lie beside the databases folder and not in it, so they don't turn up as rows in
    // the other tests.
    QDir().mkpath(m_dir.filePath("drops"));
    if (!name.isEmpty()) {
        if (folder) {
            QDir().mkpath(path);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    QCOMPARE(AvailableDatabasesView::isAcceptableDropURL(QUrl::fromLocalFile(path)), accepted);
    // A web address is refused even with an accepted ending.
    QVERIFY(!AvailableDatabasesView::isAcceptableDropURL(QUrl("https://example.com/a.ged")));
}

void TestAvailableDatabasesView::itemKindsAndTheirRequests()
{
    AvailableDatabasesView view;
    RecordingDelegate delegate;
    view.addDelegate(&delegate);
    view.start();
    QCOMPARE(view.itemViews().size(), 2);
    // qobject_cast gives null for a row of another class, so the two checks below test the lookup
    // and the kind of row together.
    auto *current = qobject_cast<AvailableDatabasesLocalDatabaseItemView *>(
        view.itemViewForDatabaseURL(QUrl::fromLocalFile(m_folder + "/Current.alrpkg")));
    auto *older = qobject_cast<AvailableDatabasesLocalLegacyDatabaseItemView *>(
        view.itemViewForDatabaseURL(QUrl::fromLocalFile(m_folder + "/Older.alr")));
    QVERIFY(current);
    QVERIFY(older);
    // The delegate answers true without deleting anything, so both rows are still there for the
    // double clicks.
    current->deleteWithSafetyQuestion();
    older->deleteWithSafetyQuestion();
    // A double click the delegate leaves to the list converts an older database.
    view.itemViewWasDoubleClicked(older);
    view.itemViewWasDoubleClicked(current);
    // Both clicks reached the delegate, but the one on Current adds nothing to the log.
    QCOMPARE(delegate.doubleClicks, 2);
    QCOMPARE(delegate.log, (QStringList{"delete Current", "delete legacy Older", "migrate Older"}));
    // The row clicked last is the selected one, and the earlier selection is gone.
    QVERIFY(older->isSelected() == false && current->isSelected());

    current->showProgressIndicatorUntilNextUpdate();
    QVERIFY(current->isShowingProgressIndicator());
    QVERIFY(!PackageMetadata::updateInPackage(m_folder + "/Current.alrpkg", {{"numberOfPersons", 3}}));
    view.reloadData();
    // The old pointer is used on purpose: reloading updates the existing row, here from 2 persons
    // to 3, and ends its progress indicator.
    QCOMPARE(current->databaseInfo().numberOfPersons(), 3);
    QVERIFY(!current->isShowingProgressIndicator());
    // The delegate was declared after the view and is destroyed before it, so the view is stopped
    // while the delegate still exists.
    view.teardown();
}

void TestAvailableDatabasesView::suspendedUpdatesWaitUntilTheEnd()
{
    AvailableDatabasesView view;
    view.start();
    QCOMPARE(view.itemViews().size(), 2);
    view.suspendUpdatesUntilDate(QDateTime::currentDateTimeUtc().addMSecs(300));
    QVERIFY(view.areUpdatesSuspended());
    QDir().mkpath(m_folder + "/New.alrpkg");
    view.reloadData();
    // The folder already holds three entries, but the reload has to wait for the 300 ms to pass.
    QCOMPARE(view.itemViews().size(), 2);
    // No second reloadData() is called: the view has to catch up by itself when the suspension
    // ends.
    QTRY_COMPARE(view.itemViews().size(), 3);
    QVERIFY(!view.areUpdatesSuspended());
    QDir(m_folder + "/New.alrpkg").removeRecursively();
    view.teardown();
}

void TestAvailableDatabasesView::sortOrderFollowsTheConfiguration()
{
    const QStringList added{"Alpha", "Beta", "Zeta"};
    for (const QString &name : added)
        QDir().mkpath(m_folder + "/" + name + ".alrpkg");
    // The favourite is the last name in the alphabet, so finding it first in both orders shows
    // that favourites go ahead of the chosen order.
    QVERIFY(!PackageMetadata::writeToPackage(m_folder + "/Zeta.alrpkg", {{PackageFormat::MetadataIsFavorite, true}}));
    QVERIFY(!PackageMetadata::writeToPackage(
        m_folder + "/Alpha.alrpkg",
        {{PackageFormat::MetadataLastSaveDate, QDateTime::currentDateTimeUtc().addDays(-30).toString(Qt::ISODateWithMs)}}));
    // Beta's save date lies a day ahead, later than any other, and still it is expected below
    // Current and Older: having been opened recently ranks above a save date. Alpha, saved 30 days
    // ago, comes last.
    QVERIFY(!PackageMetadata::writeToPackage(
        m_folder + "/Beta.alrpkg",
        {{PackageFormat::MetadataLastSaveDate, QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODateWithMs)}}));
    // Opened most recently: Current, then Older; Beta was written later than Alpha.
    UserDefaults::standardUserDefaults().setObject(
        QStringLiteral("RecentDocumentURLs"),
        QStringList{QUrl::fromLocalFile(m_folder + "/Current.alrpkg").toString(),
                    QUrl::fromLocalFile(m_folder + "/Older.alr").toString()});

    AvailableDatabasesView view;
    RecordingDelegate delegate;
    view.addDelegate(&delegate);
    view.start();
    // Reads the rows anew at each call, so it shows the order after the latest change.
    const auto names = [&] {
        QStringList list;
        for (AvailableDatabasesItemView *item : view.itemViews())
            list << item->databaseInfo().name();
        return list;
    };
    AvailableDatabasesViewConfiguration *configuration = view.configuration();
    QVERIFY(configuration);
    configuration->setSortOrder(AvailableDatabasesViewConfiguration::SortByName);
    QCOMPARE(names(), (QStringList{"Zeta", "Alpha", "Beta", "Current", "Older"}));
    configuration->setSortOrder(AvailableDatabasesViewConfiguration::SortByDateLastOpened);
    QCOMPARE(names(), (QStringList{"Zeta", "Current", "Older", "Beta", "Alpha"}));
    // The rows are the same widgets, only moved.
    AvailableDatabasesItemView *alpha = view.itemViews().last();
    configuration->setSortOrder(AvailableDatabasesViewConfiguration::SortByName);
    // Alpha was last by date and is second by name, right after the favourite Zeta.
    QCOMPARE(view.itemViews().at(1), alpha);

    // The settings button hands the configuration to the delegate, attached to the button.
    QVERIFY(view.settingsButton()->isEnabled());
    view.settingsButton()->click();
    QCOMPARE(delegate.shownConfiguration, static_cast<BaseConfiguration *>(configuration));
    QCOMPARE(delegate.shownAt, static_cast<QWidget *>(view.settingsButton()));
    // The order is the user's, kept for the next list.
    configuration->setSortOrder(AvailableDatabasesViewConfiguration::SortByDateLastOpened);
    view.teardown();
    {
        // The new view is not even started: the order has to be there as soon as its configuration
        // exists.
        AvailableDatabasesView again;
        QCOMPARE(again.configuration()->sortOrder(), AvailableDatabasesViewConfiguration::SortByDateLastOpened);
        // Puts the order back to names, since the setting outlasts the view.
        again.configuration()->setSortOrder(AvailableDatabasesViewConfiguration::SortByName);
        again.teardown();
    }
    UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("RecentDocumentURLs"));
    for (const QString &name : added)
        QDir(m_folder + "/" + name + ".alrpkg").removeRecursively();
}

void TestAvailableDatabasesView::teardownStopsAndIsSafeTwice()
{
    AvailableDatabasesView view;
    view.start();
    view.teardown();
    QVERIFY(!view.isStarted());
    // A second teardown must do no harm.
    view.teardown();
    view.start(); // after teardown nothing starts again
    QVERIFY(!view.isStarted());
}

ALR_TEST_MAIN(TestAvailableDatabasesView)
#include "tst_availabledatabasesview.moc"
