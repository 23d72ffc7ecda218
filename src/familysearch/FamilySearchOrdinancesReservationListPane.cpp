/*
 * Lists the reserved ordinances, one table row per reservation, with a filter in the bottom bar.
 * The handler loads and filters the reservations; the pane starts it once it has been added, and
 * each report of new results leads to reloadTable(). That method turns reservations into
 * dictionaries, icons and further persons, and puts them into cell widgets laid over the rows of
 * an otherwise empty model. A cell's button goes back to the pane with the person's ID, and the
 * pane opens the status sheet. The filter buttons just set the handler's filter type, and the
 * table follows with the next results.
 */
#include "familysearch/FamilySearchOrdinancesReservationListPane.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBar.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/FunctionPaneRegistration.h"
#include "panes/SheetRegistry.h"
#include "panes/WindowAdditions.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used by the cell and the pane alike; keys must be Latin-1, as they are wrapped in QLatin1String.
QString text(const char *key)
{
    return L10n::app(QLatin1String(key), QStringLiteral("FamilySearch"));
}

// Height of a table row in pixels. The cell's margins of 4 above and below leave 68 for three text
// lines and the 36 pixel icons, so check this value when adding a line.
constexpr int RowHeight = 76;

} // namespace

// ---- Cell -----------------------------------------------------------------------------------

FamilySearchOrdinancesReservationListPaneCellView::FamilySearchOrdinancesReservationListPaneCellView(QWidget *parent)
    : QWidget(parent)
{
    // The constructor builds empty widgets; the contents come later through setObjectValue() and
    // the accessors, so a cell can be filled again for another reservation.
    setObjectName(QStringLiteral("reservationCell"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    m_genderIconView = new QLabel(this);
    m_genderIconView->setFixedSize(32, 32);
    row->addWidget(m_genderIconView);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("personNameLabel"));
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    m_lifeLabel = new QLabel(this);
    m_lifeLabel->setObjectName(QStringLiteral("lifeLabel"));
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("earliestReservationDateLabel"));
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_lifeLabel);
    texts->addWidget(m_dateLabel);
    // The texts take the spare width. Together with the fixed widths of the icons and the further
    // persons, this helps the columns line up from row to row.
    row->addLayout(texts, 1);
    // The position in this array is the ordinance type, so the order has to follow the enum. A
    // name too many does not compile, but one too few would leave a null pointer for the last
    // type.
    static const char *const names[FamilySearchOrdinance::TypeCount] = {
        "baptismIconView", "confirmationIconView", "initiatoryIconView", "endowmentIconView",
        "sealingToParentsIconView", "sealingToSpouseIconView"};
    for (int i = 0; i < int(FamilySearchOrdinance::TypeCount); ++i) {
        m_iconViews[i] = new QLabel(this);
        m_iconViews[i]->setObjectName(QLatin1String(names[i]));
        m_iconViews[i]->setFixedSize(36, 36);
        // The icons arrive at 128 x 128 and are scaled down by the label to its fixed 36 x 36.
        m_iconViews[i]->setScaledContents(true);
        row->addWidget(m_iconViews[i]);
    }
    m_furtherPersonsView = new FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView(this);
    m_furtherPersonsView->setFixedWidth(200);
    row->addWidget(m_furtherPersonsView);
    m_showButton = new QPushButton(text("_FamilySearchOrdinancesReservationListPane_ShowButton"), this);
    m_showButton->setObjectName(QStringLiteral("showButton"));
    row->addWidget(m_showButton);
    connect(m_showButton, &QPushButton::clicked, this, &FamilySearchOrdinancesReservationListPaneCellView::showOrdinanceReservation);
}

