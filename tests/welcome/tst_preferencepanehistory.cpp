/*
 * Checks how the history pane reads, edits and writes the user's own events, kept as lines of five
 * tab-separated fields: start, end, title, the marker _HDB_Custom and a link. Most tests write
 * bytes to a file in a temporary folder, load them through makePane(), change the pane's events,
 * save, and compare the file byte for byte. Others cover which links may be opened, the rebuild of
 * the shared history database on leaving the pane, and the alert when saving fails.
 */
#include "support/TestSupport.h"

#include "controls/AquaSelectionTableView.h"
#include "core/dates/DateParser.h"
#include "core/history/HistoryDatabase.h"
#include "welcome/PreferencePaneHistory.h"
#include "welcome/PreferenceWindowController.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

class TestPreferencePaneHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, then init() and cleanup() around each test and each of its
    // data rows, so no row sees another row's file.
    void initTestCase();
    void init();
    void cleanup();

    void titleOnlyEventIsWrittenAndReadBack();
    void crlfIsNoPartOfTheLink();
    void linesOfAnotherShapeSurvive_data();
    void linesOfAnotherShapeSurvive();
    void removingAllWritesAnEmptyFile();
    void roundTripsByteForByte();
    void typedSeparatorsBecomeSpaces();
    void onlyWebLinksOpen_data();
    void onlyWebLinksOpen();
    void leavingThePaneSavesAndRebuildsOnce();
    void aFailedWriteIsReported();
    void anUnreadableFileIsLeftAlone();

private:
    // Returns the text <missing> when the file cannot be opened, so that an absent file is not
    // mistaken for an empty one.
    QByteArray fileBytes() const;
    void writeFile(const QByteArray &bytes) const;
    // Builds a pane on the test's file without a preference window; the caller owns it.
    std::unique_ptr<PreferencePaneHistory> makePane() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestPreferencePaneHistory::initTestCase()
{
    // Set up once for the class, before a test asks an event for its start as a date.
    DateParser::initDateParser();
}

void TestPreferencePaneHistory::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // This is just a path; the file does not exist until writeFile() or a save creates it.
    m_path = m_dir->filePath(QStringLiteral("Custom History Events.hdbref"));
}

void TestPreferencePaneHistory::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder with everything in it.
    m_dir.reset();
}

QByteArray TestPreferencePaneHistory::fileBytes() const
{
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestPreferencePaneHistory::writeFile(const QByteArray &bytes) const
{
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::unique_ptr<PreferencePaneHistory> TestPreferencePaneHistory::makePane() const
{
    auto pane = std::make_unique<PreferencePaneHistory>();
    pane->setNibName(QStringLiteral("PreferencePaneHistory"));
    // The path is set before loadNib() and update(), so that whatever they read comes from the
    // test's file.
    pane->setFilePath(m_path);
    pane->loadNib();
    pane->update();
    return pane;
}

void TestPreferencePaneHistory::titleOnlyEventIsWrittenAndReadBack()
{
    auto pane = makePane();
    pane->events().append({QString(), QString(), QStringLiteral("Flood"), QString()});
    pane->save();
    // Empty fields keep their tabs: two stand before the title and one after the marker, so the
    // line still has five fields.
    QCOMPARE(fileBytes(), QByteArray("\t\tFlood\t_HDB_Custom\t\n"));
    const auto read = PreferencePaneHistoryCustomEventsFile::read(m_path);
    QCOMPARE(int(read.events.size()), 1);
    QCOMPARE(read.events.first(),
             PreferencePaneHistoryCustomEvent({QString(), QString(), QStringLiteral("Flood"), QString()}));
}

void TestPreferencePaneHistory::crlfIsNoPartOfTheLink()
{
    writeFile("1900\t1901\tFair\t_HDB_Custom\thttps://example.org/fair\r\n");
    auto pane = makePane();
    QCOMPARE(int(pane->events().size()), 1);
    // If only the line feed were cut off, the link would end in a carriage return.
    QCOMPARE(pane->events().first().link, QStringLiteral("https://example.org/fair"));
    QCOMPARE(pane->events().first().startDateAsDate().year(), 1900);
}

void TestPreferencePaneHistory::linesOfAnotherShapeSurvive_data()
{
    QTest::addColumn<QByteArray>("odd");
    // Three tabs make four fields and five tabs make six; an event line has exactly four tabs.
    QTest::newRow("four fields") << QByteArray("1900\t\tA\t_HDB_Custom");
    QTest::newRow("six fields") << QByteArray("1900\t\tA\t_HDB_Custom\tx\ty");
    QTest::newRow("no tab") << QByteArray("just some words");
}

void TestPreferencePaneHistory::linesOfAnotherShapeSurvive()
{
    QFETCH(QByteArray, odd);
    writeFile("1800\t\tGood\t_HDB_Custom\t\n" + odd + "\n\n");
    auto pane = makePane();
    QCOMPARE(int(pane->events().size()), 1);
    pane->events().append({QStringLiteral("1801"), QString(), QStringLiteral("New"), QString()});
    pane->save();
    // The odd line is no event, yet it is kept and written after the events, so the new 1801 line
    // comes before it. The blank line at the end is dropped.
    QCOMPARE(fileBytes(), "1800\t\tGood\t_HDB_Custom\t\n1801\t\tNew\t_HDB_Custom\t\n" + odd + "\n");
}

void TestPreferencePaneHistory::removingAllWritesAnEmptyFile()
{
    writeFile("1800\t\tA\t_HDB_Custom\t\n1801\t\tB\t_HDB_Custom\t\n");
    auto pane = makePane();
    // The remove button works on the selection, so the rows are selected first.
    pane->tableView()->selectAll();
    QVERIFY(pane->removeButton()->isEnabled());
    pane->removeButton()->click();
    QVERIFY(pane->events().isEmpty());
    // Leaving the pane does the saving here; save() is not called. An empty result means the file
    // is there with no bytes, not that it was deleted.
    pane->paneWillBeRemoved();
    QCOMPARE(fileBytes(), QByteArray());
}

void TestPreferencePaneHistory::roundTripsByteForByte()
{
    // Dates have to stay as typed, so 1 Jan 1850 may not be rewritten in another form, and the
    // umlaut must survive as the same UTF-8 bytes.
    const QByteArray bytes = "1 Jan 1850\t1851\tMove to Ohio\t_HDB_Custom\thttps://example.org\n"
                             "\t\tÜberschwemmung\t_HDB_Custom\t\n";
    writeFile(bytes);
    auto pane = makePane();
    pane->save();
    QCOMPARE(fileBytes(), bytes);
}

void TestPreferencePaneHistory::typedSeparatorsBecomeSpaces()
{
    auto pane = makePane();
    pane->add();
    QCOMPARE(int(pane->events().size()), 1);
    QCOMPARE(pane->events().first().title, QStringLiteral("Unnamed"));
    QAbstractItemModel *model = pane->tableView()->model();
    QVERIFY(model->setData(model->index(0, PreferencePaneHistory_Model::TitleColumn),
                           QStringLiteral("a\tb\nc\r\nd")));
    // Each separator becomes one space. The tab and the single line feed give one each, and the
    // carriage return with line feed gives two, hence the double space before d. Left in, a tab
    // would add a field and a line feed would split the event.
    QCOMPARE(pane->events().first().title, QStringLiteral("a b c  d"));
    pane->save();
    QCOMPARE(PreferencePaneHistoryCustomEventsFile::read(m_path).events.first().title,
             QStringLiteral("a b c  d"));
}

void TestPreferencePaneHistory::onlyWebLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("openable");
    QTest::newRow("https") << "https://example.org/x" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPreferencePaneHistory::onlyWebLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, openable);
    QCOMPARE(PreferencePaneHistory::isOpenableLink(link), openable);
    auto pane = makePane();
    pane->events().append({QString(), QString(), QStringLiteral("E"), link});
    // The event was appended behind the model's back, so the model must reload before row 0 can be
    // selected.
    static_cast<PreferencePaneHistory_Model *>(pane->tableView()->model())->reload();
    pane->tableView()->selectRow(0);
    QCOMPARE(pane->openLinkButton()->isEnabled(), openable);
}

