/*
 * Drives the books pane in a real shown window: the tests click, type and send events to its
 * widgets, then compare what the window, the object context and the written files show. A test
 * usually opens the pane, finds items through the section views, and goes on through the assistant
 * sheet to the book editor. The window and the menu choice are shared members; the window is built
 * anew before a test and torn down after it. Much of the work ends only after more turns of the
 * event loop, so checks come after a settle or a wait, except where a test looks at the state
 * straight after a click. Menus are answered by a hook and the save panel by a runner, so nothing
 * waits for a person.
 */
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/ChartPaneTestSupport.h"

#include "books/BookEditorPane.h"
#include "books/BookPreviewViewSubViewController.h"
#include "books/BooksPane.h"
#include "books/BooksPaneNewBookConfigurationSheet.h"
#include "books/BooksStartView.h"
#include "books/BooksStartViewSectionItemView.h"
#include "books/BooksStartViewSectionView.h"
#include "controls/ButtonBarButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "core/books/Book.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BookChapter.h"
#include "core/books/BookController.h"
#include "core/books/BookGenerator.h"
#include "core/books/BooksController.h"
#include "core/dates/DateParser.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Family.h"
#include "core/model/Person.h"
#include "core/model/SavedBook.h"
#include "core/reports/LocalizationManager.h"
#include "core/database/DatabasesManager.h"
#include "core/store/CoreDataPackageController.h"
#include "corewidgets/BookReportView.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "panes/BaseSheetWindow.h"
#include "panes/DocumentPrinting.h"
#include "panes/PathPaneContainerController.h"
#include "panes/ProgressWindow.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/widgets/AlertPresenter.h"
#include "publishing/PublishingSavePanel.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace MainWindowFixture;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// Expected texts are looked up by key in the table named here, so a test names a key and does not
// depend on the wording or language in force.
QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

QString commonText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreCommon"));
}

// Runs the event loop (so that panes waiting behind their loading screen are added) until the
// condition holds or the time is up.
template<typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 5000)
{
    // The time is counted in nominal steps of 20 ms, not by a clock: the default of 5000 gives at
    // most 250 rounds, and a round that handles slow events makes the real wait longer. A
    // condition that already holds returns without running the event loop at all.
    for (int waited = 0; waited < timeoutMs && !condition(); waited += 20)
        runEventLoop(20);
    // Asked once more after the last round, so a condition that came true during that round still
    // counts.
    return condition();
}

// Finds the assistant by walking the top-level windows, as the sheet lives in a window of its own.
// Hidden windows are passed over, so a sheet that was closed but not yet deleted counts as gone;
// that is what the waits for `!openSheet()` rely on.
BooksPaneNewBookConfigurationSheet *openSheet()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BaseSheetWindow *>(widget); window && window->isVisible())
            if (auto *sheet = qobject_cast<BooksPaneNewBookConfigurationSheet *>(window->baseSheet()))
                return sheet;
    return nullptr;
}

// The fields pdfinfo shows of a PDF file (none when the tool is missing).
QMap<QString, QString> pdfInfo(const QString &path)
{
    // Stays empty on each early return, and callers take an empty map as "cannot be checked" and
    // skip their comparisons.
    QMap<QString, QString> fields;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty())
        return fields;
    QProcess process;
    process.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    // Also false when the process could not be started, so that case ends in the empty map as
    // well.
    if (!process.waitForFinished(30000))
        return fields;
    // A line such as "Title:   Our Book" becomes the key "Title" with the value "Our Book". Only
    // the first colon divides, so a value that holds a time like 10:15 stays whole.
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Leaves out lines without a colon (-1) and lines that begin with one (0), which would
        // have no name.
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

} // namespace

// The window, the menu choice and the optional package controller are members because the helpers
// and the menu hook reach them through `this`. Widgets and saved books are held as plain pointers,
// good only while the window of the running test lives.
class TestBooksPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;
    // The context is handed only a plain pointer to this controller, so the test object owns it,
    // and cleanup() lets the window go before it.
    std::unique_ptr<CoreDataPackageController> m_package;
    // Text and enabled state of each action of the menu last shown, in menu order. Separators are
    // actions too and take up an entry.
    QList<QPair<QString, bool>> m_menuItems;
    // The text an action must have to be chosen by the menu hook. The hook reads it when a menu
    // opens, so it has to be set before the click that opens the menu.
    QString m_pick;
    // Off, the hook only returns the chosen action to its caller; on, it also triggers it. The
    // publish button of the editor needs it on.
    bool m_triggerPick = false;

    PathPaneContainerController *path() const { return m_shown->window->pathPaneContainerController(); }
    // Null while another pane, such as the editor, is the current one; tests use this both to wait
    // for the pane and to see that it is still there.
    BooksPane *pane() const { return qobject_cast<BooksPane *>(path()->currentPaneController()); }
    // Needs the books pane to be current, because the result of pane() is used unchecked. After a
    // switch to the editor, wait for pane() first.
    BooksStartView *startView() const { return pane()->booksStartView(); }

    // Selects the function and waits at most 200 rounds of 20 ms, about 4 s, for the pane to
    // become current. Returns null when it does not, so callers wrap the call in QVERIFY and stop
    // there.
    BooksPane *openPane()
    {
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("Books"));
        for (int i = 0; i < 200 && !pane(); ++i)
            runEventLoop(20);
        // Gives the new pane a moment to lay itself out, as the tests click at widget positions
        // next.
        ShownWindow::settle(50);
        return pane();
    }
    // Inserts a book straight into the context, without the assistant or the editor. It has a
    // title and a date but no stored book data and no picture unless the test adds them.
    SavedBook *addSavedBook(const QString &title, const QDateTime &date)
    {
        auto *book = static_cast<SavedBook *>(m_shown->context->insertNewObject(QStringLiteral("SavedBook")));
        book->setTitle(title);
        book->setDate(date);
        // Announces the insertion with title and date already set. A start view that is already
        // open shows the book only after the caller has also settled the event loop.
        m_shown->context->processPendingChanges();
        return book;
    }
    QStringList sectionTitles() const
    {
        QStringList titles;
        for (BooksStartViewSectionView *section : startView()->sectionViews())
            titles << section->title();
        return titles;
    }
    // The index counts the sections now shown. With saved books, 0 is their section and 1 the
    // templates; without any, 0 is the templates. The section must exist, since the lookup result
    // is used unchecked. Fetch items again after a change to a book, because the view is then
    // rebuilt.
    QList<BooksStartViewSectionItemView *> items(int section) const
    {
        return startView()->sectionViews().value(section)->sectionItemViews();
    }
    // Clicks and then settles, so the selection and the buttons are up to date on return. Tests
    // that look at the state right after the click call QTest::mouseClick themselves.
    void clickItem(BooksStartViewSectionItemView *item)
    {
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        ShownWindow::settle();
    }
    // Through the assistant to its last step with the kind of book chosen.
    BooksPaneNewBookConfigurationSheet *sheetAtLastStep(int type)
    {
        // The templates are the last section whether or not there are saved books, so counting
        // from the end finds them in both cases.
        BooksStartViewSectionItemView *classic = items(int(startView()->sectionViews().size()) - 1).first();
        QTest::mouseClick(classic, Qt::LeftButton, {}, classic->rect().center());
        // A single click on a template opens the sheet only after the double click interval has
        // passed, hence the wait.
        if (!QTest::qWaitFor([] { return openSheet() != nullptr; }, 3000))
            return nullptr;
        BooksPaneNewBookConfigurationSheet *sheet = openSheet();
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // The kind is used as the index in the popup and as the value of the enum at once, so this
        // helper needs the popup to list the kinds in enum order.
        sheet->bookTypePopupButton()->setCurrentIndex(type);
        // QComboBox emits activated() only for a choice made by a user, not for setCurrentIndex(),
        // so the signal is sent by hand to let the sheet take note of the new kind.
        Q_EMIT sheet->bookTypePopupButton()->activated(type);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // The step slides in.
        ShownWindow::settle(BooksPaneNewBookConfigurationSheet::SlideMilliseconds + 150);
        // Null tells the caller that the assistant did not get to step 3, so a wrong step fails
        // the caller's QVERIFY instead of showing up later as a missing field.
        return sheet->currentAssistantStep() == 3 ? sheet : nullptr;
    }

