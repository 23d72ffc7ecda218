/*
 * Draws one Gregorian month as a grid of days and lets the user pick a day by mouse or keyboard.
 * Two states are kept apart: the shown month, whose year is astronomical (0 is 1 BC), and
 * m_selected, which holds an era and a positive year. Browsing by buttons, header fields or page
 * keys goes through showMonth and leaves the selection alone. Clicks and arrow keys end in
 * selectDayOfShownMonth, which builds the date from the shown month and tells the delegate.
 * Painting and hit testing share rectForDay, so they agree on where a day lies.
 */
#include "corewidgets/MonthCalendarView.h"

#include "core/dates/CalendarConversion.h"
#include "core/dates/DateParser.h"
#include "core/dates/DateParserFormatter.h"
#include "platform/CommonColorsHelper.h"

#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int HeaderHeight = 30;
constexpr int WeekdayHeight = 18;
// Largest year number in either era, so shown astronomical years run from -99998 (99999 BC) to
// 99999.
constexpr qint64 MaxYear = 99999;


} // namespace

MonthCalendarView::MonthCalendarView(const QRect &frame, const QCalendar &calendar,
                                     const QTimeZone &timeZone, bool alwaysDisplayShadowForDayViews,
                                     QWidget *parent)
    : QWidget(parent), m_calendar(calendar), m_timeZone(timeZone),
      m_shadows(alwaysDisplayShadowForDayViews)
{
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    m_previousButton = new QToolButton(this);
    m_previousButton->setText(QStringLiteral("‹"));
    m_previousButton->setAutoRaise(true);
    m_nextButton = new QToolButton(this);
    m_nextButton->setText(QStringLiteral("›"));
    m_nextButton->setAutoRaise(true);
    m_monthPopup = new QComboBox(this);
    const QStringList months = DateParserFormatter::fullMonthNames();
    for (int m = 0; m < months.size(); ++m)
        m_monthPopup->addItem(months[m], m + 1);
    m_yearField = new QSpinBox(this);
    m_yearField->setRange(1, int(MaxYear));
    // Without this, typing 1850 would report 1, 18 and 185 on the way and make the calendar jump
    // through those years.
    m_yearField->setKeyboardTracking(false);
    m_eraPopup = new QComboBox(this);
    m_eraPopup->addItem(DateParser::eraTitleForCurrentLanguage(0), 0);
    m_eraPopup->addItem(DateParser::eraTitleForCurrentLanguage(1), 1);

    // January steps back to December of the year before. Plain subtraction also crosses the era,
    // since astronomical year 0 follows directly below 1.
    connect(m_previousButton, &QToolButton::clicked, this, [this] {
        showMonth(m_shownMonth == 1 ? m_shownYear - 1 : m_shownYear,
                  m_shownMonth == 1 ? 12 : m_shownMonth - 1);
    });
    connect(m_nextButton, &QToolButton::clicked, this, [this] {
        showMonth(m_shownMonth == 12 ? m_shownYear + 1 : m_shownYear,
                  m_shownMonth == 12 ? 1 : m_shownMonth + 1);
    });
    // Shared by the three header fields. Era and year are joined into an astronomical year: 5 BC
    // becomes 1 - 5 = -4. The guard ignores changes that updateHeader makes itself.
    auto headerChanged = [this] {
        if (m_updatingHeader)
            return;
        const qint64 year = m_yearField->value();
        const bool bc = m_eraPopup->currentData().toInt() == 0;
        showMonth(bc ? 1 - year : year, m_monthPopup->currentData().toInt());
    };
    connect(m_monthPopup, &QComboBox::activated, this, headerChanged);
    connect(m_eraPopup, &QComboBox::activated, this, headerChanged);
    connect(m_yearField, &QSpinBox::valueChanged, this, headerChanged);

    // Today is taken in the view's time zone, which may be a different day from the system's. Era
    // 1 marks a year after Christ, 0 one before.
    const QDate today = QDateTime::currentDateTime().toTimeZone(m_timeZone).date();
    m_selected = {1, today.year(), today.month(), today.day()};
    m_shownYear = today.year();
    m_shownMonth = today.month();
    updateHeader();
}

MonthCalendarView::~MonthCalendarView()
{
    teardown();
}

// Cuts the link to the delegate, so later selections are no longer reported. It can be called
// before destruction; the destructor's second call changes nothing.
void MonthCalendarView::teardown()
{
    m_tornDown = true;
    m_delegate = nullptr;
}

int MonthCalendarView::daysInMonth(qint64 astronomicalYear, int month)
{
    return CalendarConversion::gregorianMonthLength(astronomicalYear, month, false);
}

