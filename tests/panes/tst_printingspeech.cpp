/*
 * Checks two abilities of a pane: handing over a view to print, and reading its text aloud through
 * PaneSpeech. Small stand-alone hosts take the place of real panes, and their public fields let a
 * test change what the pane offers even while it is speaking. Speech tests are skipped where no
 * engine was built in, and they keep a dismisser running because a missing voice opens a modal
 * alert that would otherwise block the test.
 */
#include "support/TestSupport.h"

#include "controls/ButtonBarButton.h"
#include "panes/PaneSpeech.h"
#include "panes/ViewForPrintingProtocol.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#ifdef ARBORLORE_HAS_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace {

// A pane as far as printing goes: by default nothing to print.
class PrintingPane : public ViewForPrintingProtocol
{
public:
    // Not owned. Setting it is what makes the pane printable, as both overrides go by this
    // pointer.
    QWidget *view = nullptr;
    bool hasObjectForPrinting() const override { return view != nullptr; }
    QObject *objectForPrinting() const override { return view; }
};

// PaneSpeech is given a pointer to this host, so the tests declare the host first and it is
// destroyed last.
class SpeakingPane : public PaneSpeechHost
{
public:
    bool speaks = true;
    QString text = QStringLiteral("Alice Lorimer was born in 1872 in Dundee.");
    QString locale = QStringLiteral("en");
    bool supportsSpeech() const override { return speaks; }
    QString stringToSpeak() const override { return text; }
    QString speechLocale() const override { return locale; }
};

// Ends every alert that appears (the missing-voice alert runs application-modally) and counts
// them.
class AlertDismisser : public QObject
{
public:
    int dismissed = 0;
    AlertDismisser()
    {
        // The alert runs an event loop of its own, and this timer keeps firing inside it. Clicking
        // a button ends that loop and lets the blocked call return.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++dismissed;
                box->buttons().first()->click();
            }
        });
        m_timer.start(10);
    }

private:
    QTimer m_timer;
};

} // namespace

class TestPrintingAndSpeech : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void paneOffersNothingToPrintByDefault();
    void paneThatCanPrintOffersItsView();
    void paneWithoutSpeechHasNoButton();
    void speakButtonStartsAndStops();
    void emptyTextStopsAndDisablesTheButton();
    void missingVoiceIsReportedOncePerLanguage();
    void teardownStopsSpeaking();
    void speaksWithAnEngine();
};

void TestPrintingAndSpeech::paneOffersNothingToPrintByDefault()
{
    PrintingPane pane;
    QVERIFY(!pane.hasObjectForPrinting());
    QVERIFY(!pane.objectForPrinting());
    QVERIFY(!pane.handlesPrintingWithoutDocument());
    // The default print call reports that it printed nothing.
    QVERIFY(!pane.printNowWithoutDocument());
    QCOMPARE(pane.horizontalPagination(), int(ViewForPrintingProtocol::FitPagination));
    QCOMPARE(pane.verticalPagination(), 1);
}

void TestPrintingAndSpeech::paneThatCanPrintOffersItsView()
{
    QLabel chart(QStringLiteral("Ancestor chart of Alice Lorimer"));
    chart.resize(600, 400);
    PrintingPane pane;
    pane.view = &chart;
    QVERIFY(pane.hasObjectForPrinting());
    auto *view = qobject_cast<QWidget *>(pane.objectForPrinting());
    QVERIFY(view);

    // As the document prints it: no margins, scaled to fit the page.
    const QString path = TestSupport::outputDirectory() + QStringLiteral("/pane-print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        // The painter lives in a scope of its own because the PDF is complete only when painting
        // ends, and the file is opened right after.
        QPainter painter(&printer);
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The smaller ratio keeps the whole view on the page without distorting it. For the 600 by
        // 400 label, a page of 6000 by 9000 pixels would give 10 and 22.5, so the scale is 10.
        const qreal scale = std::min(page.width() / view->width(), page.height() / view->height());
        painter.scale(scale, scale);
        view->render(&painter);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() > 500);
    // These five characters open every PDF file, so the output is more than just a file of some
    // size.
    QVERIFY(file.read(5) == "%PDF-");
}

void TestPrintingAndSpeech::paneWithoutSpeechHasNoButton()
{
    SpeakingPane pane;
    pane.speaks = false;
    PaneSpeech speech(&pane);
    QVERIFY(!speech.speakButtonBarButton());
    // Without speech support the call must do nothing, even though there is no button to stop it
    // from being made.
    speech.startStopSpeak();
    QVERIFY(!speech.isSpeaking());
}

