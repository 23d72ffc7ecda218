/*
 * Shows one agent's contact details in a read-only form that is built in code and filled by a
 * single asynchronous read. A factory registered at static initialization makes the widgets and
 * hands them back through setNibOutlets(). nibDidLoad() then blanks the fields, disables the
 * button and starts the read. The completion callback stores the agent, copies its texts into the
 * fields and enables the button if mailtoURLForAddress() accepts the e-mail address. sendEmail()
 * puts the stored address through that same check before it opens anything.
 */
#include "familysearch/FamilySearchAgentView.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "panes/NibCache.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// The value is of no interest; the initializer is there for its side effect of registering the
// factory, which has to happen before a view of this class loads its nib.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchAgentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(FamilySearchAgentView::ContentSize);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(16, 12, 16, 12);
        auto *form = new QFormLayout;
        QList<QLineEdit *> fields;
        // labels, names and the list taken by setNibOutlets() share one order: index 2 is the
        // FamilySearch ID in all three. A new field needs the same position in each, and a higher
        // loop bound.
        const char *const labels[] = {"_FamilySearchAgentView_Name", "_FamilySearchAgentView_Account",
                                      "_FamilySearchAgentView_FamilySearchID", "_FamilySearchAgentView_Phone",
                                      "_FamilySearchAgentView_MailingAddress", "_FamilySearchAgentView_Email"};
        const char *const names[] = {"nameTextField", "accountTextField", "familySearchIDTextField",
                                     "phoneTextField", "mailingAddressTextField", "emailTextField"};
        for (int i = 0; i < 6; ++i) {
            auto *field = new QLineEdit(view);
            field->setObjectName(QLatin1String(names[i]));
            // Read-only rather than disabled, so the text can still be selected and copied.
            field->setReadOnly(true);
            field->setFrame(false);
            form->addRow(text(labels[i]), field);
            fields << field;
        }
        layout->addLayout(form);
        auto *send = new QPushButton(text("_FamilySearchAgentView_SendEmail"), view);
        send->setObjectName(QStringLiteral("sendEmailButton"));
        layout->addWidget(send, 0, Qt::AlignRight);
        // An owner of another class gets the bare widgets: its fields are not handed over and the
        // button stays unconnected.
        if (auto *agentView = qobject_cast<FamilySearchAgentView *>(owner))
            agentView->setNibOutlets(fields, send);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

} // namespace

FamilySearchAgentView::FamilySearchAgentView(const QString &familySearchAgentID, FamilySearchDocumentManager *manager,
                                             QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
    , m_familySearchAgentID(familySearchAgentID)
{
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchAgentView"));
    resize(ContentSize);
    // Loaded in this constructor's body because virtual calls reach this class's overrides from
    // here on, and qobject_cast in the factory recognises the owner. From the base constructor
    // neither would work.
    loadNib();
}

FamilySearchAgentView::~FamilySearchAgentView()
{
    // Destroys the action while the other members still exist. The callback's QPointer to this
    // view is cleared later, by the base class destructors, so it would not stop a call made
    // during member destruction.
    m_action.reset();
}

void FamilySearchAgentView::teardown()
{
    m_action.reset();
    m_familySearchAgentID.clear();
    m_agent = {};
    FamilySearchBaseContentView::teardown();
}

void FamilySearchAgentView::setNibOutlets(const QList<QLineEdit *> &fields, QPushButton *sendEmailButton)
{
    // value() gives null for an index past the end, so a short list leaves the remaining outlets
    // null.
    m_nameTextField = fields.value(0);
    m_accountTextField = fields.value(1);
    m_familySearchIDTextField = fields.value(2);
    m_phoneTextField = fields.value(3);
    m_mailingAddressTextField = fields.value(4);
    m_emailTextField = fields.value(5);
    m_sendEmailButton = sendEmailButton;
    connect(sendEmailButton, &QPushButton::clicked, this, &FamilySearchAgentView::sendEmail);
}

void FamilySearchAgentView::nibDidLoad()
{
    FamilySearchBaseContentView::nibDidLoad();
    // The outlets are null if the factory did not recognise its owner, hence the tests here and
    // for the button.
    for (QLineEdit *field : {m_nameTextField.data(), m_accountTextField.data(), m_familySearchIDTextField.data(),
                             m_phoneTextField.data(), m_mailingAddressTextField.data(), m_emailTextField.data()})
        if (field)
            field->clear();
    if (m_sendEmailButton)
        m_sendEmailButton->setEnabled(false);
    fillInformations();
}

// Without a document manager the card stays as nibDidLoad() left it: blank, button disabled, no
// progress placeholder.
void FamilySearchAgentView::fillInformations()
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    if (!manager)
        return;
    showProgressPlaceholderViewWithMessage(
        L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    m_action = manager->newAction<FamilySearchAgentReadAction>();
    m_action->setAgentID(m_familySearchAgentID);
    // The callback holds a QPointer instead of this, so an answer that arrives after the view is
    // deleted is dropped.
    QPointer<FamilySearchAgentView> self(this);
    m_action->setCompletedCallback([self](FamilySearchBaseAction *, bool, const FamilySearchActionResult &result,
                                          const Error &) {
        if (!self)
            return;
        // A failed read leaves the fields empty; it is not worth a message.
        self->m_agent = result.propertyForKey(FamilySearchAgentReadAction::AgentResultPropertyKey).value<FamilySearchAgent>();
        self->m_nameTextField->setText(self->m_agent.displayName);
        self->m_accountTextField->setText(self->m_agent.displayAccount);
        // Comes from the view's own ID, not from the agent read, so it is shown whatever the
        // result holds.
        self->m_familySearchIDTextField->setText(self->m_familySearchAgentID);
        self->m_phoneTextField->setText(self->m_agent.displayPhone);
        self->m_mailingAddressTextField->setText(self->m_agent.displayAddressWithoutLineBreaks);
        self->m_emailTextField->setText(self->m_agent.displayEmailAddress);
        self->m_sendEmailButton->setEnabled(!mailtoURLForAddress(self->m_agent.displayEmailAddress).isEmpty());
        self->hideProgressPlaceholderView();
    });
    // Started last, with ID and callback in place, so that even an immediate completion would be
    // handled.
    m_action->start();
}

QUrl FamilySearchAgentView::mailtoURLForAddress(const QString &address)
{
    // One address, nothing that could add recipients, headers or a body.
    static const QRegularExpression plain(QStringLiteral("^[^\\s?&@,;:<>\"()\\[\\]\\\\%]+@[^\\s?&@,;:<>\"()\\[\\]\\\\%]+$"));
    // The pattern wants exactly one @ with at least one permitted character on both sides: "a@b"
    // passes, while "a@b,c@d" fails at the comma and "a@b?cc=c" at the question mark. Empty text
    // fails too, and text over 254 characters is refused before matching.
    if (address.size() > 254 || !plain.match(address).hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    return url;
}

void FamilySearchAgentView::sendEmail()
{
    // Checked again because this method is public and can be called without the button; an empty
    // URL makes it do nothing.
    const QUrl url = mailtoURLForAddress(m_agent.displayEmailAddress);
    if (!url.isEmpty())
        ShareService::openMailAddress(url);
}
