/*
 * Shows the persons delivered by a scanner list handler in a table, with search, sorting and scan
 * progress in the bottom bar. The handler owns the sorted and filtered list; the model reads it by
 * row and caches one dictionary per row for the cell view to paint. Search and sort controls just
 * pass their settings to the handler, whose update callback reloads the model, the empty-list text
 * and the count-dependent button. The pane listens to the handler and starts it once added, stops
 * it on removal and gives it back in teardown().
 */
#include "familysearch/FamilySearchBaseBackgroundScannerListPane.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "controls/ButtonBar.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsSpinner.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/panes/ObjectEditFunctionPaneDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "familysearch/FamilySearchBackgroundScannerListCellView.h"
#include "familysearch/FamilySearchPersonStatusSectionedView.h"
#include "familysearch/FamilySearchStandardAnswers.h"
#include "panes/PaneBarButtons.h"
#include "panes/PathPaneContainerController.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

FamilySearchBackgroundScannerListModel::FamilySearchBackgroundScannerListModel(FamilySearchBaseBackgroundScannerListPane *pane)
    : QAbstractListModel(nullptr)
    , m_pane(pane)
{
}

// The list is flat, so a valid parent has no rows. The count is also 0 once the pane has let go of
// its handler, which empties the table during teardown.
int FamilySearchBackgroundScannerListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_pane || !m_pane->backgroundScannerListHandler())
        return 0;
    return int(m_pane->backgroundScannerListHandler()->sortedAndFilteredResultsToDisplay().size());
}

QVariant FamilySearchBackgroundScannerListModel::data(const QModelIndex &index, int role) const
{
    // Looked up before the role is considered, so a row past the end of the current list answers
    // with an invalid value for every role.
    Person *person = m_pane ? m_pane->personAtRow(index.row()) : nullptr;
    if (!person)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return person->fullName();
    if (role != Qt::UserRole)
        return {};
    // Painting asks for the dictionary again and again, and building it fetches places, dates and
    // images, so it is made on first use. The key is the row number: once the order or filter
    // changes an entry may belong to another person, and reload() must be called.
    auto found = m_dictionaries.constFind(index.row());
    if (found == m_dictionaries.cend())
        found = m_dictionaries.insert(index.row(), m_pane->rowDictionaryForPerson(person));
    return found.value();
}

Qt::ItemFlags FamilySearchBackgroundScannerListModel::flags(const QModelIndex &index) const
{
    // Rows are never selected: a click reaches only the cell's buttons.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void FamilySearchBackgroundScannerListModel::reload()
{
    beginResetModel();
    // Cleared inside the reset, so views that ask again after endResetModel() get dictionaries
    // built for the new order.
    m_dictionaries.clear();
    endResetModel();
}

FamilySearchBaseBackgroundScannerListPane::FamilySearchBaseBackgroundScannerListPane(
    const FunctionPaneDescriptionPtr &description, std::unique_ptr<FamilySearchBaseBackgroundScannerListHandler> handler)
    : FamilySearchBasePane(description)
    , m_handler(std::move(handler))
{
}

// Covers a pane destroyed without teardown(), which would have emptied m_handler already; the
// handler is thus returned once.
FamilySearchBaseBackgroundScannerListPane::~FamilySearchBaseBackgroundScannerListPane()
{
    if (m_handler)
        m_handler->teardownAndReturnToDocumentManager();
}

// Any link in the chain may be missing, and each step passes null on, so the result can be null.
FamilySearchDocumentManager *FamilySearchBaseBackgroundScannerListPane::documentManagerForDescription(
    const FunctionPaneDescriptionPtr &description)
{
    ManagedObjectContext *context = description ? description->managedObjectContext() : nullptr;
    CoreDataPackageController *package = context ? context->coreDataPackageController() : nullptr;
    return package ? package->familySearchDocumentManager() : nullptr;
}

QString FamilySearchBaseBackgroundScannerListPane::familySearchText(const QString &key) const
{
    return L10n::app(key, QStringLiteral("FamilySearch"));
}

QVariantMap FamilySearchBaseBackgroundScannerListPane::resultDictionary(const FamilySearchBackgroundScannerResult &result)
{
    return {{QStringLiteral("familySearchID"), result.familySearchID},
            {QStringLiteral("count"), result.count},
            {QStringLiteral("ids"), result.identifiers()}};
}

FamilySearchBackgroundScanner *FamilySearchBaseBackgroundScannerListPane::backgroundScanner() const
{
    return m_handler ? m_handler->backgroundScanner() : nullptr;
}

QWidget *FamilySearchBaseBackgroundScannerListPane::createContainerViewForContent()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("FamilySearchBackgroundScannerListPaneContent"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new AquaSelectionInfoTableView(view);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    // Neither selection nor focus is wanted here, in line with the model's flags: clicks are meant
    // for the buttons inside the cells.
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setShowGrid(false);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    // Rows have one fixed height, taken from the cell view's constant, so the table need not ask
    // for a size hint row by row.
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->verticalHeader()->setDefaultSectionSize(FamilySearchBackgroundScannerListCellView::RowHeight);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setMouseTracking(true);
    m_tableView->setShouldDelayShowingEmptyListPlaceholder(false);
    m_model = new FamilySearchBackgroundScannerListModel(this);
    // Both the model and the delegate are made without a parent. The table does not take them over
    // by itself, so it is made their parent here and they are deleted with it.
    m_model->setParent(m_tableView);
    m_tableView->setModel(m_model);
    m_cellView = createCellView();
    // A subclass may supply no cell view; the table then keeps its standard delegate.
    if (m_cellView) {
        m_cellView->setParent(m_tableView);
        m_tableView->setItemDelegate(m_cellView);
    }
    QPointer<FamilySearchBaseBackgroundScannerListPane> self(this);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [self](const QModelIndex &index) {
        if (self)
            self->rowDoubleClicked(index);
    });
    layout->addWidget(m_tableView, 1);
    m_container = view;
    // Called after m_container is set, because before that the method has no layout to apply the
    // margins to.
    layoutMarginsChanged();
    return view;
}

