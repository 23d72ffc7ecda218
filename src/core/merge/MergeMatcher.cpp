#include "MergeMatcher.h"

#include "core/dates/DateParser.h"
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

// The year of a date with how exactly the text gives it, and its day when given to the day.
void readDate(const QString &text, const QVariant &sortable, int &year, quint8 &precision, qint32 &day)
{
    const QDate d = sortable.toDate();
    if (!d.isValid())
        return;
    year = d.year();
    precision = MergeFingerprint::Approximate;
    const std::optional<DateParserDate> parsed = DateParser::dateFromString(text);
    if (!parsed || parsed->kind() != GedcomDate::Kind::Exact)
        return;
    const GedcomDate::Point &start = parsed->start();
    if (start.month > 0 && start.day > 0) {
        precision = MergeFingerprint::Day;
        day = qint32(d.toJulianDay());
    } else {
        precision = start.month > 0 ? MergeFingerprint::Month : MergeFingerprint::Year;
    }
}

// Folded names of a person's parents and partners, sorted: what tells two persons of one name
// and one set of dates apart when nothing else does.
QStringList relativesOf(const Person *person)
{
    QStringList names;
    for (BaseObject *o : person->allParents())
        names << QLatin1String("p:") + MergeMatcher::fold(static_cast<Person *>(o)->fullName());
    for (BaseObject *o : person->allPartners())
        names << QLatin1String("m:") + MergeMatcher::fold(static_cast<Person *>(o)->fullName());
    names.sort();
    return names;
}

// Whether two words of three letters or more are one letter apart: one changed, added or left out.
bool oneEditApart(QStringView a, QStringView b)
{
    if (a.size() < 3 || b.size() < 3 || std::abs(a.size() - b.size()) > 1 || a == b)
        return false;
    const QStringView shorter = a.size() <= b.size() ? a : b;
    const QStringView longer = a.size() <= b.size() ? b : a;
    qsizetype i = 0;
    while (i < shorter.size() && shorter[i] == longer[i])
        ++i;
    if (shorter.size() == longer.size())
        return shorter.mid(i + 1) == longer.mid(i + 1);
    return shorter.mid(i) == longer.mid(i + 1);
}

// The words of a folded text, at most Max of them, without allocating.
struct Words
{
    static constexpr int Max = 8;
    QStringView word[Max];
    int count = 0;
    Words(QStringView text, qsizetype minimumSize)
    {
        qsizetype start = -1;
        for (qsizetype i = 0; i <= text.size() && count < Max; ++i) {
            if (i < text.size() && text[i] != QLatin1Char(' ')) {
                if (start < 0)
                    start = i;
                continue;
            }
            if (start >= 0 && i - start >= minimumSize)
                word[count++] = text.mid(start, i - start);
            start = -1;
        }
    }
};

// How far the given names of two persons who both have several agree, as the share of the
// shorter list found in the other (in any order, a typo allowed); -1 when either has one name.
// Particles and initials ("of", "J.") are left out.
double givenNamesListAgreement(const QString &a, const QString &b)
{
    const Words wa(a, 3);
    const Words wb(b, 3);
    if (wa.count < 2 || wb.count < 2)
        return -1;
    const Words &x = wa.count <= wb.count ? wa : wb;
    const Words &y = wa.count <= wb.count ? wb : wa;
    int found = 0;
    for (int i = 0; i < x.count; ++i)
        for (int j = 0; j < y.count; ++j)
            if (x.word[i] == y.word[j] || MergeMatcher::similarity(x.word[i], y.word[j]) >= 0.8
                || oneEditApart(x.word[i], y.word[j])) {
                ++found;
                break;
            }
    return double(found) / double(x.count);
}

