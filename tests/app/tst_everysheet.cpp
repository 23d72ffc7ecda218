/*
 * Opens registered sheets, floating widgets and the sheets of some menu commands on one main
 * window, and gathers what goes wrong as texts that are reported together at the end. One slot
 * runs for four data rows, made of two trees and two appearances. Sheets are taken by class name
 * from the registry and get their arguments from requestsForSheet, so a newly registered class
 * without a branch there fails the test by name. Faults come from three sides: checks on the open
 * window, errors recorded by the presenter, and critical log messages that a message handler puts
 * into a shared static list. The order of opening matters, because building a request may sign in
 * or add objects to the tree that later sheets work on.
 */
#include "support/FakeFamilySearchService.h"
#include "support/TestSupport.h"

#include "AppTestSupport.h"
#include "app/DocumentMenuActions.h"
#include "app/DocumentMenus.h"
#include "app/MainWindow.h"
#include "app/MyDocument.h"
#include "app/MyDocumentController.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/store/CoreDataPackageController.h"
#include "core/web/KeychainManager.h"
#include "core/web/WebSite.h"
#include "core/web/WebSiteExportController.h"
#include "entry/EditConclusionTypesSheet.h"
#include "merge/MergeBaseSheet.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/BaseSheetWindow.h"
#include "panes/SheetRegistry.h"
#include "platform/UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTimer>

using namespace AppTestSupport;

// Every sheet and floating widget the registries make, opened on the window of the running
// program over the sample tree and over a 10 000-person tree, in the light and the dark
// appearance: each opens without an error, shows its buttons whole inside its window, closes
// again, and leaves a picture of itself behind for a person to look at.
class TestEverySheet : public QObject
{
    Q_OBJECT

    static void runEventLoop(int ms)
    {
        // A nested event loop rather than a sleep, so that timers, paints and posted events of the
        // window under test go on while the test waits. The wait takes about ms milliseconds even
        // when there is nothing to do.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Messages logged as errors while a sheet was open.
    static inline QStringList s_loggedErrors;
    // The handler that was in place before the test's own. It is set in initTestCase, called by
    // recordMessage for passing messages on, and put back in cleanupTestCase.
    static inline QtMessageHandler s_previousHandler = nullptr;
    // Static because qInstallMessageHandler takes a plain function pointer, which leaves no room
    // for an object; the list it fills is static for the same reason. Warnings and debug output
    // are not collected, but they still reach the previous handler, so the test log keeps them.
    static void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            s_loggedErrors << message;
        if (s_previousHandler)
            s_previousHandler(type, context, message);
    }

