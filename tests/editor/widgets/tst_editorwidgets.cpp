// The editor's popovers around an edited object: the person context, the mini timeline and
// the plausibility warnings, and the large lists the edit panes open.

#include "core/configuration/ConfigurationController.h"
#include "core/maintenance/PlausibilityAnalyzer.h"
#include "core/model/ConclusionType.h"
#include "core/model/Family.h"
#include "core/model/FamilyEvent.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/trees/InteractiveTreeViewBaseInfo.h"
#include "core/trees/InteractiveTreeViewConfiguration.h"
#include "controls/AquaSelectionInfoTableView.h"
#include "corewidgets/InteractiveTreeView.h"
#include "corewidgets/MiniTimelineView.h"
#include "editor/widgets/MiniTimelineWidget.h"
#include "editor/widgets/PersonContextWidget.h"
#include "editor/widgets/PlausibilityWidget.h"
#include "lists/multicolumn/LargeSectionedMultiColumnBaseListWidget.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "support/TestSupport.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// A mother who died before her daughter was born, the father, and the daughter's marriage.
struct Family3
{
    // The pointers below refer to objects created in this context, so they are good only while the
    // struct lives.
    ManagedObjectContext context;
    Person *father, *mother, *child, *husband;
    Family *parents, *marriageFamily;
    PersonEvent *childBaptism;
    Family3()
    {
        ConclusionType::addOrUpdateStandardConclusionTypes(&context, false);
        auto person = [this](const char *name, int gender, const char *born, const char *died) {
            Person *p = context.createNewPerson();
            p->setFirstName(QString::fromLatin1(name));
            p->setLastName(QStringLiteral("Aldren"));
            p->setGender(gender);
            p->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth")->setDate(QString::fromLatin1(born));
            if (died)
                p->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Death")->setDate(QString::fromLatin1(died));
            return p;
        };
        father = person("Tobias", Person::Male, "3 MAR 1820", "1 JAN 1890");
        mother = person("Marthe", Person::Female, "5 MAY 1824", "2 FEB 1850");
        // The one contradiction in the data: the mother died on 2 FEB 1850 and this child is born
        // on 7 JUL 1851, about 17 months later. The plausibility tests count on getting exactly
        // one warning from it, so the other dates must stay believable.
        child = person("Liese", Person::Female, "7 JUL 1851", "9 SEP 1930");
        husband = person("Jonas", Person::Male, "1 JAN 1848", "1 JAN 1920");
        // Kept as a member because the timeline test looks up and clicks this very event; the
        // baptism lies 13 days after the birth.
        childBaptism = child->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Baptism");
        childBaptism->setDate("20 JUL 1851");
        parents = context.createNewFamilyWithMan(father, mother);
        parents->addChildToFamily(child);
        marriageFamily = context.createNewFamilyWithMan(husband, child);
        marriageFamily->addNewEventWithConclusionTypeIdentifier("_FamilyEvent_Marriage")->setDate("4 APR 1872");
        context.processPendingChanges();
        // Closes the undo group of the setup, so that an undo in a test doesn't take back the
        // building of the tree.
        context.closeUndoGroup();
    }
    // The child, the family she was born into and the family she married into, the input of the
    // plausibility tests. The warning about the mother's death must come out of it once, not once
    // per object.
    ObjectList childObjects() const { return {child, parents, marriageFamily}; }
};

