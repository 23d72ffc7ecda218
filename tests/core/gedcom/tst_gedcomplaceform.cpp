/*
 * Checks how a comma-separated place form splits a place into key and value pairs, and which form
 * applies to a given place line. The split table builds forms straight from text, while
 * formsFromTheFile parses a small document and takes them from its header and from a place's own
 * FORM line. Results are compared as ordered lists, so the order of the parts counts as well as
 * their text.
 */
#include "support/TestSupport.h"

#include "core/gedcom/GedcomParser.h"
#include "core/gedcom/GedcomPlaceForm.h"

#include <QApplication>

using Parts = QList<QPair<QString, QString>>;

class TestGedcomPlaceForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data();
    void split();
    void formsFromTheFile();
};

void TestGedcomPlaceForm::split_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("place");
    QTest::addColumn<Parts>("expected");
    QTest::newRow("full") << "City, County, State, Country" << "Salem, Essex, Massachusetts, USA"
                          << Parts{{"city", "Salem"}, {"county", "Essex"},
                                   {"state", "Massachusetts"}, {"country", "USA"}};
    // Town, Province and Nation come out under the same keys as City, State and Country. The blank
    // second part stays as an empty value, so the parts after it keep their keys.
    QTest::newRow("empty part kept") << "Town, County, Province, Nation" << "Aalst, , Oost-Vlaanderen, Belgium"
                                     << Parts{{"city", "Aalst"}, {"county", ""},
                                              {"state", "Oost-Vlaanderen"}, {"country", "Belgium"}};
    QTest::newRow("other names") << "Parish, Hundred" << "St Mary, Wirral"
                                 << Parts{{"parish", "St Mary"}, {"hundred", "Wirral"}};
    // A part beyond the end of the form is keyed by its position counted from one: France is
    // second, hence part2.
    QTest::newRow("more parts than form") << "City" << "Paris, France"
                                          << Parts{{"city", "Paris"}, {"part2", "France"}};
    QTest::newRow("no form") << "" << "Paris, France" << Parts{{"part1", "Paris"}, {"part2", "France"}};
    QTest::newRow("empty place") << "City" << "  " << Parts{};
}

void TestGedcomPlaceForm::split()
{
    QFETCH(QString, form);
    QFETCH(QString, place);
    QFETCH(Parts, expected);
    QCOMPARE(GedcomPlaceForm(form).split(place), expected);
}

void TestGedcomPlaceForm::formsFromTheFile()
{
    GedcomParser parser;
    GedcomDocument d;
    QVERIFY(!parser.parseDocument("0 HEAD\n1 CHAR UTF-8\n1 PLAC\n2 FORM City, County, State, Country\n"
                                  "0 @I1@ INDI\n1 BIRT\n2 PLAC Salem, Essex, Massachusetts, USA\n"
                                  "1 DEAT\n2 PLAC Lyon, France\n3 FORM City, Country\n0 TRLR\n",
                                  d));
    const GedcomPlaceForm fileForm = GedcomPlaceForm::fromHeader(d);
    QCOMPARE(fileForm.keys(), QStringList({"city", "county", "state", "country"}));
    const GedcomNode &indi = d.records[1];
    const GedcomNode *birth = indi.descendant(u"BIRT.PLAC");
    const GedcomNode *death = indi.descendant(u"DEAT.PLAC");
    QCOMPARE(GedcomPlaceForm::forPlace(*birth, fileForm).split(birth->value).last(),
             qMakePair(QStringLiteral("country"), QStringLiteral("USA")));
    // The place's own FORM wins over the header's, under which France would come second and be the
    // county.
    QCOMPARE(GedcomPlaceForm::forPlace(*death, fileForm).split(death->value),
             Parts({{"city", "Lyon"}, {"country", "France"}}));
    QVERIFY(GedcomPlaceForm::fromHeader(GedcomDocument()).isEmpty());
}

ALR_TEST_MAIN(TestGedcomPlaceForm)
#include "tst_gedcomplaceform.moc"
