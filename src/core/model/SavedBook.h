#pragma once

#include "core/model/BaseObject.h"

#include <functional>

class Book;

// A book the user stored: its title and its contents.
class SavedBook : public BaseObject
{
public:
    using BaseObject::BaseObject;

    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title) { setValue(QStringLiteral("title"), title); }
    QByteArray bookContentsData() const { return value(QStringLiteral("bookContentsData")).toByteArray(); }

    // Stores the book's title and contents. The completion runs exactly once, when they are
    // stored (or at once when there is nothing to store: no book, or a read-only database).
    void serializeBook(Book *book, const std::function<void()> &completion);

    QString objectDescription() const override { return title(); }
    QString objectIcon() const override { return QStringLiteral("BooksPaneMaskIcon"); }
};
