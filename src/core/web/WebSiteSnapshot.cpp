/*
 * Copies what a web site shows of a family tree into plain lists that refer to one another by
 * index. selectedPersons() picks the persons, snapshotOfTree() takes their names first, and
 * fillDetails() then adds relatives, events, sources and media through Builder, which gives each
 * place, source or medium one index however often it is met. For a large tree the details are gone
 * through once to find those lists and dropped again. The writer then calls fillPersonDetails(),
 * writes the pages and calls releasePersonDetails() slice by slice, with finishPersonDetails() at
 * the end.
 */
#include "WebSiteSnapshot.h"

#include "WebSiteBaseTheme.h"
#include "WebSiteConfiguration.h"
#include "WebSiteWriter.h"

#include "core/model/BaseMedia.h"
#include "core/model/ConclusionType.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaURL.h"
#include "core/model/Person.h"
#include "core/model/Place.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"

#include "platform/L10n.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <deque>

namespace {

// The indexes of the snapshot's objects by the tree's objects, filled as they are first met.
struct Builder
{
    // A reference, not a shared pointer: the snapshot owns the PersonDetailsSource that holds this
    // builder, and a shared pointer back would keep both alive for good.
    WebSiteSnapshot &snapshot;
    QHash<const BaseObject *, int> personIndex;
    // These three grow along with the snapshot's lists. Entries are appended and not removed, so
    // an index once handed out stays right for later slices.
    QHash<const BaseObject *, int> placeIndex;
    QHash<const BaseObject *, int> sourceIndex;
    QHash<const BaseObject *, int> mediaIndex;
    // One text per event type, shared by all its events.
    QHash<const BaseObject *, QString> typeNames;

    // Index of the place in snapshot.places, added when first met, or -1 when there is none to
    // show. The object must be a Place, as the cast below is unchecked.
    int place(BaseObject *object)
    {
        if (!object || object->isDeleted() || object->isPrivate())
            return -1;
        const auto found = placeIndex.constFind(object);
        if (found != placeIndex.constEnd())
            return found.value();
        WebSiteSnapshot::Place entry;
        entry.identifier = WebSiteSnapshot::fileNameSafeIdentifier(object->uniqueID(), object->rowID());
        entry.name = static_cast<Place *>(object)->normalLocationString();
        snapshot.places.append(entry);
        placeIndex.insert(object, int(snapshot.places.size()) - 1);
        return int(snapshot.places.size()) - 1;
    }

    WebSiteSnapshot::Event event(Event *event)
    {
        WebSiteSnapshot::Event entry;
        ConclusionType *type = event->conclusionType();
        if (type) {
            auto found = typeNames.find(type);
            if (found == typeNames.end())
                found = typeNames.insert(type, type->localizedTypeNameStringForDisplay());
            entry.type = found.value();
        }
        entry.date = event->date();
        entry.place = place(event->assignedPlace());
        return entry;
    }

    QList<WebSiteSnapshot::Event> events(const ObjectList &list)
    {
        QList<Event *> sorted;
        for (BaseObject *object : list)
            if (!object->isDeleted() && !object->isPrivate())
                sorted.append(static_cast<Event *>(object));
        // Undated events go last, and the stable sort leaves events of equal date in the order of
        // the list. Dates 1900, none, 1880 come out as 1880, 1900, none.
        std::stable_sort(sorted.begin(), sorted.end(), [](Event *a, Event *b) {
            const QDate da = a->dateForSorting(), db = b->dateForSorting();
            if (da.isValid() != db.isValid())
                return da.isValid();
            return da < db;
        });
        QList<WebSiteSnapshot::Event> out;
        for (Event *e : sorted)
            out.append(event(e));
        return out;
    }

