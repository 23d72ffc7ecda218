// The panel: collecting descriptions into groups, tabs, heights, rebuilds, usage counts,
// value flow through observation, the sheet and the popover.
#include "support/FakeConfiguration.h"
#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewCheckboxControl.h"
#include "configuration/ConfigurationViewMajorGroupControl.h"
#include "configuration/ConfigurationViewMidGroupControl.h"
#include "configuration/ConfigurationViewMinorGroupControl.h"
#include "configuration/ConfigurationViewSheet.h"
#include "configuration/ConfigurationViewTextControl.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"
#include "panes/ExternalViewWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using Checkbox = CheckboxConfigurationUserInterfaceControlConfiguration;
using Text = TextConfigurationUserInterfaceControlConfiguration;
using Place = FakeConfiguration::Place;

namespace {

// One check box per major group identifier ("" lands in General).
std::unique_ptr<FakeConfiguration> configurationWithMajors(const QStringList &majors)
{
    auto c = std::make_unique<FakeConfiguration>();
    // For {"A", "B"} this gives the properties "p0" and "p1" with the labels "Option 0" and
    // "Option 1", placed in tabs titled "A title" and "B title".
    for (int i = 0; i < majors.size(); ++i) {
        c->addProperty({QStringLiteral("p%1").arg(i), 0,
                        FakeConfiguration::describe<Checkbox>(QStringLiteral("Option %1").arg(i),
                                                              Place{majors.at(i)})});
        // An empty identifier gets no group description, which leaves its check box to the General
        // tab.
        if (!majors.at(i).isEmpty())
            c->addMajorGroup(majors.at(i), majors.at(i) + QStringLiteral(" title"), i);
    }
    return c;
}

} // namespace

