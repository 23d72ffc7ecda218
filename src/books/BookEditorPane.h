#pragma once

#include "controls/ButtonBarPopUpButton.h"
#include "core/panes/FunctionPaneDescription.h"
#include "configuration/ConfigurationView.h"
#include "core/model/BaseObject.h"
#include "panes/BaseFunctionPaneController.h"
#include "core/reports/ReportWriters.h"
#include "platform/Error.h"

#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class DocumentPrinting;
class AlertPresenter;
class ProgressWindow;
class ReportBookWrapper;
class ReportNodesContainer;
class BaseSheet;
class Book;
class BookBaseItem;
class BookContentsListSubViewController;
class BookController;
class BookPreviewViewSubViewController;
class ButtonBarButton;
class ConfigurationView;
class QSlider;
class SavedBook;

// The pane in which the user composes one book: the outline of its chapters and sections at
// the right, the preview at the left, and a bottom bar with zoom, the book's theme and settings,
// three menus that add chapters and sections and the publish menu. The pane keeps the link to
// the stored book and writes the book into it on every database save and, after asking, when
// the user leaves (not when the report editor of one of its items opens, not in a read-only
// database). Edit › Undo undoes the book's changes.
//
// Its description holds "Book" (a book in memory) or "savedBook" (the stored book to read).
class BookEditorPane : public BaseFunctionPaneController,
                       public ButtonBarPopUpButtonDelegateProtocol,
                       public ReportPDFWriterDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString BookKey = QStringLiteral("Book");
    static inline const QString SavedBookKey = QStringLiteral("savedBook");
    static inline const QString ZoomKey = QStringLiteral("zoom");
    static inline const QString ContentsSplitterIdentifier = QStringLiteral("contentsSplitter");
    static inline const QString PreviewColumnClassName = QStringLiteral("BookPreviewViewSubViewController");
    static inline const QString ContentsColumnClassName = QStringLiteral("BookContentsListSubViewController");
    static inline const QString EditReportInBookPaneName = QStringLiteral("EditReportInBookPane");
    static constexpr int ContentsListWidth = 300;
    static constexpr int MinimumSplitterOffset = -200;
    static constexpr int MaximumSplitterOffset = 100;
    static constexpr double MinimumZoomFactor = 0.5;
    static constexpr double MaximumZoomFactor = 6.0;
    // Requests of the preview closer together than this end in one rebuild.
    static constexpr double PreviewRebuildDelay = 0.1;
    // The preview shows this many of a section's chosen objects; the PDF shows them all.
    static constexpr int PreviewMaximumObjectCount = 25;
    // The preview counts the whole book's pages for the contents only up to this many objects
    // in its sections: a section's reports are built on the main thread, and a larger book would
    // stop the editor for seconds. Its contents show their page numbers in the PDF.
    static constexpr int PreviewPageCountMaximumObjectCount = 2000;
    static inline const QString DelayedUpdatePreviewViewKey = QStringLiteral("delayedUpdatePreviewView");

    explicit BookEditorPane(const FunctionPaneDescriptionPtr &description);
    ~BookEditorPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }
    static bool displayLoadingScreenPriorToOpen() { return true; }
    static int paneUnderCategoryBarLayoutMode() { return 1; }
    static QVariant paneClassDefaultValueForKey(const QString &key);

    int pathPaneBackgroundMode() const override { return 12; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    QList<QWidget *> additionalViewsForNavigationButtonBarLeftToStandardButtons() override;
    QStringList subViewControllerClassNames() const override;
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(FunctionPaneDescriptionsContainer *container,
                                                                        std::function<void()> completionHandler) override;
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;

    // The database is open read-only: nothing is asked or stored.
    bool isReadOnly() const;
    Book *book() const;
    BookController *bookController() const { return m_bookController.get(); }
    SavedBook *savedBook() const;
    BookContentsListSubViewController *bookContentsListSubViewController() const;
    BookPreviewViewSubViewController *bookPreviewViewSubViewController() const;

    void configureBookControllerWithBook(Book *book);
    // The item's configuration sheet, not yet opened (it keeps itself alive while open); null
    // when the item has none.
    std::shared_ptr<BaseSheet> configurationSheetForBookItem(BookBaseItem *item);
    void updateBookConfigurationView();
    void updateThemeBookConfigurationView();
    // Asks for the preview of the item (null: nothing selected) in PreviewRebuildDelay seconds;
    // a later request within that time replaces it.
    void updatePreviewViewForSelectedBookItem(BookBaseItem *item);
    // The rebuild: waits while one runs, then wraps the items to show and merges their pages.
    void delayedUpdatePreviewView();
    using MergeCompletion = std::function<void(std::unique_ptr<ReportNodesContainer> container, const Error &error)>;
    void mergeAllNodesContainersForBookWrappersToDisplayWithCompletionHandler(const MergeCompletion &completion);
    bool isCurrentlyRebuildingNodesContainerForPreview() const { return m_isCurrentlyRebuildingNodesContainerForPreview; }
    // How many rebuilds have started, and the container the preview shows (null: none).
    int previewRebuildCount() const { return m_previewRebuildCount; }
    ReportNodesContainer *displayedNodesContainer() const { return m_displayedNodesContainer.get(); }
    // The contents' page numbers: the whole book's pages are counted in the background when
    // the preview shows the contents, once per state of the book, and the preview is rebuilt
    // with them.
    bool isCountingPagesOfBook() const { return m_pageCounter != nullptr; }

    // Publishing: the whole book as PDF data under a progress sheet that can cancel.
    using PDFDataCompletion = std::function<void(const QByteArray &data, const Error &error)>;
    // With printOn the pages are drawn on a job printer of that printing (no data comes back).
    void generatePDFDataWithCompletionHandler(const PDFDataCompletion &completion,
                                              DocumentPrinting *printOn = nullptr);
    // The same written into the file at path (nothing is there until all of it is); written
    // tells whether it is.
    using PDFFileCompletion = std::function<void(bool written, const Error &error)>;
    void generatePDFFileAtPathWithCompletionHandler(const QString &path, const PDFFileCompletion &completion);
    static QString pdfCreatorString();
    void saveAsPDF();
    void continueSaveAsPDFAfterErrorCheck();
    void saveAsPDFAtPath(const QString &path);
    void print();
    ProgressWindow *pdfWriterProgressWindow() const { return m_pdfWriterProgressWindow.get(); }
    ReportPDFWriter *pdfWriter() const { return m_pdfWriter.get(); }
    AlertPresenter *pdfSavedAlert() const { return m_pdfSavedAlert.get(); }
    void reportPDFWriterDidReachLayoutCheckpoint(ReportPDFWriter *writer, float progress, int totalReportsCount,
                                                 int currentReportIndex) override;
    // Writes the book into its saved book (making one when there is none). The handler runs
    // once, also when the book could not be stored (the error is shown).
    void saveAsSavedBookWithCompletionHandler(std::function<void()> completionHandler);
    void zoomSliderChanged();
    void updateZoomSlider();
    void printInfoChanged();
    void closeEditBookPane();
    void openBookThemeConfiguration(QWidget *sender);
    void openBookConfiguration(QWidget *sender);

    // Bar controls (created by the first populate pass).
    QSlider *zoomSlider() const { return m_zoomSlider; }
    ButtonBarButton *bookThemeButton() const { return m_bookThemeButton; }
    ButtonBarButton *bookSettingsButton() const { return m_bookSettingsButton; }
    ButtonBarPopUpButton *addBookElementsPopupButton() const { return m_addBookElementsPopupButton; }
    ButtonBarPopUpButton *addReportSectionPopupButton() const { return m_addReportSectionPopupButton; }
    ButtonBarPopUpButton *addChartPageSectionPopupButton() const { return m_addChartPageSectionPopupButton; }
    ButtonBarPopUpButton *startPublishPopupButton() const { return m_startPublishPopupButton; }
    ButtonBarButton *finishButtonBarButton() const { return m_finishButtonBarButton; }
    ConfigurationView *bookThemeConfigurationView() const { return m_bookThemeConfigurationView; }
    ConfigurationView *bookConfigurationView() const { return m_bookConfigurationView; }
    AlertPresenter *leaveQuestion() const { return m_leaveQuestion.get(); }
    QSize buttonBarPopUpMenuItemIconSize() const { return m_menuItemIconSize; }

    // The menus of the bar (made afresh for each press).
    QMenu *addBookElementsMenu(QWidget *parent);
    QMenu *addReportSectionMenu(QWidget *parent);
    QMenu *addChartPageMenu(QWidget *parent);
    QMenu *startPublishMenu(QWidget *parent);

protected:
    bool manuallyCreateContentView() override;

private:
    // Publishing into memory (an empty path) or into the file at path.
    using PDFCompletion = std::function<void(const QByteArray &data, bool written, const Error &error)>;
    void generatePDF(const QString &path, const PDFCompletion &completion, DocumentPrinting *printOn = nullptr);
    void readSavedBook(SavedBook *saved);
    void presentError(const QString &messageKey, const Error &error);
    QIcon menuIcon(const QString &imageName) const;

    std::unique_ptr<BookController> m_bookController;
    // A book this pane read from its saved book; one handed over in the description is the
    // database's.
    std::unique_ptr<Book> m_ownedBook;
    SavedBook *m_savedBook = nullptr;
    QPointer<QSlider> m_zoomSlider;
    QPointer<ButtonBarButton> m_bookThemeButton;
    QPointer<ButtonBarButton> m_bookSettingsButton;
    QPointer<ButtonBarPopUpButton> m_addBookElementsPopupButton;
    QPointer<ButtonBarPopUpButton> m_addReportSectionPopupButton;
    QPointer<ButtonBarPopUpButton> m_addChartPageSectionPopupButton;
    QPointer<ButtonBarPopUpButton> m_startPublishPopupButton;
    QPointer<ButtonBarButton> m_finishButtonBarButton;
    QPointer<ConfigurationView> m_bookThemeConfigurationView;
    QPointer<ConfigurationView> m_bookConfigurationView;
    std::unique_ptr<AlertPresenter> m_leaveQuestion;
    std::unique_ptr<AlertPresenter> m_errorAlert;
    std::unique_ptr<AlertPresenter> m_pdfSavedAlert;
    std::shared_ptr<ProgressWindow> m_pdfWriterProgressWindow;
    std::unique_ptr<ReportPDFWriter> m_pdfWriter;
    void countPagesOfBook();
    std::unique_ptr<ReportPDFWriter> m_pageCounter;
    QHash<quint64, int> m_startPagesOfBookItems;
    // Each change of the book counts up; the start pages hold for the stamp they were counted at.
    quint64 m_bookChangeStamp = 1;
    quint64 m_startPagesStamp = 0;
    quint64 m_pageCounterStamp = 0;
    // The book's number of pages in its page format, from the last count of its pages (for the
    // contents or a PDF), for the stamp it was counted at; numbers the saved book's thumbnail.
    int m_countedPageCount = 0;
    quint64 m_countedPageCountStamp = 0;
    void keepCountedPageCount(int pageCount, quint64 stamp);
    QPointer<BookBaseItem> m_lastSelectedBookItem;
    QList<std::shared_ptr<ReportBookWrapper>> m_bookWrappersToDisplay;
    std::unique_ptr<ReportNodesContainer> m_mergedNodesContainerToDisplay;
    std::unique_ptr<ReportNodesContainer> m_displayedNodesContainer;
    // Why the stored book could not be read; shown over the preview until the book changes.
    Error m_bookReadError;
    bool m_isCurrentlyRebuildingNodesContainerForPreview = false;
    int m_previewRebuildCount = 0;
    QSize m_menuItemIconSize{22, 22};
    int m_prepareForSaveToken = 0;
    bool m_tornDown = false;
};
