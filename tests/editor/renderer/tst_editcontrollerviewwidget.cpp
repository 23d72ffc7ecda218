/*
 * Opens edit controllers in popovers attached to a button and checks their size, the notification
 * they post, the guard against reopening, the lookup of editors by class name, and their looks in
 * light and dark. Most tests create a person, a visible window and then a popover through one
 * shared helper, and reach the controller back through the widget. Animations are switched off
 * before each test so that results can be read without waiting for them.
 */
#include "EditorRendererTestSupport.h"

#include "app/MainWindow.h"
#include "core/edit/EditLabelsInPopoverController.h"
#include "core/edit/EditNotesInPopoverController.h"
#include "core/edit/EditSourceRelationsInPopoverController.h"
#include "core/model/SourceRelation.h"
#include "editor/renderer/EditControllerViewWidget.h"
#include "freeform/FreeformControlsPopoverEditors.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

#include <QPushButton>
#include <QTest>

using namespace EditorRendererTestSupport;

namespace {

struct Window
{
    TintedWindow window;
    QPushButton *control = nullptr;
    Window()
    {
        window.resize(700, 700);
        control = new QPushButton(QStringLiteral("Notes"), &window);
        control->setGeometry(40, 40, 120, 28);
        window.show();
        // The popover is placed relative to the button, so the window is given time to appear on
        // screen before one is opened.
        QTest::qWaitForWindowExposed(&window);
    }
};

// A popover editor made the way a form's control makes it: pointed at the object in editing
// mode, then shown attached to the control.
template <typename Controller>
std::shared_ptr<EditControllerViewWidget> openPopover(ManagedObjectContext *context,
                                                      BaseObject *object, QWidget *control)
{
    // The controller gets its object before the widget is built around it, so the popover has
    // content to measure when it is shown. An empty QSize passes no size of the caller's own. The
    // caller must keep the returned pointer while it uses the popover.
    auto controller = std::make_shared<Controller>(context, nullptr);
    controller->setNewContentProviderWithRootObject(object, {}, true);
    auto widget = std::make_shared<EditControllerViewWidget>(controller);
    widget->showAttachedToView(control, QSize(), BaseFloatingWidget::Edge::Bottom);
    return widget;
}

struct OnePerson
{
    ManagedObjectContext context;
    Person *person;
    OnePerson()
    {
        context.addStandardObjectsIfMissing();
        person = context.createNewPerson();
        context.processPendingChanges();
    }
};

} // namespace

