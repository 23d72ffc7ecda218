/*
 * Turns rows of search criteria into one query to the FamilySearch service and keeps the answer
 * sorted for display. Edits of the rows end in criteriaChanged, which saves them, tells the
 * delegates and, once start has run, restarts the timer that leads to runQuery. m_generation ties
 * the steps together: edits after start, start, stop and each query raise it, and a response that
 * carries an older number is dropped. Responses go through setResults, which sorts before the
 * delegates hear of them. Without a prefix nothing is loaded or saved.
 */
#include "FamilySearchPersonsSearchHandler.h"

#include "FamilySearchDocumentManager.h"
#include "FamilySearchRoutes.h"
#include "FamilySearchTransport.h"
#include "core/dates/DateParser.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace {

QString text(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreFamilySearch"));
}

// The rows a search starts with when nothing was kept.
const QStringList &initialKeys()
{
    static const QStringList keys{QStringLiteral("givenName"), QStringLiteral("surname"),
                                  QStringLiteral("birthLikeDate"), QStringLiteral("birthLikePlace")};
    return keys;
}

// Keys and values are stored apart because the list keeps the order of the rows, which a map does
// not. The prefix "Main" gives "Main_SearchKeys" here.
QString keysDefaultsKey(const QString &prefix)
{
    return prefix + QStringLiteral("_SearchKeys");
}

QString valuesDefaultsKey(const QString &prefix)
{
    return prefix + QStringLiteral("_SearchValues");
}

QString sortingDefaultsKey(const QString &prefix)
{
    return prefix + QStringLiteral("_SortingMode");
}

