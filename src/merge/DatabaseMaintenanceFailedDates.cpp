/*
 * Collects the dates that cannot be interpreted when the sheet is about to appear and shows one
 * row per date with its text, the kind of record and a description of that record. The items found
 * stay in m_items, and each row is tied to its record, which showObject() reads back from the
 * selection to open it. If nothing is found, a centred label takes the place of the table.
 */
#include "merge/DatabaseMaintenanceFailedDates.h"

#include "core/model/ManagedObjectContext.h"
#include "core/query/SearchPaneController.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The record a user recognises: an event or fact is shown with its person or family.
QString holderDescription(const BaseObject *object)
{
    QString description = object->objectDescription();
    // The person is tried before the family and the first one set wins. A fact "Baker" whose
    // person is "Anna" becomes "Baker – Anna"; a record with neither keeps its plain description.
    for (const char *key : {"person", "family"})
        if (const BaseObject *owner = object->toOne(QString::fromLatin1(key)))
            return description + QStringLiteral(" \u2013 ") + owner->objectDescription();
    return description;
}

} // namespace

void DatabaseMaintenanceFailedDates::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    auto *explanation = new QLabel(text(QStringLiteral("_DatabaseMaintenanceFailedDates_Explanation")), content);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    m_progressIndicator = makeBusyIndicator(content);
    layout->addWidget(m_progressIndicator);
    m_list = makeObjectList(content, {text(QStringLiteral("_DatabaseMaintenanceFailedDates_DateColumn")),
                                      text(QStringLiteral("_DatabaseMaintenanceFailedDates_KindColumn")),
                                      text(QStringLiteral("_DatabaseMaintenanceFailedDates_ObjectColumn"))});
    m_list->setObjectName(QStringLiteral("failedDatesTableView"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list, 1);
    m_emptyLabel = new QLabel(text(QStringLiteral("_DatabaseMaintenanceFailedDates_AllDatesInterpretable")), content);
    m_emptyLabel->setObjectName(QStringLiteral("emptyListLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->hide();
    layout->addWidget(m_emptyLabel, 1);
    // The button is looked up when the selection changes, not when the connection is made, so it
    // may be created after this list. It must exist before the first selection change, because
    // there is no null check here.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_showButton->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { showObject(); });
}

QList<QPushButton *> DatabaseMaintenanceFailedDates::bottomButtons()
{
    m_showButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceFailedDates_ShowButton")),
                              &DatabaseMaintenanceFailedDates::showObject);
    m_showButton->setObjectName(QStringLiteral("showButton"));
    m_showButton->setEnabled(false);
    return {m_showButton};
}

void DatabaseMaintenanceFailedDates::sheetWillAppear()
{
    showAndDraw(m_progressIndicator, true);
    m_items = MaintenanceFailedDates(context()).findFailedDates();
    // The rows are rebuilt from scratch, so showing the sheet again does not add the same dates
    // twice.
    m_list->clear();
    for (const MaintenanceFailedDatesItem &item : m_items)
        addObjectRow(m_list, item.object,
                     {item.dateString, SearchPaneController::localizedEntityName(item.object->entityName()),
                      holderDescription(item.object)});
    // Exactly one of the two is made visible, and both share the same stretch in the layout.
    m_list->setVisible(!m_items.isEmpty());
    m_emptyLabel->setVisible(m_items.isEmpty());
    showAndDraw(m_progressIndicator, false);
}

void DatabaseMaintenanceFailedDates::showObject()
{
    // Also reached by double click. Without a list or a selection nothing happens and the sheet
    // stays open.
    const QList<QTreeWidgetItem *> selected = m_list ? m_list->selectedItems() : QList<QTreeWidgetItem *>();
    if (!selected.isEmpty())
        showObjectAndClose(objectOfRow(selected.last()));
}
