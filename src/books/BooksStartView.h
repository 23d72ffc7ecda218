#pragma once

#include "books/BooksStartViewSectionItemView.h"
#include "core/books/BooksController.h"
#include "core/model/BaseObject.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class BooksController;
class BooksStartView;
class BooksStartViewSectionItemView;
class BooksStartViewSectionView;
class SavedBook;

// What the start view asks of its owner; it does nothing with the model itself.
class BooksStartViewDelegateProtocol
{
public:
    virtual ~BooksStartViewDelegateProtocol() = default;
    virtual void selectionDidChangeForBooksStartView(BooksStartView *view) = 0;
    virtual void didSelectTemplateWithClassName(const QString &templateClassName) = 0;
    virtual void shouldDeleteSelectedSavedBook() = 0;
    virtual void shouldOpenSavedBook(SavedBook *savedBook) = 0;
    virtual void shouldDuplicateSavedBook(SavedBook *savedBook) = 0;
    virtual void shouldDeleteSavedBook(SavedBook *savedBook) = 0;
};

// The books of a database as the books pane shows them: a large header with the books icon,
// then "Your Books" with one item per saved book (oldest first; left out when there is none)
// and the book templates. A saved book can be selected; templates are never selected. The view
// rebuilds itself whenever a saved book is inserted, changed or deleted.
class BooksStartView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double TitleHeight = 100;
    static constexpr double Inset = 20;
    static constexpr double VerticalSectionSpacing = 20;

    BooksStartView(BooksController *booksController, QWidget *parent = nullptr);
    ~BooksStartView() override;

    BooksController *booksController() const { return m_booksController; }
    BooksStartViewDelegateProtocol *delegate() const { return m_delegate; }
    void setDelegate(BooksStartViewDelegateProtocol *delegate) { m_delegate = delegate; }

    void updateContents();
    // Sizes the view to its content for the visible width and height of its scroll area.
    void resizeBooksStartView(int visibleWidth, int visibleHeight);
    void layoutSubviews();
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

    QList<BooksStartViewSectionView *> sectionViews() const { return m_sectionViews; }
    void addSectionView(BooksStartViewSectionView *section);
    void removeAllSectionViews();
    BooksStartViewSectionItemView *selectedSectionItemView() const { return m_selected; }
    // Only a saved book's item can be selected; anything else clears the selection.
    void setSelectedSectionItemView(BooksStartViewSectionItemView *item);

    // White in the dark appearance, a dark grey in the light one.
    QColor textAndIconColor() const { return m_textAndIconColor; }
    void updateColors();
    QImage titleIcon();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void managedObjectContextDidChange(const ObjectList &inserted, const ObjectList &updated, const ObjectList &deleted);

    QPointer<BooksController> m_booksController;
    BooksStartViewDelegateProtocol *m_delegate = nullptr;
    QList<BooksStartViewSectionView *> m_sectionViews;
    QPointer<BooksStartViewSectionItemView> m_selected;
    QColor m_textAndIconColor;
    QImage m_titleIcon;
};