// A value as one quoted term of the query: the quote and the backslash would end or escape the
// term, so they become spaces; runs of white space become one.
QString quotedTerm(const QString &value)
{
    QString cleaned = value;
    // The text John "Jack" Smith first becomes John, Jack and Smith with double spaces between
    // them, and simplified then leaves "John Jack Smith" inside the outer quotes.
    cleaned.replace(QLatin1Char('"'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    return QLatin1Char('"') + cleaned.simplified() + QLatin1Char('"');
}

// A blank date gives an invalid QDate without asking the parser; the sorting below reads an
// invalid day as a missing one.
QDate sortableDay(const QString &date)
{
    return date.trimmed().isEmpty() ? QDate() : DateParser::sortableDayForDateString(date);
}

} // namespace

const QStringList &FamilySearchPersonsSearchHandler::genderValues()
{
    // The order matters: defaultValueForNewSearchKey takes index 2 as the neutral value and
    // queryString sends indexes 0, 1 and 3. The words themselves are saved and sent, so they are
    // not display texts.
    static const QStringList values{QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Unknown"),
                                    QStringLiteral("Intersex")};
    return values;
}

FamilySearchPersonsSearchHandler::FamilySearchPersonsSearchHandler(FamilySearchDocumentManager *documentManager)
    : FamilySearchBaseHandler(documentManager)
    , m_keys(initialKeys())
{
    // Single shot, so one pause in the editing leads to one query and the timer then rests until
    // the next edit.
    m_queryTimer.setSingleShot(true);
    m_queryTimer.setInterval(QueryDelayMilliseconds);
    connect(&m_queryTimer, &QTimer::timeout, this, &FamilySearchPersonsSearchHandler::runQuery);
}

FamilySearchPersonsSearchHandler::~FamilySearchPersonsSearchHandler() = default;

QList<int> FamilySearchPersonsSearchHandler::allPossibleSortingModeNumbers()
{
    return {SortByRelevance, SortByName, SortByBirthDate, SortByDeathDate};
}

QString FamilySearchPersonsSearchHandler::localizedStringForSortingMode(int mode)
{
    // The mode's number is part of the text key, so SortByBirthDate looks up
    // "_PersonSearch_SortingMode_2"; renumbering the enum would pick other texts.
    return text(QStringLiteral("_PersonSearch_SortingMode_%1").arg(mode));
}

QString FamilySearchPersonsSearchHandler::localizedStringForSearchKey(const QString &key)
{
    return text(QStringLiteral("_PersonSearch_Key_") + key);
}

QStringList FamilySearchPersonsSearchHandler::allPossibleSearchKeys()
{
    // The separator stands in the list twice, so the entries are not unique and the 17 entries
    // hold 15 real keys. The order also decides which key unusedSearchKeyToInsertAsNew offers
    // first.
    static const QStringList keys{
        QStringLiteral("givenName"),       QStringLiteral("surname"),         GenderKey,
        SeparatorKey,                      QStringLiteral("birthLikeDate"),   QStringLiteral("birthLikePlace"),
        QStringLiteral("deathLikeDate"),   QStringLiteral("deathLikePlace"),  QStringLiteral("marriageLikeDate"),
        QStringLiteral("marriageLikePlace"), SeparatorKey,                    QStringLiteral("fatherGivenName"),
        QStringLiteral("fatherSurname"),   QStringLiteral("motherGivenName"), QStringLiteral("motherSurname"),
        QStringLiteral("spouseGivenName"), QStringLiteral("spouseSurname")};
    return keys;
}

bool FamilySearchPersonsSearchHandler::isSearchKey(const QString &key)
{
    // The separator has to be ruled out by name because the list itself contains it.
    return key != SeparatorKey && allPossibleSearchKeys().contains(key);
}

int FamilySearchPersonsSearchHandler::keyTypeForKey(const QString &key)
{
    // An unknown key also counts as free text, so keys that come from outside are checked with
    // isSearchKey before they become rows.
    return key == GenderKey ? GenderKeyType : FreeTextKeyType;
}

QString FamilySearchPersonsSearchHandler::defaultValueForNewSearchKey(const QString &key)
{
    // An unknown gender narrows nothing; the user picks one when it matters.
    return keyTypeForKey(key) == GenderKeyType ? genderValues().at(2) : QString();
}

void FamilySearchPersonsSearchHandler::setPrefixKeyForSavingSearchKeyValues(const QString &prefix)
{
    // Setting the current prefix again does not reload. A new prefix replaces the rows only if
    // some were saved under it, and an empty one keeps them but ends the saving.
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    load();
}

void FamilySearchPersonsSearchHandler::load()
{
    if (m_prefix.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    bool changed = false;
    // Only a key list that is present replaces the rows, even if nothing in it proves usable; a
    // missing one leaves the current rows as they are.
    if (!defaults.objectIsMissing(keysDefaultsKey(m_prefix))) {
        QStringList keys;
        QHash<QString, QString> values;
        const QVariantMap saved = defaults.dictionaryForKey(valuesDefaultsKey(m_prefix));
        for (const QString &key : defaults.stringArrayForKey(keysDefaultsKey(m_prefix))) {
            // Saved rows obey the same rules as edited ones: known keys, no separator, no repeats
            // and at most MaximumSearchKeys. The other methods rely on m_keys being free of
            // repeats.
            if (!isSearchKey(key) || keys.contains(key) || keys.size() >= MaximumSearchKeys)
                continue;
            keys << key;
            QString value = saved.value(key).toString();
            // A gender row whose value is missing or not one of the four words falls back to
            // "Unknown", so m_values holds a listed gender after loading.
            if (keyTypeForKey(key) == GenderKeyType && !genderValues().contains(value))
                value = defaultValueForNewSearchKey(key);
            values.insert(key, value);
        }
        // Compared before the members are overwritten. The initial rows have no entries in
        // m_values, so the same four keys loaded with empty values still count as a change.
        changed = keys != m_keys || values != m_values;
        m_keys = keys;
        m_values = values;
    }
    if (!defaults.objectIsMissing(sortingDefaultsKey(m_prefix))) {
        // A stored number outside the known modes is ignored and the current mode stays.
        const int mode = int(defaults.integerForKey(sortingDefaultsKey(m_prefix)));
        if (allPossibleSortingModeNumbers().contains(mode) && mode != m_sortingMode) {
            m_sortingMode = mode;
            // Sorted before the delegates are told, so one that reads the results at once finds
            // the new order.
            sortResults();
            tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerSortingModeChanged(this); });
        }
    }
    // This has to come after the sorting mode is read: criteriaChanged saves, and save writes
    // m_sortingMode too, so an earlier call would overwrite the stored mode with the old one.
    if (changed)
        criteriaChanged(true);
}

