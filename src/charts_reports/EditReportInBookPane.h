#pragma once

#include "charts_reports/EditReportPane.h"

class Book;
class BookBaseItem;
class SavedBook;

// The report editor for one item of a book. It edits the item's report with all the tools of
// the report editor but keeps the result in the book item, never as a stored report. Leaving
// always asks: back to the book editor, Save keeps the edited report in the item; anywhere else,
// Save also stores the whole book into its saved book before the path changes. Discard leaves
// the item as it was; Cancel stays. Saving the document writes a changed report into the item.
class EditReportInBookPane : public EditReportPane
{
    Q_OBJECT
public:
    static inline const QString BookEditorPaneName = QStringLiteral("BookEditorPane");

    explicit EditReportInBookPane(const FunctionPaneDescriptionPtr &description);
    ~EditReportInBookPane() override = default;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }

    bool supportsSave() const override { return false; }
    bool supportsShare() const override { return false; }
    bool supportsPageBackgroundRendererConfig() const override { return false; }
    int pathPaneBackgroundMode() const override { return 1; }
    QString finishButtonTitle() const override;

    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler) override;
    void coreDataPackageControllerWillSave() override;

    // The description's item, book and saved book, while they exist.
    BookBaseItem *bookItem() const;
    Book *book() const;
    SavedBook *savedBook() const;

    // Writes the edited report into the book item.
    void storeEditedReportInBookItem();
};
