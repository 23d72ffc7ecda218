/*
 * Converts between signed decimal degrees and their degree, minute and second parts, and reads
 * typed coordinates. The signed decimal is the stored value: reading a part splits it, and setting
 * a part splits it, replaces that part and joins the whole again. Typed text takes another path,
 * where the direction letter is removed first, the number is read by locale and the result is
 * checked against the axis. The parsers report failure as an empty optional and store nothing
 * themselves.
 */
#include "Coordinate.h"

#include "core/maintenance/FindPlaceGeoNameIDController.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

// Splits the absolute value and shows the sign only as the letter; zero takes the positive one.
QString Coordinate::degreeString(double value, char positive, char negative)
{
    const double a = std::fabs(value);
    int degrees = int(a);
    int minutes = int((a - degrees) * 60.0);
    double seconds = ((a - degrees) * 60.0 - minutes) * 60.0;
    seconds = std::round(seconds * 100.0) / 100.0;
    // Rounding to hundredths can lift 59.996 seconds to 60, so the excess is carried on: 10° 59'
    // 59.996" becomes 11° 0' 0" rather than showing 60 seconds.
    if (seconds >= 60.0) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    return QStringLiteral("%1° %2' %3\" %4")
        .arg(degrees)
        .arg(minutes)
        .arg(seconds, 0, 'g', 6)
        .arg(QLatin1Char(value < 0 ? negative : positive));
}

QString Coordinate::objectDescription() const
{
    return latitudeString() + QStringLiteral(", ") + longitudeString();
}

