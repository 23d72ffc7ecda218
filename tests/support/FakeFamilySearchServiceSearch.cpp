// The test service's person search: "q" holds terms key:"value" (or key:value); a person is
// found when every term fits, and the answer is an Atom feed of entries, best first.

#include "support/FakeFamilySearchService.h"

#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/familysearch/FamilySearchRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

#include <algorithm>

namespace {

FakeHttpServer::Route answer(int status, const QJsonObject &object, const QByteArray &contentType)
{
    FakeHttpServer::Route route;
    route.status = status;
    route.contentType = contentType;
    route.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return route;
}

// "Bergen, Norway" gives "bergen" and "norway". Empty parts are dropped, so a blank text gives an
// empty list.
QStringList words(const QString &text)
{
    return text.toLower().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
}

// Every word wanted begins a word of the text.
bool namesFit(const QString &wanted, const QString &name)
{
    const QStringList have = words(name);
    const QStringList want = words(wanted);
    // The order of the words does not matter: "ann mar" fits "Maria Anna". With no words wanted,
    // every name fits, even an empty one.
    return std::all_of(want.cbegin(), want.cend(), [&have](const QString &w) {
        return std::any_of(have.cbegin(), have.cend(), [&w](const QString &h) { return h.startsWith(w); });
    });
}

// The first number of three or four digits standing by itself, so "12 Mar 1850" gives 1850 and the
// day is passed over; 0 stands for no year.
int yearIn(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("\\b(\\d{3,4})\\b")).match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// A year within two of the one wanted fits (1.0 when equal, 0.8 otherwise); without a year in
// the criterion the text must appear in the date.
double dateFit(const QString &wanted, const QString &date)
{
    const int year = yearIn(wanted);
    if (year == 0)
        return date.contains(wanted.trimmed(), Qt::CaseInsensitive) ? 1.0 : 0.0;
    // A date without a year cannot meet a year. For 1850, a date in 1852 gives 0.8 and one in 1853
    // gives 0.
    const int have = yearIn(date);
    if (have == 0 || qAbs(have - year) > 2)
        return 0.0;
    return have == year ? 1.0 : 0.8;
}

double placeFit(const QString &wanted, const QString &place)
{
    const QStringList want = words(wanted);
    const QStringList have = words(place);
    if (want.isEmpty())
        return 1.0;
    // Places need whole words, unlike names: "Berg" does not fit "Bergen, Norway", while "Norway"
    // does.
    return std::all_of(want.cbegin(), want.cend(), [&have](const QString &w) { return have.contains(w); }) ? 1.0 : 0.0;
}

} // namespace

