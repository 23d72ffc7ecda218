/*
 * Supplies the menu builders with gender icons, name format texts and rating texts through one
 * replaceable object. Callers reach it through current(), which returns the installed services or
 * else a built-in instance. The built-in methods ask Person and PersonNameFormat or look up L10n
 * core strings, and a subclass can override them one by one.
 */
#include "ModelMenuServices.h"

#include "core/model/Person.h"
#include "core/model/PersonNameFormat.h"

#include "platform/L10n.h"

namespace {
// Whoever installs services must keep them alive until others, or null, are installed.
ModelMenuServices *g_installed = nullptr;
}

ModelMenuServices &ModelMenuServices::current()
{
    // Created on the first call and kept until the program ends, so a reference to the defaults
    // stays valid after other services are installed.
    static ModelMenuServices defaults;
    return g_installed ? *g_installed : defaults;
}

void ModelMenuServices::setCurrent(ModelMenuServices *services)
{
    g_installed = services;
}

QImage ModelMenuServices::genderIconForGender(int gender) const
{
    return Person::genderIconForGender(gender);
}

QList<int> ModelMenuServices::allAvailablePersonNameFormatEnumNumbers() const
{
    return PersonNameFormat::allAvailablePersonNameFormatEnumNumbers();
}

QString ModelMenuServices::localizedStringForPersonNameFormat(int format) const
{
    return PersonNameFormat::localizedStringForPersonNameFormat(format);
}

// Codes outside 0 to 2 give an empty string instead of an error.
QString ModelMenuServices::localizedStringForSourceRelationQuality(int quality) const
{
    switch (quality) {
    case 0:
        return L10n::core(QStringLiteral("_SourceRelation_Quality_Original"),
                          QStringLiteral("CoreCommon"));
    case 1:
        return L10n::core(QStringLiteral("_SourceRelation_Quality_Derivative"),
                          QStringLiteral("CoreCommon"));
    case 2:
        return L10n::core(QStringLiteral("_SourceRelation_Quality_Authored"),
                          QStringLiteral("CoreCommon"));
    default:
        return QString();
    }
}

QString ModelMenuServices::localizedStringForSourceRelationInformation(int information) const
{
    switch (information) {
    case 0:
        return L10n::core(QStringLiteral("_SourceRelation_Information_Primary"),
                          QStringLiteral("CoreCommon"));
    case 1:
        return L10n::core(QStringLiteral("_SourceRelation_Information_Secondary"),
                          QStringLiteral("CoreCommon"));
    case 2:
        return L10n::core(QStringLiteral("_SourceRelation_Information_Undetermined"),
                          QStringLiteral("CoreCommon"));
    default:
        return QString();
    }
}

// Undetermined is 3 here but 2 in the information rating, where this rating has negative. A code
// must therefore go to the method of its own rating.
QString ModelMenuServices::localizedStringForSourceRelationEvidence(int evidence) const
{
    switch (evidence) {
    case 0:
        return L10n::core(QStringLiteral("_SourceRelation_Evidence_Direct"),
                          QStringLiteral("CoreCommon"));
    case 1:
        return L10n::core(QStringLiteral("_SourceRelation_Evidence_Indirect"),
                          QStringLiteral("CoreCommon"));
    case 2:
        return L10n::core(QStringLiteral("_SourceRelation_Evidence_Negative"),
                          QStringLiteral("CoreCommon"));
    case 3:
        return L10n::core(QStringLiteral("_SourceRelation_Evidence_Undetermined"),
                          QStringLiteral("CoreCommon"));
    default:
        return QString();
    }
}
