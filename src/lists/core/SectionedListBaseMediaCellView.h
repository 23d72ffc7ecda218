/*
 * Declares the list row for media, which hooks into the base class by overriding configuration,
 * field setup and layout.
 */
#pragma once

#include "SectionedListBaseCellView.h"

// A medium row: its icon or picture and its title.
class SectionedListBaseMediaCellView : public SectionedListBaseCellView
{
public:
    SectionedListBaseMediaCellView();

    static QString identifier() { return QStringLiteral("SectionedListBaseMediaCellView"); }
    // The standard layout keeps 6 pixels above and below, which leaves a picture square of 36.
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
