/*
 * Checks the way of a date from the user's typing to the exported GEDCOM line, in versions 5.5.1
 * and 7.0. Each data row gives a typed text with the DATE value and phrase expected for it. The
 * test sets the text on the birth of a person in a new package, exports the package, parses the
 * file again and compares the DATE line found there.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "core/gedcom/GedcomExporter.h"
#include "core/gedcom/GedcomParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"

#include <QApplication>
#include <QTemporaryDir>

// Dates typed in the user's own forms leave the program as GEDCOM dates; only text that is no
// date at all becomes a date phrase.
class TestGedcomTypedDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedDatesExportAsGedcom_data();
    void typedDatesExportAsGedcom();
};

void TestGedcomTypedDates::typedDatesExportAsGedcom_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");   // the DATE line's value
    QTest::addColumn<QString>("phrase"); // its PHRASE line (7.0), empty for none
    // A row's values must have exactly the types of the columns, so the versions are cast to int
    // here.
    const int v5 = int(GedcomVersion::Gedcom551);
    const int v7 = int(GedcomVersion::Gedcom70);
    QTest::newRow("dotted 5.5.1") << v5 << "12.3.1890" << "12 MAR 1890" << "";
    QTest::newRow("dotted 7") << v7 << "12.3.1890" << "12 MAR 1890" << "";
    QTest::newRow("german range") << v5 << "zwischen 1850 und März 1860"
                                  << "BET 1850 AND MAR 1860" << "";
    QTest::newRow("bc 5.5.1") << v5 << "44 BC" << "44 B.C." << "";
    QTest::newRow("bc 7") << v7 << "44 BC" << "44 BCE" << "";
    QTest::newRow("gedcom stays") << v5 << "ABT 1850" << "ABT 1850" << "";
    // In 5.5.1 the phrase is the DATE value itself, in parentheses. In 7.0 the value stays empty
    // and a PHRASE line below it carries the text.
    QTest::newRow("no date 5.5.1") << v5 << "sometime in spring" << "(sometime in spring)" << "";
    QTest::newRow("no date 7") << v7 << "sometime in spring" << "" << "sometime in spring";
}

void TestGedcomTypedDates::typedDatesExportAsGedcom()
{
    QFETCH(int, version);
    QFETCH(QString, typed);
    QFETCH(QString, date);
    QFETCH(QString, phrase);
    // The formats are set through a static function, before any date is typed. With d.M.y the day
    // comes first, so 12.3.1890 means 12 March and not 3 December.
    DateParser::setParseDateFormats(
        {QVariantMap{{DateParser::FormatStringKey, QStringLiteral("d.M.y")}}});

    // Declared before the package, so the folder is removed only after the package object is gone.
    QTemporaryDir dir;
    CoreDataPackageController package(QUrl::fromLocalFile(dir.filePath("Tree.alrpkg")));
    QVERIFY(!package.open());
    Person *person = package.managedObjectContext()->createNewPerson();
    person->setFirstName(QStringLiteral("Anna"));
    person->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(typed);

    // The test does not create the folder "out", so the export has to cope with a target folder
    // that is missing.
    const QString path = dir.filePath(QStringLiteral("out/Tree.ged"));
    GedcomExporter exporter(path, &package);
    exporter.setGedcomVersion(version);
    QVERIFY(!exporter.exportGedcom());
    GedcomDocument document;
    QVERIFY(!GedcomParser().parseFileAtPath(path, document));
    // Points into the document, which must therefore stay alive and unchanged until the
    // comparisons below. One person with one birth is exported, so at most one DATE is expected.
    const GedcomNode *dateNode = nullptr;
    for (const GedcomNode &record : document.records)
        if (record.tag == u"INDI")
            for (const GedcomNode &event : record.children)
                if (event.tag == u"BIRT")
                    for (const GedcomNode *d : event.childrenWithTag(u"DATE"))
                        dateNode = d;
    QVERIFY(dateNode);
    QCOMPARE(dateNode->value, date);
    // QCOMPARE treats a null and an empty string as equal, so rows without a phrase need no case
    // of their own.
    QCOMPARE(dateNode->childValue(u"PHRASE"), phrase);
    package.close();
}

ALR_TEST_MAIN(TestGedcomTypedDates)
#include "tst_gedcomtypeddates.moc"