void FamilySearchBaseBackgroundScannerListPane::layoutMarginsChanged()
{
    FamilySearchBasePane::layoutMarginsChanged();
    // The margins can change before the content exists. The sides stay at 0, so the table uses the
    // full width, while the top and bottom margins keep rows clear of the bars.
    if (m_container && m_container->layout())
        m_container->layout()->setContentsMargins(0, topLayoutMargin(), 0, bottomLayoutMargin());
}

void FamilySearchBaseBackgroundScannerListPane::pathPaneContainerControllerDidFinishAddingPane()
{
    FamilySearchBasePane::pathPaneContainerControllerDidFinishAddingPane();
    if (m_handler) {
        // Registered before start(), so that a result reported during the start already reaches
        // this pane.
        m_handler->addDelegate(this);
        m_handler->start();
    }
    displayContainerViewForContentAsFrontView();
    updateEmptyListInformativeString();
}

void FamilySearchBaseBackgroundScannerListPane::paneWillBeRemoved()
{
    FamilySearchBasePane::paneWillBeRemoved();
    // Only stopped here; the pane keeps its handler, and with it the list, until teardown() or the
    // destructor.
    if (m_handler)
        m_handler->stop();
}

void FamilySearchBaseBackgroundScannerListPane::teardown()
{
    // The flag lets the list's own part run once, while the base teardown is called each time.
    if (!m_listTornDown) {
        m_listTornDown = true;
        if (m_handler) {
            m_handler->teardownAndReturnToDocumentManager();
            // The handler goes before the model is reloaded: the model then reports 0 rows and no
            // cell can reach a Person through it any more.
            m_handler.reset();
        }
        if (m_model)
            m_model->reload();
        // The button may outlive this pane's part in the bar, so it must not call back for a menu.
        if (m_sortingPopupButton)
            m_sortingPopupButton->setDelegate(nullptr);
        // Made without a parent, so nothing else deletes it; its actions go with it.
        delete m_sortingMenu;
        m_sortingPopupButton = nullptr;
        m_searchField = nullptr;
    }
    FamilySearchBasePane::teardown();
}

// Row numbers come from views and mouse events and may lag behind the list, so anything outside
// the current range gives null.
Person *FamilySearchBaseBackgroundScannerListPane::personAtRow(int row) const
{
    if (!m_handler)
        return nullptr;
    const QList<Person *> &persons = m_handler->sortedAndFilteredResultsToDisplay();
    return row >= 0 && row < persons.size() ? persons.at(row) : nullptr;
}

