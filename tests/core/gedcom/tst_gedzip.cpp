/*
 * Builds zip archives, well formed and malformed, and checks what GedZipUnarchiver extracts,
 * refuses and leaves on disk. ZipBuilder produces headers that an ordinary zip tool would not
 * write, while createAndUnpack takes its archive from GedZipCreator to cover the way there and
 * back. Tests that extract go through unpack(), which turns the completion callback into a plain
 * Result. They work below a temporary folder that init() replaces, so a file found there comes
 * from the current test or row. A refused archive has to give a specific error code, and most of
 * these tests also check that the target folder is gone.
 */
#include "support/TestSupport.h"

#include "ZipBuilder.h"

#include "core/gedcom/GedZipCreator.h"
#include "core/gedcom/GedZipUnarchiver.h"

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>

class TestGedZip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so rows can
    // reuse names such as "out" without meeting old files.
    void init();
    void createAndUnpack();
    void findsTheGedcomFile_data();
    void findsTheGedcomFile();
    void refusesUnsafeArchives_data();
    void refusesUnsafeArchives();
    void capsEntriesAndSize();
    void zip64Sizes_data();
    void zip64Sizes();
    void refusesNonEmptyTarget();
    void safeEntryNames_data();
    void safeEntryNames();
    void sharedArchives();

private:
    // Holds the three arguments of the completion callback. A default Error means success, which
    // is why unpack() has to fill in an error of its own when the callback does not run.
    struct Result
    {
        QString gedcom;
        QString media;
        Error error;
    };
    Result unpack(GedZipUnarchiver &unarchiver, const QString &target);

    // Assigning a new folder in init() destroys the previous QTemporaryDir, which deletes its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QByteArray Gedcom = "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n";

// Hidden and System are included so that dot files and broken links are listed too and an
// unexpected leftover shows up. QDirIterator promises no order, so the list is sorted before tests
// compare it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

void TestGedZip::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The callback writes to local variables by reference, so it must have finished by the time
// unarchiveGedZipToURL returns. If it was not called, the result would look like a success; the
// error with code -1 prevents that.
TestGedZip::Result TestGedZip::unpack(GedZipUnarchiver &unarchiver, const QString &target)
{
    Result result;
    bool called = false;
    unarchiver.unarchiveGedZipToURL(target, {}, [&](const QString &g, const QString &m, const Error &e) {
        called = true;
        result = {g, m, e};
    });
    if (!called)
        result.error = Error(QStringLiteral("test"), -1, QStringLiteral("no completion"));
    return result;
}

void TestGedZip::createAndUnpack()
{
    // A GEDCOM file with a media folder beside it, as the exporter writes them.
    const QString work = m_dir->filePath(QStringLiteral("export"));
    // mkpath creates "tree Media" and "sub" in one go. The space in the folder name must survive
    // packing as well.
    QVERIFY(QDir().mkpath(work + QStringLiteral("/tree Media/sub")));
    QFile ged(work + QStringLiteral("/tree.ged"));
    QVERIFY(ged.open(QIODevice::WriteOnly));
    ged.write(Gedcom);
    // Closing writes the buffered bytes to disk before the creator opens the file by its path.
    ged.close();
    const QByteArray picture(300000, 'p');
    // One name has a letter outside ASCII, the other lies one folder deeper, so both name encoding
    // and nesting are covered.
    for (const QString &name : {QStringLiteral("/tree Media/Fotó.jpg"), QStringLiteral("/tree Media/sub/a.txt")}) {
        QFile f(work + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(picture);
    }
    // A link inside the media folder is not followed into the archive.
    QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), work + QStringLiteral("/tree Media/link")));

    const QString zipPath = m_dir->filePath(QStringLiteral("tree.gdz"));
    QList<double> progress;
    // Starts out as an error, so the check below fails if the completion is not called.
    Error error(QStringLiteral("unset"), 1);
    GedZipCreator creator(work + QStringLiteral("/tree.ged"), work + QStringLiteral("/tree Media"));
    creator.createGedZipAtURL(zipPath, [&](double f) { progress << f; },
                              [&](const Error &e) { error = e; });
    QVERIFY2(!error, qPrintable(error.localizedDescription()));
    QVERIFY(!progress.isEmpty() && progress.last() == 1.0);
    // No ".part" file may be left beside the archive after a successful run.
    QVERIFY(!QFileInfo::exists(zipPath + QStringLiteral(".part")));

    GedZipUnarchiver unarchiver(zipPath);
    const QString target = m_dir->filePath(QStringLiteral("unpacked"));
    const Result result = unpack(unarchiver, target);
    QVERIFY2(!result.error, qPrintable(result.error.localizedDescription()));
    // The source was called tree.ged; inside the archive it has the fixed name gedcom.ged.
    QCOMPARE(QFileInfo(result.gedcom).fileName(), QStringLiteral("gedcom.ged"));
    // The media path is the target folder itself, since the archive keeps "tree Media" as a
    // subfolder. Canonical paths are compared because the temporary folder may be reached through
    // a link.
    QCOMPARE(QFileInfo(result.media).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    // An exact list, so the link created above would show up here if it had been packed.
    QCOMPARE(filesBelow(target), QStringList({QStringLiteral("gedcom.ged"),
                                              QStringLiteral("tree Media/Fotó.jpg"),
                                              QStringLiteral("tree Media/sub/a.txt")}));
    QFile unpackedPicture(target + QStringLiteral("/tree Media/Fotó.jpg"));
    QVERIFY(unpackedPicture.open(QIODevice::ReadOnly));
    QCOMPARE(unpackedPicture.readAll(), picture);

    // Deletes what this unarchiver has extracted, including the target folder itself.
    unarchiver.cleanUpAllUnarchivedURLs();
    QVERIFY(!QFileInfo::exists(target));
}

