/*
 * Builds the globe column and the outline of persons and events, and keeps the outline and the
 * globe's list controller in step. The list controller supplies the rows of the model; a click
 * goes to it through outlineSelectionDidChange, and its reports come back to mirrorSelection,
 * after which the pane stores the choice. A selection model of its own reduces what the user
 * selects to persons or a single event, and the outline paints its rows itself with one cell class
 * for persons and one for events. The list controller is fetched once, when the selection column
 * builds its content, so the globe view has to exist by then. Both columns clean up in teardown,
 * which does its work once and is run by the destructor as well.
 */
#include "treeviews/VirtualGlobePaneColumns.h"

#include "controls/AquaSelectionTableRowView.h"
#include "core/configuration/ConfigurationController.h"
#include "core/dates/DateParser.h"
#include "core/maps/VirtualGlobeConfiguration.h"
#include "core/model/Event.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "corewidgets/VirtualGlobeView.h"
#include "platform/CommonColorsHelper.h"
#include "platform/GraphicsAdditions.h"
#include "platform/ImageCatalog.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_GeometryHelper.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/UserDefaults.h"
#include "treeviews/VirtualGlobePane.h"
#include "treeviews/VirtualGlobePaneSearchView.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The appearance is a number: 1 is taken as dark here and 0 as light in
// updateColorForAppearanceChange, so a further value has to be considered in both places.
bool isDark()
{
    return CommonColorsHelper::userInterfaceAppearance() == 1;
}

// The size is set in pixels, not points, so the text does not grow with the logical resolution.
// The fixed offsets at which the cells place their lines count on that.
QFont systemFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Half-transparent black, which can be read on a light background only. The cells choose it when
// the row is neither highlighted nor dark.
QColor secondaryLabelColor()
{
    return QColor(0, 0, 0, 128);
}

} // namespace

// --- Globe column ----------------------------------------------------------------------------

VirtualGlobeMainViewSubViewController::VirtualGlobeMainViewSubViewController(FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
}

VirtualGlobeMainViewSubViewController::~VirtualGlobeMainViewSubViewController()
{
    // A virtual call in a destructor does not reach a subclass, and the qualified name makes this
    // plain. If the framework has called teardown before, m_tornDown ends this second run at once.
    VirtualGlobeMainViewSubViewController::teardown();
}

bool VirtualGlobeMainViewSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    // Just a starting size: the globe view is created with this rectangle and follows every later
    // resize through the filter below.
    content->resize(100, 100);
    setContentView(content);
    m_virtualGlobeView = new VirtualGlobeView(content->rect(), managedObjectContext(), content);
    // Null if the column sits in another kind of pane; the configuration is then treated like one
    // outside the main window.
    auto *pane = qobject_cast<VirtualGlobePane *>(functionPane());
    m_virtualGlobeView->setVirtualGlobeViewDelegate(pane);
    // The globe fills the column.
    struct Filler : QObject
    {
        using QObject::QObject;
        // Looks the globe up among the direct children at each resize instead of keeping a
        // pointer, so nothing dangles once the globe is deleted. The result is false in every
        // case, which lets the content widget handle the event itself as well. The casts rely on
        // the filter being installed on a QWidget only.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                if (auto *globe = static_cast<QWidget *>(watched)->findChild<VirtualGlobeView *>(QString(), Qt::FindDirectChildrenOnly))
                    globe->setGeometry(static_cast<QWidget *>(watched)->rect());
            return false;
        }
    };
    // The filter is a child of the widget it watches and is deleted together with it.
    content->installEventFilter(new Filler(content));
    // Registration comes before the request below, which asks for the configuration by its class
    // name.
    VirtualGlobeConfiguration::registerConfigurationClass();
    ManagedObjectContext *context = managedObjectContext();
    const bool mainWindow = pane && pane->isVisibleInMainWindow();
    // Only a pane visible in the main window works on the configuration kept per database;
    // elsewhere, or without a pane, the store type is the one that is not kept. The cast relies on
    // the class name passed in matching the type.
    if (auto *configuration = static_cast<VirtualGlobeConfiguration *>(
            ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
                VirtualGlobeConfiguration::ClassName, context ? context->coreDataPackageController() : nullptr,
                mainWindow ? ConfigurationController::KeptPerDatabaseStoreType : ConfigurationController::NotKeptStoreType,
                QStringLiteral("VirtualGlobePane")))) {
        m_virtualGlobeView->setVirtualGlobeConfiguration(configuration);
        // Pairs with getOrCreateConfigurationOfClass. It has to come after the view has been given
        // the configuration, and this column does not touch the pointer afterwards.
        configuration->returnConfiguration();
    }
    return true;
}

void VirtualGlobeMainViewSubViewController::layoutMarginsChanged()
{
    // The margins are passed on as insets and the globe widget keeps covering the whole column,
    // also under the bars. The right inset is fixed at 0.
    if (m_virtualGlobeView)
        m_virtualGlobeView->setContentInsets(QMargins(leftLayoutMargin(), topLayoutMargin(), 0, bottomLayoutMargin()));
}

