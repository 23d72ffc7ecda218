/*
 * Tests the list of downloadable packages, inside its preference pane and on its own, with
 * catalogues written to a temporary folder or served by a local HTTP server. A content manager
 * reads the catalogue and reports changes to its delegates, and the list answers by creating and
 * removing labels, buttons and progress bars, which the tests then look for. The longest test
 * follows one package from download through installation to deletion and saves screenshots in
 * light and dark on the way. Managers are declared before the views that point to them, so they
 * are destroyed after them.
 */
#include "core/content/ContentDownloadManager.h"
#include "core/places/GazetteerBuilder.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "support/FakeHttpServer.h"
#include "support/TestSupport.h"
#include "welcome/ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView.h"
#include "welcome/ContentDownloadManagerDownloadsPackageInformationView.h"
#include "welcome/ContentDownloadManagerDownloadsView.h"
#include "welcome/PreferencePaneContentDownloadManager.h"
#include "welcome/PreferencePaneRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using RowView = ContentDownloadManagerDownloadsPackageInformationAvailableDownloadView;

namespace {

// Grabs the pane once, while the download runs.
struct GrabWhileDownloading : ContentDownloadManagerDelegate
{
    // Not owned. It has to be set before the delegate is added, because the first report during a
    // download uses it.
    QWidget *view = nullptr;
    // Changes can be reported many times during one download; this flag limits the screenshots to
    // the first such report.
    bool grabbed = false;
    void contentDownloadManagerPackagesHaveBeenChanged(ContentDownloadManager *manager) override
    {
        // Takes the first download of the first package without checking sizes, so this delegate
        // fits only a manager whose catalogue has at least one of each.
        const auto download = manager->packageInformationsForIdentifiers(std::nullopt)[0]->availableDownloads[0];
        if (!grabbed && download->isCurrentlyDownloading()) {
            // Set before the grabs, so that a report arriving during them would not start another
            // round.
            grabbed = true;
            for (bool dark : {false, true}) {
                TestSupport::setDarkAppearance(dark);
                TestSupport::grabToPng(view, QStringLiteral("preferences-downloads-downloading-%1").arg(dark ? "dark" : "light"));
            }
            // The appearance is global to the test program, so it goes back to light for whatever
            // is checked next.
            TestSupport::setDarkAppearance(false);
        }
    }
    bool contentDownloadManagerWantsToDisplayError(ContentDownloadManager *, const Error &) override { return false; }
};

// Saves the view twice, adding "-light" and "-dark" to the name. A failing QVERIFY leaves only
// this helper: the test is marked as failed, but its caller goes on.
void grab(QWidget *view, const QString &name)
{
    for (bool dark : {false, true}) {
        TestSupport::setDarkAppearance(dark);
        QVERIFY(!TestSupport::grabToPng(view, QStringLiteral("%1-%2").arg(name, dark ? "dark" : "light")).isEmpty());
    }
    TestSupport::setDarkAppearance(false);
}

} // namespace

class TestPreferencePaneContentDownloadManager : public QObject
{
    Q_OBJECT

private:
    // Deleted with everything in it when the test object goes. Tests that install or list packages
    // use separate content folders below it, so an installation in one is not seen by another.
    QTemporaryDir m_dir;
    // Filled once by initTestCase and afterwards only read, both as a local catalogue and as the
    // source of the served one.
    QString m_catalogue;

