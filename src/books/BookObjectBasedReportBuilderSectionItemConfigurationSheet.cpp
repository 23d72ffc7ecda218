/*
 * Adapts the two-list selection sheet to a section that runs one report per person, family or
 * story. The constructor derives an entity name from the kind of section, and that name then
 * decides the texts, the columns, the fetch and the sort commands. setupSheet runs when the sheet
 * is about to appear and needs the widgets of the base class to exist. The sort commands order a
 * copy of the selected list, hand it back through setSelectedObjects and refresh the table; they
 * leave the section itself untouched.
 */
#include "books/BookObjectBasedReportBuilderSectionItemConfigurationSheet.h"

#include "core/model/Person.h"
#include "platform/L10n.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>

namespace {

const QString KeyPrefix = QStringLiteral("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_");

QString booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

} // namespace

BookObjectBasedReportBuilderSectionItemConfigurationSheet::BookObjectBasedReportBuilderSectionItemConfigurationSheet(
    BookBaseReportBuilderSection *reportBuilderSection, BookController *bookController, QObject *parent)
    : BookObjectsSelectionSheet(reportBuilderSection, bookController, parent)
{
    // For a section of another kind, or a null one, the name stays empty: acceptsObject then
    // refuses every object and setAvailableEntityName fetches nothing.
    if (qobject_cast<BookPersonBasedReportBuilderSection *>(reportBuilderSection))
        m_entityName = QStringLiteral("Person");
    else if (qobject_cast<BookFamilyBasedReportBuilderSection *>(reportBuilderSection))
        m_entityName = QStringLiteral("Family");
    else if (qobject_cast<BookStoryBasedReportBuilderSection *>(reportBuilderSection))
        m_entityName = QStringLiteral("Story");
}

QString BookObjectBasedReportBuilderSectionItemConfigurationSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookObjectBasedSectionItemConfigurationSheet_HeaderTitle"));
}

bool BookObjectBasedReportBuilderSectionItemConfigurationSheet::acceptsObject(const BaseObject *object) const
{
    // The empty test keeps a sheet without an entity name from accepting an object whose own
    // entity name is empty.
    return object && !m_entityName.isEmpty() && object->entityName() == m_entityName;
}

// The order matters: the selected list is loaded before setAvailableEntityName, which leaves
// selected objects out of the available list, and the actions menu is filled after it, because the
// base class picks the commands by the available entity name.
void BookObjectBasedReportBuilderSectionItemConfigurationSheet::setupSheet()
{
    if (!m_entityName.isEmpty()) {
        const QString prefix = KeyPrefix + m_entityName + QLatin1Char('_');
        descriptionTextField()->setText(booksText(prefix + QStringLiteral("DescriptionText")));
        availableObjectsLabel()->setText(booksText(prefix + QStringLiteral("AvailableObjectsLabel")));
        selectedObjectsLabel()->setText(booksText(prefix + QStringLiteral("SelectedObjectsLabel")));
    }
    m_sortPopupButton = new QPushButton(booksText(QStringLiteral("_BookObjectsSheet_SortButton")),
                                        selectedObjectsTableView()->parentWidget());
    m_sortPopupButton->setObjectName(QStringLiteral("sortPopupButton"));
    m_sortMenu = new QMenu(m_sortPopupButton);
    connect(m_sortPopupButton, &QPushButton::clicked, this, [this] { popUpMenuOfButton(m_sortPopupButton, m_sortMenu); });
    selectedToolsLayout()->addWidget(m_sortPopupButton);

    // Rows without an object are skipped. The true passed below keeps the rest without asking
    // acceptsObject.
    ObjectList held;
    if (m_section)
        for (BookBaseItem *child : m_section->children())
            if (auto *row = qobject_cast<BookBaseReportBuilderSectionBaseObject *>(child))
                if (BaseObject *object = row->baseObject())
                    held.push_back(object);
    setSelectedObjects(held, true);
    // Stories have no info column.
    const QList<BookObjectsSelectionTableModel::Column> columns =
        m_entityName == QLatin1String("Story")
            ? QList<BookObjectsSelectionTableModel::Column>{BookObjectsSelectionTableModel::IconColumn,
                                                            BookObjectsSelectionTableModel::NameColumn}
            : QList<BookObjectsSelectionTableModel::Column>{BookObjectsSelectionTableModel::IconColumn,
                                                            BookObjectsSelectionTableModel::NameColumn,
                                                            BookObjectsSelectionTableModel::InfoColumn1};
    availableObjectsModel()->setColumns(columns);
    selectedObjectsModel()->setColumns(columns);
    setAvailableEntityName(m_entityName);
    addActionsToActionsPopUpButton(actionsMenu());
    addSortActionsToSortPopUpButton(m_sortMenu);
    updateSelectedObjects();
    for (QTableView *table : {static_cast<QTableView *>(availableObjectsTableView()),
                              static_cast<QTableView *>(selectedObjectsTableView())}) {
        table->horizontalHeader()->resizeSection(0, 26);
        // The last column stretches, so the name needs a width of its own when the info column
        // follows it; for stories the name takes the remaining space.
        if (columns.size() > 2)
            table->horizontalHeader()->resizeSection(1, 190);
    }
    availableObjectsSearchField()->setFocus();
}

