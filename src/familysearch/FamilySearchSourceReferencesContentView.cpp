/*
 * Shows a person's local sources beside the FamilySearch source references and lets the user
 * attach, copy, edit and delete them. The view keeps copies of two lists, which it refetches from
 * its handler on each "did update" callback and turns into table rows. A press on a row's context
 * button goes from the cell delegate to a menu built for that row, and most menu actions end in a
 * handler call. Two flags, one for running updates and one for a new description being written,
 * lock the controls until a callback clears them. Nothing loads until a person or a FamilySearch
 * ID is set, which starts an idle handler.
 */
#include "familysearch/FamilySearchSourceReferencesContentView.h"

#include "controls/ControlsMenuPresenter.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Source.h"
#include "core/model/SourceRelation.h"
#include "familysearch/FamilySearchCreateOrEditSourceDescriptionSheet.h"
#include "familysearch/FamilySearchDisplayAgentWidget.h"
#include "familysearch/FamilySearchEditSourceReferenceTagsWidget.h"
#include "familysearch/FamilySearchRowContextButton.h"
#include "familysearch/FamilySearchSelectSourceDescriptionWidget.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/PathPaneContainerWindow.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QUrl>

namespace {

// Looks the key up in the CoreFamilySearch string table, so a key passed here has to exist in that
// table.
QString coreText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

// Used both by sizeHint and as the fixed section size of the tables, so drawn rows and table rows
// keep the same height. Three text lines have to fit in it.
constexpr int RowHeight = 56;
constexpr int DetailsRole = Qt::UserRole;
// Set on FamilySearch rows only. A local row returns an invalid value for it, which reads as an
// empty string, so the shared paint code draws no tags line there.
constexpr int TagsRole = Qt::UserRole + 1;

} // namespace

// --- Cells ---------------------------------------------------------------------------------

FamilySearchSourceReferencesLocalSourceRelationCellView::FamilySearchSourceReferencesLocalSourceRelationCellView(
    FamilySearchSourceReferencesContentView *view, bool familySearchSide)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_familySearchSide(familySearchSide)
{
}

// The placement comes from the shared row button helper, so the text area computed in paint
// follows the button if that helper changes.
QRect FamilySearchSourceReferencesLocalSourceRelationCellView::contextButtonRect(const QRect &cellRect)
{
    return FamilySearchRowContextButton::rect(cellRect);
}

// Draws the whole cell itself without calling the base delegate. One to three text lines are
// stacked and centred vertically, then the context button and a faint separator go on top.
void FamilySearchSourceReferencesLocalSourceRelationCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                                     const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette &palette = option.palette;
    const QRect button = contextButtonRect(option.rect);
    // Leaves 12 pixels on the left and ends the text 8 pixels before the button. With a cell whose
    // right edge is 299 and a button starting at 270, the right edge moves by -(29 + 8) = -37 to
    // 262.
    const QRect text = option.rect.adjusted(12, 0, -(option.rect.right() - button.left() + 8), 0);
    QStringList lines{index.data(Qt::DisplayRole).toString()};
    // Empty details or tags are left out rather than drawn as blank lines, so the remaining lines
    // stay centred in the row.
    for (int role : {DetailsRole, TagsRole})
        if (const QString line = index.data(role).toString(); !line.isEmpty())
            lines << line;
    const int lineHeight = option.fontMetrics.height();
    // Half the block's height above the centre. For a row from 0 to 55 the centre is 27; three
    // lines of height 16 take 3 * 17 = 51, half of which is 25, so the lines start at 2, 19 and
    // 36.
    int y = option.rect.center().y() - (int(lines.size()) * (lineHeight + 1)) / 2;
    // Style goes by position in the list: the first line is bold, the second is drawn at 65%
    // opacity and the third uses the link colour.
    for (int i = 0; i < lines.size(); ++i) {
        QFont font = option.font;
        font.setBold(i == 0);
        painter->setFont(font);
        QColor color = palette.color(i == 2 ? QPalette::Link : QPalette::Text);
        if (i == 1)
            color.setAlphaF(0.65);
        painter->setPen(color);
        // Elided with the metrics of the font set for this line, since the bold title is usually
        // wider than option.fontMetrics would measure it.
        painter->drawText(QRect(text.left(), y, text.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(lines.at(i), Qt::ElideRight, text.width()));
        y += lineHeight + 1;
    }
    FamilySearchRowContextButton::paint(painter, option.rect, palette.color(QPalette::Text));
    QColor line = palette.color(QPalette::Text);
    line.setAlphaF(0.1);
    painter->setPen(line);
    painter->drawLine(QPoint(option.rect.left() + 12, option.rect.bottom()), option.rect.bottomRight());
    painter->restore();
}

