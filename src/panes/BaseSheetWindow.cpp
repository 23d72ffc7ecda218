/*
 * Hosts the sheet's container, keeps it as large as the window and passes resizing, showing and
 * Escape on to the sheet.
 */
#include "BaseSheetWindow.h"

#include "BaseSheet.h"

#include <QResizeEvent>

BaseSheetWindow::BaseSheetWindow(BaseSheet *baseSheet)
    : QDialog(nullptr)
    , m_baseSheet(baseSheet)
{
    // Titled, without a close button of its own: sheets end through their buttons (or Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

BaseSheetWindow::~BaseSheetWindow() = default;

void BaseSheetWindow::setParentWindowToUseForTintColor(QWidget *window)
{
    if (m_parentWindowToUseForTintColor == window)
        return;
    m_parentWindowToUseForTintColor = window;
    // Comes after the member is stored, so that a tint lookup made during this call already finds
    // the new window.
    tintColorHasBeenChangedForced(this);
}

QWidget *BaseSheetWindow::additionalWindowToAskForTintColor() const
{
    return m_parentWindowToUseForTintColor;
}

void BaseSheetWindow::setContainerView(QWidget *container)
{
    m_containerView = container;
    if (m_containerView) {
        m_containerView->setParent(this);
        m_containerView->setGeometry(rect());
    }
}

void BaseSheetWindow::reject()
{
    // Going through close() runs the sheet's closing hook and uses its stored result. close()
    // clears isOpen() first, so a reject() coming from there takes the plain path below.
    if (m_baseSheet && m_baseSheet->isOpen()) {
        m_baseSheet->close(this);
        return;
    }
    QDialog::reject();
}

void BaseSheetWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Must precede the signal, because the sheet's layout reads the container's size.
    if (m_containerView)
        m_containerView->setGeometry(rect());
    Q_EMIT containerResized();
}

void BaseSheetWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
}
