/*
 * Shows the start view of saved books and templates, and leads from there into the book editor.
 * Opening a saved book appends an editor pane to the path; picking a template gets a generator,
 * opens a configuration sheet and, once that is done, generates the book behind a spinner. The
 * generator reports back to this pane as its delegate, which either appends the editor or shows an
 * alert. Selection in the start view drives the bottom buttons. Teardown detaches the pane from
 * generator, alert and start view before the base class is torn down.
 */
#include "BooksPane.h"

#include "BookEditorPane.h"
#include "BooksPaneNewBookConfigurationSheet.h"
#include "BooksStartViewSectionItemView.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsSpinner.h"
#include "core/books/Book.h"
#include "core/books/BooksController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/SavedBook.h"
#include "core/panes/FunctionPaneDescription.h"
#include "core/reports/ReportPageFormat.h"
#include "panes/DocumentPrinting.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/PathPaneDocument.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"
#include "stats/TovaneStats.h"

#include <QEvent>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

} // namespace

// The description may be null; the books controller is then made without an object context.
BooksPane::BooksPane(const FunctionPaneDescriptionPtr &description)
    : BaseFunctionPaneController(description)
    , m_booksController(std::make_unique<BooksController>(description ? description->managedObjectContext() : nullptr))
{
}

BooksPane::~BooksPane()
{
    // Has no effect if the pane was torn down before. Otherwise the delegates are cleared here,
    // while the members still exist.
    teardown();
}

QString BooksPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return L10n::core(QStringLiteral("_FunctionTitle_BooksPaneName"), QStringLiteral("CoreFunctionPaneNames"));
}

QImage BooksPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("BooksPaneMaskIcon"));
}

bool BooksPane::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(300, 300);
    m_scrollView = new QScrollArea(view);
    m_scrollView->setGeometry(view->rect());
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The scroll area must not size the start view itself: resizeStartView does so from the
    // viewport's size.
    m_scrollView->setWidgetResizable(false);
    m_scrollView->setAutoFillBackground(false);
    m_scrollView->viewport()->setAutoFillBackground(false);
    m_booksStartView = new BooksStartView(m_booksController.get());
    m_booksStartView->setDelegate(this);
    m_scrollView->setWidget(m_booksStartView);
    // Two objects are watched because they resize for different reasons: the outer view with its
    // window, the viewport also when the vertical scroll bar comes or goes.
    m_scrollView->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    setContentView(view);
    return true;
}

bool BooksPane::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the outer view sets the scroll area's geometry again; a resize of the viewport
    // only refits the start view. The event is then passed to the base class, so neither widget
    // loses it.
    if (event->type() == QEvent::Resize) {
        if (watched == contentView() && m_scrollView)
            layoutMarginsChanged();
        else if (m_scrollView && watched == m_scrollView->viewport())
            resizeStartView();
    }
    return BaseFunctionPaneController::eventFilter(watched, event);
}

void BooksPane::resizeStartView()
{
    if (m_booksStartView && m_scrollView)
        m_booksStartView->resizeBooksStartView(m_scrollView->viewport()->width(), m_scrollView->viewport()->height());
}

// The margins are cut from the content view's height. With a view of 300 by 300, a top margin of
// 40 and a bottom margin of 50, the scroll area starts at 40 and is 210 high.
void BooksPane::layoutMarginsChanged()
{
    BaseFunctionPaneController::layoutMarginsChanged();
    // The view lies between the navigation bar and the bottom bar.
    if (QWidget *view = contentView(); view && m_scrollView)
        m_scrollView->setGeometry(view->rect().adjusted(0, topLayoutMargin(), 0, -bottomLayoutMargin()));
    // Called directly as well, since no resize event comes when the geometry stays the same.
    resizeStartView();
}

void BooksPane::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneController::pathPaneContainerControllerDidFinishAddingPane();
    updatePane();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("BooksPane"));
}

