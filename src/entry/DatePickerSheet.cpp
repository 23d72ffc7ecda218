/*
 * Lets the user edit a date text through pages for a full date, a month and year, a year, or a
 * range. The sheet owns a controller that holds the date; the pages write to it and listen to it
 * as delegates, so a change made in one shows in the others. The position of a page in the sheet's
 * list is at once its segment id and the controller's picker style number. The range page opens
 * further pages in a popover for its first or second date. On OK the front page supplies the
 * style, the controller the text, and the delegate hears of it if it changed. Pages have to be
 * torn down while the controller still exists, because they unregister from it.
 */
#include "DatePickerSheet.h"

#include "DatePickerSheetPrefixesAndSuffixesControl.h"
#include "core/dates/DateParser.h"
#include "core/dates/DateParserFormatter.h"
#include "core/reports/LocalizationManager.h"
#include "panes/ExternalViewWidget.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString coreText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreDateParser"));
}


// The integer a year text starts with, 0 when it starts with no digit.
qint64 integerValueOfText(const QString &text)
{
    // Stops after nine digits, so the value is at most 999999999. "1850x" gives 1850, while "-5"
    // gives 0 because the minus sign is not a digit.
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 9 && t[n].isDigit())
        ++n;
    return t.left(n).toLongLong();
}

// The order counts in updatePopupButton, where a word that two languages share is listed under the
// earlier one.
QStringList languageOrder()
{
    return LocalizationManager::allAvailableDateLocalizationsIdentifiersWithLanguageIdentifierToOrderFirst(
        UserDefaults::standardUserDefaults().stringForKey(
            DateParser::DefaultStringFromDateFormatStringLocalizationIdentifier),
        LocalizationManager::defaultDateLocalizationIdentifier(), QStringLiteral("en"));
}

} // namespace

// --- page base ---------------------------------------------------------------------------------

DatePickerSheetBaseContentView::DatePickerSheetBaseContentView(DatePickerSheet *sheet, bool secondary,
                                                               bool retain, bool inPopover)
    : m_sheet(sheet), m_secondary(secondary), m_inPopover(inPopover)
{
    // shared_from_this works only once a shared_ptr owns the sheet. The pages made in the sheet's
    // constructor therefore pass false, while popover pages pass true and keep the sheet alive
    // until their own teardown.
    if (retain && sheet)
        m_retainedSheet = sheet->shared_from_this();
    if (DatePickerController *c = controller())
        c->addDelegate(this);
    resize(DatePickerSheet::ContentWidth, DatePickerSheet::ContentHeight);
}

DatePickerSheetBaseContentView::~DatePickerSheetBaseContentView()
{
    // In a destructor this runs the base version, not an override. A page with its own teardown
    // must therefore have it called before the page is deleted, as the sheet and the range page
    // do.
    teardown();
}

void DatePickerSheetBaseContentView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_prefixAndSuffixControl)
        m_prefixAndSuffixControl->teardown();
    // The controller is reached through m_sheet, so unregistering has to come before that pointer
    // is cleared.
    if (DatePickerController *c = controller())
        c->removeDelegate(this);
    m_sheet = nullptr;
    // Comes last, since this may be the last reference to the sheet and destroy it.
    m_retainedSheet.reset();
}

DatePickerController *DatePickerSheetBaseContentView::controller() const
{
    // Null after teardown, which is why the callers test the result.
    return m_sheet ? m_sheet->datePickerController() : nullptr;
}

// A popover page takes the highlight colour of the page in front of the sheet. Elsewhere the
// invalid colour means that there is no tint of its own.
QColor DatePickerSheetBaseContentView::customTintColor() const
{
    if (!m_inPopover || !m_sheet || !m_sheet->frontContentView())
        return QColor();
    return m_sheet->frontContentView()->palette().color(QPalette::Highlight);
}

DatePickerDateComponents DatePickerSheetBaseContentView::initialDate() const
{
    DatePickerController *c = controller();
    if (!c)
        return {};
    return m_secondary ? c->secondaryDateToSelectInitially() : c->dateToSelectInitially();
}

