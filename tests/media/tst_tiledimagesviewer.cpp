/*
 * Drives a TiledImagesViewer through its delegate and checks tile layout, reuse of views, image
 * loading, mouse handling, menus and file drops. Tests fill a Source with one-letter items; the
 * viewer reads them at reloadData and asks for pictures through completions, and the views are
 * then compared with what Source recorded. The viewer holds the Source without owning it, so each
 * test declares the Source first and it is destroyed last. Expected positions rest on tiles of 128
 * by 128 with margins and gaps of 16, hence a step of 144 from tile to tile.
 */
#include "media/TiledImagesViewer.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QTest>

namespace {

QImage picture(const QColor &color, const QSize &size = QSize(200, 150))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Delivers the event straight to the widget and returns once it is handled, so a test can check
// the result on its next line. The global position comes from where the widget stands at that
// moment, which matters for an item that moves during a drag.
void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Items named by strings; pictures answered at once, later (kept back) or not at all.
struct Source : TiledImagesViewerDelegateProtocol
{
    QStringList items;
    // Grows with each request, answered or not, so its size tells how many pictures the viewer has
    // fetched.
    QStringList asked;
    QStringList clicked;
    QList<QPair<QString, int>> reorders;
    QList<QPair<QString, int>> addedFiles;
    bool reorderable = false;
    bool withMenus = false;
    bool sortByKey = false;
    QString sortKey;
    QList<QPair<QString, ImageCompletion>> keptBack; // answered by the test
    bool answerLater = false;

    int numberOfImages() override { return int(items.size()); }
    QVariant representedObjectForImageAtIndex(int index) override { return items.at(index); }
    // Either answers inside the call, before the viewer's request has returned, or stores the
    // completion so that the test chooses when to answer and with which picture.
    void imageForRepresentedObject(const QVariant &object, ImageCompletion completion) override
    {
        asked.append(object.toString());
        if (answerLater)
            keptBack.append({object.toString(), completion});
        else
            completion(picture(Qt::darkCyan));
    }
    QString titleForRepresentedObject(const QVariant &object) override
    {
        return QStringLiteral("Title ") + object.toString();
    }
    bool implementsKeyOfRepresentedObjectForSorting() const override { return sortByKey; }
    QString keyOfRepresentedObjectForSorting() override { return sortKey; }
    int customSorts = 0;
    void customReSortItemViewsInArray(std::vector<TiledImagesViewerItemView *> &) override
    {
        ++customSorts;
    }
    bool canReorderItemWithRepresentedObject(const QVariant &) override { return reorderable; }
    // The index counts in the list without the moved item: moving a to 1 in a, b, c first leaves
    // b, c and then gives b, a, c. It is capped at the shortened size, since QList accepts no
    // insertion beyond its end.
    void reorderItemWithRepresentedObject(const QVariant &object, int index) override
    {
        reorders.append({object.toString(), index});
        items.removeAll(object.toString());
        items.insert(std::min<qsizetype>(index, items.size()), object.toString());
    }
    // Null stands for an item without a menu. Otherwise each call builds a new menu without a
    // parent and keeps no pointer to it.
    QMenu *optionsMenuForRepresentedObject(const QVariant &) override
    {
        if (!withMenus)
            return nullptr;
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Remove"));
        return menu;
    }
    void itemViewHasBeenClicked(TiledImagesViewerItemView *, const QVariant &object) override
    {
        clicked.append(object.toString());
    }
    // Judges by the suffix alone; the content of the file plays no part in this answer.
    bool canAddNewImageFromFile(const QString &path) override { return path.endsWith(".png"); }
    void addNewImageFromFile(const QString &path, int index) override
    {
        addedFiles.append({QFileInfo(path).fileName(), index});
    }
};

// A viewer over the source, loaded once.
struct FedViewer : TiledImagesViewer
{
    // The delegate is set before reloadData, which reads the items from it. A test that must
    // configure the viewer before the first load uses a plain TiledImagesViewer instead.
    FedViewer(Source &source, const QRect &frame, bool drops, QWidget *parent = nullptr)
        : TiledImagesViewer(frame, drops, parent)
    {
        setTiledImagesViewerDelegate(&source);
        reloadData();
    }
};

QStringList names(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(QString(QChar('a' + i)));
    return list;
}

// Reads the order from the views rather than from the source, so it shows what the viewer holds
// after a reload or a drag.
QStringList order(const TiledImagesViewer &viewer)
{
    QStringList list;
    for (auto *view : viewer.itemViews())
        list.append(view->representedObject().toString());
    return list;
}

} // namespace

