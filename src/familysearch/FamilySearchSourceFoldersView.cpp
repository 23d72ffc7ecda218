/*
 * Shows source folders in one table and the selected folder's descriptions in another, and turns
 * buttons, row menus and drags into calls on a source folder handler. The handler holds the
 * selected folder and the data; its callbacks copy the lists into the view, and two list models
 * read them from there and are reset after a change. m_updating locks the tables and the editing
 * buttons, and takes effect when updateGUI() runs. Dragged descriptions travel as JSON that is
 * checked again on the drop. start() and stop() switch the handler, and teardown() gives it back
 * for good.
 */
#include "familysearch/FamilySearchSourceFoldersView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchRoutes.h"
#include "core/model/Source.h"
#include "familysearch/FamilySearchCreateOrEditSourceDescriptionSheet.h"
#include "familysearch/FamilySearchCreateOrUpdateSourceFolderSheet.h"
#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "familysearch/FamilySearchRowContextButton.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString coreText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Each height serves twice, in a delegate's sizeHint() and as the default section size of its
// table. The row headers are Fixed, so the section size decides what is seen; the shared constant
// keeps both equal.
constexpr int FolderRowHeight = 40;
constexpr int DescriptionRowHeight = 48;

// The folder rows; descriptions dropped onto a row move into that folder.
class FoldersModel : public QAbstractListModel
{
public:
    // The view is held by a QPointer, so a model that outlives it reports no rows instead of
    // reading a deleted view.
    explicit FoldersModel(FamilySearchSourceFoldersView *view)
        : m_view(view)
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        // A valid parent means Qt asks for the children of a row, and a flat list has to answer 0
        // there.
        return parent.isValid() || !m_view ? 0 : int(m_view->sourceFoldersToDisplay().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QList<FamilySearchSourceFolder> folders = m_view ? m_view->sourceFoldersToDisplay() : QList<FamilySearchSourceFolder>();
        if (!index.isValid() || index.row() >= folders.size())
            return {};
        const FamilySearchSourceFolder &folder = folders.at(index.row());
        if (role == Qt::DisplayRole)
            return folder.titleToDisplay();
        // The count travels as plain text under Qt::UserRole, where the folder cell's paint()
        // fetches it: 1234 descriptions give "1234", with no grouping mark. Without a handler the
        // value is invalid and the cell draws an empty string.
        if (role == Qt::UserRole && m_view->sourceFolderHandler())
            return QString::asprintf("%ld", long(m_view->sourceFolderHandler()->numberOfSourceDescriptionsForSourceFolderFamilySearchID(
                                                folder.familySearchID())));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Rows need the drop flag or Qt will not offer a drop onto them. The space below the last
        // row is the invalid index, and with no flags it takes nothing.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    }
    QStringList mimeTypes() const override { return {FamilySearchSourceDescriptionsDrag::MimeType}; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
    // Qt asks this repeatedly while a drag moves over the table, so it must change nothing.
    // Dropping on the third row arrives as row -1 with a parent whose row is 2; the gap above that
    // row arrives as row 2 with an invalid parent and is refused.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) const override
    {
        // Only onto a row itself, never between rows.
        return m_view && data && row < 0 && parent.isValid()
               && m_view->validateDrop(data->data(FamilySearchSourceDescriptionsDrag::MimeType), parent.row());
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) override
    {
        // The check is repeated because it also covers null data, a view that is gone and an
        // invalid parent, which the call below uses unguarded.
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        return m_view->acceptDrop(data->data(FamilySearchSourceDescriptionsDrag::MimeType), parent.row());
    }
    // A full reset makes the table drop its selection without a selectionChanged signal, so the
    // handler is not told. Whoever reloads the folders must put the selection back afterwards with
    // restoreSelectionInSourceFoldersTableView().
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QPointer<FamilySearchSourceFoldersView> m_view;
};

// The description rows of the selected folder; they are dragged onto folders.
class DescriptionsModel : public QAbstractListModel
{
public:
    explicit DescriptionsModel(FamilySearchSourceFoldersView *view)
        : m_view(view)
    {
    }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !m_view ? 0 : int(m_view->sourceDescriptionsToDisplay().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QList<FamilySearchSourceDescription> descriptions =
            m_view ? m_view->sourceDescriptionsToDisplay() : QList<FamilySearchSourceDescription>();
        if (!index.isValid() || index.row() >= descriptions.size())
            return {};
        if (role == Qt::DisplayRole)
            return descriptions.at(index.row()).titleToDisplay();
        if (role == Qt::UserRole)
            return descriptions.at(index.row()).citationToDisplay();
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
    }
    QStringList mimeTypes() const override { return {FamilySearchSourceDescriptionsDrag::MimeType}; }
    // Only a move is offered. The model does not implement removeRows(), so Qt takes no rows out
    // after a drop; they stay until the view reloads the model.
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    // Reduces the indexes to row numbers, each taken once, and lets the view build the payload,
    // because the view knows the selected folder and the description IDs. The caller owns the
    // returned object.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QList<int> rows;
        for (const QModelIndex &index : indexes)
            if (!rows.contains(index.row()))
                rows << index.row();
        const QByteArray payload = m_view ? m_view->dragDataForSourceDescriptionRows(rows) : QByteArray();
        if (payload.isEmpty())
            return nullptr; // the drag does not start
        auto *data = new QMimeData;
        data->setData(FamilySearchSourceDescriptionsDrag::MimeType, payload);
        return data;
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QPointer<FamilySearchSourceFoldersView> m_view;
};

// Draws one or two elided lines, centred vertically in the rectangle. An empty second text means a
// single centred line. The painter's font and pen are left changed, so callers save and restore
// the painter around it.
void drawTwoLines(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, const QString &first,
                  const QString &second, bool boldFirst)
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette &palette = option.palette;
    QFont font = option.font;
    font.setBold(boldFirst);
    const int line = QFontMetrics(option.font).height();
    // Two lines with a gap of 2 are 2 * line + 2 high, so half of that is line + 1. With a line
    // height of 16 in a 48 pixel row at y 0, the centre is 23 and top is 6; the second line then
    // starts at 24 and ends at 39.
    const int top = rect.center().y() - (second.isEmpty() ? line / 2 : line + 1);
    painter->setFont(font);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The text is elided with the metrics of the font it is drawn in. Bold text is usually wider,
    // so measuring with the plain font could let a title run past the rectangle.
    painter->drawText(QRect(rect.left(), top, rect.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(first, Qt::ElideRight, rect.width()));
    if (second.isEmpty())
        return;
    painter->setFont(option.font);
    QColor secondary = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    secondary.setAlphaF(0.65);
    painter->setPen(secondary);
    painter->drawText(QRect(rect.left(), top + line + 2, rect.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(second, Qt::ElideRight, rect.width()));
}

// Only selected rows get a background; for others the table's own base shows through. The
// highlight is inset, so a row of 300 by 40 gets a rounded area of 292 by 38 and neighbouring
// selected rows stay visibly apart.
void drawRowBackground(QPainter *painter, const QStyleOptionViewItem &option)
{
    if (option.state & QStyle::State_Selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
        painter->fillPath(path, option.palette.color(QPalette::Highlight));
    }
}

} // namespace

// --- Cells ---------------------------------------------------------------------------------

void FamilySearchSourceFoldersSourceFolderCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                          const QModelIndex &index) const
{
    // Qt uses the same painter for the next cells, so the font, pen and antialiasing set here have
    // to be undone by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawRowBackground(painter, option);
    const QRect rect = option.rect.adjusted(12, 0, -12, 0);
    const QString count = index.data(Qt::UserRole).toString();
    // Room for the count is taken from the title first, so a long title is elided before it
    // reaches the number. In a row 300 wide with a count 20 wide, the inner rectangle is 276,
    // countWidth is 28 and the title gets 248.
    const int countWidth = option.fontMetrics.horizontalAdvance(count) + 8;
    drawTwoLines(painter, option, rect.adjusted(0, 0, -countWidth, 0), index.data(Qt::DisplayRole).toString(), QString(),
                 false);
    QColor secondary = option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    secondary.setAlphaF(0.6);
    painter->setPen(secondary);
    painter->drawText(rect, Qt::AlignRight | Qt::AlignVCenter, count);
    painter->restore();
}

QSize FamilySearchSourceFoldersSourceFolderCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), FolderRowHeight);
}

