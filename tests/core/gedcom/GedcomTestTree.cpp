/*
 * Fills a context with a sample family tree and turns a context into sorted text, so that two
 * contexts can be compared as string lists. build derives every choice from an index, so the same
 * count and name set give the same tree, and it writes the picture files into the media folder.
 * signature describes persons, families and stories by their content rather than their
 * identifiers, and reads the file sizes from the folder it is given. countsAndNotes is the coarser
 * check: object counts for a list of entities, plus the note texts with changing identifiers
 * evened out.
 */
#include "GedcomTestTree.h"

#include "core/gedcom/GedcomKeptStructure.h"

#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Coordinate.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/FamilyEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>

namespace GedcomTestTree {

namespace {

// Text is kept as raw literals and decoded in build. The coordinates have at most five decimals,
// which is the precision coordinateText prints.
struct PlaceData
{
    const char *city;
    const char *state;
    const char *country;
    double lat;
    double lon;
};

// build picks from this table with % 6 and fixed offsets, so a shorter table would make those
// indexes run past the end.
const PlaceData places[] = {
    {"Springfield", "Illinois", "USA", 39.7817, -89.6501},
    {"Bergen", "Vestland", "Norway", 60.39299, 5.32415},
    {"Cape Town", "Western Cape", "South Africa", -33.9249, 18.4241},
    {"Ballarat", "Victoria", "Australia", -37.5622, 143.8503},
    {"Cusco", "Cusco", "Peru", -13.532, -71.9675},
    {"Kyoto", "Kyoto", "Japan", 35.0116, 135.7681},
};

// Returns the i-th name of the chosen set and starts over at the end: surname 8 is entry 8 % 6 =
// 2. The index must not be negative, since the remainder would be negative too.
QString pick(Names names, int i, bool surname)
{
    static const char *asciiGiven[] = {"Anna", "John", "Mary", "Karl", "Eliza", "Tom", "Ruth"};
    static const char *asciiLast[] = {"Miller", "Smith", "Baker", "Nowak", "Larsen", "Hill"};
    static const char *latinGiven[] = {"Anna", "Jérôme", "Marie", "Karl", "Élise", "Søren",
                                       "Zoë"};
    static const char *latinLast[] = {"Müller", "Ødegård", "Núñez", "Nowak", "Larsen",
                                      "Françoise"};
    static const char *uniGiven[] = {"Anna", "Ελένη", "Мария", "Karl", "Élise", "Søren",
                                     "王芳"};
    static const char *uniLast[] = {"Dvořák", "Иванов", "Łukasiewicz", "Nowak", "שרה",
                                    "Ødegård"};
    // The sizes are written by hand and have to follow the arrays above: seven given names, six
    // surnames. A further Names value needs its own case, or size stays 0 and the remainder below
    // divides by zero.
    const char *const *list = nullptr;
    int size = 0;
    switch (names) {
    case Names::Ascii:
        list = surname ? asciiLast : asciiGiven;
        size = surname ? 6 : 7;
        break;
    case Names::Latin:
        list = surname ? latinLast : latinGiven;
        size = surname ? 6 : 7;
        break;
    case Names::Unicode:
        list = surname ? uniLast : uniGiven;
        size = surname ? 6 : 7;
        break;
    }
    return QString::fromUtf8(list[i % size]);
}

// The month abbreviations of GEDCOM dates, picked with an index % 12.
const char *months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

} // namespace

// Persons, couples, children and the extras are made in that order, because each step indexes into
// the objects of the step before. Small counts work: with 0 or 1 there are no families, and the
// associate and the story need at least four persons.
void build(ManagedObjectContext *ctx, int count, Names names, const QString &mediaFolder)
{
    // Runs before the calls below that name conclusion types by identifier or ask for a default
    // source template.
    ctx->addStandardObjectsIfMissing();
    std::vector<Place *> placeObjects;
    for (const PlaceData &d : places) {
        auto *place = static_cast<Place *>(ctx->createNewPlace());
        const QString city = names == Names::Ascii ? QString::fromLatin1(d.city)
                                                   : QString::fromUtf8(d.city);
        // The joined name and the single key values hold the same parts, and placeText prints
        // both, so a loss in either one shows.
        place->setPlaceName(QStringLiteral("%1, %2, %3").arg(city, QString::fromLatin1(d.state),
                                                            QString::fromLatin1(d.country)));
        place->setKeyValues({{QStringLiteral("city"), city},
                             {QStringLiteral("state"), QString::fromLatin1(d.state)},
                             {QStringLiteral("country"), QString::fromLatin1(d.country)}});
        Coordinate *c = place->createCoordinate();
        c->setLatitude(d.lat);
        c->setLongitude(d.lon);
        placeObjects.push_back(place);
    }
    BaseObject *repo = ctx->createNewSourceRepository();
    repo->setValue(QStringLiteral("name"), QStringLiteral("County Archive"));
    // The line break makes this a value of two lines.
    repo->setValue(QStringLiteral("address"), QStringLiteral("1 Archive Road\nSpringfield"));
    std::vector<BaseObject *> sources;
    for (int s = 0; s < 5; ++s) {
        BaseObject *source = ctx->createNewSourceAndAssignDefaultTemplate(true);
        source->setValue(QStringLiteral("title"), QStringLiteral("Parish register %1").arg(s + 1));
        source->setValue(QStringLiteral("author"), QStringLiteral("Parish of St. %1").arg(pick(names, s, true)));
        // Sources 0, 2 and 4 get the repository and a call number, such as PR-2; sources 1 and 3
        // have neither, which covers the empty fields in citationsText.
        if (s % 2 == 0) {
            source->setValue(QStringLiteral("repository"), QVariant::fromValue(repo));
            source->setValue(QStringLiteral("callNumber"), QStringLiteral("PR-%1").arg(s));
        }
        sources.push_back(source);
    }
    // A few small pictures, shared by several persons.
    QDir().mkpath(mediaFolder);
    std::vector<BaseObject *> pictures;
    for (int m = 0; m < 3; ++m) {
        // The widths 8, 9 and 10 and the different hues make three different pictures.
        QImage image(8 + m, 6, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(m * 100, 200, 200));
        const QString name = QStringLiteral("portrait %1.png").arg(m + 1);
        image.save(mediaFolder + u'/' + name);
        BaseObject *media = ctx->insertNewObject(QStringLiteral("MediaPicture"));
        media->setValue(QStringLiteral("title"), QStringLiteral("Portrait %1").arg(m + 1));
        // Only the bare name is stored, with a space in it; mediaText puts the folder in front
        // again to find the file.
        media->setValue(QStringLiteral("fileName"), name);
        pictures.push_back(media);
    }
    // This object has no fileName, so mediaText reports size -1 for it.
    BaseObject *link = ctx->insertNewObject(QStringLiteral("MediaURL"));
    link->setValue(QStringLiteral("title"), QStringLiteral("Family web page"));
    link->setValue(QStringLiteral("url"), QStringLiteral("https://example.org/family"));

    std::vector<Person *> persons;
    // Each detail has its own cycle, so the persons get different mixtures of them. Person 18 in
    // the Ascii set is Eliza Miller, male, born 19 JUL 1768, died BEF JUL 1828 at 58y, a Farmer in
    // 1818, with a note and a citation of source 3, but without a residence or a picture.
    for (int i = 0; i < count; ++i) {
        Person *p = ctx->createNewPerson();
        p->setFirstName(pick(names, i, false));
        if (i % 7 == 3)
            p->setNameMiddle(QStringLiteral("Lee"));
        // Three persons in a row share a surname. Names repeat in larger trees: persons 1 and 36
        // both take given name 1 and surname 0.
        p->setLastName(pick(names, i / 3, true));
        if (i % 11 == 5)
            p->setNameSuffix(QStringLiteral("Jr."));
        if (i % 13 == 4)
            p->setNamePrefix(QStringLiteral("Dr."));
        // Even indexes are male and odd ones female; the couples below depend on it.
        p->setGender(i % 2 ? Person::Female : Person::Male);
        if (i % 17 == 0)
            p->setIsPrivate(true);
        PersonEvent *birth = p->addNewEventWithConclusionTypeIdentifier(
            QStringLiteral("_PersonEvent_Birth"));
        // The day stays within 1 to 28, so it is valid in any month.
        birth->setDate(QStringLiteral("%1 %2 %3")
                           .arg(1 + i % 28)
                           .arg(QLatin1String(months[i % 12]))
                           .arg(1750 + i % 200));
        birth->setAssignedPlace(placeObjects[size_t(i % 6)]);
        if (i % 3 == 0) {
            PersonEvent *death = p->addNewEventWithConclusionTypeIdentifier(
                QStringLiteral("_PersonEvent_Death"));
            // Odd and even persons get different date forms: person 3 has "ABT 1803", person 6
            // "BEF JUL 1816".
            death->setDate(i % 2 ? QStringLiteral("ABT %1").arg(1800 + i % 200)
                                 : QStringLiteral("BEF %1 %2").arg(QLatin1String(months[i % 12])).arg(1810 + i % 190));
            death->setValue(QStringLiteral("cause"), QStringLiteral("Fever"));
            death->setValue(QStringLiteral("age"), QStringLiteral("%1y").arg(40 + i % 50));
            death->setAssignedPlace(placeObjects[size_t((i + 2) % 6)]);
        }
        if (i % 5 == 1) {
            PersonEvent *res = p->addNewEventWithConclusionTypeIdentifier(
                QStringLiteral("_PersonEvent_Residence"));
            // Both years use the same remainder, so the period is ten years long: person 6 has
            // FROM 1786 TO 1796.
            res->setDate(QStringLiteral("FROM %1 TO %2").arg(1780 + i % 150).arg(1790 + i % 150));
            res->setAssignedPlace(placeObjects[size_t((i + 3) % 6)]);
        }
        if (i % 4 == 2) {
            // With i % 4 == 2 the remainder by 8 is either 2 or 6, so Farmer and Weaver take
            // turns.
            BaseObject *occu = p->addNewFactWithConclusionTypeIdentifier(
                QStringLiteral("_PersonFact_Occupation"), i % 8 == 2 ? QStringLiteral("Farmer")
                                                                     : QStringLiteral("Weaver"));
            occu->setValue(QStringLiteral("date"), QStringLiteral("%1").arg(1800 + i % 100));
            // The date goes in through plain setValue here, and eventText prints dateForSorting as
            // well, so it is set by hand to the first of January of that year.
            occu->setValue(QStringLiteral("dateForSorting"), QDate(1800 + i % 100, 1, 1));
        }
        if (i % 9 == 0) {
            BaseObject *note = ctx->insertNewObject(QStringLiteral("Note"));
            // The text holds what is awkward in GEDCOM: a line break, @ signs, which also enclose
            // pointers, and a run of 300 characters, longer than the 255 that classic GEDCOM
            // allows in a line.
            note->setValue(QStringLiteral("text"),
                           QStringLiteral("Remembered as kind.\nWrote to @home@ often; %1")
                               .arg(QString(300, u'x')));
            p->addToMany(QStringLiteral("notes"), note);
        }
        if (i % 6 == 0) {
            // The citation hangs on the birth event, not on the person, so it shows up inside
            // eventText.
            SourceRelation *c = SourceRelation::createSourceRelation(birth, sources[size_t(i % 5)]);
            c->setValue(QStringLiteral("page"), QStringLiteral("p. %1").arg(i));
            c->setQuality(i % 3);
        }
        if (i % 8 == 0) {
            // Persons 0, 8 and 16 get pictures 0, 2 and 1; from person 24 on the pictures are
            // shared.
            MediaRelation *r = MediaRelation::createMediaRelation(p, pictures[size_t(i % 3)]);
            r->setValue(QStringLiteral("isMainMedia"), true);
        }
        if (i == 1)
            MediaRelation::createMediaRelation(p, link);
        if (i % 10 == 7)
            p->addNewAdditionalNameWithType(7, QStringLiteral("Red"));
        persons.push_back(p);
    }
    // Couples 2f and 2f+1, children from later persons: parents always come before children.
    const int familyCount = count / 2;
    // Family f joins person 2f as the man and 2f + 1 as the woman, which fits the genders set
    // above. With an odd count the last person has no partner.
    std::vector<Family *> families;
    for (int f = 0; f < familyCount; ++f)
        families.push_back(ctx->createNewFamilyWithMan(persons[size_t(2 * f)],
                                                       persons[size_t(2 * f + 1)]));
    for (int k = 2; k < count; ++k) {
        // Persons 2 to 4 become children of family 0, 5 to 9 of family 1, and so on. As persons
        // also form couples, the tree gets several generations, and persons 2 and 3 are both
        // siblings and the couple of family 1. With the divisor 5 both conditions below hold for
        // each k; they guard the order of parents before children if it is changed.
        const int f = k / 5;
        if (f < familyCount && 2 * f + 1 < k)
            families[size_t(f)]->addChildToFamily(persons[size_t(k)]);
    }
    for (int f = 0; f < familyCount; ++f) {
        if (f % 2)
            continue;
        FamilyEvent *marriage = families[size_t(f)]->addNewEventWithConclusionTypeIdentifier(
            QStringLiteral("_FamilyEvent_Marriage"));
        // Only even f get here, so f % 4 is 0 or 2: family 2 has the range, family 4 has "5 JUN
        // 1774".
        marriage->setDate(f % 4 ? QStringLiteral("BET 1850 AND 1860")
                                : QStringLiteral("%1 JUN %2").arg(1 + f % 28).arg(1770 + f % 150));
        marriage->setAssignedPlace(placeObjects[size_t(f % 6)]);
        if (f % 3 == 0) {
            // The surname index 2 * f / 3 is the one the man, person 2f, got above, so the wife
            // carries his surname here. For f = 6 that is entry 4, the surname of person 12.
            BaseObject *n = persons[size_t(2 * f + 1)]->addNewAdditionalNameWithType(
                3, pick(names, f, false) + u' ' + pick(names, 2 * f / 3, true));
            n->setValue(QStringLiteral("firstName"), pick(names, f, false));
            n->setValue(QStringLiteral("lastName"), pick(names, 2 * f / 3, true));
            // Written last, so the full name ends as the two parts with a space between them.
            n->setValue(QStringLiteral("name"), n->value(QStringLiteral("firstName")).toString()
                                                    + u' ' + n->value(QStringLiteral("lastName")).toString());
        }
    }
    // Person 3 has to exist for the link. The relation hangs on person 2 and points to person 3.
    if (count > 3) {
        BaseObject *rel = ctx->insertNewObject(QStringLiteral("AssociateRelation"));
        rel->setValue(QStringLiteral("relationDescription"), QStringLiteral("Godparent"));
        rel->setToOne(QStringLiteral("associatePerson"), persons[3]);
        persons[2]->addToMany(QStringLiteral("associateRelations"), rel);
    }
    if (count > 3 && !families.empty()) {
        // A story whose sections are about a person and a family.
        BaseObject *story = ctx->insertNewObject(QStringLiteral("Story"));
        story->setValue(QStringLiteral("title"), QStringLiteral("The crossing"));
        for (BaseObject *about : {static_cast<BaseObject *>(persons[1]), static_cast<BaseObject *>(families[0])}) {
            BaseObject *section = ctx->insertNewObject(QStringLiteral("StorySection"));
            // The title comes from the object the section is about, so signature shows the title
            // and the reference side by side.
            section->setValue(QStringLiteral("title"), about->objectDescription());
            story->addToMany(QStringLiteral("sections"), section);
            section->addToMany(QStringLiteral("referencedObjects"), about);
        }
    }
    // Comes after the last change, so the caller gets the tree with no changes of build left
    // pending.
    ctx->processPendingChanges();
}

namespace {

// Five fixed decimals hide smaller rounding differences: -13.532 is printed as -13.53200. The
// argument must be a Place and not null; placeText tests for null before it calls this.
QString coordinateText(BaseObject *place)
{
    auto *p = static_cast<Place *>(place);
    Coordinate *c = p->coordinate();
    if (!c)
        return {};
    return QStringLiteral("%1,%2").arg(c->latitude(), 0, 'f', 5).arg(c->longitude(), 0, 'f', 5);
}

QString placeText(BaseObject *place)
{
    if (!place)
        return {};
    auto *p = static_cast<Place *>(place);
    QStringList keys;
    // A QVariantMap iterates in key order, so the text does not depend on the order in which the
    // keys were set: city, country, state.
    const QVariantMap values = p->keyValues();
    for (auto it = values.begin(); it != values.end(); ++it)
        keys << it.key() + u'=' + it.value().toString();
    return p->placeName() + u'[' + keys.join(u';') + u']' + coordinateText(place);
}

QString notesText(BaseObject *o)
{
    QStringList out;
    for (BaseObject *n : o->notes())
        out << n->value(QStringLiteral("text")).toString();
    // Sorting makes the order in which notes were attached irrelevant; the lists below do the
    // same.
    out.sort();
    return out.join(u'|');
}

QString citationsText(BaseObject *o)
{
    QStringList out;
    for (BaseObject *r : o->sourceRelations()) {
        auto *c = static_cast<SourceRelation *>(r);
        BaseObject *s = c->toOne(QStringLiteral("source"));
        BaseObject *repo = s ? s->toOne(QStringLiteral("repository")) : nullptr;
        // The five strings go into one arg() call, so a percent sign in a title cannot be taken
        // for the marker that the quality fills afterwards. A citation without a source, or a
        // source without a repository, gives empty fields.
        out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                   .arg(s ? s->value(QStringLiteral("title")).toString() : QString(),
                        s ? s->value(QStringLiteral("author")).toString() : QString(),
                        repo ? repo->value(QStringLiteral("name")).toString() : QString(),
                        s ? s->value(QStringLiteral("callNumber")).toString() : QString(),
                        c->page())
                   .arg(c->quality());
    }
    out.sort();
    return out.join(u'|');
}

QString mediaText(BaseObject *o, const QString &mediaFolder)
{
    QStringList out;
    for (BaseObject *r : o->mediaRelations()) {
        BaseObject *m = r->toOne(QStringLiteral("baseMedia"));
        const QString file = m->value(QStringLiteral("fileName")).toString();
        // The file is compared by size only, and its name is left out, so a renamed copy gives the
        // same text. A missing file counts as 0, no file name as -1. Each relation is expected to
        // have a baseMedia.
        const qint64 size = file.isEmpty() ? -1 : QFileInfo(mediaFolder + u'/' + file).size();
        out << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(m->entityName(), m->value(QStringLiteral("title")).toString(),
                        m->value(QStringLiteral("url")).toString())
                   .arg(size)
                   .arg(r->value(QStringLiteral("isMainMedia")).toBool());
    }
    out.sort();
    return out.join(u'|');
}

QString eventText(BaseObject *e)
{
    // Events and facts share this text. For a fact the age and cause are not read and stay empty.
    const bool fact = e->isKindOfEntity(QStringLiteral("PersonFact"));
    const QString type = e->toOne(QStringLiteral("conclusionType"))
                             ? e->toOne(QStringLiteral("conclusionType"))
                                   ->value(QStringLiteral("identifier")).toString()
                             : QString();
    // All nine strings are filled in by one arg() call, so text such as "%1" inside a note stays
    // as it is.
    return QStringLiteral("%1 %2 (%3) @%4 age=%5 cause=%6 value=%7 notes=%8 cit=%9")
        .arg(type, e->value(QStringLiteral("date")).toString(),
             e->value(QStringLiteral("dateForSorting")).toDate().toString(Qt::ISODate),
             placeText(e->toOne(QStringLiteral("assignedPlace"))),
             fact ? QString() : e->value(QStringLiteral("age")).toString(),
             fact ? QString() : e->value(QStringLiteral("cause")).toString(),
             e->value(QStringLiteral("value")).toString(), notesText(e), citationsText(e));
}

// Stands for a person wherever another object refers to one, in place of an identifier. Persons
// with equal name parts and gender therefore look the same.
QString personText(Person *p)
{
    return QStringLiteral("%1|%2|%3|%4|%5|g%6")
        .arg(p->namePrefix(), p->firstName(), p->nameMiddle(), p->lastName(), p->nameSuffix())
        .arg(p->gender());
}

} // namespace

// Gives one line for each person, family and story, plus two counts. Lists whose order carries no
// meaning here are sorted before they are joined, and so are the finished lines, so two contexts
// match whatever order they return their objects in.
QStringList signature(ManagedObjectContext *ctx, const QString &mediaFolder)
{
    QStringList lines;
    for (BaseObject *o : ctx->allPersonsInContext()) {
        auto *p = static_cast<Person *>(o);
        QStringList parts{QStringLiteral("PERSON ") + personText(p),
                          p->isPrivate() ? QStringLiteral("private") : QString()};
        QStringList events;
        for (BaseObject *e : p->events())
            events << eventText(e);
        for (BaseObject *e : p->facts())
            events << eventText(e);
        events.sort();
        parts << events;
        QStringList names;
        for (BaseObject *n : p->additionalNames())
            names << QStringLiteral("%1:%2:%3:%4")
                         .arg(n->value(QStringLiteral("type")).toInt())
                         .arg(n->value(QStringLiteral("name")).toString(),
                              n->value(QStringLiteral("firstName")).toString(),
                              n->value(QStringLiteral("lastName")).toString());
        names.sort();
        parts << names << notesText(p) << citationsText(p) << mediaText(p, mediaFolder);
        // Associates are added in stored order, unlike the sorted lists above. Each relation needs
        // its associatePerson, because personText reads it without a null test.
        for (BaseObject *a : p->associateRelations())
            parts << QStringLiteral("ASSO ")
                         + a->value(QStringLiteral("relationDescription")).toString() + u' '
                         + personText(static_cast<Person *>(a->toOne(QStringLiteral("associatePerson"))));
        QStringList parents;
        for (BaseObject *parent : p->allParents())
            parents << personText(static_cast<Person *>(parent));
        parents.sort();
        parts << QStringLiteral("parents ") + parents.join(u',');
        lines << parts.join(QStringLiteral(" ## "));
    }
    // A missing man or woman leaves an empty part, so the position still tells which partner is
    // absent.
    for (BaseObject *o : ctx->allObjectsOfEntity(QStringLiteral("Family"))) {
        auto *f = static_cast<Family *>(o);
        QStringList parts{QStringLiteral("FAMILY"),
                          f->man() ? personText(f->man()) : QString(),
                          f->woman() ? personText(f->woman()) : QString()};
        // Children are not sorted, so a changed order of siblings counts as a difference.
        for (BaseObject *c : f->children())
            parts << personText(static_cast<Person *>(c));
        QStringList events;
        for (BaseObject *e : f->events())
            events << eventText(e);
        events.sort();
        parts << events << notesText(f);
        lines << parts.join(QStringLiteral(" ## "));
    }
    for (BaseObject *story : ctx->allObjectsOfEntity(QStringLiteral("Story"))) {
        QStringList parts{QStringLiteral("STORY ") + story->value(QStringLiteral("title")).toString()};
        // Sections and the objects they are about keep their order as well, since it is part of
        // the story.
        for (BaseObject *section : story->toMany(QStringLiteral("sections"))) {
            QStringList about;
            for (BaseObject *o : section->toMany(QStringLiteral("referencedObjects")))
                about << (o->isKindOfEntity(QStringLiteral("Person")) ? personText(static_cast<Person *>(o))
                                                                       : o->objectDescription());
            parts << section->value(QStringLiteral("title")).toString() + QStringLiteral(" about ")
                         + about.join(u',');
        }
        lines << parts.join(QStringLiteral(" ## "));
    }
    // The lines above show places and sources only where something refers to them. The totals also
    // reveal duplicates and unused ones.
    lines << QStringLiteral("places %1").arg(ctx->countForEntity(QStringLiteral("Place")));
    lines << QStringLiteral("sources %1").arg(ctx->countForEntity(QStringLiteral("Source")));
    lines.sort();
    return lines;
}

// The counts come first, in the fixed order of the list, and the sorted notes follow.
QStringList countsAndNotes(ManagedObjectContext *context)
{
    QStringList out;
    for (const char *entity : {"Person", "Family", "Event", "PersonFact", "Place", "Source",
                               "SourceRelation", "SourceRepository", "BaseMedia", "Note",
                               "AdditionalName", "AssociateRelation"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(entity))
                   .arg(context->countForEntity(QString::fromLatin1(entity)));
    // The unique IDs that tie copies of a shared note to its record are new with every import.
    static const QRegularExpression copyLine(QStringLiteral("\\n1 _COPY @uid:[^@]*@"));
    // The group captures the identifier without its "@uid:" frame, ready for the lookup by unique
    // ID.
    static const QRegularExpression pointer(QStringLiteral("@uid:([^@]*)@"));
    QStringList notes;
    for (BaseObject *n : context->allObjectsOfEntity(QStringLiteral("Note"))) {
        QString text = n->value(QStringLiteral("text")).toString();
        // Only the record of a shared note loses its copy lines. The pattern takes the line break
        // in front along, so no empty line is left behind.
        if (GedcomKeptStructure::isSharedNoteRecord(n))
            text.remove(copyLine);
        // The iterator works on the text as it was when matching began, so replacing inside the
        // loop does not disturb it. One replace changes every occurrence of that pointer, and a
        // later match of the same one finds nothing more to do.
        for (auto m = pointer.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const BaseObject *target = context->objectForUniqueID(match.captured(1));
            // Only pointers to notes are evened out. A pointer to another kind of object, or one
            // whose target is not found, stays in the text and takes part in the comparison.
            if (target && target->entityName() == u"Note")
                text.replace(match.captured(0), QStringLiteral("@uid:note@"));
        }
        notes << text;
    }
    notes.sort();
    return out + notes;
}

} // namespace GedcomTestTree
