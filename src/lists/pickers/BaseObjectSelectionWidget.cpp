/*
 * Runs an object picker popover from opening to close. The code-built nib supplies a content area
 * and a confirm button, and each opening fills the area with a new inspector, hands its pages
 * their predicates and may apply a first selection. Selection changes come back through the
 * inspector's delegate calls and decide whether the button is enabled. Setters work before or
 * during an opening: they store their value, and what concerns the pages is pushed only while an
 * inspector exists. Closing discards the inspector and with it the selection, so results have to
 * be read before that.
 */
#include "BaseObjectSelectionWidget.h"

#include "core/model/ManagedObjectContext.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "panes/NibCache.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

BaseObjectSelectionWidget::BaseObjectSelectionWidget(ManagedObjectContext *context, QObject *parent)
    : BaseFloatingWidget(parent)
    , m_context(context)
{
    setContentViewSpacing(0);
}

BaseObjectSelectionWidget::~BaseObjectSelectionWidget()
{
    // Inside a destructor this call runs this class's teardown, not a subclass override; after an
    // earlier teardown it returns at once.
    teardown();
}

QString BaseObjectSelectionWidget::nibName() const
{
    // The meta object gives the runtime class, so each subclass with its own Q_OBJECT gets its own
    // name. That name has to match the className passed to registerNib, and it is also the key of
    // the statistics counter.
    return QString::fromLatin1(metaObject()->className());
}

void BaseObjectSelectionWidget::registerNib(const QString &className)
{
    NibCache::registerNib(className, [](QObject *owner) {
        NibContents contents;
        auto *view = new QWidget;
        view->resize(DefaultContentSize);
        auto *layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 10);
        layout->setSpacing(8);
        auto *area = new QWidget(view);
        area->setMinimumSize(200, 200);
        layout->addWidget(area, 1);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(12, 0, 12, 0);
        row->addStretch(1);
        auto *button = new QPushButton(
            L10n::core(QStringLiteral("_Common_SelectButton"), QStringLiteral("CoreCommon")), view);
        button->setDefault(true);
        // Nothing is selected yet; updateConfirmButton enables the button once the current page
        // has a selection.
        button->setEnabled(false);
        row->addWidget(button);
        layout->addLayout(row);
        // The nib is built for a plain QObject owner, so the outlets are handed over only if that
        // owner is a picker.
        if (auto *widget = dynamic_cast<BaseObjectSelectionWidget *>(owner))
            widget->setNibOutlets(area, button);
        contents.contentView = view;
        return contents;
    });
}

void BaseObjectSelectionWidget::reportFirstSelectedObjectOnCommit(
    const std::shared_ptr<BaseObjectSelectionWidget> &picker, QObject *receiver,
    std::function<void(BaseObject *)> report)
{
    QPointer<QObject> guard(receiver);
    // The picker stores this callback, so capturing the shared pointer would form a cycle that
    // keeps the picker alive forever. The weak pointer is locked only for the duration of the
    // call.
    std::weak_ptr<BaseObjectSelectionWidget> weak = picker;
    picker->setCommitCallback([guard, weak, report] {
        const std::shared_ptr<BaseObjectSelectionWidget> widget = weak.lock();
        if (!guard || !widget)
            return;
        const ObjectList chosen = widget->selectedObjects();
        // A commit with nothing selected reports nothing, so report never receives an object from
        // an empty list. With several chosen, only the first is passed on.
        if (!chosen.empty())
            report(chosen.front());
    });
}

void BaseObjectSelectionWidget::setNibOutlets(QWidget *contentArea, QPushButton *confirmButton)
{
    m_contentArea = contentArea;
    m_confirmButton = confirmButton;
    if (m_confirmButton) {
        QPointer<BaseObjectSelectionWidget> self(this);
        connect(m_confirmButton, &QPushButton::clicked, this, [self] {
            if (self)
                self->commit(self);
        });
        // A title set before the button existed is applied here; an empty one leaves the nib's
        // text.
        if (!m_confirmTitle.isEmpty())
            m_confirmButton->setText(m_confirmTitle);
    }
}

SegmentedInspectorView *BaseObjectSelectionWidget::segmentedInspectorView() const
{
    return m_inspector;
}

ObjectList BaseObjectSelectionWidget::selectedObjects() const
{
    // Before the first opening and after a close there is no inspector, and the answer is an empty
    // list.
    return m_inspector ? m_inspector->selectedObjects() : ObjectList();
}

