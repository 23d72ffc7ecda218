#include "MergeMatcher.h"

#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/Predicate.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QString placeTextOf(const BaseObject *place)
{
    return place ? MergeMatcher::fold(static_cast<const Place *>(place)->normalLocationString())
                 : QString();
}

int yearOf(const QVariant &date)
{
    const QDate d = date.toDate();
    return d.isValid() ? d.year() : 0;
}

QString firstWord(const QString &folded)
{
    const qsizetype blank = folded.indexOf(QLatin1Char(' '));
    return blank < 0 ? folded : folded.left(blank);
}

int yearInText(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("\\b(1[0-9]{3}|20[0-9]{2})\\b"));
    const QRegularExpressionMatch m = year.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Weighted mean over the parts both sides know.
struct Evidence
{
    double sum = 0;
    double weight = 0;
    void add(double value, double w)
    {
        sum += value * w;
        weight += w;
    }
    double mean() const { return weight > 0 ? sum / weight : 0; }
};

} // namespace

QString MergeMatcher::fold(const QString &text)
{
    return Predicate::foldText(text, Predicate::CaseInsensitive | Predicate::DiacriticInsensitive)
        .simplified();
}

QString MergeMatcher::phoneticCode(const QString &folded)
{
    // Letters of one group share a digit; vowels and h, w, y separate equal digits (h and w
    // do not).
    static const char codes[26] = {'0', '1', '2', '3', '0', '1', '2', '0', '0', '2', '2', '4', '5',
                                   '5', '0', '1', '2', '6', '2', '3', '0', '1', '0', '2', '0', '2'};
    QString out;
    char last = 0;
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        if (u < 'a' || u > 'z')
            continue;
        const char code = codes[u - 'a'];
        if (out.isEmpty()) {
            out.append(QChar(u - 'a' + 'A'));
            last = code;
            continue;
        }
        if (code != '0' && code != last)
            out.append(QLatin1Char(code));
        if (u != 'h' && u != 'w')
            last = code;
        if (out.size() == 4)
            break;
    }
    if (out.isEmpty())
        return out;
    while (out.size() < 4)
        out.append(QLatin1Char('0'));
    return out;
}

double MergeMatcher::similarity(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    if (a == b)
        return 1;
    const qsizetype la = a.size();
    const qsizetype lb = b.size();
    const QChar *pa = a.constData();
    const QChar *pb = b.constData();
    // Names are short: the match marks live on the stack unless a text is long.
    constexpr qsizetype Small = 64;
    char smallA[Small] = {};
    char smallB[Small] = {};
    std::vector<char> largeA, largeB;
    char *matchedA = smallA;
    char *matchedB = smallB;
    if (la > Small || lb > Small) {
        largeA.assign(size_t(la), 0);
        largeB.assign(size_t(lb), 0);
        matchedA = largeA.data();
        matchedB = largeB.data();
    }
    const qsizetype window = std::max<qsizetype>(0, std::max(la, lb) / 2 - 1);
    qsizetype matches = 0;
    for (qsizetype i = 0; i < la; ++i) {
        const qsizetype from = std::max<qsizetype>(0, i - window);
        const qsizetype to = std::min(lb, i + window + 1);
        const QChar c = pa[i];
        for (qsizetype j = from; j < to; ++j) {
            if (matchedB[j] || c != pb[j])
                continue;
            matchedA[i] = matchedB[j] = 1;
            ++matches;
            break;
        }
    }
    if (matches == 0)
        return 0;
    qsizetype transpositions = 0;
    for (qsizetype i = 0, j = 0; i < la; ++i) {
        if (!matchedA[i])
            continue;
        while (!matchedB[j])
            ++j;
        if (pa[i] != pb[j])
            ++transpositions;
        ++j;
    }
    const double m = double(matches);
    const double jaro = (m / double(la) + m / double(lb) + (m - double(transpositions) / 2) / m) / 3;
    qsizetype prefix = 0;
    while (prefix < 4 && prefix < la && prefix < lb && pa[prefix] == pb[prefix])
        ++prefix;
    return jaro + double(prefix) * 0.1 * (1 - jaro);
}

