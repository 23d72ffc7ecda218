/*
 * Shows a content widget in a transient popover and keeps at most one such widget current across
 * the program. Content is built at the first showing, then handed to a new PopoverWindow, which
 * takes the widget with it when it is deleted. Two file-level variables, the current widget and
 * the time since the last close, let a caller tell whether a popover is open or has just closed.
 */
#include "WelcomeWindowFileWidget.h"

#include "corewidgets/AvailableDatabasesItemView.h"

#include <QElapsedTimer>

namespace {
QPointer<WelcomeWindowFileWidget> s_current;
QElapsedTimer s_sinceLastClose;
} // namespace

WelcomeWindowFileWidget::WelcomeWindowFileWidget(AvailableDatabasesItemView *fileView)
    : QWidget(nullptr)
    , m_fileView(fileView)
    , m_databaseInfo(fileView ? fileView->databaseInfo() : DatabasesManagerDatabaseInfo())
{
}

WelcomeWindowFileWidget::~WelcomeWindowFileWidget()
{
    teardown();
}

void WelcomeWindowFileWidget::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    m_fileView = nullptr;
}

void WelcomeWindowFileWidget::ensureContent()
{
    if (m_contentBuilt)
        return;
    // Set before building, so a nested call cannot build the content twice.
    m_contentBuilt = true;
    buildContent();
}

bool WelcomeWindowFileWidget::showAttachedToView(QWidget *view, const QSize &size,
                                                 PopoverWindow::Edge edge)
{
    if (!view || m_popover)
        return false;
    ensureContent();
    if (s_current && s_current != this)
        s_current->close();
    auto *popover = new PopoverWindow(PopoverWindow::Behaviour::Transient);
    popover->setAttribute(Qt::WA_DeleteOnClose, false);
    m_popover = popover;
    adjustSize();
    popover->setContentWidget(this);
    // A size with either side at or below zero counts as empty: 300x0 falls back to the size hint,
    // raised to the minimum size hint where that is larger.
    popover->setContentSize(size.isEmpty() ? sizeHint().expandedTo(minimumSizeHint()) : size);
    connect(popover, &PopoverWindow::didClose, popover, [this, popover] {
        s_sinceLastClose.start();
        // A popover that closes late must not clear the entry of a newer one.
        if (s_current == this)
            s_current = nullptr;
        Q_EMIT didClose();
        popover->deleteLater(); // takes this widget with it
    });
    s_current = this;
    if (!popover->showRelativeToRect(view->rect(), view, edge)) {
        s_current = nullptr;
        popover->deleteLater();
        return false;
    }
    return true;
}

void WelcomeWindowFileWidget::close()
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
}

bool WelcomeWindowFileWidget::isShown() const
{
    return m_popover && m_popover->isShown();
}

WelcomeWindowFileWidget *WelcomeWindowFileWidget::currentWidget()
{
    return s_current;
}

bool WelcomeWindowFileWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
    QWidget *view)
{
    if (s_current && s_current->isShown()) {
        const bool attachedHere = s_current->m_popover->anchorView() == view;
        s_current->close();
        return attachedHere;
    }
    // The timer is invalid until a first popover has closed, which gives false.
    return s_sinceLastClose.isValid() && s_sinceLastClose.elapsed() < VeryRecentlyVisibleMs;
}