QSize FamilySearchSourceReferencesLocalSourceRelationCellView::sizeHint(const QStyleOptionViewItem &option,
                                                                         const QModelIndex &) const
{
    return QSize(option.rect.width(), RowHeight);
}

// Hands the event to the row button helper together with a callback that builds the menu for this
// row. The table's viewport is the anchor because option.rect is in viewport coordinates.
bool FamilySearchSourceReferencesLocalSourceRelationCellView::editorEvent(QEvent *event, QAbstractItemModel *,
                                                                           const QStyleOptionViewItem &option,
                                                                           const QModelIndex &index)
{
    // The view is held through a guarded pointer. Once it is gone there is no table to anchor to,
    // so the event is reported as not handled.
    if (!m_view)
        return false;
    QWidget *anchor = m_familySearchSide ? m_view->familySearchSourceReferencesTableView()->viewport()
                                         : m_view->localSourcesTableView()->viewport();
    QPointer<FamilySearchSourceReferencesContentView> view = m_view;
    const bool familySearchSide = m_familySearchSide;
    return FamilySearchRowContextButton::handleMouseRelease(
        event, option.rect, anchor, [view, anchor, familySearchSide, &index](const QRect &button) -> QMenu * {
            if (!view)
                return nullptr;
            // The FamilySearch menu also gets the anchor and the button's rectangle because some
            // of its actions open floating widgets at that spot. The local menu's actions need no
            // position.
            return familySearchSide ? view->menuForFamilySearchSourceReferenceAtRow(index.row(), anchor, button)
                                    : view->menuForLocalSourceRelationAtRow(index.row());
        });
}

// --- View ----------------------------------------------------------------------------------

FamilySearchSourceReferencesContentView::FamilySearchSourceReferencesContentView(const QRect &frame,
                                                                                 FamilySearchDocumentManager *documentManager,
                                                                                 QWidget *parent)
    : FamilySearchBaseContentView(documentManager, parent)
{
    setObjectName(QStringLiteral("FamilySearchSourceReferencesContentView"));
    setGeometry(frame);
    // Without a document manager there is no handler. The view can still be built, but updateGUI
    // keeps its controls disabled and the setters return without effect.
    if (documentManager) {
        m_handler = documentManager->newHandler<FamilySearchSourceReferencesHandler>();
        m_handler->addDelegate(this);
    }
    // The widgets have to exist before updateGUI can give them their first state. The handler is
    // not started here; that waits for one of the two setters.
    build();
    updateGUI();
}

FamilySearchSourceReferencesContentView::~FamilySearchSourceReferencesContentView()
{
    teardown();
}

// May be called before destruction; the destructor calls it again and the flag turns that second
// call into a no-op. An open floating widget is closed first, while the handler still exists, then
// the handler is handed back and released, and the base class is torn down last.
void FamilySearchSourceReferencesContentView::teardown()
{
    if (m_contentTornDown)
        return;
    m_contentTornDown = true;
    if (auto widget = m_openWidget.lock())
        widget->close();
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    // Emptying the list also disarms a local row menu that is still open, since its actions first
    // look for their relation in m_relations.
    m_relations.clear();
    m_references.clear();
    FamilySearchBaseContentView::teardown();
}

