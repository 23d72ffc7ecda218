/*
 * Drives the book editor pane in a shown main window much as a person would, with clicks, keys and
 * drops. init() gives each test a new window, openEditorWithNewBook() or openEditorWithSavedBook()
 * puts the pane on the path and waits for it, and itemAt() addresses book items by index paths.
 * Menus do not block: the hook set in initTestCase() records their items and triggers the one
 * named in m_pick. Results are read from the book, the outline, the undo stack, the preview after
 * previewSettled(), and the text of the PDF written by saveAsPDFFromThePublishMenu().
 */
#include "support/BookFixture.h"
#include "support/TestSupport.h"

#include "app/tst_mainwindow_fixture.h"
#include "charts_reports/ChartPaneTestSupport.h"

#include "books/BookContentsListBaseItemView.h"
#include "books/BaseReportBuildersTableViewController.h"
#include "books/BookCustomTitleConfigurationSheet.h"
#include "books/BookObjectBasedReportBuilderSectionItemConfigurationSheet.h"
#include "books/BookObjectsSelectionSheet.h"
#include "books/BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet.h"
#include "core/model/FamilyEvent.h"
#include "core/books/BookSavedReportSection.h"
#include "core/model/SavedChart.h"
#include "lists/pickers/EntitySelectionWidgets.h"
#include "lists/pickers/PersonSelectionWidget.h"
#include "core/model/Family.h"
#include "configuration/ConfigurationView.h"
#include "core/charts/BasePersonBasedChartBuilderConfiguration.h"
#include "core/charts/ChartsCreator.h"
#include "core/charts/RelationshipChartBuilderConfiguration.h"
#include "core/configuration/ConfigurationController.h"
#include "core/reports/PersonReportBuilder.h"
#include "core/reports/ReportCreator.h"
#include "books/BookContentsListModel.h"
#include "books/BookContentsListOutlineView.h"
#include "books/BookContentsListSubViewController.h"
#include "books/BookEditorPane.h"
#include "books/BookPreviewViewSubViewController.h"
#include "books/BooksPane.h"
#include "books/BooksStartView.h"
#include "books/BooksStartViewSectionItemView.h"
#include "books/BooksStartViewSectionView.h"
#include "charts_reports/EditReportInBookPane.h"
#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "controls/ControlsMenuPresenter.h"
#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/BookReportView.h"
#include "panes/ProgressWindow.h"
#include "publishing/PublishingSavePanel.h"
#include "core/books/Book.h"
#include "core/books/BookBaseObjectSection.h"
#include "core/books/BookBaseReportBuilderSection.h"
#include "core/books/BookChapter.h"
#include "core/books/BookChartPageReportBuilderSection.h"
#include "core/books/BookController.h"
#include "core/books/BookBaseTemplate.h"
#include "core/books/BookGenerator.h"
#include "core/books/BooksController.h"
#include "core/books/BookReportBuilders.h"
#include "core/books/ReportBookWrapper.h"
#include "core/charts/ChartBuilderRegistry.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/Person.h"
#include "core/model/Coordinate.h"
#include "core/model/PersonEvent.h"
#include "core/model/Place.h"
#include "core/model/SourceRelation.h"
#include "core/model/SavedBook.h"
#include "core/model/SavedReport.h"
#include "core/panes/FunctionPaneDescriptionsContainer.h"
#include "core/reports/ReportConfigurations.h"
#include "core/reports/ReportEditorController.h"
#include "core/reports/ReportNodesContainer.h"
#include "core/reports/LocalizationManager.h"
#include "core/reports/BookElementReportBuilders.h"
#include "core/charts/ChartCompositorObjectsContainer.h"
#include "core/reports/ReportLayout.h"
#include "core/reports/ReportPageRenderer.h"
#include "core/reports/ReportWriters.h"
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include "core/books/BookConfiguration.h"
#include "core/dates/DateParser.h"
#include "core/store/CoreDataPackageController.h"
#include "panes/BaseFloatingWidget.h"
#include "panes/DocumentPrinting.h"
#include "panes/FunctionPaneContainerView.h"
#include "panes/FunctionPaneContainerViewSplitterView.h"
#include "panes/FunctionPaneSubViewContainerView.h"
#include "panes/PathPaneContainerController.h"
#include "platform/DelayedPerform.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"
#include "platform/widgets/AlertPresenter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QCborArray>
#include <QCborValue>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QDesktopServices>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QUndoStack>

using namespace MainWindowFixture;
using ChartPaneTestSupport::answerAlertWithCommonText;
using ChartPaneTestSupport::runEventLoop;
using ChartPaneTestSupport::visibleMessageBox;

namespace {

// Texts are looked up by key in the same table the program reads, so comparisons hold whatever the
// wording or language. A key that is mistyped here shows up as a failed comparison.
QString booksText(const char *key)
{
    return L10n::core(QString::fromLatin1(key), QStringLiteral("CoreBooks"));
}

// The titles of the outline's rows as shown, indented by depth, expanded ones only.
QStringList shownRows(QTreeView *outline, const QModelIndex &parent = {}, int depth = 0)
{
    QStringList rows;
    QAbstractItemModel *model = outline->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // Two spaces for each level: a chapter has none, its section two, an object row of that
        // section four. The indentation makes two snapshots differ when a row moves to another
        // level, even if its title stays the same.
        rows << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        // Children of a collapsed row are left out, so row counts such as 22 presuppose the
        // expandAll() that waitForEditor() does.
        if (outline->isExpanded(index))
            rows += shownRows(outline, index, depth + 1);
    }
    return rows;
}

// The headings of a container, in order.
QStringList headings(const ReportNodesContainer *container)
{
    QStringList texts;
    // A null container counts as one without nodes, so callers can pass what the preview currently
    // holds, which is null for an empty or failed page set.
    for (const ReportNode &node : container ? container->nodes() : QList<ReportNode>())
        if (node.kind == ReportNode::Heading)
            texts << node.plainText();
    return texts;
}

// Takes the file URLs the program asks the desktop to open.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // In the order of the requests. A test compares the whole list, so a second, unexpected
    // request would be noticed as well.
    QList<QUrl> urls;
