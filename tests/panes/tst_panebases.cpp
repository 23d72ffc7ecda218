/*
 * Exercises the base classes that panes are built from: saved settings, nib loading and placement,
 * pane defaults, tinted backgrounds and an array controller that remembers its sort order. Small
 * subclasses override single hooks and count the calls, while the pane tests run inside a real
 * window. The user defaults and the nib cache are shared by the whole process. The defaults are
 * emptied before each test, but nib builders are not, so a test registers the builder it needs
 * itself.
 */
#include "support/TestSupport.h"

#include "PaneTestFixtures.h"
#include "core/model/ModelSchema.h"
#include "core/model/Predicate.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/NibCache.h"
#include "panes/NibLoadingView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarLongPressButton.h"
#include "panes/PaneColors.h"
#include "panes/PathPaneBackgroundView.h"
#include "panes/PathPaneContainerControllerOuterPaneView.h"
#include "panes/PathPaneContainerNavigationBar.h"
#include "panes/PathPaneContainerNavigationBarTitleView.h"
#include "panes/PreferenceSavingArrayController.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QLabel>

// A settings object with an instance default for "width" and a class default for "height".
class SettingsTestController : public PreferenceSavingPaneController
{
    Q_OBJECT
public:
    // The key "both" has a default of 100 here and of 5 in the class hook, so the value returned
    // shows which hook was asked first. An invalid variant stands for no default.
    QVariant defaultValueForKey(const QString &key) const override
    {
        return key == "width" || key == "both" ? QVariant(100) : QVariant();
    }
    QVariant classDefaultValueForKey(const QString &key) const override
    {
        return key == "height" || key == "both" ? QVariant(5) : QVariant();
    }
    void preferenceValueForKeyHasBeenChanged(const QString &key) override { changed << key; }
    QStringList changed;
};

// Loading and placing are counted apart, because a nib loads once while its view may be placed
// later or not at all. The name can be changed to ask for a nib that does not exist.
class NibTestController : public NibLoadingPaneController
{
    Q_OBJECT
public:
    QString name = "PaneBasesTestNib";
    QString nibName() const override { return name; }
    void nibDidLoad() override { ++didLoad; }
    void contentViewDidAddToSuperView() override { ++placed; }
    int didLoad = 0;
    int placed = 0;
};

// Claims to have built the content view itself but sets none, which is the case that gets its own
// warning.
class ManualNoViewController : public NibLoadingPaneController
{
    Q_OBJECT
protected:
    bool manuallyCreateContentView() override { return true; }
};

class NibTestView : public NibLoadingView
{
    Q_OBJECT
protected:
    QString nibName() const override { return "PaneBasesTestViewNib"; }
};

// A pane that keeps every default of the base.
class PlainPane : public BaseFunctionPaneController
{
    Q_OBJECT
public:
    using BaseFunctionPaneController::BaseFunctionPaneController;
};
// The registration lets a description name this pane by its class name, as paneDefaults() does.
ALR_REGISTER_FUNCTION_PANE(PlainPane)

class TestPaneBases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void settingWrittenByOneInstanceIsReadByTheNext();
    void writingNothingRemovesAndDefaultsApply();
    void loadNibLoadsOnceAndTeardownTwiceIsHarmless();
    void missingNibIsLoggedAndPlacesNothing();
    void placementLeavesAPlacedViewWhereItIs();
    void nibLoadingViewSizing();
    void paneDefaults();
    void additionalNamePreferenceReloadsThePane();
    void backgroundIsBuiltOnlyInAView();
    void backgroundModes_data();
    void backgroundModes();
    void backgroundFollowsTheTint();
    void sortOrderIsValidatedWhenReadBack_data();
    void sortOrderIsValidatedWhenReadBack();
    void sortOrderRoundTripsThroughTheDefaults();
    void objectToSelectAfterTheNextFetch();
};

void TestPaneBases::init()
{
    setAnimations(false);
    // Values left by an earlier test would hide the defaults: a stored width of 300 would win over
    // the instance default of 100.
    for (const QString &key : UserDefaults::standardUserDefaults().allKeys())
        UserDefaults::standardUserDefaults().removeObjectForKey(key);
}

