/*
 * Presents one entity's objects in a floating list where the user searches, picks a scope, adds,
 * deletes and finally chooses one. A factory registered with NibCache builds the controls and
 * hands them over through setNibOutlets; nibDidLoad then fills the empty area with the list view,
 * so both must have run before the buttons act on anything. Button clicks and list callbacks meet
 * in chooseObject, which tells the list delegate and closes, and in deleteObjectsAfterQuestion,
 * whose alert goes on without the widget. Closing and destruction both end in teardown. Callers
 * get concrete widgets by class name from the table at the end.
 */
#include "LargeSectionedMultiColumnBaseListWidget.h"

#include "LargeSectionedMultiColumnFamilyListWidget.h"
#include "LargeSectionedMultiColumnPersonListWidget.h"
#include "LargeSectionedMultiColumnPlaceListWidget.h"
#include "LargeSectionedMultiColumnSourceListWidget.h"
#include "LargeSectionedMultiColumnToDoListWidget.h"
#include "SectionedMultiColumnListView.h"
#include "SectionedMultiColumnListViewOptions.h"

#include "configuration/ConfigurationView.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/LabelMenus.h"
#include "core/lists/SectionedListController.h"
#include "core/lists/SectionedListSearchConfiguration.h"
#include "core/lists/SectionedListSearchOptions.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/scopes/ScopesEditSheet.h"
#include "panes/NibCache.h"
#include "platform/L10nCount.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "platform/widgets/AlertPresenter.h"
#include "stats/TovaneStats.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The key is read as Latin-1 and looked up in the CoreCommon table; a key from another table must
// not be passed here.
QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Does the same with the CoreSectionedList table, where the flag and delete titles of the context
// menus are looked up.
QString listText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}

} // namespace

