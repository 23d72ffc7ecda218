/*
 * Runs the part of publishing that the publish sheets share: it exports the site into a temporary
 * folder, shows progress and asks questions. An export first drops the previous folder, then makes
 * a new one, and reports its end through one completion, which can run before the call returns if
 * the folder cannot be made. The folder and the progress window are owned here and released by
 * teardown, while the export controller is only watched. Callbacks hold the sheet by QPointer,
 * since it can be gone when they arrive.
 */
#include "publishing/BaseWebSiteExportPublishSheet.h"

#include "core/database/Question.h"
#include "core/web/WebSiteExportController.h"
#include "panes/BaseSheetWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "panes/QuestionPresentationHelperAlert.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMessageBox>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

} // namespace

BaseWebSiteExportPublishSheet::BaseWebSiteExportPublishSheet(WebSiteExportController *controller, QObject *parent)
    : BaseSheet(parent)
    , m_webSiteExportController(controller)
{
}

BaseWebSiteExportPublishSheet::~BaseWebSiteExportPublishSheet()
{
    // The call is qualified because a destructor no longer reaches overrides in derived classes. A
    // derived sheet that tears down in its own destructor has already come through here, and the
    // flag then skips this class's steps.
    BaseWebSiteExportPublishSheet::teardown();
}

void BaseWebSiteExportPublishSheet::teardown()
{
    // The flag is set before the work, so a nested or repeated call does not release things twice.
    // BaseSheet::teardown stands outside the guard and runs on each call.
    if (!m_tornDownBase) {
        m_tornDownBase = true;
        BaseWebSiteExportPublishSheet::closeProgressWindow();
        deleteExportedWebsiteFolder();
        // After this an attempt to export finds no controller and ends with an error through its
        // completion.
        m_webSiteExportController.clear();
    }
    BaseSheet::teardown();
}

void BaseWebSiteExportPublishSheet::sheetWillClose()
{
    BaseSheet::sheetWillClose();
    deleteExportedWebsiteFolder();
}

QString BaseWebSiteExportPublishSheet::urlToTempExportFolder() const
{
    return m_exportFolder ? QDir(m_exportFolder->path()).filePath(QStringLiteral("Data")) : QString();
}

void BaseWebSiteExportPublishSheet::deleteExportedWebsiteFolder()
{
    // QTemporaryDir removes the folder with everything in it.
    m_exportFolder.reset();
}

void BaseWebSiteExportPublishSheet::exportWebsiteWithMode(int mode, ExportCompletion completion)
{
    deleteExportedWebsiteFolder();
    Error error;
    const QString parent = ShareService::privateSharingFolder(&error);
    if (!parent.isEmpty()) {
        // QTemporaryDir replaces the six X with random characters, so two exports do not share a
        // folder. The site itself goes one level deeper, for example into
        // WebSiteExport-aB3xYz/Data.
        m_exportFolder = std::make_unique<QTemporaryDir>(QDir(parent).filePath(QStringLiteral("WebSiteExport-XXXXXX")));
        if (!m_exportFolder->isValid() || !QDir().mkpath(urlToTempExportFolder())) {
            deleteExportedWebsiteFolder();
            error = Error(WebSiteExportController::ErrorDomain, 1, text("_WebSiteExport_CannotMakeTemporaryFolder"));
        }
    }
    // Three cases meet here: no parent folder, a folder that could not be made, and a controller
    // that is gone. An error set earlier is kept because it says more than the general one.
    if (!m_exportFolder || !m_webSiteExportController) {
        if (!error)
            error = Error(WebSiteExportController::ErrorDomain, 1, text("_WebSiteExport_CannotMakeTemporaryFolder"));
        // This completion runs before exportWebsiteWithMode returns, so callers must have their
        // own state ready before they call.
        if (completion)
            completion(QString(), error, {});
        return;
    }
    // The path is copied now because m_exportFolder may be replaced or reset before the export
    // ends.
    const QString folder = urlToTempExportFolder();
    QPointer<BaseWebSiteExportPublishSheet> self(this);
    m_webSiteExportController->exportWebSiteToURL(
        folder, mode,
        [self](int percent, const QString &progressText) {
            if (!self || !self->m_progressWindow)
                return;
            // An empty text leaves the previous line under the indicator standing while the
            // percentage still moves.
            if (!progressText.isEmpty())
                self->m_progressWindow->setProgressTextUnderIndicator(progressText);
            // Last: the window lets events through here, which may end the export.
            self->m_progressWindow->setProgress(float(percent));
        },
        [self, folder, completion](const Error &exportError, const QStringList &persons) {
            // The completion is dropped when the sheet no longer exists, so it must not be the
            // only place that frees something. The folder does not depend on it, as teardown
            // removes it.
            if (self && completion)
                completion(folder, exportError, persons);
        });
}

