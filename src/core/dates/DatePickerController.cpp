/*
 * Turns a date text into editable parts and writes the edited parts back as text. The constructor
 * has DateParser analyse the text and fills one slot for a single date or two for a range, along
 * with the qualifying words. The date setters all pass through setDate(), and changes to words
 * through settingsChanged(); both mark the controller as changed before they tell the delegates.
 * Until that mark is set, asking for the proposed style gives back the original text untouched;
 * after it, the text is composed from the slots.
 */
#include "core/dates/DatePickerController.h"

#include "core/dates/DateParser.h"
#include "core/dates/DateParserFormatter.h"

#include <QDateTime>

namespace {

// Gives nothing for a year that is not positive or for a calendar other than Gregorian and Julian.
// A day without a month is dropped, because no style can show it.
std::optional<DatePickerDateComponents> componentsOfPoint(const GedcomDate::Point &point)
{
    if (point.year <= 0
        || (point.calendar != GedcomDate::Calendar::Gregorian
            && point.calendar != GedcomDate::Calendar::Julian))
        return std::nullopt;
    DatePickerDateComponents c;
    c.era = point.bc ? 0 : 1;
    c.year = point.year;
    c.month = point.month;
    c.day = point.month ? point.day : 0;
    return c;
}

// The most detailed style the date can fill: 12 March 1850 gives 0, March 1850 gives 1, 1850 gives
// 2.
int styleOf(const DatePickerDateComponents &c)
{
    if (c.day && c.month)
        return 0;
    return c.month ? 1 : 2;
}

// Blank parts are left out, so missing words leave no double spaces.
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(u' ');
}

} // namespace

DatePickerController::DatePickerController(const QString &originalDateString,
                                           const QCalendar &calendar, const QTimeZone &timeZone)
    : m_originalDateString(originalDateString), m_calendar(calendar), m_timeZone(timeZone)
{
    const DateParserAnalysis analysis = DateParser::analyzeDateString(originalDateString);
    const QString language = DateParser::currentLanguageIdentifier();
    const QStringList between = DateParser::dateRangePrefixesForLanguageIdentifier(language);
    const QStringList separators = DateParser::dateRangeSeperatorsForLanguageIdentifier(language);
    // Defaults from the current language, so that a range can be written even if the opening text
    // was not one.
    m_rangePrefix = between.isEmpty() ? QString() : between.front();
    m_rangeSeparator = separators.isEmpty() ? QString() : separators.front();
    if (!analysis.date)
        return;
    const DateParserDate &date = *analysis.date;
    const auto first = componentsOfPoint(date.start());
    // From here on an early return leaves both slots empty and the proposed style at 0; the
    // original text is still given back while nothing changes.
    if (!first)
        return;
    if (date.isRange()) {
        const auto second = componentsOfPoint(date.end());
        // Checked before either slot is filled, so a range is taken over whole or not at all.
        if (!second)
            return;
        m_first.date = first;
        m_first.style = styleOf(*first);
        m_second.date = second;
        m_second.style = styleOf(*second);
        // The words found in the text win over the language's defaults.
        if (!analysis.rangePrefix.isEmpty())
            m_rangePrefix = analysis.rangePrefix;
        if (!analysis.rangeSeparator.isEmpty())
            m_rangeSeparator = analysis.rangeSeparator;
        m_proposedStyle = 3;
        return;
    }
    m_first.date = first;
    m_first.style = styleOf(*first);
    m_first.prefixes = analysis.firstPrefixes;
    // "from 1850" and "to 1850" keep their word before the date.
    if (!analysis.rangePrefix.isEmpty())
        m_first.prefixes.prepend(analysis.rangePrefix);
    m_first.suffixes = analysis.firstSuffixes;
    m_proposedStyle = m_first.style;
}

DatePickerController::~DatePickerController()
{
    teardown();
}

// Drops the delegates, so later changes notify nobody. It may be called before destruction; the
// destructor's call then finds an empty list.
void DatePickerController::teardown()
{
    m_delegates.clear();
}

