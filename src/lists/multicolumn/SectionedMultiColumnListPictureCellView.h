#pragma once

#include "corewidgets/RoundImageView.h"
#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

// A person's picture in a rounded frame. Pictures come from the shared thumbnail cache: one
// already decoded is shown at once; any other is decoded off the main thread while the cell
// shows a placeholder, and the list paints again when it arrives. Objects that are not persons
// show the image at the column's key path.
class SectionedMultiColumnListPictureCellView : public SectionedMultiColumnListBaseCellView
{
public:
    static constexpr int PictureSide = 32;
    // The size decoded: the single-column lists ask the cache for the same, so both share it.
    static constexpr int ThumbnailSide = 64;

    SectionedMultiColumnListPictureCellView();
    QString identifier() const override { return QStringLiteral("SectionedMultiColumnListPictureCellView"); }
    void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView, const QVariant &object,
                                                         const QVariantMap &columnInformation) override;
    void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const override;

    QImage image() const { return m_image; }
    // A picture is still being decoded: the placeholder is shown.
    bool isWaitingForPicture() const { return m_waiting; }
    QRect pictureRectInCell(const QSize &cellSize) const;

private:
    QImage m_image;
    bool m_waiting = false;
    RoundImageView::Style m_style;
};
