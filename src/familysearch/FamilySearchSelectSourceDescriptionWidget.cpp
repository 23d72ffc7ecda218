/*
 * Lists source folders and descriptions from a handler in a one-column table and lets the user
 * commit one description. The handler reports back through the delegate methods, which copy its
 * flattened, filtered entries into m_rows and rebuild the model from them. Row n of the model
 * always matches m_rows[n], and selectionChanged() uses that to turn a selected row into
 * m_selected. updateGUI() derives the enabled state of the table and the button from m_updating
 * and m_selected, so it has to run after either changes.
 */
#include "familysearch/FamilySearchSelectSourceDescriptionWidget.h"

#include "familysearch/FamilySearchStandardAnswers.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QString coreText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreFamilySearch"));
}

} // namespace

void FamilySearchSelectSourceDescriptionCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                        const QModelIndex &index) const
{
    // The view uses one painter for many cells, so the font, pen and render hint set here are
    // undone by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette &palette = option.palette;
    const bool folder = index.data(IsFolderRole).toBool();
    const bool selected = option.state & QStyle::State_Selected;
    // The folder test comes first, so a selected folder row keeps its faint group tint and never
    // gets the highlight, matching the fact that it cannot be picked. The text colour below makes
    // the same exception.
    if (folder) {
        QColor group = palette.color(QPalette::Text);
        group.setAlphaF(0.06);
        painter->fillRect(option.rect, group);
    } else if (selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect).adjusted(4, 1, -4, -1), 6, 6);
        painter->fillPath(path, palette.color(QPalette::Highlight));
    }
    QFont bold = option.font;
    bold.setBold(true);
    const QColor textColor = palette.color(selected && !folder ? QPalette::HighlightedText : QPalette::Text);
    const int line = option.fontMetrics.height();
    if (folder) {
        painter->setFont(bold);
        QColor header = textColor;
        header.setAlphaF(0.7);
        painter->setPen(header);
        painter->drawText(option.rect.adjusted(10, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    } else {
        const QRect text = option.rect.adjusted(22, 0, -10, 0);
        const QString citation = index.data(CitationRole).toString();
        // Centres one or two lines of text. In a 44 pixel row at y 0 with a line height of 16, the
        // centre is 21: a title alone starts at 13, while a title with a citation starts at 4 and
        // the citation, two pixels below the title, at 22.
        const int top = text.center().y() - (citation.isEmpty() ? line / 2 : line + 1);
        painter->setFont(bold);
        painter->setPen(textColor);
        // Elided with the bold metrics, since bold text is usually wider than the regular font's
        // metrics would allow for.
        painter->drawText(QRect(text.left(), top, text.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        if (!citation.isEmpty()) {
            QColor secondary = textColor;
            secondary.setAlphaF(0.65);
            painter->setFont(option.font);
            painter->setPen(secondary);
            painter->drawText(QRect(text.left(), top + line + 2, text.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(citation, Qt::ElideRight, text.width()));
        }
    }
    painter->restore();
}

QSize FamilySearchSelectSourceDescriptionCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Heights are fixed in pixels and do not follow the font. A table view does not apply them by
    // itself; reload() does so through resizeRowsToContents().
    return QSize(option.rect.width(), index.data(IsFolderRole).toBool() ? 28 : 44);
}

FamilySearchSelectSourceDescriptionWidget::FamilySearchSelectSourceDescriptionWidget(
    FamilySearchDocumentManager *documentManager, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_documentManager(documentManager)
{
    // Without a document manager there is no handler: the widget is still built, but its list
    // stays empty, and start(), stop() and the search field do nothing.
    if (documentManager) {
        m_handler = documentManager->newHandler<FamilySearchSourceDescriptionsListHandler>();
        m_handler->addDelegate(this);
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FamilySearchSelectSourceDescriptionWidget"));
    content->resize(ContentSize);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 10, 10, 10);
    m_searchField = new QLineEdit(content);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(coreText("_FamilySearchSelectSourceDescriptionWidget_SearchPlaceholder"));
    layout->addWidget(m_searchField);
    m_table = new AquaSelectionInfoTableView(content);
    m_table->setObjectName(QStringLiteral("sourceDescriptionsTableView"));
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShouldDelayShowingEmptyListPlaceholder(false);
    m_model = new QStandardItemModel(m_table);
    m_table->setModel(m_model);
    // A view does not take ownership of its delegate, so the table is passed as parent to have it
    // deleted along with the table.
    m_table->setItemDelegate(new FamilySearchSelectSourceDescriptionCellView(m_table));
    layout->addWidget(m_table, 1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_commitButton = new QPushButton(coreText("_FamilySearchSelectSourceDescriptionWidget_CommitButton"), content);
    m_commitButton->setObjectName(QStringLiteral("commitButton"));
    m_commitButton->setDefault(true);
    row->addWidget(m_commitButton);
    layout->addLayout(row);
    setContentView(content);
    // The widget filters nothing itself. It hands the text to the handler and reads the rows again
    // only in the delegate callbacks.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_handler)
            m_handler->setFilterString(text);
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FamilySearchSelectSourceDescriptionWidget::selectionChanged);
    connect(m_table, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click on a folder row arrives here with m_selected empty and is ignored.
        if (m_selected)
            commit(this);
    });
    connect(m_commitButton, &QPushButton::clicked, this, [this] {
        if (m_selected)
            commit(this);
    });
    // Started last, when the table, the model and the connections exist, because the handler's
    // callbacks fill and query them. The updateGUI() after it sets the initial button state,
    // disabled while nothing is selected.
    start();
    updateGUI();
}

FamilySearchSelectSourceDescriptionWidget::~FamilySearchSelectSourceDescriptionWidget()
{
    // Runs while m_handler still owns the handler; the unique_ptr is destroyed only after this
    // body.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

void FamilySearchSelectSourceDescriptionWidget::start()
{
    if (m_handler)
        m_handler->start();
}

void FamilySearchSelectSourceDescriptionWidget::stop()
{
    if (m_handler)
        m_handler->stop();
}

void FamilySearchSelectSourceDescriptionWidget::updateGUI()
{
    if (m_table)
        m_table->setEnabled(!m_updating);
    // Both conditions count: during an update a description may still be held in m_selected, but
    // it cannot be committed until the update ends.
    if (m_commitButton)
        m_commitButton->setEnabled(!m_updating && m_selected.has_value());
}

void FamilySearchSelectSourceDescriptionWidget::reload()
{
    if (!m_model)
        return;
    // clear() drops the columns as well as the rows, hence the column count set again right after.
    // It also resets the view's selection without a selectionChanged signal, so m_selected is left
    // as it was and callers have to deal with it.
    m_model->clear();
    m_model->setColumnCount(1);
    for (const FamilySearchSourceDescriptionsListHandler::Entry &entry : std::as_const(m_rows)) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        if (const auto *folder = std::get_if<FamilySearchSourceFolder>(&entry)) {
            item->setText(folder->titleToDisplay());
            item->setData(true, FamilySearchSelectSourceDescriptionCellView::IsFolderRole);
        } else {
            const auto &description = std::get<FamilySearchSourceDescription>(entry);
            item->setText(description.titleToDisplay());
            item->setData(description.citationToDisplay(), FamilySearchSelectSourceDescriptionCellView::CitationRole);
        }
        m_model->appendRow(item);
    }
    // Needed after every rebuild, once all rows are in, so that folders get 28 and descriptions 44
    // pixels from the delegate's sizeHint().
    m_table->resizeRowsToContents();
}

void FamilySearchSelectSourceDescriptionWidget::selectionChanged()
{
    const QModelIndexList rows = m_table ? m_table->selectionModel()->selectedRows() : QModelIndexList();
    // Emptied first, so that no selection, a row beyond m_rows or a folder row all end with
    // nothing chosen and the commit button disabled.
    m_selected.reset();
    if (!rows.isEmpty() && rows.first().row() < m_rows.size())
        if (const auto *description = std::get_if<FamilySearchSourceDescription>(&m_rows.at(rows.first().row())))
            m_selected = *description;
    updateGUI();
}

void FamilySearchSelectSourceDescriptionWidget::familySearchSourceDescriptionsListHandlerWillUpdateData(
    FamilySearchSourceDescriptionsListHandler *)
{
    // The old rows stay visible during the update, but the table is disabled so that the selection
    // can't be changed by the user meanwhile.
    m_updating = true;
    updateGUI();
    if (m_table)
        m_table->showProgressIndicator(true);
}

void FamilySearchSelectSourceDescriptionWidget::familySearchSourceDescriptionsListHandlerDidUpdateData(
    FamilySearchSourceDescriptionsListHandler *)
{
    // Copied before the rebuild, because selecting a row again runs selectionChanged(), which
    // rewrites m_selected. The match goes by familySearchID(), as the row number may differ in the
    // new list.
    const std::optional<FamilySearchSourceDescription> chosen = m_selected;
    m_rows = m_handler ? m_handler->flattenedFilteredSourceFoldersAndSourceDescriptions()
                       : QList<FamilySearchSourceDescriptionsListHandler::Entry>();
    reload();
    // The chosen description stays chosen.
    for (int row = 0; chosen && row < m_rows.size(); ++row)
        if (const auto *d = std::get_if<FamilySearchSourceDescription>(&m_rows.at(row));
            d && d->familySearchID() == chosen->familySearchID())
            m_table->selectRow(row);
    if (m_table) {
        m_table->showProgressIndicator(false);
        m_table->setEmptyListInformativeString(coreText("_FamilySearchSelectSourceDescriptionWidget_NoSourcesMessage"));
    }
    // Cleared only after rows and selection are back in place; the updateGUI() calls made by
    // selectRow() on the way still see an update running and keep the button disabled.
    m_updating = false;
    updateGUI();
}

void FamilySearchSelectSourceDescriptionWidget::needsToReloadSourceDescriptionsList(FamilySearchSourceDescriptionsListHandler *)
{
    m_rows = m_handler ? m_handler->flattenedFilteredSourceFoldersAndSourceDescriptions()
                       : QList<FamilySearchSourceDescriptionsListHandler::Entry>();
    // Done by hand because the model reset in reload() does not report the lost selection. Unlike
    // after a data update, the choice is dropped here and not looked up again.
    m_selected.reset();
    reload();
    updateGUI();
}

void FamilySearchSelectSourceDescriptionWidget::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *,
                                                                                     const Error &error, bool)
{
    // Ends the updating state as a finished update would; otherwise the table and button would
    // stay disabled after a failure. The rows and the selection are left alone, and the error is
    // shown only once the controls are usable again.
    m_updating = false;
    if (m_table)
        m_table->showProgressIndicator(false);
    updateGUI();
    FamilySearchStandardAnswers::showError(contentView() ? contentView()->window() : nullptr, error);
}