FamilySearchSourceFoldersSourceDescriptionCellView::FamilySearchSourceFoldersSourceDescriptionCellView(
    FamilySearchSourceFoldersView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QRect FamilySearchSourceFoldersSourceDescriptionCellView::contextButtonRect(const QRect &cellRect)
{
    return FamilySearchRowContextButton::rect(cellRect);
}

void FamilySearchSourceFoldersSourceDescriptionCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                               const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    drawRowBackground(painter, option);
    // The text ends 8 pixels left of the button. With a cell right edge of 399 and a button
    // starting at 370, the inset is 399 - 370 + 8 = 37, which puts the text's right edge at 362.
    const QRect button = contextButtonRect(option.rect);
    drawTwoLines(painter, option, option.rect.adjusted(12, 0, -(option.rect.right() - button.left() + 8), 0),
                 index.data(Qt::DisplayRole).toString(), index.data(Qt::UserRole).toString(), true);
    FamilySearchRowContextButton::paint(
        painter, option.rect,
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->restore();
}

QSize FamilySearchSourceFoldersSourceDescriptionCellView::sizeHint(const QStyleOptionViewItem &option,
                                                                   const QModelIndex &) const
{
    return QSize(option.rect.width(), DescriptionRowHeight);
}

// The context button is only painted, so its clicks arrive here as events of the cell. The cell
// rectangle is passed on together with a function that makes the menu for the row. That function
// refers to index by reference and may therefore run only during this call; it returns null if the
// view has gone.
bool FamilySearchSourceFoldersSourceDescriptionCellView::editorEvent(QEvent *event, QAbstractItemModel *,
                                                                     const QStyleOptionViewItem &option,
                                                                     const QModelIndex &index)
{
    if (!m_view)
        return false;
    QWidget *anchor = m_view->sourceDescriptionsTableView() ? m_view->sourceDescriptionsTableView()->viewport() : nullptr;
    QPointer<FamilySearchSourceFoldersView> view = m_view;
    return FamilySearchRowContextButton::handleMouseRelease(event, option.rect, anchor, [view, anchor, &index](const QRect &) {
        return view ? view->menuForSourceDescriptionAtRow(index.row(), anchor) : nullptr;
    });
}

// --- Drag payload --------------------------------------------------------------------------

QByteArray FamilySearchSourceDescriptionsDrag::toData() const
{
    return QJsonDocument(QJsonObject{{QStringLiteral("sourceFolderID"), sourceFolderID},
                                     {QStringLiteral("sourceDescriptionIDs"), QJsonArray::fromStringList(sourceDescriptionIDs)}})
        .toJson(QJsonDocument::Compact);
}

// Reads a payload back, or returns nothing if it differs in any way from the form toData() writes.
// A drop may carry bytes from another program under the same MIME type, so nothing is assumed
// about the content.
std::optional<FamilySearchSourceDescriptionsDrag> FamilySearchSourceDescriptionsDrag::fromData(const QByteArray &data)
{
    // The size is tested before parsing, so an oversized payload costs no parsing time or memory.
    if (data.isEmpty() || data.size() > MaximumBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // Exactly two keys are allowed. An object with a third key is refused even when the two
    // expected ones are correct, so adding a field to toData() means changing this count as well.
    if (object.size() != 2 || !object.value(QStringLiteral("sourceFolderID")).isString()
        || !object.value(QStringLiteral("sourceDescriptionIDs")).isArray())
        return std::nullopt;
    FamilySearchSourceDescriptionsDrag drag;
    drag.sourceFolderID = object.value(QStringLiteral("sourceFolderID")).toString();
    if (!FamilySearchRoutes::isPlainIdentifier(drag.sourceFolderID))
        return std::nullopt;
    // One bad entry rejects the whole payload instead of being skipped; with "A1", 7 and "B2"
    // nothing is moved at all. This way a drop never moves just part of what it names.
    for (const QJsonValue &value : object.value(QStringLiteral("sourceDescriptionIDs")).toArray()) {
        if (!value.isString() || !FamilySearchRoutes::isPlainIdentifier(value.toString()))
            return std::nullopt;
        drag.sourceDescriptionIDs << value.toString();
    }
    // An empty list passes the loop above, so it is refused here. A returned drag therefore has at
    // least one ID, and acceptDrop() relies on that.
    if (drag.sourceDescriptionIDs.isEmpty())
        return std::nullopt;
    return drag;
}

// --- View ----------------------------------------------------------------------------------

FamilySearchSourceFoldersView::FamilySearchSourceFoldersView(const QRect &frame, FamilySearchDocumentManager *documentManager,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_documentManager(documentManager)
{
    setObjectName(QStringLiteral("FamilySearchSourceFoldersView"));
    setGeometry(frame);
    // The handler must exist before updateGUI() runs below, which reads it to enable the buttons.
    // With no document manager the view is still built, but all five buttons stay disabled.
    if (documentManager) {
        m_handler = documentManager->newHandler<FamilySearchSourceFolderHandler>();
        m_handler->addDelegate(this);
    }
    build();
    updateGUI();
}

// Covers a view deleted without an earlier teardown(). If it was already torn down, the call
// returns at once.
FamilySearchSourceFoldersView::~FamilySearchSourceFoldersView()
{
    teardown();
}

void FamilySearchSourceFoldersView::build()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    // Both tables show one column without headers or grid. The last section is stretched and
    // horizontal scrolling is off, so the delegates get the full visible width and do their own
    // eliding.
    auto makeTable = [this](const char *name) {
        auto *table = new AquaSelectionInfoTableView(this);
        table->setObjectName(QLatin1String(name));
        table->horizontalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setShowGrid(false);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setShouldDelayShowingEmptyListPlaceholder(false);
        return table;
    };
    auto pushButton = [this](const char *name, const char *key) {
        auto *button = new QPushButton(coreText(key), this);
        button->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button takes the Return key while it has the focus.
        // Switching that off leaves Return to the sheet's default button.
        button->setAutoDefault(false);
        return button;
    };

    auto *left = new QVBoxLayout;
    m_foldersTable = makeTable("sourceFoldersTableView");
    m_foldersTable->verticalHeader()->setDefaultSectionSize(FolderRowHeight);
    // One folder at a time, because the handler keeps a single selected folder. The descriptions
    // table uses extended selection instead, so several rows can be dragged together.
    m_foldersTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_foldersTable->setAcceptDrops(true);
    m_foldersTable->setDragDropMode(QAbstractItemView::DropOnly);
    m_foldersTable->setDropIndicatorShown(true);
    auto *folders = new FoldersModel(this);
    // The model's constructor takes only the view it reads from. Making the table its parent
    // settles the ownership, since setModel() does not take it over.
    folders->setParent(m_foldersTable);
    m_foldersModel = folders;
    m_foldersTable->setModel(folders);
    m_foldersTable->setItemDelegate(new FamilySearchSourceFoldersSourceFolderCellView(m_foldersTable));
    left->addWidget(m_foldersTable, 1);
    auto *folderButtons = new QHBoxLayout;
    m_newFolderButton = pushButton("newSourceFolderButton", "_FamilySearchSourceFoldersView_NewFolderButton");
    m_renameFolderButton = pushButton("renameSourceFolderButton", "_FamilySearchSourceFoldersView_RenameFolderButton");
    m_deleteFolderButton = pushButton("deleteSourceFolderButton", "_FamilySearchSourceFoldersView_DeleteFolderButton");
    folderButtons->addWidget(m_newFolderButton);
    folderButtons->addWidget(m_renameFolderButton);
    folderButtons->addWidget(m_deleteFolderButton);
    left->addLayout(folderButtons);
    // The two columns share the width 2 to 3. At a view width of 500, margins and spacing leave
    // 464, about 186 for the folders and 278 for the descriptions, unless minimum widths demand
    // otherwise.
    layout->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    m_descriptionsTable = makeTable("sourceDescriptionsTableView");
    m_descriptionsTable->verticalHeader()->setDefaultSectionSize(DescriptionRowHeight);
    m_descriptionsTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_descriptionsTable->setDragEnabled(true);
    m_descriptionsTable->setDragDropMode(QAbstractItemView::DragOnly);
    auto *descriptions = new DescriptionsModel(this);
    descriptions->setParent(m_descriptionsTable);
    m_descriptionsModel = descriptions;
    m_descriptionsTable->setModel(descriptions);
    // setItemDelegate() does not take ownership either. This delegate belongs to the view, which
    // it also asks for the row menu; the folder delegate needs no view and belongs to its table.
    m_descriptionsTable->setItemDelegate(new FamilySearchSourceFoldersSourceDescriptionCellView(this));
    right->addWidget(m_descriptionsTable, 1);
    auto *descriptionButtons = new QHBoxLayout;
    m_addDescriptionButton = pushButton("addSourceDescriptionButton", "_FamilySearchSourceFoldersView_AddSourceButton");
    m_copyLocalSourceButton =
        pushButton("copyLocalSourceToFamilySearchButton", "_FamilySearchSourceFoldersView_CopyLocalSourceButton");
    descriptionButtons->addWidget(m_addDescriptionButton);
    descriptionButtons->addStretch(1);
    descriptionButtons->addWidget(m_copyLocalSourceButton);
    right->addLayout(descriptionButtons);
    layout->addLayout(right, 3);

    // The connections come after setModel(), because that call creates the selection model; before
    // it selectionModel() is null. Setting another model later would replace the selection model
    // and leave these connections behind.
    connect(m_foldersTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSourceFoldersView::folderSelectionChanged);
    connect(m_descriptionsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSourceFoldersView::updateGUI);
    connect(m_newFolderButton, &QPushButton::clicked, this, &FamilySearchSourceFoldersView::newSourceFolder);
    connect(m_renameFolderButton, &QPushButton::clicked, this, &FamilySearchSourceFoldersView::updateSourceFolder);
    connect(m_deleteFolderButton, &QPushButton::clicked, this, &FamilySearchSourceFoldersView::deleteSourceFolder);
    connect(m_addDescriptionButton, &QPushButton::clicked, this, &FamilySearchSourceFoldersView::addSourceDescription);
    // The button is passed along because the source selection widget is attached to it.
    connect(m_copyLocalSourceButton, &QPushButton::clicked, this,
            [this] { copyLocalSourceToFamilySearch(m_copyLocalSourceButton); });
}

void FamilySearchSourceFoldersView::start()
{
    if (m_handler)
        m_handler->start();
}

void FamilySearchSourceFoldersView::stop()
{
    if (m_handler)
        m_handler->stop();
}

// Ends the view's use of the handler for good; start() and stop() do nothing afterwards. It may be
// called more than once, as the sheet calls it and the destructor does so again.
void FamilySearchSourceFoldersView::teardown()
{
    if (m_tornDown)
        return;
    // Set before anything else, so a call that comes back here while the widget closes or the
    // handler is returned finds the work already taken and leaves.
    m_tornDown = true;
    // An open source selection widget is closed while the handler still exists, so a commit caused
    // by the closing would still find it.
    if (auto widget = m_sourceSelectionWidget.lock())
        widget->close();
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    m_folders.clear();
    m_descriptions.clear();
    m_documentManager = nullptr;
}

// Derives the enabled state of the tables and buttons from m_updating, the table selection and the
// handler. Rename and delete need a selected row as well as the handler's consent for its own
// selected folder. The copy button depends on the handler alone and stays usable during an update.
void FamilySearchSourceFoldersView::updateGUI()
{
    const bool selected = m_foldersTable && m_foldersTable->selectionModel()->hasSelection();
    const std::optional<FamilySearchSourceFolder> folder = m_handler ? m_handler->selectedSourceFolder() : std::nullopt;
    if (m_foldersTable)
        m_foldersTable->setEnabled(!m_updating);
    if (m_descriptionsTable)
        m_descriptionsTable->setEnabled(!m_updating);
    if (m_newFolderButton)
        m_newFolderButton->setEnabled(!m_updating && m_handler);
    if (m_deleteFolderButton)
        m_deleteFolderButton->setEnabled(!m_updating && selected && m_handler && m_handler->canDeleteSourceFolder(folder));
    if (m_renameFolderButton)
        m_renameFolderButton->setEnabled(!m_updating && selected && m_handler && m_handler->canUpdateSourceFolder(folder));
    if (m_addDescriptionButton)
        m_addDescriptionButton->setEnabled(!m_updating && selected && m_handler);
    if (m_copyLocalSourceButton)
        m_copyLocalSourceButton->setEnabled(m_handler != nullptr);
}

void FamilySearchSourceFoldersView::reloadFolders()
{
    // The model classes are local to this source, so the member holds a more general pointer. The
    // cast is valid because build() stores a FoldersModel there; the same holds for the
    // DescriptionsModel below.
    if (auto *model = static_cast<FoldersModel *>(m_foldersModel.data()))
        model->reload();
}

void FamilySearchSourceFoldersView::reloadDescriptions()
{
    if (auto *model = static_cast<DescriptionsModel *>(m_descriptionsModel.data()))
        model->reload();
}

// With no folder selected an empty description list is expected, so the placeholder is blank. The
// message about missing sources appears only when a folder is selected. The repaint makes the new
// text show at once.
void FamilySearchSourceFoldersView::setDescriptionsEmptyText()
{
    if (!m_descriptionsTable || !m_foldersTable)
        return;
    const bool selected = m_foldersTable->selectionModel()->hasSelection();
    m_descriptionsTable->setEmptyListInformativeString(selected ? coreText("_FamilySearchSourceFoldersView_NoSourcesMessage")
                                                                : QString());
    m_descriptionsTable->viewport()->update();
}

// Carries the user's choice in the table over to the handler. Having no selected row passes an
// empty optional, which clears the handler's selection too.
void FamilySearchSourceFoldersView::folderSelectionChanged()
{
    if (m_restoringSelection || !m_handler)
        return;
    const QModelIndexList rows = m_foldersTable->selectionModel()->selectedRows();
    std::optional<FamilySearchSourceFolder> folder;
    // The table row serves as an index into the handler's list, so this list must be in the same
    // order as the rows shown. The bounds check covers a list that has become shorter than the
    // table.
    const QList<FamilySearchSourceFolder> folders = m_handler->familySearchSourceFolders();
    if (!rows.isEmpty() && rows.first().row() < folders.size())
        folder = folders.at(rows.first().row());
    m_handler->setSelectedSourceFolder(folder);
    setDescriptionsEmptyText();
    updateGUI();
}

// Selects the row of the handler's folder again after a model reset. It matches by ID because rows
// can shift: if a new folder is sorted in above, the folder from row 2 is found at row 3. If the
// ID is no longer there, the table stays without a selection.
void FamilySearchSourceFoldersView::restoreSelectionInSourceFoldersTableView()
{
    if (!m_handler || !m_foldersTable)
        return;
    const std::optional<FamilySearchSourceFolder> selected = m_handler->selectedSourceFolder();
    // Clearing and selecting both emit selectionChanged. Without the flag,
    // folderSelectionChanged() would pass the cleared state to the handler and then select the
    // folder anew, as if the user had done it.
    m_restoringSelection = true;
    m_foldersTable->clearSelection();
    for (int row = 0; selected && row < m_folders.size(); ++row)
        if (m_folders.at(row).familySearchID() == selected->familySearchID()) {
            m_foldersTable->selectRow(row);
            break;
        }
    m_restoringSelection = false;
    setDescriptionsEmptyText();
}

void FamilySearchSourceFoldersView::familySearchSourceFolderHandlerWillUpdateSourceFolders(FamilySearchSourceFolderHandler *)
{
    // Locks the view until a later callback clears the flag; the calls to updateGUI() are what
    // make either change visible.
    m_updating = true;
    updateGUI();
    if (m_foldersTable)
        m_foldersTable->showProgressIndicator(true);
}

void FamilySearchSourceFoldersView::familySearchSourceFolderHandlerDidUpdateSourceFolders(FamilySearchSourceFolderHandler *)
{
    // The order matters here: the new list first, then the reset that makes the table read it,
    // then the selection, which the reset has dropped. The controls are unlocked last, when
    // updateGUI() can see the restored selection.
    m_folders = m_handler ? m_handler->familySearchSourceFolders() : QList<FamilySearchSourceFolder>();
    reloadFolders();
    restoreSelectionInSourceFoldersTableView();
    if (m_foldersTable)
        m_foldersTable->showProgressIndicator(false);
    m_updating = false;
    updateGUI();
}

void FamilySearchSourceFoldersView::familySearchSourceFolderHandlerWillUpdateSourceDescriptions(FamilySearchSourceFolderHandler *)
{
    m_updating = true;
    updateGUI();
    if (m_descriptionsTable)
        m_descriptionsTable->showProgressIndicator(true);
}

void FamilySearchSourceFoldersView::familySearchSourceFolderHandlerDidUpdateSourceDescriptions(FamilySearchSourceFolderHandler *)
{
    m_descriptions = m_handler ? m_handler->familySearchSourceDescriptionsForSelectedSourceFolder()
                               : QList<FamilySearchSourceDescription>();
    reloadDescriptions();
    if (m_descriptionsTable)
        m_descriptionsTable->showProgressIndicator(false);
    // The counts of the folders change with the descriptions.
    reloadFolders();
    // The reset also dropped the folder selection, while the handler still has its folder. Without
    // this call the rename, delete and add buttons would be disabled after each load of
    // descriptions.
    restoreSelectionInSourceFoldersTableView();
    m_updating = false;
    updateGUI();
}

// Takes over the list the handler holds for the newly selected folder right away. m_updating ends
// as false here, even if an earlier callback had set it.
void FamilySearchSourceFoldersView::selectedFamilySearchSourceFolderChanged(FamilySearchSourceFolderHandler *)
{
    m_updating = true;
    m_descriptions = m_handler ? m_handler->familySearchSourceDescriptionsForSelectedSourceFolder()
                               : QList<FamilySearchSourceDescription>();
    reloadDescriptions();
    m_updating = false;
    updateGUI();
}

// Here m_folders is not replaced. A reset is enough to show changed counts, since the model asks
// the handler for the number whenever a cell is read.
void FamilySearchSourceFoldersView::needsToReloadSourceFoldersList(FamilySearchSourceFolderHandler *)
{
    reloadFolders();
    restoreSelectionInSourceFoldersTableView();
    m_updating = false;
    updateGUI();
}

void FamilySearchSourceFoldersView::needsToReloadSourceDescriptionsList(FamilySearchSourceFolderHandler *)
{
    reloadDescriptions();
    updateGUI();
}

void FamilySearchSourceFoldersView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error, bool)
{
    // Ends the busy state itself, without waiting for a Did callback. The error does not say which
    // table was loading, so both progress indicators are switched off. The message is shown last,
    // when the controls behind it are already updated.
    m_updating = false;
    if (m_foldersTable)
        m_foldersTable->showProgressIndicator(false);
    if (m_descriptionsTable)
        m_descriptionsTable->showProgressIndicator(false);
    updateGUI();
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchSourceFoldersView::familySearchHandlerWantsToAskTheUserAQuestion(FamilySearchBaseHandler *,
                                                                                   const Question &question,
                                                                                   std::function<void(int)> completionHandler)
{
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

// Locks the view, asks for a title in a sheet and has the handler create the folder. The new row
// appears only when the handler reports a new folder list.
void FamilySearchSourceFoldersView::newSourceFolder()
{
    m_updating = true;
    updateGUI();
    auto sheet = std::make_shared<FamilySearchCreateOrUpdateSourceFolderSheet>();
    QPointer<FamilySearchSourceFoldersView> self(this);
    FamilySearchCreateOrUpdateSourceFolderSheet *raw = sheet.get();
    // The callback holds a shared pointer, which keeps the sheet alive after this method returns,
    // so the title can still be read through raw. The QPointer covers a view deleted while the
    // sheet is open.
    sheet->openAsSheetModalForWindow(window(), [self, raw, sheet](qint64 result) {
        if (!self)
            return;
        // The lock is lifted before the result is looked at, so Cancel unlocks the view too. The
        // handler is tested again because teardown() may have run while the sheet was open.
        self->m_updating = false;
        self->updateGUI();
        if (result != FamilySearchCreateOrUpdateSourceFolderSheet::Cancelled && self->m_handler)
            self->m_handler->createNewSourceFolderWithTitle(raw->title());
    });
}

void FamilySearchSourceFoldersView::updateSourceFolder()
{
    const QModelIndexList rows = m_foldersTable ? m_foldersTable->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || !m_handler)
        return;
    const QList<FamilySearchSourceFolder> folders = m_handler->familySearchSourceFolders();
    if (rows.first().row() >= folders.size())
        return;
    // The folder is copied, so the sheet works on a fixed state even if the handler's list is
    // replaced meanwhile. The default folder is turned away below whatever the state of the
    // button.
    const FamilySearchSourceFolder folder = folders.at(rows.first().row());
    if (folder.isDefaultFolder())
        return;
    m_updating = false;
    auto sheet = std::make_shared<FamilySearchCreateOrUpdateSourceFolderSheet>(folder, m_documentManager);
    QPointer<FamilySearchSourceFoldersView> self(this);
    FamilySearchCreateOrUpdateSourceFolderSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window(), [self, raw, sheet](qint64 result) {
        if (!self)
            return;
        self->m_updating = false;
        self->updateGUI();
        // The edited folder may be absent, so it is tested before it is dereferenced. Only then
        // does the handler get the changed folder.
        if (result != FamilySearchCreateOrUpdateSourceFolderSheet::Cancelled && self->m_handler
            && raw->sourceFolderToUpdate())
            self->m_handler->updateSourceFolder(*raw->sourceFolderToUpdate());
    });
}

void FamilySearchSourceFoldersView::deleteSourceFolder()
{
    const QModelIndexList rows = m_foldersTable ? m_foldersTable->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || !m_handler || rows.first().row() >= m_folders.size())
        return;
    m_updating = false;
    updateGUI();
    // Only the ID is handed over. m_folders is left alone, so the row stays until the handler
    // reports the new list.
    m_handler->deleteSourceFolderWithID(m_folders.at(rows.first().row()).familySearchID());
}

