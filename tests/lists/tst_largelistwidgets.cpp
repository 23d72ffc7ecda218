/*
 * Tests the wide multi-column list widgets for persons, places and sources: preferred size,
 * buttons, adding, bookmarking, deleting with undo, column settings and screenshots. Most tests
 * create a context, an Opener window and then a widget through openWidget, which attaches it to
 * the Opener's button. The inner list view is polled for before it is used, as it need not exist
 * when the opening call returns. Widgets are closed before the next one opens at the same button,
 * and before the context they read goes away.
 */
#include "support/SampleTreeFixture.h"
#include "support/TestSupport.h"

#include "configuration/ConfigurationView.h"
#include "core/configuration/BaseConfiguration.h"
#include "core/gedcom/GedcomImporter.h"
#include "core/store/CoreDataPackageController.h"
#include "core/lists/SectionedListController.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "lists/multicolumn/LargeSectionedMultiColumnFamilyListWidget.h"
#include "lists/multicolumn/LargeSectionedMultiColumnPersonListWidget.h"
#include "lists/multicolumn/LargeSectionedMultiColumnPlaceListWidget.h"
#include "lists/multicolumn/LargeSectionedMultiColumnSourceListWidget.h"
#include "lists/multicolumn/LargeSectionedMultiColumnToDoListWidget.h"
#include "lists/multicolumn/SectionedMultiColumnListView.h"
#include "platform/widgets/AlertPresenter.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Records the objects the widget reports as chosen. The widget is given its plain address, so a
// test declares the recorder before the widget and lets it live longer.
struct Recorder : LargeSectionedMultiColumnBaseListWidgetDelegateProtocol
{
    QList<BaseObject *> chosen;
    void largeSectionedMultiColumnBaseListWidgetDidSelectObject(
        LargeSectionedMultiColumnBaseListWidget *, BaseObject *object) override
    {
        chosen.append(object);
    }
};