QVariantMap FamilySearchBaseBackgroundScannerListPane::rowDictionaryForPerson(Person *person) const
{
    QVariantMap d;
    if (!person)
        return d;
    // Leaves empty values out, so a missing key and an empty value look alike to the cell view.
    // Images need their own test: a QImage has no string form, and toString() would make every
    // picture look empty.
    auto put = [&d](const char *key, const QVariant &value) {
        const bool empty = value.metaType().id() == QMetaType::QImage ? value.value<QImage>().isNull()
                                                                      : value.toString().isEmpty();
        if (!empty)
            d.insert(QLatin1String(key), value);
    };
    put("personFullName", person->fullNameWithAllConfiguredAdditionalNames());
    put("personBirthDate", DateParser::displayStringForDateString(person->cachedBirthDate()));
    put("personBirthLocation", person->birthPlace());
    put("personDeathDate", DateParser::displayStringForDateString(person->cachedDeathDate()));
    put("personDeathLocation", person->deathPlace());
    put("personGenderIcon", person->genderIcon());
    // Asked for larger than the square it is painted in, so that drawing scales it down rather
    // than up.
    put("personPicture", person->bestThumbnailImageWithSize(QSize(100, 100), true));
    // Starts as true, so a label image is added only if the call reports that there is one.
    bool noLabel = true;
    const QImage label = person->labelImageByExludingEmptyMark(true, &noLabel);
    if (!noLabel)
        put("labelImage", label);
    // Comes last, so a key the subclass sets under one of the names above replaces the value put
    // there.
    addMemberKeysToRowDictionary(d, person);
    return d;
}

ButtonBarButton *FamilySearchBaseBackgroundScannerListPane::makeBarButton(const QString &maskImage,
                                                                          const QString &labelKey,
                                                                          const QString &objectName,
                                                                          std::function<void()> action)
{
    // The bar button may exist longer than the pane; the weak pointer then turns a click into
    // nothing. An empty action is ignored as well.
    QPointer<FamilySearchBaseBackgroundScannerListPane> self(this);
    ButtonBarButton *button = PaneBarButtons::makeButton(maskImage, text(labelKey), QString(),
                                                         [self, action](QWidget *) {
                                                             if (self && action)
                                                                 action();
                                                         },
                                                         ButtonBarButton::EdgeInsets());
    button->setObjectName(objectName);
    return button;
}

// Runs again whenever the bar is filled anew, for instance after a change of scanner state. The
// spinner, label, sort button and search field are therefore made once and merely added again,
// which keeps the search text and the sort menu.
void FamilySearchBaseBackgroundScannerListPane::populateBottomButtonBar(ButtonBar *bar)
{
    FamilySearchBasePane::populateBottomButtonBar(bar);
    if (!bar)
        return;
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    // The spinner and label are added just while a scan runs; a refill in another state leaves
    // them out.
    if (scanner && scanner->state() == FamilySearchBackgroundScanner::StateScanning) {
        if (!m_scanningSpinner) {
            m_scanningSpinner = new ControlsSpinner;
            m_scanningSpinner->setObjectName(QStringLiteral("scanningProgressIndicator"));
            m_scanningSpinner->setFixedSize(16, 16);
        }
        m_scanningSpinner->startAnimation();
        if (!m_scanningLabel) {
            m_scanningLabel = new QLabel;
            m_scanningLabel->setObjectName(QStringLiteral("scanningLabel"));
            QFont small = m_scanningLabel->font();
            small.setPointSizeF(small.pointSizeF() - 1);
            m_scanningLabel->setFont(small);
        }
        m_scanningLabel->setText(text(textKeyStem() + QStringLiteral("_ScanningBottomBarLabel")));
        // Sized to its new text before it goes into the bar.
        m_scanningLabel->adjustSize();
        bar->addView(m_scanningSpinner, false, ButtonBar::Center);
        bar->addView(m_scanningLabel, false, ButtonBar::Center);
    }
    for (ButtonBarButton *button : memberBarButtons())
        bar->addView(button, true, ButtonBar::Left);
    // Set here as well as after each list update, because memberBarButtons() may just have made
    // the button.
    if (ButtonBarButton *button = countDependentButton())
        button->setEnabled(m_handler && !m_handler->sortedAndFilteredResultsToDisplay().isEmpty());

    // The sort pop-up at the right edge, the search field to its left.
    if (!m_sortingPopupButton && m_handler) {
        // One menu holds two independent groups: the sort keys and, below the separator, the two
        // directions. Each item carries its key or direction as data, and
        // updateSelectionInSortingPopup() tells the groups apart by that.
        m_sortingMenu = new QMenu;
        m_sortingMenu->setObjectName(QStringLiteral("sortingPopupMenu"));
        const QStringList keys = m_handler->sortKeys();
        for (const QString &key : keys) {
            QAction *item = m_sortingMenu->addAction(FamilySearchBaseBackgroundScannerListHandler::localizedStringForSortKey(key));
            item->setData(key);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, item] { sortingPopupButtonChanged(item); });
        }
        m_sortingMenu->addSeparator();
        for (const auto &[order, key] : {std::pair{AscendingSortOrder, "_Common_AscendingSortOrder"},
                                         std::pair{DescendingSortOrder, "_Common_DescendingSortOrder"}}) {
            QAction *item = m_sortingMenu->addAction(L10n::core(QLatin1String(key), QStringLiteral("CoreCommon")));
            item->setData(order);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, item] { sortingPopupOrderChanged(item); });
        }
        m_sortingPopupButton = new ButtonBarPopUpButton(
            TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SectionedListSortNormalIcon"), true, QSize(16, 16)),
            QString(), QString(), {});
        m_sortingPopupButton->setObjectName(QStringLiteral("sortingPopupButton"));
        m_sortingPopupButton->setDelegate(this);
        // Needs both menu and button in place, since it sets the check marks as well as the
        // button's icon and label.
        updateSelectionInSortingPopup();
    }
    if (m_sortingPopupButton)
        bar->addView(m_sortingPopupButton, true, ButtonBar::Right);
    if (!m_searchField) {
        m_searchField = standardSearchFieldForBarWithWidth(150);
        m_searchField->setObjectName(QStringLiteral("searchField"));
        connect(m_searchField, &QLineEdit::textChanged, this, [this] { searchFieldDidChange(); });
    }
    bar->addView(m_searchField, false, ButtonBar::Right);
}

