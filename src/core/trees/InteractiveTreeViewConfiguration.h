#pragma once

#include "core/configuration/BaseConfiguration.h"

// What the interactive tree shows and how: generations above and below the root, siblings,
// partners, the "add" cards of missing parents, what a card holds, whether objects the user
// adds are selected, and the viewer kind. Kept with the database (store type 1).
class InteractiveTreeViewConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("InteractiveTreeViewConfiguration");
    static inline const QString ViewerClassNameKey = QStringLiteral("viewerClassName");
    static inline const QString GenerationsUpKey = QStringLiteral("generationsUp");
    static inline const QString GenerationsDownKey = QStringLiteral("generationsDown");
    static inline const QString ShowSiblingsKey = QStringLiteral("showSiblings");
    static inline const QString ShowPartnersKey = QStringLiteral("showPartners");
    static inline const QString ShowAddRelativeCardsKey = QStringLiteral("showAddRelativeCards");
    static inline const QString ShowPhotosKey = QStringLiteral("showPhotos");
    static inline const QString ShowDatesKey = QStringLiteral("showDates");
    static inline const QString ShowPlacesKey = QStringLiteral("showPlaces");
    static inline const QString AutomaticallySelectInsertedObjectsKey =
        QStringLiteral("automaticallySelectInsertedObjects");
    static inline const QString MaximumNumberOfCardsKey = QStringLiteral("maximumNumberOfCards");
    // How many generations of FamilySearch persons (ones without a local person) the tree adds
    // around the linked persons it shows, while the database is signed in.
    static inline const QString MaximumFamilySearchExtentLevelKey = QStringLiteral("maximumFamilySearchExtentLevel");
    static constexpr int MaximumGenerations = 99;
    static constexpr int MaximumFamilySearchExtent = 3;
    static constexpr int DefaultMaximumNumberOfCards = 30000;

    static void registerConfigurationClass();

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    QString viewerClassName() const { return value(ViewerClassNameKey).toString(); }
    void setViewerClassName(const QString &name) { setValue(ViewerClassNameKey, name); }
    int generationsUp() const { return qBound(0, value(GenerationsUpKey).toInt(), MaximumGenerations); }
    int generationsDown() const
    {
        return qBound(0, value(GenerationsDownKey).toInt(), MaximumGenerations);
    }
    bool showSiblings() const { return value(ShowSiblingsKey).toBool(); }
    bool showPartners() const { return value(ShowPartnersKey).toBool(); }
    bool showAddRelativeCards() const { return value(ShowAddRelativeCardsKey).toBool(); }
    bool showPhotos() const { return value(ShowPhotosKey).toBool(); }
    bool showDates() const { return value(ShowDatesKey).toBool(); }
    bool showPlaces() const { return value(ShowPlacesKey).toBool(); }
    bool automaticallySelectInsertedObjects() const
    {
        return value(AutomaticallySelectInsertedObjectsKey).toBool();
    }
    int maximumNumberOfCards() const { return qMax(1, value(MaximumNumberOfCardsKey).toInt()); }
    int maximumFamilySearchExtentLevel() const
    {
        return qBound(0, value(MaximumFamilySearchExtentLevelKey).toInt(), MaximumFamilySearchExtent);
    }
    void setMaximumFamilySearchExtentLevel(int level) { setValue(MaximumFamilySearchExtentLevelKey, level); }
};
