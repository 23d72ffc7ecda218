/*
 * Declares the story cell and its layout function. storyLayoutForSize() takes sizes rather than
 * fields, so its rectangles can be computed without a cell, and the layout override copies them
 * into the fields.
 */
#pragma once

#include "SectionedListBaseCellView.h"

// A story row: its picture, title and time span.
class SectionedListStoryCellView : public SectionedListBaseCellView
{
public:
    SectionedListStoryCellView();

    static QString identifier() { return QStringLiteral("SectionedListStoryCellView"); }
    static int cellHeight() { return 40; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();
    // The label rectangle stays null without a label, and the detail rectangle stays null when the
    // detail size is empty.
    struct StoryLayout
    {
        QRect image;
        QRect name;
        QRect detail;
        QRect label;
    };
    // personGroupLines places the two lines as a group row does.
    static StoryLayout storyLayoutForSize(const QSize &size, bool hasLabel, const QSize &nameSize,
                                          const QSize &detailSize, bool personGroupLines);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;
};
