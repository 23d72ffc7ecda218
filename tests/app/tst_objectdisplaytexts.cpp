#include "support/TestSupport.h"
#include "tst_menufixtures.h"

#include "app/DocumentMenuActions.h"
#include "app/ObjectDisplayTexts.h"
#include "app/QuickAccessController.h"
#include "core/model/Person.h"

#include <QAction>
#include <QLocale>
#include <QMenu>

class TestObjectDisplayTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_GB"))); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void datesInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("gedcom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exact") << "en_GB" << "13 DEC 1876" << "13/12/1876";
        QTest::newRow("exact, US order, full year") << "en_US" << "13 DEC 1876" << "12/13/1876";
        QTest::newRow("German") << "de_DE" << "2 JAN 1901" << "02.01.1901";
        QTest::newRow("month and year") << "en_GB" << "MAR 1850" << "March 1850";
        QTest::newRow("year") << "en_GB" << "1850" << "1850";
        QTest::newRow("about") << "en_GB" << "ABT 1900" << "about 1900";
        QTest::newRow("before") << "en_GB" << "BEF 5 MAY 1800" << "before 05/05/1800";
        QTest::newRow("between") << "en_GB" << "BET 1850 AND 1860" << "between 1850 and 1860";
        QTest::newRow("period") << "en_GB" << "FROM 1901 TO 1905" << "from 1901 to 1905";
        // What cannot be shown in the locale's form stays as it was written.
        QTest::newRow("Julian calendar") << "en_GB" << "@#DJULIAN@ 1 JAN 1700"
                                         << "@#DJULIAN@ 1 JAN 1700";
        QTest::newRow("dual year") << "en_GB" << "11 FEB 1699/00" << "11 FEB 1699/00";
        QTest::newRow("phrase") << "en_GB" << "(in the war)" << "(in the war)";
        QTest::newRow("not a date") << "en_GB" << "sometime" << "sometime";
        QTest::newRow("empty") << "en_GB" << "" << "";
    }
    void datesInTheLocalesForm()
    {
        QFETCH(QString, locale);
        QFETCH(QString, gedcom);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(ObjectDisplayTexts::displayDate(gedcom), shown);
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    }

    void bookmarkMenuNamesNamelessPersonsAndFormatsDates()
    {
        FakeDocumentMenuTarget target;
        ManagedObjectContext *context = target.managedObjectContext();
        Person *nameless = context->createNewPerson();
        nameless->setIsBookmarked(true);
        Person *named = context->createNewPerson();
        named->setFirstName(QStringLiteral("Anna"));
        named->setValue("cached_birthDate", QStringLiteral("13 DEC 1876"));
        named->setIsBookmarked(true);

        DocumentMenuActions actions(&target);
        QuickAccessController controller(&actions);
        std::unique_ptr<QMenu> menu(controller.menuForQuickAccessController());
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        QVERIFY2(texts.contains(QStringLiteral("(no name)")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Anna (13/12/1876)")), qPrintable(texts.join('|')));
        QCOMPARE(ObjectDisplayTexts::objectTitle(nameless), QStringLiteral("(no name)"));
        QCOMPARE(ObjectDisplayTexts::objectTitle(nullptr), QStringLiteral("(no name)"));
    }
};

ALR_TEST_MAIN(TestObjectDisplayTexts)
#include "tst_objectdisplaytexts.moc"
