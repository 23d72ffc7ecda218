#pragma once

#include "SectionedListBaseCellView.h"

// An event row: "Type - date, place" with the person or family it belongs to below.
class SectionedListEventCellView : public SectionedListBaseCellView
{
public:
    SectionedListEventCellView();

    static QString identifier() { return QStringLiteral("SectionedListEventCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();
    // The name line from the type, the date text and the place text (each may be empty).
    static QString nameLine(const QString &type, const QString &date, const QString &place);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
