#pragma once

#include "SectionedListBaseCellView.h"

// A row for an object of any kind: its picture or icon, description and date.
class SectionedListBaseObjectCellView : public SectionedListBaseCellView
{
public:
    SectionedListBaseObjectCellView();

    static QString identifier() { return QStringLiteral("SectionedListBaseObjectCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