// A full date for the picker to show. Missing parts become 1, so "1850" opens at 1 January 1850,
// but the slot itself keeps its zeros. Without a date it is today in the controller's time zone.
DatePickerDateComponents DatePickerController::dateToSelectInitially() const
{
    DatePickerDateComponents c;
    if (m_first.date) {
        c = *m_first.date;
    } else {
        const QDate today = QDateTime::currentDateTime().toTimeZone(m_timeZone).date();
        c.year = today.year();
        c.month = today.month();
        c.day = today.day();
    }
    if (!c.month)
        c.month = 1;
    if (!c.day)
        c.day = 1;
    return c;
}

DatePickerDateComponents DatePickerController::secondaryDateToSelectInitially() const
{
    // Without a second date the second picker starts at the first one's date.
    if (!m_second.date)
        return dateToSelectInitially();
    DatePickerDateComponents c = *m_second.date;
    if (!c.month)
        c.month = 1;
    if (!c.day)
        c.day = 1;
    return c;
}

// Checks the parts the style needs, clears those it does not use, stores the result and tells the
// delegates. Input that fails the checks changes nothing and notifies nobody.
void DatePickerController::setDate(DateSlot &slot, const DatePickerDateComponents &date, int style,
                                   bool secondary)
{
    // There is no year 0; a year field without digits leaves the date as it was.
    if (date.year <= 0 || (style <= 1 && (date.month < 1 || date.month > 12)))
        return;
    if (style == 0 && date.day < 1)
        return;
    DatePickerDateComponents c = date;
    // Any era other than 0 counts as AD.
    c.era = date.era == 0 ? 0 : 1;
    if (style >= 1)
        c.day = 0;
    if (style == 2)
        c.month = 0;
    slot.date = c;
    slot.style = style;
    m_changed = true;
    // Taken after the slot is stored, and with gaps filled: setting the year 1850 reports 1
    // January 1850 while the slot holds month 0 and day 0.
    const DatePickerDateComponents reported = secondary ? secondaryDateToSelectInitially()
                                                        : dateToSelectInitially();
    m_delegates.forEach([&](DatePickerControllerDelegate *d) {
        d->datePickerControllerDidChangeAlteredDate(this, reported);
    });
}

void DatePickerController::setAlteredDateStringFromFullDate(const DatePickerDateComponents &date)
{
    setDate(m_first, date, 0, false);
}

void DatePickerController::setAlteredDateStringFromMonth(int month, qint64 year, int era)
{
    // The braces follow the order of the struct: era, year, month, day. The 0 stands for no day.
    setDate(m_first, {era, year, month, 0}, 1, false);
}

void DatePickerController::setAlteredDateStringFromYear(qint64 year, int era)
{
    setDate(m_first, {era, year, 0, 0}, 2, false);
}

void DatePickerController::setSecondaryAlteredDateForRangeStringFromFullDate(
    const DatePickerDateComponents &date)
{
    setDate(m_second, date, 0, true);
}

void DatePickerController::setSecondaryAlteredDateForRangeStringFromMonth(int month, qint64 year,
                                                                          int era)
{
    setDate(m_second, {era, year, month, 0}, 1, true);
}

void DatePickerController::setSecondaryAlteredDateForRangeStringFromYear(qint64 year, int era)
{
    setDate(m_second, {era, year, 0, 0}, 2, true);
}

