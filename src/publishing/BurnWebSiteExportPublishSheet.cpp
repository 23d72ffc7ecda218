/*
 * Turns a family site into a disc image file in three stages: export for local viewing, choice of
 * a file name, and a run of an external image writer. Each stage starts the next from a callback,
 * and the controls stay disabled from the start until the run is cancelled or its error dismissed,
 * or the sheet closes after success. Once the writing stage begins, its outcomes meet in
 * burnProgressPanelDidFinish, which clears up and then reports. At most one process is current;
 * m_process names it, and signals from another are ignored.
 */
#include "publishing/BurnWebSiteExportPublishSheet.h"

#include "core/web/WebSiteExportController.h"
#include "core/web/WebSiteWriter.h"
#include "panes/ShareService.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "publishing/PublishingSavePanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Returns a reference to a static made on first use, so the setter changes the program for later
// images of the whole process.
QString &imageWriterProgram()
{
    static QString program = QStringLiteral("xorriso");
    return program;
}

// The initializer runs while the program's static objects are set up, which registers the sheet
// without a call from elsewhere. The constructor mentions the constant only to keep it from
// counting as unused.
const bool sheetRegistered = [] {
    BurnWebSiteExportPublishSheet::registerSheet();
    return true;
}();

} // namespace

void BurnWebSiteExportPublishSheet::registerSheet()
{
    SheetRegistry::instance().registerClass(
        QStringLiteral("BurnWebSiteExportPublishSheet"), [](const SheetRequest &request) -> std::unique_ptr<BaseSheet> {
            auto *controller = qobject_cast<WebSiteExportController *>(
                request.arguments.value(QStringLiteral("webSiteExportController")).value<QObject *>());
            // The cast gives null both for a missing argument and for an object of another class.
            // Returning no sheet then spares the rest of the class from starting without a
            // controller.
            if (!controller)
                return nullptr;
            return std::make_unique<BurnWebSiteExportPublishSheet>(controller);
        });
}

void BurnWebSiteExportPublishSheet::setImageWriterProgramForTesting(const QString &program)
{
    // An empty name restores the default, so a test can undo its change.
    imageWriterProgram() = program.isEmpty() ? QStringLiteral("xorriso") : program;
}

BurnWebSiteExportPublishSheet::BurnWebSiteExportPublishSheet(WebSiteExportController *controller, QObject *parent)
    : BaseWebSiteExportPublishSheet(controller, parent)
{
    Q_UNUSED(sheetRegistered)
}

BurnWebSiteExportPublishSheet::~BurnWebSiteExportPublishSheet()
{
    // The members of this class are destroyed before the base destructor runs, so a running writer
    // has to be stopped from here and not from the base.
    BurnWebSiteExportPublishSheet::teardown();
}

void BurnWebSiteExportPublishSheet::teardown()
{
    if (!m_tornDownBurn) {
        m_tornDownBurn = true;
        // The writer is stopped before the base teardown deletes the folder it reads from.
        cancelWriting();
    }
    BaseWebSiteExportPublishSheet::teardown();
}

QString BurnWebSiteExportPublishSheet::titleForHeader() const
{
    return text("_BurnWebSiteExportPublish_Title");
}