void VirtualGlobeMainViewSubViewController::teardown()
{
    if (m_tornDown)
        return;
    // Set before the work starts, so that a call coming back in from one of the steps below
    // returns at once.
    m_tornDown = true;
    if (m_virtualGlobeView) {
        m_virtualGlobeView->teardown();
        // Deletion waits for the event loop, so a method of the globe view that is still on the
        // call stack can finish.
        m_virtualGlobeView->deleteLater();
    }
    BaseFunctionPaneContainerSubViewController::teardown();
}

// --- Rows ------------------------------------------------------------------------------------

VirtualGlobePersonSelectionModel::VirtualGlobePersonSelectionModel(VirtualGlobeListController *controller, QObject *parent)
    : QAbstractItemModel(parent)
    , m_controller(controller)
{
}

// The model keeps no copy of the rows; each query reads the list controller. So there is nothing
// to load, and the empty reset just makes the views ask again. Every QModelIndex taken before it
// is invalid afterwards.
void VirtualGlobePersonSelectionModel::reload()
{
    beginResetModel();
    endResetModel();
}

VirtualGlobePersonItem *VirtualGlobePersonSelectionModel::rootItem(int row) const
{
    if (!m_controller || row < 0)
        return nullptr;
    if (row == 0)
        return m_controller->allEventsPersonItem();
    // Row 0 belongs to the item for all events, so persons are shifted by one: row 3 is
    // personItems() at 2. QList::value gives null past the end, so a row that is too large is
    // harmless.
    return m_controller->personItems().value(row - 1);
}

VirtualGlobePersonItem *VirtualGlobePersonSelectionModel::personItemAt(const QModelIndex &index) const
{
    // An internal id of 0 marks a root row; event rows carry at least 1 and give null here.
    return index.isValid() && index.internalId() == 0 ? rootItem(index.row()) : nullptr;
}

VirtualGlobeEventItem *VirtualGlobePersonSelectionModel::eventItemAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return nullptr;
    // Undoes the shift made in index(): an event with id 3 hangs under root row 2, which is
    // personItems() at 1.
    VirtualGlobePersonItem *person = rootItem(int(index.internalId()) - 1);
    return person ? person->eventItems().value(index.row()) : nullptr;
}

QModelIndex VirtualGlobePersonSelectionModel::indexOfPersonItem(const VirtualGlobePersonItem *item) const
{
    if (!m_controller || !item)
        return {};
    if (item == m_controller->allEventsPersonItem())
        return index(0, 0);
    // The inverse of rootItem: position 4 in the list becomes row 5. Items are compared by
    // address, and the const_cast only serves the signature of indexOf. An item that is not in the
    // list, perhaps filtered out since, gives an invalid index.
    const qsizetype row = m_controller->personItems().indexOf(const_cast<VirtualGlobePersonItem *>(item));
    return row < 0 ? QModelIndex() : index(int(row) + 1, 0);
}

QModelIndex VirtualGlobePersonSelectionModel::indexOfEventItem(const VirtualGlobeEventItem *item) const
{
    // A missing event, an event without a person and a person who is not in the list all end as an
    // invalid parent, so the line that reads the person's events runs only with both present.
    const QModelIndex parent = item ? indexOfPersonItem(item->personItem()) : QModelIndex();
    if (!parent.isValid())
        return {};
    const qsizetype row = item->personItem()->eventItems().indexOf(const_cast<VirtualGlobeEventItem *>(item));
    return row < 0 ? QModelIndex() : index(int(row), 0, parent);
}

QModelIndex VirtualGlobePersonSelectionModel::index(int row, int column, const QModelIndex &parent) const
{
    // The bound goes through rowCount, which is 0 below an event, so a third level can never get
    // an index.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // Root rows carry 0; event rows carry their person's row + 1.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
}

QModelIndex VirtualGlobePersonSelectionModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Worked out from the number alone: id 5 gives parent row 4. No item is touched, so this holds
    // even while the list is being exchanged.
    return createIndex(int(child.internalId()) - 1, 0, quintptr(0));
}

int VirtualGlobePersonSelectionModel::rowCount(const QModelIndex &parent) const
{
    if (!m_controller)
        return 0;
    // With 12 persons and the item for all events there are 13 root rows.
    if (!parent.isValid())
        return int(m_controller->personItems().size()) + (m_controller->allEventsPersonItem() ? 1 : 0);
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    VirtualGlobePersonItem *person = rootItem(parent.row());
    return person ? int(person->eventItems().size()) : 0;
}

int VirtualGlobePersonSelectionModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool VirtualGlobePersonSelectionModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant VirtualGlobePersonSelectionModel::data(const QModelIndex &index, int role) const
{
    if (VirtualGlobePersonItem *person = personItemAt(index)) {
        switch (role) {
        case Qt::DisplayRole:
            return person->person() ? person->person()->fullName()
                                    : coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_AllPersons"));
        case Qt::ToolTipRole:
            // The row for all persons has no tooltip; its name is fixed and short.
            return person->person() ? QVariant(person->person()->fullName()) : QVariant();
        case PersonItemRole:
            // The pointer travels as a plain number, so the reader has to cast it back to the type
            // that belongs to the role. The variant does not keep the item alive.
            return QVariant::fromValue(reinterpret_cast<quintptr>(person));
        default:
            return {};
        }
    }
    if (VirtualGlobeEventItem *event = eventItemAt(index)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return event->event()->objectDescription();
        case EventItemRole:
            return QVariant::fromValue(reinterpret_cast<quintptr>(event));
        default:
            return {};
        }
    }
    return {};
}

