// The media editor: its cards for a picture (file facts, the objects it is attached to), the
// lines of the file card for each kind of media, the image editing request, and read-only.

#include "EditTestSupport.h"

#include "core/edit/ConfigureableEditControllers.h"
#include "core/edit/EditControllerContentProvider.h"
#include "core/edit/EditMediaController.h"
#include "core/model/BaseMedia.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Adds the image request to what the base delegate records. Returning true tells the controller
// that a host has taken the request, and the controller passes this on as its own result.
class ImageEditingDelegate : public RecordingEditDelegate
{
public:
    QList<BaseObject *> imageRequests;
    bool editControllerWantsToEditImageInMediaPicture(BaseEditController *, BaseObject *picture) override
    {
        imageRequests.append(picture);
        return true;
    }
};

} // namespace

class TestEditMediaController : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created anew in init() and released in cleanup(). The context, person and picture pointers
    // below belong to the current package and must not be used after it is gone.
    std::unique_ptr<CoreDataPackageController> m_package;
    ManagedObjectContext *m_context = nullptr;
    Person *m_person = nullptr;
    BaseMedia *m_picture = nullptr;
    // Counts up for each test, giving Media1.alrpkg, Media2.alrpkg and so on, because all packages
    // share one temporary folder and must not meet the files of an earlier test.
    int m_packages = 0;

