/*
 * Builds, for an entity name, the ordered set of columns its lists can show, and answers questions
 * about them by column identifier. Control runs from
 * defaultMultiColumnListInformationForEntityName to build, which picks a branch by entity and
 * feeds a Builder; add turns each call into a Column with widths, cell class and sort and section
 * rules. The finished vector moves into the information object, and its lookups go through the
 * private column search. Apart from the check box column, which can be added or removed later, the
 * set of columns stays as built.
 */
#include "SectionedMultiColumnListInformation.h"

#include "core/model/BaseObject.h"
#include "core/model/Place.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHash>

namespace {

using Info = SectionedListObjectAttributeInformation;
using Column = SectionedMultiColumnListInformation::Column;

// The identifier is part of the text key: "LastName" looks up "_SectionedList_Column_LastName". A
// new or renamed column therefore needs a matching entry in the table.
QString title(const QString &identifier)
{
    return L10n::core(QStringLiteral("_SectionedList_Column_") + identifier, QStringLiteral("CoreSectionedList"));
}

// Serves as the section name function of the text and place columns: the key, such as an initial,
// is itself the heading, and only an empty key is replaced by the text for unknown.
QString plainSectionName(const QString &key)
{
    return key.isEmpty() ? L10n::core(QStringLiteral("_SectionedList_Section_Unknown"), QStringLiteral("CoreSectionedList"))
                         : key;
}

// How a column sorts and sections its list. Date shows a stored date text and sorts by its
// sort key; TextDate shows one too but sorts and sections as text. Place sorts as text and
// sections by the initial of the place's first named part.
enum class Kind { Text, Date, TextDate, Place, Number, Mark, Picture };

// Collects the columns of one entity. thenKeyPath has to be set before the first add, because add
// copies it into the sort keys of the column it makes; setting it later leaves earlier columns
// without a tie order.
struct Builder
{
    // The order of the add calls is kept here and becomes the default column order.
    std::vector<Column> columns;
    QString thenKeyPath; // ties are ordered by it

