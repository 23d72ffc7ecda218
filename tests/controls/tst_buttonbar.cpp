#include "support/TestSupport.h"

#include "ControlsTestHelpers.h"

#include "controls/ButtonBar.h"
#include "controls/ButtonBarBaseTopBottomView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarDelegate.h"
#include "controls/ButtonBarImage.h"
#include "controls/ButtonBarLongPressButton.h"
#include "controls/ButtonBarSpacer.h"
#include "controls/ButtonBarTextWithSubtitle.h"
#include "freeform/ButtonBarTopBottomFreeformControlsView.h"
#include "platform/TQDrawing_FontHelper.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A bar item of a fixed width.
class FixedItem : public QWidget, public ButtonBarViewProtocol
{
public:
    explicit FixedItem(int w, int h = 20)
        : m_w(w)
    {
        // The real size matters as well as the required width: an item added without full height
        // keeps this height and is centred.
        resize(w, h);
    }
    std::optional<int> requiredWidth() const override { return m_w; }

private:
    int m_w;
};

// A centre item that takes all free room.
class FullSizeItem : public QWidget, public ButtonBarViewProtocol
{
public:
    // The 10 points are a starting size, so a test can tell that the bar has stretched the view.
    FullSizeItem() { resize(10, 20); }
    std::optional<bool> wantsFullSizeIfSoleCenterView() const override { return true; }
};

// Wants the same height at any width and counts layout passes. Changing the wanted height tells
// the bar nothing; the test must call requiredHeightMightHaveChanged() afterwards.
class TallView : public ButtonBarBaseTopBottomView
{
public:
    int wanted = 80;
    int layouts = 0;
    int requiredHeightForAvailableWidth(int) const override { return wanted; }
    void layoutSubviewsForWidth(int) override { ++layouts; }
};

// Counts height notices and keeps the last list of custom views handed over for layout.
class RecordingDelegate : public ButtonBarDelegate
{
public:
    int heightChanges = 0;
    QList<QWidget *> custom;
    void buttonBarChangedRequiredHeight(ButtonBar *) override { ++heightChanges; }
    void buttonBarWantsToLayoutCustomViews(ButtonBar *, const QList<QWidget *> &views,
                                           const QRect &) override
    {
        custom = views;
    }
};

// Counts the times a widget is hidden or changes parent.
class HideCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::ParentChange)
            ++count;
        // False lets the event go on to the widget, so watching does not alter its behaviour.
        return false;
    }
};

// Writes separators as "-", so one string list shows both the order and the grouping of a menu.
QStringList titles(QMenu *menu)
{
    QStringList result;
    for (QAction *a : menu->actions())
        result << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return result;
}

} // namespace

class TestButtonBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With margins of 14 the left item covers 14 to 114 and the right one starts at 300 - 14 - 100
    // = 186. The centre item is centred in the bar, at (300 - 60) / 2 = 120, and ends at 180, so
    // it fits between them. In all 260 + 28 = 288 points are needed, so nothing collapses.
    void theThreeHundredPointExample()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        auto *left = new FixedItem(100);
        auto *center = new FixedItem(60);
        auto *right = new FixedItem(100);
        bar.beginPopulating();
        bar.addView(left, true, ButtonBar::Left);
        bar.addView(center, true, ButtonBar::Center);
        bar.addView(right, true, ButtonBar::Right);
        bar.endPopulating();
        QCOMPARE(left->geometry(), QRect(14, 0, 100, 30));
        QCOMPARE(right->x(), 186);
        QCOMPARE(center->x(), 120);
        QVERIFY(!bar.morePopupButtonForCollapsedViews());
        QVERIFY(bar.collapsedViews().isEmpty());
    }

    void rowItemsAreCentredVertically()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        auto *item = new FixedItem(40, 20);
        // False keeps the item's own height: (30 - 20) / 2 = 5 from the top. With true, as in the
        // test before, the item gets the full height of the bar.
        bar.addView(item, false, ButtonBar::Left);
        bar.alignViews();
        QCOMPARE(item->geometry(), QRect(14, 5, 40, 20));
    }

    void groupsCollapseRightThenCentreThenLeft_data()
    {
        // Groups collapse as a whole, so R1 and R2 go together.
        QTest::addColumn<int>("extra"); // which width to test (see below)
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("everything fits")
            << 0 << QStringList() << QStringList{"L1", "C1", "R1", "R2"};
        // The first right item added sits at the right edge, so the menu lists the group in
        // reverse, matching the order seen from left to right.
        QTest::newRow("right hidden") << 1 << QStringList{"R2", "R1"} << QStringList{"L1", "C1"};
        QTest::newRow("centre and right hidden")
            << 2 << QStringList{"C1", "-", "R2", "R1"} << QStringList{"L1"};
        QTest::newRow("all hidden")
            << 3 << QStringList{"L1", "-", "C1", "-", "R2", "R1"} << QStringList();
    }
    void groupsCollapseRightThenCentreThenLeft()
    {
        QFETCH(int, extra);
        QFETCH(QStringList, menu);
        QFETCH(QStringList, visible);
        ButtonBar bar(QRect(0, 0, 1000, 40));
        // Qt holds back the resize event of a hidden widget until it is shown, and the last part
        // of this test relies on resizing alone to lay the bar out.
        bar.show();
        QMap<QString, ButtonBarButton *> buttons;
        auto add = [&](const QString &name, int position) {
            auto *b = new ButtonBarButton(QImage(), name, QString(), {});
            buttons[name] = b;
            bar.addView(b, true, position);
        };
        bar.beginPopulating();
        add(QStringLiteral("L1"), ButtonBar::Left);
        add(QStringLiteral("C1"), ButtonBar::Center);
        add(QStringLiteral("R1"), ButtonBar::Right);
        add(QStringLiteral("R2"), ButtonBar::Right);
        bar.endPopulating();
        // Text widths depend on the font, so the groups are measured in the wide bar, where
        // everything is visible, and the test widths are derived from them.
        const int L = bar.widthOfCurrentLeftViews();
        const int C = bar.widthOfCurrentCenterViews();
        const int R = bar.widthOfCurrentRightViews();
        const int m = bar.createOrUpdateMorePopupButton()->requiredWidth().value();
        // The 28 is the two side margins of 14. The first three entries are the exact minimum for
        // their case, so they also check that a perfect fit counts as fitting; the last is one
        // point too narrow for the left group beside the More button.
        const int widths[] = {L + C + R + 28, L + C + m + 28, L + m + 28, L + m + 27};
        // Collapsing the right group saves room only if it is wider than the More button;
        // otherwise the cases would not be distinct.
        QVERIFY(widths[1] < L + C + R + 28);
        bar.resize(widths[extra], 40);
        bar.alignViews();

        QCOMPARE(bool(bar.morePopupButtonForCollapsedViews()), !menu.isEmpty());
        QStringList shown;
        for (const char *name : {"L1", "C1", "R1", "R2"}) {
            // isHidden() reports the widget's own state, whatever its ancestors do.
            if (!buttons[name]->isHidden())
                shown << name;
        }
        QCOMPARE(shown, visible);
        if (!menu.isEmpty()) {
            // The menu is handed to the caller, who has to delete it.
            std::unique_ptr<QMenu> more(
                bar.menuForButtonBarPopUpButton(bar.morePopupButtonForCollapsedViews()));
            QCOMPARE(titles(more.get()), menu);
        }
        // Room again: everything is back and the More button is gone.
        bar.resize(1000, 40);
        // No alignViews() here: the resize event alone must bring the groups back.
        QVERIFY(!bar.morePopupButtonForCollapsedViews());
        QVERIFY(!buttons["R1"]->isHidden());
        QVERIFY(buttons["R1"]->x() > buttons["R2"]->x()); // the first added is at the edge
    }

    void leftAndCentreMenuEndsWithSeparator()
    {
        // Less the margins there are 12 points, too few for either button, so both groups
        // collapse. The separator after the centre group is present even though no right item
        // follows.
        ButtonBar bar(QRect(0, 0, 40, 40));
        bar.addView(new ButtonBarButton(QImage(), "Left", QString(), {}), true, ButtonBar::Left);
        bar.addView(new ButtonBarButton(QImage(), "Mid", QString(), {}), true, ButtonBar::Center);
        bar.alignViews();
        std::unique_ptr<QMenu> more(
            bar.menuForButtonBarPopUpButton(bar.morePopupButtonForCollapsedViews()));
        QCOMPARE(titles(more.get()), (QStringList{"Left", "-", "Mid", "-"}));
    }

    void moreItemPerformsActionWithMoreAsSender()
    {
        ButtonBar bar(QRect(0, 0, 60, 40));
        bar.show();
        QWidget *sender = nullptr;
        int calls = 0;
        // The callback receives the widget that set off the action. The button itself is hidden by
        // then, so the More button is expected, as something visible to anchor to.
        auto *button = new ButtonBarButton(QImage(), "Share", QString(), [&](QWidget *s) {
            sender = s;
            ++calls;
        });
        bar.addView(button, true, ButtonBar::Right);
        // This item alone needs more than the 60 points of the bar, which pushes both groups into
        // the menu.
        bar.addView(new FixedItem(200), true, ButtonBar::Left);
        bar.alignViews();
        ButtonBarPopUpButton *more = bar.morePopupButtonForCollapsedViews();
        QVERIFY(more);
        QVERIFY(button->isHidden());

        // Pressing More pops up the menu; choosing "Share" runs its action.
        // The plain left item cannot be offered; a separator follows the left group.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("ButtonBar unhandled view class .*"));
        // The index counts separators, so 2 is the "Share" entry after the two "-" lines.
        ControlsTestHelpers::MenuRecorder recorder(2);
        // The menu opens on the press and not on the release. The recorder picks the entry during
        // this call, so the results can be checked straight away.
        QTest::mousePress(more, Qt::LeftButton, {}, more->rect().center());
        QCOMPARE(recorder.shown.size(), 1);
        QCOMPARE(recorder.shown[0].titles, (QStringList{"-", "-", "Share"}));
        QCOMPARE(calls, 1);
        QCOMPARE(sender, more);
        QTest::mouseRelease(more, Qt::LeftButton, {}, more->rect().center());
        // The release must not run the action a second time.
        QCOMPARE(calls, 1);
    }

    void unhandledViewsAreLeftOutOfTheMenu()
    {
        ButtonBar bar(QRect(0, 0, 30, 40));
        bar.addView(new ButtonBarLongPressButton(QImage(), "Back", QString(), {}), true,
                    ButtonBar::Left);
        bar.addView(new ButtonBarSpacer(10), true, ButtonBar::Left);
        bar.alignViews();
        QTest::ignoreMessage(QtInfoMsg, "ButtonBar unhandled view class ButtonBarLongPressButton");
        std::unique_ptr<QMenu> more(
            bar.menuForButtonBarPopUpButton(bar.morePopupButtonForCollapsedViews()));
        for (QAction *a : more->actions())
            QVERIFY(a->isSeparator());
    }

    void soleFullSizeCentreViewFillsTheGap()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        bar.show();
        auto *title = new FullSizeItem;
        bar.addView(new FixedItem(100), true, ButtonBar::Left);
        bar.addView(title, true, ButtonBar::Center);
        bar.addView(new FixedItem(100), true, ButtonBar::Right);
        // A width of -1 marks the centre as flexible: it has no fixed need that could force a
        // collapse.
        QCOMPARE(bar.widthOfCurrentCenterViews(), -1);
        bar.alignViews();
        // Starts after the margin and the left item, 14 + 100, and takes what is left: 300 - 28 -
        // 200 = 72.
        QCOMPARE(title->x(), 114);
        QCOMPARE(title->width(), 72);
        bar.resize(250, 30);
        QVERIFY(!bar.morePopupButtonForCollapsedViews());
        // The flexible view gives way first: 250 - 28 - 200 = 22, and still no group collapses.
        QCOMPARE(title->width(), 22);
    }

    void spacersMeasureTheirSpacing()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        ButtonBarSpacer *spacer = bar.addSpacerWithWidth(16, ButtonBar::Left);
        // The spacer's widget size must not count; its 50 points would otherwise show up in the
        // sum of 62.
        spacer->resize(50, 5);
        bar.addView(new FixedItem(30), true, ButtonBar::Left);
        QCOMPARE(bar.widthOfCurrentLeftViews(), 16 + 16 + 30);
        QCOMPARE(bar.allViewsWithoutSpacers().size(), 1);
        QCOMPARE(bar.allViews().size(), 2);
    }

    // Re-adding a view in a new pass must keep it in place without hiding or reparenting it, which
    // would cause flicker and could lose focus.
    void populatePassesKeepReaddedViews()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        bar.show();
        auto *a = new FixedItem(30);
        auto *b = new FixedItem(30);
        bar.beginPopulating();
        bar.addView(a, true, ButtonBar::Left);
        bar.addView(b, true, ButtonBar::Left);
        bar.endPopulating();
        HideCounter counter;
        a->installEventFilter(&counter);

        bar.beginPopulating();
        // The second call does not open an inner pass, so one endPopulating() is enough to close
        // it.
        bar.beginPopulating(); // passes do not nest
        bar.addView(a, true, ButtonBar::Left);
        bar.addView(b, true, ButtonBar::Right);
        bar.endPopulating();
        QVERIFY(!bar.isPopulating());
        bar.endPopulating(); // nothing
        QCOMPARE(counter.count, 0);
        QVERIFY(a->isVisible());
        QCOMPARE(bar.leftViews(), QList<QWidget *>{a});
        QCOMPARE(bar.rightViews(), QList<QWidget *>{b});
        // The view has changed from the left to the right group within the pass, and its position
        // follows: 256.
        QCOMPARE(b->x(), 300 - 14 - 30);

        // A view not added again disappears and goes away.
        QPointer<QWidget> gone(b);
        bar.beginPopulating();
        bar.addView(a, true, ButtonBar::Left);
        bar.endPopulating();
        QVERIFY(bar.rightViews().isEmpty());
        // The dropped view is hidden at once, but its deletion is deferred, so the pointer is
        // polled.
        QVERIFY(b->isHidden());
        QTRY_VERIFY(!gone);
        QVERIFY(bar.hasItems());
        QPointer<QWidget> flushed(a);
        // Flushing empties the group immediately; here too the widget itself is deleted later.
        bar.flushPosition(ButtonBar::Left);
        QVERIFY(!bar.hasItems());
        QTRY_VERIFY(!flushed);
    }

    void viewsDeletedByTheirOwnerAreForgotten()
    {
        // A column that goes away deletes the button it lent the bar; the next pass must not
        // touch it.
        ButtonBar bar(QRect(0, 0, 300, 30));
        bar.show();
        auto *kept = new FixedItem(30);
        auto *lent = new FixedItem(30);
        bar.beginPopulating();
        bar.addView(kept, true, ButtonBar::Left);
        bar.addView(lent, true, ButtonBar::Center);
        bar.endPopulating();
        delete lent;
        // The bar has to notice the deletion by itself, without waiting for another pass.
        QVERIFY(bar.centerViews().isEmpty());
        bar.beginPopulating();
        bar.addView(kept, true, ButtonBar::Left);
        bar.endPopulating();
        QCOMPARE(bar.leftViews(), QList<QWidget *>{kept});
        // Deleted while a pass is open.
        auto *during = new FixedItem(20);
        bar.beginPopulating();
        bar.addView(during, true, ButtonBar::Right);
        delete during;
        bar.endPopulating();
        QVERIFY(bar.rightViews().isEmpty());
        // The left group is empty for a different reason: the kept view was not added again in
        // this pass.
        QCOMPARE(bar.leftViews(), QList<QWidget *>());
    }

    void customViewsAreLaidOutByTheDelegate()
    {
        ButtonBar bar(QRect(0, 0, 300, 30));
        RecordingDelegate delegate;
        bar.setDelegate(&delegate);
        auto *custom = new FixedItem(10);
        bar.addView(custom, false, ButtonBar::Custom);
        // A position that belongs to no group must neither crash the layout nor show up in the
        // delegate's custom list.
        bar.addView(new FixedItem(10), false, 7); // outside every group
        bar.alignViews();
        QCOMPARE(delegate.custom, QList<QWidget *>{custom});
        QCOMPARE(custom->parentWidget(), bar.viewToAddSubViews());
        // Custom views are parented into the bar but belong to no group, so allViews() leaves them
        // out.
        QCOMPARE(bar.allViews().size(), 0);
        // The delegate is declared after the bar and destroyed before it, so it is detached first.
        // The other tests with a delegate end in the same way.
        bar.setDelegate(nullptr);
    }

    void tallTopViewGoesIntoAScrollView()
    {
        ButtonBar bar(QRect(0, 0, 300, 110));
        RecordingDelegate delegate;
        bar.setDelegate(&delegate);
        // A top view wanting more than 50 points is capped at that height and scrolls inside it.
        bar.setMaximumHeightOfTopViewBeforeCollapsingIntoScrollView(50);
        auto *top = new TallView;
        top->wanted = 80;
        bar.setTopViewAboveButtons(top);
        QVERIFY(delegate.heightChanges >= 1);
        QScrollArea *scroll = bar.topViewScrollView();
        QVERIFY(scroll);
        QCOMPARE(scroll->widget(), top);
        QCOMPARE(scroll->geometry().height(), 50);
        // The content keeps its full 80 points inside the 50-point scroll area, and the buttons
        // get the remaining 110 - 50 = 60.
        QCOMPARE(top->height(), 80);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QCOMPARE(bar.availableRectForButtons(), QRect(0, 50, 300, 60));
        // The capped height counts here, not the wanted one: 30 + 50 = 80.
        QCOMPARE(bar.requiredHeightForDesiredButtonsHeight(30, 300), 80);

        // Shrunk below the maximum it returns to the bar.
        top->wanted = 30;
        top->requiredHeightMightHaveChanged();
        QVERIFY(!bar.topViewScrollView());
        QCOMPARE(top->parentWidget(), bar.viewToAddSubViews());
        // Back in the bar the view is inset by 14 on both sides, so its width is 300 - 28 = 272.
        QCOMPARE(top->geometry(), QRect(14, 0, 272, 30));
        QCOMPARE(bar.availableRectForButtons(), QRect(0, 30, 300, 80));

        // The same geometry again lays nothing out.
        const int layouts = top->layouts;
        bar.alignViews();
        QCOMPARE(top->layouts, layouts);
        bar.setDelegate(nullptr);
    }

    void freeformBottomViewAsksForANewHeight()
    {
        ButtonBar bar(QRect(0, 0, 300, 40));
        RecordingDelegate delegate;
        bar.setDelegate(&delegate);
        auto *form = new ButtonBarTopBottomFreeformControlsView;
        bar.setBottomViewBelowButtons(form);
        QCOMPARE(form->buttonBar(), &bar);
        // An empty form takes no room.
        QCOMPARE(bar.requiredHeightForDesiredButtonsHeight(30, 300), 30);
        QCOMPARE(bar.availableRectForButtons(), QRect(0, 0, 300, 40));
        // Attaching the form may already have sent notices, so only the increase is compared.
        const int before = delegate.heightChanges;
        form->freeformControlsViewDidRebuild();
        QCOMPARE(delegate.heightChanges, before + 1);
        // Replacing the view tears the old one down.
        QPointer<ButtonBarBaseTopBottomView> old(form);
        bar.setBottomViewBelowButtons(new ButtonBarBaseTopBottomView);
        // The old view may be deleted at once or later; while it still exists, it must no longer
        // point to the bar.
        QVERIFY(!old || !old->buttonBar());
        bar.setDelegate(nullptr);
    }

    void screenshotOfEveryItemKind_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshotOfEveryItemKind()
    {
        QFETCH(bool, dark);
        ControlsTestHelpers::setDarkAppearance(dark);
        ControlsTestHelpers::TintedWindow window(QColor(40, 120, 200));
        window.setAutoFillBackground(true);
        window.resize(640, 140);
        // The same items go into two bars: 640 points for the full row and 330 to force a More
        // button. The narrow one ends at 84 + 56 = 140, the bottom edge of the window.
        auto *bar = new ButtonBar(QRect(0, 0, 640, 56), &window);
        bar->setHasSeparatorOnBottom(true);
        auto *wide = new ButtonBar(QRect(0, 84, 330, 56), &window);
        wide->setHasSeparatorOnTop(true);
        wide->setVisualEffectTintColor(QColor(40, 120, 200));
        const QImage icon = ControlsTestHelpers::maskImage(QSize(56, 56));
        // Called once per bar, since a widget can have just one parent and the items cannot be
        // shared.
        auto populate = [&](ButtonBar *b) {
            b->beginPopulating();
            b->addView(new ButtonBarLongPressButton(icon, "Back", QString(), {}), true,
                       ButtonBar::Left);
            b->addView(new ButtonBarButton(icon, "Add", "Add a person", {}), true, ButtonBar::Left);
            auto *badged = new ButtonBarButton(icon, "Tasks", QString(), {});
            badged->setBadgeString("12");
            b->addView(badged, true, ButtonBar::Left);
            auto *disabled = new ButtonBarButton(icon, "Delete", QString(), {});
            disabled->setEnabled(false);
            b->addView(disabled, true, ButtonBar::Left);
            b->addSpacerWithWidth(8, ButtonBar::Left);
            auto *image = new ButtonBarImage(icon);
            image->setBoundsFrameInsets({12, 0, 12, 0});
            b->addView(image, true, ButtonBar::Center);
            auto *caption = new ButtonBarTextWithSubtitle;
            caption->setText("Ann Miller");
            caption->setSubtitle("1902 - 1981");
            b->addView(caption, true, ButtonBar::Center);
            auto *filled = new ButtonBarButton(QImage(), "Done", QString(), {});
            filled->setBackgroundColor(QColor(40, 120, 200));
            filled->setLabelColor(Qt::white);
            filled->setButtonFrameInsets({8, 10, 8, 10});
            filled->setLabelFont(TQDrawing_FontHelper::systemFontOfSize(12));
            b->addView(filled, true, ButtonBar::Right);
            b->addView(new ButtonBarPopUpButton(icon, "Options", QString(), {}), true,
                       ButtonBar::Right);
            b->endPopulating();
        };
        populate(bar);
        populate(wide);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Without a collapse the picture would not show the More button.
        QVERIFY(wide->morePopupButtonForCollapsedViews());
        const QString path = TestSupport::grabToPng(
            &window, dark ? QStringLiteral("buttonbar_dark") : QStringLiteral("buttonbar_light"));
        QVERIFY(QFile::exists(path));
        // Palette and style belong to the application, so the light look is restored for the tests
        // that follow.
        ControlsTestHelpers::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestButtonBar)
#include "tst_buttonbar.moc"
