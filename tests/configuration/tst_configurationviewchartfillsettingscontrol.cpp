/*
 * Puts the chart fill editor into a ConfigurationView over a fake configuration with one property,
 * "fill", and checks both ends: which sub-controls exist on the widget, and what value and how
 * many writes reached the configuration. The tests build a fresh panel, drive the control through
 * its type popup, its gradient editor or synthetic mouse events, and read the property back. The
 * gradient editor is absent for a solid fill and for no fill, so tests that need it start from a
 * gradient type before fetching it.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewChartFillSettingsControl.h"
#include "core/charts/ChartFillSettings.h"
#include "core/configuration/ChartFillSettingsConfigurationUserInterfaceConfiguration.h"

#include <QComboBox>
#include <QMouseEvent>

namespace {

// The view is given a raw pointer to the configuration object. Members are destroyed in reverse
// order, so the view goes first and never outlives the object it shows.
struct Panel
{
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    // Searches the widget tree on each call, and gives null if the view holds no such control.
    ConfigurationViewChartFillSettingsControl *control() const
    {
        return view->findChild<ConfigurationViewChartFillSettingsControl *>();
    }
    // Reads from the configuration, not from the widget, so a matching value proves that the edit
    // was written through.
    ChartFillSettings value() const { return object->value(QStringLiteral("fill")).value<ChartFillSettings>(); }
};

Panel panel(const ChartFillSettings &fill, int intent = 0)
{
    Panel p;
    p.object = std::make_unique<FakeConfiguration>(QList<FakeConfiguration::Property>{
        {QStringLiteral("fill"), QVariant::fromValue(fill),
         FakeConfiguration::describe<ChartFillSettingsConfigurationUserInterfaceConfiguration>(QStringLiteral("Fill"))}});
    // The view keeps the address of the heap object, which stays the same when the panel is
    // returned and its unique_ptr moves.
    p.view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{p.object.get()}, nullptr, intent);
    p.view->resize(intent == 1 ? 280 : 500, 200);
    return p;
}

// The steps stay at their defaults. Several tests rely on a default fill having exactly two of
// them.
ChartFillSettings fillOfType(int type)
{
    ChartFillSettings fill;
    fill.setFillType(type);
    return fill;
}

// Finds the entry by its data, so the tests don't depend on the order of the popup. The handler is
// called by hand once the index is set; the pair must amount to a single write, which
// subControlsFollowTheFillType counts.
void choose(ConfigurationViewChartFillSettingsControl *control, int type)
{
    const int index = control->fillTypePopupButton()->findData(type);
    control->fillTypePopupButton()->setCurrentIndex(index);
    control->fillTypePopupDidChange(index);
}

// sendEvent delivers before it returns, so the effect can be checked on the next line. The changed
// button is given as left throughout, while "buttons" holds what is still down afterwards: left
// for a press or a move, none for a release.
void mouse(QWidget *w, QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the test of the same name.
class TestConfigurationViewChartFillSettingsControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subControlsFollowTheFillType()
    {
        Panel p = panel(fillOfType(ChartFillSettings::SolidColorFill));
        auto *control = p.control();
        QVERIFY(control->solidColorWell() && !control->gradientControl());
        // Measured with the colour well present, to show below that taking the well away does not
        // change the height the control asks for.
        const int height = control->requiredHeightForWidth(500);
        choose(control, ChartFillSettings::NoFill);
        QCOMPARE(p.value().fillType(), int(ChartFillSettings::NoFill));
        QVERIFY(!control->solidColorWell() && !control->gradientControl());
        QCOMPARE(control->requiredHeightForWidth(500), height);
        choose(control, ChartFillSettings::LinearGradientFill);
        QVERIFY(control->gradientControl() && control->linearGradientAngleSlider());
        choose(control, ChartFillSettings::RadialGradientFill);
        QVERIFY(control->gradientControl() && !control->linearGradientAngleSlider());
        // Three choices, three writes: the starting value does not count, and rebuilding the
        // sub-controls must not write anything back.
        QCOMPARE(p.object->writeCount("fill"), 3);
    }

    void draggingAStopReportsOnceAtMouseUp()
    {
        Panel p = panel(fillOfType(ChartFillSettings::LinearGradientFill));
        auto *gradient = p.control()->gradientControl();
        QVERIFY(gradient);
        // The handle's rectangle depends on the widget's size, so the size is fixed before the
        // rectangle is read.
        gradient->resize(400, 32);
        const QRectF handle = gradient->rectForGradientStep(1);
        // A baseline, so that the checks below count only the writes made by the mouse events.
        const int writes = p.object->writeCount("fill");
        // A click without a move reports nothing.
        mouse(gradient, QEvent::MouseButtonPress, handle.center(), Qt::LeftButton);
        mouse(gradient, QEvent::MouseButtonRelease, handle.center(), Qt::NoButton);
        QCOMPARE(gradient->selectedColorStep(), 1);
        QCOMPARE(p.object->writeCount("fill"), writes);
        // Dragged past the start: pinned at 0, reported once.
        mouse(gradient, QEvent::MouseButtonPress, handle.center(), Qt::LeftButton);
        mouse(gradient, QEvent::MouseMove, QPointF(-100, handle.center().y()), Qt::LeftButton);
        mouse(gradient, QEvent::MouseMove, QPointF(-200, handle.center().y()), Qt::LeftButton);
        mouse(gradient, QEvent::MouseButtonRelease, QPointF(-200, handle.center().y()), Qt::NoButton);
        // Two moves and one release add one write. A write per move would give a higher count
        // here.
        QCOMPARE(p.object->writeCount("fill"), writes + 1);
        QCOMPARE(p.value().colorSteps().at(1).position, 0.0);
        // A click beside every handle clears the selection.
        mouse(gradient, QEvent::MouseButtonPress, QPointF(200, 30), Qt::LeftButton);
        // -1 stands for no selected step. The colour well then has nothing to edit and must be
        // disabled.
        QCOMPARE(gradient->selectedColorStep(), -1);
        QVERIFY(!gradient->colorStepColorWell()->isEnabled());
    }

    void stopsAreAddedAndTwoAlwaysStay()
    {
        Panel p = panel(fillOfType(ChartFillSettings::RadialGradientFill));
        auto *gradient = p.control()->gradientControl();
        gradient->setSelectedColorStep(0);
        QVERIFY(!gradient->removeStepButton()->isEnabled());
        // Called directly, which gets past the disabled button: the method itself must also refuse
        // to go below two steps.
        gradient->removeStep();
        QCOMPARE(p.value().colorSteps().size(), 2);
        gradient->addStep();
        const ChartFillSettings added = p.value();
        QCOMPARE(added.colorSteps().size(), 3);
        // The new step goes to the end of the list, at index 2, and becomes the selected one, so
        // the removal below takes out that same step.
        QCOMPARE(gradient->selectedColorStep(), 2);
        QCOMPARE(added.colorSteps().at(2).color.alpha(), 255);
        QVERIFY(added.colorSteps().at(2).position < 1.0);
        QVERIFY(gradient->removeStepButton()->isEnabled());
        gradient->removeStep();
        QCOMPARE(p.value().colorSteps().size(), 2);
        QCOMPARE(gradient->selectedColorStep(), -1);
    }

    // Index 2 exists among three steps but not among the two of the replacement, whose last index
    // is 1, so the selection has to fall back to -1.
    void newSettingsKeepTheSelectionOnlyWhereItExists()
    {
        ChartFillSettings three = fillOfType(ChartFillSettings::LinearGradientFill);
        three.addNewColorStep();
        Panel p = panel(three);
        auto *gradient = p.control()->gradientControl();
        gradient->setSelectedColorStep(2);
        // The change comes from the configuration, not from the control, so this covers the path
        // on which the editor is refilled from outside.
        p.object->setValue(QStringLiteral("fill"), QVariant::fromValue(fillOfType(ChartFillSettings::LinearGradientFill)));
        QCOMPARE(gradient->selectedColorStep(), -1);
    }

    void theEditorSizeFollowsTheIntent_data()
    {
        QTest::addColumn<int>("intent");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("buttonsBelow");
        QTest::newRow("inspector") << 1 << 56 << true;
        QTest::newRow("popover") << 0 << 32 << false;
    }
    void theEditorSizeFollowsTheIntent()
    {
        QFETCH(int, intent);
        QFETCH(int, height);
        QFETCH(bool, buttonsBelow);
        Panel p = panel(fillOfType(ChartFillSettings::LinearGradientFill), intent);
        auto *control = p.control();
        control->resize(intent == 1 ? 280 : 500, control->requiredHeightForWidth(500));
        // Lays the children out at once, so their geometry can be read without waiting for the
        // event loop.
        control->layoutSubviews();
        auto *gradient = control->gradientControl();
        QCOMPARE(gradient->height(), height);
        // One comparison serves both rows: the button's top lies below the gradient strip for
        // intent 1 and not below it for intent 0.
        QCOMPARE(gradient->addStepButton()->y() > int(gradient->gradientRect().bottom()), buttonsBelow);
    }

    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        // The appearance is set before the panel is built and put back at the end, because it
        // outlasts this test.
        TestSupport::setDarkAppearance(dark);
        ChartFillSettings fill = fillOfType(ChartFillSettings::LinearGradientFill);
        fill.addNewColorStep();
        // Index 2 is the step just added behind the two default ones.
        fill.setColorOfStep(2, QColor(240, 180, 60));
        Panel p = panel(fill, intent);
        ControlScreenshotSupport::grabPanel(p.view.get(), QStringLiteral("fillcontrol"), dark, intent);
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestConfigurationViewChartFillSettingsControl)
#include "tst_configurationviewchartfillsettingscontrol.moc"