// Returns 1 for Monday to 7 for Sunday, as Qt numbers weekdays. The second modulo handles negative
// day numbers: -1 % 7 is -1, which becomes 6 and then 7, a Sunday.
int MonthCalendarView::dayOfWeek(qint64 astronomicalYear, int month, int day)
{
    const qint64 jdn = CalendarConversion::gregorianToJulianDay(astronomicalYear, month, day);
    // The Julian Day Number 0 was a Monday.
    return int(((jdn % 7) + 7) % 7) + 1;
}

// Selects a date from outside without telling the delegate. A year of 0 or less is ignored,
// because the era carries the sign.
void MonthCalendarView::setSelectedDate(const DatePickerDateComponents &date)
{
    if (date.year <= 0)
        return;
    DatePickerDateComponents d = date;
    // The month is clamped first because the day's limit depends on it: 31 February 2023 becomes
    // 28 February.
    d.month = std::clamp(d.month, 1, 12);
    d.day = std::clamp(d.day, 1, daysInMonth(d.astronomicalYear(), d.month));
    m_selected = d;
    showMonth(d.astronomicalYear(), d.month);
    update();
}

QWidget *MonthCalendarView::viewToMakeFirstResponderWhenShowing() const
{
    // The calendar itself takes the focus, not a header field, so that arrow keys reach
    // keyPressEvent.
    return const_cast<MonthCalendarView *>(this);
}

// Changes only what is displayed; neither m_selected nor the delegate is touched.
void MonthCalendarView::showMonth(qint64 astronomicalYear, int month)
{
    // There is no year 0 to show past: 1 BC is astronomical 0, and MaxYear bounds both eras.
    astronomicalYear = std::clamp<qint64>(astronomicalYear, 1 - MaxYear, MaxYear);
    m_shownYear = astronomicalYear;
    m_shownMonth = std::clamp(month, 1, 12);
    updateHeader();
    update();
}

void MonthCalendarView::updateHeader()
{
    // setValue emits valueChanged while the era popup may still hold the old era. Unguarded, a
    // move to -4 could be read back as 5 AD instead of 5 BC.
    m_updatingHeader = true;
    m_monthPopup->setCurrentIndex(m_shownMonth - 1);
    const bool bc = m_shownYear <= 0;
    m_yearField->setValue(int(bc ? 1 - m_shownYear : m_shownYear));
    m_eraPopup->setCurrentIndex(bc ? 0 : 1);
    m_updatingHeader = false;
}

void MonthCalendarView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_previousButton->setGeometry(0, 3, 24, 24);
    m_nextButton->setGeometry(w - 24, 3, 24, 24);
    // Leaves 28 pixels for an arrow button and its gap on either side. At width 256, inner is 200:
    // month 90 wide at 28, year 60 at 120, era 46 at 182, ending at 228.
    const int inner = w - 56;
    const int monthWidth = inner * 45 / 100;
    const int yearWidth = inner * 30 / 100;
    m_monthPopup->setGeometry(28, 3, monthWidth, 24);
    m_yearField->setGeometry(28 + monthWidth + 2, 3, yearWidth, 24);
    m_eraPopup->setGeometry(28 + monthWidth + yearWidth + 4, 3, inner - monthWidth - yearWidth - 4, 24);
}

void MonthCalendarView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

QRect MonthCalendarView::gridRect() const
{
    return QRect(4, HeaderHeight + WeekdayHeight, width() - 8, height() - HeaderHeight - WeekdayHeight - 4);
}

// Number of empty cells before day 1, given the system's first weekday. For a month starting on
// Wednesday (3) in a week starting on Sunday (7), (3 - 7 + 7) % 7 gives 3.
int MonthCalendarView::firstColumn() const
{
    const int firstDay = int(QLocale::system().firstDayOfWeek());
    return (dayOfWeek(m_shownYear, m_shownMonth, 1) - firstDay + 7) % 7;
}

// Cell of a day in the shown month, or an empty rectangle for a day the month lacks. With two
// leading blanks, day 15 is cell 16: column 2, row 2, both counted from 0.
QRect MonthCalendarView::rectForDay(int day) const
{
    if (day < 1 || day > daysInMonth(m_shownYear, m_shownMonth))
        return QRect();
    const QRect grid = gridRect();
    const int cell = day - 1 + firstColumn();
    const int cw = grid.width() / 7;
    // Six rows always suffice: at most 6 blanks plus 31 days make 37 of the 42 cells.
    const int ch = grid.height() / 6;
    return QRect(grid.left() + (cell % 7) * cw, grid.top() + (cell / 7) * ch, cw, ch);
}

void MonthCalendarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette pal = palette();
    const QRect grid = gridRect();
    const int cw = grid.width() / 7;
    const int firstDay = int(QLocale::system().firstDayOfWeek());
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(CommonColorsHelper::secondaryLabelColor());
    for (int c = 0; c < 7; ++c) {
        // Wraps the weekday within 1 to 7: with Sunday (7) first, the columns give 7, 1, 2 and so
        // on. The order must match firstColumn, or names and days would drift apart.
        const int weekday = (firstDay - 1 + c) % 7 + 1;
        const QString name = QLocale(DateParser::currentLanguageIdentifier()).dayName(weekday, QLocale::ShortFormat);
        painter.drawText(QRect(grid.left() + c * cw, HeaderHeight, cw, WeekdayHeight),
                         Qt::AlignCenter, name);
    }
    painter.setFont(font());
    const int days = daysInMonth(m_shownYear, m_shownMonth);
    // The selection may lie in another month than the one displayed; then no day is highlighted
    // and no focus ring is drawn.
    const bool selectedShown = m_selected.astronomicalYear() == m_shownYear
                               && m_selected.month == m_shownMonth;
    const QColor tint = CommonColorsHelper::generalAppTintColor();
    for (int d = 1; d <= days; ++d) {
        const QRect r = rectForDay(d).adjusted(2, 2, -2, -2);
        const bool selected = selectedShown && m_selected.day == d;
        if (m_shadows || selected) {
            QPainterPath path;
            path.addRoundedRect(QRectF(r), 5, 5);
            // The shadow is the same shape one pixel lower, painted first so that the tile covers
            // all but its lower edge.
            if (m_shadows && !selected)
                painter.fillPath(path.translated(0, 1), QColor(0, 0, 0, 25));
            painter.fillPath(path, selected ? tint : pal.color(QPalette::Base));
        }
        painter.setPen(selected ? QColor(Qt::white) : pal.color(QPalette::Text));
        painter.drawText(r, Qt::AlignCenter, QString::number(d));
    }
    if (hasFocus() && selectedShown) {
        QPen pen(tint, 1.5);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rectForDay(m_selected.day).adjusted(1, 1, -1, -1)), 6, 6);
    }
}

// Turns the shown astronomical year back into era and year, so -4 is stored as era 0, year 5. The
// delegate is called last, when m_selected is already current, and also when the same day is
// chosen again.
void MonthCalendarView::selectDayOfShownMonth(int day)
{
    if (day < 1 || day > daysInMonth(m_shownYear, m_shownMonth))
        return;
    const bool bc = m_shownYear <= 0;
    m_selected = {bc ? 0 : 1, bc ? 1 - m_shownYear : m_shownYear, m_shownMonth, day};
    update();
    if (m_delegate && !m_tornDown)
        m_delegate->monthCalendarViewDidChangeSelectedDate(this, m_selected);
}

void MonthCalendarView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    const int days = daysInMonth(m_shownYear, m_shownMonth);
    // Days are tested against the full cells, so the gaps between the drawn tiles are clickable
    // too. Presses on blank cells go to the base class.
    for (int d = 1; d <= days; ++d)
        if (rectForDay(d).contains(event->position().toPoint())) {
            selectDayOfShownMonth(d);
            return;
        }
    QWidget::mousePressEvent(event);
}

void MonthCalendarView::moveSelection(int days)
{
    // Counting in day numbers carries the step over month, year and era ends: one day before 1
    // January 1 AD is 31 December 1 BC. It starts from the selection, so after browsing away an
    // arrow key returns to the selected date's surroundings.
    const qint64 jdn = CalendarConversion::gregorianToJulianDay(m_selected.astronomicalYear(),
                                                               m_selected.month, m_selected.day)
                       + days;
    qint64 y = 0;
    int m = 0, d = 0;
    CalendarConversion::julianDayToGregorian(jdn, &y, &m, &d);
    // A step beyond the range is dropped whole; showMonth would clamp the year but keep the month
    // and day of another one.
    if (y < 1 - MaxYear || y > MaxYear)
        return;
    // Must come first, because selectDayOfShownMonth takes year and month from the shown state.
    showMonth(y, m);
    selectDayOfShownMonth(d);
}

void MonthCalendarView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: moveSelection(-1); break;
    case Qt::Key_Right: moveSelection(1); break;
    case Qt::Key_Up: moveSelection(-7); break;
    case Qt::Key_Down: moveSelection(7); break;
    case Qt::Key_PageUp:
        showMonth(m_shownMonth == 1 ? m_shownYear - 1 : m_shownYear,
                  m_shownMonth == 1 ? 12 : m_shownMonth - 1);
        break;
    case Qt::Key_PageDown:
        showMonth(m_shownMonth == 12 ? m_shownYear + 1 : m_shownYear,
                  m_shownMonth == 12 ? 1 : m_shownMonth + 1);
        break;
    // Other keys are left to the base class, which decides on acceptance, hence the return past
    // accept().
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
