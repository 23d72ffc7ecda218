/*
 * Lets the user move persons between a list of available ones and a list of chosen ones, with six
 * buttons in a column between them. Buttons, double clicks, deletions and drops all end in
 * selectPersons() or deselectPersons() of the controller, whose reports refill the lists and
 * refresh counts, buttons and the delegate. A selection lies in one list at a time, and its side
 * decides whether a button adds or removes. metrics() is the common base of layoutSubviews() and
 * paintEvent(), which leave and fill the same gaps.
 */
#include "PersonGroupSelectionView.h"

#include "PersonGroupSelectionHeaderView.h"
#include "PersonRelativesSelectionSheet.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "core/model/Person.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedListContentViews.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/BaseFloatingWidget.h"
#include "platform/CommonColorsHelper.h"
#include "platform/L10n.h"

#include <QDropEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

QString selectionText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CorePersonGroupSelection"));
}

// One factory shared by all choosers, created on first use. Until one is set it is empty, which
// isPersonContextWidgetAvailable() reports as false.
PersonGroupSelectionView::PersonContextWidgetFactory &contextWidgetFactory()
{
    static PersonGroupSelectionView::PersonContextWidgetFactory factory;
    return factory;
}

// The values are positions in m_centerButtons, so the list built in the constructor has to keep
// this order. layoutSubviews() also uses them to decide where a wider gap follows.
enum CenterButton { AddRemoveSelected, AddAll, RemoveAll, Descendants, Ancestors, Context };

} // namespace

// Set this before a chooser is built: the constructor decides then whether the context button gets
// its "not available" tooltip. Whether the button is enabled is asked again at each
// updateCenterButtons().
void PersonGroupSelectionView::setPersonContextWidgetFactory(PersonContextWidgetFactory factory)
{
    contextWidgetFactory() = std::move(factory);
}

bool PersonGroupSelectionView::isPersonContextWidgetAvailable()
{
    return bool(contextWidgetFactory());
}

PersonGroupSelectionView::PersonGroupSelectionView(const QRect &frame,
                                                   ManagedObjectContext *managedObjectContext,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<PersonGroupSelectionController>(managedObjectContext))
{
    setGeometry(frame);
    m_controller->setPersonGroupSelectionControllerDelegate(this);

    m_available = setupInspector(QString());
    // The two reports are called by hand here to fill the lists. Headers and buttons do not exist
    // yet, so updateCounters(), layoutSubviews() and updateCenterButtons() each have to cope with
    // their absence.
    availablePersonsDidChange(m_controller.get());
    m_selected =
        setupInspector(selectionText("_PersonGroupSelection_EmptySelectedPersonsList_InformativeString"));
    selectedPersonsDidChange(m_controller.get());

    m_availableHeader = new PersonGroupSelectionHeaderView(QRect(0, 0, 100, 100), this);
    m_availableHeader->setHeaderText(selectionText("_PersonGroupSelection_LeftHeader"));
    m_selectedHeader = new PersonGroupSelectionHeaderView(QRect(0, 0, 100, 100), this);
    m_selectedHeader->setHeaderText(selectionText("_PersonGroupSelection_RightHeader"));

    // Five titles stay blank for now; updateCenterButtons() fills them in from the texts loaded
    // below. The last button gets no action, because its handler needs the button itself as the
    // place to attach the context widget to.
    m_centerButtons = {
        centerButtonWithTitle(QString(), [this] { addRemoveSelectedPersons(); }),
        centerButtonWithTitle(QString(), [this] { addAllPersons(); }),
        centerButtonWithTitle(QString(), [this] { removeAllPersons(); }),
        centerButtonWithTitle(QString(), [this] { addRemoveDescendantsOfSelectedPerson(); }),
        centerButtonWithTitle(QString(), [this] { addRemoveAncestorsOfSelectedPerson(); }),
        centerButtonWithTitle(selectionText("_PersonGroupSelection_ShowPersonContextButton"), {})};
    QPushButton *context = m_centerButtons.at(Context);
    connect(context, &QPushButton::clicked, this, [this, context] { showPersonContextWidget(context); });
    if (!isPersonContextWidgetAvailable())
        context->setToolTip(selectionText("_PersonGroupSelection_PersonContextNotAvailable"));
    m_addSelectedText = selectionText("_PersonGroupSelection_AddSelectedPersons");
    m_removeSelectedText = selectionText("_PersonGroupSelection_RemoveSelectedPersons");
    m_addAllText = selectionText("_PersonGroupSelection_AddAllPersons");
    m_removeAllText = selectionText("_PersonGroupSelection_RemoveAllPersons");
    m_addDescendantsText = selectionText("_PersonGroupSelection_AddDescendantsOfPerson");
    m_removeDescendantsText = selectionText("_PersonGroupSelection_RemoveDescendantsOfPerson");
    m_addAncestorsText = selectionText("_PersonGroupSelection_AddAncestorsOfPerson");
    m_removeAncestorsText = selectionText("_PersonGroupSelection_RemoveAncestorsOfPerson");
    // The calls made while the lists were filled found no headers, so the counts are written now.
    updateCounters();
    layoutSubviews();
}

