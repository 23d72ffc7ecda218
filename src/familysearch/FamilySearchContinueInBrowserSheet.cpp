/*
 * Builds a small sheet with a logo, a wrapped message and a single Cancel button, shown while a
 * sign-in continues in the browser. The content and the button bar are built separately and handed
 * to the base sheet, and the button's click leads to cancel(). That method records a result, tells
 * the login handler to stop waiting and then closes the sheet. The handler is held through a
 * guarded pointer, so it may be destroyed while the sheet is still up.
 */
#include "familysearch/FamilySearchContinueInBrowserSheet.h"

#include "core/familysearch/FamilySearchLoginHandler.h"
#include "familysearch/FamilySearchLogoView.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchContinueInBrowserSheet::FamilySearchContinueInBrowserSheet(FamilySearchLoginHandler *loginHandler,
                                                                       FamilySearchDocumentManager *manager,
                                                                       QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
    , m_loginHandler(loginHandler)
{
}

QString FamilySearchContinueInBrowserSheet::titleForHeader() const
{
    return text("_FamilySearchContinueInBrowserSheet_Title");
}

void FamilySearchContinueInBrowserSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(420, 170);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    auto *logo = new FamilySearchLogoView(content);
    logo->setFixedHeight(44);
    layout->addWidget(logo);
    auto *message = new QLabel(text("_FamilySearchContinueInBrowserSheet_Message"), content);
    message->setObjectName(QStringLiteral("continueInBrowserMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives the message the height left over by the logo, which is fixed at 44.
    layout->addWidget(message, 1);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(420, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), bar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    row->addStretch(1);
    row->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchContinueInBrowserSheet::cancel);
    setBottomBarContentView(bar);
}

void FamilySearchContinueInBrowserSheet::cancel()
{
    // The result is set first, so it is already in place if cancelling the login ends the sheet.
    setModalSessionResult(2);
    if (m_loginHandler)
        m_loginHandler->cancelBrowserLogin();
    // Cancelling the login can itself end the sheet, so close only what is still open.
    if (isOpen())
        close(this);
}