// Places spelt alike ("Buckingham House" and "Buckingham House.") are one place for a person's
// score; the place merge asks about them on its own.
double placeAgreement(const QString &a, const QString &b)
{
    if (a == b)
        return 1;
    // Letters and digits only, compared with one letter allowed to differ.
    constexpr qsizetype Max = 160;
    char16_t x[Max], y[Max];
    qsizetype nx = 0, ny = 0;
    for (const QChar c : a)
        if (c.isLetterOrNumber() && nx < Max)
            x[nx++] = c.unicode();
    for (const QChar c : b)
        if (c.isLetterOrNumber() && ny < Max)
            y[ny++] = c.unicode();
    const QStringView vx(x, nx), vy(y, ny);
    return !vx.isEmpty() && (vx == vy || oneEditApart(vx, vy)) ? 0.9 : 0.0;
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

double MergeMatcher::similarity(QStringView a, QStringView b)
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

QString MergeMatcher::foldedLocationOf(const BaseObject *place)
{
    return placeTextOf(place);
}

MergeFingerprint MergeMatcher::fingerprint(const BaseObject *object, const Interner &intern, const PlaceText &placeText)
{
    const auto place = [&placeText, &intern](const BaseObject *p) {
        return p && placeText ? placeText(p) : intern(placeTextOf(p));
    };
    MergeFingerprint f;
    f.object = const_cast<BaseObject *>(object);
    if (!object)
        return f;
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        const auto *person = static_cast<const Person *>(object);
        f.primaryText = intern(fold(person->lastName()));
        const QString middle = person->nameMiddle();
        f.givenNames = intern(fold(middle.isEmpty() ? person->firstName()
                                                    : person->firstName() + QLatin1Char(' ') + middle));
        f.secondaryText = intern(firstWord(f.givenNames));
        f.primaryCode = intern(phoneticCode(f.primaryText));
        f.secondaryCode = intern(phoneticCode(f.secondaryText));
        readDate(person->cachedBirthDate(), person->value(QStringLiteral("cached_birthDateAsDate")), f.year1,
                 f.precision1, f.day1);
        readDate(person->cachedDeathDate(), person->value(QStringLiteral("cached_deathDateAsDate")), f.year2,
                 f.precision2, f.day2);
        const int gender = person->gender();
        f.gender = gender == Person::UnknownGender ? -1 : gender;
        if (const PersonEvent *birth = person->birthEvent())
            f.place1 = place(birth->toOne(QStringLiteral("assignedPlace")));
        if (const PersonEvent *death = person->deathEvent())
            f.place2 = place(death->toOne(QStringLiteral("assignedPlace")));
    } else if (object->isKindOfEntity(QStringLiteral("Family"))) {
        const auto *family = static_cast<const Family *>(object);
        f.man = family->man();
        f.woman = family->woman();
        f.children.assign(family->children().begin(), family->children().end());
        f.year1 = yearOf(family->value(QStringLiteral("cached_marriageDateAsDate")));
        const QVariant marriage = family->value(QStringLiteral("cached_marriageDateAsDate"));
        if (marriage.toDate().isValid()) {
            f.precision1 = MergeFingerprint::Approximate;
            f.day1 = qint32(marriage.toDate().toJulianDay());
        }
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
                best = std::max(best, similarity(x, y));
        }
    return best;
}

double MergeMatcher::dateAgreement(quint8 precisionA, int yearA, qint32 dayA, quint8 precisionB, int yearB,
                                   qint32 dayB)
{
    if (precisionA == MergeFingerprint::NoDate || precisionB == MergeFingerprint::NoDate)
        return -1;
    if (precisionA == MergeFingerprint::Day && precisionB == MergeFingerprint::Day) {
        if (dayA == dayB)
            return 1;
        // A day or a month miswritten, or a digit of the year with day and month agreeing.
        if (std::abs(qint64(dayA) - qint64(dayB)) <= 31)
            return 0.6;
        const QDate a = QDate::fromJulianDay(dayA);
        const QDate b = QDate::fromJulianDay(dayB);
        if (a.month() == b.month() && a.day() == b.day() && std::abs(yearA - yearB) <= 10)
            return 0.5;
        return 0;
    }
    const int d = std::abs(yearA - yearB);
    if (d == 0)
        return precisionA == precisionB && precisionA != MergeFingerprint::Approximate ? 1.0 : 0.9;
    if (d == 1)
        return 0.6;
    if (d == 2)
        return 0.4;
    if (d <= 5)
        return 0.15;
    return 0;
}

