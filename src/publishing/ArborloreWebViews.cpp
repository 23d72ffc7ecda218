/*
 * Shows the web-publishing account inside a window: a login form while nobody is logged in, the
 * list of the account's trees afterwards. The container chooses between the two in updateViews and
 * places them by hand in layoutSubviews. Login form and list register as delegates of the same
 * controller, send it their requests and change state when its callbacks arrive. The list reports
 * finished queries and selection changes to the container, which adjusts hint, separator and
 * placeholder and then calls stateChanged. teardown cuts the ties to the controller and has to run
 * before a view goes away, so the destructors call it as well.
 */
#include "publishing/ArborloreWebViews.h"

#include "controls/ControlsSpinner.h"
#include "controls/PlaceholderView.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"
#include "publishing/ArborloreWebFormSheets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreWebSiteExport"));
}

// An invalid date gives an empty cell; a valid one is converted to local time and written in the
// short format of the user's locale.
QString dateText(const QDateTime &date)
{
    return date.isValid() ? QLocale().toString(date.toLocalTime(), QLocale::ShortFormat) : QString();
}

} // namespace

// Login view -------------------------------------------------------------------------------------

ArborloreWebLoginView::ArborloreWebLoginView(WebSiteExportALRServerController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    if (m_controller)
        m_controller->addDelegate(this);
    auto *outer = new QVBoxLayout(this);
    // One part of spare height above and two below put the form at a third of the free space, a
    // little above the middle.
    outer->addStretch(1);
    auto *headline = new QLabel(text("_ArborloreWebLogin_Headline"), this);
    QFont font = headline->font();
    font.setBold(true);
    // Scales from the widget's own font so the headline follows the system setting: a 10 point
    // font gives 13 points.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    headline->setFont(font);
    headline->setAlignment(Qt::AlignCenter);
    outer->addWidget(headline);
    auto *formBox = new QWidget(this);
    auto *form = new QFormLayout(formBox);
    form->setLabelAlignment(Qt::AlignRight);
    m_userNameTextField = new QLineEdit(formBox);
    m_userNameTextField->setMinimumWidth(260);
    m_passwordTextField = new QLineEdit(formBox);
    m_passwordTextField->setEchoMode(QLineEdit::Password);
    form->addRow(text("_ArborloreWebLogin_UserName"), m_userNameTextField);
    form->addRow(text("_ArborloreWebLogin_Password"), m_passwordTextField);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(formBox);
    centre->addStretch(1);
    outer->addLayout(centre);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_progressIndicator = new ControlsSpinner(this);
    buttons->addWidget(m_progressIndicator);
    m_loginButton = new QPushButton(text("_ArborloreWebLogin_LoginButton"), this);
    m_loginButton->setDefault(true);
    buttons->addWidget(m_loginButton);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto *links = new QHBoxLayout;
    links->addStretch(1);
    m_forgotPasswordButton = new QPushButton(text("_ArborloreWebLogin_ForgotPassword"), this);
    m_forgotPasswordButton->setFlat(true);
    // With no reset page configured the button would lead nowhere, so it is hidden from the start.
    m_forgotPasswordButton->setVisible(!WebSiteExportALRServerController::passwordResetURL().isEmpty());
    links->addWidget(m_forgotPasswordButton);
    m_registerButton = new QPushButton(text("_ArborloreWebLogin_Register"), this);
    m_registerButton->setFlat(true);
    links->addWidget(m_registerButton);
    links->addStretch(1);
    outer->addLayout(links);
    outer->addStretch(2);

    connect(m_userNameTextField, &QLineEdit::textChanged, this, &ArborloreWebLoginView::updateControlStates);
    connect(m_passwordTextField, &QLineEdit::textChanged, this, &ArborloreWebLoginView::updateControlStates);
    // login does not look for empty fields itself. Testing the button's state makes the Return key
    // obey the same conditions as a click.
    connect(m_passwordTextField, &QLineEdit::returnPressed, this, [this] {
        if (m_loginButton->isEnabled())
            login();
    });
    connect(m_loginButton, &QPushButton::clicked, this, &ArborloreWebLoginView::login);
    connect(m_forgotPasswordButton, &QPushButton::clicked, this, &ArborloreWebLoginView::forgotPassword);
    connect(m_registerButton, &QPushButton::clicked, this, &ArborloreWebLoginView::registerUser);
    // Sets the starting state, since no textChanged has been emitted yet: both fields are empty
    // and the login button is disabled.
    updateControlStates();
}