QString DatePickerController::stringFromComponents(const DatePickerDateComponents &date, int style)
{
    if (date.year <= 0)
        return QString();
    // The style is lowered to what the date holds, so no format asks for a missing part: style 0
    // with month 3 and no day becomes 1, and without a month it becomes 2.
    if (style == 0 && !(date.day && date.month))
        style = date.month ? 1 : 2;
    if (style == 1 && !date.month)
        style = 2;
    const QString language = DateParser::currentLanguageIdentifier();
    QString format = QStringLiteral("y");
    if (style == 0)
        format = DateParser::dayMonthYearFormatForLanguageIdentifier(language);
    else if (style == 1)
        format = DateParser::monthYearFormatForLanguageIdentifier(language);
    DateParserFormatter::Components c;
    c.day = date.day;
    c.month = date.month;
    c.year = date.year;
    QString text = DateParserFormatter(format).stringFromComponents(c, language);
    // The year itself is written as a positive number, so the era needs a word. A prefix is
    // preferred to a suffix, and "BC" is the last resort.
    if (date.era == 0) {
        const QString prefix = DateParser::bestBCPrefixForCurrentLanguage();
        const QString suffix = DateParser::bestBCSuffixForCurrentLanguage();
        if (!prefix.isEmpty())
            text = prefix + u' ' + text;
        else
            text += u' ' + (suffix.isEmpty() ? QStringLiteral("BC") : suffix);
    }
    return text;
}

QString DatePickerController::slotString(const DateSlot &slot, int style) const
{
    // Without a date there is no text, even if prefixes or suffixes are set.
    if (!slot.date)
        return QString();
    return joined({slot.prefixes.join(u' '), stringFromComponents(*slot.date, style),
                   slot.suffixes.join(u' ')});
}

QString DatePickerController::alteredDateStringForProposedComponentStyle(int style) const
{
    // Untouched, the picker gives back what it was opened with.
    if (!m_changed && style == m_proposedStyle)
        return m_originalDateString;
    // Each end is written in its own style, so a range may join a bare year with a full date.
    // While one end is missing only the first is given, which may itself be empty.
    if (style == 3) {
        const QString first = slotString(m_first, m_first.style);
        const QString second = slotString(m_second, m_second.style);
        if (first.isEmpty() || second.isEmpty())
            return first;
        return joined({m_rangePrefix, first, m_rangeSeparator, second});
    }
    return slotString(m_first, style);
}

QString DatePickerController::secondaryAlteredDateStringForProposedComponentStyle(int style) const
{
    // Style 3 describes a pair and not a single date, so the slot's own style takes its place.
    return slotString(m_second, style == 3 ? m_second.style : style);
}

void DatePickerController::settingsChanged()
{
    // Changed words count as an edit too; otherwise the original text would still be returned.
    m_changed = true;
    m_delegates.forEach([&](DatePickerControllerDelegate *d) {
        d->datePickerControllerDidChangeDatePrefixSuffixOrRangeSettings(this);
    });
}

void DatePickerController::setSelectedRangePrefixComponent(const QString &word)
{
    // Setting the same word again is no edit, so the original text survives and no delegate is
    // called.
    if (word == m_rangePrefix)
        return;
    m_rangePrefix = word;
    settingsChanged();
}

void DatePickerController::setSelectedRangeSeparatorComponent(const QString &word)
{
    if (word == m_rangeSeparator)
        return;
    m_rangeSeparator = word;
    settingsChanged();
}

QStringList DatePickerController::stringArrayForKey(const QString &key) const
{
    if (key == SelectedPrefixesForAlteredDateKey)
        return m_first.prefixes;
    if (key == SelectedSuffixesForAlteredDateKey)
        return m_first.suffixes;
    if (key == SelectedPrefixesForSecondaryAlteredDateForRangeKey)
        return m_second.prefixes;
    if (key == SelectedSuffixesForSecondaryAlteredDateForRangeKey)
        return m_second.suffixes;
    return {};
}

void DatePickerController::setStringArrayForKey(const QString &key, const QStringList &words)
{
    QStringList *target = nullptr;
    if (key == SelectedPrefixesForAlteredDateKey)
        target = &m_first.prefixes;
    else if (key == SelectedSuffixesForAlteredDateKey)
        target = &m_first.suffixes;
    else if (key == SelectedPrefixesForSecondaryAlteredDateForRangeKey)
        target = &m_second.prefixes;
    else if (key == SelectedSuffixesForSecondaryAlteredDateForRangeKey)
        target = &m_second.suffixes;
    // Unknown keys and unchanged words are ignored without a notification.
    if (!target || *target == words)
        return;
    *target = words;
    settingsChanged();
}
