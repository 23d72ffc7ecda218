/*
 * Opens manual sections in tool windows and finds an open one again through a table shared by all
 * callers.
 */
#include "search/ManualSectionWindow.h"

#include "platform/L10n.h"

#include <QHash>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString Table = QStringLiteral("ManualSections");

QHash<QString, QPointer<ManualSectionWindow>> &openWindows()
{
    static QHash<QString, QPointer<ManualSectionWindow>> windows;
    return windows;
}

} // namespace

ManualSectionWindow::ManualSectionWindow(const QString &section, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_section(section)
{
    // Closing deletes the window, which sets its QPointer in the table to null; the next request
    // then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(L10n::app(QStringLiteral("_Manual_%1_Title").arg(section), Table));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_textView = new QTextBrowser(this);
    m_textView->setOpenExternalLinks(false);
    m_textView->setHtml(L10n::app(QStringLiteral("_Manual_%1_Text").arg(section), Table));
    layout->addWidget(m_textView);
    resize(460, 420);
}

ManualSectionWindow *ManualSectionWindow::openManualForSection(const QString &section, QWidget *parent)
{
    // operator[] adds a null entry for a new section. The parent counts just when a window is
    // created: an open window keeps its first one.
    QPointer<ManualSectionWindow> &window = openWindows()[section];
    if (!window)
        window = new ManualSectionWindow(section, parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
