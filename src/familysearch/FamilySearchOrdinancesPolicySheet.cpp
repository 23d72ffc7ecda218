/*
 * Loads the ordinance policy and lets the user accept or decline it. Building the content also
 * takes a handler from the document manager, registers the sheet as delegate and starts loading.
 * Each state change then sets the buttons, the spinner and the web view together, so Accept opens
 * up once the text is there. Accept and Decline record a result and close the sheet; the caller
 * reads the choice from that modal session result.
 */
#include "familysearch/FamilySearchOrdinancesPolicySheet.h"

#include "controls/ControlsSpinner.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "familysearch/FamilySearchWebView.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Shortens the lookups in this source; the key must be plain Latin-1, as it is wrapped in
// QLatin1String.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchOrdinancesPolicySheet::FamilySearchOrdinancesPolicySheet(FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    // Set from the start, so that closing the sheet in any way other than Accept counts as
    // declined.
    setModalSessionResult(Declined);
}

FamilySearchOrdinancesPolicySheet::~FamilySearchOrdinancesPolicySheet()
{
    // Covers a sheet destroyed without teardown(); after teardown() the pointer is null and
    // nothing is returned twice.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchOrdinancesPolicySheet::teardown()
{
    // The handler is given back before the web view and the base class are taken down, so loading
    // ends while the widgets it reports to still exist.
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    if (m_webView)
        m_webView->teardown();
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchOrdinancesPolicySheet::titleForHeader() const
{
    return text("_FamilySearchOrdinancesPolicySheet_Title");
}

void FamilySearchOrdinancesPolicySheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchOrdinancesPolicySheetContent"));
    content->resize(600, 420);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    // The policy is shown as it stands: no address of it is followed.
    m_webView = new FamilySearchWebView(false, [](const QUrl &) { return false; }, {}, content);
    m_webView->setObjectName(QStringLiteral("webView"));
    // Stretch 1 gives the web view all spare height, while the spinner below keeps its own size.
    layout->addWidget(m_webView, 1);
    m_progressIndicator = new ControlsSpinner(content);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    layout->addWidget(m_progressIndicator, 0, Qt::AlignCenter);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(600, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_declineButton = new QPushButton(text("_FamilySearchOrdinancesPolicySheet_Decline"), bar);
    m_declineButton->setObjectName(QStringLiteral("declineButton"));
    m_acceptButton = new QPushButton(text("_FamilySearchOrdinancesPolicySheet_Accept"), bar);
    m_acceptButton->setObjectName(QStringLiteral("acceptButton"));
    // The Return key triggers Accept, but a disabled button does not react, so this has no effect
    // until the policy has loaded.
    m_acceptButton->setDefault(true);
    row->addStretch(1);
    row->addWidget(m_declineButton);
    row->addWidget(m_acceptButton);
    connect(m_declineButton, &QPushButton::clicked, this, &FamilySearchOrdinancesPolicySheet::decline);
    connect(m_acceptButton, &QPushButton::clicked, this, &FamilySearchOrdinancesPolicySheet::accept);
    setBottomBarContentView(bar);

    // This comes after all widgets exist, because the state update below sets them.
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager()) {
        m_handler = manager->newHandler<FamilySearchOrdinancesPolicyHandler>();
        m_handler->addDelegate(this);
        // Called once by hand so that buttons and spinner fit the handler's state before its first
        // report. m_handler must already be assigned, since the update reads the HTML through it.
        // Starting comes last, so a report made during start() finds the delegate registered.
        familySearchHandlerDidUpdateState(m_handler.get());
        m_handler->start();
    } else {
        // Without a manager no policy can be loaded, so there is nothing to accept; Decline stays
        // usable.
        m_acceptButton->setEnabled(false);
    }
}

void FamilySearchOrdinancesPolicySheet::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    // Finished alone is not enough for Accept: the HTML must also be non-null, so a load that ends
    // without a text cannot be agreed to. In that case the spinner stops and Decline is the button
    // left.
    const bool ready = handler->state() == FamilySearchBaseHandler::StateFinished;
    if (m_acceptButton)
        m_acceptButton->setEnabled(ready && !m_handler->htmlString().isNull());
    // Declining is possible in every state, also while the policy is still loading.
    if (m_declineButton)
        m_declineButton->setEnabled(true);
    if (m_progressIndicator) {
        m_progressIndicator->setVisible(!ready);
        if (ready)
            m_progressIndicator->stopAnimation();
        else
            m_progressIndicator->startAnimation();
    }
    if (m_webView) {
        m_webView->setVisible(ready);
        if (ready && !m_handler->htmlString().isNull())
            m_webView->setHtml(m_handler->htmlString());
    }
}

void FamilySearchOrdinancesPolicySheet::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool)
{
    // The sheet stays open after the error, with its result unchanged, so the user can still
    // decline.
    FamilySearchStandardAnswers::showError(sheet(), error);
}

void FamilySearchOrdinancesPolicySheet::accept()
{
    // The result is set before closing, so it is in place when the session ends.
    setModalSessionResult(Accepted);
    close(this);
}

void FamilySearchOrdinancesPolicySheet::decline()
{
    setModalSessionResult(Declined);
    close(this);
}
