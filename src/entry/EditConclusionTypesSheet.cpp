/*
 * Runs the sheet that edits one family of conclusion types, chosen by entity name, and the table
 * model behind its list. The entity name decides the columns, the sort order and whether rows can
 * be dragged. Selecting a row borrows that type's form description, shows it in a form below the
 * table, and gives it back when the selection moves on, the type is removed or the sheet is torn
 * down. Changes go to the managed object context, mostly inside a named undo group, followed by
 * processPendingChanges(); the rows then follow the context instead of being moved here.
 */
#include "EditConclusionTypesSheet.h"

#include "core/database/Question.h"
#include "core/model/ConclusionType.h"
#include "core/model/ManagedObjectContext.h"
#include "panes/QuestionPresentationHelper.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString NameKey = QStringLiteral("name");
const QString IsDefaultKey = QStringLiteral("isDefault");
const QString ShowPlaceholderKey = QStringLiteral("showPlaceholder");

// The entities whose types carry an "order" value. This one test decides the sorting, the drag and
// drop set-up and the reordering flag given to the table model, so these cannot drift apart.
bool isOrderedEntity(const QString &entity)
{
    return entity == QLatin1String("ConclusionToDoPriorityType")
           || entity == QLatin1String("ConclusionToDoStatusType");
}

// A wider set than the ordered entities: ConclusionToDoTypeType counts as a to-do entity but has
// no manual order, so it gets the default column without dragging.
bool isToDoEntity(const QString &entity)
{
    return isOrderedEntity(entity) || entity == QLatin1String("ConclusionToDoTypeType");
}

// The static_cast relies on the entity check before it. Null or an object of another kind gives
// null, so callers need a single test.
ConclusionType *asConclusionType(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("ConclusionType"))
               ? static_cast<ConclusionType *>(object)
               : nullptr;
}

} // namespace

ConclusionTypesTableModel::ConclusionTypesTableModel(ManagedObjectContext *context,
                                                     const QString &entityName,
                                                     const QStringList &keys,
                                                     const QStringList &titles,
                                                     const QString &undoActionName,
                                                     bool supportsReordering, QObject *parent)
    : EntityObjectsTableModel(context, entityName, keys, titles, undoActionName, parent)
    , m_keys(keys)
    , m_supportsReordering(supportsReordering)
{
    // Both orders use the displayed, localized name, so the rows are sorted by what the user reads
    // and not by the stored name.
    const QString display = QStringLiteral("localizedTypeNameStringForDisplay");
    if (supportsReordering) {
        // The stored order decides first; the name settles ties. Types with orders 2, 1, 1 list
        // the two with order 1 by name and then the one with order 2, which keeps the result
        // stable when orders repeat.
        setSortComparator([display](BaseObject *a, BaseObject *b) {
            const int orderA = a->value(QStringLiteral("order")).toInt();
            const int orderB = b->value(QStringLiteral("order")).toInt();
            if (orderA != orderB)
                return orderA < orderB;
            return a->value(display).toString() < b->value(display).toString();
        });
    } else {
        // The comparator shares ownership of the collator, so the collator lives as long as any
        // copy of the comparator. Comparison follows the locale and ignores case.
        auto collator = std::make_shared<QCollator>();
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        setSortComparator([display, collator](BaseObject *a, BaseObject *b) {
            return collator->compare(a->value(display).toString(), b->value(display).toString()) < 0;
        });
    }
}

QString ConclusionTypesTableModel::keyOfColumn(int column) const
{
    // QList::value returns a default-constructed string for a column out of range, such as -1 from
    // an invalid index, so the comparisons with known keys simply fail.
    return m_keys.value(column);
}

bool ConclusionTypesTableModel::isBooleanColumn(int column) const
{
    const QString key = keyOfColumn(column);
    return key == IsDefaultKey || key == ShowPlaceholderKey;
}

