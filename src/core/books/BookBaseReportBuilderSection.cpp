/*
 * Runs one report over a list of chosen objects, or over none, and provides the rows that name
 * those objects. The entity names a section declares steer the rest: none makes it a leaf without
 * rows, and otherwise they decide which rows it accepts and how its subtitle counts them. Editing
 * works on a single built report, so a section with rows must have exactly one. Rows keep an
 * entity name and a unique ID and look the object up whenever it is needed.
 */
#include "BookBaseReportBuilderSection.h"

#include "core/books/BookReportBuilders.h"
#include "core/books/BookStoredFields.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/BaseReportBuilder.h"

#include <QCborMap>

BookBaseReportBuilderSection::BookBaseReportBuilderSection(const QString &reportBuilderClassName, QObject *parent)
    : BookBaseSection(parent)
    , m_reportBuilderClassName(reportBuilderClassName)
{
    makeConfiguration();
}

BookBaseReportBuilderSection::~BookBaseReportBuilderSection() = default;

void BookBaseReportBuilderSection::makeConfiguration()
{
    // Replacing the configuration comes first, because observeConfiguration() must get the new
    // pointer, or null when there is no class name.
    m_configuration.reset(m_reportBuilderClassName.isEmpty()
                              ? nullptr
                              : BookReportBuilders::newConfigurationForReportBuilderClass(m_reportBuilderClassName));
    observeConfiguration(m_configuration.get());
}

QStringList BookBaseReportBuilderSection::objectUniqueIDs() const
{
    QStringList ids;
    ids.reserve(children().size());
    // The unchecked cast relies on the rule in acceptsChild() that children are object rows; any
    // other child type would be undefined behaviour here. The IDs keep the order of the rows.
    for (const BookBaseItem *child : children())
        ids.append(static_cast<const BookBaseReportBuilderSectionBaseObject *>(child)->objectUniqueID());
    return ids;
}

QString BookBaseReportBuilderSection::bookContentsListIconName() const
{
    return BookReportBuilders::reportMaskIconName(m_reportBuilderClassName);
}

QString BookBaseReportBuilderSection::defaultTitle() const
{
    const QString name = BookReportBuilders::reportName(m_reportBuilderClassName);
    return name.isEmpty() ? booksText(QStringLiteral("_BookItem_UnknownReport")) : name;
}

QString BookBaseReportBuilderSection::bookContentsListSubTitle() const
{
    if (isLeafNode())
        return {};
    // A specific noun needs exactly one entity. Three rows in a family section give the families
    // text with 3, while a section taking persons and families leaves this empty and falls through
    // to the general objects text.
    const QString entity = objectEntityNames().size() == 1 ? objectEntityNames().first() : QString();
    const QString key = entity == QLatin1String("Person")   ? QStringLiteral("_BookSection_Persons")
                        : entity == QLatin1String("Family") ? QStringLiteral("_BookSection_Families")
                        : entity == QLatin1String("Story")  ? QStringLiteral("_BookSection_Stories")
                                                            : QStringLiteral("_BookSection_Objects");
    return booksText(key).arg(children().size());
}

QList<QVariantMap> BookBaseReportBuilderSection::warnings() const
{
    // An unknown report is reported ahead of missing objects, as choosing objects would not help
    // it.
    if (!ReportBuilderRegistry::createReportBuilder(m_reportBuilderClassName))
        return warning(QStringLiteral("_BookBaseItemWarning_Unknown_Report"));
    // A leaf section never needs objects, so its empty child list is normal.
    if (!isLeafNode() && children().isEmpty())
        return warning(QStringLiteral("_BookBaseItemWarning_No_Objects"));
    return {};
}

bool BookBaseReportBuilderSection::acceptsChild(const BookBaseItem *item) const
{
    // Both the row type and its entity must fit: a family row is refused by a person section but
    // accepted by the one for persons and families. A leaf section has no entity names and so
    // refuses every row.
    const auto *row = qobject_cast<const BookBaseReportBuilderSectionBaseObject *>(item);
    return row && objectEntityNames().contains(row->entityName());
}

bool BookBaseReportBuilderSection::isEditable() const
{
    // With rows, 0 leaves nothing to report on and 2 would not name a single object, so exactly 1
    // is required.
    return m_configuration && (isLeafNode() || children().size() == 1);
}

void BookBaseReportBuilderSection::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    QByteArray data;
    if (isEditable()) {
        // After isEditable() an empty child list can only belong to a leaf section, whose report
        // is built without an object ID.
        const QString objectID = children().isEmpty()
                                     ? QString()
                                     : static_cast<BookBaseReportBuilderSectionBaseObject *>(children().first())
                                           ->objectUniqueID();
        data = BookReportBuilders::buildSerializedReport(m_reportBuilderClassName, m_configuration.get(),
                                                         configurationObjectKey(), objectID, managedObjectContext());
    }
    // Called before this method returns, even if the section is not editable; the data is then
    // empty.
    if (handler)
        handler(data);
}

void BookBaseReportBuilderSection::writeProperties(QCborMap &map) const
{
    BookBaseSection::writeProperties(map);
    BookReportBuilders::writeBuilder(map, m_reportBuilderClassName, m_configuration.get());
}

