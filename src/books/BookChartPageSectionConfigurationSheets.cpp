/*
 * Lets the user choose the persons that a chart page in a book is drawn for, with one row per
 * person. The factory looks at the chart's configuration type to decide which sheet fits, if any.
 * Rows, name fields, buttons, picked persons and the section's stored IDs all share one index, and
 * that index must stay in step everywhere. Picks wait in m_changedPersons until done merges them
 * into the stored IDs in a single transaction.
 */
#include "books/BookChartPageSectionConfigurationSheets.h"
#include "books/BookSheetBottomBar.h"

#include "core/charts/BaseChartBuilder.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/L10n.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

} // namespace

BookChartPageSectionConfigurationSheet::BookChartPageSectionConfigurationSheet(
    BookChartPageReportBuilderSection *chartPageSection, BookController *bookController, int personCount, QObject *parent)
    : BaseSheet(parent)
    , m_chartPageSection(chartPageSection)
    , m_bookController(bookController)
    , m_personCount(personCount)
{
    // Every row gets a null slot from the start, so the picker's callback can assign by index.
    // Null means that nothing was picked for that row.
    for (int i = 0; i < personCount; ++i)
        m_changedPersons << nullptr;
}

BookChartPageSectionConfigurationSheet::~BookChartPageSectionConfigurationSheet()
{
    // A picker kept alive elsewhere must no longer report to this sheet.
    if (m_picker)
        m_picker->setCommitCallback(nullptr);
}

// Returns null when there is no section, when no builder can be made for its class, or when the
// chart's configuration is of neither person type. Callers have to expect a chart without a sheet.
std::shared_ptr<BaseSheet> BookChartPageSectionConfigurationSheet::sheetForChartPageSection(
    BookChartPageReportBuilderSection *section, BookController *bookController)
{
    std::unique_ptr<BaseChartBuilder> builder =
        section ? ChartBuilderRegistry::createBuilderOfClass(section->chartBuilderClassName()) : nullptr;
    if (!builder)
        return nullptr;
    // The classes are registered before a configuration is requested by its class name just below.
    registerChartConfigurationClasses();
    // The configuration is handed back with returnConfiguration rather than deleted. As a deleter
    // this happens on each of the returns below.
    std::unique_ptr<BaseConfiguration, void (*)(BaseConfiguration *)> configuration(
        ConfigurationController::createConfigurationOfClass(builder->configurationClassName()),
        [](BaseConfiguration *c) {
            if (c)
                c->returnConfiguration();
        });
    // Tested before the person type, so a configuration that matched both would get the
    // relationship sheet.
    if (dynamic_cast<RelationshipChartBuilderConfiguration *>(configuration.get()))
        return std::make_shared<BookRelationshipChartPageSectionConfigurationSheet>(section, bookController);
    if (dynamic_cast<BasePersonBasedChartBuilderConfiguration *>(configuration.get()))
        return std::make_shared<BookPersonBasedChartPageSectionConfigurationSheet>(section, bookController);
    return nullptr;
}

QString BookChartPageSectionConfigurationSheet::titleForHeader() const
{
    return booksText("_BookChartPageSectionConfigurationSheet_HeaderTitle");
}

bool BookChartPageSectionConfigurationSheet::loadNibNamed(const QString &)
{
    auto *content = new QWidget;
    // Each row adds 36 to a base of 40: one person gives a height of 76, two give 112.
    content->resize(460, 40 + 36 * m_personCount);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(20, 18, 20, 18);
    for (int i = 0; i < m_personCount; ++i) {
        auto *field = new QLineEdit(content);
        field->setObjectName(i == 0 ? QStringLiteral("personNameTextField") : QStringLiteral("secondPersonNameTextField"));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        auto *button = new QPushButton(booksText("_NewBookSheet_Choose"), content);
        grid->addWidget(field, i, 0);
        grid->addWidget(button, i, 1);
        m_nameFields << field;
        m_changeButtons << button;
        // The index is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        connect(button, &QPushButton::clicked, this, [this, i] { changePerson(i); });
    }
    setContentView(content);

    QPushButton *cancelButton = nullptr;
    QPushButton *doneButton = nullptr;
    setBottomBarContentView(bookSheetCancelDoneBottomBar(this, &cancelButton, &doneButton));
    m_cancelButton = cancelButton;
    m_doneButton = doneButton;
    connect(m_doneButton, &QPushButton::clicked, this, &BookChartPageSectionConfigurationSheet::done);
    return true;
}

QString BookChartPageSectionConfigurationSheet::personUniqueIDAt(int index) const
{
    // value returns an empty string for an index past the end, so a section with fewer stored IDs
    // than rows needs no special case.
    return m_chartPageSection ? m_chartPageSection->personUniqueIDs().value(index) : QString();
}

