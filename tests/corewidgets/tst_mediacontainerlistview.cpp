// The grouped thumbnail list: where its items are laid out, what a point of it hits and what it
// draws there, shown or hidden, scrolled or not, in boxes or full width.

#include "corewidgets/MediaContainerListView.h"
#include "core/media/MediaContainerListController.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// Each test works on a fresh package made by init. Pictures are added with known colours, a
// controller groups them and the view lays them out; the colours remembered in m_colours are what
// the drawn pixels are compared with.
class TestMediaContainerListView : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<CoreDataPackageController> m_package;
    // Belongs to m_package and is replaced by init, so it is not to be used after cleanup.
    ManagedObjectContext *m_context = nullptr;
    // Never set back: all packages share one folder, and the rising number gives each its own
    // file, List1.alrpkg, List2.alrpkg and so on.
    int m_packages = 0;
    // The keys are media of the current package. Its size is also the number of the next picture,
    // so init must empty it for both reasons.
    QHash<const BaseMedia *, QColor> m_colours;

    // Persons, each with pictures of one colour apiece.
    void addPersonsWithPictures(int persons, int picturesEach)
    {
        for (int p = 0; p < persons; ++p) {
            Person *person = m_context->createNewPerson();
            person->setFirstName(QStringLiteral("Person%1").arg(p));
            person->setLastName(QStringLiteral("Lee"));
            for (int i = 0; i < picturesEach; ++i)
                addPicture(person, QStringLiteral("Picture %1-%2").arg(p).arg(i));
        }
        // Done once after all pictures are in; addPicture leaves this step to its caller.
        m_context->processPendingChanges();
    }
    BaseMedia *addPicture(BaseObject *container, const QString &title)
    {
        const int index = int(m_colours.size());
        // Hue moves on by 47 degrees, which repeats only after 360 pictures, and brightness stays
        // between 120 and 239. Picture 1 gets hue 47 and brightness 133, picture 8 gets 376 - 360
        // = 16 and 224. A thumbnail drawn in the wrong place therefore shows the wrong colour.
        const QColor colour = QColor::fromHsv((index * 47) % 360, 255, 120 + (index * 13) % 120);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(colour);
        const QString name = QStringLiteral("p%1.png").arg(index);
        // QVERIFY leaves its function with a bare return, which does not compile in one that
        // returns a pointer; the lambda returns nothing and so can hold it.
        [&] { QVERIFY(picture.save(QDir(m_package->mediaFolderPath()).filePath(name))); }();
        auto *media = static_cast<BaseMedia *>(m_context->insertNewObject(QStringLiteral("MediaPicture")));
        media->setValue(QStringLiteral("title"), title);
        // Only the name is stored; the file itself was saved in the package's media folder above.
        media->setValue(QStringLiteral("fileName"), name);
        MediaRelation::createMediaRelation(container, media);
        m_colours.insert(media, colour);
        return media;
    }

    // The cast rests on the group check before it. The pointers still belong to the view, so ask
    // again after the list has changed.
    static QList<const MediaContainerListViewMediaRelationItemView *> mediaViews(const MediaContainerListView &view)
    {
        QList<const MediaContainerListViewMediaRelationItemView *> views;
        for (const auto &itemView : view.itemViews())
            if (!itemView->isGroupItemView())
                views << static_cast<const MediaContainerListViewMediaRelationItemView *>(itemView.get());
        return views;
    }

