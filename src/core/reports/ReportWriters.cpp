#include "ReportWriters.h"

#include "ReportControlDescriptions.h"

#include "ReportPageRenderer.h"

#include "core/configuration/ConfigurationController.h"
#include "core/store/CoreDataPackageController.h"

#include "platform/L10n.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QStringEncoder>

namespace {

Error writerError(int code, const QString &description)
{
    return Error(QStringLiteral("ArborloreReportErrorDomain"), code, description);
}

} // namespace

// PDF

ReportPDFWriter::ReportPDFWriter(const QList<ReportBaseWrapper> &wrappers, int mode,
                                 const ReportPageFormat &pageFormat)
    : m_wrappers(wrappers)
    , m_pageFormat(pageFormat)
{
    Q_UNUSED(mode) // mode 0: every report's pages one after the other
}

void ReportPDFWriter::startExport(const ReportWriterCompletion &completion)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(72); // one device unit per point: pages draw in points
        pdf.setPageLayout(m_pageFormat.pageLayout());
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        pdf.setCreator(QStringLiteral("Arborlore"));
        QPainter painter;
        bool first = true;
        for (const ReportBaseWrapper &wrapper : m_wrappers) {
            if (!wrapper.reportNodesContainer())
                continue;
            auto layout = ReportLayoutEngine::layoutNodes(*wrapper.reportNodesContainer(),
                                                          m_pageFormat);
            if (first)
                pdf.setTitle(wrapper.reportNodesContainer()->title());
            for (int page = 0; page < layout->pageCount(); ++page) {
                if (first) {
                    if (!painter.begin(&pdf)) {
                        completion(writerError(10, L10n::core(QStringLiteral("_ReportPDFWriter_WriteFailed"), QStringLiteral("CoreReports"))),
                                   {});
                        return;
                    }
                    first = false;
                } else {
                    pdf.newPage();
                }
                ReportPageRenderer::drawPage(&painter, *layout, page,
                                             *wrapper.reportNodesContainer());
            }
        }
        if (first) {
            completion(writerError(11, L10n::core(QStringLiteral("_ReportPDFWriter_NoPages"), QStringLiteral("CoreReports"))), {});
            return;
        }
        painter.end();
    }
    completion(Error(), data);
}

// Text

ReportTextWriter::ReportTextWriter(const QString &builderClassName,
                                   const QList<BaseConfiguration *> &configurations,
                                   CoreDataPackageController *packageController, int mode)
    : ReportTextWriter(builderClassName, configurations,
                       packageController ? packageController->managedObjectContext() : nullptr,
                       mode)
{
}

ReportTextWriter::ReportTextWriter(const QString &builderClassName,
                                   const QList<BaseConfiguration *> &configurations,
                                   ManagedObjectContext *context, int mode)
    : m_builderClassName(builderClassName)
    , m_configurations(configurations)
    , m_context(context)
    , m_mode(mode)
{
}

void ReportTextWriter::startExport(const ReportWriterCompletion &completion)
{
    std::unique_ptr<BaseReportBuilder> builder =
        ReportBuilderRegistry::createReportBuilder(m_builderClassName);
    if (!builder || !builder->itemContainerIsSuitableForPlainTextExport()) {
        completion(writerError(20, L10n::core(QStringLiteral("_ReportTextWriter_NotSuitable"), QStringLiteral("CoreReports"))), {});
        return;
    }
    for (BaseConfiguration *configuration : m_configurations)
        if (configuration && configuration->configurationClassName()
                                 == builder->configurationClassName())
            builder->setConfiguration(configuration);
    ReportBuildResult result = builder->buildReport(m_context);
    if (!result.container) {
        completion(result.error.isNull() ? writerError(21, L10n::core(QStringLiteral("_ReportTextWriter_Empty"), QStringLiteral("CoreReports")))
                                         : result.error,
                   {});
        return;
    }
    completion(Error(), m_mode == RTFMode ? rtfFromNodesContainer(*result.container)
                                          : plainTextFromNodesContainer(*result.container));
}

QByteArray ReportTextWriter::plainTextFromNodesContainer(const ReportNodesContainer &container)
{
    QString out;
    for (const ReportNode &node : container.nodes()) {
        switch (node.kind) {
        case ReportNode::Heading:
            if (!out.isEmpty())
                out += QLatin1Char('\n');
            out += node.plainText() + QLatin1Char('\n');
            if (node.level == 1)
                out += QString(node.plainText().size(), QLatin1Char('=')) + QLatin1Char('\n');
            break;
        case ReportNode::Paragraph:
            out += node.plainText() + QLatin1Char('\n');
            break;
        case ReportNode::Table:
            for (const QStringList &row : node.rows)
                out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return out.toUtf8();
}

QByteArray ReportTextWriter::rtfEscaped(const QString &text)
{
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // RTF counts in UTF-16 units: both halves go out as signed 16-bit \u values.
            for (QChar half : {text.at(i), text.at(i + 1)})
                out += "\\u" + QByteArray::number(qint16(half.unicode())) + '?';
            ++i;
            continue;
        }
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\n' || code == QChar::LineSeparator) {
            out += "\\line ";
        } else if (code == '\t') {
            out += "\\tab ";
        } else if (code < 0x20 || code >= 0x7f) {
            out += "\\u" + QByteArray::number(qint16(code)) + '?';
        } else {
            out += char(code);
        }
    }
    return out;
}