void TestPaneBases::settingWrittenByOneInstanceIsReadByTheNext()
{
    {
        SettingsTestController first;
        QSignalSpy did(&first, &PreferenceSavingPaneController::didChangeValueForKey);
        first.setPreferenceValue("groupingMode", 2);
        QCOMPARE(did.count(), 1);
        QCOMPARE(first.changed, QStringList({"groupingMode"}));
    }
    // The key in the defaults is the class name, an underscore and the setting's own key, so two
    // classes can use the same setting name without clashing. The change hook gets the short key.
    QCOMPARE(
        UserDefaults::standardUserDefaults().integerForKey("SettingsTestController_groupingMode"),
        2);
    // The first controller is already destroyed, so the value can only come from the user
    // defaults.
    SettingsTestController second;
    QCOMPARE(second.globalKeyForKey("groupingMode"),
             QStringLiteral("SettingsTestController_groupingMode"));
    QCOMPARE(second.preferenceValue("groupingMode").toInt(), 2);
}

void TestPaneBases::writingNothingRemovesAndDefaultsApply()
{
    SettingsTestController first;
    first.setPreferenceValue("width", 300);
    QCOMPARE(first.preferenceValue("width").toInt(), 300);
    // Writing an invalid variant deletes the stored entry, and from then on the default answers
    // again.
    first.setPreferenceValue("width", QVariant());
    QVERIFY(UserDefaults::standardUserDefaults().objectIsMissing("SettingsTestController_width"));
    SettingsTestController second;
    QCOMPARE(second.preferenceValue("width").toInt(), 100); // instance default
    QCOMPARE(second.preferenceValue("height").toInt(), 5);  // class default
    QCOMPARE(second.preferenceValue("both").toInt(), 100);  // the instance is asked first
    // Asked twice, so that a lookup without a result is seen to give the same answer the second
    // time. Reading must not store anything either, which the last check confirms.
    QVERIFY(!second.preferenceValue("unknown").isValid());
    QVERIFY(!second.preferenceValue("unknown").isValid());
    QVERIFY(!second.preferenceValue(QString()).isValid());
    QVERIFY(UserDefaults::standardUserDefaults().objectIsMissing("SettingsTestController_unknown"));
}

void TestPaneBases::loadNibLoadsOnceAndTeardownTwiceIsHarmless()
{
    int built = 0;
    NibCache::registerNib("PaneBasesTestNib", [&](QObject *) {
        ++built;
        return NibContents{new QLabel("content"), nullptr};
    });
    NibTestController controller;
    controller.loadNib();
    // The second call finds the nib loaded and does nothing: neither the builder nor nibDidLoad()
    // runs again.
    controller.loadNib();
    QCOMPARE(built, 1);
    QCOMPARE(controller.didLoad, 1);
    QVERIFY(controller.contentView());
    QWidget container;
    container.resize(300, 200);
    container.show();
    controller.addAsSubViewToContainerView(&container);
    QCOMPARE(controller.contentView()->parentWidget(), &container);
    QCOMPARE(controller.contentView()->geometry(), QRect(0, 0, 300, 200));
    // The container has no layout, so the content view has to follow the new size through the
    // controller's own placement.
    container.resize(400, 250);
    QCOMPARE(controller.contentView()->size(), QSize(400, 250));
    QCOMPARE(controller.placed, 1);
    // Takes the view out of the container but keeps it alive in the controller. As a child it
    // would be deleted together with the container.
    controller.removeFromSuperView();
    QVERIFY(!controller.contentView()->parentWidget());
    // The first call drops the content view, and the second has to cope with there being none.
    controller.teardown();
    controller.teardown();
    QVERIFY(!controller.contentView());
}

