/*
 * Checks a form's grid of image thumbnails: how it wraps into rows, which view stays with which
 * image, when the spinner shows, and what clicks, drags and menus do. Each test builds a Grid,
 * sends mouse events straight to its thumbnails and reads the clicks and reorders that the
 * description's callbacks wrote into lists. A reorder is recorded but not applied to the image
 * list, so a dropped thumbnail goes back to its old slot. Positions follow from a side of 96 and a
 * spacing of 10, a step of 106 from one thumbnail to the next.
 */
#include "controls/ControlsSpinner.h"
#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsMediaRelationsControlDescription.h"
#include "core/forms/FreeformControlsMenuItem.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "corewidgets/RoundImageView.h"
#include "freeform/FreeformControlsBaseImageBrowserControl.h"
#include "freeform/FreeformControlsView.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

using Description = FreeformControlsMediaRelationsControlDescription;
using Image = FreeformControlsBaseImageBrowserControlImageDescription;
using ImageView = FreeformControlsBaseImageBrowserControlImageView;

QImage picture(const QColor &color, const QSize &size = QSize(80, 60))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Delivers the event before it returns. The position is in the widget's own coordinates, so once a
// drag has moved the widget, the same numbers mean another point on screen. The first button is
// the one that changed, NoButton for a move; the second argument holds those still down after the
// event.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}

// A shown form with one image browser of `count` thumbnails titled "0", "1", ….
struct Grid
{
    std::shared_ptr<Description> description = std::make_shared<Description>(QStringLiteral("media"));
    // In order of creation, whatever the grid shows, so a test can build a new list from known
    // images.
    std::vector<std::shared_ptr<Image>> images;
    QWidget host;
    FreeformControlsView *view = nullptr;
    QList<QPair<QString, int>> reorders; // title, index
    QStringList clicks;
    // Read each time the control asks, so a test can switch it after the grid is built.
    bool reorderable = true;

    // The width sets the thumbnails per row: three need 3 * 96 + 2 * 10 = 308 and fit into 330,
    // four need 414, five 520.
    explicit Grid(int count, int width = 330)
    {
        for (int i = 0; i < count; ++i) {
            auto image = std::make_shared<Image>();
            image->setTitle(QString::number(i));
            // The hue moves on by 40 degrees per image, so neighbours are easy to tell apart; it
            // repeats after nine.
            image->setPlatformImage(picture(QColor::fromHsv(i * 40 % 360, 160, 220)));
            images.push_back(image);
        }
        description->setBaseImageSide(96);
        description->setImageDescriptions({images.begin(), images.end()});
        description->setCanReorder([this](Image *) { return reorderable; });
        description->setDidReorder([this](Image *image, int index) {
            reorders.append({image->title(), index});
        });
        description->setDidClick([this](Image *image, QObject *) { clicks.append(image->title()); });
        auto form = std::make_shared<FreeformControlsDescription>();
        auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("S"));
        section->addControlDescription(description);
        form->addSection(section);
        // The height of 10 is a placeholder until relayout asks the view what it needs.
        view = new FreeformControlsView(QRect(0, 0, width, 10), form, &host);
        // Lets a changed description update the grid by itself; several tests set a new image list
        // and then just read the views.
        view->setAutomaticallyRebuildOnUpdate(true);
        view->setDelayedRebuildOnUpdate(false);
        relayout();
        host.show();
        // On failure QVERIFY returns from the function it stands in, which a constructor allows.
        // It comes last so that no set-up is skipped.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    // The destructor's body runs before the members are destroyed, so the view is taken down while
    // the description, the images and the lists used by the callbacks still exist.
    ~Grid() { view->teardown(); }
    // The height depends on the width, so it is asked for first, then the frame is set and the
    // content laid out in it, both without animation.
    void relayout()
    {
        const int h = view->requiredHeightForWidth(view->width());
        view->setNewFrame(QRect(0, 0, view->width(), h), false);
        view->layoutContentAnimated(false);
        host.resize(view->width() + 20, h + 20);
    }
    FreeformControlsBaseImageBrowserControl *control() const
    {
        return qobject_cast<FreeformControlsBaseImageBrowserControl *>(
            view->findControlForIdentifier(QStringLiteral("media")));
    }
    // The index is a place in the current order, which changes during a drag. Tests that drag
    // therefore fetch the pointer once, before the press.
    ImageView *thumbnail(int index) const { return control()->imageViews().at(size_t(index)); }
    // Read from the views and not from the description, so it tells what the grid shows, also in
    // the middle of a drag.
    QStringList order() const
    {
        QStringList titles;
        for (ImageView *v : control()->imageViews())
            titles.append(v->imageDescription()->title());
        return titles;
    }
};

} // namespace

class TestFreeformImageBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Without animations, geometry and alpha have their
    // final values at once.
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void thumbnailsWrapIntoRows()
    {
        Grid grid(5); // 96 + 10 spacing: three fit into 330
        auto *control = grid.control();
        QVERIFY(control);
        QCOMPARE(grid.thumbnail(0)->geometry().size(), QSize(96, 96));
        QCOMPARE(grid.thumbnail(1)->x() - grid.thumbnail(0)->x(), 106);
        // The fourth thumbnail opens the second row, under the first.
        QCOMPARE(grid.thumbnail(3)->x(), grid.thumbnail(0)->x());
        QCOMPARE(grid.thumbnail(3)->y() - grid.thumbnail(0)->y(), 106);
        // Two rows: the content's start plus 96 + 10 + 96.
        const int start = control->contentRect().y();
        QCOMPARE(control->layoutForWidthAndReturnHeight(330, false, false, start), start + 202);
        // The last argument is the y at which the content starts, and the result is its lower end:
        // starting at 7 gives 209, again 202 of content.
        QCOMPARE(control->layoutForWidthAndReturnHeight(330, false, false, 7) - 7, 202);
        // The title sits in the strip below the picture, the picture is centred above it.
        ImageView *first = grid.thumbnail(0);
        QCOMPARE(first->titleLabel()->text(), QStringLiteral("0"));
        QCOMPARE(first->titleLabel()->y(), 96 - ImageView::TitleStripHeight + 2);
        const QRect picture = first->imageView()->geometry();
        // 48 is the middle of a side of 96; the tolerance of 1 covers the whole-number centre of a
        // QRect.
        QVERIFY(qAbs(picture.center().x() - 48) <= 1);
        // The image view may reach into the title strip by its own inset.
        QVERIFY(picture.bottom() <= 96 - ImageView::TitleStripHeight + int(first->imageView()->imageInset()));
    }

    void reorderedDescriptionsKeepTheirViews()
    {
        Grid grid(4);
        std::vector<QPointer<ImageView>> before;
        for (ImageView *view : grid.control()->imageViews())
            before.emplace_back(view);
        // Reverses the order and leaves out image 2, which tests a move and a removal in one
        // update.
        grid.description->setImageDescriptions({grid.images[3], grid.images[1], grid.images[0]});
        QTRY_COMPARE(grid.order(), (QStringList{"3", "1", "0"}));
        // The views take the new places.
        QTRY_VERIFY(grid.thumbnail(0)->x() < grid.thumbnail(1)->x());
        QVERIFY(grid.thumbnail(1)->x() < grid.thumbnail(2)->x());
        // Views go with their images, not with their places: the first place now holds the view
        // that was built for image 3.
        QCOMPARE(grid.thumbnail(0), before[3].data());
        QCOMPARE(grid.thumbnail(1), before[1].data());
        QCOMPARE(grid.thumbnail(2), before[0].data());
        QVERIFY(!before[2]); // the dropped image's view is gone
    }

    void spinnerUntilThePictureArrives()
    {
        Grid grid(1);
        // An image without a picture counts as still loading.
        auto loading = std::make_shared<Image>();
        loading->setTitle(QStringLiteral("later"));
        grid.description->setImageDescriptions({grid.images[0], loading});
        // Makes the control take up the new list now, so that the second thumbnail can be fetched
        // on the next line.
        grid.control()->valueHasBeenChanged();
        ImageView *view = grid.thumbnail(1);
        QVERIFY(!grid.thumbnail(0)->progressIndicator());
        QVERIFY(view->progressIndicator());
        QVERIFY(view->progressIndicator()->isAnimating());
        QCOMPARE(ViewAnimator::alpha(view->progressIndicator()), 0.5);
        const QImage arrived = picture(Qt::darkGreen);
        loading->setPlatformImage(arrived);
        // The picture's arrival removes the spinner inside the setter call, and the same view
        // stays in use.
        QVERIFY(!view->progressIndicator());
        QCOMPARE(view->imageView()->image(), arrived);
        // A title without text reads as unnamed, and follows the description.
        loading->setTitle(QString());
        // The label may break its text into lines, so line breaks are turned into spaces before
        // comparing.
        QCOMPARE(view->titleLabel()->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("Unnamed Media"));
    }

    void pressMoveRelease_data()
    {
        QTest::addColumn<bool>("reorderable");
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<QPoint>("releaseBy");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("moved");
        // Two moves by moveBy each: the first starts a drag, the second moves the thumbnail.
        QTest::newRow("within 3 points is a click") << true << QPoint(1, 1) << QPoint(2, 2) << 1 << false;
        // Pressed at x 30 and released at 230, beyond the side of 96.
        QTest::newRow("released outside is no click") << false << QPoint(0, 0) << QPoint(200, 0) << 0 << false;
        // Released at x 70, still inside the thumbnail, so without reordering the travel does not
        // matter.
        QTest::newRow("not reorderable: a drag is a click") << false << QPoint(20, 0) << QPoint(40, 0) << 1 << false;
        QTest::newRow("reorderable: a drag moves") << true << QPoint(20, 0) << QPoint(40, 0) << 0 << true;
    }

    void pressMoveRelease()
    {
        QFETCH(bool, reorderable);
        QFETCH(QPoint, moveBy);
        QFETCH(QPoint, releaseBy);
        QFETCH(int, clicks);
        QFETCH(bool, moved);
        Grid grid(3);
        grid.reorderable = reorderable;
        ImageView *view = grid.thumbnail(0);
        const QRect home = view->geometry();
        const QPoint press(30, 30);
        sendMouse(view, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, press + moveBy, Qt::NoButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, press + moveBy + moveBy, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(view->isCurrentlyDragging(), moved);
        // Geometry, drag state and background have to agree: either all three show a drag or none
        // does.
        QCOMPARE(view->geometry() != home, moved);
        QCOMPARE(view->hasDraggingBackground(), moved);
        // After a drag the release point is in the moved view's coordinates.
        const QPoint release = press + releaseBy - (view->geometry().topLeft() - home.topLeft());
        sendMouse(view, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
        QCOMPARE(grid.clicks.size(), clicks);
        QVERIFY(!view->isCurrentlyDragging());
        QVERIFY(!view->hasDraggingBackground());
        // A drag of 40 is less than the step of 106 to the next slot, yet it is reported as a
        // reorder and not as a click.
        QCOMPARE(grid.reorders.size(), moved ? 1 : 0);
        QCOMPARE(view->geometry(), home); // back in its slot
    }

    // The index is the dragged image's place in the finished list, counted with the image taken
    // out of its old place. Which half of a thumbnail the pointer is over decides between the gap
    // before it and the one after.
    void dropPlaces_data()
    {
        QTest::addColumn<QPoint>("target"); // relative to the first thumbnail's frame
        QTest::addColumn<int>("index");
        // The second row holds just thumbnail 4, from x 0 to 96. At 200 the pointer is past it, so
        // image 0 goes behind the four others, to place 4.
        QTest::newRow("right of the last of the last row") << QPoint(200, 146) << 4;
        // The second spans 106 to 202 with its middle at 154; 116 lies before that, so image 0
        // stays in front, at place 0.
        QTest::newRow("left half of the second") << QPoint(106 + 10, 40) << 0;
        // The third spans 212 to 308 with its middle at 260; 292 lies after it. Behind images 1
        // and 2 is place 2.
        QTest::newRow("right half of the third") << QPoint(212 + 80, 40) << 2;
        // 328 lies before the fourth's middle at 366. This is the same gap as in the row above,
        // reached from its other side, so again place 2.
        QTest::newRow("left half of the fourth") << QPoint(318 + 10, 40) << 2;
    }

    void dropPlaces()
    {
        QFETCH(QPoint, target);
        QFETCH(int, index);
        Grid grid(5, 460); // four in the first row, one in the second
        ImageView *dragged = grid.thumbnail(0);
        const QPoint home = dragged->geometry().topLeft();
        QCOMPARE(grid.thumbnail(4)->geometry().topLeft(), home + QPoint(0, 106));
        QCOMPARE(grid.thumbnail(3)->geometry().topLeft(), home + QPoint(318, 0));
        sendMouse(dragged, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        // The thumbnail is still at home when this move arrives, so its own coordinates are those
        // the target is given in.
        sendMouse(dragged, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
        QVERIFY(dragged->isCurrentlyDragging());
        // The move has shifted the thumbnail, so the same point has to be converted into its new
        // coordinates for the release.
        const QPoint inView = dragged->mapFrom(grid.control(), home + target);
        sendMouse(dragged, QEvent::MouseButtonRelease, inView, Qt::LeftButton, Qt::NoButton);
        // Comparing the whole list also proves that the drop was reported exactly once.
        QCOMPARE(grid.reorders, (QList<QPair<QString, int>>{{QStringLiteral("0"), index}}));
    }

    void aListChangedDuringTheDragCancelsTheReorder()
    {
        Grid grid(3);
        ImageView *view = grid.thumbnail(0);
        sendMouse(view, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        sendMouse(view, QEvent::MouseMove, QPoint(180, 20), Qt::NoButton, Qt::LeftButton);
        // The views change places while the button is still down: 180 is past the second
        // thumbnail's middle at 154. The description's list is untouched so far.
        QCOMPARE(grid.order(), (QStringList{"1", "0", "2"}));
        // The core changes the list while the pointer is still down.
        grid.description->setImageDescriptions({grid.images[0], grid.images[1], grid.images[2],
                                                std::make_shared<Image>()});
        sendMouse(view, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
        // The drag began on a list that has since been replaced, so its target index no longer
        // applies; nothing is reported and the new list's order shows.
        QVERIFY(grid.reorders.isEmpty());
        // The fourth image has no title, so only the first three are compared.
        QCOMPARE(grid.order().mid(0, 3), (QStringList{"0", "1", "2"}));
    }

    void menus()
    {
        Grid grid(2);
        grid.images[1]->setMenuItemsProvider([] {
            return FreeformControlsMenuItems{
                std::make_shared<FreeformControlsMenuItem>(QStringLiteral("Open"))};
        });
        grid.description->setImageDescriptions({grid.images[0], grid.images[1]});
        // The thumbnails were built before the provider was set, so the control is taken down and
        // the form rebuilt before the menu button is looked for. The view pointers are fetched
        // after that, as the earlier ones may be gone.
        grid.control()->teardown();
        grid.view->rebuild(false);
        grid.relayout();
        ImageView *plain = grid.thumbnail(0);
        ImageView *withMenu = grid.thumbnail(1);
        QVERIFY(!plain->menuOptionsButton());
        QVERIFY(withMenu->menuOptionsButton());
        // The information button shows its icon and opens nothing.
        grid.images[1]->setPlatformFurtherInformationPlatformIcon(picture(Qt::blue, QSize(16, 16)));
        QVERIFY(!withMenu->furtherInformationsButton()->isHidden());
        QVERIFY(!withMenu->menuForMenuOptionsButton(withMenu->furtherInformationsButton()));
        // A right click or Ctrl-click without menu items opens nothing and clicks nothing.
        sendMouse(plain, QEvent::MouseButtonPress, QPoint(20, 20), Qt::RightButton, Qt::RightButton);
        // A left press with the Control modifier asks for the menu, so even with its release it
        // must not count as a click.
        sendMouse(plain, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton,
                  Qt::ControlModifier);
        sendMouse(plain, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton,
                  Qt::ControlModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(grid.clicks.isEmpty());
        // With items the right click pops the menu up.
        sendMouse(withMenu, QEvent::MouseButtonPress, QPoint(20, 20), Qt::RightButton, Qt::RightButton);
        // The press returns while the menu is open, so it can be inspected here and closed by the
        // test.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        // An open popup would take the mouse input and hide the thumbnail from the pointer checks
        // that follow.
        menu->close();
        // The menu button fades in while the pointer is inside.
        QCOMPARE(ViewAnimator::alpha(withMenu->menuOptionsButton()), 0.0);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), withMenu->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(withMenu, &enter);
        // The full value is there at once because init turned the animations off.
        QCOMPARE(ViewAnimator::alpha(withMenu->menuOptionsButton()), 1.0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(withMenu, &leave);
        QCOMPARE(ViewAnimator::alpha(withMenu->menuOptionsButton()), 0.0);
    }

    void screenshots()
    {
        for (int dark = 0; dark <= 1; ++dark) {
            // Set before the Grid is built, so its views start out in the right appearance.
            TestSupport::setDarkAppearance(dark);
            Grid grid(4, 440);
            // A null picture puts a thumbnail that already had one back into the loading state.
            grid.images[2]->setPlatformImage(QImage()); // still loading
            grid.images[3]->setTitle(QStringLiteral("A rather long title that needs two lines and more"));
            grid.images[1]->setPlatformFurtherInformationPlatformIcon(picture(Qt::blue, QSize(16, 16)));
            grid.description->setImageDescriptions({grid.images[1], grid.images[0], grid.images[2],
                                                    grid.images[3]}); // reordered
            // Waits for the new order and for the new positions, since the views may be reassigned
            // before they are moved.
            QTRY_VERIFY(grid.thumbnail(0)->x() < grid.thumbnail(1)->x()
                        && grid.thumbnail(0)->imageDescription() == grid.images[1].get());
            QVERIFY(!TestSupport::grabToPng(&grid.host, dark ? "imagebrowser_dark" : "imagebrowser_light")
                         .isEmpty());
        }
        // Back to light, so the dark appearance does not reach past this test.
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestFreeformImageBrowser)
#include "tst_freeformimagebrowser.moc"
