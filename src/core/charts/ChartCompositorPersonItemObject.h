#pragma once

#include "BaseChartCompositorObject.h"

#include <QColor>
#include <QImage>

#include <QStringList>

#include <memory>

class ChartPersonEntryRepresentation;

// The box of one person: the person's unique ID (what a click hands on), the lines of text it
// shows (plain text from the database, never interpreted as markup), the sex for the fill (Person::Gender) and
// the generation relative to the chart's root (ancestors positive, descendants negative).
class ChartCompositorPersonItemObject : public BaseChartCompositorObject
{
public:
    explicit ChartCompositorPersonItemObject(const QString &identifier = {})
        : BaseChartCompositorObject(identifier)
    {
    }
    Kind kind() const override { return PersonItemKind; }

    QString personUniqueID() const { return m_personUniqueID; }
    void setPersonUniqueID(const QString &id) { m_personUniqueID = id; }
    // What the box shows: the lines it was built with, then the chosen conclusions and notes.
    QStringList textLines() const;
    // The lines the chart was built with (name, dates).
    QStringList baseTextLines() const { return m_textLines; }
    void setTextLines(const QStringList &lines) { m_textLines = lines; }

    // The person's conclusions and notes as this box holds them (null until the editor asks),
    // and which of them the box shows, by unique ID.
    std::shared_ptr<ChartPersonEntryRepresentation> entryRepresentation() const { return m_entryRepresentation; }
    void setEntryRepresentation(std::shared_ptr<ChartPersonEntryRepresentation> representation);
    QStringList shownConclusionUniqueIDs() const { return m_shownConclusions; }
    void setShownConclusionUniqueIDs(const QStringList &ids) { m_shownConclusions = ids; }
    QStringList shownNoteUniqueIDs() const { return m_shownNotes; }
    void setShownNoteUniqueIDs(const QStringList &ids) { m_shownNotes = ids; }
    // How many lines the chosen conclusions and notes add.
    int numberOfEntryLines() const;
    int gender() const { return m_gender; }
    void setGender(int gender) { m_gender = gender; }
    int generation() const { return m_generation; }
    // The person's picture, drawn at the box's leading side (null: none).
    QImage photo() const { return m_photo; }
    void setPhoto(const QImage &photo) { m_photo = photo; }
    void setGeneration(int generation) { m_generation = generation; }
    // A fill chosen for this box in the editor (invalid: the style's for the sex).
    QColor boxFillColor() const { return m_boxFillColor; }
    void setBoxFillColor(const QColor &color) { m_boxFillColor = color; }

private:
    QString m_personUniqueID;
    QStringList m_textLines;
    std::shared_ptr<ChartPersonEntryRepresentation> m_entryRepresentation;
    QStringList m_shownConclusions;
    QStringList m_shownNotes;
    int m_gender = 2; // Person::UnknownGender
    int m_generation = 0;
    QImage m_photo;
    QColor m_boxFillColor;
};
