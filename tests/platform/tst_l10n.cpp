/*
 * Checks string lookups by bundle, key and table, the choice between singular and plural texts,
 * and the string tables themselves. Most tests look at the returned text, and several also at the
 * warnings a miss produces, which a collector catches by replacing Qt's message handler for its
 * lifetime. The lookup code remembers which misses it has reported, so that memory is cleared
 * before each test and each data row. The last test bypasses the lookup code and reads the JSON
 * tables from the resources.
 */
#include "support/TestSupport.h"

#include "platform/L10n.h"
#include "platform/L10nCount.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Collects warnings while alive (the test's own handler gets everything else).
class WarningCollector
{
public:
    // Only one collector may live at a time: there is a single current pointer, and the destructor
    // clears it instead of restoring an earlier one. It is set before the handler is installed, so
    // that the first message already finds it.
    WarningCollector()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCollector::handle);
    }
    ~WarningCollector()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    int count(const QString &fragment) const
    {
        // Counts messages that contain the fragment; a message that holds it twice still counts
        // once.
        return int(std::count_if(m_messages.begin(), m_messages.end(),
                                 [&](const QString &m) { return m.contains(fragment); }));
    }

private:
    // Qt takes a plain function pointer, so the handler is static and reaches the object through
    // s_current. Warnings are kept and not passed on; other messages go to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtWarningMsg && s_current)
            s_current->m_messages << msg;
        else if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, msg);
    }
    static inline WarningCollector *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

} // namespace

class TestL10n : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. Without it a key missed in
    // one row would stay silent in the next, and the expected count of 1 would fail.
    void init() { L10n::reset(); }
    void lookups_data();
    void lookups();
    void missingKeyIsLoggedOncePerTable();
    void onlyPlainTableNames();
    void countsTakeTheFormForOne_data();
    void countsTakeTheFormForOne();
    void everyFormForOneMatchesItsOtherForm();
};

void TestL10n::lookups_data()
{
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");

    QTest::newRow("core common") << "core" << "_Common_OKButton" << "" << "CoreCommon" << "OK"
                                 << true;
    QTest::newRow("core pane names")
        << "core" << "_FunctionTitle_BooksPaneName" << "" << "CoreFunctionPaneNames" << "Books"
        << true;
    // An empty table name stands for Localizable, as this row and the next one show by expecting
    // the same text.
    QTest::newRow("app default table")
        << "app" << "_MyDocumentController_AskForCrashReportNoThanksButton" << "" << ""
        << "No, Thanks" << true;
    QTest::newRow("app named default table")
        << "app" << "_MyDocumentController_AskForCrashReportNoThanksButton" << "" << "Localizable"
        << "No, Thanks" << true;
    QTest::newRow("found ignores default") << "core" << "_Common_CancelButton" << "Abort"
                                           << "CoreCommon" << "Cancel" << true;
    QTest::newRow("missing answers key") << "core" << "_Nope_Missing" << "" << "CoreCommon"
                                         << "_Nope_Missing" << false;
    // The default replaces the key as the answer only on a miss; a found text wins over it, as in
    // the row with Abort.
    QTest::newRow("missing answers default") << "core" << "_Nope_Missing" << "Fallback"
                                             << "CoreCommon" << "Fallback" << false;
    QTest::newRow("key of another table") << "core" << "_Common_OKButton" << ""
                                          << "CoreFunctionPaneNames" << "_Common_OKButton"
                                          << false;
    QTest::newRow("core key asked of app") << "app" << "_Common_OKButton" << "" << "CoreCommon"
                                           << "_Common_OKButton" << false;
    QTest::newRow("missing table") << "core" << "_Common_OKButton" << "" << "NoSuchTable"
                                   << "_Common_OKButton" << false;
    QTest::newRow("unknown bundle") << "plugin" << "_Common_OKButton" << "" << "CoreCommon"
                                    << "_Common_OKButton" << false;
}

void TestL10n::lookups()
{
    QFETCH(QString, bundle);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, table);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    WarningCollector warnings;
    // On a miss the calls below ask for the same key again through hasKey() and the short forms,
    // yet only one warning may result from all of them.
    QCOMPARE(L10n::localizedString(bundle, key, defaultValue, table), expected);
    QCOMPARE(L10n::hasKey(bundle, key, table), found);
    // The short forms take no default, so a miss gives the key itself even in the row that expects
    // Fallback above.
    if (bundle == QLatin1String("core"))
        QCOMPARE(L10n::core(key, table), found ? expected : key);
    if (bundle == QLatin1String("app"))
        QCOMPARE(L10n::app(key, table), found ? expected : key);
    QCOMPARE(warnings.count(QStringLiteral("missing key")), found ? 0 : 1);
}

