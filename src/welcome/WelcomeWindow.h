#pragma once

#include <QList>
#include <QWidget>

class AvailableDatabasesView;
class WelcomeWindowBackgroundView;
class WelcomeWindowSidebarButton;
class WelcomeWindowSidebarView;
class WelcomeWindowTitleView;

// The welcome window itself: the sidebar (title view, action buttons, quit at the bottom) on the
// left and the database list on its background on the right. WelcomeWindowController builds,
// configures and drives it.
class WelcomeWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SidebarWidth = 250;

    explicit WelcomeWindow(QWidget *parent = nullptr);
    ~WelcomeWindow() override;
    void teardown();

    WelcomeWindowSidebarView *sidebarView() const { return m_sidebar; }
    WelcomeWindowTitleView *titleView() const { return m_titleView; }
    WelcomeWindowBackgroundView *backgroundView() const { return m_background; }
    QWidget *availableDatabasesContainerView() const { return m_container; }

    // Adds a button to the sidebar's action column (or to its bottom).
    WelcomeWindowSidebarButton *addSidebarButton(bool atBottom = false);
    void addSidebarSpacing(int points);

Q_SIGNALS:
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    WelcomeWindowSidebarView *m_sidebar = nullptr;
    WelcomeWindowTitleView *m_titleView = nullptr;
    WelcomeWindowBackgroundView *m_background = nullptr;
    QWidget *m_container = nullptr;
    class QVBoxLayout *m_buttonsLayout = nullptr;
    class QVBoxLayout *m_bottomLayout = nullptr;
    bool m_tornDown = false;
};
