/*
 * Declares the popover list of further actions and the entry widget it is made of. The list holds
 * the actions and one entry per action, while an entry holds its action, its labels and its tinted
 * icon. A caller builds the list, asks requiredHeightForWidth() at ListWidth and resizes the list
 * to the answer, which places the entries and their labels.
 */
#pragma once

#include "core/familysearch/FamilySearchCompareTableUserAction.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <QLabel>

// One entry of an action list: icon, title and explanation; it lights up under the mouse, and
// a click runs the action and closes every open popover.
class FamilySearchCompareTableUserActionView : public QWidget
{
    Q_OBJECT
public:
    explicit FamilySearchCompareTableUserActionView(const FamilySearchCompareTableUserActionPtr &userAction,
                                                    QWidget *parent = nullptr);
    ~FamilySearchCompareTableUserActionView() override;
    // Drops the entry's hold on its action; the labels and icon stay, but clicks no longer do
    // anything.
    void teardown();

    FamilySearchCompareTableUserActionPtr userAction() const { return m_userAction; }
    int requiredHeightForWidth(int width) const;
    bool mouseIsInside() const { return m_mouseIsInside; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *informativeLabel() const { return m_informativeLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Measures and, if setFrames is true, also places the labels; returns the full height with
    // margins.
    int layoutForWidth(int width, bool setFrames) const;
    int iconWidth() const;

    FamilySearchCompareTableUserActionPtr m_userAction;
    // The labels are child widgets owned by the entry. They stay null when the action has no such
    // text, so callers of the getters must test them.
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_informativeLabel;
    QImage m_icon;
    mutable QRect m_iconRect;
    bool m_mouseIsDown = false;
    // Whether a press that began here is currently over the entry; it means nothing unless
    // m_mouseIsDown is set.
    bool m_mouseIsDownInside = false;
    bool m_mouseIsInside = false;
};

// The list of further actions a button opens, stacked from the top.
class FamilySearchCompareTableUserActionsView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ListWidth = 350;

    explicit FamilySearchCompareTableUserActionsView(const QList<FamilySearchCompareTableUserActionPtr> &userActions,
                                                     QWidget *parent = nullptr);
    ~FamilySearchCompareTableUserActionsView() override;
    void teardown();

    int requiredHeightForWidth(int width) const;
    const QList<FamilySearchCompareTableUserActionView *> &userActionViews() const { return m_userActionViews; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QList<FamilySearchCompareTableUserActionPtr> m_userActions;
    // Child widgets of the list, in the order of m_userActions.
    QList<FamilySearchCompareTableUserActionView *> m_userActionViews;
};
