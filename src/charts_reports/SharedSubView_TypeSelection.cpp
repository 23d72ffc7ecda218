/*
 * Shows a column of kinds and keeps its selected row in step with one property of a configuration.
 * The hosting pane is asked through a protocol for the configuration, the key, the kinds and their
 * texts; reloadData fetches them, rebuilds the rows and then selects the stored kind. A user's
 * choice travels from the table to the configuration, and a change reported by the configuration
 * travels back to the table, with a flag stopping the second path from triggering the first. The
 * column listens to the configuration and holds a use of it until teardown or until another one
 * replaces it.
 */
#include "charts_reports/SharedSubView_TypeSelection.h"

#include "controls/AquaSelectionTableView.h"
#include "controls/ButtonBarButton.h"
#include "core/configuration/BaseConfiguration.h"
#include "panes/BaseFunctionPaneController.h"
#include "panes/FunctionPaneContainerView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr int RowHeight = 44;
}

SharedSubView_TypeSelectionTableCellView::SharedSubView_TypeSelectionTableCellView(QWidget *parent)
    : QWidget(parent)
    , m_textField(new QLabel(this))
    , m_subTitleLabel(new QLabel(this))
{
    setObjectName(SharedSubView_TypeSelection::CellIdentifier);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(1);
    QFont title = m_textField->font();
    title.setBold(true);
    m_textField->setFont(title);
    QFont subtitle = m_subTitleLabel->font();
    subtitle.setPointSizeF(subtitle.pointSizeF() * 0.85);
    m_subTitleLabel->setFont(subtitle);
    updateSubTitleColor();
    for (QLabel *label : {m_textField, m_subTitleLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(label);
    }
    // The cell lies on top of its table row, so mouse events have to pass through it for a click
    // to select the row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SharedSubView_TypeSelectionTableCellView::updateSubTitleColor()
{
    // The secondary label colour of the appearance: readable on light and dark lists alike.
    QPalette palette = m_subTitleLabel->palette();
    palette.setColor(QPalette::WindowText, CommonColorsHelper::secondaryLabelColor());
    m_subTitleLabel->setPalette(palette);
}

void SharedSubView_TypeSelectionTableCellView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colour was copied into the label's own palette, so it doesn't follow a new appearance by
    // itself and has to be set again.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange)
        updateSubTitleColor();
}

SharedSubView_TypeSelection::~SharedSubView_TypeSelection()
{
    // Inside a destructor this call runs this class's own version. It does nothing if teardown
    // already ran.
    teardown();
}

SharedSubView_TypeSelectionProtocol *SharedSubView_TypeSelection::host() const
{
    // The protocol is unrelated to the pane's base class, hence the dynamic cast; the result is
    // null when the pane doesn't implement it, and callers check for that.
    return dynamic_cast<SharedSubView_TypeSelectionProtocol *>(functionPane());
}

bool SharedSubView_TypeSelection::manuallyCreateContentView()
{
    m_tableView = new AquaSelectionTableView;
    // The table owns the model, and m_model isn't reset when the table dies. Test m_tableView,
    // which does become null, before using m_model.
    m_model = new QStandardItemModel(m_tableView);
    m_tableView->setModel(m_model);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_tableView->setShowGrid(false);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Connect after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    setContentView(m_tableView);
    return true;
}

void SharedSubView_TypeSelection::setConfigurationToAssignType(BaseConfiguration *configuration)
{
    if (configuration == m_configurationToAssignType)
        return;
    // The column holds a use of the configuration it listens to, so that the pane's creator
    // may give its own use back first when the pane is torn down.
    BaseConfiguration *previous = m_configurationToAssignType;
    // The new configuration is stored, retained and listened to before the old one is let go.
    // Passing null just releases the current one.
    m_configurationToAssignType = configuration;
    if (configuration) {
        configuration->increaseUsageCountOfConfiguration();
        configuration->addDelegate(this);
    }
    if (previous) {
        previous->removeDelegate(this);
        previous->returnConfiguration();
    }
}

void SharedSubView_TypeSelection::setKeyInConfigurationToAssignType(const QString &key)
{
    if (key != m_keyInConfigurationToAssignType)
        m_keyInConfigurationToAssignType = key;
}

void SharedSubView_TypeSelection::reloadData()
{
    SharedSubView_TypeSelectionProtocol *pane = host();
    if (!pane)
        return;
    // Configuration, key and kinds must all be in place before the last call, which looks up the
    // stored value among the kinds to find its row.
    setConfigurationToAssignType(pane->sharedSubViewTypeSelectionRequestsConfigurationToAssignType(this));
    setKeyInConfigurationToAssignType(pane->sharedSubViewTypeSelectionRequestsKeyInConfigurationToAssignType(this));
    m_typeRepresentedObjects = pane->sharedSubViewTypeSelectionRequestsAllRepresentedObjectsForTypes(this);
    reloadTableView();
    updateSelectionInTableView();
}

void SharedSubView_TypeSelection::reloadTableView()
{
    if (!m_tableView || !m_model)
        return;
    // Silences the selection model until the function ends, so that losing the old selection
    // during the rebuild isn't taken for a user's choice and written to the configuration.
    const QSignalBlocker blocker(m_tableView->selectionModel());
    m_model->clear();
    m_model->setColumnCount(1);
    SharedSubView_TypeSelectionProtocol *pane = host();
    for (int row = 0; row < m_typeRepresentedObjects.size(); ++row) {
        // The item is empty and merely provides the row; the visible text sits in the cell widget,
        // which the table takes over in setIndexWidget.
        m_model->appendRow(new QStandardItem);
        auto *cell = new SharedSubView_TypeSelectionTableCellView;
        const QVariant &kind = m_typeRepresentedObjects.at(row);
        cell->textField()->setText(
            pane ? pane->sharedSubViewTypeSelectionRequestsTitleOfRepresentedObject(this, kind) : QString());
        cell->subTitleLabel()->setText(
            pane ? pane->sharedSubViewTypeSelectionRequestsSubTitleOfRepresentedObject(this, kind) : QString());
        m_tableView->setIndexWidget(m_model->index(row, 0), cell);
    }
}

SharedSubView_TypeSelectionTableCellView *SharedSubView_TypeSelection::viewForRow(int row) const
{
    if (!m_tableView || !m_model || row < 0 || row >= m_model->rowCount())
        return nullptr;
    return qobject_cast<SharedSubView_TypeSelectionTableCellView *>(
        m_tableView->indexWidget(m_model->index(row, 0)));
}

int SharedSubView_TypeSelection::selectedRow() const
{
    if (!m_tableView || !m_tableView->selectionModel())
        return -1;
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SharedSubView_TypeSelection::updateSelectionInTableView()
{
    if (!m_tableView || !m_configurationToAssignType || m_keyInConfigurationToAssignType.isEmpty())
        return;
    const QVariant value = m_configurationToAssignType->value(m_keyInConfigurationToAssignType);
    if (!value.isValid())
        return;
    // Row numbers equal positions in the list of kinds: with kinds A, B, C and a stored B, indexOf
    // gives 1 and the second row is selected. A value that isn't listed leaves the selection as it
    // is.
    const int row = int(m_typeRepresentedObjects.indexOf(value));
    if (row < 0)
        return;
    // select() emits selectionChanged before it returns, so the flag must be up around it;
    // otherwise the value just read would be written back.
    m_updatingSelection = true;
    const QModelIndex index = m_model->index(row, 0);
    m_tableView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect
                                                     | QItemSelectionModel::Rows);
    m_tableView->scrollTo(index);
    m_updatingSelection = false;
}

void SharedSubView_TypeSelection::tableViewSelectionDidChange()
{
    if (m_updatingSelection || !m_configurationToAssignType)
        return;
    const int row = selectedRow();
    // A cleared selection gives -1 and leaves the stored kind untouched.
    if (row < 0 || row >= m_typeRepresentedObjects.size())
        return;
    m_configurationToAssignType->setValue(m_keyInConfigurationToAssignType,
                                          m_typeRepresentedObjects.at(row));
}

void SharedSubView_TypeSelection::didChangeValueForPropertyName(const QString &propertyName,
                                                                const QVariant &, const QVariant &,
                                                                BaseConfiguration *)
{
    // Other properties of the same configuration are ignored. When the change began with a click
    // in this table, the row is already selected and nothing moves.
    if (propertyName == m_keyInConfigurationToAssignType)
        updateSelectionInTableView();
}

QList<QWidget *> SharedSubView_TypeSelection::additionalViewsForNavigationButtonBar()
{
    // The button is created on the first request and handed out again later; the QPointer turns
    // null if its owner deletes it, and the next request then makes a new one.
    if (!m_listToggleButton) {
        m_listToggleButton = new ButtonBarButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("HideListViewButton")), QString(),
            QString(), [this](QWidget *) { toggleListVisibility(); });
        m_listToggleButton->setImageInset(0);
        m_listToggleButton->setButtonFrameInsets({0, 8, 0, 8});
        m_listToggleButton->setHighlightsOnHover(true);
        updateToggleButton();
    }
    return {m_listToggleButton};
}

