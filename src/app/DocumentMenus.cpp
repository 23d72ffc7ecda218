/*
 * Builds the menu objects of one document around a single command target and takes them apart in
 * reverse order. The printing is handed to the DocumentMenuActions, and both quick access
 * controllers are built on it. forDocument looks for an existing instance among the document's
 * children before making one. The document's closing or this object's deletion runs teardown,
 * after which menuTargets is empty.
 */
#include "DocumentMenus.h"

#include "app/ApplicationPresenter.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"

#include <QApplication>

DocumentMenus::DocumentMenus(MyDocument *document, GedcomImportService *gedcomImport)
    : QObject(document)
    , m_target(document, gedcomImport)
{
    // forDocument searches for this exact name; with another one it would build a second set of
    // menus for the same document.
    setObjectName(QStringLiteral("DocumentMenus"));
    ApplicationPresenter *presenter = m_target.presenter();
    m_actions = new DocumentMenuActions(&m_target, this);
    m_printing = new DocumentPrinting(presenter, this);
    // What is printed is what the document's window in front shows.
    QPointer<MyDocument> owner(document);
    m_printing->setKeyWindowProvider([owner]() -> QWidget * {
        QWidget *active = QApplication::activeWindow();
        if (!owner)
            return nullptr;
        if (active && owner->mainWindow() && active == static_cast<QWidget *>(owner->mainWindow()))
            return active;
        return owner->mainWindow();
    });
    m_actions->setPrinting(m_printing);
    m_quickAccess = new QuickAccessController(m_actions, this);
    m_labels = new LabelsQuickAccessController(m_actions, this);
    if (document)
        connect(document, &MyDocument::willClose, this, &DocumentMenus::teardown);
}

DocumentMenus::~DocumentMenus()
{
    // The QObject base deletes the children only after m_target is gone, so they are torn down
    // here while it still exists.
    teardown();
}

void DocumentMenus::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // The controllers were built on m_actions, so it goes last.
    if (m_labels)
        m_labels->teardown();
    if (m_quickAccess)
        m_quickAccess->teardown();
    if (m_printing)
        m_printing->teardown();
    if (m_actions)
        m_actions->teardown();
}

DocumentMenus *DocumentMenus::forDocument(MyDocument *document, GedcomImportService *gedcomImport)
{
    if (!document)
        return nullptr;
    if (auto *existing = document->findChild<DocumentMenus *>(QStringLiteral("DocumentMenus"),
                                                              Qt::FindDirectChildrenOnly))
        return existing;
    return new DocumentMenus(document, gedcomImport);
}

QList<MenuCommandTarget *> DocumentMenus::menuTargets() const
{
    if (m_tornDown || !m_actions)
        return {};
    return {m_actions.data()};
}
