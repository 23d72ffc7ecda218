/*
 * Runs the editor of one book: it takes the book from the pane's description or reads the stored
 * one, makes a BookController for it, and lets the outline, the preview, the button bars, saving,
 * printing and PDF export work through that controller. Preview requests are delayed, then the
 * wanted items are wrapped, merged one after another and shown. m_bookChangeStamp ties the results
 * together: page counts and start pages are kept with the stamp they were made for and used only
 * while it still matches. Long work ends in callbacks that first check whether the pane still
 * exists.
 */
#include "BookEditorPane.h"

#include "books/BookBaseObjectSectionItemConfigurationSheet.h"
#include "books/BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet.h"
#include "books/BookChartPageSectionConfigurationSheets.h"
#include "books/BookObjectBasedReportBuilderSectionItemConfigurationSheet.h"
#include "books/BookSavedObjectSectionSheets.h"
#include "books/BookContentsListSubViewController.h"
#include "books/BookPreviewViewSubViewController.h"
#include "charts_reports/LastExportFolder.h"
#include "charts_reports/SavedObjectEditorSupport.h"
#include "configuration/ConfigurationView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarImage.h"
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookController.h"
#include "core/books/BookGenericReportBuilderSection.h"
#include "core/books/BookReportBuilders.h"
#include "core/books/ReportBookWrapper.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/ReportPageFormat.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/DocumentPrinting.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "panes/ProgressWindow.h"
#include "publishing/PublishingSavePanel.h"
#include "corewidgets/BookReportView.h"
#include "platform/DelayedPerform.h"
#include "panes/RightListColumnLayout.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSaveFile>
#include <QUrl>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QSlider>
#include <QTimer>
#include <QUndoStack>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Built anew for each call and filled with constants only. The position the user dragged the
// splitter to is not part of it but is read through storedOffset, so the callers below cannot hold
// differing copies.
RightListColumnLayout columnLayout()
{
    return {BookEditorPane::ContentsSplitterIdentifier, BookEditorPane::PreviewColumnClassName,
            BookEditorPane::ContentsColumnClassName, BookEditorPane::ContentsListWidth,
            BookEditorPane::MinimumSplitterOffset, BookEditorPane::MaximumSplitterOffset};
}

// A disabled action serves as the heading: it shows its text in the menu but cannot be triggered.
QAction *addHeading(QMenu *menu, const char *key)
{
    QAction *heading = menu->addAction(booksText(key));
    heading->setEnabled(false);
    return heading;
}

} // namespace

BookEditorPane::BookEditorPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
{
    // Added before there is a book, so the observer cannot be tied to one sender. The callback
    // compares the sender with the current book's background configuration instead, and a page
    // setup request from another book is ignored here.
    NotificationCenter::defaultCenter().addObserver(
        this, ReportPageBackgroundRendererConfiguration::OpenPageSetupNotification, nullptr,
        [this](const Notification &notification) {
            Book *current = book();
            if (!current || notification.sender != current->pageBackgroundRendererConfiguration())
                return;
            PathPaneContainerController *path = pathPaneContainerController();
            if (DocumentPrinting *printing = DocumentPrinting::forDocument(path ? path->document() : nullptr))
                printing->runPageLayout();
        });
}

BookEditorPane::~BookEditorPane()
{
    // Inside a destructor this call runs this class's own teardown. If the pane was torn down
    // earlier, m_tornDown is set and only the base class part runs again.
    teardown();
}

QString BookEditorPane::displayNameWithDescription(const FunctionPaneDescription &description)
{
    QString title;
    // A book in memory wins over the stored record, since its title may have been edited after the
    // last save. If neither gives a title, or the title is empty, the name for an unnamed book is
    // used.
    if (Book *book = Book::objectFromVariant<Book>(description.attribute(BookKey)))
        title = book->title();
    else if (auto *saved = SavedObjectEditorSupport::liveSavedObject<SavedBook>(description.attribute(SavedBookKey)))
        title = saved->title();
    if (title.isEmpty())
        title = booksText("_Books_UnnamedBook");
    return booksText("_Books_BookEditorPaneName") + QStringLiteral(": ") + title;
}

QImage BookEditorPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"));
}

bool BookEditorPane::isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description)
{
    // No attribute at all means a new book, which is valid. An attribute that is present must
    // still lead to a live record, so a description whose stored book was deleted is refused.
    const QVariant saved = description.attribute(SavedBookKey);
    return !saved.isValid() || SavedObjectEditorSupport::liveSavedObject<SavedBook>(saved);
}

QVariant BookEditorPane::paneClassDefaultValueForKey(const QString &key)
{
    // The zoom is kept in percent, like the slider's value; the preview takes a factor, so 100
    // here becomes 1.0 there.
    if (key == ZoomKey)
        return 100;
    return BaseFunctionPaneController::paneClassDefaultValueForKey(key);
}

bool BookEditorPane::manuallyCreateContentView()
{
    auto *view = new FunctionPaneContainerView;
    view->resize(300, 300);
    view->setFunctionPaneController(this);
    setContentView(view);
    return true;
}

Book *BookEditorPane::book() const
{
    // Null until configureBookControllerWithBook has run, which for a stored book is only after it
    // was read, and null again after teardown. Callers have to check.
    return m_bookController ? m_bookController->book() : nullptr;
}

SavedBook *BookEditorPane::savedBook() const
{
    // A record that was deleted or has lost its context counts as none.
    // saveAsSavedBookWithCompletionHandler then inserts a new record instead of writing to the
    // dead one.
    return m_savedBook && !m_savedBook->isDeleted() && m_savedBook->managedObjectContext() ? m_savedBook : nullptr;
}

BookContentsListSubViewController *BookEditorPane::bookContentsListSubViewController() const
{
    // Looked up by class name on each call rather than kept, so the result is null while the
    // container view or the column does not exist.
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<BookContentsListSubViewController *>(
                      view->functionPaneSubViewControllerWithName(ContentsColumnClassName))
                : nullptr;
}

BookPreviewViewSubViewController *BookEditorPane::bookPreviewViewSubViewController() const
{
    FunctionPaneContainerView *view = functionPaneContainerView();
    return view ? qobject_cast<BookPreviewViewSubViewController *>(
                      view->functionPaneSubViewControllerWithName(PreviewColumnClassName))
                : nullptr;
}

void BookEditorPane::pathPaneContainerControllerDidFinishAddingPane()
{
    // The columns, the context and the description are needed from here on, which is why the book
    // is loaded in this method and not in the constructor.
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    NotificationCenter::defaultCenter().addObserver(this, DocumentPrinting::PrintInfoChangedNotification, nullptr,
                                                    [this](const Notification &) { printInfoChanged(); });
    ManagedObjectContext *context = managedObjectContext();
    if (CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr) {
        QPointer<BookEditorPane> self(this);
        // The database's save waits for done, so done has to follow on each path. The method
        // called below runs its handler on its early returns and after errors too. The token is
        // kept because teardown needs it to unregister the handler.
        m_prepareForSaveToken = package->registerPrepareForSaveHandler([self](std::function<void(const Error &)> done) {
            // The save always goes on; a book that cannot be stored has been reported.
            if (!self) {
                done(Error());
                return;
            }
            self->saveAsSavedBookWithCompletionHandler([done] { done(Error()); });
        });
    }
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    auto *saved = description ? SavedObjectEditorSupport::liveSavedObject<SavedBook>(description->attribute(SavedBookKey))
                              : nullptr;
    // The record is remembered even when the description also holds a book in memory. That book is
    // the one edited, and a later save goes into this same record rather than a second one.
    m_savedBook = saved;
    if (Book *given = description ? Book::objectFromVariant<Book>(description->attribute(BookKey)) : nullptr)
        configureBookControllerWithBook(given);
    else if (saved)
        readSavedBook(saved);
    // Brings back the stored zoom, 100 giving a factor of 1.0. The slider is then set from what
    // the preview reports, so the two agree even if the preview did not take the value exactly.
    if (BookPreviewViewSubViewController *preview = bookPreviewViewSubViewController())
        preview->setZoomFactor(valueForKey(ZoomKey).toDouble() / 100.0, false);
    updateZoomSlider();
}