    // An empty sortKeyPath means the column sorts by the value it shows. For Kind::Date the
    // argument has a second effect: giving one also marks the shown value as a stored date text,
    // so it must be left out for real date values.
    void add(const QString &identifier, const QString &keyPath, Kind kind, int width,
             const QString &sortKeyPath = QString(), const QString &headerIcon = QString())
    {
        Column c;
        c.identifier = identifier;
        c.keyPathToDisplay = keyPath;
        // Only marks count as template images. A Picture column also draws an image, but it has
        // its own cell class and leaves hasTemplateImage false.
        const bool image = kind == Kind::Mark;
        c.cellClass = image ? SectionedMultiColumnListInformation::ImageCellClass
                      : kind == Kind::Picture ? SectionedMultiColumnListInformation::PictureCellClass
                                              : SectionedMultiColumnListInformation::TextCellClass;
        c.hasTemplateImage = image;
        c.defaultWidth = width;
        // Together with the next line this gives marks 24 to 60, pictures 40 to 60 and the rest 40
        // to 1000. The width passed in is not clamped, so callers have to choose one inside the
        // range.
        c.minWidth = image ? 24 : 40;
        c.maxWidth = image || kind == Kind::Picture ? 60 : 1000;
        c.headerIconName = headerIcon;
        // Change and creation dates are times and due dates days, not date texts.
        c.showsDateText = (kind == Kind::Date && !sortKeyPath.isEmpty()) || kind == Kind::TextDate;
        // From here on the column is sorted and sectioned by this path, which may differ from the
        // one shown: BirthDate shows cached_birthDate but sorts by cached_birthDateAsDate.
        const QString sortKey = sortKeyPath.isEmpty() ? keyPath : sortKeyPath;
        // The tie key is added only when it differs from the first. A person's BirthDate gets
        // cached_birthDateAsDate, then cached_fullNameForSorting; LastName already sorts by the
        // full name and keeps that single key.
        QStringList keys{sortKey};
        if (!thenKeyPath.isEmpty() && thenKeyPath != sortKey)
            keys << thenKeyPath;
        // Each kind has to assign attributeInformation here. A column left without one would be
        // dropped by objectAttributeInformations and could not be sorted by.
        switch (kind) {
        case Kind::Text:
        case Kind::TextDate:
            c.attributeInformation = Info(title(identifier), identifier, keys, {}, plainSectionName);
            // The section key comes from the sort value, not the shown one, so headings follow the
            // order of the rows: LastName takes its initial from cached_fullNameForSorting.
            c.attributeInformation.setSectionKeyOfValue(sortKey, [](const QVariant &value) {
                return Info::initialLetterSectionKey(value.toString());
            });
            break;
        case Kind::Place:
            c.attributeInformation = Info(title(identifier), identifier, keys, {}, plainSectionName);
            c.attributeInformation.setSectionKeyOfValue(sortKey, [](const QVariant &value) {
                return Info::initialLetterSectionKey(Place::firstNamedPart(value.toString()));
            });
            break;
        case Kind::Date:
            c.attributeInformation = Info(title(identifier), identifier, keys, {}, Info::decadeSectionName);
            c.attributeInformation.setSectionKeyOfValue(sortKey, Info::decadeSectionKey);
            // Decades have to compare as numbers; as text, 990 would come after 1850.
            c.attributeInformation.setSectionKeysAreNumbers(true);
            break;
        // These kinds set neither a section name nor a section key function: they hand over just
        // title, identifier and sort keys.
        case Kind::Number:
        case Kind::Mark:
        case Kind::Picture:
            c.attributeInformation = Info(title(identifier), identifier, keys);
            break;
        }
        columns.push_back(std::move(c));
    }
    // The marks every stored object may show.
    void marks(bool withLabel = true)
    {
        // Each mark shows an image but sorts by a count, so objects with several labels, media,
        // notes or sources are told apart in the order even where the image is the same.
        // PlaceDetail is the one entity that passes false and goes without the label column.
        if (withLabel)
            add(QStringLiteral("Label"), QStringLiteral("labelImage"), Kind::Mark, 30, QStringLiteral("assignedLabels.@count"),
                QStringLiteral("LabelTableHeader"));
        add(QStringLiteral("HasMedia"), QStringLiteral("hasMediaImage"), Kind::Mark, 30, QStringLiteral("mediaRelations.@count"),
            QStringLiteral("MediaPicture"));
        add(QStringLiteral("HasNote"), QStringLiteral("hasNoteImage"), Kind::Mark, 30, QStringLiteral("notes.@count"),
            QStringLiteral("EditStoryMaskIcon"));
        add(QStringLiteral("HasSource"), QStringLiteral("hasSourceImage"), Kind::Mark, 30,
            QStringLiteral("sourceRelations.@count"), QStringLiteral("Source"));
    }
    void changeDates()
    {
        // No sort key path is passed on purpose: with one, add would set showsDateText and the
        // cell would treat the time as a stored date text.
        add(QStringLiteral("ChangeDate"), QStringLiteral("changeDate"), Kind::Date, 140);
        add(QStringLiteral("CreationDate"), QStringLiteral("creationDate"), Kind::Date, 140);
    }
};

// Each branch follows the same steps: set the tie key, add the columns in display order, name the
// default column. The entity names tested here have to agree with entityNamesWithInformation, and
// both event entities share one branch.
SectionedMultiColumnListInformation build(const QString &entity)
{
    Builder b;
    // Must equal the identifier of a column added in the same branch, since it is later looked up
    // by that name to decide which attribute information comes first.
    QString defaultColumn;
    if (entity == QLatin1String("Person")) {
        // Sorting persons by a column with many equal values, such as Gender, then lists them by
        // name within each value.
        b.thenKeyPath = QStringLiteral("cached_fullNameForSorting");
        // The cell shows an image, but the order comes from the gender value behind it.
        b.add(QStringLiteral("Gender"), QStringLiteral("genderImage"), Kind::Mark, 30, QStringLiteral("gender"),
              QStringLiteral("Person"));
        // The picture cell finds the person's pictures itself (and decodes them off the main
        // thread); the column sorts by how many media the person has.
        b.add(QStringLiteral("Picture"), QString(), Kind::Picture, 40, QStringLiteral("mediaRelations.@count"),
              QStringLiteral("MediaPicture"));
        b.add(QStringLiteral("NamePrefix"), QStringLiteral("namePrefix"), Kind::Text, 70);
        b.add(QStringLiteral("FirstName"), QStringLiteral("firstName"), Kind::Text, 140);
        b.add(QStringLiteral("NameMiddle"), QStringLiteral("nameMiddle"), Kind::Text, 100);
        // Shows the last name alone but sorts by the full sorting name, so people who share a last
        // name are also put in order by the rest of their name.
        b.add(QStringLiteral("LastName"), QStringLiteral("lastName"), Kind::Text, 140, QStringLiteral("cached_fullNameForSorting"));
        b.add(QStringLiteral("NameSuffix"), QStringLiteral("nameSuffix"), Kind::Text, 70);
        b.add(QStringLiteral("BirthDate"), QStringLiteral("cached_birthDate"), Kind::Date, 125, QStringLiteral("cached_birthDateAsDate"));
        b.add(QStringLiteral("BirthPlace"), QStringLiteral("birthPlaceName"), Kind::Place, 160);
        // No separate sort path is given, so this date sorts and sections by its text, unlike the
        // birth and death dates around it.
        b.add(QStringLiteral("ChristeningDate"), QStringLiteral("christeningDate"), Kind::TextDate,
              125);
        b.add(QStringLiteral("DeathDate"), QStringLiteral("cached_deathDate"), Kind::Date, 125, QStringLiteral("cached_deathDateAsDate"));
        b.add(QStringLiteral("DeathPlace"), QStringLiteral("deathPlaceName"), Kind::Place, 160);
        b.add(QStringLiteral("Age"), QStringLiteral("age"), Kind::Number, 50);
        b.add(QStringLiteral("FamilyCount"), QStringLiteral("numberOfFamilies"), Kind::Number, 60);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("LastName");
    } else if (entity == QLatin1String("Family")) {
        // FamilyName sorts by this same path, so that column ends up with one sort key and the
        // others with two.
        b.thenKeyPath = QStringLiteral("familyName");
        b.add(QStringLiteral("FamilyName"), QStringLiteral("familyName"), Kind::Text, 260);
        b.add(QStringLiteral("MarriageDate"), QStringLiteral("cached_marriageDate"), Kind::Date, 120,
              QStringLiteral("cached_marriageDateAsDate"));
        b.add(QStringLiteral("ChildCount"), QStringLiteral("children.@count"), Kind::Number, 60);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("FamilyName");
    } else if (entity == QLatin1String("Place")) {
        b.thenKeyPath = QStringLiteral("normalLocationString");
        b.add(QStringLiteral("PlaceName"), QStringLiteral("placeName"), Kind::Place, 160);
        b.add(QStringLiteral("LocationName"), QStringLiteral("normalLocationString"), Kind::Place,
              300);
        b.add(QStringLiteral("EventCount"), QStringLiteral("events.@count"), Kind::Number, 60);
        // Sorts by latitude rather than by whether a coordinate exists, so in ascending order the
        // places that have one run from south to north.
        b.add(QStringLiteral("HasCoordinate"), QStringLiteral("hasCoordinateImage"), Kind::Mark, 30,
              QStringLiteral("coordinate.latitude"), QStringLiteral("VirtualGlobeMaskIcon"));
        b.marks();
        b.changeDates();
        // The default is the second column here, so it is not safe to assume that the first column
        // is the one a list starts with.
        defaultColumn = QStringLiteral("LocationName");
    } else if (entity == QLatin1String("PlaceDetail")) {
        b.thenKeyPath = QStringLiteral("name");
        b.add(QStringLiteral("Name"), QStringLiteral("name"), Kind::Text, 200);
        b.add(QStringLiteral("Place"), QStringLiteral("place.normalLocationString"), Kind::Place,
              260);
        // Place details get neither the label mark nor the change and creation dates.
        b.marks(false);
        defaultColumn = QStringLiteral("Name");
    } else if (entity == QLatin1String("Source")) {
        b.thenKeyPath = QStringLiteral("title");
        b.add(QStringLiteral("Title"), QStringLiteral("title"), Kind::Text, 260);
        b.add(QStringLiteral("Author"), QStringLiteral("author"), Kind::Text, 160);
        b.add(QStringLiteral("Abbreviation"), QStringLiteral("abbreviation"), Kind::Text, 100);
        b.add(QStringLiteral("CitationCount"), QStringLiteral("sourceContainerRelations.@count"), Kind::Number, 60);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("Title");
    } else if (entity == QLatin1String("ToDo")) {
        b.thenKeyPath = QStringLiteral("title");
        b.add(QStringLiteral("Title"), QStringLiteral("title"), Kind::Text, 240);
        // This column and the priority below sort by the localized name, so their order is
        // alphabetical in the user's language and does not follow progress or urgency.
        b.add(QStringLiteral("Status"), QStringLiteral("statusConclusionType.localizedTypeNameStringForDisplay"), Kind::Text, 110);
        b.add(QStringLiteral("Priority"), QStringLiteral("priorityConclusionType.localizedTypeNameStringForDisplay"), Kind::Text, 110);
        // Without a sort key path the due date is handled as a date value: it gets decade
        // sections, but showsDateText stays false.
        b.add(QStringLiteral("DueDate"), QStringLiteral("dueDate"), Kind::Date, 110);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("Title");
    } else if (entity == QLatin1String("PersonEvent") || entity == QLatin1String("FamilyEvent")) {
        // Events of the same type or owner are thus listed by date. The Date column sorts by this
        // path itself and needs no second key.
        b.thenKeyPath = QStringLiteral("dateForSorting");
        b.add(QStringLiteral("EventType"), QStringLiteral("conclusionType.localizedTypeNameStringForDisplay"), Kind::Text, 140);
        // The owner's key path is the only difference between the two event entities.
        b.add(QStringLiteral("Owner"), entity == QLatin1String("PersonEvent") ? QStringLiteral("person.objectDescription")
                                                                           : QStringLiteral("family.objectDescription"),
              Kind::Text, 200);
        b.add(QStringLiteral("Date"), QStringLiteral("date"), Kind::Date, 110, QStringLiteral("dateForSorting"));
        b.add(QStringLiteral("Place"), QStringLiteral("assignedPlace.normalLocationString"),
              Kind::Place, 220);
        b.add(QStringLiteral("Description"), QStringLiteral("eventDescription"), Kind::Text, 160);
        b.marks();
        defaultColumn = QStringLiteral("Date");
    } else if (entity == QLatin1String("PersonFact")) {
        b.thenKeyPath = QStringLiteral("value");
        b.add(QStringLiteral("FactType"), QStringLiteral("conclusionType.localizedTypeNameStringForDisplay"), Kind::Text, 140);
        b.add(QStringLiteral("Owner"), QStringLiteral("person.objectDescription"), Kind::Text, 200);
        b.add(QStringLiteral("Value"), QStringLiteral("value"), Kind::Text, 200);
        // Facts give no sort path for their date, so it sorts as text; the Date column of events
        // sorts by dateForSorting instead.
        b.add(QStringLiteral("Date"), QStringLiteral("date"), Kind::TextDate, 110);
        b.marks();
        defaultColumn = QStringLiteral("FactType");
    } else if (entity == QLatin1String("BaseMedia")) {
        b.thenKeyPath = QStringLiteral("title");
        b.add(QStringLiteral("Title"), QStringLiteral("title"), Kind::Text, 240);
        // Shows and sorts by the entity name itself, not by a localized type name as the event and
        // fact types do.
        b.add(QStringLiteral("Kind"), QStringLiteral("entityName"), Kind::Text, 100);
        b.add(QStringLiteral("Date"), QStringLiteral("date"), Kind::TextDate, 110);
        b.add(QStringLiteral("Description"), QStringLiteral("mediaDescription"), Kind::Text, 200);
        b.marks(true);
        b.changeDates();
        defaultColumn = QStringLiteral("Title");
    } else if (entity == QLatin1String("Story")) {
        b.thenKeyPath = QStringLiteral("title");
        b.add(QStringLiteral("Title"), QStringLiteral("title"), Kind::Text, 240);
        b.add(QStringLiteral("Author"), QStringLiteral("author"), Kind::Text, 160);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("Title");
    } else if (entity == QLatin1String("Note")) {
        b.thenKeyPath = QStringLiteral("title");
        b.add(QStringLiteral("Title"), QStringLiteral("title"), Kind::Text, 200);
        b.add(QStringLiteral("Text"), QStringLiteral("text"), Kind::Text, 300);
        // The key path goes through noteContainer, so one column serves whatever kind of object
        // the note belongs to. Notes have no mark columns.
        b.add(QStringLiteral("Owner"), QStringLiteral("noteContainer.objectDescription"), Kind::Text, 200);
        b.changeDates();
        defaultColumn = QStringLiteral("Title");
    } else if (entity == QLatin1String("PersonGroup")) {
        b.thenKeyPath = QStringLiteral("name");
        b.add(QStringLiteral("GroupName"), QStringLiteral("name"), Kind::Text, 200);
        b.add(QStringLiteral("PersonCount"), QStringLiteral("persons.@count"), Kind::Number, 70);
        b.add(QStringLiteral("Description"), QStringLiteral("groupDescription"), Kind::Text, 260);
        b.marks();
        b.changeDates();
        defaultColumn = QStringLiteral("GroupName");
    } else {
        // An entity without a branch gets a default object, whose empty entity name makes isNull
        // true.
        return {};
    }
    // Persons show neither the rarer name parts, the media mark nor the change dates at first.
    if (entity == QLatin1String("Person"))
        for (Column &c : b.columns)
            c.shownByDefault = !QStringList{QStringLiteral("NamePrefix"), QStringLiteral("NameMiddle"),
                                            QStringLiteral("NameSuffix"), QStringLiteral("HasMedia"),
                                            QStringLiteral("ChangeDate"), QStringLiteral("CreationDate")}
                                    .contains(c.identifier);
    // For entities other than Person, shownByDefault keeps its initial value, true, in every
    // column.
    return SectionedMultiColumnListInformation(entity, std::move(b.columns), defaultColumn);
}

} // namespace

