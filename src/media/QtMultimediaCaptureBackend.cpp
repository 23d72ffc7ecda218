/*
 * Records sound, movies and still pictures through Qt Multimedia. The backend opens a session for
 * one kind, and open() joins the devices it needs in a QMediaCaptureSession or refuses with a
 * reason. A recording then runs from startRecording() over the recorder's stopped state and a wait
 * for the file to settle to recordingFinished; pictures and camera errors are emitted as they
 * come. The session removes the file it wrote when the next recording starts or when it is
 * destroyed, so a recording that is to be kept must be copied or moved before that.
 */
#include "media/QtMultimediaCaptureBackend.h"

#include "platform/L10n.h"

#include <QAudioInput>
#include <QAudioSource>
#include <QCamera>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaRecorder>
#include <QMimeType>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <cmath>
#include <memory>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("RecordSheets"));
}

// Not owned here: a backend that is set must live as long as it is in use. Null selects the
// built-in Qt backend.
RecordCaptureBackend *g_sharedBackend = nullptr;

} // namespace

RecordCaptureBackend *RecordCaptureBackend::sharedBackend()
{
    // Built on the first call, even when another backend is set, and kept until the program ends.
    static QtMultimediaCaptureBackend qtBackend;
    return g_sharedBackend ? g_sharedBackend : &qtBackend;
}

void RecordCaptureBackend::setSharedBackend(RecordCaptureBackend *backend)
{
    g_sharedBackend = backend;
}

// --- level ----------------------------------------------------------------------------------

AudioInputLevelMonitor::AudioInputLevelMonitor(const QAudioDevice &device, QObject *parent)
    : RecordLevelSource(parent)
{
    // Without a device m_source stays null, so isRunning() answers false and no power is ever
    // measured.
    if (device.isNull())
        return;
    m_format = device.preferredFormat();
    m_source = new QAudioSource(device, m_format, this);
    // Started without a target, the source returns a device to read from, which it owns itself;
    // readyRead then announces new samples.
    m_input = m_source->start();
    if (m_input)
        connect(m_input, &QIODevice::readyRead, this, &AudioInputLevelMonitor::readSamples);
}

AudioInputLevelMonitor::~AudioInputLevelMonitor()
{
    if (m_source)
        m_source->stop();
}

bool AudioInputLevelMonitor::isRunning() const
{
    return m_source && m_input && m_source->error() == QAudio::NoError;
}

void AudioInputLevelMonitor::readSamples()
{
    if (!m_input)
        return;
    // Each call drains what has arrived. A block too short for one sample, or in an unknown
    // format, gives no value, and the last power stays.
    if (const std::optional<float> power = averagePowerOfSamples(m_input->readAll(), m_format))
        m_power = power;
}

std::optional<float> AudioInputLevelMonitor::averagePowerOfSamples(const QByteArray &data,
                                                                   const QAudioFormat &format)
{
    const int bytes = format.bytesPerSample();
    if (bytes <= 0 || data.size() < bytes)
        return std::nullopt;
    // An incomplete sample at the end is ignored: 7 bytes of Int16 count as three samples.
    const qsizetype count = data.size() / bytes;
    const char *p = data.constData();
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i, p += bytes) {
        double value = 0;
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8:
            // Unsigned samples have their silence at 128, so 0 maps to -1 and 255 to about 0.992.
            value = (static_cast<unsigned char>(*p) - 128) / 128.0;
            break;
        case QAudioFormat::Int16: {
            qint16 v;
            // Copied instead of read through a cast pointer, because the bytes need not be aligned
            // for the type.
            memcpy(&v, p, sizeof v);
            value = v / 32768.0;
            break;
        }
        case QAudioFormat::Int32: {
            qint32 v;
            memcpy(&v, p, sizeof v);
            value = v / 2147483648.0;
            break;
        }
        case QAudioFormat::Float: {
            float v;
            memcpy(&v, p, sizeof v);
            value = v;
            break;
        }
        default:
            return std::nullopt;
        }
        sum += value * value;
    }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    // The logarithm of zero is minus infinity, so silence takes the floor directly; the limit
    // below holds extremely faint Float samples to the same floor.
    const double power = rms > 0 ? 20.0 * std::log10(rms) : -160.0;
    return static_cast<float>(std::max(power, -160.0));
}

// --- session --------------------------------------------------------------------------------

namespace {

// One capture of one kind, which decides what open() creates: a camera unless it is Sound, a
// recorder unless it is Picture, an image capture for Picture alone. The level meter also needs a
// microphone. The methods test these pointers, so a call that does not suit the kind does nothing.
class QtMultimediaCaptureSession : public RecordCaptureSession
{
public:
    explicit QtMultimediaCaptureSession(RecordCaptureBackend::Kind kind)
        : m_kind(kind)
    {
    }