    // Adds the sources cited by one object to a list of indexes, once each. fillDetails() passes
    // the same list for a person and that person's events, so a source cited by both still appears
    // once.
    void addSources(const BaseObject *container, QList<int> &into)
    {
        for (BaseObject *object : container->sourceRelations()) {
            Source *source = static_cast<SourceRelation *>(object)->source();
            if (!source || source->isDeleted() || source->isPrivate() || object->isPrivate())
                continue;
            int index = sourceIndex.value(source, -1);
            if (index < 0) {
                WebSiteSnapshot::Source entry;
                entry.identifier = WebSiteSnapshot::fileNameSafeIdentifier(source->uniqueID(), source->rowID());
                entry.title = source->title();
                if (entry.title.isEmpty())
                    entry.title = source->objectDescription();
                entry.author = source->value(QStringLiteral("author")).toString();
                snapshot.sources.append(entry);
                index = int(snapshot.sources.size()) - 1;
                sourceIndex.insert(source, index);
            }
            if (!into.contains(index))
                into.append(index);
        }
    }

    // Adds the media of one object, once each. A medium is either a web address, with webAddress
    // set, or a file, with sourceFilePath and fileName set; the writer tells them apart by which
    // one is empty.
    void addMedia(const BaseObject *container, QList<int> &into)
    {
        for (BaseObject *object : container->mediaRelations()) {
            BaseObject *media = static_cast<MediaRelation *>(object)->baseMedia();
            if (!media || media->isDeleted() || media->isPrivate())
                continue;
            int index = mediaIndex.value(media, -1);
            if (index < 0) {
                WebSiteSnapshot::Media entry;
                entry.identifier = WebSiteSnapshot::fileNameSafeIdentifier(media->uniqueID(), media->rowID());
                auto *baseMedia = static_cast<BaseMedia *>(media);
                entry.title = baseMedia->title();
                if (media->isKindOfEntity(QStringLiteral("MediaURL"))) {
                    entry.webAddress = static_cast<MediaURL *>(media)->validWebsiteURL().toString();
                    // Skipped before the medium gets an index, so nothing can point at it.
                    if (entry.webAddress.isEmpty())
                        continue;
                } else {
                    entry.sourceFilePath = baseMedia->mediaFilePath();
                    // A link in the media folder is never followed: it could publish any file
                    // of this computer.
                    if (entry.sourceFilePath.isEmpty() || !WebSiteSnapshot::isPlainMediaFile(entry.sourceFilePath))
                        continue;
                    // Each medium has a folder of its own, so a fixed name will do: "Scan 12.JPG"
                    // becomes file.jpg, and a file without a suffix becomes file.bin. Longer
                    // suffixes are cut at eight characters.
                    QString suffix = QFileInfo(entry.sourceFilePath).suffix().toLower();
                    suffix.removeIf([](QChar c) { return !(c.isDigit() || (c >= u'a' && c <= u'z')); });
                    entry.fileName = QStringLiteral("file.") + (suffix.isEmpty() ? QStringLiteral("bin") : suffix.left(8));
                    entry.isPicture = media->isKindOfEntity(QStringLiteral("MediaPicture"));
                }
                if (entry.title.isEmpty())
                    entry.title = entry.webAddress.isEmpty() ? QFileInfo(baseMedia->fileName()).completeBaseName()
                                                             : entry.webAddress;
                snapshot.media.append(entry);
                index = int(snapshot.media.size()) - 1;
                mediaIndex.insert(media, index);
            }
            if (!into.contains(index))
                into.append(index);
        }
    }

    // Years around an en dash: 1901–1975, 1901– without a death, –1975 without a birth, and empty
    // when neither date is valid.
    QString lifeSpan(const Person *person)
    {
        const QDate birth = person->cachedBirthDateAsDate(), death = person->cachedDeathDateAsDate();
        if (!birth.isValid() && !death.isValid())
            return {};
        return (birth.isValid() ? QString::number(birth.year()) : QString()) + QChar(0x2013)
               + (death.isValid() ? QString::number(death.year()) : QString());
    }
};

} // namespace

