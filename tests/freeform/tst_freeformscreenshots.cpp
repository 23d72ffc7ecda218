#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include "support/DemoFreeformControlsDescription.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>

namespace {

// Shows a form at the height it asks for.
class FormHost : public QWidget, public FreeformControlsViewDelegate
{
public:
    FormHost(std::shared_ptr<FreeformControlsDescription> description, int width, QWidget *parent)
        : QWidget(parent)
    {
        form = new FreeformControlsView(QRect(0, 0, width, 10), std::move(description), this);
        form->setDelegate(this);
        fit();
    }
    void fit()
    {
        const int h = form->requiredHeightForWidth(form->width());
        form->setNewFrame(QRect(0, 0, form->width(), h), false);
        resize(form->width(), h);
    }
    void freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *) override
    {
        fit();
    }
    FreeformControlsView *form;
};

} // namespace

class TestFreeformScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void demoFormInEveryLook();
};

void TestFreeformScreenshots::demoFormInEveryLook()
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        QWidget window;
        window.setAutoFillBackground(true);
        std::vector<DemoFreeformControlsDescription> demos;
        const int columnWidth = 360;
        int x = 10;
        int maxHeight = 0;
        static const char *const lookNames[] = {"plain", "bordered on white", "bordered on tint"};
        for (int look = 0; look <= 2; ++look) {
            int y = 10;
            for (int background = 1; background <= 2; ++background) {
                demos.push_back(DemoFreeformControlsDescription::make(look, background));
                auto *caption = new QLabel(QStringLiteral("look %1 (%2), background %3")
                                               .arg(look)
                                               .arg(QLatin1String(lookNames[look]))
                                               .arg(background),
                                           &window);
                caption->move(x + 16, y);
                y += 20;
                auto *host = new FormHost(demos.back().description, columnWidth, &window);
                host->move(x, y);
                QVERIFY(host->height() > 200);
                y += host->height() + 10;
            }
            maxHeight = std::max(maxHeight, y);
            x += columnWidth + 10;
        }
        window.resize(x, maxHeight);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!TestSupport::grabToPng(&window, dark ? "freeform-demo-form-dark"
                                                      : "freeform-demo-form-light")
                     .isEmpty());
    }
    appearance.teardown();
}

ALR_TEST_MAIN(TestFreeformScreenshots)
#include "tst_freeformscreenshots.moc"
