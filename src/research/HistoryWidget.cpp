/*
 * Shows historical events alongside the dated events of one object, with ages for a person, and
 * lets the user filter them by category and open their articles. The registry builds the widget
 * from a request, and loading the view creates the table, the model and the category selector
 * before the first refresh. Each refresh queries the database into m_wrappers and rebuilds the
 * rows from it, so a row number is also an index into that list. Database notifications and
 * category changes lead back to the same refresh. Teardown clears the object pointer, after which
 * a refresh does nothing.
 */
#include "research/HistoryWidget.h"

#include "controls/AquaSelectionInfoTableView.h"
#include "core/model/BaseObject.h"
#include "core/model/Event.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "panes/ExternalViewWidget.h"
#include "panes/NibCache.h"
#include "panes/PreferenceStore.h"
#include "panes/SheetRegistry.h"
#include "platform/L10n.h"
#include "platform/NotificationCenter.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "research/HistoryDatabaseCategorySelectorView.h"
#include "research/WebBrowserWidget.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Takes its strings from the "WebSearchPane" table; keys must be Latin-1 literals.
QString text(const char *key)
{
    return L10n::app(QString::fromLatin1(key), QStringLiteral("WebSearchPane"));
}

// Runs during static initialisation, so the builder is in place before the first widget is opened.
// The bool only gives the lambda a reason to run.
const bool nibRegistered = [] {
    NibCache::registerNib(QStringLiteral("HistoryWidget"), [](QObject *) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(HistoryWidget::ContentSize);
        contents.contentView = view;
        return contents;
    });
    return true;
}();

// Editors, charts and panes open the widget by its class name.
const bool widgetRegistered = [] {
    HistoryWidget::registerWidget();
    return true;
}();

// An object counts as live when it is non-null, not deleted and still in a context. The entry
// points test this before they read dates or relationships from it.
bool isLive(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

// Stretches the span to include the day. An invalid end counts as not yet set, so the first valid
// day becomes both ends: 1850 gives 1850 to 1850, then 1901 gives 1850 to 1901. Invalid days
// change nothing.
void widen(QDate *first, QDate *last, const QDate &day)
{
    if (!day.isValid())
        return;
    if (!first->isValid() || day < *first)
        *first = day;
    if (!last->isValid() || day > *last)
        *last = day;
}

// The entity test must come before the static_cast, which checks nothing itself. Null and objects
// of other kinds leave the span as it is, so callers can pass whatever a relationship returns.
void widenByPerson(QDate *first, QDate *last, const BaseObject *object)
{
    if (!object || !object->isKindOfEntity(QStringLiteral("Person")))
        return;
    const auto *person = static_cast<const Person *>(object);
    widen(first, last, person->cachedBirthDateAsDate());
    widen(first, last, person->cachedDeathDateAsDate());
}

} // namespace

