// The database maintenance pane in a main window over a saved database: its eighteen rows, where
// each button leads, the read-only refusals, and the repair dialogs driven as a user does - the
// date format with its example and questions, the letter case of names, empty entries, dates
// that cannot be read and families with switched partners - each change one undo step with
// the offer to back up first.

#include "app/MainWindow.h"
#include "core/database/BackupRestoreManager.h"
#include "core/ProgressWindowProtocol.h"
#include "core/dates/DateParser.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Coordinate.h"
#include "core/model/Place.h"
#include "core/places/PlaceLookupController.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "entry/EditConclusionTypesSheet.h"
#include "entry/EntrySheetRegistrations.h"
#include "merge/DatabaseMaintenanceDateFormats.h"
#include "merge/DatabaseMaintenanceEmptyEntries.h"
#include "merge/DatabaseMaintenanceFailedDates.h"
#include "merge/DatabaseMaintenanceFamilyGenderSwitch.h"
#include "merge/DatabaseMaintenanceOptimizeMedia.h"
#include "core/model/BaseMedia.h"
#include "merge/DatabaseMaintenanceNameFormats.h"
#include "merge/DatabaseMaintenancePane.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/SheetRegistry.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/AlertAnswering.h"
#include "support/GazetteerFixture.h"
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QBuffer>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Spins a nested event loop for the given milliseconds, so that timers, posted events, layouts and
// repaints go on while the test waits. A plain sleep would block the very windows the test is
// waiting for.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

using AlertAnswering::answerAlert;
using AlertAnswering::openAlert;

// Gives an empty list when no alert is open, so a comparison with the expected titles fails
// instead of crashing. Because the titles are sorted, the expected list has to be written in
// alphabetical order too.
QStringList alertButtons()
{
    QStringList titles;
    if (QMessageBox *box = openAlert())
        for (QAbstractButton *b : box->buttons())
            titles << b->text();
    titles.sort(); // the box orders its buttons by their roles
    return titles;
}

// Finds a sheet by its type among the visible sheet windows, or gives null. The cast also accepts
// subclasses: openSheet<BaseSheet>() finds whichever sheet is open, while a concrete class finds
// just its own kind.
template<typename Sheet>
Sheet *openSheet()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        QList<BaseSheetWindow *> windows = w->findChildren<BaseSheetWindow *>();
        // findChildren leaves out the widget it is called on, so a sheet window that is itself
        // top-level has to be added by hand.
        if (auto *self = qobject_cast<BaseSheetWindow *>(w))
            windows << self;
        for (BaseSheetWindow *window : windows)
            if (window->isVisible())
                if (auto *sheet = qobject_cast<Sheet *>(window->baseSheet()))
                    return sheet;
    }
    return nullptr;
}

// Polls up to 100 times with 20 ms between, about two seconds in all, and gives null if the sheet
// has not come by then. Callers check the pointer before they use it.
template<typename Sheet>
Sheet *waitForSheet()
{
    Sheet *sheet = nullptr;
    for (int i = 0; i < 100 && !(sheet = openSheet<Sheet>()); ++i)
        runEventLoop(20);
    return sheet;
}

// Looks the key up in the dialogs' own text table. Expectations written this way follow a changed
// wording, unlike those spelled out as literals.
QString text(const char *key)
{
    return DatabaseMaintenanceBaseDialog::text(QString::fromLatin1(key));
}

// Button titles as they stand in the alerts; they name the button to press and are compared with
// alertButtons(), so they must match the shown text letter for letter.
const QString Continue = QStringLiteral("Continue");
const QString BackUpAndContinue = QStringLiteral("Back Up and Continue");
const QString Cancel = QStringLiteral("Cancel");
const QString OK = QStringLiteral("OK");

// A saved database package, a window over it and the maintenance pane opened from its sidebar
// function; the document's commands are recorded.
struct MaintenanceWindow
{
    // Small adds no records of its own: the database then holds the standard conclusion types and
    // whatever the fill function creates.
    enum Tree { Sample, Large, Small };
    // Members are destroyed in reverse order, so the folder declared first is removed last, after
    // the window and the package that work on the files in it.
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
    QStringList commands;
    // Counts the refusals reported through the hook, which stands in for a real alert that would
    // have to be answered.
    int readOnlyAlerts = 0;

    // Builds in a fixed order: package, records, save, read-only mode, hooks, window, pane. The
    // fill function runs before the undo stack is cleared and the package saved, so its records
    // are part of the starting state and not an undoable change.
    explicit MaintenanceWindow(Tree tree = Small, bool readOnly = false,
                               const std::function<void(ManagedObjectContext *)> &fill = {})
    {
        // The shared backup manager is pointed into the temporary folder, so each fixture starts
        // without backups and leaves none behind.
        BackupRestoreManager::sharedBackupRestoreManager().setBackupsFolderPath(dir.filePath(QStringLiteral("Backups")));
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Tree.alrpkg"))));
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        ConclusionType::addOrUpdateStandardConclusionTypes(context, false);
        if (tree == Sample) {
            QVERIFY(SampleTreeFixture::importSampleTree(context));
        } else if (tree == Large) {
            // Ten thousand persons are generated without recording undo steps for them.
            // Registration has to be switched on again below, or the repairs under test could not
            // be undone.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
        }
        if (fill)
            fill(context);
        // Pending changes are processed and the open group closed before the stack is cleared;
        // otherwise the setup could still land on it afterwards. Tests rely on the empty stack
        // when they check canUndo() or count the undo steps.
        context->processPendingChanges();
        context->closeUndoGroup();
        context->undoStack()->clear();
        QVERIFY(!package->save());
        if (readOnly)
            QVERIFY(!package->setIsInReadOnlyMode(true));
        // The hooks are set on the class, not on one pane, and before the window creates its pane.
        // They capture this fixture, which is why the destructor has to clear them.
        DatabaseMaintenancePane::DocumentHooks hooks;
        // Records the command name and reports success without carrying the command out, so a test
        // can check where a button leads without merging or exporting anything.
        hooks.perform = [this](PathPaneDocument *, QWidget *, const QString &action) {
            commands << action;
            return true;
        };
        hooks.isAvailable = [](const QString &) { return true; };
        hooks.showReadOnlyAlert = [this](PathPaneDocument *, QWidget *) { ++readOnlyAlerts; };
        DatabaseMaintenancePane::setDocumentHooks(hooks);
        window = std::make_unique<MainWindow>(context, package.get(), QStringLiteral("Tree"));
        window->resize(1100, 760);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Choosing the function need not show the pane at once. The loop below allows about three
        // seconds (100 rounds of 30 ms), and the extra 100 ms after the check lets the rows settle
        // before they are measured or clicked.
        window->selectFunctionWithIdentifier(QStringLiteral("DatabaseMaintenance"));
        for (int i = 0; i < 100 && !pane(); ++i)
            runEventLoop(30);
        QVERIFY(pane());
        runEventLoop(100);
    }
    // Cleans up after failed tests too. A check that fails returns early and can leave an alert
    // open or, in the constructor, a window that was never made, hence the test for null.
    ~MaintenanceWindow()
    {
        // Dismisses alerts left open, at most five, so that one which comes back again and again
        // cannot hang the run.
        for (int i = 0; i < 5 && openAlert(); ++i)
            openAlert()->reject();
        // Replaces the hooks with empty ones before this object goes, since the lambdas hold a
        // pointer to it.
        DatabaseMaintenancePane::setDocumentHooks({});
        if (window)
            window->teardown();
        // The window was given the context and a raw pointer to the package, so it has to go
        // first.
        window.reset();
        package.reset();
    }
    // Gives null while a different pane is current, for example after a button has led to search
    // and replace. The constructor uses this to wait for the pane.
    DatabaseMaintenancePane *pane() const
    {
        return qobject_cast<DatabaseMaintenancePane *>(window->pathPaneContainerController()->currentPaneController());
    }
    // Searches the buttons of every row for the action and gives null if none carries it. The
    // maintenance pane has to be the current one, because pane() is used unchecked.
    QPushButton *button(const QString &action) const
    {
        for (int row = 0; row < DatabaseMaintenancePane::RowCount; ++row)
            for (QPushButton *b : pane()->buttonsOfRow(row))
                if (DatabaseMaintenancePane::actionOfButton(b) == action)
                    return b;
        return nullptr;
    }
    // Scrolls the button into view and clicks it, as a user does.
    void click(const QString &action)
    {
        // The checks in here end just this helper, not the calling test; the failure is recorded
        // all the same and names the action.
        QPushButton *b = button(action);
        QVERIFY2(b, qPrintable(action));
        if (auto *scroll = pane()->contentView()->findChild<QScrollArea *>())
            scroll->ensureWidgetVisible(b);
        // Lets the scrolling take effect first, so that the click lands on the button where it now
        // is.
        runEventLoop(20);
        QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(action));
        QTest::mouseClick(b, Qt::LeftButton);
        // Gives the click time to take effect; whatever opens later is awaited by the caller with
        // waitForSheet().
        runEventLoop(50);
    }
};