void TestPaneBases::missingNibIsLoggedAndPlacesNothing()
{
    NibTestController controller;
    controller.name = "NoSuchNib";
    // An expected message covers one occurrence, and the test fails if it never arrives.
    QTest::ignoreMessage(QtWarningMsg,
                         "Nib named 'NoSuchNib' failed loading from Class NibTestController");
    controller.loadNib();
    QVERIFY(!controller.contentView());
    QVERIFY(!controller.nibHasBeenLoaded());
    QWidget container;
    // A second expectation is needed because a failed load is not remembered as done: placing the
    // view tries again and warns again.
    QTest::ignoreMessage(QtWarningMsg,
                         "Nib named 'NoSuchNib' failed loading from Class NibTestController");
    controller.addAsSubViewToContainerView(&container);
    QVERIFY(container.children().isEmpty());

    ManualNoViewController manual;
    QTest::ignoreMessage(QtWarningMsg,
                         "Manually creating content view did not produce content view from Class "
                         "ManualNoViewController");
    manual.loadNib();
    // Unlike a missing nib, manual creation counts as loaded even when it produced no view.
    QVERIFY(manual.nibHasBeenLoaded());
}

void TestPaneBases::placementLeavesAPlacedViewWhereItIs()
{
    // Registers its own builder under a name another test uses too, so the outcome does not depend
    // on the order in which the tests run.
    NibCache::registerNib("PaneBasesTestNib", [](QObject *) {
        return NibContents{new QLabel("x"), nullptr};
    });
    NibTestController controller;
    QWidget first, second;
    // Placing loads the nib when that has not happened yet, so no loadNib() call is needed before
    // it.
    controller.addAsSubViewToContainerView(&first);
    // The view already has a parent, so this call neither moves it nor runs the placement hook
    // again.
    controller.addAsSubViewToContainerView(&second);
    QCOMPARE(controller.contentView()->parentWidget(), &first);
    QCOMPARE(controller.placed, 1);
}

void TestPaneBases::nibLoadingViewSizing()
{
    NibCache::registerNib("PaneBasesTestViewNib", [](QObject *) {
        auto *content = new QLabel("view");
        content->resize(120, 40);
        return NibContents{content, nullptr};
    });
    QWidget superview;
    superview.resize(500, 300);
    superview.show();
    // With false the view takes the size of its content, 120 by 40, at the origin. With true it
    // fills the superview, 500 by 300, and both it and its content follow when the superview grows
    // to 640 by 480.
    auto *own = NibLoadingView::create<NibTestView>(&superview, false);
    QCOMPARE(own->parentWidget(), &superview);
    QCOMPARE(own->geometry(), QRect(0, 0, 120, 40));
    auto *filling = NibLoadingView::create<NibTestView>(&superview, true);
    QCOMPARE(filling->geometry(), QRect(0, 0, 500, 300));
    QCOMPARE(filling->contentView()->size(), QSize(500, 300));
    superview.resize(640, 480);
    QCOMPARE(filling->size(), QSize(640, 480));
    QCOMPARE(filling->contentView()->size(), QSize(640, 480));
}