void BookObjectBasedReportBuilderSectionItemConfigurationSheet::addActionsToActionsPopUpButton(QMenu *menu)
{
    if (menu)
        addEntityActionsToMenu(menu, KeyPrefix, KeyPrefix);
}

void BookObjectBasedReportBuilderSectionItemConfigurationSheet::addSortActionsToSortPopUpButton(QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(booksText(KeyPrefix + QStringLiteral("SortByName")), this,
                    &BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByNameAction);
    // The commands below read values of persons, so families and stories end up with the sort by
    // name alone.
    if (m_entityName != QLatin1String("Person"))
        return;
    menu->addAction(booksText(KeyPrefix + QStringLiteral("SortByBirthDateAscending")), this,
                    &BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByBirthDateAscendingAction);
    menu->addAction(booksText(KeyPrefix + QStringLiteral("SortByBirthDateDescending")), this,
                    &BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByBirthDateDescendingAction);
    menu->addAction(booksText(KeyPrefix + QStringLiteral("SortByGender")), this,
                    &BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByGenderAction);
}

// Collation keys are made once per object, because collating inside the comparison would repeat
// the work for each pair compared.
void BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByNameAction()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Keys once per object: last name, first name, then the full sorting name.
    struct Keyed
    {
        BaseObject *object;
        QList<QCollatorSortKey> keys;
    };
    std::vector<Keyed> keyed;
    for (BaseObject *object : selectedObjects()) {
        QStringList parts;
        if (object->entityName() == QLatin1String("Person"))
            parts = {object->value(QStringLiteral("lastName")).toString(), object->value(QStringLiteral("firstName")).toString(),
                     object->value(QStringLiteral("cached_fullNameForSorting")).toString()};
        else
            parts = {nameOfObject(object)};
        QList<QCollatorSortKey> keys;
        for (const QString &part : std::as_const(parts))
            keys << collator.sortKey(part);
        keyed.push_back({object, keys});
    }
    // The first unequal key decides. Berg Anna and Berg Carl tie on the last name, so compare
    // gives 0 and the loop moves on to the first name, where Anna wins. Full ties return false,
    // and the stable sort leaves them in book order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        for (qsizetype i = 0; i < std::min(a.keys.size(), b.keys.size()); ++i)
            if (const int order = a.keys[i].compare(b.keys[i]))
                return order < 0;
        return false;
    });
    ObjectList sorted;
    for (const Keyed &entry : keyed)
        sorted.push_back(entry.object);
    setSelectedObjects(sorted);
    updateSelectedObjects();
}

namespace {

// Turns the birth date into a day count: 1 January 1900 gives 2415021, 1 January 2000 gives
// 2451545. A missing or invalid date gets the smallest number, below any real day.
qint64 birthDayKey(const BaseObject *object)
{
    const QDate date = object->value(QStringLiteral("cached_birthDateAsDate")).toDate();
    return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min();
}

} // namespace

// Persons without a valid date come first. The sort works on a copy because setSelectedObjects
// clears the sheet's list before it reads its argument.
void BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByBirthDateAscendingAction()
{
    ObjectList sorted = selectedObjects();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BaseObject *a, const BaseObject *b) { return birthDayKey(a) < birthDayKey(b); });
    setSelectedObjects(sorted);
    updateSelectedObjects();
}

// The comparison is turned round instead of the ascending result being reversed, so persons born
// on the same day keep their order in the book. Those without a valid date come last.
void BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByBirthDateDescendingAction()
{
    ObjectList sorted = selectedObjects();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const BaseObject *a, const BaseObject *b) { return birthDayKey(a) > birthDayKey(b); });
    setSelectedObjects(sorted);
    updateSelectedObjects();
}

// Orders by the stored gender number, a missing one counting as 0. The sort is stable, so sorting
// by name first and by gender next leaves the names in order within each gender.
void BookObjectBasedReportBuilderSectionItemConfigurationSheet::sortByGenderAction()
{
    ObjectList sorted = selectedObjects();
    std::stable_sort(sorted.begin(), sorted.end(), [](const BaseObject *a, const BaseObject *b) {
        return a->value(QStringLiteral("gender")).toInt() < b->value(QStringLiteral("gender")).toInt();
    });
    setSelectedObjects(sorted);
    updateSelectedObjects();
}
