/*
 * Lists a person's ordinances, one row each with a check box, and offers buttons to select, print,
 * reserve, share or delete. The handler holds both the list and the selection: a click on a check
 * box goes to the handler, whose callback then refreshes the buttons and rewrites the rows. State
 * changes take a similar path, with a progress placeholder while work is running. Whether a button
 * is enabled is decided in one place, updateButtonsForChangedCheckboxes(), from the handler's
 * state and selection. Without a manager there is no handler, and the list stays empty.
 */
#include "familysearch/FamilySearchPersonOrdinancesContentView.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/dates/DateParser.h"
#include "core/database/DatabasesManager.h"
#include "core/familysearch/FamilySearchDataConverter.h"
#include "core/model/Event.h"
#include "familysearch/FamilySearchOrdinancesPolicySheet.h"
#include "familysearch/FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/NibCache.h"
#include "panes/ShareService.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// QLatin1String wraps the pointer without copying, so key has to stay valid during the call, as
// the string literals used below do.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// Has to hold the 64 pixel icon plus the cell's margins of 4 above and 4 below: 64 + 8 = 72, which
// leaves 12 pixels to spare. A larger icon or margin needs a new value.
constexpr int RowHeight = 84;

// The factory makes a bare widget and lets the owner fill it through buildNibContent(), so the
// buttons can be connected straight to the owner's methods. Registration happens at program load,
// before a constructor calls loadNib().
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("FamilySearchPersonOrdinancesContentView"), [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(700, 480);
        if (auto *contentView = qobject_cast<FamilySearchPersonOrdinancesContentView *>(owner))
            contentView->buildNibContent(view);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

} // namespace

// Builds an empty row: check box, icon, three lines of text and the related persons. reloadTable()
// fills it and may later refill it for another ordinance, so nothing that depends on the ordinance
// is set in the constructor.
FamilySearchPersonOrdinancesContentCellView::FamilySearchPersonOrdinancesContentCellView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cellView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    m_checkBox = new QCheckBox(this);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    row->addWidget(m_checkBox);
    m_typeImageView = new QLabel(this);
    m_typeImageView->setObjectName(QStringLiteral("typeImageView"));
    m_typeImageView->setFixedSize(64, 64);
    row->addWidget(m_typeImageView);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_ordinanceNameTextField = new QLabel(this);
    m_ordinanceNameTextField->setObjectName(QStringLiteral("ordinanceNameTextField"));
    QFont bold = m_ordinanceNameTextField->font();
    bold.setBold(true);
    m_ordinanceNameTextField->setFont(bold);
    m_ordinanceStateTextField = new QLabel(this);
    m_ordinanceStateTextField->setObjectName(QStringLiteral("ordinanceStateTextField"));
    m_ordinanceTempleAndDateTextField = new QLabel(this);
    m_ordinanceTempleAndDateTextField->setObjectName(QStringLiteral("ordinanceTempleAndDateTextField"));
    texts->addWidget(m_ordinanceNameTextField);
    texts->addWidget(m_ordinanceStateTextField);
    texts->addWidget(m_ordinanceTempleAndDateTextField);
    // Stretch 1 gives the texts the width left over by the icon, fixed at 64, and the related
    // persons, fixed at 220.
    row->addLayout(texts, 1);
    m_furtherPersonsView = new FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView(this);
    m_furtherPersonsView->setFixedWidth(220);
    row->addWidget(m_furtherPersonsView);
    // clicked is sent for user actions only, not for setChecked(). With toggled, reloadTable()
    // would send its own changes back to the handler as new selections.
    connect(m_checkBox, &QCheckBox::clicked, this, &FamilySearchPersonOrdinancesContentCellView::checkBoxChanged);
}

// Passes the new tick to the handler, which owns the selection. The handler is looked up through
// the content view at each click, so a click after the view's teardown() does nothing. isChecked()
// already gives the new state, since Qt toggles the box before it sends clicked.
void FamilySearchPersonOrdinancesContentCellView::checkBoxChanged()
{
    FamilySearchPersonOrdinancesHandler *handler = m_contentView ? m_contentView->personOrdinancesHandler() : nullptr;
    if (!handler)
        return;
    if (m_checkBox->isChecked())
        handler->selectOrdinance(m_ordinance);
    else
        handler->unselectOrdinance(m_ordinance);
}