QMenu *FamilySearchBaseBackgroundScannerListPane::menuForButtonBarPopUpButton(ButtonBarPopUpButton *button)
{
    if (button != m_sortingPopupButton || !m_sortingMenu)
        return nullptr;
    // The button deletes the menu it is handed; it gets a copy of the kept one.
    auto *menu = new QMenu;
    // The copy lists the same QAction objects, which the kept menu owns. Check marks and triggers
    // thus work as in the original, and deleting the copy leaves the actions alive.
    for (QAction *item : m_sortingMenu->actions())
        menu->addAction(item);
    return menu;
}

void FamilySearchBaseBackgroundScannerListPane::sortingPopupButtonChanged(QAction *sender)
{
    if (m_handler && sender)
        m_handler->setCurrentSortKey(sender->data().toString());
    // Needed even if the key stays the same: triggering a checkable item toggles it, so picking
    // the current key would otherwise remove its mark.
    updateSelectionInSortingPopup();
}

void FamilySearchBaseBackgroundScannerListPane::sortingPopupOrderChanged(QAction *sender)
{
    if (!m_handler || !sender)
        return;
    if (sender->data().toString() == AscendingSortOrder)
        m_handler->setSortDescending(false);
    else if (sender->data().toString() == DescendingSortOrder)
        m_handler->setSortDescending(true);
    // Restores the marks as for the keys; choosing the direction already in force would otherwise
    // leave both unchecked.
    updateSelectionInSortingPopup();
}

void FamilySearchBaseBackgroundScannerListPane::searchFieldDidChange()
{
    if (m_handler && m_searchField)
        m_handler->setFilterString(m_searchField->text());
}

// Brings menu and button in line with the handler, which holds the actual settings. The icon tells
// the direction, the label the key.
void FamilySearchBaseBackgroundScannerListPane::updateSelectionInSortingPopup()
{
    if (!m_sortingMenu || !m_handler)
        return;
    const QString current = m_handler->currentSortKey();
    // Found in a pass of its own, because the second pass changes the key items only if one of
    // them matches. For an unknown current key their marks and the button's label stay as they
    // were.
    QAction *selected = nullptr;
    for (QAction *item : m_sortingMenu->actions())
        if (!item->isSeparator() && item->data().toString() == current)
            selected = item;
    for (QAction *item : m_sortingMenu->actions()) {
        const QString value = item->data().toString();
        if (value == AscendingSortOrder)
            item->setChecked(!m_handler->sortDescending());
        else if (value == DescendingSortOrder)
            item->setChecked(m_handler->sortDescending());
        else if (selected && !item->isSeparator())
            item->setChecked(item == selected);
    }
    if (m_sortingPopupButton)
        m_sortingPopupButton->setMaskImage(ButtonBarPopUpButton::imageWithDropDownTriangle(TQDrawing_ImagesHelper::imageNamed(
            m_handler->sortDescending() ? QStringLiteral("SectionedListSortReversedIcon")
                                        : QStringLiteral("SectionedListSortNormalIcon"),
            true, QSize(16, 16))));
    if (selected && m_sortingPopupButton) {
        m_sortingPopupButton->setLabel(selected->text());
        // The label's width varies with the key, so the button is resized after each change of
        // text.
        m_sortingPopupButton->adjustSize();
    }
}