    ~QtMultimediaCaptureSession() override
    {
        // Recorder and camera are stopped before anything is deleted, and the file is removed
        // last, when no recorder is left to write it.
        if (m_recorder && m_recorder->recorderState() != QMediaRecorder::StoppedState)
            m_recorder->stop();
        if (m_camera)
            m_camera->stop();
        // These four were created without a parent and are deleted by hand; m_level is a child of
        // the session and goes with it.
        delete m_recorder;
        delete m_imageCapture;
        delete m_camera;
        delete m_audioInput;
        removeWrittenFile();
    }

    // Needs a valid error pointer, which receives the reason whenever the result is false. What
    // was created up to then stays in the members and is released by the destructor.
    bool open(QString *error)
    {
        const QAudioDevice audioDevice = QMediaDevices::defaultAudioInput();
        if (m_kind != RecordCaptureBackend::Kind::Sound) {
            const QCameraDevice cameraDevice = QMediaDevices::defaultVideoInput();
            if (cameraDevice.isNull()) {
                *error = text("_RecordSheets_NoCameraDevice");
                return false;
            }
            m_camera = new QCamera(cameraDevice);
            if (m_camera->error() != QCamera::NoError) {
                *error = m_camera->errorString();
                return false;
            }
            m_session.setCamera(m_camera);
            connect(m_camera, &QCamera::errorOccurred, this,
                    [this](QCamera::Error, const QString &message) { emit captureFailed(message); });
        }
        if (m_kind != RecordCaptureBackend::Kind::Picture) {
            // Only Sound insists on a microphone. A movie without one goes on and is recorded
            // without sound.
            if (audioDevice.isNull() && m_kind == RecordCaptureBackend::Kind::Sound) {
                *error = text("_RecordSheets_NoMicrophoneDevice");
                return false;
            }
            if (!audioDevice.isNull()) {
                m_audioInput = new QAudioInput(audioDevice);
                // A sound's input joins the session only when recording starts: the session
                // writes from the moment its input runs, which would put the countdown before
                // the recording into the file. The level meter listens on its own source.
                if (m_kind != RecordCaptureBackend::Kind::Sound)
                    m_session.setAudioInput(m_audioInput);
                m_level = new AudioInputLevelMonitor(audioDevice, this);
                // The meter doubles as a test that the microphone can be opened. For a movie a
                // silent meter is tolerated.
                if (!m_level->isRunning() && m_kind == RecordCaptureBackend::Kind::Sound) {
                    *error = text("_RecordSheets_MicrophoneNotOpened");
                    return false;
                }
            }
            m_recorder = new QMediaRecorder;
            m_recorder->setMediaFormat(m_kind == RecordCaptureBackend::Kind::Sound
                                           ? QtMultimediaCaptureBackend::soundRecordingFormat()
                                           : QtMultimediaCaptureBackend::movieRecordingFormat());
            m_recorder->setQuality(QMediaRecorder::HighQuality);
            m_recorder->setAudioSampleRate(44100);
            m_recorder->setAudioChannelCount(2);
            m_session.setRecorder(m_recorder);
            // The message is kept, not emitted: it ends the wait in waitForCompleteFile(), and
            // finishRecording() delivers it together with the path.
            connect(m_recorder, &QMediaRecorder::errorOccurred, this,
                    [this](QMediaRecorder::Error, const QString &message) {
                        m_error = message.isEmpty() ? text("_RecordSheets_RecorderFailed") : message;
                    });
            connect(m_recorder, &QMediaRecorder::actualLocationChanged, this, [this](const QUrl &location) {
                if (location.isLocalFile())
                    m_writtenPath = location.toLocalFile();
            });
            connect(m_recorder, &QMediaRecorder::recorderStateChanged, this,
                    [this](QMediaRecorder::RecorderState state) {
                        // Only the stop of a recording begun by startRecording() counts. The flag
                        // is cleared before the wait for the file, so isRecording() is already
                        // false while the file is being completed.
                        if (state != QMediaRecorder::StoppedState || !m_recording)
                            return;
                        m_recording = false;
                        // Taken out again, so that the countdown before a next recording stays out
                        // of the file as well.
                        if (m_kind == RecordCaptureBackend::Kind::Sound)
                            m_session.setAudioInput(nullptr);
                        const QString path = m_recorder->actualLocation().toLocalFile();
                        if (!path.isEmpty())
                            m_writtenPath = path;
                        waitForCompleteFile();
                    });
        } else {
            m_imageCapture = new QImageCapture;
            m_session.setImageCapture(m_imageCapture);
            connect(m_imageCapture, &QImageCapture::imageCaptured, this,
                    [this](int, const QImage &image) { emit pictureCaptured(image); });
            connect(m_imageCapture, &QImageCapture::errorOccurred, this,
                    [this](int, QImageCapture::Error, const QString &message) {
                        emit captureFailed(message);
                    });
        }
        // The camera starts last, when the recorder or the image capture has joined the session.
        if (m_camera)
            m_camera->start();
        return true;
    }