Qt::ItemFlags VirtualGlobePersonSelectionModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// --- Selection rules -------------------------------------------------------------------------

VirtualGlobePersonSelectionSelectionModel::VirtualGlobePersonSelectionSelectionModel(VirtualGlobePersonSelectionModel *model)
    : QItemSelectionModel(model)
    , m_rows(model)
{
}

// Turns a proposed selection into an allowed one, and what was added decides. A new row for all
// persons stands alone, new persons push out events, and a new event pushes out everything else.
// With event E selected and person P added, the proposal is E and P and the result is P.
QModelIndexList VirtualGlobePersonSelectionSelectionModel::selectionIndexesForProposedSelection(
    const QModelIndexList &current, const QModelIndexList &proposed) const
{
    // persons collects every proposed person, newPersons just those not selected before. With A
    // selected and B added, newPersons is B but persons is A and B, so the selection grows.
    QModelIndexList newPersons, newEvents, persons;
    for (const QModelIndex &index : proposed) {
        const bool person = m_rows->personItemAt(index) != nullptr;
        const bool event = m_rows->eventItemAt(index) != nullptr;
        if (person)
            persons << index;
        if (current.contains(index))
            continue;
        if (person)
            newPersons << index;
        else if (event)
            newEvents << index;
    }
    if (!newPersons.isEmpty()) {
        // A range dragged from the top covers row 0 as well; it then shrinks to that row alone.
        for (const QModelIndex &index : std::as_const(newPersons))
            if (m_rows->isAllPersonsRow(index))
                return {index};
        // The other direction: all persons is selected and a single person is added. The old row
        // is removed from the result, so the added person is what remains.
        const bool allWasSelected =
            std::any_of(current.begin(), current.end(), [this](const QModelIndex &i) { return m_rows->isAllPersonsRow(i); });
        if (allWasSelected)
            persons.erase(std::remove_if(persons.begin(), persons.end(),
                                         [this](const QModelIndex &i) { return m_rows->isAllPersonsRow(i); }),
                          persons.end());
        return persons;
    }
    // One event at most can be selected, however many a range covers. Of event 4 under root row 2
    // and event 7 under root row 1 the latter wins, because the parent's row is compared first.
    if (!newEvents.isEmpty()) {
        // The first in the outline's order.
        std::sort(newEvents.begin(), newEvents.end(), [](const QModelIndex &a, const QModelIndex &b) {
            const int pa = a.parent().row(), pb = b.parent().row();
            return pa != pb ? pa < pb : a.row() < b.row();
        });
        return {newEvents.first()};
    }
    return {};
}

// A single row takes the way through the overload for selections, so it obeys the same rules.
void VirtualGlobePersonSelectionSelectionModel::select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    select(QItemSelection(index, index), command);
}

void VirtualGlobePersonSelectionSelectionModel::select(const QItemSelection &selection,
                                                       QItemSelectionModel::SelectionFlags command)
{
    // While m_direct is set the rows have been decided already and go to the base class
    // unfiltered.
    if (m_direct || command == QItemSelectionModel::NoUpdate) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    const QModelIndexList current = selectedRows();
    // With Clear the proposal starts empty, otherwise from the present rows; the flags are then
    // applied row by row. A selected and Toggle on B proposes A and B, Toggle on B once more
    // proposes A.
    QModelIndexList proposed = (command & QItemSelectionModel::Clear) ? QModelIndexList() : current;
    for (const QModelIndex &index : selection.indexes()) {
        const QModelIndex row = index.siblingAtColumn(0);
        const bool present = proposed.contains(row);
        if ((command & QItemSelectionModel::Select) && !present)
            proposed << row;
        else if ((command & QItemSelectionModel::Deselect) && present)
            proposed.removeAll(row);
        else if (command & QItemSelectionModel::Toggle) {
            if (present)
                proposed.removeAll(row);
            else
                proposed << row;
        }
    }
    selectRowsDirectly(selectionIndexesForProposedSelection(current, proposed));
}

void VirtualGlobePersonSelectionSelectionModel::selectRowsDirectly(const QModelIndexList &rows)
{
    // Sorted copies make the comparison independent of order. If nothing changes, the method
    // returns without a selectionChanged signal, so setting the same rows again causes no round
    // trip through the list controller.
    QModelIndexList sortedNew = rows, sortedOld = selectedRows();
    std::sort(sortedNew.begin(), sortedNew.end());
    std::sort(sortedOld.begin(), sortedOld.end());
    if (sortedNew == sortedOld)
        return;
    QItemSelection selection;
    for (const QModelIndex &row : rows)
        selection.select(row, row);
    m_direct = true;
    // selectionChanged is sent from inside this call, so outlineSelectionDidChange has already run
    // when it returns.
    QItemSelectionModel::select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_direct = false;
}

// --- Cells -----------------------------------------------------------------------------------

