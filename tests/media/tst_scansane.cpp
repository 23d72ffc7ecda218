// Scanning through SANE for real, with SANE's "test" scanner: the scan sheet finds it, offers
// its flatbed and its document feeder, resolutions and colour modes from its options, and a
// scan becomes a PNG of the chosen resolution.

#include "media/SaneScannerBackend.h"
#include "media/ScanPictureSheet.h"

#include "support/TestSupport.h"
#include "SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

using namespace SheetTestSupport;

namespace {

// Picks an item the way a user would and reports whether it was there. The text must match
// exactly, and a missing item leaves the selection alone, so callers wrap the call in QVERIFY.
bool choose(QComboBox *box, const QString &item)
{
    const int index = box->findText(item);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // Qt emits activated for user choices and not for setCurrentIndex, so it is emitted by hand
    // for code that listens to that signal alone.
    emit box->activated(index);
    return true;
}

} // namespace

// Two table tests check the backend's static helpers without a device, and the last slot drives a
// whole scan through the sheet. initTestCase has to run first, since it sets the configuration
// folder before the shared backend is asked for.
class TestScanSane : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Only the test scanner: a configuration folder whose dll.conf names nothing else.
        const QString config = QDir(TestSupport::temporaryHome()).filePath(QStringLiteral("sane.d"));
        QVERIFY(QDir().mkpath(config));
        QFile dll(QDir(config).filePath(QStringLiteral("dll.conf")));
        QVERIFY(dll.open(QIODevice::WriteOnly));
        dll.write("test\n");
        dll.close();
        // SANE finds dll.conf through this variable, so it has to be in the environment before
        // SANE starts. The file is already closed here, so its line is on disk.
        qputenv("SANE_CONFIG_DIR", config.toLocal8Bit());
    }

    void resolutionSteps_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("1 to 1200") << 1 << 1200 << QList<int>{75, 100, 150, 200, 300, 600, 1200};
        // Both ends count as inside the range: 100 and 600 are offered, while 75 and 1200 fall
        // away.
        QTest::newRow("100 to 600") << 100 << 600 << QList<int>{100, 150, 200, 300, 600};
        // None of the usual steps lies between 50 and 60, so the two ends are offered, and the
        // list is not empty.
        QTest::newRow("no step inside") << 50 << 60 << QList<int>{50, 60};
        // With equal ends that rule would give 400 twice; a single entry is expected.
        QTest::newRow("one value") << 400 << 400 << QList<int>{400};
    }
    void resolutionSteps()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QList<int>, steps);
        QCOMPARE(SaneScannerBackend::resolutionsInRange(minimum, maximum), steps);
    }

    void sourcesNameUnits_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("type");
        QTest::newRow("flatbed") << QStringLiteral("Flatbed") << 0;
        QTest::newRow("feeder") << QStringLiteral("Automatic Document Feeder") << 3;
        // The short form ADF has to give the same type as the full feeder name, also with a word
        // after it.
        QTest::newRow("adf duplex") << QStringLiteral("ADF Duplex") << 3;
        QTest::newRow("transparency") << QStringLiteral("Transparency Adapter") << 1;
        QTest::newRow("negative") << QStringLiteral("Negative Film") << 2;
        // A name that fits none of the kinds above gets 4, not the flatbed's 0.
        QTest::newRow("other") << QStringLiteral("Camera") << 4;
    }
    void sourcesNameUnits()
    {
        QFETCH(QString, source);
        QFETCH(int, type);
        QCOMPARE(SaneScannerBackend::functionalUnitTypeForSource(source), type);
    }

    void scanWithTheTestScanner()
    {
        ScannerBackend *backend = ScannerBackend::sharedBackend();
        QVERIFY2(backend->isAvailable(), "SANE could not be started");
        QWidget window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto sheet = std::make_shared<ScanPictureSheet>();
        QString handedPath;
        QImage handed;
        QObject target;
        sheet->setSaveTarget(&target);
        // The picture is read inside the action because its file is gone once the sheet has
        // closed. A failing QCOMPARE leaves just this lambda, but the test is still marked as
        // failed.
        sheet->setSaveAction([&](const QString &path, const QString &) {
            handedPath = path;
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("png"));
            handed = reader.read();
        });
        sheet->openSheetWithSheetWindow(&window, nullptr);
        // The scanner turns up while the event loop runs, so the test waits for it, and then for
        // the Scan button, before it reads the pop-ups.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->selectedScanner().isEmpty(), 15000);
        QVERIFY(sheet->selectedScanner().startsWith(QStringLiteral("test:")));
        QTRY_VERIFY_WITH_TIMEOUT(sheet->scanButton()->isEnabled(), 10000);
        const QStringList units = itemsOf(sheet->functionalUnitsPopUpButton());
        QVERIFY2(units.contains(QStringLiteral("Flatbed")) && units.contains(QStringLiteral("Document Feeder")),
                 qPrintable(units.join(u',')));
        QCOMPARE(sheet->functionalUnitsPopUpButton()->currentText(), QStringLiteral("Flatbed"));
        QVERIFY2(itemsOf(sheet->resolutionPopUpButton()).contains(QStringLiteral("300 DPI")),
                 qPrintable(itemsOf(sheet->resolutionPopUpButton()).join(u',')));
        const QStringList colors = itemsOf(sheet->colorsPopUpButton());
        QVERIFY2(colors.contains(QStringLiteral("Grayscale")) && colors.contains(QStringLiteral("Color")),
                 qPrintable(colors.join(u',')));
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("scanpicturesheet-testscanner"));

        QVERIFY(choose(sheet->resolutionPopUpButton(), QStringLiteral("300 DPI")));
        QVERIFY(choose(sheet->colorsPopUpButton(), QStringLiteral("Color")));
        QVERIFY(sheet->selectedFunctionalUnit());
        // Copied before the click, because the sheet is closed by the time the size is compared.
        const QSizeF area = sheet->selectedFunctionalUnit()->physicalSize;
        QVERIFY(!area.isEmpty());
        QTest::mouseClick(sheet->scanButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isOpen(), 60000);
        QVERIFY(!handedPath.isEmpty());
        // The handed file is temporary: it exists during the save action and is removed by the
        // time the sheet has closed.
        QVERIFY(!QFile::exists(handedPath));
        // The whole area of the flatbed at 300 DPI: its size in millimetres over 25.4, times 300.
        QVERIFY(!handed.isNull());
        // For example, 80 mm / 25.4 * 300 = 944.9, which rounds to 945 pixels. The check below
        // allows 2 pixels either way for rounding on the scanner's side.
        const QSize expected(qRound(area.width() / 25.4 * 300), qRound(area.height() / 25.4 * 300));
        QVERIFY2(qAbs(handed.width() - expected.width()) <= 2 && qAbs(handed.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("%1x%2 for %3x%4").arg(handed.width()).arg(handed.height())
                                .arg(expected.width()).arg(expected.height())));
        // A colour picture (the test scanner's picture is black, so the format tells).
        QVERIFY2(handed.format() != QImage::Format_Grayscale8 && handed.format() != QImage::Format_Mono,
                 qPrintable(QString::number(handed.format())));
        qInfo() << "scanned" << handed.size();
    }
};

ALR_TEST_MAIN(TestScanSane)
#include "tst_scansane.moc"