void TestL10n::missingKeyIsLoggedOncePerTable()
{
    WarningCollector warnings;
    const QString key = QStringLiteral("_Missing_Everywhere");
    // Repeating the calls must add nothing: six calls leave two warnings, one for each bundle and
    // table.
    for (int i = 0; i < 3; ++i) {
        L10n::core(key, QStringLiteral("CoreCommon"));
        L10n::app(key);
    }
    L10n::core(key, QStringLiteral("CoreFunctionPaneNames"));
    L10n::app(QStringLiteral("_Missing_Other"));
    QCOMPARE(warnings.count(key), 3); // core/CoreCommon, app/Localizable, core/CoreFunctionPaneNames
    QCOMPARE(warnings.count(QStringLiteral("_Missing_Other")), 1);
    // The reset clears what the lookup code remembers, not the collector, so the next miss raises
    // the total from 3 to 4.
    L10n::reset();
    L10n::app(key);
    QCOMPARE(warnings.count(key), 4);
}

void TestL10n::onlyPlainTableNames()
{
    WarningCollector warnings;
    // The key does exist in the core table, so a name that reached that file by a path would
    // answer OK instead of the key.
    for (const QString &table : {QStringLiteral("../core/CoreCommon"),
                                 QStringLiteral("core/CoreCommon"), QStringLiteral("CoreCommon.json")})
        QCOMPARE(L10n::localizedString(QStringLiteral("app"), QStringLiteral("_Common_OKButton"),
                                       QString(), table),
                 QStringLiteral("_Common_OKButton"));
}

void TestL10n::countsTakeTheFormForOne_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Zero takes the same form as two; only a count of exactly 1 selects the singular.
    QTest::newRow("none") << 0 << "0 persons were added";
    QTest::newRow("one") << 1 << "1 person was added";
    QTest::newRow("two") << 2 << "2 persons were added";
}

void TestL10n::countsTakeTheFormForOne()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    // coreCount() only selects the text; the number is filled in by arg() afterwards.
    QCOMPARE(L10n::coreCount(QStringLiteral("_FamilySearchBatchDownload_DoneAdded"), count,
                             QStringLiteral("CoreFamilySearch"))
                 .arg(count),
             expected);
    // A key without a form for one keeps its own for every count.
    QCOMPARE(L10n::coreCount(QStringLiteral("_Common_OKButton"), 1, QStringLiteral("CoreCommon")),
             L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
}

// Each "_One" text of the string tables stands beside the text for other counts, and both fill
// the same places.
void TestL10n::everyFormForOneMatchesItsOtherForm()
{
    static const QRegularExpression places(QStringLiteral("%\\d"));
    // Sorting and removing duplicates leaves the set of places, so word order and repetition may
    // differ: "%2 of %1" and "%1, %2, %2" both give %1 and %2.
    auto placesOf = [](const QString &text) {
        QStringList found;
        for (const QRegularExpressionMatch &m : places.globalMatch(text))
            found << m.captured();
        found.sort();
        found.removeDuplicates();
        return found;
    };
    int forms = 0;
    QDirIterator it(QStringLiteral(":/strings"), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
        for (auto entry = table.begin(); entry != table.end(); ++entry) {
            if (!entry.key().endsWith(QLatin1String("_One")))
                continue;
            ++forms;
            // The other form is the key itself, or the key with "_Many".
            const QString base = entry.key().chopped(4);
            // With both Added and Added_One in a table these two are compared; if Added is absent,
            // Added_Many is required.
            const QString other = table.contains(base) ? base : base + QStringLiteral("_Many");
            QVERIFY2(table.contains(other), qPrintable(it.filePath() + QStringLiteral(": ") + other));
            QCOMPARE(placesOf(entry.value().toString()), placesOf(table.value(other).toString()));
        }
    }
    // Guards against passing without having compared anything, for instance when the resources
    // hold no tables.
    QVERIFY(forms > 10);
}

ALR_TEST_MAIN(TestL10n)
#include "tst_l10n.moc"