QRectF VirtualGlobePersonCell::badgeRect(const QRectF &frame, const QString &text)
{
    const double textWidth = GraphicsAdditions::widthOfString(text, systemFont(11));
    // A short count gets a round badge of 16, a longer one its text plus 4 on either side: a text
    // 6 wide gives 16, one 20 wide gives 28.
    const double bw = std::max(16.0, textWidth + 8);
    // The right edge stays 4 inside the frame and the badge grows to the left. In a frame at 0,
    // 240 wide and 40 high, a badge of 16 starts at x 220 and y 12.
    return {frame.x() + frame.width() - 4 - bw, frame.y() + std::floor((frame.height() - 16) / 2), bw, 16};
}

// An item without a person is the row for all persons: it gets a fixed name, a tinted picture and
// no second line. The colours follow highlighted first and dark second, so a highlighted row looks
// the same in both appearances.
void VirtualGlobePersonCell::drawPersonItem(QPainter &painter, const QRectF &frame, const VirtualGlobePersonItem *item,
                                            bool highlighted, bool dark)
{
    if (!item)
        return;
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    const Person *person = item->person();
    const QString badge = QString::number(item->eventItems().size());
    QString name, second;
    QImage picture;
    bool genderIcon = false;
    if (person) {
        name = person->fullName();
        second = DateParser::displayStringForDateString(person->cachedBirthDate());
        picture = person->bestThumbnailImageWithSize(
            QSize(64, 64), UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("EditUseVisionForFaceDetection")));
        if (picture.isNull()) {
            picture = person->genderIcon();
            // Remembered for the drawing at the end, where the icon stays small in the middle of
            // the square while a photo is fitted into it.
            genderIcon = true;
        }
    } else {
        name = coreVirtualGlobeText(QStringLiteral("_VirtualGlobe_AllPersons"));
        picture = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("VirtualGlobeAllPersons"), QSize(64, 64)),
            dark ? QColor(255, 255, 255, 178) : QColor(0x55, 0x55, 0x55));
    }
    const QColor nameColour = highlighted || dark ? QColor(Qt::white) : QColor::fromRgbF(0.1, 0.1, 0.1);
    const QColor secondColour = highlighted ? QColor(Qt::white) : dark ? QColor::fromRgbF(0.8, 0.8, 0.8) : secondaryLabelColor();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The event count.
    const QRectF badgeBox = badgeRect(frame, badge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted ? QColor(255, 255, 255, 77) : QColor(0, 0, 0, 51));
    painter.drawRoundedRect(badgeBox, 8, 8);
    painter.setPen(Qt::white);
    painter.setFont(systemFont(11));
    painter.drawText(badgeBox.translated(0, 1), Qt::AlignHCenter | Qt::AlignTop, badge);
    // Name and birth date.
    const double textLeft = x + h + 9;
    // Leaves 12 between text and badge: the text ends at x + w - badge width - 16 and the badge
    // starts at x + w - badge width - 4. In a very narrow column the width stops at 0 instead of
    // going negative.
    const double textWidth = std::max(0.0, w - badgeBox.width() - h - 25);
    const QFont nameFont = systemFont(12);
    painter.setFont(nameFont);
    painter.setPen(nameColour);
    // Cutting in the middle keeps the start and the end of a long name readable.
    const QString elided = QFontMetricsF(nameFont).elidedText(name, Qt::ElideMiddle, textWidth);
    // With a birth date the name moves up to 4 and the date stands at 22; without one the name
    // stands alone at 11, nearer the middle of the row.
    if (!second.isEmpty()) {
        painter.drawText(QRectF(textLeft, y + 4, textWidth, h - 10), Qt::AlignLeft | Qt::AlignTop, elided);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(10);
        painter.setFont(mono);
        painter.setPen(secondColour);
        painter.drawText(QRectF(textLeft, y + 22, textWidth, h - 10), Qt::AlignLeft | Qt::AlignTop,
                         QFontMetricsF(mono).elidedText(second, Qt::ElideMiddle, textWidth));
    } else {
        painter.drawText(QRectF(textLeft, y + 11, textWidth, h - 10), Qt::AlignLeft | Qt::AlignTop, elided);
    }
    // The picture.
    const QRectF square(x + 8, y + 4, h - 8, h - 8);
    if (genderIcon) {
        // Centres the 16 wide icon in the square: in a row 44 high the square is 36 and the icon
        // starts 10 inside it.
        const double d = std::floor((h - 8 - 16) / 2);
        painter.drawImage(QRectF(x + 8 + d, y + 4 + d, 16, 16), picture);
    } else if (!picture.isNull()) {
        painter.drawImage(TQDrawing_GeometryHelper::fittedRectInBounds(square, picture.size()), picture);
    }
    painter.restore();
}

void VirtualGlobePersonCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // State_Selected has a narrower meaning here than usual: drawRow sets it for a selected row
    // only if the outline has the focus in an active window.
    const auto *model = qobject_cast<const VirtualGlobePersonSelectionModel *>(index.model());
    if (model)
        drawPersonItem(*painter, option.rect, model->personItemAt(index), option.state & QStyle::State_Selected, isDark());
}

QSize VirtualGlobePersonCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), RowHeight};
}

