/*
 * Shows two tables, one of objects without a bookmark and one of those with, and moves objects
 * between them by changing their bookmark flag. loadNibNamed creates the widgets and nibDidLoad
 * connects them, so the second needs the first to have run. Typing in the search field, moving
 * objects and changes reported by the context all lead to refetch, which runs both queries again
 * and passes the results to the list models. The models keep only IDs and look the objects up on
 * demand. A static initialiser also makes the sheet available to the editors.
 */
#include "QuickAccessControllerEditBookmarksDialog.h"

#include "app/ObjectDisplayTexts.h"
#include "app/QuickAccessController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Predicate.h"
#include "editor/renderer/EditControllerView.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace {

QIcon templateIcon(const QString &name, int size)
{
    const QImage image = TQDrawing_ImagesHelper::imageNamed(name, true, QSize(size, size));
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

QuickAccessControllerEditBookmarksDialog_ListModel::
    QuickAccessControllerEditBookmarksDialog_ListModel(ManagedObjectContext *context,
                                                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_context(context)
    , m_contextGuard(context)
{
}

void QuickAccessControllerEditBookmarksDialog_ListModel::setObjects(const ObjectList &objects)
{
    QStringList ids;
    ids.reserve(int(objects.size()));
    for (BaseObject *object : objects)
        if (m_contextGuard)
            ids << m_context->idForObject(object);
    // A reset makes the table lose its selection. Since refetch runs on each change the context
    // reports, a list with the same IDs in the same order is left alone so that the user's
    // selection survives.
    if (ids == m_ids)
        return;
    beginResetModel();
    m_ids = ids;
    endResetModel();
}

// Gives null for a row out of range or once the context is gone, and an ID may also fail to
// resolve, so callers must check the result.
BaseObject *QuickAccessControllerEditBookmarksDialog_ListModel::objectAtRow(int row) const
{
    if (!m_contextGuard || row < 0 || row >= m_ids.size())
        return nullptr;
    return m_context->objectForID(m_ids.at(row));
}

// Can hold fewer objects than the model has rows, since rows whose object is not found are left
// out.
ObjectList QuickAccessControllerEditBookmarksDialog_ListModel::objects() const
{
    ObjectList result;
    for (int row = 0; row < m_ids.size(); ++row)
        if (BaseObject *object = objectAtRow(row))
            result.push_back(object);
    return result;
}

int QuickAccessControllerEditBookmarksDialog_ListModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a valid parent is a cell, and cells of a table have no
    // children.
    return parent.isValid() ? 0 : int(m_ids.size());
}

int QuickAccessControllerEditBookmarksDialog_ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant QuickAccessControllerEditBookmarksDialog_ListModel::data(const QModelIndex &index,
                                                                  int role) const
{
    // An invalid index has row -1, which objectAtRow answers with null, so it needs no check of
    // its own.
    const BaseObject *object = objectAtRow(index.row());
    if (!object)
        return {};
    if (index.column() == IconColumn && role == Qt::DecorationRole) {
        // The icon is made on each request from the current text colour and pixel ratio, so no
        // stored image has to be renewed when either changes.
        const QImage image = TQDrawing_ImagesHelper::imageForDisplayNamed(
            object->objectIcon(), QSize(16, 16), QApplication::palette().color(QPalette::Text),
            qApp->devicePixelRatio());
        return image.isNull() ? QVariant() : QVariant(QIcon(QPixmap::fromImage(image)));
    }
    if (index.column() == LabelColumn && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return ObjectDisplayTexts::objectTitle(object);
    return {};
}

QVariant QuickAccessControllerEditBookmarksDialog_ListModel::headerData(int section,
                                                                        Qt::Orientation orientation,
                                                                        int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DecorationRole)
        return {};
    return section == IconColumn ? templateIcon(QStringLiteral("PersonEventTableHeader"), 14)
                                 : templateIcon(QStringLiteral("LabelTableHeader"), 14);
}

namespace {
// The editors' "manage bookmarks" opens this sheet.
const bool alrEditBookmarksSheetPresenterSet = [] {
    // The constant exists for the sake of its initialiser, which runs once when the program starts
    // and hands the editors a function that opens the sheet.
    EditControllerView::setBookmarksSheetPresenter(
        [](ManagedObjectContext *context, const QString &entityName, QWidget *window) {
            auto dialog =
                std::make_shared<QuickAccessControllerEditBookmarksDialog>(context, entityName);
            // The sheet keeps itself alive while it is open.
            dialog->openAsSheetModalForWindow(window);
        });
    return true;
}();
} // namespace

QuickAccessControllerEditBookmarksDialog::QuickAccessControllerEditBookmarksDialog(
    ManagedObjectContext *context, const QString &entityName, QObject *parent)
    : BaseSheet(parent)
    , m_context(context)
    , m_contextGuard(context)
    , m_entityName(entityName)
    , m_filter(std::make_unique<Predicate>())
{
}

QuickAccessControllerEditBookmarksDialog::~QuickAccessControllerEditBookmarksDialog()
{
    teardown();
}

// The destructor calls this as well, so the flag lets only the first call through. The context is
// disconnected before the base class cleans up, so that a late change cannot start a refetch on a
// sheet being taken down.
void QuickAccessControllerEditBookmarksDialog::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    disconnect(m_contextConnection);
    BaseSheet::teardown();
}

