// The add media sheet as a user works it: choosing the objects that receive the media, the
// drop area and its thumbnails, pasting pictures and PDF documents, existing media, adding and
// undoing, candidates that fail, and the files the sheet leaves behind (none).

#include "media/AddMediaSheet.h"
#include "media/AddMediaSheetDroppedFilesView.h"
#include "media/MediaSheetRegistrations.h"
#include "media/TiledImagesViewer.h"

#include "controls/AquaSelectionContextualTableView.h"
#include "core/database/DatabasesManager.h"
#include "core/model/BaseMedia.h"
#include "core/model/Family.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/Person.h"
#include "core/store/CoreDataPackageController.h"
#include "lists/core/SectionedListTableViewConnector.h"
#include "lists/core/SectionedListView.h"
#include "lists/inspector/SegmentedInspectorSectionedBaseListContentView.h"
#include "lists/inspector/SegmentedInspectorView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "panes/SheetRegistry.h"
#include "support/HandMadePdf.h"
#include "support/ScannedPdf.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Alternates between delivering queued events and waiting 10 ms with the event loop running, so
// the default of six rounds takes at least 60 ms. Several rounds let work that posts further
// events finish before a check reads the result.
void settle(int rounds = 6)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

// Builds the PNG in memory, so a test can write it to a file or put it on the clipboard. The upper
// left quarter is darker than the rest: for 300 x 200 the darker part is 150 x 100.
QByteArray pngOf(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    // The painter is a temporary that ends with this statement, so nothing is painting on the
    // image any more when it is saved below.
    QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), color.darker(160));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Makes a PDF with one line of text per page, for tests that need a document with more than one
// page.
QByteArray pdfOfPages(int pages)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        // The writer starts with its first page open, so a break is needed only from the second
        // round on: three pages take two calls of newPage().
        if (i)
            writer.newPage();
        painter.drawText(QPointF(300, 300), QStringLiteral("Page %1").arg(i + 1));
    }
    // Ending the painter completes the document in the buffer. Bytes returned before this would
    // lack the end of the PDF.
    painter.end();
    return data;
}

// Returns bare names, sorted by QDir's default order, so that two listings of one folder can be
// compared directly.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// A recording delegate, as the edit media pane is one.
struct RecordingDelegate : AddMediaSheetDelegate
{
    // The pointers are borrowed from the managed object context. A further call replaces both
    // lists, so they hold the last report, while the counter shows how many reports came.
    QList<BaseMedia *> media;
    QList<MediaRelation *> relations;
    int calls = 0;
    void addMediaSheetDidAddMedia(AddMediaSheet *, const QList<BaseMedia *> &m,
                                  const QList<MediaRelation *> &r) override
    {
        ++calls;
        media = m;
        relations = r;
    }
};

// Finds the list on the page in front. isVisible() is also false when a parent is hidden, so lists
// on hidden pages are passed over; the result is null if no list shows.
SectionedListView *visibleList(QWidget *root)
{
    for (SectionedListView *list : root->findChildren<SectionedListView *>())
        if (list->isVisible())
            return list;
    return nullptr;
}

// Searches the widgets of the whole application, so it does not matter which parent an alert has.
// With two alerts open either could be returned, which is why the tests close one before they
// provoke the next.
QMessageBox *visibleAlert()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// Runs each test against its own package and window, made in init() and dropped in cleanup(). A
// test opens a sheet through open(), feeds it with dropFiles(), paste() or the sheet's own
// controls, lets events settle, and then checks the sheet, the candidates of its controller and
// the relations in the tree.
class TestAddMediaSheet : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the window goes before the package and the
    // package before the temporary folder that holds it. cleanup() keeps the same order of window
    // and package.
    std::unique_ptr<CoreDataPackageController> m_package;
    std::unique_ptr<QWidget> m_window;
    // Borrowed from the context of the current package and refilled by init(): 0 is Anna, 1
    // Bertram, 2 Clara, 3 Dieter. The pointers must not be used once the package is gone.
    QList<Person *> m_persons;
    // The family of Anna and Bertram; Clara and Dieter belong to none.
    Family *m_family = nullptr;
    // Counts trees and input files together and is not reset between tests, because they share one
    // folder and a repeated name would meet an older file.
    int m_files = 0;

    // Needs an open package, so it can be called only between init() and the moment the package is
    // reset.
    ManagedObjectContext *context() const { return m_package->managedObjectContext(); }

    // Writes an input file under a numbered name and returns its path. Expected titles and alert
    // texts therefore carry the prefix: "Wedding.png" may become "in6-Wedding.png". The file is
    // closed when the method returns, so callers find its full content.
    QString writeFile(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(QStringLiteral("in%1-").arg(++m_files) + name);
        QFile file(path);
        // QVERIFY and QCOMPARE leave the enclosing function with a plain return, which a function
        // returning QString does not allow. Inside the lambda they compile; after a failure the
        // test is marked as failed, but the path is still returned.
        [&] {
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(data), data.size());
        }();
        return path;
    }
    // Opens the sheet over the test window and waits until its views are up. The caller shares
    // ownership, so the object outlives its closing and isOpen() can still be asked afterwards.
    std::shared_ptr<AddMediaSheet> open(std::unique_ptr<AddMediaSheet> made)
    {
        std::shared_ptr<AddMediaSheet> sheet(std::move(made));
        sheet->openAsSheetModalForWindow(m_window.get());
        settle();
        return sheet;
    }
    // Drops the files on the drop area as the window system does.
    static bool dropFiles(AddMediaSheetDroppedFilesView *view, const QStringList &paths)
    {
        // Can live on the stack because sendEvent() delivers both events before it returns.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        // The area moves and shrinks once there are candidates, so its centre is read anew for
        // each drop.
        const QPoint point = view->addAreaRect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &enter);
        // A view that refuses the drag gets no drop, just as with a real drag, and the caller sees
        // false.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(point), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &drop);
        settle(2);
        // True says that the view took the drop, not that a candidate was added: a drop of refused
        // files alone also gives true.
        return drop.isAccepted();
    }
    // Puts the data on the clipboard and presses Ctrl+V in the focused drop area.
    static void paste(AddMediaSheetDroppedFilesView *view, QMimeData *mime)
    {
        // The clipboard takes ownership of the data, so callers pass an object made with new and
        // must not delete it or use it afterwards.
        QGuiApplication::clipboard()->setMimeData(mime);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        settle(2);
    }

