/*
 * Describes, for the multi-column list of each supported entity, which columns can be switched on
 * and how the panel of checkboxes for them is laid out. One C++ class serves all entities: a table
 * maps an entity name to a configuration class name and an options table, and registration gives
 * each class name a factory that passes these to the constructor. propertyDescriptions then merges
 * the shared date columns with the entity's own options, sorts them and attaches a checkbox maker
 * to each. Registration has to happen before the controller can make any of these configurations
 * by class name. The tables are function-local constants, built on first use and unchanged
 * afterwards.
 */
#include "SectionedMultiColumnBaseListViewConfiguration.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/configuration/MajorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/MinorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "platform/L10n.h"

namespace {

using Option = SectionedMultiColumnBaseListViewConfiguration::Option;

// Looks up a title in the text table shared by all list configurations. It is called when a title
// is needed rather than when the option tables are built, so the static tables hold keys and not
// translated texts.
QString listText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreSectionedList"));
}

// The options of every entity's lists, in panel order.
const QHash<QString, QList<Option>> &optionTables()
{
    // Each row holds the column name, whether it is shown by default, its sort order and the key
    // of its title. The column name goes into the option's property key through
    // optionNameForColumn, so renaming one changes the key its value is found under. The outer
    // keys are table names as used by optionsTable below, not always entity names: "Event" serves
    // both PersonEvent and FamilyEvent, and "Media" serves BaseMedia. Sort orders are compared
    // only within one entity's options, so gaps and repeats between tables do no harm.
    static const QHash<QString, QList<Option>> tables{
        {QStringLiteral("Person"),
         {{"Gender", true, 11, "_SectionedList_MultiColumnPersonList_ShowGenderColumn"},
          {"Picture", true, 12, "_SectionedList_MultiColumnPersonList_ShowPictureColumn"},
          {"NamePrefix", false, 13, "_SectionedList_MultiColumnPersonList_ShowNamePrefixColumn"},
          {"FirstName", true, 14, "_SectionedList_MultiColumnPersonList_ShowFirstNameColumn"},
          {"NameMiddle", false, 15, "_SectionedList_MultiColumnPersonList_ShowNameMiddleColumn"},
          {"LastName", true, 16, "_SectionedList_MultiColumnPersonList_ShowLastNameColumn"},
          {"NameSuffix", false, 17, "_SectionedList_MultiColumnPersonList_ShowNameSuffixColumn"},
          {"BirthDate", true, 18, "_SectionedList_MultiColumnPersonList_ShowBirthDateColumn"},
          {"BirthPlace", true, 19, "_SectionedList_MultiColumnPersonList_ShowBirthPlaceColumn"},
          {"ChristeningDate", true, 20,
           "_SectionedList_MultiColumnPersonList_ShowChristeningDateColumn"},
          {"DeathDate", true, 21, "_SectionedList_MultiColumnPersonList_ShowDeathDateColumn"},
          {"DeathPlace", true, 22, "_SectionedList_MultiColumnPersonList_ShowDeathPlaceColumn"},
          {"NumberingSystemNumber", true, 23,
           "_SectionedList_MultiColumnPersonList_ShowNumberingSystemNumberColumn"},
          {"Age", true, 24, "_SectionedList_MultiColumnPersonList_ShowAgeColumn"},
          {"FamilyCount", true, 25, "_SectionedList_MultiColumnPersonList_ShowFamilyCountColumn"},
          {"Label", true, 26, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"HasMedia", false, 27, "_SectionedList_MultiColumnBaseList_ShowHasMediaColumn"},
          {"HasNote", true, 28, "_SectionedList_MultiColumnBaseList_ShowHasNoteColumn"},
          {"HasSource", true, 29, "_SectionedList_MultiColumnBaseList_ShowHasSourceColumn"},
          {"HasCoordinate", true, 30,
           "_SectionedList_MultiColumnBaseList_ShowHasCoordinateColumn"}}},
        {QStringLiteral("Family"),
         {{"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"ManName", true, 12, "_SectionedList_MultiColumnFamilyList_ShowManNameColumn"},
          {"WomanName", true, 13, "_SectionedList_MultiColumnFamilyList_ShowWomanNameColumn"},
          {"Children", true, 14, "_SectionedList_MultiColumnFamilyList_ShowChildrenColumn"},
          {"MarriageDate", true, 15, "_SectionedList_MultiColumnFamilyList_ShowMarriageDateColumn"},
          {"MarriagePlace", true, 16,
           "_SectionedList_MultiColumnFamilyList_ShowMarriagePlaceColumn"},
          {"HasMedia", true, 23, "_SectionedList_MultiColumnBaseList_ShowHasMediaColumn"},
          {"HasNote", true, 24, "_SectionedList_MultiColumnBaseList_ShowHasNoteColumn"},
          {"HasSource", true, 25, "_SectionedList_MultiColumnBaseList_ShowHasSourceColumn"},
          {"HasCoordinate", true, 26,
           "_SectionedList_MultiColumnBaseList_ShowHasCoordinateColumn"}}},
        {QStringLiteral("Event"),
         {{"Date", true, 11, "_SectionedList_MultiColumnEventList_ShowDateColumn"},
          {"Time", true, 12, "_SectionedList_MultiColumnEventList_ShowTimeColumn"},
          {"UserDescription", true, 13, "_SectionedList_MultiColumnBaseList_ShowDesriptionColumn"},
          {"Cause", true, 14, "_SectionedList_MultiColumnEventList_ShowCauseColumn"},
          {"Label", true, 16, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"}}},
        {QStringLiteral("Fact"),
         {{"Value", true, 11, "_SectionedList_MultiColumnFactList_ShowValueColumn"},
          {"Label", true, 16, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"}}},
        {QStringLiteral("Place"),
         {{"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"NormalLocationString", true, 12,
           "_SectionedList_MultiColumnPlaceList_ShowNormalLocationStringColumn"},
          {"HasMedia", true, 23, "_SectionedList_MultiColumnBaseList_ShowHasMediaColumn"},
          {"HasNote", true, 24, "_SectionedList_MultiColumnBaseList_ShowHasNoteColumn"},
          {"HasSource", true, 25, "_SectionedList_MultiColumnBaseList_ShowHasSourceColumn"},
          {"HasCoordinate", true, 26,
           "_SectionedList_MultiColumnBaseList_ShowHasCoordinateColumn"}}},
        {QStringLiteral("PlaceDetail"),
         {{"Name", true, 11, "_SectionedList_MultiColumnBaseList_ShowNameColumn"},
          {"HasCoordinate", true, 26,
           "_SectionedList_MultiColumnBaseList_ShowHasCoordinateColumn"}}},
        {QStringLiteral("Source"),
         {{"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"Title", true, 12, "_SectionedList_MultiColumnSourceList_ShowTitleColumn"},
          {"Date", true, 13, "_SectionedList_MultiColumnSourceList_ShowDateColumn"},
          {"EntriesAssignedToThisSource", true, 14,
           "_SectionedList_MultiColumnSourceList_ShowEntriesAssignedToThisSourceColumn"},
          {"HasMedia", true, 23, "_SectionedList_MultiColumnBaseList_ShowHasMediaColumn"},
          {"HasNote", true, 24, "_SectionedList_MultiColumnBaseList_ShowHasNoteColumn"}}},
        {QStringLiteral("Media"),
         {{"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"Title", true, 12, "_SectionedList_MultiColumnMediaList_ShowTitleColumn"},
          {"Date", true, 13, "_SectionedList_MultiColumnMediaList_ShowDateColumn"},
          {"HasNote", true, 24, "_SectionedList_MultiColumnBaseList_ShowHasNoteColumn"},
          {"HasSource", true, 25, "_SectionedList_MultiColumnBaseList_ShowHasSourceColumn"}}},
        {QStringLiteral("ToDo"),
         {{"DueDateElapsed", true, 10,
           "_SectionedList_MultiColumnBaseList_ShowColumnDueDateElapsed"},
          {"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"Status", true, 12, "_SectionedList_MultiColumnToDoList_ShowStatusColumn"},
          {"Priority", true, 13, "_SectionedList_MultiColumnToDoList_ShowPriorityColumn"},
          {"Type", true, 22, "_SectionedList_MultiColumnToDoList_ShowTypeColumn"},
          {"Date", true, 24, "_SectionedList_MultiColumnToDoList_ShowDateColumn"},
          {"EntriesAssignedToThisToDo", true, 25,
           "_SectionedList_MultiColumnToDoList_ShowEntriesAssignedToThisToDoColumn"}}},
        {QStringLiteral("Story"),
         {{"UserDescription", true, 11, "_SectionedList_MultiColumnBaseList_ShowDesriptionColumn"},
          {"FromDate", true, 12, "_SectionedList_MultiColumnStoryList_ShowFromDateColumn"},
          {"ToDate", true, 13, "_SectionedList_MultiColumnStoryList_ShowToDateColumn"},
          {"Label", true, 16, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"}}},
        {QStringLiteral("Note"),
         {{"Label", true, 11, "_SectionedList_MultiColumnBaseList_ShowLabelColumn"},
          {"Text", true, 13, "_SectionedList_MultiColumnNoteList_ShowTextColumn"},
          {"ChangeDate", true, 14, "_SectionedList_MultiColumnBaseList_ShowChangeDateColumn"},
          {"CreationDate", true, 15, "_SectionedList_MultiColumnBaseList_ShowCreationDateColumn"}}},
        {QStringLiteral("PersonGroup"),
         {{"UserDescription", true, 12,
           "_SectionedList_MultiColumnBaseList_ShowDesriptionColumn"}}},
    };
    return tables;
}

// Columns offered for every entity whose class entry has withBaseOptions set. Their orders, 100
// and 101, lie above those in the entity tables (the highest there is 30), so they end up last
// unless the entity declares the column itself.
const QList<Option> &baseOptions()
{
    static const QList<Option> options{
        {"ChangeDate", false, 100, "_SectionedList_MultiColumnBaseList_ShowChangeDateColumn"},
        {"CreationDate", false, 101, "_SectionedList_MultiColumnBaseList_ShowCreationDateColumn"}};
    return options;
}

// What one entity needs to get its configuration: the name it is registered under, the table its
// columns come from, and whether the sections switch and the shared date columns are added.
struct EntityClass
{
    const char *className;
    // Must match a key of optionTables exactly. An unknown name raises no error but yields an
    // empty list, leaving only the base options, if those are wanted.
    const char *optionsTable;
    // False for PlaceDetail alone, whose panel therefore shows just its Name and HasCoordinate
    // columns, with no sections switch and no date columns.
    bool withBaseOptions;
};

// Keyed by entity name. Two entities may share an options table, as the two event entities do, but
// each has a class name of its own, so their choices are registered as separate configurations.
const QHash<QString, EntityClass> &entityClasses()
{
    static const QHash<QString, EntityClass> classes{
        {QStringLiteral("Person"),
         {"SectionedMultiColumnPersonListViewConfiguration", "Person", true}},
        {QStringLiteral("Family"),
         {"SectionedMultiColumnFamilyListViewConfiguration", "Family", true}},
        {QStringLiteral("BaseMedia"),
         {"SectionedMultiColumnMediaListViewConfiguration", "Media", true}},
        {QStringLiteral("Source"),
         {"SectionedMultiColumnSourceListViewConfiguration", "Source", true}},
        {QStringLiteral("Place"),
         {"SectionedMultiColumnPlaceListViewConfiguration", "Place", true}},
        {QStringLiteral("PlaceDetail"),
         {"SectionedMultiColumnPlaceDetailListViewConfiguration", "PlaceDetail", false}},
        {QStringLiteral("ToDo"), {"SectionedMultiColumnToDoListViewConfiguration", "ToDo", true}},
        {QStringLiteral("Note"), {"SectionedMultiColumnNoteListViewConfiguration", "Note", true}},
        {QStringLiteral("PersonEvent"),
         {"SectionedMultiColumnPersonEventListViewConfiguration", "Event", true}},
        {QStringLiteral("FamilyEvent"),
         {"SectionedMultiColumnFamilyEventListViewConfiguration", "Event", true}},
        {QStringLiteral("PersonFact"),
         {"SectionedMultiColumnPersonFactListViewConfiguration", "Fact", true}},
        {QStringLiteral("Story"),
         {"SectionedMultiColumnStoryListViewConfiguration", "Story", true}},
        {QStringLiteral("PersonGroup"),
         {"SectionedMultiColumnPersonGroupListViewConfiguration", "PersonGroup", true}}};
    return classes;
}

// Makes the function that later builds one checkbox of the panel. The sections switch and the
// column switches differ only in their layout hints, which the last argument selects.
ConfigurationPropertyDescription::ControlConfigurationMaker checkbox(const char *titleKey,
                                                                     int sortOrder, bool sections)
{
    // The captures are copies, but titleKey is copied as a pointer only. That works because the
    // titles are string literals, which outlive the local Option lists that propertyDescriptions
    // takes them from.
    return [titleKey, sortOrder, sections](const BaseConfiguration *) {
        auto control = std::make_shared<CheckboxConfigurationUserInterfaceControlConfiguration>();
        control->setTitle(listText(titleKey));
        control->setSortOrder(sortOrder);
        control->setMajorGroupIdentifier(
            SectionedMultiColumnBaseListViewConfiguration::ColumnsMajorGroupIdentifier);
        // The sections switch stands apart from what follows by a larger margin, while the column
        // checkboxes ask to be set in two columns.
        if (sections)
            control->setPreferresLargerMarginAfterControl(true);
        else
            control->setPreferresTwoColumnLayout(true);
        return control;
    };
}

} // namespace

QString SectionedMultiColumnBaseListViewConfiguration::
    sectionedMultiColumnListViewConfigurationClassForEntity(const QString &entityName)
{
    // An entity without an entry gives a null string, which callers have to check before asking
    // for a configuration. Table names do not work here: "Event" and "Media" are not keys, whereas
    // "PersonEvent" and "BaseMedia" are.
    const auto it = entityClasses().constFind(entityName);
    return it == entityClasses().constEnd() ? QString() : QString::fromLatin1(it->className);
}

void SectionedMultiColumnBaseListViewConfiguration::registerConfigurationClasses()
{
    // A hash has no fixed order of iteration, which is harmless since no registration depends on
    // another.
    for (const EntityClass &c : entityClasses()) {
        const QString className = QString::fromLatin1(c.className);
        // Skipping names already registered lets this be called repeatedly without replacing a
        // factory.
        if (ConfigurationController::isConfigurationClassRegistered(className))
            continue;
        const QString table = QString::fromLatin1(c.optionsTable);
        const bool base = c.withBaseOptions;
        // The factory is kept beyond this loop, so it captures its own copies of the strings and
        // the flag instead of a reference to c. The class name is handed to the object as well,
        // because the C++ type alone cannot tell one entity's configuration from another's.
        ConfigurationController::registerConfigurationClass(className, [className, table, base] {
            return new SectionedMultiColumnBaseListViewConfiguration(className, table, base);
        });
    }
}

SectionedMultiColumnBaseListViewConfiguration::SectionedMultiColumnBaseListViewConfiguration(
    const QString &className, const QString &optionsTable, bool withBaseOptions)
    : m_className(className)
    , m_optionsTable(optionsTable)
    , m_withBaseOptions(withBaseOptions)
{
}

// Builds the list afresh on each call: the sections switch first, then the columns by ascending
// sort order. For "Fact" the result is UseSections, Value (11), Label (16), ChangeDate (100) and
// CreationDate (101).
QList<ConfigurationPropertyDescription>
SectionedMultiColumnBaseListViewConfiguration::propertyDescriptions() const
{
    QList<ConfigurationPropertyDescription> descriptions;
    QList<Option> options;
    if (m_withBaseOptions) {
        // Appended straight to the result and not to options, so it stays in front whatever the
        // sort below does. It also uses its own key instead of one made from a column name.
        descriptions.append({UseSectionsKey, true,
                             checkbox("_SectionedList_MultiColumnBaseList_UseSections", 1, true)});
        // A copy of the shared list, since the loop below may erase entries from it.
        options = baseOptions();
    }
    // An entity's own option replaces an inherited one of the same name (notes show their dates).
    for (const Option &own : optionTables().value(m_optionsTable)) {
        // Without this step two descriptions would carry the same property key. For "Note" both
        // shared dates (100 and 101, off by default) are dropped and its own (14 and 15, on by
        // default) are appended, so the panel has Label, Text, ChangeDate and CreationDate. The
        // names are compared by their characters, as equal literals need not share an address.
        options.erase(
            std::remove_if(options.begin(), options.end(),
                           [&](const Option &o) { return qstrcmp(o.column, own.column) == 0; }),
            options.end());
        options.append(own);
    }
    // The own options were appended after the shared ones, so sorting is what brings them to the
    // front. Being stable, it keeps options of equal order in the sequence in which they were
    // added.
    std::stable_sort(options.begin(), options.end(),
                     [](const Option &a, const Option &b) { return a.sortOrder < b.sortOrder; });
    for (const Option &o : options)
        descriptions.append({optionNameForColumn(QString::fromLatin1(o.column)), o.defaultValue,
                             checkbox(o.titleKey, o.sortOrder, false)});
    return descriptions;
}

QString SectionedMultiColumnBaseListViewConfiguration::configurationTitle() const
{
    return listText("_SectionedList_MultiColumnList_Columns_MajorGroupName");
}

std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
SectionedMultiColumnBaseListViewConfiguration::
    userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(const QString &identifier)
{
    // Only the columns group is described here. Other identifiers go to the base class, so that
    // groups it knows still get their configuration.
    if (identifier != ColumnsMajorGroupIdentifier)
        return BaseConfiguration::userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(
            identifier);
    // The group is made by the class's own factory function, which receives this configuration
    // along with the identifier. Title and sort order are then set on the result. The identifier
    // is the one each checkbox names as its major group, which is what ties the controls to this
    // group.
    auto group = MajorGroupConfigurationUserInterfaceControlConfiguration::
        newMajorGroupControlConfigurationForMajorGroupIdentifier(identifier, this);
    group->setTitle(listText("_SectionedList_MultiColumnList_Columns_MajorGroupName"));
    group->setSortOrder(200);
    return group;
}

std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
SectionedMultiColumnBaseListViewConfiguration::
    userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(const QString &identifier)
{
    // Follows the same pattern as the major group: one identifier is answered here and the rest
    // are left to the base class.
    if (identifier != VisibleColumnsMinorGroupIdentifier)
        return BaseConfiguration::userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(
            identifier);
    auto group = std::make_shared<MinorGroupConfigurationUserInterfaceControlConfiguration>();
    // This group is constructed directly, without a factory function that takes the identifier, so
    // the identifier has to be set by hand.
    group->setMinorGroupIdentifier(identifier);
    group->setTitle(listText("_SectionedList_MultiColumnList_VisibleColumns_MinorGroupName"));
    group->setSortOrder(3000);
    return group;
}
