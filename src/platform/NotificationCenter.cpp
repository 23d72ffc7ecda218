/*
 * Keeps a list of observers and calls the handlers that match a posted name and sender, directly
 * and in the order they were added. Removal only marks an entry dead; compactIfIdle() erases dead
 * entries once no post is running, so a handler may add, remove or post again meanwhile.
 * postOnMainThread() queues the post on the application's event loop instead.
 */
#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const void *observer, const QString &name,
                                                          const void *sender, Handler handler)
{
    auto entry = std::make_shared<Entry>();
    entry->token = m_nextToken++;
    entry->observer = observer;
    entry->name = name;
    entry->sender = sender;
    entry->handler = std::move(handler);
    m_entries.push_back(entry);
    return entry->token;
}

void NotificationCenter::removeObserver(const void *observer)
{
    for (auto &e : m_entries)
        if (e->observer == observer)
            e->alive = false;
    compactIfIdle();
}

void NotificationCenter::removeObserver(const void *observer, const QString &name,
                                        const void *sender)
{
    for (auto &e : m_entries)
        if (e->observer == observer && e->name == name && (!sender || e->sender == sender))
            e->alive = false;
    compactIfIdle();
}

void NotificationCenter::removeObserverToken(Token token)
{
    for (auto &e : m_entries)
        if (e->token == token)
            e->alive = false;
    compactIfIdle();
}

void NotificationCenter::postNotification(const QString &name, const void *sender,
                                          const QVariantMap &userInfo)
{
    postNotification(Notification{name, sender, userInfo});
}

void NotificationCenter::postNotification(const Notification &notification)
{
    // Snapshot: observers added during the post are not called for it; removed ones are skipped.
    std::vector<std::shared_ptr<Entry>> matching;
    // The alive test matters for a post made inside a handler, which can meet entries marked dead
    // but not yet erased.
    for (const auto &e : m_entries)
        if (e->alive && e->name == notification.name
            && (!e->sender || e->sender == notification.sender))
            matching.push_back(e);
    ++m_postDepth;
    // Checked again before each call, since an earlier handler may have removed this one. The loop
    // runs over its own pointers, so an added observer may reallocate m_entries meanwhile.
    for (const auto &e : matching)
        if (e->alive && e->handler)
            e->handler(notification);
    --m_postDepth;
    compactIfIdle();
}

void NotificationCenter::postOnMainThread(const QString &name, const void *sender,
                                          const QVariantMap &userInfo)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return;
    // A center destroyed before the queued post arrives drops it.
    std::weak_ptr<const int> alive = m_alive;
    // The sender travels as a bare address: a handler that reads through it needs that object to
    // exist still when the queued post runs.
    QMetaObject::invokeMethod(
        app,
        [this, alive, name, sender, userInfo] {
            if (!alive.expired())
                postNotification(name, sender, userInfo);
        },
        Qt::QueuedConnection);
}

int NotificationCenter::observerCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const auto &e) { return e->alive; }));
}

void NotificationCenter::compactIfIdle()
{
    // A post inside a handler raises the depth to 2 and returns it to 1, so only the outermost
    // post erases.
    if (m_postDepth > 0)
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const auto &e) { return !e->alive; }),
                    m_entries.end());
}
