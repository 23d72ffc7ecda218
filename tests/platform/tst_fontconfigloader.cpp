#include "support/TestSupport.h"

#include "platform/FontConfigLoader.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <atomic>
#include <thread>
#include <vector>

class TestFontConfigLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First, before anything starts the reading: waiting for a reading never begun must not
    // block the thread that waits.
    void waitingWithoutAStartReturnsAtOnce()
    {
        QVERIFY(!FontConfigLoader::isLoaded());
        FontConfigLoader::wait();
        QVERIFY(!FontConfigLoader::isLoaded());
    }

    // Started twice, waited for from several threads at once: every waiter comes back once the
    // reading is done, and fonts then resolve on the main thread as usual.
    void everyWaiterReturnsOnceLoadedAndFontsResolve()
    {
        FontConfigLoader::start();
        FontConfigLoader::start();
        std::atomic_int returned{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 4; ++i)
            waiters.emplace_back([&returned] {
                FontConfigLoader::wait();
                if (FontConfigLoader::isLoaded())
                    ++returned;
            });
        FontConfigLoader::wait();
        for (std::thread &waiter : waiters)
            waiter.join();
        QCOMPARE(returned.load(), 4);
        QVERIFY(FontConfigLoader::isLoaded());

        QFont font(QStringLiteral("Sans Serif"));
        font.setPointSizeF(10);
        QVERIFY(!QFontInfo(font).family().isEmpty());
        QVERIFY(QFontMetricsF(font).horizontalAdvance(QStringLiteral("Arborlore")) > 0);
    }
};

ALR_TEST_MAIN(TestFontConfigLoader)
#include "tst_fontconfigloader.moc"
