/*
 * Checks that ReleaseLater keeps a shared object alive until the event loop's next turn, and that
 * objects handed over during that turn go with it. Tracked counts destructions and can run a
 * callback from its destructor, which lets one release start another.
 */
#include "support/TestSupport.h"

#include "platform/ReleaseLater.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace {

struct Tracked
{
    explicit Tracked(int *destroyed, std::function<void()> onDestroy = {})
        : m_destroyed(destroyed), m_onDestroy(std::move(onDestroy))
    {}
    ~Tracked()
    {
        ++*m_destroyed;
        // The callback is optional, and calling an empty std::function would throw.
        if (m_onDestroy)
            m_onDestroy();
    }
    int *m_destroyed;
    std::function<void()> m_onDestroy;
};

} // namespace

class TestReleaseLater : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keepsTheObjectUntilTheNextTurn()
    {
        int destroyed = 0;
        auto object = std::make_shared<Tracked>(&destroyed);
        // Watches the object without keeping it alive.
        std::weak_ptr<Tracked> weak = object;
        ReleaseLater::release(std::move(object));
        QVERIFY(!weak.expired());
        QCOMPARE(ReleaseLater::pendingCount(), 1);
        QCoreApplication::processEvents();
        QVERIFY(weak.expired());
        QCOMPARE(destroyed, 1);
        QCOMPARE(ReleaseLater::pendingCount(), 0);
    }

    void releasesWhatAReleasedObjectReleasesInTheSameTurn()
    {
        int destroyed = 0;
        auto inner = std::make_shared<Tracked>(&destroyed);
        auto outer = std::make_shared<Tracked>(
            &destroyed, [keep = std::shared_ptr<Tracked>(inner)]() mutable {
                // Runs inside the destructor of the outer object, while the queue is being
                // emptied.
                ReleaseLater::release(std::move(keep));
            });
        // Leaves the callback as sole owner of the inner object.
        inner.reset();
        ReleaseLater::release(std::move(outer));
        ReleaseLater::release(nullptr);
        // The null pointer adds nothing, and the inner object is not queued yet.
        QCOMPARE(ReleaseLater::pendingCount(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(destroyed, 2);
        QCOMPARE(ReleaseLater::pendingCount(), 0);
    }
};

ALR_TEST_MAIN(TestReleaseLater)
#include "tst_releaselater.moc"
