/*
 * Implements a book whose stored form can be written and read back without the real book format.
 * The layout is a QDataStream of title, item count and one byte array per item, and the reader
 * must extract them in exactly that order.
 */
#include "FakeBookItem.h"

#include <QDataStream>
#include <QIODevice>

FakeBook::FakeBook(const QString &title, QObject *parent)
    : Book(parent)
    , m_title(title)
{
}

FakeBookItem *FakeBook::addItem(const QByteArray &reportData)
{
    auto *item = new FakeBookItem(this, reportData);
    m_items << item;
    return item;
}

QByteArray FakeBook::serializedBookContents() const
{
    // Runs before anything is written, so changes the hook makes to the items still reach the
    // result.
    if (onSerialize)
        onSerialize();
    QByteArray contents;
    QDataStream stream(&contents, QIODevice::WriteOnly);
    // The cast fixes the count at 32 bits, matching the qint32 the reader extracts.
    stream << m_title << qint32(m_items.size());
    for (const FakeBookItem *item : m_items)
        stream << item->serializedNodesContainerDataFromEditedReport();
    return contents;
}

QList<QByteArray> FakeBook::editedReportsInContents(const QByteArray &contents)
{
    QDataStream stream(contents);
    QString title;
    qint32 count = 0;
    stream >> title >> count;
    QList<QByteArray> reports;
    // The status test ends the loop at the first failed read when the count promises more than the
    // data holds.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QByteArray data;
        stream >> data;
        reports << data;
    }
    return reports;
}

FakeBookItem::FakeBookItem(FakeBook *book, const QByteArray &reportData)
    : BookBaseItem(book)
    , m_book(book)
    , m_reportData(reportData)
{
}

void FakeBookItem::setSerializedNodesContainerDataFromEditedReport(const QByteArray &data)
{
    m_editedData = data;
    ++m_writes;
}

void FakeBookItem::reportNodesContainerDataToUseForEditWithCompletionHandler(
    std::function<void(const QByteArray &data)> handler)
{
    // Answers before returning, and with the original report even after an edited one has been
    // stored.
    if (handler)
        handler(m_reportData);
}