double MergeMatcher::scorePersons(const MergeFingerprint &a, const MergeFingerprint &b) const
{
    // Names below these agreements are different names, not one name spelt two ways: such a
    // pair is at most a hint, whatever else agrees.
    constexpr double DifferentGivenNames = 0.8;
    constexpr double DifferentSurnames = 0.85;
    constexpr double DifferentNamesCap = 0.6;
    // A name with no date or place that agrees: asked about in a merge, never offered by the
    // duplicate search.
    constexpr double NameAloneCap = 0.7;
    // Without a name to compare (one side has only a surname, the other only a given name).
    constexpr double NoNameCap = 0.45;
    // Dates that differ: siblings of one name are born a year or two apart. A date that differs
    // needs the other date agreeing before the pair is offered; dates far apart, or known to the
    // day and different, are two persons unless the other date agrees. One fact alone that
    // agrees (not to the day) is asked about, not offered.
    constexpr double DifferingDateCap = 0.75;
    constexpr double ContradictingDatesCap = 0.6;
    constexpr double Agreeing = 0.85;
    constexpr double OneLetterApart = 0.85;

    const bool bothGiven = !a.secondaryText.isEmpty() && !b.secondaryText.isEmpty();
    const bool bothSurnames = !a.primaryText.isEmpty() && !b.primaryText.isEmpty();
    double given = bothGiven ? similarity(a.secondaryText, b.secondaryText) : 0;
    // One letter changed weighs more in a short name than the similarity says (Jan and Jon).
    if (bothGiven && given < OneLetterApart && oneEditApart(a.secondaryText, b.secondaryText))
        given = OneLetterApart;
    // The other given names, or an initial, only when the first names disagree.
    if (bothGiven && given < DifferentGivenNames
        && (a.givenNames.size() > a.secondaryText.size() || b.givenNames.size() > b.secondaryText.size()
            || a.secondaryText.size() <= 2 || b.secondaryText.size() <= 2))
        given = std::max(given, givenNamesAgreement(a.givenNames, b.givenNames));
    double surname = bothSurnames ? similarity(a.primaryText, b.primaryText) : 0;
    if (bothSurnames && !a.primaryCode.isEmpty() && a.primaryCode == b.primaryCode)
        surname = std::max(surname, 0.9);
    const bool namesDiffer = (bothGiven && given < DifferentGivenNames) || (bothSurnames && surname < DifferentSurnames);
    const bool gendersDiffer = a.gender >= 0 && b.gender >= 0 && a.gender != b.gender;
    if ((namesDiffer && DifferentNamesCap < m_floor) || (gendersDiffer && 0.2 < m_floor))
        return 0;

    Evidence e;
    if (bothGiven)
        e.add(given, 4);
    if (bothSurnames)
        e.add(surname, 3);
    // Two persons with several given names each: George Alexander is not George Louis.
    const double others = bothGiven ? givenNamesListAgreement(a.givenNames, b.givenNames) : -1;
    if (others >= 0)
        e.add(others, 2);
    const bool hasName = e.weight > 0;
    const double birth = dateAgreement(a.precision1, a.year1, a.day1, b.precision1, b.year1, b.day1);
    const double death = dateAgreement(a.precision2, a.year2, a.day2, b.precision2, b.year2, b.day2);
    if (birth >= 0)
        e.add(birth, 3);
    if (death >= 0)
        e.add(death, 2);
    double place1 = -1, place2 = -1;
    if (!a.place1.isEmpty() && !b.place1.isEmpty())
        e.add(place1 = placeAgreement(a.place1, b.place1), 1);
    if (!a.place2.isEmpty() && !b.place2.isEmpty())
        e.add(place2 = placeAgreement(a.place2, b.place2), 1);
    double s = e.mean();
    // Dates agreeing to the day are rarely chance.
    const bool birthToTheDay = birth >= 1 && a.precision1 == MergeFingerprint::Day;
    const bool deathToTheDay = death >= 1 && a.precision2 == MergeFingerprint::Day;
    if (birthToTheDay || deathToTheDay)
        s += (1 - s) * (birthToTheDay && deathToTheDay ? 0.6 : 0.4);

    const bool birthAgrees = birth >= Agreeing;
    const bool deathAgrees = death >= Agreeing;
    // What backs the name: a date to the day, or two facts that agree (a year and a place, two
    // years, two places). One year in common is what persons of one name share by chance.
    // A surname in common counts as such a fact: royals, who share given names most, have none.
    const int agreeing = int(birthAgrees) + int(deathAgrees) + int(place1 >= Agreeing) + int(place2 >= Agreeing);
    const bool surnameAgrees = bothSurnames && surname >= DifferentSurnames;
    if (!hasName)
        s = std::min(s, NoNameCap);
    else if (agreeing == 0)
        s = std::min(s, NameAloneCap);
    else if (agreeing + int(surnameAgrees) == 1 && !birthToTheDay && !deathToTheDay)
        s = std::min(s, DifferingDateCap);
    if (others >= 0 && others < 0.6)
        s = std::min(s, DifferingDateCap);
    const auto contradicts = [](double agreement, quint8 pa, quint8 pb) {
        if (agreement < 0)
            return false;
        // Years three or more apart (whatever else agrees), or days known on both sides that
        // differ (unless the other date agrees: a day miswritten).
        return agreement <= 0.15 || (agreement <= 0.5 && pa == MergeFingerprint::Day && pb == MergeFingerprint::Day);
    };
    if ((contradicts(birth, a.precision1, b.precision1) && (!deathAgrees || birth <= 0.15))
        || (contradicts(death, a.precision2, b.precision2) && (!birthAgrees || death <= 0.15)))
        s = std::min(s, ContradictingDatesCap);
    if ((birth >= 0 && !birthAgrees && !deathAgrees) || (death >= 0 && !deathAgrees && !birthAgrees))
        s = std::min(s, DifferingDateCap);
    if (gendersDiffer)
        s *= 0.2;
    // Same surname, year and places do not make Kerstin and Elisabeth one person, nor the same
    // given name and year Jan García and Jan Martin.
    if (namesDiffer)
        s = std::min(s, DifferentNamesCap);
    return std::clamp(s, 0.0, 1.0);
}

