#pragma once

#include "BaseChartCompositorObject.h"

#include "core/configuration/BaseConfiguration.h"

class ChartCompositorObjectsContainer;

// The options an inspector shows for selected objects of one kind of a chart editor: a text's
// text, font, colour and alignment; a line's width, colour and arrow heads; a
// picture's opacity and border; a person box's fill and which of the person's conclusions and
// notes it shows; the background's fill and margin.
// Values are read from the first object and written to all of them by the editor.
class ChartsEditorObjectConfiguration : public BaseConfiguration
{
public:
    explicit ChartsEditorObjectConfiguration(BaseChartCompositorObject::Kind kind);

    // A person box's chosen conclusions and notes (lists of unique IDs), and the person's
    // entries the two lists choose from (a ChartPersonEntryRepresentation).
    static inline const QString ShownConclusionsKey = QStringLiteral("shownConclusions");
    static inline const QString ShownNotesKey = QStringLiteral("shownNotes");
    static inline const QString EntryRepresentationKey = QStringLiteral("entryRepresentation");

    // The kinds that have options.
    static bool kindHasOptions(BaseChartCompositorObject::Kind kind);

    BaseChartCompositorObject::Kind objectKind() const { return m_kind; }
    QString configurationClassName() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    // The value of the property in that object: with a chart, the colour it is drawn in (the
    // style's where the object has none); without, the object's own.
    static QVariant valueOfObject(const BaseChartCompositorObject *object, const QString &propertyName,
                                  const ChartCompositorObjectsContainer *container);
    // Writes the value into the object (a text's frame follows its text).
    static void applyValueToObject(BaseChartCompositorObject *object, const QString &propertyName,
                                   const QVariant &value);

private:
    BaseChartCompositorObject::Kind m_kind;
};
