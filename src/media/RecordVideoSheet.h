#pragma once

#include "media/BaseRecordSheet.h"

class RecordVideoSheetDelegate
{
public:
    virtual ~RecordVideoSheetDelegate() = default;
    // The finished movie; copy the file during the call, it is removed afterwards.
    virtual void recordVideoSheetDidFinishRecordingToPath(const QString &path) = 0;
};

// Films with the default camera (and the default microphone when there is one): a live
// preview, the countdown, the recording light, the elapsed time and the input level.
class RecordVideoSheet : public BaseRecordSheet
{
    Q_OBJECT
public:
    explicit RecordVideoSheet(QObject *parent = nullptr);

    // A default camera exists.
    static bool canRecordVideoWithSheet();

    // Not owned.
    void setDelegate(RecordVideoSheetDelegate *delegate) { m_delegate = delegate; }
    RecordVideoSheetDelegate *delegate() const { return m_delegate; }

    QString nibName() const override { return QStringLiteral("RecordVideoSheet"); }
    QString titleForHeader() const override;

protected:
    void showNoDeviceAlert(QWidget *window) override;
    void didFinishRecordingToPath(const QString &path) override;

private:
    RecordVideoSheetDelegate *m_delegate = nullptr;
};
