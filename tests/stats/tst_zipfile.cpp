/*
 * Writes an archive with ZipFile, reads it back with a second ZipFile and compares names, dates,
 * levels and contents, then goes through the ways in which opening and writing can fail. Functions
 * that return an Error are checked with a leading "!", as an Error converts to true when something
 * went wrong.
 */
#include "stats/ZipFile.h"
#include "stats/ZipReadStream.h"
#include "stats/ZipWriteStream.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

class TestZipFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.zip"));
        // Zip entries keep their time in steps of two seconds, so the seconds must be even for the
        // date to come back equal: 20 survives, 21 would not.
        const QDateTime date(QDate(2023, 5, 17), QTime(14, 30, 20));
        // Gives 108890 bytes: 88890 digits and 20000 commas. The digits repeat enough to compress,
        // which the comparison of size and length below relies on.
        QByteArray big;
        for (int i = 0; i < 20000; ++i)
            big += QByteArray::number(i) + ',';
        {
            ZipFile zip;
            QVERIFY(!zip.open(path, ZipFile::Mode::Create));
            QVERIFY(!zip.writeFileInZip(QStringLiteral("one.stat.csv"), "a,b\n", date, 9));
            Error error;
            // This form hands out a stream for writing an entry in pieces. finishedWriting() ends
            // the entry and has to come before the next one is begun.
            auto stream = zip.writeFileInZip(QStringLiteral("Zoë.txt"), date, 9, &error);
            QVERIFY(stream);
            QVERIFY(!stream->writeData(big.left(1000)));
            QVERIFY(!stream->writeData(big.mid(1000)));
            QVERIFY(!stream->finishedWriting());
            QVERIFY(!zip.writeFileInZip(QStringLiteral("stored.bin"), "raw", date, 0));
            QVERIFY(!zip.close());
        }
        ZipFile zip;
        QVERIFY(!zip.open(path, ZipFile::Mode::Unzip));
        QCOMPARE(zip.numFilesInZip(), 3);
        Error error;
        const QList<FileInZipInfo> infos = zip.listFileInZipInfos(&error);
        QVERIFY(!error);
        QCOMPARE(infos.size(), 3);
        QCOMPARE(infos.at(0).name, QStringLiteral("one.stat.csv"));
        QCOMPARE(infos.at(0).date, date);
        QCOMPARE(infos.at(0).level, FileInZipInfo::CompressionLevel::Best);
        QCOMPARE(infos.at(1).name, QStringLiteral("Zoë.txt"));
        QCOMPARE(infos.at(1).length, big.size());
        QVERIFY(infos.at(1).size < big.size());
        QCOMPARE(infos.at(2).level, FileInZipInfo::CompressionLevel::None);

        QVERIFY(zip.locateFileInZip(QStringLiteral("Zoë.txt")));
        QCOMPARE(zip.readCurrentFileData(1 << 20, &error), big);
        QVERIFY(!error);
        QVERIFY(zip.locateFileInZip(QStringLiteral("one.stat.csv")));
        QCOMPARE(zip.readCurrentFileData(1 << 20), QByteArray("a,b\n"));
        QVERIFY(!zip.locateFileInZip(QStringLiteral("missing")));

        // A size limit refuses a larger entry instead of reading all of it.
        QVERIFY(zip.locateFileInZip(QStringLiteral("Zoë.txt")));
        // The entry has 108890 bytes against a limit of 100. The result is empty and not cut to
        // 100 bytes, and the error tells this from an entry that is really empty.
        QVERIFY(zip.readCurrentFileData(100, &error).isEmpty());
        QCOMPARE(error.code(), int(ZipFile::TooLarge));
    }

    void errors()
    {
        QTemporaryDir dir;
        ZipFile zip;
        Error error = zip.open(dir.filePath(QStringLiteral("missing.zip")), ZipFile::Mode::Unzip);
        QCOMPARE(error.domain(), ZipFile::ErrorDomain);
        QCOMPARE(error.code(), int(ZipFile::OpenFailed));
        QVERIFY(!zip.isOpen());

        QFile junk(dir.filePath(QStringLiteral("junk.zip")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not an archive at all");
        junk.close();
        QVERIFY(zip.open(junk.fileName(), ZipFile::Mode::Unzip));

        // Creating an archive does not create its folder. The same ZipFile can be opened again
        // after each of these failures.
        QVERIFY(zip.open(dir.filePath(QStringLiteral("nodir/x.zip")), ZipFile::Mode::Create));

        const QString path = dir.filePath(QStringLiteral("ok.zip"));
        QVERIFY(!zip.open(path, ZipFile::Mode::Create));
        QVERIFY(!zip.writeFileInZip(QStringLiteral("a"), "x", QDateTime(), 9));
        // An entry without a name is refused, but the archive with its first entry can still be
        // closed and reopened.
        zip.writeFileInZip(QString(), QDateTime(), 9, &error);
        QCOMPARE(error.code(), int(ZipFile::EntryFailed));
        QVERIFY(!zip.close());

        QVERIFY(!zip.open(path, ZipFile::Mode::Unzip));
        zip.writeFileInZip(QStringLiteral("b"), QDateTime(), 9, &error);
        QCOMPARE(error.code(), int(ZipFile::WrongMode));
    }
};

ALR_TEST_MAIN(TestZipFile)
#include "tst_zipfile.moc"