// Works like newSourceFolder(), with the sheet for descriptions: lock, ask, unlock, then create. A
// sheet that ends without a description creates nothing, even if it was not cancelled.
void FamilySearchSourceFoldersView::addSourceDescription()
{
    if (!m_handler)
        return;
    m_updating = true;
    updateGUI();
    auto sheet = std::make_shared<FamilySearchCreateOrEditSourceDescriptionSheet>(m_documentManager);
    QPointer<FamilySearchSourceFoldersView> self(this);
    FamilySearchCreateOrEditSourceDescriptionSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window(), [self, raw, sheet](qint64 result) {
        if (!self)
            return;
        self->m_updating = false;
        self->updateGUI();
        if (result != FamilySearchCreateOrEditSourceDescriptionSheet::Cancelled && self->m_handler
            && raw->sourceDescriptionToEdit())
            self->m_handler->createNewSourceDescription(*raw->sourceDescriptionToEdit(), nullptr);
    });
}

void FamilySearchSourceFoldersView::editSourceDescription(const FamilySearchSourceDescription &description)
{
    // The menu offers editing only for editable descriptions; the same test here covers other
    // callers.
    if (!m_handler || !description.isUserEditable())
        return;
    m_updating = false;
    auto sheet = std::make_shared<FamilySearchCreateOrEditSourceDescriptionSheet>(m_documentManager);
    // The description is set before the sheet opens. The same sheet class without it serves
    // addSourceDescription(), so what differs is this call and the handler method used at the end.
    sheet->setSourceDescriptionToEdit(description);
    QPointer<FamilySearchSourceFoldersView> self(this);
    FamilySearchCreateOrEditSourceDescriptionSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window(), [self, raw, sheet](qint64 result) {
        if (!self)
            return;
        self->m_updating = false;
        self->updateGUI();
        if (result != FamilySearchCreateOrEditSourceDescriptionSheet::Cancelled && self->m_handler
            && raw->sourceDescriptionToEdit())
            self->m_handler->updateSourceDescription(*raw->sourceDescriptionToEdit());
    });
}

