#pragma once

#include "SectionedListBaseCellView.h"

// A medium row: its icon or picture and its title.
class SectionedListBaseMediaCellView : public SectionedListBaseCellView
{
public:
    SectionedListBaseMediaCellView();

    static QString identifier() { return QStringLiteral("SectionedListBaseMediaCellView"); }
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