    RecordLevelSource *levelSource() override { return m_level; }

    QWidget *previewWidget(QWidget *parent) override
    {
        if (!m_camera)
            return nullptr;
        // Later calls return the same widget, whatever parent they name. If its parent has deleted
        // it, the QPointer reads null and a new one is made and connected.
        if (!m_preview) {
            m_preview = new QVideoWidget(parent);
            m_session.setVideoOutput(m_preview.data());
        }
        return m_preview;
    }

    void startRecording(const QString &pathWithoutSuffix) override
    {
        if (!m_recorder || m_recording)
            return;
        removeWrittenFile();
        m_error.clear();
        // Without a suffix the recorder adds the extension of the container it writes and
        // reports the name in actualLocation.
        m_recorder->setOutputLocation(QUrl::fromLocalFile(pathWithoutSuffix));
        // Set before record(), because the state handler ignores a stop while the flag is false;
        // even a recorder that stops at once is then followed to its end.
        m_recording = true;
        if (m_kind == RecordCaptureBackend::Kind::Sound && m_audioInput)
            m_session.setAudioInput(m_audioInput);
        m_recorder->record();
    }

    void stopRecording() override
    {
        // The flag stays set here. The state handler clears it when the recorder reports the stop,
        // and the finishing steps start from there, so the file is not ready when this returns.
        if (m_recorder && m_recording)
            m_recorder->stop();
    }

    bool isRecording() const override { return m_recording; }

    void capturePicture() override
    {
        if (!m_imageCapture)
            return;
        // A negative result means that no capture was started.
        if (m_imageCapture->capture() < 0)
            emit captureFailed(m_imageCapture->errorString());
    }

    void startCamera() override
    {
        if (m_camera)
            m_camera->start();
    }
    void stopCamera() override
    {
        if (m_camera)
            m_camera->stop();
    }
    bool isCameraRunning() const override { return m_camera && m_camera->isActive(); }

private:
    // The recorder reports the stop before its pipeline has written the file out: the file
    // counts as complete once it has content and has stopped growing for a moment.
    void waitForCompleteFile()
    {
        auto *poll = new QTimer(this);
        poll->setInterval(100);
        // Shared pointers, because the counts must survive this function and be changed by each
        // run of the handler.
        auto lastSize = std::make_shared<qint64>(-1);
        auto stableTicks = std::make_shared<int>(0);
        auto ticks = std::make_shared<int>(0);
        connect(poll, &QTimer::timeout, this, [this, poll, lastSize, stableTicks, ticks] {
            const qint64 size = QFileInfo(m_writtenPath).size();
            *stableTicks = size > 0 && size == *lastSize ? *stableTicks + 1 : 0;
            *lastSize = size;
            // Readings of 0, 4096, 9000, 9000, 9000, 9000 end the wait at the sixth tick, after
            // three repeats of 9000 or about 300 ms without growth. An empty or absent file never
            // counts as stable. The limit of 100 ticks ends the wait after about ten seconds, and
            // a recorder error ends it at the next tick.
            if (*stableTicks < 3 && ++*ticks < 100 && m_error.isEmpty())
                return;
            // The timer is the sender of the signal being handled, so it may only be deleted once
            // the handler has returned.
            poll->deleteLater();
            finishRecording();
        });
        poll->start();
    }
    void finishRecording()
    {
        // Renamed before the path is checked and emitted, so the receiver gets the final name.
        if (m_kind == RecordCaptureBackend::Kind::Sound)
            giveSoundFileItsExtension();
        QString error = m_error;
        // A recording without content is reported as failed even if the recorder named no error.
        // The path is passed along in either case and may be empty.
        if (error.isEmpty() && (m_writtenPath.isEmpty() || QFileInfo(m_writtenPath).size() <= 0))
            error = text("_RecordSheets_RecorderFailed");
        emit recordingFinished(m_writtenPath, error);
    }