void FamilySearchSourceFoldersView::deleteSourceDescription(const FamilySearchSourceDescription &description)
{
    if (m_handler && description.isUserEditable())
        m_handler->deleteSourceDescriptionWithID(description.familySearchID());
}

void FamilySearchSourceFoldersView::copyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description)
{
    if (m_handler)
        m_handler->copyFamilySearchSourceToLocal(description);
}

void FamilySearchSourceFoldersView::copyLocalSourceToFamilySearch(QWidget *sender)
{
    ManagedObjectContext *context = m_documentManager ? m_documentManager->managedObjectContext() : nullptr;
    if (!context || !sender)
        return;
    // A true result means a widget at this button was open a moment ago. Stopping here lets a
    // second click on the button close it instead of opening it anew.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto widget = std::make_shared<SourceSelectionWidget>(context);
    QPointer<FamilySearchSourceFoldersView> self(this);
    widget->setCommitTarget(this);
    widget->setCommitAction([self](BaseFloatingWidget *w) {
        if (self)
            self->selectLocalSourceWidgetDidCommit(w);
    });
    // This member is locked before use in teardown(), so it does not own the widget. It lets
    // teardown() close one that is still open without keeping a closed one alive.
    m_sourceSelectionWidget = widget;
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void FamilySearchSourceFoldersView::selectLocalSourceWidgetDidCommit(BaseFloatingWidget *widget)
{
    auto *selection = qobject_cast<SourceSelectionWidget *>(widget);
    if (!selection || !m_handler)
        return;
    // Each chosen source is handed over in its own call, so an empty choice does nothing. The cast
    // is unchecked and relies on the selection widget returning only Source objects.
    for (BaseObject *source : selection->selectedSources())
        m_handler->copyLocalSourceToFamilySearch(static_cast<Source *>(source));
}

// Copying to the local side writes to the document, so it is refused for a read-only one. A
// description the handler reports as already downloaded is refused too, which avoids a second
// copy.
bool FamilySearchSourceFoldersView::allowedToCopyFamilySearchSourceToLocal(const FamilySearchSourceDescription &description) const
{
    return m_handler && m_documentManager && !m_documentManager->isReadOnly()
           && !m_handler->sourceDescriptionAlreadyDownloaded(description);
}

// Builds a new menu for the row, with the entries the description allows, or returns null for a
// row outside the list. The menu has no parent, so the caller takes charge of it.
QMenu *FamilySearchSourceFoldersView::menuForSourceDescriptionAtRow(int row, QWidget *anchor)
{
    if (row < 0 || row >= m_descriptions.size())
        return nullptr;
    // The actions work on a copy of the description. If m_descriptions is replaced while the menu
    // is open, they still act on the source that was clicked and not on whatever now has that row
    // number.
    const FamilySearchSourceDescription description = m_descriptions.at(row);
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("sourceDescriptionContextMenu"));
    QPointer<FamilySearchSourceFoldersView> self(this);
    // This is the lower left corner of the row's context button in viewport coordinates, taken now
    // because the row may have moved by the time an action runs.
    const QPoint at = m_descriptionsTable
                          ? FamilySearchSourceFoldersSourceDescriptionCellView::contextButtonRect(
                                m_descriptionsTable->visualRect(m_descriptionsModel->index(row, 0)))
                                .bottomLeft()
                          : QPoint();
    auto add = [&](const char *key, const char *name, std::function<void()> action) {
        QAction *item = menu->addAction(coreText(key));
        item->setObjectName(QLatin1String(name));
        // The view is the context object, so the connection ends with it. The action is copied
        // into the lambda, because it runs after this method has returned.
        QObject::connect(item, &QAction::triggered, this, [self, action] {
            if (self)
                action();
        });
    };
    if (description.isUserEditable())
        add("_FamilySearchSourceFoldersView_SourceDescriptionCellView_ContextMenu_Edit_Source", "editSource",
            [this, description] { editSourceDescription(description); });
    if (allowedToCopyFamilySearchSourceToLocal(description))
        add("_FamilySearchSourceFoldersView_SourceDescriptionCellView_ContextMenu_Copy_Source_To_Local", "copySourceToLocal",
            [this, description] { copyFamilySearchSourceToLocal(description); });
    menu->addSeparator();
    add("_FamilySearchSourceFoldersView_SourceDescriptionCellView_ContextMenu_Show_Agent", "showAgent",
        [this, description, anchor, at] { showAgent(description, anchor, at); });
    // Only a web page opens: an "about" that is no http or https address offers nothing.
    if (!description.webPageAddress().isEmpty())
        add("_FamilySearchSourceFoldersView_SourceDescriptionCellView_ContextMenu_Show_Website", "showWebsite",
            [this, description, anchor, at] { showWebsite(description, anchor, at); });
    // QMenu collapses separators at the ends and next to each other by default, so they can be
    // added without conditions. A description that cannot be edited ends its menu with this one,
    // and no line is drawn for it.
    menu->addSeparator();
    if (description.isUserEditable())
        add("_FamilySearchSourceFoldersView_SourceDescriptionCellView_ContextMenu_Delete_Source", "deleteSource",
            [this, description] { deleteSourceDescription(description); });
    return menu;
}