HistoryWidget::HistoryWidget(BaseObject *objectForHistory, const QDate &referenceStartDateForAge,
                             const QDate &referenceEndDateForAge, QObject *functionPane, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_objectForHistory(objectForHistory)
    , m_referenceStartDateForAge(referenceStartDateForAge)
    , m_referenceEndDateForAge(referenceEndDateForAge)
    , m_functionPane(functionPane)
{
    Q_UNUSED(nibRegistered)
    Q_UNUSED(widgetRegistered)
    setContentViewSpacing(0);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Observing starts here, before the view is loaded, so a notification can arrive while there
    // is no model yet; refresh() returns early in that case.
    center.addObserver(this, HistoryDatabase::DidChangeNotification, [this](const Notification &) { refresh(); });
}

// The qualified call names this class's version, since virtual dispatch no longer reaches a
// subclass here. If teardown already ran, m_tornDown keeps the selector and the observer from
// being released twice.
HistoryWidget::~HistoryWidget()
{
    HistoryWidget::teardown();
}

void HistoryWidget::registerWidget()
{
    WidgetRegistry::instance().registerClass(
        QStringLiteral("HistoryWidget"), [](const SheetRequest &request) -> std::unique_ptr<BaseFloatingWidget> {
            BaseObject *object = request.objects.empty() ? nullptr : request.objects.front();
            // An empty request gives a null object, which is refused here together with deleted
            // ones.
            if (!isLive(object))
                return nullptr;
            // The arguments are optional: a missing date converts to an invalid QDate and a
            // missing pane to a null pointer, and the widget is still made.
            return std::make_unique<HistoryWidget>(
                object, request.arguments.value(QStringLiteral("referenceStartDate")).toDate(),
                request.arguments.value(QStringLiteral("referenceEndDate")).toDate(),
                request.arguments.value(QStringLiteral("functionPane")).value<QObject *>());
        });
}

// Works out the span by the kind of object. Either date can be invalid when the data is
// incomplete, and both are for an object that isn't live or is of another kind, so callers must
// test them.
std::pair<QDate, QDate> HistoryWidget::referenceDatesForObject(const BaseObject *object)
{
    if (!isLive(object))
        return {};
    if (object->isKindOfEntity(QStringLiteral("Person"))) {
        const auto *person = static_cast<const Person *>(object);
        const QDate birth = person->cachedBirthDateAsDate();
        QDate end = person->cachedDeathDateAsDate();
        if (!end.isValid() && birth.isValid()) {
            // Without a death: up to today for the living, a full life span for the others.
            const QDate longest = birth.addYears(Person::MaximumLivingAge);
            // The earlier of the two dates wins, so a person marked as living but older than the
            // limit still ends at birth plus MaximumLivingAge.
            end = std::min(longest, QDate::currentDate());
            if (!person->isLiving())
                end = longest;
        }
        // With a death but no birth the first date stays invalid, which also hides the age column
        // later.
        return {birth, end};
    }
    if (object->isKindOfEntity(QStringLiteral("Family"))) {
        // The span covers both partners: lives of 1850 to 1910 and 1855 to 1930 give 1850 to 1930.
        // A missing death adds nothing here, as no end is estimated the way it is for a single
        // person.
        QDate first;
        QDate last;
        widenByPerson(&first, &last, object->toOne(QStringLiteral("man")));
        widenByPerson(&first, &last, object->toOne(QStringLiteral("woman")));
        return {first, last};
    }
    if (object->isKindOfEntity(QStringLiteral("Event"))) {
        const QDate day = static_cast<const Event *>(object)->dateForSorting();
        if (!day.isValid())
            return {};
        // Ten years are counted as 3650 days, without leap days, so the ends fall slightly inside
        // ten calendar years: 1950-01-01 gives 1940-01-04 to 1959-12-30.
        return {day.addDays(-3650), day.addDays(3650)};
    }
    if (object->isKindOfEntity(QStringLiteral("Story"))) {
        // The span of what the story's sections are about.
        QDate first;
        QDate last;
        for (const BaseObject *section : object->toMany(QStringLiteral("sections"))) {
            for (const BaseObject *referenced : section->toMany(QStringLiteral("referencedObjects"))) {
                // Persons add their birth and death, events their own date; references of other
                // kinds don't affect the span. A story without such references gives two invalid
                // dates.
                widenByPerson(&first, &last, referenced);
                if (referenced->isKindOfEntity(QStringLiteral("Event")))
                    widen(&first, &last, static_cast<const Event *>(referenced)->dateForSorting());
            }
        }
        return {first, last};
    }
    return {};
}

// Keeps two cases apart: no value means nothing was stored, or the pane is gone or holds no
// preferences, while an empty list is a stored choice of no categories.
std::optional<QStringList> HistoryWidget::storedCategories() const
{
    auto *store = dynamic_cast<PreferenceStore *>(m_functionPane.data());
    if (!store)
        return std::nullopt;
    const QVariant value = store->valueForKey(EnabledHistoryCategoriesKey);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toStringList();
}

void HistoryWidget::nibDidLoad()
{
    BaseFloatingWidget::nibDidLoad();
    QWidget *view = contentView();
    if (!view)
        return;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(4);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(10, 0, 10, 0);
    bar->addStretch(1);
    m_optionsButton = new QToolButton(view);
    m_optionsButton->setObjectName(QStringLiteral("optionsButton"));
    m_optionsButton->setText(text("_HistoryWidget_OptionsButton"));
    m_optionsButton->setAutoRaise(true);
    bar->addWidget(m_optionsButton);
    layout->addLayout(bar);
    m_tableView = new AquaSelectionInfoTableView(view);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setEmptyListInformativeString(text("_HistoryWidget_EmptyListInfo"));
    layout->addWidget(m_tableView, 1);

    // Created without a parent, because it lives in the options popover rather than in this view.
    // That is why teardown() has to delete it.
    m_categorySelector = new HistoryDatabaseCategorySelectorView;
    // The options popover later takes its size from the selector, so it is set here.
    m_categorySelector->resize(HistoryDatabaseCategorySelectorView::DefaultSize);
    // The stored choice goes in before the handler is set, so restoring it can't call
    // categoriesChanged() and write it back to the pane.
    m_categorySelector->setEnabledHistoryCategories(storedCategories());
    m_categorySelector->setChangesHandler([this](HistoryDatabaseCategorySelectorView *) { categoriesChanged(); });

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_model->setHorizontalHeaderLabels({text("_HistoryWidget_TitleColumn"), text("_HistoryWidget_DateColumn"),
                                        text("_HistoryWidget_AgeColumn"), QString()});
    m_model->setHeaderData(LinkColumn, Qt::Horizontal,
                           QIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallForwardButton"), QSize(12, 12)))),
                           Qt::DecorationRole);
    m_tableView->setModel(m_model);
    connect(m_optionsButton, &QToolButton::clicked, this, [this] { openOptionsWidget(m_optionsButton); });
    connect(m_tableView, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == LinkColumn)
            openInBrowser(index.row(), m_tableView->viewport());
    });
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { openInBrowser(index.row(), m_tableView->viewport()); });
    // Comes last because refresh() needs the model and the table, and reads the categories from
    // the selector.
    refresh();
    if (m_model->rowCount() > 0)
        m_tableView->scrollTo(m_model->index(0, 0));
}