// Takes the columns as they come. Identifiers should be unique, because a lookup stops at the
// first match, and the autosave name stays empty until a host sets it.
SectionedMultiColumnListInformation::SectionedMultiColumnListInformation(const QString &entityName,
                                                                         std::vector<Column> columns,
                                                                         const QString &defaultColumn)
    : m_entityName(entityName)
    , m_columns(std::move(columns))
    , m_defaultColumn(defaultColumn)
{
}

// A name listed here without a branch in build would yield a null information, and a branch not
// listed here would go unnoticed by code that walks this list. Change both together.
QStringList SectionedMultiColumnListInformation::entityNamesWithInformation()
{
    return {QStringLiteral("Person"),      QStringLiteral("Family"),     QStringLiteral("Source"),
            QStringLiteral("Place"),       QStringLiteral("ToDo"),       QStringLiteral("PersonEvent"),
            QStringLiteral("FamilyEvent"), QStringLiteral("PersonFact"), QStringLiteral("BaseMedia"),
            QStringLiteral("Story"),       QStringLiteral("Note"),       QStringLiteral("PersonGroup"),
            QStringLiteral("PlaceDetail")};
}

// The information is built anew on each call and returned by value, so a caller may add the check
// box column or set an autosave name without touching another list's copy.
SectionedMultiColumnListInformation
SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(const QString &entityName)
{
    return build(entityName);
}

