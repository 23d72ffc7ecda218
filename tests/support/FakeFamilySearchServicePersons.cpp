// The test service's answers for comparing, writing and merging persons: a person with its
// families, the merge analysis and the merge, the places search, and writes into a person.

#include "support/FakeFamilySearchService.h"

#include "core/familysearch/FamilySearchRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>

namespace {

// The content type is the caller's choice because the same kind of body goes out as plain JSON, as
// GEDCOM X or as an Atom feed; the object is written without added whitespace.
FakeHttpServer::Route json(int status, const QJsonObject &object, const QByteArray &contentType)
{
    FakeHttpServer::Route route;
    route.status = status;
    route.contentType = contentType;
    route.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return route;
}

FakeHttpServer::Route failure(int status, const char *error)
{
    return json(status, QJsonObject{{QStringLiteral("error"), QString::fromLatin1(error)}}, "application/json");
}

// A value that is no object, or has no "type", gives an empty string. That equals neither the
// birth nor the death type, so such a fact counts as an ordinary one when a person is written.
QString factType(const QJsonValue &fact)
{
    return fact.toObject().value(QStringLiteral("type")).toString();
}

} // namespace

// Looks a person up in three steps: follow the merges to the survivor, take what was written
// through the API, then fall back to the fixture. With A merged into B and B into C, asking for A
// gives C. The result may therefore carry another ID than the one asked for, and callers that must
// treat a merged ID differently have to check mergedPersons themselves.
QJsonObject FakeFamilySearchService::currentPerson(const QString &id) const
{
    QString current = id;
    // The hop limit ends the walk even if a test fills mergedPersons with a circle; the merge
    // request cannot build one, as it refuses persons already merged.
    for (int hops = 0; mergedPersons.contains(current) && hops < 8; ++hops)
        current = mergedPersons.value(current);
    // Looked up under the survivor's ID, after the merges are followed, so a write into the
    // survivor also shows when the duplicate is asked for.
    if (changedPersons.contains(current))
        return changedPersons.value(current);
    const QJsonObject tree = fixture(QStringLiteral("tree"));
    // The persons of the tree, then the ones the service offers as duplicates or as matches.
    for (const char *table : {"persons", "duplicatePersons", "matchPersons"}) {
        const QJsonObject person = tree.value(QLatin1String(table)).toObject().value(current).toObject();
        if (!person.isEmpty())
            return person;
    }
    return {};
}

