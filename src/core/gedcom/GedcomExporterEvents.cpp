#include "core/gedcom/GedcomExporter.h"

#include "core/dates/DateParser.h"
#include "core/dates/GedcomDate.h"
#include "core/gedcom/GedcomAge.h"
#include "core/gedcom/GedcomExportSupport.h"
#include "core/gedcom/GedcomPlaceForm.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/Template.h"

using namespace GedcomExportSupport;

namespace {

QString degrees(double v, char positive, char negative)
{
    // Eight places keep a coordinate to the millimetre; trailing zeros say nothing.
    QString number = QString::number(std::abs(v), 'f', 8);
    while (number.endsWith(u'0') && !number.endsWith(QStringLiteral(".0")))
        number.chop(1);
    return QChar::fromLatin1(v < 0 ? negative : positive) + number;
}

} // namespace

void GedcomExporter::addEvent(GedcomNode &parent, BaseObject *event, bool isFact)
{
    auto *type = static_cast<ConclusionType *>(event->toOne(QStringLiteral("conclusionType")));
    QString tag = type ? type->gedcomTag() : QString();
    const QString description = str(event, isFact ? "factDescription" : "eventDescription");
    if (tag.isEmpty())
        tag = isFact ? QStringLiteral("FACT") : QStringLiteral("EVEN");
    static const QSet<QString> ordinances = {"BAPL", "CONL", "ENDL", "INIL", "SLGC", "SLGS"};
    const bool ordinance = ordinances.contains(tag);
    QString typeText = description;
    if (type && type->isUserCreated() && typeText.isEmpty())
        typeText = type->name();
    const QString value = str(event, "value");
    // Events other than EVEN say only that they happened ("Y"); a text goes into a note.
    const bool textPayload = !isFact && tag != u"EVEN" && !value.isEmpty() && value != u"Y";
    GedcomNode &e = add(parent, tag, textPayload ? QStringLiteral("Y") : value);
    if ((tag == u"EVEN" || tag == u"FACT") && typeText.isEmpty())
        typeText = type ? type->localizedTypeNameStringForDisplay() : QStringLiteral("Event");
    // An ordinance has no type, age, cause or agency: what there is of them goes into a note.
    QStringList ordinanceNote;
    if (ordinance)
        ordinanceNote << typeText;
    else
        addIfSet(e, QStringLiteral("TYPE"), typeText);
    addDate(e, str(event, "date"));
    if (BaseObject *place = event->toOne(QStringLiteral("assignedPlace")))
        addPlace(e, place);
    if (!isFact) {
        const QString age = str(event, "age");
        if (ordinance) {
            if (!age.isEmpty())
                ordinanceNote << QStringLiteral("Age: ") + age;
            for (const char *key : {"cause", "agency"})
                ordinanceNote << str(event, key);
        } else {
            if (!age.isEmpty())
                addAge(e, age, event);
            addIfSet(e, QStringLiteral("CAUS"), str(event, "cause"));
            addIfSet(e, QStringLiteral("AGNC"), str(event, "agency"));
        }
    }
    if (m_exportNotes) {
        if (textPayload)
            add(e, QStringLiteral("NOTE"), value);
        ordinanceNote.removeAll(QString());
        if (!ordinanceNote.isEmpty())
            add(e, QStringLiteral("NOTE"), ordinanceNote.join(u'\n'));
    }
    addNotes(e, event);
    addCitations(e, event);
    if (!ordinance)
        addMediaLinks(e, event);
    if (tag == u"SLGC" && !e.hasChild(u"FAMC")) {
        // The sealing is to the parents of a family: the person's first, or none known.
        QString famc;
        if (BaseObject *person = event->toOne(QStringLiteral("person")))
            for (BaseObject *f : static_cast<Person *>(person)->familiesWithPersonAsChild())
                if (famc.isEmpty())
                    famc = m_familyXrefs.value(f);
        if (!famc.isEmpty() || m_version == GedcomVersion::Gedcom70)
            add(e, QStringLiteral("FAMC"), famc.isEmpty() ? QStringLiteral("VOID") : famc, true);
    }
    if (!ordinance)
        addUniqueID(e, event);
    if (event->isPrivate() && !m_hidePrivate && !ordinance)
        add(e, QStringLiteral("RESN"),
            m_version == GedcomVersion::Gedcom70 ? QStringLiteral("PRIVACY")
                                                 : QStringLiteral("privacy"));
    if (ordinance && m_version == GedcomVersion::Gedcom70) {
        // 7.0 ordinances have no payload and must say something: that the date is unknown.
        e.value.clear();
        if (e.children.empty())
            add(add(e, QStringLiteral("DATE")), QStringLiteral("PHRASE"),
                QStringLiteral("Date not known"));
    } else if (e.value.isEmpty() && !isFact && !e.hasChild(u"DATE") && !e.hasChild(u"PLAC")) {
        // Without a date or place, Y says that the event happened.
        e.value = QStringLiteral("Y");
    }
}