QByteArray ReportTextWriter::rtfFromNodesContainer(const ReportNodesContainer &container)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}\n";
    auto runs = [](const ReportNode &node) {
        QByteArray text;
        for (const ReportTextRun &run : node.runs) {
            QByteArray escaped = rtfEscaped(run.text);
            if (run.bold)
                escaped = "{\\b " + escaped + "}";
            if (run.italic)
                escaped = "{\\i " + escaped + "}";
            text += escaped;
        }
        return text;
    };
    for (const ReportNode &node : container.nodes()) {
        switch (node.kind) {
        case ReportNode::Heading:
            out += "{\\pard\\sb120\\sa60\\b\\fs" + QByteArray::number(40 - 6 * node.level) + ' '
                   + runs(node) + "\\par}\n";
            break;
        case ReportNode::Paragraph:
            out += "{\\pard\\fs20 " + runs(node) + "\\par}\n";
            break;
        case ReportNode::Table:
            for (int r = 0; r < node.rows.size(); ++r) {
                QByteArray line;
                for (const QString &cell : node.rows[r])
                    line += (line.isEmpty() ? "" : "\\tab ") + rtfEscaped(cell);
                out += "{\\pard\\fs20" + QByteArray(r < node.headerRowCount ? "\\b " : " ") + line
                       + "\\par}\n";
            }
            break;
        default:
            break;
        }
    }
    out += "}\n";
    return out;
}

// CSV

void ReportCSVWriterConfiguration::registerConfigurationClass()
{
    if (!ConfigurationController::isConfigurationClassRegistered(ClassName))
        ConfigurationController::registerConfigurationClass(
            ClassName, [] { return new ReportCSVWriterConfiguration; });
}

QList<ConfigurationPropertyDescription> ReportCSVWriterConfiguration::propertyDescriptions() const
{
    using namespace ReportControlDescriptions;
    return {{SeparatorKey, 0,
             popup("_ReportCSV_Separator",
                   {"_ReportCSV_SeparatorComma", "_ReportCSV_SeparatorSemicolon", "_ReportCSV_SeparatorTab"})},
            {QuoteAllKey, false, checkbox("_ReportCSV_QuoteAll")},
            {HeaderRowKey, true, checkbox("_ReportCSV_HeaderRow")},
            {WindowsLineEndsKey, true, checkbox("_ReportCSV_WindowsLineEnds")},
            {EncodingKey, 0,
             popup("_ReportCSV_Encoding",
                   {"_ReportCSV_EncodingUTF8", "_ReportCSV_EncodingUTF8BOM", "_ReportCSV_EncodingUTF16"})},
            {FormulaGuardKey, true, checkbox("_ReportCSV_FormulaGuard")}};
}

ReportCSVWriter::ReportCSVWriter(std::shared_ptr<ReportBuilderItemsContainer> items,
                                 BaseConfiguration *configuration,
                                 BaseConfiguration *stylerConfiguration)
    : m_items(std::move(items))
    , m_configuration(configuration)
{
    Q_UNUSED(stylerConfiguration) // CSV carries no styling
}

QString ReportCSVWriter::csvField(const QString &value, QChar separator, bool quoteAll, bool guard)
{
    QString field = value;
    // A spreadsheet reads these leads as the start of a formula.
    static const QString formulaLeads = QStringLiteral("=+-@\t\r");
    if (guard && !field.isEmpty() && formulaLeads.contains(field.front()))
        field.prepend(QLatin1Char('\''));
    const bool needsQuotes = quoteAll || field.contains(separator) || field.contains(QLatin1Char('"'))
                             || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'));
    if (!needsQuotes)
        return field;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

void ReportCSVWriter::startExport(const ReportWriterCompletion &completion)
{
    if (!m_items) {
        completion(writerError(30, L10n::core(QStringLiteral("_ReportCSVWriter_NoTable"), QStringLiteral("CoreReports"))), {});
        return;
    }
    auto option = [this](const QString &key) {
        return m_configuration ? m_configuration->value(key)
                               : ReportCSVWriterConfiguration().defaultValueForPropertyName(key);
    };
    static const QChar separators[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')};
    const QChar separator = separators[qBound(0, option(ReportCSVWriterConfiguration::SeparatorKey).toInt(), 2)];
    const bool quoteAll = option(ReportCSVWriterConfiguration::QuoteAllKey).toBool();
    const bool guard = option(ReportCSVWriterConfiguration::FormulaGuardKey).toBool();
    const QString lineEnd = option(ReportCSVWriterConfiguration::WindowsLineEndsKey).toBool()
                                ? QStringLiteral("\r\n")
                                : QStringLiteral("\n");
    QString out;
    auto writeRow = [&](const QStringList &row) {
        QStringList fields;
        for (const QString &cell : row)
            fields.append(csvField(cell, separator, quoteAll, guard));
        out += fields.join(separator) + lineEnd;
    };
    if (option(ReportCSVWriterConfiguration::HeaderRowKey).toBool() && !m_items->headerRow.isEmpty())
        writeRow(m_items->headerRow);
    for (const QStringList &row : m_items->rows)
        writeRow(row);
    QByteArray data;
    switch (option(ReportCSVWriterConfiguration::EncodingKey).toInt()) {
    case 1:
        data = QByteArray("\xEF\xBB\xBF") + out.toUtf8();
        break;
    case 2: {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        data = encoder.encode(out);
        break;
    }
    default:
        data = out.toUtf8();
    }
    completion(Error(), data);
}
