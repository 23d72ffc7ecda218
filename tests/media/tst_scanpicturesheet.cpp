// The scan sheet over a scripted scanner: which scanner it takes as they arrive and go, the
// menus of units, resolutions and colour modes it builds from what the scanner offers, and the
// hand-over of a scan with its name. The add media sheet's scan button follows the scanners.

#include "media/AddMediaSheet.h"
#include "media/ScanPictureSheet.h"
#include "media/ScannerBackend.h"

#include "controls/ControlsSpinner.h"
#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"
#include "SheetTestSupport.h"
#include "RecordingTestDevices.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace SheetTestSupport;
using namespace RecordingTestDevices;

// Plays the scanner's part against the real sheets: a test opens a sheet on a FakeScanner
// installed as the shared backend, announces scanners, sends answers or errors as signals, and
// checks the menus along with the commands recorded in calls. A command and its answer are
// separate steps, so controls can stay disabled until the answer comes in. init() installs a fresh
// scanner and window before each test, and cleanup() takes them down. openSheet() opens a sheet,
// and readySheet() also brings it to a chosen scanner with a unit. The number in browsers tells
// how many sheets are still looking for scanners.
class TestScanPictureSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScanner> m_scanner;
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
    // Numbers the tree packages, so that each one made in m_dir gets a file name of its own.
    int m_trees = 0;

    std::shared_ptr<ScanPictureSheet> openSheet()
    {
        auto sheet = std::make_shared<ScanPictureSheet>();
        sheet->openSheetWithSheetWindow(m_window.get(), nullptr);
        settle();
        return sheet;
    }
    // A sheet with scanner "B" selected, ready and its first unit chosen.
    std::shared_ptr<ScanPictureSheet> readySheet(const ScannerFunctionalUnit &unit = flatbed(),
                                                 const QList<int> &types = {0, 3})
    {
        // The sheet opens before the scanner is announced and chooses B by itself on arrival. The
        // false ends the batch; with true the sheet would go on waiting for more scanners.
        auto sheet = openSheet();
        m_scanner->add(QStringLiteral("B"), false);
        m_scanner->becomeReady(QStringLiteral("B"), types, unit);
        settle(2);
        return sheet;
    }

