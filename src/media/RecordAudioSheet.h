#pragma once

#include "media/BaseRecordSheet.h"

class RecordAudioSheetDelegate
{
public:
    virtual ~RecordAudioSheetDelegate() = default;
    // The finished recording; copy the file during the call, it is removed afterwards.
    virtual void recordAudioSheetDidFinishRecordingToPath(const QString &path) = 0;
};

// Records sound from the default microphone: Record starts the countdown, then the recording
// with the elapsed time and the input level; Save hands the file over, Cancel discards it.
class RecordAudioSheet : public BaseRecordSheet
{
    Q_OBJECT
public:
    explicit RecordAudioSheet(QObject *parent = nullptr);

    // A default microphone exists.
    static bool canRecordAudioWithSheet();

    // Not owned.
    void setDelegate(RecordAudioSheetDelegate *delegate) { m_delegate = delegate; }
    RecordAudioSheetDelegate *delegate() const { return m_delegate; }

    QString nibName() const override { return QStringLiteral("RecordAudioSheet"); }
    QString titleForHeader() const override;

protected:
    void showNoDeviceAlert(QWidget *window) override;
    void didFinishRecordingToPath(const QString &path) override;

private:
    RecordAudioSheetDelegate *m_delegate = nullptr;
};