void GedcomExporter::addAge(GedcomNode &parent, const QString &text, BaseObject *event)
{
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    const QString upper = text.trimmed().toUpper();
    static const QHash<QString, QString> words = {{QStringLiteral("CHILD"), QStringLiteral("< 8y")},
                                                  {QStringLiteral("INFANT"), QStringLiteral("< 1y")},
                                                  {QStringLiteral("STILLBORN"), QStringLiteral("0y")}};
    QString value;
    QString phrase;
    if (words.contains(upper)) {
        value = v7 ? words.value(upper) : upper;
        if (v7)
            phrase = text.trimmed();
    } else {
        value = GedcomAge::normalized(text, v7);
        if (value.isEmpty()) {
            if (!v7)
                value = text.trimmed(); // 5.5.1 readers take the text as it is
            phrase = text.trimmed();
        }
    }
    // A family event's age is a partner's: under HUSB or WIFE when the family has one partner,
    // a note when it cannot say whose it is.
    GedcomNode *target = &parent;
    if (event && event->isKindOfEntity(QStringLiteral("FamilyEvent"))) {
        auto *family = static_cast<Family *>(event->toOne(QStringLiteral("family")));
        const bool man = family && m_personXrefs.contains(family->man());
        const bool woman = family && m_personXrefs.contains(family->woman());
        if (man == woman) {
            if (m_exportNotes)
                add(parent, QStringLiteral("NOTE"), QStringLiteral("Age: ") + text.trimmed());
            return;
        }
        target = &add(parent, man ? QStringLiteral("HUSB") : QStringLiteral("WIFE"));
    }
    GedcomNode &age = add(*target, QStringLiteral("AGE"), value);
    if (v7 && !phrase.isEmpty())
        add(age, QStringLiteral("PHRASE"), phrase);
}

void GedcomExporter::addDate(GedcomNode &parent, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (m_dateFormatMode == DateFormatAsEntered) {
        add(parent, QStringLiteral("DATE"), text);
        return;
    }
    // Many events share a date text: each is read once.
    if (const auto cached = m_dateLines.constFind(text); cached != m_dateLines.constEnd()) {
        parent.children.push_back(*cached);
        return;
    }
    GedcomNode line;
    addDateLine(line, text);
    if (!line.children.empty()) {
        m_dateLines.insert(text, line.children.front());
        parent.children.push_back(std::move(line.children.front()));
    }
}

