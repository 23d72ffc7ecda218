#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>

class Book;

// An item of a book's contents whose report the user can finish by hand in the report editor.
// The item keeps the edited report (its serialized nodes) and uses it in place of the report it
// would build itself.
class BookBaseItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The report edited by hand, serialized; empty while the item has none.
    virtual QByteArray serializedNodesContainerDataFromEditedReport() const = 0;
    virtual void setSerializedNodesContainerDataFromEditedReport(const QByteArray &data) = 0;
    bool isEdited() const { return !serializedNodesContainerDataFromEditedReport().isEmpty(); }

    // Builds the item's report afresh for the editor; the handler gets its serialized nodes,
    // empty when it could not be built.
    virtual void reportNodesContainerDataToUseForEditWithCompletionHandler(
        std::function<void(const QByteArray &data)> handler) = 0;

    // The book whose contents hold the item.
    virtual Book *containingBook() const = 0;
};
