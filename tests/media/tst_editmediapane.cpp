// The edit media pane as a user meets it: opened from the sidebar, the media list and its
// clicks, the selected media in the middle and their editor on the right, the search field,
// the bottom bar (options, add, remove, further actions, zoom), the split layout, the pane
// opened for one medium, read-only databases and the keys.

#include "MediaPaneTestSupport.h"

#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/edit/EditMediaController.h"
#include "core/media/VisionMediaScanner.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseFloatingWidget.h"
#include "core/panes/FunctionPaneClass.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "core/edit/BaseEditListContentController.h"
#include "core/model/MediaRelation.h"
#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewSliderControl.h"
#include "core/media/ImageEditingControllerImageSettings.h"
#include "media/EditMediaPane.h"
#include "core/model/MediaPicture.h"
#include "media/ImageEditingSheet.h"
#include "media/MediaSheetRegistrations.h"
#include "media/MediaView.h"
#include "media/MediaViewPictureContentView.h"
#include "media/MediaViewPictureContentViewScrollViewContentView.h"
#include "panes/BaseSheetWindow.h"
#include "media/MediaListOptionsViews.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "media/AddMediaSheet.h"
#include "media/MediaSheetRegistrations.h"
#include "panes/BaseSheetWindow.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <QPointer>
#include <QUndoStack>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>

using namespace MediaPaneTestSupport;

namespace {

using Canvas = MediaViewPictureContentViewScrollViewContentView;
using FaceView = Canvas::FaceView;

// Expected texts come from the same lookup as the pane's, so the checks hold in whatever language
// the test runs. The key passes through fromLatin1, so it has to stay plain Latin-1.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("EditMediaPanes"));
}

// Differs from text() in two ways that matter when adding a check: it asks L10n::core instead of
// L10n::app, and it reads the table CoreEdit, which holds the editor's file card formats.
QString coreEditText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreEdit"));
}

// The list's own words, such as the answers of the delete question and the title of the undated
// group, are in the core table CoreMedia and not in the pane's table.
QString mediaText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreMedia"));
}

// Keeps the order and the repeats of the items, so a comparison also checks the sorting, and a
// medium attached to two objects counts twice.
QStringList titles(const MediaContainerListItems &items)
{
    QStringList result;
    for (auto *item : items)
        result << item->title();
    return result;
}

// A family of three with pictures: two of Ann, one of her baptism, one of Ben, one document of
// the parish register.
struct LeeFamily
{
    // The pointers below refer to objects made in this tree's context. They are usable only while
    // the fixture lives, so a test keeps its LeeFamily in scope until its last check.
    MediaTree tree;
    Person *ann = nullptr;
    Person *ben = nullptr;
    BaseObject *source = nullptr;
    BaseMedia *portrait = nullptr;
    BaseMedia *garden = nullptr;
    // Creates five media in all, a number that paneForOneRelation relies on. A medium added here
    // also changes the ranges that shift-clicks take in and the expected title lists.
    LeeFamily()
    {
        ann = tree.addPerson(QStringLiteral("Ann"), QStringLiteral("Lee"));
        ben = tree.addPerson(QStringLiteral("Ben"), QStringLiteral("Lee"));
        source = tree.context->createNewSourceAndAssignDefaultTemplate(false);
        source->setValue(QStringLiteral("title"), QStringLiteral("Parish Register"));
        portrait = tree.addPicture(ann, QStringLiteral("Ann Portrait"), QColor(200, 80, 60), QSize(640, 480), QStringLiteral("1900"));
        garden = tree.addPicture(ann, QStringLiteral("In the Garden"), QColor(60, 160, 80), QSize(480, 640), QStringLiteral("1910"));
        // The baptism picture hangs on the event and not on Ann herself. That makes the two
        // groupings differ: in mode 2 it is listed within Ann's group, between "Ann Portrait" and
        // "In the Garden", because titles sort that way.
        PersonEvent *birth = ann->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        birth->setDate(QStringLiteral("1880"));
        tree.addPicture(birth, QStringLiteral("Baptism"), QColor(70, 90, 200), QSize(400, 300), QStringLiteral("1880"));
        // Neither this picture nor the register page gets a date, so both fall into the undated
        // group when the list is grouped by year.
        tree.addPicture(ben, QStringLiteral("Ben at Sea"), QColor(40, 120, 170));
        tree.addPdf(source, QStringLiteral("Register Page"));
        tree.showWindow();
    }
    // Waits for the pane and then for its list view, since both may appear only after events have
    // run. The result is null if the pane never came up; tests that go on without checking it rely
    // on the failure already being recorded.
    EditMediaPane *open()
    {
        tree.openFunction(QStringLiteral("EditMedia"));
        EditMediaPane *pane = nullptr;
        // QVERIFY leaves the enclosing function with a plain return, which does not compile in a
        // function that returns a pointer. The lambda returns void and so gives the macro
        // something to leave; open() itself then carries on and returns what it has.
        [&] {
            QVERIFY(waitUntil([&] { return (pane = tree.template currentPane<EditMediaPane>()) != nullptr; }));
            QVERIFY(waitUntil([&] { return pane->mediaListSubView() && pane->mediaListSubView()->listView(); }));
        }();
        // Tests read the state straight after this call, for example the first medium being
        // preselected, so events still queued get a moment to run.
        runEventLoop(50);
        return pane;
    }
};

// Follows both pointers without a check, so it may be called only after open(), or an equal wait,
// has seen the list view exist.
MediaContainerListView *listOf(EditMediaPane *pane)
{
    return pane->mediaListSubView()->listView();
}

// Clicks a medium of the list by its title (scrolled into view first).
bool clickMedium(EditMediaPane *pane, const QString &title, Qt::KeyboardModifiers modifiers = {})
{
    MediaContainerListView *list = listOf(pane);
    // The first item with the title wins. When a medium is attached to two objects it has two
    // items, and only the one listed first can be reached this way.
    for (auto *item : pane->mediaContainerListController()->allItems())
        if (item->title() == title) {
            // The rectangle is taken in viewport coordinates, so it has to be asked for after the
            // scrolling has settled. Taken before, its centre would point at whatever row has
            // moved there since.
            list->scrollItemToVisible(item);
            runEventLoop(10);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->viewportRectForItem(item).center());
            runEventLoop(30);
            return true;
        }
    // A title that is filtered out or missing gives false without any click, which is why callers
    // wrap the call in QVERIFY.
    return false;
}

// Presses the pop-up button; its menu's items are answered and the item of that text chosen.
QStringList pressMenuButton(QWidget *button, const QString &pick = {})
{
    // Filled by the hook while the button's menu is being presented; stays empty if no menu is
    // presented. The texts come from menuItems(), which puts a mark in front, so expectations are
    // written as "+" followed by the title, while pick is compared with the bare title.
    QStringList items;
    ControlsMenuPresenter::setHookForTesting([&](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
        items = menuItems(menu);
        // Only an enabled action is triggered. A disabled one with the right text is passed over
        // and the hook answers null, as if the user had closed the menu without choosing.
        for (QAction *action : menu->actions())
            if (action->text() == pick && action->isEnabled()) {
                action->trigger();
                return action;
            }
        return nullptr;
    });
    // The hook must be in place before the press, because the menu may be presented from the press
    // itself and not from the release.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    runEventLoop(30);
    // The hook holds references to this function's locals and its parameter. Left installed, the
    // next menu would write into variables that no longer exist.
    ControlsMenuPresenter::setHookForTesting({});
    return items;
}