PersonGroupSelectionView::~PersonGroupSelectionView()
{
    teardown();
}

SegmentedInspectorView *PersonGroupSelectionView::setupInspector(const QString &emptyText)
{
    auto *inspector = new SegmentedInspectorView(rect(), this);
    inspector->setInspectorViewSelectionDelegate(this);
    inspector->setObjectForHandlingPreferences(nullptr);
    QList<SegmentedInspectorContentView *> pages;
    // Makes two pages over the same persons, the first without a scope and the second with one.
    // Both are set up alike, so switching pages changes how the persons are listed and not what
    // can be done with them.
    for (bool withScope : {false, true}) {
        auto *page = new SegmentedInspectorSectionedPersonListContentView(
            rect(), inspector, withScope, false, false, m_controller->managedObjectContext());
        page->setShowContextMenu(false);
        page->setShouldMakeSearchFieldFirstResponder(true);
        page->setAllowsDragAndDrop(true);
        page->setListInObjectMode(true);
        page->setCustomNoObjectsInformativeString(emptyText);
        pages << page;
    }
    inspector->setSegmentedInspectorContentViews(pages);
    return inspector;
}

QPushButton *PersonGroupSelectionView::centerButtonWithTitle(const QString &title,
                                                            std::function<void()> action)
{
    auto *button = new QPushButton(title, this);
    // Of this size only the height lasts: layoutSubviews() gives the button the width of the
    // middle column and keeps its height.
    const QSize fitted = button->sizeHint();
    button->resize(fitted.width() + 20, fitted.height());
    if (action)
        connect(button, &QPushButton::clicked, this, [action] { action(); });
    return button;
}

ObjectList PersonGroupSelectionView::selectedPersons() const
{
    return m_controller ? m_controller->selectedPersons() : ObjectList();
}

void PersonGroupSelectionView::setSelectedPersons(const ObjectList &persons)
{
    if (m_controller)
        m_controller->setSelectedPersonsTo(persons);
}

QString PersonGroupSelectionView::leftHeaderText() const
{
    return m_availableHeader ? m_availableHeader->headerText() : QString();
}

void PersonGroupSelectionView::setLeftHeaderText(const QString &text)
{
    if (m_availableHeader)
        m_availableHeader->setHeaderText(text);
    layoutSubviews();
}

QString PersonGroupSelectionView::rightHeaderText() const
{
    return m_selectedHeader ? m_selectedHeader->headerText() : QString();
}

void PersonGroupSelectionView::setRightHeaderText(const QString &text)
{
    if (m_selectedHeader)
        m_selectedHeader->setHeaderText(text);
    layoutSubviews();
}

// --- where the selection lies ---------------------------------------------------------------

ObjectList PersonGroupSelectionView::selectedPersonsFromAvailablePersonsList(bool *fromAvailable) const
{
    // The available list is asked first, then the chosen one. The flag is written only when a
    // selection is found, so callers set it beforehand; it may be null if the side does not
    // matter.
    if (m_available) {
        const ObjectList left = m_available->selectedObjects();
        if (!left.empty()) {
            if (fromAvailable)
                *fromAvailable = true;
            return left;
        }
    }
    if (m_selected) {
        const ObjectList right = m_selected->selectedObjects();
        if (!right.empty()) {
            if (fromAvailable)
                *fromAvailable = false;
            return right;
        }
    }
    return {};
}

Person *PersonGroupSelectionView::singleSelectedPerson(bool *fromAvailable) const
{
    const ObjectList selection = selectedPersonsFromAvailablePersonsList(fromAvailable);
    // Takes the first object of a selection of any size. That it is the only one is ensured by
    // updateCenterButtons(), which enables the buttons that lead here for exactly one selected
    // object.
    if (selection.empty() || !selection.front()->isKindOfEntity(QStringLiteral("Person")))
        return nullptr;
    return static_cast<Person *>(selection.front());
}

