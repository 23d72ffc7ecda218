/*
 * Puts the agreement in front of the user and turns the answer into the modal session's result.
 * The result is Declined from construction on, and accept() is the one place that changes it to
 * Accepted. Building the content wires the check box to the Accept button, then tries to load the
 * page, and falls back to a short text with a link when that cannot be done.
 * FamilySearchMemoryEditSheet opens this sheet and treats a result other than Accepted as a
 * refusal.
 */
#include "familysearch/FamilySearchMemoriesPolicySheet.h"

#include "controls/ControlsSpinner.h"
#include "controls/WebPageView.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchMemoriesPolicySheet::FamilySearchMemoriesPolicySheet(FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    // Set up front, so an ending that goes through neither button still counts as declined.
    setModalSessionResult(Declined);
}

void FamilySearchMemoriesPolicySheet::teardown()
{
    if (m_webView)
        m_webView->teardown();
    FamilySearchBaseSheet::teardown();
}

QString FamilySearchMemoriesPolicySheet::titleForHeader() const
{
    return text("_FamilySearchMemoriesPolicySheet_Title");
}

QUrl FamilySearchMemoriesPolicySheet::agreementURL()
{
    const QUrl url = FamilySearchSettings::address(FamilySearchSettings::MemoriesAgreementURLKey);
    // An empty address stands for "no page to show", which the content builder tests with
    // isEmpty().
    return WebPageView::isAllowedURL(url) ? url : QUrl();
}

void FamilySearchMemoriesPolicySheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchMemoriesPolicySheetContent"));
    content->resize(640, 460);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    // Read once and captured by value, so the link filter compares against the same address that
    // is loaded below.
    const QUrl address = agreementURL();
    // Only the agreement's own site is shown here; its other links open in the browser.
    const bool inBrowser = FamilySearchWebView::isAvailable() && !address.isEmpty();
    m_webView = new FamilySearchWebView(
        true,
        [address, inBrowser](const QUrl &url) {
            // QUrl gives port -1 when none is written, so an address without a port and the same
            // one with an explicit :443 do not match, and the latter is not shown in the sheet.
            return inBrowser && url.host() == address.host() && url.port() == address.port();
        },
        [](const QUrl &url) { ShareService::openWebAddressInBrowser(url); }, content);
    m_webView->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_webView, 1);
    auto *spinner = new ControlsSpinner(content);
    spinner->setObjectName(QStringLiteral("progressIndicator"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    m_progressIndicator = spinner;
    m_checkboxButton = new QCheckBox(text("_FamilySearchMemoriesPolicySheet_Checkbox"), content);
    m_checkboxButton->setObjectName(QStringLiteral("checkboxButton"));
    layout->addWidget(m_checkboxButton);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(640, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_declineButton = new QPushButton(text("_FamilySearchMemoriesPolicySheet_Decline"), bar);
    m_declineButton->setObjectName(QStringLiteral("declineButton"));
    m_acceptButton = new QPushButton(text("_FamilySearchMemoriesPolicySheet_Accept"), bar);
    m_acceptButton->setObjectName(QStringLiteral("acceptButton"));
    // Matches the check box, which starts unticked; from then on its toggled signal decides.
    m_acceptButton->setEnabled(false);
    row->addStretch(1);
    row->addWidget(m_declineButton);
    row->addWidget(m_acceptButton);
    setBottomBarContentView(bar);
    connect(m_checkboxButton, &QCheckBox::toggled, this, &FamilySearchMemoriesPolicySheet::checkbox);
    connect(m_declineButton, &QPushButton::clicked, this, &FamilySearchMemoriesPolicySheet::decline);
    connect(m_acceptButton, &QPushButton::clicked, this, &FamilySearchMemoriesPolicySheet::accept);

    // Connected before load() is called, so an early finish is not missed. The spinner is the
    // context object, so the connection ends with it and the captured pointer stays valid.
    connect(m_webView, &FamilySearchWebView::loadFinished, spinner, [spinner] {
        spinner->stopAnimation();
        spinner->hide();
    });
    // The tests run in order: load() is tried only with a web engine and an address, and a false
    // from it also leads to the text below.
    if (m_webView->usesWebEngine() && !address.isEmpty() && m_webView->load(address)) {
        spinner->startAnimation();
    } else {
        spinner->hide();
        // Without a browser here the agreement is offered in the user's browser.
        m_webView->setHtml(QStringLiteral("<p>%1</p><p><a href=\"%2\">%2</a></p>")
                               .arg(text("_FamilySearchMemoriesPolicySheet_ReadInBrowser").toHtmlEscaped(),
                                    address.toString(QUrl::FullyEncoded).toHtmlEscaped()));
    }
}

void FamilySearchMemoriesPolicySheet::checkbox()
{
    // Follows the box both ways: clearing it disables Accept again.
    if (m_acceptButton && m_checkboxButton)
        m_acceptButton->setEnabled(m_checkboxButton->isChecked());
}

void FamilySearchMemoriesPolicySheet::accept()
{
    // The method is public and can be called without the button, so the tick is checked here as
    // well.
    if (!m_checkboxButton || !m_checkboxButton->isChecked())
        return;
    // Has to come before close(), or the session would end with the Declined set at construction.
    setModalSessionResult(Accepted);
    close(this);
}

void FamilySearchMemoriesPolicySheet::decline()
{
    setModalSessionResult(Declined);
    close(this);
}