double MergeMatcher::wordSimilarity(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    if (a == b)
        return 1;
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList wordsA = a.split(separators, Qt::SkipEmptyParts);
    const QStringList wordsB = b.split(separators, Qt::SkipEmptyParts);
    if (wordsA.size() <= 1 && wordsB.size() <= 1)
        return similarity(a, b);
    if (wordsA.isEmpty() || wordsB.isEmpty())
        return 0;
    // Each word of one text pairs with at most one of the other: equal, or alike enough to be
    // the same word misspelt.
    constexpr double TypoSimilarity = 0.88;
    std::vector<char> used(size_t(wordsB.size()), 0);
    int shared = 0;
    for (const QString &word : wordsA) {
        for (qsizetype j = 0; j < wordsB.size(); ++j) {
            if (used[size_t(j)])
                continue;
            const QString &other = wordsB.at(j);
            const bool same = word == other
                              || (word.size() >= 4 && other.size() >= 4 && similarity(word, other) >= TypoSimilarity);
            if (same) {
                used[size_t(j)] = 1;
                ++shared;
                break;
            }
        }
    }
    const double dice = 2.0 * shared / double(wordsA.size() + wordsB.size());
    return 0.15 * similarity(a, b) + 0.85 * dice;
}

double MergeMatcher::yearAgreement(int a, int b)
{
    const int d = std::abs(a - b);
    if (d == 0)
        return 1;
    if (d == 1)
        return 0.9;
    if (d == 2)
        return 0.75;
    if (d <= 5)
        return 0.4;
    if (d <= 10)
        return 0.1;
    return 0;
}

double MergeMatcher::distanceKm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double radians = M_PI / 180.0;
    const double dLat = (lat2 - lat1) * radians;
    const double dLon = (lon2 - lon1) * radians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(lat1 * radians) * std::cos(lat2 * radians) * std::sin(dLon / 2)
                           * std::sin(dLon / 2);
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(h)));
}

MergeFingerprint MergeMatcher::fingerprint(const BaseObject *object)
{
    return fingerprint(object, [](const QString &text) { return text; });
}

MergeFingerprint MergeMatcher::fingerprint(const BaseObject *object, const Interner &intern)
{
    MergeFingerprint f;
    f.object = const_cast<BaseObject *>(object);
    if (!object)
        return f;
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        const auto *person = static_cast<const Person *>(object);
        f.primaryText = intern(fold(person->lastName()));
        f.givenNames = intern(fold(person->firstName()));
        f.secondaryText = intern(firstWord(f.givenNames));
        f.primaryCode = intern(phoneticCode(f.primaryText));
        f.secondaryCode = intern(phoneticCode(f.secondaryText));
        f.year1 = yearOf(person->value(QStringLiteral("cached_birthDateAsDate")));
        f.year2 = yearOf(person->value(QStringLiteral("cached_deathDateAsDate")));
        const int gender = person->gender();
        f.gender = gender == Person::UnknownGender ? -1 : gender;
        if (const PersonEvent *birth = person->birthEvent())
            f.place1 = intern(placeTextOf(birth->toOne(QStringLiteral("assignedPlace"))));
        if (const PersonEvent *death = person->deathEvent())
            f.place2 = intern(placeTextOf(death->toOne(QStringLiteral("assignedPlace"))));
    } else if (object->isKindOfEntity(QStringLiteral("Family"))) {
        const auto *family = static_cast<const Family *>(object);
        f.man = family->man();
        f.woman = family->woman();
        f.children.assign(family->children().begin(), family->children().end());
        f.year1 = yearOf(family->value(QStringLiteral("cached_marriageDateAsDate")));
    } else if (object->isKindOfEntity(QStringLiteral("Place"))) {
        const auto *place = static_cast<const Place *>(object);
        f.primaryText = intern(fold(place->normalLocationString()));
        f.secondaryText = intern(fold(place->normalLocationStringWithOnlyFirstKeyRelation()));
        if (f.secondaryText.isEmpty())
            f.secondaryText = intern(fold(Place::firstNamedPart(place->normalLocationString())));
        if (const Coordinate *c = place->coordinate()) {
            f.hasCoordinate = true;
            f.latitude = c->latitude();
            f.longitude = c->longitude();
        }
    } else if (object->isKindOfEntity(QStringLiteral("Source"))) {
        QString title = object->value(QStringLiteral("cached_title")).toString();
        if (title.isEmpty())
            title = object->value(QStringLiteral("title")).toString();
        f.primaryText = fold(title);
        f.secondaryText = fold(object->value(QStringLiteral("author")).toString());
        f.year1 = yearInText(object->value(QStringLiteral("publicationInfo")).toString());
    } else if (object->isKindOfEntity(QStringLiteral("PlaceTemplate"))) {
        f.primaryText = fold(object->value(QStringLiteral("name")).toString());
        f.secondaryText = object->value(QStringLiteral("identifier")).toString();
    } else {
        f.primaryText = fold(object->value(QStringLiteral("name")).toString());
    }
    return f;
}

