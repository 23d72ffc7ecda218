#include "support/TestSupport.h"

#include "platform/FreeMemory.h"

#include <QFile>
#include <QObject>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The process's resident memory in MB, from the kernel's own count.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

} // namespace

class TestFreeMemory : public QObject
{
    Q_OBJECT

private slots:
    // Many small blocks, as a report of every person makes, freed but for one block in every
    // few pages: the pages between go back to the system, not only the heap's top.
    void freedSmallBlocksGoBackToTheSystem()
    {
        if (residentMegabytes() < 0)
            QSKIP("no /proc/self/status here");
        // The address sanitizer brings an allocator of its own, which holds freed blocks back in
        // its quarantine: the C library's heap this trims is not the one in use.
        if (TestSupport::runsUnderAddressSanitizer())
            QSKIP("the address sanitizer's allocator replaces the C library's");
        constexpr size_t Blocks = 600000; // of 200 bytes: about 115 MB
        std::vector<std::unique_ptr<char[]>> blocks(Blocks);
        for (auto &block : blocks) {
            block = std::make_unique<char[]>(200);
            block[0] = 1;
        }
        const double full = residentMegabytes();
        // Every 2 000th block stays, so that no trim of the top alone could give the rest back.
        for (size_t i = 0; i < Blocks; ++i)
            if (i % 2000 != 0)
                blocks[i].reset();
        FreeMemory::giveBackToSystem();
        const double after = residentMegabytes();
        QVERIFY2(full - after > 60, qPrintable(QStringLiteral("%1 MB before, %2 MB after").arg(full).arg(after)));
    }
};

ALR_TEST_MAIN(TestFreeMemory)
#include "tst_freememory.moc"
