#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

class QComboBox;

// Changes the letter case of the name fields of every person and additional name: one pop-up
// per field (unchanged, Capitalised, UPPER, lower) and the adjust button.
class DatabaseMaintenanceNameFormats : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    using DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog;
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceNameFormats"); }

    QComboBox *firstNamePopup() const { return m_popups[0]; }
    QComboBox *lastNamePopup() const { return m_popups[1]; }
    QComboBox *nameMiddlePopup() const { return m_popups[2]; }
    QComboBox *namePrefixPopup() const { return m_popups[3]; }
    QComboBox *nameSuffixPopup() const { return m_popups[4]; }
    QPushButton *adjustButton() const { return m_adjustButton; }

    void adjustNameFormat();

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;

private:
    std::array<QComboBox *, 5> m_popups{};
    QProgressBar *m_progressIndicator = nullptr;
    QPushButton *m_adjustButton = nullptr;
};