void BaseObjectSelectionWidget::setSelectedObjects(const ObjectList &objects)
{
    if (m_inspector)
        m_inspector->setSelectedObjects(objects);
}

void BaseObjectSelectionWidget::setConfirmButtonTitle(const QString &title)
{
    m_confirmTitle = title;
    if (m_confirmButton && !title.isEmpty())
        m_confirmButton->setText(title);
}

void BaseObjectSelectionWidget::setExcludedObjects(const ObjectList &objects)
{
    m_excluded = objects;
    updateAdditionalFetchPredicates();
}

void BaseObjectSelectionWidget::setObjectsToDisplay(const ObjectList &objects)
{
    m_objectsToDisplay = objects;
    updateAdditionalFetchPredicates();
}

void BaseObjectSelectionWidget::setEntityNamesToExclude(const QStringList &names)
{
    m_entityNamesToExclude = names;
    updateAdditionalFetchPredicates();
}

std::vector<Predicate> BaseObjectSelectionWidget::fetchPredicates() const
{
    std::vector<Predicate> predicates;
    // The excluded objects go into either the fetch or the filter predicates, never both. With two
    // excluded objects and the flag off, this method yields one objectNotIn predicate and
    // filterPredicates yields none for them; with the flag on it is the reverse.
    if (!m_exclusionsFilter && !m_excluded.empty())
        predicates.push_back(Predicate::objectNotIn(m_excluded));
    // An empty list means no restriction, not an empty picker.
    if (!m_objectsToDisplay.empty())
        predicates.push_back(Predicate::objectIn(m_objectsToDisplay));
    return predicates;
}

std::vector<Predicate> BaseObjectSelectionWidget::filterPredicates() const
{
    std::vector<Predicate> predicates;
    if (m_exclusionsFilter && !m_excluded.empty())
        predicates.push_back(Predicate::objectNotIn(m_excluded));
    if (!m_entityNamesToExclude.isEmpty())
        predicates.push_back(Predicate::notOf(Predicate::entityIn(m_entityNamesToExclude)));
    return predicates;
}

void BaseObjectSelectionWidget::updateAdditionalFetchPredicates()
{
    // Without an inspector there are no pages to update; the stored values are read when
    // widgetDidOpen builds them.
    if (!m_inspector)
        return;
    const std::vector<Predicate> fetch = fetchPredicates();
    const std::vector<Predicate> filter = filterPredicates();
    for (SegmentedInspectorContentView *page : m_inspector->segmentedInspectorContentViews()) {
        // Pages of other kinds take no predicates and are passed over.
        if (auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page)) {
            list->setAdditionalFetchPredicates(fetch);
            list->setAdditionalFilterPredicates(filter);
        }
    }
}

bool BaseObjectSelectionWidget::isUsable(const BaseObject *object)
{
    return object && !object->isDeleted() && object->managedObjectContext();
}

ManagedObjectContext *BaseObjectSelectionWidget::contextOfObjects(const ObjectList &objects)
{
    // Only the first object is examined; its context stands for the whole list.
    if (objects.empty() || !isUsable(objects.front()))
        return nullptr;
    return objects.front()->managedObjectContext();
}

ObjectList BaseObjectSelectionWidget::firstUsable(std::initializer_list<BaseObject *> candidates,
                                                  const QString &entityName) const
{
    // The order of the candidates is their priority, and null entries are allowed. For {null,
    // deleted, A, B} with A and B usable, the result is {A}.
    for (BaseObject *candidate : candidates) {
        if (isUsable(candidate))
            return {candidate};
    }
    // The fallback needs both a context and an entity name; an empty name limits the choice to the
    // candidates.
    if (m_context && !entityName.isEmpty()) {
        if (BaseObject *any = m_context->anyObjectOfEntity(entityName))
            return {any};
    }
    return {};
}

std::optional<ObjectList> BaseObjectSelectionWidget::initialObjects() const
{
    if (isUsable(m_objectToSelectFirst))
        return ObjectList{m_objectToSelectFirst};
    // An empty list is still an answer: the caller applies it as an empty selection, whereas
    // nullopt would make widgetDidOpen leave the selection alone.
    return ObjectList{};
}

void BaseObjectSelectionWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    // An existing inspector is kept, so a repeated call adds no second layout or set of pages.
    if (!m_contentArea || m_inspector)
        return;
    if (m_confirmButton && !m_confirmTitle.isEmpty())
        m_confirmButton->setText(m_confirmTitle);
    auto *layout = new QVBoxLayout(m_contentArea);
    layout->setContentsMargins(0, 0, 0, 0);
    m_inspector = new SegmentedInspectorView(m_contentArea->rect(), m_contentArea);
    layout->addWidget(m_inspector);
    m_inspector->setInspectorViewSelectionDelegate(this);
    m_inspector->setObjectForHandlingPreferences(this);
    QList<SegmentedInspectorContentView *> pages =
        makePages(contentView() ? contentView()->rect() : m_contentArea->rect(), m_inspector);
    for (SegmentedInspectorContentView *page : pages) {
        if (auto *list = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(page)) {
            list->setShowContextMenu(false);
            list->setShouldMakeSearchFieldFirstResponder(true);
            // The predicates are in place before a page builds its list.
            list->setAdditionalFetchPredicates(fetchPredicates());
            list->setAdditionalFilterPredicates(filterPredicates());
        }
    }
    m_inspector->setSegmentedInspectorContentViews(pages);
    // The selection follows the pages, since it is the inspector holding them that has to find the
    // objects.
    if (appliesInitialSelectionAtOpening()) {
        if (const std::optional<ObjectList> initial = initialObjects())
            m_inspector->setSelectedObjects(*initial);
    }
    updateAdditionalFetchPredicates();
    updateConfirmButton();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(nibName());
}

void BaseObjectSelectionWidget::widgetDidClose()
{
    if (m_inspector) {
        m_inspector->teardown();
        // Deletion waits for the event loop, so a handler of the inspector that is still running
        // can return first. Clearing the pointer lets the next opening build a new inspector.
        m_inspector->deleteLater();
        m_inspector.clear();
    }
    BaseFloatingWidget::widgetDidClose();
}

void BaseObjectSelectionWidget::teardown()
{
    if (m_tornDown)
        return;
    m_tornDown = true;
    if (m_inspector) {
        m_inspector->teardown();
        // The inspector is a child of the content area, which deletes it; here it is only shut
        // down and forgotten.
        m_inspector.clear();
    }
    m_excluded.clear();
    m_objectsToDisplay.clear();
    m_objectToSelectFirst = nullptr;
    // Dropping the action also releases whatever it captured.
    m_didChangeSelectionAction = nullptr;
    BaseFloatingWidget::teardown();
}

void BaseObjectSelectionWidget::updateConfirmButton()
{
    if (!m_confirmButton || !m_inspector)
        return;
    auto *page = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
        m_inspector->selectedSegmentedInspectorContentView());
    // The page currently shown decides, not the inspector as a whole; no page, or one of another
    // kind, disables the button.
    m_confirmButton->setEnabled(page && !page->selectedObjects().empty());
}

std::optional<bool>
BaseObjectSelectionWidget::segmentedInspectorViewShouldAllowMultiSelection(SegmentedInspectorView *)
{
    return m_allowsMultiselect;
}

bool BaseObjectSelectionWidget::segmentedInspectorViewShouldAllowEmptySelection(
    SegmentedInspectorView *)
{
    // The selection may become empty, which is why the confirm button is reconsidered at every
    // change.
    return true;
}

bool BaseObjectSelectionWidget::segmentedInspectorViewShouldRunInReadOnlyMode(
    SegmentedInspectorView *)
{
    return m_context && m_context->isReadOnly();
}

void BaseObjectSelectionWidget::segmentedInspectorViewDidSelectObjects(SegmentedInspectorView *,
                                                                       const ObjectList &)
{
    // The button is updated first, so the action finds it in its new state and may still change
    // it.
    updateConfirmButton();
    if (m_didChangeSelectionAction)
        m_didChangeSelectionAction(this);
}

void BaseObjectSelectionWidget::segmentedInspectorViewDidDoubleClickObject(SegmentedInspectorView *,
                                                                           BaseObject *)
{
    commit(this);
}

std::optional<ObjectList>
BaseObjectSelectionWidget::objectsToSelectInitiallyForSegmentedInspectorView(
    SegmentedInspectorView *)
{
    // A page that asks gets the initial objects even if appliesInitialSelectionAtOpening answers
    // false.
    return initialObjects();
}
