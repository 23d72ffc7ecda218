/*
 * Lets the user pick one stored object for a book section and writes its unique ID into that
 * section. The base sheet builds the pop-up and the buttons, refills the list whenever the sheet
 * is about to appear, and follows the choice in one pointer that also decides whether Done is
 * enabled. Done then runs the subclass's write inside a transaction of the book controller. The
 * two subclasses supply only the texts, the current ID and the write for their own kind of
 * section.
 */
#include "books/BookSavedObjectSectionSheets.h"
#include "books/BookSheetBottomBar.h"

#include "core/model/BaseObject.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

} // namespace

BookSavedObjectSectionSheet::BookSavedObjectSectionSheet(BookBaseItem *section, BookController *bookController,
                                                         const QString &entityName, QObject *parent)
    : BaseSheet(parent)
    , m_section(section)
    , m_bookController(bookController)
    , m_entityName(entityName)
{
}

// The name is ignored, since the content is built in code. The widgets exist only after this has
// run, and filling the list relies on the pop-up being there.
bool BookSavedObjectSectionSheet::loadNibNamed(const QString &)
{
    auto *content = new QWidget;
    content->resize(420, 64);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 18, 20, 18);
    m_popUpButton = new QComboBox(content);
    m_popUpButton->setObjectName(QStringLiteral("savedObjectPopUpButton"));
    column->addWidget(m_popUpButton);
    setContentView(content);

    // The helper fills plain pointers; the guarded members cannot be passed in their place, so
    // locals carry the buttons over.
    QPushButton *cancelButton = nullptr;
    QPushButton *doneButton = nullptr;
    setBottomBarContentView(bookSheetCancelDoneBottomBar(this, &cancelButton, &doneButton));
    m_cancelButton = cancelButton;
    m_doneButton = doneButton;
    connect(m_doneButton, &QPushButton::clicked, this, &BookSavedObjectSectionSheet::done);
    return true;
}

void BookSavedObjectSectionSheet::sheetWillAppear()
{
    // Starts from nothing each time, so objects stored or deleted since the last showing are taken
    // into account and no earlier choice survives.
    m_popUpButton->clear();
    m_objects.clear();
    m_chosenObject = nullptr;
    ManagedObjectContext *context = m_bookController ? m_bookController->managedObjectContext() : nullptr;
    if (context)
        for (BaseObject *object : context->allObjectsOfEntity(m_entityName))
            m_objects << object;
    // Plain string order by character code: "Zoe" comes before "adam". Objects with equal titles
    // keep the order in which they were fetched.
    std::stable_sort(m_objects.begin(), m_objects.end(), [](const BaseObject *a, const BaseObject *b) {
        return a->value(QStringLiteral("title")).toString() < b->value(QStringLiteral("title")).toString();
    });
    // With nothing stored, the pop-up holds one disabled line of explanation. The chosen object
    // stays null, so Done is disabled.
    if (m_objects.isEmpty()) {
        m_popUpButton->addItem(booksText(emptyListKey()));
        if (auto *model = qobject_cast<QStandardItemModel *>(m_popUpButton->model()))
            model->item(0)->setEnabled(false);
        m_popUpButton->setCurrentIndex(0);
        updateDoneButton();
        return;
    }
    // Index 0 stands when nothing matches. With three objects whose second has the current ID, the
    // loop leaves 1; if that object was deleted, it leaves 0 and the first title is shown.
    int chosen = 0;
    const QString current = currentUniqueID();
    for (int i = 0; i < m_objects.size(); ++i) {
        m_popUpButton->addItem(m_objects[i]->value(QStringLiteral("title")).toString());
        // Should several match, the last one wins.
        if (!current.isEmpty() && m_objects[i]->value(QStringLiteral("uniqueID")).toString() == current)
            chosen = i;
    }
    m_popUpButton->setCurrentIndex(chosen);
    // Setting the index from code does not emit activated, so the chosen object has to be set here
    // as well.
    m_chosenObject = m_objects.value(chosen);
    connect(m_popUpButton, &QComboBox::activated, this, &BookSavedObjectSectionSheet::changedSelection);
    updateDoneButton();
}

void BookSavedObjectSectionSheet::changedSelection(int index)
{
    // Pop-up lines and the list share their indexes because both were filled in the same order. An
    // index outside the list keeps the earlier choice.
    if (index >= 0 && index < m_objects.size())
        m_chosenObject = m_objects[index];
    updateDoneButton();
}

void BookSavedObjectSectionSheet::updateDoneButton()
{
    if (m_doneButton)
        m_doneButton->setEnabled(m_chosenObject != nullptr);
}

void BookSavedObjectSectionSheet::done()
{
    // The slot can also be called directly, so the button's state is checked here and not left to
    // the click.
    if (!m_doneButton || !m_doneButton->isEnabled())
        return;
    // Section and controller are guarded pointers and may have become null while the sheet was
    // open; the sheet then closes without a write.
    if (m_bookController && m_section && m_chosenObject)
        m_bookController->performTransaction(booksText(QStringLiteral("_BookEditor_Undo_ChangeItem")),
                                             [&] { writeChosenObject(m_chosenObject); });
    // Set before closing, so the result already stands when the sheet goes. Cancel closes without
    // setting it.
    setModalSessionResult(1);
    close(m_doneButton);
}

QString BookSavedChartPageReportBuilderSectionSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookSavedChartPageReportBuilderSectionSheet_HeaderTitle"));
}

QString BookSavedChartPageReportBuilderSectionSheet::currentUniqueID() const
{
    // Null when the section is gone or of another kind; the empty ID then makes the list start at
    // its first title.
    auto *section = qobject_cast<BookSavedChartPageReportBuilderSection *>(m_section.data());
    return section ? section->savedChartUniqueID() : QString();
}

void BookSavedChartPageReportBuilderSectionSheet::writeChosenObject(BaseObject *object)
{
    if (auto *section = qobject_cast<BookSavedChartPageReportBuilderSection *>(m_section.data()))
        section->setSavedChartUniqueID(object->value(QStringLiteral("uniqueID")).toString());
}

QString BookSavedReportSectionConfigurationSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookSavedReportSectionConfigurationSheet_HeaderTitle"));
}

QString BookSavedReportSectionConfigurationSheet::currentUniqueID() const
{
    auto *section = qobject_cast<BookSavedReportSection *>(m_section.data());
    return section ? section->savedReportUniqueID() : QString();
}

void BookSavedReportSectionConfigurationSheet::writeChosenObject(BaseObject *object)
{
    // Only the unique ID is handed to the section, not the object, so the section can name a
    // report that is deleted later.
    if (auto *section = qobject_cast<BookSavedReportSection *>(m_section.data()))
        section->setSavedReportUniqueID(object->value(QStringLiteral("uniqueID")).toString());
}
