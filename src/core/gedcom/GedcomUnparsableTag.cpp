/*
 * Keeps the statistics of one unmapped tag and the list of actions a user can choose from. The
 * constructor builds the list once, and m_selected is an index into it, so the order of the
 * actions decides the default.
 */
#include "core/gedcom/GedcomUnparsableTag.h"

#include "core/gedcom/GedcomIssueList.h"

namespace {

QVariantMap action(const QString &identifier, const QString &name)
{
    return {{GedcomUnparsableTag::ActionIdentifierKey, identifier},
            {GedcomUnparsableTag::ActionDisplayNameKey, name}};
}

} // namespace

GedcomUnparsableTag::GedcomUnparsableTag(const QString &tag, const QString &context,
                                         bool misplaced, bool looksLikeEvent)
    : m_tag(tag)
    , m_context(context)
    , m_misplaced(misplaced)
{
    // Keeping the text as a note loses nothing, so it is the default.
    m_actions << action(ActionImportAsNote, QStringLiteral("Import as note"));
    // Events and facts hang directly on a person or family, so the context "INDI" gets these
    // actions and "INDI.BIRT" does not.
    if (!context.contains(u'.') && (context == u"INDI" || context == u"FAM")) {
        if (looksLikeEvent)
            m_actions << action(ActionImportAsEvent, QStringLiteral("Import as event"));
        m_actions << action(ActionImportAsFact, QStringLiteral("Import as fact"));
    }
    m_actions << action(ActionIgnore, QStringLiteral("Do not import"));
}

void GedcomUnparsableTag::addOccurrence(int lineNumber, const QString &value)
{
    ++m_count;
    // The count goes on after the list is full: 60 occurrences give a count of 60 and 50 line
    // numbers.
    if (m_lines.size() < MaxKeptLines)
        m_lines << lineNumber;
    if (m_sample.isEmpty() && !value.isEmpty())
        m_sample = GedcomIssueList::shortened(value);
}

QVariantMap GedcomUnparsableTag::selectedResolveActionDictionary() const
{
    return m_actions.value(m_selected);
}

void GedcomUnparsableTag::setSelectedResolveActionDictionary(const QVariantMap &action)
{
    // The whole map is compared, so both the identifier and the display name must match.
    const qsizetype index = m_actions.indexOf(action);
    if (index >= 0)
        m_selected = int(index);
}

QString GedcomUnparsableTag::selectedActionIdentifier() const
{
    return selectedResolveActionDictionary().value(ActionIdentifierKey).toString();
}
