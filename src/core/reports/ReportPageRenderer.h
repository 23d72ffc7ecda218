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
    // the offset, counted against the total.
    static void drawPage(QPainter *painter, const ReportLayout &layout, int pageIndex,
                         const ReportNodesContainer &container, int pageNumberOffset,
                         int totalPageCount);
    // "Page 3 of 12" in the report language (empty: the default one).
    static QString pageNumberText(int pageIndex, int pageCount,
                                  const QString &localizationIdentifier = QString());
};
