#pragma once

#include "core/forms/FreeformControlsDescription.h"
#include "core/model/BaseObject.h"

#include <QByteArray>
#include <QImage>

class CoreDataPackageController;

// A type of event, fact, additional name, associate relation or to-do attribute. Standard
// types carry a fixed identifier ("_PersonEvent_Birth") and their GEDCOM tag.
class ConclusionType : public BaseObject
{
public:
    using BaseObject::BaseObject;

    // Adds the missing standard types (of one conclusion type entity when limitToConclusionType
    // names one); forcing also resets the standard types' GEDCOM tag, order and name.
    static void addOrUpdateStandardConclusionTypesInCoreDataPackageController(
        CoreDataPackageController *controller, bool andForceUpdateAllConclusionTypes,
        const QString &limitToConclusionType = {});
    static void addOrUpdateStandardConclusionTypes(ManagedObjectContext *context, bool force,
                                                   const QString &limitToConclusionType = {});

    QString identifier() const { return value(QStringLiteral("identifier")).toString(); }
    QString name() const { return value(QStringLiteral("name")).toString(); }
    QString gedcomTag() const { return value(QStringLiteral("gedcomTag")).toString(); }
    bool isUserCreated() const { return value(QStringLiteral("isUserCreated")).toBool(); }
    QString localizedTypeNameStringForDisplay() const;

    QString objectDescription() const override { return localizedTypeNameStringForDisplay(); }

    bool isDefault() const { return value(QStringLiteral("isDefault")).toBool(); }
    bool showPlaceholder() const { return value(QStringLiteral("showPlaceholder")).toBool(); }
    // Whether the type's entity has a default type (the three to-do lists).
    bool supportsIsDefault() const;
    bool supportsShowPlaceholder() const;
    // One default per list: marking this type clears the others, in one undo step.
    void setIsDefault(bool isDefault);

    // The icon, stored as PNG; icons from pictures are scaled to fit IconSide points.
    static constexpr int IconSide = 32;
    static constexpr int MaximumImageSide = 10000;
    static constexpr int AllocationLimitMegabytes = 128;
    QByteArray iconPNGData() const { return value(QStringLiteral("iconPNGData")).toByteArray(); }
    void setIconPNGData(const QByteArray &data);
    // False (and nothing changes) for a null image.
    bool setIconPNGDataFromPlatformImageAndScaleIfNecessary(const QImage &image);
    // The stored icon marked as a template image, or a null image.
    QImage platformIconAsTemplate() const;
    // Pictures for icons: decoded with an allocation limit; null when not an image or too big.
    static QImage iconSourceImageFromFile(const QString &path);
    static QImage iconSourceImageFromData(const QByteArray &data);

    // The events, facts, names, relations and to-dos that carry the type.
    int countOfAssociatedObjects() const;
    ObjectList associatedObjects() const;

    // Letters, digits and underscore, an optional leading "_", at most 31 characters.
    static bool isValidGedcomTag(const QString &tag);

    // The type's own settings as a form: name, GEDCOM tag, show placeholder and default where
    // the entity has them. The form writes through to the type, one undo step per change.
    FreeformControlsDescriptionPtr freeformControlsDescriptionForEdit();
    void returnFreeformControlsDescriptionAfterEditing(const FreeformControlsDescriptionPtr &description);

private:
    FreeformControlsDescriptionPtr m_editDescription;
};

// To-do priorities and statuses: ordered by "order"; new ones go to the end.
class OrderedConclusionType : public ConclusionType
{
public:
    using ConclusionType::ConclusionType;

    int order() const { return value(QStringLiteral("order")).toInt(); }
    // The types of the same entity, by order then by name.
    ObjectList orderedSiblings() const;
    void orderToBack();
    // Moves the type to the row index of the ordered list (a drop before that row).
    void orderToIndex(int index);
};