void BookEditorPane::readSavedBook(SavedBook *saved)
{
    BookPreviewViewSubViewController *preview = bookPreviewViewSubViewController();
    if (preview)
        preview->setProgressIndicatorIsVisible(true, true);
    QPointer<BookEditorPane> self(this);
    // The pane may have been closed while the book was read. In that case the callback returns at
    // once, and the book it was given is destroyed with its unique_ptr.
    saved->deserializeBookWithCompletionHandler([self](std::unique_ptr<Book> read, const Error &error) {
        if (!self || self->m_tornDown)
            return;
        BookPreviewViewSubViewController *preview = self->bookPreviewViewSubViewController();
        if (preview)
            preview->setProgressIndicatorIsVisible(false, true);
        // Stored before the controller is set up, because configureBookControllerWithBook compares
        // its argument with m_ownedBook to tell a book this pane owns from one that was handed
        // over.
        self->m_ownedBook = std::move(read);
        // A damaged book opens empty, and is written back only once the user changes it.
        if (error)
            self->m_bookReadError = Error(error.domain(), error.code(),
                                          booksText("_BookEditor_BookCouldNotBeRead") + QStringLiteral("\n")
                                              + error.localizedDescription());
        self->configureBookControllerWithBook(self->m_ownedBook.get());
    });
}

void BookEditorPane::configureBookControllerWithBook(Book *book)
{
    // A null book leaves the pane without a controller, and the methods that need one then return
    // early. After teardown no new controller may be made, as nothing would release it.
    if (!book || m_tornDown)
        return;
    // A book handed over in the description lives as long as its database.
    if (book != m_ownedBook.get() && !book->QObject::parent())
        book->setParent(managedObjectContext());
    m_bookController = std::make_unique<BookController>(book, managedObjectContext());
    // Any change of the book, of its settings or of its page format makes counted pages stale.
    connect(book, &Book::bookItemChanged, this, [this] { ++m_bookChangeStamp; });
    // QUndoStack emits indexChanged for pushed commands as well as for undo and redo, so changes
    // that do not come as bookItemChanged are noticed too. One edit may raise the stamp twice;
    // that does no harm, because stamps are only compared for equality.
    if (QUndoStack *undo = m_bookController->undoManager())
        connect(undo, &QUndoStack::indexChanged, this, [this] { ++m_bookChangeStamp; });
    // Handing the outline its book is wrapped in the same will and did calls the controller makes
    // around a change, and the new controller is set between them. Moving it outside the pair
    // would leave the outline to follow a change it was not told about.
    BookContentsListSubViewController *contents = bookContentsListSubViewController();
    if (contents) {
        m_bookController->setBookControllerViewDelegate(contents);
        contents->bookContentsWillChange();
        contents->setBookController(m_bookController.get());
        contents->bookContentsDidChange();
    }
    // Has to come after the controller was made, since it returns early without one. It gives the
    // controller the page format that the preview rebuild requested next will read.
    printInfoChanged();
    updatePreviewViewForSelectedBookItem(contents ? contents->selectedBookItem() : nullptr);
    updateBookConfigurationView();
    updateThemeBookConfigurationView();
    // The buttons take their enabled state from m_bookController, so the bar is filled again now
    // that there is one. Before this point the add buttons are disabled.
    startBottomButtonBarPopulate();
}

void BookEditorPane::paneWillBeRemoved()
{
    BaseFunctionPaneController::paneWillBeRemoved();
    // From here on changes of the book no longer reach the outline, though the controller itself
    // lives on until teardown and can still be used for saving.
    if (m_bookController)
        m_bookController->setBookControllerViewDelegate(nullptr);
}

void BookEditorPane::teardown()
{
    // A repeated call passes straight to the base class, so the releases below happen once.
    if (m_tornDown) {
        BaseFunctionPaneController::teardown();
        return;
    }
    // Set before anything is released: callbacks and delayed calls that arrive during the steps
    // below test this flag and return.
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    DelayedPerform::cancelPreviousPerformRequests(this);
    // Both writers work on wrappers made by the controller, so they are stopped and dropped before
    // the controller and the book go.
    if (m_pdfWriter) {
        m_pdfWriter->teardown();
        m_pdfWriter.reset();
    }
    if (m_pageCounter) {
        m_pageCounter->teardown();
        m_pageCounter.reset();
    }
    if (m_pdfWriterProgressWindow) {
        m_pdfWriterProgressWindow->teardown();
        m_pdfWriterProgressWindow.reset();
    }
    if (m_pdfSavedAlert)
        m_pdfSavedAlert->teardown();
    m_bookWrappersToDisplay.clear();
    // The handler is registered with the package, not with the pane, and has to be taken out
    // there. A token of 0 means none was registered.
    ManagedObjectContext *context = managedObjectContext();
    if (CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr)
        if (m_prepareForSaveToken)
            package->unregisterPrepareForSaveHandler(m_prepareForSaveToken);
    m_prepareForSaveToken = 0;
    if (m_leaveQuestion)
        m_leaveQuestion->teardown();
    if (m_errorAlert)
        m_errorAlert->teardown();
    // The controller was made on the book and therefore goes first; the book's own fate is decided
    // only after it.
    if (m_bookController) {
        m_bookController->teardown();
        m_bookController.reset();
    }
    // The book this pane read stays when its description now holds it (the report editor of an
    // item returns to it); otherwise it goes with the pane.
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    if (m_ownedBook && description && Book::objectFromVariant<Book>(description->attribute(BookKey)) == m_ownedBook.get())
        m_ownedBook.release()->setParent(context);
    // Does nothing if the book was released to the context just above, since the pointer is then
    // already null. Otherwise this deletes the book.
    m_ownedBook.reset();
    // deleteLater leaves the deletion to the event loop, so a panel whose own event handling led
    // here is not destroyed while that is still running.
    for (QPointer<ConfigurationView> *panel : {&m_bookThemeConfigurationView, &m_bookConfigurationView})
        if (*panel) {
            (*panel)->teardown();
            (*panel)->deleteLater();
        }
    BaseFunctionPaneController::teardown();
}

QIcon BookEditorPane::menuIcon(const QString &imageName) const
{
    if (imageName.isEmpty())
        return {};
    // The mask is asked for at twice the menu icon size and tinted with the palette's current text
    // colour. Menus are built anew for each request, so their icons follow a changed palette.
    const QImage mask = TQDrawing_ImagesHelper::imageNamed(imageName, m_menuItemIconSize * 2);
    return QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
        mask, QApplication::palette().color(QPalette::WindowText))));
}