// Answers a pointer into m_columns, or null for an unknown identifier. Adding or removing the
// check box column shifts the vector, so the pointer must not be kept across those calls.
const SectionedMultiColumnListInformation::Column *
SectionedMultiColumnListInformation::column(const QString &identifier) const
{
    for (const Column &c : m_columns)
        if (c.identifier == identifier)
            return &c;
    return nullptr;
}

// Includes the check box column, in first place, once it has been added.
QStringList SectionedMultiColumnListInformation::columnOrder() const
{
    QStringList order;
    for (const Column &c : m_columns)
        order << c.identifier;
    return order;
}

QString SectionedMultiColumnListInformation::columnHeaderTitleForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    // A column is headed by a title or by an icon, not both: HasNote has an icon and answers an
    // empty title here. The check box column has neither, and an unknown identifier also answers
    // empty.
    if (!c || c->identifier == CheckBoxColumnIdentifier || !c->headerIconName.isEmpty())
        return {};
    return title(identifier);
}

QImage SectionedMultiColumnListInformation::columnHeaderIconForColumnWithIdentifier(const QString &identifier) const
{
    // The counterpart of the title: a null image tells the caller that the column has no header
    // icon or is unknown.
    const Column *c = column(identifier);
    return c && !c->headerIconName.isEmpty()
               ? TQDrawing_ImagesHelper::imageNamed(c->headerIconName, true, QSize(32, 32))
               : QImage();
}

