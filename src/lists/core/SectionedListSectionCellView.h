/*
 * Describes a section's header cell, with its geometry kept apart from its drawing state. The
 * static layoutForSize() works from plain sizes and flags and needs no cell, so the placing of
 * image and name can be worked out on its own. The two protected overrides and the configure
 * override act on one cell, whose state the getters hand out read-only.
 */
#pragma once

#include "SectionedListBaseCellView.h"

// The cell of a section header row: the section's image and name, the name cut in the middle.
class SectionedListSectionCellView : public SectionedListBaseCellView
{
public:
    SectionedListSectionCellView();

    static QString identifier() { return QStringLiteral("SectionedListSectionCellView"); }
    static int cellHeight() { return 26; }

    // A rectangle that is not set stays a null QRect, which covers nothing.
    struct Layout
    {
        QRect image;
        QRect name;
    };
    // alignment: 0 leading, 1 centred, 2 trailing.
    static Layout layoutForSize(const QSize &size, bool hasImage, bool hasName,
                                const QSize &nameSize, int alignment, int topBottomSpacing = 4,
                                int leftRightSpacing = 6, int iconSpacing = 4);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

    int cellAlignment() const { return m_cellAlignment; }
    bool hasImage() const { return m_hasImage; }
    bool hasName() const { return m_hasName; }
    const SectionedListCellTextField &sectionNameTextField() const { return m_textField; }
    const SectionedListCellImageField &sectionImageView() const { return m_imageView; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;

private:
    int m_cellAlignment = 0;
    bool m_hasImage = false;
    bool m_hasName = false;
};
