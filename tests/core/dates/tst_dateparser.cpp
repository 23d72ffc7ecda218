/*
 * Tests how typed and imported date strings are read, sorted, highlighted, completed, edited in a
 * picker and written out again. Many checks go from text through DateParser::dateFromString to the
 * GEDCOM form; the later ones go from GEDCOM through reformatDateString to a language and a
 * format, then back. Language, parse formats and output format live in UserDefaults, so a change
 * made by one test is still there for the next. init() puts back the language and the parse
 * formats, but not the output format, which a test has to set or remove for itself.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "core/dates/DateParserFormatter.h"
#include "core/dates/DatePickerController.h"
#include "core/reports/LocalizationManager.h"
#include "core/gedcom/GedcomParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUndoStack>

namespace {

// Wraps plain format strings in the shape the preferences store: a list of maps with the string
// under FormatStringKey. The order is kept, which matters because the parser tries the formats in
// list order.
QVariantList formats(const QStringList &strings)
{
    QVariantList list;
    for (const QString &s : strings)
        list.append(QVariantMap{{DateParser::FormatStringKey, s}});
    return list;
}

// Each format has its own separator or field count, so a numeric text such as "12.3.1890" fits one
// of them and the expected results don't depend on which is tried first. formatOrderDecides()
// installs its own lists to test the order.
const QStringList TestFormats{"d.M.y", "d/M/y", "y-M-d", "M.y"};

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. init() runs before each of these runs, so rows can't influence one another through
// the language or the parse formats.
class TestDateParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void parse_data();
    void parse();
    void sortDays_data();
    void sortDays();
    void formatOrderDecides();
    void malformedFormatsMatchNothing();
    void formatListRoundTripAndNotification();
    void reevaluatesSortDates();
    void highlights_data();
    void highlights();
    void completions_data();
    void completions();
    void applyCompletion_data();
    void applyCompletion();
    void examples_data();
    void examples();
    void wordListsAndLanguages();
    void pickerReadsText_data();
    void pickerReadsText();
    void pickerWritesText();
    void pickerRefusesYearZero();
    void sharedDateFiles();
    void reformat_data();
    void reformat();
    void writtenDatesReadBack_data();
    void writtenDatesReadBack();
    void stringFromDate_data();
    void stringFromDate();
    void outputFormatHelpers();
    void displayFollowsLanguageAndFormat();
    void displayKeepsItsAnswersOverManyDates();
};

void TestDateParser::initTestCase()
{
    // Runs once, before the first init(), so the parser is set up by the time the preferences
    // below are written.
    DateParser::initDateParser();
}

void TestDateParser::init()
{
    // English is the current language for each run unless the test stores another. The German and
    // French rows of the tables therefore show that reading does not depend on the current
    // language.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, QStringLiteral("en"));
    DateParser::setParseDateFormats(formats(TestFormats));
}

void TestDateParser::parse_data()
{
    // The expected value is the GEDCOM form, because it spells out qualifier, calendar, era and
    // missing fields, and so shows more than a calendar day could.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gedcom"); // empty: no valid date

    // GEDCOM itself, in any case.
    QTest::newRow("gedcom exact") << "12 MAR 1890" << "12 MAR 1890";
    // Keywords are recognised in any case and come back in capitals.
    QTest::newRow("gedcom lower case") << "abt 1850" << "ABT 1850";
    QTest::newRow("gedcom range") << "BET 1850 AND 1860" << "BET 1850 AND 1860";
    // The calendar escape belongs to the date and has to survive, otherwise a Julian day would be
    // taken for a Gregorian one.
    QTest::newRow("gedcom julian") << "@#DJULIAN@ 12 MAR 1690" << "@#DJULIAN@ 12 MAR 1690";
    QTest::newRow("gedcom hebrew") << "@#DHEBREW@ 1 TSH 5784" << "@#DHEBREW@ 1 TSH 5784";
    QTest::newRow("gedcom interpreted") << "INT 1850 (about then)" << "INT 1850 (about then)";
    // In a dual year the part after the slash gives the last two digits of the following year,
    // here 1700. It is kept as typed and not folded into a single year.
    QTest::newRow("dual year") << "1699/00" << "1699/00";
    // English words and the user's formats.
    QTest::newRow("dotted") << "12.3.1890" << "12 MAR 1890";
    QTest::newRow("iso") << "1890-03-12" << "12 MAR 1890";
    // Two numbers fit "M.y", so the 3 is a month and the result has no day.
    QTest::newRow("month number and year") << "3.1890" << "MAR 1890";
    QTest::newRow("full month") << "March 1890" << "MAR 1890";
    QTest::newRow("month first") << "March 12, 1890" << "12 MAR 1890";
    // Month names are matched in the word lists of several languages at once, whatever the current
    // language is, and the result has the one GEDCOM token SEP.
    QTest::newRow("abbreviation of another language") << "12 Sept. 1890" << "12 SEP 1890";
    QTest::newRow("abbreviation") << "12 Sep. 1890" << "12 SEP 1890";
    // The qualifier is taken off first and the rest is read like a plain date, so the user's own
    // formats also work behind a word such as "circa".
    QTest::newRow("about word") << "circa 12.3.1890" << "ABT 12 MAR 1890";
    QTest::newRow("estimated") << "est. 1850" << "EST 1850";
    QTest::newRow("calculated") << "calc 1850" << "CAL 1850";
    QTest::newRow("before") << "before March 1890" << "BEF MAR 1890";
    QTest::newRow("after") << "aft. 1850" << "AFT 1850";
    // A question mark at the end has the same meaning as a word for "about" at the start.
    QTest::newRow("question mark") << "1850?" << "ABT 1850";
    QTest::newRow("between typed") << "bet. 1850 and 1860" << "BET 1850 AND 1860";
    // The two ends of a range are read independently: the first through "d.M.y", the second as a
    // month name and a year.
    QTest::newRow("between dates") << "between 12.3.1850 and May 1860"
                                   << "BET 12 MAR 1850 AND MAY 1860";
    QTest::newRow("from to") << "from 1850 to 1860" << "FROM 1850 TO 1860";
    // A separator between two dates is enough for a range, even with no word in front.
    QTest::newRow("and alone") << "1850 and 1860" << "BET 1850 AND 1860";
    // An open period is a date in its own right with either word alone. "bet." without a second
    // date is refused further down.
    QTest::newRow("from alone") << "from 1850" << "FROM 1850";
    QTest::newRow("to alone") << "to 12.3.1860" << "TO 12 MAR 1860";
    QTest::newRow("bc") << "44 BC" << "44 B.C.";
    QTest::newRow("bc stops") << "44 B.C." << "44 B.C.";
    // AD is the default era, so the word is accepted but leaves no trace in the result.
    QTest::newRow("ad") << "AD 1066" << "1066";
    QTest::newRow("typed dual year") << "12.3.1699/00" << "12 MAR 1699/00";
    QTest::newRow("julian typed") << "@#DJULIAN@ 12.3.1690" << "@#DJULIAN@ 12 MAR 1690";
    // White space around the text and around separators does not count, although "d.M.y" has none.
    QTest::newRow("white space") << "  12 .  3 . 1890  " << "12 MAR 1890";
    // German.
    QTest::newRow("de about") << "um 1850" << "ABT 1850";
    QTest::newRow("de before") << "vor 12. März 1890" << "BEF 12 MAR 1890";
    QTest::newRow("de after") << "nach Mai 1850" << "AFT MAY 1850";
    QTest::newRow("de range") << "zwischen 1850 und 1860" << "BET 1850 AND 1860";
    QTest::newRow("de from to") << "von 1850 bis 1860" << "FROM 1850 TO 1860";
    QTest::newRow("de bc") << "44 v. Chr." << "44 B.C.";
    // "vor" occurs twice with two meanings: the first is the qualifier "before", the second is
    // part of the era "vor Christus". Both have to be recognised for BEF 44 B.C.
    QTest::newRow("de bc long") << "vor 44 vor Christus" << "BEF 44 B.C.";
    QTest::newRow("de ca") << "ca. Dez 1890" << "ABT DEC 1890";
    // French.
    QTest::newRow("fr about") << "vers 1850" << "ABT 1850";
    QTest::newRow("fr before") << "avant mars 1890" << "BEF MAR 1890";
    QTest::newRow("fr range") << "entre 1850 et 1860" << "BET 1850 AND 1860";
    // The short French words "de" and "à" work as the two halves of a period, like "from" and
    // "to".
    QTest::newRow("fr from to") << "de 1850 à 1860" << "FROM 1850 TO 1860";
    QTest::newRow("fr bc") << "100 av. J.-C." << "100 B.C.";
    QTest::newRow("fr month") << "12 févr. 1890" << "12 FEB 1890";
    // No dates.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("words") << "hello" << "";
    QTest::newRow("phrase only") << "(sometime)" << "";
    // The text fits "d.M.y", but February has no day 31. Matching a format is not enough; the day
    // must exist in its month.
    QTest::newRow("no such day") << "31.2.1890" << "";
    // No format of the list offers a reading with 13 as the day, so the text isn't saved by
    // swapping day and month.
    QTest::newRow("month 13") << "12.13.1890" << "";
    QTest::newRow("year zero") << "0" << "";
    // There is no year zero between 1 B.C. and 1 AD, so it is refused in a typed format just as it
    // is alone.
    QTest::newRow("year zero typed") << "12.3.0" << "";
    QTest::newRow("digits run together") << "1231890x" << "";
    QTest::newRow("ordinal") << "12th March 1890" << "";
    // One date takes one qualifier. The next row applies the same rule inside a range, whose ends
    // must be plain dates.
    QTest::newRow("two qualifiers") << "abt before 1850" << "";
    QTest::newRow("qualifier in range") << "bet. abt 1850 and 1860" << "";
    QTest::newRow("range without end") << "bet. 1850" << "";
    QTest::newRow("two eras") << "44 BC AD" << "";
    // A month needs a year to be a date.
    QTest::newRow("month alone") << "March" << "";
    // The whole text has to be used up. A valid date at the start does not count if words remain
    // behind it.
    QTest::newRow("trailing text") << "12.3.1890 maybe" << "";
}

void TestDateParser::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, gedcom);
    const std::optional<DateParserDate> date = DateParser::dateFromString(text);
    // The optional must be empty exactly when the table expects no date, so a text that is wrongly
    // accepted fails here and not just one that is wrongly refused.
    QCOMPARE(date.has_value(), !gedcom.isEmpty());
    if (date)
        QCOMPARE(date->gedcomString(), gedcom);
}

void TestDateParser::sortDays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::newRow("typed") << "12.3.1890" << QDate(1890, 3, 12);
    // Missing fields count as 1 for sorting, so "March 1890" sorts as 1 March and a year alone as
    // 1 January.
    QTest::newRow("partial") << "March 1890" << QDate(1890, 3, 1);
    // A range sorts by its first date; the end, 1860, has no influence on the day.
    QTest::newRow("range start") << "bet. 1850 and 1860" << QDate(1850, 1, 1);
    // QDate has no year zero and counts years before it as negative, so 44 BC is year -44.
    QTest::newRow("bc") << "44 BC" << QDate(-44, 1, 1);
    // A text that is no date gives a null QDate.
    QTest::newRow("no date") << "hello" << QDate();
}

void TestDateParser::sortDays()
{
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QCOMPARE(DateParser::sortableDayForDateString(text), day);
    const auto date = DateParser::dateFromString(text);
    // The numeric sort value must agree with the day. The dated rows here lie on or before 12
    // March 1890, so each has to sort before 13 March 1890; the second condition would excuse a
    // later row added to the table.
    if (date)
        QVERIFY(date->sortValue() < DateParser::dateFromString("13.3.1890")->sortValue()
                || day > QDate(1890, 3, 12));
}

void TestDateParser::formatOrderDecides()
{
    // "01/12/1900" has two readings; the first format of the list wins.
    DateParser::setParseDateFormats(formats({"d/M/y", "M/d/y"}));
    // Read as day 1 of month 12. With the list turned round below, the same text is month 1, day
    // 12.
    QCOMPARE(DateParser::dateFromString("01/12/1900")->gedcomString(), QStringLiteral("1 DEC 1900"));
    DateParser::setParseDateFormats(formats({"M/d/y", "d/M/y"}));
    // A format that doesn't fit is passed over and the next one gets its turn: 25 can't be a month
    // in "M/d/y", so the text is read by "d/M/y".
    QCOMPARE(DateParser::dateFromString("01/12/1900")->gedcomString(), QStringLiteral("12 JAN 1900"));
    // The second format still reads what the first cannot.
    QCOMPARE(DateParser::dateFromString("25/12/1900")->gedcomString(), QStringLiteral("25 DEC 1900"));
    // Quoted literals and unknown letters.
    DateParser::setParseDateFormats(formats({"'den' d.M.y", "yQM"}));
    // Text in single quotes must appear in the input as it stands, and its letters are not fields:
    // the d in 'den' does not ask for a day.
    QCOMPARE(DateParser::dateFromString("den 3.4.1900")->gedcomString(), QStringLiteral("3 APR 1900"));
    // A letter that is no field, such as Q, is treated as a literal character. "1900Q4" thus
    // splits into year 1900 and month 4, which gives APR 1900.
    QCOMPARE(DateParser::dateFromString("1900Q4")->gedcomString(), QStringLiteral("APR 1900"));
}

void TestDateParser::malformedFormatsMatchNothing()
{
    // Each entry lacks a usable set of fields or has a broken quote: no fields at all, no year, a
    // day without a month, the year twice, the month twice, and a quote left open. Such entries
    // must be passed over quietly, since the user can type them in the preferences.
    DateParser::setParseDateFormats(
        formats({"", "'only literal'", "..--", "d.M", "d.y", "d.M.y.y", "M.MMM.y", "'unclosed"}));
    // "d.M.y.y" and "d.M" both resemble this text, yet neither may read part of it.
    QVERIFY(!DateParser::dateFromString("12.3.1890"));
    QVERIFY(!DateParser::dateFromString("only literal"));
    // The built-in forms still work.
    QCOMPARE(DateParser::dateFromString("12 March 1890")->gedcomString(), QStringLiteral("12 MAR 1890"));
    // A format that can't read dates has no examples either, so an empty string tells the caller
    // that the format is unusable.
    for (const char *f : {"", "'x'", "d.M", "d.y"})
        QCOMPARE(DateParser::concanatedExamplesForParseDateFormatterString(QString::fromLatin1(f)), QString());
}

void TestDateParser::formatListRoundTripAndNotification()
{
    QVariantList list = formats({"d.M.y", "y-M-d"});
    QVariantMap withExtra = list[0].toMap();
    // An extra key stands for other data kept beside the format string. The parser does not need
    // it but must not lose it on the way through the preferences.
    withExtra.insert(QStringLiteral("createdByUser"), true);
    list[0] = withExtra;
    // An entry without FormatStringKey, which has to vanish from the stored list.
    list.append(QVariantMap{{QStringLiteral("noFormat"), 1}});

    bool notifiedBeforeReturn = false;
    bool returned = false;
    int count = 0;
    // The observer captures local variables by reference, so it must be gone before this function
    // returns.
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::ParseDateFormatsInPreferencesDidChangeNotificationName,
        [&](const Notification &) {
            ++count;
            // True if the call comes while setParseDateFormats() is still running. Callers depend
            // on this order: when the setter returns, observers have already been told.
            notifiedBeforeReturn = !returned;
        });
    DateParser::setParseDateFormats(list);
    returned = true;
    // Removed ahead of the checks, because a failing QCOMPARE leaves the function at once and
    // would skip a removal placed after it.
    NotificationCenter::defaultCenter().removeObserver(this);
    QCOMPARE(count, 1);
    QVERIFY(notifiedBeforeReturn);
    // Other keys are carried along; an entry without a format string is dropped.
    QCOMPARE(DateParser::parseDateFormats(), (QVariantList{withExtra, list[1]}));

    // With the key gone there is no stored list, and the "if necessary" call fills in the standard
    // one.
    UserDefaults::standardUserDefaults().removeObjectForKey(DateParser::ParseDateFormatsUserDefaultsKey);
    DateParser::setStandardStringAndParseDateFormatsIfNecessary();
    QCOMPARE(DateParser::parseDateFormats(), DateParser::standardParseDateFormats());
}

void TestDateParser::reevaluatesSortDates()
{
    // An open database in the package registry is re-read when the formats change.
    QTemporaryDir dir;
    // The package has to come from the registry, because a change of formats finds the open
    // databases there. A context created on its own would not be reached by the notification.
    auto package = CoreDataPackageController::getOrCreatePackageControllerForURL(
        QUrl::fromLocalFile(dir.filePath("Tree.alrpkg")));
    // open() answers with an error, so a false value means success.
    QVERIFY(!package->open());
    ManagedObjectContext &context = *package->managedObjectContext();
    Person *person = context.createNewPerson();
    PersonEvent *birth = person->addNewEventWithConclusionTypeIdentifier(
        QStringLiteral("_PersonEvent_Birth"));
    // The formats are set before the date is stored, because the sort date is worked out at
    // setDate() from the formats valid at that moment: "01/12/1900" is 1 December.
    DateParser::setParseDateFormats(formats({"d/M/y"}));
    birth->setDate(QStringLiteral("01/12/1900"));
    QCOMPARE(birth->dateForSorting(), QDate(1900, 12, 1));
    // The person keeps a copy of the birth date for sorting, which has to follow the event's sort
    // date both here and after the change below.
    QCOMPARE(person->cachedBirthDateAsDate(), QDate(1900, 12, 1));
    // Pending changes are processed and the undo group is closed first, so that the count taken
    // next is final and a later difference could come just from the re-reading.
    context.processPendingChanges();
    context.closeUndoGroup();
    const int undoCount = context.undoStack()->count();

    // The stored text stays "01/12/1900", but its meaning is now 12 January. Setting the formats
    // is enough; nobody touches the event.
    DateParser::setParseDateFormats(formats({"M/d/y"}));
    QCOMPARE(birth->dateForSorting(), QDate(1900, 1, 12));
    QCOMPARE(person->cachedBirthDateAsDate(), QDate(1900, 1, 12));
    // Re-reading is a consequence of a preference and not an edit, so it must not leave a step on
    // the user's undo stack.
    QCOMPARE(context.undoStack()->count(), undoCount);
    // Nothing left to change.
    QCOMPARE(DateParser::reevaluateSortDatesInContext(&context), 0);
    // Taken out of the registry so that format changes in later tests do not reach this database,
    // whose folder is deleted when the function ends.
    CoreDataPackageController::removePackageController(package.get());
}

void TestDateParser::highlights_data()
{
    QTest::addColumn<QString>("text");
    // A flat list with three numbers per highlight. For "abt 1850" the numbers 0, 3, 1 are the
    // word at 0 with length 3 in the keyword colour, and 4, 4, 0 are the year at 4 with length 4
    // in the other colour.
    QTest::addColumn<QList<int>>("ranges"); // location, length, 1 for a keyword colour
    QTest::newRow("qualifier and year") << "abt 1850" << QList<int>{0, 3, 1, 4, 4, 0};
    // While the text is no valid date, known words keep their colour but numbers get none, so the
    // 12 is missing from the list.
    QTest::newRow("invalid keeps words") << "abt hello 12" << QList<int>{0, 3, 1};
    // A month name has the colour of the numbers, not that of the qualifiers. Positions count
    // UTF-16 units, so the ä takes one place and the year starts at 8.
    QTest::newRow("month names") << "12 März 1890" << QList<int>{0, 2, 0, 3, 4, 0, 8, 4, 0};
    QTest::newRow("range") << "bet. 1850 and 1860"
                           << QList<int>{0, 4, 1, 5, 4, 0, 10, 3, 1, 14, 4, 0};
    // "Mai" is the German May, but here it is part of a longer word, and a word is highlighted
    // just when it stands alone.
    QTest::newRow("word inside a word") << "Maier" << QList<int>{};
    QTest::newRow("empty") << "" << QList<int>{};
}

void TestDateParser::highlights()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ranges);
    QList<int> got;
    for (const DateParserHighlightInfo &info :
         DateParser::highlightedTextInfosForDateString(text, text.size())) {
        // The colour values are not repeated in the test. The highlight of a bare "1850" supplies
        // the number colour, and whatever differs from it counts as a keyword.
        const bool keyword = info.lightColor != DateParser::highlightedTextInfosForDateString(
                                                    QStringLiteral("1850"), 0)
                                                    .front()
                                                    .lightColor;
        got << int(info.location) << int(info.length) << int(keyword);
        // The argument selects the appearance, and the two values must give different colours.
        QVERIFY(info.proposedDynamicPlatformColorDependingOnAppearance(0) != 
                info.proposedDynamicPlatformColorDependingOnAppearance(1));
    }
    QCOMPARE(got, ranges);
}

void TestDateParser::completions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QStringList>("expected");
    // The fragment before the cursor is "Ja". Matches ignore case, hence "janvier", and come
    // grouped by language in the order en, de, fr.
    QTest::newRow("month") << "12 Ja" << 5 << QStringList{"January", "Januar", "janvier"};
    QTest::newRow("words of all languages") << "be" << 2
                                            << QStringList{"bef.", "before", "bet.", "between", "berechnet"};
    // The fragment ends at the cursor, so the year behind it neither takes part in the match nor
    // prevents it.
    QTest::newRow("mid text") << "ab 1850" << 2 << QStringList{"abt", "about"};
    // With letters directly behind the cursor the user is inside a word, and a completion would
    // tear it apart.
    QTest::newRow("inside a word") << "Janu" << 2 << QStringList{};
    QTest::newRow("after space") << "12 " << 3 << QStringList{};
    // A word that is already complete is not offered again.
    QTest::newRow("complete word") << "March" << 5 << QStringList{};
    // The cursor may lie beyond the text, for instance after the text was shortened; the answer is
    // then an empty list.
    QTest::newRow("cursor outside") << "Ja" << 7 << QStringList{};
}

void TestDateParser::completions()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QStringList, expected);
    QCOMPARE(DateParser::possibleAutoCompleteStringsForDateString(text, cursor), expected);
}

void TestDateParser::applyCompletion_data()
{
    QTest::addColumn<QString>("completion");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("result"); // empty: none
    QTest::addColumn<int>("newCursor");
    // "Mar" is replaced by the whole word and a space is added, so typing can go on at once. The
    // new text has 9 characters and the cursor stands at its end.
    QTest::newRow("at end") << "March" << "12 Mar" << 6 << "12 March " << 9;
    // A space already follows the fragment, so no second one is added. The cursor still moves past
    // it, to 6.
    QTest::newRow("before text") << "about" << "ab 1850" << 2 << "about 1850" << 6;
    // Here the year touches the fragment; the added space separates them, and the cursor lands in
    // front of 1890.
    QTest::newRow("glued to text") << "March" << "12 Mar1890" << 6 << "12 March 1890" << 9;
    // With nothing typed yet there is no fragment to replace, and the word is inserted at the
    // cursor.
    QTest::newRow("no fragment") << "before" << "" << 0 << "before " << 7;
    // A cursor outside the text gives no result and the position -1. An empty completion does the
    // same.
    QTest::newRow("bad cursor") << "March" << "Mar" << 9 << "" << -1;
    QTest::newRow("nothing to apply") << "" << "Mar" << 3 << "" << -1;
}

void TestDateParser::applyCompletion()
{
    QFETCH(QString, completion);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, result);
    QFETCH(int, newCursor);
    // Starts at a value that no row expects, so the comparison below also shows that the function
    // writes the position when it has no result.
    qsizetype position = 99;
    const std::optional<QString> applied =
        DateParser::applyAutoCompleteString(completion, text, cursor, &position);
    // An empty expected text stands for "no result", since a successful completion contains at
    // least the word itself.
    QCOMPARE(applied.has_value(), !result.isEmpty());
    if (applied)
        QCOMPARE(*applied, result);
    QCOMPARE(int(position), newCursor);
}

void TestDateParser::examples_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("examples");
    // The sample day 23 can't be taken for a month, so the example shows clearly which number is
    // which.
    QTest::newRow("numbers") << "d.M.y" << "23.3.1890";
    QTest::newRow("padded") << "dd/MM/yyyy" << "23/03/1890";
    // A format with month names gives one example per language, in the order en, de, fr. Formats
    // with numbers look the same in each language and give one.
    QTest::newRow("names") << "d MMMM y" << "23 March 1890, 23 März 1890, 23 mars 1890";
    QTest::newRow("abbreviations") << "MMM y" << "Mar 1890, Mär 1890, mars 1890";
    QTest::newRow("quoted") << "'the' d.M.y" << "the 23.3.1890";
}

void TestDateParser::examples()
{
    QFETCH(QString, format);
    QFETCH(QString, examples);
    QCOMPARE(DateParser::concanatedExamplesForParseDateFormatterString(format), examples);
    // What the sample shows, the format reads.
    DateParser::setParseDateFormats(formats({format}));
    // The separator between examples is a comma and a space, so a format tried here must not
    // contain that pair, or one example would be cut in two.
    for (const QString &example : examples.split(QStringLiteral(", ")))
        QVERIFY2(DateParser::dateFromString(example), qPrintable(example));
}

void TestDateParser::wordListsAndLanguages()
{
    QCOMPARE(DateParser::availableLanguageIdentifiers(), (QStringList{"en", "de", "fr"}));
    // The identifiers named in the call come first, followed by the remaining languages. The
    // unknown "xx" is left out, and "fr", named twice, appears once.
    QCOMPARE(LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
                 "fr", "xx", "fr"),
             (QStringList{"fr", "en", "de"}));
    QCOMPARE(LocalizationManager::localizationNameForIdentifier("de"), QStringLiteral("Deutsch"));
    // A language without a known name is shown by its identifier, so a list in the preferences has
    // no blank entry.
    QCOMPARE(LocalizationManager::localizationNameForIdentifier("xx"), QStringLiteral("xx"));
    QVERIFY(DateParser::estimatePrefixesForLanguageIdentifier("en").contains("abt"));
    QVERIFY(DateParser::estimatePrefixesForLanguageIdentifier("de").contains("ca."));
    QCOMPARE(DateParser::estimateSuffixesForLanguageIdentifier("fr"), QStringList{"?"});
    QVERIFY(DateParser::dateRangePrefixesForLanguageIdentifier("fr").contains("entre"));
    QVERIFY(DateParser::dateRangeSeperatorsForLanguageIdentifier("de").contains("und"));
    // An unknown language has empty word lists; it does not borrow those of the default language.
    QVERIFY(DateParser::estimatePrefixesForLanguageIdentifier("xx").isEmpty());

    // The month names and the BC suffix follow the stored language at the moment of the call, with
    // no other step after changing the preference.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "de");
    QCOMPARE(DateParserFormatter::fullMonthNames().size(), 12);
    QCOMPARE(DateParserFormatter::fullMonthNames()[2], QStringLiteral("März"));
    QCOMPARE(DateParser::bestBCSuffixForCurrentLanguage(), QStringLiteral("v. Chr."));
    // An unknown stored language falls back to the default one.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "xx");
    // The language used for output has to exist, so here an unknown identifier is replaced, unlike
    // in the word lists above.
    QCOMPARE(DateParser::currentLanguageIdentifier(),
             LocalizationManager::defaultDateLocalizationIdentifier());
}

void TestDateParser::pickerReadsText_data()
{
    QTest::addColumn<QString>("text");
    // The picker styles as the rows show them: 0 for a full date, 1 for month and year, 2 for a
    // year, 3 for a range.
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<qint64>>("first"); // era, year, month, day; empty for none
    QTest::addColumn<QList<qint64>>("second");
    QTest::addColumn<QStringList>("prefixes");
    QTest::newRow("empty") << "" << 0 << QList<qint64>{} << QList<qint64>{} << QStringList{};
    // Text that is no date opens the picker in the same state as an empty field.
    QTest::newRow("no date") << "whenever" << 0 << QList<qint64>{} << QList<qint64>{} << QStringList{};
    QTest::newRow("full") << "abt 12.3.1890" << 0 << QList<qint64>{1, 1890, 3, 12}
                          << QList<qint64>{} << QStringList{"abt"};
    // A missing day is 0 in the components, which tells it apart from the first of the month. The
    // prefix is kept as the user typed it, "vor", and not translated to the current language.
    QTest::newRow("month") << "vor März 1890" << 1 << QList<qint64>{1, 1890, 3, 0}
                           << QList<qint64>{} << QStringList{"vor"};
    // The era is a field of its own, 0 for BC and 1 for AD, so the year stays positive: 44, not
    // -44.
    QTest::newRow("year bc") << "44 BC" << 2 << QList<qint64>{0, 44, 0, 0} << QList<qint64>{}
                             << QStringList{};
    QTest::newRow("range") << "bet. 1850 and May 1860" << 3 << QList<qint64>{1, 1850, 0, 0}
                           << QList<qint64>{1, 1860, 5, 0} << QStringList{};
}

void TestDateParser::pickerReadsText()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QList<qint64>, first);
    QFETCH(QList<qint64>, second);
    QFETCH(QStringList, prefixes);
    // Calendar and time zone are both UTC, so the day can't shift with the zone of the machine
    // that runs the test.
    DatePickerController controller(text, DateParser::gregorianCalendarWithUTCTimeZone(),
                                    QTimeZone("UTC"));
    QCOMPARE(controller.proposedInitialPickerStyle(), style);
    // Turns the components into a list in the column's order. A missing date becomes an empty
    // list, which can't be confused with a date whose fields are 0.
    auto list = [](const std::optional<DatePickerDateComponents> &c) {
        return c ? QList<qint64>{c->era, c->year, c->month, c->day} : QList<qint64>{};
    };
    QCOMPARE(list(controller.alteredDate()), first);
    QCOMPARE(list(controller.secondaryAlteredDateForRange()), second);
    QCOMPARE(controller.stringArrayForKey(DatePickerController::SelectedPrefixesForAlteredDateKey),
             prefixes);
    // Untouched, the picker answers the text it was given.
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(style), text);
    if (style == 3) {
        // The words of the range are kept as typed too, including the stop in "bet.", so that a
        // later change of one date leaves them alone.
        QCOMPARE(controller.selectedRangePrefixComponent(), QStringLiteral("bet."));
        QCOMPARE(controller.selectedRangeSeparatorComponent(), QStringLiteral("and"));
    }
    if (first.isEmpty()) {
        // With no date to start from, the picker opens at today, taken in UTC like the
        // controller's time zone.
        const QDate today = QDateTime::currentDateTimeUtc().date();
        QCOMPARE(controller.dateToSelectInitially().year, qint64(today.year()));
    }
}

namespace {

// Records what the controller reports, with dates and settings apart. A test can then tell whether
// a call was announced, and a refused value shows as an empty list.
struct RecordingDelegate : DatePickerControllerDelegate
{
    QList<DatePickerDateComponents> dates;
    int settings = 0;
    void datePickerControllerDidChangeAlteredDate(DatePickerController *,
                                                  const DatePickerDateComponents &date) override
    {
        dates.append(date);
    }
    void datePickerControllerDidChangeDatePrefixSuffixOrRangeSettings(DatePickerController *) override
    {
        ++settings;
    }
};

} // namespace

void TestDateParser::pickerWritesText()
{
    DatePickerController controller(QString(), DateParser::gregorianCalendarWithUTCTimeZone(),
                                    QTimeZone("UTC"));
    RecordingDelegate delegate;
    controller.addDelegate(&delegate);
    // Without a date there is nothing to write, and the result is the empty text the picker was
    // given.
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(0), QString());

    // The components are era, year, month and day, in that order.
    controller.setAlteredDateStringFromFullDate({1, 1890, 3, 12});
    QCOMPARE(delegate.dates.size(), 1);
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(0), QStringLiteral("12 March 1890"));
    // The style of the call decides which fields are written. The controller still holds the full
    // date, so changing the style back would lose nothing.
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(2), QStringLiteral("1890"));
    // The arguments are month, year and era. With era 0 the year 44 is written with the BC suffix
    // of the current language.
    controller.setAlteredDateStringFromMonth(3, 44, 0);
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(1), QStringLiteral("March 44 BC"));
    controller.setStringArrayForKey(DatePickerController::SelectedPrefixesForAlteredDateKey, {"abt"});
    controller.setStringArrayForKey(DatePickerController::SelectedSuffixesForAlteredDateKey, {"?"});
    // Prefixes and suffixes are announced separately from dates, once for each of the two calls
    // above.
    QCOMPARE(delegate.settings, 2);
    QCOMPARE(controller.alteredDateStringForProposedComponentStyle(1),
             QStringLiteral("abt March 44 BC ?"));
    // What the picker writes must be readable by the parser. A prefix and a suffix that both mean
    // "about" come together as one ABT and are not refused as two qualifiers.
    QCOMPARE(DateParser::dateFromString(controller.alteredDateStringForProposedComponentStyle(1))
                 ->gedcomString(),
             QStringLiteral("ABT MAR 44 B.C."));

    // A range in German.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "de");
    // The language is stored before this controller is created, so the words it proposes for a
    // range are German.
    DatePickerController range(QStringLiteral("1850"), DateParser::gregorianCalendarWithUTCTimeZone(),
                               QTimeZone("UTC"));
    // One end has just a year and the other a full date; each is written with the fields it has.
    range.setAlteredDateStringFromYear(1850, 1);
    range.setSecondaryAlteredDateForRangeStringFromFullDate({1, 1860, 5, 2});
    // No words were chosen so far, so the defaults of the language are used: "zw." and "und".
    QCOMPARE(range.alteredDateStringForProposedComponentStyle(3),
             QStringLiteral("zw. 1850 und 2. Mai 1860"));
    // Prefix and separator have to be changed as a pair, because together they decide the kind of
    // range: "von" with "bis" is read back as FROM and TO, where "zw." with "und" means BET and
    // AND.
    range.setSelectedRangePrefixComponent("von");
    range.setSelectedRangeSeparatorComponent("bis");
    const QString text = range.alteredDateStringForProposedComponentStyle(3);
    QCOMPARE(text, QStringLiteral("von 1850 bis 2. Mai 1860"));
    QCOMPARE(DateParser::dateFromString(text)->gedcomString(), QStringLiteral("FROM 1850 TO 2 MAY 1860"));
    controller.teardown();
    // A second teardown must do nothing harmful, so owners need not keep track of whether it has
    // been called.
    controller.teardown();
}

void TestDateParser::pickerRefusesYearZero()
{
    DatePickerController controller(QStringLiteral("1850"),
                                    DateParser::gregorianCalendarWithUTCTimeZone(), QTimeZone("UTC"));
    RecordingDelegate delegate;
    controller.addDelegate(&delegate);
    // None of these four calls names a real date: year 0, year 0 with a month, year -5, and month
    // 13. A year before AD 1 has to come as a positive number with era 0.
    controller.setAlteredDateStringFromYear(0, 1);
    controller.setAlteredDateStringFromMonth(3, 0, 1);
    controller.setSecondaryAlteredDateForRangeStringFromYear(-5, 1);
    controller.setAlteredDateStringFromMonth(13, 1850, 1);
    // A refused value is not announced, so views don't redraw for a date that was not taken.
    QVERIFY(delegate.dates.isEmpty());
    // The date from before the refused calls remains, and no second date has appeared beside it.
    QCOMPARE(controller.alteredDate()->year, qint64(1850));
    QVERIFY(!controller.secondaryAlteredDateForRange());
}

void TestDateParser::sharedDateFiles()
{
    const QString root = QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom");
    // The files are shared with other projects and may be absent. The test is then reported as
    // skipped, not as passed.
    if (!QFileInfo::exists(root))
        QSKIP("the shared GEDCOM test files are not present");
    // The parser reads every valid GEDCOM date as the engine does, and no invalid one.
    auto visitDates = [](const QString &path, const std::function<void(const QString &)> &fn) {
        GedcomDocument document;
        QVERIFY(!GedcomParser().parseFileAtPath(path, document));
        // A std::function, since the lambda calls itself and needs a name with a known type for
        // that. It is captured by reference and used just while it exists.
        std::function<void(const GedcomNode &)> visit = [&](const GedcomNode &node) {
            // Dates stand at various depths below a record, so the whole tree is walked. A DATE
            // without a value has nothing to compare.
            if (node.tag == u"DATE" && !node.value.isEmpty())
                fn(node.value);
            for (const GedcomNode &child : node.children)
                visit(child);
        };
        // The header is left out: its DATE describes the file and not an event.
        for (const GedcomNode &record : document.records)
            if (record.tag != u"HEAD")
                visit(record);
    };
    int seen = 0;
    int written = 0;
    for (const QString file : {"/gedcom7/gedcom70/date.ged", "/converter/5/date-dual-valid.ged",
                               "/converter/5/date-dual-invalid.ged"}) {
        visitDates(root + file, [&](const QString &value) {
            ++seen;
            // The GEDCOM engine is the reference here. The parser's own rules for typed text must
            // neither narrow nor change what the engine accepts.
            const GedcomDate engine = GedcomDate::fromString(value);
            const auto parsed = DateParser::dateFromString(value);
            // A phrase in brackets is valid GEDCOM but names no day, and the parser does not treat
            // it as a date.
            const bool accepted = engine.isValid() && engine.kind() != GedcomDate::Kind::Phrase;
            if (accepted) {
                // This check has to come first, because the next line uses the value of the
                // optional.
                QVERIFY2(parsed, qPrintable(value));
                // Both sides are written in the same GEDCOM version, so a difference lies in the
                // date and not in the spelling of the version.
                QCOMPARE(parsed->gedcomString(GedcomVersion::Gedcom70),
                         engine.toGedcomString(GedcomVersion::Gedcom70));
                // As shown in lists and editors, and typed back, it is the same date.
                if (const auto shown = DateParser::reformatDateString(value, "d MMM y", "en")) {
                    const auto back = DateParser::dateFromString(*shown);
                    QVERIFY2(back, qPrintable(value + QStringLiteral(" → ") + *shown));
                    // Compared with the engine's date and not with the shown text: the words may
                    // change on the way, the meaning may not.
                    QCOMPARE(back->gedcomString(GedcomVersion::Gedcom70),
                             engine.toGedcomString(GedcomVersion::Gedcom70));
                    ++written;
                }
            } else if (engine.isWellFormed() && engine.kind() != GedcomDate::Kind::Phrase) {
                // Demands a refusal just for values that follow the grammar but name an impossible
                // date. For a value outside the GEDCOM grammar nothing is demanded, since it may
                // still be readable as typed text.
                QVERIFY2(!parsed, qPrintable(value));
            }
        });
    }
    // Without this bound the test would pass if the files were empty or the walk found no DATE,
    // because the checks sit inside the callback.
    QVERIFY(seen > 1000);
    QVERIFY(written > 300); // the others are of calendars written as stored
}

void TestDateParser::reformat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected"); // empty: none
    QTest::addColumn<int>("state");

    // Held as int because the column is one. Reformatted and unchanged come with a text; the other
    // two come without, and tell whether the input or the format was the obstacle.
    const int reformatted = DateParser::ReformatStateReformatted;
    const int unchanged = DateParser::ReformatStateUnchanged;
    const int notADate = DateParser::ReformatStateNotADate;
    const int notWritable = DateParser::ReformatStateNotWritable;
    // Imported and typed forms of one date come out alike.
    QTest::newRow("gedcom") << "24 MAY 1819"
                            << "d MMM y"
                            << "en"
                            << "24 May 1819" << reformatted;
    QTest::newRow("typed") << "24.5.1819"
                           << "d MMM y"
                           << "en"
                           << "24 May 1819" << reformatted;
    // The output depends on the date alone. GEDCOM, dotted and ISO input give the same text, so a
    // list with mixed sources looks uniform.
    QTest::newRow("iso typed") << "1819-05-24"
                               << "d MMM y"
                               << "en"
                               << "24 May 1819" << reformatted;
    // The state compares the new text with the old one. A caller can skip storing when nothing has
    // changed.
    QTest::newRow("already") << "24 May 1819"
                             << "d MMM y"
                             << "en"
                             << "24 May 1819" << unchanged;
    QTest::newRow("full names") << "3 MAR 1850"
                                << "d MMMM y"
                                << "en"
                                << "3 March 1850" << reformatted;
    // A doubled letter pads with a zero, so day 3 and month 3 become "03/03".
    QTest::newRow("padded numbers") << "3 MAR 1850"
                                    << "dd/MM/yyyy"
                                    << "en"
                                    << "03/03/1850" << reformatted;
    QTest::newRow("month first") << "3 MAR 1850"
                                 << "MMM d, y"
                                 << "en"
                                 << "Mar 3, 1850" << reformatted;
    QTest::newRow("quoted") << "3 MAR 1850"
                            << "'the' d.M.y"
                            << "en"
                            << "the 3.3.1850" << reformatted;
    // Partial dates drop the missing fields with their separator.
    QTest::newRow("month year") << "MAY 1819"
                                << "d MMM y"
                                << "en"
                                << "May 1819" << reformatted;
    QTest::newRow("year") << "1819"
                          << "d MMM y"
                          << "en"
                          << "1819" << unchanged;
    // The day goes together with the comma and space behind it. Leaving out the number alone would
    // give "May , 1819".
    QTest::newRow("month year, month first") << "MAY 1819"
                                             << "MMM d, y"
                                             << "en"
                                             << "May 1819" << reformatted;
    // Here the missing day is at the end, and the separator before it goes: "1819-05", not
    // "1819-05-".
    QTest::newRow("month year, year first") << "MAY 1819"
                                            << "y-MM-dd"
                                            << "en"
                                            << "1819-05" << reformatted;
    QTest::newRow("year, year first") << "1819"
                                      << "y-MM-dd"
                                      << "en"
                                      << "1819" << unchanged;
    QTest::newRow("year, dotted") << "1819"
                                  << "d. MMM y"
                                  << "de"
                                  << "1819" << unchanged;
    // The format decides which fields appear, even if the date has more. This output has lost day
    // and month, so it can't be turned back into the stored date.
    QTest::newRow("year of a full date") << "24 MAY 1819"
                                         << "yyyy"
                                         << "en"
                                         << "1819" << reformatted;
    // Qualifiers and ranges in the language's words.
    QTest::newRow("about") << "ABT 1821"
                           << "d MMM y"
                           << "en"
                           << "abt 1821" << reformatted;
    QTest::newRow("estimated") << "EST 1821"
                               << "d MMM y"
                               << "en"
                               << "est. 1821" << reformatted;
    QTest::newRow("calculated") << "CAL 1821"
                                << "d MMM y"
                                << "en"
                                << "cal. 1821" << reformatted;
    QTest::newRow("before") << "BEF 3 MAR 1850"
                            << "d MMM y"
                            << "en"
                            << "bef. 3 Mar 1850" << reformatted;
    // The comparison is exact, so the added stop in "aft." is enough for the state to be
    // reformatted.
    QTest::newRow("after") << "aft 1850"
                           << "d MMM y"
                           << "en"
                           << "aft. 1850" << reformatted;
    QTest::newRow("between") << "bet 1850 and 1855"
                             << "d MMM y"
                             << "en"
                             << "bet. 1850 and 1855" << reformatted;
    // The ends of a period are written one by one, each with the fields it has: a month and year
    // first, a full date second.
    QTest::newRow("from to") << "FROM MAR 1850 TO 2 APR 1851"
                             << "d MMM y"
                             << "en"
                             << "from Mar 1850 to 2 Apr 1851" << reformatted;
    QTest::newRow("from") << "FROM 1850"
                          << "d MMM y"
                          << "en"
                          << "from 1850" << reformatted;
    QTest::newRow("to") << "TO 1850"
                        << "d MMM y"
                        << "en"
                        << "to 1850" << reformatted;
    // The result names the meaning and not the typed form: a question mark is stored as ABT and is
    // therefore written as "abt".
    QTest::newRow("question mark") << "1850?"
                                   << "d MMM y"
                                   << "en"
                                   << "abt 1850" << reformatted;
    QTest::newRow("de about") << "ABT 1821"
                              << "d. MMM y"
                              << "de"
                              << "um 1821" << reformatted;
    QTest::newRow("de month") << "3 MAR 1850"
                              << "d. MMMM y"
                              << "de"
                              << "3. März 1850" << reformatted;
    QTest::newRow("de range") << "BET 1850 AND MAY 1855"
                              << "d. MMM y"
                              << "de"
                              << "zw. 1850 und Mai 1855" << reformatted;
    QTest::newRow("fr from to") << "FROM 1850 TO 1851"
                                << "d MMM y"
                                << "fr"
                                << "de 1850 à 1851" << reformatted;
    // An unknown language does not make the date unwritable; the output has English month names
    // instead.
    QTest::newRow("unknown language") << "3 MAR 1850"
                                      << "d MMM y"
                                      << "xx"
                                      << "3 Mar 1850" << reformatted;
    // Eras, dual years, the Julian calendar.
    QTest::newRow("bc") << "44 B.C."
                        << "d MMM y"
                        << "en"
                        << "44 BC" << reformatted;
    QTest::newRow("de bc") << "15 MAR 44 B.C."
                           << "d. MMM y"
                           << "de"
                           << "15. Mär 44 v. Chr." << reformatted;
    // The second half of a dual year is part of the date and is written with any year field, also
    // where the format asks for a plain "y".
    QTest::newRow("dual year") << "11 FEB 1699/00"
                               << "d MMM y"
                               << "en"
                               << "11 Feb 1699/00" << reformatted;
    // The escape stays in front as it is, because the text has to be read back as a Julian date.
    QTest::newRow("julian") << "@#DJULIAN@ 12 MAR 1690"
                            << "d MMM y"
                            << "en"
                            << "@#DJULIAN@ 12 Mar 1690" << reformatted;
    // What is not written: no date, or one the format cannot write.
    QTest::newRow("empty") << ""
                           << "d MMM y"
                           << "en"
                           << "" << notADate;
    QTest::newRow("words") << "in his youth"
                           << "d MMM y"
                           << "en"
                           << "" << notADate;
    // Refused as no date, although it is spelled like GEDCOM: a day that does not exist is treated
    // like free text.
    QTest::newRow("no such day") << "31 FEB 1850"
                                 << "d MMM y"
                                 << "en"
                                 << "" << notADate;
    QTest::newRow("phrase") << "(spring 1850)"
                            << "d MMM y"
                            << "en"
                            << "" << notADate;
    // This is a date, but its months are not in the word lists of the languages. The state lets a
    // caller show the stored text and not call it an error.
    QTest::newRow("hebrew") << "@#DHEBREW@ 1 TSH 5784"
                            << "d MMM y"
                            << "en"
                            << "" << notWritable;
    QTest::newRow("interpreted") << "INT 1850 (about then)"
                                 << "d MMM y"
                                 << "en"
                                 << "" << notWritable;
    // A format without a year can't write even a full date, because the result would not be
    // readable as a date.
    QTest::newRow("format without year") << "3 MAR 1850"
                                         << "d MMM"
                                         << "en"
                                         << "" << notWritable;
}

void TestDateParser::reformat()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QFETCH(int, state);
    // Filled in by the call through its last argument, which is optional; other tests here leave
    // it out.
    DateParser::ReformatState got = DateParser::ReformatStateReformatted;
    const std::optional<QString> written =
        DateParser::reformatDateString(text, format, language, &got);
    QCOMPARE(int(got), state);
    // Also holds for unchanged dates: the text comes back although it equals the input. The
    // optional is empty just for the two states without an output.
    QCOMPARE(written.has_value(), !expected.isEmpty());
    if (written)
        QCOMPARE(*written, expected);
}

void TestDateParser::writtenDatesReadBack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("language");
    // Each language meets each format, which gives 3 times 6, or 18 rows. The row name joins both
    // so that a failure shows the pair.
    for (const QString language : {"en", "de", "fr"})
        for (const QString format :
             {"d MMM y", "d MMMM y", "d. MMM y", "MMM d, y", "dd.MM.yyyy", "y-MM-dd"})
            QTest::newRow(qPrintable(language + u' ' + format)) << format << language;
}

void TestDateParser::writtenDatesReadBack()
{
    // A written date, typed back into a field, is the same date again: editors show the
    // written form, and a user who changes a letter of it must not lose the rest. The parse
    // formats hold what the output format needs.
    QFETCH(QString, format);
    QFETCH(QString, language);
    // The output format is first turned into one the parser accepts, for example "dd.MM.yyyy" into
    // "d.M.y", and put at the end so that the usual formats keep their precedence.
    DateParser::setParseDateFormats(
        formats(TestFormats +
                QStringList{DateParser::convertStringFromDateFormatToParseDateFormat(format)}));
    // Written exactly as gedcomString() writes them, since the result is compared with these
    // strings directly. They cover missing fields, the qualifiers, both kinds of range, BC, a dual
    // year and the Julian calendar.
    QStringList dates{"24 MAY 1819",
                      "MAY 1819",
                      "1819",
                      "ABT 1821",
                      "EST 3 MAR 1850",
                      "CAL DEC 1850",
                      "BEF 1 JAN 1900",
                      "AFT 1900",
                      "BET 1850 AND 1855",
                      "BET 3 MAR 1850 AND APR 1851",
                      "FROM 1850 TO 12 DEC 1851",
                      "FROM SEP 1850",
                      "TO 1851",
                      "44 B.C.",
                      "ABT 15 MAR 44 B.C.",
                      "11 FEB 1699/00",
                      "@#DJULIAN@ 12 MAR 1690"};
    // One date in each month, so that every month name and abbreviation of the language is written
    // and read once. Day 28 exists in all months and is too large to be taken for a month in the
    // numeric formats.
    for (int month = 1; month <= 12; ++month)
        dates << QStringLiteral("28 %1 1900")
                     .arg(GedcomDate::monthToken(GedcomDate::Calendar::Gregorian, month));
    for (const QString &gedcom : dates) {
        const std::optional<QString> written =
            DateParser::reformatDateString(gedcom, format, language);
        QVERIFY2(written, qPrintable(gedcom));
        const std::optional<DateParserDate> back = DateParser::dateFromString(*written);
        QVERIFY2(back, qPrintable(gedcom + QStringLiteral(" → ") + *written));
        // The text may look quite different in between, but no field, qualifier or calendar may be
        // lost: "ABT 15 MAR 44 B.C." has to come back complete.
        QCOMPARE(back->gedcomString(), gedcom);
    }
}

void TestDateParser::stringFromDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en") << QDate(2026, 12, 28) << "d MMM y"
                        << "en"
                        << "28 Dec 2026";
    QTest::newRow("de full") << QDate(2026, 3, 1) << "d. MMMM y"
                             << "de"
                             << "1. März 2026";
    // Four letters pad the year to four digits, so 926 becomes 0926. A single y would write it as
    // 926.
    QTest::newRow("padded") << QDate(926, 3, 1) << "dd.MM.yyyy"
                            << "en"
                            << "01.03.0926";
    QTest::newRow("year only") << QDate(2026, 3, 1) << "yyyy"
                               << "en"
                               << "2026";
    // The negative year of QDate is turned into the number 44 with the BC suffix, so no minus sign
    // reaches the user.
    QTest::newRow("bc") << QDate(-44, 3, 15) << "d MMM y"
                        << "en"
                        << "15 Mar 44 BC";
    // A null date gives an empty text, so a caller may pass an unset date without asking first.
    QTest::newRow("invalid date") << QDate() << "d MMM y"
                                  << "en"
                                  << "";
    // The same empty answer is given for a format without a year; a caller can't tell the two
    // cases apart by the result.
    QTest::newRow("unusable format") << QDate(2026, 3, 1) << "d MMM"
                                     << "en"
                                     << "";
}

void TestDateParser::stringFromDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, format);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(DateParser::stringFromDate(date, format, language), expected);
}

void TestDateParser::outputFormatHelpers()
{
    // Full means that day, month and year are all present, in any order and width.
    QVERIFY(DateParser::isFullDateFormatForStringFromDate("d MMM y"));
    QVERIFY(DateParser::isFullDateFormatForStringFromDate("yyyy-MM-dd"));
    for (const QString partial : {"MMM y", "y", "d y", "d MMM", "", "hello"})
        QVERIFY2(!DateParser::isFullDateFormatForStringFromDate(partial), qPrintable(partial));

    // Parse formats don't care about padding, as "d" also reads "03", so doubled letters shrink to
    // one.
    QCOMPARE(DateParser::convertStringFromDateFormatToParseDateFormat("dd.MM.yyyy"),
             QStringLiteral("d.M.y"));
    // Name fields shrink to three letters and not to one: MMM reads full names as well as
    // abbreviations, while M stands for a number.
    QCOMPARE(DateParser::convertStringFromDateFormatToParseDateFormat("d MMMM y"),
             QStringLiteral("d MMM y"));
    // The quoted word is copied untouched, although it contains the field letters d and y.
    QCOMPARE(DateParser::convertStringFromDateFormatToParseDateFormat("'day' dd, MMM yy"),
             QStringLiteral("'day' d, MMM y"));
    QVERIFY(DateParser::isParseDateFormatAvailable("d.M.y"));   // one of the stored ones
    QVERIFY(DateParser::isParseDateFormatAvailable("d MMM y")); // read always
    // Neither in the stored list nor among the forms that are built in, although "d-M-y" style
    // fields are valid as such.
    QVERIFY(!DateParser::isParseDateFormatAvailable("M-d-y"));

    // Noon leaves twelve hours on either side, so converting the moment to a nearby time zone does
    // not change the day.
    const QDateTime noon = DateParser::todayDateAtNoonUTC();
    QCOMPARE(noon.date(), QDateTime::currentDateTimeUtc().date());
    QCOMPARE(noon.toUTC().time(), QTime(12, 0));

    // The standard settings write a full date; a stored format that is not full is not used.
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Starts from an empty setting so that the call below has something to fill in.
    defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
    DateParser::setStandardStringAndParseDateFormatsIfNecessary();
    QCOMPARE(defaults.stringForKey(DateParser::DefaultStringFromDateFormatString),
             DateParser::standardSystemDateFormatForStringFromDate());
    QVERIFY(
        DateParser::isFullDateFormatForStringFromDate(DateParser::defaultStringFromDateFormat()));
    // A format without a day would drop part of the dates it writes, so the standard format is
    // used in its place.
    DateParser::setDefaultStringFromDateFormat("MMM y");
    QCOMPARE(DateParser::defaultStringFromDateFormat(),
             DateParser::standardSystemDateFormatForStringFromDate());
    // Stored directly, past the setter. The rule has to hold on reading as well, because a
    // preference can be written from elsewhere.
    defaults.setString(DateParser::DefaultStringFromDateFormatString, "y");
    QCOMPARE(DateParser::defaultStringFromDateFormat(),
             DateParser::standardSystemDateFormatForStringFromDate());
}

void TestDateParser::displayFollowsLanguageAndFormat()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    DateParser::setDefaultStringFromDateFormat("d MMM y");
    QCOMPARE(DateParser::displayStringForDateString("24 MAY 1819"), QStringLiteral("24 May 1819"));
    QCOMPARE(DateParser::displayStringForDateString("abt 1821"), QStringLiteral("abt 1821"));
    QCOMPARE(DateParser::displayStringForDateString("3.3.1850"), QStringLiteral("3 Mar 1850"));
    QCOMPARE(DateParser::stringFromDateInDefaultFormat(QDate(1850, 3, 3)),
             QStringLiteral("3 Mar 1850"));
    // What cannot be read, or not written, is shown as stored, a calendar's escape as its name.
    for (const QString raw : {"spring 1850", "31 FEB 1850", "", "(when young)"})
        QCOMPARE(DateParser::displayStringForDateString(raw), raw);
    // The display form is for reading and not for storing: the escape is replaced by the
    // calendar's name in brackets, where reformatDateString() has no output.
    QCOMPARE(DateParser::displayStringForDateString("@#DHEBREW@ 1 TSH 5784"), QStringLiteral("1 TSH 5784 (Hebrew)"));

    // Views hear of every change before it returns, and then get the new form.
    int told = 0;
    QString shownWhenTold;
    NotificationCenter::defaultCenter().addObserver(
        this, DateParser::DisplayedDatesDidChangeNotificationName, [&](const Notification &) {
            // Counts the calls and asks for a text within the call. A view would do the same, so
            // dates remembered in the old form have to be dropped before the notification goes
            // out.
            ++told;
            shownWhenTold = DateParser::displayStringForDateString("ABT 24 MAY 1819");
        });
    // A plain write to the preferences, with no DateParser call, must be noticed too.
    defaults.setString(DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "de");
    QCOMPARE(told, 1);
    // Both the word and the month are now German, while the format is still "d MMM y" and so puts
    // no stop after the day.
    QCOMPARE(shownWhenTold, QStringLiteral("um 24 Mai 1819"));
    DateParser::setDefaultStringFromDateFormat("dd.MM.yyyy");
    // One notification for one change; views redraw on each, so a doubled one would cost time in a
    // large list.
    QCOMPARE(told, 2);
    QCOMPARE(shownWhenTold, QStringLiteral("um 24.05.1819"));
    QCOMPARE(DateParser::displayStringForDateString("24 MAY 1819"), QStringLiteral("24.05.1819"));
    // Parse formats decide what a typed text means, and so what it shows.
    DateParser::setParseDateFormats(formats({"M.d.y"}));
    QCOMPARE(told, 3);
    // With "M.d.y" the text means 4 March. It is then written as "dd.MM.yyyy", so the two numbers
    // change places compared with the input.
    QCOMPARE(DateParser::displayStringForDateString("3.4.1850"), QStringLiteral("04.03.1850"));
    NotificationCenter::defaultCenter().removeObserver(this);
    // init() does not reset the output format, so it is removed here to keep it from reaching the
    // next tests.
    defaults.removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
}

void TestDateParser::displayKeepsItsAnswersOverManyDates()
{
    DateParser::setDefaultStringFromDateFormat("d MMM y");
    QCOMPARE(DateParser::displayStringForDateString("24 MAY 1819"), QStringLiteral("24 May 1819"));
    // More distinct dates than a large tree has (168 000): the table of shown dates turns over.
    const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // 500 years with 12 months of 28 days give 168 000 different texts. Stopping at day 28 keeps
    // each one a real date in every month, so no answer is just the raw text.
    for (int year = 1500; year < 2000; ++year)
        for (const char *month : months)
            for (int day = 1; day <= 28; ++day)
                DateParser::displayStringForDateString(QStringLiteral("%1 %2 %3").arg(day).arg(QLatin1String(month)).arg(year));
    // First shown before the loop and met again within it. A remembered answer may be dropped on
    // the way, but the text must come out the same when it is worked out anew.
    QCOMPARE(DateParser::displayStringForDateString("24 MAY 1819"), QStringLiteral("24 May 1819"));
    // One date from early in the loop and one from its last year, so both an old and a recent
    // entry of the table are asked for.
    QCOMPARE(DateParser::displayStringForDateString("3 FEB 1650"), QStringLiteral("3 Feb 1650"));
    QCOMPARE(DateParser::displayStringForDateString("5 MAR 1999"), QStringLiteral("5 Mar 1999"));
    // A new format reaches the dates shown before the turn as well as those after it.
    DateParser::setDefaultStringFromDateFormat("dd.MM.yyyy");
    // Both were shown in the old format a moment ago. A remembered text that outlived the change
    // of format would appear here as "3 Feb 1650".
    QCOMPARE(DateParser::displayStringForDateString("3 FEB 1650"), QStringLiteral("03.02.1650"));
    QCOMPARE(DateParser::displayStringForDateString("5 MAR 1999"), QStringLiteral("05.03.1999"));
    UserDefaults::standardUserDefaults().removeObjectForKey(DateParser::DefaultStringFromDateFormatString);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// is included below, where the class is already known.
ALR_TEST_MAIN(TestDateParser)
#include "tst_dateparser.moc"