// Every object the dialogs touch: dates in the four states, names in several cases, an empty
// person, a family entered the wrong way round.
void fillRepairCases(ManagedObjectContext *context)
{
    // Created first, and the tests rely on it: they take the front of the Person list as this man
    // and the front of his events as the birth.
    Person *hans = context->createNewPerson();
    hans->setFirstName(QStringLiteral("HANS"));
    hans->setLastName(QStringLiteral("VAN DER BERG"));
    hans->setGender(Person::Male);
    // Readable, but with the month in capitals: the one date of the three that rewriting to "d MMM
    // y" changes, into "24 May 1819".
    hans->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("24 MAY 1819"));
    // Cannot be read as a date, so it is the single entry in the failed dates list and has to
    // survive rewriting unchanged.
    hans->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Death"))->setDate(QStringLiteral("in his youth"));
    Person *eva = context->createNewPerson();
    eva->setFirstName(QStringLiteral("eva"));
    eva->setLastName(QStringLiteral("o'brien"));
    eva->setGender(Person::Female);
    // Already in the form "d MMM y", so it counts as unchanged when that format is applied.
    eva->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("3 Mar 1821"));
    // Counts in three places: as an empty entry, as the third person whose name stays as it is,
    // and as the blank name in the sorted list of names.
    context->createNewPerson(); // empty
    // The woman is passed as the man and the man as the woman, which gives the gender switch
    // exactly one family to put right.
    context->createNewFamilyWithMan(eva, hans);
}

} // namespace

// Tests build their own MaintenanceWindow and share no database. User defaults, parse formats and
// the gazetteer path belong to the whole process and outlive a test, so a test that changes them
// has to think of the next one. Slots ending in _data supply the rows for the slot of the same
// name.
class TestDatabaseMaintenancePane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void rowsOverTheSampleTree();
    void rowsOverALargeTree();
    void buttonsLeadToTheirTools_data();
    void buttonsLeadToTheirTools();
    void readOnlyDatabaseRefusesWritingRows();
    void dateFormatsRewriteDatesAfterTheQuestion();
    void dateFormatsRefuseAnIncompleteFormat();
    void dateFormatsOfferTheParseFormat();
    void backUpFirstMakesABackup();
    void nameFormatsChangeCaseByPopUps();
    void emptyEntriesRemoveSelectedAndAll();
    void failedDatesShowTheirRecord();
    void familyGenderSwitchSwapsPartners();
    void repairEndAlertGivesTheWindowBack_data();
    void repairEndAlertGivesTheWindowBack();
    void optimizeMediaRecompressesAfterTheQuestion_data();
    void optimizeMediaRecompressesAfterTheQuestion();
    void geoNameIDsRowMatchesPlacesOffline();
    void geoNameIDsEndAlertNeedsBothTexts_data();
    void geoNameIDsEndAlertNeedsBothTexts();
};

namespace {

// Pictures in the tree's media folder: heavy JPEGs at a very high quality (rewritten by
// optimizing), one of them wider than 3000 pixels, and a small PNG.
void fillPictures(ManagedObjectContext *context, int heavyCount)
{
    // The pictures are stored through the package behind the context, so this needs a context that
    // belongs to an open package, as in the fixture's fill function.
    CoreDataPackageController *package = context->coreDataPackageController();
    // Encodes the image in memory, hands the bytes to the package and keeps the file name it
    // returns. The record thus points at a real file, and its pixel size is that of the image.
    auto add = [&](const QImage &image, const char *format, int quality, const QString &title) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format, quality);
        auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("title"), title);
        media->setValue(QStringLiteral("fileName"), package->addMediaFileWithData(data, QString::fromLatin1(format)));
        media->setValue(QStringLiteral("pixelWidth"), image.width());
        media->setValue(QStringLiteral("pixelHeight"), image.height());
    };
    // The first picture is 3400 pixels wide and later ones 1700. With a count of 2 and the small
    // PNG the widths on disk are 300, 1700 and 3400.
    for (int i = 0; i < heavyCount; ++i) {
        // Detail everywhere keeps the file large.
        QImage heavy(i == 0 ? 3400 : 1700, 800, QImage::Format_RGB32);
        // A fixed seed per picture gives the same pixels in every run, yet different pixels in
        // each picture.
        quint32 seed = 7 + quint32(i);
        for (int y = 0; y < heavy.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(heavy.scanLine(y));
            for (int x = 0; x < heavy.width(); ++x) {
                // Unsigned arithmetic wraps around at 32 bits, which is well defined, so the
                // sequence needs no overflow check.
                seed = seed * 1664525u + 1013904223u;
                // Red and blue come from the two upper bytes of the seed and look like noise;
                // green is a repeating ramp. At x = 40, y = 0 it is 280 & 0xff = 24.
                line[x] = qRgb(int(seed >> 24), (x * 7 + y) & 0xff, int((seed >> 16) & 0xff));
            }
        }
        add(heavy, "jpg", 97, QStringLiteral("Heavy %1").arg(i + 1));
    }
    // Half transparent (alpha 128), which PNG can hold and JPEG cannot. The optimizing test
    // expects this picture to be counted as unchanged.
    QImage small(300, 200, QImage::Format_ARGB32);
    small.fill(QColor(200, 80, 40, 128));
    add(small, "png", 80, QStringLiteral("Small"));
}

