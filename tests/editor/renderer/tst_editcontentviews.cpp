/*
 * Checks the editor's view classes against controllers whose content the tests set themselves. A
 * Fixture holds a small tree, a controller, a window and the view. A test registers cards, calls
 * show(), changes a controller and then has the views update and lay out, mostly through
 * relayout(). The checks compare geometry, widget identity, the update and layout counters, focus
 * and animation state. The user defaults are shared by the whole process, so init() sets those the
 * tests depend on before every run.
 */
#include "EditorRendererTestSupport.h"

#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/edit/EditObjectsListContentController.h"
#include "corewidgets/RoundImageView.h"
#include "corewidgets/ShadowView.h"
#include "editor/renderer/BaseDecoratedEditContentControllerView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "editor/renderer/EditHeaderContentControllerView.h"
#include "editor/renderer/EditListContentControllerView.h"
#include "freeform/EditFreeformControlsViewContentControllerView.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/ViewAnimator.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

using namespace EditorRendererTestSupport;

namespace {

UserDefaults &defaults()
{
    return UserDefaults::standardUserDefaults();
}

// Has the signature of TestCardController::build, so it can be used there directly as well as by
// oneFieldForm.
void addOneField(FreeformControlsDescription *d)
{
    auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("S"));
    section->addControlDescription(
        std::make_shared<FreeformControlsTextFieldControlDescription>(QStringLiteral("field")));
    d->addSection(section);
}

FreeformControlsDescriptionPtr oneFieldForm()
{
    auto d = std::make_shared<FreeformControlsDescription>();
    addOneField(d.get());
    // The section exists because addOneField has just added it. Its controls are laid out in rows;
    // this form serves as the bar controls of a card.
    d->sections().front()->setControlsLayoutStrategies({UserInterfaceLayoutStrategy::rows()});
    return d;
}

// A small tree and an editor over it whose cards each test lists.
struct Fixture
{
    // The order of the members matters: the controller is given the context's address. Destruction
    // runs backwards, so the window goes first, then the controller, and the context with the
    // persons last.
    ManagedObjectContext context;
    std::vector<Person *> persons;
    TestEditController controller{&context};
    TintedWindow window;
    EditControllerView *view = nullptr;

    // At least one person is needed, since show() uses the first one as the root object.
    explicit Fixture(int personCount = 3)
    {
        context.addStandardObjectsIfMissing();
        for (int i = 0; i < personCount; ++i) {
            Person *p = context.createNewPerson();
            p->setFirstName(QStringLiteral("Person %1").arg(i));
            persons.push_back(p);
        }
        context.processPendingChanges();
    }
    ~Fixture()
    {
        // The view is torn down while the controller and the context still exist. It is null in a
        // test that has not created one.
        if (view)
            view->teardown();
    }
    void addCard(const QString &name, bool withField = true)
    {
        // The factory runs later, when the content provider is made, so it holds copies of the
        // name and the flag and no references to the arguments.
        controller.add(name, [name, withField](BaseEditController *c) {
            auto card = std::make_shared<TestCardController>(c, name);
            if (withField)
                card->build = addOneField;
            card->setTitle(name);
            return card;
        });
    }
    void addList(const QString &name, int rows)
    {
        controller.add(name, [this, name, rows](BaseEditController *c) {
            auto list = std::make_shared<TestListController>(c, name);
            // The number of rows is capped by the number of persons: 12 rows asked of a fixture
            // with 3 persons give 3.
            for (int i = 0; i < rows && i < int(persons.size()); ++i)
                list->objects.push_back(persons[size_t(i)]);
            return list;
        });
    }
    void show(int style = 0, QSize size = QSize(500, 700))
    {
        window.resize(size);
        // The view is created before the content provider is set, so it is there when the provider
        // arrives. Cards have to be added before this call.
        view = new EditControllerView(QRect(QPoint(), size), &controller, style, &window);
        controller.setNewContentProviderWithRootObject(persons.front());
        window.show();
        QCoreApplication::processEvents();
    }
    // Needs a view, so it can be called after show() and not before.
    EditControllerViewContentProviderView *provider() const
    {
        return view->currentContentProviderView();
    }
    // Goes from the name to the controller and from there to its view. The result is null when the
    // view is not of type T.
    template <typename T = BaseEditContentControllerView> T *viewOf(const QString &name) const
    {
        return qobject_cast<T *>(provider()->findEditContentControllerViewForEditContentController(
            controller.currentContentProvider()->contentControllerForClassName(name)));
    }
    void relayout()
    {
        // The views first learn of the change and are then laid out without animation, so the
        // geometry can be read as soon as this returns.
        controller.notifyUpdate();
        provider()->layoutContentAnimated(false);
    }
};

} // namespace

