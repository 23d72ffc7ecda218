/*
 * Turns the DATE, PLAC, TYPE, AGE and similar lines below a GEDCOM event or fact into values of
 * model objects. importEventDetails walks the child lines and hands dates to applyDate and places
 * to placeFor; what neither these nor importCommon takes goes to the keep functions, which store
 * it as notes or hold it for a later decision. Two tables of the importer live across calls:
 * m_dateReadings holds what each date text was read as, and m_places holds the Place made for each
 * name, so events that name the same place share one object. Problems are gathered in m_issues
 * with the line number, and reading goes on.
 */
#include "core/gedcom/GedcomImporter.h"

#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomImportSupport.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/gedcom/GedcomTagCatalog.h"
#include "core/model/Coordinate.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Place.h"
#include "core/model/SortableDate.h"
#include "core/model/StandardConclusionTypes.h"

#include <charconv>
#include <cmath>

using Kind = GedcomIssue::Kind;

namespace {

// "N52.5", "S12.25", "-3.5", "52,5" → signed degrees.
// The usual form, a hemisphere letter or minus and plain decimal digits ("N52.5", "W0.125",
// "-3,5"), is read directly; false for anything else (which the general reading below takes).
bool parsePlainDegrees(QStringView text, double *out)
{
    // Writes *out on success alone, so the caller can go on to another reading after a false.
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    double sign = 1;
    switch (text.front().unicode()) {
    case u'S': case u's': case u'W': case u'w':
        sign = -1;
        // S and W set the sign, then share the step that strips the letter: "S12.25" becomes sign
        // -1 and the text "12.25".
        [[fallthrough]];
    case u'N': case u'n': case u'E': case u'e':
        text = text.sliced(1).trimmed();
        break;
    default:
        break;
    }
    char digits[32];
    qsizetype n = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // The check comes before any write to digits, so a longer text leaves here and goes to the
        // general reading.
        if (n == qsizetype(sizeof digits))
            return false;
        if (c >= u'0' && c <= u'9') {
            digits[n++] = char(c);
        } else if ((c == u'.' || c == u',') && !point && n > 0 && digits[n - 1] != '-'
                   && i + 1 < text.size()) {
            // Point and comma both become '.', the one decimal sign from_chars knows. It must be
            // the first, follow a digit and not end the text, so "1,234.5", ".5" and "5." are
            // refused here.
            point = true;
            digits[n++] = '.';
        } else if (c == u'-' && i == 0 && sign > 0) {
            // A minus may stand only at the very start, and not after S or W, which have already
            // made the sign negative.
            digits[n++] = '-';
        } else {
            return false;
        }
    }
    double v = 0;
    // from_chars ignores the locale and needs no terminating zero. It may stop early, so the end
    // pointer must be reached; a lone "N" or "-" leaves no number and fails here.
    const auto [end, error] = std::from_chars(digits, digits + n, v);
    if (error != std::errc() || end != digits + n || !std::isfinite(v))
        return false;
    *out = sign * v;
    return true;
}

bool parseDegrees(QString text, double *out)
{
    if (parsePlainDegrees(text, out))
        return true;
    // The general reading takes what the plain one refused, such as "+52.5" or "N.5", at the price
    // of copying the text.
    text = text.trimmed().toUpper();
    if (text.isEmpty())
        return false;
    double sign = 1;
    const QChar first = text.front();
    if (first == u'N' || first == u'E' || first == u'S' || first == u'W') {
        sign = (first == u'S' || first == u'W') ? -1 : 1;
        text.remove(0, 1);
    }
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = sign * v;
    return true;
}

// Whether a PHRASE is the text its DATE was written from: a dual year ("8 JAN 1699/00" for
// "8 JAN 1699") or a date in a form of its own ("1908 ?" for "ABT 1908").
bool phraseWritesDate(const QString &phrase, const QString &value)
{
    // The strict GEDCOM reading comes first; the freer DateParser is asked just when that gives no
    // well-formed date.
    GedcomDate date = GedcomDate::fromString(phrase);
    if (!date.isWellFormed())
        if (const std::optional<DateParserDate> parsed = DateParser::dateFromString(phrase))
            date = parsed->gedcomDate();
    // Phrase and interpreted dates carry free text, so they do not count as another spelling of
    // the DATE.
    if (!date.isWellFormed() || date.kind() == GedcomDate::Kind::Phrase
        || date.kind() == GedcomDate::Kind::Interpreted)
        return false;
    // Both dates are compared as 7.0 text, so differences in spelling that the date reading evens
    // out do not matter.
    const GedcomDate written = GedcomDate::fromString(value);
    return written.isWellFormed()
           && date.toGedcomString(GedcomVersion::Gedcom70)
                  == written.toGedcomString(GedcomVersion::Gedcom70);
}

} // namespace

