/*
 * Records speech and reports the recognised text through callbacks, with the decoding on a thread
 * of its own. startRecording creates the thread and a worker that loads the model; once it is
 * ready, decoderReady opens the input and readAudio posts each piece of audio to the worker, whose
 * texts come back as signals. stopRecording posts a last request, and the worker's answer leads to
 * decoderFinished. The state runs from Idle through Starting, Recording and Stopping back to Idle,
 * and every ending, failures included, passes through shutDown.
 */
#include "SphinxSpeechRecognizer.h"

#include "platform/L10n.h"
#include "platform/speech/SphinxSpeechDecoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

// Lives on the recogniser's thread; owns the decoder.
class SphinxDecodingWorker : public QObject
{
    Q_OBJECT

public:
    // Emits either ready or failed, and the recogniser stays in Starting until one of them arrives
    // or it is stopped.
    void load()
    {
        m_decoder = std::make_unique<SphinxSpeechDecoder>();
        if (m_decoder->isValid())
            Q_EMIT ready();
        else
            Q_EMIT failed(m_decoder->errorString());
    }
    void feed(const QByteArray &audio)
    {
        if (!m_decoder || !m_decoder->isValid())
            return;
        const auto *samples = reinterpret_cast<const qint16 *>(audio.constData());
        for (const QString &text :
             m_decoder->processSamples(samples, audio.size() / qsizetype(sizeof(qint16))))
            Q_EMIT recognized(text);
    }
    // Emits finished even without a usable decoder, because the recogniser waits for that signal
    // to complete a stop. The last text is emitted before it, so it arrives while the callbacks
    // are still set.
    void finish()
    {
        if (m_decoder && m_decoder->isValid())
            for (const QString &text : m_decoder->finish())
                Q_EMIT recognized(text);
        m_decoder.reset();
        Q_EMIT finished();
    }

Q_SIGNALS:
    void ready();
    void failed(const QString &message);
    void recognized(const QString &text);
    void finished();

private:
    std::unique_ptr<SphinxSpeechDecoder> m_decoder;
};

namespace {

// The recorded bytes reach the decoder without conversion, so this format has to match what the
// decoder takes.
QAudioFormat recordingFormat()
{
    QAudioFormat format;
    format.setSampleRate(SphinxSpeechDecoder::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

SphinxSpeechRecognizer::SphinxSpeechRecognizer(QObject *parent)
    : QObject(parent)
{
}

SphinxSpeechRecognizer::~SphinxSpeechRecognizer()
{
    m_callbacks = Callbacks();
    shutDown();
}

bool SphinxSpeechRecognizer::isAvailable() const
{
    // The model is needed in either case; an input factory only replaces the microphone.
    if (!SphinxSpeechDecoder::modelIsInstalled())
        return false;
    return m_inputFactory || hasAudioInput();
}

bool SphinxSpeechRecognizer::hasAudioInput() const
{
    // The answer is cached: -1 means not yet known, 0 no input, 1 an input. A change of the audio
    // inputs sets it back to -1, so the next call asks again.
    if (m_hasAudioInput < 0) {
        if (!m_mediaDevices) {
            m_mediaDevices = new QMediaDevices(const_cast<SphinxSpeechRecognizer *>(this));
            connect(m_mediaDevices, &QMediaDevices::audioInputsChanged, this,
                    [this] { m_hasAudioInput = -1; });
        }
        m_hasAudioInput = QMediaDevices::defaultAudioInput().isNull() ? 0 : 1;
    }
    return m_hasAudioInput == 1;
}

void SphinxSpeechRecognizer::startRecording(Callbacks callbacks)
{
    // A call during a running recording is ignored, and its callbacks are dropped.
    if (m_state != Idle)
        return;
    m_callbacks = std::move(callbacks);
    m_state = Starting;
    m_thread = new QThread(this);
    auto *worker = new SphinxDecodingWorker;
    worker->moveToThread(m_thread);
    m_worker = worker;
    // The worker is deleted as its thread ends, and the decoder it may still hold goes with it.
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &SphinxDecodingWorker::ready, this, &SphinxSpeechRecognizer::decoderReady);
    connect(worker, &SphinxDecodingWorker::failed, this, &SphinxSpeechRecognizer::decoderFailed);
    connect(worker, &SphinxDecodingWorker::recognized, this, &SphinxSpeechRecognizer::recognized);
    connect(worker, &SphinxDecodingWorker::finished, this,
            &SphinxSpeechRecognizer::decoderFinished);
    m_thread->start();
    // Queued, so that loading the model runs on the worker's thread and does not block the caller.
    QMetaObject::invokeMethod(worker, &SphinxDecodingWorker::load, Qt::QueuedConnection);
}

void SphinxSpeechRecognizer::decoderReady()
{
    if (m_state != Starting)
        return;
    if (m_inputFactory) {
        m_testDevice = m_inputFactory();
        if (!m_testDevice ||
            (!m_testDevice->isOpen() && !m_testDevice->open(QIODevice::ReadOnly))) {
            fail(L10n::app("_SpeechRecognizer_NoMicrophone"));
            return;
        }
        m_pullTimer = new QTimer(this);
        // Each turn reads at most 3200 bytes (1600 samples of 2 bytes), so a test recording plays
        // much faster than real time.
        m_pullTimer->setInterval(5);
        connect(m_pullTimer, &QTimer::timeout, this, &SphinxSpeechRecognizer::readAudio);
        m_pullTimer->start();
    } else {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull() || !device.isFormatSupported(recordingFormat())) {
            fail(L10n::app("_SpeechRecognizer_NoMicrophone"));
            return;
        }
        m_audioSource = new QAudioSource(device, recordingFormat(), this);
        m_audioDevice = m_audioSource->start();
        if (!m_audioDevice || m_audioSource->error() != QAudio::NoError) {
            fail(L10n::app("_SpeechRecognizer_MicrophoneFailed"));
            return;
        }
        connect(m_audioDevice, &QIODevice::readyRead, this, &SphinxSpeechRecognizer::readAudio);
        connect(m_audioSource, &QAudioSource::stateChanged, this, [this](QAudio::State) {
            if (m_audioSource && m_audioSource->error() != QAudio::NoError && m_state == Recording)
                fail(L10n::app("_SpeechRecognizer_MicrophoneFailed"));
        });
    }
    // Set before the callback, so that didStart may itself call stopRecording and get the full
    // stop with its last words.
    m_state = Recording;
    if (m_callbacks.didStart)
        m_callbacks.didStart();
}

void SphinxSpeechRecognizer::readAudio()
{
    if (m_state != Recording || !m_worker)
        return;
    QByteArray audio;
    if (m_testDevice) {
        // 100 ms of audio per turn, as a microphone would deliver it.
        audio = m_testDevice->read(SphinxSpeechDecoder::SampleRate / 10 * qint64(sizeof(qint16)));
        if (m_testDevice->atEnd()) {
            if (!audio.isEmpty())
                QMetaObject::invokeMethod(
                    m_worker, [worker = m_worker, audio] { worker->feed(audio); },
                    Qt::QueuedConnection);
            // The last piece was posted first, and the worker handles its queue in order, so it is
            // decoded before the finish request.
            stopRecording();
            return;
        }
    } else if (m_audioDevice) {
        audio = m_audioDevice->readAll();
    }
    if (audio.size() % 2)
        audio.chop(1);
    if (!audio.isEmpty())
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker, audio] { worker->feed(audio); }, Qt::QueuedConnection);
}

