#pragma once

#include "core/familysearch/FamilySearchCompareTableUserAction.h"
#include "panes/BaseFloatingWidget.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

// A value's or row's action in the compare table: its icon, drawn for the appearance. A click
// (pressed and released inside) runs the action and, when it has further actions, opens their
// list attached to the button. The owner hides the button while the mouse is away from its
// cell; a button whose list is open stays visible until the list closes.
class FamilySearchCompareTableUserActionButton : public QWidget, public BaseFloatingWidgetAnchorView
{
    Q_OBJECT
public:
    explicit FamilySearchCompareTableUserActionButton(const FamilySearchCompareTableUserActionPtr &userAction,
                                                      QWidget *parent = nullptr);
    ~FamilySearchCompareTableUserActionButton() override;
    void teardown();

    FamilySearchCompareTableUserActionPtr userAction() const { return m_userAction; }
    void setUserAction(const FamilySearchCompareTableUserActionPtr &userAction);
    static QSize requiredSize() { return QSize(32, 32); }

    bool hiddenIfNoFloatingWidgetsAttached() const { return m_hiddenIfNoFloatingWidgetsAttached; }
    void setHiddenIfNoFloatingWidgetsAttached(bool hidden);
    bool hasAttachedFloatingWidgets() const { return !m_attachedFloatingWidgets.isEmpty(); }

    void floatingWidgetDidShowAttached(BaseFloatingWidget *widget) override;
    void floatingWidgetDidCloseAttached(BaseFloatingWidget *widget) override;

    QSize sizeHint() const override { return requiredSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateVisibility();

    FamilySearchCompareTableUserActionPtr m_userAction;
    bool m_hiddenIfNoFloatingWidgetsAttached = false;
    QSet<BaseFloatingWidget *> m_attachedFloatingWidgets;
    bool m_mouseIsDown = false;
    bool m_mouseIsDownInside = false;
};
