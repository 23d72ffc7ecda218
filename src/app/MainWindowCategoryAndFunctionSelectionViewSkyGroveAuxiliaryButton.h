#pragma once

#include "app/MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator.h"
#include "platform/widgets/PopoverWindow.h"
#include "welcome/CloudKitControlWidget.h"

#include <QPointer>

#include <functional>

class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView;
class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator;
class PopoverWindow;
class CloudKitControlWidget;

// The cloud button: opens the cloud-sharing widget of the database and shows the database's
// synchronisation state: a badge with arrows in states 7 (receiving), 8 (sending) and 9 (both),
// a pulsing dot and the empty icon in state 10, nothing in any other. Cloud synchronisation is
// not available here: the widget says so, and the state stays 0 (nothing syncing).
class MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton
    : public MainWindowCategoryAndFunctionSelectionViewBaseAuxiliaryButton
{
    Q_OBJECT
public:
    static constexpr int ReceivingState = 7;
    static constexpr int SendingState = 8;
    static constexpr int SendingAndReceivingState = 9;
    static constexpr int WaitingState = 10;

    explicit MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton(
        MainWindowCategoryAndFunctionSelectionView *sidebar);
    ~MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButton() override;

    QImage iconMask() const override;
    int state() const { return m_state; }
    // The database handler reports a state change.
    void cloudKitCoordinatorDatabaseHandlerDidChangeState(int state);

    MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView *badgeView() const
    {
        return m_badge;
    }
    MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator *progressIndicator() const
    {
        return m_indicator;
    }
    CloudKitControlWidget *controlWidget() const { return m_widget; }
    int controlWidgetOpenCount() const { return m_openCount; }
    // What a press does: closes an open widget, does nothing right after one closed, else opens.
    void press();
    void teardown() override;

protected:
    void mouseDownWithEvent(QMouseEvent *event) override;
    void iconLayerHasBeenUpdated() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonBadgeView> m_badge;
    QPointer<MainWindowCategoryAndFunctionSelectionViewSkyGroveAuxiliaryButtonProgressIndicator> m_indicator;
    QPointer<CloudKitControlWidget> m_widget;
    int m_state = 0;
    int m_openCount = 0;
    bool m_tornDown = false;
};
