/*
 * Builds the sheet that asks for a reason and records how the user left it. The content and the
 * bottom bar are made in one override, and the three buttons are connected to three small public
 * methods. Those all end in finish(), which copies the typed text, sets the result and closes the
 * sheet. The reason can therefore be read through enteredReturnReason() both while the text view
 * exists and after it is gone.
 */
#include "familysearch/FamilySearchAskForReasonSheet.h"

#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchAskForReasonSheet::FamilySearchAskForReasonSheet(const QString &changeDescription,
                                                             FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
    , m_changeDescription(changeDescription)
{
}

QString FamilySearchAskForReasonSheet::titleForHeader() const
{
    return text("_FamilySearchAskForReasonSheet_Title");
}

// While the text view exists its current text counts; afterwards the copy made by finish() does.
// Before the content is built the result is empty.
QString FamilySearchAskForReasonSheet::enteredReturnReason() const
{
    return m_reasonTextView ? m_reasonTextView->toPlainText() : m_enteredReason;
}

void FamilySearchAskForReasonSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(460, 220);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 16, 20, 16);
    m_changeDescriptionLabel = new QLabel(content);
    m_changeDescriptionLabel->setObjectName(QStringLiteral("changeDescriptionLabel"));
    m_changeDescriptionLabel->setWordWrap(true);
    // The label is put into the layout even without a description, so changeDescriptionLabel() has
    // a widget to return once the content is built.
    if (!m_changeDescription.isEmpty())
        m_changeDescriptionLabel->setText(m_changeDescription);
    layout->addWidget(m_changeDescriptionLabel);
    auto *prompt = new QLabel(text("_FamilySearchAskForReasonSheet_Prompt"), content);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_reasonTextView = new QPlainTextEdit(content);
    m_reasonTextView->setObjectName(QStringLiteral("reasonTextView"));
    // The stretch factor gives the text view the spare height; both labels keep to what their text
    // needs.
    layout->addWidget(m_reasonTextView, 1);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(460, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_cancelButton = new QPushButton(text("_FamilySearchAskForReasonSheet_Cancel"), bar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_continueWithoutReasonButton = new QPushButton(text("_FamilySearchAskForReasonSheet_ContinueWithout"), bar);
    m_continueWithoutReasonButton->setObjectName(QStringLiteral("continueWithoutReasonButton"));
    m_continueWithReasonButton = new QPushButton(text("_FamilySearchAskForReasonSheet_Continue"), bar);
    m_continueWithReasonButton->setObjectName(QStringLiteral("continueWithReasonButton"));
    m_continueWithReasonButton->setDefault(true);
    row->addWidget(m_cancelButton);
    // The stretch keeps Cancel at the left edge, apart from the two buttons that go on with the
    // change.
    row->addStretch(1);
    row->addWidget(m_continueWithoutReasonButton);
    row->addWidget(m_continueWithReasonButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchAskForReasonSheet::cancel);
    connect(m_continueWithoutReasonButton, &QPushButton::clicked, this,
            &FamilySearchAskForReasonSheet::continueWithoutReason);
    connect(m_continueWithReasonButton, &QPushButton::clicked, this, &FamilySearchAskForReasonSheet::continueWithReason);
    setBottomBarContentView(bar);
}

// The text is copied and the result set before close(), since closing may destroy the text view
// and whoever waits for the sheet reads the result afterwards. The text is copied for all three
// results, so after Cancelled or ContinueWithoutReason enteredReturnReason() can still return what
// was typed; callers have to look at the result first.
void FamilySearchAskForReasonSheet::finish(int result)
{
    m_enteredReason = enteredReturnReason();
    setModalSessionResult(result);
    close(this);
}

void FamilySearchAskForReasonSheet::continueWithReason()
{
    finish(ContinueWithReason);
}

void FamilySearchAskForReasonSheet::continueWithoutReason()
{
    finish(ContinueWithoutReason);
}

void FamilySearchAskForReasonSheet::cancel()
{
    finish(Cancelled);
}