private Q_SLOTS:
    // Installs one menu hook for the whole run. It captures `this` and reads the members when a
    // menu is shown, so a test steers it just by setting them.
    void initTestCase()
    {
        // Notes the items first, then looks for the wanted one. The loop does not stop at a match,
        // so the list is complete and the last of several equal texts would be chosen.
        ControlsMenuPresenter::setHookForTesting([this](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            m_menuItems.clear();
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                m_menuItems.append({action->text(), action->isEnabled()});
                if (action->text() == m_pick)
                    chosen = action;
            }
            // A bar button's menu acts on the item chosen itself, as the menu does for a user.
            if (chosen && m_triggerPick && chosen->isEnabled())
                chosen->trigger();
            // The action is returned even when it is disabled or was not triggered, which leaves
            // it to the caller of the menu to act on it.
            return chosen;
        });
    }
    // Stored settings are cleared before the window is built, so it does not start from what an
    // earlier test left behind. The arguments ask for the light appearance and the sample tree;
    // tests that need the dark one or a large tree replace the window themselves.
    void init()
    {
        m_triggerPick = false;
        clearDefaults();
        m_shown = ChartPaneTestSupport::windowWithTree(false, 0);
    }
    void cleanup()
    {
        // A test that fails returns early and can leave an alert or the assistant open. They are
        // closed here, the alert first, while the window beneath them still exists.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        if (BooksPaneNewBookConfigurationSheet *sheet = openSheet())
            sheet->close();
        m_shown.reset();
        m_package.reset();
        // Objects given to deleteLater() would otherwise linger into the next test, where a search
        // of the top-level widgets could come upon them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Without saved books only the templates show; saved books come oldest first and the view
    // follows every change of a saved book, not of other objects.
    void theStartViewFollowsTheSavedBooks()
    {
        QVERIFY(openPane());
        QCOMPARE(pane()->pathPaneBackgroundMode(), 500);
        QCOMPARE(sectionTitles(), QStringList{booksText("_BooksStartView_BookTemplates")});
        // The first section starts below the title, the inset and one section spacing, added from
        // the view's own constants so the check follows a change of these.
        QCOMPARE(startView()->sectionViews().first()->y(), int(BooksStartView::TitleHeight + BooksStartView::Inset
                                                               + BooksStartView::VerticalSectionSpacing));
        // One item for each template class; a template added later needs no change here.
        QCOMPARE(items(0).size(), BookBaseTemplate::availableBookTemplateClasses().size());
        // The newer book goes in first on purpose: if the view kept the order of insertion, the
        // comparison of titles below would fail.
        addSavedBook(QStringLiteral("Newer"), QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        addSavedBook(QStringLiteral("Older"), QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
        ShownWindow::settle();
        QCOMPARE(sectionTitles(), (QStringList{booksText("_BooksStartView_YourBooks"), booksText("_BooksStartView_BookTemplates")}));
        QCOMPARE(items(0).size(), 2);
        QCOMPARE(items(0).at(0)->title(), QStringLiteral("Older"));
        QCOMPARE(items(0).at(1)->title(), QStringLiteral("Newer"));
        // A selection goes with a rebuild; other objects leave the view alone.
        clickItem(items(0).at(0));
        QVERIFY(startView()->selectedSectionItemView());
        // Keeps the pointer of the section view. A rebuild makes new views, so finding the same
        // pointer after the person is renamed shows that none took place.
        BooksStartViewSectionView *before = startView()->sectionViews().first();
        m_shown->context->startPerson()->setFirstName(QStringLiteral("Renamed"));
        m_shown->context->processPendingChanges();
        ShownWindow::settle();
        QCOMPARE(startView()->sectionViews().first(), before);
        QVERIFY(startView()->selectedSectionItemView());
        // Changes the book that is not selected. The lost selection then shows that the whole view
        // was rebuilt and not just the selected item refreshed.
        static_cast<BooksStartViewSectionBookItemView *>(items(0).at(1))->savedBook()->setTitle(QStringLiteral("Renamed book"));
        m_shown->context->processPendingChanges();
        ShownWindow::settle();
        QVERIFY(!startView()->selectedSectionItemView());
        QCOMPARE(items(0).at(1)->title(), QStringLiteral("Renamed book"));
        // A book without a picture shows the placeholder, fitted into the box.
        BooksStartViewSectionItemView *item = items(0).first();
        QVERIFY(item->thumbnail().isNull());
        const QImage placeholder = item->imageToDraw();
        QVERIFY(!placeholder.isNull());
        // Fitting means that neither side is larger than the box and that at least one side fills
        // it. The first two checks allow 0.01 for rounding; the last rules out a picture drawn too
        // small.
        const QRectF drawn = item->imageRectForImageSize(placeholder.size());
        QVERIFY(drawn.width() <= item->sizeForImage().width() + 0.01);
        QVERIFY(drawn.height() <= item->sizeForImage().height() + 0.01);
        QVERIFY(qFuzzyCompare(drawn.width(), item->sizeForImage().width())
                || qFuzzyCompare(drawn.height(), item->sizeForImage().height()));
    }

    // The grid: as many items per row as fit, centred, at least one however narrow.
    void theGridPlacesItemsInRows_data()
    {
        // An item is 200 wide and the margin is 10 on each side. A width of 900 leaves 880, enough
        // for four items but not for five (1000); 230 leaves 210, enough for one; 100 leaves 80,
        // enough for none, and the answer is still one.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("four") << 900 << 4;
        QTest::newRow("one") << 230 << 1;
        QTest::newRow("narrower than an item") << 100 << 1;
    }
    void theGridPlacesItemsInRows()
    {
        QFETCH(int, width);
        QFETCH(int, perRow);
        BooksStartViewSectionView section;
        for (int i = 0; i < 5; ++i)
            section.addSectionItemView(new BooksStartViewSectionBookTemplateItemView(BookBaseTemplate::ClassicTemplateClassName));
        QCOMPARE(BooksStartViewSectionView::itemsPerRowForWidth(width), perRow);
        // Division rounded up: five items at four per row give (5 + 3) / 4 = 2 rows, and at one
        // per row 5 / 1 = 5 rows.
        const int rows = (5 + perRow - 1) / perRow;
        // Two margins of 10, a heading of 55, rows of 240 and gaps of 20 between them. Two rows
        // make 20 + 55 + 480 + 20 = 575, five rows 20 + 55 + 1200 + 80 = 1355.
        QCOMPARE(section.heightForWidth(width), int(2 * 10 + 55 + rows * 240 + (rows - 1) * 20));
        section.resize(width, section.heightForWidth(width));
        // Called directly because the section is never shown, and a hidden widget gets its resize
        // event only when it is shown.
        section.layoutItems();
        const auto views = section.sectionItemViews();
        // The item that opens the second row stands under the very first, so a short last row
        // keeps to the columns and is not centred by itself. The remainder keeps the index within
        // the five items should a row ever hold all of them.
        QCOMPARE(views.at(perRow % 5)->x(), views.at(0)->x());
        if (perRow < 5)
            QCOMPARE(views.at(perRow)->y(), views.at(0)->y() + 240 + 20);
        if (perRow == 4) {
            // Centred cells: equal space left of the first and right of the last.
            const int left = views.at(0)->x() - 10;
            const int right = width - 10 - (views.at(3)->x() + 200);
            // One pixel of difference is allowed, since an odd number of spare pixels cannot be
            // halved.
            QVERIFY(qAbs(left - right) <= 1);
        }
    }

    // The buttons follow the selection of a saved book; a template never enables them; Open
    // opens the editor on the saved book; the menu of a book offers the three commands.
    void buttonsFollowTheSelection()
    {
        // Added before the pane opens, so that section 0 holds the book and section 1 the
        // templates from the start.
        SavedBook *book = addSavedBook(QStringLiteral("Our Book"), QDateTime::currentDateTime());
        QVERIFY(openPane());
        const auto buttons = {pane()->openBookButton(), pane()->duplicateBookButton(), pane()->deleteBookButton()};
        // The buttons have to be there and visible though disabled: they are greyed out without a
        // selection, not hidden.
        for (ButtonBarButton *button : buttons)
            QVERIFY(button && button->isVisible() && !button->isEnabled());
        clickItem(items(1).first());
        for (ButtonBarButton *button : buttons)
            QVERIFY(!button->isEnabled());
        clickItem(items(0).first());
        for (ButtonBarButton *button : buttons)
            QVERIFY(button->isEnabled());
        // A click beside the items clears the selection.
        QTest::mouseClick(startView(), Qt::LeftButton, {}, QPoint(5, 5));
        for (ButtonBarButton *button : buttons)
            QVERIFY(!button->isEnabled());
        // The context menu of a book.
        m_pick.clear();
        // The event is built and sent by hand to the item itself. sendEvent() returns after the
        // item has handled it, so the hook has filled m_menuItems by the next line.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, items(0).first()->rect().center());
        QApplication::sendEvent(items(0).first(), &menuEvent);
        // The hook counts all actions of the menu, which makes four entries here, with Open as the
        // first and Delete as the last.
        QCOMPARE(m_menuItems.size(), 4);
        QCOMPARE(m_menuItems.at(0).first, booksText("_Books_OpenBook"));
        QCOMPARE(m_menuItems.at(3).first, booksText("_Books_DeleteBook"));
        // Opening the context menu does not select the book, so the item is clicked again before
        // the Open button is used.
        QVERIFY(!startView()->selectedSectionItemView());
        clickItem(items(0).first());
        QTest::mouseClick(pane()->openBookButton(), Qt::LeftButton, {}, pane()->openBookButton()->rect().center());
        QVERIFY(waitUntil([&] { return bool(qobject_cast<BookEditorPane *>(path()->currentPaneController())); }));
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        // The editor becomes the current pane before its book is ready, so the controller is
        // awaited separately before the saved book is compared.
        QVERIFY(waitUntil([&] { return bool(editor->bookController()); }));
        QCOMPARE(editor->savedBook(), book);
    }

    // A double click opens the book.
    void aDoubleClickOpensTheBook()
    {
        SavedBook *book = addSavedBook(QStringLiteral("Twice"), QDateTime::currentDateTime());
        QVERIFY(openPane());
        QTest::mouseDClick(items(0).first(), Qt::LeftButton, {}, items(0).first()->rect().center());
        QVERIFY(waitUntil([&] { return bool(qobject_cast<BookEditorPane *>(path()->currentPaneController())); }));
        // The saved book is awaited too and not compared at once, as it may be set only after the
        // pane is shown.
        QVERIFY(waitUntil([&] { return qobject_cast<BookEditorPane *>(path()->currentPaneController())->savedBook() == book; }));
    }

    // Duplicating copies the book under "<title> - Copy" (the unnamed text without a title).
    void duplicatingCopiesTheBook_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        // The last row has a title that holds "%1" itself. Were the title put into a pattern and
        // arg() called afterwards, its "%1" would be replaced; the title must come through
        // unchanged. Its expected text is therefore joined with + and not with arg().
        QTest::newRow("titled") << "Our Book" << QStringLiteral("Our Book - %1").arg(booksText("_Books_DuplicateBook_Copy"));
        QTest::newRow("untitled") << "" << booksText("_Books_UnnamedBook") + " - " + booksText("_Books_DuplicateBook_Copy");
        QTest::newRow("a format in the title") << "100% %1" << QStringLiteral("100% %1 - ") + booksText("_Books_DuplicateBook_Copy");
    }
    void duplicatingCopiesTheBook()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        // A date in the past, so the copy made now is surely newer. As books are sorted oldest
        // first, that also puts the copy at index 1.
        SavedBook *book = addSavedBook(title, QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        // These bytes are no real book. They are only compared, which shows that duplicating
        // carries the stored data over as it is.
        book->setValue(QStringLiteral("bookData"), QByteArray("stored"));
        book->setValue(QStringLiteral("author"), QStringLiteral("Clara"));
        m_shown->context->processPendingChanges();
        QVERIFY(openPane());
        clickItem(items(0).first());
        QTest::mouseClick(pane()->duplicateBookButton(), Qt::LeftButton, {}, pane()->duplicateBookButton()->rect().center());
        ShownWindow::settle();
        QCOMPARE(items(0).size(), 2);
        auto *copy = static_cast<BooksStartViewSectionBookItemView *>(items(0).at(1))->savedBook();
        QCOMPARE(copy->title(), expected);
        QCOMPARE(copy->value(QStringLiteral("bookData")).toByteArray(), QByteArray("stored"));
        QCOMPARE(copy->author(), QStringLiteral("Clara"));
        QVERIFY(copy->date() > book->date());
        // One undo takes the copy back.
        m_shown->context->closeUndoGroup();
        m_shown->window->undo();
        ShownWindow::settle();
        QCOMPARE(items(0).size(), 1);
    }

    // Delete asks, naming the book, and deletes only on Delete; undo brings it back. The Delete
    // key without a selection asks nothing.
    void deletingAsksFirst()
    {
        addSavedBook(QStringLiteral("Doomed"), QDateTime::currentDateTime());
        QVERIFY(openPane());
        startView()->setFocus();
        // The key goes to the view while nothing is selected, which must not bring up the
        // question. Delete is tried here and Backspace below, as both keys stand for the command.
        QTest::keyClick(startView(), Qt::Key_Delete);
        ShownWindow::settle();
        QVERIFY(!visibleMessageBox());
        clickItem(items(0).first());
        QTest::keyClick(startView(), Qt::Key_Backspace);
        ShownWindow::settle();
        QMessageBox *box = visibleMessageBox();
        QVERIFY(box);
        QCOMPARE(box->text(), booksText("_Books_DeleteBook_MessageText"));
        // Only part of the text is compared, because the title stands within a longer sentence.
        QVERIFY(box->informativeText().contains(QStringLiteral("Doomed")));
        QVERIFY(answerAlertWithCommonText("_Common_CancelButton"));
        ShownWindow::settle();
        // Counted in the controller and not in the view, so the check shows that the book itself
        // is still there after Cancel.
        QCOMPARE(pane()->booksController()->savedBooks().size(), 1);
        clickItem(items(0).first());
        QTest::mouseClick(pane()->deleteBookButton(), Qt::LeftButton, {}, pane()->deleteBookButton()->rect().center());
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_DeleteButton"));
        ShownWindow::settle();
        QCOMPARE(pane()->booksController()->savedBooks().size(), 0);
        QCOMPARE(sectionTitles(), QStringList{booksText("_BooksStartView_BookTemplates")});
        m_shown->window->undo();
        ShownWindow::settle();
        // Two sections again, the books and the templates: the view follows the undo without being
        // opened anew.
        QCOMPARE(sectionTitles().size(), 2);
    }

    // A template starts the assistant once per click or double click; Cancel leaves the pane.
    void aTemplateStartsTheAssistantOnce()
    {
        QVERIFY(openPane());
        auto *classic = static_cast<BooksStartViewSectionBookTemplateItemView *>(items(0).first());
        // Clicked directly and not through clickItem(), because settling would run the event loop
        // and the pending state checked next could already be over.
        QTest::mouseClick(classic, Qt::LeftButton, {}, classic->rect().center());
        QVERIFY(classic->isSelectionPending());
        QVERIFY(!openSheet());
        // The item holds back a single click until no second one can follow, so the limit is that
        // interval plus a second.
        QVERIFY(waitUntil([&] { return bool(openSheet()); }, QApplication::doubleClickInterval() + 1000));
        QCOMPARE(pane()->booksController()->bookGenerator()->bookTemplate()->templateClassName(),
                 BookBaseTemplate::ClassicTemplateClassName);
        for (ButtonBarButton *button : {pane()->openBookButton(), pane()->duplicateBookButton(), pane()->deleteBookButton()})
            QVERIFY(!button->isEnabled());
        QTest::mouseClick(openSheet()->cancelButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return bool(!openSheet()); }));
        QCOMPARE(path()->currentPaneController(), pane());
        QVERIFY(startView()->isVisible());
        // A double click opens it at once, and only once.
        QPointer<BookGenerator> before = pane()->booksController()->bookGenerator();
        QTest::mouseDClick(classic, Qt::LeftButton, {}, classic->rect().center());
        QVERIFY(!classic->isSelectionPending());
        QVERIFY(waitUntil([&] { return bool(openSheet()); }));
        QVERIFY(before.isNull());
        QPointer<BookGenerator> opened = pane()->booksController()->bookGenerator();
        // Waits longer than the double click interval, so a single click still pending from the
        // first half of the double click would act by now. The same generator afterwards shows
        // that it did not.
        runEventLoop(QApplication::doubleClickInterval() + 100);
        QCOMPARE(pane()->booksController()->bookGenerator(), opened.data());
    }

    // Moving across a template steps through its pictures; leaving resets them.
    void movingAcrossATemplateStepsThroughItsPictures()
    {
        QVERIFY(openPane());
        auto *item = static_cast<BooksStartViewSectionBookTemplateItemView *>(items(0).first());
        const int count = int(item->templateThumbnailNames().size());
        // With a single picture the first and the last index would be the same, and the test would
        // show nothing.
        QVERIFY(count >= 2);
        QStringList seen;
        // The left edge must give the first picture and the right edge the last. The index for the
        // middle is noted but not compared, as it depends on the number of pictures.
        for (int x : {5, item->width() / 2, item->width() - 5}) {
            const QPointF at(x, item->height() / 2.0);
            // A move with no button pressed, sent straight to the item, so the real position of
            // the pointer has no part in it.
            QMouseEvent move(QEvent::MouseMove, at, item->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(item, &move);
            seen << QString::number(item->currentIndex());
        }
        QCOMPARE(seen.first(), QStringLiteral("0"));
        QCOMPARE(seen.last(), QString::number(count - 1));
        QVERIFY(!item->thumbnail().isNull());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(item, &leave);
        QCOMPARE(item->currentIndex(), 0);
    }

    // The assistant: placeholders in the chosen language, Done writes them, the editor opens the
    // generated book under "Book".
    void theAssistantMakesTheBook()
    {
        m_package = std::make_unique<CoreDataPackageController>();
        // Set before the assistant runs, so the editor finds a package controller in the context
        // and the book can be stored when a save is prepared below.
        m_shown->context->setCoreDataPackageController(m_package.get());
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = nullptr;
        {
            BooksStartViewSectionItemView *classic = items(0).first();
            // A double click opens the sheet without the delay of a single click.
            QTest::mouseDClick(classic, Qt::LeftButton, {}, classic->rect().center());
            QVERIFY(waitUntil([&] { return bool(openSheet()); }));
            sheet = openSheet();
        }
        BookGenerator *generator = sheet->bookGenerator();
        QCOMPARE(sheet->currentAssistantStep(), 1);
        QVERIFY(!sheet->previousButton()->isEnabled());
        QCOMPARE(sheet->bookTitleTextField()->placeholderText(),
                 generator->localizedStringForKey(generator->bookTemplate()->defaultBookTitleKey()));
        QCOMPARE(sheet->bookAuthorTextField()->placeholderText(), booksText("_BookAuthorPlaceholderString"));
        QCOMPARE(sheet->bookDateTextField()->placeholderText(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(sheet->languagePopupButton()->currentData().toString(), LocalizationManager::defaultLocalizationIdentifier());
        TestSupport::grabToPng(sheet->sheet(), "bookspane-assistant-1");
        // Only the subtitle is typed. Title, author and date stay empty, so the checks on the
        // finished book show that Done writes the placeholders into it.
        QTest::keyClicks(sheet->bookSubTitleTextField(), QStringLiteral("Four generations"));
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        QCOMPARE(sheet->currentAssistantStep(), 2);
        QCOMPARE(sheet->bookTypePopupButton()->currentData().toInt(), int(BookGenerator::PersonBook));
        QCOMPARE(sheet->bookTypeDescriptionTextField()->text(),
                 BooksPaneNewBookConfigurationSheet::bookTypeDescriptionForBookType(BookGenerator::PersonBook));
        TestSupport::grabToPng(sheet->sheet(), "bookspane-assistant-2");
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        QCOMPARE(sheet->currentAssistantStep(), 3);
        // The start person is proposed without a pick, and that alone is enough to enable Done.
        QCOMPARE(sheet->personBasedBookSelectedPersonTextField()->text(), m_shown->context->startPerson()->fullName());
        QCOMPARE(sheet->nextButton()->text(), commonText("_Common_Done"));
        QVERIFY(sheet->nextButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), "bookspane-assistant-3-person");
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // The spinner turns in place of the start view while the book is made.
        QVERIFY(pane()->progressIndicator() && pane()->progressIndicator()->isVisible());
        QVERIFY(!pane()->scrollView()->isVisible());
        QVERIFY(waitUntil([&] { return bool(!openSheet()); }));
        QVERIFY(waitUntil([&] { return bool(qobject_cast<BookEditorPane *>(path()->currentPaneController())); }));
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        QVERIFY(waitUntil([&] { return bool(editor->bookController()); }));
        Book *book = editor->book();
        // The book reaches the editor through an attribute of the pane's description; it has to be
        // the very same object, not a copy.
        QCOMPARE(Book::objectFromVariant<Book>(editor->functionPaneDescription()->attribute(BookEditorPane::BookKey)), book);
        QCOMPARE(book->title(), reportTitle());
        QCOMPARE(book->subtitle(), QStringLiteral("Four generations"));
        QCOMPARE(book->author(), booksText("_BookAuthorPlaceholderString"));
        QCOMPARE(book->date(), QDate::currentDate());
        QVERIFY(book->pageFormat().has_value());
        // The title page and the contents, then the start person's chapter.
        QCOMPARE(book->children().first(), book->prefaceChapter());
        QCOMPARE(book->children().at(1)->bookContentsListTitle(), m_shown->context->startPerson()->fullName());
        // The editor works on the generated book before anything is stored: neither the editor nor
        // the context has a saved book yet.
        QVERIFY(!editor->savedBook());
        // The next save of the database stores it.
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedBook")), 0);
        int completions = 0;
        // Stands for the start of a database save. The count is checked on the very next line, so
        // the handler must have been called, once, before this call returns.
        m_package->beginPrepareForSaveSessionWithCompletionHandler([&](const Error &) { ++completions; });
        QCOMPARE(completions, 1);
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedBook")), 1);
        QVERIFY(editor->savedBook());
        QCOMPARE(editor->savedBook()->title(), reportTitle());
        // The context forgets the controller before cleanup() takes both apart.
        m_shown->context->setCoreDataPackageController(nullptr);
    }

    // The title's placeholder is the template's default title in the language chosen, and a book
    // made without a title takes it in that language.
    void theLanguageChoosesTheTitlePlaceholder()
    {
        // The test compares with fixed German titles, so it stops here if that language is not on
        // offer.
        QVERIFY(LocalizationManager::availableReportLocalizationIdentifiers().contains(QStringLiteral("de")));
        QVERIFY(openPane());
        BooksStartViewSectionItemView *classic = items(int(startView()->sectionViews().size()) - 1).first();
        QTest::mouseClick(classic, Qt::LeftButton, {}, classic->rect().center());
        QVERIFY(waitUntil([&] { return bool(openSheet()); }));
        BooksPaneNewBookConfigurationSheet *sheet = openSheet();
        QComboBox *languages = sheet->languagePopupButton();
        // Found by identifier and not by position or shown name, since both can differ; findData()
        // gives -1 when there is no such entry.
        const int german = languages->findData(QStringLiteral("de"));
        const int english = languages->findData(QStringLiteral("en"));
        QVERIFY(german >= 0 && english >= 0);
        QCOMPARE(languages->itemText(german), LocalizationManager::localizationNameForIdentifier(QStringLiteral("de")));
        const QString englishTitle = sheet->bookTitleTextField()->placeholderText();
        languages->setCurrentIndex(german);
        // Sent by hand, as setCurrentIndex() alone does not emit activated(). The placeholder is
        // read on the next line without a wait, so the sheet has to change it during the signal.
        Q_EMIT languages->activated(german);
        QCOMPARE(sheet->bookTitleTextField()->placeholderText(), QStringLiteral("Unsere Familiengeschichte"));
        languages->setCurrentIndex(english);
        Q_EMIT languages->activated(english);
        QCOMPARE(sheet->bookTitleTextField()->placeholderText(), englishTitle);
        // Back to German after the check of English, so the book is made in a language other than
        // the one the sheet had at first.
        languages->setCurrentIndex(german);
        Q_EMIT languages->activated(german);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(BooksPaneNewBookConfigurationSheet::SlideMilliseconds + 150);
        QVERIFY(sheet->nextButton()->isEnabled());
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return bool(qobject_cast<BookEditorPane *>(path()->currentPaneController())); }));
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        QVERIFY(waitUntil([&] { return bool(editor->bookController()); }));
        QCOMPARE(editor->book()->title(), QStringLiteral("Unsere Familiengeschichte"));
    }

    // Without a start person the person step shows none and Done waits for a pick; going back
    // and choosing another kind shows its step and keeps the person.
    void thePersonStepWaitsForAPerson()
    {
        // The person is kept before the context forgets it, because the picker below is to choose
        // the same one.
        Person *start = m_shown->context->startPerson();
        m_shown->context->setStartPerson(nullptr);
        m_shown->context->processPendingChanges();
        QVERIFY(!m_shown->context->startPerson());
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::PersonBook);
        QVERIFY(sheet);
        QVERIFY(sheet->personBasedBookSelectedPersonTextField()->text().isEmpty());
        QVERIFY(!sheet->nextButton()->isEnabled());
        QTest::mouseClick(sheet->personBasedBookSelectButton(), Qt::LeftButton);
        ShownWindow::settle();
        PersonSelectionWidget *picker = sheet->personSelectionWidget();
        QVERIFY(picker);
        // The picker is driven through its own methods: first the selection, then commit(), which
        // passes it on to the sheet.
        picker->setSelectedObjects({start});
        picker->commit();
        ShownWindow::settle();
        QCOMPARE(sheet->personBasedBookSelectedPersonTextField()->text(), start->fullName());
        QVERIFY(sheet->nextButton()->isEnabled());
        // Back, another kind, forward: that kind's step; back again to the person: still chosen.
        QTest::mouseClick(sheet->previousButton(), Qt::LeftButton);
        sheet->bookTypePopupButton()->setCurrentIndex(BookGenerator::CompleteBook);
        Q_EMIT sheet->bookTypePopupButton()->activated(BookGenerator::CompleteBook);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        QVERIFY(sheet->completeBookIncludedPersonsPopupButton()->isVisible());
        // The steps for the different kinds share the sheet, so the field of the person step must
        // be hidden while the one for the complete book shows.
        QVERIFY(!sheet->personBasedBookSelectedPersonTextField()->isVisible());
        QTest::mouseClick(sheet->previousButton(), Qt::LeftButton);
        sheet->bookTypePopupButton()->setCurrentIndex(BookGenerator::PersonBook);
        Q_EMIT sheet->bookTypePopupButton()->activated(BookGenerator::PersonBook);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        // The person picked earlier outlasts the detour through another kind, so Done is enabled
        // without a second pick.
        QCOMPARE(sheet->selectedPerson(), start);
        QVERIFY(sheet->nextButton()->isEnabled());
    }

    // The family step starts on the start person's last family. Without a start person it shows
    // none and Done waits for a pick; Done then makes the book of the family picked.
    void theFamilyStepWaitsForAFamily()
    {
        Person *start = m_shown->context->startPerson();
        QVERIFY(start);
        const ObjectList families = start->familiesWithPersonAsParent();
        QVERIFY(!families.empty());
        // The sheet proposes the last family of the list, so the first half of the test compares
        // with this one.
        auto *last = static_cast<Family *>(families.back());
        QVERIFY(openPane());
        {
            BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::FamilyBook);
            QVERIFY(sheet);
            QVERIFY(sheet->familyBasedBookSelectedFamilyTextField()->isVisible());
            QCOMPARE(sheet->familyBasedBookSelectedFamilyTextField()->text(), last->familyName());
            QCOMPARE(sheet->selectedFamily(), last);
            QVERIFY(sheet->nextButton()->isEnabled());
            TestSupport::grabToPng(sheet->sheet(), "bookspane-assistant-3-family");
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            // The first sheet has to be gone before the second is opened, or openSheet() could
            // return the old one.
            QVERIFY(waitUntil([&] { return bool(!openSheet()); }));
        }

        m_shown->context->setStartPerson(nullptr);
        m_shown->context->processPendingChanges();
        QVERIFY(!m_shown->context->startPerson());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::FamilyBook);
        QVERIFY(sheet);
        QVERIFY(sheet->familyBasedBookSelectedFamilyTextField()->text().isEmpty());
        QVERIFY(!sheet->selectedFamily());
        QVERIFY(!sheet->nextButton()->isEnabled());
        QTest::mouseClick(sheet->familyBasedBookSelectButton(), Qt::LeftButton);
        ShownWindow::settle();
        FamilySelectionWidget *picker = sheet->familySelectionWidget();
        QVERIFY(picker);
        // Takes the first family where the sheet had proposed the last, so with more than one
        // family the pick differs from the proposal.
        auto *picked = static_cast<Family *>(families.front());
        picker->setSelectedObjects({picked});
        picker->commit();
        ShownWindow::settle();
        QCOMPARE(sheet->familyBasedBookSelectedFamilyTextField()->text(), picked->familyName());
        QVERIFY(sheet->nextButton()->isEnabled());
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return bool(!openSheet()); }));
        QVERIFY(waitUntil([&] { return bool(qobject_cast<BookEditorPane *>(path()->currentPaneController())); }));
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        QVERIFY(waitUntil([&] { return bool(editor->bookController()); }));
        // After the preface of the title page and the contents, the family's own chapter.
        QCOMPARE(editor->book()->children().first(), editor->book()->prefaceChapter());
        // Shows that the family picked in the sheet, and not the one proposed earlier, reached the
        // generator.
        QCOMPARE(editor->book()->children().at(1)->bookContentsListTitle(), picked->familyName());
        m_shown->context->setStartPerson(start);
    }

    // The time step: a garbled or empty date disables Done at once, a valid one enables it; the
    // sheet changes size around its centre and keeps its top edge.
    void theTimeStepChecksItsDates()
    {
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::TimeBasedBook);
        QVERIFY(sheet);
        QCOMPARE(sheet->timeBasedBookChapterDivisionPopupButton()->currentData().toInt(), 50);
        // The proposed span starts a hundred years before today, so the expected text is worked
        // out from the current date.
        QCOMPARE(sheet->timeBasedBookStartDateTextFieldView()->stringValue(),
                 DateParser::stringFromDateInDefaultFormat(QDate::currentDate().addYears(-100)));
        QVERIFY(sheet->nextButton()->isEnabled());
        TestSupport::grabToPng(sheet->sheet(), "bookspane-assistant-3-time");
        // No event loop runs between setting the text and the check, so the sheet has to test the
        // date at the moment it changes.
        sheet->timeBasedBookStartDateTextFieldView()->setStringValue(QStringLiteral("not a date"));
        QVERIFY(!sheet->nextButton()->isEnabled());
        sheet->timeBasedBookStartDateTextFieldView()->setStringValue(QString());
        QVERIFY(!sheet->nextButton()->isEnabled());
        sheet->timeBasedBookStartDateTextFieldView()->setStringValue(QStringLiteral("1 JAN 1900"));
        QVERIFY(sheet->nextButton()->isEnabled());
        // Back to the general step: a different size, the same top edge and centre.
        const QRect timeFrame = sheet->sheet()->geometry();
        // Two steps back, from the third to the first; only then are the frames compared.
        QTest::mouseClick(sheet->previousButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->previousButton(), Qt::LeftButton);
        ShownWindow::settle(300);
        const QRect baseFrame = sheet->sheet()->geometry();
        QVERIFY(baseFrame.height() != timeFrame.height());
        QCOMPARE(baseFrame.top(), timeFrame.top());
        // One pixel is allowed, since centring a width that changed by an odd number has to round.
        QVERIFY(qAbs(baseFrame.center().x() - timeFrame.center().x()) <= 1);
    }

    // A generation that fails brings the start view back with the reason.
    void aFailedGenerationRestoresTheStartView()
    {
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::TimeBasedBook);
        QVERIFY(sheet);
        // Each date is valid by itself, so Done stays enabled; only the order is wrong, with the
        // start a hundred years after the end. The failure thus comes from the generator and not
        // from the check of the fields.
        sheet->timeBasedBookStartDateTextFieldView()->setStringValue(QStringLiteral("1 JAN 2000"));
        sheet->timeBasedBookEndDateTextFieldView()->setStringValue(QStringLiteral("1 JAN 1900"));
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return bool(visibleMessageBox()); }));
        QCOMPARE(visibleMessageBox()->text(), booksText("_Books_BookCouldNotBeGenerated"));
        QCOMPARE(visibleMessageBox()->informativeText(), booksText("_BookGenerator_Error_TimeSpan"));
        // All of what the start of the generation changed is undone: the spinner is gone, the
        // scroll view is back and the pane is still the current one.
        QVERIFY(!pane()->progressIndicator());
        QVERIFY(pane()->scrollView()->isVisible());
        QCOMPARE(path()->currentPaneController(), pane());
    }

    // Over 10 000 persons: the complete book from the assistant opens in the editor. Saved as
    // PDF, its progress moves on while the pages are counted, and Cancel while they are drawn
    // stops it within moments, leaving nothing at the chosen path nor in the temporary folder.
    void aCompleteBookOfTenThousandPersons()
    {
        // The new window is complete before the assignment destroys the one made by init(), so
        // both exist for a moment.
        m_shown = ChartPaneTestSupport::windowWithTree(false, 10000);
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::CompleteBook);
        QVERIFY(sheet);
        sheet->completeBookIncludedPersonsPopupButton()->setCurrentIndex(
            sheet->completeBookIncludedPersonsPopupButton()->findData(int(BookGenerator::AllPersons)));
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // Both the pane and its book are awaited together, with 20 s instead of the usual five for
        // a tree of this size.
        QVERIFY(waitUntil([&] {
            auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
            return editor && editor->bookController();
        }, 20000));
        qInfo() << "generated and opened in" << clock.elapsed() << "ms";
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        // Two levels below the book's first child lies one entry per person, so the number has to
        // match the count of persons in the context; a selection that left some out would fail
        // here.
        QCOMPARE(editor->book()->children().first()->children().first()->children().size(),
                 qsizetype(m_shown->context->allObjectsOfEntity(QStringLiteral("Person")).size()));

        const QDir temporary(DatabasesManager::pathToArborloreTempFolder());
        // The folder may already hold such files, so the test compares with this list later and
        // does not expect an empty folder.
        const QStringList temporaryBefore = temporary.entryList({QStringLiteral("Book-*")}, QDir::Files);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("complete book.pdf"));
        // Takes the place of the save panel and answers at once with the chosen path. It refers to
        // local variables, so it is removed again right after the click, by which time it has done
        // its work.
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &done) { done(output); });
        QStringList progressTexts;
        QTimer watch;
        // Looks every 5 ms, while waitUntil() runs the event loop, and keeps each new text once in
        // the order seen. Empty or hidden texts are passed over.
        connect(&watch, &QTimer::timeout, [&] {
            ProgressWindow *progress = editor->pdfWriterProgressWindow();
            if (progress && progress->progressText() && progress->progressText()->isVisible()
                && !progress->progressText()->text().isEmpty() && !progressTexts.contains(progress->progressText()->text()))
                progressTexts << progress->progressText()->text();
        });
        watch.start(5);
        m_triggerPick = true;
        m_pick = booksText("_BookEditor_SaveAsPDF");
        QTest::mouseClick(editor->startPublishPopupButton(), Qt::LeftButton, {}, editor->startPublishPopupButton()->rect().center());
        PublishingSavePanel::setRunner({});
        // The text under the bar tells how far the first report is: it moves on.
        QVERIFY2(waitUntil([&] { return progressTexts.size() >= 3; }, 60000), qPrintable(progressTexts.join(QLatin1Char('|'))));
        // The third text must still speak of part 1 of 2, followed by a bracket with the detail.
        // So the movement seen lies within the first part and is not the change to the second.
        QVERIFY2(progressTexts.at(2).startsWith(booksText("_PDFWriter_Progress_ProgressText").arg(1).arg(2) + QStringLiteral(" (")),
                 qPrintable(progressTexts.join(QLatin1Char('|'))));
        // The pages are being drawn once the document is begun in the temporary folder.
        QVERIFY(waitUntil([&] { return temporary.entryList({QStringLiteral("Book-*")}, QDir::Files) != temporaryBefore; }, 120000));
        watch.stop();
        ProgressWindow *progress = editor->pdfWriterProgressWindow();
        QVERIFY(progress && progress->cancelButton() && progress->cancelButton()->isVisible());
        TestSupport::grabToPng(progress->progressWindow(), "bookspane-completebook-pdf-progress");
        QElapsedTimer stopping;
        stopping.start();
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        // The wait allows 10 s though the limit below is 3 s, so a slow stop fails with the time
        // it took and not merely with a wait that ran out.
        QVERIFY(waitUntil([&] { return !editor->pdfWriter(); }, 10000));
        qInfo() << "stopped" << stopping.elapsed() << "ms after Cancel";
        QVERIFY2(stopping.elapsed() < 3000, qPrintable(QString::number(stopping.elapsed())));
        QVERIFY(!progress->progressWindow()->isVisible());
        // The document given up is removed on the writer's thread.
        QVERIFY(waitUntil([&] { return temporary.entryList({QStringLiteral("Book-*")}, QDir::Files) == temporaryBefore; }, 5000));
        ShownWindow::settle(200);
        QVERIFY(!QFileInfo::exists(output));
        // The whole folder has to be empty, which also rules out a partial file under another
        // name.
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(!editor->pdfSavedAlert());
        QVERIFY(!visibleMessageBox());
    }

    // A new person book as a user makes and uses it, over the sample tree and a large tree:
    // made with the assistant, its first pages in the preview, saved as PDF, printed up to the
    // print dialog, and stored on leaving, after which its item shows its first page.
    void aNewPersonBookFromStartToShelf_data()
    {
        // The value is the number of persons for windowWithTree(); 0 stands for the sample tree
        // that init() has already opened.
        QTest::addColumn<int>("persons");
        QTest::newRow("sample tree") << 0;
        QTest::newRow("10 000 persons") << 10000;
    }
    void aNewPersonBookFromStartToShelf()
    {
        QFETCH(int, persons);
        // Part of the names of the pictures, so the two rows do not overwrite each other's files.
        const QString tag = persons ? QStringLiteral("10000") : QStringLiteral("sample");
        if (persons)
            m_shown = ChartPaneTestSupport::windowWithTree(false, persons);
        ManagedObjectContext *context = m_shown->context.get();
        // The tree may come without a start person. The first person then takes the place, since
        // the assistant proposes the start person and the test compares with it.
        if (!context->startPerson())
            context->setStartPerson(static_cast<Person *>(context->allObjectsOfEntity(QStringLiteral("Person")).front()));
        context->processPendingChanges();
        Person *start = context->startPerson();
        QVERIFY(start);
        QVERIFY(openPane());
        BooksPaneNewBookConfigurationSheet *sheet = sheetAtLastStep(BookGenerator::PersonBook);
        QVERIFY(sheet);
        QCOMPARE(sheet->selectedPerson(), start);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] {
            auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
            return editor && editor->bookController();
        }, 20000));
        auto *editor = qobject_cast<BookEditorPane *>(path()->currentPaneController());
        Book *book = editor->book();
        // Copied, because the title is still needed to find the item on the shelf after the editor
        // has been left.
        const QString title = book->title();
        QVERIFY(!title.isEmpty());

        // With nothing selected the preview shows the first chapter: the title page, then the
        // contents.
        BookReportView *preview = editor->bookPreviewViewSubViewController()->bookReportView();
        // The preview is ready only when no rebuild is running, none is scheduled and a layout of
        // at least two pages exists. One of these alone can hold too early, for instance between
        // the scheduling and the start of a rebuild.
        QVERIFY(waitUntil([&] {
            return !editor->isCurrentlyRebuildingNodesContainerForPreview()
                   && DelayedPerform::pendingPerformRequestCount(editor, BookEditorPane::DelayedUpdatePreviewViewKey) == 0
                   && preview->reportNodesContainer() && preview->layout() && preview->layout()->pageCount() >= 2;
        }, 30000));
        QStringList shown;
        for (const ReportNode &node : preview->reportNodesContainer()->nodes()) {
            if (!node.plainText().trimmed().isEmpty())
                shown << node.plainText();
            // Contents entries are table rows, not plain text, so their cells are collected as
            // well. Em spaces are taken out, so a cell can equal the bare name.
            for (const QStringList &row : node.rows)
                for (const QString &cell : row)
                    shown << cell.trimmed().remove(QChar(0x2003));
        }
        // value(0) gives an empty string for an empty list, so a blank preview fails the
        // comparison instead of stopping the program.
        QCOMPARE(shown.value(0), title);
        QVERIFY2(shown.contains(start->fullName()), qPrintable(shown.join(QStringLiteral(" | ")).left(1000)));
        ShownWindow::settle(200);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookspane-newpersonbook-preview-%1").arg(tag));

        // Save as PDF from the publish menu.
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("person book.pdf"));
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &done) { done(output); });
        m_triggerPick = true;
        m_pick = booksText("_BookEditor_SaveAsPDF");
        QTest::mouseClick(editor->startPublishPopupButton(), Qt::LeftButton, {}, editor->startPublishPopupButton()->rect().center());
        // The alert appears once the file is written; laying out the large tree takes time, hence
        // the limit of two minutes.
        QVERIFY(waitUntil([&] { return editor->pdfSavedAlert() && editor->pdfSavedAlert()->isOpen(); }, 120000));
        PublishingSavePanel::setRunner({});
        // Closes the alert with its first button, so it does not stand in the way of the print
        // step.
        QTest::mouseClick(editor->pdfSavedAlert()->buttonForResponse(AlertPresenter::FirstButtonReturn), Qt::LeftButton);
        ShownWindow::settle();
        QVERIFY(QFileInfo(output).size() > 0);
        const QMap<QString, QString> info = pdfInfo(output);
        // Without the tool the map is empty and these checks are skipped; the size of the file has
        // been checked in any case.
        if (!info.isEmpty()) {
            QCOMPARE(info.value(QStringLiteral("Title")), title);
            QCOMPARE(info.value(QStringLiteral("Author")), book->author());
            QCOMPARE(info.value(QStringLiteral("Creator")), BookEditorPane::pdfCreatorString());
        }
        const QStringList pages = TestSupport::pdfPageTexts(output);
        // Empty when no text could be read from the PDF; the list is used again below, where an
        // empty one means that the pages have to be counted in another way.
        if (!pages.isEmpty()) {
            QVERIFY(pages.size() >= 4);
            QVERIFY2(pages[0].contains(title), qPrintable(pages[0]));
            QVERIFY2(pages[1].contains(start->fullName()), qPrintable(pages[1]));
            // The title page and the contents come first, so the third page begins the person's
            // chapter and must open with the name.
            QVERIFY2(pages[2].startsWith(start->fullName()), qPrintable(pages[2]));
        }

        // Print: the print dialog opens with the document's printer; closing it prints nothing
        // and shows no error.
        auto *printing = DocumentPrinting::forDocument(path()->document());
        std::unique_ptr<DocumentPrinting> ownPrinting;
        if (!printing) {
            ownPrinting = std::make_unique<DocumentPrinting>(nullptr, path()->document());
            printing = ownPrinting.get();
        }
        // A QPointer, since the dialog may be deleted after it is closed; the wait below takes a
        // deleted dialog and a hidden one alike as closed.
        QPointer<QPrintDialog> dialog;
        QPrinter *dialogPrinter = nullptr;
        bool dialogWasVisible = false;
        QTimer watch;
        watch.setInterval(20);
        // The dialog is looked for from a timer because the click that opens it may not return
        // until it closes; timers go on firing in a dialog's own event loop.
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<QPrintDialog *>(widget); found && found->isVisible()) {
                    // Stopped first, so the dialog is dealt with only once.
                    watch.stop();
                    dialog = found;
                    dialogPrinter = found->printer();
                    dialogWasVisible = true;
                    TestSupport::grabToPng(found, QStringLiteral("bookspane-newpersonbook-printdialog-%1").arg(tag));
                    found->reject();
                    return;
                }
        });
        watch.start();
        // Listens from before the command on; a count of 0 afterwards shows that rejecting the
        // dialog printed nothing.
        QSignalSpy printed(printing, &DocumentPrinting::didPrint);
        m_pick = booksText("_BookEditor_Print");
        QTest::mouseClick(editor->startPublishPopupButton(), Qt::LeftButton, {}, editor->startPublishPopupButton()->rect().center());
        QVERIFY(waitUntil([&] { return dialogWasVisible; }, 120000));
        watch.stop();
        QVERIFY(waitUntil([&] { return !dialog || !dialog->isVisible(); }));
        // The same printer object, not an equal one: the dialog has to work on the settings kept
        // for the document.
        QCOMPARE(dialogPrinter, printing->printInfo());
        ShownWindow::settle(200);
        QCOMPARE(printed.size(), 0);
        QVERIFY(!visibleMessageBox());
        // The choice and the trigger are taken back, so no later menu in this test runs a command
        // by itself.
        m_pick.clear();
        m_triggerPick = false;

        // Leaving for the books pane stores the book; its item shows the book's first page.
        const std::optional<ReportPageFormat> format = editor->bookController()->pageFormat();
        const int booksBefore = context->countForEntity(QStringLiteral("SavedBook"));
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("Books"));
        ShownWindow::settle();
        // Leaving the editor with a book not yet stored brings up a question; Save is what puts
        // the book on the shelf.
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QVERIFY(waitUntil([&] { return pane() != nullptr; }, 20000));
        ShownWindow::settle(100);
        QCOMPARE(context->countForEntity(QStringLiteral("SavedBook")), booksBefore + 1);
        BooksStartViewSectionBookItemView *item = nullptr;
        // Searches all sections for a book item with the title made above. Template items fail the
        // cast and are passed over.
        for (BooksStartViewSectionView *section : startView()->sectionViews())
            for (BooksStartViewSectionItemView *view : section->sectionItemViews())
                if (auto *bookItem = qobject_cast<BooksStartViewSectionBookItemView *>(view))
                    if (bookItem->savedBook() && bookItem->title() == title)
                        item = bookItem;
        QVERIFY(item);
        // Both pictures are brought into one format, because QImage counts images of different
        // formats as unequal whatever their pixels.
        const QImage thumbnail = item->thumbnail().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!thumbnail.isNull());
        std::unique_ptr<Book> read;
        // The book is read back from the stored data, so the picture below comes from what was
        // saved and not from the editor's book. The result is checked right away, so the handler
        // has to run before the call returns.
        item->savedBook()->deserializeBookWithCompletionHandler([&](std::unique_ptr<Book> book, const Error &) { read = std::move(book); });
        QVERIFY(read);
        // The controller works on the book through a plain pointer, so `read` has to live on until
        // after teardown().
        BookController controller(read.get(), context);
        if (format)
            controller.setPageFormat(*format);
        // Its footer counts the pages of the book, as the PDF's first page does.
        int bookPages = int(pages.size());
        // Without page texts the number is found by a writer in book mode, which counts the pages
        // and writes no file here. The count arrives through a handler, so it is awaited before it
        // is read.
        if (pages.isEmpty()) {
            ReportPDFWriter counter(controller.currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                                    controller.pageFormat().value_or(ReportPageFormat()));
            bool counted = false;
            counter.countPagesOfBookItemsWithCompletionHandler([&](const QHash<quint64, int> &, const Error &) { counted = true; });
            QVERIFY(waitUntil([&] { return counted; }, 120000));
            bookPages = counter.countedPageCount();
        }
        QVERIFY(bookPages >= 4);
        // Drawn with the width used for thumbnails and the real number of pages. As the footer
        // shows that number, a wrong count would change pixels and fail the exact comparison.
        const QImage firstPage = SavedBook::firstPageImageForBook(&controller, SavedBook::ThumbnailWidth, bookPages)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        controller.teardown();
        QVERIFY(!firstPage.isNull());
        QCOMPARE(thumbnail.size(), firstPage.size());
        QVERIFY(thumbnail == firstPage);
        // The plain cover is drawn at the same size and must differ, so a thumbnail that fell back
        // to the cover would not pass.
        QVERIFY(thumbnail != SavedBook::coverImageForBook(*read, thumbnail.size()).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookspane-newpersonbook-shelf-%1").arg(tag));
        thumbnail.save(TestSupport::outputDirectory() + QStringLiteral("/bookspane-newpersonbook-thumbnail-%1.png").arg(tag));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        // Replaces the light window from init(), because the appearance is chosen when the window
        // is built.
        m_shown = ChartPaneTestSupport::windowWithTree(dark, 0);
        addSavedBook(QStringLiteral("The Ashgrove Family"), QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        SavedBook *second = addSavedBook(QStringLiteral("Our Ancestors"), QDateTime(QDate(2026, 11, 2), QTime(18, 30)));
        Book cover(m_shown->context.get());
        cover.setTitle(QStringLiteral("Our Ancestors"));
        cover.setAuthor(QStringLiteral("Clara"));
        // Only the second book gets a picture, so the screenshot shows an item with a cover beside
        // one with the placeholder. The lambda keeps the buffer local and returns the finished PNG
        // bytes.
        second->setValue(QStringLiteral("thumbnailData"), [&] {
            QByteArray png;
            QBuffer buffer(&png);
            // QImage can save only to a device that is open for writing.
            buffer.open(QIODevice::WriteOnly);
            SavedBook::coverImageForBook(cover, QSize(300, 400)).save(&buffer, "PNG");
            return png;
        }());
        m_shown->context->processPendingChanges();
        QVERIFY(openPane());
        // Index 1 is the book of 2026, the newer one, so the item with the cover is shown
        // selected.
        clickItem(items(0).at(1));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookspane-%1").arg(dark ? "dark" : "light"));
        // Puts the light appearance back for whatever runs next.
        setDarkAppearance(false);
    }

private:
    // The title expected for a book made without one, taken from the English report table. It fits
    // only where the assistant's language is English; the German test compares with its own text.
    QString reportTitle() const
    {
        return L10n::core(QStringLiteral("_BookTemplate_Classic_DefaultTitle"), QStringLiteral("ReportOutput_en"));
    }
};

ALR_TEST_MAIN(TestBooksPane)
#include "tst_bookspane.moc"