void SharedSubView_TypeSelection::toggleListVisibility()
{
    if (FunctionPaneContainerView *container = functionPaneContainerView())
        container->toggleSubViewControllerHiddenWithName(className());
    // The state is read back from the container instead of being kept here, so the button can't
    // drift from what is shown.
    updateToggleButton();
}

void SharedSubView_TypeSelection::updateToggleButton()
{
    if (!m_listToggleButton)
        return;
    FunctionPaneContainerView *container = functionPaneContainerView();
    // Without a container the column counts as shown, and the button offers to hide it.
    const bool hidden = container && container->isSubViewControllerHidden(className());
    m_listToggleButton->setToolTip(L10n::app(hidden ? QStringLiteral("_SectionedListSubViewController_ShowListView")
                                                    : QStringLiteral("_SectionedListSubViewController_HideListView")));
    m_listToggleButton->setMaskImage(TQDrawing_ImagesHelper::imageNamed(
        hidden ? QStringLiteral("ShowListViewButton") : QStringLiteral("HideListViewButton")));
}

void SharedSubView_TypeSelection::didBeginOrderInPaneAnimation(int transition)
{
    BaseFunctionPaneContainerSubViewController::didBeginOrderInPaneAnimation(transition);
    // Selects and scrolls to the stored kind again whenever the pane starts to appear, whatever
    // the transition.
    updateSelectionInTableView();
}

void SharedSubView_TypeSelection::teardown()
{
    if (m_typeColumnTornDown)
        return;
    // Set first, so that a repeated call, such as the one from the destructor, returns at once and
    // the base teardown isn't run twice from here.
    m_typeColumnTornDown = true;
    // Stops listening and gives back the held use while the rest of the column is still intact.
    setConfigurationToAssignType(nullptr);
    m_keyInConfigurationToAssignType.clear();
    m_typeRepresentedObjects.clear();
    if (m_listToggleButton)
        m_listToggleButton->teardown();
    BaseFunctionPaneContainerSubViewController::teardown();
}

ALR_REGISTER_SUBVIEW_CONTROLLER(SharedSubView_TypeSelection)
