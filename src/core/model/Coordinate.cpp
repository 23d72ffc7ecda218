#include "Coordinate.h"

#include <cmath>

QString Coordinate::degreeString(double value, char positive, char negative)
{
    const double a = std::fabs(value);
    int degrees = int(a);
    int minutes = int((a - degrees) * 60.0);
    double seconds = ((a - degrees) * 60.0 - minutes) * 60.0;
    seconds = std::round(seconds * 100.0) / 100.0;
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