void BookEditorPane::populateBottomButtonBar(ButtonBar *bar)
{
    // Runs again whenever the bar is filled anew. The zoom images are made each time, while the
    // slider and the buttons are kept in members, made only when missing and otherwise just added
    // again.
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar)
        return;
    auto zoomImage = [](const char *name) {
        auto *image = new ButtonBarImage(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(name)));
        image->setBoundsFrameInsets({0, 0, 4, 0});
        return image;
    };
    bar->addView(zoomImage("ZoomSmallerIcon"), true, ButtonBar::Left);
    if (!m_zoomSlider) {
        m_zoomSlider = new QSlider(Qt::Horizontal);
        m_zoomSlider->setFixedSize(100, 20);
        m_zoomSlider->setRange(int(MinimumZoomFactor * 100), int(MaximumZoomFactor * 100));
        m_zoomSlider->setTracking(true);
        m_zoomSlider->setToolTip(L10n::app(QStringLiteral("_BaseReportFunctionPaneController_ZoomSliderToolTip"),
                                           QStringLiteral("ReportPanes")));
        // Connected after setRange, because QSlider moves its value into a new range and announces
        // that. Connected earlier, such a move could reach zoomSliderChanged and be stored as the
        // user's zoom.
        connect(m_zoomSlider, &QSlider::valueChanged, this, &BookEditorPane::zoomSliderChanged);
    }
    bar->addView(m_zoomSlider, false, ButtonBar::Left);
    bar->addView(zoomImage("ZoomLargerIcon"), true, ButtonBar::Left);

    QPointer<BookEditorPane> self(this);
    if (!m_bookThemeButton)
        m_bookThemeButton = PaneBarButtons::makeButton(
            QStringLiteral("BookThemeButton"), booksText("_BookEditor_BookThemeConfiguration_PopUpButton_Title"), QString(),
            [self](QWidget *sender) {
                if (self)
                    self->openBookThemeConfiguration(sender);
            },
            ButtonBarButton::EdgeInsets());
    if (!m_bookSettingsButton)
        m_bookSettingsButton = PaneBarButtons::makeButton(
            QStringLiteral("BookSettingsButton"), booksText("_BookEditor_BookConfiguration_PopUpButton_Title"), QString(),
            [self](QWidget *sender) {
                if (self)
                    self->openBookConfiguration(sender);
            },
            ButtonBarButton::EdgeInsets());
    // Makes the button on first use and writes it into the member passed by reference. This pane
    // becomes its delegate, so menuForButtonBarPopUpButton later supplies the menu by comparing
    // the button with these members.
    auto popUp = [this](QPointer<ButtonBarPopUpButton> &button, const char *image, const char *key) {
        if (!button) {
            button = new ButtonBarPopUpButton(TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(image)),
                                              booksText(key), booksText(key), {});
            button->setDelegate(this);
        }
        return button.data();
    };
    // Worked out again on each fill: without a controller, or with a database that may not be
    // written, the theme, settings and add buttons are disabled.
    const bool editable = m_bookController && !isReadOnly();
    for (ButtonBarButton *button :
         std::initializer_list<ButtonBarButton *>{m_bookThemeButton, m_bookSettingsButton,
                                                  popUp(m_addBookElementsPopupButton, "AddBookElement",
                                                        "_BookEditor_AddBookElements_PopUpButton_Title"),
                                                  popUp(m_addReportSectionPopupButton, "AddReportSection",
                                                        "_BookEditor_AddReportSection_PopUpButton_Title"),
                                                  popUp(m_addChartPageSectionPopupButton, "AddDiagramSection",
                                                        "_BookEditor_AddChart_PopUpButton_Title")}) {
        button->setEnabled(editable);
        bar->addView(button, true, ButtonBar::Center);
    }
    // Not tied to editable, since printing and exporting change nothing in the book. Whether there
    // is something to publish is decided when startPublishMenu builds the menu.
    popUp(m_startPublishPopupButton, "ShareButton", "_BookEditor_StartPublish_PopUpButton_Title");
    bar->addView(m_startPublishPopupButton, true, ButtonBar::Right);
}

QList<QWidget *> BookEditorPane::additionalViewsForNavigationButtonBarLeftToStandardButtons()
{
    QList<QWidget *> views = BaseFunctionPaneController::additionalViewsForNavigationButtonBarLeftToStandardButtons();
    PathPaneContainerController *path = pathPaneContainerController();
    // Finishing removes the last pane of the path, so the button is offered only when at least two
    // panes are there and one remains to return to.
    if (path && path->functionPaneDescriptionContainer() && path->functionPaneDescriptionContainer()->count() > 1) {
        if (!m_finishButtonBarButton) {
            QPointer<BookEditorPane> self(this);
            m_finishButtonBarButton = PaneBarButtons::makeFinishButton(
                L10n::app(QStringLiteral("_EditReportPane_FinishEditing"), QStringLiteral("ReportPanes")), [self] {
                    if (self)
                        self->closeEditBookPane();
                });
        }
        views.append(m_finishButtonBarButton);
    }
    return views;
}

QStringList BookEditorPane::subViewControllerClassNames() const
{
    return {PreviewColumnClassName, ContentsColumnClassName};
}

QRect BookEditorPane::rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                              FunctionPaneContainerView *)
{
    // A null column gives an empty class name, which leaves the answer to the layout instead of
    // dereferencing null.
    return columnLayout().rectOfColumn(column ? column->className() : QString(), bounds,
                                       columnLayout().storedOffset(this));
}

QList<FunctionPaneContainerViewSplitterView *> BookEditorPane::subViewControllerSplittersForBounds(const QRect &)
{
    FunctionPaneContainerViewSplitterView *splitter = columnLayout().makeSplitter(this);
    // An empty list, not a list holding null, is returned when the layout makes no splitter.
    return splitter ? QList<FunctionPaneContainerViewSplitterView *>{splitter}
                    : QList<FunctionPaneContainerViewSplitterView *>{};
}

int BookEditorPane::positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &, int &,
                                       const QRect &bounds, FunctionPaneContainerView *)
{
    // The two reference arguments are left as the caller set them; only the position is computed
    // here.
    return columnLayout().positionOfSplitter(splitter, bounds);
}

void BookEditorPane::splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                                   const QRect &bounds)
{
    columnLayout().splitterDragged(splitter, delta);
    BaseFunctionPaneController::splitterHasBeenDraggedByDelta(splitter, delta, bounds);
}

bool BookEditorPane::isReadOnly() const
{
    // Either reason is enough: the program's read-only mode, or a database that cannot be written.
    // Saving, the question on leaving and the editing buttons depend on this answer.
    ManagedObjectContext *context = managedObjectContext();
    return isInReadOnlyMode() || (context && context->isReadOnly());
}

QUndoStack *BookEditorPane::undoManagerToUseWhenPaneIsVisible() const
{
    // Null while no book is loaded. Undo then has no stack of this pane to work on.
    return m_bookController ? m_bookController->undoManager() : nullptr;
}

