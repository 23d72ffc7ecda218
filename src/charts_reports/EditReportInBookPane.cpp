/*
 * Edits a report that is part of a book, using the report editor it derives from. The book item,
 * the book and the stored book are read from the pane's description whenever they are needed.
 * Changes go back into the book item as serialized data, either when the user agrees to save on
 * leaving or when the document is about to be saved. Leaving for anywhere but the book editor also
 * serializes the book into its stored object.
 */
#include "EditReportInBookPane.h"

#include "core/books/Book.h"
#include "core/books/BookBaseItem.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportNodesContainer.h"
#include "panes/FunctionPaneRegistration.h"
#include "platform/L10n.h"

namespace {

const QString BookItemKey = QStringLiteral("bookItem");
const QString BookKey = QStringLiteral("book");
const QString SavedBookKey = QStringLiteral("savedBook");

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

} // namespace

EditReportInBookPane::EditReportInBookPane(const FunctionPaneDescriptionPtr &description)
    : EditReportPane(description)
{
}

QString EditReportInBookPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_EditReportInBookPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

bool EditReportInBookPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    const QVariant saved = description.attribute(SavedBookKey);
    // A description without a stored book is valid, as the book may not have been stored yet. One
    // that names a stored book is valid only while that object can still be resolved.
    return !saved.isValid() || SavedObjectEditorSupport::liveSavedObject<SavedBook>(saved);
}

QString EditReportInBookPane::finishButtonTitle() const
{
    return L10n::app(QStringLiteral("_EditReportInBookPane_FinishEditing"), QStringLiteral("BooksPane"));
}

BookBaseItem *EditReportInBookPane::bookItem() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? Book::objectFromVariant<BookBaseItem>(description->attribute(BookItemKey)) : nullptr;
}

Book *EditReportInBookPane::book() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? Book::objectFromVariant<Book>(description->attribute(BookKey)) : nullptr;
}

SavedBook *EditReportInBookPane::savedBook() const
{
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    return description ? SavedObjectEditorSupport::liveSavedObject<SavedBook>(description->attribute(SavedBookKey))
                       : nullptr;
}

void EditReportInBookPane::storeEditedReportInBookItem()
{
    BookBaseItem *item = bookItem();
    // Returning here leaves the change state as it is, since nothing has been handed over.
    if (!item || !reportNodesContainer())
        return;
    item->setSerializedNodesContainerDataFromEditedReport(reportNodesContainer()->serialize());
    // Comes after the item has received the data, so the edit counts as saved only once the book
    // item holds it.
    editorSupport().noteSaved();
}

void EditReportInBookPane::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler)
{
    // Without a handler nobody waits for an answer, so no question is asked and nothing is stored.
    if (!completionHandler)
        return;
    // Without a report or a book item there is nothing to keep.
    if (isEditPaneTornDown() || !reportNodesContainer() || !bookItem()) {
        completionHandler();
        return;
    }
    // The container describes the path as it will be after leaving, so its last entry is the pane
    // the user lands on. If that is the book editor, the question is about the report; with any
    // other pane, or no container at all, it is about the whole book.
    const FunctionPaneDescriptionPtr last = container ? container->lastFunctionPaneDescription() : nullptr;
    const bool backToBook = last && last->functionPaneName() == BookEditorPaneName;
    const SavedObjectEditorSupport::LeaveQuestion question{
        booksText(backToBook ? "_BookEditor_ShouldSaveEditedReportInBookMessage" : "_BookEditor_ShouldSaveEditedBookMessage"),
        booksText(backToBook ? "_BookEditor_ShouldSaveEditedReportInBookInformative"
                             : "_BookEditor_ShouldSaveEditedBookInformative"),
        QStringLiteral("BooksPaneMaskIcon")};
    // The save step may run after the pane is gone, so it holds a guarded pointer rather than the
    // pane itself.
    QPointer<EditReportInBookPane> self(this);
    editorSupport().askWhetherToSaveBeforeLeaving(
        question, windowOfPane(), std::move(completionHandler), [self, backToBook](std::function<void()> done) {
            // The handler still has to be called when the pane no longer exists, or leaving would
            // never complete.
            if (!self) {
                done();
                return;
            }
            // Must precede serializing the book, which would otherwise be written with the item's
            // former report.
            self->storeEditedReportInBookItem();
            // Back in the book editor, the book editor stores the book when it sees fit.
            SavedBook *saved = backToBook ? nullptr : self->savedBook();
            // With a stored book that may be written, leaving continues from the serialization's
            // callback; in the other cases it continues at once.
            if (saved && !self->isReadOnly())
                saved->serializeBook(self->book(), [done](const Error &) { done(); });
            else
                done();
        });
}

void EditReportInBookPane::coreDataPackageControllerWillSave()
{
    // The edited report belongs to the book, never to a stored report of its own.
    if (reportHasBeenChangedAfterSave() && !isReadOnly())
        storeEditedReportInBookItem();
}

ALR_REGISTER_FUNCTION_PANE(EditReportInBookPane)
