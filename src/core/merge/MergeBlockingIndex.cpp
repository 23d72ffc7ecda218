/*
 * Turns fingerprints into hashed keys and keeps, per kind of object, a table from each key to
 * positions in a vector of fingerprints, so that a look-up gathers just the objects sharing a key.
 * Adding an object puts its keys in a pending list, and the next sort turns that list into runs,
 * so that adding many objects costs one sort. Persons are read under other keys than they are
 * filed under; other kinds use one set for both. Families get no keys and are reached through
 * their partners. Look-ups return pointers into the fingerprint vector, which hold until another
 * object of that kind is indexed or the index is cleared.
 */
#include "MergeBlockingIndex.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"

#include <QStringList>

#include <algorithm>

namespace {

// The kind goes into the hash with the text, so that one sound code filed as a surname and as a
// given name gives two keys and the two do not meet. The keys live in memory only, so the numbers
// just have to differ from each other.
enum KeyKind : quint8 {
    SurnameSound = 1,
    SurnameSoundTail,
    GivenNameSound,
    GivenNameSoundTail,
    BirthDay,
    DeathDay,
    BirthAndDeathYears,
    Word,
    PlaceKey,
    TemplateIdentifier,
    TemplateName,
};

// Years of a person's keys: the birth and the death, told apart; none known is a year of its
// own. Within one tree two persons meet under a name key when they share the year of birth or of
// death (a pair whose births and deaths both differ is not offered unless much else agrees); a
// merge, which asks about less, also looks two years either side.
constexpr int Window = 2;
// Bounds the two arrays in personKeys and the number of keys a person with many given names can
// add.
constexpr int MaxGivenNames = 3;
// Added to a year of death so that it cannot equal a year of birth: a birth in 1850 stays 1850, a
// death in 1850 becomes 1048576 + 1850 = 1050426.
constexpr qint64 DeathYears = 1 << 20;
// This and AnyYear lie far above a shifted year of death, so that moving a year by the window
// cannot reach them.
constexpr qint64 UnknownYear = qint64(1) << 40;
constexpr qint64 AnyYear = qint64(1) << 41;

// Filing and look-up must pass the same kind, texts and number in the same order, or they miss
// each other; a part that a key does not use is passed empty or as 0. The seed is fixed for the
// same reason.
quint64 keyOf(KeyKind kind, QStringView a, QStringView b, qint64 n)
{
    return quint64(qHashMulti(0, quint8(kind), a, b, n));
}

} // namespace

// Hands back the copy already in the set, so that equal texts of many fingerprints share one
// buffer. Empty text is not stored.
QString MergeBlockingIndex::intern(const QString &text)
{
    if (text.isEmpty())
        return {};
    auto it = m_interned.constFind(text);
    if (it != m_interned.constEnd())
        return *it;
    return *m_interned.insert(text);
}