void TestPreferencePaneHistory::leavingThePaneSavesAndRebuildsOnce()
{
    HistoryDatabase &database = HistoryDatabase::sharedHistoryDatabase();
    PreferenceWindowController controller;
    controller.registerStandardPanes();
    auto *pane = qobject_cast<PreferencePaneHistory *>(
        controller.prefPaneWithIdentifier(QStringLiteral("PreferencePaneHistory")));
    QVERIFY(pane);
    // Set before the window opens, so that the pane works on the test's file and not on its usual
    // one.
    pane->setFilePath(m_path);
    controller.open();
    controller.selectPrefPaneWithIdentifier(QStringLiteral("PreferencePaneHistory"), false);
    pane->events().append({QStringLiteral("1777"), QString(), QStringLiteral("Mine"), QString()});
    // The database is shared by the whole process, so the test compares the count with its value
    // just before the switch. One more means a single rebuild.
    const int before = database.rebuildCount();
    controller.selectPrefPaneWithIdentifier(QStringLiteral("PreferencePaneGeneral"), false);
    QCOMPARE(database.rebuildCount(), before + 1);
    QCOMPARE(fileBytes(), QByteArray("1777\t\tMine\t_HDB_Custom\t\n"));
    controller.teardown();
}

void TestPreferencePaneHistory::aFailedWriteIsReported()
{
    auto pane = makePane();
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder that is a file cannot hold the events file.
    pane->setFilePath(m_dir->filePath(QStringLiteral("blocker/events.hdbref")));
    const int before = HistoryDatabase::sharedHistoryDatabase().rebuildCount();
    pane->events().append({QString(), QString(), QStringLiteral("X"), QString()});
    pane->save();
    QVERIFY(pane->openAlert());
    // The file did not change, so the history database must not be rebuilt from it.
    QCOMPARE(HistoryDatabase::sharedHistoryDatabase().rebuildCount(), before);
}

void TestPreferencePaneHistory::anUnreadableFileIsLeftAlone()
{
    // The bytes ff and fe never occur in valid UTF-8. The space after them also ends the hex
    // escape; without it the b of broken would be read as another hex digit.
    const QByteArray notUtf8("1900\t\t\xff\xfe broken\t_HDB_Custom\t\n");
    writeFile(notUtf8);
    auto pane = makePane();
    QVERIFY(pane->events().isEmpty());
    pane->add();
    // The pane holds one new event at this point, and writing it would destroy the lines that
    // could not be read. The save must raise the alert and leave the bytes as they were.
    pane->save();
    QVERIFY(pane->openAlert());
    QCOMPARE(fileBytes(), notUtf8);
}

ALR_TEST_MAIN(TestPreferencePaneHistory)
#include "tst_preferencepanehistory.moc"