int SectionedMultiColumnListInformation::columnMinWidthForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    // Zero stands for an unknown column in all three width lookups; built columns have a minimum
    // of at least 24.
    return c ? c->minWidth : 0;
}

int SectionedMultiColumnListInformation::columnMaxWidthForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    return c ? c->maxWidth : 0;
}

int SectionedMultiColumnListInformation::columnDefaultWidthForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    return c ? c->defaultWidth : 0;
}

SectionedListObjectAttributeInformation
SectionedMultiColumnListInformation::objectAttributeInformationForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    // Unknown columns answer an empty attribute information, and so does the check box column,
    // which is not given one.
    return c ? c->attributeInformation : SectionedListObjectAttributeInformation();
}

QList<SectionedListObjectAttributeInformation> SectionedMultiColumnListInformation::objectAttributeInformations() const
{
    // For Place the result starts with LocationName, followed by PlaceName, EventCount and the
    // rest in column order. If the default column is missing, the list simply keeps column order.
    QList<SectionedListObjectAttributeInformation> informations;
    // The default column's comes first: a new list controller starts with it.
    if (const Column *d = column(m_defaultColumn))
        informations << d->attributeInformation;
    // The default column is skipped because it is already in the list, and the null test keeps out
    // the check box column, which has nothing to sort by.
    for (const Column &c : m_columns)
        if (!c.attributeInformation.isNull() && c.identifier != m_defaultColumn)
            informations << c.attributeInformation;
    return informations;
}