ArborloreWebLoginView::~ArborloreWebLoginView()
{
    teardown();
}

void ArborloreWebLoginView::teardown()
{
    // Called by the container before it deletes the view and again by the destructor; only the
    // first call has work to do.
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller.clear();
}

// Derives the state of the whole form from the two texts and the login flag, so whoever changes
// the flag has to call this afterwards.
void ArborloreWebLoginView::updateControlStates()
{
    // The name counts without surrounding spaces, as login sends it trimmed. The password is taken
    // literally, so one made of spaces is accepted as typed.
    m_loginButton->setEnabled(!m_userNameTextField->text().trimmed().isEmpty() && !m_passwordTextField->text().isEmpty()
                              && !m_isCurrentlyLoggingIn);
    m_userNameTextField->setEnabled(!m_isCurrentlyLoggingIn);
    m_passwordTextField->setEnabled(!m_isCurrentlyLoggingIn);
    if (m_isCurrentlyLoggingIn)
        m_progressIndicator->startAnimation();
    else
        m_progressIndicator->stopAnimation();
}

void ArborloreWebLoginView::login()
{
    if (!m_controller || m_isCurrentlyLoggingIn)
        return;
    // The flag is set and the form locked before the request goes out, so a callback that came at
    // once would find the state it is meant to reset.
    m_isCurrentlyLoggingIn = true;
    updateControlStates();
    m_controller->loginUser(m_userNameTextField->text().trimmed(), m_passwordTextField->text());
}

void ArborloreWebLoginView::loggedInUser(Controller *, const QString &)
{
    m_isCurrentlyLoggingIn = false;
    // The password is not left in the field after it has served; the user name stays.
    m_passwordTextField->clear();
    updateControlStates();
}

// The form remains locked while the alert is up and opens again when it is dismissed, with both
// entries kept for another try. The container may delete this view in the meantime, which the
// guarded pointer catches.
void ArborloreWebLoginView::loginFailedWithError(Controller *, const Error &error)
{
    QPointer<ArborloreWebLoginView> self(this);
    ArborloreWebFormSheet::showErrorAlert(window(), error, [self] {
        if (!self)
            return;
        self->m_isCurrentlyLoggingIn = false;
        self->updateControlStates();
    });
}

void ArborloreWebLoginView::forgotPassword()
{
    const QUrl page = WebSiteExportALRServerController::passwordResetURL();
    if (!page.isEmpty())
        ShareService::openWebAddressInBrowser(page);
}

void ArborloreWebLoginView::registerUser()
{
    if (!m_controller)
        return;
    auto sheet = std::make_shared<ArborloreWebRegisterNewUserSheet>(m_controller);
    // The sheet talks to the same controller and is attached to the top-level window around this
    // view. Its result is not read here.
    sheet->openAsSheetModalForWindow(window());
}

// Trees list -------------------------------------------------------------------------------------