// Reads the sizes from the files and not from the records' pixelWidth, so it shows what optimizing
// really wrote. A file that cannot be read gives -1, which fails the comparison. Sorting makes the
// result independent of the order of the records.
QList<int> pictureWidthsOnDisk(ManagedObjectContext *context)
{
    QList<int> widths;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture")))
        widths << QImageReader(static_cast<BaseMedia *>(object)->mediaFilePath()).size().width();
    std::sort(widths.begin(), widths.end());
    return widths;
}

// Taken before and after optimizing: a rewritten picture is stored under a new file name, so the
// names that were not there before count the rewritten files.
QStringList pictureFileNames(ManagedObjectContext *context)
{
    QStringList names;
    for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture")))
        names << object->value(QStringLiteral("fileName")).toString();
    return names;
}

} // namespace

void TestDatabaseMaintenancePane::initTestCase()
{
    // Sheets are made by class name through the registry, so they have to be registered before a
    // button can open one.
    EntrySheetRegistrations::registerSheets();
    DateParser::initDateParser();
    // Fixes the language of written dates, so that expected texts such as "24 May 1819" do not
    // depend on the machine's settings.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
    // Without animations a sheet is there or gone without a transition that the short waits would
    // have to outlast.
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    TestSupport::setDarkAppearance(false);
}

// Runs after every test, also a failed one, so a test that stops while the dark appearance is on
// does not pass it on to the next.
void TestDatabaseMaintenancePane::cleanup()
{
    TestSupport::setDarkAppearance(false);
}

void TestDatabaseMaintenancePane::rowsOverTheSampleTree()
{
    MaintenanceWindow w(MaintenanceWindow::Sample);
    DatabaseMaintenancePane *pane = w.pane();
    QCOMPARE(pane->rows().size(), 18);
    QCOMPARE(pane->rowsView()->height(), 2698);
    for (int row = 0; row < 18; ++row) {
        QCOMPARE(pane->rows().at(row)->height(), 150);
        QCOMPARE(pane->rows().at(row)->index(), row);
        // Rows count from 0. The condition reads as (row == 1 || row == 4) ? 3 : 1, so the second
        // and fifth rows have three buttons and the others one.
        QCOMPARE(pane->buttonsOfRow(row).size(), row == 1 || row == 4 ? 3 : 1);
        // The texts are the table's, never the keys.
        const QLabel *title = pane->rows().at(row)->findChild<QLabel *>(QStringLiteral("title"));
        QVERIFY(title && !title->text().startsWith(QLatin1Char('_')));
        QVERIFY(!pane->rows().at(row)->findChild<QLabel *>(QStringLiteral("image"))->pixmap().isNull());
    }
    // Three buttons of a row stand side by side without overlapping.
    const QList<QPushButton *> three = pane->buttonsOfRow(1);
    // right() is the last pixel column inside the widget, x + width - 1. A button at 0 with width
    // 100 ends at 99, so a neighbour starting at 100 passes and one starting at 99 fails.
    QVERIFY(three.at(0)->geometry().right() < three.at(1)->x());
    QVERIFY(three.at(1)->geometry().right() < three.at(2)->x());
    // The picture is at the right edge and the texts leave room for it.
    const QWidget *firstRow = pane->rows().first();
    // Since right() is the last column inside the picture, 24 columns stay free beside it: in a
    // row 800 wide the picture ends at column 775 and 776 to 799 are left.
    QCOMPARE(firstRow->findChild<QLabel *>(QStringLiteral("image"))->geometry().right(), firstRow->width() - 25);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("maintenance_pane_light"));
    TestSupport::setDarkAppearance(true);
    // The new appearance needs a turn of the event loop to be painted before the picture is taken.
    runEventLoop(100);
    TestSupport::grabToPng(w.window.get(), QStringLiteral("maintenance_pane_dark"));
}

void TestDatabaseMaintenancePane::rowsOverALargeTree()
{
    MaintenanceWindow w(MaintenanceWindow::Large);
    QCOMPARE(w.pane()->rows().size(), 18);
    // The failed dates of ten thousand persons are listed.
    w.click(QStringLiteral("openFailedDates"));
    auto *dialog = waitForSheet<DatabaseMaintenanceFailedDates>();
    QVERIFY(dialog);
    // The number of unreadable dates depends on the generated tree, so the list is compared with
    // the dialog's own result and not with a fixed count.
    QCOMPARE(dialog->failedDatesTableView()->topLevelItemCount(), int(dialog->failedDates().size()));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // The sheet may need further events to close, so the check is repeated until it holds or times
    // out.
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceFailedDates>());
}