private slots:
    void init()
    {
        m_scanner = std::make_unique<FakeScanner>();
        // The backend gets a bare pointer and m_scanner keeps the ownership. This has to come
        // before a sheet opens, so that the sheet finds the fake.
        ScannerBackend::setSharedBackend(m_scanner.get());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Runs after a failed test as well, when an alert may still be open.
        dismissAlerts();
        // The order matters: the window goes first, and the shared pointer is cleared before the
        // scanner is deleted, so it does not point to a deleted object.
        m_window.reset();
        ScannerBackend::setSharedBackend(nullptr);
        m_scanner.reset();
    }

    void withoutScannersTheMenuSaysSo()
    {
        auto sheet = openSheet();
        QCOMPARE(sheet->titleForHeader(), QStringLiteral("Scan Picture"));
        QCOMPARE(itemsOf(sheet->selectScannerPopUpButton()), QStringList{QStringLiteral("No Scanner Found")});
        QVERIFY(!sheet->selectScannerPopUpButton()->isEnabled());
        for (QComboBox *box : {sheet->functionalUnitsPopUpButton(), sheet->resolutionPopUpButton(),
                               sheet->colorsPopUpButton()}) {
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->count(), 0);
        }
        QVERIFY(!sheet->scanButton()->isEnabled());
        QVERIFY(!sheet->proposedName()->isEnabled());
        // The sheet looks for scanners only while it is open: one browser now, none after Cancel.
        QCOMPARE(m_scanner->browsers, 1);
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        QCOMPARE(m_scanner->browsers, 0);
    }

    void theLastOfABatchIsChosenAndLaterOnesOnlyExtendTheMenu()
    {
        auto sheet = openSheet();
        // The true says that more scanners follow, so the choice is put off. A and B leave the
        // selection empty; C comes with false, ends the batch and is chosen.
        m_scanner->add(QStringLiteral("A"), true);
        m_scanner->add(QStringLiteral("B"), true);
        QVERIFY(sheet->selectedScanner().isEmpty());
        m_scanner->add(QStringLiteral("C"), false);
        QCOMPARE(sheet->selectedScanner(), QStringLiteral("C"));
        QCOMPARE(m_scanner->calls, QStringList{QStringLiteral("open C")});
        QVERIFY(sheet->progressIndicator()->isVisible());
        // A scanner is already chosen, so D only joins the menu. The unchanged calls below prove
        // that C was neither closed nor opened again.
        m_scanner->add(QStringLiteral("D"), false);
        QCOMPARE(sheet->selectedScanner(), QStringLiteral("C"));
        QCOMPARE(itemsOf(sheet->selectScannerPopUpButton()),
                 (QStringList{QStringLiteral("No Scanner Selected"), QStringLiteral("Scanner A"),
                              QStringLiteral("Scanner B"), QStringLiteral("Scanner C"), QStringLiteral("Scanner D")}));
        QCOMPARE(sheet->selectScannerPopUpButton()->currentText(), QStringLiteral("Scanner C"));
        QCOMPARE(m_scanner->calls, QStringList{QStringLiteral("open C")});
        // Scanners found before the sheet opened arrive as one batch.
        sheet->close();
        m_scanner->calls.clear();
        auto second = openSheet();
        // A to D now arrive together, so the last one, D, is chosen, although the first sheet had
        // C.
        QCOMPARE(second->selectedScanner(), QStringLiteral("D"));
        QCOMPARE(m_scanner->calls, QStringList{QStringLiteral("open D")});
        second->close();
    }

    void unplugTheSelectedScanner()
    {
        auto sheet = readySheet();
        // A second scanner stays connected when B goes. The sheet must not switch to E by itself,
        // and its menu then reads No Scanner Selected instead of No Scanner Found.
        m_scanner->add(QStringLiteral("E"), false);
        settle(2);
        QVERIFY(sheet->scanButton()->isEnabled());
        QVERIFY(sheet->resolutionPopUpButton()->count() > 0);
        m_scanner->remove(QStringLiteral("B"));
        QVERIFY(sheet->selectedScanner().isEmpty());
        QCOMPARE(sheet->selectScannerPopUpButton()->currentText(), QStringLiteral("No Scanner Selected"));
        for (QComboBox *box : {sheet->functionalUnitsPopUpButton(), sheet->resolutionPopUpButton(),
                               sheet->colorsPopUpButton()}) {
            QCOMPARE(box->count(), 0);
            QVERIFY(!box->isEnabled());
        }
        QVERIFY(!sheet->scanButton()->isEnabled());
        // Another scanner going while none is selected only shortens the menu.
        m_scanner->remove(QStringLiteral("E"));
        QCOMPARE(itemsOf(sheet->selectScannerPopUpButton()), QStringList{QStringLiteral("No Scanner Found")});
        sheet->close();
    }

    void theFirstItemClosesTheScanner()
    {
        auto sheet = readySheet();
        // Drops the calls made while getting ready, so that the list below holds only what the key
        // press causes.
        m_scanner->calls.clear();
        QComboBox *scanners = sheet->selectScannerPopUpButton();
        scanners->setFocus();
        // A key press counts as the user's choice, for which QComboBox emits activated();
        // setCurrentIndex() does not emit it. B is at index 1, so Up leads to index 0.
        QTest::keyClick(scanners, Qt::Key_Up);
        QCOMPARE(scanners->currentIndex(), 0);
        QVERIFY(sheet->selectedScanner().isEmpty());
        QCOMPARE(m_scanner->calls, QStringList{QStringLiteral("close B")});
        QVERIFY(!sheet->functionalUnitsPopUpButton()->isEnabled());
        QVERIFY(!sheet->scanButton()->isEnabled());
        QVERIFY(!sheet->progressIndicator()->isVisible());
        // Choosing it again opens it again.
        QTest::keyClick(scanners, Qt::Key_Down);
        QCOMPARE(sheet->selectedScanner(), QStringLiteral("B"));
        QCOMPARE(m_scanner->calls.last(), QStringLiteral("open B"));
        sheet->close();
    }

    void unitsAreTitledByType()
    {
        // Types 0 to 3 have titles of their own. 4 and 7 both read Unknown but keep a line each,
        // so six types give six lines.
        auto sheet = readySheet(flatbed(), {0, 1, 2, 3, 4, 7});
        QCOMPARE(itemsOf(sheet->functionalUnitsPopUpButton()),
                 (QStringList{QStringLiteral("Flatbed"), QStringLiteral("Transparency (Positive)"),
                              QStringLiteral("Transparency (Negative)"), QStringLiteral("Document Feeder"),
                              QStringLiteral("Unknown"), QStringLiteral("Unknown")}));
        // The first unit is asked for without any choice by the user.
        QVERIFY(m_scanner->calls.contains(QStringLiteral("unit B 0")));
        // Choosing another unit asks for it and empties the menus until the scanner answers.
        m_scanner->calls.clear();
        QComboBox *units = sheet->functionalUnitsPopUpButton();
        units->setFocus();
        QTest::keyClick(units, Qt::Key_Down);
        QCOMPARE(m_scanner->calls, QStringList{QStringLiteral("unit B 1")});
        QVERIFY(!sheet->scanButton()->isEnabled());
        QCOMPARE(sheet->resolutionPopUpButton()->count(), 0);
        // An answer for a unit no longer chosen does not count.
        ScannerFunctionalUnit flat = flatbed();
        flat.type = 0;
        // A late answer for type 0 while type 1 is chosen. The types differ, so it must not enable
        // the scan button; the answer for type 1, which comes in during settle(2), does.
        emit m_scanner->functionalUnitSelected(QStringLiteral("B"), flat, QString());
        QVERIFY(!sheet->scanButton()->isEnabled());
        settle(2);
        QVERIFY(sheet->scanButton()->isEnabled());
        QCOMPARE(sheet->selectedFunctionalUnit()->type, 1);
        sheet->close();
    }

    void resolutionsAndColorsFollowTheUnit_data()
    {
        QTest::addColumn<QList<int>>("depths");
        QTest::addColumn<int>("bitDepth");
        QTest::addColumn<int>("pixelType");
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QString>("shown");
        // Depth 1 offers black and white, and depth 8 offers both grayscale and colour. The unit's
        // current depth and pixel type pick the line shown: 1 and 0 for Black & White, 8 and 1 for
        // Grayscale, 8 and 2 for Color.
        QTest::newRow("only 1 bit") << QList<int>{1} << 1 << 0 << QStringList{QStringLiteral("Black & White")}
                                    << QStringLiteral("Black & White");
        QTest::newRow("only 8 bits") << QList<int>{8} << 8 << 1
                                     << QStringList{QStringLiteral("Grayscale"), QStringLiteral("Color")}
                                     << QStringLiteral("Grayscale");
        QTest::newRow("1, 8 and 16 bits") << QList<int>{1, 8, 16} << 8 << 2
                                          << QStringList{QStringLiteral("Black & White"), QStringLiteral("Grayscale"),
                                                         QStringLiteral("Color")}
                                          << QStringLiteral("Color");
        // A depth of 16 adds no line of its own, so alone it leaves the menu empty and disabled,
        // with no text shown.
        QTest::newRow("16 bits only") << QList<int>{16} << 16 << 2 << QStringList{} << QString();
    }
    void resolutionsAndColorsFollowTheUnit()
    {
        QFETCH(QList<int>, depths);
        QFETCH(int, bitDepth);
        QFETCH(int, pixelType);
        QFETCH(QStringList, colors);
        QFETCH(QString, shown);
        auto sheet = readySheet(flatbed(depths, bitDepth, pixelType));
        QCOMPARE(itemsOf(sheet->resolutionPopUpButton()),
                 (QStringList{QStringLiteral("75 DPI"), QStringLiteral("150 DPI"), QStringLiteral("300 DPI"),
                              QStringLiteral("600 DPI")}));
        QCOMPARE(sheet->resolutionPopUpButton()->currentText(), QStringLiteral("150 DPI"));
        // The resolution shown is also sent to the scanner at once, unlike the colour mode below.
        QVERIFY(m_scanner->calls.contains(QStringLiteral("dpi B 150")));
        QCOMPARE(itemsOf(sheet->colorsPopUpButton()), colors);
        QCOMPARE(sheet->colorsPopUpButton()->isEnabled(), !colors.isEmpty());
        QCOMPARE(sheet->colorsPopUpButton()->currentText(), shown);
        // What is shown is not applied until the user chooses.
        QVERIFY(std::none_of(m_scanner->calls.begin(), m_scanner->calls.end(),
                             [](const QString &c) { return c.startsWith(QStringLiteral("color")); }));
        QComboBox *resolutions = sheet->resolutionPopUpButton();
        resolutions->setFocus();
        QTest::keyClick(resolutions, Qt::Key_Down);
        QCOMPARE(m_scanner->calls.last(), QStringLiteral("dpi B 300"));
        // With a single mode the key would have no other line to move to.
        if (colors.size() > 1) {
            QComboBox *modes = sheet->colorsPopUpButton();
            modes->setFocus();
            // Starts from the first line, because the row with three depths shows Color, the last
            // line, from which Down leads nowhere.
            modes->setCurrentIndex(0);
            QTest::keyClick(modes, Qt::Key_Down);
            // Index 1 differs by row: with depth 8 alone it is Color, sent as 8 and 2; with 1, 8
            // and 16 it is Grayscale, sent as 8 and 1.
            const QString expected = colors[1] == QStringLiteral("Color") ? QStringLiteral("color B 8 2")
                                                                         : QStringLiteral("color B 8 1");
            QCOMPARE(m_scanner->calls.last(), expected);
        }
        sheet->close();
    }

    void scanHandsThePathAndTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no name") << QString();
        QTest::newRow("a name") << QStringLiteral("Letter from Oslo, 1921");
    }
    void scanHandsThePathAndTheName()
    {
        QFETCH(QString, typed);
        auto sheet = readySheet();
        QString handedPath, handedName;
        bool handedFileExisted = false;
        int calls = 0;
        QObject target;
        sheet->setSaveTarget(&target);
        sheet->setSaveAction([&](const QString &path, const QString &name) {
            ++calls;
            handedPath = path;
            handedName = name;
            // Checked inside the action, because the file is gone once the sheet has closed. The
            // width of 40 also proves that it is the picture written below.
            handedFileExisted = QImage(path).width() == 40;
        });
        if (!typed.isEmpty())
            QTest::keyClicks(sheet->proposedName(), typed);
        QTest::mouseClick(sheet->scanButton(), Qt::LeftButton);
        QCOMPARE(m_scanner->calls.last(), QStringLiteral("scan B"));
        // The casts give the list one element type; a braced list of different pointer types would
        // not compile here.
        for (QWidget *control : {static_cast<QWidget *>(sheet->scanButton()), static_cast<QWidget *>(sheet->proposedName()),
                                 static_cast<QWidget *>(sheet->selectScannerPopUpButton()),
                                 static_cast<QWidget *>(sheet->resolutionPopUpButton())})
            QVERIFY(!control->isEnabled());
        QVERIFY(sheet->progressIndicator()->isVisible());
        const QString path = m_scanner->scanPath;
        // Both sides are made absolute, so the comparison does not depend on how the temp folder's
        // path is written.
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath());
        QVERIFY(path.endsWith(QStringLiteral(".png")));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The test writes the file in the scanner's place. This has to come before the signals,
        // since the action opens the path it is given.
        QVERIFY(picture.save(path, "PNG"));
        // Success takes two signals: this one names the file, and scanCompleted with an empty
        // error ends the scan. Together they must run the action just once.
        emit m_scanner->scannedToPath(QStringLiteral("B"), path);
        emit m_scanner->scanCompleted(QStringLiteral("B"), QString());
        settle();
        QCOMPARE(calls, 1);
        QCOMPARE(handedPath, path);
        QCOMPARE(handedName, typed);
        // The name may be null only when nothing was typed.
        QVERIFY(handedName.isNull() == false || typed.isEmpty());
        QVERIFY(handedFileExisted);
        // The scan is a temporary file that the sheet removes, so the action has to read or copy
        // what it wants to keep.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!sheet->isOpen());
        QVERIFY(m_scanner->calls.contains(QStringLiteral("close B")));
    }

    void errorsKeepTheSheetAndBringTheControlsBack()
    {
        auto sheet = readySheet();
        int calls = 0;
        QObject target;
        sheet->setSaveTarget(&target);
        sheet->setSaveAction([&](const QString &, const QString &) { ++calls; });
        QTest::mouseClick(sheet->scanButton(), Qt::LeftButton);
        // A scan that ends with an error does not bring the controls back by itself. They stay
        // disabled until errorEncountered arrives, which also puts up the alert.
        emit m_scanner->scanCompleted(QStringLiteral("B"), QStringLiteral("Document feeder jammed"));
        settle();
        QVERIFY(sheet->isOpen());
        QVERIFY(!sheet->scanButton()->isEnabled());
        emit m_scanner->errorEncountered(QStringLiteral("B"), QStringLiteral("Document feeder jammed"));
        settle();
        QMessageBox *alert = visibleAlert();
        QVERIFY(alert);
        QCOMPARE(alert->informativeText(), QStringLiteral("Document feeder jammed"));
        // The alert hangs on the sheet's own window and not on the window behind it.
        QCOMPARE(alert->parentWidget()->window(), static_cast<QWidget *>(sheet->sheet()));
        QVERIFY(sheet->scanButton()->isEnabled());
        QVERIFY(sheet->resolutionPopUpButton()->isEnabled());
        QVERIFY(sheet->proposedName()->isEnabled());
        QVERIFY(!sheet->progressIndicator()->isVisible());
        QCOMPARE(calls, 0);
        dismissAlerts();
        // Errors of another scanner are not this sheet's.
        emit m_scanner->errorEncountered(QStringLiteral("Z"), QStringLiteral("elsewhere"));
        settle();
        QVERIFY(!visibleAlert());
        // A session that cannot be opened is an alert too.
        m_scanner->add(QStringLiteral("F"), false);
        QComboBox *scanners = sheet->selectScannerPopUpButton();
        scanners->setFocus();
        QTest::keyClick(scanners, Qt::Key_Down);
        QCOMPARE(sheet->selectedScanner(), QStringLiteral("F"));
        emit m_scanner->sessionOpened(QStringLiteral("F"), QStringLiteral("Device busy"));
        settle();
        QVERIFY(visibleAlert());
        QCOMPARE(visibleAlert()->informativeText(), QStringLiteral("Device busy"));
        dismissAlerts();
        QVERIFY(sheet->isOpen());
        sheet->close();
    }

    void closingDuringAScanCancelsIt()
    {
        auto sheet = readySheet();
        QTest::mouseClick(sheet->scanButton(), Qt::LeftButton);
        // The scan has not been answered yet, so closing has to cancel it as well as close the
        // scanner and stop looking for others.
        sheet->close();
        QVERIFY(m_scanner->calls.contains(QStringLiteral("cancel B")));
        QVERIFY(m_scanner->calls.contains(QStringLiteral("close B")));
        QCOMPARE(m_scanner->browsers, 0);
    }

    void theAddMediaSheetsScanButtonFollowsTheScanners()
    {
        QVERIFY(m_dir.isValid());
        CoreDataPackageController package(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++m_trees))));
        QVERIFY(package.open().isNull());
        Person *person = package.managedObjectContext()->createNewPerson();
        person->setFirstName(QStringLiteral("Solveig"));
        package.managedObjectContext()->processPendingChanges();
        // The function returns a bare pointer, and the shared_ptr takes it over and deletes the
        // sheet at the end.
        std::shared_ptr<AddMediaSheet> addMedia(AddMediaSheet::initWithMediaContainersToAddTo({person}, &package, nullptr));
        addMedia->openAsSheetModalForWindow(m_window.get());
        settle();
        QVERIFY(!addMedia->scanPictureButton()->isEnabled());
        QCOMPARE(addMedia->scanPictureButton()->toolTip(), QStringLiteral("No scanner was found."));
        // The add media sheet looks for scanners itself, so its button can follow them before a
        // scan sheet is open.
        QCOMPARE(m_scanner->browsers, 1);
        m_scanner->add(QStringLiteral("S"), false);
        QVERIFY(addMedia->scanPictureButton()->isEnabled());
        QTest::mouseClick(addMedia->scanPictureButton(), Qt::LeftButton);
        settle();
        ScanPictureSheet *scanSheet = addMedia->scanPictureSheet();
        QVERIFY(scanSheet && scanSheet->isOpen());
        // S was found before the scan sheet opened, so it arrives as a batch of one and is chosen
        // at once.
        QCOMPARE(scanSheet->selectedScanner(), QStringLiteral("S"));
        m_scanner->becomeReady(QStringLiteral("S"), {0}, flatbed());
        settle(2);
        QTest::keyClicks(scanSheet->proposedName(), QStringLiteral("Wedding, 1950"));
        QTest::mouseClick(scanSheet->scanButton(), Qt::LeftButton);
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        QVERIFY(picture.save(m_scanner->scanPath, "PNG"));
        emit m_scanner->scannedToPath(QStringLiteral("S"), m_scanner->scanPath);
        emit m_scanner->scanCompleted(QStringLiteral("S"), QString());
        settle();
        // Both outcomes are accepted: the scan sheet may be gone already or just closed.
        QVERIFY(!addMedia->scanPictureSheet() || !addMedia->scanPictureSheet()->isOpen());
        const auto &entries = addMedia->addMediaController()->entriesToAdd();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->proposedTitle(), QStringLiteral("Wedding, 1950"));
        // The temporary scan is removed after the hand-over, so the entry must have a readable
        // picture of its own. The size of 64 by 48 identifies it as the one written above.
        QCOMPARE(QImage(entries.first()->filePath()).size(), QSize(64, 48));
        // Unplugged: the button goes back to disabled.
        m_scanner->remove(QStringLiteral("S"));
        QVERIFY(!addMedia->scanPictureButton()->isEnabled());
        addMedia->close();
        // The scan sheet stopped looking when it closed, and closing the add media sheet ends the
        // remaining search.
        QCOMPARE(m_scanner->browsers, 0);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output is included after it, where
// the class is complete.
ALR_TEST_MAIN(TestScanPictureSheet)
#include "tst_scanpicturesheet.moc"