ArborloreWebTreesListView::ArborloreWebTreesListView(WebSiteExportALRServerController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    if (m_controller)
        m_controller->addDelegate(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QTreeWidget(this);
    m_tableView->setRootIsDecorated(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setHeaderLabels({text("_ArborloreWebTreesList_Name"), text("_ArborloreWebTreesList_Visibility"),
                                  text("_ArborloreWebTreesList_Status"), text("_ArborloreWebTreesList_Created"),
                                  text("_ArborloreWebTreesList_Changed")});
    // The name column takes the spare width, which requires the last section not to stretch; the
    // other columns are fitted to their contents in update.
    m_tableView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tableView->header()->setStretchLastSection(false);
    layout->addWidget(m_tableView);
    m_progressIndicator = new ControlsSpinner(this);
    layout->addWidget(m_progressIndicator, 0, Qt::AlignCenter);
    connect(m_tableView, &QTreeWidget::itemSelectionChanged, this, &ArborloreWebTreesListView::selectionChanged);
    // Comes last because it calls update, which uses the table and the spinner created above.
    reloadALRTreeObjects();
}

ArborloreWebTreesListView::~ArborloreWebTreesListView()
{
    teardown();
}

void ArborloreWebTreesListView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Cleared before the rest is taken apart, so the container hears nothing more from a list that
    // is going away.
    m_delegate = nullptr;
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller.clear();
    m_alrTreeObjects.clear();
}

// Starts a new download. The rows are hidden behind the spinner and m_alrTreeObjects stays as it
// is until an answer replaces it.
void ArborloreWebTreesListView::reloadALRTreeObjects()
{
    if (!m_controller || m_tornDown)
        return;
    m_isCurrentlyDownloadingTrees = true;
    update();
    m_controller->getTrees();
}

// Hides QWidget::update for callers in this class: it rebuilds the rows from m_alrTreeObjects and
// does not merely ask for a repaint. m_isCurrentlyDownloadingTrees must be set beforehand, as it
// decides between spinner and table.
void ArborloreWebTreesListView::update()
{
    m_tableView->setVisible(!m_isCurrentlyDownloadingTrees);
    m_progressIndicator->setVisible(m_isCurrentlyDownloadingTrees);
    if (m_isCurrentlyDownloadingTrees) {
        m_progressIndicator->startAnimation();
        // The old rows are left untouched during a download; they are only replaced once it has
        // ended.
        return;
    }
    m_progressIndicator->stopAnimation();
    // Clearing the table would report a selection change halfway through the rebuild. With signals
    // blocked, the caller has to bring the selection up to date itself.
    const QSignalBlocker blocker(m_tableView);
    m_tableView->clear();
    for (const WebSiteExportALRTreeObject &tree : std::as_const(m_alrTreeObjects)) {
        auto *item = new QTreeWidgetItem(m_tableView, {tree.treeName(), tree.isPublicLocalizedString(),
                                                       tree.statusLocalizedString(), dateText(tree.createDate()),
                                                       dateText(tree.changeDate())});
        // Ties the row to its tree by name, so the selection does not depend on the order of rows
        // or on the text shown in the column.
        item->setData(0, Qt::UserRole, tree.treeName());
    }
    // Starts at 1 because column 0 stretches and gets its width from the header.
    for (int column = 1; column < m_tableView->columnCount(); ++column)
        m_tableView->resizeColumnToContents(column);
}

// Takes over the new list and then reports it. The flag has to fall before update, or the table
// would stay hidden.
void ArborloreWebTreesListView::downloadedTrees(Controller *, const QList<WebSiteExportALRTreeObject> &trees)
{
    m_isCurrentlyDownloadingTrees = false;
    m_alrTreeObjects = trees;
    update();
    m_tableView->clearSelection();
    // Called by hand because update blocked the table's signals. If "Family" was selected before
    // the reload, the name now becomes empty and the delegate is told; if nothing was selected,
    // this returns without a message.
    selectionChanged();
    if (m_delegate)
        m_delegate->arborloreWebTreesListViewDidQueryTrees(this);
}

void ArborloreWebTreesListView::getTreesFailedWithError(Controller *, const Error &error)
{
    // Stopped here (logging out stops what runs): nothing went wrong, so nothing is said and
    // the list keeps what it showed.
    if (error.isUserCancelled()) {
        m_isCurrentlyDownloadingTrees = false;
        update();
        return;
    }
    // The spinner keeps running until the alert is dismissed; then the old trees are dropped and
    // an empty table appears. The view can be deleted before that, hence the guarded pointer.
    QPointer<ArborloreWebTreesListView> self(this);
    ArborloreWebFormSheet::showErrorAlert(window(), error, [self] {
        if (!self)
            return;
        self->m_alrTreeObjects.clear();
        self->m_isCurrentlyDownloadingTrees = false;
        self->update();
    });
}

// Finds the selected tree by name, or returns null when nothing is selected or the name is no
// longer listed. The pointer leads into m_alrTreeObjects, so it must not be kept past the next
// download or teardown.
const WebSiteExportALRTreeObject *ArborloreWebTreesListView::selectedALRTreeObject() const
{
    for (const WebSiteExportALRTreeObject &tree : m_alrTreeObjects)
        if (!m_selectedTreeName.isEmpty() && tree.treeName() == m_selectedTreeName)
            return &tree;
    return nullptr;
}

void ArborloreWebTreesListView::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_tableView->selectedItems();
    const QString name = selected.isEmpty() ? QString() : selected.first()->data(0, Qt::UserRole).toString();
    // The delegate hears only of real changes. Selecting the same tree again, or clearing an empty
    // selection, ends here.
    if (name == m_selectedTreeName)
        return;
    m_selectedTreeName = name;
    if (m_delegate)
        m_delegate->arborloreWebTreesListViewDidChangeSelection(this);
}

