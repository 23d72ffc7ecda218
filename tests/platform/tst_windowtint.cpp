/*
 * Checks how a widget finds the tint colour of its window and how a change of tint is passed down.
 * Three small classes play a window with a colour, a sheet that has none and refers to another
 * widget, and a view that records the notices it gets. The lookup tests build small widget trees
 * and ask from a widget inside them; an invalid colour means that no tint was found.
 */
#include "support/TestSupport.h"

#include "platform/CommonColorsHelper.h"
#include "platform/widgets/WindowTint.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {
class TintedWindow : public QWidget, public WindowTintColorProtocol
{
public:
    // Invalid until a test sets it, which counts as having no tint.
    QColor tint;
    QColor customWindowTintColor() const override { return tint; }
};

class SheetWindow : public QDialog, public WindowTintColorProtocol
{
public:
    // Not owned. The sheet's own answer is an invalid colour, so the lookup goes on here; null
    // ends it.
    QWidget *parentForTint = nullptr;
    QColor customWindowTintColor() const override { return QColor(); }
    QWidget *additionalWindowToAskForTintColor() const override { return parentForTint; }
};

class ObservingView : public QWidget, public TintColorObserver
{
public:
    using QWidget::QWidget;
    QList<bool> calls;
    void tintColorHasBeenChangedForced(bool forced) override { calls.append(forced); }
};
} // namespace

class TestWindowTint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void viewsReadTheirWindowsTint();
    void sheetAsksItsParentWindow();
    void windowWithoutTintGivesDefault();
    void askingInACycleEnds();
    void changeReachesEveryDescendant();
};

void TestWindowTint::viewsReadTheirWindowsTint()
{
    TintedWindow window;
    window.tint = QColor(200, 40, 40);
    auto *outer = new QWidget(&window);
    auto *inner = new QLabel(outer);
    QCOMPARE(tintColorIfAvailableOrNull(inner), QColor(200, 40, 40));
    QCOMPARE(tintColorIfAvailableOrNull(&window), QColor(200, 40, 40));
    QCOMPARE(tintColorIfAvailableOrDefaultColor(inner), QColor(200, 40, 40));
    // No notice is sent here: the lookup must ask the window anew instead of keeping the earlier
    // colour.
    window.tint = QColor();
    QVERIFY(!tintColorIfAvailableOrNull(inner).isValid());
    QCOMPARE(tintColorIfAvailableOrDefaultColor(inner), CommonColorsHelper::generalAppTintColor());
    QVERIFY(!tintColorIfAvailableOrNull(nullptr).isValid());
}

void TestWindowTint::sheetAsksItsParentWindow()
{
    TintedWindow main;
    main.tint = QColor(30, 120, 60);
    SheetWindow sheet;
    auto *label = new QLabel(&sheet);
    QVERIFY(!tintColorIfAvailableOrNull(label).isValid());
    sheet.parentForTint = &main;
    QCOMPARE(tintColorIfAvailableOrNull(label), QColor(30, 120, 60));
    // The sheet's parent may be any widget of the window: its window answers.
    auto *deep = new QWidget(new QWidget(&main));
    sheet.parentForTint = deep;
    QCOMPARE(tintColorIfAvailableOrNull(label), QColor(30, 120, 60));
}

void TestWindowTint::windowWithoutTintGivesDefault()
{
    QWidget plain;
    auto *child = new QWidget(&plain);
    QVERIFY(!tintColorIfAvailableOrNull(child).isValid());
    QCOMPARE(tintColorIfAvailableOrDefaultColor(child), CommonColorsHelper::generalAppTintColor());
}

void TestWindowTint::askingInACycleEnds()
{
    SheetWindow a;
    SheetWindow b;
    // Each sheet has no colour and refers to the other, so following the references without a stop
    // would go on forever.
    a.parentForTint = &b;
    b.parentForTint = &a;
    QVERIFY(!tintColorIfAvailableOrNull(new QWidget(&a)).isValid());
}

void TestWindowTint::changeReachesEveryDescendant()
{
    TintedWindow window;
    auto *layout = new QVBoxLayout(&window);
    // Created without parents; adding them to the layouts makes them children of the window and of
    // the box, so one observer sits a level deeper than the other.
    auto *observer = new ObservingView;
    auto *nested = new ObservingView;
    auto *box = new QWidget;
    new QVBoxLayout(box);
    box->layout()->addWidget(nested);
    layout->addWidget(observer);
    layout->addWidget(box);
    tintColorHasBeenChangedForced(&window, true);
    // The flag defaults to false, so each observer must record true and then false, one entry per
    // change.
    tintColorHasBeenChangedForced(&window);
    QCOMPARE(observer->calls, (QList<bool>{true, false}));
    QCOMPARE(nested->calls, (QList<bool>{true, false}));
    tintColorHasBeenChangedForced(nullptr); // harmless
}

ALR_TEST_MAIN(TestWindowTint)
#include "tst_windowtint.moc"