QString BurnWebSiteExportPublishSheet::discNameForText(const QString &typed)
{
    QString name;
    // Control characters include tab and line break, and they are dropped here, not turned into
    // spaces: "My<tab>Tree" with a real tab becomes "MyTree".
    for (const QChar c : typed)
        if (!c.isNull() && c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            name += c;
    // Trimming again after the cut matters when the limit falls on a space. 31 letters, a space
    // and "Tree" are cut to 32 characters ending in that space, and the name comes out with 31.
    name = name.simplified().left(MaximumDiscNameLength).trimmed();
    return name.isEmpty() ? commonText("_Common_FamilyTree") : name;
}

bool BurnWebSiteExportPublishSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->setSpacing(10);
    auto *explanation = new QLabel(text("_BurnWebSiteExportPublish_Explanation"), content);
    explanation->setWordWrap(true);
    explanation->setMinimumWidth(380);
    explanation->setMaximumWidth(420);
    layout->addWidget(explanation);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(text("_BurnWebSiteExportPublish_NameLabel"), content));
    m_currentCDDVDNameTextField = new QLineEdit(content);
    // This limits typing only. discNameForText applies the limit again, since it accepts text from
    // other callers too.
    m_currentCDDVDNameTextField->setMaxLength(MaximumDiscNameLength);
    m_currentCDDVDNameTextField->setPlaceholderText(commonText("_Common_FamilyTree"));
    row->addWidget(m_currentCDDVDNameTextField, 1);
    layout->addLayout(row);
    layout->addStretch(1);
    setContentView(content);

    // The order counts twice: the last button becomes the default, and the two lines below pick
    // the buttons by position.
    const QList<QPushButton *> buttons = setBottomBarButtons({commonText("_Common_CloseButton"), text("_BurnWebSiteExportPublish_CreateButton")});
    m_closeButton = buttons.at(0);
    m_burnButton = buttons.at(1);
    return true;
}

void BurnWebSiteExportPublishSheet::nibDidLoad()
{
    // Needs the buttons that loadNibNamed made, so it can only run after a successful load.
    connect(m_burnButton, &QPushButton::clicked, this, &BurnWebSiteExportPublishSheet::startBurn);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { close(m_closeButton); });
}

void BurnWebSiteExportPublishSheet::sheetWillAppear()
{
    BaseWebSiteExportPublishSheet::sheetWillAppear();
    m_currentCDDVDNameTextField->setFocus();
}

void BurnWebSiteExportPublishSheet::sheetWillClose()
{
    // Comes before the base call for the same reason as in teardown: the base removes the exported
    // folder.
    cancelWriting();
    BaseWebSiteExportPublishSheet::sheetWillClose();
}

void BurnWebSiteExportPublishSheet::setControlsEnabled(bool enabled)
{
    // The null check is for calls that come late, such as from a dismissed alert, when the widgets
    // may already be gone.
    for (QWidget *control : std::initializer_list<QWidget *>{m_currentCDDVDNameTextField, m_burnButton, m_closeButton})
        if (control)
            control->setEnabled(enabled);
}

void BurnWebSiteExportPublishSheet::startBurn()
{
    // A progress window or a process means a run is under way. While the save panel is awaited
    // neither exists, and then the disabled button keeps a second click out.
    if (m_progressWindow || m_process)
        return;
    setControlsEnabled(false);
    openProgressWindow();
    // The name is read once at the start, so the suggested file name and the volume name come from
    // the same text.
    const QString discName = discNameForText(m_currentCDDVDNameTextField->text());
    QPointer<BurnWebSiteExportPublishSheet> self(this);
    exportWebsiteWithMode(WebSiteWriter::LocalViewingExportMode,
                          [self, discName](const QString &folder, const Error &error, const QStringList &) {
                              if (!self)
                                  return;
                              // The window goes first, so that an alert or the save panel does not
                              // appear together with it.
                              self->closeProgressWindow();
                              if (error) {
                                  self->deleteExportedWebsiteFolder();
                                  // The controls come back only after the alert is dismissed, so a
                                  // new run cannot begin behind it.
                                  self->showAlertWithError(error, [self] {
                                      if (self)
                                          self->setControlsEnabled(true);
                                  });
                                  return;
                              }
                              // The save panel runs the event loop: it comes after this turn.
                              QTimer::singleShot(0, self, [self, folder, discName] {
                                  if (!self)
                                      return;
                                  PublishingSavePanel::beginSavePanel(
                                      self->windowForAlerts(), ShareService::cleanedFileName(discName, QStringLiteral("Website")),
                                      QStringLiteral("iso"), [self, folder, discName](const QString &path) {
                                          if (self)
                                              self->setupPanelDidEnd(path, folder, discName);
                                      });
                              });
                          });
}

