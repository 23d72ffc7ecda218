/*
 * Drives an edit controller through changes of root object and checks how the view hosting its
 * content reacts: animation, removal of the old content, focus, spinner and placeholder. A test
 * builds its own editor, calls the controller, then reads the outcome from the view. The animation
 * switch lives in the shared user defaults, so it is reset before each test, and a test that wants
 * animations turns it on before building the editor.
 */
#include "EditorRendererTestSupport.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "editor/renderer/BaseEditContentControllerView.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

using namespace EditorRendererTestSupport;

namespace {

void setAnimations(bool on)
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), on);
}

// A person per name, as root objects and rows.
struct Tree
{
    ManagedObjectContext context;
    Person *a;
    Person *b;
    Tree()
    {
        context.addStandardObjectsIfMissing();
        a = context.createNewPerson();
        a->setFirstName(QStringLiteral("Ada"));
        b = context.createNewPerson();
        b->setFirstName(QStringLiteral("Bea"));
        context.processPendingChanges();
    }
};

// An editor with a text field card ("Card") and a list card ("List").
struct Editor
{
    // Declaration order matters: the controller takes the address of the tree's context, so the
    // tree must be built first and destroyed last. The window goes before the controller on
    // destruction.
    Tree tree;
    TestEditController controller{&tree.context};
    TintedWindow window;
    EditControllerView *view = nullptr;

    explicit Editor(int style = 0, bool withRoot = true)
    {
        controller.add(QStringLiteral("Card"), [](BaseEditController *c) {
            auto card = std::make_shared<TestCardController>(c, QStringLiteral("Card"));
            card->build = [](FreeformControlsDescription *d) {
                auto section = std::make_shared<FreeformControlsSectionDescription>(
                    QStringLiteral("S"));
                section->addControlDescription(
                    std::make_shared<FreeformControlsTextFieldControlDescription>(
                        QStringLiteral("field")));
                d->addSection(section);
            };
            card->setTitle(QStringLiteral("Card"));
            return card;
        });
        // Captures this, so the factory reads the two people from the tree of this very editor; an
        // Editor must therefore stay at one address.
        controller.add(QStringLiteral("List"), [this](BaseEditController *c) {
            auto list = std::make_shared<TestListController>(c, QStringLiteral("List"));
            list->objects = {tree.a, tree.b};
            return list;
        });
        window.resize(500, 700);
        // The view exists before a root object is set, so the first provider arrives through the
        // same call as later swaps. Without a root the editor starts with no provider, which the
        // spinner and placeholder tests rely on.
        view = new EditControllerView(QRect(0, 0, 500, 700), &controller, style, &window);
        if (withRoot)
            controller.setNewContentProviderWithRootObject(tree.a);
    }
    // Runs before the members are destroyed, so the view is torn down while controller, tree and
    // window are all still alive.
    ~Editor() { view->teardown(); }
    EditControllerViewContentProviderView *provider() const
    {
        return view->currentContentProviderView();
    }
};

} // namespace

class TestEditControllerView : public QObject
{
    Q_OBJECT

private slots:
    void init() { setAnimations(false); }

    // Even with animations enabled, the first provider replaces nothing and so appears at once.
    // Its end of animation is still counted once, as it would be after a real one.
    void firstProviderShowsWithoutAnimation()
    {
        setAnimations(true);
        Editor editor;
        QVERIFY(editor.provider());
        QVERIFY(!editor.view->lastOrderInAnimation().animated);
        QVERIFY(editor.view->currentlyOrderingOutContentProviderViews().isEmpty());
        QCOMPARE(editor.provider()->orderInAnimationsEnded(), 1);
    }

    void withoutAnimationsTheOldViewGoesFirst()
    {
        Editor editor;
        // QPointer turns null when its widget is destroyed. As no event loop runs between the swap
        // and the check, the old view has to be deleted within the call itself.
        QPointer<EditControllerViewContentProviderView> old = editor.provider();
        editor.controller.setNewContentProviderWithRootObject(editor.tree.b);
        QVERIFY(!old);
        QVERIFY(editor.view->currentlyOrderingOutContentProviderViews().isEmpty());
        QVERIFY(editor.provider());
        QCOMPARE(editor.provider()->orderInAnimationsEnded(), 1);
    }

