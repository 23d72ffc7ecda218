// Recording sound, films and photos from the add media sheet, as a user does it: the buttons
// follow the devices there are, a device that cannot be opened gives its alert, the countdown
// keeps Save back, Save hands the file over as a candidate and Cancel leaves nothing. The
// devices are a fake capture backend (a generated WAV, a scripted level, coloured shots);
// the machine's own devices are looked at only for the buttons.

#include "media/AddMediaSheet.h"
#include "media/MediaSheetRegistrations.h"
#include "media/QtMultimediaCaptureBackend.h"
#include "media/RecordAudioSheet.h"
#include "media/RecordLevelMeter.h"
#include "media/RecordPictureSheet.h"
#include "media/RecordStatusView.h"
#include "media/RecordVideoSheet.h"

#include "core/database/DatabasesManager.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"
#include "SheetTestSupport.h"
#include "RecordingTestDevices.h"

#include <QPointer>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

using namespace SheetTestSupport;
using namespace RecordingTestDevices;

namespace {

// Gives bare file names, sorted by QDir's default name order, so two listings of an unchanged
// folder compare equal as whole lists. A folder that does not exist gives an empty list.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

} // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(), with a new
// package, person and window and a reset fake backend. A test opens the add media sheet on that
// person, drives the buttons and then looks at three things: the sheet's candidates, the fake's
// state and the files on disk.
class TestRecordSheets : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<CoreDataPackageController> m_package;
    std::unique_ptr<QWidget> m_window;
    // Borrowed from the context of m_package. It dangles once cleanup() has reset the package,
    // until the next init() sets it again.
    Person *m_person = nullptr;
    // Held by value, so its address stays the same for the whole run. init() assigns a new value
    // to it instead of creating another object.
    FakeCaptureBackend m_backend;
    // Counts on through the whole run and is not reset by init(): the first test gets
    // Tree1.alrpkg, the next Tree2.alrpkg, so no test opens a package left by another in the
    // shared m_dir.
    int m_trees = 0;

    // The shared pointer takes over the sheet that the init function returns as a raw pointer.
    // Events are settled before returning, so callers can click the buttons straight away.
    std::shared_ptr<AddMediaSheet> openAddMediaSheet()
    {
        std::shared_ptr<AddMediaSheet> sheet(
            AddMediaSheet::initWithMediaContainersToAddTo({m_person}, m_package.get(), nullptr));
        sheet->openAsSheetModalForWindow(m_window.get());
        settle();
        return sheet;
    }
    // The paths of the files waiting to be added, in the controller's order. An empty list means
    // that no recording was handed over.
    QStringList candidates(AddMediaSheet *sheet) const
    {
        QStringList paths;
        for (const auto &entry : sheet->addMediaController()->entriesToAdd())
            paths << entry->filePath();
        return paths;
    }
    static QString tempFolder() { return DatabasesManager::pathToArborloreTempFolder(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Done once for the run, before the first test opens a sheet.
        MediaSheetRegistrations::registerSheets();
    }
    void init()
    {
        // Undoes what the previous test set, such as opens = false or failRecordingWith, which
        // would otherwise carry over into this one.
        m_backend = FakeCaptureBackend();
        // Has to be repeated for each test, because cleanup() takes the fake out again.
        RecordCaptureBackend::setSharedBackend(&m_backend);
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++m_trees))));
        QVERIFY(m_package->open().isNull());
        m_person = m_package->managedObjectContext()->createNewPerson();
        m_person->setFirstName(QStringLiteral("Ingrid"));
        m_person->setLastName(QStringLiteral("Halvorsen"));
        m_package->managedObjectContext()->processPendingChanges();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1400, 1000);
        m_window->show();
        // Visibility checks, mouse clicks and grabs need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // A failed check returns from its test at once, so an alert may still be up here. It goes
        // before the window, and the rest follows in the reverse order of init(): window, package,
        // backend.
        dismissAlerts();
        m_window.reset();
        m_package.reset();
        RecordCaptureBackend::setSharedBackend(nullptr);
    }

    void buttonsFollowTheMachinesDevices()
    {
        // The real devices of this machine: without a microphone or a camera the buttons are
        // disabled and say why.
        RecordCaptureBackend::setSharedBackend(nullptr);
        // Asked of Qt directly rather than through the backend, so the expected button states come
        // from a separate source.
        const bool microphone = !QMediaDevices::defaultAudioInput().isNull();
        const bool camera = !QMediaDevices::defaultVideoInput().isNull();
        auto sheet = openAddMediaSheet();
        QCOMPARE(sheet->recordAudioButton()->isEnabled(), microphone);
        QCOMPARE(sheet->recordVideoButton()->isEnabled(), camera);
        QCOMPARE(sheet->recordPictureButton()->isEnabled(), camera);
        if (!microphone)
            QCOMPARE(sheet->recordAudioButton()->toolTip(), QStringLiteral("No microphone was found."));
        if (!camera)
            QCOMPARE(sheet->recordPictureButton()->toolTip(), QStringLiteral("No camera was found."));
        // With both devices there, the enabled states have been checked but neither tooltip has,
        // so the test reports itself as skipped rather than passed.
        if (microphone && camera)
            QSKIP("this machine has a microphone and a camera");
        sheet->close();
    }

    // All four combinations are listed. In the two middle rows the flags differ, so a button that
    // follows the wrong device fails there.
    void buttonsFollowTheBackendsDevices_data()
    {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("video");
        QTest::newRow("none") << false << false;
        QTest::newRow("microphone only") << true << false;
        QTest::newRow("camera only") << false << true;
        QTest::newRow("both") << true << true;
    }
    void buttonsFollowTheBackendsDevices()
    {
        QFETCH(bool, audio);
        QFETCH(bool, video);
        m_backend.audio = audio;
        m_backend.video = video;
        auto sheet = openAddMediaSheet();
        QCOMPARE(sheet->recordAudioButton()->isEnabled(), audio);
        QCOMPARE(sheet->recordVideoButton()->isEnabled(), video);
        QCOMPARE(sheet->recordPictureButton()->isEnabled(), video);
        // A disabled button opens nothing even when triggered.
        sheet->recordAudio();
        // The fake counts the devices opened, and int(audio) is the 0 or 1 expected. In the row
        // "camera only" the count stays 0 here and becomes 0 + 1 after recordVideo(); in
        // "microphone only" it is 1 here and stays 1.
        QCOMPARE(m_backend.opened, int(audio));
        // The sound sheet is closed first, so an open record sheet found further down can be
        // nothing but the movie one.
        if (sheet->recordSheet())
            sheet->recordSheet()->close();
        sheet->recordVideo();
        QCOMPARE(m_backend.opened, int(audio) + int(video));
        // recordSheet() may be null or may still return a sheet that was closed, so both are
        // tested before the result is compared with the flag.
        QCOMPARE(sheet->recordSheet() && sheet->recordSheet()->isOpen(), video);
        sheet->close();
    }

    void aDeviceThatCannotBeOpenedShowsTheAlert_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("sound") << 0 << QStringLiteral("No microphone available");
        QTest::newRow("movie") << 1 << QStringLiteral("No camera available");
        QTest::newRow("picture") << 2 << QStringLiteral("No camera available");
    }
    // The value of which picks the button: 0 sound, 1 movie, anything else the picture. The two
    // camera rows expect the same text, and the picture row also expects an icon.
    void aDeviceThatCannotBeOpenedShowsTheAlert()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        // Makes the opening fail while the devices still count as present. The button has to be
        // enabled, or the click would do nothing and no alert would come.
        m_backend.opens = false;
        auto sheet = openAddMediaSheet();
        QPushButton *button = which == 0   ? sheet->recordAudioButton()
                              : which == 1 ? sheet->recordVideoButton()
                                           : sheet->recordPictureButton();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        QMessageBox *alert = visibleAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), message);
        // A message box is a window of its own, so it is the window of its parent that must be the
        // add media sheet. An alert without a parent is compared as itself and fails.
        QCOMPARE(alert->window()->parentWidget() ? alert->parentWidget()->window() : alert->window(),
                 static_cast<QWidget *>(sheet->sheet()));
        QCOMPARE(alert->buttons().size(), 1);
        QVERIFY(!sheet->recordSheet() || !sheet->recordSheet()->isOpen());
        if (which == 2)
            QVERIFY(!alert->iconPixmap().isNull());
        alert->buttons().first()->click();
        settle();
        // A failed device costs the user nothing else: the add media sheet stays open, with no
        // candidate added.
        QVERIFY(sheet->isOpen());
        QVERIFY(candidates(sheet.get()).isEmpty());
        sheet->close();
    }

    // Follows one recording from the click through the countdown, the recording and Save to the
    // copy held by the add media sheet. The order matters: whatever concerns the countdown is
    // checked before speedUp() ends it.
    void soundRecordingBecomesACandidate()
    {
        auto sheet = openAddMediaSheet();
        QTest::mouseClick(sheet->recordAudioButton(), Qt::LeftButton);
        settle();
        // A QPointer turns null when the sheet is deleted, which may happen at any time after
        // Save. That is why the wait for the closing accepts either a null pointer or a closed
        // sheet.
        QPointer<RecordAudioSheet> recorder = qobject_cast<RecordAudioSheet *>(sheet->recordSheet());
        QVERIFY(recorder && recorder->isOpen());
        QCOMPARE(recorder->titleForHeader(), QStringLiteral("Record Audio"));
        QVERIFY(recorder->recordButton()->isVisible());
        QVERIFY(!recorder->saveButton()->isVisible());
        // The same object, not just an equal level: the meter must read the source that belongs to
        // the opened capture.
        QCOMPARE(recorder->levelMeter()->recorder(), m_backend.last->levelSource());

        // The level follows the microphone.
        m_backend.last->level.power = -35;
        QTRY_COMPARE(recorder->levelMeter()->currentLevel(), 35.0f);

        QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
        QVERIFY(!recorder->recordButton()->isVisible());
        QVERIFY(recorder->saveButton()->isVisible());
        // Save takes the place of Record at once but stays disabled until the countdown is over,
        // since there is nothing to save before that.
        QVERIFY(!recorder->saveButton()->isEnabled());
        QVERIFY(recorder->statusView()->isTimerRunning());
        settle(3);
        QVERIFY(recorder->statusView()->countdownDigit() > 0);
        TestSupport::grabToPng(recorder->sheet(), QStringLiteral("recordaudiosheet-countdown"));
        // The countdown is visible, yet the capture has not begun, so the user's preparation does
        // not end up in the file.
        QVERIFY(!m_backend.last->isRecording());
        // Clicking the disabled Save during the countdown does nothing.
        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
        QVERIFY(recorder->isOpen());

        speedUp(recorder->statusView());
        QTRY_VERIFY(recorder->saveButton()->isEnabled());
        QVERIFY(m_backend.last->isRecording());
        // Copied now, because the capture that knows the path goes away with the recorder sheet,
        // and the path is needed afterwards.
        const QString recordedPath = m_backend.last->path;
        // absolutePath() of a file is its folder, while absoluteFilePath() of the folder is the
        // folder itself, so both sides name the same directory.
        QCOMPARE(QFileInfo(recordedPath).absolutePath(), QFileInfo(tempFolder()).absoluteFilePath());
        QVERIFY(QFileInfo(recordedPath).fileName().startsWith(QStringLiteral("Recording-")));
        QTRY_VERIFY(!recorder->recordingTimeLabel()->text().isEmpty());
        QTRY_VERIFY(!recorder->statusView()->recordingLightImageName().isEmpty());
        QTRY_COMPARE(recorder->recordingTimeLabel()->text(), QStringLiteral("00:02"));
        TestSupport::grabToPng(recorder->sheet(), QStringLiteral("recordaudiosheet-recording"));

        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
        // Save does not close the sheet at once. It shows progress while the recording is being
        // finished, so the closing has to be waited for.
        QVERIFY(recorder->statusView()->intermediateProgressIndicator());
        QTRY_VERIFY(!recorder || !recorder->isOpen());
        const QStringList paths = candidates(sheet.get());
        QCOMPARE(paths.size(), 1);
        // The candidate is the add media sheet's copy; the recorder's own file is gone.
        QVERIFY(paths.first() != recordedPath);
        QVERIFY(!QFile::exists(recordedPath));
        QFile copy(paths.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Byte for byte what the fake generated: the hand-over neither converts nor cuts the file.
        QCOMPARE(copy.readAll(), toneWav());
        QVERIFY(paths.first().endsWith(QStringLiteral(".wav")));
        QVERIFY(!visibleAlert());
        sheet->close();
        // Closing the add media sheet without adding its candidates removes the copy as well.
        QVERIFY(!QFile::exists(paths.first()));
    }

    void cancelLeavesNoFile_data()
    {
        QTest::addColumn<bool>("duringCountdown");
        QTest::newRow("during the countdown") << true;
        QTest::newRow("while recording") << false;
    }
    // Cancels at either side of the end of the countdown and expects the same result: no open
    // recorder, no capture, no running timer, no file, no candidate and no alert.
    void cancelLeavesNoFile()
    {
        QFETCH(bool, duringCountdown);
        // The folder is shared by all tests, so its state beforehand is what the end is compared
        // with, rather than an empty folder.
        const QStringList before = filesIn(tempFolder());
        auto sheet = openAddMediaSheet();
        QTest::mouseClick(sheet->recordAudioButton(), Qt::LeftButton);
        settle();
        QPointer<RecordAudioSheet> recorder = qobject_cast<RecordAudioSheet *>(sheet->recordSheet());
        QVERIFY(recorder);
        QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
        if (!duringCountdown) {
            speedUp(recorder->statusView());
            QTRY_VERIFY(recorder->saveButton()->isEnabled());
            // Proves that there is a file to remove. Without this, the comparison at the end could
            // pass because nothing was ever written.
            QVERIFY(filesIn(tempFolder()).size() > before.size());
        }
        // Guarded for the same reason as the sheet: the view may be deleted along with it.
        QPointer<RecordStatusView> status = recorder->statusView();
        QTest::mouseClick(recorder->cancelButton(), Qt::LeftButton);
        settle();
        QVERIFY(!sheet->recordSheet() || !sheet->recordSheet()->isOpen());
        // The capture has been let go, not merely stopped.
        QVERIFY(!m_backend.last);
        QVERIFY(!status || !status->isTimerRunning());
        QCOMPARE(filesIn(tempFolder()), before);
        QVERIFY(candidates(sheet.get()).isEmpty());
        QVERIFY(!visibleAlert());
        sheet->close();
    }

    // The error shows up when Save is clicked. The recorder must then close, name the reason in
    // the alert, remove its file and leave the add media sheet open without a candidate.
    void aRecorderErrorHandsOverNothing()
    {
        m_backend.failRecordingWith = QStringLiteral("The disk is full.");
        auto sheet = openAddMediaSheet();
        QTest::mouseClick(sheet->recordVideoButton(), Qt::LeftButton);
        settle();
        QPointer<RecordVideoSheet> recorder = qobject_cast<RecordVideoSheet *>(sheet->recordSheet());
        QVERIFY(recorder && recorder->isOpen());
        QCOMPARE(recorder->titleForHeader(), QStringLiteral("Record Video"));
        // The camera's picture is in the sheet, and the meter reads the movie's sound.
        QVERIFY(recorder->recordPreviewView()->findChild<QLabel *>(QStringLiteral("fakePreview")));
        // The movie sheet's meter takes its source through connection(), where the sound sheet's
        // uses recorder().
        QCOMPARE(recorder->levelMeter()->connection(), m_backend.last->levelSource());
        QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
        speedUp(recorder->statusView());
        QTRY_VERIFY(recorder->saveButton()->isEnabled());
        const QString recordedPath = m_backend.last->path;
        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(visibleAlert());
        QCOMPARE(visibleAlert()->text(), QStringLiteral("The recording could not be saved"));
        QCOMPARE(visibleAlert()->informativeText(), QStringLiteral("The disk is full."));
        QVERIFY(!recorder || !recorder->isOpen());
        QVERIFY(candidates(sheet.get()).isEmpty());
        QVERIFY(!QFile::exists(recordedPath));
        // The alert goes first, then the add media sheet is checked and closed.
        dismissAlerts();
        QVERIFY(sheet->isOpen());
        sheet->close();
    }

    // The same steps as in the error test, without the error: here Save has to produce exactly one
    // candidate.
    void movieRecordingBecomesACandidate()
    {
        auto sheet = openAddMediaSheet();
        QTest::mouseClick(sheet->recordVideoButton(), Qt::LeftButton);
        settle();
        QPointer<RecordVideoSheet> recorder = qobject_cast<RecordVideoSheet *>(sheet->recordSheet());
        QVERIFY(recorder);
        QTest::mouseClick(recorder->recordButton(), Qt::LeftButton);
        speedUp(recorder->statusView());
        QTRY_VERIFY(recorder->saveButton()->isEnabled());
        TestSupport::grabToPng(recorder->sheet(), QStringLiteral("recordvideosheet-recording"));
        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!recorder || !recorder->isOpen());
        QCOMPARE(candidates(sheet.get()).size(), 1);
        sheet->close();
    }

    // Takes a reddish shot and discards it, then takes a bluish one and saves it. The colour of
    // the saved file tells which of the two was handed over.
    void photoAfterDiscardSavesOnlyTheLastShot()
    {
        // The fake hands these out in order, one for each snapshot, so the loop index also gives
        // the colour to expect.
        m_backend.shots = {QColor(200, 30, 30), QColor(30, 60, 210)};
        auto sheet = openAddMediaSheet();
        QTest::mouseClick(sheet->recordPictureButton(), Qt::LeftButton);
        settle();
        QPointer<RecordPictureSheet> camera = qobject_cast<RecordPictureSheet *>(sheet->recordSheet());
        QVERIFY(camera && camera->isOpen());
        QCOMPARE(camera->titleForHeader(), QStringLiteral("Take Picture"));
        // Live preview first; the snapshot controls are hidden.
        QVERIFY(camera->takeSnapshotButton()->isVisible());
        QVERIFY(camera->cancelButton()->isVisible());
        QVERIFY(!camera->saveButton()->isVisible());
        QVERIFY(!camera->discardButton()->isVisible());
        QVERIFY(!camera->imageView()->isVisible());
        QVERIFY(camera->recordPreviewView()->isVisible());

        for (int shot = 0; shot < 2; ++shot) {
            QTest::mouseClick(camera->takeSnapshotButton(), Qt::LeftButton);
            // Disabled from the click on, so a second click cannot start another countdown.
            QVERIFY(!camera->takeSnapshotButton()->isEnabled());
            speedUp(camera->timerView());
            // The flash covers the window while the event loop keeps running.
            QTRY_VERIFY(camera->flashOverlay());
            // Declared before the timer, so the timer is destroyed first and its lambda never
            // writes to a counter that is gone.
            int ticksDuringFlash = 0;
            QTimer ticker;
            connect(&ticker, &QTimer::timeout, [&] { ++ticksDuringFlash; });
            ticker.start(20);
            // The overlay's geometry is in its parent's coordinates, where the sheet's full area
            // is its rect(), starting at 0, 0.
            QCOMPARE(camera->flashOverlay()->geometry(), camera->sheet()->rect());
            QTRY_VERIFY_WITH_TIMEOUT(camera->hasSnapshot(), 3000);
            QTRY_VERIFY(!camera->flashOverlay());
            // A flash that blocked the event loop would hold the 20 ms timer back. Five ticks
            // stand for about 100 ms in which events were still handled.
            QVERIFY2(ticksDuringFlash >= 5, qPrintable(QString::number(ticksDuringFlash)));
            // The camera rests while the user decides about the shot. Discard has to start it
            // again, as checked below for the first shot.
            QVERIFY(!m_backend.last->isCameraRunning());
            QVERIFY(camera->saveButton()->isVisible());
            QVERIFY(camera->discardButton()->isVisible());
            QVERIFY(!camera->takeSnapshotButton()->isVisible());
            QVERIFY(!camera->cancelButton()->isVisible());
            QVERIFY(camera->imageView()->isVisible());
            const QImage shown = camera->imageView()->pixmap().toImage();
            // The picture shown must have the exact colour, unlike the saved file further down,
            // which has been through lossy compression.
            QCOMPARE(shown.pixelColor(shown.rect().center()), m_backend.shots[shot]);
            if (shot == 0) {
                QTest::mouseClick(camera->discardButton(), Qt::LeftButton);
                QVERIFY(m_backend.last->isCameraRunning());
                QVERIFY(camera->takeSnapshotButton()->isEnabled());
                // No data of the discarded shot may remain, or Save could still deliver it.
                QVERIFY(camera->latestImageData().isEmpty());
            }
        }
        TestSupport::grabToPng(camera->sheet(), QStringLiteral("recordpicturesheet-snapshot"));
        QTest::mouseClick(camera->saveButton(), Qt::LeftButton);
        settle();
        QVERIFY(!camera || !camera->isOpen());
        const QStringList paths = candidates(sheet.get());
        QCOMPARE(paths.size(), 1);
        QVERIFY(paths.first().endsWith(QStringLiteral(".jpg")));
        QImageReader reader(paths.first());
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage saved = reader.read();
        const QColor centre = saved.pixelColor(saved.rect().center());
        // JPEG shifts colours slightly, so a difference of up to 11 is accepted: blue from 199 to
        // 221, red from 19 to 41. The discarded shot has blue 30, which is 180 away, and would
        // fail.
        QVERIFY2(qAbs(centre.blue() - 210) < 12 && qAbs(centre.red() - 30) < 12,
                 qPrintable(centre.name()));
        sheet->close();
    }

    void flashIsWhiteAtItsHeight()
    {
        // A black shot adds no brightness of its own, so a light centre in the grabbed frame must
        // come from the flash.
        m_backend.shots = {Qt::black};
        auto camera = std::make_shared<RecordPictureSheet>();
        QVERIFY(camera->openSheetWithSheetWindow(m_window.get(), nullptr));
        settle();
        // Called directly in place of the countdown, so the moment at which the flash begins is
        // known.
        camera->timeElapsed();
        QVERIFY(camera->flashOverlay());
        // Waits for as long as one fade lasts, after which the overlay should be at its strongest.
        QTest::qWait(RecordPictureSheet::FlashFadeMilliseconds);
        const QImage frame = camera->sheet()->grab().toImage();
        const QColor c = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        // Lightness runs from 0 for black to 255 for white. The margin below 255 allows for a
        // frame grabbed slightly off the peak.
        QVERIFY2(c.lightness() > 200, qPrintable(c.name()));
        // Lets the shot and the fade finish before the sheet is closed.
        QTRY_VERIFY(camera->hasSnapshot());
        QTRY_VERIFY(!camera->flashOverlay());
        camera->close();
    }

    void levelOfSamples_data()
    {
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("expected");
        // A sine's RMS is its amplitude over the square root of two.
        QTest::newRow("int16 half scale") << int(QAudioFormat::Int16) << 0.5 << -9.03;
        // 0.01414 divided by the square root of two is 0.01, and 20 * log10(0.01) is -40.
        QTest::newRow("int16 -40 dB") << int(QAudioFormat::Int16) << 0.01414 << -40.0;
        QTest::newRow("float full scale") << int(QAudioFormat::Float) << 1.0 << -3.01;
        // 0.25 / 1.4142 is 0.1768, and 20 * log10(0.1768) is -15.05.
        QTest::newRow("int32 quarter") << int(QAudioFormat::Int32) << 0.25 << -15.05;
        // Zero has no finite logarithm, so silence must come out as the fixed floor of -160 and
        // not as minus infinity.
        QTest::newRow("silence") << int(QAudioFormat::Int16) << 0.0 << -160.0;
    }
    void levelOfSamples()
    {
        QFETCH(int, sampleFormat);
        QFETCH(double, amplitude);
        QFETCH(double, expected);
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
        QByteArray data;
        // 4410 frames are a tenth of a second. At 441 Hz a period is 100 frames, so this makes
        // 44.1 periods; the incomplete one shifts the result by less than 0.01 dB, well within the
        // 0.1 dB allowed below.
        for (int i = 0; i < 4410; ++i) {
            const double v = amplitude * std::sin(2 * M_PI * 441 * i / 44100.0);
            // Both channels get the same sample, interleaved frame by frame, so averaging over
            // them leaves the level unchanged.
            for (int channel = 0; channel < 2; ++channel) {
                if (format.sampleFormat() == QAudioFormat::Int16) {
                    // Scaled by the largest positive value rather than by 32768, so an amplitude
                    // of 1.0 would still fit without overflowing. The 32-bit branch does the same.
                    const qint16 s = qint16(std::lround(v * 32767));
                    data.append(reinterpret_cast<const char *>(&s), 2);
                } else if (format.sampleFormat() == QAudioFormat::Int32) {
                    const qint32 s = qint32(std::llround(v * 2147483647.0));
                    data.append(reinterpret_cast<const char *>(&s), 4);
                } else {
                    // Float samples have their full scale at 1.0 and need no scaling. The rows use
                    // three formats, so this branch stands for Float.
                    const float s = float(v);
                    data.append(reinterpret_cast<const char *>(&s), 4);
                }
            }
        }
        const std::optional<float> power = AudioInputLevelMonitor::averagePowerOfSamples(data, format);
        // Must come before the dereference below. Silence also has a value here; an empty result
        // is kept for data that cannot be measured.
        QVERIFY(power);
        QVERIFY2(qAbs(*power - expected) < 0.1, qPrintable(QString::number(*power)));
        // One byte is less than a single sample in any of the formats tested, so there is no power
        // to report, not even the floor of silence.
        QVERIFY(!AudioInputLevelMonitor::averagePowerOfSamples(QByteArray(1, 'x'), format));
    }

    // What can be encoded depends on the machine. Where MPEG-4 audio with AAC is available it must
    // be the choice; otherwise any format will do that can be encoded, and an unspecified one
    // leaves nothing to check.
    void formatsPreferMpeg4()
    {
        const QMediaFormat sound = QtMultimediaCaptureBackend::soundRecordingFormat();
        QMediaFormat aac(QMediaFormat::Mpeg4Audio);
        aac.setAudioCodec(QMediaFormat::AudioCodec::AAC);
        // Asks about the container and the codec together, for encoding. Being able to play such
        // files would not be enough.
        if (aac.isSupported(QMediaFormat::Encode)) {
            QCOMPARE(sound.fileFormat(), QMediaFormat::Mpeg4Audio);
            QCOMPARE(sound.audioCodec(), QMediaFormat::AudioCodec::AAC);
        } else if (sound.fileFormat() != QMediaFormat::UnspecifiedFormat) {
            QVERIFY(sound.isSupported(QMediaFormat::Encode));
        }
        // For movies the container is not prescribed here, just that a format which is named can
        // be encoded.
        const QMediaFormat movie = QtMultimediaCaptureBackend::movieRecordingFormat();
        if (movie.fileFormat() != QMediaFormat::UnspecifiedFormat)
            QVERIFY(movie.isSupported(QMediaFormat::Encode));
    }
};

// The moc output has to be included after it, because a class with Q_OBJECT that is defined in a
// .cpp file has no header through which its meta-object code would be built.
ALR_TEST_MAIN(TestRecordSheets)
#include "tst_recordsheets.moc"
