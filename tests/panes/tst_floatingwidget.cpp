/*
 * Tests the floating widget base class through a logging subclass and through the widget that
 * wraps an external view. Most tests open a window with two buttons, attach a widget to one of
 * them and follow it through opening, commit or cancel, and closing. The class-wide queries by
 * window and by control depend on which widgets are open and on how recently one closed, which is
 * why several tests wait 300 ms, just past the quarter-second limit. Content views are collected
 * in one shared list that is emptied after each test function, because widgets do not own them.
 */
#include "support/TestSupport.h"

#include "panes/BaseFloatingWidget.h"
#include "panes/ExternalViewWidget.h"
#include "panes/NibCache.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Writes each life-cycle hook into a log that tests share with the delegate and the notifications,
// so that one list shows the order across all three. The nib name can be set per test, to a
// registered name or to an unknown one.
class TestWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    QString nib;
    // Borrowed from the test, so the list must outlive the widget. It may stay null, in which case
    // the hooks record nothing, as in the settings test.
    QStringList *log = nullptr;
    QString nibName() const override { return nib; }

protected:
    void widgetWillOpen() override { note(QStringLiteral("hook willOpen")); }
    void widgetDidOpen() override { note(QStringLiteral("hook didOpen")); }
    void widgetWillClose() override { note(QStringLiteral("hook willClose")); }
    void widgetDidClose() override { note(QStringLiteral("hook didClose")); }
    void nibDidLoad() override { note(QStringLiteral("hook nibDidLoad")); }

private:
    void note(const QString &text)
    {
        if (log)
            log->append(text);
    }
};

// A control that remembers what widgets tell it, as bar buttons do.
class AnchorButton : public QPushButton, public BaseFloatingWidgetAnchorView
{
public:
    using QPushButton::QPushButton;
    // Keeps the messages in order, so a test can tell one show and one close from repeated ones.
    QStringList told;
    void floatingWidgetDidShowAttached(BaseFloatingWidget *) override { told << "show"; }
    void floatingWidgetDidCloseAttached(BaseFloatingWidget *) override { told << "close"; }
};

// Being a QObject lets tests watch its lifetime with a QPointer. The log has to be set before the
// widget opens, since these methods append without checking it.
class Delegate : public QObject, public BaseFloatingWidgetDelegate
{
public:
    QStringList *log = nullptr;
    void widgetWillOpen(BaseFloatingWidget *) override { log->append("delegate willOpen"); }
    void widgetWillClose(BaseFloatingWidget *) override { log->append("delegate willClose"); }
    void widgetDidClose(BaseFloatingWidget *) override { log->append("delegate didClose"); }
};

// The layout makes both buttons children of the window, which deletes them. A test may delete one
// earlier, as the child then removes itself from its parent.
struct TestWindow
{
    QWidget window;
    AnchorButton *a;
    AnchorButton *b;
    TestWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        a = new AnchorButton(QStringLiteral("A"));
        b = new AnchorButton(QStringLiteral("B"));
        layout->addWidget(a);
        layout->addWidget(b);
        window.resize(400, 300);
        window.show();
    }
};

// An external view is its owner's, not the floating widget's: the test owns them and deletes
// them after each test function.
QList<QPointer<QWidget>> &contents()
{
    // The QPointers turn null when something else deletes a view first, so the cleanup cannot
    // delete it twice.
    static QList<QPointer<QWidget>> list;
    return list;
}

// The label has no parent and is reachable for deletion through the list alone. Its size matters:
// a widget shown without an explicit size takes it over, so the default 120 by 60 gives a popover
// content of 136 by 76.
QWidget *makeContent(const QSize &size = QSize(120, 60))
{
    auto *label = new QLabel(QStringLiteral("Content"));
    label->resize(size);
    contents() << label;
    return label;
}

// What a control's action does: the toggle guard, then a new widget.
std::weak_ptr<BaseFloatingWidget> openFromControl(QWidget *control)
{
    // True means that this click was meant to close: the control's widget was open just now or
    // closed a moment ago. The empty weak pointer returned then reads as expired, which is how
    // callers recognise that nothing opened.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            control))
        return {};
    auto widget = std::make_shared<ExternalViewWidget>(makeContent());
    // After this call the open widget holds itself, so it survives the end of the local shared
    // pointer and the returned weak pointer stays valid until it has closed.
    widget->showAttachedToView(control, QSize(-1, -1), BaseFloatingWidget::Edge::Bottom);
    return widget;
}

} // namespace

class TestFloatingWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed and returned early.
    void cleanup()
    {
        for (const QPointer<QWidget> &content : std::as_const(contents()))
            delete content.data();
        contents().clear();
    }
    void toggleGuard();
    void toggleGuardWithRealClicks();
    void veryRecentlyInWindowLooksAtCloseTimesOnly();
    void showAttachedToViewSizing_data();
    void showAttachedToViewSizing();
    void commitRunsTargetThenCallbackThenCloses_data();
    void commitRunsTargetThenCallbackThenCloses();
    void lifeCycleInOrder();
    void keepsItselfAliveWhileOpenButNotItsDelegate();
    void retainedDelegateIsOwned();
    void settingsPersistPerClass();
    void missingNibShowsEmptyContainer();
    void nibComesFromTheNibCache();
    void externalViewGoesBackToItsOwner();
    void registryQueries();
    void cannotOpenTwiceOrWithoutWindow();
};

void TestFloatingWidget::toggleGuard()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    std::weak_ptr<BaseFloatingWidget> first = openFromControl(w.a);
    QVERIFY(!first.expired());
    QVERIFY(first.lock()->isOpen());
    QCOMPARE(BaseFloatingWidget::currentTopmostWidgetInWindow(&w.window), first.lock().get());

    // A click on the opening control closes the widget and opens nothing.
    std::weak_ptr<BaseFloatingWidget> second = openFromControl(w.a);
    QVERIFY(second.expired());
    QVERIFY(!first.expired()); // still alive until the end of the current event
    QVERIFY(!first.lock()->isOpen());
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(&w.window));
    // The closed widget lets go of itself from the event loop, so this has to keep processing
    // events until the pointer expires.
    QTRY_VERIFY(first.expired());

    // Within 0.25 seconds of that close the control still only closes.
    QVERIFY(openFromControl(w.a).expired());

    // 0.3 seconds later it opens a new widget.
    QTest::qWait(300);
    std::weak_ptr<BaseFloatingWidget> third = openFromControl(w.a);
    QVERIFY(!third.expired());
    QVERIFY(third.lock()->isOpen());

    // Another control of the window first closes the open widget, then opens its own.
    std::weak_ptr<BaseFloatingWidget> fourth = openFromControl(w.b);
    // The guard works per control: closing the widget of the first button does not stop the second
    // one from opening its own straight away.
    QVERIFY(!fourth.expired());
    QVERIFY(fourth.lock()->isOpen());
    // Closing takes effect at once but destruction comes later, so the old widget may be either
    // closed or already gone here.
    QVERIFY(third.expired() || !third.lock()->isOpen());
    QCOMPARE(BaseFloatingWidget::currentWidgetsInWindow(&w.window),
             QList<BaseFloatingWidget *>{fourth.lock().get()});
    fourth.lock()->close();
}

void TestFloatingWidget::toggleGuardWithRealClicks()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    int opened = 0;
    std::weak_ptr<BaseFloatingWidget> current;
    // The button is also the context object, so the connection ends with it. The counter rises
    // only when the guard let a widget open, which separates opening clicks from closing ones.
    connect(w.a, &QPushButton::clicked, w.a, [&] {
        auto widget = openFromControl(w.a);
        if (!widget.expired()) {
            ++opened;
            current = widget;
        }
    });
    w.a->click();
    QCOMPARE(opened, 1);
    QVERIFY(current.lock()->isOpen());
    // The popover is a popup window, so Qt reports it as the active popup while it is open.
    QVERIFY(QApplication::activePopupWidget());
    // A click on the control closes the transient popover (whether or not the click reaches
    // the control as well) and opens nothing.
    QTest::mouseClick(w.a, Qt::LeftButton);
    QVERIFY(!QApplication::activePopupWidget());
    QCOMPARE(opened, 1);
    // Without this wait the next click would fall within the quarter second after the close and
    // would open nothing.
    QTest::qWait(300);
    QTest::mouseClick(w.a, Qt::LeftButton);
    QCOMPARE(opened, 2);
    current.lock()->close();
}