FamilySearchPersonOrdinancesContentView::FamilySearchPersonOrdinancesContentView(FamilySearchDocumentManager *manager,
                                                                                 QWidget *parent)
    : FamilySearchBaseContentView(manager, parent)
{
    Q_UNUSED(nibRegistered)
    setObjectName(QStringLiteral("FamilySearchPersonOrdinancesContentView"));
    if (manager) {
        m_handler = manager->newHandler<FamilySearchPersonOrdinancesHandler>();
        m_handler->addDelegate(this);
    }
    resize(700, 480);
    loadNib();
    // No state callback may have come yet, so the buttons get their first state here. As long as
    // the handler is missing or not in StateFinished, they are disabled.
    updateButtonsForChangedCheckboxes();
}

// Returns the handler only if teardown() has not done so; teardown() resets the pointer, so it is
// not returned twice.
FamilySearchPersonOrdinancesContentView::~FamilySearchPersonOrdinancesContentView()
{
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

// Once the handler is reset, the methods that forward to it do nothing and numberOfRows() gives 0,
// so late clicks have no effect.
void FamilySearchPersonOrdinancesContentView::teardown()
{
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    if (m_tableView)
        m_tableView->teardown();
    FamilySearchBaseContentView::teardown();
}

// Runs inside loadNib(), called back by the nib factory, and sets the outlets that the other
// methods test for null. It must not count on rows or a loaded person.
void FamilySearchPersonOrdinancesContentView::buildNibContent(QWidget *view)
{
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 8);
    m_tableView = new AquaSelectionInfoTableView(view);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // One column is enough: the items carry no text and merely give each row an index to which its
    // cell widget is attached.
    m_model = new QStandardItemModel(0, 1, this);
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(RowHeight);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setEmptyListInformativeString(text("_FamilySearchPersonOrdinancesContentView_NoOrdinances"));
    layout->addWidget(m_tableView, 1);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 0, 12, 0);
    // Adds the button to the bar at once, so the order of the calls below is the order on screen.
    // The stretch after the first button pushes the others to the right edge.
    auto button = [view, bar](const char *key, const char *name) {
        auto *b = new QPushButton(text(key), view);
        b->setObjectName(QLatin1String(name));
        bar->addWidget(b);
        return b;
    };
    m_selectAllButton = button("_FamilySearchPersonOrdinancesContentView_SelectAll", "selectAllButton");
    bar->addStretch(1);
    m_printButton = button("_FamilySearchPersonOrdinancesContentView_Print", "printButton");
    m_deleteAllReservationsButton = button("_FamilySearchPersonOrdinancesContentView_DeleteAllReservations",
                                           "deleteAllReservationsButton");
    m_shareWithTempleButton = button("_FamilySearchPersonOrdinancesContentView_ShareWithTemple", "shareWithTempleButton");
    m_reserveButton = button("_FamilySearchPersonOrdinancesContentView_Reserve", "reserveButton");
    m_reserveButton->setDefault(true);
    layout->addLayout(bar);
    connect(m_selectAllButton, &QPushButton::clicked, this, &FamilySearchPersonOrdinancesContentView::selectAll);
    connect(m_printButton, &QPushButton::clicked, this, &FamilySearchPersonOrdinancesContentView::printOrdinance);
    connect(m_deleteAllReservationsButton, &QPushButton::clicked, this,
            &FamilySearchPersonOrdinancesContentView::deleteAllReservations);
    connect(m_shareWithTempleButton, &QPushButton::clicked, this,
            &FamilySearchPersonOrdinancesContentView::reserveOrdinanceToChurch);
    connect(m_reserveButton, &QPushButton::clicked, this, &FamilySearchPersonOrdinancesContentView::reserveOrdinance);
}

QString FamilySearchPersonOrdinancesContentView::familySearchPersonID() const
{
    return m_handler ? m_handler->personID() : QString();
}

// The ID is kept by the handler alone, so without a handler it is dropped and
// familySearchPersonID() stays empty.
void FamilySearchPersonOrdinancesContentView::setFamilySearchPersonID(const QString &personID)
{
    if (m_handler)
        m_handler->setPersonID(personID);
}

void FamilySearchPersonOrdinancesContentView::start()
{
    if (m_handler)
        m_handler->start();
}

