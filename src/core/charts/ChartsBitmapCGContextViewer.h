#pragma once

#include "platform/Error.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

class ChartCompositorObjectsContainer;
class ChartsBitmapCGContextViewerConfiguration;

// Writes a chart as pictures (PNG, JPEG, TIFF or SVG): one, or one per page when paginated.
// generate() completes exactly once: with an error, or with the encoded pictures.
class ChartsBitmapCGContextViewer
{
public:
    static inline const QString ErrorDomain = QStringLiteral("Chart Image Writer");
    enum ErrorCode { NoContainerErrorCode = 1, TooLargeErrorCode = 2, FormatErrorCode = 3,
                     CancelledErrorCode = 4 };
    // Pictures larger than this many pixels are refused rather than allocated.
    static constexpr qint64 MaximumPixels = 400LL * 1000 * 1000;

    using Completion = std::function<void(const Error &error, const QList<QByteArray> &images)>;
    using Progress = std::function<void(double fraction)>;

    ChartsBitmapCGContextViewer(std::shared_ptr<ChartCompositorObjectsContainer> container,
                                const ChartsBitmapCGContextViewerConfiguration *configuration);

    void setProgressCallback(Progress progress) { m_progress = std::move(progress); }
    // Asks a running generate() to stop after the current page.
    void cancel() { m_cancelled = true; }
    void generate(const Completion &completion);

private:
    std::shared_ptr<ChartCompositorObjectsContainer> m_container;
    const ChartsBitmapCGContextViewerConfiguration *m_configuration;
    Progress m_progress;
    bool m_cancelled = false;
};