void PersonGroupSelectionView::updateCenterButtons()
{
    // The list of buttons is empty during the first part of the constructor and again after
    // teardown(); the positions used below would then be out of range.
    if (m_centerButtons.size() != 6 || !m_controller)
        return;
    bool fromAvailable = true;
    const ObjectList selection = selectedPersonsFromAvailablePersonsList(&fromAvailable);
    QPushButton *selected = m_centerButtons.at(AddRemoveSelected);
    // Without a selection the button is disabled but keeps its last text, so it does not flip
    // between adding and removing while the selection moves. A button that has no text yet starts
    // with the adding one.
    if (selection.empty()) {
        selected->setEnabled(false);
        if (selected->text().isEmpty())
            selected->setText(m_addSelectedText);
    } else {
        selected->setEnabled(true);
        selected->setText(fromAvailable ? m_addSelectedText : m_removeSelectedText);
    }
    m_centerButtons.at(AddAll)->setText(m_addAllText);
    // Depends on the controller's whole list, while addAllPersons() takes what the page lists. The
    // same holds for the remove button below.
    m_centerButtons.at(AddAll)->setEnabled(!m_controller->availablePersons().empty());
    m_centerButtons.at(RemoveAll)->setText(m_removeAllText);
    m_centerButtons.at(RemoveAll)->setEnabled(!m_controller->selectedPersons().empty());
    QPushButton *descendants = m_centerButtons.at(Descendants);
    QPushButton *ancestors = m_centerButtons.at(Ancestors);
    // Relatives and context belong to one person, so two or more selected disable these three
    // buttons just as none does.
    if (selection.size() == 1) {
        descendants->setEnabled(true);
        descendants->setText(fromAvailable ? m_addDescendantsText : m_removeDescendantsText);
        ancestors->setEnabled(true);
        ancestors->setText(fromAvailable ? m_addAncestorsText : m_removeAncestorsText);
        m_centerButtons.at(Context)->setEnabled(isPersonContextWidgetAvailable());
    } else {
        descendants->setEnabled(false);
        if (descendants->text().isEmpty())
            descendants->setText(m_addDescendantsText);
        ancestors->setEnabled(false);
        if (ancestors->text().isEmpty())
            ancestors->setText(m_addAncestorsText);
        m_centerButtons.at(Context)->setEnabled(false);
    }
}

void PersonGroupSelectionView::updateCounters()
{
    if (!m_controller)
        return;
    // The number is written in the user's locale before it goes into the text: 12345 becomes
    // "12,345" in US English.
    const QString format = selectionText("_PersonGroupSelection_CountFormat");
    if (m_availableHeader)
        m_availableHeader->setCountText(
            format.arg(QLocale().toString(qlonglong(m_controller->availablePersons().size()))));
    if (m_selectedHeader)
        m_selectedHeader->setCountText(
            format.arg(QLocale().toString(qlonglong(m_controller->selectedPersons().size()))));
    layoutSubviews();
    // The headers repaint themselves, but the lines around them are drawn by this view and may
    // have moved with the header height.
    update();
}

// --- layout and drawing ---------------------------------------------------------------------

PersonGroupSelectionView::Metrics PersonGroupSelectionView::metrics() const
{
    Metrics m;
    // The middle gets a quarter, rounded down, and the lists share the rest less two pixels for
    // the vertical lines, rounded up. A width of 1100 gives 275 and 823 / 2 = 411.5, so 412 for
    // each list; that leaves 276 for the middle and its lines.
    m.centerWidth = int(std::floor(width() * 0.25));
    m.listWidth = int(std::ceil((width() - m.centerWidth - 2) * 0.5));
    m.headerHeight = 0;
    // The taller header sets the height for both, so the two lists start at the same line.
    for (PersonGroupSelectionHeaderView *header : {m_availableHeader.data(), m_selectedHeader.data()})
        if (header)
            m.headerHeight = std::max(m.headerHeight, header->sizeForWidth(m.listWidth).height());
    return m;
}

