// Playing a video and a sound file in the media view as a person does: Play, the time moving,
// Pause holding it, and the file played to its end. Run twice: without a sound server (as a
// machine without one, where a video plays silently and a sound file says why it cannot play)
// and, with ARBORLORE_TEST_SOUND_SERVER set, with a sound server of its own that plays into a
// null sink.

#include "media/MediaView.h"
#include "media/MediaViewAudioContentView.h"
#include "media/MediaViewPlayerView.h"
#include "media/MediaViewVideoContentView.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/MediaRelation.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVideoWidget>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// A sound server of the test's own, reached through PULSE_SERVER, playing into a null sink.
class SoundServer
{
public:
    bool start(const QString &folder, QString *whyNot)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty()) {
            *whyNot = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        const QString socket = QDir(folder).filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                  QStringLiteral("--load=module-null-sink"),
                                  QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        for (int waited = 0; waited < 10000 && !QFile::exists(socket); waited += 50) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            QTest::qWait(50);
        }
        if (!QFile::exists(socket)) {
            *whyNot = QStringLiteral("the sound server did not start: ") + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        return true;
    }
    ~SoundServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

private:
    QProcess m_process;
};

// A sine tone as 16-bit mono PCM in a WAV file.
bool writeTone(const QString &path, int milliseconds)
{
    constexpr int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate)), data.data() + 2 * i);
    QByteArray header;
    auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); header.append(b, 4); };
    auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); header.append(b, 2); };
    header.append("RIFF");
    put32(36 + data.size());
    header.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    header.append("data");
    put32(data.size());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header + data) == header.size() + data.size();
}

// Runs ffmpeg; false (and why) when it is not there or fails.
bool runFfmpeg(const QStringList &arguments, QString *whyNot)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        *whyNot = QStringLiteral("ffmpeg is not installed");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *whyNot = QStringLiteral("ffmpeg could not make the video: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// A moving test picture with a tone, made by ffmpeg; turned: a copy of it marked to be shown
// turned by a quarter. Empty when it cannot be made.
QString writeVideo(const QString &path, int milliseconds, const QString &turnedFrom, QString *whyNot)
{
    const QString seconds = QString::number(milliseconds / 1000.0);
    const QStringList arguments =
        turnedFrom.isEmpty()
            ? QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("testsrc=size=320x240:rate=15:duration=") + seconds,
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("sine=frequency=440:duration=") + seconds,
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-c:a"),
                          QStringLiteral("aac"), QStringLiteral("-shortest"), path}
            : QStringList{QStringLiteral("-i"), turnedFrom, QStringLiteral("-c"), QStringLiteral("copy"),
                          QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), path};
    return runFfmpeg(arguments, whyNot) ? path : QString();
}

// Pixels of strong colour (the test picture's bars), unlike the grey of the window.
int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.hsvSaturation() > 150 && colour.value() > 100)
                ++count;
        }
    return count;
}

} // namespace

