#pragma once

#include "core/dates/DatePickerController.h"

#include <QCalendar>
#include <QTimeZone>
#include <QWidget>

class MonthCalendarView;
class QComboBox;
class QSpinBox;
class QToolButton;

class MonthCalendarViewDelegate
{
public:
    virtual ~MonthCalendarViewDelegate() = default;
    virtual void monthCalendarViewDidChangeSelectedDate(MonthCalendarView *view,
                                                        const DatePickerDateComponents &date) = 0;
};

// The grid of days of one month, with the month, year and era to go to. It counts years as
// genealogy does (no year 0; 1 BC comes before AD 1) in the proleptic Gregorian calendar, so
// any day of any year can be picked.
class MonthCalendarView : public QWidget
{
    Q_OBJECT
public:
    MonthCalendarView(const QRect &frame, const QCalendar &andCalendar, const QTimeZone &andTimeZone,
                      bool andAlwaysDisplayShadowForDayViews, QWidget *parent = nullptr);
    ~MonthCalendarView() override;
    void teardown();

    DatePickerDateComponents selectedDate() const { return m_selected; }
    // Shows the date's month and marks the day; it tells the delegate nothing.
    void setSelectedDate(const DatePickerDateComponents &date);
    QWidget *viewToMakeFirstResponderWhenShowing() const;
    MonthCalendarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MonthCalendarViewDelegate *delegate) { m_delegate = delegate; }

    // The month shown (astronomical year: 1 BC is 0).
    qint64 shownAstronomicalYear() const { return m_shownYear; }
    int shownMonth() const { return m_shownMonth; }
    void showMonth(qint64 astronomicalYear, int month);
    // Selects a day of the shown month as the user does, telling the delegate.
    void selectDayOfShownMonth(int day);
    // The rectangle of a day of the shown month in the view (empty for none).
    QRect rectForDay(int day) const;
    static int daysInMonth(qint64 astronomicalYear, int month);
    // 1 Monday … 7 Sunday.
    static int dayOfWeek(qint64 astronomicalYear, int month, int day);

    QSize sizeHint() const override { return QSize(260, 230); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateHeader();
    QRect gridRect() const;
    int firstColumn() const;
    void moveSelection(int days);

    QCalendar m_calendar;
    QTimeZone m_timeZone;
    bool m_shadows = false;
    DatePickerDateComponents m_selected;
    qint64 m_shownYear = 2000;
    int m_shownMonth = 1;
    MonthCalendarViewDelegate *m_delegate = nullptr;
    QToolButton *m_previousButton = nullptr;
    QToolButton *m_nextButton = nullptr;
    QComboBox *m_monthPopup = nullptr;
    QSpinBox *m_yearField = nullptr;
    QComboBox *m_eraPopup = nullptr;
    bool m_updatingHeader = false;
    bool m_tornDown = false;
};
