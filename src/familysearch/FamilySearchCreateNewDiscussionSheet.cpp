/*
 * Asks for the title and details of a new discussion and keeps them for the caller to read through
 * title() and details(). Each edit of either field runs updateDoneButton(), which allows Done only
 * while both trimmed texts are non-empty. Done leads to create(), which stores the texts and
 * reports Created; Cancel reports Cancelled. Nothing is sent from here: the sheet only collects
 * the input.
 */
#include "familysearch/FamilySearchCreateNewDiscussionSheet.h"

#include "platform/L10n.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchCreateNewDiscussionSheet::FamilySearchCreateNewDiscussionSheet(FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
    // Cancelled is the starting result, so a sheet that ends without passing through create()
    // counts as cancelled.
    setModalSessionResult(Cancelled);
}

QString FamilySearchCreateNewDiscussionSheet::titleForHeader() const
{
    return text("_FamilySearchCreateNewDiscussionSheet_Title");
}

QString FamilySearchCreateNewDiscussionSheet::title() const
{
    // The live field wins while it exists; the stored copy answers when the pointer is null.
    // Trimming turns "  Letters " into "Letters" and a title of only spaces into an empty one.
    return m_titleTextField ? m_titleTextField->text().trimmed() : m_title;
}

QString FamilySearchCreateNewDiscussionSheet::details() const
{
    return m_detailsTextView ? m_detailsTextView->toPlainText().trimmed() : m_details;
}

void FamilySearchCreateNewDiscussionSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchCreateNewDiscussionSheetContent"));
    content->resize(480, 260);
    auto *form = new QFormLayout(content);
    form->setContentsMargins(20, 16, 20, 16);
    m_titleTextField = new QLineEdit(content);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    m_detailsTextView = new QPlainTextEdit(content);
    m_detailsTextView->setObjectName(QStringLiteral("detailsTextView"));
    form->addRow(text("_FamilySearchCreateNewDiscussionSheet_TitleLabel"), m_titleTextField);
    form->addRow(text("_FamilySearchCreateNewDiscussionSheet_DetailsLabel"), m_detailsTextView);
    setContentView(content);
    auto *bar = new QWidget;
    bar->resize(480, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_cancelButton = new QPushButton(text("_FamilySearchCreateNewDiscussionSheet_Cancel"), bar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_doneButton = new QPushButton(text("_FamilySearchCreateNewDiscussionSheet_Done"), bar);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setDefault(true);
    row->addStretch(1);
    row->addWidget(m_cancelButton);
    row->addWidget(m_doneButton);
    setBottomBarContentView(bar);
    connect(m_titleTextField, &QLineEdit::textChanged, this, &FamilySearchCreateNewDiscussionSheet::updateDoneButton);
    connect(m_detailsTextView, &QPlainTextEdit::textChanged, this, &FamilySearchCreateNewDiscussionSheet::updateDoneButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchCreateNewDiscussionSheet::cancel);
    connect(m_doneButton, &QPushButton::clicked, this, &FamilySearchCreateNewDiscussionSheet::create);
    // No change signal has fired yet, so this call is what disables Done for the empty fields at
    // the start.
    updateDoneButton();
}

void FamilySearchCreateNewDiscussionSheet::updateDoneButton()
{
    if (m_doneButton)
        m_doneButton->setEnabled(!title().isEmpty() && !details().isEmpty());
}

void FamilySearchCreateNewDiscussionSheet::create()
{
    // Repeats the button's condition for calls that don't come from the button. With either text
    // empty the sheet stays open and its result is unchanged.
    if (title().isEmpty() || details().isEmpty())
        return;
    // Copy the trimmed texts before closing, so that both getters still have an answer once the
    // fields are gone.
    m_title = title();
    m_details = details();
    setModalSessionResult(Created);
    close(this);
}

void FamilySearchCreateNewDiscussionSheet::cancel()
{
    setModalSessionResult(Cancelled);
    close(this);
}