bool BookBaseReportBuilderSection::readProperties(const QCborMap &map, QString *error)
{
    // Stops at the first failing step. The builder's class name and configuration are read
    // together, since the one determines the kind of the other.
    return BookBaseSection::readProperties(map, error)
           && BookReportBuilders::readBuilder(map, &m_reportBuilderClassName, &m_configuration, error);
}

QStringList BookPersonBasedReportBuilderSection::availablePersonBasedReportBuilderClasses()
{
    // Asked from the registry without needing a section, so the choices can be listed before one
    // is created.
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::PersonBased);
}

QString BookPersonBasedReportBuilderSection::configurationObjectKey() const
{
    // Names the option through which the single row's ID reaches the report; it has to match the
    // entity this section accepts.
    return BasePersonBasedReportBuilderConfiguration::PersonKey;
}

QStringList BookFamilyBasedReportBuilderSection::availableFamilyBasedReportBuilderClasses()
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::FamilyBased);
}

QString BookFamilyBasedReportBuilderSection::configurationObjectKey() const
{
    return BaseFamilyBasedReportBuilderConfiguration::FamilyKey;
}

QStringList BookStoryBasedReportBuilderSection::availableStoryBasedReportBuilderClasses()
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::StoryBased);
}

QString BookStoryBasedReportBuilderSection::configurationObjectKey() const
{
    return BaseStoryBasedReportBuilderConfiguration::StoryKey;
}

QStringList BookBaseObjectsBasedReportBuilderSection::availableBaseObjectsBasedReportBuilderClasses()
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::BaseObjectsBased);
}

BookBaseReportBuilderSectionBaseObject::BookBaseReportBuilderSectionBaseObject(const QString &entityName,
                                                                               const QString &objectUniqueID,
                                                                               QObject *parent)
    : BookBaseItem(parent)
    , m_entityName(entityName)
    , m_objectUniqueID(objectUniqueID)
{
}

// Every name other than "Family" and "Story" becomes the person type, including an empty one. The
// way back is therefore not exact: an unknown name turns into the person type and then into
// "Person".
QString BookBaseReportBuilderSectionBaseObject::typeForEntityName(const QString &entityName)
{
    if (entityName == QLatin1String("Family"))
        return FamilyTypeName;
    if (entityName == QLatin1String("Story"))
        return StoryTypeName;
    return PersonTypeName;
}

QString BookBaseReportBuilderSectionBaseObject::entityNameForType(const QString &type)
{
    if (type == PersonTypeName)
        return QStringLiteral("Person");
    if (type == FamilyTypeName)
        return QStringLiteral("Family");
    if (type == StoryTypeName)
        return QStringLiteral("Story");
    // Unlike the reverse mapping, an unknown type is not taken for a person; the empty result lets
    // a caller detect it.
    return {};
}

BaseObject *BookBaseReportBuilderSectionBaseObject::baseObject() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || m_objectUniqueID.isEmpty())
        return nullptr;
    BaseObject *object = context->objectForUniqueID(m_objectUniqueID, m_entityName);
    // A deleted object is treated like one that was not found, which gives the row its missing
    // title and warning.
    return object && !object->isDeleted() ? object : nullptr;
}

QString BookBaseReportBuilderSectionBaseObject::bookContentsListIconName() const
{
    if (m_entityName == QLatin1String("Family"))
        return QStringLiteral("Family");
    if (m_entityName == QLatin1String("Story"))
        return QStringLiteral("EditStoryMaskIcon");
    return QStringLiteral("Person");
}

QString BookBaseReportBuilderSectionBaseObject::defaultTitle() const
{
    // One lookup serves all the cases below. Casting null gives null, so a missing object passes
    // both casts and ends at the last line; a found object that is neither person nor family, such
    // as a story, uses its description.
    BaseObject *object = baseObject();
    if (auto *person = dynamic_cast<Person *>(object))
        return person->fullName();
    if (auto *family = dynamic_cast<Family *>(object))
        return family->familyName();
    if (object)
        return object->objectDescription();
    return booksText(QStringLiteral("_BookItem_MissingObject"));
}

QList<QVariantMap> BookBaseReportBuilderSectionBaseObject::warnings() const
{
    return baseObject() ? QList<QVariantMap>() : warning(MissingObjectWarningKey);
}

// The base class is not called and the entity is not written, so m_entityName must come from
// whoever creates the row; entityNameForType() can supply it from the row's type.
void BookBaseReportBuilderSectionBaseObject::writeProperties(QCborMap &map) const
{
    // Rows are many: only the object they name.
    map.insert(QStringLiteral("object"), m_objectUniqueID);
}

bool BookBaseReportBuilderSectionBaseObject::readProperties(const QCborMap &map, QString *error)
{
    // An absent key gives an undefined value, which fails the text check just like a number would.
    // An empty text passes, and the row then shows as missing.
    const QCborValue object = map.value(QStringLiteral("object"));
    if (!object.isString()) {
        *error = QStringLiteral("\"object\" is not a text");
        return false;
    }
    // Assigned after the check, so a failed read leaves the previous ID in place.
    m_objectUniqueID = object.toString();
    return true;
}