// The tree's persons of the snapshot and what their details are taken with.
struct WebSiteSnapshot::PersonDetailsSource
{
    // Turns null by itself when the context is destroyed, which is how fillPersonDetails() learns
    // that the tree is gone.
    QPointer<QObject> context;
    // Plain pointers in the order of snapshot.persons, so one index serves both lists.
    // fillPersonDetails() goes on to them only after checking context.
    QList<::Person *> persons;
    // Decided once per person when the snapshot is taken, so that all slices agree even if the
    // tree changes in between.
    QList<bool> hidden;
    bool showLiving = false;
    bool includeSources = false;
    bool includeMedia = false;
    Builder builder;
};

// QFileInfo::isFile() is also true for a link that leads to a file, hence the separate link tests.
// A missing file gives false. Of the folders, the one directly holding the file is looked at.
bool WebSiteSnapshot::isPlainMediaFile(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.path());
    return file.isFile() && !file.isSymLink() && folder.isDir() && !folder.isSymLink();
}

// The result names a folder of the site and goes into links unescaped, so nothing but ASCII
// letters, digits and hyphens gets through, up to 64 characters. {A1-b2} gives A1-b2; an
// identifier with none of these characters gives r12 for row 12.
QString WebSiteSnapshot::fileNameSafeIdentifier(const QString &uniqueID, qint64 rowID)
{
    QString safe;
    safe.reserve(uniqueID.size());
    for (QChar c : uniqueID)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-')
            safe.append(c);
    return safe.isEmpty() ? QStringLiteral("r%1").arg(rowID) : safe.left(64);
}

// Someone the tree takes for living and who has no valid birth date counts as living, so an
// unknown age hides rather than shows. At exactly MaximumLivingAge years the person still counts.
bool WebSiteSnapshot::isLivingForPublishing(const ::Person *person)
{
    if (!person->isLiving())
        return false;
    const QDate birth = person->cachedBirthDateAsDate();
    return !birth.isValid() || ::Person::yearsBetween(birth, QDate::currentDate()) <= ::Person::MaximumLivingAge;
}

// The leading :: names the tree's Person, since inside this struct Person alone is the snapshot's
// own.
QList<::Person *> WebSiteSnapshot::selectedPersons(ManagedObjectContext *context,
                                                   const WebSiteConfiguration &configuration)
{
    QList<::Person *> persons;
    if (!context)
        return persons;
    const int selection = configuration.personsSelection();
    const bool leaveOutLiving = configuration.livingPersonsPrivacy() == WebSiteConfiguration::LeaveOutLivingPersons;
    auto accepted = [&](const ::Person *person) {
        return person && !person->isDeleted() && !person->isPrivate()
               && !(leaveOutLiving && isLivingForPublishing(person));
    };
    if (selection == WebSiteConfiguration::AllPersons) {
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person")))
            if (accepted(static_cast<::Person *>(object)))
                persons.append(static_cast<::Person *>(object));
        return persons;
    }
    ::Person *start = context->startPerson();
    if (!start)
        return persons;
    // A breadth-first walk from the start person, up or down; the walk goes on through persons
    // left out, so a private parent does not cut off the grandparents.
    QSet<const BaseObject *> seen{start};
    std::deque<::Person *> queue{start};
    const bool up = selection == WebSiteConfiguration::AncestorsOfStartPerson;
    while (!queue.empty()) {
        ::Person *person = queue.front();
        queue.pop_front();
        if (accepted(person))
            persons.append(person);
        for (BaseObject *next : up ? person->allParents() : person->allChildren())
            if (!seen.contains(next)) {
                // Marked when queued, not when visited: an ancestor reached along two lines is
                // queued once, and a loop in the relations comes to an end.
                seen.insert(next);
                queue.push_back(static_cast<::Person *>(next));
            }
    }
    return persons;
}