namespace {

struct Components
{
    int degrees = 0;
    int minutes = 0;
    double seconds = 0;
    bool negative = false;
};

// Works on total seconds: 48.5 gives 174600, of which 48 * 3600 = 172800 are degrees, and the
// remaining 1800 make 30 minutes and 0 seconds. The sign is kept apart, so all three parts are
// non-negative.
Components componentsOf(double value)
{
    Components c;
    c.negative = value < 0;
    // Whole hundred-thousandths of a second, so that 48.5 gives 30' and not 29' 59.99999".
    const double total = std::round(std::fabs(value) * 3600.0 * 100000.0) / 100000.0;
    c.degrees = int(total / 3600.0);
    c.minutes = int((total - c.degrees * 3600.0) / 60.0);
    c.seconds = std::round((total - c.degrees * 3600.0 - c.minutes * 60.0) * 100000.0) / 100000.0;
    return c;
}

// The inverse of componentsOf: the parts are added as a magnitude and the sign is applied last, so
// minutes and seconds move a southern value further south.
double valueOf(const Components &c)
{
    const double magnitude = c.degrees + c.minutes / 60.0 + c.seconds / 3600.0;
    return c.negative ? -magnitude : magnitude;
}

// Prints five decimals and strips trailing zeros, then a bare point: 12.50000 becomes "12.5" and
// 7.00000 becomes "7". The point is there whatever the locale.
QString secondsString(double seconds)
{
    QString text = QString::number(seconds, 'f', 5);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QVariant Coordinate::componentValue(const QString &key) const
{
    const bool latitudeKey = key.startsWith(QLatin1String("latitude"));
    if (!latitudeKey && !key.startsWith(QLatin1String("longitude")))
        return {};
    const Components c = componentsOf(latitudeKey ? latitude() : longitude());
    // Skips the axis name, 8 letters for "latitude" and 9 for "longitude", which leaves the part
    // such as "Degrees".
    const QString part = key.mid(latitudeKey ? 8 : 9);
    if (part == QLatin1String("Degrees"))
        return c.degrees ? QVariant(QString::number(c.degrees)) : QVariant();
    if (part == QLatin1String("Minutes"))
        return c.minutes ? QVariant(QString::number(c.minutes)) : QVariant();
    if (part == QLatin1String("Seconds"))
        return c.seconds > 0 ? QVariant(secondsString(c.seconds)) : QVariant();
    if ((latitudeKey && part == QLatin1String("IsSouth")) || (!latitudeKey && part == QLatin1String("IsWest")))
        return c.negative;
    return {};
}

void Coordinate::setComponentValue(const QString &key, const QVariant &value)
{
    const bool latitudeKey = key.startsWith(QLatin1String("latitude"));
    if (!latitudeKey && !key.startsWith(QLatin1String("longitude")))
        return;
    const Axis axis = latitudeKey ? Latitude : Longitude;
    Components c = componentsOf(decimalValue(axis));
    // A direction set before any degrees are typed is kept in the sign of a zero value.
    if (decimalValue(axis) == 0)
        c.negative = std::signbit(decimalValue(axis));
    const QString part = key.mid(latitudeKey ? 8 : 9);
    // One below the axis limit, so that typed degrees joined with 59 minutes and 59.99999 seconds
    // still stay under 90 or 180.
    const int maximumDegrees = axis == Latitude ? 89 : 179;
    if (part == QLatin1String("Degrees"))
        c.degrees = std::clamp(value.isValid() ? value.toString().toInt() : 0, 0, maximumDegrees);
    else if (part == QLatin1String("Minutes"))
        c.minutes = std::clamp(value.isValid() ? value.toString().toInt() : 0, 0, 59);
    else if (part == QLatin1String("Seconds"))
        c.seconds = std::clamp(value.isValid() ? value.toString().toDouble() : 0.0, 0.0, 59.99999);
    else if ((axis == Latitude && part == QLatin1String("IsSouth")) || (axis == Longitude && part == QLatin1String("IsWest")))
        c.negative = value.toBool();
    else
        return;
    const double result = valueOf(c);
    // A zero with a negative direction is written as -0.0, which the sign-bit test above picks up
    // on the next call.
    setDecimalValue(axis, result == 0 && c.negative ? -0.0 : result);
}

void Coordinate::updateGeoNameIDInPlaceAccordingToCoordinate()
{
    // The place (or detail) of a changed coordinate is matched again; without the gazetteer an
    // ID found for the old coordinate is cleared.
    BaseObject *owner = toOne(QStringLiteral("place"));
    // The place takes precedence and the detail is asked only when there is none. The owner is
    // still null when neither is set.
    if (!owner)
        owner = toOne(QStringLiteral("placeDetail"));
    FindPlaceGeoNameIDController::updateGeoNameIDOfObject(owner);
}

std::optional<double> Coordinate::numberFromText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Group separators are not read: "12,5" is twelve and a half, never 125.
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    double value = strict.toDouble(trimmed, &ok);
    // The finite check turns away infinities and NaN even when the parse reports success.
    if (ok && std::isfinite(value))
        return value;
    // The other separator: a copy of the text with "," and "." swapped in meaning.
    const QChar separator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    QString swapped = trimmed;
    // In an English locale "12,5" fails above and becomes "12.5" here. In a German one "12.5"
    // fails above, already has its point and is read by the C locale. English "1,234.5" turns into
    // "1.234.5" and is refused.
    swapped.replace(separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'), QLatin1Char('.'));
    swapped.replace(QChar(0x2212), QLatin1Char('-'));
    value = QLocale::c().toDouble(swapped, &ok);
    if (ok && std::isfinite(value))
        return value;
    return std::nullopt;
}

std::optional<double> Coordinate::decimalValueFromText(const QString &text, Axis axis, const QLocale &locale)
{
    QString rest = text.trimmed();
    bool negative = false;
    auto isDirection = [](QChar c) {
        return c == QLatin1Char('N') || c == QLatin1Char('S') || c == QLatin1Char('E') || c == QLatin1Char('W');
    };
    // The trailing letter is looked at first, and at most one letter is removed. The empty checks
    // guard back() and front(), and a lone "S" leaves nothing to read and so gives no value.
    if (!rest.isEmpty() && isDirection(rest.back())) {
        negative = rest.back() == QLatin1Char('S') || rest.back() == QLatin1Char('W');
        rest.chop(1);
    } else if (!rest.isEmpty() && isDirection(rest.front())) {
        negative = rest.front() == QLatin1Char('S') || rest.front() == QLatin1Char('W');
        rest.remove(0, 1);
    }
    rest.replace(QChar(0x2212), QLatin1Char('-')); // the minus sign as typed on some keyboards
    const std::optional<double> number = numberFromText(rest, locale);
    if (!number)
        return std::nullopt;
    const double value = negative ? -*number : *number;
    // The limits themselves are accepted: 90 is a valid latitude, 90.1 is not.
    const double limit = axis == Latitude ? 90 : 180;
    if (value < -limit || value > limit)
        return std::nullopt;
    return value;
}