void FamilySearchPersonsSearchHandler::save() const
{
    if (m_prefix.isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    QVariantMap values;
    // Built from m_keys so that each row gets an entry, with an empty text where m_values has
    // none.
    for (const QString &key : m_keys)
        values.insert(key, m_values.value(key));
    defaults.setObject(keysDefaultsKey(m_prefix), m_keys);
    defaults.setObject(valuesDefaultsKey(m_prefix), values);
    defaults.setInteger(sortingDefaultsKey(m_prefix), m_sortingMode);
}

void FamilySearchPersonsSearchHandler::setSortingMode(int mode)
{
    // An unknown or unchanged mode returns before anything is saved, sorted or announced.
    if (!allPossibleSortingModeNumbers().contains(mode) || mode == m_sortingMode)
        return;
    m_sortingMode = mode;
    save();
    // Changing the order only rearranges the results at hand; no query is sent.
    sortResults();
    tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerSortingModeChanged(this); });
    tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerDidUpdateResults(this); });
}

QString FamilySearchPersonsSearchHandler::unusedSearchKeyToInsertAsNew() const
{
    // The separator is never in m_keys, so without the first test it would be offered as a free
    // key. With the four initial rows the answer is "gender", the first entry after the two names.
    for (const QString &key : allPossibleSearchKeys())
        if (key != SeparatorKey && !m_keys.contains(key))
            return key;
    return QString();
}

void FamilySearchPersonsSearchHandler::setSearchValue(const QString &value, const QString &key)
{
    if (!isSearchKey(key))
        return;
    // A gender must be one of the listed words; an empty text is refused here, while a free text
    // row may be emptied.
    if (keyTypeForKey(key) == GenderKeyType && !genderValues().contains(value))
        return;
    // A new row is announced as an added key, not as a changed value. When ten rows exist, a
    // further key is dropped without notice.
    if (!m_keys.contains(key)) {
        if (m_keys.size() >= MaximumSearchKeys)
            return;
        m_keys << key;
        m_values.insert(key, value);
        criteriaChanged(true);
        return;
    }
    // The same value again neither saves nor restarts the wait for the query.
    if (m_values.value(key) == value)
        return;
    m_values.insert(key, value);
    criteriaChanged(false);
}

void FamilySearchPersonsSearchHandler::changeSearchKey(const QString &oldKey, const QString &newKey)
{
    const qsizetype index = m_keys.indexOf(oldKey);
    // The last test also ends the call when both keys are the same, since that key is already in
    // use.
    if (index < 0 || !isSearchKey(newKey) || m_keys.contains(newKey))
        return;
    // A text stays with its row when the new key takes text too.
    const QString value = keyTypeForKey(oldKey) == keyTypeForKey(newKey) ? m_values.value(oldKey)
                                                                          : defaultValueForNewSearchKey(newKey);
    // The row keeps its place in the list. Changing surname with "Berg" to fatherSurname keeps
    // "Berg", while changing it to gender gives "Unknown". The value is read above because
    // removing oldKey discards it.
    m_keys[index] = newKey;
    m_values.remove(oldKey);
    m_values.insert(newKey, value);
    criteriaChanged(true);
}

void FamilySearchPersonsSearchHandler::removeSearchKey(const QString &key)
{
    // Removing one occurrence is enough because a key is never listed twice.
    if (!m_keys.removeOne(key))
        return;
    m_values.remove(key);
    criteriaChanged(true);
}

void FamilySearchPersonsSearchHandler::removeAllSearchKeys()
{
    if (m_keys.isEmpty())
        return;
    m_keys.clear();
    m_values.clear();
    criteriaChanged(true);
}

bool FamilySearchPersonsSearchHandler::anyMeaningfulQueryParameterPresent() const
{
    // White space alone does not count. queryString uses the same test for text rows, so a true
    // answer here means that it yields at least one term.
    for (const QString &key : m_keys)
        if (keyTypeForKey(key) == FreeTextKeyType && !m_values.value(key).simplified().isEmpty())
            return true;
    return false;
}

