#pragma once

#include "FamilySearchCompareTableUserAction.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What the compare table shows: a header naming both sides and an ordered list of rows, each a
// heading or a pair of values. A handler makes one description and keeps it for its whole life,
// changing the rows and values inside it; the table matches its views to rows and values by
// their identifiers, which stay the same for the same row or value across refreshes.

class FamilySearchCompareTableBaseRowDescription
{
public:
    virtual ~FamilySearchCompareTableBaseRowDescription() = default;
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }

protected:
    explicit FamilySearchCompareTableBaseRowDescription(const QString &identifier)
        : m_identifier(identifier)
    {
    }

private:
    QString m_identifier;
};

// A heading: one title over both columns, or a title for each column when title is empty.
class FamilySearchCompareTableGroupRowDescription : public FamilySearchCompareTableBaseRowDescription
{
public:
    explicit FamilySearchCompareTableGroupRowDescription(const QString &identifier)
        : FamilySearchCompareTableBaseRowDescription(identifier)
    {
    }
    // 0 is the top level (a heading with a centre bar beneath it), 1 to 3 are deeper.
    int groupLevel() const { return m_groupLevel; }
    void setGroupLevel(int level) { m_groupLevel = level; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString leftTitle() const { return m_leftTitle; }
    void setLeftTitle(const QString &title) { m_leftTitle = title; }
    QString rightTitle() const { return m_rightTitle; }
    void setRightTitle(const QString &title) { m_rightTitle = title; }

private:
    int m_groupLevel = 0;
    QString m_title;
    QString m_leftTitle;
    QString m_rightTitle;
};

// One value on one side.
class FamilySearchCompareTableBaseCellDescription
{
public:
    // 0 shown plainly, 1 dimmed (nothing there, or not to be taken), 2 plain as well (the value
    // that is only on this side), 3 highlighted (the two sides differ).
    enum DisplayMode { NormalDisplayMode = 0, DimmedDisplayMode = 1, OnlyHereDisplayMode = 2, HighlightedDisplayMode = 3 };

    explicit FamilySearchCompareTableBaseCellDescription(const QString &identifier)
        : m_identifier(identifier)
    {
    }
    QString identifier() const { return m_identifier; }
    // Counts the changes to what the cell shows (not to the actions' own state).
    quint64 revision() const { return m_revision; }
    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) { m_displayMode = mode; ++m_revision; }
    QString mainTextDescription() const { return m_mainTextDescription; }
    void setMainTextDescription(const QString &text) { m_mainTextDescription = text; ++m_revision; }
    QString mainTextDescriptionAddendum() const { return m_mainTextDescriptionAddendum; }
    void setMainTextDescriptionAddendum(const QString &text) { m_mainTextDescriptionAddendum = text; ++m_revision; }
    QString textSubDescription1() const { return m_textSubDescription1; }
    void setTextSubDescription1(const QString &text) { m_textSubDescription1 = text; ++m_revision; }
    QString textSubDescription2() const { return m_textSubDescription2; }
    void setTextSubDescription2(const QString &text) { m_textSubDescription2 = text; ++m_revision; }
    QImage platformIconForMainTextDescription() const { return m_platformIcon; }
    void setPlatformIconForMainTextDescription(const QImage &icon) { m_platformIcon = icon; ++m_revision; }
    const QList<FamilySearchCompareTableUserActionPtr> &userActions() const { return m_userActions; }
    void setUserActions(const QList<FamilySearchCompareTableUserActionPtr> &actions) { m_userActions = actions; ++m_revision; }
    const std::function<void()> &didClickOnCell() const { return m_didClickOnCell; }
    void setDidClickOnCell(std::function<void()> callback) { m_didClickOnCell = std::move(callback); }

private:
    QString m_identifier;
    int m_displayMode = NormalDisplayMode;
    QString m_mainTextDescription;
    QString m_mainTextDescriptionAddendum;
    QString m_textSubDescription1;
    QString m_textSubDescription2;
    QImage m_platformIcon;
    QList<FamilySearchCompareTableUserActionPtr> m_userActions;
    std::function<void()> m_didClickOnCell;
    quint64 m_revision = 1;
};

using FamilySearchCompareTableBaseCellDescriptionPtr = std::shared_ptr<FamilySearchCompareTableBaseCellDescription>;

