#pragma once

#include <QList>

// A list of measurements of which the statistics file gets the average, minimum, maximum and
// count. The results are computed when read after a change.
class TovaneStatsAvgCounter
{
public:
    TovaneStatsAvgCounter() = default;

    void addDoubleValue(double value);

    double avg() const;
    double min() const;
    double max() const;
    quint64 count() const;

    const QList<double> &values() const { return m_valuesArray; }

private:
    void cacheDetailInfos() const;

    QList<double> m_valuesArray;
    mutable bool m_isCached = false;
    mutable double m_avg = 0.0;
    mutable double m_min = 0.0;
    mutable double m_max = 0.0;
    mutable quint64 m_count = 0;
};