// Appends a person's keys to the vector, for filing or, with lookup set, for reading. Only the
// reading side is widened by the window; a filed person stays under the exact years, which is
// enough for the two to meet. The same key may be appended twice, and the callers remove the
// repeats.
void MergeBlockingIndex::personKeys(const MergeFingerprint &f, bool lookup, std::vector<quint64> &keys) const
{
    const QStringView surnameInitial = QStringView(f.primaryText).left(1);
    const QStringView givenInitial = QStringView(f.secondaryText).left(1);
    // Holds the known years, birth before death; a year of 0 counts as unknown and takes no slot.
    // Born 1850 and died 1920 gives 1850 and 1050496, and sharing either one is enough to meet.
    qint64 years[2];
    int yearCount = 0;
    if (f.year1)
        years[yearCount++] = f.year1;
    if (f.year2)
        years[yearCount++] = DeathYears + f.year2;
    const auto nameKeys = [&](KeyKind kind, QStringView code, QStringView initial) {
        if (code.isEmpty())
            return;
        // One key for each known year, or five on a widened look-up: a birth in 1850 then reads
        // 1848 to 1852.
        for (int i = 0; i < yearCount; ++i) {
            const int from = lookup && m_acrossUnknownDates ? -Window : 0;
            const int to = lookup && m_acrossUnknownDates ? Window : 0;
            for (int d = from; d <= to; ++d)
                keys.push_back(keyOf(kind, code, initial, years[i] + d));
        }
        // Undated persons are filed and read under this one year, so that two of them with the
        // same name meet in both modes.
        if (yearCount == 0)
            keys.push_back(keyOf(kind, code, initial, UnknownYear));
        if (m_acrossUnknownDates) {
            // Filed under every year, read by a person without any; a person with dates reads
            // the persons without any.
            if (!lookup)
                keys.push_back(keyOf(kind, code, initial, AnyYear));
            else if (yearCount == 0)
                keys.push_back(keyOf(kind, code, initial, AnyYear));
            else
                keys.push_back(keyOf(kind, code, initial, UnknownYear));
        }
    };
    // The sound of the surname survives most misspellings of it, a given name's initial and the
    // years keep the buckets small; a given name's sound meets a surname changed beyond its
    // sound, or missing on both sides. Every given name counts (up to three), so that one left
    // out or put second still meets ("Zoë Kerstin" and "Kerstin").
    QStringView initials[MaxGivenNames];
    QString codes[MaxGivenNames];
    int given = 0;
    // Words that are skipped do not use up one of the three places, since the count rises only for
    // an accepted name.
    for (QStringView word : QStringView(f.givenNames).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (given == MaxGivenNames)
            break;
        // Particles ("of", "de") are no names; an initial ("J.") is.
        if (word.size() == 2 && !word.endsWith(QLatin1Char('.')))
            continue;
        initials[given] = word.left(1);
        // The fingerprint already carries the code of its own given name, so it is computed only
        // for the other names.
        codes[given] = given == 0 && word == QStringView(f.secondaryText) ? f.secondaryCode
                                                                           : MergeMatcher::phoneticCode(word.toString());
        ++given;
    }
    // When no word of the given names was accepted, for instance because the only one has two
    // letters, the fingerprint's single given name stands in.
    if (given == 0 && !f.secondaryText.isEmpty()) {
        initials[0] = givenInitial;
        codes[0] = f.secondaryCode;
        given = 1;
    }
    for (int i = 0; i < given; ++i) {
        // Searching only the entries before this one lets a repeated initial through once. In
        // "Anna Alma" the second A adds no surname keys, while the sound of Alma still gets keys
        // of its own below.
        if (std::find(initials, initials + i, initials[i]) == initials + i) {
            nameKeys(SurnameSound, f.primaryCode, initials[i]);
            // A name begun with another letter (Carver and Karver) keeps the rest of its sound.
            if (f.primaryCode.size() > 1)
                nameKeys(SurnameSoundTail, QStringView(f.primaryCode).mid(1), initials[i]);
        }
        if (std::find(codes, codes + i, codes[i]) == codes + i) {
            nameKeys(GivenNameSound, codes[i], surnameInitial);
            if (codes[i].size() > 1)
                nameKeys(GivenNameSoundTail, QStringView(codes[i]).mid(1), surnameInitial);
        }
    }
    // The surname is filed with an empty initial here, so under these keys a person without a
    // given name meets only others without one.
    if (given == 0) {
        nameKeys(SurnameSound, f.primaryCode, {});
        if (f.primaryCode.size() > 1)
            nameKeys(SurnameSoundTail, QStringView(f.primaryCode).mid(1), {});
    }
    // Whatever a name lost, a birth or death known to the day, or both years, still meet.
    const qint64 gender = f.gender + 1;
    // Multiplying by 8 leaves room for the gender beside the day, so that neighbouring days do not
    // run into each other while the gender term stays below 8. Persons of different gender do not
    // meet under this key. The window is not applied to it, even on a look-up.
    if (f.precision1 == MergeFingerprint::Day)
        keys.push_back(keyOf(BirthDay, {}, {}, qint64(f.day1) * 8 + gender));
    if (f.precision2 == MergeFingerprint::Day)
        keys.push_back(keyOf(DeathDay, {}, {}, qint64(f.day2) * 8 + gender));
    // Both years are packed into one number, so both must match: 1850 and 1920 become 18501920
    // before the gender is added.
    if (f.year1 && f.year2)
        keys.push_back(keyOf(BirthAndDeathYears, {}, {}, (qint64(f.year1) * 10000 + f.year2) * 8 + gender));
}