QFont VirtualGlobeEventCell::textFont()
{
    return systemFont(11);
}

double VirtualGlobeEventCell::heightOfCellForDate(const QString &date, const QString &eventDescription, double width)
{
    // What is left for the text after the fixed parts: 174 in an outline 260 wide. Date and
    // description are both wrapped to this width, so the height depends on the width of the
    // column.
    const double t = width - 66 - 16 - 4;
    const QFont font = textFont();
    const double sum = GraphicsAdditions::heightOfStringWhenDrawingWithWidth(date, t, font)
                       + GraphicsAdditions::heightOfStringWhenDrawingWithWidth(eventDescription, t, font);
    // The 8 are 4 above the text, where drawEventItem starts, and 4 below. Texts of 28 in all give
    // 36; anything under 16 gives the minimum of 24, which is also what 16 gives.
    return sum < 16 ? 24 : sum + 8;
}

void VirtualGlobeEventCell::drawEventItem(QPainter &painter, const QRectF &frame, const VirtualGlobeEventItem *item,
                                          bool highlighted, bool dark)
{
    if (!item || !item->event())
        return;
    const Event *event = item->event();
    const double x = frame.x(), y = frame.y(), w = frame.width(), h = frame.height();
    painter.save();
    QImage icon = ImageCatalog::imageNamed(event->objectIcon(), QSize(32, 32));
    if (!icon.isNull()) {
        // Only icons with transparency are tinted for the dark appearance; an opaque one is drawn
        // in its own colours.
        if (dark && icon.hasAlphaChannel())
            icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(icon, QColor(255, 255, 255, 128));
        painter.drawImage(iconRectForCellFrame(frame), icon);
    }
    const QFont font = textFont();
    painter.setFont(font);
    const QString date = DateParser::displayStringForDateString(event->date());
    const QString description = event->objectDescription();
    const double textWidth = std::max(0.0, w - TextLeft);
    // Stays 0 when the event has no date, and the description then moves up into the date's place.
    // With a date 14 high the description starts at y + 18, without one at y + 4.
    double dateHeight = 0;
    if (!date.isEmpty()) {
        dateHeight = GraphicsAdditions::heightOfStringWhenDrawingWithWidth(date, textWidth, font);
        painter.setPen(highlighted || dark ? QColor(Qt::white) : QColor::fromRgbF(0.1, 0.1, 0.1));
        painter.drawText(QRectF(x + TextLeft, y + 4, textWidth, dateHeight), Qt::TextWordWrap, date);
    }
    if (!description.isEmpty()) {
        painter.setPen(highlighted ? QColor(Qt::white) : dark ? QColor::fromRgbF(0.8, 0.8, 0.8) : secondaryLabelColor());
        const QRectF box = dateHeight <= 0 ? QRectF(x + TextLeft, y + 4, textWidth, h)
                                           : QRectF(x + TextLeft, y + 4 + dateHeight, textWidth, h - dateHeight);
        painter.drawText(box, Qt::TextWordWrap, description);
    }
    painter.restore();
}

void VirtualGlobeEventCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const VirtualGlobePersonSelectionModel *>(index.model());
    if (model)
        drawEventItem(*painter, option.rect, model->eventItemAt(index), option.state & QStyle::State_Selected, isDark());
}

QSize VirtualGlobeEventCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const VirtualGlobePersonSelectionModel *>(index.model());
    const VirtualGlobeEventItem *item = model ? model->eventItemAt(index) : nullptr;
    // The width of the view is preferred to the option's rectangle, because the wrapped height is
    // only right for the width the row really gets.
    const double width = option.widget ? option.widget->width() : option.rect.width();
    if (!item || !item->event())
        return {int(width), 0};
    // Rounded up, so that a fraction does not cut off the last line.
    return {int(width), int(std::ceil(heightOfCellForDate(
                            DateParser::displayStringForDateString(item->event()->date()),
                            item->event()->objectDescription(), width)))};
}

// --- Outline ---------------------------------------------------------------------------------

