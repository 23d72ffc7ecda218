/*
 * Appends the lines of the chosen conclusions and notes to a person box's base lines, working them
 * out anew on each call, so the text and the line count follow the current selection.
 */
#include "ChartCompositorPersonItemObject.h"

#include "ChartPersonEntryRepresentation.h"

namespace {
QStringList entryLines(const ChartPersonEntryRepresentation *representation, const QStringList &conclusions,
                       const QStringList &notes)
{
    if (!representation || (conclusions.isEmpty() && notes.isEmpty()))
        return {};
    // The set drops duplicates and the order of both lists, so the order of the lines is up to the
    // representation.
    QSet<QString> ids(conclusions.begin(), conclusions.end());
    ids.unite(QSet<QString>(notes.begin(), notes.end()));
    return representation->textLinesForEntryUniqueIDs(ids);
}
} // namespace

void ChartCompositorPersonItemObject::setEntryRepresentation(
    std::shared_ptr<ChartPersonEntryRepresentation> representation)
{
    m_entryRepresentation = std::move(representation);
}

QStringList ChartCompositorPersonItemObject::textLines() const
{
    return m_textLines + entryLines(m_entryRepresentation.get(), m_shownConclusions, m_shownNotes);
}

int ChartCompositorPersonItemObject::numberOfEntryLines() const
{
    return int(entryLines(m_entryRepresentation.get(), m_shownConclusions, m_shownNotes).size());
}