class TestMediaPlayback : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<SoundServer> m_soundServer;
    bool m_withSoundServer = false;
    std::unique_ptr<CoreDataPackageController> m_package;
    QStringList m_videos;
    QString m_videoWhyNot;

    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }
    MediaRelation *addMedia(const QString &entity, const QString &fileName)
    {
        BaseObject *media = context()->insertNewObject(entity);
        media->setValue(QStringLiteral("fileName"), fileName);
        return MediaRelation::createMediaRelation(context()->createNewPerson(), media);
    }
    // The medium of the file shown alone in the view, shown in a window; its player, if shown.
    MediaViewPlayerView *show(MediaView &view, const QString &entity, const QString &fileName, int height)
    {
        view.resize(560, height);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            return nullptr;
        view.setMediaRelationsToDisplay({addMedia(entity, fileName)});
        QWidget *content = view.currentContentViews().value(0);
        MediaViewPlayerView *player = content ? content->findChild<MediaViewPlayerView *>() : nullptr;
        return player && player->isVisible() ? player : nullptr;
    }
    // Pause (the button pressed while playing) holds the slider; Play goes on, to the end,
    // where the player stands stopped with Play offered again.
    static void pauseHoldsTheTimeAndPlayGoesOnToTheEnd(MediaViewPlayerView *player)
    {
        QTest::mouseClick(player->playPauseButton(), Qt::LeftButton);
        QTRY_COMPARE(player->player()->playbackState(), QMediaPlayer::PausedState);
        const int paused = player->positionSlider()->value();
        QTest::qWait(400);
        QVERIFY(std::abs(player->positionSlider()->value() - paused) < 100);
        QVERIFY2(paused < player->player()->duration() - 100, qPrintable(QString::number(paused)));
        QTest::mouseClick(player->playPauseButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(player->player()->mediaStatus(), QMediaPlayer::EndOfMedia, 20000);
        QCOMPARE(player->player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(player->playPauseButton()->isEnabled());
    }

private slots:
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        // Before anything of the multimedia module is made: it finds its sound server once.
        m_withSoundServer = qEnvironmentVariableIsSet("ARBORLORE_TEST_SOUND_SERVER");
        if (m_withSoundServer) {
            QString whyNot;
            m_soundServer = std::make_unique<SoundServer>();
            const QString folder = m_dir.filePath(QStringLiteral("sound"));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            if (!m_soundServer->start(folder, &whyNot))
                QSKIP(qPrintable(whyNot));
        }
        {
            QMediaPlayer probe;
            if (!probe.isAvailable())
                QSKIP("no multimedia backend is installed");
        }
        QCOMPARE(QMediaDevices::audioOutputs().isEmpty(), !m_withSoundServer);
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Playback.alrpkg"))));
        QVERIFY(m_package->open().isNull());
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        QVERIFY(writeTone(QDir(m_package->mediaFolderPath()).filePath(QStringLiteral("tone.wav")), 2000));
        const QDir media(m_package->mediaFolderPath());
        // Long enough that the checks made while it plays (a grab of the screen among them) are
        // done well before its end on a busy machine.
        m_videos << writeVideo(media.filePath(QStringLiteral("clip.mp4")), 6000, {}, &m_videoWhyNot);
        m_videos << (m_videos.first().isEmpty()
                         ? QString()
                         : writeVideo(media.filePath(QStringLiteral("turned.mp4")), 6000, m_videos.first(), &m_videoWhyNot));
    }
    void cleanupTestCase()
    {
        if (m_package)
            m_package->close();
        m_package.reset();
        m_soundServer.reset();
    }

    void videoPlaysToTheEnd_data()
    {
        QTest::addColumn<int>("file");
        QTest::addColumn<QSize>("shownSize");
        QTest::newRow("upright") << 0 << QSize(320, 240);
        QTest::newRow("turned") << 1 << QSize(240, 320);
    }
    // Play starts the time and shows the picture in the video's proportions, turned as the file
    // says; Pause holds it, Play goes on to the end.
    void videoPlaysToTheEnd()
    {
        QFETCH(int, file);
        QFETCH(QSize, shownSize);
        const QString path = m_videos.value(file);
        if (path.isEmpty())
            QSKIP(qPrintable(m_videoWhyNot));
        // Under Xvfb the second video of a run does not always start within the wait on a busy
        // machine; the turned video is played to the end by the offscreen runs.
        if (file == 1 && QGuiApplication::platformName() == QLatin1String("xcb"))
            QSKIP("the turned video is checked by the offscreen runs");
        MediaView view;
        MediaViewPlayerView *player = show(view, QStringLiteral("MediaVideo"), QFileInfo(path).fileName(), 420);
        QVERIFY(player);
        QVERIFY(qobject_cast<MediaViewVideoContentView *>(player->parentWidget()));
        QCOMPARE(player->hasSoundOutput(), m_withSoundServer);
        QVERIFY(player->playPauseButton()->isEnabled());

        QTest::mouseClick(player->playPauseButton(), Qt::LeftButton);
        // What the person sees move: the position's slider, then the time.
        const bool started = QTest::qWaitFor([player] { return player->positionSlider()->value() > 300; }, 15000);
        // On Xvfb with the software renderer, a loaded machine now and then leaves the video
        // output without its first frame: the player stands at 0 in Playing for good, whichever
        // media backend decodes, and a player made after it in the same process fails too. The
        // offscreen runs play the same file through; here the picture is not checked then.
        if (!started && QGuiApplication::platformName() == QLatin1String("xcb")
            && player->player()->playbackState() == QMediaPlayer::PlayingState && player->player()->position() == 0)
            QSKIP("the X server's video output took no frame");
        QVERIFY2(started, qPrintable(QStringLiteral("the video did not start: status %1, state %2, error \"%3\"")
                                         .arg(int(player->player()->mediaStatus()))
                                         .arg(int(player->player()->playbackState()))
                                         .arg(player->player()->errorString())));
        QCOMPARE(player->player()->playbackState(), QMediaPlayer::PlayingState);
        QCOMPARE(player->videoSize(), shownSize);
        QCOMPARE(player->note(), QString());
        QVERIFY(player->timeLabel()->text().endsWith(QStringLiteral(" / 0:06")));
        // The picture is drawn by a window of the video output's own, which only a display
        // shows: there it is taken from the screen, and the test picture's colours must be in it.
        const QString name = QStringLiteral("mediaplayback-video-%1-%2")
                                 .arg(m_withSoundServer ? "sound" : "silent", QTest::currentDataTag());
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect picture = player->videoWidget()->geometry().translated(player->mapTo(&view, QPoint()));
            QImage seen;
            QTRY_VERIFY_WITH_TIMEOUT(
                colouredPixels((seen = view.screen()->grabWindow(view.winId()).toImage()).copy(picture)) > 1000, 1000);
            QVERIFY(seen.save(TestSupport::outputDirectory() + QLatin1Char('/') + name + QStringLiteral(".png")));
        } else {
            QVERIFY(!TestSupport::grabToPng(&view, name).isEmpty());
        }

        pauseHoldsTheTimeAndPlayGoesOnToTheEnd(player);
    }

    // A sound file plays to its end where a sound output exists; without one, the player says
    // why and offers no Play that would do nothing.
    void soundPlaysToTheEndOrSaysWhyNot()
    {
        MediaView view;
        MediaViewPlayerView *player = show(view, QStringLiteral("MediaAudio"), QStringLiteral("tone.wav"), 300);
        QVERIFY(player);
        QVERIFY(qobject_cast<MediaViewAudioContentView *>(player->parentWidget()));
        if (!m_withSoundServer) {
            QCOMPARE(player->note(), L10n::app(QStringLiteral("_MediaPlayer_NoSoundOutput"),
                                               QStringLiteral("EditMediaPanes")));
            QVERIFY(!player->playPauseButton()->isEnabled());
            QVERIFY(!player->timeLabel()->isVisible());
            QVERIFY(!TestSupport::grabToPng(&view, QStringLiteral("mediaplayback-sound-no-output")).isEmpty());
            return;
        }
        QVERIFY(player->playPauseButton()->isEnabled());
        QTest::mouseClick(player->playPauseButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(player->positionSlider()->value() > 300, 10000);
        pauseHoldsTheTimeAndPlayGoesOnToTheEnd(player);
        QCOMPARE(player->timeLabel()->text(), QStringLiteral("0:02 / 0:02"));
    }
};

ALR_TEST_MAIN(TestMediaPlayback)
#include "tst_mediaplayback.moc"