// A window with a button to attach the widget to.
struct Opener
{
    QWidget window;
    // Child of the window, which deletes it.
    QPushButton *button;
    Opener()
    {
        window.resize(1400, 900);
        button = new QPushButton(QStringLiteral("List"), &window);
        button->move(20, 20);
        window.show();
        // Popups are placed relative to the button, so the window should be on screen before
        // anything is attached to it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

// Works for a widget class whose constructor takes a context and two pointers that may be null.
// Multiselect and read-only mode are set before showing, so the widget opens in its final state.
// The caller holds the only reference returned here and has to keep it while the widget is in use.
template <typename W>
std::shared_ptr<W> openWidget(Opener &opener, ManagedObjectContext *context, bool readOnly = false,
                              const QSize &size = QSize(1100, 600))
{
    auto widget = std::make_shared<W>(context, nullptr, nullptr);
    widget->setAllowsMultiselect(true);
    widget->setRunInReadOnlyMode(readOnly);
    widget->showAttachedToView(opener.button, size, BaseFloatingWidget::Edge::Bottom);
    return widget;
}

} // namespace

class TestLargeListWidgets : public QObject
{
    Q_OBJECT
private slots:
    // The first two rows share a screen and give the same width, 1280, for windows 1200 and 900
    // wide, so the width does not follow the window there. The height does: 700 for a window 800
    // high, 400 for one 450 high. In the last row the result, 1000 wide, is larger than the 800
    // wide screen, because the minimum wins.
    void sizes_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("1440x900 screen, 1200x800 window")
            << QSize(1440, 900) << QSize(1200, 800) << QSize(1280, 700);
        QTest::newRow("900x450 window") << QSize(1440, 900) << QSize(900, 450) << QSize(1280, 400);
        QTest::newRow("small screen keeps the minimum")
            << QSize(800, 500) << QSize(800, 450) << QSize(1000, 400);
    }
    void sizes()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QSize, expected);
        ManagedObjectContext context;
        // Never shown: the size can be worked out without an open widget.
        LargeSectionedMultiColumnPersonListWidget widget(&context, nullptr, nullptr);
        QCOMPARE(widget.preferredSizeForScreenSize(screen, window), expected);
        // Uses fixed input, the same as the first row, and so repeats unchanged in each row. The
        // source list comes out at 1200 wide where the person list gives 1280.
        LargeSectionedMultiColumnSourceListWidget sources(&context, nullptr, nullptr);
        QCOMPARE(sources.preferredSizeForScreenSize(QSize(1440, 900), QSize(1200, 800)),
                 QSize(1200, 700));
    }

    void buttonsFollowSelectionAndReadOnly()
    {
        ManagedObjectContext context;
        Person *a = context.createNewPerson();
        Person *b = context.createNewPerson();
        context.processPendingChanges();
        Opener opener;
        auto widget = openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, &context);
        QTRY_VERIFY(widget->sectionedMultiColumnListView());
        SectionedMultiColumnListView *list = widget->sectionedMultiColumnListView();
        // Polls until the list has loaded both persons, since selecting them earlier could miss.
        // The size_t(2) is there because QCOMPARE wants the same type on both sides.
        QTRY_COMPARE(list->sectionedListController()->allObjectsInList().size(), size_t(2));
        list->setSelectedObjects({a, b});
        // Called directly, so the checks do not depend on when a selection change is reported.
        widget->updateButtonsForSelectedObjects();
        // With two persons selected, choosing is off although multiselect is allowed, while
        // deleting works on both.
        QVERIFY(!widget->selectObjectButton()->isEnabled());
        QVERIFY(widget->deleteObjectButton()->isEnabled());
        QVERIFY(widget->addObjectButton()->isEnabled());
        QMenu *menu = widget->sectionedMultiColumnListViewMenuForSelectedObjects(list, {a, b});
        QVERIFY(menu);
        // The returned menu belongs to the caller. In read-only mode below the same call returns
        // null, so there is nothing to delete.
        delete menu;
        widget->close();

        auto readOnly =
            openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, &context, true);
        QTRY_VERIFY(readOnly->sectionedMultiColumnListView());
        readOnly->sectionedMultiColumnListView()->setSelectedObjects({a});
        readOnly->updateButtonsForSelectedObjects();
        // A person is selected here, so the disabled delete button comes from read-only mode and
        // not from an empty selection.
        QVERIFY(!readOnly->deleteObjectButton()->isEnabled());
        QVERIFY(!readOnly->addObjectButton()->isEnabled());
        QVERIFY(!readOnly->sectionedMultiColumnListViewMenuForSelectedObjects(
            readOnly->sectionedMultiColumnListView(), {a}));
        QVERIFY(!readOnly->scopeSelectionPopupButtonShouldShowEditScopesMenuEntry(nullptr));
        readOnly->close();

        // The place list adds nothing, so it has no add button.
        auto places = openWidget<LargeSectionedMultiColumnPlaceListWidget>(opener, &context);
        QTRY_VERIFY(places->sectionedMultiColumnListView());
        QVERIFY(!places->addObjectButton()->isVisible());
        places->close();
    }

    void addingAPersonMakesTheStartPersonAndCloses()
    {
        ManagedObjectContext context;
        // Precondition of the test: with a start person already set, the comparison at the end
        // would not show that adding made one.
        QVERIFY(!context.startPerson());
        Opener opener;
        Recorder recorder;
        auto widget = openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, &context);
        widget->setLargeSectionedMultiColumnBaseListWidgetDelegate(&recorder);
        QTRY_VERIFY(widget->sectionedMultiColumnListView());
        widget->addObject();
        // Compared without polling, so the delegate has to be called before addObject() returns.
        // Only the closing may finish later.
        QCOMPARE(recorder.chosen.size(), 1);
        QVERIFY(recorder.chosen.front());
        // The cast gives both sides the type BaseObject *, which QCOMPARE needs.
        QCOMPARE(static_cast<BaseObject *>(context.startPerson()), recorder.chosen.front());
        QTRY_VERIFY(!widget->isOpen());
    }

    void togglesSetEveryObjectToTheAnnouncedState()
    {
        ManagedObjectContext context;
        QList<Person *> persons;
        for (int i = 0; i < 3; ++i)
            persons.append(context.createNewPerson());
        // One of three is bookmarked, a mixed selection. The menu then offers removal, and
        // triggering it must clear all three; flipping each person on its own would leave the
        // other two bookmarked.
        persons[0]->setIsBookmarked(true);
        context.processPendingChanges();
        Opener opener;
        auto widget = openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, &context);
        QTRY_VERIFY(widget->sectionedMultiColumnListView());
        const ObjectList all{persons[0], persons[1], persons[2]};
        std::unique_ptr<QMenu> menu(widget->menuForSelectedObjects(all));
        // Found by position, so the bookmark entry has to stay first in the menu; the text
        // comparison catches a changed order.
        QAction *bookmark = menu->actions().front();
        QCOMPARE(bookmark->text(), QStringLiteral("Remove Bookmark"));
        bookmark->trigger();
        for (Person *p : persons)
            QVERIFY(!p->isBookmarked());
        widget->close();
    }

    void deletingAsksAndRemovesExactlyTheNamedObjects()
    {
        ManagedObjectContext context;
        Person *a = context.createNewPerson();
        Person *b = context.createNewPerson();
        Person *c = context.createNewPerson();
        context.processPendingChanges();
        Opener opener;
        auto widget = openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, &context);
        QTRY_VERIFY(widget->sectionedMultiColumnListView());
        widget->sectionedMultiColumnListView()->setSelectedObjects({a, b});
        // Only opens the question. Nothing is deleted until one of its buttons is clicked.
        widget->removeObject();
        QVERIFY(widget->openDeleteQuestion());
        QCOMPARE(widget->openDeleteQuestion()->messageText(), QStringLiteral("Delete 2 objects?"));
        // The selection changes before the answer: still the two named objects go.
        widget->sectionedMultiColumnListView()->setSelectedObjects({c});
        widget->openDeleteQuestion()->buttonForResponse(AlertPresenter::FirstButtonReturn)->click();
        // The first check polls until the deletion has happened; the second needs no polling,
        // because both persons go in the same step.
        QTRY_VERIFY(a->isDeleted());
        QVERIFY(b->isDeleted());
        QVERIFY(!c->isDeleted());
        // A single undo has to bring back both persons, so the deletion must be one undo step.
        context.undo();
        QVERIFY(!a->isDeleted() && !b->isDeleted());
        widget->close();
    }

    void columnsFollowTheViewConfigurationOfTheDatabase()
    {
        // Declared before the package so that the folder is removed only after the package object
        // is gone.
        QTemporaryDir dir;
        CoreDataPackageController package(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("Columns.alrpkg"))));
        // open() reports success with a null result.
        QVERIFY(package.open().isNull());
        // Comes from the package, so it is usable only while the package is open.
        ManagedObjectContext *context = package.managedObjectContext();
        QVERIFY(SampleTreeFixture::fillScreenshotTree(context, QStringLiteral("sample")));
        Opener opener;
        auto widget = openWidget<LargeSectionedMultiColumnPersonListWidget>(opener, context, false,
                                                                            QSize(1280, 700));
        QTRY_VERIFY(widget->sectionedMultiColumnListView());
        SectionedMultiColumnListView *list = widget->sectionedMultiColumnListView();
        BaseConfiguration *configuration = list->viewConfiguration();
        QVERIFY(configuration);
        // A new database: no prefix, middle name, suffix, has-media or dates; sections on.
        for (const char *hidden : {"NamePrefix", "NameMiddle", "NameSuffix", "HasMedia"})
            QVERIFY2(list->isColumnHidden(QString::fromLatin1(hidden)), hidden);
        QVERIFY(!list->isColumnHidden(QStringLiteral("Gender")));
        QVERIFY(list->shouldUseSections());
        // The key is "showColumn" plus the column name and its sense is reversed: showColumnGender
        // false makes isColumnHidden("Gender") true. The list is checked right after the write, so
        // it has to follow the configuration at once, without being reopened.
        configuration->setValue(QStringLiteral("showColumnGender"), false);
        QVERIFY(list->isColumnHidden(QStringLiteral("Gender")));
        configuration->setValue(QStringLiteral("useSections"), false);
        QVERIFY(!list->shouldUseSections());
        // Hiding a column from the header writes the choice back.
        list->setColumnHidden(QStringLiteral("Age"), true);
        // The same link in the other direction: hiding Age in the list stores false under
        // showColumnAge.
        QVERIFY(!configuration->value(QStringLiteral("showColumnAge")).toBool());
        // Turns the sections back on so that the pictures below show them.
        configuration->setValue(QStringLiteral("useSections"), true);

        ConfigurationView panel({configuration}, nullptr,
                                ConfigurationView::PopoverOrSheetDisplayIntent);
        // The panel's height depends on its width, so it is asked for at the same 800 it is
        // resized to.
        panel.resize(800, panel.requiredHeightForWidth(800));
        TestSupport::grabToPng(&panel, QStringLiteral("large-person-list-column-options"));
        TestSupport::grabToPng(widget->contentView(),
                               QStringLiteral("large-person-list-configured"));
        panel.teardown();
        widget->close();
        // The widget must be fully closed and its last reference dropped before the package
        // closes, because its list reads the package's context.
        QTRY_VERIFY(!widget->isOpen());
        widget.reset();
        package.close();
    }

    void screenshots_data()
    {
        // The tree name is passed on to the fixture and is also part of the picture's name. The
        // generated tree has a light row only.
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample light") << "sample" << false;
        QTest::newRow("sample dark") << "sample" << true;
        QTest::newRow("10000 light") << "synthetic" << false;
    }
    void screenshots()
    {
        QFETCH(QString, tree);
        QFETCH(bool, dark);
        TestSupport::setDarkAppearance(dark);
        ManagedObjectContext context;
        QVERIFY(SampleTreeFixture::fillScreenshotTree(&context, tree));
        Opener opener;
        auto persons = openWidget<LargeSectionedMultiColumnPersonListWidget>(
            opener, &context, false, QSize(1280, 700));
        QTRY_VERIFY(persons->sectionedMultiColumnListView());
        // Gives the list time to load and paint; there is no single condition to poll for here.
        QTest::qWait(200);
        // Example: the row "sample dark" gives large-person-list-sample-dark. Both values are
        // needed in the name, or rows would share one.
        TestSupport::grabToPng(
            persons->contentView(),
            QStringLiteral("large-person-list-%1-%2").arg(tree, dark ? "dark" : "light"));
        persons->close();
        auto places = openWidget<LargeSectionedMultiColumnPlaceListWidget>(opener, &context, false,
                                                                           QSize(1050, 700));
        QTRY_VERIFY(places->sectionedMultiColumnListView());
        QTest::qWait(200);
        TestSupport::grabToPng(
            places->contentView(),
            QStringLiteral("large-place-list-%1-%2").arg(tree, dark ? "dark" : "light"));
        places->close();
        // Undoes the appearance set at the start, so that a dark row does not colour what runs
        // after it.
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestLargeListWidgets)
#include "tst_largelistwidgets.moc"