// Qt Test runs the private slots as tests, calls init before each of them and repeats a test for
// each row of the slot with the same name and the ending _data.
class TestTiledImagesViewer : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Tests compare geometry and alpha right after a call, when a running animation would not
        // have reached its final values.
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void requiredHeight_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("empty") << 0 << 400 << 32;
        // At 400 two tiles fit in a row, as a third would need 16 + 3 × 144 = 448. Five items thus
        // make three rows: 16 + 3 × 144 = 448 in height, the last step including the bottom
        // margin.
        QTest::newRow("five at 400") << 5 << 400 << 448;
        // Even a width below one tile keeps one column, so two items make two rows and a height of
        // 304.
        QTest::newRow("narrower than one item") << 2 << 100 << 16 + 2 * 144 - 16 + 16;
    }

    void requiredHeight()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QFETCH(int, height);
        Source source;
        source.items = names(count);
        FedViewer viewer(source, QRect(0, 0, width, 600), false);
        QCOMPARE(viewer.requiredHeightForWidth(width), height);
    }

    void rowsAndCentring()
    {
        Source source;
        source.items = names(2);
        FedViewer viewer(source, QRect(0, 0, 400, 300), false);
        QCOMPARE(viewer.itemViews()[0]->geometry(), QRect(16, 16, 128, 128));
        QCOMPARE(viewer.itemViews()[1]->geometry(), QRect(160, 16, 128, 128));
        // The row spans 16 to 288 and has its middle at 152, the viewer at 200, so both tiles move
        // right by 48.
        viewer.setItemsCentered(true);
        viewer.layoutItemViewsAnimated(false);
        QCOMPARE(viewer.itemViews()[0]->x(), 64); // shifted by 200 − 152
        QCOMPARE(viewer.itemViews()[1]->x(), 208);
    }

    void indexForPoint_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("index");
        QTest::newRow("31 above the top") << QPointF(100, -31) << 0;
        // One past the last item, the place for an insertion at the end. By rows alone, y = 351
        // would fall on the third row (304 to 432), whose tile has index 4.
        QTest::newRow("51 below the bottom") << QPointF(100, 300 + 51) << 5;
        // Right of the two tiles of the first row the answer is 2, the index at which the second
        // row begins.
        QTest::newRow("right of a full row") << QPointF(399, 20) << 2;
        // Column 1 spans x 160 to 288 and row 1 the same range in y, so the index is 1 × 2 + 1 =
        // 3.
        QTest::newRow("second of the second row") << QPointF(200, 200) << 3;
    }

    void indexForPoint()
    {
        QFETCH(QPointF, point);
        QFETCH(int, index);
        Source source;
        source.items = names(5);
        FedViewer viewer(source, QRect(0, 0, 400, 300), false);
        QCOMPARE(viewer.indexForPoint(point), index);
    }

    void reloadKeepsViewsAndTheirImages()
    {
        Source source;
        source.items = names(3);
        FedViewer viewer(source, QRect(0, 0, 400, 300), false);
        QTRY_COMPARE(source.asked.size(), 3);
        QTRY_VERIFY(!viewer.isCurrentlyQueryingImages());
        // A QPointer turns null when its view is deleted, which lets the test tell a kept view
        // from a dropped one.
        QPointer<TiledImagesViewerItemView> a = viewer.itemViews()[0];
        QPointer<TiledImagesViewerItemView> b = viewer.itemViews()[1];
        QCOMPARE(b->title(), QStringLiteral("Title b"));
        // Drops b and swaps the other two: the view of a must move to index 1 as the same object,
        // and that of b must be gone when reloadData returns.
        source.items = QStringList{"c", "a"};
        viewer.reloadData();
        QCOMPARE(order(viewer), (QStringList{"c", "a"}));
        QCOMPARE(viewer.itemViews()[1], a.data());
        QVERIFY(!b);
        QTRY_VERIFY(!viewer.isCurrentlyQueryingImages());
        QCOMPARE(source.asked.size(), 3); // nothing fetched again
    }

    void sortingKey()
    {
        Source source;
        source.items = QStringList{"b", "c", "a"};
        source.sortByKey = true;
        FedViewer viewer(source, QRect(0, 0, 400, 300), false);
        QCOMPARE(order(viewer), (QStringList{"b", "c", "a"}));
        QCOMPARE(source.customSorts, 0);
        // Without a key the viewer leaves the sorting to the delegate's custom sort, which the
        // first load did not call.
        source.sortByKey = false;
        viewer.reloadData();
        QCOMPARE(source.customSorts, 1);
    }

    void lazyLoadingOneAtATimeWithALimit()
    {
        Source source;
        source.items = names(3);
        source.answerLater = true;
        // A plain viewer, because the size limit has to be in place before the first picture
        // arrives.
        TiledImagesViewer viewer(QRect(0, 0, 400, 300), false);
        viewer.setMaximumImageWidthToKeep(QSizeF(100, 100));
        viewer.setTiledImagesViewerDelegate(&source);
        viewer.reloadData();
        QCOMPARE(source.asked.size(), 1); // the next waits for the answer
        // The completion is taken out of the list before it is called, so a request made during
        // the call could append to the list without harm. The picture of 400 by 200 is fitted into
        // 100 by 100 with its proportions kept, which gives 100 by 50.
        source.keptBack.takeFirst().second(picture(Qt::red, QSize(400, 200)));
        QCOMPARE(viewer.itemViews()[0]->image().size(), QSize(100, 50));
        // The next request comes through the event loop, so the test waits for it here, unlike for
        // the first one, which reloadData makes directly.
        QTRY_COMPARE(source.asked.size(), 2);
        source.keptBack.takeFirst().second(QImage()); // none: the placeholder stays
        QVERIFY(viewer.itemViews()[1]->image().isNull());
        QTRY_COMPARE(source.asked.size(), 3);
        // A late answer after the teardown touches nothing.
        auto pending = source.keptBack.takeFirst().second;
        viewer.teardown();
        pending(picture(Qt::red));
        QCOMPARE(viewer.countOfItemViews(), 0);
    }

    void clicksAndDrags_data()
    {
        QTest::addColumn<bool>("reorderable");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QStringList>("clicked");
        QTest::addColumn<QStringList>("order");
        // A move of 2 pixels between press and release still counts as a click.
        QTest::newRow("click") << false << QPointF(52, 50) << QStringList{"a"} << QStringList{"a", "b", "c"};
        // A long move is no click even where reordering is refused: neither list changes.
        QTest::newRow("drag not allowed") << false << QPointF(200, 50) << QStringList{}
                                          << QStringList{"a", "b", "c"};
        QTest::newRow("drag to the second slot") << true << QPointF(200, 50) << QStringList{}
                                                 << QStringList{"b", "a", "c"};
    }

    void clicksAndDrags()
    {
        QFETCH(bool, reorderable);
        QFETCH(QPointF, to);
        QFETCH(QStringList, clicked);
        QFETCH(QStringList, order);
        Source source;
        source.items = names(3);
        source.reorderable = reorderable;
        QWidget host;
        FedViewer viewer(source, QRect(0, 0, 460, 300), false, &host);
        host.resize(460, 300);
        host.show();
        auto *a = viewer.itemViews()[0];
        const QPointF press(50, 50);
        // The target is fixed in the viewer's coordinates, (216, 66) for a drag, which lies in the
        // second slot (160 to 288). The item may follow the mouse, so the release is mapped back
        // from here into wherever the item then stands.
        const QPointF inViewer = QPointF(a->pos()) + to;
        sendMouse(a, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        sendMouse(a, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        sendMouse(a, QEvent::MouseButtonRelease, a->mapFrom(&viewer, inViewer), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(source.clicked, clicked);
        // The local variable hides the function of the same name, hence the leading colons.
        QCOMPARE(::order(viewer), order);
        // Released, the item glides back into its slot.
        QCOMPARE(a->geometry().topLeft(), QPoint(16 + 144 * int(::order(viewer).indexOf("a")), 16));
    }

    void selectionAndMenus()
    {
        Source source;
        source.items = names(2);
        QWidget host;
        FedViewer viewer(source, QRect(0, 0, 400, 300), false, &host);
        host.show();
        auto *a = viewer.itemViews()[0];
        auto *b = viewer.itemViews()[1];
        viewer.setSelectedItemView(a);
        viewer.setSelectedItemView(b);
        QVERIFY(!a->isSelected());
        QVERIFY(b->isSelected());
        // Without menus: no options button and right clicks open nothing.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), a->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(a, &enter);
        QCOMPARE(ViewAnimator::alpha(a->optionsPopUpButton()), 0.0);
        sendMouse(a, QEvent::MouseButtonPress, QPointF(30, 30), Qt::RightButton, Qt::RightButton);
        QVERIFY(!QApplication::activePopupWidget());
        source.withMenus = true;
        // The same enter event is sent again without a leave in between; the button appears
        // because the delegate now offers a menu.
        QApplication::sendEvent(a, &enter);
        QCOMPARE(ViewAnimator::alpha(a->optionsPopUpButton()), 1.0);
        sendMouse(a, QEvent::MouseButtonPress, QPointF(30, 30), Qt::RightButton, Qt::RightButton);
        // Reached only because the menu opens without blocking the handler that shows it.
        QVERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QApplication::activePopupWidget()->close();
    }

    void dropsOfFiles()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath("photo.png"), bad = dir.filePath("notes.txt"),
                      empty = dir.filePath("empty.txt");
        picture(Qt::green).save(good);
        {
            QFile f(bad);
            f.open(QIODevice::WriteOnly);
            f.write("text");
        }
        // Opening for writing creates the file with no bytes; the temporary QFile closes it at the
        // end of the statement.
        QFile(empty).open(QIODevice::WriteOnly);
        Source source;
        source.items = names(1);
        QWidget host;
        FedViewer viewer(source, QRect(0, 0, 400, 300), true, &host);
        host.show();
        // Returns whether the drag was accepted: on entering through a real event, otherwise
        // through the two drop steps, of which the second runs only if the first agreed.
        auto drop = [&](const QStringList &paths, bool enterOnly) {
            QMimeData mime;
            QList<QUrl> urls;
            for (const QString &p : paths)
                urls.append(QUrl::fromLocalFile(p));
            mime.setUrls(urls);
            if (enterOnly) {
                QDragEnterEvent enter(QPoint(300, 100), Qt::CopyAction, &mime, Qt::LeftButton, {});
                QApplication::sendEvent(&viewer, &enter);
                return enter.isAccepted();
            }
            return viewer.prepareForDragOperation(&mime)
                   && viewer.performDragOperation(&mime, QPointF(300, 100));
        };
        // Entering does not ask about an empty file; dropping does.
        QVERIFY(drop({good, empty}, true));
        QVERIFY(!drop({good, bad}, true));
        // One refused file turns down the whole drop, so photo.png is not added either.
        QVERIFY(!drop({good, empty}, false));
        QVERIFY(source.addedFiles.isEmpty());
        QVERIFY(drop({good}, false));
        // The point (300, 100) lies beyond the only item, so the file goes to index 1, the end.
        QCOMPARE(source.addedFiles, (QList<QPair<QString, int>>{{"photo.png", 1}}));
    }

    void screenshot()
    {
        for (int dark = 0; dark <= 1; ++dark) {
            TestSupport::setDarkAppearance(dark);
            Source source;
            source.items = names(5);
            QScrollArea area;
            auto *viewer = new TiledImagesViewer(QRect(0, 0, 460, 300), false);
            viewer->setItemsCentered(true);
            viewer->setItemsAreShadowed(true);
            viewer->setTiledImagesViewerDelegate(&source);
            // The scroll area takes ownership of the viewer and deletes it at the end of each
            // pass.
            area.setWidget(viewer);
            area.resize(480, 340);
            area.show();
            viewer->reloadData();
            QTRY_VERIFY(!viewer->isCurrentlyQueryingImages());
            viewer->setSelectedItemView(viewer->itemViews()[1]);
            QVERIFY(!TestSupport::grabToPng(&area, dark ? "tiledimages_dark" : "tiledimages_light").isEmpty());
            viewer->teardown();
        }
        TestSupport::setDarkAppearance(false);
    }
};

// The moc code is included below because the Q_OBJECT class is defined in this source file and
// that code needs its full definition.
ALR_TEST_MAIN(TestTiledImagesViewer)
#include "tst_tiledimagesviewer.moc"