void FamilySearchSourceFoldersView::showAgent(const FamilySearchSourceDescription &description, QWidget *anchor,
                                              const QPoint &at)
{
    // The widget looks the agent up by the contributor's ID, so without one nothing is shown.
    if (!anchor || !m_documentManager || description.attribution().contributorFamilySearchID.isEmpty())
        return;
    auto widget = std::make_shared<FamilySearchDisplayAgentWidget>(description.attribution().contributorFamilySearchID,
                                                                   m_documentManager);
    // The popup is attached to a 22 by 22 square standing directly above the given point. For a
    // point at (370, 34) the square starts at (370, 12) and covers y 12 to 33.
    widget->showWithRect(QRect(at - QPoint(0, 22), QSize(22, 22)), anchor, BaseFloatingWidget::Edge::Top);
}

void FamilySearchSourceFoldersView::showWebsite(const FamilySearchSourceDescription &description, QWidget *anchor,
                                                const QPoint &at)
{
    const QString address = description.webPageAddress();
    if (!anchor || address.isEmpty())
        return;
    SheetRequest request;
    request.managedObjectContext = m_documentManager ? m_documentManager->managedObjectContext() : nullptr;
    // The address goes to the browser widget as a QUrl under the key "url". The widget is made by
    // name through the registry, and a null result means that nothing opens.
    request.arguments.insert(QStringLiteral("url"), QUrl(address));
    std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(QStringLiteral("WebBrowserWidget"), request);
    if (!made)
        return;
    std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
    widget->showWithRect(QRect(at - QPoint(0, 22), QSize(22, 22)), anchor, BaseFloatingWidget::Edge::Top);
}

