// The guarded PDF reader: documents whose page tree loops, damaged ones, devices and pipes are
// refused quickly with a note; good ones are counted and their first page drawn in the helper
// process, which is given up at its time-out.

#include "core/media/GuardedPdfReader.h"
#include "support/HandMadePdf.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// newPage() is called from the second round on, since the writer starts on a page of its own. The
// square is 400 units wide; at the writer's default 1200 dots per inch that is a third of an inch,
// or 24 points.
QByteArray writtenPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, 400, 400), Qt::black);
    }
    // Finishes the document; bytes would lack its closing part if it were returned earlier.
    painter.end();
    return bytes;
}

} // namespace

class TestGuardedPdfReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives an empty path when the file cannot be written in full. An existing file of that name
    // is replaced, so data rows can reuse "document.pdf".
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return {};
        return path;
    }
    // Puts a shell script in the helper's place.
    bool useRenderScript(const QByteArray &script)
    {
        // The script has to be complete and closed before it is started, which write() sees to.
        // Whatever arguments the reader passes to its helper are ignored by these scripts.
        const QString path = write(QStringLiteral("helper.sh"), "#!/bin/sh\n" + script);
        GuardedPdfReader::setRenderProgram(path);
        // A newly written file is not executable, so the permission has to be set before the
        // reader can start it.
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    // The program is set for the whole class GuardedPdfReader, not for one object, and would carry
    // over into the next test. cleanup() also runs after a failed test, which a reset at the end
    // of the test function would not.
    void cleanup() { GuardedPdfReader::setRenderProgram(QString()); }

    void checksThePageTree_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << writtenPdf(1) << true << 1;
        QTest::newRow("three pages") << writtenPdf(3) << true << 3;
        QTest::newRow("hand-made page") << HandMadePdf::onePage() << true << 1;
        // The three looping documents are different shapes of the same trap: a node among its own
        // children, a circle of two nodes, and a circle through the parent links.
        QTest::newRow("node lists itself") << HandMadePdf::selfLoopingPageTree() << false << 0;
        QTest::newRow("two nodes list each other") << HandMadePdf::twoNodeLoopingPageTree() << false << 0;
        QTest::newRow("parents in a circle") << HandMadePdf::loopingParents() << false << 0;
        // A tree that is well formed but has no page counts as unreadable too, so a readable
        // document has at least one page.
        QTest::newRow("no pages") << HandMadePdf::fromObjects({"<< /Type /Catalog /Pages 2 0 R >>",
                                                               "<< /Type /Pages /Kids [] /Count 0 >>"})
                                  << false << 0;
        QTest::newRow("no page tree") << HandMadePdf::fromObjects({"<< /Type /Catalog >>"}) << false << 0;
        QTest::newRow("cut short") << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog") << false << 0;
        QTest::newRow("not a PDF") << QByteArray("just some bytes") << false << 0;
    }
    void checksThePageTree()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(bool, readable);
        QFETCH(int, pages);
        QElapsedTimer timer;
        timer.start();
        // Each document is checked from memory and from a file, and both ways must agree. The time
        // limit below covers the two together.
        for (const GuardedPdfReader::Check &check :
             {GuardedPdfReader::checkData(pdf),
              GuardedPdfReader::checkFile(write(QStringLiteral("document.pdf"), pdf))}) {
            QCOMPARE(check.isReadable, readable);
            QCOMPARE(check.pageCount, pages);
            // The note is empty exactly when the document is readable, so callers can rely on
            // having a reason for a refusal.
            QCOMPARE(check.failure.isEmpty(), readable);
        }
        QVERIFY(timer.elapsed() < 3000);
    }

    void loopsAreNamedInTheNote()
    {
        const GuardedPdfReader::Check check =
            GuardedPdfReader::checkData(HandMadePdf::selfLoopingPageTree());
        QVERIFY2(check.failure.contains(QStringLiteral("leads back to itself")), qPrintable(check.failure));
        // A loop gets a note of its own, different from the general one for unreadable documents.
        QVERIFY(check.failure != GuardedPdfReader::unreadableDocumentNote());
    }

    void devicesPipesAndMissingFilesAreRefusedAtOnce()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("pipe.pdf"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QElapsedTimer timer;
        timer.start();
        // An endless device, a pipe nobody writes to, a missing file and a folder. Both the check
        // and the drawing have to refuse each of them, and the two seconds are for all eight
        // calls.
        for (const QString &path : {QStringLiteral("/dev/zero"), fifo, m_dir.filePath(QStringLiteral("none.pdf")),
                                    m_dir.path()}) {
            const GuardedPdfReader::Check check = GuardedPdfReader::checkFile(path);
            QVERIFY2(!check.isReadable && !check.failure.isEmpty(), qPrintable(path));
            QVERIFY(GuardedPdfReader::renderFirstPage(path, QSize(64, 64)).isNull());
        }
        QVERIFY(timer.elapsed() < 2000);
    }

    void loadsOnlyWhatPasses()
    {
        QPdfDocument good;
        QVERIFY(GuardedPdfReader::loadCheckedFile(good, write(QStringLiteral("good.pdf"), writtenPdf(2)))
                    .isReadable);
        QCOMPARE(good.pageCount(), 2);
        QPdfDocument looping;
        QVERIFY(!GuardedPdfReader::loadCheckedFile(
                     looping, write(QStringLiteral("loop.pdf"), HandMadePdf::twoNodeLoopingPageTree()))
                     .isReadable);
        // Null is the state of a QPdfDocument that has not loaded anything, so the refused file
        // was not handed to it at all.
        QCOMPARE(looping.status(), QPdfDocument::Status::Null);
    }

    void drawsTheFirstPageInItsHelper_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("expected");
        // A5 is 420 x 595 points.
        QTest::newRow("fits") << int(Qt::KeepAspectRatio) << QSize(141, 200);
        // To fill the square the width sets the scale: 200 / 420 x 595 = 283. To fit inside it the
        // height does: 200 / 595 x 420 = 141.
        QTest::newRow("fills") << int(Qt::KeepAspectRatioByExpanding) << QSize(200, 283);
    }
    void drawsTheFirstPageInItsHelper()
    {
        QFETCH(int, mode);
        QFETCH(QSize, expected);
        // Without a helper program there could be no picture; this check names that cause before
        // the size comparison fails for it.
        QVERIFY(!GuardedPdfReader::renderProgram().isEmpty());
        GuardedPdfReader::Check check;
        const QImage page = GuardedPdfReader::renderFirstPage(
            write(QStringLiteral("a5.pdf"), writtenPdf(2)), QSize(200, 200), Qt::AspectRatioMode(mode),
            GuardedPdfReader::FirstPageTimeoutMilliseconds, &check);
        QVERIFY(check.isReadable);
        QCOMPARE(check.pageCount, 2);
        // One pixel of leeway either way for rounding the scaled size.
        QVERIFY(qAbs(page.width() - expected.width()) <= 1 && qAbs(page.height() - expected.height()) <= 1);
        // The black square on white paper.
        QCOMPARE(page.pixelColor(5, 5), QColor(Qt::black));
        // The square is about 8 pixels wide at the smaller scale, so the point at (5, 5) lies in
        // it and the opposite corner is bare paper.
        QCOMPARE(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::white));
    }

    void aLoopingDocumentNeverReachesTheHelper()
    {
        // The helper in its place would only hang: the check must refuse first.
        QVERIFY(useRenderScript("exec sleep 30\n"));
        QElapsedTimer timer;
        timer.start();
        GuardedPdfReader::Check check;
        QVERIFY(GuardedPdfReader::renderFirstPage(write(QStringLiteral("loop.pdf"),
                                                        HandMadePdf::selfLoopingPageTree()),
                                                  QSize(64, 64), Qt::KeepAspectRatio, 20000, &check)
                    .isNull());
        QVERIFY(!check.isReadable);
        // The time-out passed above is 20 seconds, so a helper that was started after all would go
        // well past this limit.
        QVERIFY(timer.elapsed() < 2000);
    }

    void aStuckDrawingIsGivenUp()
    {
        // With exec the sleep takes the place of the shell, so ending the helper ends the sleep
        // too and leaves no child process behind.
        QVERIFY(useRenderScript("exec sleep 30\n"));
        QElapsedTimer timer;
        timer.start();
        GuardedPdfReader::Check check;
        const QImage page = GuardedPdfReader::renderFirstPage(
            write(QStringLiteral("good.pdf"), writtenPdf(1)), QSize(64, 64), Qt::KeepAspectRatio, 500, &check);
        QVERIFY(page.isNull());
        // The document itself is fine. The check also carries a failure of the drawing, so here it
        // turns unreadable with a note about the time.
        QVERIFY(!check.isReadable);
        QVERIFY(check.failure.contains(QStringLiteral("in time")));
        // Far above the 500 milliseconds allowed, to leave room for a slow machine, and far below
        // the 30 seconds of the script.
        QVERIFY2(timer.elapsed() < 4000, QByteArray::number(timer.elapsed()).constData());
    }

    void whatTheHelperWritesMustBeAPicture()
    {
        // This helper ends normally and at once, but prints text that is no picture the reader
        // accepts. The result must be a null image even though the document passed its check.
        QVERIFY(useRenderScript("echo '<svg/>'\n"));
        QVERIFY(GuardedPdfReader::renderFirstPage(write(QStringLiteral("good.pdf"), writtenPdf(1)),
                                                  QSize(64, 64))
                    .isNull());
    }
};

ALR_TEST_MAIN(TestGuardedPdfReader)
#include "tst_guardedpdfreader.moc"
