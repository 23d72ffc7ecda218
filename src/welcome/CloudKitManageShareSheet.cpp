/*
 * Runs the sharing of one database from a single sheet whose content follows the state of its
 * share controller. The controller's stateChanged signal leads to update(), which fetches the view
 * for the state, swaps it into the content area and refreshes the buttons. Views are built on
 * first use and kept in a map, so members such as the participant list or the link field stay null
 * until their state first occurs. Button actions call the controller or open an alert or a further
 * sheet, and sending a link ends in a mailto URL or on the clipboard.
 */
#include "welcome/CloudKitManageShareSheet.h"

#include "core/cloud/CloudKitCoordinator.h"
#include "core/cloud/CloudKitCoordinatorDatabaseHandler.h"
#include "core/cloud/CloudKitManageShareController.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "welcome/CloudKitAlertHelper.h"
#include "welcome/CloudKitDisplaySharingLimitsSheet.h"
#include "welcome/CloudKitManageShareSheetInviteSheet.h"
#include "welcome/CloudKitManageShareSheetPublicLinkSheet.h"
#include "welcome/CloudKitManageShareSheetTableViewCellView.h"
#include "welcome/CloudKitSheetBars.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
QString coreCommon(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreCommon"));
}
// The text colour and the pixel ratio are read once, when the label is built, so the image is
// drawn to suit the parent's palette and the screen at that moment.
QLabel *logo(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(TQDrawing_ImagesHelper::imageForDisplayNamed(
        QStringLiteral("CloudKitLogoLarge"), QSize(72, 72), parent->palette().color(QPalette::WindowText),
        qApp->devicePixelRatio())));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}
// Common end of the completion handlers in this file. Each caller passes its own position number:
// 14 from enabling, 15 from disabling and 100 from changing the public link permission.
void reportError(const Error &error, int position)
{
    CloudKitCoordinator::sharedCloudKitCoordinator()->handleFatalCloudKitError(error, nullptr, position);
}
} // namespace

CloudKitManageShareSheet::CloudKitManageShareSheet(const QUrl &url, QObject *parent)
    : BaseSheet(parent)
    , m_controller(std::make_unique<CloudKitManageShareController>(url))
{
    // A signal that arrives before the content is built does no harm, because update() returns
    // while m_area is null.
    connect(m_controller.get(), &CloudKitManageShareController::stateChanged, this, [this] { update(); });
}

CloudKitManageShareSheet::~CloudKitManageShareSheet()
{
    CloudKitManageShareSheet::teardown();
}

void CloudKitManageShareSheet::teardown()
{
    if (m_tornDown)
        return;
    // Guards against a second run, since the destructor calls this method again after an explicit
    // teardown.
    m_tornDown = true;
    if (m_controller) {
        // Disconnecting comes first, so that a state change signalled while the controller stops
        // can't reach update() on a sheet that is going away. The controller object itself is kept
        // until the sheet is destroyed.
        disconnect(m_controller.get(), nullptr, this, nullptr);
        m_controller->stop();
        m_controller->teardown();
    }
    BaseSheet::teardown();
}

QString CloudKitManageShareSheet::titleForHeader() const
{
    // Without a controller or a database handler the general title is used; the other one needs a
    // zone group that lies in the shared database.
    CloudKitCoordinatorDatabaseHandler *handler = m_controller ? m_controller->cloudKitDatabaseHandler() : nullptr;
    return L10n::app(handler && handler->zoneGroup().zonesAreInSharedDatabase
                         ? QStringLiteral("_CloudKitManageShareSheet_TitleForSharedDatabase")
                         : QStringLiteral("_CloudKitManageShareSheet_Title"));
}

void CloudKitManageShareSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *area = new QWidget;
    area->resize(650, 520);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_area = area;
    setContentView(area);

    auto *bar = new QWidget;
    bar->setFixedHeight(48);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 6, 20, 6);
    m_disableButton = new QPushButton(L10n::app(QStringLiteral("_CloudKitManageShareSheet_DisableSharingButton")), bar);
    m_publicLinkButton = new QPushButton(L10n::app(QStringLiteral("_CloudKitManageShareSheet_PublicLinkButton")), bar);
    m_doneButton = new QPushButton(coreCommon(QStringLiteral("_Common_DoneButton")), bar);
    m_doneButton->setDefault(true);
    row->addWidget(m_disableButton);
    row->addWidget(m_publicLinkButton);
    row->addStretch(1);
    row->addWidget(m_doneButton);
    connect(m_disableButton, &QPushButton::clicked, this, &CloudKitManageShareSheet::disable);
    connect(m_publicLinkButton, &QPushButton::clicked, this, &CloudKitManageShareSheet::managePublicLink);
    connect(m_doneButton, &QPushButton::clicked, this, [this] {
        // The result is set before closing, so it is already in place when the modal session ends.
        setModalSessionResult(1);
        close(m_doneButton);
    });
    setBottomBarContentView(bar);
    // update() uses the three bottom bar buttons without a null test, so it can't run before they
    // are created. The controller is started last, so a state change it signals at once meets a
    // complete sheet.
    update();
    m_controller->start();
}

QWidget *CloudKitManageShareSheet::contentWindow() const
{
    // Alerts and further sheets attach to this sheet's own window once it exists, and before that
    // to the window the sheet is meant for.
    return sheet() ? static_cast<QWidget *>(sheet()) : windowForSheet();
}

QWidget *CloudKitManageShareSheet::makeBusyView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->addStretch(1);
    m_busyIndicator = CloudKitSheetBars::busyIndicator(view, 160);
    // The label starts empty; update() writes the controller's current reason into it on each pass
    // in the busy state.
    m_busyLabel = wrapped(QString(), view);
    layout->addWidget(m_busyIndicator, 0, Qt::AlignHCenter);
    layout->addWidget(m_busyLabel);
    layout->addStretch(1);
    return view;
}

// Shared layout for the states that show a logo, a message and one or two buttons. The equal
// stretches above and below keep the group vertically centred, and makePublicLinkView() relies on
// the lower one being the last layout item.
QWidget *CloudKitManageShareSheet::makeMessageView(const QString &messageKey, const QString &buttonKey,
                                                   void (CloudKitManageShareSheet::*action)(),
                                                   const QString &secondButtonKey,
                                                   void (CloudKitManageShareSheet::*secondAction)())
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(60, 20, 60, 20);
    layout->addStretch(1);
    layout->addWidget(logo(view));
    layout->addWidget(wrapped(L10n::app(messageKey), view));
    for (const auto &[key, act] : {std::pair{buttonKey, action}, std::pair{secondButtonKey, secondAction}}) {
        // A button needs both a text key and an action. The default arguments give neither for the
        // second pair, so the enable view gets one button while the invite-only view gets two.
        if (key.isEmpty() || !act)
            continue;
        auto *button = new QPushButton(L10n::app(key), view);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        connect(button, &QPushButton::clicked, this, act);
    }
    layout->addStretch(1);
    return view;
}

QWidget *CloudKitManageShareSheet::makePublicLinkView()
{
    QWidget *view = makeMessageView(QStringLiteral("_CloudKitManageShareSheet_NoParticipantsPublicLinkMessage"),
                                    QStringLiteral("_CloudKitManageShareSheet_SendPublicLinkButton"),
                                    &CloudKitManageShareSheet::sendPublicLink);
    m_linkField = new QLineEdit(view);
    m_linkField->setReadOnly(true);
    // The cast holds because makeMessageView() always installs a QVBoxLayout; changing the layout
    // type there means changing it here.
    auto *layout = static_cast<QVBoxLayout *>(view->layout());
    // Inserting at count() - 1 puts the field just before the closing stretch. The layout holds
    // stretch, logo, message, button and stretch, five items, so the field gets index 4 and
    // appears below the button.
    layout->insertWidget(layout->count() - 1, m_linkField);
    return view;
}

QWidget *CloudKitManageShareSheet::makeParticipantsView()
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_participantsTable = new QListWidget(view);
    m_participantsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_participantsTable->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_participantsTable, 1);
    // Builds one fixed-height row with a text and a button. Both strips are created here, and
    // updateParticipantsView() decides which one is visible.
    auto strip = [this, view](const QString &textKey, const QString &buttonKey, void (CloudKitManageShareSheet::*action)()) {
        auto *s = new QWidget(view);
        s->setFixedHeight(44);
        auto *row = new QHBoxLayout(s);
        row->setContentsMargins(20, 4, 20, 4);
        row->addWidget(new QLabel(L10n::app(textKey), s), 1);
        auto *button = new QPushButton(L10n::app(buttonKey), s);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        return s;
    };
    // Both strips have the same height, so the list takes the same room with either.
    m_sendPublicLinkStrip = strip(QStringLiteral("_CloudKitManageShareSheet_SendPublicLinkStripText"),
                                  QStringLiteral("_CloudKitManageShareSheet_SendPublicLinkButton"),
                                  &CloudKitManageShareSheet::sendPublicLink);
    m_inviteStrip = strip(QStringLiteral("_CloudKitManageShareSheet_InviteStripText"),
                          QStringLiteral("_CloudKitManageShareSheet_InviteButton"), &CloudKitManageShareSheet::inviteParticipant);
    layout->addWidget(m_sendPublicLinkStrip);
    layout->addWidget(m_inviteStrip);
    return view;
}