// Passes default-constructed Traits on to the constructor below, so the members are set up in one
// place.
LargeSectionedMultiColumnBaseListWidget::LargeSectionedMultiColumnBaseListWidget(
    ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : LargeSectionedMultiColumnBaseListWidget(Traits(), context, objectToSelectFirst,
                                              objectForHandlingPreferences, parent)
{
}

// Only stores what it is given; no view exists yet. The list view is created in nibDidLoad, so
// methods that can run earlier have to cope with a null m_listView.
LargeSectionedMultiColumnBaseListWidget::LargeSectionedMultiColumnBaseListWidget(
    const Traits &traits, ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_traits(traits)
    , m_context(context)
    , m_objectToSelectFirst(objectToSelectFirst)
    , m_objectForHandlingPreferences(objectForHandlingPreferences)
{
    // The view built in registerNib brings its own 12 pixel margins.
    setContentViewSpacing(0);
}

LargeSectionedMultiColumnBaseListWidget::~LargeSectionedMultiColumnBaseListWidget()
{
    // In a destructor this runs the teardown of this class, not an override in a subclass, whose
    // part is already gone. After a normal close m_tornDown is set and the call does nothing.
    teardown();
}

QString LargeSectionedMultiColumnBaseListWidget::nibName() const
{
    // metaObject() answers with the most derived class that carries Q_OBJECT, so each such
    // subclass gets a name of its own. registerNib must have been called with exactly this string.
    return QString::fromLatin1(metaObject()->className());
}

std::optional<SectionedMultiColumnListInformation>
LargeSectionedMultiColumnBaseListWidget::multiColumnListInformation() const
{
    // Without an entity name there are no columns to show; nibDidLoad then stops before it creates
    // a list view.
    if (entityName().isEmpty())
        return std::nullopt;
    return SectionedMultiColumnListInformation::defaultMultiColumnListInformationForEntityName(
        entityName());
}

// The width is the default width, cut to the screen; the height is the lower of screen and window
// less 100. A screen 1080 high and a window 800 high give 700, which is then held between the
// minimal and maximal height. The minimum wins over everything, even where it exceeds the screen.
QSize LargeSectionedMultiColumnBaseListWidget::preferredSizeForScreenSize(
    const QSize &screenSize, const QSize &windowSize) const
{
    const QSize minimal = minimalWidgetSize();
    const QSize maximal = maximalWidgetSize();
    const int width = std::min(screenSize.width(), defaultWidgetSize().width());
    const int height = std::min(screenSize.height(), windowSize.height()) - 100;
    // std::clamp is undefined when its upper bound is below its lower one, so the upper bound is
    // raised to the minimum if needed: minimal 500 with maximal 400 yields 500.
    return QSize(
        std::clamp(width, minimal.width(), std::max(minimal.width(), maximal.width())),
        std::clamp(height, minimal.height(), std::max(minimal.height(), maximal.height())));
}

// Null until the list view exists, and also for a widget without an entity; callers check for it.
SectionedListSearchOptions *LargeSectionedMultiColumnBaseListWidget::searchOptions() const
{
    SectionedListController *controller =
        m_listView ? m_listView->sectionedListController() : nullptr;
    return controller ? controller->searchOptions() : nullptr;
}

// --- Views ---------------------------------------------------------------------------------

void LargeSectionedMultiColumnBaseListWidget::registerNib(const QString &className)
{
    // The factory captures nothing and receives its owner as an argument, so it is not tied to one
    // widget.
    NibCache::registerNib(className, [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(1024, 768);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(10);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        auto *search = new QLineEdit(view);
        search->setClearButtonEnabled(true);
        search->setPlaceholderText(commonText("_Common_Search_Menu_Title"));
        search->setMinimumWidth(260);
        auto *scopes = new ScopeSelectionPopupButton(view);
        auto *options = new QToolButton(view);
        options->setAutoRaise(true);
        options->setIcon(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(
            QStringLiteral("OptionsIcon"), true, QSize(18, 18)))));
        options->setToolTip(L10n::app(QStringLiteral("_LargeList_ColumnOptionsToolTip")));
        top->addWidget(search);
        top->addWidget(scopes);
        top->addStretch(1);
        top->addWidget(options);
        layout->addLayout(top);
        // Stays empty here; nibDidLoad lays the list view into it. With stretch 1 it takes all
        // height that the rows above and below leave over.
        auto *area = new QWidget(view);
        area->setMinimumSize(200, 150);
        layout->addWidget(area, 1);
        auto *bottom = new QHBoxLayout;
        auto *remove = new QPushButton(L10n::app(QStringLiteral("_LargeList_DeleteButton")), view);
        auto *add = new QPushButton(L10n::app(QStringLiteral("_LargeList_AddButton")), view);
        auto *select = new QPushButton(commonText("_Common_SelectButton"), view);
        select->setDefault(true);
        bottom->addWidget(remove);
        bottom->addWidget(add);
        bottom->addStretch(1);
        bottom->addWidget(select);
        layout->addLayout(bottom);
        // An owner of another type still gets the view, but none of its controls is connected.
        if (auto *widget = dynamic_cast<LargeSectionedMultiColumnBaseListWidget *>(owner))
            widget->setNibOutlets(area, search, scopes, options, select, add, remove);
        contents.contentView = view;
        return contents;
    });
}

// The last three parameters share one type, so a call with swapped buttons still compiles: the
// order is select, add, delete.
void LargeSectionedMultiColumnBaseListWidget::setNibOutlets(
    QWidget *listContentView, QLineEdit *searchField, ScopeSelectionPopupButton *scopeButton,
    QToolButton *optionsButton, QPushButton *selectButton, QPushButton *addButton,
    QPushButton *deleteButton)
{
    m_listContentView = listContentView;
    m_searchField = searchField;
    m_scopeButton = scopeButton;
    m_optionsButton = optionsButton;
    m_selectButton = selectButton;
    m_addButton = addButton;
    m_deleteButton = deleteButton;
    // Passing this as the context object ends the connections when the widget is destroyed; the
    // guarded pointer is tested as well before each use.
    QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
    // textChanged also fires for setText, so a recent search picked from the menu filters the list
    // just like typing does.
    connect(searchField, &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->searchStringChanged(text);
    });
    // editingFinished comes with Return or when the field loses the focus, so whole searches are
    // remembered and not every keystroke.
    connect(searchField, &QLineEdit::editingFinished, this, [self] {
        if (self && self->m_searchField)
            self->rememberRecentSearch(self->m_searchField->text());
    });
    connect(optionsButton, &QToolButton::clicked, this, [self] {
        if (self)
            self->openListConfigurationView(self->m_optionsButton);
    });
    connect(selectButton, &QPushButton::clicked, this, [self] {
        if (self)
            self->selectObject();
    });
    connect(addButton, &QPushButton::clicked, this, [self] {
        if (self)
            self->addObject();
    });
    connect(deleteButton, &QPushButton::clicked, this, [self] {
        if (self)
            self->removeObject();
    });
}