// Opens the edit pane for the row's person. An invalid index, a row without a person, a missing
// controller or an empty description leaves everything as it is.
void FamilySearchBaseBackgroundScannerListPane::rowDoubleClicked(const QModelIndex &index)
{
    Person *person = index.isValid() ? personAtRow(index.row()) : nullptr;
    PathPaneContainerController *controller = pathPaneContainerController();
    if (!person || !controller)
        return;
    if (FunctionPaneDescriptionPtr description = objectEditFunctionPaneDescription(person))
        controller->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(description);
}

void FamilySearchBaseBackgroundScannerListPane::updateEmptyListInformativeString()
{
    if (!m_tableView)
        return;
    FamilySearchBackgroundScanner *scanner = backgroundScanner();
    // Stays empty without a scanner and in any state but scanning or completed, which clears an
    // earlier text.
    QString informative;
    if (scanner && scanner->state() == FamilySearchBackgroundScanner::StateScanning)
        informative = text(textKeyStem() + QStringLiteral("_ScanningButNoResultsEmptyListInformative"));
    else if (scanner && scanner->state() == FamilySearchBackgroundScanner::StateCompleted)
        informative = text(textKeyStem() + QStringLiteral("_CompletedButNoResultsEmptyListInformative"));
    m_tableView->setEmptyListInformativeString(informative);
    m_tableView->viewport()->update();
}

void FamilySearchBaseBackgroundScannerListPane::openPersonStatusSheet(Person *person, const QString &frontSectionClassName)
{
    if (!person)
        return;
    // Without a registered sheet the person is opened as by a double click on the row. If the
    // person is not in the current list, indexOf() gives -1, the model returns an invalid index
    // and nothing happens.
    if (!SheetRegistryHelper::isRegistered(SectionedViewSheetName)) {
        rowDoubleClicked(m_model ? m_model->index(int(m_handler->sortedAndFilteredResultsToDisplay().indexOf(person)), 0)
                                 : QModelIndex());
        return;
    }
    SheetRequest request;
    request.managedObjectContext = managedObjectContext();
    request.objects.push_back(person);
    // The argument is left out, not sent empty, when no particular section is asked for.
    if (!frontSectionClassName.isEmpty())
        request.arguments.insert(FamilySearchPersonStatusSectionedView::FrontSectionArgument, frontSectionClassName);
    SheetRegistryHelper::openSheet(SectionedViewSheetName, request, windowForSheets());
}

void FamilySearchBaseBackgroundScannerListPane::familySearchBackgroundScannerListHandlerDidUpdateSortedResults(
    FamilySearchBaseBackgroundScannerListHandler *)
{
    // Reloaded first, so that the cached dictionaries of the old order are gone before the rest of
    // the pane follows the new list.
    if (m_model)
        m_model->reload();
    updateEmptyListInformativeString();
    if (ButtonBarButton *button = countDependentButton())
        button->setEnabled(m_handler && !m_handler->sortedAndFilteredResultsToDisplay().isEmpty());
}

void FamilySearchBaseBackgroundScannerListPane::familySearchDocumentManagerBackgroundScannerDidChangeState(
    FamilySearchDocumentManager *, FamilySearchBackgroundScanner *)
{
    updateEmptyListInformativeString();
    // Refills the bar, which is how the spinner and its label appear when a scan begins and go
    // when it ends.
    startBottomButtonBarPopulate();
}

void FamilySearchBaseBackgroundScannerListPane::familySearchHandlerWantsToAskTheUserAQuestion(
    FamilySearchBaseHandler *, const Question &question, std::function<void(int)> completionHandler)
{
    if (!answersQuestions()) {
        // The handler waits for its completion call, so a pane that does not answer questions
        // replies with 0 at once instead of leaving it pending.
        if (completionHandler)
            completionHandler(0);
        return;
    }
    // The completion handler is moved on, so from here the sheet code is responsible for calling
    // it.
    FamilySearchStandardAnswers::askQuestion(windowForSheets(), question, std::move(completionHandler));
}
