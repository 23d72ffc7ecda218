#pragma once

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <QPointer>
#include <QWidget>

class ImportFromContactsSheet;
class QComboBox;
class QLabel;
class QToolButton;
struct ImportFromContactsRow;

// One row of the contacts import: a section title, a person with its gender and a remove
// button, or a row to choose a contact for; other kinds show their title only.
class ImportFromContactsSheetCellView : public QWidget
{
    Q_OBJECT
public:
    ImportFromContactsSheetCellView(ImportFromContactsSheet *sheet, const ImportFromContactsRow &row,
                                    int gender, QWidget *parent = nullptr);

    ImportFromContactsSheet *importFromContactsSheet() const { return m_sheet; }
    int rowIndex() const { return m_rowIndex; }
    void setRowIndex(int index) { m_rowIndex = index; }
    QLabel *textField() const { return m_textField; }
    QComboBox *genderPopupButton() const { return m_genderPopup; }
    QToolButton *removeButton() const { return m_removeButton; }
    void prepareForReuse();

private:
    QPointer<ImportFromContactsSheet> m_sheet;
    int m_rowIndex = -1;
    QPointer<QLabel> m_textField;
    QPointer<QComboBox> m_genderPopup;
    QPointer<QToolButton> m_removeButton;
};
