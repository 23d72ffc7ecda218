// The 3D tree view: without OpenGL it says so and still answers every call; with OpenGL (run
// under Xvfb on Mesa's software renderer) it draws the scene of each collect mode, picks the
// card under a click and marks a kinship path.

#include "corewidgets/VirtualTreeView.h"

#include "core/configuration/ConfigurationController.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "core/trees/VirtualTreeConfiguration.h"

#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each callback appends to its own list, so a test can check the first report, the last one or the
// whole sequence.
struct Delegate : VirtualTreeViewDelegate
{
    QList<BaseObject *> selected;
    QList<BaseObject *> edited;
    QList<bool> noPersons;
    QList<bool> cardLimit;
    void virtualTreeViewDidReachCardLimit(VirtualTreeView *, bool reached) override
    {
        cardLimit << reached;
    }
    void virtualTreeViewDidSelectObject(VirtualTreeView *, BaseObject *o) override { selected << o; }
    void virtualTreeViewShouldShowNoPersonsMessage(VirtualTreeView *, bool show) override
    {
        noPersons << show;
    }
    void virtualTreeViewRequestsEditModeForObject(VirtualTreeView *, BaseObject *o) override
    {
        edited << o;
    }
};

int distinctColours(const QImage &image)
{
    // Only every seventh pixel is read in each direction, so the result is a lower bound. An image
    // of 1280 by 800 pixels gives 183 x 115 samples, and an empty one gives 0.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}
} // namespace