// Gives the context only while the guard still holds; callers must be ready for null.
ManagedObjectContext *QuickAccessControllerEditBookmarksDialog::context() const
{
    return m_contextGuard ? m_context : nullptr;
}

QString QuickAccessControllerEditBookmarksDialog::titleForHeader() const
{
    return L10n::app("_QuickAccessControllerEditBookmarksDialog_HeaderTitle");
}

// Builds the contents in code for the one name this sheet knows and refuses any other. The models
// are children of the content widget and are destroyed with it.
bool QuickAccessControllerEditBookmarksDialog::loadNibNamed(const QString &name)
{
    if (name != nibName())
        return false;
    auto *content = new QWidget;
    content->resize(560, 420);
    m_availableController =
        new QuickAccessControllerEditBookmarksDialog_ListModel(m_context, content);
    m_bookmarkedController =
        new QuickAccessControllerEditBookmarksDialog_ListModel(m_context, content);

    m_searchField = new QLineEdit(content);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(
        L10n::app("_QuickAccessControllerEditBookmarksDialog_Search"));

    const auto makeTable = [content](QAbstractItemModel *model, const QString &name) {
        auto *table = new QTableView(content);
        table->setObjectName(name);
        // The model has to be set before the header is configured: until it supplies the two
        // columns, the header has no section 0 to give a resize mode to.
        table->setModel(model);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->setShowGrid(false);
        table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        return table;
    };
    m_availableTableView = makeTable(m_availableController, QStringLiteral("availableTableView"));
    m_bookmarkedTableView =
        makeTable(m_bookmarkedController, QStringLiteral("bookmarkedTableView"));

    m_addButton = new QPushButton(content);
    m_addButton->setIcon(templateIcon(QStringLiteral("SmallForwardButton"), 16));
    m_addButton->setToolTip(L10n::app("_QuickAccessControllerEditBookmarksDialog_Add"));
    m_removeButton = new QPushButton(content);
    m_removeButton->setIcon(templateIcon(QStringLiteral("SmallBackButton"), 16));
    m_removeButton->setToolTip(L10n::app("_QuickAccessControllerEditBookmarksDialog_Remove"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_searchField);
    left->addWidget(m_availableTableView);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_removeButton);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(content);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_bookmarkedTableView, 1);
    setContentView(content);

    auto *bottomBar = new QWidget;
    auto *bottomLayout = new QHBoxLayout(bottomBar);
    bottomLayout->setContentsMargins(12, 6, 12, 6);
    bottomLayout->addStretch();
    m_doneButton = new QPushButton(L10n::core("_Common_OKButton", "CoreCommon"), bottomBar);
    m_doneButton->setDefault(true);
    bottomLayout->addWidget(m_doneButton);
    setBottomBarContentView(bottomBar);
    return true;
}

void QuickAccessControllerEditBookmarksDialog::nibDidLoad()
{
    connect(m_searchField, &QLineEdit::textChanged, this,
            &QuickAccessControllerEditBookmarksDialog::searchStringChanged);
    connect(m_addButton, &QPushButton::clicked, this,
            &QuickAccessControllerEditBookmarksDialog::add);
    connect(m_doneButton, &QPushButton::clicked, this, [this] {
        // The result is set before closing, so that it is already in place when the sheet ends.
        setModalSessionResult(1);
        close(m_doneButton);
    });
    connect(m_removeButton, &QPushButton::clicked, this,
            &QuickAccessControllerEditBookmarksDialog::remove);
    connect(m_availableTableView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // add() works on the table's selection, not on the clicked index, so the row is selected
        // first.
        m_availableTableView->selectRow(i.row());
        add();
    });
    connect(m_bookmarkedTableView, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        m_bookmarkedTableView->selectRow(i.row());
        remove();
    });
    if (context())
        m_contextConnection = connect(context(), &ManagedObjectContext::objectsDidChange, this,
                                      [this] { refetch(); });
    // Fills both tables for the first time, using whatever the search field holds.
    searchStringChanged();
    // A table's selection model comes with the model set in loadNibNamed. Setting another model on
    // the table would create a new selection model, and the buttons would no longer follow it.
    connect(m_availableTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QuickAccessControllerEditBookmarksDialog::updateButtons);
    connect(m_bookmarkedTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QuickAccessControllerEditBookmarksDialog::updateButtons);
    updateButtons();
}