void TestGedZip::findsTheGedcomFile_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    // The order of names in the archive must not decide: a.ged comes first here, yet gedcom.ged is
    // chosen.
    QTest::newRow("gedcom.ged wins") << QStringList{"a.ged", "gedcom.ged", "x/b.ged"} << "gedcom.ged";
    // A file at the top level is preferred to one in a folder even when it comes later, and the
    // extension is matched regardless of case.
    QTest::newRow("top level first") << QStringList{"deep/x.ged", "top.GED"} << "top.GED";
    QTest::newRow("in a folder") << QStringList{"Family/Family.ged", "Family/media/a.jpg"}
                                 << "Family/Family.ged";
    // An empty expectation stands for the error NoGedcomFile.
    QTest::newRow("none") << QStringList{"readme.txt"} << "";
}

void TestGedZip::findsTheGedcomFile()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    ZipBuilder zip;
    // All entries get the same GEDCOM text, even a.jpg and readme.txt, so the choice can rest on
    // the names alone.
    for (const QString &name : names)
        zip.add(name.toUtf8(), Gedcom, true);
    const QString path = m_dir->filePath(QStringLiteral("a.zip"));
    QVERIFY(zip.writeTo(path));
    GedZipUnarchiver unarchiver(path);
    const QString target = m_dir->filePath(QStringLiteral("out"));
    const Result result = unpack(unarchiver, target);
    if (expected.isEmpty()) {
        QCOMPARE(result.error.code(), int(GedZipUnarchiver::NoGedcomFile));
        // The archive was readable, but without a GEDCOM file the target must not remain either.
        QVERIFY(!QFileInfo::exists(target));
        return;
    }
    QVERIFY2(!result.error, qPrintable(result.error.localizedDescription()));
    QCOMPARE(QDir(target).relativeFilePath(result.gedcom), expected);
}

