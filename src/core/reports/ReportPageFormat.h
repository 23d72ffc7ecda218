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

    // The user default that keeps the paper of those pages (a QPageSize identifier; A4 unset).
    static inline const QString StandardPaperSizeDefaultsKey = QStringLiteral("ReportPagePaperSize");

    QSizeF pageSize = QSizeF(595.276, 841.89); // A4
    QMarginsF margins = QMarginsF(StandardMargin, StandardMargin, StandardMargin, StandardMargin);

    // The margins of pages whose page setup names none of the user's own: the user default,
    // else the standard margin (never less than a quarter centimetre). Main thread.
    static QMarginsF standardMargins();
    // The paper of such pages: the user default when it names a paper of its table, else A4.
    // Main thread.
    static int standardPageSizeId();
    static QSizeF standardPageSize();
    // The papers the user default may name.
    static QList<int> standardPageSizeIds();
    // A paper's name as every sheet shows it ("A4", "US Letter"); Qt's name for other papers.
    static QString paperSizeName(int pageSizeId);

    // The unit page lengths are shown in: centimetres, or inches where the user's locale
    // measures in the US system. Stored lengths stay in points.
    struct LengthUnit
    {
        double pointsPerUnit = 72.0 / 2.54;
        QString abbreviation; // "cm", "in"
        int fractionDigits = 1;
        double step = 0.1;
    };
    static LengthUnit userLengthUnit();
    // From the document's page setup (paper, orientation, margins). Without marginsChosen the
    // page setup is the printer's own (a PDF printer's 10-point margins) and the standard paper
    // and margins are used instead.
    static ReportPageFormat pageFormatForPrintInfo(const QPageLayout &printInfo,
                                                   bool marginsChosen = true);
    QPageLayout pageLayout() const;
    QRectF paperRect() const { return QRectF(QPointF(0, 0), pageSize); }
    QRectF contentRect(double extraMargin = 0) const;
    bool operator==(const ReportPageFormat &other) const = default;
};