    // The recorder names files by the container's media type, which for Ogg is the video
    // one (".ogv"); a sound file gets the extension of a sound in that container.
    void giveSoundFileItsExtension()
    {
        if (m_writtenPath.isEmpty() || !QFile::exists(m_writtenPath))
            return;
        const QString suffix = soundSuffix(m_recorder->mediaFormat().fileFormat());
        const QFileInfo info(m_writtenPath);
        if (suffix.isEmpty() || info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            return;
        // Only the last suffix is exchanged: "take.1.ogv" becomes "take.1.ogg".
        const QString renamed = info.dir().filePath(info.completeBaseName() + u'.' + suffix);
        // An existing file is not overwritten. In that case, or if renaming fails, the recording
        // keeps the recorder's name and is delivered under it.
        if (!QFile::exists(renamed) && QFile::rename(m_writtenPath, renamed))
            m_writtenPath = renamed;
    }
    // Both MPEG-4 containers give "m4a", since only sound recordings come here. An empty answer
    // leaves the file's name as it is.
    static QString soundSuffix(QMediaFormat::FileFormat format)
    {
        switch (format) {
        case QMediaFormat::Mpeg4Audio:
        case QMediaFormat::MPEG4:
            return QStringLiteral("m4a");
        case QMediaFormat::Ogg:
            return QStringLiteral("ogg");
        case QMediaFormat::FLAC:
            return QStringLiteral("flac");
        case QMediaFormat::Wave:
            return QStringLiteral("wav");
        case QMediaFormat::MP3:
            return QStringLiteral("mp3");
        default:
            return {};
        }
    }

    void removeWrittenFile()
    {
        if (!m_writtenPath.isEmpty())
            QFile::remove(m_writtenPath);
        m_writtenPath.clear();
    }

    RecordCaptureBackend::Kind m_kind;
    QMediaCaptureSession m_session;
    QAudioInput *m_audioInput = nullptr;
    QCamera *m_camera = nullptr;
    QMediaRecorder *m_recorder = nullptr;
    QImageCapture *m_imageCapture = nullptr;
    AudioInputLevelMonitor *m_level = nullptr;
    QPointer<QVideoWidget> m_preview;
    QString m_writtenPath;
    QString m_error;
    bool m_recording = false;
};

} // namespace

bool QtMultimediaCaptureBackend::hasAudioInput() const
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool QtMultimediaCaptureBackend::hasVideoInput() const
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

std::unique_ptr<RecordCaptureSession> QtMultimediaCaptureBackend::openSession(Kind kind, QString *error)
{
    // open() writes its reason without a check, so it gets a local string; the caller's pointer
    // may be null.
    QString reason;
    auto session = std::make_unique<QtMultimediaCaptureSession>(kind);
    if (!session->open(&reason)) {
        if (error)
            *error = reason;
        return nullptr;
    }
    return session;
}

namespace {

// The order of the choices is the order of preference: the first combination that this system can
// encode wins.
QMediaFormat firstEncodable(std::initializer_list<std::tuple<QMediaFormat::FileFormat, QMediaFormat::AudioCodec,
                                                             QMediaFormat::VideoCodec>> choices)
{
    for (const auto &[file, audio, video] : choices) {
        QMediaFormat format(file);
        format.setAudioCodec(audio);
        format.setVideoCodec(video);
        if (format.isSupported(QMediaFormat::Encode))
            return format;
    }
    // The backend's own choice.
    return QMediaFormat();
}

} // namespace

QMediaFormat QtMultimediaCaptureBackend::soundRecordingFormat()
{
    using F = QMediaFormat::FileFormat;
    using A = QMediaFormat::AudioCodec;
    const auto none = QMediaFormat::VideoCodec::Unspecified;
    // Where AAC cannot be encoded, both MPEG-4 entries are passed over and Ogg with Opus is tried
    // next. Uncompressed Wave comes last, as the largest file.
    return firstEncodable({{F::Mpeg4Audio, A::AAC, none},
                           {F::MPEG4, A::AAC, none},
                           {F::Ogg, A::Opus, none},
                           {F::Ogg, A::Vorbis, none},
                           {F::FLAC, A::FLAC, none},
                           {F::Wave, A::Wave, none}});
}

QMediaFormat QtMultimediaCaptureBackend::movieRecordingFormat()
{
    using F = QMediaFormat::FileFormat;
    using A = QMediaFormat::AudioCodec;
    using V = QMediaFormat::VideoCodec;
    // H264 with AAC is tried in three containers before the VP9 and VP8 combinations get their
    // turn.
    return firstEncodable({{F::MPEG4, A::AAC, V::H264},
                           {F::QuickTime, A::AAC, V::H264},
                           {F::Matroska, A::AAC, V::H264},
                           {F::WebM, A::Opus, V::VP9},
                           {F::WebM, A::Vorbis, V::VP8},
                           {F::Matroska, A::Opus, V::VP8}});
}
