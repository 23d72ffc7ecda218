#pragma once

#include "SectionedListBaseCellView.h"

// A person row: thumbnail or gender icon, name and birth date, and the label, person-group and
// FamilySearch icons at the right.
class SectionedListPersonCellView : public SectionedListBaseCellView
{
public:
    SectionedListPersonCellView();

    static QString identifier() { return QStringLiteral("SectionedListPersonCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    struct LayoutInput
    {
        bool hasThumbnail = false;
        bool hasLabel = false;
        bool hasPersonGroup = false;
        bool hasFamilySearch = false;
        QSize nameSize;
        QSize detailSize; // empty: no detail
        int imageInset = 2;
    };
    struct Layout
    {
        QRect mainImage;
        QRect name;
        QRect detail;
        QRect label;
        QRect personGroup;
        QRect familySearch;
        int textX = 0;
    };
    static Layout layoutForSize(const QSize &size, const LayoutInput &input);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

    bool hasThumbnailImage() const { return m_hasThumbnailImage; }
    const SectionedListCellImageField &familySearchImageView() const { return m_familySearch; }
    const SectionedListCellImageField &personGroupImageView() const { return m_personGroup; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;

private:
    SectionedListCellImageField m_familySearch;
    SectionedListCellImageField m_personGroup;
    bool m_hasThumbnailImage = false;
};
