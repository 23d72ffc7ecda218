/*
 * Models sections centred on one object and the reports made about it. The abstract base holds the
 * object's identity and the storage, while the person and family subclasses fix the class name and
 * supply the texts and the list of fitting reports. Each row owns the configuration of its report
 * but reaches the object through its parent section, so changing the section's object affects all
 * its rows at once.
 */
#pragma once

#include "core/books/BookBaseSection.h"

class BaseObject;
class Family;
class Person;

// A section about one person or one family: the reports it holds about that object, in order.
// Its children are BookBaseObjectSectionReportBuilderObject rows.
class BookBaseObjectSection : public BookBaseSection
{
    Q_OBJECT
public:
    using BookBaseSection::BookBaseSection;

    QString baseObjectUniqueID() const { return m_baseObjectUniqueID; }
    void setBaseObjectUniqueID(const QString &uniqueID);
    QString baseObjectClassName() const { return m_baseObjectClassName; }
    void setBaseObjectClassName(const QString &className);
    // The object, looked up in the book's database; null when none is set or it is gone.
    BaseObject *baseObject() const;
    // The report builder classes a section of this kind can hold, in the report list's order.
    virtual QStringList availableReportBuilderClasses() const = 0;
    // One name per row in child order; a report added twice is listed twice.
    QStringList reportBuilderClassNamesOfChildren() const;

    QString bookContentsListSubTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool showCounter() const override { return true; }
    bool acceptsChild(const BookBaseItem *item) const override;
    // A new section has a class name but no object ID, so an object must be chosen before it can
    // report on anything.
    bool needsConfigurationWhenAdded() const override { return true; }
    QString titleForOpenConfigurationInContextMenu() const override;

    // Writes the keys "object" and "entity", leaving out empty values. readProperties() uses the
    // same keys, so the two must change together.
    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

protected:
    virtual QString missingObjectWarningKey() const = 0;

private:
    // Empty means no object chosen. Keeping the ID and not a pointer means a deleted object leaves
    // nothing dangling here.
    QString m_baseObjectUniqueID;
    QString m_baseObjectClassName;
};

class BookPersonSection : public BookBaseObjectSection
{
    Q_OBJECT
public:
    // Returned by type(); must stay different from the family section's value for the two kinds to
    // be told apart.
    static inline const QString TypeName = QStringLiteral("BookPersonSectionType");
    explicit BookPersonSection(QObject *parent = nullptr);
    QString type() const override { return TypeName; }
    Person *person() const;
    QStringList availableReportBuilderClasses() const override;
    QString bookContentsListIconName() const override { return QStringLiteral("EditPersonMaskIcon"); }
    QString defaultTitle() const override;

protected:
    QString missingObjectWarningKey() const override;
};

class BookFamilySection : public BookBaseObjectSection
{
    Q_OBJECT
public:
    static inline const QString TypeName = QStringLiteral("BookFamilySectionType");
    explicit BookFamilySection(QObject *parent = nullptr);
    QString type() const override { return TypeName; }
    Family *family() const;
    QStringList availableReportBuilderClasses() const override;
    QString bookContentsListIconName() const override { return QStringLiteral("EditFamilyMaskIcon"); }
    QString defaultTitle() const override;

protected:
    QString missingObjectWarningKey() const override;
};

// One report of a person or family section: a report builder and its options, built for the
// section's object.
class BookBaseObjectSectionReportBuilderObject : public BookBaseItem
{
    Q_OBJECT
public:
    // The value differs from the class name, which has "Section" in it, so neither can be derived
    // from the other.
    static inline const QString TypeName = QStringLiteral("BookBaseObjectReportBuilderType");
    // The defaults allow an empty row, without configuration, to be created first and filled by
    // readProperties().
    explicit BookBaseObjectSectionReportBuilderObject(const QString &reportBuilderClassName = QString(),
                                                      QObject *parent = nullptr);
    ~BookBaseObjectSectionReportBuilderObject() override;

    QString type() const override { return TypeName; }
    bool isLeafNode() const override { return true; }
    QString reportBuilderClassName() const override { return m_reportBuilderClassName; }
    // The row keeps ownership. The pointer is null without a configuration and must not be kept
    // past a replacement of it.
    BaseConfiguration *reportBuilderConfiguration() const override { return m_configuration.get(); }

    QString bookContentsListIconName() const override;
    QString defaultTitle() const override;
    QList<QVariantMap> warnings() const override;
    bool supportsCustomTitle() const override { return false; }
    bool showReportConfiguration() const override { return m_configuration != nullptr; }
    bool isEditable() const override;
    void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler) override;

    void writeProperties(QCborMap &map) const override;
    bool readProperties(const QCborMap &map, QString *error) override;

private:
    // Works from m_reportBuilderClassName, so that must be set first.
    void makeConfiguration();
    // Icon, title, warnings and configuration are all looked up by this name.
    QString m_reportBuilderClassName;
    BookOwnedConfiguration<BaseConfiguration> m_configuration;
};