// Each test builds its own fake objects and its own view, and the class has no fields, so the
// tests can run alone or in any order. Functions ending in _data supply the rows for the test of
// the same name.
class TestConfigurationView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void emptyPanelsHaveNoTabsAndNoHeight_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::newRow("no objects") << false;
        QTest::newRow("no property with a description") << true;
    }
    void emptyPanelsHaveNoTabsAndNoHeight()
    {
        QFETCH(bool, withObject);
        // The third part of the property is empty: it has a value but no description, so the panel
        // has nothing to build a control from.
        FakeConfiguration object({{"undescribed", 1, {}}});
        // Both branches name the list type because bare braces are not allowed in a conditional
        // expression.
        ConfigurationView view(withObject ? ConfigurationView::Objects{&object}
                                          : ConfigurationView::Objects{},
                               nullptr, 0);
        // Neither margins nor a tab bar are counted when there is no content: the height is 0, not
        // some minimum.
        QCOMPARE(view.numberOfTabItems(), 0);
        QCOMPARE(view.requiredHeightForWidth(400), 0);
    }

    void tabsFollowTheMajorGroups_data()
    {
        // The row names tell what the intent numbers 0, 1 and 2 mean throughout these tests.
        QTest::addColumn<int>("intent");
        QTest::newRow("popover") << 0;
        QTest::newRow("inspector") << 1;
        QTest::newRow("compact") << 2;
    }
    void tabsFollowTheMajorGroups()
    {
        QFETCH(int, intent);
        auto one = configurationWithMajors({"A"});
        ConfigurationView single({one.get()}, nullptr, intent);
        single.resize(400, 300);
        QCOMPARE(single.numberOfTabItems(), 1);
        QVERIFY(!single.tabsAreShown());
        // The view is never shown here, so isVisible() would be false in any case. isVisibleTo()
        // asks whether the bar would appear if the view did.
        QVERIFY(!single.tabView()->tabBar()->isVisibleTo(&single));
        // Intents 0 and 1 move the tab view down by 8 pixels; the compact intent starts at the
        // very top.
        QCOMPARE(single.tabView()->y(), intent == 2 ? 0 : 8);
        QCOMPARE(single.topLevelControls().first()->topMargin(), 0);
        // With a single tab the panel is exactly as high as its content at the full width, with
        // nothing added for tabs.
        const int singleContent = single.topLevelControls().first()->requiredHeightForWidth(400);
        QCOMPARE(single.requiredHeightForWidth(400), singleContent);

        auto three = configurationWithMajors({"A", "B", "C"});
        ConfigurationView tabbed({three.get()}, nullptr, intent);
        tabbed.resize(400, 300);
        QCOMPARE(tabbed.numberOfTabItems(), 3);
        QVERIFY(tabbed.tabsAreShown());
        QCOMPARE(tabbed.tabView()->tabText(0), QStringLiteral("A title"));
        QCOMPARE(tabbed.tabView()->tabText(2), QStringLiteral("C title"));
        auto *first = tabbed.topLevelControls().first();
        QCOMPARE(first->topMargin(), 16);
        // With tabs, intents 0 and 1 lose 10 pixels of width on each side, 400 - 20 = 380, while
        // compact keeps all 400. The content has to be measured at that inner width, since its
        // height may depend on it. The tabs then add 44: content 200 high needs 244.
        const int inner = intent == 2 ? 400 : 380;
        QCOMPARE(tabbed.requiredHeightForWidth(400), first->requiredHeightForWidth(inner) + 44);
    }

    void innerMarginsSurroundTheContent()
    {
        auto one = configurationWithMajors({"A"});
        ConfigurationView view({one.get()}, nullptr, 0);
        // Measured before the margins are set, as the figure to compare with.
        const int plain = view.requiredHeightForWidth(400);
        view.setInnerMargins(12);
        view.resize(400, 300);
        view.show();
        // The width 424 leaves 424 - 12 - 12 = 400 for the content, the same as in the first
        // measurement, so only the two vertical margins are added to the height.
        QCOMPARE(view.requiredHeightForWidth(424), plain + 24);
        // The view is 400 by 300. Taking 12 from every side leaves 376 by 276, and the further 8
        // pixels move the tab view down without making it lower.
        QCOMPARE(view.tabView()->geometry(), QRect(12, 12 + 8, 376, 276));
    }

    void undescribedLeavesLandInGeneral()
    {
        FakeConfiguration first({{"a", 0, FakeConfiguration::describe<Checkbox>("A")}});
        // "Unknown" is named as the major group but never described with addMajorGroup(), unlike
        // the leaf of the first object, which names no group at all.
        FakeConfiguration second(
            {{"b", 0, FakeConfiguration::describe<Checkbox>("B", Place{"Unknown"})}});
        ConfigurationView view({&first, &second}, nullptr, 0);
        QCOMPARE(view.numberOfTabItems(), 1);
        QCOMPARE(view.topLevelControls().first()->majorGroupConfigration()->majorGroupIdentifier(),
                 QStringLiteral("General"));
        QCOMPARE(view.tabView()->tabText(0), QStringLiteral("General"));
        QVERIFY(view.controlForObject(&first, "a"));
        // A major group nobody describes (other than General) is not shown.
        QVERIFY(!view.controlForObject(&second, "b"));
    }

    void theFirstGroupDescriptionFoundWins()
    {
        FakeConfiguration first(
            {{"a", 0, FakeConfiguration::describe<Checkbox>("A", Place{"M", {}, {}, "box"})}});
        FakeConfiguration second(
            {{"b", 0, FakeConfiguration::describe<Checkbox>("B", Place{"M", {}, {}, "box"})}});
        // Both objects describe the same two identifiers with different titles, so the titles on
        // screen tell whose description was used.
        first.addMajorGroup("M", "First's tab");
        second.addMajorGroup("M", "Second's tab");
        first.addMinorGroup("box", "First's box");
        second.addMinorGroup("box", "Second's box");
        // The second object is passed first. What counts is the order in this list, not the order
        // in which the objects were made.
        ConfigurationView view({&second, &first}, nullptr, 0);
        // The leaf of `second` brought the groups in: its descriptions win.
        QCOMPARE(view.tabView()->tabText(0), QStringLiteral("Second's tab"));
        const auto boxes = view.findChildren<ConfigurationViewMinorGroupControl *>();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->minorGroupConfigration()->title(), QStringLiteral("Second's box"));
        // Only the description of the losing object is dropped. Its check box joins the shared
        // box, which therefore holds two controls.
        QCOMPARE(boxes.first()->subControls().size(), 2);
    }

    void equalObjectsAndFiltersDoNotRebuild()
    {
        FakeConfiguration a({{"x", 0, FakeConfiguration::describe<Checkbox>("X")},
                             {"y", 0, FakeConfiguration::describe<Checkbox>("Y")}});
        ConfigurationView view({&a}, nullptr, 0);
        // The constructor may already have built the panel, so the later checks count from this
        // value and not from zero.
        const int rebuilds = view.numberOfRebuilds();
        // A new list with the same object in it, and below it the filter that is already in force:
        // both are compared by content and neither causes a rebuild.
        view.setConfigurationUserInterfaceObjectsToDisplay({&a});
        view.setPropertyNamesToIgnore(std::nullopt);
        QCOMPARE(view.numberOfRebuilds(), rebuilds);
        view.setPropertyNamesToIgnore(QSet<QString>{"y"});
        QCOMPARE(view.numberOfRebuilds(), rebuilds + 1);
        QVERIFY(!view.controlForObject(&a, "y"));
        // This set is a different one with equal content, so the count stays at one more than at
        // the start.
        view.setPropertyNamesToIgnore(QSet<QString>{"y"});
        QCOMPARE(view.numberOfRebuilds(), rebuilds + 1);
        // The ignored set {"y"} is still in force when this second filter is added. "x" goes
        // because the set of names to display does not contain it.
        view.setPropertyNamesToDisplay(QSet<QString>{"y"});
        QVERIFY(!view.controlForObject(&a, "x"));
    }

    void usageCountsChangeOnlyForAddedAndRemovedObjects()
    {
        // The objects are declared outside the inner block, so their counts can still be read once
        // the view is gone.
        FakeConfiguration a, b, c;
        {
            ConfigurationView view({&a, &b}, nullptr, 0);
            // Each object starts with a count of 1, and the view adds one for as long as it shows
            // the object.
            QCOMPARE(a.usageCount(), 2);
            QCOMPARE(b.usageCount(), 2);
            // Going from {a, b} to {b, c} gives a back and takes c. The count of b stays at 2
            // because it is in both lists.
            view.setConfigurationUserInterfaceObjectsToDisplay({&b, &c});
            QCOMPARE(a.usageCount(), 1);
            QCOMPARE(b.usageCount(), 2);
            QCOMPARE(c.usageCount(), 2);
            view.teardown();
            // A second teardown must give nothing back, and neither may the destructor that
            // follows; otherwise the counts below would drop under 1.
            view.teardown();
        }
        for (FakeConfiguration *o : {&a, &b, &c})
            QCOMPARE(o->usageCount(), 1);
        // The usage count alone would not reveal a return followed by a new use during the change
        // of lists. That would make this 2, not 1.
        QCOMPARE(b.returnCount(), 1);
    }

    void ownWritesAreNotShownBackChangesFromElsewhereAre()
    {
        FakeConfiguration object({{"name", "Ada", FakeConfiguration::describe<Text>("Name")}});
        ConfigurationView view({&object}, nullptr, 0);
        auto *control =
            qobject_cast<ConfigurationViewTextControl *>(view.controlForObject(&object, "name"));
        QVERIFY(control);
        control->lineEdit()->setText("Grace");
        // setText() leaves the cursor at the end, position 5 for "Grace". Moving it to 2 makes a
        // second setText() noticeable, since that would send it back to 5.
        control->lineEdit()->setCursorPosition(2);
        // Called directly, because setting the text from code is not the same as a user's editing.
        control->textFieldChanged();
        QCOMPARE(object.value("name").toString(), QStringLiteral("Grace"));
        // Not written back: the cursor stays where the user left it.
        QCOMPARE(control->lineEdit()->cursorPosition(), 2);
        // This change does not come from the control, so it has to be shown. The next line
        // compares at once, without running the event loop: the update arrives within the call.
        object.setValue("name", "Hopper");
        QCOMPARE(control->lineEdit()->text(), QStringLiteral("Hopper"));
    }

    void dependentPropertiesRefreshAndFollowTheirEnabledAnswer()
    {
        FakeConfiguration object(
            {{"useTitle", 0, FakeConfiguration::describe<Checkbox>("Use a title")},
             {"title", "T", FakeConfiguration::describe<Text>("Title")}});
        // Names "title" as depending on "useTitle", so a change of the check box also refreshes
        // the text field.
        object.setDependents("useTitle", {"title"});
        // "title" is enabled only while "useTitle" is 1; every other name is always enabled. As
        // "useTitle" starts at 0, the field starts disabled.
        object.setEnabledRule([](const FakeConfiguration &c, const QString &name) {
            return name != QLatin1String("title") || c.value("useTitle").toInt() == 1;
        });
        ConfigurationView view({&object}, nullptr, 0);
        auto *checkbox = qobject_cast<ConfigurationViewCheckboxControl *>(
            view.controlForObject(&object, "useTitle"));
        auto *text =
            qobject_cast<ConfigurationViewTextControl *>(view.controlForObject(&object, "title"));
        QVERIFY(checkbox && text);
        QVERIFY(!text->lineEdit()->isEnabled());
        // The value changes silently, so the field still shows "T". Only the refresh as a
        // dependent property, set off by the click below, can bring in the new text, and this is
        // what the later check proves.
        object.setValueWithoutAnnouncing("title", "Family of Ada");
        checkbox->checkboxButton()->click();
        QCOMPARE(object.value("useTitle").toInt(), 1);
        QVERIFY(text->lineEdit()->isEnabled());
        QCOMPARE(text->lineEdit()->text(), QStringLiteral("Family of Ada"));
        // The second click sets the check box back, and the rule is asked again in the other
        // direction.
        checkbox->checkboxButton()->click();
        QVERIFY(!text->lineEdit()->isEnabled());
    }

    void midGroupsShowTheirPlacements_data()
    {
        QTest::addColumn<int>("intent");
        QTest::newRow("tabs") << 0;
        QTest::newRow("inspector: pop-up") << 1;
        QTest::newRow("compact: pop-up") << 2;
    }
    void midGroupsShowTheirPlacements()
    {
        // Two check boxes go to "left", one to "right", and one names the placement "top", which
        // the mid group below does not list.
        FakeConfiguration object(
            {{"a", 0, FakeConfiguration::describe<Checkbox>("A", Place{{}, "sides", "left"})},
             {"b", 0, FakeConfiguration::describe<Checkbox>("B", Place{{}, "sides", "right"})},
             {"c", 0, FakeConfiguration::describe<Checkbox>("C", Place{{}, "sides", "left"})},
             {"lost", 0,
              FakeConfiguration::describe<Checkbox>("Lost", Place{{}, "sides", "top"})}});
        object.addMidGroup("sides", {"left", "right"}, {"Left side", "Right side"});
        QFETCH(int, intent);
        ConfigurationView view({&object}, nullptr, intent);
        view.resize(400, 300);
        const auto mids = view.findChildren<ConfigurationViewMidGroupControl *>();
        QCOMPARE(mids.size(), 1);
        ConfigurationViewMidGroupControl *mid = mids.first();
        QCOMPARE(mid->tabView()->count(), 2);
        // The left page holds "a" and "c", the right one "b". "lost" still has a control that can
        // be looked up, unlike a leaf in an undescribed major group, for which the lookup gives
        // null.
        QCOMPARE(mid->pages().at(0)->subControls().size(), 2);
        QCOMPARE(mid->pages().at(1)->subControls().size(), 1);
        // A placement the mid group does not list appears on no page.
        QVERIFY(!view.controlForObject(&object, "lost")->isVisibleTo(&view));
        // Only intent 0 shows real tabs and has no pop-up. The two others hide the tab bar and
        // offer the same titles in a combo box.
        if (intent == 0) {
            QVERIFY(!mid->condensedModeTabSelectPopupButton());
            QVERIFY(mid->tabView()->tabBar()->isVisibleTo(mid));
            QCOMPARE(mid->tabView()->tabText(1), QStringLiteral("Right side"));
        } else {
            QComboBox *popup = mid->condensedModeTabSelectPopupButton();
            QVERIFY(popup);
            QVERIFY(!mid->tabView()->tabBar()->isVisibleTo(mid));
            QCOMPARE(popup->itemText(1), QStringLiteral("Right side"));
            // Calls the handler directly with the second entry, in place of a user's choice, and
            // expects the page to follow.
            mid->condensedModeTabSeleectPopupButtonChanged(1);
            QCOMPARE(mid->tabView()->currentIndex(), 1);
        }
        // The left page is the taller one with two check boxes, measured at 400 - 18 = 382. The
        // pop-up intents are on the second page by now, yet the height still follows the tallest
        // page, so switching pages does not change it. A page 60 high gives 104 with tabs and 86
        // with the pop-up.
        const int tallest = mid->pages().at(0)->requiredHeightForWidth(400 - 18);
        QCOMPARE(mid->requiredHeightForWidth(400), tallest + (intent == 0 ? 44 : 26));
    }

    void aSheetWithoutTitlesHasOneDefaultOkButton()
    {
        FakeConfiguration object({{"x", 0, FakeConfiguration::describe<Checkbox>("X")}});
        // The view lives on the stack, so the sheet must have let go of it before the sheet is
        // destroyed: a Qt parent deletes its children, and this one was not made with new.
        ConfigurationView view({&object}, nullptr, 0);
        QWidget window;
        window.resize(600, 400);
        window.show();
        qint64 result = -1;
        // An empty list of titles asks for the default button.
        view.showAsSheetWithWindowForSheet(&window, 300, {}, [&](qint64 r) { result = r; });
        const auto buttons = view.window()->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
        QVERIFY(buttons.first()->isDefault());
        // The panel's dialogs open on the sheet.
        QCOMPARE(view.windowForSheets(), view.window());
        buttons.first()->click();
        // The lone button reports the index 0, just as the first of several titles would. The wait
        // allows for the callback coming later than the click.
        QTRY_COMPARE(result, 0);
        // The panel goes back to its owner when the sheet goes.
        QTRY_VERIFY(view.parentWidget() == nullptr);
    }

    void sheetButtonsRunFromTheRight()
    {
        FakeConfiguration object({{"x", 0, FakeConfiguration::describe<Checkbox>("X")}});
        object.setTitle("Print options");
        ConfigurationView view({&object}, nullptr, 0);
        QWidget window;
        window.resize(600, 400);
        window.show();
        qint64 result = -1;
        view.showAsSheetWithWindowForSheet(&window, 300, {"Print", "Cancel", "Preview"},
                                           [&](qint64 r) { result = r; });
        QList<QPushButton *> buttons = view.window()->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 3);
        // findChildren() gives no promise about positions on screen, so the buttons are sorted by
        // x from right to left, which puts the rightmost at index 0.
        std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() > b->x(); });
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("Print"));
        // The first title becomes the default button and stands at the far right.
        QVERIFY(buttons.at(0)->isDefault());
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("Cancel"));
        QCOMPARE(buttons.at(1)->shortcut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(buttons.at(2)->text(), QStringLiteral("Preview"));
        // The left edge of "Print" has to lie beyond the right edge of "Cancel", so the two do not
        // overlap.
        QVERIFY(buttons.at(0)->geometry().left() > buttons.at(1)->geometry().right());
        // The key goes to the sheet's window, not to the button, and so tests the shortcut itself.
        // The result is 1, the place of "Cancel" in the list of titles.
        QTest::keyClick(view.window(), Qt::Key_Escape);
        QTRY_COMPARE(result, 1);
        // Let the sheet let go of itself before the application ends.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void popoverSpacingFollowsTheIntent_data()
    {
        QTest::addColumn<int>("intent");
        QTest::addColumn<int>("spacing");
        // The column is declared as int, so the constant is converted to match.
        QTest::newRow("popover") << 0 << int(BaseFloatingWidget::DefaultContentViewSpacing);
        QTest::newRow("compact") << 2 << 0;
    }
    void popoverSpacingFollowsTheIntent()
    {
        QFETCH(int, intent);
        QFETCH(int, spacing);
        FakeConfiguration object({{"x", 0, FakeConfiguration::describe<Checkbox>("X")}});
        // Made with new and deleted by hand at the end, after the popover has been closed.
        auto *view = new ConfigurationView({&object}, nullptr, intent);
        QWidget window;
        window.resize(400, 300);
        auto *anchor = new QPushButton("Options", &window);
        window.show();
        // The popover attaches to the button, so the window has to be on screen before it is
        // opened.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto widget =
            view->showAsPopoverAttachedToView(anchor, BaseFloatingWidget::Edge::Bottom, 320);
        QVERIFY(widget);
        QCOMPARE(widget->contentViewSpacing(), spacing);
        // The view takes the width that was passed in, 320, not that of the 400 pixel window.
        QCOMPARE(view->width(), 320);
        // From a popover, further dialogs open on the window of the anchor. From a sheet they open
        // on the sheet itself, as aSheetWithoutTitlesHasOneDefaultOkButton() checks.
        QCOMPARE(view->windowForSheets(), &window);
        QCOMPARE(widget->popOverClosingBehaviour(), BaseFloatingWidget::Behaviour::SemiTransient);
        // The popover is closed first, then the view gives its object back, and only then is it
        // deleted.
        widget->close();
        view->teardown();
        delete view;
    }
};

ALR_TEST_MAIN(TestConfigurationView)
#include "tst_configurationview.moc"
