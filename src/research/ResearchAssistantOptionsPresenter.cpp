/*
 * Shows the kinds of questions as a table of check boxes and keeps the unchecked ones as a list of
 * class names in the controller's values. The table holds no state of its own: each toggle reads
 * the stored list, changes it, writes it back and fills the table again. A flag tells changes made
 * by this filling from clicks of the user. The two reset buttons pass their work to the pane,
 * which is found through the controller's saving delegate.
 */
#include "research/ResearchAssistantOptionsPresenter.h"

#include "core/panes/BaseOptionsController.h"
#include "core/research/ResearchAssistant.h"
#include "platform/L10n.h"
#include "research/ResearchAssistantPane.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("ResearchAssistantPane"));
}
} // namespace

ResearchAssistantOptionsPresenter::ResearchAssistantOptionsPresenter(BaseOptionsController *optionsController,
                                                                     const QString &nibName)
    : OptionsPresenter(optionsController, nibName,
                       [](OptionsPresenter *presenter) -> QWidget * {
                           // The base class gets this function as its view builder. The cast
                           // requires that it is called with the presenter that handed it over.
                           return static_cast<ResearchAssistantOptionsPresenter *>(presenter)->buildView();
                       })
{
}

// Gives null when there is no controller or when its saving delegate is not a
// ResearchAssistantPane, so callers have to check the result.
ResearchAssistantPane *ResearchAssistantOptionsPresenter::pane() const
{
    BaseOptionsController *controller = optionsController();
    return controller ? dynamic_cast<ResearchAssistantPane *>(controller->optionsSavingDelegate()) : nullptr;
}

// An empty list, which is also the answer without a controller, means that no kind is disabled.
QStringList ResearchAssistantOptionsPresenter::disabledQuestionClassNames() const
{
    BaseOptionsController *controller = optionsController();
    return controller ? controller->valueForKey(ResearchAssistantPane::DisabledQuestionClassNamesKey).toStringList()
                      : QStringList();
}

QWidget *ResearchAssistantOptionsPresenter::buildView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("researchAssistantOptionsView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(14, 12, 14, 12);
    auto *title = new QLabel(text("_ResearchAssistantOptions_QuestionKindsLabel"), view);
    layout->addWidget(title);
    m_tableView = new QTableWidget(0, 3, view);
    m_tableView->setObjectName(QStringLiteral("questionKindsTable"));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    // Selection, editing and focus are switched off, so that the table acts as a plain list of
    // switches. The check boxes still work, since they depend on the item flags set in
    // reloadTable().
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->horizontalHeader()->setSectionResizeMode(EnabledColumn, QHeaderView::ResizeToContents);
    m_tableView->horizontalHeader()->setSectionResizeMode(IconColumn, QHeaderView::ResizeToContents);
    m_tableView->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    layout->addWidget(m_tableView);
    // The first filling comes before the signals are connected and before the row heights are
    // added up further down.
    reloadTable();
    connect(m_tableView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // Filling the table changes items too. Without the flag, each box set by reloadTable()
        // would come back here and flip the stored state.
        if (m_reloading || !item || item->column() != EnabledColumn)
            return;
        tableViewSetObjectValueForTableColumn(item->checkState() == Qt::Checked, EnabledColumn, item->row());
    });
    // A click anywhere on a row toggles its kind.
    connect(m_tableView, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Clicks in the check box column are left out, because the box already reports through
        // itemChanged. Handling both would toggle the kind twice and leave it unchanged.
        if (column != EnabledColumn)
            tableViewSetObjectValueForTableColumn(!tableViewObjectValueForTableColumn(EnabledColumn, row).toBool(),
                                                  column, row);
    });
    auto *buttons = new QHBoxLayout;
    m_resetAllQuestionsButton = new QPushButton(text("_ResearchAssistantOptions_ResetAllQuestionsButton"), view);
    m_resetAllQuestionsButton->setObjectName(QStringLiteral("resetAllQuestionsButton"));
    m_resetAllQuestionsButton->setToolTip(text("_ResearchAssistantOptions_ResetAllQuestionsTooltip"));
    m_resetAllLaterQuestionsButton = new QPushButton(text("_ResearchAssistantOptions_ResetAllLaterQuestionsButton"), view);
    m_resetAllLaterQuestionsButton->setObjectName(QStringLiteral("resetAllLaterQuestionsButton"));
    m_resetAllLaterQuestionsButton->setToolTip(text("_ResearchAssistantOptions_ResetAllLaterQuestionsTooltip"));
    connect(m_resetAllQuestionsButton, &QPushButton::clicked, this, &ResearchAssistantOptionsPresenter::resetAllQuestions);
    connect(m_resetAllLaterQuestionsButton, &QPushButton::clicked, this,
            &ResearchAssistantOptionsPresenter::resetAllLaterQuestions);
    // A read-only tree keeps its marks.
    const bool readOnly = pane() && pane()->isInReadOnlyMode();
    m_resetAllQuestionsButton->setEnabled(!readOnly);
    m_resetAllLaterQuestionsButton->setEnabled(!readOnly);
    buttons->addWidget(m_resetAllQuestionsButton);
    buttons->addWidget(m_resetAllLaterQuestionsButton);
    layout->addLayout(buttons);
    // The table is made as high as all its rows together plus 4, so that no row needs scrolling.
    // Ten rows of 30 give a height of 304.
    const int rows = numberOfRowsInTableView();
    int tableHeight = 4;
    for (int row = 0; row < rows; ++row)
        tableHeight += m_tableView->rowHeight(row);
    m_tableView->setFixedHeight(tableHeight);
    // The view is at least 420 wide, and wider if its contents ask for more.
    view->resize(qMax(420, view->sizeHint().width()), view->sizeHint().height());
    return view;
}

