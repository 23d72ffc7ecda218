// The media view: how it lays media out side by side, its zoom and placeholder, the loading
// pipeline and name overlay of its content views, and the PDF, video, sound and web address
// views.

#include "media/MediaView.h"
#include "media/MediaViewAudioContentView.h"
#include "media/MediaViewBaseContentView.h"
#include "media/MediaViewPDFContentView.h"
#include "media/MediaViewPictureContentView.h"
#include "media/MediaViewPlaceholderView.h"
#include "media/MediaViewPlayerView.h"
#include "media/MediaViewURLContentView.h"
#include "media/MediaViewVideoContentView.h"

#include "controls/WebPageView.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaPicture.h"
#include "core/model/MediaRelation.h"
#include "core/model/MediaURL.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "support/HandMadePdf.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The engine of the web view shares OpenGL contexts; set before the application is made.
const bool s_webEnginePrepared = [] {
    // Runs while the program's static objects are set up, which is before the main function made
    // by QTEST_MAIN builds the application. Moved into initTestCase it would come too late, since
    // the application exists by then.
    WebPageView::prepareBeforeApplicationStarts();
    // Tests run as root in CI, where the engine's sandbox cannot start.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The value has no meaning of its own. It gives the constant an initializer, so that the calls
    // above are run.
    return true;
}();

// Stands in for the owner of a media view. It answers whether an object may be edited and records
// each request to open one, so a test can compare the requests with the relation it clicked on.
struct Delegate : MediaViewDelegate
{
    // Can be switched in the middle of a test. An overlay built afterwards has no arrow, as
    // overlayMeasuresItsLabelByItsWidth checks with a second overlay.
    bool allowed = true;
    // In the order of the requests, with repeats kept, so a click reported twice would show as two
    // entries.
    QList<MediaRelation *> opened;
    bool canMediaViewEditObjectForMediaRelation(MediaView *, MediaRelation *) override { return allowed; }
    void mediaViewRequestsEditObjectForMediaRelation(MediaView *, MediaRelation *relation) override
    {
        opened.append(relation);
    }
};

// A content view whose background work waits until the test lets it go.
class HeldContentView : public MediaViewBaseContentView
{
public:
    using MediaViewBaseContentView::MediaViewBaseContentView;
    // Starts with no permits, so a load blocks until the test releases one, and each release lets
    // one load through. It is shared because the work on the other thread may still hold it when
    // the view is gone.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    // Counts the loads whose result has come back to the view. loadCount() already rises when a
    // load starts, so the two differ while one is held at the gate.
    int finished = 0;

protected:
    BackgroundWork prepareContentFromBackgroundThread() override
    {
        // A local copy, so that the work captures the shared pointer and not this view. Capturing
        // the member through the view would tie the background thread to the view's lifetime.
        auto g = gate;
        return [g]() -> QVariant {
            // Blocks the thread that runs the work, not the test, which goes on to make its checks
            // and then releases the gate.
            g->acquire();
            return 1;
        };
    }
    // The result is ignored. That the call arrived is what the test counts.
    void updateContentFromMainThread(const QVariant &) override { ++finished; }
};

} // namespace