double MergeMatcher::score(const QString &entityName, const MergeFingerprint &incoming,
                           const MergeFingerprint &candidate) const
{
    m_computations.fetch_add(1, std::memory_order_relaxed);
    if (entityName == QLatin1String("Person"))
        return scorePersons(incoming, candidate);
    if (entityName == QLatin1String("Family"))
        return scoreFamilies(incoming, candidate);
    if (entityName == QLatin1String("Source"))
        return scoreSources(incoming, candidate);
    if (entityName == QLatin1String("Place"))
        return scorePlaces(incoming, candidate);
    if (entityName == QLatin1String("PlaceTemplate")) {
        if (!incoming.secondaryText.isEmpty() && incoming.secondaryText == candidate.secondaryText)
            return 1;
        return incoming.primaryText == candidate.primaryText && !incoming.primaryText.isEmpty() ? 1 : 0;
    }
    return scoreNames(incoming, candidate);
}

double MergeMatcher::givenNamesAgreement(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return 0;
    if (a == b)
        return 1;
    // Folded texts have single blanks between words; an initial may carry its dot.
    const auto words = [](const QString &text) {
        QList<QStringView> out;
        for (QStringView word : QStringView(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            while (!word.isEmpty() && !word.back().isLetterOrNumber())
                word.chop(1);
            if (!word.isEmpty())
                out.append(word);
        }
        return out;
    };
    const QList<QStringView> wordsA = words(a);
    const QList<QStringView> wordsB = words(b);
    double best = 0;
    for (QStringView x : wordsA)
        for (QStringView y : wordsB) {
            if ((x.size() == 1 || y.size() == 1) && x.front() == y.front())
                best = std::max(best, 0.85);
            else
                best = std::max(best, similarity(x.toString(), y.toString()));
        }
    return best;
}

double MergeMatcher::scorePersons(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    // Names below these agreements are different names, not one name spelt two ways: such a
    // pair is at most a hint, whatever else agrees.
    constexpr double DifferentGivenNames = 0.8;
    constexpr double DifferentSurnames = 0.85;
    constexpr double DifferentNamesCap = 0.6;
    double name;
    const double surname = similarity(a.primaryText, b.primaryText);
    const bool bothGiven = !a.secondaryText.isEmpty() && !b.secondaryText.isEmpty();
    double given = bothGiven ? similarity(a.secondaryText, b.secondaryText) : 0;
    // The other given names, or an initial, only when the first names disagree.
    if (bothGiven && given < DifferentGivenNames
        && (a.givenNames.size() > a.secondaryText.size() || b.givenNames.size() > b.secondaryText.size()
            || a.secondaryText.size() <= 2 || b.secondaryText.size() <= 2))
        given = std::max(given, givenNamesAgreement(a.givenNames, b.givenNames));
    if (!bothGiven)
        name = surname * (a.secondaryText.isEmpty() && b.secondaryText.isEmpty() ? 1.0 : 0.8);
    else
        name = 0.45 * given + 0.55 * surname;
    if (!a.primaryCode.isEmpty() && a.primaryCode == b.primaryCode
        && a.secondaryCode == b.secondaryCode)
        name = std::max(name, 0.9);
    if (a.primaryText.isEmpty() && b.primaryText.isEmpty())
        name = similarity(a.secondaryText, b.secondaryText);

    Evidence e;
    e.add(name, 5);
    if (a.year1 && b.year1)
        e.add(yearAgreement(a.year1, b.year1), 3);
    if (a.year2 && b.year2)
        e.add(yearAgreement(a.year2, b.year2), 2);
    // Places are compared folded as a whole: a misspelt place is a place of its own until the
    // places are merged.
    if (!a.place1.isEmpty() && !b.place1.isEmpty())
        e.add(a.place1 == b.place1 ? 1.0 : 0.0, 1);
    if (!a.place2.isEmpty() && !b.place2.isEmpty())
        e.add(a.place2 == b.place2 ? 1.0 : 0.0, 1);
    // A name alone is a hint, not a match.
    double s = e.weight > 5 ? e.mean() : name * 0.8;
    if (a.gender >= 0 && b.gender >= 0 && a.gender != b.gender)
        s *= 0.2;
    // Same surname, year and places do not make Kerstin and Elisabeth one person, nor the same
    // given name and year Jan García and Jan Martin.
    const bool bothSurnames = !a.primaryText.isEmpty() && !b.primaryText.isEmpty();
    if ((bothGiven && given < DifferentGivenNames) || (bothSurnames && surname < DifferentSurnames))
        s = std::min(s, DifferentNamesCap);
    return std::clamp(s, 0.0, 1.0);
}

double MergeMatcher::scoreFamilies(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    auto counterpart = [this](BaseObject *o) -> BaseObject * {
        return o && m_counterpart ? m_counterpart(o) : nullptr;
    };
    Evidence e;
    auto partner = [&](BaseObject *incoming, BaseObject *kept) {
        if (!incoming || !kept)
            return;
        e.add(counterpart(incoming) == kept ? 1.0 : 0.0, 3);
    };
    partner(a.man, b.man);
    partner(a.woman, b.woman);
    if (e.weight == 0)
        return 0;
    if (a.year1 && b.year1)
        e.add(yearAgreement(a.year1, b.year1), 1);
    if (!a.children.empty() && !b.children.empty()) {
        int shared = 0;
        for (BaseObject *child : a.children)
            if (BaseObject *c = counterpart(child);
                c && std::find(b.children.begin(), b.children.end(), c) != b.children.end())
                ++shared;
        e.add(double(shared) / double(std::max(a.children.size(), b.children.size())), 1);
    }
    return std::clamp(e.mean(), 0.0, 1.0);
}

double MergeMatcher::scoreSources(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    Evidence e;
    e.add(wordSimilarity(a.primaryText, b.primaryText), 4);
    if (!a.secondaryText.isEmpty() && !b.secondaryText.isEmpty())
        e.add(wordSimilarity(a.secondaryText, b.secondaryText), 1);
    if (a.year1 && b.year1)
        e.add(a.year1 == b.year1 ? 1.0 : 0.0, 1);
    return std::clamp(e.mean(), 0.0, 1.0);
}

double MergeMatcher::scorePlaces(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    double s = a.primaryText == b.primaryText && !a.primaryText.isEmpty()
                   ? 1.0
                   : 0.9 * similarity(a.primaryText, b.primaryText);
    if (a.hasCoordinate && b.hasCoordinate) {
        const double km = distanceKm(a.latitude, a.longitude, b.latitude, b.longitude);
        if (km > 100)
            s *= 0.3;
        else if (km > 25)
            s *= 0.7;
        else if (km < 2 && s < 1)
            s = std::min(1.0, s + 0.1);
    }
    return std::clamp(s, 0.0, 1.0);
}

double MergeMatcher::scoreNames(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    return similarity(a.primaryText, b.primaryText);
}