VirtualGlobePersonSelectionOutlineView::VirtualGlobePersonSelectionOutlineView(QWidget *parent)
    : QTreeView(parent)
    , m_personCell(new VirtualGlobePersonCell(this))
    , m_eventCell(new VirtualGlobeEventCell(this))
{
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    // Ranges and additions are let through here; VirtualGlobePersonSelectionSelectionModel reduces
    // them afterwards.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt finds clicks on the branch area by the indentation, so this width also decides where a
    // click opens or closes a person. It has to cover the triangle that drawRow paints from 2 to
    // 14.
    setIndentation(TriangleWidth);
    setRootIsDecorated(true);
    // A double click on a person is passed to the pane, so it must not open or close the row as
    // well.
    setExpandsOnDoubleClick(false);
    // Event rows differ in height with their wrapped texts; uniform heights would size every row
    // like the first.
    setUniformRowHeights(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
}

QAbstractItemDelegate *VirtualGlobePersonSelectionOutlineView::itemDelegateForIndex(const QModelIndex &index) const
{
    // The level decides the cell: a row with a parent is an event, a row without one is a person
    // or the row for all persons.
    return index.parent().isValid() ? static_cast<QAbstractItemDelegate *>(m_eventCell) : m_personCell;
}

// Replaces Qt's indentation: an event cell runs over the whole width and keeps its own distance
// inside, a person cell starts to the right of the triangle.
QRect VirtualGlobePersonSelectionOutlineView::cellRectForRow(const QRect &rowRect, const QModelIndex &index) const
{
    const int width = viewport()->width();
    if (index.parent().isValid())
        return QRect(0, rowRect.y(), width, rowRect.height());
    return QRect(TriangleWidth, rowRect.y(), std::max(0, width - TriangleWidth), rowRect.height());
}

void VirtualGlobePersonSelectionOutlineView::drawBranches(QPainter *, const QRect &, const QModelIndex &) const
{
    // The triangles are drawn with the rows.
}

// Does not call QTreeView::drawRow, so everything visible in a row is painted here, from back to
// front: selection or hairline, triangle, then the cell with its texts.
void VirtualGlobePersonSelectionOutlineView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const VirtualGlobePersonSelectionModel *>(model());
    if (!rows)
        return;
    const bool dark = isDark();
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    // Starts at 0 and spans the viewport, so that the selection also lies under the triangle and
    // not just under the indented part.
    const QRect rowRect(0, option.rect.y(), viewport()->width(), option.rect.height());
    VirtualGlobePersonItem *person = rows->personItemAt(index);
    painter->save();
    if (selected) {
        AquaSelectionTableRowView::drawSelectionInRect(*painter, rowRect, QColor(),
                                                       hasFocus() && window()->isActiveWindow(), this);
    } else if (person && !rows->isAllPersonsRow(index)) {
        // A hairline along the top of a person row, starting 66 points in.
        painter->fillRect(QRectF(rowRect.x() + 66, rowRect.y(), rowRect.width() - rowRect.x() - 66, 0.5),
                          dark ? QColor::fromRgbF(0.5, 0.5, 0.5) : QColor::fromRgbF(0.9, 0.9, 0.9));
    }
    // A person without events has nothing to open and gets no triangle. In a row 44 high the
    // triangle sits 16 below the top.
    if (person && !person->eventItems().isEmpty()) {
        const QImage triangle = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
            TQDrawing_ImagesHelper::imageNamed(isExpanded(index) ? QStringLiteral("VirtualGlobeTriangleOn")
                                                                 : QStringLiteral("VirtualGlobeTriangleOff"),
                                               QSize(24, 24)),
            selected || dark ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 140));
        painter->drawImage(QRectF(2, rowRect.y() + (rowRect.height() - 12) / 2.0, 12, 12), triangle);
    }
    painter->restore();
    QStyleOptionViewItem cellOption = option;
    cellOption.rect = cellRectForRow(rowRect, index);
    // White texts on the key selection only; the inactive one is too light for them.
    if (selected && hasFocus() && window()->isActiveWindow())
        cellOption.state |= QStyle::State_Selected;
    else
        cellOption.state &= ~QStyle::State_Selected;
    itemDelegateForIndex(index)->paint(painter, cellOption, index);
}

// --- Person and event column -----------------------------------------------------------------

VirtualGlobePersonSelectionSubViewController::VirtualGlobePersonSelectionSubViewController(
    FunctionPaneContainerView *containerView)
    : BaseFunctionPaneContainerSubViewController(containerView)
{
    // The lambda holds a plain this, so teardown has to remove the observer before the object goes
    // away.
    NotificationCenter::defaultCenter().addObserver(this, CommonColorsHelper::UserInterfaceAppearanceDidChangeNotification,
                                                    [this](const Notification &) { updateColorForAppearanceChange(); });
}

VirtualGlobePersonSelectionSubViewController::~VirtualGlobePersonSelectionSubViewController()
{
    VirtualGlobePersonSelectionSubViewController::teardown();
}

VirtualGlobePane *VirtualGlobePersonSelectionSubViewController::pane() const
{
    // Null if the column is not in a VirtualGlobePane; the callers test for that.
    return qobject_cast<VirtualGlobePane *>(functionPane());
}