void BookEditorPane::breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
    FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler)
{
    // Without a handler nobody waits for an answer, so no question is shown. With one, each way
    // through this method ends in calling it, because the change of panes waits for it.
    if (!completionHandler)
        return;
    // The last description of the updated container shows where the path is going, which tells a
    // step into an item's report editor from really leaving the book.
    const FunctionPaneDescriptionPtr last = container ? container->lastFunctionPaneDescription() : nullptr;
    // The report editor of one of the book's items: the book stays as it is, in memory.
    if ((last && last->functionPaneName() == EditReportInBookPaneName) || isReadOnly() || !m_bookController
        || m_tornDown) {
        completionHandler();
        return;
    }
    m_leaveQuestion = std::make_unique<AlertPresenter>();
    // The wording depends on whether a live record exists, so a book whose record was deleted
    // meanwhile is asked about like a new one.
    const bool edited = savedBook() != nullptr;
    m_leaveQuestion->setMessageText(
        booksText(edited ? "_BookEditor_ShouldSaveEditedBookMessage" : "_BookEditor_ShouldSaveNewBookMessage"));
    m_leaveQuestion->setInformativeText(
        booksText(edited ? "_BookEditor_ShouldSaveEditedBookInformative" : "_BookEditor_ShouldSaveNewBookInformative"));
    // The alert answers with the number of the chosen button. Only this number saves; any other
    // answer, Discard included, leaves without writing.
    const int save = m_leaveQuestion->addButtonWithTitle(commonText("_Common_Save"));
    m_leaveQuestion->addButtonWithTitle(commonText("_Common_Discard"));
    m_leaveQuestion->messageBox()->setIconPixmap(QPixmap::fromImage(
        TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"), QSize(64, 64))));
    QPointer<BookEditorPane> self(this);
    m_leaveQuestion->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr,
                                              [self, save, completionHandler](int response) {
        // The pane never refuses to go.
        if (self && response == save)
            self->saveAsSavedBookWithCompletionHandler(completionHandler);
        else
            completionHandler();
    });
}

void BookEditorPane::saveAsSavedBookWithCompletionHandler(std::function<void()> completionHandler)
{
    // Lets the method be called without a handler, so the many exits below need not test for one.
    auto finish = [completionHandler] {
        if (completionHandler)
            completionHandler();
    };
    ManagedObjectContext *context = managedObjectContext();
    Book *current = book();
    // Leaving early counts as finished, not as failed: the caller's handler runs, and a database
    // save that waits for it can go on.
    if (!current || !context || isReadOnly()) {
        finish();
        return;
    }
    // A book that could not be read stays as it was stored until the user changes it.
    if (current->readError() && !m_bookController->hasChanges()) {
        finish();
        return;
    }
    SavedBook *saved = savedBook();
    if (!saved) {
        saved = dynamic_cast<SavedBook *>(context->insertNewObject(QStringLiteral("SavedBook")));
        m_savedBook = saved;
        // Puts the new record into the pane's description, so that the title lookup and a later
        // opening of the same description find it instead of starting with an empty book.
        if (const FunctionPaneDescriptionPtr description = functionPaneDescription())
            description->setAttribute(SavedBookKey, QVariant::fromValue(static_cast<BaseObject *>(saved)));
    }
    // Covers the case that the insertion gave nothing of the expected type; the waiting caller is
    // still answered.
    if (!saved) {
        finish();
        return;
    }
    // The thumbnail counts the book's pages only when they were counted for the book as it is
    // now; the save does not count them itself.
    const int pageCount = m_countedPageCountStamp == m_bookChangeStamp ? m_countedPageCount : 0;
    QPointer<BookEditorPane> self(this);
    // Two steps follow each other: first the book is written into the record, then the thumbnail
    // is made. finish runs only after the second, so the database is not saved between them.
    saved->serializeBook(current, [self, saved, finish, pageCount](const Error &error) {
        if (!self || error) {
            if (self)
                self->presentError("_BookEditor_BookCouldNotBeStored", error);
            finish();
            return;
        }
        // The date moves only after the book was written, so a failed attempt leaves the earlier
        // date standing.
        saved->setDate(QDateTime::currentDateTime());
        // A failed thumbnail is not reported and does not stop markSaved, because the book's
        // contents are already in the record by then. If the controller has gone in the meantime,
        // only finish runs.
        saved->setThumbnailImageFromBookInBookController(self->m_bookController.get(), pageCount, [self, finish](const Error &) {
            if (self && self->m_bookController)
                self->m_bookController->markSaved();
            finish();
        });
    });
}

void BookEditorPane::presentError(const QString &messageKey, const Error &error)
{
    // Kept in a member because the alert has to outlive this call while its sheet is open. A newer
    // error replaces the one before it.
    m_errorAlert = std::make_unique<AlertPresenter>();
    m_errorAlert->setMessageText(L10n::core(messageKey, QStringLiteral("CoreBooks")));
    m_errorAlert->setInformativeText(error.localizedDescription());
    m_errorAlert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr, {});
}

std::shared_ptr<BaseSheet> BookEditorPane::configurationSheetForBookItem(BookBaseItem *item)
{
    BookController *controller = m_bookController.get();
    if (!item || !controller)
        return nullptr;
    // The casts are tried in turn and the first match decides. Since qobject_cast also accepts
    // subclasses, a section class derived from one of these has to be tested before its base
    // class.
    if (auto *personSection = qobject_cast<BookPersonSection *>(item))
        return std::make_shared<BookPersonSectionItemConfigurationSheet>(personSection, controller);
    if (auto *familySection = qobject_cast<BookFamilySection *>(item))
        return std::make_shared<BookFamilySectionItemConfigurationSheet>(familySection, controller);
    if (auto *chartPage = qobject_cast<BookChartPageReportBuilderSection *>(item))
        return BookChartPageSectionConfigurationSheet::sheetForChartPageSection(chartPage, controller);
    if (auto *listSection = qobject_cast<BookBaseObjectsBasedReportBuilderSection *>(item))
        return std::make_shared<BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet>(listSection, controller);
    // These kinds are matched by their type name rather than by a cast. The static_cast below
    // relies on each of them deriving from BookBaseReportBuilderSection, so a type added to this
    // condition must do so as well.
    const QString kind = item->type();
    if (kind == BookPersonBasedReportBuilderSection::TypeName || kind == BookFamilyBasedReportBuilderSection::TypeName
        || kind == BookStoryBasedReportBuilderSection::TypeName)
        return std::make_shared<BookObjectBasedReportBuilderSectionItemConfigurationSheet>(
            static_cast<BookBaseReportBuilderSection *>(item), controller);
    if (auto *savedChart = qobject_cast<BookSavedChartPageReportBuilderSection *>(item))
        return std::make_shared<BookSavedChartPageReportBuilderSectionSheet>(savedChart, controller);
    if (auto *savedReport = qobject_cast<BookSavedReportSection *>(item))
        return std::make_shared<BookSavedReportSectionConfigurationSheet>(savedReport, controller);
    // Null tells the caller that this kind of item has no sheet of its own.
    return nullptr;
}

void BookEditorPane::updateBookConfigurationView()
{
    Book *current = book();
    if (!current)
        return;
    const ConfigurationView::Objects objects = current->bookConfigurationsToDisplay();
    // The view is made once and afterwards gets new objects only when the list differs. Setting an
    // equal list again would rebuild its contents for nothing, possibly while the user works in
    // it.
    if (!m_bookConfigurationView)
        m_bookConfigurationView = new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    else if (m_bookConfigurationView->configurationUserInterfaceObjectsToDisplay() != objects)
        m_bookConfigurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
}

void BookEditorPane::updateThemeBookConfigurationView()
{
    Book *current = book();
    if (!current)
        return;
    const ConfigurationView::Objects objects = current->bookThemeConfigurationsToDisplay();
    // Kept and refreshed in the same way as the view for the book's settings, but fed with the
    // theme's objects.
    if (!m_bookThemeConfigurationView)
        m_bookThemeConfigurationView =
            new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    else if (m_bookThemeConfigurationView->configurationUserInterfaceObjectsToDisplay() != objects)
        m_bookThemeConfigurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
}

void BookEditorPane::openBookThemeConfiguration(QWidget *sender)
{
    // A second click on the button closes its popover.
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // Brought up to date just before showing, because the objects to display may have changed
    // since the view was last filled.
    updateThemeBookConfigurationView();
    if (m_bookThemeConfigurationView)
        m_bookThemeConfigurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge(1), 800);
}