// The result is neither sorted nor free of repeats. A kind not named here is treated as a title of
// words, and a family yields no keys.
std::vector<quint64> MergeBlockingIndex::keysFor(const QString &entityName, const MergeFingerprint &f) const
{
    std::vector<quint64> keys;
    if (entityName == QLatin1String("Person")) {
        personKeys(f, false, keys);
    } else if (entityName == QLatin1String("Place")) {
        // A place gets a single key: the second text wins, and the first is used only where the
        // second is empty.
        if (!f.secondaryText.isEmpty())
            keys.push_back(keyOf(PlaceKey, f.secondaryText, {}, 0));
        else if (!f.primaryText.isEmpty())
            keys.push_back(keyOf(PlaceKey, f.primaryText, {}, 0));
    } else if (entityName == QLatin1String("PlaceTemplate")) {
        // A template is filed under both texts, so that sharing either the identifier or the name
        // is enough.
        if (!f.secondaryText.isEmpty())
            keys.push_back(keyOf(TemplateIdentifier, f.secondaryText, {}, 0));
        if (!f.primaryText.isEmpty())
            keys.push_back(keyOf(TemplateName, f.primaryText, {}, 0));
    } else if (entityName != QLatin1String("Family")) {
        // Sources and repositories: the words of the title or name; short words say little.
        const QList<QStringView> words = QStringView(f.primaryText).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QStringView word : words)
            if (word.size() >= 3)
                keys.push_back(keyOf(Word, word, {}, 0));
        // A title made up of words under three letters would be unreachable, so it is filed as one
        // whole text.
        if (keys.empty() && !f.primaryText.isEmpty())
            keys.push_back(keyOf(Word, f.primaryText, {}, 0));
    }
    return keys;
}

// Only persons are read more widely than they are filed; for other kinds both sides use the same
// keys.
std::vector<quint64> MergeBlockingIndex::lookupKeysFor(const QString &entityName, const MergeFingerprint &f) const
{
    if (entityName != QLatin1String("Person"))
        return keysFor(entityName, f);
    std::vector<quint64> keys;
    personKeys(f, true, keys);
    return keys;
}

// Builds the entity's table anew. Without a context the entity stays known but empty. The cached
// place texts serve this pass alone, and sorting at the end spares the first look-up that work.
void MergeBlockingIndex::indexEntity(ManagedObjectContext *context, const QString &entityName)
{
    m_entities.remove(entityName);
    // The entry exists before the loop starts, so indexObject finds it instead of inserting one,
    // and this reference stays valid.
    EntityIndex &index = m_entities[entityName];
    if (!context)
        return;
    const ObjectList objects = context->allObjectsOfEntity(entityName);
    index.fingerprints.reserve(objects.size());
    for (BaseObject *object : objects)
        indexObject(entityName, object);
    m_placeTexts.clear();
    sortEntries(index);
}

// Rebuilds positions and runs from the old runs plus the pending keys. It is const because
// look-ups call it, so even a look-up may rewrite these tables while keys are pending.
void MergeBlockingIndex::sortEntries(const EntityIndex &index) const
{
    if (index.pending.empty())
        return;
    // Runs already made join the new keys, and all runs are made again.
    for (auto it = index.runs.cbegin(); it != index.runs.cend(); ++it)
        for (quint64 i = it.value() >> 32, end = i + (it.value() & 0xffffffffu); i < end; ++i)
            index.pending.emplace_back(it.key(), index.positions[size_t(i)]);
    // Ordering by key and then by position puts the entries of one key side by side, with their
    // positions ascending.
    std::sort(index.pending.begin(), index.pending.end());
    index.positions.clear();
    index.positions.reserve(index.pending.size());
    index.runs.clear();
    for (size_t i = 0; i < index.pending.size();) {
        const quint64 key = index.pending[i].first;
        const quint64 first = index.positions.size();
        for (; i < index.pending.size() && index.pending[i].first == key; ++i)
            index.positions.push_back(index.pending[i].second);
        // A run of 3 positions starting at 10 is stored as 10 << 32 | 3; shifting right by 32
        // gives back the start, masking the low half gives the count.
        index.runs.insert(key, first << 32 | (index.positions.size() - first));
    }
    index.pending.clear();
    index.pending.shrink_to_fit();
}