// The keys decide whose prefixes and suffixes the control edits: those of the second date of a
// range on a secondary page, otherwise those of the main date. The container gets its layout here,
// so it must not have one yet.
void DatePickerSheetBaseContentView::addPrefixAndSuffixControl(QWidget *container)
{
    m_prefixAndSuffixControl = new DatePickerSheetPrefixesAndSuffixesControl(
        container->rect(), controller(),
        m_secondary ? DatePickerController::SelectedPrefixesForSecondaryAlteredDateForRangeKey
                    : DatePickerController::SelectedPrefixesForAlteredDateKey,
        m_secondary ? DatePickerController::SelectedSuffixesForSecondaryAlteredDateForRangeKey
                    : DatePickerController::SelectedSuffixesForAlteredDateKey,
        container);
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_prefixAndSuffixControl);
}

QLabel *DatePickerSheetBaseContentView::makeExplanation(const QString &key)
{
    auto *label = new QLabel(L10n::core(key, QStringLiteral("CoreDateParser")), this);
    label->setWordWrap(true);
    return label;
}

// --- day, month and year -----------------------------------------------------------------------

DatePickerSheetDayMonthYearContentView::DatePickerSheetDayMonthYearContentView(
    DatePickerSheet *sheet, bool secondary, bool retain, bool inPopover)
    : DatePickerSheetBaseContentView(sheet, secondary, retain, inPopover)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    auto *calendarContainer = new QWidget(this);
    calendarContainer->setMinimumSize(260, 220);
    DatePickerController *c = controller();
    m_monthCalendarView = new MonthCalendarView(
        QRect(0, 0, 260, 220), c ? c->calendar() : DateParser::gregorianCalendarWithUTCTimeZone(),
        c ? c->timeZone() : QTimeZone::utc(), inPopover, calendarContainer);
    auto *calendarLayout = new QHBoxLayout(calendarContainer);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addWidget(m_monthCalendarView);
    // A page for the second date shows that date only if there is one; until then it starts on the
    // selection for the first date.
    if (c && (!secondary || c->secondaryAlteredDateForRange()))
        m_monthCalendarView->setSelectedDate(initialDate());
    else if (c)
        m_monthCalendarView->setSelectedDate(c->dateToSelectInitially());
    // Set after the initial selection, so that opening the page does not write a date back to the
    // controller.
    m_monthCalendarView->setDelegate(this);
    layout->addWidget(calendarContainer, 1);
    auto *prefixContainer = new QWidget(this);
    prefixContainer->setFixedHeight(28);
    layout->addWidget(prefixContainer);
    addPrefixAndSuffixControl(prefixContainer);
}

QString DatePickerSheetDayMonthYearContentView::title() const
{
    return coreText("_DatePicker_DayMonthYear_Title");
}

void DatePickerSheetDayMonthYearContentView::teardown()
{
    // The calendar goes first, while the sheet and the controller can still be reached; the base
    // version clears the way to both.
    if (m_monthCalendarView)
        m_monthCalendarView->teardown();
    DatePickerSheetBaseContentView::teardown();
}

QWidget *DatePickerSheetDayMonthYearContentView::viewToMakeFirstResponderWhenBecomingVisibile() const
{
    return m_monthCalendarView->viewToMakeFirstResponderWhenShowing();
}

void DatePickerSheetDayMonthYearContentView::monthCalendarViewDidChangeSelectedDate(
    MonthCalendarView *, const DatePickerDateComponents &)
{
    // Only a choice by the user is committed. Without the test, a change in the controller would
    // select a day here, which would commit it and change the controller again.
    if (!m_isCurrentlyAssigningSelectedDateToMonthCalendarView)
        commitDateToDatePickerController();
}

void DatePickerSheetDayMonthYearContentView::commitDateToDatePickerController()
{
    DatePickerController *c = controller();
    if (!c)
        return;
    if (m_secondary)
        c->setSecondaryAlteredDateForRangeStringFromFullDate(m_monthCalendarView->selectedDate());
    else
        c->setAlteredDateStringFromFullDate(m_monthCalendarView->selectedDate());
}

void DatePickerSheetDayMonthYearContentView::datePickerControllerDidChangeAlteredDate(
    DatePickerController *c, const DatePickerDateComponents &)
{
    // The flag has to enclose the assignment, because the calendar may report the new selection
    // from within setSelectedDate.
    m_isCurrentlyAssigningSelectedDateToMonthCalendarView = true;
    m_monthCalendarView->setSelectedDate(m_secondary ? c->secondaryDateToSelectInitially()
                                                     : c->dateToSelectInitially());
    m_isCurrentlyAssigningSelectedDateToMonthCalendarView = false;
}

