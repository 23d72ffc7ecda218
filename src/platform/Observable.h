#pragma once

#include <QFlags>
#include <QString>

#include <functional>
#include <memory>

// Key-value observation for objects whose keys come from descriptions rather than from the
// compiler: the object brackets every change of an observable key with
// willChangeValueForKey(key) / didChangeValueForKey(key), and observers registered for that key
// are told. Model objects and configurations derive from it or embed it, so an object that is
// never observed carries a single null pointer and allocates nothing.
//
// Observers are keyed by an owner pointer so that teardown can remove all of an owner's
// observations at once. Adding or removing observers from inside a handler is safe; a handler
// removed during a dispatch is not called afterwards, and an object destroyed from inside a
// handler stops its dispatch. Copies of an object start without observers. Not thread-safe:
// observe and change an object on one thread (the main thread for everything the program shows).
class Observable
{
public:
    enum ObservingOption : unsigned {
        NoOptions = 0,
        Initial = 0x04, // call the handler once at once, while adding (isPrior false)
        Prior = 0x08,   // also call it from willChangeValueForKey (isPrior true)
    };
    Q_DECLARE_FLAGS(ObservingOptions, ObservingOption)

    // isPrior is true for the notice before the change, false for the one after it (and for the
    // initial notice).
    using Handler = std::function<void(const QString &key, bool isPrior)>;

    Observable();
    Observable(const Observable &other);            // observers are not copied
    Observable &operator=(const Observable &other); // keeps this object's own observers
    ~Observable();

    void addObserver(const void *observer, const QString &key, Handler handler,
                     ObservingOptions options = NoOptions);
    // Removes all of the observer's observations of this object, or those of one key.
    void removeObserver(const void *observer);
    void removeObserver(const void *observer, const QString &key);
    void removeAllObservers();

    void willChangeValueForKey(const QString &key);
    void didChangeValueForKey(const QString &key);

    bool hasObservers() const;
    // Whether anyone observes the key (lets a setter skip work nobody would see).
    bool isObservingKey(const QString &key) const;
    int observerCount() const;

private:
    struct Registry;
    struct Entry;
    void notify(const QString &key, bool isPrior);
    void releaseIfIdle();

    std::unique_ptr<Registry> m_registry;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Observable::ObservingOptions)