void PersonGroupSelectionView::layoutSubviews()
{
    // Called several times while the constructor is still building; nothing is placed until both
    // lists and both headers exist.
    if (!m_available || !m_selected || !m_availableHeader || !m_selectedHeader)
        return;
    const int w = width();
    const int h = height();
    const Metrics m = metrics();
    const int l = m.listWidth;
    const int d = m.headerHeight;
    // Headers on top; a free line below each header and at the bottom.
    m_availableHeader->setGeometry(0, 0, l, d);
    m_selectedHeader->setGeometry(w - l, 0, l, d);
    // With a height of 620 and a header of 35 the list starts at 36 and is 583 high, so it ends
    // before row 619. The free rows are 35, where paintEvent() draws its line, and 619.
    m_available->setGeometry(0, d + 1, l, std::max(0, h - d - 2));
    m_selected->setGeometry(w - l, d + 1, l, std::max(0, h - d - 2));
    if (m_centerButtons.isEmpty())
        return;
    const int x = l + 10;
    // The 22 pixels are the margins at both sides and the two vertical lines: 1100 - 824 - 22 =
    // 254.
    const int buttonWidth = w - 2 * l - 22;
    // Adds up the buttons and gaps first, so that the column can be centred. The gap is 10, and 40
    // after the first, third and fifth button: six buttons of 24 give 144 + 140 = 284, and in a
    // height of 620 the column starts at 168. The second loop repeats the gap rule, and the two
    // have to agree.
    int stack = 0;
    for (int i = 0; i < m_centerButtons.size(); ++i) {
        stack += m_centerButtons.at(i)->height();
        if (i + 1 < m_centerButtons.size())
            stack += 10 + ((i == AddRemoveSelected || i == RemoveAll || i == Ancestors) ? 30 : 0);
    }
    int y = int((h - stack) / 2.0);
    for (int i = 0; i < m_centerButtons.size(); ++i) {
        QPushButton *button = m_centerButtons.at(i);
        button->setGeometry(x, y, buttonWidth, button->height());
        y += button->height() + 10
             + ((i == AddRemoveSelected || i == RemoveAll || i == Ancestors) ? 30 : 0);
    }
}

void PersonGroupSelectionView::paintEvent(QPaintEvent *)
{
    const bool dark = CommonColorsHelper::isDarkAppearance();
    QPainter painter(this);
    painter.fillRect(rect(), dark ? QColor::fromRgbF(0.1, 0.1, 0.1) : QColor(Qt::white));
    const QColor line = dark ? QColor::fromRgbF(0.2, 0.2, 0.2) : QColor(169, 169, 169);
    const Metrics m = metrics();
    const int w = width();
    const int h = height();
    // These lines fall into the pixels that layoutSubviews() leaves free: the row below each
    // header and the column beside each list. Using the same metrics() keeps them from ending up
    // under a child widget.
    painter.fillRect(QRect(0, m.headerHeight, m.listWidth, 1), line);
    painter.fillRect(QRect(w - m.listWidth, m.headerHeight, m.listWidth, 1), line);
    painter.fillRect(QRect(m.listWidth, 0, 1, h), line);
    painter.fillRect(QRect(w - m.listWidth - 1, 0, 1, h), line);
}

void PersonGroupSelectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void PersonGroupSelectionView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Gives the buttons their texts and states for the first display, as the constructor leaves
    // them blank.
    updateCenterButtons();
}

// --- controller reports ---------------------------------------------------------------------

void PersonGroupSelectionView::giveObjectsToPages(SegmentedInspectorView *inspector,
                                                  const ObjectList &persons)
{
    if (!inspector)
        return;
    // Pages that are not on show are given the persons too. One that has not built its list yet
    // gets them again in segmentedInspectorViewSwitchedToContentView().
    for (SegmentedInspectorContentView *page : inspector->segmentedInspectorContentViews())
        if (auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page))
            list->setObjects(persons);
}

void PersonGroupSelectionView::availablePersonsDidChange(PersonGroupSelectionController *controller)
{
    // Refreshes list and counts only; the buttons and the delegate are served by
    // selectedPersonsDidChange().
    giveObjectsToPages(m_available, controller->availablePersons());
    updateCounters();
}

void PersonGroupSelectionView::selectedPersonsDidChange(PersonGroupSelectionController *controller)
{
    giveObjectsToPages(m_selected, controller->selectedPersons());
    updateCounters();
    updateCenterButtons();
    // Comes last, so a delegate that looks at the chooser finds list, counts and buttons already
    // up to date. During construction no delegate is set and nobody is told.
    if (m_delegate)
        m_delegate->selectionChanged(this);
}

// --- moving persons -------------------------------------------------------------------------