// --- month and year; year ----------------------------------------------------------------------

DatePickerSheetMonthYearContentView::DatePickerSheetMonthYearContentView(DatePickerSheet *sheet,
                                                                         bool secondary, bool retain,
                                                                         bool inPopover)
    : DatePickerSheetMonthYearContentView(sheet, secondary, retain, inPopover, true)
{
}

DatePickerSheetMonthYearContentView::DatePickerSheetMonthYearContentView(
    DatePickerSheet *sheet, bool secondary, bool retain, bool inPopover, bool withMonth)
    : DatePickerSheetBaseContentView(sheet, secondary, retain, inPopover), m_withMonth(withMonth)
{
    // Reads m_withMonth, which the initialiser list has set by now. The year page comes here with
    // false and so gets the same controls without the month.
    build();
}

void DatePickerSheetMonthYearContentView::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->addWidget(makeExplanation(m_withMonth ? QStringLiteral("_DatePicker_SelectMonthYearExplanation")
                                                  : QStringLiteral("_DatePicker_SelectYearExplanation")));
    auto *row = new QHBoxLayout;
    // The year page has no month popup, so code shared by both pages must test for it or for
    // m_withMonth.
    if (m_withMonth) {
        m_monthPopup = new QComboBox(this);
        const QStringList months = DateParserFormatter::fullMonthNames();
        // The item data is the month number counted from 1, so months[0] is stored as 1. Reading
        // and selecting go by this data, not by the item's position.
        for (int n = 1; n <= months.size(); ++n)
            m_monthPopup->addItem(coreText("_DatePicker_MonthMenuItem").arg(months[n - 1]).arg(n), n);
        row->addWidget(m_monthPopup, 2);
        connect(m_monthPopup, &QComboBox::activated, this, [this] {
            if (!m_updating)
                commitDateToDatePickerController();
        });
    }
    m_yearField = new QLineEdit(this);
    // Seven characters stay within the nine digits that integerValueOfText reads, so no typed
    // digit is dropped.
    m_yearField->setMaxLength(7);
    row->addWidget(m_yearField, 1);
    m_eraPopup = new QComboBox(this);
    m_eraPopup->addItem(DateParser::eraTitleForCurrentLanguage(0), 0);
    m_eraPopup->addItem(DateParser::eraTitleForCurrentLanguage(1), 1);
    row->addWidget(m_eraPopup);
    layout->addLayout(row);
    layout->addStretch(1);
    auto *prefixContainer = new QWidget(this);
    prefixContainer->setFixedHeight(28);
    layout->addWidget(prefixContainer);
    addPrefixAndSuffixControl(prefixContainer);

    // textEdited, like activated on the popups, is emitted for input by the user and not when the
    // code sets the text.
    connect(m_yearField, &QLineEdit::textEdited, this, [this] {
        if (!m_updating)
            commitDateToDatePickerController();
    });
    connect(m_eraPopup, &QComboBox::activated, this, [this] {
        if (!m_updating)
            commitDateToDatePickerController();
    });
    DatePickerController *c = controller();
    // The second date of a month-year page shows the controller's second date only when there
    // is one; the year page always shows secondaryDateToSelectInitially.
    if (c && m_secondary && m_withMonth && !c->secondaryAlteredDateForRange())
        updateControlsFromControllerWithDate(c->dateToSelectInitially());
    else if (c)
        updateControlsFromControllerWithDate(initialDate());
}

QString DatePickerSheetMonthYearContentView::title() const
{
    return coreText("_DatePicker_MonthYear_Title");
}

QWidget *DatePickerSheetMonthYearContentView::viewToMakeFirstResponderWhenBecomingVisibile() const
{
    return m_yearField;
}