public Q_SLOTS:
    // Called by name through QDesktopServices::setUrlHandler(), which is given the string "open".
    // It therefore has to stay a slot of that name taking one QUrl; the compiler would not notice
    // a rename.
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// Index paths name items of the fixture's book: {1, 0, 1} is the second chapter, its first
// section, and that section's second row. Chapter 0 is the preface with one section, chapter 1
// "The Lindqvists" with seven, chapter 2 the appendix with two. Many expected positions depend on
// these counts, so a change to the fixture's book has to be followed here.
class TestBookEditorPane : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownWindow> m_shown;
    // Pointers into the database of the current window. They become stale when m_shown is
    // replaced, so tests that build a larger tree fill this again straight after.
    BookFixture::Objects m_objects;
    // A guarded pointer and not an owner: the book is released from its unique_ptr and handed on
    // to the pane, and this turns null if the book is deleted.
    QPointer<Book> m_book;
    // Set by the tests about saving the database. The context gets it as a raw pointer, so
    // cleanup() destroys the window with its context first and this afterwards, even if a test
    // stopped half-way.
    std::unique_ptr<CoreDataPackageController> m_package;
    // The items of the last menu shown (its text and whether it could be chosen).
    QList<QPair<QString, bool>> m_menuItems;
    // Set by the menu hook and cleared before each press, so a press that opened no menu can be
    // told from one whose menu was merely empty.
    bool m_menuShown = false;
    // The text of the item the hook shall trigger. It has to be set before the click, because the
    // hook runs while the click is still being handled.
    QString m_pick;
    // Cleared by the hook itself, not by the press helpers, so it describes the last menu that was
    // actually shown.
    QStringList m_checkedMenuItems;

    PathPaneContainerController *path() const { return m_shown->window->pathPaneContainerController(); }
    // Looked up anew at each call, because panes come and go along the path; after a visit to the
    // report editor the pane may be another object. It is null while a different pane is current,
    // and contents() and outline() may not be called then.
    BookEditorPane *editor() const { return qobject_cast<BookEditorPane *>(path()->currentPaneController()); }
    BookContentsListSubViewController *contents() const { return editor()->bookContentsListSubViewController(); }
    BookContentsListOutlineView *outline() const { return contents()->bookContentsListOutlineView(); }
    // Goes through the contents list's model, so the index is one the outline can scroll to, click
    // and expand. Fetch it again after an edit rather than keeping it, since a change of the model
    // can invalidate plain indexes.
    QModelIndex indexOf(BookBaseItem *item) const { return contents()->bookContentsListModel()->indexForItem(item); }
    // Walks down from the book, one child index per level. A last index past the end gives null,
    // as QList::value() returns a default, but the levels before it must exist. Tests call it
    // again after an undo, because the item may have been made anew.
    BookBaseItem *itemAt(const QList<int> &path) const
    {
        BookBaseItem *item = editor()->book();
        for (int index : path)
            item = item->children().value(index);
        return item;
    }

    // The book of every kind over the window's database, handed to the editor as a new book.
    BookEditorPane *openEditorWithNewBook()
    {
        // The objects come first, as the book's sections refer to them; both live in the context
        // of the window now shown.
        m_objects = BookFixture::addObjects(m_shown->context.get());
        // The unique_ptr lets go here because the book has to live on after this call, for as long
        // as the pane edits it.
        m_book = BookFixture::bookOfEveryKind(m_shown->context.get(), m_objects).release();
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), m_shown->context.get());
        description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(m_book));
        return openEditor(description);
    }
    // Names the stored book instead of a live one, so the pane itself has to read the contents,
    // including damaged ones.
    BookEditorPane *openEditorWithSavedBook(SavedBook *saved)
    {
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), m_shown->context.get());
        // The cast matters: a QVariant remembers the exact pointer type, and a reader asking for
        // the base type would not find a pointer stored under the derived one.
        description->setAttribute(BookEditorPane::SavedBookKey, QVariant::fromValue(static_cast<BaseObject *>(saved)));
        return openEditor(description);
    }
    // Appends to the path, so the editor stands above the pane that was there before; the test of
    // the finish button relies on this. Returns null if the editor did not open.
    BookEditorPane *openEditor(const FunctionPaneDescriptionPtr &description)
    {
        path()->appendFunctionPaneWithFunctionPaneDescription(description);
        return waitForEditor();
    }
    // Also used without openEditor(), when leaving the report editor brings the book editor back.
    // Polls up to 500 times for 20 ms, about ten seconds, for a pane that has its book controller;
    // a pane without one is still loading.
    BookEditorPane *waitForEditor()
    {
        // The pane opens behind a loading screen, built when the event loop next waits.
        for (int i = 0; i < 500 && !(editor() && editor()->bookController()); ++i)
            runEventLoop(20);
        if (!(editor() && editor()->bookController())) {
            // The caller only sees a null pointer, so the name of the pane that is there instead
            // goes to the log for whoever has to read the failure.
            qWarning() << "the editor did not open:" << m_shown->lastPaneName() << path()->currentPaneController();
            return nullptr;
        }
        ShownWindow::settle(100);
        // Every level is opened so that tests can click object rows and compare full row lists
        // without expanding anything themselves.
        outline()->expandAll();
        ShownWindow::settle();
        return editor();
    }
    // Scrolls first and measures afterwards, because visualRect() is relative to the viewport and
    // changes with scrolling. The click goes to the viewport, which is the widget that receives an
    // item view's mouse events. The modifiers allow extending a selection.
    void clickRow(BookBaseItem *item, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = indexOf(item);
        outline()->scrollTo(index);
        QTest::mouseClick(outline()->viewport(), Qt::LeftButton, modifiers, outline()->visualRect(index).center());
        ShownWindow::settle();
    }
    // Presses the bar button; the items of the menu it shows are noted and the item of that
    // text chosen.
    bool pressBarButton(ButtonBarButton *button, const QString &pick = QString())
    {
        // The hook appends to this list and does not clear it, so the items of an earlier menu
        // have to go before the click.
        m_menuItems.clear();
        m_menuShown = false;
        m_pick = pick;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Gives work that the chosen command put off to a later turn of the event loop the chance
        // to run, so that callers can check its effect at once.
        ShownWindow::settle();
        return m_menuShown;
    }
    // -1: no such item; else whether it is enabled.
    int menuItem(const QString &text) const
    {
        // Three results let a test tell a heading, which is present but disabled (0), from an item
        // that is not offered at all (-1) and from one that can be chosen (1).
        for (const auto &[itemText, enabled] : m_menuItems)
            if (itemText == text)
                return enabled ? 1 : 0;
        return -1;
    }
    // Compares the full text, including an ellipsis. A null menu and a text that is not found both
    // give null.
    QAction *actionWithText(QMenu *menu, const QString &text) const
    {
        for (QAction *action : menu ? menu->actions() : QList<QAction *>())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // The row's view, made as the pointer resting on it makes it.
    BookContentsListBaseItemView *rowView(BookBaseItem *item)
    {
        const QModelIndex index = indexOf(item);
        // The row has to be in view before its rectangle is used, as the pointer can only rest on
        // a visible row.
        outline()->scrollTo(index);
        // A move to where the pointer already is would not count.
        const QPoint target = outline()->visualRect(index).center();
        // The first point lies two pixels above the centre, or below it when the centre is within
        // three pixels of the viewport's top and going up would leave it. The second move then is
        // a real change of position on the row.
        QTest::mouseMove(outline()->viewport(), target + QPoint(0, target.y() > 3 ? -2 : 2));
        QTest::mouseMove(outline()->viewport(), target);
        QCoreApplication::processEvents();
        // Null when no view was made for the row; pressRowMenuButton() turns that into a plain
        // false.
        return outline()->itemViewAtIndex(index);
    }
    // Clicks the row's menu button; the items are noted and the one of that text chosen.
    bool pressRowMenuButton(BookBaseItem *item, const QString &pick = QString())
    {
        // Rows are painted and have no widgets of their own until the pointer rests on them, so
        // the view with the real button must be brought up first.
        BookContentsListBaseItemView *view = rowView(item);
        if (!view)
            return false;
        m_menuItems.clear();
        m_menuShown = false;
        m_pick = pick;
        QWidget *button = view->contextMenuButton();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ShownWindow::settle();
        return m_menuShown;
    }
    // Just the texts of the recorded items, separators as "-", so that the order and grouping of a
    // whole menu can be compared in one step.
    QStringList menuTexts() const
    {
        QStringList texts;
        for (const auto &entry : m_menuItems)
            texts << entry.first;
        return texts;
    }
    // Skips floating widgets that are still listed but no longer open, and ones whose content is
    // not a configuration panel, such as a picker. Null therefore means that no options popover is
    // open, which tests also check after closing one.
    ConfigurationView *openPopover() const
    {
        for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(m_shown->window.get()))
            if (widget->isOpen())
                if (auto *panel = qobject_cast<ConfigurationView *>(widget->contentView()))
                    return panel;
        return nullptr;
    }

    // The open sheet's parts, found as a user sees them.
    QLineEdit *sheetField(const QString &name) const
    {
        // A sheet counts as the active modal widget. With none open the result is null rather than
        // a failure, so a call can stand inside a waiting check while the sheet is still on its
        // way.
        QWidget *sheet = QApplication::activeModalWidget();
        return sheet ? sheet->findChild<QLineEdit *>(name) : nullptr;
    }
    // For buttons whose text comes from the common table, such as Done and Cancel;
    // sheetButtonWithText() serves the ones that are named by the books table.
    QPushButton *sheetButton(const char *commonKey) const
    {
        QWidget *sheet = QApplication::activeModalWidget();
        const QString text = L10n::core(QString::fromLatin1(commonKey), QStringLiteral("CoreCommon"));
        for (QPushButton *button : sheet ? sheet->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    QPushButton *sheetButtonWithText(const QString &text) const
    {
        QWidget *sheet = QApplication::activeModalWidget();
        for (QPushButton *button : sheet ? sheet->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }
    // Finds a part of the open sheet by type and object name. The object names are thus part of
    // what the sheets promise to these tests: a renamed table or pop-up gives null here.
    template<typename T>
    T *sheetChild(const QString &name) const
    {
        QWidget *sheet = QApplication::activeModalWidget();
        return sheet ? sheet->findChild<T *>(name) : nullptr;
    }
    // Opens the item's sheet from its row menu.
    bool openSheetFromRowMenu(BookBaseItem *item)
    {
        // The command's title differs between kinds of items, so the item is asked for it instead
        // of using a fixed text.
        if (!pressRowMenuButton(item, item->titleForOpenConfigurationInContextMenu()))
            return false;
        // The sheet may open some turns after the menu command; up to three seconds are allowed.
        return QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000);
    }
    // The open picker of the sheet.
    template<typename T>
    T *openPicker() const
    {
        // A picker belongs to the window it was opened from, which is the sheet's and not the main
        // one, so the floating widgets of each top-level window are looked through.
        for (QWidget *window : QApplication::topLevelWidgets())
            for (BaseFloatingWidget *widget : BaseFloatingWidget::currentWidgetsInWindow(window))
                if (auto *picker = qobject_cast<T *>(widget); picker && picker->isOpen())
                    return picker;
        return nullptr;
    }
    // One string per row, "+" for a checked box and "-" for an unchecked one, then the report's
    // name: "+A", "-B". Order and state can then be compared together. Column 0 holds the box,
    // column 1 the name. Without an open table the list is empty.
    QStringList reportsTableRows() const
    {
        QStringList rows;
        auto *table = sheetChild<QTableView>(QStringLiteral("reportsTableView"));
        for (int row = 0; table && row < table->model()->rowCount(); ++row)
            rows << (table->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "+" : "-")
                        + table->model()->index(row, 1).data().toString();
        return rows;
    }


    // The object sheet open on the section, found as a person sees it.
    BookObjectsSelectionSheet *openObjectsSheet(BookBaseItem *section)
    {
        if (!openSheetFromRowMenu(section))
            return nullptr;
        // The tables' models belong to the sheet.
        auto *table = sheetChild<QTableView>(QStringLiteral("selectedObjectsTableView"));
        // The active modal widget is the window around the sheet, not the sheet object itself, so
        // the object is reached through the parent of the table's model.
        return table ? qobject_cast<BookObjectsSelectionSheet *>(table->model()->parent()) : nullptr;
    }
    QStringList namesIn(QTableView *table) const
    {
        QStringList names;
        // Column 0 carries the icon and column 1 the name; the date or other detail follows in
        // sheets that show one.
        const int nameColumn = 1;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            names << table->model()->index(row, nameColumn).data().toString();
        return names;
    }
    // Selects by real clicks so that the table's own selection handling runs. The first row is
    // clicked plainly, which starts a new selection, and the others with Ctrl, which adds to it.
    // The rows must be in view, as nothing is scrolled here.
    void selectRows(QTableView *table, const QList<int> &rows)
    {
        table->clearSelection();
        for (int row : rows) {
            const QRect rect = table->visualRect(table->model()->index(row, 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, rows.first() == row ? Qt::NoModifier : Qt::ControlModifier,
                              rect.center());
        }
    }
    // Drops the mime data above the row of the selected table (-1: below its last row).
    bool dropOnSelectedTable(BookObjectsSelectionSheet *sheet, QMimeData *data, int row)
    {
        QTableView *table = sheet->selectedObjectsTableView();
        const int last = table->model()->rowCount() - 1;
        // One pixel inside the upper edge of a row counts for Qt's item views as the gap above it,
        // and one pixel inside the lower edge of the last row as the end of the list. The middle
        // of a row would mean a drop onto it.
        const QRect rect = table->visualRect(table->model()->index(row < 0 ? last : row, 1));
        const QPoint point = row < 0 ? QPoint(rect.center().x(), rect.bottom() - 1) : QPoint(rect.center().x(), rect.top() + 1);
        QWidget *viewport = table->viewport();
        // The events are made by hand because a real drag runs its own event loop and would hold
        // up the test. Their order is the one Qt delivers: enter, then move, then drop.
        QDragEnterEvent enter(point, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        // The answer to the move decides, as in a real drag: a position that is refused gets no
        // drop, and the caller sees false.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(point, Qt::MoveAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        ShownWindow::settle();
        return true;
    }
    QString sheetText(const char *key) const
    {
        return booksText(key);
    }
    // Clicks a button of the sheet that pops up a menu; its items are noted and the one of
    // that text chosen.
    bool pressMenuButton(QPushButton *button, const QString &pick = QString())
    {
        // Follows the same steps as pressBarButton(): forget the last menu, name the pick, click,
        // let things settle. The hook answers sheet menus just as it does those of the bar.
        m_menuItems.clear();
        m_menuShown = false;
        m_pick = pick;
        QTest::mouseClick(button, Qt::LeftButton);
        ShownWindow::settle();
        return m_menuShown;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Stands in for showing a menu, which would wait for a person. It is set once for the
        // whole run and reads m_pick, so what it does is decided by the press helper called last.
        ControlsMenuPresenter::setHookForTesting([this](QMenu *menu, const QPoint &, QWidget *) -> QAction * {
            m_menuShown = true;
            m_checkedMenuItems.clear();
            for (QAction *action : menu->actions()) {
                // Recorded before anything is triggered, since a triggered command may change the
                // state of the items.
                m_menuItems.append({action->isSeparator() ? QStringLiteral("-") : action->text(), action->isEnabled()});
                if (action->isChecked())
                    m_checkedMenuItems << action->text();
            }
            QAction *chosen = actionWithText(menu, m_pick);
            // A disabled item is found but not triggered, as a click on it would do nothing in a
            // real menu either. With no match the result is null, like a menu closed without a
            // choice.
            if (chosen && chosen->isEnabled())
                chosen->trigger();
            return chosen;
        });
    }
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the edits of another.
    void init()
    {
        // Comes before the window is made, because the program reads stored settings as it builds
        // its panes: a splitter position or a suppressed question from an earlier test would
        // otherwise carry over.
        clearDefaults();
        m_shown = ChartPaneTestSupport::windowWithTree(false, 0);
    }
    void cleanup()
    {
        // Takes things down from the top: first a message box that would block input, then
        // popovers and pickers, then sheets. A test that failed in the middle can leave any of
        // them behind.
        if (QMessageBox *box = visibleMessageBox())
            box->reject();
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        // A sheet a failed test left open.
        for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
            // At most five attempts, so that a sheet which refuses to close cannot hang the whole
            // run.
            QApplication::activeModalWidget()->close();
            ShownWindow::settle();
        }
        // The window goes before the package controller, because its context may still hold a raw
        // pointer to that controller.
        m_shown.reset();
        m_package.reset();
        // Objects closed above may only be scheduled for deletion. Running the scheduled deletions
        // here keeps them from happening in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pane's fixed answers and its bar.
    void thePaneAndItsBar()
    {
        // Creating the editor is checked in each test by the QVERIFY that follows; without a pane
        // the helpers that go through editor() could not be used.
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // The book's title follows the pane's name, so the path shows which book is open.
        QCOMPARE(BookEditorPane::displayNameWithDescription(*pane->functionPaneDescription()), booksText("_Books_BookEditorPaneName") + QStringLiteral(": Our Family Book"));
        QCOMPARE(pane->pathPaneBackgroundMode(), 12);
        QVERIFY(!BookEditorPane::canBeDeferedFromMainWindow());
        QVERIFY(BookEditorPane::displayLoadingScreenPriorToOpen());
        QCOMPARE(BookEditorPane::paneUnderCategoryBarLayoutMode(), 1);
        // The zoom is kept as a percentage; 100 here corresponds to a zoom factor of 1.0 in the
        // preview.
        QCOMPARE(BookEditorPane::paneClassDefaultValueForKey(QStringLiteral("zoom")).toInt(), 100);
        // The pane offers the stack of its book controller, so that the window's undo and redo act
        // on the book while the editor is shown.
        QCOMPARE(pane->undoManagerToUseWhenPaneIsVisible(), pane->bookController()->undoManager());
        QCOMPARE(pane->subViewControllerClassNames(),
                 (QStringList{"BookPreviewViewSubViewController", "BookContentsListSubViewController"}));
        QCOMPARE(outline()->indentation(), 30);
        QVERIFY(outline()->isHeaderHidden());
        QVERIFY(pane->zoomSlider()->isVisible());
        QCOMPARE(pane->zoomSlider()->minimum(), 50);
        QCOMPARE(pane->zoomSlider()->maximum(), 600);
        // The buttons have different classes; the casts bring them to one pointer type, which an
        // initialiser list needs.
        for (ButtonBarButton *button : {static_cast<ButtonBarButton *>(pane->bookThemeButton()), pane->bookSettingsButton(),
                                        static_cast<ButtonBarButton *>(pane->addBookElementsPopupButton()),
                                        static_cast<ButtonBarButton *>(pane->addReportSectionPopupButton()),
                                        static_cast<ButtonBarButton *>(pane->addChartPageSectionPopupButton()),
                                        static_cast<ButtonBarButton *>(pane->startPublishPopupButton())})
            QVERIFY(button && button->isVisible() && button->isEnabled());
        // The slider zooms the preview.
        QTest::keyClick(pane->zoomSlider(), Qt::Key_PageUp);
        // Page Up raises the slider by one page step from 100, so the factor has to lie above 1.0.
        // The slider's value is also what the pane stores under "zoom".
        QVERIFY(pane->bookPreviewViewSubViewController()->zoomFactor() > 1.0);
        QCOMPARE(pane->valueForKey(QStringLiteral("zoom")).toInt(), pane->zoomSlider()->value());
        // A book with pages can be printed and saved as PDF.
        QVERIFY(pressBarButton(pane->startPublishPopupButton()));
        QCOMPARE(menuItem(booksText("_BookEditor_Print")), 1);
        QCOMPARE(menuItem(booksText("_BookEditor_SaveAsPDF")), 1);
        // The report menu lists every kind of section, the chart menu every chart.
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton()));
        QCOMPARE(menuItem(booksText("_BookEditor_AddPersonSection")), 1);
        // A subtitle groups the items below it: it is listed but cannot be chosen, hence 0 rather
        // than 1 or -1.
        QCOMPARE(menuItem(booksText("_BookEditor_AddReportSection_ReportsForStories_Subtitle")), 0);
        // The story report is offered under its name in the form with an ellipsis, the places list
        // further down under its bare name.
        QCOMPARE(menuItem(booksText("_BookEditor_NameWithEllipsisExtension")
                              .arg(BookReportBuilders::reportName(QStringLiteral("StoryReportBuilder")))),
                 1);
        QCOMPARE(menuItem(BookReportBuilders::reportName(QStringLiteral("PlacesListReportBuilder"))), 1);
        QVERIFY(pressBarButton(pane->addChartPageSectionPopupButton()));
        QCOMPARE(m_menuItems.size(), BookChartPageReportBuilderSection::availableChartBuilderClasses().size() + 2);
        // The whole book is in the outline.
        QCOMPARE(shownRows(outline()).size(), 22);
        QCOMPARE(shownRows(outline()).value(2), QStringLiteral("The Lindqvists"));
    }

    // With a preface and an appendix both their items are disabled; a content chapter can
    // always be added.
    void chapterItemsFollowTheBook_data()
    {
        // Two of the four combinations with one chapter missing are not needed as both: "preface
        // only" already shows that the two menu items are decided separately.
        QTest::addColumn<bool>("withPreface");
        QTest::addColumn<bool>("withAppendix");
        QTest::newRow("both") << true << true;
        QTest::newRow("neither") << false << false;
        QTest::newRow("preface only") << true << false;
    }
    // Deletes the chapters a row does without through the controller, opens the elements menu and
    // reads which items can be chosen. In the row "both" the list of chapters to delete is empty,
    // and the delete call must leave the book as it is.
    void chapterItemsFollowTheBook()
    {
        QFETCH(bool, withPreface);
        QFETCH(bool, withAppendix);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookController *controller = pane->bookController();
        QList<BookBaseItem *> doomed;
        if (!withPreface)
            doomed << pane->book()->prefaceChapter();
        if (!withAppendix)
            doomed << pane->book()->appendixChapter();
        controller->deleteItems(doomed);
        QVERIFY(pressBarButton(pane->addBookElementsPopupButton()));
        QCOMPARE(menuItem(booksText("_BookEditor_AddPrefaceChapter")), withPreface ? 0 : 1);
        // An item is enabled exactly when its chapter is missing, so at most one preface and one
        // appendix can exist.
        QCOMPARE(menuItem(booksText("_BookEditor_AddAppendixChapter")), withAppendix ? 0 : 1);
        QCOMPARE(menuItem(booksText("_BookEditor_AddContentChapter")), 1);
        QCOMPARE(menuItem(booksText("_BookEditor_AddBookElements_Chapters_Subtitle")), 0);
        if (!withPreface) {
            pressBarButton(pane->addBookElementsPopupButton(), booksText("_BookEditor_AddPrefaceChapter"));
            QVERIFY(pane->book()->prefaceChapter());
            // A new preface goes in front of all the other chapters, whatever is selected, and
            // becomes the selected item.
            QCOMPARE(pane->book()->prefaceChapter()->indexInParent(), 0);
            QCOMPARE(contents()->selectedBookItem(), pane->book()->prefaceChapter());
        }
    }

    // Where the menus put new items: after the section that holds the selection, at the end of
    // a selected chapter; a content chapter after the selected chapter or at the end.
    void newItemsLandByTheSelection_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("menu"); // 0 report section, 1 book elements, 2 chart page
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QList<int>>("landed");
        const QString person = booksText("_BookEditor_AddPersonSection");
        const QString chapter = booksText("_BookEditor_AddContentChapter");
        // Section 1 of the chapter is selected, so the new one takes index 2 and the former
        // section 2 moves down.
        QTest::newRow("section selected") << QList<int>{1, 1} << 0 << person << QList<int>{1, 2};
        // Row 1 inside section 2 stands for its section: the new section lands after it, at index
        // 3, and not inside it.
        QTest::newRow("row deep in a section") << QList<int>{1, 2, 1} << 0 << person << QList<int>{1, 3};
        // The chapter holds seven sections, 0 to 6, so adding at the end gives index 7. In the
        // appendix, with two, the same rule gives 2.
        QTest::newRow("chapter selected") << QList<int>{1} << 0 << person << QList<int>{1, 7};
        QTest::newRow("appendix selected") << QList<int>{2} << 0 << person << QList<int>{2, 2};
        QTest::newRow("chapter after the selected chapter") << QList<int>{0} << 1 << chapter << QList<int>{1};
        // With a section selected the new chapter gets index 2, the place of the appendix, which
        // moves to 3. A content chapter thus goes in before the appendix and not after it.
        QTest::newRow("chapter at the end") << QList<int>{1, 3} << 1 << chapter << QList<int>{2};
        // The name is left empty and filled in by the test with that of the ancestor chart.
        QTest::newRow("chart page") << QList<int>{0, 0} << 2 << QString() << QList<int>{0, 1};
    }
    // Selects an item, adds something from one of the three menus, and checks where it landed,
    // that it is selected both in the contents list and in the outline, and that it took one undo
    // step. The path in "landed" is resolved after the insertion, so it refers to the changed
    // book.
    void newItemsLandByTheSelection()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, menu);
        QFETCH(QString, pick);
        QFETCH(QList<int>, landed);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        clickRow(itemAt(selected));
        // Makes sure that the click chose the intended row; otherwise a wrong landing place could
        // come from a wrong starting point.
        QCOMPARE(contents()->selectedBookItem(), itemAt(selected));
        ButtonBarButton *button = menu == 0   ? pane->addReportSectionPopupButton()
                                  : menu == 1 ? static_cast<ButtonBarButton *>(pane->addBookElementsPopupButton())
                                              : pane->addChartPageSectionPopupButton();
        if (pick.isEmpty())
            pick = ChartBuilderRegistry::localizedChartNameForClassName(QStringLiteral("AncestorChartBuilder"));
        const int steps = pane->bookController()->undoManager()->count();
        QVERIFY(pressBarButton(button, pick));
        // Adding and selecting together must be one step, so that one undo takes back the whole
        // command.
        QCOMPARE(pane->bookController()->undoManager()->count(), steps + 1);
        BookBaseItem *added = itemAt(landed);
        QVERIFY(added);
        QCOMPARE(contents()->selectedBookItem(), added);
        QVERIFY(outline()->selectionModel()->isSelected(indexOf(added)));
        if (menu == 1)
            QCOMPARE(qobject_cast<BookChapter *>(added)->chapterKind(), BookChapter::ContentChapter);
    }

    // A new section that needs choices is selected and, half a second later, asks for its
    // configuration; a section that needs none does not.
    void aNewSectionAsksForItsConfiguration()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Set up before the section is added, so that no early request is missed.
        QSignalSpy requests(contents(), &BookContentsListSubViewController::configurationRequested);
        clickRow(itemAt({1}));
        QElapsedTimer clock;
        // Started before the menu press, so the measured time contains the press itself. The lower
        // bound of 450 ms leaves some slack below the half second of the delay.
        clock.start();
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(), booksText("_BookEditor_AddFamilySection")));
        BookBaseItem *added = itemAt({1, 7});
        QCOMPARE(added->type(), BookFamilySection::TypeName);
        QCOMPARE(contents()->selectedBookItem(), added);
        // Right after the press nothing may have been asked yet; this tells a delayed request from
        // an immediate one.
        QCOMPARE(requests.size(), 0);
        QTRY_COMPARE(requests.size(), 1);
        QVERIFY(clock.elapsed() >= 450);
        QCOMPARE(requests.first().first().value<BookBaseItem *>(), added);
        // The request opened the family section's sheet: no family yet, so Done waits.
        QTRY_VERIFY(sheetField(QStringLiteral("nameTextField")));
        QCOMPARE(sheetField(QStringLiteral("nameTextField"))->placeholderText(), booksText("_No_Family_Selected"));
        QVERIFY(!sheetButton("_Common_DoneButton")->isEnabled());
        QTest::mouseClick(sheetButton("_Common_CancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Cancel leaves the new section in the book, but without a report row.
        QCOMPARE(added->children().size(), 0);
        const QString status = BookReportBuilders::reportName(QStringLiteral("StatusReportBuilder"));
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(), status));
        // Longer than the half-second delay, so a request that was wrongly scheduled for the
        // status report would have arrived by now.
        runEventLoop(700);
        QCOMPARE(requests.size(), 1);
    }

    // Delete asks first; the answer "don't ask again" is kept only when the user deletes.
    void deletingAsksFirst_data()
    {
        // The expected values fit together by row: "suppressed" is what is stored beforehand,
        // "storedSuppression" what must be stored afterwards. The row "cancelled with the box" is
        // the telling one: the box was ticked, yet nothing may be stored.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("suppressed");   // the key set beforehand
        QTest::addColumn<QByteArray>("answer"); // empty: no question expected
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<bool>("storedSuppression");
        // Confirming without the box stores the answer too, with the value false; the check on
        // hasValue() in the test expects an entry whenever something was deleted.
        QTest::newRow("delete, confirmed") << int(Qt::Key_Backspace) << false << QByteArray("_Common_DeleteButton") << false << true << false;
        QTest::newRow("forward delete, confirmed with the box") << int(Qt::Key_Delete) << false << QByteArray("_Common_DeleteButton") << true << true << true;
        QTest::newRow("cancelled with the box") << int(Qt::Key_Delete) << false << QByteArray("_Common_CancelButton") << true << false << false;
        QTest::newRow("not asked again") << int(Qt::Key_Backspace) << true << QByteArray() << false << true << true;
    }
    // Deletes a selected section with the key of the row and answers the question if one is due.
    // Afterwards it compares three things: whether the section is gone, what was remembered about
    // asking again, and which item is selected.
    void deletingAsksFirst()
    {
        QFETCH(int, key);
        QFETCH(bool, suppressed);
        QFETCH(QByteArray, answer);
        QFETCH(bool, tick);
        QFETCH(bool, deleted);
        QFETCH(bool, storedSuppression);
        // The setting is written before the editor opens, as if it had been chosen in an earlier
        // session.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        if (suppressed)
            defaults.setBool(BookContentsListSubViewController::SuppressDeleteAlertKey, true);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // The guarded pointer turns null when the section object is destroyed, which is how the
        // test learns of the deletion.
        QPointer<BookBaseItem> section = itemAt({1, 3});
        BookBaseItem *chapter = itemAt({1});
        clickRow(section);
        // Keys go to the widget with the focus, and the click on the viewport alone is not relied
        // on for that.
        outline()->setFocus();
        QTest::keyClick(outline(), Qt::Key(key));
        ShownWindow::settle();
        if (!answer.isEmpty()) {
            QMessageBox *box = visibleMessageBox();
            QVERIFY(box);
            QCOMPARE(box->text(), booksText("_DeleteBookItemAlertMessage"));
            QVERIFY(box->checkBox());
            if (tick)
                box->checkBox()->setChecked(true);
            QVERIFY(answerAlertWithCommonText(answer.constData()));
        } else {
            QVERIFY(!visibleMessageBox());
        }
        // Destroying the section may be put off to the event loop; the pending deletions are run
        // here so that the guarded pointer gives its final answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(section.isNull(), deleted);
        QCOMPARE(defaults.boolForKey(BookContentsListSubViewController::SuppressDeleteAlertKey), storedSuppression);
        // Tells "stored as false" from "not stored at all". A cancelled question leaves no entry,
        // since neither suppressed nor deleted is true in that row.
        QCOMPARE(defaults.hasValue(BookContentsListSubViewController::SuppressDeleteAlertKey), suppressed || deleted);
        // Deleting the selected section selects its chapter.
        QCOMPARE(contents()->selectedBookItem(), deleted ? chapter : section.data());
        if (deleted) {
            // Edit › Undo brings it back, selected.
            m_shown->window->undo();
            ShownWindow::settle();
            // The section is looked up by its path again because the former object is gone. Type,
            // position and the chapter's seven rows show that it came back in its old place.
            QCOMPARE(itemAt({1, 3})->type(), BookFamilyBasedReportBuilderSection::TypeName);
            QCOMPARE(outline()->model()->rowCount(indexOf(itemAt({1}))), 7);
        }
    }

    // Undo and redo from the window's Edit menu follow the book, and the selection survives.
    void editUndoUndoesBookEdits()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // The whole list of shown rows serves as a snapshot, so undo and redo must restore order,
        // titles and nesting, not just the number of rows.
        const QStringList before = shownRows(outline());
        clickRow(itemAt({1, 2}));
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(), booksText("_BookEditor_AddPersonSection")));
        const QStringList after = shownRows(outline());
        // The new person section has no rows below it yet, so the list grows by exactly one.
        QCOMPARE(after.size(), before.size() + 1);
        m_shown->window->undo();
        ShownWindow::settle();
        QCOMPARE(shownRows(outline()), before);
        // The new section went: its chapter is selected.
        QCOMPARE(contents()->selectedBookItem(), itemAt({1}));
        m_shown->window->redo();
        ShownWindow::settle();
        QCOMPARE(shownRows(outline()), after);
    }

    // Drops: a refused one is not accepted and shows no indicator; an accepted one moves.
    void dropsMoveOrAreRefused_data()
    {
        QTest::addColumn<QList<QList<int>>>("dragged");
        QTest::addColumn<QList<int>>("onto");     // the row the pointer is over
        QTest::addColumn<bool>("upperEdge");      // near its top edge (before it) or in its middle (onto it)
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("rowsOfChapter"); // the chapter's sections afterwards, when accepted
        using Paths = QList<QList<int>>;
        // The names in the expected list are the sections' former indexes. Taking section 4 and
        // dropping it above section 1 gives 0, 4, 1, 2, 3, 5, 6.
        QTest::newRow("section before another") << Paths{{1, 4}} << QList<int>{1, 1} << true << true
                                                << QStringList{"0", "4", "1", "2", "3", "5", "6"};
        // A drop onto the chapter itself, not between rows, appends: section 0 goes behind section
        // 6.
        QTest::newRow("section onto its chapter") << Paths{{1, 0}} << QList<int>{1} << false << true
                                                  << QStringList{"1", "2", "3", "4", "5", "6", "0"};
        QTest::newRow("chapter onto a chapter") << Paths{{1}} << QList<int>{2} << false << false << QStringList();
        // Reports of a person section belong to that section's person and cannot go under a story
        // section; in the same way the last row refuses a person from a report section in a list
        // section.
        QTest::newRow("report of a person section onto a story section")
            << Paths{{1, 0, 0}} << QList<int>{1, 4} << false << false << QStringList();
        QTest::newRow("person row onto a list section") << Paths{{1, 2, 0}} << QList<int>{1, 5} << false << false
                                                        << QStringList();
    }
    // Builds the drag data with the model's own mimeData(), as a drag from the outline would, then
    // sends the drag events to the viewport and compares the chapter's sections before and after.
    void dropsMoveOrAreRefused()
    {
        QFETCH(QList<QList<int>>, dragged);
        QFETCH(QList<int>, onto);
        QFETCH(bool, upperEdge);
        QFETCH(bool, accepted);
        QFETCH(QStringList, rowsOfChapter);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Keeps the section objects themselves, so that the later comparison goes by identity and
        // not by title.
        QList<BookBaseItem *> sectionsBefore = itemAt({1})->children();
        QModelIndexList indexes;
        for (const QList<int> &p : dragged)
            indexes << indexOf(itemAt(p));
        // mimeData() leaves the object to its caller, so it is held here until after the drop.
        std::unique_ptr<QMimeData> data(outline()->model()->mimeData(indexes));
        QVERIFY(data);
        QVERIFY(data->formats().first().startsWith(QStringLiteral("application/x-com.tovanesoftware.arborlore.")));
        const QModelIndex target = indexOf(itemAt(onto));
        outline()->scrollTo(target);
        const QRect rect = outline()->visualRect(target);
        // Near the upper edge means above the row, the middle means onto it. The two give
        // different targets for the same row.
        const QPoint point = upperEdge ? QPoint(rect.center().x(), rect.top() + 1) : rect.center();
        QWidget *viewport = outline()->viewport();
        QDragEnterEvent enter(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(move.isAccepted(), accepted);
        // Sent in refused cases too, unlike in dropOnSelectedTable(): even if a drop arrives after
        // a refused move, the book must stay as it was.
        QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        ShownWindow::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!accepted) {
            QCOMPARE(itemAt({1})->children(), sectionsBefore);
            QCOMPARE(shownRows(outline()).size(), 22);
            return;
        }
        QStringList order;
        // A section object that was not there before would appear as -1, so the expected order
        // also shows that the objects were moved and not replaced by copies.
        for (BookBaseItem *section : itemAt({1})->children())
            order << QString::number(sectionsBefore.indexOf(section));
        QCOMPARE(order, rowsOfChapter);
        // Moved, not copied.
        QCOMPARE(itemAt({1})->children().size(), sectionsBefore.size());
    }

    // The splitter gives the contents list 100 to 400 more or fewer points and keeps its place.
    void theSplitterStopsAtItsLimits()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Fetched by its identifier, which also becomes part of the key under which its offset is
        // stored.
        FunctionPaneContainerViewSplitterView *splitter =
            pane->functionPaneContainerView()->splitterForIdentifier(BookEditorPane::ContentsSplitterIdentifier);
        QVERIFY(splitter);
        QWidget *listColumn = contents()->view();
        const int width = pane->functionPaneContainerView()->width();
        // The width of the pane cancels out: the list starts 300 wide, and 1 goes to the splitter
        // line, which leaves 299.
        QCOMPARE(listColumn->width(), width - (width - 300) - 1);
        const QRect bounds = pane->functionPaneContainerView()->rect();
        // The deltas add up from offset 0: -500 stops at -200, adding 60 gives -140, and adding
        // 900 would give 760 but stops at 100. The column is 300 minus the offset minus 1, so it
        // becomes 499, then 439, then 199.
        for (const auto &[delta, offset] : {std::pair{-500, -200}, std::pair{60, -140}, std::pair{900, 100}}) {
            // The pane is told of the drag directly instead of through the mouse; the layout call
            // after it applies the new offset without animation, so the widths can be read.
            pane->splitterHasBeenDraggedByDelta(splitter, delta, bounds);
            pane->functionPaneContainerView()->layoutSubViewControllersAndAnimate(false);
            ShownWindow::settle();
            QCOMPARE(splitter->offset(), offset);
            QCOMPARE(listColumn->width(), 300 - offset - 1);
        }
        // A later layout keeps it, and so does the next editor.
        m_shown->window->resize(m_shown->window->size() + QSize(80, 0));
        ShownWindow::settle();
        // The window grew by 80, but the offset stayed at 100, so the column is still 199 wide and
        // the rest goes to the preview.
        QCOMPARE(listColumn->width(), 300 - 100 - 1);
        QCOMPARE(UserDefaults::standardUserDefaults()
                     .dictionaryForKey(QStringLiteral("SplitterUserInfo_BookEditorPane_contentsSplitter"))
                     .value(QStringLiteral("offset"))
                     .toInt(),
                 100);
    }

    // Leaving asks whether to save: not for the report editor of an item, never read-only.
    void leavingAsksWhetherToSave_data()
    {
        // Three inputs decide: whether the book is stored already, where the user goes, and
        // whether the database can be written. The text key is empty where no question may appear.
        QTest::addColumn<bool>("fromSavedBook");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QByteArray>("message"); // empty: no question
        QTest::newRow("new book") << false << "SavedReports" << false << QByteArray("_BookEditor_ShouldSaveNewBookMessage");
        QTest::newRow("saved book") << true << "SavedReports" << false << QByteArray("_BookEditor_ShouldSaveEditedBookMessage");
        QTest::newRow("to the report editor") << false << "EditReportInBookPane" << false << QByteArray();
        QTest::newRow("read-only") << true << "SavedReports" << true << QByteArray();
    }
    // Opens a new or a stored book, leaves the editor in the way the row says, and then follows
    // one of two branches: no question and no new stored book, or the right question, answered
    // with Save, and a stored book that can be read back.
    void leavingAsksWhetherToSave()
    {
        QFETCH(bool, fromSavedBook);
        QFETCH(QString, next);
        QFETCH(bool, readOnly);
        QFETCH(QByteArray, message);
        ManagedObjectContext *context = m_shown->context.get();
        BookEditorPane *pane = nullptr;
        SavedBook *saved = nullptr;
        if (fromSavedBook) {
            m_objects = BookFixture::addObjects(context);
            saved = static_cast<SavedBook *>(context->insertNewObject(QStringLiteral("SavedBook")));
            saved->serializeBook(BookFixture::bookOfEveryKind(context, m_objects).get(), {});
            // Processes the insertion and the stored contents as changes of the context before the
            // pane opens on the saved book.
            context->processPendingChanges();
            pane = openEditorWithSavedBook(saved);
        } else {
            pane = openEditorWithNewBook();
        }
        QVERIFY(pane);
        // Set after the fixture has inserted its objects and the editor is open, so it affects the
        // leaving and not the preparation.
        context->setReadOnly(readOnly);
        const int savedBooksBefore = context->countForEntity(QStringLiteral("SavedBook"));
        if (next == QLatin1String("EditReportInBookPane")) {
            // The report editor is reached through a description and not through a function's
            // name, because it needs the report's nodes, the item and the book they belong to.
            auto description = FunctionPaneDescription::create(next, context);
            description->setAttribute(QStringLiteral("nodesContainerData"),
                                      m_objects.savedReport->reportNodesContainer()->serialize());
            description->setAttribute(QStringLiteral("bookItem"), Book::variantForObject(itemAt({2, 1})));
            description->setAttribute(QStringLiteral("book"), Book::variantForObject(pane->book()));
            path()->appendFunctionPaneWithFunctionPaneDescription(description);
        } else {
            m_shown->window->selectFunctionWithIdentifier(next);
        }
        ShownWindow::settle();
        if (message.isEmpty()) {
            QVERIFY(!visibleMessageBox());
            // The path may change some turns later, so the new pane is waited for; then the count
            // of stored books must be the old one.
            QTRY_VERIFY(m_shown->lastPaneName() != QLatin1String("BookEditorPane"));
            QCOMPARE(context->countForEntity(QStringLiteral("SavedBook")), savedBooksBefore);
            return;
        }
        QMessageBox *box = visibleMessageBox();
        QVERIFY(box);
        QCOMPARE(box->text(), booksText(message.constData()));
        // replace() changes the array in place: "..NewBookMessage" becomes "..NewBookInformative".
        // The comparison of the main text therefore has to come first, as the key for it is gone
        // afterwards.
        QCOMPARE(box->informativeText(), booksText(message.replace("Message", "Informative").constData()));
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QTRY_VERIFY(m_shown->lastPaneName() != QLatin1String("BookEditorPane"));
        // Saved: into the saved book it came from, or a new one.
        QCOMPARE(context->countForEntity(QStringLiteral("SavedBook")), fromSavedBook ? savedBooksBefore : savedBooksBefore + 1);
        // The last of the stored books is the one just written: in one case the new one, in the
        // other the single one the test made.
        auto *stored = static_cast<SavedBook *>(context->allObjectsOfEntity(QStringLiteral("SavedBook")).back());
        QCOMPARE(stored->title(), QStringLiteral("Our Family Book"));
        QVERIFY(stored->date().isValid());
        QVERIFY(!stored->thumbnailImage().isNull());
        // Reading the contents back shows that what was stored is a complete book: its outline has
        // the same 22 rows as the fixture's.
        auto read = Book::bookFromSerializedContents(stored->bookData(), context);
        QCOMPARE(BookFixture::outline(read.get()).size(), 22);
    }

    // Every save of the database stores the book, making its saved book the first time.
    void aDatabaseSaveStoresTheBook()
    {
        // The context is given the package controller before the editor opens, so that the pane
        // finds it and can take part in save sessions.
        m_package = std::make_unique<CoreDataPackageController>();
        m_shown->context->setCoreDataPackageController(m_package.get());
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Runs the preparation for a save as the package controller does. The result starts as a
        // non-empty error, so the comparison fails if no answer arrives, and the counter shows
        // that there was exactly one answer, given before the call returned.
        auto saveDatabase = [this] {
            int completions = 0;
            Error result(QStringLiteral("x"), 1);
            m_package->beginPrepareForSaveSessionWithCompletionHandler([&](const Error &e) {
                ++completions;
                result = e;
            });
            QCOMPARE(completions, 1);
            QCOMPARE(result, Error());
        };
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedBook")), 0);
        saveDatabase();
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedBook")), 1);
        SavedBook *saved = pane->savedBook();
        QVERIFY(saved);
        // Byte for byte what the book serializes to, so the stored version is the current one and
        // not that from opening the editor.
        QCOMPARE(saved->bookData(), pane->book()->serializedBookContents());
        clickRow(itemAt({1}));
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(), booksText("_BookEditor_AddPersonSection")));
        saveDatabase();
        // The second save writes into the same stored book. The count stays 1 although the
        // contents have changed in between.
        QCOMPARE(m_shown->context->countForEntity(QStringLiteral("SavedBook")), 1);
        QCOMPARE(saved->bookData(), pane->book()->serializedBookContents());
        // Leaving the editor then asks with the texts of a stored book.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("SavedReports"));
        ShownWindow::settle();
        QVERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookEditor_ShouldSaveEditedBookMessage"));
        QVERIFY(answerAlertWithCommonText("_Common_Discard"));
        QTRY_COMPARE(m_shown->lastPaneName(), QStringLiteral("SavedReportsPane"));
        // The context must not keep pointing at a controller that cleanup() is about to destroy.
        m_shown->context->setCoreDataPackageController(nullptr);
    }

    // A damaged stored book opens empty with an error badge and is not written back unchanged.
    void aDamagedSavedBookOpensEmpty()
    {
        m_package = std::make_unique<CoreDataPackageController>();
        m_shown->context->setCoreDataPackageController(m_package.get());
        auto *saved = static_cast<SavedBook *>(m_shown->context->insertNewObject(QStringLiteral("SavedBook")));
        saved->setTitle(QStringLiteral("Damaged"));
        // Written directly as a value, past the method that serializes a book, so that the
        // contents cannot be read as one.
        saved->setValue(QStringLiteral("bookData"), QByteArray("\xa2garbage"));
        BookEditorPane *pane = openEditorWithSavedBook(saved);
        QVERIFY(pane);
        // No chapters are shown for contents that could not be read, and the badge in the preview
        // says why the book looks empty.
        QCOMPARE(outline()->model()->rowCount(), 0);
        QVERIFY(pane->bookPreviewViewSubViewController()->errorBadge());
        m_package->beginPrepareForSaveSessionWithCompletionHandler([](const Error &) {});
        // The save session ran, yet the bytes are the old ones: an unreadable book is not replaced
        // by the empty one on screen, so its contents are not lost.
        QCOMPARE(saved->bookData(), QByteArray("\xa2garbage"));
        m_shown->context->setCoreDataPackageController(nullptr);
    }

    // The finish button stands only when the editor is not the first pane of the path.
    void theFinishButtonOnlyAboveAnotherPane()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // True because openEditor() appended the editor to a path that already held a pane.
        // Without this the first half of the test would prove nothing.
        QVERIFY(m_shown->path()->count() > 1);
        QVERIFY(pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(pane->finishButtonBarButton()));
        QVERIFY(pane->finishButtonBarButton()->isVisible());
        // Alone in the path it has none.
        while (m_shown->path()->count() > 1)
            m_shown->path()->removeFunctionPaneAtIndex(0, true);
        // Removing index 0 again and again leaves the last pane, the editor. The wait gives the
        // bar time to follow the new path.
        ShownWindow::settle();
        QCOMPARE(editor(), pane);
        QVERIFY(!pane->additionalViewsForNavigationButtonBarLeftToStandardButtons().contains(pane->finishButtonBarButton()));
    }

    // The theme button opens its popover; a second click closes it and opens nothing.
    void aSecondClickOnTheThemeButtonClosesItsPopover()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        ButtonBarButton *theme = pane->bookThemeButton();
        QTest::mouseClick(theme, Qt::LeftButton, {}, theme->rect().center());
        ShownWindow::settle();
        QVERIFY(pane->bookThemeConfigurationView());
        QTRY_VERIFY(pane->bookThemeConfigurationView()->isVisible());
        // Counts the floating widgets of the window, so a second popover opened by mistake would
        // be noticed.
        QCOMPARE(BaseFloatingWidget::currentWidgetsInWindow(m_shown->window.get()).size(), 1);
        // This press lies outside the open popover, which by itself can make a popover close. The
        // button must not take the same click as a request to open it once more.
        QTest::mouseClick(theme, Qt::LeftButton, {}, theme->rect().center());
        // Waits longer than usual, so that the popover has finished closing and a wrongly opened
        // one would have appeared.
        ShownWindow::settle(300);
        QVERIFY(BaseFloatingWidget::currentWidgetsInWindow(m_shown->window.get()).isEmpty());
        // The settings popover shows the book's settings and page style.
        ButtonBarButton *settings = pane->bookSettingsButton();
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
        ShownWindow::settle();
        QCOMPARE(pane->bookConfigurationView()->configurationUserInterfaceObjectsToDisplay(),
                 pane->book()->bookConfigurationsToDisplay());
    }

    // The page style's Page Setup button in the settings popover runs the document's page setup;
    // the paper chosen there becomes the book's page format. Another page style's request is
    // not the editor's.
    void pageSetupFromTheSettingsSetsThePageFormat()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        PathPaneDocument *document = path()->document();
        QVERIFY(document);
        auto *printing = DocumentPrinting::forDocument(document);
        std::unique_ptr<DocumentPrinting> ownPrinting;
        // A document in this fixture may have no printing object yet. One is made for it then and
        // kept alive by the local owner until the test ends.
        if (!printing) {
            ownPrinting = std::make_unique<DocumentPrinting>(nullptr, document);
            printing = ownPrinting.get();
        }
        int panels = 0;
        // Takes the place of the dialog: counts the calls, switches the printer to landscape and
        // returns true, as if the user had confirmed.
        printing->setPageSetupPanel([&panels](QPrinter *printer, QWidget *) {
            ++panels;
            printer->setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        QVERIFY(pane->bookController()->pageFormat().has_value());
        const ReportPageFormat before = *pane->bookController()->pageFormat();
        // Portrait to begin with, narrower than high, so that the landscape result can be told
        // from an unchanged format.
        QVERIFY(before.pageSize.width() < before.pageSize.height());

        // A page style that belongs to no open book. Its request must not run the editor's page
        // setup, so the counter stays at 0.
        ReportPageBackgroundRendererConfiguration other;
        other.openPageSetup();
        QCOMPARE(panels, 0);

        ButtonBarButton *settings = pane->bookSettingsButton();
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
        ShownWindow::settle();
        QVERIFY(pane->bookConfigurationView());
        QTRY_VERIFY(pane->bookConfigurationView()->isVisible());
        QPushButton *pageSetup = nullptr;
        const QString title = L10n::core(QStringLiteral("_ReportPageStyle_PageSetupButton"), QStringLiteral("CoreReports"));
        // The title is looked up in the reports table, and invisible buttons are passed over,
        // since a panel can hold controls it does not show at the moment.
        for (QPushButton *button : pane->bookConfigurationView()->findChildren<QPushButton *>())
            if (button->text() == title && button->isVisible())
                pageSetup = button;
        QVERIFY(pageSetup);
        TestSupport::grabToPng(pane->bookConfigurationView(), "bookeditorpane-settings");
        QTest::mouseClick(pageSetup, Qt::LeftButton);
        ShownWindow::settle();
        QCOMPARE(panels, 1);
        QVERIFY(pane->bookController()->pageFormat().has_value());
        // Copied out of the optional, as the format before was, so both can be compared
        // independently of later changes.
        const ReportPageFormat after = *pane->bookController()->pageFormat();
        QVERIFY(after.pageSize.width() > after.pageSize.height());
        // The format has to arrive in the book as well as in the controller, or it would not be
        // stored with the book.
        QCOMPARE(*pane->book()->pageFormat(), after);
    }

    // A report edited in the report editor of an item comes back into that item of the book.
    void anEditedReportComesBackIntoItsItem()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        Book *book = pane->book();
        BookBaseItem *item = itemAt({2, 1});
        // Starts from an item without an edited report, whatever the fixture gave it.
        item->setSerializedNodesContainerDataFromEditedReport(QByteArray());
        QByteArray data;
        // The answer arrives before the call returns, since the data is checked in the next line.
        // The handler writes to a local by reference and relies on that too.
        item->reportNodesContainerDataToUseForEditWithCompletionHandler([&](const QByteArray &d) { data = d; });
        QVERIFY(!data.isEmpty());
        // As the item's command does: the editor's description keeps the book for the return.
        pane->functionPaneDescription()->setAttribute(BookEditorPane::BookKey, Book::variantForObject(book));
        auto description = FunctionPaneDescription::create(QStringLiteral("EditReportInBookPane"), m_shown->context.get());
        description->setAttribute(QStringLiteral("nodesContainerData"), data);
        description->setAttribute(QStringLiteral("bookItem"), Book::variantForObject(item));
        description->setAttribute(QStringLiteral("book"), Book::variantForObject(book));
        path()->appendFunctionPaneWithFunctionPaneDescription(description);
        QTRY_VERIFY(qobject_cast<EditReportInBookPane *>(path()->currentPaneController()));
        auto *reportEditor = qobject_cast<EditReportInBookPane *>(path()->currentPaneController());
        QTRY_VERIFY(reportEditor->reportNodesContainer());
        // One heading adds one node, which the comparison at the end finds again as the difference
        // between the two reports.
        QVERIFY(reportEditor->editorController()->performEditOperation(ReportEditorController::AddHeadingOperation));
        reportEditor->closeEditReport();
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QVERIFY(waitForEditor());
        // The same object and not a re-read copy, so unsaved edits made before the visit to the
        // report editor are kept.
        QCOMPARE(editor()->book(), book);
        QVERIFY(itemAt({2, 1})->isEdited());
        // Compares the edited report with the data handed out at the start: the count has grown by
        // the added heading.
        QCOMPARE(ReportNodesContainer::deserializeFromData(itemAt({2, 1})->serializedNodesContainerDataFromEditedReport())
                     ->nodesCount(),
                 ReportNodesContainer::deserializeFromData(data)->nodesCount() + 1);
    }

    // Rows: sizes per kind, texts from x 4 without an icon, counters, warnings, separators.
    void rowsOfEachKind()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        using View = BookContentsListBaseItemView;
        // Each row is as high as its class asks.
        for (const QList<int> &p : QList<QList<int>>{{1}, {1, 0}, {1, 0, 0}, {1, 2, 0}, {2, 0}, {1, 6}}) {
            // The height the outline gives a row must be the one its view class asks for;
            // otherwise a row's view would not fit the painted row.
            BookBaseItem *item = itemAt(p);
            QCOMPARE(outline()->visualRect(indexOf(item)).height(), View::neededHeightForItem(item));
        }
        QCOMPARE(View::itemViewClassForItem(itemAt({1}))->metrics.bookItemIconSize, 28);
        QCOMPARE(View::itemViewClassForItem(itemAt({1, 0}))->metrics.titleFontSize, 15);
        QCOMPARE(View::itemViewClassForItem(itemAt({1, 2, 0}))->metrics.bookItemIconSize, 16);
        // The book itself has no row in the outline, so there is no view class for it either.
        QCOMPARE(View::itemViewClassForItem(pane->book()), nullptr);
        QVERIFY(View::neededHeightForItem(itemAt({1})) > View::neededHeightForItem(itemAt({1, 2, 0})));
        // An item without an icon starts its text at the border.
        auto *unknown = new BookChartPageReportBuilderSection(QStringLiteral("NoSuchChart"));
        // With no icon the text starts at the border of 4. With one, the chapter's icon of 28 and
        // a gap of 5 come on top, which gives 37 further down.
        QCOMPARE(View::textOriginForItem(unknown, View::itemViewClassForItem(unknown)->metrics), 4.0);
        // The item was made for this measurement alone and was not put into a book, so the test
        // deletes it itself.
        delete unknown;
        QCOMPARE(View::textOriginForItem(itemAt({1}), View::itemViewClassForItem(itemAt({1}))->metrics), 28.0 + 5 + 4);
        // The counter is never narrower than high and widens with the number.
        QCOMPARE(BookContentsListBaseItemCounterButton::neededWidthForCounter(3, 17), 17);
        QVERIFY(BookContentsListBaseItemCounterButton::neededWidthForCounter(1234567, 17) > 17);
        // The current row has a view with real buttons: here the counter of two persons.
        clickRow(itemAt({1, 2}));
        View *view = outline()->itemViewAtIndex(indexOf(itemAt({1, 2})));
        QVERIFY(view && view->counterButton());
        // The section of the two persons counts its children, here Anna and Ben.
        QCOMPARE(view->counterButton()->counter(), quint64(2));
        QVERIFY(!view->warningButton());
        // An empty chapter shows its warning; the width comes back once it holds a section.
        clickRow(itemAt({1}));
        // The new chapter comes after the selected chapter 1, so it is chapter 2 and the appendix
        // becomes chapter 3 for the rest of this test.
        QVERIFY(pressBarButton(pane->addBookElementsPopupButton(), booksText("_BookEditor_AddContentChapter")));
        BookBaseItem *empty = itemAt({2});
        view = outline()->itemViewAtIndex(indexOf(empty));
        QVERIFY(view && view->warningButton());
        QCOMPARE(view->warningButton()->warningKey(), BookBaseItem::NoChapterContentWarningKey);
        // Remembered while the chapter is still empty, to be compared once the warning has gone.
        const int withWarning = view->widthOfButtons();
        QTest::mouseClick(view->warningButton(), Qt::LeftButton);
        ShownWindow::settle();
        QVERIFY(visibleMessageBox());
        QCOMPARE(visibleMessageBox()->text(), booksText("_BookBaseItemWarning_No_Chapter_Content"));
        QVERIFY(answerAlertWithCommonText("_Common_OKButton"));
        // The empty chapter is still selected, so the new section goes into it and takes away the
        // reason for the warning.
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(),
                               BookReportBuilders::reportName(QStringLiteral("StatusReportBuilder"))));
        view = outline()->itemViewAtIndex(indexOf(empty)) ? outline()->itemViewAtIndex(indexOf(empty))
                                                          : outline()->makeItemViewAtIndex(indexOf(empty));
        QVERIFY(!view->warningButton());
        // The buttons' width shrinks by 22, the 17 of the warning sign and the 5 beside it, so the
        // title gets that space back.
        QCOMPARE(view->widthOfButtons(), withWarning - 17 - 5);
        // Lines close chapters: under a collapsed chapter, and under the last row of an expanded
        // one, not under the last row of the book.
        outline()->collapse(indexOf(itemAt({3})));
        QVERIFY(outline()->rowHasSeparator(indexOf(itemAt({3}))));
        // Section 6 is the last row of chapter 1, and chapters follow it, so the line is drawn
        // under it; section 5 has a sibling below and gets none.
        QVERIFY(outline()->rowHasSeparator(indexOf(itemAt({1, 6}))));
        QVERIFY(!outline()->rowHasSeparator(indexOf(itemAt({1, 5}))));
        outline()->expand(indexOf(itemAt({3})));
        // Once the appendix is expanded, its last section is the last row of the book, where there
        // is nothing left to separate.
        QVERIFY(!outline()->rowHasSeparator(indexOf(itemAt({3, 1}))));
    }


    // The row menu holds what the item offers, in its fixed order with separators between
    // the groups.
    void theRowMenuFollowsTheItem_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QStringList>("expected");
        const QString choose = booksText("_BookEditor_ItemContextMenu_OpenSectionConfiguration");
        const QString contents = booksText("_BookEditor_ItemContextMenu_OpenConfiguration");
        const QString options = booksText("_BookEditor_ItemContextMenu_OpenReportConfiguration");
        const QString rename = booksText("_BookEditor_ItemContextMenu_Rename");
        const QString style = booksText("_BookEditor_ItemContextMenu_CustomPageBackgroundRendererConfiguration");
        const QString del = booksText("_BookEditor_ItemContextMenu_Delete");
        const QString edit = booksText("_BookEditor_ItemContextMenu_Edit");
        const QString reset = booksText("_BookEditor_ItemContextMenu_Reset");
        const QString newPage = booksText("_BookEditor_ItemContextMenu_AlwaysWantsNewPageForItems");
        const QString s = QStringLiteral("-");
        // The expected lists are given in full, so a missing, extra or misplaced item fails, as
        // does a separator at an end or two in a row.
        QTest::newRow("chapter") << QList<int>{1} << false << QStringList{rename, s, style, s, del};
        QTest::newRow("person section") << QList<int>{1, 0} << false
                                        << QStringList{choose, s, rename, s, style, s, del, s, newPage};
        // For an unedited report row the options stand first; the row "edited report row" has the
        // same path without them, but with Reset. Options would no longer shape a report that has
        // been edited by hand.
        QTest::newRow("report of a person section") << QList<int>{1, 0, 1} << false << QStringList{options, s, del, edit};
        QTest::newRow("report section of two persons") << QList<int>{1, 2} << false
                                                       << QStringList{contents, s, options, s, rename, s, style, s, del, s, newPage};
        QTest::newRow("edited report section") << QList<int>{1, 3} << true
                                               << QStringList{rename, s, style, s, del, edit, reset, s, newPage};
        QTest::newRow("edited report row") << QList<int>{1, 0, 1} << true << QStringList{del, edit, reset};
        // A stored report offers no Reset, even after it was edited, and keeps the command for
        // choosing the report.
        QTest::newRow("edited saved report") << QList<int>{2, 1} << true
                                             << QStringList{contents, s, rename, s, style, s, del, edit};
    }
    // Opens the menu in both ways, by the button in the row and by a right click, and expects the
    // same items from each.
    void theRowMenuFollowsTheItem()
    {
        QFETCH(QList<int>, path);
        QFETCH(bool, edited);
        QFETCH(QStringList, expected);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *item = itemAt(path);
        if (edited) {
            QByteArray data;
            // The item's own report serves as the edited one: it only matters that data is set,
            // not that it differs.
            item->reportNodesContainerDataToUseForEditWithCompletionHandler([&](const QByteArray &d) { data = d; });
            QVERIFY(!data.isEmpty());
            item->setSerializedNodesContainerDataFromEditedReport(data);
        }
        QVERIFY(pressRowMenuButton(item));
        QCOMPARE(menuTexts(), expected);
        // A right click on the row shows the same menu.
        BookContentsListBaseItemView *view = rowView(item);
        // Cleared by hand, because the right click does not go through one of the press helpers.
        m_menuItems.clear();
        m_pick.clear();
        // The event needs the point both in the view's own coordinates and on the screen, where a
        // menu would open.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 5), view->mapToGlobal(QPoint(20, 5)));
        QApplication::sendEvent(view, &rightClick);
        QCOMPARE(menuTexts(), expected);
    }

    // A report that embeds a chart offers the chart's three option groups under its title; the
    // chart's options are the item's, kept in the stored book and used for its pages.
    void aReportWithAChartOffersTheChartOptions()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *row = itemAt({1, 0, 0});
        const QString chartTitle = L10n::core(QStringLiteral("_ReportOptions_AncestorChartTitle"), QStringLiteral("CoreReports"));
        // With the chart switched off in the report's options, the menu must not show the chart's
        // group at all.
        row->reportBuilderConfiguration()->setValue(PersonReportBuilderConfiguration::IncludeAncestorChartKey, false);
        QVERIFY(pressRowMenuButton(row));
        QVERIFY(!menuTexts().contains(chartTitle));
        row->reportBuilderConfiguration()->setValue(PersonReportBuilderConfiguration::IncludeAncestorChartKey, true);
        const QString chartOptions = booksText("_BookEditor_ItemContextMenu_ChartBuilderConfiguration");
        QVERIFY(pressRowMenuButton(row, chartOptions));
        QCOMPARE(menuTexts(), (QStringList{booksText("_BookEditor_ItemContextMenu_OpenReportConfiguration"), "-", chartTitle,
                                           booksText("_BookEditor_ItemContextMenu_ChartCompositorConfiguration"), chartOptions,
                                           booksText("_BookEditor_ItemContextMenu_ChartStyleConfiguration"), "-",
                                           booksText("_BookEditor_ItemContextMenu_Delete"),
                                           booksText("_BookEditor_ItemContextMenu_Edit")}));
        // The chart's title is a heading above its three commands and cannot be chosen.
        QCOMPARE(menuItem(chartTitle), 0);
        ConfigurationView *panel = nullptr;
        QTRY_VERIFY((panel = openPopover()));
        QCOMPARE(panel->width(), 800);
        // The panel edits the configurations of the charts creator that belongs to this chart's
        // identifier, so the expected objects are collected from there, in the same order.
        ChartsCreator *charts = row->reportCreatorForConfigurations()->chartsCreatorForChartID(
            PersonReportBuilderConfiguration::AncestorChartID);
        QVERIFY(charts);
        ConfigurationView::Objects expected;
        for (BaseConfiguration *c : charts->allBuilderRelatedConfigurations())
            expected << c;
        QCOMPARE(panel->configurationUserInterfaceObjectsToDisplay(), expected);
        // A change in the panel is a change of the book, stored with the item.
        BaseConfiguration *chartBuilderOptions = charts->allBuilderRelatedConfigurations().first();
        // Counted right before the change, so that the commands above do not blur the comparison.
        const int undoSteps = pane->bookController()->undoManager()->count();
        const QString generations = QStringLiteral("generations");
        QVERIFY(chartBuilderOptions->hasPropertyName(generations));
        // One more than before, so the value differs in any case; a value set again unchanged
        // might not count as an edit.
        chartBuilderOptions->setValue(generations, chartBuilderOptions->value(generations).toInt() + 1);
        QCOMPARE(pane->bookController()->undoManager()->count(), undoSteps + 1);
        // The item must hold this very object and not a copy, or later changes in the panel would
        // not reach the book.
        QCOMPARE(row->existingChartConfigurationForChartID(PersonReportBuilderConfiguration::AncestorChartID,
                                                           chartBuilderOptions->configurationClassName()),
                 chartBuilderOptions);
        // Writes the book and reads it into a second one, which shows that the option is part of
        // the stored contents and not just of the live item.
        std::unique_ptr<Book> copy = Book::bookFromSerializedContents(pane->book()->serializedBookContents(),
                                                                      m_shown->context.get());
        QVERIFY(copy);
        // The same path as the row above, {1, 0, 0}, followed by hand because itemAt() works on
        // the book in the editor.
        const BaseConfiguration *stored = copy->children()[1]->children()[0]->children()[0]->existingChartConfigurationForChartID(
            PersonReportBuilderConfiguration::AncestorChartID, chartBuilderOptions->configurationClassName());
        QVERIFY(stored);
        QCOMPARE(stored->value(generations), chartBuilderOptions->value(generations));
    }

    // Report options open at the row without selecting it (configuration selects); a second
    // choice closes the popover; the book's own settings are left out of it.
    void reportOptionsOpenAtTheRow()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Another row is selected on purpose: the options popover for section 2 must leave this
        // selection alone.
        clickRow(itemAt({1, 3}));
        BookBaseItem *section = itemAt({1, 2});
        const QString options = booksText("_BookEditor_ItemContextMenu_OpenReportConfiguration");
        QVERIFY(pressRowMenuButton(section, options));
        ConfigurationView *panel = nullptr;
        QTRY_VERIFY((panel = openPopover()));
        QCOMPARE(contents()->selectedBookItem(), itemAt({1, 3}));
        QCOMPARE(panel->configurationUserInterfaceObjectsToDisplay(),
                 ConfigurationView::Objects{section->reportBuilderConfiguration()});
        // These three settings belong to the book as a whole, so they are left out of a single
        // report's options.
        QCOMPARE(panel->propertyNamesToIgnore(),
                 (std::optional<QSet<QString>>(QSet<QString>{"localizationIdentifier", "hidePrivateInformation", "showCitations"})));
        // The row keeps its view (the popover's anchor) while the pointer passes other rows.
        QTest::mouseMove(outline()->viewport(), outline()->visualRect(indexOf(itemAt({1, 5}))).center());
        QCoreApplication::processEvents();
        QVERIFY(openPopover());
        // A change of an option is a change of the book.
        const int undoSteps = pane->bookController()->undoManager()->count();
        const QString notes = QStringLiteral("includeNotes");
        // The value is inverted, which makes it a real change whatever the default is.
        section->reportBuilderConfiguration()->setValue(notes, !section->reportBuilderConfiguration()->value(notes).toBool());
        QCOMPARE(pane->bookController()->undoManager()->count(), undoSteps + 1);
        QVERIFY(pressRowMenuButton(section, options));
        // Choosing the options again while their popover is open closes it; the longer wait makes
        // sure that it is neither still closing nor opened afresh.
        ShownWindow::settle(300);
        QVERIFY(!openPopover());
        // The configuration command selects the row.
        QSignalSpy requests(contents(), &BookContentsListSubViewController::configurationRequested);
        QVERIFY(pressRowMenuButton(section, booksText("_BookEditor_ItemContextMenu_OpenConfiguration")));
        // The configuration command asks at once, with no delay as after adding a section, and it
        // does select the row.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(contents()->selectedBookItem(), section);
    }

    // The options of a relationship chart leave out what a book page names itself.
    void aRelationshipChartsOptionsHideThePathChoice()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Any row's view will do, since the configurations are handed to it directly; the chart
        // page is just one that exists.
        BookContentsListBaseItemView *view = rowView(itemAt({1, 6}));
        QVERIFY(view);
        // The classes have to be registered before configurations can be created by their names.
        registerChartConfigurationClasses();
        // The holder owns the configuration, so it is destroyed at the end of the test, after the
        // view has let go of it.
        BookOwnedConfiguration<BaseConfiguration> relationship(
            ConfigurationController::createConfigurationOfClass(RelationshipChartBuilderConfiguration::ClassName));
        QVERIFY(relationship);
        view->createOrUpdateConfigurationViewForConfigurations({relationship.get()});
        QCOMPARE(view->configurationView()->propertyNamesToIgnore(),
                 (std::optional<QSet<QString>>(QSet<QString>{"selectedRelationPathIndex", "showOnlyBloodlines"})));
        BookOwnedConfiguration<BaseConfiguration> ancestor(
            ConfigurationController::createConfigurationOfClass(QStringLiteral("AncestorChartBuilderConfiguration")));
        QVERIFY(ancestor);
        view->createOrUpdateConfigurationViewForConfigurations({ancestor.get()});
        // For another kind of chart nothing is left out, and the value is unset rather than an
        // empty set. It also shows that the names from the relationship chart do not linger in the
        // view.
        QCOMPARE(view->configurationView()->propertyNamesToIgnore(), std::optional<QSet<QString>>());
        // An empty list makes the view drop its pointers before the two holders above go out of
        // scope.
        view->createOrUpdateConfigurationViewForConfigurations({});
    }

    // The two switches of a section: a new page for each object, and the list mode; each
    // choice is one undo step and the menu shows the state.
    void theNewPageAndListModeSwitches()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QUndoStack *undo = pane->bookController()->undoManager();
        BookBaseItem *section = itemAt({1, 2});
        const QString newPage = booksText("_BookEditor_ItemContextMenu_AlwaysWantsNewPageForItems");
        QVERIFY(!section->alwaysWantsNewPageForItems());
        QVERIFY(pressRowMenuButton(section, newPage));
        QVERIFY(section->alwaysWantsNewPageForItems());
        // Opened without a pick, so the hook only records the items and their check marks and the
        // switch is not touched.
        QVERIFY(pressRowMenuButton(section));
        QVERIFY(m_checkedMenuItems.contains(newPage));
        QVERIFY(pressRowMenuButton(section, newPage));
        QVERIFY(!section->alwaysWantsNewPageForItems());
        // One step for switching on and one for switching off; opening the menu just to look must
        // not add a third.
        QCOMPARE(undo->count(), 2);

        BookBaseItem *list = itemAt({1, 5});
        QVERIFY(ReportBuilderRegistry::supportsListModeConfiguration(list->reportBuilderClassName()));
        const QString asList = L10n::core(QStringLiteral("_Reports_ListMode_PrefersList"), QStringLiteral("CoreReports"));
        const QString bookSetting = L10n::core(QStringLiteral("_Reports_ListMode_BookSetting"), QStringLiteral("CoreReports"));
        const QString asTable = L10n::core(QStringLiteral("_Reports_ListMode_PrefersTable"), QStringLiteral("CoreReports"));
        // The fixture's list section begins with its own choice of a table, so the switch to the
        // book's setting below is a change.
        QCOMPARE(list->customListMode(), int(BookBaseItem::PrefersTableMode));
        QVERIFY(pressRowMenuButton(list));
        // The whole list of checked items is compared, which shows that the three modes exclude
        // each other.
        QCOMPARE(m_checkedMenuItems, QStringList{asTable});
        QVERIFY(pressRowMenuButton(list, bookSetting));
        QCOMPARE(list->customListMode(), int(BookBaseItem::BookSettingListMode));
        QCOMPARE(menuItem(L10n::core(QStringLiteral("_Reports_ListMode"), QStringLiteral("CoreReports"))), 0);
        QVERIFY(pressRowMenuButton(list, asList));
        QCOMPARE(list->customListMode(), int(BookBaseItem::PrefersListMode));
        QVERIFY(pressRowMenuButton(list));
        QCOMPARE(m_checkedMenuItems, QStringList{asList});
        // A person section has no list mode.
        QVERIFY(pressRowMenuButton(itemAt({1, 0})));
        // The item is missing altogether, not merely disabled, for a section whose report cannot
        // be shown as a list.
        QCOMPARE(menuItem(asList), -1);
    }

    // An own page style for a section: the popover shows it; the book's style comes back.
    void anOwnPageStyleAndBack()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *section = itemAt({1, 1});
        const QString own = booksText("_BookEditor_ItemContextMenu_CustomPageBackgroundRendererConfiguration");
        const QString back = booksText("_BookEditor_ItemContextMenu_ResetCustomPageBackgroundRendererConfiguration");
        QVERIFY(pressRowMenuButton(section));
        // As long as the section uses the book's page style there is nothing to go back to, so the
        // command is not offered.
        QCOMPARE(menuItem(back), -1);
        QVERIFY(pressRowMenuButton(section, own));
        QVERIFY(section->customPageBackgroundRendererConfigurationIfEnabled());
        ConfigurationView *panel = nullptr;
        QTRY_VERIFY((panel = openPopover()));
        // The panel shows the section's own style object, so changes there do not touch the style
        // of the book.
        QCOMPARE(panel->configurationUserInterfaceObjectsToDisplay(),
                 ConfigurationView::Objects{section->customPageBackgroundRendererConfigurationIfEnabled()});
        // The popover has to be closed before the row's menu is used again, or the next click
        // would be spent on closing it.
        BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
        ShownWindow::settle(300);
        QVERIFY(pressRowMenuButton(section, back));
        QVERIFY(!section->customPageBackgroundRendererConfigurationIfEnabled());
        m_shown->window->undo();
        ShownWindow::settle();
        // Going back to the book's style is an edit like others and can be undone; the item is
        // looked up again for the check.
        QVERIFY(itemAt({1, 1})->customPageBackgroundRendererConfigurationIfEnabled());
    }

    // Rename: the field shows the custom title over the item's own; Done writes a changed
    // title (control characters dropped), Cancel nothing.
    void renamingAnItem_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed"); // replaces the field's text
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("undoSteps");
        // The last column counts the edits expected from the sheet alone: 1 where the title
        // changes, 0 for Cancel and for a title confirmed unchanged.
        QTest::newRow("new title") << QString() << QStringLiteral("Early Years") << true << QStringLiteral("Early Years") << 1;
        QTest::newRow("cancelled") << QString() << QStringLiteral("Early Years") << false << QString() << 0;
        QTest::newRow("cleared") << QStringLiteral("Old") << QString() << true << QString() << 1;
        QTest::newRow("unchanged") << QStringLiteral("Old") << QStringLiteral("Old") << true << QStringLiteral("Old") << 0;
        // Pasted text may hold control characters.
        QTest::newRow("pasted tab and spaces dropped") << QString() << QStringLiteral("  A\tB\n ") << true << QStringLiteral("A B") << 1;
    }
    // Sets the title of the row's beginning state, opens the sheet by the menu, enters the text by
    // keyboard or clipboard, closes it with the button of the row and compares title, undo count
    // and outline.
    void renamingAnItem()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(QString, after);
        QFETCH(int, undoSteps);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *chapter = itemAt({1});
        pane->bookController()->setCustomTitleOfItem(chapter, before);
        // Counted after the preparation, because giving the chapter its first title may itself be
        // an undo step.
        const int steps = pane->bookController()->undoManager()->count();
        QVERIFY(pressRowMenuButton(chapter, booksText("_BookEditor_ItemContextMenu_Rename")));
        QLineEdit *field = nullptr;
        QTRY_VERIFY((field = QApplication::activeModalWidget()
                                 ? QApplication::activeModalWidget()->findChild<QLineEdit *>(QStringLiteral("customTitleTextField"))
                                 : nullptr));
        // The placeholder shows what the chapter would be called without a custom title, so an
        // emptied field still tells the user something.
        QCOMPARE(field->placeholderText(), chapter->defaultTitle());
        QCOMPARE(field->text(), before);
        // No row menu while the sheet is open.
        BookContentsListBaseItemView *view = outline()->makeItemViewAtIndex(indexOf(itemAt({1, 1})));
        m_menuShown = false;
        // Sent directly to a row's view, past the modal sheet, which would stop real mouse input
        // before it got there.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 5), view->mapToGlobal(QPoint(20, 5)));
        QApplication::sendEvent(view, &rightClick);
        QVERIFY(!m_menuShown);
        field->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (typed.contains(QChar(u'\t'))) {
            // Goes through the clipboard because a tab typed as a key would move the focus out of
            // the field instead of entering a character.
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else
            QTest::keyClicks(field, typed);
        const QString buttonText = L10n::core(confirm ? QStringLiteral("_Common_DoneButton") : QStringLiteral("_Common_CancelButton"),
                                              QStringLiteral("CoreCommon"));
        QPushButton *button = nullptr;
        for (QPushButton *candidate : QApplication::activeModalWidget()->findChildren<QPushButton *>())
            if (candidate->text() == buttonText)
                button = candidate;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ShownWindow::settle();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(chapter->customTitle(), after);
        QCOMPARE(pane->bookController()->undoManager()->count(), steps + undoSteps);
        // Row 2 is the second chapter: the preface and its one section come before it. An empty
        // custom title falls back to the chapter's own.
        QCOMPARE(shownRows(outline()).value(2).trimmed(), after.isEmpty() ? chapter->defaultTitle() : after);
    }

    // Edit opens the report editor with the item's report; leaving it with Save brings the
    // edited report back into the item of the same book, whose menu then offers Reset.
    void editingFromTheRowMenuAndResetting()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Kept to compare with the book after the return: the round trip through the report editor
        // must not replace the object.
        Book *book = pane->book();
        BookBaseItem *row = itemAt({1, 0, 1});
        QVERIFY(pressRowMenuButton(row, booksText("_BookEditor_ItemContextMenu_Edit")));
        QTRY_VERIFY(qobject_cast<EditReportInBookPane *>(path()->currentPaneController()));
        auto *reportEditor = qobject_cast<EditReportInBookPane *>(path()->currentPaneController());
        const FunctionPaneDescriptionPtr description = reportEditor->functionPaneDescription();
        QVERIFY(!description->attribute(QStringLiteral("nodesContainerData")).toByteArray().isEmpty());
        QCOMPARE(reportEditor->bookItem(), row);
        QCOMPARE(reportEditor->book(), book);
        // The book was new and has not been stored, so there is no stored book to pass on to the
        // report editor.
        QVERIFY(!description->attribute(QStringLiteral("savedBook")).isValid());
        // The nodes are loaded after the pane has become current, so they are waited for before
        // they are counted.
        QTRY_VERIFY(reportEditor->reportNodesContainer());
        const int nodes = reportEditor->reportNodesContainer()->nodesCount();
        QVERIFY(reportEditor->editorController()->performEditOperation(ReportEditorController::AddHeadingOperation));
        reportEditor->closeEditReport();
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        QVERIFY(waitForEditor());
        QCOMPARE(editor()->book(), book);
        // Fetched again, because the editor and its items may have been set up anew during the
        // visit.
        row = itemAt({1, 0, 1});
        QVERIFY(row->isEdited());
        QCOMPARE(ReportNodesContainer::deserializeFromData(row->serializedNodesContainerDataFromEditedReport())->nodesCount(),
                 nodes + 1);
        // Edit again opens the edited report; Reset drops it.
        QVERIFY(pressRowMenuButton(row, booksText("_BookEditor_ItemContextMenu_Reset")));
        QVERIFY(!itemAt({1, 0, 1})->isEdited());
    }


    // The person section's sheet: the person and the reports it holds change only with Done,
    // as one undo step.
    void thePersonSectionSheet_data()
    {
        // Rows are numbered as in the reports table, where the reports the section holds come
        // first: 0 and 1 are the two it has, 2 is the first one it lacks.
        QTest::addColumn<bool>("newSection");
        QTest::addColumn<bool>("pickBen");
        QTest::addColumn<QList<int>>("switchRows"); // rows whose box is clicked
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expectedPerson"); // "anna", "ben" or empty
        QTest::newRow("kept person, confirmed") << false << false << QList<int>{} << true << "anna";
        QTest::newRow("picked, then cancelled") << false << true << QList<int>{0} << false << "anna";
        QTest::newRow("picked and confirmed") << false << true << QList<int>{} << true << "ben";
        QTest::newRow("every report off") << false << false << QList<int>{0, 1} << true << "anna";
        QTest::newRow("one off, one on") << false << false << QList<int>{1, 2} << true << "anna";
        QTest::newRow("new section, picked") << true << true << QList<int>{} << true << "ben";
    }
    // Opens the sheet for an existing section or for a new one, optionally picks Ben and clicks
    // report boxes, then leaves with Done or Cancel. The expected reports are worked out from the
    // clicks, and a single undo must bring the former state back.
    void thePersonSectionSheet()
    {
        QFETCH(bool, newSection);
        QFETCH(bool, pickBen);
        QFETCH(QList<int>, switchRows);
        QFETCH(bool, confirm);
        QFETCH(QString, expectedPerson);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *item = itemAt({1, 0});
        if (newSection) {
            clickRow(itemAt({1}));
            QVERIFY(pressBarButton(pane->addReportSectionPopupButton(), booksText("_BookEditor_AddPersonSection")));
            item = itemAt({1, 7});
            // The new section asks for its sheet by itself.
            QTRY_VERIFY(sheetField(QStringLiteral("nameTextField")));
        } else {
            QVERIFY(openSheetFromRowMenu(item));
        }
        auto *section = qobject_cast<BookPersonSection *>(item);
        QVERIFY(section);
        // For a new section this is what it was created with, so the same comparisons serve both
        // cases.
        const QStringList reportsBefore = section->reportBuilderClassNamesOfChildren();
        const int undoSteps = pane->bookController()->undoManager()->count();
        QLineEdit *name = sheetField(QStringLiteral("nameTextField"));
        QVERIFY(name);
        QPushButton *done = sheetButton("_Common_DoneButton");
        QCOMPARE(name->placeholderText(), booksText("_No_Person_Selected"));
        QCOMPARE(name->text(), newSection ? QString() : m_objects.anna->fullNameWithBirthDateIfAvailable());
        // Done depends on a person being chosen; a new section has none and must wait.
        QCOMPARE(done->isEnabled(), !newSection);
        if (pickBen) {
            QTest::mouseClick(sheetButtonWithText(booksText("_NewBookSheet_Choose")), Qt::LeftButton);
            PersonSelectionWidget *picker = nullptr;
            // The picker opens on top of the sheet and is polled for. Its selection is set in
            // code, then committed as its own button would do.
            QTRY_VERIFY((picker = openPicker<PersonSelectionWidget>()));
            picker->setSelectedObjects({m_objects.ben});
            picker->commit();
            ShownWindow::settle();
            QCOMPARE(name->text(), m_objects.ben->fullNameWithBirthDateIfAvailable());
            QVERIFY(done->isEnabled());
        }
        auto *table = sheetChild<QTableView>(QStringLiteral("reportsTableView"));
        QVERIFY(table);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const bool on = table->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // Held reports fill the top of the table and are checked; the remaining rows are
            // offered unchecked.
            QCOMPARE(on, row < reportsBefore.size());
        }
        QStringList switchedOn;
        for (int row : switchRows) {
            const QModelIndex box = table->model()->index(row, 0);
            const bool before = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(box).center());
            // Read again after the click, so that a click which missed the box is noticed here and
            // not in the final comparison.
            QCOMPARE(box.data(Qt::CheckStateRole).toInt() == Qt::Checked, !before);
            if (!before)
                switchedOn << table->model()->index(row, 1).data().toString();
        }
        // Until this click the section itself is untouched; Cancel must throw away the picked
        // person along with the changed boxes.
        QTest::mouseClick(confirm ? done : sheetButton("_Common_CancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        Person *expected = expectedPerson == "anna" ? m_objects.anna : expectedPerson == "ben" ? m_objects.ben : nullptr;
        QCOMPARE(section->person(), expected);
        QStringList expectedClasses;
        if (!confirm) {
            expectedClasses = reportsBefore;
        } else {
            // Switched-off rows leave; the rows switched on join after those kept, in table order.
            for (const QString &className : reportsBefore)
                if (!switchRows.contains(reportsBefore.indexOf(className)))
                    expectedClasses << className;
            for (const QString &className : section->availableReportBuilderClasses())
                if (switchedOn.contains(BookReportBuilders::reportName(className)))
                    expectedClasses << className;
        }
        // For "one off, one on" the boxes 1 and 2 were clicked: the first held report stays, the
        // second leaves, and the report of row 2 follows at the end.
        QCOMPARE(section->reportBuilderClassNamesOfChildren(), expectedClasses);
        const bool changed = confirm && (pickBen || !switchRows.isEmpty());
        // Person and reports together count as one step, and Done without a change adds none.
        QCOMPARE(pane->bookController()->undoManager()->count(), undoSteps + (changed ? 1 : 0));
        if (changed) {
            m_shown->window->undo();
            ShownWindow::settle();
            auto *again = qobject_cast<BookPersonSection *>(newSection ? itemAt({1, 7}) : itemAt({1, 0}));
            QCOMPARE(again->reportBuilderClassNamesOfChildren(), reportsBefore);
            // The undo takes back what the sheet did but not the adding of the section, so a new
            // section is still there, without a person.
            QCOMPARE(again->person(), newSection ? nullptr : m_objects.anna);
        }
    }

    // The family sheet: committing the picker without a family keeps the field; a family
    // picked and confirmed becomes the section's.
    void theFamilySectionSheet()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        auto *section = qobject_cast<BookFamilySection *>(itemAt({1, 1}));
        QVERIFY(section);
        // A second family to pick.
        Family *other = nullptr;
        // Takes the first family that is not the fixture's. The tree may have no other, in which
        // case the second half of the picking is left out.
        for (BaseObject *family : m_shown->context->allObjectsOfEntity(QStringLiteral("Family")))
            if (family != m_objects.family && !other)
                other = static_cast<Family *>(family);
        QVERIFY(openSheetFromRowMenu(section));
        QLineEdit *name = sheetField(QStringLiteral("nameTextField"));
        QCOMPARE(name->placeholderText(), booksText("_No_Family_Selected"));
        QCOMPARE(name->text(), m_objects.family->familyName());
        QTest::mouseClick(sheetButtonWithText(booksText("_NewBookSheet_Choose")), Qt::LeftButton);
        ObjectSelectionWidget *picker = nullptr;
        QTRY_VERIFY((picker = openPicker<ObjectSelectionWidget>()));
        QCOMPARE(picker->entityNameToFetch(), QStringLiteral("Family"));
        // An empty choice is committed on purpose: it counts as no answer, so the field keeps the
        // family it had.
        picker->setSelectedObjects({});
        picker->commit();
        ShownWindow::settle();
        QCOMPARE(name->text(), m_objects.family->familyName());
        if (other) {
            QTest::mouseClick(sheetButtonWithText(booksText("_NewBookSheet_Choose")), Qt::LeftButton);
            QTRY_VERIFY((picker = openPicker<ObjectSelectionWidget>()));
            picker->setSelectedObjects({other});
            picker->commit();
            ShownWindow::settle();
            QCOMPARE(name->text(), other->familyName());
        }
        QTest::mouseClick(sheetButton("_Common_DoneButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Both sides are brought to the base type for the comparison. Without a second family the
        // section must still have its first one.
        QCOMPARE(static_cast<BaseObject *>(section->family()), other ? static_cast<BaseObject *>(other) : m_objects.family);
        QCOMPARE(section->baseObjectClassName(), QStringLiteral("Family"));
        // A different family does not change which reports the section holds.
        QCOMPARE(section->reportBuilderClassNamesOfChildren(), QStringList{"FamilyGroupReportBuilder"});
    }

    // The reports table: held reports first in their order, then the others off; drags move
    // one row above the row dropped on, the flags go along.
    void theReportsTableOrdersByDrag_data()
    {
        // "order" lists former row numbers from the top. The table's length is not known here, so
        // -1 stands for the last row, with the rows in between left open.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target"); // the row dropped above; -1: below the last row
        QTest::addColumn<QList<int>>("alsoDragged");
        QTest::addColumn<QList<int>>("order"); // the former rows, top to bottom; -1: the last row
        QTest::newRow("first to the end") << 0 << -1 << QList<int>{} << QList<int>{1, 2, 3, -1, 0};
        QTest::newRow("above its own row") << 1 << 1 << QList<int>{} << QList<int>{0, 1, 2, 3};
        // The gap above row 2 is the gap below row 1, where the dragged row already is, so nothing
        // moves.
        QTest::newRow("above the next row") << 1 << 2 << QList<int>{} << QList<int>{0, 1, 2, 3};
        QTest::newRow("fourth to the top") << 3 << 0 << QList<int>{} << QList<int>{3, 0, 1, 2};
        // Rows 0 and 1 are dragged above row 3, but just row 0 goes: 1, 2, 0, 3.
        QTest::newRow("several rows: only the first moves") << 0 << 3 << QList<int>{1} << QList<int>{1, 2, 0, 3};
    }
    // Drags rows of the reports table by hand-made events, compares the order, then checks that a
    // drop onto a row is refused, that the boxes keep working, and that Done stores the checked
    // reports in the order shown.
    void theReportsTableOrdersByDrag()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(QList<int>, alsoDragged);
        QFETCH(QList<int>, order);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        auto *section = qobject_cast<BookPersonSection *>(itemAt({1, 0}));
        // The section holds B, A: they come first, switched on, in that order.
        pane->bookController()->updateBaseObjectSection(section, {"PersonEventsReportBuilder", "PersonReportBuilder"});
        QVERIFY(openSheetFromRowMenu(section));
        const QStringList before = reportsTableRows();
        // The cases refer to rows up to index 3, so the table needs at least four.
        QVERIFY(before.size() >= 4);
        QCOMPARE(before.mid(0, 2), (QStringList{"+" + BookReportBuilders::reportName("PersonEventsReportBuilder"),
                                                "+" + BookReportBuilders::reportName("PersonReportBuilder")}));
        for (const QString &row : before.mid(2))
            QVERIFY(row.startsWith('-'));
        auto *table = sheetChild<QTableView>(QStringLiteral("reportsTableView"));
        QModelIndexList dragged{table->model()->index(source, 1)};
        for (int row : alsoDragged)
            dragged << table->model()->index(row, 1);
        std::unique_ptr<QMimeData> data(table->model()->mimeData(dragged));
        QVERIFY(data);
        // A type of its own keeps the table from taking rows dragged from elsewhere.
        QVERIFY(data->hasFormat(BaseReportBuildersTableViewController::DragType));
        const QRect rect = target < 0 ? table->visualRect(table->model()->index(table->model()->rowCount() - 1, 1))
                                      : table->visualRect(table->model()->index(target, 1));
        // Just inside the edge of a row, so the table reads it as the gap above the row, or as the
        // end below the last one.
        const QPoint point = target < 0 ? QPoint(rect.center().x(), rect.bottom() - 1) : QPoint(rect.center().x(), rect.top() + 1);
        QWidget *viewport = table->viewport();
        QDragEnterEvent enter(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(point, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        ShownWindow::settle();
        QStringList expected;
        for (int row : order)
            expected << before.value(row < 0 ? before.size() - 1 : row);
        // The rows the case names are at the top, or (after -1) at the end.
        QStringList shown = reportsTableRows();
        QCOMPARE(shown.size(), before.size());
        // For the order 1, 2, 3, -1, 0 the mark is at index 3, which leaves one row after it. The
        // shown rows are cut to the first three and the last two, the former last row and row 0
        // behind it, and then compared.
        const int tail = int(order.size()) - int(order.indexOf(-1)) - 1;
        if (order.contains(-1))
            shown = shown.mid(0, order.indexOf(-1)) + shown.mid(shown.size() - tail - 1);
        QCOMPARE(shown.mid(0, expected.size()), expected);
        // A drop on a row (not between rows) is refused.
        QVERIFY(!table->model()->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, table->model()->index(0, 0)));
        // A box off and on again keeps the order; Done gives back the rows switched on.
        const QModelIndex box = table->model()->index(0, 0);
        const QStringList beforeClicks = reportsTableRows();
        // The first click must change something and the second must restore it, box and place
        // alike; a table that re-sorted checked rows would fail here.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, table->visualRect(box).center());
        QVERIFY(reportsTableRows() != beforeClicks);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, table->visualRect(box).center());
        QCOMPARE(reportsTableRows(), beforeClicks);
        QStringList held;
        // The table shows names, the section stores class names, so the checked rows are
        // translated back by comparing the names of the available classes.
        for (const QString &row : reportsTableRows())
            if (row.startsWith('+'))
                for (const QString &className : section->availableReportBuilderClasses())
                    if (row.mid(1) == BookReportBuilders::reportName(className))
                        held << className;
        QTest::mouseClick(sheetButton("_Common_DoneButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(section->reportBuilderClassNamesOfChildren(), held);
    }

    // The person report section's sheet: the held persons in order, the search (words, case
    // and accents ignored), add, remove, the bulk actions and Done as one undo step.
    void theObjectSheetChoosesThePersons()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        ManagedObjectContext *context = m_shown->context.get();
        // Made before the sheet opens, because the sheet fetches its persons once when it is
        // opened.
        auto *asa = context->insertNew<Person>(QStringLiteral("Person"));
        asa->setFirstName(QStringLiteral("Åsa"));
        asa->setLastName(QStringLiteral("Öberg"));
        BookBaseItem *section = itemAt({1, 2});
        BookObjectsSelectionSheet *sheet = openObjectsSheet(section);
        QVERIFY(sheet);
        // Counts reads from the database. It is compared again after searching, adding and
        // removing, which all have to work on the list already in memory.
        QCOMPARE(sheet->fetchCount(), 1);
        const QString anna = m_objects.anna->fullName();
        const QString ben = m_objects.ben->fullName();
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), (QStringList{anna, ben}));
        // The two tables split the persons between them: who is selected is not offered a second
        // time.
        QVERIFY(!namesIn(sheet->availableObjectsTableView()).contains(anna));
        QVERIFY(namesIn(sheet->availableObjectsTableView()).contains(asa->fullName()));
        QVERIFY(sheet->doneButton()->isEnabled());
        QCOMPARE(sheet->selectedObjectsTableView()->model()->columnCount(), 3);
        // Two words with two spaces between them, in other case and without the accents.
        QTest::keyClicks(sheet->availableObjectsSearchField(), QStringLiteral("OBERG  asa"));
        QCOMPARE(namesIn(sheet->availableObjectsTableView()), QStringList{asa->fullName()});
        // Add it; Ben goes back with the delete key.
        QVERIFY(!sheet->addButton()->isEnabled());
        // Add becomes available with a selected row on the left, having been disabled before.
        selectRows(sheet->availableObjectsTableView(), {0});
        QVERIFY(sheet->addButton()->isEnabled());
        QTest::mouseClick(sheet->addButton(), Qt::LeftButton);
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), (QStringList{anna, ben, asa->fullName()}));
        // The search is still in force and its single match has moved over, so the left table is
        // empty although other persons are available.
        QVERIFY(namesIn(sheet->availableObjectsTableView()).isEmpty());
        selectRows(sheet->selectedObjectsTableView(), {1});
        sheet->selectedObjectsTableView()->setFocus();
        QTest::keyClick(sheet->selectedObjectsTableView(), Qt::Key_Backspace);
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), (QStringList{anna, asa->fullName()}));
        sheet->availableObjectsSearchField()->clear();
        QTest::keyClicks(sheet->availableObjectsSearchField(), QStringLiteral("lindqvist"));
        // Ben was removed from the selection and is offered again; Anna has the same family name
        // but is still selected, so she is missing here.
        QCOMPARE(namesIn(sheet->availableObjectsTableView()), QStringList{ben});
        // Nothing was fetched again.
        QCOMPARE(sheet->fetchCount(), 1);
        // Remove all disables Done; only-living selects every living person, also those the
        // search hides.
        QVERIFY(pressMenuButton(sheet->actionsPopupButton(), sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_RemoveAll")));
        QVERIFY(namesIn(sheet->selectedObjectsTableView()).isEmpty());
        // A section without persons would have nothing to print, so it cannot be confirmed.
        QVERIFY(!sheet->doneButton()->isEnabled());
        QVERIFY(pressMenuButton(sheet->actionsPopupButton(), sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_OnlyLivingPersons")));
        QStringList living;
        // The expected names are collected from everything the sheet loaded, not from the searched
        // table, and in the sheet's own order.
        for (BaseObject *object : sheet->allObjects())
            if (static_cast<Person *>(object)->isLiving())
                living << static_cast<Person *>(object)->fullName();
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), living);
        // The item for married couples' families belongs to families and is not offered for
        // persons. The check reads the menu recorded by the press before.
        QVERIFY(menuItem(sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_OnlyMarriedPersonsFamilies")) < 0);
        // Sorted by name, then confirmed: the section holds them in that order, one undo step.
        const QString byName = sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_SortByName");
        QVERIFY(pressMenuButton(qobject_cast<BookObjectBasedReportBuilderSectionItemConfigurationSheet *>(sheet)->sortPopupButton(),
                                byName));
        QCOMPARE(menuTexts(), (QStringList{byName, sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_SortByBirthDateAscending"),
                                           sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_SortByBirthDateDescending"),
                                           sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_SortByGender")}));
        // Read after sorting, so that the section can be compared with exactly what the user saw
        // when confirming.
        const QStringList chosen = namesIn(sheet->selectedObjectsTableView());
        const int undoSteps = pane->bookController()->undoManager()->count();
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QStringList held;
        // The section's rows are turned into names by the same function the sheet uses, which
        // makes the two lists comparable.
        for (BookBaseItem *row : section->children())
            held << BookObjectsSelectionSheet::nameOfObject(static_cast<BookBaseReportBuilderSectionBaseObject *>(row)->baseObject());
        QCOMPARE(held, chosen);
        // Adding, removing, the bulk actions and sorting happened inside the sheet and reach the
        // book together.
        QCOMPARE(pane->bookController()->undoManager()->count(), undoSteps + 1);
    }

    // Drags: from the available table they are inserted where dropped, in drag order; within
    // the selected table they move; identifiers of another entity or database are left out.
    void theObjectSheetTakesDrops_data()
    {
        QTest::addColumn<QString>("from"); // "available", "selected" or "foreign"
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("dropRow");
        // Small numbers are former rows of the selected table, numbers from 10 the dragged persons
        // in their drag order, so 10 is the first one dragged, whatever its row was.
        QTest::addColumn<QList<int>>("order"); // former selected rows; 10+: dragged available rows in order
        // The rows 1 and 0 are dragged in this order and dropped above row 1: they land between
        // the two selected persons, and the one grabbed first comes first.
        QTest::newRow("two available between the first two") << "available" << QList<int>{1, 0} << 1 << QList<int>{0, 10, 11, 1};
        QTest::newRow("the first selected to the end") << "selected" << QList<int>{0} << -1 << QList<int>{1, 0};
        QTest::newRow("the second above the first") << "selected" << QList<int>{1} << 0 << QList<int>{1, 0};
        QTest::newRow("foreign identifiers are left out") << "foreign" << QList<int>{0} << 0 << QList<int>{10, 0, 1};
    }
    // Makes the drag data for the source of the row, drops it and compares the objects of the
    // selected table. For drags from the left it also checks that the persons have left the
    // available table.
    void theObjectSheetTakesDrops()
    {
        QFETCH(QString, from);
        QFETCH(QList<int>, rows);
        QFETCH(int, dropRow);
        QFETCH(QList<int>, order);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookObjectsSelectionSheet *sheet = openObjectsSheet(itemAt({1, 2}));
        QVERIFY(sheet);
        // Both lists are copied before the drop, because the numbers in "order" refer to the state
        // before it.
        const ObjectList selectedBefore = sheet->selectedObjects();
        const ObjectList available = sheet->availableObjects();
        QVERIFY(available.size() >= 2);
        std::unique_ptr<QMimeData> data;
        ObjectList dragged;
        if (from == "selected") {
            QModelIndexList indexes;
            for (int row : rows)
                indexes << sheet->selectedObjectsModel()->index(row, 1);
            // For a move within the table the model writes the data itself, as in a real drag.
            data.reset(sheet->selectedObjectsModel()->mimeData(indexes));
        } else {
            // Dragged in the order given (the first one is grabbed first).
            for (int row : rows)
                dragged.push_back(available[size_t(row)]);
            data = std::make_unique<QMimeData>();
            ObjectList payload = dragged;
            QByteArray archive = BookObjectsSelectionSheet::archivedDataFromObjects(payload);
            if (from == "foreign") {
                // The payload is an array of identifiers. Three are added: one of a family, one of
                // another database and one that is no identifier. The single real person must
                // still arrive, and the others must neither appear nor spoil the drop.
                QCborArray ids = QCborValue::fromCbor(archive).toArray();
                ids.append(m_shown->context->idForObject(m_objects.family));
                ids.append(QStringLiteral("alr://another-database/Person/1"));
                ids.append(QStringLiteral("not an identifier"));
                archive = QCborValue(ids).toCbor();
            }
            data->setData(sheet->dragFromAvailableType(), archive);
        }
        QVERIFY(data);
        QVERIFY(dropOnSelectedTable(sheet, data.get(), dropRow));
        ObjectList expected;
        // Reads the expected order: 11 becomes the second dragged person, 1 the former second row.
        for (int index : order)
            expected.push_back(index >= 10 ? dragged[size_t(index - 10)] : selectedBefore[size_t(index)]);
        QCOMPARE(sheet->selectedObjects(), expected);
        for (BaseObject *object : dragged)
            QVERIFY(std::find(sheet->availableObjects().begin(), sheet->availableObjects().end(), object)
                    == sheet->availableObjects().end());
        // The available table takes no drop.
        QVERIFY(!sheet->availableObjectsModel()->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The sheet was cancelled, so the section still has its two persons although the table in
        // the sheet had changed.
        QCOMPARE(itemAt({1, 2})->children().size(), 2);
    }

    // A story section has no info column, no only-actions, no scopes and sorts by name only;
    // families sort by marriage date from the header.
    void storyAndFamilySheets()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookObjectsSelectionSheet *sheet = openObjectsSheet(itemAt({1, 4}));
        QVERIFY(sheet);
        // One column fewer than for persons, as there is no date to show for a story.
        QCOMPARE(sheet->availableObjectsModel()->columnCount(), 2);
        QCOMPARE(sheet->selectedObjectsModel()->columnCount(), 2);
        QVERIFY(pressMenuButton(sheet->actionsPopupButton()));
        QCOMPARE(menuTexts(), (QStringList{sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_AddAll"),
                                           sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_RemoveAll")}));
        auto *storySheet = qobject_cast<BookObjectBasedReportBuilderSectionItemConfigurationSheet *>(sheet);
        QVERIFY(storySheet);
        // The same sheet class serves persons, stories and families; the entity decides about its
        // columns, actions and ways of sorting.
        QCOMPARE(storySheet->entityName(), QStringLiteral("Story"));
        QVERIFY(pressMenuButton(storySheet->sortPopupButton()));
        QCOMPARE(menuTexts(), QStringList{sheetText("_BookObjectBasedReportBuilderSectionItemConfigurationSheet_SortByName")});
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // Families with marriage dates, then the header click.
        ManagedObjectContext *context = m_shown->context.get();
        // Deliberately not in order, so that a sorted result comes from the click and not from the
        // order of creation.
        for (const QString &date : {QStringLiteral("1950"), QStringLiteral("1901"), QStringLiteral("1930")}) {
            auto *family = context->insertNew<Family>(QStringLiteral("Family"));
            FamilyEvent *marriage = family->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_FamilyEvent_Marriage"));
            marriage->setValue(QStringLiteral("date"), date);
            // The sheet sorts by a cached date, which is brought up to date here after the event
            // was added.
            family->updateCachedValues();
        }
        sheet = openObjectsSheet(itemAt({1, 3}));
        QVERIFY(sheet);
        QHeaderView *header = sheet->availableObjectsTableView()->horizontalHeader();
        // Asks the model where the column is, as its place depends on which columns the entity
        // has.
        const int dateSection = sheet->availableObjectsModel()->sectionOfColumn(BookObjectsSelectionTableModel::InfoColumn1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(dateSection) + header->sectionSize(dateSection) / 2,
                                 header->height() / 2));
        QList<qint64> days;
        for (BaseObject *family : sheet->availableObjects()) {
            const QDate date = family->value(QStringLiteral("cached_marriageDateAsDate")).toDate();
            // A family without a valid marriage date gets the smallest number, so the check
            // expects the undated ones in front when sorting upwards.
            days << (date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        QVERIFY(days.size() >= 3);
        QVERIFY(std::is_sorted(days.begin(), days.end()));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // A chart page about one person; a relationship page needs both persons before Done.
    void theChartPageSheets()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        auto *ancestors = qobject_cast<BookChartPageReportBuilderSection *>(itemAt({1, 6}));
        QVERIFY(ancestors);
        // Counted before the sheet is opened, to show that confirming without a change does not
        // touch the book.
        const int undoSteps = pane->bookController()->undoManager()->count();
        QVERIFY(openSheetFromRowMenu(ancestors));
        QLineEdit *first = sheetField(QStringLiteral("personNameTextField"));
        QVERIFY(first);
        // An ancestor chart starts from one person, so the second field is left out entirely.
        QVERIFY(!sheetField(QStringLiteral("secondPersonNameTextField")));
        QCOMPARE(first->text(), m_objects.anna->fullNameWithBirthDateIfAvailable());
        // Unchanged: Done writes nothing.
        QVERIFY(sheetButton("_Common_DoneButton")->isEnabled());
        QTest::mouseClick(sheetButton("_Common_DoneButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(pane->bookController()->undoManager()->count(), undoSteps);

        clickRow(itemAt({1}));
        const QString relationship = ChartBuilderRegistry::localizedChartNameForClassName(QStringLiteral("RelationshipChartBuilder"));
        QVERIFY(!relationship.isEmpty());
        QVERIFY(pressBarButton(pane->addChartPageSectionPopupButton(), relationship));
        auto *page = qobject_cast<BookChartPageReportBuilderSection *>(itemAt({1, 7}));
        QVERIFY(page);
        // The new page asks for its persons by itself.
        QTRY_VERIFY(sheetField(QStringLiteral("secondPersonNameTextField")));
        QPushButton *done = sheetButton("_Common_DoneButton");
        QVERIFY(!done->isEnabled());
        QList<QPushButton *> choose;
        // Both buttons have the same text and are collected in the order they are found; the first
        // belongs to the first person, which the identifiers at the end confirm.
        for (QPushButton *button : QApplication::activeModalWidget()->findChildren<QPushButton *>())
            if (button->text() == booksText("_NewBookSheet_Choose"))
                choose << button;
        QCOMPARE(choose.size(), 2);
        const QList<Person *> persons{m_objects.anna, m_objects.ben};
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(choose[i], Qt::LeftButton);
            PersonSelectionWidget *picker = nullptr;
            QTRY_VERIFY((picker = openPicker<PersonSelectionWidget>()));
            picker->setSelectedObjects({persons[i]});
            picker->commit();
            ShownWindow::settle();
            // After Anna alone Done is still disabled; with Ben as well it becomes enabled.
            QCOMPARE(done->isEnabled(), i == 1);
        }
        QCOMPARE(sheetField(QStringLiteral("secondPersonNameTextField"))->text(), m_objects.ben->fullNameWithBirthDateIfAvailable());
        QTest::mouseClick(done, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The order matters for a relationship chart: the person of the first field comes first.
        QCOMPARE(page->personUniqueIDs(), (QStringList{m_objects.anna->uniqueID(), m_objects.ben->uniqueID()}));
    }

    // The stored report sheet: the section's report chosen, Done switches; without stored
    // reports a single disabled item and no Done.
    void theSavedReportSheet()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Added before the sheet opens, so that its pop-up has something to choose besides the
        // section's report. It is listed above that report.
        SavedReport *other = BookFixture::addSavedReport(m_shown->context.get(), QStringLiteral("A Earlier Report"), 1);
        auto *section = qobject_cast<BookSavedReportSection *>(itemAt({2, 1}));
        QVERIFY(section);
        QVERIFY(openSheetFromRowMenu(section));
        auto *popUp = sheetChild<QComboBox>(QStringLiteral("savedObjectPopUpButton"));
        QVERIFY(popUp);
        QCOMPARE(popUp->count(), 2);
        QCOMPARE(popUp->itemText(0), other->title());
        // The pop-up opens on the section's report, not simply on its first entry.
        QCOMPARE(popUp->currentText(), m_objects.savedReport->title());
        popUp->setCurrentIndex(0);
        // Setting the index in code does not emit activated(), which Qt keeps for a user's choice,
        // so the signal is sent by hand.
        Q_EMIT popUp->activated(0);
        QTest::mouseClick(sheetButton("_Common_DoneButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(section->savedReportUniqueID(), other->uniqueID());

        // A chart section in a database without stored charts.
        m_shown->context->deleteObject(m_objects.savedChart);
        QVERIFY(openSheetFromRowMenu(itemAt({2, 0})));
        popUp = sheetChild<QComboBox>(QStringLiteral("savedObjectPopUpButton"));
        QCOMPARE(popUp->count(), 1);
        // The entry that stands for "nothing there" fills the list, and Done stays disabled
        // because it is no real choice.
        QCOMPARE(popUp->itemText(0), booksText("_BookSavedChartPageReportBuilderSectionSheet_NoSavedCharts"));
        QVERIFY(!sheetButton("_Common_DoneButton")->isEnabled());
        QTest::mouseClick(sheetButton("_Common_CancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }


    // A list section holds persons and families in one list, each row with its own cells;
    // the entity pop-up lists what the report reads, the actions follow it.
    void theListSectionSheet()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookObjectsSelectionSheet *sheet = openObjectsSheet(itemAt({1, 5}));
        QVERIFY(sheet);
        auto *listSheet = qobject_cast<BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet *>(sheet);
        QVERIFY(listSheet);
        // The entities come from what the section's report reads; the section may hold other
        // objects all the same, like the family below.
        QCOMPARE(listSheet->entityNames(), QStringList{"Person"});
        QCOMPARE(listSheet->selectedEntityName(), QStringLiteral("Person"));
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), (QStringList{m_objects.anna->fullName(), m_objects.family->familyName()}));
        QAbstractItemModel *selected = sheet->selectedObjectsTableView()->model();
        // A person has an icon in the first column and a family has none, so the cells are made
        // for each row's object and not for the entity chosen in the pop-up.
        QVERIFY(!selected->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(selected->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(selected->index(1, 2).data().toString(), m_objects.family->value("cached_marriageDate").toString());
        QVERIFY(!namesIn(sheet->availableObjectsTableView()).contains(m_objects.anna->fullName()));
        // The actions menu, rebuilt for each opening, without duplicates.
        QVERIFY(pressMenuButton(sheet->actionsPopupButton()));
        // The menu is opened twice and compared with itself: a menu that was only added to would
        // show its items doubled the second time.
        const QStringList first = menuTexts();
        QVERIFY(pressMenuButton(sheet->actionsPopupButton()));
        QCOMPARE(menuTexts(), first);
        const QString prefix = QStringLiteral("_BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet_");
        QCOMPARE(first.value(0), booksText((prefix + "Select").toLatin1().constData()));
        // The first item names the group and cannot be chosen.
        QCOMPARE(menuItem(first.value(0)), 0);
        QVERIFY(first.contains(booksText((prefix + "OnlyLivingPersons").toLatin1().constData())));
        // The family moves within the list like any row.
        std::unique_ptr<QMimeData> data(sheet->selectedObjectsModel()->mimeData({sheet->selectedObjectsModel()->index(1, 1)}));
        QVERIFY(dropOnSelectedTable(sheet, data.get(), 0));
        QCOMPARE(namesIn(sheet->selectedObjectsTableView()), (QStringList{m_objects.family->familyName(), m_objects.anna->fullName()}));
        // Remove all empties both entities and disables Done.
        QVERIFY(pressMenuButton(sheet->actionsPopupButton(), booksText((prefix + "RemoveAll").toLatin1().constData())));
        QVERIFY(sheet->selectedObjects().empty());
        QVERIFY(!sheet->doneButton()->isEnabled());
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Emptying the sheet's list had no effect on the book, since the sheet was cancelled.
        QCOMPARE(itemAt({1, 5})->children().size(), 2);

        // A marriage list reads families: its sheet lists them and offers the family actions.
        clickRow(itemAt({1}));
        QVERIFY(pressBarButton(pane->addReportSectionPopupButton(),
                               booksText("_BookEditor_NameWithEllipsisExtension")
                                   .arg(BookReportBuilders::reportName(QStringLiteral("MarriageListReportBuilder")))));
        // The section that was just added asks for its objects by itself after the delay, so the
        // sheet is waited for and not opened from a menu.
        QTRY_VERIFY(sheetChild<QTableView>(QStringLiteral("selectedObjectsTableView")));
        auto *table = sheetChild<QTableView>(QStringLiteral("selectedObjectsTableView"));
        // The sheet object is reached from the table's model, as in openObjectsSheet(), which
        // cannot be used here because it would open the sheet itself.
        listSheet = qobject_cast<BookBaseObjectsBasedReportBuilderSectionItemConfigurationSheet *>(table->model()->parent());
        QVERIFY(listSheet);
        QCOMPARE(listSheet->selectedEntityName(), QStringLiteral("Family"));
        QVERIFY(namesIn(listSheet->availableObjectsTableView()).contains(m_objects.family->familyName()));
        QVERIFY(pressMenuButton(listSheet->actionsPopupButton(), booksText((prefix + "OnlyMarriedPersonsFamilies").toLatin1().constData())));
        // The actions follow the entity: what is offered for persons must not appear for families.
        QVERIFY(menuItem(booksText((prefix + "OnlyLivingPersons").toLatin1().constData())) < 0);
        for (BaseObject *family : listSheet->selectedObjects())
            QVERIFY(static_cast<Family *>(family)->isMarried());
        TestSupport::grabToPng(QApplication::activeModalWidget(), "bookeditorpane-listsheet");
        QTest::mouseClick(listSheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The object sheet over the sample tree and a 10 000-person tree, as a person sees it.
    void screenshotsOfTheObjectSheet_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshotsOfTheObjectSheet()
    {
        // Replaces the window by one with the tree and appearance of this row and returns a name
        // for the picture, so the editor must be opened afterwards.
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QElapsedTimer clock;
        clock.start();
        BookObjectsSelectionSheet *sheet = openObjectsSheet(itemAt({1, 2}));
        QVERIFY(sheet);
        // The times are written to the log for comparison and are not checked, as they depend on
        // the machine.
        qInfo() << "the sheet opened over" << sheet->allObjects().size() << "persons in" << clock.elapsed() << "ms";
        clock.restart();
        QTest::keyClicks(sheet->availableObjectsSearchField(), QStringLiteral("a"));
        qInfo() << "one keystroke:" << clock.elapsed() << "ms," << sheet->availableObjects().size() << "shown";
        // With thousands of persons the table must paint its rows; a widget for each row or cell
        // would show up here as a far higher number.
        QVERIFY(sheet->availableObjectsTableView()->viewport()->findChildren<QWidget *>().size() < 5);
        runEventLoop(150);
        TestSupport::grabToPng(QApplication::activeModalWidget(), "bookeditorpane-objectsheet-" + tag);
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The appearance belongs to the whole application and would otherwise stay dark for the
        // tests that follow.
        setDarkAppearance(false);
    }

    // Resting on a row shows its menu button after 0.05 s; a quick pass shows nothing.
    void hoverShowsTheMenuButton()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // The current row keeps its view, so it can be watched while the pointer passes.
        clickRow(itemAt({1, 1}));
        QWidget *viewport = outline()->viewport();
        // Leaves the row for another and comes back, so that the pointer enters row 1 anew and the
        // waiting time starts at a known moment.
        QTest::mouseMove(viewport, outline()->visualRect(indexOf(itemAt({1, 3}))).center());
        QCoreApplication::processEvents();
        QTest::mouseMove(viewport, outline()->visualRect(indexOf(itemAt({1, 1}))).center());
        QCoreApplication::processEvents();
        BookContentsListBaseItemView *current = outline()->itemViewAtIndex(indexOf(itemAt({1, 1})));
        QVERIFY(current);
        // Checked at once, when the 0.05 s cannot have passed on the row for a pointer that has
        // only just arrived.
        QVERIFY(!current->isContextMenuButtonVisible());
        // A quick pass: off again after 10 ms.
        QTest::qWait(10);
        QTest::mouseMove(viewport, outline()->visualRect(indexOf(itemAt({1, 4}))).center());
        QCoreApplication::processEvents();
        BookContentsListBaseItemView *rested = outline()->itemViewAtIndex(indexOf(itemAt({1, 4})));
        QVERIFY(rested);
        // Well over the 50 ms: the row the pointer rests on must show its button by now, and the
        // one left after 10 ms must not have caught up.
        runEventLoop(120);
        QVERIFY(!current->isContextMenuButtonVisible());
        QVERIFY(rested->isContextMenuButtonVisible());
        // The button is visible before it is fully opaque, so the end of its fading in is waited
        // for separately.
        QTRY_COMPARE(rested->contextMenuButton()->alpha(), 1.0);
        // Its menu deletes the row (after the question).
        QMenu *menu = rested->contextMenu();
        QVERIFY(actionWithText(menu, booksText("_BookEditor_ItemContextMenu_Delete")));
        // contextMenu() makes a menu for its caller, who has to delete it.
        delete menu;
    }

    // Waits until the preview has finished its rebuilds.
    bool previewSettled(BookEditorPane *pane, int timeout = 20000)
    {
        // Both conditions are needed. After a click the rebuild is only scheduled for a moment,
        // and no rebuild is running yet; during the rebuild nothing may be scheduled any more.
        // Either question alone could be answered too early.
        return QTest::qWaitFor([pane] {
            return !pane->isCurrentlyRebuildingNodesContainerForPreview()
                   && DelayedPerform::pendingPerformRequestCount(pane, BookEditorPane::DelayedUpdatePreviewViewKey) == 0;
        }, timeout);
    }
    BookReportView *previewView(BookEditorPane *pane) const
    {
        return pane->bookPreviewViewSubViewController()->bookReportView();
    }
    // Unlike clickRow() it neither scrolls nor waits, so several clicks fit into the time in which
    // requests are gathered. The row must already be in view.
    void clickRowQuickly(BookBaseItem *item)
    {
        const QModelIndex index = indexOf(item);
        QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, outline()->visualRect(index).center());
    }

    // The preview shows the pages of the selection: the first chapter with nothing selected,
    // a chapter's sections, one section, an object row's section.
    void thePreviewShowsTheSelectedPages()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QVERIFY(previewSettled(pane));
        BookReportView *view = previewView(pane);
        QVERIFY(view->reportNodesContainer());
        QVERIFY(view->layout() && view->layout()->pageCount() >= 1);
        const QString chapterTitle = QStringLiteral("The Lindqvists");
        // With nothing selected the preface is shown, so the title of the second chapter must not
        // be among the headings.
        QVERIFY(!headings(view->reportNodesContainer()).contains(chapterTitle));

        clickRow(itemAt({1}));
        QVERIFY(previewSettled(pane));
        const QStringList chapter = headings(view->reportNodesContainer());
        QCOMPARE(chapter.first(), chapterTitle);
        QVERIFY(chapter.contains(m_objects.anna->fullName()));
        // The page count of the whole chapter is the upper bound for that of a single section of
        // it.
        const int chapterPages = view->layout()->pageCount();

        clickRow(itemAt({1, 1}));
        QVERIFY(previewSettled(pane));
        // A section from the middle of a chapter is shown without the chapter's title.
        QVERIFY(!headings(view->reportNodesContainer()).contains(chapterTitle));
        QVERIFY(view->layout()->pageCount() < chapterPages);

        clickRow(itemAt({1, 0, 1}));
        QVERIFY(previewSettled(pane));
        // A report row stands for its section. This one is the first of the chapter, so the
        // chapter's title opens its pages.
        QCOMPARE(headings(view->reportNodesContainer()).first(), chapterTitle);
        QVERIFY(!pane->bookPreviewViewSubViewController()->errorBadge());
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-preview");
    }

    // Three clicks within the coalescing time give one rebuild, for the last; a click during a
    // rebuild is built once, right after it.
    void rebuildsAreCoalescedAndNeverOverlap()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QVERIFY(previewSettled(pane));
        // Taken once the preview is at rest, so that the rebuild from opening the editor is not
        // counted.
        const int before = pane->previewRebuildCount();
        // Three different rows, the last one in the preface; the headings compared below tell
        // which of them was built.
        clickRowQuickly(itemAt({1, 0}));
        clickRowQuickly(itemAt({1, 1}));
        clickRowQuickly(itemAt({0, 0}));
        QVERIFY(previewSettled(pane));
        QCOMPARE(pane->previewRebuildCount(), before + 1);
        // The expected headings come from building the same section directly, without the pane and
        // its timing.
        QCOMPARE(headings(previewView(pane)->reportNodesContainer()),
                 headings(ReportBookWrapper::initWithBookBaseItem(itemAt({0, 0}), m_shown->context.get())
                              ->buildNodesContainer(nullptr).get()));

        // The chapter takes several turns of the event loop; the click lands during it.
        clickRowQuickly(itemAt({1}));
        QVERIFY(QTest::qWaitFor([pane] { return pane->isCurrentlyRebuildingNodesContainerForPreview(); }, 5000));
        // Read while the rebuild is running and already counted, so exactly one more is expected
        // for the click that follows.
        const int during = pane->previewRebuildCount();
        clickRowQuickly(itemAt({2, 1}));
        // Confirms that the rebuild was still under way after the click; otherwise the test would
        // not have covered the overlap.
        QVERIFY(pane->isCurrentlyRebuildingNodesContainerForPreview());
        QVERIFY(previewSettled(pane));
        QCOMPARE(pane->previewRebuildCount(), during + 1);
        QCOMPARE(previewView(pane)->reportNodesContainer()->nodes().last().plainText(),
                 m_objects.savedReport->reportNodesContainer()->nodes().last().plainText());
    }

    // A section that cannot be built: no pages and the badge; an empty chapter: no pages and no
    // badge; the next good rebuild removes the badge.
    void theErrorBadgeComesAndGoes()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QVERIFY(previewSettled(pane));
        // Inserted at 2, before the appendix; the paths in chapter 1 used below stay valid.
        BookBaseItem *empty = pane->bookController()->addContentChapterAtIndex(2);
        // Ben is one of the two persons of section {1, 2}, so its report can no longer be built.
        // The section itself stays in the book.
        m_shown->context->deleteObject(m_objects.ben);
        m_shown->context->processPendingChanges();
        ShownWindow::settle();
        outline()->expandAll();
        clickRow(itemAt({1, 2}));
        QVERIFY(previewSettled(pane));
        ErrorBadgeLayer *badge = pane->bookPreviewViewSubViewController()->errorBadge();
        QVERIFY(badge && badge->isVisible());
        // No leftover pages: what was shown before must not stand beside the error as if it were
        // the section's.
        QVERIFY(!previewView(pane)->reportNodesContainer());
        runEventLoop(1600);
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-preview-error");

        clickRow(empty);
        QVERIFY(previewSettled(pane));
        // An empty chapter is no error. The badge from the section before has to go although there
        // are no pages now either.
        QVERIFY(!pane->bookPreviewViewSubViewController()->errorBadge());
        QVERIFY(!previewView(pane)->reportNodesContainer());

        // Back to the broken section first, so that the badge is there again and the good rebuild
        // after it is what removes it.
        clickRow(itemAt({1, 2}));
        QVERIFY(previewSettled(pane));
        QVERIFY(pane->bookPreviewViewSubViewController()->errorBadge());
        clickRow(itemAt({1, 0}));
        QVERIFY(previewSettled(pane));
        QVERIFY(!pane->bookPreviewViewSubViewController()->errorBadge());
        QVERIFY(previewView(pane)->reportNodesContainer());
    }

    // Ctrl and the wheel zoom the view, and the slider follows; the slider zooms the view, and
    // the zoom stays between 50 % and 600 %.
    void zoomingTheViewMovesTheSlider()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QVERIFY(previewSettled(pane));
        BookReportView *view = previewView(pane);
        QSlider *slider = pane->zoomSlider();
        const int before = slider->value();
        const QPointF centre = view->viewport()->rect().center();
        auto wheel = [&](int notches) {
            // One notch of a wheel is an angle of 120. The position is given in the viewport and
            // on the screen, and Ctrl makes it a zoom instead of scrolling.
            QWheelEvent event(centre, view->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &event);
        };
        wheel(2);
        QVERIFY(view->zoomFactor() > before / 100.0);
        // The slider holds whole percents and the view a factor, so the factor is rounded before
        // the two are compared.
        QCOMPARE(slider->value(), int(std::lround(view->zoomFactor() * 100)));
        // Sixty notches down are far more than needed to reach the lower limit, so the zoom must
        // stop at exactly 0.5 and the slider at 50.
        wheel(-60);
        QCOMPARE(view->zoomFactor(), 0.5);
        QCOMPARE(slider->value(), 50);
        slider->setFocus();
        // End jumps to the slider's maximum of 600, which is a factor of 6.0.
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(view->zoomFactor(), 6.0);
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(view->zoomFactor(), slider->value() / 100.0);
    }

    // Save as PDF: the proposed name, the progress sheet's text, the file, the document
    // information and the alert whose second button opens the file.
    void savingAsPDF_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<bool>("open");
        // Without a title the common text for unnamed things is used for the file. A title that
        // already ends in the extension, in capitals here, gets no second one.
        QTest::newRow("no title, OK") << QString() << L10n::core("_Common_UnnamedTitle", "CoreCommon") + ".pdf" << false;
        QTest::newRow("title without the dot, Open") << "Mypdf" << "Mypdf.pdf" << true;
        QTest::newRow("title with the extension") << "X.PDF" << "X.PDF" << false;
    }
    void savingAsPDF()
    {
        QFETCH(QString, title);
        QFETCH(QString, proposed);
        QFETCH(bool, open);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        pane->book()->setTitle(title);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QString proposedName;
        // Answers in place of the save panel: notes the proposed name and at once returns the path
        // in the temporary folder, as if the user had chosen it.
        PublishingSavePanel::setRunner([&](QWidget *, const QString &name, const QString &extension,
                                           const PublishingSavePanel::Completion &done) {
            proposedName = QFileInfo(name).fileName();
            QCOMPARE(extension, QStringLiteral("pdf"));
            done(output);
        });
        OpenedUrls opened;
        // From here on file addresses go to the collector and no other program is started. The
        // handler is taken off again at the end, since the collector is a local object.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        QStringList progressTexts;
        QTimer watch;
        QPointer<QProgressBar> watchedBar;
        // Keeps each text once. The window does not exist before the export starts, so a missing
        // window or label is simply passed over.
        const auto sample = [&] {
            if (ProgressWindow *progress = pane->pdfWriterProgressWindow())
                if (progress->progressText() && !progressTexts.contains(progress->progressText()->text()))
                    progressTexts << progress->progressText()->text();
        };
        // Reports can follow each other without a turn of the event loop, so the text is also read
        // each time the bar moves on: it still shows the report before.
        connect(&watch, &QTimer::timeout, [&] {
            // Reads the text on each tick too, not just when the bar moves, so that the first text
            // is caught as well.
            sample();
            ProgressWindow *progress = pane->pdfWriterProgressWindow();
            if (progress && progress->determinateProgressIndicator() && !watchedBar) {
                // Remembered in a guarded pointer so that the bar is connected once and not again
                // on each tick. The timer is the receiver of that connection, so it ends with the
                // timer and the lambda is not called after the test.
                watchedBar = progress->determinateProgressIndicator();
                connect(watchedBar.data(), &QProgressBar::valueChanged, &watch, sample);
            }
        });
        watch.start(1);
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF")));
        QCOMPARE(proposedName, proposed);
        // Up to a minute, as the whole book is laid out and drawn before the alert opens.
        QVERIFY(QTest::qWaitFor([pane] { return pane->pdfSavedAlert() && pane->pdfSavedAlert()->isOpen(); }, 60000));
        watch.stop();
        QVERIFY(QFileInfo(output).size() > 1000);
        // The sheet counted the reports, and closed.
        QVERIFY2(progressTexts.contains(booksText("_PDFWriter_Progress_ProgressText").arg(3).arg(10)),
                 qPrintable(progressTexts.join(QLatin1Char('|'))));
        // The progress sheet must be gone before the user deals with the alert.
        QVERIFY(!pane->pdfWriterProgressWindow()->progressWindow()->isVisible());
        AlertPresenter *alert = pane->pdfSavedAlert();
        QCOMPARE(alert->buttonTitles(), (QStringList{L10n::core("_Common_OKButton", "CoreCommon"),
                                                     booksText("_Books_SaveAsPDF_Open_In_Preview")}));
        TestSupport::grabToPng(alert->messageBox(), "bookeditorpane-pdf-saved");
        QTest::mouseClick(alert->buttonForResponse(open ? AlertPresenter::SecondButtonReturn : AlertPresenter::FirstButtonReturn),
                          Qt::LeftButton);
        ShownWindow::settle();
        // OK opens nothing, and the second button opens the saved file once.
        QCOMPARE(opened.urls, open ? QList<QUrl>{QUrl::fromLocalFile(output)} : QList<QUrl>());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        PublishingSavePanel::setRunner({});
    }

    // Saves the book as PDF from the publish menu into the path and closes the success alert.
    bool saveAsPDFFromThePublishMenu(BookEditorPane *pane, const QString &output)
    {
        // The path is passed in by the caller and used through a reference, so the runner must not
        // stay installed after this function.
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &done) { done(output); });
        const bool chosen = pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF"));
        // A command that was not offered or was disabled ends the waiting at once; otherwise the
        // alert is awaited for up to a minute.
        const bool saved =
            chosen && QTest::qWaitFor([pane] { return pane->pdfSavedAlert() && pane->pdfSavedAlert()->isOpen(); }, 60000);
        // Removed whether or not the export succeeded, before the references in the runner become
        // invalid.
        PublishingSavePanel::setRunner({});
        if (saved) {
            QTest::mouseClick(pane->pdfSavedAlert()->buttonForResponse(AlertPresenter::FirstButtonReturn), Qt::LeftButton);
            ShownWindow::settle();
        }
        // True means that the alert came and the file has contents; on false the caller stops
        // through its QVERIFY.
        return saved && QFileInfo(output).size() > 0;
    }
    // Opens the book's settings from the bar's button; chooses the item of that text in the
    // pop-up that offers it, with the keyboard as a user would.
    bool openBookSettings(BookEditorPane *pane)
    {
        // The panel is checked for existence first, as it is made when it is opened for the first
        // time.
        ButtonBarButton *settings = pane->bookSettingsButton();
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
        ShownWindow::settle();
        return pane->bookConfigurationView()
               && QTest::qWaitFor([pane] { return pane->bookConfigurationView()->isVisible(); });
    }
    bool chooseInBookSettings(BookEditorPane *pane, const QString &itemText)
    {
        if (!openBookSettings(pane))
            return false;
        for (QComboBox *popup : pane->bookConfigurationView()->findChildren<QComboBox *>()) {
            // The pop-up is recognised by offering the text, so neither its name nor its position
            // is needed. The first visible one that has it is used.
            const int target = popup->findText(itemText);
            if (target < 0 || !popup->isVisible())
                continue;
            popup->setFocus();
            // One key press moves one entry. The direction is decided before each press, so it
            // works from above and from below the wanted entry.
            while (popup->currentIndex() != target)
                QTest::keyClick(popup, popup->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
            // The popover is closed before returning, because the next click elsewhere would
            // otherwise be spent on closing it.
            BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
            ShownWindow::settle();
            return true;
        }
        return false;
    }

    // A list section shows its entries as a list or as a table, as its row menu or, when the
    // menu leaves it to the book, the book's settings say; the preview and the PDF follow.
    void theListModeShapesTheListsPages_data()
    {
        QTest::addColumn<QString>("modeKey");
        QTest::addColumn<bool>("bookShowsTables");
        QTest::addColumn<bool>("asList");
        // In the first two rows the section's own mode goes against the book's setting, which
        // shows that it wins; in the last two it defers to the book and the setting alone decides.
        QTest::newRow("list, whatever the book says") << "_Reports_ListMode_PrefersList" << true << true;
        QTest::newRow("table, whatever the book says") << "_Reports_ListMode_PrefersTable" << false << false;
        QTest::newRow("the book's lists") << "_Reports_ListMode_BookSetting" << false << true;
        QTest::newRow("the book's tables") << "_Reports_ListMode_BookSetting" << true << false;
    }
    // Puts one person into the list section, sets the book's setting and the section's mode, and
    // counts tables and entries in the preview. The same entry is then looked for in the text of
    // the whole book's PDF.
    void theListModeShapesTheListsPages()
    {
        QFETCH(QString, modeKey);
        QFETCH(bool, bookShowsTables);
        QFETCH(bool, asList);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // The list section lists a person of the sample tree with a known birth.
        Person *born = nullptr;
        // Takes the first person with a known birth, because the entry of the list names the birth
        // and could not be told apart without one.
        for (BaseObject *object : m_shown->context->allObjectsOfEntity(QStringLiteral("Person")))
            if (auto *person = static_cast<Person *>(object); !person->cachedBirthDate().isEmpty() && !born)
                born = person;
        QVERIFY(born);
        auto *list = qobject_cast<BookBaseReportBuilderSection *>(itemAt({1, 5}));
        QVERIFY(list && ReportBuilderRegistry::supportsListModeConfiguration(list->reportBuilderClassName()));
        // Just this person, so a list has exactly one entry and a table has one row of contents.
        pane->bookController()->updateReportBuilderSection(list, {born});
        ShownWindow::settle();
        // The book begins with lists, so the setting is only touched where tables are wanted. The
        // comparison below confirms both starting points.
        if (bookShowsTables)
            QVERIFY(chooseInBookSettings(pane, L10n::core(QStringLiteral("_BookSettings_ListMode_Tables"), QStringLiteral("CoreReports"))));
        QCOMPARE(pane->book()->bookConfiguration()->listMode(),
                 int(bookShowsTables ? BookConfiguration::TablesListMode : BookConfiguration::ListsListMode));

        clickRow(list);
        QVERIFY(pressRowMenuButton(list, L10n::core(modeKey, QStringLiteral("CoreReports"))));
        QVERIFY(pressRowMenuButton(list));
        QCOMPARE(m_checkedMenuItems, QStringList{L10n::core(modeKey, QStringLiteral("CoreReports"))});
        QVERIFY(previewSettled(pane));
        const ReportNodesContainer *shown = previewView(pane)->reportNodesContainer();
        QVERIFY(shown);
        // Prefers the name cached for sorting and works it out only when nothing is cached.
        const QString name = born->value(QStringLiteral("cached_fullNameForSorting")).toString().isEmpty()
                                 ? born->fullNameForSorting()
                                 : born->value(QStringLiteral("cached_fullNameForSorting")).toString();
        const QString birthTitle = LocalizationManager::localizationManagerForLocaleIdentifier(
                                       LocalizationManager::defaultLocalizationIdentifier())
                                       ->string(QStringLiteral("BirthColumn"));
        const QString birth = DateParser::displayStringForDateString(born->cachedBirthDate());
        // The beginning of an entry: name, dash, the title of the birth column, colon and date. A
        // table keeps these in separate cells, so this run of text does not appear there.
        const QString entry = name + QStringLiteral(" \u2014 ") + birthTitle + QStringLiteral(": ") + birth;
        int tables = 0;
        QStringList entries;
        for (const ReportNode &node : shown->nodes()) {
            // The comparison adds 1 for a table and 0 otherwise. Entries are recognised as
            // paragraphs whose first run is bold, which sets them apart from ordinary text.
            tables += node.kind == ReportNode::Table;
            if (node.kind == ReportNode::Paragraph && !node.runs.isEmpty() && node.runs.first().bold)
                entries << node.plainText();
        }
        QCOMPARE(tables, asList ? 0 : 1);
        QCOMPARE(entries.size(), asList ? 1 : 0);
        if (asList)
            QVERIFY2(entries.first().startsWith(entry), qPrintable(entries.first()));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookeditorpane-listmode-%1").arg(asList ? "list" : "table"));

        // The whole book's PDF shows the list the same way.
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        const QString text = TestSupport::pdfPageTexts(output).join(QLatin1Char(' '));
        // The text is empty when the tool for reading PDFs is missing. The preview has been
        // checked by then, so the rest is skipped and not counted as a failure.
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        QVERIFY2(text.contains(name), qPrintable(text.left(2000)));
        // The name has to be there in both modes; the form of the entry is what tells the list
        // from the table.
        QCOMPARE(text.contains(entry), asList);
    }

    // The serialized chart of the preview's first embedded chart (empty: none).
    QByteArray previewChart(BookEditorPane *pane) const
    {
        // Compares charts by their serialized bytes, which contain what would be drawn, instead of
        // by pictures. Must not be called while the preview has no nodes.
        for (const ReportNode &node : previewView(pane)->reportNodesContainer()->nodes())
            if (node.kind == ReportNode::EmbeddedChart && node.chart)
                return node.chart->serialize();
        return {};
    }

    // A report's embedded chart is drawn with the chart style kept with the item: switching the
    // style's dark appearance in the row's style popover changes the chart in the preview, and
    // switching it back brings the same chart again.
    void anEmbeddedChartFollowsTheItemsChartStyle()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookBaseItem *row = itemAt({1, 0, 0});
        // Makes sure that the report embeds a chart, as the menu offers the chart's style only
        // then.
        row->reportBuilderConfiguration()->setValue(PersonReportBuilderConfiguration::IncludeAncestorChartKey, true);
        clickRow(itemAt({1, 0}));
        QVERIFY(previewSettled(pane));
        // The chart in its first state is the reference for both rounds.
        const QByteArray light = previewChart(pane);
        QVERIFY(!light.isEmpty());
        const QString darkTitle = L10n::core(QStringLiteral("_ChartStyle_DarkAppearance"), QStringLiteral("CoreCharts"));
        // Round 0 switches the dark appearance on and expects another chart; round 1 switches it
        // off and expects the bytes of the beginning.
        for (int round = 0; round < 2; ++round) {
            // A click right after the popover closed would only close it.
            runEventLoop(BaseFloatingWidget::VeryRecentlyMilliseconds + 100);
            QVERIFY(pressRowMenuButton(row, booksText("_BookEditor_ItemContextMenu_ChartStyleConfiguration")));
            ConfigurationView *panel = nullptr;
            QTRY_VERIFY((panel = openPopover()));
            QCheckBox *dark = nullptr;
            for (QCheckBox *box : panel->findChildren<QCheckBox *>())
                if (box->text() == darkTitle && box->isVisible())
                    dark = box;
            QVERIFY(dark);
            // The state of the box shows whether the choice of the round before was kept with the
            // item.
            QCOMPARE(dark->isChecked(), round == 1);
            // The click goes to the box at the left end, since the middle of a wide check box may
            // lie beyond its text.
            QTest::mouseClick(dark, Qt::LeftButton, {}, QPoint(8, dark->height() / 2));
            QVERIFY(previewSettled(pane));
            if (round == 0)
                TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-preview-dark-chart");
            BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
            ShownWindow::settle();
            QVERIFY(previewSettled(pane));
            const QByteArray chart = previewChart(pane);
            QVERIFY(!chart.isEmpty());
            QCOMPARE(chart == light, round == 1);
        }
    }

    // Clicks the check box of that text in the book's settings.
    bool clickInBookSettings(BookEditorPane *pane, const QString &checkBoxText)
    {
        // Returns false if the settings did not open or show no such box; the callers check this,
        // so a missing setting is not mistaken for one without effect.
        if (!openBookSettings(pane))
            return false;
        for (QCheckBox *box : pane->bookConfigurationView()->findChildren<QCheckBox *>()) {
            if (box->text() != checkBoxText || !box->isVisible())
                continue;
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            BaseFloatingWidget::closeAllCurrentWidgetsInWindow();
            ShownWindow::settle();
            return true;
        }
        return false;
    }

    // The book's settings hold for all its reports: their language, private information left
    // out, and sources cited or not; the preview and the PDF follow each.
    void theBookSettingsHoldForItsReports_data()
    {
        // Each row changes one setting. The test finds a text that is there before and must be
        // gone after; for the language there is also a new text that must appear.
        QTest::addColumn<QString>("setting");
        QTest::newRow("language") << "language";
        QTest::newRow("private information") << "private";
        QTest::newRow("citations") << "citations";
    }
    // Prepares a person with a birth date and sources, chooses the text that gives the setting
    // away, checks the preview before and after the change, and then looks for the same signs in
    // the PDF.
    void theBookSettingsHoldForItsReports()
    {
        QFETCH(QString, setting);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        ManagedObjectContext *context = m_shown->context.get();
        // A person of the sample tree with a known birth and with sources, in the person
        // section and (as a list) in the list section, beside another one.
        Person *chosen = nullptr, *other = nullptr;
        // Counts sources cited for the person directly and those cited for one of the person's
        // events.
        const auto citesSources = [](const Person *person) {
            bool cites = !person->toMany(QStringLiteral("sourceRelations")).empty();
            for (BaseObject *event : person->toMany(QStringLiteral("events")))
                cites = cites || !event->toMany(QStringLiteral("sourceRelations")).empty();
            return cites;
        };
        for (BaseObject *object : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            auto *person = static_cast<Person *>(object);
            // The first suitable person is taken as chosen. Others fall through to the second
            // branch, so "other" is a different person, with a name but not necessarily with
            // sources.
            if (!chosen && !person->cachedBirthDate().isEmpty() && citesSources(person))
                chosen = person;
            else if (!other && !person->fullName().isEmpty())
                other = person;
        }
        QVERIFY(chosen && other);
        const auto previewText = [&] {
            QStringList texts;
            for (const ReportNode &node : previewView(pane)->reportNodesContainer()->nodes())
                texts << node.plainText();
            return texts.join(QLatin1Char('\n'));
        };
        auto *personSection = qobject_cast<BookBaseObjectSection *>(itemAt({1, 0}));
        personSection->setBaseObjectUniqueID(chosen->uniqueID());
        auto *list = qobject_cast<BookBaseReportBuilderSection *>(itemAt({1, 5}));
        // For the language, more persons than the preview shows, so that it says how many more
        // the book holds; and a title page with the book's date.
        QList<BaseObject *> listed{chosen, other};
        // Three more than the preview shows, so the line at its end must speak of exactly 3
        // further entries, in the language of the book.
        if (setting == "language") {
            for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person")))
                if (listed.size() < BookEditorPane::PreviewMaximumObjectCount + 3 && !listed.contains(person))
                    listed << person;
            QCOMPARE(listed.size(), BookEditorPane::PreviewMaximumObjectCount + 3);
            clickRow(itemAt({0, 0}));
            // The title page goes behind the preface's first section, so the paths into chapter 1
            // stay as they are.
            QVERIFY(pressBarButton(pane->addBookElementsPopupButton(),
                                   BookReportBuilders::reportName(BookTitlePageReportBuilder::ClassName)));
        }
        pane->bookController()->updateReportBuilderSection(list, listed);
        // In list form each entry holds name and birth title side by side, which the texts to look
        // for are built on.
        list->setCustomListMode(BookBaseItem::PrefersListMode);
        ShownWindow::settle();
        // Citations are judged by the person's own report, the other settings by the list.
        BookBaseItem *shown = setting == "citations" ? static_cast<BookBaseItem *>(personSection) : list;
        const QString name = chosen->fullNameForSorting();
        const auto reports = [&](const char *key, const QString &language) {
            return LocalizationManager::localizationManagerForLocaleIdentifier(language)->string(QString::fromLatin1(key));
        };
        // What tells the setting apart, before and after.
        QString before, after;
        // For the language the entry differs in the title of the birth column, English before and
        // German after. The check that the two differ guards against a missing translation, which
        // would make the test meaningless.
        if (setting == "language") {
            before = name + QStringLiteral(" \u2014 ") + reports("BirthColumn", "en") + QStringLiteral(":");
            after = name + QStringLiteral(" \u2014 ") + reports("BirthColumn", "de") + QStringLiteral(":");
            QVERIFY(after != before);
            QVERIFY(previewSettled(pane));
            clickRow(shown);
            QVERIFY(previewSettled(pane));
            QVERIFY(previewText().contains(reports("BookMoreInThePrintedBook", "en").arg(3)));
        } else if (setting == "private") {
            // Ben is Anna's partner, with a report of his own and a place in hers and the family's.
            chosen->setIsPrivate(true);
            // The mark on Ben and on the chosen person must reach the context before the preview
            // is built again.
            m_objects.ben->setIsPrivate(true);
            context->processPendingChanges();
            before = name;
        } else {
            before = reports("SourcesHeading", "en");
        }
        clickRow(shown);
        QVERIFY(previewSettled(pane));
        // The sign must be there before the change; otherwise its absence later would prove
        // nothing.
        QVERIFY2(previewText().contains(before), qPrintable(previewText().left(1500)));
        if (setting == "language")
            QVERIFY(chooseInBookSettings(pane, LocalizationManager::localizationNameForIdentifier(QStringLiteral("de"))));
        else
            QVERIFY(clickInBookSettings(pane, L10n::core(setting == "private" ? QStringLiteral("_BookSettings_HidePrivateInformation")
                                                                                : QStringLiteral("_BookSettings_ShowCitations"),
                                                         QStringLiteral("CoreReports"))));
        QVERIFY(previewSettled(pane));
        const QString changed = previewText();
        QVERIFY2(!changed.contains(before), qPrintable(changed.left(1500)));
        if (!after.isEmpty())
            QVERIFY2(changed.contains(after), qPrintable(changed.left(1500)));
        if (setting == "language")
            QVERIFY2(changed.contains(reports("BookMoreInThePrintedBook", "de").arg(3)), qPrintable(changed.right(500)));
        // The setting takes out the private person and not the whole list.
        if (setting == "private")
            QVERIFY(changed.contains(other->fullNameForSorting()));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookeditorpane-settings-") + setting);

        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        const QString text = TestSupport::pdfPageTexts(output).join(QLatin1Char(' '));
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // The PDF covers the whole book, so the text must be gone from each report and not only
        // from the section shown.
        QVERIFY2(!text.contains(before), qPrintable(text.left(3000)));
        if (!after.isEmpty())
            QVERIFY(text.contains(after));
        if (setting == "language") {
            // The pages' numbers, the default chapter titles and the title page's date in
            // the book's language too.
            QVERIFY2(text.contains(reports("PageNumberOfCount", "de").arg(1).arg(QString())), qPrintable(text.left(3000)));
            // An empty text in place of the page count leaves the words up to the number, which
            // match whatever the count is.
            QVERIFY(!text.contains(reports("PageNumberOfCount", "en").arg(1).arg(QString())));
            QVERIFY(text.contains(reports("BookAppendixTitle", "de")));
            // The title of the appendix is a default one, so it has to change with the language; a
            // title typed by the user would not.
            QVERIFY(!text.contains(reports("BookAppendixTitle", "en")));
            QVERIFY2(text.contains(QLocale(QStringLiteral("de")).toString(m_book->date(), QStringLiteral("d MMMM yyyy"))),
                     qPrintable(text.left(1000)));
        }
        if (setting == "private") {
            QVERIFY(text.contains(m_objects.anna->fullName()));
            QVERIFY2(!text.contains(m_objects.ben->fullName()), qPrintable(text.left(3000)));
        }
    }

    // Anna's private son Carl and her private stay in Secretplace, beside her birth in
    // Uppsala; the places have coordinates, for the map.
    void addPrivateRelativeAndEvent(ManagedObjectContext *context)
    {
        // Makes a place with coordinates. The context is captured by value as a pointer, and the
        // place belongs to the context afterwards.
        auto placeAt = [context](const QString &name, double latitude, double longitude) {
            auto *place = static_cast<Place *>(context->createNewPlace());
            place->setPlaceName(name);
            Coordinate *coordinate = place->createCoordinate();
            coordinate->setLatitude(latitude);
            coordinate->setLongitude(longitude);
            return place;
        };
        // The public counterpart: Uppsala must still be in the reports after the private stay has
        // gone.
        PersonEvent *born = m_objects.anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        born->setDate(QStringLiteral("1921"));
        born->setAssignedPlace(placeAt(QStringLiteral("Uppsala"), 59.86, 17.64));
        PersonEvent *stay = m_objects.anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Residence"));
        stay->setDate(QStringLiteral("1950"));
        stay->setAssignedPlace(placeAt(QStringLiteral("Secretplace"), 63.18, 14.64));
        // The event alone is private and not Anna, so her reports stay but must leave this stay
        // out.
        stay->setIsPrivate(true);
        Person *carl = context->createNewPerson();
        carl->setFirstName(QStringLiteral("Carl"));
        carl->setLastName(QStringLiteral("Lindqvist"));
        carl->setGender(Person::Male);
        carl->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"))->setDate(QStringLiteral("1948"));
        // Carl is private as a person. Added to the family below, he would appear as a relative in
        // reports about Anna.
        carl->setIsPrivate(true);
        m_objects.family->addChildToFamily(carl);
        context->processPendingChanges();
    }

    // With private information left out, every report of a book leaves out private relatives
    // and private events, in the preview and in the PDF; what is not private stays.
    void privateInformationIsLeftOutOfEveryReport_data()
    {
        QTest::addColumn<QString>("builder");
        QTest::addColumn<QStringList>("privateTexts");
        QTest::addColumn<QString>("staying");
        const QStringList both{QStringLiteral("Carl"), QStringLiteral("Secretplace")};
        // Each row names texts that the report shows at first and must lose, and one that has to
        // stay. The narrative and the timeline show relatives as well as events, the map and the
        // events list only the places.
        QTest::newRow("kinship") << "KinshipReportBuilder" << QStringList{QStringLiteral("Carl Lindqvist")} << "Ben Lindqvist";
        QTest::newRow("narrative") << "NarrativeReportBuilder" << both << "Uppsala";
        QTest::newRow("timeline") << "TimelineReportBuilder" << both << "Uppsala";
        QTest::newRow("map") << "MapReportBuilder" << QStringList{QStringLiteral("Secretplace")} << "Uppsala";
        QTest::newRow("person events") << "PersonEventsReportBuilder" << QStringList{QStringLiteral("Secretplace")} << "Uppsala";
        // The status names nobody, so both texts are empty and the row of its table with the
        // number of persons is compared instead.
        QTest::newRow("status") << "StatusReportBuilder" << QStringList() << QString();
    }
    // Shows one report before and after private information is hidden, first in the preview and
    // then in the PDF of the whole book. That the private texts are there at first is checked as
    // well, so the second check cannot pass by accident.
    void privateInformationIsLeftOutOfEveryReport()
    {
        QFETCH(QString, builder);
        QFETCH(QStringList, privateTexts);
        QFETCH(QString, staying);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        ManagedObjectContext *context = m_shown->context.get();
        addPrivateRelativeAndEvent(context);
        BookBaseItem *shown = nullptr;
        if (builder == QLatin1String("StatusReportBuilder")) {
            // The status does not belong to a person, so it becomes a section of its own in the
            // preface, after the section that is there.
            shown = pane->bookController()->addGenericReportBuilderSectionInChapter(
                qobject_cast<BookChapter *>(itemAt({0})), builder, 1);
        } else {
            shown = itemAt({1, 0});
            // The person section is reduced to the one report under test, so nothing in the
            // preview comes from another.
            pane->bookController()->updateBaseObjectSection(qobject_cast<BookBaseObjectSection *>(shown), {builder});
        }
        QVERIFY(shown);
        ShownWindow::settle();
        outline()->expandAll();
        // The status counts persons: all of them, then those not private.
        int persons = 0, privatePersons = 0;
        for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person"))) {
            ++persons;
            // isPrivate() counts as 1 or 0. At least one private person must exist, or both counts
            // would be the same.
            privatePersons += person->isPrivate();
        }
        QVERIFY(privatePersons > 0);
        const QString personsTitle = LocalizationManager::localizationManagerForLocaleIdentifier(
                                         LocalizationManager::defaultLocalizationIdentifier())
                                         ->string(QStringLiteral("StatusPersons"));
        const auto previewText = [&] {
            QStringList texts;
            for (const ReportNode &node : previewView(pane)->reportNodesContainer()->nodes()) {
                texts << node.plainText();
                // The plain text of a node does not cover the cells of a table here, so its rows
                // are added, with the cells joined by a bar.
                for (const QStringList &row : node.rows)
                    texts << row.join(QLatin1Char('|'));
            }
            return texts.join(QLatin1Char('\n'));
        };
        // Title and number joined like the cells above, for example "Persons|12", so the number is
        // checked in its own row.
        const auto personsRow = [&](int count) { return personsTitle + QLatin1Char('|') + QString::number(count); };

        clickRow(shown);
        QVERIFY(previewSettled(pane));
        QString text = previewText();
        for (const QString &hidden : privateTexts)
            QVERIFY2(text.contains(hidden), qPrintable(hidden + QStringLiteral(" in\n") + text.left(2000)));
        if (!staying.isEmpty())
            QVERIFY2(text.contains(staying), qPrintable(text.left(2000)));
        if (privateTexts.isEmpty())
            QVERIFY2(text.contains(personsRow(persons)), qPrintable(text.left(2000)));

        QVERIFY(clickInBookSettings(pane, L10n::core(QStringLiteral("_BookSettings_HidePrivateInformation"), QStringLiteral("CoreReports"))));
        QVERIFY(previewSettled(pane));
        text = previewText();
        for (const QString &hidden : privateTexts)
            QVERIFY2(!text.contains(hidden), qPrintable(hidden + QStringLiteral(" in\n") + text.left(2000)));
        if (!staying.isEmpty())
            QVERIFY2(text.contains(staying), qPrintable(text.left(2000)));
        // Private persons are left out of the count too, since the number alone would give away
        // that there are more.
        if (privateTexts.isEmpty())
            QVERIFY2(text.contains(personsRow(persons - privatePersons)), qPrintable(text.left(2000)));
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookeditorpane-private-") + QString(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

        // Nowhere in the whole book.
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        const QString pdf = TestSupport::pdfPageTexts(output).join(QLatin1Char(' '));
        if (pdf.isEmpty())
            QSKIP("pdftotext is not installed");
        // Both names are looked for in each data row, whichever report was shown, because the
        // other sections of the book also deal with Anna and her family.
        for (const QString &hidden : QStringList{QStringLiteral("Carl Lindqvist"), QStringLiteral("Secretplace")})
            QVERIFY2(!pdf.contains(hidden), qPrintable(hidden + QStringLiteral(" in\n") + pdf.left(3000)));
        if (!staying.isEmpty())
            QVERIFY(pdf.contains(staying));
    }

    // Cited sources are numbered: in the preview each section from 1, in the PDF through the
    // whole book, a citation keeping its number wherever it is cited again and listed once in
    // each report.
    void citationsAreNumberedThroughTheBook()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        ManagedObjectContext *context = m_shown->context.get();
        // Makes a source with a title, cites it for the object with a page, and returns it so that
        // it can be cited again elsewhere.
        auto cite = [context](BaseObject *container, const QString &title, const QString &page) {
            BaseObject *source = context->createNewSourceAndAssignDefaultTemplate(false);
            source->setValue(QStringLiteral("title"), title);
            SourceRelation::createSourceRelation(container, source)->setValue(QStringLiteral("page"), page);
            return source;
        };
        // Anna's register is cited for her and again, with the same page, for her birth.
        BaseObject *registerSource = cite(m_objects.anna, QStringLiteral("Uppsala Parish Register"), QStringLiteral("p. 12"));
        PersonEvent *born = m_objects.anna->addNewEventWithConclusionTypeIdentifier(QStringLiteral("_PersonEvent_Birth"));
        born->setDate(QStringLiteral("1921"));
        // The same source with the same page as for Anna herself; this makes it one citation used
        // in two places and not two.
        SourceRelation::createSourceRelation(born, registerSource)->setValue(QStringLiteral("page"), QStringLiteral("p. 12"));
        cite(m_objects.ben, QStringLiteral("Census of 1930"), QString());
        context->processPendingChanges();
        // Ben's own section comes first in the book, then the one of Anna and Ben.
        auto *personSection = qobject_cast<BookBaseObjectSection *>(itemAt({1, 0}));
        // The order of the citations in the book is turned round by this: Ben's register comes up
        // first in the whole book, Anna's first in the section {1, 2}.
        personSection->setBaseObjectUniqueID(m_objects.ben->uniqueID());
        pane->bookController()->updateBaseObjectSection(personSection, {QStringLiteral("PersonReportBuilder")});
        ShownWindow::settle();
        outline()->expandAll();
        const QString anna = QStringLiteral("Uppsala Parish Register, p. 12"), ben = QStringLiteral("Census of 1930");

        clickRow(itemAt({1, 2}));
        QVERIFY(previewSettled(pane));
        QStringList lines;
        for (const ReportNode &node : previewView(pane)->reportNodesContainer()->nodes())
            lines << node.plainText();
        // The preview numbers this section by itself, and Anna stands first in it, so her source
        // gets 1 and Ben's 2.
        QVERIFY2(lines.contains(QStringLiteral("[1] ") + anna), qPrintable(lines.join(QLatin1Char('\n')).left(2000)));
        QVERIFY(lines.contains(QStringLiteral("[2] ") + ben));
        // Cited for Anna and for her birth, but listed once under its number.
        QCOMPARE(lines.filter(anna).size(), 1);
        TestSupport::grabToPng(m_shown->window.get(), QStringLiteral("bookeditorpane-citations"));

        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        // Runs of blanks and line breaks become one blank, because a line may be broken
        // differently on the page than in the text looked for.
        const QString text = TestSupport::pdfPageTexts(output).join(QLatin1Char(' ')).simplified();
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // In the whole book Ben's own section comes first, so his source is 1 and Anna's 2, the
        // reverse of the preview of one section.
        QVERIFY2(text.contains(QStringLiteral("[1] ") + ben), qPrintable(text.left(3000)));
        QVERIFY(text.contains(QStringLiteral("[2] ") + anna));
        QVERIFY(!text.contains(QStringLiteral("[2] ") + ben));
        QVERIFY(!text.contains(QStringLiteral("[1] ") + anna));
        // As many entries with the number as without it means that Anna's source carries 2
        // wherever it is listed.
        QCOMPARE(text.count(anna), text.count(QStringLiteral("[2] ") + anna));
    }

    // The person book the books pane makes over the sample tree, saved from the publish menu and
    // turned into pictures of its pages, in the book's own theme and in a coloured one.
    void thePersonBookAsPages_data()
    {
        QTest::addColumn<bool>("coloured");
        QTest::newRow("light") << false;
        QTest::newRow("coloured") << true;
    }
    // Makes the book with the generator instead of the fixture, saves it through the editor and
    // checks the text of the first pages. With a converter at hand, the colour of the paper is
    // then compared in a picture of the second page.
    void thePersonBookAsPages()
    {
        QFETCH(bool, coloured);
        ManagedObjectContext *context = m_shown->context.get();
        // The book is about the tree's start person, so without one there is nothing to generate.
        QVERIFY(context->startPerson());
        BooksController books(context);
        BookGenerator *generator = books.configuredBookGeneratorWithTemplateClassName(BookBaseTemplate::ClassicTemplateClassName);
        QVERIFY(generator);
        generator->setBookType(BookGenerator::PersonBook);
        generator->setStartPerson(context->startPerson());
        m_book = generator->generateBook();
        QVERIFY(m_book);
        const QColor accent(0x8a, 0x2b, 0x4f), paper(0xd8, 0xe8, 0xf4);
        // The template's own colour, read before it may be replaced, is what the uncoloured row
        // expects.
        const QColor templatePaper =
            m_book->pageBackgroundRendererConfiguration()->value(ReportPageBackgroundRendererConfiguration::BackgroundColorKey).value<QColor>();
        if (coloured) {
            m_book->compositorConfiguration()->setValue(ReportNodesCompositorConfiguration::AccentColorKey, accent);
            m_book->pageBackgroundRendererConfiguration()->setValue(ReportPageBackgroundRendererConfiguration::BackgroundColorKey, paper);
        }
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), context);
        description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(m_book));
        BookEditorPane *pane = openEditor(description);
        QVERIFY(pane);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QString output = TestSupport::outputDirectory() + QStringLiteral("/bookeditorpane-personbook-") + tag + QStringLiteral(".pdf");
        // A file left from an earlier run would be enough for the later checks, so it is removed
        // first.
        QFile::remove(output);
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        const QStringList pages = TestSupport::pdfPageTexts(output);
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        // The title page, the contents, the start person's chapter, then the ancestors and
        // descendants.
        QVERIFY2(pages.size() >= 5, qPrintable(pages.join(QStringLiteral(" | ")).left(2000)));
        QVERIFY2(pages[0].contains(m_book->title()), qPrintable(pages[0]));
        QVERIFY(!pages[0].contains(context->startPerson()->fullName()));
        const QString contents = pages[1];
        // The name as it stands, with special characters escaped, then blanks and the page number,
        // which is captured.
        const QRegularExpression entry(QRegularExpression::escape(context->startPerson()->fullName())
                                       + QStringLiteral("\\s+(\\d+)"));
        const QRegularExpressionMatch match = entry.match(contents);
        QVERIFY2(match.hasMatch(), qPrintable(contents));
        // Title page, contents, then the chapter: it begins on page 3, which is index 2 in the
        // list of pages.
        QCOMPARE(match.captured(1).toInt(), 3);
        QVERIFY2(pages[2].trimmed().startsWith(context->startPerson()->fullName()), qPrintable(pages[2]));
        const QString all = pages.join(QLatin1Char(' '));
        // The last page, index size minus 1, must bear the number text with the full count.
        QVERIFY(all.contains(ReportPageRenderer::pageNumberText(pages.size() - 1, pages.size())));
        const QString converter = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (converter.isEmpty())
            QSKIP("pdftoppm is not installed; the PDF was checked without looking at it");
        QProcess process;
        // A low resolution is enough, because a single area of plain colour is looked at.
        process.start(converter, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), output,
                                  TestSupport::outputDirectory() + QStringLiteral("/bookeditorpane-personbook-") + tag});
        QVERIFY(process.waitForFinished(60000) && process.exitCode() == 0);
        // The second page's paper as drawn.
        QImage second;
        // The converter pads page numbers to the width of the page count, so the second page can
        // be called 2, 02 or 002. The first name that loads is used.
        for (const QString &name : {QStringLiteral("-02.png"), QStringLiteral("-2.png"), QStringLiteral("-002.png")})
            if (second.isNull())
                second.load(TestSupport::outputDirectory() + QStringLiteral("/bookeditorpane-personbook-") + tag + name);
        QVERIFY(!second.isNull());
        const QColor corner = second.pixelColor(2, 2);
        const QColor expected = coloured ? paper : templatePaper;
        // A difference below 8 in each channel is allowed, as colours may shift slightly on the
        // way through the PDF and its rendering.
        QVERIFY2(qAbs(corner.red() - expected.red()) < 8 && qAbs(corner.green() - expected.green()) < 8
                     && qAbs(corner.blue() - expected.blue()) < 8,
                 qPrintable(corner.name()));
    }

    // The page numbers of the contents' entries as the preview shows them (none: not known).
    static QMap<QString, QString> contentsPageNumbers(const ReportNodesContainer *container)
    {
        QMap<QString, QString> pages;
        // The contents are recognised as a table without header rows whose rows have two cells,
        // title and page. The em spaces that indent a title and the figure spaces that pad a
        // number are taken out, so the titles can serve as plain keys.
        for (const ReportNode &node : container ? container->nodes() : QList<ReportNode>())
            if (node.kind == ReportNode::Table && node.headerRowCount == 0)
                for (const QStringList &row : node.rows)
                    if (row.size() == 2)
                        pages.insert(row[0].trimmed().remove(QChar(0x2003)), row[1].trimmed().remove(QChar(0x2007)));
        return pages;
    }

    // The contents in the preview give each chapter the page it begins on in the whole book,
    // as the PDF does; a section with its own page style shows its pages in it, the others
    // in the book's.
    void theContentsAndOwnPageStylesInThePreview()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // A colour unlike the book's own, so that the two page styles can be told apart on the
        // pages.
        const QColor own(0xf4, 0xe8, 0xc8);
        BookBaseItem *chart = itemAt({1, 6});
        QVERIFY(chart->customPageBackgroundRendererConfigurationIfEnabled());
        chart->customPageBackgroundRendererConfigurationIfEnabled()->setValue(
            ReportPageBackgroundRendererConfiguration::BackgroundColorKey, own);

        clickRow(itemAt({0, 0}));
        QVERIFY(pressBarButton(pane->addBookElementsPopupButton(),
                               BookReportBuilders::reportName(BookTableOfContentsReportBuilder::ClassName)));
        BookBaseItem *contentsItem = itemAt({0, 1});
        // The contents stand at index 1 of the preface, after the section that was selected.
        QVERIFY(contentsItem);
        QCOMPARE(contentsItem->reportBuilderClassName(), BookTableOfContentsReportBuilder::ClassName);
        clickRow(contentsItem);
        const QString chapter = QStringLiteral("The Lindqvists");
        BookReportView *view = previewView(pane);
        // First without numbers; they come once the book's pages are counted.
        QVERIFY(QTest::qWaitFor([&] {
            // Three things must hold at once: the count of the book's pages has finished, the
            // preview is at rest, and the numbers have arrived in it. The short limit of 50 ms
            // makes each attempt a quick look within the long wait outside.
            return !pane->isCountingPagesOfBook() && previewSettled(pane, 50)
                   && !contentsPageNumbers(view->reportNodesContainer()).value(chapter).isEmpty();
        }, 60000));
        const QMap<QString, QString> shown = contentsPageNumbers(view->reportNodesContainer());
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-preview-contents");

        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("book.pdf"));
        QVERIFY(saveAsPDFFromThePublishMenu(pane, output));
        const QStringList pages = TestSupport::pdfPageTexts(output);
        if (pages.isEmpty())
            QSKIP("pdftotext is not installed");
        // The chapter's heading opens the page the contents name (after the contents' own page).
        int contentsPage = -1, chapterPage = -1;
        // First the page that has the chapter's title together with its number, then the first
        // page after it that begins with the title. Without this order the contents page itself
        // could be taken for the chapter.
        for (int p = 0; p < pages.size(); ++p) {
            if (contentsPage < 0 && pages[p].contains(chapter + QLatin1Char(' ') + shown.value(chapter)))
                contentsPage = p;
            else if (contentsPage >= 0 && chapterPage < 0 && pages[p].startsWith(chapter))
                chapterPage = p;
        }
        QVERIFY2(contentsPage >= 0, qPrintable(pages.join(QStringLiteral(" | ")).left(3000)));
        // The list of pages starts at 0 and the printed numbers at 1.
        QCOMPARE(QString::number(chapterPage + 1), shown.value(chapter));
        for (const QString &title : {m_objects.anna->fullName(), QStringLiteral("Descendants of Anna")})
            QVERIFY2(!shown.value(title).isEmpty(), qPrintable(title));

        // The chart's node in the preview of the selected row, once it is laid out.
        const auto chartNodeShownFor = [&](BookBaseItem *selected) {
            clickRow(selected);
            // The layout can go on after the nodes are there, and the page of a node is only
            // certain when it is complete. A failure gives -1, like a preview without a chart.
            if (!previewSettled(pane) || !QTest::qWaitFor([view] { return view->layout() && view->layout()->isComplete(); }))
                return -1;
            const ReportNodesContainer *nodes = view->reportNodesContainer();
            int chartNode = -1;
            // If several charts are shown, the last one counts. In chapter 1 the chart page is the
            // last section.
            for (int i = 0; nodes && i < nodes->nodesCount(); ++i)
                if (nodes->nodes()[i].kind == ReportNode::EmbeddedChart)
                    chartNode = i;
            return chartNode;
        };
        int chartNode = chartNodeShownFor(chart);
        QVERIFY(chartNode >= 0);
        // Shown by itself, the section already uses its own page style.
        QCOMPARE(view->layout()->pageStyleOfPage(view->layout()->firstPageOfNode(chartNode)).backgroundColor, own);
        chartNode = chartNodeShownFor(itemAt({1}));
        QVERIFY(chartNode > 0);
        const ReportNodesContainer *nodes = view->reportNodesContainer();
        const std::shared_ptr<ReportLayout> layout = view->layout();
        const int chartPage = layout->firstPageOfNode(chartNode);
        // Within the chapter other sections come first, so the chart is not on page 0, and the two
        // pages can have different styles.
        QVERIFY(chartPage > 0);
        QCOMPARE(layout->pageStyleOfPage(chartPage).backgroundColor, own);
        QCOMPARE(layout->pageStyleOfPage(0).backgroundColor, pane->book()->pageBackgroundRendererConfiguration()->values().backgroundColor);
        // The page as the view draws it.
        const QRectF paper = layout->pageFormat.paperRect();
        // Draws one page of each style into a picture and reads a point near the corner, where
        // only the paper is. This covers the drawing and not just the values in the layout.
        for (const auto &[page, colour] : {std::pair{0, layout->pageStyleOfPage(0).backgroundColor}, std::pair{chartPage, own}}) {
            QImage image(paper.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            ReportPageRenderer::drawPage(&painter, *layout, page, *nodes);
            painter.end();
            QCOMPARE(image.pixelColor(3, 3), colour);
        }
        // Scrolls to about the height of the chart's page for the picture: its share of the pages
        // times the height of the whole. The check for at least one page avoids a division by
        // zero.
        if (QScrollBar *bar = view->verticalScrollBar())
            bar->setValue((bar->maximum() + bar->pageStep()) * chartPage / std::max(1, layout->pageCount()));
        ShownWindow::settle();
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-preview-own-page-style");
    }

    // The pages of the book as counted for a PDF, without the pane.
    static int countedPagesOfBook(BookController *controller)
    {
        // Counts with the writer used for PDFs, in the page format of the controller or a default
        // one if none is set. -1 stands for a count that did not finish within two minutes.
        ReportPDFWriter writer(controller->currentReportBookWrappersForPDFExport(), ReportPDFWriter::BookMode,
                               controller->pageFormat().value_or(ReportPageFormat()));
        bool done = false;
        writer.countPagesOfBookItemsWithCompletionHandler([&](const QHash<quint64, int> &, const Error &) { done = true; });
        return QTest::qWaitFor([&] { return done; }, 120000) ? writer.countedPageCount() : -1;
    }

    // The saved book's item in the books pane shows the book's first page; its footer counts
    // the book's pages when they had been counted for the book as saved (for its contents or
    // by a PDF), and else names only the page, never the first report's own count.
    void theThumbnailsFooterCountsTheBook_data()
    {
        QTest::addColumn<QString>("before"); // what happens in the editor before it is left
        QTest::addColumn<bool>("counted");
        // The page number is only trusted when it was counted for the very book that is stored, so
        // a change after the PDF in the last row makes the count worthless.
        QTest::newRow("nothing counted") << "" << false;
        QTest::newRow("counted for the contents") << "contents" << true;
        QTest::newRow("counted by a PDF") << "pdf" << true;
        QTest::newRow("changed after the PDF") << "pdf, change" << false;
    }
    // Lets the pages be counted or not, leaves the editor with Save and finds the item in the
    // books pane. Its picture is then compared with the first page drawn from the stored book with
    // the right count, with none and with a count of 1.
    void theThumbnailsFooterCountsTheBook()
    {
        QFETCH(QString, before);
        QFETCH(bool, counted);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        if (before.contains(QLatin1String("contents"))) {
            clickRow(itemAt({0, 0}));
            QVERIFY(pressBarButton(pane->addBookElementsPopupButton(),
                                   BookReportBuilders::reportName(BookTableOfContentsReportBuilder::ClassName)));
            clickRow(itemAt({0, 1}));
            QVERIFY(QTest::qWaitFor([&] {
                return !pane->isCountingPagesOfBook() && previewSettled(pane, 50)
                       && !contentsPageNumbers(previewView(pane)->reportNodesContainer()).isEmpty();
            }, 60000));
        }
        QTemporaryDir dir;
        qsizetype pdfPages = 0;
        if (before.contains(QLatin1String("pdf"))) {
            // The number of pages in the PDF serves later to confirm the count made without the
            // pane.
            QVERIFY(saveAsPDFFromThePublishMenu(pane, dir.filePath(QStringLiteral("book.pdf"))));
            pdfPages = TestSupport::pdfPageTexts(dir.filePath(QStringLiteral("book.pdf"))).size();
        }
        if (before.contains(QLatin1String("change")))
            pane->bookController()->setCustomTitleOfItem(itemAt({1}), QStringLiteral("The Lindqvists and Theirs"));
        // Read before leaving, since the pane and its controller may be gone afterwards. The
        // comparison pictures must use the same format.
        const std::optional<ReportPageFormat> format = pane->bookController()->pageFormat();

        // Leaving for the books pane stores the book.
        m_shown->window->selectFunctionWithIdentifier(QStringLiteral("Books"));
        ShownWindow::settle();
        QVERIFY(answerAlertWithCommonText("_Common_Save"));
        BooksPane *books = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (books = qobject_cast<BooksPane *>(path()->currentPaneController())); }, 20000));
        ShownWindow::settle(100);
        auto *stored = static_cast<SavedBook *>(m_shown->context->allObjectsOfEntity(QStringLiteral("SavedBook")).back());
        BooksStartViewSectionBookItemView *item = nullptr;
        // Looks through the sections of the start view for the item that belongs to the book just
        // stored.
        for (BooksStartViewSectionView *section : books->booksStartView()->sectionViews())
            for (BooksStartViewSectionItemView *view : section->sectionItemViews())
                if (auto *bookItem = qobject_cast<BooksStartViewSectionBookItemView *>(view); bookItem && bookItem->savedBook() == stored)
                    item = bookItem;
        QVERIFY(item);
        // Brought to the same pixel format as the pictures drawn below, so that comparing the
        // images compares their contents.
        const QImage thumbnail = item->thumbnail().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!thumbnail.isNull());
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        TestSupport::grabToPng(item, QStringLiteral("bookeditorpane-thumbnail-item-%1").arg(tag));
        thumbnail.save(TestSupport::outputDirectory() + QStringLiteral("/bookeditorpane-thumbnail-%1.png").arg(tag));

        // The same page drawn from the stored book, numbered against its count, against none
        // and against the first report's single page.
        std::unique_ptr<Book> read;
        // The book is handed over inside the callback, which has run by the time it is checked in
        // the next line.
        stored->deserializeBookWithCompletionHandler([&](std::unique_ptr<Book> book, const Error &) { read = std::move(book); });
        QVERIFY(read);
        BookController controller(read.get(), m_shown->context.get());
        if (format)
            controller.setPageFormat(*format);
        const int pages = countedPagesOfBook(&controller);
        // The test needs more than one page: with a single one the right count and the count of 1
        // would look the same.
        QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
        if (pdfPages > 0 && !before.contains(QLatin1String("change")))
            QCOMPARE(pages, int(pdfPages));
        // Draws the first page as the thumbnail is drawn, in the same width, with a count of the
        // caller's choice; 0 means that no count is named.
        const auto page1 = [&](int count) {
            return SavedBook::firstPageImageForBook(&controller, SavedBook::ThumbnailWidth, count)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const QImage ofTheBook = page1(pages), unnumbered = page1(0), ofOne = page1(1);
        // Ends the controller's work on the book before both go out of scope; the pictures are
        // complete by then.
        controller.teardown();
        QVERIFY(thumbnail == (counted ? ofTheBook : unnumbered));
        QVERIFY(thumbnail != ofOne);
        // The three differ in the footer alone.
        for (const QImage *other : {&unnumbered, &ofOne}) {
            QRect differing;
            // Joins the differing pixels into one rectangle, whose upper edge tells where the
            // pictures begin to differ.
            for (int y = 0; y < ofTheBook.height(); ++y)
                for (int x = 0; x < ofTheBook.width(); ++x)
                    if (ofTheBook.pixel(x, y) != other->pixel(x, y))
                        differing |= QRect(x, y, 1, 1);
            QVERIFY(!differing.isEmpty());
            // The upper edge must lie in the last tenth of the page. For a height of 200 that is
            // below 180, where the footer is.
            QVERIFY2(differing.top() > ofTheBook.height() * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(differing.top()).arg(ofTheBook.height())));
        }
    }

    // Cancel on the progress sheet stops the writer, and nothing is written; a folder that
    // cannot be written to gets the error and no success alert.
    void cancellingAndFailedWritesSaveNothing()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        QTemporaryDir dir;
        // The runner keeps a reference to this variable, so assigning another path later redirects
        // the next export without a new runner.
        QString output = dir.filePath(QStringLiteral("cancelled.pdf"));
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &done) { done(output); });
        // Cancel is clicked as soon as it shows: a small book can be written within the time the
        // menu takes to close.
        bool cancelled = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            ProgressWindow *progress = pane->pdfWriterProgressWindow();
            // Leaves at once when the click has been made or the button is not there yet; the
            // timer then simply tries again.
            if (cancelled || !progress || !progress->cancelButton() || !progress->cancelButton()->isVisible())
                return;
            // Set before the click, because handling the click may let the timer fire again while
            // it is still going on.
            cancelled = true;
            QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        });
        watch.start(0);
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF")));
        QVERIFY(QTest::qWaitFor([&] { return cancelled; }, 5000));
        watch.stop();
        // The writer is gone once it has really stopped; only then does the missing file mean
        // something.
        QVERIFY(QTest::qWaitFor([pane] { return !pane->pdfWriter(); }, 30000));
        ShownWindow::settle(200);
        QVERIFY(!QFileInfo::exists(output));
        QVERIFY(!pane->pdfSavedAlert());

        // A folder that cannot be written to, also by an administrator: a file stands where the
        // folder would be.
        const QString notAFolder = dir.filePath(QStringLiteral("locked"));
        // An empty file with the folder's name. Nothing can be created below a file, whatever
        // rights the user has.
        QFile blocker(notAFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        output = notAFolder + QStringLiteral("/book.pdf");
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF")));
        QVERIFY(QTest::qWaitFor([] { return visibleMessageBox() != nullptr; }, 60000));
        QVERIFY(visibleMessageBox()->text().contains(booksText("_Books_SaveAsPDF_Failed")));
        // The failure must show the error and not the success alert as well.
        QVERIFY(!pane->pdfSavedAlert());
        QVERIFY(!QFileInfo::exists(output));
        visibleMessageBox()->accept();
        PublishingSavePanel::setRunner({});
    }

    // A long report shows, under the report counter, how far it has been laid out or drawn;
    // the bar follows the reports.
    void theProgressShowsHowFarALongReportIs()
    {
        // Replaces the window from init() with one over a tree of 10 000 persons, so the objects
        // and the book have to be made anew for its context.
        m_shown = ChartPaneTestSupport::windowWithTree(false, 10000);
        ManagedObjectContext *context = m_shown->context.get();
        m_objects = BookFixture::addObjects(context);
        m_book = BookFixture::bookOfEveryKind(context, m_objects).release();
        QList<BaseObject *> persons;
        for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person")))
            persons << person;
        {
            // A controller for the moment, used to fill the list section before the editor opens.
            // It is torn down inside this block so that the pane starts with a controller of its
            // own.
            BookController controller(m_book, context);
            controller.updateReportBuilderSection(qobject_cast<BookBaseReportBuilderSection *>(m_book->children()[1]->children()[5]),
                                                  persons);
            controller.teardown();
        }
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), context);
        description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(m_book));
        BookEditorPane *pane = openEditor(description);
        QVERIFY(pane);
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("long.pdf"));
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &done) { done(output); });
        QStringList texts;
        QList<int> values;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            ProgressWindow *progress = pane->pdfWriterProgressWindow();
            if (!progress || !progress->progressWindow()->isVisible())
                return;
            // Keeps each text and each position of the bar once, so that the lists stay short
            // although the timer fires often.
            if (progress->progressText() && !texts.contains(progress->progressText()->text()))
                texts << progress->progressText()->text();
            if (QProgressBar *bar = progress->determinateProgressIndicator(); bar && !values.contains(bar->value()))
                values << bar->value();
        });
        watch.start(5);
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF")));
        QVERIFY(QTest::qWaitFor([pane] { return pane->pdfSavedAlert() && pane->pdfSavedAlert()->isOpen(); }, 180000));
        watch.stop();
        PublishingSavePanel::setRunner({});
        QTest::mouseClick(pane->pdfSavedAlert()->buttonForResponse(AlertPresenter::FirstButtonReturn), Qt::LeftButton);
        // The list is the seventh of the ten reports; while it is counted or drawn its share shows.
        const QString counter = booksText("_PDFWriter_Progress_ProgressText").arg(7).arg(10);
        // The share follows the counter in brackets, such as "(35 %)". The counter is escaped, as
        // it may hold characters with a meaning in an expression. Each section is one report: one
        // in the preface and six up to the list make 7, and 1 + 7 + 2 make 10.
        const QRegularExpression share(QRegularExpression::escape(counter) + QStringLiteral(" \\((\\d+) %\\)$"));
        QList<int> shares;
        for (const QString &text : texts)
            if (const QRegularExpressionMatch match = share.match(text); match.hasMatch()) {
                shares << match.captured(1).toInt();
                // Shares must stay between 0 and 100; at least one above 0 is required afterwards,
                // which shows that the progress moves within the report.
                QVERIFY2(shares.last() >= 0 && shares.last() <= 100, qPrintable(text));
            }
        QVERIFY2(std::any_of(shares.begin(), shares.end(), [](int percent) { return percent > 0; }),
                 qPrintable(texts.join(QLatin1Char('|'))));
        // The bar stands at the report's place among the ten (70 % for the seventh).
        QVERIFY2(values.contains(70), qPrintable(QString::number(values.size())));
        QVERIFY(QFileInfo(output).size() > 0);
    }

    // A book with a problem asks for no file: its items show their warning signs.
    void aBookWithProblemsIsNotSaved()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // A chapter without contents is a problem that the book reports as a warning, and enough
        // to stop the export.
        pane->bookController()->addContentChapterAtIndex(2);
        ShownWindow::settle();
        int panels = 0;
        PublishingSavePanel::setRunner([&](QWidget *, const QString &, const QString &,
                                           const PublishingSavePanel::Completion &) { ++panels; });
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_SaveAsPDF")));
        ShownWindow::settle(200);
        // The save panel was not even opened: the book is checked before the user is asked for a
        // file.
        QCOMPARE(panels, 0);
        QVERIFY(!pane->pdfWriter());
        // The warning is on the new chapter at index 2, so the user can see in the contents list
        // what to mend.
        QVERIFY(!itemAt({2})->warnings().isEmpty());
        PublishingSavePanel::setRunner({});
    }

    // Print renders the book and reaches the print dialog with the document's printer.
    void printingReachesThePrintDialog()
    {
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        PathPaneDocument *document = path()->document();
        auto *printing = DocumentPrinting::forDocument(document);
        std::unique_ptr<DocumentPrinting> ownPrinting;
        // As in the test of the page setup, a printing object is made if the document has none.
        if (!printing) {
            ownPrinting = std::make_unique<DocumentPrinting>(nullptr, document);
            printing = ownPrinting.get();
        }
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        int panels = 0;
        QPrinter *usedPrinter = nullptr;
        // Confirms in place of the dialog, after it has sent the output into a PDF file, so
        // nothing is really printed and the result can be read.
        printing->setPrintPanel([&](QPrinter *printer, QWidget *) {
            ++panels;
            usedPrinter = printer;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(output);
            return true;
        });
        // The signal carries the number of printed pages, which is compared with the pages in the
        // file below.
        QSignalSpy printed(printing, &DocumentPrinting::didPrint);
        QVERIFY(pressBarButton(pane->startPublishPopupButton(), booksText("_BookEditor_Print")));
        QTRY_COMPARE_WITH_TIMEOUT(printed.size(), 1, 60000);
        QCOMPARE(panels, 1);
        // The panel must get the document's own printer, since the page setup of the document is
        // kept there.
        QCOMPARE(usedPrinter, printing->printInfo());
        QVERIFY(printed.first().first().toInt() >= 10);
        QVERIFY(QFileInfo(output).size() > 0);
        printing->setPrintPanel({});

        // The printer gets the pages as Save as PDF writes them: text (with its fonts), not
        // pictures of pages, and about as large.
        QByteArray saved;
        bool done = false;
        // Makes the same book in the way Save as PDF does, but into memory. The handler may come
        // later, so its flag is waited for.
        pane->generatePDFDataWithCompletionHandler([&](const QByteArray &data, const Error &) {
            saved = data;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
        QVERIFY(saved.startsWith("%PDF"));
        const QString savedPath = dir.filePath(QStringLiteral("saved.pdf"));
        QFile savedFile(savedPath);
        QVERIFY(savedFile.open(QIODevice::WriteOnly));
        savedFile.write(saved);
        savedFile.close();
        const QStringList printedPages = TestSupport::pdfPageTexts(output);
        if (printedPages.isEmpty())
            QSKIP("pdftotext missing");
        const QStringList savedPages = TestSupport::pdfPageTexts(savedPath);
        QCOMPARE(printedPages.size(), printed.first().first().toInt());
        // The text of each page must be the same in both files; pages printed as pictures would
        // have no text at all.
        QCOMPARE(printedPages, savedPages);
        QVERIFY(printedPages.join(u' ').contains(m_objects.anna->fullName()));
        // An upper limit of four times the saved size catches pages that were turned into pictures
        // and still leaves room for differences in how the two files are written.
        QVERIFY2(QFileInfo(output).size() < 4 * saved.size(),
                 qPrintable(QStringLiteral("%1 printed, %2 saved").arg(QFileInfo(output).size()).arg(saved.size())));
    }

    void screenshots_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshots()
    {
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        // Three chapters: preface, the family and the appendix; a section selected, another hovered.
        pane->book()->setTitle(QStringLiteral("The Lindqvist Family"));
        clickRow(itemAt({1, 2}));
        outline()->setFocus();
        // Only hovers over the second row. The wait after it is long enough for the menu button to
        // fade in before the picture is taken.
        QTest::mouseMove(outline()->viewport(), outline()->visualRect(indexOf(itemAt({1, 5}))).center());
        runEventLoop(300);
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-" + tag);
        TestSupport::grabToPng(outline(), "bookeditorpane-outline-" + tag);
        setDarkAppearance(false);
    }

    // The row menu of a person section and its sheet, as a person sees them.
    void screenshotsOfTheCommands_data() { ChartPaneTestSupport::addAppearanceAndTreeRows(); }
    void screenshotsOfTheCommands()
    {
        const QString tag = ChartPaneTestSupport::showWindowForAppearanceRow(m_shown);
        BookEditorPane *pane = openEditorWithNewBook();
        QVERIFY(pane);
        BookContentsListBaseItemView *view = rowView(itemAt({1, 0}));
        QVERIFY(view);
        QMenu *menu = view->contextMenu();
        // Opened with popup(), which returns at once, so the menu can be photographed while it is
        // open. It does not go through the presenter and its hook.
        menu->popup(view->mapToGlobal(QPoint(40, 10)));
        runEventLoop(100);
        TestSupport::grabToPng(menu, "bookeditorpane-rowmenu-" + tag);
        menu->close();
        // The menu was made for this caller, as in the hover test, and closing it does not delete
        // it here.
        delete menu;
        QVERIFY(openSheetFromRowMenu(itemAt({1, 0})));
        runEventLoop(200);
        TestSupport::grabToPng(QApplication::activeModalWidget(), "bookeditorpane-personsheet-" + tag);
        QTest::mouseClick(sheetButton("_Common_CancelButton"), Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        setDarkAppearance(false);
    }

    // A book of a 10 000-person tree: all persons in one section, shown, moved and deleted.
    // A list section of every person of a 10 000-person tree, switched to a list from its row
    // menu: the preview shows the first entries as a list, and says how many more the book holds.
    void aListOfTenThousandPersonsAsAList()
    {
        m_shown = ChartPaneTestSupport::windowWithTree(false, 10000);
        ManagedObjectContext *context = m_shown->context.get();
        m_objects = BookFixture::addObjects(context);
        m_book = BookFixture::bookOfEveryKind(context, m_objects).release();
        QList<BaseObject *> persons;
        for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person")))
            persons << person;
        {
            // Fills the section through a controller before the pane exists, so the time measured
            // later covers the change of mode and not the filling.
            BookController controller(m_book, context);
            controller.updateReportBuilderSection(qobject_cast<BookBaseReportBuilderSection *>(m_book->children()[1]->children()[5]),
                                                  persons);
            controller.teardown();
        }
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), context);
        description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(m_book));
        BookEditorPane *pane = openEditor(description);
        QVERIFY(pane);
        BookBaseItem *list = itemAt({1, 5});
        QCOMPARE(list->children().size(), persons.size());
        // Collapsed, the 10 000 rows below it take no space, which keeps the rest of the outline
        // within reach.
        outline()->collapse(indexOf(list));
        clickRow(list);
        QVERIFY(previewSettled(pane));
        QElapsedTimer clock;
        // Started after the first preview has settled, so only the rebuild as a list is measured.
        clock.start();
        QVERIFY(pressRowMenuButton(list, L10n::core(QStringLiteral("_Reports_ListMode_PrefersList"), QStringLiteral("CoreReports"))));
        QVERIFY(previewSettled(pane));
        qInfo() << "rebuilt as a list in" << clock.elapsed() << "ms";
        int tables = 0, entries = 0;
        bool saysMore = false;
        // The expected line names the persons the preview leaves out, the total minus the largest
        // number it shows.
        const QString more = LocalizationManager::localizationManagerForLocaleIdentifier(LocalizationManager::defaultLocalizationIdentifier())
                                 ->string(QStringLiteral("BookMoreInThePrintedBook"))
                                 .arg(persons.size() - BookEditorPane::PreviewMaximumObjectCount);
        for (const ReportNode &node : previewView(pane)->reportNodesContainer()->nodes()) {
            tables += node.kind == ReportNode::Table;
            // Counts entries as in the list mode test, by a bold first run. There must be exactly
            // as many as the preview's limit.
            entries += node.kind == ReportNode::Paragraph && !node.runs.isEmpty() && node.runs.first().bold;
            saysMore = saysMore || node.plainText() == more;
        }
        QCOMPARE(tables, 0);
        QCOMPARE(entries, BookEditorPane::PreviewMaximumObjectCount);
        QVERIFY(saysMore);
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-10000-list");
    }

    void aSectionOfTenThousandPersons()
    {
        m_shown = ChartPaneTestSupport::windowWithTree(false, 10000);
        ManagedObjectContext *context = m_shown->context.get();
        m_objects = BookFixture::addObjects(context);
        m_book = BookFixture::bookOfEveryKind(context, m_objects).release();
        BookController controller(m_book, context);
        QList<BaseObject *> persons;
        for (BaseObject *person : context->allObjectsOfEntity(QStringLiteral("Person")))
            persons << person;
        // Here section 2 is filled, the one of the report about persons, which the fixture gives
        // two of them.
        controller.updateReportBuilderSection(qobject_cast<BookBaseReportBuilderSection *>(m_book->children()[1]->children()[2]),
                                              persons);
        QCOMPARE(m_book->children()[1]->children()[2]->children().size(), persons.size());
        // Torn down by hand, because the object itself lives until the end of this test while the
        // pane works on the book with its own controller.
        controller.teardown();
        auto description = FunctionPaneDescription::create(QStringLiteral("BookEditorPane"), context);
        description->setAttribute(BookEditorPane::BookKey, Book::variantForObject(m_book));
        QElapsedTimer clock;
        clock.start();
        BookEditorPane *pane = openEditor(description);
        QVERIFY(pane);
        qInfo() << "opened and expanded with" << persons.size() << "rows in" << clock.elapsed() << "ms";
        // The model has a row for each person, though the outline makes widgets for very few of
        // them.
        QCOMPARE(outline()->model()->rowCount(indexOf(itemAt({1, 2}))), persons.size());
        // Rows are views only where the pointer is and at the current row.
        QVERIFY(outline()->viewport()->findChildren<BookContentsListBaseItemView *>().size() <= 2);
        outline()->scrollTo(indexOf(itemAt({1, 2, 5000})));
        clickRow(itemAt({1, 2, 5000}));
        // Shift extends the selection from row 5000 to 5003, which makes four rows.
        clickRow(itemAt({1, 2, 5003}), Qt::ShiftModifier);
        QCOMPARE(contents()->selectedBookItems().size(), 4);
        // Switches the question off, so the key deletes at once and the time measured is that of
        // the deletion.
        UserDefaults::standardUserDefaults().setBool(BookContentsListSubViewController::SuppressDeleteAlertKey, true);
        clock.restart();
        outline()->setFocus();
        QTest::keyClick(outline(), Qt::Key_Delete);
        ShownWindow::settle();
        qInfo() << "deleted four rows in" << clock.elapsed() << "ms";
        QCOMPARE(outline()->model()->rowCount(indexOf(itemAt({1, 2}))), persons.size() - 4);
        // The selection goes to the section.
        QCOMPARE(contents()->selectedBookItem(), itemAt({1, 2}));
        m_shown->window->undo();
        ShownWindow::settle();
        // A single undo brings all four rows back.
        QCOMPARE(outline()->model()->rowCount(indexOf(itemAt({1, 2}))), persons.size());
        // The selection stays on the section, where the deletion had put it, and does not return
        // to the restored rows.
        QCOMPARE(contents()->selectedBookItem(), itemAt({1, 2}));
        TestSupport::grabToPng(m_shown->window.get(), "bookeditorpane-10000-rows");
    }
};

ALR_TEST_MAIN(TestBookEditorPane)
#include "tst_bookeditorpane.moc"
