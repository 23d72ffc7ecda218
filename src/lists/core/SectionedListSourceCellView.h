/*
 * Declares the source cell, which is set up once in its constructor and then refilled and laid out
 * by the configure call.
 */
#pragma once

#include "SectionedListBaseCellView.h"

// A source row: its title and date.
class SectionedListSourceCellView : public SectionedListBaseCellView
{
public:
    SectionedListSourceCellView();

    static QString identifier() { return QStringLiteral("SectionedListSourceCellView"); }
    // Static, so a row's height can be asked for before a cell exists.
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
