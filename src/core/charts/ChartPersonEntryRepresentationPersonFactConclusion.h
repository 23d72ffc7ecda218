#pragma once

#include "ChartPersonEntryRepresentationConclusion.h"

// A fact of the person (occupation, religion…) with its value.
class ChartPersonEntryRepresentationPersonFactConclusion : public ChartPersonEntryRepresentationConclusion
{
public:
    Kind kind() const override { return PersonFactKind; }

    QString factValue() const { return m_value; }
    void setFactValue(const QString &value) { m_value = value; }

private:
    QString m_value;
};