void TestPaneBases::paneDefaults()
{
    FakeDocument document;
    TestPaneWindow window(&document);
    window.show();
    // A pane that names no nib and builds nothing has no content view; loading is tried again
    // when it is placed.
    QTest::ignoreMessage(QtWarningMsg, "Nib named '' failed loading from Class PlainPane");
    QTest::ignoreMessage(QtWarningMsg, "Nib named '' failed loading from Class PlainPane");
    window.pathPaneContainerController()->replaceAllFunctionPanesWithFunctionPaneDescription(
        makeDescription("PlainPane"));
    auto *controller = window.pathPaneContainerController();
    auto *pane = controller->currentPaneController();
    QCOMPARE(pane->className(), QStringLiteral("PlainPane"));
    // The class name serves as the help section when the pane names none, and that is enough for a
    // help button to appear in the bar.
    QCOMPARE(pane->sectionIdentifierForHelp(), QStringLiteral("PlainPane"));
    QVERIFY(pane->helpButtonIfAvailable());
    const QList<QWidget *> barViews = controller->navigationBar()->allViewsWithoutSpacers();
    QVERIFY(barViews.contains(pane->helpButtonIfAvailable()));
    QVERIFY(controller->navigationBar()->deferToNewWindowButton());
    QVERIFY(!controller->bottomButtonBarForCurrentPane()->isVisibleTo(&window)); // no items: hidden
    QCOMPARE(pane->bottomLayoutMargin(), 0);
    // The base class supplies this placeholder as the title of a pane that sets no name.
    QCOMPARE(controller->navigationBar()->titleView()->paneNameString(),
             QStringLiteral("No Display Name has been set"));
    QCOMPARE(pane->pathPaneBackgroundMode(), 0);
    QVERIFY(pane->topBarBackgroundIsVisible());
    // A pane with bottom-bar items shows the bar and reserves its height.
    auto described = makeDescription("ListTestPane");
    // The attribute is set before the pane is created, so the first population of the bar already
    // finds an item.
    described->setAttribute("bottomButton", true);
    controller->replaceAllFunctionPanesWithFunctionPaneDescription(described);
    QVERIFY(controller->bottomButtonBarForCurrentPane()->isVisibleTo(&window));
    QVERIFY(controller->currentPaneController()->bottomLayoutMargin() >= 48);
    // Losing its items later hides the bar again.
    controller->currentPaneController()->functionPaneDescription()->setAttribute("bottomButton",
                                                                                 false);
    // Populating again after the attribute has changed brings the bar up to date: it is hidden and
    // the reserved margin returns to 0.
    controller->currentPaneController()->startBottomButtonBarPopulate();
    QVERIFY(!controller->bottomButtonBarForCurrentPane()->isVisibleTo(&window));
    QCOMPARE(controller->currentPaneController()->bottomLayoutMargin(), 0);
}

void TestPaneBases::additionalNamePreferenceReloadsThePane()
{
    FakeDocument document;
    TestPaneWindow window(&document);
    window.present("ListTestPane");
    // A guarded pointer turns null when the old pane is deleted. A plain pointer could match by
    // chance if the new pane were given the same address.
    QPointer<BaseFunctionPaneController> pane =
        window.pathPaneContainerController()->currentPaneController();
    UserDefaults::standardUserDefaults().setObject(
        BaseFunctionPaneController::PersonAdditionalNamePreferenceKey, "nickname");
    QVERIFY(window.pathPaneContainerController()->currentPaneController() != pane.data());
    QCOMPARE(window.pathPaneContainerController()->currentPaneController()->className(),
             QStringLiteral("ListTestPane"));
}

void TestPaneBases::backgroundIsBuiltOnlyInAView()
{
    // Without a parent nothing is built, although mode 600 calls for a gradient. The subviews
    // appear once setParent() puts the view into another one.
    PathPaneBackgroundView loose(QRect(0, 0, 200, 100), 600);
    QVERIFY(!loose.viewForSubviews());
    QVERIFY(!loose.gradientView());
    QWidget parent;
    loose.setParent(&parent);
    QVERIFY(loose.viewForSubviews());
    QVERIFY(loose.gradientView());
    QCOMPARE(loose.gradientView()->colors().size(), 2);
    // The view lives on the stack and the parent, declared later, is destroyed first. If it were
    // still a child, the parent would try to delete it.
    loose.setParent(nullptr);
}

void TestPaneBases::backgroundModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind"); // fill, clear, gradient, blobs, none
    // The number of gradient colours. It is compared only for the gradient and blobs kinds, so the
    // 0 in the other rows is a filler.
    QTest::addColumn<int>("colours");
    QTest::newRow("0") << 0 << "fill" << 0;
    QTest::newRow("1") << 1 << "fill" << 0;
    QTest::newRow("10") << 10 << "fill" << 0;
    QTest::newRow("11") << 11 << "gradient" << 2;
    QTest::newRow("12") << 12 << "gradient" << 2;
    QTest::newRow("500") << 500 << "blobs" << 3;
    QTest::newRow("600") << 600 << "gradient" << 2;
    QTest::newRow("1000") << 1000 << "none" << 0;
    // A mode the view does not know still gets a fill view, but one without a valid colour.
    QTest::newRow("20 (unknown)") << 20 << "clear" << 0;
}

