#pragma once

// A database with a tree (the sample tree or 10 000 generated persons), a main window over it
// and the FamilySearch test service, for the tests of the FamilySearch panes and sheets.

#include "app/MainWindow.h"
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
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

inline QMessageBox *openAlert()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
        for (QMessageBox *box : w->findChildren<QMessageBox *>())
            if (box->isVisible())
                return box;
    }
    return nullptr;
}

// A database with a tree, a main window over it and the test service.
struct FamilySearchWindow
{
    enum Tree { Sample, Large };
    QTemporaryDir dir;
    std::unique_ptr<FakeFamilySearchService> service = std::make_unique<FakeFamilySearchService>();
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
    QList<QUrl> opened;

    explicit FamilySearchWindow(bool setUp, Tree tree = Sample)
    {
        for (const QString &key : FamilySearchSettings::allKeys())
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        QVERIFY(service->listen());
        if (setUp)
            service->applySettings(UserDefaults::standardUserDefaults());
        ShareService::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
        package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("FamilySearch.alrpkg"))));
        QVERIFY(!package->open());
        context = package->managedObjectContext();
        if (tree == Sample) {
            QVERIFY(SampleTreeFixture::importSampleTree(context));
        } else {
            context->setUndoRegistrationEnabled(false);
            SyntheticTreeOptions options;
            options.personCount = 10000;
            SyntheticTreeGenerator::generate(context, options);
            context->setUndoRegistrationEnabled(true);
        }
        context->processPendingChanges();
        context->closeUndoGroup();
        window = std::make_unique<MainWindow>(context, package.get(), QStringLiteral("FamilySearch"));
        window->resize(1100, 760);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    ~FamilySearchWindow()
    {
        ShareService::setUrlOpener({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (window)
            window->teardown();
        window.reset();
        package.reset();
    }
    FamilySearchDocumentManager *manager() const { return package->familySearchDocumentManager(); }
    PathPaneContainerController *path() const { return window->pathPaneContainerController(); }
    template<typename T>
    T *current() const
    {
        return qobject_cast<T *>(path()->currentPaneController());
    }
    void openFunction()
    {
        window->selectFunctionWithIdentifier(QStringLiteral("FamilySearchIntegration"));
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
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(5000));
        reply->deleteLater();
    }
    void signIn()
    {
        openFunction();
        auto *login = current<FamilySearchLoginHandlerPane>();
        QVERIFY(login);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        browseLastOpened();
        for (int i = 0; i < 200 && !current<FamilySearchOverviewHandlerPane>(); ++i)
            runEventLoop(20);
        QVERIFY(current<FamilySearchOverviewHandlerPane>());
        runEventLoop(100);
    }
    // Signs in without the browser, with a token the service issued.
    void signInDirectly()
    {
        bool done = false;
        manager()->loginWithAccessToken(service->issueToken(), [&done](const Error &) { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(manager()->hasValidAccessToken());
    }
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
};