QWidget *CloudKitManageShareSheet::contentViewForState(int state)
{
    // The map holds guarded pointers, so a view that has been deleted reads as null and is built
    // again instead of being returned.
    auto it = m_views.find(state);
    if (it != m_views.end() && it->second)
        return it->second;
    QWidget *view = nullptr;
    switch (state) {
    case CloudKitManageShareController::Busy:
        view = makeBusyView();
        break;
    case CloudKitManageShareController::NotShared:
        view = makeMessageView(QStringLiteral("_CloudKitManageShareSheet_EnableMessage"),
                               QStringLiteral("_CloudKitManageShareSheet_EnableButton"), &CloudKitManageShareSheet::enable);
        break;
    case CloudKitManageShareController::TooLargeToShare:
        view = makeMessageView(QStringLiteral("_CloudKitManageShareSheet_TooLargeMessage"),
                               QStringLiteral("_CloudKitManageShareSheet_DisplayLimitsButton"),
                               &CloudKitManageShareSheet::displayShareLimits);
        break;
    case CloudKitManageShareController::InviteOnlyWithoutParticipants:
        view = makeMessageView(QStringLiteral("_CloudKitManageShareSheet_NoParticipantsInviteOnlyMessage"),
                               QStringLiteral("_CloudKitManageShareSheet_InviteButton"),
                               &CloudKitManageShareSheet::inviteParticipant,
                               QStringLiteral("_CloudKitManageShareSheet_UsePublicLinkButton"),
                               &CloudKitManageShareSheet::usePublicLink);
        break;
    case CloudKitManageShareController::PublicLinkWithoutParticipants:
        view = makePublicLinkView();
        break;
    case CloudKitManageShareController::WithParticipants:
        view = makeParticipantsView();
        break;
    default:
        // An unknown state is not cached; update() then removes the current view and leaves the
        // area empty.
        return nullptr;
    }
    m_views[state] = view;
    return view;
}

// Brings the whole sheet in line with the controller's state. It can be called repeatedly: while
// the state stays the same, the view stays in place and only its texts, lists and buttons are
// refreshed.
void CloudKitManageShareSheet::update()
{
    if (!m_area || !m_controller)
        return;
    const int state = m_controller->state();
    QWidget *due = contentViewForState(state);
    // The old view is only taken out of the layout and hidden, not deleted. It stays a child of
    // the area and is found again through m_views when its state returns.
    if (m_current && m_current != due) {
        m_area->layout()->removeWidget(m_current);
        m_current->hide();
        m_current = nullptr;
    }
    const bool busy = state == CloudKitManageShareController::Busy;
    m_doneButton->setEnabled(!busy);
    m_disableButton->setEnabled(!busy);
    // The label exists by now, because contentViewForState() above has built the busy view; it is
    // refreshed on each pass since the reason can change within the state.
    if (busy && m_busyLabel)
        m_busyLabel->setText(m_controller->busyReasonString());
    if (due && !m_current) {
        m_current = due;
        // Views are created without a parent, so this is where the area becomes their owner.
        // Changing the parent hides a widget, which is why show() has to follow.
        due->setParent(m_area);
        m_area->layout()->addWidget(due);
        due->show();
    }
    // Runs even when the view was already showing, as participants can change while the state
    // remains the same.
    if (state == CloudKitManageShareController::WithParticipants)
        updateParticipantsView();
    if (state == CloudKitManageShareController::PublicLinkWithoutParticipants && m_linkField)
        m_linkField->setText(m_controller->representatitiveShare().url.toString(QUrl::FullyEncoded));
    // While the controller is busy the button is hidden as well as disabled, whatever
    // canDisableSharing() says.
    m_disableButton->setVisible(m_controller->canDisableSharing() && !busy);
    // A range test that depends on the order of the enumerators: a new state declared between
    // these two bounds would show the public link button too.
    const bool linkView = state >= CloudKitManageShareController::InviteOnlyWithoutParticipants &&
                          state <= CloudKitManageShareController::WithParticipants;
    m_publicLinkButton->setVisible(m_controller->canAlterPublicLinkSetting() && linkView);
}