void FamilySearchSourceReferencesContentView::build()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(16);
    auto header = [this](const char *key) {
        auto *label = new QLabel(coreText(key), this);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    };
    // Creates a table with one hidden-header column and fixed rows, and stores its new model in
    // the pointer passed by reference. The model is a child of the table. The delegate is not,
    // because setItemDelegate takes no ownership; it belongs to the view it was created with.
    auto makeTable = [this](const char *name, QPointer<QStandardItemModel> &model, QStyledItemDelegate *cell) {
        auto *table = new AquaSelectionInfoTableView(this);
        table->setObjectName(QLatin1String(name));
        table->horizontalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setDefaultSectionSize(RowHeight);
        table->setShowGrid(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        // QStandardItem is editable by default, so without this a double click would open a text
        // editor over the custom-drawn row.
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setShouldDelayShowingEmptyListPlaceholder(false);
        model = new QStandardItemModel(table);
        table->setModel(model);
        table->setItemDelegate(cell);
        return table;
    };
    auto pushButton = [this](const char *name, const char *key) {
        auto *button = new QPushButton(coreText(key), this);
        button->setObjectName(QLatin1String(name));
        // Inside a dialog, push buttons are auto-default, and pressing Enter could then trigger an
        // attach action.
        button->setAutoDefault(false);
        return button;
    };
    grid->addWidget(header("_FamilySearchSourceReferencesContentView_LocalSourcesHeader"), 0, 0);
    grid->addWidget(header("_FamilySearchSourceReferencesContentView_FamilySearchSourcesHeader"), 0, 1);
    m_localTable = makeTable("localSourcesTableView", m_localModel, new FamilySearchSourceReferencesLocalSourceRelationCellView(this));
    m_familySearchTable = makeTable("familySearchSourceReferencesTableView", m_familySearchModel,
                                    new FamilySearchSourceReferencesFamilySearchSourceReferenceCellView(this));
    // This text fits in both modes, so it is set once. The local table's empty text depends on
    // whether a local person exists and is set by the two setters instead.
    m_familySearchTable->setEmptyListInformativeString(coreText("_FamilySearchSourceReferencesContentView_NoSourceReferencesMessage"));
    grid->addWidget(m_localTable, 1, 0);
    grid->addWidget(m_familySearchTable, 1, 1);
    auto *localButtons = new QHBoxLayout;
    m_attachLocalButton = pushButton("attachLocalSourceButton", "_FamilySearchSourceReferencesContentView_AttachLocalSourceButton");
    localButtons->addWidget(m_attachLocalButton);
    localButtons->addStretch(1);
    grid->addLayout(localButtons, 2, 0);
    auto *familySearchButtons = new QHBoxLayout;
    m_attachExistingButton = pushButton("attachExistingFamilySearchSourceButton",
                                        "_FamilySearchSourceReferencesContentView_AttachExistingSourceButton");
    m_attachNewButton = pushButton("attachNewFamilySearchSourceButton", "_FamilySearchSourceReferencesContentView_AttachNewSourceButton");
    familySearchButtons->addWidget(m_attachExistingButton);
    familySearchButtons->addWidget(m_attachNewButton);
    familySearchButtons->addStretch(1);
    grid->addLayout(familySearchButtons, 2, 1);
    // Row 1 holds the tables, so they take the spare height while the headers and buttons keep
    // their own.
    grid->setRowStretch(1, 1);
    connect(m_attachLocalButton, &QPushButton::clicked, this, [this] { attachLocalSource(m_attachLocalButton); });
    connect(m_attachExistingButton, &QPushButton::clicked, this, [this] { attachExistingFamilySearchSource(m_attachExistingButton); });
    connect(m_attachNewButton, &QPushButton::clicked, this, &FamilySearchSourceReferencesContentView::attachNewFamilySearchSource);
    // Has to come after makeTable, because setModel gives the table a new selection model and a
    // connection made to an earlier one would be lost.
    connect(m_localTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSourceReferencesContentView::updateGUI);
    connect(m_familySearchTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSourceReferencesContentView::updateGUI);
}

Person *FamilySearchSourceReferencesContentView::localSourceContainer() const
{
    return m_handler ? m_handler->sourceContainer() : nullptr;
}

// Use this when the person exists in the local tree, and setFamilySearchIDIfNoLocalSourceContainer
// when not. The person is set before the start, so the handler's first run already knows whose
// sources to load.
void FamilySearchSourceReferencesContentView::setLocalSourceContainer(Person *person)
{
    if (!m_handler)
        return;
    m_handler->setSourceContainer(person);
    m_localTable->setEmptyListInformativeString(coreText("_FamilySearchSourceReferencesContentView_NoLocalSourcesMessage"));
    // Only an idle handler is started. In any other state the new person is still passed on, but
    // no second start is issued from here.
    if (m_handler->state() == FamilySearchBaseHandler::StateIdle)
        m_handler->start();
    updateGUI();
}

