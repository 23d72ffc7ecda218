// Recording for real through Qt Multimedia: a private sound server whose only microphone is a
// 440 Hz sine source. A recording made through the sound sheet is a sound file named as one,
// handed over from the core's temporary folder and removed afterwards, and the level meter
// shows the tone.

#include "media/RecordAudioSheet.h"
#include "media/RecordLevelMeter.h"
#include "media/RecordStatusView.h"

#include "core/database/DatabasesManager.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

struct Receiver : RecordAudioSheetDelegate
{
    QString path;
    QString copy;
    void recordAudioSheetDidFinishRecordingToPath(const QString &p) override
    {
        // Copied during the hand-over, as the add media sheet does.
        path = p;
        copy = QDir(TestSupport::temporaryHome()).filePath(QStringLiteral("copy.") + QFileInfo(p).suffix());
        QFile::remove(copy);
        QFile::copy(p, copy);
    }
};

} // namespace

class TestRecordAudioDevice : public QObject
{
    Q_OBJECT

    QProcess m_server;
    QString m_whyNot;

private slots:
    void initTestCase()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty()) {
            m_whyNot = QStringLiteral("pulseaudio is not installed (scripts/install-deps)");
            return;
        }
        // Before anything asks for audio devices: the program talks only to this server.
        const QString home = TestSupport::temporaryHome();
        const QString socket = QDir(home).filePath(QStringLiteral("pulse-native"));
        const QString runtime = QDir(home).filePath(QStringLiteral("pulse-runtime"));
        QDir().mkpath(runtime);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(pulseaudio,
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                        QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
                        QStringLiteral("-L"),
                        QStringLiteral("module-sine-source source_name=sine rate=44100 frequency=440")});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket) && waited.elapsed() < 10000 && m_server.state() != QProcess::NotRunning)
            QTest::qWait(50);
        if (!QFileInfo::exists(socket)) {
            m_whyNot = QStringLiteral("the sound server did not start: %1")
                           .arg(QString::fromLocal8Bit(m_server.readAll()).right(400));
            return;
        }
        qputenv("PULSE_SERVER", QStringLiteral("unix:%1").arg(socket).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    void cleanupTestCase()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
            m_server.waitForFinished(2000);
        }
    }

    void recordingFromTheSineSource()
    {
        if (!m_whyNot.isEmpty())
            QSKIP(qPrintable(m_whyNot));
        QVERIFY2(RecordAudioSheet::canRecordAudioWithSheet(), "the sine source is no microphone");
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Receiver receiver;
        auto sheet = std::make_shared<RecordAudioSheet>();
        sheet->setDelegate(&receiver);
        QVERIFY(sheet->openSheetWithSheetWindow(&window, nullptr));
        // The tone lights the meter before anything is recorded.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->levelMeter()->currentLevel() > 50, 5000);

        QTest::mouseClick(sheet->recordButton(), Qt::LeftButton);
        qint64 now = 0;
        sheet->statusView()->setClock([&now] { return now += 500; });
        QTRY_VERIFY(sheet->saveButton()->isEnabled());
        // The server's sine source starts delivering to a new recording only after a few seconds.
        QTest::qWait(6000);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isOpen(), 10000);
        QVERIFY2(!receiver.path.isEmpty(), "nothing was handed over");
        // A sound file, named as one.
        const QString mimeType = QMimeDatabase().mimeTypeForFile(receiver.copy, QMimeDatabase::MatchContent).name();
        QVERIFY2(mimeType.startsWith(QStringLiteral("audio/")), qPrintable(mimeType));
        QVERIFY(QMimeDatabase().mimeTypeForFile(receiver.path, QMimeDatabase::MatchExtension)
                    .name().startsWith(QStringLiteral("audio/")));
        QCOMPARE(QFileInfo(receiver.path).absolutePath(),
                 QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath());
        QVERIFY(!QFile::exists(receiver.path));
        qInfo() << "recorded" << QFileInfo(receiver.path).fileName() << QFileInfo(receiver.copy).size() << "bytes";
    }
};

ALR_TEST_MAIN(TestRecordAudioDevice)
#include "tst_recordaudiodevice.moc"