// Finds the stored person, not one picked in this sheet. The result is null for an empty ID, a
// missing context or an ID that leads to no person.
Person *BookChartPageSectionConfigurationSheet::chartPersonAt(int index) const
{
    const QString uniqueID = personUniqueIDAt(index);
    ManagedObjectContext *context = m_chartPageSection ? m_chartPageSection->managedObjectContext() : nullptr;
    if (uniqueID.isEmpty() || !context)
        return nullptr;
    return dynamic_cast<Person *>(context->objectForUniqueID(uniqueID, QStringLiteral("Person")));
}

void BookChartPageSectionConfigurationSheet::showPersonInField(Person *person, int index)
{
    QLineEdit *field = m_nameFields.value(index);
    // A null person leaves the field as it is, so a row without a stored person goes on showing
    // its placeholder.
    if (!field || !person)
        return;
    const QString name = person->fullNameWithBirthDateIfAvailable();
    field->setText(name.isEmpty() ? commonText("_Common_UnnamedPerson") : name);
}

void BookChartPageSectionConfigurationSheet::sheetWillAppear()
{
    for (int i = 0; i < m_personCount; ++i) {
        m_nameFields[i]->setPlaceholderText(booksText("_No_Person_Selected"));
        showPersonInField(chartPersonAt(i), i);
    }
    updateDoneButton();
}

void BookChartPageSectionConfigurationSheet::changePerson(int index)
{
    ManagedObjectContext *context = m_chartPageSection ? m_chartPageSection->managedObjectContext() : nullptr;
    if (!context || index < 0 || index >= m_personCount)
        return;
    // Only the newest picker may report back. A late commit from an earlier one could otherwise
    // still change its row.
    if (m_picker)
        m_picker->setCommitCallback(nullptr);
    m_picker = std::make_shared<PersonSelectionWidget>(context);
    m_picker->setPersonToSelectFirst(chartPersonAt(index));
    // A plain pointer is captured, because a picker owned by its own callback would never be
    // freed.
    PersonSelectionWidget *picker = m_picker.get();
    QPointer<BookChartPageSectionConfigurationSheet> self(this);
    picker->setCommitCallback([self, picker, index] {
        Person *person = picker->selectedPerson();
        // Covers both a sheet that is already gone and a commit without a choice, which keeps what
        // the row had.
        if (!self || !person)
            return;
        // The index is the one the picker was opened for, so the choice lands in that row.
        self->m_changedPersons[index] = person;
        self->showPersonInField(person, index);
        self->updateDoneButton();
    });
    picker->showAttachedToView(m_changeButtons.value(index), QSize(), BaseFloatingWidget::Edge(1));
}

void BookChartPageSectionConfigurationSheet::updateDoneButton()
{
    // Every row needs a picked person or a stored ID. With two rows and one stored ID, Done stays
    // disabled until the second person is picked. The stored ID is only tested for being empty,
    // not looked up.
    bool complete = true;
    for (int i = 0; i < m_personCount; ++i)
        complete = complete && (m_changedPersons.value(i) || !personUniqueIDAt(i).isEmpty());
    if (m_doneButton)
        m_doneButton->setEnabled(complete);
}

void BookChartPageSectionConfigurationSheet::done()
{
    // done can be reached without a click, so an incomplete choice is stopped here too.
    if (!m_doneButton || !m_doneButton->isEnabled())
        return;
    if (m_chartPageSection && m_bookController) {
        BookChartPageReportBuilderSection *section = m_chartPageSection;
        m_bookController->performTransaction(booksText("_BookEditor_Undo_ChangeItem"), [&] {
            // Works on a copy of the stored IDs, so rows without a pick keep theirs, as do any IDs
            // beyond the last row.
            QStringList uniqueIDs = section->personUniqueIDs();
            bool changed = false;
            for (int i = 0; i < m_personCount; ++i) {
                // Pads a short list so that index i exists. With no stored IDs and two rows, the
                // first pass adds one empty entry and the second pass another.
                while (uniqueIDs.size() <= i)
                    uniqueIDs << QString();
                if (Person *person = m_changedPersons.value(i)) {
                    uniqueIDs[i] = person->value(QStringLiteral("uniqueID")).toString();
                    changed = true;
                }
            }
            // Padding alone doesn't count as a change: pressing Done without a pick leaves the
            // section's list untouched.
            if (changed)
                section->setPersonUniqueIDs(uniqueIDs);
        });
    }
    setModalSessionResult(1);
    close(m_doneButton);
}