// Builds the history anew at each call from the fixture's times, laterChanges and restoredChanges.
// Entries stand in that order and are not sorted by time. The restore request reads the same list
// to decide what it may restore, so a change to the IDs or links here changes that request too.
QJsonArray FakeFamilySearchService::changesOfPerson(const QString &personID) const
{
    const QJsonObject tree = fixture(QStringLiteral("tree"));
    const QString agentID = tree.value(QStringLiteral("contributors")).toObject().value(personID).toString();
    const QString agentName = fixture(QStringLiteral("agents")).value(agentID).toObject().value(QStringLiteral("names"))
                                  .toArray().first().toObject().value(QStringLiteral("value")).toString();
    QList<qint64> times;
    // Read as 64-bit numbers, since times in milliseconds do not fit an int and toInt() would give
    // 0 for them.
    for (const QJsonValue &updated : tree.value(QStringLiteral("changes")).toObject().value(personID).toArray())
        times << updated.toVariant().toLongLong();
    // Appended after the fixture's times because a change's ID comes from its position: with two
    // times in the fixture, the first later change becomes number 3, and numbers 1 and 2 keep
    // their meaning.
    times << laterChanges.value(personID);
    static const char *const titles[] = {"Birth changed", "Name changed", "Death changed"};
    QJsonArray entries;
    // The first time is the creation and the rest take the titles in turn. With five times, i = 1,
    // 2 and 3 give birth, name and death, and i = 4 gives (4 - 1) % 3 = 0, birth again.
    for (qsizetype i = 0; i < times.size(); ++i) {
        const QString changeID = QStringLiteral("CH-%1-%2").arg(personID).arg(i + 1);
        const bool created = i == 0;
        QJsonObject entry{{QStringLiteral("id"), changeID},
                          {QStringLiteral("updated"), times.at(i)},
                          {QStringLiteral("title"), created ? QStringLiteral("Person created")
                                                            : QString::fromLatin1(titles[(i - 1) % 3])},
                          {QStringLiteral("changeInfo"),
                           QJsonArray{QJsonObject{{QStringLiteral("reason"),
                                                   created ? QString() : QStringLiteral("Corrected from the church book")}}}}};
        if (!agentID.isEmpty())
            entry.insert(QStringLiteral("contributors"),
                         QJsonArray{QJsonObject{{QStringLiteral("name"), agentName},
                                                {QStringLiteral("uri"), FamilySearchRoutes::path(FamilySearchRoutes::Agent, agentID)}}});
        // The link is the sole sign that a change can be restored. The creation has none, and a
        // change loses its link once its ID is in restoredChanges, so a second restore of it is
        // refused.
        if (!created && !restoredChanges.contains(changeID))
            entry.insert(QStringLiteral("links"),
                         QJsonObject{{QStringLiteral("restore"),
                                      QJsonObject{{QStringLiteral("href"),
                                                   FamilySearchRoutes::path(FamilySearchRoutes::ChangeRestore, changeID)}}}});
        entries.append(entry);
    }
    // A restore is a change of its own, by the signed-in user.
    for (qsizetype i = 0; i < restoredChanges.size(); ++i) {
        // The hyphen after the person's ID keeps a longer ID with the same beginning out: the
        // changes of "P12" do not show up for "P1".
        if (!restoredChanges.at(i).startsWith(QStringLiteral("CH-%1-").arg(personID)))
            continue;
        // The position in the list shared by all persons is added to a fixed time, so restores
        // keep their order: the second one is stamped 1800000000001. The suffix "-R" makes the ID
        // differ from the restored change's, and it no longer ends in a number, so a restore
        // cannot itself be restored.
        entries.append(QJsonObject{{QStringLiteral("id"), restoredChanges.at(i) + QStringLiteral("-R")},
                                   {QStringLiteral("updated"), qint64(1800000000000) + i},
                                   {QStringLiteral("title"), QStringLiteral("Change restored")},
                                   {QStringLiteral("contributors"),
                                    QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Tovan Erling")},
                                                           {QStringLiteral("uri"), FamilySearchRoutes::path(
                                                                                       FamilySearchRoutes::Agent,
                                                                                       QStringLiteral("TU-TEST-0001"))}}}}});
    }
    return entries;
}

