#pragma once

#include "books/BooksStartView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsSpinner.h"
#include "core/books/BookGenerator.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>
#include <QScrollArea>

#include <memory>

class AlertPresenter;
class BooksController;
class BooksPaneNewBookConfigurationSheet;
class ButtonBarButton;
class ControlsSpinner;
class QScrollArea;
class SavedBook;

// The Books function of the Publish category: the start view of the database's saved books
// and the book templates. A saved book opens in the book editor (double click, Open), is
// duplicated or deleted (after a question naming it); a template starts the new-book
// assistant, whose answers the core generates into a book that the editor then opens under
// "Book" (it is stored by the editor, not here). A failed generation brings the start view back
// with the reason.
class BooksPane : public BaseFunctionPaneController,
                  public BooksStartViewDelegateProtocol,
                  public BookGeneratorDelegateProtocol
{
    Q_OBJECT
public:
    static constexpr int SpinnerSide = 32;

    explicit BooksPane(const FunctionPaneDescriptionPtr &description);
    ~BooksPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }

    int pathPaneBackgroundMode() const override { return 500; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void teardown() override;

    BooksController *booksController() const { return m_booksController.get(); }
    BooksStartView *booksStartView() const { return m_booksStartView; }
    QScrollArea *scrollView() const { return m_scrollView; }
    ButtonBarButton *openBookButton() const { return m_openBookButton; }
    ButtonBarButton *duplicateBookButton() const { return m_duplicateBookButton; }
    ButtonBarButton *deleteBookButton() const { return m_deleteBookButton; }
    ControlsSpinner *progressIndicator() const { return m_progressIndicator; }

    void updatePane();
    void updateBottomBarButtons();
    void setBottomButtonBarHidden(bool hidden);
    void openBookButtonAction();
    void duplicateBookButtonAction();
    void deleteBookButtonAction();
    void beginSetupForNewBookWithTemplateClassName(const QString &templateClassName);
    void bookConfigurationSheetDone(BooksPaneNewBookConfigurationSheet *sheet);
    void showGenerateProgressIndicator();
    void removeGenerateProgressIndicator();

    // The start view's requests.
    void selectionDidChangeForBooksStartView(BooksStartView *view) override;
    void didSelectTemplateWithClassName(const QString &templateClassName) override;
    void shouldDeleteSelectedSavedBook() override;
    void shouldOpenSavedBook(SavedBook *savedBook) override;
    void shouldDuplicateSavedBook(SavedBook *savedBook) override;
    void shouldDeleteSavedBook(SavedBook *savedBook) override;

    // The generator's reports.
    void bookGeneratorDidStartGeneratingBook(BookGenerator *generator, Book *book) override;
    void bookGeneratorDidFinishGeneratingBook(BookGenerator *generator, Book *book) override;
    void bookGeneratorDidFailGeneratingBook(BookGenerator *generator, Book *book, const Error &error) override;

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SavedBook *selectedSavedBook() const;
    void resizeStartView();
    void generateWithCurrentGenerator();

    std::unique_ptr<BooksController> m_booksController;
    QPointer<QScrollArea> m_scrollView;
    QPointer<BooksStartView> m_booksStartView;
    QPointer<ButtonBarButton> m_openBookButton, m_duplicateBookButton, m_deleteBookButton;
    QPointer<ControlsSpinner> m_progressIndicator;
    std::unique_ptr<AlertPresenter> m_alert;
    bool m_paneTornDown = false;
};
