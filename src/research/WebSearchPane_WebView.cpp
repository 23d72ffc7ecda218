/*
 * Shows web pages inside the search pane and copies selected page text into the chosen person.
 * Addresses come from the address field, from callers of loadURL or from the pane description when
 * the pane is added to the path. loadURL filters them, has the engine view made on first use and
 * records address and form body in the description. The engine view's signals then drive the
 * spinner, status label, address field and buttons. Context menu actions run through
 * writeIntoPerson, which looks the person up again, writes inside an undo group and refills the
 * search form.
 */
#include "research/WebSearchPane_WebView.h"

#include "controls/WebPageView.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "corewidgets/EmbeddedWebView.h"
#include "lists/inspector/SectionedPersonListSubViewController.h"
#include "panes/BaseFunctionPaneController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "research/WebSearchPane.h"
#include "research/WebSearchPane_SearchParameters.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

// Shared by all instances and read only when ensureWebView makes an engine view, so a change does
// not affect a view that already exists.
bool s_persistentProfile = true;

QToolButton *barButton(QWidget *parent, const char *image, const char *toolTipKey, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setIcon(QIcon(QPixmap::fromImage(
        TQDrawing_ImagesHelper::imageNamed(QString::fromLatin1(image), QSize(16, 16)))));
    button->setFixedSize(60, 22);
    button->setToolTip(text(toolTipKey));
    button->setAccessibleName(text(toolTipKey));
    // There is no history to move through yet; updateButtonStates enables the button once the
    // engine view reports some.
    button->setEnabled(false);
    return button;
}

} // namespace

