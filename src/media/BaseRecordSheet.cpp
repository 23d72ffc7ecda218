/*
 * Runs a modal sheet that records sound or a movie through a capture session.
 * openSheetWithSheetWindow obtains the session before the sheet opens; record() starts the status
 * view's timer, whose timeElapsed callback starts the recording; save() stops it, and the
 * session's recordingFinished signal brings control to recordingDidFinish, which hands over the
 * path and closes. The session is the state these steps share: record, timeElapsed and save do
 * nothing without it, and releaseSession drops it on closing, on teardown or when opening fails.
 */
#include "media/BaseRecordSheet.h"

#include "media/RecordLevelMeter.h"

#include "core/database/DatabasesManager.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

QString text(const QString &key)
{
    return L10n::app(key, QStringLiteral("RecordSheets"));
}

} // namespace

BaseRecordSheet::BaseRecordSheet(Kind kind, QObject *parent)
    : BaseSheet(parent)
    , m_kind(kind)
{
}

BaseRecordSheet::~BaseRecordSheet()
{
    // The qualified name spells out that virtual dispatch reaches no subclass here, since the
    // derived part is already destroyed.
    BaseRecordSheet::teardown();
}

void BaseRecordSheet::teardown()
{
    releaseSession();
    BaseSheet::teardown();
}

void BaseRecordSheet::releaseSession()
{
    // Neither view keeps firing once the devices are gone.
    if (m_statusView)
        m_statusView->stopTimer();
    // The meter reads from the session's levelSource(), so both possible inputs are cleared before
    // the session goes, whichever kind was attached.
    if (m_levelMeter) {
        m_levelMeter->setAudioRecorderToMonitor(nullptr);
        m_levelMeter->setConnectionToMonitor(nullptr);
    }
    if (m_session) {
        // Disconnecting first keeps a signal sent during the session's destruction from reaching
        // recordingDidFinish.
        m_session->disconnect(this);
        m_session.reset();
    }
}

QString BaseRecordSheet::newRecordingPathWithoutSuffix()
{
    return QDir(DatabasesManager::pathToArborloreTempFolder())
        .filePath(QStringLiteral("Recording-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

bool BaseRecordSheet::openSheetWithSheetWindow(QWidget *window, BaseObject *mediaContainer)
{
    // A second call while the sheet is open keeps the running session and the first media
    // container.
    if (isOpen())
        return true;
    m_mediaContainer = mediaContainer;
    RecordCaptureBackend *backend = RecordCaptureBackend::sharedBackend();
    const bool hasDevice = m_kind == Kind::Sound ? backend->hasAudioInput() : backend->hasVideoInput();
    QString error;
    if (hasDevice)
        m_session = backend->openSession(m_kind, &error);
    // Without a device openSession is never called, so a missing device and a failed opening both
    // end here with a null session.
    if (!m_session) {
        showNoDeviceAlert(window);
        return false;
    }
    // Session and connection must be in place before the sheet opens, because sheetWillAppear
    // takes the preview and the level source from the session.
    connect(m_session.get(), &RecordCaptureSession::recordingFinished, this,
            &BaseRecordSheet::recordingDidFinish);
    openAsSheetModalForWindow(window);
    // A sheet that did not open must not keep hold of the capture session.
    if (!isOpen()) {
        releaseSession();
        return false;
    }
    return true;
}

QPushButton *BaseRecordSheet::makeButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // With auto-default off, focus does not turn a button into the default one, so Return stays
    // with the button given setDefault(true).
    button->setAutoDefault(false);
    return button;
}

bool BaseRecordSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 14, 20, 10);
    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    m_cancelButton = makeButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                bottomBar);
    buttons->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    // Called after Cancel is added, so Record and Save follow it at the right end of the row.
    buildControls(layout, buttons);
    setContentView(content);
    setBottomBarContentView(bottomBar);
    return true;
}