void BookEditorPane::openBookConfiguration(QWidget *sender)
{
    if (!sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    updateBookConfigurationView();
    if (m_bookConfigurationView)
        m_bookConfigurationView->showAsPopoverAttachedToView(sender, BaseFloatingWidget::Edge(1), 1000);
}

void BookEditorPane::updatePreviewViewForSelectedBookItem(BookBaseItem *item)
{
    if (m_tornDown)
        return;
    // Only the latest item is kept, and the delayed call reads it when it fires. Each request
    // cancels the waiting one and starts the delay again, so three quick selections lead to one
    // rebuild, for the third item.
    m_lastSelectedBookItem = item;
    DelayedPerform::cancelPreviousPerformRequests(this, DelayedUpdatePreviewViewKey);
    DelayedPerform::performAfterDelay(this, DelayedUpdatePreviewViewKey, PreviewRebuildDelay,
                                      [this] { delayedUpdatePreviewView(); });
}

void BookEditorPane::delayedUpdatePreviewView()
{
    if (m_tornDown)
        return;
    // One rebuild at a time: a request during a rebuild comes back until it has finished.
    if (m_isCurrentlyRebuildingNodesContainerForPreview) {
        DelayedPerform::cancelPreviousPerformRequests(this, DelayedUpdatePreviewViewKey);
        DelayedPerform::performAfterDelay(this, DelayedUpdatePreviewViewKey, PreviewRebuildDelay,
                                          [this] { delayedUpdatePreviewView(); });
        return;
    }
    BookPreviewViewSubViewController *preview = bookPreviewViewSubViewController();
    BookReportView *view = preview ? preview->bookReportView() : nullptr;
    // Leaves before the rebuilding flag is set. Set without a merge to clear it, the flag would
    // make each later request put itself off without end.
    if (!m_bookController || !view)
        return;
    m_isCurrentlyRebuildingNodesContainerForPreview = true;
    ++m_previewRebuildCount;
    view->setPageFormat(m_bookController->pageFormat().value_or(ReportPageFormat()));
    // The controller decides what a selection shows, which may be several items. A null selection
    // is passed on as it is.
    const QList<BookBaseItem *> items =
        m_bookController->bookItemsToDisplayForSelectedBookItem(m_lastSelectedBookItem.data());
    m_bookWrappersToDisplay.clear();
    m_mergedNodesContainerToDisplay.reset();
    ManagedObjectContext *context = managedObjectContext();
    bool needsPageNumbers = false;
    for (BookBaseItem *item : items)
        if (auto wrapper = ReportBookWrapper::initWithBookBaseItem(
                item, context ? context->coreDataPackageController() : nullptr)) {
            // Limits how much of a long section the preview works out. The wrappers for counting
            // and export come from the controller instead and do not get this limit here.
            wrapper->setMaximumObjectCount(PreviewMaximumObjectCount);
            // Some items print the page numbers of others. If those were counted at the present
            // stamp they are handed over; otherwise the item is shown without them first and the
            // count is started once this rebuild is done.
            if (wrapper->dependsOnStartPagesOfBookItems()) {
                if (m_startPagesStamp == m_bookChangeStamp)
                    wrapper->setStartPagesOfBookItems(m_startPagesOfBookItems);
                else
                    needsPageNumbers = true;
            }
            m_bookWrappersToDisplay.append(wrapper);
        }
    // Stays visible until the completion below hides it, after the last wrapper was merged or the
    // first one failed.
    preview->setProgressIndicatorIsVisible(true, true);
    QPointer<BookEditorPane> self(this);
    mergeAllNodesContainersForBookWrappersToDisplayWithCompletionHandler(
        [self, needsPageNumbers](std::unique_ptr<ReportNodesContainer> container, const Error &error) {
            if (!self || self->m_tornDown)
                return;
            BookPreviewViewSubViewController *preview = self->bookPreviewViewSubViewController();
            BookReportView *view = preview ? preview->bookReportView() : nullptr;
            // The note that the stored book could not be read belongs to the untouched book. Once
            // the user has changed it, the note is dropped and only errors of the current rebuild
            // are shown.
            if (self->m_bookReadError && self->m_bookController && self->m_bookController->hasChanges())
                self->m_bookReadError = Error();
            if (preview)
                preview->displayError(error.isNull() ? self->m_bookReadError : error);
            // The view shows the new pages before the old container goes.
            std::unique_ptr<ReportNodesContainer> shown = error.isNull() ? std::move(container) : nullptr;
            if (view)
                view->setReportNodesContainer(shown.get());
            // The view was given a raw pointer, so the container must be owned here for as long as
            // it is displayed. Assigning also deletes the previous container, which the view has
            // let go of by now.
            self->m_displayedNodesContainer = std::move(shown);
            if (preview)
                preview->setProgressIndicatorIsVisible(false, true);
            // Cleared only now that the new container is in place, which lets a request that was
            // put off go through. The merge calls this completion after success and after an
            // error, so the flag does not stay set while the pane lives.
            self->m_isCurrentlyRebuildingNodesContainerForPreview = false;
            // Counting comes after the pages are shown, so the user does not wait for it. After an
            // error there is nothing to number and no count is started.
            if (needsPageNumbers && error.isNull())
                self->countPagesOfBook();
        });
}

void BookEditorPane::countPagesOfBook()
{
    if (m_tornDown || !m_bookController || !book())
        return;
    // Adds up the objects two levels below the chapters: two sections with 30 and 50 objects give
    // 80. Beyond the limit no count is started, and the contents stay without page numbers.
    qsizetype objects = 0;
    for (BookBaseItem *chapter : book()->children())
        for (BookBaseItem *section : chapter->children())
            objects += section->children().size();
    if (objects > PreviewPageCountMaximumObjectCount)
        return;
    if (m_pageCounter) {
        // A count already running for this very state of the book is left to finish; starting over
        // would only delay the result.
        if (m_pageCounterStamp == m_bookChangeStamp)
            return;
        // The book changed since this count began.
        m_pageCounter->teardown();
        m_pageCounter.reset();
    }
    // Noted before the count starts, so the completion can tell whether the book has changed while
    // pages were being counted.
    m_pageCounterStamp = m_bookChangeStamp;
    m_pageCounter = std::make_unique<ReportPDFWriter>(m_bookController->currentReportBookWrappersForPDFExport(),
                                                      ReportPDFWriter::BookMode,
                                                      m_bookController->pageFormat().value_or(ReportPageFormat()));
    QPointer<BookEditorPane> self(this);
    m_pageCounter->countPagesOfBookItemsWithCompletionHandler([self](const QHash<quint64, int> &startPages, const Error &error) {
        if (!self || self->m_tornDown)
            return;
        // The total is taken while the counter still exists, as it is released just below. It goes
        // with the stamp of the count's beginning, so a count overtaken by an edit is turned away.
        if (error.isNull() && !startPages.isEmpty() && self->m_pageCounter)
            self->keepCountedPageCount(self->m_pageCounter->countedPageCount(), self->m_pageCounterStamp);
        // The writer is dropped after it has returned from this call.
        if (ReportPDFWriter *counter = self->m_pageCounter.release())
            QTimer::singleShot(0, QCoreApplication::instance(), [counter] { delete counter; });
        // Start pages of an older state are thrown away. If the count began at stamp 7 and an edit
        // made it 8, nothing is stored, and the next rebuild that needs numbers starts a new
        // count.
        if (self->m_pageCounterStamp != self->m_bookChangeStamp)
            return;
        // A book that cannot be counted keeps its contents without numbers, and is not
        // counted again until it changes.
        self->m_startPagesOfBookItems = startPages;
        // With the stamps equal, the rebuild requested next hands over these pages and no longer
        // asks for a count, which ends the circle of rebuilding and counting.
        self->m_startPagesStamp = self->m_pageCounterStamp;
        self->updatePreviewViewForSelectedBookItem(self->m_lastSelectedBookItem.data());
    });
}

void BookEditorPane::keepCountedPageCount(int pageCount, quint64 stamp)
{
    // A count of the book as it was before a change says nothing about it now.
    if (pageCount <= 0 || stamp != m_bookChangeStamp)
        return;
    // The number and its stamp are set together, since the save trusts the number only when the
    // stamp matches. Both the background count and a finished export end up here.
    m_countedPageCount = pageCount;
    m_countedPageCountStamp = stamp;
}

void BookEditorPane::mergeAllNodesContainersForBookWrappersToDisplayWithCompletionHandler(const MergeCompletion &completion)
{
    // End of the chain: with no wrapper left, the merged container is handed to the completion. It
    // is null when there was nothing to show, and that is not an error.
    if (m_bookWrappersToDisplay.isEmpty()) {
        completion(std::move(m_mergedNodesContainerToDisplay), Error());
        return;
    }
    // Strictly one after another: the next wrapper is asked once this one has answered.
    std::shared_ptr<ReportBookWrapper> wrapper = m_bookWrappersToDisplay.takeFirst();
    QPointer<BookEditorPane> self(this);
    // The callback captures the wrapper, because it has already left the list and would otherwise
    // be destroyed before it could answer.
    wrapper->retrieveNodesContainerForBookWithCitationsContainer(
        nullptr, 2, [self, wrapper, completion](std::unique_ptr<ReportNodesContainer> container, const Error &error) {
            if (!self || self->m_tornDown)
                return;
            // The first error ends the whole merge. The waiting wrappers and the part merged so
            // far are dropped, so the next rebuild does not start with leftovers.
            if (!error.isNull()) {
                self->m_bookWrappersToDisplay.clear();
                self->m_mergedNodesContainerToDisplay.reset();
                completion(nullptr, error);
                return;
            }
            // A wrapper may answer without a container; it then adds nothing and the next one
            // follows. The first container becomes the base, and later ones are merged into it in
            // the order of the items.
            if (container) {
                if (!self->m_mergedNodesContainerToDisplay)
                    self->m_mergedNodesContainerToDisplay = std::move(container);
                else
                    // Each section keeps its own page style, as it prints.
                    self->m_mergedNodesContainerToDisplay->mergeNodesContainer(*container, true, true);
            }
            // Calls itself for the rest of the list. With three wrappers the method runs four
            // times: three times to ask one, and a last time to deliver the result.
            self->mergeAllNodesContainersForBookWrappersToDisplayWithCompletionHandler(completion);
        });
}

QString BookEditorPane::pdfCreatorString()
{
    return QStringLiteral("%1 (%2)").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
}

void BookEditorPane::generatePDFDataWithCompletionHandler(const PDFDataCompletion &completion,
                                                          DocumentPrinting *printOn)
{
    // An empty path asks generatePDF for the data in memory. The written flag means nothing in
    // that case and is left out.
    generatePDF(QString(), [completion](const QByteArray &data, bool, const Error &error) {
        if (completion)
            completion(data, error);
    }, printOn);
}

void BookEditorPane::generatePDFFileAtPathWithCompletionHandler(const QString &path, const PDFFileCompletion &completion)
{
    generatePDF(path, [completion](const QByteArray &, bool written, const Error &error) {
        if (completion)
            completion(written, error);
    });
}

void BookEditorPane::generatePDF(const QString &filePath, const PDFCompletion &completion, DocumentPrinting *printOn)
{
    // One document at a time: a writer that still exists refuses the next request. The caller then
    // gets no data, written as false and a null error, so a null error alone does not mean that a
    // document was made.
    if (!m_bookController || m_pdfWriter) {
        if (completion)
            completion({}, false, Error());
        return;
    }
    QWidget *window = contentView() ? contentView()->window() : nullptr;
    if (m_pdfWriterProgressWindow)
        m_pdfWriterProgressWindow->teardown();
    m_pdfWriterProgressWindow = std::make_shared<ProgressWindow>(window);
    m_pdfWriterProgressWindow->setHeadlineTextString(booksText("_Books_SaveAsPDF_ProgressWindow_Headline"));
    m_pdfWriterProgressWindow->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"), true));
    // Indeterminate until the writer tells how many reports there are.
    m_pdfWriterProgressWindow->setProgress(-1);
    m_pdfWriterProgressWindow->open();

    PathPaneContainerController *path = pathPaneContainerController();
    DocumentPrinting *printing = DocumentPrinting::forDocument(path ? path->document() : nullptr);
    // The document's page setup comes first and the controller's page format is the fallback. The
    // format of this run can thus differ from the book's, which is why the two are compared before
    // its page count is kept.
    QPrinter *printer = printing ? printing->printInfo() : nullptr;
    const ReportPageFormat format =
        printer ? ReportPageFormat::pageFormatForPrintInfo(printer->pageLayout(), printing->printInfoHasBeenChangedManually())
                : m_bookController->pageFormat().value_or(ReportPageFormat());
    m_pdfWriter = std::make_unique<ReportPDFWriter>(m_bookController->currentReportBookWrappersForPDFExport(),
                                                    ReportPDFWriter::BookMode, format);
    m_pdfWriter->setReportPDFWriterDelegate(this);
    m_pdfWriter->setPdfInfo_Title(book() ? book()->title() : QString());
    m_pdfWriter->setPdfInfo_Author(book() ? book()->author() : QString());
    m_pdfWriter->setPdfInfo_Creator(pdfCreatorString());
    // Printed, the pages are drawn on the printer as into the PDF.
    const bool printed = printOn != nullptr;
    if (printOn) {
        // The job's printer gets the layout of the very format the writer works with, so paper and
        // laid out pages agree.
        std::shared_ptr<QPrinter> printer = printOn->printerForJob(format.pageLayout());
        QPrinter *job = printer.get();
        m_pdfWriter->setTargetDevice(printer, [job] { job->abort(); });
    }
    ReportPDFWriter *writer = m_pdfWriter.get();
    m_pdfWriterProgressWindow->setCancelTarget(this);
    m_pdfWriterProgressWindow->setCancelAction([writer] { writer->cancelPDFGeneration(); });
    QPointer<BookEditorPane> self(this);
    // The document's pages count for the book when they are of its own page format.
    const bool inBookFormat = format == m_bookController->pageFormat().value_or(ReportPageFormat());
    // Taken at the start. If the book is edited while the document is being written, the stamps
    // differ at the end and the page count is not kept.
    const quint64 stamp = m_bookChangeStamp;
    // Both kinds of output end here. The completion is called last but while m_pdfWriter still
    // exists, so a caller can ask the writer for its pages or whether it was cancelled; print
    // depends on that. For the same reason a new document cannot be started from within the
    // completion.
    const auto done = [self, completion, inBookFormat, stamp, printed](const QByteArray &data, bool written, const Error &error) {
        if (!self)
            return;
        // A printed run delivers no data and a file run only the written flag, so either one, or
        // non-empty data, shows that pages came out. A run that produced nothing does not set the
        // count.
        if (inBookFormat && error.isNull() && (printed || !data.isEmpty() || written) && self->m_pdfWriter)
            self->keepCountedPageCount(self->m_pdfWriter->countedPageCount(), stamp);
        if (self->m_pdfWriterProgressWindow)
            self->m_pdfWriterProgressWindow->close();
        // The writer goes once its completion has returned.
        if (self->m_pdfWriter) {
            // Cuts off progress reports first, since the writer lives on until the event loop runs
            // again. With the pane as the timer's context, the timer does nothing if the pane is
            // destroyed before that.
            self->m_pdfWriter->setReportPDFWriterDelegate(nullptr);
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->m_pdfWriter.reset();
            });
        }
        if (completion)
            completion(data, written, error);
    };
    if (filePath.isEmpty())
        m_pdfWriter->generatePDFDataWithCompletionHandler([done](const QByteArray &data, const Error &error) {
            done(data, false, error);
        });
    else
        m_pdfWriter->generatePDFFileAtPathWithCompletionHandler(filePath, [done](bool written, const Error &error) {
            done({}, written, error);
        });
}

