#pragma once

#include <QDate>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

class BaseObject;

// How the rows of the merge questions are ordered: by "Name" (folded, persons by their sorting
// name), by "Date" or "BirthDate" (a person's birth, a family's marriage; rows without one go
// last) or by a number read best first (the match score, the count of possible duplicates).
// Reversing turns each order; rows the user added stay on top either way.
struct MergeRowSortKey
{
    QString name;
    QDate date;
    double number = 0;
    bool addedByUser = false;

    // The key of an object's row for the sorting: only the part the sorting reads is worked out.
    static MergeRowSortKey forObject(const BaseObject *object, const QString &sorting, double number,
                                     bool addedByUser);
    // The "Name" and "Date" values of an object's row.
    static QString sortingName(const BaseObject *object);
    static QDate sortingDate(const BaseObject *object);
    static QString localizedNameForSortingIdentifier(const QString &identifier);
    // Negative when a goes before b (before reversing).
    static int compare(const QString &sorting, const MergeRowSortKey &a, const MergeRowSortKey &b);
};

// Sorts rows stably; keyOf gives a row's key and is asked once per row.
template <typename Row, typename KeyOf>
void sortMergeRows(std::vector<Row> &rows, const QString &sorting, bool reversed, KeyOf keyOf)
{
    std::vector<std::pair<MergeRowSortKey, Row>> keyed;
    keyed.reserve(rows.size());
    for (Row &row : rows)
        keyed.emplace_back(keyOf(row), std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &a, const auto &b) {
        if (a.first.addedByUser != b.first.addedByUser)
            return a.first.addedByUser;
        const int order = MergeRowSortKey::compare(sorting, a.first, b.first);
        return reversed ? order > 0 : order < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = std::move(keyed[i].second);
}
