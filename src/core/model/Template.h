#pragma once

#include "core/model/BaseObject.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>
#include <QString>

// Source and place templates: a template is a named, ordered list of keys (the fields of a source
// or a place); each key joins a template through a key relation that carries the template's
// settings for that key and, per citation mode, whether and how the key appears in a citation.
// The two kinds share everything here; the differences are the entity names, the citation modes
// and how a key names itself.

enum class TemplateKind { Source, Place };

class BaseTemplateKey;
class BaseTemplateKeyRelation;
class ManagedObjectContext;

// The entity and relationship names of one kind.
struct TemplateKindNames
{
    QString templateEntity;   // "SourceTemplate"
    QString keyEntity;        // "SourceTemplateKey"
    QString relationEntity;   // "SourceTemplateKeyRelation"
    QString objectEntity;     // "Source"
    QString relationToKey;    // "sourceTemplateKey"
    QString relationToTemplate; // "sourceTemplate"
    QString objectsOfTemplate;  // "sources"
    QString defaultTemplateKey; // "defaultSourceTemplate" of FamilyTreeInformation
    int citationModeCount = 2;

    static const TemplateKindNames &of(TemplateKind kind);
};

// A GEDCOM tag as it may go into an export: letters, digits and underscores, an optional leading
// underscore, at least one letter or digit, at most 31 characters.
bool isValidGedcomTag(const QString &tag);

class BaseTemplateKeyRelation : public BaseObject
{
public:
    using BaseObject::BaseObject;

    static inline const QString CitationEnabled = QStringLiteral("CitationEnabled");
    static inline const QString CitationFontMode = QStringLiteral("CitationFontMode");
    static inline const QString CitationTrailingMode = QStringLiteral("CitationTrailingMode");
    static inline const QString CitationBracketMode = QStringLiteral("CitationBracketMode");
    static inline const QString CitationOrder = QStringLiteral("CitationOrder");

    // The attribute that holds a citation setting for one mode: "citationEnabled_0", ...
    static QString citationKeyForKeyForCitationMode(const QString &baseKey, int mode);
    // The base keys one kind stores per mode (sources have a font, places none).
    static QStringList citationBaseKeys(TemplateKind kind);

    static QList<int> fontModeEnumNumbers() { return {0, 1, 2}; }
    static QList<int> trailingModeEnumNumbers() { return {0, 1, 2, 3, 4, 5}; }
    static QList<int> bracketModeEnumNumbers() { return {0, 1, 2, 3}; }
    static QString localizedNameForFontMode(int mode);
    static QString localizedNameForTrailingMode(int mode);
    static QString localizedNameForBracketMode(int mode);
    // The text after a part and the brackets around it.
    static QString trailingText(int mode);
    static QPair<QString, QString> bracketTexts(int mode);

    TemplateKind kind() const;
    BaseTemplateKey *templateKey() const;
    BaseObject *owningTemplate() const;

    int citationValue(const QString &baseKey, int mode) const;
    void setCitationValue(const QString &baseKey, int mode, int value);
    // A new relation: included in every mode, plain, comma after it, last in every order.
    void setUpCitationDefaults(int orderInEveryMode);

    // Sources
    bool isTitleComponent() const { return value(QStringLiteral("includeInTitle")).toBool(); }
    void setIsTitleComponent(bool on) { setValue(QStringLiteral("includeInTitle"), on); }
    bool isDateForDisplayComponent() const
    {
        return value(QStringLiteral("isDateForDisplayComponent")).toBool();
    }
    void setIsDateForDisplayComponent(bool on)
    {
        setValue(QStringLiteral("isDateForDisplayComponent"), on);
    }
    // Places
    int relationUsage() const { return value(QStringLiteral("relationUsage")).toInt(); }
    void setRelationUsage(int usage) { setValue(QStringLiteral("relationUsage"), usage); }
    static QList<int> relationUsageEnumNumbers() { return {0, 1, 2}; }
    static QString localizedNameForRelationUsage(int usage);
};

class BaseTemplateKey : public BaseObject
{
public:
    using BaseObject::BaseObject;

    // A source key's type 1 marks keys that may give a source's display date.
    static constexpr int DateKeyType = 1;
    static QList<int> typeEnumNumbers() { return {0, 1, 2, 3}; }
    static QString localizedNameForType(int type);