QString FamilySearchSourceReferencesContentView::familySearchIDIfNoLocalSourceContainer() const
{
    return m_handler ? m_handler->familySearchID() : QString();
}

// The counterpart for a person known only by FamilySearch ID. The empty local table then explains
// that the person is not in the local tree, instead of saying that there are no sources.
void FamilySearchSourceReferencesContentView::setFamilySearchIDIfNoLocalSourceContainer(const QString &familySearchID)
{
    if (!m_handler)
        return;
    m_handler->setFamilySearchIDIfNoLocalSourceContainer(familySearchID);
    m_localTable->setEmptyListInformativeString(
        coreText("_FamilySearchSourceReferencesContentView_PersonNotPresentInLocalFamilyTreeMessage"));
    if (m_handler->state() == FamilySearchBaseHandler::StateIdle)
        m_handler->start();
    updateGUI();
}

// Derives the enabled state of the controls from the two flags and the handler, so code that
// changes a flag has to call it afterwards. For example, with m_updating false but
// m_writingNewDescription true, both tables and the attach buttons stay disabled.
void FamilySearchSourceReferencesContentView::updateGUI()
{
    const bool enabled = !m_updating && !m_writingNewDescription && m_handler;
    for (QWidget *w : std::initializer_list<QWidget *>{m_localTable, m_familySearchTable, m_attachExistingButton, m_attachNewButton})
        if (w)
            w->setEnabled(enabled);
    // Attaching a local source needs a local person to attach it to, so this button also stays
    // disabled when only a FamilySearch ID is known.
    if (m_attachLocalButton)
        m_attachLocalButton->setEnabled(enabled && localSourceContainer() != nullptr);
}

// Rebuilds the rows in the order of m_relations. Model row n has to stay entry n of that list,
// because the context menu finds its relation by row number; sorting or filtering only the model
// would make menus act on the wrong relation.
void FamilySearchSourceReferencesContentView::reloadLocal()
{
    if (!m_localModel)
        return;
    m_localModel->clear();
    // clear() also drops the columns, so the single column is set up again before rows are added.
    m_localModel->setColumnCount(1);
    for (SourceRelation *relation : std::as_const(m_relations)) {
        auto *item = new QStandardItem(m_handler->sourceTitleStringForSourceRelation(relation));
        item->setData(m_handler->sourceDetailsStringForSourceRelation(relation), DetailsRole);
        m_localModel->appendRow(item);
    }
}

// Same rule as for the local table: row n shows entry n of m_references, which the FamilySearch
// row menu relies on.
void FamilySearchSourceReferencesContentView::reloadFamilySearch()
{
    if (!m_familySearchModel)
        return;
    m_familySearchModel->clear();
    m_familySearchModel->setColumnCount(1);
    for (const FamilySearchSourceReference &reference : std::as_const(m_references)) {
        auto *item = new QStandardItem(m_handler->sourceDescriptionTitleStringForSourceReference(reference));
        item->setData(m_handler->sourceDescriptionDetailsStringForSourceReference(reference), DetailsRole);
        item->setData(m_handler->tagsStringForSourceReference(reference), TagsRole);
        m_familySearchModel->appendRow(item);
    }
}

void FamilySearchSourceReferencesContentView::familySearchSourceReferencesHandlerWillUpdateLocalSourceRelations(
    FamilySearchSourceReferencesHandler *)
{
    // Both lists share this flag, so an update of either one locks both tables and the attach
    // buttons.
    m_updating = true;
    updateGUI();
}

void FamilySearchSourceReferencesContentView::familySearchSourceReferencesHandlerDidUpdateLocalSourceRelations(
    FamilySearchSourceReferencesHandler *)
{
    // Without a handler the list becomes empty, so the loop in reloadLocal never reaches its
    // handler calls. The new rows are in place before the controls are unlocked.
    m_relations = m_handler ? m_handler->localSourceRelations() : QList<SourceRelation *>();
    reloadLocal();
    m_updating = false;
    updateGUI();
}

void FamilySearchSourceReferencesContentView::familySearchSourceReferencesHandlerWillUpdateFamilySearchSourceReferences(
    FamilySearchSourceReferencesHandler *)
{
    m_updating = true;
    updateGUI();
    if (m_familySearchTable)
        m_familySearchTable->showProgressIndicator(true);
}

