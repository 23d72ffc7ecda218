/*
 * Declares the table cell for to-do objects, which adds priority and due date pictures to the
 * fields it takes from its base class and keeps its geometry in a separate struct.
 */
#pragma once

#include "SectionedListBaseCellView.h"

// A to-do row: status picture, title, type and due date, and priority and elapsed icons.
class SectionedListToDoCellView : public SectionedListBaseCellView
{
public:
    SectionedListToDoCellView();

    static QString identifier() { return QStringLiteral("SectionedListToDoCellView"); }
    // Leaves a 36 point slot for the status picture once the layout takes 6 points off the top and
    // bottom.
    static int cellHeight() { return 48; }
    static QList<SectionedListObjectAttributeInformation> defaultObjectAttributeInformations();
    struct ToDoLayout
    {
        QRect status;
        QRect name;
        QRect detail;
        QRect priority;
        QRect label;
        QRect dueDate;
    };
    // Static, so the geometry can be computed without a cell or a to-do.
    static ToDoLayout toDoLayoutForSize(const QSize &size, bool hasPriority, bool hasLabel,
                                        bool hasDueDate, const QSize &nameSize, const QSize &detailSize);
    // "Type – date", the date alone, the type alone, or empty.
    static QString detailLine(const QString &type, const QString &dueDate);

    void sectionedListViewConfigureCellViewWithObject(SectionedListView *listView,
                                                      const SectionedListRowItem &item) override;

    const SectionedListCellImageField &priorityImageView() const { return m_priorityImageView; }
    const SectionedListCellImageField &dueDateImageView() const { return m_dueDateImageView; }

protected:
    void setupSectionedListBaseCellView() override;
    void layoutSectionedListBaseCellView() override;

private:
    SectionedListCellImageField m_priorityImageView;
    SectionedListCellImageField m_dueDateImageView;
};