void SphinxSpeechRecognizer::stopRecording()
{
    if (m_state != Recording && m_state != Starting)
        return;
    const bool wasStarting = m_state == Starting;
    // Set before the audio source is stopped, so that a state change caused by the stop is not
    // reported as a microphone failure.
    m_state = Stopping;
    if (m_pullTimer)
        m_pullTimer->stop();
    if (m_audioSource)
        m_audioSource->stop();
    // While starting, no audio has been passed on, so there are no last words to wait for.
    if (wasStarting || !m_worker) {
        decoderFinished();
        return;
    }
    // The worker decodes what it has and reports the last words before it finishes.
    QMetaObject::invokeMethod(m_worker, &SphinxDecodingWorker::finish, Qt::QueuedConnection);
}

void SphinxSpeechRecognizer::recognized(const QString &text)
{
    if (m_callbacks.didRecognizeText && !text.isEmpty())
        m_callbacks.didRecognizeText(text);
}

void SphinxSpeechRecognizer::decoderFinished()
{
    // Copied because shutDown clears the callbacks. didStop is called last, when the state is Idle
    // again, so it may start a new recording.
    const Callbacks callbacks = m_callbacks;
    shutDown();
    if (callbacks.didStop)
        callbacks.didStop();
}

void SphinxSpeechRecognizer::decoderFailed(const QString &message)
{
    fail(message);
}

void SphinxSpeechRecognizer::fail(const QString &message)
{
    // As in decoderFinished, the callback runs after the teardown, from a copy. A failure calls
    // didFail and not didStop.
    const Callbacks callbacks = m_callbacks;
    shutDown();
    if (callbacks.didFail)
        callbacks.didFail(Error(QStringLiteral("ArborloreSpeechRecognizer"), 1, message));
}

// Calls no callback itself, and does no harm when nothing is running, as each part is checked
// before use. It also serves the destructor.
void SphinxSpeechRecognizer::shutDown()
{
    m_state = Idle;
    m_callbacks = Callbacks();
    delete m_pullTimer;
    m_pullTimer = nullptr;
    m_testDevice.reset();
    if (m_audioSource) {
        m_audioSource->stop();
        delete m_audioSource;
        m_audioSource = nullptr;
    }
    // The device belongs to the audio source deleted above, so the pointer is only cleared.
    m_audioDevice = nullptr;
    // Signals the worker emits while its thread winds down no longer reach this object.
    if (m_worker)
        disconnect(m_worker, nullptr, this, nullptr);
    if (m_thread) {
        m_thread->quit();
        // A QThread must not be deleted while it runs. The wait lasts until the worker's current
        // call returns, which can be the loading of the model.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
}

#include "SphinxSpeechRecognizer.moc"