void CloudKitManageShareSheet::updateParticipantsView()
{
    // The list is null until the participants view has been built, and this method is public, so
    // it may be called earlier.
    if (!m_participantsTable)
        return;
    // Rows are rebuilt from scratch instead of being matched with the previous ones, so nothing
    // may keep a pointer to a row across updates.
    m_participantsTable->clear();
    for (const CloudShareParticipant &participant : m_controller->allParticipants()) {
        auto *item = new QListWidgetItem(m_participantsTable);
        // The list takes the row height from the item's size hint, not from the widget placed in
        // the row, so without this line the cell view could be cut off.
        item->setSizeHint(QSize(0, CloudKitManageShareSheetTableViewCellView::RowHeight));
        // Enabled only, so a row can't be selected, edited or dragged while the controls in its
        // widget still respond.
        item->setFlags(Qt::ItemIsEnabled);
        m_participantsTable->setItemWidget(
            item, new CloudKitManageShareSheetTableViewCellView(participant, m_controller.get(), this));
    }
    // No public permission means that people join by invitation only. The two strips depend on
    // opposite values of this flag, so at most one is visible, and neither is when the controller
    // doesn't permit the matching action.
    const bool inviteOnly = m_controller->sharePublicLinkPermission() == CloudShareParticipant::PermissionNone;
    m_sendPublicLinkStrip->setVisible(!inviteOnly && m_controller->canSendPublicLink());
    m_inviteStrip->setVisible(inviteOnly && m_controller->canInviteParticipants());
}

void CloudKitManageShareSheet::enable()
{
    // Nothing is redrawn here; the view changes when the controller signals its new state.
    m_controller->enableSharingWithCompletionHandler([](const Error &error) { reportError(error, 14); });
}

void CloudKitManageShareSheet::disable()
{
    // The answer to the alert may come after the sheet has gone, so the callback holds a guarded
    // pointer and tests it before use.
    QPointer<CloudKitManageShareSheet> self = this;
    CloudKitAlertHelper::showAlert(
        contentWindow(),
        L10n::core(QStringLiteral("_CloudKitManageShareController_DisableSharingMessage"), QStringLiteral("CoreCloudKit")),
        L10n::core(QStringLiteral("_CloudKitManageShareController_DisableSharingInformative"), QStringLiteral("CoreCloudKit")),
        {coreCommon(QStringLiteral("_Common_CancelButton")), coreCommon(QStringLiteral("_Common_DisableButton"))},
        [self](int button) {
            // The number is the position in the button list above: 0 is Cancel and 1 is Disable,
            // so any other answer leaves the share as it is.
            if (button == 1 && self && self->m_controller)
                self->m_controller->disableSharingWithCompletionHandler([](const Error &error) { reportError(error, 15); });
        });
}

void CloudKitManageShareSheet::inviteParticipant()
{
    auto invite = std::make_shared<CloudKitManageShareSheetInviteSheet>(this);
    invite->openAsSheetModalForWindow(contentWindow());
}

void CloudKitManageShareSheet::usePublicLink()
{
    // Giving the link read and write permission ends the invite-only setting, so once participants
    // exist updateParticipantsView() offers the strip for sending the link instead of the one for
    // inviting.
    m_controller->alterSharePublicLinkPermission(CloudShareParticipant::PermissionReadWrite,
                                                 [](const Error &error) { reportError(error, 100); });
}

void CloudKitManageShareSheet::managePublicLink()
{
    auto sheet = std::make_shared<CloudKitManageShareSheetPublicLinkSheet>(this);
    sheet->openAsSheetModalForWindow(contentWindow());
}