void TestDatabaseMaintenancePane::buttonsLeadToTheirTools_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("opens"); // a sheet class, "command:<name>" or "pane:<class>"
    QTest::addColumn<QString>("entity");
    const char *const types[][2] = {{"editPersonEventTypes", "ConclusionPersonEventType"},
                                    {"editPersonFactTypes", "ConclusionPersonFactType"},
                                    {"editFamilyEventTypes", "ConclusionFamilyEventType"},
                                    {"editAdditionalNameTypes", "ConclusionAdditionalNameType"},
                                    {"editAssociateRelationTypes", "ConclusionAssociateRelationType"},
                                    {"editToDoPriorityTypes", "ConclusionToDoPriorityType"},
                                    {"editToDoStatusTypes", "ConclusionToDoStatusType"},
                                    {"editToDoTypeTypes", "ConclusionToDoTypeType"}};
    // The action doubles as the name of the row. The entity in the last column tells the eight
    // rows apart, as they all open the same sheet class.
    for (const auto &type : types)
        QTest::newRow(type[0]) << type[0] << "EditConclusionTypesSheet" << type[1];
    // The entity stays empty from here on; it is compared just for the sheet that edits conclusion
    // types.
    QTest::newRow("place templates") << "editPlaceTemplateTypes" << "EditPlaceTemplatesSheet" << "";
    QTest::newRow("source templates") << "editSourceTemplateTypes" << "EditSourceTemplatesSheet" << "";
    QTest::newRow("search and replace") << "openSearchAndReplace" << "pane:SearchAndReplacePane" << "";
    QTest::newRow("merge") << "merge" << "command:openMergeDatabasesSheet" << "";
    QTest::newRow("export subtree") << "exportSubtree" << "command:exportSubtreeOfCurrentFamilyTree" << "";
    QTest::newRow("remove subtree") << "removeSubtree" << "command:removeSubtreeFromCurrentFamilyTree" << "";
    QTest::newRow("failed dates") << "openFailedDates" << "DatabaseMaintenanceFailedDates" << "";
    QTest::newRow("date formats") << "openDateFormats" << "DatabaseMaintenanceDateFormats" << "";
    QTest::newRow("name formats") << "openNameFormats" << "DatabaseMaintenanceNameFormats" << "";
    QTest::newRow("empty entries") << "openEmptyEntries" << "DatabaseMaintenanceEmptyEntries" << "";
    QTest::newRow("gender switch") << "openFamilyGenderSwitch" << "DatabaseMaintenanceFamilyGenderSwitch" << "";
    QTest::newRow("optimize media") << "optimizeMedia" << "DatabaseMaintenanceOptimizeMedia" << "";
}

// The form of the expected value selects one of four checks: a recorded command, a change of pane,
// one of the maintenance dialogs, or a sheet from elsewhere. A new row in the data has to fit one
// of these forms.
void TestDatabaseMaintenancePane::buttonsLeadToTheirTools()
{
    QFETCH(QString, action);
    QFETCH(QString, opens);
    QFETCH(QString, entity);
    MaintenanceWindow w;
    if (opens.startsWith(QLatin1String("command:"))) {
        w.click(action);
        // Cuts off "command:", which is 8 characters long. Comparing the whole list also proves
        // that the click sent this command once and no other.
        QCOMPARE(w.commands, QStringList{opens.mid(8)});
    } else if (opens.startsWith(QLatin1String("pane:"))) {
        w.click(action);
        BaseFunctionPaneController *current = nullptr;
        // The old pane may stay current for a while, or there may be none, so the loop waits up to
        // about three seconds for the expected class name.
        for (int i = 0; i < 100; ++i) {
            current = w.window->pathPaneContainerController()->currentPaneController();
            if (current && current->className() == opens.mid(5))
                break;
            runEventLoop(30);
        }
        // The loop also ends when its time is up, possibly with the old pane still current, so the
        // class name has to be compared once more.
        QVERIFY(current);
        QCOMPARE(current->className(), opens.mid(5));
        QCOMPARE(current->functionPaneDescription()->attribute(QStringLiteral("showEntityNameControl")).toBool(), true);
    } else if (opens.startsWith(QLatin1String("DatabaseMaintenance"))) {
        w.click(action);
        // Waits for the common base class, so a wrong dialog is found and reported by its name
        // instead of as a timeout.
        DatabaseMaintenanceBaseDialog *dialog = waitForSheet<DatabaseMaintenanceBaseDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->dialogClassName(), opens);
        QVERIFY(!dialog->titleForHeader().startsWith(QLatin1Char('_')));
        TestSupport::grabToPng(dialog->sheet(), opens);
        // A dialog that works on its own first lets the user close it once it is done.
        QTRY_VERIFY(dialog->closeButton()->isEnabled());
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!openSheet<DatabaseMaintenanceBaseDialog>());
    } else {
        // The sheet of another part, made by class name with the row's entity.
        QVERIFY(SheetRegistryHelper::isRegistered(opens));
        w.click(action);
        BaseSheet *sheet = waitForSheet<BaseSheet>();
        QVERIFY2(sheet, qPrintable(opens));
        QCOMPARE(QString::fromLatin1(sheet->metaObject()->className()), opens);
        // The two template sheets are not of this type and skip the comparison. For the eight type
        // editors it shows that the row passed on its own entity.
        if (auto *types = qobject_cast<EditConclusionTypesSheet *>(sheet))
            QCOMPARE(types->conclusionTypeEntityName(), entity);
        // Closed directly, as these sheets' own buttons are not under test. The sheet has to be
        // gone before the fixture takes the window down.
        sheet->close();
        QTRY_VERIFY(!openSheet<BaseSheet>());
    }
    // The database is writable here, so no button may have led to the read-only refusal.
    QCOMPARE(w.readOnlyAlerts, 0);
}

// Clicks every enabled button over a read-only database and checks the outcome by row: refusing
// rows give one alert and change nothing, the failed dates list opens, and the document's commands
// are passed on.
void TestDatabaseMaintenancePane::readOnlyDatabaseRefusesWritingRows()
{
    MaintenanceWindow w(MaintenanceWindow::Small, true);
    QVERIFY(w.pane()->isInReadOnlyMode());
    int expectedAlerts = 0;
    for (int row = 0; row < DatabaseMaintenancePane::RowCount; ++row) {
        for (QPushButton *b : w.pane()->buttonsOfRow(row)) {
            // click() insists on an enabled button, so disabled ones are passed over here.
            if (!b->isEnabled())
                continue;
            const QString action = DatabaseMaintenancePane::actionOfButton(b);
            // Emptied before each click, so that the checks below see just what this button sent.
            w.commands.clear();
            w.click(action);
            if (DatabaseMaintenancePane::rowRefusesReadOnlyDatabase(row)) {
                // The fixture's counter is never reset, so the expected number grows along with
                // it. A second alert for one click would show up as a difference.
                ++expectedAlerts;
                QCOMPARE(w.readOnlyAlerts, expectedAlerts);
                QVERIFY2(!openSheet<BaseSheet>(), qPrintable(action));
                QVERIFY(w.commands.isEmpty());
                // If the click had led elsewhere, pane() would give null and the comparison would
                // fail.
                QCOMPARE(w.window->pathPaneContainerController()->currentPaneController(), w.pane());
            } else if (row == 11) {
                // Reading the dates writes nothing: the list opens.
                auto *dialog = waitForSheet<DatabaseMaintenanceFailedDates>();
                QVERIFY(dialog);
                QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
                // The list has to be gone before the next button is clicked, otherwise it would be
                // found by the check that a refusing row opens no sheet.
                QTRY_VERIFY(!openSheet<BaseSheet>());
            } else if (row >= 8 && row <= 10) {
                // The document's commands decide for themselves.
                QCOMPARE(w.commands.size(), 1);
            }
        }
    }
    // Disabled buttons are skipped above, so the loop alone could pass without testing much. This
    // makes sure that at least twelve refusals really took place.
    QVERIFY(expectedAlerts >= 12);
}

