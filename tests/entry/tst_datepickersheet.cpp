/*
 * Checks the date picker sheet, its prefix and suffix control and its month calendar. Most tests
 * open a sheet with a date text on a shown window, drive its pages or its controller as a user
 * would, commit, and compare what the recording delegate received. The pages sit at fixed places:
 * 0 is the day page, 1 month and year, 2 year, 3 range. The controller holds the altered dates
 * that the pages edit, and commit turns them back into text. The menu and calendar tests build
 * their widgets directly, without a sheet. Sheets, controls and views are torn down before the
 * objects they point to go away.
 */
#include "support/TestSupport.h"

#include "core/dates/DateParser.h"
#include "entry/DatePickerSheet.h"
#include "entry/DatePickerSheetPrefixesAndSuffixesControl.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Stands in for the field that owns the sheet. Commits are kept as a list, so a test can tell no
// commit at all from one commit with the right text.
struct SheetRecorder : DatePickerSheetDelegate
{
    QStringList commits;
    // The answer to the sheet's question about leaving out the range page. A test sets it before
    // opening the sheet, since the number of pages is compared right after opening.
    bool hideRange = false;
    void datePickerSheetDidCommitDateString(DatePickerSheet *, const QString &s) override
    {
        commits << s;
    }
    bool datePickerSheetShouldHideRangeSelectionIfAppropriate(DatePickerSheet *) override
    {
        return hideRange;
    }
};

// Flattens a menu into strings that can be compared in one go: a separator becomes "-", and a
// checked action gets a leading "*". A menu with None ticked, a separator, a header and one word
// gives {"*None", "-", "English", "?"}. Headers are actions too, so they appear among the words.
QStringList menuTexts(QToolButton *button)
{
    QStringList texts;
    for (QAction *a : button->menu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-")
                                   : (a->isChecked() ? QStringLiteral("*") : QString()) + a->text());
    return texts;
}

} // namespace

class TestDatePickerSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void proposedPageAndUnchangedOk();
    void rangePageWhenHiddenButRange();
    void segmentedControlWidening();
    void yearFieldUpdatesAtEveryKeystroke();
    void yearWithoutDigitsKeepsDate();
    void dayPageCommitsCalendarChoice();
    void secondDateKindCommitsAtOnce();
    void prefixesMenus();
    void prefixesToggle();
    void calendarHandlesBcYears();
    void screenshots();

private:
    std::shared_ptr<DatePickerSheet> open(const QString &text);
    QWidget *m_window = nullptr;
    // Sheets get the address of this member. The reset in init() assigns to it in place, so that
    // address stays the same for the whole run.
    SheetRecorder m_recorder;
};

void TestDatePickerSheet::initTestCase()
{
    DateParser::initDateParser();
    // With this format "12.3.1890" is read as day 12, month 3, which the day page test relies on.
    DateParser::setParseDateFormats({QVariantMap{{DateParser::FormatStringKey, "d.M.y"}}});
}