void FamilySearchSourceReferencesContentView::familySearchSourceReferencesHandlerDidUpdateFamilySearchSourceReferences(
    FamilySearchSourceReferencesHandler *)
{
    m_references = m_handler ? m_handler->familySearchSourceReferences() : QList<FamilySearchSourceReference>();
    reloadFamilySearch();
    if (m_familySearchTable)
        m_familySearchTable->showProgressIndicator(false);
    m_updating = false;
    // Fresh references also end the lock taken by attachNewFamilySearchSource. A local update
    // leaves that lock alone.
    m_writingNewDescription = false;
    updateGUI();
}

void FamilySearchSourceReferencesContentView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error,
                                                                                   bool)
{
    // An error clears both flags and the progress indicator, whether it is critical or not, so the
    // controls do not stay locked if no "did update" callback follows. This happens before the
    // message is shown, so the view is usable behind it.
    m_updating = false;
    m_writingNewDescription = false;
    if (m_familySearchTable)
        m_familySearchTable->showProgressIndicator(false);
    updateGUI();
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchSourceReferencesContentView::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    // The completion handler is moved on unchanged, so the answer goes straight back to the asking
    // handler without passing through this view. The request for a change reason below works the
    // same way.
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

void FamilySearchSourceReferencesContentView::familySearchHandlerWantsReasonForChange(
    FamilySearchBaseHandler *, const QString &changeDescription,
    std::function<void(const QString &, bool)> completionHandler)
{
    FamilySearchStandardAnswers::askReasonForChange(window(), familySearchDocumentManager(), changeDescription,
                                                    std::move(completionHandler));
}

void FamilySearchSourceReferencesContentView::attachLocalSource(QWidget *sender)
{
    Person *person = localSourceContainer();
    ManagedObjectContext *context = person ? person->managedObjectContext() : nullptr;
    // The checks run from left to right, so the last one is reached only with a valid context and
    // sender. When it reports that a widget was showing at this button moments ago, the click
    // opens no new one.
    if (!context || !sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto widget = std::make_shared<SourceSelectionWidget>(context);
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    widget->setCommitTarget(this);
    // Runs later, when the picker commits, so the view and its handler are checked again. Each
    // selected source is attached by its own handler call, and an empty selection sends nothing.
    widget->setCommitAction([self](BaseFloatingWidget *w) {
        auto *selection = qobject_cast<SourceSelectionWidget *>(w);
        if (!self || !selection || !self->m_handler)
            return;
        for (BaseObject *source : selection->selectedSources())
            self->m_handler->attachExistingSource(static_cast<Source *>(source));
    });
    // Kept as a weak reference: it does not extend the picker's life, but lets teardown close it
    // if it is still open. Opening another widget replaces it.
    m_openWidget = widget;
    widget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Top);
}

void FamilySearchSourceReferencesContentView::attachExistingFamilySearchSource(QWidget *sender)
{
    if (!m_handler || !sender || BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto widget = std::make_shared<FamilySearchSelectSourceDescriptionWidget>(familySearchDocumentManager());
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    widget->setCommitTarget(this);
    // The picker may commit without a chosen description, so the optional is tested before it is
    // dereferenced.
    widget->setCommitAction([self](BaseFloatingWidget *w) {
        auto *picker = qobject_cast<FamilySearchSelectSourceDescriptionWidget *>(w);
        if (self && picker && self->m_handler && picker->selectedSourceDescription())
            self->m_handler->attachExistingFamilySearchSourceDescription(*picker->selectedSourceDescription());
    });
    m_openWidget = widget;
    widget->showAttachedToView(sender, FamilySearchSelectSourceDescriptionWidget::ContentSize, BaseFloatingWidget::Edge::Top);
}

// Locks the view before the sheet opens and keeps it locked until the attach ends. The lock is
// released on cancel, by the FamilySearch list's "did update" callback, by an error, or below when
// the handler has nothing running.
void FamilySearchSourceReferencesContentView::attachNewFamilySearchSource()
{
    if (!m_handler)
        return;
    m_writingNewDescription = true;
    updateGUI();
    auto sheet = std::make_shared<FamilySearchCreateOrEditSourceDescriptionSheet>(familySearchDocumentManager());
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    FamilySearchCreateOrEditSourceDescriptionSheet *raw = sheet.get();
    sheet->openAsSheetModalForWindow(window(), [self, raw, sheet](qint64 result) {
        if (!self)
            return;
        // A cancelled sheet, a missing description or a released handler means that no attach
        // starts. No callback would follow to release the lock, so it is released here.
        if (result == FamilySearchCreateOrEditSourceDescriptionSheet::Cancelled || !raw->sourceDescriptionToEdit()
            || !self->m_handler) {
            self->m_writingNewDescription = false;
            self->updateGUI();
            return;
        }
        // The handler's updates unlock the controls.
        self->m_handler->attachNewFamilySearchSourceDescription(*raw->sourceDescriptionToEdit());
        // The attach call may already have finished, or may have started no work. If the handler
        // is not busy at this point, the lock is released here instead of waiting for a callback.
        // The view is checked again because the call can run other code first.
        QPointer<FamilySearchSourceReferencesContentView> later(self);
        if (later && later->m_handler && !later->m_handler->isBusy()) {
            later->m_writingNewDescription = false;
            later->updateGUI();
        }
    });
}

void FamilySearchSourceReferencesContentView::editLocalSource(Source *source)
{
    if (!source)
        return;
    // Every FamilySearch sheet closes through its own close (handlers stopped, delegates
    // detached), then the main window opens the source.
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager())
        manager->requestEditForObject(source);
    // The object travels as a BaseObject pointer. A QVariant remembers the exact type it was made
    // from, so a receiver has to read it back as BaseObject * and not as Source *.
    NotificationCenter::defaultCenter().postNotification(PathPaneContainerWindow::ShowEditForObjectNotificationName, nullptr,
                                                         QVariantMap{{QStringLiteral("object"),
                                                                      QVariant::fromValue(static_cast<BaseObject *>(source))}});
}

void FamilySearchSourceReferencesContentView::deleteSourceRelation(SourceRelation *relation)
{
    if (m_handler)
        m_handler->deleteSourceRelation(relation);
}

void FamilySearchSourceReferencesContentView::copyLocalSourceToFamilySearchAndAttach(SourceRelation *relation)
{
    if (m_handler)
        m_handler->copyLocalSourceToFamilySearchAndAttach(relation);
}

// Returns a menu without a parent, which the caller has to delete, or null when the row lies
// outside the current list. With three relations, rows 0 to 2 get a menu and row 3 gets none.
QMenu *FamilySearchSourceReferencesContentView::menuForLocalSourceRelationAtRow(int row)
{
    if (row < 0 || row >= m_relations.size())
        return nullptr;
    SourceRelation *relation = m_relations.at(row);
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("localSourceRelationContextMenu"));
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    // Adds one action whose work runs only while the view exists. The view is also the
    // connection's context object, so destroying it disconnects the action.
    auto add = [&](const char *key, const char *name, std::function<void()> action) {
        QAction *item = menu->addAction(coreText(key));
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, [self, action] {
            if (self)
                action();
        });
    };
    add("_FamilySearchSourceReferencesLocalSourceRelationCellView_ContextMenu_Edit_Local_Source", "editLocalSource",
        [this, relation] {
            // The list may be reloaded while the menu is open. The lookup compares addresses only,
            // so a relation that has left the list is not dereferenced and the click does nothing.
            if (m_relations.contains(relation))
                editLocalSource(relation->source());
        });
    add("_FamilySearchSourceReferencesLocalSourceRelationCellView_ContextMenu_CopyLocalSourceToFamilySearchAndAttach",
        "copyLocalSourceToFamilySearchAndAttach", [this, relation] {
            if (m_relations.contains(relation))
                copyLocalSourceToFamilySearchAndAttach(relation);
        });
    menu->addSeparator();
    add("_FamilySearchSourceReferencesLocalSourceRelationCellView_ContextMenu_Delete_SourceRelation", "deleteSourceRelation",
        [this, relation] {
            if (m_relations.contains(relation))
                deleteSourceRelation(relation);
        });
    return menu;
}

