// A panel with three tabs, a mid group, both minor group forms and every basic control, in
// the three display intents, light and dark, grabbed for a person to look at.
#include "support/FakeConfiguration.h"
#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"
#include "configuration/ConfigurationViewMidGroupControl.h"
#include "core/configuration/ActionsConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ColorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/DateSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/NumberConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/PopupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/SliderConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/TextConfigurationUserInterfaceControlConfiguration.h"
#include "platform/CommonColorsHelper.h"
#include "platform/widgets/AppearanceController.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

using Place = FakeConfiguration::Place;
using F = FakeConfiguration;

namespace {

// QImage starts with undefined pixels, so the fill is what gives every one of the 13 by 13 pixels
// its colour. The ARGB format keeps an alpha part if the colour has one.
QImage swatch(const QColor &color)
{
    QImage image(13, 13, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Groups are added first, then the properties, each of which names its groups by identifier
// through its Place. The caller owns the result and hands only a raw pointer to the view, so it
// has to keep the object alive as long as the view uses it.
std::unique_ptr<FakeConfiguration> showcase()
{
    auto c = std::make_unique<FakeConfiguration>();
    c->setTitle("Chart options");
    // These three major groups become the tabs that screenshots() walks through with the indexes 0
    // to 2.
    c->addMajorGroup("layout", "Layout", 0);
    c->addMajorGroup("style", "Style", 1);
    c->addMajorGroup("output", "Output", 2);
    // This minor group has an explaining sentence besides its title; the two others have a title
    // alone, so the pictures show groups with and without one.
    c->addMinorGroup("persons", "Persons",
                     "Which persons the chart shows and how their boxes are labelled.");
    c->addMinorGroup("spacing", "Spacing");
    // The two lists run in parallel: placement "names" gets the title "Names", "dates" gets
    // "Dates". A control picks its page through the third field of its Place, so a renamed
    // placement has to be changed there too.
    c->addMidGroup("boxes", {"names", "dates"}, {"Names", "Dates"});
    c->addMinorGroup("dateBox", "Date display");

    // The fields are major group, mid group, placement and minor group. The two empty ones put the
    // box straight on the Layout tab, outside the mid group.
    const Place persons{"layout", {}, {}, "persons"};
    // Each property is a name, a starting value and a description. The number after the place
    // starts again from 0 in each new place, here 0 to 3 within "persons".
    c->addProperty({"generations", 4.0,
                    F::describe<NumberConfigurationUserInterfaceControlConfiguration>(
                        "Generations", persons, 0, [](auto &d) {
                            d.setMinimumRange(1);
                            d.setMaximumRange(30);
                        })});
    // This check box and the next both ask for two columns and take the neighbouring positions 1
    // and 2; "living" below does not ask for it and carries an explanation instead.
    c->addProperty(
        {"showSpouses", 1,
         F::describe<CheckboxConfigurationUserInterfaceControlConfiguration>(
             "Show spouses", persons, 1, [](auto &d) { d.setPreferresTwoColumnLayout(true); })});
    c->addProperty(
        {"showSiblings", 0,
         F::describe<CheckboxConfigurationUserInterfaceControlConfiguration>(
             "Show siblings", persons, 2, [](auto &d) { d.setPreferresTwoColumnLayout(true); })});
    c->addProperty({"living", 1,
                    F::describe<CheckboxConfigurationUserInterfaceControlConfiguration>(
                        "Hide details of living persons", persons, 3, [](auto &d) {
                            d.setExplanationString(
                                "Names stay visible; dates and places are left out.");
                        })});
    const Place spacing{"layout", {}, {}, "spacing"};
    // With a maximum of 1 and display as a percentage, the starting value 0.4 stands for 40
    // percent.
    c->addProperty({"distance", 0.4,
                    F::describe<SliderConfigurationUserInterfaceControlConfiguration>(
                        "Distance", spacing, 0, [](auto &d) {
                            d.setMaximumRange(1);
                            d.setNumberOfTickMarks(5);
                            d.setShowsNumbersBelowTickMark(true);
                            d.setCanEnterNumericalValue(true);
                            d.setDisplayAsPercentValue(true);
                        })});
    // The value is matched with the number of an item, so 1 stands for "Given names first". The
    // separator carries 0, and "Custom…" carries the special tag together with the object "custom"
    // in place of a number of its own.
    c->addProperty(
        {"nameFormat", qint64(1),
         F::describe<PopupConfigurationUserInterfaceControlConfiguration>(
             "Name format", Place{"layout", "boxes", "names"}, 0, [](auto &d) {
                 d.setPopupItems(
                     {{"Given names first", 1},
                      {"Surname first", 2},
                      {PopupItemConfigurationUserInterfaceControlConfiguration_SeparatorItemTitle,
                       0},
                      {"Custom…",
                       PopupConfigurationUserInterfaceControlConfiguration::RepresentedObjectTag,
                       "custom"}});
             })});
    c->addProperty({"prefix", "",
                    F::describe<TextConfigurationUserInterfaceControlConfiguration>(
                        "Prefix", Place{"layout", "boxes", "names"}, 1)});
    c->addProperty({"fromDate", "ABT 1850",
                    F::describe<DateSelectorConfigurationUserInterfaceControlConfiguration>(
                        "From", Place{"layout", "boxes", "dates", "dateBox"}, 0)});
    // This is the malformed date: "spring" is an ordinary word, whereas the "ABT" of the field
    // above is the GEDCOM qualifier for an approximate date.
    c->addProperty({"toDate", "spring 1900",
                    F::describe<DateSelectorConfigurationUserInterfaceControlConfiguration>(
                        "Until", Place{"layout", "boxes", "dates", "dateBox"}, 1)});

    c->addProperty({"background", QColor(250, 244, 230),
                    F::describe<ColorConfigurationUserInterfaceControlConfiguration>(
                        "Background", Place{"style"}, 0)});
    // The alpha of 160 out of 255 makes the colour about 63 percent opaque, which gives the alpha
    // support switched on here something to show.
    c->addProperty(
        {"lines", QColor(40, 90, 160, 160),
         F::describe<ColorConfigurationUserInterfaceControlConfiguration>(
             "Lines", Place{"style"}, 1, [](auto &d) { d.setSupportsAlphaValue(true); })});
    // The empty braces in each item skip the represented object to reach the image. The value 2
    // stands for "By generation", the item with the orange swatch.
    c->addProperty({"palette", qint64(2),
                    F::describe<PopupConfigurationUserInterfaceControlConfiguration>(
                        "Box colours", Place{"style"}, 2, [](auto &d) {
                            d.setPopupItems(
                                {{"By gender", 1, {}, swatch(QColor(90, 140, 220))},
                                 {"By generation", 2, {}, swatch(QColor(230, 150, 60))}});
                        })});
    // The name is tied to the enabled rule at the end of this function, which turns off just this
    // control. It therefore shows the disabled look and an explanation in its error form together.
    c->addProperty({"disabledColour", QColor(Qt::darkGreen),
                    F::describe<ColorConfigurationUserInterfaceControlConfiguration>(
                        "Highlight", Place{"style"}, 3, [](auto &d) {
                            d.setExplanationString("Needs a highlighted person.");
                            d.setExplanationStringIsErrorMessage(true);
                        })});

    // The value contains a line break, so the multi-line form has two lines to show.
    c->addProperty({"footer", "Made with care\nfor the reunion",
                    F::describe<TextConfigurationUserInterfaceControlConfiguration>(
                        "Footer", Place{"output"}, 0, [](auto &d) { d.setMultiLine(true); })});
    // Actions are commands and hold no value, hence the empty braces in the value's place.
    c->addProperty({"commands",
                    {},
                    F::describe<ActionsConfigurationUserInterfaceControlConfiguration>(
                        "", Place{"output"}, 1, [](auto &d) {
                            // The items get titles and nothing to run; they are there to be seen,
                            // not clicked.
                            ActionItemConfigurationUserInterfaceControlConfiguration reset,
                                defaults;
                            reset.setTitle("Reset");
                            defaults.setTitle("Use as default");
                            d.setActions({reset, defaults});
                        })});
    c->addProperty(
        {"more",
         {},
         F::describe<ActionsConfigurationUserInterfaceControlConfiguration>(
             "More", Place{"output"}, 2, [](auto &d) {
                 ActionItemConfigurationUserInterfaceControlConfiguration a, b;
                 a.setTitle("Export settings…");
                 b.setTitle("Import settings…");
                 d.setActions({a, b});
                 // The same kind of description as "commands", which leaves the mode alone; this
                 // line alone asks for the pull-down form.
                 d.setMode(ActionsConfigurationUserInterfaceControlConfiguration::PullDownMode);
             })});
    // The rule looks at the name only and ignores the object's values, so the answer stays the
    // same for the whole run.
    c->setEnabledRule(
        [](const FakeConfiguration &, const QString &name) { return name != "disabledColour"; });
    return c;
}

} // namespace

// The tests check little themselves: that a picture was written and that the panel has some
// height. Two appearances, three intents and four pictures each make 24 files, plus one of the
// sheet.
class TestConfigurationScreenshots : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void screenshots()
    {
        AppearanceController appearance(qApp);
        // Indexed by intent, so intent 1 is drawn 300 pixels wide. A further intent needs an entry
        // here as well as a higher loop limit.
        const int widths[] = {460, 300, 360};
        for (int dark = 0; dark <= 1; ++dark) {
            // The appearance is switched and the colours are told of it before the object and the
            // view are built, so each view starts out in the appearance that its file name
            // carries.
            appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                                   : AppearanceController::ForceLight);
            CommonColorsHelper::userInterfaceAppearanceChanged();
            const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            for (int intent = 0; intent <= 2; ++intent) {
                // The object is declared before the view, so it is destroyed after it.
                auto object = showcase();
                ConfigurationView view({object.get()}, nullptr, intent);
                view.setAutoFillBackground(true);
                const int w = widths[intent];
                for (int tab = 0; tab < 3; ++tab) {
                    // The tab is chosen before the height is asked for, and the height is asked
                    // for again on every tab, because the pages differ in content.
                    view.tabView()->setCurrentIndex(tab);
                    view.resize(w, view.requiredHeightForWidth(w));
                    QVERIFY(view.height() > 100);
                    // For intent 1, tab 2 and the dark pass the name becomes
                    // "configuration-intent1-tab2-dark".
                    QVERIFY(!TestSupport::grabToPng(&view,
                                                    QStringLiteral("configuration-intent%1-tab%2%3")
                                                        .arg(intent)
                                                        .arg(tab)
                                                        .arg(suffix))
                                 .isEmpty());
                }
                // The second page of the mid group: the date fields, one of them malformed.
                view.tabView()->setCurrentIndex(0);
                // The search goes through all levels of children, and "boxes" is the only mid
                // group, so exactly one is expected.
                const auto mids = view.findChildren<ConfigurationViewMidGroupControl *>();
                QCOMPARE(mids.size(), 1);
                mids.first()->tabView()->setCurrentIndex(1);
                QVERIFY(
                    !TestSupport::grabToPng(
                         &view,
                         QStringLiteral("configuration-intent%1-dates%2").arg(intent).arg(suffix))
                         .isEmpty());
                view.teardown();
            }
        }
    }