// A shown window to attach popovers to, with a button at its bottom.
struct Host
{
    QWidget window;
    QPushButton *button;
    explicit Host(int height = 800)
    {
        window.resize(1200, height);
        button = new QPushButton(QStringLiteral("Open"), &window);
        // With a height of 800 the button's top is at 760, which leaves the space above it to
        // popovers opened at its upper edge.
        button->setGeometry(20, height - 40, 80, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// One recorder stands in as delegate for three widgets. clicked grows in the order of the calls
// and keeps repeats, so a test can compare the exact sequence.
struct ClickRecorder : PersonContextWidgetDelegate, MiniTimelineViewDelegate, PlausibilityWidgetDelegate
{
    QList<BaseObject *> clicked;
    ObjectList toDos;
    bool answersToDos = true;
    void personContextWidgetDidSelectPerson(PersonContextWidget *, Person *person) override { clicked << person; }
    void miniTimelineViewDidClickOnObject(MiniTimelineView *, BaseObject *object) override { clicked << object; }
    // Lets a test play a delegate that takes no part in the to-do callback; the widget is expected
    // to ask this first.
    bool implementsDidCreateToDos() const override { return answersToDos; }
    void plausibilityWidgetDidCreateToDos(PlausibilityWidget *, const ObjectList &made) override { toDos = made; }
};

// Reads the saved generation depths as plain values, so that two snapshots can be compared. The
// configuration is created if it isn't there yet, and is handed back with returnConfiguration only
// after the values have been copied out.
QVariantMap storedTreeOptions(ManagedObjectContext *context)
{
    InteractiveTreeViewConfiguration::registerConfigurationClass();
    BaseConfiguration *stored = ConfigurationController::sharedConfigurationController().getOrCreateConfigurationOfClass(
        InteractiveTreeViewConfiguration::ClassName, context->coreDataPackageController(), 1, QString());
    QVariantMap values;
    for (const QString &key : {InteractiveTreeViewConfiguration::GenerationsUpKey,
                               InteractiveTreeViewConfiguration::GenerationsDownKey})
        values.insert(key, stored->value(key));
    stored->returnConfiguration();
    return values;
}

} // namespace

// QtTest runs the private slots in the order of declaration and feeds a test from the slot of the
// same name ending in _data. Each test builds its own context, so no tree data passes from one to
// the next; static state, such as the analysis counter, does stay.
class TestEditorWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void personContextWidgetDepthAndClicks();
    void miniTimelineLanesAndClicks();
    void miniTimelinePopoverHeight_data();
    void miniTimelinePopoverHeight();
    void plausibilityWidgetIgnoreAndToDos();
    void plausibilityWidgetReadOnlyAndEmpty();
    void glowCacheAnalysesOnlyAfterChanges();
    void largeListSizes_data();
    void largeListSizes();
    void largeListButtonsAndAdding();
};

// Covers two ways to build the widget: for a person of the tree and for an identifier without one.
// The depth it asks for differs, 2 additional generations against 3, and neither may end up in the
// saved tree options.
void TestEditorWidgets::personContextWidgetDepthAndClicks()
{
    Family3 tree;
    Host host;
    const QVariantMap before = storedTreeOptions(&tree.context);
    ClickRecorder recorder;
    {
        auto local = std::make_shared<PersonContextWidget>(tree.child);
        QCOMPARE(local->additionalFamilySearchGenerationsInInteractiveTreeView(), 2);
        QCOMPARE(local->generationsInInteractiveTreeView(), 3);
        QCOMPARE(local->contentViewSpacing(), 0);
        local->setPersonContextWidgetDelegate(&recorder);
        local->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Top);
        settle();
        QVERIFY(local->isOpen());
        InteractiveTreeView *tree3 = local->interactiveTreeView();
        QVERIFY(tree3);
        QCOMPARE(tree3->rootObject().value<BaseObject *>(), static_cast<BaseObject *>(tree.child));
        QCOMPARE(tree3->configuration()->generationsUp(), 3);
        QVERIFY(!TestSupport::grabToPng(local->popover(), QStringLiteral("editorwidgets-personcontext")).isEmpty());
        // A local person is reported once per click; anything else is ignored.
        InteractiveTreeViewPersonInfo info(tree.mother);
        // Called directly instead of by mouse. The calls with 2 and with 1 add the mother once
        // each and the null info adds nothing, which makes two entries.
        local->interactiveTreeViewDidClickOnInfo(tree3, &info, 2, {});
        local->interactiveTreeViewDidClickOnInfo(tree3, &info, 1, {});
        local->interactiveTreeViewDidClickOnInfo(tree3, nullptr, 1, {});
        QCOMPARE(recorder.clicked, (QList<BaseObject *>{tree.mother, tree.mother}));
        local->close();
        settle();
    }
    auto remote = std::make_shared<PersonContextWidget>(QStringLiteral("KWZ1-ABC"), nullptr);
    QCOMPARE(remote->additionalFamilySearchGenerationsInInteractiveTreeView(), 3);
    QVERIFY(!remote->person());
    // The saved tree options are untouched by the widget's own depth.
    QCOMPARE(storedTreeOptions(&tree.context), before);
}

