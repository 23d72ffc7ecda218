/*
 * Renders three kinds of editor over one shared sample tree into images, varying style,
 * appearance, window activity and editing mode. makeEditor supplies a controller with its root
 * object, a test puts an EditControllerView over a controller into a TintedWindow, and grab saves
 * the result. The controller has to outlive the view, so it is declared before the window, and the
 * view is torn down while both still exist.
 */
#include "EditorRendererTestSupport.h"

#include "core/edit/BaseEditListContentController.h"
#include "core/edit/EditFamilyController.h"
#include "core/edit/EditFamilyTreeInformationController.h"
#include "core/edit/EditPersonContentControllers.h"
#include "core/edit/EditPersonController.h"
#include "core/model/Family.h"
#include "core/model/FamilyTreeInformation.h"
#include "editor/renderer/EditControllerView.h"
#include "editor/renderer/EditControllerViewContentProviderView.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QTest>

using namespace EditorRendererTestSupport;

// The person, family and tree-information editors of the sample tree, grabbed for a person to
// look at, in both styles and appearances, in the active and in an inactive window.
class TestEditorScreenshots : public QObject
{
    Q_OBJECT

private:
    // One context serves all tests of the class and outlives their controllers, which get a raw
    // pointer to it.
    std::unique_ptr<ManagedObjectContext> m_context;

    // Any kind other than person or family gives the tree-information editor. For a family the
    // first one with children is taken; if there were none, the root would stay null.
    std::unique_ptr<BaseEditController> makeEditor(const QString &kind)
    {
        std::unique_ptr<BaseEditController> controller;
        BaseObject *root = nullptr;
        Person *person = richestPerson(*m_context);
        if (kind == QLatin1String("person")) {
            controller = std::make_unique<EditPersonController>(m_context.get());
            root = person;
        } else if (kind == QLatin1String("family")) {
            controller = std::make_unique<EditFamilyController>(m_context.get());
            for (BaseObject *f : m_context->allObjectsOfEntity(QStringLiteral("Family"))) {
                if (!static_cast<Family *>(f)->children().empty()) {
                    root = f;
                    break;
                }
            }
        } else {
            controller = std::make_unique<EditFamilyTreeInformationController>(m_context.get());
            root = m_context->familyTreeInformation();
        }
        controller->setNewContentProviderWithRootObject(root, {}, false);
        return controller;
    }

    void grab(QWidget *window, const QString &name)
    {
        QCoreApplication::processEvents();
        // QVERIFY returns from this helper only: a failed grab is recorded, and the caller still
        // goes on to its teardown.
        QVERIFY(!TestSupport::grabToPng(window, name).isEmpty());
    }

private slots:
    void initTestCase()
    {
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("AnimateGUIElements"), false);
        UserDefaults::standardUserDefaults().setBool(QStringLiteral("ShowCountsInEditMode"), true);
        m_context = sampleTreeContext();
        QVERIFY(m_context);
    }

    void editors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("editing");
        // Every mix of 3 kinds, 2 styles, 2 appearances and 2 window states gives 24 rows with
        // names like "person style0 dark active". The two editing rows below add only style 0 in
        // an active window.
        for (const char *kind : {"person", "family", "treeinformation"})
            for (int style : {0, 1})
                for (bool dark : {false, true})
                    for (bool active : {true, false})
                        QTest::addRow("%s style%d %s %s", kind, style, dark ? "dark" : "light",
                                      active ? "active" : "inactive")
                            << QString::fromLatin1(kind) << style << dark << active << false;
        QTest::addRow("person editing") << QStringLiteral("person") << 0 << false << true << true;
        QTest::addRow("family editing dark")
            << QStringLiteral("family") << 0 << true << true << true;
    }
    void editors()
    {
        QFETCH(QString, kind);
        QFETCH(int, style);
        QFETCH(bool, dark);
        QFETCH(bool, active);
        QFETCH(bool, editing);
        TestSupport::setDarkAppearance(dark);
        auto controller = makeEditor(kind);
        if (editing)
            controller->setIsInEditingMode(true);
        TintedWindow window;
        // Style 0 gets the wide window, the other style one of half that width.
        const QSize size = style == 0 ? QSize(760, 1100) : QSize(380, 900);
        window.resize(size);
        auto *view = new EditControllerView(QRect(QPoint(), size), controller.get(), style, &window);
        view->setShouldDisplayProgressPlaceholderIfEmpty(true);
        window.show();
        QWidget other;
        // A second window exists to take the activation away; it is shown only for the inactive
        // rows.
        other.resize(50, 50);
        if (active) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
        } else {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Activation is granted by the window system some time after the call, so the test has
        // waited for it before asking the view, whose isInMainWindow has to follow the window's
        // state.
        QCOMPARE(view->isInMainWindow(), active);
        QVERIFY(view->currentContentProviderView());
        grab(&window, QStringLiteral("editor_%1_style%2_%3_%4%5")
                          .arg(kind)
                          .arg(style)
                          .arg(dark ? "dark" : "light", active ? "active" : "inactive",
                               editing ? "_editing" : ""));
        view->teardown();
        TestSupport::setDarkAppearance(false);
    }

    void expandedRow()
    {
        auto controller = makeEditor(QStringLiteral("person"));
        auto *events = controller->currentContentProvider()
                           ->contentController<EditPersonEventsContentController>();
        // At least three rows are asked for, so the row expanded below, index 1, has a neighbour
        // on either side in the image.
        QVERIFY(events && events->rows().size() > 2);
        TintedWindow window;
        window.resize(760, 1100);
        auto *view = new EditControllerView(QRect(0, 0, 760, 1100), controller.get(), 0, &window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        events->rows()[1]->setRowExpanded(true);
        QCoreApplication::processEvents();
        grab(&window, QStringLiteral("editor_person_row_expanded"));
        view->teardown();
    }

    void placeholderAndSpinner()
    {
        EditPersonController controller(m_context.get());
        TintedWindow window;
        window.resize(600, 500);
        auto *view = new EditControllerView(QRect(0, 0, 600, 500), &controller, 0, &window);
        // The empty root is set after the view is attached, so the view sees the change and puts
        // up its placeholder.
        controller.setNewContentProviderWithRootObject(nullptr);
        window.show();
        QVERIFY(view->currentPlaceholderView());
        grab(&window, QStringLiteral("editor_placeholder"));
        // The placeholder is taken away first, by calling the controller's delegates directly;
        // with the editor still empty, allowing the progress display then brings up the spinner.
        controller.delegates().forEach([&](EditControllerDelegate *d) {
            d->editControllerWantsToRemovePlaceholderIfDisplayed(&controller);
        });
        view->setShouldDisplayProgressPlaceholderIfEmpty(true);
        QVERIFY(view->emptyProgressIndicator());
        grab(&window, QStringLiteral("editor_spinner"));
        view->teardown();
    }
};

ALR_TEST_MAIN(TestEditorScreenshots)
#include "tst_editorscreenshots.moc"
