#pragma once

#include "books/BookContentsListOutlineView.h"
#include "books/BookContentsListOutlineViewKeyboardDelegateProtocol.h"
#include "core/books/BookController.h"
#include "core/books/BookControllerViewDelegateProtocol.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

#include <memory>

class AlertPresenter;
class Book;
class BookBaseItem;
class BookChapter;
class BookContentsListModel;
class BookContentsListOutlineView;
class BookController;
class BookEditorPane;

// The right column of the book editor: the outline of the book's contents. It turns the user's
// add, delete and drag commands into calls on the book controller and, as the controller's view
// delegate, follows its changes, keeping the selection (or the section or chapter of a selected
// item that went) through every change.
class BookContentsListSubViewController : public BaseFunctionPaneContainerSubViewController,
                                          public BookControllerViewDelegateProtocol,
                                          public BookContentsListOutlineViewKeyboardDelegateProtocol
{
    Q_OBJECT
public:
    static inline const QString SuppressDeleteAlertKey = QStringLiteral("SuppressDeleteBookItemAlert");
    static constexpr double ConfigurationDelaySeconds = 0.5;

    explicit BookContentsListSubViewController(FunctionPaneContainerView *containerView);
    ~BookContentsListSubViewController() override;

    bool manuallyCreateContentView() override;
    bool showHeaderTab() const override { return false; }
    void teardown() override;

    BookContentsListOutlineView *bookContentsListOutlineView() const { return m_outline; }
    BookContentsListModel *bookContentsListModel() const { return m_model; }
    BookEditorPane *bookEditorPane() const;
    BookController *bookController() const;
    Book *book() const;
    // Shows the controller's book (the pane calls it when it made its controller).
    void setBookController(BookController *controller);

    bool isItemExpanded(BookBaseItem *item) const;
    BookBaseItem *selectedBookItem() const;
    BookChapter *selectedBookChapter() const;
    QList<BookBaseItem *> selectedBookItems() const;
    BookChapter *containingBookChapterOfItem(BookBaseItem *item) const;
    int indexOfSectionContainingItem(BookBaseItem *item, BookChapter *chapter) const;
    // The chapter a new section goes into and its index there: after the top-level section that
    // holds the selection, or at the end of a selected chapter; null (and -1) without either.
    BookChapter *bookChapterAndInsertionIndexForAddingSection(int *index) const;

    // Add commands.
    void addPrefaceChapter();
    void addContentChapter();
    void addAppendixChapter();
    void addPersonSection();
    void addFamilySection();
    void addPersonBasedReportBuilderSectionWithReportBuilderClass(const QString &className);
    void addFamilyBasedReportBuilderSectionWithReportBuilderClass(const QString &className);
    void addStoryBasedReportBuilderSectionWithReportBuilderClass(const QString &className);
    void addBaseObjectsBasedReportBuilderSectionWithReportBuilderClass(const QString &className);
    void addGenericSectionWithReportBuilderClass(const QString &className);
    void addChartPageReportBuilderSectionWithChartBuilderClass(const QString &className);
    void addSavedReportSection();
    void addSavedChartSection();

    // Deleting, after the question unless the user asked not to be asked again.
    void deleteItems(const QList<BookBaseItem *> &items);
    void deleteSelectedItems();
    void performDeleteAction() override;
    void deleteBookItemsNow(const QList<BookBaseItem *> &items);
    // The open question, while one is shown.
    AlertPresenter *deleteQuestion() const { return m_deleteQuestion.get(); }

    void redrawAllRowViews();
    void delayedConfigureItem(BookBaseItem *item);
    // Reveals and selects the item and opens its configuration.
    void openConfigurationOfItem(BookBaseItem *item);
    void explainWarning(const QString &warningKey, QWidget *window);
    AlertPresenter *warningExplanation() const { return m_warningExplanation.get(); }

    // BookControllerViewDelegateProtocol
    void bookContentsWillChange() override;
    void bookContentsDidChange() override;
    void rowHeightChangedForItem(BookBaseItem *item) override;
    void addedNewBookItem(BookBaseItem *item, bool shouldBeSelected, bool needsConfiguration) override;
    void expandItems(const QList<BookBaseItem *> &items) override;
    void revealItem(BookBaseItem *item, bool andSelect) override;
    void configurationOfBookItemChanged(BookBaseItem *item) override;
    void pageFormatChanged() override;

Q_SIGNALS:
    // The configuration of the item was asked for (after a double click, from its menu, or half
    // a second after it was added).
    void configurationRequested(BookBaseItem *item);

private:
    struct SelectedItemRecord
    {
        QPointer<BookBaseItem> item;
        quint64 identifier = 0;
        // Its chapter, then its section: where the selection goes when the item does.
        QList<QPair<QPointer<BookBaseItem>, quint64>> replacements;
    };
    QModelIndex indexOfRecordedItem(const QPointer<BookBaseItem> &item, quint64 identifier) const;
    void selectIndexesAlone(const QModelIndexList &indexes);
    void selectionDidChange();

    QPointer<BookContentsListOutlineView> m_outline;
    BookContentsListModel *m_model = nullptr;
    QPointer<BookController> m_controller;
    std::unique_ptr<QList<SelectedItemRecord>> m_selectedItemsAtBeginOfTransaction;
    QSet<quint64> m_expandedAtBeginOfTransaction;
    std::unique_ptr<AlertPresenter> m_deleteQuestion;
    std::unique_ptr<AlertPresenter> m_warningExplanation;
    bool m_tornDown = false;
};