// Lanes, years and clicks are checked on a bare view without a popover. Every root person takes
// one lane, so the height grows by LaneHeight per person.
void TestEditorWidgets::miniTimelineLanesAndClicks()
{
    Family3 tree;
    ClickRecorder recorder;
    // The mother is passed twice and followed by a null; duplicates and nulls are dropped, so two
    // root persons are left.
    MiniTimelineView view(QRect(0, 0, 600, 100), {tree.child, tree.mother, tree.mother, nullptr}, nullptr,
                          QStringLiteral("TestTimeline"), &recorder, nullptr, nullptr);
    QCOMPARE(int(view.rootPersons().size()), 2);
    // The range has to reach from the mother's birth in 1824 to the daughter's death in 1930; it
    // may be wider.
    QVERIFY(view.firstYear() <= 1824 && view.lastYear() >= 1930);
    const int two = view.requiredHeightForWidth(600);
    view.setRootPersons({tree.child, tree.mother, tree.father});
    QCOMPARE(view.requiredHeightForWidth(600), two + MiniTimelineView::LaneHeight);
    // The view gets its full height first, so the three lanes are inside it and can be hit by the
    // mouse.
    view.resize(600, view.requiredHeightForWidth(600));
    view.show();
    settle();
    // A bar reports the person, a person event the event, a family event the family.
    for (BaseObject *object : {static_cast<BaseObject *>(tree.child), static_cast<BaseObject *>(tree.childBaptism),
                               static_cast<BaseObject *>(tree.marriageFamily)}) {
        const QRect rect = view.rectOfObject(object);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(&view, Qt::LeftButton, {}, rect.center());
    }
    QCOMPARE(recorder.clicked, (QList<BaseObject *>{tree.child, tree.childBaptism, tree.marriageFamily}));
    QVERIFY(!TestSupport::grabToPng(&view, QStringLiteral("editorwidgets-minitimelineview")).isEmpty());
    view.teardown();
}

void TestEditorWidgets::miniTimelinePopoverHeight_data()
{
    QTest::addColumn<int>("persons");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<bool>("scrolls");
    // The expected height limit is the larger of 600 and the window height: 800, 900 and, for the
    // window of 400, the floor of 600.
    QTest::newRow("short") << 2 << 800 << false;
    QTest::newRow("long in a tall window") << 40 << 900 << true;
    QTest::newRow("long in a low window") << 40 << 400 << true;
}

