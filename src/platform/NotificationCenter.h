#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// A posted notification: its name, the object that posted it (may be null) and its user info.
struct Notification
{
    QString name;
    const void *sender = nullptr;
    QVariantMap userInfo;
};

// Named notifications with an optional sender filter. Observers are keyed by an owner pointer so
// that teardown can remove all of an owner's observations at once. Adding or removing observers
// from inside a handler is safe; a handler removed during a post is not called afterwards.
// Main thread only; use postOnMainThread from other threads.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification &)>;
    using Token = quint64;

    static NotificationCenter &defaultCenter();

    // sender == nullptr observes the name from every sender.
    Token addObserver(const void *observer, const QString &name, const void *sender,
                      Handler handler);
    Token addObserver(const void *observer, const QString &name, Handler handler)
    {
        return addObserver(observer, name, nullptr, std::move(handler));
    }

    void removeObserver(const void *observer);
    void removeObserver(const void *observer, const QString &name, const void *sender = nullptr);
    void removeObserverToken(Token token);

    void postNotification(const QString &name, const void *sender = nullptr,
                          const QVariantMap &userInfo = {});
    void postNotification(const Notification &notification);
    // Queues the post on the main thread's event loop; callable from any thread.
    void postOnMainThread(const QString &name, const void *sender = nullptr,
                          const QVariantMap &userInfo = {});

    int observerCount() const;

private:
    struct Entry
    {
        Token token;
        const void *observer;
        QString name;
        const void *sender;
        Handler handler;
        bool alive = true;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    Token m_nextToken = 1;
    int m_postDepth = 0;
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);

    void compactIfIdle();
};
