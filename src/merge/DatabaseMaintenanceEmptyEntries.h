#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

// Lists the records of the tree that hold nothing (a person without name, event, fact,
// relation, media or note, a family without partner, child or event, ...) and removes all of
// them, the selected ones, or shows one in its edit pane.
class DatabaseMaintenanceEmptyEntries : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    using DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog;
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceEmptyEntries"); }

    QLabel *informativeText() const { return m_informativeText; }
    QTreeWidget *unusedEntriesTableView() const { return m_list; }
    QPushButton *removeButton() const { return m_removeButton; }
    QPushButton *removeSelectedButton() const { return m_removeSelectedButton; }
    QPushButton *showButton() const { return m_showButton; }
    const ObjectList &unusedEntries() const { return m_unusedEntries; }

    void removeEmptyEntries();
    void removeSelectedEntry();
    void showObject();

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;
    void sheetWillAppear() override;

private:
    void fillList();
    void updateButtons();

    QLabel *m_informativeText = nullptr;
    QTreeWidget *m_list = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_removeSelectedButton = nullptr;
    QPushButton *m_showButton = nullptr;
    ObjectList m_unusedEntries;
};
