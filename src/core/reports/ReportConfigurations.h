#pragma once

#include "ReportNodesContainer.h"

#include "core/configuration/BaseConfiguration.h"

// The option sets of a report besides its builder's: the theme (the compositor's), the style
// (the styler's) and the page style. Closely bound, so they share this file.

class ReportNodesCompositorConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ReportNodesCompositorConfiguration");
    static inline const QString AccentColorKey = QStringLiteral("accentColor");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    QColor accentColor() const;

protected:
    QVariant valueForStore(const QString &name, const QVariant &value) const override;
    QVariant valueFromStore(const QString &name, const QVariant &stored) const override;
};

class ReportStylerConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ReportStylerConfiguration");
    static inline const QString FontFamilyKey = QStringLiteral("fontFamily");
    static inline const QString FontSizeKey = QStringLiteral("fontSize");
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class ReportPageBackgroundRendererConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName =
        QStringLiteral("ReportPageBackgroundRendererConfiguration");
    static inline const QString BackgroundColorKey = QStringLiteral("backgroundColor");
    static inline const QString DrawsBorderKey = QStringLiteral("drawsBorder");
    static inline const QString HeaderTextKey = QStringLiteral("headerText");
    static inline const QString ShowsPageNumbersKey = QStringLiteral("showsPageNumbers");
    static inline const QString ExtraMarginKey = QStringLiteral("extraMargin");
    // The panel's button that opens the document's page setup (no stored value).
    static inline const QString PageSetupActionKey = QStringLiteral("pageSetup");
    // Posted with the configuration as object when its page-setup action is used.
    static inline const QString OpenPageSetupNotification =
        QStringLiteral("OpenPageSetupFromPageBackgroundRendererConfig");

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    ReportPageBackgroundRendererValues values() const;
    void openPageSetup();

protected:
    QVariant valueForStore(const QString &name, const QVariant &value) const override;
    QVariant valueFromStore(const QString &name, const QVariant &stored) const override;
};

// Registers the report engine's configuration classes (once).
void registerReportConfigurationClasses();