// Sets every text and the gender icon each time, even to empty, so nothing of an earlier
// reservation is left in a reused cell. Ordinance icons and further persons are not part of the
// dictionary; reloadTable() sets them separately.
void FamilySearchOrdinancesReservationListPaneCellView::setObjectValue(const QVariantMap &value)
{
    m_objectValue = value;
    m_genderIconView->setPixmap(QPixmap::fromImage(value.value(QStringLiteral("personGenderIcon")).value<QImage>())
                                    .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_nameLabel->setText(value.value(QStringLiteral("personFullName")).toString());
    // Collects at most two parts, birth and death. Born "1850" in "Oslo" and died in "Bergen"
    // without a date gives "* 1850, Oslo", three spaces, then "† Bergen".
    QStringList life;
    for (const auto &[date, place, sign] : {std::tuple{"personBirthDate", "personBirthLocation", "*"},
                                            std::tuple{"personDeathDate", "personDeathLocation", "†"}}) {
        const QString when = value.value(QLatin1String(date)).toString();
        const QString where = value.value(QLatin1String(place)).toString();
        // With neither date nor place the whole part is dropped, so no lone sign is shown.
        if (when.isEmpty() && where.isEmpty())
            continue;
        // The pattern "." keeps strings with at least one character; without this filter a missing
        // date or place would leave a stray comma. fromUtf8 is needed because the dagger takes
        // more than one byte.
        life << QString::fromUtf8(sign) + QLatin1Char(' ') + QStringList({when, where}).filter(QRegularExpression(QStringLiteral("."))).join(QStringLiteral(", "));
    }
    m_lifeLabel->setText(life.join(QStringLiteral("   ")));
    m_dateLabel->setText(value.value(QStringLiteral("earliestReservationDate")).toString());
}

QLabel *FamilySearchOrdinancesReservationListPaneCellView::iconViewForType(quint32 type) const
{
    // The type is unsigned, so one comparison covers the whole range; an unknown type gives null.
    return type < FamilySearchOrdinance::TypeCount ? m_iconViews[type] : nullptr;
}

void FamilySearchOrdinancesReservationListPaneCellView::showOrdinanceReservation()
{
    // The pane is set by reloadTable(); until then a click has no effect.
    if (!m_pane)
        return;
    // If no person is stored, value() gives a default entry; the pane turns away an empty ID.
    const auto entry = m_objectValue.value(QStringLiteral("person")).value<FamilySearchPersonEntry>();
    m_pane->showOrdinancesForFamilySearchPersonID(entry.familySearchID);
}

// ---- Pane -----------------------------------------------------------------------------------

FamilySearchOrdinancesReservationListPane::FamilySearchOrdinancesReservationListPane(const FunctionPaneDescriptionPtr &description)
    : FamilySearchBasePane(description)
{
    setRegisteredClassName(QStringLiteral("FamilySearchOrdinancesReservationListPane"));
}

FamilySearchOrdinancesReservationListPane::~FamilySearchOrdinancesReservationListPane()
{
    // Catches a pane destroyed without teardown(), which would have left the pointer null.
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

QString FamilySearchOrdinancesReservationListPane::displayNameWithDescription(const FunctionPaneDescription &)
{
    return text("_FamilySearchOrdinancesReservationListPaneName");
}

QImage FamilySearchOrdinancesReservationListPane::displayIconWithDescription(const FunctionPaneDescription &)
{
    return TQDrawing_ImagesHelper::imageNamed(QStringLiteral("FamilySearchMaskIcon"), true, QSize(32, 32));
}

QWidget *FamilySearchOrdinancesReservationListPane::createContainerViewForContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchOrdinancesReservationListPaneContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new AquaSelectionInfoTableView(view);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    // The model supplies just the rows; what the user sees are the widgets set on its indexes, so
    // its items carry no text.
    m_model = new QStandardItemModel(0, 1, this);
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(RowHeight);
    // Rows cannot be selected; the way to act on a reservation is the button in its cell.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setShowGrid(false);
    m_tableView->setShouldDelayShowingEmptyListPlaceholder(false);
    m_tableView->setEmptyListInformativeString(text("_FamilySearchOrdinancesReservationListPane_NoReservations"));
    layout->addWidget(m_tableView, 1);
    // The handler is created here but neither started nor given a delegate; that waits until the
    // pane has been added.
    if (FamilySearchDocumentManager *manager = familySearchDocumentManager())
        m_handler = manager->newHandler<FamilySearchOrdinancesReservationListHandler>();
    return view;
}

void FamilySearchOrdinancesReservationListPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    // Second chance to get a handler, for the case that no document manager was available when the
    // content was created.
    if (!m_handler)
        if (FamilySearchDocumentManager *manager = familySearchDocumentManager())
            m_handler = manager->newHandler<FamilySearchOrdinancesReservationListHandler>();
    if (m_handler) {
        // Registered before start(), so that reports made during the start already reach the pane.
        m_handler->addDelegate(this);
        m_handler->start();
    }
    // The bottom bar may have been filled before there was a handler, so the chosen filter and the
    // enabled state are brought up to date now.
    updateFilterSegmentedControl();
    updateFilterEnabled();
    displayContainerViewForContentAsFrontView();
    layoutMarginsChanged();
}

