#pragma once

#include "core/configuration/BaseConfiguration.h"

#include <QColor>

// How the report view shows its pages: the gap between them, their shadows and the colour
// behind them. Kept per pane class like the other option sets of a report pane.
class ReportViewConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ReportViewConfiguration");
    static inline const QString PageGapKey = QStringLiteral("pageGap");
    static inline const QString DrawsShadowsKey = QStringLiteral("drawsShadows");
    static inline const QString BackgroundColorKey = QStringLiteral("backgroundColor");

    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;

    double pageGap() const;
    bool drawsShadows() const;
    QColor backgroundColor() const;

protected:
    QVariant valueForStore(const QString &name, const QVariant &value) const override;
    QVariant valueFromStore(const QString &name, const QVariant &stored) const override;
};