void TestFloatingWidget::veryRecentlyInWindowLooksAtCloseTimesOnly()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The preceding test function ended by closing a widget, but in its own window, so that close
    // does not count for this one.
    QVERIFY(!BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(&w.window));
    // The locked pointer keeps the widget alive past its close, so it is held for the whole
    // function.
    auto widget = openFromControl(w.a).lock();
    QVERIFY(widget->isOpen());
    // Despite the name, a widget that is open right now does not count; only a recent close makes
    // the answer true.
    QVERIFY(!BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(&w.window));
    widget->close();
    QVERIFY(BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(&w.window));
    QTest::qWait(300);
    QVERIFY(!BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(&w.window));
    QVERIFY(!BaseFloatingWidget::isOrWasAnyWidgetVisibleInWindowVeryRecently(nullptr));
}

void TestFloatingWidget::showAttachedToViewSizing_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("popoverContent");
    // The content's own 120 by 60 plus 8 on every side gives 136 by 76.
    QTest::newRow("own size (-1, -1)") << QSize(-1, -1) << QSize(136, 76);
    QTest::newRow("zero size") << QSize(0, 0) << QSize(136, 76);
    // One side of zero discards the whole requested size: the width of 300 is not kept, and the
    // content's own size is used for both directions.
    QTest::newRow("one side zero") << QSize(300, 0) << QSize(136, 76);
    QTest::newRow("300 by 400") << QSize(300, 400) << QSize(316, 416);
}

void TestFloatingWidget::showAttachedToViewSizing()
{
    QFETCH(QSize, size);
    QFETCH(QSize, popoverContent);
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    ExternalViewWidget widget(makeContent(QSize(120, 60)));
    widget.showAttachedToView(w.a, size, BaseFloatingWidget::Edge::Bottom);
    QVERIFY(widget.isOpen());
    QCOMPARE(widget.popover()->contentSize(), popoverContent);
    // The current size leaves out the margins: 136 by 76 less 16 gives 120 by 60 again, and 316 by
    // 416 gives 300 by 400.
    QCOMPARE(widget.currentSize(), popoverContent - QSize(16, 16));
    QCOMPARE(widget.contentView()->geometry(),
             QRect(QPoint(8, 8), popoverContent - QSize(16, 16)));
    QCOMPARE(w.a->told, QStringList{"show"});
    widget.close();
    QCOMPARE(w.a->told, (QStringList{"show", "close"}));
}

void TestFloatingWidget::commitRunsTargetThenCallbackThenCloses_data()
{
    QTest::addColumn<bool>("withTarget");
    QTest::addColumn<bool>("withAction");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("target and action")
        << true << true << QStringList{"action open", "callback open", "closed"};
    // The action is set here but must not run: it needs a target as well. The callback depends on
    // neither, so it runs in every row.
    QTest::newRow("no target") << false << true << QStringList{"callback open", "closed"};
    QTest::newRow("no action") << true << false << QStringList{"callback open", "closed"};
}

void TestFloatingWidget::commitRunsTargetThenCallbackThenCloses()
{
    QFETCH(bool, withTarget);
    QFETCH(bool, withAction);
    QFETCH(QStringList, expected);
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QObject target;
    QStringList log;
    auto widget = std::make_shared<ExternalViewWidget>(makeContent());
    widget->setUserData(QStringLiteral("the person"));
    if (withTarget)
        widget->setCommitTarget(&target);
    if (withAction) {
        widget->setCommitAction([&](BaseFloatingWidget *sender) {
            // QCOMPARE returns from the lambda alone. After a mismatch nothing is logged, so the
            // final comparison of the log fails too.
            QCOMPARE(sender->userData().toString(), QStringLiteral("the person"));
            log << (sender->isOpen() ? "action open" : "action closed");
        });
    }
    // The callback is stored in the widget, so capturing the shared pointer would make the widget
    // own itself through it; the raw pointer avoids that cycle.
    BaseFloatingWidget *raw = widget.get();
    widget->setCommitCallback([&] { log << (raw->isOpen() ? "callback open" : "callback closed"); });
    // The entry from the did-close notification comes last, and the word "open" in the earlier
    // entries shows that the widget had not yet closed when the action and the callback ran.
    NotificationCenter::defaultCenter().addObserver(
        this, BaseFloatingWidget::BaseFloatingWidgetDidCloseNotificationName,
        [&](const Notification &) { log << "closed"; });
    widget->showAttachedToView(w.a);
    widget->commit(nullptr);
    // The observer writes to a local list, so it has to be removed before this function returns.
    NotificationCenter::defaultCenter().removeObserver(this);
    QCOMPARE(log, expected);
    QVERIFY(!widget->isOpen());
}

