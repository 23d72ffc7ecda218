/*
 * Checks the calendar conversions and then GedcomDate on top of them: reading text, refusing bad
 * text, ordering and writing back. Qt Test runs each function ending in _data first, then calls
 * its partner once per row, where QFETCH picks up the columns by name and type. sortOrder and
 * sharedDateFiles have no table and bring their own input, the latter from GEDCOM files on disk.
 * No state passes from one test to the next.
 */
#include "support/TestSupport.h"

#include "core/dates/CalendarConversion.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomParser.h"

#include <QApplication>

using Kind = GedcomDate::Kind;
using Calendar = GedcomDate::Calendar;

class TestGedcomDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendars_data();
    void calendars();
    void parse_data();
    void parse();
    void invalid_data();
    void invalid();
    void sortOrder();
    void writeBack_data();
    void writeBack();
    void sharedDateFiles();
};

void TestGedcomDate::calendars_data()
{
    QTest::addColumn<qint64>("jdn");
    QTest::addColumn<qint64>("expected");
    using namespace CalendarConversion;
    // The rows with a literal number pin the Gregorian and Julian functions to absolute day
    // numbers. Later rows use gregorianToJulianDay for the expected value, so they mean something
    // only while these hold.
    QTest::newRow("gregorian 2000") << gregorianToJulianDay(2000, 1, 1) << qint64(2451545);
    QTest::newRow("gregorian reform") << gregorianToJulianDay(1582, 10, 15) << qint64(2299161);
    // Julian 4 October 1582 is day 2299160 and Gregorian 15 October 1582 is 2299161, so the two
    // calendars meet without a gap.
    QTest::newRow("julian reform eve") << julianToJulianDay(1582, 10, 4) << qint64(2299160);
    // Years are astronomical here, with a year 0, so -4712 is 4713 BC. GedcomDate differs: it
    // keeps 44 B.C. as year 44.
    QTest::newRow("julian epoch") << julianToJulianDay(-4712, 1, 1) << qint64(0);
    QTest::newRow("hebrew 5784") << hebrewToJulianDay(5784, 1, 1) << gregorianToJulianDay(2023, 9, 16);
    // Hebrew months count from Tishri as 1. Adar II has its own number, 7, so Nisan is 8.
    QTest::newRow("hebrew nisan 5784") << hebrewToJulianDay(5784, 8, 15)
                                       << gregorianToJulianDay(2024, 4, 23);
    QTest::newRow("hebrew adar II 5784") << hebrewToJulianDay(5784, 7, 14)
                                         << gregorianToJulianDay(2024, 3, 24);
    QTest::newRow("french epoch") << frenchRepublicanToJulianDay(1, 1, 1)
                                  << gregorianToJulianDay(1792, 9, 22);
    QTest::newRow("18 brumaire VIII") << frenchRepublicanToJulianDay(8, 2, 18)
                                      << gregorianToJulianDay(1799, 11, 9);
    QTest::newRow("french XIV") << frenchRepublicanToJulianDay(14, 4, 10)
                                << gregorianToJulianDay(1805, 12, 31);
}

void TestGedcomDate::calendars()
{
    QFETCH(qint64, jdn);
    QFETCH(qint64, expected);
    QCOMPARE(jdn, expected);
    qint64 y = 0;
    int m = 0, d = 0;
    // The way back is tried on one fixed day, not on the row's jdn, so each row repeats the same
    // check.
    CalendarConversion::julianDayToGregorian(2451545, &y, &m, &d);
    QCOMPARE(QList<qint64>({y, m, d}), QList<qint64>({2000, 1, 1}));
}

