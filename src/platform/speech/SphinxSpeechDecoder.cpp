/*
 * Feeds audio to PocketSphinx and cuts it into utterances. processSamples opens an utterance when
 * none is running and closes it at the first silence after speech; finish closes whatever is still
 * open. The two flags beside the library handles carry that state from one buffer to the next. All
 * loading happens in the constructor, and when it fails isValid answers false, errorString holds
 * the reason and feeding samples answers nothing.
 */
#include "SphinxSpeechDecoder.h"

#include "platform/L10n.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>

struct SphinxSpeechDecoder::Private
{
    cmd_ln_t *config = nullptr;
    ps_decoder_t *decoder = nullptr;
    bool inUtterance = false;
    bool heardSpeech = false;

    // The utterance must be ended before the hypothesis is read, so that the text is the final
    // one. A null hypothesis, when nothing was recognised, answers an empty string. Clearing both
    // flags lets the next slice open a new utterance.
    QString endUtterance()
    {
        if (!inUtterance)
            return {};
        ps_end_utt(decoder);
        inUtterance = false;
        heardSpeech = false;
        int32 score = 0;
        const char *hypothesis = ps_get_hyp(decoder, &score);
        return hypothesis ? QString::fromUtf8(hypothesis).trimmed() : QString();
    }
};

QString SphinxSpeechDecoder::defaultModelDirectory()
{
    const QString overridden = qEnvironmentVariable("ARBORLORE_SPEECH_MODEL_DIR");
    return overridden.isEmpty() ? QStringLiteral("/usr/share/pocketsphinx/model/en-us")
                                : overridden;
}

bool SphinxSpeechDecoder::modelIsInstalled(const QString &modelDirectory)
{
    const QDir dir(modelDirectory);
    return QFileInfo(dir.filePath(QStringLiteral("en-us/mdef"))).isFile() &&
           QFileInfo(dir.filePath(QStringLiteral("en-us.lm.bin"))).isFile() &&
           QFileInfo(dir.filePath(QStringLiteral("cmudict-en-us.dict"))).isFile();
}

SphinxSpeechDecoder::SphinxSpeechDecoder(const QString &modelDirectory)
    : d(std::make_unique<Private>())
{
    if (!modelIsInstalled(modelDirectory)) {
        m_error = L10n::app("_SpeechRecognizer_ModelNotInstalled");
        return;
    }
    const QDir dir(modelDirectory);
    const QByteArray hmm = QFile::encodeName(dir.filePath(QStringLiteral("en-us")));
    const QByteArray lm = QFile::encodeName(dir.filePath(QStringLiteral("en-us.lm.bin")));
    const QByteArray dict = QFile::encodeName(dir.filePath(QStringLiteral("cmudict-en-us.dict")));
    // The argument list ends with the null pointer. The library's log goes to /dev/null.
    d->config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                    "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
    if (d->config)
        d->decoder = ps_init(d->config);
    // Covers both failures, since the decoder also stays null when the configuration could not be
    // made.
    if (!d->decoder)
        m_error = L10n::app("_SpeechRecognizer_CannotStart");
}

SphinxSpeechDecoder::~SphinxSpeechDecoder()
{
    if (d->decoder)
        ps_free(d->decoder);
    if (d->config)
        cmd_ln_free_r(d->config);
}

bool SphinxSpeechDecoder::isValid() const
{
    return d->decoder != nullptr;
}

QStringList SphinxSpeechDecoder::processSamples(const qint16 *samples, qsizetype count)
{
    QStringList finished;
    if (!d->decoder || !samples || count <= 0)
        return finished;
    // Feed in slices so that an utterance boundary inside a long buffer is seen.
    constexpr qsizetype slice = 1024;
    // A slice is 64 ms at 16 kHz. A buffer of 2500 samples goes in as 1024, 1024 and 452.
    for (qsizetype offset = 0; offset < count; offset += slice) {
        if (!d->inUtterance) {
            if (ps_start_utt(d->decoder) < 0)
                return finished;
            d->inUtterance = true;
        }
        const qsizetype n = std::min(slice, count - offset);
        ps_process_raw(d->decoder, samples + offset, size_t(n), FALSE, FALSE);
        const bool inSpeech = ps_get_in_speech(d->decoder);
        // Silence before the first speech leaves the utterance open; only silence after speech
        // ends it.
        if (inSpeech)
            d->heardSpeech = true;
        else if (d->heardSpeech) {
            const QString text = d->endUtterance();
            if (!text.isEmpty())
                finished << text;
        }
    }
    return finished;
}

QStringList SphinxSpeechDecoder::finish()
{
    const QString text = d->endUtterance();
    return text.isEmpty() ? QStringList() : QStringList{text};
}