void BookEditorPane::reportPDFWriterDidReachLayoutCheckpoint(ReportPDFWriter *, float progress, int totalReportsCount,
                                                             int currentReportIndex)
{
    if (!m_pdfWriterProgressWindow)
        return;
    // The text takes the current report first and the total second, for example 3 and 12.
    QString text = booksText("_PDFWriter_Progress_ProgressText").arg(currentReportIndex).arg(totalReportsCount);
    // The progress inside a report is a fraction and is cut to whole percent, so 0.756 shows as
    // 75. The bar ignores it and counts reports: the third of 12 gives 25.
    if (progress > 0)
        text += QStringLiteral(" (%1 %)").arg(int(progress * 100));
    // Without reports there is nothing to measure: the bar stays indeterminate.
    m_pdfWriterProgressWindow->setProgress(totalReportsCount > 0 ? float(currentReportIndex) * 100.0f / float(totalReportsCount)
                                                                 : -1.0f);
    m_pdfWriterProgressWindow->setProgressTextUnderIndicator(text);
}

void BookEditorPane::saveAsPDF()
{
    if (!m_bookController)
        return;
    // Problems show as the items' warning signs; nothing is written.
    if (!m_bookController->collectGenerateErrorInformationsAddWarnings(true).isEmpty())
        return;
    continueSaveAsPDFAfterErrorCheck();
}

