#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

// Finds the families whose partners were entered the wrong way round (a woman as "man", a man
// as "woman") and swaps them.
class DatabaseMaintenanceFamilyGenderSwitch : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    using DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog;
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceFamilyGenderSwitch"); }

    QLabel *explanationText() const { return m_explanationText; }
    QTreeWidget *familiesList() const { return m_list; }
    QPushButton *switchButton() const { return m_switchButton; }
    const ObjectList &genderSwitchedFamilies() const { return m_families; }

    void switchFamilies();

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;
    void sheetWillAppear() override;

private:
    QLabel *m_explanationText = nullptr;
    QTreeWidget *m_list = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
    QPushButton *m_switchButton = nullptr;
    ObjectList m_families;
};