QMenu *FamilySearchSourceReferencesContentView::menuForFamilySearchSourceReferenceAtRow(int row, QWidget *anchor, const QRect &at)
{
    if (row < 0 || row >= m_references.size() || !m_handler)
        return nullptr;
    // Copied, so the actions keep working on this reference even if m_references is replaced while
    // the menu is open.
    const FamilySearchSourceReference reference = m_references.at(row);
    const std::optional<FamilySearchSourceDescription> description =
        m_handler->sourceDescriptionForFamilySearchSourceReference(reference);
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("familySearchSourceReferenceContextMenu"));
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    // Unlike the local menu, this one also requires the handler when an action fires, because
    // several of the actions below use m_handler without a check of their own.
    auto add = [&](const char *key, const char *name, std::function<void()> action) {
        QAction *item = menu->addAction(coreText(key));
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, [self, action] {
            if (self && self->m_handler)
                action();
        });
    };
    add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Edit_Tags", "editTags",
        [this, reference, anchor, at] { editTags(reference, anchor, at); });
    // The item is left out, not greyed out, when the handler does not allow the copy.
    if (m_handler->canCopySourceReferenceToLocal(reference))
        add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Copy_SourceReference_To_Local",
            "copySourceReferenceToLocal", [this, reference] { m_handler->copySourceReferenceToLocal(reference); });
    add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Add_To_SourceBox", "addToSourceBox",
        [this, reference] {
            m_handler->moveFamilySearchSourceDescriptionAttachedToSourceReferenceToDefaultSourceFolder(reference);
        });
    menu->addSeparator();
    add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Show_Agent", "showAgent",
        [this, reference, anchor, at] {
            // A reference with no contributor ID has no agent to show, so the action then does
            // nothing.
            if (!anchor || reference.attribution().contributorFamilySearchID.isEmpty())
                return;
            auto widget = std::make_shared<FamilySearchDisplayAgentWidget>(reference.attribution().contributorFamilySearchID,
                                                                           familySearchDocumentManager());
            m_openWidget = widget;
            widget->showWithRect(at, anchor, BaseFloatingWidget::Edge::Top);
        });
    // Only a web page opens: an "about" that is no http or https address offers nothing.
    if (description && !description->webPageAddress().isEmpty())
        add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Show_Website", "showWebsite",
            [this, description, anchor, at] {
                SheetRequest request;
                request.arguments.insert(QStringLiteral("url"), QUrl(description->webPageAddress()));
                // The browser widget is made by name through the registry, which takes its address
                // from the request's "url" argument. A null result means that nothing opens.
                std::unique_ptr<BaseFloatingWidget> made =
                    WidgetRegistry::instance().create(QStringLiteral("WebBrowserWidget"), request);
                if (!made || !anchor)
                    return;
                // The registry hands over sole ownership. It is turned into shared ownership
                // because m_openWidget can only observe a shared pointer.
                std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
                m_openWidget = widget;
                widget->showWithRect(at, anchor, BaseFloatingWidget::Edge::Top);
            });
    menu->addSeparator();
    add("_FamilySearchSourceReferencesFamilySearchSourceReferenceCellView_ContextMenu_Delete_SourceReference",
        "deleteSourceReference", [this, reference] { m_handler->deleteSourceReference(reference); });
    return menu;
}

