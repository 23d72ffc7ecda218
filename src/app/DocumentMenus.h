#pragma once

#include "app/DocumentMenuActions.h"
#include "app/LabelsQuickAccessController.h"
#include "app/MyDocumentMenuTarget.h"
#include "app/QuickAccessController.h"
#include "panes/DocumentPrinting.h"

#include <QList>
#include <QObject>

#include <memory>

class GedcomImportService;
class MenuCommandTarget;
class MyDocument;

// Everything of the menus that belongs to one document: its menu commands and printing, its
// bookmarks and labels menus. Lives as a child of the document (forDocument finds or makes it)
// and is torn down with it.
class DocumentMenus : public QObject
{
    Q_OBJECT
public:
    DocumentMenus(MyDocument *document, GedcomImportService *gedcomImport);
    ~DocumentMenus() override;
    void teardown();

    // The document's menus, made on first use; null for a null document.
    static DocumentMenus *forDocument(MyDocument *document, GedcomImportService *gedcomImport);

    MyDocumentMenuTarget *target() { return &m_target; }
    DocumentMenuActions *actions() const { return m_actions; }
    DocumentPrinting *printing() const { return m_printing; }
    QuickAccessController *quickAccessController() const { return m_quickAccess; }
    LabelsQuickAccessController *labelsQuickAccessController() const { return m_labels; }
    // The document's links of the menu bar's chain.
    QList<MenuCommandTarget *> menuTargets() const;

private:
    MyDocumentMenuTarget m_target;
    QPointer<DocumentMenuActions> m_actions;
    QPointer<DocumentPrinting> m_printing;
    QPointer<QuickAccessController> m_quickAccess;
    QPointer<LabelsQuickAccessController> m_labels;
    bool m_tornDown = false;
};