void FamilySearchPersonOrdinancesContentView::stop()
{
    if (m_handler)
        m_handler->stop();
}

// Counts the handler's ordinances, not the table's rows. The two can differ until reloadTable()
// has run, which is why cellViewAtRow() checks against the model instead.
int FamilySearchPersonOrdinancesContentView::numberOfRows() const
{
    return m_handler ? int(m_handler->ordinancesToDisplay().size()) : 0;
}

// Returns null for a row outside the model, and for a row that has no cell widget yet.
FamilySearchPersonOrdinancesContentCellView *FamilySearchPersonOrdinancesContentView::cellViewAtRow(int row) const
{
    if (!m_tableView || !m_model || row < 0 || row >= m_model->rowCount())
        return nullptr;
    return qobject_cast<FamilySearchPersonOrdinancesContentCellView *>(m_tableView->indexWidget(m_model->index(row, 0)));
}

// Joins date and temple location, with the dash only between two non-empty parts. If the lookups
// give "12 May 1990" and "London", the result is "12 May 1990 - London"; without a date it is
// "London", without a location "12 May 1990", and with neither it is empty.
QString FamilySearchPersonOrdinancesContentView::templeAndDateText(const FamilySearchOrdinance &ordinance)
{
    QString result = DateParser::displayStringForDateString(ordinance.date);
    const QString location = Event::locationStringForTempleCode(ordinance.templeCode);
    if (!location.isEmpty()) {
        if (!result.isEmpty())
            result += QStringLiteral(" - ");
        result += location;
    }
    return result;
}

// Brings the table in line with the handler's list and selection. Rows are matched by position, so
// a cell may get a different ordinance than before, and whatever depends on the ordinance has to
// be written again on each pass.
void FamilySearchPersonOrdinancesContentView::reloadTable()
{
    if (!m_model || !m_tableView)
        return;
    const QList<FamilySearchOrdinance> ordinances = m_handler ? m_handler->ordinancesToDisplay() : QList<FamilySearchOrdinance>();
    // Rows that stay keep their items and cells. Going from 3 ordinances to 5, rows 0 to 2 are
    // refilled, while rows 3 and 4 have neither item nor cell and get both below. An empty list
    // leaves no rows and skips the loop.
    m_model->setRowCount(int(ordinances.size()));
    for (int row = 0; row < ordinances.size(); ++row) {
        const FamilySearchOrdinance &ordinance = ordinances.at(row);
        const QModelIndex index = m_model->index(row, 0);
        if (QStandardItem *item = m_model->item(row, 0))
            item->setFlags(Qt::ItemIsEnabled); // rows are never selected: the check boxes choose
        else
            m_model->setItem(row, 0, [] { auto *i = new QStandardItem; i->setFlags(Qt::ItemIsEnabled); return i; }());
        // An existing cell is reused because a click in it can lead back to this method: the check
        // box just clicked stays alive and keeps the keyboard focus.
        auto *cell = qobject_cast<FamilySearchPersonOrdinancesContentCellView *>(m_tableView->indexWidget(index));
        if (!cell) {
            cell = new FamilySearchPersonOrdinancesContentCellView;
            // The table takes ownership of the cell, so it is created without a parent.
            m_tableView->setIndexWidget(index, cell);
        }
        cell->setOrdinance(ordinance);
        // The cell needs this pointer to find the handler when its check box is clicked.
        cell->setPersonOrdinancesContentView(this);
        cell->ordinanceNameTextField()->setText(
            FamilySearchDataConverter::localizedOrdinanceTypeStringForType(ordinance.type, true));
        cell->ordinanceStateTextField()->setText(
            FamilySearchDataConverter::localizedHumanReadableLDSOrdinanceStatusForStatus(ordinance.status, ordinance.assignee));
        // The handler needs no null check inside the loop: without one the list is empty and the
        // loop does not run.
        cell->checkBox()->setChecked(m_handler->isOrdinanceSelected(ordinance));
        // An ordinance that cannot be chosen shows no check box at all, and the disabled state
        // matches.
        cell->checkBox()->setVisible(m_handler->isOrdinanceSelectable(ordinance));
        cell->checkBox()->setEnabled(m_handler->isOrdinanceSelectable(ordinance));
        cell->typeImageView()->setPixmap(QPixmap::fromImage(ordinance.platformIconWithSize(QSize(64, 64))));
        cell->typeImageView()->setToolTip(
            FamilySearchDataConverter::tooltipForOrdinanceType(ordinance.type, ordinance.status, ordinance.assignee));
        cell->ordinanceTempleAndDateTextField()->setText(templeAndDateText(ordinance));
        auto *further = cell->furtherPersonsView();
        // Finds the person whose ID is stored under key in the ordinance's additional information.
        // The result can be invalid, so the callers test isValid(). The lambda refers to the
        // current ordinance and must not be kept beyond this turn of the loop.
        auto entryFor = [this, &ordinance](const char *key) {
            return m_handler->personFamilySearchEntryForFamilySearchID(ordinance.additionalInformation.value(QLatin1String(key)));
        };
        if (ordinance.type == FamilySearchOrdinance::SealingToSpouse) {
            further->setType(FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Spouse);
            const FamilySearchPersonEntry spouse = entryFor("spouseID");
            // An unknown spouse gives an empty list, not one blank entry. Setting it also removes
            // the person a reused cell showed before.
            further->setPersonFamilySearchEntries(spouse.isValid() ? QList<FamilySearchPersonEntry>{spouse}
                                                                   : QList<FamilySearchPersonEntry>{});
        } else if (ordinance.type == FamilySearchOrdinance::SealingToParents) {
            further->setType(FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Parents);
            QList<FamilySearchPersonEntry> parents;
            // Father comes before mother, and either may be missing: if only the mother's entry is
            // valid, the list holds just her.
            for (const char *key : {"fatherID", "motherID"})
                if (const FamilySearchPersonEntry entry = entryFor(key); entry.isValid())
                    parents << entry;
            further->setPersonFamilySearchEntries(parents);
        } else {
            // A reused cell may still be set to Spouse or Parents from an earlier ordinance, so
            // the type is written in this branch as well.
            further->setType(FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Nobody);
        }
    }
    m_tableView->reloadData();
}