bool VirtualGlobePersonSelectionSubViewController::manuallyCreateContentView()
{
    auto *content = new QWidget;
    content->resize(260, 600);
    content->setAutoFillBackground(true);
    setContentView(content);
    // The one place where the list controller is fetched. Without it the column still gets its
    // outline, but the model has no rows and there is no search view.
    VirtualGlobeView *globe = pane() ? pane()->virtualGlobeView() : nullptr;
    m_listController = globe ? globe->virtualGlobeListController() : nullptr;
    m_model = new VirtualGlobePersonSelectionModel(m_listController, this);
    m_selection = new VirtualGlobePersonSelectionSelectionModel(m_model);
    m_outline = new VirtualGlobePersonSelectionOutlineView(content);
    m_outline->setModel(m_model);
    // Has to follow setModel, which installs a default selection model and would replace this one;
    // the selection rules would then be gone.
    m_outline->setSelectionModel(m_selection);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, [this] { outlineSelectionDidChange(); });
    connect(m_outline, &QTreeView::doubleClicked, this, &VirtualGlobePersonSelectionSubViewController::doubleClickedPersonSelection);
    connect(m_outline, &QTreeView::expanded, m_outline, qOverload<>(&QWidget::update));
    connect(m_outline, &QTreeView::collapsed, m_outline, qOverload<>(&QWidget::update));
    ManagedObjectContext *context = managedObjectContext();
    if (m_listController)
        m_searchView = new VirtualGlobePaneSearchView(content->rect(), this, m_listController->searchOptions(), context, content);
    // release() ends the ownership of the smart pointer that create returns. The result may be
    // null, which is why each later use of the view tests it.
    m_scopeSelectionView = ScopeSelectionView::create(content->rect(), this, QStringLiteral("Person"), false, context, content)
                               .release();
    if (m_scopeSelectionView)
        m_scopeSelectionView->setScopeSelectionViewDelegate(this);
    content->installEventFilter(this);
    if (m_listController) {
        // Registered only now, because the callbacks work on the model, the selection model and
        // the outline made above.
        m_listController->addDelegate(this);
        // The list may have been built before this column existed. That report did not reach this
        // delegate, so rows and selection are fetched here.
        if (m_listController->hasBuilt()) {
            m_model->reload();
            mirrorSelection();
        }
    }
    updateColorForAppearanceChange();
    // The content got its size before the event filter was installed, so the first layout has to
    // be started by hand.
    contentViewFrameDidChange();
    return true;
}

bool VirtualGlobePersonSelectionSubViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contentView() && event->type() == QEvent::Resize)
        contentViewFrameDidChange();
    return BaseFunctionPaneContainerSubViewController::eventFilter(watched, event);
}

void VirtualGlobePersonSelectionSubViewController::contentViewFrameDidChange()
{
    QWidget *content = contentView();
    if (!content)
        return;
    const QRect b = content->rect();
    // Stacks the views from the top: scope, search, and the outline in what is left. top moves on
    // only inside the branch of a view that exists, so a missing one leaves no gap. Each of the
    // upper two is at least 28 high.
    int top = TopViewsInset;
    if (m_scopeSelectionView) {
        const int h = std::max(m_scopeSelectionView->minimalHeight(), 28);
        m_scopeSelectionView->setGeometry(b.x() + TopViewsInset, top, b.width() - 2 * TopViewsInset, h);
        top += h + TopViewsGap;
    }
    if (m_searchView) {
        const int h = std::max(int(std::ceil(m_searchView->minimalHeight())), 28);
        m_searchView->setFrame(QRect(b.x() + TopViewsInset, top, b.width() - 2 * TopViewsInset, h));
        top += h + TopViewsGap;
    }
    if (m_outline)
        m_outline->setGeometry(b.x(), top, b.width(), std::max(0, b.height() - top));
}

void VirtualGlobePersonSelectionSubViewController::updateColorForAppearanceChange()
{
    QWidget *content = contentView();
    // The observer is registered in the constructor, so the appearance can change before the
    // content has been created.
    if (!content || !m_outline)
        return;
    const bool light = CommonColorsHelper::userInterfaceAppearance() == 0;
    // In the light appearance content and outline share one colour. Otherwise the outline is
    // shifted further than the content, by 0.125 against 0.08, which sets the list apart from the
    // area above it.
    const QColor contentColour = light ? CommonColorsHelper::predominentBackgroundColor()
                                       : CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.08);
    const QColor outlineColour = light ? CommonColorsHelper::predominentBackgroundColor()
                                       : CommonColorsHelper::predominantBackgroundColorShiftedToInvertedByFactor(0.125);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, contentColour);
    content->setPalette(palette);
    QPalette outlinePalette = m_outline->palette();
    outlinePalette.setColor(QPalette::Base, outlineColour);
    outlinePalette.setColor(QPalette::Window, outlineColour);
    m_outline->setPalette(outlinePalette);
    m_outline->viewport()->update();
}

void VirtualGlobePersonSelectionSubViewController::outlineSelectionDidChange()
{
    // Without the test of m_mirroring, a selection that mirrorSelection copies from the list
    // controller would be sent straight back to it.
    if (m_mirroring || !m_listController || !m_model)
        return;
    QModelIndexList rows = m_selection->selectedRows();
    // selectedRows() promises no order, and the first event depends on it. Rows are compared by
    // root row, then by 0 for a person or event row + 1: person 2 is (2, 0), its first event (2,
    // 1), person 3 is (3, 0).
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
        const int pa = a.parent().isValid() ? a.parent().row() : a.row();
        const int pb = b.parent().isValid() ? b.parent().row() : b.row();
        if (pa != pb)
            return pa < pb;
        return (a.parent().isValid() ? a.row() + 1 : 0) < (b.parent().isValid() ? b.row() + 1 : 0);
    });
    QList<VirtualGlobePersonItem *> persons;
    VirtualGlobeEventItem *firstEvent = nullptr;
    for (const QModelIndex &row : std::as_const(rows)) {
        if (VirtualGlobePersonItem *person = m_model->personItemAt(row)) {
            persons << person;
        } else if (VirtualGlobeEventItem *event = m_model->eventItemAt(row)) {
            if (!firstEvent)
                firstEvent = event;
            // An event brings its person along, once at most, so the list controller never gets an
            // event whose person is missing from the list.
            if (event->personItem() && !persons.contains(event->personItem()))
                persons << event->personItem();
        }
    }
    m_listController->updateForSelectedPersonItems(persons, firstEvent);
}