void TestPaneBases::backgroundModes()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    QFETCH(int, colours);
    QWidget parent;
    auto *background = new PathPaneBackgroundView(QRect(0, 0, 200, 100), mode, &parent);
    // Pane content belongs in viewForSubviews(), not in the background itself, because that view
    // sits at a different depth depending on the mode.
    auto *content = new QLabel("pane", background->viewForSubviews());
    QVERIFY(background->viewForSubviews());
    if (kind == "fill" || kind == "clear") {
        QVERIFY(background->fillView());
        QCOMPARE(background->fillView()->fillColor().isValid(), kind == "fill");
        QCOMPARE(background->viewForSubviews()->parentWidget(), background->fillView());
    } else if (kind == "gradient" || kind == "blobs") {
        QVERIFY(background->gradientView());
        QCOMPARE(background->gradientView()->colors().size(), colours);
        // The blobs kind also has a gradient view; the blobs view is what sets it apart from a
        // plain gradient.
        QCOMPARE(background->blobsView() != nullptr, kind == "blobs");
        if (kind == "blobs")
            QVERIFY(background->blobsView()->blobCount() > 0);
    } else {
        QVERIFY(!background->fillView() && !background->gradientView());
        QCOMPARE(background->viewForSubviews()->parentWidget(), background);
    }
    // Another mode keeps the pane's views.
    background->setBackgroundMode(mode == 11 ? 0 : 11);
    QCOMPARE(content->parentWidget(), background->viewForSubviews());
}

void TestPaneBases::backgroundFollowsTheTint()
{
    FakeDocument document;
    TestPaneWindow window(&document);
    // The tint is set before the background exists, so the background has to pick it up while it
    // is being built.
    window.setCustomWindowTintColor(QColor(200, 40, 40));
    auto *background =
        new PathPaneBackgroundView(QRect(0, 0, 200, 100), 11, window.centralWidget());
    QCOMPARE(background->lastKnownTintColor(), QColor(200, 40, 40));
    const QList<QColor> red = background->gradientView()->colors();
    // If the gradient view were rebuilt, this pointer would no longer match the current one, even
    // if the new view had equal colours.
    QPointer<PathPaneBackgroundViewGradientView> gradient = background->gradientView();
    background->updateForChangedTintColor(); // the same tint: nothing is rebuilt
    QCOMPARE(background->gradientView(), gradient.data());
    // No update call follows, so the background has to learn of the new tint from the window by
    // itself.
    window.setCustomWindowTintColor(QColor(40, 40, 200));
    QCOMPARE(background->lastKnownTintColor(), QColor(40, 40, 200));
    QVERIFY(background->gradientView()->colors() != red);
    // The expected colour depends on the appearance the test runs under, with a fraction of 0.1
    // for dark and 0.125 for light.
    QCOMPARE(background->gradientView()->colors().first(),
             PaneColors::blended(PaneColors::predominantBackgroundColor(),
                                 PaneColors::isDarkAppearance() ? 0.1 : 0.125,
                                 QColor(40, 40, 200)));
}

void TestPaneBases::sortOrderIsValidatedWhenReadBack_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QString>("restoredKeys");
    // Builds one entry in its stored form. The expected strings mark ascending with + and
    // descending with -, so "name" with false reads "name-".
    auto entry = [](const QString &key, bool ascending) {
        return QVariant(QVariantMap{{"key", key}, {"ascending", ascending}});
    };
    QTest::newRow("attribute") << QVariantList{entry("name", false)} << "name-";
    QTest::newRow("through a to-one")
        << QVariantList{entry("place.placeName", true), entry("name", true)}
        << "place.placeName+,name+";
    // One bad entry rejects the whole list: the valid "name" does not survive next to "password".
    QTest::newRow("unknown key") << QVariantList{entry("name", true), entry("password", true)}
                                 << "";
    // A path may pass through a to-one relation such as place, but not through a to-many one such
    // as events.
    QTest::newRow("to-many in the path") << QVariantList{entry("events.date", true)} << "";
    QTest::newRow("malformed") << QVariantList{QVariant("name")} << "";
    QTest::newRow("empty") << QVariantList{} << "";
}