void TestPrintingAndSpeech::speakButtonStartsAndStops()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    AlertDismisser dismisser;
    SpeakingPane pane;
    PaneSpeech speech(&pane);
    ButtonBarButton *button = speech.speakButtonBarButton();
    QVERIFY(button);
    // The button is created once and returned again on later calls.
    QCOMPARE(speech.speakButtonBarButton(), button);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->glows());

    button->performAction(button);
    QVERIFY(speech.isSpeaking());
    QVERIFY(speech.speechSynthesizer());
    QVERIFY(button->glows()); // glowing while speaking
    button->performAction(button);
    QVERIFY(!speech.isSpeaking());
    QVERIFY(!button->glows());
}

void TestPrintingAndSpeech::emptyTextStopsAndDisablesTheButton()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    AlertDismisser dismisser;
    SpeakingPane pane;
    PaneSpeech speech(&pane);
    ButtonBarButton *button = speech.speakButtonBarButton();
    speech.startStopSpeak();
    QVERIFY(speech.isSpeaking());
    pane.text.clear();
    // Changing the text alone has no effect here; the host has to report it, and that call stops
    // the speech and updates the button.
    speech.stringToSpeakChanged();
    QVERIFY(!speech.isSpeaking());
    QVERIFY(!button->isEnabled());
    QVERIFY(!button->glows());
    // Without text the button does nothing.
    speech.startStopSpeak();
    QVERIFY(!speech.isSpeaking());
    pane.text = QStringLiteral("New text");
    speech.stringToSpeakChanged();
    QVERIFY(button->isEnabled());
}

void TestPrintingAndSpeech::missingVoiceIsReportedOncePerLanguage()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    AlertDismisser dismisser;
    SpeakingPane pane;
    pane.locale = QStringLiteral("xq"); // a language no engine has
    PaneSpeech speech(&pane);
    // The record is static and outlives each PaneSpeech, so this holds only while no earlier test
    // has used "xq".
    QVERIFY(!PaneSpeech::missingVoiceAlertWasShownForLocale(QStringLiteral("xq")));
    // Returns only after the dismisser has closed the alert, so the count can be read straight
    // away.
    speech.startStopSpeak();
    QCOMPARE(dismisser.dismissed, 1);
    QVERIFY(PaneSpeech::missingVoiceAlertWasShownForLocale(QStringLiteral("xq")));
    // It speaks with the default voice all the same.
    QVERIFY(speech.isSpeaking());
    // The first call stops and the second starts again with the same language, which must not
    // bring up another alert.
    speech.startStopSpeak();
    speech.startStopSpeak();
    QVERIFY(speech.isSpeaking());
    QCOMPARE(dismisser.dismissed, 1);
    speech.stopSpeak();
}

void TestPrintingAndSpeech::teardownStopsSpeaking()
{
    if (!PaneSpeech::isSpeechAvailable())
        QSKIP("built without a speech engine");
    AlertDismisser dismisser;
    SpeakingPane pane;
    PaneSpeech speech(&pane);
    // Guarded pointers, here and for the synthesizer, show when the objects are really deleted.
    QPointer<ButtonBarButton> button = speech.speakButtonBarButton();
    speech.startStopSpeak();
    QPointer<QObject> synthesizer = speech.speechSynthesizer();
    QVERIFY(synthesizer);
    speech.teardownSpeech();
    // A second teardown must be harmless, since there is nothing left to release.
    speech.teardownSpeech();
    QVERIFY(!speech.isSpeaking());
    // Speaking stops within the call, but the objects may be deleted later by the event loop, so
    // both are polled.
    QTRY_VERIFY(!synthesizer);
    QTRY_VERIFY(!button);
}

void TestPrintingAndSpeech::speaksWithAnEngine()
{
#ifdef ARBORLORE_HAS_TEXTTOSPEECH
    {
        // Kept in its own scope so that the probe is gone before PaneSpeech creates its engine.
        // Being built with speech does not mean that an engine or a voice exists on this machine.
        QTextToSpeech probe;
        if (probe.state() == QTextToSpeech::Error || probe.availableLocales().isEmpty())
            QSKIP("no speech engine is running here");
    }
    AlertDismisser dismisser;
    SpeakingPane pane;
    pane.text = QStringLiteral("Hello.");
    PaneSpeech speech(&pane);
    speech.startStopSpeak();
    auto *tts = qobject_cast<QTextToSpeech *>(speech.speechSynthesizer());
    QVERIFY(tts);
    // The end of the text ends speaking by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!speech.isSpeaking(), 20000);
#else
    QSKIP("built without a speech engine");
#endif
}

ALR_TEST_MAIN(TestPrintingAndSpeech)
#include "tst_printingspeech.moc"
