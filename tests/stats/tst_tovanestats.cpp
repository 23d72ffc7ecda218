#include "support/FakeHttpServer.h"
#include "StatsTestHelpers.h"

#include "stats/StatsEndpoint.h"
#include "stats/TovaneStats.h"
#include "stats/TovaneStatsSendingManager.h"

#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

using namespace StatsTest;

namespace {

struct QuestionLog
{
    int shown = 0;
    QString message;
    QString informative;
    std::function<void(int)> answer;
};

} // namespace

class TestTovaneStats : public QObject
{
    Q_OBJECT
private:
    FakeHttpServer m_server;
    // The time the component reads when it is made with testClock().
    QDateTime m_now;

    std::unique_ptr<TovaneStats> makeStats(TestStatsDelegate *delegate, bool automatic = false,
                                           TovaneStats::Clock clock = {})
    {
        return TovaneStats::initWithDelegate(delegate, automatic, std::move(clock));
    }
    TovaneStats::Clock testClock()
    {
        return [this] { return m_now; };
    }
    static void ask(TovaneStats *stats, QuestionLog *log)
    {
        stats->setQuestionPresenter([log](QWidget *, const QString &message,
                                          const QString &informative, std::function<void(int)> a) {
            ++log->shown;
            log->message = message;
            log->informative = informative;
            log->answer = a;
        });
    }
    static QString runFileText(TovaneStats *stats)
    {
        return QString::fromUtf8(readFile(stats->sessionStatsFileURL().toLocalFile()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_server.listen()); }

    void init()
    {
        resetFiles();
        m_server.requests.clear();
        m_server.mode = FakeHttpServer::Mode::Reply;
        m_server.replyBody = "OK";
        UserDefaults::standardUserDefaults().setString(StatsEndpoint::UploadURLKey,
                                                       m_server.baseUrl().toString());
    }

    void allowedAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://stats.example.org/" << true;
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http localhost name") << "http://localhost/" << false;
        QTest::newRow("https upper case") << "HTTPS://stats.example.org/" << true;
        QTest::newRow("http ipv6 loopback") << "http://[::1]:81/" << true;
        QTest::newRow("http remote") << "http://stats.example.org/" << false;
        QTest::newRow("http lookalike") << "http://127.0.0.1.example.org/" << false;
        QTest::newRow("credentials") << "https://user:secret@stats.example.org/" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
        QTest::newRow("file") << "file:///tmp/x" << false;
        QTest::newRow("relative") << "userstats.php" << false;
    }
    void allowedAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(StatsEndpoint::isAllowedAddress(QUrl(address)), allowed);
    }

    void scriptAddress()
    {
        UserDefaults &d = UserDefaults::standardUserDefaults();
        d.setString(StatsEndpoint::UploadURLKey, QStringLiteral("https://h.example/stats"));
        QCOMPARE(StatsEndpoint::scriptURL(StatsEndpoint::UploadURLKey,
                                          QStringLiteral("userstats.php")),
                 QUrl(QStringLiteral("https://h.example/stats/userstats.php")));
        d.setString(StatsEndpoint::UploadURLKey,
                    QStringLiteral("https://h.example/a/userstats.php?x=1"));
        QCOMPARE(StatsEndpoint::scriptURL(StatsEndpoint::UploadURLKey,
                                          QStringLiteral("userstats.php")),
                 QUrl(QStringLiteral("https://h.example/a/userstats.php")));
    }

    void noAddressCollectsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("plain http elsewhere") << "http://stats.example.org/";
    }
    void noAddressCollectsNothing()
    {
        QFETCH(QString, address);
        UserDefaults::standardUserDefaults().setString(StatsEndpoint::UploadURLKey, address);
        writeConfig(QStringLiteral("ID-1"), true, QDateTime::currentDateTime().addDays(-400));
        const QByteArray config = readFile(TovaneStats::configFilePath());
        writeFile(statsFolder() + QStringLiteral("/old.stat.csv"), "app_name,x\n");

        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate, true);
        QVERIFY(stats);
        QCOMPARE(TovaneStats::sharedStats(), stats.get());
        QVERIFY(!stats->isEnabled());
        QVERIFY(!stats->collectingStatsAllowed());
        QVERIFY(stats->sessionStatsFileURL().isEmpty());
        QuestionLog log;
        ask(stats.get(), &log);
        stats->startUserQuestForStats();
        QCOMPARE(log.shown, 0);
        stats->setCollectingStatsAllowed(true);
        QVERIFY(!stats->collectingStatsAllowed());
        stats->incrementCounterForStatsKey(QStringLiteral("Pane"));
        QVERIFY(stats->appStatsDict().isEmpty());
        QVERIFY(!stats->findChild<QTimer *>(QStringLiteral("automaticTimer"))->isActive());
        stats->appWillTerminate();
        stats.reset();
        QTest::qWait(100);
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(filesIn(statsFolder(), QStringLiteral("*")),
                 QStringList{QStringLiteral("old.stat.csv")});
        QCOMPARE(readFile(TovaneStats::configFilePath()), config); // untouched
    }

    void oneInstanceAndNoDelegate()
    {
        QVERIFY(!TovaneStats::initWithDelegate(nullptr, false));
        TestStatsDelegate delegate;
        auto first = makeStats(&delegate);
        QVERIFY(first);
        QVERIFY(!makeStats(&delegate));
        first.reset();
        QVERIFY(!TovaneStats::sharedStats());
        QVERIFY(makeStats(&delegate));
    }

    void consentFileCreatedOnFirstUse()
    {
        TestStatsDelegate delegate;
        QString id;
        {
            auto stats = makeStats(&delegate);
            QVERIFY(!stats->collectingStatsAllowed());
            QVERIFY(stats->sessionStatsFileURL().isEmpty()); // no run without consent
            const QJsonObject config = readConfig();
            id = config.value(QStringLiteral("id")).toString();
            QVERIFY(!id.isEmpty());
            QCOMPARE(config.value(QStringLiteral("collect_stats")).toBool(true), false);
            const QDateTime created = QDateTime::fromString(
                config.value(QStringLiteral("created")).toString(), Qt::ISODateWithMs);
            QVERIFY(qAbs(created.secsTo(QDateTime::currentDateTime())) < 5);
            QVERIFY(!config.contains(QStringLiteral("asked")));
        }
        auto stats = makeStats(&delegate); // a second run keeps the identifier
        QCOMPARE(readConfig().value(QStringLiteral("id")).toString(), id);
    }

    void unreadableConsentFileIsReplaced()
    {
        writeFile(TovaneStats::configFilePath(), "{ not json");
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        QVERIFY(!stats->collectingStatsAllowed());
        const QJsonObject config = readConfig();
        QVERIFY(!config.value(QStringLiteral("id")).toString().isEmpty());
        QCOMPARE(config.value(QStringLiteral("collect_stats")).toBool(true), false);
    }

    void storedConsentStartsARun()
    {
        writeConfig(QStringLiteral("ID-7"), true, QDateTime::currentDateTime().addDays(-10));
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        QVERIFY(stats->collectingStatsAllowed());
        const QString path = stats->sessionStatsFileURL().toLocalFile();
        QVERIFY(path.endsWith(QStringLiteral(".stat.csv")));
        QCOMPARE(QFileInfo(path).absolutePath(), statsFolder());
        const QString text = runFileText(stats.get());
        QVERIFY(text.contains(QStringLiteral("\ncrashed,Y\n")));
        QVERIFY(text.contains(QStringLiteral("\nid,ID-7\n")));
        QVERIFY(!text.contains(QStringLiteral("first_session")));
        QVERIFY(!text.contains(QStringLiteral("\nend,")));
    }

    void fileText()
    {
        TovaneStats::SessionValues v;
        v.appName = QStringLiteral("Arborlore");
        v.appVersion = QStringLiteral("1.0 (1.0)");
        v.sysVersion = QStringLiteral("Debian, \"12\"");
        v.sysLanguage = QStringLiteral("de-DE");
        v.secondsFromGMT = 3600;
        v.start = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6));
        v.end = QDateTime(QDate(2024, 2, 3), QTime(5, 5, 7));
        v.hasEnd = true;
        v.duration = 3601.004;
        v.crashed = false;
        v.firstSession = true;
        v.id = QStringLiteral("ABC");
        v.hwModel = QStringLiteral("unknown");
        v.mem = 17179869184ull;
        v.cpus = 8;

        QHash<QString, TovaneStats::Value> values;
        values.insert(QStringLiteral("b"), TovaneStatsNumber::numberWithUnsignedLongLong(3));
        values.insert(QStringLiteral("Äpfel"), TovaneStatsNumber::numberWithBool(true));
        values.insert(QStringLiteral("a,b"), QStringLiteral("say \"hi\""));
        values.insert(QStringLiteral("C"), TovaneStatsNumber::numberWithDouble(0.5));
        values.insert(QStringLiteral("d"), TovaneStatsNumber::numberWithInteger(-4));
        values.insert(QStringLiteral("e"), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)));
        TovaneStatsAvgCounter avg;
        for (double x : {2.0, 4.0, 9.0})
            avg.addDoubleValue(x);
        values.insert(QStringLiteral("z time"), avg);

        const QString body = QStringLiteral("app_name,Arborlore\n"
                                            "app_version,1.0 (1.0)\n"
                                            "sys_name,OSX\n"
                                            "sys_version,\"Debian, \"\"12\"\"\"\n"
                                            "sys_language,de-DE\n"
                                            "date_secs_from_gmt,3600\n"
                                            "start,03.02.2024 04:05:06\n"
                                            "end,03.02.2024 05:05:07\n"
                                            "duration,3601.00\n"
                                            "crashed,N\n"
                                            "first_session,Y\n"
                                            "id,ABC\n"
                                            "hw_model,unknown\n"
                                            "mem,17179869184\n"
                                            "cpus,8\n"
                                            "\"#a,b\",\"say \"\"hi\"\"\"\n"
                                            "#Äpfel,Y\n"
                                            "#b,3\n"
                                            "#C,0.500000\n"
                                            "#d,-4\n"
                                            "#e,31.12.2024 23:59:58\n"
                                            "#z time#_AVG,5.00000\n"
                                            "#z time#_MIN,2.00000\n"
                                            "#z time#_MAX,9.00000\n"
                                            "#z time#_COUNT,3\n");
        const QString text = TovaneStats::statsFileText(v, values);
        QCOMPARE(text, body + QStringLiteral("hash,%1\n").arg(TovaneStats::stableHash(body)));
        // The hash is stable across runs (64-bit FNV-1a).
        QCOMPARE(TovaneStats::stableHash(QString()), 14695981039346656037ull);
        QCOMPARE(TovaneStats::stableHash(QStringLiteral("a")), 12638187200555641996ull);
    }

    void valueLines_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // kind:content
        QTest::addColumn<QString>("lines");
        QTest::newRow("counter") << "Pane" << "count:3" << "#Pane,3\n";
        QTest::newRow("counter, comma in key") << "a,b" << "count:1" << "\"#a,b\",1\n";
        QTest::newRow("counter, quote in key")
            << "say \"x\"" << "count:2" << "\"#say \"\"x\"\"\",2\n";
        QTest::newRow("counter, line feed in key") << "a\nb" << "count:4" << "\"#a\nb\",4\n";
        QTest::newRow("average") << "load" << "avg:2,4,9"
                                 << "#load#_AVG,5.00000\n#load#_MIN,2.00000\n"
                                    "#load#_MAX,9.00000\n#load#_COUNT,3\n";
        QTest::newRow("average, one value") << "t" << "avg:1.5"
                                            << "#t#_AVG,1.50000\n#t#_MIN,1.50000\n"
                                               "#t#_MAX,1.50000\n#t#_COUNT,1\n";
        QTest::newRow("average, comma in key")
            << "t,1" << "avg:-1,1"
            << "\"#t,1#_AVG\",0.00000\n\"#t,1#_MIN\",-1.00000\n"
               "\"#t,1#_MAX\",1.00000\n\"#t,1#_COUNT\",2\n";
        QTest::newRow("average, quote in key")
            << "q\"" << "avg:3"
            << "\"#q\"\"#_AVG\",3.00000\n\"#q\"\"#_MIN\",3.00000\n"
               "\"#q\"\"#_MAX\",3.00000\n\"#q\"\"#_COUNT\",1\n";
        QTest::newRow("text with comma and quote")
            << "t" << "text:x,\"y\"" << "#t,\"x,\"\"y\"\"\"\n";
        QTest::newRow("bool no") << "b" << "bool:0" << "#b,N\n";
    }
    void valueLines()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, lines);
        const QString kind = value.section(QLatin1Char(':'), 0, 0);
        const QString content = value.section(QLatin1Char(':'), 1);
        QHash<QString, TovaneStats::Value> values;
        if (kind == QLatin1String("count")) {
            values.insert(key,
                          TovaneStatsNumber::numberWithUnsignedLongLong(content.toULongLong()));
        } else if (kind == QLatin1String("avg")) {
            TovaneStatsAvgCounter avg;
            for (const QString &x : content.split(QLatin1Char(',')))
                avg.addDoubleValue(x.toDouble());
            values.insert(key, avg);
        } else if (kind == QLatin1String("text")) {
            values.insert(key, content);
        } else {
            values.insert(key, TovaneStatsNumber::numberWithBool(content == QLatin1String("1")));
        }
        TovaneStats::SessionValues v;
        v.start = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6));
        v.cpus = 2;
        const QString text = TovaneStats::statsFileText(v, values);
        const QString fixed = text.left(text.indexOf(QStringLiteral("\ncpus,2\n")) + 8);
        const QString body = fixed + lines;
        QCOMPARE(text, body + QStringLiteral("hash,%1\n").arg(TovaneStats::stableHash(body)));
    }

    void runStateLines_data()
    {
        QTest::addColumn<bool>("crashed");
        QTest::addColumn<bool>("firstSession");
        QTest::addColumn<QString>("middle"); // from "start" to "id"
        QTest::newRow("running or crashed")
            << true << false << "start,03.02.2024 04:05:06\ncrashed,Y\nid,";
        QTest::newRow("first after consent")
            << true << true << "start,03.02.2024 04:05:06\ncrashed,Y\nfirst_session,Y\nid,";
        QTest::newRow("ended cleanly")
            << false << false
            << "start,03.02.2024 04:05:06\nend,03.02.2024 04:06:07\nduration,61.46\n"
               "crashed,N\nid,";
    }
    void runStateLines()
    {
        QFETCH(bool, crashed);
        QFETCH(bool, firstSession);
        QFETCH(QString, middle);
        TovaneStats::SessionValues v;
        v.start = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6));
        v.crashed = crashed;
        v.firstSession = firstSession;
        if (!crashed) {
            v.hasEnd = true;
            v.end = QDateTime(QDate(2024, 2, 3), QTime(4, 6, 7));
            v.duration = 61.456;
        }
        QHash<QString, TovaneStats::Value> values;
        values.insert(QStringLiteral("Pane"), TovaneStatsNumber::numberWithUnsignedLongLong(1));
        const QString text = TovaneStats::statsFileText(v, values);
        QVERIFY2(text.contains(QLatin1Char('\n') + middle), qPrintable(text));
        // The hash line comes last, after the value lines.
        const qsizetype hashAt = text.lastIndexOf(QStringLiteral("\nhash,")) + 1;
        QVERIFY(text.left(hashAt).endsWith(QStringLiteral("\n#Pane,1\n")));
        QCOMPARE(text.mid(hashAt),
                 QStringLiteral("hash,%1\n").arg(TovaneStats::stableHash(text.left(hashAt))));
    }

    void csvQuoting_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        QTest::newRow("quote") << "a\"b" << "\"a\"\"b\"";
        QTest::newRow("lf") << "a\nb" << "\"a\nb\"";
        QTest::newRow("cr") << "a\rb" << "\"a\rb\"";
        QTest::newRow("empty") << "" << "";
    }
    void csvQuoting()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(TovaneStats::csvStringFromString(in), out);
    }

    void allowRecordsAndEndsCleanly()
    {
        TestStatsDelegate delegate;
        delegate.onUpdate = [](TovaneStats *s) {
            s->setString(QStringLiteral("Added at end"), QStringLiteral("late"));
        };
        auto stats = makeStats(&delegate);
        int notices = 0;
        NotificationCenter::defaultCenter().addObserver(
            this, TovaneStats::CollectingStatsAllowedChangedNotification, stats.get(),
            [&notices](const Notification &) { ++notices; });

        stats->incrementCounterForStatsKey(QStringLiteral("Before")); // no consent yet
        stats->setCollectingStatsAllowed(true);
        QCOMPARE(notices, 1);
        NotificationCenter::defaultCenter().removeObserver(this);
        QVERIFY(readConfig().value(QStringLiteral("collect_stats")).toBool());
        QVERIFY(readConfig().contains(QStringLiteral("asked")));
        QVERIFY(runFileText(stats.get()).contains(QStringLiteral("\nfirst_session,Y\n")));

        for (int i = 0; i < 3; ++i)
            stats->incrementCounterForStatsKey(QStringLiteral("MergeDatabasesSheet"));
        stats->incrementCounterForStatsKey(QString());
        stats->addAverageStatisticValue(1.0, QStringLiteral("load"));
        stats->addAverageStatisticValue(2.0, QStringLiteral("load"));
        QVERIFY(!stats->appStatsDict().contains(QStringLiteral("Before")));
        const QString path = stats->sessionStatsFileURL().toLocalFile();
        // Values are kept in memory until the run ends.
        QVERIFY(!runFileText(stats.get()).contains(QStringLiteral("MergeDatabasesSheet")));

        stats->appWillTerminate();
        QCOMPARE(delegate.updates, 1);
        QVERIFY(stats->sessionStatsFileURL().isEmpty());
        const QString text = QString::fromUtf8(readFile(path));
        QVERIFY(text.contains(QStringLiteral("\ncrashed,N\n")));
        QVERIFY(text.contains(QRegularExpression(
            QStringLiteral("\nend,\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\n"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\nduration,\\d+\\.\\d\\d\n"))));
        QVERIFY(text.contains(QStringLiteral("\n#MergeDatabasesSheet,3\n")));
        QVERIFY(text.contains(QStringLiteral("\n#late,Added at end\n")));
        QVERIFY(text.contains(QStringLiteral("\n#load#_AVG,1.50000\n#load#_MIN,1.00000\n"
                                             "#load#_MAX,2.00000\n#load#_COUNT,2\n")));
        const qsizetype hashAt = text.lastIndexOf(QStringLiteral("hash,"));
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        QCOMPARE(text.mid(hashAt),
                 QStringLiteral("hash,%1\n").arg(TovaneStats::stableHash(text.left(hashAt))));
    }

    void counterRules_data()
    {
        QTest::addColumn<int>("before"); // 0 none, 1 unsigned 5, 2 signed 5, 3 text, 4 average
        QTest::addColumn<quint64>("after");
        QTest::newRow("first call") << 0 << quint64(1);
        QTest::newRow("unsigned counter") << 1 << quint64(6);
        QTest::newRow("signed number") << 2 << quint64(1);
        QTest::newRow("text") << 3 << quint64(1);
        QTest::newRow("average list") << 4 << quint64(1);
    }
    void counterRules()
    {
        QFETCH(int, before);
        QFETCH(quint64, after);
        writeConfig(QStringLiteral("ID"), true, QDateTime::currentDateTime());
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        const QString key = QStringLiteral("k");
        switch (before) {
        case 1: stats->setUnsignedIntegerValue(5, key); break;
        case 2: stats->setIntegerValue(5, key); break;
        case 3: stats->setString(QStringLiteral("x"), key); break;
        case 4: stats->addAverageStatisticValue(5, key); break;
        default: break;
        }
        stats->incrementCounterForStatsKey(key);
        const TovaneStats::Value value = stats->appStatsDict().value(key);
        const auto *n = std::get_if<TovaneStatsNumber>(&value);
        QVERIFY(n);
        QCOMPARE(n->statsType(), int(TovaneStatsNumber::UnsignedInteger));
        QCOMPARE(n->unsignedLongLongValue(), after);
    }

    void boundedValues()
    {
        writeConfig(QStringLiteral("ID"), true, QDateTime::currentDateTime());
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        stats->incrementCounterForStatsKey(QString(TovaneStats::MaxKeyLength + 1, QLatin1Char('k')));
        QVERIFY(stats->appStatsDict().isEmpty());
        stats->setString(QString(5000, QLatin1Char('x')), QStringLiteral("s"));
        QCOMPARE(std::get<QString>(stats->appStatsDict().value(QStringLiteral("s"))).size(),
                 TovaneStats::MaxStringValueLength);
        for (int i = 0; i < TovaneStats::MaxValueCount + 10; ++i)
            stats->incrementCounterForStatsKey(QString::number(i));
        QCOMPARE(stats->appStatsDict().size(), TovaneStats::MaxValueCount);
    }

    void questionTiming_data()
    {
        QTest::addColumn<qint64>("createdSecsAgo");
        QTest::addColumn<qint64>("askedSecsAgo"); // -1: never
        QTest::addColumn<bool>("delegateAllows");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("timerSecs"); // the re-armed timer in automatic mode
        const qint64 first = TovaneStats::FirstQuestDelay;
        const qint64 repeat = TovaneStats::RepeatQuestDelay;
        QTest::newRow("fresh install") << qint64(0) << qint64(-1) << true << false << false << 0;
        QTest::newRow("exactly 2.5 days") << first << qint64(-1) << true << false << false << 0;
        QTest::newRow("2.5 days and a second") << first + 1 << qint64(-1) << true << false
                                                << true << 0;
        QTest::newRow("answered exactly 178 days ago")
            << repeat * 2 << repeat << true << false << false << 0;
        QTest::newRow("answered 178 days and a second ago")
            << repeat * 2 << repeat + 1 << true << false << true << 0;
        QTest::newRow("an answer counts, not the creation")
            << repeat * 2 << first + 1 << true << false << false << 0;
        QTest::newRow("manual ignores delegate") << first + 1 << qint64(-1) << false << false
                                                 << true << 0;
        QTest::newRow("automatic allowed") << first + 1 << qint64(-1) << true << true << true << 0;
        QTest::newRow("automatic, half a day to go")
            << first - 43200 << qint64(-1) << true << true << false << 43200;
        const int retry = TovaneStats::MinimumQuestTimerInterval;
        QTest::newRow("automatic, 10 s to go")
            << first - 10 << qint64(-1) << true << true << false << retry;
        QTest::newRow("automatic waits for delegate")
            << first + 1 << qint64(-1) << false << true << false << retry;
    }
    void questionTiming()
    {
        QFETCH(qint64, createdSecsAgo);
        QFETCH(qint64, askedSecsAgo);
        QFETCH(bool, delegateAllows);
        QFETCH(bool, automatic);
        QFETCH(bool, shown);
        QFETCH(int, timerSecs);
        m_now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
        writeConfig(QStringLiteral("ID"), false, m_now.addSecs(-createdSecsAgo),
                    askedSecsAgo < 0 ? QDateTime() : m_now.addSecs(-askedSecsAgo));
        TestStatsDelegate delegate;
        delegate.questAllowed = delegateAllows;
        delegate.customQuest = QStringLiteral("Custom?");
        auto stats = makeStats(&delegate, automatic, testClock());
        const qint64 sinceStart = askedSecsAgo < 0 ? createdSecsAgo : askedSecsAgo;
        const qint64 delay = askedSecsAgo < 0 ? TovaneStats::FirstQuestDelay
                                              : TovaneStats::RepeatQuestDelay;
        QCOMPARE(stats->timeToWaitForQuest(), double(delay - sinceStart));
        QuestionLog log;
        ask(stats.get(), &log);
        stats->startUserQuestForStats();
        QCOMPARE(log.shown, shown ? 1 : 0);
        auto *timer = stats->findChild<QTimer *>(QStringLiteral("automaticTimer"));
        if (shown) {
            QCOMPARE(log.message, QStringLiteral("Custom?"));
            QVERIFY(log.informative.contains(QStringLiteral("Arborlore")));
            m_now = m_now.addSecs(30);
            log.answer(1);
            QVERIFY(stats->collectingStatsAllowed());
            QVERIFY(!timer->isActive());
            QCOMPARE(readConfig().value(QStringLiteral("asked")).toString(),
                     m_now.toString(Qt::ISODateWithMs));
            return;
        }
        QCOMPARE(timer->isActive(), automatic);
        if (!automatic)
            return;
        QCOMPARE(timer->interval(), timerSecs * 1000);
        if (delegateAllows)
            return;
        // A due question the delegate does not allow yet is tried again each time the timer
        // fires, and shown once the delegate allows it.
        const int asked = delegate.allowedQuestions;
        m_now = m_now.addSecs(TovaneStats::MinimumQuestTimerInterval);
        stats->startUserQuestForStats(); // what the timer does when it fires
        QCOMPARE(delegate.allowedQuestions, asked + 1);
        QCOMPARE(log.shown, 0);
        QCOMPARE(timer->interval(), TovaneStats::MinimumQuestTimerInterval * 1000);
        delegate.questAllowed = true;
        stats->startUserQuestForStats();
        QCOMPARE(log.shown, 1);
    }

    void waitTimes()
    {
        m_now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate, true, testClock());
        // A new consent file takes its creation date from the clock.
        QCOMPARE(readConfig().value(QStringLiteral("created")).toString(),
                 m_now.toString(Qt::ISODateWithMs));
        QCOMPARE(stats->timeToWaitForQuest(), double(TovaneStats::FirstQuestDelay));
        auto *timer = stats->findChild<QTimer *>(QStringLiteral("automaticTimer"));
        QVERIFY(timer->isActive());
        QVERIFY(timer->interval() >= 15000);

        // A deny answer while consent is off only records the answer: next question in 178 days.
        int notices = 0;
        NotificationCenter::defaultCenter().addObserver(
            this, TovaneStats::CollectingStatsAllowedChangedNotification,
            [&notices](const Notification &) { ++notices; });
        m_now = m_now.addDays(3);
        stats->setCollectingStatsAllowed(false);
        NotificationCenter::defaultCenter().removeObserver(this);
        QCOMPARE(notices, 0);
        QCOMPARE(readConfig().value(QStringLiteral("asked")).toString(),
                 m_now.toString(Qt::ISODateWithMs));
        QCOMPARE(readConfig().value(QStringLiteral("collect_stats")).toBool(true), false);
        QCOMPARE(stats->timeToWaitForQuest(), double(TovaneStats::RepeatQuestDelay));
        QVERIFY(timer->isActive());
        m_now = m_now.addSecs(TovaneStats::RepeatQuestDelay);
        QCOMPARE(stats->timeToWaitForQuest(), 0.0);

        stats->setCollectingStatsAllowed(true); // consent on: no question armed
        QVERIFY(!timer->isActive());
        m_now = m_now.addDays(400);
        QuestionLog log;
        ask(stats.get(), &log);
        stats->startUserQuestForStats();
        QCOMPARE(log.shown, 0);
    }

    void withdrawalDeletesFilesAndSendsDenyNotice()
    {
        writeConfig(QStringLiteral("INSTALL-ID"), true, QDateTime::currentDateTime(), {},
                    QDateTime::currentDateTime()); // sent just now: nothing is uploaded at start
        writeFile(statsFolder() + QStringLiteral("/earlier.stat.csv"), "app_name,x\n");
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        const QString runFile = stats->sessionStatsFileURL().toLocalFile();
        QVERIFY(QFileInfo::exists(runFile));
        writeFile(statsFolder() + QStringLiteral("/left.zip"), "zip");
        writeFile(statsFolder() + QStringLiteral("/notes.txt"), "keep");
        QTest::qWait(50);
        QVERIFY(m_server.requests.isEmpty());

        stats->setCollectingStatsAllowed(false);
        QVERIFY(!QFileInfo::exists(runFile));
        QCOMPARE(filesIn(statsFolder(), QStringLiteral("*")),
                 QStringList{QStringLiteral("notes.txt")});
        QCOMPARE(delegate.updates, 0);
        QVERIFY(m_server.requests.isEmpty()); // the notice waits 5 s
        const QString sentBefore = readConfig().value(QStringLiteral("sent")).toString();

        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests.size(), 1, 8000);
        const FakeHttpServer::Request &r = m_server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.target.startsWith("/userstats.php?filename="));
        QVERIFY(r.target.endsWith(".csv"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("text/csv; charset=utf-8"));
        QVERIFY(!r.headers.contains("current-type"));
        QCOMPARE(r.body, QByteArray("id,INSTALL-ID\ncollecting_stats_allowed,N\n"));
        QCOMPARE(r.headers.value("content-length").toInt(), r.body.size());
        // The notice's reply ends the pass, which records the send date.
        QTRY_VERIFY(readConfig().value(QStringLiteral("sent")).toString() != sentBefore);
        QCOMPARE(filesIn(statsFolder(), QStringLiteral("*")),
                 QStringList{QStringLiteral("notes.txt")});
    }

    void denyNoticeCancelledWhenConsentReturns()
    {
        writeConfig(QStringLiteral("ID"), true, QDateTime::currentDateTime(), {},
                    QDateTime::currentDateTime());
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        stats->setCollectingStatsAllowed(false);
        stats->setCollectingStatsAllowed(true);
        QTest::qWait((TovaneStats::DenyInfoDelay + 1) * 1000);
        QVERIFY(m_server.requests.isEmpty());
    }

    void earlierRunsSentAtStart_data()
    {
        QTest::addColumn<int>("earlierFiles");
        QTest::addColumn<int>("sentHoursAgo"); // -1: never
        QTest::addColumn<bool>("sent");
        QTest::newRow("never sent") << 2 << -1 << true;
        QTest::newRow("sent a day ago") << 2 << 24 << false;
        QTest::newRow("sent four days ago") << 2 << 96 << true;
        QTest::newRow("ten files wait") << 10 << 24 << false;
        QTest::newRow("eleven files go") << 11 << 24 << true;
        QTest::newRow("no earlier files") << 0 << -1 << false;
    }
    void earlierRunsSentAtStart()
    {
        QFETCH(int, earlierFiles);
        QFETCH(int, sentHoursAgo);
        QFETCH(bool, sent);
        const QDateTime now = QDateTime::currentDateTime();
        writeConfig(QStringLiteral("ID"), true, now.addDays(-30), now.addDays(-30),
                    sentHoursAgo < 0 ? QDateTime() : now.addSecs(-3600 * sentHoursAgo));
        QMap<QString, QByteArray> expected;
        for (int i = 0; i < earlierFiles; ++i) {
            const QString name = QStringLiteral("RUN%1.stat.csv").arg(i);
            const QByteArray content = "app_name,Arborlore\nrun," + QByteArray::number(i) + "\n";
            writeFile(statsFolder() + QLatin1Char('/') + name, content);
            expected.insert(name, content);
        }
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        const QString current = QFileInfo(stats->sessionStatsFileURL().toLocalFile()).fileName();
        if (!sent) {
            QTest::qWait(300);
            QVERIFY(m_server.requests.isEmpty());
            QCOMPARE(filesIn(statsFolder(), QStringLiteral("*.stat.csv")).size(),
                     earlierFiles + 1);
            return;
        }
        QTRY_COMPARE(m_server.requests.size(), 1);
        const FakeHttpServer::Request &r = m_server.requests.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.target.endsWith(".zip"));
        QCOMPARE(unzipBytes(r.body), expected);
        // The server said "OK": the archive and the packed files are gone, this run's stays.
        QTRY_COMPARE(filesIn(statsFolder(), QStringLiteral("*")), QStringList{current});
        QTRY_VERIFY(stats->sendingManager() && !stats->sendingManager()->isSending());
        const QDateTime sentDate = QDateTime::fromString(
            readConfig().value(QStringLiteral("sent")).toString(), Qt::ISODateWithMs);
        QVERIFY(qAbs(sentDate.secsTo(QDateTime::currentDateTime())) < 5);
    }

    void failedUploadKeepsFilesForNextRun()
    {
        writeConfig(QStringLiteral("ID"), true, QDateTime::currentDateTime().addDays(-30));
        const QString folder = statsFolder();
        writeFile(folder + QStringLiteral("/E1.stat.csv"), "app_name,Arborlore\nrun,1\n");
        writeFile(folder + QStringLiteral("/E2.stat.csv"), "app_name,Arborlore\nrun,2\n");
        m_server.replyBody = "ERROR";
        TestStatsDelegate delegate;
        QString firstRun;
        {
            auto stats = makeStats(&delegate);
            firstRun = QFileInfo(stats->sessionStatsFileURL().toLocalFile()).fileName();
            QTRY_COMPARE(m_server.requests.size(), 1);
            QTRY_VERIFY(stats->sendingManager() && !stats->sendingManager()->isSending());
            // Not acknowledged: the run files and the archive stay, no send date is recorded.
            QStringList kept = filesIn(folder, QStringLiteral("*.stat.csv"));
            kept.sort();
            QStringList runs{QStringLiteral("E1.stat.csv"), QStringLiteral("E2.stat.csv"),
                             firstRun};
            runs.sort();
            QCOMPARE(kept, runs);
            QCOMPARE(filesIn(folder, QStringLiteral("*.zip")).size(), 1);
            QVERIFY(!readConfig().contains(QStringLiteral("sent")));
            stats->appWillTerminate();
        }

        // The next run uploads the archive again and packs only its predecessor's run file.
        m_server.replyBody = "OK";
        m_server.requests.clear();
        auto stats = makeStats(&delegate);
        const QString current = QFileInfo(stats->sessionStatsFileURL().toLocalFile()).fileName();
        QTRY_COMPARE(m_server.requests.size(), 2);
        QTRY_VERIFY(stats->sendingManager() && !stats->sendingManager()->isSending());
        QStringList entries;
        for (const auto &request : std::as_const(m_server.requests))
            entries += unzipBytes(request.body).keys();
        entries.sort();
        QStringList expected{QStringLiteral("E1.stat.csv"), QStringLiteral("E2.stat.csv"),
                             firstRun};
        expected.sort();
        QCOMPARE(entries, expected);
        QCOMPARE(filesIn(folder, QStringLiteral("*")), QStringList{current});
        QVERIFY(readConfig().contains(QStringLiteral("sent")));
    }

    void sendDateWrittenOnMainThread()
    {
        writeConfig(QStringLiteral("ID"), false, QDateTime::currentDateTime());
        TestStatsDelegate delegate;
        auto stats = makeStats(&delegate);
        TovaneStats *component = stats.get();
        QThread *worker = QThread::create([component] { component->updateLastSendDateToNow(); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        // The worker only handed the write over; it happens when the main thread gets to it.
        QVERIFY(!readConfig().contains(QStringLiteral("sent")));
        QTRY_VERIFY(readConfig().contains(QStringLiteral("sent")));
    }
};

ALR_TEST_MAIN(TestTovaneStats)
#include "tst_tovanestats.moc"
