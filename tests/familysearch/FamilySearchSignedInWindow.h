#pragma once

// A main window over a sample tree or a 10 000-person tree whose database is signed in to the
// test service, for the tests of the views a FamilySearch person shows.

#include "app/MainWindow.h"
#include "core/familysearch/FamilySearchDocumentManager.h"
#include "core/familysearch/FamilySearchSettings.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/SyntheticTreeGenerator.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/ShareService.h"
#include "platform/UserDefaults.h"
#include "support/FakeFamilySearchService.h"
#include "support/SampleTreeFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace FamilySearchTesting {

inline void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The alert shown now, if any.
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

// Presses the alert's button whose text contains the title (the default button for an empty one).
inline bool pressAlertButton(const QString &title = QString())
{
    QMessageBox *box = nullptr;
    for (int i = 0; i < 100 && !(box = openAlert()); ++i)
        runEventLoop(20);
    if (!box)
        return false;
    QAbstractButton *chosen = box->defaultButton();
    for (QAbstractButton *button : box->buttons())
        if (!title.isEmpty() && button->text().contains(title))
            chosen = button;
    if (!chosen)
        return false;
    QTest::mouseClick(chosen, Qt::LeftButton);
    return true;
}

struct SignedInWindow
{
    enum Tree { Sample, Large };
    QTemporaryDir dir;
    std::unique_ptr<FakeFamilySearchService> service = std::make_unique<FakeFamilySearchService>();
    std::unique_ptr<CoreDataPackageController> package;
    ManagedObjectContext *context = nullptr;
    std::unique_ptr<MainWindow> window;
    QList<QUrl> opened;

    explicit SignedInWindow(Tree tree = Sample, bool signIn = true)
    {
        for (const QString &key : FamilySearchSettings::allKeys())
            UserDefaults::standardUserDefaults().removeObjectForKey(key);
        QVERIFY(service->listen());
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
        window->resize(1200, 800);
        window->initializeContent();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (signIn)
            this->signIn();
    }
    ~SignedInWindow()
    {
        ShareService::setUrlOpener({});
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        if (window)
            window->teardown();
        window.reset();
        package.reset();
    }
    FamilySearchDocumentManager *manager() const { return package->familySearchDocumentManager(); }
    void signIn()
    {
        bool done = false;
        manager()->loginWithAccessToken(service->issueToken(), [&done](const Error &) { done = true; });
        QTRY_VERIFY(done);
        QVERIFY(manager()->hasValidAccessToken());
    }
    // A local person linked to the FamilySearch person (the first of the tree, or one made).
    Person *linkPerson(const QString &familySearchID, int index = 0)
    {
        const ObjectList persons = context->allPersonsInContext();
        Person *person = persons.size() > size_t(index) ? static_cast<Person *>(persons.at(index)) : context->createNewPerson();
        person->setFamilySearchID(familySearchID);
        context->processPendingChanges();
        context->closeUndoGroup();
        return person;
    }
    int requestsTo(const QString &path, const QByteArray &method = QByteArray()) const
    {
        int count = 0;
        for (const FakeFamilySearchService::RecordedRequest &r : service->requests)
            if (r.path == path.toLatin1() && (method.isEmpty() || r.request.method == method))
                ++count;
        return count;
    }
};

} // namespace FamilySearchTesting
