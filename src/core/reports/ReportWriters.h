#pragma once

#include "BaseReportBuilder.h"
#include "ReportLayout.h"

#include "core/configuration/BaseConfiguration.h"

#include <QByteArray>

#include <functional>
#include <memory>

class CoreDataPackageController;
class ManagedObjectContext;

// The writers turn built reports into files. Each completes exactly once, with an error or
// with data. Closely bound, so they share this file.
using ReportWriterCompletion = std::function<void(const Error &, const QByteArray &)>;

// One report given to the PDF writer.
class ReportBaseWrapper
{
public:
    explicit ReportBaseWrapper(const ReportNodesContainer *container)
        : m_container(container)
    {
    }
    const ReportNodesContainer *reportNodesContainer() const { return m_container; }

private:
    const ReportNodesContainer *m_container;
};

class ReportPDFWriter
{
public:
    ReportPDFWriter(const QList<ReportBaseWrapper> &wrappers, int mode,
                    const ReportPageFormat &pageFormat);
    void startExport(const ReportWriterCompletion &completion);
    void teardown() {}

private:
    QList<ReportBaseWrapper> m_wrappers;
    ReportPageFormat m_pageFormat;
};

class ReportTextWriter
{
public:
    enum Mode { PlainTextMode = 0, RTFMode = 1 };
    ReportTextWriter(const QString &builderClassName, const QList<BaseConfiguration *> &configurations,
                     CoreDataPackageController *packageController, int mode);
    // For books and tests: a context instead of a package controller.
    ReportTextWriter(const QString &builderClassName, const QList<BaseConfiguration *> &configurations,
                     ManagedObjectContext *context, int mode);
    void startExport(const ReportWriterCompletion &completion);
    void teardown() {}

    static QByteArray plainTextFromNodesContainer(const ReportNodesContainer &container);
    static QByteArray rtfFromNodesContainer(const ReportNodesContainer &container);
    // The text escaped for RTF: "\", "{" and "}" escaped, line breaks as \line, everything
    // beyond ASCII (and control characters) as \uN?.
    static QByteArray rtfEscaped(const QString &text);

private:
    QString m_builderClassName;
    QList<BaseConfiguration *> m_configurations;
    ManagedObjectContext *m_context = nullptr;
    int m_mode = PlainTextMode;
};

class ReportCSVWriterConfiguration : public BaseConfiguration
{
public:
    static inline const QString ClassName = QStringLiteral("ReportCSVWriterConfiguration");
    static inline const QString SeparatorKey = QStringLiteral("separator");       // 0 , 1 ; 2 tab
    static inline const QString QuoteAllKey = QStringLiteral("quoteAllFields");
    static inline const QString HeaderRowKey = QStringLiteral("includeHeaderRow");
    static inline const QString WindowsLineEndsKey = QStringLiteral("windowsLineEnds");
    static inline const QString EncodingKey = QStringLiteral("encoding");         // 0 UTF-8, 1 UTF-8 BOM, 2 UTF-16 LE
    static inline const QString FormulaGuardKey = QStringLiteral("guardFormulas");
    static void registerConfigurationClass();
    QString configurationClassName() const override { return ClassName; }
    QList<ConfigurationPropertyDescription> propertyDescriptions() const override;
};

class ReportCSVWriter
{
public:
    ReportCSVWriter(std::shared_ptr<ReportBuilderItemsContainer> items,
                    BaseConfiguration *configuration, BaseConfiguration *stylerConfiguration);
    void startExport(const ReportWriterCompletion &completion);
    void teardown() {}

    // One field as written: formula guard, then RFC 4180 quoting.
    static QString csvField(const QString &value, QChar separator, bool quoteAll, bool guard);

private:
    std::shared_ptr<ReportBuilderItemsContainer> m_items;
    BaseConfiguration *m_configuration;
};