private slots:
    // Runs once before the tests. Without the registration the sheet could not be created by its
    // name through SheetRegistry, as the last test does.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        MediaSheetRegistrations::registerSheets();
    }
    // Runs before each test and each data row, so no row sees the media or relations of another.
    void init()
    {
        m_package = std::make_unique<CoreDataPackageController>(
            QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("Tree%1.alrpkg").arg(++m_files))));
        // A null result means that the package opened.
        QVERIFY(m_package->open().isNull());
        m_persons.clear();
        for (const char *name : {"Anna", "Bertram", "Clara", "Dieter"}) {
            Person *person = context()->createNewPerson();
            person->setFirstName(QString::fromLatin1(name));
            person->setLastName(QStringLiteral("Lindqvist"));
            m_persons << person;
        }
        m_family = context()->createNewFamilyWithMan(m_persons[0], m_persons[1]);
        // Processes the changes and closes the undo group, so that the persons and the family do
        // not share an undo step with what a test does later.
        context()->processPendingChanges();
        context()->closeUndoGroup();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1400, 1000);
        m_window->show();
        // Checks of visibility and focus need a window that is really shown, so the test waits for
        // it here.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Runs after a failed test too. The window with its widgets goes first, while the tree they
    // may refer to still exists; resetting a pointer that a test has already emptied does nothing.
    // The light appearance is restored here because a failed check leaves a test before its own
    // line for that.
    void cleanup()
    {
        m_window.reset();
        m_package.reset();
        TestSupport::setDarkAppearance(false);
    }

    // --- the container chooser ------------------------------------------------------------

    void fixedContainersStartOnTheAddPage()
    {
        // Containers given this way are final, so the sheet skips the chooser and names the person
        // in the label of the add page.
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[2]}, m_package.get(), nullptr));
        QVERIFY(sheet->isOpen());
        QCOMPARE(sheet->currentFrontView(), sheet->addMediaView());
        QVERIFY(sheet->addMediaView()->isVisible());
        QVERIFY(!sheet->selectMediaContainerView()->isVisible());
        QVERIFY(sheet->addMediaTopLabel()->text().contains(m_persons[2]->objectDescription()));
        // There is no candidate yet, so there is nothing to add.
        QVERIFY(!sheet->addMediaToContainerButton()->isEnabled());
        // Scanning comes with its own sheet: not yet, and the button says so. (The recording
        // buttons follow the devices; their tests have them.)
        QVERIFY(!sheet->scanPictureButton()->isEnabled());
        QVERIFY(!sheet->scanPictureButton()->toolTip().isEmpty());
        // With the focus already in the drop area, Ctrl+V works without a click first. The cast
        // gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(sheet->addMediaSheetDroppedFilesView()));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
    }

    // The tag is the data of the pop-up's item, 0 for persons and 1 for families. A proposal of
    // mixed classes falls back to tag 0 and selects nothing, just like an empty one.
    void proposedContainersChooseTheTypeAndPreselect_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("preselected");
        QTest::newRow("three persons") << "persons" << 0 << true;
        QTest::newRow("a family") << "family" << 1 << true;
        QTest::newRow("mixed classes") << "mixed" << 0 << false;
        QTest::newRow("none") << "none" << 0 << false;
    }
    void proposedContainersChooseTheTypeAndPreselect()
    {
        QFETCH(QString, proposal);
        QFETCH(int, tag);
        QFETCH(bool, preselected);
        // Stays empty for the row "none", which no branch below handles.
        ObjectList proposed;
        if (proposal == u"persons")
            proposed = {m_persons[1], m_persons[2], m_persons[3]};
        else if (proposal == u"family")
            proposed = {m_family};
        else if (proposal == u"mixed")
            proposed = {m_persons[0], m_family};
        auto sheet = open(AddMediaSheet::initWithProposedMediaContainers(proposed, m_package.get(), nullptr));
        QCOMPARE(sheet->currentFrontView(), sheet->selectMediaContainerView());
        QCOMPARE(sheet->selectMediaTypePopup()->currentData().toInt(), tag);
        // The page in front must list the class that belongs to the tag, so that the pop-up and
        // the list agree.
        auto *page = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
            sheet->segmentedInspectorView()->selectedSegmentedInspectorContentView());
        QVERIFY(page);
        QCOMPARE(page->entityName(), AddMediaSheet::containerClassForTag(tag));
        settle();
        // The proposal becomes the containers only through the list's report of its selection.
        QCOMPARE(!sheet->mediaContainers().empty(), preselected);
        QCOMPARE(sheet->selectMediaButton()->isEnabled(), preselected);
        // Nothing outside the proposal may have been chosen, and the label must name the first
        // container. Without a selection the label is empty and the button stays disabled.
        if (preselected) {
            for (BaseObject *chosen : sheet->mediaContainers())
                QVERIFY(std::find(proposed.begin(), proposed.end(), chosen) != proposed.end());
            QVERIFY(sheet->selectButtonLabel()->text().contains(sheet->mediaContainers().front()->objectDescription()));
        } else {
            QVERIFY(sheet->selectButtonLabel()->text().isEmpty());
        }
        sheet->close();
    }

    // The container list holds the tree's objects: it goes when the sheet closes, not with the
    // last reference to the sheet, which may be let go only after the tree has closed.
    void closingLetsGoOfTheContainerListAtOnce()
    {
        // A proposal, unlike fixed containers, opens the chooser page, so there is a container
        // list whose end can be watched.
        auto sheet = open(AddMediaSheet::initWithProposedMediaContainers({m_persons[1]}, m_package.get(), nullptr));
        QVERIFY(visibleList(sheet->selectMediaContainerView()));
        QPushButton *cancel = nullptr;
        // Looks for the button by its text among all widgets. The check of visibility keeps out a
        // Cancel button on a page that is not in front.
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *button = qobject_cast<QPushButton *>(widget);
                button && button->isVisible() && button->text() == QStringLiteral("Cancel"))
                cancel = button;
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!sheet->isOpen());
        // Looks through the whole application instead of the sheet's children, so a list that was
        // merely detached from the sheet would be found as well.
        for (QWidget *widget : QApplication::allWidgets())
            QVERIFY(!qobject_cast<SectionedListView *>(widget));
        // The tree closes and the appearance changes while the sheet is still held.
        m_window.reset();
        // The sheet is still referenced here. The change of appearance that follows reaches the
        // widgets still alive, and a list left over would have to cope with it after its tree has
        // gone.
        m_package.reset();
        TestSupport::setDarkAppearance(true);
        QVERIFY(!sheet->isOpen());
    }

    void choosingAPersonWithTheMouseAndContinuing()
    {
        // Without a proposal the chooser starts on persons, tag 0, with nothing selected.
        auto sheet = open(AddMediaSheet::initWithProposedMediaContainers({}, m_package.get(), nullptr));
        // Families first: the list follows the pop-up.
        QComboBox *popup = sheet->selectMediaTypePopup();
        popup->setFocus();
        QTest::keyClick(popup, Qt::Key_Down);
        settle();
        QCOMPARE(popup->currentData().toInt(), 1);
        // Asked for again after the change of type, because the selected page depends on the
        // pop-up.
        auto *page = qobject_cast<SegmentedInspectorSectionedBaseListContentView *>(
            sheet->segmentedInspectorView()->selectedSegmentedInspectorContentView());
        QCOMPARE(page->entityName(), QStringLiteral("Family"));
        QTest::keyClick(popup, Qt::Key_Up);
        settle();
        QCOMPARE(popup->currentData().toInt(), 0);

        // Looked up only after the pop-up is back on persons, so that it is the list with Dieter
        // in it.
        SectionedListView *list = visibleList(sheet->sheet());
        QVERIFY(list);
        SectionedListTableViewConnector *rows = list->tableViewConnector();
        // The row is found by its object, so the test depends neither on the sorting nor on other
        // rows in the sectioned list.
        int row = -1;
        for (int i = 0; i < rows->rowsArray().size(); ++i)
            if (rows->rowsArray().at(i).object == m_persons[3])
                row = i;
        QVERIFY(row >= 0);
        AquaSelectionContextualTableView *table = list->tableView();
        // visualRect() gives viewport coordinates, so a row scrolled out of sight would put the
        // click outside the viewport. Scrolling first brings the row under the mouse.
        table->scrollTo(table->model()->index(row, 0));
        // Item views receive mouse events in their viewport, so the click goes there and not to
        // the table itself.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
        settle();
        QCOMPARE(sheet->mediaContainers(), ObjectList{m_persons[3]});
        QVERIFY(sheet->selectButtonLabel()->text().contains(QStringLiteral("Dieter")));
        QVERIFY(sheet->selectMediaButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addmediasheet-chooser"));
        TestSupport::setDarkAppearance(true);
        settle();
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addmediasheet-chooser-dark"));
        TestSupport::setDarkAppearance(false);
        // Goes on to the add page of the same sheet, which takes over the container just chosen.
        QTest::mouseClick(sheet->selectMediaButton(), Qt::LeftButton);
        settle();
        QCOMPARE(sheet->currentFrontView(), sheet->addMediaView());
        QVERIFY(sheet->addMediaTopLabel()->text().contains(QStringLiteral("Dieter")));
        sheet->close();
    }

    // --- candidates -----------------------------------------------------------------------

    void dropsFillTheGridAndAddMakesTheMediaInOneUndoStep()
    {
        // Declared before the sheet and so destroyed after it, because the sheet is given just its
        // address.
        RecordingDelegate delegate;
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0], m_persons[1]},
                                                                        m_package.get(), &delegate));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        // The grid does not exist until there is a first candidate.
        QVERIFY(!view->mediaToAddPreviewImagesViewer());
        // Without a grid the drop area is the whole view less 64 pixels on each side: a view of
        // 600 x 400 leaves 472 x 272.
        QCOMPARE(view->addAreaRect(), view->rect().adjusted(64, 64, -64, -64));

        // A text file in the drag: the rest still comes in, and each file left out is named.
        const auto refusalNames = [](const QString &name) {
            // Closes the alert even when it does not hold the name, so that it cannot be mistaken
            // for the next one. No alert at all counts as not named.
            QMessageBox *alert = visibleAlert();
            const bool named = alert && alert->informativeText().contains(name);
            if (alert)
                alert->accept();
            settle();
            return named;
        };
        QVERIFY(dropFiles(view, {writeFile(QStringLiteral("notes.txt"), "words")}));
        QVERIFY(refusalNames(QStringLiteral("notes.txt")));
        // The braces fix the order of evaluation, so the files are numbered from left to right.
        // The check of the first title below relies on this.
        QVERIFY(dropFiles(view, {writeFile(QStringLiteral("Wedding.png"), pngOf(QSize(300, 200), QColor(200, 80, 60))),
                                 writeFile(QStringLiteral("Harbour.png"), pngOf(QSize(200, 300), QColor(60, 120, 200))),
                                 writeFile(QStringLiteral("Letters.pdf"), pdfOfPages(2)),
                                 writeFile(QStringLiteral("list.txt"), "words")}));
        QVERIFY(refusalNames(QStringLiteral("list.txt")));
        // Makes a medium that is in the tree before the sheet adds anything. Its undo group is
        // closed, so undoing the addition later must leave it in place.
        auto *existing = context()->insertNew<BaseMedia>(QStringLiteral("MediaURL"));
        existing->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1/family"));
        existing->setValue(QStringLiteral("title"), QStringLiteral("Family page"));
        context()->processPendingChanges();
        context()->closeUndoGroup();
        // Hands the medium over as a committed choice, without opening the picker.
        sheet->selectMediaDidCommit({existing});
        settle();
        TiledImagesViewer *grid = view->mediaToAddPreviewImagesViewer();
        QVERIFY(grid);
        // Two pictures, the PDF and the existing medium make four; the two text files are not
        // among them.
        QCOMPARE(grid->countOfItemViews(), 4);
        // Four files were written for the drop and the picture was the first. If the counter now
        // stands at 9, its name starts with "in6-".
        QCOMPARE(grid->itemViews().at(0)->title(), QStringLiteral("in%1-Wedding").arg(m_files - 3));
        QVERIFY(!grid->itemViews().at(0)->image().isNull());
        QCOMPARE(grid->itemViews().at(3)->title(), QStringLiteral("Family page"));
        // The drop area moved into the strip beside the grid.
        QVERIFY(view->addAreaRect().left() >= view->rect().width() * 0.7);
        QVERIFY(sheet->addMediaToContainerButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addmediasheet-four-candidates"));
        TestSupport::setDarkAppearance(true);
        settle();
        TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addmediasheet-four-candidates-dark"));
        TestSupport::setDarkAppearance(false);

        // Read right before the click, so that the difference below counts just what adding does.
        const int undoSteps = context()->undoStack()->count();
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        QVERIFY(!sheet->isOpen());
        QCOMPARE(delegate.calls, 1);
        QCOMPARE(delegate.media.size(), 4);
        // Each of the four media is tied to both persons, which makes eight relations, four of
        // them on Anna.
        QCOMPARE(delegate.relations.size(), 8);
        QCOMPARE(m_persons[0]->mediaRelations().size(), size_t(4));
        QCOMPARE(delegate.media.at(2)->entityName(), QStringLiteral("MediaPDF"));
        // The same object comes back, so the existing medium was used as it is and not copied.
        QCOMPARE(delegate.media.at(3), existing);
        // The fourth medium is the web address, which has no file to look for, so only the first
        // three are checked.
        for (BaseMedia *medium : delegate.media.mid(0, 3))
            QVERIFY(QFileInfo(medium->mediaFilePath()).isFile());
        QCOMPARE(context()->undoStack()->count(), undoSteps + 1);
        // One undo must take back the relations and the three new media together. The medium made
        // before the step remains, hence the count of 1.
        context()->undo();
        context()->processPendingChanges();
        QVERIFY(m_persons[0]->mediaRelations().empty());
        QVERIFY(m_persons[1]->mediaRelations().empty());
        QCOMPARE(context()->countForEntity(QStringLiteral("BaseMedia")), 1);
    }

    void removingTheLastCandidateGivesTheDropAreaBack()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        QVERIFY(dropFiles(view, {writeFile(QStringLiteral("one.png"), pngOf(QSize(40, 40), Qt::darkCyan))}));
        TiledImagesViewer *grid = view->mediaToAddPreviewImagesViewer();
        QVERIFY(grid);
        // The options menu of the thumbnail holds the one command.
        const QVariant object = grid->itemViews().front()->representedObject();
        // The caller owns the menu, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> menu(view->optionsMenuForRepresentedObject(object));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("Remove"));
        menu->actions().front()->trigger();
        settle();
        // Grid and scroll view are gone with the last candidate, so the grid pointer taken above
        // must not be used from here on.
        QVERIFY(!view->mediaToAddPreviewImagesViewer());
        QVERIFY(!view->mediaToAddPreviewImagesViewerScrollView());
        QCOMPARE(view->addAreaRect(), view->rect().adjusted(64, 64, -64, -64));
        QVERIFY(!sheet->addMediaToContainerButton()->isEnabled());
        sheet->close();
    }

    void clicksOpenThePanelOnlyInsideTheDashedArea()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        // One candidate brings up the grid, so the view is divided and has room outside the dashed
        // area to click on.
        QVERIFY(dropFiles(view, {writeFile(QStringLiteral("one.png"), pngOf(QSize(40, 40), Qt::darkCyan))}));
        // On the grid's side: nothing opens.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() * 0.7 + 4, 4));
        settle();
        // A null panel means that none was opened by the click.
        QVERIFY(!sheet->openPanel());
        QTest::mouseClick(view, Qt::LeftButton, {}, view->addAreaRect().center());
        settle();
        auto *panel = qobject_cast<QFileDialog *>(sheet->openPanel());
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        // Choosing a file in the panel adds it.
        const QString chosen = writeFile(QStringLiteral("chosen.png"), pngOf(QSize(30, 30), Qt::darkRed));
        // "fileNameEdit" is the object name of the name field in Qt's own file dialog. A native
        // dialog has no such child, so the test needs Qt's dialog.
        auto *nameField = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        // The full path is typed, so the folder the panel shows does not matter.
        QTest::keyClicks(nameField, chosen);
        QTest::keyClick(nameField, Qt::Key_Return);
        settle();
        // The picture dropped at the start and the one chosen in the panel, in this order.
        QCOMPARE(sheet->addMediaController()->entriesToAdd().size(), 2);
        QCOMPARE(sheet->addMediaController()->entriesToAdd().last()->filePath(), chosen);
        sheet->close();
    }

    // Quoted names typed into the chooser are each added; a refused one is named.
    void theChooserAddsEveryQuotedNameAndOffersOnlyWhatIsAccepted()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        QTest::mouseClick(view, Qt::LeftButton, {}, view->addAreaRect().center());
        settle();
        auto *panel = qobject_cast<QFileDialog *>(sheet->openPanel());
        QVERIFY(panel);
        // The media filter names no kind of picture that would then be refused.
        const QString filter = panel->nameFilters().first();
        QVERIFY(filter.contains(QLatin1String("*.png")) && filter.contains(QLatin1String("*.pdf")));
        // Whether HEIC can be read depends on the image plugins installed, so the expected answer
        // is asked of Qt at run time instead of being fixed.
        const bool heicReadable = QImageReader::supportedImageFormats().contains("heic");
        QCOMPARE(filter.contains(QLatin1String("*.heic")), heicReadable);
        QVERIFY(!filter.contains(QLatin1String("*.svg")));

        const QString a = writeFile(QStringLiteral("a.png"), pngOf(QSize(30, 30), Qt::darkRed));
        const QString b = writeFile(QStringLiteral("b.png"), pngOf(QSize(31, 31), Qt::darkBlue));
        const QString drawing = writeFile(QStringLiteral("drawing.svg"),
                                          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
        // The names are typed without a path below, so the panel must stand in the folder that
        // holds them.
        panel->setDirectory(QFileInfo(a).absolutePath());
        // Among all files a drawing can be chosen too.
        panel->selectNameFilter(panel->nameFilters().last());
        settle();
        auto *nameField = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        // Several names in one field must each be quoted, as in "in5-a.png" "in6-b.png"
        // "in7-drawing.svg".
        QTest::keyClicks(nameField, QStringLiteral("\"%1\" \"%2\" \"%3\"")
                                        .arg(QFileInfo(a).fileName(), QFileInfo(b).fileName(),
                                             QFileInfo(drawing).fileName()));
        QTest::keyClick(nameField, Qt::Key_Return);
        settle();
        QStringList added;
        for (const auto &entry : sheet->addMediaController()->entriesToAdd())
            added.append(QFileInfo(entry->filePath()).fileName());
        // Both the names and their order must match, so a drawing let in by mistake or a picture
        // added twice would fail here.
        QCOMPARE(added, (QStringList{QFileInfo(a).fileName(), QFileInfo(b).fileName()}));
        settle();
        QMessageBox *alert = visibleAlert();
        QVERIFY(alert);
        QVERIFY(alert->informativeText().contains(QFileInfo(drawing).fileName()));
        alert->accept();
        settle();
        sheet->close();
    }

    // Files dropped together: the readable ones come in, each other one is named.
    void aDropNamesEachRefusedFile()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        const QString photo = writeFile(QStringLiteral("photo.png"), pngOf(QSize(20, 20), Qt::blue));
        const QString drawing = writeFile(QStringLiteral("plan.svg"),
                                          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
        // The name is that of a picture but the bytes are not, so this file is refused whether or
        // not the system can read HEIC.
        const QString notes = writeFile(QStringLiteral("notes.heic"), QByteArray("not a picture at all"));
        QVERIFY(dropFiles(view, {photo, drawing, notes}));
        settle();
        QCOMPARE(sheet->addMediaController()->entriesToAdd().size(), 1);
        // One alert covers the whole drop: it must name both refused files and not the picture
        // that came in.
        QMessageBox *alert = visibleAlert();
        QVERIFY(alert);
        QVERIFY(alert->informativeText().contains(QStringLiteral("plan.svg")));
        QVERIFY(alert->informativeText().contains(QStringLiteral("notes.heic")));
        QVERIFY(!alert->informativeText().contains(QStringLiteral("photo.png")));
        alert->accept();
        settle();
        // A drop of refused files only is taken too, to say so.
        QVERIFY(dropFiles(view, {drawing}));
        settle();
        alert = visibleAlert();
        QVERIFY(alert);
        QVERIFY(alert->informativeText().contains(QStringLiteral("plan.svg")));
        alert->accept();
        settle();
        // The second drop changed nothing: the candidate from the first is still the only one.
        QCOMPARE(sheet->addMediaController()->entriesToAdd().size(), 1);
        sheet->close();
    }

    void aLowDropAreaUsesTheSmallFont()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        QCOMPARE(view->dropTargetMessageFontSize(), 16);
        QVERIFY(dropFiles(view, {writeFile(QStringLiteral("one.png"), pngOf(QSize(40, 40), Qt::darkCyan))}));
        // The square in the strip: 200 high when there is room, smaller when the view is low.
        QCOMPARE(view->addAreaRect().height(), 200);
        QCOMPARE(view->dropTargetMessageFontSize(), 16);
        // A widget cannot be made smaller than its minimum height, so the limits of the view and
        // its parent are lifted before the view is resized.
        view->parentWidget()->setMinimumHeight(0);
        view->setMinimumHeight(0);
        view->resize(view->width(), 190);
        // At a height of 190 the square no longer gets its 200 pixels. The message has size 16 in
        // the full square and size 10 once the square is lower than 150.
        QVERIFY(view->addAreaRect().height() < 150);
        QCOMPARE(view->dropTargetMessageFontSize(), 10);
        sheet->close();
    }

    // An empty entity stands for a paste that adds nothing. A default QSize is invalid and marks
    // the rows where no picture file is expected.
    void pastedPicturesAndDocuments_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("picture") << "picture" << "MediaPicture" << QSize(64, 32);
        QTest::newRow("one-page scan with a photo") << "scan" << "MediaPicture" << QSize(90, 60);
        QTest::newRow("several pages") << "pages" << "MediaPDF" << QSize();
        QTest::newRow("one page without picture") << "text" << "" << QSize();
    }
    void pastedPicturesAndDocuments()
    {
        QFETCH(QString, content);
        QFETCH(QString, entity);
        QFETCH(QSize, pixels);
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        auto *mime = new QMimeData;
        if (content == u"picture") {
            // Puts decoded pixels on the clipboard, not PNG bytes, so the sheet has to write a
            // file of its own.
            mime->setImageData(QImage::fromData(pngOf(pixels, Qt::darkYellow)));
        } else if (content == u"scan") {
            QImage photo(pixels, QImage::Format_RGB32);
            photo.fill(QColor(30, 160, 90));
            // A single page holding one JPEG picture counts as a scan. The picture itself becomes
            // the candidate, which the 90 x 60 pixels prove below.
            mime->setData(QStringLiteral("application/pdf"),
                          ScannedPdf::pdfWithImage(ScannedPdf::jpegOf(photo), photo.size(), "DCTDecode"));
        } else if (content == u"pages") {
            mime->setData(QStringLiteral("application/pdf"), pdfOfPages(3));
        } else {
            mime->setData(QStringLiteral("application/pdf"), ScannedPdf::textOnlyPdf());
        }
        paste(view, mime);
        const auto &entries = sheet->addMediaController()->entriesToAdd();
        // Nothing to add must also mean nothing written, so the list of temporary files has to be
        // empty too.
        if (entity.isEmpty()) {
            QVERIFY(entries.isEmpty());
            QVERIFY(sheet->temporaryFilesWritten().isEmpty());
            sheet->close();
            return;
        }
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->mediaEntityName(), entity);
        // Copied while the candidate exists, because the path is needed again after the sheet has
        // been cancelled.
        const QString file = entries.first()->filePath();
        // Exactly one file was written, and it is the one the candidate points to.
        QCOMPARE(sheet->temporaryFilesWritten(), QStringList{file});
        if (pixels.isValid()) {
            // Pictures are stored as PNG with their pixel size kept, even when they came as JPEG
            // inside a PDF. A document of several pages remains a PDF.
            QVERIFY(file.endsWith(QLatin1String(".png")));
            QCOMPARE(QImage(file).size(), pixels);
        } else {
            QVERIFY(file.endsWith(QLatin1String(".pdf")));
        }
        // Cancelled: what the sheet wrote is gone with it.
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(file));
    }

    // A document whose page tree loops would keep the PDF engine busy for good: dropped or
    // pasted, it becomes a candidate that says it cannot be read, within moments, and is
    // added as the file it is.
    void loopingDocumentsShowAsUnreadable_data()
    {
        // Two shapes of loop are each tried by drop and by paste, as the two ways reach the sheet
        // differently.
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("node lists itself, dropped") << HandMadePdf::selfLoopingPageTree() << false;
        QTest::newRow("two nodes in a loop, dropped") << HandMadePdf::twoNodeLoopingPageTree() << false;
        QTest::newRow("node lists itself, pasted") << HandMadePdf::selfLoopingPageTree() << true;
        QTest::newRow("two nodes in a loop, pasted") << HandMadePdf::twoNodeLoopingPageTree() << true;
    }
    void loopingDocumentsShowAsUnreadable()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(bool, pasted);
        RecordingDelegate delegate;
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), &delegate));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        // Started before the document reaches the sheet, so the limit of 5 seconds covers reading
        // it and making its tile.
        QElapsedTimer timer;
        timer.start();
        if (pasted) {
            auto *mime = new QMimeData;
            mime->setData(QStringLiteral("application/pdf"), pdf);
            paste(view, mime);
        } else {
            QVERIFY(dropFiles(view, {writeFile(QStringLiteral("Loop.pdf"), pdf)}));
        }
        QVERIFY2(timer.elapsed() < 5000, QByteArray::number(timer.elapsed()).constData());
        const auto &entries = sheet->addMediaController()->entriesToAdd();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()->mediaEntityName(), QStringLiteral("MediaPDF"));
        // The same note is expected in three places: on the candidate, as the tooltip of its tile
        // and drawn into the tile.
        const QString note = entries.first()->unreadableNote();
        QVERIFY(note.contains(QLatin1String("leads back to itself")));
        TiledImagesViewer *grid = view->mediaToAddPreviewImagesViewer();
        QVERIFY(grid);
        QCOMPARE(grid->itemViews().at(0)->toolTip(), note);
        // The tile is the document struck through with the note, not the plain document tile.
        const QImage tile = grid->itemViews().at(0)->image();
        // Compares pixels: the tile must equal one made from the same note and differ from the
        // plain document tile, which would hide the problem from the user.
        QCOMPARE(tile, AddMediaController::previewTileForUnreadableDocument(note));
        QVERIFY(tile != AddMediaController::previewTileForMediaEntityName(QStringLiteral("MediaPDF")));
        if (!pasted)
            TestSupport::grabToPng(sheet->sheet(), QStringLiteral("addmediasheet-unreadable-document"));
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        // The timer has run since the start, so the 8 seconds include adding. Adding must not get
        // caught in the loop either.
        QVERIFY2(timer.elapsed() < 8000, QByteArray::number(timer.elapsed()).constData());
        QCOMPARE(delegate.media.size(), 1);
        // The document is added although its pages cannot be counted, and the count is stored as
        // 0.
        QCOMPARE(delegate.media.first()->value(QStringLiteral("pageCount")).toInt(), 0);
    }

    void theTemporaryFolderIsLeftAsItWasAfterAdding()
    {
        const QString temp = DatabasesManager::pathToArborloreTempFolder();
        // The folder may already hold files of others, so the end is compared with this listing
        // and not with an empty folder.
        const QStringList before = filesIn(temp);
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        auto *picture = new QMimeData;
        picture->setImageData(QImage::fromData(pngOf(QSize(20, 20), Qt::blue)));
        paste(view, picture);
        // Picture data dropped: the controller writes that file itself.
        QMimeData dropped;
        // This data goes straight to the controller and not to the clipboard, so it stays on the
        // stack and is not handed over.
        dropped.setImageData(QImage::fromData(pngOf(QSize(22, 22), Qt::green)));
        QVERIFY(sheet->addMediaController()->addFromPasteboardToAddMediaControllerEntries(&dropped));
        // One file comes from the paste and one from the controller. Without this check the test
        // would also pass if no file had ever been written.
        QCOMPARE(filesIn(temp).size(), before.size() + 2);
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        QCOMPARE(m_persons[0]->mediaRelations().size(), size_t(2));
        // Adding has to clear away both files, while the two relations show that the media
        // themselves are in the tree.
        QCOMPARE(filesIn(temp), before);
    }

    void aFailedCandidateIsNamedAndTheOthersAdded()
    {
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        AddMediaSheetDroppedFilesView *view = sheet->addMediaSheetDroppedFilesView();
        const QString kept = writeFile(QStringLiteral("kept.png"), pngOf(QSize(20, 20), Qt::blue));
        const QString lost = writeFile(QStringLiteral("lost.png"), pngOf(QSize(20, 20), Qt::red));
        QVERIFY(dropFiles(view, {kept, lost}));
        // The file goes after it was accepted as a candidate, so the failure can come up only when
        // the media are added.
        QVERIFY(QFile::remove(lost));
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        // One candidate could be added, so the sheet closes and the alert reports the other.
        QVERIFY(!sheet->isOpen());
        QCOMPARE(m_persons[0]->mediaRelations().size(), size_t(1));
        QMessageBox *alert = visibleAlert();
        QVERIFY(alert);
        // The name is compared without its extension, as in "in8-lost", which is how titles are
        // formed from files.
        QVERIFY(alert->informativeText().contains(QFileInfo(lost).completeBaseName()));
        QVERIFY(!alert->informativeText().contains(QFileInfo(kept).completeBaseName()));
        alert->accept();
        settle();

        // With nothing left to add the sheet stays open and says why.
        auto again = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[1]}, m_package.get(), nullptr));
        const QString gone = writeFile(QStringLiteral("gone.png"), pngOf(QSize(20, 20), Qt::red));
        QVERIFY(dropFiles(again->addMediaSheetDroppedFilesView(), {gone}));
        QVERIFY(QFile::remove(gone));
        QTest::mouseClick(again->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        // The only candidate failed, so closing would lose the user's work; the sheet remains, and
        // Bertram has no new relation.
        QVERIFY(again->isOpen());
        QVERIFY(m_persons[1]->mediaRelations().empty());
        alert = visibleAlert();
        QVERIFY(alert);
        alert->accept();
        settle();
        again->close();
    }

    void existingMediaFromThePicker()
    {
        // A medium that already belongs to Bertram, to be given to Anna as well.
        auto *page = context()->insertNew<BaseMedia>(QStringLiteral("MediaURL"));
        page->setValue(QStringLiteral("url"), QStringLiteral("https://127.0.0.1/chronicle"));
        page->setValue(QStringLiteral("title"), QStringLiteral("Chronicle"));
        MediaRelation::createMediaRelation(m_persons[1], page);
        context()->processPendingChanges();
        auto sheet = open(AddMediaSheet::initWithMediaContainersToAddTo({m_persons[0]}, m_package.get(), nullptr));
        QTest::mouseClick(sheet->addExistingMediaButton(), Qt::LeftButton);
        settle();
        MediaSelectionWidget *picker = sheet->existingMediaPicker();
        QVERIFY(picker);
        QVERIFY(picker->isOpen());
        // Selecting and committing in code takes the place of clicks in the picker's list.
        picker->setSelectedObjects({page});
        picker->commit();
        settle();
        QCOMPARE(sheet->addMediaController()->entriesToAdd().size(), 1);
        // An existing medium brings its own title along instead of one taken from a file name.
        QCOMPARE(sheet->addMediaController()->entriesToAdd().first()->proposedTitle(), QStringLiteral("Chronicle"));
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        // The medium is shared, not copied.
        QCOMPARE(context()->countForEntity(QStringLiteral("MediaURL")), 1);
        // One relation to Bertram from before and one to Anna, both leading to the same medium.
        QCOMPARE(page->mediaContainerRelations().size(), size_t(2));
    }

    void theRegisteredSheetAddsWithoutDelegate()
    {
        // Builds the sheet the way code does that knows only its registered name: the objects
        // become the containers, and the package travels among the arguments.
        SheetRequest request;
        request.managedObjectContext = context();
        request.objects = {m_persons[3]};
        // The cast makes the variant hold a QObject pointer, not one of the derived class; the
        // type stored decides how it can be read back.
        request.arguments.insert(QStringLiteral("packageController"),
                                 QVariant::fromValue(static_cast<QObject *>(m_package.get())));
        std::unique_ptr<BaseSheet> made = SheetRegistry::instance().create(QStringLiteral("AddMediaSheet"), request);
        // Confirms the type while the unique_ptr still owns the sheet, so a wrong type fails the
        // test without a leak.
        auto *raw = qobject_cast<AddMediaSheet *>(made.get());
        QVERIFY(raw);
        QVERIFY(!raw->delegate());
        // Ownership passes from the base pointer to one of the derived type. The static_cast is
        // valid because the type was checked above, and "made" is empty afterwards.
        auto sheet = open(std::unique_ptr<AddMediaSheet>(static_cast<AddMediaSheet *>(made.release())));
        QCOMPARE(sheet->mediaContainers(), ObjectList{m_persons[3]});
        QVERIFY(dropFiles(sheet->addMediaSheetDroppedFilesView(),
                          {writeFile(QStringLiteral("a.png"), pngOf(QSize(10, 10), Qt::gray))}));
        QTest::mouseClick(sheet->addMediaToContainerButton(), Qt::LeftButton);
        settle();
        QVERIFY(!sheet->isOpen());
        // The relation is made even though there is no delegate to report it to.
        QCOMPARE(m_persons[3]->mediaRelations().size(), size_t(1));
    }
};

// The include that follows brings in the output of moc, which is needed here because the class
// with Q_OBJECT is declared in a .cpp file and not in a header.
ALR_TEST_MAIN(TestAddMediaSheet)
#include "tst_addmediasheet.moc"
