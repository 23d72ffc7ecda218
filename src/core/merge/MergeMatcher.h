#pragma once

#include <QString>

#include <atomic>
#include <functional>

class BaseObject;

// What the matcher compares of one object, worked out once: folded and phonetic names, years,
// folded places, coordinates. Texts are shared with the index's intern table, so a tree's
// fingerprints cost little more than their pointers.
struct MergeFingerprint
{
    BaseObject *object = nullptr;
    // Person: folded surname / first given name and their phonetic codes. Place: folded full location
    // and its first part. Source: folded title and author. Repository and template: folded name
    // (and, for templates, the identifier in secondaryText).
    QString primaryText;
    QString secondaryText;
    QString primaryCode;
    QString secondaryCode;
    // Person: all folded given names (first and middle).
    QString givenNames;
    // Person: birth and death year. Family: marriage year. Source: a year of its publication.
    int year1 = 0;
    int year2 = 0;
    // How exactly the dates of year1 and year2 are known, and their first days (Julian day
    // numbers) when known to the day.
    enum DatePrecision : quint8 { NoDate = 0, Approximate, Year, Month, Day };
    quint8 precision1 = NoDate;
    quint8 precision2 = NoDate;
    qint32 day1 = 0;
    qint32 day2 = 0;
    int gender = -1; // persons: -1 unknown
    // Person: folded birth and death place.
    QString place1;
    QString place2;
    bool hasCoordinate = false;
    double latitude = 0;
    double longitude = 0;
    // Family: the partners and children in the object's own tree.
    BaseObject *man = nullptr;
    BaseObject *woman = nullptr;
    std::vector<BaseObject *> children;
};

// Scores how well an incoming object matches an object of the open tree, from 0 (nothing in
// common) to 1 (the same): persons by folded and phonetic names, gender, birth and death dates
// and places; families by partners, marriage year and children; sources by title, author and
// year; places by folded location and distance; repositories and place templates by name.
//
// Persons: what only one side knows counts neither way (a missing surname, a missing date). Names
// that are different names cap the score, whatever else agrees; dates known on both sides that
// differ pull it down, dates known to the day that agree lift it; a name with nothing else to
// back it is a hint, below what the duplicate search offers.
class MergeMatcher
{
public:
    // Maps an object of the incoming tree to its counterpart in the open tree, when the merge
    // has decided one (families are scored by their partners' counterparts).
    using CounterpartLookup = std::function<BaseObject *(BaseObject *incoming)>;

    static MergeFingerprint fingerprint(const BaseObject *object);
    // The same, with texts taken from (and added to) the intern table.
    using Interner = std::function<QString(const QString &)>;
    // placeText, when given, answers a place's folded location (a caller fingerprinting many
    // persons keeps each place's once).
    using PlaceText = std::function<QString(const BaseObject *place)>;
    static MergeFingerprint fingerprint(const BaseObject *object, const Interner &intern,
                                        const PlaceText &placeText = {});
    static QString foldedLocationOf(const BaseObject *place);

    double score(const QString &entityName, const MergeFingerprint &incoming,
                 const MergeFingerprint &candidate) const;
    // Whether the two objects agree in everything the matcher compares (and, for persons, in
    // the names of their parents and partners), so that a merge may take one for the other
    // without asking. A person known by nothing but a name never agrees so.
    bool agreesInEverything(const QString &entityName, const MergeFingerprint &incoming,
                            const MergeFingerprint &candidate) const;
    void setCounterpartLookup(CounterpartLookup lookup) { m_counterpart = std::move(lookup); }
    // Scores below this floor are of no interest to the caller: a pair of persons that cannot
    // reach it (different names, another gender) may be answered as 0 without weighing the rest.
    void setScoreFloor(double floor) { m_floor = floor; }

    // How many pairs were scored since the matcher was made (the benchmark's bound).
    quint64 scoreComputations() const { return m_computations.load(std::memory_order_relaxed); }

    double scorePersons(const MergeFingerprint &a, const MergeFingerprint &b) const;
    double scoreFamilies(const MergeFingerprint &a, const MergeFingerprint &b) const;
    double scoreSources(const MergeFingerprint &a, const MergeFingerprint &b) const;
    double scorePlaces(const MergeFingerprint &a, const MergeFingerprint &b) const;
    double scoreNames(const MergeFingerprint &a, const MergeFingerprint &b) const;

    // Lower case without accents, inner runs of blanks made one.
    static QString fold(const QString &text);
    // American Soundex of a folded word ("R163"); empty for a text without letters.
    static QString phoneticCode(const QString &folded);
    // Jaro-Winkler similarity, 1 for equal texts, 0 when either is empty.
    static double similarity(QStringView a, QStringView b);
    // For texts of several words (titles, authors): how many words the two share (a word with a
    // typo counts), blended with a little of the texts' similarity. A shared opening such as
    // "parish register" alone does not make two titles alike.
    static double wordSimilarity(const QString &a, const QString &b);
    // How well two folded lists of given names agree: the best pair of one name from each side,
    // in any order; an initial agrees with a name it begins.
    static double givenNamesAgreement(const QString &a, const QString &b);
    static double yearAgreement(int a, int b);
    // How well two dates of persons agree, 0 to 1; -1 when either side has none.
    static double dateAgreement(quint8 precisionA, int yearA, qint32 dayA, quint8 precisionB, int yearB,
                                qint32 dayB);
    // Great-circle distance in kilometres.
    static double distanceKm(double lat1, double lon1, double lat2, double lon2);

private:
    CounterpartLookup m_counterpart;
    double m_floor = 0;
    mutable std::atomic<quint64> m_computations{0};
};
