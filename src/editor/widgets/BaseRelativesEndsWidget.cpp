/*
 * Lists the people at whom a person's line ends, going up through parents or down through
 * children, grouped by generation. build() has walk() collect them by depth, sorts each generation
 * and fills both m_rows and the table model, with a header row before each group. The two stay
 * parallel, so a selected table row is looked up in m_rows by its index. Choosing a person, by
 * button or double click, tells the delegate and then closes the widget.
 */
#include "editor/widgets/BaseRelativesEndsWidget.h"

#include "controls/PersonGenderMenu.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"
#include "stats/TovaneStats.h"

#include <QCollator>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>

namespace {
constexpr int ContentSide = 300;
constexpr int TableTop = 0;
constexpr int TableHeight = 264;
constexpr int ButtonBottomSpacing = 4;
} // namespace

BaseRelativesEndsWidget::BaseRelativesEndsWidget(Person *person, Direction direction,
                                                 QObject *parent)
    : BaseFloatingWidget(parent)
    , m_person(person)
    , m_direction(direction)
{
    setContentViewSpacing(0);
    // The order matters: buildContent() creates the model that build() fills. The selection update
    // in between leaves the button disabled, since no row exists yet.
    buildContent();
    tableViewSelectionDidChange();
    build();
}

BaseRelativesEndsWidget::~BaseRelativesEndsWidget()
{
    teardown();
}

void BaseRelativesEndsWidget::buildContent()
{
    auto *content = new QWidget;
    content->resize(ContentSide, ContentSide);

    m_selectPersonButton = new QPushButton(
        L10n::app(QStringLiteral("_OldestAncestorsWidget_SelectPerson")), content);
    QFont small = m_selectPersonButton->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_selectPersonButton->setFont(small);
    // The size depends on the smaller font, so it is taken after setFont() and before the button
    // is centred from it. A button 24 high lands at y = 300 - 4 - 24 = 272, below the table, which
    // ends at 264.
    m_selectPersonButton->adjustSize();
    const QSize buttonSize = m_selectPersonButton->size();
    m_selectPersonButton->move(ContentSide / 2 - buttonSize.width() / 2,
                               ContentSide - ButtonBottomSpacing - buttonSize.height());
    connect(m_selectPersonButton, &QPushButton::clicked, this, [this] { selectPerson(); });

    m_tableView = new QTableView(content);
    m_tableView->setGeometry(0, TableTop, ContentSide, TableHeight);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setShowGrid(false);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setFocusPolicy(Qt::StrongFocus);
    m_tableView->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setTextElideMode(Qt::ElideMiddle);
    m_model = new QStandardItemModel(0, 1, m_tableView);
    // Setting a model gives the view a new selection model, so the selectionChanged connection
    // below has to come after this.
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->setDefaultSectionSize(20);
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    connect(m_tableView, &QTableView::doubleClicked, this, [this] { selectPerson(); });
    setContentView(content);
}

void BaseRelativesEndsWidget::insertPersonAtGeneration(Person *person, int generation,
                                                       QMap<int, QList<Person *>> &generations)
{
    // The index operator creates the list on first use, so a generation gets an entry, and later a
    // header, only when a line ends there.
    QList<Person *> &persons = generations[generation];
    if (!persons.contains(person))
        persons.append(person);
}

void BaseRelativesEndsWidget::walk(Person *person, int generation,
                                   QMap<int, QList<Person *>> &generations,
                                   QSet<Person *> &traversed)
{
    // The set is shared by the whole walk, which stops loops in the family data and repeated work
    // on shared relatives. A person reachable by two paths is filed under the depth of the path
    // walked first: found at generation 3 and later at 5, they stay in 3.
    if (!person || traversed.contains(person))
        return;
    traversed.insert(person);
    QList<Person *> next;
    if (m_direction == Direction::Ancestors) {
        for (BaseObject *object : person->familiesWithPersonAsChild()) {
            auto *family = static_cast<Family *>(object);
            // A family with one known parent still continues the line through that parent. An
            // ancestor is an end only when no family yields a man or a woman.
            if (Person *man = family->man())
                next.append(man);
            if (Person *woman = family->woman())
                next.append(woman);
        }
    } else {
        for (BaseObject *object : person->familiesWithPersonAsParent())
            for (BaseObject *child : static_cast<Family *>(object)->allSortedChildsInFamily())
                next.append(static_cast<Person *>(child));
    }
    // Beyond the last generation walked the person counts as an end of the line.
    if (next.isEmpty() || generation >= MaximumGenerations) {
        // A start person without relatives in the chosen direction ends up here as the single
        // entry of generation 0.
        insertPersonAtGeneration(person, generation, generations);
        return;
    }
    for (Person *relative : std::as_const(next))
        walk(relative, generation + 1, generations, traversed);
}