QString FamilySearchPersonsSearchHandler::queryString() const
{
    // Stops a gender without any text from going out as a query of its own.
    if (!anyMeaningfulQueryParameterPresent())
        return QString();
    QStringList terms;
    for (const QString &key : m_keys) {
        const QString value = m_values.value(key);
        if (keyTypeForKey(key) == GenderKeyType) {
            if (value == genderValues().at(0) || value == genderValues().at(1) || value == genderValues().at(3))
                terms << key + QLatin1Char(':') + value;
        } else if (!value.simplified().isEmpty()) {
            terms << key + QLatin1Char(':') + quotedTerm(value);
        }
    }
    // Terms follow the order of the rows: givenName Anna, gender Female and surname Berg give
    // givenName:"Anna" gender:Female surname:"Berg". With "Unknown" the middle term is left out.
    return terms.join(QLatin1Char(' '));
}

void FamilySearchPersonsSearchHandler::criteriaChanged(bool keysAddedOrRemoved)
{
    // Saving and telling the delegates happen even before start; only the query depends on
    // m_started.
    save();
    if (keysAddedOrRemoved)
        tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerDidAddOrRemoveSearchKeys(this); });
    else
        tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerDidUpdateSearchKeyValues(this); });
    if (!m_started)
        return;
    // Whatever was under way answers criteria that no longer stand.
    ++m_generation;
    // With no text left there is nothing to ask, so the list is emptied at once. The raised
    // generation keeps a late response from filling it again.
    if (!anyMeaningfulQueryParameterPresent()) {
        m_queryTimer.stop();
        setResults({});
        setState(StateFinished);
        return;
    }
    // Starting a running timer begins the wait anew: edits at 0, 200 and 350 ms lead to one query
    // at 750 ms.
    m_queryTimer.start();
}

void FamilySearchPersonsSearchHandler::start()
{
    // A second start is ignored until stop has run. The first query goes out without the delay, as
    // no typing is under way.
    if (m_started || !documentManager())
        return;
    m_started = true;
    ++m_generation;
    if (anyMeaningfulQueryParameterPresent())
        runQuery();
    else
        setState(StateFinished);
}

void FamilySearchPersonsSearchHandler::stop()
{
    m_started = false;
    m_queryTimer.stop();
    // A response still on its way no longer matches and is ignored; the results already shown
    // stay.
    ++m_generation;
    FamilySearchBaseHandler::stop();
}

