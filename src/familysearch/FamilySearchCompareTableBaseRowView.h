#pragma once

#include "core/familysearch/FamilySearchCompareTableDescription.h"

#include <QPointer>
#include <QWidget>

#include "familysearch/FamilySearchCompareTableCellView.h"
#include "familysearch/FamilySearchCompareTableUserActionButton.h"

class FamilySearchCompareTableView;

// A row of the compare table. It keeps the row description it was made with; the table
// updates it after every rebuild, asks its height and places it.
class FamilySearchCompareTableBaseRowView : public QWidget
{
    Q_OBJECT
public:
    FamilySearchCompareTableBaseRowView(const FamilySearchCompareTableBaseRowDescriptionPtr &rowDescription,
                                        FamilySearchCompareTableView *compareTableView, QWidget *parent = nullptr);
    ~FamilySearchCompareTableBaseRowView() override;
    virtual void teardown();

    FamilySearchCompareTableBaseRowDescriptionPtr rowDescription() const { return m_rowDescription; }
    FamilySearchCompareTableView *compareTableView() const { return m_compareTableView; }
    // Brings the row up to date with its description; answers whether anything it shows changed.
    virtual bool update() { return false; }
    virtual void layoutViews() {}
    virtual int requiredHeightForWidth(int width) { Q_UNUSED(width) return 60; }
    virtual int spacingAboveRow(FamilySearchCompareTableBaseRowView *previousRowView) const
    {
        Q_UNUSED(previousRowView)
        return 0;
    }
    // The stacking order in the table: smaller lies further back.
    virtual int tag() const { return -1; }
    virtual bool isGroupRow() const { return false; }

    bool nextRowIsGroupRow() const { return m_nextRowIsGroupRow; }
    // The table's mark of the last rebuild that used this row.
    quint64 rebuildMark() const { return m_rebuildMark; }
    void setRebuildMark(quint64 mark) { m_rebuildMark = mark; }
    void setNextRowIsGroupRow(bool next);

protected:
    void resizeEvent(QResizeEvent *event) override;

    FamilySearchCompareTableBaseRowDescriptionPtr m_rowDescription;
    QPointer<FamilySearchCompareTableView> m_compareTableView;
    bool m_nextRowIsGroupRow = false;
    quint64 m_rebuildMark = 0;
};

// A heading over both columns, or one per column.
class FamilySearchCompareTableGroupRowView : public FamilySearchCompareTableBaseRowView
{
    Q_OBJECT
public:
    static constexpr int XInsets = 0;

    FamilySearchCompareTableGroupRowView(const std::shared_ptr<FamilySearchCompareTableGroupRowDescription> &rowDescription,
                                         FamilySearchCompareTableView *compareTableView, QWidget *parent = nullptr);

    bool update() override;
    void layoutViews() override;
    int requiredHeightForWidth(int width) override;
    int spacingAboveRow(FamilySearchCompareTableBaseRowView *previousRowView) const override;
    int tag() const override;
    bool isGroupRow() const override { return true; }

    int groupLevel() const;
    int yTopBottomSpacing() const;
    // The texts shown (the second only with column titles), their frames and the look.
    QString titleText() const { return m_title; }
    QString titleText2() const { return m_title2; }
    bool showsTwoTitles() const { return m_twoTitles; }
    QRect titleFrame() const { return m_titleFrame; }
    QRect titleFrame2() const { return m_titleFrame2; }
    QFont titleFont() const;
    QColor titleColor() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_title2;
    bool m_twoTitles = false;
    int m_level = 0;
    QRect m_titleFrame;
    QRect m_titleFrame2;
    int m_cachedWidth = -1;
    int m_cachedHeight = 0;
};

// Two values side by side, with an optional button between them.
class FamilySearchCompareTableSideBySideRowView : public FamilySearchCompareTableBaseRowView
{
    Q_OBJECT
public:
    static constexpr int YInsetForCenterUserActionButton = 6;
    static constexpr int OuterLeftRightSpacingForCells = 20;
    static constexpr int InnerLeftRightSpacingForCells = 10;

    FamilySearchCompareTableSideBySideRowView(
        const std::shared_ptr<FamilySearchCompareTableSideBySideRowDescription> &rowDescription,
        FamilySearchCompareTableView *compareTableView, QWidget *parent = nullptr);
    void teardown() override;

    bool update() override;
    void layoutViews() override;
    int requiredHeightForWidth(int width) override;

    FamilySearchCompareTableCellView *leftCellView() const { return m_leftCellView; }
    FamilySearchCompareTableCellView *rightCellView() const { return m_rightCellView; }
    FamilySearchCompareTableUserActionButton *centerUserActionButton() const { return m_centerUserActionButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool takeCell(QPointer<FamilySearchCompareTableCellView> &slot, const FamilySearchCompareTableBaseCellDescriptionPtr &cell,
                  bool right);

    QPointer<FamilySearchCompareTableCellView> m_leftCellView;
    QPointer<FamilySearchCompareTableCellView> m_rightCellView;
    QPointer<FamilySearchCompareTableUserActionButton> m_centerUserActionButton;
};