void TestFloatingWidget::lifeCycleInOrder()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStringList log;
    Delegate delegate;
    delegate.log = &log;
    TestWidget widget;
    widget.log = &log;
    widget.setDelegate(&delegate);
    for (const QString &name : {BaseFloatingWidget::BaseFloatingWidgetDidOpenNotificationName,
                                BaseFloatingWidget::BaseFloatingWidgetWillCloseNotificationName,
                                BaseFloatingWidget::BaseFloatingWidgetDidCloseNotificationName}) {
        // Passing the widget as sender limits the observer to this widget's notifications; the
        // lambda checks the sender once more.
        NotificationCenter::defaultCenter().addObserver(
            this, name, &widget, [&log, &widget](const Notification &n) {
                QCOMPARE(n.sender, static_cast<const void *>(&widget));
                log << n.name;
            });
    }
    widget.nib = QStringLiteral("TestWidget");
    // Must be announced before the widget is shown. No nib is registered under this name, so the
    // warning is expected, and the log below has no entry for a loaded nib.
    QTest::ignoreMessage(QtWarningMsg, "Widget NIB TestWidget not found");
    widget.showAttachedToView(w.a);
    QVERIFY(widget.isOpen());
    QCOMPARE(widget.attachedToView(), w.a);
    QCOMPARE(widget.attachedToWindow(), &w.window);
    widget.cancel(nullptr);
    NotificationCenter::defaultCenter().removeObserver(this);
    // Before a change the hook comes first and the delegate second. After opening, the
    // notification precedes the hook; after closing, the order is delegate, hook, notification.
    // Code that reacts to closing can rely on the did-close notification being last.
    QCOMPARE(log, (QStringList{"hook willOpen", "delegate willOpen",
                               BaseFloatingWidget::BaseFloatingWidgetDidOpenNotificationName,
                               "hook didOpen", "hook willClose", "delegate willClose",
                               BaseFloatingWidget::BaseFloatingWidgetWillCloseNotificationName,
                               "delegate didClose", "hook didClose",
                               BaseFloatingWidget::BaseFloatingWidgetDidCloseNotificationName}));
    // The widget forgets its anchor on closing, though the widget object itself still exists.
    QVERIFY(!widget.attachedToView());
    QCOMPARE(w.a->told, (QStringList{"show", "close"}));
}

void TestFloatingWidget::keepsItselfAliveWhileOpenButNotItsDelegate()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStringList log;
    auto *delegate = new Delegate;
    delegate->log = &log;
    QPointer<Delegate> watchDelegate = delegate;
    std::weak_ptr<BaseFloatingWidget> watch;
    {
        auto widget = std::make_shared<ExternalViewWidget>(makeContent());
        widget->setDelegate(delegate);
        widget->showAttachedToView(w.a);
        // At the end of this block the test gives up its only strong reference, so from here on
        // just the widget's own hold keeps it alive.
        watch = widget;
    }
    QVERIFY(!watch.expired());
    QVERIFY(watch.lock()->isOpen());
    // The delegate is not kept: it may go while the widget is open, and is not called after.
    delete delegate;
    // The widget notices that the delegate is gone and returns null, not a stale pointer.
    QVERIFY(!watch.lock()->delegate());
    watch.lock()->close();
    // Neither of the two closing calls reached the deleted delegate; the one entry dates from the
    // opening.
    QCOMPARE(log, QStringList{"delegate willOpen"});
    QTRY_VERIFY(watch.expired());
}