// Has to run after a change of state or selection. The test of ready comes first in each
// condition, so the handler is not asked when it is null or still working. The buttons are tested
// because they exist only once the nib content is built.
void FamilySearchPersonOrdinancesContentView::updateButtonsForChangedCheckboxes()
{
    const bool ready = m_handler && m_handler->state() == FamilySearchBaseHandler::StateFinished;
    const QList<FamilySearchOrdinance> selected = ready ? m_handler->selectedOrdinances() : QList<FamilySearchOrdinance>();
    if (m_printButton)
        m_printButton->setEnabled(ready && m_handler->canPrintOrdinances(selected));
    if (m_reserveButton)
        m_reserveButton->setEnabled(ready && m_handler->canReserveOrdinances(selected));
    // Unlike its neighbours, this button does not depend on the ticks: the handler is asked about
    // the person's reservations as a whole.
    if (m_deleteAllReservationsButton)
        m_deleteAllReservationsButton->setEnabled(ready && m_handler->canDeleteReservations());
    if (m_shareWithTempleButton)
        m_shareWithTempleButton->setEnabled(ready && m_handler->canReserveOrdinancesToChurch(selected));
    if (m_selectAllButton) {
        // One selectable ordinance is enough: with four rows of which only the last can be chosen,
        // the button is enabled. It is disabled for an empty list and while the handler is not
        // ready.
        bool anySelectable = false;
        if (ready)
            for (const FamilySearchOrdinance &ordinance : m_handler->ordinancesToDisplay())
                anySelectable = anySelectable || m_handler->isOrdinanceSelectable(ordinance);
        m_selectAllButton->setEnabled(anySelectable);
    }
}

// Reserving takes two steps: the policy sheet opens first, and the handler is called only from the
// sheet's completion. The selection is checked beforehand, so that the user is not shown the
// policy when there is nothing that can be reserved.
void FamilySearchPersonOrdinancesContentView::reserveOrdinance()
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    if (!m_handler || !manager || !m_handler->canReserveOrdinances(m_handler->selectedOrdinances()))
        return;
    auto sheet = std::make_shared<FamilySearchOrdinancesPolicySheet>(manager);
    m_policySheet = sheet;
    // The sheet finishes after this method has returned, and the view may be deleted or torn down
    // by then. QPointer becomes null on deletion, and the test of m_handler covers a teardown.
    QPointer<FamilySearchPersonOrdinancesContentView> self(this);
    sheet->openAsSheetModalForWindow(window(), [self](qint64 result) {
        // Only an acceptance reserves, and it reserves what is ticked when the sheet closes.
        if (!self || !self->m_handler || result != FamilySearchOrdinancesPolicySheet::Accepted)
            return;
        // The second argument separates the two ways of reserving: false in this method, true in
        // reserveOrdinanceToChurch().
        self->m_handler->reserveOrdinances(self->m_handler->selectedOrdinances(), false);
    });
}