class TestEditControllerViewWidget : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
    }

    void aNewNoteMakesThePopoverGrow()
    {
        OnePerson tree;
        ManagedObjectContext &context = tree.context;
        Person *person = tree.person;
        Window w;
        auto widget = openPopover<EditNotesInPopoverController>(&context, person, w.control);
        QVERIFY(widget->isOpen());
        const QSize before = widget->currentSize();
        QCOMPARE(before.width(), 360);
        // The cast is unchecked; it holds because openPopover was instantiated with this same
        // class.
        auto *controller = static_cast<EditNotesInPopoverController *>(widget->editController());
        QVERIFY(controller->addNewNote());
        // Lets the event loop run so that the popover can adapt to the new note before it is
        // measured again.
        QTest::qWait(10);
        const QSize after = widget->currentSize();
        QCOMPARE(after.width(), 360);
        // Demands clear growth, not a pixel or two: from a height of 200, 240 would fail and 241
        // pass. The message prints both heights.
        QVERIFY2(after.height() > before.height() + 40,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before.height()).arg(after.height())));
        // The popover should be exactly as tall as its content needs at this width, with nothing
        // cut off and no spare space.
        QCOMPARE(after.height(), widget->editControllerView()->requiredHeightForAllContentForWidth(360));
        widget->close();
    }

    void anEditRequestPostsOnlyTheObject()
    {
        OnePerson tree;
        ManagedObjectContext &context = tree.context;
        Person *person = tree.person;
        Window w;
        auto widget = openPopover<EditNotesInPopoverController>(&context, person, w.control);
        QList<QVariantMap> posted;
        // The window serves as the observer's key. The lambda holds a reference to the local list,
        // so the observer is removed before the list goes out of scope.
        NotificationCenter::defaultCenter().addObserver(
            &w.window, MainWindow::ShowEditForObjectNotificationName,
            [&](const Notification &n) { posted.append(n.userInfo); });
        // The request carries an editing flag, a card name and extra values besides the person;
        // the posted dictionary must hold the object alone.
        widget->editController()->requestEditForObject(person, true, QStringLiteral("Card"),
                                                       {{QStringLiteral("k"), 1}});
        NotificationCenter::defaultCenter().removeObserver(&w.window);
        // Nothing waits before this check, so the notification has to arrive during the request,
        // and only once.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().keys(), QStringList{QStringLiteral("object")});
        // The cast gives both sides of QCOMPARE the same pointer type, which the macro requires.
        QCOMPARE(posted.first().value(QStringLiteral("object")).value<BaseObject *>(),
                 static_cast<BaseObject *>(person));
        widget->close();
    }

    void aSecondClickJustAfterClosingDoesNotReopen()
    {
        OnePerson tree;
        ManagedObjectContext &context = tree.context;
        Person *person = tree.person;
        Window w;
        auto widget = openPopover<EditLabelsInPopoverController>(&context, person, w.control);
        QVERIFY(widget->isOpen());
        // While open, the guard closes it and answers that it was there.
        QVERIFY(BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            w.control));
        QVERIFY(!widget->isOpen());
        // Nothing is open by now, yet the answer is still yes, because the popover closed a moment
        // ago. A button that asks this before opening therefore treats the second click as part of
        // closing.
        QVERIFY(BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            w.control));
        // Waits 50 ms past the limit, after which the guard must answer no and a click may open
        // the popover again.
        QTest::qWait(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
        QVERIFY(!BaseFloatingWidget::closeCurrentWidgetAndReturnIfAnyWidgetHasBeenVeryRecentlyBeVisibleInView(
            w.control));
    }

    void theFormsControlsOpenTheRegisteredEditors()
    {
        // Registration comes first, as the lookups below find an editor by the name of its class.
        EditControllerViewWidget::registerPopoverEditors();
        for (const char *name : {"EditNotesInPopoverController", "EditLabelsInPopoverController",
                                 "EditSourceRelationsInPopoverController",
                                 "EditSourceRelationCertaintySettingsInPopoverController",
                                 "EditStorySectionRelationsInPopoverController"})
            QVERIFY(FreeformControlsPopoverEditors::canOpenControllerClass(QLatin1String(name)));
        OnePerson tree;
        ManagedObjectContext &context = tree.context;
        Person *person = tree.person;
        Window w;
        QVERIFY(FreeformControlsPopoverEditors::openControllerClassForObject(
            QStringLiteral("EditNotesInPopoverController"), person, w.control));
        // Opening by name hands back no widget, so the popover is fetched as the topmost one in
        // the window. The dynamic_cast yields null if something else is there.
        BaseFloatingWidget *open = BaseFloatingWidget::currentTopmostWidgetInWindow(&w.window);
        auto *widget = dynamic_cast<EditControllerViewWidget *>(open);
        QVERIFY(widget);
        QCOMPARE(widget->attachedToView(), static_cast<QWidget *>(w.control));
        // No context was passed in, so it must have been taken from the person.
        QCOMPARE(widget->editController()->managedObjectContext(), &context);
        QVERIFY(widget->editController()->isInEditingMode());
        widget->close();
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dark");
        // Three kinds in two appearances give six rows, named for instance "notes-dark".
        for (const char *kind : {"notes", "citations", "labels"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(kind, dark ? "dark" : "light")))
                    << QString::fromLatin1(kind) << dark;
    }
    void screenshots()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dark);
        // Declared before the widget, so the context outlives the popover that works on its
        // objects.
        std::unique_ptr<ManagedObjectContext> context = sampleTreeContext();
        QVERIFY(context);
        Person *person = richestPerson(*context);
        // Set before the window and popover are created, so both are built in the wanted
        // appearance; the last line switches back to light.
        TestSupport::setDarkAppearance(dark);
        Window w;
        std::shared_ptr<EditControllerViewWidget> widget;
        if (kind == QLatin1String("notes")) {
            widget = openPopover<EditNotesInPopoverController>(context.get(), person, w.control);
            auto *c = static_cast<EditNotesInPopoverController *>(widget->editController());
            // A person without notes gets one with fixed text, so the picture shows a filled note.
            // The blank one added afterwards comes in either case, so at least two are visible to
            // the controller.
            if (person->toMany(QStringLiteral("notes")).empty()) {
                BaseObject *note = c->addNewNote();
                note->setValue(QStringLiteral("title"), QStringLiteral("Emigration"));
                note->setValue(QStringLiteral("text"),
                               QStringLiteral("Left the village in spring with two brothers."));
                context->processPendingChanges();
            }
            c->addNewNote();
        } else if (kind == QLatin1String("citations")) {
            widget = openPopover<EditSourceRelationsInPopoverController>(context.get(), person,
                                                                        w.control);
            auto *c = static_cast<EditSourceRelationsInPopoverController *>(widget->editController());
            // Citations need a source to point at, so one from the sample tree is used; the check
            // for an empty list protects the call to front().
            if (person->toMany(QStringLiteral("sourceRelations")).empty()) {
                const ObjectList sources = context->allObjectsOfEntity(QStringLiteral("Source"));
                QVERIFY(!sources.empty());
                BaseObject *relation = c->addSourceRelationWithSource(sources.front());
                relation->setValue(QStringLiteral("page"), QStringLiteral("p. 12"));
                context->processPendingChanges();
            }
        } else {
            widget = openPopover<EditLabelsInPopoverController>(context.get(), person, w.control);
        }
        QTest::qWait(30);
        QVERIFY(widget->isOpen());
        // An empty result means that no picture was produced. The name follows the row, as in
        // "popover-editor-citations-light", so rows do not overwrite one another.
        QVERIFY(!TestSupport::grabToPng(widget->popover(),
                                        QStringLiteral("popover-editor-%1-%2")
                                            .arg(kind, dark ? "dark" : "light"))
                     .isEmpty());
        widget->close();
        TestSupport::setDarkAppearance(false);
    }
};

ALR_TEST_MAIN(TestEditControllerViewWidget)
#include "tst_editcontrollerviewwidget.moc"
