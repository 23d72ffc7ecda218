#pragma once

#include "platform/DelegateList.h"

#include <QCalendar>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

// A date as the picker edits it: era 0 BC, 1 AD; month and day 0 when not given.
struct DatePickerDateComponents
{
    int era = 1;
    qint64 year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const DatePickerDateComponents &other) const = default;
    // The year as astronomers count it (1 BC is 0), for day arithmetic.
    qint64 astronomicalYear() const { return era == 0 ? 1 - year : year; }
};

class DatePickerController;

class DatePickerControllerDelegate
{
public:
    virtual ~DatePickerControllerDelegate() = default;
    virtual void datePickerControllerDidChangeAlteredDate(DatePickerController *controller,
                                                          const DatePickerDateComponents &date)
    {
        Q_UNUSED(controller)
        Q_UNUSED(date)
    }
    virtual void datePickerControllerDidChangeDatePrefixSuffixOrRangeSettings(
        DatePickerController *controller)
    {
        Q_UNUSED(controller)
    }
};

// The date logic behind the date picker: reads the text it is opened with, holds the first
// date and, for a range, the second, with their qualifying words, and writes the resulting
// text in the language dates are written in. Component styles: 0 day-month-year, 1 month-year,
// 2 year, 3 range.
class DatePickerController
{
public:
    static inline const QString SelectedPrefixesForAlteredDateKey =
        QStringLiteral("selectedPrefixesForAlteredDate");
    static inline const QString SelectedSuffixesForAlteredDateKey =
        QStringLiteral("selectedSuffixesForAlteredDate");
    static inline const QString SelectedPrefixesForSecondaryAlteredDateForRangeKey =
        QStringLiteral("selectedPrefixesForSecondaryAlteredDateForRange");
    static inline const QString SelectedSuffixesForSecondaryAlteredDateForRangeKey =
        QStringLiteral("selectedSuffixesForSecondaryAlteredDateForRange");

    DatePickerController(const QString &originalDateString, const QCalendar &andCalendar,
                         const QTimeZone &andTimeZone);
    ~DatePickerController();
    void teardown();

    void addDelegate(DatePickerControllerDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(DatePickerControllerDelegate *delegate)
    {
        m_delegates.removeDelegate(delegate);
    }

    const QString &originalDateString() const { return m_originalDateString; }
    int proposedInitialPickerStyle() const { return m_proposedStyle; }
    const QCalendar &calendar() const { return m_calendar; }
    const QTimeZone &timeZone() const { return m_timeZone; }

    std::optional<DatePickerDateComponents> alteredDate() const { return m_first.date; }
    std::optional<DatePickerDateComponents> secondaryAlteredDateForRange() const
    {
        return m_second.date;
    }
    DatePickerDateComponents dateToSelectInitially() const;
    DatePickerDateComponents secondaryDateToSelectInitially() const;

    void setAlteredDateStringFromFullDate(const DatePickerDateComponents &date);
    void setAlteredDateStringFromMonth(int month, qint64 andYear, int andEra);
    void setAlteredDateStringFromYear(qint64 year, int andEra);
    void setSecondaryAlteredDateForRangeStringFromFullDate(const DatePickerDateComponents &date);
    void setSecondaryAlteredDateForRangeStringFromMonth(int month, qint64 andYear, int andEra);
    void setSecondaryAlteredDateForRangeStringFromYear(qint64 year, int andEra);

    QString alteredDateStringForProposedComponentStyle(int style) const;
    QString secondaryAlteredDateStringForProposedComponentStyle(int style) const;
    int alteredDateProposedComponentsStyle() const { return m_first.style; }
    int secondaryAlteredDateForRangeProposedComponentsStyle() const { return m_second.style; }

    const QString &selectedRangePrefixComponent() const { return m_rangePrefix; }
    void setSelectedRangePrefixComponent(const QString &word);
    const QString &selectedRangeSeparatorComponent() const { return m_rangeSeparator; }
    void setSelectedRangeSeparatorComponent(const QString &word);

    // The four word arrays by their key names (see the constants above); unknown keys are empty.
    QStringList stringArrayForKey(const QString &key) const;
    void setStringArrayForKey(const QString &key, const QStringList &words);

    // A date written in the current date language at a style (0–2), with its era.
    static QString stringFromComponents(const DatePickerDateComponents &date, int style);

private:
    struct DateSlot
    {
        std::optional<DatePickerDateComponents> date;
        int style = 0;
        QStringList prefixes;
        QStringList suffixes;
    };
    void setDate(DateSlot &slot, const DatePickerDateComponents &date, int style, bool secondary);
    QString slotString(const DateSlot &slot, int style) const;
    void settingsChanged();

    QString m_originalDateString;
    QCalendar m_calendar;
    QTimeZone m_timeZone;
    int m_proposedStyle = 0;
    DateSlot m_first;
    DateSlot m_second;
    QString m_rangePrefix;
    QString m_rangeSeparator;
    bool m_changed = false;
    DelegateList<DatePickerControllerDelegate> m_delegates;
};