void TestDatabaseMaintenancePane::dateFormatsRewriteDatesAfterTheQuestion()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    w.click(QStringLiteral("openDateFormats"));
    auto *dialog = waitForSheet<DatabaseMaintenanceDateFormats>();
    QVERIFY(dialog);
    QLineEdit *field = dialog->newDateFormatTextField();
    field->selectAll();
    // Typed key by key over the selected old text, so the field reports the changes just as it
    // does for a user.
    QTest::keyClicks(field, QStringLiteral("d MMM y"));
    QVERIFY(dialog->newDateFormatExampleLabel()->text().startsWith(QStringLiteral("Example: ")));
    // Changing the language shows the example in it at once.
    QComboBox *language = dialog->newDateFormatLocalizationIdentifierPopup();
    const int german = language->findData(QStringLiteral("de"));
    // findData gives -1 when German is not offered, and the language part is then left out.
    if (german >= 0) {
        const QString before = dialog->newDateFormatExampleLabel()->text();
        language->setFocus();
        // Home moves to the first entry, from where Down is sure to reach the wanted one. Keys are
        // used because the pop-up then reports a choice made by the user, which setting the index
        // in code would not do in the same way.
        QTest::keyClick(language, Qt::Key_Home);
        while (language->currentIndex() != german)
            QTest::keyClick(language, Qt::Key_Down);
        QVERIFY(UserDefaults::standardUserDefaults().stringForKey(DatabaseMaintenanceDateFormats::LastUsedLocalizationIdentifierKey)
                == QStringLiteral("de"));
        // The example is expected to show today's month. In April and August the short names, Apr
        // and Aug, are the same in both languages, so the text need not change.
        if (QDate::currentDate().month() != 4 && QDate::currentDate().month() != 8)
            QVERIFY(dialog->newDateFormatExampleLabel()->text() != before);
        // Back to English, or the birth date would be written with a German month and the results
        // below would not match.
        QTest::keyClick(language, Qt::Key_Home);
        while (language->currentData().toString() != QStringLiteral("en"))
            QTest::keyClick(language, Qt::Key_Down);
    }
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_dateformats"));

    // The question shows the counts; Cancel changes nothing.
    QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    // A question offers these three buttons; the list is in the sorted order that alertButtons()
    // returns.
    QCOMPARE(alertButtons(), (QStringList{BackUpAndContinue, Cancel, Continue}));
    // The tree holds three dates: one to rewrite, one already in the format and one that cannot be
    // read. So the question announces 1 of 3.
    QVERIFY(answerAlert(Cancel).contains(QStringLiteral("1 of 3 dates")));
    Person *hans = static_cast<Person *>(w.context->allObjectsOfEntity(QStringLiteral("Person")).front());
    QCOMPARE(hans->events().front()->value(QStringLiteral("date")).toString(), QStringLiteral("24 MAY 1819"));
    // Cancelling must not even leave an empty undo step behind.
    QVERIFY(!w.context->canUndo());

    // The dialog is still open after Cancel, so the same button asks again. This time two alerts
    // follow: the question and then the report.
    QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    answerAlert(Continue);
    const QString done = answerAlert(OK);
    // The four counts add up to the three dates: "24 MAY 1819" rewritten, "3 Mar 1821" already
    // right, none impossible to write, "in his youth" unreadable.
    QVERIFY2(done.contains(QStringLiteral("1 dates were written anew, 1 were already in this format, 0 cannot be written "
                                          "in it and 1 could not be read")),
             qPrintable(done));
    // "d MMM y" is read already: no offer to add it.
    runEventLoop(100);
    QVERIFY(!openAlert());
    QStringList dates;
    for (BaseObject *e : w.context->allObjectsOfEntity(QStringLiteral("PersonEvent")))
        dates << e->value(QStringLiteral("date")).toString();
    dates.sort();
    QCOMPARE(dates, (QStringList{QStringLiteral("24 May 1819"), QStringLiteral("3 Mar 1821"), QStringLiteral("in his youth")}));
    // One undo step takes it back.
    w.context->undo();
    dates.clear();
    for (BaseObject *e : w.context->allObjectsOfEntity(QStringLiteral("PersonEvent")))
        dates << e->value(QStringLiteral("date")).toString();
    // Together with the next check this proves a single step: one undo brings the old text back
    // and nothing is left to undo.
    QVERIFY(dates.contains(QStringLiteral("24 MAY 1819")));
    QVERIFY(!w.context->canUndo());
}

void TestDatabaseMaintenancePane::dateFormatsRefuseAnIncompleteFormat()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    w.click(QStringLiteral("openDateFormats"));
    auto *dialog = waitForSheet<DatabaseMaintenanceDateFormats>();
    QVERIFY(dialog);
    dialog->newDateFormatTextField()->selectAll();
    // A year alone does not make a complete date, so the example gives way to a notice and the
    // repair has to be refused.
    QTest::keyClicks(dialog->newDateFormatTextField(), QStringLiteral("yyyy"));
    QCOMPARE(dialog->newDateFormatExampleLabel()->text(), text("_DatabaseMaintenanceDateFormats_NotACompleteFormatExample"));
    QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    // The text of an alert begins with its headline, so comparing the start is enough.
    QVERIFY(answerAlert(OK).startsWith(text("_DatabaseMaintenanceDateFormats_EnterCompleteDateFormatHeadline")));
    runEventLoop(50);
    // After the refusal no question may follow. An alert here would mean that the repair went on
    // with the incomplete format.
    QVERIFY(!openAlert());
    QVERIFY(!w.context->canUndo());
    QVERIFY(openSheet<DatabaseMaintenanceDateFormats>());
    // The field keeps what was typed for the next time.
    QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(DatabaseMaintenanceDateFormats::LastUsedFormatKey),
             QStringLiteral("yyyy"));
    // The user defaults outlive the test, so the remembered incomplete format is taken out again.
    UserDefaults::standardUserDefaults().removeObjectForKey(DatabaseMaintenanceDateFormats::LastUsedFormatKey);
}

