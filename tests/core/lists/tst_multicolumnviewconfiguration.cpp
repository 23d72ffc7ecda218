/*
 * Checks the option sets that decide which columns a multi-column list shows for each kind of
 * entity. Each test gets a fresh configuration through make(), then reads its default values, the
 * presence of options, or their order and layout hints for the settings panel. No list or
 * controller is needed.
 */
#include "support/TestSupport.h"

#include "core/configuration/CheckboxConfigurationUserInterfaceControlConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/lists/SectionedMultiColumnBaseListViewConfiguration.h"

using Config = SectionedMultiColumnBaseListViewConfiguration;

namespace {

// Registers the classes on each call, before one is created by name, so no test depends on another
// having run first. The caller owns the result.
std::unique_ptr<BaseConfiguration> make(const QString &entity)
{
    Config::registerConfigurationClasses();
    const QString className =
        Config::sectionedMultiColumnListViewConfigurationClassForEntity(entity);
    return std::unique_ptr<BaseConfiguration>(
        ConfigurationController::createConfigurationOfClass(className));
}

} // namespace

class TestMultiColumnViewConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void personDefaults()
    {
        auto person = make(QStringLiteral("Person"));
        QVERIFY(person);
        QVERIFY(person->value(Config::UseSectionsKey).toBool());
        // The column name is passed as the failure message, since the line number alone would not
        // tell which pass of the loop failed.
        for (const char *hidden :
             {"NamePrefix", "NameMiddle", "NameSuffix", "HasMedia", "ChangeDate", "CreationDate"})
            QVERIFY2(
                !person->value(Config::optionNameForColumn(QString::fromLatin1(hidden))).toBool(),
                hidden);
        for (const char *shown : {"Gender", "FirstName", "LastName", "BirthDate", "Age", "Label"})
            QVERIFY2(
                person->value(Config::optionNameForColumn(QString::fromLatin1(shown))).toBool(),
                shown);
    }

    void entitiesAndTheirOptions()
    {
        auto note = make(QStringLiteral("Note"));
        QVERIFY(note->value(QStringLiteral("showColumnChangeDate")).toBool());
        QVERIFY(note->value(QStringLiteral("showColumnCreationDate")).toBool());
        // An empty class name means that the entity has no multi-column list. Media files are
        // looked up under "BaseMedia", not "Media".
        QVERIFY(
            Config::sectionedMultiColumnListViewConfigurationClassForEntity(QStringLiteral("Media"))
                .isEmpty());
        QVERIFY(!Config::sectionedMultiColumnListViewConfigurationClassForEntity(
                     QStringLiteral("BaseMedia"))
                     .isEmpty());
        // Asks whether the option exists, not for its value: a place detail list has columns to
        // choose but no section switch at all.
        auto detail = make(QStringLiteral("PlaceDetail"));
        QVERIFY(!detail->hasPropertyName(Config::UseSectionsKey));
        QVERIFY(detail->hasPropertyName(QStringLiteral("showColumnName")));
    }

    void panelOrder()
    {
        auto person = make(QStringLiteral("Person"));
        const QStringList names = person->propertyNames();
        // Property names come in panel order, so the section switch must stay first and the
        // creation date last when columns are added.
        QCOMPARE(names.first(), Config::UseSectionsKey);
        QCOMPARE(names.last(), QStringLiteral("showColumnCreationDate"));
        auto sections =
            person->userInterfaceControlConfigurationForPropertyName(Config::UseSectionsKey);
        // The section switch takes the full width with a wider gap below, which sets it apart from
        // the column options in two columns. The pointer is tested first so that a missing control
        // fails the check instead of crashing.
        QVERIFY(sections && sections->preferresLargerMarginAfterControl() &&
                !sections->preferresTwoColumnLayout());
        auto gender = person->userInterfaceControlConfigurationForPropertyName(
            QStringLiteral("showColumnGender"));
        QVERIFY(gender && gender->preferresTwoColumnLayout());
        QCOMPARE(gender->majorGroupIdentifier(), Config::ColumnsMajorGroupIdentifier);
        // The group named by the column option needs a configuration of its own, or the identifier
        // would lead nowhere.
        QVERIFY(person->userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(
            Config::ColumnsMajorGroupIdentifier));
        // For notes the dates follow the text option.
        auto note = make(QStringLiteral("Note"));
        const QStringList noteNames = note->propertyNames();
        // Only the relative order counts, so other options may stand between the two.
        QVERIFY(noteNames.indexOf(QStringLiteral("showColumnText")) <
                noteNames.indexOf(QStringLiteral("showColumnChangeDate")));
    }
};

// The moc include has to follow the class, because a class with Q_OBJECT declared in a .cpp file
// needs its generated code in the same file.
ALR_TEST_MAIN(TestMultiColumnViewConfiguration)
#include "tst_multicolumnviewconfiguration.moc"