    // The visible buttons of a window that are cut off by its edges, by their texts.
    static QStringList clippedButtons(QWidget *window)
    {
        QStringList clipped;
        // rect() starts at 0,0 in the window's own coordinates, the same system that mapTo()
        // answers in below, so the two rectangles can be compared directly.
        const QRect bounds = window->rect();
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // Asks whether the button would show if the window did. This leaves out buttons on
            // hidden pages, whose positions say nothing about the layout the user sees.
            if (!button->isVisibleTo(window))
                continue;
            // Buttons inside a scrolled view may scroll out of sight; only the fixed ones count.
            bool scrolled = false;
            // Climbs from the button's parent up to the window, without the window itself; one
            // scroll area on the way is enough. inherits() goes by class name and covers
            // subclasses, so item views and QScrollArea count too.
            for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
                scrolled = scrolled || up->inherits("QAbstractScrollArea");
            if (scrolled)
                continue;
            // For example, in a window 600 wide a button 80 wide at x 560 covers 560 to 639, which
            // is not within 0 to 599, so it is reported; at x 520 it ends at 599 and passes. The
            // height is judged the same way.
            const QRect frame(button->mapTo(window, QPoint(0, 0)), button->size());
            // Icon buttons have no text and go by their object name. If that is empty too, the
            // list still gains an entry, so the failure is not lost.
            if (!bounds.contains(frame))
                clipped << (button->text().isEmpty() ? button->objectName() : button->text());
        }
        return clipped;
    }

    // The FamilySearch sheets that read from the service open on a database signed in at the
    // test service.
    static void signInAtTestService(ManagedObjectContext *context)
    {
        // Started by the first sheet that needs it and kept until the program ends, so that later
        // sheets and the later data rows share one service.
        static std::unique_ptr<FakeFamilySearchService> service;
        if (!service) {
            // Switched to memory before the login further down, so that the token of the test does
            // not go into the keychain of the machine.
            KeychainManager::sharedKeychainManager().useInMemoryBackend();
            service = std::make_unique<FakeFamilySearchService>();
            // A failing QVERIFY records the failure and returns from this helper, not from the
            // test slot that called it.
            QVERIFY(service->listen());
            service->applySettings(UserDefaults::standardUserDefaults());
        }
        CoreDataPackageController *package = context->coreDataPackageController();
        FamilySearchDocumentManager *manager = package ? package->familySearchDocumentManager() : nullptr;
        // Several sheets ask for the login on the same document; a manager that still has a valid
        // token is left alone, and so is a document without a package or a manager.
        if (!manager || manager->hasValidAccessToken())
            return;
        bool done = false;
        manager->loginWithAccessToken(service->issueToken(), [&done](const Error &) { done = true; });
        // Up to 100 turns of 20 ms, so about two seconds at most. The callback ignores its error
        // argument, so a refused login ends the wait just as a successful one does.
        for (int i = 0; i < 100 && !done; ++i)
            runEventLoop(20);
        manager->stopBackgroundScanners();
    }

    // The requests the test makes for each registered sheet (several where a sheet has modes).
    struct NamedRequest
    {
        // Goes into the failure texts and picture names between class name and tree; when it is
        // empty that part is left out.
        QString label;
        SheetRequest request;
    };
    // The web site editor's controller the publish sheets are opened with.
    static inline std::unique_ptr<WebSiteExportController> s_webSiteExportController;

    // Maps a class name to the requests its sheet is opened with; an empty list means that no
    // branch knows the class, and the caller counts that as a failure. This is more than a lookup:
    // some branches sign in, insert objects into the tree or replace the shared export controller,
    // so it should be called once per class and right before its sheets are opened.
    static QList<NamedRequest> requestsForSheet(const QString &className, ManagedObjectContext *context)
    {
        // Null when the tree has no object of the entity; the branch for person groups tests for
        // this and inserts a group.
        auto first = [context](const QString &entity) -> BaseObject * {
            const ObjectList all = context->allObjectsOfEntity(entity);
            return all.empty() ? nullptr : all.front();
        };
        // Parts that are left out stay empty, so with({}) gives a request that carries the context
        // alone.
        auto with = [context](ObjectList objects, QVariantMap arguments = {}, QString entity = {}) {
            SheetRequest request;
            request.managedObjectContext = context;
            request.objects = std::move(objects);
            request.arguments = std::move(arguments);
            request.entityName = std::move(entity);
            return request;
        };
        if (className == QLatin1String("EditConclusionTypesSheet")) {
            QList<NamedRequest> requests;
            // One sheet class edits several kinds of types and is told which by the entity name.
            // The same name serves as label, which keeps the pictures and failures of the kinds
            // apart.
            for (const QString &entity : EditConclusionTypesSheet::conclusionTypeEntityNames())
                requests.append({entity, with({}, {}, entity)});
            return requests;
        }
        if (className == QLatin1String("FamilySearchMemoryEditSheet"))
            return {{QStringLiteral("memory"), with({first(QStringLiteral("Person"))},
                                                    {{QStringLiteral("familySearchMemoryID"), QStringLiteral("MEM-1")},
                                                     {QStringLiteral("familySearchPersonID"), QStringLiteral("KW7S-GP1")}})}};
        if (className == QLatin1String("FamilySearchOrdinancesPolicySheet")
            || className == QLatin1String("FamilySearchMemoriesPolicySheet")
            || className == QLatin1String("FamilySearchCreateNewDiscussionSheet"))
            return {{QString(), with({})}};
        if (className == QLatin1String("FamilySearchPersonBatchDownloadSheet"))
            return {{QString(), with({}, {{QStringLiteral("startPersonFamilySearchID"), QStringLiteral("KW7S-TST")}})}};
        if (className == QLatin1String("FamilySearchPersonCompareSheet")) {
            // The login has to be finished before the sheet is made, because the sheet reads its
            // person from the service.
            signInAtTestService(context);
            // Two starting points: a person of the tree together with an ID at the service, and an
            // ID alone for somebody the tree does not have.
            return {{QStringLiteral("person"), with({first(QStringLiteral("Person"))}, {{QStringLiteral("familySearchPersonID"), QStringLiteral("KW7S-P01")}})},
                    {QStringLiteral("notInTree"), with({}, {{QStringLiteral("familySearchPersonID"), QStringLiteral("KW7S-C03")}})}};
        }
        if (className == QLatin1String("FamilySearchPersonMergeSheet")) {
            signInAtTestService(context);
            // Both persons of the merge are named by their service IDs, so the request needs no
            // object of the tree.
            return {{QString(), with({}, {{QStringLiteral("survivorFamilySearchPersonID"), QStringLiteral("KW7S-P04")},
                                          {QStringLiteral("duplicateFamilySearchPersonID"), QStringLiteral("KW7S-C04")}})}};
        }
        if (className == QLatin1String("FamilySearchSectionedViewSheet"))
            // The editor asks for its person, the overview and the lists also for an ID alone.
            return {{QStringLiteral("person"), with({first(QStringLiteral("Person"))},
                                                    {{QStringLiteral("size"), QSize(1000, 620)}})},
                    {QStringLiteral("familySearchID"),
                     with({}, {{QStringLiteral("familySearchPersonID"), QStringLiteral("KW7S-TST")}})}};
        if (className == QLatin1String("FamilySearchSourceFoldersSheet")) {
            // The source box is the signed-in user's: the database signs in to the test service.
            signInAtTestService(context);
            return {{QString(), with({})}};
        }
        if (className == QLatin1String("PersonGroupSelectionSheet"))
            return {{QString(), with({first(QStringLiteral("Person"))})}};
        if (className == QLatin1String("ManagePersonGroupPersonsSheet")) {
            BaseObject *group = first(QStringLiteral("PersonGroup"));
            // A tree without groups gets a new one with no persons set here, so that the sheet has
            // a group to manage. It stays in the context for the sheets opened later in this row.
            if (!group)
                group = context->insertNewObject(QStringLiteral("PersonGroup"));
            return {{QString(), with({group})}};
        }
        if (className == QLatin1String("PlaceLookupSheet")) {
            BaseObject *place = first(QStringLiteral("Place"));
            // The sheet has three modes: without an object it makes a new place, with one it looks
            // up that place, and the mode argument turns the same place into a search for its
            // details.
            return {{QStringLiteral("newPlace"), with({})},
                    {QStringLiteral("coordinate"), with({place})},
                    {QStringLiteral("addPlaceDetails"),
                     with({place}, {{QStringLiteral("mode"), QStringLiteral("addPlaceDetails")}})}};
        }
        if (className == QLatin1String("SlideshowConfigurationSheet")) {
            // The editor asks with the media of an object; a tree without pictures gets one.
            ObjectList pictures = context->allObjectsOfEntity(QStringLiteral("MediaPicture"));
            if (pictures.empty())
                pictures.push_back(context->insertNewObject(QStringLiteral("MediaPicture")));
            return {{QString(), with(pictures)}};
        }
        if (className == QLatin1String("ImageEditingSheet")) {
            // One picture with its file; a tree without one gets one.
            for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("MediaPicture"))) {
                // The cast is not checked at run time; it relies on the list having been asked for
                // MediaPicture objects. An entry whose file is missing is passed over, since the
                // editor needs an image to open.
                const QString file = static_cast<BaseMedia *>(object)->mediaFilePath();
                if (!file.isEmpty() && QFile::exists(file))
                    return {{QString(), with({object})}};
            }
            QImage image(640, 480, QImage::Format_RGB32);
            image.fill(QColor(150, 110, 80));
            QByteArray png;
            // A QBuffer writes straight into the array it was given, so png holds the whole
            // encoded picture once save() returns, and no temporary file is needed.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            CoreDataPackageController *package = context->coreDataPackageController();
            BaseObject *picture = context->insertNewObject(QStringLiteral("MediaPicture"));
            // The package stores the bytes first and answers with the file name, which then links
            // the new record to the file. Without a package the name stays empty.
            picture->setValue(QStringLiteral("fileName"),
                              package ? package->addMediaFileWithData(png, QStringLiteral("png")) : QString());
            return {{QString(), with({picture})}};
        }
        if (className == QLatin1String("AddMediaSheet"))
            // The editor asks for one object; without objects the sheet starts with its chooser.
            return {{QStringLiteral("person"), with({first(QStringLiteral("Person"))})},
                    {QStringLiteral("chooser"), with({})}};
        if (className == QLatin1String("MergeDuplicateEntriesSheet")) {
            // The menu command asks for the kind; the panes and lists search for their objects.
            QList<NamedRequest> requests{{QStringLiteral("choose"), with({})}};
            // Together with the request above this makes five: one where the sheet asks for the
            // kind, and one for each of the four kinds with the first object of that kind as its
            // starting point.
            for (const char *entity : {"Person", "Family", "Source", "Place"})
                requests.append({QString::fromLatin1(entity),
                                 with({first(QString::fromLatin1(entity))}, {}, QString::fromLatin1(entity))});
            return requests;
        }
        // Matched by the ending of the name, so that one branch serves the publish sheets of
        // different services, which take the same two arguments.
        if (className.endsWith(QLatin1String("WebSiteExportPublishSheet"))) {
            // The request carries a bare pointer to the controller, so something else has to keep
            // it alive while the sheet is open; this static does. Assigning a new one destroys
            // that of the previous publish sheet, which the loop has closed by then.
            s_webSiteExportController = std::make_unique<WebSiteExportController>(context);
            s_webSiteExportController->setWebSite(std::make_unique<WebSite>());
            // The variants hold plain QObject pointers and pass no ownership; the receiver casts
            // them to the class it needs.
            return {{QString(), with({}, {{QStringLiteral("webSiteExportController"),
                                           QVariant::fromValue(static_cast<QObject *>(s_webSiteExportController.get()))},
                                          {QStringLiteral("packageController"),
                                           QVariant::fromValue(static_cast<QObject *>(context->coreDataPackageController()))}})}};
        }
        if (className == QLatin1String("PlaceConvertToPlaceDetailSheet"))
            return {{QString(), with({first(QStringLiteral("Place"))})}};
        if (className == QLatin1String("EditEventPlaceSheet"))
            return {{QString(), with({first(QStringLiteral("PersonEvent"))})}};
        // These sheets need nothing but the context. A new sheet of this sort is added here by
        // name; one that needs objects or arguments gets a branch of its own above.
        for (const char *contextOnly :
             {"ImportFromContactsSheet", "EditLabelsSheet", "EditSourceRepositoriesSheet", "EditSourceTemplatesSheet",
              "EditPlaceTemplatesSheet", "EditSourceTemplateKeysSheet", "EditPlaceTemplateKeysSheet",
              "BatchPlaceLookupSheet", "MergeDatabasesSheet", "ManageWebSiteThemesSheet", "ManageArborloreWebSheet"})
            if (className == QLatin1String(contextOnly))
                return {{QString(), with({})}};
        return {};
    }

    // Closes an alert put up without the presenter; answers whether there was one.
    static bool closeVisibleMessageBox()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                // Ends the box with result 0, the value of QDialog::Rejected, without a click on
                // one of its buttons. The wait after it lets the box go before the next command
                // runs. One call closes one box.
                box->done(0);
                runEventLoop(100);
                return true;
            }
        return false;
    }

    // Looks among the descendants of the window, and leaves out hidden sheet windows that may
    // remain after closing. The answer serves two ends: to find the sheet that a menu command has
    // opened, and, when it is null, to show that a sheet is gone.
    static BaseSheetWindow *openSheetWindow(QWidget *window)
    {
        for (BaseSheetWindow *sheet : window->findChildren<BaseSheetWindow *>())
            if (sheet->isVisible())
                return sheet;
        return nullptr;
    }

    // Checks a sheet window on show and grabs it; the faults found go to failures.
    static void inspect(QWidget *sheetWindow, const QString &name, QStringList &failures)
    {
        // This counts hidden buttons as well, so it catches a sheet that was built without
        // content; the check for cut-off buttons looks at the visible ones.
        if (sheetWindow->findChildren<QAbstractButton *>().isEmpty())
            failures << name + QStringLiteral(": no buttons");
        const QStringList clipped = clippedButtons(sheetWindow);
        if (!clipped.isEmpty())
            failures << name + QStringLiteral(": buttons cut off: ") + clipped.join(QStringLiteral(", "));
        // Grabbed whatever the checks found, so that a faulty sheet leaves a picture too. The name
        // includes tree and appearance, so the four data rows do not overwrite each other's
        // pictures.
        TestSupport::grabToPng(sheetWindow, QStringLiteral("sheet-") + name);
    }