WebSearchPane_WebView::WebSearchPane_WebView(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

WebSearchPane_WebView::~WebSearchPane_WebView()
{
    // A virtual call in a destructor resolves to this class's own version, so the engine view is
    // released even when teardown was not called before.
    teardown();
}

void WebSearchPane_WebView::setUsesPersistentProfile(bool persistent)
{
    s_persistentProfile = persistent;
}

QWidget *WebSearchPane_WebView::webEngineView() const
{
    return m_wkWebView ? m_wkWebView->engineView() : nullptr;
}

bool WebSearchPane_WebView::isAvailable()
{
    return WebPageView::isAvailable();
}

QString WebSearchPane_WebView::subViewDisplayName() const
{
    return text("_WebSearchPane_WebViewName");
}

bool WebSearchPane_WebView::manuallyCreateContentView()
{
    auto *view = new QWidget;
    view->resize(400, 300);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("webButtonBar"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->setSpacing(2);
    m_backButton = barButton(bar, "FlatPreviousPageButton", "_WebBrowserWidget_BackButton", "backButton");
    m_forwardButton = barButton(bar, "FlatNextPageButton", "_WebBrowserWidget_ForwardButton", "forwardButton");
    m_addressTextField = new QLineEdit(bar);
    m_addressTextField->setObjectName(QStringLiteral("addressTextField"));
    m_addressTextField->setPlaceholderText(text("_WebSearchPane_WebView_URLTextFieldPlaceholder"));
    m_addressTextField->setMinimumWidth(200);
    m_progressIndicator = new ControlsSpinner(bar);
    m_progressIndicator->setFixedSize(15, 15);
    m_progressIndicator->hide();
    barLayout->addWidget(m_backButton);
    barLayout->addWidget(m_forwardButton);
    barLayout->addSpacing(20);
    barLayout->addWidget(m_addressTextField, 1);
    barLayout->addSpacing(20);
    barLayout->addWidget(m_progressIndicator);
    layout->addWidget(bar);
    m_statusLabel = new QLabel(view);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setContentsMargins(8, 2, 8, 2);
    m_statusLabel->hide();
    layout->addWidget(m_statusLabel);
    m_pageContainer = new QWidget(view);
    m_pageContainer->setObjectName(QStringLiteral("pageContainer"));
    auto *pageLayout = new QVBoxLayout(m_pageContainer);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageContainer, 1);
    connect(m_backButton, &QToolButton::clicked, this, &WebSearchPane_WebView::goBack);
    connect(m_forwardButton, &QToolButton::clicked, this, &WebSearchPane_WebView::goForward);
    connect(m_addressTextField, &QLineEdit::returnPressed, this, &WebSearchPane_WebView::addressTextFieldChanged);
    // Without an engine the bar still appears, but the address field is disabled and the label
    // explains why. The label stays, because only the engine view's signals hide it.
    if (!isAvailable()) {
        m_addressTextField->setEnabled(false);
        m_statusLabel->setText(text("_WebSearchPane_WebView_NotAvailable"));
        m_statusLabel->show();
    }
    setContentView(view);
    setKeyViews(m_addressTextField, m_addressTextField);
    return true;
}

void WebSearchPane_WebView::ensureWebView()
{
    // Does nothing when the view exists, after teardown, or while there is no container to hold
    // it. The view can thus still be null afterwards, and callers have to test it.
    if (m_wkWebView || m_webViewTornDown || !m_pageContainer)
        return;
    // Made on the first page: a pane that never searches never starts the engine.
    EmbeddedWebView::Options options;
    options.kind = EmbeddedWebView::WebAddressKind;
    if (s_persistentProfile)
        options.persistentProfileName = QStringLiteral("WebSearch");
    // A link that wants a window of its own opens here.
    options.loadsNewWindowsInThisView = true;
    // The context menu holds only our items, built from the text the engine reports as
    // selected (no script is run for it).
    QPointer<WebSearchPane_WebView> self(this);
    // The callback is stored with the options, so it holds a QPointer instead of a bare this: if
    // the controller is destroyed first, the menu comes out empty rather than reaching a dead
    // object.
    options.contextMenuItems = [self](const QString &selectedText, QObject *parent) {
        return self ? self->menuItemsToUseForContextualMenu(selectedText, parent) : QList<QAction *>();
    };
    m_wkWebView = EmbeddedWebView::create(options, m_pageContainer);
    // The pointer stays null on failure, so the next loadURL tries to create the view again.
    if (!m_wkWebView)
        return;
    m_wkWebView->setObjectName(QStringLiteral("wkWebView"));
    m_pageContainer->layout()->addWidget(m_wkWebView);
    // Hidden until its first navigation starts.
    m_wkWebView->hide();
    // These connections are made before loadURL calls load, so the first loadStarted already
    // reaches navigationStarted, which shows the hidden view.
    connect(m_wkWebView, &EmbeddedWebView::loadStarted, this, &WebSearchPane_WebView::navigationStarted);
    connect(m_wkWebView, &EmbeddedWebView::loadFinished, this, &WebSearchPane_WebView::navigationFinished);
    // Keeps the address field in step with the page. An invalid URL, such as an empty one, leaves
    // the text alone. setText does not emit returnPressed, so this cannot start another load.
    connect(m_wkWebView, &EmbeddedWebView::urlChanged, this, [this](const QUrl &url) {
        if (m_addressTextField && url.isValid())
            m_addressTextField->setText(url.toString());
        updateButtonStates();
    });
}

void WebSearchPane_WebView::pathPaneContainerControllerDidFinishAddingPane()
{
    BaseFunctionPaneContainerSubViewController::pathPaneContainerControllerDidFinishAddingPane();
    updateButtonStates();
    // Back in the pane path: the last page again, with its form data.
    const FunctionPaneDescriptionPtr description = functionPaneDescription();
    const QString last = description ? description->attribute(WebSearchPane::LastUsedURLKey).toString() : QString();
    // An existing engine view still has its page, so the stored address is loaded only when no
    // view has been made.
    if (!last.isEmpty() && !m_wkWebView) {
        const QVariant data = description->attribute(WebSearchPane::LastUsedPostDataKey);
        // Mirrors how loadURL stores the body: an invalid variant means there was none, while a
        // valid one counts as a body even when its byte array is empty.
        loadURL(last, data.isValid() ? std::optional<QByteArray>(data.toByteArray()) : std::nullopt);
    }
}

void WebSearchPane_WebView::loadURL(const QString &address, const std::optional<QByteArray> &postData)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. The check comes
    // before ensureWebView, so a refused address neither starts the engine nor replaces the
    // remembered one.
    const QUrl url(address, QUrl::StrictMode);
    if (!WebPageView::isAllowedURL(url))
        return;
    ensureWebView();
    if (!m_wkWebView)
        return;
    m_wkWebView->load(url, postData);
    // Remembered as soon as the load is requested, whether or not the page arrives. Both
    // attributes are written each time: a load without a body stores an invalid variant, so an
    // earlier search's body is not sent to the new address.
    if (const FunctionPaneDescriptionPtr description = functionPaneDescription()) {
        description->setAttribute(WebSearchPane::LastUsedURLKey, address);
        description->setAttribute(WebSearchPane::LastUsedPostDataKey, postData ? QVariant(*postData) : QVariant());
    }
    updateButtonStates();
}