    void swapAnimations_data()
    {
        QTest::addColumn<bool>("replaceKey");
        QTest::addColumn<bool>("windowRect");
        QTest::addRow("replace key") << true << false;
        QTest::addRow("window rectangle") << false << true;
        QTest::addRow("plain") << false << false;
    }
    void swapAnimations()
    {
        QFETCH(bool, replaceKey);
        QFETCH(bool, windowRect);
        setAnimations(true);
        Editor editor;
        QVariantMap aux;
        if (replaceKey)
            aux.insert(EditController_ReplaceAnimationEnumNumber, 1);
        // The rectangle is given in global coordinates. In the view it covers x 20 to 60 and y 30
        // to 50, so its centre is (40, 40).
        if (windowRect)
            aux.insert(EditController_PlatformViewToAnimateFromGlobalRectValue,
                       QRectF(editor.view->mapToGlobal(QPoint(20, 30)), QSizeF(40, 20)));
        editor.controller.setNewContentProviderWithRootObject(editor.tree.b, aux);
        // 700 is the view's height, the larger side of 500 by 700. The leaving view's scale is
        // thus 650/700, about 0.93, and the arriving view's 800/700, about 1.14.
        const qreal M = 700;
        const auto &out = editor.view->lastOrderOutAnimation();
        const auto &in = editor.view->lastOrderInAnimation();
        QVERIFY(out.animated && in.animated);
        if (replaceKey) {
            QCOMPARE(out.scale, 1 - 50 / M);
            QCOMPARE(in.scale, 1 + 100 / M);
            QCOMPARE(in.opacityDuration, 0.3);
            QCOMPARE(out.opacityDuration, 0.3);
        } else if (windowRect) {
            QCOMPARE(in.scale, 0.1);
            QVERIFY(in.hasTransform);
            // With the view's centre at (250, 350), the expected offset is (-210, -310).
            QCOMPARE(in.opacityDuration, 0.15);
            // Grows out of the rectangle: it starts centred on it.
            QCOMPARE(in.translation, QPointF(40, 40) - QPointF(250, 350));
        } else {
            QVERIFY(!in.hasTransform && !out.hasTransform);
            QCOMPARE(out.opacityDuration, 0.6 * 0.3);
        }
        // Checked before the event loop runs again, while the old view is still leaving. The two
        // lines after it spin the loop until that view is gone and the new one has reported its
        // end exactly once.
        QCOMPARE(editor.view->currentlyOrderingOutContentProviderViews().size(), 1);
        QTRY_VERIFY(editor.view->currentlyOrderingOutContentProviderViews().isEmpty());
        QTRY_COMPARE(editor.provider()->orderInAnimationsEnded(), 1);
    }

    void fastSwapsAndTeardownReachEveryLeavingView()
    {
        setAnimations(true);
        Editor editor;
        // Both swaps happen without returning to the event loop, so the second view starts leaving
        // before its own arrival has finished. Teardown must destroy both.
        QPointer<EditControllerViewContentProviderView> first = editor.provider();
        editor.controller.setNewContentProviderWithRootObject(editor.tree.b);
        QPointer<EditControllerViewContentProviderView> second = editor.provider();
        editor.controller.setNewContentProviderWithRootObject(editor.tree.a);
        QCOMPARE(editor.view->currentlyOrderingOutContentProviderViews().size(), 2);
        editor.view->teardown();
        QVERIFY(!first && !second);
        // Repeating teardown has to be harmless, since the Editor destructor calls it yet again.
        editor.view->teardown();
        QTest::qWait(400); // the stopped animations call nothing afterwards
    }

    void focusInTheLeavingViewMovesToTheHostsView()
    {
        Editor editor;
        // Declared after the editor, so it is destroyed first and detaches from the window before
        // the window deletes its children.
        QWidget resign(&editor.window);
        resign.setFocusPolicy(Qt::StrongFocus);
        editor.view->setViewToSetAsFirstResponderWhenWantingToResignFirstResponder(&resign);
        editor.window.show();
        editor.window.activateWindow();
        // QApplication::focusWidget() reports a widget only while the application has an active
        // window, hence the wait.
        QVERIFY(QTest::qWaitForWindowActive(&editor.window));
        QVERIFY(editor.provider()->makeFirstKeyViewInFirstControllerKey());
        QWidget *field = QApplication::focusWidget();
        // Guards the final comparison: unless focus really sits inside the leaving view, its move
        // would prove nothing.
        QVERIFY(field && editor.provider()->isAncestorOf(field));
        editor.controller.setNewContentProviderWithRootObject(editor.tree.b);
        QCOMPARE(QApplication::focusWidget(), &resign);
    }

    void spinnerRules()
    {
        Editor editor(0, false);
        QVERIFY(!editor.provider());
        QVERIFY(!editor.view->emptyProgressIndicator());
        editor.view->setShouldDisplayProgressPlaceholderIfEmpty(true);
        QVERIFY(editor.view->emptyProgressIndicator());
        QVERIFY(editor.view->emptyProgressIndicator()->isAnimating());
        const QRect frame = editor.view->emptyProgressIndicator()->geometry();
        // Integer division compares in steps of ten, so a centre from 250 to 259 passes, which
        // leaves room for rounding.
        QCOMPARE(frame.center().x() / 10, 250 / 10);
        editor.controller.setNewContentProviderWithRootObject(editor.tree.a);
        QVERIFY(!editor.view->emptyProgressIndicator());
        // A swap to nothing shows the placeholder, not the spinner.
        editor.controller.setNewContentProviderWithRootObject(nullptr);
        QVERIFY(editor.view->currentPlaceholderView());
        QVERIFY(!editor.view->emptyProgressIndicator());
        // Once the placeholder is gone there is still no provider and the progress setting is
        // still on, so the spinner comes back.
        editor.view->editControllerWantsToRemovePlaceholderIfDisplayed(&editor.controller);
        QVERIFY(editor.view->emptyProgressIndicator());
    }

    void secondPlaceholderRequestUpdatesTheShownOne()
    {
        Editor editor(0, false);
        editor.controller.setNewContentProviderWithRootObject(nullptr);
        PlaceholderView *shown = editor.view->currentPlaceholderView();
        QVERIFY(shown);
        editor.view->editControllerWantsToDisplayPlaceholder(&editor.controller,
                                                             QStringLiteral("Other"), {}, {}, {},
                                                             true, {});
        // Compares pointers: the placeholder on screen is kept and only its text changes, instead
        // of a second one being stacked on it.
        QCOMPARE(editor.view->currentPlaceholderView(), shown);
        QCOMPARE(shown->title(), QStringLiteral("Other"));
    }
};

ALR_TEST_MAIN(TestEditControllerView)
#include "tst_editcontrollerview.moc"