private slots:
    void initTestCase()
    {
        // Resources from a static library may not register themselves, as the linker can drop
        // their initialiser. This has to come before a document is opened from the sample tree.
        Q_INIT_RESOURCE(arborlore_sample_tree);
        s_previousHandler = qInstallMessageHandler(recordMessage);
        // A web-publishing service address, so that its sheets open (on their login view; no
        // request goes out before a login).
        UserDefaults::standardUserDefaults().setString(QStringLiteral("ArborloreWebServiceURL"),
                                                       QStringLiteral("http://127.0.0.1:9/"));
    }
    void cleanupTestCase() { qInstallMessageHandler(s_previousHandler); }

    void everySheetOpensAndCloses_data()
    {
        // 0 stands for the sample tree; another number is the size of the tree to generate. A new
        // tree size needs a row here and a name of its own in the picture names below.
        QTest::addColumn<int>("persons");
        QTest::addColumn<bool>("dark");
        QTest::newRow("sample tree, light") << 0 << false;
        QTest::newRow("sample tree, dark") << 0 << true;
        QTest::newRow("10000 persons, light") << 10000 << false;
        QTest::newRow("10000 persons, dark") << 10000 << true;
    }
    void everySheetOpensAndCloses()
    {
        QFETCH(int, persons);
        QFETCH(bool, dark);
        // Set before the program starts, so that its windows are built in this appearance and not
        // switched over later.
        TestSupport::setDarkAppearance(dark);
        DocumentControllerFixture run;
        run.start();
        // A quit asked for by the controller does nothing here, so it cannot end the test program.
        run.controller->setQuitHandler([] {});
        run.controller->applicationWillFinishLaunching();
        run.controller->applicationDidFinishLaunching();
        // The large tree is generated now and its path returned. The sample tree is expected in
        // the databases folder by this point, so the path is worked out after the launch steps.
        const QString path = persons
            ? makeSyntheticDatabase(databasesFolder(), QStringLiteral("Large Tree"), persons)
            : QDir(databasesFolder()).filePath(QStringLiteral("Sample Tree.alrpkg"));
        MyDocument *document = run.open(path).document;
        QVERIFY(document);
        MainWindow *window = document->mainWindow();
        window->resize(1280, 820);
        window->show();
        // The checks below depend on real positions and visibility, which are settled once the
        // window is on screen; the short wait after it lets the first panes finish.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        runEventLoop(200);
        ManagedObjectContext *context = window->managedObjectContext();
        QVERIFY(context);
        // Becomes for example 10000-dark for the last data row and sample-light for the first.
        const QString tree = QStringLiteral("%1-%2").arg(persons ? QStringLiteral("10000") : QStringLiteral("sample"),
                                                         dark ? QStringLiteral("dark") : QStringLiteral("light"));
        QStringList failures;
        // Drops what was logged during launch and opening, so that the first sheet is not blamed
        // for it.
        s_loggedErrors.clear();
        // errorsBefore is the length of the presenter's list before the item was opened. If it was
        // 2 and is now 4, one failure is added with the text of the fourth error. Logged messages
        // are added one by one, and the list is then emptied for the next item.
        auto checkErrors = [&](const QString &name, int errorsBefore) {
            if (run.presenter->presentedErrors.size() > errorsBefore)
                failures << name + QStringLiteral(": ")
                                + run.presenter->presentedErrors.last().localizedDescription();
            for (const QString &message : std::as_const(s_loggedErrors))
                failures << name + QStringLiteral(" logged: ") + message;
            s_loggedErrors.clear();
        };

        // The sheets made by class name.
        QStringList classNames = SheetRegistry::instance().classNames();
        // Sorted, so that the order does not depend on how the classes were registered. As
        // requests can add objects to the tree, another order could give other results.
        classNames.sort();
        QVERIFY(!classNames.isEmpty());
        for (const QString &className : std::as_const(classNames)) {
            const QList<NamedRequest> requests = requestsForSheet(className, context);
            // No continue is needed: the loop over the requests simply has nothing to do.
            if (requests.isEmpty())
                failures << className + QStringLiteral(": the test has no request for it");
            for (const NamedRequest &named : requests) {
                // Gives for example PlaceLookupSheet-newPlace-sample-light, and without a label
                // just class name and tree.
                const QString name = className + (named.label.isEmpty() ? QString() : QLatin1Char('-') + named.label)
                                     + QLatin1Char('-') + tree;
                const int errorsBefore = int(run.presenter->presentedErrors.size());
                std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(className, named.request);
                if (!made) {
                    failures << name + QStringLiteral(": made nothing");
                    continue;
                }
                std::shared_ptr<BaseSheet> sheet(std::move(made));
                bool completed = false;
                // The callback tells that the sheet has ended, whatever its result; the flag is
                // checked after close() below.
                sheet->openAsSheetModalForWindow(window, [&completed](qint64) { completed = true; });
                runEventLoop(300);
                // The merge sheets slide their pages in: the page is looked at once in place.
                if (auto *merge = dynamic_cast<MergeBaseSheet *>(sheet.get()))
                    for (int i = 0; i < 50; ++i) {
                        // The page counts as in place when it is the same before and after a wait
                        // of 100 ms and stands at x 0. A page still sliding has another x, and one
                        // just being replaced fails the comparison. Having no page is accepted
                        // too. After 50 turns, about five seconds, the test goes on with what is
                        // there.
                        QWidget *page = merge->currentContentView();
                        runEventLoop(100);
                        if (page == merge->currentContentView() && (!page || page->x() == 0))
                            break;
                    }
                // The sheet's own state is not enough: its window must exist and be visible, since
                // inspect() measures and grabs it.
                if (!sheet->isOpen() || !sheet->sheet() || !sheet->sheet()->isVisible()) {
                    failures << name + QStringLiteral(": did not open");
                    continue;
                }
                inspect(sheet->sheet(), name, failures);
                sheet->close();
                runEventLoop(100);
                // Three signs of a proper end: the sheet says it is closed, its callback has run,
                // and no visible sheet window is left on the main window. The last one also
                // catches a second sheet that the first has opened.
                if (sheet->isOpen() || !completed || openSheetWindow(window))
                    failures << name + QStringLiteral(": did not close");
                checkErrors(name, errorsBefore);
                // Comes last, after the checks that still read the sheet, and after the errors
                // raised by closing have been collected.
                sheet->teardown();
            }
        }

        // The floating widgets made by class name.
        QStringList widgetNames = WidgetRegistry::instance().classNames();
        widgetNames.sort();
        for (const QString &className : std::as_const(widgetNames)) {
            const QString name = className + QLatin1Char('-') + tree;
            SheetRequest request;
            // The widget classes share one form of request, filled with what the different kinds
            // may ask for: an image, a span of years and, if the tree has one, a place.
            request.managedObjectContext = context;
            QImage image(320, 200, QImage::Format_RGB32);
            image.fill(QColor(90, 140, 200));
            request.arguments.insert(QStringLiteral("image"), image);
            // A chart's year span, for the widgets about a stretch of time.
            request.arguments.insert(QStringLiteral("startYear"), 1850);
            request.arguments.insert(QStringLiteral("endYear"), 1900);
            const ObjectList places = context->allObjectsOfEntity(QStringLiteral("Place"));
            if (!places.empty())
                request.objects = {places.front()};
            std::unique_ptr<BaseFloatingWidget> made = WidgetRegistry::instance().create(className, request);
            if (!made) {
                failures << name + QStringLiteral(": made nothing");
                continue;
            }
            std::shared_ptr<BaseFloatingWidget> widget(std::move(made));
            widget->showAttachedToView(window->centralWidget() ? window->centralWidget() : window);
            runEventLoop(300);
            if (!widget->isOpen() || !widget->popover()) {
                failures << name + QStringLiteral(": did not open");
                continue;
            }
            TestSupport::grabToPng(widget->popover(), QStringLiteral("widget-") + name);
            widget->close();
            // Waits 50 ms longer than the widget's own VeryRecentlyMilliseconds, so that whatever
            // it bases on that span has run out before its state is read and the next widget is
            // shown.
            runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 50);
            if (widget->isOpen())
                failures << name + QStringLiteral(": did not close");
            checkErrors(name, 0);
        }

        // The sheets of the menu commands.
        DocumentMenuActions *actions =
            DocumentMenus::forDocument(document, run.controller->gedcomImportService())->actions();
        QVERIFY(actions);
        // Commands that ask for a file get this path at once; a real file panel would wait for a
        // person.
        actions->setOpenPanel([](QWidget *, const QString &) {
            return TestSupport::fixturePath(QStringLiteral("contacts/family-40.vcf"));
        });
        // The actions are looked up by these strings, so a spelling here has to match that of the
        // action exactly.
        for (const char *sheetCommand : {"openEditLabelsSheet", "openEditSourceRepositoriesSheet",
                                         "openFindMissingCoordinatesForPlacesSheet", "openAdressBookImport",
                                         "openBackupSettings", "showSlideshowConfigurationSheet",
                                         "openMergeDatabasesSheet", "openMergeDuplicateEntriesSheet",
                                         "exportSubtreeOfCurrentFamilyTree", "removeSubtreeFromCurrentFamilyTree"}) {
            const QString command = QString::fromLatin1(sheetCommand);
            // A command that is not offered or not valid for this tree is passed over without a
            // failure, so a row may cover fewer commands than the list names.
            if (!DocumentMenuActions::isActionAvailable(command) || !actions->validateMenuAction(command))
                continue;
            const QString name = command + QLatin1Char('-') + tree;
            const int errorsBefore = int(run.presenter->presentedErrors.size());
            const int alertsBefore = int(run.presenter->alertMessages.size());
            if (!actions->performMenuAction(command)) {
                failures << name + QStringLiteral(": not run");
                continue;
            }
            runEventLoop(300);
            BaseSheetWindow *sheetWindow = openSheetWindow(window);
            // A command with nothing to work on (no place without coordinates, no picture to
            // show) says so instead.
            if (!sheetWindow && run.presenter->alertMessages.size() > alertsBefore)
                continue;
            // The message box is looked for last and just when no sheet is open, because the
            // helper closes the box it finds.
            if (!sheetWindow && closeVisibleMessageBox())
                continue;
            if (!sheetWindow) {
                failures << name + QStringLiteral(": neither a sheet nor an alert");
                continue;
            }
            inspect(sheetWindow, name, failures);
            // The command made this sheet and the test has just its window, so closing goes
            // through the window's base sheet. There is no completion flag here; the check below
            // relies on the window being gone.
            sheetWindow->baseSheet()->close();
            runEventLoop(100);
            if (openSheetWindow(window))
                failures << name + QStringLiteral(": did not close");
            checkErrors(name, errorsBefore);
        }

        // Released while the context it was made on still exists, before the document is closed.
        s_webSiteExportController.reset();
        QVERIFY2(failures.isEmpty(), qPrintable(QLatin1Char('\n') + failures.join(QLatin1Char('\n'))));
        TestSupport::setDarkAppearance(false);
        QVERIFY(run.stop());
    }
};

// The class with Q_OBJECT is declared in a source file, so its moc output is included below it.
ALR_TEST_MAIN(TestEverySheet)
#include "tst_everysheet.moc"
