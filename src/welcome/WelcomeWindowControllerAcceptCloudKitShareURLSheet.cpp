/*
 * Builds the sheet's content and button bar and runs two asynchronous requests against the cloud
 * coordinator: checking the typed link and accepting the share. A change of the text starts a
 * check, whose answer sets m_linkIsValid; an acceptance keeps m_isCurrentlyAcceptingShare set
 * until its answer arrives. updateUI() derives the state of the controls from these two flags, so
 * it has to run after either changes. Both callbacks reach the sheet through a QPointer, because
 * an answer can arrive after the sheet is gone.
 */
#include "WelcomeWindowControllerAcceptCloudKitShareURLSheet.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "platform/L10n.h"
#include "welcome/CloudKitSheetBars.h"
#include "welcome/WelcomeWindowDatabaseFilePopoverParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int AcceptSharePosition = 591;
}

WelcomeWindowControllerAcceptCloudKitShareURLSheet::WelcomeWindowControllerAcceptCloudKitShareURLSheet(QObject *parent)
    : BaseSheet(parent)
{
}

QString WelcomeWindowControllerAcceptCloudKitShareURLSheet::titleForHeader() const
{
    return L10n::app("_WelcomeWindowControllerAcceptCloudKitShareURLSheet_Title", "WelcomeWindowStrings");
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    const QString table = QStringLiteral("WelcomeWindowStrings");
    auto *content = new QWidget;
    content->resize(480, 110);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(14);
    m_logoImageView = WelcomeWindowDatabaseFilePopoverParts::templateImageLabel(QStringLiteral("CloudKitLogo"), 48, content);
    m_logoImageView->setObjectName(QStringLiteral("logoImageView"));
    row->addWidget(m_logoImageView, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    auto *informative =
        new QLabel(L10n::app("_WelcomeWindowControllerAcceptCloudKitShareURLSheet_Informative", table), content);
    informative->setWordWrap(true);
    column->addWidget(informative);
    m_urlTextField = new QLineEdit(content);
    m_urlTextField->setObjectName(QStringLiteral("urlTextField"));
    m_urlTextField->setPlaceholderText(
        L10n::app("_WelcomeWindowControllerAcceptCloudKitShareURLSheet_Placeholder", table));
    m_urlTextField->setClearButtonEnabled(true);
    column->addWidget(m_urlTextField);
    row->addLayout(column, 1);
    setContentView(content);

    auto *bar = new QWidget;
    bar->setFixedHeight(48);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(20, 6, 20, 6);
    m_progressIndicator = CloudKitSheetBars::busyIndicator(bar, 60);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    buttons->addWidget(m_progressIndicator);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core("_Common_CancelButton", "CoreCommon"), bar);
    m_acceptInvitationButton =
        new QPushButton(L10n::app("_WelcomeWindowControllerAcceptCloudKitShareURLSheet_AcceptButton", table), bar);
    m_acceptInvitationButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_acceptInvitationButton);
    setBottomBarContentView(bar);

    // Connected once both parts exist: linkChanged() leads to updateUI(), which tests just the
    // text field for null but also touches the buttons and the progress indicator.
    connect(m_urlTextField, &QLineEdit::textChanged, this, &WelcomeWindowControllerAcceptCloudKitShareURLSheet::linkChanged);
    connect(m_acceptInvitationButton, &QPushButton::clicked, this,
            &WelcomeWindowControllerAcceptCloudKitShareURLSheet::acceptInvitation);
    // Goes through close(), so the guard for a running acceptance applies to this button too.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    updateUI();
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::sheetWillAppear()
{
    BaseSheet::sheetWillAppear();
    updateUI();
    if (m_urlTextField)
        m_urlTextField->setFocus();
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::close(QObject *sender)
{
    // The acceptance callback passes here as well, which is why it clears the flag before it
    // closes the sheet.
    if (m_isCurrentlyAcceptingShare)
        return;
    BaseSheet::close(sender);
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::linkChanged()
{
    // The verdict on the previous text is dropped at once, so Accept stays disabled until the new
    // text has been checked.
    m_linkIsValid = false;
    // Two quick edits start checks 1 and 2. When the answer to 1 arrives, the counter stands at 2
    // and the answer is dropped, whichever comes last.
    const quint64 generation = ++m_validationGeneration;
    updateUI();
    QPointer<WelcomeWindowControllerAcceptCloudKitShareURLSheet> self = this;
    CloudKitCoordinator::sharedCloudKitCoordinator()->validateShareURLString(
        m_urlTextField->text(), [self, generation](bool valid) {
            if (!self || generation != self->m_validationGeneration)
                return;
            self->m_linkIsValid = valid;
            self->updateUI();
        });
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::updateUI()
{
    // Can be called before the content view is created; the text field stands for all the
    // controls, which are made in the same method.
    if (!m_urlTextField)
        return;
    const bool idle = !m_isCurrentlyAcceptingShare;
    m_acceptInvitationButton->setEnabled(idle && m_linkIsValid);
    m_cancelButton->setEnabled(idle);
    m_urlTextField->setEnabled(idle);
    m_progressIndicator->setVisible(!idle);
}

void WelcomeWindowControllerAcceptCloudKitShareURLSheet::acceptInvitation()
{
    // The enabled state carries the precondition, a valid link and no acceptance running, also for
    // callers other than the button.
    if (!m_acceptInvitationButton || !m_acceptInvitationButton->isEnabled())
        return;
    m_isCurrentlyAcceptingShare = true;
    updateUI();
    QPointer<WelcomeWindowControllerAcceptCloudKitShareURLSheet> self = this;
    CloudKitCoordinator::sharedCloudKitCoordinator()->acceptCKShareWithShareURLString(
        m_urlTextField->text(), [self](const Error &error) {
            // Comes before the test of self, so that a failure is handled even when the sheet no
            // longer exists.
            CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(error, nullptr,
                                                                                       AcceptSharePosition);
            if (!self)
                return;
            // Has to precede close(), which returns without effect while the flag is set.
            self->m_isCurrentlyAcceptingShare = false;
            self->updateUI();
            if (!error) {
                self->setModalSessionResult(1);
                self->close(self.data());
            }
        });
}