bool MergeMatcher::agreesInEverything(const QString &entityName, const MergeFingerprint &a,
                                      const MergeFingerprint &b) const
{
    if (!a.object || !b.object)
        return false;
    if (entityName == QLatin1String("Person")) {
        if (a.primaryText != b.primaryText || a.givenNames != b.givenNames || a.gender != b.gender
            || a.year1 != b.year1 || a.precision1 != b.precision1 || a.day1 != b.day1 || a.year2 != b.year2
            || a.precision2 != b.precision2 || a.day2 != b.day2 || a.place1 != b.place1 || a.place2 != b.place2)
            return false;
        const auto *pa = static_cast<const Person *>(a.object);
        const auto *pb = static_cast<const Person *>(b.object);
        if (fold(pa->namePrefix()) != fold(pb->namePrefix()) || fold(pa->nameSuffix()) != fold(pb->nameSuffix()))
            return false;
        const QStringList relatives = relativesOf(pa);
        if (relatives != relativesOf(pb))
            return false;
        // A name alone says too little to take one person for another unasked.
        return a.year1 || a.year2 || !a.place1.isEmpty() || !a.place2.isEmpty() || !relatives.isEmpty();
    }
    if (entityName == QLatin1String("Family")) {
        const auto counterpart = [this](BaseObject *o) -> BaseObject * {
            return o && m_counterpart ? m_counterpart(o) : nullptr;
        };
        const auto samePartner = [&](BaseObject *incoming, BaseObject *kept) {
            return incoming ? counterpart(incoming) == kept && kept : !kept;
        };
        if ((!a.man && !a.woman) || !samePartner(a.man, b.man) || !samePartner(a.woman, b.woman))
            return false;
        if (a.day1 != b.day1 || a.children.size() != b.children.size())
            return false;
        for (BaseObject *child : a.children) {
            BaseObject *c = counterpart(child);
            if (!c || std::find(b.children.begin(), b.children.end(), c) == b.children.end())
                return false;
        }
        return true;
    }
    if (a.primaryText.isEmpty() || a.primaryText != b.primaryText)
        return false;
    if (entityName == QLatin1String("Place")) {
        if (a.hasCoordinate != b.hasCoordinate)
            return false;
        return !a.hasCoordinate || distanceKm(a.latitude, a.longitude, b.latitude, b.longitude) < 0.05;
    }
    if (entityName == QLatin1String("Source"))
        return a.secondaryText == b.secondaryText && a.year1 == b.year1;
    if (entityName == QLatin1String("PlaceTemplate"))
        return a.secondaryText == b.secondaryText;
    return true;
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
