#include "WidgetApplicationPresenter.h"

#include "DocumentProgressWindow.h"
#include "MyDocumentController.h"
#include "platform/ImageCatalog.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "platform/widgets/SheetPresenter.h"
#include "welcome/WelcomeWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void configureAlert(AlertPresenter &alert, const AlertRequest &request)
{
    alert.setMessageText(request.messageText);
    alert.setInformativeText(request.informativeText);
    for (const QString &title : request.buttonTitles)
        alert.addButtonWithTitle(title);
    if (!request.iconName.isEmpty()) {
        const QImage icon = ImageCatalog::imageNamed(request.iconName, QSize(64, 64));
        if (!icon.isNull())
            alert.messageBox()->setIconPixmap(QPixmap::fromImage(icon));
    }
}

// A free window or a sheet with a headline, a bar and a line of text under it.
class WidgetProgressWindow : public DocumentProgressWindow
{
public:
    explicit WidgetProgressWindow(QWidget *windowForSheet)
        : m_windowForSheet(windowForSheet)
    {
        m_dialog = new QDialog(windowForSheet);
        m_dialog->setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto *layout = new QHBoxLayout(m_dialog);
        m_icon = new QLabel(m_dialog);
        layout->addWidget(m_icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        m_headline = new QLabel(m_dialog);
        QFont bold = m_headline->font();
        bold.setBold(true);
        m_headline->setFont(bold);
        m_informative = new QLabel(m_dialog);
        m_bar = new QProgressBar(m_dialog);
        m_bar->setRange(0, 0);
        m_bar->setTextVisible(false);
        m_under = new QLabel(m_dialog);
        column->addWidget(m_headline);
        column->addWidget(m_informative);
        column->addWidget(m_bar);
        column->addWidget(m_under);
        layout->addLayout(column, 1);
        m_dialog->setMinimumWidth(420);
    }
    ~WidgetProgressWindow() override
    {
        if (m_dialog) {
            m_dialog->hide();
            m_dialog->deleteLater();
        }
    }
    void open() override
    {
        if (++m_openCount > 1 || !m_dialog)
            return;
        if (m_windowForSheet)
            m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void close() override
    {
        if (m_openCount == 0 || --m_openCount > 0)
            return;
        if (m_dialog)
            m_dialog->hide();
    }
    bool isOpen() const override { return m_openCount > 0; }
    void setProgress(float progress) override
    {
        if (!m_dialog)
            return;
        if (progress < 0) {
            m_bar->setRange(0, 0);
        } else {
            m_bar->setRange(0, 100);
            m_bar->setValue(qBound(0, int(progress), 100));
        }
    }
    void setHeadlineTextString(const QString &text) override
    {
        if (m_dialog)
            m_headline->setText(text);
    }
    void setInformativeTextString(const QString &text) override
    {
        if (m_dialog)
            m_informative->setText(text);
    }
    void setProgressTextUnderIndicator(const QString &text) override
    {
        if (m_dialog)
            m_under->setText(text);
    }
    void setIconName(const QString &name) override
    {
        if (m_dialog)
            m_icon->setPixmap(QPixmap::fromImage(ImageCatalog::imageNamed(name, QSize(48, 48))));
    }

private:
    QPointer<QWidget> m_windowForSheet;
    QPointer<QDialog> m_dialog;
    QLabel *m_icon = nullptr;
    QLabel *m_headline = nullptr;
    QLabel *m_informative = nullptr;
    QLabel *m_under = nullptr;
    QProgressBar *m_bar = nullptr;
    int m_openCount = 0;
};

// The sheet that asks for a database name: Save (or Import), Don't Save, Cancel.
class NameSheetDialog : public QDialog
{
public:
    NameSheetDialog(const NameSheetRequest &request, QWidget *parent)
        : QDialog(parent)
    {
        setWindowTitle(request.windowTitle);
        auto *layout = new QHBoxLayout(this);
        auto *icon = new QLabel(this);
        icon->setPixmap(QPixmap::fromImage(ImageCatalog::imageNamed(
            request.iconName.isEmpty() ? QStringLiteral("DocIcon") : request.iconName,
            QSize(64, 64))));
        layout->addWidget(icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        auto *message = new QLabel(request.messageText, this);
        QFont bold = message->font();
        bold.setBold(true);
        message->setFont(bold);
        auto *informative = new QLabel(request.informativeText, this);
        informative->setWordWrap(true);
        m_field = new QLineEdit(request.proposedName, this);
        auto *buttons = new QDialogButtonBox(this);
        m_save = buttons->addButton(request.saveButtonTitle.isEmpty()
                                        ? L10n::core("_Common_Save", "CoreCommon")
                                        : request.saveButtonTitle,
                                    QDialogButtonBox::AcceptRole);
        m_save->setDefault(true);
        if (request.showsDiscardButton) {
            QPushButton *discard = buttons->addButton(L10n::core("_Common_Discard", "CoreCommon"),
                                                      QDialogButtonBox::DestructiveRole);
            connect(discard, &QPushButton::clicked, this,
                    [this] { done(ApplicationPresenter::NameSheetDiscard); });
        }
        QPushButton *cancel = buttons->addButton(L10n::core("_Common_CancelButton", "CoreCommon"),
                                                 QDialogButtonBox::RejectRole);
        connect(m_save, &QPushButton::clicked, this,
                [this] { done(ApplicationPresenter::NameSheetSave); });
        connect(cancel, &QPushButton::clicked, this,
                [this] { done(ApplicationPresenter::NameSheetCancel); });
        // The sheet refuses an empty field.
        auto update = [this] { m_save->setEnabled(!m_field->text().trimmed().isEmpty()); };
        connect(m_field, &QLineEdit::textChanged, this, update);
        update();
        column->addWidget(message);
        column->addWidget(informative);
        column->addWidget(m_field);
        column->addWidget(buttons);
        layout->addLayout(column, 1);
        setMinimumWidth(440);
    }
    QString name() const { return m_field->text(); }

private:
    QLineEdit *m_field = nullptr;
    QPushButton *m_save = nullptr;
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

void WidgetApplicationPresenter::beginAlertSheet(QWidget *window, const AlertRequest &request,
                                                 std::function<void(int response)> completion)
{
    auto alert = std::make_shared<AlertPresenter>();
    configureAlert(*alert, request);
    alert->beginSheetModalForWindow(window, [alert, completion](int response) mutable {
        if (completion)
            completion(response);
        QMetaObject::invokeMethod(qApp, [alert] { alert->teardown(); }, Qt::QueuedConnection);
    });
}

void WidgetApplicationPresenter::showQuestion(QWidget *window, const Question &question,
                                              std::function<void(int answer)> completion)
{
    AlertRequest request;
    request.messageText = question.message();
    request.informativeText = question.informative();
    request.iconName = question.iconName();
    request.buttonTitles << (question.okButtonTitle().isEmpty()
                                 ? L10n::core("_Common_OKButton", "CoreCommon")
                                 : question.okButtonTitle());
    if (!question.cancelButtonTitle().isEmpty())
        request.buttonTitles << question.cancelButtonTitle();
    const int others = int(question.otherButtonsTitles().size());
    request.buttonTitles << question.otherButtonsTitles();
    const bool hasCancel = !question.cancelButtonTitle().isEmpty();
    beginAlertSheet(window, request, [completion, hasCancel, others](int response) {
        int answer = Question::CancelAnswer;
        if (response == ApplicationPresenter::FirstButton)
            answer = Question::OKAnswer;
        else if (hasCancel && response == ApplicationPresenter::SecondButton)
            answer = Question::CancelAnswer;
        else if (response > ApplicationPresenter::FirstButton) {
            const int index = response - ApplicationPresenter::FirstButton - (hasCancel ? 2 : 1);
            if (index >= 0 && index < others)
                answer = Question::FirstOtherButtonAnswer + index;
        }
        if (completion)
            completion(answer);
    });
}

void WidgetApplicationPresenter::beginNameSheet(
    QWidget *window, const NameSheetRequest &request,
    std::function<void(int result, const QString &name)> completion)
{
    auto *dialog = new NameSheetDialog(request, nullptr);
    auto finished = [dialog, completion](int result) {
        const QString name = dialog->name();
        dialog->deleteLater();
        if (completion)
            completion(result, name);
    };
    if (!window || !SheetPresenter::openAsSheetModalForWindow(dialog, window, finished))
        finished(SheetPresenter::openAsModal(dialog));
}

int WidgetApplicationPresenter::runModalNameSheet(const NameSheetRequest &request, QString *name)
{
    NameSheetDialog dialog(request, nullptr);
    const int result = SheetPresenter::openAsModal(&dialog);
    if (name)
        *name = dialog.name();
    return result;
}

void WidgetApplicationPresenter::askToSaveChanges(QWidget *window, const QString &displayName,
                                                  std::function<void(int answer)> completion)
{
    AlertRequest request;
    request.messageText = L10n::app("_MyDocument_SaveChangesQuestionFormat").arg(displayName);
    request.informativeText = L10n::app("_MyDocument_SaveChangesQuestionInformative");
    request.buttonTitles = {L10n::core("_Common_Save", "CoreCommon"),
                            L10n::app("_MyDocument_DontSaveButton"),
                            L10n::core("_Common_CancelButton", "CoreCommon")};
    beginAlertSheet(window, request, [completion](int response) {
        int answer = ApplicationPresenter::SaveChangesCancel;
        if (response == ApplicationPresenter::FirstButton)
            answer = ApplicationPresenter::SaveChangesSave;
        else if (response == ApplicationPresenter::SecondButton)
            answer = ApplicationPresenter::SaveChangesDontSave;
        if (completion)
            completion(answer);
    });
}

QString WidgetApplicationPresenter::runImportPanel(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    return QFileDialog::getOpenFileName(
        nullptr, L10n::app("_MyDocumentController_ImportPanelTitle"), QString(),
        L10n::app("_MyDocumentController_ImportPanelFilter") + QStringLiteral(" (")
            + patterns.join(u' ') + QStringLiteral(")"));
}

QString WidgetApplicationPresenter::runOpenPanel(const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    QFileDialog dialog(nullptr, L10n::app("_MyDocumentController_OpenPanelTitle"));
    dialog.setNameFilter(L10n::app("_MyDocumentController_OpenPanelFilter") + QStringLiteral(" (")
                         + patterns.join(u' ') + QStringLiteral(")"));
    // Packages are folders: let both be chosen.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString WidgetApplicationPresenter::runMediaFolderPanel(const QString &message,
                                                        const QString &prompt)
{
    QFileDialog dialog(nullptr, message);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

quint32 WidgetApplicationPresenter::runEncodingSheet(quint32 proposed, quint32)
{
    // The encoding sheet of the export subsystem takes this place; until then the importer's
    // proposal stands.
    return proposed;
}

void WidgetApplicationPresenter::runImportIssuesSheet(const QStringList &issues)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText(L10n::app("_MyDocumentController_ImportIssuesTitle"));
    box.setDetailedText(issues.join(u'\n'));
    box.exec();
}

std::unique_ptr<DocumentProgressWindow>
WidgetApplicationPresenter::makeProgressWindow(QWidget *windowForSheet)
{
    return std::make_unique<WidgetProgressWindow>(windowForSheet);
}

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

QWidget *WidgetApplicationPresenter::welcomeWindow()
{
    return WelcomeWindowController::sharedWelcomeWindowController().window();
}
