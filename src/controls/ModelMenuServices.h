#pragma once

#include <QImage>
#include <QList>
#include <QString>

// What the model-class menus need from the core: gender icons (the persons' own), the person
// name formats and the texts of citation ratings. The core can install its own.
class ModelMenuServices
{
public:
    virtual ~ModelMenuServices() = default;
    virtual QImage genderIconForGender(int gender) const;
    virtual QList<int> allAvailablePersonNameFormatEnumNumbers() const;
    virtual QString localizedStringForPersonNameFormat(int format) const;
    virtual QString localizedStringForSourceRelationQuality(int quality) const;
    virtual QString localizedStringForSourceRelationInformation(int information) const;
    virtual QString localizedStringForSourceRelationEvidence(int evidence) const;

    static ModelMenuServices &current();
    // Installs other services (null restores the defaults); not owned.
    static void setCurrent(ModelMenuServices *services);
};