// Each word must occur somewhere in the description, in any order and regardless of case and
// accents: "anna mull" finds "Müller, Anna". Skipping empty parts keeps double or trailing spaces
// from adding empty words. Blank input gives the same default predicate that the constructor
// starts with.
Predicate
QuickAccessControllerEditBookmarksDialog::filterPredicateForSearchString(const QString &text)
{
    std::vector<Predicate> words;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.push_back(
            Predicate::contains(QStringLiteral("objectDescription"), word,
                                Predicate::CaseInsensitive | Predicate::DiacriticInsensitive));
    if (words.empty())
        return Predicate();
    if (words.size() == 1)
        return words.front();
    return Predicate::andOf(words);
}

void QuickAccessControllerEditBookmarksDialog::searchStringChanged()
{
    *m_filter = filterPredicateForSearchString(m_searchField ? m_searchField->text() : QString());
    refetch();
}

// Brings both tables up to date with the context. It does nothing before the models exist or after
// the context is gone, so any of the triggers may call it at any time.
void QuickAccessControllerEditBookmarksDialog::refetch()
{
    ManagedObjectContext *objects = context();
    if (!objects || !m_availableController || !m_bookmarkedController)
        return;
    FetchRequest available;
    available.entityName = m_entityName;
    // The search text narrows only the available objects; the bookmarked ones are listed in full
    // whatever is typed.
    available.predicate = Predicate::andOf(
        {Predicate::compare(QStringLiteral("isBookmarked"), Predicate::Operator::NotEqual, true),
         *m_filter});
    FetchRequest bookmarked;
    bookmarked.entityName = m_entityName;
    bookmarked.predicate = Predicate::equal(QStringLiteral("isBookmarked"), true);
    const QString key = QStringLiteral("objectDescription");
    // Both tables sort by the description, persons included, although the bookmarks menu sorts
    // persons by their name key.
    m_availableController->setObjects(
        QuickAccessController::sortedObjects(objects->fetch(available), key));
    m_bookmarkedController->setObjects(
        QuickAccessController::sortedObjects(objects->fetch(bookmarked), key));
    // Resetting a model clears the selection without a selectionChanged signal, so the buttons
    // would stay enabled if they were not updated here.
    updateButtons();
}

ObjectList QuickAccessControllerEditBookmarksDialog::availableObjects() const
{
    return m_availableController ? m_availableController->objects() : ObjectList();
}

ObjectList QuickAccessControllerEditBookmarksDialog::bookmarkedObjects() const
{
    return m_bookmarkedController ? m_bookmarkedController->objects() : ObjectList();
}

// Resolves the selected rows to objects straight away. The result no longer depends on row
// numbers, so it stays usable when the models are refilled while the flags are being changed.
ObjectList QuickAccessControllerEditBookmarksDialog::selectedObjects(
    QTableView *view, QuickAccessControllerEditBookmarksDialog_ListModel *model) const
{
    ObjectList result;
    if (!view || !model || !view->selectionModel())
        return result;
    for (const QModelIndex &index : view->selectionModel()->selectedRows())
        if (BaseObject *object = model->objectAtRow(index.row()))
            result.push_back(object);
    return result;
}

// Does nothing for an empty selection, a missing context or a read-only one. The refetch at the
// end moves the rows at once; if a change signal has already refilled the tables, the second pass
// finds the same IDs and leaves the models alone.
void QuickAccessControllerEditBookmarksDialog::setBookmarked(const ObjectList &objects,
                                                             bool bookmarked)
{
    if (objects.empty() || !context() || context()->isReadOnly())
        return;
    for (BaseObject *object : objects)
        object->setIsBookmarked(bookmarked);
    refetch();
}

void QuickAccessControllerEditBookmarksDialog::add()
{
    setBookmarked(selectedObjects(m_availableTableView, m_availableController), true);
}

void QuickAccessControllerEditBookmarksDialog::remove()
{
    setBookmarked(selectedObjects(m_bookmarkedTableView, m_bookmarkedController), false);
}

// Each button follows the selection of its own table. The checks allow a call before the widgets
// exist.
void QuickAccessControllerEditBookmarksDialog::updateButtons()
{
    if (m_addButton && m_availableTableView && m_availableTableView->selectionModel())
        m_addButton->setEnabled(m_availableTableView->selectionModel()->hasSelection());
    if (m_removeButton && m_bookmarkedTableView && m_bookmarkedTableView->selectionModel())
        m_removeButton->setEnabled(m_bookmarkedTableView->selectionModel()->hasSelection());
}
