/*
 * Supplies the movie variant of the recording sheet: its kind, its texts, the camera check and the
 * hand-over of the finished file, while the base class is left to run the recording.
 */
#include "media/RecordVideoSheet.h"

#include "platform/L10n.h"

RecordVideoSheet::RecordVideoSheet(QObject *parent)
    : BaseRecordSheet(Kind::Movie, parent)
{
}

bool RecordVideoSheet::canRecordVideoWithSheet()
{
    return RecordCaptureBackend::sharedBackend()->hasVideoInput();
}

QString RecordVideoSheet::titleForHeader() const
{
    return L10n::app(QStringLiteral("_RecordVideoSheet_Title"), QStringLiteral("RecordSheets"));
}

void RecordVideoSheet::showNoDeviceAlert(QWidget *window)
{
    showAlert(window,
              L10n::app(QStringLiteral("_RecordVideoSheet_NoCameraFoundMessage"), QStringLiteral("RecordSheets")),
              L10n::app(QStringLiteral("_RecordVideoSheet_NoCameraFoundInformative"), QStringLiteral("RecordSheets")));
}

void RecordVideoSheet::didFinishRecordingToPath(const QString &path)
{
    // Without a delegate the path is reported to nobody.
    if (m_delegate)
        m_delegate->recordVideoSheetDidFinishRecordingToPath(path);
}