void TestGedZip::refusesUnsafeArchives_data()
{
    QTest::addColumn<QList<ZipBuilder::Entry>>("entries");
    QTest::addColumn<int>("code");
    // Sets just name and data and leaves the other fields at their defaults; rows that need a
    // special mode or size change the copy afterwards.
    auto entry = [](const QByteArray &name, const QByteArray &data = Gedcom) {
        ZipBuilder::Entry e;
        e.name = name;
        e.data = data;
        return e;
    };
    // Comes first in the lists below, so that a refusal is caused by the second entry and not by a
    // missing GEDCOM file.
    const ZipBuilder::Entry ged = entry("gedcom.ged");
    QTest::newRow("dot dot") << QList{ged, entry("../evil.txt")} << int(GedZipUnarchiver::UnsafeEntry);
    // Goes down one folder and up two, so it ends beside the target, just like "../evil.txt".
    // Looking at the start of the name would not be enough.
    QTest::newRow("dot dot inside") << QList{ged, entry("media/../../evil.txt")}
                                    << int(GedZipUnarchiver::UnsafeEntry);
    QTest::newRow("backslash dot dot") << QList{ged, entry("..\\evil.txt")}
                                       << int(GedZipUnarchiver::UnsafeEntry);
    QTest::newRow("absolute") << QList{ged, entry("/tmp/evil.txt")} << int(GedZipUnarchiver::UnsafeEntry);
    QTest::newRow("drive letter") << QList{ged, entry("C:/evil.txt")} << int(GedZipUnarchiver::UnsafeEntry);
    QTest::newRow("control character") << QList{ged, entry("a\x01.txt")}
                                       << int(GedZipUnarchiver::UnsafeEntry);
    ZipBuilder::Entry link = entry("media", "/etc");
    // The octal mode combines the Unix file type for a symbolic link (0120000) with permissions
    // 0777; the entry's data would be the link's destination.
    link.unixMode = 0120777;
    QTest::newRow("symlink") << QList{ged, link} << int(GedZipUnarchiver::UnsafeEntry);
    ZipBuilder::Entry device = entry("dev");
    // File type 0020000 is a character device, here with permissions 0666.
    device.unixMode = 0020666;
    QTest::newRow("device") << QList{ged, device} << int(GedZipUnarchiver::UnsafeEntry);
    // The name itself is acceptable, so the repeated entry is reported as CannotWrite and not as
    // UnsafeEntry.
    QTest::newRow("duplicate") << QList{ged, entry("gedcom.ged")} << int(GedZipUnarchiver::CannotWrite);
    // Sizes that lie: minizip stops at the declared size and the check sum fails.
    ZipBuilder::Entry liar = entry("big.bin", QByteArray(5 << 20, '\0'));
    // The data is 5,242,880 zero bytes, but the header declares 100.
    liar.deflate = true;
    liar.declaredSize = 100;
    QTest::newRow("lying size") << QList{ged, liar} << int(GedZipUnarchiver::DamagedArchive);
    ZipBuilder::Entry corrupt = entry("x.txt", "hello");
    // 5 is the true length of "hello", so the size is right and the check sum is the one thing
    // wrong after the test changes a byte.
    corrupt.declaredSize = 5;
    // -1 is not an error code but a mark that tells the test to damage the finished bytes first.
    QTest::newRow("bad checksum") << QList{ged, corrupt} << -1;
}

void TestGedZip::refusesUnsafeArchives()
{
    QFETCH(QList<ZipBuilder::Entry>, entries);
    QFETCH(int, code);
    ZipBuilder zip;
    for (const ZipBuilder::Entry &e : entries)
        zip.add(e);
    QByteArray bytes = zip.build();
    // The text can be found in the archive because this entry is not compressed. It becomes
    // "jello" while the recorded check sum still belongs to "hello", and code is then set to the
    // error really expected.
    if (code == -1) {
        // Flip one byte of the stored "hello".
        const qsizetype at = bytes.indexOf("hello");
        bytes[at] = 'j';
        code = GedZipUnarchiver::DamagedArchive;
    }
    const QString path = m_dir->filePath(QStringLiteral("bad.zip"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    GedZipUnarchiver unarchiver(path);
    const QString target = m_dir->filePath(QStringLiteral("out"));
    const Result result = unpack(unarchiver, target);
    QCOMPARE(result.error.domain(), GedZipUnarchiver::ErrorDomain);
    QCOMPARE(result.error.code(), code);
    QVERIFY(result.gedcom.isEmpty());
    QVERIFY(!result.error.localizedDescription().isEmpty());
    // Nothing stays behind, and nothing was written outside the target.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("evil.txt"))));
    // A failed attempt must not be recorded, or a later cleanup would try to remove a folder that
    // is not there.
    QVERIFY(unarchiver.unarchivedFolders().isEmpty());
}

void TestGedZip::capsEntriesAndSize()
{
    const QString path = m_dir->filePath(QStringLiteral("bomb.zip"));
    ZipBuilder bomb;
    bomb.add("gedcom.ged", Gedcom);
    for (int i = 0; i < 3; ++i) // 3 × 40 MB of zeros, about 120 KB compressed
        bomb.add("zeros" + QByteArray::number(i), QByteArray(40 << 20, '\0'), true);
    QVERIFY(bomb.writeTo(path));
    // The archive takes less than 1 MB on disk, so the limit below has to act on the unpacked
    // size.
    QVERIFY(QFileInfo(path).size() < 1 << 20);

    GedZipUnarchiver small(path);
    // A single entry of 40 MB stays under 64 MB, but the three together make 120 MB, so the limit
    // must apply to the sum.
    small.setMaximumTotalSize(64 << 20);
    Result result = unpack(small, m_dir->filePath(QStringLiteral("a")));
    QCOMPARE(result.error.code(), int(GedZipUnarchiver::TooLarge));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("a"))));

    GedZipUnarchiver few(path);
    // The archive has four entries, the GEDCOM file and three blocks of zeros, one more than
    // allowed.
    few.setMaximumEntryCount(3);
    result = unpack(few, m_dir->filePath(QStringLiteral("b")));
    QCOMPARE(result.error.code(), int(GedZipUnarchiver::TooManyEntries));

    // The same archive passes with the default limits, which shows that the two refusals came from
    // the limits set above.
    GedZipUnarchiver enough(path);
    result = unpack(enough, m_dir->filePath(QStringLiteral("c")));
    QVERIFY(!result.error);
}

