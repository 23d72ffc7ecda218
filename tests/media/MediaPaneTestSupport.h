/*
 * Builds a temporary package, fills it with people, pictures and PDF stubs, and drives the window
 * on it by simulated clicks. MediaTree holds the state: a test adds its objects first, calls
 * showWindow(), and only then uses path(), openFunction() or currentPane(), which need the window.
 * The free functions find whatever alert or menu is visible in the application, so they need no
 * tree. Clicks are followed by a short run of a nested event loop, which lets queued signals and
 * timers act before the test looks at the result.
 */
#pragma once

// A database package with pictures in its media folder, shown in a main window, for the tests
// of the media panes.

#include "app/MainWindow.h"
#include "controls/WebPageView.h"
#include "app/MainWindowCategoryAndFunctionSelectionView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewCategoryView.h"
#include "app/MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView.h"
#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/model/PersonEvent.h"
#include "core/model/ThumbnailCache.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/PathPaneContainerController.h"
#include "support/SampleTreeFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

#include <unistd.h>

namespace MediaPaneTestSupport {

using FunctionRow = MainWindowCategoryAndFunctionSelectionViewFunctionsContainerViewFunctionView;

// The media views show web addresses in the web engine, which shares OpenGL contexts (set
// before the application is made) and cannot start its sandbox as root, as tests run in CI.
inline const bool webEnginePrepared = [] {
    // As a namespace-scope inline variable this is initialised once per program, normally before
    // main() and so before the application object is made there.
    WebPageView::prepareBeforeApplicationStarts();
    // A value already in the environment is kept, even when running as root.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

inline void runEventLoop(int ms)
{
    // Timers, paints and queued signals go on being handled during the wait, which a plain sleep
    // would block.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Condition> bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    // Time is counted in nominal steps of 20 ms, so a timeout of 50 gives at most three rounds, or
    // about 60 ms. With a timeout of 0 the condition is still tested once, by the return below.
    for (int waited = 0; waited < timeoutMs && !condition(); waited += 20)
        runEventLoop(20);
    return condition();
}

// The alert shown (as a sheet or a window), if any.
inline QMessageBox *visibleMessageBox()
{
    // With several boxes visible, the first in the application's widget list is taken, which need
    // not be the one on top.
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// Gives an empty list when no alert is visible. The texts are as set on the buttons, including any
// "&" of a shortcut.
inline QStringList alertButtons()
{
    QStringList titles;
    if (QMessageBox *box = visibleMessageBox())
        for (QAbstractButton *button : box->buttons())
            titles << button->text();
    return titles;
}

// The text must match exactly, including any "&". True means that the button was found and
// clicked, not that the alert has closed.
inline bool answerAlert(const QString &buttonText)
{
    QMessageBox *box = visibleMessageBox();
    if (!box)
        return false;
    for (QAbstractButton *button : box->buttons())
        if (button->text() == buttonText) {
            // The function returns right after this click, because the box and its buttons may be
            // gone once it has been handled.
            QTest::mouseClick(button, Qt::LeftButton);
            runEventLoop(30);
            return true;
        }
    return false;
}

// The popped-up menu, if any.
inline QMenu *visibleMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

// The menu's items, each "+" (enabled) or "-" (disabled) and its text; separators left out.
inline QStringList menuItems(QMenu *menu)
{
    // The menu must not be null, so the result of visibleMenu() needs checking first. An enabled
    // Copy gives "+Copy", a disabled one "-Copy".
    QStringList items;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            items << QStringLiteral("%1%2").arg(action->isEnabled() ? "+" : "-", action->text());
    return items;
}

// Clicks the item of the open menu with that text.
inline bool clickMenuItem(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text && action->isEnabled()) {
            // A menu item is no widget of its own, so the click goes to the menu, at the middle of
            // the item's rectangle. Disabled items are passed over, and the result is then false
            // unless an enabled item has the same text.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            runEventLoop(30);
            return true;
        }
    return false;
}

// Owns the folder, the package and the window of one test. The members are destroyed in reverse
// order of declaration, so the temporary folder goes last, after the package that lives in it.
struct MediaTree
{
    QTemporaryDir dir;
    std::unique_ptr<CoreDataPackageController> package;
    std::unique_ptr<MainWindow> window;
    // Not owned: it comes from the package and stays null if that could not be opened. The add
    // methods and showWindow() use it unchecked.
    ManagedObjectContext *context = nullptr;
    // Shared by pictures and PDFs, so names never clash within a tree: picture1.png may be
    // followed by document2.pdf.
    int files = 0;

    // An empty package (sample: the shipped sample tree with its pictures).
    explicit MediaTree(bool sample = false)
    {
        // The cache is shared by the whole process, while every tree starts again with names such
        // as picture1.png, so thumbnails of an earlier tree are dropped first.
        ThumbnailCache::sharedCache().clear();
        if (sample) {
            package = SampleTreeFixture::openShippedSamplePackage(dir.path());
        } else {
            package = std::make_unique<CoreDataPackageController>(
                QUrl::fromLocalFile(dir.filePath(QStringLiteral("Media.alrpkg"))));
            // A result that tests true counts as failure here; the package is dropped so that the
            // check below reports it.
            if (package->open())
                package.reset();
        }
        // On failure QVERIFY returns from the lambda only, so the constructor needs its own test
        // for null afterwards.
        [&] { QVERIFY(package); }();
        if (!package)
            return;
        // The pictures are saved straight into this folder, and saving does not create it. An
        // existing folder is left as it is.
        QDir().mkpath(package->mediaFolderPath());
        context = package->managedObjectContext();
    }
    ~MediaTree()
    {
        // The window goes before the package is closed, since it was built on the package's
        // context.
        if (window)
            window->teardown();
        window.reset();
        if (package)
            package->close();
    }

    Person *addPerson(const QString &first, const QString &last)
    {
        Person *person = context->createNewPerson();
        person->setFirstName(first);
        person->setLastName(last);
        return person;
    }
    // A picture file of one colour (with a darker band so that it is no plain field) and its
    // medium, attached to the container.
    BaseMedia *addPicture(BaseObject *container, const QString &title, const QColor &colour,
                          const QSize &size = QSize(320, 240), const QString &date = {})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // At the default height of 240 the band starts at row 160 and is 80 high. The painter is a
        // temporary that ends with this statement, so painting is finished before the image is
        // saved.
        QPainter(&image).fillRect(0, size.height() * 2 / 3, size.width(), size.height() / 3, colour.darker(160));
        const QString name = QStringLiteral("picture%1.png").arg(++files);
        // QVERIFY contains a plain return, which a function returning a pointer cannot have, hence
        // the lambda. A failed save is recorded, but the medium is still created.
        [&] { QVERIFY(image.save(QDir(package->mediaFolderPath()).filePath(name))); }();
        auto *media = static_cast<BaseMedia *>(context->insertNewObject(QStringLiteral("MediaPicture")));
        media->setValue(QStringLiteral("title"), title);
        media->setValue(QStringLiteral("fileName"), name);
        media->setValue(QStringLiteral("originalFileName"), title + QStringLiteral(".png"));
        media->setValue(QStringLiteral("pixelWidth"), size.width());
        media->setValue(QStringLiteral("pixelHeight"), size.height());
        // Without a date the attribute is not set at all, rather than set to an empty text.
        if (!date.isEmpty())
            media->setValue(QStringLiteral("date"), date);
        // A null container gives a medium that is attached to nothing.
        if (container)
            MediaRelation::createMediaRelation(container, media);
        return media;
    }
    // The file has only a header and an end marker, with no pages, so it serves tests that need a
    // PDF medium rather than its content. Unlike a picture, it gets no original file name and no
    // pixel size.
    BaseMedia *addPdf(BaseObject *container, const QString &title)
    {
        const QString name = QStringLiteral("document%1.pdf").arg(++files);
        QFile file(QDir(package->mediaFolderPath()).filePath(name));
        [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
        file.write("%PDF-1.4\n%%EOF\n");
        // Closing flushes the buffered bytes, so the file is complete on disk before a medium
        // refers to it.
        file.close();
        auto *media = static_cast<BaseMedia *>(context->insertNewObject(QStringLiteral("MediaPDF")));
        media->setValue(QStringLiteral("title"), title);
        media->setValue(QStringLiteral("fileName"), name);
        if (container)
            MediaRelation::createMediaRelation(container, media);
        return media;
    }

    void showWindow(const QSize &size = QSize(1300, 820))
    {
        // Pending changes are processed and the undo group is closed before the window exists, so
        // the set-up is finished when the window is built.
        context->processPendingChanges();
        context->closeUndoGroup();
        window = std::make_unique<MainWindow>(context, nullptr, QStringLiteral("Tree"));
        window->resize(size);
        window->initializeContent();
        window->show();
        QApplication::setActiveWindow(window.get());
        // A failure here ends showWindow() but not the test function that called it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    PathPaneContainerController *path() const { return window->pathPaneContainerController(); }
    // Opens the function by clicking its row in the sidebar (its category chosen first).
    void openFunction(const QString &identifier)
    {
        // Only the category now shown is searched. If the function has no row there, the window
        // selects it by identifier and no click is sent.
        auto *sidebar = window->categoryAndFunctionSelectionView();
        FunctionRow *row = nullptr;
        for (FunctionRow *candidate : sidebar->functionsContainerView()->currentCategoryView()->functionViews())
            if (candidate->paneCategoryBaseFunction()->functionIdentifier() == identifier)
                row = candidate;
        if (!row) {
            window->selectFunctionWithIdentifier(identifier);
        } else {
            QTest::mouseClick(row, Qt::LeftButton);
        }
        runEventLoop(50);
    }
    template <typename Pane> Pane *currentPane() const
    {
        // Null if the current pane is of another class, so a test can also use this to check which
        // pane was opened.
        return qobject_cast<Pane *>(path()->currentPaneController());
    }
};

} // namespace MediaPaneTestSupport
