/*
 * Runs one reading at a time around m_speechSynthesizer, whose being set is what counts as
 * speaking. startStopSpeak makes a fresh synthesizer, picks a voice and starts it; the next press,
 * the end of the text, a changed text and the teardown all meet in stopSpeak, which releases it.
 * updateButton then brings the button in line with the state.
 */
#include "PaneSpeech.h"

#include "controls/ButtonBarButton.h"

#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"

#include <QLocale>
#include <QSet>

#ifdef ARBORLORE_HAS_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace {
// The languages the missing-voice alert was shown for, for the run of the program.
QSet<QString> &localesWithMissingVoiceAlert()
{
    static QSet<QString> locales;
    return locales;
}
} // namespace

QString PaneSpeechHost::speechLocale() const
{
    // Keeps the language alone: "de-AT" gives "de".
    return QLocale().bcp47Name().section(QLatin1Char('-'), 0, 0);
}

PaneSpeech::PaneSpeech(PaneSpeechHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

PaneSpeech::~PaneSpeech()
{
    teardownSpeech();
}

bool PaneSpeech::isSpeechAvailable()
{
#ifdef ARBORLORE_HAS_TEXTTOSPEECH
    return true;
#else
    return false;
#endif
}

bool PaneSpeech::missingVoiceAlertWasShownForLocale(const QString &locale)
{
    return localesWithMissingVoiceAlert().contains(locale);
}

ButtonBarButton *PaneSpeech::speakButtonBarButton()
{
    if (!m_speakButtonBarButton && m_host && m_host->supportsSpeech() && isSpeechAvailable()) {
        // The button may outlive this object in a bar, so its action holds a guarded pointer.
        QPointer<PaneSpeech> self(this);
        auto *button = new ButtonBarButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SpeakButton"), true, QSize(32, 32)),
            L10n::app("_NarrativeReportPane_SpeakButton"), QString(), [self](QWidget *) {
                if (self)
                    self->startStopSpeak(self);
            });
        button->setImageInset(0);
        button->setHighlightsOnHover(true);
        m_speakButtonBarButton = button;
        updateButton();
    }
    return m_speakButtonBarButton;
}

// Must run after each change of the text or the speaking state, as the button follows neither by
// itself.
void PaneSpeech::updateButton()
{
    if (!m_speakButtonBarButton)
        return;
    m_speakButtonBarButton->setEnabled(m_host && m_host->hasStringToSpeak());
    m_speakButtonBarButton->setGlows(isSpeaking());
}

void PaneSpeech::startStopSpeak(QObject *)
{
    if (isSpeaking()) {
        stopSpeak(this);
        return;
    }
    if (!m_host || !m_host->supportsSpeech() || !m_host->hasStringToSpeak()) {
        updateButton();
        return;
    }
#ifdef ARBORLORE_HAS_TEXTTOSPEECH
    auto *synthesizer = new QTextToSpeech(this);
    // QLocale::name() uses underscores, so "pt-BR" is sought as "pt_BR"; a bare "en" matches
    // "en_US" and "en_GB" by prefix.
    const QString wanted = m_host->speechLocale().replace(QLatin1Char('-'), QLatin1Char('_'));
    // The default voice's language first, then the others in the engine's order.
    QList<QLocale> locales = synthesizer->availableLocales();
    const QLocale current = synthesizer->locale();
    // Moved to the front only when the engine lists it.
    if (locales.removeAll(current) > 0)
        locales.prepend(current);
    bool found = false;
    for (const QLocale &locale : std::as_const(locales)) {
        // An empty prefix would match every locale, so it counts as not found.
        if (!wanted.isEmpty() && locale.name().startsWith(wanted)) {
            if (locale != current)
                synthesizer->setLocale(locale);
            found = true;
            break;
        }
    }
    if (!found && !localesWithMissingVoiceAlert().contains(wanted)) {
        localesWithMissingVoiceAlert().insert(wanted);
        AlertPresenter alert;
        alert.setMessageText(L10n::app("_NarrativeReportPane_NoLanguageFoundMessage"));
        alert.setInformativeText(L10n::app("_NarrativeReportPane_NoLanguageFoundInformative"));
        alert.runModal();
    }
    m_speechSynthesizer = synthesizer;
    // A Ready that comes before any Speaking is not the end of the text.
    m_sawSpeaking = false;
    connect(synthesizer, &QTextToSpeech::stateChanged, this, [this, synthesizer](QTextToSpeech::State state) {
        // Ignores a synthesizer that stopSpeak has already let go.
        if (synthesizer != m_speechSynthesizer)
            return;
        if (state == QTextToSpeech::Speaking)
            m_sawSpeaking = true;
        else if (state == QTextToSpeech::Ready && m_sawSpeaking)
            speechSynthesizerDidFinishSpeaking();
    });
    synthesizer->say(m_host->stringToSpeak());
#endif
    updateButton();
}

void PaneSpeech::speechSynthesizerDidFinishSpeaking()
{
    stopSpeak(this);
}

void PaneSpeech::stopSpeak(QObject *)
{
    if (m_speechSynthesizer) {
        QObject *synthesizer = m_speechSynthesizer;
        // Cleared before stop(), whose state change could otherwise be taken for the end of the
        // text and lead back in here.
        m_speechSynthesizer.clear();
#ifdef ARBORLORE_HAS_TEXTTOSPEECH
        if (auto *tts = qobject_cast<QTextToSpeech *>(synthesizer))
            tts->stop();
#endif
        synthesizer->disconnect(this);
        // Later: this may run inside the synthesizer's own signal.
        synthesizer->deleteLater();
    }
    updateButton();
}

// Ends the reading instead of going on with the new text, and sets the button anew by whether
// there is text.
void PaneSpeech::stringToSpeakChanged()
{
    stopSpeak(this);
}

void PaneSpeech::teardownSpeech()
{
    stopSpeak(this);
    if (m_speakButtonBarButton) {
        // A button left in a bar can still be pressed, so its action is emptied.
        m_speakButtonBarButton->setAction({});
        // A button in a bar belongs to that bar; one never placed is ours.
        if (!m_speakButtonBarButton->parentWidget())
            m_speakButtonBarButton->deleteLater();
    }
    m_speakButtonBarButton.clear();
    m_host = nullptr;
}
