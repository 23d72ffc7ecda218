#pragma once

#include "app/DocumentMenuActions.h"

#include <QObject>
#include <QPointer>

class DocumentMenuTarget;
class QAction;
class QMenu;
class QWidget;

// The labels menu of a document: one item per label with the number of its objects and a
// submenu of them; choosing an object replaces the current pane of the document's window with
// the object's edit pane. On a writable database an item at the end opens the labels sheet.
// The menu is built anew each time.
class LabelsQuickAccessController : public QObject
{
    Q_OBJECT
public:
    explicit LabelsQuickAccessController(DocumentMenuActions *document, QObject *parent = nullptr);
    ~LabelsQuickAccessController() override;
    void teardown();

    DocumentMenuActions *document() const { return m_document; }

    // A new menu; the caller owns it.
    QMenu *menuForLabelsQuickAccessController(QWidget *parent = nullptr);

    void openObject(QAction *sender);
    void editLabels();

private:
    DocumentMenuTarget *target() const;

    QPointer<DocumentMenuActions> m_document;
    bool m_tornDown = false;
};
