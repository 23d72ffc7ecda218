/*
 * Searches the tree for empty records when the sheet is about to appear, lists them, and removes
 * all of them or just the selected ones. The search result in m_unusedEntries is the shared state:
 * fillList() draws the rows, the message and the button states from it, and both ways of removing
 * take their records from it, directly or through the rows. Removing everything goes through a
 * confirmation and ends by closing the sheet, while removing a selection runs at once and leaves
 * the sheet open with a shorter list.
 */
#include "merge/DatabaseMaintenanceEmptyEntries.h"

#include "core/maintenance/MaintenanceOperations.h"
#include "core/model/ManagedObjectContext.h"
#include "core/query/SearchPaneController.h"
#include "platform/L10nCount.h"
#include "merge/BulkChangeGuard.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void DatabaseMaintenanceEmptyEntries::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    m_informativeText = new QLabel(content);
    m_informativeText->setObjectName(QStringLiteral("informativeText"));
    m_informativeText->setWordWrap(true);
    layout->addWidget(m_informativeText);
    m_progressIndicator = makeBusyIndicator(content);
    layout->addWidget(m_progressIndicator);
    m_list = makeObjectList(content, {text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_KindColumn")),
                                      text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_EntryColumn"))});
    m_list->setObjectName(QStringLiteral("unusedEntriesTableView"));
    // Stays hidden until fillList() has at least one row to show, so an empty table is not
    // displayed under the "nothing found" message.
    m_list->hide();
    layout->addWidget(m_list, 1);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { showObject(); });
}

QList<QPushButton *> DatabaseMaintenanceEmptyEntries::bottomButtons()
{
    m_showButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_ShowButton")),
                              &DatabaseMaintenanceEmptyEntries::showObject);
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_removeSelectedButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_RemoveSelectedButton")),
                                        &DatabaseMaintenanceEmptyEntries::removeSelectedEntry);
    m_removeSelectedButton->setObjectName(QStringLiteral("removeSelectedButton"));
    m_removeButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_RemoveAllButton")),
                                &DatabaseMaintenanceEmptyEntries::removeEmptyEntries);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setDefault(true);
    // All three buttons start disabled because no search has run yet; updateButtons() enables them
    // from the search result and the selection.
    m_removeButton->setEnabled(false);
    m_showButton->setEnabled(false);
    m_removeSelectedButton->setEnabled(false);
    return {m_showButton, m_removeSelectedButton, m_removeButton};
}

void DatabaseMaintenanceEmptyEntries::sheetWillAppear()
{
    showAndDraw(m_progressIndicator, true);
    m_unusedEntries = MaintenanceEmptyEntries::findEmptyEntries(context());
    fillList();
    showAndDraw(m_progressIndicator, false);
}

void DatabaseMaintenanceEmptyEntries::fillList()
{
    // Clearing drops the selection along with the rows, which is why updateButtons() has to run
    // again at the end: Show and Remove Selected must not stay enabled for rows that are gone.
    m_list->clear();
    for (BaseObject *object : m_unusedEntries) {
        const QString description = object->objectDescription();
        // A record whose description is merely its entity name has nothing more to tell, so the
        // second column stays blank instead of repeating the kind from the first.
        addObjectRow(m_list, object,
                     {SearchPaneController::localizedEntityName(object->entityName()),
                      description == object->entityName() ? QString() : description});
    }
    const bool any = !m_unusedEntries.empty();
    m_list->setVisible(any);
    m_informativeText->setText(
        any ? L10n::appCount(QStringLiteral("_DatabaseMaintenanceEmptyEntries_EmptyEntriesFoundInformative"), m_unusedEntries.size(), QStringLiteral("DatabaseMaintenance")).arg(m_unusedEntries.size())
            : text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_NoEmptyEntriesFoundInformative")));
    updateButtons();
}

void DatabaseMaintenanceEmptyEntries::updateButtons()
{
    // "Remove all" depends on the search result, the other two on the selection. The null checks
    // let this run while the list or the buttons have not been created yet.
    const bool selected = m_list && !m_list->selectedItems().isEmpty();
    if (m_removeButton)
        m_removeButton->setEnabled(!m_unusedEntries.empty());
    if (m_removeSelectedButton)
        m_removeSelectedButton->setEnabled(selected);
    if (m_showButton)
        m_showButton->setEnabled(selected);
}

void DatabaseMaintenanceEmptyEntries::removeEmptyEntries()
{
    ManagedObjectContext *context = this->context();
    if (!context)
        return;
    // The work gets its own copy of the list, so the records removed are the ones counted in the
    // question, even if m_unusedEntries is refilled in between.
    const ObjectList entries = m_unusedEntries;
    QPointer<DatabaseMaintenanceEmptyEntries> self(this);
    // The work writes this number and the report reads it afterwards. Both lambdas are copied into
    // the request, so they share it through a pointer; a plain int captured by value would still
    // read 0 in the report.
    auto removed = std::make_shared<int>(0);
    auto report = [self, removed](bool changed) {
        if (self && changed)
            self->closeAndShowAlert(text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_RemovedAllMessage")),
                                    L10n::appCount(QStringLiteral("_DatabaseMaintenanceEmptyEntries_RemovedAllInformative"), *removed, QStringLiteral("DatabaseMaintenance")).arg(*removed));
    };
    // With nothing to remove there is no question: the sheet closes at once and the alert reports
    // 0.
    if (entries.empty()) {
        report(true);
        return;
    }
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = context;
    request.message = text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_ConfirmHeadline"));
    request.informative = L10n::appCount(QStringLiteral("_DatabaseMaintenanceEmptyEntries_ConfirmInformative"), entries.size(), QStringLiteral("DatabaseMaintenance")).arg(entries.size());
    request.undoActionName = text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_UndoActionName"));
    request.work = [context, entries, removed] { *removed = MaintenanceEmptyEntries::removeEntries(context, entries); };
    request.finished = report;
    BulkChangeGuard::run(request);
}

void DatabaseMaintenanceEmptyEntries::removeSelectedEntry()
{
    ManagedObjectContext *context = this->context();
    if (!context || !m_list)
        return;
    ObjectList selected;
    // A row that yields no record is skipped, so the removal gets no null entries.
    for (QTreeWidgetItem *item : m_list->selectedItems())
        if (BaseObject *object = objectOfRow(item))
            selected.push_back(object);
    if (selected.empty())
        return;
    // No confirmation here, unlike removing everything; the whole selection becomes a single undo
    // step instead.
    BulkChangeGuard::performAsOneUndoStep(context, text(QStringLiteral("_DatabaseMaintenanceEmptyEntries_UndoActionName")),
                                          [&] { MaintenanceEmptyEntries::removeEntries(context, selected); });
    // Each record is asked whether it is deleted, rather than the selection being subtracted. With
    // 5 records listed and 2 of them deleted, 3 are kept and the list is redrawn without a new
    // search.
    ObjectList kept;
    for (BaseObject *object : m_unusedEntries)
        if (!object->isDeleted())
            kept.push_back(object);
    m_unusedEntries = kept;
    fillList();
}

void DatabaseMaintenanceEmptyEntries::showObject()
{
    if (!m_list)
        return;
    // Several rows can be selected but one record is opened: the last in the list that
    // selectedItems() returns.
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (!selected.isEmpty())
        showObjectAndClose(objectOfRow(selected.last()));
}