// Brings the controls in line with a date without committing it. A month or era that has no item
// leaves its popup as it was.
void DatePickerSheetMonthYearContentView::updateControlsFromControllerWithDate(
    const DatePickerDateComponents &date)
{
    m_updating = true;
    if (m_monthPopup) {
        const int index = m_monthPopup->findData(date.month);
        if (index >= 0)
            m_monthPopup->setCurrentIndex(index);
    }
    const QString year = QString::number(date.year);
    // The text is replaced only if it stands for another number, so the user's typing is left
    // alone: "0185" stays for the year 185, and an empty field stays empty for the year 0.
    if (m_yearField->text() != year && integerValueOfText(m_yearField->text()) != date.year)
        m_yearField->setText(year);
    const int era = m_eraPopup->findData(date.era);
    if (era >= 0)
        m_eraPopup->setCurrentIndex(era);
    m_updating = false;
}

void DatePickerSheetMonthYearContentView::commitDateToDatePickerController()
{
    DatePickerController *c = controller();
    if (!c)
        return;
    // A field that does not start with a digit counts as year 0 and is passed on as that.
    const qint64 year = integerValueOfText(m_yearField->text());
    const int era = m_eraPopup->currentData().toInt();
    if (m_withMonth) {
        // The popup exists whenever m_withMonth is true, so it needs no test here.
        const int month = m_monthPopup->currentData().toInt();
        if (m_secondary)
            c->setSecondaryAlteredDateForRangeStringFromMonth(month, year, era);
        else
            c->setAlteredDateStringFromMonth(month, year, era);
    } else if (m_secondary) {
        c->setSecondaryAlteredDateForRangeStringFromYear(year, era);
    } else {
        c->setAlteredDateStringFromYear(year, era);
    }
}

void DatePickerSheetMonthYearContentView::datePickerControllerDidChangeAlteredDate(
    DatePickerController *c, const DatePickerDateComponents &)
{
    const std::optional<DatePickerDateComponents> date =
        m_secondary ? c->secondaryAlteredDateForRange() : c->alteredDate();
    // Without a date the controls keep what they show, so a half-finished entry is not wiped.
    if (!date)
        return;
    DatePickerDateComponents shown = *date;
    // A date with no month shows the first one. Month 0 has no item, so the popup would otherwise
    // keep whatever month it had before.
    if (!shown.month)
        shown.month = 1;
    updateControlsFromControllerWithDate(shown);
}

DatePickerSheetYearContentView::DatePickerSheetYearContentView(DatePickerSheet *sheet, bool secondary,
                                                               bool retain, bool inPopover)
    : DatePickerSheetMonthYearContentView(sheet, secondary, retain, inPopover, false)
{
}

QString DatePickerSheetYearContentView::title() const
{
    return coreText("_DatePicker_Year_Title");
}

// --- range -------------------------------------------------------------------------------------

DatePickerSheetRangeContentView::DatePickerSheetRangeContentView(DatePickerSheet *sheet,
                                                                 bool secondary, bool retain,
                                                                 bool inPopover)
    : DatePickerSheetBaseContentView(sheet, secondary, retain, inPopover)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 8);
    layout->addWidget(makeExplanation(QStringLiteral("_DatePicker_SelectDateRangeExplanation")));
    auto *grid = new QGridLayout;
    // Builds a button with a menu of three kinds of date. The flag for first or second date is
    // captured by value, since the menu is used long after this call.
    auto makeKindButton = [this](const char *title, bool second) {
        auto *button = new QToolButton(this);
        button->setText(coreText(title));
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto *menu = new QMenu(button);
        const char *kinds[] = {"_DatePicker_KindDayMonthYear", "_DatePicker_KindMonthYear",
                               "_DatePicker_KindYear"};
        // The tag is the position in kinds and decides the page class in
        // openExternalViewWidgetForContentViewClassTag, so both orders have to stay the same.
        for (int tag = 0; tag < 3; ++tag)
            menu->addAction(coreText(kinds[tag]))->setData(tag);
        connect(menu, &QMenu::triggered, this, [this, button, second](QAction *action) {
            openExternalViewWidgetForContentViewClassTag(action->data().toInt(), button, second);
        });
        button->setMenu(menu);
        return button;
    };
    m_prefixPopup = new QComboBox(this);
    m_separatorPopup = new QComboBox(this);
    m_firstDateLabel = new QLabel(this);
    m_secondDateLabel = new QLabel(this);
    m_firstButton = makeKindButton("_DatePicker_ChooseFirstDate", false);
    m_secondButton = makeKindButton("_DatePicker_ChooseSecondDate", true);
    grid->addWidget(new QLabel(coreText("_DatePicker_RangePrefix"), this), 0, 0);
    grid->addWidget(m_prefixPopup, 0, 1);
    grid->addWidget(m_firstButton, 1, 0);
    grid->addWidget(m_firstDateLabel, 1, 1);
    grid->addWidget(new QLabel(coreText("_DatePicker_RangeSeparator"), this), 2, 0);
    grid->addWidget(m_separatorPopup, 2, 1);
    grid->addWidget(m_secondButton, 3, 0);
    grid->addWidget(m_secondDateLabel, 3, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    updateForChangedDates();
    // The popups must be filled before the controller's current words can be looked up in them.
    updatePopupButton(m_prefixPopup, false);
    updatePopupButton(m_separatorPopup, true);
    updateSelectedPrefixAndSeparatorsInPopups();
    connect(m_prefixPopup, &QComboBox::activated, this, [this](int index) {
        if (DatePickerController *c = controller())
            c->setSelectedRangePrefixComponent(m_prefixPopup->itemData(index).toString());
    });
    connect(m_separatorPopup, &QComboBox::activated, this, [this](int index) {
        if (DatePickerController *c = controller())
            c->setSelectedRangeSeparatorComponent(m_separatorPopup->itemData(index).toString());
    });
}