// Builds the payload for a drag out of the descriptions table. An empty result tells the model not
// to start the drag, which happens without a selected folder, without its ID or when no row has a
// usable ID.
QByteArray FamilySearchSourceFoldersView::dragDataForSourceDescriptionRows(const QList<int> &rows) const
{
    const std::optional<FamilySearchSourceFolder> folder = m_handler ? m_handler->selectedSourceFolder() : std::nullopt;
    if (!folder || folder->familySearchID().isEmpty())
        return {};
    FamilySearchSourceDescriptionsDrag drag;
    drag.sourceFolderID = folder->familySearchID();
    // Rows outside the list or without an ID are left out, and the rest still go. If rows 0, 1 and
    // 2 are dragged and row 1 has no ID, the payload names the descriptions of rows 0 and 2.
    for (int row : rows)
        if (row >= 0 && row < m_descriptions.size() && !m_descriptions.at(row).familySearchID().isEmpty())
            drag.sourceDescriptionIDs << m_descriptions.at(row).familySearchID();
    if (drag.sourceDescriptionIDs.isEmpty())
        return {};
    return drag.toData();
}

// Decides whether a payload may land on a folder row, without changing anything, so it can run for
// each movement of the drag. A drag from folder "F1" is refused on the row of "F1" and on a folder
// without an ID, and accepted on "F2".
bool FamilySearchSourceFoldersView::validateDrop(const QByteArray &data, int folderRow) const
{
    const std::optional<FamilySearchSourceDescriptionsDrag> drag = FamilySearchSourceDescriptionsDrag::fromData(data);
    if (!drag || folderRow < 0 || folderRow >= m_folders.size())
        return false;
    const QString target = m_folders.at(folderRow).familySearchID();
    return !target.isEmpty() && target != drag->sourceFolderID;
}

bool FamilySearchSourceFoldersView::acceptDrop(const QByteArray &data, int folderRow)
{
    // validateDrop() has parsed the same bytes and checked the row, so the optional below has a
    // value and the row is within m_folders. This test must stay ahead of both uses.
    if (!validateDrop(data, folderRow) || !m_handler)
        return false;
    const std::optional<FamilySearchSourceDescriptionsDrag> drag = FamilySearchSourceDescriptionsDrag::fromData(data);
    m_handler->moveSourceDescriptionsWithIDs(drag->sourceDescriptionIDs, m_folders.at(folderRow).familySearchID());
    // True means that the move was handed to the handler, not that it is finished. The tables
    // change when the handler's callbacks arrive.
    return true;
}