void TestGedZip::zip64Sizes_data()
{
    QTest::addColumn<int>("zip64");
    QTest::addColumn<qint64>("declared"); // the size in the zip64 field, -1 for the true one
    QTest::addColumn<bool>("deflate");
    QTest::addColumn<int>("code");         // 0 for success
    using Zip64 = ZipBuilder::Entry::Zip64;
    QTest::newRow("genuine zip64 entry") << int(Zip64::Both) << qint64(-1) << false << 0;
    QTest::newRow("genuine zip64 entry, deflated") << int(Zip64::Both) << qint64(-1) << true << 0;
    // Here the central directory has the plain size, and the additional field in the local header
    // agrees with the data, so the entry is accepted.
    QTest::newRow("zip64 field in the local header only")
        << int(Zip64::LocalOnly) << qint64(-1) << true << 0;
    // The cast comes before the shift because 10 << 30 does not fit in an int. The data is 14
    // bytes long, so the refusal rests on the declared 10,737,418,240 bytes.
    QTest::newRow("10 GiB in the local header only")
        << int(Zip64::LocalOnly) << (qint64(10) << 30) << false << int(GedZipUnarchiver::TooLarge);
    QTest::newRow("10 GiB in both headers")
        << int(Zip64::Both) << (qint64(10) << 30) << true << int(GedZipUnarchiver::TooLarge);
    // Declares 5 bytes for 14 bytes of data. The entry is small, but exceeding its own declared
    // size is reported as TooLarge as well.
    QTest::newRow("zip64 size that lies")
        << int(Zip64::Both) << qint64(5) << false << int(GedZipUnarchiver::TooLarge);
}

void TestGedZip::zip64Sizes()
{
    // A size of 0xFFFFFFFF means "see the zip64 field": the real size decides, before anything
    // is written.
    QFETCH(int, zip64);
    QFETCH(qint64, declared);
    QFETCH(bool, deflate);
    QFETCH(int, code);
    ZipBuilder zip;
    zip.add("gedcom.ged", Gedcom);
    ZipBuilder::Entry big;
    big.name = "media/big.bin";
    big.data = "not really big";
    big.zip64 = ZipBuilder::Entry::Zip64(zip64);
    big.zip64Size = declared;
    big.deflate = deflate;
    zip.add(big);
    const QString path = m_dir->filePath(QStringLiteral("zip64.zip"));
    QVERIFY(zip.writeTo(path));

    GedZipUnarchiver unarchiver(path);
    const QString target = m_dir->filePath(QStringLiteral("out"));
    const Result result = unpack(unarchiver, target);
    // QVERIFY2 is used so that a failure prints the unarchiver's own message. On success the code
    // is 0, that of a default Error.
    QVERIFY2(result.error.code() == code, qPrintable(result.error.localizedDescription()));
    if (code) {
        QCOMPARE(result.error.domain(), GedZipUnarchiver::ErrorDomain);
        QVERIFY(!QFileInfo::exists(target));
        // Refused archives end here; what follows reads the extracted file and applies to the rows
        // with code 0.
        return;
    }
    QFile unpacked(target + QStringLiteral("/media/big.bin"));
    QVERIFY(unpacked.open(QIODevice::ReadOnly));
    QCOMPARE(unpacked.readAll(), QByteArray("not really big"));
}