void BooksPane::populateBottomButtonBar(ButtonBar *bar)
{
    BaseFunctionPaneController::populateBottomButtonBar(bar);
    if (!bar || m_paneTornDown)
        return;
    // The buttons' handlers hold this guarded pointer instead of the pane, so a click that arrives
    // after the pane has gone does nothing.
    QPointer<BooksPane> self(this);
    // Makes a button only when its field is null and then adds it to the bar. Filling the bar
    // again reuses the same buttons; one that was deleted meanwhile has cleared its field and is
    // made anew.
    const auto button = [&](QPointer<ButtonBarButton> &field, const char *image, const char *label,
                            void (BooksPane::*method)()) {
        if (!field)
            field = PaneBarButtons::makeButton(QString::fromLatin1(image), booksText(label), booksText(label),
                                               [self, method](QWidget *) {
                                                   if (self)
                                                       (self.data()->*method)();
                                               },
                                               ButtonBarButton::EdgeInsets());
        bar->addView(field, true, ButtonBar::Center);
    };
    button(m_openBookButton, "OpenBookButton", "_Books_OpenBook", &BooksPane::openBookButtonAction);
    button(m_duplicateBookButton, "DuplicateBookButton", "_Books_DuplicateBook", &BooksPane::duplicateBookButtonAction);
    button(m_deleteBookButton, "RemoveBookButton", "_Books_DeleteBook", &BooksPane::deleteBookButtonAction);
    // Buttons just made know nothing of the selection yet.
    updateBottomBarButtons();
}

void BooksPane::updatePane()
{
    if (m_booksStartView) {
        // Contents come first, so that the size is worked out for the items now shown.
        m_booksStartView->updateContents();
        resizeStartView();
    }
    setBottomButtonBarHidden(false);
    updateBottomBarButtons();
}

void BooksPane::updateBottomBarButtons()
{
    // All three actions need a saved book, so one test serves them all; a selected item of another
    // kind counts as no selection.
    const bool selected = selectedSavedBook() != nullptr;
    for (ButtonBarButton *button : {m_openBookButton.data(), m_duplicateBookButton.data(), m_deleteBookButton.data()})
        if (button)
            button->setEnabled(selected);
}

void BooksPane::setBottomButtonBarHidden(bool hidden)
{
    for (ButtonBarButton *button : {m_openBookButton.data(), m_deleteBookButton.data()})
        if (button)
            button->setHidden(hidden);
}

SavedBook *BooksPane::selectedSavedBook() const
{
    // The cast yields null both for no selection and for an item that is not a saved book.
    auto *item = m_booksStartView
                     ? qobject_cast<BooksStartViewSectionBookItemView *>(m_booksStartView->selectedSectionItemView())
                     : nullptr;
    return item ? item->savedBook() : nullptr;
}

void BooksPane::openBookButtonAction()
{
    if (SavedBook *book = selectedSavedBook())
        shouldOpenSavedBook(book);
}

void BooksPane::duplicateBookButtonAction()
{
    if (SavedBook *book = selectedSavedBook())
        shouldDuplicateSavedBook(book);
}

void BooksPane::deleteBookButtonAction()
{
    if (SavedBook *book = selectedSavedBook())
        shouldDeleteSavedBook(book);
}

void BooksPane::selectionDidChangeForBooksStartView(BooksStartView *)
{
    updateBottomBarButtons();
}

void BooksPane::didSelectTemplateWithClassName(const QString &templateClassName)
{
    beginSetupForNewBookWithTemplateClassName(templateClassName);
}

void BooksPane::shouldDeleteSelectedSavedBook()
{
    // Takes the same path as the button, so the confirmation is asked here too.
    deleteBookButtonAction();
}

void BooksPane::shouldOpenSavedBook(SavedBook *savedBook)
{
    PathPaneContainerController *path = pathPaneContainerController();
    if (!savedBook || !path)
        return;
    auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), managedObjectContext());
    // Stored in the variant as a BaseObject pointer, so it has to be read back as that type;
    // asking the variant for a SavedBook pointer would not match.
    description->setAttribute(BookEditorPane::SavedBookKey, QVariant::fromValue(static_cast<BaseObject *>(savedBook)));
    path->appendFunctionPaneWithFunctionPaneDescription(description);
}

