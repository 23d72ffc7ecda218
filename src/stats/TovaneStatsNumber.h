#pragma once

#include <QString>

// A statistics number that remembers its kind, so that the statistics file writes it in the
// matching form. Only the field of its kind is set; the others stay 0.
class TovaneStatsNumber
{
public:
    enum StatsType : qint32 { Bool = 3, Double = 4, SignedInteger = 5, UnsignedInteger = 6 };

    TovaneStatsNumber() = default; // of no kind: reads 0 everywhere, described as "?"

    static TovaneStatsNumber numberWithBool(bool value);
    static TovaneStatsNumber numberWithChar(signed char value);
    static TovaneStatsNumber numberWithShort(short value);
    static TovaneStatsNumber numberWithInt(int value);
    static TovaneStatsNumber numberWithInteger(qint64 value);
    static TovaneStatsNumber numberWithLong(long value);
    static TovaneStatsNumber numberWithLongLong(long long value);
    static TovaneStatsNumber numberWithUnsignedChar(unsigned char value);
    static TovaneStatsNumber numberWithUnsignedShort(unsigned short value);
    static TovaneStatsNumber numberWithUnsignedInt(unsigned int value);
    static TovaneStatsNumber numberWithUnsignedInteger(quint64 value);
    static TovaneStatsNumber numberWithUnsignedLong(unsigned long value);
    static TovaneStatsNumber numberWithUnsignedLongLong(unsigned long long value);
    static TovaneStatsNumber numberWithFloat(float value);
    static TovaneStatsNumber numberWithDouble(double value);

    qint32 statsType() const { return m_statsType; }
    bool boolValue() const { return m_llValue > 0; }
    qint64 longLongValue() const { return m_llValue; }
    quint64 unsignedLongLongValue() const { return m_ullValue; }
    double doubleValue() const { return m_dValue; }

    // "YES"/"NO", "%f", "%lli", "%llu" by kind; "?" for a number of no kind.
    QString description() const;
    // The statistics file's form: "Y"/"N" for bools, an empty text for a number of no kind.
    QString statsFileText() const;

    bool operator==(const TovaneStatsNumber &other) const = default;

private:
    static TovaneStatsNumber signedNumber(qint32 type, qint64 value);
    static TovaneStatsNumber unsignedNumber(quint64 value);

    qint32 m_statsType = 0;
    double m_dValue = 0.0;
    qint64 m_llValue = 0;
    quint64 m_ullValue = 0;
};
