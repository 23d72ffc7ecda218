#pragma once

#include "core/gedcom/GedcomIssue.h"

#include <QHash>

#include <vector>

// The issues of one read. A damaged file can produce an issue on every line; the list keeps the
// first issues of each kind in full and only counts the rest, so that memory stays bounded
// while no issue goes unreported.
class GedcomIssueList
{
public:
    static constexpr qsizetype DefaultKeptPerKind = 2000;
    static constexpr qsizetype MaxDetailLength = 120;

    explicit GedcomIssueList(qsizetype keptPerKind = DefaultKeptPerKind);

    void add(GedcomIssue::Kind kind, int lineNumber, const QString &tag = QString(),
             QStringView detail = {});

    const std::vector<GedcomIssue> &issues() const { return m_issues; }
    bool isEmpty() const { return m_total == 0; }
    // Every issue reported, kept or only counted.
    qsizetype totalCount() const { return m_total; }
    qsizetype count(GedcomIssue::Kind kind) const { return m_counts.value(kind); }
    // Issues of the kind that were counted but not kept.
    qsizetype droppedCount(GedcomIssue::Kind kind) const;
    bool contains(GedcomIssue::Kind kind) const { return count(kind) > 0; }

    // Shortens a text for an issue's detail, replacing control characters.
    static QString shortened(QStringView text);

private:
    std::vector<GedcomIssue> m_issues;
    QHash<GedcomIssue::Kind, qsizetype> m_counts;
    qsizetype m_keptPerKind;
    qsizetype m_total = 0;
};
