/*
 * Shows candidate places in a two-column table, full name and type, and keeps the place of the
 * selected row as the sheet's answer. Each selection change copies that place out of the list
 * given to the constructor; the model holds only texts. Select, Cancel and a double click then
 * store a result code and close the sheet, so the caller reads the code and the place separately.
 */
#include "familysearch/FamilySearchSelectPlaceSheet.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "familysearch/FamilySearchSheetBottomBar.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

} // namespace

FamilySearchSelectPlaceSheet::FamilySearchSelectPlaceSheet(const QList<FamilySearchPlace> &placesToSelect,
                                                           const QString &explanation, FamilySearchDocumentManager *manager,
                                                           QObject *parent)
    : FamilySearchBaseSheet(manager, parent), m_placesToSelect(placesToSelect), m_explanation(explanation)
{
}

QString FamilySearchSelectPlaceSheet::titleForHeader() const
{
    return text("_FamilySearchSelectPlaceSheet_Title");
}

void FamilySearchSelectPlaceSheet::manuallyCreateAndAssignContentViewAndBottomBarContentView()
{
    auto *content = new QWidget;
    content->resize(480, 320);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 14, 20, 14);
    m_explanationLabel = new QLabel(content);
    m_explanationLabel->setObjectName(QStringLiteral("explanationLabel"));
    m_explanationLabel->setWordWrap(true);
    if (!m_explanation.isEmpty())
        m_explanationLabel->setText(m_explanation);
    layout->addWidget(m_explanationLabel);
    m_tableView = new AquaSelectionInfoTableView(content);
    m_tableView->setObjectName(QStringLiteral("placesTableView"));
    m_model = new QStandardItemModel(m_tableView);
    // Set before the rows so that sections 0 and 1 exist for the resize modes below even when the
    // list of places is empty.
    m_model->setColumnCount(2);
    // Rows are appended in list order and nothing here sorts them, so model row n stands for
    // m_placesToSelect[n]. selectionChanged() relies on this; sorting the table would make it pick
    // the wrong place.
    for (const FamilySearchPlace &place : std::as_const(m_placesToSelect)) {
        auto *name = new QStandardItem(place.fullName());
        name->setEditable(false);
        auto *type = new QStandardItem(place.type());
        type->setEditable(false);
        m_model->appendRow({name, type});
    }
    m_tableView->setModel(m_model);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tableView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Connected after setModel(), because a view gets a new selection model with each model it is
    // given, and a connection to the earlier one would no longer report anything.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSelectPlaceSheet::selectionChanged);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this] { selectPlace(); });
    layout->addWidget(m_tableView, 1);
    setContentView(content);

    m_cancelButton = new QPushButton(L10n::core(QStringLiteral("_Common_CancelButton"), QStringLiteral("CoreCommon")));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_selectButton = new QPushButton(text("_FamilySearchSelectPlaceSheet_Select"));
    m_selectButton->setObjectName(QStringLiteral("selectButton"));
    setBottomBarContentView(familySearchSheetBottomBar({m_cancelButton}, {m_selectButton}));
    connect(m_cancelButton, &QPushButton::clicked, this, &FamilySearchSelectPlaceSheet::cancel);
    connect(m_selectButton, &QPushButton::clicked, this, &FamilySearchSelectPlaceSheet::selectPlace);
}

void FamilySearchSelectPlaceSheet::selectionChanged()
{
    const QModelIndexList rows = m_tableView ? m_tableView->selectionModel()->selectedRows() : QModelIndexList();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // With no selected row, row is -1 and the answer becomes a default-constructed place. With
    // three candidates, rows 0 to 2 are accepted. An earlier choice is therefore not kept once the
    // selection is emptied.
    m_selectedFamilySearchPlace = row >= 0 && row < m_placesToSelect.size() ? m_placesToSelect.at(row) : FamilySearchPlace();
}

void FamilySearchSelectPlaceSheet::selectPlace()
{
    // The result is stored before close(), so it is already in place when the sheet ends. The
    // chosen place needs no step here, as selectionChanged() has kept it current.
    setModalSessionResult(Selected);
    close();
}

void FamilySearchSelectPlaceSheet::cancel()
{
    // Only the result code tells a cancel apart: m_selectedFamilySearchPlace keeps whatever row
    // was last selected.
    setModalSessionResult(Cancelled);
    close();
}