private slots:
    // Runs once before the first package is opened. The locale is fixed because the expected texts
    // and golden files contain words, numbers and dates that would otherwise follow the machine's
    // settings.
    void initTestCase()
    {
        TestSupport::isolateEnvironment();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        ConfigureableEditControllers::registerAll();
    }
    // Builds a package with a real file on disk and a picture attached to a person and a source.
    // The file is needed because the file card reads facts such as its size from the media folder.
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Media%1.alrpkg").arg(++m_packages))));
        QVERIFY(m_package->open().isNull());
        // The folder must exist before the file is opened for writing, as QFile does not create
        // missing folders.
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        m_context = m_package->managedObjectContext();
        m_person = m_context->createNewPerson();
        m_person->setFirstName(QStringLiteral("Ann"));
        m_person->setLastName(QStringLiteral("Lee"));
        BaseObject *source = m_context->createNewSourceAndAssignDefaultTemplate(false);
        source->setValue(QStringLiteral("title"), QStringLiteral("Parish Register"));
        QFile file(QDir(m_package->mediaFolderPath()).filePath(QStringLiteral("portrait.jpg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content is no real image. Its length of 2048 bytes is fixed so the file size stays
        // the same in each run, and the pixel size comes from the values set on the picture below.
        file.write(QByteArray(2048, 'x'));
        file.close();
        m_picture = static_cast<BaseMedia *>(m_context->insertNewObject(QStringLiteral("MediaPicture")));
        m_picture->setValue(QStringLiteral("title"), QStringLiteral("Ann at twenty"));
        m_picture->setValue(QStringLiteral("date"), QStringLiteral("1920"));
        m_picture->setValue(QStringLiteral("mediaDescription"), QStringLiteral("In the garden"));
        // This name ties the picture to the file written above, while the original name differs
        // from it on purpose so the two cannot be mixed up.
        m_picture->setValue(QStringLiteral("fileName"), QStringLiteral("portrait.jpg"));
        m_picture->setValue(QStringLiteral("originalFileName"), QStringLiteral("IMG_0042.JPG"));
        m_picture->setValue(QStringLiteral("pixelWidth"), 1600);
        m_picture->setValue(QStringLiteral("pixelHeight"), 1200);
        // The person is attached before the source. openingAnAttachedObjectEditsIt() expects two
        // rows with the person in the first.
        MediaRelation::createMediaRelation(m_person, m_picture);
        MediaRelation::createMediaRelation(source, m_picture);
        m_context->processPendingChanges();
    }
    void cleanup()
    {
        // The package is closed while it still exists and then released, which leaves the next
        // init() to set all pointers again.
        m_package->close();
        m_package.reset();
    }

    void pictureCards_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("view") << false;
        QTest::newRow("editing") << true;
    }
    // Compares all cards of the picture with the golden text of the mode. Both descriptions depend
    // on the values set in init().
    void pictureCards()
    {
        QFETCH(bool, editing);
        EditMediaController controller(m_context, m_package.get());
        QVERIFY(controller.setNewContentProviderWithRootObject(m_picture, {}, editing));
        QCOMPARE(controller.editedObject(), m_picture);
        QVERIFY(compareWithGolden(EditControllerDebugDescription::descriptionOfEditController(&controller),
                                  QStringLiteral("object-media-%1").arg(editing ? "editing" : "view")));
    }

    // Each row gives an entity, the values to set, and the exact lines in order. Values that are
    // not set give no line, so the rows also show what is left out.
    void fileCardLines_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("picture") << "MediaPicture"
                                 << QVariantMap{{"originalFileName", "a.png"}, {"pixelWidth", 640}, {"pixelHeight", 480}}
                                 << QStringList{"Original Name: a.png", "Size: 640 × 480 Pixels"};
        QTest::newRow("document") << "MediaPDF" << QVariantMap{{"originalFileName", "b.pdf"}, {"pageCount", 3}}
                                  << QStringList{"Original Name: b.pdf", "Pages: 3 Pages"};
        // A count of one takes the singular, and without an original name or a file name there is
        // no name line.
        QTest::newRow("one page") << "MediaPDF" << QVariantMap{{"pageCount", 1}} << QStringList{"Pages: 1 Page"};
        // 125.4 seconds are two minutes and five seconds, shown as 2:05 without the fraction or an
        // hour part.
        QTest::newRow("recording") << "MediaAudio" << QVariantMap{{"duration", 125.4}}
                                   << QStringList{"Duration: 2:05"};
        // 3725 seconds are 3600 + 2 × 60 + 5. Once there is an hour the minutes take two digits,
        // giving 1:02:05.
        QTest::newRow("video") << "MediaVideo" << QVariantMap{{"duration", 3725.0}} << QStringList{"Duration: 1:02:05"};
        QTest::newRow("web address") << "MediaURL" << QVariantMap{{"url", "https://example.org/a"}}
                                     << QStringList{"Address: https://example.org/a"};
        // No original name is set, so the file name is shown in its place. No such file is in the
        // media folder, and the size line says so instead of giving a number.
        QTest::newRow("file gone") << "MediaPicture" << QVariantMap{{"fileName", "gone.jpg"}}
                                   << QStringList{"Original Name: gone.jpg", "File Size: The file is missing"};
    }
    // Calls the static function that makes the lines, so neither a controller nor a shown root is
    // needed. Each title and text pair is joined to one string to compare content and order
    // together.
    void fileCardLines()
    {
        QFETCH(QString, entity);
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, lines);
        BaseObject *media = m_context->insertNewObject(entity);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            media->setValue(it.key(), it.value());
        QStringList shown;
        for (const auto &[title, text] : EditMediaFileContentController::fileInformation(media))
            shown << title + QStringLiteral(": ") + text;
        QCOMPARE(shown, lines);
    }

    // Walks through the conditions for an image request one after another. The delegate is in
    // place from the start, so each refusal comes from the controller and not from a missing host.
    void editImageIsAskedOfTheHosts()
    {
        EditMediaController controller(m_context, m_package.get());
        ImageEditingDelegate delegate;
        controller.addDelegate(&delegate);
        // No root has been shown yet, so there is no picture to ask about.
        QVERIFY(!controller.askToEditImageInMediaPicture());
        QVERIFY(controller.setNewContentProviderWithRootObject(m_picture));
        QVERIFY(controller.askToEditImageInMediaPicture());
        QCOMPARE(delegate.imageRequests, QList<BaseObject *>{m_picture});
        // Only pictures are edited as images, and nothing on a read-only database.
        BaseObject *pdf = m_context->insertNewObject(QStringLiteral("MediaPDF"));
        // The media can be given explicitly. A PDF is refused even though the root on screen is a
        // picture.
        QVERIFY(!controller.askToEditImageInMediaPicture(pdf));
        m_context->setReadOnly(true);
        QVERIFY(!controller.askToEditImageInMediaPicture());
        m_context->setReadOnly(false);
        // Still the one request from the successful call: the refusals must not have reached the
        // delegate.
        QCOMPARE(delegate.imageRequests.size(), 1);
        controller.removeDelegate(&delegate);
    }

    // Opening a row asks the host to edit the attached object itself. The recorded request is the
    // person, not the relation that links the person to the picture.
    void openingAnAttachedObjectEditsIt()
    {
        EditMediaController controller(m_context, m_package.get());
        RecordingEditDelegate delegate;
        controller.addDelegate(&delegate);
        QVERIFY(controller.setNewContentProviderWithRootObject(m_picture));
        auto *card = dynamic_cast<EditMediaContainersContentController *>(
            controller.currentContentProvider()->contentControllerForClassName(QStringLiteral("EditMediaContainersContentController")));
        QVERIFY(card);
        // The two relations made in init(), one to the person and one to the source.
        QCOMPARE(int(card->rows().size()), 2);
        card->rowWasOpened(card->rows().front().get());
        QCOMPARE(delegate.editRequests, QList<BaseObject *>{m_person});
        controller.removeDelegate(&delegate);
    }

    // Editing is asked for twice, first when the root is shown and then by a direct call, and the
    // controller must stay in view mode both times.
    void readOnlyShowsNoEditing()
    {
        m_context->setReadOnly(true);
        EditMediaController controller(m_context, m_package.get());
        controller.setNewContentProviderWithRootObject(m_picture, {}, true);
        QVERIFY(!controller.isInEditingMode());
        QVERIFY(!controller.setIsInEditingMode(true));
        // Lifted again so that cleanup() closes the package in its normal, writable state.
        m_context->setReadOnly(false);
    }
};

QTEST_MAIN(TestEditMediaController)
#include "tst_editmediacontroller.moc"
