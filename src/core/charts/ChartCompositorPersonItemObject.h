#pragma once

#include "BaseChartCompositorObject.h"

#include <QColor>
#include <QImage>

#include <QStringList>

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
    QStringList textLines() const { return m_textLines; }
    void setTextLines(const QStringList &lines) { m_textLines = lines; }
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
    int m_gender = 2; // Person::UnknownGender
    int m_generation = 0;
    QImage m_photo;
    QColor m_boxFillColor;
};
