/*
 * Fills the shared vocabulary sheet with source repositories and adds a name field below the
 * table. The field and the table's name column show the same value: selecting a row fills the
 * field, and finishing an edit in the field writes through the table model. Adding and removing go
 * straight to the context, each as one undo step, followed by a change notification.
 */
#include "EditSourceRepositoriesSheet.h"

#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

#include <QFormLayout>

EditSourceRepositoriesSheet::EditSourceRepositoriesSheet(ManagedObjectContext *context,
                                                         QObject *parent)
    : EditVocabularySheet(context, SourceRepositoriesChangedNotificationName, parent)
{
}

QString EditSourceRepositoriesSheet::titleForHeader() const
{
    return L10n::app("_EditSourceRepositoriesSheet_HeaderTitle");
}

bool EditSourceRepositoriesSheet::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *below = new QWidget;
    auto *form = new QFormLayout(below);
    form->setContentsMargins(0, 4, 0, 0);
    m_nameTextField = new QLineEdit(below);
    form->addRow(L10n::app("_EditSourceRepositoriesSheet_NameLabel"), m_nameTextField);
    // The name must stay the first column, because the name field writes to column 0.
    buildContent(QStringLiteral("SourceRepository"),
                 {QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("email"),
                  QStringLiteral("phone"), QStringLiteral("url")},
                 {L10n::app("_EditSourceRepositoriesSheet_NameColumn"),
                  L10n::app("_EditSourceRepositoriesSheet_AddressColumn"),
                  L10n::app("_EditSourceRepositoriesSheet_EmailColumn"),
                  L10n::app("_EditSourceRepositoriesSheet_PhoneColumn"),
                  L10n::app("_EditSourceRepositoriesSheet_WebsiteColumn")},
                 L10n::app("_EditSourceRepositoriesSheet_EditUndoName"), below);
    contentView()->resize(766, 560);
    // One repository at a time: Remove removes the row the user sees selected.
    tableView()->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView()->setShouldDelayShowingEmptyListPlaceholder(false);
    tableView()->setEmptyListInformativeString(
        L10n::app("_EditSourceRepositoriesSheet_EmptyListPlaceholder"));
    tableView()->setColumnWidth(0, 200);
    tableView()->setColumnWidth(1, 200);
    connect(tableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectedName(); });
    // A model reset clears the selection without a selectionChanged signal, so the field needs
    // this second trigger.
    connect(tableModel(), &QAbstractItemModel::modelReset, this, [this] { showSelectedName(); });
    // Runs on Return and when the field loses the focus. Writing through the model takes the same
    // path as an edit in the table cell.
    connect(m_nameTextField, &QLineEdit::editingFinished, this, [this] {
        const ObjectList selected = selectedObjects();
        if (selected.empty() || !tableModel())
            return;
        const int row = tableModel()->rowOfObject(selected.front());
        tableModel()->setData(tableModel()->index(row, 0), m_nameTextField->text(), Qt::EditRole);
        // The repository is selected again by object and not by row, since the write may move or
        // reload the rows.
        selectObject(selected.front());
    });
    // Puts the field into its starting state, which is empty and disabled while no row is
    // selected.
    showSelectedName();
    return true;
}

void EditSourceRepositoriesSheet::showSelectedName()
{
    // The table's signals can outlive the field while the sheet is being destroyed.
    if (!m_nameTextField)
        return;
    const ObjectList selected = selectedObjects();
    m_nameTextField->setEnabled(!selected.empty());
    m_nameTextField->setText(selected.empty() ? QString()
                                              : selected.front()->value(QStringLiteral("name")).toString());
}

void EditSourceRepositoriesSheet::add()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    context->beginUndoGrouping(L10n::app("_EditSourceRepositoriesSheet_AddUndoName"));
    BaseObject *repository = context->createNewSourceRepository();
    context->endUndoGrouping();
    postChangeNotification();
    context->processPendingChanges();
    // Selecting comes before the field is touched: the selection signal puts the new repository's
    // name into it, and selectAll then marks that text, so that typing replaces it.
    selectObject(repository);
    if (m_nameTextField) {
        m_nameTextField->setFocus();
        m_nameTextField->selectAll();
    }
}

void EditSourceRepositoriesSheet::remove()
{
    ManagedObjectContext *context = managedObjectContext();
    const ObjectList selected = selectedObjects();
    // No question is asked here, so these tests are all that stands before the removal.
    if (!context || selected.empty() || context->isReadOnly())
        return;
    // The sources lose their link in the same undo step.
    context->beginUndoGrouping(L10n::app("_EditSourceRepositoriesSheet_RemoveUndoName"));
    // The table allows a single selected row, so the last object is also the only one.
    context->removeSourceRepository(selected.back());
    context->endUndoGrouping();
    context->processPendingChanges();
    postChangeNotification();
}