void TestGedcomDate::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // Kind and calendar travel as int, so parse() casts the enums before it compares.
    QTest::addColumn<int>("calendar");
    QTest::addColumn<qint64>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    // 0 means that there is no second date. It can't clash with a real year, since year 0 is
    // refused in invalid_data().
    QTest::addColumn<qint64>("endYear");
    QTest::addColumn<QString>("phrase");
    const int G = int(Calendar::Gregorian);
    QTest::newRow("exact") << "12 JAN 1900" << int(Kind::Exact) << G << qint64(1900) << 1 << 12 << qint64(0) << QString();
    // A part that the text leaves out is read as 0, here the day; a bare year gives month 0 as
    // well.
    QTest::newRow("month year") << "FEB 1900" << int(Kind::Exact) << G << qint64(1900) << 2 << 0 << qint64(0) << QString();
    QTest::newRow("year") << "1900" << int(Kind::Exact) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    // Case and extra spaces don't matter to the parser, yet text() must still return them
    // unchanged.
    QTest::newRow("lower case, spaces") << "  abt   jan 1900 " << int(Kind::About) << G << qint64(1900) << 1 << 0 << qint64(0) << QString();
    QTest::newRow("abt with dot") << "Abt. 1900" << int(Kind::About) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("cal") << "CAL 1900" << int(Kind::Calculated) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("est") << "EST 1900" << int(Kind::Estimated) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("bef") << "BEF 1 MAR 1900" << int(Kind::Before) << G << qint64(1900) << 3 << 1 << qint64(0) << QString();
    QTest::newRow("aft") << "AFT 1900" << int(Kind::After) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("between") << "BET 1900 AND 1910" << int(Kind::Between) << G << qint64(1900) << 0 << 0 << qint64(1910) << QString();
    QTest::newRow("from to") << "FROM 1900 TO 1910" << int(Kind::FromTo) << G << qint64(1900) << 0 << 0 << qint64(1910) << QString();
    QTest::newRow("from") << "FROM 1900" << int(Kind::From) << G << qint64(1900) << 0 << 0 << qint64(0) << QString();
    // The single date of TO lands in start(), not end(): year is 1910 and endYear stays 0.
    QTest::newRow("to") << "TO 1910" << int(Kind::To) << G << qint64(1910) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("int") << "INT 1900 (about then)" << int(Kind::Interpreted) << G << qint64(1900) << 0 << 0 << qint64(0) << QStringLiteral("about then");
    // Only the outer parentheses are dropped; the inner pair belongs to the phrase. parse()
    // returns before it looks at the calendar and year columns of this row.
    QTest::newRow("phrase") << "(Christmas (old style))" << int(Kind::Phrase) << G << qint64(0) << 0 << 0 << qint64(0) << QStringLiteral("Christmas (old style)");
    QTest::newRow("bc 5.5.1") << "44 B.C." << int(Kind::Exact) << G << qint64(44) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("bce 7.0") << "15 MAR 44 BCE" << int(Kind::Exact) << G << qint64(44) << 3 << 15 << qint64(0) << QString();
    QTest::newRow("dual year") << "11 FEB 1731/32" << int(Kind::Exact) << G << qint64(1731) << 2 << 11 << qint64(0) << QString();
    // The second part holds the last two digits of the following year, so 1699 wraps to 00 for
    // 1700. The year kept is the first one.
    QTest::newRow("dual year 1699/00") << "1699/00" << int(Kind::Exact) << G << qint64(1699) << 0 << 0 << qint64(0) << QString();
    QTest::newRow("julian 5.5.1") << "@#DJULIAN@ 4 OCT 1582" << int(Kind::Exact) << int(Calendar::Julian) << qint64(1582) << 10 << 4 << qint64(0) << QString();
    QTest::newRow("julian 7.0") << "JULIAN 29 FEB 1700" << int(Kind::Exact) << int(Calendar::Julian) << qint64(1700) << 2 << 29 << qint64(0) << QString();
    QTest::newRow("hebrew") << "@#DHEBREW@ 1 TSH 5784" << int(Kind::Exact) << int(Calendar::Hebrew) << qint64(5784) << 1 << 1 << qint64(0) << QString();
    QTest::newRow("hebrew 7.0 adar sheni") << "HEBREW 14 ADS 5784" << int(Kind::Exact) << int(Calendar::Hebrew) << qint64(5784) << 7 << 14 << qint64(0) << QString();
    QTest::newRow("french 5.5.1") << "@#DFRENCH R@ 18 BRUM 8" << int(Kind::Exact) << int(Calendar::FrenchRepublican) << qint64(8) << 2 << 18 << qint64(0) << QString();
    // The complementary days count as month 13. A sixth one exists only in leap years such as 3;
    // year 2 is refused in invalid_data().
    QTest::newRow("french 7.0 comp") << "ABT FRENCH_R 6 COMP 3" << int(Kind::About) << int(Calendar::FrenchRepublican) << qint64(3) << 13 << 6 << qint64(0) << QString();
    // The calendar column describes the start date only. The calendar of the end date isn't
    // compared.
    QTest::newRow("mixed calendars range") << "BET @#DJULIAN@ 1700 AND 1710" << int(Kind::Between) << int(Calendar::Julian) << qint64(1700) << 0 << 0 << qint64(1710) << QString();
    // An unknown calendar is still valid: day 3 and year 12 are read, but the month name has no
    // number and stays 0.
    QTest::newRow("extension calendar") << "_MAYA 3 _ZIP 12" << int(Kind::Exact) << int(Calendar::Unknown) << qint64(12) << 0 << 3 << qint64(0) << QString();
}