// Takes the first object of the person list's selection, so with several selected only that one is
// written to. The result is null for an empty selection, a deleted object or one that is not a
// Person; the entity test is what makes the cast below valid.
Person *WebSearchPane_WebView::currentlySelectedPerson() const
{
    auto *pane = qobject_cast<WebSearchPane *>(functionPane());
    SectionedPersonListSubViewController *list = pane ? pane->sectionedPersonList() : nullptr;
    const ObjectList selected = list ? list->selectedObjects() : ObjectList();
    BaseObject *object = selected.empty() ? nullptr : selected.front();
    if (!object || object->isDeleted() || !object->isKindOfEntity(QStringLiteral("Person")))
        return nullptr;
    return static_cast<Person *>(object);
}

// The date entries appear only when the selection parses as a date. Counting separators, the list
// then has 11 actions (3 names, 1 + 2 dates, 1 + 2 places, 1 + 1 note), otherwise 8.
QList<QAction *> WebSearchPane_WebView::menuItemsToUseForContextualMenu(const QString &selectedText, QObject *parent)
{
    QList<QAction *> items;
    auto *pane = qobject_cast<WebSearchPane *>(functionPane());
    if (selectedText.isEmpty() || !pane || pane->isReadOnlyForWriting() || !currentlySelectedPerson())
        return items;
    // The key serves as both menu text and object name. The triggered handler copies value and
    // write, since it runs after this function has returned and must not refer to its locals.
    auto add = [&](const char *key, const QString &value, void (WebSearchPane_WebView::*write)(const QString &)) {
        auto *action = new QAction(text(key), parent);
        action->setObjectName(QString::fromLatin1(key));
        action->setData(value);
        QPointer<WebSearchPane_WebView> self(this);
        connect(action, &QAction::triggered, this, [self, value, write] {
            if (self)
                (self.data()->*write)(value);
        });
        items << action;
    };
    auto separator = [&] {
        auto *action = new QAction(parent);
        action->setSeparator(true);
        items << action;
    };
    add("_WebSearchPane_WebView_SetAsFirstName", selectedText, &WebSearchPane_WebView::setAsFirstName);
    add("_WebSearchPane_WebView_SetAsMiddleName", selectedText, &WebSearchPane_WebView::setAsMiddleName);
    add("_WebSearchPane_WebView_SetAsLastName", selectedText, &WebSearchPane_WebView::setAsLastName);
    if (DateParser::dateFromString(selectedText)) {
        // Falls back to the selected text when the parser accepts the date but reformatting gives
        // no result.
        const QString date = DateParser::reformatDateStringToDefaultFormat(selectedText).value_or(selectedText);
        separator();
        add("_WebSearchPane_WebView_SetAsBirthDate", date, &WebSearchPane_WebView::setAsBirthDate);
        add("_WebSearchPane_WebView_SetAsDeathDate", date, &WebSearchPane_WebView::setAsDeathDate);
    }
    separator();
    add("_WebSearchPane_WebView_SetAsBirthPlace", selectedText, &WebSearchPane_WebView::setAsBirthPlace);
    add("_WebSearchPane_WebView_SetAsDeathPlace", selectedText, &WebSearchPane_WebView::setAsDeathPlace);
    separator();
    add("_WebSearchPane_WebView_AddAsNote", selectedText, &WebSearchPane_WebView::addAsNote);
    return items;
}

void WebSearchPane_WebView::writeIntoPerson(const QString &actionKey, const std::function<void(Person *)> &write)
{
    // Looked up when the action runs, not when the menu was built, so the write goes to the person
    // selected at that moment.
    Person *person = currentlySelectedPerson();
    ManagedObjectContext *context = person ? person->managedObjectContext() : nullptr;
    auto *pane = qobject_cast<WebSearchPane *>(functionPane());
    // When this test fails nothing is written, yet the form below is still refilled, with null if
    // no person is selected.
    if (context && pane && !pane->isReadOnlyForWriting()) {
        // The action key is also the menu item's key, so the undo group gets the same wording as
        // the item that caused it.
        context->beginUndoGrouping(L10n::app(actionKey, QStringLiteral("WebSearchPane")));
        write(person);
        context->endUndoGrouping();
        context->closeUndoGroup();
        context->processPendingChanges();
    }
    // The form shows what the person now holds.
    if (pane)
        if (WebSearchPane_SearchParameters *form = pane->searchParameters())
            form->fillInfoFromPerson(currentlySelectedPerson());
}

void WebSearchPane_WebView::setAsFirstName(const QString &value)
{
    // Capturing value by reference is fine here and in the setters below, because writeIntoPerson
    // calls the function before it returns.
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsFirstName"), [&](Person *p) { p->setFirstName(value); });
}

void WebSearchPane_WebView::setAsMiddleName(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsMiddleName"), [&](Person *p) { p->setNameMiddle(value); });
}

