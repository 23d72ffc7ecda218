/*
 * Shows the program's questions, panels and progress as Qt widgets and turns the user's reaction
 * into plain results. Requests are first copied into an alert or sheet by the helpers at the top;
 * the run methods then block and return the answer, while the begin methods return it through a
 * completion. Objects shown without blocking are kept alive by their own callbacks and torn down
 * later through the event loop, because the callback runs while they are still on the stack.
 * Blocking sheets are read first and torn down afterwards.
 */
#include "WidgetApplicationPresenter.h"

#include "DocumentProgressWindow.h"
#include "MyDocumentController.h"
#include "platform/ImageCatalog.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/FileChooserDialog.h"
#include "panes/CustomSaveSheetController.h"
#include "panes/ProgressWindow.h"
#include "panes/QuestionPresentationHelper.h"
#include "publishing/GedcomCustomEncodingSheet.h"
#include "publishing/GedcomImporterIssuesAnalyzerSheet.h"
#include "welcome/WelcomeWindowController.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

namespace {

// Buttons are added in the order of the request, and callers such as askToSaveChanges read the
// response by that position. Without an icon name, or when no image is found for it, the alert
// keeps the icon it has.
void configureAlert(AlertPresenter &alert, const AlertRequest &request)
{
    alert.setMessageText(request.messageText);
    alert.setInformativeText(request.informativeText);
    for (const QString &title : request.buttonTitles)
        alert.addButtonWithTitle(title);
    if (!request.iconName.isEmpty()) {
        const QImage icon = TQDrawing_ImagesHelper::imageForDisplayNamed(
            request.iconName, QSize(64, 64), alert.messageBox()->palette().color(QPalette::WindowText),
            alert.messageBox()->devicePixelRatioF());
        if (!icon.isNull())
            alert.messageBox()->setIconPixmap(QPixmap::fromImage(icon));
    }
}

// The shell's progress window over the program's progress window.
class SheetProgressWindow : public DocumentProgressWindow
{
public:
    explicit SheetProgressWindow(QWidget *windowForSheet)
        : m_window(std::make_shared<ProgressWindow>(windowForSheet))
    {
    }
    // Balances the opens that are still outstanding before the teardown: with m_openCount at 2,
    // the inner window gets two closes. An owner can therefore simply drop the object.
    ~SheetProgressWindow() override
    {
        while (m_openCount > 0)
            close();
        m_window->teardown();
    }
    void open() override
    {
        ++m_openCount;
        m_window->open();
    }
    void close() override
    {
        // A close without a matching open is swallowed, so the inner window never gets more closes
        // than opens.
        if (m_openCount == 0)
            return;
        --m_openCount;
        m_window->close();
    }
    bool isOpen() const override { return m_openCount > 0; }
    void setProgress(float progress) override { m_window->setProgress(progress); }
    void setHeadlineTextString(const QString &text) override
    {
        m_window->setHeadlineTextString(text);
    }
    void setInformativeTextString(const QString &text) override
    {
        m_window->setInformativeTextString(text);
    }
    void setProgressTextUnderIndicator(const QString &text) override
    {
        m_window->setProgressTextUnderIndicator(text);
    }
    void setIconName(const QString &name) override
    {
        m_window->setIcon(ImageCatalog::imageNamed(name, QSize(64, 64)));
    }

private:
    std::shared_ptr<ProgressWindow> m_window;
    // Opens not yet matched by a close; never negative. The window counts as open until this is
    // back at 0.
    int m_openCount = 0;
};

// Empty titles in the request leave the sheet's own titles in place, and an empty icon name falls
// back to the document icon. The caller has to tear the sheet down.
std::shared_ptr<CustomSaveSheetController> makeNameSheet(const NameSheetRequest &request)
{
    auto sheet = std::make_shared<CustomSaveSheetController>(request.proposedName);
    sheet->setMessageText(request.messageText);
    sheet->setInformativeText(request.informativeText);
    sheet->setIcon(ImageCatalog::imageNamed(
        request.iconName.isEmpty() ? QStringLiteral("DocIcon") : request.iconName, QSize(64, 64)));
    if (!request.saveButtonTitle.isEmpty())
        sheet->setSaveButtonTitle(request.saveButtonTitle);
    if (!request.windowTitle.isEmpty())
        sheet->setModalWindowTitle(request.windowTitle);
    sheet->setDiscardButtonHidden(!request.showsDiscardButton);
    return sheet;
}

// Neither button pressed counts as cancel, which also covers a sheet that ended in some other way.
int nameSheetResult(const CustomSaveSheetController &sheet)
{
    if (sheet.saveButtonPressed())
        return ApplicationPresenter::NameSheetSave;
    if (sheet.discardButtonPressed())
        return ApplicationPresenter::NameSheetDiscard;
    return ApplicationPresenter::NameSheetCancel;
}

// Hands the sheet's end to a completion, once, and lets the sheet go afterwards.
class NameSheetEnd : public CustomSaveSheetControllerDelegate
{
public:
    // Set after construction, because the handler holds shared pointers to the sheet and to this
    // object.
    std::function<void(CustomSaveSheetController *)> ended;
    void saveChanges(CustomSaveSheetController *sheet) override { end(sheet); }
    void discardChanges(CustomSaveSheetController *sheet) override { end(sheet); }
    void cancelChanges(CustomSaveSheetController *sheet) override { end(sheet); }

private:
    void end(CustomSaveSheetController *sheet)
    {
        // Emptying the member before the call makes a second report from the sheet do nothing. It
        // also breaks the cycle of this object holding a handler that holds this object; the local
        // copy keeps both alive until the handler returns.
        if (auto handler = std::exchange(ended, {}))
            handler(sheet);
    }
};

} // namespace