void BurnWebSiteExportPublishSheet::setupPanelDidEnd(const QString &imagePath, const QString &folder,
                                                     const QString &discName)
{
    // An empty path means that no file was chosen. The sheet stays open for another try, but the
    // export is discarded and will be made again.
    if (imagePath.isEmpty()) {
        deleteExportedWebsiteFolder();
        setControlsEnabled(true);
        return;
    }
    writeImage(imagePath, folder, discName);
}

void BurnWebSiteExportPublishSheet::writeImage(const QString &imagePath, const QString &folder, const QString &discName)
{
    openProgressWindow();
    m_progressWindow->setHeadlineTextString(text("_BurnWebSiteExportPublish_ProgressHeadline"));
    m_progressWindow->setInformativeTextString(QFileInfo(imagePath).fileName());
    QPointer<BurnWebSiteExportPublishSheet> self(this);
    // Cancelling is offered from this stage on, because cancelWriting acts only on the writer
    // process and does nothing during the export.
    m_progressWindow->setCancelTarget(this);
    m_progressWindow->setCancelAction([self] {
        if (self)
            self->cancelWriting();
    });
    // The image is written beside its place and put there only when complete, so a failure
    // never leaves half an image under the chosen name nor spoils an earlier one.
    const QString program = QStandardPaths::findExecutable(imageWriterProgram());
    // Even with nothing started, the end goes through the common method, which closes the window,
    // removes the export and unlocks the controls. No partial path is set yet, so no file is
    // deleted.
    if (program.isEmpty()) {
        Error error(WebSiteExportController::ErrorDomain, 3, text("_BurnWebSiteExportPublish_Failed"));
        error.setLocalizedRecoverySuggestion(text("_BurnWebSiteExportPublish_NoImageWriter"));
        burnProgressPanelDidFinish(imagePath, error);
        return;
    }
    // For "Tree.iso" the writer fills "Tree.iso.part" in the same folder, which lets the last step
    // be a plain rename there. A leftover from an earlier run is removed first.
    m_partialImagePath = imagePath + QStringLiteral(".part");
    QFile::remove(m_partialImagePath);
    // Output and cancel mark belong to one run; a mark left from the previous run would make a
    // good image count as cancelled.
    m_processOutput.clear();
    m_canceled = false;
    auto *process = new QProcess(this);
    m_process = process;
    // With merged channels, messages the writer sends to its error output arrive in the one
    // handler below and are also kept for the failure text.
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        const QString output = QString::fromLocal8Bit(process->readAllStandardOutput());
        m_processOutput += output;
        static const QRegularExpression done(QStringLiteral("(\\d+(?:\\.\\d+)?)% done"));
        QRegularExpressionMatchIterator it = done.globalMatch(output);
        float percent = -1;
        // One read can hold several reports, and the last one wins: "10% done" followed by "42.5%
        // done" sets 42.5. Without a match the value stays -1 and the bar is left alone.
        while (it.hasNext())
            percent = it.next().captured(1).toFloat();
        if (percent >= 0 && m_progressWindow)
            m_progressWindow->setProgress(percent);
    });
    connect(process, &QProcess::finished, this, [this, process, imagePath](int exitCode, QProcess::ExitStatus status) {
        // Skips a process that is no longer the current one, so that a run is not ended twice.
        if (process != m_process)
            return;
        // Cleared before the end is reported, since startBurn refuses to work while a process is
        // set. The object itself is deleted later because this code runs inside its own signal.
        m_process.clear();
        process->deleteLater();
        Error error;
        // Tested first because a killed process also ends abnormally and would otherwise be shown
        // to the user as a failure.
        if (m_canceled) {
            error = Error::userCancelled();
        } else if (status != QProcess::NormalExit || exitCode != 0 || !QFileInfo(m_partialImagePath).size()) {
            // Reached after a crash, a nonzero exit code, or a missing or empty partial file,
            // whose size is 0 in both cases. The alert shows the last three lines of output;
            // trimming first keeps a final line break from using up one of them.
            const QString detail = m_processOutput.trimmed().section(QLatin1Char('\n'), -3);
            error = Error(WebSiteExportController::ErrorDomain, 2, text("_BurnWebSiteExportPublish_Failed"));
            error.setLocalizedRecoverySuggestion(detail);
        } else {
            // QFile::rename does not overwrite, so an image already under the chosen name has to
            // go first. This happens only after the new one has been written.
            QFile::remove(imagePath);
            if (!QFile::rename(m_partialImagePath, imagePath))
                error = Error(WebSiteExportController::ErrorDomain, 2, text("_BurnWebSiteExportPublish_Failed"));
        }
        burnProgressPanelDidFinish(imagePath, error);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, imagePath](QProcess::ProcessError processError) {
        // QProcess sends no finished signal when the start fails, so that case must be ended here.
        // Other errors, such as a crash, are left to the finished handler, which would otherwise
        // report them a second time.
        if (processError != QProcess::FailedToStart || process != m_process)
            return;
        m_process.clear();
        process->deleteLater();
        Error error(WebSiteExportController::ErrorDomain, 3, text("_BurnWebSiteExportPublish_Failed"));
        error.setLocalizedRecoverySuggestion(text("_BurnWebSiteExportPublish_NoImageWriter"));
        burnProgressPanelDidFinish(imagePath, error);
    });
    // The arguments go over as a list without a shell, so spaces or quotes in the disc name stay
    // within one argument. The handlers are connected beforehand so that an early failure is not
    // missed.
    process->start(program, {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-V"), discName,
                                          QStringLiteral("-J"), QStringLiteral("-R"), QStringLiteral("-o"),
                                          m_partialImagePath, folder});
}