void TestDatabaseMaintenancePane::dateFormatsOfferTheParseFormat()
{
    // A format the parser does not read yet: Cancel keeps the parse formats, Add puts it first.
    for (const bool add : {false, true}) {
        // A new database in each round, since the first round already rewrites the dates.
        MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
        // The parse formats are kept for the whole process. They are remembered here to compare
        // with and to put back after the round that adds one.
        const QVariantList before = DateParser::parseDateFormats();
        w.click(QStringLiteral("openDateFormats"));
        auto *dialog = waitForSheet<DatabaseMaintenanceDateFormats>();
        QVERIFY(dialog);
        dialog->newDateFormatTextField()->selectAll();
        QTest::keyClicks(dialog->newDateFormatTextField(), QStringLiteral("y/dd/MM"));
        const QString parseFormat = DateParser::convertStringFromDateFormatToParseDateFormat(QStringLiteral("y/dd/MM"));
        // The test depends on this: for a format the parser already reads, the offer would not
        // appear and the third alert below would be missing.
        QVERIFY(!DateParser::isParseDateFormatAvailable(parseFormat));
        QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
        // Three alerts come one after the other: the question, the report, and then the offer to
        // add the format. They have to be answered in this order.
        answerAlert(Continue);
        answerAlert(OK);
        QVERIFY(answerAlert(add ? QStringLiteral("Add") : Cancel).contains(parseFormat));
        if (add) {
            QCOMPARE(DateParser::parseDateFormats().size(), before.size() + 1);
            QCOMPARE(DateParser::parseDateFormats().front().toMap().value(DateParser::FormatStringKey).toString(), parseFormat);
            // Takes the added format out again, so that later tests parse dates with the usual
            // list.
            DateParser::setParseDateFormats(before);
        } else {
            QCOMPARE(DateParser::parseDateFormats(), before);
        }
    }
    UserDefaults::standardUserDefaults().removeObjectForKey(DatabaseMaintenanceDateFormats::LastUsedFormatKey);
}

void TestDatabaseMaintenancePane::backUpFirstMakesABackup()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    // Backups are looked up by the package's name without its extension: "Tree.alrpkg" gives
    // "Tree".
    const QString packageName = QFileInfo(w.package->packagePath()).completeBaseName();
    // Checked before the repair, so that the one backup found afterwards must come from it.
    QVERIFY(BackupRestoreManager::sharedBackupRestoreManager().orderedAvailableBackupsForPackageName(packageName).isEmpty());
    w.click(QStringLiteral("openFamilyGenderSwitch"));
    auto *dialog = waitForSheet<DatabaseMaintenanceFamilyGenderSwitch>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->switchButton(), Qt::LeftButton);
    answerAlert(BackUpAndContinue);
    QCOMPARE(BackupRestoreManager::sharedBackupRestoreManager().orderedAvailableBackupsForPackageName(packageName).size(), 1);
    auto *family = static_cast<Family *>(w.context->anyObjectOfEntity(QStringLiteral("Family")));
    // The backup is not the end of it: the repair has to go on afterwards, which shows in Hans now
    // being the man of the family.
    QCOMPARE(family->man()->firstName(), QStringLiteral("HANS"));
}

void TestDatabaseMaintenancePane::optimizeMediaRecompressesAfterTheQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("stopAtOnce");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("rewritten");
    // Both heavy pictures are rewritten and the PNG is left alone, which makes 2 + 1 = 3 pictures.
    QTest::newRow("continue") << Continue << false << "Pictures recompressed: 2. Unchanged: 1." << 2;
    QTest::newRow("cancel") << Cancel << false << "Nothing was changed." << 0;
    // Pictures that were not reached count neither as recompressed nor as unchanged, so the two
    // numbers add up to 1 here and not to 3.
    QTest::newRow("stop after the first") << Continue << true
                                          << "Pictures recompressed: 1. Unchanged: 0. Stopped before the last picture."
                                          << 1;
}

void TestDatabaseMaintenancePane::optimizeMediaRecompressesAfterTheQuestion()
{
    QFETCH(QString, answer);
    QFETCH(bool, stopAtOnce);
    QFETCH(QString, status);
    QFETCH(int, rewritten);
    MaintenanceWindow w(MaintenanceWindow::Small, false, [](ManagedObjectContext *c) { fillPictures(c, 2); });
    // Taken before the dialog opens, as the names change once pictures are rewritten.
    const QStringList namesBefore = pictureFileNames(w.context);
    w.click(QStringLiteral("optimizeMedia"));
    auto *dialog = waitForSheet<DatabaseMaintenanceOptimizeMedia>();
    QVERIFY(dialog);
    // Looking at the pictures and working on them, the dialog cannot be closed.
    QVERIFY(!dialog->closeButton()->isEnabled());
    bool stopClicked = false;
    if (stopAtOnce) {
        // The Stop button answers between pictures: clicked once the first is done.
        connect(dialog->progressIndicator(), &QProgressBar::valueChanged, dialog, [&](int done) {
            // Ignores the value 0 from before the first picture is done, and clicks no more than
            // once, as the bar may report further values.
            if (done < 1 || stopClicked || !dialog->stopButton()->isEnabled())
                return;
            stopClicked = true;
            QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
        });
    }
    const QString question = answerAlert(answer);
    QVERIFY2(question.contains(QStringLiteral("2 of 3 pictures")), qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("cannot be undone")));
    QVERIFY(question.contains(QStringLiteral("at their full size in pixels")));
    QTRY_VERIFY(dialog->closeButton()->isEnabled());
    // Makes sure that the stop case really clicked the button, and did not pass or fail for
    // another reason.
    QCOMPARE(stopClicked, stopAtOnce);
    QCOMPARE(dialog->statusText()->text(), status);
    QVERIFY(!dialog->progressIndicator()->isVisible());
    QVERIFY(!dialog->stopButton()->isEnabled());
    // Rewritten or not, every picture keeps its size in pixels.
    QCOMPARE(pictureWidthsOnDisk(w.context), (QList<int>{300, 1700, 3400}));
    // Counts the records whose file name was not there before: 2, 0 or 1, depending on the data
    // row.
    int renamed = 0;
    for (const QString &name : pictureFileNames(w.context))
        renamed += namesBefore.contains(name) ? 0 : 1;
    QCOMPARE(renamed, rewritten);
    // What was rewritten is saved with the new files.
    QVERIFY(!w.context->hasChanges());
    // The row's name becomes part of the file name, with underscores for spaces: "stop after the
    // first" gives "stop_after_the_first".
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_optimizemedia_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceOptimizeMedia>());
}

