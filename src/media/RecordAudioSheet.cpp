/*
 * Supplies what is particular to sound in a BaseRecordSheet: the microphone check, the localized
 * title and alert, and the hand-over of the finished file to the delegate.
 */
#include "media/RecordAudioSheet.h"

#include "platform/L10n.h"

RecordAudioSheet::RecordAudioSheet(QObject *parent)
    : BaseRecordSheet(Kind::Sound, parent)
{
}

bool RecordAudioSheet::canRecordAudioWithSheet()
{
    // The shared backend is asked on every call, so a backend set later counts from the next call.
    return RecordCaptureBackend::sharedBackend()->hasAudioInput();
}

QString RecordAudioSheet::titleForHeader() const
{
    return L10n::app(QStringLiteral("_RecordAudioSheet_Title"), QStringLiteral("RecordSheets"));
}

void RecordAudioSheet::showNoDeviceAlert(QWidget *window)
{
    showAlert(window,
              L10n::app(QStringLiteral("_RecordAudioSheet_NoMicrophonFoundMessage"), QStringLiteral("RecordSheets")),
              L10n::app(QStringLiteral("_RecordAudioSheet_NoMicrophonFoundInformative"),
                        QStringLiteral("RecordSheets")));
}

void RecordAudioSheet::didFinishRecordingToPath(const QString &path)
{
    // Without a delegate the path goes to nobody.
    if (m_delegate)
        m_delegate->recordAudioSheetDidFinishRecordingToPath(path);
}
