#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

class ChartCompositorObjectsContainer;
class ChartsPDFCGContextViewerConfiguration;

// Writes a chart as one PDF document: unpaginated on one page of the chart's size, or cut into
// the configured pages. generate() completes exactly once: with an error, or the document.
class ChartsPDFCGContextViewer
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Chart PDF Writer");
    enum ErrorCode { NoContainerErrorCode = 1, CancelledErrorCode = 2, WriteErrorCode = 3 };

    using Completion = std::function<void(const Error &error, const QList<QByteArray> &documents)>;
    using Progress = std::function<void(double fraction)>;

    ChartsPDFCGContextViewer(std::shared_ptr<ChartCompositorObjectsContainer> container,
                             const ChartsPDFCGContextViewerConfiguration *configuration);

    void setProgressCallback(Progress progress) { m_progress = std::move(progress); }
    void cancel() { m_cancelled = true; }
    void generate(const Completion &completion);

private:
    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    const ChartsPDFCGContextViewerConfiguration *m_configuration;
    Progress m_progress;
    bool m_cancelled = false;
};
