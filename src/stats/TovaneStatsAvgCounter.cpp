#include "TovaneStatsAvgCounter.h"

void TovaneStatsAvgCounter::addDoubleValue(double value)
{
    m_valuesArray.append(value);
    m_isCached = false;
}

double TovaneStatsAvgCounter::avg() const
{
    cacheDetailInfos();
    return m_avg;
}

double TovaneStatsAvgCounter::min() const
{
    cacheDetailInfos();
    return m_min;
}

double TovaneStatsAvgCounter::max() const
{
    cacheDetailInfos();
    return m_max;
}

quint64 TovaneStatsAvgCounter::count() const
{
    cacheDetailInfos();
    return m_count;
}

void TovaneStatsAvgCounter::cacheDetailInfos() const
{
    if (m_isCached)
        return;
    double sum = 0.0;
    m_min = 0.0;
    m_max = 0.0;
    m_count = quint64(m_valuesArray.size());
    if (!m_valuesArray.isEmpty()) {
        sum = m_min = m_max = m_valuesArray.first();
        for (qsizetype i = 1; i < m_valuesArray.size(); ++i) {
            const double v = m_valuesArray.at(i);
            sum += v;
            if (v < m_min)
                m_min = v;
            if (m_max < v)
                m_max = v;
        }
    }
    // An empty list gives 0/0, not a number, as the file format expects of it.
    m_avg = sum / double(m_count);
    m_isCached = true;
}
