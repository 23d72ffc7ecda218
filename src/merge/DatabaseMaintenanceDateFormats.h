#pragma once

#include "merge/DatabaseMaintenanceBaseDialog.h"

class QComboBox;
class QLineEdit;

// Rewrites every stored date of the tree in one format and language: the format field with a
// live example of today's date, the language pop-up and the adjust button. A format without a
// day, a month and a year is refused. After the rewrite it offers to add the format to the
// formats typed dates are read with, when they do not hold it yet.
class DatabaseMaintenanceDateFormats : public DatabaseMaintenanceBaseDialog
{
    Q_OBJECT
public:
    static inline const QString LastUsedFormatKey = QStringLiteral("DatabaseMaintenanceDateFormatsLastUsedFormat");
    static inline const QString LastUsedLocalizationIdentifierKey =
        QStringLiteral("DatabaseMaintenanceDateFormatsLastUsedLocalizationIdentifier");

    using DatabaseMaintenanceBaseDialog::DatabaseMaintenanceBaseDialog;
    QString dialogClassName() const override { return QStringLiteral("DatabaseMaintenanceDateFormats"); }

    QLineEdit *newDateFormatTextField() const { return m_formatField; }
    QLabel *newDateFormatExampleLabel() const { return m_exampleLabel; }
    QComboBox *newDateFormatLocalizationIdentifierPopup() const { return m_languagePopup; }
    QPushButton *adjustButton() const { return m_adjustButton; }

    void updateExampleText();
    void adjustDateFormat();
    void checkIfDateFormatIsInParseDateFormats(const QString &format);

protected:
    void buildContent(QVBoxLayout *layout) override;
    QList<QPushButton *> bottomButtons() override;

private:
    QString selectedLocalizationIdentifier() const;
    void controlTextDidChange();
    void newDateFormatLocalizationIdentifierPopupChanged();

    QLineEdit *m_formatField = nullptr;
    QLabel *m_exampleLabel = nullptr;
    QComboBox *m_languagePopup = nullptr;
    QProgressBar *m_adjustDateFormatIndicator = nullptr;
    QPushButton *m_adjustButton = nullptr;
};
