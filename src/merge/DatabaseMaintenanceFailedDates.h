#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

#include "core/maintenance/MaintenanceFailedDates.h"

// Lists the dates of the tree that cannot be interpreted, with the record that holds each;
// a double click (or Show) opens that record's edit pane.
class DatabaseMaintenanceFailedDates : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    using DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog;
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceFailedDates"); }

    QTreeWidget *failedDatesTableView() const { return m_list; }
    QLabel *emptyListLabel() const { return m_emptyLabel; }
    QPushButton *showButton() const { return m_showButton; }
    const QList<MaintenanceFailedDatesItem> &failedDates() const { return m_items; }

    void showObject();

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;
    void sheetWillAppear() override;

private:
    QTreeWidget *m_list = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
    QPushButton *m_showButton = nullptr;
    QList<MaintenanceFailedDatesItem> m_items;
};