    void sheet()
    {
        auto object = showcase();
        auto *view = new ConfigurationView({object.get()}, nullptr, 0);
        QWidget window;
        window.resize(700, 640);
        window.show();
        // No button has the index -1, so the value shows that the callback has not run yet.
        qint64 result = -1;
        view->showAsSheetWithWindowForSheet(&window, 460, {"Print", "Cancel"},
                                            [&](qint64 r) { result = r; });
        // The view now sits inside the sheet, so its window is the sheet itself and no longer a
        // window of its own.
        QWidget *sheetWindow = view->window();
        QVERIFY(sheetWindow != &window);
        QVERIFY(!TestSupport::grabToPng(sheetWindow, "configuration-sheet").isEmpty());
        const auto buttons = sheetWindow->findChildren<QPushButton *>();
        // The button is looked up by its text, which does not depend on the order in which the
        // children are found.
        for (QPushButton *button : buttons)
            if (button->text() == QLatin1String("Print"))
                button->click();
        // Waits with the event loop running, so the callback may come after click() has returned.
        // "Print" is first in the list of titles and reports 0.
        QTRY_COMPARE(result, 0);
        // Let the sheet let go of itself before the application ends.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The view was created without a parent and is deleted by hand, after the pending events
        // have let the sheet release it.
        view->teardown();
        delete view;
    }
};

// Q_OBJECT in a source file needs the generated moc file included after the class, as on the next
// line.
ALR_TEST_MAIN(TestConfigurationScreenshots)
#include "tst_configurationscreenshots.moc"
