// Adding media: which files and addresses become which media (by content, not by name), the
// one way files enter the media folder, the media and relations made in one undo step, drops
// and pastes, and what happens to candidates whose files fail.

#include "core/database/DatabasesManager.h"
#include "core/media/AddMediaController.h"
#include "core/media/MediaDuration.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "support/ScannedPdf.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QtEndian>

#include <sys/stat.h>

namespace {

// A new QImage holds uninitialised pixels, so fill() has to come before save(). The buffer writes
// straight into data, which therefore holds the complete PNG once save() returns.
QByteArray pngOf(const QSize &size, const QColor &color = QColor(30, 120, 200))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The second page exists just because of newPage(); a QPdfWriter starts out on its first page. The
// page count of 2 is what the undo step test later expects in "pageCount".
QByteArray twoPagePdf()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("one"));
    writer.newPage();
    painter.drawText(QPointF(100, 100), QStringLiteral("two"));
    // Ending the painter is what completes the PDF. Without this line the closing part of the
    // document would still be missing when data is copied for the return value.
    painter.end();
    return data;
}

// A RIFF/WAVE header with a moment of silence.
QByteArray wavSound()
{
    // One channel of 8-bit samples at 8000 a second makes 8000 bytes a second, so these 800 bytes
    // last 0.1 seconds.
    QByteArray samples(800, '\0');
    QByteArray data("RIFF");
    // RIFF numbers are stored with the lowest byte first: 836, or 0x344, becomes 44 03 00 00.
    auto le32 = [&data](quint32 v) { for (int i = 0; i < 4; ++i) data.append(char((v >> (8 * i)) & 0xff)); };
    auto le16 = [&data](quint16 v) { data.append(char(v & 0xff)); data.append(char(v >> 8)); };
    // The RIFF size leaves out its own eight leading bytes. The header is 44 bytes long, so the
    // count is 44 - 8 = 36 plus the samples, here 836 for a file of 844 bytes.
    le32(36 + samples.size());
    data.append("WAVEfmt ");
    // In order: size of the format block, PCM, one channel, sample rate, bytes a second, bytes per
    // sample frame, bits per sample. The fifth value is the product of rate, channels and sample
    // bytes, so a change to one of those has to be carried over to it.
    le32(16); le16(1); le16(1); le32(8000); le32(8000); le16(1); le16(8);
    data.append("data");
    le32(samples.size());
    return data + samples;
}

// The first box of an MP4 file.
QByteArray mp4Video()
{
    // The explicit length is needed because the literal contains zero bytes; without it the array
    // would end at the first one and be empty. The box announces its own size, 0x18 = 24, which is
    // the length given here. The literal is split after \x18 because the "f" of "ftyp" is a hex
    // digit and would be read as part of the escape.
    QByteArray data("\0\0\0\x18" "ftypisom\0\0\x02\0isomiso2", 24);
    return data + QByteArray(64, '\0');
}

// MP4 stores its numbers with the highest byte first, the reverse of the WAVE header above: 108
// becomes 00 00 00 6c.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, reinterpret_cast<uchar *>(b.data()));
    return b;
}

// An MP4 file whose movie header gives the time scale and duration.
QByteArray mp4WithDuration(int version, quint32 timescale, quint64 duration)
{
    // The header's first byte is its version, which decides the width of the fields after it; the
    // three bytes that follow are flags.
    QByteArray mvhd(1, char(version));
    mvhd += QByteArray(3, '\0');
    // Version 1 has two 8-byte times ahead of the time scale and an 8-byte duration, written here
    // as high half, then low half. Version 0 has two 4-byte times and a 4-byte duration. A reader
    // that ignores the version would pick up the time scale from the wrong place.
    if (version == 1) {
        mvhd += QByteArray(16, '\0') + be32(timescale) + be32(quint32(duration >> 32)) + be32(quint32(duration));
    } else {
        mvhd += QByteArray(8, '\0') + be32(timescale) + be32(quint32(duration));
    }
    // The remaining fields of the movie header, left at zero. With them a version 0 header has 4 +
    // 8 + 4 + 4 + 80 = 100 bytes.
    mvhd += QByteArray(80, '\0');
    // A box size counts its own eight bytes of size and type. For version 0 that gives 108 for
    // "mvhd" and, with this box inside, 116 for "moov". The inner box has to be complete first
    // because the outer size depends on it.
    const QByteArray mvhdBox = be32(quint32(8 + mvhd.size())) + "mvhd" + mvhd;
    const QByteArray moov = be32(quint32(8 + mvhdBox.size())) + "moov" + mvhdBox;
    // Just the 24-byte first box is taken over. The zero padding of mp4Video() would otherwise sit
    // where the next box's size is expected.
    return mp4Video().left(24) + moov;
}

