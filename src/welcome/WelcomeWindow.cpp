/*
 * Lays out a window with a fixed-width sidebar on the left and a background view that takes the
 * remaining width. The sidebar holds a title, a column of buttons below it and a second column at
 * the bottom, both empty until addSidebarButton() fills them. The background holds an empty
 * container with a layout ready for content. teardown() passes the call on to the parts once, at
 * the latest from the destructor.
 */
#include "WelcomeWindow.h"

#include "WelcomeWindowBackgroundView.h"
#include "WelcomeWindowSidebarButton.h"
#include "WelcomeWindowSidebarView.h"
#include "WelcomeWindowTitleView.h"
#include "platform/ApplicationInfo.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

WelcomeWindow::WelcomeWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WelcomeWindow"));
    setWindowTitle(ApplicationInfo::ApplicationName);
    setMinimumSize(720, 480);
    resize(860, 560);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_sidebar = new WelcomeWindowSidebarView(this);
    m_sidebar->setFixedWidth(SidebarWidth);
    auto *sidebarLayout = new QVBoxLayout(m_sidebar);
    // The right margin is wider by ShadowWidth, so the contents keep 10 pixels from the edge of
    // that strip as they do on the left.
    sidebarLayout->setContentsMargins(10, 6, 10 + WelcomeWindowSidebarView::ShadowWidth, 14);
    sidebarLayout->setSpacing(0);
    m_titleView = new WelcomeWindowTitleView(m_sidebar);
    sidebarLayout->addWidget(m_titleView);
    sidebarLayout->addSpacing(14);
    m_buttonsLayout = new QVBoxLayout;
    m_buttonsLayout->setSpacing(1);
    sidebarLayout->addLayout(m_buttonsLayout);
    // The stretch takes all spare height and so pushes the second column down to the lower edge.
    sidebarLayout->addStretch(1);
    m_bottomLayout = new QVBoxLayout;
    m_bottomLayout->setSpacing(1);
    sidebarLayout->addLayout(m_bottomLayout);
    layout->addWidget(m_sidebar);

    m_background = new WelcomeWindowBackgroundView(this);
    auto *backgroundLayout = new QVBoxLayout(m_background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(m_background);
    m_container->setObjectName(QStringLiteral("availableDatabasesContainerView"));
    auto *containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->addWidget(m_container);
    layout->addWidget(m_background, 1);
}

WelcomeWindow::~WelcomeWindow()
{
    // The child widgets still exist here; QWidget's destructor deletes them only after this body
    // has run.
    teardown();
}

void WelcomeWindow::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_titleView->teardown();
    m_sidebar->teardown();
    m_background->teardown();
    // The search is recursive, which it must be, since the buttons are children of the sidebar and
    // not of the window. It finds those of both columns.
    for (WelcomeWindowSidebarButton *button : findChildren<WelcomeWindowSidebarButton *>())
        button->teardown();
}

// The sidebar owns the button. Each call appends, so the order of calls is the order from top to
// bottom within a column.
WelcomeWindowSidebarButton *WelcomeWindow::addSidebarButton(bool atBottom)
{
    auto *button = new WelcomeWindowSidebarButton(m_sidebar);
    (atBottom ? m_bottomLayout : m_buttonsLayout)->addWidget(button);
    return button;
}

void WelcomeWindow::addSidebarSpacing(int points)
{
    // The gap goes below the upper buttons added so far, so call this between two of them; the
    // bottom column is not affected.
    m_buttonsLayout->addSpacing(points);
}

void WelcomeWindow::closeEvent(QCloseEvent *event)
{
    // Listeners hear of the closing before the base class handles the event.
    Q_EMIT windowWillClose();
    QWidget::closeEvent(event);
}