void CloudKitManageShareSheet::displayShareLimits()
{
    CloudKitCoordinatorDatabaseHandler *handler = m_controller->cloudKitDatabaseHandler();
    // The limits sheet is opened by URL, so without a handler or its package controller there is
    // nothing to show and the click has no effect.
    if (!handler || !handler->packageController())
        return;
    // Only the URL is handed over; the limits sheet obtains its own use of the package controller
    // and gives it back in its own teardown.
    auto sheet = std::make_shared<CloudKitDisplaySharingLimitsSheet>(handler->packageController()->url());
    sheet->openAsSheetModalForWindow(contentWindow());
}

// Builds the mailto URL without opening it. A subject of "A & B" is added as A%20%26%20B, so its
// ampersand can't be read as the start of another parameter. An empty recipient gives a message
// without an addressee, to be filled in by the user.
QUrl CloudKitManageShareSheet::mailURLForRecipient(const QString &recipient, const QString &subject, const QString &body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(recipient);
    QUrlQuery query;
    // Every part is percent-encoded, so nothing in it can add headers or recipients.
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(body)));
    url.setQuery(query);
    return url;
}

void CloudKitManageShareSheet::sendURLFromShareToParticipantByMail(const CloudShareParticipant *participant)
{
    // A null participant stands for the public link, which is not meant for one person, so the
    // message gets no recipient.
    const QString recipient = participant ? participant->emailAddress : QString();
    const QStringList links = [this] {
        QStringList out;
        for (const QUrl &url : m_controller->itemsToUseForSharingService())
            out << url.toString(QUrl::FullyEncoded);
        return out;
    }();
    // An address that isn't well formed is dropped, and the message opens without a recipient. The
    // links make up the body, one per line: two links are joined by a single line break, which the
    // encoding turns into %0A.
    m_lastMailURL = mailURLForRecipient(CloudKitManageShareController::isWellFormedEmailAddress(recipient) ? recipient
                                                                                                            : QString(),
                                        m_controller->subjectToUseForSharingService(), links.join(QLatin1Char('\n')));
    QDesktopServices::openUrl(m_lastMailURL);
}

void CloudKitManageShareSheet::copyLinkToClipboard()
{
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    auto *data = new QMimeData;
    data->setUrls({m_controller->representatitiveShare().url});
    QGuiApplication::clipboard()->setMimeData(data);
}

void CloudKitManageShareSheet::sendInvitationToParticipant(const CloudShareParticipant &participant)
{
    QPointer<CloudKitManageShareSheet> self = this;
    const QString link = m_controller->representatitiveShare().url.toString(QUrl::FullyEncoded);
    // The link is part of the alert text, so it can be read before anything is sent.
    CloudKitAlertHelper::showAlert(
        contentWindow(), L10n::app(QStringLiteral("_CloudKitManageShareSheet_SendInviteMessage")),
        L10n::app(QStringLiteral("_CloudKitManageShareSheet_SendInviteInformative")) + QStringLiteral("\n\n") + link,
        {L10n::app(QStringLiteral("_CloudKitManageShareSheet_InviteByMail")), coreCommon(QStringLiteral("_Common_CancelButton"))},
        [self, participant](int button) {
            // Here the mail button comes first, so 0 acts and 1 is Cancel, the reverse of the
            // alert in disable(). The participant is captured by value, because the caller's
            // reference may be gone when the answer arrives.
            if (button == 0 && self)
                self->sendURLFromShareToParticipantByMail(&participant);
        });
}

void CloudKitManageShareSheet::sendPublicLink()
{
    QPointer<CloudKitManageShareSheet> self = this;
    const QString link = m_controller->representatitiveShare().url.toString(QUrl::FullyEncoded);
    CloudKitAlertHelper::showAlert(
        contentWindow(), L10n::app(QStringLiteral("_CloudKitManageShareSheet_SendPublicLinkMessage")),
        L10n::app(QStringLiteral("_CloudKitManageShareSheet_SendPublicLinkInformative")) + QStringLiteral("\n\n") + link,
        {L10n::app(QStringLiteral("_CloudKitManageShareSheet_PublicLinkByMail")),
         L10n::app(QStringLiteral("_CloudKitManageShareSheet_CopyLinkToClipboard")),
         coreCommon(QStringLiteral("_Common_CancelButton"))},
        [self](int button) {
            if (!self)
                return;
            // Button 0 opens a message without a recipient, 1 copies the link, and 2, Cancel,
            // falls through without effect.
            if (button == 0)
                self->sendURLFromShareToParticipantByMail(nullptr);
            else if (button == 1)
                self->copyLinkToClipboard();
        });
}