private slots:
    void initTestCase() { TestSupport::isolateEnvironment(); }

    // Qt Test runs this before every test function and every data row, so no row sees the pictures
    // of another.
    void init()
    {
        m_colours.clear();
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("List%1.alrpkg").arg(++m_packages))));
        QVERIFY(m_package->open().isNull());
        // The folder must exist before addPicture saves into it, since saving an image does not
        // create folders.
        QVERIFY(QDir().mkpath(m_package->mediaFolderPath()));
        m_context = m_package->managedObjectContext();
    }
    void cleanup()
    {
        // The cache is shared by the whole process. Its workers finish first, then it is emptied,
        // and only then does the package they may be reading from go away.
        ThumbnailCache::sharedCache().waitForWorkers();
        ThumbnailCache::sharedCache().clear();
        m_package->close();
        m_package.reset();
    }

    // Shown, the list fits its viewport (with or without a scroll bar), every medium is hit
    // at its middle and a group at its title, and each thumbnail is drawn where its medium is,
    // at any scrolling offset.
    void itemsAreHitAndDrawnWhereTheyAreLaidOut_data()
    {
        // The rows make 3, 6, 80 and 90 pictures, to cover lists below and beyond the height of
        // the view.
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("picturesEach");
        QTest::addColumn<bool>("fullWidth");
        QTest::newRow("few, in boxes") << 3 << 1 << false;
        QTest::newRow("few, full width") << 2 << 3 << true;
        QTest::newRow("many, in boxes") << 40 << 2 << false;
        QTest::newRow("many, full width") << 30 << 3 << true;
    }
    void itemsAreHitAndDrawnWhereTheyAreLaidOut()
    {
        QFETCH(int, persons);
        QFETCH(int, picturesEach);
        QFETCH(bool, fullWidth);
        addPersonsWithPictures(persons, picturesEach);
        // Declared before the view, which keeps a pointer to it, so the view is destroyed first.
        MediaContainerListController list(m_package.get());
        list.setTopLevelGroupsAreAlwaysFullWidth(fullWidth);
        list.start();
        MediaContainerListView view(&list, QRect(0, 0, 600, 400));
        view.setNonGroupItemHeight(64);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        const auto media = mediaViews(view);
        QCOMPARE(media.size(), persons * picturesEach);
        const bool scrolls = view.contentHeight() > view.viewport()->height();
        // The bar must have a range exactly when the content is higher than the viewport, in
        // either direction.
        QCOMPARE(view.verticalScrollBar()->maximum() > 0, scrolls);
        // A scroll bar makes the viewport narrower; a layout still made for the old width would
        // run past the right edge here.
        for (const auto *itemView : media)
            QVERIFY2(itemView->frame().right() < view.viewport()->width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(itemView->item()->title()).arg(itemView->frame().right()).arg(view.viewport()->width())));

        // Scrolled to odd offsets, the top, the middle and the end.
        const int maximum = view.verticalScrollBar()->maximum();
        // With a maximum of 1000 the offsets are 0, 340 and 1000. The added 7 keeps the middle one
        // from falling on a round position.
        for (const int offset : {0, maximum / 3 + 7, maximum}) {
            view.verticalScrollBar()->setValue(offset);
            const QRect visible(0, 0, view.viewport()->width(), view.viewport()->height());
            for (const auto &itemView : view.itemViews()) {
                const QRect rect = view.viewportRectForItem(itemView->item());
                if (itemView->isGroupItemView()) {
                    // Two pixels in from the left edge, at half height: a group at (0, 40) that is
                    // 100 high is tried at (2, 90).
                    const QPoint title = rect.topLeft() + QPoint(2, rect.height() / 2);
                    if (visible.contains(title))
                        QCOMPARE(view.itemViewAtPoint(title), itemView.get());
                } else if (visible.contains(rect.center())) {
                    QCOMPARE(view.itemViewAtPoint(rect.center()), itemView.get());
                }
            }
            // Each visible thumbnail shows its picture's colour at its middle.
            const auto drawnRight = [&] {
                // Grabs the viewport anew on each call, because thumbnails may still be arriving
                // between two tries.
                const QImage shown = view.viewport()->grab().toImage();
                for (const auto *itemView : media) {
                    // The thumbnail's rectangle is in content coordinates, so the scrolling offset
                    // comes off: 500 down the content at offset 340 is 160 down the viewport.
                    const QPoint middle = itemView->thumbnailRect().center() - QPoint(0, offset);
                    if (!visible.contains(middle))
                        continue;
                    const QColor expected = m_colours.value(itemView->mediaItem()->media());
                    // The grabbed image is in device pixels; at a ratio of 2 the point (100, 50)
                    // is read at (200, 100).
                    const QColor seen = shown.pixelColor(middle * shown.devicePixelRatio());
                    if (qAbs(seen.red() - expected.red()) > 2 || qAbs(seen.green() - expected.green()) > 2
                        || qAbs(seen.blue() - expected.blue()) > 2)
                        return false;
                }
                return true;
            };
            // Tries again while the event loop runs, so thumbnails made in the background have up
            // to 5 seconds to appear.
            QTRY_VERIFY_WITH_TIMEOUT(drawnRight(), 5000);
        }
    }

    // A hidden list lays out when it is asked, and again after its controller changed.
    void aHiddenListLaysOutWhenAsked()
    {
        addPersonsWithPictures(4, 2);
        MediaContainerListController list(m_package.get());
        list.start();
        MediaContainerListView view(&list, QRect(0, 0, 500, 300));
        QVERIFY(!view.isVisible());
        const MediaContainerListControllerBaseItem *first = list.allItems().first();
        // Nothing has shown the view or told it to lay out; the question itself must bring the
        // item views about.
        QVERIFY(view.itemViewForItem(first));
        QVERIFY(!view.itemViewForItem(first)->frame().isEmpty());
        QCOMPARE(mediaViews(view).size(), 8);
        QVERIFY(view.contentHeight() > 0);

        Person *late = m_context->createNewPerson();
        late->setFirstName(QStringLiteral("Late"));
        BaseMedia *added = addPicture(late, QStringLiteral("Late picture"));
        m_context->processPendingChanges();
        // Eight from before and the late one. The view was told nothing directly, so the change
        // must have reached it through the context and the controller.
        QCOMPARE(mediaViews(view).size(), 9);
        // Searches by the medium itself, as the place of a new person in the list is not assumed.
        // The group check comes first because the cast is valid only for media.
        const auto found = std::find_if(view.itemViews().begin(), view.itemViews().end(), [&](const auto &itemView) {
            return !itemView->isGroupItemView()
                   && static_cast<const MediaContainerListViewMediaRelationItemView *>(itemView.get())->mediaItem()->media() == added;
        });
        QVERIFY(found != view.itemViews().end());
        view.verticalScrollBar()->setValue(0);
        QCOMPARE(view.itemViewAtPoint(view.viewportRectForItem((*found)->item()).center()), found->get());
    }
};

QTEST_MAIN(TestMediaContainerListView)
#include "tst_mediacontainerlistview.moc"
