#pragma once

#include "media/RecordCaptureBackend.h"
#include "media/RecordStatusView.h"
#include "panes/BaseSheet.h"

#include <QPointer>

#include <memory>

class BaseObject;
#include <QLabel>
#include <QPushButton>
class QHBoxLayout;
class QVBoxLayout;
class RecordLevelMeter;

// What the three recording sheets share: the devices are opened before the sheet (a missing
// device, or one that cannot be opened, shows the kind's alert on the window instead and no
// sheet opens), the countdown and recording light, and the buttons. Sound and movie record
// into a new file of the core's temporary folder; Save hands the file over once the recorder
// has finished it without error, and the file is removed when the sheet closes. Main thread.
class BaseRecordSheet : public BaseSheet, public RecordStatusViewDelegate
{
    Q_OBJECT
public:
    using Kind = RecordCaptureBackend::Kind;

    explicit BaseRecordSheet(Kind kind, QObject *parent = nullptr);
    ~BaseRecordSheet() override;
    void teardown() override;

    // Opens the devices and then the sheet on the window (the add media sheet passes no
    // container; a given one is only kept). Answers whether the sheet opened.
    bool openSheetWithSheetWindow(QWidget *window, BaseObject *mediaContainer);
    BaseObject *mediaContainer() const { return m_mediaContainer; }
    Kind kind() const { return m_kind; }

    bool isResizable() const override { return false; }
    QSize minSheetSize() const override { return QSize(0, 0); }
    QSize maxSheetSize() const override { return QSize(10000, 10000); }
    void close(QObject *sender = nullptr) override;

    RecordCaptureSession *captureSession() const { return m_session.get(); }
    RecordStatusView *statusView() const { return m_statusView; }
    QLabel *recordingTimeLabel() const { return m_recordingTimeLabel; }
    RecordLevelMeter *levelMeter() const { return m_levelMeter; }
    QWidget *recordPreviewView() const { return m_recordPreviewView; }
    QPushButton *recordButton() const { return m_recordButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // Sound and movie.
    void record();
    void save();
    void timeElapsed() override;

    // A new unique name in the core's temporary folder, without extension.
    static QString newRecordingPathWithoutSuffix();

protected:
    bool loadNibNamed(const QString &name) override;
    void sheetWillAppear() override;

    // The kind's alert when its device is missing or cannot be opened.
    virtual void showNoDeviceAlert(QWidget *window) = 0;
    // Hands a finished recording on (during the call; the file is removed afterwards).
    virtual void didFinishRecordingToPath(const QString &) {}
    // The picture sheet's content and buttons; sound and movie use the base's.
    virtual void buildControls(QVBoxLayout *content, QHBoxLayout *buttons);
    virtual void recordingDidFinish(const QString &path, const QString &error);

    static void showAlert(QWidget *window, const QString &message, const QString &informative,
                          const QImage &icon = QImage());
    QPushButton *makeButton(const QString &title, QWidget *parent);

    QPointer<RecordStatusView> m_statusView;
    QPointer<QLabel> m_recordingTimeLabel;
    QPointer<RecordLevelMeter> m_levelMeter;
    QPointer<QWidget> m_recordPreviewView;
    QPointer<QPushButton> m_recordButton;
    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_cancelButton;
    std::unique_ptr<RecordCaptureSession> m_session;

private:
    void releaseSession();

    Kind m_kind;
    BaseObject *m_mediaContainer = nullptr;
    bool m_saving = false;
};
