#pragma once

#include "panes/BaseSheet.h"

#include "core/books/BookBaseItem.h"
#include "core/books/BookController.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class BookBaseItem;
class BookController;
class QLineEdit;
class QPushButton;

// Renames one item of a book: the field shows the item's custom title over its own title as
// placeholder. Done writes the typed title (an empty one gives the item its own title back) as
// one change of the book; cancelling writes nothing.
class BookCustomTitleConfigurationSheet : public BaseSheet
{
    Q_OBJECT
public:
    BookCustomTitleConfigurationSheet(BookBaseItem *bookBaseItem, BookController *bookController,
                                      QObject *parent = nullptr);

    QString nibName() const override { return QStringLiteral("BookCustomTitleConfigurationSheet"); }
    QString titleForHeader() const override;

    BookBaseItem *bookBaseItem() const { return m_bookBaseItem; }
    QLineEdit *customTitleTextField() const { return m_customTitleTextField; }
    QPushButton *doneButton() const { return m_doneButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    // The title as stored: without control characters and surrounding white space.
    static QString cleanedTitle(const QString &typed);
    void done();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

private:
    QPointer<BookBaseItem> m_bookBaseItem;
    QPointer<BookController> m_bookController;
    QPointer<QLineEdit> m_customTitleTextField;
    QPointer<QPushButton> m_doneButton;
    QPointer<QPushButton> m_cancelButton;
};
