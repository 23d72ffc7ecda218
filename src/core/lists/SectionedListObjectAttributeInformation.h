#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class BaseObject;

// One way of sorting and sectioning a list: the name the sorting menu shows, a stable
// identifier a view may remember instead, the key paths the objects are sorted by (compared one
// after the other, then by row id) and the function that gives an object's section key. Section
// keys are ordered among themselves by the list's collation; the empty key (nothing known)
// comes last.
class SectionedListObjectAttributeInformation
{
public:
    using SortValuesFunction = std::function<QVariantList(const BaseObject *)>;
    using SectionKeyFunction = std::function<QString(const BaseObject *)>;
    using SectionNameFunction = std::function<QString(const QString &sectionKey)>;
    using SectionKeyOfValueFunction = std::function<QString(const QVariant &value)>;

    SectionedListObjectAttributeInformation() = default;
    SectionedListObjectAttributeInformation(const QString &name, const QString &identifier,
                                            const QStringList &sortKeyPaths,
                                            SectionKeyFunction sectionKeyFunction = {},
                                            SectionNameFunction sectionNameFunction = {});

    bool isNull() const { return m_identifier.isEmpty(); }
    const QString &name() const { return m_name; }
    const QString &identifier() const { return m_identifier; }
    const QStringList &sortKeyPaths() const { return m_sortKeyPaths; }
    bool prependSeparatorInSectioningMenu() const { return m_prependSeparator; }
    void setPrependSeparatorInSectioningMenu(bool on) { m_prependSeparator = on; }
    // When set, the list asks its delegate for the section keys of each object (an object may
    // then lie in several sections) and this information only orders the objects.
    bool usesDelegateSectionKeys() const { return m_usesDelegateSectionKeys; }
    void setUsesDelegateSectionKeys(bool on) { m_usesDelegateSectionKeys = on; }

    // Values to sort by, one per sort key; replaces reading the key paths where a value is not
    // reachable by key path (a person's birth place).
    void setSortValuesFunction(SortValuesFunction function) { m_sortValues = std::move(function); }
    // Whether the sort values come from a function rather than from the sort key paths.
    bool hasSortValuesFunction() const { return bool(m_sortValues); }
    QVariantList sortValuesForObject(const BaseObject *object) const;
    // The section key of an object; without a function every object lies in one section.
    QString sectionKeyForObject(const BaseObject *object) const;
    bool hasSectionKeyFunction() const { return bool(m_sectionKey); }
    // A section key that follows from the value of one key path alone (its initial letter, its
    // decade): a list reads that value once per object, or once per target where the path
    // goes through a to-one relationship, and may share it with a sort key.
    void setSectionKeyOfValue(const QString &keyPath, SectionKeyOfValueFunction function);
    const QString &sectionKeyPath() const { return m_sectionKeyPath; }
    QString sectionKeyForValue(const QVariant &value) const { return m_sectionKeyOfValue(value); }
    // Whether the section keys are whole numbers (decades) and are ordered by their values, a
    // decade before year 0 before a later one, rather than collated as texts.
    bool sectionKeysAreNumbers() const { return m_sectionKeysAreNumbers; }
    void setSectionKeysAreNumbers(bool on) { m_sectionKeysAreNumbers = on; }
    // The header text of a section key; the key itself without a function.
    QString sectionNameForSectionKey(const QString &sectionKey) const;

    friend bool operator==(const SectionedListObjectAttributeInformation &a,
                           const SectionedListObjectAttributeInformation &b)
    {
        return a.m_identifier == b.m_identifier;
    }

    static QList<SectionedListObjectAttributeInformation>
    defaultAttributeInformationsForEntityName(const QString &entityName);
    // For a person's relatives: the sections are the relationships the delegate answers.
    static QList<SectionedListObjectAttributeInformation>
    defaultAttributeInformationsForPersonRelatives();

    // Section key helpers used by the defaults (public for lists made elsewhere).
    static QString initialLetterSectionKey(const QString &text);
    static QString decadeSectionKey(const QVariant &date);
    static QString decadeSectionName(const QString &sectionKey);

private:
    QString m_name;
    QString m_identifier;
    QStringList m_sortKeyPaths;
    SortValuesFunction m_sortValues;
    SectionKeyFunction m_sectionKey;
    QString m_sectionKeyPath; // with m_sectionKeyOfValue, the one path m_sectionKey reads
    SectionKeyOfValueFunction m_sectionKeyOfValue;
    SectionNameFunction m_sectionName;
    bool m_prependSeparator = false;
    bool m_usesDelegateSectionKeys = false;
    bool m_sectionKeysAreNumbers = false;
};