void TestGedcomDate::parse()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, calendar);
    QFETCH(qint64, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(qint64, endYear);
    QFETCH(QString, phrase);
    const GedcomDate date = GedcomDate::fromString(text);
    QVERIFY2(date.isValid(), qPrintable(date.problem()));
    // The source text has to survive parsing exactly, spaces and case included.
    QCOMPARE(date.text(), text);
    QCOMPARE(int(date.kind()), kind);
    QCOMPARE(date.phrase(), phrase);
    // A phrase holds no date that could be compared or sorted, so the remaining columns don't
    // apply.
    if (date.kind() == Kind::Phrase) {
        QVERIFY(!date.hasSortValue());
        return;
    }
    QCOMPARE(int(date.start().calendar), calendar);
    QCOMPARE(date.start().year, year);
    QCOMPARE(date.start().month, month);
    QCOMPARE(date.start().day, day);
    QCOMPARE(date.end().year, endYear);
    // Without a known calendar there is no day number to sort by, although the date itself is
    // valid.
    QCOMPARE(date.hasSortValue(), date.start().calendar != Calendar::Unknown);
}

void TestGedcomDate::invalid_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "sometime in spring";
    QTest::newRow("bad month") << "12 JANUAR 1900";
    QTest::newRow("day too large") << "31 APR 1900";
    // 1900 divides by 100 but not by 400, so it is no Gregorian leap year. The Julian calendar
    // lacks that exception, which is why parse_data() accepts 29 FEB 1700 there.
    QTest::newRow("no leap day") << "29 FEB 1900";
    // A Hebrew year y is a leap year if (7y + 1) mod 19 is below 7. For 5783 that gives 12, so
    // there is no second Adar; for 5784 it gives 0.
    QTest::newRow("adar sheni in common year") << "@#DHEBREW@ 1 ADS 5783";
    QTest::newRow("french month 14") << "@#DFRENCH R@ 1 XXX 8";
    QTest::newRow("comp day 6 in common year") << "FRENCH_R 6 COMP 2";
    QTest::newRow("bet without and") << "BET 1900";
    QTest::newRow("keyword alone") << "ABT";
    // A phrase may stand alone or follow an INT date, but not a plain date.
    QTest::newRow("phrase after exact date") << "1900 (maybe)";
    QTest::newRow("unclosed phrase") << "INT 1900 (maybe";
    // The year after 1701 ends in 02, so 99 can't be its second part.
    QTest::newRow("bad dual year") << "1701/99";
    QTest::newRow("dual year in julian") << "@#DJULIAN@ 1699/00";
    QTest::newRow("too many parts") << "1 2 JAN 1900";
    // The count goes from 1 B.C. straight to 1, with no year between them.
    QTest::newRow("year zero") << "0";
    // This number would fit in a qint64 but not in 32 bits; it must be refused rather than cut
    // down to some other year.
    QTest::newRow("huge year") << "99999999999";
}

void TestGedcomDate::invalid()
{
    QFETCH(QString, text);
    const GedcomDate date = GedcomDate::fromString(text);
    QVERIFY(!date.isValid());
    QVERIFY(!date.problem().isEmpty());
    QCOMPARE(date.text(), text);
    QVERIFY(!date.hasSortValue());
    // Dates that can't be read get a huge sort value, which puts them behind the real ones.
    QVERIFY(date.sortValue() > 1e300);
    // Unreadable text is written out unchanged, so saving doesn't lose what was entered.
    QCOMPARE(date.toGedcomString(GedcomVersion::Gedcom551), text);
}

void TestGedcomDate::sortOrder()
{
    // Each entry must sort strictly before the next. BEF, plain and AFT 1700 share a year and
    // differ only by keyword. BET 1701 AND 1900 must go by its start, because its middle, in 1800,
    // would fall behind 18 BRUM 8.
    const QStringList ordered = {
        QStringLiteral("100 B.C."),
        QStringLiteral("@#DJULIAN@ 4 OCT 1582"),   // the day before the Gregorian 15 OCT 1582
        QStringLiteral("15 OCT 1582"),
        QStringLiteral("BEF 1700"),
        QStringLiteral("1700"),
        QStringLiteral("AFT 1700"),
        QStringLiteral("BET 1701 AND 1900"),
        QStringLiteral("@#DFRENCH R@ 18 BRUM 8"),   // 9 NOV 1799
        QStringLiteral("10 NOV 1799"),
        QStringLiteral("@#DHEBREW@ 1 TSH 5784"),    // 16 SEP 2023
        QStringLiteral("17 SEP 2023"),
    };
    // Comparing neighbours is enough: "less than" is transitive, so ten passing pairs order all
    // eleven entries.
    for (qsizetype i = 1; i < ordered.size(); ++i) {
        const GedcomDate a = GedcomDate::fromString(ordered[i - 1]);
        const GedcomDate b = GedcomDate::fromString(ordered[i]);
        QVERIFY2(a.sortValue() < b.sortValue(), qPrintable(ordered[i - 1] + QStringLiteral(" < ") + ordered[i]));
    }
    QVERIFY(GedcomDate::fromString(QStringLiteral("garbage")).sortValue()
            > GedcomDate::fromString(QStringLiteral("9999")).sortValue());
}