    // An existing folder is accepted and an old catalogue is overwritten, which lets each data row
    // of a test write the same one again. The file is flushed and closed when it goes out of
    // scope, so it is complete when the function returns.
    void writeCatalogue(const QString &folder, const QJsonArray &entries)
    {
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath(QStringLiteral("catalogue.json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("packages"), entries}}).toJson());
    }

    // A catalogue of one package without an icon.
    void writeOtherPackageCatalogue(const QString &folder)
    {
        // The archive named here is never written to the folder, so the package can be listed but
        // not downloaded. The checksum only has the right length for SHA-256, 64 hexadecimal
        // digits.
        writeCatalogue(folder, QJsonArray{QJsonObject{{"identifier", "OtherPackage"}, {"majorVersion", "1"},
                                                      {"version", "2"}, {"title", "Other"}, {"file", "Other-1.zip"},
                                                      {"size", 1000}, {"unpackedSize", 2000},
                                                      {"sha256", QString(64, u'a')}}});
    }

private slots:
    void initTestCase()
    {
        m_catalogue = m_dir.filePath(QStringLiteral("catalogue"));
        // Here a result that converts to false means success.
        QVERIFY(!GazetteerBuilder::buildPackage(TestSupport::fixturePath(QStringLiteral("gazetteer")), m_catalogue, QStringLiteral("1.0")));
    }

    void downloadsInstallsAndDeletes()
    {
        QVERIFY(PreferencePaneRegistry::isRegistered(QStringLiteral("PreferencePaneContentDownloadManager")));
        ContentDownloadManager manager;
        manager.setLocalCatalogueFolder(m_catalogue);
        manager.setContentFolder(m_dir.filePath(QStringLiteral("content")));
        PreferencePaneContentDownloadManager pane;
        pane.setNibName(QStringLiteral("PreferencePaneContentDownloadManager"));
        // The pane gets its manager before the nib is loaded and before the first update, which is
        // when the list is expected to be filled.
        pane.setManager(&manager);
        pane.loadNib();
        // A fixed size keeps the screenshots comparable from run to run.
        pane.contentView()->resize(560, 360);
        pane.update();
        pane.contentView()->show();
        QCoreApplication::processEvents();
        ContentDownloadManagerDownloadsView *list = pane.contentDownloadManagerDownloadsView();
        QVERIFY(list);
        QCOMPARE(list->titleLabel()->text(), QStringLiteral("Downloads"));
        QCOMPARE(list->packageInformationViews().size(), 1);
        auto *package = list->packageInformationViews()[0];
        QVERIFY(package->subTitleLabel()->text().contains(QStringLiteral("GeoNames, CC BY 4.0")));
        QVERIFY(package->iconImageView());
        // With an icon the title starts at 56. Without one it starts at 12, as
        // packageWithoutIconOrDownload checks.
        QCOMPARE(package->titleLabel()->x(), 56);
        QVERIFY(package->availableDownloadViews()[0]->y() >= 48);
        RowView *row = package->availableDownloadViews()[0];
        QVERIFY(row->downloadButton() && row->downloadButton()->isVisible());
        // Controls that do not fit the current state do not exist at all, so their getters return
        // null. Code using a row must test them before each use.
        QVERIFY(!row->cancelButton() && !row->deleteButton() && !row->downloadProgressIndicator());
        grab(pane.contentView(), QStringLiteral("preferences-downloads-not-installed"));

        GrabWhileDownloading grabber;
        grabber.view = pane.contentView();
        manager.addDelegate(&grabber);
        row->downloadButton()->click();
        // Checked without running the event loop: the click itself has to switch the row to its
        // downloading state.
        QVERIFY(row->cancelButton());
        QVERIFY(row->downloadProgressIndicator());
        // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // percentage.
        QCOMPARE(row->downloadProgressIndicator()->maximum(), 0); // no progress yet: indeterminate
        // Kept as a number because the cancel button is gone once the download ends. The delete
        // button must later end at the same right edge, so the controls do not jump sideways.
        const int cancelRight = row->cancelButton()->geometry().right();
        // The download needs the event loop. QTRY_VERIFY keeps it running until the delete button
        // appears or the time limit is reached.
        QTRY_VERIFY(row->deleteButton());
        QVERIFY(grabber.grabbed);
        // The grabber lives on the stack of this test and must not be called any more after the
        // one state it was made for.
        manager.removeDelegate(&grabber);
        QVERIFY(!row->cancelButton() && !row->downloadProgressIndicator() && !row->downloadButton());
        QCOMPARE(row->deleteButton()->geometry().right(), cancelRight);
        QVERIFY(manager.isPackageInstalled(QStringLiteral("GeographicDatabase")));
        grab(pane.contentView(), QStringLiteral("preferences-downloads-installed"));

        row->deleteButton()->click();
        QVERIFY(row->downloadButton());
        QVERIFY(!manager.isPackageInstalled(QStringLiteral("GeographicDatabase")));

        // An emptied title drops its label at the next report.
        list->setDisplayTitle(QString());
        manager.requeryAndRevalidatePackagesIfNecessary();
        QVERIFY(!list->titleLabel());
        pane.teardown();
        manager.requeryAndRevalidatePackagesIfNecessary(); // the torn-down list is not called
    }

    void packageWithoutIconOrDownload()
    {
        const QString folder = m_dir.filePath(QStringLiteral("other"));
        writeOtherPackageCatalogue(folder);
        ContentDownloadManager manager;
        manager.setLocalCatalogueFolder(folder);
        manager.setContentFolder(m_dir.filePath(QStringLiteral("content-other")));
        ContentDownloadManagerDownloadsView list(QRect(0, 0, 500, 300), std::nullopt);
        list.setManager(&manager);
        list.start();
        list.show();
        // value(0) gives null for an empty list where an index would be invalid, so a missing
        // package ends in a failed check and not in a crash.
        auto *package = list.packageInformationViews().value(0);
        QVERIFY(package);
        QVERIFY(!package->iconImageView());
        QCOMPARE(package->titleLabel()->x(), 12);
        RowView *row = package->availableDownloadViews()[0];
        QVERIFY(!row->downloadButton() && !row->deleteButton() && !row->cancelButton());
        // The title leaves 112 free at the side even though this row has no button: in a row 400
        // wide it would be 288 wide.
        QCOMPARE(row->titleLabel()->width(), row->width() - 112);
        // The window is not visible: the list does not show the error.
        list.hide();
        QVERIFY(!list.contentDownloadManagerWantsToDisplayError(&manager, Error(QStringLiteral("X"), 1, QStringLiteral("x"))));
        list.teardown();
    }

    // The list shows a scroll bar only when its packages do not fit.
    void scrollBarOnlyWhenNeeded_data()
    {
        // Both rows list the same single package. Only the height of the list differs, so the
        // scroll bar depends on that alone.
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("fits") << 400 << false;
        QTest::newRow("does not fit") << 40 << true;
    }
    void scrollBarOnlyWhenNeeded()
    {
        QFETCH(int, height);
        QFETCH(bool, scrollBar);
        const QString folder = m_dir.filePath(QStringLiteral("scrolled"));
        writeOtherPackageCatalogue(folder);
        ContentDownloadManager manager;
        manager.setLocalCatalogueFolder(folder);
        manager.setContentFolder(m_dir.filePath(QStringLiteral("content-scrolled")));
        ContentDownloadManagerDownloadsView list(QRect(0, 0, 500, height), std::nullopt);
        list.setManager(&manager);
        list.start();
        list.show();
        // isVisible() on the scroll bar is meaningful only once the window is shown and laid out,
        // so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.scrollView());
        QCOMPARE(list.scrollView()->verticalScrollBar()->isVisible(), scrollBar);
        list.teardown();
    }

    // A mask icon is drawn in the label colour of the appearance the view is shown in.
    void maskIconFollowsTheAppearance_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void maskIconFollowsTheAppearance()
    {
        QFETCH(bool, dark);
        // The package is built by hand and the view gets no manager, so only the drawing of the
        // icon is tested.
        auto package = std::make_shared<ContentDownloadManagerPackageInformation>();
        package->identifier = QStringLiteral("Masked");
        package->localizedTitle = QStringLiteral("Masked");
        QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the square is drawn.
        icon.fill(Qt::transparent);
        // The temporary painter ends with this statement, so the image is no longer being painted
        // on when it is assigned to the package. The square covers pixels 4 to 11 in both
        // directions.
        QPainter(&icon).fillRect(QRect(4, 4, 8, 8), Qt::black);
        package->platformIcon = icon;
        package->platformIconIsMask = true;
        TestSupport::setDarkAppearance(dark);
        // The expected colour is read while the tested appearance is set, and the view is updated
        // under the same one. Otherwise the two could differ for a reason unrelated to the mask.
        const QColor expected = CommonColorsHelper::labelColor();
        ContentDownloadManagerDownloadsPackageInformationView view(package, nullptr);
        view.update();
        // Restored before the checks, because a failing check returns at once and would leave
        // later tests in dark mode.
        TestSupport::setDarkAppearance(false);
        QVERIFY(view.iconImageView());
        const QImage shown = view.iconImageView()->pixmap().toImage();
        // Pixel (8, 8) lies inside the square and must be tinted; pixel (1, 1), checked last, lies
        // outside and must stay transparent.
        const QColor drawn = shown.pixelColor(8, 8);
        // A small difference is allowed because premultiplied storage rounds translucent colours.
        // Red 103 at alpha 100 is stored as 40 and reads back as 102.
        for (const auto &[got, want] : {std::pair{drawn.red(), expected.red()}, std::pair{drawn.green(), expected.green()},
                                        std::pair{drawn.blue(), expected.blue()}, std::pair{drawn.alpha(), expected.alpha()}})
            QVERIFY2(std::abs(got - want) <= 2, qPrintable(drawn.name(QColor::HexArgb) + " " + expected.name(QColor::HexArgb)));
        QCOMPARE(qAlpha(shown.pixel(1, 1)), 0);
    }

    void showsWhyNothingIsListed()
    {
        ContentDownloadManager manager;
        manager.setLocalCatalogueFolder(m_dir.filePath(QStringLiteral("missing")));
        ContentDownloadManagerDownloadsView list(QRect(0, 0, 500, 300), std::nullopt);
        list.setDisplayTitle(QStringLiteral("Title"));
        list.setManager(&manager);
        list.start();
        // With nothing to list, the message takes the place of both the scroll view and the title,
        // although a title was set.
        QVERIFY(list.errorLabel());
        QVERIFY(!list.titleLabel());
        QVERIFY(list.scrollView()->isHidden());
        list.teardown();
    }

    void listsThePackagesOfADownloadServer()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        QFile catalogue(QDir(m_catalogue).filePath(QStringLiteral("catalogue.json")));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        // Only the catalogue gets a route, so this test goes as far as listing the package and
        // offering its download.
        server.routes.insert("/content/catalogue.json", {200, catalogue.readAll()});
        // The address must be stored before the list starts. The local folder set below does not
        // exist, so the package can come only from the server.
        UserDefaults::standardUserDefaults().setString(ContentDownloadManager::CatalogueURLKey,
                                                       server.baseUrl().toString() + QStringLiteral("content/catalogue.json"));
        ContentDownloadManager manager;
        manager.setLocalCatalogueFolder(m_dir.filePath(QStringLiteral("missing")));
        manager.setContentFolder(m_dir.filePath(QStringLiteral("content-server")));
        ContentDownloadManagerDownloadsView list(QRect(0, 0, 500, 300), std::nullopt);
        list.setManager(&manager);
        list.start();
        list.show();
        // The reply cannot arrive before the event loop runs, so right after the start the list
        // still shows its message.
        QVERIFY(list.errorLabel()); // while the list is fetched
        QVERIFY(list.errorLabel()->text().contains(QStringLiteral("Fetching")));
        // Runs the event loop until the fetched catalogue has become one package view; the message
        // has to be gone by then.
        QTRY_COMPARE(list.packageInformationViews().size(), 1);
        QVERIFY(!list.errorLabel());
        RowView *row = list.packageInformationViews()[0]->availableDownloadViews()[0];
        QVERIFY(row->downloadButton() && row->downloadButton()->isVisible());
        grab(&list, QStringLiteral("preferences-downloads-server"));
        list.teardown();
        // The address is kept in defaults shared by the whole process, so it is removed to keep
        // managers created later from using this server.
        UserDefaults::standardUserDefaults().removeObjectForKey(ContentDownloadManager::CatalogueURLKey);
    }
};

ALR_TEST_MAIN(TestPreferencePaneContentDownloadManager)
#include "tst_preferencepanecontentdownloadmanager.moc"
