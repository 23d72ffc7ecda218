/*
 * Takes a typed address through validation, a delayed load and a possible rewrite of the field to
 * the address the page ended up at. A valid edit stores the address in m_pendingURL and restarts
 * the timer; the timer or the Return key then hands it to the web view, which may be absent.
 * Saving validates the field again and passes the address and title to the save action, provided
 * the save target is still alive.
 */
#include "media/AddURLSheet.h"

#include "controls/WebPageView.h"
#include "core/model/BaseMedia.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("RecordSheets"));
}

} // namespace

AddURLSheet::AddURLSheet(QObject *parent)
    : BaseSheet(parent)
{
    // Single shot and restarted by each valid edit: edits at 0, 200 and 400 ms lead to one load at
    // 900 ms.
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(LoadDelayMilliseconds);
    connect(&m_loadTimer, &QTimer::timeout, this, &AddURLSheet::loadPendingURL);
}

AddURLSheet::~AddURLSheet()
{
    teardown();
}

// Stopping the timer and dropping the action and target come first, so that neither a delayed load
// nor a late save acts on a sheet being taken down.
void AddURLSheet::teardown()
{
    m_loadTimer.stop();
    m_saveAction = nullptr;
    m_saveTarget = nullptr;
    if (m_webView)
        m_webView->teardown();
    BaseSheet::teardown();
}

QString AddURLSheet::titleForHeader() const
{
    return text("_AddURLSheet_Title");
}

bool AddURLSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 8);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(text("_AddURLSheet_AddressLabel"), content));
    m_urlTextField = new QLineEdit(content);
    m_urlTextField->setPlaceholderText(text("_AddURLSheet_AddressPlaceholder"));
    m_urlTextField->setClearButtonEnabled(true);
    row->addWidget(m_urlTextField, 1);
    layout->addLayout(row);
    // Without a browser m_webView stays null, so the other methods test it; saving then passes an
    // empty title.
    if (WebPageView::isAvailable()) {
        m_webView = new WebPageView(content);
        m_webView->setMinimumSize(400, 300);
        layout->addWidget(m_webView, 1);
    } else {
        m_unavailableLabel = new QLabel(text("_AddURLSheet_PreviewNotAvailable"), content);
        m_unavailableLabel->setAlignment(Qt::AlignCenter);
        m_unavailableLabel->setWordWrap(true);
        layout->addWidget(m_unavailableLabel, 1);
    }
    setContentView(content);
    content->resize(700, 560);

    auto *bottomBar = new QWidget;
    auto *buttons = new QHBoxLayout(bottomBar);
    buttons->setContentsMargins(20, 6, 20, 6);
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")),
                                     bottomBar);
    m_cancelButton->setAutoDefault(false);
    buttons->addWidget(m_cancelButton);
    m_saveButton = new QPushButton(text("_AddURLSheet_SaveButton"), bottomBar);
    m_saveButton->setAutoDefault(false);
    buttons->addWidget(m_saveButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void AddURLSheet::nibDidLoad()
{
    connect(m_urlTextField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    // Return loads at once instead of after the pause.
    connect(m_urlTextField, &QLineEdit::returnPressed, this, [this] {
        m_loadTimer.stop();
        loadPendingURL();
    });
    if (m_webView)
        connect(m_webView, &WebPageView::loadFinished, this, [this](bool ok) {
            if (ok)
                webViewDidFinishNavigation();
        });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { close(m_cancelButton); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Run once for the initial text, so that Save starts disabled while the field is empty.
    controlTextDidChange();
}

void AddURLSheet::controlTextDidChange()
{
    const QString typed = m_urlTextField ? m_urlTextField->text() : QString();
    const QString valid = typed.isEmpty() ? QString() : BaseMedia::validateWebSiteURLFromString(typed);
    if (m_saveButton)
        m_saveButton->setEnabled(!valid.isEmpty());
    if (valid.isEmpty()) {
        // The browser keeps what it shows.
        m_loadTimer.stop();
        m_pendingURL.clear();
        return;
    }
    m_pendingURL = QUrl(valid);
    m_loadTimer.start();
}

void AddURLSheet::loadPendingURL()
{
    if (m_pendingURL.isEmpty())
        return;
    const QUrl url = m_pendingURL;
    // Cleared before loading, since webViewDidFinishNavigation() takes a non-empty value as newer
    // typing and would leave the field alone.
    m_pendingURL.clear();
    // A page already shown is not loaded again.
    if (m_webView && m_webView->url() != url)
        m_webView->loadURL(url);
}

void AddURLSheet::webViewDidFinishNavigation()
{
    if (!m_urlTextField || !m_webView || !m_webView->url().isValid())
        return;
    // The user typed on since this load began: the newer text stays.
    if (m_loadTimer.isActive() || !m_pendingURL.isEmpty())
        return;
    // Redirects and the completed form of the address become visible; this starts no load
    // (only typing does).
    m_urlTextField->setText(m_webView->url().toString());
}

// Validates again, as the method is public and need not be reached through the enabled button.
void AddURLSheet::save()
{
    const QString valid = m_urlTextField
                              ? BaseMedia::validateWebSiteURLFromString(m_urlTextField->text())
                              : QString();
    if (valid.isEmpty())
        return;
    const QString title = m_webView ? m_webView->title() : QString();
    // The target may go with the sheet: the answer is handed over before closing.
    const SaveAction action = m_saveAction;
    const bool hasTarget = !m_saveTarget.isNull();
    setModalSessionResult(1);
    if (hasTarget && action)
        action(QUrl(valid), title);
    close(m_saveButton);
}
