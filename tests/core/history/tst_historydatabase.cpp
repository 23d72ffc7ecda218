/*
 * Runs the shared history database through opening, rebuilding, querying and closing, and checks
 * the line format separately on plain text. Tests that need events open the database themselves,
 * since initTestCase() only sets up the date parser. cleanup() runs after each test function and
 * data row, removing the custom event file and closing the database so that neither reaches the
 * next test.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "core/history/HistoryDatabase.h"
#include "platform/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestHistoryDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void builtInEventsAreRead();
    void customEventsJoinAndAnnounceTheChange();
    void onlyFiveFieldLinesCount_data();
    void onlyFiveFieldLinesCount();
    void eventsBetweenOverlap();
    void closeForgetsTheEvents();

private:
    void writeCustom(const QByteArray &bytes);
};

void TestHistoryDatabase::initTestCase()
{
    DateParser::initDateParser();
}

// Also runs after tests that never opened the database or have already closed it, so closing must
// work with nothing open. The result of the removal is ignored because only one test writes the
// file.
void TestHistoryDatabase::cleanup()
{
    QFile::remove(HistoryDatabase::customHistoryEventsFilePath());
    HistoryDatabase::closeHistoryDatabase();
}

// Replaces the whole custom file, as WriteOnly truncates. The folder is made first because QFile
// does not create missing directories. The data is flushed and the file closed when `file` goes
// out of scope, so a caller can rebuild right after the call.
void TestHistoryDatabase::writeCustom(const QByteArray &bytes)
{
    const QString path = HistoryDatabase::customHistoryEventsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void TestHistoryDatabase::builtInEventsAreRead()
{
    HistoryDatabase::initializeHistoryDatabase();
    HistoryDatabase &database = HistoryDatabase::sharedHistoryDatabase();
    QVERIFY(database.isOpen());
    QVERIFY(database.events().size() >= 140);
    for (const HistoryDatabaseEvent &event : database.events()) {
        QVERIFY2(event.startDate.isValid(), qPrintable(event.startDateString));
        // An end date is optional here: an event without one has an invalid endDate and skips the
        // comparison.
        QVERIFY2(!event.endDate.isValid() || event.endDate >= event.startDate, qPrintable(event.title));
        QVERIFY(event.category.startsWith(QStringLiteral("_HDB_")));
        QVERIFY(event.link.startsWith(QStringLiteral("https://")));
    }
    // Compares neighbours, starting at 1 so that i - 1 exists. Events with the same start date may
    // follow each other in any order.
    for (qsizetype i = 1; i < database.events().size(); ++i)
        QVERIFY(database.events().at(i - 1).startDate <= database.events().at(i).startDate);
    QVERIFY(database.categories().contains(QStringLiteral("_HDB_Politics")));
    QVERIFY(database.categories().contains(QStringLiteral("_HDB_Science")));
    QCOMPARE(HistoryDatabase::localizedTitleForCategory(QStringLiteral("_HDB_Science")),
             QStringLiteral("Science"));
}

void TestHistoryDatabase::customEventsJoinAndAnnounceTheChange()
{
    HistoryDatabase::initializeHistoryDatabase();
    HistoryDatabase &database = HistoryDatabase::sharedHistoryDatabase();
    // Counted before the custom file exists, so that the later difference of exactly one is due to
    // the line written below.
    const qsizetype builtIn = database.events().size();
    // The five fields are start, end, title, category and link. The category is deliberately not
    // the custom one, as the test expects the database to replace it.
    writeCustom("1 Jan 1850\t1851\tFamily moves to Ohio\t_HDB_Politics\thttps://example.org/move\n");
    QStringList posted;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Observing starts only after the database is open, so the list holds just what the rebuild
    // posts, in the order it posts it.
    for (const QString &name : {HistoryDatabase::WillChangeNotification,
                                HistoryDatabase::DidChangeNotification})
        center.addObserver(this, name, [&posted](const Notification &n) { posted << n.name; });
    database.collectFilesAndRebuildDatabase(false);
    // The observers hold a reference to the local `posted`, so they must go before the function
    // ends. A failing QCOMPARE returns at once, hence the removal before the first check.
    center.removeObserver(this);
    QCOMPARE(posted, QStringList({HistoryDatabase::WillChangeNotification,
                                  HistoryDatabase::DidChangeNotification}));
    QCOMPARE(int(database.events().size()), int(builtIn) + 1);
    // June 1850 lies after the event's start on 1 January 1850 and before its end in 1851, so the
    // event is found by overlap and not by its start date.
    const QList<HistoryDatabaseEvent> found =
        database.eventsBetween(QDate(1850, 6, 1), QDate(1850, 6, 30), {HistoryDatabase::CustomCategory});
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.first().title, QStringLiteral("Family moves to Ohio"));
    QCOMPARE(found.first().category, HistoryDatabase::CustomCategory); // never another category
    QCOMPARE(found.first().startDate, QDate(1850, 1, 1));
}

void TestHistoryDatabase::onlyFiveFieldLinesCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    // Four tabs make five fields even when some are empty: here the end date and the link are
    // blank and both lines still count.
    QTest::newRow("two good lines") << QByteArray("1900\t\tA\t_HDB_Custom\t\n1901\t\tB\t_HDB_Custom\t\n") << 2;
    QTest::newRow("four fields") << QByteArray("1900\t\tA\t_HDB_Custom\n") << 0;
    // Five tabs make six fields. The extra text must reject the line and not be cut off or joined
    // to the link.
    QTest::newRow("six fields") << QByteArray("1900\t\tA\t_HDB_Custom\t\tx\n") << 0;
    QTest::newRow("CR LF") << QByteArray("1900\t\tA\t_HDB_Custom\thttps://a.example\r\n") << 1;
    QTest::newRow("no final line feed") << QByteArray("1900\t\tA\t_HDB_Custom\t") << 1;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestHistoryDatabase::onlyFiveFieldLinesCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    const QList<HistoryDatabaseEvent> events = HistoryDatabase::eventsFromText(QString::fromUtf8(bytes));
    QCOMPARE(int(events.size()), count);
    // Matters for the CR LF row, where the carriage return would otherwise stay at the end of the
    // link, the last field.
    for (const HistoryDatabaseEvent &event : events)
        QVERIFY(!event.link.endsWith(u'\r'));
}

void TestHistoryDatabase::eventsBetweenOverlap()
{
    HistoryDatabase::initializeHistoryDatabase();
    const HistoryDatabase &database = HistoryDatabase::sharedHistoryDatabase();
    // A life of 1910-1920 overlaps the First World War (1914-1918) though it began before.
    bool war = false;
    // The range lies wholly inside the war, with neither its start nor its end in 1916, so a query
    // that looked only at start dates would miss it.
    for (const HistoryDatabaseEvent &event : database.eventsBetween(QDate(1916, 1, 1), QDate(1916, 12, 31)))
        war = war || event.title == QStringLiteral("First World War");
    QVERIFY(war);
    for (const HistoryDatabaseEvent &event : database.eventsBetween(QDate(1900, 1, 1), QDate(1910, 1, 1))) {
        // Both limits are inclusive. An invalid QDate sorts before every valid one, so an event
        // returned without an end date would fail here.
        QVERIFY(event.endDate >= QDate(1900, 1, 1));
        QVERIFY(event.startDate <= QDate(1910, 1, 1));
    }
}

void TestHistoryDatabase::closeForgetsTheEvents()
{
    HistoryDatabase::initializeHistoryDatabase();
    HistoryDatabase::closeHistoryDatabase();
    // The shared object can still be asked after closing; it must then report itself closed and
    // hold no events.
    QVERIFY(!HistoryDatabase::sharedHistoryDatabase().isOpen());
    QVERIFY(HistoryDatabase::sharedHistoryDatabase().events().isEmpty());
}

ALR_TEST_MAIN(TestHistoryDatabase)
#include "tst_historydatabase.moc"
