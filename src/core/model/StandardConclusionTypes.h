#pragma once

#include <QString>

#include <vector>

// The conclusion types every new database gets: entity, identifier, GEDCOM tag and order.
struct StandardConclusionTypeDescription
{
    const char *entityName;
    const char *identifier;
    const char *gedcomTag;
    const char *englishName;
};

class StandardConclusionTypes
{
public:
    static const std::vector<StandardConclusionTypeDescription> &all();
    // The standard identifier for a GEDCOM tag of the given conclusion type entity, or empty.
    static QString identifierForGedcomTag(const QString &entityName, const QString &tag);
    static const StandardConclusionTypeDescription *descriptionForIdentifier(
        const QString &identifier);
};