// Ages need a single birth date to count from, so the column is shown only for a person whose
// start date is valid. Families, events and stories have a span but no age.
bool HistoryWidget::showsAgeColumn() const
{
    return m_referenceStartDateForAge.isValid() && m_objectForHistory
           && m_objectForHistory->isKindOfEntity(QStringLiteral("Person"));
}

// Rebuilds all rows from a new query. Without a model or a live object it returns before touching
// anything, so the old rows stay.
void HistoryWidget::refresh()
{
    if (!m_model || !isLive(m_objectForHistory))
        return;
    const QStringList categories = m_categorySelector ? m_categorySelector->enabledHistoryCategories() : QStringList();
    m_wrappers = HistoryDatabase::sharedHistoryDatabase().orderedEventWrappersForReferenceStartDate(
        m_referenceStartDateForAge, m_referenceEndDateForAge, m_objectForHistory, categories);
    // Only the rows are removed, since clear() would drop the header labels and the link icon as
    // well.
    m_model->removeRows(0, m_model->rowCount());
    const QIcon linkIcon(QPixmap::fromImage(TQDrawing_ImagesHelper::imageNamed(QStringLiteral("SmallForwardButton"), QSize(12, 12))));
    for (const HistoryEventWrapper &wrapper : m_wrappers) {
        auto *title = new QStandardItem(wrapper.title);
        // The object's own events get a bold title to stand out among the historical ones.
        if (wrapper.isObjectEvent) {
            QFont font = title->font();
            font.setBold(true);
            title->setFont(font);
        }
        auto *link = new QStandardItem;
        if (wrapper.hasURL()) {
            link->setIcon(linkIcon);
            link->setToolTip(text("_HistoryWidget_OpenLink"));
        }
        // The order must match the Column enum. The age text is filled in even when its column is
        // hidden below.
        m_model->appendRow({title, new QStandardItem(wrapper.dateString),
                            new QStandardItem(wrapper.ageText()),
                            link});
    }
    // The widths follow the contents, so they are set again after each rebuild; the title takes
    // the space that is left.
    m_tableView->setColumnHidden(AgeColumn, !showsAgeColumn());
    m_tableView->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    m_tableView->resizeColumnToContents(DateColumn);
    m_tableView->resizeColumnToContents(AgeColumn);
    m_tableView->setColumnWidth(LinkColumn, 24);
}

// Saves the choice to the pane, then rebuilds the table. The pane pointer turns null when the pane
// is destroyed; the choice is then not saved, but the table still follows it.
void HistoryWidget::categoriesChanged()
{
    if (auto *store = dynamic_cast<PreferenceStore *>(m_functionPane.data()); store && m_categorySelector)
        store->setValueForKey(m_categorySelector->enabledHistoryCategories(), EnabledHistoryCategoriesKey);
    refresh();
}

void HistoryWidget::openInBrowser(int row, QWidget *sender)
{
    if (row < 0 || row >= m_wrappers.size() || !m_wrappers.at(row).hasURL() || !sender)
        return;
    // When this returns true the click ends here and no browser is opened.
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    auto widget = std::make_shared<WebBrowserWidget>();
    widget->resizeToSize(WebBrowserWidget::DefaultSize, false);
    widget->showAtCursorPositionInView(sender);
    const HistoryEventWrapper &wrapper = m_wrappers.at(row);
    // The wiki link is preferred; the plain URL serves only events that have none.
    widget->loadLocalizedWikiLink(wrapper.wikiLink.isEmpty() ? wrapper.url.toString() : wrapper.wikiLink);
}

void HistoryWidget::openOptionsWidget(QWidget *sender)
{
    if (!sender || !m_categorySelector)
        return;
    if (BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(sender))
        return;
    // The selector stays the widget's: the options popover only borrows it.
    auto options = std::make_shared<ExternalViewWidget>(m_categorySelector.data(), nullptr, 0);
    options->showAttachedToView(sender, m_categorySelector->size(), BaseFloatingWidget::Edge::Bottom);
}

void HistoryWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("HistoryWidget"));
}

// May run more than once: the flag limits this class's part to the first call, while the base
// teardown runs on each.
void HistoryWidget::teardown()
{
    if (!m_tornDown) {
        m_tornDown = true;
        // The observer goes first, so a database change can't start a refresh on a half-released
        // widget.
        NotificationCenter::defaultCenter().removeObserver(this);
        // The selector is this widget's even while the options popover borrows it: that popover
        // would give it back, parentless, to nobody once it closes.
        if (m_categorySelector && !m_categorySelector->parentWidget())
            delete m_categorySelector.data();
        else if (m_categorySelector)
            m_categorySelector->deleteLater();
        // A selector under deleteLater() still exists for now, so the QPointer wouldn't be null by
        // itself. Clearing it makes the other methods treat the selector as gone.
        m_categorySelector = nullptr;
        m_objectForHistory = nullptr;
    }
    BaseFloatingWidget::teardown();
}