void BaseWebSiteExportPublishSheet::openProgressWindow()
{
    // Closing first keeps it to one progress window, also when a second stage opens its own after
    // the export.
    closeProgressWindow();
    m_progressWindow = std::make_unique<ProgressWindow>(windowForAlerts());
    m_progressWindow->setHeadlineTextString(text("_WebSiteExport_Progress_CreatingWebsiteHeadline"));
    m_progressWindow->setInformativeTextString(text("_WebSiteExport_Progress_CreatingWebsiteInformative"));
    m_progressWindow->setIcon(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("WebSiteExportMaskIcon"), true));
    m_progressWindow->setProgress(-1);
    m_progressWindow->open();
}

void BaseWebSiteExportPublishSheet::closeProgressWindow()
{
    if (!m_progressWindow)
        return;
    // The member is emptied before the window is touched. Closing can let events through, and a
    // nested call then returns at the check above, while progress callbacks find no window to
    // write to.
    std::unique_ptr<ProgressWindow> window = std::move(m_progressWindow);
    // The window counts how often it was opened, so one close may not be enough; the loop goes on
    // until the count is zero.
    while (window->openCount() > 0)
        window->close();
    window->teardown();
    // Not at once: this may run inside one of the window's own calls, which let events through.
    window.release()->deleteLater();
}

QWidget *BaseWebSiteExportPublishSheet::windowForAlerts() const
{
    if (sheet() && sheet()->isVisible())
        return sheet();
    return windowForSheet();
}

void BaseWebSiteExportPublishSheet::showAlert(const QString &message, const QString &informative,
                                              const QStringList &buttons, std::function<void(int button)> completion,
                                              int defaultButton)
{
    const QString cancelTitle = L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon"));
    // The list is turned into a question with an OK button, at most one cancel button and numbered
    // others, while answers remembers which answer belongs to which position. For {"Replace",
    // "Show", "Cancel"} it holds OKAnswer, FirstOtherButtonAnswer + 0 and CancelAnswer, so a click
    // on "Show" comes back as 1.
    Question question(message, informative);
    question.setIconName(QStringLiteral("WebSiteExportMaskIcon"));
    // The answers of the question's buttons, by the index of the button in the list.
    QList<int> answers;
    QStringList others;
    for (int i = 0; i < buttons.size(); ++i) {
        // The first title takes the OK role even if it reads "Cancel". Only the first later title
        // equal to the localized one becomes the cancel button; a duplicate is treated as an
        // ordinary other button.
        if (i == 0) {
            question.setOkButtonTitle(buttons.at(i));
            answers << Question::OKAnswer;
        } else if (buttons.at(i) == cancelTitle && question.cancelButtonTitle().isEmpty()) {
            question.setCancelButtonTitle(buttons.at(i));
            answers << Question::CancelAnswer;
        } else {
            // The number is taken before the title is appended, so the first other button gets
            // offset 0. Swapping the two lines would shift each answer by one.
            answers << Question::FirstOtherButtonAnswer + int(others.size());
            others << buttons.at(i);
        }
    }
    // An empty list still gives a way out: one OK button, reported as index 0.
    if (buttons.isEmpty()) {
        question.setOkButtonTitle(L10n::core(QStringLiteral("_Common_OKButton"), QStringLiteral("CoreCommon")));
        answers << Question::OKAnswer;
    }
    question.setOtherButtonsTitles(others);
    std::unique_ptr<QuestionPresentationHelperAlert> alert = QuestionPresentationHelper::configuredAlertForQuestion(&question);
    // Zero leaves the default to the alert, and an index beyond the list is ignored. This has to
    // happen before the alert is moved away below.
    if (alert && defaultButton > 0 && defaultButton < answers.size())
        if (QAbstractButton *button = alert->buttonForTag(answers.at(defaultButton)))
            if (auto *push = qobject_cast<QPushButton *>(button))
                alert->messageBox()->setDefaultButton(push);
    QuestionPresentationHelper::showConfiguredAlert(std::move(alert), windowForAlerts(), [answers, completion](int answer) {
        // indexOf gives -1 for an answer that belongs to no listed button, which is how callers
        // see an alert that ended without a click.
        if (completion)
            completion(int(answers.indexOf(answer)));
    });
}

void BaseWebSiteExportPublishSheet::showAlertWithError(const Error &error, std::function<void()> dismissed)
{
    showAlert(error.localizedDescription(), error.localizedRecoverySuggestion(), {},
              [dismissed](int) {
                  // The index is ignored, so dismissed also runs for -1; callers can rely on it to
                  // unlock their controls.
                  if (dismissed)
                      dismissed();
              });
}

QList<QPushButton *> BaseWebSiteExportPublishSheet::setBottomBarButtons(const QStringList &titles)
{
    auto *bottomBar = new QWidget;
    auto *layout = new QHBoxLayout(bottomBar);
    layout->setContentsMargins(20, 6, 20, 6);
    layout->addStretch(1);
    QList<QPushButton *> buttons;
    for (const QString &title : titles) {
        // The buttons are children of the bar and go when it goes, so callers should keep them in
        // QPointers. The list returned has the order of the titles, and callers pick buttons by
        // position.
        auto *button = new QPushButton(title, bottomBar);
        layout->addWidget(button);
        buttons << button;
    }
    if (!buttons.isEmpty())
        buttons.last()->setDefault(true);
    setBottomBarContentView(bottomBar);
    return buttons;
}