void TestFloatingWidget::retainedDelegateIsOwned()
{
    QStringList log;
    auto *delegate = new Delegate;
    delegate->log = &log;
    QPointer<Delegate> watch = delegate;
    {
        ExternalViewWidget widget(makeContent());
        widget.setDelegate(delegate);
        // From here the widget owns its delegate and deletes it in its own destruction, even
        // though it was never opened. Without this call the delegate would remain the test's to
        // delete.
        widget.setRetainsDelegate(true);
    }
    QVERIFY(!watch);
}

void TestFloatingWidget::settingsPersistPerClass()
{
    const QString key = QStringLiteral("TestWidget_rowHeight");
    // Defaults outlast the process, so a value left by an earlier run would break the check for an
    // unset key below.
    UserDefaults::standardUserDefaults().removeObjectForKey(key);
    {
        TestWidget widget;
        // A key that was never written gives an invalid QVariant, not a zero.
        QVERIFY(!widget.valueForUndefinedKey(QStringLiteral("rowHeight")).isValid());
        QStringList told;
        // With the Prior option the observer is called twice for one change, first before the
        // value is set and then after it.
        widget.observable().addObserver(this, QStringLiteral("rowHeight"),
                                        [&](const QString &k, bool prior) {
                                            told << (prior ? "will " : "did ") + k;
                                        },
                                        Observable::Prior);
        widget.setValueForUndefinedKey(42, QStringLiteral("rowHeight"));
        QCOMPARE(told, (QStringList{"will rowHeight", "did rowHeight"}));
        QCOMPARE(widget.valueForUndefinedKey(QStringLiteral("rowHeight")).toInt(), 42);
        widget.setValueForUndefinedKey(1, QString()); // a null key writes nothing
        QVERIFY(!widget.valueForUndefinedKey(QString()).isValid());
    }
    // The widget is gone by now, so the 42 must come from the defaults, stored under the class
    // name, an underscore and the key.
    QCOMPARE(UserDefaults::standardUserDefaults().integerForKey(key), 42);
    // A new widget of the class reads it back, a widget of another class does not.
    TestWidget again;
    QCOMPARE(again.valueForUndefinedKey(QStringLiteral("rowHeight")).toInt(), 42);
    ExternalViewWidget other(makeContent());
    // The class name is part of the stored key, so the same key in another class is a separate
    // setting.
    QVERIFY(!other.valueForUndefinedKey(QStringLiteral("rowHeight")).isValid());
    QCOMPARE(other.globalKeyForKey(QStringLiteral("rowHeight")),
             QStringLiteral("ExternalViewWidget_rowHeight"));
    // Writing nothing removes the setting.
    again.setValueForUndefinedKey(QVariant(), QStringLiteral("rowHeight"));
    QVERIFY(UserDefaults::standardUserDefaults().objectIsMissing(key));
}

void TestFloatingWidget::missingNibShowsEmptyContainer()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStringList log;
    TestWidget widget;
    widget.log = &log;
    widget.nib = QStringLiteral("NoSuchWidget");
    QTest::ignoreMessage(QtWarningMsg, "Widget NIB NoSuchWidget not found");
    widget.showAttachedToView(w.a);
    QVERIFY(widget.isOpen());
    // With no content just the margins remain, 8 + 8 in each direction. A missing nib therefore
    // does not prevent opening, it only skips the nib hook.
    QCOMPARE(widget.popover()->contentSize(), QSize(16, 16));
    QVERIFY(!log.contains(QStringLiteral("hook nibDidLoad")));
    widget.close();
}

void TestFloatingWidget::nibComesFromTheNibCache()
{
    QObject *builtFor = nullptr;
    // The builder writes to a local variable, so this nib name must be used only while this
    // function runs; no other test asks for it.
    NibCache::registerNib(QStringLiteral("FloatingWidgetTestNib"), [&](QObject *owner) {
        builtFor = owner;
        NibContents contents;
        // Taking the view from makeContent enters it in the shared list, so it is deleted after
        // the test like the other contents.
        contents.contentView = makeContent(QSize(150, 70));
        contents.contentView->setObjectName(QStringLiteral("fromNib"));
        return contents;
    });
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStringList log;
    TestWidget widget;
    widget.log = &log;
    widget.nib = QStringLiteral("FloatingWidgetTestNib");
    widget.showAttachedToView(w.a);
    QVERIFY(widget.isOpen());
    // The builder receives the widget itself as owner, not the window or the anchor.
    QCOMPARE(builtFor, &widget);
    QVERIFY(widget.contentView());
    QCOMPARE(widget.contentView()->objectName(), QStringLiteral("fromNib"));
    QCOMPARE(widget.popover()->contentSize(), QSize(150 + 16, 70 + 16));
    widget.close();
}

