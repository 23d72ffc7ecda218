/*
 * Stands in for capture and scanner hardware, so that the tests need no devices.
 * FakeCaptureBackend copies its settings into each session it opens and keeps a weak pointer to
 * the latest, through which a test can steer it. Recordings and shots are answered by signals from
 * short timers, so a test must run the event loop before it sees them. FakeScanner logs requests
 * as text and answers only unit selections by itself; the other scanner signals are sent by its
 * helper methods or by the test.
 */
#pragma once

// Microphones, cameras and scanners that the tests speak for: a capture backend whose
// recordings are a generated WAV and whose shots are plain colours, with a level the test sets,
// and a scanner that writes down what it is asked and answers as the test says.

#include "media/RecordCaptureBackend.h"
#include "media/RecordLevelMeter.h"
#include "media/RecordStatusView.h"
#include "media/ScannerBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace RecordingTestDevices {

// One second of a 440 Hz tone, 8 kHz mono 16 bit.
inline QByteArray toneWav()
{
    // 8000 samples of 2 bytes make 16000 bytes of sound, and with the 44 bytes of header the whole
    // file has 16044.
    const int rate = 8000;
    QByteArray samples;
    for (int i = 0; i < rate; ++i) {
        // The peak of 12000 is well within the 16-bit limit of 32767, so the conversion cannot
        // overflow.
        const qint16 v = qint16(12000 * std::sin(2 * M_PI * 440 * i / rate));
        samples.append(reinterpret_cast<const char *>(&v), 2);
    }
    QByteArray wav("RIFF");
    // Header numbers in a WAV file are little-endian whatever the machine, so both helpers convert
    // before appending.
    auto u32 = [&](quint32 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](quint16 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36, plus 16000 samples' bytes gives 16036.
    u32(36 + samples.size());
    wav.append("WAVEfmt ");
    // The format chunk has 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes
    // per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(samples.size());
    return wav + samples;
}

// Reports whatever the test last stored in power. It always has a value, so the empty optional is
// never returned.
class ScriptedLevel : public RecordLevelSource
{
public:
    float power = -160;
    std::optional<float> averagePowerLevel() override { return power; }
};

// A session whose results are fixed in advance by its public fields. Replies carry the session as
// their timer's context, so none arrives after it has been destroyed.
class FakeCaptureSession : public RecordCaptureSession
{
public:
    RecordCaptureBackend::Kind kind;
    ScriptedLevel level;
    QString path;
    bool recording = false;
    bool cameraRunning = true;
    // Passed on as the error when a recording finishes. The file is written in full either way.
    QString failWith;
    QList<QColor> shots;
    int captures = 0;
    // A label given a parent is deleted by it; the weak pointer then turns null and the next
    // request makes a new label.
    QPointer<QLabel> preview;

    explicit FakeCaptureSession(RecordCaptureBackend::Kind k) : kind(k) {}
    ~FakeCaptureSession() override
    {
        // Only the path of the latest recording is known here, so only that file is removed.
        if (!path.isEmpty())
            QFile::remove(path);
    }
    RecordLevelSource *levelSource() override
    {
        // The pointer refers to a member, so it must not be used after the session is gone.
        return kind == RecordCaptureBackend::Kind::Picture ? nullptr : &level;
    }
    QWidget *previewWidget(QWidget *parent) override
    {
        if (kind == RecordCaptureBackend::Kind::Sound)
            return nullptr;
        // While the label exists, later calls return the same one and ignore their parent
        // argument.
        if (!preview) {
            preview = new QLabel(QStringLiteral("camera"), parent);
            preview->setObjectName(QStringLiteral("fakePreview"));
            preview->setAlignment(Qt::AlignCenter);
            preview->setStyleSheet(QStringLiteral("background: #2a6; color: white;"));
        }
        return preview;
    }
    void startRecording(const QString &pathWithoutSuffix) override
    {
        path = pathWithoutSuffix + QStringLiteral(".wav");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // Only the 44 header bytes are written at first, so the file exists during the recording
        // but holds no sound yet.
        file.write(toneWav().left(44));
        recording = true;
    }
    void stopRecording() override
    {
        // A second stop does nothing, so each recording is reported once.
        if (!recording)
            return;
        recording = false;
        QFile file(path);
        // Opening for writing truncates the file, so the complete tone replaces the bare header.
        file.open(QIODevice::WriteOnly);
        file.write(toneWav());
        file.close();
        // Copies are taken now, so changing the fields before the timer fires does not alter this
        // recording's result.
        const QString written = path, error = failWith;
        QTimer::singleShot(20, this, [this, written, error] { emit recordingFinished(written, error); });
    }
    bool isRecording() const override { return recording; }
    void capturePicture() override
    {
        // The colour is chosen at the call, not when the timer fires, so two quick captures get
        // different entries. With two colours in the list, the third shot is gray.
        const QColor color = shots.value(captures++, Qt::gray);
        QTimer::singleShot(10, this, [this, color] {
            QImage image(320, 240, QImage::Format_RGB32);
            image.fill(color);
            emit pictureCaptured(image);
        });
    }
    void startCamera() override { cameraRunning = true; }
    void stopCamera() override { cameraRunning = false; }
    bool isCameraRunning() const override { return cameraRunning; }
};

class FakeCaptureBackend : public RecordCaptureBackend
{
public:
    bool audio = true;
    bool video = true;
    bool opens = true;
    // Copied into a session when it opens, as are the shots; a later change reaches new sessions
    // only. An open one is changed through last.
    QString failRecordingWith;
    QList<QColor> shots;
    // The caller owns the session, so this turns null once that is destroyed.
    QPointer<FakeCaptureSession> last;
    int opened = 0;

    bool hasAudioInput() const override { return audio; }
    bool hasVideoInput() const override { return video; }
    std::unique_ptr<RecordCaptureSession> openSession(Kind kind, QString *error) override
    {
        // In this case error must point to a string, as it is written without a test for null.
        // Refused openings are not counted in opened.
        if (!opens) {
            *error = QStringLiteral("busy");
            return nullptr;
        }
        ++opened;
        auto session = std::make_unique<FakeCaptureSession>(kind);
        session->failWith = failRecordingWith;
        session->shots = shots;
        last = session.get();
        return session;
    }
};

// A countdown that runs ten times as fast as the wall clock.
inline void speedUp(RecordStatusView *view)
{
    // The function held by the view shares ownership of the timer, which therefore outlives this
    // call. After 300 ms of real time the view is told 3000.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    view->setClock([clock] { return clock->elapsed() * 10; });
}

// A scanner the test speaks for: requests are written down, answers are the test's.
class FakeScanner : public ScannerBackend
{
public:
    QList<ScannerDevice> devices;
    // One line per request in the order received, such as "open A" or "dpi A 300", so a test can
    // compare the whole sequence.
    QStringList calls;
    QString scanPath;
    bool available = true;
    // Starts minus stops, so it is back at 0 when every start has been matched by a stop.
    int browsers = 0;
    QHash<QString, ScannerFunctionalUnit> units;

    bool isAvailable() const override { return available; }
    void startBrowsing() override { ++browsers; }
    void stopBrowsing() override { --browsers; }
    QList<ScannerDevice> knownDevices() const override { return devices; }
    void requestOpenSession(const QString &s) override { calls << QStringLiteral("open ") + s; }
    void requestCloseSession(const QString &s) override { calls << QStringLiteral("close ") + s; }
    void requestSelectFunctionalUnit(const QString &s, int type) override
    {
        calls << QStringLiteral("unit %1 %2").arg(s).arg(type);
        // A ready scanner answers every selection, a moment later.
        if (units.contains(s)) {
            ScannerFunctionalUnit unit = units.value(s);
            unit.type = type;
            // The answer waits for the event loop, so it never arrives inside the request itself.
            // It carries a copy of the stored unit with the requested type filled in; scanners
            // without an entry in units get no answer.
            QTimer::singleShot(0, this, [this, s, unit] { emit functionalUnitSelected(s, unit, QString()); });
        }
    }
    void setResolution(const QString &s, int dpi) override { calls << QStringLiteral("dpi %1 %2").arg(s).arg(dpi); }
    void setColorMode(const QString &s, int depth, int type) override
    {
        calls << QStringLiteral("color %1 %2 %3").arg(s).arg(depth).arg(type);
    }
    void requestScan(const QString &s, const QString &path) override
    {
        calls << QStringLiteral("scan ") + s;
        // Nothing is scanned or answered here. The path is kept so that the test can write a file
        // there and send the result itself.
        scanPath = path;
    }
    void cancelScan(const QString &s) override { calls << QStringLiteral("cancel ") + s; }

    void add(const QString &id, bool moreComing)
    {
        const ScannerDevice device{id, QStringLiteral("Scanner ") + id};
        // The list is changed before the signal, so a receiver that asks for knownDevices()
        // already finds the new scanner.
        devices << device;
        emit deviceAdded(device, moreComing);
    }
    void remove(const QString &id, bool moreGoing = false)
    {
        // Removed before the signal for the same reason. The signal is sent even if no device had
        // this identifier.
        devices.removeIf([&](const ScannerDevice &d) { return d.identifier == id; });
        emit deviceRemoved(id, moreGoing);
    }
    // The scanner opens and offers its units; the sheet then asks for the first one.
    void becomeReady(const QString &id, const QList<int> &types, const ScannerFunctionalUnit &unit)
    {
        // Stored first, because a receiver may select a unit while the signals below are being
        // sent, and without the entry that request would go unanswered.
        units.insert(id, unit);
        emit sessionOpened(id, QString());
        emit deviceBecameReady(id, types);
    }
};

inline ScannerFunctionalUnit flatbed(QList<int> depths = {1, 8}, int bitDepth = 8, int pixelType = 2)
{
    ScannerFunctionalUnit unit;
    // The list is not in ascending order, and its first entry is not the resolution selected
    // below, so code that takes the first entry for the lowest or current one shows up.
    unit.supportedResolutions = {600, 75, 150, 300};
    unit.resolution = 150;
    unit.supportedBitDepths = depths;
    // Not checked against the list of depths, so a caller that changes one should see that they
    // agree. The unit's type is left alone here and filled in when the unit is selected.
    unit.bitDepth = bitDepth;
    unit.pixelDataType = pixelType;
    return unit;
}

} // namespace RecordingTestDevices
