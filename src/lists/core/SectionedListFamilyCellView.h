#pragma once

#include "SectionedListBaseCellView.h"

// A family row: the two partners side by side, each with a gender icon, and below them, when
// known, the marriage date at the left and the children at the right.
class SectionedListFamilyCellView : public SectionedListBaseCellView
{
public:
    SectionedListFamilyCellView();

    static QString identifier() { return QStringLiteral("SectionedListFamilyCellView"); }
    static int cellHeight() { return 52; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    struct LayoutInput
    {
        bool hasLabel = false;
        QSize partner1Size;
        QSize partner2Size;
        QSize detailSize;   // empty: no marriage date
        QSize childrenSize; // empty: no children
    };
    struct Layout
    {
        QRect partner1Image;
        QRect partner1;
        QRect partner2Image;
        QRect partner2;
        QRect label;
        QRect detail;
        QRect children;
        bool twoLines = false;
    };
    static Layout layoutForSize(const QSize &size, const LayoutInput &input);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;
    void setBackgroundStyle(bool emphasized) override;

    const SectionedListCellTextField &partner1TextField() const { return m_partner1; }
    const SectionedListCellTextField &partner2TextField() const { return m_partner2; }
    const SectionedListCellTextField &childrenTextField() const { return m_children; }
    const SectionedListCellImageField &partner1ImageView() const { return m_partner1Image; }
    const SectionedListCellImageField &partner2ImageView() const { return m_partner2Image; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;

private:
    SectionedListCellTextField m_partner1;
    SectionedListCellTextField m_partner2;
    SectionedListCellTextField m_children;
    SectionedListCellImageField m_partner1Image;
    SectionedListCellImageField m_partner2Image;
};