QString GedcomImportSupport::eventIdentifier(const QString &entity, const QString &tag)
{
    // Called for every structure of every record: one small table per entity, keyed by tag.
    static QHash<QString, QHash<QString, QString>> cache;
    // operator[] creates the entity's table on first use, and the reference stays good because
    // nothing is added to the outer hash before the return.
    QHash<QString, QString> &byTag = cache[entity];
    const auto it = byTag.constFind(tag);
    if (it != byTag.constEnd())
        return *it;
    // The answer is stored even when it is empty, so a tag without an identifier is also looked up
    // just once.
    const QString id = StandardConclusionTypes::identifierForGedcomTag(entity, tag);
    byTag.insert(tag, id);
    return id;
}

// Gives the same result as QString::simplified(), but a text that is already simple is returned as
// it is after one pass, sharing its data instead of building a new string.
QString GedcomImportSupport::simplifiedText(const QString &text)
{
    bool afterSpace = true; // at the start, a space would be one too many
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ') {
            // A second space in a row, or one at the start, needs the real work: "a  b" becomes "a
            // b".
            if (afterSpace)
                return text.simplified();
            afterSpace = true;
        } else if (u < 0x80 ? (u >= 9 && u <= 13) : c.isSpace()) {
            return text.simplified();
        } else {
            afterSpace = false;
        }
    }
    // afterSpace still set at the end means a trailing space. It is also set for an empty text,
    // which needs no change.
    return afterSpace && !text.isEmpty() ? text.simplified() : text;
}

void GedcomImporter::applyDate(BaseObject *object, const GedcomNode &dateNode, bool isEvent)
{
    // From here text is the DATE value merged with its PHRASE. It serves as the key of the cache
    // below, so the same DATE with another phrase is read separately.
    QString text = dateNode.value.trimmed();
    const QString phrase = dateNode.childValue(u"PHRASE").trimmed();
    if (!phrase.isEmpty()) {
        // A phrase that writes the same date replaces it: "8 JAN 1699" with "8 JAN 1699/00" gives
        // the latter. Otherwise the two are joined as an interpreted date: "ABT 1908" with "from a
        // letter" gives "INT ABT 1908 (from a letter)".
        if (text.isEmpty() || phraseWritesDate(phrase, text))
            text = phrase;
        else if (!text.contains(u'('))
            text = (text.startsWith(u"INT ") ? text : QStringLiteral("INT ") + text)
                   + QStringLiteral(" (") + phrase + u')';
    }
    // This runs before the return for an empty text, so that a TIME below a DATE without a value
    // is still kept.
    for (const GedcomNode &sub : dateNode.children) {
        if (sub.tag == u"TIME"_tag)
            keepStructure(object, QStringLiteral("DATE"), sub); // written back under the DATE
        else if (sub.tag != u"PHRASE"_tag)
            keepBelow(object, QStringLiteral("DATE"), sub, {&dateNode});
    }
    if (text.isEmpty())
        return;
    // Many events share a date text: each is read once.
    auto reading = m_dateReadings.constFind(text);
    if (reading == m_dateReadings.constEnd()) {
        const GedcomDate date = GedcomDate::fromString(text);
        DateReading r;
        if (date.hasSortValue()) {
            const double v = date.sortValue();
            // Adding a half and taking the floor rounds to the nearest day number: 2415020.5
            // becomes 2415021. The bound keeps the cast to qint64 in range.
            if (std::isfinite(v) && std::abs(v) < 1e9)
                r.sortable = QDate::fromJulianDay(qint64(std::floor(v + 0.5)));
        }
        r.text = text;
        // A date phrase is stored without its parentheses: "(after the harvest)" becomes "after
        // the harvest".
        if (date.kind() == GedcomDate::Kind::Phrase && text.startsWith(u'(') && text.endsWith(u')'))
            r.text = text.mid(1, text.size() - 2).trimmed();
        // Without a usable sort value, the day for sorting is sought in the text itself.
        if (!r.sortable.isValid())
            r.sortable = SortableDate::fromText(r.text);
        // A phrase is allowed to be no date, so it is not reported as invalid.
        r.invalid = !date.isValid() && date.kind() != GedcomDate::Kind::Phrase;
        reading = m_dateReadings.insert(text, r);
    }
    text = reading->text;
    object->setValue(QStringLiteral("date"), text);
    if (reading->sortable.isValid())
        object->setValue(QStringLiteral("dateForSorting"), reading->sortable);
    // The verdict is cached but the issue is added on each call, so every DATE line with a bad
    // text is reported under its own line number. Facts are reported too, but not put in
    // m_eventsWithDateIssues.
    if (reading->invalid) {
        m_issues.add(Kind::InvalidDate, dateNode.lineNumber, QStringLiteral("DATE"), text);
        if (isEvent)
            m_eventsWithDateIssues.push_back(object);
    }
}