void PersonGroupSelectionView::addRemoveSelectedPersons()
{
    bool fromAvailable = true;
    const ObjectList selection = selectedPersonsFromAvailablePersonsList(&fromAvailable);
    if (selection.empty() || !m_controller)
        return;
    // The side of the selection is the direction: from the available list the persons are chosen,
    // from the chosen list they are given back.
    if (fromAvailable)
        m_controller->selectPersons(selection);
    else
        m_controller->deselectPersons(selection);
}

void PersonGroupSelectionView::addAllPersons()
{
    // The page now on show decides. If there is none, or it is not a list page, the result is an
    // empty list and nothing moves.
    auto *page = m_available ? qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
                                   m_available->selectedSegmentedInspectorContentView())
                             : nullptr;
    // Only the persons the page lists under its search and scope.
    const ObjectList listed = page ? page->allObjectsInList() : ObjectList();
    if (listed.empty() || !m_controller)
        return;
    m_controller->selectPersons(listed);
    // One click can reach the delegate twice, here and through selectedPersonsDidChange(), so
    // selectionChanged() should bear being repeated.
    if (m_delegate)
        m_delegate->selectionChanged(this);
}

void PersonGroupSelectionView::removeAllPersons()
{
    auto *page = m_selected ? qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
                                  m_selected->selectedSegmentedInspectorContentView())
                            : nullptr;
    // As when adding, persons hidden by the search or scope of the chosen list stay in the group.
    const ObjectList listed = page ? page->allObjectsInList() : ObjectList();
    if (listed.empty() || !m_controller)
        return;
    m_controller->deselectPersons(listed);
    if (m_delegate)
        m_delegate->selectionChanged(this);
}

void PersonGroupSelectionView::addRemoveDescendantsOfSelectedPerson()
{
    openRelativesSheet(PersonRelativesSelectionController::DescendantsMode);
}

void PersonGroupSelectionView::addRemoveAncestorsOfSelectedPerson()
{
    openRelativesSheet(PersonRelativesSelectionController::AncestorsMode);
}

void PersonGroupSelectionView::openRelativesSheet(int mode)
{
    bool fromAvailable = true;
    Person *person = singleSelectedPerson(&fromAvailable);
    if (!person)
        return;
    auto sheet = std::make_shared<PersonRelativesSelectionSheet>(person, mode, this);
    sheet->setUserInfo(fromAvailable);
    // The member keeps the sheet alive after this method returns and lets teardown() reach it.
    // Opening another one drops this view's hold on the one before.
    m_relativesSheet = sheet;
    sheet->openAsSheetModalForWindow(window());
}

void PersonGroupSelectionView::personRelativesSelectionCommited(PersonRelativesSelectionView *view)
{
    if (!view || !m_controller)
        return;
    const ObjectList relatives = view->selectedRelatives();
    // An empty result changes nothing.
    if (relatives.empty())
        return;
    bool fromAvailable = true;
    // The side is asked from the lists again at the time of the commit: relatives of a person in
    // the available list are added, those of a chosen person removed. If nothing is selected any
    // more, nothing is moved.
    if (selectedPersonsFromAvailablePersonsList(&fromAvailable).empty())
        return;
    if (fromAvailable)
        m_controller->selectPersons(relatives);
    else
        m_controller->deselectPersons(relatives);
}

void PersonGroupSelectionView::showPersonContextWidget(QWidget *sender)
{
    Person *person = singleSelectedPerson(nullptr);
    if (!person || !sender)
        return;
    // Stands before the creation of a new widget, so that the click which dismisses an open one
    // does not bring it straight back.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            sender))
        return;
    if (!isPersonContextWidgetAvailable())
        return;
    // The callback is kept by the context widget and might run after this view is gone; the
    // guarded pointer then reads as null.
    QPointer<PersonGroupSelectionView> self(this);
    m_contextWidget = contextWidgetFactory()(person, [self](Person *) {
        // Choosing a person in the context only closes it.
        if (self && self->m_contextWidget)
            self->m_contextWidget->close();
    });
    // The factory may return nothing, in which case nothing is shown.
    if (m_contextWidget)
        m_contextWidget->showAttachedToView(sender, QSize(), BaseFloatingWidget::Edge::Bottom);
}

// --- inspector delegate ---------------------------------------------------------------------