QString SectionedMultiColumnListInformation::tableCellViewClassForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    return c ? c->cellClass : QString();
}

bool SectionedMultiColumnListInformation::columnIsShownByDefault(const QString &identifier) const
{
    const Column *c = column(identifier);
    // An unknown column counts as not shown.
    return c && c->shownByDefault;
}

QVariantMap SectionedMultiColumnListInformation::columnInformationForColumnWithIdentifier(const QString &identifier) const
{
    const Column *c = column(identifier);
    if (!c)
        return {};
    // The path under KeyPathToDisplayKey can be empty, as it is for a person's Picture column,
    // whose cell finds its content itself.
    return {{KeyPathToDisplayKey, c->keyPathToDisplay},
            {HasTemplateImageKey, c->hasTemplateImage},
            {ShowsDateTextKey, c->showsDateText}};
}

void SectionedMultiColumnListInformation::addColumnInformationForCheckBoxColumn()
{
    // Makes repeated calls harmless; a second check box column would share the identifier and
    // could not be looked up.
    if (hasColumn(CheckBoxColumnIdentifier))
        return;
    Column c;
    c.identifier = CheckBoxColumnIdentifier;
    c.cellClass = CheckBoxCellClass;
    // Equal default, minimum and maximum widths fix the column at 28.
    c.defaultWidth = c.minWidth = c.maxWidth = 28;
    // Inserted at the front so that it leads the column order. The default column is stored by
    // identifier, not by index, so the shift does not disturb it.
    m_columns.insert(m_columns.begin(), std::move(c));
}

void SectionedMultiColumnListInformation::removeColumnInformationForCheckBoxColumn()
{
    // Does nothing when the column is absent, so it can be called without asking first.
    std::erase_if(m_columns, [](const Column &c) { return c.identifier == CheckBoxColumnIdentifier; });
}