void GedcomImporter::importEventDetails(BaseObject *event, const GedcomNode &node,
                                        const QString &context)
{
    const bool isEvent = event->isKindOfEntity(QStringLiteral("Event"));
    const QString description = isEvent ? QStringLiteral("eventDescription")
                                         : QStringLiteral("factDescription");
    // "Y" merely states that the event took place, so it is not stored as a text.
    if (isEvent && !node.value.isEmpty() && node.value != u"Y"_tag && !node.valueIsPointer) {
        // Only EVEN has a text of its own; on other events the text is a note about it.
        if (node.tag == u"EVEN"_tag || !GedcomTagCatalog::isStandardTag(node.tag)) {
            event->setValue(QStringLiteral("value"), node.value);
        } else {
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("text"), node.value);
            event->addToMany(QStringLiteral("notes"), note);
            ++m_statistics.notes;
        }
    }
    // Each of these has one value; a second one is kept beside the first, not over it.
    static const QStringView single[] = {u"DATE", u"PLAC", u"TYPE", u"AGE", u"CAUS", u"AGNC"};
    // The order of single matters: facts search its first three entries, so tags they share with
    // events must stay in front.
    const int singleCount = isEvent ? 6 : 3; // facts have no age, cause or agency
    unsigned seen = 0;
    for (const GedcomNode &child : node.children) {
        const QString &tag = child.tag;
        // A tag that is not found gives singleCount, which the next test takes as "may repeat".
        const int which = int(std::find(single, single + singleCount, tag) - single);
        if (which < singleCount) {
            // One bit per tag: PLAC is entry 1, so the first sets bit value 2 and a second PLAC
            // finds it set and becomes a note.
            if (seen & (1u << which)) {
                keepAsNote(event, context, child, Kind::RepeatedValue);
                continue;
            }
            seen |= 1u << which;
        }
        if (tag == u"DATE"_tag) {
            applyDate(event, child, isEvent);
        } else if (tag == u"PLAC"_tag) {
            if (Place *place = placeFor(child))
                event->setToOne(QStringLiteral("assignedPlace"), place);
        } else if (tag == u"TYPE"_tag) {
            // A PHRASE below TYPE wins over the value of TYPE.
            QString type = child.value;
            if (child.hasChild(u"PHRASE"))
                type = child.childValue(u"PHRASE");
            event->setValue(description, type);
        } else if (isEvent && tag == u"AGE"_tag
                   && event->isKindOfEntity(QStringLiteral("FamilyEvent"))) {
            // A family has no age: the partners have (HUSB.AGE, WIFE.AGE). Whose this is the
            // file does not say.
            BaseObject *note = m_context->insertNewObject(QStringLiteral("Note"));
            note->setValue(QStringLiteral("text"), QStringLiteral("Age: ") + child.value.trimmed());
            event->addToMany(QStringLiteral("notes"), note);
            ++m_statistics.notes;
            m_issues.add(Kind::StandardTagKept, child.lineNumber, context + QStringLiteral(".AGE"),
                         child.value);
        } else if (isEvent && tag == u"AGE"_tag && child.value.trimmed().isEmpty()
                   && !child.hasChild(u"PHRASE")) {
            // An AGE with neither text nor phrase sets no age; it is kept just for the lines below
            // it.
            if (!child.children.empty())
                keepStructure(event, context, child);
        } else if (isEvent && tag == u"AGE"_tag) {
            // An age said in words is the phrase alone, or the phrase of the age it stands
            // for ("< 8y" for "CHILD"), as the exporter writes them.
            static const QHash<QString, QString> words = {{QStringLiteral("CHILD"), QStringLiteral("< 8y")},
                                                          {QStringLiteral("INFANT"), QStringLiteral("< 1y")},
                                                          {QStringLiteral("STILLBORN"), QStringLiteral("0y")}};
            const QString phrase = child.childValue(u"PHRASE").trimmed();
            const QString value = child.value.trimmed();
            // AGE "< 8y" with PHRASE "Child" stores "Child", as the table gives "< 8y" for it. AGE
            // "7y" with the same phrase stores "7y", and the phrase is kept below. A phrase
            // missing from the table yields an empty string, which cannot equal the non-empty
            // value tested here.
            const bool inWords = !phrase.isEmpty()
                                 && (value.isEmpty() || words.value(phrase.toUpper()) == value);
            event->setValue(QStringLiteral("age"), inWords ? phrase : child.value);
            for (const GedcomNode &sub : child.children) // its phrase
                if (!inWords || sub.tag != u"PHRASE"_tag)
                    keepBelow(event, context + QStringLiteral(".AGE"), sub, {&child});
        } else if (isEvent && tag == u"CAUS"_tag) {
            event->setValue(QStringLiteral("cause"), child.value);
        } else if (isEvent && tag == u"AGNC"_tag) {
            event->setValue(QStringLiteral("agency"), child.value);
        } else if (!importCommon(event, child, context)) {
            keepUnparsed(event, context, child, false);
        }
    }
}

