#include "DelayedPerform.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace DelayedPerform {

namespace {

struct Request
{
    quint64 id;
    QPointer<QObject> target;
    QString key;
    QTimer *timer;
    std::function<void()> fn;
};

// Owns the timers of all pending requests; a child of the application object, so that it goes
// (with every pending request) when the application does.
class Scheduler : public QObject
{
public:
    using QObject::QObject;

    static Scheduler &instance()
    {
        static QPointer<Scheduler> scheduler;
        if (!scheduler)
            scheduler = new Scheduler(QCoreApplication::instance());
        return *scheduler;
    }

    bool schedule(QObject *target, const QString &key, double delaySeconds,
                  std::function<void()> fn)
    {
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        const double ms = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds * 1000.0) : 0.0;
        timer->setInterval(int(std::min(ms, double(std::numeric_limits<int>::max()))));
        if (timer->interval() <= 1000)
            timer->setTimerType(Qt::PreciseTimer);
        const quint64 id = m_nextId++;
        m_requests.push_back(Request{id, target, key, timer, std::move(fn)});
        connect(timer, &QTimer::timeout, this, [this, id] { fire(id); });
        // The timer is the context: the connection goes with it when the request ends first.
        connect(target, &QObject::destroyed, timer, [this, id] { cancel(id); });
        timer->start();
        return true;
    }

    void cancel(QObject *target, const QString *key)
    {
        std::vector<quint64> ids;
        for (const Request &r : m_requests)
            if (r.target == target && (!key || r.key == *key))
                ids.push_back(r.id);
        for (quint64 id : ids)
            cancel(id);
    }

    int count(QObject *target, const QString &key) const
    {
        return int(std::count_if(m_requests.begin(), m_requests.end(), [&](const Request &r) {
            return r.target == target && (key.isEmpty() || r.key == key);
        }));
    }

private:
    auto find(quint64 id)
    {
        return std::find_if(m_requests.begin(), m_requests.end(),
                            [id](const Request &r) { return r.id == id; });
    }

    // Takes the request out of the list before running it, so that the function may schedule
    // or cancel requests (its own key included) freely.
    std::function<void()> take(quint64 id, bool *targetAlive)
    {
        auto it = find(id);
        if (it == m_requests.end())
            return {};
        std::function<void()> fn = std::move(it->fn);
        *targetAlive = !it->target.isNull();
        QTimer *timer = it->timer;
        m_requests.erase(it);
        timer->stop();
        timer->disconnect();
        timer->deleteLater();
        return fn;
    }

    void fire(quint64 id)
    {
        bool alive = false;
        std::function<void()> fn = take(id, &alive);
        if (alive && fn)
            fn();
    }

    void cancel(quint64 id)
    {
        bool alive = false;
        take(id, &alive);
    }

    std::vector<Request> m_requests;
    quint64 m_nextId = 1;
};

bool onMainThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

bool performAfterDelay(QObject *target, const QString &key, double delaySeconds,
                       std::function<void()> fn)
{
    Q_ASSERT_X(onMainThread(), "DelayedPerform", "main thread only");
    if (!target || !fn || !onMainThread())
        return false;
    return Scheduler::instance().schedule(target, key, delaySeconds, std::move(fn));
}

void cancelPreviousPerformRequests(QObject *target)
{
    if (target && onMainThread())
        Scheduler::instance().cancel(target, nullptr);
}

void cancelPreviousPerformRequests(QObject *target, const QString &key)
{
    if (target && onMainThread())
        Scheduler::instance().cancel(target, &key);
}

int pendingPerformRequestCount(QObject *target, const QString &key)
{
    if (!target || !onMainThread())
        return 0;
    return Scheduler::instance().count(target, key);
}

} // namespace DelayedPerform