void FamilySearchPersonsSearchHandler::runQuery()
{
    // Reached from the timer and directly from start; stopping the timer leaves no second run
    // pending.
    m_queryTimer.stop();
    FamilySearchDocumentManager *manager = documentManager();
    const QString q = queryString();
    if (!m_started || !manager || q.isEmpty())
        return;
    // Taken after the increment, so the response matches only as long as no edit, stop or newer
    // query has raised the number again.
    const quint64 generation = ++m_generation;
    // Every character of the criteria but the unreserved ones is percent-encoded, so nothing
    // typed can add a parameter or change the path.
    const QString pathAndQuery = FamilySearchRoutes::Search + QStringLiteral("?q=")
                                 + QString::fromLatin1(QUrl::toPercentEncoding(q))
                                 + QStringLiteral("&count=%1").arg(MaximumResults);
    ++m_queriesSent;
    setState(StateWorking);
    // The handler may be gone when the response arrives. The pointer is then null and has to be
    // tested before m_generation is read.
    QPointer<FamilySearchPersonsSearchHandler> self(this);
    manager->transport()->get(pathAndQuery, FamilySearchRoutes::AtomMediaType, [self, generation](const FamilySearchResponse &response) {
                                  if (!self || generation != self->m_generation)
                                      return;
                                  // A failure empties the list, so results of earlier criteria do
                                  // not remain beside the new ones.
                                  if (!response.isSuccess()) {
                                      self->setResults({});
                                      self->reportError(response.error);
                                      return;
                                  }
                                  // Qt's JSON calls return empty objects and arrays for missing or
                                  // malformed parts, so an unreadable body ends as an empty list,
                                  // not as an error.
                                  QList<FamilySearchPersonsSearchResult> results;
                                  const QJsonArray entries =
                                      QJsonDocument::fromJson(response.body).object().value(QStringLiteral("entries")).toArray();
                                  for (const QJsonValue &value : entries) {
                                      const QJsonObject entry = value.toObject();
                                      const QString id = entry.value(QStringLiteral("id")).toString();
                                      const QJsonArray persons = entry.value(QStringLiteral("content")).toObject()
                                                                     .value(QStringLiteral("gedcomx")).toObject()
                                                                     .value(QStringLiteral("persons")).toArray();
                                      // An entry may carry several persons; the one with the
                                      // entry's own id is wanted. If none has it, the first stands
                                      // in, and if there are no persons at all, the entry's id
                                      // alone is kept.
                                      QJsonObject principal;
                                      for (const QJsonValue &person : persons)
                                          if (person.toObject().value(QStringLiteral("id")).toString() == id)
                                              principal = person.toObject();
                                      if (principal.isEmpty() && !persons.isEmpty())
                                          principal = persons.first().toObject();
                                      FamilySearchPersonsSearchResult result;
                                      result.person = FamilySearchPersonEntry::fromGedcomX(principal);
                                      if (result.person.familySearchID.isEmpty())
                                          result.person.familySearchID = id;
                                      // Only a plain identifier goes on into paths and links.
                                      if (!FamilySearchRoutes::isPlainIdentifier(result.person.familySearchID))
                                          continue;
                                      result.score = entry.value(QStringLiteral("score")).toDouble();
                                      // Counts the kept results, so a skipped entry leaves no gap:
                                      // if the second of three is skipped, the others get 0 and 1.
                                      result.serviceOrder = int(results.size());
                                      results << result;
                                      // The limit is enforced here as well, whatever number of
                                      // entries the response holds.
                                      if (results.size() >= MaximumResults)
                                          break;
                                  }
                                  // The results are set before the state, so a delegate that
                                  // reacts to StateFinished finds them in place.
                                  self->setResults(results);
                                  self->setState(StateFinished);
                              });
}

void FamilySearchPersonsSearchHandler::setResults(QList<FamilySearchPersonsSearchResult> results)
{
    m_results = std::move(results);
    sortResults();
    tell([this](FamilySearchPersonsSearchHandlerDelegate *d) { d->familySearchPersonsSearchHandlerDidUpdateResults(this); });
}

void FamilySearchPersonsSearchHandler::sortResults()
{
    // Persons without the value sort last; ties keep the service's order.
    auto byDate = [](const QString &a, const QString &b, int orderA, int orderB) {
        const QDate da = sortableDay(a);
        const QDate db = sortableDay(b);
        // Days of 1850, none and 1820 come out as 1820, 1850, none. Two invalid days are equal and
        // fall through to the service's order.
        if (da.isValid() != db.isValid())
            return da.isValid();
        if (da != db)
            return da < db;
        return orderA < orderB;
    };
    switch (m_sortingMode) {
    case SortByName:
        // The list may still be in the order of the previous mode, which a stable sort would keep
        // among equal names; comparing serviceOrder brings ties back to the service's order.
        std::stable_sort(m_results.begin(), m_results.end(), [](const auto &a, const auto &b) {
            const int c = QString::localeAwareCompare(a.person.displayProperties.name, b.person.displayProperties.name);
            return c != 0 ? c < 0 : a.serviceOrder < b.serviceOrder;
        });
        break;
    case SortByBirthDate:
        std::stable_sort(m_results.begin(), m_results.end(), [&byDate](const auto &a, const auto &b) {
            return byDate(a.person.displayProperties.birthDate, b.person.displayProperties.birthDate, a.serviceOrder,
                          b.serviceOrder);
        });
        break;
    case SortByDeathDate:
        std::stable_sort(m_results.begin(), m_results.end(), [&byDate](const auto &a, const auto &b) {
            return byDate(a.person.displayProperties.deathDate, b.person.displayProperties.deathDate, a.serviceOrder,
                          b.serviceOrder);
        });
        break;
    // SortByRelevance lands here. It restores the order of the service's answer and does not look
    // at score.
    default:
        std::stable_sort(m_results.begin(), m_results.end(),
                         [](const auto &a, const auto &b) { return a.serviceOrder < b.serviceOrder; });
        break;
    }
}