void BaseRecordSheet::buildControls(QVBoxLayout *content, QHBoxLayout *buttons)
{
    QWidget *parent = content->parentWidget();
    if (m_kind == Kind::Movie) {
        m_recordPreviewView = new QWidget(parent);
        m_recordPreviewView->setObjectName(QStringLiteral("recordPreviewView"));
        m_recordPreviewView->setFixedSize(480, 270);
        m_recordPreviewView->setAutoFillBackground(true);
        QPalette palette = m_recordPreviewView->palette();
        palette.setColor(QPalette::Window, Qt::black);
        m_recordPreviewView->setPalette(palette);
        auto *previewLayout = new QVBoxLayout(m_recordPreviewView);
        // Without margins the preview fills the whole 480 by 270 box; the layout stays empty until
        // sheetWillAppear, and the black background shows meanwhile.
        previewLayout->setContentsMargins(0, 0, 0, 0);
        content->addWidget(m_recordPreviewView, 0, Qt::AlignHCenter);
    }
    auto *statusRow = new QHBoxLayout;
    m_statusView = new RecordStatusView(parent);
    m_statusView->setObjectName(QStringLiteral("statusView"));
    m_statusView->setFixedSize(72, 48);
    // Through this delegate link the status view's timer reaches timeElapsed.
    m_statusView->setDelegate(this);
    statusRow->addWidget(m_statusView);
    m_recordingTimeLabel = new QLabel(parent);
    m_recordingTimeLabel->setObjectName(QStringLiteral("recordingTimeLabel"));
    QFont timeFont = m_recordingTimeLabel->font();
    timeFont.setPointSizeF(timeFont.pointSizeF() * 1.8);
    timeFont.setStyleHint(QFont::Monospace);
    m_recordingTimeLabel->setFont(timeFont);
    m_recordingTimeLabel->setMinimumWidth(90);
    m_statusView->setTextFieldToShowRecordingTime(m_recordingTimeLabel);
    statusRow->addWidget(m_recordingTimeLabel);
    statusRow->addStretch(1);
    content->addLayout(statusRow);
    m_levelMeter = new RecordLevelMeter(parent);
    m_levelMeter->setObjectName(QStringLiteral("levelMeter"));
    m_levelMeter->setFixedSize(m_kind == Kind::Movie ? 480 : 360, 18);
    content->addWidget(m_levelMeter, 0, Qt::AlignHCenter);

    m_recordButton = makeButton(text(QStringLiteral("_RecordSheets_RecordButton")), buttons->parentWidget());
    m_recordButton->setDefault(true);
    buttons->addWidget(m_recordButton);
    m_saveButton = makeButton(text(QStringLiteral("_RecordSheets_SaveButton")), buttons->parentWidget());
    // Save starts hidden; record() swaps it with the Record button.
    m_saveButton->setVisible(false);
    buttons->addWidget(m_saveButton);
    connect(m_recordButton, &QPushButton::clicked, this, [this] { record(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
}

void BaseRecordSheet::sheetWillAppear()
{
    if (!m_session)
        return;
    // The empty-layout test prevents a second preview if the sheet appears again; a null preview
    // leaves the black box.
    if (m_recordPreviewView && m_recordPreviewView->layout() && m_recordPreviewView->layout()->isEmpty())
        if (QWidget *preview = m_session->previewWidget(m_recordPreviewView))
            m_recordPreviewView->layout()->addWidget(preview);
    if (m_levelMeter) {
        if (m_kind == Kind::Movie)
            m_levelMeter->setConnectionToMonitor(m_session->levelSource());
        else if (m_kind == Kind::Sound)
            m_levelMeter->setAudioRecorderToMonitor(m_session->levelSource());
    }
}

void BaseRecordSheet::record()
{
    // The Record button is hidden once recording has been requested, so its visibility also blocks
    // a second start.
    if (!m_session || !m_recordButton || !m_recordButton->isVisible())
        return;
    m_recordButton->setVisible(false);
    m_saveButton->setVisible(true);
    // Save stays disabled until timeElapsed has started the session, as there is nothing to stop
    // before that.
    m_saveButton->setEnabled(false);
    m_saveButton->setDefault(true);
    m_statusView->startTimerAndCallDelegateWhenReady();
}

void BaseRecordSheet::timeElapsed()
{
    if (!m_session)
        return;
    m_session->startRecording(newRecordingPathWithoutSuffix());
    if (m_saveButton)
        m_saveButton->setEnabled(true);
}

void BaseRecordSheet::save()
{
    if (!m_session || !m_session->isRecording() || m_saving)
        return;
    // Set before stopRecording, because recordingDidFinish treats a finish without this flag as a
    // failure, even if the signal arrives during that call.
    m_saving = true;
    m_saveButton->setEnabled(false);
    m_statusView->stopAndDisplayIntermediateProgressIndicator();
    m_session->stopRecording();
}

void BaseRecordSheet::recordingDidFinish(const QString &path, const QString &error)
{
    // The flag is copied and then cleared, so the copy still tells a requested stop from one the
    // recorder made itself.
    const bool saving = m_saving;
    m_saving = false;
    if (m_statusView)
        m_statusView->hideIntermediateProgressIndicator();
    // Fetched before close(), since the failure alert is attached to this window after the sheet
    // has gone.
    QWidget *below = windowForSheet();
    if (!error.isEmpty() || !saving) {
        // A recorder that failed, or stopped on its own: nothing is handed over.
        close(m_saveButton);
        showAlert(below, text(QStringLiteral("_RecordSheets_RecordingFailedMessage")),
                  error.isEmpty() ? text(QStringLiteral("_RecordSheets_RecorderFailed")) : error);
        return;
    }
    // The path is handed over while the session still exists; close() below releases it.
    didFinishRecordingToPath(path);
    // Only a successful save sets 1, and it does so before closing; cancelling and failure leave
    // the result alone.
    setModalSessionResult(1);
    close(m_saveButton);
}

void BaseRecordSheet::close(QObject *sender)
{
    // Cancelling stops a recording and removes its file with the session.
    releaseSession();
    BaseSheet::close(sender);
}

void BaseRecordSheet::showAlert(QWidget *window, const QString &message, const QString &informative,
                                const QImage &icon)
{
    auto alert = std::make_shared<AlertPresenter>();
    alert->setAlertStyle(AlertPresenter::Style::Warning);
    alert->setMessageText(message);
    alert->setInformativeText(informative);
    alert->addButtonWithTitle(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
    if (!icon.isNull())
        alert->messageBox()->setIconPixmap(QPixmap::fromImage(icon));
    // The handler's captured pointer keeps the alert alive after this function returns; resetting
    // it, which needs the mutable lambda, gives up that hold once the alert is answered.
    alert->beginSheetModalForWindow(window, [alert](int) mutable {
        alert->teardown();
        alert.reset();
    });
}