void TestDatePickerSheet::init()
{
    // Set again before each test because prefixesMenus() switches the language to "de", and the
    // texts expected elsewhere, such as "20 March 1890", are English.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "en");
    m_recorder = SheetRecorder();
    m_window = new QWidget;
    m_window->resize(500, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDatePickerSheet::cleanup()
{
    delete m_window;
}

// The sheet is handed back open, with m_recorder as its delegate and m_window as its parent
// window. The caller has to call teardown() on it before cleanup() deletes the window.
std::shared_ptr<DatePickerSheet> TestDatePickerSheet::open(const QString &text)
{
    auto sheet = std::make_shared<DatePickerSheet>(text, &m_recorder);
    sheet->openAsSheetModalForWindow(m_window);
    return sheet;
}

// Covers which page comes to the front for a given text, and that OK without an edit closes the
// sheet but reports nothing. No text leads to the first page, while "44 BC" holds just a year and
// leads to page 2, whose segment button must be checked as well.
void TestDatePickerSheet::proposedPageAndUnchangedOk()
{
    auto sheet = open(QString());
    QCOMPARE(sheet->contentViews().size(), size_t(4));
    QCOMPARE(sheet->frontContentView(), sheet->contentViews()[0]);
    sheet->commit();
    QVERIFY(m_recorder.commits.isEmpty());
    QVERIFY(!sheet->isOpen());

    auto year = open("44 BC");
    QCOMPARE(year->frontContentView(), year->contentViews()[2]);
    QVERIFY(year->segments()->button(2)->isChecked());
    year->commit();
    QVERIFY(m_recorder.commits.isEmpty());
    year->teardown();
    sheet->teardown();
}

// The wish to hide the range page gives way to the text: "1850" opens with three pages, but "bet.
// 1850 and 1860" keeps the fourth and starts on it, since the range could not be shown otherwise.
void TestDatePickerSheet::rangePageWhenHiddenButRange()
{
    m_recorder.hideRange = true;
    auto plain = open("1850");
    QCOMPARE(plain->contentViews().size(), size_t(3));
    plain->close();
    auto range = open("bet. 1850 and 1860");
    QCOMPARE(range->contentViews().size(), size_t(4));
    QCOMPARE(range->frontContentView(), range->contentViews()[3]);
    // contentViews() hands out base class pointers. The cast is unchecked, so it holds just as
    // long as index 3 is the range page.
    auto *page = static_cast<DatePickerSheetRangeContentView *>(range->contentViews()[3]);
    QCOMPARE(page->firstDateLabel()->text(), QStringLiteral("1850"));
    QCOMPARE(page->secondDateLabel()->text(), QStringLiteral("1860"));
    QCOMPARE(page->dateRangePrefixPopupButton()->currentData().toString(), QStringLiteral("bet."));
    QCOMPARE(page->dateRangeSeparatorPopupButton()->currentData().toString(), QStringLiteral("and"));
    range->close();
    plain->teardown();
    range->teardown();
}

// hideRange is false here, so the sheet has four pages, and the control must be 4 * 32 = 128
// pixels wider than its fitting width.
void TestDatePickerSheet::segmentedControlWidening()
{
    auto sheet = open("1850");
    QCOMPARE(sheet->contentViewsSegmentedControl()->width(),
             sheet->segmentedControlFittingWidth() + 4 * 32);
    sheet->close();
    sheet->teardown();
}

// The controller must follow the field while typing, not just when editing ends. Month and year
// are separate parts of the altered date, so March survives the change of year and the commit
// reads "March 1901".
void TestDatePickerSheet::yearFieldUpdatesAtEveryKeystroke()
{
    auto sheet = open("March 1850");
    auto *page = static_cast<DatePickerSheetMonthYearContentView *>(sheet->frontContentView());
    QCOMPARE(page, sheet->contentViews()[1]);
    QCOMPARE(page->yearTextField()->text(), QStringLiteral("1850"));
    QCOMPARE(page->monthPopupButton()->currentData().toInt(), 3);
    // Selecting the old year lets the first key replace it. The field then runs through 1, 19, 190
    // and 1901, and the year is compared after the first, second and last key.
    page->yearTextField()->selectAll();
    QTest::keyClick(page->yearTextField(), Qt::Key_1);
    QCOMPARE(sheet->datePickerController()->alteredDate()->year, qint64(1));
    QTest::keyClick(page->yearTextField(), Qt::Key_9);
    QCOMPARE(sheet->datePickerController()->alteredDate()->year, qint64(19));
    QTest::keyClicks(page->yearTextField(), "01");
    QCOMPARE(sheet->datePickerController()->alteredDate()->year, qint64(1901));
    sheet->commit();
    QCOMPARE(m_recorder.commits, QStringList{"March 1901"});
    sheet->teardown();
}

// A letter, an empty field and a lone 0 give no usable year, so the controller keeps the last good
// one, 1850, instead of taking over year 0.
void TestDatePickerSheet::yearWithoutDigitsKeepsDate()
{
    auto sheet = open("1850");
    auto *page = static_cast<DatePickerSheetMonthYearContentView *>(sheet->contentViews()[2]);
    page->yearTextField()->selectAll();
    QTest::keyClicks(page->yearTextField(), "x");
    QTest::keyClick(page->yearTextField(), Qt::Key_Backspace);
    QTest::keyClicks(page->yearTextField(), "0");
    QCOMPARE(sheet->datePickerController()->alteredDate()->year, qint64(1850));
    sheet->close();
    sheet->teardown();
}

void TestDatePickerSheet::dayPageCommitsCalendarChoice()
{
    auto sheet = open("12.3.1890");
    auto *page = static_cast<DatePickerSheetDayMonthYearContentView *>(sheet->frontContentView());
    // The components are era, year, month and day, where era 1 is AD and era 0 is BC.
    QCOMPARE(page->monthCalendarView()->selectedDate(), (DatePickerDateComponents{1, 1890, 3, 12}));
    // Picks a day within the month on show, so March 1890 stays and just the day goes from 12 to
    // 20. The commit then spells the month out, although the text came in as "12.3.1890".
    page->monthCalendarView()->selectDayOfShownMonth(20);
    QCOMPARE(*sheet->datePickerController()->alteredDate(), (DatePickerDateComponents{1, 1890, 3, 20}));
    sheet->commit();
    QCOMPARE(m_recorder.commits, QStringList{"20 March 1890"});
    sheet->teardown();
}

// Choosing a kind for the second date changes the controller at once, before OK. Kind 1 is month
// and year, so the bare year 1860 gains month 1 and shows as "January 1860"; day 0 means that no
// day is set.
void TestDatePickerSheet::secondDateKindCommitsAtOnce()
{
    auto sheet = open("bet. 1850 and 1860");
    auto *range = static_cast<DatePickerSheetRangeContentView *>(sheet->frontContentView());
    DatePickerSheetBaseContentView *popover =
        range->openExternalViewWidgetForContentViewClassTag(1, range->secondDateButton(), true);
    QVERIFY(popover);
    QVERIFY(popover->retainsDatePickerSheet());
    QCOMPARE(*sheet->datePickerController()->secondaryAlteredDateForRange(),
             (DatePickerDateComponents{1, 1860, 1, 0}));
    QCOMPARE(range->secondDateLabel()->text(), QStringLiteral("January 1860"));
    // The popover page follows changes of the controller.
    sheet->datePickerController()->setSecondaryAlteredDateForRangeStringFromMonth(5, 1870, 1);
    auto *monthYear = static_cast<DatePickerSheetMonthYearContentView *>(popover);
    QCOMPARE(monthYear->yearTextField()->text(), QStringLiteral("1870"));
    QCOMPARE(monthYear->monthPopupButton()->currentData().toInt(), 5);
    // The search ignores case, so "TO" finds the entry that is later committed as "to".
    range->dateRangeSeparatorPopupButton()->setCurrentIndex(
        DatePickerSheetRangeContentView::findIndexOfItemWithCaseInsensitiveRepresentedObject(
            "TO", range->dateRangeSeparatorPopupButton()));
    // QComboBox sends activated() for a choice made by the user, not for setCurrentIndex(), so the
    // test sends it itself to pass the new separator on.
    emit range->dateRangeSeparatorPopupButton()->activated(
        range->dateRangeSeparatorPopupButton()->currentIndex());
    sheet->commit();
    QCOMPARE(m_recorder.commits, QStringList{"bet. 1850 to May 1870"});
    sheet->teardown();
}

void TestDatePickerSheet::prefixesMenus()
{
    DatePickerController controller(QString(), DateParser::gregorianCalendarWithUTCTimeZone(),
                                    QTimeZone::utc());
    DatePickerSheetPrefixesAndSuffixesControl control(
        QRect(0, 0, 300, 28), &controller, DatePickerController::SelectedPrefixesForAlteredDateKey,
        DatePickerController::SelectedSuffixesForAlteredDateKey);
    QCOMPARE(control.prefixesPullDownButton()->text(), QStringLiteral("Prefixes (0)"));
    QStringList suffixes = menuTexts(control.suffixesPullDownButton());
    // "?" is a suffix of every language: listed once, and the other languages get no header.
    QCOMPARE(suffixes, (QStringList{"*None", "-", "English", "?"}));
    const QStringList prefixes = menuTexts(control.prefixesPullDownButton());
    // A word shared by several languages is listed once, under the first language that has it.
    // With English first, "ca." therefore comes before the "Deutsch" header.
    QCOMPARE(prefixes.count("ca."), 1);
    QVERIFY(prefixes.indexOf("ca.") < prefixes.indexOf("Deutsch"));
    QVERIFY(prefixes.contains("Français"));

    // The date language comes first.
    UserDefaults::standardUserDefaults().setString(
        DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier, "de");
    // The menus are rebuilt by this call after the language setting has changed. The shared "?"
    // then moves under "Deutsch", and "English" is left without a header.
    control.updatePulldownMenus();
    QCOMPARE(menuTexts(control.suffixesPullDownButton()), (QStringList{"*None", "-", "Deutsch", "?"}));
    control.teardown();
}

// Words are matched without regard to case, but the controller keeps the spelling of the text:
// "ABT" stays "ABT" in the array while the menu ticks its own "abt". Toggling "abt" must therefore
// remove "ABT" rather than add a second word.
void TestDatePickerSheet::prefixesToggle()
{
    DatePickerController controller(QStringLiteral("ABT 1850"),
                                    DateParser::gregorianCalendarWithUTCTimeZone(), QTimeZone::utc());
    const QString key = DatePickerController::SelectedPrefixesForAlteredDateKey;
    DatePickerSheetPrefixesAndSuffixesControl control(QRect(0, 0, 300, 28), &controller, key,
                                                      DatePickerController::SelectedSuffixesForAlteredDateKey);
    // "ABT" from the text marks the listed "abt".
    QCOMPARE(controller.stringArrayForKey(key), QStringList{"ABT"});
    QVERIFY(menuTexts(control.prefixesPullDownButton()).contains("*abt"));
    QVERIFY(!menuTexts(control.prefixesPullDownButton()).contains("*None"));
    control.toggleWord("abt", false);
    QVERIFY(controller.stringArrayForKey(key).isEmpty());
    control.toggleWord("before", false);
    // Words set directly on the controller count even if they come from outside the menu, so
    // "before" and "someday" give "Prefixes (2)".
    controller.setStringArrayForKey(key, {"before", "someday"});
    control.updatePulldownMenus();
    QCOMPARE(control.prefixesPullDownButton()->text(), QStringLiteral("Prefixes (2)"));
    // An empty word stands for the None entry and clears the whole list. The button text falls
    // back to 0 without a further call to updatePulldownMenus().
    control.toggleWord(QString(), false);
    QVERIFY(controller.stringArrayForKey(key).isEmpty());
    QCOMPARE(control.prefixesPullDownButton()->text(), QStringLiteral("Prefixes (0)"));
    control.teardown();
}

// The static helpers take astronomical years, where 1 BC is 0 and 44 BC is -43, while selected
// dates carry an era and a year counted from 1. Year 0 is a leap year with 29 days in February;
// -43 is not divisible by 4 and has 28. Weekdays count from Monday as 1, so Friday 15 March 2024
// gives 5.
void TestDatePickerSheet::calendarHandlesBcYears()
{
    MonthCalendarView view(QRect(0, 0, 260, 220), DateParser::gregorianCalendarWithUTCTimeZone(),
                           QTimeZone::utc(), false);
    // 1 January AD 1 (proleptic Gregorian) was a Monday; 1 BC is a leap year.
    QCOMPARE(MonthCalendarView::dayOfWeek(1, 1, 1), 1);
    QCOMPARE(MonthCalendarView::dayOfWeek(2024, 3, 15), 5);
    QCOMPARE(MonthCalendarView::daysInMonth(0, 2), 29);
    QCOMPARE(MonthCalendarView::daysInMonth(-43, 2), 28);
    view.setSelectedDate({0, 1, 12, 31});
    QCOMPARE(view.shownAstronomicalYear(), qint64(0));
    struct D : MonthCalendarViewDelegate
    {
        QList<DatePickerDateComponents> dates;
        void monthCalendarViewDidChangeSelectedDate(MonthCalendarView *,
                                                    const DatePickerDateComponents &d) override
        {
            dates << d;
        }
    } delegate;
    view.setDelegate(&delegate);
    // One day on from 31 December 1 BC is 1 January AD 1: there is no year 0.
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(delegate.dates.last(), (DatePickerDateComponents{1, 1, 1, 1}));
    QTest::keyClick(&view, Qt::Key_Left);
    QCOMPARE(delegate.dates.last(), (DatePickerDateComponents{0, 1, 12, 31}));
    // March has 31 days, so day 31 has a cell, and day 32 must give an empty rectangle.
    view.setSelectedDate({0, 44, 3, 15});
    QVERIFY(!view.rectForDay(31).isEmpty());
    QVERIFY(view.rectForDay(32).isEmpty());
    view.teardown();
}

void TestDatePickerSheet::screenshots()
{
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        // Comes after the new appearance is applied and before the sheets are opened, so that they
        // are built with the colours of the current pass.
        CommonColorsHelper::userInterfaceAppearanceChanged();
        const QString suffix = dark ? "-dark" : "-light";
        auto sheet = open("abt 12.3.1890");
        const char *names[] = {"day", "month", "year", "range"};
        for (int i = 0; i < 4; ++i) {
            // The order of names has to match the order of the pages, because i picks both the
            // segment and the file name, as in "date-picker-day-light".
            sheet->contentViewsSegmentedControlDidChange(i);
            QVERIFY(!TestSupport::grabToPng(sheet->sheet(),
                                            QStringLiteral("date-picker-%1%2").arg(names[i], suffix))
                         .isEmpty());
        }
        sheet->close();
        sheet->teardown();
        auto range = open("bet. 44 BC and AD 20");
        QVERIFY(!TestSupport::grabToPng(range->sheet(), "date-picker-range-bc" + suffix).isEmpty());
        range->close();
        range->teardown();
    }
    appearance.teardown();
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ALR_TEST_MAIN(TestDatePickerSheet)
#include "tst_datepickersheet.moc"
