#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

// A book: chapters and sections made of reports and charts. What the program keeps of it
// outside the book model is its title and its contents in the form a saved book stores.
class Book : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString title() const = 0;
    // The contents as a saved book stores them.
    virtual QByteArray serializedBookContents() const = 0;

    // A book or book item in a pane description's attributes; the pane reads it back only while
    // the object exists.
    static QVariant variantForObject(QObject *object) { return QVariant::fromValue(QPointer<QObject>(object)); }
    template<typename T>
    static T *objectFromVariant(const QVariant &value)
    {
        return qobject_cast<T *>(value.value<QPointer<QObject>>().data());
    }
};