class TestEditContentViews : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows, which undoes what an
    // earlier row changed in these defaults.
    void init()
    {
        defaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        defaults().setBool(QStringLiteral("hideBarButtonsInEditControllers"), false);
        defaults().setBool(QStringLiteral("ShowCountsInEditMode"), true);
    }

    // ---- Content provider view ----

    void unknownKindIsSkippedAndOthersKeepTheirOrder()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        // The unknown controller sits between the two others, so the test also shows that a gap
        // does not stop or reorder what follows.
        f.controller.add(QStringLiteral("TestUnknown"), [](BaseEditController *c) {
            return std::make_shared<TestUnknownController>(c);
        });
        f.addList(QStringLiteral("B"), 1);
        f.show();
        const auto &views = f.provider()->contentControllerViews();
        QCOMPARE(views.size(), size_t(2));
        QCOMPARE(views[0]->editContentController()->className(), QStringLiteral("A"));
        QCOMPARE(views[1]->editContentController()->className(), QStringLiteral("B"));
    }

    void aControllerMovingToAnotherSectionKeepsItsView()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.addCard(QStringLiteral("B"));
        f.show();
        // Kept to compare identity: the move must reuse this very widget instead of building a
        // second one.
        BaseEditContentControllerView *b = f.viewOf(QStringLiteral("B"));
        f.controller.card<TestCardController>(QStringLiteral("B"))
            ->setSectionIdentifier(QStringLiteral("Other"));
        f.relayout();
        QCOMPARE(f.viewOf(QStringLiteral("B")), b);
        QCOMPARE(b->sectionIdentifier(), QStringLiteral("Other"));
        QCOMPARE(f.provider()->viewsOfSection(QStringLiteral("Other")).size(), size_t(1));
        QVERIFY(f.provider()->hasLayouterForSection(QStringLiteral("Other")));
        // The new section is placed below the one that holds A.
        QVERIFY(b->geometry().top() > f.viewOf(QStringLiteral("A"))->geometry().bottom());
    }

    void aHiddenViewHidesAtOnceAndReappearsInPlace()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.addCard(QStringLiteral("B"));
        f.show();
        BaseEditContentControllerView *b = f.viewOf(QStringLiteral("B"));
        const QRect before = b->geometry();
        // Animations are on from here, so that an animated hide or return would be noticed by the
        // checks.
        defaults().setBool(QStringLiteral("AnimateGUIElements"), true);
        f.controller.card<TestCardController>(QStringLiteral("B"))->setHidden(true);
        // Just the notification is sent, with no explicit layout; hiding and showing have to work
        // from that alone.
        f.controller.notifyUpdate();
        QVERIFY(b->isHidden());
        // A hidden view counts as not laid out yet. When it returns it takes its place directly,
        // as the last check of this test confirms.
        QVERIFY(!b->hasBeenLayoutedBefore());
        f.controller.card<TestCardController>(QStringLiteral("B"))->setHidden(false);
        f.controller.notifyUpdate();
        QVERIFY(!b->isHidden());
        QCOMPARE(b->geometry(), before);
        QVERIFY(!ViewAnimator::isAnimating(b));
    }

    void scrollPositions()
    {
        Fixture f(12);
        f.addList(QStringLiteral("L"), 12);
        f.window.resize(400, 200);
        // The view is built by hand and not through show(), because the initial scroll position
        // must be set between creating the view and setting the content provider.
        f.view = new EditControllerView(QRect(0, 0, 400, 200), &f.controller, 0, &f.window);
        f.view->setInitialYScrollPositionForNextContentProviderView(120);
        f.controller.setNewContentProviderWithRootObject(f.persons.front());
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Twelve rows in a window 200 points high leave enough to scroll, so 120 is reached
        // without being cut off.
        QCOMPARE(f.provider()->currentYScrollPosition(), 120);
        // A negative position is ignored and not clamped to 0, so the view stays at 120.
        f.provider()->setCurrentYScrollPosition(-5);
        QCOMPARE(f.provider()->currentYScrollPosition(), 120);
        // The initial position serves for one content provider view and is then back at -1, which
        // stands for none.
        QCOMPARE(f.view->initialYScrollPositionForNextContentProviderView(), -1);
    }

    void shortContentFillsTheVisibleHeightAndDoesNotScroll_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("pane") << 0;
        QTest::newRow("popover") << 1;
        QTest::newRow("map") << 2;
    }
    void shortContentFillsTheVisibleHeightAndDoesNotScroll()
    {
        QFETCH(int, style);
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.show(style, QSize(400, 600));
        // The document is stretched to at least the visible height, here 600, yet not so far that
        // the scroll bar gets a range.
        QVERIFY(f.provider()->scrollViewDocumentView()->height() >= 600);
        QCOMPARE(f.provider()->scrollView()->verticalScrollBar()->maximum(), 0);
    }

    void heightWithoutSectionsIsTheMargins()
    {
        Fixture f;
        f.show();
        // With no card added, the top and bottom margins are all that is left of the height.
        const QMargins m = f.controller.pageBackgroundMarginsForWidth(400);
        QCOMPARE(f.provider()->requiredHeightForAllContentForWidth(400), m.top() + m.bottom());
    }

    void dragsGoToTheCardsThatTakeThem()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.addCard(QStringLiteral("B"));
        f.addCard(QStringLiteral("C"));
        f.show();
        QStringList log;
        auto *a = f.controller.card<TestCardController>(QStringLiteral("A"));
        auto *b = f.controller.card<TestCardController>(QStringLiteral("B"));
        auto *c = f.controller.card<TestCardController>(QStringLiteral("C"));
        // One shared log for the three cards, so that the order of calls between them can be
        // checked.
        for (TestCardController *card : {a, b, c})
            card->log = &log;
        // A takes the type but keeps its refusing answers, B takes nothing, and C takes both types
        // and accepts.
        a->dragTypes = {QStringLiteral("x/one")};
        c->dragTypes = {QStringLiteral("x/one"), QStringLiteral("x/two")};
        c->enterAnswer = Qt::CopyAction;
        c->prepareAnswer = true;
        c->performAnswer = true;
        f.relayout();
        // The drag types were changed after the views were made, so the views are rebuilt for the
        // provider to register them.
        f.provider()->rebuildContentControllerViews();
        // The registered types are the union over the cards: x/one is wanted by A and by C but
        // appears once.
        QCOMPARE(f.provider()->registeredDragTypes(),
                 (QStringList{QStringLiteral("x/one"), QStringLiteral("x/two")}));
        // A type that no card takes is refused without asking a card, so the log stays empty.
        QMimeData other;
        other.setData(QStringLiteral("x/none"), "1");
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton,
                                Qt::NoModifier);
        QApplication::sendEvent(f.provider(), &refused);
        QVERIFY(!refused.isAccepted());
        QVERIFY(log.isEmpty());
        QMimeData one;
        one.setData(QStringLiteral("x/one"), "1");
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &one, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(f.provider(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &one, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.provider(), &drop);
        // A is called in each phase although it refused on entering, so forwarding follows the
        // types and not the answers. A phase runs through all interested cards before the next
        // begins. B is missing because it takes no types.
        QCOMPARE(log, (QStringList{"A:enter", "C:enter", "A:prepare", "C:prepare", "A:perform",
                                   "C:perform"}));
    }

    void aClickIntoEmptySpaceFirstEndsEditing()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.show();
        // Keyboard focus is known to the application just for an active window, so the test waits
        // for activation before it sets and checks the focus.
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QVERIFY(f.provider()->makeFirstKeyViewInFirstControllerKey());
        QVERIFY(QApplication::focusWidget());
        // In the middle and 20 points above the bottom edge. The one short card ends far above
        // that, so the click hits empty space.
        const QPoint empty(f.provider()->width() / 2, f.provider()->height() - 20);
        // The first click takes the focus out of the form and is not reported to the controller.
        // With no field in focus the second click is reported, so the count goes from 0 to 1.
        QTest::mouseClick(f.provider()->scrollView()->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(f.controller.emptySpaceClicks, 0);
        QVERIFY(!QApplication::focusWidget() ||
                !f.provider()->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(f.provider()->scrollView()->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(f.controller.emptySpaceClicks, 1);
    }

    // ---- Base content-controller view ----

    void updateAndLayoutCounters()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.show();
        auto *view = f.viewOf(QStringLiteral("A"));
        auto *card = f.controller.card<TestCardController>(QStringLiteral("A"));
        // A new view updates whatever the number.
        auto fresh = std::make_unique<EditFreeformControlsViewContentControllerView>();
        // A second view on the same controller, outside the provider's own list. It is made by
        // hand so that its state before the first update can be seen.
        fresh->initWithEditContentController(f.controller.currentContentProvider()
                                                 ->contentControllers()
                                                 .front(),
                                             f.provider());
        // The largest number stands for "not updated yet". A counter that starts low does not
        // equal it, so the first updateIfNecessary takes effect.
        QCOMPARE(fresh->lastUpdateMagicNumber(), std::numeric_limits<quint64>::max());
        fresh->updateIfNecessary();
        QCOMPARE(fresh->lastUpdateMagicNumber(), card->updateMagicNumber());
        // The view is not in the provider's list, so the test has to tear it down itself.
        fresh->teardown();

        // Layout waits for the update it belongs to.
        card->noteLayoutChanged();
        // The controller's layout number has moved on, but the view has not been updated for it.
        // The layout call must therefore leave the view's number alone until updateIfNecessary has
        // run.
        const quint64 laidOut = view->lastLayoutMagicNumber();
        view->layoutIfNecessaryAnimated(false);
        QCOMPARE(view->lastLayoutMagicNumber(), laidOut);
        view->updateIfNecessary();
        view->layoutIfNecessaryAnimated(false);
        QCOMPARE(view->lastLayoutMagicNumber(), card->layoutMagicNumber());

        // A frame change lays out again; zero width never does.
        view->setNewFrame(view->geometry().adjusted(0, 0, -10, 0), false);
        // A changed frame sets the number to 0, which makes the next layout call run although the
        // controller reports no change.
        QCOMPARE(view->lastLayoutMagicNumber(), quint64(0));
        view->layoutIfNecessaryAnimated(false);
        QCOMPARE(view->lastLayoutMagicNumber(), card->layoutMagicNumber());
        QVERIFY(card->hasBeenLayouted());
        // The flag is cleared first, so that a layout at zero width would show by setting it
        // again.
        card->setHasBeenLayouted(false);
        view->setNewFrame(QRect(0, 0, 0, 40), false);
        view->layoutIfNecessaryAnimated(false);
        QVERIFY(!card->hasBeenLayouted());
    }

    void placeholderHeights_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("extra");
        QTest::newRow("pane") << 0 << 8;
        // In the pane 8 points are added to the height of the text, in the popover 20 + 12 = 32.
        QTest::newRow("popover") << 1 << 20 + 12;
    }
    void placeholderHeights()
    {
        QFETCH(int, style);
        QFETCH(int, extra);
        Fixture f;
        f.addCard(QStringLiteral("A"), false);
        f.show(style);
        auto *card = f.controller.card<TestCardController>(QStringLiteral("A"));
        auto *view = f.viewOf(QStringLiteral("A"));
        // Without a placeholder text no height is asked for, not even the extra space.
        QCOMPARE(view->requiredHeightForWidthForPlaceholders(300), 0);
        card->setSmallPlaceholder(QStringLiteral("Nothing here yet"));
        view->updateIfNecessary();
        QVERIFY(view->smallPlaceholderLabel());
        // The label gets the width less 24 points: of 300 points, 276 remain for the text, and its
        // wrapped height depends on that.
        const int fitting = view->smallPlaceholderLabel()->heightForWidth(300 - 24);
        QCOMPARE(view->requiredHeightForWidthForPlaceholders(300), fitting + extra);
        // A card without content: the title, the bottom space and the placeholder.
        auto *decorated = qobject_cast<BaseDecoratedEditContentControllerView *>(view);
        // The placeholder is measured at the width of the content area inside the card, which is
        // not the card's full 320. The height of 500 is just a filler, as the width alone is read
        // from the rectangle.
        QCOMPARE(view->requiredHeightForWidth(320),
                 decorated->heightForTitleOrNullIfNoTitle() +
                     decorated->bottomPaddingOrNullIfNone() +
                     view->requiredHeightForWidthForPlaceholders(
                         decorated->contentRectForBounds(QRect(0, 0, 320, 500)).width()));
    }

    // ---- Form card ----

    void formCardHeightAndFocus()
    {
        Fixture f;
        f.addCard(QStringLiteral("Empty"), false);
        f.addCard(QStringLiteral("Form"));
        f.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *empty =
            f.viewOf<EditFreeformControlsViewContentControllerView>(QStringLiteral("Empty"));
        // A form without fields adds nothing of its own: the title and the bottom space make up
        // the whole height.
        QCOMPARE(empty->requiredHeightForWidth(300),
                 empty->heightForTitleOrNullIfNoTitle() + empty->bottomPaddingOrNullIfNone());
        // A form without key views leaves the focus where it is.
        QWidget *before = QApplication::focusWidget();
        // The identifier is unknown and the form has no field to fall back on, so the focus must
        // stay as it was.
        empty->makeKeyViewWithUserInfo({{QStringLiteral("controlIdentifier"), QStringLiteral("x")}});
        QCOMPARE(QApplication::focusWidget(), before);
        QVERIFY(!empty->makeFirstControlKeyView());
        // An unknown identifier falls back to the first key view.
        auto *form = f.viewOf<EditFreeformControlsViewContentControllerView>(QStringLiteral("Form"));
        form->makeKeyViewWithUserInfo({{QStringLiteral("controlIdentifier"), QStringLiteral("x")}});
        QVERIFY(QApplication::focusWidget() &&
                form->freeformControlsView()->isAncestorOf(QApplication::focusWidget()));
        // The card rebuilds its form only for a new update number.
        const quint64 shown = form->lastUpdateMagicNumber();
        form->updateIfNecessary();
        QCOMPARE(form->lastUpdateMagicNumber(), shown);
    }

    // ---- Decorated card ----

    void titleKeepsFortyPointsWhenTheBarShrinks()
    {
        Fixture f;
        f.controller.add(QStringLiteral("A"), [](BaseEditController *c) {
            auto card = std::make_shared<TestCardController>(c, QStringLiteral("A"));
            card->setTitle(QStringLiteral("A title that is far too long for this narrow card"));
            // The count is there to be given up: in the narrow card it has to disappear in favour
            // of the title.
            card->setCountToDisplayAfterTitle(7);
            card->setBarControlsDescription(oneFieldForm());
            return card;
        });
        f.show(0, QSize(200, 400));
        auto *card = f.viewOf<BaseDecoratedEditContentControllerView>(QStringLiteral("A"));
        // The card is made narrower than the window, 150 points, and just its title bar is laid
        // out again.
        card->setNewFrame(QRect(card->x(), card->y(), 150, card->height()), false);
        card->layoutTitleBarAnimated(false);
        // The title may fall below 40 points just when the bar controls have already given up all
        // their width.
        QVERIFY(card->titleLabel()->width() >= 40 || card->barControlsView()->width() <= 0);
        // U+2026 is the ellipsis, so the title was cut and not clipped at the edge.
        QVERIFY(card->titleLabel()->text().endsWith(QChar(0x2026)));
        QVERIFY(card->titleCountLabel()->isHidden());
    }

    void noTitleAndNoBarPutsTheContentAtTheTop()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.show();
        auto *card = f.viewOf<BaseDecoratedEditContentControllerView>(QStringLiteral("A"));
        QVERIFY(card->heightForTitleOrNullIfNoTitle() > 0);
        // A null title removes the label altogether instead of leaving an empty one; the height of
        // the title then drops to 0 and the content moves up to y 0.
        f.controller.card<TestCardController>(QStringLiteral("A"))->setTitle(QString());
        f.relayout();
        QVERIFY(!card->titleLabel());
        QCOMPARE(card->heightForTitleOrNullIfNoTitle(), 0);
        QCOMPARE(card->contentClipView()->y(), 0);
        // An empty rectangle stays empty: the paddings must not turn it into one with a negative
        // size.
        QCOMPARE(card->contentRectForBounds(QRect()), QRect());
    }

    void countAfterTheTitle_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("showCounts");
        QTest::addColumn<bool>("shown");
        QTest::newRow("count") << 3 << true << true;
        // A count of -1 stands for no count, so no label is made even with counts switched on.
        QTest::newRow("none") << -1 << true << false;
        QTest::newRow("switched off") << 3 << false << false;
    }
    void countAfterTheTitle()
    {
        QFETCH(int, count);
        QFETCH(bool, showCounts);
        QFETCH(bool, shown);
        // Set before the card is built, because the test expects the label to be absent and not
        // merely hidden.
        defaults().setBool(QStringLiteral("ShowCountsInEditMode"), showCounts);
        Fixture f;
        f.controller.add(QStringLiteral("A"), [count](BaseEditController *c) {
            auto card = std::make_shared<TestCardController>(c, QStringLiteral("A"));
            card->setTitle(QStringLiteral("A"));
            card->setCountToDisplayAfterTitle(count);
            return card;
        });
        f.show();
        auto *card = f.viewOf<BaseDecoratedEditContentControllerView>(QStringLiteral("A"));
        QCOMPARE(card->titleCountLabel() != nullptr, shown);
        if (shown) {
            QCOMPARE(card->titleCountLabel()->text(), QStringLiteral("(3)"));
            QVERIFY(card->titleCountLabel()->x() >= card->titleLabel()->geometry().right());
        }
    }

    void barButtonsUnderTheMouse_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("hideDefault");
        QTest::addColumn<bool>("visibleOutside");
        // Hiding applies to the pane style alone. The popover and the map keep their bar controls
        // visible with the same default switched on.
        QTest::newRow("pane, hidden") << 0 << true << false;
        QTest::newRow("pane, default off") << 0 << false << true;
        QTest::newRow("popover") << 1 << true << true;
        QTest::newRow("map") << 2 << true << true;
    }
    void barButtonsUnderTheMouse()
    {
        QFETCH(int, style);
        QFETCH(bool, hideDefault);
        QFETCH(bool, visibleOutside);
        defaults().setBool(QStringLiteral("hideBarButtonsInEditControllers"), hideDefault);
        Fixture f;
        f.controller.add(QStringLiteral("A"), [](BaseEditController *c) {
            auto card = std::make_shared<TestCardController>(c, QStringLiteral("A"));
            card->setTitle(QStringLiteral("A"));
            card->setBarControlsDescription(oneFieldForm());
            return card;
        });
        f.show(style);
        auto *card = f.viewOf<BaseDecoratedEditContentControllerView>(QStringLiteral("A"));
        QVERIFY(card->barControlsView());
        QCOMPARE(card->barControlsAreShown(), visibleOutside);
        // The flag and the actual opacity are compared separately, so a flag that changes without
        // the widget following is noticed.
        QCOMPARE(ViewAnimator::alpha(card->barControlsView()) > 0.5, visibleOutside);
        // The handlers are called directly, so the test does not depend on where the real mouse
        // pointer is.
        card->mouseEnteredView();
        QVERIFY(card->barControlsAreShown());
        card->mouseExitedView();
        QCOMPARE(card->barControlsAreShown(), visibleOutside);
        // Switching the default restyles the cards at once.
        defaults().setBool(QStringLiteral("hideBarButtonsInEditControllers"), false);
        QCOMPARE(ViewAnimator::alpha(card->barControlsView()), 1.0);
    }

    void inactiveWindowUsesTheLighterLook()
    {
        Fixture f;
        f.addCard(QStringLiteral("A"));
        f.show();
        QWidget other;
        other.resize(20, 20);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *card = f.viewOf<BaseDecoratedEditContentControllerView>(QStringLiteral("A"));
        // Held as a copy, so it keeps the active values while the card changes its look.
        const auto active = card->backgroundView()->look();
        // A second window takes the activation away. The inactive look must have a weaker and
        // smaller shadow, and returning to the first window must bring back the old opacity.
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        const auto inactive = card->backgroundView()->look();
        QVERIFY(inactive.shadowOpacity < active.shadowOpacity);
        QVERIFY(inactive.shadowRadius < active.shadowRadius);
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QCOMPARE(card->backgroundView()->look().shadowOpacity, active.shadowOpacity);
    }

    // ---- Header ----

    void headerTexts()
    {
        Fixture f;
        f.controller.add(QStringLiteral("TestHeader"), [](BaseEditController *c) {
            auto header = std::make_shared<TestHeaderController>(c);
            header->subtitles[0] = QStringLiteral("born 1900");
            return header;
        });
        f.show();
        auto *header = f.viewOf<EditHeaderContentControllerView>(QStringLiteral("TestHeader"));
        QVERIFY(header);
        QCOMPARE(header->largeTitleLabel()->text(),
                 L10n::core(QStringLiteral("_Common_UnnamedTitle"), QStringLiteral("CoreCommon")));
        QVERIFY(header->subtitleLabel(0)->isVisible());
        QVERIFY(header->subtitleLabel(1)->isHidden());
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge,
        // and then a gap of 5. A title at y 10 with height 30 has its bottom at 39, and the
        // subtitle starts at 45.
        QCOMPARE(header->subtitleLabel(0)->y(), header->largeTitleLabel()->geometry().bottom() + 1 + 5);
        const int withOne = header->requiredHeightForWidth(300);
        auto *core = f.controller.card<TestHeaderController>(QStringLiteral("TestHeader"));
        core->subtitles[0].clear();
        // refresh() rebuilds the controller's content; the view takes it over with the
        // updateIfNecessary that follows.
        core->refresh();
        header->updateIfNecessary();
        QVERIFY(header->requiredHeightForWidth(300) <= withOne);
    }

    void portraitsKeepTheirViews()
    {
        Fixture f;
        // Four times as wide as high, so that the limit on the width decides the size and not the
        // height.
        QImage wide(400, 100, QImage::Format_ARGB32);
        wide.fill(Qt::darkGreen);
        // Captures by reference are enough here, since the factory runs inside show() while the
        // image and the fixture are still in scope.
        f.controller.add(QStringLiteral("TestHeader"), [&](BaseEditController *c) {
            auto header = std::make_shared<TestHeaderController>(c);
            header->title = QStringLiteral("Ada");
            header->images = {wide};
            header->imageObjects = {f.persons[1]};
            return header;
        });
        f.show();
        auto *header = f.viewOf<EditHeaderContentControllerView>(QStringLiteral("TestHeader"));
        QCOMPARE(header->roundImageViews().size(), 1);
        RoundImageView *portrait = header->roundImageViews().first();
        // One wide portrait takes at most 40 % of the width.
        QVERIFY(portrait->width() - 2 * portrait->imageInset() <= int(0.4 * header->width()) + 1);
        auto *core = f.controller.card<TestHeaderController>(QStringLiteral("TestHeader"));
        core->title = QStringLiteral("Ada B");
        core->refresh();
        header->updateIfNecessary();
        // A new title with the same picture and object must keep the portrait's widget.
        QCOMPARE(header->roundImageViews().first(), portrait);
        // The picture is the same and just its object changes. The portrait is replaced all the
        // same, so its widget is tied to the object.
        core->imageObjects = {f.persons[2]};
        core->noteContentChanged();
        header->updateIfNecessary();
        QVERIFY(header->roundImageViews().first() != portrait);
    }

    void aPortraitClickBringsTheMediaCardIntoView()
    {
        Fixture f(30);
        f.controller.add(QStringLiteral("TestHeader"), [](BaseEditController *c) {
            auto header = std::make_shared<TestHeaderController>(c);
            header->title = QStringLiteral("Ada");
            return header;
        });
        // Thirty rows in a window 400 points high push the media card out of sight, which the next
        // check confirms before the click.
        f.addList(QStringLiteral("L"), 30);
        f.controller.add(QStringLiteral("EditMediaContentController"), [](BaseEditController *c) {
            return std::make_shared<EditMediaContentController>(c);
        });
        f.show(0, QSize(400, 400));
        auto *header = f.viewOf<EditHeaderContentControllerView>(QStringLiteral("TestHeader"));
        BaseEditContentControllerView *media =
            f.viewOf(QStringLiteral("EditMediaContentController"));
        QVERIFY(f.provider()->visibleRectOfView(media).isEmpty());
        header->imageClicked();
        QVERIFY(!f.provider()->visibleRectOfView(media).isEmpty());
        // The request to scroll is used up by the layout; left standing, it would pull later
        // layouts back to the media card.
        QVERIFY(!f.controller.currentContentProvider()->contentControllerToScrollToVisibleDuringLayout());
    }

    void headerRelayoutsOncePerScrollTransition()
    {
        Fixture f(20);
        f.controller.add(QStringLiteral("TestHeader"), [](BaseEditController *c) {
            auto header = std::make_shared<TestHeaderController>(c);
            header->title = QStringLiteral("Ada");
            return header;
        });
        f.addList(QStringLiteral("L"), 20);
        f.show(0, QSize(700, 300));
        auto *header = f.viewOf<EditHeaderContentControllerView>(QStringLiteral("TestHeader"));
        // The count is taken after show(), so layouts from the first display do not matter.
        const int before = header->layoutCount();
        QScrollBar *bar = f.provider()->scrollView()->verticalScrollBar();
        bar->setValue(100);
        // Going from 0 to 100 leaves the top and costs one layout; going on to 150 changes nothing
        // for the header. The return to 0 costs the second one.
        bar->setValue(150);
        QCOMPARE(header->layoutCount(), before + 1);
        bar->setValue(0);
        QCOMPARE(header->layoutCount(), before + 2);
    }

    // ---- Lists ----

    void rowsAreKeptAndOnlyLaterRowsPop()
    {
        // Switched on before the list is shown, so the empty list of animations below proves that
        // first rows appear without one.
        defaults().setBool(QStringLiteral("AnimateGUIElements"), true);
        Fixture f(4);
        f.addList(QStringLiteral("L"), 2);
        f.show();
        auto *list = f.viewOf<EditListContentControllerView>(QStringLiteral("L"));
        QCOMPARE(list->rowViews().size(), size_t(2));
        QVERIFY(list->orderInAnimations().isEmpty());
        EditListContentControllerRowView *first = list->rowViews()[0];
        auto *core = f.controller.card<TestListController>(QStringLiteral("L"));
        // The controller is refreshed first, so that it has the new row, and relayout() then
        // brings it to the views.
        core->objects.push_back(f.persons[2]);
        core->refresh();
        f.relayout();
        QCOMPARE(list->rowViews().size(), size_t(3));
        // The first row keeps its widget when another is appended.
        QCOMPARE(list->rowViews()[0], first);
        QCOMPARE(list->orderInAnimations().size(), 1);
        const auto pop = list->orderInAnimations().first();
        QVERIFY(pop.pop);
        // The row starts at 0.6 of its size, overshoots to 1.03 and settles at its full size.
        QCOMPARE(pop.popScales, (QList<qreal>{0.6, 1.03, 1.0}));
        QCOMPARE(pop.popDuration, 0.6);
        core->pops = false;
        core->objects.push_back(f.persons[3]);
        core->refresh();
        f.relayout();
        QVERIFY(!list->orderInAnimations().last().pop);
        // Without the pop the row just fades in, over 1.3 * 0.3 = 0.39 seconds.
        QCOMPARE(list->orderInAnimations().last().opacityDuration, 1.3 * 0.3);
    }

    void expansionDimsTheOthers()
    {
        Fixture f(3);
        f.addList(QStringLiteral("L"), 3);
        f.show();
        auto *list = f.viewOf<EditListContentControllerView>(QStringLiteral("L"));
        auto *core = f.controller.card<TestListController>(QStringLiteral("L"));
        // Expands the middle row and then the last one, as the two differ in their shadows.
        for (int last : {1, 2}) {
            core->rows()[size_t(last)]->setRowExpanded(true);
            QCoreApplication::processEvents();
            // Expanding alone does not advance the number the views compare, so the layout change
            // is noted before the relayout.
            core->noteLayoutChanged();
            f.relayout();
            EditListContentControllerRowView *row = list->rowViews()[size_t(last)];
            QCOMPARE(ViewAnimator::alpha(list->rowViews()[0]), 0.3);
            QCOMPARE(ViewAnimator::alpha(row), 1.0);
            QVERIFY(row->topShadowView());
            // The last row, index 2, has nothing beneath it to cast a shadow on, so just the
            // middle row gets a bottom shadow.
            QCOMPARE(row->bottomShadowView() != nullptr, last != 2);
            QVERIFY(row->targetBackgroundColor().alphaF() > 0.09);
            // Collapsed again within the loop, so that the next round starts from a list with no
            // row expanded.
            core->rows()[size_t(last)]->setRowExpanded(false);
            QCoreApplication::processEvents();
            core->noteLayoutChanged();
            f.relayout();
            QCOMPARE(ViewAnimator::alpha(list->rowViews()[0]), 1.0);
            QVERIFY(!row->topShadowView());
        }
    }

    void alternation_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<bool>>("alternate");
        QTest::newRow("pane odd") << 0 << 3 << QList<bool>{false, true, false};
        // In the popover the shading is counted from the bottom, so the last row is shaded: three
        // rows give yes, no, yes and two give no, yes. The pane counts from the top, starting
        // unshaded.
        QTest::newRow("popover odd") << 1 << 3 << QList<bool>{true, false, true};
        QTest::newRow("popover even") << 1 << 2 << QList<bool>{false, true};
    }
    void alternation()
    {
        QFETCH(int, style);
        QFETCH(int, rows);
        QFETCH(QList<bool>, alternate);
        // As many persons as rows, because addList cannot make more rows than there are persons.
        Fixture f(rows);
        f.addList(QStringLiteral("L"), rows);
        f.show(style);
        auto *list = f.viewOf<EditListContentControllerView>(QStringLiteral("L"));
        for (int i = 0; i < rows; ++i)
            QCOMPARE(list->rowViews()[size_t(i)]->isAlternateRow(), alternate.at(i));
        QVERIFY(list->rowViews().back()->isLastRow());
        // The separator stands between rows, so the last one has none.
        QVERIFY(!list->rowViews().back()->hasBottomSeparator());
    }

    void rowsOutOfSightLeaveTheWidgetTree()
    {
        Fixture f(40);
        f.addList(QStringLiteral("L"), 40);
        f.show(0, QSize(400, 300));
        auto *list = f.viewOf<EditListContentControllerView>(QStringLiteral("L"));
        // The row view exists from the start even though it has no parent widget while out of
        // sight, so the pointer can be held across the scrolling.
        EditListContentControllerRowView *last = list->rowViews().back();
        QVERIFY(list->rowViews().front()->parentWidget());
        QVERIFY(!last->parentWidget());
        // Scrolled without animation, so both ends of the list can be checked at once: the last
        // row has joined the widget tree and the first has left it.
        list->scrollRowToVisible(last->row(), false);
        QVERIFY(last->parentWidget());
        QVERIFY(!list->rowViews().front()->parentWidget());
        // 32 points of context stay visible below the row.
        const QRect visible = f.provider()->visibleRectOfView(list->viewForSubviews());
        // The list may end less than 32 points below the last row, so the expected edge is limited
        // to the list's own last pixel row, its height less 1.
        QVERIFY(visible.bottom() >= std::min(last->geometry().bottom() + 32,
                                             list->viewForSubviews()->height() - 1));
        // Unknown identifiers must be ignored; had either call scrolled the list away, the last
        // row would have lost its parent again.
        list->scrollRowWithIdentifierToVisible(QStringLiteral("unknown"), false);
        list->makeKeyViewWithUserInfo({{QStringLiteral("rowIdentifier"), QStringLiteral("x")}});
        QVERIFY(last->parentWidget());
    }
};

ALR_TEST_MAIN(TestEditContentViews)
#include "tst_editcontentviews.moc"