void BookEditorPane::continueSaveAsPDFAfterErrorCheck()
{
    // A title made only of spaces is empty once trimmed and gets the general name for untitled
    // things, so the proposed file name is not just an extension.
    const QString title = book() ? book()->title().trimmed() : QString();
    const QString name = PublishingSavePanel::pathWithExtension(title.isEmpty() ? commonText("_Common_UnnamedTitle") : title,
                                                                QStringLiteral("pdf"));
    QPointer<BookEditorPane> self(this);
    // An empty path means that the panel was left without choosing a file, and nothing is
    // generated.
    PublishingSavePanel::beginSavePanel(contentView() ? contentView()->window() : nullptr,
                                        LastExportFolder::proposedPath(name), QStringLiteral("pdf"),
                                        [self](const QString &path) {
                                            if (self && !path.isEmpty())
                                                self->saveAsPDFAtPath(path);
                                        });
}

void BookEditorPane::saveAsPDFAtPath(const QString &path)
{
    QPointer<BookEditorPane> self(this);
    // Written straight into the file: a book of many thousand pages is not held in memory.
    generatePDFFileAtPathWithCompletionHandler(path, [self, path](bool written, const Error &error) {
        if (!self)
            return;
        // Tested before the general error, because a file that could not be written also arrives
        // as an error, and only here can the message name the path.
        if (ReportPDFWriter::isFileNotWrittenError(error)) {
            PublishingSavePanel::showAlertSheet(self->contentView() ? self->contentView()->window() : nullptr,
                                                booksText("_Books_SaveAsPDF_Failed"),
                                                booksText("_Books_SaveAsPDF_WriteFailed").arg(path, error.localizedDescription()));
            return;
        }
        if (!error.isNull()) {
            self->presentError("_Books_SaveAsPDF_Failed", error);
            return;
        }
        // Neither an error nor a file, as after a request that was refused because another
        // document was being made. There is nothing to announce.
        if (!written)
            return;
        // Remembered only after a success, so a folder that could not be written to is not
        // proposed next time.
        LastExportFolder::remember(path);
        // An alert left from an earlier export is closed properly before its owner pointer is
        // overwritten.
        if (self->m_pdfSavedAlert)
            self->m_pdfSavedAlert->teardown();
        self->m_pdfSavedAlert = std::make_unique<AlertPresenter>();
        AlertPresenter *alert = self->m_pdfSavedAlert.get();
        alert->setAlertStyle(AlertPresenter::Style::Informational);
        alert->setMessageText(booksText("_Books_SaveAsPDF_Successful"));
        alert->setInformativeText(booksText("_Books_SaveAsPDF_Successful_Informative_Text"));
        alert->addButtonWithTitle(commonText("_Common_OKButton"));
        // The number of this button is compared with the answer. Other answers just close the
        // alert, and the file stays where it was written.
        const int open = alert->addButtonWithTitle(booksText("_Books_SaveAsPDF_Open_In_Preview"));
        alert->messageBox()->setIconPixmap(QPixmap::fromImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"), QSize(64, 64))));
        alert->beginSheetModalForWindow(self->contentView() ? self->contentView()->window() : nullptr,
                                        [path, open](int response) {
                                            if (response == open)
                                                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
                                        });
    });
}

void BookEditorPane::print()
{
    PathPaneContainerController *path = pathPaneContainerController();
    QPointer<DocumentPrinting> printing = DocumentPrinting::forDocument(path ? path->document() : nullptr);
    // The print panel is the last condition, so the user is not asked for print settings when
    // there is no book or a document is still being made.
    if (!printing || !m_bookController || m_pdfWriter || !printing->runPrintPanel())
        return;
    QPointer<BookEditorPane> self(this);
    // Goes the way of a PDF in memory but with a print target. The document's printing object is
    // held weakly, since the document may be closed before the job ends.
    generatePDFDataWithCompletionHandler(
        [self, printing](const QByteArray &, const Error &error) {
            if (!self)
                return;
            if (!error.isNull()) {
                self->presentError("_Books_Print_Failed", error);
                return;
            }
            // A cancelled book prints nothing and says nothing.
            const int pages = self->m_pdfWriter ? self->m_pdfWriter->countedPageCount() : 0;
            // The writer is dropped only after this handler has returned, so it can still be asked
            // here. Without pages, or after a cancel, the job is not reported as printed.
            if (printing && pages > 0 && !self->m_pdfWriter->isCancelled())
                printing->jobDidPrint(pages);
        },
        printing);
}

void BookEditorPane::zoomSliderChanged()
{
    if (!m_zoomSlider)
        return;
    // The slider counts in percent: 150 becomes a factor of 1.5 for the preview, while 150 itself
    // is stored, as the default value and the restoring code expect.
    if (BookPreviewViewSubViewController *preview = bookPreviewViewSubViewController())
        preview->setZoomFactor(m_zoomSlider->value() / 100.0, true);
    setValueForKey(m_zoomSlider->value(), ZoomKey);
}

void BookEditorPane::updateZoomSlider()
{
    BookPreviewViewSubViewController *preview = bookPreviewViewSubViewController();
    if (!m_zoomSlider || !preview)
        return;
    // Without the blocker, setting the slider would call zoomSliderChanged, which would push the
    // zoom back into the preview and store it as if the user had chosen it.
    const QSignalBlocker blocker(m_zoomSlider);
    // Rounded, not cut: 0.57 times 100 comes out just below 57 in double arithmetic, and cutting
    // would show 56.
    m_zoomSlider->setValue(int(std::lround(preview->zoomFactor() * 100)));
}

void BookEditorPane::printInfoChanged()
{
    if (!m_bookController)
        return;
    PathPaneContainerController *path = pathPaneContainerController();
    DocumentPrinting *printing = DocumentPrinting::forDocument(path ? path->document() : nullptr);
    QPrinter *printer = printing ? printing->printInfo() : nullptr;
    // A document without a printer gets the format of a default QPageLayout, so the controller has
    // a page format in either case.
    m_bookController->setPageFormat(printer ? ReportPageFormat::pageFormatForPrintInfo(
                                                  printer->pageLayout(), printing->printInfoHasBeenChangedManually())
                                            : ReportPageFormat::pageFormatForPrintInfo(QPageLayout(), false));
}

void BookEditorPane::closeEditBookPane()
{
    if (PathPaneContainerController *path = pathPaneContainerController())
        path->removeLastFunctionPane();
}

QMenu *BookEditorPane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    // Also keeps a null button from matching a member whose button has not been made yet, as both
    // would compare equal.
    if (!button)
        return nullptr;
    if (button == m_addBookElementsPopupButton)
        return addBookElementsMenu(button);
    if (button == m_addReportSectionPopupButton)
        return addReportSectionMenu(button);
    if (button == m_addChartPageSectionPopupButton)
        return addChartPageMenu(button);
    if (button == m_startPublishPopupButton)
        return startPublishMenu(button);
    return nullptr;
}