void BaseRelativesEndsWidget::sortGeneration(QList<Person *> &persons) const
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Ancestors are listed from the earliest birth to the latest, descendants from the latest to
    // the earliest.
    const bool ascending = m_direction == Direction::Ancestors;
    struct Key
    {
        Person *person;
        QDate birth;
        QString name;
    };
    QList<Key> keys;
    keys.reserve(persons.size());
    for (Person *person : std::as_const(persons))
        keys.append({person, person->cachedBirthDateAsDate(), person->fullName()});
    // Unknown birth dates sort before known ones in ascending order and after them in
    // descending order, as a missing value does in a sort by date.
    std::stable_sort(keys.begin(), keys.end(), [&](const Key &a, const Key &b) {
        // Two unknown dates compare equal and fall through to the name, so inside this branch at
        // most one date is invalid. Ascending, unknown, 1850, 1790 becomes unknown, 1790, 1850;
        // descending gives 1850, 1790, unknown.
        if (a.birth != b.birth) {
            if (!a.birth.isValid() || !b.birth.isValid())
                return ascending ? !a.birth.isValid() : !b.birth.isValid();
            return ascending ? a.birth < b.birth : a.birth > b.birth;
        }
        return collator.compare(a.name, b.name) < 0;
    });
    for (int i = 0; i < keys.size(); ++i)
        persons[i] = keys[i].person;
}

void BaseRelativesEndsWidget::build()
{
    QMap<int, QList<Person *>> generations;
    QSet<Person *> traversed;
    walk(m_person, 0, generations, traversed);

    m_rows.clear();
    const QString generationTitle =
        L10n::core(QStringLiteral("_Common_Generation"), QStringLiteral("CoreCommon"));
    // QMap iterates in key order, so the generations appear from the nearest to the farthest. If
    // lines end at 2 and 4, only those two headers are made.
    for (auto it = generations.begin(); it != generations.end(); ++it) {
        // A null person marks a header row; selectedRowPerson() and the loop below rely on this.
        m_rows.append({QStringLiteral("%1 %2").arg(generationTitle).arg(it.key()), nullptr});
        sortGeneration(it.value());
        for (Person *person : std::as_const(it.value()))
            m_rows.append({QString(), person});
    }

    if (!m_model)
        return;
    // The model gets exactly one item per entry of m_rows, in the same order, so it is emptied
    // before being refilled.
    m_model->removeRows(0, m_model->rowCount());
    for (const Row &row : std::as_const(m_rows)) {
        auto *item = new QStandardItem;
        if (row.person) {
            const PersonNameWithGenderIcon name =
                fullNameWithGenderIconAndIncludeBirthDate(row.person, true);
            item->setText(name.text);
            QImage icon = name.icon;
            // The gender icons are masks: they take the colour of the text.
            if (!icon.isNull())
                icon = TQDrawing_ImagesHelper::colorizedImageFromPlatformImage(
                    icon, m_tableView->palette().color(QPalette::Text));
            if (!icon.isNull())
                item->setIcon(QIcon(QPixmap::fromImage(icon)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            item->setText(row.header);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            // A header stands for its generation: it can be neither chosen nor selected.
            item->setFlags(Qt::ItemIsEnabled);
        }
        m_model->appendRow(item);
    }
}

Person *BaseRelativesEndsWidget::selectedRowPerson() const
{
    if (!m_tableView || !m_tableView->selectionModel())
        return nullptr;
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return nullptr;
    const int row = selected.first().row();
    // Null covers a header as well as an index outside m_rows, so callers need only one check.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).person : nullptr;
}

void BaseRelativesEndsWidget::tableViewSelectionDidChange()
{
    if (m_selectPersonButton)
        m_selectPersonButton->setEnabled(selectedRowPerson() != nullptr);
}

void BaseRelativesEndsWidget::selectPerson()
{
    Person *chosen = selectedRowPerson();
    if (!chosen)
        return;
    // The delegate may delete this widget while handling the call. The guarded pointer then
    // becomes null and close() is skipped.
    QPointer<BaseRelativesEndsWidget> self(this);
    tellDelegateDidSelectPerson(chosen);
    if (self)
        close();
}

void BaseRelativesEndsWidget::widgetDidOpen()
{
    BaseFloatingWidget::widgetDidOpen();
    if (TovaneStats *stats = TovaneStats::sharedStats())
        stats->incrementCounterForStatsKey(statsKey());
}

void BaseRelativesEndsWidget::teardown()
{
    // Teardown can run more than once, for instance explicitly and again from the destructor.
    // Later calls go straight to the base class.
    if (m_relativesTornDown) {
        BaseFloatingWidget::teardown();
        return;
    }
    m_relativesTornDown = true;
    m_person = nullptr;
    // Cleared before the base teardown, so a selection change arriving during it finds no person.
    m_rows.clear();
    BaseFloatingWidget::teardown();
    // With no model, build() returns before it touches the table.
    m_model = nullptr;
}