// Takes the object's fingerprint as it is now. An object already indexed is left alone, so later
// changes to it show only after its entity is indexed again. The keys become visible at the next
// sort.
void MergeBlockingIndex::indexObject(const QString &entityName, BaseObject *object)
{
    if (!object)
        return;
    EntityIndex &index = m_entities[entityName];
    if (index.byObject.contains(object))
        return;
    // The index the new fingerprint is about to get. Single fingerprints are not removed, so the
    // position stays good until the entity is replaced.
    const int position = int(index.fingerprints.size());
    index.fingerprints.push_back(MergeMatcher::fingerprint(
        object, [this](const QString &t) { return intern(t); },
        [this](const BaseObject *place) {
            auto it = m_placeTexts.constFind(place);
            // Many objects share a place, so its folded location is worked out once and then
            // reused.
            if (it == m_placeTexts.constEnd())
                it = m_placeTexts.insert(place, intern(MergeMatcher::foldedLocationOf(place)));
            return *it;
        }));
    const MergeFingerprint &f = index.fingerprints.back();
    index.byObject.insert(object, position);
    // A family is filed under each partner it has and needs no keys; one without partners cannot
    // be found through familyCandidates.
    if (entityName == QLatin1String("Family")) {
        if (f.man)
            index.byPartner[f.man].push_back(position);
        if (f.woman)
            index.byPartner[f.woman].push_back(position);
        return;
    }
    std::vector<quint64> keys = keysFor(entityName, f);
    // A word occurring twice in a title gives the same key twice; the object is to stand once in
    // that key's run.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const quint64 key : keys)
        index.pending.emplace_back(key, position);
}

void MergeBlockingIndex::clear()
{
    m_entities.clear();
    m_interned.clear();
    m_placeTexts.clear();
}

// Collects the runs of the look-up keys into one list of positions. An object sharing several keys
// appears several times there until the sort and unique reduce it to one entry. An entity that was
// not indexed gives an empty list.
std::vector<const MergeFingerprint *>
MergeBlockingIndex::candidates(const QString &entityName, const MergeFingerprint &incoming) const
{
    std::vector<const MergeFingerprint *> out;
    auto it = m_entities.constFind(entityName);
    if (it == m_entities.constEnd())
        return out;
    const EntityIndex &index = *it;
    // Keys still pending are in no run, so they have to be sorted in before the runs are read.
    sortEntries(index);
    std::vector<int> positions;
    for (const quint64 key : lookupKeysFor(entityName, incoming)) {
        const auto run = index.runs.constFind(key);
        if (run == index.runs.constEnd())
            continue;
        const auto first = index.positions.begin() + qsizetype(run.value() >> 32);
        positions.insert(positions.end(), first, first + qsizetype(run.value() & 0xffffffffu));
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    out.reserve(positions.size());
    for (int p : positions)
        out.push_back(&index.fingerprints[size_t(p)]);
    return out;
}

// One shared partner is enough. A null partner is passed over, so two nulls find nothing, and a
// family sharing both partners is returned once.
std::vector<const MergeFingerprint *> MergeBlockingIndex::familyCandidates(BaseObject *man,
                                                                           BaseObject *woman) const
{
    std::vector<const MergeFingerprint *> out;
    auto it = m_entities.constFind(QStringLiteral("Family"));
    if (it == m_entities.constEnd())
        return out;
    std::vector<int> positions;
    for (BaseObject *partner : {man, woman}) {
        if (!partner)
            continue;
        auto found = it->byPartner.constFind(partner);
        if (found != it->byPartner.constEnd())
            positions.insert(positions.end(), found->begin(), found->end());
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions)
        out.push_back(&it->fingerprints[size_t(p)]);
    return out;
}

// Null for an object or entity that was not indexed; otherwise the fingerprint as it was taken at
// indexing.
const MergeFingerprint *MergeBlockingIndex::fingerprintOf(const QString &entityName,
                                                          BaseObject *object) const
{
    auto it = m_entities.constFind(entityName);
    if (it == m_entities.constEnd())
        return nullptr;
    auto found = it->byObject.constFind(object);
    return found == it->byObject.constEnd() ? nullptr : &it->fingerprints[size_t(*found)];
}

int MergeBlockingIndex::objectCount(const QString &entityName) const
{
    auto it = m_entities.constFind(entityName);
    return it == m_entities.constEnd() ? 0 : int(it->fingerprints.size());
}

// Vectors count with their capacity, hash tables with a flat amount per entry. Texts are counted
// once through the interned set, as the fingerprints share those buffers.
qint64 MergeBlockingIndex::approximateBytes() const
{
    qint64 bytes = 0;
    for (const EntityIndex &index : m_entities) {
        bytes += qint64(index.fingerprints.capacity() * sizeof(MergeFingerprint));
        for (const MergeFingerprint &f : index.fingerprints)
            bytes += qint64(f.children.capacity() * sizeof(BaseObject *));
        bytes += qint64(index.positions.capacity() * sizeof(int)) + index.runs.size() * 24;
        bytes += index.byObject.size() * 32;
        bytes += index.byPartner.size() * 48;
    }
    for (const QString &text : m_interned)
        bytes += 48 + text.size() * 2;
    return bytes;
}