QString DatePickerSheetRangeContentView::title() const
{
    return coreText("_DatePicker_Range_Title");
}

void DatePickerSheetRangeContentView::teardown()
{
    // The popover is closed and released before the page it shows is torn down and deleted. The
    // page also holds a reference to the sheet, which its teardown lets go.
    if (m_popover) {
        m_popover->close();
        m_popover.reset();
    }
    if (m_popoverPage) {
        m_popoverPage->teardown();
        delete m_popoverPage;
    }
    DatePickerSheetBaseContentView::teardown();
}

void DatePickerSheetRangeContentView::updateForChangedDates()
{
    DatePickerController *c = controller();
    if (!c)
        return;
    const QString none = L10n::core("_Common_NoneSelected", "CoreCommon");
    // Each date is written in the style that the controller proposes for it, so the two labels can
    // differ in form, such as a year beside a full date.
    const QString first = c->alteredDateStringForProposedComponentStyle(c->alteredDateProposedComponentsStyle());
    const QString second = c->secondaryAlteredDateStringForProposedComponentStyle(
        c->secondaryAlteredDateForRangeProposedComponentsStyle());
    m_firstDateLabel->setText(first.isEmpty() ? none : first);
    m_secondDateLabel->setText(second.isEmpty() ? none : second);
}

