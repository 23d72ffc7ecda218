/*
 * Checks that an options controller passes values to its saving delegate, announces real changes
 * and owns its presenter. A new value is offered to the delegate, if there is one, and is reported
 * through both a signal and a delegate callback. The delegate here is an in-memory map that can be
 * told to refuse, so one test body covers the storing, refusing and missing cases.
 */
#include "support/TestSupport.h"

#include "core/panes/BaseOptionsController.h"
#include "core/panes/BaseOptionsPresenter.h"
#include "core/panes/OptionsSavingDelegateProtocol.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// Stores what it is given, unless told to refuse.
class StoringDelegate : public OptionsSavingDelegateProtocol
{
public:
    bool stores = true;
    QVariantMap stored;
    int changes = 0;
    bool savePreferenceValue(const QVariant &value, const QString &key) override
    {
        if (stores)
            stored.insert(key, value);
        return stores;
    }
    QVariant loadPreferenceValueForKey(const QString &key) override { return stored.value(key); }
    void optionsDidChangeForOptionsController(BaseOptionsController *) override { ++changes; }
};

} // namespace

class TestBaseOptionsController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesGoThroughTheDelegate_data();
    void valuesGoThroughTheDelegate();
    void anUnchangedValueIsNotAnnounced();
    void presenterIsOwned();
};

void TestBaseOptionsController::valuesGoThroughTheDelegate_data()
{
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<bool>("delegateStores");
    QTest::addColumn<bool>("inDelegate");
    QTest::newRow("storing delegate") << true << true << true;
    QTest::newRow("delegate that keeps nothing") << true << false << false;
    QTest::newRow("no delegate") << false << false << false;
}

void TestBaseOptionsController::valuesGoThroughTheDelegate()
{
    QFETCH(bool, withDelegate);
    QFETCH(bool, delegateStores);
    QFETCH(bool, inDelegate);
    // Declared before the controller, so it is destroyed after it and the pointer handed over
    // stays valid for the controller's whole life.
    StoringDelegate delegate;
    delegate.stores = delegateStores;
    BaseOptionsController controller(QStringLiteral("tree"), nullptr);
    QCOMPARE(controller.optionsObject(), QVariant(QStringLiteral("tree")));
    if (withDelegate)
        controller.setOptionsSavingDelegate(&delegate);
    QSignalSpy changed(&controller, &BaseOptionsController::optionValueChanged);
    // Nothing is stored yet, so the caller's default of 4 comes back.
    QCOMPARE(controller.valueForKey("generations", 4), QVariant(4));
    controller.setValueForKey(6, "generations");
    // The controller also answers 6 in the two rows where nothing reaches the map, so it must keep
    // the value itself.
    QCOMPARE(controller.valueForKey("generations", 4), QVariant(6));
    QCOMPARE(delegate.stored.contains("generations"), inDelegate);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("generations"));
    // A delegate that refuses the value is still told once that the options changed.
    QCOMPARE(delegate.changes, withDelegate ? 1 : 0);
}

void TestBaseOptionsController::anUnchangedValueIsNotAnnounced()
{
    StoringDelegate delegate;
    delegate.stored.insert("showPlaces", true);
    BaseOptionsController controller(QVariant(), nullptr);
    controller.setOptionsSavingDelegate(&delegate);
    QSignalSpy changed(&controller, &BaseOptionsController::optionValueChanged);
    // The map already holds true for this key, so setting true again is no change.
    controller.setValueForKey(true, "showPlaces");
    controller.setValueForKey(true, QString());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(delegate.changes, 0);
}

void TestBaseOptionsController::presenterIsOwned()
{
    BaseOptionsController controller(QVariant(), nullptr);
    // QPointer turns null when its object is deleted, which makes the deletion visible without
    // touching freed memory.
    QPointer<BaseOptionsPresenter> first = new BaseOptionsPresenter(&controller);
    QCOMPARE(first->optionsController(), &controller);
    controller.setOptionsPresenter(first);
    // Setting the current presenter again must not delete it.
    controller.setOptionsPresenter(first);
    QVERIFY(first);
    QPointer<BaseOptionsPresenter> second = new BaseOptionsPresenter(&controller);
    controller.setOptionsPresenter(second);
    QVERIFY(!first);
    QCOMPARE(controller.optionsPresenter(), second.data());
    controller.teardown();
    // A second teardown finds no presenter left and must do nothing.
    controller.teardown();
    QVERIFY(!second);
    QVERIFY(!controller.optionsPresenter());
}

ALR_TEST_MAIN(TestBaseOptionsController)
#include "tst_baseoptionscontroller.moc"