QMenu *BookEditorPane::addBookElementsMenu(QWidget *parent)
{
    // Made anew for each opening, so the enabled states below describe the book at that moment.
    // The button is its parent and owns it.
    auto *menu = new QMenu(parent);
    BookContentsListSubViewController *contents = bookContentsListSubViewController();
    Book *current = book();
    addHeading(menu, "_BookEditor_AddBookElements_Chapters_Subtitle");
    QAction *preface = menu->addAction(booksText("_BookEditor_AddPrefaceChapter"));
    QAction *content = menu->addAction(booksText("_BookEditor_AddContentChapter"));
    QAction *appendix = menu->addAction(booksText("_BookEditor_AddAppendixChapter"));
    // A book has one preface and one appendix at most.
    preface->setEnabled(current && !current->prefaceChapter());
    content->setEnabled(current != nullptr);
    appendix->setEnabled(current && !current->appendixChapter());
    // The outline column is the receiver, so Qt drops the connections if it is destroyed while the
    // menu is open.
    if (contents) {
        connect(preface, &QAction::triggered, contents, &BookContentsListSubViewController::addPrefaceChapter);
        connect(content, &QAction::triggered, contents, &BookContentsListSubViewController::addContentChapter);
        connect(appendix, &QAction::triggered, contents, &BookContentsListSubViewController::addAppendixChapter);
    }
    menu->addSeparator();
    addHeading(menu, "_BookEditor_AddBookElements_Other_Subtitle");
    const QStringList generic = BookGenericReportBuilderSection::availableGenericBookReportBuilderClasses();
    for (const QString &className : generic) {
        QAction *action = menu->addAction(menuIcon(BookReportBuilders::reportMaskIconName(className)),
                                          BookReportBuilders::reportName(className));
        action->setData(className);
        if (contents)
            connect(action, &QAction::triggered, contents,
                    [contents, className] { contents->addGenericSectionWithReportBuilderClass(className); });
    }
    // An empty list would leave the heading standing alone, so a disabled entry tells that there
    // is nothing to choose.
    if (generic.isEmpty())
        menu->addAction(booksText("_BookEditor_AddBookElements_NoOtherElements"))->setEnabled(false);
    return menu;
}

QMenu *BookEditorPane::addReportSectionMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    BookContentsListSubViewController *contents = bookContentsListSubViewController();
    // Shared by the entries of this menu: without an outline column to receive the command an
    // entry is shown disabled and stays unconnected. Otherwise the column is the connection's
    // context, which ends the connection with it.
    auto add = [&](QAction *action, std::function<void()> run) {
        action->setEnabled(contents != nullptr);
        if (contents)
            connect(action, &QAction::triggered, contents, run);
        return action;
    };
    addHeading(menu, "_BookEditor_AddReportSection_PersonOrFamilyBased_Subtitle");
    add(menu->addAction(menuIcon(QStringLiteral("AddBookPersonSectionMenuIcon")), booksText("_BookEditor_AddPersonSection")),
        [contents] { contents->addPersonSection(); });
    add(menu->addAction(menuIcon(QStringLiteral("AddBookFamilySectionMenuIcon")), booksText("_BookEditor_AddFamilySection")),
        [contents] { contents->addFamilySection(); });
    using Adder = void (BookContentsListSubViewController::*)(const QString &);
    // Each row joins a heading, the report classes listed under it and the outline method that
    // adds a section of that kind. A further kind based on class names needs only one more row.
    const struct
    {
        const char *heading;
        QStringList classes;
        Adder adder;
    } groups[] = {
        {"_BookEditor_AddReportSection_ReportsForPersons_Subtitle",
         BookPersonBasedReportBuilderSection::availablePersonBasedReportBuilderClasses(),
         &BookContentsListSubViewController::addPersonBasedReportBuilderSectionWithReportBuilderClass},
        {"_BookEditor_AddReportSection_ReportsForFamilies_Subtitle",
         BookFamilyBasedReportBuilderSection::availableFamilyBasedReportBuilderClasses(),
         &BookContentsListSubViewController::addFamilyBasedReportBuilderSectionWithReportBuilderClass},
        {"_BookEditor_AddReportSection_ReportsForStories_Subtitle",
         BookStoryBasedReportBuilderSection::availableStoryBasedReportBuilderClasses(),
         &BookContentsListSubViewController::addStoryBasedReportBuilderSectionWithReportBuilderClass},
        {"_BookEditor_AddReportSection_ReportsUsingBaseObjects_Subtitle",
         BookBaseObjectsBasedReportBuilderSection::availableBaseObjectsBasedReportBuilderClasses(),
         &BookContentsListSubViewController::addBaseObjectsBasedReportBuilderSectionWithReportBuilderClass},
    };
    for (const auto &group : groups) {
        menu->addSeparator();
        addHeading(menu, group.heading);
        for (const QString &className : group.classes) {
            QAction *action = menu->addAction(menuIcon(BookReportBuilders::reportMaskIconName(className)),
                                              booksText("_BookEditor_NameWithEllipsisExtension")
                                                  .arg(BookReportBuilders::reportName(className)));
            action->setData(className);
            // Copied out of the row because the action is triggered after this method has
            // returned, when the table no longer exists. Capturing group by reference would leave
            // the lambda with a dangling one.
            const Adder adder = group.adder;
            add(action, [contents, adder, className] { (contents->*adder)(className); });
        }
    }
    menu->addSeparator();
    addHeading(menu, "_BookEditor_AddReportSection_OtherReports_Subtitle");
    // These entries carry the plain report name, without the ellipsis form used for the groups
    // above, and go straight to the adder for generic sections.
    for (const QString &className : BookGenericReportBuilderSection::availableGenericReportBuilderClasses()) {
        QAction *action = menu->addAction(menuIcon(BookReportBuilders::reportMaskIconName(className)),
                                          BookReportBuilders::reportName(className));
        action->setData(className);
        add(action, [contents, className] { contents->addGenericSectionWithReportBuilderClass(className); });
    }
    menu->addSeparator();
    addHeading(menu, "_BookEditor_AddReportSection_SavedReports_Subtitle");
    add(menu->addAction(menuIcon(QStringLiteral("SavedReportsMaskIcon")), booksText("_BookEditor_AddReportSection_SavedReport")),
        [contents] { contents->addSavedReportSection(); });
    return menu;
}

QMenu *BookEditorPane::addChartPageMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    BookContentsListSubViewController *contents = bookContentsListSubViewController();
    for (const QString &className : BookChartPageReportBuilderSection::availableChartBuilderClasses()) {
        // A class the registry does not know gives null here; the entry then gets an empty icon
        // name, for which menuIcon returns an empty icon, and is still offered.
        const ChartBuilderRegistry::Entry *entry = ChartBuilderRegistry::entryForClassName(className);
        QAction *action = menu->addAction(menuIcon(entry ? entry->chartMaskIconName : QString()),
                                          ChartBuilderRegistry::localizedChartNameForClassName(className));
        action->setData(className);
        action->setEnabled(contents != nullptr);
        if (contents)
            connect(action, &QAction::triggered, contents,
                    [contents, className] { contents->addChartPageReportBuilderSectionWithChartBuilderClass(className); });
    }
    menu->addSeparator();
    QAction *saved = menu->addAction(menuIcon(QStringLiteral("SavedChartsMaskIcon")),
                                     booksText("_BookEditor_AddReportSection_SavedChart"));
    // Follows the same rule as the chart entries: without the outline column the command has no
    // receiver and is disabled.
    saved->setEnabled(contents != nullptr);
    if (contents)
        connect(saved, &QAction::triggered, contents, &BookContentsListSubViewController::addSavedChartSection);
    return menu;
}

QMenu *BookEditorPane::startPublishMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // Needs a controller, no document in the making and at least one item that yields pages. This
    // is the state when the menu opens; print and generatePDF test for a running writer again when
    // they are called.
    const bool hasPages = m_bookController && !m_pdfWriter && !m_bookController->currentReportBookWrappersForPDFExport().isEmpty();
    QAction *printAction = menu->addAction(booksText("_BookEditor_Print"));
    printAction->setEnabled(hasPages);
    connect(printAction, &QAction::triggered, this, &BookEditorPane::print);
    menu->addSeparator();
    QAction *pdf = menu->addAction(booksText("_BookEditor_SaveAsPDF"));
    pdf->setEnabled(hasPages);
    connect(pdf, &QAction::triggered, this, &BookEditorPane::saveAsPDF);
    return menu;
}

ALR_REGISTER_FUNCTION_PANE(BookEditorPane)
