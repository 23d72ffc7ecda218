#pragma once

#include "core/books/Book.h"
#include "core/books/BookBaseItem.h"

#include <QList>

#include <functional>

class FakeBookItem;

// A book of a few report items, for tests of what edits book items. Its stored form lists the
// title and, for each item, the report the user edited (empty for an item without one).
class FakeBook : public Book
{
    Q_OBJECT
public:
    explicit FakeBook(const QString &title, QObject *parent = nullptr);

    FakeBookItem *addItem(const QByteArray &reportData);
    QList<FakeBookItem *> items() const { return m_items; }

    QString title() const override { return m_title; }
    QByteArray serializedBookContents() const override;
    // The edited reports of a stored form made by serializedBookContents.
    static QList<QByteArray> editedReportsInContents(const QByteArray &contents);
    // Runs each time the book is serialized.
    std::function<void()> onSerialize;

private:
    QString m_title;
    QList<FakeBookItem *> m_items;
};

// A report item of a FakeBook: builds the report it was given and keeps the edited one.
class FakeBookItem : public BookBaseItem
{
    Q_OBJECT
public:
    FakeBookItem(FakeBook *book, const QByteArray &reportData);

    QByteArray serializedNodesContainerDataFromEditedReport() const override { return m_editedData; }
    void setSerializedNodesContainerDataFromEditedReport(const QByteArray &data) override;
    void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler) override;
    Book *containingBook() const override { return m_book; }

    int editedReportWrites() const { return m_writes; }

private:
    FakeBook *m_book;
    QByteArray m_reportData;
    QByteArray m_editedData;
    int m_writes = 0;
};