// Copies the list controller's choice into the outline. A selected event is shown by its own row
// alone and not by its person's row, as the selection rules allow no mixture; without an event all
// selected persons are marked. With no selected persons the outline keeps the rows it has.
void VirtualGlobePersonSelectionSubViewController::mirrorSelection()
{
    if (!m_listController || !m_outline)
        return;
    const QList<VirtualGlobePersonItem *> &persons = m_listController->selectedPersonItems();
    VirtualGlobeEventItem *event = m_listController->selectedEventItem();
    // Stays set over all the changes below, because selectionChanged arrives while they are being
    // made. A return added before it is cleared would leave later clicks without effect.
    m_mirroring = true;
    if (event && !persons.isEmpty()) {
        const QModelIndex person = m_model->indexOfPersonItem(event->personItem());
        // The person has to be open first: a row inside a closed one has no place in the view to
        // scroll to.
        if (person.isValid())
            m_outline->expand(person);
        const QModelIndex row = m_model->indexOfEventItem(event);
        if (row.isValid()) {
            m_selection->selectRowsDirectly({row});
            // Moves the keyboard position to the event, so that the arrow keys go on from there;
            // NoUpdate leaves the selection alone.
            m_selection->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
            m_outline->scrollTo(row);
        }
    } else if (!persons.isEmpty()) {
        QModelIndexList rows;
        for (VirtualGlobePersonItem *item : persons)
            if (const QModelIndex row = m_model->indexOfPersonItem(item); row.isValid())
                rows << row;
        m_selection->selectRowsDirectly(rows);
    }
    m_mirroring = false;
}

void VirtualGlobePersonSelectionSubViewController::virtualGlobeListControllerDidChangeContent(VirtualGlobeListController *)
{
    if (!m_model)
        return;
    // The reset drops the selection and the open rows, so mirroring has to come second, when rows
    // can be looked up at their new positions.
    m_model->reload();
    mirrorSelection();
}

void VirtualGlobePersonSelectionSubViewController::virtualGlobeListControllerDidChangeSelection(VirtualGlobeListController *)
{
    // If the outline already shows this choice, selectRowsDirectly finds equal rows and changes
    // nothing. The pane stores the choice in either case.
    mirrorSelection();
    if (VirtualGlobePane *p = pane())
        p->saveCurrentSelectionToFunctionPaneDescription();
}

bool VirtualGlobePersonSelectionSubViewController::virtualGlobeListControllerWantsInitialSelection(
    VirtualGlobeListController *, QList<VirtualGlobePersonItem *> *personItems, VirtualGlobeEventItem **eventItem)
{
    VirtualGlobePane *p = pane();
    if (!p)
        return false;
    p->returnPersonItemsToSelectInitially(personItems, eventItem);
    return true;
}

QVariantMap *VirtualGlobePersonSelectionSubViewController::virtualGlobeListControllerWantsFunctionPaneDescriptionAttributes(
    VirtualGlobeListController *)
{
    VirtualGlobePane *p = pane();
    // Points into the description itself and is no copy, so what is written through it lands in
    // the description. It is valid only as long as that description lives, and null if there is
    // none.
    return p && p->functionPaneDescription() ? &p->functionPaneDescription()->attributes() : nullptr;
}

void VirtualGlobePersonSelectionSubViewController::selectedScopeDidChange(ScopeSelectionView *view)
{
    // A null view is passed on as a null scope.
    if (m_listController)
        m_listController->setSelectedScope(view ? view->selectedScope() : nullptr);
}

void VirtualGlobePersonSelectionSubViewController::doubleClickedPersonSelection(const QModelIndex &index)
{
    VirtualGlobePersonItem *item = m_model ? m_model->personItemAt(index) : nullptr;
    if (item && item->person())
        if (VirtualGlobePane *p = pane())
            p->personSelectionDoubleClickedPerson(item->person());
}

void VirtualGlobePersonSelectionSubViewController::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    NotificationCenter::defaultCenter().removeObserver(this);
    if (m_listController)
        m_listController->removeDelegate(this);
    // From here on outlineSelectionDidChange, mirrorSelection and selectedScopeDidChange end at
    // their null test, should one of the views still report something during the clean-up.
    m_listController = nullptr;
    if (m_searchView)
        m_searchView->teardown();
    if (m_scopeSelectionView) {
        // The delegate is taken away first, so the view cannot call back into this column while it
        // is being torn down.
        m_scopeSelectionView->setScopeSelectionViewDelegate(nullptr);
        m_scopeSelectionView->teardown();
    }
    // The base class comes last, when the column's own views and observers have been dealt with.
    BaseFunctionPaneContainerSubViewController::teardown();
}

// Nothing here constructs the columns directly; they are registered by class, to match the names
// that VirtualGlobePane declares.
ALR_REGISTER_SUBVIEW_CONTROLLER(VirtualGlobeMainViewSubViewController)
ALR_REGISTER_SUBVIEW_CONTROLLER(VirtualGlobePersonSelectionSubViewController)
