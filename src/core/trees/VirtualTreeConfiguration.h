#pragma once

#include "core/configuration/BaseConfiguration.h"

// How the 3D tree collects persons around the selected one and how it looks. Kept with the
// database (store type 1) under the pane's usage identifier.
class VirtualTreeConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("VirtualTreeConfiguration");
    static inline const QString CollectModeKey = QStringLiteral("collectMode");
    static inline const QString ShowPhotosKey = QStringLiteral("showPhotos");
    static inline const QString ShowFogKey = QStringLiteral("showFog");

    // 1: two generations, 2: three generations, 0: all generations (capped).
    enum CollectMode { AllGenerations = 0, TwoGenerations = 1, ThreeGenerations = 2 };

    static void registerConfigurationClass();
    // The menu title of a collect mode.
    static QString titleForCollectMode(int mode);

    QString configurationClassName() const override { return ClassName; }
    QString configurationTitle() const override;
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    int collectMode() const;
    void setCollectMode(int mode) { setValue(CollectModeKey, qBound(0, mode, 2)); }
    bool showPhotos() const { return value(ShowPhotosKey).toBool(); }
    bool showFog() const { return value(ShowFogKey).toBool(); }
};