// Container --------------------------------------------------------------------------------------

ArborloreWebContainerView::ArborloreWebContainerView(const QString &hintText, const QString &noTreesTitle,
                                                     const QString &noTreesMessage, QWidget *parent)
    : QWidget(parent)
    , m_hintText(hintText)
    , m_noTreesTitle(noTreesTitle)
    , m_noTreesMessage(noTreesMessage)
{
}

ArborloreWebContainerView::~ArborloreWebContainerView()
{
    teardown();
}

void ArborloreWebContainerView::teardown()
{
    // Deregisters first, so no controller callback can reach the container while its views are
    // being dismantled.
    if (m_controller)
        m_controller->removeDelegate(this);
    m_controller.clear();
    if (m_loginView)
        m_loginView->teardown();
    dropList();
    // Dropped last; from here on the owner's callback is neither called nor kept alive.
    stateChanged = nullptr;
}

void ArborloreWebContainerView::setController(WebSiteExportALRServerController *controller)
{
    // Setting the same controller again keeps the present views, and with them the selection and
    // the downloaded list.
    if (m_controller == controller)
        return;
    if (m_controller)
        m_controller->removeDelegate(this);
    // Login view and list are bound to the controller they were built with, so both must go before
    // the new one is stored; updateViews then builds what the new one needs.
    if (m_loginView) {
        m_loginView->teardown();
        delete m_loginView;
    }
    dropList();
    m_controller = controller;
    if (m_controller)
        m_controller->addDelegate(this);
    updateViews();
}

// Removes everything that belongs to the logged-in state. It also runs when no list was ever
// built, and repeatedly, so it relies on the members reading null once their widgets are deleted.
void ArborloreWebContainerView::dropList()
{
    if (m_treesListView) {
        m_treesListView->teardown();
        delete m_treesListView;
    }
    delete m_hint;
    delete m_separator;
    if (m_noTreesPlaceholder) {
        m_noTreesPlaceholder->teardown();
        delete m_noTreesPlaceholder;
    }
}

