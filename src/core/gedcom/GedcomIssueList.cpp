/*
 * Collects the issues of a read under a limit per kind: the counters keep rising past the limit,
 * while full entries are stored only up to it.
 */
#include "core/gedcom/GedcomIssueList.h"

GedcomIssueList::GedcomIssueList(qsizetype keptPerKind)
    : m_keptPerKind(keptPerKind)
{
}

void GedcomIssueList::add(GedcomIssue::Kind kind, int lineNumber, const QString &tag,
                          QStringView detail)
{
    ++m_total;
    qsizetype &n = m_counts[kind];
    // The old count is compared and then raised. With a limit of 2, the calls see 0, 1 and 2, so
    // the third is counted but not stored.
    if (n++ >= m_keptPerKind)
        return;
    m_issues.push_back({kind, lineNumber, tag, shortened(detail)});
}

qsizetype GedcomIssueList::droppedCount(GedcomIssue::Kind kind) const
{
    return std::max<qsizetype>(0, count(kind) - m_keptPerKind);
}

QString GedcomIssueList::shortened(QStringView text)
{
    // Noted before the text is shortened, since the ellipsis depends on it; a cut text can thus be
    // one character longer than MaxDetailLength.
    const bool cut = text.size() > MaxDetailLength;
    QString out = text.left(MaxDetailLength).toString();
    // Do not cut a surrogate pair in half.
    if (cut && !out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(u' ');
    if (cut)
        out += QChar(0x2026);
    return out;
}
