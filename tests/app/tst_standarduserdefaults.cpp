/*
 * Runs MyDocumentController::setStandardUserDefaults and checks which keys it writes, in which
 * order, and which stored values it leaves alone. Apart from the date formats, the checks use a
 * store from freshDefaults, whose file name has not been used before in the run, so one test's
 * values do not reach the next. The date formats land in the process-wide standard defaults
 * instead, so their test clears them by hand. The list in expectedKeys is the reference for both
 * the set of keys and the write order.
 */
#include "support/TestSupport.h"

#include "app/AppDefaultsKeys.h"
#include "app/MyDocumentController.h"
#include "core/dates/DateParser.h"
#include "core/reports/LocalizationManager.h"
#include "platform/UserDefaults.h"

// The preferences written at every launch: only when missing, in their order, never replacing
// a stored value.
class TestStandardUserDefaults : public QObject
{
    Q_OBJECT

    QString m_folder;
    // Raised before each use, giving defaults-1.ini, defaults-2.ini and so on. The rows of a
    // data-driven test run on the same object, so without it they would share one file and see
    // each other's values.
    int m_counter = 0;

    // The caller owns the store. m_folder must be set already, because the path is built from it.
    std::unique_ptr<UserDefaults> freshDefaults()
    {
        return std::make_unique<UserDefaults>(
            QStringLiteral("%1/defaults-%2.ini").arg(m_folder).arg(++m_counter));
    }

    static QStringList expectedKeys()
    {
        // The order counts, since this list is compared with the writes as they were observed. A
        // new default belongs at the position where it is written, and both counts of 36 in the
        // first test change with it.
        return {QStringLiteral("maxPersonAge"),
                QStringLiteral("genderSymbols"),
                QStringLiteral("showHelpTextInEmptyList"),
                QStringLiteral("alwaysSizeToFitCharts"),
                QStringLiteral("adjustDateDateFormat"),
                QStringLiteral("AutoCompletionEnabled"),
                AppDefaultsKeys::NameFormat,
                AppDefaultsKeys::NameFormatForSorting,
                AppDefaultsKeys::NameFormatForSortingIncludesNamePrefix,
                QStringLiteral("reopenStartupWindowOnLastDocumentClose"),
                QStringLiteral("imagesViewerReflectionEnabled"),
                QStringLiteral("EditMediaPictureDetailView_ShowAssignmentRects"),
                QStringLiteral("automaticallyAddLastNamesToInsertedChildrenAndParents"),
                QStringLiteral("automaticallyAddLastNamesToInsertedPartners"),
                AppDefaultsKeys::PersonAdditionalNamePreferenceConfiguration,
                QStringLiteral("AnimateGUIElements"),
                QStringLiteral("familySearchStartBackgroundTaskMatch"),
                QStringLiteral("familySearchStartBackgroundTaskRecordMatch"),
                QStringLiteral("familySearchStartBackgroundTaskCheckUpdate"),
                QStringLiteral("familySearchStartBackgroundTaskCheckFurtherInfo"),
                QStringLiteral("familySearchStartBackgroundTaskPersonMemories"),
                QStringLiteral("familySearchStartBackgroundTaskOrdinances"),
                QStringLiteral("familySearchAutomaticallyAssignGoodMatches"),
                QStringLiteral("hideBarButtonsInEditControllers"),
                QStringLiteral(
                    "shouldAutomaticallyAssignFirstResponderToFirstKeyViewInEditControllers"),
                QStringLiteral("ShowCountsInEditMode"),
                QStringLiteral("InteractiveTreeEditControllerSizeMode"),
                QStringLiteral("editMediaEditControllerSizeMode"),
                QStringLiteral("SpeechRecognitionEnabled"),
                QStringLiteral("EditPlacePaneHasVerticalLayout"),
                QStringLiteral("EditPlacePaneAlwaysCenterPlaceWhenSelected"),
                QStringLiteral("BaseEditController_ShouldTopOverlapIfPossible"),
                QStringLiteral("EditUseVisionForFaceDetection"),
                AppDefaultsKeys::VisionMediaScannerEnabled,
                QStringLiteral("DisplayPlaceFlagsInEditMode"),
                QStringLiteral("DisplayKinshipsInEdit")};
    }

private slots:
    // Qt Test runs this once, before the first test function, so the folder is known when the
    // first store is made.
    void initTestCase() { m_folder = TestSupport::temporaryHome() + QStringLiteral("/defaults"); }