void TestGedcomDate::writeBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("v551");
    QTest::addColumn<QString>("v70");
    QTest::newRow("exact") << "12 jan 1900" << "12 JAN 1900" << "12 JAN 1900";
    QTest::newRow("julian") << "JULIAN 1 JAN 1700" << "@#DJULIAN@ 1 JAN 1700" << "JULIAN 1 JAN 1700";
    QTest::newRow("french") << "@#DFRENCH R@ VEND 3" << "@#DFRENCH R@ VEND 3" << "FRENCH_R VEND 3";
    QTest::newRow("bc") << "ABT 44 BCE" << "ABT 44 B.C." << "ABT 44 BCE";
    QTest::newRow("range") << "BET 1 JAN 1900 AND 1910" << "BET 1 JAN 1900 AND 1910" << "BET 1 JAN 1900 AND 1910";
    // 7.0 has no INT: the interpretation is written as the date's PHRASE.
    QTest::newRow("int") << "INT 1900 (guess)" << "INT 1900 (guess)" << "1900";
    // A bare phrase leaves nothing for the 7.0 date value, so that string is empty.
    QTest::newRow("phrase") << "(unknown)" << "(unknown)" << "";
    // The 7.0 form has no dual years, and only the first year is written.
    QTest::newRow("dual") << "1699/00" << "1699/00" << "1699";
}

void TestGedcomDate::writeBack()
{
    QFETCH(QString, text);
    QFETCH(QString, v551);
    QFETCH(QString, v70);
    const GedcomDate date = GedcomDate::fromString(text);
    QCOMPARE(date.toGedcomString(GedcomVersion::Gedcom551), v551);
    QCOMPARE(date.toGedcomString(GedcomVersion::Gedcom70), v70);
    // What is written reads back as the same date.
    const GedcomDate again = GedcomDate::fromString(v551);
    // The 5.5.1 text is the one read back because it keeps the kind. The 7.0 text of the INT row,
    // "1900", would come back as Exact.
    QCOMPARE(int(again.kind()), int(date.kind()));
    QCOMPARE(again.sortValue(), date.sortValue());
}

void TestGedcomDate::sharedDateFiles()
{
    const QString root = QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom");
    if (!QFileInfo::exists(root))
        QSKIP("the shared GEDCOM test files are not present");
    // Every DATE of the published GEDCOM 7 date file follows the grammar.
    GedcomParser parser;
    GedcomDocument document;
    // A false result means success here, hence the negation.
    QVERIFY(!parser.parseFileAtPath(root + QStringLiteral("/gedcom7/gedcom70/date.ged"), document));
    int dates = 0;
    // The lambda calls itself, so it needs a named std::function type; with auto it couldn't refer
    // to itself in its own initializer.
    std::function<void(const GedcomNode &)> visit = [&](const GedcomNode &node) {
        if (node.tag == u"DATE" && !node.value.isEmpty()) {
            ++dates;
            const GedcomDate date = GedcomDate::fromString(node.value);
            QVERIFY2(date.isWellFormed(), qPrintable(node.value + QStringLiteral(": ") + date.problem()));
        }
        for (const GedcomNode &child : node.children)
            visit(child);
    };
    // The DATE under HEAD tells when the file was made and isn't one of the samples.
    for (const GedcomNode &record : document.records)
        if (record.tag != u"HEAD")
            visit(record);
    // Guards against a pass in which the walk found few dates or none.
    QVERIFY(dates > 1000);

    // The converter's invalid dual years are reported as such, the valid ones read.
    const auto check = [&](const QString &file, bool valid) {
        GedcomDocument d;
        QVERIFY(!parser.parseFileAtPath(root + file, d));
        int seen = 0;
        for (const GedcomNode &record : d.records)
            for (const GedcomNode &event : record.children)
                for (const GedcomNode *date : event.childrenWithTag(u"DATE")) {
                    ++seen;
                    QVERIFY2(GedcomDate::fromString(date->value).isValid() == valid,
                             qPrintable(date->value));
                }
        QVERIFY(seen > 0);
    };
    check(QStringLiteral("/converter/5/date-dual-valid.ged"), true);
    check(QStringLiteral("/converter/5/date-dual-invalid.ged"), false);
}

ALR_TEST_MAIN(TestGedcomDate)
#include "tst_gedcomdate.moc"
