#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

// The page a report is laid out for, in points: the paper size and the printable margins.
struct ReportPageFormat
{
    QSizeF pageSize = QSizeF(595.276, 841.89); // A4
    QMarginsF margins = QMarginsF(56.69, 56.69, 56.69, 56.69);

    // From the document's page setup (paper, orientation, margins).
    static ReportPageFormat pageFormatForPrintInfo(const QPageLayout &printInfo);
    QPageLayout pageLayout() const;
    QRectF paperRect() const { return QRectF(QPointF(0, 0), pageSize); }
    QRectF contentRect(double extraMargin = 0) const;
    bool operator==(const ReportPageFormat &other) const = default;
};