void TestEditorWidgets::miniTimelinePopoverHeight()
{
    QFETCH(int, persons);
    QFETCH(int, windowHeight);
    QFETCH(bool, scrolls);
    ManagedObjectContext context;
    ObjectList people;
    // Each person gets only a birth, one year apart from 1800 on, so 40 persons reach 1839 and
    // fill 40 lanes.
    for (int i = 0; i < persons; ++i) {
        Person *p = context.createNewPerson();
        p->setFirstName(QStringLiteral("Person %1").arg(i));
        p->addNewEventWithConclusionTypeIdentifier("_PersonEvent_Birth")->setDate(QString::number(1800 + i));
        people.push_back(p);
    }
    context.processPendingChanges();
    Host host(windowHeight);
    ClickRecorder recorder;
    auto widget = std::make_shared<MiniTimelineWidget>(people, nullptr, QStringLiteral("TestTimeline"), &recorder);
    QCOMPARE(widget->contentViewSpacing(), 0);
    widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Top);
    settle();
    QVERIFY(widget->isOpen());
    const int timeline = widget->miniTimelineView()->height();
    const int limit = qMax(600, host.window.height());
    const int height = widget->contentView()->height();
    if (scrolls) {
        // A long list stops exactly at the limit, and the timeline is taller than the scroll view,
        // so there is something to scroll.
        QCOMPARE(height, limit);
        QCOMPARE(widget->scrollView()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(timeline > widget->scrollView()->height());
    } else {
        QVERIFY(height < limit);
        QCOMPARE(widget->scrollView()->height(), timeline);
        QCOMPARE(widget->scrollView()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    if (persons == 2)
        QVERIFY(!TestSupport::grabToPng(widget->popover(), QStringLiteral("editorwidgets-minitimeline")).isEmpty());
    widget->close();
    settle();
}

// The steps build on each other: row 0 stays selected from the first to-dos to the ignoring, and
// the number of to-dos goes 0, 1, 2.
void TestEditorWidgets::plausibilityWidgetIgnoreAndToDos()
{
    Family3 tree;
    Host host;
    ClickRecorder recorder;
    auto widget = std::make_shared<PlausibilityWidget>(tree.childObjects(), &tree.context, &recorder);
    widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Top);
    settle();
    // Only the child born after her mother's death is reported; the analyzer's class name tells
    // that it is this warning and not another.
    QCOMPARE(int(widget->results().size()), 1);
    QCOMPARE(widget->results().front().responsibleSubPlausibilityAnalyzerClassName,
             QStringLiteral("ChildAfterMotherDeathPlausibilityAnalyzer"));
    QVERIFY(widget->ignoreResultButton()->isVisible());
    QVERIFY(!TestSupport::grabToPng(widget->popover(), QStringLiteral("editorwidgets-plausibility")).isEmpty());
    // Without a selection neither button does anything.
    widget->createToDosFromResults();
    widget->ignoreSelectedResult();
    QCOMPARE(tree.context.countForEntity("ToDo"), 0);
    QCOMPARE(int(widget->results().size()), 1);
    // To-dos are made and the delegate told; the list stays.
    widget->selectResultsAtRows({0});
    widget->createToDosFromResults();
    QCOMPARE(tree.context.countForEntity("ToDo"), 1);
    QCOMPARE(int(recorder.toDos.size()), 1);
    QCOMPARE(int(widget->results().size()), 1);
    // A delegate without the answer is not told, but the to-dos are still made.
    recorder.answersToDos = false;
    recorder.toDos.clear();
    widget->createToDosFromResults();
    QCOMPARE(tree.context.countForEntity("ToDo"), 2);
    QVERIFY(recorder.toDos.empty());
    // Ignoring removes the warning for good, as one undoable step.
    tree.context.closeUndoGroup();
    // The undo group was closed just before, so ignoring starts a new one and the undo below
    // leaves the to-dos alone.
    widget->ignoreSelectedResult();
    QVERIFY(widget->results().empty());
    // A fresh analysis outside the widget is empty too, so the ignoring is kept in the tree and
    // not only in the widget's list.
    QVERIFY(PlausibilityWidget::plausibilityResultsForObjects(tree.childObjects(), &tree.context).empty());
    tree.context.closeUndoGroup();
    tree.context.undo();
    QCOMPARE(int(PlausibilityWidget::plausibilityResultsForObjects(tree.childObjects(), &tree.context).size()), 1);
    widget->close();
    settle();
}

void TestEditorWidgets::plausibilityWidgetReadOnlyAndEmpty()
{
    Family3 tree;
    Host host;
    {
        // No warnings: the placeholder names the first object.
        auto widget = std::make_shared<PlausibilityWidget>(ObjectList{tree.father}, &tree.context, nullptr);
        widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Top);
        settle();
        QVERIFY(widget->results().empty());
        QVERIFY(widget->emptyListInformativeString().contains(tree.father->objectDescription()));
        widget->close();
        settle();
    }
    // Set before the widget is built and only after the tree is, since building the tree writes to
    // the context.
    tree.context.setReadOnly(true);
    auto widget = std::make_shared<PlausibilityWidget>(tree.childObjects(), &tree.context, nullptr);
    widget->showAttachedToView(host.button, QSize(), BaseFloatingWidget::Edge::Top);
    settle();
    QCOMPARE(int(widget->results().size()), 1);
    QVERIFY(!widget->ignoreResultButton()->isVisible());
    QVERIFY(!widget->createToDosFromResultsButton()->isVisible());
    widget->selectResultsAtRows({0});
    // Called directly although the button is hidden: the method itself has to refuse, not just the
    // interface.
    widget->ignoreSelectedResult();
    QCOMPARE(int(widget->results().size()), 1);
    widget->close();
    settle();
}

// Tells cached answers from real analyses by a static counter. It counts across tests, so only
// differences are compared.
void TestEditorWidgets::glowCacheAnalysesOnlyAfterChanges()
{
    Family3 tree;
    const ObjectList objects = tree.childObjects();
    QVERIFY(PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, &tree.context));
    const int analyses = PlausibilityWidget::uncachedAnalysisCount();
    QVERIFY(PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, &tree.context));
    QCOMPARE(PlausibilityWidget::uncachedAnalysisCount(), analyses);
    // A change of the tree is seen at once.
    tree.mother->deathEvent()->setDate("2 FEB 1860");
    // The death now falls in 1860, after the birth in 1851, so the warning is gone. The pending
    // change is processed before the question, and the answer costs exactly one new analysis.
    tree.context.processPendingChanges();
    QVERIFY(!PlausibilityWidget::hasAnyPlausibilityResultsForObjects(objects, &tree.context));
    QCOMPARE(PlausibilityWidget::uncachedAnalysisCount(), analyses + 1);
    QVERIFY(!PlausibilityWidget::hasAnyPlausibilityResultsForObjects({}, &tree.context));
}

