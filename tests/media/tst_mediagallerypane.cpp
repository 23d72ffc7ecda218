// The media gallery as a user meets it: thumbnails grouped by object, the overlay viewer with
// its buttons and Escape, the options and the size menu, the badges, the scroll position kept
// in the history, and picking pictures for a slideshow.

#include "MediaPaneTestSupport.h"

#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "panes/BaseFloatingWidget.h"
#include "media/MediaGalleryPane.h"
#include "media/MediaGalleryPaneOverlayMediaView.h"
#include "media/MediaListOptionsViews.h"
#include "media/SlideshowConfigurationSheet.h"
#include "controls/ButtonBarLongPressButton.h"
#include "panes/BaseSheetWindow.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

using namespace MediaPaneTestSupport;

namespace {

// Keeps the order of the given list, so comparing the result checks the sequence of the media as
// well as which ones are there.
QStringList titles(const MediaContainerListItems &items)
{
    QStringList result;
    for (auto *item : items)
        result << item->title();
    return result;
}

// Looks for the sheet from outside, among the application's visible top-level windows, because the
// pane offers no pointer to it here. Null means that it is not open yet, which lets a test poll
// this inside waitUntil.
SlideshowConfigurationSheet *openSlideshowSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
            if (auto *sheet = qobject_cast<SlideshowConfigurationSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

// The tree most tests share: Ann with two pictures, Ben with one picture and a PDF. Tests address
// the pictures by index, 0 and 1 for Ann's and 2 for Ben's, so the order of creation matters. The
// raw pointers refer to objects made through the tree and are not deleted here.
struct Gallery
{
    MediaTree tree;
    Person *ann = nullptr;
    Person *ben = nullptr;
    QList<BaseMedia *> pictures;
    BaseMedia *document = nullptr;

    // With extraPersons above zero, that many further persons are added with one small picture
    // each, which makes the list tall enough to scroll.
    explicit Gallery(int extraPersons = 0)
    {
        ann = tree.addPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
        ben = tree.addPerson(QStringLiteral("Ben"), QStringLiteral("Lee"));
        pictures << tree.addPicture(ann, QStringLiteral("Ann Portrait"), QColor(200, 80, 60), QSize(640, 480));
        pictures << tree.addPicture(ann, QStringLiteral("In the Garden"), QColor(60, 160, 80), QSize(480, 640));
        pictures << tree.addPicture(ben, QStringLiteral("Ben at Sea"), QColor(40, 120, 170));
        document = tree.addPdf(ben, QStringLiteral("Ben's Letter"));
        // The number is padded to two digits, so i = 5 gives "Person 05". A search for the prefix
        // "Person 15" then finds one person among thirty. The red value 5 * i stays within 255 up
        // to i = 51.
        for (int i = 0; i < extraPersons; ++i)
            tree.addPicture(tree.addPerson(QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Roe")),
                            QStringLiteral("Picture %1").arg(i, 2, 10, QLatin1Char('0')), QColor(5 * i, 100, 140), QSize(60, 40));
        // The window is shown only after the data is complete, so the gallery opens on a filled
        // tree.
        tree.showWindow();
    }
    // Opens the gallery through the tree and waits until it is the current pane. Returns null if
    // it does not appear in time, so callers can check the result.
    MediaGalleryPane *open()
    {
        tree.openFunction(QStringLiteral("MediaGallery"));
        MediaGalleryPane *pane = nullptr;
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // pointer, hence the void lambda. A failure marks the test as failed but leaves only the
        // lambda; open() itself carries on.
        [&] { QVERIFY(waitUntil([&] { return (pane = tree.currentPane<MediaGalleryPane>()) != nullptr; })); }();
        runEventLoop(50);
        return pane;
    }
};

// Returns the first item with this title, or null. Null also stands for an item that is currently
// filtered out, which the slideshow test uses to show that the PDF has gone and come back. The
// fixture's titles are distinct, so the first match is the only one.
MediaContainerListControllerBaseItem *itemTitled(MediaGalleryPane *pane, const QString &title)
{
    for (auto *item : pane->mediaContainerListController()->allItems())
        if (item->title() == title)
            return item;
    return nullptr;
}

// Sends a real mouse click to the viewport, so the list's own hit testing and the pane's reaction
// are both exercised.
void clickItem(MediaGalleryPane *pane, MediaContainerListControllerBaseItem *item)
{
    MediaContainerListView *list = pane->mediaContainerListView();
    list->scrollItemToVisible(item);
    runEventLoop(10);
    // The rectangle is asked for after scrolling, because viewport coordinates change with the
    // scroll position. An earlier value would place the click on another item or outside the
    // viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewportRectForItem(item).center());
    runEventLoop(30);
}

// The title of a group's header, clicked.
void clickGroupTitle(MediaGalleryPane *pane, BaseObject *object)
{
    MediaContainerListView *list = pane->mediaContainerListView();
    const MediaContainerListItems groups = pane->mediaContainerListController()->findItemsForObjects({object});
    // A failure here returns from this helper only; the calling test is marked as failed but
    // continues with its next statement.
    QVERIFY(!groups.isEmpty());
    // The cast is unchecked. It relies on the lookup by object yielding the object's group item,
    // whose view is a group view, and not a single thumbnail.
    auto *view = static_cast<MediaContainerListViewGroupItemView *>(list->itemViewForItem(groups.first()));
    QVERIFY(view);
    // Scrolls only if the middle of the group is out of view. The test of the scroll position
    // records its offset before calling this helper, and needless scrolling would change the value
    // it compares later.
    if (!list->viewport()->rect().contains(list->viewportRectForItem(groups.first()).center())) {
        list->scrollItemToVisible(groups.first());
        runEventLoop(10);
    }
    // The title's rectangle is in content coordinates, while the click needs viewport coordinates.
    // With a title centred at y = 900 and the scroll bar at 700, the click goes to y = 200.
    const QPoint title = view->rectOfTitle().center() - QPoint(0, list->verticalScrollBar()->value());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, title);
    runEventLoop(30);
}

} // namespace

// Each test builds its own tree and window, acts on the pane through mouse, keys and controls, and
// then reads the result from the pane, its controller or its list. Settings are the state that
// would otherwise carry over between tests, which is why they are cleared first.
class TestMediaGalleryPane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. Without it the
    // item height of 256 that the first test stores could greet a later test that expects the
    // defaults.
    void init()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const QString &key : defaults.allKeys())
            if (key.startsWith(QLatin1String("MediaGalleryPane")))
                defaults.removeObjectForKey(key);
    }

    void thumbnailsAppearGroupedByObject()
    {
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QVERIFY(pane);
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()),
                 (QStringList{"Ann Portrait", "In the Garden", "Ben at Sea", "Ben's Letter"}));
        MediaContainerListView *list = pane->mediaContainerListView();
        QVERIFY(list->isVisible());
        QCOMPARE(list->nonGroupItemHeight(), 128);
        // Thumbnails arrive asynchronously, so the count is polled. Four means that the PDF gets a
        // thumbnail as well as the three pictures.
        QVERIFY(waitUntil([&] { return list->heldThumbnailCount() == 4; }));
        // The size menu starts on the medium size.
        QCOMPARE(pane->sizePopupButton()->currentData().toInt(), 128);
        // Home moves a focused combo box to its first entry, here 256. Going through the keyboard
        // triggers the same signals as a user's choice, which setting the index from code would
        // not do in full.
        pane->sizePopupButton()->setFocus();
        QTest::keyClick(pane->sizePopupButton(), Qt::Key_Home);
        QCOMPARE(list->nonGroupItemHeight(), 256);
        QCOMPARE(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("MediaGalleryPane_nonGroupItemHeight")).toInt(), 256);
    }

    // Opening the gallery clears the database's cache folder of the copies earlier versions kept
    // flat in it, and of nothing else: not the present copies, not other files, not what a link
    // points to.
    void openingClearsThumbnailsOfTheFlatLayout()
    {
        Gallery g;
        // The folder depends on the database identifier, so the tree has to exist first. The pane
        // is opened only after the files are in place, because opening it is what starts the
        // clearing.
        const QString folder = ThumbnailCache::diskCacheFolderForDatabase(g.tree.package->databaseIdentifier());
        const QString hash = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b");
        const QString other = QStringLiteral("2c26b46b68ffc68ff99b453c1d30413413422d70");
        QTemporaryDir outside;
        const QString outsideFile = outside.filePath(QStringLiteral("kept.thumbnail"));
        // Three kinds of name that must disappear, all lying directly in the folder: a thumbnail,
        // a PNG and a name ending in .part.
        const QStringList old = {hash + ".thumbnail", other + ".png", hash + ".thumbnail.1f2e.part"};
        // Two files that must stay. The present layout puts a copy in a subfolder named after the
        // first two characters of its hash, here 9f/ followed by the full name; the text file does
        // not look like a thumbnail at all.
        const QStringList present = {hash.left(2) + "/" + hash + ".thumbnail", "readme.txt"};
        // Creates the parent folder as well, since the two-character subfolder may not exist yet.
        // The file is closed when the lambda ends, so its bytes are on disk before the gallery
        // opens.
        const auto write = [](const QString &file) {
            QVERIFY(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("ALTH\x02");
        };
        for (const QString &name : old + present)
            write(QDir(folder).filePath(name));
        write(outsideFile);
        // The link carries a name that would match the flat layout. It must survive as a link,
        // which shows that the clearing goes by the kind of entry and not by the name alone.
        const QString link = QDir(folder).filePath(other + ".thumbnail");
        QVERIFY(QFile::link(outsideFile, link));

        MediaGalleryPane *pane = g.open();
        QVERIFY(pane);
        QVERIFY(waitUntil([&] { return pane->mediaContainerListView()->heldThumbnailCount() == 4; }));
        // The cache has background workers, so the folder is examined only once they have
        // finished. Checking earlier could find files that are about to be removed.
        ThumbnailCache::sharedCache().waitForWorkers();
        for (const QString &name : old)
            QVERIFY2(!QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
        for (const QString &name : present)
            QVERIFY2(QFileInfo(QDir(folder).filePath(name)).isFile(), qPrintable(name));
        QVERIFY(QFileInfo(link).isSymLink());
        // Reading the content back also catches a target that was emptied or overwritten through
        // the link, which a mere check for existence would miss.
        QFile kept(outsideFile);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("ALTH\x02"));
    }

    // Grouping 1 gives 2 unless events are kept apart; other groupings pass with the switch off.
    void groupingPreferences_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<int>("controllerMode");
        QTest::addColumn<bool>("switchEnabled");
        // Column order is grouping, separate, expected controller mode, expected state of the
        // switch. The same grouping 1 appears twice, so the first two rows differ only in the
        // switch: off gives mode 2, on gives mode 1.
        QTest::newRow("1") << 1 << false << 2 << true;
        QTest::newRow("1 separate") << 1 << true << 1 << true;
        QTest::newRow("3") << 3 << true << 3 << false;
    }
    void groupingPreferences()
    {
        QFETCH(int, grouping);
        QFETCH(bool, separate);
        QFETCH(int, controllerMode);
        QFETCH(bool, switchEnabled);
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QTest::mouseClick(pane->selectSortingAndGroupingButton(), Qt::LeftButton);
        runEventLoop(50);
        MediaListSortingAndGroupingView *view = pane->selectSortingAndGroupingWidgetView();
        QVERIFY(view && view->isVisible());
        // The switch is set before the grouping is chosen. In the row for grouping 3 the switch
        // ends up disabled, and a click on it after that would have no effect.
        if (view->separateGroupsForEventsButton()->isChecked() != separate)
            QTest::mouseClick(view->separateGroupsForEventsButton(), Qt::LeftButton);
        // Looks the entry up by its stored value, so the test does not depend on the order of the
        // menu.
        const int index = view->groupingPopupButton()->findData(grouping);
        view->groupingPopupButton()->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand to reach code that listens to it.
        Q_EMIT view->groupingPopupButton()->activated(index);
        QCOMPARE(pane->mediaContainerListController()->groupingMode(), controllerMode);
        QCOMPARE(view->separateGroupsForEventsButton()->isEnabled(), switchEnabled);
    }

    // An options popover is gone once closed; the pane keeps its view for the next opening.
    void optionsPopoverIsReleasedWhenItCloses()
    {
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QWidget *window = pane->selectSortingAndGroupingButton()->window();
        QTest::mouseClick(pane->selectSortingAndGroupingButton(), Qt::LeftButton);
        runEventLoop(50);
        // QPointer becomes null when its object is destroyed, so it can be tested after closing,
        // where a plain pointer would dangle.
        QPointer<BaseFloatingWidget> popover = BaseFloatingWidget::currentTopmostWidgetInWindow(window);
        QVERIFY(popover && popover->isOpen());
        QPointer<MediaListSortingAndGroupingView> view = pane->selectSortingAndGroupingWidgetView();
        QVERIFY(view && view->isVisible());
        popover->close();
        runEventLoop(50);
        // The popover must be destroyed, not just hidden, while the view survives it. A view that
        // was still the popover's child at that moment would be deleted along with it.
        QVERIFY(!popover);
        QVERIFY(view && !view->isVisible());
    }

    void spacingPreferences_data()
    {
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<double>("topLevel");
        QTest::addColumn<double>("inner");
        // Both rows type 1.5. Without full width the value is spread unevenly, 4.5 at the top
        // level and 0.25 inside groups; with full width both levels take 1.5 as it stands.
        QTest::newRow("not full width") << false << 4.5 << 0.25;
        QTest::newRow("full width") << true << 1.5 << 1.5;
    }
    void spacingPreferences()
    {
        QFETCH(bool, fullWidth);
        QFETCH(double, topLevel);
        QFETCH(double, inner);
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QTest::mouseClick(pane->selectSortingAndGroupingButton(), Qt::LeftButton);
        runEventLoop(50);
        MediaListSortingAndGroupingView *view = pane->selectSortingAndGroupingWidgetView();
        if (view->fullWidthButton()->isChecked() != fullWidth)
            QTest::mouseClick(view->fullWidthButton(), Qt::LeftButton);
        // Selecting the whole text makes the typed number replace the old one instead of being
        // inserted into it. Return then commits the entry.
        view->spacingField()->setFocus();
        view->spacingField()->selectAll();
        QTest::keyClicks(view->spacingField(), QStringLiteral("1.5"));
        QTest::keyClick(view->spacingField(), Qt::Key_Return);
        QCOMPARE(pane->mediaContainerListView()->topLevelSpaceScaling(), topLevel);
        QCOMPARE(pane->mediaContainerListView()->innerGroupSpaceScaling(), inner);
    }

    // A click opens the viewer; next and previous walk the media; Escape closes it.
    void overlayViewer()
    {
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QVERIFY(!pane->overlayMediaView());
        clickItem(pane, itemTitled(pane, QStringLiteral("In the Garden")));
        MediaGalleryPaneOverlayMediaView *overlay = pane->overlayMediaView();
        QVERIFY(overlay && overlay->isVisible());
        QCOMPARE(overlay->mediaView()->mediaRelationsToDisplay().first()->baseMedia(), g.pictures.at(1));
        // The clicked picture is second of four, so there is something before it and after it.
        QVERIFY(overlay->previousButton()->isEnabled());
        QTest::mouseClick(overlay->nextButton(), Qt::LeftButton);
        QCOMPARE(overlay->mediaView()->mediaRelationsToDisplay().first()->baseMedia(), g.pictures.at(2));
        // From "Ben at Sea" the first click reaches "Ben's Letter", the last item, and the second
        // lands on a button that is by then disabled. The viewer therefore does not wrap round,
        // and one step back gives "Ben at Sea" again.
        QTest::mouseClick(overlay->nextButton(), Qt::LeftButton);
        QTest::mouseClick(overlay->nextButton(), Qt::LeftButton);
        QVERIFY(!overlay->nextButton()->isEnabled());
        QTest::mouseClick(overlay->previousButton(), Qt::LeftButton);
        // The selection in the list follows the viewer, so it is on the item now shown and not on
        // the one first clicked.
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Ben at Sea"});
        // Faded in and the picture decoded.
        runEventLoop(MediaGalleryPane::OverlayFadeMilliseconds + 100);
        // The fade runs through a graphics effect that is gone when the fade is over. A screenshot
        // taken sooner would show a half transparent viewer.
        QVERIFY(waitUntil([&] { return !overlay->graphicsEffect(); }));
        runEventLoop(700);
        QVERIFY(!TestSupport::grabToPng(g.tree.window.get(), QStringLiteral("mediagallery-overlay")).isEmpty());
        QTest::keyClick(g.tree.window.get(), Qt::Key_Escape);
        // The pane gives up the overlay and the selection at once, while the widget itself lives
        // on to fade out. That is why its destruction is awaited separately below.
        QVERIFY(!pane->overlayMediaView());
        QVERIFY(pane->mediaContainerListController()->selectedItems().isEmpty());
        QPointer<MediaGalleryPaneOverlayMediaView> fading(overlay);
        QVERIFY(waitUntil([&] { return fading.isNull(); }, 3000));

        // The close button does the same.
        clickItem(pane, itemTitled(pane, QStringLiteral("Ann Portrait")));
        QVERIFY(pane->overlayMediaView());
        // The overlay is asked for anew, because the earlier local pointer belongs to a viewer
        // that has been destroyed.
        QTest::mouseClick(pane->overlayMediaView()->closeButton(), Qt::LeftButton);
        QVERIFY(!pane->overlayMediaView());
    }

    // The title of an object's group opens the object; going back finds the gallery where it was.
    void groupTitleOpensTheObjectAndBackKeepsTheScrollPosition()
    {
        Gallery g(30);
        MediaGalleryPane *pane = g.open();
        MediaContainerListView *list = pane->mediaContainerListView();
        QVERIFY(list->verticalScrollBar()->maximum() > 200);
        // The user scrolls down to a person in the middle and clicks the title.
        BaseObject *middle = nullptr;
        for (BaseObject *person : g.tree.context->allPersonsInContext())
            if (person->objectDescription().startsWith(QLatin1String("Person 15")))
                middle = person;
        QVERIFY(middle);
        // Jumping to the middle and then bringing the group into view leaves the list at a
        // position that is neither the top nor a default. The offset is read only after both
        // steps.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        list->scrollItemToVisible(pane->mediaContainerListController()->findItemsForObjects({middle}).value(0));
        const int offset = list->scrollingOffset().y();
        QVERIFY(offset > 0);
        // The offset is kept in the pane's description while the user scrolls, not only on
        // leaving. Going back can then restore it from there.
        QCOMPARE(pane->functionPaneDescription()->attribute(MediaGalleryPane::ScrollingOffsetKey).toInt(), offset);
        clickGroupTitle(pane, middle);
        QVERIFY(waitUntil([&] { return g.tree.path()->currentPaneController()->className() == QLatin1String("EditPersonPane"); }));
        ButtonBarLongPressButton *back = g.tree.path()->navigationBar()->historyBackButton();
        QVERIFY(back && back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        // The pane pointer is fetched again, since the gallery reached through the history need
        // not be the same object. The last check reads the list from this pane too, not from the
        // earlier variable.
        QVERIFY(waitUntil([&] { return (pane = g.tree.currentPane<MediaGalleryPane>()) != nullptr; }));
        runEventLoop(100);
        QCOMPARE(pane->functionPaneDescription()->attribute(MediaGalleryPane::ScrollingOffsetKey).toInt(), offset);
        QCOMPARE(pane->mediaContainerListView()->scrollingOffset().y(), offset);
    }

    // Covers the two reasons for an empty list, which have different messages: a tree without
    // media, and media that are all filtered out.
    void badges()
    {
        {
            // The inner block destroys the empty tree and its window before the filled one is
            // built.
            MediaTree empty;
            empty.showWindow();
            empty.openFunction(QStringLiteral("MediaGallery"));
            MediaGalleryPane *pane = nullptr;
            QVERIFY(waitUntil([&] { return (pane = empty.currentPane<MediaGalleryPane>()) != nullptr; }));
            QVERIFY(pane->errorBadgeLayer());
            QCOMPARE(pane->errorBadgeLayer()->errorString(), L10n::app(QStringLiteral("_MediaGalleryPane_NoMediaPresentInTreeError")));
            QVERIFY(!pane->mediaContainerListView()->isVisible());
        }
        Gallery g;
        MediaGalleryPane *pane = g.open();
        QVERIFY(!pane->errorBadgeLayer());
        QTest::mouseClick(pane->selectMediaTypesButton(), Qt::LeftButton);
        runEventLoop(50);
        MediaListMediaTypesView *types = pane->selectMediaTypesWidgetView();
        QVERIFY(types && types->isVisible());
        // Switching pictures off leaves the PDF, so there is no badge yet. Switching PDFs off as
        // well takes the count from one to zero and brings the badge; turning them on again
        // removes it although pictures are still off.
        QTest::mouseClick(types->checkBoxForSwitch(MediaContainerListController::EvaluatePictures), Qt::LeftButton);
        QVERIFY(!pane->errorBadgeLayer());
        QTest::mouseClick(types->checkBoxForSwitch(MediaContainerListController::EvaluatePDFs), Qt::LeftButton);
        QVERIFY(pane->errorBadgeLayer());
        QCOMPARE(pane->errorBadgeLayer()->errorString(), L10n::app(QStringLiteral("_MediaGalleryPane_MediaFilteredError")));
        QTest::mouseClick(types->checkBoxForSwitch(MediaContainerListController::EvaluatePDFs), Qt::LeftButton);
        QVERIFY(!pane->errorBadgeLayer());
        QVERIFY(pane->mediaContainerListView()->isVisible());
    }

    // Picking: only pictures, a swapped bar, Start only with picks, headers toggle their group,
    // and Start opens the slideshow settings with exactly the picks.
    void slideshowPicking()
    {
        Gallery g;
        MediaGalleryPane *pane = g.open();
        // Opens and closes the viewer first, so that picking has to start from an empty selection
        // even after an item had been chosen.
        clickItem(pane, itemTitled(pane, QStringLiteral("Ann Portrait")));
        QVERIFY(pane->overlayMediaView());
        QTest::keyClick(g.tree.window.get(), Qt::Key_Escape);
        QVERIFY(pane->configureSlideshowButton() && pane->configureSlideshowButton()->isVisible());
        QTest::mouseClick(pane->configureSlideshowButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return pane->startSlideshowButton() && pane->startSlideshowButton()->isVisible(); }));
        QVERIFY(pane->isInSlideshowConfigurationMode());
        QVERIFY(pane->mediaContainerListController()->selectedItems().isEmpty());
        // The PDF is left out of the list while picking, because a slideshow takes only pictures
        // here.
        QVERIFY(!itemTitled(pane, QStringLiteral("Ben's Letter")));
        QVERIFY(!pane->startSlideshowButton()->isEnabled());
        QVERIFY(!pane->configureSlideshowButton() || !pane->configureSlideshowButton()->isVisible());
        QVERIFY(pane->selectMediaHintLabel() && pane->selectMediaHintLabel()->isVisible());

        // While picking, a header selects its whole group instead of opening the object, and a
        // second click on it clears the group again.
        clickGroupTitle(pane, g.ann);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), (QStringList{"Ann Portrait", "In the Garden"}));
        QVERIFY(!pane->overlayMediaView());
        QVERIFY(pane->startSlideshowButton()->isEnabled());
        clickGroupTitle(pane, g.ann);
        QVERIFY(pane->mediaContainerListController()->selectedItems().isEmpty());
        QVERIFY(!pane->deselectAllButton()->isEnabled());

        clickItem(pane, itemTitled(pane, QStringLiteral("Ben at Sea")));
        clickItem(pane, itemTitled(pane, QStringLiteral("In the Garden")));
        // The picks were clicked in the opposite order. Selected items are reported in list order,
        // and the sheet receives the objects in that same order.
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), (QStringList{"In the Garden", "Ben at Sea"}));
        // Waits for the length of both fades together, so the image shows neither a fading viewer
        // nor half visible buttons.
        runEventLoop(MediaGalleryPane::OverlayFadeMilliseconds + ButtonBarButton::FadeDurationMs);
        QVERIFY(!TestSupport::grabToPng(g.tree.window.get(), QStringLiteral("mediagallery-picking")).isEmpty());
        QTest::mouseClick(pane->startSlideshowButton(), Qt::LeftButton);
        SlideshowConfigurationSheet *sheet = nullptr;
        QVERIFY(waitUntil([&] { return (sheet = openSlideshowSheet()) != nullptr; }));
        // The list is optional, and reading an empty optional is undefined behaviour, so its
        // presence is checked before it is dereferenced.
        QVERIFY(sheet->availableObjects().has_value());
        QCOMPARE(*sheet->availableObjects(), (ObjectList{g.pictures.at(1), g.pictures.at(2)}));
        sheet->close(nullptr);
        runEventLoop(50);
        // Closing the sheet does not end picking; that takes the cancel button further down.
        QVERIFY(pane->isInSlideshowConfigurationMode());

        QTest::mouseClick(pane->selectAllButton(), Qt::LeftButton);
        // Three, not four, since the PDF is not on offer in this mode.
        QCOMPARE(pane->mediaContainerListController()->selectedItems().size(), 3);
        QVERIFY(!pane->selectAllButton()->isEnabled());
        QTest::mouseClick(pane->deselectAllButton(), Qt::LeftButton);
        QVERIFY(pane->mediaContainerListController()->selectedItems().isEmpty());
        QTest::mouseClick(pane->cancelConfigureSlideshowButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return pane->configureSlideshowButton() && pane->configureSlideshowButton()->isVisible(); }));
        QVERIFY(!pane->isInSlideshowConfigurationMode());
        QVERIFY(itemTitled(pane, QStringLiteral("Ben's Letter")));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        // Set before the tree and its window are built, so the widgets are created under the
        // chosen appearance.
        TestSupport::setDarkAppearance(dark);
        MediaTree tree(true);
        tree.showWindow(QSize(1400, 860));
        tree.openFunction(QStringLiteral("MediaGallery"));
        MediaGalleryPane *pane = nullptr;
        QVERIFY(waitUntil([&] { return (pane = tree.currentPane<MediaGalleryPane>()) != nullptr; }));
        // Waits until no thumbnail request is pending, for up to ten seconds, so that the image
        // does not depend on how fast the thumbnails load.
        QVERIFY(waitUntil([] { return ThumbnailCache::sharedCache().pendingRequestCount() == 0; }, 10000));
        runEventLoop(300);
        QVERIFY(pane->mediaContainerListController()->allItems().size() >= 12);
        // Only an empty result fails the test; the picture's content is not compared with
        // anything.
        QVERIFY(!TestSupport::grabToPng(tree.window.get(), QStringLiteral("mediagallery-%1").arg(dark ? "dark" : "light")).isEmpty());
        TestSupport::setDarkAppearance(false);
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
ALR_TEST_MAIN(TestMediaGalleryPane)
#include "tst_mediagallerypane.moc"
