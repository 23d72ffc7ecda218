/*
 * Checks how stored GEDCOM dates and object titles become display text, with the date format and
 * its language read from UserDefaults. Those defaults are shared by the whole process, so the
 * order of writes matters. initTestCase sets English and "d MMM y", the date test overwrites both
 * for each row and then calls initTestCase again to put them back. The bookmark menu test sets no
 * format itself: the text it expects, "Anna (13 Dec 1876)", depends on that restored state.
 */
#include "support/TestSupport.h"
#include "tst_menufixtures.h"

#include "app/DocumentMenuActions.h"
#include "app/ObjectDisplayTexts.h"
#include "app/QuickAccessController.h"
#include "core/dates/DateParser.h"
#include "core/model/Person.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QMenu>

class TestObjectDisplayTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. datesInTheDatePreferencesForm also calls it
    // directly after each row, so it must stay repeatable and only set values.
    void initTestCase()
    {
        DateParser::initDateParser();
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
                           "en");
        defaults.setString(DateParser::DefaultStringFromDateFormatString, "d MMM y");
    }

    void datesInTheDatePreferencesForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("imported") << "en"
                                  << "d MMM y"
                                  << "13 DEC 1876"
                                  << "13 Dec 1876";
        QTest::newRow("typed") << "en"
                               << "d MMM y"
                               << "13.12.1876"
                               << "13 Dec 1876";
        // The month name turns into a number and the day gains a leading zero, so 2 JAN 1901
        // becomes 02/01/1901.
        QTest::newRow("numbers") << "en"
                                 << "dd/MM/yyyy"
                                 << "2 JAN 1901"
                                 << "02/01/1901";
        QTest::newRow("German") << "de"
                                << "d. MMMM y"
                                << "2 JAN 1901"
                                << "2. Januar 1901";
        // Parts absent from the stored date drop out of the format together with their separator:
        // "d MMMM y" without a day gives "March 1850", with no leading space.
        QTest::newRow("month and year") << "en"
                                        << "d MMMM y"
                                        << "MAR 1850"
                                        << "March 1850";
        QTest::newRow("year") << "en"
                              << "d MMM y"
                              << "1850"
                              << "1850";
        QTest::newRow("about") << "en"
                               << "d MMM y"
                               << "ABT 1900"
                               << "abt 1900";
        QTest::newRow("before") << "en"
                                << "d MMM y"
                                << "BEF 5 MAY 1800"
                                << "bef. 5 May 1800";
        // The language setting covers the qualifiers as well as the month names: BET and AND
        // become "zw." and "und" here.
        QTest::newRow("between") << "de"
                                 << "d. MMM y"
                                 << "BET 1850 AND 1860"
                                 << "zw. 1850 und 1860";
        // Both years survive as written, 1699/00, and only the month changes its case.
        QTest::newRow("dual year") << "en"
                                   << "d MMM y"
                                   << "11 FEB 1699/00"
                                   << "11 Feb 1699/00";
        // What cannot be written in the format stays as it was stored, its calendar in words.
        QTest::newRow("Hebrew calendar") << "en"
                                         << "d MMM y"
                                         << "@#DHEBREW@ 1 TSH 5784"
                                         << "1 TSH 5784 (Hebrew)";
        QTest::newRow("phrase") << "en"
                                << "d MMM y"
                                << "(in the war)"
                                << "(in the war)";
        QTest::newRow("not a date") << "en"
                                    << "d MMM y"
                                    << "sometime"
                                    << "sometime";
        QTest::newRow("empty") << "en"
                               << "d MMM y"
                               << ""
                               << "";
    }
    void datesInTheDatePreferencesForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, format);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // displayDate takes no format argument, so both settings have to be written before it is
        // called.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier,
                           language);
        defaults.setString(DateParser::DefaultStringFromDateFormatString, format);
        QCOMPARE(ObjectDisplayTexts::displayDate(stored), shown);
        initTestCase();
    }

    // Covers the same two rules through the menu and through objectTitle: a person without a name
    // still needs a visible label, and a stored date is shown in the preferred format.
    void bookmarkMenuNamesNamelessPersonsAndFormatsDates()
    {
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        Person *nameless = context->createNewPerson();
        nameless->setIsBookmarked(true);
        Person *named = context->createNewPerson();
        named->setFirstName(QStringLiteral("Anna"));
        // Written in its stored form through the generic setter. The menu entry must show 13 Dec
        // 1876, which proves that the date was formatted on the way.
        named->setValue("cached_birthDate", QStringLiteral("13 DEC 1876"));
        named->setIsBookmarked(true);

        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        // The test owns the returned menu. Being declared last, it is destroyed before the
        // controller and the actions it was built from.
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        // The order and the other entries of the menu are left open. On failure all its texts are
        // printed, joined by "|".
        QVERIFY2(texts.contains(QStringLiteral("(no name)")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Anna (13 Dec 1876)")), qPrintable(texts.join('|')));
        QCOMPARE(ObjectDisplayTexts::objectTitle(nameless), QStringLiteral("(no name)"));
        // A null object is accepted and gets the same title as a nameless person.
        QCOMPARE(ObjectDisplayTexts::objectTitle(nullptr), QStringLiteral("(no name)"));
    }
};

ALR_TEST_MAIN(TestObjectDisplayTexts)
#include "tst_objectdisplaytexts.moc"
