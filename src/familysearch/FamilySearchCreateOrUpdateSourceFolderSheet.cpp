/*
 * Asks for a folder title, either for a new folder or to rename the one held in m_folder. The text
 * lives in the field while the form exists and in m_title otherwise, and title() hides that
 * difference from callers. Confirming trims the title, writes it to m_folder if there is one, then
 * sets the result and closes. For a new folder no folder object is made here: the caller takes
 * title().
 */
#include "familysearch/FamilySearchCreateOrUpdateSourceFolderSheet.h"

#include "platform/L10n.h"

#include <QFormLayout>
#include <QHBoxLayout>

// m_folder stays empty, which puts the header, the button caption and createOrUpdate() in create
// mode.
FamilySearchCreateOrUpdateSourceFolderSheet::FamilySearchCreateOrUpdateSourceFolderSheet(QObject *parent)
    : FamilySearchBaseSheet(nullptr, parent)
{
}

FamilySearchCreateOrUpdateSourceFolderSheet::FamilySearchCreateOrUpdateSourceFolderSheet(
    const FamilySearchSourceFolder &folder, FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
    , m_folder(folder)
{
}

QString FamilySearchCreateOrUpdateSourceFolderSheet::title() const
{
    // The live field wins over the stored copy. Its text is returned as typed, so " Maria " keeps
    // its blanks until teardown() has stored "Maria" and the field is gone.
    return m_titleTextField ? m_titleTextField->text() : m_title;
}

QString FamilySearchCreateOrUpdateSourceFolderSheet::titleForHeader() const
{
    return L10n::core(m_folder ? QStringLiteral("_FamilySearchCreateOrUpdateSourceFolderSheet_Update_Title")
                               : QStringLiteral("_FamilySearchCreateOrUpdateSourceFolderSheet_Create_Title"),
                      QStringLiteral("CoreFamilySearch"));
}

void FamilySearchCreateOrUpdateSourceFolderSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(400, 80);
    auto *form = new QFormLayout(content);
    form->setContentsMargins(20, 16, 20, 16);
    m_titleTextField = new QLineEdit(content);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    m_titleTextField->setText(m_folder ? m_folder->titleToDisplay() : QString());
    form->addRow(L10n::core(QStringLiteral("_FamilySearchCreateOrUpdateSourceFolderSheet_TitleLabel"),
                            QStringLiteral("CoreFamilySearch")),
                 m_titleTextField);
    setContentView(content);
    auto *bar = new QWidget;
    bar->resize(400, 52);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")), bar);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_doneButton = new QPushButton(bar);
    m_doneButton->setObjectName(QStringLiteral("doneButton"));
    m_doneButton->setDefault(true);
    row->addStretch(1);
    row->addWidget(m_cancelButton);
    row->addWidget(m_doneButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchCreateOrUpdateSourceFolderSheet::cancel);
    connect(m_doneButton, &QPushButton::clicked, this, &FamilySearchCreateOrUpdateSourceFolderSheet::createOrUpdate);
    connect(m_titleTextField, &QLineEdit::textChanged, this, &FamilySearchCreateOrUpdateSourceFolderSheet::updateDoneButton);
    // Return confirms under the same condition as a click on Done, so it has no effect while the
    // title is blank.
    connect(m_titleTextField, &QLineEdit::returnPressed, this, [this] {
        if (m_doneButton && m_doneButton->isEnabled())
            createOrUpdate();
    });
    setBottomBarContentView(bar);
    // The field was filled before textChanged was connected, so the button's caption and state
    // must be set once by hand.
    updateDoneButton();
}

void FamilySearchCreateOrUpdateSourceFolderSheet::updateDoneButton()
{
    if (!m_doneButton)
        return;
    m_doneButton->setText(L10n::core(m_folder ? QStringLiteral("_Common_Done") : QStringLiteral("_Common_Create"),
                                     QStringLiteral("CoreCommon")));
    m_doneButton->setEnabled(!title().trimmed().isEmpty());
}

void FamilySearchCreateOrUpdateSourceFolderSheet::createOrUpdate()
{
    if (title().trimmed().isEmpty())
        return;
    m_title = title().trimmed();
    // Changes the sheet's own m_folder; the caller gets the renamed folder from
    // sourceFolderToUpdate().
    if (m_folder)
        m_folder->setTitle(m_title);
    setModalSessionResult(Confirmed);
    close(this);
}

void FamilySearchCreateOrUpdateSourceFolderSheet::cancel()
{
    // Keeps the typed text for title(), while m_folder retains its old title.
    m_title = title();
    setModalSessionResult(Cancelled);
    close(this);
}

void FamilySearchCreateOrUpdateSourceFolderSheet::teardown()
{
    // Saved before the base class tears down, since title() falls back to m_title once the field
    // is destroyed.
    if (m_titleTextField)
        m_title = m_titleTextField->text().trimmed();
    FamilySearchBaseSheet::teardown();
}
