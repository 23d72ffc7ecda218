#pragma once

#include "ReportLayout.h"

class QPainter;

// Draws one laid-out page in page points: background, border, header, content and the page
// number footer. The screen, the PDF and printing all draw through this.
class ReportPageRenderer
{
public:
    static void drawPage(QPainter *painter, const ReportLayout &layout, int pageIndex,
                         const ReportNodesContainer &container);
    // The same as one page of a longer document (a book): its number is the page index plus
    // the offset, counted against the total (0: a total not known, which is left out).
    // kept: the layout's pages kept by the painting thread, drawn as kept (see ReportKeptPages).
    static void drawPage(QPainter *painter, const ReportLayout &layout, int pageIndex,
                         const ReportNodesContainer &container, int pageNumberOffset,
                         int totalPageCount, const ReportKeptPages *kept = nullptr);
    // "Page 3 of 12" in the report language (empty: the default one); "Page 3" for a page
    // count of 0, one not known.
    static QString pageNumberText(int pageIndex, int pageCount,
                                  const QString &localizationIdentifier = QString());
};
