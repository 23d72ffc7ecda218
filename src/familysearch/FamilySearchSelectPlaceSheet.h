#pragma once

#include "core/familysearch/FamilySearchPlace.h"
#include "familysearch/FamilySearchBaseSheet.h"

#include <QList>
#include <QPointer>

#include "controls/AquaSelectionInfoTableView.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

// Chooses one of the service's standard places for a place name: the explanation above a list
// of the candidates. Select ends with 1 and the selected place (none when no row is selected);
// Cancel ends with 2.
class FamilySearchSelectPlaceSheet : public FamilySearchBaseSheet
{
    Q_OBJECT
public:
    enum Result { Selected = 1, Cancelled = 2 };

    FamilySearchSelectPlaceSheet(const QList<FamilySearchPlace> &placesToSelect, const QString &explanation,
                                 FamilySearchDocumentManager *manager, QObject *parent = nullptr);

    QString titleForHeader() const override;
    bool isResizable() const override { return true; }
    QSize minSheetSize() const override { return QSize(420, 300); }
    FamilySearchPlace selectedFamilySearchPlace() const { return m_selectedFamilySearchPlace; }
    QList<FamilySearchPlace> placesToSelect() const { return m_placesToSelect; }

    AquaSelectionInfoTableView *tableView() const { return m_tableView; }
    QLabel *explanationLabel() const { return m_explanationLabel; }
    QPushButton *selectButton() const { return m_selectButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void selectPlace();
    void cancel();

protected:
    void manuallyCreateAndAssignContentViewAndBottomBarContentView() override;

private:
    void selectionChanged();

    QList<FamilySearchPlace> m_placesToSelect;
    QString m_explanation;
    FamilySearchPlace m_selectedFamilySearchPlace;
    QPointer<AquaSelectionInfoTableView> m_tableView;
    QPointer<QStandardItemModel> m_model;
    QPointer<QLabel> m_explanationLabel;
    QPointer<QPushButton> m_selectButton;
    QPointer<QPushButton> m_cancelButton;
};