void FamilySearchSourceReferencesContentView::editTags(const FamilySearchSourceReference &reference, QWidget *anchor,
                                                       const QRect &at)
{
    if (!m_handler || !anchor)
        return;
    auto widget = std::make_shared<FamilySearchEditSourceReferenceTagsWidget>(
        reference, m_handler->sourceDescriptionForFamilySearchSourceReference(reference));
    QPointer<FamilySearchSourceReferencesContentView> self(this);
    widget->setCommitTarget(this);
    // The original reference is captured by value and serves as the baseline for the comparison
    // below, whatever happens to the list while the widget is open.
    widget->setCommitAction([self, reference](BaseFloatingWidget *w) {
        auto *tags = qobject_cast<FamilySearchEditSourceReferenceTagsWidget *>(w);
        if (!self || !tags || !self->m_handler)
            return;
        // An unchanged set sends nothing.
        if (tags->sourceReferenceCopy().tags() == reference.tags())
            return;
        // Starts from the original and replaces only the tags, so nothing else in the widget's
        // copy reaches the handler.
        FamilySearchSourceReference changed = reference;
        changed.setTags(tags->sourceReferenceCopy().tags());
        self->m_handler->updateSourceReference(changed);
    });
    m_openWidget = widget;
    widget->showWithRect(at, anchor, BaseFloatingWidget::Edge::Top);
}