// Tries the person routes one after another. True means that *route holds the answer, which may be
// an error; false means that *route was left untouched, because the path is not handled here, the
// person is unknown or the method does not fit. Keep every check that returns false ahead of the
// first write to *route.
bool FakeFamilySearchService::respondToPersonsApi(const FakeHttpServer::Request &request, const QUrl &url,
                                                  FakeHttpServer::Route *route)
{
    const QString path = url.path();
    const QUrlQuery query(url);
    auto routeId = [&path](const QString &name) { return FamilySearchRoutes::identifierInPath(name, path); };

    if (const QString id = routeId(FamilySearchRoutes::PersonFamilies); !id.isEmpty()) {
        const QJsonObject person = currentPerson(id);
        if (person.isEmpty())
            return false;
        // The ID of the person found, not the one in the path. For a merged duplicate this is the
        // survivor, so the families answered are the survivor's.
        const QString pid = person.value(QStringLiteral("id")).toString();
        const QJsonObject tree = fixture(QStringLiteral("tree"));
        QJsonArray persons{person};
        // Starts with the person itself, which already stands first in the list. The loops below
        // can then hand every member of a couple or family to add() without listing the person
        // twice.
        QSet<QString> listed{pid};
        // Adds a relative once. A null from the fixture turns into an empty string and is skipped,
        // and so is an ID no person is found for; the relationship that names it is still
        // answered.
        auto add = [&](const QJsonValue &other) {
            const QString otherId = other.toString();
            if (otherId.isEmpty() || listed.contains(otherId))
                return;
            const QJsonObject relative = currentPerson(otherId);
            if (relative.isEmpty())
                return;
            listed.insert(otherId);
            persons.append(relative);
        };
        QJsonArray couples;
        for (const QJsonValue &value : tree.value(QStringLiteral("couples")).toArray()) {
            const QJsonArray couple = value.toArray();
            if (couple.at(0).toString() != pid && couple.at(1).toString() != pid)
                continue;
            add(couple.at(0));
            add(couple.at(1));
            couples.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("http://gedcomx.org/Couple")},
                                       {QStringLiteral("person1"), QJsonObject{{QStringLiteral("resourceId"), couple.at(0)}}},
                                       {QStringLiteral("person2"), QJsonObject{{QStringLiteral("resourceId"), couple.at(1)}}}});
        }
        QJsonArray links;
        for (const QJsonValue &value : tree.value(QStringLiteral("children")).toArray()) {
            // A link is [first parent, second parent, child]. It is taken when the person is in
            // any of the three places, so the answer holds the person's parents, children and the
            // children's other parents. Siblings are left out, as their links name the parents and
            // not the person.
            const QJsonArray l = value.toArray();
            const bool asChild = l.at(2).toString() == pid;
            const bool asParent = l.at(0).toString() == pid || l.at(1).toString() == pid;
            if (!asChild && !asParent)
                continue;
            QJsonObject relationship{{QStringLiteral("child"), QJsonObject{{QStringLiteral("resourceId"), l.at(2)}}}};
            // The key follows the place in the link, not the number of parents known: [null, M, C]
            // gives "parent2" alone. A missing parent gets no key at all.
            for (int p = 0; p < 2; ++p)
                if (!l.at(p).isNull()) {
                    relationship.insert(QStringLiteral("parent%1").arg(p + 1), QJsonObject{{QStringLiteral("resourceId"), l.at(p)}});
                    add(l.at(p));
                }
            add(l.at(2));
            links.append(relationship);
        }
        *route = json(200, QJsonObject{{QStringLiteral("persons"), persons}, {QStringLiteral("relationships"), couples},
                                       {QStringLiteral("childAndParentsRelationships"), links}},
                      FamilySearchRoutes::GedcomXMediaType);
        return true;
    }

    if (const QString id = routeId(FamilySearchRoutes::PersonPossibleDuplicates); !id.isEmpty()) {
        // currentPerson() answers the survivor for a merged ID, so the merge needs a check of its
        // own; a merged person has no duplicates to offer.
        if (currentPerson(id).isEmpty() || mergedPersons.contains(id))
            return false;
        QJsonArray entries;
        for (const QJsonValue &value : fixture(QStringLiteral("tree")).value(QStringLiteral("duplicates")).toObject()
                                           .value(id).toArray()) {
            const QString duplicate = value.toString();
            const QJsonObject person = currentPerson(duplicate);
            // The fixture's list stays as it is and is filtered at each request. A duplicate
            // disappears once it is merged, or once it was said to be no match for the person
            // asked about.
            if (person.isEmpty() || mergedPersons.contains(duplicate) || notAMatches.value(id).contains(duplicate))
                continue;
            entries.append(QJsonObject{
                {QStringLiteral("id"), duplicate},
                {QStringLiteral("score"), 0.85},
                {QStringLiteral("content"),
                 QJsonObject{{QStringLiteral("gedcomx"), QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}}}}}});
        }
        *route = json(200, QJsonObject{{QStringLiteral("entries"), entries}}, FamilySearchRoutes::AtomMediaType);
        return true;
    }

    if (const QString id = routeId(FamilySearchRoutes::PersonNotAMatches); !id.isEmpty()) {
        if (request.method != "POST" || currentPerson(id).isEmpty())
            return false;
        // A body that is not valid JSON ends up as an empty array here, so it is answered 400 just
        // like a request without persons.
        const QJsonArray persons = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("persons")).toArray();
        if (persons.isEmpty()) {
            *route = failure(400, "bad_request");
            return true;
        }
        for (const QJsonValue &person : persons) {
            const QString other = person.toObject().value(QStringLiteral("id")).toString();
            // Sending the same person again adds nothing, so the lists tests read hold each ID
            // once through this route. An entry without an ID is passed over.
            if (!other.isEmpty() && !notAMatches[id].contains(other))
                notAMatches[id] << other;
        }
        // A 204 answer has no content, so the body is emptied in case the route handed in already
        // held one.
        route->status = 204;
        route->contentType = FamilySearchRoutes::JsonMediaType;
        route->body.clear();
        return true;
    }

    if (const QString changeID = routeId(FamilySearchRoutes::ChangeRestore); !changeID.isEmpty()) {
        if (request.method != "POST")
            return false;
        // The first group is greedy and reaches to the last hyphen, as person IDs have hyphens of
        // their own: "CH-KW7S-N01-2" gives the person "KW7S-N01" and the change 2.
        static const QRegularExpression pattern(QStringLiteral("^CH-(.+)-(\\d+)$"));
        const QRegularExpressionMatch m = pattern.match(changeID);
        bool restorable = false;
        // Asks the history itself whether the change is there and still has its restore link, so
        // both requests agree. An ID of another form finds nothing and gets the 409 below.
        for (const QJsonValue &entry : m.hasMatch() ? changesOfPerson(m.captured(1)) : QJsonArray())
            restorable = restorable
                         || (entry.toObject().value(QStringLiteral("id")).toString() == changeID
                             && entry.toObject().value(QStringLiteral("links")).toObject().contains(QStringLiteral("restore")));
        if (!restorable) {
            *route = failure(409, "not_restorable");
            return true;
        }
        // Only the history changes: the person's names and facts stay as they were. New IDs go at
        // the end, because the position sets the time of the restore's own entry.
        restoredChanges << changeID;
        route->status = 204;
        route->contentType = FamilySearchRoutes::JsonMediaType;
        route->body.clear();
        return true;
    }

    if (path == FamilySearchRoutes::Persons && request.method == "POST") {
        QJsonObject person = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("persons")).toArray()
                                 .first().toObject();
        // A new person needs at least one name and must not bring an ID, as the service gives it
        // one.
        if (person.value(QStringLiteral("names")).toArray().isEmpty() || person.contains(QStringLiteral("id"))) {
            *route = failure(400, "bad_request");
            return true;
        }
        // Padded to two digits: with the counter at 1 the first person is "KW7S-N01". The counter
        // is shared with the facts added below, so person numbers can have gaps.
        const QString id = QStringLiteral("KW7S-N%1").arg(m_nextNumber++, 2, 10, QLatin1Char('0'));
        person.insert(QStringLiteral("id"), id);
        const QString fullText = person.value(QStringLiteral("names")).toArray().first().toObject()
                                     .value(QStringLiteral("nameForms")).toArray().first().toObject()
                                     .value(QStringLiteral("fullText")).toString();
        // The display name is the full text of the first form of the first name, and is empty when
        // the request has none.
        person.insert(QStringLiteral("display"), QJsonObject{{QStringLiteral("name"), fullText}});
        // Stored as a written person, which is all that later requests need to find it by its ID;
        // the fixture is not touched.
        changedPersons.insert(id, person);
        createdPersons << id;
        route->status = 201;
        route->contentType = FamilySearchRoutes::JsonMediaType;
        // The new ID is told in the headers, as the body is empty. Each line has to end with CR
        // LF, or it would run into what follows it.
        route->headers = "Location: " + FamilySearchRoutes::path(FamilySearchRoutes::Person, id).toLatin1()
                         + "\r\nX-Entity-Id: " + id.toLatin1() + "\r\n";
        route->body.clear();
        return true;
    }

    if (const QString survivor = routeId(FamilySearchRoutes::PersonMerge); !survivor.isEmpty()) {
        const QString duplicate = query.queryItemValue(QStringLiteral("duplicate"), QUrl::FullyDecoded);
        // Both persons have to be known. An ID already merged passes this check, because it
        // resolves to its survivor; the next lines refuse it.
        if (currentPerson(survivor).isEmpty() || currentPerson(duplicate).isEmpty())
            return false;
        // Refusing a merged person on either side keeps the merges free of circles: after A went
        // into B, merging B into A is refused, while merging B into C is allowed and leads A to C
        // as well.
        const bool allowed = !refuseMerges && survivor != duplicate && !mergedPersons.contains(duplicate)
                             && !mergedPersons.contains(survivor);
        if (request.method == "POST") {
            if (!allowed) {
                *route = failure(409, "merge_not_allowed");
                return true;
            }
            // The merge is just this redirection. The survivor takes over no names or facts from
            // the duplicate.
            mergedPersons.insert(duplicate, survivor);
            *route = json(200, QJsonObject{{QStringLiteral("survivor"), survivor}}, FamilySearchRoutes::JsonMediaType);
            return true;
        }
        // Any other method asks for the analysis, which changes nothing. It uses the same
        // condition as the merge, and a merge that is not allowed reports no conflicts, whatever
        // mergeConflicts says.
        QJsonArray reasons;
        if (!allowed)
            reasons.append(QStringLiteral("The persons cannot be merged on FamilySearch."));
        *route = json(200, QJsonObject{{QStringLiteral("mergeAllowed"), allowed},
                                       {QStringLiteral("conflicts"), allowed ? mergeConflicts : 0},
                                       {QStringLiteral("reasons"), reasons}},
                      FamilySearchRoutes::JsonMediaType);
        return true;
    }

    if (path == FamilySearchRoutes::PlacesSearch) {
        // "name:Bergen" or name:"Bergen"; the first word of the place name is searched.
        QString wanted = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        wanted.remove(QStringLiteral("name:")).remove(QLatin1Char('"'));
        // The text up to the first comma counts, so "Bergen, Norway" is looked up as "Bergen" and
        // a name of several words stays whole.
        wanted = wanted.section(QLatin1Char(','), 0, 0).trimmed();
        QJsonArray entries;
        for (const QJsonValue &value : fixture(QStringLiteral("places")).value(QStringLiteral("places")).toArray()) {
            const QJsonObject place = value.toObject();
            // The whole name has to be equal apart from case: "bergen" finds Bergen, "Berg" does
            // not. An empty search finds nothing and is answered with an empty list.
            if (wanted.isEmpty() || place.value(QStringLiteral("name")).toString().compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            const QJsonObject display{{QStringLiteral("name"), place.value(QStringLiteral("name"))},
                                      {QStringLiteral("fullName"), place.value(QStringLiteral("fullName"))},
                                      {QStringLiteral("type"), place.value(QStringLiteral("type"))}};
            entries.append(QJsonObject{
                {QStringLiteral("id"), place.value(QStringLiteral("id"))},
                {QStringLiteral("score"), 1.0},
                {QStringLiteral("content"),
                 QJsonObject{{QStringLiteral("gedcomx"),
                              QJsonObject{{QStringLiteral("places"),
                                           QJsonArray{QJsonObject{{QStringLiteral("id"), place.value(QStringLiteral("id"))},
                                                                  {QStringLiteral("display"), display}}}}}}}}});
        }
        *route = json(200, QJsonObject{{QStringLiteral("entries"), entries}}, FamilySearchRoutes::AtomMediaType);
        return true;
    }

    if (const QString id = routeId(FamilySearchRoutes::Person); !id.isEmpty()) {
        if (request.method == "POST") {
            QJsonObject person = currentPerson(id);
            // A merged ID would resolve to its survivor and the write would land under the wrong
            // ID, so it is turned away here.
            if (person.isEmpty() || mergedPersons.contains(id))
                return false;
            const QJsonObject changes = QJsonDocument::fromJson(request.body).object()
                                            .value(QStringLiteral("persons")).toArray().first().toObject();
            if (changes.isEmpty()) {
                *route = failure(400, "bad_request");
                return true;
            }
            // Names and gender are replaced as a whole when the request has them and kept when it
            // does not.
            for (const QString key : {QStringLiteral("names"), QStringLiteral("gender")})
                if (changes.contains(key))
                    person.insert(key, changes.value(key));
            // A fact with an ID replaces the person's fact of that ID; a birth or death without
            // one replaces the person's of its type; any other fact is added, with an ID.
            QJsonArray facts = person.value(QStringLiteral("facts")).toArray();
            for (const QJsonValue &value : changes.value(QStringLiteral("facts")).toArray()) {
                QJsonObject fact = value.toObject();
                const QString factID = fact.value(QStringLiteral("id")).toString();
                const bool vital = factType(fact) == QLatin1String("http://gedcomx.org/Birth")
                                   || factType(fact) == QLatin1String("http://gedcomx.org/Death");
                qsizetype at = -1;
                // Runs from the end so that a removal does not shift the facts still to be looked
                // at. It leaves the lowest place removed in at, where the new fact goes: a birth
                // written into [birth, occupation, birth] gives [birth, occupation].
                for (qsizetype i = facts.size() - 1; i >= 0; --i) {
                    const bool same = !factID.isEmpty()
                                          ? facts.at(i).toObject().value(QStringLiteral("id")).toString() == factID
                                          : vital && factType(facts.at(i)) == factType(fact);
                    if (same) {
                        facts.removeAt(i);
                        at = i;
                    }
                }
                // Only copies have been changed so far, so an unknown fact ID drops the whole
                // request, with the names and facts handled before it.
                if (!factID.isEmpty() && at < 0) {
                    *route = failure(404, "fact_not_found");
                    return true;
                }
                if (at < 0)
                    at = facts.size();
                // The ID lets a later request replace this very fact. A birth or death is found by
                // its type and needs none.
                if (factID.isEmpty() && !vital)
                    fact.insert(QStringLiteral("id"), QStringLiteral("F-%1-%2").arg(id).arg(++m_nextNumber));
                facts.insert(at, fact);
            }
            person.insert(QStringLiteral("facts"), facts);
            // From now on this copy is answered instead of the fixture's person, in the families,
            // the duplicates and the search too.
            changedPersons.insert(id, person);
            route->status = 204;
            route->contentType = FamilySearchRoutes::JsonMediaType;
            route->body.clear();
            return true;
        }
        // Persons the fixture's tree holds unchanged are left to the caller. What remains is
        // answered here: written and created persons, those from the tables of duplicates and
        // matches, and merged IDs, which get their survivor under the survivor's own ID.
        const bool inFixtureTree = fixture(QStringLiteral("tree")).value(QStringLiteral("persons")).toObject().contains(id);
        if (inFixtureTree && !changedPersons.contains(id) && !mergedPersons.contains(id))
            return false; // the fixture's person, answered as before
        const QJsonObject person = currentPerson(id);
        if (person.isEmpty())
            return false;
        *route = json(200, QJsonObject{{QStringLiteral("persons"), QJsonArray{person}}}, FamilySearchRoutes::GedcomXMediaType);
        return true;
    }
    return false;
}