// Two values side by side, with an optional action between them.
class FamilySearchCompareTableSideBySideRowDescription : public FamilySearchCompareTableBaseRowDescription
{
public:
    explicit FamilySearchCompareTableSideBySideRowDescription(const QString &identifier)
        : FamilySearchCompareTableBaseRowDescription(identifier)
    {
    }
    FamilySearchCompareTableBaseCellDescriptionPtr leftCellDescription() const { return m_leftCellDescription; }
    void setLeftCellDescription(const FamilySearchCompareTableBaseCellDescriptionPtr &cell) { m_leftCellDescription = cell; }
    FamilySearchCompareTableBaseCellDescriptionPtr rightCellDescription() const { return m_rightCellDescription; }
    void setRightCellDescription(const FamilySearchCompareTableBaseCellDescriptionPtr &cell) { m_rightCellDescription = cell; }
    FamilySearchCompareTableUserActionPtr centerUserAction() const { return m_centerUserAction; }
    void setCenterUserAction(const FamilySearchCompareTableUserActionPtr &action) { m_centerUserAction = action; }

private:
    FamilySearchCompareTableBaseCellDescriptionPtr m_leftCellDescription;
    FamilySearchCompareTableBaseCellDescriptionPtr m_rightCellDescription;
    FamilySearchCompareTableUserActionPtr m_centerUserAction;
};

using FamilySearchCompareTableBaseRowDescriptionPtr = std::shared_ptr<FamilySearchCompareTableBaseRowDescription>;

class FamilySearchCompareTableDescription
{
public:
    FamilySearchCompareTableDescription() = default;

    const QList<FamilySearchCompareTableBaseRowDescriptionPtr> &rows() const { return m_rows; }
    void setRows(const QList<FamilySearchCompareTableBaseRowDescriptionPtr> &rows) { m_rows = rows; }

    QString leftSideHeaderTitle() const { return m_leftSideHeaderTitle; }
    void setLeftSideHeaderTitle(const QString &title) { m_leftSideHeaderTitle = title; }
    QString leftSideHeaderSubTitle() const { return m_leftSideHeaderSubTitle; }
    void setLeftSideHeaderSubTitle(const QString &title) { m_leftSideHeaderSubTitle = title; }
    QString rightSideHeaderTitle() const { return m_rightSideHeaderTitle; }
    void setRightSideHeaderTitle(const QString &title) { m_rightSideHeaderTitle = title; }
    QString rightSideHeaderSubTitle() const { return m_rightSideHeaderSubTitle; }
    void setRightSideHeaderSubTitle(const QString &title) { m_rightSideHeaderSubTitle = title; }
    QImage leftSideHeaderPlatformIcon() const { return m_leftSideHeaderPlatformIcon; }
    void setLeftSideHeaderPlatformIcon(const QImage &icon) { m_leftSideHeaderPlatformIcon = icon; }
    QImage rightSideHeaderPlatformIcon() const { return m_rightSideHeaderPlatformIcon; }
    void setRightSideHeaderPlatformIcon(const QImage &icon) { m_rightSideHeaderPlatformIcon = icon; }
    bool leftSideBackgroundIsGrayedOut() const { return m_leftSideBackgroundIsGrayedOut; }
    void setLeftSideBackgroundIsGrayedOut(bool grayed) { m_leftSideBackgroundIsGrayedOut = grayed; }
    bool rightSideBackgroundIsGrayedOut() const { return m_rightSideBackgroundIsGrayedOut; }
    void setRightSideBackgroundIsGrayedOut(bool grayed) { m_rightSideBackgroundIsGrayedOut = grayed; }

private:
    QList<FamilySearchCompareTableBaseRowDescriptionPtr> m_rows;
    QString m_leftSideHeaderTitle;
    QString m_leftSideHeaderSubTitle;
    QString m_rightSideHeaderTitle;
    QString m_rightSideHeaderSubTitle;
    QImage m_leftSideHeaderPlatformIcon;
    QImage m_rightSideHeaderPlatformIcon;
    bool m_leftSideBackgroundIsGrayedOut = false;
    bool m_rightSideBackgroundIsGrayedOut = false;
};

using FamilySearchCompareTableDescriptionPtr = std::shared_ptr<FamilySearchCompareTableDescription>;