void BurnWebSiteExportPublishSheet::cancelWriting()
{
    if (!m_process)
        return;
    // Marks the run and kills the process without waiting. Clearing up and unlocking follow when
    // the finished signal arrives, so m_process stays set until then.
    m_canceled = true;
    m_process->kill();
}

void BurnWebSiteExportPublishSheet::burnProgressPanelDidFinish(const QString &imagePath, const Error &error)
{
    // After success the partial file has already been renamed, so there is nothing left to remove;
    // after a failure or a cancel this deletes what was written so far.
    if (!m_partialImagePath.isEmpty())
        QFile::remove(m_partialImagePath);
    m_partialImagePath.clear();
    deleteExportedWebsiteFolder();
    closeProgressWindow();
    QPointer<BurnWebSiteExportPublishSheet> self(this);
    const auto unlock = [self] {
        if (self)
            self->setControlsEnabled(true);
    };
    // A cancel also travels as an Error, so it is sorted out before the general test. The user
    // asked for it, and the controls return without an alert.
    if (error.isUserCancelled()) {
        unlock();
        return;
    }
    if (error) {
        showAlertWithError(error, unlock);
        return;
    }
    showAlert(text("_BurnWebSiteExportPublish_Finished"),
              text("_BurnWebSiteExportPublish_FinishedInformative").arg(QFileInfo(imagePath).fileName()),
              {commonText("_Common_OKButton"), text("_BurnWebSiteExportPublish_ShowInFolder")}, [self, imagePath](int button) {
                  // Button 1 opens the folder that holds the image, not the image. With 0 or -1
                  // the sheet just closes; the controls are not unlocked on this path.
                  if (button == 1)
                      ShareService(ShareService::OpenWithDefaultApplication)
                          .performWithItems({QUrl::fromLocalFile(QFileInfo(imagePath).absolutePath())});
                  if (self)
                      self->close();
              });
}
