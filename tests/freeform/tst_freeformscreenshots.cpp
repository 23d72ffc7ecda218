/*
 * Renders demo forms into PNG pictures, once in light and once in dark, and checks that the
 * pictures aren't empty and that certain states were reached; how they look isn't compared.
 * FormHost keeps a form at the height it asks for, also when the form later reports a change. One
 * test lays out six forms in a grid, the other brings a single form into several editing states at
 * once. In both, the appearance is applied and the common colours are told of it before the window
 * of that pass is built.
 */
#include "freeform/FreeformControlsAutoCompleteTextFieldControl.h"
#include "freeform/FreeformControlsBorderedAutoCompleteTextField.h"
#include "freeform/FreeformControlsView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AppearanceController.h"

#include "support/DemoFreeformControlsDescription.h"
#include "support/FakeSpeechRecognizer.h"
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
        // The height of 10 is provisional; fit() replaces it once the delegate is set.
        form = new FreeformControlsView(QRect(0, 0, width, 10), std::move(description), this);
        form->setDelegate(this);
        fit();
    }
    void fit()
    {
        // The width is the fixed input: it is passed on unchanged and the height follows from it,
        // so calling this again for the same content gives the same size.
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
    void fieldStates();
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
        // Adding a demo may move the earlier ones, so a host gets its own shared pointer to the
        // description and no reference into the vector.
        std::vector<DemoFreeformControlsDescription> demos;
        const int columnWidth = 360;
        int x = 10;
        int maxHeight = 0;
        static const char *const lookNames[] = {"plain", "bordered on white", "bordered on tint"};
        // The columns start at x 10, 380 and 750. After the last step x is 1120, which becomes the
        // window width with the right margin included.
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
            // Two hosts of 300 bring a column to 10 + 2 * (20 + 300 + 10) = 670; the tallest
            // column sets the window height.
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

// Editing with suggestions, dictation idle and recording, in light and dark.
void TestFreeformScreenshots::fieldStates()
{
    UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    UserDefaults::standardUserDefaults().setInteger(QStringLiteral("AutoCompletionEnabled"), 1);
    auto recognizer = std::make_shared<FakeSpeechRecognizer>();
    // Installed before a field starts recording, so that the test itself reports when recording
    // begins and ends.
    SpeechRecognizer::setSharedRecognizer(recognizer);
    AppearanceController appearance(qApp);
    for (int dark = 0; dark <= 1; ++dark) {
        appearance.applyAppearanceSetting(dark ? AppearanceController::ForceDark
                                               : AppearanceController::ForceLight);
        CommonColorsHelper::userInterfaceAppearanceChanged();
        DemoFreeformControlsDescription demo = DemoFreeformControlsDescription::make(1, 2);
        // Both name fields offer dictation but just the surname records below, so one picture
        // shows the idle and the recording state.
        demo.givenName->setSupportsSpeech(true);
        demo.surname->setSupportsSpeech(true);
        demo.notes->setShouldHighlightOnMouseOver(true);
        QWidget window;
        window.setAutoFillBackground(true);
        auto *host = new FormHost(demo.description, 380, &window);
        host->move(10, 10);
        window.resize(400, host->height() + 20);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Dictating into the surname.
        demo.surname->startRecordingSpeech();
        recognizer->reportStarted();
        // Typing a place with suggestions.
        auto *place = static_cast<FreeformControlsAutoCompleteTextFieldControl *>(
            host->form->findControlForIdentifier(QStringLiteral("birthPlace")));
        place->textField()->setFocus();
        QTest::keyClicks(place->textField(), QStringLiteral("B"));
        QVERIFY(place->autoCompleteTextField()->hasAnyCurrentAutoCompleteStrings());
        // The pointer over the notes: their hover highlight.
        FreeformControlsBaseControl *notes =
            host->form->findControlForIdentifier(QStringLiteral("notes"));
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(notes, &enter);
        QVERIFY(notes->hasHoveredBackground());
        QVERIFY(!TestSupport::grabToPng(&window, dark ? "freeform-field-states-dark"
                                                      : "freeform-field-states-light")
                     .isEmpty());
        // The list is a window of its own and so not part of the picture above. If there is none,
        // nothing is saved and no check fails.
        if (QWidget *list = place->autoCompleteTextField()->currentAutoCompleteWindow())
            TestSupport::grabToPng(list, dark ? "freeform-suggestions-dark"
                                              : "freeform-suggestions-light");
        // Ends the recording before the next pass starts one with the same recognizer.
        recognizer->reportStopped();
    }
    // Takes the fake out again, as the shared recognizer would otherwise stay set after this test.
    SpeechRecognizer::setSharedRecognizer(nullptr);
    appearance.teardown();
}

ALR_TEST_MAIN(TestFreeformScreenshots)
#include "tst_freeformscreenshots.moc"
