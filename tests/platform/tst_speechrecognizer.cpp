/*
 * Feeds a recorded phrase to the speech decoder and to the recognizer, and looks for the spoken
 * words in the text that comes back. The recognizer gets its sound through a replaceable device
 * factory, so a file can stand in for a microphone and the path from start through words to stop
 * runs unattended. Where the recognizer, its model or the recording is missing, init() skips the
 * tests.
 */
#include "platform/SpeechRecognizer.h"
#ifdef ARBORLORE_HAS_SPEECH_RECOGNIZER
#include "platform/speech/SphinxSpeechDecoder.h"
#include "platform/speech/SphinxSpeechRecognizer.h"
#endif

#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>

namespace {

// The decoder test reads this as bare 16-bit samples, with no header to step over.
const QString recording = QStringLiteral("/usr/share/pocketsphinx/test/data/goforward.raw");

} // namespace

class TestSpeechRecognizer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void decoderTurnsRecordingIntoWords();
    void recognizerReportsStartWordsAndStop();
    void missingModelFailsWithoutCrash();
};

// Qt Test calls init() before each test function, and a QSKIP in it skips the test about to run.
void TestSpeechRecognizer::init()
{
#ifndef ARBORLORE_HAS_SPEECH_RECOGNIZER
    QSKIP("built without a speech recogniser");
#else
    if (!SphinxSpeechDecoder::modelIsInstalled() || !QFile::exists(recording))
        QSKIP("the speech model or the test recording is not installed");
#endif
}

#ifdef ARBORLORE_HAS_SPEECH_RECOGNIZER
void TestSpeechRecognizer::decoderTurnsRecordingIntoWords()
{
    QFile file(recording);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray audio = file.readAll();
    SphinxSpeechDecoder decoder;
    QVERIFY2(decoder.isValid(), qPrintable(decoder.errorString()));
    // The length is passed in samples of two bytes: 32000 bytes are 16000 samples.
    QStringList words = decoder.processSamples(reinterpret_cast<const qint16 *>(audio.constData()),
                                               audio.size() / 2);
    // finish() hands over the words still outstanding when the sound ends.
    words += decoder.finish();
    // Joined before searching, since a phrase may be spread over several entries.
    const QString text = words.join(u' ');
    QVERIFY2(text.contains(QStringLiteral("go forward")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("meters")), qPrintable(text));
}

void TestSpeechRecognizer::recognizerReportsStartWordsAndStop()
{
    SphinxSpeechRecognizer recognizer;
    recognizer.setInputDeviceFactory([] { return std::make_unique<QFile>(recording); });
    QVERIFY(recognizer.isAvailable());
    QStringList events;
    bool stopped = false;
    SpeechRecognizer::Callbacks callbacks;
    callbacks.didStart = [&] { events << QStringLiteral("start"); };
    callbacks.didRecognizeText = [&](const QString &text) { events << text; };
    // A failure sets stopped as well, so the wait below ends at once. The last event is then the
    // error text, and the comparison with "stop" fails.
    callbacks.didFail = [&](const Error &error) {
        events << error.localizedDescription();
        stopped = true;
    };
    callbacks.didStop = [&] {
        events << QStringLiteral("stop");
        stopped = true;
    };
    recognizer.startRecording(callbacks);
    QVERIFY(recognizer.isRecording());
    // Decoding takes seconds in a release build and a minute or more under the sanitizers on a
    // busy machine: the limit only catches a recognizer that never stops.
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 300000);
    QVERIFY(!recognizer.isRecording());
    QCOMPARE(events.first(), QStringLiteral("start"));
    QCOMPARE(events.last(), QStringLiteral("stop"));
    QVERIFY2(events.join(u' ').contains(QStringLiteral("go forward")),
             qPrintable(events.join(u'|')));
}

void TestSpeechRecognizer::missingModelFailsWithoutCrash()
{
    // Set after init() has looked for the installed model. The recognizer is created afterwards
    // and must find none in this directory.
    qputenv("ARBORLORE_SPEECH_MODEL_DIR", TestSupport::temporaryHome().toLocal8Bit());
    SphinxSpeechRecognizer recognizer;
    recognizer.setInputDeviceFactory([] { return std::make_unique<QFile>(recording); });
    QVERIFY(!recognizer.isAvailable());
    QString failure;
    SpeechRecognizer::Callbacks callbacks;
    callbacks.didFail = [&](const Error &error) { failure = error.localizedDescription(); };
    // Starting without a model is allowed; the error arrives through didFail, and QTRY_VERIFY
    // keeps events running until it does.
    recognizer.startRecording(callbacks);
    QTRY_VERIFY(!failure.isEmpty());
    QVERIFY(!recognizer.isRecording());
    // The environment belongs to the whole process, so the setting would otherwise outlast this
    // test.
    qunsetenv("ARBORLORE_SPEECH_MODEL_DIR");
}
#else
// The slots are declared in either build and the moc code refers to them, so they need bodies to
// link. They do not run, as init() skips each of them first.
void TestSpeechRecognizer::decoderTurnsRecordingIntoWords() {}
void TestSpeechRecognizer::recognizerReportsStartWordsAndStop() {}
void TestSpeechRecognizer::missingModelFailsWithoutCrash() {}
#endif

ALR_TEST_MAIN(TestSpeechRecognizer)
#include "tst_speechrecognizer.moc"