// Finds or creates the Place for a PLAC line; returns null when it has neither a name nor a usable
// coordinate, so callers must test the result.
Place *GedcomImporter::placeFor(const GedcomNode &plac)
{
    const QString name = GedcomImportSupport::simplifiedText(plac.value);
    const GedcomNode *map = plac.child(u"MAP");
    double lat = 0;
    double lon = 0;
    // Both halves must parse and lie in range. When one fails, lat and lon may be half filled and
    // must not be used, which is why each later use, apart from the key of a named place, depends
    // on hasCoordinate.
    const bool hasCoordinate = map && parseDegrees(map->childValue(u"LATI"), &lat)
                               && parseDegrees(map->childValue(u"LONG"), &lon)
                               && std::abs(lat) <= 90 && std::abs(lon) <= 180;
    if (name.isEmpty() && !hasCoordinate)
        return nullptr;
    // A place without a name is known by its coordinate, as in "52.500000, 13.400000", so two that
    // agree to six decimals are one place. This key also becomes its name.
    const QString key = name.isEmpty()
                            ? QStringLiteral("%1, %2").arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6)
                            : name;
    Place *place = m_places.value(key);
    const bool isNew = !place;
    if (isNew) {
        place = static_cast<Place *>(m_context->createNewPlace());
        place->setPlaceName(key);
        QVariantMap values;
        // Template keys only where the file names the jurisdictions; the name alone says the
        // rest.
        const GedcomPlaceForm form = GedcomPlaceForm::forPlace(plac, *m_fileForm);
        for (const auto &part : form.isEmpty() ? QList<QPair<QString, QString>>() : form.split(name))
            if (!part.second.isEmpty())
                values.insert(part.first, part.second);
        if (!values.isEmpty())
            place->setKeyValues(values);
        m_places.insert(key, place);
        ++m_statistics.places;
    }
    // This stands outside the isNew block so that a later PLAC can supply the coordinate an
    // earlier one lacked; one already set is not replaced.
    if (hasCoordinate && !place->coordinate()) {
        Coordinate *c = place->createCoordinate();
        c->setLatitude(lat);
        c->setLongitude(lon);
    }
    // The lines below are read from the PLAC that created the place, so further mentions do not
    // add the same notes to the shared object again.
    if (!isNew)
        return place;
    const QString context = QStringLiteral("PLAC");
    for (const GedcomNode &child : plac.children) {
        // FORM describes how the name is divided, and the whole node was already given to forPlace
        // above.
        if (child.tag == u"FORM"_tag)
            continue;
        if (child.tag == u"MAP"_tag) {
            for (const GedcomNode &sub : child.children)
                if (sub.tag != u"LATI"_tag && sub.tag != u"LONG"_tag)
                    keepBelow(place, QStringLiteral("PLAC.MAP"), sub, {&child});
            // When no coordinate could be read, the MAP is passed on whole, with the LATI and LONG
            // texts as the file has them.
            if (!hasCoordinate)
                keepUnparsed(place, context, child, false);
        } else if (!importCommon(place, child, context)) {
            keepUnparsed(place, context, child, false);
        }
    }
    return place;
}
