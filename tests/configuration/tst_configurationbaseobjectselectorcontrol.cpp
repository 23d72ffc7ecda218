/*
 * Tests the control that holds a reference to one object of the tree and opens a picker to choose
 * it. Each test builds its own Panel: a context with one person and one source, a fake
 * configuration with the single property "rootObject", and a view that makes the control for it.
 * Choices are mostly handed straight to assignSelectedObjectFromWidget(), and the tests then
 * compare the stored value with what the label shows. Only the button test goes through a real
 * click.
 */
#include "support/TestSupport.h"

#include "support/FakeConfiguration.h"
#include "ControlScreenshotSupport.h"

#include "configuration/ConfigurationBaseObjectSelectorControl.h"
#include "configuration/ConfigurationView.h"
#include "core/configuration/BaseObjectSelectorConfigurationUserInterfaceControlConfiguration.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "platform/CommonColorsHelper.h"

#include <QLabel>
#include <QPushButton>

namespace {

using SelectorDescription = BaseObjectSelectorConfigurationUserInterfaceControlConfiguration;

// The members are declared in the order they depend on each other: the view shows the
// configuration, whose description points into the context.
struct Panel
{
    ManagedObjectContext context;
    std::unique_ptr<FakeConfiguration> object;
    std::unique_ptr<ConfigurationView> view;
    Person *person = nullptr;
    BaseObject *source = nullptr;

    // The entity limits what the control accepts. Intent 1 makes the narrow panel of 280, any
    // other value one of 450.
    explicit Panel(const QString &entity, int intent = 0, const QString &lastName = QStringLiteral("Lee"))
    {
        person = context.createNewPerson();
        person->setFirstName(QStringLiteral("Ann Margaret"));
        person->setLastName(lastName);
        // The source serves as an object of another entity, to be refused by a control limited to
        // persons.
        source = context.createNewSourceAndAssignDefaultTemplate(false);
        context.processPendingChanges();
        // The lambda copies this pointer together with the entity name, so it does not depend on
        // the constructor's arguments. It stays valid as long as the Panel, which owns the
        // context.
        ManagedObjectContext *resolve = &context;
        object = std::make_unique<FakeConfiguration>(QList<FakeConfiguration::Property>{
            {QStringLiteral("rootObject"), QVariant(),
             FakeConfiguration::describe<SelectorDescription>(
                 QStringLiteral("Root person"), {}, 0, [=](SelectorDescription &d) {
                     d.setLimitToEntityName(entity);
                     d.setManagedObjectContextToUseToResolveBaseObjects(resolve);
                 })}});
        view = std::make_unique<ConfigurationView>(ConfigurationView::Objects{object.get()}, nullptr, intent);
        view->resize(intent == 1 ? 280 : 450, 120);
    }
    // The view goes first, while the configuration and the objects it shows still exist.
    ~Panel() { view.reset(); }
    // The panel has one property, so the first control found is the one under test; null means
    // that the view made none.
    ConfigurationBaseObjectSelectorControl *control() const
    {
        return view->findChild<ConfigurationBaseObjectSelectorControl *>();
    }
};

} // namespace