void TestDatabaseMaintenancePane::nameFormatsChangeCaseByPopUps()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    w.click(QStringLiteral("openNameFormats"));
    auto *dialog = waitForSheet<DatabaseMaintenanceNameFormats>();
    QVERIFY(dialog);
    // First and last names capitalised, by the keyboard.
    for (QComboBox *popup : {dialog->firstNamePopup(), dialog->lastNamePopup()}) {
        // The pop-ups start at the entry that leaves names unchanged, so one step down selects the
        // value 1, capitalised.
        popup->setFocus();
        QTest::keyClick(popup, Qt::Key_Down);
        QCOMPARE(popup->currentData().toInt(), 1);
    }
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_nameformats"));
    QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    QVERIFY(answerAlert(Continue).contains(QStringLiteral("of 2 persons")));
    // Counts persons, not single name fields: Hans and Eva change in both first and last name and
    // count as 2, while the empty person is the 1 that stayed.
    QVERIFY(answerAlert(OK).contains(QStringLiteral("2 names were changed, 1 stayed")));
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceNameFormats>());
    QStringList names;
    for (BaseObject *p : w.context->allObjectsOfEntity(QStringLiteral("Person")))
        names << static_cast<Person *>(p)->firstName() + QLatin1Char(' ') + static_cast<Person *>(p)->lastName();
    names.sort();
    // Shows the finer rules of capitalising: "VAN DER BERG" keeps its particles in lower case and
    // "o'brien" gets a capital after the apostrophe. The empty person yields a lone space, which
    // sorts first.
    QCOMPARE(names, (QStringList{QStringLiteral(" "), QStringLiteral("Eva O'Brien"), QStringLiteral("Hans van der Berg")}));
    w.context->undo();
    QCOMPARE(static_cast<Person *>(w.context->allObjectsOfEntity(QStringLiteral("Person")).front())->lastName(),
             QStringLiteral("VAN DER BERG"));

    // All pop-ups unchanged: no question, every object counts as unchanged.
    w.click(QStringLiteral("openNameFormats"));
    dialog = waitForSheet<DatabaseMaintenanceNameFormats>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    // This time the first alert is already the report, and all three persons count as unchanged.
    QVERIFY(answerAlert(OK).contains(QStringLiteral("0 names were changed, 3 stayed")));
    // The earlier change was undone above, so a step found here could come just from this second
    // run, which must not record one.
    QVERIFY(!w.context->canUndo());
}

void TestDatabaseMaintenancePane::emptyEntriesRemoveSelectedAndAll()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, [](ManagedObjectContext *context) {
        fillRepairCases(context);
        // With the empty person from fillRepairCases this makes two empty persons and one empty
        // family, three entries in all.
        context->createNewPerson();
        context->createNewFamily();
    });
    w.click(QStringLiteral("openEmptyEntries"));
    auto *dialog = waitForSheet<DatabaseMaintenanceEmptyEntries>();
    QVERIFY(dialog);
    QTreeWidget *list = dialog->unusedEntriesTableView();
    QCOMPARE(list->topLevelItemCount(), 3);
    QVERIFY(dialog->informativeText()->text().startsWith(QStringLiteral("3 entries")));
    QVERIFY(dialog->removeButton()->isEnabled());
    // Nothing is selected when the list opens, so just the button for all entries is enabled.
    QVERIFY(!dialog->removeSelectedButton()->isEnabled());
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_emptyentries"));
    // The last row (the family) is removed on its own; the dialog stays open.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
    QVERIFY(dialog->removeSelectedButton()->isEnabled());
    QTest::mouseClick(dialog->removeSelectedButton(), Qt::LeftButton);
    QCOMPARE(list->topLevelItemCount(), 2);
    // The family of Hans and Eva has to remain; only the one without members was removed.
    QCOMPARE(w.context->countForEntity(QStringLiteral("Family")), 1);
    QVERIFY(openSheet<DatabaseMaintenanceEmptyEntries>());
    // Remove all asks with the count, then reports it.
    QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
    QVERIFY(answerAlert(Continue).contains(QStringLiteral("2 entries")));
    QVERIFY(answerAlert(OK).contains(QStringLiteral("2 entries were removed")));
    // Of four persons the two empty ones are gone, while Hans and Eva stay.
    QCOMPARE(w.context->countForEntity(QStringLiteral("Person")), 2);
    // Each removal was one undo step.
    QCOMPARE(w.context->undoStack()->count(), 2);

    // With nothing left the dialog says so and "remove all" reports 0.
    w.click(QStringLiteral("openEmptyEntries"));
    dialog = waitForSheet<DatabaseMaintenanceEmptyEntries>();
    QVERIFY(dialog);
    QCOMPARE(dialog->informativeText()->text(), text("_DatabaseMaintenanceEmptyEntries_NoEmptyEntriesFoundInformative"));
    QVERIFY(!dialog->unusedEntriesTableView()->isVisible());
    QVERIFY(!dialog->removeButton()->isEnabled());
}

void TestDatabaseMaintenancePane::failedDatesShowTheirRecord()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    BaseObject *shown = nullptr;
    // Catches the request to edit a record instead of having an editor open for it. The block
    // writes to a local variable, so the observer is removed again before that goes out of scope.
    NotificationCenter::defaultCenter().addObserver(this, PathPaneContainerWindow::ShowEditForObjectNotificationName, nullptr,
                                                    [&shown](const Notification &n) {
                                                        shown = n.userInfo.value(PathPaneContainerWindow::ObjectKey).value<BaseObject *>();
                                                    });
    w.click(QStringLiteral("openFailedDates"));
    auto *dialog = waitForSheet<DatabaseMaintenanceFailedDates>();
    QVERIFY(dialog);
    QTreeWidget *list = dialog->failedDatesTableView();
    // The other two dates can be read, so just the text "in his youth" is listed.
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("in his youth"));
    QVERIFY(list->topLevelItem(0)->text(2).contains(QStringLiteral("HANS")));
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_faileddates"));
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    // Selects the row first, as a user's first click does, and then double-clicks the same spot,
    // which has to close the list and ask for the record.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceFailedDates>());
    NotificationCenter::defaultCenter().removeObserver(this);
    QVERIFY(shown);
    // The record handed over is the event that holds the date, not the person it belongs to.
    QCOMPARE(shown->value(QStringLiteral("date")).toString(), QStringLiteral("in his youth"));
}

void TestDatabaseMaintenancePane::familyGenderSwitchSwapsPartners()
{
    MaintenanceWindow w(MaintenanceWindow::Small, false, fillRepairCases);
    w.click(QStringLiteral("openFamilyGenderSwitch"));
    auto *dialog = waitForSheet<DatabaseMaintenanceFamilyGenderSwitch>();
    QVERIFY(dialog);
    QVERIFY(dialog->switchButton()->isEnabled());
    QCOMPARE(dialog->familiesList()->topLevelItemCount(), 1);
    // The family entered with Eva as the man is the single one found.
    QVERIFY(dialog->explanationText()->text().startsWith(QStringLiteral("In 1 families")));
    TestSupport::grabToPng(dialog->sheet(), QStringLiteral("maintenance_genderswitch"));
    QTest::mouseClick(dialog->switchButton(), Qt::LeftButton);
    QVERIFY(answerAlert(Continue).contains(QStringLiteral("1 families")));
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceFamilyGenderSwitch>());
    auto *family = static_cast<Family *>(w.context->anyObjectOfEntity(QStringLiteral("Family")));
    QCOMPARE(family->man()->firstName(), QStringLiteral("HANS"));
    QCOMPARE(family->woman()->firstName(), QStringLiteral("eva"));
    w.context->undo();
    // The undo restores the same family object, so the pointer fetched before stays usable.
    QCOMPARE(family->man()->firstName(), QStringLiteral("eva"));

    // Puts the partners right again, so that opening the dialog a second time must find no family
    // to switch.
    w.context->redo();
    w.click(QStringLiteral("openFamilyGenderSwitch"));
    dialog = waitForSheet<DatabaseMaintenanceFamilyGenderSwitch>();
    QVERIFY(dialog);
    QVERIFY(!dialog->switchButton()->isEnabled());
    QCOMPARE(dialog->explanationText()->text(), text("_DatabaseMaintenanceFamilyGenderSwitch_NoFamiliesFound"));
}