    TemplateKind kind() const;
    QString identifier() const { return value(QStringLiteral("identifier")).toString(); }

    // Source keys: the name; place keys: the local name, else the international one.
    QString nameToDisplay() const;
    // Place keys show both names: "Gemeinde (Municipality)".
    QString combinedNameToDisplay() const;
    // Trimmed; an empty name is refused (false).
    bool setName(const QString &name);

    QString localName() const { return value(QStringLiteral("localName")).toString(); }
    bool setLocalName(const QString &name);
    QString internationalName() const { return value(QStringLiteral("internationalName")).toString(); }
    QString internationalNameToDisplay() const;
    bool setInternationalName(const QString &name);

    int type() const { return value(QStringLiteral("type")).toInt(); }
    void setType(int type) { setValue(QStringLiteral("type"), type); }

    QString gedcomTag() const { return value(QStringLiteral("gedcomTag")).toString(); }
    // Upper-cased; empty clears; a tag against the rule is refused (false) and nothing changes.
    bool setGedcomTag(const QString &tag);

    const ObjectList &keyRelations() const { return toMany(QStringLiteral("keyRelations")); }
    // How many values were entered under the key (source key values; places with the key).
    int countOfKeyValues() const;
    // The value of this key in a source or place (empty when none).
    QString valueInObject(const BaseObject *object) const;
    // Stores the value as the model keeps it: a source key value of the source, or the place's
    // value under the key's identifier. Surrounding white space is dropped; an empty value
    // removes the stored one. Writes nothing when the value is unchanged.
    void setValueInObject(BaseObject *object, const QString &value);
    // The source key value of this key in a source, or null.
    BaseObject *sourceKeyValueInSource(const BaseObject *source) const;
};

class BaseTemplate : public BaseObject
{
public:
    using BaseObject::BaseObject;

    // The template a source or place is entered with, or null.
    static BaseTemplate *templateOfObject(const BaseObject *object);


    TemplateKind kind() const;
    const TemplateKindNames &names() const { return TemplateKindNames::of(kind()); }

    QString nameToDisplay() const;
    // Trimmed; an empty name is refused (false).
    bool setName(const QString &name);
    bool isDefaultTemplate() const;
    bool isFavoriteTemplate() const { return value(QStringLiteral("isFavoriteTemplate")).toBool(); }
    void setIsFavoriteTemplate(bool on) { setValue(QStringLiteral("isFavoriteTemplate"), on); }
    // Places
    QString countryIdentifier() const { return value(QStringLiteral("countryIdentifier")).toString(); }
    void setCountryIdentifier(const QString &identifier);

    const ObjectList &orderedKeyRelations() const { return toMany(QStringLiteral("keyRelations")); }
    const ObjectList &assignedObjects() const { return toMany(names().objectsOfTemplate); }
    // "12 sources", with " (default)" for the database's default template.
    QString localizedAssignedCountStringIncludingDefaultMark() const;
    QString localizedAssignedSourcesCountStringIncludingDefaultMark() const
    {
        return localizedAssignedCountStringIncludingDefaultMark();
    }
    QString localizedAssignedPlacesCountStringIncludingDefaultMark() const
    {
        return localizedAssignedCountStringIncludingDefaultMark();
    }

    // Every key of the database not yet in this template, by name.
    QList<BaseTemplateKey *> availableTemplateKeysToAddToSelectedTemplate() const;
    BaseTemplateKeyRelation *relationForKey(const BaseTemplateKey *key) const;
    BaseTemplateKeyRelation *addTemplateKey(BaseTemplateKey *key);
    void orderTemplateKeyRelationToIndex(BaseTemplateKeyRelation *relation, int index);

    // The relations in the order of one citation mode.
    QList<BaseTemplateKeyRelation *> keyRelationsForCitationMode(int mode) const;
    void orderTemplateKeyRelationToIndexInCitationsMode(BaseTemplateKeyRelation *relation,
                                                        int index, int mode);

    // The citation of a source or place in one mode; the sample uses the key names as values.
    // Sources give rich text (HTML, values escaped), places plain text.
    QString citationStringForObject(const BaseObject *object, int mode) const;
    QString sampleCitationsStringForCitationMode(int mode) const;

private:
    QString citationString(int mode, const std::function<QString(const BaseTemplateKey *)> &valueOf) const;
};
