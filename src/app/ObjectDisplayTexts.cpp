#include "app/ObjectDisplayTexts.h"

#include "core/dates/GedcomDate.h"
#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QDate>
#include <QLocale>

namespace ObjectDisplayTexts {

namespace {

// The locale's short date pattern with the year always in full: genealogy spans centuries.
QString numericDatePattern(const QLocale &locale)
{
    QString pattern = locale.dateFormat(QLocale::ShortFormat);
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

// A point of a Gregorian date, or empty when it cannot be shown in the locale's form.
QString pointText(const GedcomDate::Point &point)
{
    if (point.calendar != GedcomDate::Calendar::Gregorian || point.bc || point.dualYear >= 0
        || point.year <= 0 || point.year > 9999)
        return {};
    const QLocale locale;
    const int year = int(point.year);
    if (point.month == 0)
        return QString::number(year);
    if (point.day == 0)
        return QStringLiteral("%1 %2").arg(locale.standaloneMonthName(point.month), QString::number(year));
    const QDate date(year, point.month, point.day);
    return date.isValid() ? locale.toString(date, numericDatePattern(locale)) : QString();
}

} // namespace

QString objectTitle(const BaseObject *object)
{
    const QString description = object ? object->objectDescription().trimmed() : QString();
    return description.isEmpty() ? L10n::app("_ObjectDisplayTexts_NoName") : description;
}

QString personTitleWithBirthDate(const Person *person)
{
    const QString title = objectTitle(person);
    const QString birth = person ? displayDate(person->cachedBirthDate()) : QString();
    return birth.isEmpty() ? title : QStringLiteral("%1 (%2)").arg(title, birth);
}

QString displayDate(const QString &gedcomDate)
{
    const QString written = gedcomDate.trimmed();
    if (written.isEmpty())
        return {};
    const GedcomDate date = GedcomDate::fromString(written);
    if (!date.isValid())
        return written;
    const QString start = pointText(date.start());
    const QString end = date.end().isSet() ? pointText(date.end()) : QString();
    if (start.isEmpty() || (date.end().isSet() && end.isEmpty()))
        return written;
    using Kind = GedcomDate::Kind;
    switch (date.kind()) {
    case Kind::Exact: return start;
    case Kind::About: return L10n::app("_ObjectDisplayTexts_DateAbout").arg(start);
    case Kind::Calculated: return L10n::app("_ObjectDisplayTexts_DateCalculated").arg(start);
    case Kind::Estimated: return L10n::app("_ObjectDisplayTexts_DateEstimated").arg(start);
    case Kind::Before: return L10n::app("_ObjectDisplayTexts_DateBefore").arg(start);
    case Kind::After: return L10n::app("_ObjectDisplayTexts_DateAfter").arg(start);
    case Kind::From: return L10n::app("_ObjectDisplayTexts_DateFrom").arg(start);
    case Kind::To: return L10n::app("_ObjectDisplayTexts_DateTo").arg(start);
    case Kind::Between: return L10n::app("_ObjectDisplayTexts_DateBetween").arg(start, end);
    case Kind::FromTo: return L10n::app("_ObjectDisplayTexts_DateFromTo").arg(start, end);
    default: return written;
    }
}

} // namespace ObjectDisplayTexts
