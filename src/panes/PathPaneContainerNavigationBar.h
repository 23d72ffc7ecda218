#pragma once

#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarDelegate.h"
#include "controls/ButtonBarLongPressButton.h"

#include <QPointer>

#include <functional>

class BaseFunctionPaneController;
class ButtonBarButton;
class PathPaneContainerController;
class PathPaneContainerNavigationBarTitleView;
class PathPaneDocument;
class QMenu;

// The bar above the panes of a window: back and forward (a long press lists the snapshots in
// that direction), the centred title, the button that moves the pane into a window of its own,
// and the current pane's extra items. A press on the empty bar drags the window.
class PathPaneContainerNavigationBar : public ButtonBar, public ButtonBarLongPressButtonMenuDelegate
{
    Q_OBJECT
public:
    static constexpr int MaximumHistoryMenuItems = 51;

    PathPaneContainerNavigationBar(const QRect &frame, PathPaneContainerController *container,
                                   QWidget *parent = nullptr);
    ~PathPaneContainerNavigationBar() override;

    PathPaneContainerNavigationBarTitleView *titleView() const;
    ButtonBarLongPressButton *historyBackButton() const;
    ButtonBarLongPressButton *historyForwardButton() const;
    ButtonBarButton *deferToNewWindowButton() const;

    void setFunctionPaneDescriptionContainer(const FunctionPaneDescriptionsContainerPtr &container);
    void updateHistoryButtonStates();
    void historyBack();
    void historyForward();
    // The menu of snapshots before (false) or after (true) the current one, or null when none.
    QMenu *historyMenuForward(bool forward);
    QMenu *longPressButtonRequestsPopUpMenu(ButtonBarLongPressButton *button) override;
    void rebuildWithCurrentPane(BaseFunctionPaneController *pane);
    void updateAdditionalNavigationBarButtonsFromPane(BaseFunctionPaneController *pane)
    {
        rebuildWithCurrentPane(pane);
    }
    void deferToNewWindow();
    void updateNavigationBarBackgroundAnimated(bool animated);

    void setDocument(PathPaneDocument *document);
    PathPaneDocument *document() const;
    // Called whenever the title changes (deferred windows follow the pane's name).
    void setDisplayNameChangeCallback(std::function<void()> callback)
    {
        m_displayNameChanged = std::move(callback);
    }
    void notifyDisplayNameChange()
    {
        if (m_displayNameChanged)
            m_displayNameChanged();
    }

    void teardown() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<PathPaneContainerController> m_container;
    QPointer<PathPaneContainerNavigationBarTitleView> m_titleView;
    QPointer<ButtonBarLongPressButton> m_historyBackButton;
    QPointer<ButtonBarLongPressButton> m_historyForwardButton;
    QPointer<ButtonBarButton> m_deferToNewWindowButton;
    FunctionPaneDescriptionsContainerPtr m_path;
    std::function<void()> m_displayNameChanged;
    bool m_tornDown = false;
};
