#pragma once

#include "SectionedListBaseCellView.h"

// A place row: the first part of its name, the rest below, and at the right the number of its
// place details, the coordinate, media and label icons.
class SectionedListPlaceCellView : public SectionedListBaseCellView
{
public:
    SectionedListPlaceCellView();

    static QString identifier() { return QStringLiteral("SectionedListPlaceCellView"); }
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();

    struct LayoutInput
    {
        QSize badgeSize; // empty: no badge (no place details)
        bool hasCoordinate = false;
        bool hasMedia = false;
        bool hasLabel = false;
        QSize nameSize;
        QSize detailSize;
    };
    struct Layout
    {
        QRect badge;
        QRect coordinate;
        QRect media;
        QRect label;
        QRect name;
        QRect detail;
    };
    static Layout layoutForSize(const QSize &size, const LayoutInput &input);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

    int placeDetailCount() const { return m_placeDetailCount; }
    const QRect &placeDetailCountBadgeFrame() const { return m_badgeFrame; }
    const SectionedListCellImageField &hasCoordinateImageView() const { return m_coordinate; }
    const SectionedListCellImageField &hasMediaImageView() const { return m_media; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
    void paintExtras(QPainter &painter) const override;

private:
    SectionedListCellImageField m_coordinate;
    SectionedListCellImageField m_media;
    int m_placeDetailCount = 0;
    QRect m_badgeFrame;
};