bool PersonGroupSelectionView::segmentedInspectorViewShouldAllowDeletion(SegmentedInspectorView *inspector)
{
    // Deleting means taking a person out of the group, which makes sense in the chosen list alone.
    // The method below tests the side again before it deselects.
    return inspector == m_selected;
}

void PersonGroupSelectionView::segmentedInspectorViewDeleteSelectedObjects(
    SegmentedInspectorView *inspector, const ObjectList &objects)
{
    if (inspector == m_selected && !objects.empty() && m_controller)
        m_controller->deselectPersons(objects);
}

void PersonGroupSelectionView::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *inspector,
                                                                      const ObjectList &objects)
{
    // A selection lies in one list at a time.
    SegmentedInspectorView *other = inspector == m_available ? m_selected : m_available;
    // Clearing the other list may call this method again, now with no objects. The first test ends
    // it there, so the two lists do not keep clearing each other.
    if (!objects.empty() && other && !other->selectedObjects().empty())
        other->setSelectedObjects(ObjectList());
    updateCenterButtons();
}

void PersonGroupSelectionView::segmentedInspectorViewDidDoubleClickObject(
    SegmentedInspectorView *inspector, BaseObject *object)
{
    // A double click chooses from the available list; in the chosen list it has no effect.
    if (inspector == m_available && object && m_controller)
        m_controller->selectPersons({object});
}

void PersonGroupSelectionView::droppedObjectsOnSegmentedInspectorView(const ObjectList &objects,
                                                                      SegmentedInspectorView *inspector)
{
    if (objects.empty() || !m_controller)
        return;
    // Only a drag from the other list of this chooser moves persons.
    SegmentedInspectorView *sibling = inspector == m_available ? m_selected : m_available;
    auto *source = qobject_cast<QWidget *>(m_dropSource.data());
    // Cleared before any decision, so that a later call cannot use the source of an earlier drop.
    // eventFilter() stores it anew for each drop, and Qt gives null when the drag comes from
    // another application, which is refused below.
    m_dropSource.clear();
    if (!sibling || !source || !sibling->isAncestorOf(source))
        return;
    // The direction follows from the list dropped on: on the available list persons leave the
    // group, on the chosen one they join it.
    if (inspector == m_available)
        m_controller->deselectPersons(objects);
    else if (inspector == m_selected)
        m_controller->selectPersons(objects);
}

void PersonGroupSelectionView::segmentedInspectorViewSwitchedToContentView(
    SegmentedInspectorView *inspector, SegmentedInspectorContentView *page)
{
    auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page);
    if (!list || !m_controller)
        return;
    // A page builds its list when first shown; objects given before are not kept.
    list->setObjects(inspector == m_available ? m_controller->availablePersons()
                                              : m_controller->selectedPersons());
    // Done at this point because the table whose drops are watched has to exist first.
    watchDropsOfPage(page);
}

void PersonGroupSelectionView::watchDropsOfPage(SegmentedInspectorContentView *page)
{
    auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page);
    if (!list || !list->sectionedListView() || !list->sectionedListView()->tableView())
        return;
    // Drops on a scrolling view arrive at its viewport, not at the table itself. Removing the
    // filter first keeps it registered once, however often the page is shown.
    QWidget *viewport = list->sectionedListView()->tableView()->viewport();
    viewport->removeEventFilter(this);
    viewport->installEventFilter(this);
}

bool PersonGroupSelectionView::eventFilter(QObject *watched, QEvent *event)
{
    // Just notes where the drag began and lets the event pass on. The list then handles the drop
    // and reports it to droppedObjectsOnSegmentedInspectorView(), which carries no source of its
    // own.
    if (event->type() == QEvent::Drop)
        m_dropSource = static_cast<QDropEvent *>(event)->source();
    return QWidget::eventFilter(watched, event);
}

void PersonGroupSelectionView::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    // Cleared first, so that nothing the following steps set off reaches the delegate.
    m_delegate = nullptr;
    if (m_contextWidget) {
        m_contextWidget->close();
        m_contextWidget.reset();
    }
    if (m_relativesSheet) {
        m_relativesSheet->teardown();
        m_relativesSheet.reset();
    }
    // The lists go before the controller, as their pages show its persons.
    for (SegmentedInspectorView *inspector : {m_available.data(), m_selected.data()})
        if (inspector)
            inspector->teardown();
    if (m_controller)
        m_controller->teardown();
    // The buttons remain as child widgets; the empty list makes a late updateCenterButtons()
    // return at once.
    m_centerButtons.clear();
}
