#pragma once

#include "core/configuration/BaseConfiguration.h"

// How a chart is written as pictures: the format, the scale (pixels per chart point), the
// margin around the chart and, when paginated, how many pages across and down it is cut into
// (one picture per page).
class ChartsBitmapCGContextViewerConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName =
        QStringLiteral("ChartsBitmapCGContextViewerConfiguration");
    static inline const QString ExportFormatKey = QStringLiteral("exportFormat");
    static inline const QString ScaleKey = QStringLiteral("scale");
    static inline const QString MarginKey = QStringLiteral("margin");
    static inline const QString PaginateKey = QStringLiteral("paginate");
    static inline const QString PagesAcrossKey = QStringLiteral("pagesAcross");
    static inline const QString PagesDownKey = QStringLiteral("pagesDown");
    enum ExportFormat { PNG = 0, JPEG = 1, TIFF = 2, SVG = 3 };

    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
    bool isUserInterfaceConfigurationEnabledForPropertyName(const QString &propertyName) override;
    QStringList propertyNamesDependentOnPropertyName(const QString &propertyName) const override;

    int exportFormat() const { return value(ExportFormatKey).toInt(); }
    static QString suffixForExportFormat(int format);
};
