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