void GedcomExporter::addDateLine(GedcomNode &parent, const QString &text)
{
    GedcomDate date = GedcomDate::fromString(text);
    const bool v7 = m_version == GedcomVersion::Gedcom70;
    // A date typed in one of the user's own forms ("12.3.1890") is written as the GEDCOM date
    // it stands for; only text that is no date at all becomes a phrase. A question mark says
    // the text is uncertain in its own words ("1908 ?"): the text goes with the date, as its
    // phrase.
    bool uncertain = false;
    if (!date.isWellFormed())
        if (const std::optional<DateParserDate> parsed = DateParser::dateFromString(text)) {
            date = parsed->gedcomDate();
            uncertain = text.contains(u'?');
        }
    if (uncertain && !v7) {
        QString phrase = text.trimmed();
        phrase.replace(u'(', u'[').replace(u')', u']');
        add(parent, QStringLiteral("DATE"), u'(' + phrase + u')');
        return;
    }
    // A date naming a day its calendar does not have stays as it was written, which 7.0 allows
    // only as a phrase.
    if (date.isWellFormed() && date.kind() != GedcomDate::Kind::Phrase && (!v7 || date.isValid())) {
        GedcomNode &d = add(parent, QStringLiteral("DATE"), date.toGedcomString(m_version));
        // 7.0 has no dual years ("1699/00"): the date names the first, its phrase the text.
        const bool dual = date.start().dualYear >= 0 || date.end().dualYear >= 0;
        if (v7 && date.kind() == GedcomDate::Kind::Interpreted && !date.phrase().isEmpty())
            add(d, QStringLiteral("PHRASE"), date.phrase());
        else if (v7 && uncertain)
            add(d, QStringLiteral("PHRASE"), text.trimmed());
        else if (v7 && dual)
            add(d, QStringLiteral("PHRASE"), date.toGedcomString(GedcomVersion::Gedcom551));
        return;
    }
    // Text that is no GEDCOM date is kept as a date phrase.
    QString phrase = date.kind() == GedcomDate::Kind::Phrase ? date.phrase() : text.trimmed();
    if (phrase.isEmpty())
        phrase = text.trimmed();
    if (v7) {
        GedcomNode &d = add(parent, QStringLiteral("DATE"));
        add(d, QStringLiteral("PHRASE"), phrase);
    } else {
        phrase.replace(u'(', u'[').replace(u')', u']');
        add(parent, QStringLiteral("DATE"), u'(' + phrase + u')');
    }
}

// The jurisdiction name of a place key in a FORM: its GEDCOM tag, else its international name.
// Keys made in the program have generated identifiers, which mean nothing to another program;
// values kept under an identifier without a key (an imported form's names) keep it. A comma
// would split the name, so it becomes a space.
QString GedcomExporter::jurisdictionName(const QString &keyIdentifier) const
{
    if (!m_placeKeyNamesLoaded) {
        m_placeKeyNamesLoaded = true;
        for (BaseObject *object : m_context->allObjectsOfEntity(TemplateKindNames::of(TemplateKind::Place).keyEntity)) {
            auto *key = static_cast<BaseTemplateKey *>(object);
            if (key->identifier().isEmpty())
                continue;
            const QString name = key->gedcomTag().isEmpty() ? key->internationalNameToDisplay()
                                                            : key->gedcomTag();
            m_placeKeyNames.insert(key->identifier(), name);
        }
    }
    QString name = m_placeKeyNames.value(keyIdentifier, keyIdentifier);
    name.replace(u',', u' ');
    return name.simplified();
}

// The form names the template key of each part, so that the parts come back to their keys;
// empty when the parts do not all have one.
QString GedcomExporter::placeForm(Place *place) const
{
    const QVariantMap values = place->keyValues();
    if (values.isEmpty())
        return {};
    const QStringList parts = GedcomPlaceForm::parts(place->placeName());
    QStringList keys;
    QSet<QString> used;
    for (const QString &part : parts) {
        QString key;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            if (!used.contains(it.key()) && it.value().toString() == part) {
                key = it.key();
                break;
            }
        if (key.isEmpty() && !part.isEmpty())
            return {};
        used.insert(key);
        keys << key;
    }
    if (used.size() != values.size())
        return {};
    for (QString &key : keys)
        if (!key.isEmpty())
            key = jurisdictionName(key);
    return keys.join(QStringLiteral(", "));
}

void GedcomExporter::addPlace(GedcomNode &parent, BaseObject *placeObject)
{
    auto *place = static_cast<Place *>(placeObject);
    if (hidden(place))
        return;
    GedcomNode &plac = add(parent, QStringLiteral("PLAC"), place->placeName());
    // A place serves many events: its form is worked out once.
    auto cached = m_placeForms.constFind(place);
    if (cached == m_placeForms.constEnd())
        cached = m_placeForms.insert(place, placeForm(place));
    if (!cached->isEmpty())
        add(plac, QStringLiteral("FORM"), *cached);
    if (Coordinate *c = place->coordinate()) {
        GedcomNode &map = add(plac, QStringLiteral("MAP"));
        add(map, QStringLiteral("LATI"), degrees(c->latitude(), 'N', 'S'));
        add(map, QStringLiteral("LONG"), degrees(c->longitude(), 'E', 'W'));
    }
    if (m_exportNotes)
        addNotes(plac, place);
    // 7.0 has no citations of a place: they support the event that happened there.
    addCitations(m_version == GedcomVersion::Gedcom70 ? parent : plac, place);
}