// Goes straight to the handler without the policy sheet. Whether the selection suits is asked
// where the button is enabled.
void FamilySearchPersonOrdinancesContentView::reserveOrdinanceToChurch()
{
    if (m_handler)
        m_handler->reserveOrdinances(m_handler->selectedOrdinances(), true);
}

// Takes no selection, in keeping with the button, which ignores the ticks. If the handler has a
// question for the user, it comes back through familySearchHandlerWantsToAskTheUserAQuestion().
void FamilySearchPersonOrdinancesContentView::deleteAllReservations()
{
    if (m_handler)
        m_handler->deleteReservations();
}

// Only starts the request. The PDF arrives in
// familySearchPersonOrdinancesHandlerDidQueryPDFDataToPrintSets(), which opens it.
void FamilySearchPersonOrdinancesContentView::printOrdinance()
{
    if (m_handler)
        m_handler->printOrdinances(m_handler->selectedOrdinances());
}

// Does not touch the check boxes: they follow when the handler reports the changed selection.
void FamilySearchPersonOrdinancesContentView::selectAll()
{
    if (m_handler)
        m_handler->selectAll();
}

// In the two working states the placeholder is shown and the rows stay as they are. Every other
// state, not just StateFinished, hides it and reloads the table. The buttons are updated in both
// cases, which disables them as soon as work begins. The handler passed in must not be null.
void FamilySearchPersonOrdinancesContentView::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *handler)
{
    if (handler->state() == FamilySearchBaseHandler::StateWorking || handler->state() == FamilySearchBaseHandler::StateWorkingMore) {
        showProgressPlaceholderViewWithMessage(L10n::core(QStringLiteral("_Common_PleaseWaitPlaceholder"), QStringLiteral("CoreCommon")));
    } else {
        hideProgressPlaceholderView();
        reloadTable();
    }
    updateButtonsForChangedCheckboxes();
}

void FamilySearchPersonOrdinancesContentView::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *, const Error &error,
                                                                                   bool)
{
    FamilySearchStandardAnswers::showError(window(), error);
}

void FamilySearchPersonOrdinancesContentView::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    FamilySearchStandardAnswers::askQuestion(window(), question, std::move(completionHandler));
}

// The rows are reloaded as well as the buttons, because a selection can change in rows the user
// did not click, for example after selectAll().
void FamilySearchPersonOrdinancesContentView::familySearchPersonOrdinancesHandlerDidChangeSelectedOrdinances(
    FamilySearchPersonOrdinancesHandler *)
{
    updateButtonsForChangedCheckboxes();
    reloadTable();
}

// Writes the PDF to a temporary file and opens it, since another application needs a file and not
// bytes in memory. Empty data ends the matter without a message.
void FamilySearchPersonOrdinancesContentView::familySearchPersonOrdinancesHandlerDidQueryPDFDataToPrintSets(
    FamilySearchPersonOrdinancesHandler *, const QByteArray &pdfData)
{
    if (pdfData.isEmpty())
        return;
    // The file lies in the program's temporary folder, readable by the user alone, and goes
    // when the program quits. It opens in the user's default PDF viewer.
    const QString path = DatabasesManager::createTemporaryFileForData(pdfData, QStringLiteral("pdf"));
    // An empty path means that no file was made, so there is nothing to open.
    if (path.isEmpty())
        return;
    // Stored before opening, so the path is known even if no application could show the file. The
    // next printout overwrites it.
    m_lastPrintedFilePath = path;
    const Error error = ShareService(ShareService::OpenWithDefaultApplication).performWithItems({QUrl::fromLocalFile(path)});
    if (!error.isNull())
        FamilySearchStandardAnswers::showError(window(), error);
}
