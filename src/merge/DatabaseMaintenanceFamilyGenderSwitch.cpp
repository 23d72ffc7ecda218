/*
 * Looks for families with swapped partners when the sheet is about to appear, lists each pair as
 * currently stored, and swaps all of them after a confirmation. The families found are kept in
 * m_families, which feeds the rows, the explanation and the later change, so sheetWillAppear() has
 * to run before switchFamilies() has anything to do. The sheet closes itself once the change has
 * gone through.
 */
#include "merge/DatabaseMaintenanceFamilyGenderSwitch.h"

#include "core/maintenance/MaintenanceOperations.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "platform/L10nCount.h"
#include "merge/BulkChangeGuard.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

void DatabaseMaintenanceFamilyGenderSwitch::buildContent(QVBoxLayout *layout)
{
    QWidget *content = layout->parentWidget();
    m_explanationText = new QLabel(content);
    m_explanationText->setObjectName(QStringLiteral("explanationText"));
    m_explanationText->setWordWrap(true);
    layout->addWidget(m_explanationText);
    m_progressIndicator = makeBusyIndicator(content);
    layout->addWidget(m_progressIndicator);
    m_list = makeObjectList(content, {text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_ManColumn")),
                                      text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_WomanColumn"))});
    m_list->setObjectName(QStringLiteral("familiesList"));
    // The rows are for reading only: the swap applies to all the families listed, so a selection
    // would have no effect.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->hide();
    layout->addWidget(m_list, 1);
}

QList<QPushButton *> DatabaseMaintenanceFamilyGenderSwitch::bottomButtons()
{
    m_switchButton = makeButton(text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_SwitchButton")),
                                &DatabaseMaintenanceFamilyGenderSwitch::switchFamilies);
    m_switchButton->setObjectName(QStringLiteral("switchButton"));
    m_switchButton->setDefault(true);
    // Disabled until sheetWillAppear() has found at least one family.
    m_switchButton->setEnabled(false);
    return {m_switchButton};
}

void DatabaseMaintenanceFamilyGenderSwitch::sheetWillAppear()
{
    showAndDraw(m_progressIndicator, true);
    m_families = MaintenanceFamilyGenderSwitch::findGenderSwitchedFamilies(context());
    m_list->clear();
    const QString nobody = text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_NoPartner"));
    for (BaseObject *object : m_families) {
        // The cast is unchecked and relies on the search returning nothing but Family records.
        auto *family = static_cast<Family *>(object);
        // Either partner may be missing, in which case the placeholder text fills that column. A
        // family with only a woman stored as "man" shows her in the first column and the
        // placeholder in the second.
        addObjectRow(m_list, family,
                     {family->man() ? family->man()->objectDescription() : nobody,
                      family->woman() ? family->woman()->objectDescription() : nobody});
    }
    const bool any = !m_families.empty();
    m_list->setVisible(any);
    m_switchButton->setEnabled(any);
    // The label was created without text; it gets either the number of families found or the
    // message that there are none.
    m_explanationText->setText(
        any ? L10n::appCount(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_FamiliesFound"), m_families.size(), QStringLiteral("DatabaseMaintenance")).arg(m_families.size())
            : text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_NoFamiliesFound")));
    showAndDraw(m_progressIndicator, false);
}

void DatabaseMaintenanceFamilyGenderSwitch::switchFamilies()
{
    ManagedObjectContext *context = this->context();
    if (!context || m_families.empty())
        return;
    // Captured by value in the work below, so the swap handles the same families that the question
    // counts.
    const ObjectList families = m_families;
    // The callback may run after the dialog is gone. The QPointer then reads as null and close()
    // is not called on a destroyed object.
    QPointer<DatabaseMaintenanceFamilyGenderSwitch> self(this);
    BulkChangeGuard::Request request;
    request.window = sheet();
    request.context = context;
    request.message = text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_ConfirmHeadline"));
    request.informative =
        L10n::appCount(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_ConfirmInformative"), families.size(), QStringLiteral("DatabaseMaintenance")).arg(families.size());
    request.undoActionName = text(QStringLiteral("_DatabaseMaintenanceFamilyGenderSwitch_UndoActionName"));
    request.work = [families] { MaintenanceFamilyGenderSwitch::switchFamilies(families); };
    // If nothing was changed the sheet stays open with its list and button as they were, and the
    // user can start again.
    request.finished = [self](bool changed) {
        if (self && changed)
            self->close();
    };
    BulkChangeGuard::run(request);
}
