#pragma once

#include "core/familysearch/FamilySearchCompareTableDescription.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QFontMetrics>
#include <QWidget>

#include <optional>

class FamilySearchCompareTableBaseRowView;
class FamilySearchCompareTableCellView;
#include "familysearch/FamilySearchCompareTableHeaderView.h"

#include <QScrollArea>


// The bar down the middle of a top-level group.
class FamilySearchCompareTableViewCenterBarView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int tag() const { return -10; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The stripes behind a side that is greyed out.
class FamilySearchCompareTableViewGrayedOutBackgroundView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int tag() const { return -256; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Two records side by side as a list of headings and two-column rows under a floating header,
// with a bar down the middle of each top-level group. It shows a description a handler keeps
// up to date and matches its views to the rows and values by identifier on every rebuild: a
// view whose identifier stays is kept (with its hover state and open popovers), new ones are
// made and those that went are torn down. Frames are set only when they change. The table is
// the widget of a QScrollArea; its header is an overlay of that area's viewport.
class FamilySearchCompareTableView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CenterSpacingWidth = 54;

    explicit FamilySearchCompareTableView(QWidget *parent = nullptr);
    ~FamilySearchCompareTableView() override;
    void teardown();

    FamilySearchCompareTableDescriptionPtr compareTableDescription() const { return m_compareTableDescription; }
    // A different description is kept and shown; the same one again does nothing.
    void setCompareTableDescription(const FamilySearchCompareTableDescriptionPtr &description);
    void rebuild();
    int requiredHeightForWidth(int width);
    void layoutRowsAndSetFrameHeight();
    static int centerSpacingWidth() { return CenterSpacingWidth; }

    FamilySearchCompareTableCellView *findOrCreateCellViewForDescription(const FamilySearchCompareTableBaseCellDescriptionPtr &cell);
    FamilySearchCompareTableCellView *findCellViewForIdentifier(const QString &identifier) const;
    FamilySearchCompareTableBaseRowView *findRowViewForIdentifier(const QString &identifier) const;

    FamilySearchCompareTableHeaderView *headerView() const { return m_headerView; }
    const QList<FamilySearchCompareTableViewCenterBarView *> &centerBarViews() const { return m_centerBarViews; }
    FamilySearchCompareTableViewGrayedOutBackgroundView *grayedOutBackground() const { return m_grayedOutBackground; }
    int rowViewCount() const { return int(m_rowIdentifierToRowViewMap.size()); }
    int cellViewCount() const { return int(m_cellIdentifierToCellViewMap.size()); }
    QScrollArea *enclosingScrollArea() const { return m_scrollArea; }
    // How many row, cell and bar views were ever made (to see that a refresh makes none).
    quint64 createdViewCount() const { return m_createdViewCount; }
    // Rebuilds that laid out every row (the others placed only the rows that changed).
    quint64 fullLayoutCount() const { return m_fullLayoutCount; }
    // The metrics of a cell's fonts (0 main, 1 addendum, 2 sub-descriptions), made once per table.
    QFontMetrics cellFontMetrics(int role);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FamilySearchCompareTableBaseRowView *findOrCreateRowViewForDescription(const FamilySearchCompareTableBaseRowDescriptionPtr &row);
    void removeRowView(FamilySearchCompareTableBaseRowView *rowView);
    int layoutAndReallySetFrames(bool reallySetFrames, int width);
    void attachToScrollArea();
    void detachFromScrollArea();
    void scrollAreaDidScroll();
    void sortSubviewsByTag();

    FamilySearchCompareTableDescriptionPtr m_compareTableDescription;
    QPointer<FamilySearchCompareTableHeaderView> m_headerView;
    QHash<QString, FamilySearchCompareTableBaseRowView *> m_rowIdentifierToRowViewMap;
    QHash<QString, FamilySearchCompareTableCellView *> m_cellIdentifierToCellViewMap;
    // Rows and cells a rebuild uses carry its mark; those with an older one went.
    quint64 m_rebuildMark = 0;
    bool m_isRebuilding = false;
    // What the last full layout placed: the rows in order, for which width and header height.
    QList<FamilySearchCompareTableBaseRowView *> m_laidOutRows;
    int m_laidOutWidth = -1;
    int m_laidOutHeaderHeight = -1;
    int m_laidOutGreySides = 0;
    quint64 m_fullLayoutCount = 0;
    std::optional<QFontMetrics> m_cellFontMetrics[3];
    QList<FamilySearchCompareTableViewCenterBarView *> m_centerBarViews;
    QPointer<FamilySearchCompareTableViewGrayedOutBackgroundView> m_grayedOutBackground;
    QPointer<QScrollArea> m_scrollArea;
    bool m_isCurrentlyLayouting = false;
    bool m_needsRestacking = false;
    bool m_tornDown = false;
    quint64 m_createdViewCount = 0;
};