    void firstLaunchWritesEveryKeyOnceInOrder()
    {
        auto defaults = freshDefaults();
        QStringList written;
        // The observers go in before the seeding, otherwise its writes would pass unseen. A key
        // written twice would appear twice in the list and fail the comparison.
        for (const QString &key : expectedKeys())
            defaults->addObserver(this, key,
                                  [&written](const QString &k, const QVariant &) { written << k; });
        MyDocumentController::setStandardUserDefaults(*defaults);
        QCOMPARE(expectedKeys().size(), 36);
        QCOMPARE(written, expectedKeys());
        // Only listed keys are observed, so this count is what catches an unlisted one: the list
        // would still match, but the store would hold 37 keys instead of 36.
        QCOMPARE(defaults->allKeys().size(), 36);

        QCOMPARE(defaults->stringForKey(QStringLiteral("adjustDateDateFormat")),
                 QStringLiteral("MM/dd/y"));
        QCOMPARE(defaults->integerForKey(QStringLiteral("maxPersonAge")), 100);
        QCOMPARE(defaults->integerForKey(QStringLiteral("genderSymbols")), 3);
        QCOMPARE(defaults->integerForKey(AppDefaultsKeys::NameFormat), 0);
        QCOMPARE(defaults->integerForKey(AppDefaultsKeys::NameFormatForSorting), 0);
        QCOMPARE(
            defaults->integerForKey(AppDefaultsKeys::PersonAdditionalNamePreferenceConfiguration),
            1);
        QCOMPARE(defaults->integerForKey(QStringLiteral("InteractiveTreeEditControllerSizeMode")),
                 2);
        QVERIFY(defaults->boolForKey(QStringLiteral("AnimateGUIElements")));
        // The keys read as absent until the user chooses.
        QVERIFY(defaults->objectIsMissing(AppDefaultsKeys::StartupAction));
        QVERIFY(defaults->objectIsMissing(AppDefaultsKeys::AppAppearance));
        QVERIFY(defaults->objectIsMissing(AppDefaultsKeys::SampleTreeHasBeenCopied));

        // A second launch writes nothing.
        written.clear();
        // The observers are still attached, so rewriting even an unchanged value could show up in
        // the emptied list.
        MyDocumentController::setStandardUserDefaults(*defaults);
        QVERIFY(written.isEmpty());
        // The callbacks refer to the local list, which is destroyed before the store because it
        // was declared after it. Removing them first leaves no callback with a dangling reference.
        defaults->removeObserver(this);
    }

    void dateFormatsAreSeeded()
    {
        // The date parser keeps its formats and language in the standard defaults.
        UserDefaults &standard = UserDefaults::standardUserDefaults();
        // Other tests in this run seed the same shared store. Without the removal the checks below
        // could pass on values that were there before.
        standard.removeObjectForKey(DateParser::ParseDateFormatsUserDefaultsKey);
        standard.removeObjectForKey(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier);
        standard.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
        // A separate store is passed in, yet the checks read the standard one: the date keys go
        // there even when the controller is given another store.
        auto defaults = freshDefaults();
        MyDocumentController::setStandardUserDefaults(*defaults);
        QCOMPARE(DateParser::parseDateFormats(), DateParser::standardParseDateFormats());
        QVERIFY(standard.hasValue(DateParser::ParseDateFormatsUserDefaultsKey));
        QCOMPARE(standard.stringForKey(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier),
                 LocalizationManager::defaultDateLocalizationIdentifier());
        QCOMPARE(standard.stringForKey(DateParser::DefaultStringFromDateFormatString),
                 DateParser::standardSystemDateFormatForStringFromDate());
        // A stored choice is kept.
        standard.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "fr");
        MyDocumentController::setStandardUserDefaults(*defaults);
        QCOMPARE(standard.stringForKey(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier),
                 QStringLiteral("fr"));
    }

    void storedValuesAreKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        // The first three rows hold values that are easily mistaken for absent. If the seeding
        // tested for a non-zero number instead of a present key, a stored maxPersonAge of 0 would
        // be replaced by 100.
        QTest::newRow("NO") << QStringLiteral("AnimateGUIElements") << QVariant(false);
        QTest::newRow("0") << QStringLiteral("maxPersonAge") << QVariant(0);
        QTest::newRow("empty string")
            << QStringLiteral("adjustDateDateFormat") << QVariant(QString());
        QTest::newRow("other format")
            << QStringLiteral("adjustDateDateFormat") << QVariant(QStringLiteral("dd.MM.yyyy"));
    }
    void storedValuesAreKept()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        auto defaults = freshDefaults();
        defaults->setObject(key, stored);
        MyDocumentController::setStandardUserDefaults(*defaults);
        // Compared as text, so a value still matches if its type changed in the store: false and
        // "false" both read as "false".
        QCOMPARE(defaults->objectForKey(key).toString(), stored.toString());
        // Needed for the empty string row, where a missing key would also read as empty text and
        // pass the comparison above.
        QVERIFY(defaults->hasValue(key));
    }

    void sortingFormatIsCopiedFromDisplayFormat()
    {
        auto defaults = freshDefaults();
        MyDocumentController::setStandardUserDefaults(*defaults);
        // The first run has filled both formats with 0. With the display format now 4 and the
        // sorting format removed, the second run finds only the latter missing and must write 4,
        // not the 0 of a first launch.
        defaults->setInteger(AppDefaultsKeys::NameFormat, 4);
        defaults->removeObjectForKey(AppDefaultsKeys::NameFormatForSorting);
        MyDocumentController::setStandardUserDefaults(*defaults);
        QCOMPARE(defaults->integerForKey(AppDefaultsKeys::NameFormatForSorting), 4);
        QCOMPARE(defaults->integerForKey(AppDefaultsKeys::NameFormat), 4);
    }
};

ALR_TEST_MAIN(TestStandardUserDefaults)
#include "tst_standarduserdefaults.moc"