void TestDatabaseMaintenancePane::repairEndAlertGivesTheWindowBack_data()
{
    QTest::addColumn<QString>("repair");
    // The dialog closes before its end alert, or with it.
    QTest::newRow("empty entries") << "openEmptyEntries";
    // No pop-up is changed in this case, so the end alert comes without a question before it.
    QTest::newRow("name formats") << "openNameFormats";
}

// With a second tree open, the window the repair ran in is the active one once its end alert
// is answered, even when the system had put the other window in front meanwhile: the next
// command (a save) goes to the tree that was repaired.
void TestDatabaseMaintenancePane::repairEndAlertGivesTheWindowBack()
{
    QFETCH(QString, repair);
    // Built first, so the window under test is made after it, and its hooks are the ones in force.
    MaintenanceWindow other(MaintenanceWindow::Small);
    MaintenanceWindow w(MaintenanceWindow::Small, false, [](ManagedObjectContext *context) {
        fillRepairCases(context);
        // Together with the empty person this gives the two entries named in the question.
        context->createNewFamily();
    });
    // The repair has to start from the active window, otherwise there would be nothing to give
    // back at the end.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.click(repair);
    if (repair == QLatin1String("openEmptyEntries")) {
        auto *dialog = waitForSheet<DatabaseMaintenanceEmptyEntries>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
        QVERIFY(answerAlert(Continue).contains(QStringLiteral("2 entries")));
    } else {
        auto *dialog = waitForSheet<DatabaseMaintenanceNameFormats>();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->adjustButton(), Qt::LeftButton);
    }
    // The end alert must be open before the other window is brought forward, as the case under
    // test is a change of window while the alert waits.
    QTRY_VERIFY(openAlert());
    other.window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), other.window.get());
    // Both reports contain this word: "2 entries were removed" and "0 names were changed".
    QVERIFY(answerAlert(OK).contains(QStringLiteral("were")));
    QTRY_VERIFY(!openSheet<DatabaseMaintenanceEmptyEntries>() && !openSheet<DatabaseMaintenanceNameFormats>());
    QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
}

void TestDatabaseMaintenancePane::geoNameIDsRowMatchesPlacesOffline()
{
    // Declared before the fixture, so the gazetteer's folder is still there when the window is
    // taken down.
    QTemporaryDir gazetteerDir;
    const QString gazetteer = GazetteerFixture::buildFixtureDatabase(gazetteerDir.path());
    QVERIFY(!gazetteer.isEmpty());
    BaseObject *place = nullptr;
    // The fill function passes the new place out through the captured pointer, so the test can
    // look at the same object after each run.
    MaintenanceWindow w(MaintenanceWindow::Small, false, [&place](ManagedObjectContext *context) {
        auto *p = static_cast<Place *>(context->createNewPlace());
        p->setValue(QStringLiteral("placeName"), QStringLiteral("Springfield"));
        p->createCoordinate()->setLatitude(39.81);
        p->coordinate()->setLongitude(-89.65);
        place = p;
    });
    // Without the gazetteer the end says where to get it and nothing changes.
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(gazetteerDir.filePath(QStringLiteral("none")));
    w.click(QStringLiteral("findGeoNameIDs"));
    QVERIFY(answerAlert(OK).contains(QStringLiteral("Preferences")));
    // The failed lookup must leave the place without an ID, or the successful run below would
    // prove nothing.
    QVERIFY(place->value(QStringLiteral("geoNameID")).toString().isEmpty());
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(gazetteer);
    w.click(QStringLiteral("findGeoNameIDs"));
    QVERIFY(answerAlert(OK).contains(QStringLiteral("1 of 1 places")));
    // The ID comes from the small gazetteer built for the tests; it is kept as text and compared
    // as such.
    QCOMPARE(place->value(QStringLiteral("geoNameID")).toString(), QStringLiteral("1"));
    w.context->undo();
    QVERIFY(place->value(QStringLiteral("geoNameID")).toString().isEmpty());
    // The lookup controller is shared by the whole process, so it must not keep a path into a
    // folder that is deleted at the end of this test.
    PlaceLookupController::sharedPlaceLookupController()->setGeographicDatabasePath(QString());
}

void TestDatabaseMaintenancePane::geoNameIDsEndAlertNeedsBothTexts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    QTest::addColumn<bool>("shown");
    // The alert needs a message and an informative text. Each of the other two rows leaves out one
    // of them and expects no alert.
    QTest::newRow("both") << "Geographic IDs found" << "2 of 3 places got one." << true;
    QTest::newRow("no informative") << "Geographic IDs found" << "" << false;
    QTest::newRow("no message") << "" << "2 of 3 places got one." << false;
}

// The lookup's end reaches the pane as the core reports it: an alert on the window only when
// the core gives both texts.
void TestDatabaseMaintenancePane::geoNameIDsEndAlertNeedsBothTexts()
{
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(bool, shown);
    MaintenanceWindow w;
    // Calls the pane as the lookup would, without running one. The progress object from the start
    // is handed back at the stop, as the two calls belong together.
    std::shared_ptr<ProgressWindowProtocol> progress = w.pane()->findPlaceGeoNameIDControllerDidStartAndRequestsProgressWindow(nullptr);
    QVERIFY(progress);
    w.pane()->findPlaceGeoNameIDControllerDidStop(nullptr, progress, message, informative);
    // Time for an alert to appear. It matters for the rows without one as well, since checking at
    // once could miss an alert that comes late.
    runEventLoop(100);
    QCOMPARE(openAlert() != nullptr, shown);
    if (shown)
        QCOMPARE(answerAlert(OK), message + QLatin1Char('\n') + informative);
}

// The class with Q_OBJECT is defined in this source file, so its .moc has to be included here,
// after the definition.
ALR_TEST_MAIN(TestDatabaseMaintenancePane)
#include "tst_databasemaintenancepane.moc"