// Needs the outlets, which the factory has set by now. If there is no entity or no area it returns
// early, and m_listView stays null for the life of the widget.
void LargeSectionedMultiColumnBaseListWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    const std::optional<SectionedMultiColumnListInformation> info = multiColumnListInformation();
    if (!info || !m_listContentView)
        return;
    SectionedMultiColumnListInformation information = *info;
    // The entity name is part of the autosave name, so lists of different entities keep separate
    // saved layouts while widgets for the same entity share one.
    information.setAutosaveName(AutosaveNamePrefix + entityName());
    m_listView = new SectionedMultiColumnListView(m_listContentView->rect(), information, false,
                                                  m_context, m_listContentView);
    auto *layout = new QVBoxLayout(m_listContentView);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the list view a child of the area, which therefore deletes it.
    layout->addWidget(m_listView);
    m_listView->setSectionedMultiColumnListViewDelegate(this);
    m_listView->setAllowsMultipleSelection(m_allowsMultiselect);
    m_listView->setAllowsDeletion(!m_readOnly);
    // Zero or less means that the list view keeps its own row height.
    if (listRowHeight() > 0)
        m_listView->setRowHeight(listRowHeight());
    if (m_scopeButton)
        m_scopeButton->configureWithSectionedListController(m_listView->sectionedListController(),
                                                            m_objectForHandlingPreferences, this);
    if (m_addButton)
        m_addButton->setVisible(canAddObjects());
    setupSearchMenu();
    // The object was handed over at construction and may have been deleted since.
    if (m_objectToSelectFirst && !m_objectToSelectFirst->isDeleted())
        m_listView->setSelectedObjects({m_objectToSelectFirst});
    // Brings the buttons into line with the first selection, whether or not setting it was
    // reported to the delegate. With nothing selected, Select and Delete start out disabled.
    updateButtonsForSelectedObjects();
}

void LargeSectionedMultiColumnBaseListWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    // With the focus in the search field the user can filter by typing at once.
    if (m_searchField)
        m_searchField->setFocus();
    // Counted under the class name, so each subclass with Q_OBJECT has its own counter.
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QString::fromLatin1(metaObject()->className()));
}

void LargeSectionedMultiColumnBaseListWidget::widgetWillClose()
{
    BaseFloatingWidget::widgetWillClose();
    // Everything is released on closing, even if someone still holds the widget; the later call
    // from the destructor then has no effect.
    teardown();
}

// A delete question that is still open is deliberately not touched here: it holds its own context
// pointer and objects and can be answered after the widget has gone.
void LargeSectionedMultiColumnBaseListWidget::teardown()
{
    if (m_tornDown)
        return;
    // Set before the first step, so a call that comes back in while the parts are being taken down
    // returns at once.
    m_tornDown = true;
    // From here on no choice can reach the opener, which is why chooseObject calls the delegate
    // before it closes.
    m_listDelegate = nullptr;
    m_objectToSelectFirst = nullptr;
    if (m_scopeButton)
        m_scopeButton->teardown();
    if (m_listConfigurationView) {
        m_listConfigurationView->teardown();
        // deleteLater leaves the deletion to the event loop, so a view whose own event led here is
        // not destroyed beneath its running code.
        m_listConfigurationView->deleteLater();
    }
    if (m_searchConfigurationView) {
        m_searchConfigurationView->teardown();
        m_searchConfigurationView->deleteLater();
    }
    if (m_listView) {
        // Detached first, so that the list view cannot call back into this widget while it is
        // taken down.
        m_listView->setSectionedMultiColumnListViewDelegate(nullptr);
        m_listView->teardown();
    }
    m_objectForHandlingPreferences = nullptr;
    BaseFloatingWidget::teardown();
}