WidgetApplicationPresenter::WidgetApplicationPresenter() = default;

WidgetApplicationPresenter::~WidgetApplicationPresenter() = default;

int WidgetApplicationPresenter::runModalAlert(const AlertRequest &request)
{
    AlertPresenter alert;
    configureAlert(alert, request);
    const int response = alert.runModal();
    alert.teardown();
    return response;
}

// Returns at once. The callback holds the alert, which has no other owner after this method ends.
void WidgetApplicationPresenter::beginAlertSheet(QWidget *window, const AlertRequest &request,
                                                 std::function<void(int response)> completion)
{
    auto alert = std::make_shared<AlertPresenter>();
    configureAlert(*alert, request);
    alert->beginSheetModalForWindow(window, [alert, completion](int response) mutable {
        if (completion)
            completion(response);
        // The alert is still calling this callback, so its teardown waits for the next round of
        // the event loop; the queued call holds its own reference until then.
        QMetaObject::invokeMethod(
            qApp, [alert] { alert->teardown(); }, Qt::QueuedConnection);
    });
}

void WidgetApplicationPresenter::showQuestion(QWidget *window, const Question &question,
                                              std::function<void(int answer)> completion)
{
    // The helper takes a pointer, but the caller's question may be gone before the answer comes.
    // The copy lives as long as the callback that captures it.
    auto kept = std::make_shared<Question>(question);
    QuestionPresentationHelper::showQuestion(kept.get(), window, [kept, completion](int answer) {
        if (completion)
            completion(answer);
    });
}

// Shows the name sheet and reports result and name once through the completion. Three steps are
// tied together: the delegate is set before the sheet opens, the answer is read before the
// teardown is queued, and the completion runs last, so it may start another sheet.
void WidgetApplicationPresenter::beginNameSheet(
    QWidget *window, const NameSheetRequest &request,
    std::function<void(int result, const QString &name)> completion)
{
    std::shared_ptr<CustomSaveSheetController> sheet = makeNameSheet(request);
    auto end = std::make_shared<NameSheetEnd>();
    // The sheet gets a plain pointer; the handler set next keeps the delegate object alive.
    sheet->setDelegate(end.get());
    end->ended = [sheet, end, completion](CustomSaveSheetController *) {
        const int result = nameSheetResult(*sheet);
        const QString name = sheet->saveName();
        // The sheet is still inside its own button handler: release it afterwards.
        QMetaObject::invokeMethod(
            qApp,
            [sheet, end] {
                // Detached first, since the delegate object may go away together with this queued
                // call.
                sheet->setDelegate(nullptr);
                sheet->teardown();
            },
            Qt::QueuedConnection);
        if (completion)
            completion(result, name);
    };
    // Without a window there is nothing to attach the sheet to, so it runs as a modal dialog with
    // the same end handler.
    if (window)
        sheet->openSheetForWindow(window);
    else
        sheet->runModal();
}

// The name is written for every result, cancel included, so callers must look at the result before
// using it. A null name pointer is allowed.
int WidgetApplicationPresenter::runModalNameSheet(const NameSheetRequest &request, QString *name)
{
    std::shared_ptr<CustomSaveSheetController> sheet = makeNameSheet(request);
    sheet->runModal();
    if (name)
        *name = sheet->saveName();
    const int result = nameSheetResult(*sheet);
    sheet->teardown();
    return result;
}

