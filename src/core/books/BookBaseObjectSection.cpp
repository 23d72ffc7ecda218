/*
 * Keeps book sections that are about one person or one family, together with the report rows
 * inside them. A section remembers its object as a unique ID plus a class name and looks it up
 * through the managed object context on demand, so titles, warnings and editability follow the
 * current state of the database. Rows hold no object of their own: when a report is built, they
 * take the ID and class name from their parent section. Properties are written and read base class
 * first, then the fields added here.
 */
#include "BookBaseObjectSection.h"

#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookReportBuilders.h"
#include "core/books/BookStoredFields.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/reports/BaseReportBuilder.h"

#include <QCborMap>

void BookBaseObjectSection::setBaseObjectUniqueID(const QString &uniqueID)
{
    // An unchanged ID returns here, so repeated assignments do not reach noteChanged().
    if (uniqueID == m_baseObjectUniqueID)
        return;
    m_baseObjectUniqueID = uniqueID;
    noteChanged();
}

void BookBaseObjectSection::setBaseObjectClassName(const QString &className)
{
    if (className == m_baseObjectClassName)
        return;
    m_baseObjectClassName = className;
    noteChanged();
}

BaseObject *BookBaseObjectSection::baseObject() const
{
    ManagedObjectContext *context = managedObjectContext();
    // The lookup needs both halves of the key: an ID without a class name resolves to nothing.
    if (!context || m_baseObjectUniqueID.isEmpty() || m_baseObjectClassName.isEmpty())
        return nullptr;
    BaseObject *object = context->objectForUniqueID(m_baseObjectUniqueID, m_baseObjectClassName);
    // An object marked deleted counts as gone, so callers need a single null test for both cases.
    return object && !object->isDeleted() ? object : nullptr;
}

QStringList BookBaseObjectSection::reportBuilderClassNamesOfChildren() const
{
    QStringList names;
    for (const BookBaseItem *child : children())
        names.append(child->reportBuilderClassName());
    return names;
}

QString BookBaseObjectSection::bookContentsListSubTitle() const
{
    // Exactly one child has a text of its own; 0, 2 or more use the counted text, where arg()
    // fills in the number.
    if (children().size() == 1)
        return booksText(QStringLiteral("_BookSection_OneReport"));
    return booksText(QStringLiteral("_BookSection_Reports")).arg(children().size());
}

QList<QVariantMap> BookBaseObjectSection::warnings() const
{
    // The object is checked before the reports, so a section lacking both shows just the warning
    // about its object.
    if (m_baseObjectUniqueID.isEmpty() || !baseObject())
        return warning(missingObjectWarningKey());
    if (children().isEmpty())
        return warning(QStringLiteral("_BookBaseItemWarning_No_Reports"));
    return {};
}

bool BookBaseObjectSection::acceptsChild(const BookBaseItem *item) const
{
    // The cast yields null for a null item too, so that is refused as well.
    return qobject_cast<const BookBaseObjectSectionReportBuilderObject *>(item) != nullptr;
}

QString BookBaseObjectSection::titleForOpenConfigurationInContextMenu() const
{
    return booksText(QStringLiteral("_BookEditor_ItemContextMenu_OpenSectionConfiguration"));
}

void BookBaseObjectSection::writeProperties(QCborMap &map) const
{
    BookBaseSection::writeProperties(map);
    if (!m_baseObjectUniqueID.isEmpty())
        map.insert(QStringLiteral("object"), m_baseObjectUniqueID);
    if (!m_baseObjectClassName.isEmpty())
        map.insert(QStringLiteral("entity"), m_baseObjectClassName);
}

bool BookBaseObjectSection::readProperties(const QCborMap &map, QString *error)
{
    // The chain stops at the first step that fails, and fields read before it keep their new
    // values. The members are filled directly, bypassing the setters and their noteChanged()
    // calls.
    return BookBaseSection::readProperties(map, error)
           && BookStoredFields::readString(map, QStringLiteral("object"), &m_baseObjectUniqueID, error)
           && BookStoredFields::readString(map, QStringLiteral("entity"), &m_baseObjectClassName, error);
}

BookPersonSection::BookPersonSection(QObject *parent)
    : BookBaseObjectSection(parent)
{
    // Without a class name baseObject() would return null for any ID. The name differs from the
    // initial empty one, so noteChanged() already runs during construction.
    setBaseObjectClassName(QStringLiteral("Person"));
}

Person *BookPersonSection::person() const
{
    // Null also when the object found is not a Person, which can happen because readProperties()
    // may replace the class name set in the constructor.
    return dynamic_cast<Person *>(baseObject());
}

QStringList BookPersonSection::availableReportBuilderClasses() const
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::PersonBased);
}

QString BookPersonSection::defaultTitle() const
{
    // Three outcomes: the person's name, a text for no ID chosen yet, or a text for an ID that no
    // longer leads to a person.
    if (Person *p = person())
        return p->fullName();
    return booksText(baseObjectUniqueID().isEmpty() ? QStringLiteral("_No_Person_Selected")
                                                    : QStringLiteral("_BookItem_MissingPerson"));
}

