/*
 * Runs the form that creates or edits a source description, with m_description deciding the mode:
 * empty means create, filled means edit. The description may be set before or after the widgets
 * exist, because fillFields() and updateDoneButton() do nothing until then and run again once the
 * form is built. Confirming merges the fields into a copy of the description, stores it back in
 * m_description and ends the session, so the caller reads the result from there. Cancelling leaves
 * m_description alone.
 */
#include "familysearch/FamilySearchCreateOrEditSourceDescriptionSheet.h"

#include "platform/L10n.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

FamilySearchCreateOrEditSourceDescriptionSheet::FamilySearchCreateOrEditSourceDescriptionSheet(
    FamilySearchDocumentManager *manager, QObject *parent)
    : FamilySearchBaseSheet(manager, parent)
{
}

void FamilySearchCreateOrEditSourceDescriptionSheet::setSourceDescriptionToEdit(
    const std::optional<FamilySearchSourceDescription> &description)
{
    // Setting an equal description returns early, so text already typed stays; a different one
    // overwrites the fields.
    if (description == m_description)
        return;
    m_description = description;
    fillFields();
    updateDoneButton();
}

QString FamilySearchCreateOrEditSourceDescriptionSheet::title() const
{
    // The field is null before the form is built and after its widget is destroyed; both cases
    // give an empty string, as in the three getters below.
    return m_titleTextField ? m_titleTextField->text() : QString();
}

QString FamilySearchCreateOrEditSourceDescriptionSheet::webPageURL() const
{
    return m_webPageTextField ? m_webPageTextField->text() : QString();
}

QString FamilySearchCreateOrEditSourceDescriptionSheet::citation() const
{
    return m_citationTextView ? m_citationTextView->toPlainText() : QString();
}

QString FamilySearchCreateOrEditSourceDescriptionSheet::note() const
{
    return m_noteTextView ? m_noteTextView->toPlainText() : QString();
}

QString FamilySearchCreateOrEditSourceDescriptionSheet::titleForHeader() const
{
    return text(m_description ? "_FamilySearchCreateOrEditSourceDescriptionSheet_Edit_Title"
                              : "_FamilySearchCreateOrEditSourceDescriptionSheet_Create_Title");
}

void FamilySearchCreateOrEditSourceDescriptionSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(480, 340);
    auto *form = new QFormLayout(content);
    form->setContentsMargins(20, 16, 20, 16);
    m_titleTextField = new QLineEdit(content);
    m_titleTextField->setObjectName(QStringLiteral("titleTextField"));
    m_webPageTextField = new QLineEdit(content);
    m_webPageTextField->setObjectName(QStringLiteral("webPageTextField"));
    m_webPageTextField->setPlaceholderText(QStringLiteral("https://"));
    m_citationTextView = new QPlainTextEdit(content);
    m_citationTextView->setObjectName(QStringLiteral("citationTextView"));
    m_noteTextView = new QPlainTextEdit(content);
    m_noteTextView->setObjectName(QStringLiteral("noteTextView"));
    form->addRow(text("_FamilySearchCreateOrEditSourceDescriptionSheet_TitleLabel"), m_titleTextField);
    form->addRow(text("_FamilySearchCreateOrEditSourceDescriptionSheet_WebPageLabel"), m_webPageTextField);
    form->addRow(text("_FamilySearchCreateOrEditSourceDescriptionSheet_CitationLabel"), m_citationTextView);
    form->addRow(text("_FamilySearchCreateOrEditSourceDescriptionSheet_NoteLabel"), m_noteTextView);
    setContentView(content);
    auto *bar = new QWidget;
    bar->resize(480, 52);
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
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchCreateOrEditSourceDescriptionSheet::cancel);
    // Done is created without a caption; updateDoneButton() at the end of this method supplies it.
    connect(m_doneButton, &QPushButton::clicked, this, &FamilySearchCreateOrEditSourceDescriptionSheet::createOrEdit);
    connect(m_titleTextField, &QLineEdit::textChanged, this, &FamilySearchCreateOrEditSourceDescriptionSheet::updateDoneButton);
    setBottomBarContentView(bar);
    // Both calls come last because they need the widgets: this picks up a description that was set
    // before the form existed.
    fillFields();
    updateDoneButton();
}

void FamilySearchCreateOrEditSourceDescriptionSheet::fillFields()
{
    if (!m_titleTextField)
        return;
    // In create mode a default description stands in, so the web page, note and citation can be
    // read without a separate branch.
    const FamilySearchSourceDescription d = m_description.value_or(FamilySearchSourceDescription());
    // A new source starts with a blank title whatever titleToDisplay() gives for a default
    // description.
    m_titleTextField->setText(m_description ? d.titleToDisplay() : QString());
    m_webPageTextField->setText(d.about());
    m_noteTextView->setPlainText(d.notes().isEmpty() ? QString() : d.notes().first().text());
    m_citationTextView->setPlainText(d.citationToDisplay());
}

void FamilySearchCreateOrEditSourceDescriptionSheet::updateDoneButton()
{
    if (!m_doneButton)
        return;
    m_doneButton->setText(L10n::core(m_description ? QStringLiteral("_Common_Done") : QStringLiteral("_Common_Create"),
                                     QStringLiteral("CoreCommon")));
    // A title of blanks counts as missing: "   " trims to "" and leaves Done disabled.
    m_doneButton->setEnabled(!title().trimmed().isEmpty());
}

void FamilySearchCreateOrEditSourceDescriptionSheet::createOrEdit()
{
    // Repeats the button's condition, since this method is public and can be called without a
    // click.
    if (title().trimmed().isEmpty())
        return;
    // Works on a copy of the existing description, so whatever the form doesn't show is carried
    // over.
    FamilySearchSourceDescription d = m_description.value_or(FamilySearchSourceDescription());
    // Only the first title, note and citation are the form's; the others stay as they are.
    QStringList titles = d.titles();
    // The field was filled with titleToDisplay(), which need not equal titles[0]. Comparing with
    // the shown text means that a title the user left alone is not written over the first stored
    // one. With titles {"A", "B"} shown as "A", typing "C" gives {"C", "B"}.
    const QString shownTitle = m_description ? m_description->titleToDisplay() : QString();
    if (titles.isEmpty())
        titles << title();
    else if (title() != shownTitle)
        titles[0] = title();
    d.setTitles(titles);
    d.setAbout(webPageURL().trimmed());
    QList<FamilySearchNote> notes = d.notes();
    // An empty list first gets one element, so that index 0 exists; the citations below are
    // treated the same way.
    if (notes.isEmpty())
        notes << FamilySearchNote();
    notes[0].setText(note());
    d.setNotes(notes);
    QList<FamilySearchSourceCitation> citations = d.citations();
    if (citations.isEmpty())
        citations << FamilySearchSourceCitation();
    citations[0].setValue(citation());
    d.setCitations(citations);
    // The result has to be in place before the session ends, because the caller reads it through
    // sourceDescriptionToEdit().
    m_description = d;
    setModalSessionResult(Confirmed);
    close(this);
}

void FamilySearchCreateOrEditSourceDescriptionSheet::cancel()
{
    setModalSessionResult(Cancelled);
    close(this);
}

void FamilySearchCreateOrEditSourceDescriptionSheet::teardown()
{
    FamilySearchBaseSheet::teardown();
}