// Brings the child views in line with the login state: logged in gives the list, logged out gives
// the login form, and no controller at all leaves the container empty. Calling it again in the
// same state keeps the existing views and starts no new download.
void ArborloreWebContainerView::updateViews()
{
    const bool loggedIn = m_controller && m_controller->loggedIn();
    if (loggedIn) {
        if (m_loginView) {
            m_loginView->teardown();
            delete m_loginView;
        }
        if (!m_treesListView) {
            m_hint = new QLabel(m_hintText, this);
            m_hint->setWordWrap(true);
            m_hint->setAlignment(Qt::AlignCenter);
            m_hint->setForegroundRole(QPalette::PlaceholderText);
            // Hint and separator stay hidden until the query is answered, because they make sense
            // only above a list that has trees.
            m_hint->hide();
            m_separator = new QFrame(this);
            m_separator->setFrameShape(QFrame::HLine);
            m_separator->setFrameShadow(QFrame::Sunken);
            m_separator->hide();
            // The list requests its trees in its own constructor; the answer reaches this
            // container through the delegate set on the next line.
            m_treesListView = new ArborloreWebTreesListView(m_controller, this);
            m_treesListView->setDelegate(this);
            // A child added to a parent that is already on screen stays hidden until it is shown
            // explicitly.
            m_treesListView->show();
        }
    } else {
        dropList();
        if (!m_loginView && m_controller) {
            m_loginView = new ArborloreWebLoginView(m_controller, this);
            m_loginView->show();
        }
    }
    layoutSubviews();
    if (stateChanged)
        stateChanged();
}

void ArborloreWebContainerView::arborloreWebTreesListViewDidChangeSelection(ArborloreWebTreesListView *)
{
    if (stateChanged)
        stateChanged();
}

void ArborloreWebContainerView::arborloreWebTreesListViewDidQueryTrees(ArborloreWebTreesListView *list)
{
    const bool any = list->anyTreesPresent();
    // Visibility is settled before layoutSubviews runs, which reserves room at the top only for a
    // hint that is visible.
    if (m_hint)
        m_hint->setVisible(any);
    if (m_separator)
        m_separator->setVisible(any);
    // With nothing to list the placeholder stands alone.
    list->setVisible(any);
    // The placeholder is created on the first empty answer, kept through further empty ones and
    // removed as soon as trees arrive.
    if (!any && !m_noTreesPlaceholder) {
        m_noTreesPlaceholder = new PlaceholderView(this);
        m_noTreesPlaceholder->setTitle(m_noTreesTitle);
        m_noTreesPlaceholder->setMessage(m_noTreesMessage);
        m_noTreesPlaceholder->setHasBackground(true);
        m_noTreesPlaceholder->show();
    } else if (any && m_noTreesPlaceholder) {
        m_noTreesPlaceholder->teardown();
        delete m_noTreesPlaceholder;
    }
    layoutSubviews();
    if (stateChanged)
        stateChanged();
}

void ArborloreWebContainerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manager looks after the children, so each change of size has to place them anew.
    layoutSubviews();
}

void ArborloreWebContainerView::layoutSubviews()
{
    const QRect bounds = rect();
    if (m_loginView)
        m_loginView->setGeometry(bounds);
    // Height of the strip above the list. It stays 0 without a visible hint, and the list then
    // fills the whole container.
    int band = 0;
    if (m_hint && m_hint->isVisible()) {
        // Leaves 32 pixels free on either side. In a container 600 wide the hint gets 536, and its
        // wrapped height is asked for that width.
        const int width = bounds.width() - 64;
        const int height = m_hint->heightForWidth(width);
        m_hint->setGeometry(32, 16, width, height);
        // 16 pixels above the hint and 16 below it: a hint 34 high gives a band of 66, so in a
        // container 400 high the list starts at 66 and is 334 high.
        band = height + 32;
    }
    if (m_separator)
        m_separator->setGeometry(0, band, bounds.width(), 1);
    if (m_treesListView)
        m_treesListView->setGeometry(bounds.adjusted(0, band, 0, 0));
    // The placeholder ignores the band and covers the full area, since hint and list are hidden
    // while it shows.
    if (m_noTreesPlaceholder)
        m_noTreesPlaceholder->setFrameAndLayoutInRect(bounds);
}
