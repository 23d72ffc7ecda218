#pragma once

#include "SectionedListBaseCellView.h"

// A group row: its picture, name and number of members.
class SectionedListPersonGroupCellView : public SectionedListBaseCellView
{
public:
    SectionedListPersonGroupCellView();

    static QString identifier() { return QStringLiteral("SectionedListPersonGroupCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();
    // "1 person" or "n persons".
    static QString memberCountText(int count);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
