/*
 * Sets up the sheet for a report section that is built on a list of persons, families or both. The
 * report class decides which entities are allowed, and this one list drives the pop-up and the
 * test of what may be accepted. setupSheet loads the objects the section holds, then fills the
 * pop-up, labels, tables and menu. Later switches of the pop-up change only the available side,
 * through selectedEntityChanged. The two tables and their handling come from the base class.
 */
#include "books/BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet.h"

#include "core/reports/BaseReportBuilder.h"
#include "platform/L10n.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QMenu>

namespace {

Q_LOGGING_CATEGORY(lcObjectsSheet, "arborlore.books.sheets")

const QString KeyPrefix = QStringLiteral("_BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet_");
const QString ScopeKeyPrefix = QStringLiteral("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_");

QString booksText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreBooks"));
}

} // namespace

BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet(
    BookBaseObjectsBasedReportBuilderSection *section, BookController *bookController, QObject *parent)
    : BookObjectsSelectionSheet(section, bookController, parent)
{
    // Without a section the list of entities stays empty, and acceptsObject then refuses every
    // object.
    if (section)
        setEntityNames(ReportBuilderRegistry::entityNamesOfSupportedBaseObjects(section->reportBuilderClassName()));
}

QString BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::titleForHeader() const
{
    return booksText(QStringLiteral("_BookBaseObjectsBasedSectionItemConfigurationSheet_HeaderTitle"));
}

bool BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::checkIfAllEntityNamesAreSupported(const QStringList &names)
{
    // The comparison is exact, including case. An empty list passes, as there is nothing in it to
    // refuse.
    for (const QString &name : names)
        if (name != QLatin1String("Person") && name != QLatin1String("Family"))
            return false;
    return true;
}

void BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::setEntityNames(const QStringList &names)
{
    // A report asking for another entity is a fault of the report table, not of the user: it
    // is logged and the sheet goes on with the entities it can show.
    if (!checkIfAllEntityNamesAreSupported(names))
        qCWarning(lcObjectsSheet) << "not all entities are supported:" << names;
    // Rebuilt from scratch, in the given order and without repeats: Person, Event, Person, Family
    // becomes Person, Family. Passing a list of one to the check above keeps the rule for a single
    // name in one place.
    m_entityNames.clear();
    for (const QString &name : names)
        if (checkIfAllEntityNamesAreSupported({name}) && !m_entityNames.contains(name))
            m_entityNames << name;
}

bool BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::acceptsObject(const BaseObject *object) const
{
    // The test covers every entity of the report, not just the one the pop-up shows, so a family
    // is still accepted while persons are listed.
    return object && m_entityNames.contains(object->entityName());
}

void BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::setupSheet()
{
    // Collects the objects in the order of the section's children. Children of another type, and
    // rows whose object can't be found, are passed over.
    ObjectList held;
    if (m_section)
        for (BookBaseItem *child : m_section->children())
            if (auto *row = qobject_cast<BookBaseReportBuilderSectionBaseObject *>(child))
                if (BaseObject *object = row->baseObject())
                    held.push_back(object);
    setSelectedObjects(held, true);

    m_selectedEntityPopupButton = new QComboBox(availableObjectsTableView()->parentWidget());
    m_selectedEntityPopupButton->setObjectName(QStringLiteral("selectedEntityPopupButton"));
    // Each item shows a translated text and carries the plain entity name as its data, which
    // selectedEntityChanged reads back. The text must not be used as the name.
    for (const QString &name : std::as_const(m_entityNames))
        m_selectedEntityPopupButton->addItem(booksText(KeyPrefix + name), name);
    // With one entity or none there is nothing to choose, so the pop-up is only shown for
    // information.
    m_selectedEntityPopupButton->setEnabled(m_entityNames.size() > 1);
    availableObjectsLabel()->setText(booksText(KeyPrefix + QStringLiteral("AvailableObjectsLabel")));
    selectedObjectsLabel()->setText(booksText(KeyPrefix + QStringLiteral("SelectedObjectsLabel")));
    descriptionTextField()->setText(booksText(KeyPrefix + QStringLiteral("DescriptionText")));
    selectedToolsLayout()->insertWidget(0, m_selectedEntityPopupButton);
    // Connected after the items are added: the first item put into an empty combo box moves its
    // index from -1 to 0, which would trigger the slot too early. The direct call below does the
    // first fill instead.
    connect(m_selectedEntityPopupButton, &QComboBox::currentIndexChanged, this,
            &BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::selectedEntityChanged);
    selectedEntityChanged();
    updateSelectedObjects();
    for (QTableView *table : {static_cast<QTableView *>(availableObjectsTableView()),
                              static_cast<QTableView *>(selectedObjectsTableView())}) {
        table->horizontalHeader()->resizeSection(0, 26);
        table->horizontalHeader()->resizeSection(1, 190);
    }
    addActionsToActionsPopUpButton();
    availableObjectsSearchField()->setFocus();
}

void BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::selectedEntityChanged()
{
    // Without a pop-up, or with one that has no items, the name passed on is empty.
    const QString entity = m_selectedEntityPopupButton ? m_selectedEntityPopupButton->currentData().toString() : QString();
    // The search stays; the selected list is never touched by a switch.
    setAvailableEntityName(entity);
}

void BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet::addActionsToActionsPopUpButton()
{
    QMenu *menu = actionsMenu();
    if (!menu)
        return;
    // This runs at setup and again before each opening, so the old entries must go first or they
    // would pile up.
    menu->clear();
    QAction *title = menu->addAction(booksText(KeyPrefix + QStringLiteral("Select")));
    // Disabled, so that it serves as a heading and can't be chosen.
    title->setEnabled(false);
    addEntityActionsToMenu(menu, KeyPrefix, ScopeKeyPrefix);
}