class TestConfigurationBaseObjectSelectorControl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so no Panel is built outside the isolated environment.
    void initTestCase() { TestSupport::isolateEnvironment(); }

    void thePickerFollowsTheEntity_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("picker");
        QTest::newRow("person") << "Person" << "PersonSelectionWidget";
        QTest::newRow("media") << "BaseMedia" << "MediaSelectionWidget";
        QTest::newRow("source") << "Source" << "ObjectSelectionWidget";
    }
    // The picker is made but not opened; its class name tells which one the entity led to.
    void thePickerFollowsTheEntity()
    {
        QFETCH(QString, entity);
        QFETCH(QString, picker);
        Panel p(entity);
        QVERIFY(p.control());
        const auto made = p.control()->makePicker();
        QVERIFY(made);
        QCOMPARE(QString::fromLatin1(made->metaObject()->className()), picker);
        // The general picker serves more than one entity, so it also has to be told which one to
        // fetch; in the source row that is "Source".
        if (auto *general = dynamic_cast<ObjectSelectionWidget *>(made.get()))
            QCOMPARE(general->entityNameToFetch(), entity);
    }

    void noValueShowsThePlaceholderInTheSecondaryColour()
    {
        Panel p(QStringLiteral("Person"));
        QLabel *label = p.control()->objectDescriptionLabel();
        QCOMPARE(label->text(), QStringLiteral("No object selected"));
        QCOMPARE(label->palette().color(QPalette::WindowText), CommonColorsHelper::secondaryLabelColor());
    }

    void aPickedPersonIsStoredAndShownByFullName()
    {
        Panel p(QStringLiteral("Person"));
        QVERIFY(p.control()->assignSelectedObjectFromWidget(p.person));
        QCOMPARE(p.object->value(QStringLiteral("rootObject")).value<BaseObject *>(), p.person);
        QCOMPARE(p.control()->objectDescriptionLabel()->text(), p.person->fullName());
        QCOMPARE(p.control()->objectDescriptionLabel()->palette().color(QPalette::WindowText),
                 CommonColorsHelper::labelColor());
    }

    void anObjectOfAnotherEntityIsRefused()
    {
        Panel p(QStringLiteral("Person"));
        // Refusal has two signs: the call answers false, for a wrong entity as for null, and the
        // property keeps the invalid QVariant it started with.
        QVERIFY(!p.control()->assignSelectedObjectFromWidget(p.source));
        QVERIFY(!p.control()->assignSelectedObjectFromWidget(nullptr));
        QVERIFY(!p.object->value(QStringLiteral("rootObject")).isValid());
    }

    void theSelectButtonOpensThePicker()
    {
        Panel p(QStringLiteral("Person"));
        p.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.view.get()));
        p.control()->selectButton()->click();
        QVERIFY(p.control()->currentPicker());
        // The picker opened by the button has to be the person picker too, not only the one from
        // makePicker().
        QVERIFY(dynamic_cast<PersonSelectionWidget *>(p.control()->currentPicker()));
        QVERIFY(p.control()->currentPicker()->isOpen());
        p.control()->currentPicker()->close();
    }

    void aLongNameNeverRunsUnderTheButton()
    {
        // Three times 35 letters make a last name of 105, far too long for a panel of 280.
        Panel p(QStringLiteral("Person"), 1, QString(QStringLiteral("Wolfeschlegelsteinhausenbergerdorff")).repeated(3));
        p.control()->assignSelectedObjectFromWidget(p.person);
        p.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.view.get()));
        ConfigurationBaseObjectSelectorControl *control = p.control();
        // Lays the control out now, so that the geometry read below belongs to the long name.
        control->layoutSubviews();
        QLabel *label = control->objectDescriptionLabel();
        QVERIFY(label->geometry().right() < control->selectButton()->geometry().left());
        // The label's text itself is shortened and ends in an ellipsis. Measuring that text shows
        // that the cut was made for the label's real width, not just that the label clips it.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }

    void screenshots_data() { ControlScreenshotSupport::addAppearanceAndIntentRows(); }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(int, intent);
        TestSupport::setDarkAppearance(dark);
        Panel p(QStringLiteral("Person"), intent);
        p.control()->assignSelectedObjectFromWidget(p.person);
        ControlScreenshotSupport::grabPanel(p.view.get(), QStringLiteral("objectselectorcontrol"), dark, intent);
        // Goes back to light for the tests that follow. A failed check inside grabPanel() leaves
        // only its inner lambda, so this line is still reached.
        TestSupport::setDarkAppearance(false);
    }
};

QTEST_MAIN(TestConfigurationBaseObjectSelectorControl)
#include "tst_configurationbaseobjectselectorcontrol.moc"
