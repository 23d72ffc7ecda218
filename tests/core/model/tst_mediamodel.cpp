// The media kinds, their files and dates, picture rectangles (measured from the lower left) and
// how a rectangle cuts a person's thumbnail.

#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaAudio.h"
#include "core/model/MediaPDF.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaRelationAssignmentPicture.h"
#include "core/model/MediaURL.h"
#include "core/model/MediaVideo.h"
#include "core/model/ObjectsChangeObserver.h"
#include "core/model/Person.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

// QtTest runs init() and cleanup() around every test function and every data row, so each row
// works on a package of its own. The temporary folder lives as long as the test object and holds
// all these packages.
class TestMediaModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counted up before each use, so the names run Media1, Media2 and so on, and no test opens the
    // package an earlier one left in the shared folder.
    int m_count = 0;
    std::unique_ptr<CoreDataPackageController> m_package;
    // Goes through the current package, so it may be called only between init() and cleanup();
    // outside them m_package is null.
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

private slots:
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Media%1.alrpkg").arg(++m_count))));
        QVERIFY(m_package->open().isNull());
        // QImage::save() makes no folders, so the media folder has to be there before a test saves
        // a picture into it.
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
    }
    void cleanup()
    {
        m_package->close();
        m_package.reset();
    }

    void eachKindIsItsOwnClass()
    {
        BaseObject *picture = context()->insertNewObject(QStringLiteral("MediaPicture"));
        BaseObject *pdf = context()->insertNewObject(QStringLiteral("MediaPDF"));
        BaseObject *video = context()->insertNewObject(QStringLiteral("MediaVideo"));
        BaseObject *audio = context()->insertNewObject(QStringLiteral("MediaAudio"));
        BaseObject *url = context()->insertNewObject(QStringLiteral("MediaURL"));
        // insertNewObject() is used here through BaseObject pointers, so only the dynamic casts
        // show which class was really made. The static casts further down rely on them: a failed
        // QVERIFY leaves the function before they are reached.
        QVERIFY(dynamic_cast<MediaPicture *>(picture));
        QVERIFY(dynamic_cast<MediaPDF *>(pdf));
        QVERIFY(dynamic_cast<MediaVideo *>(video));
        QVERIFY(dynamic_cast<MediaAudio *>(audio));
        QVERIFY(dynamic_cast<MediaURL *>(url));
        // Rules out that a PDF is merely a kind of picture, which the casts above would let
        // through.
        QVERIFY(!dynamic_cast<MediaPicture *>(pdf));
        for (BaseObject *file : {pdf, video, audio}) {
            file->setValue(QStringLiteral("fileName"), QStringLiteral("a.bin"));
            // No a.bin is ever written: the path is the media folder joined with the stored name,
            // whether or not such a file exists.
            QCOMPARE(static_cast<BaseMedia *>(file)->filePath(),
                     QDir(m_package->mediaFolderPath()).filePath(QStringLiteral("a.bin")));
        }
        QCOMPARE(static_cast<MediaPDF *>(pdf)->pdfFilePath(), static_cast<BaseMedia *>(pdf)->filePath());
        QCOMPARE(static_cast<MediaVideo *>(video)->videoFilePath(), static_cast<BaseMedia *>(video)->filePath());
        QCOMPARE(static_cast<MediaAudio *>(audio)->audioFilePath(), static_cast<BaseMedia *>(audio)->filePath());
        // The assignment of a picture relation is a class of its own too.
        Person *person = context()->createNewPerson();
        MediaRelation *relation = person->addMedia(picture);
        QVERIFY(dynamic_cast<MediaRelationAssignmentPicture *>(relation->createMediaRelationAssignment()));
    }

    void fileNamesNeverLeaveTheMediaFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "photo.jpg" << true;
        // Holds no separator, so a check for slashes alone would let it pass.
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("slash") << "../secret.jpg" << false;
        // On Unix a backslash is an ordinary character in a file name; it is refused there too, so
        // a name means the same on every platform.
        QTest::newRow("backslash") << "..\\secret.jpg" << false;
        // QDir::filePath() hands an absolute name back unchanged, so joining alone would lose the
        // media folder.
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // Joined to the folder, an empty name would give the path of the folder itself.
        QTest::newRow("empty") << "" << false;
    }
    void fileNamesNeverLeaveTheMediaFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        // Any name can be stored; it is judged when the path is asked for. A refused name gives an
        // empty path, while the identifier still returns it as stored.
        picture->setValue(QStringLiteral("fileName"), name);
        QCOMPARE(!picture->pictureFilePath().isEmpty(), accepted);
        // The identifier of the picture's file is its name: a replaced picture is a new file.
        QCOMPARE(picture->pictureFileIdentifier(), name);
    }

    void validWebsiteURL_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("https") << "https://example.org/a" << "https://example.org/a";
        // QUrl alone would take this for a relative path with no host, so https has to be put in
        // front before the host can be found.
        QTest::newRow("no scheme") << "example.org" << "https://example.org";
        // The empty second column stands for an empty QUrl, whose toString() is empty: the scheme
        // is refused, not exchanged for https.
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("no host") << "https://" << "";
        QTest::newRow("empty") << "" << "";
    }
    void validWebsiteURL()
    {
        QFETCH(QString, stored);
        QFETCH(QString, loaded);
        auto *url = context()->insertNew<MediaURL>(QStringLiteral("MediaURL"));
        url->setValue(QStringLiteral("url"), stored);
        QCOMPARE(url->validWebsiteURL().toString(), loaded);
    }

    void representativeDateForSorting_data()
    {
        QTest::addColumn<QDate>("dateForSorting");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDate>("expected");
        // Both sources are given and disagree, 1901 against 1850, so the row shows which one
        // counts.
        QTest::newRow("stored day wins") << QDate(1901, 2, 3) << "1 JAN 1850" << QDate(1901, 2, 3);
        QTest::newRow("parsed text") << QDate() << "12 MAR 1890" << QDate(1890, 3, 12);
        // Two invalid dates compare equal, so this row asks for no date at all instead of some
        // default day.
        QTest::newRow("neither") << QDate() << "" << QDate();
    }
    void representativeDateForSorting()
    {
        QFETCH(QDate, dateForSorting);
        QFETCH(QString, date);
        QFETCH(QDate, expected);
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        // An invalid date is left unset instead of being stored, so the last two rows cover a
        // picture that never had a sorting date.
        if (dateForSorting.isValid())
            picture->setValue(QStringLiteral("dateForSorting"), dateForSorting);
        picture->setValue(QStringLiteral("date"), date);
        QCOMPARE(picture->representativeDateForSorting(), expected);
    }

    void descriptionsOfTheContainersAndAddMedia()
    {
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        Person *anna = context()->createNewPerson();
        anna->setFirstName(QStringLiteral("Anna"));
        Person *ben = context()->createNewPerson();
        ben->setFirstName(QStringLiteral("Ben"));
        MediaRelation *first = anna->addMedia(picture);
        QVERIFY(first);
        // Attaching again answers the relation there is.
        QCOMPARE(anna->addMedia(picture), first);
        QCOMPARE(picture->mediaContainerRelations().size(), size_t(1));
        ben->addMedia(picture);
        const QStringList descriptions = picture->objectDescriptionsForAllRelatedMediaContainers();
        QCOMPARE(descriptions.size(), 2);
        // Anna comes before Ben by name as well as by order of attaching, so either order
        // satisfies these two index checks.
        QVERIFY(descriptions.at(0).contains(QStringLiteral("Anna")));
        QVERIFY(descriptions.at(1).contains(QStringLiteral("Ben")));
        QCOMPARE(anna->addMedia(nullptr), nullptr);
    }

    void lowerLeftAndTopDownRectanglesConvertBothWays_data()
    {
        QTest::addColumn<QRectF>("fromLowerLeft");
        QTest::addColumn<QRectF>("topDown");
        // The vertical flip is 1 - y - height, with x and both sizes kept: here 1 - 0 - 0.5 = 0.5,
        // and for the corner below 1 - 0.8 - 0.2 = 0.
        QTest::newRow("lower half") << QRectF(0, 0, 1, 0.5) << QRectF(0, 0.5, 1, 0.5);
        QTest::newRow("upper right corner") << QRectF(0.75, 0.8, 0.25, 0.2) << QRectF(0.75, 0, 0.25, 0.2);
        QTest::newRow("whole") << QRectF(0, 0, 1, 1) << QRectF(0, 0, 1, 1);
    }
    void lowerLeftAndTopDownRectanglesConvertBothWays()
    {
        QFETCH(QRectF, fromLowerLeft);
        QFETCH(QRectF, topDown);
        QCOMPARE(MediaRelationAssignmentPicture::topDownRect(fromLowerLeft), topDown);
        // The flip is its own inverse, 1 - (1 - y - height) - height = y, so one function serves
        // both directions.
        QCOMPARE(MediaRelationAssignmentPicture::topDownRect(topDown), fromLowerLeft);
    }

    void settingARectangleIsOneUndoableChange()
    {
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        Person *person = context()->createNewPerson();
        MediaRelation *relation = person->addMedia(picture);
        MediaRelationAssignmentPicture *assignment = relation->createMediaRelationAssignment();
        // Ends the step that made the objects. Otherwise setRect() would join it, and neither the
        // step count nor the undo below would speak of the rectangle alone.
        context()->processPendingChanges();
        context()->closeUndoGroup();
        int changes = 0;
        ObjectsChangeObserver observer([&] { ++changes; });
        // Only two of the rectangle's values are watched, so the single setRect() below is
        // expected to call back twice, once for each watched key.
        observer.setObjectsToObserve({assignment}, {QStringLiteral("relativeX"), QStringLiteral("relativeWidth")});
        const int steps = context()->undoStack()->count();
        assignment->setRect(QRectF(0.1, 0.2, 0.3, 0.4));
        context()->closeUndoGroup();
        QCOMPARE(context()->undoStack()->count(), steps + 1);
        QCOMPARE(assignment->rect(), QRectF(0.1, 0.2, 0.3, 0.4));
        QCOMPARE(relation->rect(), QRectF(0.1, 0.2, 0.3, 0.4));
        QCOMPARE(changes, 2);
        // Outside the picture is cut off.
        assignment->setRect(QRectF(0.8, 0.8, 0.5, 0.5));
        // The right and upper edges would lie at 0.8 + 0.5 = 1.3; cut at 1, a width and height of
        // 0.2 remain.
        QCOMPARE(assignment->rect(), QRectF(0.8, 0.8, 0.2, 0.2));
        // Closes the second rectangle's step, so that undo() takes back this one only and the
        // first rectangle returns.
        context()->closeUndoGroup();
        context()->undo();
        QCOMPARE(assignment->rect(), QRectF(0.1, 0.2, 0.3, 0.4));
        // A torn-down observer hears nothing more.
        observer.teardown();
        changes = 0;
        // Differs from the current rectangle in both watched values, so an observer still
        // listening would raise the count.
        assignment->setRect(QRectF(0, 0, 1, 1));
        QCOMPARE(changes, 0);
    }

    // Red above, blue below: a rectangle over the lower half must cut blue, as the picture
    // canvas draws it there.
    void aRectangleCutsThePartThePictureShows()
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        // QImage counts rows downwards, so rows 50 to 99 are the lower half. The temporary painter
        // ends with the statement, before the image is saved.
        QPainter(&image).fillRect(0, 50, 100, 50, Qt::blue);
        const QString name = QStringLiteral("halves.png");
        QVERIFY(image.save(QDir(m_package->mediaFolderPath()).filePath(name)));
        auto *picture = context()->insertNew<MediaPicture>(QStringLiteral("MediaPicture"));
        picture->setValue(QStringLiteral("fileName"), name);
        Person *person = context()->createNewPerson();
        // Measured from the lower left, y from 0 to 0.5 is the lower half. Without the flip the
        // same numbers would pick the red rows at the top.
        person->addMedia(picture)->setRect(QRectF(0, 0, 1, 0.5));
        // The cache is shared by the whole process, so it is emptied to have this thumbnail made
        // anew.
        ThumbnailCache::sharedCache().clear();
        const QImage thumbnail = person->bestThumbnailImageWithSize(QSize(20, 20), true);
        QVERIFY(!thumbnail.isNull());
        // The middle lies well away from the border between the colours, where scaling may blend
        // them; the loose limits allow for small shifts.
        const QColor centre = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
        // The same rectangle moved to the upper half cuts red.
        person->addMedia(picture)->setRect(QRectF(0, 0.5, 1, 0.5));
        // The cache is not emptied this time: the changed rectangle alone must lead to another
        // thumbnail. addMedia() returned the existing relation, so the rectangle was moved, not
        // added.
        const QImage upper = person->bestThumbnailImageWithSize(QSize(20, 20), true);
        const QColor upperCentre = upper.pixelColor(upper.width() / 2, upper.height() / 2);
        QVERIFY2(upperCentre.red() > 200 && upperCentre.blue() < 60, qPrintable(upperCentre.name()));
    }
};

ALR_TEST_MAIN(TestMediaModel)
#include "tst_mediamodel.moc"
