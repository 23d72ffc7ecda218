#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The page a report is laid out for, in points: the paper size and the printable margins.
struct ReportPageFormat
{
    // The margin of report pages whose page setup the user has not chosen: 1.5 cm.
    static constexpr double StandardMargin = 42.52;
    // The user default that keeps that margin in points (the PDF preferences set it).
    static inline const QString StandardMarginDefaultsKey = QStringLiteral("ReportPageMargin");

    QSizeF pageSize = QSizeF(595.276, 841.89); // A4
    QMarginsF margins = QMarginsF(StandardMargin, StandardMargin, StandardMargin, StandardMargin);

    // The margins of pages whose page setup names none of the user's own: the user default,
    // else the standard margin (never less than a quarter centimetre). Main thread.
    static QMarginsF standardMargins();
    // From the document's page setup (paper, orientation, margins). Without marginsChosen the
    // page setup's margins are the printer's own (a PDF printer's 10 points) and the standard
    // margins are used instead.
    static ReportPageFormat pageFormatForPrintInfo(const QPageLayout &printInfo,
                                                   bool marginsChosen = true);
    QPageLayout pageLayout() const;
    QRectF paperRect() const { return QRectF(QPointF(0, 0), pageSize); }
    QRectF contentRect(double extraMargin = 0) const;
    bool operator==(const ReportPageFormat &other) const = default;
};