QVariant ConclusionTypesTableModel::data(const QModelIndex &index, int role) const
{
    // A row may still point to a type that is already marked deleted until the list is reloaded;
    // such a row shows nothing.
    ConclusionType *type = asConclusionType(objectAtRow(index.row()));
    if (!type || type->isDeleted())
        return {};
    const QString key = keyOfColumn(index.column());
    // Check columns answer the check state role alone. Handing other roles to the base class could
    // put a text beside the box.
    if (isBooleanColumn(index.column())) {
        if (role == Qt::CheckStateRole)
            return type->value(key).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (key == NameKey) {
        if (role == Qt::DisplayRole)
            return type->localizedTypeNameStringForDisplay();
        // The editor starts with the displayed name, even where the stored name is empty. Closing
        // it unchanged therefore sends back exactly the text that setData() compares against and
        // ignores.
        if (role == Qt::EditRole)
            return type->localizedTypeNameStringForDisplay();
        if (role == Qt::DecorationRole) {
            const QImage icon = type->platformIconAsTemplate();
            // Scaled to fit 16 by 16 with its proportions kept: a 128 by 64 icon becomes 16 by 8.
            // A null image gives no decoration at all.
            return icon.isNull() ? QVariant() : QVariant(icon.scaled(16, 16, Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation));
        }
        return {};
    }
    return EntityObjectsTableModel::data(index, role);
}

bool ConclusionTypesTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Every kind of edit passes this test first, so a read-only context refuses check boxes as
    // well as text.
    ConclusionType *type = asConclusionType(objectAtRow(index.row()));
    ManagedObjectContext *context = managedObjectContext();
    if (!type || !context || context->isReadOnly())
        return false;
    const QString key = keyOfColumn(index.column());
    if (isBooleanColumn(index.column())) {
        if (role != Qt::CheckStateRole)
            return false;
        // The value is a Qt::CheckState as an integer: 2 (Checked) means on, while 0 and 1
        // (PartiallyChecked) mean off. A plain bool true converts to 1 and would therefore count
        // as off.
        const bool on = value.toInt() == Qt::Checked;
        context->beginUndoGrouping(undoActionName());
        if (key == IsDefaultKey)
            type->setIsDefault(on);
        else
            type->setValue(key, on);
        // The group is closed before the pending changes are processed, so the edit is complete as
        // one undo step when the table hears of it.
        context->endUndoGrouping();
        context->processPendingChanges();
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (key == QLatin1String("gedcomTag")) {
        // The tag is normalised before it is checked and stored, so " abcd " is tested as "ABCD".
        // An empty tag skips the check and is passed on, which lets the user clear the field; an
        // invalid one returns false and leaves the old value.
        const QString tag = value.toString().trimmed().toUpper();
        if (!tag.isEmpty() && !ConclusionType::isValidGedcomTag(tag))
            return false;
        return EntityObjectsTableModel::setData(index, tag, role);
    }
    // A standard type shown under its own name keeps an empty name until it is renamed.
    if (key == NameKey && value.toString().trimmed() == type->localizedTypeNameStringForDisplay())
        return false;
    return EntityObjectsTableModel::setData(index, value, role);
}

Qt::ItemFlags ConclusionTypesTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Qt asks for the flags of the invalid root index when a drop falls between rows. Only that
    // index gets the drop flag here; the rows do not, so nothing can be dropped onto a type.
    if (!index.isValid())
        return m_supportsReordering ? flags | Qt::ItemIsDropEnabled : flags;
    if (isBooleanColumn(index.column()))
        flags |= Qt::ItemIsUserCheckable;
    else
        flags |= Qt::ItemIsEditable;
    if (m_supportsReordering)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

Qt::DropActions ConclusionTypesTableModel::supportedDragActions() const
{
    return m_supportsReordering ? Qt::MoveAction : Qt::IgnoreAction;
}

// Copy is accepted besides move, but dropMimeData() does not look at the action: either one
// reorders the dragged type and duplicates nothing.
Qt::DropActions ConclusionTypesTableModel::supportedDropActions() const
{
    return m_supportsReordering ? Qt::MoveAction | Qt::CopyAction : Qt::IgnoreAction;
}

QStringList ConclusionTypesTableModel::mimeTypes() const
{
    return {RowIndexMimeType};
}

QMimeData *ConclusionTypesTableModel::mimeData(const QModelIndexList &indexes) const
{
    // The row of the first index stands for the whole drag. The cells of one selected row share
    // that number, and the sheet sets the table to single selection. The caller takes ownership of
    // the returned object.
    if (!m_supportsReordering || indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(RowIndexMimeType, QByteArray::number(indexes.first().row()));
    return data;
}

// Gives the source row of a drag, or -1 when reordering is off, the format is absent, the content
// is no number or the row does not exist. In a table of five rows "4" gives 4 and "5" gives -1.
int ConclusionTypesTableModel::draggedRow(const QMimeData *data) const
{
    if (!m_supportsReordering || !data || !data->hasFormat(RowIndexMimeType))
        return -1;
    bool ok = false;
    const int row = data->data(RowIndexMimeType).toInt(&ok);
    return ok && row >= 0 && row < rowCount() ? row : -1;
}

bool ConclusionTypesTableModel::canDropMimeData(const QMimeData *data, Qt::DropAction,
                                                int row, int, const QModelIndex &parent) const
{
    // Only between rows: a drop onto a row comes with a valid parent.
    return !parent.isValid() && row >= 0 && draggedRow(data) >= 0;
}

bool ConclusionTypesTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                             int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // The object is looked up before anything moves, because the dragged row number is valid only
    // for the present order. The cast gives null for a type that cannot be ordered.
    auto *type = dynamic_cast<OrderedConclusionType *>(objectAtRow(draggedRow(data)));
    ManagedObjectContext *context = managedObjectContext();
    if (!type || !context || context->isReadOnly())
        return false;
    context->beginUndoGrouping(undoActionName());
    type->orderToIndex(row);
    context->endUndoGrouping();
    context->processPendingChanges();
    // The rows follow the context; the view must not remove the dragged row itself.
    return false;
}

// The entity name is only stored here; loadNibNamed() checks it against the known names before it
// builds anything.
EditConclusionTypesSheet::EditConclusionTypesSheet(ManagedObjectContext *context,
                                                   const QString &conclusionTypeEntityName,
                                                   QObject *parent)
    : EditVocabularySheet(context, QString(), parent)
    , m_entityName(conclusionTypeEntityName)
    , m_contextGuard(context)
{
}

EditConclusionTypesSheet::~EditConclusionTypesSheet()
{
    // Within a destructor the call reaches this class's own teardown(). Its flag makes the call
    // harmless when the sheet has been torn down before.
    teardown();
}

// The entities this sheet accepts; loadNibNamed() refuses others. A new entry also needs a header
// title under its own name and a decision in the supports... methods about its columns.
const QStringList &EditConclusionTypesSheet::conclusionTypeEntityNames()
{
    static const QStringList names = {
        QStringLiteral("ConclusionPersonEventType"),    QStringLiteral("ConclusionFamilyEventType"),
        QStringLiteral("ConclusionPersonFactType"),     QStringLiteral("ConclusionAdditionalNameType"),
        QStringLiteral("ConclusionAssociateRelationType"), QStringLiteral("ConclusionToDoPriorityType"),
        QStringLiteral("ConclusionToDoStatusType"),     QStringLiteral("ConclusionToDoTypeType")};
    return names;
}

bool EditConclusionTypesSheet::supportsReordering() const
{
    return isOrderedEntity(m_entityName);
}

bool EditConclusionTypesSheet::supportsIsDefault() const
{
    return isToDoEntity(m_entityName);
}

// Together with supportsIsDefault() this gives three column sets: the to-do entities get the
// default column, the event, fact and additional name types get the placeholder column, and the
// associate relation type gets neither.
bool EditConclusionTypesSheet::supportsShowPlaceholder() const
{
    return !isToDoEntity(m_entityName) && m_entityName != QLatin1String("ConclusionAssociateRelationType");
}

QString EditConclusionTypesSheet::titleForHeader() const
{
    // The translation key is built from the entity name, so renaming an entity means renaming its
    // title key too.
    return L10n::app("_EditConclusionTypesSheet_Title_" + m_entityName);
}

EntityObjectsTableModel *EditConclusionTypesSheet::makeTableModel(const QString &entityName,
                                                                  const QStringList &keys,
                                                                  const QStringList &titles,
                                                                  const QString &undoActionName,
                                                                  QObject *parent)
{
    // The model receives the reordering flag once, at construction, so the entity name must not
    // change afterwards.
    return new ConclusionTypesTableModel(managedObjectContext(), entityName, keys, titles,
                                         undoActionName, supportsReordering(), parent);
}

bool EditConclusionTypesSheet::loadNibNamed(const QString &name)
{
    if (name != nibName() || !conclusionTypeEntityNames().contains(m_entityName))
        return false;
    // Keys and titles run in parallel: entry n of both describes column n, so each key added below
    // brings its title along. Name and tag stay in columns 0 and 1, which the column widths set
    // further down rely on.
    QStringList keys = {NameKey, QStringLiteral("gedcomTag")};
    QStringList titles = {L10n::app("_EditConclusionTypesSheet_NameColumn"),
                          L10n::app("_EditConclusionTypesSheet_GedcomTagColumn")};
    if (supportsShowPlaceholder()) {
        keys << ShowPlaceholderKey;
        titles << L10n::app("_EditConclusionTypesSheet_ShowPlaceholderColumn");
    }
    if (supportsIsDefault()) {
        keys << IsDefaultKey;
        titles << L10n::app("_EditConclusionTypesSheet_IsDefaultColumn");
    }

    m_bottomPropertiesContainerView = new QWidget;
    auto *bottomLayout = new QHBoxLayout(m_bottomPropertiesContainerView);
    bottomLayout->setContentsMargins(0, 8, 0, 0);
    m_freeformControlsContainerView = new QWidget(m_bottomPropertiesContainerView);
    bottomLayout->addWidget(m_freeformControlsContainerView, 1);
    auto *iconColumn = new QVBoxLayout;
    m_iconImageView = new DropTargetImageView(m_bottomPropertiesContainerView);
    m_iconImageView->setDropTargetImageViewDelegate(this);
    m_iconImageView->setFixedSize(64, 64);
    m_iconImageView->setAlignment(Qt::AlignCenter);
    m_iconImageView->setFrameShape(QFrame::StyledPanel);
    iconColumn->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    m_addIconButton = new QPushButton(L10n::app("_EditConclusionTypesSheet_AddIconButton"),
                                      m_bottomPropertiesContainerView);
    m_removeIconButton = new QPushButton(L10n::app("_EditConclusionTypesSheet_RemoveIconButton"),
                                         m_bottomPropertiesContainerView);
    m_resetButton = new QPushButton(L10n::app("_EditConclusionTypesSheet_ResetStandardTypesButton"),
                                    m_bottomPropertiesContainerView);
    for (QPushButton *button : {m_addIconButton.data(), m_removeIconButton.data(), m_resetButton.data()}) {
        // In a dialog an auto-default button can be triggered by Return; without this, finishing a
        // text entry could press one of these.
        button->setAutoDefault(false);
        iconColumn->addWidget(button);
    }
    iconColumn->addStretch(1);
    bottomLayout->addLayout(iconColumn);

    buildContent(m_entityName, keys, titles, L10n::app("_EditConclusionTypesSheet_EditUndoName"),
                 m_bottomPropertiesContainerView);
    contentView()->resize(900, 560);
    // The rest of the class looks only at the first selected object, which is enough because just
    // one row can be selected.
    tableView()->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView()->setColumnWidth(0, 320);
    tableView()->setColumnWidth(1, 140);
    if (supportsReordering()) {
        tableView()->setDragEnabled(true);
        tableView()->setAcceptDrops(true);
        tableView()->setDropIndicatorShown(true);
        // Without overwrite mode the view offers the gaps between rows as drop targets, which are
        // the only places canDropMimeData() accepts.
        tableView()->setDragDropOverwriteMode(false);
        tableView()->setDragDropMode(QAbstractItemView::DragDrop);
        tableView()->setDefaultDropAction(Qt::MoveAction);
    }

    connect(m_addIconButton, &QPushButton::clicked, this, [this] { addIcon(); });
    connect(m_removeIconButton, &QPushButton::clicked, this, [this] { removeIcon(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { resetStandardTypes(); });
    // This binds to the selection model the table has now. QAbstractItemView::setModel() creates a
    // new one, so giving the table another model later would leave this connection behind.
    connect(tableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    // A selection model that is reset along with its data emits no selectionChanged, so the reset
    // itself must be watched or the form could go on showing a type that is no longer selected.
    connect(tableModel(), &QAbstractItemModel::modelReset, this, [this] { selectionDidChange(); });
    // The first call brings the buttons, the icon and the height of the bottom area into line with
    // the initial selection.
    selectionDidChange();
    return true;
}

// Standard types are not removable, only those the user created. remove() repeats the test, so it
// holds however that method is called.
bool EditConclusionTypesSheet::canRemoveSelectedObjects() const
{
    const ObjectList selected = selectedObjects();
    ConclusionType *type = selected.empty() ? nullptr : asConclusionType(selected.front());
    return type && type->isUserCreated();
}

void EditConclusionTypesSheet::returnFormToSelectedType()
{
    // The context is tested first because the type belongs to it: once the context is gone, even
    // asking the type whether it is deleted would touch a dead object. The description is dropped
    // in either case, so a second call does nothing.
    if (m_lentDescription && m_contextGuard && m_selectedConclusionType
        && !m_selectedConclusionType->isDeleted())
        m_selectedConclusionType->returnFreeformControlsDescriptionAfterEditing(m_lentDescription);
    m_lentDescription.reset();
}

void EditConclusionTypesSheet::selectionDidChange()
{
    const ObjectList selected = selectedObjects();
    ConclusionType *type = selected.empty() ? nullptr : asConclusionType(selected.front());
    if (type && type->isDeleted())
        type = nullptr;
    // Edits can reset the table while the same type stays selected. Keeping the existing form then
    // preserves the cursor and the text being typed; only the icon is refreshed.
    if (type == m_selectedConclusionType && (m_freeformControlsView || !type)) {
        showIcon();
        return;
    }
    // This must come before the new type is stored, since the description goes back to whatever
    // m_selectedConclusionType points to.
    returnFormToSelectedType();
    m_selectedConclusionType = type;
    if (m_freeformControlsView) {
        // The delegate is cleared first so that the teardown cannot call back into this sheet
        // about its height. Deletion waits for the event loop, because a signal from the form
        // itself may have led here.
        m_freeformControlsView->setDelegate(nullptr);
        m_freeformControlsView->teardown();
        m_freeformControlsView->deleteLater();
        m_freeformControlsView = nullptr;
    }
    if (type && m_freeformControlsContainerView) {
        m_lentDescription = type->freeformControlsDescriptionForEdit();
        m_freeformControlsView = new FreeformControlsView(m_freeformControlsContainerView->rect(),
                                                          m_lentDescription,
                                                          m_freeformControlsContainerView);
        m_freeformControlsView->setDelegate(this);
        auto *layout = m_freeformControlsContainerView->layout();
        // The layout is made for the first form and reused for later ones; a widget can have only
        // one.
        if (!layout) {
            layout = new QVBoxLayout(m_freeformControlsContainerView);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(m_freeformControlsView);
        m_freeformControlsView->show();
    }
    showIcon();
    updateSizeOfBottomPropertiesContainerViewAnimated(false);
}

// Also sets which icon controls are usable: adding needs a selected type, removing needs an icon
// as well, and resetting the standard types needs just a writable context.
void EditConclusionTypesSheet::showIcon()
{
    const bool writable = managedObjectContext() && !managedObjectContext()->isReadOnly();
    ConclusionType *type = m_selectedConclusionType;
    const QImage icon = type ? type->platformIconAsTemplate() : QImage();
    if (m_iconImageView) {
        if (icon.isNull())
            m_iconImageView->setPixmap(QPixmap());
        else
            m_iconImageView->setPixmap(QPixmap::fromImage(icon.scaled(
                m_iconImageView->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_iconImageView->setEnabled(type);
    }
    if (m_addIconButton)
        m_addIconButton->setEnabled(type && writable);
    if (m_removeIconButton)
        m_removeIconButton->setEnabled(type && writable && !icon.isNull());
    if (m_resetButton)
        m_resetButton->setEnabled(writable);
}

// A short or absent form still gets MinimumFormHeight, so the area does not collapse when nothing
// is selected. The extra height is added on top of either value.
int EditConclusionTypesSheet::bottomAreaHeightForFormHeight(int formHeight)
{
    return std::max(formHeight, MinimumFormHeight) + BottomAreaExtraHeight;
}

void EditConclusionTypesSheet::updateSizeOfBottomPropertiesContainerViewAnimated(bool animated)
{
    Q_UNUSED(animated); // the layout follows at once
    if (!m_bottomPropertiesContainerView)
        return;
    int formHeight = 0;
    if (m_freeformControlsView && m_freeformControlsContainerView)
        formHeight = m_freeformControlsView->requiredHeightForWidth(
            std::max(m_freeformControlsContainerView->width(), 200));
    m_bottomPropertiesContainerView->setFixedHeight(bottomAreaHeightForFormHeight(formHeight));
}

void EditConclusionTypesSheet::freeformControlsViewRequiredHeightMightHaveChanged(FreeformControlsView *)
{
    updateSizeOfBottomPropertiesContainerViewAnimated(true);
}

void EditConclusionTypesSheet::add()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    // A cell editor of Qt's standard delegates commits when it loses focus, so text still being
    // typed is stored before the group for the new type opens.
    if (sheet() && sheet()->focusWidget())
        sheet()->focusWidget()->clearFocus();
    context->beginUndoGrouping(L10n::app("_EditConclusionTypesSheet_AddUndoName"));
    ConclusionType *type = context->addNewConclusionTypeOfEntity(m_entityName);
    // The cast gives null both for entities without an order and when no type was created, so the
    // call to orderToBack() is simply skipped.
    if (auto *ordered = dynamic_cast<OrderedConclusionType *>(type))
        ordered->orderToBack();
    // Closed before the null test, so a failed creation does not leave an undo group open.
    context->endUndoGrouping();
    if (!type)
        return;
    // The table takes its rows from the context, so the new type must have arrived there before it
    // can be selected.
    context->processPendingChanges();
    selectObject(type);
}

QString EditConclusionTypesSheet::deleteQuestionInformativeForConclusionType(const ConclusionType *type)
{
    if (!type)
        return {};
    // The wording for events and facts is the starting value; the branches below replace it for
    // the other entities.
    QString key = QStringLiteral("_EditConclusionTypesSheet_DeleteConclusionInformative");
    const QString entity = type->entityName();
    if (entity == QLatin1String("ConclusionAdditionalNameType"))
        key = QStringLiteral("_EditConclusionTypesSheet_DeleteAdditionalNameConclusionInformative");
    else if (isToDoEntity(entity))
        key = QStringLiteral("_EditConclusionTypesSheet_DeleteToDoConclusionInformative");
    else if (entity == QLatin1String("ConclusionAssociateRelationType"))
        key = QStringLiteral("_EditConclusionTypesSheet_DeleteAssociateRelationConclusionInformative");
    // One break ends the sentence and one precedes each name, which leaves an empty line before
    // the list: with objects A and B the text ends in "\r\rA\rB".
    QString text = L10n::app(key) + QLatin1Char('\r');
    int listed = 0;
    for (BaseObject *object : type->associatedObjects()) {
        if (listed >= MaximumListedObjects)
            break;
        // Objects without a description are skipped and do not count towards MaximumListedObjects,
        // so they take no place from those that can be named.
        const QString description = object ? object->objectDescription() : QString();
        if (description.isEmpty())
            continue;
        text += QLatin1Char('\r') + description;
        ++listed;
    }
    return text;
}

void EditConclusionTypesSheet::remove()
{
    const ObjectList selected = selectedObjects();
    ConclusionType *type = selected.empty() ? nullptr : asConclusionType(selected.front());
    if (!type || !type->isUserCreated())
        return;
    // A type nobody uses is removed without a question; undo can bring it back.
    if (type->countOfAssociatedObjects() == 0) {
        removeConclusionType(type);
        return;
    }
    auto question = std::make_shared<Question>();
    question->setMessage(L10n::app("_EditConclusionTypesSheet_DeleteConclusionMessage"));
    question->setInformative(deleteQuestionInformativeForConclusionType(type));
    question->setIconName(QStringLiteral("DeleteObjectsButton"));
    question->setOkButtonTitle(L10n::core("_Common_DeleteButton", "CoreCommon"));
    question->setCancelButtonTitle(L10n::core("_Common_CancelButton", "CoreCommon"));
    QPointer<EditConclusionTypesSheet> self(this);
    const qint64 rowID = type->rowID();
    // The answer arrives later, so the callback holds what it needs: a guarded pointer to the
    // sheet, and shared ownership of the question, which is handed over as a bare pointer.
    QuestionPresentationHelper::showQuestion(question.get(), sheet(),
                                             [self, type, rowID, question](int answer) {
                                                 if (!self || answer != Question::OKAnswer)
                                                     return;
                                                 // The type may have gone while the question was
                                                 // open. Removing it reloads the table's list, so
                                                 // the search ends before the removal.
                                                 const ObjectList &objects = self->tableModel()->objects();
                                                 const bool present = std::any_of(
                                                     objects.begin(), objects.end(), [&](BaseObject *object) {
                                                         // The pointer is only compared until a match is
                                                         // found in the current list, since the type may have
                                                         // been freed. The row ID tells it apart from a new
                                                         // object created at the same address.
                                                         return object == type && object->rowID() == rowID
                                                                && !object->isDeleted();
                                                     });
                                                 if (present)
                                                     self->removeConclusionType(type);
                                             });
}

void EditConclusionTypesSheet::removeConclusionType(ConclusionType *type)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly() || !type || type->isDeleted())
        return;
    // The borrowed description is returned while the type still exists; after the removal
    // returnFormToSelectedType() would find it deleted and only drop the description.
    if (type == m_selectedConclusionType) {
        returnFormToSelectedType();
        m_selectedConclusionType = nullptr;
    }
    // The objects that used it lose it in the same undo step.
    context->beginUndoGrouping(L10n::app("_EditConclusionTypesSheet_RemoveUndoName"));
    context->removeConclusionType(type);
    context->endUndoGrouping();
    context->processPendingChanges();
}

// Gives false when no type is selected, the file yields no image or the icon could not be stored.
// The file panel and a dropped file both end here, so they accept the same files.
bool EditConclusionTypesSheet::setIconFromFilePath(const QString &path)
{
    if (!m_selectedConclusionType)
        return false;
    const QImage image = ConclusionType::iconSourceImageFromFile(path);
    if (image.isNull())
        return false;
    const bool stored = m_selectedConclusionType->setIconPNGDataFromPlatformImageAndScaleIfNecessary(image);
    if (managedObjectContext())
        managedObjectContext()->processPendingChanges();
    // The stored icon is read back from the type, so the view shows the scaled result and not the
    // source image.
    showIcon();
    return stored;
}

bool EditConclusionTypesSheet::setIconFromData(const QByteArray &data)
{
    if (!m_selectedConclusionType)
        return false;
    const QImage image = ConclusionType::iconSourceImageFromData(data);
    if (image.isNull())
        return false;
    const bool stored = m_selectedConclusionType->setIconPNGDataFromPlatformImageAndScaleIfNecessary(image);
    if (managedObjectContext())
        managedObjectContext()->processPendingChanges();
    showIcon();
    return stored;
}

bool EditConclusionTypesSheet::dropTargetImageViewWantsToSetImageFromFilePath(DropTargetImageView *,
                                                                              const QString &path)
{
    return setIconFromFilePath(path);
}

bool EditConclusionTypesSheet::dropTargetImageViewWantsToSetImageFromData(DropTargetImageView *,
                                                                          const QByteArray &data)
{
    return setIconFromData(data);
}

void EditConclusionTypesSheet::addIcon()
{
    if (!m_selectedConclusionType)
        return;
    auto *panel = new QFileDialog(sheet());
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setOption(QFileDialog::DontUseNativeDialog, true);
    // The last entry makes Qt offer all files as a choice, so the filter is a convenience only;
    // setIconFromFilePath() decides whether the chosen file is an image.
    panel->setMimeTypeFilters({QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                               QStringLiteral("image/gif"), QStringLiteral("image/bmp"),
                               QStringLiteral("application/octet-stream")});
    panel->setWindowModality(Qt::WindowModal);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and the panel deletes itself on closing, so the sheet may be gone
    // when a file is chosen; the guarded pointer covers that.
    QPointer<EditConclusionTypesSheet> self(this);
    connect(panel, &QFileDialog::filesSelected, this, [self](const QStringList &files) {
        if (self && !files.isEmpty())
            self->setIconFromFilePath(files.first());
    });
    panel->open();
}

void EditConclusionTypesSheet::removeIcon()
{
    if (!m_selectedConclusionType)
        return;
    m_selectedConclusionType->setIconPNGData({});
    if (managedObjectContext())
        managedObjectContext()->processPendingChanges();
    // With the icon data emptied the image is fetched again, which also updates the remove button.
    showIcon();
}

// Works on the whole entity and not on the selection. The type being edited may change as well,
// all within one undo step.
void EditConclusionTypesSheet::resetStandardTypes()
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    context->beginUndoGrouping(L10n::app("_EditConclusionTypesSheet_ResetUndoName"));
    ConclusionType::addOrUpdateStandardConclusionTypesInCoreDataPackageController(
        context->coreDataPackageController(), true, m_entityName);
    // A context without a package controller gets its standard types written directly.
    if (!context->coreDataPackageController())
        ConclusionType::addOrUpdateStandardConclusionTypes(context, true, m_entityName);
    context->endUndoGrouping();
    context->processPendingChanges();
}

void EditConclusionTypesSheet::teardown()
{
    if (m_conclusionTornDown)
        return;
    // Set before the work starts, so a call that comes back here during the teardown returns at
    // once.
    m_conclusionTornDown = true;
    returnFormToSelectedType();
    m_selectedConclusionType = nullptr;
    if (m_freeformControlsView) {
        // As on a change of selection, the delegate goes first. The form is not deleted here; it
        // remains a child of its container widget.
        m_freeformControlsView->setDelegate(nullptr);
        m_freeformControlsView->teardown();
        m_freeformControlsView = nullptr;
    }
    // The base class comes last, so the description has been returned and the form shut down
    // before the rest of the sheet goes.
    EditVocabularySheet::teardown();
}
