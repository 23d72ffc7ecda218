#pragma once

// A database with a tree (the sample tree or 10 000 generated persons), a main window over it
// and the FamilySearch test service, for the tests of the FamilySearch panes, sheets and views.

#include "app/MainWindow.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/familysearch/FamilySearchBackgroundScanner.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/store/CoreDataPackageController.h"
#include "familysearch/FamilySearchBasePane.h"
#include "familysearch/FamilySearchLoginHandlerPane.h"
#include "familysearch/FamilySearchOverviewHandlerPane.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ShareService.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

inline void runEventLoop(int ms)
{
    // A nested loop keeps events and replies coming in during the wait, where a plain sleep would
    // hold them all up.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The alert shown now, if any.
inline QMessageBox *openAlert()
{
    // A box counts whether it is itself in the list of top-level widgets or a descendant of one of
    // them. Hidden boxes are passed over, so a dismissed alert that still exists is not returned.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

// A database with a tree, a main window over it and the test service. Links the program
// would open in the browser are kept in `opened` instead.
struct FamilySearchWindow
{
    enum Tree { Sample, Large };
    struct Options
    {
        bool setUp = true; // the service's settings entered
        Tree tree = Sample;
        QString name = QStringLiteral("FamilySearch");
        QSize size = QSize(1100, 760);
    };

    // Declared first and therefore destroyed last, after everything that may keep files open in
    // it.
    QTemporaryDir dir;
    std::unique_ptr<FakeFamilySearchService> service = std::make_unique<FakeFamilySearchService>();
    std::unique_ptr<CoreDataPackageController> package;
    // Borrowed from the package and never deleted here; it is of no use once the package is reset.
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
    QList<QUrl> opened;

    explicit FamilySearchWindow(bool setUp, Tree tree = Sample)
        : FamilySearchWindow(Options{setUp, tree})
    {
    }
    explicit FamilySearchWindow(const Options &options)
    {
        // The defaults are shared by the whole process, so values left by an earlier test would
        // show up here. Clearing has to come before applySettings(), or it would wipe what the
        // service enters.
        for (const QString &key : FamilySearchSettings::allKeys())
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        QVERIFY(service->listen());
        if (options.setUp)
            service->applySettings(UserDefaults::standardUserDefaults());
        // The opener is global and captures this object, so the destructor has to take it back.
        // Returning true tells the caller that the link was opened.
        ShareService::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(options.name + QStringLiteral(".alrpkg"))));
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        if (options.tree == Sample) {
            QVERIFY(SampleTreeFixture::importSampleTree(context));
        } else {
            // Generating 10 000 persons would otherwise fill the undo stack. Registration is
            // switched on again right after, since the tests' own changes need it.
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions synthetic;
            synthetic.personCount = 10000;
            SyntheticTreeGenerator::generate(context, synthetic);
            context->setUndoRegistrationEnabled(true);
        }
        // Ends the undo group of the import before a window exists, so the first undo step of a
        // test holds nothing of the import.
        context->processPendingChanges();
        context->closeUndoGroup();
        window = std::make_unique<MainWindow>(context, package.get(), options.name);
        window->resize(options.size);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    virtual ~FamilySearchWindow()
    {
        // Both hooks are global and may capture objects of the test that is ending, so they are
        // emptied first.
        ControlsMenuPresenter::setHookForTesting({});
        ShareService::setUrlOpener({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (window)
            window->teardown();
        // The window was given the context and a bare pointer to the package, so it has to go
        // before them.
        window.reset();
        package.reset();
    }
    FamilySearchWindow(const FamilySearchWindow &) = delete;
    FamilySearchWindow &operator=(const FamilySearchWindow &) = delete;

    FamilySearchDocumentManager *manager() const { return package->familySearchDocumentManager(); }
    PathPaneContainerController *path() const { return window->pathPaneContainerController(); }
    // Null when the pane shown is of another type, which lets the wait loops below use it as their
    // condition.
    template<typename T>
    T *current() const
    {
        return qobject_cast<T *>(path()->currentPaneController());
    }
    // Changes made to the tree before the test begins: no undo step of their own.
    void commitSetUp()
    {
        context->processPendingChanges();
        context->closeUndoGroup();
    }
    void openFunction()
    {
        window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
        // Waits at most 100 times 30 ms, about three seconds, and stops as soon as the pane shows.
        for (int i = 0; i < 100 && !current<FamilySearchBasePane>(); ++i)
            runEventLoop(30);
        QVERIFY(current<FamilySearchBasePane>());
        runEventLoop(100);
    }
    // Plays the browser: opens the page the program asked for and follows it back.
    void browseLastOpened()
    {
        QVERIFY(!opened.isEmpty());
        QNetworkAccessManager browser;
        QNetworkRequest request(opened.last());
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = browser.get(request);
        // The request only proceeds in the event loop, so a spy made right after get() cannot miss
        // the signal.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        reply->deleteLater();
    }
    // Signs in through the pane and the browser, and shows the overview.
    void signIn()
    {
        openFunction();
        auto *login = current<FamilySearchLoginHandlerPane>();
        QVERIFY(login);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        browseLastOpened();
        // The program learns of the sign-in through the redirect just followed; the overview gets
        // up to 200 times 20 ms, about four seconds, to replace the login pane.
        for (int i = 0; i < 200 && !current<FamilySearchOverviewHandlerPane>(); ++i)
            runEventLoop(20);
        QVERIFY(current<FamilySearchOverviewHandlerPane>());
        runEventLoop(100);
    }
    // Signs in without the browser, with a token the service issued.
    void signInDirectly()
    {
        bool done = false;
        // A failed check inside the callback leaves only the callback. In that case done stays
        // false and the wait below fails the test.
        manager()->loginWithAccessToken(service->issueToken(), [&done](const Error &error) {
            QVERIFY(error.isNull());
            done = true;
        });
        QTRY_VERIFY(done);
        QVERIFY(manager()->hasValidAccessToken());
    }
    // True as well when there are no scanners, so it says nothing about whether a scan was ever
    // started.
    bool scansDone() const
    {
        for (FamilySearchBackgroundScanner *scanner : manager()->backgroundScanners())
            if (scanner->state() != FamilySearchBackgroundScanner::StateCompleted)
                return false;
        return true;
    }
    // The first person with exactly this name, or null; with duplicate names the order of the
    // context decides.
    Person *personNamed(const QString &fullName) const
    {
        for (BaseObject *object : context->allPersonsInContext())
            if (static_cast<Person *>(object)->fullName() == fullName)
                return static_cast<Person *>(object);
        return nullptr;
    }
    int historyLength() const
    {
        return int(path()->functionPaneDescriptionContainer()->functionPaneDescriptionsHistory().size());
    }
    // How many requests of that method (any for an empty one) reached the path.
    int requestsTo(const QString &path, const QByteArray &method = QByteArray()) const
    {
        // The path has to match as a whole. With "POST" as the method a GET to the same path is
        // left out; with no method both count.
        int count = 0;
        for (const FakeFamilySearchService::RecordedRequest &r : service->requests)
            if (r.path == path.toLatin1() && (method.isEmpty() || r.request.method == method))
                ++count;
        return count;
    }
};