int ResearchAssistantOptionsPresenter::numberOfRowsInTableView() const
{
    return int(ResearchAssistant::allQuestionClasses().size());
}

// Works out each cell from the question classes and the stored list. A row or column out of range
// gives an empty value. The check box value is the reverse of the stored one, as the list names
// the disabled kinds.
QVariant ResearchAssistantOptionsPresenter::tableViewObjectValueForTableColumn(int column, int row) const
{
    const QList<const ResearchAssistantQuestionClass *> &classes = ResearchAssistant::allQuestionClasses();
    if (row < 0 || row >= classes.size())
        return {};
    const ResearchAssistantQuestionClass *kind = classes[row];
    switch (column) {
    case EnabledColumn:
        return !disabledQuestionClassNames().contains(kind->className());
    case IconColumn:
        return kind->iconAsTemplate();
    case NameColumn:
        return kind->questionName();
    default:
        return {};
    }
}

// Neither the value nor the column is looked at: the call flips the kind of the row, whatever the
// caller passes. It does nothing for a row out of range or without a controller.
void ResearchAssistantOptionsPresenter::tableViewSetObjectValueForTableColumn(const QVariant &, int, int row)
{
    const QList<const ResearchAssistantQuestionClass *> &classes = ResearchAssistant::allQuestionClasses();
    BaseOptionsController *controller = optionsController();
    if (row < 0 || row >= classes.size() || !controller)
        return;
    QStringList disabled = disabledQuestionClassNames();
    const QString name = classes[row]->className();
    // With "A" stored, toggling "B" stores "A" and "B", and toggling "B" again leaves "A".
    // Removing takes out all equal names, so a name stored twice is also gone after one toggle.
    if (disabled.contains(name))
        disabled.removeAll(name);
    else
        disabled << name;
    controller->setValueForKey(disabled, ResearchAssistantPane::DisabledQuestionClassNamesKey);
    // The table is filled again because a click beside the check box changes the stored list but
    // not the box itself.
    reloadTable();
}

void ResearchAssistantOptionsPresenter::reloadTable()
{
    // There is no table before the view is built, and the guarded pointer becomes null once the
    // table is destroyed.
    if (!m_tableView)
        return;
    m_reloading = true;
    const int rows = numberOfRowsInTableView();
    m_tableView->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        // The table takes ownership of each item and deletes the one it replaces, so items must
        // not be kept across a reload.
        auto *enabled = new QTableWidgetItem;
        enabled->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        enabled->setCheckState(tableViewObjectValueForTableColumn(EnabledColumn, row).toBool() ? Qt::Checked
                                                                                                : Qt::Unchecked);
        m_tableView->setItem(row, EnabledColumn, enabled);
        auto *icon = new QTableWidgetItem;
        icon->setFlags(Qt::ItemIsEnabled);
        icon->setData(Qt::DecorationRole, tableViewObjectValueForTableColumn(IconColumn, row));
        m_tableView->setItem(row, IconColumn, icon);
        auto *name = new QTableWidgetItem(tableViewObjectValueForTableColumn(NameColumn, row).toString());
        name->setFlags(Qt::ItemIsEnabled);
        m_tableView->setItem(row, NameColumn, name);
    }
    m_reloading = false;
}

void ResearchAssistantOptionsPresenter::resetAllQuestions()
{
    if (ResearchAssistantPane *owner = pane())
        owner->resetAllQuestions();
}

void ResearchAssistantOptionsPresenter::resetAllLaterQuestions()
{
    if (ResearchAssistantPane *owner = pane())
        owner->resetAllLaterQuestions();
}