// Names are taken for everyone before any details, and personIndex is filled before that, because
// a link between persons is an index that has to exist whichever of the two comes first.
std::shared_ptr<const WebSiteSnapshot> WebSiteSnapshot::snapshotOfTree(ManagedObjectContext *context,
                                                                       const WebSiteConfiguration &configuration,
                                                                       const WebSiteBaseTheme *theme, int personLimit,
                                                                       bool detailsLater)
{
    // Created non-const and handed out as const, which is what lets the builder's reference fill
    // in details later.
    auto snapshot = std::make_shared<WebSiteSnapshot>();
    snapshot->title = configuration.websiteTitle();
    snapshot->introduction = configuration.introductionText();
    snapshot->footer = configuration.footerText();
    if (theme)
        snapshot->styleSheet = theme->styleSheet();
    for (const QString &key : WebSiteWriter::textKeys())
        snapshot->texts.insert(key, L10n::core(key, QStringLiteral("CoreWebSiteExport")));
    QList<::Person *> persons = selectedPersons(context, configuration);
    // Counted before the limit: with 500 selected and a limit of 50, totalPersonCount is 500 and
    // persons holds 50. Relatives beyond the limit get no index and so no link.
    snapshot->totalPersonCount = int(persons.size());
    if (personLimit >= 0 && persons.size() > personLimit)
        persons.resize(personLimit);

    auto source = std::make_shared<PersonDetailsSource>(PersonDetailsSource{
        context, persons, QList<bool>(persons.size()),
        configuration.livingPersonsPrivacy() == WebSiteConfiguration::ShowLivingPersons, configuration.includeSources(),
        configuration.includeMedia(), Builder{*snapshot, {}, {}, {}, {}, {}}});
    Builder &builder = source->builder;
    snapshot->persons.reserve(persons.size());
    for (int i = 0; i < persons.size(); ++i)
        builder.personIndex.insert(persons.at(i), i);
    for (int i = 0; i < persons.size(); ++i)
        source->hidden[i] = !source->showLiving && isLivingForPublishing(persons.at(i));

    // What other pages show of each person.
    for (int i = 0; i < persons.size(); ++i) {
        ::Person *person = persons.at(i);
        WebSiteSnapshot::Person entry;
        entry.identifier = fileNameSafeIdentifier(person->uniqueID(), person->rowID());
        entry.fullName = person->fullName();
        entry.surname = person->lastName().trimmed();
        entry.givenNames = QStringList{person->firstName(), person->nameMiddle()}.join(u' ').simplified();
        entry.detailsHidden = source->hidden.at(i);
        // The life span would give away the birth year of a living person.
        if (!entry.detailsHidden)
            entry.lifeSpan = builder.lifeSpan(person);
        snapshot->persons.append(entry);
    }
    // The details source is not stored in this case, so hasPendingPersonDetails() is false and the
    // tree is not needed again.
    if (!detailsLater) {
        fillDetails(*source, 0, int(persons.size()), true);
        return snapshot;
    }
    // Every page links the lists of places, sources and media it has, so they are found first,
    // in the order the pages will meet them, a slice at a time and without keeping the details.
    for (int first = 0; first < persons.size(); first += PersonDetailsSliceSize) {
        // No back references here: the second filling, in fillPersonDetails(), adds them, and both
        // together would list each person twice. The indexes handed out now stay in the builder
        // and are found again then.
        fillDetails(*source, first, PersonDetailsSliceSize, false);
        // releasePersonDetails() does nothing while m_details is null, so it is set before the
        // call.
        snapshot->m_details = source;
        snapshot->releasePersonDetails(first, PersonDetailsSliceSize);
    }
    snapshot->m_details = std::move(source);
    return snapshot;
}

// True when nothing is pending. A slice must be released before it is filled again, since
// fillDetails() appends to the lists it finds.
bool WebSiteSnapshot::fillPersonDetails(int first, int count) const
{
    PersonDetailsSource *source = m_details.get();
    if (!source)
        return true;
    if (!source->context)
        return false;
    fillDetails(*source, first, count, true);
    return true;
}