// Fills the popup with one group per language: a header that cannot be chosen, then the words,
// each carrying itself as data. A separator stands before every group but the first.
void DatePickerSheetRangeContentView::updatePopupButton(QComboBox *popup, bool isSeparators)
{
    popup->clear();
    auto *model = qobject_cast<QStandardItemModel *>(popup->model());
    // Words already shown are skipped, and a language with none left gets no header either. With
    // the lists {a, b} and {b, c}, the second group holds just c.
    QSet<QString> listed;
    bool first = true;
    for (const QString &language : languageOrder()) {
        QStringList words = isSeparators ? DateParser::dateRangeSeperatorsForLanguageIdentifier(language)
                                         : DateParser::dateRangePrefixesForLanguageIdentifier(language);
        words.erase(std::remove_if(words.begin(), words.end(),
                                   [&](const QString &w) { return listed.contains(w); }),
                    words.end());
        if (words.isEmpty())
            continue;
        if (!first)
            popup->insertSeparator(popup->count());
        first = false;
        // Added without data, which is how the lookup tells a language name from a word.
        popup->addItem(LocalizationManager::localizationNameForIdentifier(language));
        // Clearing both flags keeps the header visible but stops the user from choosing it.
        if (model)
            if (QStandardItem *header = model->item(popup->count() - 1))
                header->setFlags(header->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        for (const QString &word : words) {
            popup->addItem(word, word);
            listed.insert(word);
        }
    }
}

int DatePickerSheetRangeContentView::findIndexOfItemWithCaseInsensitiveRepresentedObject(
    const QString &word, QComboBox *popup)
{
    for (int i = 0; i < popup->count(); ++i) {
        const QVariant data = popup->itemData(i);
        // Headers and separators have no data and are passed over. Without the validity test an
        // empty word would match the first header, whose missing data reads as an empty string.
        if (data.isValid() && data.toString().compare(word, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatePickerSheetRangeContentView::updateSelectedPrefixAndSeparatorsInPopups()
{
    DatePickerController *c = controller();
    if (!c)
        return;
    const int prefix = findIndexOfItemWithCaseInsensitiveRepresentedObject(
        c->selectedRangePrefixComponent(), m_prefixPopup);
    // A word that is not in the list leaves the popup's current item as it is.
    if (prefix >= 0)
        m_prefixPopup->setCurrentIndex(prefix);
    const int separator = findIndexOfItemWithCaseInsensitiveRepresentedObject(
        c->selectedRangeSeparatorComponent(), m_separatorPopup);
    if (separator >= 0)
        m_separatorPopup->setCurrentIndex(separator);
}

// Replaces any open popover with a page for the tag: 0 full date, 1 month and year, 2 year.
// Another tag, or a call after teardown, gives null and changes nothing.
DatePickerSheetBaseContentView *DatePickerSheetRangeContentView::openExternalViewWidgetForContentViewClassTag(
    int tag, QWidget *view, bool secondary)
{
    if (!m_sheet || tag < 0 || tag > 2)
        return nullptr;
    if (m_popover) {
        m_popover->close();
        m_popover.reset();
    }
    // The old page would otherwise stay registered with the controller and go on holding the
    // sheet.
    if (m_popoverPage) {
        m_popoverPage->teardown();
        delete m_popoverPage;
    }
    DatePickerSheetBaseContentView *page = nullptr;
    // The two true arguments make the page hold the sheet and mark it as shown in a popover.
    if (tag == 0)
        page = new DatePickerSheetDayMonthYearContentView(m_sheet, secondary, true, true);
    else if (tag == 1)
        page = new DatePickerSheetMonthYearContentView(m_sheet, secondary, true, true);
    else
        page = new DatePickerSheetYearContentView(m_sheet, secondary, true, true);
    m_popoverPage = page;
    // expandedTo takes the larger value in each direction: a hint of 300 by 120 for a year page
    // becomes 300 by 150.
    page->resize(page->sizeHint().expandedTo(QSize(280, tag == 0 ? 280 : 150)));
    m_popover = std::make_shared<ExternalViewWidget>(page, nullptr, 0);
    m_popover->showAttachedToView(view, page->size(), ExternalViewWidget::Edge::Bottom);
    // Choosing a kind of date sets that date at once.
    page->commitDateToDatePickerController();
    return page;
}

void DatePickerSheetRangeContentView::datePickerControllerDidChangeAlteredDate(
    DatePickerController *, const DatePickerDateComponents &)
{
    // Changes made in the popover page come back this way, since both pages are delegates of the
    // same controller.
    updateForChangedDates();
}

void DatePickerSheetRangeContentView::datePickerControllerDidChangeDatePrefixSuffixOrRangeSettings(
    DatePickerController *)
{
    updateForChangedDates();
}

// --- sheet -------------------------------------------------------------------------------------

DatePickerSheet::DatePickerSheet(const QString &dateString, DatePickerSheetDelegate *delegate)
    : m_controller(std::make_unique<DatePickerController>(
          dateString, DateParser::gregorianCalendarWithUTCTimeZone(), QTimeZone::utc())),
      m_delegate(delegate)
{
    // The controller is made in the initialiser list, because the constructor of each page below
    // registers with it through the sheet.
    m_controller->addDelegate(this);
    // The order is fixed: positions 0, 1 and 2, with the range at 3, are matched against
    // proposedInitialPickerStyle.
    m_contentViews.push_back(new DatePickerSheetDayMonthYearContentView(this, false, false, false));
    m_contentViews.push_back(new DatePickerSheetMonthYearContentView(this, false, false, false));
    m_contentViews.push_back(new DatePickerSheetYearContentView(this, false, false, false));
    // A text that is a range always gets the range page.
    const bool hideRange = m_controller->proposedInitialPickerStyle() != 3 && m_delegate
                           && m_delegate->datePickerSheetShouldHideRangeSelectionIfAppropriate(this);
    // With no delegate to ask, the range page is added too. It stands last, so leaving it out does
    // not shift the other positions.
    if (!hideRange)
        m_contentViews.push_back(new DatePickerSheetRangeContentView(this, false, false, false));
}

DatePickerSheet::~DatePickerSheet()
{
    teardown();
}

void DatePickerSheet::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that a call arriving during the steps below returns at once.
    m_tornDown = true;
    m_delegate = nullptr;
    // Cleared before the pages are deleted, so that it never points to a deleted one.
    m_frontContentView = nullptr;
    for (const QPointer<DatePickerSheetBaseContentView> &page : m_contentViews) {
        // The page in front is a child of the content container and may already have been
        // destroyed with it; the QPointer is null in that case.
        if (!page)
            continue;
        page->teardown();
        delete page.data();
    }
    m_contentViews.clear();
    // After sheetWillClose this is the second call, so the controller's teardown has to bear being
    // repeated. The object itself goes last, once pages and base class are done.
    if (m_controller)
        m_controller->teardown();
    BaseSheet::teardown();
    m_controller.reset();
}

QString DatePickerSheet::titleForHeader() const
{
    return coreText("_DatePicker_Title");
}

bool DatePickerSheet::loadNibNamed(const QString &name)
{
    // Checked before anything is built, so a refused name leaves nothing behind.
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 8, 0, 0);
    m_segmentedContainer = new QWidget(content);
    m_segmentedContainer->setFixedHeight(30);
    m_segmentedControl = new QWidget(m_segmentedContainer);
    auto *segmentsLayout = new QHBoxLayout(m_segmentedControl);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(0);
    m_segments = new QButtonGroup(m_segmentedControl);
    m_segments->setExclusive(true);
    connect(m_segments, &QButtonGroup::idClicked, this,
            [this](int id) { contentViewsSegmentedControlDidChange(id); });
    layout->addWidget(m_segmentedContainer);
    // Must come before the sizes below, since contentWidth uses the fitting width that is measured
    // here.
    buildSegments();
    m_contentContainer = new QWidget(content);
    m_contentContainer->setFixedSize(contentWidth(), ContentHeight);
    layout->addWidget(m_contentContainer);
    content->resize(contentWidth(), ContentHeight + 46);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *bottomLayout = new QHBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(12, 6, 12, 6);
    bottomLayout->addStretch();
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bottomBar);
    m_okButton = new QPushButton(L10n::core("_Common_OKButton", "CoreCommon"), bottomBar);
    m_okButton->setDefault(true);
    bottomLayout->addWidget(m_cancelButton);
    bottomLayout->addWidget(m_okButton);
    setBottomBarContentView(bottomBar);
    connect(m_okButton, &QPushButton::clicked, this, [this] { commit(); });
    // Closes without setting a session result or telling the delegate, so the edits are dropped.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    return true;
}

// Leaves out destroyed pages. The positions match segment ids and style numbers as long as every
// page is still there.
std::vector<DatePickerSheetBaseContentView *> DatePickerSheet::contentViews() const
{
    std::vector<DatePickerSheetBaseContentView *> pages;
    for (const QPointer<DatePickerSheetBaseContentView> &page : m_contentViews)
        if (page)
            pages.push_back(page);
    return pages;
}

void DatePickerSheet::buildSegments()
{
    // Runs on loading and again before the sheet appears, so the old buttons have to go first or
    // each page would get two.
    for (QAbstractButton *button : m_segments->buttons()) {
        m_segments->removeButton(button);
        delete button;
    }
    auto *segmentsLayout = static_cast<QHBoxLayout *>(m_segmentedControl->layout());
    const std::vector<DatePickerSheetBaseContentView *> pages = contentViews();
    for (int i = 0; i < int(pages.size()); ++i) {
        auto *button = new QToolButton(m_segmentedControl);
        button->setText(pages[size_t(i)]->title());
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The page in front shows in the selection colour, in either appearance.
        connect(button, &QToolButton::toggled, button, [button](bool checked) {
            // Starts from the parent's palette each time, so a button that is no longer checked
            // returns to the normal colours.
            QPalette palette = button->parentWidget()->palette();
            if (checked) {
                palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
                palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
            }
            button->setPalette(palette);
        });
        // The id is the page's position, which idClicked later hands to
        // contentViewsSegmentedControlDidChange.
        m_segments->addButton(button, i);
        segmentsLayout->addWidget(button);
    }
    m_segmentedFittingWidth = m_segmentedControl->sizeHint().width();
}

int DatePickerSheet::contentWidth() const
{
    // Example: four pages with a fitting width of 300 need 300 + 128 + 24 = 452, which counts only
    // if it exceeds ContentWidth.
    return std::max(ContentWidth, m_segmentedFittingWidth + 32 * int(m_contentViews.size()) + 24);
}

void DatePickerSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    buildSegments();
    // The segments get some air: 32 points each beyond their fitting width.
    const QSize size(m_segmentedFittingWidth + 32 * int(m_contentViews.size()),
                     m_segmentedControl->sizeHint().height());
    // Falls back to the computed width if the container has none yet.
    const int containerWidth = m_segmentedContainer->width() > 0 ? m_segmentedContainer->width()
                                                                  : contentWidth();
    // Centres the segments by hand, as the container has no layout. A control 428 wide in a
    // container of 500 starts at 36; the 30 is the container's fixed height.
    m_segmentedControl->setGeometry(int(std::lround((containerWidth - size.width()) / 2.0)),
                                    int(std::lround((30 - size.height()) / 2.0)), size.width(),
                                    size.height());
    // Needs the new buttons, because bringing a page to the front also checks its segment.
    selectSuitableContentViewForOriginalDate();
}

void DatePickerSheet::selectSuitableContentViewForOriginalDate()
{
    // Without a controller the style is -1, which like any number without a page leaves the sheet
    // with no page in front.
    const int style = m_controller ? m_controller->proposedInitialPickerStyle() : -1;
    const std::vector<DatePickerSheetBaseContentView *> pages = contentViews();
    if (style >= 0 && style < int(pages.size()))
        setFrontContentView(pages[size_t(style)]);
    else
        setFrontContentView(nullptr);
}

// Swaps the page in the container. The current page is left untouched, and null just removes it.
void DatePickerSheet::setFrontContentView(DatePickerSheetBaseContentView *view)
{
    if (view == m_frontContentView && view)
        return;
    if (m_frontContentView) {
        m_frontContentView->hide();
        // Without a parent the page survives the destruction of the container, and the sheet's
        // teardown deletes it.
        m_frontContentView->setParent(nullptr);
    }
    m_frontContentView = view;
    if (!view || !m_contentContainer)
        return;
    view->setParent(m_contentContainer);
    view->setGeometry(m_contentContainer->rect());
    view->show();
    const std::vector<DatePickerSheetBaseContentView *> pages = contentViews();
    const auto it = std::find(pages.begin(), pages.end(), view);
    // Covers changes that did not come from a click. setChecked does not emit idClicked, so this
    // does not lead back here.
    if (it != pages.end())
        if (QAbstractButton *button = m_segments->button(int(it - pages.begin())))
            button->setChecked(true);
    if (QWidget *first = view->viewToMakeFirstResponderWhenBecomingVisibile())
        first->setFocus(Qt::OtherFocusReason);
}

void DatePickerSheet::contentViewsSegmentedControlDidChange(int tag)
{
    const std::vector<DatePickerSheetBaseContentView *> pages = contentViews();
    if (tag >= 0 && tag < int(pages.size()))
        setFrontContentView(pages[size_t(tag)]);
}

void DatePickerSheet::commit()
{
    if (m_controller) {
        // With no page in front, style 0 is used, the one for a full date.
        const int style = m_frontContentView ? m_frontContentView->proposedDateComponentsStyleToCommit() : 0;
        const QString text = m_controller->alteredDateStringForProposedComponentStyle(style);
        // Text that was not altered is not reported, yet the sheet still closes with result 1.
        if (text != m_controller->originalDateString() && m_delegate)
            m_delegate->datePickerSheetDidCommitDateString(this, text);
    }
    // Set before closing, so that whatever closing sets off already finds the result.
    setModalSessionResult(1);
    close(m_okButton);
}

void DatePickerSheet::sheetWillClose()
{
    BaseSheet::sheetWillClose();
    // Ends the controller's work but keeps the object, since the pages still reach it to
    // unregister when teardown follows.
    if (m_controller)
        m_controller->teardown();
}