// A folder that already has content is refused and must be left as it was: the removal of the
// target after a failure must not reach files that were there before.
void TestGedZip::refusesNonEmptyTarget()
{
    ZipBuilder zip;
    zip.add("gedcom.ged", Gedcom);
    const QString path = m_dir->filePath(QStringLiteral("a.zip"));
    QVERIFY(zip.writeTo(path));
    const QString target = m_dir->filePath(QStringLiteral("busy"));
    QVERIFY(QDir().mkpath(target));
    QFile keep(target + QStringLiteral("/keep.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.close();
    GedZipUnarchiver unarchiver(path);
    QCOMPARE(unpack(unarchiver, target).error.code(), int(GedZipUnarchiver::CannotWrite));
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/keep.txt")));

    // An archive that does not exist is reported through the completion with a code of its own.
    GedZipUnarchiver none(m_dir->filePath(QStringLiteral("missing.zip")));
    QCOMPARE(unpack(none, m_dir->filePath(QStringLiteral("x"))).error.code(),
             int(GedZipUnarchiver::CannotOpenArchive));
}

void TestGedZip::safeEntryNames_data()
{
    QTest::addColumn<QByteArray>("raw");
    // An empty string means that the name is refused.
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QByteArray("a/b.jpg") << "a/b.jpg";
    // The slash at the end is kept, so a folder entry can still be told from a file.
    QTest::newRow("folder") << QByteArray("media/") << "media/";
    // Backslashes become slashes, so a name with Windows separators yields the same folders on
    // other platforms.
    QTest::newRow("backslashes") << QByteArray("media\\b.jpg") << "media/b.jpg";
    QTest::newRow("doubled slash") << QByteArray("a//b") << "a/b";
    QTest::newRow("utf-8") << QByteArray("Fot\xC3\xB3.jpg") << QString::fromUtf8("Fotó.jpg");
    // Refused outright, not shortened to "a", whereas the doubled slash above is simply reduced to
    // one.
    QTest::newRow("dot") << QByteArray("./a") << "";
    QTest::newRow("empty") << QByteArray() << "";
    // The length 3 is given explicitly; without it QByteArray would stop at the zero byte and the
    // row would test the plain name "a".
    QTest::newRow("nul") << QByteArray("a\0b", 3) << "";
    // 70 folders and the file x give 71 parts in just 141 bytes, so the refusal concerns depth.
    QTest::newRow("too deep") << QByteArray("a/").repeated(70) + "x" << "";
}

void TestGedZip::safeEntryNames()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    QCOMPARE(GedZipUnarchiver::safeEntryName(raw, true), expected);
}

void TestGedZip::sharedArchives()
{
    const QString root = QStringLiteral(ARBORLORE_SHARED_TESTDATA_DIR "/gedcom/gedcom7/gedcom70");
    // The folder is fixed at compile time and may be absent on a given machine; the test is then
    // reported as skipped, not failed.
    if (!QFileInfo::exists(root))
        QSKIP("the shared GEDCOM test files are not present");
    for (const QString &name : {QStringLiteral("maximal70.gdz"), QStringLiteral("minimal70.gdz")}) {
        GedZipUnarchiver unarchiver(root + u'/' + name);
        // Both archives are unpacked within one test, so the target takes the archive's name to
        // keep the second from meeting a folder that is already filled.
        const QString target = m_dir->filePath(name);
        const Result result = unpack(unarchiver, target);
        QVERIFY2(!result.error, qPrintable(result.error.localizedDescription()));
        QVERIFY(QFileInfo(result.gedcom).isFile());
        QVERIFY(filesBelow(target).size() >= 1);
    }
}

// Q_OBJECT is used in a .cpp file, so the moc output has to be included at the end, after the
// class definition it refers to.
ALR_TEST_MAIN(TestGedZip)
#include "tst_gedzip.moc"