void WidgetApplicationPresenter::askToSaveChanges(QWidget *window, const QString &displayName,
                                                  std::function<void(int answer)> completion)
{
    AlertRequest request;
    request.messageText = L10n::app("_MyDocument_SaveChangesQuestionFormat").arg(displayName);
    request.informativeText = L10n::app("_MyDocument_SaveChangesQuestionInformative");
    // The order matters: the first title must be Save and the second Don't Save, because the
    // answer below is worked out from the button's position.
    request.buttonTitles = {L10n::core("_Common_Save", "CoreCommon"),
                            L10n::app("_MyDocument_DontSaveButton"),
                            L10n::core("_Common_CancelButton", "CoreCommon")};
    beginAlertSheet(window, request, [completion](int response) {
        // Starting from cancel means that any response other than the first two buttons keeps the
        // document and its changes; the third button needs no case of its own.
        int answer = ApplicationPresenter::SaveChangesCancel;
        if (response == ApplicationPresenter::FirstButton)
            answer = ApplicationPresenter::SaveChangesSave;
        else if (response == ApplicationPresenter::SecondButton)
            answer = ApplicationPresenter::SaveChangesDontSave;
        if (completion)
            completion(answer);
    });
}

// Builds one Qt name filter from all extensions: "ged" and "txt" become "*.ged *.txt" inside the
// parentheses that Qt reads the patterns from. The result is empty when the user cancels.
QString WidgetApplicationPresenter::runImportPanel(const QStringList &extensions,
                                                  const QString &startFolder)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return QFileDialog::getOpenFileName(
        nullptr, L10n::app("_MyDocumentController_ImportPanelTitle"), startFolder,
        L10n::app("_MyDocumentController_ImportPanelFilter") + QStringLiteral(" (") +
            patterns.join(u' ') + QStringLiteral(")"));
}

// Unlike runImportPanel, this needs a dialog of its own, because the chosen item can be a folder
// that has to be treated as a file. An empty result means cancelled.
QString WidgetApplicationPresenter::runOpenPanel(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    FileChooserDialog dialog(nullptr, L10n::app("_MyDocumentController_OpenPanelTitle"));
    dialog.setObjectName(QStringLiteral("openPanel"));
    dialog.setNameFilter(L10n::app("_MyDocumentController_OpenPanelFilter") + QStringLiteral(" (") +
                         patterns.join(u' ') + QStringLiteral(")"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Database packages are folders: Open or a double click on one opens it instead of entering it.
    dialog.setPackageExtensions(extensions);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenPath();
}

QString WidgetApplicationPresenter::runMediaFolderPanel(const QString &message,
                                                        const QString &prompt,
                                                        const QString &startFolder)
{
    // A short title (window managers cut long ones); the instruction stands in the panel.
    QFileDialog dialog(nullptr, L10n::app("_MyDocument_GEDCOMImportSelectMediaFolderTitle"),
                       startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // The layout used below exists only in Qt's own dialog, so this option has to be set before
    // the layout is asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        auto *instruction = new QLabel(message, &dialog);
        instruction->setWordWrap(true);
        instruction->setObjectName(QStringLiteral("mediaFolderInstruction"));
        // Added as a new last row across all columns, so the existing controls stay where they
        // are. If the layout were not a grid, the panel would simply open without the instruction.
        grid->addWidget(instruction, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

quint32 WidgetApplicationPresenter::runEncodingSheet(quint32 proposed, quint32 previouslyUsed)
{
    auto sheet = std::make_shared<GedcomCustomEncodingSheet>(proposed, previouslyUsed);
    sheet->openAsModal();
    // Read before the teardown, while the sheet still holds the choice.
    const quint32 chosen = sheet->selectedEncoding();
    sheet->teardown();
    return chosen;
}

void WidgetApplicationPresenter::runImportIssuesSheet(GedcomImporterIssuesAnalyzer &analyzer)
{
    // The sheet works on the caller's analyzer through a pointer; this is sound because the call
    // blocks until the sheet is done.
    auto sheet = std::make_shared<GedcomImporterIssuesAnalyzerSheet>(&analyzer);
    sheet->openAsModal();
    sheet->teardown();
}

std::unique_ptr<DocumentProgressWindow>
WidgetApplicationPresenter::makeProgressWindow(QWidget *windowForSheet)
{
    // The caller owns the window, and destroying it also closes it.
    return std::make_unique<SheetProgressWindow>(windowForSheet);
}

// Blocks until the alert is dismissed. No button titles are given, so the alert is left with its
// own default.
void WidgetApplicationPresenter::presentError(const Error &error)
{
    AlertRequest request;
    request.messageText = error.localizedDescription();
    request.informativeText = error.localizedRecoverySuggestion();
    runModalAlert(request);
}

void WidgetApplicationPresenter::openWelcomeWindow()
{
    WelcomeWindowController::sharedWelcomeWindowController().open();
}

void WidgetApplicationPresenter::closeWelcomeWindow()
{
    WelcomeWindowController::sharedWelcomeWindowController().close();
}

bool WidgetApplicationPresenter::isWelcomeWindowOpen() const
{
    return WelcomeWindowController::sharedWelcomeWindowController().isOpen();
}

// The window belongs to the shared welcome controller; callers only borrow it.
QWidget *WidgetApplicationPresenter::welcomeWindow()
{
    return WelcomeWindowController::sharedWelcomeWindowController().window();
}