// --- Search --------------------------------------------------------------------------------

void LargeSectionedMultiColumnBaseListWidget::searchStringChanged(const QString &text)
{
    // Without a list view the text is simply ignored.
    if (SectionedListSearchOptions *options = searchOptions())
        options->setSearchString(text);
}

QStringList LargeSectionedMultiColumnBaseListWidget::recentSearches()
{
    // A value that was never stored converts to an empty list.
    return valueForUndefinedKey(RecentSearchesKey).toStringList();
}

// Keeps the newest search first and each text once: with "elm, oak" stored, entering "oak " gives
// "oak, elm". The comparison is case-sensitive, so "Oak" and "oak" are two entries. Blank text is
// not remembered.
void LargeSectionedMultiColumnBaseListWidget::rememberRecentSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    QStringList recents = recentSearches();
    recents.removeAll(trimmed);
    recents.prepend(trimmed);
    // A loop rather than a single removal, so that a stored list which is longer than the limit is
    // also cut to size.
    while (recents.size() > MaximumRecentSearches)
        recents.removeLast();
    setValueForUndefinedKey(recents, RecentSearchesKey);
    // The menu is filled in advance and not when it opens, so it has to be rebuilt after each
    // change of the list.
    setupSearchMenu();
}

// The menu and its loupe are created once, while the items are rebuilt on each call. Creating the
// loupe again would put a second icon into the field.
void LargeSectionedMultiColumnBaseListWidget::setupSearchMenu()
{
    if (!m_searchField)
        return;
    // The loupe at the start of the field opens the search menu: options, recent searches and
    // clearing them.
    if (!m_searchMenu) {
        m_searchMenu = new QMenu(m_searchField);
        QAction *loupe =
            m_searchField->addAction(QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(
                                         QStringLiteral("SearchMaskIcon"), true, QSize(14, 14)))),
                                     QLineEdit::LeadingPosition);
        loupe->setToolTip(commonText("_Common_Search_Menu_Title"));
        QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
        // The point lies at the field's lower left corner, so the menu opens below the text.
        connect(loupe, &QAction::triggered, this, [self] {
            if (self && self->m_searchMenu && self->m_searchField)
                ControlsMenuPresenter::popUpMenu(self->m_searchMenu,
                                                 QPoint(0, self->m_searchField->height()),
                                                 self->m_searchField);
        });
    }
    m_searchMenu->clear();
    m_searchMenu->setTitle(commonText("_Common_Search_Menu_Title"));
    QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
    m_searchMenu->addAction(commonText("_Common_Search_Options"), this, [self] {
        if (self)
            self->openSearchConfiguration(self->m_searchField);
    });
    const QStringList recents = recentSearches();
    // With no recent searches the menu ends after the search options; there is no empty section
    // and nothing to clear.
    if (recents.isEmpty())
        return;
    m_searchMenu->addSeparator();
    // Disabled because it serves as a heading for the entries below it.
    m_searchMenu->addAction(commonText("_Common_Search_Recent"))->setEnabled(false);
    for (const QString &recent : recents)
        m_searchMenu->addAction(recent, this, [self, recent] {
            // Setting the text triggers textChanged and so the search itself. It does not emit
            // editingFinished, so the order of the recent searches stays as it is for now.
            if (self && self->m_searchField)
                self->m_searchField->setText(recent);
        });
    m_searchMenu->addSeparator();
    m_searchMenu->addAction(commonText("_Common_Search_Clear"), this, [self] {
        if (!self)
            return;
        // Storing the empty list and rebuilding removes the whole section. The text in the field
        // and the current filter are left alone.
        self->setValueForUndefinedKey(QStringList(), RecentSearchesKey);
        self->setupSearchMenu();
    });
}

