#pragma once

#include "SectionedListBaseCellView.h"

// A source row: its title and date.
class SectionedListSourceCellView : public SectionedListBaseCellView
{
public:
    SectionedListSourceCellView();

    static QString identifier() { return QStringLiteral("SectionedListSourceCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;
    void setBackgroundStyle(bool emphasized) override;

    const SectionedListCellTextField &additionalInfoTextField() const { return m_additionalInfo; }
    const SectionedListCellImageField &labelImageView() const { return m_labelImageView; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;

private:
    SectionedListCellTextField m_additionalInfo;
    SectionedListCellImageField m_labelImageView;
};