// Each test function, and each row of its data, gets a package of its own from init(), fills it
// through addMedia, addPicture and writePdf, and hands the relations to a MediaView that is a
// local of the test. The view is therefore destroyed before cleanup() closes the package its
// relations belong to. The temporary folder is shared by the whole run, so file names must differ
// between tests.
class TestMediaView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One counter for packages, pictures and PDF files, raised before each use and not reset
    // between tests, so no name comes twice. The first init() makes View1.alrpkg and a picture
    // added next is p2.png.
    int m_count = 0;
    // Holds a package between init() and cleanup(). The helpers below go through it, so they can't
    // be used outside a test.
    std::unique_ptr<CoreDataPackageController> m_package;
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }
    QString mediaFolder() const { return m_package->mediaFolderPath(); }

    // Inserts a medium of the given entity and ties it to a container. The file is not looked for,
    // so a test may name one that does not exist when it checks just the choice of view or the
    // layout.
    MediaRelation *addMedia(const QString &entity, const QString &fileName = {}, const QString &title = {},
                            BaseObject *container = nullptr)
    {
        BaseObject *media = context()->insertNewObject(entity);
        // Without a name the attribute is left as the new object has it, not set to an empty
        // string. aMediumWithoutFileShowsNoPlayer relies on such a medium.
        if (!fileName.isEmpty())
            media->setValue(QStringLiteral("fileName"), fileName);
        media->setValue(QStringLiteral("title"), title);
        // A new person for each call, so media added without a container do not share one.
        if (!container)
            container = context()->createNewPerson();
        return MediaRelation::createMediaRelation(container, media);
    }
    // Writes a real PNG into the package's media folder, so that the picture view has something to
    // load, and returns the relation to it.
    MediaRelation *addPicture(const QSize &size = QSize(200, 150), const QColor &colour = Qt::darkCyan)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString name = QStringLiteral("p%1.png").arg(++m_count);
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a pointer, hence the lambda. A failed save is recorded as a test failure, but
        // addPicture still goes on and returns a relation.
        [&] { QVERIFY(image.save(QDir(mediaFolder()).filePath(name))); }();
        return addMedia(QStringLiteral("MediaPicture"), name, QStringLiteral("Picture %1").arg(m_count));
    }
    // Writes a PDF with the given number of pages and returns its bare file name, as addMedia
    // expects it.
    QString writePdf(int pages)
    {
        const QString name = QStringLiteral("d%1.pdf").arg(++m_count);
        QPdfWriter writer(QDir(mediaFolder()).filePath(name));
        // Declared after the writer, so it is destroyed first and ends the painting while the
        // writer still exists. The file is complete once this function has returned.
        QPainter painter(&writer);
        for (int page = 0; page < pages; ++page) {
            // The writer already stands on a first page when painting begins. With 2 pages
            // newPage() is called once; calling it for page 0 too would give 3.
            if (page > 0)
                writer.newPage();
            painter.drawText(200, 200, QStringLiteral("Page %1").arg(page + 1));
        }
        return name;
    }

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }
    void init()
    {
        // Runs before every row of data as well, so no row sees the objects of another.
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("View%1.alrpkg").arg(++m_count))));
        // open() gives back an error, and a null one means success.
        QVERIFY(m_package->open().isNull());
        // Must come before a picture or PDF is written, as saving a file does not create its
        // folder.
        QVERIFY(QDir().mkpath(mediaFolder()));
    }
    void cleanup()
    {
        // Closed while the controller still exists, then freed. init() makes the next one.
        m_package->close();
        m_package.reset();
    }

    // The first medium takes the right half and the rest share the left. For three in 300 x 200
    // the first gets 150 x 200 on the right; the left 150 x 200 is then cut across, the second
    // getting the lower 100 and the third the upper.
    void halvingLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QList<QRect>>("frames");
        QTest::newRow("one") << 1 << QSize(300, 200) << QList<QRect>{QRect(0, 0, 300, 200)};
        QTest::newRow("two: the second on the left")
            << 2 << QSize(300, 200) << QList<QRect>{QRect(150, 0, 150, 200), QRect(0, 0, 150, 200)};
        QTest::newRow("three: the first right, the third top left")
            << 3 << QSize(300, 200)
            << QList<QRect>{QRect(150, 0, 150, 200), QRect(0, 100, 150, 100), QRect(0, 0, 150, 100)};
        // 301 halves to 150 on the left, and the right part starts at 150 with the remaining 151,
        // so no column is left uncovered.
        QTest::newRow("odd width: the right part gets the extra point")
            << 2 << QSize(301, 200) << QList<QRect>{QRect(150, 0, 151, 200), QRect(0, 0, 150, 200)};
    }
    void halvingLayout()
    {
        QFETCH(int, count);
        QFETCH(QSize, area);
        QFETCH(QList<QRect>, frames);
        // The static function is checked by itself first, so a failure here is one of arithmetic
        // and not of how the view applies it.
        QCOMPARE(MediaView::framesForContentViews(count, QRect(QPoint(), area)), frames);
        // The same through the view, with the media in their order.
        MediaView view;
        // The size is set before the media, so the frames are worked out for the area of the row.
        view.resize(area);
        QList<MediaRelation *> relations;
        for (int i = 0; i < count; ++i)
            relations.append(addPicture());
        view.setMediaRelationsToDisplay(relations);
        QCOMPARE(view.currentContentViews().size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(view.currentContentViews()[i]->mediaRelation(), relations[i]);
            QCOMPARE(view.currentContentViews()[i]->geometry(), frames[i]);
        }
    }

    void threeMediaSideBySide()
    {
        MediaView view;
        view.resize(900, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<MediaRelation *> relations = {addPicture(QSize(400, 300), QColor(200, 120, 60)),
                                                  addPicture(QSize(300, 400), QColor(60, 140, 200)),
                                                  addMedia(QStringLiteral("MediaPDF"), writePdf(1))};
        view.setMediaRelationsToDisplay(relations);
        // Covers the two pictures. The PDF at index 2 is another kind of view, for which the cast
        // below would give null.
        for (int i = 0; i < 2; ++i) {
            auto *picture = qobject_cast<MediaViewPictureContentView *>(view.currentContentViews()[i]);
            QVERIFY(picture);
            // Loaded in the background, with a spinner meanwhile.
            QTRY_VERIFY(!picture->isUpdating());
            QVERIFY(!picture->progressIndicator());
        }
        // Leaves the PDF, whose load is not checked here, and the last repaint a moment before the
        // grab.
        QTest::qWait(100);
        QVERIFY(!TestSupport::grabToPng(&view, QStringLiteral("mediaview-three")).isEmpty());
    }

    // Checks both sides of the limit. One medium too many empties the view; it does not show the
    // first 31.
    void atMost31MediaAreShown()
    {
        MediaView view;
        view.resize(800, 600);
        QList<MediaRelation *> relations;
        // Sound media without files are enough here, since the count decides and nothing has to be
        // loaded.
        for (int i = 0; i < 32; ++i)
            relations.append(addMedia(QStringLiteral("MediaAudio")));
        view.setMediaRelationsToDisplay(relations.mid(0, 31));
        QCOMPARE(view.currentContentViews().size(), 31);
        // The view shows 31 media at this point, so the check that follows also proves that the
        // old content views are taken away.
        view.setMediaRelationsToDisplay(relations);
        QCOMPARE(view.currentContentViews().size(), 0);
    }

    // The entity of the medium chooses the class of its content view. All but the picture are
    // added without a file, which shows that the choice does not depend on one.
    void kindsGetTheirViews()
    {
        MediaView view;
        view.resize(600, 400);
        const QList<MediaRelation *> relations = {
            addPicture(), addMedia(QStringLiteral("MediaPDF")), addMedia(QStringLiteral("MediaVideo")),
            addMedia(QStringLiteral("MediaAudio")), addMedia(QStringLiteral("MediaURL"))};
        view.setMediaRelationsToDisplay(relations);
        const QList<MediaViewBaseContentView *> &views = view.currentContentViews();
        QCOMPARE(views.size(), 5);
        QVERIFY(qobject_cast<MediaViewPictureContentView *>(views[0]));
        QVERIFY(qobject_cast<MediaViewPDFContentView *>(views[1]));
        QVERIFY(qobject_cast<MediaViewVideoContentView *>(views[2]));
        QVERIFY(qobject_cast<MediaViewAudioContentView *>(views[3]));
        QVERIFY(qobject_cast<MediaViewURLContentView *>(views[4]));
        QCOMPARE(MediaViewBaseContentView::contentViewClassNameForMediaRelation(relations[4]),
                 QStringLiteral("MediaViewURLContentView"));
        // Null is accepted and gives an empty name.
        QCOMPARE(MediaViewBaseContentView::contentViewClassNameForMediaRelation(nullptr), QString());
    }

    void anEqualListKeepsViewsAndZoom()
    {
        MediaView view;
        view.resize(600, 400);
        MediaRelation *picture = addPicture();
        view.setMediaRelationsToDisplay({picture});
        QVERIFY(view.canHaveZoomFactor());
        // The list includes the entry for fit, -1, which comes first.
        QCOMPARE(view.possibleZoomFactors().size(), 18);
        QCOMPARE(view.possibleZoomFactors().first(), -1.0);
        MediaViewBaseContentView *shown = view.currentContentViews().first();
        view.setZoomFactor(2);
        // A new list with the same relation in it, so it is the content of the list that is
        // compared. The content view and the factor of 2 must both survive.
        view.setMediaRelationsToDisplay({picture});
        QCOMPARE(view.currentContentViews().first(), shown);
        QCOMPARE(view.zoomFactor(), 2.0);
        // A changed flag remakes what is shown and goes back to fit.
        view.setMediaTitleHidden(true);
        QCOMPARE(view.zoomFactor(), -1.0);
        // The content view itself is kept although the flag changed, so the pointer taken above is
        // still good.
        QCOMPARE(view.currentContentViews().first(), shown);
        // Two media: no zoom.
        view.setMediaRelationsToDisplay({picture, addPicture()});
        // Zoom belongs to a single medium. With two the list of factors is empty, while the view
        // of the picture that stays is used again.
        QVERIFY(!view.canHaveZoomFactor());
        QVERIFY(view.possibleZoomFactors().isEmpty());
        QCOMPARE(view.currentContentViews().first(), shown);
    }

    // Factors are held between 0.05 and 5. The -1 for fit lies outside that range and must pass
    // unchanged, not be raised to 0.05.
    void zoomIsKeptInItsRange_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("kept");
        QTest::newRow("above") << 10.0 << 5.0;
        QTest::newRow("below") << 0.01 << 0.05;
        QTest::newRow("zero") << 0.0 << 0.05;
        QTest::newRow("fit") << -1.0 << -1.0;
        QTest::newRow("inside") << 2.5 << 2.5;
    }
    void zoomIsKeptInItsRange()
    {
        QFETCH(double, asked);
        QFETCH(double, kept);
        MediaView view;
        view.setMediaRelationsToDisplay({addPicture()});
        // A factor that no row expects, so a call that did nothing would fail in every row, the
        // one for fit included.
        view.setZoomFactor(1.5);
        view.setZoomFactor(asked);
        QCOMPARE(view.zoomFactor(), kept);
    }

    void placeholderComesAndGoesAtOnce()
    {
        MediaView view;
        view.resize(400, 300);
        view.show();
        view.setPlaceholderTextToDisplay(QStringLiteral("Too many media to show"));
        QVERIFY(view.placeholderView());
        QCOMPARE(view.placeholderView()->placeholderString(), QStringLiteral("Too many media to show"));
        // In 400 x 300 the text takes the middle half of the width, from 100 to 300, and runs from
        // 120 down to the bottom edge at 300.
        QCOMPARE(view.placeholderView()->textRect(), QRect(100, 120, 200, 180));
        view.setPlaceholderTextToDisplay(QString());
        // Checked without a wait in between, so the placeholder has to go within the call itself.
        QVERIFY(!view.placeholderView());
    }

    // Requests that arrive while a load is running are gathered into a single load after it. The
    // gate makes this certain: the first load can't end before the test has made its further
    // requests.
    void updatesDuringALoadRunOneMoreLoad()
    {
        MediaView view;
        // Made by hand and not through setMediaRelationsToDisplay, so the test itself has to tear
        // it down and delete it.
        auto *content = new HeldContentView(addMedia(QStringLiteral("MediaAudio")), &view);
        content->updateContent();
        QVERIFY(content->isUpdating());
        QVERIFY(content->progressIndicator());
        // Three requests during the held load. With one load for each the count would end at 4; it
        // must end at 2.
        for (int i = 0; i < 3; ++i)
            content->updateContent();
        QCOMPARE(content->loadCount(), 1);
        // Lets the first load end. The second then starts without another call from the test and
        // stops at the gate in its turn.
        content->gate->release();
        QTRY_COMPARE(content->loadCount(), 2);
        content->gate->release();
        QTRY_COMPARE(content->finished, 2);
        QVERIFY(!content->isUpdating());
        QVERIFY(!content->progressIndicator());
        // Gives an unwanted third load time to start. It would wait at the gate unfinished, but
        // loadCount() would show it.
        QTest::qWait(50);
        QCOMPARE(content->loadCount(), 2);
        // Done while the parent view is alive. Deleting a child takes it out of its parent, so the
        // view does not delete it again.
        content->teardown();
        delete content;
    }

    // The overlay needs more than 100 in width and more than 50 in height, the mouse inside and
    // titles not hidden. Each row that expects no overlay breaks one of these conditions, and 101
    // x 51 is the smallest size that passes.
    void nameOverlayNeedsRoomAndTheMouse_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("mouseInside");
        QTest::addColumn<bool>("titlesHidden");
        QTest::addColumn<bool>("shown");
        QTest::newRow("100 wide") << QSize(100, 300) << true << false << false;
        QTest::newRow("101 x 51") << QSize(101, 51) << true << false << true;
        QTest::newRow("50 high") << QSize(300, 50) << true << false << false;
        QTest::newRow("mouse outside") << QSize(300, 300) << false << false << false;
        QTest::newRow("titles hidden") << QSize(300, 300) << true << true << false;
    }
    void nameOverlayNeedsRoomAndTheMouse()
    {
        QFETCH(QSize, size);
        QFETCH(bool, mouseInside);
        QFETCH(bool, titlesHidden);
        QFETCH(bool, shown);
        MediaView view;
        view.resize(size);
        view.setMediaTitleHidden(titlesHidden);
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaAudio"), {}, QStringLiteral("Song"))});
        MediaViewBaseContentView *content = view.currentContentViews().first();
        QCOMPARE(content->size(), size);
        // Set directly, so the result does not depend on where the real pointer is.
        content->setMouseIsInside(mouseInside);
        QCOMPARE(content->nameOverlayView() != nullptr, shown);
        // QRect::bottom() is the last row inside the rectangle, hence the 1 added. For a height of
        // 51 the overlay ends at 19.
        if (shown) {
            // 40 high, ending 32 above the bottom edge.
            QCOMPARE(content->nameOverlayView()->geometry().bottom() + 1, size.height() - 32);
            QCOMPARE(content->nameOverlayView()->height(), 40);
        }
    }

    // The separator appears when both parts are there; a missing part leaves the other alone,
    // without a dash.
    void nameOverlayText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << "Wedding" << "Anna" << "Wedding - Anna";
        QTest::newRow("no title") << "" << "Anna" << "Anna";
        QTest::newRow("no description") << "Wedding" << "" << "Wedding";
    }
    void nameOverlayText()
    {
        QFETCH(QString, title);
        QFETCH(QString, firstName);
        QFETCH(QString, text);
        MediaView view;
        view.resize(400, 300);
        // A source is the container here, because its title serves as its description and can be
        // left empty for the last row.
        BaseObject *container = context()->insertNewObject(QStringLiteral("Source"));
        container->setValue(QStringLiteral("title"), firstName);
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaAudio"), {}, title, container)});
        MediaViewBaseContentView *content = view.currentContentViews().first();
        // The text is there before any overlay exists; the overlay made when the mouse enters must
        // show the same.
        QCOMPARE(content->nameOverlayText(), text);
        content->setMouseIsInside(true);
        QCOMPARE(content->nameOverlayView()->text(), text);
    }

    // The deduction depends on the width: 201 gives 201 - 32 - 16 = 153, while 199 gives 199 - 8 -
    // 16 = 175. The narrower overlay thus measures its label wider, and the rows stand on both
    // sides of the change.
    void overlayMeasuresItsLabelByItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("measured");
        QTest::newRow("201 wide") << 201 << 201 - 32 - 16;
        QTest::newRow("199 wide") << 199 << 199 - 8 - 16;
    }
    void overlayMeasuresItsLabelByItsWidth()
    {
        QFETCH(int, width);
        QFETCH(int, measured);
        // Declared before the view that is given its address, so it is destroyed after it.
        Delegate delegate;
        MediaView view;
        view.setDelegate(&delegate);
        view.resize(600, 400);
        MediaRelation *relation = addMedia(QStringLiteral("MediaAudio"), {}, QStringLiteral("Song"));
        view.setMediaRelationsToDisplay({relation});
        MediaViewBaseContentView *content = view.currentContentViews().first();
        // Built by hand at the row's width, as the overlay that the content view makes would
        // follow the size of the view.
        MediaViewBaseContentViewNameOverlayView overlay(QRect(0, 0, width, 40), content);
        QVERIFY(overlay.editObjectButton());
        QCOMPARE(overlay.labelMeasuringWidth(), measured);
        // Its arrow opens the object.
        QTest::mouseClick(overlay.editObjectButton(), Qt::LeftButton);
        QCOMPARE(delegate.opened, QList<MediaRelation *>{relation});
        // Withdrawn after the first overlay was built, so a new one is needed to see the effect.
        delegate.allowed = false;
        MediaViewBaseContentViewNameOverlayView without(QRect(0, 0, width, 40), content);
        QVERIFY(!without.editObjectButton());
    }

    void pdfPagesAndZoom_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("mode");
        QTest::newRow("one page: single") << 1 << int(QPdfView::PageMode::SinglePage);
        QTest::newRow("two pages: continuous") << 2 << int(QPdfView::PageMode::MultiPage);
    }
    void pdfPagesAndZoom()
    {
        QFETCH(int, pages);
        QFETCH(int, mode);
        MediaView view;
        view.resize(500, 600);
        view.show();
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaPDF"), writePdf(pages))});
        auto *content = qobject_cast<MediaViewPDFContentView *>(view.currentContentViews().first());
        // The PDF view exists at once, while the document arrives later and has to be waited for.
        QVERIFY(content && content->pdfView());
        // Checked on the pool, then loaded.
        QTRY_VERIFY(content->pdfDocument());
        QVERIFY(!content->unreadableNoteLabel());
        QCOMPARE(content->pdfDocument()->pageCount(), pages);
        QCOMPARE(int(content->pdfView()->pageMode()), mode);
        QCOMPARE(content->pdfView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        // A factor of 2 is passed on as it is, in custom mode. The -1 set further down is not
        // handed over as a factor but switches back to fitting the width.
        view.setZoomFactor(2);
        QCOMPARE(content->pdfView()->zoomMode(), QPdfView::ZoomMode::Custom);
        QCOMPARE(content->pdfView()->zoomFactor(), 2.0);
        view.setZoomFactor(-1);
        QCOMPARE(content->pdfView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        if (pages == 1) {
            QTest::qWait(100);
            TestSupport::grabToPng(&view, QStringLiteral("mediaview-pdf"));
        }
    }

    // A document whose page tree loops is never given to the PDF engine: the view says it
    // cannot be read, within moments, and the window goes on answering.
    void aLoopingPdfShowsWhyItIsNotShown_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("node lists itself") << HandMadePdf::selfLoopingPageTree();
        QTest::newRow("two nodes in a loop") << HandMadePdf::twoNodeLoopingPageTree();
        // Has the opening of a PDF and no objects, so the header alone must not be enough to have
        // it opened.
        QTest::newRow("not a PDF at all") << QByteArray("%PDF-1.4 and then nothing");
    }
    void aLoopingPdfShowsWhyItIsNotShown()
    {
        QFETCH(QByteArray, pdf);
        const QString name = QStringLiteral("loop%1.pdf").arg(++m_count);
        {
            // The inner block closes the file, and so writes out what is buffered, before the view
            // reads it.
            QFile file(QDir(mediaFolder()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(pdf);
        }
        MediaView view;
        view.resize(500, 400);
        view.show();
        // Started before the media are set. The wait below begins counting after that call, so
        // time lost inside the call itself is caught by this timer alone.
        QElapsedTimer timer;
        timer.start();
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaPDF"), name)});
        auto *content = qobject_cast<MediaViewPDFContentView *>(view.currentContentViews().first());
        QVERIFY(content);
        // The label is null until the file has been judged, so the pointer is tested before its
        // visibility.
        QTRY_VERIFY_WITH_TIMEOUT(content->unreadableNoteLabel() && content->unreadableNoteLabel()->isVisible(), 5000);
        QVERIFY(timer.elapsed() < 5000);
        QVERIFY(content->unreadableNoteLabel()->text().startsWith(QLatin1String("This document cannot be read")));
        QVERIFY(!content->pdfDocument());
        QVERIFY(!content->pdfView()->isVisible());
        if (QTest::currentDataTag() == QByteArray("node lists itself"))
            TestSupport::grabToPng(&view, QStringLiteral("mediaview-unreadable-pdf"));
    }

    // One row for each style of the controls, given by the width of the player's own content view
    // and not of the window.
    void soundAndVideoControlsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        QTest::newRow("wide") << 301 << int(MediaViewPlayerView::ControlsStyle::Floating);
        QTest::newRow("narrow") << 200 << int(MediaViewPlayerView::ControlsStyle::Minimal);
        QTest::newRow("tiny") << 100 << int(MediaViewPlayerView::ControlsStyle::None);
    }
    void soundAndVideoControlsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, style);
        const QString wav = QStringLiteral("sound.wav");
        MediaView view;
        // At first each of the two media has half of the row's width. The later resize therefore
        // also proves that the style is chosen anew when the width changes: for 301 the window
        // becomes 602 and each half 301.
        view.resize(width, 300);
        view.show();
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaAudio"), wav),
                                         addMedia(QStringLiteral("MediaVideo"), QStringLiteral("clip.mp4"))});
        // The window made wider: each half gets the width asked for.
        view.resize(width * 2, 300);
        auto *audio = qobject_cast<MediaViewAudioContentView *>(view.currentContentViews()[0]);
        auto *video = qobject_cast<MediaViewVideoContentView *>(view.currentContentViews()[1]);
        QVERIFY(audio && video);
        QCOMPARE(audio->width(), width);
        QCOMPARE(int(audio->playerView()->controlsStyle()), style);
        QCOMPARE(int(video->playerView()->controlsStyle()), style);
        // The file was not written, so this compares the address built from the media folder and
        // the name, not a loaded sound.
        QCOMPARE(audio->playerView()->source(), QUrl::fromLocalFile(QDir(mediaFolder()).filePath(wav)));
    }

    void aMediumWithoutFileShowsNoPlayer()
    {
        MediaView view;
        view.resize(600, 300);
        // Needed for the checks to mean anything: in a window that is not shown, isVisible() is
        // false for every child.
        view.show();
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaAudio")), addMedia(QStringLiteral("MediaVideo"))});
        auto *audio = qobject_cast<MediaViewAudioContentView *>(view.currentContentViews()[0]);
        auto *video = qobject_cast<MediaViewVideoContentView *>(view.currentContentViews()[1]);
        QVERIFY(!audio->playerView()->isVisible());
        QVERIFY(!video->playerView()->isVisible());
    }

    // Works on the geometry alone. The view is not shown and no video is decoded, so the sizes of
    // the video are handed in.
    void videoIsFittedToItsProportions()
    {
        MediaView view;
        view.resize(616, 400);
        view.setMediaRelationsToDisplay({addMedia(QStringLiteral("MediaVideo"), QStringLiteral("clip.mp4"))});
        auto *video = qobject_cast<MediaViewVideoContentView *>(view.currentContentViews()[0]);
        // 600 x 384 inside: a 4:3 picture 469.3 wide with the strip below it, centred and
        // made integral outwards (73.3 to 542.7 becomes 73 to 543).
        const QRect frame = video->playerFrameForVideoSize(QSize(640, 480));
        // The full inner height is used: a picture 469.3 wide in 4:3 is 352 high, and the other 32
        // are the strip.
        QCOMPARE(frame.height(), 384);
        QCOMPARE(frame.width(), 470);
        QCOMPARE(frame.x(), 73);
        // Turned a quarter: width and height exchanged.
        const QRect turned = video->playerFrameForVideoSize(QSize(480, 640));
        QVERIFY(turned.width() < turned.height());
        // A default QSize is not valid, as when the size of a video is not known; the player then
        // gets the whole content area.
        QCOMPARE(video->playerFrameForVideoSize(QSize()), video->contentRect());
    }

    // An address needs both a web scheme and a host. The first row points to this machine, so no
    // row depends on a network.
    void webAddressesLoadOnlyOverTheWeb_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("https") << "https://127.0.0.1:9/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void webAddressesLoadOnlyOverTheWeb()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        QCOMPARE(WebPageView::isAllowedURL(QUrl(address)), shown);
        MediaRelation *relation = addMedia(QStringLiteral("MediaURL"));
        // Set before the relation is shown, since the view takes the address when it is made for
        // the medium.
        relation->baseMedia()->setValue(QStringLiteral("url"), address);
        MediaView view;
        view.resize(400, 300);
        view.show();
        view.setMediaRelationsToDisplay({relation});
        auto *content = qobject_cast<MediaViewURLContentView *>(view.currentContentViews().first());
        QVERIFY(content && content->webView());
        // An allowed address is still not shown where the web engine is not available, so the
        // expectation takes that into account.
        QCOMPARE(content->webView()->isVisible(), shown && WebPageView::isAvailable());
        // Being hidden is not enough: a refused address must not have been handed to the web view
        // at all.
        if (!shown)
            QVERIFY(content->webView()->url().isEmpty());
    }

    // The page's title is tidied before it is stored: the ends are trimmed, runs of white space
    // such as a tab become one space, control characters count as nothing and the length stops at
    // 255. It is stored when the medium has no title and the context may be changed.
    void pageTitleFillsOnlyAnEmptyTitle_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("result");
        QTest::newRow("filled in") << "" << "  Parish records\tof Ulm \n" << false << "Parish records of Ulm";
        QTest::newRow("kept") << "Mine" << "Theirs" << false << "Mine";
        QTest::newRow("read-only") << "" << "Theirs" << true << "";
        QTest::newRow("empty page title") << "" << " \x01 " << false << "";
        QTest::newRow("long") << "" << QString(300, QLatin1Char('x')) << false << QString(255, QLatin1Char('x'));
    }
    void pageTitleFillsOnlyAnEmptyTitle()
    {
        QFETCH(QString, stored);
        QFETCH(QString, page);
        QFETCH(bool, readOnly);
        QFETCH(QString, result);
        MediaRelation *relation = addMedia(QStringLiteral("MediaURL"), {}, stored);
        relation->baseMedia()->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1:9/"));
        // Closes off the changes made by the setup, so they are not counted together with the one
        // made by the page title.
        context()->processPendingChanges();
        context()->closeUndoGroup();
        MediaView view;
        view.setMediaRelationsToDisplay({relation});
        auto *content = qobject_cast<MediaViewURLContentView *>(view.currentContentViews().first());
        // Set after the view is built and before the title arrives, so it affects just the step
        // under test.
        context()->setReadOnly(readOnly);
        const int steps = context()->undoStack()->count();
        // Called directly with the row's title, so the result does not depend on a page being
        // loaded.
        content->webViewDidFinishNavigation(page);
        // Ends the group of a possible change, so that it stands on the undo stack before the
        // count is compared.
        context()->closeUndoGroup();
        context()->setReadOnly(false);
        QCOMPARE(relation->baseMedia()->value(QStringLiteral("title")).toString(), result);
        // A stored title is one undo step. Where nothing changes, as in the kept, read-only and
        // empty rows, there must be no step, or undo would seem to do nothing.
        QCOMPARE(context()->undoStack()->count(), steps + (result != stored ? 1 : 0));
    }
};

// Builds the application and then runs the test slots, after the static constant at the top has
// prepared the web engine.
QTEST_MAIN(TestMediaView)
#include "tst_mediaview.moc"
