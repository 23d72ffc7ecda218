/*
 * Drives a shown main window the way a user or another part of the program does, by function
 * identifiers, menu items, notifications and keys, and reads the outcome from the path, the
 * sidebar and the tint colour. Most of these tests build a ShownWindow and call settle before they
 * look at panes, because part of the work is done in the event loop. The placing and parsing of
 * window frames is checked apart from that through static functions fed from data tables. User
 * defaults and appearance are shared by the whole process and are set anew before each test.
 */
#include "support/TestSupport.h"

#include "tst_mainwindow_fixture.h"

#include "app/DocumentWindowFrame.h"
#include "app/EditPlaceholderPane.h"
#include "app/PlaceholderPaneContentView.h"
#include "editor/panes/BaseEditFunctionPaneController.h"
#include "panes/PathPaneDeferedWindowController.h"
#include "panes/PathPaneDocument.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "corewidgets/EffectButton.h"
#include "panes/PaneCategoryCountObserver.h"
#include "panes/PaneCategoryProxyFunction.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/PathPaneContainerController.h"
#include "platform/NotificationCenter.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using namespace MainWindowFixture;

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each row of a data-driven test too. The defaults are cleared first
    // because setDarkAppearance stores its setting there, and clearing afterwards would remove it
    // again.
    void init()
    {
        clearDefaults();
        setDarkAppearance(false);
    }

    void newWindowShowsEditOverviewTinted()
    {
        ShownWindow w;
        QCOMPARE(w.lastPaneName(), QStringLiteral("EditPlaceholderPane"));
        QCOMPARE(w.path()->count(), 1);
        QVERIFY(qobject_cast<EditPlaceholderPane *>(w.window->visiblePane()));
        QCOMPARE(w.window->customWindowTintColor(), QColor::fromRgbF(0.2f, 0.45f, 0.75f));
        QCOMPARE(w.window->lastKnownCurrentPaneCategory()->identifier(), QStringLiteral("Edit"));
        QCOMPARE(w.sidebar()->width(), 230);
    }

    // The sidebar and the counts refer to these objects, so asking again must give the same
    // container and the same observer, not equal new ones.
    void tableIsBuiltOnce()
    {
        ShownWindow w;
        const auto first = w.window->allAvailablePaneCategories();
        PaneCategoryCountObserver *observer = w.window->availablePaneCategoriesCountObserver();
        QCOMPARE(w.window->allAvailablePaneCategories(), first);
        QCOMPARE(w.window->availablePaneCategoriesCountObserver(), observer);
        QCOMPARE(w.window->familySearchPaneCategoryFunction()->functionIdentifier(),
                 QStringLiteral("FamilySearchIntegration"));
        QCOMPARE(w.window->familySearchPaneCategoryFunction()->countToDisplay(), -1);
        // The small tree holds four persons, three with a first name and one without, and no other
        // kind of object comes to four there. The function is found by its place, so reordering
        // the first category breaks this line.
        QCOMPARE(qobject_cast<PaneCategoryFunction *>(first->categories().first()->functions().at(2).get())
                     ->countToDisplay(),
                 4);
    }

    void selectFunctionWithIdentifier()
    {
        ShownWindow w;
        const int history = int(w.path()->functionPaneDescriptionsHistory().size());
        // The description itself is compared below, not its pane name, so a new path that shows
        // the same pane would be noticed.
        const auto before = w.path()->lastFunctionPaneDescription();
        // The pane already shown: neither a new path nor a snapshot.
        w.window->selectFunctionWithIdentifier("EditFunctionsPlaceholder");
        QCOMPARE(w.path()->lastFunctionPaneDescription(), before);
        QCOMPARE(int(w.path()->functionPaneDescriptionsHistory().size()), history);
        // An unknown identifier is ignored and leaves the present pane in place.
        w.window->selectFunctionWithIdentifier("NoSuchFunction");
        QCOMPARE(w.path()->lastFunctionPaneDescription(), before);
        w.window->selectFunctionWithIdentifier("Search");
        QCOMPARE(w.lastPaneName(), QStringLiteral("SearchPane"));
        // The new pane replaces the path instead of being added to it, so the count stays 1 while
        // the history grows by one.
        QCOMPARE(w.path()->count(), 1);
        QCOMPARE(int(w.path()->functionPaneDescriptionsHistory().size()), history + 1);
        ShownWindow::settle();
        // A function without a pane of its own yet shows the framework's stand-in.
        QVERIFY(w.window->visiblePane());
        QCOMPARE(w.sidebar()->selectedPaneCategoryFunction()->functionIdentifier(), QStringLiteral("Search"));
    }

    // A function listed among the favorites belongs to another category as well. Chosen from the
    // favorites, the sidebar stays there and the window takes their colour, while the category
    // found for a new path container is the function's own, Charts.
    void favoriteProxyTintsInItsOwnCategoryColor()
    {
        ShownWindow w;
        const PaneCategoryPtr favorites = w.category(6);
        w.window->selectFunctionOrCategoryFromMenuItem(favorites->functionWithIdentifier("FanChart").get());
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("FanChartPane"));
        QCOMPARE(w.sidebar()->selectedPaneCategory(), favorites);
        QCOMPARE(w.window->customWindowTintColor(), favorites->color());
        const auto tintCategory = w.window->knownSelectedPaneCategoryForTintColorForNewPathPaneContainerController(
            w.window->pathPaneContainerController());
        QCOMPARE(tintCategory->identifier(), QStringLiteral("Charts"));
        // The same call also takes a category, which opens the placeholder pane of that category.
        w.window->selectFunctionOrCategoryFromMenuItem(w.category(3).get());
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("ReportsPlaceholderPane"));
        QCOMPARE(w.window->customWindowTintColor(), w.category(3)->color());
    }

    // There is no settle between the change and the check: the new colour has to reach the window
    // within the setter call.
    void colorChangeRetints()
    {
        ShownWindow w;
        w.category(0)->setUserColorForLightAppearance(QColor(200, 30, 30));
        QCOMPARE(w.window->customWindowTintColor(), QColor(200, 30, 30));
    }

    // Each row names the entity that is asked for and the pane that should open. Events, facts and
    // citation values have no pane of their own, so the pane of their owner is expected. An empty
    // pane name means that the request must change nothing.
    void editRequests_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("paneName");
        QTest::addColumn<QString>("ownerKey"); // the owner the object is put under; empty: none
        QTest::addColumn<QString>("ownerEntity");
        QTest::newRow("person") << "Person" << "EditPersonPane" << "" << "";
        QTest::newRow("person event") << "PersonEvent" << "EditPersonPane" << "person" << "Person";
        QTest::newRow("person fact") << "PersonFact" << "EditPersonPane" << "person" << "Person";
        QTest::newRow("family event") << "FamilyEvent" << "EditFamilyPane" << "family" << "Family";
        QTest::newRow("citation value") << "SourceKeyValue" << "EditSourcePane" << "source" << "Source";
        // Without an owner there is no person whose pane could be opened.
        QTest::newRow("event without person") << "PersonEvent" << "" << "" << "";
    }
    void editRequests()
    {
        QFETCH(QString, entity);
        QFETCH(QString, paneName);
        QFETCH(QString, ownerKey);
        QFETCH(QString, ownerEntity);
        ShownWindow w;
        BaseObject *object = w.context->insertNewObject(entity);
        BaseObject *owner = nullptr;
        // The relation is set before the request is posted, because the owner decides which pane
        // opens.
        if (!ownerKey.isEmpty()) {
            owner = w.context->insertNewObject(ownerEntity);
            object->setToOne(ownerKey, owner);
        }
        w.context->processPendingChanges();
        const auto before = w.path()->lastFunctionPaneDescription();
        // The sender is null, so the window has to find out from the object in the user info
        // whether the request concerns it.
        NotificationCenter::defaultCenter().postNotification(
            MainWindow::ShowEditForObjectNotificationName, nullptr,
            {{MainWindow::ObjectKey, QVariant::fromValue(object)},
             {MainWindow::ContentControllerClassNameToMakeVisibleKey, QStringLiteral("EditPersonEventsController")}});
        // Deferred by a tenth of a second.
        QCOMPARE(w.path()->lastFunctionPaneDescription(), before);
        // Well beyond the delay of 100 ms, so the request has been carried out, or dropped, by the
        // time the path is read.
        QTest::qWait(250);
        if (paneName.isEmpty()) {
            QCOMPARE(w.path()->lastFunctionPaneDescription(), before);
            return;
        }
        QCOMPARE(w.lastPaneName(), paneName);
        // An edit pane that has shown its object has used the name up; other panes keep it.
        const QString expected =
            qobject_cast<BaseEditFunctionPaneController *>(w.window->visiblePane())
                ? QString()
                : QStringLiteral("EditPersonEventsController");
        QCOMPARE(w.path()->lastFunctionPaneDescription()->attribute("contentControllerClassNameToMakeVisible")
                     .toString(),
                 expected);
    }

    // Both windows hear the same notification centre. The person lives in the context of the
    // second window, so the first one has to leave its path alone.
    void editRequestForAnotherDocumentIsIgnored()
    {
        ShownWindow first;
        ShownWindow second;
        Person *person = second.context->createNewPerson();
        second.context->processPendingChanges();
        const auto firstBefore = first.path()->lastFunctionPaneDescription();
        NotificationCenter::defaultCenter().postNotification(MainWindow::ShowEditForObjectNotificationName, nullptr,
                                                             {{MainWindow::ObjectKey, QVariant::fromValue<BaseObject *>(person)}});
        QTest::qWait(250);
        QCOMPARE(first.path()->lastFunctionPaneDescription(), firstBefore);
        QCOMPARE(second.lastPaneName(), QStringLiteral("EditPersonPane"));
        // The request named no content controller, so the attribute must be missing altogether,
        // not present with an empty value.
        QVERIFY(!second.path()->lastFunctionPaneDescription()->attributes().contains(
            "contentControllerClassNameToMakeVisible"));
    }

    // Held by pointer so that the window can be destroyed in the middle of the test, while the
    // request is still waiting. The destructor of ShownWindow calls teardown once more, so
    // teardown has to bear being called twice.
    void editRequestPendingAtTeardownDoesNotFire()
    {
        auto w = std::make_unique<ShownWindow>();
        Person *person = w->context->createNewPerson();
        NotificationCenter::defaultCenter().postNotification(MainWindow::ShowEditForObjectNotificationName, nullptr,
                                                             {{MainWindow::ObjectKey, QVariant::fromValue<BaseObject *>(person)}});
        w->window->teardown();
        w.reset();
        // Twice the delay of the request. The test has no check of its own here; it passes if the
        // process lives through the wait.
        QTest::qWait(200); // nothing runs into the torn-down window
    }

    void windowPositionOnlyForDocumentsWithAFile()
    {
        ShownWindow w;
        QVERIFY(w.window->windowPositionDefaultsKey().isEmpty());
        w.window->close();
        // init emptied the defaults, so any key with this prefix must come from the window closed
        // just now.
        for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
            QVERIFY2(!key.startsWith("WindowPositionOfFile_"), qPrintable(key));
    }

    // The expected frames follow from two screens, 1920 by 1080 at the origin and 1280 by 1024
    // beginning at x 1920. A frame that lies within one of them stays as it is. Others are moved,
    // and shrunk only where they are larger than the screen.
    void frameConstrainedToScreens_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // The primary screen at the origin, a smaller one to its right.
        QTest::newRow("fits") << QRect(100, 80, 900, 700) << QRect(100, 80, 900, 700);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        // A frame that touches no screen is centred on the primary one: (1920 - 800) / 2 = 560 and
        // (1080 - 600) / 2 = 240.
        QTest::newRow("off every screen")
            << QRect(5000, 5000, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("where a screen was")
            << QRect(-2000, 100, 800, 600) << QRect(560, 240, 800, 600);
        // Cut down to 1920 by 1080 first, so centring leaves it at the origin.
        QTest::newRow("off and too large")
            << QRect(-4000, -3000, 3000, 2000) << QRect(0, 0, 1920, 1080);
        QTest::newRow("larger than its screen")
            << QRect(100, 100, 2500, 1400) << QRect(0, 0, 1920, 1080);
        // Shrunk to 1280 by 1024 and then moved left from 2000 to 1920, where it fits exactly. It
        // stays on the second screen.
        QTest::newRow("larger than the second")
            << QRect(2000, 0, 1600, 1200) << QRect(1920, 0, 1280, 1024);
        // The frame reaches 380 pixels into the second screen but has 420 on the first, and it is
        // kept on the first: 1920 - 800 = 1120 and 1080 - 600 = 480.
        QTest::newRow("sticking out at the bottom right")
            << QRect(1500, 800, 800, 600) << QRect(1120, 480, 800, 600);
        // Only the direction that sticks out is corrected, so x stays 300.
        QTest::newRow("above the top") << QRect(300, -200, 800, 600) << QRect(300, 0, 800, 600);
    }
    void frameConstrainedToScreens()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(MainWindow::frameConstrainedToScreens(frame, screens), expected);
        // With no screens known there is nothing to fit the frame into, and it comes back
        // unchanged.
        QCOMPARE(MainWindow::frameConstrainedToScreens(frame, {}), frame);
    }

    // A window moves by 24 pixels right and down for as long as another one has its origin there:
    // 100, then 124, then 148. Windows at other places do not matter. The frame of the last row
    // ends exactly at the right and bottom edges (1400 + 520 = 1920, 700 + 380 = 1080), so any
    // step would leave the screen.
    void newWindowsCascade_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QPoint>>("occupied");
        QTest::addColumn<QPoint>("origin");
        const QRect frame(100, 100, 800, 600);
        QTest::newRow("alone") << frame << QList<QPoint>{} << QPoint(100, 100);
        QTest::newRow("elsewhere only") << frame << QList<QPoint>{{300, 50}} << QPoint(100, 100);
        QTest::newRow("on top of one") << frame << QList<QPoint>{{100, 100}} << QPoint(124, 124);
        QTest::newRow("on top of two")
            << frame << QList<QPoint>{{100, 100}, {124, 124}} << QPoint(148, 148);
        // Past the screen's edge the next window starts again at its top left.
        QTest::newRow("at the edge")
            << QRect(1400, 700, 520, 380) << QList<QPoint>{{1400, 700}} << QPoint(0, 0);
    }
    void newWindowsCascade()
    {
        QFETCH(QRect, frame);
        QFETCH(QList<QPoint>, occupied);
        QFETCH(QPoint, origin);
        const QRect placed =
            DocumentWindowFrame::cascadedFrame(frame, occupied, QRect(0, 0, 1920, 1080));
        QCOMPARE(placed.topLeft(), origin);
        // Moving aside, or starting again at the top left, must not change the size as long as the
        // window has room.
        QCOMPARE(placed.size(), frame.size());
    }
    // Starting again at the top left is no help here, since that place is the occupied one. The
    // window gives up the 24 pixels of the step instead: 1920 - 24 = 1896 and 1080 - 24 = 1056.
    void aScreenFillingWindowShrinksToStepAside()
    {
        const QRect screen(0, 0, 1920, 1080);
        const QRect placed = DocumentWindowFrame::cascadedFrame(screen, {{0, 0}}, screen);
        QCOMPARE(placed, QRect(24, 24, 1896, 1056));
    }
    void secondWindowIsSetDownFromTheFirst()
    {
        // Half the screen leaves room for the step, so the second window is neither shrunk nor
        // sent back to the top left.
        const QSize size = QGuiApplication::primaryScreen()->availableGeometry().size() / 2;
        ShownWindow first(true, size);
        // The empty path stands for a document without a file, for which no frame can have been
        // saved.
        DocumentWindowFrame::placeWindowForFile(first.window.get(), QString());
        ShownWindow::settle();
        auto second = std::make_unique<QWidget>();
        // The size is made equal, so the two windows differ in nothing but their place.
        second->resize(first.window->size());
        DocumentWindowFrame::placeWindowForFile(second.get(), QString());
        QCOMPARE(second->geometry().topLeft(),
                 first.window->geometry().topLeft()
                     + QPoint(DocumentWindowFrame::CascadeOffset, DocumentWindowFrame::CascadeOffset));
    }

    void overviewOpensInAWindowOfItsOwnAndClosesWithCtrlW()
    {
        ShownWindow w;
        const auto description = w.path()->lastFunctionPaneDescription();
        QCOMPARE(description->functionPaneName(), QStringLiteral("EditPlaceholderPane"));
        PathPaneDeferedWindowController *deferred =
            w.window->document()->newPathPaneDeferedWindowForFunctionPaneDescription(description,
                                                                                    QColor());
        QVERIFY(deferred);
        // A guarded pointer, because closing may delete the window. The last check accepts both a
        // deleted and a hidden one.
        QPointer<PathPaneContainerWindow> window = deferred->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ShownWindow::settle(100);
        // The pane is there with its buttons, not only the navigation bar.
        auto *content = window->findChild<PlaceholderPaneContentView *>();
        QVERIFY(content);
        QVERIFY(content->isVisible());
        QVERIFY(content->functionViews().size() > 5);
        TestSupport::grabToPng(window, QStringLiteral("mainwindow_deferred_overview"));
        // The key press below is meant for a shortcut, and shortcuts need their window to be the
        // active one.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!window || !window->isVisible());
    }

    // Qt replaces the marker [*] in a title by the sign for unsaved changes, or by nothing when
    // there are none. windowTitle gives the text back with the marker still in it.
    void titleShowsTheEditedMark()
    {
        ShownWindow w;
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Sample Tree[*]"));
        QVERIFY(!w.window->isWindowModified());
        w.window->setWindowModified(true);
        QVERIFY(w.window->isWindowModified());
        // A name with the marker's own characters is shown as it is.
        w.window->setDocumentTitle(QStringLiteral("Tree [*] 2"));
        // Qt shows a doubled marker as a plain [*]. The one in the name is therefore doubled, and
        // the single one at the end remains the real marker.
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Tree [*][*] 2[*]"));
    }

    // The overview and the sidebar work without a mouse.
    void overviewButtonsAreReachedWithTabAndOpenWithReturn()
    {
        ShownWindow w;
        QCOMPARE(w.lastPaneName(), QStringLiteral("EditPlaceholderPane"));
        EffectButton *persons = w.window->findChild<EffectButton *>("overviewButton_EditPerson");
        QVERIFY(persons);
        QVERIFY(persons->focusPolicy() & Qt::TabFocus);
        // Tab moves through the window until it reaches the button.
        w.window->setFocus();
        // Each Tab goes to the widget that has the focus at that moment, as it would from the
        // keyboard. The limit of 60 ends the loop if the button is never reached, and the check
        // after it then fails.
        for (int i = 0; i < 60 && !persons->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.window.get(),
                            Qt::Key_Tab);
        QVERIFY(persons->hasFocus());
        // The focus ring: the highlight colour drawn at the edge of the button's plate.
        const QImage unfocused = [&] {
            persons->clearFocus();
            return persons->grab().toImage();
        }();
        persons->setFocus(Qt::TabFocusReason);
        const QImage focused = persons->grab().toImage();
        QVERIFY(focused != unfocused);
        QTest::keyClick(persons, Qt::Key_Return);
        ShownWindow::settle();
        QCOMPARE(w.lastPaneName(), QStringLiteral("EditPersonPane"));
    }

    void arrowKeysMoveThroughTheSidebar()
    {
        // A height of 420 is low enough that the list does not fit, which the End key below
        // depends on.
        ShownWindow w(true, QSize(900, 420));
        auto *list = w.sidebar()->functionsContainerView()->currentCategoryView();
        QVERIFY(list);
        QVERIFY(list->focusPolicy() & Qt::TabFocus);
        list->setFocus();
        const QString first = w.sidebar()->selectedPaneCategoryFunction()->functionIdentifier();
        QTest::keyClick(list, Qt::Key_Down);
        ShownWindow::settle();
        const QString second = w.sidebar()->selectedPaneCategoryFunction()->functionIdentifier();
        // Only the change and the way back are checked, not which function comes next, so the
        // order in the sidebar may change.
        QVERIFY(second != first);
        QTest::keyClick(list, Qt::Key_Up);
        ShownWindow::settle();
        QCOMPARE(w.sidebar()->selectedPaneCategoryFunction()->functionIdentifier(), first);
        // The last function, below the visible part of a low window, is scrolled into view.
        QTest::keyClick(list, Qt::Key_End);
        // A longer wait than elsewhere, so that the scrolling has come to rest before its position
        // is read.
        ShownWindow::settle(700);
        const auto rows = list->functionViews();
        auto *selected = *std::find_if(rows.begin(), rows.end(), [](auto *r) { return r->isSelected(); });
        const QRect shown = list->scrollView()->viewport()->rect();
        // The geometry is given within the scrolled content. Taking off the scroll value turns it
        // into viewport coordinates: a row at 500 in a list scrolled by 300 is shown at 200.
        const QRect target = list->targetGeometryOfFunctionView(selected).translated(
            0, -list->scrollView()->verticalScrollBar()->value());
        QVERIFY2(target.top() >= shown.top() && target.bottom() <= shown.bottom(), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5 high")
                                                        .arg(target.x()).arg(target.y())
                                                        .arg(target.width()).arg(target.height())
                                                        .arg(shown.height())));
        // Moving the selection by key also opens the pane of the selected function.
        QCOMPARE(w.lastPaneName(), w.sidebar()->selectedPaneCategoryFunction()->functionPaneDescription()->functionPaneName());
    }

    void frameText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("frame"); // empty: not a frame
        QTest::newRow("written here") << "{{10, 20}, {800, 600}}" << QRect(10, 20, 800, 600);
        QTest::newRow("negative origin")
            << "{{-1200, -5}, {640, 480}}" << QRect(-1200, -5, 640, 480);
        // Spaces are allowed anywhere between the parts, and fractions are rounded to the nearest
        // whole number: 10.4 gives 10, 20.6 gives 21 and 800.5 gives 801.
        QTest::newRow("fractions and spacing") << " { {10.4,20.6} , {800.5, 600} } "
                                               << QRect(10, 21, 801, 600);
        QTest::newRow("no size") << "{{10, 20}, {0, 600}}" << QRect();
        QTest::newRow("negative size") << "{{10, 20}, {-800, 600}}" << QRect();
        // Too large for an int. Such a number has to be refused, not cut down to some other width.
        QTest::newRow("huge") << "{{10, 20}, {80000000000, 600}}" << QRect();
        QTest::newRow("three numbers") << "{{10, 20}, {800}}" << QRect();
        QTest::newRow("trailing text") << "{{10, 20}, {800, 600}} x" << QRect();
        QTest::newRow("empty") << "" << QRect();
    }
    void frameText()
    {
        QFETCH(QString, text);
        QFETCH(QRect, frame);
        const std::optional<QRect> parsed = MainWindow::frameFromString(text);
        // A null rectangle in the table stands for a text that must be refused.
        QCOMPARE(parsed.has_value(), !frame.isNull());
        if (parsed) {
            QCOMPARE(*parsed, frame);
            // What is written must read back as the same frame, also for a text that was rounded
            // or spaced differently.
            QCOMPARE(MainWindow::frameFromString(MainWindow::stringFromFrame(*parsed)), parsed);
        }
    }

    void savedFramePerFile()
    {
        const QString path = QStringLiteral("/home/ada/Tree.alrpkg");
        QVERIFY(!MainWindow::savedFrameForFile(path));
        MainWindow::saveFrame(path, QRect(10, 20, 300, 200));
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("WindowPositionOfFile_" + path),
                 QStringLiteral("{{10, 20}, {300, 200}}"));
        QVERIFY(!MainWindow::savedFrameForFile(QStringLiteral("/home/ada/Other.alrpkg")));
        // Every screen present counts; a frame away from them all comes onto the primary one.
        const QRect primary = QGuiApplication::primaryScreen()->availableGeometry();
        // Placed relative to the primary screen, so the frame is inside it whatever its origin and
        // size are on the machine running the test.
        const QRect inside(primary.topLeft() + QPoint(10, 20), QSize(300, 200));
        MainWindow::saveFrame(path, inside);
        QCOMPARE(MainWindow::savedFrameForFile(path), std::optional<QRect>(inside));
        // The frame is corrected when it is read, not when it is saved: 300 by 200 fits the
        // screen, so it keeps its size and only moves.
        MainWindow::saveFrame(path, QRect(-50000, -50000, 300, 200));
        const std::optional<QRect> moved = MainWindow::savedFrameForFile(path);
        QVERIFY(moved);
        QVERIFY(primary.contains(*moved));
        QCOMPARE(moved->size(), QSize(300, 200));
        // Nothing is stored without a path or a frame; a damaged text gives nothing back.
        MainWindow::saveFrame(QString(), QRect(0, 0, 10, 10));
        MainWindow::saveFrame(path + "2", QRect());
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // With an empty path the key would be the bare prefix, one entry shared by all documents
        // without a file.
        QVERIFY(defaults.objectIsMissing("WindowPositionOfFile_"));
        QVERIFY(defaults.objectIsMissing("WindowPositionOfFile_" + path + "2"));
        // Written straight into the defaults, because saveFrame only writes well-formed text.
        defaults.setString("WindowPositionOfFile_" + path, "{{a, b}, {c, d}}");
        QVERIFY(!MainWindow::savedFrameForFile(path));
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
        // init has just set the light appearance, so the row's own has to be set after it and
        // before the window is built.
        setDarkAppearance(dark);
        ShownWindow w;
        const auto categories = w.window->allAvailablePaneCategories()->categories();
        for (const PaneCategoryPtr &category : categories) {
            w.sidebar()->setSelectedPaneCategory(category);
            ShownWindow::settle(400);
            // This is what the test judges. The pictures are written for looking at and are
            // compared with nothing.
            QCOMPARE(w.window->lastKnownCurrentPaneCategory(), category);
            TestSupport::grabToPng(w.window.get(), QStringLiteral("mainwindow_%1_%2")
                                                       .arg(dark ? "dark" : "light", category->identifier()));
        }
    }
};

ALR_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