QString BookPersonSection::missingObjectWarningKey() const
{
    // warnings() asks for this key after the lookup has failed, so a non-empty ID here means the
    // chosen object could not be found.
    return baseObjectUniqueID().isEmpty() ? QStringLiteral("_BookBaseItemWarning_No_Person")
                                          : BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey;
}

BookFamilySection::BookFamilySection(QObject *parent)
    : BookBaseObjectSection(parent)
{
    setBaseObjectClassName(QStringLiteral("Family"));
}

Family *BookFamilySection::family() const
{
    return dynamic_cast<Family *>(baseObject());
}

QStringList BookFamilySection::availableReportBuilderClasses() const
{
    return ReportBuilderRegistry::classNamesOfBookSectionKind(ReportBuilderRegistry::FamilyBased);
}

QString BookFamilySection::defaultTitle() const
{
    if (Family *f = family())
        return f->familyName();
    return booksText(baseObjectUniqueID().isEmpty() ? QStringLiteral("_No_Family_Selected")
                                                    : QStringLiteral("_BookItem_MissingFamily"));
}

QString BookFamilySection::missingObjectWarningKey() const
{
    return baseObjectUniqueID().isEmpty() ? QStringLiteral("_BookBaseItemWarning_No_Family")
                                          : BookBaseReportBuilderSectionBaseObject::MissingObjectWarningKey;
}

BookBaseObjectSectionReportBuilderObject::BookBaseObjectSectionReportBuilderObject(
    const QString &reportBuilderClassName, QObject *parent)
    : BookBaseItem(parent)
    , m_reportBuilderClassName(reportBuilderClassName)
{
    makeConfiguration();
}

BookBaseObjectSectionReportBuilderObject::~BookBaseObjectSectionReportBuilderObject() = default;

void BookBaseObjectSectionReportBuilderObject::makeConfiguration()
{
    // The configuration must be replaced before observeConfiguration() gets the pointer. An empty
    // class name passes null on.
    m_configuration.reset(m_reportBuilderClassName.isEmpty()
                              ? nullptr
                              : BookReportBuilders::newConfigurationForReportBuilderClass(m_reportBuilderClassName));
    observeConfiguration(m_configuration.get());
}

QString BookBaseObjectSectionReportBuilderObject::bookContentsListIconName() const
{
    return BookReportBuilders::reportMaskIconName(m_reportBuilderClassName);
}

QString BookBaseObjectSectionReportBuilderObject::defaultTitle() const
{
    // An empty name stands for a class that has no known report, and the row then shows a fallback
    // text.
    const QString name = BookReportBuilders::reportName(m_reportBuilderClassName);
    return name.isEmpty() ? booksText(QStringLiteral("_BookItem_UnknownReport")) : name;
}

QList<QVariantMap> BookBaseObjectSectionReportBuilderObject::warnings() const
{
    // Creating a builder serves purely as a test of whether the class name is known; the result is
    // used as a truth value.
    return ReportBuilderRegistry::createReportBuilder(m_reportBuilderClassName)
               ? QList<QVariantMap>()
               : warning(QStringLiteral("_BookBaseItemWarning_Unknown_Report"));
}

bool BookBaseObjectSectionReportBuilderObject::isEditable() const
{
    // A row without a parent section, or whose section has lost its object, has nothing to build a
    // report from.
    auto *section = qobject_cast<BookBaseObjectSection *>(parent());
    return m_configuration && section && section->baseObject();
}

void BookBaseObjectSectionReportBuilderObject::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    auto *section = qobject_cast<BookBaseObjectSection *>(parent());
    QByteArray data;
    if (section && section->baseObject()) {
        // Any class name other than "Family" selects the person key.
        const QString key = section->baseObjectClassName() == QLatin1String("Family")
                                ? BaseFamilyBasedReportBuilderConfiguration::FamilyKey
                                : BasePersonBasedReportBuilderConfiguration::PersonKey;
        data = BookReportBuilders::buildSerializedReport(m_reportBuilderClassName, m_configuration.get(), key,
                                                         section->baseObjectUniqueID(), managedObjectContext());
    }
    // The handler runs before this method returns, and also when no object was found; it then
    // receives empty data.
    if (handler)
        handler(data);
}

void BookBaseObjectSectionReportBuilderObject::writeProperties(QCborMap &map) const
{
    BookBaseItem::writeProperties(map);
    BookReportBuilders::writeBuilder(map, m_reportBuilderClassName, m_configuration.get());
}

bool BookBaseObjectSectionReportBuilderObject::readProperties(const QCborMap &map, QString *error)
{
    return BookBaseItem::readProperties(map, error)
           && BookReportBuilders::readBuilder(map, &m_reportBuilderClassName, &m_configuration, error);
}