void LargeSectionedMultiColumnBaseListWidget::openSearchConfiguration(QWidget *sender)
{
    SectionedListSearchOptions *options = searchOptions();
    // The test that closes an open widget stands last, so it runs only when there is a sender and
    // a search configuration to show. When it answers true nothing is opened, and a second click
    // on the same control works as a toggle.
    if (!sender || !options || !options->searchConfiguration() ||
        closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    const ConfigurationView::Objects objects{options->searchConfiguration()};
    // The view is created on first use and kept until teardown; later calls give it the
    // configuration of the current search options before showing it.
    if (!m_searchConfigurationView)
        m_searchConfigurationView =
            new ConfigurationView(objects, nullptr, ConfigurationView::PopoverOrSheetDisplayIntent);
    else
        m_searchConfigurationView->setConfigurationUserInterfaceObjectsToDisplay(objects);
    m_searchConfigurationView->showAsPopoverAttachedToView(sender, Edge::Bottom, 300);
}

void LargeSectionedMultiColumnBaseListWidget::openListConfigurationView(QWidget *sender)
{
    SectionedMultiColumnListViewOptions::showOptionsOfListAttachedToView(m_listView, sender, 800,
                                                                         m_listConfigurationView);
}

// --- Choosing, adding, deleting ------------------------------------------------------------

void LargeSectionedMultiColumnBaseListWidget::updateButtonsForSelectedObjects()
{
    // Delete works on one or more objects, Select on exactly one: with three selected, Delete is
    // enabled and Select is not. A missing list view counts as nothing selected.
    const size_t count = m_listView ? m_listView->selectedObjects().size() : 0;
    if (m_deleteButton) {
        m_deleteButton->setEnabled(count > 0 && !m_readOnly);
        m_deleteButton->setVisible(!m_readOnly);
    }
    if (m_selectButton)
        m_selectButton->setEnabled(count == 1);
    // Does not depend on the selection; in read only mode the button is hidden as well as
    // disabled.
    if (m_addButton) {
        m_addButton->setEnabled(!m_readOnly && canAddObjects());
        m_addButton->setVisible(!m_readOnly && canAddObjects());
    }
}

void LargeSectionedMultiColumnBaseListWidget::chooseObject(BaseObject *object)
{
    // The opener hears of one choice at most.
    if (m_chosen)
        return;
    // Set before the delegate is called, so a second click or a delegate that calls back in cannot
    // report another choice. The delegate is told before close(), because teardown clears it.
    m_chosen = true;
    if (m_listDelegate)
        m_listDelegate->largeSectionedMultiColumnBaseListWidgetDidSelectObject(this, object);
    close();
}

void LargeSectionedMultiColumnBaseListWidget::selectObject()
{
    const ObjectList selected = m_listView ? m_listView->selectedObjects() : ObjectList();
    // An empty selection passes null to the delegate. The button is enabled for a single object
    // only, so taking the front one normally loses nothing.
    chooseObject(selected.empty() ? nullptr : selected.front());
}

void LargeSectionedMultiColumnBaseListWidget::addObject()
{
    // Both this widget's read only state and that of the context forbid adding; the button state
    // alone is not relied on.
    if (m_readOnly || !m_context || !canAddObjects() || m_context->isReadOnly())
        return;
    BaseObject *object = createNewObject();
    // Processed before the choice is reported, so the opener hears of the new object after its
    // insertion has been handled. If no object was created the widget stays open.
    m_context->processPendingChanges();
    if (object)
        chooseObject(object);
}

void LargeSectionedMultiColumnBaseListWidget::removeObject()
{
    if (m_listView)
        deleteObjectsAfterQuestion(m_listView->selectedObjects());
}

// Asks first and deletes only on confirmation. The Delete button, the list view's delete request
// and the context menu all come through here, so a check added here covers all three.
void LargeSectionedMultiColumnBaseListWidget::deleteObjectsAfterQuestion(const ObjectList &objects)
{
    if (m_readOnly || objects.empty() || !m_context || m_context->isReadOnly())
        return;
    // One question at a time: a new request takes down the one still open, which then deletes
    // nothing.
    if (auto open = m_deleteQuestion.lock())
        open->teardown();
    // The question lives on the opener's window and outlives the popover, which closes when
    // the question takes the focus; it keeps itself until it is answered.
    auto question = std::make_shared<AlertPresenter>();
    // A weak reference; it lets the next request find an open question without keeping an answered
    // one alive.
    m_deleteQuestion = question;
    // The count goes in twice: as a number to appCount for the text, and formatted by the locale
    // for the placeholder, so 1200 reads as "1,200" in US English.
    question->setMessageText(L10n::appCount(QStringLiteral("_LargeList_DeleteQuestion"), qint64(objects.size()))
                                 .arg(QLocale().toString(qlonglong(objects.size()))));
    question->setInformativeText(L10n::app(QStringLiteral("_LargeList_DeleteInformative")));
    // Must be added first, since the answer is compared with FirstButtonReturn below; with the
    // order reversed, Cancel would delete.
    question->addButtonWithTitle(L10n::app(QStringLiteral("_LargeList_DeleteButton")));
    question->addButtonWithTitle(commonText("_Common_CancelButton"));
    // The context can go away while the question is open; the guarded pointer then becomes null
    // and the answer has no effect.
    QPointer<ManagedObjectContext> context(m_context);
    // A popover anchors the question to the view it was opened from, because its own content
    // disappears when it closes.
    QWidget *anchor = attachedToView() ? attachedToView() : contentView();
    // Exactly the objects named in the question go, whatever is selected when it is answered.
    question->beginSheetModalForWindow(anchor, [question, context, objects](int response) {
        if (context && response == AlertPresenter::FirstButtonReturn)
            deleteObjectsInContext(context, objects);
        // The empty call holds one more reference until the event loop runs it, so the alert is
        // not destroyed while it is still executing this callback.
        QMetaObject::invokeMethod(
            qApp, [question] {}, Qt::QueuedConnection);
    });
}

// Deletes without asking and returns how many objects went; a null or read only context gives 0.
int LargeSectionedMultiColumnBaseListWidget::performDeleteObjects(const ObjectList &objects)
{
    if (m_readOnly)
        return 0;
    const int deleted = deleteObjectsInContext(m_context, objects);
    // The deleted objects may have been the selected ones, so the buttons are brought up to date.
    updateButtonsForSelectedObjects();
    return deleted;
}

// Returns the number of objects it removed itself. Null entries, objects already deleted and
// objects of another context are skipped: four entries with one null and one deleted give 2.
int LargeSectionedMultiColumnBaseListWidget::deleteObjectsInContext(ManagedObjectContext *context,
                                                                    const ObjectList &objects)
{
    if (!context || context->isReadOnly())
        return 0;
    int deleted = 0;
    // One group around the loop makes the whole deletion a single undo step.
    context->beginUndoGrouping();
    for (BaseObject *object : objects) {
        // Asked anew for each object, because removing an earlier one can take a later one in the
        // list along with it.
        if (!object || object->isDeleted() || object->managedObjectContext() != context)
            continue;
        // A person goes with what belongs to them only; the other objects' own delete rules
        // take what belongs to them.
        if (object->isKindOfEntity(QStringLiteral("Person")))
            context->removePerson(static_cast<Person *>(object));
        else
            context->deleteObject(object);
        ++deleted;
    }
    context->endUndoGrouping();
    context->processPendingChanges();
    return deleted;
}

void LargeSectionedMultiColumnBaseListWidget::setObjectsFlag(const ObjectList &objects,
                                                             const QString &key, bool on)
{
    // Writes only where the value differs, so objects already in the wanted state are not marked
    // as changed. A value that is missing reads as false.
    for (BaseObject *object : objects)
        if (object && !object->isDeleted() && object->value(key).toBool() != on)
            object->setValue(key, on);
}

// --- Menus ---------------------------------------------------------------------------------

void LargeSectionedMultiColumnBaseListWidget::addFlagItem(QMenu *menu, const ObjectList &objects,
                                                          const QString &key,
                                                          const char *titleKeyWhenOn,
                                                          const char *titleKeyWhenOff)
{
    // The first object decides for all. If it is bookmarked and the second is not, the title
    // offers removal and both end up without the bookmark; the second is not written to. The front
    // object must not be null.
    const bool firstOn = !objects.empty() && objects.front()->value(key).toBool();
    QAction *item = menu->addAction(listText(firstOn ? titleKeyWhenOn : titleKeyWhenOff));
    ManagedObjectContext *context = m_context;
    connect(item, &QAction::triggered, this, [objects, key, firstOn, context] {
        // Every object gets the state the title announces.
        if (context)
            context->beginUndoGrouping();
        // Uses the state read when the menu was built, not the current one, so the result matches
        // the title the user saw.
        setObjectsFlag(objects, key, !firstOn);
        if (context) {
            context->endUndoGrouping();
            context->processPendingChanges();
        }
    });
}

void LargeSectionedMultiColumnBaseListWidget::addLabelAndDeleteItems(QMenu *menu,
                                                                     const ObjectList &objects,
                                                                     const char *deleteTitleKey)
{
    menu->addSeparator();
    QMenu *labels = LabelMenus::labelMenuWithManagedObjectContext(m_context, objects);
    labels->setTitle(commonText("_Common_ContextualMenu_ChangeLabel"));
    // setParent without flags would turn the popup into an ordinary child widget, so its window
    // flags are passed along. The parent is needed because addMenu does not take ownership.
    labels->setParent(menu, labels->windowFlags());
    menu->addMenu(labels);
    // The list view's own setting decides, which nibDidLoad derived from the read only state.
    if (m_listView && m_listView->allowsDeletion()) {
        menu->addSeparator();
        QPointer<LargeSectionedMultiColumnBaseListWidget> self(this);
        // The list is captured, so the question concerns the objects the menu was opened for, even
        // if the selection changes meanwhile.
        menu->addAction(listText(deleteTitleKey), this, [self, objects] {
            if (self)
                self->deleteObjectsAfterQuestion(objects);
        });
    }
}

// Gives the menus a common order: bookmark if wanted, the caller's own items, privacy, labels,
// deletion. An empty addItems adds nothing.
QMenu *LargeSectionedMultiColumnBaseListWidget::standardMenuForSelectedObjects(
    const ObjectList &objects, bool withBookmark, const char *deleteTitleKey,
    const std::function<void(QMenu *)> &addItems)
{
    // Has no parent, so the receiver is responsible for deleting it.
    auto *menu = new QMenu;
    if (withBookmark)
        addFlagItem(menu, objects, QStringLiteral("isBookmarked"),
                    "_SectionedList_CommonList_RemoveBookmarkMenuItem",
                    "_SectionedList_CommonList_AddBookmarkMenuItem");
    if (addItems)
        addItems(menu);
    addFlagItem(menu, objects, QStringLiteral("isPrivate"),
                "_SectionedList_CommonList_SetIsNotPrivateInformation",
                "_SectionedList_CommonList_SetIsPrivateInformation");
    addLabelAndDeleteItems(menu, objects, deleteTitleKey);
    return menu;
}

QMenu *LargeSectionedMultiColumnBaseListWidget::menuForSelectedObjects(const ObjectList &)
{
    // Null means no context menu; a subclass that wants one overrides this and can build it with
    // standardMenuForSelectedObjects.
    return nullptr;
}

// --- List view answers ---------------------------------------------------------------------

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDidSelectObjects(
    SectionedMultiColumnListView *, const ObjectList &)
{
    // Reads the selection from the list view again instead of using the reported one, so all
    // callers compute the buttons from the same source.
    updateButtonsForSelectedObjects();
}

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDidDoubleClickObject(
    SectionedMultiColumnListView *, BaseObject *object)
{
    // A double click that hits no object must not count as a choice, as chooseObject would
    // otherwise report null and close.
    if (object)
        chooseObject(object);
}

void LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewDeleteObjects(
    SectionedMultiColumnListView *, const ObjectList &objects)
{
    deleteObjectsAfterQuestion(objects);
}

QMenu *LargeSectionedMultiColumnBaseListWidget::sectionedMultiColumnListViewMenuForSelectedObjects(
    SectionedMultiColumnListView *, const ObjectList &objects)
{
    // Answered before the subclass is asked, so menuForSelectedObjects gets at least one object
    // when called from here.
    if (m_readOnly || objects.empty())
        return nullptr;
    return menuForSelectedObjects(objects);
}

void LargeSectionedMultiColumnBaseListWidget::scopeSelectionPopupButtonOpenScopesEditSheet(
    ScopeSelectionPopupButton *button, SectionedListController *controller)
{
    if (m_readOnly || !controller || !m_context)
        return;
    // Only one scopes sheet is open at a time; the member then keeps the new one alive after this
    // method returns.
    if (m_scopesSheet)
        m_scopesSheet->teardown();
    m_scopesSheet = std::make_shared<ScopesEditSheet>(entityName(), m_context,
                                                      button ? button->selectedScope() : nullptr);
    QWidget *anchor = attachedToView() ? attachedToView() : contentView();
    // The result is not needed here, hence the empty callback.
    m_scopesSheet->openAsSheetModalForWindow(anchor ? anchor->window() : nullptr, [](qint64) {});
}

namespace {

template <class Widget>
std::shared_ptr<LargeSectionedMultiColumnBaseListWidget>
makeLargeListWidget(ManagedObjectContext *context, BaseObject *objectToSelectFirst,
                    PreferenceStore *objectForHandlingPreferences)
{
    // The widget belongs to the returned shared pointer and gets no QObject parent, which would be
    // a second owner. Each class in the table needs a constructor that accepts these three
    // arguments.
    return std::make_shared<Widget>(context, objectToSelectFirst, objectForHandlingPreferences);
}

using LargeListWidgetMaker = std::shared_ptr<LargeSectionedMultiColumnBaseListWidget> (*)(
    ManagedObjectContext *, BaseObject *, PreferenceStore *);

// Built on first use. A new list class must be entered here under the name callers will ask for,
// or it cannot be created by name.
const QHash<QString, LargeListWidgetMaker> &largeListWidgetMakers()
{
    static const QHash<QString, LargeListWidgetMaker> makers = {
        {QStringLiteral("LargeSectionedMultiColumnPersonListWidget"),
         &makeLargeListWidget<LargeSectionedMultiColumnPersonListWidget>},
        {QStringLiteral("LargeSectionedMultiColumnFamilyListWidget"),
         &makeLargeListWidget<LargeSectionedMultiColumnFamilyListWidget>},
        {QStringLiteral("LargeSectionedMultiColumnPlaceListWidget"),
         &makeLargeListWidget<LargeSectionedMultiColumnPlaceListWidget>},
        {QStringLiteral("LargeSectionedMultiColumnSourceListWidget"),
         &makeLargeListWidget<LargeSectionedMultiColumnSourceListWidget>},
        {QStringLiteral("LargeSectionedMultiColumnToDoListWidget"),
         &makeLargeListWidget<LargeSectionedMultiColumnToDoListWidget>},
    };
    return makers;
}

} // namespace

std::shared_ptr<LargeSectionedMultiColumnBaseListWidget>
LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(
    const QString &className, ManagedObjectContext *context, BaseObject *objectToSelectFirst,
    PreferenceStore *objectForHandlingPreferences)
{
    // value() returns a null function pointer for an unknown name, and the caller then gets a null
    // widget.
    const LargeListWidgetMaker make = largeListWidgetMakers().value(className);
    return make ? make(context, objectToSelectFirst, objectForHandlingPreferences) : nullptr;
}

bool LargeSectionedMultiColumnBaseListWidget::isWidgetClassAvailable(const QString &className)
{
    // Consults the same table as createWidgetOfClass, so true means that the class can be created,
    // without building a widget to find out.
    return largeListWidgetMakers().contains(className);
}