class tst_VirtualTreeView : public QObject
{
    Q_OBJECT

private slots:
    void withoutOpenGLShowsMessageAndAnswers()
    {
        // This is the counterpart of the render tests: wherever one of them runs, this one is
        // skipped, and the other way round.
        if (VirtualTreeView::isOpenGLAvailable())
            QSKIP("OpenGL is available here");
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::importSampleTree(&context));
        VirtualTreeView view(QRect(0, 0, 600, 400), &context);
        Delegate delegate;
        view.setVirtualTreeViewDelegate(&delegate);
        QVERIFY(view.isShowingNoOpenGLMessage());
        auto *label = view.findChild<QLabel *>();
        QVERIFY(label);
        QVERIFY(label->text().contains(QStringLiteral("OpenGL")));
        Person *person = context.anyPersonInContext();
        view.selectObject(person, true);
        QCOMPARE(view.selectedObject(), person);
        // The cards are laid out even though nothing can be drawn, so the scene does not depend on
        // OpenGL.
        QVERIFY(!view.scene().cards().empty());
        // These calls have no result to compare here; they only have to return without a surface
        // to act on.
        view.changeTargetRotationBy(QPointF(20, 10));
        view.changeMouseScaleBy(0.5f);
        view.setContentInsets(QMargins(10, 10, 0, 10));
        // A null image is the answer when there is no scene to grab.
        QVERIFY(view.grabScene().isNull());
        QCOMPARE(delegate.noPersons.value(0), false);
        view.teardown();
        // Both a second teardown and a selection after it must be harmless.
        view.teardown();
        view.selectObject(person, true);
    }

    void emptyTreeAsksForNoPersonsMessage()
    {
        ManagedObjectContext context;
        VirtualTreeView view(QRect(0, 0, 300, 200), &context);
        Delegate delegate;
        view.setVirtualTreeViewDelegate(&delegate);
        view.selectObject(nullptr, false);
        // The whole list is compared, so exactly one message may have been sent up to this point.
        QCOMPARE(delegate.noPersons, QList<bool> {true});
        Person *p = context.createNewPerson();
        p->setFirstName(QStringLiteral("Ottilie"));
        // The new person reaches the view through the event loop, so the check is repeated until
        // the message is withdrawn.
        QTRY_VERIFY(!delegate.noPersons.isEmpty() && delegate.noPersons.last() == false);
        // Nothing here selects the new person; the view has to pick it by itself once the tree is
        // no longer empty.
        QCOMPARE(view.selectedObject(), p);
    }

    void allGenerationsToldOfCardLimit()
    {
        ManagedObjectContext context;
        SyntheticTreeOptions options;
        // The tree must hold at least MaximumCardsForAllGenerations persons, or the scene could
        // not fill up to exactly that number below.
        options.personCount = 20000;
        SyntheticTreeGenerator::generate(&context, options);
        auto *configuration = new VirtualTreeConfiguration; // the test's use, given back at the end
        VirtualTreeView view(QRect(0, 0, 400, 300), &context);
        Delegate delegate;
        view.setVirtualTreeViewDelegate(&delegate);
        view.setVirtualTreeConfiguration(configuration);
        view.selectObject(context.startPerson() ? context.startPerson() : context.anyPersonInContext(),
                          false);
        QCOMPARE(delegate.cardLimit.value(0), false);
        // Only the configuration is changed. The view has to notice this and rebuild its scene,
        // which is why the next check waits.
        configuration->setCollectMode(VirtualTreeConfiguration::AllGenerations);
        QTRY_COMPARE(delegate.cardLimit.last(), true);
        QCOMPARE(int(view.scene().cards().size()), VirtualTreeScene::MaximumCardsForAllGenerations);
        // The view is shut down before the test gives back its use of the configuration, since the
        // view works with it until then.
        view.teardown();
        configuration->returnConfiguration();
    }

    void rendersCollectModesAndPicks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("theme");
        const QList<QPair<int, const char *>> modes = {
            {1, "two generations"}, {2, "three generations"}, {0, "all generations"}};
        // Three modes in two themes make six rows, such as "two generations, light". Qt Test
        // copies the row's name, so the temporary string behind qPrintable may go.
        for (const auto &[mode, name] : modes)
            for (const char *theme : {"light", "dark"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(theme))))
                    << mode << QString::fromLatin1(theme);
    }
    void rendersCollectModesAndPicks()
    {
        if (!VirtualTreeView::isOpenGLAvailable())
            QSKIP("no OpenGL here (the render tests run under xvfb-run)");
        QFETCH(int, mode);
        QFETCH(QString, theme);
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::importSampleTree(&context));
        auto *configuration = new VirtualTreeConfiguration; // the test's use, given back at the end
        // The mode is set before the view receives the configuration, so the first scene is
        // already built in it.
        configuration->setCollectMode(mode);
        VirtualTreeView view(QRect(0, 0, 1280, 800), &context);
        // Only the window colour is changed, and before the view is shown, so that the grabbed
        // image is already dark. The light rows keep the palette they find.
        if (theme == QLatin1String("dark")) {
            QPalette palette = view.palette();
            palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
            view.setPalette(palette);
        }
        Delegate delegate;
        view.setVirtualTreeViewDelegate(&delegate);
        view.setVirtualTreeConfiguration(configuration);
        Person *person = context.startPerson() ? context.startPerson() : context.anyPersonInContext();
        view.selectObject(person, false);
        view.show();
        // The scene is grabbed only after the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.grabScene();
        // The image is measured in device pixels: with a ratio of 2 it must be 2560 by 1600.
        QCOMPARE(image.size(), QSize(1280, 800) * view.devicePixelRatioF());
        // A surface that was merely cleared would give a single colour.
        QVERIFY(distinctColours(image) > 4);
        TestSupport::grabToPng(&view, QStringLiteral("virtualtree_mode%1_%2").arg(mode).arg(theme));

        // The selected card is at the centre: a click there selects its person, a double click
        // asks for edit mode.
        auto *surface = view.findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(surface);
        // Qt Test delivers the click to the very widget it is given, so it goes to the child that
        // shows the scene and not to the view. The point (640, 400) is half of 1280 by 800.
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(640, 400));
        // On an empty list value(0) gives a null pointer, so a missing callback fails the
        // comparison and does not stop the program.
        QCOMPARE(delegate.selected.value(0), person);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(640, 400));
        QCOMPARE(delegate.edited.value(0), person);
        view.teardown();
        configuration->returnConfiguration();
    }

    void cardPicturesFollowPhotosAndNames()
    {
        if (!VirtualTreeView::isOpenGLAvailable())
            QSKIP("no OpenGL here (the render tests run under xvfb-run)");
        // The shipped sample package, with its pictures.
        Q_INIT_RESOURCE(arborlore_sample_tree);
        // The directory is declared before the package, so it is removed only after the package
        // has been destroyed.
        QTemporaryDir dir;
        const auto package = SampleTreeFixture::openShippedSamplePackage(dir.path());
        QVERIFY(package);
        ManagedObjectContext *context = package->managedObjectContext();
        Person *portrayed = nullptr;
        // The first person with a picture at this size is taken; a null image means the person has
        // none.
        for (BaseObject *o : context->allPersonsInContext())
            if (!static_cast<Person *>(o)->bestThumbnailImageWithSize(QSize(96, 96), true).isNull()) {
                portrayed = static_cast<Person *>(o);
                break;
            }
        QVERIFY2(portrayed, "the sample tree has portraits");
        auto *configuration = new VirtualTreeConfiguration; // the test's use, given back at the end
        VirtualTreeView view(QRect(0, 0, 800, 600), context);
        view.setVirtualTreeConfiguration(configuration);
        view.selectObject(portrayed, false);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The selected card is at the middle; its upper part holds the photo when shown.
        auto photoArea = [&view] {
            // The scene is grabbed anew on each call, so repeated checks see the current state.
            const QImage image = view.grabScene();
            const qreal dpr = image.devicePixelRatio();
            // copy() counts device pixels, so the logical position and size are both scaled. The
            // square spans 385 to 415 across, centred on 400, and 255 to 285 down, above the
            // middle at 300.
            return image.copy(QRect(QPoint(385, 255) * dpr, QSize(30, 30) * dpr));
        };
        configuration->setValue(VirtualTreeConfiguration::ShowPhotosKey, true);
        // Enlarging 30 pixels to 210 makes each one 7 wide, so distinctColours(), which steps by
        // 7, reads each pixel once: 900 samples. The default scaling blends nothing, so no colours
        // are added.
        QTRY_VERIFY(distinctColours(photoArea().scaled(210, 210)) > 3);
        const QImage withPhoto = photoArea();
        TestSupport::grabToPng(&view, QStringLiteral("virtualtree_photos"));
        configuration->setValue(VirtualTreeConfiguration::ShowPhotosKey, false);
        QTRY_VERIFY(photoArea() != withPhoto);
        // This limit mirrors the check above: more than three colours count as a photo, three or
        // fewer as none.
        QVERIFY(distinctColours(photoArea().scaled(210, 210)) <= 3);
        // A new name is painted on the card (the first name, on a line of its own).
        auto nameArea = [&view] {
            const QImage image = view.grabScene();
            const qreal dpr = image.devicePixelRatio();
            // The area is centred on the view, 362 + 38 = 400 and 252 + 48 = 300, and so takes in
            // the middle of the selected card.
            return image.copy(QRect(QPoint(362, 252) * dpr, QSize(76, 96) * dpr));
        };
        // This is taken after the photo has gone, so that the name is the only thing left to
        // change in the area.
        const QImage oldName = nameArea();
        portrayed->setFirstName(QStringLiteral("Wilhelmina"));
        context->processPendingChanges();
        QTRY_VERIFY(nameArea() != oldName);
        view.teardown();
        configuration->returnConfiguration();
    }
};

ALR_TEST_MAIN(tst_VirtualTreeView)
#include "tst_virtualtreeview.moc"
