#pragma once

#include "app/BaseFunctionsPlaceholderPaneController.h"

#include <functional>

class PathPaneDocument;

// The overview of the Edit category, the first pane of every window. For a tree without persons
// it welcomes the user, puts the interactive tree in focus and offers to import persons from an
// address book. It is configured again when the tree gets its first person.
class EditPlaceholderPane : public BaseFunctionsPlaceholderPaneController
{
    Q_OBJECT
public:
    // What the import text does for a document (the document installs its address-book import).
    using ImportHandler = std::function<void(PathPaneDocument *document, QWidget *sender)>;
    static void setAddressBookImportHandler(ImportHandler handler);

    explicit EditPlaceholderPane(const FunctionPaneDescriptionPtr &description);
    ~EditPlaceholderPane() override;
    static QString displayNameWithDescription(const FunctionPaneDescription &description);

    void configurePlaceholderPaneContentView(PlaceholderPaneContentView *view) override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    bool didNotContainAnyPersons() const { return m_didNotContainAnyPersons; }
    bool cloudKitDatabaseIsInitalDownload() const { return m_cloudKitInitialDownload; }
    // The database handler changed state; the stand-in never downloads.
    void cloudKitCoordinatorDatabaseHandlerDidChangeState();
    void familySearchDocumentManagerDidChangeLoginInformation();
    void teardown() override;

private:
    bool m_didNotContainAnyPersons = false;
    bool m_cloudKitInitialDownload = false;
    bool m_observing = false;
    bool m_tornDown = false;
};
