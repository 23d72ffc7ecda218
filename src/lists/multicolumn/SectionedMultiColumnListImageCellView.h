#pragma once

#include "lists/multicolumn/SectionedMultiColumnListBaseCellView.h"

#include <QHash>
#include <QImage>

#include <utility>

// A small icon: the image at the column's key path, tinted when the column says it is a
// template image.
class SectionedMultiColumnListImageCellView : public SectionedMultiColumnListBaseCellView
{
public:
    static constexpr int ImageSize = 16;
    SectionedMultiColumnListImageCellView();
    QString identifier() const override { return QStringLiteral("SectionedMultiColumnListImageCellView"); }
    void configureCellViewInSectionedMultiColumnListView(SectionedMultiColumnListView *listView, const QVariant &object,
                                                         const QVariantMap &columnInformation) override;
    void paint(QPainter &painter, const QRect &cellRect, const QColor &textColor) const override;
    QImage image() const { return m_image; }
    bool isTemplate() const { return m_template; }

private:
    QImage m_image;
    bool m_template = false;
    // The tinted images painted so far, by image and colour: rows show the same few marks.
    mutable QHash<std::pair<qint64, QRgb>, QImage> m_tinted;
};
