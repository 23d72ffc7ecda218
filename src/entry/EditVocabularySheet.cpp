/*
 * Provides the common body of a sheet that lists the objects of one entity in an editable table,
 * with add, remove and OK buttons. The constructor only stores its arguments; buildContent()
 * creates the widgets and the model, and methods that may run without them test for null. A model
 * reset passes through two handlers that save the selected objects and select the first again.
 * Closing commits the open editor, posts the notification and then hands over to BaseSheet.
 * teardown() cuts the signal connections before it empties the model.
 */
#include "EditVocabularySheet.h"

#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>

#include <utility>

EditVocabularySheet::EditVocabularySheet(ManagedObjectContext *context, QString notificationName,
                                         QObject *parent)
    : BaseSheet(parent)
    , m_context(context)
    , m_notificationName(std::move(notificationName))
{
}

// A virtual call from a destructor stays in this class, so a subclass's own teardown does not run
// from here. The flag makes this a no-op after an earlier teardown().
EditVocabularySheet::~EditVocabularySheet()
{
    teardown();
}

void EditVocabularySheet::buildContent(const QString &entityName, const QStringList &keys,
                                       const QStringList &titles, const QString &undoActionName,
                                       QWidget *belowTable)
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    m_tableView = new AquaSelectionInfoTableView(content);
    m_model = makeTableModel(entityName, keys, titles, undoActionName, m_tableView);
    m_tableView->setModel(m_model);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::SelectedClicked);
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setShowGrid(false);
    layout->addWidget(m_tableView, 1);
    if (belowTable) {
        // The content widget becomes the parent and with it the owner, so the caller must not
        // delete belowTable.
        belowTable->setParent(content);
        layout->addWidget(belowTable);
    }
    auto *buttons = new QHBoxLayout;
    m_addButton = new QPushButton(QStringLiteral("+"), content);
    m_removeButton = new QPushButton(QStringLiteral("−"), content);
    for (QPushButton *button : {m_addButton.data(), m_removeButton.data()}) {
        button->setFixedWidth(32);
        // In a dialog an auto-default button can be pressed by Return, which would add or remove a
        // row.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setContentView(content);

    auto *bar = new QWidget;
    bar->resize(500, 48);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(16, 8, 16, 8);
    barLayout->addStretch(1);
    m_closeButton = new QPushButton(L10n::core("_Common_OKButton", "CoreCommon"), bar);
    // Return in the table ends the typing of a name; it does not close the sheet.
    m_closeButton->setAutoDefault(false);
    barLayout->addWidget(m_closeButton);
    setBottomBarContentView(bar);

    connect(m_addButton, &QPushButton::clicked, this, [this] { add(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        // Set before close(), so that the result is in place when the session ends.
        setModalSessionResult(1);
        close(m_closeButton);
    });
    // Has to follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateButtons(); });
    // The rows are rebuilt after every change of the database; the selection stays on its object.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_selectionBeforeReset = selectedObjects(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The exchange empties the member at once, so no object pointers linger after the reset.
        // Only the first object is selected again: with three rows selected before, one is
        // selected after.
        const ObjectList previous = std::exchange(m_selectionBeforeReset, {});
        if (!previous.empty())
            selectObject(previous.front());
        // A reset clears the selection without emitting selectionChanged, so the buttons have to
        // be updated here as well.
        updateButtons();
    });
    // Sets the first state of the buttons, before any selection signal has come.
    updateButtons();
}

EntityObjectsTableModel *EditVocabularySheet::makeTableModel(const QString &entityName,
                                                             const QStringList &keys,
                                                             const QStringList &titles,
                                                             const QString &undoActionName,
                                                             QObject *parent)
{
    return new EntityObjectsTableModel(m_context, entityName, keys, titles, undoActionName, parent);
}

void EditVocabularySheet::sheetWillAppear()
{
    // Undo and Redo in the sheet act on the database.
    if (!sheet() || !m_context)
        return;
    // The shortcuts are children of sheet() and are destroyed with it.
    auto *undo = new QShortcut(QKeySequence::Undo, sheet());
    connect(undo, &QShortcut::activated, this, [this] {
        // The context is tested again on each key press because teardown() sets it to null.
        if (m_context && m_context->canUndo())
            m_context->undo();
    });
    auto *redo = new QShortcut(QKeySequence::Redo, sheet());
    connect(redo, &QShortcut::activated, this, [this] {
        if (m_context && m_context->canRedo())
            m_context->redo();
    });
}

// Gives an empty list before buildContent() and skips rows for which the model has no object.
ObjectList EditVocabularySheet::selectedObjects() const
{
    ObjectList objects;
    if (!m_tableView || !m_model || !m_tableView->selectionModel())
        return objects;
    for (const QModelIndex &index : m_tableView->selectionModel()->selectedRows())
        if (BaseObject *object = m_model->objectAtRow(index.row()))
            objects.push_back(object);
    return objects;
}

// An object without a row leaves the selection as it is.
void EditVocabularySheet::selectObject(BaseObject *object)
{
    const int row = m_model ? m_model->rowOfObject(object) : -1;
    if (row < 0 || !m_tableView)
        return;
    m_tableView->selectRow(row);
    m_tableView->scrollTo(m_model->index(row, 0));
}

void EditVocabularySheet::selectObjectAndEditName(BaseObject *object)
{
    selectObject(object);
    // Looked up again because selectObject() does not report whether it found a row. The editor
    // opens in column 0, so an object in row 4 is edited at (4, 0).
    const int row = m_model ? m_model->rowOfObject(object) : -1;
    if (row < 0 || !m_tableView)
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_tableView->setFocus(Qt::OtherFocusReason);
    m_tableView->setCurrentIndex(index);
    m_tableView->edit(index);
}

void EditVocabularySheet::updateButtons()
{
    // A missing context counts as read-only. Both buttons are then disabled, and
    // canRemoveSelectedObjects() is not called.
    const bool writable = m_context && !m_context->isReadOnly();
    if (m_addButton)
        m_addButton->setEnabled(writable);
    if (m_removeButton)
        m_removeButton->setEnabled(writable && canRemoveSelectedObjects());
}

void EditVocabularySheet::postChangeNotification()
{
    // An empty name means that this sheet posts nothing.
    if (m_notificationName.isEmpty())
        return;
    NotificationCenter::defaultCenter().postNotification(m_notificationName);
}

void EditVocabularySheet::close(QObject *sender)
{
    // A name being typed is kept: taking the focus away commits the open editor.
    if (sheet() && sheet()->focusWidget())
        sheet()->focusWidget()->clearFocus();
    // Comes after the focus is cleared, so observers are told once the typed name has been
    // committed.
    postChangeNotification();
    BaseSheet::close(sender);
}

void EditVocabularySheet::teardown()
{
    if (m_tornDown)
        return;
    // Set first, so that a nested call during the steps below returns at once.
    m_tornDown = true;
    // Emptying the model resets it: this sheet (and a subclass being destroyed) no longer listens.
    if (m_tableView && m_tableView->selectionModel())
        m_tableView->selectionModel()->disconnect(this);
    if (m_model) {
        // Without this the reset from emptying the model would run the handlers of buildContent(),
        // which call selectedObjects() and updateButtons() on a sheet being taken apart.
        m_model->disconnect(this);
        m_model->teardown();
    }
    if (m_tableView)
        m_tableView->teardown();
    // From here on updateButtons() treats the sheet as read-only and the undo and redo shortcuts
    // do nothing.
    m_context = nullptr;
    BaseSheet::teardown();
}
