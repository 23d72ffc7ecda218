/*
 * Works out the paper size, margins and drawing area of report pages, in points. The user's stored
 * defaults give the standard format, and a valid print layout replaces it only when its margins
 * were chosen on purpose. The resulting format is then turned into a Qt page layout or into the
 * rectangle the content may fill.
 */
#include "ReportPageFormat.h"

#include "platform/L10n.h"
#include "platform/UserDefaults.h"

#include <QHash>
#include <QLocale>
#include <QPageSize>

#include <algorithm>

QMarginsF ReportPageFormat::standardMargins()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    double margin = StandardMargin;
    // One stored value serves all four sides and is held between 7 and 216 points, so a stored 300
    // gives 216.
    if (defaults.hasValue(StandardMarginDefaultsKey))
        margin = std::clamp(defaults.doubleForKey(StandardMarginDefaultsKey), 7.0, 216.0);
    return QMarginsF(margin, margin, margin, margin);
}

// Also the list that standardPageSizeId checks a stored choice against, so a size added here
// becomes valid there too.
QList<int> ReportPageFormat::standardPageSizeIds()
{
    return {int(QPageSize::A4), int(QPageSize::A3), int(QPageSize::Letter), int(QPageSize::Legal),
            int(QPageSize::Tabloid)};
}

QString ReportPageFormat::paperSizeName(int pageSizeId)
{
    static const QHash<int, const char *> keys = {
        {int(QPageSize::A4), "_ChartWriter_PageSize_A4"},
        {int(QPageSize::A3), "_ChartWriter_PageSize_A3"},
        {int(QPageSize::Letter), "_ChartWriter_PageSize_Letter"},
        {int(QPageSize::Legal), "_ChartWriter_PageSize_Legal"},
        {int(QPageSize::Tabloid), "_ChartWriter_PageSize_Tabloid"}};
    // A size that is not in the table gives a null pointer and falls through to Qt's own name for
    // it.
    if (const char *key = keys.value(pageSizeId))
        return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCharts"));
    return QPageSize::name(QPageSize::PageSizeId(pageSizeId));
}

ReportPageFormat::LengthUnit ReportPageFormat::userLengthUnit()
{
    LengthUnit unit;
    // Pages are measured in inches where paper comes in inches (US Letter); elsewhere, the
    // United Kingdom's imperial system included, in centimetres.
    if (QLocale().measurementSystem() == QLocale::ImperialUSSystem) {
        unit.pointsPerUnit = 72.0;
        unit.abbreviation = L10n::core(QStringLiteral("_LengthUnit_Inches"), QStringLiteral("CoreReports"));
        unit.fractionDigits = 2;
        // In inches, so one step is 3.6 points.
        unit.step = 0.05;
    } else {
        unit.abbreviation = L10n::core(QStringLiteral("_LengthUnit_Centimetres"), QStringLiteral("CoreReports"));
    }
    return unit;
}

int ReportPageFormat::standardPageSizeId()
{
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    if (defaults.hasValue(StandardPaperSizeDefaultsKey)) {
        const int id = int(defaults.integerForKey(StandardPaperSizeDefaultsKey));
        // A stored number that is not one of the offered sizes is ignored and A4 is used.
        if (standardPageSizeIds().contains(id))
            return id;
    }
    return int(QPageSize::A4);
}

QSizeF ReportPageFormat::standardPageSize()
{
    return QPageSize(QPageSize::PageSizeId(standardPageSizeId())).size(QPageSize::Point);
}

ReportPageFormat ReportPageFormat::pageFormatForPrintInfo(const QPageLayout &printInfo,
                                                          bool marginsChosen)
{
    ReportPageFormat format;
    format.pageSize = standardPageSize();
    format.margins = standardMargins();
    // Without chosen margins the print layout's paper size is ignored too, not just its margins.
    if (!printInfo.isValid() || !marginsChosen)
        return format;
    // The full rectangle already follows the orientation, so a landscape layout gives a width
    // greater than its height.
    format.pageSize = printInfo.fullRect(QPageLayout::Point).size();
    format.margins = printInfo.margins(QPageLayout::Point);
    return format;
}

QPageLayout ReportPageFormat::pageLayout() const
{
    // Portrait here means "do not turn": the size already has its orientation, and Landscape would
    // swap its sides again. ExactMatch keeps a custom size from being replaced by a standard one
    // close to it.
    return QPageLayout(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, margins, QPageLayout::Point);
}

QRectF ReportPageFormat::contentRect(double extraMargin) const
{
    QRectF rect = paperRect().marginsRemoved(margins);
    rect.adjust(extraMargin, extraMargin, -extraMargin, -extraMargin);
    // On paper 595 points wide, margins of 216 leave 163; an extra margin of 70 leaves 23, which
    // is under 36. The fallback then drops both kinds of margin for 18 points on each side.
    if (rect.width() < 36 || rect.height() < 72) // a page setup with absurd margins still lays out
        rect = paperRect().adjusted(18, 18, -18, -18);
    return rect;
}