void TestPaneBases::sortOrderIsValidatedWhenReadBack()
{
    QFETCH(QVariantList, stored);
    QFETCH(QString, restoredKeys);
    UserDefaults::standardUserDefaults().setObject("PlaceDetailsSortOrder", stored);
    PreferenceSavingArrayController controller;
    // The order of these calls matters. Setting the defaults key reads the stored list back, so by
    // then the entity must be known for checking the key paths, and the order to fall back on must
    // be in place.
    controller.setEntity(ModelSchema::instance().entity("PlaceDetail"));
    controller.setSortDescriptors({{"kept", true}});
    controller.setKeyForSavingUserDefaults("PlaceDetailsSortOrder");
    QStringList keys;
    for (const SortDescriptor &d : controller.sortDescriptors())
        keys << d.keyPath + (d.ascending ? "+" : "-");
    // An empty expectation means the stored list was refused or held nothing, and the order set
    // beforehand is still there as "kept+".
    QCOMPARE(keys.join(','), restoredKeys.isEmpty() ? QStringLiteral("kept+") : restoredKeys);
}

void TestPaneBases::objectToSelectAfterTheNextFetch()
{
    PreferenceSavingArrayController controller;
    controller.setFetcher([] { return QVariantList{"a", "b", "c"}; });
    // The wish is recorded before there are any objects and is met by the next fetch.
    controller.setObjectToSelectFirst("b");
    // The spy starts after the wish was recorded, so the single change it counts comes from the
    // fetch.
    QSignalSpy changes(&controller, &PreferenceSavingArrayController::selectedObjectsChanged);
    controller.fetch();
    QCOMPARE(controller.selectedObjects(), QVariantList({"b"}));
    QCOMPARE(changes.count(), 1);
    controller.setObjectToSelectFirst("z"); // not arranged: not selected
    controller.fetch();
    // "z" is not among the fetched objects, so the earlier selection of "b" stays instead of being
    // cleared.
    QCOMPARE(controller.selectedObjects(), QVariantList({"b"}));
    // The order is saved when the controller goes.
    {
        PreferenceSavingArrayController saving;
        saving.setKeyForSavingUserDefaults("SavedOrder");
        saving.setSortDescriptors({{"name", false}});
    }
    QCOMPARE(UserDefaults::standardUserDefaults().arrayForKey("SavedOrder").size(), 1);
}

void TestPaneBases::sortOrderRoundTripsThroughTheDefaults()
{
    // The controller keeps the model's own sort descriptors, case folding included.
    const FetchRequest request{QStringLiteral("PlaceDetail"), Predicate(),
                               {{QStringLiteral("place.placeName"), false, true},
                                {QStringLiteral("name"), true, false}}};
    {
        // The inner scope ends the life of this controller, and that is when its order is written
        // to the defaults.
        PreferenceSavingArrayController saving;
        saving.setKeyForSavingUserDefaults("RoundTripOrder");
        saving.setSortDescriptors(QList<SortDescriptor>(request.sortDescriptors.begin(),
                                                        request.sortDescriptors.end()));
    }
    // A new controller has no order of its own, so what it returns after the key is set was read
    // from the defaults.
    PreferenceSavingArrayController controller;
    controller.setEntity(ModelSchema::instance().entity("PlaceDetail"));
    controller.setKeyForSavingUserDefaults("RoundTripOrder");
    const QList<SortDescriptor> restored = controller.sortDescriptors();
    QCOMPARE(restored.size(), 2);
    QCOMPARE(restored.at(0).keyPath, QStringLiteral("place.placeName"));
    // The two descriptors carry opposite flags, false and true against true and false, so mixing
    // up direction and case folding would show.
    QVERIFY(!restored.at(0).ascending);
    QVERIFY(restored.at(0).caseInsensitive);
    QCOMPARE(restored.at(1).keyPath, QStringLiteral("name"));
    QVERIFY(restored.at(1).ascending);
    QVERIFY(!restored.at(1).caseInsensitive);
}

// The classes with Q_OBJECT are declared in this source file, so the generated moc code has to be
// included after them.
ALR_TEST_MAIN(TestPaneBases)
#include "tst_panebases.moc"
