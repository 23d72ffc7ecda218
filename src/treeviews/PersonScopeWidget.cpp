/*
 * Builds a table of one person's relatives and turns a click on a row into a committed choice. The
 * constructor makes the table, fills it through rebuildForPerson and then sizes the content to the
 * rows, so filling has to come before measuring. rowsForPerson walks the person's families and
 * hands each relative to a SectionBuilder, which writes into one shared list. A click comes back
 * through selectedRow, which records the person first and commits later from the event loop.
 * teardown cuts the table's link to this object before the base class is torn down.
 */
#include "treeviews/PersonScopeWidget.h"

#include "core/model/Family.h"
#include "core/model/Person.h"
#include "platform/L10n.h"
#include "stats/TovaneStats.h"
#include "treeviews/VirtualTreeDiagramPane.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

QString commonText(const char *key)
{
    return L10n::core(QLatin1String(key), QStringLiteral("CoreCommon"));
}

// Adds the heading before the section's first person.
class SectionBuilder
{
public:
    SectionBuilder(QList<AquaSelectionTopicTableViewRowPtr> &rows, AquaSelectionTopicTableView *table, const char *headingKey)
        : m_rows(rows), m_table(table), m_headingKey(headingKey)
    {
    }
    // Null persons are dropped before the heading is considered, so a family with no recorded man
    // or woman leaves no heading without a row under it. The builder holds a reference to the
    // caller's list, so sections appear in the order in which their first person is added.
    void add(Person *person)
    {
        if (!person)
            return;
        if (!m_hasHeading) {
            m_rows.append(std::make_shared<AquaSelectionTopicTableView_TopicRow>(m_table, commonText(m_headingKey)));
            m_hasHeading = true;
        }
        m_rows.append(std::make_shared<AquaSelectionTopicTableView_PersonRow>(m_table, person));
    }

private:
    QList<AquaSelectionTopicTableViewRowPtr> &m_rows;
    AquaSelectionTopicTableView *m_table;
    const char *m_headingKey;
    bool m_hasHeading = false;
};

Family *asFamily(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Family")) ? static_cast<Family *>(object) : nullptr;
}

// The entity name is checked before the static_cast, so an object of another entity becomes null,
// which add() then skips.
Person *asPerson(BaseObject *object)
{
    return object && object->isKindOfEntity(QStringLiteral("Person")) ? static_cast<Person *>(object) : nullptr;
}

} // namespace

PersonScopeWidget::PersonScopeWidget(Person *person, QObject *parent)
    : BaseFloatingWidget(parent), m_personForScope(person)
{
    auto *content = new QWidget;
    content->setObjectName(nibName());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new AquaSelectionTopicTableView(content);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setEmptyListInformativeString(
        L10n::app(QStringLiteral("_PersonScopeWidget_NoRelatives"), VirtualTreeDiagramPane::StringsTable));
    m_tableView->setTopicTableViewDelegate(this);
    layout->addWidget(m_tableView);
    setContentView(content);
    rebuildForPerson(person);
    // The height follows the filled table within fixed limits: a content height of 200 gives 202,
    // 30 is raised to 60 and 500 is cut to 420.
    const int height = std::clamp(m_tableView->contentHeight() + 2, MinimumContentHeight, MaximumContentHeight);
    content->resize(ContentWidth, height);
}

PersonScopeWidget::~PersonScopeWidget()
{
    // Qualified because virtual dispatch no longer reaches further subclasses in a destructor;
    // after an earlier teardown the flag makes this a no-op.
    PersonScopeWidget::teardown();
}

QList<AquaSelectionTopicTableViewRowPtr> PersonScopeWidget::rowsForPerson(Person *person, AquaSelectionTopicTableView *table)
{
    QList<AquaSelectionTopicTableViewRowPtr> rows;
    if (!person)
        return rows;
    const ObjectList &childFamilies = person->familiesWithPersonAsChild();
    const ObjectList parentFamilies = person->familiesWithPersonAsParent();
    SectionBuilder parents(rows, table, "_Common_Parents");
    for (BaseObject *object : childFamilies)
        if (Family *family = asFamily(object)) {
            parents.add(family->man());
            parents.add(family->woman());
        }
    SectionBuilder partners(rows, table, "_Common_Partners");
    for (BaseObject *object : parentFamilies)
        if (Family *family = asFamily(object))
            partners.add(family->partnerForPerson(person));
    SectionBuilder children(rows, table, "_Common_Children");
    for (BaseObject *object : parentFamilies)
        if (Family *family = asFamily(object))
            for (BaseObject *child : family->allSortedChildsInFamily())
                children.add(asPerson(child));
    // Brothers and sisters come from the families in which the person is a child, so children a
    // parent had in another family are not listed. The person is in those child lists too and has
    // to be left out by pointer comparison.
    SectionBuilder siblings(rows, table, "_Common_BrothersAndSisters");
    for (BaseObject *object : childFamilies)
        if (Family *family = asFamily(object))
            for (BaseObject *child : family->allSortedChildsInFamily())
                if (child != person)
                    siblings.add(asPerson(child));
    return rows;
}

// Replaces the rows only: personForScope and the size chosen in the constructor stay as they were.
void PersonScopeWidget::rebuildForPerson(Person *person)
{
    if (m_tableView)
        m_tableView->setItems(rowsForPerson(person, m_tableView));
}

bool PersonScopeWidget::shouldSelectRow(AquaSelectionTopicTableView_BaseRow *)
{
    return true;
}

void PersonScopeWidget::selectedRow(AquaSelectionTopicTableView_BaseRow *row)
{
    // Heading rows fail this cast, so clicking one neither changes the selection nor commits,
    // although shouldSelectRow accepts every row.
    auto *personRow = dynamic_cast<AquaSelectionTopicTableView_PersonRow *>(row);
    if (!personRow || !personRow->person())
        return;
    // Set before the commit is queued, so that selectedPerson() already answers when the commit
    // runs. With this object as the context, Qt drops the queued call if the widget is destroyed
    // first.
    m_selectedPerson = personRow->person();
    // Committing closes the popover: not from inside the table's own mouse handling.
    QMetaObject::invokeMethod(this, [this] { commit(this); }, Qt::QueuedConnection);
}

void PersonScopeWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(QStringLiteral("PersonScopeWidget"));
}

void PersonScopeWidget::teardown()
{
    if (m_scopeTornDown)
        return;
    m_scopeTornDown = true;
    if (m_tableView)
        m_tableView->removeDelegateAndDataSource();
    m_personForScope = nullptr;
    BaseFloatingWidget::teardown();
}