// A lower-case UUID, a dot and a lower-case extension, matched from start to end, so a name
// carrying a leftover of the source's name does not match.
const QRegularExpression GeneratedName(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.[a-z0-9]+$"));

} // namespace

// QObject has to be the first base class for moc. The test object is itself a delegate, so it can
// count change messages without a helper class. Qt Test runs the slots on a single object, which
// makes the members shared state between tests.
class TestAddMediaController : public QObject, public AddMediaControllerDelegate
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Goes up with each opened package and is not reset in init(), so no two tests or data rows
    // open the same package file in m_dir.
    int m_packages = 0;
    int m_changes = 0;

    // Counts the messages and ignores which controller sent them; a test has to register with
    // addDelegate() first for the count to move.
    void addMediaControllerDidChangeEntries(AddMediaController *) override { ++m_changes; }

    // The caller owns the package. Controllers built from package.get() keep to a local declared
    // after it, so they are destroyed before the package is.
    std::unique_ptr<CoreDataPackageController> openPackage()
    {
        auto package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++m_packages))));
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // value, so it sits in a lambda. A failure is recorded, but it leaves just the lambda and
        // the package is still returned.
        [&] { QVERIFY(package->open().isNull()); }();
        return package;
    }
    // Opening for writing truncates, so a second call with the same name replaces the file. Tests
    // and rows share m_dir, which is why files that must exist side by side have different names.
    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        [&] {
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(data), data.size());
        }();
        return path;
    }
    // A file that cannot be opened reads as empty, so comparing the result with bytes known not to
    // be empty also proves that the file exists.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Runs before each test function and each data row, so counts compared with m_changes start
    // from zero.
    void init() { m_changes = 0; }

    // --- the media folder ---------------------------------------------------------------

    void mediaFolderWritesNewNamesAndNeverOverwrites()
    {
        auto package = openPackage();
        const QByteArray png = pngOf(QSize(8, 8));
        Error error;
        // The same bytes go in twice with the hint "jpg", although they are PNG. This checks two
        // things at once: equal content still gets a file of its own, and the extension follows
        // the content.
        const QString first = package->addMediaFileWithData(png, QStringLiteral("jpg"), &error);
        const QString second = package->addMediaFileWithData(png, QStringLiteral("jpg"), &error);
        QVERIFY(error.isNull());
        // The content says PNG, whatever the caller guessed.
        QVERIFY2(GeneratedName.match(first).hasMatch(), qPrintable(first));
        QVERIFY(first.endsWith(QLatin1String(".png")));
        QVERIFY(first != second);
        const QDir media(package->mediaFolderPath());
        QCOMPARE(contents(media.filePath(first)), png);
        QCOMPARE(contents(media.filePath(second)), png);

        // A copy keeps its bytes; the source's name is not used.
        const QString source = writeFile(QStringLiteral("Holiday Scan.PDF"), twoPagePdf());
        const QString copied = package->addMediaFileFromPath(source, &error);
        QVERIFY(error.isNull());
        QVERIFY(copied.endsWith(QLatin1String(".pdf")) && !copied.contains(QLatin1String("Holiday")));
        QCOMPARE(contents(media.filePath(copied)), contents(source));

        // A preferred name is numbered when taken, the first file left as it was.
        const QString taken = CoreDataPackageController::addMediaFileToFolder(
            package->mediaFolderPath(), QString(), QByteArray("other"), QString(), first, &error);
        // The number goes between base name and extension: when "x.png" is taken, the result is "x
        // 2.png". The next line makes sure that "x.png" still holds the PNG and not "other".
        QCOMPARE(taken, QFileInfo(first).completeBaseName() + QStringLiteral(" 2.png"));
        QCOMPARE(contents(media.filePath(first)), png);
    }

    void mediaFolderRefusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("source missing") << "missing";
        QTest::newRow("source is a folder") << "folder";
        QTest::newRow("media folder is a file") << "blocked";
        QTest::newRow("preferred name leads out") << "escape";
    }
    void mediaFolderRefusals()
    {
        QFETCH(QString, kind);
        // A separate directory for each row, so the plain file that blocks "Media" in one row is
        // gone for the next. The source picture still goes into the shared m_dir.
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("Media"));
        QString source = writeFile(QStringLiteral("source.png"), pngOf(QSize(4, 4)));
        QString preferred;
        if (kind == u"missing")
            source = dir.filePath(QStringLiteral("none.png"));
        else if (kind == u"folder")
            source = dir.path();
        else if (kind == u"blocked") {
            // A plain file where the folder should be makes it impossible to create the folder.
            // This works for every user, unlike removed write permissions, which root would not
            // notice. The file is closed at the end of this block, before the folder is used.
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else
            preferred = QStringLiteral("../outside.png");
        Error error;
        // Failure is reported in two ways that must agree: an empty file name as the result and an
        // error with a text that can be shown.
        QVERIFY(CoreDataPackageController::addMediaFileToFolder(folder, source, QByteArray(), QString(),
                                                                preferred, &error)
                    .isEmpty());
        QVERIFY(!error.isNull());
        QVERIFY(!error.localizedDescription().isEmpty());
        // "../outside.png" seen from "Media" would land in dir, the parent folder. The second
        // check covers the folder the source came from.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("outside.png"))));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("outside.png"))));
    }

    // --- candidates ---------------------------------------------------------------------

    void whatBecomesWhichMedium_data()
    {
        // An empty entity stands for a refused file. Names and contents disagree on purpose in
        // several rows: a PNG called "notes.txt" is a picture, text called "fake.jpg" is nothing,
        // and "clip.bin" is a video.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("entity");
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QTest::newRow("png") << "a.png" << pngOf(QSize(20, 10)) << "MediaPicture";
        QTest::newRow("camera JPG in capitals") << "IMG_0001.JPG" << ScannedPdf::jpegOf(photo) << "MediaPicture";
        QTest::newRow("picture with a wrong name") << "notes.txt" << pngOf(QSize(20, 10)) << "MediaPicture";
        QTest::newRow("text named as a picture") << "fake.jpg" << QByteArray("just text\n") << "";
        QTest::newRow("empty file") << "empty.png" << QByteArray() << "";
        QTest::newRow("pdf") << "doc.pdf" << twoPagePdf() << "MediaPDF";
        QTest::newRow("wav sound") << "voice.wav" << wavSound() << "MediaAudio";
        QTest::newRow("mp4 video") << "clip.bin" << mp4Video() << "MediaVideo";
        // A drawing is refused even though its name and content agree, so being an image is not
        // enough to become a MediaPicture.
        QTest::newRow("svg drawing") << "d.svg"
                                     << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>")
                                     << "";
        QTest::newRow("plain text") << "notes2.txt" << QByteArray("hello") << "";
    }
    void whatBecomesWhichMedium()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, data);
        QFETCH(QString, entity);
        auto package = openPackage();
        AddMediaController controller(package.get());
        const QUrl url = QUrl::fromLocalFile(writeFile(fileName, data));
        // The question and the act must give the same answer: what canAddMediaWithURL() accepts,
        // addURL() has to take, and the other way round.
        QCOMPARE(controller.canAddMediaWithURL(url), !entity.isEmpty());
        QCOMPARE(controller.addURL(url, QString()), !entity.isEmpty());
        // A refused file must leave no entry behind. The return matters, since first() on the
        // empty list below would be invalid.
        if (entity.isEmpty()) {
            QVERIFY(controller.entriesToAdd().isEmpty());
            return;
        }
        QCOMPARE(controller.entriesToAdd().size(), 1);
        const AddMediaControllerEntryPointer entry = controller.entriesToAdd().first();
        QCOMPARE(entry->mediaEntityName(), entity);
        // Sounds and videos pass here as well, so an entry has a preview image even where the file
        // holds no picture.
        QVERIFY(!entry->previewImage().isNull());
        QVERIFY(entry->previewImage().width() <= AddMediaController::PreviewSize);
        // The user's own file proposes its name as the title.
        QCOMPARE(entry->proposedTitle(), QFileInfo(fileName).completeBaseName());
    }

    void addressesAndIdentifiers_data()
    {
        // Addresses starting with "$" are placeholders. The identifiers they stand for are known
        // only once the test has opened a package and made the objects, so the test function
        // replaces them.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://127.0.0.1/page" << true;
        QTest::newRow("http with path") << "http://localhost:8080/a/b?c=d" << true;
        QTest::newRow("ftp") << "ftp://127.0.0.1/file" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false;
        QTest::newRow("missing file") << "file:///nonexistent/x.png" << false;
        QTest::newRow("medium of this tree") << "$media" << true;
        // The person exists in the same tree and has a valid identifier, so this row fails on the
        // kind of object alone.
        QTest::newRow("person of this tree") << "$person" << false;
        QTest::newRow("medium of another tree") << "$other" << false;
        QTest::newRow("no such row") << "$norow" << false;
    }
    void addressesAndIdentifiers()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        // An identifier can stand for a medium that is already in the tree. This one is the
        // accepted case and also the pattern for the two altered identifiers below.
        auto *media = context->insertNew<BaseMedia>(QStringLiteral("MediaURL"));
        media->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1/x"));
        Person *person = context->createNewPerson();
        context->processPendingChanges();
        const QString mediaID = context->idForObject(media);
        // "$other" keeps the entity and row number of the real medium and changes just the tree.
        // "$norow" cuts off the last part of the identifier and puts 999999 in its place, so tree
        // and entity stay right and the row alone is wrong.
        if (address == u"$media")
            address = mediaID;
        else if (address == u"$person")
            address = context->idForObject(person);
        else if (address == u"$other")
            address = QStringLiteral("alr://00000000-0000-0000-0000-000000000000/MediaURL/")
                      + QString::number(media->rowID());
        else if (address == u"$norow")
            address = mediaID.section(u'/', 0, -2) + QStringLiteral("/999999");
        AddMediaController controller(package.get());
        QCOMPARE(controller.canAddMediaWithURL(QUrl(address)), accepted);
    }

    void entriesNotifyAndRefuseDuplicates()
    {
        auto package = openPackage();
        AddMediaController controller(package.get());
        controller.addDelegate(this);
        const QUrl a = QUrl::fromLocalFile(writeFile(QStringLiteral("n1.png"), pngOf(QSize(5, 5))));
        QVERIFY(controller.addURL(a, QStringLiteral("First")));
        // The same address is refused even with a different title. The entry keeps its first
        // title, and the refusal sends no message, hence 2 changes after three calls.
        QVERIFY(!controller.addURL(a, QStringLiteral("Again")));
        QVERIFY(controller.addURL(QUrl(QStringLiteral("https://127.0.0.1/")), QStringLiteral("Page")));
        QCOMPARE(m_changes, 2);
        QCOMPARE(controller.entriesToAdd().first()->proposedTitle(), QStringLiteral("First"));
        // Removing goes by the entry's pointer, taken from the controller's own list. It sends a
        // message like adding does, which brings the count from 2 to 3.
        controller.removeEntry(controller.entriesToAdd().first().get());
        QCOMPARE(m_changes, 3);
        QCOMPARE(controller.entriesToAdd().size(), 1);
        QCOMPARE(controller.entriesToAdd().first()->mediaEntityName(), QStringLiteral("MediaURL"));
        // Once the delegate is removed, the second removal must go uncounted, so the count stays
        // at 3.
        controller.removeDelegate(this);
        controller.removeEntry(controller.entriesToAdd().first().get());
        QCOMPARE(m_changes, 3);
    }

    // --- making the media ----------------------------------------------------------------

    void makesEveryKindInOneUndoStep()
    {
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        Person *anna = context->createNewPerson();
        Person *ben = context->createNewPerson();
        auto *existing = context->insertNew<BaseMedia>(QStringLiteral("MediaURL"));
        existing->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1/old"));
        // Anna is already linked to this medium before the controller runs. That is the case in
        // which no second relation may be made.
        MediaRelation::createMediaRelation(anna, existing);
        context->processPendingChanges();
        // Closes the step that holds the setup. Otherwise the controller's changes could join it,
        // and both the count of steps and the undo at the end would cover the setup too.
        context->closeUndoGroup();
        const int undoSteps = context->undoStack()->count();
        const int mediaBefore = context->countForEntity(QStringLiteral("BaseMedia"));

        AddMediaController controller(package.get());
        const QString picture = writeFile(QStringLiteral("Grandma.png"), pngOf(QSize(64, 48)));
        const QString pdf = writeFile(QStringLiteral("Letters.pdf"), twoPagePdf());
        // The empty title leaves the title to the file name, "Grandma". The third argument is the
        // date as free text, which must arrive unchanged in the picture's "date".
        QVERIFY(controller.addURL(QUrl::fromLocalFile(picture), QString(), QStringLiteral("12 May 1950")));
        QVERIFY(controller.addURL(QUrl::fromLocalFile(pdf), QStringLiteral("Old letters")));
        QVERIFY(controller.addURL(QUrl(QStringLiteral("http://127.0.0.1:9/home")), QStringLiteral("Home page")));
        // A candidate given by identifier brings no new medium; the existing object itself is to
        // be linked to the people.
        QVERIFY(controller.addURL(QUrl(context->idForObject(existing)), QString()));

        QList<MediaRelation *> relations;
        // The result keeps the order in which the candidates were added, which the at(0) to at(3)
        // checks below rely on. The relations come back through the second argument.
        const QList<BaseMedia *> media = controller.addMediaToMediaContainers({anna, ben}, &relations);
        QVERIFY(controller.lastFailures().isEmpty());
        QCOMPARE(media.size(), 4);
        // Anna had the existing medium already: 4 for Ben, 3 for Anna.
        QCOMPARE(relations.size(), 7);
        // Four each: Anna has her old relation and three new ones, Ben has four new ones. This
        // also shows that Anna's existing relation was not doubled.
        QCOMPARE(anna->mediaRelations().size(), size_t(4));
        QCOMPARE(ben->mediaRelations().size(), size_t(4));

        BaseMedia *photo = media.at(0);
        QCOMPARE(photo->entityName(), QStringLiteral("MediaPicture"));
        QCOMPARE(photo->value(QStringLiteral("pixelWidth")).toInt(), 64);
        QCOMPARE(photo->value(QStringLiteral("pixelHeight")).toInt(), 48);
        QCOMPARE(photo->title(), QStringLiteral("Grandma"));
        QCOMPARE(photo->value(QStringLiteral("originalFileName")).toString(), QStringLiteral("Grandma.png"));
        QCOMPARE(photo->value(QStringLiteral("date")).toString(), QStringLiteral("12 May 1950"));
        // The file in the media folder has a generated name, while the name the user gave it
        // survives in "originalFileName".
        QVERIFY(GeneratedName.match(photo->fileName()).hasMatch());
        QCOMPARE(contents(photo->mediaFilePath()), contents(picture));
        BaseMedia *document = media.at(1);
        QCOMPARE(document->entityName(), QStringLiteral("MediaPDF"));
        QCOMPARE(document->value(QStringLiteral("pageCount")).toInt(), 2);
        QCOMPARE(document->title(), QStringLiteral("Old letters"));
        QCOMPARE(media.at(2)->entityName(), QStringLiteral("MediaURL"));
        QCOMPARE(media.at(2)->value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1:9/home"));
        // Compares pointers: the very object that was there before is returned, not a copy of it.
        QCOMPARE(media.at(3), existing);

        // Three new media and seven relations make a single step, so one undo() takes all of them
        // back. What was there before has to survive: Anna's one relation and the old medium.
        QCOMPARE(context->undoStack()->count(), undoSteps + 1);
        context->undo();
        context->processPendingChanges();
        QCOMPARE(context->countForEntity(QStringLiteral("BaseMedia")), mediaBefore);
        QCOMPARE(anna->mediaRelations().size(), size_t(1));
        QCOMPARE(ben->mediaRelations().size(), size_t(0));
    }

    void soundsAndVideosGetTheirDuration_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<double>("seconds");
        // 800 bytes at 8000 bytes a second.
        QTest::newRow("wav") << "tone.wav" << wavSound() << 0.1;
        // Duration divided by time scale gives seconds: 1500 / 600 = 2.5, and in the next row
        // 7200500 / 1000 = 7200.5. The second number would fit into 32 bits; the row is there for
        // the wider field layout.
        QTest::newRow("mp4, 32-bit header") << "clip.mp4" << mp4WithDuration(0, 600, 1500) << 2.5;
        QTest::newRow("mp4, 64-bit header") << "long.mp4" << mp4WithDuration(1, 1000, 7200500) << 7200.5;
        // A file without a movie header is still a video; its duration is reported as 0 and not as
        // an error.
        QTest::newRow("mp4 without movie header") << "bare.mp4" << mp4Video() << 0.0;
    }
    void soundsAndVideosGetTheirDuration()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, data);
        QFETCH(double, seconds);
        const QString path = writeFile(fileName, data);
        // The reader is checked by itself first, then through the controller, so a failure shows
        // which of the two is at fault.
        QCOMPARE(MediaDuration::secondsOfFile(path), seconds);
        auto package = openPackage();
        Person *person = package->managedObjectContext()->createNewPerson();
        AddMediaController controller(package.get());
        QVERIFY(controller.addURL(QUrl::fromLocalFile(path), QString()));
        QList<MediaRelation *> relations;
        const QList<BaseMedia *> media = controller.addMediaToMediaContainers({person}, &relations);
        QCOMPARE(media.size(), 1);
        QCOMPARE(media.first()->value(QStringLiteral("duration")).toDouble(), seconds);
    }

    // The headers are read from regular files only: a pipe without a writer (also behind a
    // link) and a device answer at once.
    void durationReadsOnlyRegularFiles()
    {
        const QString fifo = m_dir.filePath(QStringLiteral("pipe.wav"));
        // Opening a pipe for reading normally waits until somebody writes to it, which nobody does
        // here. mkfifo() fails when the path exists, so the name must stay unused elsewhere in
        // m_dir.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString link = m_dir.filePath(QStringLiteral("pipe-link.mp4"));
        QVERIFY(QFile::link(fifo, link));
        QElapsedTimer timer;
        timer.start();
        // The names end in ".wav" and ".mp4", so the suffix alone must not lead to a read.
        // /dev/zero has no end; reading it whole would not finish.
        for (const QString &path : {fifo, link, QStringLiteral("/dev/zero")})
            QCOMPARE(MediaDuration::secondsOfFile(path), 0.0);
        QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()).constData());
    }

    void failedCandidatesAreNamedAndTheOthersAdded()
    {
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        Person *person = context->createNewPerson();
        AddMediaController controller(package.get());
        const QString kept = writeFile(QStringLiteral("kept.png"), pngOf(QSize(6, 6)));
        const QString gone = writeFile(QStringLiteral("gone.png"), pngOf(QSize(6, 6)));
        QVERIFY(controller.addURL(QUrl::fromLocalFile(kept), QString()));
        QVERIFY(controller.addURL(QUrl::fromLocalFile(gone), QStringLiteral("Gone picture")));
        // The file has to disappear after addURL() accepted it. That puts the failure in the later
        // step, where the files are copied, and not in the check of the candidate.
        QVERIFY(QFile::remove(gone));
        QList<MediaRelation *> relations;
        const QList<BaseMedia *> media = controller.addMediaToMediaContainers({person}, &relations);
        QCOMPARE(media.size(), 1);
        QCOMPARE(media.first()->title(), QStringLiteral("kept"));
        // One failed file does not stop the others. It is listed under its proposed title, the
        // name the user has seen, together with a reason.
        QCOMPARE(controller.lastFailures().size(), 1);
        QCOMPARE(controller.lastFailures().first().candidateName, QStringLiteral("Gone picture"));
        QVERIFY(!controller.lastFailures().first().reason.isEmpty());
    }

    void anUnwritableMediaFolderAddsNothing()
    {
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        Person *person = context->createNewPerson();
        context->processPendingChanges();
        context->closeUndoGroup();
        const int undoSteps = context->undoStack()->count();
        AddMediaController controller(package.get());
        QVERIFY(controller.addURL(QUrl::fromLocalFile(writeFile(QStringLiteral("b.png"), pngOf(QSize(6, 6)))), QString()));
        QVERIFY(controller.addURL(QUrl(QStringLiteral("https://127.0.0.1/")), QString()));
        // The candidates are accepted while the folder is still in order. Then a plain file takes
        // the folder's place, so copying fails when the media are made.
        QDir(package->mediaFolderPath()).removeRecursively();
        QFile blocker(package->mediaFolderPath());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QList<MediaRelation *> relations;
        const QList<BaseMedia *> media = controller.addMediaToMediaContainers({person}, &relations);
        // The address needs no file and is added; the picture is named with the reason.
        QCOMPARE(media.size(), 1);
        QCOMPARE(media.first()->entityName(), QStringLiteral("MediaURL"));
        QCOMPARE(controller.lastFailures().size(), 1);
        // No title was given, so the failure is listed under the base name of "b.png".
        QCOMPARE(controller.lastFailures().first().candidateName, QStringLiteral("b"));
        QVERIFY(controller.lastFailures().first().reason.contains(QLatin1String("media folder")));
        // The address that could be added still makes exactly one undo step, in spite of the
        // failure beside it.
        QCOMPARE(context->undoStack()->count(), undoSteps + 1);
        QFile::remove(package->mediaFolderPath());
    }

    void aReadOnlyTreeGetsNothing()
    {
        auto package = openPackage();
        ManagedObjectContext *context = package->managedObjectContext();
        Person *person = context->createNewPerson();
        AddMediaController controller(package.get());
        QVERIFY(controller.addURL(QUrl(QStringLiteral("https://127.0.0.1/")), QString()));
        // The candidate is collected while the tree can still be written, so the refusal tested
        // here is the one in addMediaToMediaContainers().
        context->setReadOnly(true);
        QList<MediaRelation *> relations;
        QVERIFY(controller.addMediaToMediaContainers({person}, &relations).isEmpty());
        QVERIFY(relations.isEmpty());
        // Nothing is made, but the call does not fail silently: the refusal shows up in
        // lastFailures().
        QCOMPARE(controller.lastFailures().size(), 1);
        QVERIFY(person->mediaRelations().empty());
        // Set back before the controller and the package go out of scope.
        context->setReadOnly(false);
    }

    // --- drops and pastes ----------------------------------------------------------------

    void dropsOfFilesAndPictureData()
    {
        auto package = openPackage();
        AddMediaController controller(package.get());
        QMimeData text;
        text.setText(QStringLiteral("words"));
        // Plain words are neither a file, a picture nor a PDF, so the question and the act both
        // have to say no.
        QVERIFY(!controller.canAddMediaFromPastebord(&text));
        QVERIFY(!controller.addFromPasteboardToAddMediaControllerEntries(&text));

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(writeFile(QStringLiteral("d1.png"), pngOf(QSize(4, 4)))),
                       QUrl::fromLocalFile(writeFile(QStringLiteral("d2.txt"), "plain")),
                       QUrl::fromLocalFile(writeFile(QStringLiteral("d3.wav"), wavSound()))});
        QVERIFY(controller.canAddMediaFromPastebord(&files));
        QVERIFY(controller.addFromPasteboardToAddMediaControllerEntries(&files));
        // Two of the three dropped files are taken, the picture and the sound. The text file is
        // skipped, and the drop as a whole still counts as successful.
        QCOMPARE(controller.entriesToAdd().size(), 2);

        QMimeData picture;
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        // Picture data comes without a file, so the controller has to write one itself before the
        // entry can have a path.
        picture.setImageData(image);
        QVERIFY(controller.canAddMediaFromPastebord(&picture));
        QVERIFY(controller.addFromPasteboardToAddMediaControllerEntries(&picture));
        QCOMPARE(controller.entriesToAdd().size(), 3);
        // The path is copied out now because it is needed again after teardown(), to see that the
        // file is gone.
        const QString written = controller.entriesToAdd().last()->filePath();
        QVERIFY(written.startsWith(QFileInfo(DatabasesManager::pathToArborloreTempFolder()).absoluteFilePath()));
        QCOMPARE(QImage(written).size(), QSize(30, 20));
        // There is no user's file name to take a title from, and the name of the temporary file
        // must not be proposed instead.
        QVERIFY(controller.entriesToAdd().last()->proposedTitle().isEmpty());

        QMimeData pdf;
        // Here the clipboard holds the raw bytes of a document under its MIME type, a third way
        // besides addresses and image data.
        pdf.setData(QStringLiteral("application/pdf"), twoPagePdf());
        QVERIFY(controller.addFromPasteboardToAddMediaControllerEntries(&pdf));
        QCOMPARE(controller.entriesToAdd().last()->mediaEntityName(), QStringLiteral("MediaPDF"));
        const QString pdfFile = controller.entriesToAdd().last()->filePath();

        // Its own temporary files go with the controller; the user's files stay.
        controller.teardown();
        QVERIFY(!QFileInfo::exists(written));
        QVERIFY(!QFileInfo::exists(pdfFile));
        QVERIFY(QFileInfo::exists(m_dir.filePath(QStringLiteral("d1.png"))));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included below the class; without it the meta-object would be missing at link time.
ALR_TEST_MAIN(TestAddMediaController)
#include "tst_addmediacontroller.moc"