void BooksPane::shouldDuplicateSavedBook(SavedBook *savedBook)
{
    ManagedObjectContext *context = managedObjectContext();
    // A read-only database takes no new object, so nothing is inserted.
    if (!savedBook || !context || context->isReadOnly())
        return;
    auto *copy = static_cast<SavedBook *>(context->insertNewObject(QStringLiteral("SavedBook")));
    copy->setValue(QStringLiteral("bookData"), savedBook->value(QStringLiteral("bookData")));
    // A book titled "Smith" becomes "Smith - " plus the localized word for a copy; an untitled one
    // uses the localized name for unnamed books. Both arguments go in with one call, which
    // replaces them in a single pass, so a title that itself contains %2 stays as it is.
    const QString title = savedBook->title().isEmpty() ? booksText("_Books_UnnamedBook") : savedBook->title();
    // The title is an argument of the format, never the format itself.
    copy->setTitle(QStringLiteral("%1 - %2").arg(title, booksText("_Books_DuplicateBook_Copy")));
    copy->setValue(QStringLiteral("author"), savedBook->value(QStringLiteral("author")));
    // The copy is dated now, unlike the author and thumbnail, which come from the source book.
    copy->setDate(QDateTime::currentDateTime());
    copy->setValue(QStringLiteral("thumbnailData"), savedBook->value(QStringLiteral("thumbnailData")));
    // Comes last, when the copy has all its values.
    context->processPendingChanges();
}

void BooksPane::shouldDeleteSavedBook(SavedBook *savedBook)
{
    if (!savedBook)
        return;
    // Kept in a member because the alert goes on after this function returns; a new alert replaces
    // the previous one.
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setMessageText(booksText("_Books_DeleteBook_MessageText"));
    m_alert->setInformativeText(booksText("_Books_DeleteBook_InformativeText").arg(savedBook->title()));
    // The order matters: Delete is added first, and the handler below deletes only on the first
    // button's response.
    m_alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_DeleteButton"), QStringLiteral("CoreCommon")));
    m_alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    QPointer<BooksPane> self(this);
    // The handler keeps the ID and not the pointer, since the book may disappear while the alert
    // is open.
    const QString id = savedBook->uniqueID();
    m_alert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr, [self, id](int response) {
        if (!self || response != AlertPresenter::FirstButtonReturn)
            return;
        // The book is looked up again when the answer comes. If it is no longer found or is
        // already deleted, the answer has no effect.
        ManagedObjectContext *context = self->managedObjectContext();
        auto *book = context ? dynamic_cast<SavedBook *>(context->objectForUniqueID(id, QStringLiteral("SavedBook"))) : nullptr;
        if (book && !book->isDeleted())
            self->m_booksController->deleteSavedBook(book);
    });
}

void BooksPane::beginSetupForNewBookWithTemplateClassName(const QString &templateClassName)
{
    // The pane does not keep this pointer; later steps ask the books controller for its current
    // generator.
    BookGenerator *generator = m_booksController->configuredBookGeneratorWithTemplateClassName(templateClassName);
    if (!generator)
        return;
    // Set before the sheet opens, so the delegate is in place whenever generation starts. Teardown
    // clears it again.
    generator->setBookGeneratorDelegate(this);
    // The sheet keeps itself alive while it is open.
    auto sheet = std::make_shared<BooksPaneNewBookConfigurationSheet>(generator, this);
    sheet->openAsSheetModalForWindow(contentView() ? contentView()->window() : nullptr);
}

void BooksPane::bookConfigurationSheetDone(BooksPaneNewBookConfigurationSheet *sheet)
{
    if (sheet) {
        // The result is set before the sheet closes. A null sheet is allowed and goes straight on
        // to generating.
        sheet->setModalSessionResult(1);
        sheet->close(this);
    }
    // Shown before generation is queued, for the queued call runs only when control is back in the
    // event loop.
    showGenerateProgressIndicator();
    QPointer<BooksPane> self(this);
    // After the sheet has gone, so that the spinner is seen while the book is made.
    QMetaObject::invokeMethod(
        this, [self] { if (self) self->generateWithCurrentGenerator(); }, Qt::QueuedConnection);
}