void WebSearchPane_WebView::setAsLastName(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsLastName"), [&](Person *p) { p->setLastName(value); });
}

void WebSearchPane_WebView::setAsBirthDate(const QString &value)
{
    // The value is passed on as it stands. The context menu has already put it into the default
    // date format; other callers must do that themselves. The same holds for the death date.
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsBirthDate"), [&](Person *p) { p->setBirthDate(value); });
}

void WebSearchPane_WebView::setAsDeathDate(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsDeathDate"), [&](Person *p) { p->setDeathDate(value); });
}

void WebSearchPane_WebView::setAsBirthPlace(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsBirthPlace"), [&](Person *p) { p->setBirthPlace(value); });
}

void WebSearchPane_WebView::setAsDeathPlace(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_SetAsDeathPlace"), [&](Person *p) { p->setDeathPlace(value); });
}

void WebSearchPane_WebView::addAsNote(const QString &value)
{
    writeIntoPerson(QStringLiteral("_WebSearchPane_WebView_AddAsNote"), [&](Person *p) {
        // If no note can be created the text is dropped, though the undo group around this call is
        // still opened and closed.
        if (BaseObject *note = p->createNote())
            note->setValue(QStringLiteral("text"), value);
    });
}

void WebSearchPane_WebView::addressTextFieldChanged()
{
    QString address = m_addressTextField ? m_addressTextField->text().trimmed() : QString();
    if (address.isEmpty())
        return;
    // Added before fromUserInput, which would otherwise choose a scheme itself, for example ftp
    // for a host name that begins with "ftp.".
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://")))
        address.prepend(QStringLiteral("http://"));
    // What the user typed is encoded as a browser does.
    const QUrl url = QUrl::fromUserInput(address);
    // loadURL parses strictly, so the text is fully encoded first: a path typed as "a b" arrives
    // as "a%20b". Passing nullopt makes it a plain request without a form body.
    loadURL(url.toString(QUrl::FullyEncoded), std::nullopt);
}

void WebSearchPane_WebView::goBack()
{
    if (m_wkWebView)
        m_wkWebView->back();
}

void WebSearchPane_WebView::goForward()
{
    if (m_wkWebView)
        m_wkWebView->forward();
}

// A missing engine view counts as having no history, which disables both buttons. Called after
// each navigation signal and URL change, since any of them can alter the history.
void WebSearchPane_WebView::updateButtonStates()
{
    const bool back = m_wkWebView && m_wkWebView->canGoBack();
    const bool forward = m_wkWebView && m_wkWebView->canGoForward();
    if (m_backButton)
        m_backButton->setEnabled(back);
    if (m_forwardButton)
        m_forwardButton->setEnabled(forward);
}

void WebSearchPane_WebView::navigationStarted()
{
    // Counts starts, including loads that later fail, and is never reset.
    ++m_loadsStarted;
    if (m_wkWebView)
        m_wkWebView->show();
    if (m_statusLabel)
        m_statusLabel->hide();
    if (m_progressIndicator) {
        m_progressIndicator->show();
        m_progressIndicator->startAnimation();
    }
    updateButtonStates();
}

// Handles success and failure alike for the spinner. On failure the label appears above the page
// view, which stays visible; the next navigationStarted hides the label again.
void WebSearchPane_WebView::navigationFinished(bool ok)
{
    if (m_progressIndicator) {
        m_progressIndicator->stopAnimation();
        m_progressIndicator->hide();
    }
    // A page that could not be loaded says so instead of spinning on.
    if (m_statusLabel) {
        m_statusLabel->setText(ok ? QString() : text("_WebBrowserWidget_LoadFailed"));
        m_statusLabel->setVisible(!ok);
    }
    updateButtonStates();
}

void WebSearchPane_WebView::subViewWillBeRemoved()
{
    BaseFunctionPaneContainerSubViewController::subViewWillBeRemoved();
    // Only cuts the signals, so a load that finishes after removal no longer touches the bar. The
    // view itself lives on until teardown.
    if (m_wkWebView)
        disconnect(m_wkWebView, nullptr, this, nullptr);
}

void WebSearchPane_WebView::teardown()
{
    if (!m_webViewTornDown) {
        // Set before the view is destroyed, so ensureWebView refuses to make a new one from here
        // on. The signals are cut next, so nothing emitted while the engine shuts down comes back
        // to this object.
        m_webViewTornDown = true;
        if (m_wkWebView) {
            disconnect(m_wkWebView, nullptr, this, nullptr);
            m_wkWebView->teardown();
            delete m_wkWebView;
            m_wkWebView = nullptr;
        }
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(WebSearchPane_WebView)