void TestFloatingWidget::externalViewGoesBackToItsOwner()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWidget owner;
    auto *view = new QLabel(QStringLiteral("Options"), &owner);
    view->resize(200, 100);
    QPointer<QWidget> watch = view;
    // The second round shows that the same view can be given to a new widget after the first has
    // handed it back.
    for (int round = 0; round < 2; ++round) {
        auto widget = std::make_shared<ExternalViewWidget>(view, nullptr, 4);
        QCOMPARE(widget->contentViewSpacing(), 4);
        widget->showAttachedToView(w.a);
        // The spacing of 4 replaces the usual 8: 200 + 2 * 4 = 208 and 100 + 2 * 4 = 108.
        QCOMPARE(widget->popover()->contentSize(), QSize(208, 108));
        QVERIFY(view->parentWidget() != &owner);
        widget->close();
        // The popover is taken down after close() has returned, so the parent is checked only once
        // it is gone.
        QTRY_VERIFY(!widget->popover());
        QVERIFY(watch);
        QCOMPARE(view->parentWidget(), &owner);
        // isHidden() looks at the view's own state, so the check holds although its owner was
        // never shown.
        QVERIFY(view->isHidden());
        QTest::qWait(300);
    }
}

void TestFloatingWidget::registryQueries()
{
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Null is accepted by these queries and means that there is nothing to close or to list.
    QVERIFY(!BaseFloatingWidget::closeCurrentWidgetsInWindow(nullptr));
    QVERIFY(!BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
        nullptr));
    QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(nullptr).isEmpty());
    auto widget = std::make_shared<ExternalViewWidget>(makeContent());
    widget->setPopOverClosingBehaviour(BaseFloatingWidget::Behaviour::SemiTransient);
    widget->showAttachedToView(w.b);
    QVERIFY(BaseFloatingWidget::isAnyWidgetVisibleInWindow(&w.window));
    // The result tells whether something was closed: true with the one open widget, then false on
    // the second call, and false across all windows as well.
    QVERIFY(BaseFloatingWidget::closeCurrentWidgetsInWindow(&w.window));
    QVERIFY(!widget->isOpen());
    QVERIFY(!BaseFloatingWidget::closeCurrentWidgetsInWindow(&w.window));
    QVERIFY(!BaseFloatingWidget::closeAllCurrentWidgetsInWindow());
}

void TestFloatingWidget::cannotOpenTwiceOrWithoutWindow()
{
    QWidget hidden;
    auto *control = new QPushButton(&hidden);
    ExternalViewWidget widget(makeContent());
    // The control's window was never shown, so the widget refuses to open. The refusal does not
    // use it up: the same widget opens in a visible window below.
    widget.showAttachedToView(control);
    QVERIFY(!widget.isOpen());

    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    widget.showAttachedToView(w.a);
    QVERIFY(widget.isOpen());
    // Showing an open widget again is ignored: it neither moves to the second button nor appears
    // twice in the window's list.
    widget.showAttachedToView(w.b);
    QCOMPARE(widget.attachedToView(), w.a);
    QCOMPARE(BaseFloatingWidget::currentWidgetsInWindow(&w.window).size(), 1);
    // A view that goes away takes its widget along.
    delete w.a;
    QVERIFY(!widget.isOpen());
    QVERIFY(!BaseFloatingWidget::isAnyWidgetVisibleInWindow(&w.window));
    // Once closed a widget stays closed: callers make a new one.
    widget.showAttachedToView(w.b);
    QVERIFY(!widget.isOpen());
}

ALR_TEST_MAIN(TestFloatingWidget)
#include "tst_floatingwidget.moc"