void FamilySearchOrdinancesReservationListPane::paneWillBeRemoved()
{
    FamilySearchBasePane::paneWillBeRemoved();
    // Stops the work but keeps the handler; it is given back in teardown() or the destructor.
    if (m_handler)
        m_handler->stop();
}

void FamilySearchOrdinancesReservationListPane::teardown()
{
    // First of all, so that no more results reach the table while it is being taken down.
    if (m_handler) {
        m_handler->teardownAndReturnToDocumentManager();
        m_handler.reset();
    }
    if (m_tableView)
        m_tableView->teardown();
    // The control is created without a parent, so the pane disposes of it. deleteLater() waits for
    // the event loop, which matters if a click on the control is still being handled; the button
    // group is its child and goes with it.
    if (m_filterSegmentedControl)
        m_filterSegmentedControl->deleteLater();
    // Cleared at once, because the widget itself lives on until the deferred deletion.
    m_filterSegmentedControl = nullptr;
    FamilySearchBasePane::teardown();
}

void FamilySearchOrdinancesReservationListPane::layoutMarginsChanged()
{
    FamilySearchBasePane::layoutMarginsChanged();
    // The container or its layout may not exist yet when margins change, which is why
    // pathPaneContainerControllerDidFinishAddingPane() calls this again. The margins keep the
    // table clear of the pane's top and bottom areas.
    if (QWidget *container = containerViewForContent())
        if (container->layout())
            container->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

void FamilySearchOrdinancesReservationListPane::populateBottomButtonBar(ButtonBar *bar)
{
    FamilySearchBasePane::populateBottomButtonBar(bar);
    if (!bar)
        return;
    // Built on the first call and reused afterwards, so filling the bar again keeps the control
    // and its chosen segment.
    if (!m_filterSegmentedControl) {
        auto *control = new QWidget;
        control->setObjectName(QStringLiteral("filterSegmentedControl"));
        auto *row = new QHBoxLayout(control);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_filterButtons = new QButtonGroup(control);
        // Exclusive, so checking one segment unchecks the others, as in a segmented control.
        m_filterButtons->setExclusive(true);
        for (int i = 0; i < FamilySearchOrdinancesReservationListHandler::FilterTypeCount; ++i) {
            auto *segment = new QToolButton(control);
            segment->setObjectName(QStringLiteral("filterSegment%1").arg(i));
            segment->setCheckable(true);
            // Qt reads a single ampersand in button text as a shortcut mark; doubling it makes "A
            // & B" appear as written.
            segment->setText(FamilySearchOrdinancesReservationListHandler::localizedStringForReservedOrdinancesFilterType(i).replace(QLatin1Char('&'), QStringLiteral("&&")));
            segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // The button's ID is the filter type itself, so idClicked passes it on without a
            // translation table.
            m_filterButtons->addButton(segment, i);
            row->addWidget(segment);
        }
        connect(m_filterButtons, &QButtonGroup::idClicked, this,
                &FamilySearchOrdinancesReservationListPane::filterSegmentedControlChanged);
        control->adjustSize();
        // Assigned before the two updates below, because updateFilterEnabled() works on the member
        // and would otherwise skip the new control.
        m_filterSegmentedControl = control;
        updateFilterSegmentedControl();
        updateFilterEnabled();
    }
    bar->addView(m_filterSegmentedControl, false, ButtonBar::Center);
}

void FamilySearchOrdinancesReservationListPane::updateFilterSegmentedControl()
{
    // Either side may come first, bar or handler; whichever is later calls this again.
    if (!m_filterButtons || !m_handler)
        return;
    // setChecked() does not emit idClicked, so showing the handler's filter does not set it again.
    // An ID without a button gives null and leaves the choice as it is.
    if (QAbstractButton *segment = m_filterButtons->button(m_handler->reservedResultsFilterType()))
        segment->setChecked(true);
}

void FamilySearchOrdinancesReservationListPane::filterSegmentedControlChanged(int filterType)
{
    // The table is not touched here; it changes when the handler reports its new results.
    if (m_handler)
        m_handler->setReservedResultsFilterType(filterType);
}

void FamilySearchOrdinancesReservationListPane::updateFilterEnabled()
{
    // A missing handler counts as busy for the filter but not for the spinner. No handler: filter
    // disabled, no spinner; working handler: filter disabled, spinner shown; idle handler: filter
    // enabled, spinner hidden.
    const bool busy = !m_handler || m_handler->isBusy();
    if (m_filterSegmentedControl)
        m_filterSegmentedControl->setEnabled(!busy);
    if (m_tableView)
        m_tableView->showProgressIndicator(m_handler && busy);
}

void FamilySearchOrdinancesReservationListPane::familySearchHandlerDidUpdateState(FamilySearchBaseHandler *)
{
    updateFilterEnabled();
}

void FamilySearchOrdinancesReservationListPane::familySearchHandlerDidEncounterError(FamilySearchBaseHandler *,
                                                                                     const Error &error, bool)
{
    FamilySearchStandardAnswers::showError(windowForSheets(), error);
}

void FamilySearchOrdinancesReservationListPane::familySearchOrdinancesReservationListHandlerDidUpdateReservedResults(
    FamilySearchOrdinancesReservationListHandler *)
{
    reloadTable();
}

int FamilySearchOrdinancesReservationListPane::numberOfRows() const
{
    // Counts the handler's results, while cellViewAtRow() goes by the model's rows; the two agree
    // once reloadTable() has run.
    return m_handler ? int(m_handler->reservedResults().size()) : 0;
}

FamilySearchOrdinancesReservationListPaneCellView *FamilySearchOrdinancesReservationListPane::cellViewAtRow(int row) const
{
    if (!m_tableView || !m_model || row < 0 || row >= m_model->rowCount())
        return nullptr;
    // Gives null if the row has no widget yet, as qobject_cast accepts null.
    return qobject_cast<FamilySearchOrdinancesReservationListPaneCellView *>(m_tableView->indexWidget(m_model->index(row, 0)));
}

QVariantMap FamilySearchOrdinancesReservationListPane::rowDictionaryForReservation(const FamilySearchOrdinanceReservation &reservation)
{
    QVariantMap row;
    // An invalid date leaves the key out, and the cell then shows an empty date label. A valid one
    // is converted to local time and written in the short format of the user's locale.
    if (reservation.earliestReservationDate.isValid())
        row.insert(QStringLiteral("earliestReservationDate"),
                   QLocale().toString(reservation.earliestReservationDate.toLocalTime(), QLocale::ShortFormat));
    const FamilySearchPersonEntry &entry = reservation.personEntry;
    // The whole entry travels with the row, so the cell's button can later read the person's ID
    // from it.
    row.insert(QStringLiteral("person"), QVariant::fromValue(entry));
    row.insert(QStringLiteral("personFullName"), entry.displayProperties.name);
    row.insert(QStringLiteral("personBirthDate"), DateParser::displayStringForDateString(entry.displayProperties.birthDate));
    row.insert(QStringLiteral("personBirthLocation"), entry.displayProperties.birthPlace);
    row.insert(QStringLiteral("personDeathDate"), DateParser::displayStringForDateString(entry.displayProperties.deathDate));
    row.insert(QStringLiteral("personDeathLocation"), entry.displayProperties.deathPlace);
    row.insert(QStringLiteral("personGenderIcon"), Person::genderIconForGender(entry.gender));
    return row;
}

QList<FamilySearchPersonEntry> FamilySearchOrdinancesReservationListPane::furtherPersonsForReservation(
    const FamilySearchOrdinanceReservation &reservation, qint32 *type) const
{
    *type = FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Nobody;
    // Further persons are worked out for a reservation with exactly one ordinance; with two or
    // more the type stays Nobody, even if one of them is a sealing. The type is written before
    // this return, so the caller finds a valid value in each case; the pointer must not be null.
    if (reservation.ordinances.size() != 1 || !m_handler)
        return {};
    const FamilySearchOrdinance &ordinance = reservation.ordinances.first();
    QStringList keys;
    // The type is set before the persons are looked up, so it can be Spouse or Parents while the
    // list is empty. Other ordinances leave the keys empty, and the result is Nobody with no
    // persons.
    if (ordinance.type == FamilySearchOrdinance::SealingToSpouse) {
        *type = FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Spouse;
        keys << QStringLiteral("spouseID");
    } else if (ordinance.type == FamilySearchOrdinance::SealingToParents) {
        *type = FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Parents;
        keys << QStringLiteral("fatherID") << QStringLiteral("motherID");
    }
    // The list ends at the first person the handler does not know.
    QList<FamilySearchPersonEntry> persons;
    // Father comes before mother. If the father is known and the mother is not, the list holds the
    // father; if the father is unknown, the loop stops before the mother is looked up and the list
    // is empty.
    for (const QString &key : std::as_const(keys)) {
        const FamilySearchPersonEntry entry =
            m_handler->personFamilySearchEntryForFamilySearchID(ordinance.additionalInformation.value(key));
        if (!entry.isValid())
            break;
        persons << entry;
    }
    return persons;
}

void FamilySearchOrdinancesReservationListPane::reloadTable()
{
    // Results can be reported before the table exists or after teardown(); there is nothing to
    // fill then.
    if (!m_model || !m_tableView || !m_handler)
        return;
    const QList<FamilySearchOrdinanceReservation> &results = m_handler->reservedResults();
    // Rows are kept where possible: going from 5 results to 3 drops the last two, and going from 3
    // to 5 adds two rows without items, which the loop then equips. Rows that stay keep their
    // cells and get new contents.
    m_model->setRowCount(int(results.size()));
    for (int row = 0; row < results.size(); ++row) {
        const FamilySearchOrdinanceReservation &reservation = results.at(row);
        if (!m_model->item(row, 0)) {
            auto *item = new QStandardItem;
            // A default item can also be selected and edited; with this flag alone a double click
            // opens no text editor over the cell.
            item->setFlags(Qt::ItemIsEnabled);
            m_model->setItem(row, 0, item);
        }
        const QModelIndex index = m_model->index(row, 0);
        auto *cell = qobject_cast<FamilySearchOrdinancesReservationListPaneCellView *>(m_tableView->indexWidget(index));
        if (!cell) {
            cell = new FamilySearchOrdinancesReservationListPaneCellView;
            // The view takes ownership of the cell, which is why it is created without a parent
            // and never deleted here.
            m_tableView->setIndexWidget(index, cell);
        }
        cell->setOrdinancesReservationListPane(this);
        cell->setObjectValue(rowDictionaryForReservation(reservation));
        for (quint32 type = 0; type < FamilySearchOrdinance::TypeCount; ++type) {
            // Cannot be null here, since the loop stays below TypeCount.
            QLabel *icon = cell->iconViewForType(type);
            icon->setPixmap(QPixmap::fromImage(reservation.platformIconForType(type, QSize(128, 128))));
            icon->setToolTip(reservation.tooltipForType(type));
        }
        qint32 type = 0;
        const QList<FamilySearchPersonEntry> persons = furtherPersonsForReservation(reservation, &type);
        // Set for every row, also to Nobody, so a reused cell does not keep the type of its former
        // reservation. The persons follow after the type, and just where there is one.
        cell->furtherPersonsView()->setType(type);
        if (type != FamilySearchOrdinancesReservationListPaneCellViewFurtherPersonsView::Nobody)
            cell->furtherPersonsView()->setPersonFamilySearchEntries(persons);
        // Without a registered status sheet the button would have nothing to open, so it is
        // disabled. This is asked again at each reload.
        cell->showButton()->setEnabled(SheetRegistryHelper::isRegistered(SectionedViewSheetName));
    }
    // Comes after the loop, when all rows have their items and cells.
    m_tableView->reloadData();
}

void FamilySearchOrdinancesReservationListPane::showOrdinancesForFamilySearchPersonID(const QString &familySearchID)
{
    FamilySearchDocumentManager *manager = familySearchDocumentManager();
    // Also catches a cell whose entry carries no ID.
    if (familySearchID.isEmpty() || !manager)
        return;
    ManagedObjectContext *context = manager->managedObjectContext();
    // The reserved person need not be in the local tree. The request then carries no object, and
    // the ID in its arguments tells the sheet whom to show.
    Person *person = context ? context->personForFamilySearchID(familySearchID) : nullptr;
    SheetRequest request;
    request.managedObjectContext = context;
    request.entityName = QStringLiteral("Person");
    if (person)
        request.objects.push_back(person);
    request.arguments.insert(QStringLiteral("familySearchPersonID"), familySearchID);
    // Puts the ordinances section in front when the sheet opens.
    request.arguments.insert(FamilySearchPersonStatusSectionedView::FrontSectionArgument, OrdinancesSectionName);
    request.arguments.insert(QStringLiteral("size"), WindowAdditions::sizeForSheetWithXSpacing(windowForSheets(), 50, 200,
                                                                                              QSize(1000, 750)));
    SheetRegistryHelper::openSheet(SectionedViewSheetName, request, windowForSheets());
}

// Makes the pane class known to the function pane registration. It stands outside all functions,
// so no other code here has to call it.
ALR_REGISTER_FUNCTION_PANE(FamilySearchOrdinancesReservationListPane)