// Fills the persons [first, first + count), cut to the bounds of the list: a slice of 1000 from
// 2000 on ends at 2300 when there are 2300 persons.
void WebSiteSnapshot::fillDetails(PersonDetailsSource &from, int first, int count, bool backReferences)
{
    PersonDetailsSource *source = &from;
    // Filled through the source's own reference: the snapshot is shared as const with its
    // writer, which reads nothing of it while a slice is filled.
    WebSiteSnapshot &snapshot = source->builder.snapshot;
    Builder &builder = source->builder;
    const QList<bool> &hidden = source->hidden;
    const int end = std::min<int>(first + count, int(source->persons.size()));
    for (int i = std::max(first, 0); i < end; ++i) {
        ::Person *person = source->persons.at(i);
        WebSiteSnapshot::Person &entry = snapshot.persons[i];
        // A person deleted since the snapshot was taken keeps the name and gets no details.
        if (person->isDeleted())
            continue;
        for (BaseObject *parent : person->allParents()) {
            const int index = builder.personIndex.value(parent, -1);
            if (index >= 0)
                entry.parents.append(index);
        }
        for (BaseObject *object : person->familiesWithPersonAsParent()) {
            auto *family = static_cast<::Family *>(object);
            if (family->isDeleted() || family->isPrivate())
                continue;
            WebSiteSnapshot::Family familyEntry;
            ::Person *partner = family->partnerForPerson(person);
            familyEntry.partner = builder.personIndex.value(partner, -1);
            // For a partner on the site the stored decision is used; one left out has no entry in
            // hidden and is judged here. Family events belong to both, so either one being hidden
            // withholds them.
            const bool partnerHidden = familyEntry.partner >= 0
                                           ? hidden.at(familyEntry.partner)
                                           : partner && !source->showLiving && isLivingForPublishing(partner);
            if (!entry.detailsHidden && !partnerHidden)
                familyEntry.events = builder.events(family->events());
            for (BaseObject *child : family->children()) {
                const int index = builder.personIndex.value(child, -1);
                if (index >= 0)
                    familyEntry.children.append(index);
            }
            // A family with no partner on the site, no children and no events would only make an
            // empty section.
            if (familyEntry.partner >= 0 || !familyEntry.children.isEmpty() || !familyEntry.events.isEmpty())
                entry.families.append(familyEntry);
        }
        if (!entry.detailsHidden) {
            entry.events = builder.events(person->events());
            if (source->includeSources) {
                builder.addSources(person, entry.sources);
                for (BaseObject *event : person->events())
                    if (!event->isPrivate())
                        builder.addSources(event, entry.sources);
            }
            if (source->includeMedia)
                builder.addMedia(person, entry.media);
        }
        if (!backReferences)
            continue;
        // Back references for the pages of places, sources and media.
        for (const WebSiteSnapshot::Event &event : std::as_const(entry.events))
            if (event.place >= 0)
                snapshot.places[event.place].personEvents.append({i, event.type, event.date});
        for (int index : std::as_const(entry.sources))
            snapshot.sources[index].persons.append(i);
        for (int index : std::as_const(entry.media))
            snapshot.media[index].persons.append(i);
    }
}

// Empties the lists fillDetails() appends to, so the same persons can be filled again without
// doubles. The back references in places, sources and media stay, as those pages are written after
// the last slice.
void WebSiteSnapshot::releasePersonDetails(int first, int count) const
{
    if (!m_details)
        return;
    WebSiteSnapshot &snapshot = m_details->builder.snapshot;
    const int end = std::min<int>(first + count, int(snapshot.persons.size()));
    for (int i = std::max(first, 0); i < end; ++i) {
        WebSiteSnapshot::Person &entry = snapshot.persons[i];
        entry.events = {};
        entry.parents = {};
        entry.families = {};
        entry.sources = {};
        entry.media = {};
    }
}

// Drops the link to the tree, so hasPendingPersonDetails() turns false and no further slice can be
// filled.
void WebSiteSnapshot::finishPersonDetails() const
{
    m_details.reset();
}