void BooksPane::generateWithCurrentGenerator()
{
    // Asked for at the time of the queued call, so a generator replaced in between is not used.
    if (BookGenerator *generator = m_booksController->bookGenerator())
        generator->generateBook();
    else
        removeGenerateProgressIndicator();
}

void BooksPane::showGenerateProgressIndicator()
{
    QWidget *view = contentView();
    if (!view)
        return;
    // Made once and reused while it exists; the lines below centre it anew at each showing.
    if (!m_progressIndicator) {
        m_progressIndicator = new ControlsSpinner(view);
        m_progressIndicator->resize(SpinnerSide, SpinnerSide);
    }
    // Rounds the middle before taking off half the spinner's side: a view 301 wide has its middle
    // at 150.5, which becomes 151.
    m_progressIndicator->move(int(std::round(view->width() / 2.0)) - SpinnerSide / 2,
                              int(std::round(view->height() / 2.0)) - SpinnerSide / 2);
    m_progressIndicator->show();
    m_progressIndicator->raise();
    m_progressIndicator->startAnimation();
    if (m_scrollView)
        m_scrollView->hide();
    // Paints at once. An ordinary update would wait for the event loop, which does not run while
    // the book is being generated in a direct call.
    view->repaint();
}

void BooksPane::removeGenerateProgressIndicator()
{
    if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        m_progressIndicator->hide();
        // Deletion is left to the event loop, but the pointer is cleared right away, so the next
        // showing makes a new spinner.
        m_progressIndicator->deleteLater();
        m_progressIndicator = nullptr;
    }
}

void BooksPane::bookGeneratorDidStartGeneratingBook(BookGenerator *, Book *book)
{
    // Path, printing object and printer may each be missing; the book then gets the format derived
    // from a default page layout instead of the document's.
    PathPaneContainerController *path = pathPaneContainerController();
    DocumentPrinting *printing = DocumentPrinting::forDocument(path ? path->document() : nullptr);
    QPrinter *printer = printing ? printing->printInfo() : nullptr;
    if (book)
        book->setPageFormat(printer ? ReportPageFormat::pageFormatForPrintInfo(printer->pageLayout(),
                                                                               printing->printInfoHasBeenChangedManually())
                                    : ReportPageFormat::pageFormatForPrintInfo(QPageLayout(), false));
}

void BooksPane::bookGeneratorDidFinishGeneratingBook(BookGenerator *, Book *book)
{
    // Done before the checks, so the spinner goes even when there is no book or no path to open it
    // in.
    removeGenerateProgressIndicator();
    PathPaneContainerController *path = pathPaneContainerController();
    if (!book || !path)
        return;
    auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), managedObjectContext());
    // A generated book travels under its own key, apart from the one used for saved books, since
    // no SavedBook is passed here.
    description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(book));
    path->appendFunctionPaneWithFunctionPaneDescription(description);
}

void BooksPane::bookGeneratorDidFailGeneratingBook(BookGenerator *, Book *, const Error &error)
{
    removeGenerateProgressIndicator();
    // Showing the spinner hid the start view; after a failure it has to come back, so the user can
    // choose again.
    if (m_scrollView)
        m_scrollView->show();
    m_alert = std::make_unique<AlertPresenter>();
    m_alert->setMessageText(booksText("_Books_BookCouldNotBeGenerated"));
    m_alert->setInformativeText(error.localizedDescription());
    m_alert->beginSheetModalForWindow(contentView() ? contentView()->window() : nullptr, {});
}

void BooksPane::teardown()
{
    if (m_paneTornDown)
        return;
    // Set first, so a nested call returns at once; from here on the bottom bar gets no more
    // buttons from this pane.
    m_paneTornDown = true;
    // A generator that reports later must not call into a pane that is going away.
    if (BookGenerator *generator = m_booksController ? m_booksController->bookGenerator() : nullptr)
        generator->setBookGeneratorDelegate(nullptr);
    if (m_alert)
        m_alert->teardown();
    if (m_booksStartView)
        m_booksStartView->setDelegate(nullptr);
    removeGenerateProgressIndicator();
    // The base class comes last, after this pane has let go of its spinner, alert and delegates.
    BaseFunctionPaneController::teardown();
}

ALR_REGISTER_FUNCTION_PANE(BooksPane)
