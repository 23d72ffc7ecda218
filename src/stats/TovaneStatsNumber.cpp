#include "TovaneStatsNumber.h"

TovaneStatsNumber TovaneStatsNumber::signedNumber(qint32 type, qint64 value)
{
    TovaneStatsNumber n;
    n.m_statsType = type;
    n.m_llValue = value;
    return n;
}

TovaneStatsNumber TovaneStatsNumber::unsignedNumber(quint64 value)
{
    TovaneStatsNumber n;
    n.m_statsType = UnsignedInteger;
    n.m_ullValue = value;
    return n;
}

TovaneStatsNumber TovaneStatsNumber::numberWithBool(bool value)
{
    return signedNumber(Bool, value ? 1 : 0);
}

TovaneStatsNumber TovaneStatsNumber::numberWithChar(signed char value)
{
    return signedNumber(SignedInteger, value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithShort(short value)
{
    return signedNumber(SignedInteger, value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithInt(int value)
{
    return signedNumber(SignedInteger, value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithInteger(qint64 value)
{
    return signedNumber(SignedInteger, value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithLong(long value)
{
    return signedNumber(SignedInteger, qint64(value));
}

TovaneStatsNumber TovaneStatsNumber::numberWithLongLong(long long value)
{
    return signedNumber(SignedInteger, qint64(value));
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedChar(unsigned char value)
{
    return unsignedNumber(value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedShort(unsigned short value)
{
    return unsignedNumber(value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedInt(unsigned int value)
{
    return unsignedNumber(value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedInteger(quint64 value)
{
    return unsignedNumber(value);
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedLong(unsigned long value)
{
    return unsignedNumber(quint64(value));
}

TovaneStatsNumber TovaneStatsNumber::numberWithUnsignedLongLong(unsigned long long value)
{
    return unsignedNumber(quint64(value));
}

TovaneStatsNumber TovaneStatsNumber::numberWithFloat(float value)
{
    return numberWithDouble(double(value));
}

TovaneStatsNumber TovaneStatsNumber::numberWithDouble(double value)
{
    TovaneStatsNumber n;
    n.m_statsType = Double;
    n.m_dValue = value;
    return n;
}

QString TovaneStatsNumber::description() const
{
    switch (m_statsType) {
    case Bool:
        return m_llValue > 0 ? QStringLiteral("YES") : QStringLiteral("NO");
    case Double:
        return QString::asprintf("%f", m_dValue);
    case SignedInteger:
        return QString::asprintf("%lli", static_cast<long long>(m_llValue));
    case UnsignedInteger:
        return QString::asprintf("%llu", static_cast<unsigned long long>(m_ullValue));
    default:
        return QStringLiteral("?");
    }
}

QString TovaneStatsNumber::statsFileText() const
{
    switch (m_statsType) {
    case Bool:
        return m_llValue > 0 ? QStringLiteral("Y") : QStringLiteral("N");
    case Double:
    case SignedInteger:
    case UnsignedInteger:
        return description();
    default:
        return QString();
    }
}