void TestEditorWidgets::largeListSizes_data()
{
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("expected");
    // The first two rows differ in the window alone: the width stays 1280, while the height goes
    // from 700, which is 800 - 100, to 400, where 450 - 100 would give just 350.
    QTest::newRow("person, large window") << "LargeSectionedMultiColumnPersonListWidget" << QSize(1440, 900)
                                          << QSize(1200, 800) << QSize(1280, 700);
    QTest::newRow("person, small window") << "LargeSectionedMultiColumnPersonListWidget" << QSize(1440, 900)
                                          << QSize(900, 450) << QSize(1280, 400);
    // A width of 1000 is expected although screen and window are only 800 wide; the height is 600
    // - 100.
    QTest::newRow("person, small screen") << "LargeSectionedMultiColumnPersonListWidget" << QSize(800, 600)
                                          << QSize(800, 600) << QSize(1000, 500);
    // Here the height is 800, although a window 1000 high would give 900 by the same subtraction.
    QTest::newRow("family") << "LargeSectionedMultiColumnFamilyListWidget" << QSize(1440, 900) << QSize(1400, 1000)
                            << QSize(1200, 800);
}

void TestEditorWidgets::largeListSizes()
{
    QFETCH(QString, widgetClass);
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QSize, expected);
    ManagedObjectContext context;
    // The size is asked for with both sizes passed in, so the widget is never shown and an empty
    // context is enough.
    auto widget = LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(widgetClass, &context, nullptr, nullptr);
    QVERIFY(widget);
    QCOMPARE(widget->preferredSizeForScreenSize(screen, window), expected);
}

void TestEditorWidgets::largeListButtonsAndAdding()
{
    Family3 tree;
    Host host;
    struct Chooser : LargeSectionedMultiColumnBaseListWidgetDelegateProtocol
    {
        QList<BaseObject *> chosen;
        void largeSectionedMultiColumnBaseListWidgetDidSelectObject(LargeSectionedMultiColumnBaseListWidget *,
                                                                    BaseObject *object) override
        {
            chosen << object;
        }
    } chooser;
    {
        auto widget = LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(
            QStringLiteral("LargeSectionedMultiColumnPersonListWidget"), &tree.context, tree.child, nullptr);
        widget->setAllowsMultiselect(true);
        widget->setLargeSectionedMultiColumnBaseListWidgetDelegate(&chooser);
        widget->showAttachedToView(host.button, QSize(1000, 400), BaseFloatingWidget::Edge::Top);
        settle();
        QVERIFY(widget->sectionedMultiColumnListView());
        widget->sectionedMultiColumnListView()->setSelectedObjects({tree.child, tree.mother});
        // Called directly, so the button states don't hang on a selection signal arriving. With
        // two persons selected there is no single one to choose, but both can be deleted.
        widget->updateButtonsForSelectedObjects();
        QVERIFY(!widget->selectObjectButton()->isEnabled());
        QVERIFY(widget->deleteObjectButton()->isEnabled());
        QVERIFY(!TestSupport::grabToPng(widget->popover(), QStringLiteral("editorwidgets-largelist")).isEmpty());
        // Adding to a tree without start person makes the new person the start person.
        tree.context.setStartPerson(nullptr);
        QVERIFY(!tree.context.startPerson());
        const int persons = tree.context.personCountInContext();
        // One call does the whole chain: it creates the person, makes it the start person, reports
        // it as chosen and closes the widget.
        widget->addObject();
        settle();
        QCOMPARE(tree.context.personCountInContext(), persons + 1);
        QCOMPARE(chooser.chosen.size(), 1);
        QCOMPARE(static_cast<BaseObject *>(tree.context.startPerson()), chooser.chosen.front());
        QVERIFY(!widget->isOpen());
    }
    tree.context.setReadOnly(true);
    auto widget = LargeSectionedMultiColumnBaseListWidget::createWidgetOfClass(
        QStringLiteral("LargeSectionedMultiColumnFamilyListWidget"), &tree.context, nullptr, nullptr);
    // The tree and the widget are both set to read-only before the widget is shown, and the add
    // and delete buttons have to stay hidden.
    widget->setRunInReadOnlyMode(true);
    widget->showAttachedToView(host.button, QSize(1000, 400), BaseFloatingWidget::Edge::Top);
    settle();
    QVERIFY(!widget->addObjectButton()->isVisible());
    QVERIFY(!widget->deleteObjectButton()->isVisible());
    QCOMPARE(widget->sectionedMultiColumnListView()->rowHeight(), 26);
    widget->close();
    settle();
}

ALR_TEST_MAIN(TestEditorWidgets)
#include "tst_editorwidgets.moc"
