#include "RunLoopObserver.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace RunLoopObserver {

namespace {

struct Entry
{
    quint64 id;
    bool guarded; // a target was given: the entry ends with it
    QPointer<QObject> target;
    std::function<void(const QVariant &)> selector;
    QVariant parameter;
    int order;
    bool repeats;
    bool alive = true;
};

// Listens to the main thread's event dispatcher. Its about-to-block signal does not mean that
// nothing is queued (the GLib dispatcher emits it at the start of every blocking pass), so when
// observers wait it posts a low-priority probe event: that is delivered after everything queued
// before it, including pending paints, and runs the observers.
class Registry : public QObject
{
public:
    using QObject::QObject;

    bool event(QEvent *event) override
    {
        if (event->type() != probeEventType())
            return QObject::event(event);
        m_probePosted = false;
        runObservers();
        return true;
    }

    static Registry *instance()
    {
        static QPointer<Registry> registry;
        auto *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return nullptr;
        if (!registry)
            registry = new Registry(app);
        return registry;
    }

    Handle add(QObject *target, std::function<void(const QVariant &)> selector,
               const QVariant &parameter, int order, bool repeats)
    {
        if (!connectDispatcher())
            return {};
        auto entry = std::make_shared<Entry>();
        entry->id = m_nextId++;
        entry->guarded = target != nullptr;
        entry->target = target;
        entry->selector = std::move(selector);
        entry->parameter = parameter;
        entry->order = order;
        entry->repeats = repeats;
        // Keep the list sorted by order, stable among equal orders.
        auto pos = std::upper_bound(m_entries.begin(), m_entries.end(), order,
                                    [](int o, const auto &e) { return o < e->order; });
        m_entries.insert(pos, entry);
        m_idleAfterRun = false;
        return Handle{entry->id};
    }

    void remove(quint64 id)
    {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [id](const auto &e) { return e->id == id; });
        if (it == m_entries.end())
            return;
        (*it)->alive = false;
        m_entries.erase(it);
    }

    bool contains(quint64 id) const
    {
        return std::any_of(m_entries.begin(), m_entries.end(), [id](const auto &e) {
            return e->id == id && !(e->guarded && e->target.isNull());
        });
    }

private:
    bool connectDispatcher()
    {
        auto *dispatcher = QAbstractEventDispatcher::instance(thread());
        if (!dispatcher)
            return false;
        if (dispatcher != m_dispatcher) {
            if (m_dispatcher)
                disconnect(m_dispatcher, nullptr, this, nullptr);
            m_dispatcher = dispatcher;
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                    &Registry::aboutToBlock, Qt::DirectConnection);
        }
        return true;
    }

    static QEvent::Type probeEventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    void aboutToBlock()
    {
        if (m_entries.empty() || m_probePosted)
            return;
        // The pass right after running only repeating observers, with nothing added since, is
        // let through: probing again would keep the loop from ever sleeping.
        if (m_idleAfterRun) {
            m_idleAfterRun = false;
            return;
        }
        m_probePosted = true;
        QCoreApplication::postEvent(this, new QEvent(probeEventType()), Qt::LowEventPriority);
    }

    void runObservers()
    {
        m_idleAfterRun = false;
        const quint64 firstNewId = m_nextId;
        // A snapshot: observers added by a callback wait for the next pass; removed ones (also
        // from a nested event loop started by a callback) are skipped.
        const std::vector<std::shared_ptr<Entry>> snapshot = m_entries;
        for (const auto &entry : snapshot) {
            if (!entry->alive)
                continue;
            if (entry->guarded && entry->target.isNull()) {
                remove(entry->id);
                continue;
            }
            if (!entry->repeats)
                remove(entry->id);
            if (entry->selector)
                entry->selector(entry->parameter);
        }
        // Only repeating observers left that have just run: let the loop sleep.
        m_idleAfterRun = std::all_of(m_entries.begin(), m_entries.end(), [&](const auto &e) {
            return e->repeats && e->id < firstNewId;
        });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
    QPointer<QAbstractEventDispatcher> m_dispatcher;
    quint64 m_nextId = 1;
    bool m_probePosted = false;
    bool m_idleAfterRun = false;
};

} // namespace

Handle addObserver(QObject *target, std::function<void(const QVariant &)> selector,
                   const QVariant &parameterToSelector, Activity activity, int order, bool repeats)
{
    Registry *registry = Registry::instance();
    Q_ASSERT_X(registry, "RunLoopObserver", "main thread only, with an application object");
    if (!registry || !selector || activity != Activity::BeforeWaiting)
        return {};
    return registry->add(target, std::move(selector), parameterToSelector, order, repeats);
}

Handle addObserver(QObject *target, std::function<void()> selector, Activity activity, int order,
                   bool repeats)
{
    if (!selector)
        return {};
    return addObserver(
        target, [selector = std::move(selector)](const QVariant &) { selector(); }, QVariant(),
        activity, order, repeats);
}

void invalidateAndRemoveObserver(Handle handle)
{
    if (handle.isNull())
        return;
    if (Registry *registry = Registry::instance())
        registry->remove(handle.id);
}

bool isScheduled(Handle handle)
{
    Registry *registry = handle.isNull() ? nullptr : Registry::instance();
    return registry && registry->contains(handle.id);
}

} // namespace RunLoopObserver
