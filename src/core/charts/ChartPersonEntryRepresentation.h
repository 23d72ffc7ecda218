#pragma once

#include "ChartPersonEntryRepresentationBaseEventConclusion.h"
#include "ChartPersonEntryRepresentationFamilyEventConclusion.h"
#include "ChartPersonEntryRepresentationNote.h"
#include "ChartPersonEntryRepresentationPersonFactConclusion.h"

#include <QCborMap>
#include <QMetaType>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class Person;

// What a person's entry in a chart shows, copied from the database on the main thread: the
// person's events, family events and facts in date order, and the person's notes. The items
// are the chart's own: editing their texts changes the chart, never the database. Which of
// them an entry shows is chosen by their unique IDs.
class ChartPersonEntryRepresentation
{
public:
    using Conclusion = std::shared_ptr<ChartPersonEntryRepresentationConclusion>;
    using Note = std::shared_ptr<ChartPersonEntryRepresentationNote>;

    static std::shared_ptr<ChartPersonEntryRepresentation> representationOfPerson(const Person *person);

    QString personUniqueID() const { return m_personUniqueID; }
    QString fullName() const { return m_fullName; }
    // Dated conclusions by date, then the undated ones in the database's order.
    const std::vector<Conclusion> &allSortedConclusions() const { return m_conclusions; }
    const std::vector<Note> &allNotes() const { return m_notes; }

    // One line for each chosen conclusion ("Birth: 3 MAY 1850, Bristol") in their order,
    // then the chosen notes' texts.
    QStringList textLinesForEntryUniqueIDs(const QSet<QString> &uniqueIDs) const;

    // The representation with its (possibly edited) texts, for a stored chart; reading a
    // damaged map gives what could be read.
    QCborMap toCborMap() const;
    static std::shared_ptr<ChartPersonEntryRepresentation> fromCborMap(const QCborMap &map);

private:
    QString m_personUniqueID;
    QString m_fullName;
    std::vector<Conclusion> m_conclusions;
    std::vector<Note> m_notes;
};

Q_DECLARE_METATYPE(std::shared_ptr<ChartPersonEntryRepresentation>)
