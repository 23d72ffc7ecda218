#pragma once

#include "core/books/BookBaseSection.h"

#include <QStringList>

class BaseObject;

// A section made of one report: a report builder and its options. The kinds about chosen
// objects (persons, families, stories, or persons or families for list reports) hold those
// objects as BookBaseReportBuilderSectionBaseObject rows, in order.
class BookBaseReportBuilderSection : public BookBaseSection
{
    Q_OBJECT
public:
    explicit BookBaseReportBuilderSection(const QString &reportBuilderClassName = QString(),
                                          QObject *parent = nullptr);
    ~BookBaseReportBuilderSection() override;

    QString reportBuilderClassName() const override { return m_reportBuilderClassName; }
    BaseConfiguration *reportBuilderConfiguration() const override { return m_configuration.get(); }
    // The entities whose objects the section holds; none for a section about nothing.
    virtual QStringList objectEntityNames() const { return {}; }
    QStringList objectUniqueIDs() const;

    QString bookContentsListIconName() const override;
    QString defaultTitle() const override;
    QString bookContentsListSubTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool isLeafNode() const override { return objectEntityNames().isEmpty(); }
    bool showCounter() const override { return !isLeafNode(); }
    bool acceptsChild(const BookBaseItem *item) const override;
    bool needsConfigurationWhenAdded() const override { return !isLeafNode(); }
    bool showReportConfiguration() const override { return m_configuration != nullptr && !isEdited(); }
    bool isEditable() const override;
    void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler) override;

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

protected:
    // The option key naming the object a report is built for; empty when there is none.
    virtual QString configurationObjectKey() const { return {}; }
    void makeConfiguration();

private:
    QString m_reportBuilderClassName;
    BookOwnedConfiguration<BaseConfiguration> m_configuration;
};

class BookPersonBasedReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookPersonBasedReportBuilderSectionType");
    using BookBaseReportBuilderSection::BookBaseReportBuilderSection;
    QString type() const override { return TypeName; }
    QStringList objectEntityNames() const override { return {QStringLiteral("Person")}; }
    static QStringList availablePersonBasedReportBuilderClasses();

protected:
    QString configurationObjectKey() const override;
};

class BookFamilyBasedReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    // Not one of the drag types of the other kinds: a family-based section has a type of its own.
    static inline const QString TypeName = QStringLiteral("BookFamilyBasedReportBuilderSectionType");
    using BookBaseReportBuilderSection::BookBaseReportBuilderSection;
    QString type() const override { return TypeName; }
    QStringList objectEntityNames() const override { return {QStringLiteral("Family")}; }
    static QStringList availableFamilyBasedReportBuilderClasses();

protected:
    QString configurationObjectKey() const override;
};

class BookStoryBasedReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookStoryBasedReportBuilderSectionType");
    using BookBaseReportBuilderSection::BookBaseReportBuilderSection;
    QString type() const override { return TypeName; }
    QStringList objectEntityNames() const override { return {QStringLiteral("Story")}; }
    static QStringList availableStoryBasedReportBuilderClasses();

protected:
    QString configurationObjectKey() const override;
};

class BookBaseObjectsBasedReportBuilderSection : public BookBaseReportBuilderSection
{
    Q_OBJECT
public:
    static inline const QString TypeName =
        QStringLiteral("BookBaseObjectsBasedReportBuilderSectionType");
    using BookBaseReportBuilderSection::BookBaseReportBuilderSection;
    QString type() const override { return TypeName; }
    QStringList objectEntityNames() const override
    {
        return {QStringLiteral("Person"), QStringLiteral("Family")};
    }
    static QStringList availableBaseObjectsBasedReportBuilderClasses();
};

// One chosen object of a report section, named by its unique ID and entity and looked up in
// the book's database; a missing one shows as such, with a warning.
class BookBaseReportBuilderSectionBaseObject : public BookBaseItem
{
    Q_OBJECT
public:
    static inline const QString PersonTypeName = QStringLiteral("BookReportBuilderPersonType");
    static inline const QString FamilyTypeName = QStringLiteral("BookReportBuilderFamilyType");
    static inline const QString StoryTypeName = QStringLiteral("BookReportBuilderStoryType");
    static inline const QString MissingObjectWarningKey = QStringLiteral("_BookBaseItemWarning_Missing_Object");

    explicit BookBaseReportBuilderSectionBaseObject(const QString &entityName = QStringLiteral("Person"),
                                                    const QString &objectUniqueID = QString(),
                                                    QObject *parent = nullptr);
    static QString typeForEntityName(const QString &entityName);
    static QString entityNameForType(const QString &type);

    QString type() const override { return typeForEntityName(m_entityName); }
    bool isLeafNode() const override { return true; }
    QString entityName() const { return m_entityName; }
    QString objectUniqueID() const { return m_objectUniqueID; }
    BaseObject *baseObject() const;

    QString bookContentsListIconName() const override;
    QString defaultTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool supportsCustomTitle() const override { return false; }

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    QString m_entityName;
    QString m_objectUniqueID;
};
