#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QRectF>

#include <functional>
#include <memory>

class ChartCompositorObjectsContainer;
class ChartsPDFCGContextViewerConfiguration;
class QPagedPaintDevice;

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
    // Draws the chart on a printer that draws in points from the corner of its paper: cut onto
    // the configured pages as in the PDF, or unpaginated fitted onto one sheet of the printer's
    // paper (the printer's page layout is set to the pages').
    Error print(QPagedPaintDevice *printer);

    // Where the chart goes: the page layout of every page, how many across and down, and the
    // scale of the chart's units to points.
    struct Pages
    {
        QPageLayout layout;
        QRectF bounds;
        int across = 1;
        int down = 1;
        double scale = 1;
        bool paginate = false;
        // The theme's background fills the whole page (the one page of an unpaginated PDF).
        bool fillsPage = false;
    };
    // The pages of the chart, for a printer of that paper or (null) the PDF.
    Pages pages(const QPageLayout *paper) const;

private:
    bool drawPages(QPagedPaintDevice *device, const Pages &pages);

    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    const ChartsPDFCGContextViewerConfiguration *m_configuration;
    Progress m_progress;
    bool m_cancelled = false;
};
