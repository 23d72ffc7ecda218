#pragma once

#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "panes/PaneButtonBar.h"

#include <QPointer>

#include <functional>

class BaseFunctionPaneController;
class PaneBarButton;
class PathPaneContainerController;
class PathPaneContainerNavigationBarTitleView;
class PathPaneDocument;
class QMenu;

// The bar above the panes of a window: back and forward (a long press lists the snapshots in
// that direction), the centred title, the button that moves the pane into a window of its own,
// and the current pane's extra items. A press on the empty bar drags the window.
class PathPaneContainerNavigationBar : public PaneButtonBar
{
    Q_OBJECT
public:
    static constexpr int MaximumHistoryMenuItems = 51;

    PathPaneContainerNavigationBar(const QRect &frame, PathPaneContainerController *container,
                                   QWidget *parent = nullptr);
    ~PathPaneContainerNavigationBar() override;

    PathPaneContainerNavigationBarTitleView *titleView() const;
    PaneBarButton *historyBackButton() const;
    PaneBarButton *historyForwardButton() const;
    PaneBarButton *deferToNewWindowButton() const;

    void setFunctionPaneDescriptionContainer(const FunctionPaneDescriptionsContainerPtr &container);
    void updateHistoryButtonStates();
    void historyBack();
    void historyForward();
    // The menu of snapshots before (false) or after (true) the current one, or null when none.
    QMenu *historyMenuForward(bool forward);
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
    QPointer<PaneBarButton> m_historyBackButton;
    QPointer<PaneBarButton> m_historyForwardButton;
    QPointer<PaneBarButton> m_deferToNewWindowButton;
    FunctionPaneDescriptionsContainerPtr m_path;
    std::function<void()> m_displayNameChanged;
    bool m_tornDown = false;
};