// Every request for the search path is answered here, if only with an error. Each person of the
// tree is scored term by term, and those that fit all terms are sorted and cut to the count asked
// for.
bool FakeFamilySearchService::respondToPersonSearch(const QUrl &url, FakeHttpServer::Route *route)
{
    if (url.path() != FamilySearchRoutes::Search)
        return false;
    const QString q = QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    // A quoted value may hold spaces, an unquoted one ends at the next space: givenName:"Ann
    // Marie" surname:Lee gives two terms. The value is in the second group when quoted and in the
    // third when not.
    static const QRegularExpression term(QStringLiteral("([A-Za-z]+):(?:\"([^\"]*)\"|(\\S+))"));
    QList<QPair<QString, QString>> terms;
    for (auto it = term.globalMatch(q); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        terms.append({m.captured(1), m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)});
    }
    // Recorded before the terms are checked, so a search that is refused is listed too.
    searchQueries.append(q);
    if (terms.isEmpty()) {
        *route = answer(400, QJsonObject{{QStringLiteral("error"), QStringLiteral("no_criteria")}}, "application/json");
        return true;
    }

    const QJsonObject tree = fixture(QStringLiteral("tree"));
    const QJsonObject persons = tree.value(QStringLiteral("persons")).toObject();
    // Goes through currentPerson(), so a person is found by what was last written and not by the
    // fixture's old values.
    auto summary = [this](const QString &id) { return FamilySearchDataConverter::summaryFromGedcomX(currentPerson(id)); };
    auto parentsOf = [&tree](const QString &id) {
        // There are two places from the start, father then mother as the terms below read them, so
        // at(0) and at(1) are valid even for a person without parents. An unknown parent is an
        // empty string.
        QStringList parents{QString(), QString()};
        for (const QJsonValue &value : tree.value(QStringLiteral("children")).toArray()) {
            const QJsonArray link = value.toArray();
            if (link.at(2).toString() == id)
                parents = {link.at(0).toString(), link.at(1).toString()};
        }
        return parents;
    };
    auto spousesOf = [&tree](const QString &id) {
        QStringList spouses;
        for (const QJsonValue &value : tree.value(QStringLiteral("couples")).toArray()) {
            const QJsonArray couple = value.toArray();
            if (couple.at(0).toString() == id)
                spouses << couple.at(1).toString();
            else if (couple.at(1).toString() == id)
                spouses << couple.at(0).toString();
        }
        return spouses;
    };
    // The position in this list is compared with the summary's gender number, so the order must
    // follow those numbers. The words have to match exactly, including case.
    static const QStringList genders{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Unknown"),
                                     QStringLiteral("Intersex")};

    struct Found
    {
        QString id;
        double score;
    };
    QList<Found> found;
    // Goes through the "persons" table alone: duplicates and matches from the other tables and
    // persons created through the API are not found by a search.
    for (auto it = persons.constBegin(); it != persons.constEnd(); ++it) {
        const QString id = it.key();
        // A merged ID would resolve to its survivor and list that person a second time.
        if (mergedPersons.contains(id))
            continue;
        const FamilySearchDataConverter::PersonSummary person = summary(id);
        double score = 0;
        bool fits = true;
        for (const auto &[key, value] : std::as_const(terms)) {
            double fit = 0;
            // One fitting relative is enough, as a person can have several spouses. Unknown
            // parents are skipped, so an empty value cannot fit a parent who is not there.
            auto relativeNameFits = [&](const QStringList &ids, bool given) {
                return std::any_of(ids.cbegin(), ids.cend(), [&](const QString &other) {
                    if (other.isEmpty())
                        return false;
                    const FamilySearchDataConverter::PersonSummary relative = summary(other);
                    return namesFit(value, given ? relative.givenName : relative.surname);
                });
            };
            if (key == QLatin1String("givenName"))
                fit = namesFit(value, person.givenName);
            else if (key == QLatin1String("surname"))
                fit = namesFit(value, person.surname);
            else if (key == QLatin1String("gender"))
                fit = genders.indexOf(value) == person.gender;
            else if (key == QLatin1String("birthLikeDate"))
                fit = dateFit(value, person.birthDate);
            else if (key == QLatin1String("birthLikePlace"))
                fit = placeFit(value, person.birthPlace);
            else if (key == QLatin1String("deathLikeDate"))
                fit = dateFit(value, person.deathDate);
            else if (key == QLatin1String("deathLikePlace"))
                fit = placeFit(value, person.deathPlace);
            else if (key == QLatin1String("fatherGivenName") || key == QLatin1String("fatherSurname"))
                fit = relativeNameFits({parentsOf(id).at(0)}, key == QLatin1String("fatherGivenName"));
            else if (key == QLatin1String("motherGivenName") || key == QLatin1String("motherSurname"))
                fit = relativeNameFits({parentsOf(id).at(1)}, key == QLatin1String("motherGivenName"));
            else if (key == QLatin1String("spouseGivenName") || key == QLatin1String("spouseSurname"))
                fit = relativeNameFits(spousesOf(id), key == QLatin1String("spouseGivenName"));
            else if (key == QLatin1String("marriageLikeDate") || key == QLatin1String("marriageLikePlace"))
                fit = 0.5; // the fixture keeps no marriages: such a term narrows nothing
            else {
                *route = answer(400, QJsonObject{{QStringLiteral("error"), QStringLiteral("unknown_parameter")}},
                                "application/json");
                return true;
            }
            // One term that does not fit rules the person out, whatever the others gave.
            if (fit <= 0) {
                fits = false;
                break;
            }
            score += fit;
        }
        // The score is the mean over the terms: a fitting surname (1.0) and a birth year one off
        // (0.8) give 0.9. There is at least one term here, as a search without any was answered
        // above.
        if (fits)
            found.append({id, score / double(terms.size())});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        // Equal scores are ordered by ID, so the same search gives the same order each time.
        return a.score != b.score ? a.score > b.score : a.id < b.id;
    });
    // A missing or unreadable count becomes 0 and is raised to 1, so a single entry is answered;
    // 500 is lowered to 100. "results" below still tells how many were found before this cut.
    const int count = qBound(1, QUrlQuery(url).queryItemValue(QStringLiteral("count")).toInt(), 100);
    QJsonArray entries;
    for (const Found &f : std::as_const(found).mid(0, count)) {
        const QJsonObject person = currentPerson(f.id);
        entries.append(QJsonObject{
            {QStringLiteral("id"), f.id},
            {QStringLiteral("score"), f.score},
            {QStringLiteral("title"), QStringLiteral("Person %1").arg(f.id)},
            {QStringLiteral("content"),
             QJsonObject{{QStringLiteral("gedcomx"), QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}}}}}});
    }
    *route = answer(200, QJsonObject{{QStringLiteral("results"), int(found.size())}, {QStringLiteral("entries"), entries}},
                    FamilySearchRoutes::AtomMediaType);
    return true;
}