// Null has two sources: no controller at all, or a controller without an object. Tests use it to
// tell that no single medium is being edited, as with two media selected.
BaseObject *editedMedium(EditMediaPane *pane)
{
    EditMediaController *controller = pane->editMediaControllerSubView()->editMediaController();
    return controller ? controller->editedObject() : nullptr;
}

} // namespace

class TestEditMediaPane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Removing the stored settings
    // keeps one test from shaping the next: draggingTheSplitterStopsAtTheLimits leaves an offset
    // of 50 behind, which would make the next editor 250 points wide instead of 300.
    void init()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        for (const QString &key : defaults.allKeys())
            if (key.startsWith(QLatin1String("EditMedia")) || key.startsWith(QLatin1String("SplitterUserInfo_EditMedia")))
                defaults.removeObjectForKey(key);
        // furtherActionsExportAndOpen installs lambdas that refer to its own locals and does not
        // take them out again. Clearing both here also covers a test that returned early on a
        // failed check.
        EditMediaPane::setExportPanelRunner({});
        ShareService::setUrlOpener({});
    }

    void clickingAMediumShowsAndEditsIt()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QVERIFY(pane);
        // The list, the view in the middle and the editor are separate subviews of the pane. The
        // test changes only the list's selection and then reads the other two, so it checks that
        // the pane passes the selection on.
        MediaView *mediaView = pane->mediaSubView()->mediaView();
        // Nothing asked for: the first medium is chosen.
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Ann Portrait"});
        QVERIFY(clickMedium(pane, QStringLiteral("In the Garden")));
        QCOMPARE(mediaView->mediaRelationsToDisplay().size(), 1);
        QCOMPARE(mediaView->mediaRelationsToDisplay().first()->baseMedia(), f.garden);
        QCOMPARE(editedMedium(pane), f.garden);
        QVERIFY(pane->removeButton()->isEnabled());
        // Ctrl adds a second: both shown, no editor.
        QVERIFY(clickMedium(pane, QStringLiteral("Ben at Sea"), Qt::ControlModifier));
        QCOMPARE(mediaView->mediaRelationsToDisplay().size(), 2);
        QVERIFY(!editedMedium(pane));
        // A click into empty space selects nothing.
        MediaContainerListView *list = listOf(pane);
        // Three pixels in from the bottom right corner lies below the last row only while the list
        // is short enough to leave that corner empty. Many more media in the fixture would put an
        // item under the click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3));
        runEventLoop(30);
        QVERIFY(pane->mediaContainerListController()->selectedItems().isEmpty());
        QCOMPARE(mediaView->placeholderTextToDisplay(), text("_EditMediaPane_SelectMediaByClickingOnItPlaceholder"));
        QVERIFY(!pane->removeButton()->isEnabled());
    }

    // Typed words filter by title; two blanks still give two words.
    void searchFieldFiltersByTitleWords()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QLineEdit *search = pane->searchField();
        QVERIFY(search && search->isVisible());
        QTest::mouseClick(search, Qt::LeftButton);
        // The typed words are lower case and the title is not, so a match also shows that case is
        // ignored. Ann's other media stay out although they belong to her: only the title counts.
        QTest::keyClicks(search, QStringLiteral("ann  portrait"));
        runEventLoop(30);
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()), QStringList{"Ann Portrait"});
        // Without clearing, the next word would be appended to the old one and the check would no
        // longer be about a single unknown word.
        search->clear();
        QTest::keyClicks(search, QStringLiteral("zebra"));
        runEventLoop(30);
        QVERIFY(pane->mediaContainerListController()->allItems().isEmpty());
        QCOMPARE(pane->mediaSubView()->mediaView()->placeholderTextToDisplay(),
                 text("_EditMediaPane_NoMediaForSearchPlaceholder"));
        // Arrow keys in the field stay in the field.
        QTest::keyClick(search, Qt::Key_Left);
        // "zebra" leaves the cursor at 5, and one step left makes it 4. Had the list taken the
        // key, the cursor would still be at 5.
        QCOMPARE(search->cursorPosition(), 4);
    }

    void arrowKeysMoveTheSelection()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        // Ann's group lists "Ann Portrait", "Baptism" and "In the Garden" in that order. Right and
        // Down both step to the next item here and Left and Up to the one before, so the four keys
        // walk forward twice and back twice.
        MediaContainerListView *list = listOf(pane);
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        // Ann's group holds her birth's picture too (grouping 2).
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Baptism"});
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"In the Garden"});
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Baptism"});
        QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Ann Portrait"});
        // Another key is the window's.
        QTest::keyClick(list, Qt::Key_A);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Ann Portrait"});
    }

    // A double click on a person's group opens the person; on a medium it opens nothing.
    void doubleClickOnAGroupOpensItsObject()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        MediaContainerListView *list = listOf(pane);
        // That nothing opens can only be shown by letting events run and finding the same pane
        // class. The opening further down is waited for instead, since the path may change a
        // little later than the click.
        const QString before = f.tree.path()->currentPaneController()->className();
        MediaContainerListControllerBaseItem *portrait = pane->mediaContainerListController()->allItems().first();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->viewportRectForItem(portrait).center());
        runEventLoop(50);
        QCOMPARE(f.tree.path()->currentPaneController()->className(), before);
        // The same lookup finds the group row of a person, not the rows of her media, so exactly
        // one item is expected for Ann.
        MediaContainerListItems groups = pane->mediaContainerListController()->findItemsForObjects(ObjectList{f.ann});
        QCOMPARE(groups.size(), 1);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->viewportRectForItem(groups.first()).center());
        QVERIFY(waitUntil([&] { return f.tree.path()->currentPaneController()->className() == QLatin1String("EditPersonPane"); }));
    }

    // Grouping 1 without separate event groups is mode 2; the switch only counts for grouping 1.
    void sortingAndGroupingPopover()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QVERIFY(pane->selectSortingAndGroupingButton()->isVisible());
        QTest::mouseClick(pane->selectSortingAndGroupingButton(), Qt::LeftButton);
        runEventLoop(50);
        MediaListSortingAndGroupingView *view = pane->selectSortingAndGroupingWidgetView();
        QVERIFY(view && view->isVisible());
        // The start value depends on init() having removed the stored grouping. With the event
        // switch off, the pane's default grouping is carried out as mode 2.
        QCOMPARE(pane->mediaContainerListController()->groupingMode(), 2);
        QVERIFY(view->separateGroupsForEventsButton()->isEnabled());
        // One click turns the switch on. The controller goes from mode 2 to mode 1 at once, and
        // the choice is stored under the pane's class name as prefix, so another pane class keeps
        // its own.
        QTest::mouseClick(view->separateGroupsForEventsButton(), Qt::LeftButton);
        QCOMPARE(pane->mediaContainerListController()->groupingMode(), 1);
        QCOMPARE(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("EditMediaPane_separateEventsFromGroups")).toBool(), true);
        // By year: the switch goes grey and the sorting list offers what the grouping sorts by.
        view->groupingPopupButton()->setFocus();
        // End picks the last entry of the pop-up, which is the grouping by year, mode 4. A
        // grouping added behind it would have to change this step.
        QTest::keyClick(view->groupingPopupButton(), Qt::Key_End);
        QCOMPARE(pane->mediaContainerListController()->groupingMode(), 4);
        QVERIFY(!view->separateGroupsForEventsButton()->isEnabled());
        QCOMPARE(view->sortingPopupButton()->itemText(view->sortingPopupButton()->currentIndex()),
                 MediaContainerListController::localizedTitleForSortingMode(pane->mediaContainerListController()->sortingMode()));
        // Years run upwards: 1880 for the baptism, 1900 for the portrait, 1910 for the garden. The
        // undated group comes last and takes Ben's picture and the register page.
        QCOMPARE(titles(pane->mediaContainerListController()->topLevelItems()), (QStringList{"1880", "1900", "1910", mediaText("_MediaList_Group_Undated")}));
    }

    void mediaTypesPopoverLeavesOutKinds()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QTest::mouseClick(pane->selectMediaTypesButton(), Qt::LeftButton);
        runEventLoop(50);
        MediaListMediaTypesView *view = pane->selectMediaTypesWidgetView();
        QVERIFY(view && view->isVisible());
        // All kinds start out switched on, so a click takes the kind away. With pictures gone only
        // the PDF of the source is left; with PDFs gone too even the group rows disappear, and the
        // placeholder names the media types as the reason instead of the search.
        QTest::mouseClick(view->checkBoxForSwitch(MediaContainerListController::EvaluatePictures), Qt::LeftButton);
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()), QStringList{"Register Page"});
        QTest::mouseClick(view->checkBoxForSwitch(MediaContainerListController::EvaluatePDFs), Qt::LeftButton);
        QVERIFY(pane->mediaContainerListController()->topLevelItems().isEmpty());
        QCOMPARE(pane->mediaSubView()->mediaView()->placeholderTextToDisplay(),
                 text("_EditMediaPane_SelectDifferentMediaTypesPlaceholder"));
    }

    // The remove button asks; a medium attached twice offers both answers; undo brings it back.
    void removeAsksAndUndoes()
    {
        LeeFamily f;
        // The second link is made before the pane opens, so the portrait stands in Ann's group and
        // in Ben's from the start. That is what makes the question offer removing links besides
        // deleting everywhere.
        MediaRelation::createMediaRelation(f.ben, f.portrait);
        EditMediaPane *pane = f.open();
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        QTest::mouseClick(pane->removeButton(), Qt::LeftButton);
        QVERIFY(waitUntil([] { return visibleMessageBox() != nullptr; }));
        QStringList buttons = alertButtons();
        // The order of the buttons is not part of the check, so the found texts are sorted. The
        // expected list is not sorted by the code: its texts must already stand in alphabetical
        // order.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{mediaText("_MediaList_Delete_Cancel"), mediaText("_MediaList_Delete_Everywhere"),
                                       mediaText("_MediaList_Delete_RemoveLinks")}));
        QVERIFY(answerAlert(mediaText("_MediaList_Delete_RemoveLinks")));
        // Removing the links takes away the selected item's link only. The medium itself survives
        // and is still listed once, under the other person.
        QVERIFY(!f.portrait->isDeleted());
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()).count(QStringLiteral("Ann Portrait")), 1);
        f.tree.context->undo();
        // The list learns of changes when the context processes them. Doing so by hand after the
        // undo makes the second item appear before the next line counts.
        f.tree.context->processPendingChanges();
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()).count(QStringLiteral("Ann Portrait")), 2);

        QVERIFY(clickMedium(pane, QStringLiteral("Baptism")));
        // The Delete key takes the same way as the button. The baptism picture has one link only,
        // so nothing is to be chosen between links and medium and the alert has two buttons
        // instead of three.
        QTest::keyClick(listOf(pane), Qt::Key_Delete);
        QVERIFY(waitUntil([] { return visibleMessageBox() != nullptr; }));
        QCOMPARE(alertButtons().size(), 2);
        QVERIFY(answerAlert(mediaText("_MediaList_Delete_Delete")));
        QVERIFY(!titles(pane->mediaContainerListController()->allItems()).contains(QStringLiteral("Baptism")));
    }

    // Delete the shown picture, then Undo, Redo and Undo again from the Edit menu's actions:
    // each step keeps the program running, the list follows, and after each Undo the picture is
    // there to be shown again, with its person's frame following an edit.
    void deleteThenUndoRedoUndoTheShownPicture()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        MediaView *mediaView = pane->mediaSubView()->mediaView();
        // Created without a parent, so the unique_ptr owns the action. It is declared after the
        // fixture and therefore destroyed before the undo stack it belongs to.
        std::unique_ptr<QAction> undo(f.tree.context->undoStack()->createUndoAction(nullptr));
        std::unique_ptr<QAction> redo(f.tree.context->undoStack()->createRedoAction(nullptr));
        // Null unless exactly one content view is on screen and it is a picture view, so an empty
        // view and a multiple selection both count as not showing the picture.
        auto shownPicture = [&]() -> MediaViewPictureContentView * {
            const auto views = mediaView->currentContentViews();
            return views.size() == 1 ? qobject_cast<MediaViewPictureContentView *>(views.first()) : nullptr;
        };
        // Asks for the medium, its inner view and a loaded image, in that order, so each pointer
        // is checked before it is used. The image may arrive later than the view, which is why
        // this is used as a condition to wait for.
        auto showsPortrait = [&] {
            MediaViewPictureContentView *view = shownPicture();
            return view && view->mediaPicture() == f.portrait && view->pictureContentViewScrollViewContentView() &&
                   !view->pictureContentViewScrollViewContentView()->image().isNull();
        };
        auto listed = [&] {
            return titles(pane->mediaContainerListController()->allItems()).contains(QStringLiteral("Ann Portrait"));
        };
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        QVERIFY(waitUntil(showsPortrait));

        QTest::mouseClick(pane->removeButton(), Qt::LeftButton);
        QVERIFY(waitUntil([] { return visibleMessageBox() != nullptr; }));
        QVERIFY(answerAlert(mediaText("_MediaList_Delete_Delete")));
        // The object remains readable after its deletion; the undo brings back this same object,
        // and later comparisons with f.portrait depend on that.
        QVERIFY(f.portrait->isDeleted());
        QVERIFY(waitUntil([&] { return !listed(); }));
        QVERIFY(!showsPortrait());

        // A failing check in here leaves only the lambda, not the test, so later steps still run
        // after a failure. The picture is clicked again each time because being back in the list
        // does not by itself make it the selected medium.
        auto undoBringsItBack = [&] {
            QVERIFY(undo->isEnabled());
            undo->trigger();
            runEventLoop(50);
            QVERIFY(!f.portrait->isDeleted());
            QVERIFY(waitUntil(listed));
            QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
            QVERIFY(waitUntil(showsPortrait));
        };
        undoBringsItBack();
        QVERIFY(redo->isEnabled());
        // Redo has to delete the picture while it is selected and on screen, the same situation as
        // the first deletion. The steps are therefore delete, undo with a click, redo, undo with a
        // click.
        redo->trigger();
        runEventLoop(50);
        QVERIFY(f.portrait->isDeleted());
        QVERIFY(waitUntil([&] { return !listed(); }));
        QVERIFY(!showsPortrait());
        undoBringsItBack();
        QVERIFY(!TestSupport::grabToPng(mediaView, QStringLiteral("editmediapane-after-undo")).isEmpty());

        // The brought-back picture is observed again: a person linked to it is drawn.
        MediaRelation::createMediaRelation(f.ben, f.portrait);
        f.tree.context->processPendingChanges();
        runEventLoop(50);
        QVERIFY(showsPortrait());
        // One relation to Ann, restored by the undo, and the new one to Ben make two.
        QCOMPARE(f.portrait->mediaContainerRelations().size(), 2);
    }

    // Export… writes the file of one medium, or all into a folder with numbered names.
    void furtherActionsExportAndOpen()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QTemporaryDir target;
        QString askedFor;
        // Stands in for the file dialog and notes what it was asked for. The single file answer is
        // "chosen" without a suffix, and the result is expected as "chosen.png", so adding the
        // suffix is the pane's task.
        EditMediaPane::setExportPanelRunner([&](EditMediaPane *, bool folder, const QString &proposed, const QString &suffix) {
            askedFor = folder ? QStringLiteral("folder") : proposed + u'.' + suffix;
            return folder ? target.path() : target.filePath(QStringLiteral("chosen"));
        });
        QList<QUrl> opened;
        // Collects the addresses instead of starting a viewer. Returning true reports success to
        // the caller.
        ShareService::setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        const QStringList items = pressMenuButton(pane->furtherActionsButton(), text("_EditMediaPane_ExportMenuItem"));
        QCOMPARE(items.mid(0, 2), (QStringList{"+" + text("_EditMediaPane_ExportMenuItem"), "+" + text("_EditMediaPane_OpenInPreview")}));
        QCOMPARE(askedFor, QStringLiteral("Ann Portrait.png"));
        QCOMPARE(pane->lastExportedPaths(), QStringList{target.filePath(QStringLiteral("chosen.png"))});
        // Reading the file back at 640 by 480 shows that the full picture was written and not a
        // thumbnail of it.
        QVERIFY(QImage(target.filePath(QStringLiteral("chosen.png"))).size() == QSize(640, 480));

        // The shift-click extends the selection from the portrait, which is why that item has to
        // be the last one clicked before it.
        QVERIFY(clickMedium(pane, QStringLiteral("In the Garden"), Qt::ShiftModifier));
        pane->exportMedia();
        QCOMPARE(askedFor, QStringLiteral("folder"));
        // The shift-click took in Ann's birth picture between the two.
        QCOMPARE(pane->lastExportedPaths().size(), 3);

        // Open in Default Viewer hands out a copy, never the package's own file.
        pressMenuButton(pane->furtherActionsButton(), text("_EditMediaPane_OpenInPreview"));
        QCOMPARE(opened.size(), 3);
        for (const QUrl &url : opened) {
            // A viewer that saves changes would otherwise write into the family tree's package.
            // Reading each image afterwards makes sure the copy is complete and not an empty file.
            QVERIFY(!url.toLocalFile().startsWith(f.tree.package->packagePath()));
            QVERIFY(!QImage(url.toLocalFile()).isNull());
        }
        // A web address has no file to export or open.
        auto *web = f.tree.context->insertNewObject(QStringLiteral("MediaURL"));
        web->setValue(QStringLiteral("title"), QStringLiteral("Museum"));
        web->setValue(QStringLiteral("url"), QStringLiteral("https://example.org/"));
        MediaRelation::createMediaRelation(f.ben, web);
        // The new link must be processed before the click, or the list has no "Museum" item yet
        // and clickMedium returns false.
        f.tree.context->processPendingChanges();
        QVERIFY(clickMedium(pane, QStringLiteral("Museum")));
        QVERIFY(!pane->canOpenSelectionInPreview());
        QVERIFY(!pane->canExportSelection());
    }

    void zoomPopupListsTheFactors()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        QComboBox *zoom = pane->zoomPopupButton();
        // Zooming needs a picture on display, so the pop-up may be enabled only some time after
        // the click.
        QVERIFY(waitUntil([&] { return zoom->isEnabled(); }));
        QCOMPARE(zoom->itemText(zoom->currentIndex()), text("_EditMediaPane_Zoom_Auto"));
        const int twelve = zoom->findText(QStringLiteral("12%"));
        // findText gives -1 for a missing text, and 0 would be the first entry. Being above 0
        // rules out both.
        QVERIFY(twelve > 0);
        QCOMPARE(zoom->itemData(twelve).toInt(), 12);
        zoom->setFocus();
        zoom->setCurrentIndex(twelve);
        // QComboBox emits activated only when the user chooses, not when setCurrentIndex is
        // called, so the signal is sent by hand. The entry's data is a percentage: 12 becomes the
        // factor 0.12.
        Q_EMIT zoom->activated(twelve);
        runEventLoop(30);
        QCOMPARE(pane->mediaSubView()->mediaView()->zoomFactor(), 0.12);
        // 0.12 is no factor of the list: the custom entry stands for it.
        QCOMPARE(zoom->itemText(zoom->currentIndex()), text("_EditMediaPane_Zoom_Custom"));
        // Two media shown together cannot zoom.
        QVERIFY(clickMedium(pane, QStringLiteral("In the Garden"), Qt::ControlModifier));
        QVERIFY(!zoom->isEnabled());
    }

    void tooManySelectedShowNone_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shown");
        // The two rows sit on either side of the limit: 31 media are still displayed together, 32
        // are not.
        QTest::newRow("31") << 31 << true;
        QTest::newRow("32") << 32 << false;
    }
    void tooManySelectedShowNone()
    {
        QFETCH(int, count);
        QFETCH(bool, shown);
        MediaTree tree;
        Person *person = tree.addPerson(QStringLiteral("Many"), QStringLiteral("Pictures"));
        // The numbers are padded to two digits so that title order equals number order. Without
        // padding "Picture 10" would come before "Picture 2", and the shift-click from the first
        // to the last title would take in only part of the list.
        for (int i = 0; i < count; ++i)
            tree.addPicture(person, QStringLiteral("Picture %1").arg(i + 1, 2, 10, QLatin1Char('0')), QColor(10 * i, 90, 120), QSize(40, 30));
        tree.showWindow();
        tree.openFunction(QStringLiteral("EditMedia"));
        EditMediaPane *pane = nullptr;
        QVERIFY(waitUntil([&] { return (pane = tree.template currentPane<EditMediaPane>()) != nullptr; }));
        runEventLoop(50);
        QVERIFY(clickMedium(pane, QStringLiteral("Picture 01")));
        QVERIFY(clickMedium(pane, QStringLiteral("Picture %1").arg(count, 2, 10, QLatin1Char('0')), Qt::ShiftModifier));
        // The selection itself has no such limit: all 32 stay selected, and only the view in the
        // middle refuses and explains why with its placeholder.
        QCOMPARE(pane->mediaContainerListController()->selectedItems().size(), count);
        MediaView *view = pane->mediaSubView()->mediaView();
        QCOMPARE(view->mediaRelationsToDisplay().size(), shown ? count : 0);
        QCOMPARE(view->placeholderTextToDisplay(), shown ? QString() : text("_EditMediaPane_TooManyMediaSelectedForDisplay"));
    }

    // At 1000 points: list 0–250, media 251–700, editor 700–1000; at 600 the list gives way.
    void splitLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("listOffset");
        QTest::addColumn<int>("viewOffset");
        QTest::addColumn<QList<int>>("edges"); // list width, media x, media width, editor x, editor width
        // The list takes 0 to 250 and its splitter one point, so the media start at 251 and end at
        // 251 + 449 = 700. The editor follows at 700 without a gap and fills the rest: 700 + 300 =
        // 1000.
        QTest::newRow("1000") << 1000 << 0 << 0 << QList<int>{250, 251, 449, 700, 300};
        // The editor keeps its 300 points. The list shrinks from 250 to 150, and the media get
        // what remains: 600 - 300 - 150 - 1 = 149.
        QTest::newRow("600") << 600 << 0 << 0 << QList<int>{150, 151, 149, 300, 300};
        // A negative offset moves the editor's left edge to the left: 700 - 150 = 550, so the
        // editor grows to 450 and the media shrink to 299. With an offset of 50 the edge moves to
        // 750 and the editor has 250.
        QTest::newRow("editor widest") << 1000 << 0 << -150 << QList<int>{250, 251, 299, 550, 450};
        QTest::newRow("editor narrowest") << 1000 << 0 << 50 << QList<int>{250, 251, 499, 750, 250};
        // The list's offset adds to its width, 250 + 300 = 550. The editor does not move, so the
        // media bear the whole change and keep 149 points.
        QTest::newRow("list wide") << 1000 << 300 << 0 << QList<int>{550, 551, 149, 700, 300};
    }
    void splitLayout()
    {
        QFETCH(int, width);
        QFETCH(int, listOffset);
        QFETCH(int, viewOffset);
        QFETCH(QList<int>, edges);
        LeeFamily f;
        EditMediaPane *pane = f.open();
        FunctionPaneContainerView *container = pane->functionPaneContainerView();
        container->splitterForIdentifier(EditMediaPane::MediaListSplitterIdentifier)->setOffset(listOffset);
        container->splitterForIdentifier(EditMediaPane::MediaViewSplitterIdentifier)->setOffset(viewOffset);
        // The rectangles are computed for made-up bounds, so the widths can be tested without
        // resizing the window or depending on the size of the screen.
        const QRect bounds(0, 0, width, 700);
        const QRect list = pane->rectOfSubViewController(pane->mediaListSubView(), bounds, container);
        const QRect media = pane->rectOfSubViewController(pane->mediaSubView(), bounds, container);
        const QRect editor = pane->rectOfSubViewController(pane->editMediaControllerSubView(), bounds, container);
        QCOMPARE((QList<int>{list.width(), media.x(), media.width(), editor.x(), editor.width()}), edges);
    }

    // Dragging the editor's splitter stops at 450 and 250 points; the offset is kept.
    void draggingTheSplitterStopsAtTheLimits()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        FunctionPaneContainerView *container = pane->functionPaneContainerView();
        FunctionPaneContainerViewSplitterView *splitter = container->splitterForIdentifier(EditMediaPane::MediaViewSplitterIdentifier);
        const QRect bounds = container->rect();
        // A drag far beyond the limit is cut, not refused: -1000 ends at -150, which makes the
        // editor 300 + 150 = 450 wide. The drag back by 1000 would give 850 and is cut to 50,
        // leaving 300 - 50 = 250.
        pane->splitterHasBeenDraggedByDelta(splitter, -1000, bounds);
        QCOMPARE(splitter->offset(), -150);
        QCOMPARE(pane->rectOfSubViewController(pane->editMediaControllerSubView(), bounds, container).width(), 450);
        pane->splitterHasBeenDraggedByDelta(splitter, 1000, bounds);
        QCOMPARE(pane->rectOfSubViewController(pane->editMediaControllerSubView(), bounds, container).width(), 250);
        // The stored value is the offset after cutting, 50, and not the distance dragged. It is
        // kept per pane class and splitter, as the key shows.
        QCOMPARE(UserDefaults::standardUserDefaults()
                     .dictionaryForKey(QStringLiteral("SplitterUserInfo_EditMediaPane_mediaViewSplitter"))
                     .value(QStringLiteral("offset"))
                     .toInt(),
                 50);
    }

    // Opened for one link: that medium is selected, only its object's media are listed, the
    // pane has no options buttons, large items and settings of its own.
    void paneForOneRelation()
    {
        LeeFamily f;
        f.open();
        // The garden picture has one link, the one to Ann, so the first relation is the wanted
        // one. The cast is needed because the relations are handed out as a more general type.
        MediaRelation *relation = static_cast<MediaRelation *>(f.garden->mediaContainerRelations().front());
        FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(relation);
        QCOMPARE(description->functionPaneName(), QStringLiteral("EditMediaRelationPane"));
        f.tree.path()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
        EditMediaPane *pane = nullptr;
        // Both panes are of the C++ class EditMediaPane, so currentPane would already be satisfied
        // by the old one. Only className() tells when the pane for the relation has taken its
        // place.
        QVERIFY(waitUntil([&] {
            pane = f.tree.template currentPane<EditMediaPane>();
            return pane && pane->className() == QLatin1String("EditMediaRelationPane") && pane->mediaListSubView()->listView();
        }));
        runEventLoop(50);
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"In the Garden"});
        // Three of the five media: Ann's own two and the one of her birth. Ben's picture and the
        // source's page are left out.
        QCOMPARE(titles(pane->mediaContainerListController()->allItems()), (QStringList{"Ann Portrait", "Baptism", "In the Garden"}));
        QCOMPARE(pane->mediaSubView()->mediaView()->mediaRelationsToDisplay(), QList<MediaRelation *>{relation});
        QVERIFY(!pane->selectMediaTypesButton());
        QVERIFY(!pane->selectSortingAndGroupingButton());
        QCOMPARE(listOf(pane)->nonGroupItemHeight(), 128);
        QCOMPARE(pane->paneClass()->displayNameWithDescription(*pane->functionPaneDescription()),
                 text("_EditMediaPaneWithEntryName").arg(f.ann->objectDescription()));
        // The setting is stored with EditMediaRelationPane as prefix, so it cannot change the
        // ordinary pane. The item height of this pane nevertheless stays at 128 whatever is
        // stored.
        pane->setPreferenceValue(QStringLiteral("nonGroupItemHeight"), 48);
        QCOMPARE(UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("EditMediaRelationPane_nonGroupItemHeight")).toInt(), 48);
        QCOMPARE(listOf(pane)->nonGroupItemHeight(), 128);

        // A medium found elsewhere (its own description) lists all media with its link chosen.
        f.tree.path()->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
            objectEditFunctionPaneDescription(f.portrait));
        // The selection is part of the condition because the previous pane also has a list view.
        // It had the garden picture selected, so waiting for the portrait proves that the new pane
        // is there.
        QVERIFY(waitUntil([&] {
            pane = f.tree.template currentPane<EditMediaPane>();
            return pane && pane->mediaListSubView()->listView()
                   && titles(pane->mediaContainerListController()->selectedItems()) == QStringList{"Ann Portrait"};
        }));
        QCOMPARE(pane->mediaContainerListController()->allItems().size(), 5);
    }

    // A picture file dropped on a person's group becomes a medium of the person, shown selected.
    void droppedFileBecomesMediaOfTheGroupsObject()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        // The picture lies in a folder of its own, away from the tree's package, as a file dragged
        // in from elsewhere would. The folder goes when the test ends.
        QTemporaryDir outside;
        const QString file = outside.filePath(QStringLiteral("harbour.png"));
        QImage picture(200, 150, QImage::Format_RGB32);
        picture.fill(QColor(30, 90, 140));
        QVERIFY(picture.save(file));
        MediaContainerListView *list = listOf(pane);
        const MediaContainerListItems groups = pane->mediaContainerListController()->findItemsForObjects(ObjectList{f.ben});
        QCOMPARE(groups.size(), 1);
        list->scrollItemToVisible(groups.first());
        const QPoint at = list->viewportRectForItem(groups.first()).center();
        // The drag events only point to the data and do not own it, so it must outlive both of
        // them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // The events are sent straight to the viewport, because a real drag would run its own
        // event loop. Enter comes before drop, as in a real drag, and both must be accepted at the
        // place of the group row.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        // Counted directly after the drop, without running events: the old picture and the new one
        // make two links. Only the selection in the list is allowed to follow later.
        const int benMedia = int(f.ben->toMany(QStringLiteral("mediaRelations")).size());
        QCOMPARE(benMedia, 2);
        // The size is tested before first() is called, which is not allowed on an empty list. The
        // new medium's title is left open; that it belongs to Ben and is not his old picture is
        // enough.
        QVERIFY(waitUntil([&] {
            const MediaContainerListItems selected = pane->mediaContainerListController()->selectedItems();
            return selected.size() == 1
                   && static_cast<MediaContainerListControllerMediaRelationItem *>(selected.first())->mediaContainer() == f.ben
                   && selected.first()->title() != QLatin1String("Ben at Sea");
        }));
    }

    void readOnlyHasNoEditingButtons()
    {
        LeeFamily f;
        // Set before the pane opens, since the checks below expect that the buttons were never
        // created, not that they are disabled.
        f.tree.context->setReadOnly(true);
        EditMediaPane *pane = f.open();
        QVERIFY(!pane->addButton());
        QVERIFY(!pane->removeButton());
        QVERIFY(!pane->furtherActionsButton());
        QVERIFY(!pane->canExportSelection());
        // Both outcomes are right: no editor at all, or an editor that shows the medium without
        // being in editing mode.
        QVERIFY(!editedMedium(pane) || !pane->editMediaControllerSubView()->editMediaController()->isInEditingMode());
        f.tree.context->setReadOnly(false);
    }

    // Edit Image… of the More menu opens the image editing sheet on the picture; a saved edit
    // shows in the pane at once, and Undo brings the old picture back.
    void editImageOpensTheSheetAndTheSavedEditShows()
    {
        // The sheets have to be registered before the menu entry is used, since the pane opens the
        // editing sheet through that registration.
        MediaSheetRegistrations::registerSheets();
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        // Gives an empty image as long as no picture view has its inner view, so the waits below
        // can ask it again and again without checking pointers.
        const auto shownPicture = [pane]() -> QImage {
            for (MediaViewBaseContentView *view : pane->mediaSubView()->mediaView()->currentContentViews())
                if (auto *picture = qobject_cast<MediaViewPictureContentView *>(view))
                    if (picture->pictureContentViewScrollViewContentView())
                        return picture->pictureContentViewScrollViewContentView()->image();
            return {};
        };
        QVERIFY(waitUntil([&] { return !shownPicture().isNull(); }, 10000));
        const QRgb before = shownPicture().pixel(20, 20);
        const QString oldName = f.portrait->fileName();
        // What the file card shows of the picture's file.
        const auto fileCardShows = [pane](const QString &line) {
            for (QLabel *label : pane->editMediaControllerSubView()->editControllerView()->findChildren<QLabel *>())
                if (label->isVisible() && label->text() == line)
                    return true;
            return false;
        };
        // Reads the path anew with each call, so after saving it speaks of the new file. The size
        // is formatted by the default locale, and the card has to use the same form for the texts
        // to match.
        const auto sizeOfFile = [&f] { return QLocale().formattedDataSize(QFileInfo(f.portrait->mediaFilePath()).size()); };
        const QString oldSize = sizeOfFile();
        QVERIFY(waitUntil([&] { return fileCardShows(oldSize); }, 10000));
        const QStringList items = pressMenuButton(pane->furtherActionsButton(), text("_EditMediaPane_EditImage"));
        QVERIFY(items.contains("+" + text("_EditMediaPane_EditImage")));
        BaseSheetWindow *window = nullptr;
        QVERIFY(waitUntil([&] {
            for (BaseSheetWindow *candidate : f.tree.window->findChildren<BaseSheetWindow *>())
                if (candidate->isVisible())
                    window = candidate;
            return window != nullptr;
        }));
        // The sheet deletes itself once it has saved, so it is watched through a guarded pointer.
        QPointer<ImageEditingSheet> sheet = qobject_cast<ImageEditingSheet *>(window->baseSheet());
        QVERIFY(sheet);
        // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
        QCOMPARE(static_cast<BaseMedia *>(sheet->mediaPicture()), f.portrait);
        // The controller prepares the picture before it can be edited. Typing a value earlier
        // would act on a controller that is not in its ready state.
        QVERIFY(waitUntil([&] { return sheet->imageEditingController()->state() == ImageEditingController::ReadyState; }, 20000));
        QLineEdit *exposure = nullptr;
        // The control is found by the property it edits, not by position or label, so a new slider
        // or another language does not disturb the test.
        for (auto *control : sheet->configurationView()->findChildren<ConfigurationViewSliderControl *>())
            if (control->userInterfaceControlConfiguration()->propertyName() == ImageEditingControllerImageSettings::ExposureKey)
                exposure = control->findChild<QLineEdit *>();
        QVERIFY(exposure);
        exposure->setFocus();
        // Selecting the old value lets the typed 1 replace it instead of being added to it. Return
        // then commits the value before the save button is pressed.
        exposure->selectAll();
        QTest::keyClicks(exposure, QStringLiteral("1"));
        QTest::keyClick(exposure, Qt::Key_Return);
        QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
        // The null test must come first: after saving, the sheet may already be gone, and the
        // guarded pointer is then null.
        QVERIFY(waitUntil([&] { return !sheet || !sheet->isOpen(); }, 20000));
        // A saved edit gets a file of its own under a new name, so the undo can go back to the old
        // one by restoring the name.
        QVERIFY(f.portrait->fileName() != oldName);
        // Raising the exposure brightens the picture. The margin of 20 in the red channel keeps
        // rounding or recoding from passing as an edit.
        QVERIFY(waitUntil([&] { return !shownPicture().isNull() && qRed(shownPicture().pixel(20, 20)) > qRed(before) + 20; }, 10000));
        // The file card follows the new file without the medium chosen again.
        QVERIFY(sizeOfFile() != oldSize);
        QVERIFY2(waitUntil([&] { return fileCardShows(sizeOfFile()); }, 10000), qPrintable(sizeOfFile()));
        QVERIFY(fileCardShows(coreEditText("_EditMedia_File_PixelSizeFormat").arg(640).arg(480)));
        // The order matters: pending changes are processed first, then the group is closed, then
        // undone, so that the undo covers the whole saved edit.
        f.tree.context->processPendingChanges();
        f.tree.context->closeUndoGroup();
        f.tree.context->undo();
        // The name is back as soon as undo() returns, whereas the image has to be loaded again and
        // is therefore waited for. It must match the old pixel exactly, not just roughly.
        QCOMPARE(f.portrait->fileName(), oldName);
        QVERIFY(waitUntil([&] { return !shownPicture().isNull() && shownPicture().pixel(20, 20) == before; }, 10000));
    }

    // A face given to a person through "Select Person…" shows its rectangle on the picture and
    // the person under "Attached To" at once, without the medium chosen again.
    void aFaceGivenToAPersonShowsAtOnce()
    {
        LeeFamily f;
        VisionMediaScanner *scanner = f.tree.package->visionMediaScanner();
        // Replaces the real detection by one fixed rectangle, 80 by 60, for whatever image is
        // scanned. It is set before start() so that no picture goes through another detector
        // first, and it makes the count of one face certain.
        scanner->setDetector([](const QImage &) { return QList<QRect>{QRect(40, 30, 80, 60)}; });
        scanner->start();
        EditMediaPane *pane = f.open();
        QVERIFY(clickMedium(pane, QStringLiteral("Ann Portrait")));
        Canvas *canvas = nullptr;
        QVERIFY(waitUntil([&] {
            for (MediaViewBaseContentView *view : pane->mediaSubView()->mediaView()->currentContentViews())
                if (auto *picture = qobject_cast<MediaViewPictureContentView *>(view))
                    canvas = picture->pictureContentViewScrollViewContentView();
            return canvas && !canvas->image().isNull() && canvas->faceViews().size() == 1;
        }, 10000));
        // The test moves no real pointer onto the canvas, so the state that a mouse entering it
        // would bring is set by hand before the face is clicked.
        canvas->setMouseIsInside(true);
        // A row of the "Attached To" card for the person, on screen.
        const auto attachedToShows = [pane](Person *person) {
            for (auto *list : pane->editMediaControllerSubView()->editControllerView()->findChildren<EditListContentControllerView *>())
                for (EditListContentControllerRowView *row : list->rowViews())
                    if (row->isVisible() && row->row() && row->row()->object()
                        && row->row()->object()->isKindOfEntity(QStringLiteral("MediaRelation"))
                        && static_cast<MediaRelation *>(row->row()->object())->mediaContainer() == person)
                        return true;
            return false;
        };
        QVERIFY(waitUntil([&] { return attachedToShows(f.ann); }));
        QVERIFY(!attachedToShows(f.ben));
        QCOMPARE(canvas->assignmentViews().size(), 0);
        // Ann's picture has no rectangle yet: the face offers her, and Select Person….
        ControlsMenuPresenter::setHookForTesting([](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            // Picks the last entry, which must remain Select Person…. Entries offering particular
            // persons come before it and would assign the face without opening the chooser.
            return menu->actions().last();
        });
        FaceView *face = canvas->faceViews().begin().value();
        // The centre of the face is given in canvas coordinates, which differ from the widget's
        // once the picture is scaled or scrolled. An empty rectangle at that point is converted,
        // and its top left corner is the place to click.
        const QPointF at = canvas->widgetRectFromCanvasRect(QRectF(face->faceRect().center(), QSizeF())).topLeft();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at.toPoint());
        ControlsMenuPresenter::setHookForTesting({});
        PersonSelectionWidget *picker = nullptr;
        QVERIFY(waitUntil([&] {
            for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(f.tree.window.get()))
                if (auto *p = qobject_cast<PersonSelectionWidget *>(widget))
                    picker = p;
            return picker != nullptr;
        }));
        // Choosing alone changes nothing yet; commit() hands the choice over, as confirming in the
        // chooser would.
        picker->setSelectedObjects({f.ben});
        picker->commit();
        QVERIFY(waitUntil([&] { return canvas->assignmentViews().size() == 1; }, 5000));
        QVERIFY(waitUntil([&] { return attachedToShows(f.ben); }, 5000));
        TestSupport::grabToPng(f.tree.window.get(), QStringLiteral("editmediapane-face-given"));
    }

    void addButtonFollowsTheSheet()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        // Works in either state, because whether the sheet can be opened may depend on an earlier
        // test having registered it. When it cannot, the button is grey and its tooltip has to say
        // so.
        QCOMPARE(pane->addButton()->isEnabled(), EditMediaPane::isAddMediaAvailable());
        if (!EditMediaPane::isAddMediaAvailable())
            QCOMPARE(pane->addButton()->toolTip(), text("_EditMediaPane_NotAvailable"));
    }

    // Add offers the objects of the selected media first: the chooser shows their type and
    // preselects one of them (it takes one object at a time); mixed classes preselect nothing.
    void addProposesTheObjectsOfTheSelectedMedia_data()
    {
        // selected holds the titles to click, tag the object type the chooser should show (0 for
        // persons, 3 for sources), and candidates the names of which one may be preselected.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("candidates");
        QTest::newRow("one person's medium") << QStringList{"Ben at Sea"} << 0 << QStringList{"Ben"};
        // Either person is accepted, since the chooser takes one object and the test does not fix
        // which. The last row mixes a person and a source: the chooser stays at persons and
        // nothing is chosen.
        QTest::newRow("two persons' media") << QStringList{"Ben at Sea", "In the Garden"} << 0
                                            << QStringList{"Ann", "Ben"};
        QTest::newRow("two media of one person") << QStringList{"Ann Portrait", "In the Garden"} << 0
                                                 << QStringList{"Ann"};
        QTest::newRow("a source's document") << QStringList{"Register Page"} << 3 << QStringList{"Parish Register"};
        QTest::newRow("a person and a source") << QStringList{"Ben at Sea", "Register Page"} << 0 << QStringList{};
    }
    void addProposesTheObjectsOfTheSelectedMedia()
    {
        QFETCH(QStringList, selected);
        QFETCH(int, tag);
        QFETCH(QStringList, candidates);
        MediaSheetRegistrations::registerSheets();
        QVERIFY(EditMediaPane::isAddMediaAvailable());
        LeeFamily f;
        EditMediaPane *pane = f.open();
        // The first click has no modifier, so it replaces the medium preselected on opening. With
        // Ctrl there too, "Ann Portrait" would stay selected and add Ann to the candidates.
        for (int i = 0; i < selected.size(); ++i)
            QVERIFY(clickMedium(pane, selected[i], i ? Qt::ControlModifier : Qt::NoModifier));
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()).size(), selected.size());
        QTest::mouseClick(pane->addButton(), Qt::LeftButton);
        AddMediaSheet *sheet = nullptr;
        QVERIFY(waitUntil([&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
                    if ((sheet = qobject_cast<AddMediaSheet *>(window->baseSheet())))
                        return true;
            return false;
        }));
        QCOMPARE(sheet->currentFrontView(), sheet->selectMediaContainerView());
        QCOMPARE(sheet->selectMediaTypePopup()->currentData().toInt(), tag);
        QStringList chosen;
        // Persons are named by their first name, and other objects by their title value, so that
        // both kinds can be compared with the same list of strings.
        for (BaseObject *object : sheet->mediaContainers())
            chosen << (object->entityName() == u"Person" ? static_cast<Person *>(object)->firstName()
                                                          : object->value(QStringLiteral("title")).toString());
        QCOMPARE(chosen.size(), candidates.isEmpty() ? 0 : 1);
        if (!chosen.isEmpty())
            QVERIFY2(candidates.contains(chosen.first()), qPrintable(chosen.first()));
        // Continue goes on with it, as the user sees in the add page's text.
        QCOMPARE(sheet->selectMediaButton()->isEnabled(), !chosen.isEmpty());
        if (!chosen.isEmpty()) {
            QTest::mouseClick(sheet->selectMediaButton(), Qt::LeftButton);
            QCOMPARE(sheet->currentFrontView(), sheet->addMediaView());
            QVERIFY2(sheet->addMediaTopLabel()->text().contains(chosen.first()), qPrintable(sheet->addMediaTopLabel()->text()));
        }
        // Closed before the fixture is destroyed, and events run once more, so the sheet does not
        // outlive the tree whose objects it shows.
        sheet->close();
        runEventLoop(30);
    }

    void editorSizeModeFollowsTheDefault()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        EditMediaController *controller = pane->editMediaControllerSubView()->editMediaController();
        QCOMPARE(controller->controlSizeMode(), 2);
        // The open controller follows the stored value at once, without the pane being opened
        // again. The key is removed at the end so that later tests get the default of 2 back.
        UserDefaults::standardUserDefaults().setInteger(EditMediaPane_EditMediaControllerSubView::SizeModeDefaultsKey, 0);
        QCOMPARE(controller->controlSizeMode(), 0);
        UserDefaults::standardUserDefaults().removeObjectForKey(EditMediaPane_EditMediaControllerSubView::SizeModeDefaultsKey);
    }

    // The editor's title field writes the medium's title, and the list follows.
    void editingTheTitleRenamesTheItem()
    {
        LeeFamily f;
        EditMediaPane *pane = f.open();
        QVERIFY(clickMedium(pane, QStringLiteral("Ben at Sea")));
        EditControllerView *editor = pane->editMediaControllerSubView()->editControllerView();
        QPlainTextEdit *field = nullptr;
        // The editor may hold several text fields, and the title field is known only by its
        // content. It can appear after the click, so the search is repeated until a visible one
        // shows the old title.
        QVERIFY(waitUntil([&] {
            for (QPlainTextEdit *candidate : editor->findChildren<QPlainTextEdit *>())
                if (candidate->isVisible() && candidate->toPlainText() == QLatin1String("Ben at Sea"))
                    field = candidate;
            return field != nullptr;
        }));
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        // Selecting everything first makes the typed text replace the title instead of extending
        // it.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Ben Sailing"));
        // Arrow keys while typing stay in the field.
        QTest::keyClick(field, Qt::Key_Left);
        // Two things at once: the arrow key did not move the list's selection, and the title in
        // the list is still the old one, because typing alone does not write it.
        QCOMPARE(titles(pane->mediaContainerListController()->selectedItems()), QStringList{"Ben at Sea"});
        // Leaving the field with Tab is what commits the text to the medium.
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(waitUntil([&] { return titles(pane->mediaContainerListController()->allItems()).contains(QStringLiteral("Ben Sailing")); }));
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
        // Set before the window is built so that the views are created in the appearance to be
        // pictured, and put back to light at the end for the tests that follow.
        TestSupport::setDarkAppearance(dark);
        MediaTree tree(true);
        QVERIFY(tree.context->mediaCountInContext() >= 12);
        tree.showWindow(QSize(1400, 860));
        tree.openFunction(QStringLiteral("EditMedia"));
        EditMediaPane *pane = nullptr;
        QVERIFY(waitUntil([&] { return (pane = tree.template currentPane<EditMediaPane>()) != nullptr && pane->mediaListSubView()->listView(); }));
        // Thumbnails are produced in the background. With requests still pending, the picture
        // could show empty places and differ from run to run.
        QVERIFY(waitUntil([] { return ThumbnailCache::sharedCache().pendingRequestCount() == 0; }, 10000));
        runEventLoop(300);
        QVERIFY(!pane->mediaSubView()->mediaView()->mediaRelationsToDisplay().isEmpty());
        QVERIFY(!TestSupport::grabToPng(tree.window.get(), QStringLiteral("editmediapane-%1").arg(dark ? "dark" : "light")).isEmpty());
        TestSupport::setDarkAppearance(false);
    }

    // The 10 000-person tree with a picture on every hundredth person opens and moves.
    void largeTree()
    {
        MediaTree tree;
        // Recording an undo step for each of the many new objects would cost time and memory and
        // is of no use here. Recording is turned on again before the window opens, so the pane
        // meets the usual state.
        tree.context->setUndoRegistrationEnabled(false);
        SyntheticTreeOptions options;
        options.personCount = 10000;
        SyntheticTreeGenerator::generate(tree.context, options);
        const ObjectList persons = tree.context->allPersonsInContext();
        // Indices 0, 100, 200 up to 9900 give 10000 / 100 = 100 pictures, the number expected in
        // the list below.
        for (size_t i = 0; i < persons.size(); i += 100)
            tree.addPicture(persons[i], QStringLiteral("Picture %1").arg(i), QColor(i % 255, 120, 160), QSize(32, 24));
        tree.context->setUndoRegistrationEnabled(true);
        tree.showWindow();
        tree.openFunction(QStringLiteral("EditMedia"));
        EditMediaPane *pane = nullptr;
        QVERIFY(waitUntil([&] { return (pane = tree.template currentPane<EditMediaPane>()) != nullptr && pane->mediaListSubView()->listView(); }));
        QCOMPARE(pane->mediaContainerListController()->allItems().size(), 100);
        // The first medium is preselected on opening, so one step down must reach the item at
        // index 1.
        QTest::keyClick(listOf(pane), Qt::Key_Down);
        QCOMPARE(pane->mediaContainerListController()->selectedItems().first(), pane->mediaContainerListController()->allItems().at(1));
        QVERIFY(listOf(pane)->heldThumbnailCount() <= 100);
    }
};

ALR_TEST_MAIN(TestEditMediaPane)
#include "tst_editmediapane.moc"
